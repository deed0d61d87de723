// The user's location: what the presence helper decides from the core's reports and the user's earlier answers,
// and "My Location" with its zone list, daylight-saving hour, display texts and clock. The computer's zone is fixed
// per test through TZ.

#include <harness/test_case.h>

#include "core_fixture.h"

#include "Dialogs/location_publish.h"
#include "Utils/presence_helper.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <ctime>
#include <memory>

using CoreFixture::Session;
using Orbic::Testing::Driver;
using Orbic::Utils::Location::Info;
using Dialogs::LocationPublish;
using Utils::PresenceHelper;

namespace {

// Every location setting these tests read or write lives under this prefix; the two helpers below
// add it, so the tests name only the leaf key.
const QString KPrefix = QStringLiteral("presence/location_publish/");

// Each call opens the user-scope settings anew; an unset key gives an invalid QVariant, which
// anAutomaticLocationNotByHandIsNotKept checks for.
QVariant userSetting(const QString& name)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(KPrefix + name);
}

void setUserSetting(const QString& name, const QVariant& value)
{
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(KPrefix + name, value);
}

// Builds a report as the location service gives it: address, city, country and zone are set, and
// every other field stays at its default, including an empty manual text and state.
Info located(const QString& ip, const QString& city, const QString& country, const QString& timeZone)
{
    Info info;
    info.ipAddress = ip;
    info.city = city;
    info.country = country;
    info.timeZone = timeZone;
    return info;
}

// Saves the dialog's picture as <name>.png when PARLANCE_SCREENSHOT_DIR is set.
bool saveScreenshot(QWidget* window, const QString& name)
{
    // Without the variable nothing is grabbed and true is returned, so the screenshot checks pass
    // in ordinary runs.
    const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
    if (directory.isEmpty())
        return true;
    // mkpath creates any missing directories; the result of save is returned so that a failed
    // write fails the calling test.
    QDir().mkpath(directory);
    return window->grab().save(QDir(directory).filePath(name + QStringLiteral(".png")));
}

void setComputerZone(const QByteArray& zone)
{
    // tzset makes the C library re-read TZ at once, so local-time lookups after this call use the
    // new zone rather than the one read earlier.
    qputenv("TZ", zone);
    tzset();
}

// The texts of the zone list in order, separators as "-".
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int row = 0; row < combo->count(); ++row) {
        // A QComboBox separator row carries "separator" in its accessible-description role, which
        // is how separators are told apart from entries here.
        const bool separator = combo->itemData(row, Qt::AccessibleDescriptionRole).toString()
            == QLatin1String("separator");
        texts << (separator ? QStringLiteral("-") : combo->itemText(row));
    }
    return texts;
}

} // namespace

// init builds a fresh session and helper for every test, and cleanup destroys them in reverse
// order, so dialog and helper state start fresh in each test.
class TestLocationPublish : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<Session> m_core;
    // The helper is created on the session's own presence, so it must be destroyed before the
    // session, as cleanup does.
    std::unique_ptr<PresenceHelper> m_helper;

    Orbic::Presence::PresenceData* ownPresence() const { return m_core->store()->getOwnContact()->getPresence(); }
    // The dialog is owned by the helper; child finds its widgets by object name and returns null
    // when a name is not found.
    LocationPublish* dialog() const { return m_helper->locationDialog(); }
    template <class T>
    T* child(const char* name) const
    {
        return dialog()->findChild<T*>(QString::fromLatin1(name));
    }
    // What was published, as {address, zone, manual text, city, country, state} per publication.
    static QList<QVariantList> publications()
    {
        QList<QVariantList> result;
        // The driver records calls by function name; each record's arguments are in the order
        // listed above, so index 2 is the manual text and index 3 the city.
        for (const auto& call : Driver::calls(QStringLiteral("Orbic::Presence::PresenceData::setLocation")))
            result << call.args;
        return result;
    }

