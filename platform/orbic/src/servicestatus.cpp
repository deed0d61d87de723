// What the program's error banners follow: the server's call logs, the directory credentials, the Outlook
// integration, the desktop-share service, the password expiry, and the problems a data-file account runs into.

#include "sessionparts.h"
#include "simulator.h"

#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/WebcollabEnabler.h>
#include <Orbic/Client.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/VexaCallHistory.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/ServiceStatusDriver.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>

#include <Lattix/Core/Logging.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace Orbic {
namespace Detail {

namespace {

// ServiceStatus::of finds the session's status by this object name, so the constructor must set
// the same constant.
const char* const KStatusObjectName = "orbic_service_status";
// A password that does not expire is this many days away from it.
const int KNoExpiryDays = 36500;

// The service state of one session; a child of the session, made with its parts.
class ServiceStatus : public QObject
{
public:
    // The session becomes the parent, so the status is deleted with it.
    explicit ServiceStatus(Sessions::SessionManagerBase* session)
        : QObject(session)
    {
        setObjectName(QString::fromLatin1(KStatusObjectName));
        // Without a "historyTimeline" part, callHistory stays null. vexaCallHistoryController then
        // returns null, and callLogsFetched reports false.
        if (sessionPartPresent(QStringLiteral("historyTimeline")))
            callHistory = new Controllers::VexaCallHistory(this);
        // The user's request to update the password reaches the client, which asks the program to show its dialog.
        if (Vexa::VexaCredentialsControl* control = session->vexaCredentialsControl()) {
            // The forwarding is made only when the session's parent is a Client; otherwise the
            // credentials signal reaches no client.
            if (auto* client = qobject_cast<Client*>(session->parent()))
                connect(control, &Vexa::VexaCredentialsControl::credentialsUpdateNeeded, client,
                        &Client::credentialsUpdateNeeded);
        }
        // An account of the data may run into problems once it is connected (the program's own run shows them).
        connect(session, &Sessions::SessionManagerBase::subSessionStateChanged, this,
                [this, session](Sessions::SessionManagerBase*, const Sessions::SubSession*, Sessions::SubSession::State) {
                    // Every sub-session state change calls this again, but scheduleAccountProblems
                    // does its work only once.
                    scheduleAccountProblems(session);
                });
    }

    static ServiceStatus* of(const Sessions::SessionManagerBase* session)
    {
        if (!session)
            return nullptr;
        // Only direct children are searched. A null session, or one without a status, gives null,
        // and every accessor below treats that as the default state.
        return session->findChild<ServiceStatus*>(QString::fromLatin1(KStatusObjectName), Qt::FindDirectChildrenOnly);
    }

    void scheduleAccountProblems(Sessions::SessionManagerBase* session)
    {
        // The flag is set only once all enabled sub-sessions are connected, so calls that come
        // earlier return here and the check runs again on the next state change.
        if (problemsScheduled)
            return;
        // A null or disabled sub-session does not hold up the check. For example, with SIP
        // connected, XMPP disabled and Vexa still connecting, the call returns; when Vexa becomes
        // Connected, it goes on.
        for (const Sessions::SubSession* sub : {session->sipSession(), session->xmppSession(), session->vexaSession()}) {
            if (sub && sub->isEnabled() && sub->getState() != Sessions::SubSession::Connected)
                return;
        }
        // The flag is set before the lookup, so an account with no problems is also looked up only
        // once.
        problemsScheduled = true;
        const QStringList problems = accountProblems(session->userName());
        if (problems.isEmpty())
            return;
        // The guard is needed because the scheduled callback runs later; it is skipped if the
        // session has been destroyed or is shutting down by then.
        QPointer<Sessions::SessionManagerBase> guarded(session);
        // The callback is tied to this status object, so the callback is dropped if the status is
        // deleted first.
        Simulator::instance().schedule(QStringLiteral("serviceAnswer"), this, [guarded, problems]() {
            if (guarded && !guarded->isShuttingDown())
                Testing::ServiceStatusDriver::applyServiceProblems(guarded, problems);
        });
    }

