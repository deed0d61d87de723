#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Detail {
class ServiceFields;
}
namespace Models {
class PresenceRules;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Testing {
class CallServicesDriver;
}

namespace Services {

// What the service does when the user's availability changes to one presence state.
class PresenceRulesData : public QObject
{
    Q_OBJECT

public:
    // 0 and 3 no rule, 1 forward to the number of param(), 2 silent alert.
    enum PresenceAction { NotSet = 0, ForwardTo = 1, SilentAlert = 2, NoRule = 3 };
    Q_ENUM(PresenceAction)

    PresenceRulesData(int state, QObject* parent = nullptr);
    ~PresenceRulesData() override;

    // The presence state (Orbic::Presence::IMPState: 12 available, 7 away, 19 busy, 2 offline).
    int state() const { return m_state; }
    PresenceAction action() const { return m_action; }
    QString param() const { return m_param; }
    // Whether the rule takes a parameter (the number to forward to).
    bool hasParam() const { return true; }
    void setAction(Orbic::Services::PresenceRulesData::PresenceAction action) { m_action = action; }
    void setParam(const QString& param) { m_param = param; }

private:
    const int m_state;
    PresenceAction m_action = NotSet;
    QString m_param;
};

// Fetches and sends the availability rules. Each transaction passes through its states: a fetch through
// GetPending to GetDone (the model then holds the server's rules), a send through SetPending to SetDone; a
// refused or abandoned one ends in Failed.
class PresenceRulesHandler : public QObject
{
    Q_OBJECT

public:
    enum TransactionState { Idle = 0, SetPending = 1, SetDone = 2, GetPending = 3, GetDone = 4, Failed = 5 };
    Q_ENUM(TransactionState)

    PresenceRulesHandler(const Orbic::Sessions::SessionManagerBase* session, QObject* parent = nullptr);
    ~PresenceRulesHandler() override;

    TransactionState transactionState() const { return m_state; }
    // The rules (Orbic::Models::PresenceRules).
    Orbic::Models::PresenceRules* getModel() const { return m_model; }
    // One rule per state 12, 7, 19 and 2, each without action.
    void resetModel();
    // Sends the model's rules as they now stand.
    void setPresenceRules();

public slots:
    void requestPresenceRules();

signals:
    void transactionStateChanged();

private:
    friend class Orbic::Testing::CallServicesDriver;
    void setState(TransactionState state);

    Orbic::Models::PresenceRules* m_model;
    Orbic::Detail::ServiceFields* m_fields = nullptr;
    TransactionState m_state = Idle;
};

} // namespace Services
} // namespace Orbic
