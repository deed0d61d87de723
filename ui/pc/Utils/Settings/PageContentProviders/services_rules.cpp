// The Availability Rules section of the Services page: per presence state, no rule, forwarding to a number or the
// silent alert mode.

#include "services.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/logging.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Models/PresenceRules.h>
#include <Orbic/Services/PresenceRulesHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Id = SettingsItemTextId;
using Orbic::Services::PresenceRulesData;
using Orbic::Services::PresenceRulesHandler;

namespace {

// One row per presence state, giving the text ids of its radio group, its three choices and the
// number field of its forward choice.
struct StateTexts
{
    int state;
    Id::Value group;
    Id::Value noRules;
    Id::Value forwardTo;
    Id::Value setNumber;
    Id::Value silentAlert;
};

// A state missing from this table gets a group with the help-text id and no radio buttons.
const StateTexts KStates[] = {
    {12, Id::PresenceRuleAvailable, Id::PresenceRuleAvailableNoRules, Id::PresenceRuleAvailableForwardTo,
     Id::PresenceRuleAvailableForwardToSetNumber, Id::PresenceRuleAvailableSilentAlertMode},
    {7, Id::PresenceRuleAway, Id::PresenceRuleAwayNoRules, Id::PresenceRuleAwayForwardTo,
     Id::PresenceRuleAwayForwardToSetNumber, Id::PresenceRuleAwaySilentAlertMode},
    {19, Id::PresenceRuleBusy, Id::PresenceRuleBusyNoRules, Id::PresenceRuleBusyForwardTo,
     Id::PresenceRuleBusyForwardToSetNumber, Id::PresenceRuleBusySilentAlertMode},
    {2, Id::PresenceRuleOffline, Id::PresenceRuleOfflineNoRules, Id::PresenceRuleOfflineForwardTo,
     Id::PresenceRuleOfflineForwardToSetNumber, Id::PresenceRuleOfflineSilentAlertMode},
};

const StateTexts* textsOfState(int state)
{
    for (const StateTexts& texts : KStates) {
        if (texts.state == state)
            return &texts;
    }
    return nullptr;
}

// Which of the three choices an action selects: 0 no rules, 1 forward to, 2 silent alert.
int choiceOfAction(int action)
{
    // Any other action, including NoRule and NotSet, selects the first choice, no rules.
    switch (action) {
    case PresenceRulesData::ForwardTo:
        return 1;
    case PresenceRulesData::SilentAlert:
        return 2;
    default:
        return 0;
    }
}

// The index counts in the order {no rules, forward to, silent alert} returned by
// presenceRuleStateToSubItemTextIds.
bool isSubItemOn(int index, int action)
{
    return choiceOfAction(action) == index;
}

} // namespace

QList<int> ServicesPageHandler::presenceRuleStateToSubItemTextIds(int state)
{
    const StateTexts* texts = textsOfState(state);
    if (!texts) {
        APP_LOG(4) << "false failed. Returning from failed assertion with return value";
        return {};
    }
    // The order matters: index 1 is the forward choice, which carries the number field, in the
    // builder, in applyPresenceRules and in choiceOfAction.
    return {texts->noRules, texts->forwardTo, texts->silentAlert};
}

int ServicesPageHandler::setNumberTextIdOfState(int state)
{
    const StateTexts* texts = textsOfState(state);
    // 0 stands for an unknown state; presenceRuleChanged stops when it gets it.
    return texts ? texts->setNumber : 0;
}

