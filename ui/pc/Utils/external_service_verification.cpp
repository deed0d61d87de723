/*
 * Runs an address check with an outside web service for a signed-in session. A first GET fetches a
 * JSON session answer that names a page to open in the browser and a status address. A long GET on
 * the status address is then read as a stream of JSON objects until an integer statusCode ends it
 * with success or failure. createForSession ties start() to the session's reconnectingFinished
 * signal and the end of the exchange to the session's destruction. The state decides what a
 * finished reply, an error or the retry timer does next, and abandonExchange clears the running
 * request and waiting box before each new exchange.
 */
#include "external_service_verification.h"

#include "Dialogs/message_window.h"
#include "Utils/logging.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/SystemInfo.h>

#include <QAuthenticator>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <cmath>
#include <limits>

namespace Utils {

namespace {

// Configuration of the signed-in session.
constexpr int KConfigStartAfterSignIn = 462;
constexpr int KConfigEnabled = 463;
constexpr int KConfigServiceAddress = 464;
constexpr int KConfigRequired = 465;
constexpr int KConfigCredentialsInQuery = 466;

const QString KSimplifiedSslHandling = QStringLiteral("settings/simplifiedSslHandling");

// How many pending bytes of rubbish are quoted in the log.
constexpr int KQuotedRubbish = 200;

// A value without a key in the meta enum is logged as its number.
QString stateName(ExternalServiceVerification::State state)
{
    const char* key = QMetaEnum::fromType<ExternalServiceVerification::State>().valueToKey(state);
    return key ? QString::fromLatin1(key) : QString::number(int(state));
}

// Only valid http or https addresses with a host pass, with the scheme compared in lower case. An
// answer naming a file or any other scheme is neither opened nor fetched.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The end (one past the closing brace) of the JSON object that starts at `from`, or -1 while it is incomplete.
int objectEnd(const QByteArray& stream, int from)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // Braces inside strings do not count. For {"a":"}"} starting at 0, the quoted brace at index 6
    // is skipped and the closing brace at 8 returns 9.
    for (int i = from; i < stream.size(); ++i) {
        const char c = stream.at(i);
        // The escaped flag consumes the character after a backslash, so \" inside a string does
        // not end it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return -1;
}

bool isJsonSpace(char c)
{
    // These are the four whitespace characters JSON allows between values; anything else outside
    // an object is treated as rubbish by consumeStatusStream.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Drops a box without letting it answer anything more.
void discardBox(QPointer<Dialogs::MessageWindow>& box, QObject* owner)
{
    if (!box)
        return;
    // The pointer is cleared before the box is touched, and both directions are disconnected, so
    // no late signal passes between the box and the owner.
    Dialogs::MessageWindow* gone = box.data();
    box = nullptr;
    gone->disconnect(owner);
    owner->disconnect(gone);
    gone->hide();
    gone->deleteLater();
}

} // namespace

ExternalServiceVerification::ExternalServiceVerification(QObject* parent)
    : QObject(parent)
{
    APP_LOG(2) << "Constructing external service verification";
    // Every request goes through this manager, so its authentication and SSL signals are the only
    // ones this object answers.
    m_networkAccessManager = new QNetworkAccessManager(this);
    CONNECT4(m_networkAccessManager, SIGNAL(authenticationRequired(QNetworkReply*, QAuthenticator*)), this,
             SLOT(authenticationRequired(QNetworkReply*, QAuthenticator*)));
    CONNECT4(m_networkAccessManager, SIGNAL(sslErrors(QNetworkReply*, QList<QSslError>)), this,
             SLOT(onSslErrors(QNetworkReply*, QList<QSslError>)));

    m_retryTimer = new QTimer(this);
    // Single shot: scheduleRetry arms it again after each reply that ends without a final status.
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, [this]() {
        // Only the two request states are resumed. A state set back to None by stop or
        // abandonExchange, a running request or a closed session all lead to nothing.
        if (m_reply || m_sessionClosed)
            return;
        if (m_state == FetchingSession)
            fetchSession();
        else if (m_state == WaitingStatus)
            waitForStatus();
    });
}

ExternalServiceVerification::~ExternalServiceVerification()
{
    APP_LOG(2) << "Destructing external service verification";
    // Aborts a running request without its signals reaching this object, then closes both boxes.
    m_retryTimer->stop();
    dropReply();
    // The boxes belong to this exchange: none of them outlives it.
    discardBox(m_waitingBox, this);
    discardBox(m_questionBox, this);
}

ExternalServiceVerification* ExternalServiceVerification::createForSession(
    Orbic::Sessions::SessionManagerBase* session, QObject* parent, bool* startNow)
{
    // The out value stays false on every early return, so a caller that gets null is never told to
    // start.
    if (startNow)
        *startNow = false;
    APP_ASSERT_RETURN_VALUE(session, nullptr);
    const Orbic::Configuration::Config* config = session->configuration();
    APP_ASSERT_RETURN_VALUE(config, nullptr);

    const bool startAfterSignIn = config->value(KConfigStartAfterSignIn).toBool();
    // Start-after-sign-in implies enabled; without the required flag no object is made, whatever
    // else is set.
    const bool enabled = startAfterSignIn || config->value(KConfigEnabled).toBool();
    if (!enabled || !config->value(KConfigRequired).toBool())
        return nullptr;

    Orbic::Utils::Credentials::CredentialsData credentials;
    Orbic::Utils::Credentials::CredentialsManager* manager = session->credentialsManager();
    if (!manager || !manager->getCurrentCredentials(Orbic::Utils::Credentials::ServicesInterface, credentials))
        APP_LOG(3) << "No current credentials for the address verification: it goes on without them";

    // The credentials may stay empty; they go to the service's authentication request and into the
    // browser address.
    auto* verification = new ExternalServiceVerification(parent);
    verification->setAddress(config->value(KConfigServiceAddress).toString());
    verification->setCredentials(credentials.getUsername(), credentials.getPassword());
    verification->setCredentialsInQuery(config->value(KConfigCredentialsInQuery).toBool());

    // start() runs on each reconnection; startNow tells the caller whether to start at once as
    // well.
    CONNECT4(session, SIGNAL(reconnectingFinished()), verification, SLOT(start()));
    // Whatever happens to the session, the exchange ends with it.
    connect(session, &QObject::destroyed, verification, &ExternalServiceVerification::sessionClosed);

    if (startNow)
        *startNow = startAfterSignIn;
    return verification;
}

void ExternalServiceVerification::setCredentials(const QString& userName, const QString& password)
{
    m_userName = userName;
    m_password = password;
}

void ExternalServiceVerification::setState(State state)
{
    // Emits only on a real change: abandonExchange and stop set None repeatedly, and listeners
    // hear it once.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void ExternalServiceVerification::setStartedByUser(bool byUser)
{
    if (m_startedByUser == byUser)
        return;
    m_startedByUser = byUser;
    emit startedByUserChanged(byUser);
}

// ---- starting --------------------------------------------------------------------------------------------------

void ExternalServiceVerification::start()
{
    APP_LOG(2) << "Entering function";
    if (m_sessionClosed) {
        APP_LOG(3) << "The session of the address verification has closed: nothing is started";
        return;
    }
    // An automatic start: a failure from now on is not the user's own doing.
    setStartedByUser(false);
    if (m_address.isEmpty()) {
        APP_LOG(4) << "Cannot start external service verification, because the configured URL is empty";
        return;
    }
    // Any running request, pending retry and waiting box go first; then a new question replaces an
    // older one.
    abandonExchange();
    discardBox(m_questionBox, this);

    m_questionBox = Dialogs::MessageWindow::showQuestion(tr("Address Verification"),
                                                         tr("Do you need to update your address?"), false,
                                                         QDialogButtonBox::Yes | QDialogButtonBox::No, false, true);
    // Only the accepted answer leads on, into accepted(); the box's other answers are not
    // connected here.
    CONNECT4(m_questionBox, SIGNAL(messageAccepted(bool)), this, SLOT(accepted()));
}

void ExternalServiceVerification::update()
{
    // A visible question takes precedence over the user's request, so no waiting box opens beside
    // it.
    if (m_questionBox && m_questionBox->isVisible()) {
        APP_LOG(4) << "Trying to update while still confirming";
        return;
    }
    APP_LOG(2) << "Entering function";
    if (m_sessionClosed) {
        APP_LOG(3) << "The session of the address verification has closed: nothing is started";
        return;
    }
    if (m_address.isEmpty()) {
        APP_LOG(4) << "Cannot start external service verification, because the configured URL is empty";
        return;
    }
    // Only logged: whatever runs is abandoned just below in any case.
    if (m_reply || m_waitingBox || m_retryTimer->isActive() || m_state != None)
        APP_LOG(2) << "The running address verification is abandoned for the one the user asked for";
    abandonExchange();
    // The user's own request skips the question and goes straight to the waiting box.
    setStartedByUser(true);
    setState(None);
    accepted();
}

void ExternalServiceVerification::accepted()
{
    APP_LOG(2) << "Entering function";
    if (m_sessionClosed)
        return;
    // One exchange at a time.
    abandonExchange();

    // The waiting box is the way out of the unlimited retries: Cancel stops the exchange and
    // reports failure. Either outcome signal deletes the box later.
    m_waitingBox = Dialogs::MessageWindow::showQuestion(
        tr("Waiting..."), tr("After your address has been updated you will be able to proceed."), false,
        QDialogButtonBox::Cancel, false, true);
    CONNECT4(m_waitingBox, SIGNAL(closed()), this, SLOT(closed()));
    CONNECT4(m_waitingBox, SIGNAL(messageRejected(bool)), this, SLOT(stop()));
    CONNECT4(m_waitingBox, SIGNAL(messageRejected(bool)), this, SIGNAL(verificationFailed()));
    CONNECT4(this, SIGNAL(verificationFailed()), m_waitingBox, SLOT(deleteLater()));
    CONNECT4(this, SIGNAL(verificationSuccessful()), m_waitingBox, SLOT(deleteLater()));

    // A new exchange starts with no failures counted; clearing the token makes redacted look for
    // it in the session answer again.
    m_failedRequestsInARow = 0;
    m_token.clear();
    fetchSession();
}

void ExternalServiceVerification::fetchSession()
{
    // The reply's finished and error signals drive everything after this request.
    m_reply = get(QUrl(m_address));
    CONNECT4(m_reply, SIGNAL(finished()), this, SLOT(finished()));
    CONNECT4(m_reply, SIGNAL(error(QNetworkReply::NetworkError)), this, SLOT(error(QNetworkReply::NetworkError)));
    setState(FetchingSession);
}

QNetworkReply* ExternalServiceVerification::get(const QUrl& address)
{
    QNetworkRequest request(address);
    request.setRawHeader("User-Agent", Orbic::Utils::userAgent().toUtf8());
    request.setRawHeader("Accept", "application/json");
    return m_networkAccessManager->get(request);
}

void ExternalServiceVerification::authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    APP_LOG(2) << "Entering function";
    if (!authenticator)
        return;
    // The user's credentials go to the service's own requests only.
    if (!reply || reply != m_reply) {
        APP_LOG(3) << "Authentication asked for a request that is not the address verification's: not answered";
        return;
    }
    authenticator->setUser(m_userName);
    authenticator->setPassword(m_password);
}

// ---- answers ---------------------------------------------------------------------------------------------------

void ExternalServiceVerification::finished()
{
    APP_LOG(2) << "Entering function";
    // Nothing is done for a reply that ends once the exchange has reached Finished.
    if (m_state == Finished)
        return;

    QNetworkReply* reply = m_reply;
    if (!reply) {
        // No request to read: any state other than None means the exchange lost its reply, which
        // counts as failure.
        if (m_state != None)
            emit verificationFailed();
        return;
    }
    const QByteArray data = reply->readAll();
    const QUrl requestAddress = reply->url();
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without a connection, or with an HTTP error or a redirection, the service itself has not answered.
    const bool failedRequest = reply->error() != QNetworkReply::NoError || httpStatus < 200 || httpStatus > 299;
    APP_LOG(2) << "http status: " << httpStatus;
    // Logged through redacted so that the token of a session answer is masked in the log.
    APP_LOG(1) << "data: " << redacted(data);
    // Cleared and disconnected before the next step, so that a new request can take its place and
    // this reply sends nothing more.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    APP_LOG(2) << "State: " << stateName(m_state);

    switch (m_state) {
    case FetchingSession:
        if (failedRequest) {
            // An outage of the service is no answer: the user is not sent away for it, the request is repeated.
            APP_LOG(3) << "The address verification service was not reached (http status " << httpStatus << ")";
            scheduleRetry(true);
            return;
        }
        handleSessionAnswer(data, requestAddress);
        return;
    case WaitingStatus:
        // Whatever came after the last progress report belongs to the stream as well.
        if (!data.isEmpty() && consumeStatusStream(data))
            return;
        APP_LOG(2) << "Resume waiting the status";
        // A reply that ended without a usable status, or that failed, raises the back-off; one
        // that carried a status resets it.
        scheduleRetry(!m_statusSeenOnReply || failedRequest);
        return;
    case None:
        return;
    // Error is set by error() for ProtocolUnknownError while waiting; the reply's end then reports
    // failure here.
    case Error:
    case Finished:
        emit verificationFailed();
        return;
    }
}

void ExternalServiceVerification::handleSessionAnswer(const QByteArray& data, const QUrl& requestAddress)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // A service that answered with something unusable is not retried: the exchange ends at once
    // with failure.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        APP_LOG(4) << "The session answer of the address verification service is no JSON object ("
                   << (parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                    : QStringLiteral("another JSON value"))
                   << ")";
        setState(None);
        emit verificationFailed();
        return;
    }
    const QJsonObject answer = document.object();
    const QJsonValue redirect = answer.value(QLatin1String("redirect_url"));
    const QJsonValue status = answer.value(QLatin1String("status_url"));
    const QJsonValue token = answer.value(QLatin1String("token"));
    // Stored before the checks, so later log lines of this exchange mask it even when the answer
    // is refused.
    m_token = token.toString();

    // Addresses may be given relative to the service; only web addresses are opened or followed.
    const QUrl redirectUrl = requestAddress.resolved(QUrl(redirect.toString()));
    const QUrl statusUrl = requestAddress.resolved(QUrl(status.toString()));
    if (!redirect.isString() || redirect.toString().isEmpty() || !status.isString() || status.toString().isEmpty()) {
        APP_LOG(4) << "The session answer of the address verification service lacks \"redirect_url\" or "
                      "\"status_url\"";
        setState(None);
        emit verificationFailed();
        return;
    }
    if (!isWebAddress(redirectUrl) || !isWebAddress(statusUrl)) {
        APP_LOG(4) << "The session answer of the address verification service names no web address: \""
                   << redirect.toString() << "\", \"" << status.toString() << "\"";
        setState(None);
        emit verificationFailed();
        return;
    }
    m_statusUrl = statusUrl.toString();
    APP_LOG(2) << "redirectUrl: " << redirectUrl.toString() << " m_StatusUrl: " << m_statusUrl
               << " token: " << (m_token.isEmpty() ? QString() : QStringLiteral("***"));

    QUrl target = redirectUrl;
    if (m_credentialsInQuery) {
        // Every reserved character is escaped: a "+" or "&" in a password must reach the service as it is.
        QString query = target.query(QUrl::FullyEncoded);
        if (!query.isEmpty())
            query += QLatin1Char('&');
        query += QLatin1String("username=") + QString::fromLatin1(QUrl::toPercentEncoding(m_userName))
                 + QLatin1String("&pwd=") + QString::fromLatin1(QUrl::toPercentEncoding(m_password));
        target.setQuery(query, QUrl::StrictMode);
    } else {
        target.setUserName(m_userName, QUrl::DecodedMode);
        target.setPassword(m_password, QUrl::DecodedMode);
    }
    if (!QDesktopServices::openUrl(target))
        APP_LOG(3) << "The browser could not be opened for the address verification";
    // Waiting starts whether or not the browser opened; the user can still leave with Cancel.
    waitForStatus();
}

