/*
 * Builds the Services page and answers its items' text queries. getSectionContent stores the
 * session, creates the page's two enablers once and dispatches by section. The RediVavezoded
 * section starts as an empty column and is filled whenever the BLF controller reports its
 * monitored list. It then gets five switches bound to stored keys and a ring-signal drop-down with
 * a play button. Text queries are answered by text id from member state: ring-signal choices,
 * agent states with a current index, forward-to numbers kept per id, and each queue's In/Out
 * availability.
 */
#include "services.h"

#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Utils/sounds_player.h"

#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Services/PresenceRulesHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/SettingsValueBool.h>

#include <QEvent>

namespace Utils {
namespace Settings {

using Helpers::RingSignalHelper;
using Id = SettingsItemTextId;

namespace {

// Ties one switch's text id to the stored key it is bound to.
struct RediVavezodedSwitch
{
    Id::Value textId;
    const Keys::Key* key;
};

// Five switches, added to the column in this order each time the monitored lines become ready.
const RediVavezodedSwitch KRediVavezodedSwitches[] = {
    {Id::ShowRediVavezodedWindow, &Keys::KShowRediVavezodedWindow},
    {Id::AlwaysOnTop, &Keys::KRediVavezodedAlwaysOnTop},
    {Id::OpenWhenTeamMemberRings, &Keys::KOpenRediVavezodedWhenLineRings},
    {Id::BringToFrontWhenLineRings, &Keys::KBringRediVavezodedToFront},
    {Id::AlwaysAskBeforeClosingWindow, &Keys::KCloseRediVavezodedWindow},
};

} // namespace

ServicesPageHandler::ServicesPageHandler(QObject* parent)
    : PageContentProvider(parent)
{
    // Registered with the language-change helper; event() handles LanguageChange.
    Utils::QObjectLanguageChange::registerObject(this);
}

// The presence rules handler and both queue lists are deleted here explicitly.
ServicesPageHandler::~ServicesPageHandler()
{
    delete m_PresenceRulesHandler.data();
    qDeleteAll(m_Queues);
    qDeleteAll(m_ReceivedQueues);
}

void ServicesPageHandler::pageActiveChanged(bool active)
{
    // Runs on activation and deactivation alike: the presence rules request goes out either way,
    // while agent details are fetched only on activation with a handler and a queues column, the
    // column showing waiting meanwhile.
    m_PageActive = active;
    sendPresenceRulesRequest();
    if (active && m_CallCenterAgentHandler && m_QueuesColumn) {
        m_QueuesColumn->setWaiting(true);
        m_CallCenterAgentHandler->fetchCallCenterAgentDetails();
    }
}

bool ServicesPageHandler::event(QEvent* event)
{
    // Ring-signal texts and agent state texts are translated, so both lists are rebuilt; the base
    // class still sees the event.
    if (event->type() == QEvent::LanguageChange) {
        updateRingSignals();
        if (m_CallCenterAgentHandler)
            updateAgentStates();
    }
    return PageContentProvider::event(event);
}

QList<SettingsItem*> ServicesPageHandler::getSectionContent(SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent)
{
    // All sections of the page share this one session.
    m_Session = session;
    // One pair of watchers serves all sections of the page.
    if (!m_PresenceRulesEnabler)
        m_PresenceRulesEnabler =
            new Utils::SessionStateWatcherEnabler(session, Utils::SessionStateWatcherEnabler::XmppSubSession, this);
    if (!m_QueuesEnabler)
        m_QueuesEnabler =
            new Utils::SessionStateWatcherEnabler(session, Utils::SessionStateWatcherEnabler::ReconnectionOnly, this);
    switch (section) {
    case SettingsSectionType::RediVavezoded:
        return rediVavezodedSection(session, parent);
    case SettingsSectionType::PresenceRules:
        return presenceRulesSection(session, parent);
    case SettingsSectionType::Queues:
        return queuesSection(session, parent);
    // Any other section is logged and gives an empty list, which drops it.
    default:
        APP_LOG(4) << "false failed. Returning from failed assertion with static return value";
        return {};
    }
}

// --- Redi Vavezoded ----------------------------------------------------------------------------------------------

QList<SettingsItem*> ServicesPageHandler::rediVavezodedSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
{
    // UniqueConnection keeps repeated builds of the section from forwarding activeCalls more than
    // once.
    if (session && session->callController())
        connect(session->callController(), &Orbic::MediaEngine::CallControllerBase::activeCalls, this,
                &ServicesPageHandler::activeCalls, Qt::UniqueConnection);
    // A fresh, empty column per build; blfControllerReady asserts and returns if it has been
    // destroyed.
    m_RediVavezodedColumn = new SettingsItem(SettingsItemType::Column, this, Id::None, parent);
    // Without a session or holder the column stays empty. If the controller does not exist yet,
    // blfControllerAvailable connects it once it appears.
    if (Orbic::Blf::BlfHolder* holder = session ? session->blfHolder() : nullptr) {
        if (!holder->blfController())
            connect(holder, &Orbic::Blf::BlfHolder::blfControllerAvailable, this,
                    &ServicesPageHandler::blfControllerAvailable, Qt::UniqueConnection);
        else
            connectBlfController(holder->blfController());
    }
    return {m_RediVavezodedColumn.data()};
}

void ServicesPageHandler::blfControllerAvailable()
{
    // sender() is the holder that emitted blfControllerAvailable; the null checks cover any other
    // caller.
    auto* holder = qobject_cast<Orbic::Blf::BlfHolder*>(sender());
    if (!holder || !holder->blfController())
        return;
    connectBlfController(holder->blfController());
}

void ServicesPageHandler::connectBlfController(Orbic::Contacts::BlfController* controller)
{
    connect(controller, &Orbic::Contacts::BlfController::monitoredListAvailable, this,
            &ServicesPageHandler::blfControllerReady, Qt::UniqueConnection);
    // The list may have become available before the connection was made, so an already ready
    // controller is handled at once.
    if (controller->isControllerReady())
        blfControllerReady(true);
}

void ServicesPageHandler::clearRediVavezodedColumn()
{
    if (m_RediVavezodedColumn) {
        const QList<SettingsItem*> children = m_RediVavezodedColumn->getChildItems();
        // The loop walks a copy of the children from last to first, so each index stays valid
        // while the column's own list shrinks; deleteLater leaves the actual deletion to the event
        // loop.
        for (int i = children.size() - 1; i >= 0; --i) {
            m_RediVavezodedColumn->removeChildItem(children.at(i));
            children.at(i)->deleteLater();
        }
    }
    // The stored values of the old switches go with them.
    for (const QPointer<Orbic::Utils::SettingsValueBool>& value : qAsConst(m_RediVavezodedValues))
        delete value.data();
    m_RediVavezodedValues.clear();
}

void ServicesPageHandler::blfControllerReady(bool ready)
{
    // Each call first clears what an earlier call built, so repeated ready signals never duplicate
    // the switches.
    APP_ASSERT_RETURN(m_RediVavezodedColumn);
    clearRediVavezodedColumn();
    // Without the monitored lines the section is empty (and hidden) until they are there again.
    if (!ready)
        return;
    SettingsItem* column = m_RediVavezodedColumn.data();
    for (const RediVavezodedSwitch& entry : KRediVavezodedSwitches) {
        auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, entry.textId, column);
        // The stored-value objects returned here are kept so the next clear can delete them.
        m_RediVavezodedValues << bindLocalSwitch(item, *entry.key, true, this);
        column->addChildItem(item);
    }
    // Reloaded each time. The signals emitted by updateRingSignals reach no drop-down yet, because
    // the choice below is created and connected afterwards; it reads its lists through getValues
    // and getText.
    m_RingSignals.clear();
    RingSignalHelper::loadRingSignals(m_RingSignals);
    updateRingSignals();

