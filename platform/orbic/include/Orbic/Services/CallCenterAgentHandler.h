#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Detail {
class ServiceFields;
}
namespace Testing {
class CallServicesDriver;
}

namespace Services {

// One call-centre queue of the agent: its name, number and whether the agent takes its calls.
class CallCenterAgentQueue : public QObject
{
    Q_OBJECT

public:
    CallCenterAgentQueue(const QString& serviceUserId, const QString& phoneNumber, bool available,
                         bool logOffAllowed, QObject* parent = nullptr);
    ~CallCenterAgentQueue() override;

    QString getQueueName() const { return m_name; }
    void setQueueName(const QString& name) { m_name = name; }
    QString getServiceUserId() const { return m_serviceUserId; }
    QString getPhoneNumber() const { return m_phoneNumber; }
    bool getAvailable() const { return m_available; }
    void setAvailable(bool available) { m_available = available; }
    bool getIsLogOffAllowed() const { return m_logOffAllowed; }

private:
    QString m_name;
    const QString m_serviceUserId;
    const QString m_phoneNumber;
    bool m_available;
    const bool m_logOffAllowed;
};

// The user's call-centre agent service: the agent state that the automatic call distribution uses and the queues
// the agent takes calls from. The details are read with fetchCallCenterAgentDetails (answered by the queues, then
// their names one by one, then allQueueNamesReceived) and published with putCallCenterAgentDetails.
class CallCenterAgentHandler : public QObject
{
    Q_OBJECT

public:
    static const char* const sACDStateSignIn;
    static const char* const sACDStateAvailable;
    static const char* const sACDStateUnavailable;
    static const char* const sACDStateWrapUp;
    static const char* const sACDStateSignOut;

    explicit CallCenterAgentHandler(QObject* parent = nullptr);
    ~CallCenterAgentHandler() override;

    bool isServiceAssigned() const;
    bool getDone() const;
    bool getIsOnlyBasicAgent() const;
    QString getCurrentACDStatus() const;
    QString getCurrentACDUnavailableCode() const;
    // Reason code to reason text.
    QMap<QString, QString> getACDUnavailableCodes() const;
    bool getAgentUnavailableCodesRequired() const;
    QString getDefaultUnavailableReason() const;

public slots:
    void fetchCallCenterAgentDetails();
    // Publishes the state (with the reason code of an unavailable state) and the queues' availability.
    void putCallCenterAgentDetails(QString state, QString code, QList<Orbic::Services::CallCenterAgentQueue*> queues);

signals:
    void callCenterServiceAssigned(bool assigned);
    // A new list of the agent's queues; the receiver owns the queues.
    void callCenterQueuesParsed(QList<Orbic::Services::CallCenterAgentQueue*> queues);
    void callCenterAgentQueueNameReceived(QString queueServiceId, QString queueName);
    void allQueueNamesReceived();
    void callCenterAgentDataPublished(bool success);
    void doneChanged(bool done);

private:
    friend class Orbic::Testing::CallServicesDriver;
    QVariant value(const char* field) const;

    Orbic::Detail::ServiceFields* m_fields;
};

} // namespace Services
} // namespace Orbic
