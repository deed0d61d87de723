/*
 * Data-driven Qt tests for the text helpers in Utils::StringHelper: each _data method builds a
 * table of inputs and expected strings, and the matching test method fetches one row and compares
 * the helper's output with it. init points the application settings at the harness data directory
 * before every row, so the forgot-password check reads the suite's configured page and its
 * language write goes there. Two checks also pin what their expected strings depend on:
 * timeToString asserts the system locale's short time format, and byteSizeText repeats each row
 * under a German default locale.
 */
#include "Utils/string_helper.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QUrlQuery>

#include <climits>

class TstStringHelper : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { Harness::TestCase::cleanup(); }

    void forgotPasswordUrl_data();
    void forgotPasswordUrl();
    void dateTimeAtUtcOffset_data();
    void dateTimeAtUtcOffset();
    void timeToString_data();
    void timeToString();
    void credentialTypeName_data();
    void credentialTypeName();
    void passwordExpiryText_data();
    void passwordExpiryText();
    void byteSizeText_data();
    void byteSizeText();
    void sizeName_data();
    void sizeName();
    void shareErrorTexts_data();
    void shareErrorTexts();
    void vexaCallErrorText_data();
    void vexaCallErrorText();
};

void TstStringHelper::init()
{
    Harness::TestCase::init();
    // Runs after the base init so that every row reads and writes application settings under the
    // harness data directory.
    Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir());
}

void TstStringHelper::forgotPasswordUrl_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("language active") << "de" << "http://help.halvor.example/forgot?lang=de";
    QTest::newRow("no language") << "" << "http://help.halvor.example/forgot";
}

void TstStringHelper::forgotPasswordUrl()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);

    // A blank or whitespace-only configured address must give an empty URL; the row asserts that
    // and is then skipped, because both expected strings assume a configured page.
    if (Orbic::Settings::KForgotPasswordUrl.trimmed().isEmpty()) {
        // Without a configured page there is nothing to add a language to.
        QVERIFY(Utils::StringHelper::getForgotPasswordUrl().isEmpty());
        QSKIP("run through ctest: the suite's core data configures the forgot-password page");
    }
    // Only the language row writes the setting; the empty row writes nothing and expects the
    // address with no lang query item.
    if (!language.isEmpty())
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("settings/language/active"), language);

    const QUrl url = Utils::StringHelper::getForgotPasswordUrl();
    QCOMPARE(url.toString(), expected);
    // Checked apart from the full string, so lang must be a real query item and not text appended
    // elsewhere in the address.
    QCOMPARE(QUrlQuery(url).hasQueryItem(QStringLiteral("lang")), !language.isEmpty());
}

void TstStringHelper::dateTimeAtUtcOffset_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<int>("seconds");
    // The offset string becomes seconds: +05:30 is 5*3600 + 30*60 = 19800. A missing sign counts
    // as positive, and a string that is not hh:mm, such as +5h, counts as offset 0.
    QTest::newRow("+05:30") << "+05:30" << 19800;
    QTest::newRow("-03:00") << "-03:00" << -10800;
    QTest::newRow("unsigned is positive") << "02:00" << 7200;
    QTest::newRow("zero") << "+00:00" << 0;
    QTest::newRow("-00:45") << "-00:45" << -2700;
    QTest::newRow("not a time counts as none") << "+5h" << 0;
}

void TstStringHelper::dateTimeAtUtcOffset()
{
    QFETCH(QString, offset);
    QFETCH(int, seconds);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime result = Utils::StringHelper::dateTimeAtUtcOffset(offset);
    const QDateTime after = QDateTime::currentDateTimeUtc();

    // The helper returns a local-time value that carries the shifted clock reading, not a UTC
    // value with an offset attached.
    QCOMPARE(result.timeSpec(), Qt::LocalTime);
    // The wall-clock reading at the offset: the UTC reading shifted, taken as it stands.
    QDateTime asUtc = result;
    asUtc.setTimeSpec(Qt::UTC);
    // Two UTC readings taken around the call bound the result, so time spent during the call
    // cannot break the check; e.g. called at 10:00:00 UTC with +05:30, asUtc must read 15:30:00
    // plus any elapsed seconds.
    QVERIFY(asUtc >= before.addSecs(seconds));
    QVERIFY(asUtc <= after.addSecs(seconds));
}

void TstStringHelper::timeToString_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    // The suite runs in the C locale, whose short time format is HH:mm:ss.
    QTest::newRow("afternoon") << QTime(13, 5, 9) << "13:05";
    // Seconds are dropped rather than rounded, so 00:00:59 gives 00:00; an invalid QTime gives an
    // empty string.
    QTest::newRow("midnight") << QTime(0, 0, 59) << "00:00";
    QTest::newRow("invalid") << QTime() << "";
}

void TstStringHelper::timeToString()
{
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    // Makes a different system locale fail here, naming the real cause, instead of failing at the
    // helper comparison.
    QCOMPARE(QLocale::system().timeFormat(QLocale::ShortFormat), QStringLiteral("HH:mm:ss"));
    QCOMPARE(Utils::StringHelper::timeToString(time), expected);
}

void TstStringHelper::credentialTypeName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "SIP";
    QTest::newRow("1") << 1 << "IM Address (xmpp)";
    QTest::newRow("2") << 2 << "Corvane ID";
    QTest::newRow("3") << 3 << "Corporate Directory (LDAP)";
    QTest::newRow("4") << 4 << "Web Collaboration";
    // Values outside 0..4, above or below, fall back to the same unknown-type text.
    QTest::newRow("5") << 5 << "Unknown credentials type";
    QTest::newRow("-1") << -1 << "Unknown credentials type";
}

