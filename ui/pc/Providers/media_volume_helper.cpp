/*
 * Mirrors the output volume and mute of the session's audio handler as properties with change
 * signals, and carries the volume from one session to the next through the application settings.
 * The constructor restores the saved level, or keeps the handler's current one when nothing is
 * stored, and then listens to the handler. The destructor writes the level back. The setters only
 * forward to the handler, so the notify signals fire only when the handler itself reports a
 * change.
 */
#include "Providers/media_volume_helper.h"

#include "Utils/logging.h"

#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Settings.h>

namespace Providers {

const char* const MediaVolumeHelper::KVolumeKey = "mediaVolume/volumelevel";

MediaVolumeHelper::MediaVolumeHelper(Orbic::MediaEngine::IMediaHandlerAudio* audioHandler, QObject* parent)
    : QObject(parent)
    , m_audioHandler(audioHandler)
{
    // Without a handler the constructor stops here: nothing is restored or connected, and the
    // getters report 0 and false.
    APP_ASSERT_RETURN(m_audioHandler);
    m_lastVolume = m_audioHandler->getOutputVolume();
    const Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    const int saved = settings.value(QLatin1String(KVolumeKey), m_lastVolume).toInt();
    m_audioHandler->setOutputVolume(saved);
    CONNECT4(m_audioHandler, SIGNAL(outputMuteChanged()), this, SLOT(outputMuteChanged()));
    CONNECT4(m_audioHandler, SIGNAL(outputVolumeChanged()), this, SLOT(outputVolumeChanged()));
}

MediaVolumeHelper::~MediaVolumeHelper()
{
    // Without the handler the last volume it reported is kept: writing 0 would start the next session silent.
    const int volume = m_audioHandler ? systemVolume() : m_lastVolume;
    Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QLatin1String(KVolumeKey), volume);
}

int MediaVolumeHelper::systemVolume() const
{
    return m_audioHandler ? m_audioHandler->getOutputVolume() : 0;
}

bool MediaVolumeHelper::systemMute() const
{
    return m_audioHandler ? m_audioHandler->getOutputMute() : false;
}

void MediaVolumeHelper::setSystemVolume(int volume)
{
    if (m_audioHandler)
        m_audioHandler->setOutputVolume(volume);
}

void MediaVolumeHelper::setSystemMute(bool mute)
{
    if (m_audioHandler)
        m_audioHandler->setOutputMute(mute);
}

void MediaVolumeHelper::outputMuteChanged()
{
    emit systemMuteChanged(systemMute());
}

void MediaVolumeHelper::outputVolumeChanged()
{
    // Each report refreshes the cached level, so the destructor can still store the latest value
    // if the handler is destroyed first.
    m_lastVolume = systemVolume();
    emit systemVolumeChanged(m_lastVolume);
}

} // namespace Providers
