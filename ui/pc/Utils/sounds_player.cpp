/*
 * Implements the sound players. Each TemporaryFilePlayer asks the media engine's audio handler,
 * reached through MediaHandlerBase::m_This, for a FilePlayer for its file, and drives that
 * FilePlayer with stop and play. The ringer and alert players read their file from the per-user
 * settings. When no file is stored, they take the flagged entry of the bundled ring-signal list
 * and store it, so later constructions find it in the settings. Previews share a function-local
 * pool of player pointers. A destroyed player nulls its own slot, so playFile and
 * deletePooledPlayers can treat null as free.
 */
#include "Utils/sounds_player.h"

#include "Utils/logging.h"

#include <Lattix/Bytes.h>
#include <Lattix/Xml/Parser.h>
#include <Orbic/MediaEngine/FilePlayer.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/MediaHandlerBase.h>
#include <Orbic/Settings.h>

#include <QFile>
#include <QList>
#include <QTextStream>

namespace Utils {
namespace Sounds {

namespace {

const char* const KDefaultRinger = "settings/sounds/defaultRinger";
const char* const KDefaultBlfAlert = "settings/sounds/defaultRediVavezoded";
const char* const KCallWaiting = ":/sounds/call_waiting.wav";

// Null when no media engine exists yet or it has no audio handler. Callers then leave the player
// without a FilePlayer.
Orbic::MediaEngine::IMediaHandlerAudio* audioHandler()
{
    Orbic::MediaEngine::MediaHandlerBase* engine = Orbic::MediaEngine::MediaHandlerBase::m_This;
    return engine ? engine->GetMediaHandlerAudio() : nullptr;
}

// A fresh per-user Settings object on each call, so the value is current. A missing key gives an
// empty string.
QString storedText(const char* key)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QLatin1String(key)).toString();
}

// The file of the first ring signal of the list flagged with `marker` ("default", "defaultRediVavezoded"); it is
// stored under `key` at once. Empty, and nothing stored, when the list cannot be read or flags none.
QString defaultFromRingSignals(const char* marker, const char* key)
{
    QFile file(QStringLiteral(":/sounds/ring_signals.xml"));
    // An unreadable resource returns empty and stores nothing, so the next construction tries the
    // list again.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QString text = stream.readAll();
    file.close();

    const QString found = defaultRingSignalFile(text, marker);
    // Only a found file is written, so the stored setting is never overwritten with an empty name
    // here.
    if (!found.isEmpty())
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(key), found);
    return found;
}

// The preview pool: a slot is null when it is free. The list only grows.
QList<TemporaryFilePlayer*>& previewPool()
{
    // A function-local static, created on first use. Entries are nulled, never removed, so slot
    // indices stay stable.
    static QList<TemporaryFilePlayer*> pool;
    return pool;
}

} // namespace

QString defaultRingSignalFile(const QString& list, const char* marker)
{
    // The text is decoded already: an encoding the document declares must not decode it a second time.
    const Lattix::Xml::ElementPtr root = Lattix::Xml::Parser::parse(QSTB(list), Lattix::Xml::Parser::Utf8);
    if (!root)
        return QString();
    // Only direct children of the root are examined, in document order. With two flagged "ringer"
    // entries, the earlier one wins. A missing attribute reads as empty, so an entry without the
    // marker is skipped, and a flagged entry without "file" yields an empty name.
    for (const Lattix::Xml::ElementPtr& child : root->Children()) {
        if (!child || !(child->Name() == "ringer"))
            continue;
        if (!(child->getAttribute(marker, "").Value() == "true"))
            continue;
        return BTQS(child->getAttribute("file", "").Value());
    }
    return QString();
}

// --- TemporaryFilePlayer -----------------------------------------------------------------------------------------

TemporaryFilePlayer::TemporaryFilePlayer(const QString& file, QObject* parent)
    : QObject(parent)
    , m_loops(1)
    , m_file(file)
{
    // An empty name makes setFile return early, leaving no FilePlayer. The ringer and alert
    // subclasses start this way and call setFile again once they know their file.
    setFile(file);
}

TemporaryFilePlayer::~TemporaryFilePlayer()
{
    // The QPointer is null if the FilePlayer was already destroyed, so only a live one is stopped
    // and deleted.
    if (m_audioPlayer) {
        m_audioPlayer->stop();
        delete m_audioPlayer.data();
    }
    // A pooled player that its owner deletes leaves its slot free.
    QList<TemporaryFilePlayer*>& pool = previewPool();
    // Only preview players are in the pool; for the fixed-sound players indexOf gives -1 and
    // nothing changes.
    const int slot = pool.indexOf(this);
    if (slot >= 0)
        pool[slot] = nullptr;
}

void TemporaryFilePlayer::setFile(const QString& file)
{
    if (file.isEmpty())
        return;
    // The old sound is stopped before its FilePlayer is deleted, so changing the file never leaves
    // the previous sound running.
    stop();
    delete m_audioPlayer.data();
    m_audioPlayer = nullptr;
    m_file = file;
    // With no engine at this moment, m_audioPlayer stays null and play() does nothing until a
    // later setFile finds one.
    if (Orbic::MediaEngine::IMediaHandlerAudio* audio = audioHandler())
        m_audioPlayer = audio->createFilePlayer(file);
}

bool TemporaryFilePlayer::isIdle() const
{
    return !m_audioPlayer || !m_audioPlayer->isPlaying();
}

