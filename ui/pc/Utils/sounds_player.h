#pragma once

// The program's sounds. A player holds one sound file and hands it to the core's media engine, which owns the
// audio device; users create a player once, keep it, and start and stop it through play() and stop() (often by
// connecting a signal to them). Previews go through playFile, which keeps a pool of throw-away players.

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace MediaEngine {
class FilePlayer;
}
} // namespace Orbic

namespace Utils {
namespace Sounds {

// Plays one file, once (loops 1) or repeatedly until stop() (any other loops value). Silent until play(); play() on
// a playing player starts the sound again. Without a media engine when the file is set, the player stays silent
// until the file is set again.
class TemporaryFilePlayer : public QObject
{
    Q_OBJECT

public:
    TemporaryFilePlayer(const QString& file, QObject* parent);
    ~TemporaryFilePlayer() override;

    // Replaces the sound; an empty name keeps the current one.
    void setFile(const QString& file);
    QString file() const { return m_file; }

    // Takes effect at the next play().
    void setLoops(int loops) { m_loops = loops; }
    int loops() const { return m_loops; }

    // True when the player has no sound of the media engine or its sound is not playing.
    bool isIdle() const;

public slots:
    virtual void play();
    virtual void stop();

signals:
    // The media engine started the sound (each play() that reached it and did not fail).
    void playStarted();

protected:
    // The file field alone, for subclasses that follow a setting (setFile ignores empty names).
    void setFileField(const QString& file) { m_file = file; }

private:
    QPointer<Orbic::MediaEngine::FilePlayer> m_audioPlayer;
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

// ":/sounds/incoming_message.wav", switched by "settings/sounds/incomingMessageEnabled".
class IncomingMessagePlayer : public SettingsBoolPlayer
{
    Q_OBJECT

public:
    explicit IncomingMessagePlayer(QObject* parent);
    ~IncomingMessagePlayer() override;
};

// The incoming-call ringer: the user's ring signal ("settings/sounds/defaultRinger", else the ring-signal list's
// default, which is then stored), or ":/sounds/call_waiting.wav" while another call is in progress; switched by
// "settings/sounds/incomingCallEnabled".
class IncomingCallPlayer : public SettingsBoolPlayer
{
    Q_OBJECT

public:
    explicit IncomingCallPlayer(QObject* parent);
    ~IncomingCallPlayer() override;

private slots:
    // Picks the sound again: the call-waiting sound with `alternativeRing`, else the stored ring signal. A ringer
    // that is playing goes on with the new sound at once.
    void onPreferencesChanged(bool alternativeRing);
};

// The team-telephony alert: "settings/sounds/defaultRediVavezoded", else the ring-signal list's default for it.
class BlfRingPlayer : public TemporaryFilePlayer
{
    Q_OBJECT

public:
    explicit BlfRingPlayer(QObject* parent);
    ~BlfRingPlayer() override;

private slots:
    void onPreferencesChanged();
};

// Plays a file (a resource path or a file on disk) once through the pool of preview players made with `parent`,
// reusing a free or idle slot. With `stopOthers` every pooled player goes first, so that one preview stops any
// other. Returns the player (owned by `parent`, or by the pool without one); null, with nothing done, for an empty
// file name.
TemporaryFilePlayer* playFile(const QString& file, QObject* parent, bool stopOthers);

// The file of the first "ringer" of a ring-signal list (the text of ":/sounds/ring_signals.xml") whose `marker`
// attribute ("default", "defaultRediVavezoded") is "true"; empty when the list is not well-formed XML or flags none.
QString defaultRingSignalFile(const QString& list, const char* marker);
// Deletes every pooled player; their slots become free.
void deletePooledPlayers();

} // namespace Sounds
} // namespace Utils