    auto* row = new SettingsItem(SettingsItemType::SideBySideItems, this, Id::ChooseSoundLabel, column);
    column->addChildItem(row);
    auto* choice = new SettingsItem(SettingsItemType::DropDown, this, Id::ChooseSound, row);
    // The drop-down takes 0.75 of the row and the button 0.25, filling it.
    choice->setWidthRatio(0.75);
    connect(this, &ServicesPageHandler::ringSignalsChanged, choice, &SettingsItem::valuesChanged);
    connect(this, &ServicesPageHandler::ringSignalChanged, choice, &SettingsItem::valueChanged);
    connect(this, &ServicesPageHandler::openFileDialog, choice, &SettingsItem::openFileDialog);
    connect(choice, &SettingsItem::fileSelected, this, &ServicesPageHandler::ringSignalFileSelected);
    row->addChildItem(choice);
    auto* play = new SettingsItem(SettingsItemType::Button, this, Id::ChooseSoundPlayButton, row);
    play->setWidthRatio(0.25);
    connect(play, &SettingsItem::clicked, this, &ServicesPageHandler::playRingSignal);
    // activeCalls(true) disables the play button while calls are active.
    connect(this, &ServicesPageHandler::activeCalls, play, &SettingsItem::setDisabled);
    row->addChildItem(play);
}

void ServicesPageHandler::updateRingSignals()
{
    // Rebuilds the choices and the current text from the loaded signals and the two stored keys,
    // then sends both to the connected drop-down.
    RingSignalHelper::getRingSignalChoices(m_RingSignalChoices, m_CurrentRingSignal, m_RingSignals,
                                           Keys::KDefaultRediVavezoded.key(), Keys::KPlayRediVavezodedAlert.key());
    emit ringSignalsChanged(RingSignalHelper::getTexts(m_RingSignalChoices));
    emit ringSignalChanged(m_CurrentRingSignal);
}

void ServicesPageHandler::ringSignalFileSelected(QUrl fileUrl)
{
    // Only a local file can be stored; any other url is ignored and leaves the choice as it was.
    if (!fileUrl.isLocalFile())
        return;
    // The path becomes the current text and the stored default; updateRingSignals then rebuilds
    // the choices with it.
    m_CurrentRingSignal = fileUrl.toLocalFile();
    Keys::write(Keys::KDefaultRediVavezoded, m_CurrentRingSignal);
    updateRingSignals();
}

void ServicesPageHandler::playRingSignal()
{
    // The current text is mapped back to a file; nothing plays for an empty result or the none
    // entry.
    const QString file = RingSignalHelper::getFileForText(m_CurrentRingSignal, m_RingSignalChoices);
    if (!file.isEmpty() && file != RingSignalHelper::KNoneRingSignal)
        Utils::Sounds::playFile(file, this, true);
}

// --- texts -------------------------------------------------------------------------------------------------------

QString ServicesPageHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    const int id = item.getTextId();
    switch (id) {
    case Id::ShowRediVavezodedWindow:
        return tr("Show window");
    case Id::AlwaysOnTop:
        return tr("Set to be Always on Top");
    case Id::OpenWhenTeamMemberRings:
        return tr("Open when a team member rings");
    case Id::BringToFrontWhenLineRings:
        return tr("Bring to front when line rings");
    case Id::AlwaysAskBeforeClosingWindow:
        return tr("Always ask before closing window");
    case Id::ChooseSoundLabel:
        return tr("Ring signal for team member line");
    case Id::ChooseSoundPlayButton:
        return tr("Play");
    case Id::PresenceRulesHelpText:
        return tr("You can choose actions to trigger when your availability changes. These automatic changes will only "
                  "happen if you have not set these actions manually elsewhere.");
    case Id::PresenceRuleAvailable:
        return tr("Available");
    case Id::PresenceRuleAway:
        return tr("Away");
    case Id::PresenceRuleBusy:
        return tr("Busy");
    case Id::PresenceRuleOffline:
        return tr("Offline");
    case Id::PresenceRuleAvailableNoRules:
    case Id::PresenceRuleAwayNoRules:
    case Id::PresenceRuleBusyNoRules:
    case Id::PresenceRuleOfflineNoRules:
        return tr("No rules");
    case Id::PresenceRuleAvailableForwardTo:
    case Id::PresenceRuleAwayForwardTo:
    case Id::PresenceRuleBusyForwardTo:
    case Id::PresenceRuleOfflineForwardTo:
        return tr("Forward to");
    case Id::PresenceRuleAvailableForwardToSetNumber:
    case Id::PresenceRuleAwayForwardToSetNumber:
    case Id::PresenceRuleBusyForwardToSetNumber:
    case Id::PresenceRuleOfflineForwardToSetNumber:
        return tr("Set number");
    case Id::PresenceRuleAvailableSilentAlertMode:
    case Id::PresenceRuleAwaySilentAlertMode:
    case Id::PresenceRuleBusySilentAlertMode:
    case Id::PresenceRuleOfflineSilentAlertMode:
        return tr("Silent alert mode");
    case Id::ShowQueuesWindow:
        return tr("Show Window");
    case Id::NoQueuesAssigned:
        return tr("No queues assigned");
    case Id::QueuesStatusText:
        // Worked out from the current agent state, not a fixed string.
        return currentAgentStateDescription();
    case Id::QueuesLineName: {
        const Orbic::Services::CallCenterAgentQueue* queue = queueOfItem(item);
        if (!queue)
            return QString();
        // A queue without a name shows its service user id; the number goes on a second line, e.g.
        // "Support" then "100".
        const QString name = queue->getQueueName().isEmpty() ? queue->getServiceUserId() : queue->getQueueName();
        return name + QLatin1Char('\n') + queue->getPhoneNumber();
    }
    // Ids whose items show no label.
    case Id::None:
    case Id::ChooseSound:
    case Id::QueuesStates:
    case Id::QueuesLineAvailability:
        return QString();
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QString();
    }
}

