/*
 * Keeps a list of Action objects in step with what a Source offers and routes their triggers to
 * the right handler. A Provider is a list model that builds one Action per allowed id. It starts
 * from its Source's actions and filters them by the session's offered ids and an optional accepted
 * list. Registered Enablers can then veto actions by id. A trigger passes from Action to
 * Provider::carryOut, which either asks the program for consent or, for communication actions,
 * hands the work to ActionEngine. Every Provider registers itself in a process-wide weak list that
 * liveProviders() reads. The factory creates providers that share one session, and it owns the
 * three enablers it gives out.
 */
#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/CommsSessionWatcherEnabler.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Enabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "actionengine.h"
#include "sessionparts.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QAction>
#include <QMetaEnum>
#include <QPointer>

namespace Orbic {

namespace Detail {

namespace {

// The list lives in a function-local static and holds QPointers, so an entry becomes null once its
// provider is destroyed instead of dangling.
QList<QPointer<Actions::Provider>>& providerRegistry()
{
    static QList<QPointer<Actions::Provider>> providers;
    return providers;
}

void registerProvider(Actions::Provider* provider)
{
    QList<QPointer<Actions::Provider>>& providers = providerRegistry();
    // Null entries for destroyed providers are dropped on each registration, so the list does not
    // keep growing.
    providers.removeAll(nullptr);
    providers.append(provider);
}

} // namespace

// Prunes the list first, so the result holds only the providers that are alive at the moment of
// the call, as raw pointers.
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

// The caller captures isEnabled() before it changes one of the two flags. If that change leaves
// the combined result the same, nothing is emitted.
void Action::emitEnabledChange(bool before)
{
    const bool now = isEnabled();
    if (now == before)
        return;
    emit enabled(now);
    emit enabledChanged(now);
}

void Action::setEnabled(bool enabled)
{
    const bool before = isEnabled();
    // This flag is the part that follows what the source allows; updateEnablers sets the other
    // part.
    m_sourceEnabled = enabled;
    emitEnabledChange(before);
}

void Action::setEnabledByEnablers(bool enabled)
{
    const bool before = isEnabled();
    m_enabledByEnablers = enabled;
    emitEnabledChange(before);
}

// Returns the data that the parent provider's current source offers for this id. It falls back to
// bare data holding only the id when the parent is not a Provider, when there is no source, or
// when the source no longer offers the id.
ActionData Action::getActionData() const
{
    auto* provider = qobject_cast<Provider*>(parent());
    if (provider && provider->m_source) {
        const QList<ActionData> offered = provider->m_source->getActions();
        for (const ActionData& data : offered) {
            if (data.getId() == m_id)
                return data;
        }
    }
    return ActionData(m_id);
}

ActionData Action::dataForSubAction(int index) const
{
    const ActionData data = getActionData();
    const QList<ActionData> subActions = data.getSubActions();
    // Any index outside the list, including the -1 used when no submenu entry is involved, returns
    // the whole action's data. For example, with 2 sub-actions, index 2 returns the parent data.
    if (index < 0 || index >= subActions.size())
        return data;
    ActionData chosen = subActions.at(index);
    return chosen;
}

void Action::trigger()
{
    // A native entry of a number submenu names the number it stands for.
    bool ok = false;
    // sender() is null on a direct call. When a sender lacks the property, toInt leaves ok false,
    // so the main action's data is used.
    const int index = sender() ? sender()->property("SUBMENU_ACTION").toInt(&ok) : -1;
    triggerWith(dataForSubAction(ok ? index : -1), true);
}

void Action::trigger(const ActionData& data)
{
    // Skips the consent check; carryOut relies on this to run the action after the user has said
    // Yes.
    triggerWith(data, false);
}

void Action::triggerWith(ActionData data, bool askConsent)
{
    // The trigger is recorded even when it is then refused because the action is disabled.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Action::trigger"), {int(m_id)});
    if (!isEnabled()) {
        LATTIX_LOG(1, "AppLogger") << "Action " << int(m_id) << " is disabled; not triggered";
        return;
    }
    auto* provider = qobject_cast<Provider*>(parent());
    // An action with no Provider parent, such as one that refresh has detached, only emits
    // triggered.
    if (!provider) {
        emit triggered();
        return;
    }
    provider->carryOut(this, data, askConsent);
}

void Action::linkQAction(QAction* action, bool followEnabled)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Action::linkQAction"),
                                         {int(m_id), followEnabled});
    if (!action) {
        LATTIX_LOG(3, "AppLogger") << "Action " << int(m_id) << ": no native action to link";
        return;
    }
    // The lambda may run after the QAction is gone, so it reads the submenu property only while
    // the guarded pointer is still set.
    QPointer<QAction> native(action);
    connect(action, &QAction::triggered, this, [this, native]() {
        bool ok = false;
        const int index = native ? native->property("SUBMENU_ACTION").toInt(&ok) : -1;
        triggerWith(dataForSubAction(ok ? index : -1), true);
    });
    if (followEnabled) {
        // Copies the current state once; the connection that follows keeps the QAction in step
        // with later changes.
        action->setEnabled(isEnabled());
        connect(this, &Action::enabled, action, &QAction::setEnabled);
    }
}