void TstStringHelper::credentialTypeName()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(Utils::StringHelper::credentialTypeName(type), expected);
}

void TstStringHelper::passwordExpiryText_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    // INT_MIN alone means the password must be changed; INT_MIN + 1 takes the expired branch and
    // shows the negated count 2147483647, the largest int, so the negation stays in range.
    QTest::newRow("must change") << INT_MIN << "You must change your password before logging in.";
    QTest::newRow("expired 3 days") << -3 << "Your password expired 3 day(s) ago. Please update your password.";
    QTest::newRow("expired long ago") << INT_MIN + 1
                                      << "Your password expired 2147483647 day(s) ago. Please update your password.";
    QTest::newRow("today") << 0 << "Your password expires today. Please update your password.";
    QTest::newRow("tomorrow") << 1 << "Your password expires in 1 day(s). Please update your password.";
    QTest::newRow("in 30") << 30 << "Your password expires in 30 day(s). Please update your password.";
}

void TstStringHelper::passwordExpiryText()
{
    QFETCH(int, days);
    QFETCH(QString, expected);
    QCOMPARE(Utils::StringHelper::passwordExpiryText(days), expected);
}

void TstStringHelper::byteSizeText_data()
{
    QTest::addColumn<qlonglong>("size");
    QTest::addColumn<QString>("expected");
    // Below 1024 the raw byte count is shown, negatives included; from 1024 the value is divided
    // by 1024 per unit with one decimal, e.g. 1536 / 1024 = 1.5 KB. The unit moves up only at
    // exact powers of 1024: 1048575 / 1024 = 1023.999 rounds to 1024.0 KB and stays in KB.
    QTest::newRow("negative") << qlonglong(-5) << "-5 B";
    QTest::newRow("zero") << qlonglong(0) << "0 B";
    QTest::newRow("1023") << qlonglong(1023) << "1023 B";
    QTest::newRow("1024") << qlonglong(1024) << "1.0 KB";
    QTest::newRow("1536") << qlonglong(1536) << "1.5 KB";
    QTest::newRow("below a mega") << qlonglong(1048575) << "1024.0 KB";
    QTest::newRow("1048576") << qlonglong(1048576) << "1.0 MB";
    QTest::newRow("below a giga") << qlonglong(1073741823) << "1024.0 MB";
    QTest::newRow("1073741824") << qlonglong(1073741824) << "1.0 GB";
    QTest::newRow("5.5 GB") << qlonglong(5905580032LL) << "5.5 GB";
}

void TstStringHelper::byteSizeText()
{
    QFETCH(qlonglong, size);
    QFETCH(QString, expected);
    QCOMPARE(Utils::StringHelper::byteSizeText(size), expected);
    // The point is the decimal separator whatever the locale.
    const QLocale previous;
    // A German default locale uses a comma as decimal separator, yet the same dotted strings must
    // still match.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Utils::StringHelper::byteSizeText(size), expected);
    // Puts back the default captured in previous, so later rows run under the original locale.
    QLocale::setDefault(previous);
}

void TstStringHelper::sizeName_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("12") << 12 << "Small";
    QTest::newRow("20") << 20 << "Medium";
    QTest::newRow("30") << 30 << "Large";
    QTest::newRow("31") << 31 << "HD";
    // Only the listed ids have names; any other id, here 21 between Medium and Large, gives an
    // empty string.
    QTest::newRow("other") << 21 << "";
}

void TstStringHelper::sizeName()
{
    QFETCH(int, id);
    QFETCH(QString, expected);
    QCOMPARE(Utils::StringHelper::sizeName(id), expected);
}

void TstStringHelper::shareErrorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("initiate");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("start");
    // Among these rows only 409 gets its own connect text; the initiate and start texts follow one
    // pattern for every code.
    QTest::newRow("409") << 409 << "Error initiating share. (409)"
                         << "You are already in the share. Please log out from your other clients. (409)"
                         << "Error starting share. (409)";
    QTest::newRow("500") << 500 << "Error initiating share. (500)" << "Unable to connect to share session. (500)"
                         << "Error starting share. (500)";
    // The code is printed as an unsigned 32-bit number, so -1 appears as 4294967295 in all three
    // texts.
    QTest::newRow("negative shown unsigned")
        << -1 << "Error initiating share. (4294967295)" << "Unable to connect to share session. (4294967295)"
        << "Error starting share. (4294967295)";
}

void TstStringHelper::shareErrorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, initiate);
    QFETCH(QString, connect);
    QFETCH(QString, start);
    QCOMPARE(Utils::StringHelper::getShareInitiateErrorText(code), initiate);
    QCOMPARE(Utils::StringHelper::getShareConnectErrorText(code), connect);
    QCOMPARE(Utils::StringHelper::getShareStartErrorText(code), start);
}

void TstStringHelper::vexaCallErrorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << 1 << "Please set your credentials";
    QTest::newRow("2") << 2 << "Authentication failed";
    QTest::newRow("3") << 3 << "Network error";
    QTest::newRow("100019") << 100019
                            << "Client encountered an error when trying to add participant. Maximum active call count reached.";
    QTest::newRow("101002") << 101002
                            << "Client encountered an error when trying locate participant. Call/Participant not found.";
    QTest::newRow("110649") << 110649
                            << "Client encountered an error when trying to add participant. Maximum participant count reached.";
    // Codes outside the mapped ones, including 0 and 4 next to the mapped 1..3, give an empty
    // string.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("4") << 4 << "";
}

void TstStringHelper::vexaCallErrorText()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(Utils::StringHelper::getVexaCallErrorText(code), expected);
}

HARNESS_TEST_MAIN(TstStringHelper)
#include "tst_string_helper.moc"
