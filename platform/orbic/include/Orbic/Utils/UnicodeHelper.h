#pragma once

#include <QString>

namespace Orbic {
namespace Utils {

// Characters the core could not take as text (broken UTF-8 on the wire, a lone surrogate) reach the program as the
// Unicode marker, U+FFFD.
class UnicodeHelper
{
public:
    UnicodeHelper() = delete;

    static const QChar KUnicodeMarker;

    // The text with every lone surrogate turned into the marker.
    static QString markInvalidCharacters(const QString& text);
    // The text with every marker replaced by `replacement`.
    static QString replaceUnicodeMarkerWithText(const QString& text, const QString& replacement);
};

} // namespace Utils
} // namespace Orbic
