// The Queues section of the Services page: the call-centre agent state and the agent's queues.

#include "services.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/logging.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Id = SettingsItemTextId;
using Orbic::Services::CallCenterAgentHandler;
using Orbic::Services::CallCenterAgentQueue;

namespace {
const char* const KQueueProperty = "queue";
} // namespace

QList<SettingsItem*> ServicesPageHandler::queuesSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
{
    // Without a session, or when the session has no call-centre agent handler, the section is left
    // out and an empty list is returned.
    m_CallCenterAgentHandler = session ? session->callCenterAgentHandler() : nullptr;
    if (!m_CallCenterAgentHandler)
        return {};
    CallCenterAgentHandler* handler = m_CallCenterAgentHandler.data();
    // The column waits from the start: it stops waiting when the rows are built, when the handler
    // reports done or is destroyed, or when the service turns out not to be assigned.
    m_QueuesColumn = new SettingsItem(SettingsItemType::Column, this, Id::ShowQueuesWindow, parent);
    // The column takes the queues enabler's current state now and follows its later changes.
    m_QueuesColumn->setEnabled(m_QueuesEnabler->isEnabled());
    m_QueuesEnabler->connectEnabled(m_QueuesColumn);
    m_QueuesColumn->setWaiting(true);

    // Data takes this path: the parsed queues are held in m_ReceivedQueues, the names arriving one
    // by one are written into them, and the signal that all names are in rebuilds the rows.
    connect(handler, &CallCenterAgentHandler::callCenterQueuesParsed, this, &ServicesPageHandler::callCenterQueuesReceived);
    connect(handler, &CallCenterAgentHandler::callCenterAgentQueueNameReceived, this,
            &ServicesPageHandler::callCenterQueueNameReceived);
    connect(handler, &CallCenterAgentHandler::allQueueNamesReceived, this, &ServicesPageHandler::addCallCenterAgentItems);
    connect(handler, &CallCenterAgentHandler::callCenterAgentDataPublished, this,
            &ServicesPageHandler::callCenterAgentDataPublished);
    // A request that ends without its answer (refused, or abandoned when the session closes) leaves nothing waiting.
    QPointer<SettingsItem> column(m_QueuesColumn);
    // The column is the context object, so this connection ends when the column is deleted; the
    // QPointer copy covers the time between deleteLater and deletion.
    connect(handler, &CallCenterAgentHandler::doneChanged, m_QueuesColumn.data(), [column](bool done) {
        if (done && column)
            column->setWaiting(false);
    });
    connect(handler, &QObject::destroyed, m_QueuesColumn.data(), [column]() {
        if (column)
            column->setWaiting(false);
    });
    // An assigned service fetches the agent details at once; otherwise the answer is awaited
    // below.
    if (handler->isServiceAssigned()) {
        callCenterServiceAssigned(true);
    } else {
        // UniqueConnection keeps repeated rebuilds of the section on the same handler from calling
        // the slot more than once.
        connect(handler, &CallCenterAgentHandler::callCenterServiceAssigned, this,
                &ServicesPageHandler::callCenterServiceAssigned, Qt::UniqueConnection);
        // The handler has read the service already and found it not assigned: that is not announced again, and
        // the column would wait for it for ever.
        if (handler->getDone())
            callCenterServiceAssigned(false);
    }
    return m_QueuesColumn ? QList<SettingsItem*>{m_QueuesColumn.data()} : QList<SettingsItem*>{};
}

// For an unassigned service, or once the handler is gone, the column is scheduled for deletion, so
// the section disappears and m_QueuesColumn becomes null.
void ServicesPageHandler::callCenterServiceAssigned(bool assigned)
{
    if (assigned && m_CallCenterAgentHandler) {
        m_CallCenterAgentHandler->fetchCallCenterAgentDetails();
        return;
    }
    if (m_QueuesColumn)
        m_QueuesColumn->deleteLater();
}

// A batch that never got all its names is deleted here; the new list is owned from now on.
void ServicesPageHandler::callCenterQueuesReceived(QList<CallCenterAgentQueue*> queues)
{
    // The rows keep showing the current queues until the new ones have their names.
    qDeleteAll(m_ReceivedQueues);
    m_ReceivedQueues = queues;
}

// A queue is matched by its service user id; only the first match is named, and an unknown id
// changes nothing.
void ServicesPageHandler::callCenterQueueNameReceived(QString queueServiceId, QString queueName)
{
    for (CallCenterAgentQueue* queue : qAsConst(m_ReceivedQueues)) {
        if (queue->getServiceUserId() == queueServiceId) {
            queue->setQueueName(queueName);
            return;
        }
    }
}

CallCenterAgentQueue* ServicesPageHandler::queueOfItem(const SettingsItem& item) const
{
    // The queue pointer is stored on both the name label and the availability drop-down of each
    // row.
    auto* queue = qobject_cast<CallCenterAgentQueue*>(item.property(KQueueProperty).value<QObject*>());
    // Only a queue of the shown list: a replaced one may be gone.
    return m_Queues.contains(queue) ? queue : nullptr;
}

