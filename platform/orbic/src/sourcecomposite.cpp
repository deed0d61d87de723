/*
 * Combines several action sources into one: SourceComposite keeps a list of sources, drops them
 * when they are destroyed, forwards their actionsChanged, and answers one source's actions as they
 * are or, for several, the actions every source offers. ContactSourceComposite narrows that common
 * set for groups of people by configuration and adds favourites marks; ActiveCommsSourceComposite
 * derives whole-set actions from counts of active calls and chats. MixedSourceComposite joins a
 * contact composite and an active-communications composite to offer bringing the selected people
 * into the selected communications.
 */
#include <Orbic/Actions/Helper.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/TimelineEntry.h>

#include "actionengine.h"

namespace Orbic {
namespace Actions {

namespace {

const ActionData* findAction(const QList<ActionData>& actions, Action::Id id)
{
    // Returns a pointer into the given list, valid only while that list lives; callers keep the
    // list in a local for that reason.
    for (const ActionData& data : actions) {
        if (data.getId() == id)
            return &data;
    }
    return nullptr;
}

} // namespace

// --- SourceComposite ---------------------------------------------------------------------------------------------

SourceComposite::SourceComposite(QObject* parent)
    : Source(parent)
{
}

SourceComposite::~SourceComposite() = default;

QList<Source*> SourceComposite::getSources() const
{
    return m_sources;
}

QList<Controllers::CommunicationSession*> SourceComposite::getCommunicationSessions() const
{
    QList<Controllers::CommunicationSession*> sessions;
    for (Source* source : m_sources) {
        if (auto* session = qobject_cast<Controllers::CommunicationSession*>(source))
            sessions.append(session);
    }
    return sessions;
}

QList<Contacts::IContact*> SourceComposite::getContacts() const
{
    QList<Contacts::IContact*> contacts;
    // Skips null contacts and repeats, so a contact and a timeline entry for the same person give
    // one contact.
    const auto take = [&contacts](Contacts::IContact* contact) {
        if (contact && !contacts.contains(contact))
            contacts.append(contact);
    };
    for (Source* source : m_sources) {
        if (auto* contact = qobject_cast<Contacts::IContact*>(source))
            take(contact);
        else if (auto* entry = qobject_cast<Models::TimelineEntry*>(source))
            take(entry->getContact());
        else if (auto* session = qobject_cast<Controllers::CommunicationSession*>(source))
            take(qobject_cast<Contacts::IContact*>(session->getContact()));
    }
    return contacts;
}

void SourceComposite::addSource(Source* source, bool notify)
{
    // Null and already present sources are ignored and send no signal.
    if (!source || m_sources.contains(source))
        return;
    m_sources.append(source);
    // The destroyed connection lets the list drop the pointer when the source dies; forwarding
    // actionsChanged passes a member's change on to the composite's listeners.
    connect(source, &QObject::destroyed, this, &SourceComposite::onSourceDestroyed, Qt::UniqueConnection);
    connect(source, &Source::actionsChanged, this, &Source::actionsChanged, Qt::UniqueConnection);
    if (notify)
        emit actionsChanged();
}

void SourceComposite::removeSource(Source* source, bool notify)
{
    if (!m_sources.removeOne(source))
        return;
    // Cuts every connection from the source to this composite, both of those made in addSource.
    disconnect(source, nullptr, this, nullptr);
    if (notify)
        emit actionsChanged();
}

void SourceComposite::addSources(const QList<Source*>& sources)
{
    // One signal at most for the whole batch, and only if the count changed: adding [a, a, b] to
    // an empty composite adds two and signals once.
    const int before = m_sources.size();
    for (Source* source : sources)
        addSource(source, false);
    if (m_sources.size() != before)
        emit actionsChanged();
}

void SourceComposite::removeSources(const QList<Source*>& sources)
{
    const int before = m_sources.size();
    for (Source* source : sources)
        removeSource(source, false);
    if (m_sources.size() != before)
        emit actionsChanged();
}

void SourceComposite::reset()
{
    // Iterates over a copy because removeSource shrinks m_sources during the loop.
    const QList<Source*> sources = m_sources;
    for (Source* source : sources)
        removeSource(source, false);
    // Signals even when nothing was held.
    emit actionsChanged();
}

QList<ActionData> SourceComposite::getActions() const
{
    if (m_sources.isEmpty())
        return QList<ActionData>();
    // A single source keeps all its actions, including the single-source ones and their enabled
    // states.
    if (m_sources.size() == 1)
        return m_sources.first()->getActions();
    return getActionsOfSeveral();
}

bool SourceComposite::supportsIntersectedActions() const
{
    return true;
}

bool SourceComposite::needsSingleSource(Action::Id id)
{
    // Actions aimed at one person or one call; they are dropped whenever several sources are
    // selected.
    switch (id) {
    case Action::AnswerCall:
    case Action::AnswerCallFromPhone:
    case Action::JoinRoom:
    case Action::CopyPhoneNumber:
    case Action::ViewProfile:
    case Action::EditProfile:
    case Action::AddContact:
    case Action::Subscribe:
    case Action::Unsubscribe:
    case Action::DeleteContact:
        return true;
    default:
        return false;
    }
}

QList<ActionData> SourceComposite::getActionsOfSeveral() const
{
    QList<QList<ActionData>> all;
    for (const Source* source : m_sources)
        all.append(source->getActions());
    QList<ActionData> actions;
    // Candidates come from the first source, so the result follows its order. Example: A offers
    // Chat (enabled) and Call, B offers only Chat (disabled): the result is Chat, disabled; Call
    // is missing from B and dropped.
    for (const ActionData& candidate : all.first()) {
        const Action::Id id = candidate.getId();
        if (needsSingleSource(id))
            continue;
        bool everywhere = true;
        bool enabled = true;
        // The first source's list is included too, so its own enabled state counts.
        for (const QList<ActionData>& offered : qAsConst(all)) {
            const ActionData* found = findAction(offered, id);
            everywhere = everywhere && found;
            enabled = enabled && found && found->isEnabled();
        }
        if (!everywhere)
            continue;
        // The merged action carries only the id and the combined enabled state.
        ActionData data(id);
        data.setEnabled(enabled);
        actions.append(data);
    }
    return actions;
}

void SourceComposite::onSourceDestroyed(QObject* source)
{
    // Only the QObject part is left here: compare addresses, never cast.
    for (int i = m_sources.size() - 1; i >= 0; --i) {
        if (static_cast<QObject*>(m_sources.at(i)) == source)
            m_sources.removeAt(i);
    }
    // Listeners of sourceDestroyed hear it before actionsChanged.
    emit sourceDestroyed();
    emit actionsChanged();
}

// --- ContactSourceComposite ----------------------------------------------------------------------------------------

ContactSourceComposite::ContactSourceComposite(const Configuration::Config* config, QObject* parent)
    : SourceComposite(parent)
    , m_config(config)
{
}

ContactSourceComposite::~ContactSourceComposite() = default;

int ContactSourceComposite::getSourceType() const
{
    return 5;
}

QList<ActionData> ContactSourceComposite::getActionsOfSeveral() const
{
    // Together: the media every person offers, as far as the configuration allows group communications, and the
    // favourites marks that apply to any of them.
    const QList<ActionData> common = SourceComposite::getActionsOfSeveral();
    const Helper helper(m_config);
    QList<ActionData> actions;
    for (const ActionData& data : common) {
        const Action::Id id = data.getId();
        // The favourites marks are handled below: they need not be offered by every person.
        if (id == Action::SetAsFavorite || id == Action::RemoveFromFavorites)
            continue;
        const bool groupMedium =
            id == Action::Chat || id == Action::Call || id == Action::CallFromPhone || id == Action::VideoCall;
        // Without a configuration the group media stay as the common set gives them.
        if (groupMedium && m_config && !helper.isEnabledForGroup(id, false, false))
            continue;
        actions.append(data);
    }
    // Each mark takes the enabled state of the first source, in list order, that offers it; if no
    // source offers it, it is left out.
    for (Action::Id id : {Action::SetAsFavorite, Action::RemoveFromFavorites}) {
        for (const Source* source : getSources()) {
            const QList<ActionData> offered = source->getActions();
            if (const ActionData* found = findAction(offered, id)) {
                ActionData data(id);
                data.setEnabled(found->isEnabled());
                actions.append(data);
                break;
            }
        }
    }
    return actions;
}

// --- ActiveCommsSourceComposite ---------------------------------------------------------------------------------

ActiveCommsSourceComposite::ActiveCommsSourceComposite(const Configuration::Config* /*config*/,
                                                       QString ownContactIdText, QObject* parent)
    : SourceComposite(parent)
    , m_ownContactIdText(std::move(ownContactIdText))
{
}

ActiveCommsSourceComposite::~ActiveCommsSourceComposite() = default;

int ActiveCommsSourceComposite::getSourceType() const
{
    return 6;
}

QList<ActionData> ActiveCommsSourceComposite::getActionsOfSeveral() const
{
    // Counts sessions with an active call and with an active chat; a session can count in both.
    int calls = 0;
    int chats = 0;
    const QList<Controllers::CommunicationSession*> sessions = getCommunicationSessions();
    for (const Controllers::CommunicationSession* session : sessions) {
        calls += session->callActive() ? 1 : 0;
        chats += session->chatActive() ? 1 : 0;
    }
    QList<ActionData> actions;
    // Example: two sessions in calls and one in a chat give EndAllCalls, EndAllChats, Conference
    // and Transfer; three calls drop Transfer.
    if (calls > 0)
        actions << ActionData(Action::EndAllCalls);
    if (chats > 0)
        actions << ActionData(Action::EndAllChats);
    if (calls > 1)
        actions << ActionData(Action::Conference);
    if (calls == 2)
        actions << ActionData(Action::Transfer);
    return actions;
}

// --- MixedSourceComposite --------------------------------------------------------------------------------------------

MixedSourceComposite::MixedSourceComposite(const Configuration::Config* /*config*/, SourceComposite* contacts,
                                           SourceComposite* activeComms, QObject* parent)
    : SourceComposite(parent)
    , m_contacts(contacts)
    , m_activeComms(activeComms)
{
    // A null composite is skipped; changes and destructions in either side reach this composite's
    // listeners.
    for (SourceComposite* composite : {contacts, activeComms}) {
        if (!composite)
            continue;
        connect(composite, &Source::actionsChanged, this, &Source::actionsChanged);
        connect(composite, &SourceComposite::sourceDestroyed, this, &SourceComposite::sourceDestroyed);
    }
}

MixedSourceComposite::~MixedSourceComposite() = default;

int MixedSourceComposite::getSourceType() const
{
    return Detail::MixedSource;
}

QList<ActionData> MixedSourceComposite::getActions() const
{
    // The selected people can be brought into the selected communications: into their chat, their call, their
    // video, or a conference of their calls.
    QList<ActionData> actions;
    // Both sides need at least one selected source, or nothing is offered.
    if (!m_contacts || !m_activeComms || m_contacts->getSources().isEmpty()
        || m_activeComms->getSources().isEmpty()) {
        return actions;
    }
    // With several people selected, this is the contact composite's own narrowed common set.
    const QList<ActionData> people = m_contacts->getActions();
    for (Action::Id id : {Action::Chat, Action::Call, Action::VideoCall}) {
        if (const ActionData* found = findAction(people, id)) {
            ActionData data(id);
            data.setEnabled(found->isEnabled());
            actions.append(data);
        }
    }
    bool anyCall = false;
    for (const Controllers::CommunicationSession* session : m_activeComms->getCommunicationSessions())
        anyCall = anyCall || session->callActive();
    // Conference needs the people to offer Call and at least one selected session to have an
    // active call.
    if (anyCall && findAction(people, Action::Call))
        actions.append(ActionData(Action::Conference));
    return actions;
}

} // namespace Actions
} // namespace Orbic
