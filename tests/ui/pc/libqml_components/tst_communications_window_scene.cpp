// The communications window over the demo session: what it shows and hides, its title and its counter of unseen
// messages as its session gains and loses chat, call, share and several parties in every order; the video with the
// remote and own pictures; the placement of chat and video beside a larger part; closing with the "Ending
// Communication" question and its setting; a moderator's dismissal and the window closing itself after it.

#include "comms_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "Models/Chat/message_model.h"
#include "Utils/communication_session_ui_helper.h"
#include "libqml/items/video_item.h"

#include <harness/test_case.h>

#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CommsDriver.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include <algorithm>

using CommsTest::Fixture;
using Dialogs::MessageWindow;
using Orbic::Controllers::CommunicationSession;
using Orbic::Testing::CommsDriver;
using Orbic::Testing::Driver;
using QML::CommunicationsWindow;

namespace {

// Settings key for whether ending a communication asks first. init and cleanup both remove it, so
// each test starts from the default, and closingAsksOnlyWhenItMust writes it for each of its rows.
const QString KAskBeforeEnding = QStringLiteral("settings/confirmations/endCommunication");
// Title expected for a one-to-one session with Ben, who is the default contact of session().
// followsTheFlagsInEveryOrder compares it whenever the group bit is clear.
const QString KBenTitle = QStringLiteral("Ben Brook (Away)");

// An item counts as shown exactly when WindowTest::item finds it by object name. Every hidden
// check in this file therefore means "not found", not "found but invisible".
bool shown(QQuickWindow* window, const QString& name)
{
    return WindowTest::item(window, name) != nullptr;
}

// Bits map as 1 chat, 2 call, 4 share and 8 group, joined with '+' in that order. For example, 11
// gives "chat+call+group" and 0 gives "nothing". The names serve both as failure messages and as
// data-row tags.
QString flagNames(unsigned flags)
{
    QStringList names;
    if (flags & 1)
        names << QStringLiteral("chat");
    if (flags & 2)
        names << QStringLiteral("call");
    if (flags & 4)
        names << QStringLiteral("share");
    if (flags & 8)
        names << QStringLiteral("group");
    return names.isEmpty() ? QStringLiteral("nothing") : names.join(QLatin1Char('+'));
}

} // namespace

// Each test runs on a fresh Fixture, set up in init and torn down in cleanup. Any Qt warning
// captured in between fails the test in cleanup, except the one XCB message that cleanup takes
// out.
class TestCommunicationsWindowScene : public Harness::TestCase
{
    Q_OBJECT

    Fixture m_fixture;
    // Created in init only after the fixture's setUp and dropped in cleanup before tearDown.
    // Warnings raised by fixture setup or teardown are therefore never counted.
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;

    Utils::CommunicationsWindowManager* manager() const { return m_fixture.manager(); }
    // Returns whatever the manager holds for the session, possibly null. Callers verify the result
    // or wrap it in a QPointer to see it go.
    CommunicationsWindow* windowOf(CommunicationSession* session) const { return manager()->findWindow(session); }

    // Reads the helper from the window's "commsSessionUiHelper" property. qobject_cast yields null
    // if the property holds an object of another type.
    static Utils::CommunicationSessionUiHelper* texts(CommunicationsWindow* window)
    {
        return qobject_cast<Utils::CommunicationSessionUiHelper*>(
            window->property("commsSessionUiHelper").value<QObject*>());
    }

