// The menus of a communications window over the demo session: its menu bar for a call, a chat and a conference
// against the dumps kept beside this suite (golden/), the window's own actions following the session and its call,
// the options menu with its transfer and conference targets carrying their request to the session controller, and
// the deletion of the chat history with its question.
// With PARLANCE_UPDATE_GOLDEN=1 the suite writes the dumps instead of comparing (review the difference then).

#include "comms_test_support.h"
#include "menu_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communications_window_menu_actions.h"
#include "libqml/components/communications_window.h"

#include <harness/test_case.h>

#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CallMenuDriver.h>
#include <Orbic/Testing/ConferenceDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>

using CommsTest::Fixture;
using Dialogs::MessageWindow;
using MenuActions = Utils::Actions::CommunicationsWindowMenuActions;
using Orbic::Controllers::CommunicationSession;
using Orbic::Testing::CallMenuDriver;
using Orbic::Testing::Driver;
using QML::CommunicationsWindow;
namespace MenuBar = Utils::MenuBar;

namespace {

// Drives a communications window's menus through Qt Test. Each test builds a demo session through
// the Fixture, waits in waitForWindow until the manager has a window for it and the fixture has
// settled, then reads the window's MenuActions, its menu-bar model or a QMenu made by createMenu.
// Requests that leave the menus are checked through Driver's recorded calls: cleared with
// Driver::clearCalls just before a trigger, then looked up by qualified method name, as with
// KHandle. init sets up the fixture and starts capturing Qt warnings; cleanup drops the XCB
// BadMatch messages, tears down, removes the history-confirmation setting and fails the test on
// any other captured warning.
const char* const KGoldenDir = PARLANCE_COMMS_MENU_GOLDEN_DIR;
// Qualified name under which Driver records calls to the controller's custom-action handler;
// targetsCarryTheirRequest looks up the request a target entry sends by this name.
const QString KHandle = QStringLiteral("Orbic::Controllers::CommsSessionController::handleCommsCustomActions");

// The action of the menu whose text (without its mnemonic) is `text`; null when there is none.
QAction* actionByText(const QMenu* menu, const QString& text)
{
    // Only the menu's direct actions are searched, not its submenus, so a target inside "Transfer
    // to" needs the holder action's menu(); the first match wins.
    for (QAction* action : menu->actions()) {
        // remove() works on a copy, so the action keeps its mnemonic; every '&' goes, so "&Hold
        // Call" matches "Hold Call".
        if (QString(action->text()).remove(QLatin1Char('&')) == text)
            return action;
    }
    // Callers check the result with QVERIFY2 and print menuText, so a miss shows what the menu did
    // hold.
    return nullptr;
}

// The menu's entries as text: separators as "-", submenus with their entries in brackets.
QString menuText(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries.append(QStringLiteral("-"));
            continue;
        }
        QString entry = QString(action->text()).remove(QLatin1Char('&'));
        // Each submenu level nests one more bracket: "&Hold Call", a separator and "Transfer to"
        // whose submenu holds "New" read "Hold Call, -, Transfer to [New]".
        if (action->menu())
            entry += QStringLiteral(" [") + menuText(action->menu()) + QLatin1Char(']');
        entries.append(entry);
    }
    return entries.join(QStringLiteral(", "));
}

} // namespace

// A Qt Test class run by HARNESS_TEST_MAIN; each private slot is a test, framed by init and
// cleanup, and m_fixture is set up and torn down around every test.
class TestCommunicationsWindowMenus : public Harness::TestCase
{
    Q_OBJECT

    Fixture m_fixture;
    // Made in init after the fixture is set up and reset in cleanup before teardown, so the check
    // covers warnings raised while the test body runs.
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;

    // Null until the manager has made a window for the session; waitForWindow polls this.
    CommunicationsWindow* windowOf(CommunicationSession* session) const
    {
        return m_fixture.manager()->findWindow(session);
    }
    // The controller that receives the requests of target entries and emits actionRefused, reached
    // through the fixture's main session.
    Orbic::Controllers::CommsSessionController* controller() const
    {
        return m_fixture.session()->commsSessionController();
    }

