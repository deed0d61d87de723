#pragma once

// Test control of the simulated media engine's cameras, audio devices and microphone level. Never used by the
// program. Under the driver the engine lists fixed devices: the data's "audio" object may name "outputDevices" and
// "inputDevices" ([{ "name", "id" }]); without them two speakers ("Simulated Speakers" sim-out-0, "Simulated
// Headset" sim-out-1) and two microphones ("Simulated Microphone" sim-in-0, "Simulated Headset Microphone"
// sim-in-1). The record holds "...IMediaHandlerAudio::applyDeviceSettings" {output id, input id, ring id},
// "...::startInputLevelMonitor" {enable} and "...::stopInputLevelMonitor". What the program gives the
// audio handler is in the driver's record: "Orbic::MediaEngine::IMediaHandlerAudio::prepareSettings", "...::setAgc"
// {bool}, "...::setRecordingDirectory" {path}; of the video handler: "Orbic::MediaEngine::IMediaHandlerVideo::
// selectCamera" {name, accepted} and "Orbic::MediaEngine::IMediaHandlerVideo::Camera::setSelectedProfileLevel"
// {name, level}.
//
// The video handler's start comes from the data's "video" object: "present" (default true), "profileLevel"
// (default 20), "cameras" (each { "name", "dispname", "profileLevel" (default -1), "refuseSelection" }) and
// "current" (the name of the camera in use; default the first camera). Without a "video" object the engine has one
// camera, "sim-camera-0" ("Simulated Camera"), in use.

#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/IMediaHandlerVideo.h>

#include <QByteArray>
#include <QString>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}

namespace Testing {

class MediaDriver
{
public:
    // The session's video handler (null when the engine has none).
    static Orbic::MediaEngine::IMediaHandlerVideo* videoHandler(Orbic::Sessions::SessionManagerBase* session);

    // A camera is plugged in: appended to the list and announced through cameraAdded() at once. A null handle
    // when the handler is not the simulated one or a camera of that name is present already.
    static Orbic::MediaEngine::IMediaHandlerVideo::Camera addCamera(Orbic::MediaEngine::IMediaHandlerVideo* handler,
                                                                    const QByteArray& name, const QString& dispname,
                                                                    int selectedProfileLevel = -1);
    // A camera is unplugged: its handles turn null, cameraRemoved() is emitted at once; when it was in use, the
    // first remaining camera (if any) takes over.
    static bool removeCamera(Orbic::MediaEngine::IMediaHandlerVideo* handler, const QByteArray& name);
    // The engine refuses (or accepts again) to capture from that camera.
    static bool setSelectionRefused(Orbic::MediaEngine::IMediaHandlerVideo* handler, const QByteArray& name,
                                    bool refused);
    // The engine's own profile level.
    static bool setProfileLevel(Orbic::MediaEngine::IMediaHandlerVideo* handler, int level);

    // The session's audio handler (null when the engine has none).
    static Orbic::MediaEngine::IMediaHandlerAudio* audioHandler(Orbic::Sessions::SessionManagerBase* session);
    // Devices are plugged in or out: the lists become these, and audioDeviceAvailabilityChanged() is emitted at once.
    static bool setAudioDevices(Orbic::MediaEngine::IMediaHandlerAudio* handler,
                                const QList<Orbic::MediaEngine::AudioDevice>& outputs,
                                const QList<Orbic::MediaEngine::AudioDevice>& inputs);
    // The level the microphone meter reads while it runs (0-32768).
    static bool setInputLevel(Orbic::MediaEngine::IMediaHandlerAudio* handler, int level);
    static bool isInputLevelMonitorRunning(Orbic::MediaEngine::IMediaHandlerAudio* handler);

private:
    MediaDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