void ExternalServiceVerification::waitForStatus()
{
    APP_LOG(2) << m_statusUrl;
    // Each status request starts a fresh buffer, so bytes left from an earlier reply are never
    // joined to the new one.
    m_statusStream.clear();
    m_statusSeenOnReply = false;
    m_statusBytesRead = 0;
    m_reply = get(QUrl(m_statusUrl));
    CONNECT4(m_reply, SIGNAL(finished()), this, SLOT(finished()));
    CONNECT4(m_reply, SIGNAL(error(QNetworkReply::NetworkError)), this, SLOT(error(QNetworkReply::NetworkError)));
    CONNECT4(m_reply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(downloadProgress(qlonglong, qlonglong)));
    // Progress reports come at most every 100 ms: a status that arrives in between is read when it arrives.
    connect(m_reply, &QIODevice::readyRead, this, [this]() {
        // Passes the running byte count and the Content-Length, or -1 without one. These values
        // are only logged; downloadProgress reads whatever is available.
        if (m_reply)
            downloadProgress(m_statusBytesRead + m_reply->bytesAvailable(),
                             m_reply->header(QNetworkRequest::ContentLengthHeader).isValid()
                                 ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                                 : -1);
    });
    setState(WaitingStatus);
}

void ExternalServiceVerification::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // Reached from both the progress signal and readyRead; the second call for the same bytes
    // finds nothing available and returns.
    if (!m_reply || m_reply->bytesAvailable() <= 0)
        return;
    APP_LOG(2) << "bytesReceived: " << bytesReceived << ", bytesTotal: " << bytesTotal;
    const QByteArray bytes = m_reply->readAll();
    // Keeps the total read so the readyRead handler can report a running count.
    m_statusBytesRead += bytes.size();
    APP_LOG(1) << QString::fromUtf8(bytes);
    consumeStatusStream(bytes);
}

