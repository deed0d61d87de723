/*
 * Tests the QML helper's formatting and lookup functions, mostly as data-driven QtTest cases: each
 * _data slot builds a table of inputs and expected strings, and the matching slot fetches one row
 * and compares the helper's result. Small QObject classes supply the invokable methods and
 * properties that the helper reads from contacts, groups and history entries. A look-alike object
 * checks that the helper requires the real contact interface and not just the same method. Tests
 * that need the core, such as tooltips and display names, create sessions and configuration values
 * through the testing driver, and cleanup resets that driver after every row. The last test calls
 * a few functions from a QML expression to show they are invokable there.
 */
#include "libqml/qml_helper.h"

#include <harness/test_case.h>

#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QFile>
#include <QFontMetrics>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTemporaryDir>

namespace {

// A core contact whose call address is of a given kind.
class TestContact : public Orbic::Contacts::IContact
{
    Q_OBJECT

public:
    // The kind given here is what getCallNumberPrefix reads through getCallAddressKind; the table
    // below maps 20 to 23 and 49 to prefixes.
    explicit TestContact(int kind)
        : m_kind(kind)
    {
    }
    Q_INVOKABLE int getCallAddressKind() const { return m_kind; }
    // Returns the same identifier that groupName_data expects to be named Favorites, so groupName
    // can check that a contact with that identifier is still not taken for a group.
    Q_INVOKABLE int getId() const { return 16777204; }

private:
    int m_kind;
};

// An object that is not a core contact although it answers the same question.
class LookAlikeContact : public QObject
{
    Q_OBJECT

public:
    // Returns 20, which gives "Work: " from a real contact. The helper must still answer with an
    // empty string because this class does not derive from the contact interface.
    Q_INVOKABLE int getCallAddressKind() const { return 20; }
};

// A core contact group as its scenes see it.
class TestGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    // The helper reads getId and the name property: two fixed identifiers get fixed names, and any
    // other group shows its own name.
    TestGroup(int id, const QString& name)
        : m_id(id)
        , m_name(name)
    {
    }
    Q_INVOKABLE int getId() const { return m_id; }
    QString name() const { return m_name; }

private:
    int m_id;
    QString m_name;
};

// A history entry as its scenes see it.
class TestHistoryEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type MEMBER m_type CONSTANT)
    Q_PROPERTY(int direction MEMBER m_direction CONSTANT)
    Q_PROPERTY(bool missed MEMBER m_missed CONSTANT)
    Q_PROPERTY(int subType MEMBER m_subType CONSTANT)

public:
    // These names are what getHistoryEntrySubTypeString returns once this class is registered
    // under the core entry's type name. Value 3 has no name, so it gives an empty string.
    enum SubType { Voice = 0, Video = 1, Fax = 2 };
    Q_ENUM(SubType)

    TestHistoryEntry(int type, int direction, bool missed, int subType)
        : m_type(type)
        , m_direction(direction)
        , m_missed(missed)
        , m_subType(subType)
    {
    }

private:
    int m_type;
    int m_direction;
    bool m_missed;
    int m_subType;
};

// The expected wrapping of each hit, with %1 the escaped matched text; the style inside must equal
// the "color:red" that the tests pass to modifyStyle.
const QString KSpan = QStringLiteral("<span style=\"color:red\">%1</span>");

} // namespace

class TstQmlHelper : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init() { Harness::TestCase::init(); }
    void cleanup();

    void presenceIcon_data();
    void presenceIcon();
    void blfIcon_data();
    void blfIcon();
    void durations_data();
    void durations();
    void dateAndTimeTexts();
    void historyEntryTime();
    void calendarEventTimes_data();
    void calendarEventTimes();
    void formatSize();
    void stripWhiteSpaceChars_data();
    void stripWhiteSpaceChars();
    void checkResource();
    void saturatedColor_data();
    void saturatedColor();
    void modifyStyle_data();
    void modifyStyle();
    void modifyStyleOfElidedText();
    void callNumberPrefix_data();
    void callNumberPrefix();
    void callNumberPrefixNeedsACoreContact();
    void groupName_data();
    void groupName();
    void historyImages_data();
    void historyImages();
    void historyEntrySubTypeString();
    void tooltip_data();
    void tooltip();
    void nameToDisplay_data();
    void nameToDisplay();
    void nameToDisplayWithoutApplication();
    void formatXmlToTree();
    void invokableFromQml();
};

