/*
 * Checks the value behaviour of Lattix::Bytes, a byte sequence that can also be null. Copy builds
 * it from a pointer and a length, and Use builds it from text, with an optional length. The value
 * is read back through Ptr, Length and toByteArray. Data-driven slots pair a _data method that
 * fills rows with a method of the same name that fetches and checks each row. Beyond construction,
 * the tests fix equality, ASCII-only case-insensitive ordering, parsing of text as a bool, and the
 * QSTB/BTQS conversions to and from QString.
 */
#include <harness/test_case.h>

#include <Lattix/Bytes.h>

using Lattix::Bytes;

// Lets QTest::addColumn<Bytes> and QFETCH carry Bytes values through the data tables used by
// equality, caseInsensitiveCompare and toBool.
Q_DECLARE_METATYPE(Lattix::Bytes)

class TestBytes : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void defaultIsNull()
    {
        const Bytes bytes;
        // A default Bytes is null and empty at once; the null flag is what later tests use to tell
        // it apart from Use("").
        QVERIFY(bytes.isNull());
        QVERIFY(bytes.isEmpty());
        QCOMPARE(bytes.Length(), 0);
        QVERIFY(bytes.Ptr() != nullptr); // always a readable, zero-terminated buffer
        QCOMPARE(bytes.Ptr()[0], '\0');
    }

    void copyTakesExactlyTheBytes()
    {
        // The embedded zero shows that Copy takes the given length rather than stopping at the
        // first terminator.
        const char data[] = {'a', '\0', 'b', 'c'};
        const Bytes bytes = Bytes::Copy(data, 4);
        QVERIFY(!bytes.isNull());
        QCOMPARE(bytes.Length(), 4);
        QCOMPARE(bytes.toByteArray(), QByteArray(data, 4));
        QVERIFY(bytes.Ptr() != data); // a copy, not a view
    }

    void copyOfNothing_data()
    {
        QTest::addColumn<bool>("nullData");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("expectNull");
        // A real pointer with length 0 gives an empty but non-null value, while a null pointer or
        // a negative length gives a null one; every row is empty.
        QTest::newRow("zero bytes") << false << 0 << false;
        QTest::newRow("null data") << true << 0 << true;
        QTest::newRow("negative length") << false << -1 << true;
    }

    void copyOfNothing()
    {
        QFETCH(bool, nullData);
        QFETCH(int, length);
        QFETCH(bool, expectNull);
        // "xyz" has three bytes, but with length 0 or -1 none of them may be taken.
        const Bytes bytes = Bytes::Copy(nullData ? nullptr : "xyz", length);
        QCOMPARE(bytes.isNull(), expectNull);
        QVERIFY(bytes.isEmpty());
    }

    void copySurvivesTheSource()
    {
        QByteArray source("temporary");
        const Bytes bytes = Bytes::Copy(source.constData(), source.size());
        // Overwriting the source after Copy shows that the Bytes value no longer depends on that
        // buffer.
        source.fill('x');
        QCOMPARE(bytes.toByteArray(), QByteArray("temporary"));
    }

    void useReadsUpToTheTerminator()
    {
        // Without a length, or with -1, Use measures up to the terminator; a positive length cuts
        // the text, so "H264-SVC" with 4 yields "H264".
        QCOMPARE(Bytes::Use("H264").Length(), 4);
        QCOMPARE(Bytes::Use("H264", -1).toByteArray(), QByteArray("H264"));
        QCOMPARE(Bytes::Use("H264-SVC", 4).toByteArray(), QByteArray("H264"));
        // Empty text gives a non-null value, whereas a null pointer gives a null one.
        QVERIFY(!Bytes::Use("").isNull());
        QVERIFY(Bytes::Use("").isEmpty());
        QVERIFY(Bytes::Use(nullptr).isNull());
    }

    void useOfATemporaryBufferStaysValid()
    {
        Bytes bytes;
        {
            const QByteArray temporary = QByteArrayLiteral("short-lived");
            // The QByteArray is destroyed at the closing brace, so the comparison below only
            // passes if the Bytes value does not depend on that buffer.
            bytes = Bytes::Use(temporary.constData());
        }
        QCOMPARE(bytes.toByteArray(), QByteArray("short-lived"));
    }

    void equality_data()
    {
        QTest::addColumn<Bytes>("a");
        QTest::addColumn<Bytes>("b");
        QTest::addColumn<bool>("equal");
        // Rows compare values built by Use and Copy, exact case, a proper prefix, null against
        // empty, and a difference that lies after an embedded zero.
        QTest::newRow("same text") << Bytes::Use("abc") << Bytes::Copy("abc", 3) << true;
        QTest::newRow("case differs") << Bytes::Use("abc") << Bytes::Use("ABC") << false;
        QTest::newRow("prefix") << Bytes::Use("ab") << Bytes::Use("abc") << false;
        QTest::newRow("null vs null") << Bytes() << Bytes() << true;
        QTest::newRow("null vs empty") << Bytes() << Bytes::Use("") << false;
        QTest::newRow("embedded zero") << Bytes::Copy("a\0b", 3) << Bytes::Copy("a\0c", 3) << false;
    }

    void equality()
    {
        QFETCH(Bytes, a);
        QFETCH(Bytes, b);
        QFETCH(bool, equal);
        // Both operand orders and != are checked, so the operators must stay symmetric and
        // consistent with each other.
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        QCOMPARE(a != b, !equal);
    }

    void equalityWithCString()
    {
        // Comparison with a C string is exact and case sensitive.
        QVERIFY(Bytes::Use("true") == "true");
        QVERIFY(!(Bytes::Use("true") == "True"));
        QVERIFY(Bytes::Use("") == "");
        QVERIFY(!(Bytes() == "")); // null is not the empty text
    }

    void caseInsensitiveCompare_data()
    {
        QTest::addColumn<Bytes>("a");
        QTest::addColumn<Bytes>("b");
        QTest::addColumn<int>("sign");
        // Letters compare without regard to case, and a proper prefix sorts first. Null equals
        // empty here, unlike under ==. Bytes above 127 are compared unfolded and rank above ASCII,
        // so byte 255 sorts after 'a'. '[' and '{' are not folded into each other either.
        QTest::newRow("equal ignoring case") << Bytes::Use("Ringer") << Bytes::Use("rINGER") << 0;
        QTest::newRow("identical") << Bytes::Use("sip") << Bytes::Use("sip") << 0;
        QTest::newRow("less") << Bytes::Use("Alpha") << Bytes::Use("beta") << -1;
        QTest::newRow("greater") << Bytes::Use("gamma") << Bytes::Use("BETA") << 1;
        QTest::newRow("shorter first") << Bytes::Use("ab") << Bytes::Use("ABC") << -1;
        QTest::newRow("longer first") << Bytes::Use("abc") << Bytes::Use("AB") << 1;
        QTest::newRow("null and empty") << Bytes() << Bytes::Use("") << 0;
        QTest::newRow("non-ASCII is exact") << Bytes::Use("\xc3\xa4") << Bytes::Use("\xc3\x84") << 1;
        QTest::newRow("bytes above 127 sort high") << Bytes::Use("\xff") << Bytes::Use("a") << 1;
        QTest::newRow("symbols not folded") << Bytes::Use("[") << Bytes::Use("{") << -1;
    }

    void caseInsensitiveCompare()
    {
        QFETCH(Bytes, a);
        QFETCH(Bytes, b);
        QFETCH(int, sign);
        const int result = a.caseInsensitiveAsciiCompare(b);
        // Only the sign of the result is fixed, so it is reduced to -1, 0 or 1; the reverse call
        // must give the opposite sign.
        QCOMPARE((result > 0) - (result < 0), sign);
        const int reverse = b.caseInsensitiveAsciiCompare(a);
        QCOMPARE((reverse > 0) - (reverse < 0), -sign);
    }

    void toBool_data()
    {
        QTest::addColumn<Bytes>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("allowNumbers");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("understood");
        // Words match without case and with blanks trimmed. With allowNumbers set, integers such
        // as 42 and -1 count as numbers, and anything non-zero means true. Anything else returns
        // the default and reports not understood. That covers null, empty, a longer word like
        // "truely", trailing text like "1x", and numbers when allowNumbers is off.
        QTest::newRow("true") << Bytes::Use("true") << false << true << true << true;
        QTest::newRow("TRUE") << Bytes::Use("TRUE") << false << true << true << true;
        QTest::newRow("yes") << Bytes::Use("yes") << false << true << true << true;
        QTest::newRow("on with blanks") << Bytes::Use(" on ") << false << true << true << true;
        QTest::newRow("false with default true") << Bytes::Use("false") << true << true << false << true;
        QTest::newRow("No") << Bytes::Use("No") << true << true << false << true;
        QTest::newRow("off") << Bytes::Use("off") << true << true << false << true;
        QTest::newRow("1") << Bytes::Use("1") << false << true << true << true;
        QTest::newRow("0") << Bytes::Use("0") << true << true << false << true;
        QTest::newRow("42") << Bytes::Use("42") << false << true << true << true;
        QTest::newRow("-1") << Bytes::Use("-1") << false << true << true << true;
        QTest::newRow("1 without numbers") << Bytes::Use("1") << false << false << false << false;
        QTest::newRow("0 without numbers, default true") << Bytes::Use("0") << true << false << true << false;
        QTest::newRow("garbage keeps default false") << Bytes::Use("maybe") << false << true << false << false;
        QTest::newRow("garbage keeps default true") << Bytes::Use("maybe") << true << true << true << false;
        QTest::newRow("absent") << Bytes() << false << true << false << false;
        QTest::newRow("empty, default true") << Bytes::Use("") << true << true << true << false;
        QTest::newRow("trueish prefix") << Bytes::Use("truely") << false << true << false << false;
        QTest::newRow("number with text") << Bytes::Use("1x") << false << true << false << false;
    }

    void toBool()
    {
        QFETCH(Bytes, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, allowNumbers);
        QFETCH(bool, expected);
        QFETCH(bool, understood);
        // status starts at the opposite of the expected value, so the check proves toBool wrote
        // it; the second call shows that a null status pointer is accepted.
        bool status = !understood;
        QCOMPARE(text.toBool(defaultValue, allowNumbers, &status), expected);
        QCOMPARE(status, understood);
        QCOMPARE(text.toBool(defaultValue, allowNumbers, nullptr), expected);
    }

    void stringConversions()
    {
        // Mixed non-ASCII text checks that QSTB encodes it as UTF-8 and BTQS decodes it back
        // unchanged; null input on either side becomes empty.
        const QString text = QStringLiteral("Grüße \u4f60\u597d");
        const Bytes bytes = QSTB(text);
        QCOMPARE(bytes.toByteArray(), text.toUtf8());
        QCOMPARE(BTQS(bytes), text);
        QVERIFY(BTQS(Bytes()).isEmpty());
        QVERIFY(QSTB(QString()).isEmpty());
    }

    void valueSemantics()
    {
        Bytes a = Bytes::Use("one");
        // Assigning a new value to the copy must leave the original untouched.
        Bytes b = a;
        b = Bytes::Use("two");
        QCOMPARE(a.toByteArray(), QByteArray("one"));
        QCOMPARE(b.toByteArray(), QByteArray("two"));
    }
};

HARNESS_TEST_MAIN(TestBytes)
#include "tst_bytes.moc"