    static QStringList accountProblems(const QString& user)
    {
        const QJsonArray accounts = Simulator::instance().data().value(QStringLiteral("accounts")).toArray();
        for (const QJsonValue& value : accounts) {
            const QJsonObject account = value.toObject();
            // The first account whose user matches, regardless of case, wins. If no account
            // matches, the result is an empty list.
            if (account.value(QStringLiteral("user")).toString().compare(user, Qt::CaseInsensitive) != 0)
                continue;
            QStringList problems;
            const QJsonArray listed = account.value(QStringLiteral("serviceProblems")).toArray();
            for (const QJsonValue& problem : listed)
                problems.append(problem.toString());
            return problems;
        }
        return QStringList();
    }

    // This pointer becomes null if the history object is deleted, so the accessor then returns
    // null.
    QPointer<Controllers::VexaCallHistory> callHistory;
    QPointer<QObject> errorInfoHandler;
    // These defaults match what the accessors report when there is no status at all:
    // authenticated, no earlier query, available.
    bool ldapAuthenticated = true;
    bool ldapEarlierQuery = false;
    bool outlookAvailable = true;
    bool problemsScheduled = false;
};

// Calls one of the error-info handler's slots by its name, as the core reaches the handler.
void tellHandler(ServiceStatus* status, const char* slot)
{
    if (!status || !status->errorInfoHandler)
        return;
    // The slot is called by name with no arguments. A handler without that slot only causes a log
    // line, and the state change made by the caller stays in place.
    if (!QMetaObject::invokeMethod(status->errorInfoHandler.data(), slot))
        LATTIX_LOG(3, "AppLogger") << "The error-info handler has no slot " << slot;
}

} // namespace

void createServiceStatus(Sessions::SessionManagerBase* session)
{
    // No pointer is kept; the session owns the status, and ServiceStatus::of finds it again by its
    // object name.
    new ServiceStatus(session);
}

} // namespace Detail

// --- the classes ---------------------------------------------------------------------------------------------------

namespace Controllers {

VexaCallHistory::VexaCallHistory(QObject* parent)
    : QObject(parent)
{
    // These types are registered under their full names, so signals that carry them can be queued
    // or connected by name.
    qRegisterMetaType<Orbic::Controllers::TimeLineInfoList>("Orbic::Controllers::TimeLineInfoList");
    qRegisterMetaType<Orbic::Vexa::VexaComponent::Error>("Orbic::Vexa::VexaComponent::Error");
    qRegisterMetaType<Orbic::Vexa::VexaErrorInfo>("Orbic::Vexa::VexaErrorInfo");
}

VexaCallHistory::~VexaCallHistory() = default;

} // namespace Controllers

namespace Actions {

WebcollabEnabler::WebcollabEnabler(QObject* parent)
    : Enabler(parent)
{
}

WebcollabEnabler::~WebcollabEnabler() = default;

bool WebcollabEnabler::enablesAction(Action::Id id) const
{
    // Only StartSharing depends on the failures; every other action is always enabled.
    if (id != Action::StartSharing)
        return true;
    // Either failure alone is enough to disable sharing.
    return !m_authorizationFailed && !m_connectionFailed;
}

void WebcollabEnabler::setFailures(bool authorizationFailed, bool connectionFailed)
{
    // enable is emitted only when at least one flag changes.
    if (m_authorizationFailed == authorizationFailed && m_connectionFailed == connectionFailed)
        return;
    m_authorizationFailed = authorizationFailed;
    m_connectionFailed = connectionFailed;
    emit enable(this);
}

WebcollabEnabler* ActionsProviderFactory::getWebcollabEnabler() const
{
    // The enabler is made on the first call and parented to the factory; the const_cast is needed
    // because the getter is const. If the enabler is deleted, the pointer becomes null and the
    // next call makes a new one.
    if (!m_webcollabEnabler)
        m_webcollabEnabler = new WebcollabEnabler(const_cast<ActionsProviderFactory*>(this));
    return m_webcollabEnabler.data();
}

} // namespace Actions

