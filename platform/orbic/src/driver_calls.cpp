// The test control of calls and communication sessions (CommsDriver), and the calls the data file lets the
// provider place to the user by itself ("incomingCalls").

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/CommsDriver.h>

#include "callengine.h"
#include "scriptedshare.h"
#include "simulator.h"
#include "soundengine.h"

#include <Lattix/Core/Logging.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace Orbic {

namespace Detail {

namespace {

// Holds the on/off switch set through setScriptedCalls as a function-local static, so every caller
// shares one flag that starts off; resetCommsControl sets it back to false.
bool& scriptedCallsOn()
{
    static bool on = false;
    return on;
}

// Scripted calls are wanted when the simulator's systemDevices setting is true or a test has
// turned the switch on; startScriptedCalls checks this only when it is called.
bool scriptedCallsWanted()
{
    return Simulator::instance().systemDevices || scriptedCallsOn();
}

} // namespace

// Returns the sound control and the scripted-call switch to their starting state, so a later
// startScriptedCalls schedules nothing unless systemDevices is set or the switch is turned on
// again.
void resetCommsControl()
{
    SoundControl::instance().reset();
    scriptedCallsOn() = false;
}

} // namespace Detail

namespace Testing {

using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;

namespace {

// Builds an address of the form "Name" <sip:number@domain> from the contact's name, its call
// address with every space removed and the simulator's default domain; e.g. a call address "555
// 1234" gives the user part 5551234. A null contact or an empty call address gives an empty
// string.
QString numberAddress(const Contacts::IContact* contact)
{
    if (!contact || contact->getCallAddress().isEmpty())
        return QString();
    return QStringLiteral("\"%1\" <sip:%2@%3>")
        .arg(contact->getName(), QString(contact->getCallAddress()).remove(QLatin1Char(' ')),
             Detail::Simulator::instance().defaultDomain());
}

} // namespace

// Null-safe step from a session to its controller, shared by the drivers that emit on the
// controller or use its contact store.
Controllers::CommsSessionController* CommsDriver::controllerOf(const CommunicationSession* session)
{
    return session ? session->m_controller.data() : nullptr;
}

// Fakes a call arriving for the user: it builds a session and a call object, fills both from
// setup, registers the session with the controller and raises the call controller's incomingCall
// signal. Without a manager or a comms controller it returns null and creates nothing.
Controllers::CommunicationSession* CommsDriver::incomingCall(Sessions::SessionManagerBase* manager,
                                                            const IncomingCall& setup)
{
    Controllers::CommsSessionController* controller = manager ? manager->commsSessionController() : nullptr;
    if (!controller)
        return nullptr;
    Contacts::Contacts* store = controller->contactStore();
    auto* session = new CommunicationSession(controller);
    session->m_incoming = true;
    session->m_transferred = setup.transferred;
    session->m_group = setup.group;
    // A contactId below zero, or a missing store, means no stored contact; the caller can then
    // only be found through remoteUri.
    Contacts::IContact* contact = setup.contactId >= 0 && store ? store->getContact(setup.contactId) : nullptr;
    // A caller the store does not know gets a temporary contact for the number (the user part of the address).
    if (!contact && store && !setup.remoteUri.isEmpty() && !setup.anonymous) {
        // If remoteUri does not parse, the whole string is used as the number; anonymous callers
        // never get a temporary contact.
        const Lattix::Sip::UriPtr remote = Lattix::Sip::Uri::parse(setup.remoteUri);
        const QString number = remote ? BTQS(Lattix::Sip::UrlDecode(remote->Username())) : setup.remoteUri;
        contact = store->getCreateContact(number, false, false);
    }
    if (contact)
        session->setContact(contact);

    // Ids come from the controller's counter, which is increased after use, so each faked call
    // takes the next free id.
    auto* call = new CallBasePtr(controller->m_nextCallId++, true);
    // earlyMedia starts the call in IncomingEarlyMedia; otherwise it waits for the user to answer.
    Detail::CallEngine::setState(call, setup.earlyMedia ? CallBasePtr::IncomingEarlyMedia : CallBasePtr::WaitingForUs);
    Detail::CallEngine::setType(call, setup.callType);
    // Without remoteUri the address is built from the contact, and stays empty when there is no
    // contact or it has no call address.
    const QString remote = setup.remoteUri.isEmpty() ? numberAddress(contact) : setup.remoteUri;
    Detail::CallEngine::setAddresses(call, remote, setup.executiveUri, setup.executiveCall);
    call->m_anonymous = setup.anonymous;
    call->m_noAlert = setup.noAlert;
    call->m_identities = setup.identities;
    if (!setup.transferringUri.isEmpty())
        call->m_transferringUri = Lattix::Sip::Uri::parse(setup.transferringUri);
    if (!setup.conferenceUri.isEmpty())
        call->m_conferenceUri = Lattix::Sip::Uri::parse(setup.conferenceUri);
    // The call is stored and attached before the session is registered and before incomingCall is
    // emitted, so the session already carries its call at both points.
    session->m_call = MediaEngine::Call(call);
    Detail::CallEngine::attach(session, call);
    // Group calls carry the Group flag in addition to Call.
    session->m_flags = CommunicationSession::Call | (setup.group ? CommunicationSession::Group : 0u);
    controller->add(session, true);
    // incomingCall is emitted only when the call has a call controller; otherwise the session is
    // still registered and returned.
    if (MediaEngine::CallControllerBase* calls = call->m_controller.data())
        emit calls->incomingCall(session->m_call);
    return session;
}

// Moves the call to whatever state the caller passes, unchecked, then emits ringing; it fails only
// when the session or its call is missing.
bool CommsDriver::ringOutgoing(CommunicationSession* session, int state)
{
    if (!session || !session->m_call)
        return false;
    Detail::CallEngine::setState(session->m_call.Ptr(), state);
    emit session->ringing(session->m_call);
    return true;
}

// Only emits the signal; the call state is left as it is.
bool CommsDriver::earlyMedia(CommunicationSession* session)
{
    if (!session)
        return false;
    emit session->earlymediaReceived();
    return true;
}

// Sets InACall directly; no signal is emitted here.
bool CommsDriver::answerCall(CommunicationSession* session)
{
    if (!session || !session->m_call)
        return false;
    Detail::CallEngine::setState(session->m_call.Ptr(), CallBasePtr::InACall);
    return true;
}

// The video state is set to UpdatingVideo before addVideoRequest is emitted, so handlers reading
// it already see the request pending.
bool CommsDriver::requestVideo(CommunicationSession* session)
{
    if (!session || !session->m_call)
        return false;
    Detail::CallEngine::setVideoState(session->m_call.Ptr(), CallBasePtr::UpdatingVideo);
    emit session->addVideoRequest(session->m_call);
    return true;
}

// Fails when the session is null or has no controller.
bool CommsDriver::callTransferred(CommunicationSession* session)
{
    Controllers::CommsSessionController* controller = controllerOf(session);
    if (!controller)
        return false;
    emit controller->callTransferred(session);
    return true;
}

// Creates a chat or call only when a flag asks for one the session lacks, then stores the flags;
// clearing a flag leaves an existing chat or call in place.
bool CommsDriver::setSessionFlags(CommunicationSession* session, unsigned flags)
{
    if (!session)
        return false;
    const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
    if ((flags & CommunicationSession::Chat) && !session->m_chat)
        session->setChat(new Controllers::ChatInterface(0, contact ? contact->getJid() : QString(), session));
    if ((flags & CommunicationSession::Call) && !session->m_call) {
        // Without a controller the id is 0; the call keeps the session's direction and starts
        // already InACall.
        auto* call = new CallBasePtr(session->m_controller ? session->m_controller->m_nextCallId++ : 0,
                                     session->m_incoming);
        Detail::CallEngine::setState(call, CallBasePtr::InACall);
        Detail::CallEngine::setAddresses(call, numberAddress(contact), QString(), false);
        session->m_call = MediaEngine::Call(call);
        Detail::CallEngine::attach(session, call);
        emit session->callChanged();
    }
    // Compared before setFlags overwrites m_flags, so chatActiveChanged fires only when the Chat
    // bit actually flips.
    const bool chatChanged = (flags & CommunicationSession::Chat) != (session->m_flags & CommunicationSession::Chat);
    session->setFlags(flags);
    if (chatChanged)
        emit session->chatActiveChanged();
    return true;
}

bool CommsDriver::setIncoming(CommunicationSession* session, bool incoming)
{
    if (!session)
        return false;
    session->m_incoming = incoming;
    return true;
}

bool CommsDriver::setTransferred(CommunicationSession* session, bool transferred)
{
    if (!session)
        return false;
    session->m_transferred = transferred;
    return true;
}

// Setting the value it already has succeeds without emitting, so listeners hear only real changes.
bool CommsDriver::setAssociatedFirstCall(CommunicationSession* session, bool associated)
{
    if (!session)
        return false;
    if (session->m_hasAssociatedFirstCall == associated)
        return true;
    session->m_hasAssociatedFirstCall = associated;
    emit session->hasAssociatedFirstCallChanged();
    return true;
}

// contactId is resolved in the store of the session's controller; a null session, missing store or
// unknown id returns false and emits nothing.
bool CommsDriver::guestRequest(CommunicationSession* session, int contactId, bool asking)
{
    Controllers::CommsSessionController* controller = controllerOf(session);
    Contacts::Contacts* store = controller ? controller->contactStore() : nullptr;
    Contacts::IContact* contact = store ? store->getContact(contactId) : nullptr;
    if (!contact)
        return false;
    if (asking)
        emit session->showGuestNotification(session, Contacts::ContactPtr(contact));
    else
        emit session->hideGuestNotification(session, Contacts::ContactPtr(contact));
    return true;
}

// allow is passed by reference, so a handler running during the emit can clear it; with no handler
// the answer stays true. False is also returned when there is no controller.
bool CommsDriver::askShareAutoAccept(CommunicationSession* session)
{
    Controllers::CommsSessionController* controller = controllerOf(session);
    if (!controller)
        return false;
    bool allow = true;
    emit controller->checkShareAutoAccept(session, allow);
    return allow;
}

// Emits one error signal, chosen by error, on the object that carries it, and returns false when
// that object is missing or no case matches. code means something different per case: a Vexa
// error, an AvailableAudioDevices value, a contact id or a transfer code.
bool CommsDriver::raiseCallError(Sessions::SessionManagerBase* manager, CallError error, int code, const QString& text,
                                 CommunicationSession* call)
{
    if (!manager)
        return false;
    auto* sip = qobject_cast<MediaEngine::SipCallController*>(manager->sipCallController());
    auto* vexa = qobject_cast<MediaEngine::VexaCallController*>(manager->vexaCallController());
    Controllers::CommsSessionController* comms = manager->commsSessionController();
    // The audio handler is reached only through the SIP controller, so both audio cases fail
    // without it.
    MediaEngine::IMediaHandlerAudio* audio = sip ? sip->GetMediaHandlerAudio() : nullptr;
    switch (error) {
    case ConferenceAddFailed:
        if (!sip)
            return false;
        emit sip->addingParticipantCallToConferenceFailed(code, text);
        return true;
    case VexaCallFailed:
        if (!vexa)
            return false;
        emit vexa->requestVexaCallErrorDialog(Vexa::VexaCallback::Error(code));
        return true;
    case AudioDevices:
        if (!sip)
            return false;
        emit sip->audioDeviceError(MediaEngine::IMediaHandlerAudio::AvailableAudioDevices(code));
        return true;
    case AudioDeviceLost:
        if (!audio)
            return false;
        emit audio->audioDeviceError();
        return true;
    case SampleRateNotSupported:
        if (!audio)
            return false;
        emit audio->audioOutputSampleRateNotSupported();
        return true;
    case VideoStartFailed:
        if (!sip)
            return false;
        emit sip->failedToStartVideo();
        return true;
    case RoomUnavailable: {
        // Here code is a contact id: code 7 looks up contact 7 and fails if the store has none.
        Contacts::Contacts* store = comms ? comms->contactStore() : nullptr;
        Contacts::IContact* contact = store ? store->getContact(code) : nullptr;
        if (!contact)
            return false;
        emit comms->errorJoiningRoom(contact);
        return true;
    }
    case EmergencyCall:
        if (!comms)
            return false;
        emit comms->emergencyCallNotification();
        return true;
    case TransferFailed:
        if (!call || !call->m_call)
            return false;
        emit call->transferFailed(call->m_call, code);
        return true;
    }
    return false;
}

// Only affects later calls of startScriptedCalls; calls already scheduled keep running.
void CommsDriver::setScriptedCalls(bool on)
{
    Detail::scriptedCallsOn() = on;
}

} // namespace Testing

