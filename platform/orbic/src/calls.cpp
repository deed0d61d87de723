/*
 * Implements the simulated media engine's calls, call controllers, call registry and audio device.
 * Each call adds itself to the CallRegistry singleton on construction; the registry relays every
 * call's stateChanged and destruction as changed(), and each call controller listens to it to
 * choose its in-call call and to track whether any call is active. User actions on a call are
 * recorded with the simulator and their effect is a lambda handed to the simulator's schedule
 * under "answer", not applied inline. The audio handler works the same way: requests are recorded
 * and scheduled, and the device callbacks clamp and announce each change.
 */
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/IMediaHandlerVideo.h>

#include "callengine.h"
#include "soundengine.h"
#include "videohandler.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonObject>

namespace Orbic {

namespace MediaEngine {

// --- CallBasePtr -------------------------------------------------------------------------------------------------

CallBasePtr::CallBasePtr(int callId, bool incoming, QObject* parent)
    : QObject(parent)
    , RefCountable("Orbic::MediaEngine::CallBasePtr")
    , m_callId(callId)
    , m_incoming(incoming)
{
    // Registering in the constructor lets controllers hear of the call, through changed(), before
    // any state is set on it.
    Detail::CallRegistry::instance().add(this);
}

CallBasePtr::~CallBasePtr() = default;

bool CallBasePtr::isConferenceCall() const
{
    return m_type == AudioConference || m_type == VideoConference || m_type == VexaConference;
}

void CallBasePtr::setLocalVideoRenderer(const QVariant& renderer)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::setLocalVideoRenderer"),
                                         {m_callId, renderer});
    // An invalid variant clears the renderer; a variant that holds no QObject also gives null.
    m_localRenderer = renderer.isValid() ? renderer.value<QObject*>() : nullptr;
}

void CallBasePtr::setRemoteVideoRenderer(const QVariant& renderer)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::setRemoteVideoRenderer"),
                                         {m_callId, renderer});
    m_remoteRenderer = renderer.isValid() ? renderer.value<QObject*>() : nullptr;
}

bool CallBasePtr::isAlerting() const
{
    // Only incoming calls alert, and only while waiting for us or in early media; the scheduled
    // answer step does nothing for any other call.
    return m_incoming && (m_state == WaitingForUs || m_state == IncomingEarlyMedia);
}

bool CallBasePtr::hasVideo() const
{
    // A call has video by its type, or because its video state is anything but NotInACall or
    // Disconnected, e.g. an audio call during UpdatingVideo.
    return m_type == Video || m_type == VideoConference || (m_videoState != NotInACall && m_videoState != Disconnected);
}

void CallBasePtr::setCallerName(const QString& name)
{
    if (m_callerName == name)
        return;
    m_callerName = name;
    emit callerNameChanged();
}

QString CallBasePtr::getPhoneNumber() const
{
    // The user part of the remote URI, URL-decoded; empty when there is no remote URI.
    return m_remoteUri ? QString::fromUtf8(Lattix::Sip::UrlDecode(m_remoteUri->Username()).toByteArray()) : QString();
}

QString CallBasePtr::getExecutiveName() const
{
    // Only executive calls have a name: the display name, else the user part of the executive URI.
    if (!m_executive || !m_executiveUri)
        return QString();
    const QByteArray name = m_executiveUri->DisplayName().toByteArray();
    return QString::fromUtf8(name.isEmpty() ? m_executiveUri->Username().toByteArray() : name);
}

void CallBasePtr::accept()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::accept"), {m_callId});
    // Asks for confirmation when another call is ongoing, and brings up video when the type is
    // Video.
    answer(true, true);
}

void CallBasePtr::acceptAudioOnly()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::acceptAudioOnly"), {m_callId});
    if (m_videoState == UpdatingVideo) {
        // The other side asked for video: the answer keeps the call to audio.
        Detail::Simulator::instance().schedule(QStringLiteral("answer"), this,
                                               [this]() { setVideoState(NotInACall); });
        return;
    }
    answer(false, true);
}

void CallBasePtr::confirm()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::confirm"), {m_callId});
    // Confirmation skips the question about the ongoing call, which it puts on hold, and takes
    // video only for a Video call.
    answer(m_type == Video, false);
}

void CallBasePtr::cbCallConfirmed()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::cbCallConfirmed"), {m_callId});
    answer(m_type == Video, false);
}