bool Action::isValid(int id)
{
    // Rejects None and any integer that is not a declared enumerator of Id. Ids read from outside,
    // such as a source's data, are therefore filtered.
    return id != None && QMetaEnum::fromType<Id>().valueToKey(id) != nullptr;
}

QString Action::enumToString(Action::Id id)
{
    // An unknown value comes back as its bare number (for example "999"); a known one comes back
    // with its qualified name.
    const char* key = QMetaEnum::fromType<Id>().valueToKey(int(id));
    if (!key)
        return QString::number(int(id));
    return QStringLiteral("Orbic::Actions::Action::") + QString::fromLatin1(key);
}

bool Action::isCommunicationAction(Action::Id id)
{
    // Only these ids are passed to ActionEngine::carryOut; every other action is left to the
    // program through the triggered signals.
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
    case RetrieveParkedCallHere:
    case RetrieveParkedCallOnPhone:
    case PullCall:
    case TestCall:
    case EndAllCalls:
    case EndAllChats:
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
    // The base source offers nothing, so a provider attached to it shows no rows.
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
    : QAbstractListModel(parent)
    , m_session(session)
{
    // Known to the driver, which makes every provider follow a change of the ids the session offers.
    Detail::registerProvider(this);
}

Provider::~Provider() = default;

void Provider::setAcceptedActions(QList<Action::Id> ids, bool exclusively)
{
    QVariantList recorded;
    for (Action::Id id : qAsConst(ids))
        recorded.append(int(id));
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Provider::setAcceptedActions"),
                                         {recorded, exclusively});
    // Once this is set, only ids in the list pass the filter in refresh. An empty list therefore
    // blocks everything, which is not the same as never having called this.
    m_accepted = ids;
    m_acceptedSet = true;
    refresh();
}

void Provider::setActionSource(Source* source)
{
    // Setting the same source again neither reconnects nor refreshes.
    if (m_source == source)
        return;
    // The old source's connections are dropped first, so it can no longer refresh this provider.
    disconnect(m_sourceChanged);
    disconnect(m_sourceDestroyed);
    m_source = source;
    if (source) {
        m_sourceChanged = connect(source, &Source::actionsChanged, this, &Provider::refresh);
        // Only the QObject part is left when this arrives: the source is forgotten, never read.
        m_sourceDestroyed = connect(source, &QObject::destroyed, this, [this]() {
            m_source = nullptr;
            refresh();
        });
    }
    refresh();
}

Source* Provider::getActionSource() const
{
    return m_source.data();
}

int Provider::rowCount(const QModelIndex& parent) const
{
    // The model is flat: any valid parent has no children.
    return parent.isValid() ? 0 : m_actions.size();
}

QVariant Provider::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    Action* action = m_actions.at(index.row());
    switch (role) {
    case ActionRole:
        // Exposes the Action itself under the "action" role name declared in roleNames.
        return QVariant::fromValue<QObject*>(action);
    case Qt::DisplayRole:
        return Action::enumToString(action->getId());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Provider::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ActionRole, QByteArrayLiteral("action"));
    return names;
}

Action* Provider::getAction(int row) const
{
    return row >= 0 && row < m_actions.size() ? m_actions.at(row) : nullptr;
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

bool Provider::isActionEnabled(Action::Id id) const
{
    const Action* action = getActionById(id);
    return action && action->isEnabled();
}

void Provider::linkQAction(QAction* action, Action::Id id)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Provider::linkQAction"), {int(id)});
    if (!action) {
        LATTIX_LOG(3, "AppLogger") << "Provider: no native action to link to action " << int(id);
        return;
    }
    connect(action, &QAction::triggered, this, [this, id]() { triggerAction(id); });
}

// Returns false when the id is not offered or is disabled. True means only that the trigger
// started, because carrying it out may still wait on consent.
bool Provider::triggerAction(Action::Id id)
{
    Action* action = getActionById(id);
    if (!action) {
        LATTIX_LOG(1, "AppLogger") << "Provider: action " << int(id) << " is not offered";
        return false;
    }
    if (!action->isEnabled())
        return false;
    action->triggerWith(action->getActionData(), true);
    return true;
}

