/*
 * Lets tests steer the simulated call services from two sides: what the next client requests meet,
 * and what the server side of a session holds. Queued failures, delays and the hold on answers
 * live in the shared CallServicesControl instance, and the request helpers walk its list of live
 * field sets. Server reads and edits go through serverOf, which logs when a session has no call
 * services; list edits copy the whole list, change the copy through a callback, write it back and
 * announce the service only when asked.
 */
#include <Orbic/Testing/CallServicesDriver.h>

#include <Orbic/Sessions/SessionManagerBase.h>

#include "callservices.h"

#include <Lattix/Core/Logging.h>

namespace Orbic {
namespace Testing {

namespace {

Detail::CallServicesServer* serverOf(Sessions::SessionManagerBase* session)
{
    Detail::CallServicesServer* server = Detail::CallServicesServer::of(session);
    if (!server)
        LATTIX_LOG(3, "AppLogger") << "Driver: the session has no call services";
    return server;
}

// Skips field sets whose pointer has cleared; a null service collects all of them, otherwise only
// those whose QObject parent is that service.
QList<Detail::ServiceFields*> fieldsOf(QObject* service)
{
    QList<Detail::ServiceFields*> found;
    for (const QPointer<Detail::ServiceFields>& fields : Detail::CallServicesControl::instance().live) {
        if (fields && (!service || fields->parent() == service))
            found << fields.data();
    }
    return found;
}

// The callback returns false to abort, and then nothing is written or announced; an unknown
// service or missing server also returns false.
bool changeList(Sessions::SessionManagerBase* session, const QString& service, const QString& listField,
                const std::function<bool(QVariantList&, Detail::CallServicesServer*)>& change, bool announce)
{
    Detail::CallServicesServer* server = serverOf(session);
    if (!server || !server->hasService(service))
        return false;
    QVariantList entries = server->value(service, listField).toList();
    if (!change(entries, server))
        return false;
    server->setValue(service, listField, entries);
    if (announce)
        server->announce(service);
    return true;
}

// Linear search by exact phoneNumber; with duplicates the first match wins, and -1 means none.
int indexOfNumber(const QVariantList& entries, const QString& number)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).toMap().value(QStringLiteral("phoneNumber")).toString() == number)
            return i;
    }
    return -1;
}

} // namespace

// Appended, so several injected failures queue up in call order; a null service makes the
// injection match any target.
void CallServicesDriver::failNextRequest(QObject* service, int kind, int code, const QString& description)
{
    Detail::CallServicesControl::Injection injection;
    injection.target = service;
    injection.anyTarget = service == nullptr;
    injection.failure.kind = kind;
    injection.failure.code = code;
    injection.failure.description = description;
    Detail::CallServicesControl::instance().failures.append(injection);
}

// Replaces any earlier delay list instead of adding to it.
void CallServicesDriver::setNextRequestDelays(const QList<int>& delays)
{
    Detail::CallServicesControl::instance().nextDelays = delays;
}

// Lifting the hold makes every live field set schedule its first waiting answer.
void CallServicesDriver::setHoldAnswers(bool hold)
{
    Detail::CallServicesControl::instance().hold = hold;
    if (!hold) {
        for (Detail::ServiceFields* fields : fieldsOf(nullptr))
            fields->scheduleFirst();
    }
}

// Answers only the first waiting request of each unfinished field set, so the count is of field
// sets, not requests; calling again drains the rest.
int CallServicesDriver::answerWaitingRequests()
{
    int answered = 0;
    for (Detail::ServiceFields* fields : fieldsOf(nullptr)) {
        QPointer<Detail::ServiceFields> guard(fields);
        if (fields->isDone())
            continue;
        fields->answerFirst();
        ++answered;
    }
    return answered;
}

// A null service returns an empty list rather than the requests of every service.
QStringList CallServicesDriver::pendingRequests(QObject* service)
{
    QStringList names;
    if (!service)
        return names;
    for (Detail::ServiceFields* fields : fieldsOf(service))
        names << fields->pendingRequests();
    return names;
}

QVariant CallServicesDriver::serverValue(Sessions::SessionManagerBase* session, const QString& service,
                                         const QString& field)
{
    Detail::CallServicesServer* server = serverOf(session);
    // An invalid QVariant means no server; it does not tell an unknown service from an unset
    // field.
    return server ? server->value(service, field) : QVariant();
}

bool CallServicesDriver::changeOnServer(Sessions::SessionManagerBase* session, const QString& service,
                                        const QString& field, const QVariant& value, bool announce)
{
    Detail::CallServicesServer* server = serverOf(session);
    if (!server || !server->hasService(service))
        return false;
    // The value is stored before the service is announced, so listeners of the announcement see
    // it.
    server->setValue(service, field, value);
    if (announce)
        server->announce(service);
    return true;
}

bool CallServicesDriver::addSimultaneousRingNumberOnServer(Sessions::SessionManagerBase* session, const QString& number,
                                                           bool answerConfirmation, bool announce)
{
    return changeList(
        session, QStringLiteral("simultaneousRing"), QStringLiteral("numbers"),
        [number, answerConfirmation](QVariantList& entries, Detail::CallServicesServer* server) {
            QVariantMap entry;
            // Each new number takes its id from the server's counter, so ids do not repeat within
            // that server.
            entry.insert(QStringLiteral("id"), server->nextId());
            entry.insert(QStringLiteral("phoneNumber"), number);
            entry.insert(QStringLiteral("answerConfirmation"), answerConfirmation);
            entries.append(entry);
            return true;
        },
        announce);
}

bool CallServicesDriver::addAnywhereLocationOnServer(Sessions::SessionManagerBase* session, const QVariantMap& location,
                                                     bool announce)
{
    return changeList(
        session, QStringLiteral("anywhere"), QStringLiteral("locations"),
        [location](QVariantList& entries, Detail::CallServicesServer* server) {
            QVariantMap entry = location;
            entry.insert(QStringLiteral("id"), server->nextId());
            entries.append(entry);
            return true;
        },
        announce);
}

// Merges fields into the first location with that number: given keys overwrite, the others stay;
// an absent number fails and changes nothing.
bool CallServicesDriver::changeAnywhereLocationOnServer(Sessions::SessionManagerBase* session, const QString& number,
                                                        const QVariantMap& fields, bool announce)
{
    return changeList(
        session, QStringLiteral("anywhere"), QStringLiteral("locations"),
        [number, fields](QVariantList& entries, Detail::CallServicesServer*) {
            const int index = indexOfNumber(entries, number);
            if (index < 0)
                return false;
            QVariantMap entry = entries.at(index).toMap();
            for (auto it = fields.begin(); it != fields.end(); ++it)
                entry.insert(it.key(), it.value());
            entries[index] = entry;
            return true;
        },
        announce);
}

// Removes only the first location with that number.
bool CallServicesDriver::removeAnywhereLocationOnServer(Sessions::SessionManagerBase* session, const QString& number,
                                                        bool announce)
{
    return changeList(
        session, QStringLiteral("anywhere"), QStringLiteral("locations"),
        [number](QVariantList& entries, Detail::CallServicesServer*) {
            const int index = indexOfNumber(entries, number);
            if (index < 0)
                return false;
            entries.removeAt(index);
            return true;
        },
        announce);
}

} // namespace Testing
} // namespace Orbic
