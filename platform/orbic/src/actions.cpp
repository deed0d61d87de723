#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/CommsSessionWatcherEnabler.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "sessionparts.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QAction>
#include <QMetaEnum>

namespace Orbic {

namespace Detail {

namespace {

QList<QPointer<Actions::Provider>>& providerRegistry()
{
    static QList<QPointer<Actions::Provider>> providers;
    return providers;
}

void registerProvider(Actions::Provider* provider)
{
    QList<QPointer<Actions::Provider>>& providers = providerRegistry();
    providers.removeAll(nullptr);
    providers.append(provider);
}

} // namespace

QList<Actions::Provider*> liveProviders()
{
    QList<Actions::Provider*> alive;
    QList<QPointer<Actions::Provider>>& providers = providerRegistry();
    providers.removeAll(nullptr);
    for (const QPointer<Actions::Provider>& provider : qAsConst(providers))
        alive.append(provider.data());
    return alive;
}

} // namespace Detail

namespace Actions {

// --- Action ------------------------------------------------------------------------------------------------------

Action::Action(Action::Id id, QObject* parent)
    : QObject(parent)
    , m_id(id)
{
}

Action::~Action() = default;

void Action::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void Action::trigger()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Action::trigger"), {int(m_id)});
    if (!m_enabled) {
        LATTIX_LOG(1, "AppLogger") << "Action " << int(m_id) << " is disabled; not triggered";
        return;
    }
    emit triggered();
}

void Action::linkQAction(QAction* action, bool followEnabled)
{
    if (!action) {
        LATTIX_LOG(3, "AppLogger") << "Action " << int(m_id) << ": no native action to link";
        return;
    }
    connect(action, &QAction::triggered, this, &Action::trigger);
    if (followEnabled) {
        action->setEnabled(m_enabled);
        connect(this, &Action::enabledChanged, action, &QAction::setEnabled);
    }
}

bool Action::isValid(int id)
{
    return id != None && QMetaEnum::fromType<Id>().valueToKey(id) != nullptr;
}

QString Action::enumToString(Action::Id id)
{
    const char* key = QMetaEnum::fromType<Id>().valueToKey(int(id));
    if (!key)
        return QString::number(int(id));
    return QStringLiteral("Orbic::Actions::Action::") + QString::fromLatin1(key);
}

bool Action::isCommunicationAction(Action::Id id)
{
    switch (id) {
    case AnswerCall:
    case AnswerCallFromPhone:
    case Chat:
    case Call:
    case CallFromPhone:
    case VideoCall:
    case StartSharing:
    case JoinRoom:
    case JoinHangout:
    case Email:
    case Conference:
    case Transfer:
        return true;
    default:
        return false;
    }
}

// --- Source ------------------------------------------------------------------------------------------------------

Source::Source(QObject* parent)
    : QObject(parent)
{
}

Source::~Source() = default;

QList<ActionData> Source::getActions() const
{
    return QList<ActionData>();
}

int Source::getSourceType() const
{
    return 0;
}

bool Source::supportsIntersectedActions() const
{
    return false;
}

// --- Provider ----------------------------------------------------------------------------------------------------

Provider::Provider(Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
    // Known to the driver, which makes every provider follow a change of the ids the session offers.
    Detail::registerProvider(this);
}

Provider::~Provider() = default;

void Provider::setAcceptedActions(QList<Action::Id> ids, bool flag)
{
    QVariantList recorded;
    for (Action::Id id : qAsConst(ids))
        recorded.append(int(id));
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Provider::setAcceptedActions"),
                                         {recorded, flag});
    m_accepted = ids;
    refresh();
}

void Provider::setActionSource(Source* source)
{
    if (m_source == source)
        return;
    disconnect(m_sourceChanged);
    disconnect(m_sourceDestroyed);
    m_source = source;
    if (source) {
        m_sourceChanged = connect(source, &Source::actionsChanged, this, &Provider::refresh);
        m_sourceDestroyed = connect(source, &QObject::destroyed, this, &Provider::refresh);
    }
    refresh();
}

Source* Provider::getActionSource() const
{
    return m_source.data();
}

QList<Action::Id> Provider::getOfferedActions() const
{
    QList<Action::Id> ids;
    for (const Action* action : m_actions)
        ids.append(action->getId());
    return ids;
}

