// The notification pop-ups of the communications: their scenes for a call, a chat, a file transfer and a guest
// (what they say and which answers they offer, and what each answer does to the call), and how the notification
// manager stacks them bottom right, one per session and kind, slides the others down when one closes and re-stacks
// them when the desktop changes.

#include "comms_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include <harness/test_case.h>

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/MediaEngine/Call.h>

#include <QGuiApplication>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>

using CommsTest::Fixture;
using Orbic::Controllers::CommunicationSession;
using Orbic::Testing::CommsDriver;
using Orbic::Testing::Driver;
using QML::CommunicationNotification;

class TestNotifications : public Harness::TestCase
{
    Q_OBJECT

    Fixture m_fixture;
    // Created in init and dropped in cleanup, so each test function gets its own capture;
    // unknownKindHasNoScene clears it when it expects a warning.
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;

    // The manager belongs to the fixture, so it is rebuilt by each init and torn down by each
    // cleanup.
    NotificationManager* manager() const { return m_fixture.notifications(); }

    // A one-to-one chat with a message that came in.
    CommunicationSession* chatWithMessage(int contactId, const QString& text)
    {
        // The setup has an incoming flag and one queued message, so the session has a received
        // chat message for the chat and guest pop-ups to show.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        setup.flags = 1;
        setup.incoming = true;
        CommunicationSession* session = m_fixture.session(setup);
        Driver::addChatMessage(session, text, true);
        return session;
    }

    // Computes where the manager should have put its windows: their current sizes in
    // notifications() order, none centred, fed to the same static stackPositions over the primary
    // screen's available area. Comparing against it checks the live layout without hard-coding
    // screen sizes.
    QList<QPoint> expectedPositions() const
    {
        QList<QSize> sizes;
        QList<bool> centered;
        for (QWindow* window : manager()->notifications()) {
            sizes.append(window->size());
            centered.append(false);
        }
        return NotificationManager::stackPositions(QGuiApplication::primaryScreen()->availableGeometry(), sizes,
                                                   centered);
    }

    // Reads the actual positions in the same order as expectedPositions, so the two lists can be
    // compared element by element.
    QList<QPoint> positions() const
    {
        QList<QPoint> result;
        for (QWindow* window : manager()->notifications())
            result.append(window->position());
        return result;
    }