    // Defaults give an audio call (callType 0) in a one-to-one session with Ben. Only the share
    // bit is handled apart from the rest, because it is applied after creation.
    CommunicationSession* session(unsigned flags, int callType = 0, bool group = false, int contactId = CommsTest::Ben)
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        // The share bit never reaches the setup; the share comes only through the web
        // collaboration state. For example, flags 5 creates a chat session (1) and then sets
        // Sharing.
        setup.flags = flags & ~4u;
        setup.callType = callType;
        setup.group = group;
        CommunicationSession* made = m_fixture.session(setup);
        // A failed creation is returned as null without touching the web collaboration.
        if (made && (flags & 4))
            Driver::setWebcollabState(made, Orbic::Webcollab::WebcollabBase::Sharing, false);
        return made;
    }

    // Shows the window and waits until its scene is on screen.
    static bool showWindow(CommunicationsWindow* window)
    {
        window->showAndActivate();
        // Returns false if exposure times out; every caller wraps this in QVERIFY.
        return QTest::qWaitForWindowExposed(window);
    }

    // Gives the session exactly these flags, the share through its web collaboration (the old engine's, which the
    // window shows in a column of its own).
    static void setFlags(CommunicationSession* session, unsigned flags)
    {
        const bool share = flags & 4;
        // Bit 4 of the session state is compared with the wanted share bit. The web collaboration
        // is switched only on a change, so giving the same flags twice sends no second state.
        const bool hadShare = session->getState() & 4;
        if (share != hadShare)
            Driver::setWebcollabState(session, share ? Orbic::Webcollab::WebcollabBase::Sharing
                                                     : Orbic::Webcollab::WebcollabBase::None,
                                      false);
        // The full flags, including bit 4, are set after the web collaboration change, so the
        // session flags are applied last.
        CommsDriver::setSessionFlags(session, flags);
    }

    // What the scene must show for the flags (an audio call, a one-to-one session grown or shrunk by flags).
    static void checkScene(CommunicationsWindow* window, unsigned flags)
    {
        // The scene is checked for a session made by session() and changed by setFlags. It
        // therefore covers only audio calls, never video.
        const bool chat = flags & 1, call = flags & 2, share = flags & 4, group = flags & 8;
        const QString state = flagNames(flags);
        QVERIFY2(window->rootObject(), "the scene did not load");
        // Only this check polls, for up to 2000 ms, because the chat part comes and goes after the
        // flags change. All the checks below run at once after it.
        QTRY_COMPARE_WITH_TIMEOUT(shown(window, QStringLiteral("chatPart")), chat, 2000);
        // The call part shows only for a call on its own. Flags 3 (chat+call) hide it while
        // callControls below stay shown.
        QVERIFY2(shown(window, QStringLiteral("callPart")) == (call && !chat && !share && !group), qPrintable(state));
        QVERIFY2(shown(window, QStringLiteral("callControls")) == call, qPrintable(state));
        QVERIFY2(shown(window, QStringLiteral("shareArea")) == share, qPrintable(state));
        QVERIFY2(shown(window, QStringLiteral("participantsArea")) == group, qPrintable(state));
        QVERIFY2(shown(window, QStringLiteral("commsLeftPane")) == group, qPrintable(state));
        // No video is expected in any state, since session() always passes callType 0.
        QVERIFY2(!shown(window, QStringLiteral("videoPart")), qPrintable(state));
        // The connecting placeholder shows exactly when no flags are set.
        QVERIFY2(shown(window, QStringLiteral("commsConnecting")) == (flags == 0), qPrintable(state));
        QVERIFY2(shown(window, QStringLiteral("commsFooter")), qPrintable(state));
        // The chat stays on the right beside an audio call or a share of the old engine.
        if (chat)
            QCOMPARE(WindowTest::item(window, QStringLiteral("chatLoader"))->parentItem()->objectName(),
                     QStringLiteral("rightChatArea"));
    }

