/*
 * Gives tests a control surface over the simulated client. Data, configuration and overrides for
 * sign-in, delays and paths go into the Simulator singleton, and configuration is also written
 * into the live client or session when one exists. Other methods reach into live controllers to
 * set their fields and emit their signals. emitSignal lets a test raise any signal of a QObject by
 * signature: each QVariant argument is converted to its parameter type, the signal is emitted
 * directly, and the argument values are returned afterwards. client() and session() are resolved
 * on every call, so each method acts on whatever is current at that moment.
 */
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Client.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/BlfDriver.h>
#include <Orbic/Testing/CalendarDriver.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/VuDevo/Controller.h>

#include "configwriter.h"
#include "sessionparts.h"
#include "simulator.h"
#include "callengine.h"

#include <Lattix/Core/Logging.h>

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaObject>
#include <QVector>

#include <cstring>

namespace Orbic {
namespace Testing {

namespace {

// QMetaMethod::invoke takes exactly ten QGenericArgument values, so signals with more parameters
// cannot be emitted.
const int kMaxArguments = 10;

// One argument of an emission: where its value lives and what QMetaMethod::invoke is given.
struct Argument
{
    // The parameter type exactly as written in the normalized signature, passed unchanged to
    // QGenericArgument.
    QByteArray typeName;
    QVariant storage;         // value parameters and out-parameters of value types
    void* pointer = nullptr;  // pointer parameters (the slot holds the pointer)
    void* data = nullptr;     // what the signal receives
    // Makes resultOf report the pointer slot instead of storage.
    bool isPointer = false;
};

bool toEnumeration(const QVariant& value, int typeId, QVariant* converted)
{
    bool isNumber = false;
    // Any value that converts to a number is taken directly as the enumerator's value.
    qlonglong number = value.toLongLong(&isNumber);
    if (!isNumber && value.userType() == QMetaType::QString) {
        const QMetaObject* scope = QMetaType::metaObjectForType(typeId);
        const QByteArray typeName = QMetaType::typeName(typeId);
        // For a key given as a string, the enum is looked up in the scope's meta-object by the
        // part after the last ':' — for example "State" from "Orbic::Sessions::SubSession::State".
        const QByteArray enumName = typeName.mid(typeName.lastIndexOf(':') + 1);
        if (scope) {
            const QMetaEnum metaEnum = scope->enumerator(scope->indexOfEnumerator(enumName.constData()));
            const int keyValue = metaEnum.isValid() ? metaEnum.keyToValue(value.toString().toLatin1().constData()) : -1;
            // An unknown key, or an enum missing from the scope, leaves isNumber false, so the
            // conversion fails.
            isNumber = metaEnum.isValid() && keyValue != -1;
            number = keyValue;
        }
    }
    if (!isNumber)
        return false;
    // The number is truncated to the enum's storage width before it is wrapped, so the QVariant
    // holds the right number of bytes; sizes other than 1, 2, 4 and 8 fail.
    switch (QMetaType::sizeOf(typeId)) {
    case 1: {
        const qint8 v = qint8(number);
        *converted = QVariant(typeId, &v);
        return true;
    }
    case 2: {
        const qint16 v = qint16(number);
        *converted = QVariant(typeId, &v);
        return true;
    }
    case 4: {
        const qint32 v = qint32(number);
        *converted = QVariant(typeId, &v);
        return true;
    }
    case 8: {
        const qint64 v = qint64(number);
        *converted = QVariant(typeId, &v);
        return true;
    }
    default:
        return false;
    }
}

bool convertTo(const QVariant& value, int typeId, QVariant* converted)
{
    // An absent argument becomes a default-constructed value of the parameter type; this fails
    // only when QVariant cannot build one.
    if (!value.isValid()) {
        *converted = QVariant(typeId, nullptr);
        return converted->isValid();
    }
    if (value.userType() == typeId) {
        *converted = value;
        return true;
    }
    if (QMetaType::typeFlags(typeId) & QMetaType::IsEnumeration)
        return toEnumeration(value, typeId, converted);
    QVariant copy = value;
    // Other types go through QVariant::convert, so for example the string "42" can fill an int
    // parameter.
    if (!copy.convert(typeId))
        return false;
    *converted = copy;
    return true;
}

// "const Orbic::X*" / "Orbic::X*" / "Orbic::X&" -> "Orbic::X"
QByteArray className(QByteArray typeName)
{
    if (typeName.startsWith("const "))
        typeName = typeName.mid(6);
    // Only a leading "const " and trailing '*' or '&' characters are stripped; template arguments
    // and inner qualifiers remain.
    while (typeName.endsWith('*') || typeName.endsWith('&'))
        typeName.chop(1);
    return typeName;
}

bool isQObjectClass(const QByteArray& name)
{
    // A class counts as a QObject subclass only if its pointer type is registered with the
    // PointerToQObject flag; unregistered names give false.
    const int pointerType = QMetaType::type(name + '*');
    return pointerType != QMetaType::UnknownType
        && (QMetaType::typeFlags(pointerType) & QMetaType::PointerToQObject);
}

bool prepare(const QByteArray& typeName, const QVariant& value, Argument* argument, QString* error)
{
    argument->typeName = typeName;
    // One trailing '&' is stripped to get the base type; T*& and T& are then handled by the
    // pointer and object branches below.
    const bool reference = typeName.endsWith('&');
    const QByteArray base = reference ? typeName.left(typeName.size() - 1) : typeName;

    if (base.endsWith('*')) {
        const int typeId = QMetaType::type(base);
        const bool holdsObject = value.userType() == QMetaType::QObjectStar
            || (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject);
        if (holdsObject) {
            QObject* object = qvariant_cast<QObject*>(value);
            const QByteArray name = className(base);
            // A null object is accepted as a null pointer, and a QObject* parameter accepts any
            // object; otherwise the object must inherit the named class.
            if (object && name != "QObject" && !object->inherits(name.constData())) {
                *error = QStringLiteral("%1 is not a %2")
                             .arg(QString::fromLatin1(object->metaObject()->className()), QString::fromLatin1(name));
                return false;
            }
            argument->pointer = object;
        } else if (value.isValid() && typeId != QMetaType::UnknownType && value.userType() == typeId) {
            // A value already holding exactly this registered pointer type is unwrapped by reading
            // the pointer out of the variant's storage.
            argument->pointer = *reinterpret_cast<void* const*>(value.constData());
        } else if (value.isValid()) {
            *error = QStringLiteral("a %1 is needed").arg(QString::fromLatin1(base));
            return false;
        }
        argument->isPointer = true;
        argument->data = &argument->pointer; // also for T*&: the receiver may replace the pointer
        return true;
    }

    // A reference to a QObject class requires a non-null object of that class; there is no default
    // to fall back on.
    if (reference && isQObjectClass(className(base))) {
        QObject* object = qvariant_cast<QObject*>(value);
        const QByteArray name = className(base);
        if (!object || !object->inherits(name.constData())) {
            *error = QStringLiteral("a %1 object is needed").arg(QString::fromLatin1(name));
            return false;
        }
        argument->pointer = object;
        argument->isPointer = true;
        argument->data = object; // a reference parameter receives the object itself
        return true;
    }

    // "const QString&" has already lost its '&', and here "const " is dropped as well, leaving
    // "QString" to be looked up.
    const QByteArray valueType = base.startsWith("const ") ? base.mid(6) : base;
    const int typeId = QMetaType::type(valueType);
    if (typeId == QMetaType::UnknownType) {
        *error = QStringLiteral("type %1 is not registered").arg(QString::fromLatin1(valueType));
        return false;
    }
    if (!convertTo(value, typeId, &argument->storage)) {
        *error = QStringLiteral("%1 cannot be converted to %2")
                     .arg(QString::fromLatin1(value.typeName()), QString::fromLatin1(valueType));
        return false;
    }
    // Both data pointers point into the Argument itself; emitSignal sizes its vector once and
    // never grows it, so these addresses stay valid until invoke.
    argument->data = argument->storage.data();
    return true;
}

QVariant resultOf(const Argument& argument)
{
    // Pointer slots come back as QObject*, carrying any pointer a receiver wrote through a T*&
    // parameter; value parameters return their storage, including values written through non-const
    // references.
    if (argument.isPointer)
        return QVariant::fromValue(static_cast<QObject*>(argument.pointer));
    return argument.storage;
}

} // namespace

bool Driver::loadDataFile(const QString& path)
{
    // A failed load changes nothing; a successful one goes through setData, so a live client and
    // session also receive the new configuration.
    if (!Detail::Simulator::instance().loadDataFile(path))
        return false;
    setData(Detail::Simulator::instance().data());
    return true;
}

void Driver::setData(const QJsonObject& data)
{
    Detail::Simulator& simulator = Detail::Simulator::instance();
    simulator.setData(data, QStringLiteral("(driver)"));
    // Configuration values are taken from the simulator after the new data is set, and are written
    // only to objects that exist right now.
    if (Client* current = client())
        Detail::ConfigWriter::setValues(current->getConfig(), simulator.clientConfiguration());
    if (Sessions::SessionManagerBase* current = session())
        Detail::ConfigWriter::setValues(current->configuration(), simulator.sessionConfiguration());
}

QJsonObject Driver::data()
{
    return Detail::Simulator::instance().data();
}

void Driver::setClientConfigValue(int id, const QVariant& value)
{
    // The override is stored first and then written to a live client configuration if there is
    // one.
    Detail::Simulator::instance().clientConfigOverrides.insert(id, value);
    if (Client* current = client())
        Detail::ConfigWriter::setValue(current->getConfig(), id, value);
}

void Driver::setSessionConfigValue(int id, const QVariant& value)
{
    Detail::Simulator::instance().sessionConfigOverrides.insert(id, value);
    if (Sessions::SessionManagerBase* current = session())
        Detail::ConfigWriter::setValue(current->configuration(), id, value);
}

void Driver::setInitializeFails(bool fails)
{
    Detail::Simulator::instance().initializeFails = fails;
}

void Driver::setSigninOutcome(const QString& user, int error, int failState)
{
    Detail::Simulator& simulator = Detail::Simulator::instance();
    QString address = user;
    if (!address.contains(QLatin1Char('@')) && !simulator.defaultDomain().isEmpty())
        address += QLatin1Char('@') + simulator.defaultDomain();
    Detail::SigninOutcome outcome;
    outcome.error = error;
    outcome.failState = failState;
    simulator.outcomeOverrides.insert(address.toLower(), outcome);
}

void Driver::setSigninNeverAnswers(bool never)
{
    Detail::Simulator::instance().signinNeverAnswers = never;
}

void Driver::setZeroDelays(bool zero)
{
    Detail::Simulator::instance().zeroDelays = zero;
}

void Driver::setDelay(const QString& kind, int ms)
{
    Detail::Simulator::instance().delayOverrides.insert(kind, ms);
}

bool Driver::emitSignal(QObject* object, const char* signature, const QVariantList& args, QVariantList* results)
{
    if (!object || !signature) {
        LATTIX_LOG(3, "AppLogger") << "Driver: no object or no signal to emit";
        return false;
    }
    // Normalizing lets tests pass signatures with extra spaces, such as "changed( QString )".
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    const QMetaObject* metaObject = object->metaObject();
    const int index = metaObject->indexOfSignal(normalized.constData());
    if (index < 0) {
        LATTIX_LOG(3, "AppLogger") << "Driver: " << metaObject->className() << " has no signal " << normalized;
        return false;
    }
    const QMetaMethod method = metaObject->method(index);
    const QList<QByteArray> types = method.parameterTypes();
    // Passing fewer arguments than parameters is allowed: the missing ones are prepared from
    // invalid QVariants, giving default values or null pointers.
    if (args.size() > types.size() || types.size() > kMaxArguments) {
        LATTIX_LOG(3, "AppLogger") << "Driver: " << normalized << " takes " << types.size() << " arguments, "
                                   << args.size() << " given";
        return false;
    }

    QVector<Argument> arguments(types.size());
    for (int i = 0; i < types.size(); ++i) {
        QString error;
        // Preparation stops at the first argument that fails, and then nothing is emitted.
        if (!prepare(types.at(i), i < args.size() ? args.at(i) : QVariant(), &arguments[i], &error)) {
            LATTIX_LOG(3, "AppLogger") << "Driver: argument " << i + 1 << " of " << normalized << ": " << error;
            return false;
        }
    }

    // Unused entries stay default-constructed QGenericArgument values, which invoke treats as
    // absent parameters.
    QGenericArgument generic[kMaxArguments];
    for (int i = 0; i < arguments.size(); ++i)
        generic[i] = QGenericArgument(arguments.at(i).typeName.constData(), arguments.at(i).data);
    // A direct invocation runs connected receivers synchronously, so anything they write through
    // reference parameters can be read back immediately below.
    const bool invoked = method.invoke(object, Qt::DirectConnection, generic[0], generic[1], generic[2], generic[3],
                                       generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
    if (!invoked) {
        LATTIX_LOG(3, "AppLogger") << "Driver: " << normalized << " could not be emitted";
        return false;
    }
    // There is one result per parameter, in parameter order, including parameters for which no
    // argument was given.
    if (results) {
        results->clear();
        for (const Argument& argument : qAsConst(arguments))
            results->append(resultOf(argument));
    }
    return true;
}

bool Driver::forceLogout()
{
    Sessions::SessionManagerBase* current = session();
    if (!current)
        return false;
    // The signal is emitted on the session as if the core had raised it; without a session nothing
    // happens and the method returns false.
    emit current->forceLogout();
    return true;
}

bool Driver::authorizationFailure()
{
    Sessions::SessionManagerBase* current = session();
    if (!current)
        return false;
    emit current->vexaAuthorizationFailed();
    return true;
}

bool Driver::closeSessionFromCore()
{
    Client* current = client();
    // Fails without a client or without a current session on it.
    if (!current || !current->currentSession())
        return false;
    current->requestSignOut(false, "closed by the core");
    return true;
}

bool Driver::setSubSessionState(int type, int state)
{
    Sessions::SessionManagerBase* current = session();
    Sessions::SubSession* subSession = current ? current->subSession(type) : nullptr;
    // The state must lie between SubSession::None and SubSession::Reconnecting before it is cast.
    if (!subSession || state < Sessions::SubSession::None || state > Sessions::SubSession::Reconnecting)
        return false;
    subSession->setState(Sessions::SubSession::State(state));
    return true;
}

bool Driver::setSubSessionReconnecting(int type, bool reconnecting)
{
    Sessions::SessionManagerBase* current = session();
    Sessions::SubSession* subSession = current ? current->subSession(type) : nullptr;
    if (!subSession)
        return false;
    subSession->setReconnecting(reconnecting);
    return true;
}

bool Driver::setVuDevoReady(bool ready)
{
    Sessions::SessionManagerBase* current = session();
    if (!current || !current->vudevoController())
        return false;
    current->vudevoController()->setReady(ready);
    return true;
}

bool Driver::triggerShortcutDial(Services::ShortcutDialController* controller, const QString& address, bool flag)
{
    if (!controller)
        return false;
    bool accepted = false;
    // The result is whatever value accepted holds after the emission, so it stays false when no
    // receiver sets it.
    emit controller->callToAddress(address, accepted, flag);
    return accepted;
}

bool Driver::credentialsUpdateNeeded(int days)
{
    Client* current = client();
    if (!current)
        return false;
    emit current->credentialsUpdateNeeded(days);
    return true;
}

bool Driver::setSessionPart(const QString& name, bool present)
{
    return Detail::setSessionPartOverride(name, present);
}

void Driver::setOfferedActions(const QList<int>& ids)
{
    Detail::setOfferedActionsOverride(ids);
    // The override is stored, copied into a live session, and then every live provider is
    // refreshed so it picks up the new list.
    if (Sessions::SessionManagerBase* current = session())
        current->m_offeredActions = Detail::offeredActions();
    const QList<Actions::Provider*> providers = Detail::liveProviders();
    for (Actions::Provider* provider : providers)
        provider->refresh();
}

bool Driver::raiseCommsSessionsLimitExceeded(Actions::ActionsProviderFactory* factory)
{
    if (!factory || !factory->getCommsSessionWatcherEnabler())
        return false;
    emit factory->getCommsSessionWatcherEnabler()->commsSessionsLimitExceeded();
    return true;
}

Controllers::GuestHandler* Driver::setGuestHandler(Sessions::SessionManagerBase* session, bool present)
{
    if (!session)
        return nullptr;
    if (!present) {
        // Removes the handler by deleting it; the call always returns null in this case.
        delete session->m_guestHandler.data();
        return nullptr;
    }
    // Created once with the session as parent and reused on later calls.
    if (!session->m_guestHandler)
        session->m_guestHandler = new Controllers::GuestHandler(session);
    return session->m_guestHandler.data();
}

Controllers::XmppChatController* Driver::setChatController(Sessions::SessionManagerBase* session, bool present,
                                                           const QStringList& rooms, const QStringList& owned)
{
    if (!session)
        return nullptr;
    if (!present) {
        delete session->m_chatController.data();
        return nullptr;
    }
    if (!session->m_chatController)
        session->m_chatController = new Controllers::XmppChatController(session);
    // The room lists are overwritten on every call, even when the controller already existed.
    session->m_chatController->m_rooms = rooms;
    session->m_chatController->m_ownedRooms = owned;
    return session->m_chatController.data();
}

bool Driver::setGuestFeatureEnabled(Controllers::GuestHandler* handler, bool enabled)
{
    if (!handler)
        return false;
    handler->m_enabled = enabled;
    // Emitted even when the value did not change, unlike the property setters below, which emit
    // only on change.
    emit handler->enableFeatureActions(enabled);
    return true;
}

bool Driver::setGuestInvitationNeverAnswers(Controllers::GuestHandler* handler, bool never)
{
    if (!handler)
        return false;
    handler->m_neverAnswers = never;
    return true;
}

bool Driver::setCommsSessionsLimitReached(Actions::ActionsProviderFactory* factory, bool reached)
{
    if (!factory || !factory->getCommsSessionWatcherEnabler())
        return false;
    factory->getCommsSessionWatcherEnabler()->setLimitReached(reached);
    return true;
}

bool Driver::setOfflineMode(Controllers::IPresenceController* controller, bool offline)
{
    if (!controller)
        return false;
    // Stored and signalled only when the value differs, so repeated calls stay silent.
    if (controller->m_offlineMode != offline) {
        controller->m_offlineMode = offline;
        emit controller->offlineModeChanged();
    }
    return true;
}

bool Driver::setWebButton(Services::WebButtonHandler* handler, const QString& url, const QString& title)
{
    if (!handler)
        return false;
    // Each property is compared and signalled separately, so changing only the title emits
    // titleChanged alone.
    if (handler->m_url != url) {
        handler->m_url = url;
        emit handler->urlChanged();
    }
    if (handler->m_title != title) {
        handler->m_title = title;
        emit handler->titleChanged();
    }
    return true;
}

// --- web button ---------------------------------------------------------------------------------------------------

bool Driver::setWebButtonTarget(Services::WebButtonHandler* handler, bool targetMain, bool direct)
{
    if (!handler)
        return false;
    if (handler->m_targetMain != targetMain) {
        handler->m_targetMain = targetMain;
        emit handler->targetMainChanged();
    }
    if (handler->m_direct != direct) {
        handler->m_direct = direct;
        emit handler->directChanged();
    }
    return true;
}

bool Driver::setWebButtonState(Services::WebButtonHandler* handler, bool ready, int error, const QString& tooltip)
{
    if (!handler)
        return false;
    if (handler->m_ready != ready) {
        handler->m_ready = ready;
        emit handler->isReadyChanged();
    }
    if (handler->m_error != error) {
        handler->m_error = error;
        emit handler->errorChanged();
    }
    if (handler->m_tooltip != tooltip) {
        handler->m_tooltip = tooltip;
        emit handler->tooltipChanged();
    }
    return true;
}

QList<Call> Driver::calls()
{
    return Detail::Simulator::instance().calls();
}

QList<Call> Driver::calls(const QString& name)
{
    QList<Call> matching;
    const QList<Call> all = calls();
    for (const Call& call : all) {
        // Names are compared exactly and case-sensitively.
        if (call.name == name)
            matching.append(call);
    }
    return matching;
}

QStringList Driver::callNames()
{
    QStringList names;
    const QList<Call> all = calls();
    for (const Call& call : all)
        names.append(call.name);
    return names;
}

void Driver::clearCalls()
{
    Detail::Simulator::instance().clearCalls();
}

void Driver::setWritableDataPath(const QString& path)
{
    Detail::Simulator::instance().dataPathOverride = path;
}

void Driver::setConfRoomAppDataPath(const QString& path)
{
    Detail::Simulator::instance().confRoomPathOverride = path;
}

void Driver::setConfRoomBrandingPath(const QString& path)
{
    Detail::Simulator::instance().brandingPathOverride = path;
}

Client* Driver::client()
{
    // Returns null when the simulator has no current client.
    return Detail::Simulator::instance().currentClient.data();
}

Sessions::SessionManagerBase* Driver::session()
{
    Client* current = client();
    // Null without a client or without a current session on it.
    return current ? current->currentSession() : nullptr;
}

} // namespace Testing

namespace Detail {
// Declared here so that reset() can call them; resetDirectoryOverrides is defined in
// directory.cpp.
void resetDirectoryOverrides();
void resetCallServicesControl();
}

namespace Testing {

void Driver::reset()
{
    Detail::Simulator& simulator = Detail::Simulator::instance();
    // Only stored state is reset: configuration values already written into a live client or
    // session are left as they are.
    simulator.resetData();
    simulator.resetOverrides();
    simulator.systemDevices = false;
    simulator.clearCalls();
    Detail::resetSettingsPaths();
    Detail::resetSessionPartOverrides();
    Detail::resetDirectoryOverrides();
    Detail::resetCallServicesControl();
    Detail::resetCommsControl();
    BlfDriver::reset();
    CalendarDriver::reset();
}

} // namespace Testing
} // namespace Orbic