void TstQmlHelper::cleanup()
{
    // Clears the driver's sessions and configuration values so one row cannot affect the next.
    Orbic::Testing::Driver::reset();
    Harness::TestCase::cleanup();
}

void TstQmlHelper::presenceIcon_data()
{
    // For each state: the icon for another person's presence and the icon for one's own, as file
    // names; an empty name means no icon.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("own");

    // State 0 has no icon for others but shows offline for oneself; state 1 is the reverse.
    QTest::newRow("0 none") << 0 << "" << "ownpresence_offline.png";
    QTest::newRow("1 pending") << 1 << "presence_pending.png" << "";
    QTest::newRow("2 offline") << 2 << "presence_inactive.png" << "ownpresence_offline.png";
    QTest::newRow("3 offline") << 3 << "presence_inactive.png" << "ownpresence_offline.png";
    QTest::newRow("4 away") << 4 << "presence_away.png" << "ownpresence_away.png";
    QTest::newRow("5 away on mobile") << 5 << "presence_awayonmobile.png" << "ownpresence_awayonmobile.png";
    QTest::newRow("6 offline in call") << 6 << "presence_offlineincall.png" << "ownpresence_offlineincall.png";
    QTest::newRow("7 away") << 7 << "presence_away.png" << "ownpresence_away.png";
    QTest::newRow("8 away") << 8 << "presence_away.png" << "ownpresence_away.png";
    QTest::newRow("9 available") << 9 << "presence_present.png" << "ownpresence_online.png";
    QTest::newRow("10 on desk") << 10 << "presence_ondesk.png" << "ownpresence_onlineondesk.png";
    QTest::newRow("11 on mobile") << 11 << "presence_onmobile.png" << "ownpresence_onlineonmobile.png";
    QTest::newRow("12 available") << 12 << "presence_present.png" << "ownpresence_online.png";
    QTest::newRow("13 busy") << 13 << "presence_busy.png" << "ownpresence_busy.png";
    QTest::newRow("14 meeting") << 14 << "presence_inmeeting.png" << "ownpresence_busyinmeeting.png";
    QTest::newRow("15 meeting") << 15 << "presence_inmeeting.png" << "ownpresence_busyinmeeting.png";
    QTest::newRow("16 call") << 16 << "presence_incall.png" << "ownpresence_busyincall.png";
    QTest::newRow("17 call") << 17 << "presence_incall.png" << "ownpresence_busyincall.png";
    QTest::newRow("18 busy") << 18 << "presence_busy.png" << "ownpresence_busy.png";
    QTest::newRow("19 busy") << 19 << "presence_busy.png" << "ownpresence_busy.png";
    QTest::newRow("20 busy as 19") << 20 << "presence_busy.png" << "ownpresence_busy.png";
    // Do not disturb has its own icon for others, but one's own shows as plain busy.
    QTest::newRow("21 do not disturb") << 21 << "presence_dnd.png" << "ownpresence_busy.png";
    // States outside 0 to 21, on either side, have no icon at all.
    QTest::newRow("22 unknown") << 22 << "" << "";
    QTest::newRow("-1 unknown") << -1 << "" << "";
}

void TstQmlHelper::presenceIcon()
{
    QFETCH(int, state);
    QFETCH(QString, other);
    QFETCH(QString, own);

    QML::QmlHelper helper;
    // The table holds bare file names. The resource prefix is added only to non-empty names
    // because the helper returns an empty string, not a bare prefix.
    const auto address = [](const QString& file) {
        return file.isEmpty() ? QString() : QStringLiteral("qrc:/presence/") + file;
    };
    // Leaving out the second argument behaves like false, giving the icon for others.
    QCOMPARE(helper.getPresenceIcon(state), address(other));
    QCOMPARE(helper.getPresenceIcon(state, false), address(other));
    QCOMPARE(helper.getPresenceIcon(state, true), address(own));
}

void TstQmlHelper::blfIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");
    // Only states 1 to 5 have an icon, and 3 and 4 share the ringing one.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "qrc:/windows/RediVavezoded/blf_offline.png";
    QTest::newRow("2") << 2 << "qrc:/windows/RediVavezoded/blf_available.png";
    QTest::newRow("3") << 3 << "qrc:/windows/RediVavezoded/blf_ringing.png";
    QTest::newRow("4") << 4 << "qrc:/windows/RediVavezoded/blf_ringing.png";
    QTest::newRow("5") << 5 << "qrc:/windows/RediVavezoded/blf_incall.png";
    QTest::newRow("6") << 6 << "";
}

