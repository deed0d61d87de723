#pragma once

// The simulated media engine's access to calls and to the audio device.

#include <Orbic/MediaEngine/Call.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>

namespace Orbic {
namespace Detail {

class CallEngine
{
public:
    static void setState(MediaEngine::CallBasePtr* call, int state)
    {
        call->setCallState(MediaEngine::CallBasePtr::CallState(state));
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

    // A change on the device itself, reported at once.
    void deviceVolumeChanged(int volume);
    void deviceMuteChanged(bool mute);

public slots:
    void volumeUp() override;
    void volumeDown() override;

private:
    int m_volume;
    bool m_mute;
};

} // namespace Detail
} // namespace Orbic