QString ServicesPageHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    switch (item.getErrorTextId()) {
    case Id::NoError:
        return QString();
    case Id::QueuesPublishFailed:
        // The same error id serves the presence rules column and the queue items; only the
        // presence rules column gets the read-or-save wording.
        if (&item == m_PresenceRulesColumn.data())
            return tr("Error: The availability rules could not be read or saved. Please try again later or contact your "
                      "system administrator",
                      "ERROR");
        return tr("Error: There was an error saving your changes. Please try again later or contact your system "
                  "administrator",
                  "ERROR");
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
        return QString();
    }
}

QString ServicesPageHandler::getText(const SettingsItem& item, bool quiet) const
{
    const int id = item.getTextId();
    switch (id) {
    case Id::ChooseSound:
        return m_CurrentRingSignal;
    case Id::QueuesStates:
        // The index is range-checked, so -1, or an index left over after the states list shrank,
        // gives an empty text.
        return m_CurrentAgentStateIndex >= 0 && m_CurrentAgentStateIndex < m_AgentStates.size()
                   ? m_AgentStates.at(m_CurrentAgentStateIndex).text
                   : QString();
    case Id::QueuesLineAvailability: {
        const Orbic::Services::CallCenterAgentQueue* queue = queueOfItem(item);
        if (!queue)
            return QString();
        return queue->getAvailable() ? tr("In") : tr("Out");
    }
    case Id::PresenceRuleAvailableForwardToSetNumber:
    case Id::PresenceRuleAwayForwardToSetNumber:
    case Id::PresenceRuleBusyForwardToSetNumber:
    case Id::PresenceRuleOfflineForwardToSetNumber:
        // Numbers are kept per text id; an id never set gives an empty string.
        return m_SetNumbers.value(id);
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QString();
    }
}