void TemporaryFilePlayer::play()
{
    if (!m_audioPlayer)
        return;
    // Stopping first makes play() on a playing player restart the sound instead of continuing it.
    m_audioPlayer->stop();
    // Loops 1 plays once; any other value, 0 and negatives included, asks the FilePlayer to
    // repeat.
    const bool started = m_audioPlayer->play(m_loops != 1);
    if (!started)
        APP_LOG(3) << "Error playing audio; probably no audio output device available";
    // afterPlay is called on the handler whether or not the start succeeded.
    if (Orbic::MediaEngine::IMediaHandlerAudio* audio = audioHandler())
        audio->afterPlay();
    if (started)
        emit playStarted();
}

void TemporaryFilePlayer::stop()
{
    if (m_audioPlayer)
        m_audioPlayer->stop();
}

// --- SettingsBoolPlayer and the players of fixed sounds -------------------------------------------------------------

SettingsBoolPlayer::SettingsBoolPlayer(const QString& settingsKey, const QString& file, QObject* parent)
    : TemporaryFilePlayer(file, parent)
    , m_settingsKey(settingsKey)
{
}

SettingsBoolPlayer::~SettingsBoolPlayer() = default;

void SettingsBoolPlayer::play()
{
    // The flag is read at every call, with true as the default, so a missing key plays. A false
    // flag blocks only play(); stop() still reaches the base.
    if (Orbic::Settings(Orbic::Settings::UserSettings).value(m_settingsKey, true).toBool())
        TemporaryFilePlayer::play();
}

IncomingMessagePlayer::IncomingMessagePlayer(QObject* parent)
    : SettingsBoolPlayer(QStringLiteral("settings/sounds/incomingMessageEnabled"),
                         QStringLiteral(":/sounds/incoming_message.wav"), parent)
{
}

IncomingMessagePlayer::~IncomingMessagePlayer() = default;

IncomingCallPlayer::IncomingCallPlayer(QObject* parent)
    : SettingsBoolPlayer(QStringLiteral("settings/sounds/incomingCallEnabled"), QString(), parent)
{
    QString file = storedText(KDefaultRinger);
    // The field follows the stored setting even when it is empty, because setFile ignores an empty
    // name.
    setFileField(file);
    if (file.isEmpty())
        file = defaultFromRingSignals("default", KDefaultRinger);
    setFile(file);
}

IncomingCallPlayer::~IncomingCallPlayer() = default;

void IncomingCallPlayer::onPreferencesChanged(bool alternativeRing)
{
    // For example, true gives ":/sounds/call_waiting.wav". False goes back to the stored ringer,
    // which may be empty.
    const QString wanted = alternativeRing ? QString::fromLatin1(KCallWaiting) : storedText(KDefaultRinger);
    // The same sound again changes nothing, and a ring in progress continues without a break.
    if (wanted == file())
        return;
    // A ringer that sounds goes on with the new sound: a call must never ring silently because the other call
    // ended or began meanwhile.
    const bool playing = !isIdle();
    // With an empty name, the field is emptied, but setFile keeps the previous sound loaded and
    // does not stop it. The restart below is skipped as well.
    setFileField(wanted);
    setFile(wanted);
    // setFile stopped the old sound, so a ring that was playing starts over with the new file.
    if (playing && !wanted.isEmpty())
        play();
}

BlfRingPlayer::BlfRingPlayer(QObject* parent)
    : TemporaryFilePlayer(QString(), parent)
{
    QString file = storedText(KDefaultBlfAlert);
    setFileField(file);
    if (file.isEmpty())
        file = defaultFromRingSignals("defaultRediVavezoded", KDefaultBlfAlert);
    setFile(file);
}

BlfRingPlayer::~BlfRingPlayer() = default;

void BlfRingPlayer::onPreferencesChanged()
{
    const QString wanted = storedText(KDefaultBlfAlert);
    if (wanted == file())
        return;
    // Unlike the ringer, a playing alert is not restarted: setFile stops it, and it stays silent
    // until the next play().
    setFileField(wanted);
    setFile(wanted);
}

// --- previews -----------------------------------------------------------------------------------------------------

TemporaryFilePlayer* playFile(const QString& file, QObject* parent, bool stopOthers)
{
    // An empty name changes neither the pool nor any player.
    if (file.isEmpty()) {
        APP_LOG(3) << "No sound file to play";
        return nullptr;
    }
    QList<TemporaryFilePlayer*>& pool = previewPool();
    int slot = -1;
    // Every pooled player is deleted, which nulls all slots, and slot 0 is reused. The first entry
    // is appended only when the pool has never been used.
    if (stopOthers) {
        deletePooledPlayers();
        if (pool.isEmpty())
            pool.append(nullptr);
        slot = 0;
    } else {
        // The first null or idle slot wins. For example, [playing, idle, null] gives slot 1, and
        // [playing] appends slot 1.
        for (int i = 0; i < pool.size(); ++i) {
            if (!pool.at(i) || pool.at(i)->isIdle()) {
                slot = i;
                break;
            }
        }
        if (slot < 0) {
            pool.append(nullptr);
            slot = pool.size() - 1;
        }
        // A reused slot's finished player goes first (its destructor frees the slot).
        delete pool.at(slot);
    }
    // The new player takes `parent`. The pool keeps only a plain pointer to it.
    auto* player = new TemporaryFilePlayer(file, parent);
    pool[slot] = player;
    // Without a media engine the player is silent, but it is still returned and occupies the slot.
    // Since isIdle is true, the next preview reuses that slot.
    player->play();
    return player;
}

void deletePooledPlayers()
{
    QList<TemporaryFilePlayer*>& pool = previewPool();
    for (int i = 0; i < pool.size(); ++i) {
        TemporaryFilePlayer* player = pool.at(i);
        // The slot is nulled before the delete, so the destructor's indexOf finds nothing and no
        // slot holds a dangling pointer.
        pool[i] = nullptr;
        delete player;
    }
}

} // namespace Sounds
} // namespace Utils
