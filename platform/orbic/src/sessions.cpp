/*
 * Implements a simulated session. SubSession steps through connection states one
 * simulator-scheduled step at a time, SessionModel exposes the sub-sessions as list rows, and
 * SessionManagerBase builds configuration, contacts, controllers, three sub-sessions and the
 * optional parts. A sub-session's stateChanged reaches both the model, which refreshes that row,
 * and the manager, which re-emits it, ties VuDevo readiness to XMPP and folds the three
 * reconnection flags into one. A generation counter on each SubSession makes steps scheduled
 * before a later start, stop or shutdown do nothing. Many entry points record their call with the
 * simulator so tests can check them.
 */
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Webcollab/WebcollabControllerBase.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Controllers/SecurityClassificationController.h>
#include <Orbic/Sessions/SessionModel.h>
#include <Orbic/Sessions/SipSession.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Sessions/XmppSession.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/VuDevo/Controller.h>

#include "configwriter.h"
#include "simulator.h"
#include "xmppsimulation.h"

#include <Lattix/Core/Logging.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMetaEnum>

namespace Orbic {
namespace Sessions {

// --- SubSession --------------------------------------------------------------------------------------------------

SubSession::SubSession(Type type, bool enabled, const QString& host, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_enabled(enabled)
    , m_host(host)
{
}

SubSession::~SubSession() = default;

QString SubSession::typeName() const
{
    // Takes the enum key name through Qt's meta-object data, so the text follows the enum
    // declaration.
    return QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(m_type));
}

QString SubSession::sessionStateToString(State state)
{
    const char* key = QMetaEnum::fromType<State>().valueToKey(state);
    // A value with no enum key gives "Unknown" rather than an empty string.
    return key ? QString::fromLatin1(key) : QStringLiteral("Unknown");
}

void SubSession::start()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Sessions::SubSession::start"), {int(m_type)});
    // start differs from begin only in recording the call; the manager's startSubSessions calls
    // begin directly.
    begin();
}

void SubSession::begin()
{
    // A disabled sub-session is logged and stays in None; starting it twice does nothing more than
    // the first time.
    if (!m_enabled) {
        LATTIX_LOG(1, "AppLogger") << typeName() << " sub-session is disabled; not started";
        return;
    }
    if (m_started)
        return;
    setStarted(true);
    // Bumping the generation makes any step still pending from an earlier stop ignore itself. For
    // example, stop then begin before the simulator runs the stop's step leaves the sub-session
    // connecting, not disconnecting.
    const int generation = ++m_generation;
    Detail::Simulator::instance().schedule(QStringLiteral("subSessionStep"), this,
                                           [this, generation]() { advance(generation); });
}

void SubSession::advance(int generation)
{
    // Drops a step from an older start or one that arrives after stopping.
    if (generation != m_generation || !m_started)
        return;
    // One transition per scheduled step: None to Initialized, Initialized to Connecting (setting
    // the host), Connecting to Connected. Connecting returns to end the chain; any other state,
    // such as Reconnecting, also ends it.
    switch (m_state) {
    case None:
        setState(Initialized);
        break;
    case Initialized:
        setCurrentHost(m_host);
        setState(Connecting);
        break;
    case Connecting:
        setState(Connected);
        return;
    default:
        return;
    }
    Detail::Simulator::instance().schedule(QStringLiteral("subSessionStep"), this,
                                           [this, generation]() { advance(generation); });
}

void SubSession::stop()
{
    // The call is recorded even when the sub-session was not started.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Sessions::SubSession::stop"), {int(m_type)});
    if (!m_started)
        return;
    setStarted(false);
    // Invalidates pending advance steps, so a half-finished connect stops where it is.
    const int generation = ++m_generation;
    Detail::Simulator::instance().schedule(QStringLiteral("subSessionStep"), this, [this, generation]() {
        // A begin called in between raises the generation again and cancels this teardown.
        if (generation != m_generation)
            return;
        setReconnecting(false);
        // A sub-session that never left None needs no teardown.
        if (m_state == None)
            return;
        setState(Disconnecting);
        // Disconnecting and None arrive in separate steps, so observers can see Disconnecting
        // before the host is cleared.
        Detail::Simulator::instance().schedule(QStringLiteral("subSessionStep"), this, [this, generation]() {
            if (generation != m_generation)
                return;
            setState(None);
            setCurrentHost(QString());
        });
    });
}

// The synchronous counterpart to stop, used by stopSubSessions. It ends any pending step, and it
// still passes through Disconnecting before None so listeners see the same sequence as with stop.
void SubSession::shutdown()
{
    ++m_generation;
    setReconnecting(false);
    setStarted(false);
    if (m_state != None) {
        setState(Disconnecting);
        setState(None);
    }
    setCurrentHost(QString());
}

void SubSession::setState(State state)
{
    // Repeated states emit nothing, which keeps the model and the manager from seeing duplicate
    // changes.
    if (m_state == state)
        return;
    m_state = state;
    LATTIX_LOG(1, "AppLogger") << typeName() << " sub-session state: " << sessionStateToString(state);
    emit stateChanged(this, state);
    // Checks m_state again because a handler of stateChanged may already have moved the state on;
    // connected is emitted only if it is still Connected.
    if (state == Connected && m_state == Connected)
        emit connected();
}

void SubSession::setStarted(bool started)
{
    // Emits startedChanged only on a real change.
    if (m_started == started)
        return;
    m_started = started;
    emit startedChanged();
}

void SubSession::setReconnecting(bool reconnecting)
{
    if (m_reconnecting == reconnecting)
        return;
    m_reconnecting = reconnecting;
    // Entering reconnection forces the Reconnecting state. Leaving it returns to Connected only
    // from Reconnecting, so a sub-session that has since moved elsewhere keeps its state.
    if (reconnecting)
        setState(Reconnecting);
    else if (m_state == Reconnecting)
        setState(Connected);
    // Emitted after the state change, so the manager's aggregate sees the final state.
    emit reconnectionActiveChanged();
}

void SubSession::setCurrentHost(const QString& host)
{
    if (m_currentHost == host)
        return;
    m_currentHost = host;
    emit currentHostChanged();
}

// --- SessionModel ------------------------------------------------------------------------------------------------

SessionModel::SessionModel(const QList<SubSession*>& subSessions, QObject* parent)
    : QAbstractListModel(parent)
{
    // The row is fixed when connected, since the list never changes after construction.
    for (SubSession* subSession : subSessions) {
        const int row = m_subSessions.size();
        m_subSessions.append(subSession);
        // Both signals refresh the whole row, because the display text combines state and host.
        connect(subSession, &SubSession::stateChanged, this, [this, row]() { subSessionChanged(row); });
        connect(subSession, &SubSession::currentHostChanged, this, [this, row]() { subSessionChanged(row); });
    }
}

SessionModel::~SessionModel() = default;

int SessionModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root has children.
    return parent.isValid() ? 0 : m_subSessions.size();
}

