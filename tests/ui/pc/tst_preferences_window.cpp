/*
 * Drives the running program through its preferences panel. A request names a page, section and
 * item; the slots check the focused control, the active page, the help context and that the
 * control is in view. Other slots walk every page and the server-side pages saving screenshots,
 * and check the wheel over a ring count, the Calls menu entries, the Media page's test call and a
 * live language change. initTestCase initializes once and unhooks quit, and cleanup signs out
 * after each slot, so each slot that needs an account signs in itself. The helpers search the Qt
 * Quick item tree and the active page's settings items breadth-first.
 */
#include <harness/test_case.h>

#include "application_test_support.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"

#include <Orbic/Client.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CallServicesDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace Utils::Settings;

// The preferences in the program's own windows: a request for a page, section and item opens the panel of the
// login or main window and focuses that item's control; a language chosen on the General page translates the open
// windows at once.
class TestPreferencesWindow : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    static QAction* action(int id) { return ApplicationTest::action(id); }
    static bool signIn(const QString& user = QStringLiteral("demo@halvor.example")) { return ApplicationTest::signIn(user); }
    static bool signOut() { return ApplicationTest::signOut(); }

    // Searches breadth-first from the window's content item and returns the first visible item
    // with that object name. The children of hidden items are still searched.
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

    // The text id of the control that has the keyboard focus in the window.
    static int focusedTextId(QQuickWindow* window)
    {
        return SettingsPage::focusedItemTextId(window->activeFocusItem());
    }

    static void save(QQuickWindow* window, const QString& name)
    {
        // With no folder set, nothing is saved and the slots go on as before.
        const QString folder = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // A failing QVERIFY here returns only from this helper. The calling slot is marked failed
        // but carries on.
        QVERIFY(window->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    // Collects the items of each section of the active page, then their children level by level.
    // The result is empty when no page is active.
    static QList<SettingsItem*> activePageItems()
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

    // Gives true for an empty page. That is why the callers wait for items to appear before they
    // wait on this.
    static bool nothingWaits()
    {
        for (const SettingsItem* item : activePageItems()) {
            if (item->isWaiting())
                return false;
        }
        return true;
    }

    static bool servicesSettled()
    {
        Orbic::Sessions::SessionManagerBase* session = app()->client()->currentSession();
        // Used as a qWaitFor predicate. It is true once there is a session, its call settings
        // handler exists and is ready, and the four other services report done.
        return session && session->callSettingsHandler() && session->callSettingsHandler()->isReady()
            && session->simultaneousRingController()->getDone() && session->anywhereController()->getDone()
            && session->voicemailSettingsHandler()->getDone() && session->callCenterAgentHandler()->getDone();
    }

    // The preferences' scroll position: 0 at the top, 1 at the end. False when the page does not scroll.
    static bool scrollTo(QQuickWindow* window, double where)
    {
        QQuickItem* view = find(window, QStringLiteral("settingsScrollView"));
        auto* flickable = view ? view->property("flickableItem").value<QQuickItem*>() : nullptr;
        if (!flickable)
            return false;
        // room is how far the content overflows the view. For example, a content height of 1500
        // and a height of 900 give 600, so where 1 sets contentY to 600 and where 0.5 sets it to
        // 300.
        const double room = flickable->property("contentHeight").toDouble() - flickable->height();
        // Zero or negative room means the whole page fits, and nothing is scrolled.
        if (room <= 0)
            return false;
        flickable->setProperty("contentY", room * where);
        return true;
    }

    // Every line of a page's screenshot at the top and, for a page longer than the window, at its end.
    void saveWhole(QQuickWindow* window, const QString& name)
    {
        scrollTo(window, 0);
        // The 150 ms waits let the view repaint at its new position before the window is grabbed.
        QTest::qWait(150);
        save(window, name);
        if (scrollTo(window, 1)) {
            QTest::qWait(150);
            save(window, name + QStringLiteral("_end"));
            // Scrolls back to the top, so the next step starts from the top.
            scrollTo(window, 0);
        }
    }

    // Walks the items the same way as activePageItems, but stops at the first item with the text
    // id. It returns null when there is none or no page is active.
    SettingsItem* itemOf(int textId) const
    {
        const SettingsPage* page = app()->settingsModel()->getActivePage();
        if (!page)
            return nullptr;
        QList<SettingsItem*> items;
        for (const SettingsSection* section : page->getSections())
            items << section->getItems();
        while (!items.isEmpty()) {
            SettingsItem* item = items.takeFirst();
            if (item->getTextId() == textId)
                return item;
            items << item->getChildItems();
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app());
        QVERIFY(app()->initialize());
        // The disconnect must succeed, or signing out in cleanup would end the test process.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    void cleanup()
    {
        QVERIFY(signOut());
        Harness::TestCase::cleanup();
    }

    // Signed out the request opens the login window's panel on the page, scrolls to the section and focuses the
    // item.
    void requestInTheLoginWindow()
    {
        QML::LoginWindow* login = app()->loginWindow();
        login->showLogin(false, false);
        QVERIFY(QTest::qWaitForWindowExposed(login));
        app()->openPreferences(SettingsPageType::Advanced, SettingsSectionType::Proxy,
                               SettingsItemTextId::ProxyRestartText);
        QVERIFY(login->settingsVisible());
        // Focus moves only after the page has opened, so the check is retried.
        QTRY_COMPARE(focusedTextId(login), int(SettingsItemTextId::ProxyRestartText));
        QCOMPARE(app()->settingsModel()->activePageType(), int(SettingsPageType::Advanced));
        QCOMPARE(login->helpContext(), QStringLiteral("advanced"));
        save(login, QStringLiteral("prefs_login_advanced"));
        // Back to the sign-in form: no page is shown.
        QTest::mouseClick(login, Qt::LeftButton, Qt::NoModifier,
                          find(login, QStringLiteral("settingsBackButton"))->mapToScene(QPointF(5, 5)).toPoint());
        // Leaving the panel hides it and sets the active page type to -1, meaning no page.
        QTRY_VERIFY(!login->settingsVisible());
        QCOMPARE(app()->settingsModel()->activePageType(), -1);
    }

    // Signed in the same request opens the main window's panel.
    void requestInTheMainWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
        // Each row pairs a page with a section and an item in it. They travel as ints through the
        // test data and are cast back below.
        QTest::newRow("hold confirmation") << int(SettingsPageType::General) << int(SettingsSectionType::Notifications)
                                           << int(SettingsItemTextId::AskBeforeHoldingCall);
        QTest::newRow("camera") << int(SettingsPageType::Media) << int(SettingsSectionType::Video)
                                << int(SettingsItemTextId::VideoCaptureDevices);
        QTest::newRow("call bridge PIN") << int(SettingsPageType::Advanced) << int(SettingsSectionType::Credentials)
                                         << int(SettingsItemTextId::VuDevoPin1);
        QTest::newRow("connector") << int(SettingsPageType::Extensions) << int(SettingsSectionType::ManageExtensions)
                                   << int(SettingsItemTextId::ConnectorName);
    }

    void requestInTheMainWindow()
    {
        QFETCH(int, page);
        QFETCH(int, section);
        QFETCH(int, item);
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        app()->openPreferences(SettingsPageType::Value(page), SettingsSectionType::Value(section),
                               SettingsItemTextId::Value(item));
        QTRY_COMPARE(window->activeView(), QStringLiteral("settingsView"));
        // Focus reaches the control asynchronously, after the view switches to the settings view.
        QTRY_COMPARE(focusedTextId(window), item);
        QCOMPARE(app()->settingsModel()->activePageType(), page);
        QCOMPARE(window->helpContext(), SettingsPage::helpContextFor(SettingsPageType::Value(page)));
        // The control is in view.
        QQuickItem* focused = window->activeFocusItem();
        const QPointF top = focused->mapToScene(QPointF(0, 0));
        // The top of the focused control must lie inside the window's height, so the panel
        // scrolled it into view.
        QVERIFY2(top.y() >= 0 && top.y() < window->height(), qPrintable(QString::number(top.y())));
    }

    // Every page of the main window's panel, as the user sees it: the demo account has every page.
    void everyPage()
    {
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A fixed size makes the screenshots the same size on each run and decides which pages
        // scroll.
        window->resize(360, 720);
        window->showSettings();
        QTRY_VERIFY(find(window, QStringLiteral("settingsPageSelector")));
        const QList<SettingsPage*> pages = app()->settingsModel()->pages();
        QList<int> types;
        for (SettingsPage* page : pages)
            types.append(page->getType());
        // The demo account must see eight pages, with types 0 through 7 in this order.
        QCOMPARE(types, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        for (SettingsPage* page : pages) {
            app()->settingsModel()->activatePage(page->getType());
            // The selector title changing to the page's title shows that the switch is done. A
            // short wait then lets the page settle before the grab.
            QTRY_COMPARE(find(window, QStringLiteral("settingsPageSelectorTitle"))->property("text").toString(),
                         page->title());
            QTest::qWait(100);
            save(window, QStringLiteral("prefs_") + SettingsPage::helpContextFor(page->getType()));
        }
        // The page list.
        QQuickItem* selector = find(window, QStringLiteral("settingsPageSelector"));
        // A click 20 by 10 points inside the selector opens the page-list popup. Escape closes it
        // again.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, selector->mapToScene(QPointF(20, 10)).toPoint());
        QTRY_VERIFY(find(window, QStringLiteral("settingsPagePopup")));
        QTest::qWait(100);
        save(window, QStringLiteral("prefs_page_list"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!find(window, QStringLiteral("settingsPagePopup")));
    }

    // The server-side pages once the server has answered, as the user sees them: each page whole, then the
    // Incoming Calls page with its groups open, a location's details shown, a refused change and a change on its
    // way to the server.
    void serverSidePages()
    {
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // qWaitFor polls servicesSettled until it is true or the default timeout ends.
        QVERIFY(QTest::qWaitFor(servicesSettled));
        window->resize(380, 900);
        const QList<SettingsPageType::Value> pages{SettingsPageType::IncomingCalls, SettingsPageType::OutgoingCalls,
                                                   SettingsPageType::Voicemail, SettingsPageType::Services};
        for (SettingsPageType::Value type : pages) {
            app()->openPreferences(type);
            QTRY_COMPARE(window->activeView(), QStringLiteral("settingsView"));
            QTRY_COMPARE(app()->settingsModel()->activePageType(), int(type));
            // Items must appear first, because nothingWaits is already true for an empty page.
            QTRY_VERIFY(!activePageItems().isEmpty());
            QTRY_VERIFY(nothingWaits());
            saveWhole(window, QStringLiteral("prefs_server_") + SettingsPage::helpContextFor(type));
        }

        // Highlight to Call on: its help and hotkey show.
        app()->openPreferences(SettingsPageType::OutgoingCalls);
        QTRY_VERIFY(itemOf(SettingsItemTextId::HighlightCall));
        // Turning the item on is what shows its help and hotkey controls, which the combo box
        // check waits for.
        itemOf(SettingsItemTextId::HighlightCall)->setOn(true);
        QTRY_VERIFY(find(window, QStringLiteral("settingsComboBoxControl")));
        QTRY_VERIFY(nothingWaits());
        saveWhole(window, QStringLiteral("prefs_server_outgoingcalls_highlight"));

        Orbic::Sessions::SessionManagerBase* session = app()->client()->currentSession();
        app()->openPreferences(SettingsPageType::IncomingCalls);
        QTRY_VERIFY(itemOf(SettingsItemTextId::SimultaneousRing));
        QTRY_VERIFY(nothingWaits());
        // Simultaneous ring switched on: its numbers show.
        itemOf(SettingsItemTextId::SimultaneousRing)->setOn(true);
        QTRY_VERIFY(nothingWaits());
        QVERIFY(itemOf(SettingsItemTextId::SimultaneousRing)->isOn());
        // The first location's details.
        QQuickItem* expand = find(window, QStringLiteral("settingsLocationExpand"));
        QVERIFY(expand);
        // Scrolls to the end, so the expand control is on screen before its centre is clicked.
        scrollTo(window, 1);
        QTest::qWait(150);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          expand->mapToScene(QPointF(expand->width() / 2, expand->height() / 2)).toPoint());
        QTRY_VERIFY(find(window, QStringLiteral("settingsLocationDetails")));
        // A refused change of do not disturb.
        Orbic::Services::CallSettingsObject* dnd =
            session->callSettingsHandler()->getCallSettingsObject(Orbic::Services::CallSettingsObject::DoNotDisturb);
        // The next request for do-not-disturb fails with code 503 and the given text. The item
        // then shows the text and the code on two lines.
        Orbic::Testing::CallServicesDriver::failNextRequest(dnd, 5, 503, QStringLiteral("Service unavailable"));
        itemOf(SettingsItemTextId::DoNotDisturb)->setOn(true);
        QTRY_VERIFY(nothingWaits());
        QCOMPARE(itemOf(SettingsItemTextId::DoNotDisturb)->getErrorText(),
                 QStringLiteral("Service unavailable\nError Code: 503"));
        saveWhole(window, QStringLiteral("prefs_server_incomingcalls_open"));
        // Call waiting on its way to the server.
        Orbic::Testing::CallServicesDriver::setHoldAnswers(true);
        itemOf(SettingsItemTextId::CallWaiting)->setOn(false);
        QTRY_VERIFY(find(window, QStringLiteral("settingsBusyIndicator")));
        scrollTo(window, 0);
        QTest::qWait(150);
        save(window, QStringLiteral("prefs_server_incomingcalls_busy"));
        Orbic::Testing::CallServicesDriver::setHoldAnswers(false);
        QTRY_VERIFY(nothingWaits());
        QVERIFY(!find(window, QStringLiteral("settingsBusyIndicator")));
        // Once released, the change went through, so call waiting is off.
        QVERIFY(!itemOf(SettingsItemTextId::CallWaiting)->isOn());
    }

    // Turning the mouse wheel over the forwarding's ring count scrolls the page and changes nothing.
    void wheelOverTheRingCount()
    {
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor(servicesSettled));
        // A short window makes the Incoming Calls page taller than the view, so the wheel has room
        // to scroll it.
        window->resize(380, 520);
        app()->openPreferences(SettingsPageType::IncomingCalls);
        QTRY_VERIFY(itemOf(SettingsItemTextId::CallForwardingWhenUnaswered));
        QTRY_VERIFY(nothingWaits());
        QQuickItem* rings = nullptr;
        // The double parentheses let the assignment run inside each retry, keeping the found item.
        QTRY_VERIFY((rings = find(window, QStringLiteral("settingsCallForwardingRings"))));
        QQuickItem* view = find(window, QStringLiteral("settingsScrollView"));
        auto* flickable = view->property("flickableItem").value<QQuickItem*>();
        QVERIFY(flickable);
        QTest::qWait(100);
        const double before = flickable->property("contentY").toDouble();
        const QPointF at = rings->mapToScene(QPointF(rings->width() / 2, rings->height() / 2));
        // An angle delta of (0, -120) is one notch downward, with no pixel delta, no buttons and
        // no inverted direction.
        QWheelEvent wheel(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window, &wheel);
        QTest::qWait(100);
        // The ring count stays at 4 in both the control and the item, while contentY grows: the
        // wheel went to the page, not to the combo box.
        QCOMPARE(rings->property("currentText").toString(), QStringLiteral("4"));
        QCOMPARE(itemOf(SettingsItemTextId::CallForwardingWhenUnaswered)->property("numberOfRings").toString(),
                 QStringLiteral("4"));
        QVERIFY(nothingWaits());
        QVERIFY(flickable->property("contentY").toDouble() > before);
    }

    // Where the toolbar does not offer them, the Calls menu has Incoming Calls and Outgoing Calls, which open their
    // pages.
    void callsMenuOpensTheCallPages()
    {
        // The session config value is set only for the sign-in and put back right after. It is
        // restored before the result is checked, so a failed sign-in does not leave it changed.
        Orbic::Testing::Driver::setSessionConfigValue(444, false);
        const bool signedIn = signIn();
        Orbic::Testing::Driver::setSessionConfigValue(444, true);
        QVERIFY(signedIn);
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Utils::MenuBarHandler* bar = window->menuBarHandler();
        QVERIFY(bar);
        // Each menu action id is paired with the page type it must open.
        const QList<QPair<int, int>> entries{{Providers::IncomingCalls, SettingsPageType::IncomingCalls},
                                             {Providers::OutgoingCalls, SettingsPageType::OutgoingCalls}};
        for (const auto& entry : entries) {
            Utils::Menu::MenuItem* menuEntry = nullptr;
            QList<Utils::Menu::MenuModel*> models{bar->getMenuModel()};
            // A breadth-first search over the menu models. It takes a provider-action item with
            // the wanted id, and queues the menu model of any other item that has one.
            while (!models.isEmpty() && !menuEntry) {
                for (Utils::Menu::MenuItem* candidate : models.takeFirst()->getItems()) {
                    if (candidate->getLayoutItemType() == Utils::MenuBar::ItemType::EProviderAction
                        && candidate->getId() == entry.first)
                        menuEntry = candidate;
                    else if (candidate->getMenuModel())
                        models << candidate->getMenuModel();
                }
            }
            QVERIFY2(menuEntry, qPrintable(QString::number(entry.first)));
            QTRY_VERIFY(menuEntry->isVisible() && menuEntry->isEnabled());
            // Starting from the General page makes the trigger's page switch visible to the check
            // below.
            app()->settingsModel()->activatePage(SettingsPageType::General);
            menuEntry->trigger();
            QTRY_COMPARE(window->activeView(), QStringLiteral("settingsView"));
            QTRY_COMPARE(app()->settingsModel()->activePageType(), entry.second);
        }
    }

    // The Media page's Test Call places a call to the echo service, and follows whether the action is usable.
    void testCallFromTheMediaPage()
    {
        QVERIFY(signIn());
        app()->openPreferences(SettingsPageType::Media, SettingsSectionType::TestCall, SettingsItemTextId::TestCall);
        QML::MainWindow* window = app()->getMainWindow();
        QTRY_COMPARE(focusedTextId(window), int(SettingsItemTextId::TestCall));
        SettingsItem* button = itemOf(SettingsItemTextId::TestCall);
        QVERIFY(button);
        Orbic::Controllers::CommsSessionController* comms = app()->client()->currentSession()->commsSessionController();
        QVERIFY(comms->commsList().isEmpty());
        // Return activates the focused Test Call control, which starts a communication in the
        // session.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(comms->commsList().size(), 1);
        Orbic::Controllers::CommunicationSession* call = comms->commsList().first();
        // The state is a set of bits, and the Call bit must be among them.
        QVERIFY(call->getState() & Orbic::Controllers::CommunicationSession::Call);

        // The button's enabled state follows the action at once, without waiting for events.
        action(Providers::TestCall)->setEnabled(false);
        QVERIFY(!button->isEnabled());
        action(Providers::TestCall)->setEnabled(true);
        QVERIFY(button->isEnabled());
    }

    // A language chosen on the General page translates the open windows at once; choosing English again restores
    // them.
    void languageChangeTranslatesTheWindows()
    {
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        app()->openPreferences(SettingsPageType::General);
        QTRY_VERIFY(find(window, QStringLiteral("settingsPageSelectorTitle")));
        QCOMPARE(find(window, QStringLiteral("settingsPageSelectorTitle"))->property("text").toString(),
                 QStringLiteral("General"));
        SettingsItem* languages = itemOf(SettingsItemTextId::Languages);
        QVERIFY(languages);
        QCOMPARE(languages->getValue(), QStringLiteral("English"));
        languages->setValue(QStringLiteral("Deutsch"));
        // Choosing a language stores its code under the active-language setting straight away.
        QCOMPARE(Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("settings/language/active"))
                     .toString(),
                 QStringLiteral("de"));
        QTRY_COMPARE(find(window, QStringLiteral("settingsPageSelectorTitle"))->property("text").toString(),
                     QStringLiteral("Allgemein"));
        // The translated description appears only after the windows have been retranslated, so the
        // check is retried.
        QTRY_COMPARE(itemOf(SettingsItemTextId::RememberPassword)->getDescription(), QStringLiteral("Passwort speichern"));
        QTRY_COMPARE(action(Providers::Preferences)->text(), QStringLiteral("&Einstellungen..."));
        // The choice stays shown.
        QCOMPARE(languages->getValue(), QStringLiteral("Deutsch"));
        save(window, QStringLiteral("prefs_general_de"));

        // Choosing English again must turn the title and the action text back.
        languages->setValue(QStringLiteral("English"));
        QTRY_COMPARE(find(window, QStringLiteral("settingsPageSelectorTitle"))->property("text").toString(),
                     QStringLiteral("General"));
        QTRY_COMPARE(action(Providers::Preferences)->text(), QStringLiteral("&Preferences..."));
    }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestPreferencesWindow>(argc, argv);
}

#include "tst_preferences_window.moc"