bool ExternalServiceVerification::consumeStatusStream(const QByteArray& bytes)
{
    // The stream may bring an object in pieces, or several objects at once: each complete object counts, in order.
    m_statusStream += bytes;
    // For a buffer holding {"statusCode":2} {"status, the first object is handled and is not
    // final. The space is skipped, and the unfinished second object stops the loop, leaving
    // {"status for the next bytes.
    int position = 0;
    const int size = m_statusStream.size();
    while (position < size) {
        if (isJsonSpace(m_statusStream.at(position))) {
            ++position;
            continue;
        }
        // Text up to the next brace is skipped and quoted up to KQuotedRubbish bytes. For ok\n{
        // the three bytes before the brace are skipped and scanning resumes at index 3.
        if (m_statusStream.at(position) != '{') {
            const int next = m_statusStream.indexOf('{', position);
            const int end = next < 0 ? size : next;
            APP_LOG(3) << "Ignoring status data that is no JSON object: "
                       << QString::fromUtf8(m_statusStream.mid(position, qMin(end - position, KQuotedRubbish)));
            position = end;
            continue;
        }
        const int end = objectEnd(m_statusStream, position);
        if (end < 0)
            break;
        const QByteArray object = m_statusStream.mid(position, end - position);
        position = end;
        // A final status ends the exchange; whatever follows it is not looked at.
        if (handleStatusObject(object))
            return true;
    }
    // Only the handled prefix is dropped; an unfinished object stays for the next bytes.
    m_statusStream.remove(0, position);
    // A tail that grows past MaxPendingStatusBytes without an object ever closing is discarded, so
    // the buffer stays bounded.
    if (m_statusStream.size() > MaxPendingStatusBytes) {
        APP_LOG(3) << "Dropping " << m_statusStream.size() << " bytes of status data that hold no complete object";
        m_statusStream.clear();
    }
    return false;
}