void Provider::setDefaultAction(Action::Id id)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::Provider::setDefaultAction"), {int(id)});
    m_defaultAction = id;
}

// The order is the explicit default first, then Call, VideoCall and CallFromPhone, with None,
// repeats and ids not currently offered skipped. For example, with default VideoCall and offered
// Call and VideoCall, the result is [VideoCall, Call].
QList<Action::Id> Provider::getDefaultActions() const
{
    QList<Action::Id> ids;
    for (Action::Id id : {m_defaultAction, Action::Call, Action::VideoCall, Action::CallFromPhone}) {
        if (id != Action::None && !ids.contains(id) && getActionById(id))
            ids.append(id);
    }
    return ids;
}

bool Provider::triggerDefaultAction()
{
    const QList<Action::Id> ids = getDefaultActions();
    // The first enabled candidate wins; the later ones act only as fallbacks when an earlier one
    // is disabled.
    for (Action::Id id : ids) {
        Action* action = getActionById(id);
        if (action && action->isEnabled()) {
            action->triggerWith(action->getActionData(), true);
            return true;
        }
    }
    return false;
}

void Provider::registerActionEnabler(Enabler* enabler)
{
    if (!enabler)
        return;
    // Registering the same enabler twice adds nothing.
    for (const QPointer<Enabler>& known : qAsConst(m_enablers)) {
        if (known == enabler)
            return;
    }
    m_enablers.append(enabler);
    connect(enabler, &Enabler::enable, this, &Provider::updateEnablers, Qt::UniqueConnection);
    // When an enabler is destroyed it must stop vetoing, so destruction also triggers a
    // recomputation.
    connect(enabler, &QObject::destroyed, this, &Provider::updateEnablers, Qt::UniqueConnection);
    updateEnablers();
}

void Provider::unregisterActionEnabler(Enabler* enabler)
{
    bool removed = false;
    // The loop walks backward so that removeAt does not skip the entry after a removed one.
    for (int i = m_enablers.size() - 1; i >= 0; --i) {
        if (m_enablers.at(i) == enabler) {
            m_enablers.removeAt(i);
            removed = true;
        }
    }
    if (!removed)
        return;
    disconnect(enabler, nullptr, this, nullptr);
    updateEnablers();
}

QList<Enabler*> Provider::getActionEnablers() const
{
    QList<Enabler*> enablers;
    for (const QPointer<Enabler>& enabler : m_enablers) {
        if (enabler)
            enablers.append(enabler.data());
    }
    return enablers;
}

const Configuration::Config* Provider::getConfig() const
{
    return m_session ? m_session->configuration() : nullptr;
}

// An action passes only if every live enabler allows its id; with no enablers, every action
// passes. Nulls are removed first because the loop dereferences each entry.
void Provider::updateEnablers()
{
    m_enablers.removeAll(nullptr);
    for (Action* action : qAsConst(m_actions)) {
        bool through = true;
        for (const QPointer<Enabler>& enabler : qAsConst(m_enablers))
            through = through && enabler->enablesAction(action->getId());
        action->setEnabledByEnablers(through);
    }
}

void Provider::refresh()
{
    // A source may change while the provider reports a change of its own; the newest state wins.
    if (m_refreshing) {
        QMetaObject::invokeMethod(this, &Provider::refresh, Qt::QueuedConnection);
        return;
    }
    m_refreshing = true;

    // The wanted actions keep the source's order. Each must be a valid id, accepted (or no
    // accepted list set), and offered by the session; only the first occurrence of an id counts.
    QList<ActionData> wanted;
    const QList<Action::Id> offered = m_session ? m_session->offeredActions() : QList<Action::Id>();
    if (m_source) {
        const QList<ActionData> sourceActions = m_source->getActions();
        for (const ActionData& data : sourceActions) {
            const Action::Id id = data.getId();
            bool known = false;
            for (const ActionData& taken : qAsConst(wanted))
                known = known || taken.getId() == id;
            if (Action::isValid(id) && (!m_acceptedSet || m_accepted.contains(id)) && offered.contains(id) && !known)
                wanted.append(data);
        }
    }
    QList<Action::Id> wantedIds;
    for (const ActionData& data : qAsConst(wanted))
        wantedIds.append(data.getId());

    // Rows that go.
    for (int row = m_actions.size() - 1; row >= 0; --row) {
        Action* action = m_actions.at(row);
        if (wantedIds.contains(action->getId()))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_actions.removeAt(row);
        endRemoveRows();
        // It may be in the middle of its own emission: detach it now, delete it later.
        action->setEnabled(false);
        disconnect(action, nullptr, this, nullptr);
        // Without a parent, the action no longer finds this provider, so a late trigger only emits
        // triggered.
        action->setParent(nullptr);
        action->deleteLater();
    }
    // The remaining rows keep the source's order unless the source reordered them.
    QList<Action::Id> kept = getOfferedActions();
    QList<Action::Id> keptWanted;
    for (Action::Id id : qAsConst(wantedIds)) {
        if (kept.contains(id))
            keptWanted.append(id);
    }
    if (kept != keptWanted) {
        beginResetModel();
        QList<Action*> reordered;
        for (Action::Id id : qAsConst(keptWanted))
            reordered.append(getActionById(id));
        m_actions = reordered;
        endResetModel();
    }
    // Rows that come.
    for (int row = 0; row < wanted.size(); ++row) {
        const Action::Id id = wanted.at(row).getId();
        if (row < m_actions.size() && m_actions.at(row)->getId() == id)
            continue;
        auto* action = new Action(id, this);
        beginInsertRows(QModelIndex(), row, row);
        m_actions.insert(row, action);
        endInsertRows();
    }
    // Every action follows what the source allows now.
    for (int row = 0; row < m_actions.size(); ++row)
        m_actions.at(row)->setEnabled(wanted.at(row).isEnabled());
    // The flag is cleared before updateEnablers, because its signals may lead back into refresh,
    // which then runs directly instead of being queued.
    m_refreshing = false;
    updateEnablers();
}

