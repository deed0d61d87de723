#pragma once

#include "Utils/Settings/Helpers/ring_signal_helper.h"
#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace Orbic {
namespace Contacts {
class BlfController;
}
namespace Services {
class CallCenterAgentHandler;
class CallCenterAgentQueue;
class PresenceRulesData;
class PresenceRulesHandler;
} // namespace Services
namespace Utils {
class SettingsValueBool;
}
} // namespace Orbic

namespace Utils {

class SessionStateWatcherEnabler;

namespace Settings {

class SettingsItem;

// The Services page: the Redi Vavezoded preferences (the busy-lamp-field window and the alert when a monitored line
// rings), the availability rules (what the service does when the user's availability changes) and the call-centre
// agent state with the agent's queues. The rules and the agent's data live on the server: the sections wait while
// a request runs and never stay waiting once it has ended, failed or been abandoned with the session.
class ServicesPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    // One choice of agent state: what is sent to the server, the drop-down text and the status sentence.
    struct AgentState
    {
        QString status;
        QString text;
        QString description;
    };

    explicit ServicesPageHandler(QObject* parent);
    ~ServicesPageHandler() override;

    void pageActiveChanged(bool active) override;
    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

signals:
    void activeCalls(bool activeCalls);
    void ringSignalsChanged(QStringList ringSignals);
    void ringSignalChanged(QString ringSignal);
    void openFileDialog(QString title, QString path, QStringList namefilters);
    void requestPresenceRules();
    void queuesStatusChanged(QString statusDescription);

protected:
    bool event(QEvent* event) override;

private slots:
    void blfControllerAvailable();
    void blfControllerReady(bool ready);
    void ringSignalFileSelected(QUrl fileUrl);
    void playRingSignal();
    void presenceRulesTransactionStateChanged();
    void presenceRuleChanged();
    void callCenterServiceAssigned(bool assigned);
    void callCenterQueuesReceived(QList<Orbic::Services::CallCenterAgentQueue*> queues);
    void callCenterQueueNameReceived(QString queueServiceId, QString queueName);
    void addCallCenterAgentItems();
    void queuesStateChanged();
    void uploadCallCenterDetails();
    void callCenterAgentDataPublished(bool success);
    void sendPresenceRulesRequest();

private:
    QList<SettingsItem*> rediVavezodedSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    QList<SettingsItem*> presenceRulesSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    QList<SettingsItem*> queuesSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    void connectBlfController(Orbic::Contacts::BlfController* controller);
    void clearRediVavezodedColumn();
    void updateRingSignals();
    void updateAgentStates();
    QString currentAgentStateDescription() const;
    Orbic::Services::CallCenterAgentQueue* queueOfItem(const SettingsItem& item) const;
    static QList<int> presenceRuleStateToSubItemTextIds(int state);
    static int setNumberTextIdOfState(int state);
    void applyPresenceRules();
    void setPresenceRulesFailed();

    QPointer<Utils::SessionStateWatcherEnabler> m_PresenceRulesEnabler;
    QPointer<Utils::SessionStateWatcherEnabler> m_QueuesEnabler;
    QPointer<SettingsItem> m_RediVavezodedColumn;
    QList<Helpers::RingSignalChoice> m_RingSignalChoices;
    QList<Helpers::RingSignal> m_RingSignals;
    QString m_CurrentRingSignal;
    QPointer<SettingsItem> m_PresenceRulesColumn;
    QPointer<Orbic::Services::PresenceRulesHandler> m_PresenceRulesHandler;
    QHash<int, SettingsItem*> m_PresenceRuleItems;
    QHash<int, QString> m_SetNumbers;
    QHash<SettingsItem*, QPointer<Orbic::Services::PresenceRulesData>> m_RulesByItem;
    QPointer<Orbic::Services::CallCenterAgentHandler> m_CallCenterAgentHandler;
    QPointer<SettingsItem> m_QueuesColumn;
    QList<AgentState> m_AgentStates;
    int m_CurrentAgentStateIndex = -1;
    // The queues the rows show, and a newer list that replaces them when its names are all in (both owned).
    QList<Orbic::Services::CallCenterAgentQueue*> m_Queues;
    QList<Orbic::Services::CallCenterAgentQueue*> m_ReceivedQueues;
    bool m_PageActive = false;
    // The stored values of the Redi Vavezoded switches made by the last rebuild.
    QList<QPointer<Orbic::Utils::SettingsValueBool>> m_RediVavezodedValues;
    bool m_PresenceRulesFailed = false;
    bool m_QueuesPublishFailed = false;
    bool m_PresenceRulesSending = false;
    // The session the sections were made for: nothing is asked again once it closes.
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
};

} // namespace Settings
} // namespace Utils
