// The driver's access to contacts, communications, calls, the executive service and the audio device.

#include <Orbic/Actions/CallServicesEnabler.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include "callengine.h"
#include "contactsupport.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

namespace Orbic {
namespace Testing {

namespace {

// Null when there is no session, no SIP call controller, or when the controller's audio media
// handler is not a Detail::AudioHandler. The three audio methods below then return false.
Detail::AudioHandler* audioHandlerOf(Sessions::SessionManagerBase* session)
{
    MediaEngine::CallControllerBase* controller = session ? session->sipCallController() : nullptr;
    return controller ? qobject_cast<Detail::AudioHandler*>(controller->GetMediaHandlerAudio()) : nullptr;
}

} // namespace

// --- contacts --------------------------------------------------------------------------------------------------

Contacts::IContact* Driver::addContact(Contacts::Contacts* store, const QJsonObject& description)
{
    if (!store)
        return nullptr;
    // The contact is built with the id from the description; a missing id reads as 0.
    Contacts::IContact* contact = store->contactFromData(description, description.value(QStringLiteral("id")).toInt());
    // If the store refuses the contact, the driver deletes it and returns null. Presence is
    // applied only to a contact that was added.
    if (!store->addContact(contact, true, false)) {
        delete contact;
        return nullptr;
    }
    Detail::applyContactPresence(contact, description);
    return contact;
}

bool Driver::removeContact(Contacts::Contacts* store, int contactId)
{
    // False for a null store; otherwise whatever the store reports for the contact with that id.
    return store && store->removeContact(store->getContact(contactId));
}

int Driver::loadGeneratedContacts(Contacts::Contacts* store, int count, int groups)
{
    // Returns 0 without a store, otherwise the store's own result.
    return store ? store->loadGenerated(count, groups) : 0;
}

Contacts::IContact* Driver::addPresenceRequest(Contacts::Contacts* store, const QJsonObject& description)
{
    return store ? store->addPresenceRequest(description) : nullptr;
}

bool Driver::setPresenceState(Contacts::IContact* contact, int state)
{
    // The presence setters return false when the contact has no presence data, rather than
    // creating it.
    if (!contact || !contact->getPresence())
        return false;
    contact->getPresence()->setInternalPresence(state);
    return true;
}

bool Driver::setAvatar(Contacts::IContact* contact, const QImage& image)
{
    if (!contact || !contact->getPresence())
        return false;
    contact->getPresence()->setAvatar(image);
    return true;
}

bool Driver::removePresenceData(Contacts::IContact* contact)
{
    // Presence must exist before it can be removed, so a second call on the same contact returns
    // false.
    if (!contact || !contact->getPresence())
        return false;
    contact->removePresence();
    return true;
}

bool Driver::setBlfState(Contacts::IContact* contact, int state)
{
    if (!contact)
        return false;
    contact->setBlfState(state);
    return true;
}

bool Driver::setReadOnly(Contacts::Contacts* store, bool readOnly)
{
    if (!store)
        return false;
    store->setReadOnlyMode(readOnly);
    return true;
}

// --- presence on demand ----------------------------------------------------------------------------------------

Presence::PresenceOnDemandHandler* Driver::setPresenceOnDemand(Sessions::SessionManagerBase* session, bool enabled)
{
    if (!session)
        return nullptr;
    if (!enabled) {
        // Disabling deletes the handler, if there is one, and announces a null handler every time,
        // even when none existed.
        delete session->m_presenceOnDemandHandler.data();
        emit session->presenceOnDemandFeatureEnabled(nullptr);
        return nullptr;
    }
    // Enabling creates the handler only once and announces it only on creation. Later calls return
    // the same handler without a signal.
    if (!session->m_presenceOnDemandHandler) {
        session->m_presenceOnDemandHandler = new Presence::PresenceOnDemandHandler(session);
        emit session->presenceOnDemandFeatureEnabled(session->m_presenceOnDemandHandler.data());
    }
    return session->m_presenceOnDemandHandler.data();
}

bool Driver::setPresenceOnDemandData(Presence::PresenceOnDemandHandler* handler, int contactId, int state,
                                     const QImage& avatar)
{
    if (!handler)
        return false;
    // Presence data is created through the handler for the given contact id, and then the state
    // and avatar are set on it.
    Presence::PresenceData* presence = handler->createPresenceData(contactId);
    presence->setInternalPresence(state);
    presence->setAvatar(avatar);
    return true;
}

// --- communications ----------------------------------------------------------------------------------------------

Controllers::CommunicationSession* Driver::createCommunicationSession(Sessions::SessionManagerBase* session,
                                                                      const SessionSetup& setup)
{
    // Needs a session that has a comms session controller. The contact store may still be null,
    // and then the contact and participants come without contact objects.
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (!controller)
        return nullptr;
    Contacts::Contacts* store = controller->contactStore();

    auto* comms = new Controllers::CommunicationSession(controller);
    comms->m_incoming = setup.incoming;
    comms->m_group = setup.group;
    // An own VuDevo session counts as a VuDevo session too.
    comms->m_vuDevo = setup.vuDevo || setup.ownVuDevo;
    comms->m_ownVuDevo = setup.ownVuDevo;
    comms->m_sessionOwner = setup.sessionOwner;
    comms->m_allowedToInvite = setup.allowedToInvite;
    comms->m_hasAssociatedFirstCall = setup.associatedFirstCall;
    // A negative contact id leaves the session without a contact.
    if (setup.contactId >= 0 && store)
        comms->setContact(store->getContact(setup.contactId));

    if (setup.flags & Controllers::CommunicationSession::Chat) {
        const auto* contact = qobject_cast<const Contacts::IContact*>(comms->getContact());
        // A group's chat is a room of its own.
        static int groupRooms = 0;
        // The room JID is the contact's JID. Without a contact, a group gets a generated JID from
        // a counter shared by every call, so the first group gets group-1 and the next group-2.
        // Any other session gets an empty JID.
        const QString roomJid = contact ? contact->getJid()
                                        : (setup.group ? QStringLiteral("group-%1@conference.halvor.example").arg(++groupRooms)
                                                       : QString());
        auto* chat = new Controllers::ChatInterface(setup.chatType, roomJid, comms);
        chat->m_broadcast = setup.broadcast;
        // The chat copies the session's combined VuDevo flag, not setup.vuDevo alone.
        chat->m_vuDevo = comms->m_vuDevo;
        chat->m_title = setup.chatTitle;
        chat->m_ownerName = setup.roomOwnerName;
        chat->m_ownerDisplayName = setup.roomOwnerDisplayName;
        chat->m_ownsRoom = setup.ownsRoom;
        comms->setChat(chat);
    }
    if (setup.flags & Controllers::CommunicationSession::Webcollab) {
        comms->m_webcollab = new Webcollab::WebcollabNew(comms);
        comms->m_webcollab->setState(setup.webcollabState);
        comms->m_webcollab->setFloorHolder(setup.floorHolder);
    }
    if (setup.withOwnParticipant && store) {
        // The own participant carries the store's own contact id text and is marked as own.
        comms->m_participants->addParticipant(new Data::CommsSessionParticipant(
            store->getOwnContactIdText(), store->getOwnContact(), true));
    }
    // Each listed id becomes a participant named by its number. Without a store, its contact is
    // null.
    for (int id : setup.participants) {
        Contacts::IContact* contact = store ? store->getContact(id) : nullptr;
        comms->m_participants->addParticipant(new Data::CommsSessionParticipant(QString::number(id), contact, false));
    }
    // The Call bit is held back until a call object exists. Flags Chat|Call give Chat here, and
    // Call is added back only after the call is built and attached.
    comms->m_flags = setup.flags & ~uint(Controllers::CommunicationSession::Call);
    if (setup.flags & Controllers::CommunicationSession::Call) {
        // Call ids come from the controller's counter, which goes up by one for each call made
        // here or in startCall.
        auto* call = new MediaEngine::CallBasePtr(controller->m_nextCallId++, setup.incoming);
        Detail::CallEngine::setState(call, setup.callState);
        Detail::CallEngine::setType(call, setup.callType);
        Detail::CallEngine::setAddresses(call, setup.remoteUri, setup.executiveUri, setup.executiveCall);
        comms->m_call = MediaEngine::Call(call);
        Detail::CallEngine::attach(comms, call);
        comms->m_flags |= Controllers::CommunicationSession::Call;
    }
    // A room of the user's is ready once it is there.
    controller->add(comms, setup.incoming, comms->m_chat && comms->m_chat->isGroupChat());
    // A call that rings for the user is announced by the call controller as well.
    if (comms->m_call && comms->m_call->isAlerting()) {
        // The announcement needs the call's own controller. A call without one is still added, but
        // it is not announced.
        if (MediaEngine::CallControllerBase* calls = comms->m_call->m_controller.data())
            emit calls->incomingCall(comms->m_call);
    }
    return comms;
}

bool Driver::startCall(Controllers::CommunicationSession* session, int state, int type, bool incoming)
{
    // A session that already has a call is refused, so a running call is never replaced.
    if (!session || !session->m_controller || session->m_call)
        return false;
    auto* call = new MediaEngine::CallBasePtr(session->m_controller->m_nextCallId++, incoming);
    Detail::CallEngine::setState(call, state);
    Detail::CallEngine::setType(call, type);
    // Unlike createCommunicationSession, this call goes through setCall, and its addresses are
    // left unset.
    session->setCall(MediaEngine::Call(call));
    return true;
}

bool Driver::setCallState(Controllers::CommunicationSession* session, int state)
{
    if (!session || !session->m_call)
        return false;
    // Both call setters need an existing call and change it in the call engine rather than on the
    // session.
    Detail::CallEngine::setState(session->m_call.Ptr(), state);
    return true;
}

bool Driver::setVideoState(Controllers::CommunicationSession* session, int state)
{
    if (!session || !session->m_call)
        return false;
    Detail::CallEngine::setVideoState(session->m_call.Ptr(), state);
    return true;
}

bool Driver::endCall(Controllers::CommunicationSession* session)
{
    if (!session || !session->m_call)
        return false;
    // The engine ends the call before the session drops it.
    Detail::CallEngine::end(session->m_call.Ptr());
    session->dropCall();
    return true;
}

bool Driver::setChatActive(Controllers::CommunicationSession* session, bool active)
{
    if (!session)
        return false;
    // Activating a session with no chat creates a type 0 chat on the contact's JID. Deactivating
    // keeps the chat object and only clears the flag.
    if (active && !session->m_chat) {
        const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
        session->setChat(new Controllers::ChatInterface(0, contact ? contact->getJid() : QString(), session));
    }
    const uint flags = active ? session->m_flags | Controllers::CommunicationSession::Chat
                              : session->m_flags & ~uint(Controllers::CommunicationSession::Chat);
    // Neither setFlags nor chatActiveChanged runs when the Chat bit already matches.
    if (flags == session->m_flags)
        return true;
    session->setFlags(flags);
    emit session->chatActiveChanged();
    return true;
}

bool Driver::setAllowedToInvite(Controllers::CommunicationSession* session, bool allowed)
{
    if (!session)
        return false;
    session->setAllowedToInvite(allowed);
    return true;
}

bool Driver::setWebcollabState(Controllers::CommunicationSession* session, int state, bool floorHolder)
{
    if (!session)
        return false;
    // A missing webcollab object is created here as a WebcollabBase, whereas
    // createCommunicationSession builds a WebcollabNew.
    if (!session->m_webcollab)
        session->m_webcollab = new Webcollab::WebcollabBase(session);
    session->m_webcollab->setState(state);
    session->m_webcollab->setFloorHolder(floorHolder);
    // The Webcollab bit follows the state: None clears it and any other state sets it. setFlags
    // runs even when the bit is unchanged.
    const uint flags = state == Webcollab::WebcollabBase::None
        ? session->m_flags & ~uint(Controllers::CommunicationSession::Webcollab)
        : session->m_flags | Controllers::CommunicationSession::Webcollab;
    session->setFlags(flags);
    return true;
}

bool Driver::addChatMessage(Controllers::CommunicationSession* session, const QString& text, bool incoming)
{
    if (!session || !session->m_chat)
        return false;
    const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
    // The sender is the session contact's JID, or empty when there is no contact, and no time is
    // passed.
    session->m_chat->getChatModel()->appendMessage(contact ? contact->getJid() : QString(), text, incoming);
    return true;
}

bool Driver::addParticipant(Controllers::CommunicationSession* session, int contactId, bool own)
{
    if (!session || !session->m_controller)
        return false;
    Contacts::Contacts* store = session->m_controller->contactStore();
    // For the own participant, 0 is used both for the store lookup and for the participant text,
    // so own with contactId 7 still gives participant 0.
    Contacts::IContact* contact = store ? store->getContact(own ? 0 : contactId) : nullptr;
    session->m_participants->addParticipant(
        new Data::CommsSessionParticipant(QString::number(own ? 0 : contactId), contact, own));
    return true;
}

bool Driver::endCommunicationSession(Controllers::CommunicationSession* session)
{
    if (!session || !session->m_controller)
        return false;
    // Teardown goes in order: the call ends first, then the flags are cleared and closed is
    // emitted while the session is still registered, and only then is it removed from the
    // controller.
    if (session->m_call)
        endCall(session);
    session->setFlags(0);
    emit session->closed();
    session->m_controller->remove(session);
    return true;
}

// --- executive and call services ------------------------------------------------------------------------------------

Controllers::ExecutiveHandler* Driver::setExecutiveHandler(Sessions::SessionManagerBase* session, bool present)
{
    if (!session)
        return nullptr;
    if (!present) {
        // Same pattern as presence on demand, but with no signal: absent deletes the handler, and
        // present creates it once and returns it.
        delete session->m_executiveHandler.data();
        return nullptr;
    }
    if (!session->m_executiveHandler)
        session->m_executiveHandler = new Controllers::ExecutiveHandler(session);
    return session->m_executiveHandler.data();
}

void Driver::setExecutiveModes(Controllers::ExecutiveHandler* handler, int contactId, const QString& nameMode,
                               const QString& numberMode)
{
    // Modes are stored as a name/number pair under the contact id. A null handler is ignored.
    if (handler)
        handler->m_modes.insert(contactId, qMakePair(nameMode, numberMode));
}

void Driver::setFeatureAccessCodes(Actions::CallServicesEnabler* enabler, const QString& retrieveCallPark,
                                   const QString& callPull)
{
    if (!enabler)
        return;
    // A null enabler is ignored; otherwise both codes are overwritten together.
    enabler->m_retrieveCallParkCode = retrieveCallPark;
    enabler->m_callPullCode = callPull;
}

// --- audio ---------------------------------------------------------------------------------------------------------

bool Driver::setOutputVolume(Sessions::SessionManagerBase* session, int volume)
{
    Detail::AudioHandler* handler = audioHandlerOf(session);
    if (!handler)
        return false;
    // The volume is passed on as given, with no range check here.
    handler->deviceVolumeChanged(volume);
    return true;
}

bool Driver::setOutputMute(Sessions::SessionManagerBase* session, bool mute)
{
    Detail::AudioHandler* handler = audioHandlerOf(session);
    if (!handler)
        return false;
    handler->deviceMuteChanged(mute);
    return true;
}

bool Driver::removeAudioHandler(Sessions::SessionManagerBase* session)
{
    Detail::AudioHandler* handler = audioHandlerOf(session);
    if (!handler)
        return false;
    // The handler is deleted outright. The result is false only when no handler was found.
    delete handler;
    return true;
}

// --- history ---------------------------------------------------------------------------------------------------------

Models::TimelineEntry* Driver::createTimelineEntry(int type, int direction, bool missed, bool newComms, QObject* parent)
{
    // The entry is created under the given parent, and newComms is written directly after
    // construction.
    auto* entry = new Models::TimelineEntry(type, direction, missed, parent);
    entry->m_newComms = newComms;
    return entry;
}

Models::TimelineEntry* Driver::createVoiceMailEntry(int subType, int mediaState, bool newComms, QObject* parent)
{
    // A voice mail entry is always incoming, with false as the second argument. The sub type and
    // newComms are set directly, while the media state goes through setMediaState.
    auto* entry = new Models::TimelineEntryVoiceMail(Models::TimelineEntry::Incoming, false, parent);
    entry->m_subType = subType;
    entry->m_newComms = newComms;
    entry->setMediaState(mediaState);
    return entry;
}

bool Driver::setTimelineEntryContact(Models::TimelineEntry* entry, Contacts::IContact* contact, const QString& address)
{
    if (!entry)
        return false;
    // Connections from the previous contact to this entry are cut first, so only the new contact's
    // actionsChanged reaches it.
    if (entry->m_contact)
        QObject::disconnect(entry->m_contact.Ptr(), nullptr, entry, nullptr);
    entry->m_contact = Contacts::ContactPtr(contact);
    // The address falls back to the contact's call address only when none is given and a contact
    // exists. A null contact with an empty address leaves the address empty.
    entry->m_address = address.isEmpty() && contact ? contact->getCallAddress() : address;
    if (contact)
        QObject::connect(contact, &Actions::Source::actionsChanged, entry, &Actions::Source::actionsChanged);
    // actionsChanged is emitted on every call, even when the contact and address are unchanged.
    emit entry->actionsChanged();
    return true;
}

bool Driver::setTimelineNewCommsCount(Models::Timeline* timeline, int count)
{
    if (!timeline)
        return false;
    // newCommsCountChanged fires only when the count really changes.
    if (timeline->m_newCommsCount != count) {
        timeline->m_newCommsCount = count;
        emit timeline->newCommsCountChanged();
    }
    return true;
}

} // namespace Testing
} // namespace Orbic