namespace Vexa {

int VexaCredentialsControl::getDaysToPasswordExpiry() const
{
    // An override set by setPasswordExpiry takes precedence over the account's data for the rest
    // of the control's life.
    if (m_daysOverridden)
        return m_daysOverride;
    const auto* session = qobject_cast<const Sessions::SessionManagerBase*>(parent());
    const Detail::Account account = Detail::Simulator::instance().account(session ? session->userName() : QString());
    // An account with no expiry, or no matching account, gets KNoExpiryDays.
    return account.hasExpiry ? account.expiryDays : Detail::KNoExpiryDays;
}

} // namespace Vexa

namespace Sessions {

Controllers::VexaCallHistory* SessionManagerBase::vexaCallHistoryController() const
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(this);
    return status ? status->callHistory.data() : nullptr;
}

bool SessionManagerBase::isLdapAuthenticated(bool& earlierQuery) const
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(this);
    // When the result is true, earlierQuery is not written, so callers must initialise it
    // themselves.
    if (!status || status->ldapAuthenticated)
        return true;
    earlierQuery = status->ldapEarlierQuery;
    return false;
}

bool SessionManagerBase::isOutlookAvailable() const
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(this);
    // The result is false only when there is an integration component and a status that marks it
    // as unavailable.
    return !m_outlookComponent || !status || status->outlookAvailable;
}

void SessionManagerBase::setErrorInfoHandler(QObject* handler)
{
    // Without a status, the handler is dropped, and errorInfoHandler then keeps returning null.
    if (Detail::ServiceStatus* status = Detail::ServiceStatus::of(this))
        status->errorInfoHandler = handler;
}

QObject* SessionManagerBase::errorInfoHandler() const
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(this);
    return status ? status->errorInfoHandler.data() : nullptr;
}

} // namespace Sessions

// --- test control ------------------------------------------------------------------------------------------------

namespace Testing {

bool ServiceStatusDriver::setPasswordExpiry(Sessions::SessionManagerBase* session, int days)
{
    Vexa::VexaCredentialsControl* control = session ? session->vexaCredentialsControl() : nullptr;
    if (!control)
        return false;
    // Nothing here ever clears the override, so a later account change no longer affects the days
    // to expiry.
    control->m_daysOverridden = true;
    control->m_daysOverride = days;
    emit control->notifyCredentialsExpiry();
    return true;
}

bool ServiceStatusDriver::removeExpiryNotification(Sessions::SessionManagerBase* session)
{
    Vexa::VexaCredentialsControl* control = session ? session->vexaCredentialsControl() : nullptr;
    if (!control)
        return false;
    emit control->removeExpiryNotification();
    return true;
}

bool ServiceStatusDriver::passwordChangeResult(Sessions::SessionManagerBase* session, bool success)
{
    Vexa::VexaCredentialsControl* control = session ? session->vexaCredentialsControl() : nullptr;
    if (!control)
        return false;
    // A rejection carries error code 1 with the text "Rejected"; a success carries a default error
    // info.
    emit control->passwordChangeResult(success, success ? Vexa::VexaErrorInfo()
                                                        : Vexa::VexaErrorInfo(1, QStringLiteral("Rejected")));
    return true;
}

bool ServiceStatusDriver::callLogsFetched(Sessions::SessionManagerBase* session, bool failed)
{
    Controllers::VexaCallHistory* history = session ? session->vexaCallHistoryController() : nullptr;
    if (!history)
        return false;
    // m_failed is set before the signal, so slots that react to it already see the new state.
    history->m_failed = failed;
    if (failed) {
        emit history->vexaCallLogsRetrievalFailed(Vexa::VexaComponent::NetworkError,
                                                  Vexa::VexaErrorInfo(503, QStringLiteral("Service unavailable")));
    } else {
        emit history->vexaCallLogsReceived(Controllers::TimeLineInfoList());
    }
    return true;
}

bool ServiceStatusDriver::setLdapState(Sessions::SessionManagerBase* session, bool authenticated, bool earlierQuery)
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(session);
    if (!status)
        return false;
    status->ldapAuthenticated = authenticated;
    // earlierQuery is kept only together with a failed authentication. Unlike
    // ldapQueryAuthentication, this tells no handler.
    status->ldapEarlierQuery = !authenticated && earlierQuery;
    return true;
}

