/*
 * Cleans text received from others for display. A first pass returns the input untouched when it
 * holds no surrogate, direction control or reserved marker. Otherwise the core helper marks the
 * invalid characters, and a second pass drops the controls and markers.
 */
#include "Models/Chat/chat_text.h"

#include <Orbic/Utils/UnicodeHelper.h>

namespace Models {
namespace Chat {

namespace {

bool isDirectionControl(ushort c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The program's own markers: U+FDD0 to U+FDD3 (smiley ids and link placeholders), noncharacters no text contains.
bool isReservedMarker(ushort c)
{
    return c >= 0xFDD0 && c <= 0xFDD3;
}

} // namespace

QString ChatText::sanitizeReceived(const QString& text)
{
    bool clean = true;
    for (const QChar c : text) {
        // A surrogate that belongs to a valid pair also sends the text down the slower path. The
        // copy below keeps whatever the helper leaves of it.
        if (c.isSurrogate() || isDirectionControl(c.unicode()) || isReservedMarker(c.unicode())) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    const QString marked = Orbic::Utils::UnicodeHelper::markInvalidCharacters(text);
    QString result;
    // The result is never longer than the marked text, so this reservation avoids any regrowth.
    result.reserve(marked.size());
    for (const QChar c : marked) {
        if (!isDirectionControl(c.unicode()) && !isReservedMarker(c.unicode()))
            result.append(c);
    }
    return result;
}

QString ChatText::escapeReceived(const QString& text)
{
    return sanitizeReceived(text).toHtmlEscaped();
}

} // namespace Chat
} // namespace Models
