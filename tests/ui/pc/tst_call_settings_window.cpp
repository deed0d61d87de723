/*
 * Drives the running program's call-settings UI against a simulated provider: each test signs in,
 * opens a settings page or the preferences button's menu, and checks what is shown against the
 * server values exposed by CallServicesDriver. The static helpers read the UI without clicking.
 * They walk the active settings page breadth-first, search the QML scene for visible items, look
 * up menu entries by text and count Qt warnings in the harness log. signedInWindow is the common
 * entry point: it signs in, waits for the window and for every call service to report done, then
 * fixes the window size. cleanup signs out after every test function, so each one starts from a
 * fresh session, and screenshots are written only when a screenshot folder is configured.
 */
#include <harness/test_case.h>

#include "application_test_support.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "libqml/components/main_window.h"

#include <Orbic/Client.h>
#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Testing/CallServicesDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QQuickItem>

using namespace Utils::Settings;
using Orbic::Services::CallSettingsObject;
using Orbic::Testing::CallServicesDriver;

// The server-side call settings in the running program: the Incoming Calls, Outgoing Calls, Voicemail and Services
// pages of the main window, and the call-settings switches of its preferences button, all on the demo account of
// the simulated provider.
class TestCallSettingsWindow : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    // Returns the client's current session, which callers must expect to be null; servicesSettled
    // checks for that before using it.
    static Orbic::Sessions::SessionManagerBase* session() { return app()->client()->currentSession(); }

    // Breadth-first search of the scene from the content item, returning the first visible item
    // with this object name or nullptr. Children of hidden items are still queued, so a visible
    // item under a hidden parent can still match.
    static QQuickItem* find(QQuickWindow* window, const QString& name)
    {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->isVisible() && item->objectName() == name)
                return item;
            pending << item->childItems();
        }
        return nullptr;
    }

    // Writes nothing unless PARLANCE_SCREENSHOT_DIR is set; otherwise "incoming" becomes
    // callsettings_incoming.png in that folder. A failed save marks the test failed, but QVERIFY
    // only returns from this helper, so the caller keeps running.
    static void save(const QImage& image, const QString& name)
    {
        const QString folder = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // mkpath creates any missing parent folders and also succeeds when the folder already
        // exists.
        QDir().mkpath(folder);
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("callsettings_%1.png").arg(name))));
    }

    // Flattens the active page into one list: every section's top-level items first, then their
    // descendants level by level. The list is empty when no page is active.
    static QList<SettingsItem*> pageItems()
    {
        QList<SettingsItem*> all;
        const SettingsPage* page = app()->settingsModel()->getActivePage();
        if (!page)
            return all;
        QList<SettingsItem*> pending;
        for (const SettingsSection* section : page->getSections())
            pending << section->getItems();
        while (!pending.isEmpty()) {
            SettingsItem* item = pending.takeFirst();
            all << item;
            pending << item->getChildItems();
        }
        return all;
    }

    // Walks the page again on every call, so inside QTRY_VERIFY it sees items created after the
    // page opened. Returns nullptr until an item with this text id exists.
    static SettingsItem* itemOf(int textId)
    {
        for (SettingsItem* item : pageItems()) {
            if (item->getTextId() == textId)
                return item;
        }
        return nullptr;
    }

    // True when no item on the active page has a request outstanding, and also true for an empty
    // page or no page at all.
    static bool nothingWaits()
    {
        for (const SettingsItem* item : pageItems()) {
            if (item->isWaiting())
                return false;
        }
        return true;
    }

    // Ready only when the session exists and all five call-service handlers and controllers have
    // finished their first load. A null session yields false, so qWaitFor keeps polling.
    static bool servicesSettled()
    {
        Orbic::Sessions::SessionManagerBase* current = session();
        return current && current->callSettingsHandler()->isReady() && current->simultaneousRingController()->getDone()
            && current->anywhereController()->getDone() && current->voicemailSettingsHandler()->getDone()
            && current->callCenterAgentHandler()->getDone();
    }

    // Returns nullptr on any failed step so that callers only need QVERIFY(window).
    QML::MainWindow* signedInWindow()
    {
        if (!ApplicationTest::signIn())
            return nullptr;
        QML::MainWindow* window = app()->getMainWindow();
        // qWaitFor polls servicesSettled until it is true or the default five-second timeout runs
        // out.
        if (!window || !QTest::qWaitForWindowExposed(window) || !QTest::qWaitFor(servicesSettled))
            return nullptr;
        // A fixed 380 by 940 size keeps screenshots comparable and gives the fixed coordinates
        // used for popups and crops.
        window->resize(380, 940);
        return window;
    }

    static Utils::CallSettingsToolbarHelper* toolbar(QML::MainWindow* window)
    {
        // qobject_cast yields nullptr when the window's helper is missing or of another type.
        return qobject_cast<Utils::CallSettingsToolbarHelper*>(window->getCallSettingsToolbarHelper());
    }

    // First entry whose text matches exactly, or nullptr; callers in toolbarMenu dereference the
    // result directly.
    static Utils::Menu::MenuItem* entry(Utils::Menu::MenuModel* model, const QString& text)
    {
        for (Utils::Menu::MenuItem* item : model->getItems()) {
            if (item->getText() == text)
                return item;
        }
        return nullptr;
    }

    int qtWarnings()
    {
        int count = 0;
        // Counts records from the "QtLogger" logger at level 3 or above. Tests compare the count
        // before and after an action, so only new warnings matter.
        for (const Lattix::Core::Logging::Record& record : log().records()) {
            if (record.logger == QLatin1String("QtLogger") && record.level >= 3)
                ++count;
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app());
        QVERIFY(app()->initialize());
        // Cuts the client's quit signal off from the application's cbQuit slot for the whole run.
        // QVERIFY also requires that the connection existed, since disconnect returns false
        // otherwise.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    void cleanup()
    {
        // Runs after every test function and every data row, so each test signs in again through
        // signedInWindow.
        QVERIFY(ApplicationTest::signOut());
        Harness::TestCase::cleanup();
    }

    // Each server-side page shows the demo account's values once the server has answered, without a warning of
    // the scenes.
    void everyServerPage_data()
    {
        // Columns: the page to open, the screenshot name, and one item on that page with its
        // expected state in the demo data.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sample");
        QTest::addColumn<bool>("sampleOn");
        QTest::newRow("incoming") << int(SettingsPageType::IncomingCalls) << "incoming"
                                  << int(SettingsItemTextId::CallWaiting) << true;
        QTest::newRow("outgoing") << int(SettingsPageType::OutgoingCalls) << "outgoing"
                                  << int(SettingsItemTextId::HideNumber) << false;
        QTest::newRow("voicemail") << int(SettingsPageType::Voicemail) << "voicemail"
                                   << int(SettingsItemTextId::SendBusyCallsToVoicemail) << true;
        QTest::newRow("services") << int(SettingsPageType::Services) << "services"
                                  << int(SettingsItemTextId::PresenceRuleBusySilentAlertMode) << true;
    }
    void everyServerPage()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(int, sample);
        QFETCH(bool, sampleOn);
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        // Taken before the page opens, so the final comparison covers only warnings raised while
        // opening and refreshing it.
        const int warningsBefore = qtWarnings();
        app()->openPreferences(SettingsPageType::Value(page));
        QTRY_COMPARE(window->activeView(), QStringLiteral("settingsView"));
        QTRY_COMPARE(app()->settingsModel()->activePageType(), page);
        // Waits until the sample item exists, which means the page has been built; its state is
        // read only after every refresh request is answered.
        QTRY_VERIFY(itemOf(sample));
        // The page's refresh has been answered.
        QTRY_VERIFY(nothingWaits());
        QCOMPARE(itemOf(sample)->isOn(), sampleOn);
        // Gives the scene a moment to render before the window is grabbed.
        QTest::qWait(200);
        save(window->grabWindow(), name);
        QCOMPARE(qtWarnings(), warningsBefore);
    }

    // The switches of the preferences button: one entry per offered service, with the services' states.
    void toolbarMenu()
    {
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        Utils::CallSettingsToolbarHelper* helper = toolbar(window);
        QVERIFY(helper);
        QVERIFY(helper->isToolbarEnabled());
        Utils::Menu::MenuModel* model = helper->getMenuModel();
        QStringList visible;
        // Collects the texts of visible, non-separator entries in menu order; the comparison below
        // depends on that order.
        for (const Utils::Menu::MenuItem* item : model->getItems()) {
            if (item->isVisible() && !item->isSeparator())
                visible << item->getText();
        }
        QCOMPARE(visible, (QStringList{"Do Not Disturb", "Call Forwarding", "Remote Office", "Corvane Anywhere",
                                       "Simultaneous Ring", "Block My Caller ID", "Incoming Calls", "Outgoing Calls"}));
        // Forwarding when busy is on in the demo data, so Call Forwarding is checked; the first Anywhere location
        // is active.
        QVERIFY(entry(model, QStringLiteral("Call Forwarding"))->isChecked());
        QVERIFY(entry(model, QStringLiteral("Corvane Anywhere"))->isChecked());
        QVERIFY(!entry(model, QStringLiteral("Do Not Disturb"))->isChecked());

        QMenu* menu = helper->getMenu();
        // The QPointer becomes null when the menu is destroyed, which the last check requires
        // after the menu hides.
        QPointer<QMenu> guard(menu);
        // Opens the menu 120 pixels from the window's left edge and 300 pixels above its bottom,
        // converted to screen coordinates.
        menu->popup(window->mapToGlobal(QPoint(120, window->height() - 300)));
        QTRY_VERIFY(helper->isMenuVisible());
        QTest::qWait(200);
        save(menu->grab().toImage(), QStringLiteral("toolbar"));
        // The forwarding submenu.
        QMenu* forwarding = nullptr;
        // Finds the submenu through its action's text; if several actions matched, the last one
        // would win.
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Call Forwarding"))
                forwarding = action->menu();
        }
        QVERIFY(forwarding);
        QStringList kinds;
        // Labels each action with its state, for example an enabled, checked busy entry becomes
        // "Call Forward Busy (on)" and a disabled one gets " (disabled)".
        for (QAction* action : forwarding->actions()) {
            if (!action->isSeparator())
                kinds << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"))
                             + (action->isChecked() ? QStringLiteral(" (on)") : QString());
        }
        QCOMPARE(kinds, (QStringList{"Call Forward Always", "Call Forward Busy (on)", "Call Forward No Answer",
                                     "Call Forward Not Reachable (disabled)", "Configure"}));
        // Shows the submenu beside the main menu's top-right corner so it can be grabbed on its
        // own.
        forwarding->popup(menu->geometry().topRight());
        QTest::qWait(200);
        save(forwarding->grab().toImage(), QStringLiteral("toolbar_forwarding"));
        forwarding->hide();
        menu->hide();
        QTRY_VERIFY(!helper->isMenuVisible());
        QTRY_VERIFY(!guard);
    }

    // The toolbar and the pages show the same state of a service: a switch on one side reaches the server and the
    // other side follows; a change made on the server reaches both.
    void toolbarAndPagesAgree_data()
    {
        // Each row pairs a page item with the toolbar entry and call-settings type that control
        // the same service.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("entryText");
        QTest::newRow("do not disturb") << int(SettingsPageType::IncomingCalls) << int(SettingsItemTextId::DoNotDisturb)
                                        << int(CallSettingsObject::DoNotDisturb) << "Do Not Disturb";
        QTest::newRow("block caller id") << int(SettingsPageType::OutgoingCalls) << int(SettingsItemTextId::HideNumber)
                                         << int(CallSettingsObject::HideNumber) << "Block My Caller ID";
    }
    void toolbarAndPagesAgree()
    {
        QFETCH(int, page);
        QFETCH(int, textId);
        QFETCH(int, type);
        QFETCH(QString, entryText);
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        app()->openPreferences(SettingsPageType::Value(page));
        QTRY_VERIFY(itemOf(textId));
        QTRY_VERIFY(nothingWaits());
        SettingsItem* item = itemOf(textId);
        Utils::Menu::MenuItem* switchEntry = entry(toolbar(window)->getMenuModel(), entryText);
        QVERIFY(switchEntry);
        // Key under which CallServicesDriver stores this service's server values.
        const QString service = QStringLiteral("callSettings/%1").arg(type);
        // Precondition: the service starts off in the demo data, so the first trigger switches it
        // on.
        QVERIFY(!item->isOn());

        // From the toolbar: the page shows the request waiting, then the server's answer.
        switchEntry->trigger();
        // The page changes at once and marks the item waiting before any answer arrives; the test
        // then waits for the server to confirm.
        QVERIFY(item->isOn());
        QVERIFY(item->isWaiting());
        QTRY_VERIFY(!item->isWaiting());
        QCOMPARE(CallServicesDriver::serverValue(session(), service, QStringLiteral("active")), QVariant(true));
        QVERIFY(switchEntry->isChecked());

        // From the page.
        item->setOn(false);
        // The toolbar entry follows the page switch immediately, while the request is still
        // waiting.
        QVERIFY(!switchEntry->isChecked());
        QTRY_VERIFY(!item->isWaiting());
        QCOMPARE(CallServicesDriver::serverValue(session(), service, QStringLiteral("active")), QVariant(false));

        // A refused request brings the old state back on both sides and shows the server's error on the page.
        CallServicesDriver::failNextRequest(session()->callSettingsHandler()->getCallSettingsObject(
                                                CallSettingsObject::Type(type)),
                                            5, 503, QStringLiteral("Service unavailable"));
        // The failure is armed on this service's settings object, so only the next request for
        // this service is refused.
        switchEntry->trigger();
        QTRY_VERIFY(!item->isWaiting());
        // After the refusal both sides show off again, the state before the trigger.
        QVERIFY(!item->isOn());
        QVERIFY(!switchEntry->isChecked());
        // The page error combines the server message and the status code on a second line.
        QCOMPARE(item->getErrorText(), QStringLiteral("Service unavailable\nError Code: 503"));

        // Another device switches the service on.
        QVERIFY(CallServicesDriver::changeOnServer(session(), service, QStringLiteral("active"), true));
        // Checked without QTRY, so the server change must reach the page item and the toolbar
        // entry before changeOnServer returns.
        QVERIFY(item->isOn());
        QVERIFY(switchEntry->isChecked());
    }

    // The badge of the preferences button shows while calls do not reach the user as usual.
    void badgeFollowsTheServices()
    {
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        // find only returns visible items, so this requires the badge to be hidden or absent at
        // first.
        QVERIFY(!find(window, QStringLiteral("callSettingsBadge")));
        QVERIFY(CallServicesDriver::changeOnServer(session(), QStringLiteral("callSettings/1"), QStringLiteral("active"),
                                                   true));
        QTRY_VERIFY(find(window, QStringLiteral("callSettingsBadge")));
        // The tooltip lists one enabled service per line: the service just switched on plus the
        // forwarding and Anywhere services already active in the demo data.
        QCOMPARE(toolbar(window)->getCallSettingsTooltip(),
                 QStringLiteral("Do Not Disturb enabled\nCall Forwarding enabled\nCorvane Anywhere enabled"));
        QTest::qWait(100);
        // Crops the bottom 60-pixel strip across the full window width, where the preferences
        // button and its badge are.
        save(window->grabWindow().copy(0, window->height() - 60, window->width(), 60), QStringLiteral("badge"));
    }
};

int main(int argc, char** argv)
{
    // Hands argument parsing and the test run to the shared application test runner for this test
    // class.
    return ApplicationTest::run<TestCallSettingsWindow>(argc, argv);
}

#include "tst_call_settings_window.moc"
