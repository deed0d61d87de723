#pragma once

// The built-in time-zone list of "My Location" (":/location_data/timezone.csv"), one zone a line:
// "Name","Label",+hh:mm,Zone/Id (the name is quoted and may hold commas). Each zone becomes an entry
// "(UTC+hh:mm) Name" of the zone drop-down.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Dialogs {
namespace TimeZoneList {

// The entries of a list, negative offsets first. A line without a quoted name or without an offset of the form
// +hh:mm or -hh:mm (hours up to 14, minutes under 60) is left out: its entry would show a time nobody keeps.
QStringList parse(const QByteArray& csv);

// The offset of an entry's text ("+05:30" from "(UTC+05:30) Calcutta, ..."); empty for a text that holds none.
QString utcOffsetOfEntry(const QString& entry);

} // namespace TimeZoneList
} // namespace Dialogs