void TstQmlHelper::blfIcon()
{
    QFETCH(int, state);
    QFETCH(QString, expected);
    QCOMPARE(QML::QmlHelper().getBlfIcon(state), expected);
}

void TstQmlHelper::durations_data()
{
    QTest::addColumn<qlonglong>("msecs");
    QTest::addColumn<QString>("expected");
    // Under an hour the duration is mm:ss; from an hour on it is hh:mm:ss. For example 3725000 ms
    // is 3725 s, which is 1 h 2 min 5 s and prints as 01:02:05.
    QTest::newRow("zero") << qlonglong(0) << "00:00";
    QTest::newRow("90 s") << qlonglong(90000) << "01:30";
    QTest::newRow("59:59") << qlonglong(3599000) << "59:59";
    QTest::newRow("one hour") << qlonglong(3600000) << "01:00:00";
    QTest::newRow("3725 s") << qlonglong(3725000) << "01:02:05";
    // 25 hours prints as 01:00:00, because hours wrap at a day as in the QTime form below.
    QTest::newRow("a day wraps") << qlonglong(25 * 3600000LL) << "01:00:00";
}

void TstQmlHelper::durations()
{
    QFETCH(qlonglong, msecs);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.formatDurationinMsecs(msecs), expected);
    // The same duration given as a time of day. Taking it modulo a day keeps the int cast in range
    // and makes the 25-hour row 01:00. An invalid QTime gives an empty string.
    QCOMPARE(helper.formatHistoryEntryDuration(QTime(0, 0).addMSecs(int(msecs % 86400000LL))), expected);
    QCOMPARE(helper.formatHistoryEntryDuration(QTime()), QString());
}

void TstQmlHelper::dateAndTimeTexts()
{
    QML::QmlHelper helper;
    const QDateTime moment(QDate(2024, 3, 7), QTime(13, 5, 9));
    // The suite runs in the C locale: short time HH:mm:ss, narrow date "d MMM yyyy".
    QCOMPARE(helper.formatTime(moment), QStringLiteral("13:05"));
    // Date, then time without seconds; an invalid date-time gives an empty string.
    QCOMPARE(helper.formatDateTime(moment), QStringLiteral("7 Mar 2024 13:05"));
    QCOMPARE(helper.formatDateTime(QDateTime()), QString());
}

void TstQmlHelper::historyEntryTime()
{
    QML::QmlHelper helper;
    const QDateTime today(QDate::currentDate(), QTime(8, 15, 42));
    // Entries from today read "Today, " plus hours and minutes. Older ones use the system locale's
    // narrow format, which keeps the seconds.
    QCOMPARE(helper.formatHistoryEntryTime(today), QStringLiteral("Today, 08:15"));
    const QDateTime yesterday = today.addDays(-1);
    QCOMPARE(helper.formatHistoryEntryTime(yesterday), QLocale::system().toString(yesterday, QLocale::NarrowFormat));
    QVERIFY(helper.formatHistoryEntryTime(yesterday).endsWith(QStringLiteral("08:15:42")));
}

void TstQmlHelper::calendarEventTimes_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("expected");
    const QDate day(2024, 3, 7);
    // A same-day event shows only the two times with seconds dropped. One that crosses midnight or
    // the year end shows day and month on both sides. An invalid end gives an empty string.
    QTest::newRow("same day") << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(10, 30, 15)) << "09:00 - 10:30";
    QTest::newRow("across midnight") << QDateTime(day, QTime(23, 30)) << QDateTime(day.addDays(1), QTime(1, 0))
                                     << "7 Mar 23:30 - 8 Mar 01:00";
    QTest::newRow("across the year") << QDateTime(QDate(2023, 12, 31), QTime(22, 0))
                                     << QDateTime(QDate(2024, 1, 1), QTime(2, 0)) << "31 Dec 22:00 - 1 Jan 02:00";
    QTest::newRow("invalid end") << QDateTime(day, QTime(9, 0)) << QDateTime() << "";
}

void TstQmlHelper::calendarEventTimes()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, expected);
    QCOMPARE(QML::QmlHelper().formatCalendarEventDateTime(start, end), expected);
}