Action* Provider::getActionById(Action::Id id) const
{
    for (Action* action : m_actions) {
        if (action->getId() == id)
            return action;
    }
    return nullptr;
}

void Provider::linkQAction(QAction* action, Action::Id id)
{
    if (!action) {
        LATTIX_LOG(3, "AppLogger") << "Provider: no native action to link to action " << int(id);
        return;
    }
    connect(action, &QAction::triggered, this, [this, id]() { triggerAction(id); });
}

bool Provider::triggerAction(Action::Id id)
{
    Action* action = getActionById(id);
    if (!action) {
        LATTIX_LOG(1, "AppLogger") << "Provider: action " << int(id) << " is not offered";
        return false;
    }
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void Provider::setDefaultAction(Action::Id id)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Provider::setDefaultAction"), {int(id)});
    m_defaultAction = id;
}

void Provider::refresh()
{
    QList<Action::Id> wanted;
    const QList<Action::Id> offered = m_session ? m_session->offeredActions() : QList<Action::Id>();
    if (m_source) {
        const QList<ActionData> sourceActions = m_source->getActions();
        for (const ActionData& data : sourceActions) {
            const Action::Id id = data.getId();
            if (Action::isValid(id) && m_accepted.contains(id) && offered.contains(id) && !wanted.contains(id))
                wanted.append(id);
        }
    }

    QList<Action*> actions;
    for (Action::Id id : qAsConst(wanted)) {
        Action* action = getActionById(id);
        if (!action) {
            action = new Action(id, this);
            connect(action, &Action::triggered, this, [this, id]() { onActionTriggered(id); });
        }
        actions.append(action);
    }
    for (Action* action : qAsConst(m_actions)) {
        if (actions.contains(action))
            continue;
        // It may be in the middle of its own emission: detach it now, delete it later.
        disconnect(action, nullptr, this, nullptr);
        action->setEnabled(false);
        action->deleteLater();
    }
    m_actions = actions;
}

void Provider::onActionTriggered(Action::Id id)
{
    if (!m_source) {
        LATTIX_LOG(3, "AppLogger") << "Provider: action " << int(id) << " triggered without a source";
        return;
    }
    ActionData data(id);
    emit actionTriggered(data, *m_source);
}

// --- enablers ----------------------------------------------------------------------------------------------------

CommsSessionWatcherEnabler::CommsSessionWatcherEnabler(QObject* parent)
    : QObject(parent)
{
}

CommsSessionWatcherEnabler::~CommsSessionWatcherEnabler() = default;

EmailEnabler::EmailEnabler(QObject* parent)
    : QObject(parent)
{
}

EmailEnabler::~EmailEnabler() = default;

void EmailEnabler::setDefaultMailApp(bool set)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::EmailEnabler::setDefaultMailApp"), {set});
    if (m_defaultMailAppSet == set)
        return;
    m_defaultMailAppSet = set;
    emit enable(this);
    emit hasDefaultMailAppChanged(set);
}

// --- ActionsProviderFactory --------------------------------------------------------------------------------------

ActionsProviderFactory::ActionsProviderFactory(Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_commsSessionWatcherEnabler(new CommsSessionWatcherEnabler(this))
    , m_callServicesEnabler(new CallServicesEnabler(this))
    , m_emailEnabler(new EmailEnabler(this))
{
}

ActionsProviderFactory::~ActionsProviderFactory() = default;

Sessions::SessionManagerBase* ActionsProviderFactory::getSessionManager() const
{
    return m_session.data();
}

Provider* ActionsProviderFactory::createActionsProvider(QObject* owner, bool flag)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::ActionsProviderFactory::createActionsProvider"),
                                         {QVariant::fromValue(owner), flag});
    if (!owner)
        LATTIX_LOG(3, "AppLogger") << "Actions provider made without an owner; the factory keeps it";
    return new Provider(m_session.data(), owner ? owner : this);
}

CommsSessionWatcherEnabler* ActionsProviderFactory::getCommsSessionWatcherEnabler() const
{
    return m_commsSessionWatcherEnabler;
}

CallServicesEnabler* ActionsProviderFactory::getCallServicesEnabler() const
{
    return m_callServicesEnabler;
}

EmailEnabler* ActionsProviderFactory::getDefaultEmailAppEnabler() const
{
    return m_emailEnabler;
}

} // namespace Actions
} // namespace Orbic
