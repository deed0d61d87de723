#include "media_engine_configurator.h"

#include "preferences_watcher.h"

#include "Utils/logging.h"

#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Settings.h>

#include <QStandardPaths>

using Orbic::MediaEngine::IMediaHandlerVideo;

const char* const MediaEngineConfigurator::KSaveDirectoryKey = "settings/audio/saveDirectory";
const char* const MediaEngineConfigurator::KCaptureResolutionKey = "settings/video/captureresolution";
const char* const MediaEngineConfigurator::KCaptureDeviceKey = "settings/video/capturedevice";
const char* const MediaEngineConfigurator::KAgcModeKey = "audioprocessing/agc_mode";

MediaEngineConfigurator::MediaEngineConfigurator(Preferences::Watcher* watcher,
                                                 Orbic::MediaEngine::IMediaHandlerAudio* audioHandler,
                                                 Orbic::MediaEngine::IMediaHandlerVideo* videoHandler,
                                                 QObject* parent)
    : QObject(parent)
    , m_watcher(watcher)
    , m_audioHandler(audioHandler)
    , m_videoHandler(videoHandler)
{
    CONNECT4(watcher, SIGNAL(preferencesChanged()), this, SLOT(configChanged()));
    // The media engine reads some preferences itself: it learns of each burst as well.
    CONNECT4(watcher, SIGNAL(preferencesChanged()), videoHandler, SIGNAL(preferencesChanged()));
    CONNECT3(this, videoHandler, SIGNAL(cameraAdded(Orbic::MediaEngine::IMediaHandlerVideo::Camera)),
             SLOT(cameraAdded(Orbic::MediaEngine::IMediaHandlerVideo::Camera)));
    CONNECT3(this, videoHandler, SIGNAL(cameraRemoved(Orbic::MediaEngine::IMediaHandlerVideo::Camera)),
             SLOT(cameraRemoved(Orbic::MediaEngine::IMediaHandlerVideo::Camera)));

    configChanged();
}

MediaEngineConfigurator::~MediaEngineConfigurator()
{
    // The relay is a connection between two objects that outlive the configurator: it ends with it, so that the
    // engine is not told twice once a later session's configurator relays again.
    if (m_watcher && m_videoHandler) {
        QObject::disconnect(m_watcher, SIGNAL(preferencesChanged()), m_videoHandler, SIGNAL(preferencesChanged()));
    }
}

void MediaEngineConfigurator::configChanged()
{
    Orbic::Settings userSettings(Orbic::Settings::UserSettings);
    Orbic::Settings appSettings(Orbic::Settings::ApplicationSettings);
    const QString saveDirectoryKey = QString::fromLatin1(KSaveDirectoryKey);

    // A first sign-in has no recording folder yet: the documents folder gets one, and the setting shows it.
    if (userSettings.value(saveDirectoryKey).toString().isEmpty()) {
        userSettings.setValue(saveDirectoryKey,
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                                  + tr("My Recording Files"));
    }

    if (m_videoHandler) {
        // A stored 0 (or anything that is not a level) means "the engine's own level".
        const int reportedLevel = m_videoHandler->getProfileLevel();
        int resolution = userSettings.value(QString::fromLatin1(KCaptureResolutionKey), reportedLevel).toInt();
        if (resolution == 0)
            resolution = reportedLevel;

        const QByteArray device = userSettings.value(QString::fromLatin1(KCaptureDeviceKey)).toByteArray();
        APP_LOG(2) << "device: " << device;

        bool selected = false;
        if (!device.isEmpty()) {
            QList<IMediaHandlerVideo::Camera> cameras;
            m_videoHandler->getCameras(cameras);
            for (IMediaHandlerVideo::Camera& camera : cameras) {
                APP_LOG(2) << "Comparing: " << device << ", " << camera.name();
                if (camera.name() != device)
                    continue;
                // A level the camera already has wins; the stored resolution only fills in.
                int level = camera.selectedProfileLevel(nullptr, nullptr);
                if (level == -1)
                    level = resolution;
                camera.setSelectedProfileLevel(IMediaHandlerVideo::ProfileLevel(level));
                selected = m_videoHandler->selectCamera(camera);
                break;
            }
        }

        // No saved camera, not present, or refused: the camera in use keeps running, at the stored resolution.
        if (!selected) {
            IMediaHandlerVideo::Camera current = m_videoHandler->getCurrentCamera();
            if (!current.isNull())
                current.setSelectedProfileLevel(IMediaHandlerVideo::ProfileLevel(resolution));
        }
    } else {
        APP_LOG(4) << "m_videoHandler" << " failed";
    }

    APP_ASSERT_RETURN(m_audioHandler);
    m_audioHandler->prepareSettings();
    m_audioHandler->setAgc(appSettings.value(QString::fromLatin1(KAgcModeKey), true).toBool());
    m_audioHandler->setRecordingDirectory(userSettings.value(saveDirectoryKey).toString());
}

void MediaEngineConfigurator::cameraAdded(Orbic::MediaEngine::IMediaHandlerVideo::Camera camera)
{
    APP_LOG(2) << camera.dispname();
    const QByteArray device =
        Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(KCaptureDeviceKey)).toByteArray();
    // Only the saved camera is taken over when plugged in; its level was settled when the settings were applied.
    if (device.isEmpty() || device != camera.name())
        return;
    APP_LOG(2) << "Setting plugged in capture device as default";
    APP_ASSERT_RETURN(m_videoHandler);
    m_videoHandler->selectCamera(camera);
}

void MediaEngineConfigurator::cameraRemoved(Orbic::MediaEngine::IMediaHandlerVideo::Camera camera)
{
    APP_LOG(2) << camera.dispname();
}