bool ExternalServiceVerification::handleStatusObject(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        APP_LOG(3) << "Ignoring a status answer that is no JSON object: " << parseError.errorString();
        return false;
    }
    const QJsonValue value = document.object().value(QLatin1String("statusCode"));
    const double number = value.toDouble();
    // A value of 2.5, a number given as a string, or 3e9 is ignored. The range check keeps the
    // cast to int within range.
    if (!value.isDouble() || std::floor(number) != number || std::fabs(number) > 1e9) {
        // A missing code must not read as 0, which means success.
        APP_LOG(3) << "Ignoring a status answer without an integer \"statusCode\": " << QString::fromUtf8(json);
        return false;
    }
    m_statusSeenOnReply = true;
    m_failedRequestsInARow = 0;
    const int code = static_cast<int>(number);
    APP_LOG(2) << "Status Received: " << code;
    if (code == 0) {
        // Finished is set, then stop() puts the state back to None before the signal. A waiting
        // box that closes afterwards therefore finds None and reports nothing more.
        setState(Finished);
        stop();
        emit verificationSuccessful();
        return true;
    }
    // Each of these codes ends the exchange as failure; any other integer code leaves the waiting
    // to go on.
    if (code == 1 || code == 3 || code == 5 || code == 30) {
        setState(Finished);
        stop();
        emit verificationFailed();
        return true;
    }
    return false;
}

