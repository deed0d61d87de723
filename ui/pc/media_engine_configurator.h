#pragma once

#include <Orbic/MediaEngine/IMediaHandlerVideo.h>

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace MediaEngine {
class IMediaHandlerAudio;
}
} // namespace Orbic

namespace Preferences {
class Watcher;
}

// Carries the user's media preferences into the media engine: the folder for call recordings, the capture camera
// and its resolution, and the microphone's automatic gain control. Applied once at construction and again after
// every burst of settings changes; the saved camera is also selected when it is plugged in while the client runs.
// One per signed-in session; owns none of the objects it is given.
class MediaEngineConfigurator : public QObject
{
    Q_OBJECT

public:
    MediaEngineConfigurator(Preferences::Watcher* watcher, Orbic::MediaEngine::IMediaHandlerAudio* audioHandler,
                            Orbic::MediaEngine::IMediaHandlerVideo* videoHandler, QObject* parent);
    ~MediaEngineConfigurator() override;

    // Settings keys read (and, for the recording folder, written back when empty).
    static const char* const KSaveDirectoryKey;     // per-user store
    static const char* const KCaptureResolutionKey; // per-user store
    static const char* const KCaptureDeviceKey;     // per-user store
    static const char* const KAgcModeKey;           // application-wide store

protected slots:
    void configChanged();
    void cameraAdded(Orbic::MediaEngine::IMediaHandlerVideo::Camera camera);
    void cameraRemoved(Orbic::MediaEngine::IMediaHandlerVideo::Camera camera);

private:
    QPointer<Preferences::Watcher> m_watcher;
    // Guarded: the engine may drop a handler (a device goes away) while the session lives.
    QPointer<Orbic::MediaEngine::IMediaHandlerAudio> m_audioHandler;
    QPointer<Orbic::MediaEngine::IMediaHandlerVideo> m_videoHandler;
};
