/*
 * Simulates a call-services server for one session, along with the client-side service objects
 * that read and write it. CallServicesServer is a named child of the session and loads per-service
 * value maps from the simulator's "callServices" data. ServiceFields queues each request from a
 * service object and answers only the head of the queue after a timer. On answering, it validates
 * and applies the request, writes it to the server, reloads the confirmed values and emits the
 * fields whose shown value (confirmed plus pending writes) changed. CallServicesControl is a
 * process-wide singleton that can inject failures, set answer delays or hold answers.
 * CallSettingsHandler creates one CallSettingsObject for each call-settings type the server holds,
 * then reads them all and emits servicesReady once every read is answered.
 */
#include "callservices.h"

#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Vexa/VexaCallback.h>

#include "sessionparts.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QRegularExpression>
#include <QTimer>

namespace Orbic {
namespace Detail {

namespace {

// Object name given to the server so that CallServicesServer::of() can find it among the session's
// children.
const char* const KServerName = "callServicesServer";

QString callSettingsKey(int type)
{
    // For example, type 3 gives the key "callSettings/3", which is shared by the server map,
    // ServiceFields and CallSettingsHandler.
    return QStringLiteral("callSettings/%1").arg(type);
}

bool isForwarding(int type)
{
    // Every enum value from CallForwardingAlways through CallForwardingNoAnswer counts as a
    // forwarding type, so these values must stay contiguous.
    return type >= Services::CallSettingsObject::CallForwardingAlways
        && type <= Services::CallSettingsObject::CallForwardingNoAnswer;
}

// The values of a call-settings service as the server keeps them, with the defaults of its kind.
QVariantMap callSettingsValues(int type, const QJsonObject& data)
{
    QVariantMap values;
    values.insert(QStringLiteral("active"), data.value(QStringLiteral("active")).toBool(false));
    if (isForwarding(type)) {
        values.insert(QStringLiteral("forwardToPhoneNumber"), data.value(QStringLiteral("forwardToPhoneNumber")).toString());
        // A rings value of -1 marks rings as not applicable, and setNumberOfRings then ignores
        // writes. With empty data, NoAnswer starts at 3 and the other forwarding types start at
        // -1.
        const int defaultRings = type == Services::CallSettingsObject::CallForwardingNoAnswer ? 3 : -1;
        values.insert(QStringLiteral("numberOfRings"), data.value(QStringLiteral("numberOfRings")).toInt(defaultRings));
    }
    if (type == Services::CallSettingsObject::RemoteOffice)
        values.insert(QStringLiteral("remoteOfficeNumber"), data.value(QStringLiteral("remoteOfficeNumber")).toString());
    return values;
}

// A list of the data file with an id for each entry, so that entries can be told apart when numbers change.
QVariantList entriesWithIds(const QJsonArray& array, CallServicesServer* server)
{
    QVariantList entries;
    for (const QJsonValue& value : array) {
        QVariantMap entry = value.toObject().toVariantMap();
        // Any "id" already present in the data is overwritten, so each entry carries a fresh id
        // from the server.
        entry.insert(QStringLiteral("id"), server->nextId());
        entries.append(entry);
    }
    return entries;
}

void registerTypes()
{
    // The static local runs its lambda only once, so repeated calls from the server, handler and
    // createCallServiceParts cost nothing. Registration lets these types travel in QVariant and
    // through queued signal connections.
    static const bool registered = []() {
        qRegisterMetaType<Orbic::Vexa::VexaCallback::Error>("Orbic::Vexa::VexaCallback::Error");
        qRegisterMetaType<Orbic::Vexa::VexaErrorInfo>("Orbic::Vexa::VexaErrorInfo");
        qRegisterMetaType<Orbic::Services::CallSettingsObject::Type>("Orbic::Services::CallSettingsObject::Type");
        qRegisterMetaType<Orbic::Controllers::CVALocation*>("Orbic::Controllers::CVALocation*");
        qRegisterMetaType<QList<Orbic::Services::CallCenterAgentQueue*>>(
            "QList<Orbic::Services::CallCenterAgentQueue*>");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

// --- control ---------------------------------------------------------------------------------------------------

CallServicesControl& CallServicesControl::instance()
{
    // A single instance is shared by every session in the process.
    static CallServicesControl control;
    return control;
}

void CallServicesControl::reset()
{
    // The live list is not touched here; each ServiceFields removes itself from it in its
    // destructor.
    failures.clear();
    nextDelays.clear();
    hold = false;
}

void resetCallServicesControl()
{
    CallServicesControl::instance().reset();
}

bool isDiallableNumber(const QString& number)
{
    // Accepts an optional "+" followed by 1 to 30 digits, or a code that starts with "*" or "#"
    // followed by 1 to 29 digits, stars or hashes. For example, "+4930" and "*72" pass, while
    // "12-34", "+" and the empty string fail.
    static const QRegularExpression pattern(QStringLiteral("^(\\+?[0-9]{1,30}|[*#][0-9*#]{1,29})$"));
    return pattern.match(number).hasMatch();
}

// --- server ----------------------------------------------------------------------------------------------------

CallServicesServer::CallServicesServer(Sessions::SessionManagerBase* session)
    : QObject(session)
{
    // The server may be created without createCallServiceParts, so it registers the types itself.
    registerTypes();
    setObjectName(QString::fromLatin1(KServerName));
    const QJsonObject data = Simulator::instance().data().value(QStringLiteral("callServices")).toObject();

    const QJsonObject services = data.value(QStringLiteral("services")).toObject();
    for (auto it = services.begin(); it != services.end(); ++it) {
        bool ok = false;
        const int type = it.key().toInt(&ok);
        // Keys that are not integers or fall outside DoNotDisturb..AutomaticCallback are skipped
        // silently. For example, a key "abc" or one past AutomaticCallback gets no entry.
        if (!ok || type < Services::CallSettingsObject::DoNotDisturb
            || type > Services::CallSettingsObject::AutomaticCallback)
            continue;
        // CallSettingsHandler creates objects only for types whose key is stored here, so a type
        // missing from the data gets no object.
        m_values.insert(callSettingsKey(type), callSettingsValues(type, it.value().toObject()));
    }

    // Each section is stored only when present in the data. Its key is what createCallServiceParts
    // passes to hasService when deciding whether to create a controller.
    if (data.contains(QStringLiteral("simultaneousRing"))) {
        const QJsonObject ring = data.value(QStringLiteral("simultaneousRing")).toObject();
        QVariantMap values;
        values.insert(QStringLiteral("active"), ring.value(QStringLiteral("active")).toBool(false));
        values.insert(QStringLiteral("doNotRing"), ring.value(QStringLiteral("doNotRing")).toBool(false));
        // The numbers get ids so that an entry keeps its identity when its number is edited.
        values.insert(QStringLiteral("numbers"), entriesWithIds(ring.value(QStringLiteral("numbers")).toArray(), this));
        m_values.insert(QStringLiteral("simultaneousRing"), values);
    }
    if (data.contains(QStringLiteral("anywhere"))) {
        const QJsonObject anywhere = data.value(QStringLiteral("anywhere")).toObject();
        QVariantMap values;
        values.insert(QStringLiteral("alertAll"), anywhere.value(QStringLiteral("alertAll")).toBool(false));
        values.insert(QStringLiteral("locations"),
                      entriesWithIds(anywhere.value(QStringLiteral("locations")).toArray(), this));
        m_values.insert(QStringLiteral("anywhere"), values);
    }
    if (data.contains(QStringLiteral("voicemail")))
        m_values.insert(QStringLiteral("voicemail"), data.value(QStringLiteral("voicemail")).toObject().toVariantMap());
    if (data.contains(QStringLiteral("callCenter")))
        m_values.insert(QStringLiteral("callCenter"), data.value(QStringLiteral("callCenter")).toObject().toVariantMap());
    if (data.contains(QStringLiteral("presenceRules"))) {
        QVariantMap values;
        // Presence rules are stored as a plain list under "rules" and get no ids.
        values.insert(QStringLiteral("rules"), data.value(QStringLiteral("presenceRules")).toArray().toVariantList());
        m_values.insert(QStringLiteral("presenceRules"), values);
    }
}

CallServicesServer::~CallServicesServer() = default;

CallServicesServer* CallServicesServer::of(const QObject* session)
{
    if (!session)
        return nullptr;
    // Only direct children with the server name are searched. A session without a server gives
    // null, which ServiceFields and CallSettingsHandler both tolerate.
    return session->findChild<CallServicesServer*>(QString::fromLatin1(KServerName), Qt::FindDirectChildrenOnly);
}

void CallServicesServer::setValue(const QString& service, const QString& field, const QVariant& value)
{
    // This is a read-modify-write of the service map. An unknown service gets a new map that holds
    // only this field.
    QVariantMap values = m_values.value(service).toMap();
    values.insert(field, value);
    m_values.insert(service, values);
}

void CallServicesServer::announce(const QString& service)
{
    // Lets changes made outside the ServiceFields queue reach every ServiceFields of that service,
    // which then reloads.
    emit changedElsewhere(service);
}

// --- the values of one service object ---------------------------------------------------------------------------

ServiceFields::ServiceFields(const QString& service, Sessions::SessionManagerBase* session, QObject* owner)
    : QObject(owner)
    , m_service(service)
    , m_server(CallServicesServer::of(session))
{
    if (m_server) {
        connect(m_server.data(), &CallServicesServer::changedElsewhere, this, [this](const QString& changed) {
            // Every ServiceFields hears every announcement, so each one filters on its own service
            // key.
            if (changed != m_service)
                return;
            // Reloading before recomputing keeps the shown values equal to the new confirmed
            // values overlaid with this object's pending writes.
            reload();
            recompute();
            emit reloaded();
            emit changedElsewhere();
        });
    }
    // The client stops waiting for answers when its session closes.
    if (session)
        connect(session, &Sessions::SessionManagerBase::aboutToShutdown, this, &ServiceFields::abandon);
    // The live list lets control code reach every existing ServiceFields; the destructor removes
    // the entry.
    CallServicesControl::instance().live.append(this);
}

ServiceFields::~ServiceFields()
{
    CallServicesControl::instance().live.removeAll(this);
}

int ServiceFields::error(int& code, QString& description) const
{
    // A kind of 0 means that no error is recorded.
    code = m_error.code;
    description = m_error.description;
    return m_error.kind;
}

QStringList ServiceFields::pendingRequests() const
{
    QStringList names;
    for (const Request& request : m_requests)
        names << request.name;
    return names;
}

void ServiceFields::write(const QString& request, const QString& field, const QVariant& value)
{
    // The comparison is against the shown value, which already includes pending writes, so writing
    // the same value twice queues only one request. Writing back the confirmed value while another
    // write is pending still queues a request.
    if (m_shown.value(field) == value)
        return;
    Request entry;
    entry.name = request;
    entry.writes.insert(field, value);
    enqueue(entry);
}

void ServiceFields::fetch(const QString& request)
{
    // A request without writes, apply or callback only reloads the server's values when it is
    // answered.
    Request entry;
    entry.name = request;
    enqueue(entry);
}

void ServiceFields::submit(const QString& request, std::function<bool(Failure&)> apply,
                           std::function<void(bool, const Failure&)> answered)
{
    Request entry;
    entry.name = request;
    entry.apply = std::move(apply);
    entry.answered = std::move(answered);
    enqueue(entry);
}

void ServiceFields::enqueue(Request request)
{
    CallServicesControl& control = CallServicesControl::instance();
    // Each request takes one queued delay if any are left, and a negative delay is clamped to 0.
    // Otherwise the simulator's "serviceAnswer" delay is used.
    request.delay = control.nextDelays.isEmpty() ? Simulator::instance().delay(QStringLiteral("serviceAnswer"))
                                                 : qMax(0, control.nextDelays.takeFirst());
    // Only the first matching injection is taken, and it is removed. It matches if it targets any
    // object or this object's parent, the service object. Injections for other targets stay
    // queued.
    for (int i = 0; i < control.failures.size(); ++i) {
        const CallServicesControl::Injection& injection = control.failures.at(i);
        if (injection.anyTarget || (injection.target && injection.target == parent())) {
            request.injected = true;
            request.injectedFailure = injection.failure;
            control.failures.removeAt(i);
            break;
        }
    }
    // The serial identifies the request for its timer, so a stale timer cannot answer a later
    // request.
    request.serial = ++m_serial;
    // Only a change from done to not done emits doneChanged(false) and starts scheduling. While
    // requests are already queued, the chain in answerFirst schedules the next one.
    const bool wasDone = isDone();
    m_requests.append(request);
    // The write shows at once as the pending value, before the server answers.
    recompute();
    if (wasDone) {
        emit doneChanged(false);
        scheduleFirst();
    }
}

void ServiceFields::scheduleFirst()
{
    // While hold is set nothing is scheduled, and requests wait until scheduleFirst runs again.
    if (m_requests.isEmpty() || CallServicesControl::instance().hold)
        return;
    const int serial = m_requests.first().serial;
    // This keeps a second timer from being started for the same head request.
    if (m_scheduledSerial == serial)
        return;
    m_scheduledSerial = serial;
    // The timer is bound to this object, so it does not fire after destruction. The serial check
    // drops the answer if abandon cleared the queue or another request is now at the head.
    QTimer::singleShot(m_requests.first().delay, this, [this, serial]() {
        if (!m_requests.isEmpty() && m_requests.first().serial == serial)
            answerFirst();
    });
}

void ServiceFields::answerFirst()
{
    if (m_requests.isEmpty())
        return;
    // The request is removed before it is handled, so its writes no longer count as pending when
    // recompute runs below.
    const Request request = m_requests.takeFirst();
    Failure failure;
    bool success = true;
    if (request.injected) {
        success = false;
        failure = request.injectedFailure;
    } else {
        // The validator sees the server's values, or the confirmed copy when there is no server,
        // with only this request's writes laid over them. Other pending writes are not included.
        if (!request.writes.isEmpty() && m_validator) {
            QVariantMap candidate = m_server ? m_server->values(m_service) : m_confirmed;
            for (auto it = request.writes.begin(); it != request.writes.end(); ++it)
                candidate.insert(it.key(), it.value());
            success = m_validator(candidate, failure);
        }
        // The apply step runs only when validation passed.
        if (success && request.apply)
            success = request.apply(failure);
        // Writes reach the server only on success. Without a server nothing is stored, so the
        // write disappears from the shown values after recompute.
        if (success && m_server) {
            for (auto it = request.writes.begin(); it != request.writes.end(); ++it)
                m_server->setValue(m_service, it.key(), it.value());
        }
    }
    // A failure that sets no kind is reported as ServerError, so error() returns a nonzero kind.
    if (!success && failure.kind == 0)
        failure.kind = Vexa::VexaCallback::ServerError;
    LATTIX_LOG(1, "AppLogger") << "Service " << m_service << ": " << request.name << (success ? " done" : " refused: ")
                               << (success ? QString() : failure.description);

    // Receivers of the signals below may delete this object, so the guard is checked after each
    // emission before any member is touched.
    QPointer<ServiceFields> guard(this);
    reload();
    recompute();
    emit reloaded();
    if (!guard)
        return;
    if (success) {
        // An old error is cleared only on success, and errorChanged fires only if an error was
        // actually recorded.
        if (m_error.kind != 0) {
            m_error = Failure();
            emit errorChanged(0, 0, QString());
        }
    } else {
        m_error = failure;
        emit errorChanged(failure.kind, failure.code, failure.description);
    }
    if (!guard)
        return;
    // A request made through submit reports through its own callback instead of the answered
    // signal.
    if (request.answered)
        request.answered(success, failure);
    else
        emit answered(success, failure.kind, failure.code, failure.description);
    if (!guard)
        return;
    // An empty queue ends with doneChanged(true); otherwise the new head request is scheduled.
    if (m_requests.isEmpty())
        emit doneChanged(true);
    else
        scheduleFirst();
}

void ServiceFields::abandon()
{
    if (m_requests.isEmpty())
        return;
    LATTIX_LOG(1, "AppLogger") << "Service " << m_service << ": " << m_requests.size()
                               << " request(s) left unanswered; the session closes";
    // Dropped requests are never answered and their callbacks never run, so a pending readServices
    // round never emits servicesReady.
    m_requests.clear();
    recompute();
    emit doneChanged(true);
}

void ServiceFields::reload()
{
    // Without a server, the confirmed values stay unchanged.
    if (m_server)
        m_confirmed = m_server->values(m_service);
}

void ServiceFields::recompute()
{
    // Pending writes are laid over the confirmed values in queue order, so the latest write wins.
    // For example, confirmed active=false with queued writes true then false shows false.
    QVariantMap shown = m_confirmed;
    for (const Request& request : qAsConst(m_requests)) {
        for (auto it = request.writes.begin(); it != request.writes.end(); ++it)
            shown.insert(it.key(), it.value());
    }
    const QVariantMap previous = m_shown;
    m_shown = shown;
    QPointer<ServiceFields> guard(this);
    // Only keys whose value differs are signalled, and keys that vanish from the shown map are
    // not. The loop stops if a receiver deletes this object.
    for (auto it = shown.begin(); it != shown.end() && guard; ++it) {
        if (previous.value(it.key()) != it.value())
            emit fieldChanged(it.key(), it.value());
    }
}

// --- session parts -----------------------------------------------------------------------------------------------

void createCallServiceParts(Sessions::SessionManagerBase* session)
{
    registerTypes();
    // The server is created first because the controllers and handlers find it through the session
    // with CallServicesServer::of.
    auto* server = new CallServicesServer(session);
    // Each part is created only when the data holds its service and the part is enabled for the
    // session.
    if (server->hasService(QStringLiteral("simultaneousRing")) && sessionPartPresent(QStringLiteral("simultaneousRingController")))
        new Controllers::SimultaneousRingController(session);
    if (server->hasService(QStringLiteral("anywhere")) && sessionPartPresent(QStringLiteral("anywhereController")))
        new Controllers::CorvaneAnywhereController(session);
    if (server->hasService(QStringLiteral("voicemail")) && sessionPartPresent(QStringLiteral("voicemailSettingsHandler")))
        new Services::VoicemailSettingsHandler(session);
    if (server->hasService(QStringLiteral("callCenter")) && sessionPartPresent(QStringLiteral("callCenterAgentHandler")))
        new Services::CallCenterAgentHandler(session);
    // In the program's own run (not under the test driver) the busy-lamp service finds its monitored lines shortly
    // after sign-in, as a server would report them.
    Blf::BlfHolder* blf = session->blfHolder();
    // The busy-lamp lines are reported only when systemDevices is set and the session has a BLF
    // holder with the service enabled.
    if (Simulator::instance().systemDevices && blf && blf->isServiceEnabled()) {
        QPointer<Sessions::SessionManagerBase> guarded(session);
        QTimer::singleShot(Simulator::instance().delay(QStringLiteral("serviceAnswer")), session, [guarded]() {
            // The guarded pointer and the shutdown check skip the report if the session is gone or
            // closing by the time the delay ends.
            if (guarded && !guarded->isShuttingDown())
                Testing::Driver::setBlfController(guarded, true, true);
        });
    }
}

} // namespace Detail

// --- session getters -----------------------------------------------------------------------------------------------

namespace Sessions {

Controllers::CorvaneAnywhereController* SessionManagerBase::anywhereController() const
{
    // Returns the first direct child of this type, or null when that part was not created.
    return findChild<Controllers::CorvaneAnywhereController*>(QString(), Qt::FindDirectChildrenOnly);
}

Controllers::SimultaneousRingController* SessionManagerBase::simultaneousRingController() const
{
    return findChild<Controllers::SimultaneousRingController*>(QString(), Qt::FindDirectChildrenOnly);
}

Services::VoicemailSettingsHandler* SessionManagerBase::voicemailSettingsHandler() const
{
    return findChild<Services::VoicemailSettingsHandler*>(QString(), Qt::FindDirectChildrenOnly);
}

Services::CallCenterAgentHandler* SessionManagerBase::callCenterAgentHandler() const
{
    return findChild<Services::CallCenterAgentHandler*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace Sessions

// --- call settings -------------------------------------------------------------------------------------------------

namespace Services {

namespace {

Sessions::SessionManagerBase* sessionOf(QObject* object)
{
    // Walks the parent chain and returns the nearest session, or null if there is none.
    for (QObject* candidate = object; candidate; candidate = candidate->parent()) {
        if (auto* session = qobject_cast<Sessions::SessionManagerBase*>(candidate))
            return session;
    }
    return nullptr;
}

// The server's rules for a call-settings service: numbers must be diallable, a forwarding or remote office needs
// its number before it can be switched on, and a forwarding rings 0 or 2 to 20 times.
bool callSettingsAcceptable(int type, const QVariantMap& values, Detail::Failure& failure)
{
    const auto refuse = [&failure](const char* text) {
        failure.kind = Vexa::VexaCallback::ServerError;
        failure.code = 400;
        failure.description = QString::fromLatin1(text);
        return false;
    };
    const QString numberField = type == CallSettingsObject::RemoteOffice ? QStringLiteral("remoteOfficeNumber")
                                                                         : QStringLiteral("forwardToPhoneNumber");
    if (Detail::isForwarding(type) || type == CallSettingsObject::RemoteOffice) {
        const QString number = values.value(numberField).toString();
        // An empty number is allowed while the service is inactive. For example, active=true with
        // no number is refused, while a bad number such as "12-34" is refused even when inactive.
        if (!number.isEmpty() && !Detail::isDiallableNumber(number))
            return refuse("Invalid phone number");
        if (number.isEmpty() && values.value(QStringLiteral("active")).toBool())
            return refuse("A phone number is required");
    }
    if (Detail::isForwarding(type) && values.contains(QStringLiteral("numberOfRings"))) {
        const int rings = values.value(QStringLiteral("numberOfRings")).toInt();
        // A negative value means rings are not applicable and passes. Allowed values are 0 and 2
        // through 20; for example, 1 and 21 are refused.
        if (rings >= 0 && (rings == 1 || rings > 20))
            return refuse("Invalid number of rings");
    }
    return true;
}

} // namespace

CallSettingsObject::CallSettingsObject(Type type, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_fields(new Detail::ServiceFields(Detail::callSettingsKey(type), sessionOf(parent), this))
{
    // The defaults are the same ones the server uses for empty data of this type.
    m_fields->setDefaults(Detail::callSettingsValues(type, QJsonObject()));
    // The validator captures the type so that the rules match the kind of this object.
    m_fields->setValidator([type](const QVariantMap& values, Detail::Failure& failure) {
        return callSettingsAcceptable(type, values, failure);
    });
    connect(m_fields, &Detail::ServiceFields::fieldChanged, this, &CallSettingsObject::onFieldChanged);
    connect(m_fields, &Detail::ServiceFields::doneChanged, this, &CallSettingsObject::doneChanged);
    connect(m_fields, &Detail::ServiceFields::errorChanged, this, &CallSettingsObject::errorChanged);
}

CallSettingsObject::~CallSettingsObject() = default;

bool CallSettingsObject::getActive() const
{
    return m_fields->value(QStringLiteral("active")).toBool();
}

bool CallSettingsObject::getDone() const
{
    return m_fields->isDone();
}

int CallSettingsObject::getError(int& code, QString& description) const
{
    return m_fields->error(code, description);
}

QString CallSettingsObject::getForwardToPhoneNumber() const
{
    return m_fields->value(QStringLiteral("forwardToPhoneNumber")).toString();
}

int CallSettingsObject::getNumberOfRings() const
{
    const QVariant rings = m_fields->value(QStringLiteral("numberOfRings"));
    // A missing rings field reads as -1, meaning rings are not applicable.
    return rings.isValid() ? rings.toInt() : -1;
}

QString CallSettingsObject::getRemoteOfficeNumber() const
{
    return m_fields->value(QStringLiteral("remoteOfficeNumber")).toString();
}

void CallSettingsObject::setActive(bool active)
{
    // The call is recorded before any filtering, so ignored calls still show up in the record.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CallSettingsObject::setActive"),
                                         {int(m_type), active});
    m_fields->write(QStringLiteral("setActive"), QStringLiteral("active"), active);
}

void CallSettingsObject::setForwardToPhoneNumber(QString number)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CallSettingsObject::setForwardToPhoneNumber"),
                                         {int(m_type), number});
    // Non-forwarding types ignore the number, but the call is still recorded.
    if (Detail::isForwarding(m_type))
        m_fields->write(QStringLiteral("setForwardToPhoneNumber"), QStringLiteral("forwardToPhoneNumber"), number);
}

void CallSettingsObject::setNumberOfRings(int rings)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CallSettingsObject::setNumberOfRings"),
                                         {int(m_type), rings});
    // Writes apply only where rings are applicable; a shown value of -1 means rings do not apply
    // to this type, so the call is dropped.
    if (getNumberOfRings() >= 0)
        m_fields->write(QStringLiteral("setNumberOfRings"), QStringLiteral("numberOfRings"), rings);
}

void CallSettingsObject::setRemoteOfficeNumber(const QString& number)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CallSettingsObject::setRemoteOfficeNumber"),
                                         {int(m_type), number});
    if (m_type == RemoteOffice)
        m_fields->write(QStringLiteral("setRemoteOfficeNumber"), QStringLiteral("remoteOfficeNumber"), number);
}

void CallSettingsObject::onFieldChanged(const QString& field, const QVariant& value)
{
    // Maps generic field changes to the typed change signals; other fields emit nothing.
    if (field == QLatin1String("active"))
        emit activeChanged(value.toBool());
    else if (field == QLatin1String("forwardToPhoneNumber"))
        emit forwardToPhoneNumberChanged(value.toString());
    else if (field == QLatin1String("numberOfRings"))
        emit numberOfRingsChanged(value.toInt());
    else if (field == QLatin1String("remoteOfficeNumber"))
        emit remoteOfficeNumberChanged(value.toString());
}

CallSettingsHandler::CallSettingsHandler(QObject* parent)
    : QObject(parent)
{
    Detail::registerTypes();
    Sessions::SessionManagerBase* session = sessionOf(parent);
    Detail::CallServicesServer* server = Detail::CallServicesServer::of(session);
    // Objects are created in enum order, but only for types the server holds.
    for (int type = CallSettingsObject::DoNotDisturb; type <= CallSettingsObject::AutomaticCallback; ++type) {
        if (server && server->hasService(Detail::callSettingsKey(type)))
            m_objects.insert(type, new CallSettingsObject(CallSettingsObject::Type(type), this));
    }
    if (session)
        connect(session, &Sessions::SessionManagerBase::reconnectingFinished, this, &CallSettingsHandler::readServices);
    // The services are read as soon as the session exists; readers come back with servicesReady().
    QTimer::singleShot(0, this, &CallSettingsHandler::readServices);
}

CallSettingsHandler::~CallSettingsHandler() = default;

CallSettingsObject* CallSettingsHandler::getCallSettingsObject(CallSettingsObject::Type type) const
{
    // Returns null if the type has no object or its object has been deleted.
    return m_objects.value(int(type)).data();
}

void CallSettingsHandler::fetchAllServicesContents()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CallSettingsHandler::fetchAllServicesContents"));
    for (const QPointer<CallSettingsObject>& object : qAsConst(m_objects)) {
        if (object)
            object->m_fields->fetch(QStringLiteral("fetch"));
    }
}

