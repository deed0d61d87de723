// The emergency-address verification as the application runs it for a signed-in session: started at sign-in or
// from the actions menu, kept going through an outage of the service, and what its end means for the session
// (a failure the user did not start signs the user out; nothing else does).

#include "application_test_support.h"
#include "loopback_http_server.h"

#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/external_service_verification.h"
#include "libqml/components/login_window.h"

#include <harness/test_case.h>

#include <Orbic/Client.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using Driver = Orbic::Testing::Driver;
using Seam = Dialogs::MessageWindow::Testing;
using Answer = Dialogs::MessageWindow::Testing::Answer;
using TestSupport::LoopbackHttpServer;
using Utils::ExternalServiceVerification;

namespace {

// Titles are matched exactly by openBox(); KRetry is counted in the log to see how many
// repetitions ran.
const QString KQuestionTitle = QStringLiteral("Address Verification");
const QString KWaitingTitle = QStringLiteral("Waiting...");
const QString KRetry = QStringLiteral("Trying again in ");
// The session configuration ids the rows change; cleanup() puts each back from the driver's saved
// "sessionConfiguration" data, so no row carries settings into the next.
const QList<int> KConfigIds{462, 463, 464, 465, 466};

// Returns the first visible box with exactly this title, or null; QTRY_VERIFY polls it while boxes
// open and close.
Dialogs::MessageWindow* openBox(const QString& title)
{
    for (Dialogs::MessageWindow* box : Seam::visibleBoxes()) {
        if (box->windowTitle() == title)
            return box;
    }
    return nullptr;
}

// Takes the browser's addresses.
class Browser : public QObject
{
    Q_OBJECT

public:
    // Every http address the application asked to open, in order; init() clears it, so a size of 1
    // means exactly one address was opened in this row.
    QList<QUrl> urls;

public slots:
    // Called by name through QDesktopServices::setUrlHandler with the method name "open", so it
    // has to stay a slot taking a QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class TestApplicationAddressVerification : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    static QAction* action(int id) { return ApplicationTest::action(id); }
    static bool signIn(const QString& user = QStringLiteral("demo@halvor.example")) { return ApplicationTest::signIn(user); }
    static bool signOut() { return ApplicationTest::signOut(); }

    // Both URLs carry the server's current port, so this is built only after listen() in init().
    QByteArray sessionAnswer() const
    {
        QJsonObject answer;
        answer.insert(QStringLiteral("redirect_url"), m_server->url(QStringLiteral("/portal")).toString());
        answer.insert(QStringLiteral("status_url"), m_server->url(QStringLiteral("/status")).toString());
        answer.insert(QStringLiteral("token"), QStringLiteral("t"));
        return QJsonDocument(answer).toJson(QJsonDocument::Compact);
    }

    // /status answers as a stream that stays open, so the row decides the outcome later with
    // send().
    void serveTheService()
    {
        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(sessionAnswer()));
        m_server->setResponse(QStringLiteral("/status"), LoopbackHttpServer::Response::streaming());
    }

