/*
 * Exposes the voicemail service settings as typed properties on top of a shared field store for
 * the 'voicemail' service. Reads go straight to the store's current values. Writes are recorded
 * with the simulator and passed on under an operation name made of 'set' plus the field. The
 * store's per-field change notices become one typed signal per setting. A validator applies the
 * server's rules and reports failures as a server error with code 400; the settings are fetched
 * once when the handler is built and again on request.
 */
#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Vexa/VexaCallback.h>

#include "callservices.h"
#include "simulator.h"

namespace Orbic {
namespace Services {

namespace {

// The service name handed to the field store.
const QString KService = QStringLiteral("voicemail");

// Fills in the failure as a 400 server error and returns false, so a check can end with 'return
// refuse(...)'.
bool refuse(Detail::Failure& failure, const char* text)
{
    failure.kind = Vexa::VexaCallback::ServerError;
    failure.code = 400;
    failure.description = QString::fromLatin1(text);
    return false;
}

// The server's rules: e-mail addresses look like addresses, numbers are diallable, and the rings before the
// greeting are 0 or 2 to 20.
bool acceptable(const QVariantMap& values, Detail::Failure& failure)
{
    // Checks run in order and the first failure wins, so an e-mail error hides a bad number. An
    // empty address passes; a non-empty one needs an '@' and no space, so 'bob' and 'bob
    // smith@pbx' both fail.
    for (const char* field : {"deliveryEmailAddress", "notifyEmailAddress", "carbonCopyEmailAddress"}) {
        const QString address = values.value(QString::fromLatin1(field)).toString();
        if (!address.isEmpty() && (!address.contains(QLatin1Char('@')) || address.contains(QLatin1Char(' '))))
            return refuse(failure, "Invalid e-mail address");
    }
    // Empty numbers pass; any other must satisfy Detail::isDiallableNumber.
    for (const char* field : {"transferPhoneNumber", "greetingOnlyForwardNumber"}) {
        const QString number = values.value(QString::fromLatin1(field)).toString();
        if (!number.isEmpty() && !Detail::isDiallableNumber(number))
            return refuse(failure, "Invalid phone number");
    }
    // A missing or non-numeric value converts to 0, which is allowed; negatives, 1 and anything
    // above 20 fail, while 2 and 20 pass.
    const int rings = values.value(QStringLiteral("noAnswerNumberOfRings")).toInt();
    if (rings < 0 || rings == 1 || rings > 20)
        return refuse(failure, "Invalid number of rings");
    return true;
}

} // namespace

VoicemailSettingsHandler::VoicemailSettingsHandler(QObject* parent)
    : QObject(parent)
    , m_fields(new Detail::ServiceFields(KService, qobject_cast<Sessions::SessionManagerBase*>(parent), this))
{
    // Registers the rules above with the store, which decides when to apply them.
    m_fields->setValidator(acceptable);
    // Field changes go through onFieldChanged to become typed signals; done and error changes are
    // forwarded as they are.
    connect(m_fields, &Detail::ServiceFields::fieldChanged, this, &VoicemailSettingsHandler::onFieldChanged);
    connect(m_fields, &Detail::ServiceFields::doneChanged, this, &VoicemailSettingsHandler::doneChanged);
    connect(m_fields, &Detail::ServiceFields::errorChanged, this, &VoicemailSettingsHandler::errorChanged);
    // The settings are read as soon as the session exists.
    m_fields->fetch(QStringLiteral("read"));
}

VoicemailSettingsHandler::~VoicemailSettingsHandler() = default;

bool VoicemailSettingsHandler::getDone() const
{
    // Reports the store's state; the handler keeps none of its own.
    return m_fields->isDone();
}

int VoicemailSettingsHandler::getError(int& code, QString& description) const
{
    // Fills in code and description from the store and returns its result unchanged.
    return m_fields->error(code, description);
}

void VoicemailSettingsHandler::fetchSettings()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::VoicemailSettingsHandler::fetchSettings"));
    // Recorded under its own name, unlike the fetch at construction, which uses the operation name
    // 'read' and is not recorded here.
    m_fields->fetch(QStringLiteral("fetchSettings"));
}

void VoicemailSettingsHandler::write(const char* field, const QVariant& value)
{
    // Field names are ASCII literals passed in by the setters below.
    const QString name = QString::fromLatin1(field);
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Services::VoicemailSettingsHandler::set") + name.left(1).toUpper() + name.mid(1), {value});
    // No check is made here; the value goes to the store as given.
    m_fields->write(QStringLiteral("set") + name.left(1).toUpper() + name.mid(1), name, value);
}

bool VoicemailSettingsHandler::getActive() const
{
    // Getters read the store's current value; a field never fetched converts to false, an empty
    // string or 0.
    return m_fields->value(QStringLiteral("active")).toBool();
}

bool VoicemailSettingsHandler::getAlwaysRedirectToVoiceMail() const
{
    return m_fields->value(QStringLiteral("alwaysRedirectToVoiceMail")).toBool();
}

bool VoicemailSettingsHandler::getBusyRedirectToVoiceMail() const
{
    return m_fields->value(QStringLiteral("busyRedirectToVoiceMail")).toBool();
}

bool VoicemailSettingsHandler::getNoAnswerRedirectToVoiceMail() const
{
    return m_fields->value(QStringLiteral("noAnswerRedirectToVoiceMail")).toBool();
}

bool VoicemailSettingsHandler::getUseUnifiedVoiceAndEmailMessaging() const
{
    return m_fields->value(QStringLiteral("useUnifiedVoiceAndEmailMessaging")).toBool();
}

bool VoicemailSettingsHandler::getUsePhoneMessageWaitingIndicator() const
{
    return m_fields->value(QStringLiteral("usePhoneMessageWaitingIndicator")).toBool();
}

bool VoicemailSettingsHandler::getSendNotifyEmail() const
{
    return m_fields->value(QStringLiteral("sendNotifyEmail")).toBool();
}

bool VoicemailSettingsHandler::getSendCarbonCopy() const
{
    return m_fields->value(QStringLiteral("sendCarbonCopy")).toBool();
}

bool VoicemailSettingsHandler::getUseTransferOnZero() const
{
    return m_fields->value(QStringLiteral("useTransferOnZero")).toBool();
}

bool VoicemailSettingsHandler::getDisableMessageDeposit() const
{
    return m_fields->value(QStringLiteral("disableMessageDeposit")).toBool();
}

bool VoicemailSettingsHandler::getDisconnectAfterGreeting() const
{
    return m_fields->value(QStringLiteral("disconnectAfterGreeting")).toBool();
}

QString VoicemailSettingsHandler::getDeliveryEmailAddress() const
{
    return m_fields->value(QStringLiteral("deliveryEmailAddress")).toString();
}

QString VoicemailSettingsHandler::getNotifyEmailAddress() const
{
    return m_fields->value(QStringLiteral("notifyEmailAddress")).toString();
}

QString VoicemailSettingsHandler::getCarbonCopyEmailAddress() const
{
    return m_fields->value(QStringLiteral("carbonCopyEmailAddress")).toString();
}

QString VoicemailSettingsHandler::getTransferPhoneNumber() const
{
    return m_fields->value(QStringLiteral("transferPhoneNumber")).toString();
}

QString VoicemailSettingsHandler::getGreetingOnlyForwardNumber() const
{
    return m_fields->value(QStringLiteral("greetingOnlyForwardNumber")).toString();
}

int VoicemailSettingsHandler::getNoAnswerNumberOfRings() const
{
    return m_fields->value(QStringLiteral("noAnswerNumberOfRings")).toInt();
}

void VoicemailSettingsHandler::setActive(bool value)
{
    // Setters only pass the field name and value on; the change signal arrives later, through
    // onFieldChanged.
    write("active", value);
}

void VoicemailSettingsHandler::setAlwaysRedirectToVoiceMail(bool value)
{
    write("alwaysRedirectToVoiceMail", value);
}

void VoicemailSettingsHandler::setBusyRedirectToVoiceMail(bool value)
{
    write("busyRedirectToVoiceMail", value);
}

void VoicemailSettingsHandler::setNoAnswerRedirectToVoiceMail(bool value)
{
    write("noAnswerRedirectToVoiceMail", value);
}

void VoicemailSettingsHandler::setUseUnifiedVoiceAndEmailMessaging(bool value)
{
    write("useUnifiedVoiceAndEmailMessaging", value);
}

void VoicemailSettingsHandler::setUsePhoneMessageWaitingIndicator(bool value)
{
    write("usePhoneMessageWaitingIndicator", value);
}

void VoicemailSettingsHandler::setSendNotifyEmail(bool value)
{
    write("sendNotifyEmail", value);
}

void VoicemailSettingsHandler::setSendCarbonCopy(bool value)
{
    write("sendCarbonCopy", value);
}

void VoicemailSettingsHandler::setUseTransferOnZero(bool value)
{
    write("useTransferOnZero", value);
}

void VoicemailSettingsHandler::setDisableMessageDeposit(bool value)
{
    write("disableMessageDeposit", value);
}

void VoicemailSettingsHandler::setDisconnectAfterGreeting(bool value)
{
    write("disconnectAfterGreeting", value);
}

void VoicemailSettingsHandler::setDeliveryEmailAddress(const QString& value)
{
    write("deliveryEmailAddress", value);
}

void VoicemailSettingsHandler::setNotifyEmailAddress(const QString& value)
{
    write("notifyEmailAddress", value);
}

void VoicemailSettingsHandler::setCarbonCopyEmailAddress(const QString& value)
{
    write("carbonCopyEmailAddress", value);
}

void VoicemailSettingsHandler::setTransferPhoneNumber(const QString& value)
{
    write("transferPhoneNumber", value);
}

void VoicemailSettingsHandler::setGreetingOnlyForwardNumber(const QString& value)
{
    write("greetingOnlyForwardNumber", value);
}

void VoicemailSettingsHandler::setNoAnswerNumberOfRings(int value)
{
    // An out-of-range ring count is not rejected here but passed on like any other value.
    write("noAnswerNumberOfRings", value);
}

void VoicemailSettingsHandler::onFieldChanged(const QString& field, const QVariant& value)
{
    // Maps each known field name to its typed signal, converting the value the same way as the
    // getters; a name not listed emits nothing.
    if (field == QLatin1String("active"))
        emit activeChanged(value.toBool());
    else if (field == QLatin1String("alwaysRedirectToVoiceMail"))
        emit alwaysRedirectToVoiceMailChanged(value.toBool());
    else if (field == QLatin1String("busyRedirectToVoiceMail"))
        emit busyRedirectToVoiceMailChanged(value.toBool());
    else if (field == QLatin1String("noAnswerRedirectToVoiceMail"))
        emit noAnswerRedirectToVoiceMailChanged(value.toBool());
    else if (field == QLatin1String("useUnifiedVoiceAndEmailMessaging"))
        emit useUnifiedVoiceAndEmailMessagingChanged(value.toBool());
    else if (field == QLatin1String("usePhoneMessageWaitingIndicator"))
        emit usePhoneMessageWaitingIndicatorChanged(value.toBool());
    else if (field == QLatin1String("sendNotifyEmail"))
        emit sendNotifyEmailChanged(value.toBool());
    else if (field == QLatin1String("sendCarbonCopy"))
        emit sendCarbonCopyChanged(value.toBool());
    else if (field == QLatin1String("useTransferOnZero"))
        emit useTransferOnZeroChanged(value.toBool());
    else if (field == QLatin1String("disableMessageDeposit"))
        emit disableMessageDepositChanged(value.toBool());
    else if (field == QLatin1String("disconnectAfterGreeting"))
        emit disconnectAfterGreetingChanged(value.toBool());
    else if (field == QLatin1String("deliveryEmailAddress"))
        emit deliveryEmailAddressChanged(value.toString());
    else if (field == QLatin1String("notifyEmailAddress"))
        emit notifyEmailAddressChanged(value.toString());
    else if (field == QLatin1String("carbonCopyEmailAddress"))
        emit carbonCopyEmailAddressChanged(value.toString());
    else if (field == QLatin1String("transferPhoneNumber"))
        emit transferPhoneNumberChanged(value.toString());
    else if (field == QLatin1String("greetingOnlyForwardNumber"))
        emit greetingOnlyForwardNumberChanged(value.toString());
    else if (field == QLatin1String("noAnswerNumberOfRings"))
        emit noAnswerNumberOfRingsChanged(value.toInt());
}

} // namespace Services
} // namespace Orbic