void TstQmlHelper::formatSize()
{
    QML::QmlHelper helper;
    // 1536 bytes is 1.5 × 1024, hence "1.5 KB". Below 1024 the size is whole bytes with "B".
    QCOMPARE(helper.formatSize(1536), QStringLiteral("1.5 KB"));
    QCOMPARE(helper.formatSize(12), QStringLiteral("12 B"));
}

void TstQmlHelper::stripWhiteSpaceChars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each white-space character and each '|' becomes one space, without collapsing runs. The ends
    // are then trimmed: " Anna\r\n|Berg\t" becomes "Anna   Berg", with three spaces for \r, \n and
    // |.
    QTest::newRow("line break") << "Anna\nBerg" << "Anna Berg";
    QTest::newRow("bar counts as white space") << "Anna|Berg" << "Anna Berg";
    QTest::newRow("line break and bar") << " Anna\r\n|Berg\t" << "Anna   Berg";
    QTest::newRow("vertical tab and form feed") << "a\vb\fc" << "a b c";
    QTest::newRow("plain") << "Anna Berg" << "Anna Berg";
    // Nothing but separators trims down to an empty string.
    QTest::newRow("only white space") << "\n|\t" << "";
}

void TstQmlHelper::stripWhiteSpaceChars()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(QML::QmlHelper().stripWhiteSpaceChars(name), expected);
}

void TstQmlHelper::checkResource()
{
    // Registers the test's own resource file so the qrc: paths below exist.
    Q_INIT_RESOURCE(test_resources);
    QML::QmlHelper helper;
    QVERIFY(helper.checkResource(QStringLiteral("qrc:/ar6.png")));
    QVERIFY(helper.checkResource(QStringLiteral("qrc:/modules/Velloro/Styles/qmldir")));
    QVERIFY(!helper.checkResource(QStringLiteral("qrc:/no_such_image.png")));
    // The scheme is recognised only in lower case.
    QVERIFY(!helper.checkResource(QStringLiteral("QRC:/ar6.png")));

    // A plain path is checked against the file system: false before the file exists, true once an
    // empty file has been created.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.png"));
    QVERIFY(!helper.checkResource(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(helper.checkResource(path));
}

void TstQmlHelper::saturatedColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("saturation");

    // The factor scales the HSV saturation, truncated and clamped to 0..255. For example 200 × 2 =
    // 400 gives 255, 101 × 1.5 = 151.5 gives 151, 101 × 0.5 = 50.5 gives 50, and a negative factor
    // gives 0.
    QTest::newRow("doubled is capped") << QColor::fromHsv(30, 200, 180, 128) << 2.0 << 255;
    QTest::newRow("doubled") << QColor::fromHsv(30, 100, 180, 128) << 2.0 << 200;
    QTest::newRow("truncated") << QColor::fromHsv(30, 101, 180, 128) << 1.5 << 151;
    QTest::newRow("halved") << QColor::fromHsv(30, 101, 180, 128) << 0.5 << 50;
    QTest::newRow("negative factor gives grey") << QColor::fromHsv(30, 101, 180, 128) << -1.0 << 0;
}

void TstQmlHelper::saturatedColor()
{
    QFETCH(QColor, color);
    QFETCH(double, factor);
    QFETCH(int, saturation);

    const QColor result = QML::QmlHelper().getSaturatedColor(color, factor);
    QCOMPARE(result.hsvSaturation(), saturation);
    QCOMPARE(result.value(), color.value());
    QCOMPARE(result.alpha(), color.alpha());
    // Hue is compared only for a saturated result, since Qt reports hue -1 for an achromatic
    // colour.
    if (saturation > 0)
        QCOMPARE(result.hsvHue(), color.hsvHue());
    // An invalid colour stays invalid whatever the factor.
    QVERIFY(!QML::QmlHelper().getSaturatedColor(QColor(), 2.0).isValid());
}

void TstQmlHelper::modifyStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");

    // The search ignores case but the span keeps the text's own case, and the text between hits is
    // left unchanged.
    QTest::newRow("two hits, text between unchanged")
        << "Bob and Bobby" << "bob" << KSpan.arg("Bob") + " and " + KSpan.arg("Bob") + "by";
    QTest::newRow("case kept, matched without case") << "ANNA" << "nn" << "A" + KSpan.arg("NN") + "A";
    // With no search or no hit, the text is still HTML-escaped.
    QTest::newRow("no search") << "Tom & Jerry" << "" << "Tom &amp; Jerry";
    QTest::newRow("no hit") << "Tom & Jerry" << "x" << "Tom &amp; Jerry";
    // The search runs on the raw text and the escaping happens afterwards: "&" wraps the whole
    // "&amp;" entity, while "amp" or "lt" never hit the entity text.
    QTest::newRow("ampersand hit") << "Tom & Jerry" << "&" << "Tom " + KSpan.arg("&amp;") + " Jerry";
    QTest::newRow("entity text is no hit") << "Tom & Jerry" << "amp" << "Tom &amp; Jerry";
    QTest::newRow("entity text is no hit (lt)") << "a<b" << "lt" << "a&lt;b";
    QTest::newRow("angle bracket hit") << "a<b>c" << "<b>" << "a" + KSpan.arg("&lt;b&gt;") + "c";
    // Only the matched part sits in the span; the quote after it is escaped outside.
    QTest::newRow("quote hit") << "say \"hi\"" << "\"hi" << "say " + KSpan.arg("&quot;hi") + "&quot;";
    // Hits do not overlap, so "aa" in "aaaa" gives two adjacent spans.
    QTest::newRow("adjacent hits") << "aaaa" << "aa" << KSpan.arg("aa") + KSpan.arg("aa");
}

