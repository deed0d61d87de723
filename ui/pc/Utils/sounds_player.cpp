#include "Utils/sounds_player.h"

#include "Utils/logging.h"
#include "Utils/Settings/Helpers/ring_signal_helper.h"

#include <Orbic/Settings.h>

#include <QSoundEffect>
#include <QUrl>

namespace Utils {
namespace Sounds {

namespace {

// Resource paths (":/sounds/x.wav") become "qrc:" addresses; anything else is a file on disk.
QUrl sourceOf(const QString& file)
{
    if (file.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + file);
    if (file.startsWith(QLatin1String("qrc:")))
        return QUrl(file);
    return QUrl::fromLocalFile(file);
}

} // namespace

TemporaryFilePlayer::TemporaryFilePlayer(const QString& file, QObject* parent)
    : QObject(parent)
{
    setFile(file);
}

TemporaryFilePlayer::~TemporaryFilePlayer()
{
    if (m_audioPlayer) {
        m_audioPlayer->stop();
        delete m_audioPlayer.data();
    }
}

void TemporaryFilePlayer::setFile(const QString& file)
{
    if (file.isEmpty())
        return;
    stop();
    delete m_audioPlayer.data();
    m_file = file;
    // The audio output is opened at the first play(): a player that never sounds never touches the device.
}

bool TemporaryFilePlayer::isIdle() const
{
    return !m_audioPlayer || !m_audioPlayer->isPlaying();
}

void TemporaryFilePlayer::play()
{
    if (m_file.isEmpty())
        return;
    if (!m_audioPlayer) {
        m_audioPlayer = new QSoundEffect(this);
        QSoundEffect* effect = m_audioPlayer;
        connect(effect, &QSoundEffect::statusChanged, this, [effect]() {
            if (effect->status() == QSoundEffect::Error)
                APP_LOG(3) << "Error playing audio; probably no audio output device available";
        });
        effect->setSource(sourceOf(m_file));
    }
    m_audioPlayer->stop();
    m_audioPlayer->setLoopCount(m_loops == 1 ? 1 : int(QSoundEffect::Infinite));
    m_audioPlayer->play();
    emit playStarted();
}

void TemporaryFilePlayer::stop()
{
    if (m_audioPlayer)
        m_audioPlayer->stop();
}

SettingsBoolPlayer::SettingsBoolPlayer(const QString& settingsKey, const QString& file, QObject* parent)
    : TemporaryFilePlayer(file, parent)
    , m_settingsKey(settingsKey)
{
}

SettingsBoolPlayer::~SettingsBoolPlayer() = default;

void SettingsBoolPlayer::play()
{
    if (Orbic::Settings(Orbic::Settings::UserSettings).value(m_settingsKey, true).toBool())
        TemporaryFilePlayer::play();
}

namespace {

const char* const KDefaultRediVavezodedKey = "settings/sounds/defaultRediVavezoded";

// The ring-signal list's team-telephony default, stored under the key as it is found; empty without one.
QString defaultTeamAlert()
{
    QList<Settings::Helpers::RingSignal> signalList;
    Settings::Helpers::RingSignalHelper::loadRingSignals(signalList);
    for (const Settings::Helpers::RingSignal& entry : qAsConst(signalList)) {
        if (entry.isDefaultRediVavezoded) {
            Orbic::Settings(Orbic::Settings::UserSettings)
                .setValue(QString::fromLatin1(KDefaultRediVavezodedKey), entry.file);
            return entry.file;
        }
    }
    return QString();
}

} // namespace

BlfRingPlayer::BlfRingPlayer(QObject* parent)
    : TemporaryFilePlayer(QString(), parent)
{
    QString file =
        Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(KDefaultRediVavezodedKey)).toString();
    if (file.isEmpty())
        file = defaultTeamAlert();
    setFile(file);
}

BlfRingPlayer::~BlfRingPlayer() = default;

void BlfRingPlayer::onPreferencesChanged()
{
    const QString wanted =
        Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(KDefaultRediVavezodedKey)).toString();
    if (wanted != file())
        setFile(wanted);
}

namespace {
QList<QPointer<TemporaryFilePlayer>>& previewPool()
{
    static QList<QPointer<TemporaryFilePlayer>> pool;
    return pool;
}
} // namespace

TemporaryFilePlayer* playFile(const QString& file, QObject* parent, bool stopOthers)
{
    if (file.isEmpty()) {
        APP_LOG(3) << "No sound file to play";
        return nullptr;
    }
    QList<QPointer<TemporaryFilePlayer>>& pool = previewPool();
    pool.removeAll(nullptr);
    if (stopOthers) {
        for (const QPointer<TemporaryFilePlayer>& player : qAsConst(pool))
            delete player.data();
        pool.clear();
    }
    TemporaryFilePlayer* player = nullptr;
    for (const QPointer<TemporaryFilePlayer>& pooled : qAsConst(pool)) {
        if (pooled->isIdle()) {
            player = pooled;
            break;
        }
    }
    if (!player) {
        player = new TemporaryFilePlayer(file, parent);
        pool.append(player);
    } else {
        player->setFile(file);
    }
    player->setLoops(1);
    player->play();
    return player;
}

} // namespace Sounds
} // namespace Utils