// The scheduled step checks again that the call exists and still alerts, since it may have been
// answered or ended in between. It finds the first other call that is InACall, Answered or
// UpdatingVideo. With askConfirmation and a controller it asks through confirmIncomingCall and
// stops; confirm() or cbCallConfirmed() come back later without asking. Otherwise the ongoing call
// goes on hold and this one goes InACall.
void CallBasePtr::answer(bool video, bool askConfirmation)
{
    QPointer<CallBasePtr> self(this);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [self, video, askConfirmation]() {
        if (!self || !self->isAlerting())
            return;
        QList<CallBasePtr*> others = Detail::CallRegistry::instance().calls();
        others.removeAll(self.data());
        CallBasePtr* ongoing = nullptr;
        for (CallBasePtr* other : others) {
            const int state = other->getCallState();
            if (state == InACall || state == Answered || state == UpdatingVideo) {
                ongoing = other;
                break;
            }
        }
        if (ongoing && askConfirmation && self->m_controller) {
            emit self->m_controller->confirmIncomingCall(Call(self.data()), Call(ongoing));
            return;
        }
        if (ongoing) {
            LATTIX_LOG(1, "AppLogger") << "Call " << ongoing->getCallId() << " is put on hold";
            ongoing->setCallState(OnHold);
        }
        self->setCallState(InACall);
        if (video && self->m_type == Video)
            self->setVideoState(InACall);
    });
}

void CallBasePtr::sendDTMF(int tone)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::sendDTMF"), {m_callId, tone});
}

void CallBasePtr::appendDTMFSequence(const QString& sequence)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::appendDTMFSequence"),
                                         {m_callId, sequence});
}

void CallBasePtr::decline()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::decline"), {m_callId});
    // Declining and closing both end the call in the scheduled step; end() ignores a call that has
    // already ended.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() { end(); });
}

void CallBasePtr::close()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::close"), {m_callId});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() { end(); });
}

void CallBasePtr::toggleHold()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::toggleHold"), {m_callId});
    // Flips only between InACall and OnHold; a call in any other state is left as it is.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        if (m_state == InACall)
            setCallState(OnHold);
        else if (m_state == OnHold)
            setCallState(InACall);
    });
}

void CallBasePtr::muteMicrophone()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::muteMicrophone"), {m_callId});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // microphoneMutedChanged fires only on an actual change, even when mute is requested
        // twice.
        if (m_muted)
            return;
        m_muted = true;
        emit microphoneMutedChanged();
    });
}

void CallBasePtr::unmuteMicrophone()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::unmuteMicrophone"), {m_callId});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        if (!m_muted)
            return;
        m_muted = false;
        emit microphoneMutedChanged();
    });
}

void CallBasePtr::lastReferenceReleased()
{
    // deleteLater puts destruction off until control returns to the event loop, past any handler
    // still running.
    deleteLater();
}

void CallBasePtr::setCallState(CallState state)
{
    if (m_state == state)
        return;
    m_state = state;
    LATTIX_LOG(1, "AppLogger") << "Call " << m_callId << " state: " << int(state);
    emit stateChanged();
    emit callStateChanged(this, state);
    // opened fires at most once: the first time the call reaches InACall, and never after end().
    if (state == InACall && !m_opened && !m_ended) {
        m_opened = true;
        emit opened();
    }
}

void CallBasePtr::setVideoState(CallState state)
{
    if (m_videoState == state)
        return;
    m_videoState = state;
    LATTIX_LOG(1, "AppLogger") << "Call " << m_callId << " video state: " << int(state);
    emit stateChanged();
    emit videoStateChanged(this, state);
}

void CallBasePtr::setCallType(CallType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void CallBasePtr::end()
{
    if (m_ended)
        return;
    // m_ended is set before the state change, so an end() called from a stateChanged handler
    // returns at once; closed comes after Disconnected.
    m_ended = true;
    setCallState(Disconnected);
    emit closed();
}

// --- call controllers --------------------------------------------------------------------------------------------

CallControllerBase::CallControllerBase(QObject* parent)
    : QObject(parent)
{
    // Connected before the first update so no registry change is missed; the first update picks up
    // calls that already exist.
    connect(&Detail::CallRegistry::instance(), &Detail::CallRegistry::changed, this,
            &CallControllerBase::updateInCallCallObject);
    updateInCallCallObject();
}

CallControllerBase::~CallControllerBase() = default;

QObject* CallControllerBase::inCallCallObject() const
{
    return m_inCallCallObject.data();
}

void CallControllerBase::setInCallCallMute(bool mute)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallControllerBase::setInCallCallMute"),
                                         {mute});
    if (!m_inCallCallObject)
        return;
    if (mute)
        m_inCallCallObject->muteMicrophone();
    else
        m_inCallCallObject->unmuteMicrophone();
}

QList<Call> CallControllerBase::getCalls() const
{
    QList<Call> calls;
    for (CallBasePtr* call : Detail::CallRegistry::instance().calls()) {
        // The registry holds the calls of every controller; only this controller's calls that are
        // not Disconnected are returned.
        if (call->m_controller == this && call->getCallState() != CallBasePtr::Disconnected)
            calls.append(Call(call));
    }
    return calls;
}