// Builds the choices in this order: sign-in, available, plain unavailable, wrap-up, sign-out, then
// one entry per unavailable code. With codes {"1": "Break", "2": "Lunch"} and codes required,
// there are 4 plain and 2 coded entries, 6 in all. Positions depend on that flag, so the current
// index is worked out again after each rebuild.
void ServicesPageHandler::updateAgentStates()
{
    m_AgentStates.clear();
    if (!m_CallCenterAgentHandler)
        return;
    const QString unavailable = tr("Unavailable");
    const QString unavailableDescription = tr("You are not available to receive calls.");
    m_AgentStates << AgentState{QString::fromLatin1(CallCenterAgentHandler::sACDStateSignIn), tr("Sign-In"),
                                tr("You have signed in, but are not yet ready to receive calls.")};
    m_AgentStates << AgentState{QString::fromLatin1(CallCenterAgentHandler::sACDStateAvailable), tr("Available"),
                                tr("You are ready to receive calls.")};
    // The plain unavailable entry appears only when the server does not require a reason code.
    if (!m_CallCenterAgentHandler->getAgentUnavailableCodesRequired())
        m_AgentStates << AgentState{QString::fromLatin1(CallCenterAgentHandler::sACDStateUnavailable), unavailable,
                                    unavailableDescription};
    m_AgentStates << AgentState{QString::fromLatin1(CallCenterAgentHandler::sACDStateWrapUp), tr("Wrap-Up"),
                                tr("You are wrapping up and not available to receive calls.")};
    m_AgentStates << AgentState{QString::fromLatin1(CallCenterAgentHandler::sACDStateSignOut), tr("Sign-Out"),
                                tr("You are signed out and will not receive calls.")};
    const QMap<QString, QString> codes = m_CallCenterAgentHandler->getACDUnavailableCodes();
    for (auto it = codes.begin(); it != codes.end(); ++it) {
        // A coded entry's status has the form "<unavailable state>: <reason text>", which
        // uploadCallCenterDetails splits again.
        m_AgentStates << AgentState{
            QStringLiteral("%1: %2").arg(QString::fromLatin1(CallCenterAgentHandler::sACDStateUnavailable), it.value()),
            tr("%1: %2").arg(unavailable, it.value()), tr("%1: %2").arg(unavailableDescription, it.value())};
    }
}

QString ServicesPageHandler::currentAgentStateDescription() const
{
    // An index of -1, or one past the list, gives an empty sentence.
    return m_CurrentAgentStateIndex >= 0 && m_CurrentAgentStateIndex < m_AgentStates.size()
               ? m_AgentStates.at(m_CurrentAgentStateIndex).description
               : QString();
}

void ServicesPageHandler::addCallCenterAgentItems()
{
    // Both the column and the handler can be gone by the time the names arrive; then nothing is
    // built.
    if (!m_QueuesColumn || !m_CallCenterAgentHandler) {
        APP_LOG(4) << "m_QueuesColumn && m_CallCenterAgentHandler failed. Continuing/breaking with failed assertion";
        return;
    }
    CallCenterAgentHandler* handler = m_CallCenterAgentHandler.data();
    SettingsItem* column = m_QueuesColumn.data();
    // The rows that show the old queues go first, then the old queues.
    const QList<SettingsItem*> old = column->getChildItems();
    for (int i = old.size() - 1; i >= 0; --i) {
        column->removeChildItem(old.at(i));
        // Stops signals from a removed top-level row, such as the state drop-down's valueChanged,
        // reaching this handler while it waits for deletion.
        disconnect(old.at(i), nullptr, this, nullptr);
        old.at(i)->deleteLater();
    }
    // The old queues are deleted later, and queueOfItem only accepts queues in m_Queues, so rows
    // still pointing at them yield null.
    for (CallCenterAgentQueue* queue : qAsConst(m_Queues))
        queue->deleteLater();
    // Ownership of the received list moves to m_Queues, and the received list starts empty for the
    // next fetch.
    m_Queues = m_ReceivedQueues;
    m_ReceivedQueues.clear();
    // After a refused publication the rows show the server's values again, under the error.
    column->setErrorTextId(m_QueuesPublishFailed ? Id::QueuesPublishFailed : Id::NoError);
    m_QueuesPublishFailed = false;

    // Basic agents get no state drop-down or status line, only the queue rows.
    if (!handler->getIsOnlyBasicAgent()) {
        updateAgentStates();
        QString status = handler->getCurrentACDStatus();
        const QString code = handler->getCurrentACDUnavailableCode();
        // Builds the same "state: reason text" form as the coded entries. For example, code "2"
        // with codes {"2": "Lunch"} matches the entry whose status ends in ": Lunch".
        if (!code.isEmpty())
            status = QStringLiteral("%1: %2").arg(status, handler->getACDUnavailableCodes().value(code));
        for (int i = 0; i < m_AgentStates.size(); ++i) {
            if (m_AgentStates.at(i).status == status) {
                m_CurrentAgentStateIndex = i;
                break;
            }
        }
        auto* states = new SettingsItem(SettingsItemType::DropDown, this, Id::QueuesStates, column);
        connect(states, &SettingsItem::valueChanged, this, &ServicesPageHandler::queuesStateChanged);
        column->addChildItem(states);
        auto* statusText = new SettingsItem(SettingsItemType::Label, this, Id::QueuesStatusText, column);
        // The status label's description follows each queuesStatusChanged emission.
        connect(this, &ServicesPageHandler::queuesStatusChanged, statusText, &SettingsItem::descriptionChanged);
        column->addChildItem(statusText);
    }

    if (m_Queues.isEmpty()) {
        column->addChildItem(new SettingsItem(SettingsItemType::Label, this, Id::NoQueuesAssigned, column));
    } else {
        // All queue rows go into one inner column.
        auto* rows = new SettingsItem(SettingsItemType::Column, this, Id::None, column);
        for (CallCenterAgentQueue* queue : qAsConst(m_Queues)) {
            auto* row = new SettingsItem(SettingsItemType::SideBySideItems, this, Id::None, rows);
            auto* name = new SettingsItem(SettingsItemType::Label, this, Id::QueuesLineName, row);
            // The label and the drop-down split the row 0.7 to 0.3.
            name->setWidthRatio(0.7);
            // Lets queueOfItem find the queue behind the item.
            name->setProperty(KQueueProperty, QVariant::fromValue<QObject*>(queue));
            auto* availability = new SettingsItem(SettingsItemType::DropDown, this, Id::QueuesLineAvailability, row);
            availability->setWidthRatio(0.3);
            availability->setProperty(KQueueProperty, QVariant::fromValue<QObject*>(queue));
            // The availability can only be changed for queues whose log-off is allowed.
            availability->setEnabled(queue->getIsLogOffAllowed());
            // Any availability change publishes the agent state and all queues together.
            connect(availability, &SettingsItem::valueChanged, this, &ServicesPageHandler::uploadCallCenterDetails);
            row->addChildItem(name);
            row->addChildItem(availability);
            rows->addChildItem(row);
        }
        column->addChildItem(rows);
    }
    // Ends the waiting begun by queuesSection, uploadCallCenterDetails or a failed publication.
    column->setWaiting(false);
}