void TstQmlHelper::modifyStyle()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, expected);
    // The last argument is the available width in pixels; at 2000 none of these rows is elided.
    QCOMPARE(QML::QmlHelper().modifyStyle(text, search, QStringLiteral("color:red"), QStringLiteral("Liberation Sans"),
                                          12, 2000),
             expected);
}

void TstQmlHelper::modifyStyleOfElidedText()
{
    QML::QmlHelper helper;
    const QString family = QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Alpha & Beta & Gamma & Delta");
    // The width fits "Alpha & Beta" plus an ellipsis. elidedText with the same font and width
    // shows what the helper will show, and shown counts the visible characters before the
    // ellipsis.
    const int width = metrics.horizontalAdvance(QStringLiteral("Alpha & Beta")) + metrics.horizontalAdvance(QChar(0x2026));
    const QString visible = metrics.elidedText(text, Qt::ElideRight, width);
    QVERIFY(visible.endsWith(QChar(0x2026)));
    const int shown = visible.size() - 1;
    // "Delta" must lie wholly in the hidden tail for the first case to mean anything.
    QVERIFY(shown < text.indexOf(QStringLiteral("Delta")));

    // A hit only in the elided tail marks the ellipsis.
    QCOMPARE(helper.modifyStyle(text, QStringLiteral("delta"), QStringLiteral("color:red"), family, 12, width),
             visible.left(shown).toHtmlEscaped() + KSpan.arg(QChar(0x2026)));

    // A hit that runs into the tail is marked up to the end of the visible text.
    const QString straddling = text.mid(shown - 2, 5);
    QCOMPARE(helper.modifyStyle(text, straddling, QStringLiteral("color:red"), family, 12, width),
             visible.left(shown - 2).toHtmlEscaped() + KSpan.arg(visible.mid(shown - 2).toHtmlEscaped()));

    // A visible hit followed by one in the tail: both are marked, the second as the ellipsis.
    QCOMPARE(helper.modifyStyle(text, QStringLiteral("&"), QStringLiteral("color:red"), family, 12, width),
             QStringLiteral("Alpha ") + KSpan.arg("&amp;") + visible.mid(7, shown - 7).toHtmlEscaped()
                 + KSpan.arg(QChar(0x2026)));
}

void TstQmlHelper::callNumberPrefix_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // Only kinds 20 to 23 and 49 have a prefix; every other kind gives an empty string.
    QTest::newRow("work") << 20 << "Work: ";
    QTest::newRow("mobile") << 21 << "Mobile: ";
    QTest::newRow("home") << 22 << "Home: ";
    QTest::newRow("extension") << 23 << "Extension: ";
    QTest::newRow("conference") << 49 << "Conference: ";
    QTest::newRow("no number") << 2 << "";
    QTest::newRow("other") << 24 << "";
}

