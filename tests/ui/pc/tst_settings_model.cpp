/*
 * Exercises Utils::Settings::SettingsModel, the list model of settings pages, together with its
 * pages, sections, items and help-context lookups. Tests set session configuration switches
 * through the test driver, sign in through a fixture, point the user, application and proxy stores
 * at the test's data folder, then call createPages and compare the page and section types against
 * strings built by layout. Activation goes through activatePage with a page type and optionally a
 * section type and item text id, and is observed through activePageChanged, sectionActivated and
 * each item's activated signal. QAbstractItemModelTester watches most models so any reset or row
 * removal breaking item-model rules fails the test, while pageTypesFor, help contexts and
 * enumeration values are checked directly.
 */
#include <harness/test_case.h>

#include "orbic_test_support.h"

#include "Utils/Settings/PageContentProviders/media.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <Orbic/Client.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using Utils::Settings::SettingsModel;

class TestSettingsModel : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    static QList<int> pageTypes(const SettingsModel& model)
    {
        // Reads TypeRole row by row, so it checks what a view would see through data rather than
        // the page objects.
        QList<int> pages;
        for (int row = 0; row < model.rowCount(); ++row)
            pages.append(model.data(model.index(row), SettingsModel::TypeRole).toInt());
        return pages;
    }

    // The page types of the model, each with its section types.
    static QString layout(const SettingsModel& model)
    {
        // Output format: page type, colon, comma-separated section types, pages joined by spaces;
        // "0:0,1 6:14 7:16,17" is three pages of types 0, 6 and 7, the first holding sections 0
        // and 1.
        QStringList pages;
        for (const Utils::Settings::SettingsPage* page : model.pages()) {
            QStringList sections;
            for (const Utils::Settings::SettingsSection* section : page->getSections())
                sections << QString::number(section->getType());
            pages << QStringLiteral("%1:%2").arg(page->getType()).arg(sections.join(QLatin1Char(',')));
        }
        return pages.join(QLatin1Char(' '));
    }

    // Points all three stores at one folder; tests that sign in call it again after the fixture so
    // the stores point at the test folder when the model is built.
    static void useStores(const QString& folder)
    {
        for (auto type : {Orbic::Settings::UserSettings, Orbic::Settings::ApplicationSettings,
                          Orbic::Settings::ProxySettings})
            Orbic::Settings::setPath(type, folder);
    }