void Provider::carryOut(Action* action, ActionData data, bool askConsent)
{
    if (!m_source) {
        LATTIX_LOG(3, "AppLogger") << "Provider: action " << int(action->getId()) << " triggered without a source";
        return;
    }
    // Each emit below may let a receiver delete the provider, the action or the source, so all
    // three are guarded.
    QPointer<Provider> alive(this);
    QPointer<Action> still(action);
    QPointer<Source> source(m_source);
    if (askConsent && Detail::ActionEngine::needsConsent(action->getId(), m_source, m_session)) {
        // The program asks the user; trigger(ActionData) carries the action out after a Yes.
        data.setConfirmState(ActionData::ConfirmationPending);
        // Listeners learn of the trigger in its pending state before the program is asked to
        // confirm.
        emit actionTriggered(data, *m_source);
        if (alive && still)
            emit actionConfirmationRequired(*action, data);
        return;
    }
    // Data still marked pending from an earlier confirmation request counts as confirmed once the
    // action is carried out.
    if (data.getConfirmState() == ActionData::ConfirmationPending)
        data.setConfirmState(ActionData::Confirmed);
    if (Action::isCommunicationAction(action->getId()))
        Detail::ActionEngine::carryOut(data, m_source, m_session);
    if (still)
        emit action->triggered();
    if (alive && source)
        emit actionTriggered(data, *source);
}

// --- enablers ----------------------------------------------------------------------------------------------------

Enabler::Enabler(QObject* parent)
    : QObject(parent)
{
}

Enabler::~Enabler() = default;

// The base enabler vetoes nothing.
bool Enabler::enablesAction(Action::Id) const
{
    return true;
}

CommsSessionWatcherEnabler::CommsSessionWatcherEnabler(QObject* parent)
    : Enabler(parent)
{
}

CommsSessionWatcherEnabler::~CommsSessionWatcherEnabler() = default;

bool CommsSessionWatcherEnabler::enablesAction(Action::Id id) const
{
    // Once the limit is reached, new communications and AddContact are blocked, while answering
    // and ending stay allowed.
    if (!m_limitReached)
        return true;
    switch (id) {
    case Action::Chat:
    case Action::Call:
    case Action::CallFromPhone:
    case Action::VideoCall:
    case Action::StartSharing:
    case Action::JoinRoom:
    case Action::AddContact:
        return false;
    default:
        return true;
    }
}

void CommsSessionWatcherEnabler::setLimitReached(bool reached)
{
    // The enable signal fires only on a real change, and each one makes every provider that has
    // registered this enabler recompute.
    if (m_limitReached == reached)
        return;
    m_limitReached = reached;
    emit enable(this);
}

EmailEnabler::EmailEnabler(QObject* parent)
    : Enabler(parent)
{
}

EmailEnabler::~EmailEnabler() = default;

bool EmailEnabler::enablesAction(Action::Id id) const
{
    // Email stays disabled until a default mail app has been reported.
    return id != Action::Email || m_defaultMailAppSet;
}

void EmailEnabler::setDefaultMailApp(bool set)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Actions::EmailEnabler::setDefaultMailApp"), {set});
    // The call is recorded even when the value is unchanged.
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
    // Without an owner, the factory becomes the parent and the provider lives as long as the
    // factory does.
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
