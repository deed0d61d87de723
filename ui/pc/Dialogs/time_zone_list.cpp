/*
 * Turns the time-zone CSV into drop-down entries and reads an offset back out of an entry. parse
 * keeps only the lines that have a quoted name and a valid offset in the second field after it.
 */
#include "Dialogs/time_zone_list.h"

#include <QRegularExpression>

namespace Dialogs {
namespace TimeZoneList {

namespace {

bool isOffset(const QString& text)
{
    // Accepts -14:59 up to +14:59 with two-digit hours and minutes; "+5:30" fails.
    static const QRegularExpression offset(QStringLiteral("^[+-](0\\d|1[0-4]):[0-5]\\d$"));
    return offset.match(text).hasMatch();
}

} // namespace

QStringList parse(const QByteArray& csv)
{
    QStringList zones;
    QStringList negative;
    for (const QByteArray& bytes : csv.split('\n')) {
        QString line = QString::fromUtf8(bytes);
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.startsWith(QLatin1Char('"')))
            continue;
        const int quote = line.indexOf(QLatin1Char('"'), 1);
        if (quote < 0)
            continue;
        const QString name = line.mid(1, quote - 1);
        // A line break inside the name would break the drop-down's row.
        if (name.contains(QLatin1Char('\r')))
            continue;
        // Skips the closing quote and the comma after it; from "Delhi","IST",+05:30,Asia/Kolkata
        // the parts are the quoted IST, +05:30 and Asia/Kolkata.
        const QStringList parts = line.mid(quote + 2).split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() < 2 || !isOffset(parts.at(1)))
            continue;
        const QString entry = QStringLiteral("(UTC%1) %2").arg(parts.at(1), name);
        // Prepending reverses the negative entries: lines at -03:00, -08:00 and +01:00, in that
        // order, come out as -08:00, -03:00, +01:00.
        if (parts.at(1).startsWith(QLatin1Char('-')))
            negative.prepend(entry);
        else
            zones.append(entry);
    }
    return negative + zones;
}

QString utcOffsetOfEntry(const QString& entry)
{
    if (entry.isEmpty())
        return QString();
    const int start = entry.indexOf(QLatin1String("UTC"));
    const int end = entry.indexOf(QLatin1Char(')'));
    if (start < 0 || end < start)
        return QString();
    // Example: "(UTC+05:30) Delhi" has UTC at 1 and ")" at 10, giving the 6 characters "+05:30".
    return entry.mid(start + 3, end - start - 3);
}

} // namespace TimeZoneList
} // namespace Dialogs
