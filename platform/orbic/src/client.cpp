/*
 * Runs a simulated core client: it prepares storage, signs a user in through scripted session
 * states, opens or fails the session, and signs out. Initialize must succeed before signin, and
 * only one session exists at a time. Each sign-in or sign-out runs as a chain of scheduled steps,
 * and m_generation, shared by all of them, is bumped whenever a chain starts or ends. After every
 * signal it emits, each step compares the generation and the current session again. A receiver
 * that signs out or restarts from a slot therefore stops the older chain.
 */
#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Path.h>

#include "configwriter.h"
#include "metatypes.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>
#include <Lattix/Crypto/Blowfish.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QTimer>

namespace Orbic {

namespace {

using Session = Sessions::SessionManagerBase;

QString stateKey(int state)
{
    // valueToKey returns null for a number that is not in the enum, so an unknown state such as 99
    // is logged as "99".
    const char* key = QMetaEnum::fromType<Session::State>().valueToKey(state);
    return key ? QString::fromLatin1(key) : QString::number(state);
}

QString errorKey(int error)
{
    const char* key = QMetaEnum::fromType<Session::Error>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(error);
}

} // namespace

// The client has no Qt parent. Its configuration comes from the simulator, and either action may
// be null. Emitting sendCredentials runs changePassword on this same object.
Client::Client(QAction* signOut, QAction* exit, QString programDir, bool conferenceRoomDevice)
    : QObject(nullptr)
    , m_signOut(signOut)
    , m_exit(exit)
    , m_programDir(programDir)
    , m_conferenceRoomDevice(conferenceRoomDevice)
{
    Detail::registerMetaTypes();
    Detail::Simulator& simulator = Detail::Simulator::instance();
    simulator.record(QStringLiteral("Orbic::Client::Client"), {programDir, conferenceRoomDevice});

    m_config = new Configuration::Config(this);
    Detail::ConfigWriter::setValues(m_config, simulator.clientConfiguration());
    m_credentialsManager = new Utils::Credentials::CredentialsManager(this);

    if (signOut)
        connect(signOut, &QAction::triggered, this, &Client::onSignOutTriggered);
    if (exit)
        connect(exit, &QAction::triggered, this, &Client::onExitTriggered);
    connect(this, &Client::sendCredentials, this, &Client::changePassword);

    simulator.currentClient = this;
    LATTIX_LOG(2, "AppLogger") << "Core client created (simulated provider, data " << simulator.dataOrigin() << ")";
}

Client::~Client()
{
    LATTIX_LOG(1, "AppLogger") << "Core client deleted";
}

bool Client::Initialize(QString encryptedStorePath, QString legacyStorePath, Lattix::Crypto::Blowfish* cipher)
{
    Detail::Simulator& simulator = Detail::Simulator::instance();
    simulator.record(QStringLiteral("Orbic::Client::Initialize"),
                     {encryptedStorePath, legacyStorePath, cipher != nullptr});
    // The data file can ask for a failing start as well, so the failure can be seen from outside a test.
    if (simulator.initializeFails || simulator.data().value(QStringLiteral("initializeFails")).toBool()) {
        LATTIX_LOG(4, "AppLogger") << "Core client initialisation failed";
        return false;
    }
    const QString dataPath = Utils::Path::writableDataPath();
    // The data directory must have a name, be creatable and be writable; otherwise the start fails
    // before the credential store is opened.
    if (dataPath.isEmpty() || !QDir().mkpath(dataPath) || !QFileInfo(dataPath).isWritable()) {
        LATTIX_LOG(4, "AppLogger") << "Core client initialisation failed: the data directory " << dataPath
                                   << " cannot be written";
        return false;
    }
    // A missing or unkeyed cipher is only a warning; the credential store is opened with it
    // anyway.
    if (!cipher || !cipher->isInitialized())
        LATTIX_LOG(3, "AppLogger") << "Core client has no keyed cipher; stored credentials stay in memory";
    m_cipher = cipher;
    m_credentialsManager->open(encryptedStorePath, cipher);
    m_initialized = true;
    LATTIX_LOG(2, "AppLogger") << "Core client initialised; data in " << dataPath;

    if (simulator.dataFlag(QStringLiteral("showDisclaimer"), false))
        simulator.schedule(QStringLiteral("answer"), this, [this]() { emit showDisclaimerDialog(); });
    return true;
}

Utils::Credentials::UserCredentials Client::getUserCredentials() const
{
    // Credentials given to signin take precedence; before any sign-in, the store's current
    // credentials are read.
    if (m_hasUserCredentials)
        return m_userCredentials;
    Utils::Credentials::UserCredentials stored;
    m_credentialsManager->getCurrentCredentials(stored);
    return stored;
}

bool Client::signin(const Utils::Credentials::UserCredentials& credentials, QString dmUrl,
                    Lattix::Crypto::Blowfish* cipher, QObject* confRoomHelper)
{
    Q_UNUSED(confRoomHelper)
    Detail::Simulator& simulator = Detail::Simulator::instance();
    const Utils::Credentials::CredentialsData data = credentials.getCredentials(Utils::Credentials::ServicesInterface);
    // The user name is turned into a full address before it is recorded and used.
    const QString user = m_credentialsManager->toFullUri(data.getUsername());
    simulator.record(QStringLiteral("Orbic::Client::signin"), {user, dmUrl});

    if (!m_initialized) {
        LATTIX_LOG(4, "AppLogger") << "Sign-in refused: the core client is not initialised";
        return false;
    }
    if (m_session) {
        LATTIX_LOG(3, "AppLogger") << "Sign-in of " << user << " refused: a session exists";
        return false;
    }

    m_userCredentials = credentials;
    m_hasUserCredentials = true;
    if (cipher)
        m_cipher = cipher;

    auto* session = new Session(this);
    session->setUserName(user);
    session->setCredentialsManager(m_credentialsManager);
    session->setConferenceRoomMode(m_conferenceRoomDevice);
    // The core closes a session itself after telling the program that it was signed out from elsewhere.
    connect(session, &Session::forceLogout, this, [this, session]() {
        if (session == m_session)
            requestSignOut(false, "forced logout");
    });
    connect(session, &Session::vexaAuthorizationFailed, this, [this, session]() {
        if (session == m_session)
            requestSignOut(false, "authorisation failed");
    });

    m_session = session;
    m_opened = false;
    m_signingOut = false;
    m_quitAfterSignOut = false;
    // Bumping the generation makes any step still queued from an earlier sign-in or sign-out
    // return without effect.
    const int generation = ++m_generation;
    LATTIX_LOG(2, "AppLogger") << "Signing in " << user << (dmUrl.isEmpty() ? QString() : " at " + dmUrl);

    // The session keeps its initial state and gets no steps, so it stays signed in only as far as
    // m_session goes; a sign-out can still end it.
    if (simulator.signinNeverAnswers) {
        LATTIX_LOG(2, "AppLogger") << "Sign-in of " << user << " stays unanswered";
        return true;
    }

    const Detail::SigninOutcome outcome = simulator.signinOutcome(user, data.getPassword());
    session->setUserName(outcome.canonicalUser);
    m_signinError = outcome.error;
    m_signinFailState = outcome.failState;
    m_signinHasExpiry = outcome.hasExpiry;
    m_signinExpiryDays = outcome.expiryDays;
    m_signinStates.clear();
    const QList<int> states = simulator.signinStates();
    // With an error, the script stops at its first state at or above the failure state, and that
    // failure state is then appended. For example, states 1,2,3,4 with failure state 3 give 1,2,3;
    // without an error, every state is kept.
    for (int state : states) {
        if (m_signinError != 0 && state >= m_signinFailState)
            break;
        m_signinStates.append(state);
    }
    if (m_signinError != 0)
        m_signinStates.append(m_signinFailState);

    simulator.schedule(QStringLiteral("signinStep"), this, [this, generation]() { runSigninStep(generation, 0); });
    return true;
}

void Client::runSigninStep(int generation, int index)
{
    // A step from an older generation, or one past the end of the list, does nothing; an empty
    // list therefore ends the sign-in at once.
    if (generation != m_generation || !m_session || index >= m_signinStates.size())
        return;
    Session* session = m_session;
    const auto state = Session::State(m_signinStates.at(index));
    session->setState(state);
    LATTIX_LOG(1, "AppLogger") << "Session state: " << stateKey(state);
    emit sessionStateChange(session, state);
    // A receiver of the state change may have signed out or started again, so the chain stops
    // before it schedules anything more.
    if (generation != m_generation || m_session != session)
        return;

    Detail::Simulator& simulator = Detail::Simulator::instance();
    if (index + 1 < m_signinStates.size()) {
        simulator.schedule(QStringLiteral("signinStep"), this,
                           [this, generation, index]() { runSigninStep(generation, index + 1); });
    } else if (m_signinError != 0) {
        // The error is reported one scheduled step after the last state, while success opens the
        // session at once.
        simulator.schedule(QStringLiteral("signinStep"), this, [this, generation]() { failSignin(generation); });
    } else {
        openSession(generation);
    }
}

void Client::openSession(int generation)
{
    Session* session = m_session;
    const QString folder = Detail::userFolderName(session->userName());
    QDir directory(Utils::Path::writableDataPath() + QLatin1Char('/') + folder);
    // The settings path generation is taken before the signal, so a receiver that sets the user
    // settings path itself is not overridden below.
    const int pathGeneration = Detail::settingsPathGeneration(Orbic::Settings::UserSettings);
    emit ensureUserSettingsDirExists(directory, folder);
    if (generation != m_generation || m_session != session)
        return;

    const QString userPath = directory.absolutePath();
    if (Detail::settingsPathGeneration(Orbic::Settings::UserSettings) == pathGeneration)
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, userPath);
    if (!QDir().mkpath(userPath))
        LATTIX_LOG(3, "AppLogger") << "Per-user folder " << userPath << " cannot be created";
    // A folder that cannot be created is only logged, and the session still uses the path.
    session->setDataPath(userPath);