bool ServiceStatusDriver::ldapQueryAuthentication(Sessions::SessionManagerBase* session, bool failed)
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(session);
    if (!status)
        return false;
    status->ldapAuthenticated = !failed;
    status->ldapEarlierQuery = failed;
    // The state is updated before the handler is told, so a slot that asks isLdapAuthenticated
    // sees the new values.
    Detail::tellHandler(status, failed ? "ldapQueryAuthenticationFailed" : "ldapQueryAuthenticationFixed");
    return true;
}

bool ServiceStatusDriver::setOutlookAvailable(Sessions::SessionManagerBase* session, bool available)
{
    Detail::ServiceStatus* status = Detail::ServiceStatus::of(session);
    if (!status)
        return false;
    status->outlookAvailable = available;
    // The handler slot is called for both values, and it must read isOutlookAvailable to learn
    // which one applies.
    Detail::tellHandler(status, "outlookFeatureChanged");
    return true;
}

bool ServiceStatusDriver::setWebcollabFailures(Actions::ActionsProviderFactory* factory, bool authorizationFailed,
                                               bool connectionFailed)
{
    if (!factory)
        return false;
    // setFailures emits only on a real change, so repeating the same failures does not update the
    // actions again.
    factory->getWebcollabEnabler()->setFailures(authorizationFailed, connectionFailed);
    return true;
}

bool ServiceStatusDriver::applyServiceProblems(Sessions::SessionManagerBase* session, const QStringList& problems)
{
    if (!session)
        return false;
    // The Driver's sub-session and reconnect calls work on the current session, so for any other
    // session those problems count as not applied.
    const bool current = Driver::session() == session;
    bool applied = true;
    for (const QString& problem : problems) {
        LATTIX_LOG(2, "AppLogger") << "Simulated service problem: " << problem;
        if (problem == QLatin1String("chat") || problem == QLatin1String("calls") || problem == QLatin1String("events")) {
            const int type = problem == QLatin1String("chat") ? Sessions::SubSession::XMPP
                             : problem == QLatin1String("calls") ? Sessions::SubSession::SIP
                                                                  : Sessions::SubSession::Vexa;
            // The Driver call is made only for the current session, and applied comes last so that
            // an earlier failure does not skip it. Chat maps to XMPP, calls to SIP and events to
            // Vexa, and each is set back to Initialized.
            applied = current && Driver::setSubSessionState(type, Sessions::SubSession::Initialized) && applied;
        } else if (problem == QLatin1String("network")) {
            applied = current && Driver::setSubSessionReconnecting(Sessions::SubSession::SIP, true) && applied;
        } else if (problem == QLatin1String("history")) {
            applied = callLogsFetched(session, true) && applied;
        } else if (problem == QLatin1String("directory")) {
            applied = ldapQueryAuthentication(session, true) && applied;
        } else if (problem == QLatin1String("outlook")) {
            applied = setOutlookAvailable(session, false) && applied;
        } else if (problem == QLatin1String("readOnlyContacts")) {
            applied = Driver::setReadOnly(session->contactsManager().Ptr(), true) && applied;
        } else {
            LATTIX_LOG(3, "AppLogger") << "Unknown service problem " << problem << " left out";
            // An unknown name makes the result false, but the remaining problems are still
            // applied.
            applied = false;
        }
    }
    return applied;
}

} // namespace Testing
} // namespace Orbic
