// Message text to HTML: links, e-mail links, smileys (also inside and next to links), line breaks, and text from
// other people that tries to become markup, breaks the pattern matching or hides itself.

#include "Models/Chat/message_model.h"

#include <harness/test_case.h>

#include <Orbic/Models/SmileysPtr.h>

#include <QRegularExpression>

#include <memory>

namespace {

// Builds the expected smiley image. The code goes into alt HTML-escaped, so ":\"-)" appears there
// as ":&quot;-)".
QString img(const char* file, const QString& code)
{
    return QStringLiteral("<img class='smiley' width=\"16\" height=\"16\" src=\"qrc:/smileys/%1\" alt=\"%2\" />")
        .arg(QString::fromLatin1(file), code.toHtmlEscaped());
}

// The expected image for a character that cannot be shown: a lone surrogate, or each replacement
// character that comes from bad UTF-8.
const QString KPlaceholderImage =
    QStringLiteral("<img class='smiley' width=\"16\" height=\"16\" src=\"qrc:/unicode_placeholder.png\" />");

QString link(const QString& href, const QString& text)
{
    // The two-argument arg fills %1 and %2 in a single pass, so a "%2" inside an address is not
    // replaced by the link text.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href, text);
}

// Every tag of the HTML is one the formatter makes itself: a link to http, https or mailto with nothing but its
// address, its end, a line break, or a smiley or placeholder image of the program's own resources. Whatever came
// in as text is escaped, so no other tag, attribute, script or address can appear.
QString foreignMarkup(const QString& html)
{
    // Matches each run from "<" to the next ">", which is each tag the view would parse.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Anchored, so a tag passes only if it is exactly one of the allowed forms. The address
    // patterns exclude quotes, angle brackets and whitespace, so a passing href cannot close its
    // attribute early.
    static const QRegularExpression allowed(QStringLiteral(
        "^(<a href=\"(https?://[^\"<>\\s]+|mailto:[a-zA-Z0-9.\\-+_@]+[^\"<>\\s/]?)\">|</a>|<br/>"
        "|<img class='smiley' width=\"16\" height=\"16\" src=\"qrc:/(smileys/[a-z]+\\.png\" alt=\"[^\"<>]*\""
        "|unicode_placeholder\\.png\") />)$"));
    // Returns the first tag that is not allowed, so a failing QCOMPARE against an empty string
    // prints it.
    auto tags = tag.globalMatch(html);
    while (tags.hasNext()) {
        const QString found = tags.next().captured(0);
        if (!allowed.match(found).hasMatch())
            return found;
    }
    // A "<" outside a tag would start one in the view.
    QString rest = html;
    // Once every tag is removed, any bracket still left must have come from text that was not
    // escaped.
    rest.remove(tag);
    if (rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>')))
        return rest;
    // An empty result means the HTML passed both checks.
    return QString();
}

} // namespace

class TestMessageTextHtml : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<Models::Chat::MessageModel> model(bool linksEnabled, bool smileys = true)
    {
        // The returned pointer owns the model, so each test's formatter is destroyed when it goes
        // out of scope.
        std::unique_ptr<Models::Chat::MessageModel> result(
            new Models::Chat::MessageModel(nullptr, nullptr, {}, linksEnabled, nullptr));
        // Leaving smileys unset lets withoutSmileys format text before any smiley set is attached.
        if (smileys)
            result->setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(
                new Orbic::Models::SmileysPtr(nullptr)));
        return result;
    }

