#pragma once

// The simulated media engine of the process (MediaHandlerBase::m_This) and its sound files. In the program's own
// run the files play through QtMultimedia when a sound server runs; under the test driver nothing sounds and every
// start and stop is recorded ("Orbic::MediaEngine::FilePlayer::play" {path, repeat} and "...::stop" {path}); a
// sound played once ends after the length of its file, or at once through the driver.

#include <Orbic/MediaEngine/FilePlayer.h>

#include <QPointer>
#include <QStringList>

class QSoundEffect;
class QTimer;

namespace Orbic {
namespace MediaEngine {
class MediaHandlerBase;
class IMediaHandlerAudio;
}

namespace Detail {

// The engine, made when missing (its audio side with it); it lives until the application object goes.
MediaEngine::MediaHandlerBase* mediaEngine();
// The audio side of the engine (sounds, device errors); null without an engine.
MediaEngine::IMediaHandlerAudio* engineAudio();
// The engine goes away (m_This becomes null); mediaEngine() makes a new one.
void removeMediaEngine();
bool soundServerPresent();

class SimulatedFilePlayer : public MediaEngine::FilePlayer
{
    Q_OBJECT

public:
    explicit SimulatedFilePlayer(const QString& path, QObject* parent = nullptr);
    ~SimulatedFilePlayer() override;

    bool play(bool repeat) override;
    void stop() override;
    bool isPlaying() const override;

    bool repeats() const { return m_repeat; }
    // A sound played once comes to its end.
    void finish();

private:
    bool m_playing = false;
    bool m_repeat = false;
    QPointer<QSoundEffect> m_effect;
    QTimer* m_endTimer = nullptr;
};

// What the driver controls of the sounds.
struct SoundControl
{
    static SoundControl& instance();

    // Every start fails, as without an output device.
    bool failing = false;
    QList<QPointer<SimulatedFilePlayer>> players;

    // Back to the start: nothing fails, an engine exists.
    void reset();
};

} // namespace Detail
} // namespace Orbic