bool ServicesPageHandler::setText(const SettingsItem& item, const QString& text)
{
    const int id = item.getTextId();
    switch (id) {
    case Id::ChooseSound: {
        // The first choice opens the file dialog and is not selected itself; the chosen file
        // arrives later through ringSignalFileSelected.
        if (!m_RingSignalChoices.isEmpty() && text == m_RingSignalChoices.first().text) {
            emit openFileDialog(tr("Open Sound File"), QString(), {tr("Sound files (*.wav)")});
            return true;
        }
        m_CurrentRingSignal = text;
        const QString file = RingSignalHelper::getFileForText(text, m_RingSignalChoices);
        // Picking the none entry stores only that the alert is off and keeps the last default
        // file; any other entry also stores its file.
        const bool alert = file != RingSignalHelper::KNoneRingSignal;
        Keys::write(Keys::KPlayRediVavezodedAlert, alert);
        if (alert)
            Keys::write(Keys::KDefaultRediVavezoded, file);
        return true;
    }
    case Id::QueuesStates:
        // Returns whether the state changed: picking the current state gives false, and a text not
        // in the list gives true while the index stays as it was.
        for (int i = 0; i < m_AgentStates.size(); ++i) {
            if (m_AgentStates.at(i).text == text) {
                const bool changed = i != m_CurrentAgentStateIndex;
                m_CurrentAgentStateIndex = i;
                return changed;
            }
        }
        return true;
    case Id::QueuesLineAvailability: {
        Orbic::Services::CallCenterAgentQueue* queue = queueOfItem(item);
        if (!queue)
            return true;
        // Any text other than the translated "In" counts as out. When it matches the queue's
        // current availability, false is returned and nothing changes.
        const bool in = text == tr("In");
        if (in == queue->getAvailable())
            return false;
        queue->setAvailable(in);
        return true;
    }
    case Id::PresenceRuleAvailableForwardToSetNumber:
    case Id::PresenceRuleAwayForwardToSetNumber:
    case Id::PresenceRuleBusyForwardToSetNumber:
    case Id::PresenceRuleOfflineForwardToSetNumber:
        m_SetNumbers.insert(id, text);
        return true;
    default:
        SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
        return false;
    }
}

QStringList ServicesPageHandler::getValues(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case Id::ChooseSound:
        return RingSignalHelper::getTexts(m_RingSignalChoices);
    case Id::QueuesStates: {
        QStringList texts;
        for (const AgentState& state : m_AgentStates)
            texts << state.text;
        return texts;
    }
    case Id::QueuesLineAvailability:
        // Items with no queue get no entries.
        if (!queueOfItem(item))
            return QStringList();
        return {tr("In"), tr("Out")};
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QStringList();
    }
}

} // namespace Settings
} // namespace Utils
