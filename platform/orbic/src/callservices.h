#pragma once

// The simulated server behind the session's call services: its copy of every service value (read from the data
// file's "callServices" at sign-in), the queue of outstanding requests of each service object, and the test
// driver's controls (injected failures, delays, held answers). Private to the library.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}

namespace Detail {

// Why the server refused a request.
struct Failure
{
    int kind = 0; // Orbic::Vexa::VexaCallback::Error
    int code = 0;
    QString description;
};

// The server's copy of the services of one session: one map of values per service key ("callSettings/<type>",
// "voicemail", "simultaneousRing", "anywhere", "callCenter", "presenceRules"). A child of the session.
class CallServicesServer : public QObject
{
    Q_OBJECT

public:
    explicit CallServicesServer(Orbic::Sessions::SessionManagerBase* session);
    ~CallServicesServer() override;

    // The server of a session (null without one).
    static CallServicesServer* of(const QObject* session);

    bool hasService(const QString& service) const { return m_values.contains(service); }
    QVariantMap values(const QString& service) const { return m_values.value(service).toMap(); }
    QVariant value(const QString& service, const QString& field) const { return values(service).value(field); }
    void setValue(const QString& service, const QString& field, const QVariant& value);
    // A new id for an entry of a list value (numbers, locations).
    int nextId() { return ++m_lastId; }

    // Another device changed the service: its objects learn the server's values now.
    void announce(const QString& service);

signals:
    void changedElsewhere(const QString& service);

private:
    QVariantMap m_values;
    int m_lastId = 0;
};

// The values of one service as a service object shows them, and its requests. A shown value is the server's value
// as last read, with the outstanding writes applied in order: a write shows at once, a refused one goes away again.
// Requests are answered one after the other, in the order they were made, each after its delay; the answers come
// from the event loop, never from inside the call that made the request.
class ServiceFields : public QObject
{
    Q_OBJECT

public:
    ServiceFields(const QString& service, Orbic::Sessions::SessionManagerBase* session, QObject* owner);
    ~ServiceFields() override;

    QString service() const { return m_service; }
    CallServicesServer* server() const { return m_server.data(); }
    QVariant value(const QString& field) const { return m_shown.value(field); }
    QVariantMap serverValues() const { return m_confirmed; }
    bool isDone() const { return m_requests.isEmpty(); }
    int error(int& code, QString& description) const;
    QStringList pendingRequests() const;

    // Asks the server to change one value; nothing is asked when the value is the one shown.
    void write(const QString& request, const QString& field, const QVariant& value);
    // Reads the service again.
    void fetch(const QString& request);
    // A request of the owner's own kind: `apply` runs when the server answers and may refuse it by filling the
    // failure and returning false; `answered` runs after the values were read again.
    void submit(const QString& request, std::function<bool(Failure&)> apply,
                std::function<void(bool success, const Failure& failure)> answered = nullptr);
    // Forgets every outstanding request (the session is closing): the shown values return to the server's.
    void abandon();
    // What the object shows before it has read the server (the service's values are read by a request).
    void setDefaults(const QVariantMap& values)
    {
        m_confirmed = values;
        m_shown = values;
    }
    // The server's rules for the values written: the values as they would be after a write, refused by filling
    // the failure and returning false.
    void setValidator(std::function<bool(const QVariantMap& values, Failure& failure)> validator)
    {
        m_validator = std::move(validator);
    }

    // Answers the first outstanding request now (the held or scheduled one).
    void answerFirst();
    void scheduleFirst();

signals:
    void fieldChanged(const QString& field, const QVariant& value);
    void doneChanged(bool done);
    void errorChanged(int kind, int code, const QString& description);
    // The server's values were read again (after an answer or an announcement).
    void reloaded();
    // A write, a fetch or a request without an answer of its own was answered (after the values were read again).
    void answered(bool success, int kind, int code, const QString& description);
    // Another device changed the service and the values were read again.
    void changedElsewhere();

private:
    struct Request
    {
        QString name;
        QVariantMap writes;
        std::function<bool(Failure&)> apply;
        std::function<void(bool, const Failure&)> answered;
        int delay = 0;
        bool injected = false;
        Failure injectedFailure;
        int serial = 0;
    };

    void enqueue(Request request);
    void reload();
    void recompute();

    QString m_service;
    QPointer<CallServicesServer> m_server;
    QVariantMap m_confirmed;
    QVariantMap m_shown;
    QList<Request> m_requests;
    std::function<bool(const QVariantMap&, Failure&)> m_validator;
    int m_scheduledSerial = 0;
    int m_serial = 0;
    Failure m_error;
};

// The driver's controls of the requests.
struct CallServicesControl
{
    struct Injection
    {
        QPointer<QObject> target; // the service object (or its owner); any when null and `anyTarget`
        bool anyTarget = false;
        Failure failure;
    };
    QList<Injection> failures;
    QList<int> nextDelays;
    bool hold = false;
    QList<QPointer<ServiceFields>> live;

    static CallServicesControl& instance();
    void reset();
};

// Makes the call-service parts of a new session (the server and the controllers the data and the driver give it).
void createCallServiceParts(Orbic::Sessions::SessionManagerBase* session);
// Forgets the driver's controls.
void resetCallServicesControl();

// A number the server takes: digits with an optional leading '+', or '*' and '#' codes.
bool isDiallableNumber(const QString& number);

} // namespace Detail
} // namespace Orbic
