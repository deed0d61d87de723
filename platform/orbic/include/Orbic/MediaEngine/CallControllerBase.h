#pragma once

#include <Orbic/MediaEngine/Call.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Vexa/VexaCallback.h>

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Testing {
class Driver;
class CommsDriver;
}

namespace MediaEngine {
class IMediaHandlerAudio;
class IMediaHandlerVideo;

// The session's call controller: owner of the media engine's handlers.
class CallControllerBase : public QObject
{
    Q_OBJECT
    // The call in progress (in a call or on hold), or null while there is none.
    Q_PROPERTY(QObject* inCallCallObject READ inCallCallObject NOTIFY inCallCallObjectChanged)

public:
    explicit CallControllerBase(QObject* parent = nullptr);
    ~CallControllerBase() override;

    QObject* inCallCallObject() const;

    // The audio handler; null when the engine has none (no audio device at all).
    Orbic::MediaEngine::IMediaHandlerAudio* GetMediaHandlerAudio() const;
    // The video handler; null when the engine has none.
    Orbic::MediaEngine::IMediaHandlerVideo* GetMediaHandlerVideo() const;
    // The calls of the controller that have not ended, oldest first.
    QList<Orbic::MediaEngine::Call> getCalls() const;

public slots:
    // Mutes or unmutes the microphone of the call in progress (nothing without one).
    void setInCallCallMute(bool mute);

signals:
    void inCallCallObjectChanged();
    // Whether a call is in progress (answered, on hold); emitted on a change.
    void activeCalls(bool active);
    void outgoingCall(Orbic::MediaEngine::Call call);
    void incomingCall(Orbic::MediaEngine::Call call);
    // The user answers `incomingCall` while `activeCall` is in progress: the answer waits for the call's
    // confirm() or cbCallConfirmed(), which put the ongoing call on hold.
    void confirmIncomingCall(Orbic::MediaEngine::Call incomingCall, Orbic::MediaEngine::Call activeCall);

protected:
    QPointer<Orbic::MediaEngine::IMediaHandlerAudio> m_audio;
    QPointer<Orbic::MediaEngine::IMediaHandlerVideo> m_video;

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::CommsDriver;
    void updateInCallCallObject();

    QPointer<Orbic::MediaEngine::CallBasePtr> m_inCallCallObject;
    bool m_activeCalls = false;
};

// The SIP call controller of a session.
class SipCallController : public CallControllerBase
{
    Q_OBJECT

public:
    explicit SipCallController(QObject* parent = nullptr);
    ~SipCallController() override;

signals:
    void failedToStartVideo();
    // Adding a participant's call to a conference failed with a SIP code; `userData` names the participant.
    void addingParticipantCallToConferenceFailed(int code, const QString& userData);
    void audioDeviceError(Orbic::MediaEngine::IMediaHandlerAudio::AvailableAudioDevices availableDevices);
};

// The call controller of calls placed through the server's services interface (the user's desk phone).
class VexaCallController : public CallControllerBase
{
    Q_OBJECT

public:
    explicit VexaCallController(QObject* parent = nullptr);
    ~VexaCallController() override;

signals:
    void requestVexaCallErrorDialog(Orbic::Vexa::VexaCallback::Error error);
};

} // namespace MediaEngine
} // namespace Orbic
