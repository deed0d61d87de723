#pragma once

#include <QString>

namespace Models {
namespace Chat {

// Clean-up of text that comes from other people before the chat shows it.
class ChatText
{
public:
    ChatText() = delete;

    // The text with lone surrogates turned into the core's Unicode marker, the direction embeddings, overrides and
    // isolates (which would turn the rest of a line, a link's text or the sender around) removed, and the characters
    // the program reserves for its own markers inside a message removed.
    static QString sanitizeReceived(const QString& text);
    // sanitizeReceived, then HTML-escaped: safe to put between tags.
    static QString escapeReceived(const QString& text);
};

} // namespace Chat
} // namespace Models