    // m_opened is set before sessionOpened, so receivers may already change the password.
    m_opened = true;
    LATTIX_LOG(2, "AppLogger") << "Session opened for " << session->userName();
    emit sessionOpened(*session);
    if (generation != m_generation || m_session != session)
        return;

    // Sub-sessions start only if no receiver of sessionOpened has ended or replaced the session.
    session->startSubSessions();
    if (m_signinHasExpiry) {
        const int days = m_signinExpiryDays;
        Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, generation, days]() {
            // The expiry warning is dropped if the session has ended or a new sign-in has started
            // before it runs.
            if (generation == m_generation && m_session)
                emit credentialsUpdateNeeded(days);
        });
    }
}

void Client::failSignin(int generation)
{
    if (generation != m_generation || !m_session)
        return;
    Session* session = m_session;
    const auto state = Session::State(m_signinFailState);
    const auto error = Session::Error(m_signinError);
    LATTIX_LOG(3, "AppLogger") << "Sign-in of " << session->userName() << " failed. State=" << stateKey(state)
                               << ", Error=" << errorKey(error);
    // The session is detached and the generation bumped before the signals, so receivers see no
    // session and may sign in again from their slots.
    m_session = nullptr;
    ++m_generation;
    // The sign-in is back where it started; the error follows.
    emit sessionStateChange(session, Session::Idle);
    emit sessionError(session, state, error);
    // deleteLater keeps the pointer valid while the signals above are handled.
    session->deleteLater();
}

