#pragma once

// The ids a drag carries: decimal integers joined with "," (no spaces, no trailing separator).

#include <QString>
#include <QStringList>

namespace Utils {
namespace DropIds {

// One id; false for text that is not a decimal integer (such an id names nothing).
inline bool parse(const QString& text, int* id)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && id)
        *id = value;
    return ok;
}

inline QStringList split(const QString& ids)
{
    return ids.split(QLatin1Char(','));
}

// Whether any id of the payload parses.
inline bool anyParses(const QString& ids)
{
    for (const QString& text : split(ids)) {
        if (parse(text, nullptr))
            return true;
    }
    return false;
}

} // namespace DropIds
} // namespace Utils