void CallSettingsHandler::fetchServiceContent(CallSettingsObject::Type type)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CallSettingsHandler::fetchServiceContent"),
                                         {int(type)});
    if (CallSettingsObject* object = getCallSettingsObject(type))
        object->m_fields->fetch(QStringLiteral("fetch"));
}

void CallSettingsHandler::readServices()
{
    // Each round gets a generation number, so answers from an earlier round cannot emit
    // servicesReady after a newer round starts.
    const int generation = ++m_generation;
    // The counter is shared by the callbacks of this round and lives as long as they do.
    auto outstanding = std::make_shared<int>(0);
    const auto finished = [this, generation, outstanding]() {
        // Ready is declared only when the last outstanding read of the current round is answered.
        if (--*outstanding > 0 || generation != m_generation)
            return;
        m_ready = true;
        LATTIX_LOG(1, "AppLogger") << "Call services ready";
        emit servicesReady();
    };
    for (const QPointer<CallSettingsObject>& object : qAsConst(m_objects)) {
        if (!object)
            continue;
        ++*outstanding;
        // A read has no writes and no apply, so it succeeds unless a failure is injected. Either
        // result counts as finished.
        object->m_fields->submit(QStringLiteral("read"), nullptr, [finished](bool, const Detail::Failure&) { finished(); });
    }
    // With no objects, the counter is raised to 1 so that the queued call brings it to 0 and still
    // emits servicesReady asynchronously.
    if (*outstanding == 0) {
        ++*outstanding;
        QTimer::singleShot(0, this, finished);
    }
}

} // namespace Services
} // namespace Orbic