private slots:
    // The base init runs first and provides dataDir, so the stores are repointed to the fresh
    // folder before every test and row.
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        useStores(dataDir());
    }

    // Signed out the pages are General, Extensions (only while the API provider is on) and Advanced.
    void signedOutPages()
    {
        // Written before the model exists because createPages decides from the stored value; the
        // same write with false below removes the page.
        Utils::Settings::Keys::write(Utils::Settings::Keys::KApiProviderEnabled, true);
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A new model holds no rows until createPages runs.
        QCOMPARE(model.rowCount(), 0);
        model.createPages(nullptr);
        QCOMPARE(pageTypes(model), (QList<int>{0, 6, 7}));
        QCOMPARE(model.data(model.index(1), SettingsModel::TitleRole).toString(), QStringLiteral("Extensions"));
        QCOMPARE(model.data(model.index(2), SettingsModel::IconBaseRole).toString(),
                 QStringLiteral("qrc:/windows/MainWindow/settings_advanced"));
        // A second createPages rebuilds rather than appends: the count stays 3.
        model.createPages(nullptr);
        QCOMPARE(model.rowCount(), 3);
        // QML views read the active flag under this role name.
        QCOMPARE(model.roleNames().value(SettingsModel::ActiveRole), QByteArray("active"));
        // Without a controller the Extensions page has only its settings.
        QCOMPARE(layout(model), QStringLiteral("0:0,1 6:14 7:16,17"));

        // With nothing stored the Extensions page has nothing to show and is left out.
        Utils::Settings::Keys::write(Utils::Settings::Keys::KApiProviderEnabled, false);
        // Rebuilding after the write drops the Extensions page, so pages are chosen anew at each
        // createPages.
        model.createPages(nullptr);
        QCOMPARE(pageTypes(model), (QList<int>{0, 7}));
    }

    // The pages and their sections follow the session's configuration.
    void sessionLayout_data()
    {
        // switchedOn lists the session configuration ids set true, every other id that
        // sessionLayout sets is false. Example: "api provider" adds "6:14" between General and
        // Advanced, and "test call" gives the same layout as "calls". Signed in, General has
        // section 2 and Advanced section 18, which the signed-out layout lacks.
        QTest::addColumn<QList<int>>("switchedOn");
        QTest::addColumn<QString>("layout");
        QTest::newRow("nothing") << QList<int>{} << QStringLiteral("0:0,1,2 7:16,17,18");
        QTest::newRow("api provider") << QList<int>{344} << QStringLiteral("0:0,1,2 6:14 7:16,17,18");
        QTest::newRow("media by comms database") << QList<int>{152} << QStringLiteral("0:0,1,2 1:4 7:16,17,18");
        QTest::newRow("calls") << QList<int>{108} << QStringLiteral("0:0,1,2 1:4 3:8 7:16,17,18");
        QTest::newRow("video") << QList<int>{123} << QStringLiteral("0:0,1,2 1:4,5 7:16,17,18");
        QTest::newRow("test call") << QList<int>{108, 93} << QStringLiteral("0:0,1,2 1:4 3:8 7:16,17,18");
        QTest::newRow("all") << QList<int>{93, 108, 123, 152, 344}
                             << QStringLiteral("0:0,1,2 1:4,5 3:8 6:14 7:16,17,18");
        QTest::newRow("server-side pages") << QList<int>{223, 240} << QStringLiteral("0:0,1,2 2:7 3:8 4:9 7:16,17,18");
        QTest::newRow("services") << QList<int>{16, 182, 472} << QStringLiteral("0:0,1,2 5:10,11,12 7:16,17,18");
        QTest::newRow("busy lamp only") << QList<int>{182} << QStringLiteral("0:0,1,2 5:10 7:16,17,18");
    }

    void sessionLayout()
    {
        QFETCH(QList<int>, switchedOn);
        QFETCH(QString, layout);
        // Every listed id is set each row, on or off, so a switch left on by an earlier row cannot
        // reach this one.
        for (int id : {7, 16, 83, 93, 108, 123, 152, 182, 223, 240, 344, 431, 472})
            Orbic::Testing::Driver::setSessionConfigValue(id, switchedOn.contains(id));
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        useStores(dataDir());
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.createPages(session);
        // this-> is needed because the fetched local QString named layout hides the static
        // function of the same name.
        QCOMPARE(this->layout(model), layout);
    }

    // A rebuild resets the views and forgets the page shown (its type stays for the next opening).
    void rebuildResetsTheModel()
    {
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.createPages(nullptr);
        // A page is active before the rebuild so the test can show what the rebuild does to it.
        model.activatePage(7);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &SettingsModel::activePageChanged);
        model.createPages(nullptr);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.count(), 1);
        // activePageChanged carries the page object as its first argument; after a rebuild it is
        // null because the old page object no longer exists.
        QCOMPARE(changed.first().first().value<QObject*>(), nullptr);
        QVERIFY(!model.activePage());
        // The type survives the rebuild, and activating it again below finds the new page object
        // of that type.
        QCOMPARE(model.activePageType(), 7);
        model.activatePage(7);
        QCOMPARE(model.activePage()->property("type").toInt(), 7);
    }

    // A request for a page, section and item reaches the item after its section.
    void activationReachesTheItem()
    {
        SettingsModel model(nullptr, nullptr);
        model.createPages(nullptr);
        // Advanced page, troubleshooting section 16, item with text id 119.
        model.activatePage(7, 16, 119);
        Utils::Settings::SettingsPage* page = model.getActivePage();
        Utils::Settings::SettingsSection* troubleshoot = page->getSections().first();
        Utils::Settings::SettingsItem* detailed = troubleshoot->getItems().at(1);
        // The item is picked by position, so this check fails plainly if the section's item order
        // changes.
        QCOMPARE(int(detailed->getTextId()), 119);
        QSignalSpy section(troubleshoot, &Utils::Settings::SettingsSection::activated);
        QSignalSpy item(detailed, &Utils::Settings::SettingsItem::activated);
        // The spies are created after activatePage returned and still catch the signals, so
        // activation reaches the section and item later, from the event loop; the wait lets it
        // arrive.
        QVERIFY(item.wait(1000));
        // By the time the item is activated, its section has been activated exactly once.
        QCOMPARE(section.count(), 1);
    }

    // Each provider hears whether its page is the one shown: the Media page meters the microphone only then.
    void providersHearTheActivePage()
    {
        // With 108 and 152 on, the Media page is built and sits at row 1, as sessionLayout's rows
        // show.
        for (int id : {108, 152})
            Orbic::Testing::Driver::setSessionConfigValue(id, true);
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        useStores(dataDir());
        SettingsModel model(nullptr, nullptr);
        model.createPages(session);
        // The content provider of a Media page is expected to be a MediaPageHandler; a null cast
        // fails the test here.
        auto* media = qobject_cast<Utils::Settings::MediaPageHandler*>(model.pages().at(1)->getContentProvider());
        QVERIFY(media);
        model.activatePage(1);
        QVERIFY(media->isMicrophoneLevelMonitorRunning());
        model.activatePage(0);
        QVERIFY(!media->isMicrophoneLevelMonitorRunning());
        model.activatePage(1);
        QVERIFY(media->isMicrophoneLevelMonitorRunning());
        // Closing the panel: no page is shown.
        model.activatePage(-1);
        QVERIFY(!media->isMicrophoneLevelMonitorRunning());
    }

    // A page whose last item goes leaves the model; General is shown instead when it was the page shown.
    void emptiedPageLeaves()
    {
        // Only 152 on: Media holds its audio section alone, and that section a single item.
        Orbic::Testing::Driver::setSessionConfigValue(108, false);
        Orbic::Testing::Driver::setSessionConfigValue(123, false);
        Orbic::Testing::Driver::setSessionConfigValue(152, true);
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        useStores(dataDir());
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.createPages(session);
        QCOMPARE(pageTypes(model).mid(0, 2), (QList<int>{0, 1}));
        model.activatePage(1);
        Utils::Settings::SettingsSection* audio = model.getActivePage()->getSections().first();
        QCOMPARE(audio->getItems().size(), 1);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &SettingsModel::activePageChanged);
        // Deleting the item object is what the model reacts to; no model call is made.
        delete audio->getItems().first();
        QCOMPARE(removed.count(), 1);
        // rowsRemoved passes parent, first and last; first is 1, the Media row.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        // The shown page was removed, so General (type 0) becomes the active page and one change
        // is announced.
        QCOMPARE(model.activePageType(), 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!pageTypes(model).contains(1));
    }

    void helpContexts_data()
    {
        // logged says whether the lookup must report a failure; 28 and 32 share one context, 1 and
        // 134 have none without a report, and 135 and 0 have none with a report.
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("logged");
        QTest::newRow("forwarding") << 28 << QStringLiteral("callForwarding") << false;
        QTest::newRow("forwarding when unreachable") << 32 << QStringLiteral("callForwarding") << false;
        QTest::newRow("ring detail") << 36 << QStringLiteral("simultaneousRingPersonal") << false;
        QTest::newRow("hide number") << 50 << QStringLiteral("hideNumber") << false;
        QTest::newRow("language") << 1 << QString() << false;
        QTest::newRow("clear cookies") << 134 << QString() << false;
        QTest::newRow("an error id") << 135 << QString() << true;
        QTest::newRow("none") << 0 << QString() << true;
    }

    void helpContexts()
    {
        QFETCH(int, textId);
        QFETCH(QString, context);
        QFETCH(bool, logged);
        QCOMPARE(Utils::Settings::SettingsPage::getHelpContextForItem(textId), context);
        // The failure message must appear exactly when the row expects a report.
        QCOMPARE(log().contains(QStringLiteral("false failed"), 4), logged);
    }

    // The focused object's help context: its own text id, else a parent's, else the page's.
    void helpContextOfTheFocusedObject()
    {
        // root has a property that has nothing to do with text ids, so walking up from focused
        // through middle to root finds no text id and gives -1.
        QObject root;
        root.setProperty("unrelated", 1);
        QObject* middle = new QObject(&root);
        QObject* focused = new QObject(middle);
        QCOMPARE(Utils::Settings::SettingsPage::focusedItemTextId(focused), -1);
        QVERIFY(log().contains(QStringLiteral("wasn't able to find settingsTextId from"), 0));
        // A null object also gives -1, with its own log message.
        QCOMPARE(Utils::Settings::SettingsPage::focusedItemTextId(nullptr), -1);
        QVERIFY(log().contains(QStringLiteral("object is NULL, returning Utils::Settings::SettingsItemTextId::Value(Invalid)"), 0));
        // With no item in view, the page's own help context is used; for General it is "general".
        Utils::Settings::SettingsPage page(Utils::Settings::SettingsPageType::General, nullptr, nullptr);
        QCOMPARE(page.getHelpContext(), QStringLiteral("general"));
    }

    // Which optional pages a session offers follows its configuration switches.
    void sessionPages_data()
    {
        // Unlike the layouts in sessionLayout, pages 5 and 6 appear here even with every switch
        // off, so pageTypesFor lists the pages a session offers without leaving out those that
        // turn out empty once built.
        QTest::addColumn<QList<int>>("switchedOn");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("nothing") << QList<int>{} << QList<int>{0, 5, 6, 7};
        QTest::newRow("media by comms database") << QList<int>{152} << QList<int>{0, 1, 5, 6, 7};
        QTest::newRow("call settings") << QList<int>{223} << QList<int>{0, 2, 3, 5, 6, 7};
        QTest::newRow("outgoing by 431") << QList<int>{431} << QList<int>{0, 3, 5, 6, 7};
        QTest::newRow("108 gives media and outgoing") << QList<int>{108} << QList<int>{0, 1, 3, 5, 6, 7};
        QTest::newRow("voicemail") << QList<int>{240} << QList<int>{0, 4, 5, 6, 7};
        QTest::newRow("all") << QList<int>{108, 123, 152, 223, 240, 431} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }

    void sessionPages()
    {
        QFETCH(QList<int>, switchedOn);
        QFETCH(QList<int>, pages);
        // Every id of the list is set each row, on or off, so rows do not inherit switches.
        for (int id : {108, 123, 152, 223, 240, 431})
            Orbic::Testing::Driver::setSessionConfigValue(id, switchedOn.contains(id));
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        QCOMPARE(SettingsModel::pageTypesFor(session), pages);
    }

    void activation()
    {
        // General, Extensions and Advanced.
        Utils::Settings::Keys::write(Utils::Settings::Keys::KApiProviderEnabled, true);
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.createPages(nullptr);
        QSignalSpy changed(&model, &SettingsModel::activePageChanged);
        QSignalSpy sections(&model, &SettingsModel::sectionActivated);

        // Page, section and item in one call: one page change, and one sectionActivated carrying
        // all three numbers.
        model.activatePage(7, 18, 130);
        QCOMPARE(changed.count(), 1);
        QObject* advanced = model.activePage();
        QVERIFY(advanced);
        QCOMPARE(advanced->property("type").toInt(), 7);
        QCOMPARE(sections.count(), 1);
        QCOMPARE(sections.last(), (QList<QVariant>{7, 18, 130}));
        // Row 2 is Advanced in this layout of General, Extensions and Advanced.
        QVERIFY(model.data(model.index(2), SettingsModel::ActiveRole).toBool());

        // The same page again with a section: no page change, but the section is shown.
        model.activatePage(7, 17);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(sections.count(), 2);

        // Closing remembers the page; reopening announces it again.
        model.activatePage(-1);
        // Closing announces null, yet activePage still returns the page and its row stays active,
        // so reopening can bring it back.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().value<QObject*>(), nullptr);
        QCOMPARE(model.activePage(), advanced);
        QVERIFY(model.data(model.index(2), SettingsModel::ActiveRole).toBool());
        model.activatePage(7);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().first().value<QObject*>(), advanced);

        // A page type of the enumeration that this build lacks: announced as none, type kept.
        model.activatePage(4, 9);
        QCOMPARE(changed.count(), 4);
        QVERIFY(!model.activePage());
        QCOMPARE(model.activePageType(), 4);
        QCOMPARE(sections.count(), 2);

        // Not a page type at all: logged, nothing changes.
        model.activatePage(42);
        // An invalid type changes neither the page nor the signals.
        QCOMPARE(changed.count(), 4);
        QVERIFY(log().contains(QStringLiteral("trying to activate unknown page: Utils::Settings::SettingsPageType::Value(42)"), 3));
    }

    // Other tests use these values as plain numbers, so they are pinned here; the gaps, such as
    // text id 14, section type 3 and page type 8, must stay invalid.
    void enumerationKeys()
    {
        using namespace Utils::Settings;
        QVERIFY(SettingsItemTextId::isValid(-1));
        QCOMPARE(int(SettingsItemTextId::AskBeforeHoldingCall), 13);
        QCOMPARE(int(SettingsItemTextId::TestCall), 25);
        QCOMPARE(int(SettingsItemTextId::CorvaneAnywhereLocation), 44);
        QCOMPARE(int(SettingsItemTextId::HideNumber), 50);
        QCOMPARE(int(SettingsItemTextId::ForwardCallAfterGreetingToNumber), 70);
        QCOMPARE(int(SettingsItemTextId::QueuesLineAvailability), 105);
        QCOMPARE(int(SettingsItemTextId::ConnectorVersion), 117);
        QCOMPARE(int(SettingsItemTextId::ClearAllCookies), 134);
        QCOMPARE(int(SettingsItemTextId::CallForwardingWhenBusyError), 143);
        QCOMPARE(int(SettingsItemTextId::QueuesPublishFailed), 154);
        QVERIFY(!SettingsItemTextId::isValid(14));
        QVERIFY(!SettingsSectionType::isValid(3));
        QVERIFY(SettingsSectionType::isValid(19));
        QVERIFY(!SettingsPageType::isValid(8));
        QCOMPARE(int(SettingsItemType::SelectableLabel), 25);
    }
};

// Supplies main for this test class; the moc include provides the meta-object code for its slots.
HARNESS_TEST_MAIN(TestSettingsModel)
#include "tst_settings_model.moc"
