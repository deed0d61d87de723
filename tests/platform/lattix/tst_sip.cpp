/*
 * Table-driven tests of Lattix::Sip::Uri parsing and printing. parse reads sip, sips and tel
 * addresses with or without a display name, checks every field and both toString forms, then
 * parses the printed form again and expects the same result. malformed lists inputs that must give
 * a null UriPtr. The other tests cover the parse overloads, parameters and password, building a
 * Uri by hand, copies as values, dereferencing a null UriPtr and UrlDecode.
 */
#include <harness/test_case.h>

#include <Lattix/Sip/Uri.h>

#include <QList>

using Lattix::Bytes;
using Lattix::Sip::Uri;
using Lattix::Sip::UriPtr;
using Lattix::Sip::UrlDecode;

class TestSip : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // Each row gives the input, the fields expected after parsing and both printed forms; rows
    // without a port expect 0, and tel rows expect an empty host.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("scheme");
        QTest::addColumn<QByteArray>("username");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("displayName");
        QTest::addColumn<QByteArray>("plain");      // toString(false)
        QTest::addColumn<QByteArray>("withName");   // toString(true)

        QTest::newRow("bare") << QByteArray("sip:alice@example.com") << QByteArray("sip") << QByteArray("alice")
                              << QByteArray("example.com") << 0 << QByteArray() << QByteArray("sip:alice@example.com")
                              << QByteArray("sip:alice@example.com");
        // Parameters inside the brackets stay with the URI in both printed forms.
        QTest::newRow("quoted name")
            << QByteArray("\"Alice Liddell\" <sip:alice@example.com;transport=tls>") << QByteArray("sip")
            << QByteArray("alice") << QByteArray("example.com") << 0 << QByteArray("Alice Liddell")
            << QByteArray("sip:alice@example.com;transport=tls")
            << QByteArray("\"Alice Liddell\" <sip:alice@example.com;transport=tls>");
        // An unquoted name is trimmed of surrounding blanks and quoted on output; 5061 is read as
        // the port after the host.
        QTest::newRow("token name") << QByteArray("  Bob Smith   <sip:bob@10.0.0.1:5061>  ") << QByteArray("sip")
                                    << QByteArray("bob") << QByteArray("10.0.0.1") << 5061 << QByteArray("Bob Smith")
                                    << QByteArray("sip:bob@10.0.0.1:5061")
                                    << QByteArray("\"Bob Smith\" <sip:bob@10.0.0.1:5061>");
        // Backslash escapes are removed on reading and written back when the name is printed.
        QTest::newRow("escaped quote in name")
            << QByteArray("\"Carol \\\"CJ\\\" Jones\" <sip:carol@example.org>") << QByteArray("sip")
            << QByteArray("carol") << QByteArray("example.org") << 0 << QByteArray("Carol \"CJ\" Jones")
            << QByteArray("sip:carol@example.org") << QByteArray("\"Carol \\\"CJ\\\" Jones\" <sip:carol@example.org>");
        QTest::newRow("no space before bracket")
            << QByteArray("\"Dave\"<sip:dave@example.org>") << QByteArray("sip") << QByteArray("dave")
            << QByteArray("example.org") << 0 << QByteArray("Dave") << QByteArray("sip:dave@example.org")
            << QByteArray("\"Dave\" <sip:dave@example.org>");
        // The scheme is folded to lower case.
        QTest::newRow("sips upper-case scheme")
            << QByteArray("SIPS:eve@secure.example.com") << QByteArray("sips") << QByteArray("eve")
            << QByteArray("secure.example.com") << 0 << QByteArray() << QByteArray("sips:eve@secure.example.com")
            << QByteArray("sips:eve@secure.example.com");
        // For tel the number is kept as the username and the host stays empty.
        QTest::newRow("tel") << QByteArray("tel:+1-555-123-4567") << QByteArray("tel") << QByteArray("+1-555-123-4567")
                             << QByteArray() << 0 << QByteArray() << QByteArray("tel:+1-555-123-4567")
                             << QByteArray("tel:+1-555-123-4567");
        QTest::newRow("tel with context and name")
            << QByteArray("Desk <tel:1234;phone-context=example.com>") << QByteArray("tel") << QByteArray("1234")
            << QByteArray() << 0 << QByteArray("Desk") << QByteArray("tel:1234;phone-context=example.com")
            << QByteArray("\"Desk\" <tel:1234;phone-context=example.com>");
        QTest::newRow("phone user part")
            << QByteArray("sip:+15551234@gw.example.com;user=phone") << QByteArray("sip") << QByteArray("+15551234")
            << QByteArray("gw.example.com") << 0 << QByteArray() << QByteArray("sip:+15551234@gw.example.com;user=phone")
            << QByteArray("sip:+15551234@gw.example.com;user=phone");
        // Without @ the whole part after the scheme is the host, and the username is empty.
        QTest::newRow("host only") << QByteArray("sip:registrar.example.com") << QByteArray("sip") << QByteArray()
                                   << QByteArray("registrar.example.com") << 0 << QByteArray()
                                   << QByteArray("sip:registrar.example.com") << QByteArray("sip:registrar.example.com");
        // The brackets are part of the host, so the colon after ] starts the port.
        QTest::newRow("ipv6") << QByteArray("sip:frank@[2001:db8::1]:5070") << QByteArray("sip") << QByteArray("frank")
                              << QByteArray("[2001:db8::1]") << 5070 << QByteArray()
                              << QByteArray("sip:frank@[2001:db8::1]:5070") << QByteArray("sip:frank@[2001:db8::1]:5070");
        // The user part is kept as written, not percent-decoded.
        QTest::newRow("escaped user kept") << QByteArray("sip:first%20last@example.com") << QByteArray("sip")
                                           << QByteArray("first%20last") << QByteArray("example.com") << 0
                                           << QByteArray() << QByteArray("sip:first%20last@example.com")
                                           << QByteArray("sip:first%20last@example.com");
        // With no name, toString(true) keeps the brackets because a ;tag follows them, while
        // toString(false) drops both the brackets and the tag.
        QTest::newRow("headers and tag")
            << QByteArray("<sip:grace@example.com?subject=hi>;tag=a1b2") << QByteArray("sip") << QByteArray("grace")
            << QByteArray("example.com") << 0 << QByteArray() << QByteArray("sip:grace@example.com?subject=hi")
            << QByteArray("<sip:grace@example.com?subject=hi>;tag=a1b2");
        // An empty quoted name reads as no name, so both forms print bare.
        QTest::newRow("empty quoted name") << QByteArray("\"\" <sip:henry@example.com>") << QByteArray("sip")
                                           << QByteArray("henry") << QByteArray("example.com") << 0 << QByteArray()
                                           << QByteArray("sip:henry@example.com") << QByteArray("sip:henry@example.com");
        // UTF-8 bytes in the name pass through unchanged.
        QTest::newRow("utf-8 name") << QByteArray("\"J\xc3\xbcrgen\" <sip:juergen@example.de>") << QByteArray("sip")
                                    << QByteArray("juergen") << QByteArray("example.de") << 0
                                    << QByteArray("J\xc3\xbcrgen") << QByteArray("sip:juergen@example.de")
                                    << QByteArray("\"J\xc3\xbcrgen\" <sip:juergen@example.de>");
    }

    // Besides the field checks, the output of toString(true) must parse again to the same text and
    // name, and nothing may be logged.
    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, scheme);
        QFETCH(QByteArray, username);
        QFETCH(QByteArray, host);
        QFETCH(int, port);
        QFETCH(QByteArray, displayName);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, withName);

        // Bytes::Copy takes the QByteArray's size, so the whole input is passed, including any NUL
        // byte.
        const UriPtr uri = Uri::parse(Bytes::Copy(text.constData(), text.size()));
        QVERIFY(!uri.isNull());
        QCOMPARE(uri->Scheme().toByteArray(), scheme);
        QCOMPARE(uri->Username().toByteArray(), username);
        QCOMPARE(uri->Host().toByteArray(), host);
        QCOMPARE(uri->Port(), port);
        QCOMPARE(uri->DisplayName().toByteArray(), displayName);
        QCOMPARE(uri->toString(false).toByteArray(), plain);
        QCOMPARE(uri->toString(true).toByteArray(), withName);

        // What toString writes parses back to the same URI.
        const UriPtr again = Uri::parse(uri->toString(true));
        QVERIFY(!again.isNull());
        QCOMPARE(again->toString(true).toByteArray(), withName);
        QCOMPARE(again->DisplayName().toByteArray(), displayName);
        QVERIFY(log().records().isEmpty());
    }

    // Each row must make parse return null: a missing or unknown scheme, an empty user or host, a
    // port of 0 or 65536 or one that is not all digits, unbalanced brackets or quotes, a name
    // without brackets, junk after the bracket, an empty parameter name, a tel number with
    // letters, a bad IPv6 literal and an embedded NUL.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("blanks") << QByteArray("   ");
        QTest::newRow("no scheme") << QByteArray("alice@example.com");
        QTest::newRow("other scheme") << QByteArray("http://example.com");
        QTest::newRow("mailto") << QByteArray("mailto:alice@example.com");
        QTest::newRow("scheme only") << QByteArray("sip:");
        QTest::newRow("leading colon") << QByteArray(":alice@example.com");
        QTest::newRow("empty user") << QByteArray("sip:@example.com");
        QTest::newRow("empty user with password") << QByteArray("sip::secret@example.com");
        QTest::newRow("no host") << QByteArray("sip:alice@");
        QTest::newRow("blank in host") << QByteArray("sip:alice@exa mple.com");
        QTest::newRow("bad host char") << QByteArray("sip:alice@exa!mple.com");
        QTest::newRow("port zero") << QByteArray("sip:alice@example.com:0");
        QTest::newRow("port too big") << QByteArray("sip:alice@example.com:65536");
        QTest::newRow("port not a number") << QByteArray("sip:alice@example.com:50a");
        QTest::newRow("empty port") << QByteArray("sip:alice@example.com:");
        QTest::newRow("unclosed bracket") << QByteArray("<sip:alice@example.com");
        QTest::newRow("closing only") << QByteArray("sip:alice@example.com>");
        QTest::newRow("empty brackets") << QByteArray("Alice <>");
        QTest::newRow("unterminated quote") << QByteArray("\"Alice <sip:alice@example.com>");
        QTest::newRow("quote without address") << QByteArray("\"Alice\" sip:alice@example.com");
        QTest::newRow("name without brackets") << QByteArray("Alice sip:alice@example.com");
        QTest::newRow("junk after bracket") << QByteArray("<sip:alice@example.com> junk");
        QTest::newRow("empty parameter name") << QByteArray("sip:alice@example.com;=x");
        QTest::newRow("tel without number") << QByteArray("tel:");
        QTest::newRow("tel with letters") << QByteArray("tel:call-me");
        QTest::newRow("unclosed ipv6") << QByteArray("sip:alice@[2001:db8::1");
        QTest::newRow("bad ipv6") << QByteArray("sip:alice@[zz::1]");
        // The length 22 keeps the NUL byte and the rest of the text, since the one-argument
        // constructor would stop at the NUL.
        QTest::newRow("nul inside") << QByteArray("sip:al\0ice@example.com", 22);
    }

    void malformed()
    {
        QFETCH(QByteArray, text);
        const UriPtr uri = Uri::parse(Bytes::Copy(text.constData(), text.size()));
        QVERIFY(uri.isNull());
    }

    // Each overload turns a null input into a null UriPtr.
    void nullInputs()
    {
        QVERIFY(Uri::parse(Bytes()).isNull());
        QVERIFY(Uri::parse(static_cast<const char*>(nullptr)).isNull());
        QVERIFY(Uri::parse(QString()).isNull());
    }

    // Parameter lookup ignores case; lr, which has no value, gives an empty but non-null value,
    // and ttl, which is absent, gives null. The headers after ? are kept as one text, and
    // toString(false) writes everything back as it was read.
    void parametersAndPassword()
    {
        const UriPtr uri = Uri::parse("sip:ivan:pw@example.com;transport=TCP;lr;maddr=10.1.1.1?X-Header=1");
        QVERIFY(!uri.isNull());
        QVERIFY(uri->Password() == "pw");
        QCOMPARE(uri->Parameters().size(), 3);
        QVERIFY(uri->Parameters().at(0).Name() == "transport");
        QVERIFY(uri->getParameter("TRANSPORT") == "TCP");
        QVERIFY(!uri->getParameter("lr").isNull());
        QVERIFY(uri->getParameter("lr").isEmpty());
        QVERIFY(uri->getParameter("ttl").isNull());
        QVERIFY(uri->Headers() == "X-Header=1");
        QCOMPARE(uri->toString(false).toByteArray(),
                 QByteArray("sip:ivan:pw@example.com;transport=TCP;lr;maddr=10.1.1.1?X-Header=1"));
    }

    // The Bytes, QString and const char* overloads must print the same text for the same input.
    void overloadsAgree()
    {
        const UriPtr fromBytes = Uri::parse(Bytes::Use("\"K\" <sip:k@example.com>"));
        const UriPtr fromText = Uri::parse(QStringLiteral("\"K\" <sip:k@example.com>"));
        const UriPtr fromLiteral = Uri::parse("\"K\" <sip:k@example.com>");
        QVERIFY(!fromBytes.isNull() && !fromText.isNull() && !fromLiteral.isNull());
        QVERIFY(fromBytes->toString(true) == fromText->toString(true));
        QVERIFY(fromBytes->toString(true) == fromLiteral->toString(true));
    }

    // A new Uri prints with the sip scheme, as the first comparison shows; setting the upper-case
    // SIPS still makes isSecure true.
    void builtByHand()
    {
        UriPtr uri(new Uri);
        uri->setUsername(Bytes::Use("laura"));
        uri->setHost(Bytes::Use("example.com"));
        uri->setPort(5062);
        uri->setDisplayName(Bytes::Use("Laura"));
        uri->addParameter(Bytes::Use("transport"), Bytes::Use("udp"));
        QCOMPARE(uri->toString(false).toByteArray(), QByteArray("sip:laura@example.com:5062;transport=udp"));
        QCOMPARE(uri->toString(true).toByteArray(), QByteArray("\"Laura\" <sip:laura@example.com:5062;transport=udp>"));
        uri->setScheme(Bytes::Use("SIPS"));
        QVERIFY(uri->isSecure());
        QVERIFY(!uri->isTel());
    }

    void uriIsAValueToo()
    {
        // Lists of URIs hold copies; a copy starts uncounted.
        const UriPtr uri = Uri::parse("\"M\" <sip:m@example.com>");
        QList<Uri> list;
        list.append(*uri);
        // The copy in the list starts at 0 but prints the same text.
        QCOMPARE(list.first().ReferenceCount(), 0);
        QCOMPARE(list.first().toString(true).toByteArray(), QByteArray("\"M\" <sip:m@example.com>"));
        // Appending a copy leaves the parsed object with the single reference held by uri.
        QCOMPARE(uri->ReferenceCount(), 1);
    }

    void nullUriReadsEmpty()
    {
        // A forgotten null check logs and reads empty values instead of crashing.
        const UriPtr none = Uri::parse("not a uri");
        QVERIFY(none.isNull());
        QVERIFY(none->Username().isEmpty());
        QVERIFY(none->DisplayName().isEmpty());
        // Each of the two -> calls logs the assertion once.
        QCOMPARE(log().count(QStringLiteral("Assertion 'm_T' failed: \"NULL pointer dereference\"")), 2);
    }

    // Each % followed by two hex digits of either case becomes one byte; + stays, a % without two
    // hex digits after it is copied unchanged, and decoding runs only once, so %2541 gives %41,
    // not A. %00 yields a real NUL, kept by the explicit length 3.
    void urlDecode_data()
    {
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("plain") << QByteArray("sip:alice@example.com") << QByteArray("sip:alice@example.com");
        QTest::newRow("at sign") << QByteArray("sip%3Aalice%40example.com") << QByteArray("sip:alice@example.com");
        QTest::newRow("lower-case hex") << QByteArray("a%2fb%2Fc") << QByteArray("a/b/c");
        QTest::newRow("plus kept") << QByteArray("tel:+1555%20123") << QByteArray("tel:+1555 123");
        QTest::newRow("utf-8 sequence") << QByteArray("J%C3%BCrgen") << QByteArray("J\xc3\xbcrgen");
        QTest::newRow("percent at end") << QByteArray("100%") << QByteArray("100%");
        QTest::newRow("one digit at end") << QByteArray("x%4") << QByteArray("x%4");
        QTest::newRow("not hex") << QByteArray("%zz%4g") << QByteArray("%zz%4g");
        QTest::newRow("encoded percent once") << QByteArray("%2541") << QByteArray("%41");
        QTest::newRow("nul byte") << QByteArray("a%00b") << QByteArray("a\0b", 3);
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }

    // Any non-null input, the empty one included, must give a non-null result.
    void urlDecode()
    {
        QFETCH(QByteArray, encoded);
        QFETCH(QByteArray, decoded);
        const Bytes result = UrlDecode(Bytes::Copy(encoded.constData(), encoded.size()));
        QVERIFY(!result.isNull());
        QCOMPARE(result.toByteArray(), decoded);
    }

    void urlDecodeOfNull()
    {
        // A null input gives a null result.
        QVERIFY(UrlDecode(Bytes()).isNull());
    }
};

HARNESS_TEST_MAIN(TestSip)
#include "tst_sip.moc"
