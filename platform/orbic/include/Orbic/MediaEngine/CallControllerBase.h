#pragma once

#include <Orbic/MediaEngine/Call.h>

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Testing {
class Driver;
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

public slots:
    // Mutes or unmutes the microphone of the call in progress (nothing without one).
    void setInCallCallMute(bool mute);

signals:
    void inCallCallObjectChanged();
    void activeCalls(bool active);
    void outgoingCall(Orbic::MediaEngine::Call call);
    void incomingCall(Orbic::MediaEngine::Call call);

protected:
    QPointer<Orbic::MediaEngine::IMediaHandlerAudio> m_audio;
    QPointer<Orbic::MediaEngine::IMediaHandlerVideo> m_video;

private:
    friend class Orbic::Testing::Driver;
    void updateInCallCallObject();

    QPointer<Orbic::MediaEngine::CallBasePtr> m_inCallCallObject;
};

// The SIP call controller of a session.
class SipCallController : public CallControllerBase
{
    Q_OBJECT

public:
    explicit SipCallController(QObject* parent = nullptr);
    ~SipCallController() override;
};

} // namespace MediaEngine
} // namespace Orbic