QList<SettingsItem*> ServicesPageHandler::presenceRulesSection(Orbic::Sessions::SessionManagerBase* session,
                                                                QObject* parent)
{
    // A new handler, owned by this page handler, is made each time the section is built.
    m_PresenceRulesHandler = new PresenceRulesHandler(session, this);
    PresenceRulesHandler* handler = m_PresenceRulesHandler.data();
    connect(handler, &PresenceRulesHandler::transactionStateChanged, this,
            &ServicesPageHandler::presenceRulesTransactionStateChanged);
    // Queued, so a request emitted from inside presenceRulesTransactionStateChanged runs only
    // after that slot returns.
    connect(this, &ServicesPageHandler::requestPresenceRules, handler, &PresenceRulesHandler::requestPresenceRules,
            Qt::QueuedConnection);
    handler->resetModel();
    // This list only gives the states to build radios for; the values shown are written by
    // applyPresenceRules when a read completes.
    const QList<PresenceRulesData*> rules = handler->getModel()->list();

    m_PresenceRulesColumn = new SettingsItem(SettingsItemType::Column, this, Id::PresenceRulesHelpText, parent);
    SettingsItem* column = m_PresenceRulesColumn.data();
    column->setEnabled(m_PresenceRulesEnabler->isEnabled());
    m_PresenceRulesEnabler->connectEnabled(column);
    // Enabling the column asks for the rules; sendPresenceRulesRequest ignores a disable.
    connect(column, &SettingsItem::enabledChanged, this, &ServicesPageHandler::sendPresenceRulesRequest);
    // Nothing waits for rules that will never come.
    connect(handler, &QObject::destroyed, column, [column]() { column->setWaiting(false); });

    column->addChildItem(new SettingsItem(SettingsItemType::Label, this, Id::PresenceRulesHelpText, column));
    // Accepts a sip:, sips: or tel: address, or a number made of digits, *, # and -, each
    // optionally preceded by +.
    const QRegExp validator(QStringLiteral("(^(sip|sips|tel):([a-zA-Z0-9@.+;=\\-]*)|[+]?[\\d*#-])*"), Qt::CaseSensitive,
                            QRegExp::RegExp);
    for (PresenceRulesData* rule : rules) {
        const StateTexts* texts = textsOfState(rule->state());
        auto* group = new SettingsItem(SettingsItemType::RadioButtonGroup, this,
                                       texts ? texts->group : Id::PresenceRulesHelpText, column);
        column->addChildItem(group);
        const QList<int> subIds = presenceRuleStateToSubItemTextIds(rule->state());
        for (int index = 0; index < subIds.size(); ++index) {
            const int subId = subIds.at(index);
            const bool forward = index == 1;
            auto* radio = new SettingsItem(forward ? SettingsItemType::RadioButtonWithEdit : SettingsItemType::RadioButton,
                                           this, Id::Value(subId), group);
            // Text ids differ per state, so one map can hold the items of every group.
            m_PresenceRuleItems.insert(subId, radio);
            const bool on = isSubItemOn(index, rule->action());
            if (forward && texts) {
                // The number field is a child of the forward radio and is enabled only while that
                // radio is on.
                auto* number = new SettingsItem(SettingsItemType::InputField, this, texts->setNumber, radio);
                number->setEnabled(on);
                // The field itself is always on, so its edits pass the isOn check in
                // presenceRuleChanged.
                number->setOn(true);
                number->setValue(rule->param());
                number->setValidatorRegExp(validator);
                // Typed numbers are read from m_SetNumbers in presenceRuleChanged, keyed by this
                // field's text id.
                connect(number, &SettingsItem::valueChanged, this, &ServicesPageHandler::presenceRuleChanged);
                m_PresenceRuleItems.insert(texts->setNumber, number);
                connect(radio, &SettingsItem::onChanged, number, &SettingsItem::setEnabled);
                radio->addChildItem(number);
            }
            // Set before the onChanged connection below, so the initial state sends nothing.
            radio->setOn(on);
            connect(radio, &SettingsItem::onChanged, this, &ServicesPageHandler::presenceRuleChanged);
            group->addChildItem(radio);
        }
    }
    return {column};
}

void ServicesPageHandler::sendPresenceRulesRequest()
{
    // Only an active page with an enabled column and a live handler asks for the rules.
    if (!m_PageActive || !m_PresenceRulesColumn || !m_PresenceRulesColumn->isEnabled() || !m_PresenceRulesHandler)
        return;
    // The chat link can come up while the session closes; a request then would never be answered.
    if (!m_Session || m_Session->isShuttingDown())
        return;
    // Waits until GetDone or Failed ends the request.
    m_PresenceRulesColumn->setWaiting(true);
    m_PresenceRulesHandler->requestPresenceRules();
}

void ServicesPageHandler::presenceRulesTransactionStateChanged()
{
    if (!m_PresenceRulesColumn || !m_PresenceRulesHandler)
        return;
    // SetPending marks a pending write, so a failure leads to a re-read; GetPending clears that
    // mark.
    switch (m_PresenceRulesHandler->transactionState()) {
    case PresenceRulesHandler::SetPending:
        m_PresenceRulesSending = true;
        m_PresenceRulesColumn->setWaiting(true);
        break;
    case PresenceRulesHandler::GetPending:
        m_PresenceRulesSending = false;
        m_PresenceRulesColumn->setWaiting(true);
        break;
    // A successful write clears the error and reads the rules back from the server.
    case PresenceRulesHandler::SetDone:
        m_PresenceRulesFailed = false;
        m_PresenceRulesColumn->setErrorTextId(Id::NoError);
        emit requestPresenceRules();
        break;
    case PresenceRulesHandler::GetDone:
        // The rules are applied while the column still waits, so presenceRuleChanged ignores the
        // radio and field changes this causes.
        applyPresenceRules();
        m_PresenceRulesColumn->setWaiting(false);
        // An earlier failure keeps its error until a write succeeds.
        if (!m_PresenceRulesFailed)
            m_PresenceRulesColumn->setErrorTextId(Id::NoError);
        break;
    case PresenceRulesHandler::Failed:
        setPresenceRulesFailed();
        break;
    default:
        break;
    }
}

