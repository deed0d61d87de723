#pragma once

// The simulated media engine's access to calls and to the audio device.

#include <Orbic/MediaEngine/Call.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>

#include <QIODevice>
#include <QList>
#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
class CommsSessionController;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Detail {

// The calls the data file's "incomingCalls" place to the user, for the controller's session.
void startScriptedCalls(Controllers::CommsSessionController* controller);
// The driver's control of calls and sounds back to the start.
void resetCommsControl();
// The user's own Vu Devo conference as the data's "vuDevoConference" describes it (its participants, who is muted);
// an own conference that runs already is left as it is.
void startOwnVuDevo(Sessions::SessionManagerBase* session);


class CallEngine
{
public:
    static void setState(MediaEngine::CallBasePtr* call, int state)
    {
        call->setCallState(MediaEngine::CallBasePtr::CallState(state));
    }
    static void setVideoState(MediaEngine::CallBasePtr* call, int state)
    {
        call->setVideoState(MediaEngine::CallBasePtr::CallState(state));
    }
    static void setType(MediaEngine::CallBasePtr* call, int type)
    {
        call->setCallType(MediaEngine::CallBasePtr::CallType(type));
    }
    static void setAddresses(MediaEngine::CallBasePtr* call, const QString& remote, const QString& executive,
                             bool executiveCall)
    {
        call->setRemoteUri(remote.isEmpty() ? Lattix::Sip::UriPtr() : Lattix::Sip::Uri::parse(remote));
        call->setExecutiveUri(executive.isEmpty() ? Lattix::Sip::UriPtr() : Lattix::Sip::Uri::parse(executive));
        call->setExecutive(executiveCall);
    }
    static void end(MediaEngine::CallBasePtr* call) { call->end(); }
    // Follows a session's new call: its state, video and answer reach the session; its confirmations come from
    // the session's call controller.
    static void attach(Controllers::CommunicationSession* session, MediaEngine::CallBasePtr* call);
    // The call controller that asks for confirmations of the call (the session's SIP call controller).
    static void setController(MediaEngine::CallBasePtr* call, MediaEngine::CallControllerBase* controller)
    {
        call->m_controller = controller;
    }
};

// Every live call of the engine; tells when a call is made, changes its state or goes.
class CallRegistry : public QObject
{
    Q_OBJECT

public:
    static CallRegistry& instance();

    void add(MediaEngine::CallBasePtr* call);
    QList<MediaEngine::CallBasePtr*> calls() const;

signals:
    void changed();

private:
    QList<QPointer<MediaEngine::CallBasePtr>> m_calls;
};

// The audio device of the simulated engine: volume 0-100 and mute; every change is reported later.
class AudioHandler : public MediaEngine::IMediaHandlerAudio
{
    Q_OBJECT

public:
    AudioHandler(int volume, bool mute, QObject* parent);
    ~AudioHandler() override;

    void setOutputVolume(int volume) override;
    int getOutputVolume() const override { return m_volume; }
    bool getOutputMute() const override { return m_mute; }
    void setOutputMute(bool mute) override;
    void prepareSettings() override;
    void setAgc(bool enabled) override;
    void setRecordingDirectory(const QString& directory) override;
    bool getOutputDevices(QList<MediaEngine::AudioDevice>& devices) const override;
    bool getInputDevices(QList<MediaEngine::AudioDevice>& devices) const override;
    void applyDeviceSettings() override;
    bool startInputLevelMonitor(bool enable) override;
    bool getInputLevel(int& level, bool peak) override;
    void stopInputLevelMonitor() override;
    MediaEngine::FilePlayer* createFilePlayer(const QString& path) override;
    void afterPlay() override;

    // Driver side: the fixed device lists (announced at once) and the microphone level.
    void setDevices(const QList<MediaEngine::AudioDevice>& outputs, const QList<MediaEngine::AudioDevice>& inputs);
    void setInputLevel(int level) { m_inputLevel = level; }
    bool isMetering() const { return m_metering; }

    // A change on the device itself, reported at once.
    void deviceVolumeChanged(int volume);
    void deviceMuteChanged(bool mute);

public slots:
    void volumeUp() override;
    void volumeDown() override;

private:
    void ensureFixedDevices() const;
    void startSystemMetering();
    void readSystemInput();

    int m_volume;
    bool m_mute;
    // The devices of the data file (or set by the driver); the program's own run lists the system's devices.
    mutable bool m_fixedDevicesRead = false;
    mutable QList<MediaEngine::AudioDevice> m_fixedOutputs;
    mutable QList<MediaEngine::AudioDevice> m_fixedInputs;
    bool m_metering = false;
    int m_inputLevel = 0;
    QPointer<QObject> m_systemInput;
    QPointer<QIODevice> m_systemInputDevice;
};

} // namespace Detail
} // namespace Orbic
