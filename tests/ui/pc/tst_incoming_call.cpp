// An incoming call in the running program, signed in as the demo user: the pop-up appears in the bottom-right
// corner with the caller and the ringer, answering it opens the communications window, and ending the call there
// takes the window and the session away again.

#include <harness/test_case.h>

#include "application_test_support.h"
#include "window_test_support.h"

#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Orbic/Client.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/CommsDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>

using Orbic::Testing::CommsDriver;

class TestIncomingCall : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }

    static QList<QML::CommunicationNotification*> popUps()
    {
        QList<QML::CommunicationNotification*> found;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* popUp = qobject_cast<QML::CommunicationNotification*>(window);
            if (popUp && popUp->isVisible())
                found.append(popUp);
        }
        return found;
    }

    // The whole screen, for a look at where the pop-up sits (when PARLANCE_SCREENSHOT_DIR is set).
    static void saveScreen(const QString& name)
    {
        const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (directory.isEmpty())
            return;
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(directory).filePath(name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app());
        QVERIFY(app()->initialize());
        // Signing out must not end the test process.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    void cleanup()
    {
        QVERIFY(ApplicationTest::signOut());
        Harness::TestCase::cleanup();
    }

    void answeringOpensTheCommunicationsWindow()
    {
        QVERIFY(ApplicationTest::signIn());
        QVERIFY(app()->getMainWindow());
        Orbic::Testing::IncomingCall setup;
        setup.contactId = 101;
        QPointer<Orbic::Controllers::CommunicationSession> session =
            CommsDriver::incomingCall(app()->sessionManager(), setup);
        QVERIFY(session);

        QTRY_COMPARE(popUps().size(), 1);
        QPointer<QML::CommunicationNotification> popUp = popUps().first();
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        QCOMPARE(popUp->session(), session.data());
        // Bottom right of the screen the main window is on.
        const QRect area = app()->getMainWindow()->screen()->availableGeometry();
        QCOMPARE(popUp->geometry().right(), area.right() - 5 - 1);
        QCOMPARE(popUp->geometry().bottom(), area.bottom() - 5 - 2 - 1);
        QCOMPARE(WindowTest::item(popUp, QStringLiteral("callHeader"))->property("text").toString(),
                 QStringLiteral("Ann Archer"));
        // The ringer goes to the media engine (which, without a sound server here, cannot play it).
        const QVariantList ringer{QStringLiteral(":/sounds/ringing.wav"), true};
        QCOMPARE(Orbic::Testing::Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::play")).last().args, ringer);
        const int stops = Orbic::Testing::Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::stop")).size();
        QVERIFY(WindowTest::saveScreenshot(popUp, QStringLiteral("program_incoming_call_popup")));
        saveScreen(QStringLiteral("program_incoming_call_screen"));

        QML::CommunicationsWindow* window = app()->communicationsWindowManager()->findWindow(session);
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        WindowTest::click(popUp, WindowTest::item(popUp, QStringLiteral("answerAudioButton")));
        QTRY_VERIFY(popUp.isNull());
        QVERIFY(Orbic::Testing::Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::stop")).size() > stops);
        QTRY_VERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(session->getCall()->getCallState(), Orbic::MediaEngine::CallBasePtr::InACall);
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("callPart")));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("program_answered_call_window")));

        // Ending the call ends the communication: window and session go.
        QPointer<QML::CommunicationsWindow> guard(window);
        WindowTest::click(window, WindowTest::item(window, QStringLiteral("callEndButton")));
        QTRY_VERIFY(guard.isNull());
        QTRY_VERIFY(session.isNull());
        QVERIFY(app()->communicationsWindowManager()->getWindows().isEmpty());
    }

    void signingOutTakesRingingCallsAway()
    {
        QVERIFY(ApplicationTest::signIn());
        Orbic::Testing::IncomingCall setup;
        setup.contactId = 102;
        CommsDriver::incomingCall(app()->sessionManager(), setup);
        QTRY_COMPARE(popUps().size(), 1);
        QPointer<QML::CommunicationNotification> popUp = popUps().first();
        QVERIFY(ApplicationTest::signOut());
        QTRY_VERIFY(popUp.isNull());
        QVERIFY(!app()->communicationsWindowManager());
    }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestIncomingCall>(argc, argv);
}

#include "tst_incoming_call.moc"