void ExternalServiceVerification::scheduleRetry(bool requestFailed)
{
    // There is no limit: an outage ends at some point, and the user decides with Cancel how long to wait. Failing
    // requests only wait longer each time, so that a service that is down is not flooded.
    if (requestFailed) {
        // The counter stops at the largest int instead of overflowing.
        if (m_failedRequestsInARow < std::numeric_limits<int>::max())
            ++m_failedRequestsInARow;
    } else {
        m_failedRequestsInARow = 0;
    }
    int backOff = 1;
    // The loop doubles once per failure until MaxRetryBackOff is reached, and the qMin below caps
    // the result. Three failures give 8; with a cap of 5 the loop stops at 8 and the cap makes it
    // 5.
    for (int i = 0; i < m_failedRequestsInARow && backOff < MaxRetryBackOff; ++i)
        backOff *= 2;
    // Computed in 64 bits and capped at the largest int, which is what QTimer::start takes.
    const qint64 delay = qMin<qint64>(qint64(m_retryDelayMs) * qMin(backOff, MaxRetryBackOff),
                                      std::numeric_limits<int>::max());
    APP_LOG(2) << "Trying again in " << delay << " ms, after " << m_failedRequestsInARow
               << " failed requests in a row";
    m_retryTimer->start(int(delay));
}

