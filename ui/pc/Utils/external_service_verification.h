#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>

class QAuthenticator;
class QNetworkAccessManager;
class QTimer;

namespace Dialogs {
class MessageWindow;
}

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

// The emergency-address check of a signed-in session. The provider's web service keeps the address: this object
// asks the user whether the address needs an update, fetches a session of the service, opens the service's page in
// the browser and follows the service's status stream until the service reports that the user finished.
//
// A request that does not reach the service (no connection, an HTTP error) and a status request that ends without a
// final status are repeated after a pause that grows while the requests fail, up to a cap. The exchange never gives
// up by itself: it ends with the service's final status, the user's Cancel, a second update() or start() (which
// abandons it) or sessionClosed() (which ends everything without a signal). The object remembers whether the
// exchange that runs was started by the user (update()) or automatically (start()).
class ExternalServiceVerification : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool startedByUser READ isStartedByUser NOTIFY startedByUserChanged)

public:
    enum State { None = 0, FetchingSession = 1, WaitingStatus = 2, Finished = 3, Error = 4 };
    Q_ENUM(State)

    // Pause before a request is repeated. While requests fail, the pause doubles with each failure in a row, up to
    // MaxRetryBackOff times the pause.
    static constexpr int DefaultRetryDelayMs = 2000;
    static constexpr int MaxRetryBackOff = 16;
    // A status stream that grows beyond this without a complete object is dropped.
    static constexpr int MaxPendingStatusBytes = 64 * 1024;

    explicit ExternalServiceVerification(QObject* parent = nullptr);
    ~ExternalServiceVerification() override;

    // Builds the verification of a signed-in session as the session's configuration asks (ids 462 to 466), with
    // the user's current sign-in credentials, and restarts it whenever the session has reconnected. Null when the
    // session has no verification. `startNow` (when given) receives whether it is to start right after sign-in.
    static ExternalServiceVerification* createForSession(Orbic::Sessions::SessionManagerBase* session,
                                                         QObject* parent, bool* startNow = nullptr);

    QString address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    void setCredentials(const QString& userName, const QString& password);
    QString userName() const { return m_userName; }
    bool credentialsInQuery() const { return m_credentialsInQuery; }
    void setCredentialsInQuery(bool inQuery) { m_credentialsInQuery = inQuery; }
    State state() const { return m_state; }
    QString statusAddress() const { return m_statusUrl; }

    // True while the exchange that runs (or ran last) was started from update().
    bool isStartedByUser() const { return m_startedByUser; }

    // The pause before a request is repeated (see DefaultRetryDelayMs).
    void setRetryDelay(int ms) { m_retryDelayMs = qMax(0, ms); }
    int retryDelay() const { return m_retryDelayMs; }

    // Runs the exchange again without the question; the user asked for it.
    void update();

    // Takes the complete objects out of the status stream, bytes as they arrive from the service; true when one of
    // them ended the exchange. The reply's reads come through here.
    bool consumeStatusStream(const QByteArray& bytes);
    int pendingStatusBytes() const { return m_statusStream.size(); }

signals:
    void verificationFailed();
    void verificationSuccessful();
    void stateChanged(Utils::ExternalServiceVerification::State state);
    void startedByUserChanged(bool startedByUser);

public slots:
    // Asks the user whether the address needs an update (an automatic start: after sign-in or a reconnection).
    void start();
    void stop();
    void authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void accepted();
    void closed();
    void finished();
    void error(QNetworkReply::NetworkError code);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void onSslErrors(QNetworkReply* reply, QList<QSslError> errors);
    // The session ended: the exchange stops, the boxes go and nothing is reported; later starts do nothing.
    void sessionClosed();

private:
    void setState(State state);
    void setStartedByUser(bool byUser);
    QNetworkReply* get(const QUrl& address);
    void fetchSession();
    void waitForStatus();
    // The request that ran did not bring what it was for: it is made again after a pause.
    void scheduleRetry(bool requestFailed);
    bool handleStatusObject(const QByteArray& json);
    void handleSessionAnswer(const QByteArray& data, const QUrl& requestAddress);
    // Drops the reply without letting it report anything more.
    void dropReply();
    // Ends the exchange that runs without any signal: reply, pending status request and both boxes.
    void abandonExchange();
    QString redacted(const QByteArray& data) const;

    QString m_address;
    QNetworkAccessManager* m_networkAccessManager = nullptr;
    QNetworkReply* m_reply = nullptr;
    State m_state = None;
    QPointer<Dialogs::MessageWindow> m_waitingBox;
    QPointer<Dialogs::MessageWindow> m_questionBox;
    QString m_userName;
    QString m_password;
    QString m_statusUrl;
    bool m_credentialsInQuery = false;

    bool m_startedByUser = false;
    bool m_sessionClosed = false;
    QString m_token;
    QByteArray m_statusStream;
    QTimer* m_retryTimer = nullptr;
    int m_retryDelayMs = DefaultRetryDelayMs;
    int m_failedRequestsInARow = 0;
    bool m_statusSeenOnReply = false;
    qint64 m_statusBytesRead = 0;
};

} // namespace Utils