void Client::onSignOutTriggered()
{
    requestSignOut(false, "Sign Out");
}

void Client::onExitTriggered()
{
    requestSignOut(true, "Exit");
}

void Client::maybeQuit()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::maybeQuit"));
    // Closing the login window is treated like Exit: sign out if needed, then quit.
    requestSignOut(true, "login window closed");
}

void Client::requestSignOut(bool quitAfterwards, const char* reason)
{
    // Without a session, Exit quits on the next event-loop turn, while Sign Out is only logged.
    if (!m_session) {
        if (quitAfterwards) {
            LATTIX_LOG(2, "AppLogger") << "Quitting (" << reason << ")";
            scheduleQuit();
        } else {
            LATTIX_LOG(1, "AppLogger") << "Sign-out requested while signed out (" << reason << ")";
        }
        return;
    }
    // The quit request is kept even when a sign-out is already running, so Exit during Sign Out
    // still quits at the end; any other repeat is ignored.
    if (quitAfterwards)
        m_quitAfterSignOut = true;
    if (m_signingOut)
        return;
    m_signingOut = true;
    const int generation = ++m_generation; // a running sign-in stops here
    LATTIX_LOG(2, "AppLogger") << "Signing out " << m_session->userName() << " (" << reason << ")";
    // The zero timer starts the sign-out after the current slot returns, not inside the action's
    // trigger.
    QTimer::singleShot(0, this, [this, generation]() { beginSignOut(generation); });
}