    // Defaults state 3 and type 0 are those of the "active" row in actionsFollowTheCall's data;
    // tests pass state 7, the "held" row's state, for a second session that becomes a transfer or
    // conference target.
    CommunicationSession* callSession(int contactId, int callState = 3, int callType = 0)
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        setup.flags = 2;
        setup.callState = callState;
        setup.callType = callType;
        return m_fixture.session(setup);
    }

    // The window of the session once the manager made it and the session's parts are active in it.
    CommunicationsWindow* waitForWindow(CommunicationSession* session)
    {
        // Gives up after 5000 ms and returns null, so the caller's QVERIFY(window) fails instead
        // of the test hanging.
        if (!QTest::qWaitFor([&]() { return windowOf(session) != nullptr; }, 5000))
            return nullptr;
        // Settling lets the session's parts become active in the window before the caller reads
        // its menus; the window is then looked up again rather than kept from the wait.
        m_fixture.settle();
        return windowOf(session);
    }

    // A missing action counts as disabled, so tests can ask about actions a configuration leaves
    // out without checking for null.
    static bool enabled(MenuActions* actions, int type)
    {
        QAction* action = actions->getAction(type);
        return action && action->isEnabled();
    }

private slots:
    // The engine is set up once for the whole test case, not per test.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        // Each test starts from a freshly set up fixture with its own sessions and windows.
        QVERIFY(m_fixture.setUp());
        m_warnings = std::make_unique<TestSupport::QtWarningCapture>();
    }

    void cleanup()
    {
        // take() removes the matching XCB BadMatch messages so they do not fail the test.
        m_warnings->take(QStringLiteral("XCB error: 8 (BadMatch)"));
        // Copied before the capture is reset and the fixture torn down, so warnings raised during
        // teardown are not counted.
        const QStringList warnings = m_warnings->warnings();
        m_warnings.reset();
        m_fixture.tearDown();
        // deletingTheHistoryAsksFirst writes this key; removing it keeps later tests from
        // inheriting its answer.
        Orbic::Settings(Orbic::Settings::UserSettings).remove(QStringLiteral("settings/confirmations/historyRecord"));
        Harness::TestCase::cleanup();
        // Checked last: a failing QVERIFY returns from the function at once, so here it cannot
        // skip the teardown above.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // ---- the menu bar ---------------------------------------------------------------------------------------------

    void menuBarMatchesDump_data()
    {
        // Each row names the session kind and with it the dump file commswindow_<kind>.txt.
        QTest::addColumn<QString>("kind");
        QTest::newRow("call") << QStringLiteral("call");
        QTest::newRow("chat") << QStringLiteral("chat");
        QTest::newRow("conference") << QStringLiteral("conference");
    }
    void menuBarMatchesDump()
    {
        QFETCH(QString, kind);
        Orbic::Testing::SessionSetup setup;
        if (kind == QLatin1String("call")) {
            setup.contactId = 101;
            setup.flags = 2;
        } else if (kind == QLatin1String("chat")) {
            setup.contactId = 102;
            setup.flags = 1;
        } else {
            // The conference row: a group session owned by this side, with three participants plus
            // its own, and flags combining 2 and 8.
            setup.flags = 2 | 8;
            setup.group = true;
            setup.sessionOwner = true;
            setup.participants = {101, 102, 103};
            setup.withOwnParticipant = true;
        }
        CommunicationSession* session = m_fixture.session(setup);
        QVERIFY(session);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        QVERIFY(window->menuBarHandler());
        // The handler must report the communications-window context.
        QCOMPARE(window->menuBarHandler()->getWindowContext(), uint(MenuBar::WindowContext::ECommsWindow));
        // Only a session with a call waits for Hold to become enabled, so its dump shows the
        // actions after the call is reported; the chat row has no call and skips this.
        if (session->getCall())
            QTRY_VERIFY(window->menuActions()->getAction(MenuActions::ActionHoldCall)->isEnabled());
        MenuTest::tidySeparators(window->menuBarHandler()->getMenuModel());
        const QStringList lines = MenuTest::dump(window->menuBarHandler()->getMenuModel());
        QVERIFY(!lines.isEmpty());

        const QString path =
            QDir(QString::fromLatin1(KGoldenDir)).filePath(QStringLiteral("commswindow_") + kind + QStringLiteral(".txt"));
        QFile file(path);
        // In update mode the dump is written and the row returns without comparing, so it passes
        // whatever the menus hold.
        if (qEnvironmentVariableIsSet("PARLANCE_UPDATE_GOLDEN")) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            // Lines are joined with '\n' plus a trailing newline; reading back with SkipEmptyParts
            // drops the empty piece after it, so three written lines read back as three.
            file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
            return;
        }
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Comparing line by line up to the shorter length reports the first line that differs; the
        // size check after it catches lines added or missing at the end.
        for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
        QCOMPARE(lines.size(), expected.size());
    }

    // An entry bound to a window action is that action: choosing the entry triggers it, and the action's state
    // shows in the entry.
    void menuBarEntryIsTheWindowAction()
    {
        CommunicationSession* session = callSession(101);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        MenuActions* actions = window->menuActions();
        // The hold entry is looked up only once the session has reported its call and Hold is
        // enabled.
        QTRY_VERIFY(enabled(actions, MenuActions::ActionHoldCall));
        Utils::Menu::MenuItem* hold = MenuTest::find(window->menuBarHandler()->getMenuModel(),
                                                     MenuBar::ItemType::ECommsWindowAction, MenuActions::ActionHoldCall);
        QVERIFY(hold);
        // The entry carries the action's text with its mnemonic, as the action has it.
        QCOMPARE(hold->getText(), QStringLiteral("&Hold Call"));
        QVERIFY(hold->isEnabled());
        // Clearing the recorded calls makes what follows start from the trigger alone.
        Driver::clearCalls();
        hold->trigger();
        // The trigger reaches the call: its state becomes OnHold, and the entry's text then
        // changes with the action's, to "Un&hold Call".
        QTRY_COMPARE(session->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::OnHold);
        QTRY_COMPARE(hold->getText(), QStringLiteral("Un&hold Call"));
    }

    // The Communication menu's own entries follow the window and its session.
    void communicationEntriesFollowTheWindow()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 102;
        setup.flags = 1;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        const Utils::Menu::MenuModel* bar = window->menuBarHandler()->getMenuModel();
        // Finds the menu bar's own entries (EMenuBarAction) by id, as opposed to the entries bound
        // to window actions.
        const auto entry = [bar](MenuBar::ActionId::Value id) {
            return MenuTest::find(bar, MenuBar::ItemType::EMenuBarAction, id);
        };
        Utils::Menu::MenuItem* dialpad = entry(MenuBar::ActionId::EShowInCallDialpad);
        Utils::Menu::MenuItem* hide = entry(MenuBar::ActionId::EHideCommsWindow);
        Utils::Menu::MenuItem* history = entry(MenuBar::ActionId::EShowAllChatHistory);
        QVERIFY(dialpad && hide && history);

        // The dial pad needs a call; each choice shows it.
        QVERIFY(!dialpad->isEnabled());
        // The chat-only session has no call until one is started here in state 3, which enables
        // the dial pad entry.
        QVERIFY(Driver::startCall(session, 3));
        QTRY_VERIFY(dialpad->isEnabled());
        dialpad->trigger();
        QTRY_VERIFY(window->dialpadVisible());
        // A second trigger leaves the dial pad shown: the entry shows it rather than toggling it.
        dialpad->trigger();
        QVERIFY(window->dialpadVisible());
        // Hidden again so the later steps start from a plain window.
        window->setDialpadVisible(false);

        // Hiding is offered while the window shows.
        window->showAndActivate();
        // Hide is enabled only once the window shows, and goes disabled again once it is hidden.
        QTRY_VERIFY(hide->isEnabled());
        hide->trigger();
        QTRY_VERIFY(!window->isVisible());
        QTRY_VERIFY(!hide->isEnabled());

        // All the history needs the chat and its messages.
        QTRY_COMPARE(history->isEnabled(), window->messageModel() != nullptr);
        QVERIFY(Driver::setChatActive(session, false));
        QTRY_VERIFY(!history->isEnabled());
    }

    // ---- the actions follow the session ---------------------------------------------------------------------------

    void actionsFollowTheCall_data()
    {
        QTest::addColumn<int>("callState");
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("sessionLost");
        QTest::addColumn<bool>("firstCall");
        // enabled: mute, hold, transfer, conference, record start, record stop, own video
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("holdText");
        // Each expected string lists the enabled names in the order of the names list in
        // actionsFollowTheCall: in "held", mute and recording are off, so it reads "hold transfer
        // conference".
        QTest::newRow("active") << 3 << 0 << false << false << "mute hold transfer conference start" << "&Hold Call";
        QTest::newRow("held") << 7 << 0 << false << false << "hold transfer conference" << "Un&hold Call";
        QTest::newRow("ringing out") << 1 << 0 << false << false << "" << "&Hold Call";
        QTest::newRow("from the phone") << 3 << 2 << false << false << "hold transfer conference start"
                                        << "&Hold Call";
        QTest::newRow("video") << 3 << 1 << false << false << "mute hold transfer conference start"
                               << "&Hold Call";
        QTest::newRow("session lost") << 3 << 0 << true << false << "mute" << "&Hold Call";
        QTest::newRow("first call kept") << 3 << 0 << false << true << "mute hold conference start" << "&Hold Call";
    }
    void actionsFollowTheCall()
    {
        QFETCH(int, callState);
        QFETCH(int, callType);
        QFETCH(bool, sessionLost);
        QFETCH(bool, firstCall);
        QFETCH(QString, expected);
        QFETCH(QString, holdText);

        // Everything enabled at first (an active audio call), then the row's state.
        CommunicationSession* session = callSession(101);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        MenuActions* actions = window->menuActions();
        // Mute enabled marks the starting state, an active audio call, before the row's changes.
        QTRY_VERIFY(enabled(actions, MenuActions::ActionMuteMic));
        QVERIFY(CallMenuDriver::setCallType(session, callType));
        QVERIFY(Driver::setCallState(session, callState));
        QVERIFY(Orbic::Testing::CommsDriver::setAssociatedFirstCall(session, firstCall));
        // Type, state, first-call flag and lost flag are applied in turn; none of them alone is
        // relied on to refresh the actions.
        QVERIFY(CallMenuDriver::setSessionLost(session, sessionLost));
        // Something that surely refreshes: the recording state.
        QVERIFY(CallMenuDriver::setRecordingState(session, 0));
        m_fixture.settle();
        // Applied after settling, so the actions evaluate the row's final state.
        actions->activateCall();

        // This list fixes the order of names in the string compared below: the "session lost" row
        // leaves only mute enabled, so it reads "mute".
        const QList<QPair<QString, int>> names{{QStringLiteral("mute"), MenuActions::ActionMuteMic},
                                               {QStringLiteral("hold"), MenuActions::ActionHoldCall},
                                               {QStringLiteral("transfer"), MenuActions::ActionTransferCall},
                                               {QStringLiteral("conference"), MenuActions::ActionAddParticipants},
                                               {QStringLiteral("start"), MenuActions::ActionCallRecordStart},
                                               {QStringLiteral("stop"), MenuActions::ActionCallRecordStop},
                                               {QStringLiteral("video"), MenuActions::ActionShowOwnVideo}};
        QStringList actual;
        for (const auto& name : names) {
            if (enabled(actions, name.second))
                actual.append(name.first);
        }
        QCOMPARE(actual.join(QLatin1Char(' ')), expected);
        // Only the "held" row expects the text "Un&hold Call".
        QCOMPARE(actions->getAction(MenuActions::ActionHoldCall)->text(), holdText);
        // A session that is still going on can always be ended.
        QVERIFY(enabled(actions, MenuActions::ActionEndCommunications));
        // A call-only session's end action reads "End Call"; textsFollowTheSession shows it
        // turning to "End communications" once a chat joins.
        QCOMPARE(actions->getAction(MenuActions::ActionEndCommunications)->text(), QStringLiteral("End Call"));
    }

    void textsFollowTheSession()
    {
        CommunicationSession* session = callSession(101);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        MenuActions* actions = window->menuActions();
        QAction* mute = actions->getAction(MenuActions::ActionMuteMic);
        QAction* end = actions->getAction(MenuActions::ActionEndCommunications);
        QAction* record = actions->getAction(MenuActions::ActionCallRecordStart);
        QVERIFY(mute && end && record);
        QTRY_VERIFY(mute->isEnabled());
        QCOMPARE(mute->text(), QStringLiteral("Mute Microphone"));
        // Record mode 5 (the demo's): start, pause, resume in a submenu with stop.
        QVERIFY(actions->getAction(MenuActions::ActionCallRecordSubmenu));
        // The record submenu holds two actions.
        QCOMPARE(actions->getAction(MenuActions::ActionCallRecordSubmenu)->menu()->actions().size(), 2);
        QCOMPARE(record->text(), QStringLiteral("&Start Recording"));
        // Stop is disabled until recording has started.
        QVERIFY(!actions->getAction(MenuActions::ActionCallRecordStop)->isEnabled());

        mute->trigger();
        // Mute flips its own text; recording then cycles Start, Pause, Resume, and Stop returns it
        // to Start.
        QTRY_COMPARE(mute->text(), QStringLiteral("Unmute Microphone"));
        record->trigger();
        QTRY_COMPARE(record->text(), QStringLiteral("&Pause Recording"));
        QVERIFY(actions->getAction(MenuActions::ActionCallRecordStop)->isEnabled());
        record->trigger();
        QTRY_COMPARE(record->text(), QStringLiteral("R&esume Recording"));
        actions->getAction(MenuActions::ActionCallRecordStop)->trigger();
        QTRY_COMPARE(record->text(), QStringLiteral("&Start Recording"));

        // The chat joins: both end together.
        QVERIFY(Driver::setChatActive(session, true));
        // With the chat active beside the call, the end action covers both, and triggering it ends
        // the call.
        QTRY_COMPARE(end->text(), QStringLiteral("End communications"));
        end->trigger();
        QTRY_VERIFY(!session->callActive());
    }

    void chatWindowCanEndItsChatAtOnce()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 102;
        setup.flags = 1;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        MenuActions* actions = window->menuActions();
        QAction* end = actions->getAction(MenuActions::ActionEndCommunications);
        // A chat-only session can be ended at once and reads "End Chat", while Mute stays disabled
        // without a call.
        QVERIFY(end->isEnabled());
        QCOMPARE(end->text(), QStringLiteral("End Chat"));
        QVERIFY(!actions->getAction(MenuActions::ActionMuteMic)->isEnabled());
        // The window's own entries are always there.
        QVERIFY(enabled(actions, MenuActions::ActionOpenWindow));
        QVERIFY(enabled(actions, MenuActions::ActionHideAudioOnlyWindow));
        QVERIFY(enabled(actions, MenuActions::ActionAlwaysOnTop));
        QAction* onTop = actions->getAction(MenuActions::ActionAlwaysOnTop);
        QVERIFY(onTop->isCheckable());
        // Triggering the checkable action puts the window on top; setting the window's flag back
        // unchecks the action, so the state follows both ways.
        onTop->trigger();
        QVERIFY(window->alwaysOnTop());
        window->setAlwaysOnTop(false);
        QVERIFY(!onTop->isChecked());
    }

    void existenceFollowsTheConfiguration_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("recordMode");
        QTest::addColumn<QString>("present");
        // Each string lists the numeric values of the MenuActions types that exist, ascending as
        // the test's loop builds them; with everything on, the record mode alone changes the list,
        // for example mode 2 lacks 8, 9 and 10 that mode 5 has.
        QTest::newRow("nothing") << false << 5 << QStringLiteral("0 1 6 19 20 21");
        QTest::newRow("everything, record 5") << true << 5 << QStringLiteral("0 1 2 3 4 5 6 8 9 10 11 12 19 20 21");
        QTest::newRow("everything, record 3") << true << 3 << QStringLiteral("0 1 2 3 4 5 6 9 11 12 19 20 21");
        QTest::newRow("everything, record 4") << true << 4 << QStringLiteral("0 1 2 3 4 5 6 9 11 12 19 20 21");
        QTest::newRow("everything, record 2") << true << 2 << QStringLiteral("0 1 2 3 4 5 6 11 12 19 20 21");
        QTest::newRow("everything, record 6") << true << 6 << QStringLiteral("0 1 2 3 4 5 6 11 12 19 20 21");
    }
    void existenceFollowsTheConfiguration()
    {
        QFETCH(bool, on);
        QFETCH(int, recordMode);
        QFETCH(QString, present);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 1;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        // The configuration and the record mode are read when the actions are made.
        for (int id : {97, 100, 108, 123, 152, 431})
            Driver::setSessionConfigValue(id, on);
        QVERIFY(CallMenuDriver::setCallRecordMode(session, recordMode));
        // A separate MenuActions on the stack, made after the configuration is set so it reads the
        // new values; the window's own actions are untouched.
        MenuActions actions(m_fixture.session()->contactsManager(), controller(), window, nullptr);
        QStringList types;
        // Walks every enum value from ActionEndCommunications to ActionAlwaysOnTop, relying on
        // these types being consecutive.
        for (int type = MenuActions::ActionEndCommunications; type <= MenuActions::ActionAlwaysOnTop; ++type) {
            if (actions.getAction(type))
                types.append(QString::number(type));
        }
        QCOMPARE(types.join(QLatin1Char(' ')), present);
        // Only the window's own entries are ready before the session says more.
        for (int type = MenuActions::ActionEndCommunications; type <= MenuActions::ActionAlwaysOnTop; ++type) {
            QAction* action = actions.getAction(type);
            // End and Delete Chat History are skipped; each other present action is expected
            // disabled below ActionOpenWindow and enabled from it on.
            if (!action || type == MenuActions::ActionEndCommunications || type == MenuActions::ActionDeleteChatHistory)
                continue;
            QCOMPARE(action->isEnabled(), type >= MenuActions::ActionOpenWindow);
        }
    }

    // An entry of the menu bar whose action the window does not have is not shown.
    void entryWithoutItsActionIsHidden()
    {
        // Config value 97 is off before the session is made, so the window's actions are built
        // without ActionTransferCallNew, as checked next.
        Driver::setSessionConfigValue(97, false);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        QVERIFY(!window->menuActions()->getAction(MenuActions::ActionTransferCallNew));
        Utils::Menu::MenuItem* transferNew = MenuTest::find(window->menuBarHandler()->getMenuModel(),
                                                            MenuBar::ItemType::ECommsWindowAction,
                                                            MenuActions::ActionTransferCallNew);
        // The entry may be absent from the model or present but hidden; Hold stays visible, so
        // hiding is per entry.
        QVERIFY(!transferNew || !transferNew->isVisible());
        Utils::Menu::MenuItem* hold = MenuTest::find(window->menuBarHandler()->getMenuModel(),
                                                     MenuBar::ItemType::ECommsWindowAction, MenuActions::ActionHoldCall);
        QVERIFY(hold && hold->isVisible());
    }

    // ---- the options menu and its targets -------------------------------------------------------------------------

    void targetsCarryTheirRequest_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("data");
        // The number each holder's target carries as its data and passes on as its request.
        QTest::newRow("conference") << QStringLiteral("Conference with") << 28;
        QTest::newRow("transfer") << QStringLiteral("Transfer to") << 29;
    }
    void targetsCarryTheirRequest()
    {
        QFETCH(QString, holder);
        QFETCH(int, data);
        CommunicationSession* a = callSession(101);
        CommunicationsWindow* window = waitForWindow(a);
        QVERIFY(window);
        // A second, held session whose contact becomes the target in the first window's menu.
        CommunicationSession* b = callSession(102, 7);
        QVERIFY(waitForWindow(b));
        // The menu is built only after the first window's conference action is enabled.
        QTRY_VERIFY(enabled(window->menuActions(), MenuActions::ActionAddParticipants));

        // The menu from createMenu is owned here and deleted at the end of the test.
        std::unique_ptr<QMenu> menu(window->menuActions()->createMenu());
        QAction* holderAction = actionByText(menu.get(), holder);
        QVERIFY2(holderAction, qPrintable(menuText(menu.get())));
        QVERIFY(holderAction->menu());
        QAction* target = actionByText(holderAction->menu(), QStringLiteral("Ben Brook"));
        QVERIFY2(target, qPrintable(menuText(holderAction->menu())));
        QCOMPARE(target->data().toInt(), data);
        // Originator and destination are stored as properties named by the controller's keys: the
        // window's session as originator, the other as destination.
        QCOMPARE(target->property(controller()->getOriginatorKey().toLatin1().constData()).toString(), a->uri());
        QCOMPARE(target->property(controller()->getDestinationKey().toLatin1().constData()).toString(), b->uri());
        // The session itself is no target; "New" closes the list.
        QVERIFY(!actionByText(holderAction->menu(), QStringLiteral("Ann Archer")));
        QCOMPARE(QString(holderAction->menu()->actions().last()->text()), QStringLiteral("New"));

        Driver::clearCalls();
        target->trigger();
        const QList<Orbic::Testing::Call> requests = Driver::calls(KHandle);
        QCOMPARE(requests.size(), 1);
        // One trigger sends one request carrying the data and both URIs, which the controller
        // hands on to handleAction with the same data and two true flags.
        QCOMPARE(requests.first().args, (QVariantList{data, a->uri(), b->uri()}));
        const QList<Orbic::Testing::Call> handled =
            Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::handleAction"));
        QCOMPARE(handled.size(), 1);
        QCOMPARE(handled.first().args, (QVariantList{data, true, true}));
    }

    void targetOfAnEndedSessionIsRefused()
    {
        CommunicationSession* a = callSession(101);
        CommunicationsWindow* window = waitForWindow(a);
        QVERIFY(window);
        CommunicationSession* b = callSession(102, 7);
        QVERIFY(waitForWindow(b));
        QTRY_VERIFY(enabled(window->menuActions(), MenuActions::ActionAddParticipants));
        std::unique_ptr<QMenu> menu(window->menuActions()->createMenu());
        QAction* holder = actionByText(menu.get(), QStringLiteral("Conference with"));
        QVERIFY(holder && holder->menu());
        // QPointer turns null if the action is deleted, so the check after the other session ends
        // asserts the entry survived it.
        QPointer<QAction> target = actionByText(holder->menu(), QStringLiteral("Ben Brook"));
        QVERIFY(target);
        // The other party hung up while the menu was open.
        QVERIFY(Driver::endCommunicationSession(b));
        m_fixture.settle();
        // The spy is made after settling, so only a refusal caused by the trigger is counted.
        QSignalSpy refused(controller(), &Orbic::Controllers::CommsSessionController::actionRefused);
        QVERIFY(target);
        target->trigger();
        QTRY_COMPARE(refused.size(), 1);
        // The refusal's second argument must be 1.
        QCOMPARE(refused.first().at(1).toInt(), 1);
    }

    void optionsMenuOrder()
    {
        CommunicationSession* session = callSession(101);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        QTRY_VERIFY(enabled(window->menuActions(), MenuActions::ActionHoldCall));
        std::unique_ptr<QMenu> menu(window->menuActions()->createMenu());
        // No other session: the holders keep only their "New" entries.
        QCOMPARE(menuText(menu.get()),
                 QStringLiteral("Hold Call, Transfer to [New], Conference with [New], Record Call [Start Recording, "
                                "Stop Recording], -, -, Hide My Video, Delete Chat History, -, Join Room, -, View "
                                "Profile, Edit Profile, -, Hide Window, Always on Top"));
        // The contact actions: a stored contact is edited, not added.
        QVERIFY(window->menuActions()->getAction(MenuActions::ActionEditProfile)->isEnabled());
        // Add Contact is absent, not just disabled, for a stored contact.
        QVERIFY(!window->menuActions()->getAction(MenuActions::ActionAddContact));

        // The window's button opens it; the flag follows.
        window->showOptionsMenu();
        QTRY_VERIFY(window->optionsMenuVisible());
        // currentMenu gives the menu the button opened; hiding it clears the window's flag.
        QMenu* shown = window->currentMenu();
        QVERIFY(shown);
        shown->hide();
        QTRY_VERIFY(!window->optionsMenuVisible());
    }

    void withoutTransferThereAreNoTransferTargets()
    {
        Driver::setSessionConfigValue(97, false);
        CommunicationSession* a = callSession(101);
        CommunicationsWindow* window = waitForWindow(a);
        QVERIFY(window);
        QVERIFY(waitForWindow(callSession(102, 7)));
        QTRY_VERIFY(enabled(window->menuActions(), MenuActions::ActionAddParticipants));
        // A local widget passed as the parent argument of the target lists requested below.
        QWidget parent;
        // With config value 97 off, the arguments (3, false) give no targets even with a held
        // session; (-1, true) give only the window's Add Participants action.
        QVERIFY(window->menuActions()->getTransferConferenceActions(&parent, a, 3, false).isEmpty());
        const QList<QAction*> both = window->menuActions()->getTransferConferenceActions(&parent, a, -1, true);
        QCOMPARE(both.size(), 1);
        QCOMPARE(both.first(), window->menuActions()->getAction(MenuActions::ActionAddParticipants));
    }

    // A call taken for an executive goes back to that executive or on to another one.
    void executiveCallTargetsAreTheExecutives()
    {
        QVERIFY(Orbic::Testing::ConferenceDriver::setExecutives(m_fixture.session(), {101, 102, 103}));
        Driver::setSessionConfigValue(471, true); // the executive services
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 104;
        setup.flags = 2;
        setup.executiveCall = true;
        setup.executiveUri = QStringLiteral("sip:2102@halvor.example"); // Ben Brook's line
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        MenuActions* actions = window->menuActions();
        QTRY_VERIFY(enabled(actions, MenuActions::ActionHoldCall));

        QWidget parent;
        // Targets are requested for the executive call with the arguments the transfer holder test
        // uses, (3, false).
        const QList<QAction*> targets = actions->getTransferConferenceActions(&parent, session, 3, false);
        QStringList texts;
        for (const QAction* target : targets)
            texts.append(target->isSeparator() ? QStringLiteral("-") : QString(target->text()).remove(QLatin1Char('&')));
        // The call's own executive first; "New" closes the list.
        QCOMPARE(texts.join(QStringLiteral(", ")), QStringLiteral("Ben Brook, -, Ann Archer, Cara Cole, -, New"));
        // The first target carries as data the id 102 from the executive list.
        QCOMPARE(targets.first()->data().toString(), QStringLiteral("102"));

        Driver::clearCalls();
        // The call's own executive pushes the call back through the controller, while index 2,
        // after the separator, transfers it through the session.
        targets.at(0)->trigger();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::pushCallToExecutive")).size(),
                 1);
        targets.at(2)->trigger();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::transferToExecutive")).size(),
                 1);

        // The menu bar's entry names the executive the call goes back to.
        Utils::Menu::MenuItem* back = MenuTest::find(window->menuBarHandler()->getMenuModel(),
                                                     MenuBar::ItemType::EMenuBarAction,
                                                     MenuBar::ActionId::ETransferToExecutive);
        QVERIFY(back);
        // The menu bar's entry takes its text from that executive's name.
        QCOMPARE(back->getText(), QStringLiteral("Ben Brook"));
    }

    // ---- deleting the chat history --------------------------------------------------------------------------------

    void deletingTheHistoryAsksFirst_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("answer"); // QDialogButtonBox::StandardButton
        QTest::addColumn<bool>("deleted");
        // In "not asked" no box is shown, so its answer is unused.
        QTest::newRow("not asked") << false << 0 << true;
        QTest::newRow("yes") << true << int(QDialogButtonBox::Yes) << true;
        QTest::newRow("no") << true << int(QDialogButtonBox::No) << false;
    }
    void deletingTheHistoryAsksFirst()
    {
        QFETCH(bool, ask);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Orbic::Settings(Orbic::Settings::UserSettings)
            .setValue(QStringLiteral("settings/confirmations/historyRecord"), ask);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 102;
        setup.flags = 1;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        QAction* action = window->menuActions()->getAction(MenuActions::ActionDeleteChatHistory);
        QVERIFY(action);
        QTRY_VERIFY(action->isEnabled());
        if (ask)
            MessageWindow::Testing::queueAnswer(MessageWindow::Testing::Answer::clickButton(
                QDialogButtonBox::StandardButton(answer)));
        // The deletion signal is emitted once when it goes ahead ("not asked" and "yes") and not
        // on "no".
        QSignalSpy spy(window->menuActions(), &MenuActions::deleteChatHistory);
        action->trigger();
        QCOMPARE(spy.size(), deleted ? 1 : 0);
        // Each box shown is recorded, so its title and text can be checked.
        const QList<MessageWindow::Testing::Shown> boxes = MessageWindow::Testing::shownBoxes();
        QCOMPARE(boxes.size(), ask ? 1 : 0);
        if (ask) {
            QCOMPARE(boxes.first().title, QStringLiteral("Confirm Removal"));
            QCOMPARE(boxes.first().text, QStringLiteral("Are you sure you want to delete the chat history?"));
        }
    }

    // ---- the window in its scene ----------------------------------------------------------------------------------

    void sceneShowsTheMenuBar()
    {
        CommunicationSession* session = callSession(101);
        CommunicationsWindow* window = waitForWindow(session);
        QVERIFY(window);
        window->showAndActivate();
        // Waits until the window is exposed before its scene and screenshot are read.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The QML root's menuModel must be the very model the handler owns.
        QCOMPARE(window->rootObject()->property("menuModel").value<QObject*>(),
                 static_cast<QObject*>(window->menuBarHandler()->getMenuModel()));
        QVERIFY(WindowTest::item(window, QStringLiteral("menuBarLoader")));
        QVERIFY(WindowTest::item(window, QStringLiteral("optionsMenuButton")));
        QTRY_VERIFY(enabled(window->menuActions(), MenuActions::ActionHoldCall));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("comms_window_menus")));
        std::unique_ptr<QMenu> menu(window->menuActions()->createMenu());
        // Pops up at (200, 60) in window coordinates, mapped to screen coordinates.
        menu->popup(window->mapToGlobal(QPoint(200, 60)));
        QTRY_VERIFY(menu->isVisible());
        // The options menu is saved only when the screenshot directory is set; otherwise it is
        // just shown and hidden.
        const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (!directory.isEmpty())
            QVERIFY(menu->grab().save(QDir(directory).filePath(QStringLiteral("comms_window_options_menu.png"))));
        menu->hide();
    }
};

// Generates the test's main for this class; the moc include follows because the Q_OBJECT class is
// defined in this file.
HARNESS_TEST_MAIN(TestCommunicationsWindowMenus)
#include "tst_communications_window_menus.moc"
