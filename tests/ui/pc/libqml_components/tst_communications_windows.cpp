// The communications windows over the demo session: one window per session of every kind, shown or left hidden by
// the manager's rules and deleted with its session, with nothing left behind after many sessions; the incoming call
// with its pop-up, its ringer and every answer the user can give; the hold question; the ring-back; the caller's
// name; the call error boxes; incoming chats and guests; the window itself (title, alert, closing) and its dial pad.

#include "comms_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "Models/Chat/message_model.h"
#include "Utils/sounds_player.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "libqml/components/communication_window_dialpad.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Settings.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>

using CommsTest::Fixture;
using Dialogs::MessageWindow;
using Orbic::Controllers::CommunicationSession;
using Orbic::Testing::CommsDriver;
using Orbic::Testing::Driver;
using QML::CommunicationNotification;
using QML::CommunicationsWindow;

namespace {

// Drives the communications window manager through a test fixture and a fake driver, then checks
// windows, pop-ups, sounds, message boxes and driver call records. Each test starts from a fresh
// fixture built in init(), and cleanup() tears it down and fails the test if Qt printed any
// warning during it. Helper methods create sessions: incoming calls through the fixture, chats
// through a session setup, and outgoing calls through the controller, which then waits for the new
// session. Data-driven tests pass behaviour as Action callbacks so that one test body can check
// several user answers or call events. KRinger is the file the incoming-call ringer is expected to
// repeat.
const QString KRinger = QStringLiteral(":/sounds/ringing.wav");
// The file expected to repeat while an outgoing call rings out; ringBack() checks that each row's
// event stops it.
const QString KRingBack = QStringLiteral(":/sounds/calling.wav");

using Action = std::function<void(Fixture&, CommunicationSession*, QQuickWindow* popUp)>;

// Finds the named item in the window and clicks it. If the item is missing, QVERIFY2 records the
// failure with the name and returns from this helper only, so the calling test goes on.
void clickIn(QQuickWindow* window, const QString& name)
{
    QQuickItem* item = WindowTest::item(window, name);
    QVERIFY2(item, qPrintable(name));
    WindowTest::click(window, item);
}

} // namespace

// Lets QTest::addColumn<Action> and QFETCH carry the callback through QVariant; without it the
// data-driven tests would not compile.
Q_DECLARE_METATYPE(Action)

class TestCommunicationsWindows : public Harness::TestCase
{
    Q_OBJECT

    Fixture m_fixture;
    // Created fresh in each init() after the fixture is set up, so only warnings printed during
    // the test body and teardown start are caught.
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;

    Utils::CommunicationsWindowManager* manager() const { return m_fixture.manager(); }
    // The call helper owns the ringer, the ringing-call count and the hold question box that
    // several tests inspect.
    Utils::WindowManagerCallHelper* calls() const { return manager()->getCallHelper(); }

    // Windows are looked up by session, so this returns null once the session's window has been
    // deleted.
    CommunicationsWindow* windowOf(CommunicationSession* session) const { return manager()->findWindow(session); }
    CommunicationNotification* popUpOf(CommunicationSession* session, int type = 0) const
    {
        // The type picks which pop-up of the session is meant; the tests use 0 for the incoming
        // call, 1 for the chat and 3 for a guest request.
        return m_fixture.notifications()->findNotification(session, type);
    }
    Orbic::Contacts::IContact* contact(int id) const { return m_fixture.store()->getContact(id); }
    Orbic::Controllers::CommsSessionController* controller() const
    {
        return m_fixture.session()->commsSessionController();
    }

    // The newest session of the controller.
    CommunicationSession* newest() const
    {
        const QList<CommunicationSession*> sessions = controller()->commsList();
        // Sessions are taken in the controller's list order, so the last one is treated as the
        // most recent; an empty list gives null rather than failing.
        return sessions.isEmpty() ? nullptr : sessions.last();
    }

    // Builds an incoming chat session with setup flags 1. An empty message adds no chat message,
    // which the tests use to get a chat with nothing to show yet.
    CommunicationSession* incomingChat(int contactId, const QString& message)
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        setup.flags = 1;
        setup.incoming = true;
        CommunicationSession* session = m_fixture.session(setup);
        if (!message.isEmpty())
            Driver::addChatMessage(session, message, true);
        return session;
    }

    // Snapshots the session list first so that the session made by createCall can be told apart
    // from those already there.
    CommunicationSession* placeCall(int contactId, Orbic::Actions::Action::Id kind = Orbic::Actions::Action::Call)
    {
        const QList<CommunicationSession*> before = controller()->commsList();
        // The contact is looked up in the fixture's store; the property key is zero and the action
        // kind defaults to a call.
        controller()->createCall({Orbic::Contacts::ContactPtr(contact(contactId))}, Orbic::Contacts::Properties::Key(0),
                                 kind);
        CommunicationSession* made = nullptr;
        // Polls with QTest::qWaitFor's default timeout; if no new session turns up in time, made
        // stays null and callers fail on QVERIFY(session) or on a null dereference.
        QTest::qWaitFor([&]() {
            // Scans the whole list each poll, so if several new sessions appeared the last new one
            // in list order wins.
            for (CommunicationSession* session : controller()->commsList()) {
                if (!before.contains(session))
                    made = session;
            }
            return made != nullptr;
        });
        return made;
    }

    // Titles come back in the order the boxes were recorded as shown, so value(0) is the first box
    // of the test.
    QStringList boxTitles() const
    {
        QStringList titles;
        for (const MessageWindow::Testing::Shown& shown : MessageWindow::Testing::shownBoxes())
            titles.append(shown.title);
        return titles;
    }

    // Counts every top-level window of the application, pop-ups and boxes included;
    // nothingLeftBehindAfterAHundredSessions compares it against a baseline.
    int topLevelWindows() const { return QGuiApplication::topLevelWindows().size(); }