void Client::beginSignOut(int generation)
{
    if (generation != m_generation || !m_session)
        return;
    Session* session = m_session;
    // Each stage may lead a receiver to act on the session, so the chain checks after
    // startingLogout, after markShuttingDown and after the state change.
    emit startingLogout();
    if (generation != m_generation || m_session != session)
        return;
    session->markShuttingDown();
    if (generation != m_generation || m_session != session)
        return;
    session->setState(Session::SigningOut);
    LATTIX_LOG(1, "AppLogger") << "Session state: " << stateKey(Session::SigningOut);
    emit sessionStateChange(session, Session::SigningOut);
    if (generation != m_generation || m_session != session)
        return;
    Detail::Simulator::instance().schedule(QStringLiteral("signoutStep"), this,
                                           [this, generation]() { finishSignOut(generation); });
}

void Client::finishSignOut(int generation)
{
    if (generation != m_generation || !m_session)
        return;
    Session* session = m_session;
    session->stopSubSessions();
    m_session = nullptr;
    m_opened = false;
    m_signingOut = false;
    // The quit flag is read before the reset, since the fields are cleared before any signal is
    // emitted.
    const bool quitting = m_quitAfterSignOut;
    m_quitAfterSignOut = false;
    ++m_generation;
    LATTIX_LOG(2, "AppLogger") << "Session of " << session->userName() << " closed";
    // Nothing is signed in any more; the session itself stays as it ended until it is deleted.
    emit sessionStateChange(session, Session::Idle);
    emit sessionClosed(*session);
    // Guarded pointers to the session stay valid until the receivers of sessionClosed have run.
    session->deleteLater();
    if (quitting)
        emit quit();
}

void Client::scheduleQuit()
{
    // quit is emitted from the event loop, after the caller has returned.
    QTimer::singleShot(0, this, [this]() { emit quit(); });
}

void Client::changePassword(const QString& current, const QString& newPassword)
{
    // Neither password goes into the record.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::sendCredentials"));
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, current, newPassword]() {
        // A missing or not yet opened session is reported as a network error; otherwise the
        // simulator decides and gives the error code and description.
        if (!m_session || !m_opened) {
            emit pwdUpdateNetworkError();
            return;
        }
        int code = 0;
        QString description;
        const bool changed = Detail::Simulator::instance().changePassword(m_session->userName(), current, newPassword,
                                                                          &code, &description);
        emit passwordChangeResult(changed, Vexa::VexaErrorInfo(code, description));
    });
}

void Client::basicLoggingEnabled(bool enable)
{
    // The logging switches, clearLogs and the disclaimer answers have no effect beyond being
    // recorded.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::basicLoggingEnabled"), {enable});
}

void Client::advancedLoggingEnabled(bool enable)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::advancedLoggingEnabled"), {enable});
}

void Client::clearLogs()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::clearLogs"));
}

void Client::disclaimerAccepted()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::disclaimerAccepted"));
}

void Client::disclaimerRejected()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Client::disclaimerRejected"));
}

} // namespace Orbic
