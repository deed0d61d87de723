// The menu bars of the login window and of the main window over a session of the simulated core: each menu-bar
// entry does what it stands for, by the window's objects, and its enabled, visible and checked states follow them.

#include "menu_test_support.h"
#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "Dialogs/message_window.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/image_provider_helper.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QWindow>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;
namespace MenuBar = Utils::MenuBar;
using ActionId = MenuBar::ActionId;
using MenuId = MenuBar::MenuId;
using Utils::Menu::MenuItem;

namespace {

// Contact id that startCall uses as the far end of the simulated call, and that
// deleteContactsRemovesTheSelection expects to still be stored after the other two contacts are
// removed.
const int KAnn = 101;

// A text field as the edit entries see one: its selection, whether it is read only, and the four operations.
class FakeField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER selectedText)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
    Q_PROPERTY(bool canPaste MEMBER canPaste)

public:
    // Exposed through MEMBER properties, so code that holds the field only as a QObject can read
    // and write these by name; editEntriesActOnTheFocusedField leaves selectedText empty and feeds
    // the selection through the handler instead.
    QString selectedText;
    bool readOnly = false;
    bool canPaste = true;
    // Each slot appends its own name, so the list keeps the order of the calls and a single
    // comparison checks both which operations ran and in what order.
    QStringList done;

public slots:
    // The slots only record the call; the fake changes neither its selection nor the clipboard.
    void cut() { done << QStringLiteral("cut"); }
    void copy() { done << QStringLiteral("copy"); }
    void paste() { done << QStringLiteral("paste"); }
    void selectAll() { done << QStringLiteral("selectAll"); }
};

} // namespace

// Qt test case whose private slots are the tests; init and cleanup run around each one, and
// openMainWindow is the shared way to reach a signed-in main window with its menu bar.
class TestMenuBarWindows : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Signed in and built per test, then reset at the end of cleanup, after everything that was
    // given pointers into it has been deleted.
    SessionTest::SessionObjects m_objects;
    // The three unique_ptr members are created only in openMainWindow; the window receives raw
    // pointers to them, so cleanup deletes the window before resetting these.
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    // QPointer becomes null if the window is destroyed elsewhere, and deleting a null pointer does
    // nothing, so cleanup can delete both windows even in tests that never made them.
    QPointer<QML::MainWindow> m_window;
    QPointer<QML::LoginWindow> m_login;

    // Signs the demo user in with the given session configuration (chat connected) and makes the main window.
    bool openMainWindow(const QHash<int, QVariant>& configuration = {}, bool activate = true)
    {
        // Every key/value pair is handed to the driver before signIn is called; with the default
        // empty hash nothing is set.
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            Driver::setSessionConfigValue(it.key(), it.value());
        // Every failure returns false instead of asserting, so callers wrap the whole setup in a
        // single QVERIFY.
        if (!m_objects.signIn())
            return false;
        // The window is built only once the chat sub-session reports Connected; QTest::qWaitFor
        // keeps processing events while it polls and gives false after 5000 ms.
        const auto connected = [this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        };
        if (!QTest::qWaitFor(connected, 5000))
            return false;
        // build runs after the connection wait, then the providers the window needs are made in
        // turn.
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        // Texts are filled in here so that an application-action entry has a text to compare in
        // fileEntriesRunTheApplicationActions.
        m_actions->updateActionTexts();
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        // The settings pages are created for the session signed in above.
        m_settingsModel->createPages(m_objects.session);
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        // Registered here and removed again in cleanup before the helper is destroyed.
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        // Every piece comes from m_objects or from the members just created.
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        // Tests that only use the menu model pass false and skip both activation and the wait for
        // the menus; the handler is still expected to exist.
        if (activate) {
            m_window->activate();
            // The menus make their entries (and so their shortcuts) in short turns once the scene is up.
            const auto filled = [this]() {
                return m_window->rootObject() && m_window->rootObject()->property("menusFilled").toBool();
            };
            if (!QTest::qWaitFor(filled, 5000))
                return false;
        }
        // The result rests on the handler alone, so a window without a menu bar fails every
        // caller.
        return m_window->menuBarHandler() != nullptr;
    }

    // Both helpers reach through m_window, so they are only valid after openMainWindow or an
    // equivalent construction.
    Utils::MenuBarHandler* bar() const { return m_window->menuBarHandler(); }
    // Gives whatever getMenuItem returns for the id; tests that doubt the entry exists check it
    // for null first.
    MenuItem* entry(ActionId::Value id) const { return bar()->getMenuItem(id); }

    QString activeView() const
    {
        // The state of the item named activeView, or an empty string when no such item exists, so
        // a comparison fails instead of dereferencing null.
        QQuickItem* view = WindowTest::item(m_window, QStringLiteral("activeView"));
        return view ? view->state() : QString();
    }

    // The row of a contact in the main window's contact list (its first group), or -1.
    int contactRow(int contactId) const
    {
        // Walks only column 0 of the top-level rows, reads the object under ContactRole and casts
        // it to IContact; rows without a contact are skipped and the first match wins.
        const QAbstractItemModel* model = m_window->contactSelectionHandler()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(
                model->index(row, 0).data(Orbic::Models::ContactRole).value<QObject*>());
            if (contact && contact->getId() == contactId)
                return row;
        }
        return -1;
    }

    // Asks the driver for a communication session with KAnn and the given flags; the result may be
    // null, which callers check with QVERIFY.
    Orbic::Controllers::CommunicationSession* startCall()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = KAnn;
        setup.flags = 2;
        return Driver::createCommunicationSession(m_objects.session, setup);
    }