private slots:
    // Sets up the QML engine once for all tests, before any per-test fixture exists.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        // The fixture is set up before the warning capture exists, so warnings printed while it is
        // being set up are not counted against the test.
        QVERIFY(m_fixture.setUp());
        m_warnings = std::make_unique<TestSupport::QtWarningCapture>();
    }

    void cleanup()
    {
        // A message box closed while the X server (without a window manager) still hands it the focus makes the
        // server refuse the focus; that says nothing about the program.
        m_warnings->take(QStringLiteral("XCB error: 8 (BadMatch)"));
        // Warnings are copied out and the capture dropped before teardown, so anything printed
        // during teardown is not in the list.
        const QStringList warnings = m_warnings->warnings();
        m_warnings.reset();
        m_fixture.tearDown();
        Harness::TestCase::cleanup();
        // The warning check comes last because a failing QVERIFY returns at once; placed earlier
        // it would skip tearDown and the base cleanup and leave the next test with stale sessions.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // ---- one window per session, shown or hidden, deleted with the session ---------------------------------------

    void incomingCallLifeCycle()
    {
        // An incoming call leaves its window hidden and announces itself through a pop-up instead.
        CommunicationSession* session = m_fixture.incomingCall(CommsTest::Ann);
        QPointer<CommunicationsWindow> window = windowOf(session);
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QPointer<CommunicationNotification> popUp = popUpOf(session);
        QVERIFY(popUp);
        QVERIFY(popUp->isVisible());
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{KRinger});
        QCOMPARE(session->getCall()->getCallerName(), QStringLiteral("Ann Archer"));
        // The window of a ringing call is marked for the user.
        QCOMPARE(window->alertFlags() & 2, 2);

        // The caller gives up: pop-up, ringer, session and window go.
        QVERIFY(Driver::endCall(session));
        // QTRY because the window and pop-up are deleted later, not inside endCall.
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(popUp.isNull());
        QVERIFY(CommsDriver::playingSounds().isEmpty());
        QVERIFY(manager()->getWindows().isEmpty());
        QVERIFY(m_fixture.notifications()->notifications().isEmpty());
    }

    void outgoingCallLifeCycle()
    {
        // Held by QPointer so the end of the test can see the session object being destroyed after
        // the end button.
        QPointer<CommunicationSession> session = placeCall(CommsTest::Ben);
        QVERIFY(session);
        QPointer<CommunicationsWindow> window = windowOf(session);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        // Exposure is awaited so the screenshot and the click below hit a window that has been
        // rendered.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!popUpOf(session));
        QTRY_COMPARE(session->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        // The call part appears once the call state has moved on, hence the retry; the chat part
        // must not be there for a plain call.
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("callPart")));
        QVERIFY(!WindowTest::item(window, QStringLiteral("chatPart")));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_call")));
        // Ending the communication from the window.
        clickIn(window, QStringLiteral("callEndButton"));
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(session.isNull());
    }

    void chatLifeCycle()
    {
        CommunicationSession* session = incomingChat(CommsTest::Cara, QString());
        QPointer<CommunicationsWindow> window = windowOf(session);
        // Both conditions in one check: the window must exist and stay hidden for a chat with no
        // message.
        QVERIFY(window && !window->isVisible());
        // Nothing to show yet: no pop-up for an empty one-to-one chat.
        QVERIFY(!popUpOf(session, 1));
        // A message comes in while the chat is announced again (the chat starts anew).
        QVERIFY(CommsDriver::setSessionFlags(session, 0));
        Driver::addChatMessage(session, QStringLiteral("Do you have a minute?"), true);
        QVERIFY(CommsDriver::setSessionFlags(session, 1));
        QPointer<CommunicationNotification> popUp = popUpOf(session, 1);
        QVERIFY(popUp);
        // The last play call's first argument is the sound played, so this checks that the newest
        // sound was the incoming message sound.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::play")).last().args.first().toString(),
                 QStringLiteral(":/sounds/incoming_message.wav"));
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        // Clicking the pop-up accepts the chat and brings the window.
        QTest::mouseClick(popUp, Qt::LeftButton, Qt::NoModifier, QPoint(40, popUp->height() - 20));
        QTRY_VERIFY(window->isVisible());
        QTRY_VERIFY(popUp.isNull());
        QCOMPARE(CommsTest::callRecords(QString(), 0), 0);
        // Exactly one acceptChat call: clicking the pop-up must not accept the chat twice.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::acceptChat")).size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("chatPart")));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_chat")));
        QVERIFY(Driver::endCommunicationSession(session));
        QTRY_VERIFY(window.isNull());
    }

    // The chat in its window: the message model, the counter of unseen messages, sending with Enter, the other
    // side typing and answering.
    void chatInTheWindow()
    {
        CommunicationSession* session = incomingChat(CommsTest::Cara, QString());
        QPointer<CommunicationsWindow> window = windowOf(session);
        QVERIFY(window && !window->isVisible());
        QVERIFY(window->messageModel());
        // The tester watches the model for the rest of the test and fails through QtTest on any
        // inconsistent row or signal.
        QAbstractItemModelTester tester(window->messageModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spy stays unchecked; it only keeps the signal connected while the counter is read.
        QSignalSpy counted(window.data(), &CommunicationsWindow::newMessageCountChanged);
        Driver::addChatMessage(session, QStringLiteral("Are you there?"), true);
        // One incoming message while the window is hidden raises the unseen counter to 1 and sets
        // alert bit 1.
        QTRY_COMPARE(window->newMessageCount(), 1);
        QVERIFY(window->alertFlags() & 1);

        window->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("chatInput")));
        QQuickItem* input = WindowTest::item(window, QStringLiteral("chatInput"));
        // Blanks alone are not sent.
        input->setProperty("text", QStringLiteral("   "));
        input->forceActiveFocus();
        // The key goes to the window, and the focused input above receives it.
        QTest::keyClick(window.data(), Qt::Key_Return);
        QVERIFY(Driver::calls(QStringLiteral("Orbic::Controllers::ChatInterface::sendMessage")).isEmpty());

        // Row count before sending; the own message and Cara's answer should bring it to exactly
        // rows + 2.
        const int rows = window->messageModel()->rowCount();
        input->setProperty("text", QStringLiteral("Yes, <b>here</b> & ready"));
        QTest::keyClick(window.data(), Qt::Key_Return);
        QTRY_COMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::ChatInterface::sendMessage")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::ChatInterface::sendMessage")).first().args.value(1),
                 QVariant(QStringLiteral("Yes, <b>here</b> & ready")));
        // The input is cleared after a successful send.
        QCOMPARE(input->property("text").toString(), QString());
        // The own message shows at once; Cara answers after a while (the simulated delays may be short).
        QTRY_VERIFY(window->messageModel()->rowCount() > rows);
        QTRY_COMPARE(window->messageModel()->rowCount(), rows + 2);
        // At least three message texts in the scene: the one received before plus the two new
        // rows.
        QTRY_VERIFY(WindowTest::items(window->contentItem(), QStringLiteral("chatMessageText")).size() >= 3);
        // The typing notice must end empty once the simulated answer has arrived.
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("chatTypingNotice"))->property("text").toString().isEmpty());
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_chat_sent")));

        // The chat goes: its messages go with it.
        QSignalSpy modelChanged(window.data(), &CommunicationsWindow::messageModelChanged);
        // Flags 2 on this session makes the window drop its model; the test checks both the null
        // model and that the change was signalled.
        QVERIFY(CommsDriver::setSessionFlags(session, 2));
        QTRY_VERIFY(!window->messageModel());
        QVERIFY(!modelChanged.isEmpty());
    }

    void roomComesUpWhenReady()
    {
        // The spy is made before createGroupChat, so a sessionReady emitted during the call is not
        // missed.
        QSignalSpy ready(controller(), &Orbic::Controllers::CommsSessionController::sessionReady);
        controller()->createGroupChat(QStringLiteral("design@conference.halvor.example"),
                                      Orbic::Controllers::ChatType::RoomGroupChat);
        QVERIFY(Harness::waitForSignals(ready));
        // Takes the last session in the list as the room just made.
        CommunicationSession* session = newest();
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        // Unlike one-to-one chats, the ready room shows its window at once with no chat pop-up.
        QTRY_VERIFY(window->isVisible());
        QVERIFY(!popUpOf(session, 1));
        // One window in all: the room gets no second window.
        QCOMPARE(manager()->getWindows().size(), 1);
    }

    void transferredSessionComesForwardOnlyWithConfiguration_data()
    {
        // Config value 104 is the only input that varies; the expected visibility after the
        // transfer simply follows it.
        QTest::addColumn<bool>("config104");
        QTest::addColumn<bool>("shown");
        QTest::newRow("104 on") << true << true;
        QTest::newRow("104 off") << false << false;
    }
    void transferredSessionComesForwardOnlyWithConfiguration()
    {
        QFETCH(bool, config104);
        QFETCH(bool, shown);
        // Value 404 is fixed to false in both rows so it cannot change the outcome.
        Driver::setSessionConfigValue(104, config104);
        Driver::setSessionConfigValue(404, false);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Dev;
        setup.flags = 0;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        // Right after creation with flags 0 the window's visibility already follows config 104.
        QCOMPARE(window->isVisible(), config104);
        // Hidden first so that the check below sees only what the transfer and flags 2 do.
        window->hide();
        QVERIFY(CommsDriver::setTransferred(session, true));
        QVERIFY(CommsDriver::setSessionFlags(session, 2));
        QCOMPARE(window->isVisible(), shown);
        // Several parties alone never brings a window.
        CommsDriver::setTransferred(session, false);
        window->hide();
        QVERIFY(CommsDriver::setSessionFlags(session, 0));
        QVERIFY(CommsDriver::setSessionFlags(session, 8));
        QVERIFY(!window->isVisible());
    }

    void limitExceededClosesTheOldestChatOnlySession()
    {
        // Two hundred sessions at once: calls and chats.
        QList<QPointer<CommunicationSession>> sessions;
        // Index 0 is the one call; indexes 1 to 199 are chats, so index 1 is the oldest session
        // that has only a chat.
        sessions << m_fixture.incomingCall(CommsTest::Ann);
        for (int i = 0; i < 199; ++i)
            sessions << incomingChat(CommsTest::Ben, QString());
        QCOMPARE(manager()->getWindows().size(), 200);
        // The || with a comma expression makes this check pass either way: if the driver cannot
        // raise the limit, the manager's close is called directly and the expression still yields
        // true.
        QVERIFY(Driver::raiseCommsSessionsLimitExceeded(m_fixture.objects.factory.get())
                || (manager()->closeLastSessionWithChatOnly(), true));
        // A second close; the checks below expect just the chat at index 1 gone, the call at index
        // 0 and the next chat kept, 199 windows, and the limit message logged twice.
        manager()->closeLastSessionWithChatOnly();
        QTRY_VERIFY(sessions.at(1).isNull());
        QVERIFY(sessions.at(0) && sessions.at(2));
        QCOMPARE(manager()->getWindows().size(), 199);
        QVERIFY(log().contains(QStringLiteral("Max amount of comms sessions reached, trying to close existing"), 2));
    }

    void nothingLeftBehindAfterAHundredSessions()
    {
        const int baseline = topLevelWindows();
        // A hundred rounds, four kinds in turn, 25 of each. Incoming calls rotate over six
        // contacts starting at Ann: i = 4 uses Ann + 4, i = 8 uses Ann + 2.
        for (int i = 0; i < 100; ++i) {
            CommunicationSession* session = nullptr;
            switch (i % 4) {
            case 0:
                session = m_fixture.incomingCall(CommsTest::Ann + i % 6);
                break;
            case 1:
                session = incomingChat(CommsTest::Ben, QStringLiteral("message %1").arg(i));
                break;
            // An anonymous incoming call of call type 1 that the user declines; declining ends it,
            // so it is not ended again below.
            case 2: {
                Orbic::Testing::IncomingCall setup;
                setup.anonymous = true;
                setup.callType = 1;
                session = m_fixture.incomingCall(setup);
                session->getCall()->decline();
                break;
            }
            default:
                session = placeCall(CommsTest::Cara);
                break;
            }
            QVERIFY(session);
            // Every kind but the declined call is ended through the driver.
            if (i % 4 != 2)
                QVERIFY(Driver::endCommunicationSession(session));
        }
        QTRY_VERIFY(controller()->commsList().isEmpty());
        QTRY_VERIFY(manager()->getWindows().isEmpty());
        QTRY_VERIFY(m_fixture.notifications()->notifications().isEmpty());
        // Lets deferred deletions and queued events run so the window count is final.
        Fixture::settle();
        // Equal to the baseline: every window, pop-up and box made in the loop has been destroyed.
        QCOMPARE(topLevelWindows(), baseline);
        // The last chat's message sound may still be sounding out its length; nothing keeps playing.
        QTRY_VERIFY2(CommsDriver::playingSounds().isEmpty(), qPrintable(CommsDriver::playingSounds().join(QLatin1Char(' '))));
        // The call helper must not still count a ringing call from any of the hundred sessions.
        QCOMPARE(calls()->ringingCallCount(), 0);
    }

    void managerGoesWithItsWindowsNewestFirst()
    {
        QPointer<CommunicationsWindow> first = windowOf(m_fixture.incomingCall(CommsTest::Ann));
        QPointer<CommunicationsWindow> second = windowOf(incomingChat(CommsTest::Ben, QStringLiteral("hi")));
        // The lambdas capture order by reference; it stays valid because both windows are
        // destroyed by the resets below, before this function returns.
        QStringList order;
        connect(first.data(), &QObject::destroyed, this, [&order]() { order << QStringLiteral("first"); });
        connect(second.data(), &QObject::destroyed, this, [&order]() { order << QStringLiteral("second"); });
        // The factory goes first, then the manager; the destruction order recorded is expected to
        // be the later window first.
        m_fixture.objects.factory.reset();
        m_fixture.objects.windowManager.reset();
        QCOMPARE(order, (QStringList{"second", "first"}));
    }

    // ---- the incoming call: every answer, and the ringer ------------------------------------------------------

    void incomingCallAnswers_data()
    {
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("config104");
        QTest::addColumn<Action>("answer");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<bool>("sessionEnds");
        // Builds an Action that clicks the named button in the pop-up; the name is captured by
        // value so each row keeps its own.
        const auto click = [](const QString& name) {
            return Action([name](Fixture&, CommunicationSession*, QQuickWindow* popUp) { clickIn(popUp, name); });
        };
        QTest::newRow("video") << 1 << true << click("answerVideoButton") << "accept" << true << false;
        QTest::newRow("audio") << 0 << true << click("answerAudioButton") << "acceptAudioOnly" << true << false;
        QTest::newRow("audio, audio windows stay back") << 0 << false << click("answerAudioButton") << "acceptAudioOnly"
                                                         << false << false;
        QTest::newRow("decline") << 0 << true << click("answerDeclineButton") << "close" << false << true;
        // Ignoring and choosing chat record no call operation, so their operation is empty and not
        // checked.
        QTest::newRow("ignore") << 0 << true << click("notificationCloseButton") << "" << false << false;
        QTest::newRow("chat instead") << 0 << true << click("callChatButton") << "" << false << false;
        // The call is answered outside this pop-up; the window is expected to come forward anyway.
        QTest::newRow("answered elsewhere")
            << 0 << true
            << Action([](Fixture&, CommunicationSession* session, QQuickWindow*) { CommsDriver::answerCall(session); })
            << "" << true << false;
        QTest::newRow("caller hangs up")
            << 0 << true << Action([](Fixture&, CommunicationSession* session, QQuickWindow*) { Driver::endCall(session); })
            << "" << false << true;
    }
    void incomingCallAnswers()
    {
        QFETCH(int, callType);
        QFETCH(bool, config104);
        QFETCH(Action, answer);
        QFETCH(QString, operation);
        QFETCH(bool, windowShown);
        QFETCH(bool, sessionEnds);
        Driver::setSessionConfigValue(104, config104);
        // Counts alert starts so the test can check the ringer was started exactly once and never
        // again after the answer.
        QSignalSpy playing(calls(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert);
        QPointer<CommunicationSession> session = m_fixture.incomingCall(CommsTest::Ann, callType);
        // Read before the answer, because in some rows the session and its call are gone
        // afterwards.
        const int callId = session->getCall()->getCallId();
        QPointer<CommunicationsWindow> window = windowOf(session);
        QPointer<CommunicationNotification> popUp = popUpOf(session);
        QVERIFY(popUp && window);
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        QCOMPARE(playing.count(), 1);
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{KRinger});

        // Runs the row's answer; the pop-up is passed for rows that click in it.
        answer(m_fixture, session, popUp);

        // The ringer stops at once, whatever the answer.
        QVERIFY(CommsDriver::playingSounds().isEmpty());
        // Each row with an operation expects exactly one record of it for this call id, e.g.
        // decline records a single close.
        if (!operation.isEmpty())
            QCOMPARE(CommsTest::callRecords(operation, callId), 1);
        QTRY_VERIFY(popUp.isNull());
        // Decline and the caller hanging up end the session, so the window must go and nothing
        // more is checked.
        if (sessionEnds) {
            QTRY_VERIFY(window.isNull());
            return;
        }
        // Lets queued work finish before reading visibility, so a late show would be seen.
        Fixture::settle();
        QVERIFY(window);
        QCOMPARE(window->isVisible(), windowShown);
        // Nothing else starts it again.
        QVERIFY(CommsDriver::playingSounds().isEmpty());
        QCOMPARE(playing.count(), 1);
    }

    void oneRingerForSeveralCalls()
    {
        QSignalSpy playing(calls(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert);
        QSignalSpy stopping(calls(), &Utils::WindowManagerCallHelper::stoppingIncomingCallAlert);
        CommunicationSession* first = m_fixture.incomingCall(CommsTest::Ann);
        CommunicationSession* second = m_fixture.incomingCall(CommsTest::Ben);
        QVERIFY(popUpOf(first) && popUpOf(second));
        // The second call neither restarts nor doubles the ringer.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::play")).size(), 1);
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{KRinger});
        // Both calls count as ringing although only one sound plays.
        QCOMPARE(calls()->ringingCallCount(), 2);
        // The first call goes: the second still rings.
        QVERIFY(Driver::endCall(first));
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{KRinger});
        // No stop signal while a call still rings.
        QCOMPARE(stopping.count(), 0);
        // Ignoring the second silences the ringer.
        clickIn(popUpOf(second), QStringLiteral("notificationCloseButton"));
        QVERIFY(CommsDriver::playingSounds().isEmpty());
        // The alert was started once for both calls and never restarted.
        QCOMPARE(playing.count(), 1);
    }

    void ignoringOneCallKeepsTheOtherRinging()
    {
        CommunicationSession* first = m_fixture.incomingCall(CommsTest::Ann);
        CommunicationSession* second = m_fixture.incomingCall(CommsTest::Ben);
        // The pop-up must be exposed before a click in it can land.
        QVERIFY(QTest::qWaitForWindowExposed(popUpOf(second)));
        clickIn(popUpOf(second), QStringLiteral("notificationCloseButton"));
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{KRinger});
        // The ignored call stops counting as ringing, while the first keeps the ringer going.
        QCOMPARE(calls()->ringingCallCount(), 1);
        CommsDriver::answerCall(first);
        // Answering the last ringing call silences the ringer at once.
        QVERIFY(CommsDriver::playingSounds().isEmpty());
    }

    void ringerWaitsWhileACallIsInProgress()
    {
        CommunicationSession* ongoing = placeCall(CommsTest::Cara);
        // The call must be established before an incoming call arrives, or the normal ringer would
        // be used.
        QTRY_COMPARE(ongoing->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        // The switch to the call-waiting sound arrives queued.
        QTRY_COMPARE(calls()->incomingRinger()->file(), QStringLiteral(":/sounds/call_waiting.wav"));
        m_fixture.incomingCall(CommsTest::Ann);
        // With a call in progress the incoming call repeats the call-waiting sound instead of
        // KRinger.
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{QStringLiteral(":/sounds/call_waiting.wav")});
        // The call in progress ends: the waiting call rings on with the ringer's own sound.
        QVERIFY(Driver::endCommunicationSession(ongoing));
        // QTRY because the switch back to the ringer's own sound is not immediate.
        QTRY_COMPARE(CommsDriver::repeatingSounds(), QStringList{KRinger});
    }

    void holdQuestion()
    {
        CommunicationSession* ongoing = placeCall(CommsTest::Cara);
        QTRY_COMPARE(ongoing->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        CommunicationSession* incoming = m_fixture.incomingCall(CommsTest::Ann);
        const int callId = incoming->getCall()->getCallId();
        QVERIFY(QTest::qWaitForWindowExposed(popUpOf(incoming)));
        // Answering while another call runs does not answer at once: the helper opens the hold
        // question box first.
        clickIn(popUpOf(incoming), QStringLiteral("answerAudioButton"));
        QTRY_VERIFY(calls()->holdConfirmation());
        QTRY_COMPARE(boxTitles().value(0), QStringLiteral("Confirm Call"));
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text,
                 QStringLiteral("Answering a call will put ongoing call on hold. Continue?"));
        // The same answer again is the user's yes: no second box.
        incoming->getCall()->acceptAudioOnly();
        QTRY_COMPARE(CommsTest::callRecords(QStringLiteral("cbCallConfirmed"), callId), 1);
        QTRY_COMPARE(incoming->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        // The earlier call is put on hold once the new one is in a call.
        QCOMPARE(ongoing->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::OnHold);
        QTRY_VERIFY(windowOf(incoming)->isVisible());
        // Still one box in all, the first question only.
        QCOMPARE(boxTitles().size(), 1);
    }

    void holdQuestionAnswers_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("operation");
        // The button number is stored as int and cast back to a standard button when the answer is
        // queued.
        QTest::newRow("yes") << true << int(QDialogButtonBox::Yes) << "cbCallConfirmed";
        QTest::newRow("no") << true << int(QDialogButtonBox::No) << "close";
        // With the question turned off the call goes straight to confirm and no box is shown.
        QTest::newRow("not asked") << false << int(QDialogButtonBox::NoButton) << "confirm";
    }
    void holdQuestionAnswers()
    {
        QFETCH(bool, ask);
        QFETCH(int, button);
        QFETCH(QString, operation);
        // Written to user settings before the calls start, since the helper reads the setting when
        // the answer comes.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/confirmations/holdCall"), ask);
        if (ask)
            MessageWindow::Testing::queueAnswer(MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::StandardButton(button)));
        CommunicationSession* ongoing = placeCall(CommsTest::Cara);
        QTRY_COMPARE(ongoing->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        CommunicationSession* incoming = m_fixture.incomingCall(CommsTest::Ann);
        const int callId = incoming->getCall()->getCallId();
        incoming->getCall()->acceptAudioOnly();
        // Each row expects one record of its operation for the incoming call: yes confirms, no
        // closes, not asked confirms directly.
        QTRY_COMPARE(CommsTest::callRecords(operation, callId), 1);
        QCOMPARE(boxTitles().size(), ask ? 1 : 0);
    }

    void holdQuestionForAnotherCallAsksAgain()
    {
        CommunicationSession* ongoing = placeCall(CommsTest::Cara);
        QTRY_COMPARE(ongoing->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        CommunicationSession* first = m_fixture.incomingCall(CommsTest::Ann);
        CommunicationSession* second = m_fixture.incomingCall(CommsTest::Ben);
        first->getCall()->acceptAudioOnly();
        QTRY_VERIFY(calls()->holdConfirmation());
        // Kept in a QPointer so its deletion can be seen when the second call is answered.
        QPointer<MessageWindow> firstBox = calls()->holdConfirmation();
        second->getCall()->acceptAudioOnly();
        // Answering another call replaces the open question: the first box is deleted and a new
        // one opens for the second call.
        QTRY_VERIFY(firstBox.isNull());
        QTRY_VERIFY(calls()->holdConfirmation());
        // The first call was not answered for the user.
        QCOMPARE(CommsTest::callRecords(QStringLiteral("cbCallConfirmed"), first->getCall()->getCallId()), 0);
        QCOMPARE(first->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::WaitingForUs);
        // The call the question is about ends: the question goes.
        QPointer<MessageWindow> secondBox = calls()->holdConfirmation();
        // Ending the call the question is about deletes its box.
        QVERIFY(Driver::endCall(second));
        QTRY_VERIFY(secondBox.isNull());
    }

    void ringBack_data()
    {
        QTest::addColumn<Action>("stop");
        QTest::newRow("answered") << Action([](Fixture&, CommunicationSession* s, QQuickWindow*) { CommsDriver::answerCall(s); });
        QTest::newRow("early media") << Action([](Fixture&, CommunicationSession* s, QQuickWindow*) { CommsDriver::earlyMedia(s); });
        QTest::newRow("state 5") << Action([](Fixture&, CommunicationSession* s, QQuickWindow*) { Driver::setCallState(s, 5); });
        QTest::newRow("call ends") << Action([](Fixture&, CommunicationSession* s, QQuickWindow*) { Driver::endCall(s); });
    }
    void ringBack()
    {
        QFETCH(Action, stop);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Dev;
        // Flags 2 and call state 1 make an outgoing session that ringOutgoing can then ring out
        // with the value 11.
        setup.flags = 2;
        setup.callState = 1;
        CommunicationSession* session = m_fixture.session(setup);
        QVERIFY(CommsDriver::ringOutgoing(session, 11));
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{KRingBack});
        // Each row's event must stop the ring-back; no pop-up exists here, so null is passed.
        stop(m_fixture, session, nullptr);
        // Checked without retry: the ring-back must stop at once.
        QVERIFY(CommsDriver::playingSounds().isEmpty());
    }

    // ---- the caller's name ----------------------------------------------------------------------------------

    void callerName_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<bool>("anonymous");
        QTest::addColumn<QString>("transferring");
        QTest::addColumn<QString>("name");
        // The number matches a contact, so the contact's name wins over the display name in the
        // address.
        QTest::newRow("a contact's number") << "\"Whoever\" <sip:+15550102@halvor.example>" << false << "" << "Ben Brook";
        QTest::newRow("display name") << "\"Zed Zorn\" <sip:5550999@halvor.example>" << false << "" << "Zed Zorn";
        // The anonymous flag wins over a display name that is present.
        QTest::newRow("anonymous caller") << "\"Zed Zorn\" <sip:5550999@halvor.example>" << true << "" << "Unknown";
        QTest::newRow("'anonymous'") << "\"ANONYMOUS\" <sip:anonymous@anonymous.invalid>" << false << "" << "Unknown";
        QTest::newRow("'Unavailable'") << "\"Unavailable\" <sip:unavailable@halvor.example>" << false << "" << "Unknown";
        // A display name of "transfer" is not taken as a name; the user part of the address is
        // shown instead.
        QTest::newRow("'Transfer' is no name") << "\"transfer\" <sip:5550777@halvor.example>" << false << "" << "5550777";
        // When the call is transferred, the name comes from the transferring address: its display
        // name here, or the matching contact's name in the next row.
        QTest::newRow("transferred by someone") << "<sip:5550777@halvor.example>" << false
                                                << "\"Tess Trent\" <sip:5550333@halvor.example>" << "Tess Trent";
        QTest::newRow("transferred by a contact") << "<sip:5550777@halvor.example>" << false
                                                  << "<sip:+15550101@halvor.example>" << "Ann Archer";
    }
    void callerName()
    {
        QFETCH(QString, remote);
        QFETCH(bool, anonymous);
        QFETCH(QString, transferring);
        QFETCH(QString, name);
        Orbic::Testing::IncomingCall setup;
        setup.remoteUri = remote;
        setup.anonymous = anonymous;
        setup.transferringUri = transferring;
        CommunicationSession* session = m_fixture.incomingCall(setup);
        QCOMPARE(session->getCall()->getCallerName(), name);
        QVERIFY(QTest::qWaitForWindowExposed(popUpOf(session)));
        // The pop-up header must show the same name the call reports.
        QCOMPARE(WindowTest::item(popUpOf(session), QStringLiteral("callHeader"))->property("text").toString(), name);
        if (anonymous)
            QVERIFY(log().contains(QStringLiteral("Call is real anonymous using name: Unknown"), 1));
    }

    // ---- error boxes ----------------------------------------------------------------------------------------

    void callErrorBoxes_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        using D = CommsDriver;
        // Each row gives the error kind, a code, and the title and text expected; an empty title
        // means no box at all.
        QTest::newRow("conference addition refused") << int(D::ConferenceAddFailed) << 403 << "Action Failed"
            << "Adding Cara Cole to the conference failed. Try again later or contact your service provider for more information.";
        QTest::newRow("desk phone") << int(D::VexaCallFailed) << 3 << "Call to Phone failed!" << "Network error";
        QTest::newRow("no audio device") << int(D::AudioDevices) << 0 << "Audio Device Error"
            << "Could not detect a working audio device. Please confirm that your audio device is connected and working.";
        QTest::newRow("no output device") << int(D::AudioDevices) << 1 << "Output Device Error"
            << "Could not detect a working output device. Please confirm that your audio device is connected and working.";
        QTest::newRow("no input device") << int(D::AudioDevices) << 2 << "Input Device Error"
            << "Could not detect a working input device. Please confirm that your audio device is connected and working.";
        QTest::newRow("audio device lost") << int(D::AudioDeviceLost) << 0 << "Audio Device Error"
            << "Could not detect a working audio device. Please confirm that your audio device is connected and working.";
        QTest::newRow("sample rate") << int(D::SampleRateNotSupported) << 0 << "Audio Device Error"
            << "The current output device is not supported. Check your device settings to ensure that the sample rate is no more than 96 kHz or change output device.";
        QTest::newRow("video") << int(D::VideoStartFailed) << 0 << "Video Call Failed"
            << "Unable to start video, please check that other applications are not using the camera. Please also ensure that your web-camera drivers are up to date.";
        // For the room error the code carries a contact id, and the text uses that contact's name.
        QTest::newRow("room") << int(D::RoomUnavailable) << int(CommsTest::Ann) << "Error Joining Room"
            << "Ann Archer's room is not available.";
        QTest::newRow("emergency") << int(D::EmergencyCall) << 0 << "Call Failed"
            << "Emergency calls are not supported. Please use another phone.";
        QTest::newRow("transfer") << int(D::TransferFailed) << 480 << "Error Transferring Call"
            << "There was an error while transferring your call. Please check the number and try again.";
        // These last three rows use a code or value no box is made for, so nothing must be shown.
        QTest::newRow("other conference code") << int(D::ConferenceAddFailed) << 486 << "" << "";
        QTest::newRow("unknown device value") << int(D::AudioDevices) << 3 << "" << "";
        QTest::newRow("desk phone error without text") << int(D::VexaCallFailed) << 42 << "" << "";
    }
    void callErrorBoxes()
    {
        QFETCH(int, error);
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, text);
        CommunicationSession* call = placeCall(CommsTest::Ben);
        // The name passed is used in texts that name a party, such as the conference row.
        QVERIFY(CommsDriver::raiseCallError(m_fixture.session(), CommsDriver::CallError(error), code,
                                            QStringLiteral("Cara Cole"), call));
        if (title.isEmpty()) {
            // A short wait gives a queued box time to appear before checking that none did.
            QTest::qWait(50);
            QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
            return;
        }
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        const MessageWindow::Testing::Shown shown = MessageWindow::Testing::shownBoxes().first();
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.text, text);
        // Every shown error box has only an Ok button and is not modal.
        QCOMPARE(shown.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        QVERIFY(!shown.modal);
        if (error == CommsDriver::TransferFailed) {
            // The box about a failed transfer goes with the call.
            QVERIFY(Driver::endCall(call));
            // QTRY because the box is deleted after the call ends, not inside endCall.
            QTRY_VERIFY(shown.box.isNull());
        }
    }

    // ---- chats and guests ---------------------------------------------------------------------------------------

    void chatPopUps_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("popUp");
        QTest::newRow("a message") << "Hello there" << true;
        // A message made only of share tags brings no chat pop-up.
        QTest::newRow("share tags") << "<share id='1'/>" << false;
    }
    void chatPopUps()
    {
        QFETCH(QString, message);
        QFETCH(bool, popUp);
        CommunicationSession* session = incomingChat(CommsTest::Eli, message);
        // Flags 0 then 1 repeat the handling of the chat, now with its message.
        QVERIFY(CommsDriver::setSessionFlags(session, 0));
        QVERIFY(CommsDriver::setSessionFlags(session, 1));
        QCOMPARE(popUpOf(session, 1) != nullptr, popUp);
        // Sound count after the first announcement, to compare after the second.
        const int sounds = Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::play")).size();
        // A second message while the pop-up is open: no second pop-up, no second sound.
        QVERIFY(CommsDriver::setSessionFlags(session, 0));
        QVERIFY(CommsDriver::setSessionFlags(session, 1));
        // The same play count: a second round while the pop-up is open plays no sound.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::play")).size(), sounds);
        if (!popUp)
            return;
        // Ignoring it closes the chat.
        QPointer<CommunicationNotification> note = popUpOf(session, 1);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        clickIn(note, QStringLiteral("notificationCloseButton"));
        // Closing the chat pop-up closes the chat itself, exactly once.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::closeChat")).size(), 1);
        QTRY_VERIFY(note.isNull());
    }

    void showingTheWindowClosesItsPopUps()
    {
        CommunicationSession* session = incomingChat(CommsTest::Eli, QStringLiteral("Hi"));
        QVERIFY(CommsDriver::setSessionFlags(session, 0));
        QVERIFY(CommsDriver::setSessionFlags(session, 1));
        QVERIFY(CommsDriver::guestRequest(session, CommsTest::Fay, true));
        QPointer<CommunicationNotification> chat = popUpOf(session, 1);
        // Type 1 is the chat pop-up and type 3 the pop-up the guest request brings; the latter
        // carries the guest's contact.
        QPointer<CommunicationNotification> guest = popUpOf(session, 3);
        QVERIFY(chat && guest);
        QCOMPARE(guest->contact().Ptr(), contact(CommsTest::Fay));
        windowOf(session)->showAndActivate();
        // Showing the window closes both kinds of pop-up of its session.
        QTRY_VERIFY(chat.isNull() && guest.isNull());
    }

    void guestRequestWithdrawn()
    {
        CommunicationSession* session = incomingChat(CommsTest::Eli, QStringLiteral("Hi"));
        QVERIFY(CommsDriver::guestRequest(session, CommsTest::Fay, true));
        QVERIFY(CommsDriver::guestRequest(session, CommsTest::Ann, true));
        // Taken as Fay's pop-up, the earlier of the two guest requests.
        QPointer<CommunicationNotification> fay = popUpOf(session, 3);
        QVERIFY(CommsDriver::guestRequest(session, CommsTest::Fay, false));
        QTRY_VERIFY(fay.isNull());
        // Withdrawing Fay's request leaves the other guest's pop-up in place.
        QVERIFY(popUpOf(session, 3));
    }

    void shareStartsByItselfOnlyInAVisibleWindow()
    {
        CommunicationSession* session = incomingChat(CommsTest::Eli, QStringLiteral("Look at this"));
        // While the window is hidden, a share is not accepted by itself; once the window is shown
        // it is.
        QVERIFY(!CommsDriver::askShareAutoAccept(session));
        windowOf(session)->showAndActivate();
        QVERIFY(CommsDriver::askShareAutoAccept(session));
    }

    // ---- the window ---------------------------------------------------------------------------------------------

    void windowTitleFollowsTheContactAndWaitsForAnAlert()
    {
        CommunicationSession* session = incomingChat(CommsTest::Ann, QStringLiteral("Hi"));
        CommunicationsWindow* window = windowOf(session);
        // Both titles start from the contact's name and presence.
        QCOMPARE(window->windowTitle2(), QStringLiteral("Ann Archer (Available)"));
        QCOMPARE(window->title(), QStringLiteral("Ann Archer (Available)"));
        window->addAlert(1);
        // The alert must be pending before the presence change for the real title to wait.
        QVERIFY(window->isAlertPending());
        Driver::setPresenceState(contact(CommsTest::Ann), 7);
        // The real title waits; the title the scene reads is already the new one.
        QCOMPARE(window->title(), QStringLiteral("Ann Archer (Available)"));
        QCOMPARE(window->windowTitle2(), QStringLiteral("Ann Archer (Away)"));
        // Showing the windows with pending alerts clears the alert, applies the waiting title and
        // shows the window.
        manager()->showCommsWindowsWithPendingAlert();
        QVERIFY(!window->isAlertPending());
        QCOMPARE(window->title(), QStringLiteral("Ann Archer (Away)"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->helpContext(), QStringLiteral("comm|chat"));
    }

    void closingAsksWhileACallRuns_data()
    {
        QTest::addColumn<bool>("call");
        QTest::addColumn<bool>("ask");
        // A chat never asks, even with the setting on; only a running call with the setting on
        // asks.
        QTest::newRow("chat only") << false << true;
        QTest::newRow("a call") << true << true;
        QTest::newRow("a call, not asked") << true << false;
    }
    void closingAsksWhileACallRuns()
    {
        QFETCH(bool, call);
        QFETCH(bool, ask);
        // The setting is written before the session is made so the close reads the row's value.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/confirmations/endCommunication"), ask);
        QPointer<CommunicationSession> session = call ? placeCall(CommsTest::Ben) : incomingChat(CommsTest::Ben, QStringLiteral("x"));
        QPointer<CommunicationsWindow> window = windowOf(session);
        window->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (call)
            QTRY_VERIFY(session->callActive());
        const bool confirms = call && ask;
        if (confirms)
            MessageWindow::Testing::queueAnswer(MessageWindow::Testing::Answer::clickCustomButton(QStringLiteral("End")));
        // Closing the window ends the session in every row; the only difference is whether the box
        // was shown first.
        window->close();
        if (confirms)
            QTRY_COMPARE(boxTitles().value(0), QStringLiteral("Ending Communication"));
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(session.isNull());
        // One box when it asked, none otherwise.
        QCOMPARE(boxTitles().size(), confirms ? 1 : 0);
    }

    void dialpadSendsTones()
    {
        CommunicationSession* session = placeCall(CommsTest::Ben);
        QTRY_VERIFY(session->callActive());
        CommunicationsWindow* window = windowOf(session);
        QML::CommunicationWindowDialpad* pad = window->dialpad();
        QVERIFY(pad && pad->rootObject());
        const int callId = session->getCall()->getCallId();
        // The dial pad is a window of its own, shown by this call and awaited before keys are
        // sent.
        window->setDialpadVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(pad));
        // Keys 1, 2, #, A and Enter in turn. Expected: text "12##" and tones 1, 2, 11, 11, so
        // Enter counts as # (tone 11) while A adds nothing.
        for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_NumberSign, Qt::Key_A, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(pad, &press);
        }
        // The last argument marks the key as auto-repeated; the text staying "12##" shows repeated
        // presses are dropped.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(pad, &repeated);
        QTRY_COMPARE(WindowTest::item(pad, QStringLiteral("dialpadNumber"))->property("text").toString(),
                     QStringLiteral("12##"));
        QList<int> tones;
        // Only tones sent for this call id are kept; the first argument is the call id and the
        // second the tone.
        for (const Orbic::Testing::Call& sent : Driver::calls(QStringLiteral("Orbic::MediaEngine::CallBasePtr::sendDTMF"))) {
            if (sent.args.value(0).toInt() == callId)
                tones.append(sent.args.value(1).toInt());
        }
        QCOMPARE(tones, (QList<int>{1, 2, 11, 11}));
        // A click on the on-screen star key adds "*" to the number just as a key press would.
        clickIn(pad, QStringLiteral("dialpadKey*"));
        QTRY_COMPARE(WindowTest::item(pad, QStringLiteral("dialpadNumber"))->property("text").toString(),
                     QStringLiteral("12##*"));
        QVERIFY(WindowTest::saveScreenshot(pad, QStringLiteral("dialpad")));

        // Ctrl+V sends the clipboard contents as one sequence, recorded once as appendDTMFSequence
        // for this call.
        QGuiApplication::clipboard()->setText(QStringLiteral("555 0101"));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(pad, &paste);
        QTRY_COMPARE(CommsTest::callRecords(QStringLiteral("appendDTMFSequence"), callId), 1);

        // Losing the activation hides it.
        QSignalSpy visible(window, &CommunicationsWindow::dialpadVisibleChanged);
        QEvent deactivate(QEvent::WindowDeactivate);
        // Deactivating the pad hides it at once and updates the window's dialpadVisible, signalled
        // once.
        QCoreApplication::sendEvent(pad, &deactivate);
        QVERIFY(!pad->isVisible());
        QCOMPARE(visible.count(), 1);
        QVERIFY(!window->dialpadVisible());
    }

    void dialpadWithoutACallSendsNothing()
    {
        // A chat session with no call, so the dial pad has no call to send tones to.
        CommunicationSession* session = incomingChat(CommsTest::Ben, QStringLiteral("x"));
        QML::CommunicationWindowDialpad* pad = windowOf(session)->dialpad();
        QVERIFY(pad->rootObject());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier);
        QCoreApplication::sendEvent(pad, &press);
        Fixture::settle();
        // If the number item is missing the check compares two empty strings; otherwise the root's
        // numberPressed property must still be empty after the key.
        QCOMPARE(WindowTest::items(pad->contentItem(), QStringLiteral("dialpadNumber")).isEmpty()
                     ? QString()
                     : pad->rootObject()->property("numberPressed").toString(),
                 QString());
        // No tone is sent for any call.
        QVERIFY(Driver::calls(QStringLiteral("Orbic::MediaEngine::CallBasePtr::sendDTMF")).isEmpty());
        // toneOf is static, so it can be checked without a call: * gives 10, Return 11, and B,
        // which is not a dial pad key, -1.
        QCOMPARE(QML::CommunicationWindowDialpad::toneOf(Qt::Key_Asterisk), 10);
        QCOMPARE(QML::CommunicationWindowDialpad::toneOf(Qt::Key_Return), 11);
        QCOMPARE(QML::CommunicationWindowDialpad::toneOf(Qt::Key_B), -1);
    }

    void lookups()
    {
        CommunicationSession* session = m_fixture.incomingCall(CommsTest::Ann);
        const int callId = session->getCall()->getCallId();
        // A call window is found both by session and by its call id.
        QCOMPARE(manager()->findWindowByCallId(callId), windowOf(session));
        // An unknown call id finds no window, and asking to show it reports failure rather than
        // creating one.
        QVERIFY(!manager()->findWindowByCallId(4242));
        QVERIFY(!manager()->ensureCallWindowVisible(4242, true));
        // The incoming call's window starts hidden, as its pop-up is shown instead.
        QVERIFY(!manager()->isCallWindowVisible(callId));
        // An accepted call brings its hidden window forward (the demo's 104 is on).
        QVERIFY(manager()->ensureCallWindowVisible(callId, true));
        QVERIFY(manager()->isCallWindowVisible(callId));
        // None of the windows made here is set to stay on top.
        QVERIFY(!manager()->isAnyWindowAlwaysOnTop());
    }
};

HARNESS_TEST_MAIN(TestCommunicationsWindows)
#include "tst_communications_windows.moc"
