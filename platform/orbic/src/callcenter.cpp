/*
 * Implements the call-center agent service against the simulated call-services server, under the
 * service key callCenter. A ServiceFields object, created with the parent session, holds the
 * fields; getters read them by name, and its doneChanged and fieldChanged signals are relayed as
 * doneChanged and callCenterServiceAssigned. Fetching reports the queues as objects, then each
 * queue's name, then the end of the list. Putting checks the unavailable code on the server side,
 * writes the state, the code and queue availability, then reports success. Every callback holds
 * the handler through QPointer and does nothing once the handler is destroyed.
 */
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Vexa/VexaCallback.h>

#include "callservices.h"
#include "simulator.h"

#include <QTimer>

namespace Orbic {
namespace Services {

namespace {
// Service name under which every field of this handler is read and written on the server.
const QString KService = QStringLiteral("callCenter");
} // namespace

// State names passed as the state of putCallCenterAgentDetails; only sACDStateUnavailable changes
// how the code is checked and stored there.
const char* const CallCenterAgentHandler::sACDStateSignIn = "Sign-In";
const char* const CallCenterAgentHandler::sACDStateAvailable = "Available";
const char* const CallCenterAgentHandler::sACDStateUnavailable = "Unavailable";
const char* const CallCenterAgentHandler::sACDStateWrapUp = "Wrap-Up";
const char* const CallCenterAgentHandler::sACDStateSignOut = "Sign-Out";

CallCenterAgentQueue::CallCenterAgentQueue(const QString& serviceUserId, const QString& phoneNumber, bool available,
                                           bool logOffAllowed, QObject* parent)
    : QObject(parent)
    , m_serviceUserId(serviceUserId)
    , m_phoneNumber(phoneNumber)
    , m_available(available)
    , m_logOffAllowed(logOffAllowed)
{
}

CallCenterAgentQueue::~CallCenterAgentQueue() = default;

// The parent is cast to a session; a parent that is not one leaves ServiceFields with a null
// session.
CallCenterAgentHandler::CallCenterAgentHandler(QObject* parent)
    : QObject(parent)
    , m_fields(new Detail::ServiceFields(KService, qobject_cast<Sessions::SessionManagerBase*>(parent), this))
{
    connect(m_fields, &Detail::ServiceFields::doneChanged, this, &CallCenterAgentHandler::doneChanged);
    // Only serviceAssigned changes are forwarded as a signal; other fields are read on demand
    // through value().
    connect(m_fields, &Detail::ServiceFields::fieldChanged, this, [this](const QString& field, const QVariant& value) {
        if (field == QLatin1String("serviceAssigned"))
            emit callCenterServiceAssigned(value.toBool());
    });
    // Whether the service is assigned is read as soon as the session exists.
    m_fields->fetch(QStringLiteral("read"));
}

CallCenterAgentHandler::~CallCenterAgentHandler() = default;

// Every getter goes through here; a field not yet fetched gives an invalid QVariant, so toBool
// yields false and toString an empty string.
QVariant CallCenterAgentHandler::value(const char* field) const
{
    return m_fields->value(QString::fromLatin1(field));
}

bool CallCenterAgentHandler::isServiceAssigned() const
{
    return value("serviceAssigned").toBool();
}

bool CallCenterAgentHandler::getDone() const
{
    return m_fields->isDone();
}

bool CallCenterAgentHandler::getIsOnlyBasicAgent() const
{
    return value("basicAgent").toBool();
}

QString CallCenterAgentHandler::getCurrentACDStatus() const
{
    return value("state").toString();
}

QString CallCenterAgentHandler::getCurrentACDUnavailableCode() const
{
    return value("unavailableCode").toString();
}

QMap<QString, QString> CallCenterAgentHandler::getACDUnavailableCodes() const
{
    QMap<QString, QString> codes;
    // Each value is converted with toString; the code names stay as the keys.
    const QVariantMap map = value("unavailableCodes").toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        codes.insert(it.key(), it.value().toString());
    return codes;
}

bool CallCenterAgentHandler::getAgentUnavailableCodesRequired() const
{
    return value("codesRequired").toBool();
}

QString CallCenterAgentHandler::getDefaultUnavailableReason() const
{
    return value("defaultUnavailableReason").toString();
}

void CallCenterAgentHandler::fetchCallCenterAgentDetails()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Services::CallCenterAgentHandler::fetchCallCenterAgentDetails"));
    QPointer<CallCenterAgentHandler> self(this);
    // A failed fetch is ignored and emits nothing; only a success reads the refreshed fields.
    m_fields->submit(QStringLiteral("fetchCallCenterAgentDetails"), nullptr, [self](bool success, const Detail::Failure&) {
        if (!self || !success)
            return;
        // The queues first (without names), then each name, then the end of the list.
        QList<CallCenterAgentQueue*> queues;
        QList<QPair<QString, QString>> names;
        const QVariantList entries = self->value("queues").toList();
        for (const QVariant& entry : entries) {
            const QVariantMap values = entry.toMap();
            const QString id = values.value(QStringLiteral("id")).toString();
            // available defaults to false and logOffAllowed to true when an entry omits them. The
            // queues have no parent, so whoever receives callCenterQueuesParsed decides their
            // lifetime.
            queues << new CallCenterAgentQueue(id, values.value(QStringLiteral("phoneNumber")).toString(),
                                               values.value(QStringLiteral("available")).toBool(),
                                               values.value(QStringLiteral("logOffAllowed"), true).toBool());
            names << qMakePair(id, values.value(QStringLiteral("name")).toString());
        }
        emit self->callCenterQueuesParsed(queues);
        // self is checked again before each emit, since a receiver may delete the handler while a
        // signal is delivered.
        for (const auto& name : qAsConst(names)) {
            if (!self)
                return;
            emit self->callCenterAgentQueueNameReceived(name.first, name.second);
        }
        if (self)
            emit self->allQueueNamesReceived();
    });
}

void CallCenterAgentHandler::putCallCenterAgentDetails(QString state, QString code, QList<CallCenterAgentQueue*> queues)
{
    QVariantList availability;
    QVariantMap byId;
    // Null queues are skipped. availability keeps id and flag pairs for the simulator's record;
    // byId keeps the last flag given for each id.
    for (CallCenterAgentQueue* queue : qAsConst(queues)) {
        if (!queue)
            continue;
        availability.append(QVariant(QVariantList{queue->getServiceUserId(), queue->getAvailable()}));
        byId.insert(queue->getServiceUserId(), queue->getAvailable());
    }
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Services::CallCenterAgentHandler::putCallCenterAgentDetails"), {state, code, availability});
    // The first lambda acts as the server's handler. It fails with NetworkError when the fields or
    // their server are gone, and sets failure itself before returning false.
    QPointer<Detail::ServiceFields> fields(m_fields);
    QPointer<CallCenterAgentHandler> self(this);
    m_fields->submit(
        QStringLiteral("putCallCenterAgentDetails"),
        [fields, state, code, byId](Detail::Failure& failure) {
            Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
            if (!server) {
                failure.kind = Vexa::VexaCallback::NetworkError;
                return false;
            }
            const QVariantMap codes = server->value(KService, QStringLiteral("unavailableCodes")).toMap();
            const bool unavailable = state == QLatin1String(sACDStateUnavailable);
            // With state Unavailable, a code such as "Lunch" fails unless it is a key of the
            // server's unavailableCodes, and an empty code fails only when codesRequired is set.
            // Any other state skips both checks.
            if ((unavailable && !code.isEmpty() && !codes.contains(code))
                || (unavailable && code.isEmpty() && server->value(KService, QStringLiteral("codesRequired")).toBool())) {
                failure.kind = Vexa::VexaCallback::ServerError;
                failure.code = 400;
                failure.description = QStringLiteral("Invalid unavailable reason");
                return false;
            }
            server->setValue(KService, QStringLiteral("state"), state);
            // A code given with any state other than Unavailable is dropped, so the server never
            // keeps a stale reason.
            server->setValue(KService, QStringLiteral("unavailableCode"), unavailable ? code : QString());
            QVariantList entries = server->value(KService, QStringLiteral("queues")).toList();
            // Only queues named in byId change; queues the caller left out keep their server
            // value.
            for (QVariant& entry : entries) {
                QVariantMap values = entry.toMap();
                const QString id = values.value(QStringLiteral("id")).toString();
                if (byId.contains(id))
                    values.insert(QStringLiteral("available"), byId.value(id));
                entry = values;
            }
            server->setValue(KService, QStringLiteral("queues"), entries);
            return true;
        },
        [self](bool success, const Detail::Failure&) {
            // Reports success or failure of the put; nothing is emitted once the handler is
            // destroyed.
            if (self)
                emit self->callCenterAgentDataPublished(success);
        });
}

} // namespace Services
} // namespace Orbic