QVariant SessionModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes from other models or out of range before row() is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    SubSession* subSession = m_subSessions.at(index.row()).data();
    // The stored pointer reads null once the sub-session is gone, and the row then returns no
    // data.
    if (!subSession)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return subSession->typeName() + QLatin1String(": ") + subSession->stateName();
    case SubSessionRole:
        return QVariant::fromValue(subSession);
    case TypeRole:
        return subSession->getType();
    case StateRole:
        return int(subSession->getState());
    case HostRole:
        return subSession->currentHost();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> SessionModel::roleNames() const
{
    // Keeps the base names (such as display) and adds the custom roles for QML access.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(SubSessionRole, "subSession");
    names.insert(TypeRole, "type");
    names.insert(StateRole, "state");
    names.insert(HostRole, "host");
    return names;
}

void SessionModel::subSessionChanged(int row)
{
    // Column 0 only, the one column of a list model.
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed);
}

// --- SessionManagerBase ------------------------------------------------------------------------------------------

SessionManagerBase::SessionManagerBase(QObject* parent)
    : QObject(parent)
{
    // Order matters here: the configuration is filled before anything reads it, and the contacts
    // are loaded before the comms controller receives them and before createParts uses the own
    // contact.
    Detail::Simulator& simulator = Detail::Simulator::instance();
    m_configuration = new Configuration::Config(this);
    Detail::ConfigWriter::setValues(m_configuration, simulator.sessionConfiguration());
    m_contacts = new Contacts::Contacts(this);
    m_contacts->load(simulator.data());
    m_vudevoController = new VuDevo::Controller(this);
    m_commsSessionController =
        new Controllers::CommsSessionController(Utils::SharedPointer<Contacts::Contacts>(m_contacts), this);
    m_sipCallController = new MediaEngine::SipCallController(this);
    m_vexaCallController = new MediaEngine::VexaCallController(this);
    m_webcollabController = new Webcollab::WebcollabControllerBase(this);
    // The executive handler exists only when the data enables it, so executiveHandler() returns
    // null otherwise.
    if (simulator.dataFlag(QStringLiteral("executiveService"), false))
        m_executiveHandler = new Controllers::ExecutiveHandler(this);
    const QStringList securityLevels = simulator.dataTexts(QStringLiteral("callSecurityLevels"));
    // Without configured levels no classification controller is made; otherwise the first level
    // becomes the current one.
    if (!securityLevels.isEmpty()) {
        m_securityClassificationController = new Controllers::SecurityClassificationController(this);
        auto* levels = static_cast<Controllers::CallClassificationsModel*>(
            m_securityClassificationController->getCallClassificationsModel());
        levels->setStringList(securityLevels);
        levels->setCurrent(securityLevels.first());
    }

    QList<SubSession*> subSessions;
    // One sub-session per type from SIP up to Vexa, built in that order. The list indexes below
    // depend on that order.
    for (int type = SubSession::SIP; type <= SubSession::Vexa; ++type) {
        const QJsonObject data = simulator.subSessionData(type);
        // A type with no data is disabled; a type with data but no "enabled" key is enabled.
        const bool enabled = !data.isEmpty() && data.value(QStringLiteral("enabled")).toBool(true);
        const QString host = data.value(QStringLiteral("host")).toString();
        SubSession* subSession = nullptr;
        if (type == SubSession::SIP)
            subSession = new SipSession(enabled, host, this);
        else if (type == SubSession::XMPP)
            subSession = new XmppSession(enabled, host, this);
        else
            subSession = new SubSession(SubSession::Type(type), enabled, host, this);
        // The manager re-emits these changes and derives VuDevo readiness and the aggregate
        // reconnection flag from them.
        connect(subSession, &SubSession::stateChanged, this,
                [this](const SubSession* changed, SubSession::State state) { onSubSessionStateChanged(changed, state); });
        connect(subSession, &SubSession::reconnectionActiveChanged, this, [this]() { onSubSessionReconnectionChanged(); });
        subSessions.append(subSession);
    }
    m_sip = subSessions.at(0);
    m_xmpp = subSessions.at(1);
    m_vexa = subSessions.at(2);
    // The model is built after every sub-session exists, because it connects to all of them once.
    m_sessionModel = new SessionModel(subSessions, this);
    m_xmppClient = Detail::createSimulatedXmppClient(this);
    // Runs last, after contacts and sub-sessions are in place.
    createParts();
}

