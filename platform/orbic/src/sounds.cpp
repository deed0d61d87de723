// The media engine of the process and its sound files: the engine object that MediaHandlerBase::m_This names, its
// audio side's file players, and their test control.

#include <Orbic/MediaEngine/FilePlayer.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/MediaHandlerBase.h>
#include <Orbic/MediaEngine/WebRTC/MediaHandler.h>
#include <Orbic/Testing/CommsDriver.h>

#include "callengine.h"
#include "simulator.h"
#include "soundengine.h"

#include <Lattix/Core/Logging.h>

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace Orbic {
namespace MediaEngine {

// The one engine object the rest of the program reaches; mediaEngine() sets it when it creates the
// engine.
MediaHandlerBase* MediaHandlerBase::m_This = nullptr;

IMediaHandlerAudio* MediaHandlerBase::GetMediaHandlerAudio() const
{
    // Only the current engine has an audio side; any other handler, such as one that is no longer
    // m_This, answers null.
    return m_This == this ? Detail::engineAudio() : nullptr;
}

IMediaHandlerVideo* MediaHandlerBase::GetMediaHandlerVideo() const
{
    // No video side is simulated, so every handler answers null.
    return nullptr;
}

FilePlayer::FilePlayer(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
}

FilePlayer::~FilePlayer() = default;

FilePlayer* IMediaHandlerAudio::createFilePlayer(const QString& path)
{
    // The base makes no player; AudioHandler has its own createFilePlayer that makes
    // SimulatedFilePlayer objects.
    Q_UNUSED(path)
    return nullptr;
}

void IMediaHandlerAudio::afterPlay()
{
}

} // namespace MediaEngine

namespace Detail {

namespace {

QPointer<MediaEngine::MediaHandlerBase>& engineHolder()
{
    // The QPointer clears itself when the engine is deleted, by removeMediaEngine or with its
    // application parent, so the next mediaEngine() call builds a new one.
    static QPointer<MediaEngine::MediaHandlerBase> engine;
    return engine;
}

QPointer<AudioHandler>& engineAudioHolder()
{
    // The audio handler is a child of the engine, so it is deleted with it and this pointer goes
    // null at the same moment.
    static QPointer<AudioHandler> audio;
    return audio;
}

// How long a WAV file plays: its data size over its byte rate; one second when the file cannot be read.
int durationMs(const QString& path)
{
    // Walks the RIFF chunks in the first 4096 bytes, takes the byte rate from "fmt " and stops at
    // "data". Example: 16-bit stereo at 44100 Hz has byte rate 176400, so a data chunk of 352800
    // bytes gives 2000 ms.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1000;
    const QByteArray header = file.read(4096);
    // 44 bytes is the smallest plain WAV header: 12 for RIFF, 24 for "fmt ", 8 for the data
    // chunk's header.
    if (header.size() < 44 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return 1000;
    quint32 byteRate = 0;
    int offset = 12;
    while (offset + 8 <= header.size()) {
        const QByteArray id = header.mid(offset, 4);
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + offset + 4);
        if (id == "fmt " && offset + 20 <= header.size())
            byteRate = qFromLittleEndian<quint32>(header.constData() + offset + 16);
        if (id == "data")
            return byteRate ? int(qint64(size) * 1000 / byteRate) : 1000;
        // Odd-sized chunks carry one pad byte, so a chunk of size 7 moves the offset on by 16.
        offset += 8 + int(size) + int(size & 1);
    }
    return 1000;
}

QUrl sourceOf(const QString& path)
{
    // A resource path such as ":/a.wav" becomes the URL "qrc:/a.wav"; anything without a resource
    // prefix is treated as a local file.
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + path);
    if (path.startsWith(QLatin1String("qrc:")))
        return QUrl(path);
    return QUrl::fromLocalFile(path);
}

} // namespace

MediaEngine::MediaHandlerBase* mediaEngine()
{
    QPointer<MediaEngine::MediaHandlerBase>& engine = engineHolder();
    // The engine is parented to the application object so it lives until that goes; it is
    // published through m_This before its AudioHandler child is made.
    if (!engine) {
        engine = new MediaEngine::WebRTC::MediaHandler(QCoreApplication::instance());
        MediaEngine::MediaHandlerBase::m_This = engine.data();
        engineAudioHolder() = new AudioHandler(50, false, engine.data());
        LATTIX_LOG(1, "AppLogger") << "Media engine started";
    }
    return engine.data();
}

MediaEngine::IMediaHandlerAudio* engineAudio()
{
    // Null whenever there is no engine, so callers never reach an audio side whose engine is gone.
    return engineHolder() ? engineAudioHolder().data() : nullptr;
}

void removeMediaEngine()
{
    // Deleting a null pointer does nothing, so removing an engine that does not exist is harmless;
    // the audio handler is deleted with it as its child.
    delete engineHolder().data();
}

// --- file players -----------------------------------------------------------------------------------------------

SimulatedFilePlayer::SimulatedFilePlayer(const QString& path, QObject* parent)
    : MediaEngine::FilePlayer(path, parent)
{
    // Entries of players already destroyed are dropped first, so the list does not keep growing
    // with dead pointers.
    SoundControl::instance().players.removeAll(nullptr);
    SoundControl::instance().players.append(this);
}

SimulatedFilePlayer::~SimulatedFilePlayer()
{
    // Stops a sound still playing; the effect itself is deleted with this player as its child.
    if (m_effect)
        m_effect->stop();
}

bool SimulatedFilePlayer::play(bool repeat)
{
    Simulator& simulator = Simulator::instance();
    // Every attempt is recorded before any check, so failed plays show up in the call record too.
    simulator.record(QStringLiteral("Orbic::MediaEngine::FilePlayer::play"), {path(), repeat});
    // A new play first ends the previous one, so a player never has two sounds going.
    m_playing = false;
    if (m_endTimer)
        m_endTimer->stop();
    if (m_effect)
        m_effect->stop();
    if (SoundControl::instance().failing)
        return false;
    // A "qrc:" path is checked without its "qrc" letters: "qrc:/a.wav" is looked up as ":/a.wav".
    if (!QFile::exists(path().startsWith(QLatin1String("qrc:")) ? path().mid(3) : path()))
        return false;
    m_repeat = repeat;
    if (simulator.systemDevices) {
        // The program's own run: the machine's output, when there is one to play to.
        if (!soundServerPresent())
            return false;
        // The effect is made once and reused on later plays, since a player's path never changes.
        if (!m_effect) {
            m_effect = new QSoundEffect(this);
            m_effect->setSource(sourceOf(path()));
        }
        m_effect->setLoopCount(repeat ? int(QSoundEffect::Infinite) : 1);
        m_effect->play();
        return true;
    }
    // Under the driver a repeating sound plays until stop(); a single play ends after the file's
    // length, or earlier through finishSounds().
    m_playing = true;
    if (!repeat) {
        if (!m_endTimer) {
            m_endTimer = new QTimer(this);
            m_endTimer->setSingleShot(true);
            connect(m_endTimer, &QTimer::timeout, this, &SimulatedFilePlayer::finish);
        }
        m_endTimer->start(durationMs(path().startsWith(QLatin1String("qrc:")) ? path().mid(3) : path()));
    }
    return true;
}

void SimulatedFilePlayer::stop()
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::FilePlayer::stop"), {path()});
    m_playing = false;
    if (m_endTimer)
        m_endTimer->stop();
    if (m_effect)
        m_effect->stop();
}

