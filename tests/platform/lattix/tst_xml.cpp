/*
 * Exercises the Lattix XML parser with small in-memory documents. Each test builds a byte string
 * and parses it, usually through the local parse helper. It then inspects the element tree that
 * comes back: names, attributes, namespaces, text, parent links and reference counts. For bad
 * input it checks for a null root together with exactly one logged error. Data-driven tests pair a
 * _data function that fills rows with a function of the same name that fetches them. The last test
 * checks the List container on its own.
 */
#include <harness/test_case.h>

#include <Lattix/Xml/Parser.h>

#include <QRegularExpression>

using Lattix::Bytes;
using Lattix::Xml::ElementPtr;
using Lattix::Xml::Parser;

namespace {

// Wraps the text's bytes with Bytes::Copy and parses them. Callers that force an encoding pass a
// Parser enum value cast to int; the others leave the default 0.
ElementPtr parse(const QByteArray& text, int encoding = 0)
{
    return Parser::parse(Bytes::Copy(text.constData(), text.size()), encoding);
}

// Joins the names of direct children only, in document order, with commas and no spaces; a ringers
// root gives "ringer,ringer,other,ringer". Grandchildren are not visited, and an element with no
// children yields an empty array.
QByteArray names(const ElementPtr& element)
{
    QByteArrayList result;
    for (const ElementPtr& child : element->Children())
        result << child->Name().toByteArray();
    return result.join(',');
}

} // namespace