SessionManagerBase::~SessionManagerBase()
{
    // Listeners are told before the members are torn down.
    notifyDestruction();
    LATTIX_LOG(1, "AppLogger") << "Session of " << m_userName << " deleted";
}

QVariant SessionManagerBase::value(int id) const
{
    return m_configuration->value(id);
}

Utils::Credentials::CredentialsManager* SessionManagerBase::credentialsManager() const
{
    return m_credentialsManager.data();
}

Utils::SharedPointer<Contacts::Contacts> SessionManagerBase::contactsManager() const
{
    // Wraps the same contacts object on each call.
    return Utils::SharedPointer<Contacts::Contacts>(m_contacts);
}

Controllers::CommsSessionController* SessionManagerBase::commsSessionController() const
{
    return m_commsSessionController.data();
}

Controllers::ExecutiveHandler* SessionManagerBase::executiveHandler() const
{
    return m_executiveHandler.data();
}

Presence::PresenceOnDemandHandler* SessionManagerBase::presenceOnDemandHandler() const
{
    return m_presenceOnDemandHandler.data();
}

Webcollab::WebcollabControllerBase* SessionManagerBase::webcollabController() const
{
    return m_webcollabController.data();
}

MediaEngine::CallControllerBase* SessionManagerBase::vexaCallController() const
{
    return m_vexaCallController.data();
}

MediaEngine::CallControllerBase* SessionManagerBase::sipCallController() const
{
    return m_sipCallController.data();
}

bool SessionManagerBase::initCommsDb(const QString& encryptedPath, const QString& plainPath, const QString& key)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Sessions::SessionManagerBase::initCommsDb"),
                                         {encryptedPath, plainPath, key});
    // An empty path fails without touching the file system.
    if (encryptedPath.isEmpty()) {
        LATTIX_LOG(4, "AppLogger") << "Communications database: no file given";
        return false;
    }
    // Creates missing parent directories. ReadWrite then creates the file if it does not exist, so
    // only real open errors fail.
    QDir().mkpath(QFileInfo(encryptedPath).absolutePath());
    QFile file(encryptedPath);
    if (!file.open(QIODevice::ReadWrite)) {
        LATTIX_LOG(4, "AppLogger") << "Communications database " << encryptedPath << " cannot be opened: "
                                   << file.errorString();
        return false;
    }
    LATTIX_LOG(2, "AppLogger") << "Communications database opened: " << encryptedPath;
    return true;
}

void SessionManagerBase::clearManualVuDevoConfigIfRvz()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Sessions::SessionManagerBase::clearManualVuDevoConfigIfRvz"));
    // Logs only when that configuration value is true.
    if (value(83).toBool())
        LATTIX_LOG(1, "AppLogger") << "Rooms use RVZ: manual Vu Devo configuration cleared";
}