void ServicesPageHandler::setPresenceRulesFailed()
{
    // A failed transaction ends the waiting and says so; rules the server did not take are read again, so that
    // the page shows the server's rules.
    m_PresenceRulesFailed = true;
    // A failed read only ends the waiting and shows the error.
    m_PresenceRulesColumn->setWaiting(false);
    m_PresenceRulesColumn->setErrorTextId(Id::QueuesPublishFailed);
    // A closing session abandons its requests: nothing is asked again then.
    const bool sessionOpen = m_Session && !m_Session->isShuttingDown();
    // Only a failed write, with the session still open, reads the rules again.
    if (m_PresenceRulesSending && sessionOpen) {
        m_PresenceRulesSending = false;
        m_PresenceRulesColumn->setWaiting(true);
        emit requestPresenceRules();
    }
}

void ServicesPageHandler::applyPresenceRules()
{
    // Rules of states outside the table have no text ids and are skipped.
    for (PresenceRulesData* rule : m_PresenceRulesHandler->getModel()->list()) {
        const QList<int> subIds = presenceRuleStateToSubItemTextIds(rule->state());
        for (int index = 0; index < subIds.size(); ++index) {
            if (index == 1) {
                if (SettingsItem* number = m_PresenceRuleItems.value(setNumberTextIdOfState(rule->state()))) {
                    number->setValue(rule->param());
                    // m_RulesByItem is filled only here, so edits made before the first completed
                    // read find no rule and are dropped.
                    m_RulesByItem.insert(number, rule);
                }
            }
            if (SettingsItem* radio = m_PresenceRuleItems.value(subIds.at(index))) {
                // Within a group exactly one radio is on, the one choiceOfAction picks.
                radio->setOn(isSubItemOn(index, rule->action()));
                m_RulesByItem.insert(radio, rule);
            }
        }
    }
}

void ServicesPageHandler::presenceRuleChanged()
{
    // Changes made while a request is pending, including those made by applyPresenceRules, are not
    // sent.
    if (m_PresenceRulesColumn && m_PresenceRulesColumn->isWaiting()) {
        APP_LOG(2) << "Not going to send rules since we are applying received rules";
        return;
    }
    auto* item = qobject_cast<SettingsItem*>(sender());
    APP_ASSERT_RETURN(item);
    // In a radio group, switching a choice turns one radio off and another on; only the one turned
    // on acts.
    if (!item->isOn()) {
        APP_LOG(2) << "item is not on so we don't need to change anything since some other item was set on and we "
                      "handle that";
        return;
    }
    // The item's text id, or 0 when the item is not in the map.
    const int id = m_PresenceRuleItems.key(item, 0);
    PresenceRulesData* rule = m_RulesByItem.value(item).data();
    if (!rule || !m_PresenceRulesHandler)
        return;
    // A nonzero id implies a table entry, so textsOfState below cannot return null.
    const int setNumberId = setNumberTextIdOfState(rule->state());
    if (setNumberId == 0) {
        APP_LOG(4) << "false failed. Returning from failed assertion";
        return;
    }
    const QString number = m_SetNumbers.value(setNumberId);
    PresenceRulesData::PresenceAction action = PresenceRulesData::NotSet;
    const StateTexts* texts = textsOfState(rule->state());
    // The id picks the action. Choosing forward, or editing the number, forwards; with an empty
    // stored number nothing is sent.
    if (id == texts->noRules) {
        action = PresenceRulesData::NoRule;
    } else if (id == texts->silentAlert) {
        action = PresenceRulesData::SilentAlert;
    } else if (id == texts->forwardTo || id == texts->setNumber) {
        action = PresenceRulesData::ForwardTo;
        if (number.isEmpty()) {
            APP_LOG(2) << "no action was set, possibly enabled forward to number but there is no number yet";
            return;
        }
    } else {
        APP_LOG(4) << "false failed. Returning from failed assertion";
        return;
    }
    // A write is due only when the action or the parameter differs. For example, a SilentAlert
    // rule with an empty parameter, chosen again with no number typed, sends nothing.
    const bool due = action != rule->action() || rule->param() != number;
    if (!due) {
        APP_LOG(2) << "no action was set, possibly enabled forward to number but there is no number yet";
        return;
    }
    // The column waits until the write's transaction states take over.
    m_PresenceRulesColumn->setWaiting(true);
    rule->setAction(action);
    // Only actions that carry a parameter get the number.
    if (rule->hasParam())
        rule->setParam(number);
    m_PresenceRulesHandler->setPresenceRules();
}

} // namespace Settings
} // namespace Utils