namespace Detail {

namespace {

// One call of the data file that rings for the user: after `afterSeconds` from the sign-in and then every
// `everySeconds` (0: once); unanswered it stops ringing after `ringSeconds`, answered the caller hangs up after
// `talkSeconds`.
void scheduleScriptedCall(Controllers::CommsSessionController* controller, const QJsonObject& script, int delayMs)
{
    // The controller is the timer's context, so the lambda is dropped if it is destroyed first;
    // guard lets the lambda pass the controller on when it reschedules.
    QPointer<Controllers::CommsSessionController> guard(controller);
    QTimer::singleShot(delayMs, controller, [guard, script]() {
        if (!guard)
            return;
        // The session manager is expected to be the controller's QObject parent; without it the
        // call is dropped and not rescheduled.
        auto* manager = qobject_cast<Sessions::SessionManagerBase*>(guard->parent());
        if (!manager)
            return;
        // The session is still signing in: the call comes a moment later.
        if (!manager->isConnected()) {
            // Retries every second until connected, so everySeconds only starts counting once a
            // call has actually been attempted.
            scheduleScriptedCall(guard, script, 1000);
            return;
        }
        // The next repeat is scheduled before the busy check, so a call skipped for an open
        // session comes back at the next interval; e.g. everySeconds 120 retries after 120000 ms.
        const int every = script.value(QStringLiteral("everySeconds")).toInt(0);
        if (every > 0)
            scheduleScriptedCall(guard, script, every * 1000);
        Testing::IncomingCall setup;
        // Without contactId the id is -1, so there is no known caller and, with no remoteUri
        // either, the call has no contact and an empty address.
        setup.contactId = script.value(QStringLiteral("contactId")).toInt(-1);
        setup.callType = script.value(QStringLiteral("video")).toBool() ? MediaEngine::CallBasePtr::Video
                                                                  : MediaEngine::CallBasePtr::Audio;
        // One call of a contact at a time.
        Contacts::IContact* caller = guard->contactStore() ? guard->contactStore()->getContact(setup.contactId) : nullptr;
        bool busy = false;
        // Only a known caller can be busy: an id without a stored contact never blocks the call.
        for (const Controllers::CommunicationSession* open : guard->commsList())
            busy = busy || (caller && open->getContact() == caller);
        if (busy) {
            LATTIX_LOG(2, "AppLogger") << "The provider's call of " << setup.contactId << " waits: a communication is open";
            return;
        }
        LATTIX_LOG(2, "AppLogger") << "The provider places a call to the user from contact " << setup.contactId;
        Controllers::CommunicationSession* session = Testing::CommsDriver::incomingCall(manager, setup);
        if (!session)
            return;
        // Kept in a QPointer so the timers and connections below can tell whether the call object
        // still exists; each uses the call as its context.
        QPointer<MediaEngine::CallBasePtr> call(session->getCall().Ptr());
        // Defaults are 30 seconds of ringing and 60 of talking.
        const int ring = script.value(QStringLiteral("ringSeconds")).toInt(30);
        const int talk = script.value(QStringLiteral("talkSeconds")).toInt(60);
        // Ends the call only if it is still alerting, so an answered or already ended call is left
        // alone.
        QTimer::singleShot(ring * 1000, call.data(), [call]() {
            if (call && call->isAlerting())
                CallEngine::end(call.data());
        });
        // A non-empty share object starts a scripted share each time the call emits opened.
        const QJsonObject share = script.value(QStringLiteral("share")).toObject();
        if (!share.isEmpty()) {
            QPointer<Controllers::CommunicationSession> sharing(session);
            QObject::connect(call.data(), &MediaEngine::CallBasePtr::opened, session,
                             [sharing, share]() { startScriptedShare(sharing, share); });
        }
        // The talk time counts from opening, not from the ring; e.g. answered after 10 s with
        // talkSeconds 60, the caller hangs up 70 s after the call arrived.
        QObject::connect(call.data(), &MediaEngine::CallBasePtr::opened, call.data(), [call, talk]() {
            QTimer::singleShot(talk * 1000, call.data(), [call]() {
                if (call)
                    CallEngine::end(call.data());
            });
        });
    });
}

} // namespace

// Schedules each entry of incomingCalls to ring afterSeconds from now, defaulting to 30 and
// clamping negatives to 0; entries that are not objects get every default. Nothing happens without
// a controller or when scripted calls are not wanted.
void startScriptedCalls(Controllers::CommsSessionController* controller)
{
    if (!controller || !scriptedCallsWanted())
        return;
    const QJsonArray scripts = Simulator::instance().data().value(QStringLiteral("incomingCalls")).toArray();
    for (const QJsonValue& value : scripts) {
        const QJsonObject script = value.toObject();
        scheduleScriptedCall(controller, script, qMax(0, script.value(QStringLiteral("afterSeconds")).toInt(30)) * 1000);
    }
}

} // namespace Detail
} // namespace Orbic
