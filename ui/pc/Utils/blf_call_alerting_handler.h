#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Utils {
namespace Sounds {
class BlfRingPlayer;
}

// Watches the states of the busy-lamp field's monitored lines: plays the team-telephony alert once when a line
// starts to ring (quiet while the user's own incoming-call ringer sounds, and while the user switched the alert off)
// and tells the Redi Vavezoded window whether any line rings, so that it can show itself.
class BlfCallAlertHandler : public QObject
{
    Q_OBJECT

public:
    // The state of a line that rings.
    static const int KRingingState = 3;

    // `model`: the busy-lamp contacts (the contact object in role 320); not owned.
    BlfCallAlertHandler(QAbstractItemModel* model, QObject* parent);
    ~BlfCallAlertHandler() override;

    // Watches the contacts of the model's rows and makes the player. Lines the model gains later are watched as
    // they arrive.
    void initialize();
    void initSoundPlayer();
    // Re-reads the alert switch and has the player re-read its sound; starts and stops nothing.
    void preferencesChanged();
    // Starts or stops the alert for one line, or for all with -1.
    void checkPlayingAlert(int contactId);
    void stopPlayingAlert();
    void logBlfContactStates();

    // For the owner and tests.
    Utils::Sounds::BlfRingPlayer* player() const;
    bool isPlayAlertEnabled() const { return m_playAlertEnabled; }
    bool isCallRingerPlaying() const { return m_callRingerPlaying; }
    // The last state recorded for a line (0 when the line is not recorded).
    int recordedState(int contactId) const { return m_states.value(contactId); }
    int recordedLineCount() const { return m_states.size(); }

signals:
    // After every state change of a watched line: whether any recorded line rings.
    void blfAlert(bool anyLineRinging);
    void blfSettingsChanged();

protected slots:
    void onBlfStateChanged();
    void incomingCallRingerPlaying();
    void incomingCallRingerStopped();

private slots:
    void watchModelContacts();

private:
    QPointer<Utils::Sounds::BlfRingPlayer> m_player;
    QHash<int, int> m_states;
    QPointer<QAbstractItemModel> m_model;
    bool m_callRingerPlaying = false;
    bool m_playAlertEnabled = false;
    bool m_followingModel = false;
};

} // namespace Utils