private slots:
    // Sets up the shared engine once for all tests in the class.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        QVERIFY(m_fixture.setUp());
        // Removes any stored answer, so the ending question starts at its default in every test.
        Orbic::Settings(Orbic::Settings::UserSettings).remove(KAskBeforeEnding);
        m_warnings = std::make_unique<TestSupport::QtWarningCapture>();
    }

    void cleanup()
    {
        // Removes the XCB BadMatch warning from the capture before the rest are checked.
        m_warnings->take(QStringLiteral("XCB error: 8 (BadMatch)"));
        // The list is copied before the capture is reset. The check then runs last, after teardown
        // and the base cleanup, so a failing check still leaves the fixture torn down.
        const QStringList warnings = m_warnings->warnings();
        m_warnings.reset();
        m_fixture.tearDown();
        Orbic::Settings(Orbic::Settings::UserSettings).remove(KAskBeforeEnding);
        Harness::TestCase::cleanup();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // ---- following the flags ----------------------------------------------------------------------------------

    // Chat, call, share and several parties come in one order and go again in the same order; after every change
    // the window shows exactly its parts, keeps its title (the contact, or the room once several take part) and
    // counts the messages that came while it was not on screen; it goes with its session.
    void followsTheFlagsInEveryOrder_data()
    {
        QTest::addColumn<QList<unsigned>>("order");
        // next_permutation needs a sorted start to walk through all 24 orders of the four bits.
        // Each order becomes one row, named for example "chat, call, share, group".
        QList<unsigned> bits{1, 2, 4, 8};
        std::sort(bits.begin(), bits.end());
        do {
            QStringList name;
            for (unsigned bit : bits)
                name << flagNames(bit);
            QTest::newRow(qPrintable(name.join(QStringLiteral(", ")))) << bits;
        } while (std::next_permutation(bits.begin(), bits.end()));
    }
    void followsTheFlagsInEveryOrder()
    {
        QFETCH(QList<unsigned>, order);
        // The session starts with only the first bit of the order; the other bits arrive through
        // setFlags.
        QPointer<CommunicationSession> made = session(order.first());
        QVERIFY(made);
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(window && window->rootObject());
        QAbstractItemModelTester* tester = nullptr;
        // Steps first OR in each further bit, then clear the bits in the same order except the
        // last. For order {2,8,1,4} the steps are 10, 11, 15, then 13, 5 and 4. The window never
        // reaches 0.
        unsigned flags = order.first();
        QList<unsigned> steps;
        for (int i = 1; i < order.size(); ++i)
            steps << (flags |= order.at(i));
        for (int i = 0; i < order.size() - 1; ++i)
            steps << (flags &= ~order.at(i));

        unsigned current = order.first();
        // Step -1 checks the starting state without calling setFlags, so a row has one check more
        // than it has steps.
        for (int step = -1; step < steps.size(); ++step) {
            if (step >= 0) {
                current = steps.at(step);
                setFlags(made, current);
            }
            QVERIFY(window);
            checkScene(window, current);
            // QVERIFY inside checkScene returns only from checkScene, so the failure must be
            // detected here to stop the loop.
            if (QTest::currentTestFailed())
                return;
            // With the group bit the title comes from the window's own helper for this session;
            // otherwise it must stay Ben's title.
            const QString title = (current & 8) ? texts(window)->getFormCommunicationTitle(made) : KBenTitle;
            QCOMPARE(window->windowTitle2(), title);
            if (current & 1) {
                QVERIFY(window->messageModel());
                // One tester is attached per chat model and parented to it, so it is deleted with
                // the model. The pointer is cleared when the chat goes, so a later model would get
                // a new tester.
                if (!tester)
                    tester = new QAbstractItemModelTester(window->messageModel(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest,
                                                          window->messageModel());
                // A message counts as unseen only while the window is not on screen.
                const int expectedCount = window->newMessageCount() + (window->isVisible() ? 0 : 1);
                // The message text carries the step number, so each message differs from the ones
                // before it.
                QVERIFY(Driver::addChatMessage(made, QStringLiteral("step %1").arg(step), true));
                // Polls because the count is updated after the message arrives.
                QTRY_COMPARE(window->newMessageCount(), expectedCount);
                // The badge shows exactly when the count is above zero.
                QCOMPARE(shown(window, QStringLiteral("unreadBadge")), expectedCount > 0);
            } else {
                // The chat went, and its messages with it.
                QVERIFY(!window->messageModel());
                // Only the pointer is dropped; the tester itself belonged to the model that went.
                tester = nullptr;
            }
        }
        // The window goes with its session.
        QVERIFY(Driver::endCommunicationSession(made));
        // The window is deleted once its session ends, which the QPointer turns into null.
        QTRY_VERIFY(window.isNull());
        // No window is left behind in the manager once the session has ended.
        QVERIFY(manager()->getWindows().isEmpty());
    }

    // Messages that come while the window is hidden are counted and shown in the footer; the count returns to 0
    // when the user looks at the chat.
    void unseenMessagesAreCountedUntilTheChatIsLookedAt()
    {
        // An incoming chat with Cara gets a window that is created but, as checked below, not yet
        // visible.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Cara;
        setup.flags = 1;
        setup.incoming = true;
        CommunicationSession* made = m_fixture.session(setup);
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(window && !window->isVisible());
        QVERIFY(Driver::addChatMessage(made, QStringLiteral("one"), true));
        QVERIFY(Driver::addChatMessage(made, QStringLiteral("two"), true));
        // Polls until both messages are counted.
        QTRY_COMPARE(window->newMessageCount(), 2);
        // The footer's count text must read exactly "2 new messages".
        QCOMPARE(WindowTest::item(window, QStringLiteral("unreadCount"))->property("text").toString(),
                 QStringLiteral("2 new messages"));
        QVERIFY(showWindow(window));
        // Polls for the count to return to zero once the window is shown.
        QTRY_COMPARE(window->newMessageCount(), 0);
        QVERIFY(!shown(window, QStringLiteral("unreadBadge")));
    }

    // ---- layout by the session's state and the window's pictures ---------------------------------------------

    void scene_data()
    {
        // Each row gives how the session is made (flags, call type, group, share state) and what
        // must follow from it. That includes the root state string, the parts found and not found,
        // the parents of the chat and video parts, and the exact minimum width.
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("shareState");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("shownParts");
        QTest::addColumn<QStringList>("hiddenParts");
        QTest::addColumn<QString>("chatArea");
        QTest::addColumn<QString>("videoArea");
        QTest::addColumn<int>("minimumWidth");

        // Enum values are stored as int so they fit the int columns.
        const int video = Orbic::MediaEngine::CallBasePtr::Video;
        const int viewing = Orbic::Webcollab::WebcollabBase::ViewingShare;
        // An empty area string in any row means that parent is not checked.
        QTest::newRow("chat") << 1u << 0 << false << 0 << QStringLiteral("chat")
                              << QStringList{"chatPart", "commsFooter"}
                              << QStringList{"callPart", "videoPart", "commsLeftPane", "shareArea", "callControls"}
                              << QStringLiteral("rightChatArea") << QString() << 480;
        // The audio call alone has an empty root state and shows the mute and end buttons.
        QTest::newRow("audio call") << 2u << 0 << false << 0 << QString()
                                    << QStringList{"callPart", "callControls", "callMuteButton", "callEndButton"}
                                    << QStringList{"chatPart", "videoPart", "commsLeftPane", "shareArea"}
                                    << QString() << QString() << 480;
        QTest::newRow("chat and audio call") << 3u << 0 << false << 0 << QStringLiteral("call && chat")
                                             << QStringList{"chatPart", "callControls"}
                                             << QStringList{"callPart", "videoPart", "commsLeftPane"}
                                             << QStringLiteral("rightChatArea") << QString() << 480;
        QTest::newRow("video call") << 2u << video << false << 0 << QStringLiteral("video")
                                    << QStringList{"videoPart", "remoteVideo", "localVideoFrame", "ownVideoButton"}
                                    << QStringList{"chatPart", "callPart", "commsLeftPane"}
                                    << QString() << QStringLiteral("rightVideoArea") << 480;
        // Chat beside video moves the chat to the left and adds the left pane. The minimum width
        // becomes 205 + 480 + 1 = 686 instead of 480.
        QTest::newRow("video call and chat") << 3u << video << false << 0 << QStringLiteral("chat && video")
                                             << QStringList{"videoPart", "chatPart", "commsLeftPane"}
                                             << QStringList{"callPart", "participantsArea"}
                                             << QStringLiteral("leftChatArea") << QStringLiteral("rightVideoArea")
                                             << 205 + 480 + 1;
        // 10 is call+group: the participants area and left pane show, and no chat part appears.
        QTest::newRow("group call") << 10u << 0 << true << 0 << QStringLiteral("call && group")
                                    << QStringList{"commsLeftPane", "participantsArea", "callControls"}
                                    << QStringList{"callPart", "chatPart", "videoPart"}
                                    << QString() << QString() << 480;
        // 11 is chat+call+group; its minimum width is 205 + 420 + 1 = 626.
        QTest::newRow("group chat and audio call") << 11u << 0 << true << 0 << QStringLiteral("call && chat")
                                                   << QStringList{"commsLeftPane", "participantsArea", "chatPart"}
                                                   << QStringList{"callPart", "videoPart"}
                                                   << QStringLiteral("rightChatArea") << QString() << 205 + 420 + 1;
        // A viewed share with chat and video puts both the chat and the video on the left, and the
        // state string gains webcollabViewing.
        QTest::newRow("viewing a share with chat and video")
            << 3u << video << false << viewing << QStringLiteral("video && chat && webcollabViewing")
            << QStringList{"shareArea", "videoPart", "chatPart", "commsLeftPane"} << QStringList{"callPart"}
            << QStringLiteral("leftChatArea") << QStringLiteral("leftVideoArea") << 205 + 420 + 1;
        // Chat with the user's own share keeps the chat on the right, with a minimum width of 420
        // + 275 = 695.
        QTest::newRow("chat and a share") << 1u << 0 << false << int(Orbic::Webcollab::WebcollabBase::Sharing)
                                          << QStringLiteral("chat") << QStringList{"shareArea", "chatPart"}
                                          << QStringList{"callPart", "commsLeftPane"}
                                          << QStringLiteral("rightChatArea") << QString() << 420 + 275;
    }
    void scene()
    {
        QFETCH(unsigned, flags);
        QFETCH(int, callType);
        QFETCH(bool, group);
        QFETCH(int, shareState);
        QFETCH(QString, state);
        QFETCH(QStringList, shownParts);
        QFETCH(QStringList, hiddenParts);
        QFETCH(QString, chatArea);
        QFETCH(QString, videoArea);
        QFETCH(int, minimumWidth);

        Orbic::Testing::SessionSetup setup;
        // These rows use Ann as the contact, and group rows add Ann, Ben and Cara as participants.
        setup.contactId = CommsTest::Ann;
        setup.flags = flags;
        setup.callType = callType;
        setup.group = group;
        if (group)
            setup.participants = {CommsTest::Ann, CommsTest::Ben, CommsTest::Cara};
        QPointer<CommunicationSession> made = m_fixture.session(setup);
        QVERIFY(made);
        // A share state of 0 leaves the web collaboration untouched; any other value is set after
        // the session exists.
        if (shareState)
            QVERIFY(Driver::setWebcollabState(made, shareState, false));
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(window);
        // Chat rows get one message before the window is shown.
        if (flags & 1)
            QVERIFY(Driver::addChatMessage(made, QStringLiteral("Shall we go through the slides?"), true));
        QVERIFY(showWindow(window));
        for (const QString& part : shownParts)
            QTRY_VERIFY2(shown(window, part), qPrintable(part));
        for (const QString& part : hiddenParts)
            QVERIFY2(!shown(window, part), qPrintable(part));
        // The root object's QML state must match the row exactly, including the empty state of the
        // audio call.
        QCOMPARE(window->rootObject()->state(), state);
        if (!chatArea.isEmpty())
            QCOMPARE(WindowTest::item(window, QStringLiteral("chatLoader"))->parentItem()->objectName(), chatArea);
        if (!videoArea.isEmpty()) {
            QQuickItem* videoPart = WindowTest::item(window, QStringLiteral("videoPart"));
            QCOMPARE(videoPart->parentItem()->objectName(), videoArea);
            // The media engine paints into the widget's two pictures.
            auto* remote = qobject_cast<QML::VideoItem*>(WindowTest::item(window, QStringLiteral("remoteVideo")));
            auto* local = qobject_cast<QML::VideoItem*>(WindowTest::item(window, QStringLiteral("localVideo")));
            QVERIFY(local);
            const Orbic::MediaEngine::Call call = made->getCall();
            // Polls until the remote renderer is attached. The local one is then expected at once.
            QTRY_VERIFY(call->remoteVideoRenderer() != nullptr);
            QVERIFY(call->localVideoRenderer() != nullptr);
            Q_UNUSED(remote)
            // Hiding the own picture detaches it.
            window->setShowOwnVideo(false);
            // Hiding the own picture must both remove its frame and detach the local renderer.
            // Showing it again must reattach the renderer.
            QTRY_VERIFY(!shown(window, QStringLiteral("localVideoFrame")));
            QTRY_VERIFY(call->localVideoRenderer() == nullptr);
            window->setShowOwnVideo(true);
            QTRY_VERIFY(call->localVideoRenderer() != nullptr);
        }
        // The minimum width must equal the row value exactly, and the window must be at least that
        // wide.
        QCOMPARE(window->minimumWidth(), minimumWidth);
        QVERIFY(window->width() >= minimumWidth);
        // Waits 300 ms before the screenshot. The file name is built from the row tag with spaces
        // turned into underscores.
        QTest::qWait(300);
        QVERIFY(WindowTest::saveScreenshot(
            window, QStringLiteral("comms_scene_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    }

    // Keys typed during a call are touch tones; without a call the scene takes none.
    void keysDuringACallAreTones()
    {
        // An audio call with Ben.
        QPointer<CommunicationSession> made = session(2);
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(showWindow(window));
        // Recorded calls are cleared before the key, so only the tone from this click is counted.
        Driver::clearCalls();
        window->rootObject()->forceActiveFocus();
        QTest::keyClick(window.data(), Qt::Key_5);
        // Exactly one sendDTMF is recorded for this call's id.
        QTRY_COMPARE(CommsTest::callRecords(QStringLiteral("sendDTMF"), made->getCall()->getCallId()), 1);

        // A chat-only session with Cara, so no call exists to send tones on.
        QPointer<CommunicationSession> chatOnly = session(1, 0, false, CommsTest::Cara);
        QPointer<CommunicationsWindow> chatWindow = windowOf(chatOnly);
        QVERIFY(showWindow(chatWindow));
        chatWindow->rootObject()->forceActiveFocus();
        Driver::clearCalls();
        QTest::keyClick(chatWindow.data(), Qt::Key_5);
        // Absence cannot be polled, so a fixed 50 ms wait passes before checking that no sendDTMF
        // was recorded.
        QTest::qWait(50);
        QVERIFY(Driver::calls(QStringLiteral("Orbic::MediaEngine::CallBasePtr::sendDTMF")).isEmpty());
    }

    // The notices strip: the chat server out of reach, and a call into an open chat that waits for an answer.
    void noticesAcrossTheTop()
    {
        QPointer<CommunicationSession> made = session(1, 0, false, CommsTest::Cara);
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(showWindow(window));
        // The first state brings the chat connection up and the second takes it down, as the
        // checks after each call require.
        QVERIFY(Driver::setSubSessionState(1, 3));
        QTRY_VERIFY(window->xmppConnected());
        QTRY_VERIFY(!shown(window, QStringLiteral("chatOfflineNotice")));
        // The spy is created after the connection is up, so it records only the drop that follows.
        QSignalSpy connection(window.data(), &CommunicationsWindow::xmppConnectedChanged);
        QVERIFY(Driver::setSubSessionState(1, 0));
        QTRY_VERIFY(!connection.isEmpty());
        QVERIFY(!window->xmppConnected());
        QTRY_VERIFY(shown(window, QStringLiteral("chatOfflineNotice")));
        QVERIFY(Driver::setSubSessionState(1, 3));
        QTRY_VERIFY(!shown(window, QStringLiteral("chatOfflineNotice")));

        // A call waiting for the user's answer starts in the open chat and must raise the waiting
        // notice.
        QVERIFY(Driver::startCall(made, Orbic::MediaEngine::CallBasePtr::WaitingForUs, 0, true));
        QTRY_VERIFY(shown(window, QStringLiteral("callWaitingNotice")));
        QTest::qWait(200);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("comms_scene_call_waiting_in_chat")));
        // Cleared after the screenshot so the accept count below starts from zero.
        Driver::clearCalls();
        WindowTest::click(window, WindowTest::item(window, QStringLiteral("noticeAnswerButton")));
        // The notice's Answer button must accept the waiting call exactly once.
        QTRY_COMPARE(CommsTest::callRecords(QStringLiteral("accept"), made->getCall()->getCallId()), 1);
    }

    // Every call brings a fresh list of contacts to add or transfer to, sorted by name.
    void aCallBringsTheContactsToPickFrom()
    {
        QPointer<CommunicationSession> made = session(1, 0, false, CommsTest::Cara);
        QPointer<CommunicationsWindow> window = windowOf(made);
        // A chat without a call has no contact model.
        QVERIFY(!window->contactModel());
        QSignalSpy changed(window.data(), &CommunicationsWindow::contactModelChanged);
        QVERIFY(Driver::startCall(made, Orbic::MediaEngine::CallBasePtr::InACall));
        // The model appears with the call and is announced through contactModelChanged.
        QTRY_VERIFY(window->contactModel());
        QVERIFY(!changed.isEmpty());
        QAbstractItemModel* contacts = window->contactModel();
        QAbstractItemModelTester tester(contacts, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // At least two rows are needed to compare order. Only the first two are compared, with
        // locale-aware comparison.
        QVERIFY(contacts->rowCount() > 1);
        const QString first = contacts->index(0, 0).data().toString();
        const QString second = contacts->index(1, 0).data().toString();
        QVERIFY2(first.localeAwareCompare(second) <= 0, qPrintable(first + QLatin1Char('/') + second));
    }

    // ---- closing -----------------------------------------------------------------------------------------------

    // Closing during a call asks first: Cancel keeps window and call (and the next close asks again), a second
    // close while the question is open only brings it forward, End ends the communication.
    void closingWithACallAsks()
    {
        // 3 is chat+call, so an active call is present when the window closes.
        QPointer<CommunicationSession> made = session(3);
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(showWindow(window));
        QVERIFY(made->callActive());

        // With a call running, close() shows the question instead of closing the window.
        window->close();
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        const MessageWindow::Testing::Shown question = MessageWindow::Testing::shownBoxes().first();
        QCOMPARE(question.title, QStringLiteral("Ending Communication"));
        QCOMPARE(question.text, QStringLiteral("Closing this window will end the communication."));
        // The question is not modal, which lets the window receive the further close() calls
        // below.
        QVERIFY(!question.modal);
        QPointer<MessageWindow> first = window->closeConfirmation();
        QVERIFY(first);
        QCOMPARE(first->customButtonTexts(), QStringList{QStringLiteral("End")});
        QVERIFY(first->standardButtons() & QDialogButtonBox::Cancel);
        // Cancel removes the question, and the window, session and call all stay.
        QVERIFY(MessageWindow::Testing::answer(first, MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Cancel)));
        QTRY_VERIFY(!window->closeConfirmation());
        // Waits 50 ms so any late closing would show up before the check.
        QTest::qWait(50);
        QVERIFY(window && made && made->callActive());
        QVERIFY(window->isVisible());

        // Asked again; a further close while the question is open makes no second one.
        window->close();
        // shownBoxes counts every box shown during the test, so the second question brings the
        // count to 2.
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 2);
        QPointer<MessageWindow> box = window->closeConfirmation();
        QVERIFY(box);
        // A close while the question is open returns the same box, and only one box stays visible.
        window->close();
        QCOMPARE(window->closeConfirmation(), box.data());
        QCOMPARE(MessageWindow::Testing::visibleBoxes().size(), 1);
        // End closes the window and the session and calls close on the session exactly once.
        QVERIFY(MessageWindow::Testing::answer(box, MessageWindow::Testing::Answer::clickCustomButton(QStringLiteral("End"))));
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(made.isNull());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::close")).size(), 1);
    }

    void closingAsksOnlyWhenItMust_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<int>("shareState");
        QTest::addColumn<bool>("floorHolder");
        QTest::addColumn<bool>("setting");
        // An empty question means closing must not ask at all; otherwise the text must match
        // exactly.
        QTest::addColumn<QString>("question");

        const QString shortText = QStringLiteral("Closing this window will end the communication.");
        const QString ownerText = QStringLiteral(
            "Closing this window will end the communication (stop any sharing and end any call). In some "
            "configurations closing this window will end the communication for all participants.");
        // Rows vary the flags, ownership, share state, floor holding and setting. With the setting
        // off no row asks, a plain call asks the short text, and only some owner rows ask the long
        // one.
        QTest::newRow("chat only") << 1u << false << 0 << false << true << QString();
        QTest::newRow("call, question switched off") << 2u << false << 0 << false << false << QString();
        QTest::newRow("call") << 2u << false << 0 << false << true << shortText;
        QTest::newRow("group owner sharing") << 9u << true << 9 << false << true << ownerText;
        QTest::newRow("group owner sharing, question off") << 9u << true << 9 << false << false << QString();
        QTest::newRow("group participant, share runs") << 9u << false << 9 << false << true << QString();
        QTest::newRow("group owner, joined, holding the floor") << 9u << true << 7 << true << true << QString();
        QTest::newRow("group owner, joined") << 9u << true << 7 << false << true << ownerText;
        QTest::newRow("group owner, share failed") << 9u << true << 14 << false << true << QString();
    }
    void closingAsksOnlyWhenItMust()
    {
        QFETCH(unsigned, flags);
        QFETCH(bool, owner);
        QFETCH(int, shareState);
        QFETCH(bool, floorHolder);
        QFETCH(bool, setting);
        QFETCH(QString, question);

        // Written before the session exists, so the window reads the row's setting from the start.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(KAskBeforeEnding, setting);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ben;
        setup.flags = flags;
        // Group is taken from bit 8, so rows with flags 9 are group chats.
        setup.group = flags & 8;
        setup.sessionOwner = owner;
        QPointer<CommunicationSession> made = m_fixture.session(setup);
        if (shareState)
            QVERIFY(Driver::setWebcollabState(made, shareState, floorHolder));
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(showWindow(window));
        // The window's own answer to whether it must ask is checked before close().
        QCOMPARE(window->needsCloseConfirmation(), !question.isEmpty());
        // End is queued before close(), so the question is answered as soon as it is shown. The
        // window and session can then go without the test touching the box.
        if (!question.isEmpty())
            MessageWindow::Testing::queueAnswer(MessageWindow::Testing::Answer::clickCustomButton(QStringLiteral("End")));
        window->close();
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(made.isNull());
        const QList<MessageWindow::Testing::Shown> boxes = MessageWindow::Testing::shownBoxes();
        // Either no box or exactly one was shown, and its text matches the row.
        QCOMPARE(boxes.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QCOMPARE(boxes.first().text, question);
    }

    // ---- dismissed by a moderator ------------------------------------------------------------------------------

    void dismissalClosesTheWindowAfterFiveSeconds_data()
    {
        // fromShare picks which object emits the dismissal. shareRuns adds a viewed share, which
        // changes the wording of a chat dismissal.
        QTest::addColumn<bool>("fromShare");
        QTest::addColumn<bool>("shareRuns");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("from the chat") << false << false << QStringLiteral("Dismissed from Chat")
                                       << QStringLiteral("You have been dismissed from chat by Ann Archer.");
        QTest::newRow("from the chat while sharing") << false << true << QStringLiteral("Dismissed from Chat and Share")
                                                     << QStringLiteral("You have been dismissed from chat and share by Ann Archer.");
        QTest::newRow("from the share") << true << true << QStringLiteral("Dismissed from Share")
                                        << QStringLiteral("You have been dismissed from share.");
    }
    void dismissalClosesTheWindowAfterFiveSeconds()
    {
        QFETCH(bool, fromShare);
        QFETCH(bool, shareRuns);
        QFETCH(QString, title);
        QFETCH(QString, text);

        // A call runs too: the dismissal needs no question before the window closes.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ben;
        // Chat, call and group always run, and share is added only when shareRuns is true.
        setup.flags = 3 | 8 | (shareRuns ? 4 : 0);
        setup.group = true;
        QPointer<CommunicationSession> made = m_fixture.session(setup);
        if (shareRuns)
            QVERIFY(Driver::setWebcollabState(made, Orbic::Webcollab::WebcollabBase::ViewingShare, false));
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(showWindow(window));
        QVERIFY(window->messageModel());
        // Cleared so the close calls counted below come only from the dismissal.
        Driver::clearCalls();

        // Started before the dismissal so the delay before closing is measured from it.
        QElapsedTimer clock;
        clock.start();
        if (fromShare)
            emit made->getWebCollab()->kicked();
        else
            emit made->getChatInterface()->kicked(QStringLiteral("Ann Archer"));
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, title);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text, text);
        // Every row expects exactly one closeWebcollab and one closeChat, whichever side
        // dismissed.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::closeWebcollab")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::closeChat")).size(), 1);

        // A second dismissal from the share while the notice is open changes nothing.
        emit made->getChatInterface()->kicked(QStringLiteral("Ann Archer"));
        // The share is kicked again only if the session still holds a web collaboration.
        if (made->getWebCollab())
            emit made->getWebCollab()->kicked();
        // Repeated dismissals still leave a single visible notice.
        QCOMPARE(MessageWindow::Testing::visibleBoxes().size(), 1);

        // One second after the dismissal the window must still exist.
        QTest::qWait(1000);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 8000);
        // Closing may come up to 50 ms before KDismissedCloseDelayMs, measured from just before
        // the first dismissal.
        QVERIFY2(clock.elapsed() >= CommunicationsWindow::KDismissedCloseDelayMs - 50, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(made.isNull());
        // No further box was shown during the whole sequence.
        QCOMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
    }

    // A second dismissal from the chat while the notice is open tells the newer story in the same notice.
    void aSecondChatDismissalUpdatesTheNotice()
    {
        // With a call, the session outlives its chat until the window closes.
        QPointer<CommunicationSession> made = session(1 | 2 | 8, 0, true);
        QPointer<CommunicationsWindow> window = windowOf(made);
        QVERIFY(showWindow(window));
        emit made->getChatInterface()->kicked(QStringLiteral("Ann Archer"));
        // Polls until the notice exists, then keeps it to compare identity after the second
        // dismissal.
        QTRY_VERIFY(window->dismissedDialog());
        QPointer<MessageWindow> notice = window->dismissedDialog();
        // A share starts between the two dismissals, which is why the second text names both chat
        // and share.
        QVERIFY(Driver::setWebcollabState(made, Orbic::Webcollab::WebcollabBase::Sharing, false));
        emit made->getChatInterface()->kicked(QStringLiteral("Ben Brook"));
        // The second dismissal reuses the same notice and rewrites its title and text with the
        // newer dismisser.
        QCOMPARE(window->dismissedDialog(), notice.data());
        QCOMPARE(notice->windowTitle(), QStringLiteral("Dismissed from Chat and Share"));
        QCOMPARE(notice->text(), QStringLiteral("You have been dismissed from chat and share by Ben Brook."));
        // The window still closes by itself, within 8 s.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 8000);
    }
};

// Provides main for this test class. The moc include below is needed because the Q_OBJECT class is
// declared in this source file.
HARNESS_TEST_MAIN(TestCommunicationsWindowScene)

#include "tst_communications_window_scene.moc"
