/*
 * Records the BLF state of every monitored line's contact, keyed by contact id, and reacts to each
 * state change. Each change is recorded first, then the alert is started or stopped for that line,
 * then any-line ringing is reported through blfAlert. Whether the alert may sound depends on the
 * user flags read in preferencesChanged and on the incoming-call ringer flag set by the ringer
 * slots. The flags start false until preferencesChanged runs, and the player exists only after
 * initialize or initSoundPlayer.
 */
#include "Utils/blf_call_alerting_handler.h"

#include "Utils/logging.h"
#include "Utils/sounds_player.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Settings.h>

#include <QAbstractItemModel>

namespace Utils {

namespace {

const int KContactRole = 320;

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

// A setting that was never stored counts as true.
bool userFlag(const char* key)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(key), true).toBool();
}

} // namespace

BlfCallAlertHandler::BlfCallAlertHandler(QAbstractItemModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
}

BlfCallAlertHandler::~BlfCallAlertHandler() = default;

Sounds::BlfRingPlayer* BlfCallAlertHandler::player() const
{
    return m_player.data();
}

void BlfCallAlertHandler::initialize()
{
    if (!m_model)
        return;
    // The m_followingModel guard keeps a second initialize from connecting the model signals
    // twice, which would rescan twice per insertion.
    watchModelContacts();
    // Lines the service reports after the window was made are watched too, not only those there at the start.
    if (!m_followingModel) {
        m_followingModel = true;
        CONNECT4(m_model.data(), SIGNAL(rowsInserted(const QModelIndex&, int, int)), this, SLOT(watchModelContacts()));
        CONNECT4(m_model.data(), SIGNAL(modelReset()), this, SLOT(watchModelContacts()));
    }
    initSoundPlayer();
}

void BlfCallAlertHandler::watchModelContacts()
{
    if (!m_model)
        return;
    // Each call rescans every row. Rows whose contact role holds no contact are skipped.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(index.data(KContactRole).value<QObject*>());
        if (!contact)
            continue;
        // Disconnecting first leaves one connection per contact across rescans; otherwise each
        // rescan would add one and a single state change would be handled several times.
        disconnect(contact, SIGNAL(blfStateChanged(Orbic::Contacts::IContact::BlfState)), this,
                   SLOT(onBlfStateChanged()));
        CONNECT4(contact, SIGNAL(blfStateChanged(Orbic::Contacts::IContact::BlfState)), this, SLOT(onBlfStateChanged()));
        // Seeding records the state without checking the alert, so a line already ringing at scan
        // time does not sound.
        m_states.insert(contact->getId(), contact->getBlfState());
    }
}

void BlfCallAlertHandler::initSoundPlayer()
{
    // At most one player is made; later calls keep it.
    if (m_player)
        return;
    APP_LOG(1) << "Creating a new sound player object";
    m_player = new Sounds::BlfRingPlayer(this);
    CONNECT4(this, SIGNAL(blfSettingsChanged()), m_player.data(), SLOT(onPreferencesChanged()));
}

void BlfCallAlertHandler::preferencesChanged()
{
    emit blfSettingsChanged();
    // The alert needs the play flag and at least one of the two window flags. Example: play yes,
    // show no, open-when-rings yes gives enabled; play no disables it whatever the others say.
    m_playAlertEnabled = userFlag("settings/playRediVavezodedAlert")
                         && (userFlag("settings/showRediVavezodedWindow")
                             || userFlag("settings/openRediVavezodedWindowWhenLineRings"));
    APP_LOG(1) << "Play alert enabled: " << yesNo(m_playAlertEnabled);
}

void BlfCallAlertHandler::onBlfStateChanged()
{
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(sender());
    if (!contact)
        return;
    const int id = contact->getId();
    const int state = contact->getBlfState();
    APP_LOG(0) << "id: " << id << ", state: " << state;
    // The change is recorded before both checks, so they see the new state.
    m_states.insert(id, state);
    checkPlayingAlert(id);
    bool anyRinging = false;
    // The scan stops at the first ringing line.
    for (auto it = m_states.cbegin(); it != m_states.cend() && !anyRinging; ++it)
        anyRinging = it.value() == KRingingState;
    emit blfAlert(anyRinging);
}

void BlfCallAlertHandler::checkPlayingAlert(int contactId)
{
    APP_LOG(1) << "Contact id: " << contactId << ", play alert enabled: " << yesNo(m_playAlertEnabled)
               << ", call ringer playing: " << yesNo(m_callRingerPlaying);
    logBlfContactStates();
    bool ringing = false;
    // With -1, any recorded ringing line counts.
    if (contactId == -1) {
        for (auto it = m_states.cbegin(); it != m_states.cend() && !ringing; ++it)
            ringing = it.value() == KRingingState;
    } else {
        ringing = m_states.contains(contactId) && m_states.value(contactId) == KRingingState;
    }
    // When the sound is not called for, the alert is stopped. So a line leaving the ringing state
    // stops it, whatever the other lines do.
    const bool sound = !m_states.isEmpty() && m_playAlertEnabled && !m_callRingerPlaying && ringing;
    if (sound) {
        // A sound that still plays is left alone: a further notice never restarts it.
        if (m_player && m_player->isIdle()) {
            APP_LOG(0) << "Calling play()";
            m_player->play();
        }
        return;
    }
    APP_LOG(0) << "Calling stopPlayingAlert()";
    stopPlayingAlert();
}

void BlfCallAlertHandler::stopPlayingAlert()
{
    if (!m_player)
        return;
    APP_LOG(0) << "Stopping to play alert";
    m_player->stop();
}

void BlfCallAlertHandler::incomingCallRingerPlaying()
{
    m_callRingerPlaying = true;
    // The user's own ringer takes precedence and silences the alert at once.
    stopPlayingAlert();
}

void BlfCallAlertHandler::incomingCallRingerStopped()
{
    m_callRingerPlaying = false;
    // Rechecking all lines restarts the alert if any line is still ringing when the own ringer
    // ends.
    checkPlayingAlert(-1);
}

void BlfCallAlertHandler::logBlfContactStates()
{
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it)
        APP_LOG(1) << "id: " << it.key() << ", state: " << it.value();
}

} // namespace Utils
