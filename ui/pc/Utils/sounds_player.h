#pragma once

// The program's short sounds. A player holds one sound file and plays it on request; users create a player once,
// keep it, and start and stop it through play() and stop() (often by connecting a signal to them).

#include <QObject>
#include <QPointer>
#include <QString>

class QSoundEffect;

namespace Utils {
namespace Sounds {

// Plays one file, once or repeatedly. Silent until play(); play() on a playing player starts the sound again.
class TemporaryFilePlayer : public QObject
{
    Q_OBJECT

public:
    TemporaryFilePlayer(const QString& file, QObject* parent);
    ~TemporaryFilePlayer() override;

    // Replaces the sound; an empty name keeps the current one.
    void setFile(const QString& file);
    QString file() const { return m_file; }

    // 1 plays the file once; any other value repeats it until stop().
    void setLoops(int loops) { m_loops = loops; }
    int loops() const { return m_loops; }

    // True when the player has not sounded yet or its sound is not playing.
    bool isIdle() const;

public slots:
    virtual void play();
    virtual void stop();

signals:
    // The sound was started (each play() that reaches the audio output).
    void playStarted();

private:
    QPointer<QSoundEffect> m_audioPlayer;
    int m_loops = 1;
    QString m_file;
};

// A player switched by a boolean of the per-user settings (default true), read at every play(), so a change in the
// preferences takes effect at the next sound.
class SettingsBoolPlayer : public TemporaryFilePlayer
{
    Q_OBJECT

public:
    SettingsBoolPlayer(const QString& settingsKey, const QString& file, QObject* parent);
    ~SettingsBoolPlayer() override;

    QString settingsKey() const { return m_settingsKey; }

public slots:
    void play() override;

private:
    QString m_settingsKey;
};

// The team-telephony alert of the busy-lamp field: the sound stored under "settings/sounds/defaultRediVavezoded",
// else the ring-signal list's team default (which is then stored under that key). Plays once per play(); its user
// decides when it sounds.
class BlfRingPlayer : public TemporaryFilePlayer
{
    Q_OBJECT

public:
    explicit BlfRingPlayer(QObject* parent);
    ~BlfRingPlayer() override;

private slots:
    // Takes the sound stored now; the same name changes nothing.
    void onPreferencesChanged();
};

// Plays a file (a resource path or a file on disk) once through a pool of preview players made with `parent`,
// reusing an idle one. With `stopOthers` every pooled player goes first, so that one preview stops any other.
// Returns the player that plays it (owned by the pool), or null when nothing was played.
TemporaryFilePlayer* playFile(const QString& file, QObject* parent, bool stopOthers);

} // namespace Sounds
} // namespace Utils