    QString text(QQuickWindow* window, const QString& name) const
    {
        QQuickItem* found = WindowTest::item(window, name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }

    // The call answers a pop-up shows, by object name.
    QStringList answers(QQuickWindow* window) const
    {
        QStringList shown;
        // The order here fixes the order of the returned list, which the callScene data rows rely
        // on.
        for (const char* name : {"answerVideoButton", "answerAudioButton", "answerChatButton", "answerDeclineButton"}) {
            if (WindowTest::item(window, QLatin1String(name)))
                shown.append(QString::fromLatin1(name).mid(6).chopped(6));
        }
        return shown;
    }

    // The session offers its Video Call and Chat actions, as its window makes it do.
    void offerSessionActions(CommunicationSession* session)
    {
        // The provider is built for this session, limited to Chat, VideoCall and Call, and
        // attached back to the session. Without it the call pop-up would have no actions to turn
        // into answer buttons.
        Orbic::Actions::Provider* provider = m_fixture.objects.factory->createActionsProvider(session, false);
        provider->setAcceptedActions({Orbic::Actions::Action::Chat, Orbic::Actions::Action::VideoCall,
                                      Orbic::Actions::Action::Call},
                                     false);
        provider->setActionSource(session);
        session->setActionsProvider(provider);
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        // setUp(false) must succeed before anything else runs; if it fails, the warning capture is
        // never created.
        QVERIFY(m_fixture.setUp(false));
        m_warnings = std::make_unique<TestSupport::QtWarningCapture>();
    }

    void cleanup()
    {
        // The warnings are taken before the capture and the fixture go away. The check runs last
        // so that a failing QVERIFY, which returns at once, cannot skip the teardown. Warnings
        // raised during the teardown itself are not captured.
        const QStringList warnings = m_warnings->warnings();
        m_warnings.reset();
        m_fixture.tearDown();
        Harness::TestCase::cleanup();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void stackPositions_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QList<bool>>("centered");
        QTest::addColumn<QList<QPoint>>("expected");
        const QSize call(360, 100);
        const QSize chat(350, 100);
        // Worked case on a 1600x1000 area, where the right edge is 1599 and the bottom 999: the
        // 360x100 call goes 5 pixels in from the right, so x is 1234, and its height plus a 2
        // pixel gap plus the 5 pixel margin up from the bottom, so y is 892.
        QTest::newRow("one") << QList<QSize>{call} << QList<bool>{false} << QList<QPoint>{{1599 - 5 - 360, 999 - 5 - 102}};
        // The second pop-up is right-aligned on its own width, x = 1599-5-350 = 1244, and sits one
        // height plus gap above the first, y = 892-102 = 790.
        QTest::newRow("two, 2 pixels apart")
            << QList<QSize>{call, chat} << QList<bool>{false, false}
            << QList<QPoint>{{1234, 892}, {1599 - 5 - 350, 892 - 102}};
        // The centred entry is placed in the middle of the area, (1600-350)/2 = 625 and
        // (1000-100)/2 = 450, and takes no room in the column. The third is stacked straight on
        // the first: x = 1599-5-200 = 1394 and y = 892-52 = 840.
        QTest::newRow("a centred one beside")
            << QList<QSize>{call, chat, QSize(200, 50)} << QList<bool>{false, true, false}
            << QList<QPoint>{{1234, 892}, {625, 450}, {1394, 840}};
    }
    void stackPositions()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<bool>, centered);
        QFETCH(QList<QPoint>, expected);
        // Pure function over a fixed rectangle, so the layout rules are checked without any window
        // or screen.
        QCOMPARE(NotificationManager::stackPositions(QRect(0, 0, 1600, 1000), sizes, centered), expected);
    }

    void callsGoBelowChatsNewestCallLowest()
    {
        CommunicationSession* chat = chatWithMessage(CommsTest::Ann, QStringLiteral("Lunch?"));
        // Kind 1 is a chat pop-up; the QPointer lets the test notice if the manager deletes it.
        QPointer<CommunicationNotification> chatNote = manager()->createNotification(chat, 1);
        QVERIFY(chatNote);
        QVERIFY(QTest::qWaitForWindowExposed(chatNote));
        CommunicationSession* first = m_fixture.incomingCall(CommsTest::Ben);
        CommunicationNotification* firstCall = manager()->createNotification(first, 0);
        CommunicationSession* second = m_fixture.incomingCall(CommsTest::Cara);
        CommunicationNotification* secondCall = manager()->createNotification(second, 0);
        // The list runs from the bottom of the stack upward: the newest call first, then the older
        // call, then the chat. The chat was created first but is placed above both calls.
        QCOMPARE(manager()->notifications(), (QList<QWindow*>{secondCall, firstCall, chatNote}));
        QCOMPARE(positions(), expectedPositions());
        // The column grows upward from the bottom-right corner.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // geometry().bottom() is y + height - 1. With y = bottom - 5 - (height + 2), the bottom
        // edge lands 5 + 2 + 1 pixels above the area's bottom. The right edge likewise lands 5 + 1
        // pixels in from the area's right.
        QCOMPARE(secondCall->geometry().bottom(), area.bottom() - 5 - 2 - 1);
        QCOMPARE(secondCall->geometry().right(), area.right() - 5 - 1);
        QVERIFY(firstCall->y() < secondCall->y() && chatNote->y() < firstCall->y());
        // Pop-ups are frameless tool windows that stay on top.
        QVERIFY(secondCall->flags().testFlag(Qt::Tool) && secondCall->flags().testFlag(Qt::FramelessWindowHint)
                && secondCall->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(WindowTest::saveScreenshot(chatNote, QStringLiteral("notification_chat")));
    }

    void onePerSessionAndKindExceptGuests()
    {
        CommunicationSession* call = m_fixture.incomingCall(CommsTest::Ann);
        // A second call pop-up for the same session is refused with null, while a chat pop-up for
        // that session is still allowed.
        QVERIFY(manager()->createNotification(call, 0));
        QVERIFY(!manager()->createNotification(call, 0));
        QVERIFY(manager()->createNotification(call, 1));
        Orbic::Contacts::ContactPtr ben(m_fixture.store()->getContact(CommsTest::Ben));
        Orbic::Contacts::ContactPtr cara(m_fixture.store()->getContact(CommsTest::Cara));
        // Guest pop-ups are the exception: two for the same session are both created, and they are
        // told apart by the contact set on each.
        CommunicationNotification* guestBen = manager()->createNotification(call, 3);
        CommunicationNotification* guestCara = manager()->createNotification(call, 3);
        QVERIFY(guestBen && guestCara);
        guestBen->setContact(ben);
        guestCara->setContact(cara);
        QCOMPARE(manager()->findGuestNotification(call, cara), guestCara);
        manager()->closeGuestNotification(call, ben);
        Fixture::settle();
        // Three are left once Ben's guest pop-up has closed: the call, the chat and Cara's guest
        // pop-up.
        QCOMPARE(manager()->notifications().size(), 3);
        QCOMPARE(manager()->findGuestNotification(call, cara), guestCara);
        QVERIFY(!manager()->findGuestNotification(call, ben));
        manager()->closeCallNotification(call);
        Fixture::settle();
        QVERIFY(!manager()->findNotification(call, 0));
        // Closing what is not there changes nothing.
        manager()->closeCallNotification(call);
        manager()->closeGuestNotification(call, ben);
        // Two are left, the chat and Cara's guest pop-up, after the call pop-up closed and the
        // repeated closes removed nothing more.
        QCOMPARE(manager()->notifications().size(), 2);
    }

    void closingSlidesTheOthersDown()
    {
        CommunicationSession* a = m_fixture.incomingCall(CommsTest::Ann);
        CommunicationSession* b = chatWithMessage(CommsTest::Ben, QStringLiteral("Hi"));
        CommunicationSession* c = chatWithMessage(CommsTest::Cara, QStringLiteral("Hello"));
        // Only the lowest pop-up is closed, so only it needs a QPointer to observe its deletion.
        QPointer<CommunicationNotification> lowest = manager()->createNotification(a, 0);
        CommunicationNotification* middle = manager()->createNotification(b, 1);
        CommunicationNotification* top = manager()->createNotification(c, 1);
        const int middleBefore = middle->y();
        const int topBefore = top->y();
        // The height is read before close, because the pop-up is deleted afterwards.
        const int height = lowest->height();
        lowest->close();
        QTRY_VERIFY(lowest.isNull());
        // Sliding is already under way by the time the closed window is gone, and the list no
        // longer holds it.
        QVERIFY(manager()->isSliding());
        QCOMPARE(manager()->notifications(), (QList<QWindow*>{middle, top}));
        // On the way down, never past the place they settle in.
        QTRY_VERIFY(middle->y() > middleBefore);
        QTRY_VERIFY(!manager()->isSliding());
        QCOMPARE(positions(), expectedPositions());
        // Each remaining pop-up ends up lower by the closed one's height plus the 2 pixel gap.
        QCOMPARE(middle->y(), middleBefore + height + 2);
        QCOMPARE(top->y(), topBefore + height + 2);
    }

    void sessionEndingWhileSliding()
    {
        CommunicationSession* a = chatWithMessage(CommsTest::Ann, QStringLiteral("one"));
        CommunicationSession* b = chatWithMessage(CommsTest::Ben, QStringLiteral("two"));
        CommunicationSession* c = chatWithMessage(CommsTest::Cara, QStringLiteral("three"));
        QPointer<CommunicationNotification> first = manager()->createNotification(a, 1);
        QPointer<CommunicationNotification> second = manager()->createNotification(b, 1);
        QPointer<CommunicationNotification> third = manager()->createNotification(c, 1);
        // Closing the bottom one starts a slide of the two above it.
        first->close();
        QTRY_VERIFY(manager()->isSliding());
        // The session of a pop-up that is sliding goes: its pop-up goes with it, the slide starts over.
        QVERIFY(Driver::endCommunicationSession(b));
        QTRY_VERIFY(second.isNull());
        // Closed twice: nothing more happens.
        third->close();
        third->close();
        QTRY_VERIFY(third.isNull());
        QTRY_VERIFY(!manager()->isSliding());
        // All three pop-ups are gone and no slide is left running.
        QVERIFY(manager()->notifications().isEmpty());
    }

    void desktopChangeRestacksAtOnce()
    {
        CommunicationNotification* note = manager()->createNotification(m_fixture.incomingCall(CommsTest::Ann), 0);
        const QPoint placed = note->position();
        // The pop-up is moved away by hand, so re-stacking can be seen by its return.
        note->setPosition(10, 10);
        QScreen* screen = QGuiApplication::primaryScreen();
        // Emits the screen's signal directly with an unchanged rectangle. Re-stacking is driven by
        // the signal, not by a real change of size.
        QMetaObject::invokeMethod(screen, "availableGeometryChanged", Q_ARG(QRect, screen->availableGeometry()));
        QCOMPARE(note->position(), placed);
        // The restack puts the pop-up back at once, with no slide.
        QVERIFY(!manager()->isSliding());
    }

    void removeNotificationsClosesAll()
    {
        manager()->createNotification(m_fixture.incomingCall(CommsTest::Ann), 0);
        manager()->createNotification(chatWithMessage(CommsTest::Ben, QStringLiteral("x")), 1);
        manager()->removeNotifications();
        // Closing is asynchronous, so the list is polled until it empties.
        QTRY_VERIFY(manager()->notifications().isEmpty());
    }

    void callScene_data()
    {
        QTest::addColumn<int>("callType");
        QTest::addColumn<int>("videoState");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("audioLabel");
        // Kinds of call: type 0 is audio, 1 is video, and 2 is the desk phone. The expected
        // answers follow the order set in answers(): Video, Audio, Chat, Decline.
        QTest::newRow("audio call") << 0 << 0 << QStringList{"Audio", "Decline"} << "Audio";
        QTest::newRow("video call") << 1 << 0 << QStringList{"Video", "Audio", "Decline"} << "Audio";
        // A desk-phone call keeps the Audio button but labels it "Accept".
        QTest::newRow("call from the desk phone") << 2 << 0 << QStringList{"Audio", "Decline"} << "Accept";
        // An audio call with video state 4 offers Video and Decline but no Audio.
        QTest::newRow("video asked for") << 0 << 4 << QStringList{"Video", "Decline"} << "Audio";
    }
    void callScene()
    {
        QFETCH(int, callType);
        QFETCH(int, videoState);
        QFETCH(QStringList, answers);
        QFETCH(QString, audioLabel);
        CommunicationSession* session = m_fixture.incomingCall(CommsTest::Ann, callType);
        offerSessionActions(session);
        if (videoState)
            Driver::setVideoState(session, videoState);
        session->getCall()->setCallerName(QStringLiteral("Ann Archer"));
        CommunicationNotification* note = manager()->createNotification(session, 0);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        QCOMPARE(this->answers(note), answers);
        QCOMPARE(text(note, QStringLiteral("callHeader")), QStringLiteral("Ann Archer"));
        // The second line joins the caller's number and the direction with " - ".
        QCOMPARE(text(note, QStringLiteral("callSecondLine")), QStringLiteral("+15550101 - Incoming call"));
        QVERIFY(WindowTest::item(note, QStringLiteral("notificationAvatar")));
        // The click area is disabled for calls, so only the answer buttons act; in chatScene, by
        // contrast, the whole pop-up is the button.
        QVERIFY(!WindowTest::item(note, QStringLiteral("notificationClickArea"))->property("enabled").toBool());
        if (answers.contains(QStringLiteral("Audio"))) {
            QCOMPARE(WindowTest::item(note, QStringLiteral("answerAudioButton"))->property("label").toString(), audioLabel);
        }
        // Every answer fits.
        for (QQuickItem* button : WindowTest::items(note, QStringLiteral("callAnswerButtons")))
            QVERIFY(button->width() <= note->width());
        // The data tag with its spaces turned into underscores becomes the screenshot name, for
        // example "notification_call_video_call".
        QVERIFY(WindowTest::saveScreenshot(note, QStringLiteral("notification_call_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }

    void callAnswers_data()
    {
        QTest::addColumn<int>("callType");
        QTest::addColumn<int>("videoState");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("accepted");
        // Each row names the button clicked, the operation the call records once, and whether the
        // accepted or the ignored signal fires.
        QTest::newRow("video") << 1 << 0 << "answerVideoButton" << "accept" << true;
        QTest::newRow("audio") << 0 << 0 << "answerAudioButton" << "acceptAudioOnly" << true;
        // A plain decline records "close", while a desk-phone call records "decline".
        QTest::newRow("decline") << 0 << 0 << "answerDeclineButton" << "close" << false;
        QTest::newRow("decline from the desk phone") << 2 << 0 << "answerDeclineButton" << "decline" << false;
        // Declining the video that was asked for records acceptAudioOnly, so the call goes on as
        // audio, yet the pop-up still reports itself as ignored.
        QTest::newRow("decline the video") << 0 << 4 << "answerDeclineButton" << "acceptAudioOnly" << false;
    }
    void callAnswers()
    {
        QFETCH(int, callType);
        QFETCH(int, videoState);
        QFETCH(QString, button);
        QFETCH(QString, operation);
        QFETCH(bool, accepted);
        CommunicationSession* session = m_fixture.incomingCall(CommsTest::Ann, callType);
        offerSessionActions(session);
        if (videoState)
            Driver::setVideoState(session, videoState);
        const int callId = session->getCall()->getCallId();
        QPointer<CommunicationNotification> note = manager()->createNotification(session, 0);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        QSignalSpy acceptedSpy(note.data(), &CommunicationNotification::callNotificationAccepted);
        QSignalSpy ignoredSpy(note.data(), &CommunicationNotification::callNotificationIgnored);
        WindowTest::click(note, WindowTest::item(note, button));
        // Exactly one record of the expected operation for this call id.
        QCOMPARE(CommsTest::callRecords(operation, callId), 1);
        QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
        QCOMPARE(ignoredSpy.count(), accepted ? 0 : 1);
        // Every answer closes the pop-up.
        QTRY_VERIFY(note.isNull());
    }

    void closeButtonOfEachKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("signal");
        // The signal is kept as the SIGNAL() string so that one column can carry a different
        // signal per row.
        QTest::newRow("call") << 0 << QByteArray(SIGNAL(callNotificationIgnored()));
        QTest::newRow("chat") << 1 << QByteArray(SIGNAL(chatNotificationIgnored()));
        // File transfers report the same ignored signal as chats.
        QTest::newRow("file transfer") << 2 << QByteArray(SIGNAL(chatNotificationIgnored()));
        // An empty signal means the guest row has no signal to check; the spy stays null.
        QTest::newRow("guest") << 3 << QByteArray();
    }
    void closeButtonOfEachKind()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, signal);
        // Every kind is built on a chat session, so the close button is tested independently of
        // any call.
        QPointer<CommunicationNotification> note =
            manager()->createNotification(chatWithMessage(CommsTest::Ann, QStringLiteral("x")), type);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        std::unique_ptr<QSignalSpy> spy(signal.isEmpty() ? nullptr : new QSignalSpy(note.data(), signal.constData()));
        WindowTest::click(note, WindowTest::item(note, QStringLiteral("notificationCloseButton")));
        if (spy)
            QCOMPARE(spy->count(), 1);
        QTRY_VERIFY(note.isNull());
    }

    void callerNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a very long name") << QString(500, QLatin1Char('W'));
        QTest::newRow("no name") << QString();
        QTest::newRow("markup") << QStringLiteral("<b>Mallory</b> & co");
    }
    void callerNames()
    {
        QFETCH(QString, name);
        Orbic::Testing::IncomingCall setup;
        // An anonymous caller with a SIP address; the header then shows exactly the name set
        // below, including an empty one.
        setup.remoteUri = QStringLiteral("<sip:5550199@halvor.example>");
        setup.anonymous = true;
        CommunicationSession* session = m_fixture.incomingCall(setup);
        session->getCall()->setCallerName(name);
        CommunicationNotification* note = manager()->createNotification(session, 0);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        QQuickItem* header = WindowTest::item(note, QStringLiteral("callHeader"));
        QCOMPARE(header->property("text").toString(), name);
        // Plain text, elided inside the pop-up.
        QCOMPARE(header->property("textFormat").toInt(), int(Qt::PlainText));
        // Maps the header's right edge into the window's coordinates. Even 500 characters must not
        // reach past the pop-up.
        QVERIFY(header->mapToScene(QPointF(header->width(), 0)).x() <= note->width());
        // The width stays fixed whatever the name, so a long name is elided rather than widening
        // the window.
        QCOMPARE(note->width(), 270 + 10);
        if (name.size() == 500)
            QVERIFY(WindowTest::saveScreenshot(note, QStringLiteral("notification_call_long_name")));
    }

    void chatScene_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("chat") << 1 << "Are you free at three?";
        // A file transfer shows a fixed text instead of the chat message the session holds.
        QTest::newRow("file transfer") << 2 << "Incoming file transfer";
    }
    void chatScene()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        CommunicationSession* session = chatWithMessage(CommsTest::Ann, QStringLiteral("Are you free at three?"));
        CommunicationNotification* note = manager()->createNotification(session, type);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        QCOMPARE(text(note, QStringLiteral("chatHeader")), QStringLiteral("Ann Archer"));
        QCOMPARE(text(note, QStringLiteral("chatMessage")), message);
        QVERIFY(!text(note, QStringLiteral("chatTime")).isEmpty());
        QSignalSpy accepted(note, &CommunicationNotification::chatNotificationAccepted);
        QVERIFY(WindowTest::saveScreenshot(note, QStringLiteral("notification_") + (type == 1 ? "chat_message" : "file")));
        // The whole pop-up is the button.
        QTest::mouseClick(note, Qt::LeftButton, Qt::NoModifier, QPoint(40, note->height() - 20));
        QCOMPARE(accepted.count(), 1);
    }

    void guestScene_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("acceptable");
        // A name is shown followed by " (guest)", and the pop-up offers Accept.
        QTest::newRow("a name") << "Gina Guest" << "Gina Guest (guest) requests to join your room." << true;
        // A two-character name is replaced by "Unknown", and no accept button is offered.
        QTest::newRow("two characters") << "Jo" << "Unknown (guest) requests to join your room." << false;
    }
    void guestScene()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(bool, acceptable);
        Orbic::Contacts::IContact* guest = Driver::addContact(
            m_fixture.store(), QJsonObject{{"id", 300}, {"displayName", name}, {"jid", "guest@guests.example"}});
        QVERIFY(guest);
        CommunicationSession* session = chatWithMessage(CommsTest::Ann, QStringLiteral("x"));
        QPointer<CommunicationNotification> note = manager()->createNotification(session, 3);
        QSignalSpy changed(note.data(), &CommunicationNotification::guestContactChanged);
        note->setContact(Orbic::Contacts::ContactPtr(guest));
        note->setContact(Orbic::Contacts::ContactPtr(guest));
        // Setting the same contact twice emits twice: the signal does not skip a repeated value.
        QCOMPARE(changed.count(), 2);
        QVERIFY(QTest::qWaitForWindowExposed(note));
        QCOMPARE(text(note, QStringLiteral("guestText")), shown);
        QCOMPARE(WindowTest::item(note, QStringLiteral("guestAcceptButton")) != nullptr, acceptable);
        QVERIFY(WindowTest::saveScreenshot(note, QStringLiteral("notification_guest_") + (acceptable ? "named" : "unknown")));
        WindowTest::click(note, WindowTest::item(note, QStringLiteral("guestDeclineButton")));
        // Declining reaches the session's handleNewGuestRequestRejected once, and the pop-up then
        // closes.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::handleNewGuestRequestRejected"))
                     .size(),
                 1);
        QTRY_VERIFY(note.isNull());
    }

    void unknownKindHasNoScene()
    {
        // Type 7 matches none of the four kinds, so no scene can be loaded.
        CommunicationNotification note(nullptr, CommunicationNotification::NotificationType(7), nullptr, nullptr);
        QVERIFY(!note.loadQmlForType());
        QVERIFY(log().contains(QStringLiteral("Unable to load the scene"), 4));
        // The expected warning is cleared, so that cleanup does not fail on it.
        m_warnings->clear();
    }
};

HARNESS_TEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