void ServicesPageHandler::queuesStateChanged()
{
    // The status sentence is updated before the upload, without waiting for the server's reply.
    emit queuesStatusChanged(currentAgentStateDescription());
    uploadCallCenterDetails();
}

void ServicesPageHandler::uploadCallCenterDetails()
{
    if (!m_CallCenterAgentHandler || !m_QueuesColumn) {
        APP_LOG(4) << "m_CallCenterAgentHandler && m_QueuesColumn failed. Returning from failed assertion";
        return;
    }
    CallCenterAgentHandler* handler = m_CallCenterAgentHandler.data();
    // Waits until callCenterAgentDataPublished reports the result.
    m_QueuesColumn->setWaiting(true);
    QString state;
    QString code;
    if (m_CurrentAgentStateIndex >= 0 && m_CurrentAgentStateIndex < m_AgentStates.size())
        state = m_AgentStates.at(m_CurrentAgentStateIndex).status;
    if (!state.isEmpty()) {
        // Splits a coded entry back into state and reason code. With codes {"5": "Lunch"}, the
        // status "S: Lunch" sends state "S" and code "5".
        const int separator = state.indexOf(QStringLiteral(": "));
        if (separator < 0) {
            // A plain state literally equal to "Unavailable" sends the handler's default
            // unavailable reason as its code.
            if (state == QLatin1String("Unavailable"))
                code = handler->getDefaultUnavailableReason();
        } else {
            const QString reason = state.mid(separator + 2);
            const QMap<QString, QString> codes = handler->getACDUnavailableCodes();
            // Looks up the code by its text. QMap iterates in key order, so when texts are
            // duplicated, the smallest key wins.
            for (auto it = codes.begin(); it != codes.end(); ++it) {
                if (it.value() == reason) {
                    code = it.key();
                    break;
                }
            }
            state = state.left(separator);
        }
    }
    // An empty state is sent when no agent state is chosen, as for a basic agent.
    handler->putCallCenterAgentDetails(state, code, m_Queues);
}

void ServicesPageHandler::callCenterAgentDataPublished(bool success)
{
    APP_ASSERT_RETURN(m_QueuesColumn);
    m_QueuesColumn->setWaiting(false);
    // The error stays visible through the refetch below and is kept again by the rebuild.
    m_QueuesColumn->setErrorTextId(success ? Id::NoError : Id::QueuesPublishFailed);
    if (!success && m_CallCenterAgentHandler) {
        // The server kept its values: they are read again and shown.
        m_QueuesPublishFailed = true;
        // A failure starts a new wait for the refetched server values, and the rows are rebuilt
        // from them.
        m_QueuesColumn->setWaiting(true);
        m_CallCenterAgentHandler->fetchCallCenterAgentDetails();
    }
}

} // namespace Settings
} // namespace Utils
