// The communications window in the running program, signed in as the demo user and used as a person would: a
// double click on a contact calls her, the chat is started from the window's footer and a message sent, the call is
// muted, held, resumed and ended (the chat stays), and closing the window then ends the communication without a
// question.

#include <harness/test_case.h>

#include "application_test_support.h"
#include "window_test_support.h"

#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Orbic/Client.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>

using Orbic::MediaEngine::CallBasePtr;
using Orbic::Testing::Driver;

// Runs inside the real application that ApplicationTest owns; its one test signs in, drives the
// main window and a communications window with mouse and keyboard events, and reads the results
// back through the session, the call and the Driver's record of calls.
class TestCommunicationsWindowProgram : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }

    // The whole screen (when PARLANCE_SCREENSHOT_DIR is set).
    static void saveScreen(const QString& name)
    {
        // An unset or empty variable turns the full-screen shot off, so ordinary runs write no
        // files.
        const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (directory.isEmpty())
            return;
        // mkpath also succeeds when the folder already exists, so repeated runs can reuse it.
        QDir().mkpath(directory);
        // grabWindow(0) on the primary screen grabs the whole screen rather than one window, so
        // the shot also shows the main window behind the communications window.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(directory).filePath(name + QStringLiteral(".png")));
    }

    // Finds the label whose text equals the name, then climbs its parent chain to the enclosing
    // "contactRow" item; the first matching label wins, and nullptr comes back when no label
    // matches or the label sits outside any row.
    static QQuickItem* contactRow(QQuickWindow* window, const QString& name)
    {
        for (QQuickItem* label : WindowTest::items(window, QStringLiteral("contactName"))) {
            if (label->property("text").toString() == name) {
                for (QQuickItem* item = label; item; item = item->parentItem()) {
                    if (item->objectName() == QLatin1String("contactRow"))
                        return item;
                }
            }
        }
        return nullptr;
    }

    static void click(QQuickWindow* window, const QString& name)
    {
        QQuickItem* target = WindowTest::item(window, name);
        QVERIFY2(target, qPrintable(name));
        // Both the item's enabled state and its "enabled" property must be true; QTRY keeps
        // polling until they are and fails the test on timeout, so clicks are never sent to a
        // button that is still disabled.
        QTRY_VERIFY2(target->isEnabled() && target->property("enabled").toBool(), qPrintable(name));
        WindowTest::click(window, target);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app());
        QVERIFY(app()->initialize());
        // QVERIFY fails unless this connection existed, and removing it keeps a quit from the
        // client away from the application's quit handling during the run.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    void cleanup()
    {
        // Signing out after each test lets the next one sign in from a clean state; the test
        // itself signs in.
        QVERIFY(ApplicationTest::signOut());
        Harness::TestCase::cleanup();
    }

    void chatCallMuteHoldEnd()
    {
        QVERIFY(ApplicationTest::signIn());
        QML::MainWindow* main = app()->getMainWindow();
        QVERIFY(main);
        QTRY_VERIFY(main->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(main));
        Utils::CommunicationsWindowManager* windows = app()->communicationsWindowManager();
        // The check below assumes this window is the only one, so the test starts with none open.
        QVERIFY(windows->getWindows().isEmpty());

        // A double click on Ann calls her (the contact list's default action).
        QQuickItem* row = nullptr;
        // The assignment sits inside QTRY so the lookup is retried while the contact list is still
        // filling.
        QTRY_VERIFY((row = contactRow(main, QStringLiteral("Ann Archer"))) != nullptr);
        // Item coordinates are mapped to scene coordinates, which are the window coordinates that
        // QTest mouse events expect.
        const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QTest::mouseDClick(main, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_COMPARE(windows->getWindows().size(), 1);
        // QPointer turns null when the window is deleted, which is what the final checks wait for.
        QPointer<QML::CommunicationsWindow> window = qobject_cast<QML::CommunicationsWindow*>(windows->getWindows().first());
        QVERIFY(window);
        QPointer<Orbic::Controllers::CommunicationSession> session = window->session();
        QTRY_VERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Waits for the call object to exist before its state is read, so getCall() is never
        // dereferenced while null.
        QTRY_VERIFY(session->getCall());
        QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("callPart")));
        QCOMPARE(WindowTest::item(window, QStringLiteral("callName"))->property("text").toString(),
                 QStringLiteral("Ann Archer"));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("program_comms_call")));
        saveScreen(QStringLiteral("program_comms_call_screen"));

        // The chat joins the call from the window's footer; a message is written and sent with Enter.
        click(window, QStringLiteral("commButton_chat"));
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("chatInput")));
        // Once the chat opens, the window drops its call-only layout, so callPart must be gone.
        QVERIFY(!WindowTest::item(window, QStringLiteral("callPart")));
        click(window, QStringLiteral("chatInput"));
        // Each character goes through toLatin1, which only works because the message is plain
        // ASCII.
        for (const QChar c : QStringLiteral("Hello Ann, have you got a minute?"))
            QTest::keyClick(window.data(), c.toLatin1());
        QTest::keyClick(window.data(), Qt::Key_Return);
        // The Driver records every sendMessage call; exactly one is expected, and argument 1 holds
        // the text.
        QTRY_COMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::ChatInterface::sendMessage")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::ChatInterface::sendMessage")).first().args.value(1),
                 QVariant(QStringLiteral("Hello Ann, have you got a minute?")));
        QTRY_VERIFY(WindowTest::items(window, QStringLiteral("chatMessageText")).size() >= 1);
        // The short wait gives the scene time to render the new message before the screenshot.
        QTest::qWait(300);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("program_comms_chat_and_call")));

        // Mute and unmute.
        click(window, QStringLiteral("callMuteButton"));
        QTRY_VERIFY(session->getCall()->isMicrophoneMuted());
        QTRY_COMPARE(WindowTest::item(window, QStringLiteral("callMuteButton"))->property("text").toString(),
                     QStringLiteral("Unmute"));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("program_comms_muted")));
        click(window, QStringLiteral("callMuteButton"));
        QTRY_VERIFY(!session->getCall()->isMicrophoneMuted());

        // Hold and resume.
        click(window, QStringLiteral("callHoldButton"));
        QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::OnHold);
        QTRY_COMPARE(WindowTest::item(window, QStringLiteral("callHoldButton"))->property("text").toString(),
                     QStringLiteral("Resume"));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("program_comms_on_hold")));
        click(window, QStringLiteral("callHoldButton"));
        QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);

        // End: the call goes, the chat stays.
        click(window, QStringLiteral("callEndButton"));
        // Ending the call removes the call controls but keeps the window and its chat part, as the
        // next three checks show.
        QTRY_VERIFY(!session->callActive());
        QTRY_VERIFY(!WindowTest::item(window, QStringLiteral("callControls")));
        QVERIFY(window);
        QVERIFY(WindowTest::item(window, QStringLiteral("chatPart")));
        QTest::qWait(300);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("program_comms_call_ended")));

        // Closing the chat window asks nothing and ends the communication.
        window->close();
        // No answer is queued for any question here, so the window and session only disappear if
        // closing asks nothing.
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(session.isNull());
        QVERIFY(windows->getWindows().isEmpty());
    }
};

// ApplicationTest::run creates the application and runs the test class's slots.
int main(int argc, char** argv)
{
    return ApplicationTest::run<TestCommunicationsWindowProgram>(argc, argv);
}

#include "tst_communications_window_program.moc"