class TestXml : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // Parses a list shaped like a ringer file: a declaration, a comment and four children, one of
    // them named other. The comment does not become a child, so the count is 4. Attribute values
    // compare with == as exact bytes, while toBool with these arguments also reads "TRUE" as true.
    void ringerListAsTheSoundsUseIt()
    {
        const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<ringers>\n"
                                    "  <!-- the default tones -->\n"
                                    "  <ringer file=\"ring1.wav\" description=\"Classic\" default=\"true\"/>\n"
                                    "  <ringer file=\"ring2.wav\" description=\"Bells &amp; whistles\"\n"
                                    "          defaultRediVavezoded=\"TRUE\"/>\n"
                                    "  <other file=\"x.wav\"/>\n"
                                    "  <ringer file=\"\" description=\"Silent\"/>\n"
                                    "</ringers>\n";
        const ElementPtr root = parse(document);
        QVERIFY(!root.isNull());
        QVERIFY(root->Name() == "ringers");
        QCOMPARE(root->Children().size(), 4);
        QCOMPARE(names(root), QByteArray("ringer,ringer,other,ringer"));

        const ElementPtr first = root->Children().at(0);
        QVERIFY(first->getAttribute("file", "").Value() == "ring1.wav");
        QVERIFY(first->getAttribute("default", "").Value() == "true");
        // An attribute the element lacks gives a null value, and toBool on that null value returns
        // false rather than failing.
        QVERIFY(first->getAttribute("defaultRediVavezoded", "").Value().isNull());
        QCOMPARE(first->getAttribute("defaultRediVavezoded", "").Value().toBool(false, true, nullptr), false);

        const ElementPtr second = root->Children().at(1);
        // The &amp; in the raw text is decoded, so the converted value holds a single ampersand.
        QCOMPARE(BTQS(second->getAttribute("description", "").Value()), QStringLiteral("Bells & whistles"));
        QVERIFY(!(second->getAttribute("defaultRediVavezoded", "").Value() == "true")); // exact match only
        QVERIFY(second->getAttribute("defaultRediVavezoded", "").Value().toBool(false, true, nullptr));

        // Present but empty differs from absent.
        const ElementPtr silent = root->Children().at(3);
        // file="" yields a value that is non-null but empty.
        QVERIFY(!silent->getAttribute("file", "").Value().isNull());
        QVERIFY(silent->getAttribute("file", "").Value().isEmpty());
        // For a missing attribute the returned attribute itself is null, not only its value.
        QVERIFY(silent->getAttribute("missing", "").isNull());

        // A well-formed document must leave no log records; the malformed cases below expect
        // exactly one.
        QVERIFY(log().records().isEmpty());
    }

    // Every getAttribute overload finds the same attribute: C string, QString with and without a
    // namespace, and Bytes. Attributes() lists it once, under its plain name.
    void attributeLookupOverloads()
    {
        const ElementPtr root = parse("<a name=\"value\"/>");
        QVERIFY(root->getAttribute("name").Value() == "value");
        QVERIFY(root->getAttribute(QStringLiteral("name")).Value() == "value");
        QVERIFY(root->getAttribute(QStringLiteral("name"), QString()).Value() == "value");
        QVERIFY(root->getAttribute(Bytes::Use("name")).Value() == "value");
        QVERIFY(root->getAttribute("Name").Value().isNull()); // names are case-sensitive
        QCOMPARE(root->Attributes().size(), 1);
        QVERIFY(root->Attributes().at(0).Name() == "name");
    }

    // Prefixes are resolved against the xmlns declarations in scope. Name() drops the prefix,
    // QualifiedName() keeps it and Namespace() gives the bound URI. A prefixed attribute is found
    // by its local name plus its URI, or by its prefixed name with an empty namespace. Its local
    // name with an empty or a wrong namespace finds nothing, and the unprefixed plain is not in
    // the x namespace.
    void namespaces()
    {
        const ElementPtr root = parse("<r:root xmlns:r=\"urn:r\" xmlns:x=\"urn:x\" plain=\"1\" x:lang=\"de\">"
                                      "<r:item/><item xmlns=\"urn:d\"/></r:root>");
        QVERIFY(!root.isNull());
        QVERIFY(root->Name() == "root");
        QVERIFY(root->QualifiedName() == "r:root");
        QVERIFY(root->Namespace() == "urn:r");
        QVERIFY(root->getAttribute("plain", "").Value() == "1");
        QVERIFY(root->getAttribute("lang", "urn:x").Value() == "de");
        QVERIFY(root->getAttribute("x:lang", "").Value() == "de");
        QVERIFY(root->getAttribute("lang", "").Value().isNull());
        QVERIFY(root->getAttribute("lang", "urn:other").Value().isNull());
        QVERIFY(root->getAttribute("plain", "urn:x").Value().isNull());
        // Both children read as item once prefixes are dropped, although one is r:item and the
        // other carries a default namespace.
        QCOMPARE(names(root), QByteArray("item,item"));
        QVERIFY(root->Children().at(1)->Namespace() == "urn:d");
    }

    // Text() joins the element's own character data in order and leaves out its children's text.
    // "bold" is missing, so "Hello " and " world" meet with two spaces. Then come "<3 " from the
    // &lt; entity and the unescaped CDATA content, while <empty/> adds nothing.
    void textContent()
    {
        const ElementPtr root =
            parse("<note>Hello <b>bold</b> world &lt;3 <![CDATA[<raw> & stuff]]><empty/></note>");
        QVERIFY(!root.isNull());
        QCOMPARE(root->Text().toByteArray(), QByteArray("Hello  world <3 <raw> & stuff"));
        QVERIFY(root->getChild("b")->Text() == "bold");
        // An element with no content gives empty but non-null text; getChild for an absent name
        // returns a null pointer.
        QVERIFY(!root->getChild("empty")->Text().isNull());
        QVERIFY(root->getChild("empty")->Text().isEmpty());
        QVERIFY(root->getChild("nothing").isNull());
    }

    // Parent() points to the enclosing element and is null for the root; elements are held through
    // reference-counted ElementPtr.
    void treeStructure()
    {
        const ElementPtr root = parse("<a><b><c/><d/></b><e/></a>");
        QVERIFY(!root.isNull());
        QVERIFY(root->Parent() == nullptr);
        const ElementPtr b = root->Children().first();
        QCOMPARE(names(b), QByteArray("c,d"));
        QCOMPARE(b->Parent(), root.Ptr());
        QCOMPARE(b->Children().last()->Parent(), b.Ptr());
        QVERIFY(root->Children().last()->Children().isEmpty());

        // A child kept beyond the root keeps itself (and its own children) alive.
        ElementPtr kept = b;
        // keptGrandChild refers to d, not b, so it leaves b's count at three.
        const ElementPtr keptGrandChild = b->Children().at(1);
        QCOMPARE(kept->ReferenceCount(), 3); // root's list, b, kept
        QVERIFY(keptGrandChild->Name() == "d");
    }

    // Dropping the root leaves b alive through the local pointer. b's parent link then reads null,
    // while its children and their links back to b remain. Only the local b still refers to it:
    // root's child list went with root, and d's link to its parent is not counted.
    void childOutlivesItsRoot()
    {
        ElementPtr root = parse("<a><b><c/><d/></b><e/></a>");
        const ElementPtr b = root->Children().first();
        const ElementPtr d = b->Children().at(1);
        root.reset();
        QVERIFY(b->Parent() == nullptr); // its parent is gone
        QCOMPARE(names(b), QByteArray("c,d"));
        QCOMPARE(d->Parent(), b.Ptr());
        QCOMPARE(b->ReferenceCount(), 1);
    }

    // Every row must decode to umlauts. The forms are raw UTF-8 by default, Latin-1 named in the
    // declaration, UTF-8 after a byte-order mark, Latin-1 or UTF-8 forced by the caller, and
    // numeric character references. The forced UTF-8 row shows the caller's choice overriding the
    // declaration. Literals are split before "e" so the letter is not read as part of the
    // preceding \x hex escape.
    void utf8AndDeclaredEncodings_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("expected");
        const QString umlauts = QStringLiteral("Gr\u00fc\u00dfe");
        QTest::newRow("utf-8 default") << QByteArray("<a v=\"Gr\xc3\xbc\xc3\x9f" "e\"/>") << 0 << umlauts;
        QTest::newRow("latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"Gr\xfc\xdf" "e\"/>") << 0 << umlauts;
        QTest::newRow("utf-8 with BOM") << QByteArray("\xef\xbb\xbf<a v=\"Gr\xc3\xbc\xc3\x9f" "e\"/>") << 0 << umlauts;
        QTest::newRow("forced latin-1")
            << QByteArray("<a v=\"Gr\xfc\xdf" "e\"/>") << int(Parser::Latin1) << umlauts;
        QTest::newRow("forced utf-8 over declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"Gr\xc3\xbc\xc3\x9f" "e\"/>")
            << int(Parser::Utf8) << umlauts;
        QTest::newRow("character references") << QByteArray("<a v=\"Gr&#252;&#xdf;e\"/>") << 0 << umlauts;
    }

    void utf8AndDeclaredEncodings()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, encoding);
        QFETCH(QString, expected);
        const ElementPtr root = parse(document, encoding);
        QVERIFY(!root.isNull());
        QCOMPARE(BTQS(root->getAttribute("v", "").Value()), expected);
    }

    void malformedDocuments_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("line");
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("only blanks") << QByteArray("   \n ") << 2;
        QTest::newRow("unclosed") << QByteArray("<a><b></b>") << 1;
        QTest::newRow("mismatched") << QByteArray("<a>\n<b></c></a>") << 2;
        QTest::newRow("two roots") << QByteArray("<a/><b/>") << 1;
        QTest::newRow("bad attribute") << QByteArray("<a x=1/>") << 1;
        QTest::newRow("duplicate attribute") << QByteArray("<a x=\"1\" x=\"2\"/>") << 1;
        QTest::newRow("undefined entity") << QByteArray("<a>&nope;</a>") << 1;
        QTest::newRow("not xml") << QByteArray("hello") << 1;
        QTest::newRow("undeclared prefix") << QByteArray("<p:a/>") << 1;
        QTest::newRow("text after root") << QByteArray("<a/>\n\ntrailing") << 3;
    }

    // A malformed document must give a null root and exactly one Error-level record from
    // AppLogger. Its whole text must read "XML parse error at line N, column C: reason", with N
    // taken from the row and any column. QVERIFY2 prints the text on failure.
    void malformedDocuments()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, line);
        const ElementPtr root = parse(document);
        QVERIFY(root.isNull());
        const auto records = log().records();
        QCOMPARE(records.size(), 1);
        const auto& record = records.first();
        QCOMPARE(record.level, int(Lattix::Core::Logging::Error));
        QCOMPARE(record.logger, QStringLiteral("AppLogger"));
        const QRegularExpression pattern(QStringLiteral("^XML parse error at line %1, column \\d+: .+$").arg(line));
        QVERIFY2(pattern.match(record.text).hasMatch(), qPrintable(record.text));
    }

    // NUL characters after the root make the document malformed whichever encoding the caller names (the
    // ring-signal list is read as UTF-8 text).
    void nulAfterTheRoot_data()
    {
        // Auto, Utf8 and Latin1 rows check that the trailing NULs are rejected whether the
        // encoding comes from the document or is forced.
        QTest::addColumn<int>("encoding");
        QTest::newRow("declared") << int(Parser::Auto);
        QTest::newRow("utf-8") << int(Parser::Utf8);
        QTest::newRow("latin-1") << int(Parser::Latin1);
    }

    void nulAfterTheRoot()
    {
        QFETCH(int, encoding);
        // The explicit length 59 keeps both trailing NUL bytes: 56 bytes of markup, one newline
        // and two NULs. A constructor taking only a C string would stop at the first NUL.
        const QByteArray document("<ringers><ringer file=\"a.wav\" default=\"true\"/></ringers>\n\0\0", 59);
        QVERIFY(Parser::parse(Bytes(document), encoding).isNull());
        QCOMPARE(log().records().size(), 1);
    }

    void nullBytesAreAnError()
    {
        // A default-constructed Bytes gives a null root and one log record, just as an empty
        // document does.
        QVERIFY(Parser::parse(Bytes(), 0).isNull());
        QCOMPARE(log().records().size(), 1);
    }

    // 20000 nested elements must parse with every level kept. The loop follows first children from
    // the root, counting the root as level 1, and must reach depth.
    void deepNestingDoesNotRecurse()
    {
        const int depth = 20000;
        QByteArray document;
        // Each level adds 7 bytes, three for <n> and four for </n>, so depth * 7 is the final
        // size.
        document.reserve(depth * 7);
        for (int i = 0; i < depth; ++i)
            document += "<n>";
        for (int i = 0; i < depth; ++i)
            document += "</n>";
        const ElementPtr root = parse(document);
        QVERIFY(!root.isNull());
        int levels = 1;
        ElementPtr current = root;
        while (!current->Children().isEmpty()) {
            current = current->Children().first();
            ++levels;
        }
        QCOMPARE(levels, depth);
    }

    // Entity a holds ten characters, and each of b through j holds ten references to the one
    // before it. Entity b therefore expands to 100 characters and j to 10^10. The parser must
    // refuse the document and log one error mentioning the expansion limit.
    void entityExpansionIsBounded()
    {
        // A "billion laughs" document must not expand without bound.
        QByteArray document = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">";
        char previous = 'a';
        for (char name = 'b'; name <= 'j'; ++name) {
            // name is a char, so QByteArray + char appends the single letter.
            document += QByteArray("<!ENTITY ") + name + " \"";
            for (int i = 0; i < 10; ++i)
                document += QByteArray("&") + previous + ";";
            document += "\">";
            previous = name;
        }
        document += "]><l>&j;</l>";
        QVERIFY(parse(document).isNull());
        QCOMPARE(log().records().size(), 1);
        QVERIFY(log().contains(QStringLiteral("expansion limit")));
    }

    // Checks Lattix's List container directly. at and [] index from 0, value returns the given
    // default for an index past the end, and range-for visits every element.
    void listBasics()
    {
        Lattix::Container::List<int> list{1, 2, 3};
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.at(1), 2);
        QCOMPARE(list[2], 3);
        QCOMPARE(list.value(7, -1), -1);
        int sum = 0;
        for (int value : list)
            sum += value;
        QCOMPARE(sum, 6);
        list.append(4);
        QCOMPARE(list.last(), 4);
        list.clear();
        QVERIFY(list.isEmpty());
    }
};

// Expands to the test's main; the moc include is needed because TestXml declares Q_OBJECT inside a
// .cpp file.
HARNESS_TEST_MAIN(TestXml)
#include "tst_xml.moc"