void TstQmlHelper::callNumberPrefix()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    TestContact contact(kind);
    QCOMPARE(QML::QmlHelper().getCallNumberPrefix(QVariant::fromValue<QObject*>(&contact)), expected);
    // The static form maps a kind directly, without a contact object.
    QCOMPARE(QML::QmlHelper::callNumberPrefix(kind), expected);
}

void TstQmlHelper::callNumberPrefixNeedsACoreContact()
{
    QML::QmlHelper helper;
    LookAlikeContact lookAlike;
    // The look-alike, a null object, a string and an empty variant all give an empty prefix.
    QCOMPARE(helper.getCallNumberPrefix(QVariant::fromValue<QObject*>(&lookAlike)), QString());
    QCOMPARE(helper.getCallNumberPrefix(QVariant::fromValue<QObject*>(nullptr)), QString());
    QCOMPARE(helper.getCallNumberPrefix(QVariant(QStringLiteral("Work"))), QString());
    QCOMPARE(helper.getCallNumberPrefix(QVariant()), QString());
}

void TstQmlHelper::groupName_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // These two identifiers get fixed names whatever the group is called; any other identifier
    // shows the group's own name.
    QTest::newRow("all contacts") << 16777203 << "whatever" << "My Contacts";
    QTest::newRow("favourites, whatever its name") << 16777204 << "Best friends" << "Favorites";
    QTest::newRow("own group") << 42 << "Team" << "Team";
}

void TstQmlHelper::groupName()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TestGroup group(id, name);
    QCOMPARE(QML::QmlHelper().getGroupName(QVariant::fromValue<QObject*>(&group)), expected);

    // Neither a contact (which has an identifier too) nor a plain value is a group.
    TestContact contact(20);
    // A contact has getId but is still not a group, and a bare identifier is not one either.
    QCOMPARE(QML::QmlHelper().getGroupName(QVariant::fromValue<QObject*>(&contact)), QString());
    QCOMPARE(QML::QmlHelper().getGroupName(QVariant(id)), QString());
}

void TstQmlHelper::historyImages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("missed");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("statusBase");
    QTest::addColumn<QString>("voicemailImage");

    const QString history = QStringLiteral("qrc:/windows/MainWindow/History/");
    // In these rows type 0 is a call, 1 a chat and 2 a voicemail, and direction 1 is incoming.
    // Missed only matters for an incoming call, since an outgoing call marked missed still shows
    // as outgoing.
    QTest::newRow("missed call") << 0 << 1 << true << 0 << history + "history_missed" << "";
    QTest::newRow("incoming call") << 0 << 1 << false << 0 << history + "history_incoming" << "";
    QTest::newRow("outgoing call") << 0 << 0 << false << 0 << history + "history_outgoing" << "";
    QTest::newRow("outgoing marked missed") << 0 << 0 << true << 0 << history + "history_outgoing" << "";
    // A chat has no status image.
    QTest::newRow("chat") << 1 << 1 << false << 0 << "" << "";
    QTest::newRow("audio voicemail") << 2 << 1 << false << 0 << "qrc:/windows/options_dotted" << history + "vm_audio.png";
    QTest::newRow("video voicemail") << 2 << 1 << false << 1 << "qrc:/windows/options_dotted" << history + "vm_video.png";
    QTest::newRow("fax") << 2 << 1 << false << 2 << "qrc:/windows/options_dotted" << history + "vm_fax.png";
    // An unknown voicemail subtype falls back to the fax image.
    QTest::newRow("other kind") << 2 << 1 << false << 7 << "qrc:/windows/options_dotted" << history + "vm_fax.png";
}

void TstQmlHelper::historyImages()
{
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(bool, missed);
    QFETCH(int, subType);
    QFETCH(QString, statusBase);
    QFETCH(QString, voicemailImage);

    TestHistoryEntry entry(type, direction, missed, subType);
    QML::QmlHelper helper;
    QCOMPARE(helper.getTimelineStatusImageBase(&entry), statusBase);
    QCOMPARE(helper.getVoicemailTypeIndicatorImage(&entry), voicemailImage);

    QObject notAnEntry;
    // A plain QObject without the entry's properties gives an empty base, and a null entry gives
    // no voicemail image.
    QCOMPARE(helper.getTimelineStatusImageBase(&notAnEntry), QString());
    QCOMPARE(helper.getVoicemailTypeIndicatorImage(nullptr), QString());
}