bool SimulatedFilePlayer::isPlaying() const
{
    // A sound still loading counts as playing, so a sound just started is not reported as stopped.
    if (m_effect)
        return m_effect->isPlaying() || m_effect->status() == QSoundEffect::Loading;
    return m_playing;
}

void SimulatedFilePlayer::finish()
{
    m_playing = false;
    if (m_endTimer)
        m_endTimer->stop();
}

MediaEngine::FilePlayer* AudioHandler::createFilePlayer(const QString& path)
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::createFilePlayer"), {path});
    // Made without a parent; its constructor adds it to SoundControl's list so the driver can see
    // it.
    return new SimulatedFilePlayer(path);
}

void AudioHandler::afterPlay()
{
}

SoundControl& SoundControl::instance()
{
    static SoundControl control;
    return control;
}

void SoundControl::reset()
{
    failing = false;
    players.removeAll(nullptr);
    // Builds the engine again if the driver had removed it.
    mediaEngine();
}

} // namespace Detail

namespace Testing {

bool CommsDriver::setMediaEngine(bool present)
{
    // Answers whether the requested state holds afterwards: an engine exists, or m_This is null.
    if (present)
        return Detail::mediaEngine() != nullptr;
    Detail::removeMediaEngine();
    return MediaEngine::MediaHandlerBase::m_This == nullptr;
}

void CommsDriver::setSoundsFail(bool fail)
{
    Detail::SoundControl::instance().failing = fail;
}

QStringList CommsDriver::playingSounds()
{
    QStringList playing;
    // Destroyed players appear as null QPointers and are skipped.
    for (const QPointer<Detail::SimulatedFilePlayer>& player : Detail::SoundControl::instance().players) {
        if (player && player->isPlaying())
            playing.append(player->path());
    }
    return playing;
}

QStringList CommsDriver::repeatingSounds()
{
    QStringList repeating;
    for (const QPointer<Detail::SimulatedFilePlayer>& player : Detail::SoundControl::instance().players) {
        if (player && player->isPlaying() && player->repeats())
            repeating.append(player->path());
    }
    return repeating;
}

int CommsDriver::finishSounds()
{
    int finished = 0;
    for (const QPointer<Detail::SimulatedFilePlayer>& player : Detail::SoundControl::instance().players) {
        // Repeating sounds keep playing; only single plays are ended, and their number is
        // returned.
        if (player && player->isPlaying() && !player->repeats()) {
            player->finish();
            ++finished;
        }
    }
    return finished;
}

int CommsDriver::soundPlayerCount()
{
    // Dead entries are purged first, so the count is of living players only.
    Detail::SoundControl::instance().players.removeAll(nullptr);
    return Detail::SoundControl::instance().players.size();
}

} // namespace Testing
} // namespace Orbic
