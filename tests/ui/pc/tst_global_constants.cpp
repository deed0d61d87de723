/*
 * Checks the shared text constants and regular expressions. It covers the length and special quote
 * characters of the email and web-address pattern texts, and what each compiled pattern finds in
 * sample text. It also covers how the whitespace class and the single-line pattern treat the bar,
 * and the fixed id lists, registry key, span format and service-tag tables. Each data-driven slot
 * fetches its row and compares the first match it finds, or an empty string when there is none.
 */
#include <harness/test_case.h>

#include "global_constants.h"

#include <QRegularExpression>

class TestGlobalConstants : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void patternTexts()
    {
        QCOMPARE(Constants::emailPatternText().size(), 69);
        const QString web = Constants::webAddressPatternText();
        // 203 characters as stored; the six two-character placeholders became one character each.
        QCOMPARE(web.size(), 203 - 6);
        // The six code points are the two guillemets and the curly double and single quotes. Each
        // one must appear in the expanded text, and a failure message names the missing one in
        // hex.
        for (ushort c : {0x00AB, 0x00BB, 0x201C, 0x201D, 0x2018, 0x2019})
            QVERIFY2(web.contains(QChar(c)), qPrintable(QString::number(c, 16)));
        QVERIFY(Constants::KEmailPattern.isValid());
        QVERIFY(Constants::KWebAddressPattern.isValid());
        QCOMPARE(Constants::KEmailPattern.caseSensitivity(), Qt::CaseInsensitive);
        // The web pattern is case sensitive, so the "capital scheme" row below expects no match at
        // all.
        QCOMPARE(Constants::KWebAddressPattern.caseSensitivity(), Qt::CaseSensitive);
    }

    void emailPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("match");
        QTest::newRow("plain") << "write to bob@example.com today" << "bob@example.com";
        QTest::newRow("capitals") << "BOB@EXAMPLE.COM" << "BOB@EXAMPLE.COM";
        QTest::newRow("plus and dots") << "a.b+c@mail.example.org," << "a.b+c@mail.example.org";
        QTest::newRow("none") << "no address here" << "";
    }

    void emailPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, match);
        // QRegExp keeps the captured texts of its last search inside the object. Searching a local
        // copy leaves the shared constant's capture state alone.
        QRegExp pattern = Constants::KEmailPattern;
        const int at = pattern.indexIn(text);
        // cap(0) is the whole match. A negative index means no match and gives a null QString,
        // which compares equal to the empty "none" row.
        QCOMPARE(at >= 0 ? pattern.cap(0) : QString(), match);
    }

    void webAddressPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("match");
        QTest::newRow("scheme") << "see http://example.com/x today" << "http://example.com/x";
        QTest::newRow("www") << "www.example.com is up" << "www.example.com";
        QTest::newRow("closing guillemet") << QString::fromUtf8("«http://example.com/a»") << "http://example.com/a";
        QTest::newRow("curly quote") << QString::fromUtf8("“http://example.com/b”") << "http://example.com/b";
        // The closing guillemet, the curly quote and a trailing dot all stay outside the match.
        QTest::newRow("trailing dot") << "go to http://example.com/c." << "http://example.com/c";
        QTest::newRow("capital scheme") << "HTTP://EXAMPLE.COM/" << "";
    }

    void webAddressPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, match);
        QRegExp pattern = Constants::KWebAddressPattern;
        const int at = pattern.indexIn(text);
        QCOMPARE(at >= 0 ? pattern.cap(0) : QString(), match);
    }

    void whiteSpaceClassIncludesTheBar()
    {
        QString text = QStringLiteral("a|b\tc\nd");
        // Every bar, tab and newline becomes one space, which shows that the class counts the bar
        // as white space.
        text.replace(QRegExp(Constants::KWhiteSpaceClass), QStringLiteral(" "));
        QCOMPARE(text, QStringLiteral("a b c d"));
        QVERIFY(QRegExp(Constants::KSingleLinePattern).exactMatch(QStringLiteral("Room name")));
        QVERIFY(!QRegExp(Constants::KSingleLinePattern).exactMatch(QStringLiteral("Room|name")));
        // An empty string fails, so the single-line pattern needs at least one character as well
        // as no bar.
        QVERIFY(!QRegExp(Constants::KSingleLinePattern).exactMatch(QString()));
    }

    void idListsAndTexts()
    {
        QCOMPARE(Constants::KSignedOutSettingsPages, (QList<int>{0, 6, 7}));
        for (int type : Constants::KIncomingCallSettingsTypes)
            QVERIFY(!Constants::KOutgoingCallSettingsTypes.contains(type));
        QCOMPARE(Constants::KRegistryProgramKey, QStringLiteral("HKEY_CURRENT_USER\\Software\\Ostrel\\Halvor Parlance"));
        QCOMPARE(Constants::KStyledSpanFormat.arg(QStringLiteral("color:red"), QStringLiteral("x")),
                 QStringLiteral("<span style=\"color:red\">x</span>"));
        QCOMPARE(Constants::KNaptrServiceTags.size(), 9);
        QCOMPARE(Constants::KSrvPrefixes.size(), 9);
        // Both tables have nine entries. Index 2 has a service tag but a null prefix, and index 8
        // is null in both.
        QVERIFY(!Constants::KNaptrServiceTags.at(2).isNull() && Constants::KSrvPrefixes.at(2).isNull());
        QVERIFY(Constants::KNaptrServiceTags.at(8).isNull() && Constants::KSrvPrefixes.at(8).isNull());
        QVERIFY(Constants::KDefaultDeviceId.isEmpty());
    }
};

HARNESS_TEST_MAIN(TestGlobalConstants)
#include "tst_global_constants.moc"