private slots:
    void init()
    {
        Harness::TestCase::init();
        // The zone is fixed before the helper and its dialog are built, so the dialog starts from
        // UTC.
        setComputerZone("UTC");
        m_core = std::make_unique<Session>();
        m_helper = std::make_unique<PresenceHelper>(ownPresence(), nullptr);
        // Calls made while the session and helper are built are cleared, so publications() sees
        // only what a test causes.
        Driver::clearCalls();
    }

    void cleanup()
    {
        // The helper goes first because it holds the session's presence; the zone is then reset
        // for the next test, since some tests change it.
        m_helper.reset();
        m_core.reset();
        setComputerZone("UTC");
        Harness::TestCase::cleanup();
    }

    // ---- the decision ------------------------------------------------------------------------------------------

    void decisions_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<QVariantList>("published"); // empty: nothing published
        QTest::addColumn<QString>("storedAddress");
        // This is what the report used by decisions() publishes automatically: address, zone,
        // empty manual text, city, country and empty state.
        const QVariantList automatic{"198.51.100.7", "+01:00", "", "Oslo", "NORWAY", ""};
        // With no stored answer at all, the automatic location goes out without a dialog and its
        // address is stored.
        QTest::newRow("first sign-in: the automatic location goes out")
            << QVariantMap{} << false << automatic << "198.51.100.7";
        // The stored address stays the old one here and after No Location; only rows that publish
        // something other than the empty location store the new address.
        QTest::newRow("a new address, asking: the user decides first")
            << QVariantMap{{"accepted", true}, {"last_received_ip_address", "192.0.2.1"}} << true << QVariantList{}
            << "192.0.2.1";
        QTest::newRow("a new address, not asking: published at once")
            << QVariantMap{{"accepted", true}, {"dontAskAgain", true}, {"last_received_ip_address", "192.0.2.1"}}
            << false << automatic << "198.51.100.7";
        QTest::newRow("the same address: published without asking")
            << QVariantMap{{"accepted", true}, {"last_received_ip_address", "198.51.100.7"}} << false << automatic
            << "198.51.100.7";
        // A stored No Location publishes the six empty values even when nothing was published
        // before.
        QTest::newRow("after No Location: nothing, also over nothing")
            << QVariantMap{{"accepted", false}, {"last_received_ip_address", "192.0.2.1"}} << false
            << QVariantList{"", "", "", "", "", ""} << "192.0.2.1";
        // A stored location set by hand wins over the report: only the manual text and stored zone
        // go out and the automatic fields stay empty, yet the reported address is still stored.
        QTest::newRow("a location of the user's own")
            << QVariantMap{{"manually_published", true}, {"last_published_manual_location", "Home"},
                           {"last_published_timezone", ""}}
            << false << QVariantList{"", "", "Home", "", "", ""} << "198.51.100.7";
        QTest::newRow("a location of the user's own with its zone")
            << QVariantMap{{"manually_published", true}, {"last_published_manual_location", "Office"},
                           {"last_published_timezone", "-05:00"}}
            << false << QVariantList{"", "-05:00", "Office", "", "", ""} << "198.51.100.7";
    }

    void decisions()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(bool, dialogShown);
        QFETCH(QVariantList, published);
        QFETCH(QString, storedAddress);
        for (auto it = stored.begin(); it != stored.end(); ++it)
            setUserSetting(it.key(), it.value());
        // ownLocationChanged is emitted once per publication and not at all when the dialog waits
        // for the user.
        QSignalSpy changed(m_helper.get(), &PresenceHelper::ownLocationChanged);

        m_helper->cbSoapActionLocationReceived(located("198.51.100.7", "Oslo", "NORWAY", "+01:00"));
        // The report is handled in every row, including when the decision is left to the dialog.
        QVERIFY(m_helper->isLocationHandled());
        QCOMPARE(dialog()->isVisible(), dialogShown);
        QCOMPARE(publications(), published.isEmpty() ? QList<QVariantList>{} : QList<QVariantList>{published});
        QCOMPARE(changed.count(), published.isEmpty() ? 0 : 1);
        QCOMPARE(userSetting(QStringLiteral("last_received_ip_address")).toString(), storedAddress);
        if (dialogShown) {
            // The grab and the radio text need the dialog shown on screen first.
            QVERIFY(QTest::qWaitForWindowExposed(dialog()));
            QVERIFY(saveScreenshot(dialog(), QStringLiteral("location_dialog_automatic")));
            QVERIFY(child<QRadioButton>("autoLocation")->isChecked());
            // Only the prefix is compared: the automatic radio text is the display text followed
            // by two spaces and more text that this test does not fix.
            QVERIFY(child<QRadioButton>("autoLocation")->text().startsWith(
                QStringLiteral("Use automatic location: Oslo, NORWAY  ")));
        }
    }

    // After the first decision only a new address decides again, until a reconnection.
    void laterReportsDecideOnANewAddressOnly()
    {
        // With dontAskAgain set, every decided report publishes without a dialog.
        setUserSetting(QStringLiteral("dontAskAgain"), true);
        m_helper->cbSoapActionLocationReceived(located("198.51.100.7", "Oslo", "NORWAY", "+01:00"));
        QCOMPARE(publications().size(), 1);
        // Once handled, a report with the same address decides nothing, so there is no second
        // publication.
        m_helper->cbSoapActionLocationReceived(located("198.51.100.7", "Oslo", "NORWAY", "+01:00"));
        QCOMPARE(publications().size(), 1);
        // A new address decides again; index 3 of the publication is the city.
        m_helper->cbSoapActionLocationReceived(located("203.0.113.9", "Bergen", "NORWAY", "+01:00"));
        QCOMPARE(publications().size(), 2);
        QCOMPARE(publications().last().value(3).toString(), QStringLiteral("Bergen"));

        // A reconnection clears the handled flag, so the next report decides again.
        m_helper->sessionReconnectionStateChanged(nullptr, true);
        QVERIFY(!m_helper->isLocationHandled());
        m_helper->cbSoapActionLocationReceived(located("203.0.113.9", "Bergen", "NORWAY", "+01:00"));
        // The same location over the same location is not published again, but the decision was made.
        QVERIFY(m_helper->isLocationHandled());
    }

    void theServersLocationTellsWhatWasSetByHand_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<QString>("storedZone");
        // The server reports what the user set by hand; the helper stores it as the last manual
        // location and zone.
        QTest::newRow("set by hand") << "Home" << "+02:00" << true << "+02:00";
        // A zone of "-" is stored as an empty zone.
        QTest::newRow("zone \"-\" means none") << "Home" << "-" << true << "";
        // An empty manual text and zone still count as set by hand and clear the stored text.
        QTest::newRow("cleared on the server") << "" << "" << true << "";
    }

    void theServersLocationTellsWhatWasSetByHand()
    {
        QFETCH(QString, manual);
        QFETCH(QString, zone);
        QFETCH(bool, byHand);
        QFETCH(QString, storedZone);
        Info server;
        server.manualLocation = manual;
        server.timeZone = zone;
        // Only the stored settings change; publishing waits for the location service's report.
        m_helper->cbXmppLocationReceived(server);
        QCOMPARE(userSetting(QStringLiteral("manually_published")).toBool(), byHand);
        QCOMPARE(userSetting(QStringLiteral("last_published_manual_location")).toString(), manual);
        QCOMPARE(userSetting(QStringLiteral("last_published_timezone")).toString(), storedZone);
        // Without a report of the location service nothing is decided yet.
        QVERIFY(!m_helper->isLocationHandled());
        QVERIFY(publications().isEmpty());
    }

    void anAutomaticLocationNotByHandIsNotKept()
    {
        // Unlike the cleared row above, an empty manual text arriving with a city and country
        // counts as automatic, so nothing is stored as manual.
        m_helper->cbXmppLocationReceived(located("", "Oslo", "NORWAY", "+01:00"));
        QCOMPARE(userSetting(QStringLiteral("manually_published")).toBool(), false);
        QVERIFY(!userSetting(QStringLiteral("last_published_manual_location")).isValid());
    }

    // ---- the dialog's answers --------------------------------------------------------------------------------

    void noLocationPublishesNothingFromNowOn()
    {
        setUserSetting(QStringLiteral("accepted"), true);
        // The user accepted before and a different address is stored, so the report opens the
        // dialog.
        setUserSetting(QStringLiteral("last_received_ip_address"), QStringLiteral("192.0.2.1"));
        m_helper->cbSoapActionLocationReceived(located("198.51.100.7", "Oslo", "NORWAY", "+01:00"));
        QVERIFY(dialog()->isVisible());
        // The dialog's clock runs while it is shown, and the answer stops it.
        QVERIFY(dialog()->isClockRunning());
        // Unticking "always ask" before answering stores dontAskAgain as true.
        child<QCheckBox>("alwaysAskCheckbox")->setChecked(false);
        // Answering No Location hides the dialog, publishes the empty location and stores accepted
        // as false.
        child<QPushButton>("clearLocationButton")->click();
        QVERIFY(!dialog()->isVisible());
        QVERIFY(!dialog()->isClockRunning());
        QCOMPARE(publications(), (QList<QVariantList>{{"", "", "", "", "", ""}}));
        QCOMPARE(userSetting(QStringLiteral("accepted")).toBool(), false);
        QCOMPARE(userSetting(QStringLiteral("dontAskAgain")).toBool(), true);

        // A new address later: no question, the empty location again.
        m_helper->cbSoapActionLocationReceived(located("203.0.113.9", "Bergen", "NORWAY", "+01:00"));
        // With dontAskAgain and accepted false, a new address publishes the empty location again
        // without asking.
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(publications().size(), 2);
        QCOMPARE(publications().last(), (QVariantList{"", "", "", "", "", ""}));
    }

    void publishingAManualLocationStoresItWithoutTheDaylightHour()
    {
        m_helper->showLocationPublish();
        QVERIFY(dialog()->isVisible());
        // The text is published as "Home office": outer spaces are removed and the inner run of
        // spaces becomes one.
        child<QLineEdit>("regionEdit")->setText(QStringLiteral("  Home   office "));
        // Typing a description selects the manual choice.
        QVERIFY(child<QRadioButton>("manualLocation")->isChecked());
        QComboBox* zones = child<QComboBox>("timeComboBox");
        zones->setCurrentIndex(zones->findText(QStringLiteral("(UTC-05:00) Eastern Time (US & Canada)")));
        // The daylight box is enabled once a zone entry is chosen.
        QVERIFY(child<QCheckBox>("dstCheckBox")->isEnabled());
        child<QCheckBox>("dstCheckBox")->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        QVERIFY(saveScreenshot(dialog(), QStringLiteral("location_dialog_manual")));
        child<QPushButton>("setLocationButton")->click();

        // The published zone carries the daylight hour, so -05:00 becomes -04:00, while the stored
        // zone keeps -05:00, which is what the reopened dialog offers as last used.
        QCOMPARE(publications(), (QList<QVariantList>{{"", "-04:00", "Home office", "", "", ""}}));
        QCOMPARE(userSetting(QStringLiteral("last_published_manual_location")).toString(), QStringLiteral("Home office"));
        QCOMPARE(userSetting(QStringLiteral("last_published_timezone")).toString(), QStringLiteral("-05:00"));
        QCOMPARE(userSetting(QStringLiteral("manually_published")).toBool(), true);
        QCOMPARE(userSetting(QStringLiteral("accepted")).toBool(), true);
        // ownLocationText shows the manual text once it is published.
        QCOMPARE(m_helper->ownLocationText(), QStringLiteral("Home office"));
        // The dialog is reset for the next time.
        QVERIFY(!dialog()->isVisible());
        QVERIFY(child<QLineEdit>("regionEdit")->text().isEmpty());
        // Index 0 of the zone list is "No Time", as theSuggestedZones shows.
        QCOMPARE(zones->currentIndex(), 0);
        QVERIFY(!child<QCheckBox>("dstCheckBox")->isChecked());

        // Shown again, it offers what was used.
        m_helper->showLocationPublish();
        QVERIFY(child<QRadioButton>("manualLocation")->isChecked());
        QCOMPARE(child<QLineEdit>("regionEdit")->text(), QStringLiteral("Home office"));
        // The last used zone appears as its offset with "(Last used)" and is selected.
        QCOMPARE(zones->currentText(), QStringLiteral("(UTC-05:00) (Last used)"));
    }

    void closingOnlyHidesAndPublishesNothing()
    {
        m_helper->showLocationPublish();
        child<QLineEdit>("regionEdit")->setText(QStringLiteral("Somewhere"));
        // close returns false, meaning the close event was refused, yet the dialog is hidden and
        // reset to the automatic choice with an empty text and a stopped clock.
        QVERIFY(!dialog()->close());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(publications().isEmpty());
        QVERIFY(child<QRadioButton>("autoLocation")->isChecked());
        QVERIFY(child<QLineEdit>("regionEdit")->text().isEmpty());
        QVERIFY(!dialog()->isClockRunning());
    }

    // ---- the dialog ------------------------------------------------------------------------------------------

    void theZoneFileRunsFromMinusTwelveToPlusThirteen()
    {
        // The entries come from the zone file alone, without the suggested rows: 77 of them, from
        // -12:00 to +13:00.
        const QStringList zones = dialog()->timeZoneEntries();
        QCOMPARE(zones.size(), 77);
        QCOMPARE(zones.first(), QStringLiteral("(UTC-12:00) Eniwetok, Kwajalein"));
        QCOMPARE(zones.last(), QStringLiteral("(UTC+13:00) Nuku'alofa"));
        QVERIFY(zones.contains(QStringLiteral("(UTC+00:00) London")));
        QVERIFY(zones.contains(QStringLiteral("(UTC-08:00) Pacific Time (US & Canada); Tijuana")));
        // The entries of one negative offset come in reverse file order, the positive ones in file order.
        QVERIFY(zones.indexOf(QStringLiteral("(UTC-06:00) Saskatchewan"))
                < zones.indexOf(QStringLiteral("(UTC-06:00) Central America")));
        QVERIFY(zones.indexOf(QStringLiteral("(UTC+00:00) London"))
                < zones.indexOf(QStringLiteral("(UTC+00:00) Casablanca, Monrovia")));
        // London sits at index 25, so any entry added or removed before it moves this number.
        QCOMPARE(zones.indexOf(QStringLiteral("(UTC+00:00) London")), 25);
    }

    void theSuggestedZones_data()
    {
        QTest::addColumn<QByteArray>("computer");
        QTest::addColumn<QString>("computerEntry");
        QTest::addColumn<QString>("lastUsed");
        QTest::addColumn<QStringList>("suggested");
        // The list opens with No Time, a separator, the disabled heading, the computer's zone, the
        // reported automatic zone, the last used zone when one is stored, and a separator; the 77
        // file entries follow.
        QTest::newRow("UTC, nothing used")
            << QByteArray("UTC") << "(UTC+00:00) (Computer time)" << ""
            << QStringList{"No Time", "-", "Suggested times", "(UTC+00:00) (Computer time)",
                           "(UTC+01:00) (Automatic time)", "-"};
        // Kathmandu gives +05:45, so the computer entry keeps the minutes of the offset.
        QTest::newRow("Kathmandu, last used zone")
            << QByteArray("Asia/Kathmandu") << "(UTC+05:45) (Computer time)" << "-03:30"
            << QStringList{"No Time", "-", "Suggested times", "(UTC+05:45) (Computer time)",
                           "(UTC+01:00) (Automatic time)", "(UTC-03:30) (Last used)", "-"};
        QTest::newRow("Honolulu")
            << QByteArray("Pacific/Honolulu") << "(UTC-10:00) (Computer time)" << ""
            << QStringList{"No Time", "-", "Suggested times", "(UTC-10:00) (Computer time)",
                           "(UTC+01:00) (Automatic time)", "-"};
    }

    void theSuggestedZones()
    {
        QFETCH(QByteArray, computer);
        QFETCH(QString, lastUsed);
        QFETCH(QStringList, suggested);
        setComputerZone(computer);
        if (!lastUsed.isEmpty())
            setUserSetting(QStringLiteral("last_published_timezone"), lastUsed);
        // The reported zone becomes the Automatic entry, the empty second Info adds no row, and
        // loadSettings rebuilds the list with the zone set above.
        dialog()->locationsReceived(located("198.51.100.7", "Oslo", "NORWAY", "+01:00"), Info());
        dialog()->loadSettings();
        QComboBox* zones = child<QComboBox>("timeComboBox");
        const QStringList texts = comboTexts(zones);
        QCOMPARE(texts.mid(0, suggested.size()), suggested);
        // Every row expects the suggested head plus the 77 file entries, ending with the last file
        // entry.
        QCOMPARE(texts.size(), suggested.size() + 77);
        QCOMPARE(texts.last(), QStringLiteral("(UTC+13:00) Nuku'alofa"));
        // "Suggested times" only heads the list.
        auto* model = qobject_cast<QStandardItemModel*>(zones->model());
        QVERIFY(model);
        // Row 2 is the "Suggested times" heading: it is not enabled, so it cannot be chosen, and
        // it is shown in italics.
        QVERIFY(!(model->item(2)->flags() & Qt::ItemIsEnabled));
        QVERIFY(model->item(2)->font().italic());
        // No Time stays selected after loading, even when a last used zone is stored.
        QCOMPARE(zones->currentIndex(), 0);
    }

    void theDaylightHour_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("dst");
        QTest::addColumn<QString>("zone");
        // The daylight box adds one hour to the entry's offset: -05:00 becomes -04:00 and +05:45
        // becomes +06:45.
        QTest::newRow("Eastern, DST") << "(UTC-05:00) Eastern Time (US & Canada)" << true << "-04:00";
        QTest::newRow("Eastern") << "(UTC-05:00) Eastern Time (US & Canada)" << false << "-05:00";
        QTest::newRow("Kathmandu, DST") << "(UTC+05:45) Kathmandu" << true << "+06:45";
        QTest::newRow("Calcutta") << "(UTC+05:30) Calcutta, Chennai, Mumbai, New Delhi" << false << "+05:30";
        // -01:00 plus one hour gives -00:00, keeping the minus sign.
        QTest::newRow("Azores, DST keeps its sign") << "(UTC-01:00) Azores" << true << "-00:00";
        // No Time gives an empty zone even with the daylight box ticked.
        QTest::newRow("No Time") << "No Time" << true << "";
    }

    void theDaylightHour()
    {
        QFETCH(QString, entry);
        QFETCH(bool, dst);
        QFETCH(QString, zone);
        dialog()->loadSettings();
        QComboBox* zones = child<QComboBox>("timeComboBox");
        const int row = zones->findText(entry);
        QVERIFY(row >= 0);
        zones->setCurrentIndex(row);
        child<QCheckBox>("dstCheckBox")->setChecked(dst);
        QCOMPARE(dialog()->getManualLocationInfo().timeZone, zone);
        // utcOffsetOfEntry takes the six characters after "(UTC", so "(UTC-05:00) Eastern Time (US
        // & Canada)" gives -05:00; No Time gives a null string.
        QCOMPARE(LocationPublish::utcOffsetOfEntry(entry), entry == QLatin1String("No Time") ? QString()
                                                                                            : entry.mid(4, 6));
    }

    void displayTexts_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("shown");
        // A non-empty manual text is shown alone; otherwise the city is followed by ", " and then
        // the state when the country is the United States in any letter case, else the country.
        QTest::newRow("the United States name the state") << "" << "Austin" << "TX" << "United States" << "Austin, TX";
        QTest::newRow("in any letter case") << "" << "Austin" << "TX" << "UNITED STATES" << "Austin, TX";
        QTest::newRow("elsewhere the country") << "" << "Oslo" << "" << "NORWAY" << "Oslo, NORWAY";
        // The separator stays when the city is empty, giving ", NORWAY"; with no second part the
        // city stands alone.
        QTest::newRow("no city") << "" << "" << "" << "NORWAY" << ", NORWAY";
        QTest::newRow("only a city") << "" << "Oslo" << "" << "" << "Oslo";
        // Markup in the manual text is returned as it is.
        QTest::newRow("the user's own text first") << "<b>Home</b>" << "Oslo" << "" << "NORWAY" << "<b>Home</b>";
    }

    void displayTexts()
    {
        QFETCH(QString, manual);
        QFETCH(QString, city);
        QFETCH(QString, state);
        QFETCH(QString, country);
        QFETCH(QString, shown);
        Info info;
        info.manualLocation = manual;
        info.city = city;
        info.state = state;
        info.country = country;
        QCOMPARE(LocationPublish::locationDisplayText(info), shown);
    }

    // A description with markup is shown and published as the text it is.
    void aDescriptionWithMarkupIsPlainText()
    {
        m_helper->showLocationPublish();
        child<QLineEdit>("regionEdit")->setText(QStringLiteral("<b>Home</b>"));
        QLabel* line = child<QLabel>("locationToPublish");
        // The label is plain text, so the markup shows literally.
        QCOMPARE(line->textFormat(), Qt::PlainText);
        // The line is the prefix, the description and two spaces; with No Time nothing follows
        // them, while with a zone chosen the time of day comes after them.
        QCOMPARE(line->text(), QStringLiteral("Location to be published: <b>Home</b>  "));
        child<QPushButton>("setLocationButton")->click();
        QCOMPARE(publications().last().value(2).toString(), QStringLiteral("<b>Home</b>"));
        // The description field accepts at most 100 characters.
        QCOMPARE(child<QLineEdit>("regionEdit")->maxLength(), 100);
    }

    void publishNeedsSomethingToPublish()
    {
        m_helper->showLocationPublish();
        QPushButton* publish = child<QPushButton>("setLocationButton");
        // The automatic choice starts out publishable.
        QVERIFY(publish->isEnabled());
        child<QRadioButton>("manualLocation")->click();
        // The manual choice needs a description or a zone: no text with No Time disables Publish,
        // and a text of only spaces counts as none.
        QVERIFY(!publish->isEnabled());
        child<QLineEdit>("regionEdit")->setText(QStringLiteral("   "));
        QVERIFY(!publish->isEnabled());
        child<QLineEdit>("regionEdit")->setText(QStringLiteral("Lab"));
        QVERIFY(publish->isEnabled());
        child<QLineEdit>("regionEdit")->clear();
        QComboBox* zones = child<QComboBox>("timeComboBox");
        // A zone alone, with an empty description, enables Publish again.
        zones->setCurrentIndex(zones->findText(QStringLiteral("(UTC+00:00) London")));
        QVERIFY(publish->isEnabled());
        // The chosen zone's time of day, as hours and minutes, follows the empty description and
        // its two spaces.
        QVERIFY(child<QLabel>("locationToPublish")->text().contains(QRegularExpression(
            QStringLiteral("^Location to be published:   \\d{1,2}:\\d{2}"))));
    }
};

HARNESS_TEST_MAIN(TestLocationPublish)
#include "tst_location_publish.moc"