void CallControllerBase::updateInCallCallObject()
{
    // Chooses the first registered call in a connected state (in a call, updating video, any hold
    // or resuming), among all controllers' calls, not only this one's.
    CallBasePtr* inCall = nullptr;
    const QList<CallBasePtr*> calls = Detail::CallRegistry::instance().calls();
    for (CallBasePtr* call : calls) {
        switch (call->getCallState()) {
        case CallBasePtr::InACall:
        case CallBasePtr::UpdatingVideo:
        case CallBasePtr::OnHold:
        case CallBasePtr::OnHoldByPeer:
        case CallBasePtr::OnHoldBoth:
        case CallBasePtr::Resuming:
            inCall = call;
            break;
        default:
            continue;
        }
        // The break in the switch leaves only the switch; this one leaves the loop once a call is
        // found, while default moves on to the next call.
        break;
    }
    const bool active = inCall != nullptr;
    if (inCall != m_inCallCallObject.data()) {
        m_inCallCallObject = inCall;
        emit inCallCallObjectChanged();
    }
    // activeCalls fires only when the yes/no answer flips, not when another call becomes the
    // in-call call.
    if (active != m_activeCalls) {
        m_activeCalls = active;
        emit activeCalls(active);
    }
}

IMediaHandlerAudio* CallControllerBase::GetMediaHandlerAudio() const
{
    return m_audio.data();
}

SipCallController::SipCallController(QObject* parent)
    : CallControllerBase(parent)
{
    const QJsonObject audio = Detail::Simulator::instance().data().value(QStringLiteral("audio")).toObject();
    // Audio exists unless the data says present is false; volume defaults to 50 and mute to off.
    if (audio.value(QStringLiteral("present")).toBool(true)) {
        m_audio = new Detail::AudioHandler(audio.value(QStringLiteral("outputVolume")).toInt(50),
                                           audio.value(QStringLiteral("outputMute")).toBool(false), this);
    }
    m_video = Detail::createVideoHandler(this);
    // The media engine plays the session's sounds.
    Detail::mediaEngine();
}

SipCallController::~SipCallController() = default;

VexaCallController::VexaCallController(QObject* parent)
    : CallControllerBase(parent)
{
}

VexaCallController::~VexaCallController() = default;

IMediaHandlerAudio::IMediaHandlerAudio(QObject* parent)
    : QObject(parent)
{
}

IMediaHandlerAudio::~IMediaHandlerAudio() = default;

} // namespace MediaEngine

namespace Detail {

CallRegistry& CallRegistry::instance()
{
    static CallRegistry registry;
    return registry;
}

void CallRegistry::add(MediaEngine::CallBasePtr* call)
{
    // Dead guards are purged on each add, so the list does not grow with destroyed calls.
    m_calls.removeAll(nullptr);
    m_calls.append(call);
    connect(call, &MediaEngine::CallBasePtr::stateChanged, this, &CallRegistry::changed);
    // Only the address is left when destroyed() arrives: forget the guard, then tell.
    connect(call, &QObject::destroyed, this, [this]() {
        m_calls.removeAll(nullptr);
        emit changed();
    });
    emit changed();
}

QList<MediaEngine::CallBasePtr*> CallRegistry::calls() const
{
    QList<MediaEngine::CallBasePtr*> live;
    for (const QPointer<MediaEngine::CallBasePtr>& call : m_calls) {
        if (call)
            live.append(call.data());
    }
    return live;
}

// The initial volume is clamped, e.g. 120 becomes 100, and no signal fires.
AudioHandler::AudioHandler(int volume, bool mute, QObject* parent)
    : IMediaHandlerAudio(parent)
    , m_volume(qBound(0, volume, 100))
    , m_mute(mute)
{
}

AudioHandler::~AudioHandler() = default;

void AudioHandler::setOutputVolume(int volume)
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::setOutputVolume"), {volume});
    // The volume is passed on unclamped; deviceVolumeChanged clamps it when the scheduled step
    // runs.
    Simulator::instance().schedule(QStringLiteral("answer"), this, [this, volume]() { deviceVolumeChanged(volume); });
}

void AudioHandler::setOutputMute(bool mute)
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::setOutputMute"), {mute});
    Simulator::instance().schedule(QStringLiteral("answer"), this, [this, mute]() { deviceMuteChanged(mute); });
}

void AudioHandler::deviceVolumeChanged(int volume)
{
    // The device takes 0-100.
    const int bounded = qBound(0, volume, 100);
    // Example: at 95, volumeUp asks for 105, clamped to 100, so outputVolumeChanged and
    // volumeAtMaximum(true) fire; another volumeUp asks for 110, clamps to 100, equals m_volume
    // and fires nothing.
    if (bounded == m_volume)
        return;
    const int old = m_volume;
    m_volume = bounded;
    emit outputVolumeChanged();
    // The limit signals fire only when the volume moves onto or off 100 or 0.
    if ((old == 100) != (bounded == 100))
        emit volumeAtMaximum(bounded == 100);
    if ((old == 0) != (bounded == 0))
        emit volumeAtMinimum(bounded == 0);
}

void AudioHandler::deviceMuteChanged(bool mute)
{
    if (mute == m_mute)
        return;
    m_mute = mute;
    emit outputMuteChanged();
}

void AudioHandler::volumeUp()
{
    // m_volume changes only when the scheduled device step runs, so two presses before then both
    // start from the same value.
    setOutputVolume(m_volume + 10);
}

void AudioHandler::volumeDown()
{
    setOutputVolume(m_volume - 10);
}

} // namespace Detail
} // namespace Orbic