private slots:
    // Runs once, before the first test, for the whole test case.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        // The base class's per-test setup runs before the application name is set.
        OrbicTest::OrbicTestCase::init();
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
    }

    // Torn down in a fixed order: message boxes first, then the windows, then the providers and
    // session objects they were built from, and the base class last.
    void cleanup()
    {
        // Boxes still on screen are deleted before the testing queue is reset and the testing mode
        // switched off, so nothing from this test waits for an answer in the next.
        for (Dialogs::MessageWindow* box : Dialogs::MessageWindow::Testing::visibleBoxes())
            delete box;
        Dialogs::MessageWindow::Testing::reset();
        Dialogs::MessageWindow::Testing::enable(false);
        delete m_window;
        delete m_login;
        // Null when the test never went through openMainWindow.
        if (m_imageProviders)
            m_imageProviders->removeSessionImageProviders();
        m_imageProviders.reset();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- main window ---------------------------------------------------------------------------------------------

    void mainWindowPublishesItsMenuBar()
    {
        // Collects Qt warnings for the whole test; at the end they must be empty, and any that
        // were caught become the failure message.
        TestSupport::QtWarningCapture warnings;
        QVERIFY(openMainWindow());
        // QML reaches the handler through a context property and the model through the root's
        // menuModel property; both must be the very objects the C++ side owns.
        QQmlContext* context = QQmlEngine::contextForObject(m_window->rootObject());
        QCOMPARE(context->contextProperty(QStringLiteral("menuBarHandler")).value<QObject*>(),
                 static_cast<QObject*>(bar()));
        QCOMPARE(m_window->rootObject()->property("menuModel").value<QObject*>(),
                 static_cast<QObject*>(bar()->getMenuModel()));
        QCOMPARE(m_window->rootObject()->property("windowContext").toUInt(), uint(MenuBar::WindowContext::EMainWindow));
        // The main window's menu model is expected to hold 7 top-level entries.
        QCOMPARE(bar()->getMenuModel()->getCount(), 7);
        // The window is shown only after the model checks, so the menu bar's loader item exists
        // once the window is exposed and can be captured.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(WindowTest::item(m_window, QStringLiteral("menuBarLoader")));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("menubar_main_window")));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void fileEntriesRunTheApplicationActions_data()
    {
        QTest::addColumn<int>("entryType");
        QTest::addColumn<int>("entryId");
        QTest::addColumn<int>("actionId");
        // For example the exit row: its receivers are expected to see nothing during trigger
        // itself and the signal only in a later event turn.
        QTest::addColumn<bool>("later"); // the action's receivers run after the current event
        // Rows of EMenuBarAction type are the menu bar's own entries, found by ActionId;
        // EProviderAction rows are found by the provider action's id.
        QTest::newRow("exit") << int(MenuBar::ItemType::EMenuBarAction) << int(ActionId::EQuit) << int(Providers::Exit)
                              << true;
        QTest::newRow("sign out") << int(MenuBar::ItemType::EMenuBarAction) << int(ActionId::ESignOut)
                                  << int(Providers::SignOut) << true;
        QTest::newRow("about") << int(MenuBar::ItemType::EProviderAction) << int(Providers::About)
                               << int(Providers::About) << false;
        QTest::newRow("preferences") << int(MenuBar::ItemType::EProviderAction) << int(Providers::Preferences)
                                     << int(Providers::Preferences) << false;
        QTest::newRow("help") << int(MenuBar::ItemType::EProviderAction) << int(Providers::Help)
                              << int(Providers::Help) << false;
    }
    void fileEntriesRunTheApplicationActions()
    {
        QFETCH(int, entryType);
        QFETCH(int, entryId);
        QFETCH(int, actionId);
        QFETCH(bool, later);
        // Opened without activation, because only the model and the action provider are used.
        QVERIFY(openMainWindow({}, false));
        MenuItem* item = MenuTest::find(bar()->getMenuModel(), entryType, entryId);
        QVERIFY(item);
        QAction* action = m_actions->getAction(actionId);
        // An application action's entry shows the action's text; the menu bar's own entries have texts of their own.
        if (entryType == MenuBar::ItemType::EProviderAction)
            QCOMPARE(item->getText(), action->text());
        // The spy is attached and the checked state saved before triggering, so the test can show
        // that triggering fires the action once without toggling it.
        QSignalSpy triggered(action, &QAction::triggered);
        const bool checked = action->isChecked();
        item->trigger();
        // Right after trigger the count must be 0 for a deferred row and 1 for an immediate one;
        // QTRY then waits until every row reaches exactly 1.
        QCOMPARE(triggered.count(), later ? 0 : 1);
        QTRY_COMPARE(triggered.count(), 1);
        QCOMPARE(action->isChecked(), checked);
    }

    void keysChooseTheirEntries()
    {
        // Opened with activation so the shortcuts exist, then shown and made active, because key
        // clicks reach shortcuts only in the active window.
        QVERIFY(openMainWindow());
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QSignalSpy exit(m_actions->getAction(Providers::Exit), &QAction::triggered);
        // Ctrl+T must set the window's own flag and the entry's check mark; Ctrl+Q must reach the
        // application's Exit action.
        QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(m_window->alwaysOnTop());
        QVERIFY(entry(ActionId::EAlwaysOnTop)->isChecked());
        QTest::keyClick(m_window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(exit.count(), 1);
    }

    void alwaysOnTopFollowsTheWindowBothWays()
    {
        QVERIFY(openMainWindow({}, false));
        MenuItem* item = entry(ActionId::EAlwaysOnTop);
        QVERIFY(item->isVisible());
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        // Menu to window: the flag and the check mark change during trigger, with no event turn.
        item->trigger();
        QVERIFY(m_window->alwaysOnTop());
        QVERIFY(item->isChecked());
        // Window to menu: setAlwaysOnTop reports success and the check mark clears at once.
        QVERIFY(m_window->setAlwaysOnTop(false));
        QVERIFY(!item->isChecked());
    }

    void viewEntriesShowTheWindowAndItsView()
    {
        QVERIFY(openMainWindow());
        // The settings view is shown first so that moving to another view can be seen; Open
        // Contacts must also leave the window visible.
        m_window->showSettings();
        QCOMPARE(activeView(), QStringLiteral("settingsView"));
        entry(ActionId::EOpenContacts)->trigger();
        QCOMPARE(activeView(), QStringLiteral("contactsView"));
        QVERIFY(m_window->isVisible());

        m_window->showSettings();
        // Again starting from settings, Show Dialpad and Search Contacts each switch the view
        // immediately.
        entry(ActionId::EShowDialpad)->trigger();
        QCOMPARE(activeView(), QStringLiteral("dialpadView"));
        entry(ActionId::ESearchContacts)->trigger();
        QCOMPARE(activeView(), QStringLiteral("contactsView"));
    }

    void historyEntriesCarryTheirFilter_data()
    {
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("clear");
        // Each row gives the show entry, its mark-as-viewed entry, the filter value the show entry
        // carries, and the Timeline method the mark entry must reach.
        QTest::newRow("calls") << int(ActionId::EShowCalls) << int(ActionId::EMarkCallAsViewed) << 1
                               << QStringLiteral("clearMissedCalls");
        QTest::newRow("chats") << int(ActionId::EShowChats) << int(ActionId::EMarkChatAsViewed) << 0
                               << QStringLiteral("clearMissedChatItems");
        QTest::newRow("voice mails") << int(ActionId::EShowVoiceMails) << int(ActionId::EMarkVoiceMailAsViewed) << 2
                                     << QStringLiteral("clearUnreadVoiceMails");
    }
    void historyEntriesCarryTheirFilter()
    {
        QFETCH(int, show);
        QFETCH(int, mark);
        QFETCH(int, filter);
        QFETCH(QString, clear);
        // Both configuration keys are set to true before sign-in for every row.
        QVERIFY(openMainWindow({{241, true}, {149, true}}));
        MenuItem* showEntry = entry(ActionId::Value(show));
        QVERIFY(showEntry);
        // The filter travels as a property on the entry, and after triggering it is logged and
        // kept by the window; in the calls row that means the property is 1, the log holds
        // "History filter: 1" and timelineFilterFlag returns 1.
        QCOMPARE(showEntry->property("timelineFilterType"), QVariant(filter));
        showEntry->trigger();
        QVERIFY(log().contains(QStringLiteral("History filter: %1").arg(filter)));
        QCOMPARE(m_window->timelineFilterFlag(), filter);

        entry(ActionId::Value(mark))->trigger();
        // Driver::calls is looked up by the method's qualified name, and exactly one call must be
        // recorded.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::Timeline::") + clear).size(), 1);
        // Mark all as viewed reaches clearMissedHistory once, whichever row is running.
        entry(ActionId::EMarkAllMessagesAsViewed)->trigger();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::Timeline::clearMissedHistory")).size(), 1);
    }

    void muteFollowsTheCallInProgress()
    {
        QVERIFY(openMainWindow({}, false));
        MenuItem* mute = entry(ActionId::EMuteMicrophone);
        QVERIFY(mute->isCheckable());
        // With no call in progress Mute is checkable but disabled.
        QVERIFY(!mute->isEnabled());

        Orbic::Controllers::CommunicationSession* session = startCall();
        QVERIFY(session);
        // The entry turns enabled in a later event turn, so QTRY waits for it; the new call starts
        // unmuted.
        QTRY_VERIFY(mute->isEnabled());
        QVERIFY(!mute->isChecked());
        mute->trigger();
        // Triggering must go through the call controller exactly once; the call's muted state and
        // the check mark follow afterwards.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::CallControllerBase::setInCallCallMute")).size(), 1);
        QTRY_VERIFY(session->getCall()->isMicrophoneMuted());
        QVERIFY(mute->isChecked());
        // Unmuted by someone else: the check mark follows the call.
        session->getCall()->unmuteMicrophone();
        QTRY_VERIFY(!mute->isChecked());

        // Once the call has ended the entry is disabled again.
        QVERIFY(Driver::endCall(session));
        QTRY_VERIFY(!mute->isEnabled());
    }

    void volumeEntriesStopAtTheEnds()
    {
        QVERIFY(openMainWindow({}, false));
        MenuItem* up = entry(ActionId::EVolumeUp);
        MenuItem* down = entry(ActionId::EVolumeDown);
        // Both are enabled at the starting volume, which sits between the ends.
        QVERIFY(up->isEnabled() && down->isEnabled());
        // At 100 the Up entry turns off during the driver call itself, since plain QVERIFY is used
        // with no wait; Down stays on.
        QVERIFY(Driver::setOutputVolume(m_objects.session, 100));
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());
        // Turning the volume down leaves the top, so Up comes back, though only in a later event
        // turn.
        down->trigger();
        QTRY_VERIFY(up->isEnabled());
        // At 0 the reverse holds: Down off, Up on.
        QVERIFY(Driver::setOutputVolume(m_objects.session, 0));
        QVERIFY(!down->isEnabled());
        QVERIFY(up->isEnabled());
    }

    void contactEntriesNeedTheChatConnection()
    {
        QVERIFY(openMainWindow({}, false));
        MenuItem* newContact = entry(ActionId::ENewContact);
        MenuItem* newGroup = entry(ActionId::ENewGroup);
        QVERIFY(newContact->isEnabled() && newGroup->isEnabled());
        // Both share one watcher of the chat connection.
        QVERIFY(bar()->getSessionStateWatcher(Utils::SessionStateWatcherEnabler::XmppSubSession));

        // Sub-session 1 is set reconnecting, and both entries must turn off; turning it back
        // re-enables them.
        QVERIFY(Driver::setSubSessionReconnecting(1, true));
        QTRY_VERIFY(!newContact->isEnabled());
        QVERIFY(!newGroup->isEnabled());
        QVERIFY(Driver::setSubSessionReconnecting(1, false));
        QTRY_VERIFY(newContact->isEnabled());

        // The spies are attached before the window's own slots are disconnected, so they still see
        // the signals while nothing opens on screen.
        QSignalSpy added(m_window->menuHandler(), &Utils::MenuHandler::addContactTriggered);
        QSignalSpy grouped(m_window->menuHandler(), &Utils::MenuHandler::addGroupTriggered);
        // Only the route is looked at here: the contact card and the group dialog the window opens stay closed.
        QObject::disconnect(m_window->menuHandler(), &Utils::MenuHandler::addContactTriggered, m_window, nullptr);
        QObject::disconnect(m_window->menuHandler(), &Utils::MenuHandler::addGroupTriggered, m_window, nullptr);
        newContact->trigger();
        newGroup->trigger();
        // One trigger each gives one signal each, with nothing from the other entry.
        QCOMPARE(added.count(), 1);
        QCOMPARE(grouped.count(), 1);
    }

    void availabilityPanelEntryIsTheSetting()
    {
        QVERIFY(openMainWindow({}, false));
        MenuItem* panel = entry(ActionId::EShowHidePresence);
        QVERIFY(panel->isCheckable());
        // At start the entry is checked and the window's panel is expanded.
        QVERIFY(panel->isChecked());
        QVERIFY(m_window->ownPresenceExpanded());
        panel->trigger();
        QVERIFY(!panel->isChecked());
        // Triggering writes false to the user setting; it is read with a default of true, so a
        // setting that was never written would fail the check.
        QVERIFY(!Orbic::Settings(Orbic::Settings::UserSettings)
                     .value(QStringLiteral("mainWindow/ownPresenceExpanded"), true)
                     .toBool());
        // The window picks up the change in a later event turn.
        QTRY_VERIFY(!m_window->ownPresenceExpanded());
        // Changed from the window: the check mark follows.
        m_window->setOwnPresenceExpanded(true);
        QTRY_VERIFY(panel->isChecked());
    }

    void editEntriesActOnTheFocusedField()
    {
        QVERIFY(openMainWindow({}, false));
        // The check guards the cast, since the handler is reached as a plain pointer and used as
        // TextFieldActionsHandler below.
        auto* handler = qobject_cast<Utils::TextFieldActionsHandler*>(m_window->textFieldActionsHandler());
        QVERIFY(handler);
        MenuItem* cut = entry(ActionId::ECut);
        MenuItem* copy = entry(ActionId::ECopy);
        MenuItem* paste = entry(ActionId::EPaste);
        MenuItem* selectAll = entry(ActionId::ESelectAll);
        // No field has the focus.
        QVERIFY(!cut->isEnabled() && !copy->isEnabled() && !selectAll->isEnabled());

        FakeField field;
        // The clipboard holds text and the field's canPaste is true before the field is handed
        // over, so Paste is expected enabled at once; Cut and Copy still need a selection.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        handler->setEnabled(true, &field);
        QVERIFY(selectAll->isEnabled());
        QVERIFY(paste->isEnabled());
        QVERIFY(!cut->isEnabled() && !copy->isEnabled());
        // Setting a selection through the handler is what turns on Cut and Copy.
        handler->setSelectedText(QStringLiteral("text"));
        QVERIFY(cut->isEnabled() && copy->isEnabled());

        // Triggered in this order, so the recorded list must come back in the same order.
        for (MenuItem* item : {cut, copy, paste, selectAll})
            item->trigger();
        QCOMPARE(field.done, (QStringList{QStringLiteral("cut"), QStringLiteral("copy"), QStringLiteral("paste"),
                                          QStringLiteral("selectAll")}));

        // The handler gone, the entries cannot act any more.
        delete handler;
        QVERIFY(!cut->isEnabled() && !paste->isEnabled() && !selectAll->isEnabled());
    }

    void vuDevoEntries()
    {
        // Configuration key 84 is set before sign-in.
        QVERIFY(openMainWindow({{84, true}}, false));
        entry(ActionId::EOpenVuDevo)->trigger();
        // The start call is recorded exactly once and carries no arguments.
        const QList<Orbic::Testing::Call> calls = Driver::calls(QStringLiteral("Orbic::VuDevo::Controller::startVuDevo"));
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls.first().args.isEmpty());

        MenuItem* email = entry(ActionId::EEmailVuDevoInvitation);
        Orbic::Actions::EmailEnabler* enabler = m_objects.factory->getDefaultEmailAppEnabler();
        // The email entry must match the enabler from the start and then follow every change
        // immediately, without an event turn.
        QCOMPARE(email->isEnabled(), enabler->isDefaultMailAppSet());
        enabler->setDefaultMailApp(false);
        QVERIFY(!email->isEnabled());
        enabler->setDefaultMailApp(true);
        QVERIFY(email->isEnabled());

        // Copy and email of the invitation are both only signals on the menu handler, one per
        // trigger.
        QSignalSpy copied(m_window->menuHandler(), &Utils::MenuHandler::copyVuDevoInvitation);
        QSignalSpy mailed(m_window->menuHandler(), &Utils::MenuHandler::emailVuDevoInvitation);
        entry(ActionId::ECopyVuDevoInvitation)->trigger();
        email->trigger();
        QCOMPARE(copied.count(), 1);
        QCOMPARE(mailed.count(), 1);
    }

    void profilePhotoEntriesSendTheirCommands()
    {
        QVERIFY(openMainWindow({}, false));
        // Both entries only emit signals on the menu handler; each spy must see exactly one.
        QSignalSpy change(m_window->menuHandler(), &Utils::MenuHandler::changeAvatarTriggered);
        QSignalSpy clear(m_window->menuHandler(), &Utils::MenuHandler::clearAvatarTriggered);
        entry(ActionId::EChangeProfilePhoto)->trigger();
        entry(ActionId::EClearProfilePhoto)->trigger();
        QCOMPARE(change.count(), 1);
        QCOMPARE(clear.count(), 1);
    }

    void rediVavezodedFollowsTheBusyLampController()
    {
        // Configuration key 182 is set before sign-in.
        QVERIFY(openMainWindow({{182, true}}, false));
        MenuItem* blf = entry(ActionId::ERediVavezoded);
        QVERIFY(blf);
        // No controller yet: no vote.
        QVERIFY(blf->isEnabled());
        // The two flags are set in three combinations; only both being false must disable the
        // entry, and each change shows up without an event turn.
        QVERIFY(Driver::setBlfController(m_objects.session, true, false));
        QVERIFY(blf->isEnabled());
        QVERIFY(Driver::setBlfController(m_objects.session, false, false));
        QVERIFY(!blf->isEnabled());
        QVERIFY(Driver::setBlfController(m_objects.session, true, true));
        QVERIFY(blf->isEnabled());
        blf->trigger();
        // Triggering writes the user setting to true; it is read with a default of false, so a
        // write that never happened fails the check.
        QVERIFY(Orbic::Settings(Orbic::Settings::UserSettings)
                    .value(QStringLiteral("settings/showRediVavezodedWindow"), false)
                    .toBool());
    }

    void rediVavezodedStartsFromTheControllerState()
    {
        Driver::setSessionConfigValue(182, true);
        QVERIFY(m_objects.signIn());
        // Here the controller is set right after sign-in, before the connection wait and before
        // any window exists.
        QVERIFY(Driver::setBlfController(m_objects.session, true, false));
        QVERIFY(QTest::qWaitFor([this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        }, 5000));
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        // Built without a settings model or activation; the entry must be disabled as soon as the
        // window exists.
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       nullptr, false, nullptr);
        QVERIFY(!entry(ActionId::ERediVavezoded)->isEnabled());
    }

    // Minimize, Zoom and Close act on the store's window; Always on Top is only for the main window and the
    // communications windows. Without a window none of them can act.
    void windowEntriesActOnTheirWindow()
    {
        // A bare QWindow stands in for the window, shown and exposed so that state changes apply
        // to it.
        QWindow host;
        host.resize(240, 160);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The store gets only a window; the first three arguments stay null.
        Utils::MenuActionStore store(nullptr, nullptr, nullptr, &host);
        Utils::Menu::MenuModel menu(nullptr);
        QHash<int, MenuItem*> items;
        // Each item is made in a private menu model and wired to the store, with the id's name as
        // its text.
        for (ActionId::Value id : {ActionId::EMinimize, ActionId::EZoom, ActionId::EClose, ActionId::EAlwaysOnTop}) {
            items.insert(id, menu.createMenuItem(ActionId::toString(id)));
            store.connectMenuItem(id, items.value(id));
        }
        QVERIFY(items.value(ActionId::EMinimize)->isEnabled() && items.value(ActionId::EClose)->isEnabled());
        // The host is neither the main window nor a communications window, so Always on Top stays
        // hidden.
        QVERIFY(!items.value(ActionId::EAlwaysOnTop)->isVisible());

        // Zoom maximizes and restores; wired twice it still acts once per choice.
        store.connectMenuItem(ActionId::EZoom, items.value(ActionId::EZoom));
        items.value(ActionId::EZoom)->trigger();
        QTRY_COMPARE(host.windowState(), Qt::WindowMaximized);
        items.value(ActionId::EZoom)->trigger();
        QTRY_COMPARE(host.windowState(), Qt::WindowNoState);
        items.value(ActionId::EMinimize)->trigger();
        QTRY_COMPARE(host.windowState(), Qt::WindowMinimized);
        // Close hides the host; QTRY waits because the change arrives in a later event turn.
        items.value(ActionId::EClose)->trigger();
        QTRY_VERIFY(!host.isVisible());

        // With no window every entry must be disabled, and Always on Top also hidden.
        Utils::MenuActionStore windowless(nullptr, nullptr, nullptr, nullptr);
        for (ActionId::Value id : {ActionId::EMinimize, ActionId::EZoom, ActionId::EClose, ActionId::EAlwaysOnTop}) {
            MenuItem* item = menu.createMenuItem(ActionId::toString(id));
            windowless.connectMenuItem(id, item);
            QCOMPARE(item->isEnabled(), false);
            QCOMPARE(item->isVisible(), id != ActionId::EAlwaysOnTop);
        }
    }

    void mainWindowEntryBringsItBack()
    {
        QVERIFY(openMainWindow());
        // openMainWindow activates the window but never shows it, so it starts hidden.
        QVERIFY(!m_window->isVisible());
        // The entry is in the other windows' menu bars, which reach the main window through the application; a
        // store of the main window itself finds it as its window.
        auto* store = new Utils::MenuActionStore(nullptr, nullptr, nullptr, m_window);
        Utils::Menu::MenuModel menu(nullptr);
        MenuItem* item = menu.createMenuItem(QStringLiteral("Main Window"));
        store->connectMenuItem(ActionId::EShowMainWindow, item);
        item->trigger();
        // Triggering the entry makes the window visible in a later event turn.
        QTRY_VERIFY(m_window->isVisible());
    }

    // Delete Contacts of the menu bar: shown for several stored contacts, it asks once and removes them all.
    void deleteContactsRemovesTheSelection()
    {
        QVERIFY(openMainWindow({}, false));
        // Message boxes are switched to testing mode so the confirmation can take a queued answer.
        Dialogs::MessageWindow::Testing::enable();
        MenuItem* deleteMany = entry(ActionId::EDeleteContacts);
        QVERIFY(deleteMany);
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        // The first row is selected with no modifier and the second with Ctrl, so the selection
        // holds both contacts 104 and 107.
        m_window->contactSelectionHandler()->select(contactRow(104), 0);
        m_window->contactSelectionHandler()->select(contactRow(107), Qt::ControlModifier);
        // The entry must turn visible and enabled once two contacts are selected.
        QTRY_VERIFY(deleteMany->isVisible() && deleteMany->isEnabled());
        // The Yes answer is queued before triggering, so it is there when the confirmation comes
        // up.
        Dialogs::MessageWindow::Testing::queueAnswer(
            Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Yes));
        deleteMany->trigger();
        QTRY_VERIFY(!store->getContact(104) && !store->getContact(107));
        // One confirmation covers both contacts, and it must carry exactly this text.
        QCOMPARE(Dialogs::MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(Dialogs::MessageWindow::Testing::shownBoxes().first().text,
                 QStringLiteral("Are you sure you want to remove the selected contacts from your contact list?"));
        // A contact outside the selection must stay in the store.
        QVERIFY(store->getContact(KAnn));
    }

    void badIdsAreRejected_data()
    {
        QTest::addColumn<int>("id");
        // The rows lie on either side of the valid ids: MenuId::EInvalid below them and
        // ActionId::EInvalid above.
        QTest::newRow("below") << int(MenuBar::MenuId::EInvalid);
        QTest::newRow("above") << int(ActionId::EInvalid);
    }
    void badIdsAreRejected()
    {
        QFETCH(int, id);
        QVERIFY(openMainWindow({}, false));
        MenuItem* item = bar()->getMenuModel()->createMenuItem(QStringLiteral("stray"));
        // A bad id must log its name once, together with one failed-assertion line, and leave the
        // item enabled and visible, just as it was.
        bar()->connectMenuItem(ActionId::Value(id), item);
        QCOMPARE(log().count(QStringLiteral("invalid id: ") + ActionId::toString(id)), 1);
        QCOMPARE(log().count(QStringLiteral("false failed")), 1);
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
    }

    // ---- login window --------------------------------------------------------------------------------------------

    void loginWindowEntriesSignInAndOut()
    {
        TestSupport::QtWarningCapture warnings;
        // Built with all three arguments null and activated, but not shown.
        m_login = new QML::LoginWindow(nullptr, nullptr, nullptr);
        m_login->activate();
        Utils::MenuBarHandler* loginBar = m_login->menuBarHandler();
        QVERIFY(loginBar);
        // The login window's handler must report ELoginWindow and must be the one given to QML as
        // menuBarHandler.
        QCOMPARE(loginBar->getWindowContext(), uint(MenuBar::WindowContext::ELoginWindow));
        QQmlContext* context = QQmlEngine::contextForObject(m_login->rootObject());
        QCOMPARE(context->contextProperty(QStringLiteral("menuBarHandler")).value<QObject*>(),
                 static_cast<QObject*>(loginBar));

        // signin is caught through the string-based SIGNAL macro by its three QString arguments.
        QSignalSpy signin(m_login.data(), SIGNAL(signin(QString, QString, QString)));
        // Nothing entered: the entry cannot sign in.
        loginBar->getMenuItem(ActionId::ESignIn)->trigger();
        QCOMPARE(signin.count(), 0);
        WindowTest::item(m_login, QStringLiteral("userName"))->setProperty("text", QStringLiteral("demo@halvor.example"));
        WindowTest::item(m_login, QStringLiteral("password"))->setProperty("text", QStringLiteral("parlance"));
        loginBar->getMenuItem(ActionId::ESignIn)->trigger();
        QCOMPARE(signin.count(), 1);
        // After filling both fields, one signin carries the user name first and the password
        // second.
        QCOMPARE(signin.first().at(0).toString(), QStringLiteral("demo@halvor.example"));
        QCOMPARE(signin.first().at(1).toString(), QStringLiteral("parlance"));

        QSignalSpy cancel(m_login.data(), &QML::LoginWindow::signoutClicked);
        // Cancel must emit signoutClicked once, with no Qt warnings raised during the whole test.
        loginBar->getMenuItem(ActionId::ECancelSignIn)->trigger();
        QCOMPARE(cancel.count(), 1);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void loginWindowEditEntriesWorkOnItsFields()
    {
        m_login = new QML::LoginWindow(nullptr, nullptr, nullptr);
        m_login->activate();
        // Shown and exposed, because the fields need active focus for the edit entries.
        m_login->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_login));
        Utils::MenuBarHandler* loginBar = m_login->menuBarHandler();
        QQuickItem* userName = WindowTest::item(m_login, QStringLiteral("userName"));
        QQuickItem* server = WindowTest::item(m_login, QStringLiteral("serverAddress"));
        // The user name is entered once a login URL is there.
        server->setProperty("text", QStringLiteral("https://dm.halvor.example"));
        userName->setProperty("text", QStringLiteral("demo@halvor.example"));
        // Focus goes to the user name field, and the test waits until it actually has it.
        userName->forceActiveFocus();
        QTRY_VERIFY(userName->hasActiveFocus());

        MenuItem* selectAll = loginBar->getMenuItem(ActionId::ESelectAll);
        MenuItem* copy = loginBar->getMenuItem(ActionId::ECopy);
        MenuItem* paste = loginBar->getMenuItem(ActionId::EPaste);
        // With text but no selection, Select All is on and Copy is off.
        QVERIFY(selectAll->isEnabled());
        QVERIFY(!copy->isEnabled());
        selectAll->trigger();
        QCOMPARE(userName->property("selectedText").toString(), QStringLiteral("demo@halvor.example"));
        // Copy turns on in a later event turn, once the selection holds all the text; it then puts
        // the user name on the clipboard.
        QTRY_VERIFY(copy->isEnabled());
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("demo@halvor.example"));

        // With focus on the server field and all its text selected, Paste replaces the URL with
        // the clipboard's content, the user name.
        server->forceActiveFocus();
        QTRY_VERIFY(server->hasActiveFocus());
        QVERIFY(QMetaObject::invokeMethod(server, "selectAll"));
        QTRY_VERIFY(paste->isEnabled());
        paste->trigger();
        QCOMPARE(server->property("text").toString(), QStringLiteral("demo@halvor.example"));
        QVERIFY(WindowTest::saveScreenshot(m_login, QStringLiteral("menubar_login_window")));
    }
};

HARNESS_TEST_MAIN(TestMenuBarWindows)
#include "tst_menu_bar_windows.moc"
