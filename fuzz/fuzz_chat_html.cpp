// Chat text from other people to the HTML the chat view shows: links, e-mail links, smileys, line breaks. Whatever
// comes in, every tag of the result is one the formatter makes itself and no "<" or ">" stands outside a tag.
// The first byte chooses links on or off; the rest is the message as UTF-8.
#include "Models/Chat/message_model.h"

#include <Orbic/Models/SmileysPtr.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

bool foreignMarkup(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression allowed(QStringLiteral(
        "^(<a href=\"(https?://[^\"<>\\s]+|mailto:[^\"<>\\s]+)\">|</a>|<br/>"
        "|<img class='smiley' width=\"16\" height=\"16\" src=\"qrc:/(smileys/[a-z_]+\\.png\" alt=\"[^\"<>]*\""
        "|unicode_placeholder\\.png\") />)$"));
    auto tags = tag.globalMatch(html);
    int opened = 0;
    while (tags.hasNext()) {
        const QString found = tags.next().captured(0);
        if (!allowed.match(found).hasMatch()) {
            std::fprintf(stderr, "foreign tag: %s\n", qUtf8Printable(found));
            return true;
        }
        if (found.startsWith(QLatin1String("<a ")))
            ++opened;
        else if (found == QLatin1String("</a>") && --opened < 0)
            return true;
    }
    if (opened != 0) {
        std::fprintf(stderr, "unbalanced links\n");
        return true;
    }
    QString rest = html;
    rest.remove(tag);
    return rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>'));
}

Models::Chat::MessageModel& model(bool links)
{
    static int argc = 1;
    static char name[] = "fuzz_chat_html";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static auto make = [](bool linksEnabled) {
        auto* result = new Models::Chat::MessageModel(nullptr, nullptr, {}, linksEnabled, nullptr);
        result->setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(
            new Orbic::Models::SmileysPtr(nullptr)));
        return result;
    };
    static std::unique_ptr<Models::Chat::MessageModel> withLinks(make(true));
    static std::unique_ptr<Models::Chat::MessageModel> withoutLinks(make(false));
    return links ? *withLinks : *withoutLinks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool links = data[0] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const QString html = model(links).formatMessageText(text);
    if (foreignMarkup(html)) {
        std::fprintf(stderr, "input: %s\nhtml: %s\n", qUtf8Printable(text), qUtf8Printable(html));
        std::abort();
    }
    return 0;
}