void TstQmlHelper::historyEntrySubTypeString()
{
    QML::QmlHelper helper;
    // Until the core's history entry type is known to Qt, there are no names to give.
    QCOMPARE(helper.getHistoryEntrySubTypeString(1), QString());

    // The helper looks the SubType enum up through the meta type of this name, so registering the
    // test class under it makes the test enum's names the ones returned.
    qRegisterMetaType<TestHistoryEntry*>("Orbic::Models::TimelineEntry*");
    QCOMPARE(helper.getHistoryEntrySubTypeString(0), QStringLiteral("Voice"));
    QCOMPARE(helper.getHistoryEntrySubTypeString(1), QStringLiteral("Video"));
    QCOMPARE(helper.getHistoryEntrySubTypeString(2), QStringLiteral("Fax"));
    QCOMPARE(helper.getHistoryEntrySubTypeString(3), QString());
}

void TstQmlHelper::tooltip_data()
{
    QTest::addColumn<QString>("source");   // the provider's source: "none", "session", "one of one", "one of two"
                                           // (composites of active communications), or "no provider"
    QTest::addColumn<unsigned>("flags");   // the communication session: 1 chat, 2 call, 4 sharing
    QTest::addColumn<int>("callType");     // 0 audio, 2 from the phone
    QTest::addColumn<int>("actionId");
    QTest::addColumn<QString>("text");

    QTest::newRow("chat, no source") << "none" << 1u << 0 << 3 << "Chat";
    QTest::newRow("chat, no provider") << "no provider" << 1u << 0 << 3 << "Chat";
    QTest::newRow("chat running") << "session" << 1u << 0 << 3 << "End Chat";
    // With only the call flag the chat is not running, and the text is plain "Chat".
    QTest::newRow("chat not running: never the adding form") << "session" << 2u << 0 << 3 << "Chat";
    QTest::newRow("call running") << "session" << 3u << 0 << 4 << "Hang Up";
    QTest::newRow("no call") << "session" << 1u << 0 << 4 << "Call";
    // A call from the phone that is running turns the phone action into "Hang Up", while an audio
    // call leaves it as "Call from Phone".
    QTest::newRow("call from phone running") << "session" << 2u << 2 << 5 << "Hang Up";
    QTest::newRow("audio call, phone action") << "session" << 2u << 0 << 5 << "Call from Phone";
    QTest::newRow("audio call, video action") << "session" << 2u << 0 << 6 << "Video Call";
    QTest::newRow("share running") << "session" << 5u << 0 << 7 << "End Sharing";
    QTest::newRow("no share") << "session" << 1u << 0 << 7 << "Start Sharing";
    QTest::newRow("one selected communication") << "one of one" << 1u << 0 << 3 << "End Chat";
    // With two communications selected, the running chat is not reported and the text falls back
    // to "Chat".
    QTest::newRow("two selected communications") << "one of two" << 1u << 0 << 3 << "Chat";
    QTest::newRow("view profile") << "session" << 1u << 0 << 15 << "View Profile";
    QTest::newRow("transfer") << "session" << 2u << 0 << 29 << "Transfer";
    // Some known actions, and all unknown ones, have no tooltip.
    QTest::newRow("no text for send file") << "session" << 1u << 0 << 10 << "";
    QTest::newRow("no text for unknown ids") << "session" << 1u << 0 << 77 << "";
}

void TstQmlHelper::tooltip()
{
    QFETCH(QString, source);
    QFETCH(unsigned, flags);
    QFETCH(int, callType);
    QFETCH(int, actionId);
    QFETCH(QString, text);

    using Orbic::Testing::Driver;
    Driver::setZeroDelays(true);
    Orbic::Sessions::SessionManagerBase session;
    Orbic::Testing::SessionSetup setup;
    setup.flags = flags;
    setup.callType = callType;
    // A sharing state is set on the session only when flag 4 is in the row.
    setup.webcollabState = (flags & 4) ? 9 : 0;
    Orbic::Controllers::CommunicationSession* communication = Driver::createCommunicationSession(&session, setup);
    QVERIFY(communication);
    // A second session is needed so the "one of two" selection can hold two sources.
    Orbic::Controllers::CommunicationSession* other = Driver::createCommunicationSession(&session, setup);
    QVERIFY(other);

    Orbic::Actions::ActionsProviderFactory factory(&session, nullptr);
    QObject owner;
    Orbic::Actions::Provider* provider = factory.createActionsProvider(&owner, true);
    Orbic::Actions::ActiveCommsSourceComposite selection(session.configuration(), QString(), nullptr);
    // "none" leaves the provider without a source, and "no provider" passes a plain QObject
    // instead of the provider.
    if (source == QLatin1String("session")) {
        provider->setActionSource(communication);
    } else if (source.startsWith(QLatin1String("one of"))) {
        selection.addSource(communication, true);
        if (source == QLatin1String("one of two"))
            selection.addSource(other, true);
        provider->setActionSource(&selection);
    }

    QML::QmlHelper helper;
    QObject notAProvider;
    QObject* prov = source == QLatin1String("no provider") ? &notAProvider : static_cast<QObject*>(provider);
    QCOMPARE(helper.getTooltip(actionId, prov), text);
}

