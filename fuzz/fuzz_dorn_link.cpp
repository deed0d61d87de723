// Invitation links ("--dorn:" on the command line, from a second start or from a clicked link): decoding, the
// values read from them, the address check and the text that goes into the log.
#include "Utils/dorn_url_handler.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

bool isLineBreaking(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph || c.category() == QChar::Other_Control;
}

void checkLoggable(const QString& text)
{
    const QString logged = Utils::DornUrlHandler::loggable(text);
    for (const QChar c : logged) {
        if (isLineBreaking(c))
            std::abort();
    }
    if (logged.size() > Utils::DornUrlHandler::KMaxLoggedLength * 6 + 32)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString argument = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    checkLoggable(argument);
    const QString decoded = Utils::DornUrlHandler::decode(argument);
    checkLoggable(decoded);
    for (const char* key : {"call", "chat", "webcollab", "jid"}) {
        const QString value = Utils::DornUrlHandler::getValue(decoded, QString::fromLatin1(key));
        if (value.contains(QLatin1Char('"')))
            std::abort();
        if (Utils::DornUrlHandler::isValidAddress(value)) {
            for (const QChar c : value) {
                if (isLineBreaking(c) || c.isSpace())
                    std::abort();
            }
        }
    }
    // The whole text as an address, too: what passes the check has one "@" and no blanks.
    if (Utils::DornUrlHandler::isValidAddress(argument) && argument.count(QLatin1Char('@')) != 1)
        std::abort();
    return 0;
}
