// The emergency-address verification against a loopback HTTP server: the question and waiting boxes, the session
// and status exchange, the browser address, status streams in pieces, retries and their pauses through an outage,
// cancelling, restarts, the end of the session and the set-up from a signed-in session's configuration.

#include "loopback_http_server.h"
#include "orbic_test_support.h"

#include "../../Dialogs/screenshot.h"

#include "Dialogs/message_window.h"
#include "Utils/external_service_verification.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/SystemInfo.h>

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

using Dialogs::MessageWindow;
using Orbic::Testing::Driver;
using TestSupport::LoopbackHttpServer;
using Utils::ExternalServiceVerification;
using Answer = Dialogs::MessageWindow::Testing::Answer;

namespace {

// The "@" in the user name is the separator between user information and host in an address, so
// the browser-address checks show whether it is encoded or taken for that separator.
const QString KUser = QStringLiteral("a@b");
// Holds "&", "+", "=", a blank and "%", each of which changes meaning in a query string unless
// percent-encoded. The browser-address case relies on these to check the encoding, and the log
// checks look for this exact text.
const QString KPassword = QStringLiteral("p&s+w=rd %");
// Compared with each box's window title to find the question box, so it must match the text the
// verification uses.
const QString KQuestionTitle = QStringLiteral("Address Verification");
// Title of the box that stays open while the status is awaited; cancelling or closing it ends the
// exchange as a failure.
const QString KWaitingTitle = QStringLiteral("Waiting...");

// Catches the addresses the program hands to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // The addresses in the order they were handed over. It is cleared in init, so a count of one
    // means a single browser launch in the current case.
    QList<QUrl> urls;

public slots:
    // QDesktopServices::setUrlHandler calls this member by its name "open" through Qt's
    // meta-object system. It therefore has to stay a slot taking a const QUrl reference, or the
    // handler is never reached.
    void open(const QUrl& url)
    {
        urls.append(url);
        // Emitted only after the address is stored, so a spy that wakes on this signal already
        // finds it in urls.
        emit opened();
    }

signals:
    void opened();
};

// The boxes of a title that are still open.
QList<MessageWindow*> openBoxes(const QString& title)
{
    QList<MessageWindow*> boxes;
    // Hidden or deleted boxes are left out, so an empty result means every box of that title has
    // closed.
    const QList<MessageWindow*> visible = MessageWindow::Testing::visibleBoxes();
    for (MessageWindow* box : visible) {
        if (box->windowTitle() == title)
            boxes.append(box);
    }
    return boxes;
}

} // namespace

// Each case gets a fresh loopback server from init and builds its verification through
// makeVerification. The browser and the message boxes are replaced by test hooks, so nothing real
// opens and box answers can be queued or given directly.
class TestExternalServiceVerification : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Recreated in init and destroyed last in cleanup, after the verification, so a verification's
    // last requests still meet a live server.
    std::unique_ptr<LoopbackHttpServer> m_server;
    // Owning the verification here lets cleanup, or a case itself, destroy it at a chosen moment
    // and watch what it closes.
    std::unique_ptr<ExternalServiceVerification> m_verification;
    // Registered for both the http and https schemes in init, so every browser launch lands here
    // instead of in a real browser.
    UrlCatcher m_browser;

    // Resetting the unique_ptr destroys any verification made earlier in the same case first. A
    // retry delay of zero makes repeats follow at once; cases that measure the pauses set their
    // own delay afterwards.
    ExternalServiceVerification* makeVerification()
    {
        m_verification.reset(new ExternalServiceVerification);
        m_verification->setAddress(m_server->url(QStringLiteral("/session")).toString());
        m_verification->setCredentials(KUser, KPassword);
        m_verification->setRetryDelay(0);
        return m_verification.get();
    }

    // Builds the compact JSON of a good session answer. The redirect always points at the main
    // server. The status address points at statusServer when one is given, which lets the two
    // services fail apart; the fixed token lets a case check that it never reaches the log.
    QByteArray sessionAnswer(const QString& redirectPath = QStringLiteral("/portal?lang=en"),
                             const LoopbackHttpServer* statusServer = nullptr)
    {
        QJsonObject answer;
        answer.insert(QStringLiteral("redirect_url"), m_server->url(redirectPath).toString());
        answer.insert(QStringLiteral("status_url"),
                      (statusServer ? statusServer : m_server.get())->url(QStringLiteral("/status")).toString());
        answer.insert(QStringLiteral("token"), QStringLiteral("tok-5e11"));
        return QJsonDocument(answer).toJson(QJsonDocument::Compact);
    }

    // The default session answer redirects to /portal?lang=en. The streaming status response keeps
    // the connection open, so the case feeds status data piece by piece through send.
    void serveSessionAndStream()
    {
        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(sessionAnswer()));
        m_server->setResponse(QStringLiteral("/status"), LoopbackHttpServer::Response::streaming());
    }

    // True once the verification holds the status request open, polled for up to five seconds;
    // false on timeout.
    bool waitForOpenStream()
    {
        return QTest::qWaitFor([this]() { return m_server->hasOpenStream(); }, 5000);
    }

    // Sends a piece of the status stream and waits until the verification has read it.
    bool sendPiece(const QByteArray& piece, LoopbackHttpServer* server = nullptr)
    {
        // Counts the "bytesReceived: " log lines before sending, one per read by the verification,
        // so the wait below ends on the read of this piece and not an earlier one.
        const int before = log().count(QStringLiteral("bytesReceived: "));
        (server ? server : m_server.get())->send(piece);
        // Fails after five seconds if no new read is logged. A piece that the verification never
        // reads therefore fails the calling QVERIFY rather than hanging.
        return QTest::qWaitFor([&]() { return log().count(QStringLiteral("bytesReceived: ")) > before; }, 5000);
    }

    // Static because it only polls the visible boxes. A title with no box at all counts as closed
    // at once.
    static bool waitUntilClosed(const QString& title)
    {
        return QTest::qWaitFor([&]() { return openBoxes(title).isEmpty(); }, 5000);
    }