int SessionManagerBase::sessionKind() const
{
    // 2 in conference-room mode, otherwise 1.
    return m_conferenceRoomMode ? 2 : 1;
}

bool SessionManagerBase::dialShortcutsEnabled() const
{
    // Read from the data on each call and true by default, so a data change is seen without a new
    // session.
    return Detail::Simulator::instance().dataFlag(QStringLiteral("dialShortcutsEnabled"), true);
}

void SessionManagerBase::setShortcutDialController(Services::ShortcutDialController* controller)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Sessions::SessionManagerBase::setShortcutDialController"),
        {QVariant::fromValue<QObject*>(controller)});
    m_shortcutDialController = controller;
}

Services::ShortcutDialController* SessionManagerBase::shortcutDialController() const
{
    return m_shortcutDialController.data();
}

SubSession* SessionManagerBase::subSession(int type) const
{
    // Any other type gives null.
    switch (type) {
    case SubSession::SIP:
        return m_sip;
    case SubSession::XMPP:
        return m_xmpp;
    case SubSession::Vexa:
        return m_vexa;
    default:
        return nullptr;
    }
}

void SessionManagerBase::handleAboutToShutdown()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Sessions::SessionManagerBase::handleAboutToShutdown"));
    markShuttingDown();
}

void SessionManagerBase::sendCredentials(const QString& current, const QString& newPassword)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Sessions::SessionManagerBase::sendCredentials"));
    // The answer arrives in a later simulator step, as from a server. The simulator fills the code
    // and description, and the signal always fires, carrying success or failure.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, current, newPassword]() {
        int code = 0;
        QString description;
        const bool changed = Detail::Simulator::instance().changePassword(m_userName, current, newPassword, &code,
                                                                          &description);
        emit passwordChangeResult(changed, Vexa::VexaErrorInfo(code, description));
    });
}

void SessionManagerBase::webCollabCredentialsChanged(const Utils::Credentials::UserCredentials& credentials,
                                                     const Utils::Credentials::CredentialsData& previous, int type)
{
    // Records the username for the given credential type together with the previous username.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Sessions::SessionManagerBase::webCollabCredentialsChanged"),
        {credentials.getCredentials(type).getUsername(), previous.getUsername(), type});
}

void SessionManagerBase::setState(State state)
{
    m_state = state;
}

void SessionManagerBase::setCredentialsManager(Utils::Credentials::CredentialsManager* manager)
{
    m_credentialsManager = manager;
}

void SessionManagerBase::markShuttingDown()
{
    // Idempotent: aboutToShutdown is emitted at most once per session.
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    emit aboutToShutdown();
}

void SessionManagerBase::startSubSessions()
{
    // Each begin returns at once when its sub-session is disabled or already started.
    m_sip->begin();
    m_xmpp->begin();
    m_vexa->begin();
}

void SessionManagerBase::stopSubSessions()
{
    m_sip->shutdown();
    m_xmpp->shutdown();
    m_vexa->shutdown();
}

void SessionManagerBase::onSubSessionStateChanged(const SubSession* subSession, int state)
{
    emit subSessionStateChanged(this, subSession, SubSession::State(state));
    // Only XMPP drives VuDevo: Connected makes it ready, None makes it not ready, and states in
    // between leave it as it was.
    if (subSession == m_xmpp) {
        if (state == SubSession::Connected)
            m_vudevoController->setReady(true);
        else if (state == SubSession::None)
            m_vudevoController->setReady(false);
    }
}

void SessionManagerBase::onSubSessionReconnectionChanged()
{
    // The session counts as reconnecting while any sub-session is. For example, with SIP and XMPP
    // both reconnecting, SIP finishing emits nothing; XMPP finishing then emits
    // reconnectionStateChanged(false) and reconnectingFinished.
    const bool reconnecting = m_sip->reconnectionActive() || m_xmpp->reconnectionActive() || m_vexa->reconnectionActive();
    if (reconnecting == m_reconnecting)
        return;
    m_reconnecting = reconnecting;
    emit reconnectionStateChanged(this, reconnecting);
    if (!reconnecting)
        emit reconnectingFinished();
}

} // namespace Sessions
} // namespace Orbic

namespace Orbic {
namespace Sessions {

void SessionManagerBase::updatePrimarySortField()
{
    // Does nothing when there is no contacts object.
    if (m_contacts)
        m_contacts->updatePrimarySortField();
}

void SessionManagerBase::updateFuriganaSelected()
{
    if (m_contacts)
        m_contacts->updateFuriganaSelected();
}

} // namespace Sessions
} // namespace Orbic
