#pragma once

// The output volume and mute of the session's audio device for the volume sliders of the scenes
// (`mediaVolumeHelper`). The volume is remembered between sessions.

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace MediaEngine {
class IMediaHandlerAudio;
}
} // namespace Orbic

namespace Providers {

class MediaVolumeHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int systemVolume READ systemVolume NOTIFY systemVolumeChanged)
    Q_PROPERTY(bool systemMute READ systemMute NOTIFY systemMuteChanged)

public:
    static const char* const KVolumeKey; // "mediaVolume/volumelevel"

    MediaVolumeHelper(Orbic::MediaEngine::IMediaHandlerAudio* audioHandler, QObject* parent);
    ~MediaVolumeHelper() override;

    // The handler's output volume (0 without a handler) and mute (false without a handler).
    int systemVolume() const;
    bool systemMute() const;

signals:
    void systemVolumeChanged(int volume);
    void systemMuteChanged(bool mute);

public slots:
    // Passed to the handler; the change comes back through the handler's signals.
    void setSystemVolume(int volume);
    void setSystemMute(bool mute);

private slots:
    void outputMuteChanged();
    void outputVolumeChanged();

private:
    QPointer<Orbic::MediaEngine::IMediaHandlerAudio> m_audioHandler;
    // The last volume the handler reported, kept for the handler's disappearance before the helper's.
    int m_lastVolume = 0;
};

} // namespace Providers