private slots:
    // The server must listen before any case builds addresses from it. Enabling the box hooks lets
    // cases queue answers, and reset clears answers and shown-box records left by an earlier case.
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        m_server.reset(new LoopbackHttpServer);
        QVERIFY(m_server->listen());
        m_browser.urls.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        MessageWindow::Testing::enable();
        MessageWindow::Testing::reset();
    }

    // The verification goes first so it can close its own boxes and streams while the server still
    // runs. Boxes it left open are then deleted with deleteLater, and flushing the DeferredDelete
    // events deletes them at once rather than in a later case's event loop.
    void cleanup()
    {
        m_verification.reset();
        const QList<MessageWindow*> left = MessageWindow::Testing::visibleBoxes();
        for (MessageWindow* box : left)
            box->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageWindow::Testing::reset();
        MessageWindow::Testing::enable(false);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Only after the URL handlers are gone, so no late browser launch can reach a handler
        // whose case has ended.
        m_server.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // Yes in the question, the session answer, the browser, then a status stream that first says "not yet".
    void automaticStartRunsTheWholeExchange()
    {
        // No answer queued before start would leave the question open; the queued Yes is consumed
        // by the question box, which lets the exchange go on to the session request.
        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy opened(&m_browser, &UrlCatcher::opened);
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));

        verification->start();
        // start is the automatic path, so the flag stays false; update is the path that sets it.
        QVERIFY(!verification->isStartedByUser());
        QVERIFY(waitForOpenStream());
        // The browser is opened after the session answer is read, so by the time the stream is
        // open its launch may still be pending in the event loop; waiting on the spy covers that.
        QVERIFY(Harness::waitForSignals(opened));

        // Boxes are recorded in the order shown: the question first, then the waiting box.
        const QList<MessageWindow::Testing::Shown> shown = MessageWindow::Testing::shownBoxes();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).title, KQuestionTitle);
        QCOMPARE(shown.at(0).text, QStringLiteral("Do you need to update your address?"));
        QCOMPARE(shown.at(0).buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
        QVERIFY(shown.at(0).modal);
        QVERIFY(!shown.at(0).alwaysOnTop);
        QCOMPARE(shown.at(1).title, KWaitingTitle);
        QCOMPARE(shown.at(1).text, QStringLiteral("After your address has been updated you will be able to proceed."));
        // The single button is wrapped in StandardButtons because QCOMPARE needs both sides to
        // have the same type.
        QCOMPARE(shown.at(1).buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Cancel));
        QVERIFY(shown.at(1).modal);
        QVERIFY(!shown.at(1).alwaysOnTop);
        TestSupport::saveScreenshot(shown.at(1).box, QStringLiteral("AddressVerificationWaiting"));

        // Both requests carry the client's headers; the session is asked first, then the status.
        const QList<LoopbackHttpServer::Request> requests = m_server->requests();
        // Exactly two requests: the session once and the status once, with no retry in between.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).path, QStringLiteral("/session"));
        QCOMPARE(requests.at(1).path, QStringLiteral("/status"));
        for (const auto& request : requests) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.headers.value("user-agent"), Orbic::Utils::userAgent().toUtf8());
            QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
        }
        QCOMPARE(verification->state(), ExternalServiceVerification::WaitingStatus);
        QCOMPARE(m_browser.urls.size(), 1);
        // Only the path is compared here; the query and the credentials added to this address are
        // checked in their own case.
        QCOMPARE(m_browser.urls.first().path(), QStringLiteral("/portal"));

        // Code 2 is not final: no signal fires and the state stays WaitingStatus on the same
        // stream.
        QVERIFY(sendPiece("{\"statusCode\": 2}"));
        QCOMPARE(succeeded.count(), 0);
        QCOMPARE(verification->state(), ExternalServiceVerification::WaitingStatus);
        // Code 0 on the same open stream decides success, with no new request.
        QVERIFY(sendPiece("{\"statusCode\": 0}"));
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        QVERIFY(waitUntilClosed(KWaitingTitle));
        // Still one status request: both pieces came over the first stream.
        QCOMPARE(m_server->requestCount(QStringLiteral("/status")), 1);
        // The token is not written to the log.
        QVERIFY(!log().contains(QStringLiteral("tok-5e11")));
        // The second argument of contains is the log level, as in the level column of the stream
        // table.
        QVERIFY(log().contains(QStringLiteral("Status Received: 0"), 2));
    }

    void noInTheQuestionAsksNothing()
    {
        // The server is set up although the No answer should keep it from being asked.
        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::No));
        verification->start();
        // Waiting until the queued No is used up ensures the question was shown and answered
        // before anything is checked.
        QVERIFY(QTest::qWaitFor([]() { return MessageWindow::Testing::pendingAnswers() == 0; }, 5000));
        QVERIFY(waitUntilClosed(KQuestionTitle));
        QCOMPARE(m_server->requests().size(), 0);
        // Declining the question ends the exchange without a failure signal.
        QCOMPARE(failed.count(), 0);
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
    }

    void updateWhileTheQuestionIsOpenIsRefused()
    {
        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        // No answer is queued, so the question stays open for the rest of the case.
        verification->start();
        QCOMPARE(openBoxes(KQuestionTitle).size(), 1);
        // The refusal happens during the call itself, so the log can be checked straight after it
        // without waiting.
        verification->update();
        QVERIFY(log().contains(QStringLiteral("Trying to update while still confirming"), 4));
        QVERIFY(!verification->isStartedByUser());
        // Lets any event the refused update might have posted run, so the two checks below would
        // see a waiting box or a request it had caused.
        QCoreApplication::processEvents();
        QCOMPARE(openBoxes(KWaitingTitle).size(), 0);
        QCOMPARE(m_server->requests().size(), 0);
    }

    void emptyAddressStartsNothing()
    {
        // The server is not set up, because an empty address must stop both calls before any
        // request.
        ExternalServiceVerification* verification = makeVerification();
        verification->setAddress(QString());
        verification->start();
        verification->update();
        // One line from start and one from update at level 4, neither of them showing a box.
        QCOMPARE(log().count(QStringLiteral("Cannot start external service verification, because the configured URL is empty"), 4), 2);
        QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
    }

    void statusStream_data()
    {
        // Each row sends its pieces in order over one status stream and names the signal counts
        // expected at the end.
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        // The expected count of such lines, which the case takes as the sum of two log texts.
        QTest::addColumn<int>("ignoredPieces"); // lines at level 3 about data that was no status

        // The rows show 0 as success; 1, 3, 5 and 30 as failure; and 2, 31 and -1 as non-final
        // codes that keep the exchange waiting.
        QTest::newRow("success") << QList<QByteArray>{"{\"statusCode\": 0}"} << 1 << 0 << 0;
        QTest::newRow("failure 1") << QList<QByteArray>{"{\"statusCode\": 1}"} << 0 << 1 << 0;
        QTest::newRow("failure 3") << QList<QByteArray>{"{\"statusCode\": 3}"} << 0 << 1 << 0;
        QTest::newRow("failure 5") << QList<QByteArray>{"{\"statusCode\": 5}"} << 0 << 1 << 0;
        QTest::newRow("failure 30") << QList<QByteArray>{"{\"statusCode\": 30}"} << 0 << 1 << 0;
        // Three non-final codes in a row decide nothing and log no ignored line; only the final 30
        // causes the one failure.
        QTest::newRow("other codes wait") << QList<QByteArray>{"{\"statusCode\": 2}", "{\"statusCode\": 31}",
                                                                "{\"statusCode\": -1}", "{\"statusCode\": 30}"}
                                          << 0 << 1 << 0;
        // The object is cut inside the key, so the reader must keep the incomplete text and join
        // it with the next pieces before parsing.
        QTest::newRow("object split across pieces")
            << QList<QByteArray>{"{\"statu", "sCode\"", ": 0}"} << 1 << 0 << 0;
        QTest::newRow("two objects in one piece")
            << QList<QByteArray>{"{\"statusCode\": 2}\n{\"statusCode\": 1}"} << 0 << 1 << 0;
        // The success in the first object ends the exchange, so the failure in the second object
        // of the same piece raises no signal.
        QTest::newRow("first final status decides")
            << QList<QByteArray>{"{\"statusCode\": 0}{\"statusCode\": 1}"} << 1 << 0 << 0;
        // The first object waits; the second is half in each piece and completes into code 5, a
        // failure, once the last piece arrives.
        QTest::newRow("second object completed later")
            << QList<QByteArray>{"{\"statusCode\": 2}{\"statusCode\"", ": 5}"} << 0 << 1 << 0;
        // An object without statusCode counts as one ignored status answer, not as code 0.
        QTest::newRow("missing code is not success")
            << QList<QByteArray>{"{\"status\": 0}", "{\"statusCode\": 1}"} << 0 << 1 << 1;
        QTest::newRow("code as text is no code")
            << QList<QByteArray>{"{\"statusCode\": \"0\"}", "{\"statusCode\": 3}"} << 0 << 1 << 1;
        // 0.5 is not taken for a whole-number code, so it is ignored and the next object's 0
        // decides.
        QTest::newRow("fractional code is no code")
            << QList<QByteArray>{"{\"statusCode\": 0.5}", "{\"statusCode\": 0}"} << 1 << 0 << 1;
        // "[1, 2]" and "ok" are each skipped as no JSON object, two ignored lines, before the
        // object in the second piece succeeds.
        QTest::newRow("rubbish between objects is skipped")
            << QList<QByteArray>{"[1, 2]\n", "ok\n{\"statusCode\": 0}"} << 1 << 0 << 2;
        QTest::newRow("broken object is skipped")
            << QList<QByteArray>{"{\"statusCode\": }", "{\"statusCode\": 0}"} << 1 << 0 << 1;
        // The note's value holds "}", "{" and an escaped quote. A brace counter that ignored
        // strings and escapes would end the object too early, but the expected success shows the
        // whole object is parsed.
        QTest::newRow("braces inside strings")
            << QList<QByteArray>{"{\"note\": \"}{\\\"\", \"statusCode\": 0}"} << 1 << 0 << 0;
    }

    void statusStream()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, successes);
        QFETCH(int, failures);
        QFETCH(int, ignoredPieces);

        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy closedByClient(m_server.get(), &LoopbackHttpServer::streamClosedByClient);
        // update starts without the question, so the session request and the stream follow
        // directly.
        verification->update();
        QVERIFY(waitForOpenStream());
        for (int i = 0; i < pieces.size(); ++i) {
            QVERIFY(sendPiece(pieces.at(i)));
            // Nothing is decided before the last piece.
            if (i + 1 < pieces.size())
                QCOMPARE(succeeded.count() + failed.count(), 0);
        }
        QCOMPARE(succeeded.count(), successes);
        QCOMPARE(failed.count(), failures);
        // Every row ends in a decision, after which the state returns to None.
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        QCOMPARE(log().count(QStringLiteral("Ignoring status data that is no JSON object"), 3)
                     + log().count(QStringLiteral("Ignoring a status answer"), 3),
                 ignoredPieces);
        // The decision ends the request: the stream is closed by the client, and no other request follows.
        QVERIFY(Harness::waitForSignals(closedByClient));
        QVERIFY(waitUntilClosed(KWaitingTitle));
        // Only one status request, even where several pieces were needed, because they all came
        // over the same stream.
        QCOMPARE(m_server->requestCount(QStringLiteral("/status")), 1);
    }

    // A status request that ends without a final status is made again; the answers of later requests count.
    void statusAcrossRequests()
    {
        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(sessionAnswer()));
        // The three status answers come one per request in this order: a completed non-final
        // answer, an empty 500, and a final 0.
        m_server->setResponses(QStringLiteral("/status"),
                               {LoopbackHttpServer::Response::json("{\"statusCode\": 2}"),
                                LoopbackHttpServer::Response::json("", 500),
                                LoopbackHttpServer::Response::json("{\"statusCode\": 0}")});
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        // With a retry delay of zero the three requests follow at once, so the spy's wait covers
        // all of them.
        verification->update();
        QVERIFY(Harness::waitForSignals(succeeded));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(m_server->requestCount(QStringLiteral("/status")), 3);
        // Two resumes: one after the non-final answer ended, one after the 500.
        QCOMPARE(log().count(QStringLiteral("Resume waiting the status")), 2);
        // The number in brackets is QNetworkReply's value for InternalServerError, the reply error
        // the 500 produced, not the HTTP status.
        QVERIFY(log().contains(QStringLiteral("QNetworkReply::NetworkError(InternalServerError) (401)"), 4));
    }

    // Repeated status requests wait, and a pause grows while the requests fail.
    void statusRequestsArePaced()
    {
        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(sessionAnswer()));
        // Every status request fails with 404, so each failure starts a longer pause.
        m_server->setResponse(QStringLiteral("/status"), LoopbackHttpServer::Response::json("", 404));
        ExternalServiceVerification* verification = makeVerification();
        // A minute-long delay keeps the pause timer running while the case looks at it.
        verification->setRetryDelay(60000);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->update();
        QVERIFY(QTest::qWaitFor([&]() { return log().contains(QStringLiteral("Resume waiting the status")); }, 5000));

        // The pause timer is looked up as an unnamed direct child; this depends on the
        // verification owning one such QTimer.
        QTimer* pause = verification->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(pause);
        QVERIFY(pause->isActive());
        // The first pause after a failure is already twice the configured delay, matching the
        // first entry of the failure rows in the pause table.
        QCOMPARE(pause->interval(), 2 * 60000);
        QCOMPARE(m_server->requestCount(QStringLiteral("/status")), 1);
        QCOMPARE(verification->state(), ExternalServiceVerification::WaitingStatus);
        QCOMPARE(failed.count(), 0);

        // Cancel ends the pause as well: no request follows.
        QList<MessageWindow*> waiting = openBoxes(KWaitingTitle);
        QCOMPARE(waiting.size(), 1);
        // Cancel comes during the pause, with no request running, and still emits the failure at
        // once.
        QVERIFY(MessageWindow::Testing::answer(waiting.first(), Answer::clickButton(QDialogButtonBox::Cancel)));
        QCOMPARE(failed.count(), 1);
        // The stopped timer shows that no further request will follow the cancel.
        QVERIFY(!pause->isActive());
    }

    // The pauses between repeated requests: they grow while the requests fail, up to a cap, and a status answer
    // brings the usual pause back.
    void pausesGrowUpToACap_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QList<qint64>>("pauses"); // in units of the configured pause

        // After failures the pause doubles from two times the configured delay and stays at
        // sixteen times: 2, 4, 8, 16, then 16 again.
        QTest::newRow("service down") << QStringLiteral("session down") << QList<qint64>{2, 4, 8, 16, 16, 16, 16};
        QTest::newRow("status not found") << QStringLiteral("status 404") << QList<qint64>{2, 4, 8, 16, 16, 16, 16};
        // Answers that are not final are not failures, so every pause stays at the configured
        // value.
        QTest::newRow("status not final") << QStringLiteral("status 2") << QList<qint64>{1, 1, 1, 1};
    }

    void pausesGrowUpToACap()
    {
        QFETCH(QString, stage);
        QFETCH(QList<qint64>, pauses);
        // A three-millisecond pause makes even the capped pause, 48 ms, short enough for the run
        // to finish quickly.
        constexpr int KPause = 3;

        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(sessionAnswer()));
        // A server that stops listening refuses the session request itself, so nothing reaches the
        // status stage.
        if (stage == QLatin1String("session down"))
            m_server->stopListening();
        else if (stage == QLatin1String("status 404"))
            m_server->setResponse(QStringLiteral("/status"), LoopbackHttpServer::Response::json("", 404));
        else
            m_server->setResponse(QStringLiteral("/status"),
                                  LoopbackHttpServer::Response::json("{\"statusCode\": 2}"));
        ExternalServiceVerification* verification = makeVerification();
        verification->setRetryDelay(KPause);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->update();
        const QString retry = QStringLiteral("Trying again in ");
        // Ends once enough pauses are logged, or at once on a failure, which the next check would
        // then report.
        QVERIFY(QTest::qWaitFor([&]() { return log().count(retry) >= pauses.size() || failed.count() > 0; }, 5000));
        QCOMPARE(failed.count(), 0);

        QList<qint64> seen;
        // Only the first entries are compared, since the exchange keeps repeating while the log is
        // read. The second argument selects the level-2 records.
        for (const auto& record : log().matching(retry, 2).mid(0, pauses.size())) {
            // Takes the first word after the prefix as the pause in milliseconds. For example,
            // "Trying again in 24" with KPause 3 gives 24 / 3 = 8, the third entry of the growing
            // rows.
            const QString milliseconds = record.text.mid(record.text.indexOf(retry) + retry.size()).section(' ', 0, 0);
            seen << milliseconds.toLongLong() / KPause;
        }
        QCOMPARE(seen, pauses);
    }

    // However long the service is out of reach or has no final status, nothing fails by itself: the exchange goes on
    // until the service answers, the user cancels or the session ends.
    void neverGivesUpByItself_data()
    {
        QTest::addColumn<QString>("stage");   // which request meets the outage
        QTest::addColumn<QString>("outage");  // what the service does meanwhile
        QTest::addColumn<int>("retries");     // repetitions seen before the outage ends
        QTest::addColumn<QString>("ending");  // "recovers", "cancel" or "session closes"

        // Each row runs one outage for many repeats and checks that no failure is signalled before
        // its ending.
        QTest::newRow("session: down, then back") << "session" << "down" << 25 << "recovers";
        QTest::newRow("session: server error, then back") << "session" << "500" << 25 << "recovers";
        // A 302 to the session request is treated as an outage like the others and is repeated,
        // not followed.
        QTest::newRow("session: redirected, then back") << "session" << "302" << 25 << "recovers";
        QTest::newRow("session: down, cancelled") << "session" << "down" << 25 << "cancel";
        QTest::newRow("session: down, session closes") << "session" << "down" << 25 << "session closes";
        QTest::newRow("status: down, then back") << "status" << "down" << 25 << "recovers";
        QTest::newRow("status: not found, then back") << "status" << "404" << 25 << "recovers";
        QTest::newRow("status: answers without a status, then back") << "status" << "no status" << 25 << "recovers";
        // A non-final code over hundreds of answers still never fails on its own.
        QTest::newRow("status: no final status for long") << "status" << "not final" << 320 << "recovers";
        QTest::newRow("status: down, cancelled") << "status" << "down" << 25 << "cancel";
        QTest::newRow("status: down, session closes") << "status" << "down" << 25 << "session closes";
    }

    void neverGivesUpByItself()
    {
        QFETCH(QString, stage);
        QFETCH(QString, outage);
        QFETCH(int, retries);
        QFETCH(QString, ending);

        // The status comes from a server of its own, so that the session's server and the status's fail apart.
        LoopbackHttpServer statusServer;
        QVERIFY(statusServer.listen());
        const bool atTheSession = stage == QLatin1String("session");
        LoopbackHttpServer* failing = atTheSession ? m_server.get() : &statusServer;
        const QString failingPath = atTheSession ? QStringLiteral("/session") : QStringLiteral("/status");
        // The redirect goes to /portal on the main server, while the status address points at
        // statusServer.
        const QByteArray session = sessionAnswer(QStringLiteral("/portal"), &statusServer);
        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(session));
        statusServer.setResponse(QStringLiteral("/status"), LoopbackHttpServer::Response::streaming());
        // "down" stops the failing server; "no status" and "not final" give normal answers without
        // a final code. Every other outage text is taken as the HTTP status number, with a body of
        // "{}".
        if (outage == QLatin1String("down"))
            failing->stopListening();
        else if (outage == QLatin1String("no status"))
            failing->setResponse(failingPath, LoopbackHttpServer::Response::json("{\"other\": 1}"));
        else if (outage == QLatin1String("not final"))
            failing->setResponse(failingPath, LoopbackHttpServer::Response::json("{\"statusCode\": 2}"));
        else
            failing->setResponse(failingPath, LoopbackHttpServer::Response::json("{}", outage.toInt()));

        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy requests(failing, &LoopbackHttpServer::requestReceived);
        verification->update();
        const QString retry = QStringLiteral("Trying again in ");
        // A stopped server sees no requests, so its repeats are counted through the log lines
        // instead of the request spy.
        if (outage == QLatin1String("down")) {
            QVERIFY(QTest::qWaitFor([&]() { return log().count(retry) >= retries || failed.count() > 0; }, 10000));
        } else {
            // Each answer is waited for as it comes: hundreds of round trips pass in a moment.
            while (requests.count() <= retries && failed.count() == 0)
                QVERIFY(requests.wait(5000));
        }
        QCOMPARE(failed.count(), 0);
        // The state shows which stage is being repeated: the session stage stays FetchingSession
        // and the status stage stays WaitingStatus.
        QCOMPARE(verification->state(), atTheSession ? ExternalServiceVerification::FetchingSession
                                                     : ExternalServiceVerification::WaitingStatus);
        // One waiting box throughout: repeats do not open another.
        QCOMPARE(openBoxes(KWaitingTitle).size(), 1);
        QTimer* pause = verification->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(pause);

        if (ending == QLatin1String("recovers")) {
            // Only the "down" outage stopped the server, so only then does it have to listen
            // again.
            if (!failing->isListening())
                QVERIFY(failing->listen());
            // Good answers are restored on both servers, whichever of them failed.
            m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(session));
            statusServer.setResponse(QStringLiteral("/status"), LoopbackHttpServer::Response::streaming());
            QVERIFY(QTest::qWaitFor([&]() { return statusServer.hasOpenStream(); }, 5000));
            QVERIFY(sendPiece("{\"statusCode\": 0}", &statusServer));
            QCOMPARE(succeeded.count(), 1);
            QCOMPARE(failed.count(), 0);
            // One browser launch in all, because the browser is opened only after a good session
            // answer, not on each repeat.
            QCOMPARE(m_browser.urls.size(), 1);
        } else if (ending == QLatin1String("cancel")) {
            // value(0) yields a null pointer if no waiting box is open, which the answer hook
            // reports as false.
            QVERIFY(MessageWindow::Testing::answer(openBoxes(KWaitingTitle).value(0),
                                                   Answer::clickButton(QDialogButtonBox::Cancel)));
            QCOMPARE(failed.count(), 1);
            QCOMPARE(succeeded.count(), 0);
        } else {
            // Called directly, as the session manager would, and expected to end everything
            // without a signal.
            verification->sessionClosed();
            QCOMPARE(failed.count() + succeeded.count(), 0);
        }
        // Whatever ended it, nothing is repeated any more.
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        QVERIFY(!pause->isActive());
        QVERIFY(waitUntilClosed(KWaitingTitle));
        // Counts the repeats now; after the event loop runs once more, the same count shows no
        // pause fired late.
        const int repeated = log().count(retry);
        QCoreApplication::processEvents();
        QCOMPARE(log().count(retry), repeated);
    }

    void badSessionAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logged");

        // The rows show that an answer which is no JSON object, or lacks one of the two addresses,
        // fails at once instead of being repeated like an outage.
        const QString noObject = QStringLiteral("is no JSON object");
        const QString lacks = QStringLiteral("lacks \"redirect_url\" or \"status_url\"");
        QTest::newRow("not JSON") << QByteArray("<html>hello</html>") << noObject;
        QTest::newRow("empty body") << QByteArray() << noObject;
        // The array holds an object with redirect_url, but the top level must itself be an object.
        QTest::newRow("array") << QByteArray("[{\"redirect_url\": \"http://127.0.0.1/\"}]") << noObject;
        QTest::newRow("string") << QByteArray("\"redirect\"") << noObject;
        QTest::newRow("no redirect") << QByteArray("{\"status_url\": \"http://127.0.0.1:1/s\", \"token\": \"t\"}") << lacks;
        QTest::newRow("no status") << QByteArray("{\"redirect_url\": \"http://127.0.0.1:1/r\", \"token\": \"t\"}") << lacks;
        QTest::newRow("redirect not a string")
            << QByteArray("{\"redirect_url\": 5, \"status_url\": \"http://127.0.0.1:1/s\"}") << lacks;
        // A redirect with a file scheme is refused: only a web address may be handed to the
        // browser.
        QTest::newRow("redirect to a file")
            << QByteArray("{\"redirect_url\": \"file:///etc/passwd\", \"status_url\": \"http://127.0.0.1:1/s\"}")
            << QStringLiteral("names no web address");
    }

    void badSessionAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, logged);

        m_server->setResponse(QStringLiteral("/session"), LoopbackHttpServer::Response::json(body));
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        verification->update();
        QVERIFY(Harness::waitForSignals(failed));
        QVERIFY(log().contains(logged, 4));
        QCOMPARE(succeeded.count(), 0);
        QVERIFY(m_browser.urls.isEmpty());
        // One request only: a bad session answer is not asked again, and no status request
        // follows.
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        // The failure also closes the waiting box that the update opened.
        QVERIFY(waitUntilClosed(KWaitingTitle));
    }

    void credentialsInTheBrowserAddress_data()
    {
        QTest::addColumn<bool>("inQuery");
        QTest::newRow("as query items") << true;
        QTest::newRow("as user and password of the address") << false;
    }

    void credentialsInTheBrowserAddress()
    {
        QFETCH(bool, inQuery);

        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        // Chooses between the two forms the rows compare: query items, or user and password in the
        // address.
        verification->setCredentialsInQuery(inQuery);
        QSignalSpy opened(&m_browser, &UrlCatcher::opened);
        verification->update();
        QVERIFY(Harness::waitForSignals(opened));

        const QUrl url = m_browser.urls.first();
        QCOMPARE(url.path(), QStringLiteral("/portal"));
        const QUrlQuery query(url);
        // The lang item of the session's redirect must survive the added credentials.
        QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("en"));
        if (inQuery) {
            // FullyDecoded gives back the raw text, so the comparison shows that every special
            // character of the user name and password survived the encoding.
            QCOMPARE(query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), KUser);
            QCOMPARE(query.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), KPassword);
            // A "+" sent as it is would reach the service as a blank.
            QVERIFY(url.query(QUrl::FullyEncoded).contains(QStringLiteral("%2B")));
            // The credentials appear in one place only: with query items, the address carries no
            // user information.
            QVERIFY(url.userInfo().isEmpty());
        } else {
            QCOMPARE(url.userName(QUrl::FullyDecoded), KUser);
            QCOMPARE(url.password(QUrl::FullyDecoded), KPassword);
            QVERIFY(!query.hasQueryItem(QStringLiteral("username")));
            QVERIFY(!query.hasQueryItem(QStringLiteral("pwd")));
        }
        // The password is never written to the log.
        QVERIFY(!log().contains(KPassword));
    }

    void serviceAsksForTheUsersCredentials()
    {
        serveSessionAndStream();
        // The server answers the session request with a challenge until it receives Basic
        // credentials for this user and password.
        m_server->requireBasicAuth(QStringLiteral("/session"), KUser, KPassword);
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy opened(&m_browser, &UrlCatcher::opened);
        verification->update();
        QVERIFY(Harness::waitForSignals(opened));
        const QList<LoopbackHttpServer::Request> requests = m_server->requests();
        // At least two requests: the unauthenticated first try, the repeat with credentials, and
        // possibly the status request after them.
        QVERIFY(requests.size() >= 2);
        // The first request goes out without credentials; they are sent only after the server asks
        // for them.
        QVERIFY(!requests.at(0).headers.contains("authorization"));
        QCOMPARE(requests.at(1).path, QStringLiteral("/session"));
        // Basic authentication is "Basic " followed by the Base64 of "user:password", here
        // "a@b:p&s+w=rd %".
        QCOMPARE(requests.at(1).headers.value("authorization"),
                 "Basic " + (KUser + QLatin1Char(':') + KPassword).toUtf8().toBase64());
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("withButton");
        // Both starting paths are combined with both ways of ending the waiting box.
        QTest::newRow("automatic, Cancel") << false << true;
        QTest::newRow("automatic, box closed") << false << false;
        QTest::newRow("from the menu, Cancel") << true << true;
        QTest::newRow("from the menu, box closed") << true << false;
    }

    void cancel()
    {
        QFETCH(bool, byUser);
        QFETCH(bool, withButton);

        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy closedByClient(m_server.get(), &LoopbackHttpServer::streamClosedByClient);
        QList<bool> byUserAtFailure;
        connect(verification, &ExternalServiceVerification::verificationFailed, this,
                [&]() { byUserAtFailure.append(verification->isStartedByUser()); });
        if (byUser) {
            verification->update();
        } else {
            MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
            verification->start();
        }
        QVERIFY(waitForOpenStream());

        const QList<MessageWindow*> waiting = openBoxes(KWaitingTitle);
        QCOMPARE(waiting.size(), 1);
        // Closing the box without a button counts as a cancel, just as the Cancel button does.
        MessageWindow::Testing::answer(waiting.first(), withButton ? Answer::clickButton(QDialogButtonBox::Cancel)
                                                                   : Answer::close());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(byUserAtFailure, QList<bool>{byUser});
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        QVERIFY(Harness::waitForSignals(closedByClient));
        QVERIFY(waitUntilClosed(KWaitingTitle));
        // A status that still comes reaches nobody.
        m_server->send("{\"statusCode\": 0}");
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 1);
    }

    // A second update abandons the exchange that runs: its box goes, its answers no longer count.
    void secondUpdateAbandonsTheRunningExchange()
    {
        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy closedByClient(m_server.get(), &LoopbackHttpServer::streamClosedByClient);
        // update without a question, so the first waiting box and stream are up right away.
        verification->update();
        QVERIFY(waitForOpenStream());
        // QPointer turns null when the box is deleted, which is how its disappearance is seen
        // below.
        const QPointer<MessageWindow> firstBox = openBoxes(KWaitingTitle).value(0);
        QVERIFY(firstBox);

        // A second update while the first exchange is waiting for its status.
        verification->update();
        QVERIFY(Harness::waitForSignals(closedByClient));
        QVERIFY(QTest::qWaitFor([&]() { return firstBox.isNull(); }, 5000));
        // Abandoning the first exchange is not a failure.
        QCOMPARE(failed.count(), 0);
        QVERIFY(QTest::qWaitFor([this]() { return m_server->requestCount(QStringLiteral("/status")) == 2; }, 5000));
        QVERIFY(waitForOpenStream());
        QCOMPARE(openBoxes(KWaitingTitle).size(), 1);
        // The restart asks for a new session as well, not only a new status.
        QCOMPARE(m_server->requestCount(QStringLiteral("/session")), 2);

        QVERIFY(sendPiece("{\"statusCode\": 0}"));
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    // Whether a failure is the user's own doing follows the start of the exchange that fails.
    void startedByUserFollowsTheLatestStart_data()
    {
        // Each row lists the calls in order; the last one decides the flag.
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<bool>("byUser");
        QTest::newRow("automatic") << QStringList{QStringLiteral("start")} << false;
        QTest::newRow("menu") << QStringList{QStringLiteral("update")} << true;
        QTest::newRow("menu, then a reconnection") << QStringList{QStringLiteral("update"), QStringLiteral("start")}
                                                   << false;
        QTest::newRow("automatic, then the menu") << QStringList{QStringLiteral("start"), QStringLiteral("update")}
                                                  << true;
    }

    void startedByUserFollowsTheLatestStart()
    {
        QFETCH(QStringList, starts);
        QFETCH(bool, byUser);

        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy flag(verification, &ExternalServiceVerification::startedByUserChanged);
        for (const QString& how : starts) {
            if (how == QLatin1String("start")) {
                MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
                verification->start();
                // Waits until the Yes is used, so the question is answered before the state is
                // polled.
                QVERIFY(QTest::qWaitFor([]() { return MessageWindow::Testing::pendingAnswers() == 0; }, 5000));
            } else {
                verification->update();
            }
            QVERIFY(QTest::qWaitFor([&]() { return verification->state() == ExternalServiceVerification::WaitingStatus; },
                                    5000));
        }
        QCOMPARE(verification->isStartedByUser(), byUser);
        // The flag signal fires on each change: once for false to true, twice for true then false,
        // and never for a single automatic start.
        QCOMPARE(flag.count(), byUser ? 1 : (starts.size() > 1 ? 2 : 0));
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        // Starts as the opposite of the expected value, so the check below fails if the slot never
        // runs.
        bool byUserAtFailure = !byUser;
        connect(verification, &ExternalServiceVerification::verificationFailed, this,
                [&]() { byUserAtFailure = verification->isStartedByUser(); });
        // The stream of the latest exchange is the one that answers.
        QVERIFY(QTest::qWaitFor(
            [&]() { return m_server->requestCount(QStringLiteral("/status")) == starts.size() && m_server->hasOpenStream(); },
            5000));
        // Code 5 is a failure, so the slot above captures the flag as it stands when the latest
        // exchange fails.
        QVERIFY(sendPiece("{\"statusCode\": 5}"));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(byUserAtFailure, byUser);
        // Only the latest start is running: one waiting box was left, and it is gone now.
        QVERIFY(waitUntilClosed(KWaitingTitle));
    }

    // The end of the session ends the exchange quietly, and nothing starts afterwards.
    void sessionCloseEndsEverything_data()
    {
        QTest::addColumn<bool>("duringTheQuestion");
        QTest::newRow("waiting for the status") << false;
        QTest::newRow("asking the question") << true;
    }

    void sessionCloseEndsEverything()
    {
        QFETCH(bool, duringTheQuestion);

        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy closedByClient(m_server.get(), &LoopbackHttpServer::streamClosedByClient);
        // Without a queued answer the question stays open; otherwise update brings the waiting
        // stage up directly.
        if (duringTheQuestion) {
            verification->start();
            QCOMPARE(openBoxes(KQuestionTitle).size(), 1);
            // Waits until the box is actually shown, so the session end closes a visible window
            // and not one still being set up.
            QVERIFY(QTest::qWaitForWindowExposed(openBoxes(KQuestionTitle).first()));
        } else {
            verification->update();
            QVERIFY(waitForOpenStream());
            QVERIFY(QTest::qWaitForWindowExposed(openBoxes(KWaitingTitle).value(0)));
        }

        verification->sessionClosed();
        QVERIFY(waitUntilClosed(KQuestionTitle));
        QVERIFY(waitUntilClosed(KWaitingTitle));
        // Only the status stage has a stream to close; during the question no request was made
        // yet.
        if (!duringTheQuestion)
            QVERIFY(Harness::waitForSignals(closedByClient));
        QCOMPARE(verification->state(), ExternalServiceVerification::None);

        // Counts taken before the new calls, so any box or request they caused would show as a
        // difference.
        const int requests = m_server->requests().size();
        const int boxes = MessageWindow::Testing::shownBoxes().size();
        // After the session end, neither path starts anything: no box, no request, no signal.
        verification->start();
        verification->update();
        QCoreApplication::processEvents();
        QCOMPARE(MessageWindow::Testing::shownBoxes().size(), boxes);
        QCOMPARE(m_server->requests().size(), requests);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(succeeded.count(), 0);
    }

    void destructionTakesTheBoxesAlong()
    {
        serveSessionAndStream();
        ExternalServiceVerification* verification = makeVerification();
        verification->update();
        QVERIFY(waitForOpenStream());
        QVERIFY(QTest::qWaitForWindowExposed(openBoxes(KWaitingTitle).value(0)));
        // The spy is made after the stream opened, so it catches only the close caused by
        // destruction.
        QSignalSpy closedByClient(m_server.get(), &LoopbackHttpServer::streamClosedByClient);
        // Destroying the verification must close its box and its open stream by itself.
        m_verification.reset();
        QVERIFY(log().contains(QStringLiteral("Destructing external service verification"), 2));
        QVERIFY(waitUntilClosed(KWaitingTitle));
        QVERIFY(Harness::waitForSignals(closedByClient));
    }

    void networkErrorNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        // The number in brackets is the enum value: 203 for ContentNotFoundError, 5 for
        // OperationCanceledError.
        QTest::newRow("known") << int(QNetworkReply::ContentNotFoundError)
                               << QStringLiteral("QNetworkReply::NetworkError(ContentNotFoundError) (203)");
        QTest::newRow("cancelled") << int(QNetworkReply::OperationCanceledError)
                                   << QStringLiteral("QNetworkReply::NetworkError(OperationCanceledError) (5)");
        // A code with no enum name is printed as a number in both places.
        QTest::newRow("without a name") << 4242 << QStringLiteral("QNetworkReply::NetworkError(4242) (4242)");
    }

    void networkErrorNames()
    {
        QFETCH(int, code);
        QFETCH(QString, line);
        ExternalServiceVerification* verification = makeVerification();
        // Calls the error handler directly, with no request running, and expects the state, None,
        // to be logged after it.
        verification->error(QNetworkReply::NetworkError(code));
        QVERIFY(log().contains(line, 4));
        QVERIFY(log().contains(QStringLiteral("State: None"), 2));
    }

    void sslErrors_data()
    {
        QTest::addColumn<bool>("simplified");
        QTest::newRow("strict") << false;
        QTest::newRow("simplified handling") << true;
    }

    void sslErrors()
    {
        QFETCH(bool, simplified);
        // Written to the application settings before the verification is made, so it reads the
        // value for this row.
        Orbic::Settings(Orbic::Settings::ApplicationSettings)
            .setValue(QStringLiteral("settings/simplifiedSslHandling"), simplified);
        ExternalServiceVerification* verification = makeVerification();
        const QSslError selfSigned(QSslError::SelfSignedCertificate);
        // A null reply is passed together with a list of one real error and one NoError entry.
        verification->onSslErrors(nullptr, {selfSigned, QSslError(QSslError::NoError)});
        // The error's text is logged at level 4 in both modes.
        QVERIFY(log().contains(selfSigned.errorString(), 4));
        // Only simplified handling logs the self-signed error as ignored.
        QCOMPARE(log().contains(QStringLiteral("Ignoring ") + selfSigned.errorString(), 2), simplified);
        // Only strict handling logs the NoError entry as ignored.
        QCOMPARE(log().contains(QStringLiteral("Ignoring QSslError::NoError"), 2), !simplified);
    }

    // ---- set-up from the session's configuration ------------------------------------------------------------

    void createdFromTheSessionsConfiguration_data()
    {
        QTest::addColumn<QVariant>("startAfterSignIn"); // 462
        QTest::addColumn<QVariant>("enabled");          // 463
        QTest::addColumn<QVariant>("required");         // 465
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("startNow");

        // The rows expect a verification only when required is true and either of the other two is
        // true; it starts now only when the start-after-sign-in value is true as well.
        QTest::newRow("start after sign-in") << QVariant(true) << QVariant() << QVariant(true) << true << true;
        QTest::newRow("enabled only") << QVariant(false) << QVariant(true) << QVariant(true) << true << false;
        QTest::newRow("both") << QVariant(true) << QVariant(true) << QVariant(true) << true << true;
        QTest::newRow("not required") << QVariant(true) << QVariant(true) << QVariant(false) << false << false;
        QTest::newRow("required only") << QVariant() << QVariant(false) << QVariant(true) << false << false;
        QTest::newRow("nothing configured") << QVariant() << QVariant() << QVariant() << false << false;
    }

    void createdFromTheSessionsConfiguration()
    {
        QFETCH(QVariant, startAfterSignIn);
        QFETCH(QVariant, enabled);
        QFETCH(QVariant, required);
        QFETCH(bool, exists);
        QFETCH(bool, startNow);

        // These session configuration values are read when the fixture signs in below. The address
        // check further down expects the value under 464 to become the verification's address.
        Driver::setSessionConfigValue(462, startAfterSignIn);
        Driver::setSessionConfigValue(463, enabled);
        Driver::setSessionConfigValue(465, required);
        Driver::setSessionConfigValue(464, m_server->url(QStringLiteral("/session")).toString());
        Driver::setSessionConfigValue(466, true);
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);

        QObject parent;
        // Starts at the opposite of the expected value, so the check below shows that
        // createForSession wrote it, which it must also do when it returns no verification.
        bool start = !startNow;
        // QPointer, because the verification belongs to the parent on the stack and is deleted
        // with it at the end of the case.
        QPointer<ExternalServiceVerification> verification(
            ExternalServiceVerification::createForSession(session, &parent, &start));
        QCOMPARE(!verification.isNull(), exists);
        QCOMPARE(start, startNow);
        if (!verification)
            return;
        QCOMPARE(verification->parent(), &parent);
        QCOMPARE(verification->address(), m_server->url(QStringLiteral("/session")).toString());
        // Expected here, where 466 is set true; the next case sets it false and expects the
        // opposite.
        QVERIFY(verification->credentialsInQuery());
        // Nothing is asked before the application starts it.
        QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
    }

    void sessionSetUpCarriesCredentialsAndFollowsReconnectionsAndClose()
    {
        Driver::setSessionConfigValue(462, true);
        Driver::setSessionConfigValue(465, true);
        Driver::setSessionConfigValue(464, m_server->url(QStringLiteral("/session")).toString());
        // Set false here, so the credentials are expected as user and password of the browser
        // address.
        Driver::setSessionConfigValue(466, false);
        serveSessionAndStream();
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        Orbic::Utils::Credentials::CredentialsManager* manager = session->credentialsManager();
        QVERIFY(manager);
        // The password is not stored (saving passwords off), yet the running session authenticates with it.
        manager->setSavePassword(false);
        // Added after saving was turned off, so the password only lives in the running session.
        manager->addCredentials(OrbicTest::credentials(session->userName(), KPassword));
        manager->setLoginUsername(session->userName());

        QObject parent;
        // Made without a start flag, so nothing is asked until the session signals.
        QPointer<ExternalServiceVerification> verification(
            ExternalServiceVerification::createForSession(session, &parent));
        QVERIFY(verification);
        QCOMPARE(verification->userName(), session->userName());
        QVERIFY(!verification->credentialsInQuery());

        // A reconnection asks the question again; the credentials reach the browser's address.
        verification->setRetryDelay(0);
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
        // The signal is raised through the driver, as a real reconnection would raise it. The
        // verification answers by asking the question, and the queued Yes is consumed by that
        // question.
        QVERIFY(Driver::emitSignal(session, "reconnectingFinished()"));
        QCOMPARE(MessageWindow::Testing::shownBoxes().value(0).title, KQuestionTitle);
        QVERIFY(waitForOpenStream());
        QCOMPARE(m_browser.urls.size(), 1);
        QCOMPARE(m_browser.urls.first().userName(), session->userName());
        // FullyDecoded is needed to compare the raw password text, whose special characters are
        // encoded in the address.
        QCOMPARE(m_browser.urls.first().password(QUrl::FullyDecoded), KPassword);

        // The session goes: the exchange ends without a failure.
        QSignalSpy failed(verification.data(), &ExternalServiceVerification::verificationFailed);
        QSignalSpy closedByClient(m_server.get(), &LoopbackHttpServer::streamClosedByClient);
        // Closing the session from the core side reaches the verification only through the
        // session's own signals.
        QVERIFY(Driver::closeSessionFromCore());
        QVERIFY(Harness::waitForSignals(closedByClient));
        QVERIFY(waitUntilClosed(KWaitingTitle));
        QCOMPARE(failed.count(), 0);
        // Level 2 line confirming that the session's end, not a cancel, stopped the exchange.
        QVERIFY(log().contains(QStringLiteral("The session closed: the address verification ends"), 2));
    }
};

// Provides main for this test class through the harness.
HARNESS_TEST_MAIN(TestExternalServiceVerification)

#include "tst_external_service_verification.moc"
