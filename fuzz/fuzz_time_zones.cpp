// The time-zone list of "My Location" ("Name","Label",+hh:mm,Zone/Id a line), as the dialog reads it.
//  - Every entry is "(UTC<offset>) <name>" on one line, with an offset of the form +hh:mm or -hh:mm, and the dialog
//    reads that same offset back from the entry's text; a line that gives no such entry is refused.
//  - Negative offsets come first.
//  - What is accepted round-trips: the entries written back as a list read as the same entries.
//  - The clock of an entry's offset runs that many minutes from UTC.
#include "Dialogs/time_zone_list.h"
#include "Utils/string_helper.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QRegularExpression shape(QStringLiteral("^\\(UTC([+-](0\\d|1[0-4]):[0-5]\\d)\\) (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QByteArray csv(reinterpret_cast<const char*>(data), int(size));
    const QStringList entries = Dialogs::TimeZoneList::parse(csv);
    if (entries.size() > csv.count('\n') + 1)
        fail("more entries than lines", QString::number(entries.size()));

    bool positiveSeen = false;
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = shape.match(entry);
        if (!match.hasMatch())
            fail("an entry of another shape", entry);
        if (entry.contains(QLatin1Char('\n')) || entry.contains(QLatin1Char('\r')))
            fail("an entry breaks its line", entry);
        const QString offset = match.captured(1);
        if (Dialogs::TimeZoneList::utcOffsetOfEntry(entry) != offset)
            fail("the offset read back differs", entry);
        const bool negative = offset.startsWith(QLatin1Char('-'));
        if (negative && positiveSeen)
            fail("a negative offset after a positive one", entry);
        positiveSeen = positiveSeen || !negative;

        // The clock at the offset against UTC (read twice around the minute, so a tick in between is no fault).
        const int minutes = (negative ? -1 : 1) * (offset.midRef(1, 2).toInt() * 60 + offset.midRef(4, 2).toInt());
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const QDateTime at = Utils::StringHelper::dateTimeAtUtcOffset(offset);
        const qint64 seconds = QDateTime(utc.date(), utc.time(), Qt::LocalTime).secsTo(at);
        if (qAbs(seconds - qint64(minutes) * 60) > 5)
            fail("the clock of an offset is off", offset + QStringLiteral(" by ") + QString::number(seconds));
    }
    // Written back in the list's order, negative zones reversed, as the reader reverses them.
    QStringList negatives;
    QStringList others;
    for (const QString& entry : entries)
        (Dialogs::TimeZoneList::utcOffsetOfEntry(entry).startsWith(QLatin1Char('-')) ? negatives : others).append(entry);
    QByteArray again;
    for (int i = negatives.size() - 1; i >= 0; --i) {
        const QRegularExpressionMatch match = shape.match(negatives.at(i));
        again += "\"" + match.captured(3).toUtf8() + "\",\"Label\"," + match.captured(1).toUtf8() + ",Zone/Id\n";
    }
    for (const QString& entry : qAsConst(others)) {
        const QRegularExpressionMatch match = shape.match(entry);
        again += "\"" + match.captured(3).toUtf8() + "\",\"Label\"," + match.captured(1).toUtf8() + ",Zone/Id\r\n";
    }
    const QStringList reread = Dialogs::TimeZoneList::parse(again);
    if (reread != entries)
        fail("the entries written back read otherwise", QString::fromUtf8(again));
    return 0;
}
