#pragma once

#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QAction;
class QDir;

namespace Lattix {
namespace Crypto {
class Blowfish;
}
} // namespace Lattix

namespace Orbic {
namespace Configuration {
class Config;
}

// The core library's client: signs users in and out and owns their session.
//
// Sign-in and sign-out answer later, on the GUI thread, never inside the call that asked:
// - signin: sessionStateChange for each state of the sign-in, then (signed in) ensureUserSettingsDirExists, called
//   directly so the receiver can name the per-user folder, and sessionOpened; or sessionError, and no session opens.
// - Sign Out action: startingLogout, sessionStateChange(SigningOut), sessionClosed; the session object is deleted
//   (deleteLater) after the receivers of sessionClosed ran.
// - Exit action or maybeQuit: as Sign Out, then quit(); while signed out only quit().
class Client : public QObject
{
    Q_OBJECT

public:
    Client(QAction* signOut, QAction* exit, QString programDir, bool conferenceRoomDevice);
    ~Client() override;

    // Prepares the client: the data directory must be writable; opens the credentials store at
    // `encryptedStorePath` with the cipher (which must outlive the client). False: the program cannot run.
    bool Initialize(QString encryptedStorePath, QString legacyStorePath, Lattix::Crypto::Blowfish* cipher);
    bool isInitialized() const { return m_initialized; }

    Orbic::Configuration::Config* getConfig() const { return m_config; }
    Orbic::Utils::Credentials::CredentialsManager* getCredentialsManager() const { return m_credentialsManager; }
    // The credentials of the last sign-in (the stored ones of the login user before any sign-in).
    Orbic::Utils::Credentials::UserCredentials getUserCredentials() const;
    // The session from the start of a sign-in until it closed or failed; null while signed out.
    Orbic::Sessions::SessionManagerBase* currentSession() const { return m_session; }

    QString programDir() const { return m_programDir; }
    bool isConferenceRoomDevice() const { return m_conferenceRoomDevice; }

    // Starts signing in with the type-2 credentials; false (and nothing follows) when the client is not
    // initialised or a session exists. The outcome arrives as signals.
    bool signin(const Orbic::Utils::Credentials::UserCredentials& credentials, QString dmUrl,
                Lattix::Crypto::Blowfish* cipher, QObject* confRoomHelper);

public slots:
    void basicLoggingEnabled(bool enable);
    void advancedLoggingEnabled(bool enable);
    void clearLogs();
    void disclaimerAccepted();
    void disclaimerRejected();
    // The login window closed: the program ends (after signing out when a session exists).
    void maybeQuit();

signals:
    void sessionStateChange(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state);
    void sessionOpened(Orbic::Sessions::SessionManagerBase& session);
    void sessionError(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state,
                      Orbic::Sessions::SessionManagerBase::Error error);
    void sessionClosed(Orbic::Sessions::SessionManagerBase& session);
    void quit();
    void showDisclaimerDialog();
    void credentialsUpdateNeeded(int days);
    void requestProxyCredentials(bool, const QString &, const QString &, bool, QObject *, const QString &);
    void newVersionFound(bool mandatory, QUrl url);
    void ensureUserSettingsDirExists(QDir& directory, QString folder);
    void passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo &);
    void pwdUpdateNetworkError();
    void startingLogout();
    void xmppRosterReceivedChanged();
    // Relayed into the client by the application.
    void sendCredentials(const QString &, const QString &);
    void pwdUpdateFailedOrCancelled(bool storeTimeStamp = false);
    void pwdUpdateSuccessful();

private:
    friend class Orbic::Testing::Driver;

    void onSignOutTriggered();
    void onExitTriggered();
    void requestSignOut(bool quitAfterwards, const char* reason);
    void runSigninStep(int generation, int index);
    void openSession(int generation);
    void failSignin(int generation);
    void beginSignOut(int generation);
    void finishSignOut(int generation);
    void changePassword(const QString& current, const QString& newPassword);
    void scheduleQuit();

    QPointer<QAction> m_signOut;
    QPointer<QAction> m_exit;
    QString m_programDir;
    bool m_conferenceRoomDevice;
    bool m_initialized = false;
    Orbic::Configuration::Config* m_config = nullptr;
    Orbic::Utils::Credentials::CredentialsManager* m_credentialsManager = nullptr;
    Orbic::Utils::Credentials::UserCredentials m_userCredentials;
    bool m_hasUserCredentials = false;
    Lattix::Crypto::Blowfish* m_cipher = nullptr;

    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    int m_generation = 0;         // changes whenever the running sign-in or sign-out is replaced
    QList<int> m_signinStates;    // states the running sign-in reports
    int m_signinError = 0;        // 0: the running sign-in succeeds
    int m_signinFailState = 0;
    QString m_signinUser;         // the user's address as the provider spells it
    bool m_signinHasExpiry = false;
    int m_signinExpiryDays = 0;
    bool m_opened = false;        // sessionOpened was emitted for the current session
    bool m_signingOut = false;
    bool m_quitAfterSignOut = false;
};

} // namespace Orbic
