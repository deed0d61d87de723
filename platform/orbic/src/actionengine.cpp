/*
 * Builds the lists of actions offered for contacts, groups, timeline entries and communication
 * sessions, decides whether an action needs the user's consent because another session is busy,
 * and carries out a chosen action through the session's communications controller. contactsOf and
 * sessionOf turn any action source (contact, entry, group, session or composite) into the contacts
 * and the single target session that needsConsent and carryOut work on. carryOut records every
 * action with the Simulator first, stops when there is no controller, and sends a mixed
 * composite's contacts into the selected sessions before any per-action case is reached. Toggling
 * a call's video is scheduled through the Simulator rather than applied at once.
 */
#include "actionengine.h"

#include <Orbic/Actions/Helper.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include "callengine.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace Orbic {
namespace Detail {

namespace {

using Actions::Action;
using Actions::ActionData;
using MediaEngine::CallBasePtr;

// Builds one offered action; with the defaults it is enabled and has property type 0.
ActionData offer(Action::Id id, bool enabled = true, int propertyType = 0)
{
    ActionData data(id);
    data.setEnabled(enabled);
    data.setPropertyType(propertyType);
    return data;
}

// The kind of number each sub-action stands for, one per number when the contact has several.
void addNumbers(ActionData& data, const QList<QPair<int, QString>>& numbers)
{
    // With no numbers the action keeps the property type it was given.
    if (numbers.isEmpty())
        return;
    // The first number's kind becomes the action's type, so a contact with a single number gets a
    // plain action of that kind.
    data.setPropertyType(numbers.first().first);
    // Example: numbers of kinds 2 and 5 give the action type 2 and two sub-actions, of types 2 and
    // 5, each copying the id and the enabled flag.
    if (numbers.size() < 2)
        return;
    QList<ActionData> subActions;
    for (const auto& number : numbers)
        subActions.append(offer(data.getId(), data.isEnabled(), number.first));
    data.setSubActions(subActions);
}

Contacts::Contacts* storeOf(const Contacts::IContact* contact)
{
    // The store is the contact's QObject parent; a null contact or a parent that is not a Contacts
    // store gives null, which callers treat as an editable contact.
    return contact ? qobject_cast<Contacts::Contacts*>(contact->parent()) : nullptr;
}

bool isOnline(const Contacts::IContact* contact)
{
    // A person whose presence is not followed may be reachable: only a known offline state holds video back.
    const Presence::PresenceData* presence = contact->getPresence();
    // Video stays enabled when there is no presence data, when internalPresence is at most 1, or
    // when the presence reports online. The contact must be non-null.
    return !presence || presence->internalPresence() <= 1 || presence->online();
}

// A call that is going on (ringing or talking), not one on hold or ended.
bool callInProgress(const Controllers::CommunicationSession* session)
{
    // Both a session and an active call are needed before getCall is dereferenced.
    if (!session || !session->callActive())
        return false;
    // Any call state not listed here counts as not in progress.
    switch (session->getCall()->getCallState()) {
    case CallBasePtr::Calling:
    case CallBasePtr::WaitingForThem:
    case CallBasePtr::InACall:
    case CallBasePtr::Answered:
    case CallBasePtr::UpdatingVideo:
        return true;
    default:
        return false;
    }
}

// The user's own share running (or paused) in the session.
bool ownShareRuns(const Controllers::CommunicationSession* session)
{
    const Webcollab::WebcollabBase* webcollab = session ? session->getWebCollab() : nullptr;
    // Only Sharing and SharePaused count, so ShareStarting does not, unlike isSharing, which is
    // true for every state above Joined.
    return webcollab
        && (webcollab->getState() == Webcollab::WebcollabBase::Sharing
            || webcollab->getState() == Webcollab::WebcollabBase::SharePaused);
}

bool videoOn(const Controllers::CommunicationSession* session)
{
    if (!session || !session->callActive())
        return false;
    // Video counts as on for every video state except NotInACall and Disconnected.
    const int state = session->getCall()->getVideoState();
    return state != CallBasePtr::NotInACall && state != CallBasePtr::Disconnected;
}

QList<Contacts::ContactPtr> pointers(const QList<Contacts::IContact*>& contacts)
{
    QList<Contacts::ContactPtr> result;
    for (Contacts::IContact* contact : contacts)
        result.append(Contacts::ContactPtr(contact));
    return result;
}

void appendOnce(QList<Contacts::IContact*>& contacts, Contacts::IContact* contact)
{
    // Skips null and already listed contacts, keeping the first-seen order.
    if (contact && !contacts.contains(contact))
        contacts.append(contact);
}

} // namespace

// --- what sources offer ----------------------------------------------------------------------------------------

QList<ActionData> ActionEngine::contactActions(const Contacts::IContact* contact)
{
    // A null contact gets no actions.
    QList<ActionData> actions;
    if (!contact)
        return actions;
    const Contacts::Contacts* store = storeOf(contact);
    // The user's own contact gets only the two profile actions.
    if (store && contact == store->getOwnContact()) {
        actions << offer(Action::ViewProfile) << offer(Action::EditProfile);
        return actions;
    }
    const bool stored = contact->isInContactList();
    // A contact without a store counts as editable; a read-only store disables the editing actions
    // rather than hiding them.
    const bool editable = !store || !store->isReadOnlyMode();
    const QList<QPair<int, QString>> numbers = contact->getNumbers();
    // Either a number or a call address makes the contact callable.
    const bool callable = !numbers.isEmpty() || !contact->getCallAddress().isEmpty();
    const bool chat = !contact->getChatAddress().isEmpty();

    // A ringing line of the busy-lamp field can be picked up.
    if (contact->getBlfState() == Contacts::IContact::BlfIncomingCall && callable)
        actions << offer(Action::AnswerCall) << offer(Action::AnswerCallFromPhone);
    if (chat)
        actions << offer(Action::Chat);
    if (callable) {
        for (Action::Id id : {Action::Call, Action::CallFromPhone, Action::VideoCall}) {
            // Only VideoCall depends on presence; Call and CallFromPhone are always enabled.
            ActionData data = offer(id, id != Action::VideoCall || isOnline(contact));
            addNumbers(data, numbers);
            actions << data;
        }
    }
    if (!contact->getProperty(Contacts::Properties::ChatRoomAddress).toString().isEmpty())
        actions << offer(Action::JoinRoom);
    if (!contact->getProperty(Contacts::Properties::Email).toString().isEmpty())
        actions << offer(Action::Email);
    if (!numbers.isEmpty()) {
        ActionData copy = offer(Action::CopyPhoneNumber);
        addNumbers(copy, numbers);
        actions << copy;
    }
    if (stored)
        actions << offer(contact->isFavorite() ? Action::RemoveFromFavorites : Action::SetAsFavorite, editable);
    actions << offer(Action::ViewProfile);
    // A contact outside the contact list is offered AddContact in place of EditProfile.
    actions << (stored ? offer(Action::EditProfile, editable) : offer(Action::AddContact, editable));
    if (stored && chat)
        actions << offer(contact->isSubscribed() ? Action::Unsubscribe : Action::Subscribe, editable);
    if (stored)
        actions << offer(Action::DeleteContact, editable);
    return actions;
}

QList<ActionData> ActionEngine::groupActions(const Contacts::IGroup* group)
{
    QList<ActionData> actions;
    // The store is the group's parent; a group without a Contacts parent gets no actions.
    const auto* store = group ? qobject_cast<const Contacts::Contacts*>(group->parent()) : nullptr;
    if (!store)
        return actions;
    bool chat = false;
    bool call = false;
    bool email = false;
    const QList<Contacts::IContact*> members = store->groupMembers(group->getId());
    // Each action is offered once as soon as one member has the matching address. Calling here
    // looks only at call addresses, not at numbers.
    for (const Contacts::IContact* member : members) {
        chat = chat || !member->getChatAddress().isEmpty();
        call = call || !member->getCallAddress().isEmpty();
        email = email || !member->getProperty(Contacts::Properties::Email).toString().isEmpty();
    }
    if (chat)
        actions << offer(Action::Chat);
    if (call)
        actions << offer(Action::Call);
    if (email)
        actions << offer(Action::Email);
    return actions;
}

QList<ActionData> ActionEngine::entryActions(const Models::TimelineEntry* entry)
{
    QList<ActionData> actions;
    if (!entry)
        return actions;
    if (const Contacts::IContact* contact = entry->getContact()) {
        // An entry tied to a contact reuses that contact's actions.
        actions = contactActions(contact);
        // Answering belongs to a ringing line, not to the history.
        for (int i = actions.size() - 1; i >= 0; --i) {
            // Walking from the end keeps removeAt from shifting entries not yet visited.
            const Action::Id id = actions.at(i).getId();
            if (id == Action::AnswerCall || id == Action::AnswerCallFromPhone)
                actions.removeAt(i);
        }
        return actions;
    }
    // An entry without a contact offers calling and adding only when it has an address.
    if (!entry->address().isEmpty())
        actions << offer(Action::Call) << offer(Action::CallFromPhone) << offer(Action::AddContact);
    return actions;
}

QList<ActionData> ActionEngine::sessionActions(const Controllers::CommunicationSession* session)
{
    QList<ActionData> actions;
    if (!session)
        return actions;
    const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
    // Single means the session has a contact and is not a group; only then are room and profile
    // actions added.
    const bool single = contact && !session->isGroup();
    // Calling is offered when a call already runs, for any group, or when the contact has a call
    // address.
    const bool callable = session->callActive() || session->isGroup()
        || (contact && !contact->getCallAddress().isEmpty());
    // Chat and StartSharing are offered for every session.
    actions << offer(Action::Chat);
    if (callable)
        actions << offer(Action::Call) << offer(Action::CallFromPhone) << offer(Action::VideoCall);
    actions << offer(Action::StartSharing);
    if (single && !contact->getProperty(Contacts::Properties::ChatRoomAddress).toString().isEmpty())
        actions << offer(Action::JoinRoom);
    if (single) {
        const Contacts::Contacts* store = storeOf(contact);
        const bool editable = !store || !store->isReadOnlyMode();
        actions << offer(Action::ViewProfile);
        actions << (contact->isInContactList() ? offer(Action::EditProfile, editable)
                                               : offer(Action::AddContact, editable));
    }
    return actions;
}

// --- consent ------------------------------------------------------------------------------------------------------

bool ActionEngine::needsConsent(Action::Id id, Actions::Source* source, Sessions::SessionManagerBase* session)
{
    // Without a controller no action needs consent.
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (!controller)
        return false;
    Controllers::CommunicationSession* target = sessionOf(source);
    // Consent is needed only when some other session in the controller's list is busy. Example:
    // the target is idle and another session is InACall, so Call needs consent.
    const QList<Controllers::CommunicationSession*> sessions = controller->commsList();
    switch (id) {
    // CallFromPhone and AnswerCallFromPhone are not listed and fall to the default, so they never
    // need consent.
    case Action::AnswerCall:
    case Action::Call:
    case Action::VideoCall:
        // Changing the media of the target's own call (hanging up, video on or off) disturbs nothing else.
        if (target && target->callActive())
            return false;
        for (const Controllers::CommunicationSession* other : sessions) {
            if (other != target && callInProgress(other))
                return true;
        }
        return false;
    // A target already running its own share only turns it off, which disturbs nothing else.
    case Action::StartSharing:
        if (target && ownShareRuns(target))
            return false;
        for (const Controllers::CommunicationSession* other : sessions) {
            if (other != target && ownShareRuns(other))
                return true;
        }
        return false;
    default:
        return false;
    }
}

// --- carrying out -----------------------------------------------------------------------------------------------

QList<Contacts::IContact*> ActionEngine::contactsOf(Actions::Source* source)
{
    // Each source kind yields its contacts: a contact itself, an entry's or session's contact, a
    // group's members, or a composite's contacts.
    QList<Contacts::IContact*> contacts;
    if (auto* contact = qobject_cast<Contacts::IContact*>(source)) {
        contacts.append(contact);
    } else if (auto* entry = qobject_cast<Models::TimelineEntry*>(source)) {
        appendOnce(contacts, entry->getContact());
    } else if (auto* group = qobject_cast<Contacts::IGroup*>(source)) {
        // Group members come from the group's parent store; without one the list stays empty.
        if (auto* store = qobject_cast<Contacts::Contacts*>(group->parent()))
            contacts = store->groupMembers(group->getId());
    } else if (auto* session = qobject_cast<Controllers::CommunicationSession*>(source)) {
        appendOnce(contacts, qobject_cast<Contacts::IContact*>(session->getContact()));
    } else if (auto* mixed = qobject_cast<Actions::MixedSourceComposite*>(source)) {
        if (mixed->getContactComposite())
            contacts = mixed->getContactComposite()->getContacts();
    } else if (auto* composite = qobject_cast<Actions::SourceComposite*>(source)) {
        contacts = composite->getContacts();
    }
    return contacts;
}

Controllers::CommunicationSession* ActionEngine::sessionOf(Actions::Source* source)
{
    if (auto* session = qobject_cast<Controllers::CommunicationSession*>(source))
        return session;
    // A mixed composite never has a target session, so actions on it work on its contacts.
    if (qobject_cast<Actions::MixedSourceComposite*>(source))
        return nullptr;
    if (auto* composite = qobject_cast<Actions::SourceComposite*>(source)) {
        const QList<Actions::Source*> sources = composite->getSources();
        // A composite names a target only when it holds exactly one source and that source is a
        // session.
        if (sources.size() == 1)
            return qobject_cast<Controllers::CommunicationSession*>(sources.first());
    }
    return nullptr;
}

void ActionEngine::carryOut(const ActionData& data, Actions::Source* source, Sessions::SessionManagerBase* session)
{
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    const Action::Id id = data.getId();
    // The action is recorded before the controller check, so even actions that do nothing appear;
    // a null source records type -1.
    Simulator::instance().record(QStringLiteral("Orbic::Actions::carryOut"),
                                 {int(id), data.getPropertyType(), source ? source->getSourceType() : -1});
    if (!controller) {
        LATTIX_LOG(3, "AppLogger") << "Action " << int(id) << ": the session has no communications";
        return;
    }
    const QList<Contacts::IContact*> contacts = contactsOf(source);
    Controllers::CommunicationSession* target = sessionOf(source);
    auto* mixed = qobject_cast<Actions::MixedSourceComposite*>(source);
    auto* composite = qobject_cast<Actions::SourceComposite*>(source);

    // Contacts brought into the selected communications.
    if (mixed) {
        // For a mixed source the action id is ignored. Every contact's id is joined with commas
        // and the same list goes to each selected session. Example: ids 4 and 9 give "4,9".
        const QList<Controllers::CommunicationSession*> sessions =
            mixed->getActiveCommsComposite() ? mixed->getActiveCommsComposite()->getCommunicationSessions()
                                             : QList<Controllers::CommunicationSession*>();
        QStringList ids;
        for (const Contacts::IContact* contact : contacts)
            ids.append(QString::number(contact->getId()));
        for (Controllers::CommunicationSession* comms : sessions)
            comms->addParticipants(ids.join(QLatin1Char(',')));
        return;
    }

    switch (id) {
    case Action::AnswerCall:
    case Action::AnswerCallFromPhone:
        // Picking up the ringing line of a colleague.
        for (Contacts::IContact* contact : contacts) {
            // One call is made per ringing contact, with property key 0; AnswerCall starts a Call
            // and AnswerCallFromPhone a CallFromPhone.
            controller->createCall({Contacts::ContactPtr(contact)}, Contacts::Properties::Key(0),
                                   id == Action::AnswerCall ? Action::Call : Action::CallFromPhone);
        }
        break;
    case Action::Chat:
        // Chat on a session toggles: an active chat closes, otherwise a one-to-one chat starts in
        // it.
        if (target) {
            if (target->chatActive())
                target->closeChat();
            else
                controller->startChatIn(target, Controllers::ChatType::OneToOne, QString());
        } else if (!contacts.isEmpty()) {
            controller->createChat(pointers(contacts));
        }
        break;
    case Action::Call:
    case Action::CallFromPhone:
        if (target) {
            // Call tests callActive and CallFromPhone tests vexaCallActive. When the chosen kind
            // is active the session closes; when a call of the other kind is active nothing
            // happens; otherwise a call starts.
            const bool active = id == Action::Call ? target->callActive() : target->vexaCallActive();
            if (active)
                target->close();
            else if (!target->callActive())
                controller->startCallIn(target, id, QString());
        } else if (!contacts.isEmpty()) {
            // The property type carries the number kind chosen through addNumbers' sub-actions.
            controller->createCall(pointers(contacts), Contacts::Properties::Key(data.getPropertyType()), id);
        }
        break;
    case Action::VideoCall:
        if (target && target->callActive()) {
            // Adding or removing the video of the call.
            QPointer<CallBasePtr> call = target->getCall().Ptr();
            // The new video state is the opposite of the current one: video on sets NotInACall,
            // video off sets InACall.
            const bool on = videoOn(target);
            // The QPointer, checked inside the lambda, covers a call destroyed before the
            // scheduled answer runs.
            Simulator::instance().schedule(QStringLiteral("answer"), call, [call, on]() {
                if (call)
                    CallEngine::setVideoState(call.data(), on ? CallBasePtr::NotInACall : CallBasePtr::InACall);
            });
        } else if (target) {
            controller->startCallIn(target, id, QString());
        } else if (!contacts.isEmpty()) {
            controller->createCall(pointers(contacts), Contacts::Properties::Key(data.getPropertyType()), id);
        }
        break;
    case Action::StartSharing:
        // Sharing needs a target session; contact sources do nothing.
        if (target)
            controller->toggleShare(target);
        break;
    case Action::JoinRoom:
        for (const Contacts::IContact* contact : contacts) {
            const QString room = contact->getProperty(Contacts::Properties::ChatRoomAddress).toString();
            if (!room.isEmpty())
                controller->createGroupChat(room, Controllers::ChatType::RoomGroupChat);
        }
        break;
    case Action::Email: {
        QStringList addresses;
        for (const Contacts::IContact* contact : contacts) {
            const QString address = contact->getProperty(Contacts::Properties::Email).toString();
            if (!address.isEmpty())
                addresses.append(address);
        }
        if (addresses.isEmpty())
            break;
        // Example: addresses a and b give "mailto:a,b".
        const QUrl mail(QStringLiteral("mailto:") + addresses.join(QLatin1Char(',')));
        Simulator::instance().record(QStringLiteral("Orbic::Actions::openMail"), {mail.toString()});
        // The desktop's mail program only in the program's own run.
        if (Simulator::instance().systemDevices)
            QDesktopServices::openUrl(mail);
        break;
    }
    case Action::RetrieveParkedCallHere:
    case Action::RetrieveParkedCallOnPhone:
    case Action::PullCall:
        controller->callServiceCode(id);
        break;
    case Action::TestCall:
        controller->createTestCall();
        break;
    case Action::EndAllCalls:
    case Action::EndAllChats: {
        // A composite's sessions are used, otherwise just the target, which may be null and is
        // then skipped.
        const QList<Controllers::CommunicationSession*> sessions =
            composite ? composite->getCommunicationSessions() : QList<Controllers::CommunicationSession*>{target};
        for (Controllers::CommunicationSession* comms : sessions) {
            if (!comms)
                continue;
            // EndAllCalls closes only sessions with an active call, and EndAllChats closes only
            // chats that are active.
            if (id == Action::EndAllCalls && comms->callActive())
                comms->close();
            else if (id == Action::EndAllChats && comms->chatActive())
                comms->closeChat();
        }
        break;
    }
    case Action::Conference:
    case Action::Transfer:
        // Transfer passes true and Conference false; only composite sources are joined.
        if (composite)
            controller->joinCalls(composite->getCommunicationSessions(), id == Action::Transfer);
        break;
    case Action::CopyGuestJoinLink:
    case Action::ResetGuestJoinLink:
        // session cannot be null here, because a null session leaves the controller null and
        // returned above.
        if (Controllers::GuestHandler* guests = session->guestHandler()) {
            if (id == Action::CopyGuestJoinLink)
                guests->requestInvitation();
            else
                guests->resetInvitation();
        }
        break;
    default:
        break;
    }
}

} // namespace Detail
} // namespace Orbic