    // A new server per row gives a fresh port, request list and script; cleanup() destroys it.
    std::unique_ptr<LoopbackHttpServer> m_server;
    Browser m_browser;

private slots:
    void initTestCase()
    {
        QVERIFY(app());
        QVERIFY(app()->initialize());
        // Exit must not end the test process.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    // The http handler sends every opened address to m_browser, so no browser is launched during
    // the test.
    void init()
    {
        Harness::TestCase::init();
        Seam::reset();
        Seam::enable();
        m_server.reset(new LoopbackHttpServer);
        QVERIFY(m_server->listen());
        m_browser.urls.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
    }

    // Sign-out comes first so the next row starts signed out; boxes are closed and deferred
    // deletions run before Seam::reset(), and the server is destroyed last.
    void cleanup()
    {
        QVERIFY(signOut());
        const QJsonObject configuration =
            Driver::data().value(QStringLiteral("sessionConfiguration")).toObject();
        for (int id : KConfigIds)
            Driver::setSessionConfigValue(id, configuration.value(QString::number(id)).toVariant());
        for (Dialogs::MessageWindow* box : Seam::visibleBoxes())
            box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Seam::reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        m_server.reset();
        Harness::TestCase::cleanup();
    }

    // The last column is true only where the verification itself signs out: a failure status or a
    // cancel after sign-in; from the menu the session survives every ending, and a user's own
    // sign-out is counted apart.
    void verificationAndTheSession_data()
    {
        QTest::addColumn<bool>("byUser");     // from the actions menu, else at sign-in
        QTest::addColumn<bool>("outage");     // the service is out of reach for many requests first
        QTest::addColumn<QString>("ending");  // "success", "failure", "cancel", "sign out", "closed by the core"
        QTest::addColumn<bool>("signedOutByTheVerification");

        QTest::newRow("sign-in: outage, then success") << false << true << "success" << false;
        QTest::newRow("sign-in: outage, then a failure status") << false << true << "failure" << true;
        QTest::newRow("sign-in: outage, cancelled") << false << true << "cancel" << true;
        QTest::newRow("sign-in: outage, signed out") << false << true << "sign out" << false;
        QTest::newRow("sign-in: outage, closed by the core") << false << true << "closed by the core" << false;
        QTest::newRow("sign-in: failure status") << false << false << "failure" << true;
        QTest::newRow("menu: outage, then success") << true << true << "success" << false;
        QTest::newRow("menu: outage, then a failure status") << true << true << "failure" << false;
        QTest::newRow("menu: outage, cancelled") << true << true << "cancel" << false;
        QTest::newRow("menu: outage, signed out") << true << true << "sign out" << false;
    }

    void verificationAndTheSession()
    {
        QFETCH(bool, byUser);
        QFETCH(bool, outage);
        QFETCH(QString, ending);
        QFETCH(bool, signedOutByTheVerification);

        // Set before signIn() so the new session reads it; which of 462 or 463 is switched on
        // differs between menu rows and sign-in rows, and 464 carries the server's /session URL.
        Driver::setSessionConfigValue(byUser ? 463 : 462, true);
        Driver::setSessionConfigValue(465, true);
        Driver::setSessionConfigValue(464, m_server->url(QStringLiteral("/session")).toString());
        // Closing the server makes every request fail; m_port keeps the port, so the /session URL
        // stays right when listen() is called again.
        if (outage)
            m_server->stopListening();
        else
            serveTheService();

        QVERIFY(signIn());
        // Created after signIn() so the sign-in itself does not show in the counts.
        QSignalSpy signOuts(action(Providers::SignOut), &QAction::triggered);
        QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
        // The verification is a child of the application; the QPointer lets the end of the test
        // check it was not deleted by whatever ended it.
        QPointer<ExternalServiceVerification> verification = app()->findChild<ExternalServiceVerification*>();
        QVERIFY(verification);
        // The pace of the repetitions only, so that many of them pass quickly.
        verification->setRetryDelay(1);

        if (byUser) {
            QVERIFY(!openBox(KQuestionTitle));
            action(Providers::UpdateEmergencyAddress)->trigger();
        } else {
            // At sign-in the question opens by itself; answering Yes is what starts the
            // verification.
            QTRY_VERIFY(openBox(KQuestionTitle));
            QVERIFY(Seam::answer(openBox(KQuestionTitle), Answer::clickButton(QDialogButtonBox::Yes)));
        }
        QTRY_VERIFY(openBox(KWaitingTitle));

        if (outage) {
            // Many requests go unanswered: the session stays, the verification goes on.
            QTRY_VERIFY_WITH_TIMEOUT(log().count(KRetry) >= 30 || signOuts.count() > 0, 10000);
            QCOMPARE(signOuts.count(), 0);
            QVERIFY(app()->sessionManager());
            QCOMPARE(verification->state(), ExternalServiceVerification::FetchingSession);
            QVERIFY(openBox(KWaitingTitle));
            if (ending == QLatin1String("success") || ending == QLatin1String("failure")) {
                // Answers are scripted before listen() so the first request accepted already finds
                // them.
                serveTheService();
                QVERIFY(m_server->listen());
            }
        }

        if (ending == QLatin1String("success") || ending == QLatin1String("failure")) {
            // An open stream means /session was answered and /status is held open; by then the
            // browser has been asked for exactly one address.
            QTRY_VERIFY(m_server->hasOpenStream());
            QCOMPARE(m_browser.urls.size(), 1);
            QSignalSpy done(verification.data(), ending == QLatin1String("success")
                                                     ? &ExternalServiceVerification::verificationSuccessful
                                                     : &ExternalServiceVerification::verificationFailed);
            // The payload sent matches the spy chosen above, so waiting on it proves the outcome
            // the row expects.
            m_server->send(ending == QLatin1String("success") ? "{\"statusCode\": 0}" : "{\"statusCode\": 5}");
            QVERIFY(Harness::waitForSignals(done));
        } else if (ending == QLatin1String("cancel")) {
            QVERIFY(Seam::answer(openBox(KWaitingTitle), Answer::clickButton(QDialogButtonBox::Cancel)));
        } else if (ending == QLatin1String("sign out")) {
            QVERIFY(signOut());
        } else {
            QVERIFY(Driver::closeSessionFromCore());
            QVERIFY(Harness::waitForSignals(closed));
        }

        // Every ending, including sign-out and a close from the core, has to take the waiting box
        // away.
        QTRY_VERIFY(!openBox(KWaitingTitle));
        const bool userSignedOut = ending == QLatin1String("sign out");
        // At most one sign-out: either the verification's own or the user's, never both.
        QCOMPARE(signOuts.count(), (signedOutByTheVerification || userSignedOut) ? 1 : 0);
        if (signedOutByTheVerification) {
            QVERIFY(Harness::waitForSignals(closed));
            QVERIFY(log().contains(QStringLiteral("throwing the user away"), 2));
        } else if (ending == QLatin1String("success") || ending == QLatin1String("failure")
                   || ending == QLatin1String("cancel")) {
            // Success, failure and cancel without the verification's sign-out leave the session
            // open and unclosed.
            QVERIFY(app()->sessionManager());
            QCOMPARE(closed.count(), 0);
        }

        // Whatever ended it, the verification rests: no request is pending and none follows.
        QVERIFY(verification);
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        // The first direct child QTimer of the verification must exist and be idle, so no
        // repetition waits to fire.
        QTimer* pause = verification->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(pause);
        QVERIFY(!pause->isActive());
        // Counts taken before and after one round of event processing: any queued request or
        // repetition would change them.
        const int requests = m_server->requests().size();
        const int repeated = log().count(KRetry);
        QCoreApplication::processEvents();
        QCOMPARE(m_server->requests().size(), requests);
        QCOMPARE(log().count(KRetry), repeated);
        QCOMPARE(signOuts.count(), (signedOutByTheVerification || userSignedOut) ? 1 : 0);
    }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestApplicationAddressVerification>(argc, argv);
}

#include "tst_application_address_verification.moc"