void TstQmlHelper::nameToDisplay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unavailable") << "unavailable" << "Unavailable";
    QTest::newRow("private") << "Anonymous" << "Private";
    QTest::newRow("in both lists") << "withheld" << "Unavailable";
    QTest::newRow("case matters") << "anonymous" << "anonymous";
    QTest::newRow("ordinary name") << "Anna Berg" << "Anna Berg";
}

void TstQmlHelper::nameToDisplay()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    Orbic::Client client(nullptr, nullptr, QString(), false);
    // Names in the first list show as "Unavailable" and names in the second as "Private". Matching
    // is case-sensitive, and a name in both lists takes the first list's text.
    Orbic::Testing::Driver::setClientConfigValue(246, QStringList{QStringLiteral("unavailable"), QStringLiteral("withheld")});
    Orbic::Testing::Driver::setClientConfigValue(245, QStringList{QStringLiteral("Anonymous"), QStringLiteral("withheld")});
    QCOMPARE(QML::QmlHelper::nameToDisplay(name, client.getConfig()), expected);
}

void TstQmlHelper::nameToDisplayWithoutApplication()
{
    // Without the application's core configuration there is nothing to show.
    QCOMPARE(QML::QmlHelper().getNameToDisplay(QStringLiteral("Anna")), QString());
    // With no configuration there is nothing to compare against, so the result is an empty string.
    QCOMPARE(QML::QmlHelper::nameToDisplay(QStringLiteral("Anna"), nullptr), QString());
}

void TstQmlHelper::formatXmlToTree()
{
    QML::QmlHelper helper;
    // Each element goes on its own line, indented four spaces per level, with a newline after the
    // last closing tag.
    QCOMPARE(helper.formatXmlToTree(QStringLiteral("<iq type=\"get\"><query xmlns=\"jabber:iq:roster\"><item/></query></iq>")),
             QStringLiteral("<iq type=\"get\">\n"
                            "    <query xmlns=\"jabber:iq:roster\">\n"
                            "        <item/>\n"
                            "    </query>\n"
                            "</iq>\n"));
}

void TstQmlHelper::invokableFromQml()
{
    QML::QmlHelper helper;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("qmlHelper"), &helper);
    // Evaluates the expression with the helper in scope. Errors are logged as warnings rather than
    // failing here, so a bad call appears as a mismatch with its message beside it.
    const auto evaluate = [&engine](const QString& expression) {
        QQmlExpression qmlExpression(engine.rootContext(), nullptr, expression);
        const QVariant value = qmlExpression.evaluate();
        if (qmlExpression.hasError())
            qWarning() << qmlExpression.error().toString();
        return value;
    };
    QCOMPARE(evaluate(QStringLiteral("qmlHelper.getPresenceIcon(21)")).toString(),
             QStringLiteral("qrc:/presence/presence_dnd.png"));
    // Own presence for state 1 has no icon, as in the table above.
    QCOMPARE(evaluate(QStringLiteral("qmlHelper.getPresenceIcon(1, true)")).toString(), QString());
    // Megabytes keep one decimal even when it is zero.
    QCOMPARE(evaluate(QStringLiteral("qmlHelper.formatSize(1048576)")).toString(), QStringLiteral("1.0 MB"));
    QCOMPARE(evaluate(QStringLiteral("qmlHelper.stripWhiteSpaceChars(\"a|b\")")).toString(), QStringLiteral("a b"));
}

HARNESS_TEST_MAIN(TstQmlHelper)
#include "tst_qml_helper.moc"