private slots:
    void textToHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("links");
        QTest::addColumn<QString>("html");

        // Typographic quotes built from their code points, for the row that expects them to stay
        // outside links.
        const QString ldquo(QChar(0x201C)), rdquo(QChar(0x201D)), raquo(QChar(0x00BB)), rsquo(QChar(0x2019));

        // Plain text, escaping and line breaks.
        QTest::newRow("plain") << "hello" << true << "hello";
        // Everything typed is escaped, so tags arrive as text.
        QTest::newRow("markup is text") << "<b>hi</b> & bye" << true << "&lt;b&gt;hi&lt;/b&gt; &amp; bye";
        // Escaping, including of double quotes, also happens with links off.
        QTest::newRow("markup is text, links off") << "<x> & \"q\"" << false << "&lt;x&gt; &amp; &quot;q&quot;";
        // Each of CR, LF and CR LF becomes one break, so "a\rb\nc\r\nd" gives three <br/>, not
        // four.
        QTest::newRow("line breaks") << "a\rb\nc\r\nd" << true << "a<br/>b<br/>c<br/>d";
        // A final CR LF yields a single trailing break.
        QTest::newRow("CR LF at the end") << "line\r\n" << true << "line<br/>";

        // Web addresses.
        QTest::newRow("web address") << "see http://example.com/page now" << true
                                     << "see " + link("http://example.com/page", "http://example.com/page") + " now";
        QTest::newRow("www gets http") << "www.example.com" << true
                                       << link("http://www.example.com", "www.example.com");
        QTest::newRow("domain with a path") << "example.org/docs" << true
                                            << link("http://example.org/docs", "example.org/docs");
        // The ampersand in the query is escaped in both the address and the link text.
        QTest::newRow("https") << "https://a.example/x?y=1&z=2" << true
                               << link("https://a.example/x?y=1&amp;z=2", "https://a.example/x?y=1&amp;z=2");
        QTest::newRow("same address twice") << "http://a.com and http://a.com" << true
                                            << link("http://a.com", "http://a.com") + " and "
                + link("http://a.com", "http://a.com");
        // The shorter address must not be replaced inside the longer one; if it were, "/x" would
        // end up outside the second link.
        QTest::newRow("an address that begins another") << "http://a.com and http://a.com/x" << true
                                                        << link("http://a.com", "http://a.com") + " and "
                + link("http://a.com/x", "http://a.com/x");
        // Upper-case schemes are not linked, unlike the upper-case e-mail address below.
        QTest::newRow("capitals are no address") << "HTTP://EXAMPLE.COM" << true << "HTTP://EXAMPLE.COM";
        // Trailing punctuation, and closing quotes or brackets, end the address rather than
        // joining it.
        QTest::newRow("full stop after") << "go to http://a.com/x." << true
                                         << "go to " + link("http://a.com/x", "http://a.com/x") + ".";
        QTest::newRow("comma after") << "http://a.com/x, then" << true
                                     << link("http://a.com/x", "http://a.com/x") + ", then";
        QTest::newRow("quote after") << "\"http://a.com/x\"" << true
                                     << "&quot;" + link("http://a.com/x", "http://a.com/x") + "&quot;";
        QTest::newRow("typographic quotes") << ldquo + "http://a.com/x" + rdquo + " " + "http://b.com/y" + raquo
                                            + " http://c.com/z" + rsquo
                                            << true
                                            << ldquo + link("http://a.com/x", "http://a.com/x") + rdquo + " "
                + link("http://b.com/y", "http://b.com/y") + raquo + " " + link("http://c.com/z", "http://c.com/z")
                + rsquo;
        QTest::newRow("in parentheses") << "(see http://a.com/x)" << true
                                        << "(see " + link("http://a.com/x", "http://a.com/x") + ")";
        // With links off, addresses stay text, but smileys and line breaks are still produced.
        QTest::newRow("links off") << "http://a.com :-)\n" << false << "http://a.com " + img("happy.png", ":-)") + "<br/>";

        // E-mail addresses.
        QTest::newRow("e-mail") << "write to bob@example.com today" << true
                                << "write to " + link("mailto:bob@example.com", "bob@example.com") + " today";
        QTest::newRow("e-mail in capitals") << "BOB@EXAMPLE.COM" << true
                                            << link("mailto:BOB@EXAMPLE.COM", "BOB@EXAMPLE.COM");
        QTest::newRow("e-mail before a full stop") << "mail bob@example.com." << true
                                                   << "mail " + link("mailto:bob@example.com", "bob@example.com") + ".";
        QTest::newRow("e-mail, links off") << "bob@example.com" << false << "bob@example.com";

        // Smileys.
        QTest::newRow("smiley") << "hi :-)" << true << "hi " + img("happy.png", ":-)");
        // Codes are matched longest first, so ":-))" becomes one laughing image, not a happy image
        // followed by ")".
        QTest::newRow("longest code first") << ":-)) >:-) :-SS @}-|-" << true
                                            << img("laughing.png", ":-))") + " " + img("devil.png", ">:-)") + " "
                + img("silent.png", ":-SS") + " " + img("rose.png", "@}-|-");
        // These codes contain characters that escaping changes, yet each still becomes its image.
        QTest::newRow("codes with quotes and ampersands") << ":\"-) :-& <3" << true
                                                          << img("blush.png", ":\"-)") + " " + img("sick.png", ":-&")
                + " " + img("inlove.png", "<3");
        QTest::newRow("only smileys") << ":):(;)" << true
                                      << img("happy.png", ":)") + img("sad.png", ":(") + img("wink.png", ";)");
        // The colon after the host is not taken as the start of a port, so the smiley code stays
        // out of the address.
        QTest::newRow("smiley right after a link") << "http://a.com:-)" << true
                                                   << link("http://a.com", "http://a.com") + img("happy.png", ":-)");
        QTest::newRow("smiley before a link") << ";-)http://a.com" << true
                                              << img("wink.png", ";-)") + link("http://a.com", "http://a.com");
        // A smiley code within an address stays part of the link and turns into no image.
        QTest::newRow("smiley code inside a link") << "https://en.wikipedia.org/wiki/Special:Search" << true
                                                   << link("https://en.wikipedia.org/wiki/Special:Search",
                                                           "https://en.wikipedia.org/wiki/Special:Search");
        QTest::newRow("smiley code inside a link's parentheses") << "http://a.com/x(d)" << true
                                                                  << link("http://a.com/x(d)", "http://a.com/x(d)");
        // The e-mail address ends before the smiley code, which still becomes its image.
        QTest::newRow("smiley after an e-mail") << "bob@example.com:-)" << true
                                                << link("mailto:bob@example.com", "bob@example.com")
                + img("happy.png", ":-)");
        // Smileys on both sides of a CR LF stay images, with one break between them.
        QTest::newRow("smiley and line break") << ":-(\r\n:-D" << true
                                               << img("sad.png", ":-(") + "<br/>" + img("grin.png", ":-D");

        // Hostile text.
        QTest::newRow("script") << "<script>alert(1)</script>" << true << "&lt;script&gt;alert(1)&lt;/script&gt;";
        // The tag is escaped, but the address inside its quotes is still linked, ending before the
        // escaped quote.
        QTest::newRow("iframe") << "<iframe src=\"http://evil.example\">" << true
                                << "&lt;iframe src=&quot;" + link("http://evil.example", "http://evil.example")
                + "&quot;&gt;";
        QTest::newRow("anchor with javascript") << "<a href=\"javascript:alert(1)\">x</a>" << true
                                                << "&lt;a href=&quot;javascript:alert(1)&quot;&gt;x&lt;/a&gt;";
        // These schemes are not linked and stay plain text.
        QTest::newRow("javascript address") << "javascript://alert(1)" << true << "javascript://alert(1)";
        QTest::newRow("data address") << "data:text/html,<b>x</b>" << true << "data:text/html,&lt;b&gt;x&lt;/b&gt;";
        QTest::newRow("file address") << "file:///etc/passwd" << true << "file:///etc/passwd";
        QTest::newRow("unbalanced markup") << "<b><i>text</b" << true << "&lt;b&gt;&lt;i&gt;text&lt;/b";
        QTest::newRow("event handler") << "<img src=x onerror=alert(1)>" << true
                                       << "&lt;img src=x onerror=alert(1)&gt;";
        QTest::newRow("style") << "<span style=\"color:red\">x</span>" << true
                               << "&lt;span style=&quot;color:red&quot;&gt;x&lt;/span&gt;";
        // The direction controls U+202E and U+202C are dropped, so the name shows in stored order
        // as "abcfdp.exe".
        QTest::newRow("right-to-left override") << QString("abc") + QChar(0x202E) + "fdp.exe" + QChar(0x202C) << true
                                                << "abcfdp.exe";
        // Dropping the override inside an address leaves the address whole in both href and text.
        QTest::newRow("override inside a link")
            << QString("http://a.com/") + QChar(0x202E) + "gnp.exe" << true
            << link("http://a.com/gnp.exe", "http://a.com/gnp.exe");
        QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) + "b" << true << "a" + KPlaceholderImage + "b";
        // fromUtf8 turns each of the two bad bytes into a replacement character, and each of those
        // becomes a placeholder image.
        QTest::newRow("invalid UTF-8") << QString::fromUtf8("a\xff\xfe" "b") << true
                                       << "a" + KPlaceholderImage + KPlaceholderImage + "b";
        // Text that could not be read ends an address: its image never lands inside a link's address or text.
        QTest::newRow("invalid UTF-8 after an e-mail address")
            << QString::fromUtf8("bob@example.com\xff\xff") << true
            << link("mailto:bob@example.com", "bob@example.com") + KPlaceholderImage + KPlaceholderImage;
        // The unreadable character ends the address, so the "y" after it is plain text.
        QTest::newRow("lone surrogate inside a web address")
            << QString("http://a.com/x") + QChar(0xD800) + "y" << true
            << link("http://a.com/x", "http://a.com/x") + KPlaceholderImage + "y";
        // The noncharacters U+FDD0 to U+FDD3 are removed when they arrive in text, leaving "x 0 y
        // 0".
        QTest::newRow("the program's markers from outside") << QString("x ") + QChar(0xFDD0) + "0" + QChar(0xFDD1)
                + " y " + QChar(0xFDD2) + "0" + QChar(0xFDD3) << true << "x 0 y 0";
    }
    void textToHtml()
    {
        QFETCH(QString, text);
        QFETCH(bool, links);
        QFETCH(QString, html);
        const auto formatter = model(links);
        const QString result = formatter->formatMessageText(text);
        QCOMPARE(result, html);
        // Each expected string is also checked to contain only allowed markup.
        QCOMPARE(foreignMarkup(result), QString());
    }

    // Addresses holding quotes and angle brackets: the link's address is encoded, its text escaped, and nothing
    // leaves the attribute.
    void hostileAddresses_data()
    {
        QTest::addColumn<QString>("text");
        // Every row holds at least one linkable address, since the test expects an href whenever
        // links are on.
        QTest::newRow("quote in the path") << "http://a.com/x\"onmouseover=\"alert(1)\"y";
        QTest::newRow("single quotes") << "http://a.com/x'onclick='alert(1)'y";
        QTest::newRow("angle brackets") << "http://a.com/<script>alert(1)</script>";
        QTest::newRow("ampersand entity") << "http://a.com/&quot;onload=x";
        QTest::newRow("javascript in the query") << "http://a.com/?u=javascript:alert(1)";
        QTest::newRow("address with blanks encoded") << "http://a.com/%20%22%3E<b>";
        QTest::newRow("e-mail with markup") << "<a@b.com>\"x@y.org\"";
    }
    void hostileAddresses()
    {
        QFETCH(QString, text);
        // Captures each href value up to its closing double quote.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        // The same text is checked with links on and with links off.
        for (bool links : {true, false}) {
            const QString result = model(links)->formatMessageText(text);
            QCOMPARE(foreignMarkup(result), QString());
            QVERIFY2(!result.contains(QLatin1String("<script")), qPrintable(result));
            auto targets = href.globalMatch(result);
            int count = 0;
            while (targets.hasNext()) {
                const QString target = targets.next().captured(1);
                // A quote, angle bracket or whitespace in the target would let it leave or split
                // the attribute.
                QVERIFY2(!target.contains(QRegularExpression(QStringLiteral("['<>\\s]"))), qPrintable(target));
                ++count;
            }
            // Links on must give at least one href, and links off must give none.
            QCOMPARE(count > 0, links);
        }
    }

    // Text too big to look into is shown as plain text; many smileys stop being images after the limit.
    void bigText()
    {
        const auto formatter = model(true);
        // One megabyte of "a" followed by an address, a tag and a smiley code. Past the size limit
        // only escaping is done, so neither a link nor an image appears.
        const QString megabyte = QString(1024 * 1024, QLatin1Char('a')) + QStringLiteral(" http://a.com <b> :-)");
        QCOMPARE(formatter->formatMessageText(megabyte),
                 QString(1024 * 1024, QLatin1Char('a')) + QStringLiteral(" http://a.com &lt;b&gt; :-)"));

        // One long token just under the limit: the address expression must not take ages (a freeze ends the run).
        const QString token = QStringLiteral("http://a.com/")
            + QString(Models::Chat::MessageModel::KMaxFormattedLength - 20, QLatin1Char('x')) + QStringLiteral("!");
        const QString linked = formatter->formatMessageText(token);
        QVERIFY(linked.startsWith(QLatin1String("<a href=\"http://a.com/xxx")));
        // The trailing "!" stays outside the link.
        QVERIFY(linked.endsWith(QLatin1String("</a>!")));

        QString smileys;
        // Ten codes more than the limit: the first KMaxSmileysPerMessage become images and the
        // last ten stay as ":)" text.
        for (int i = 0; i < Models::Chat::MessageModel::KMaxSmileysPerMessage + 10; ++i)
            smileys += QStringLiteral(":)");
        const QString html = formatter->formatMessageText(smileys);
        QCOMPARE(html.count(QLatin1String("<img")), int(Models::Chat::MessageModel::KMaxSmileysPerMessage));
        QVERIFY(html.endsWith(QString(":)").repeated(10)));
        QCOMPARE(foreignMarkup(html), QString());
    }

    // Before the smileys arrive the text still gets its links, escaping and breaks.
    void withoutSmileys()
    {
        const auto formatter = model(true, false);
        // Without smileys ":-)" stays text, while the e-mail address inside escaped brackets, the
        // line break and the www address are still produced.
        QCOMPARE(formatter->formatMessageText(QStringLiteral(":-) <a@b.com>\nwww.x.org")),
                 QStringLiteral(":-) &lt;") + link("mailto:a@b.com", "a@b.com") + "&gt;<br/>"
                     + link("http://www.x.org", "www.x.org"));
    }

    // The same address twice is one placeholder; an address that starts another stays whole.
    void placeholders()
    {
        const auto formatter = model(true);
        QString text = QStringLiteral("http://a.com http://a.com/x http://a.com");
        // Replaces the addresses in text in place and returns a table from placeholder to address.
        const QHash<QString, QString> table = formatter->replaceUrlsWithPlaceholders(text);
        // Three addresses, but only two distinct ones, give two entries.
        QCOMPARE(table.size(), 2);
        const QStringList addresses = table.values();
        // Compared as sets, because QHash returns values in no fixed order.
        QCOMPARE(QSet<QString>(addresses.begin(), addresses.end()), (QSet<QString>{"http://a.com", "http://a.com/x"}));
        QVERIFY(!text.contains(QLatin1String("http")));
        // The repeated address shares one placeholder, found by reverse lookup, and that
        // placeholder appears twice in the text.
        QCOMPARE(text.count(table.key(QStringLiteral("http://a.com"))), 2);
    }
};

HARNESS_TEST_MAIN(TestMessageTextHtml)
#include "tst_message_text_html.moc"