// ---- ending ----------------------------------------------------------------------------------------------------

void ExternalServiceVerification::stop()
{
    APP_LOG(2) << "Entering function";
    m_retryTimer->stop();
    dropReply();
    m_statusStream.clear();
    setState(None);
}

void ExternalServiceVerification::closed()
{
    // A box closed after stop() or a final status finds None, so failure is not reported twice.
    if (m_state == None)
        return;
    stop();
    emit verificationFailed();
}

void ExternalServiceVerification::error(QNetworkReply::NetworkError code)
{
    const QMetaEnum meta = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char* key = meta.valueToKey(code);
    APP_LOG(4) << QStringLiteral("%1::%2(%3)")
                      .arg(QString::fromLatin1(meta.scope()), QString::fromLatin1(meta.name()),
                           key ? QString::fromLatin1(key) : QString::number(int(code)))
               << " (" << int(code) << ")";
    APP_LOG(2) << "State: " << stateName(m_state);
    // Only the state changes here; retry, failure or nothing follows when the reply's finished
    // signal reaches finished().
    switch (m_state) {
    case WaitingStatus:
        // Cancellation while waiting ends quietly, while ProtocolUnknownError marks Error so that
        // finished() reports failure.
        if (code == QNetworkReply::OperationCanceledError)
            setState(None);
        else if (code == QNetworkReply::ProtocolUnknownError)
            setState(Error);
        return;
    case FetchingSession:
        // Other errors leave the request to be repeated once it has ended.
        if (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::ProtocolUnknownError)
            setState(None);
        return;
    default:
        return;
    }
}

void ExternalServiceVerification::onSslErrors(QNetworkReply* reply, QList<QSslError> errors)
{
    const bool simplified =
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(KSimplifiedSslHandling, false).toBool();
    QList<QSslError> ignored;
    for (const QSslError& sslError : qAsConst(errors)) {
        APP_LOG(4) << sslError.errorString();
        if (simplified) {
            ignored.append(sslError);
            APP_LOG(2) << "Ignoring " << sslError.errorString();
        } else if (sslError.error() == QSslError::NoError) {
            ignored.append(sslError);
            APP_LOG(2) << "Ignoring QSslError::NoError";
        }
    }
    if (reply)
        reply->ignoreSslErrors(ignored);
}

void ExternalServiceVerification::sessionClosed()
{
    // Runs once; the flag it sets blocks start, update, accepted and the retry timer from then on.
    if (m_sessionClosed)
        return;
    APP_LOG(2) << "The session closed: the address verification ends";
    m_sessionClosed = true;
    abandonExchange();
    discardBox(m_questionBox, this);
}

void ExternalServiceVerification::dropReply()
{
    if (!m_reply)
        return;
    // Disconnected before abort, because abort makes the reply emit finished, which would
    // otherwise reach finished() again.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void ExternalServiceVerification::abandonExchange()
{
    // Resets one exchange but keeps the question box and the failure count; start, update and
    // accepted call it before anything new.
    m_retryTimer->stop();
    dropReply();
    m_statusStream.clear();
    discardBox(m_waitingBox, this);
    setState(None);
}

QString ExternalServiceVerification::redacted(const QByteArray& data) const
{
    QString text = QString::fromUtf8(data);
    QString token = m_token;
    // The session answer is logged before handleSessionAnswer stores the token, so an empty
    // m_token falls back to the token inside the data itself.
    if (token.isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(data);
        if (document.isObject())
            token = document.object().value(QLatin1String("token")).toString();
    }
    if (!token.isEmpty())
        text.replace(token, QStringLiteral("***"));
    return text;
}

} // namespace Utils
