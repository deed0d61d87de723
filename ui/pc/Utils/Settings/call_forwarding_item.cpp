/*
 * Adapts one CallSettingsObject to the properties of a forwarding control: getters read the
 * object, setters check the entry and then write to it, and the object's change signals are passed
 * on as the item's own. A refused write stores a reason in m_inputError, sets the service's error
 * text id and re-emits the object's current value, so the control shows that value again.
 * clearInputError lifts the reason after an accepted write or a new server error state, and
 * restores the error id from the object's error. With no object the item shows defaults and
 * ignores writes.
 */
#include "Utils/Settings/call_forwarding_item.h"

#include "Utils/Settings/phone_number_input.h"

#include <Orbic/Services/CallSettingsObject.h>

namespace Utils {
namespace Settings {

using Orbic::Services::CallSettingsObject;

CallForwardingItem::CallForwardingItem(CallSettingsObject* callSettingsObject, PageContentProvider* provider,
                                       SettingsItemTextId::Value textId, QObject* parent)
    : SettingsItem(SettingsItemType::CallForwarding, provider, textId, parent)
    , m_CallSettingsObject(callSettingsObject)
{
    // The typing filter is set even without an object. With no object, no signal is linked and
    // every setter returns at once.
    setValidatorRegExp(PhoneNumberInput::typingFilter());
    if (!callSettingsObject)
        return;
    connect(callSettingsObject, &CallSettingsObject::activeChanged, this, &CallForwardingItem::activeChanged);
    connect(callSettingsObject, &CallSettingsObject::forwardToPhoneNumberChanged, this,
            &CallForwardingItem::forwardToPhoneNumberChanged);
    // The object reports rings as an int while the property is text, so the count is converted
    // here.
    connect(callSettingsObject, &CallSettingsObject::numberOfRingsChanged, this,
            [this](int rings) { emit numberOfRingsChanged(QString::number(rings)); });
    // A new answer of the server replaces the reason of a refused entry.
    connect(callSettingsObject, &CallSettingsObject::errorChanged, this, &CallForwardingItem::clearInputError);
}

CallForwardingItem::~CallForwardingItem() = default;

// Maps each of the four forwarding ids to its error id. Any other id gives NoError, so refuse then
// sets no error id.
SettingsItemTextId::Value CallForwardingItem::serviceErrorTextId() const
{
    switch (getTextId()) {
    case SettingsItemTextId::CallForwardingAlways:
        return SettingsItemTextId::CallForwardingAlwaysError;
    case SettingsItemTextId::CallForwardingWhenBusy:
        return SettingsItemTextId::CallForwardingWhenBusyError;
    case SettingsItemTextId::CallForwardingWhenUnaswered:
        return SettingsItemTextId::CallForwardingWhenUnasweredError;
    case SettingsItemTextId::CallForwardingWhenUnreachable:
        return SettingsItemTextId::CallForwardingWhenUnreachableError;
    default:
        return SettingsItemTextId::NoError;
    }
}

bool CallForwardingItem::getActive() const
{
    return m_CallSettingsObject ? m_CallSettingsObject->getActive() : false;
}

QString CallForwardingItem::getForwardToPhoneNumber() const
{
    return m_CallSettingsObject ? m_CallSettingsObject->getForwardToPhoneNumber() : QString();
}

// A negative count from the object means this service counts no rings, so the ring count is not
// used.
bool CallForwardingItem::getUseNumberOfRings() const
{
    return m_CallSettingsObject && m_CallSettingsObject->getNumberOfRings() >= 0;
}

QString CallForwardingItem::getNumberOfRings() const
{
    return m_CallSettingsObject ? QString::number(m_CallSettingsObject->getNumberOfRings()) : QString();
}

void CallForwardingItem::setActive(bool active)
{
    if (!m_CallSettingsObject)
        return;
    // Turning forwarding on needs a stored number; turning it off is always passed on.
    if (active && m_CallSettingsObject->getForwardToPhoneNumber().isEmpty()) {
        refuse(PhoneNumberInput::numberRequiredText());
        // Re-emitting the object's current state makes the control show it again.
        emit activeChanged(m_CallSettingsObject->getActive());
        return;
    }
    clearInputError();
    m_CallSettingsObject->setActive(active);
}

void CallForwardingItem::setForwardToPhoneNumber(QString number)
{
    if (!m_CallSettingsObject)
        return;
    // An empty entry is accepted and clears the number; any other text must pass
    // PhoneNumberInput::isValid.
    if (!number.isEmpty() && !PhoneNumberInput::isValid(number)) {
        refuse(PhoneNumberInput::invalidNumberText());
        emit forwardToPhoneNumberChanged(m_CallSettingsObject->getForwardToPhoneNumber());
        return;
    }
    clearInputError();
    // The server takes no active forwarding without a number: an emptied number first ends the forwarding.
    if (number.isEmpty() && m_CallSettingsObject->getActive())
        m_CallSettingsObject->setActive(false);
    m_CallSettingsObject->setForwardToPhoneNumber(number);
}

void CallForwardingItem::setNumberOfRings(QString rings)
{
    if (!m_CallSettingsObject)
        return;
    bool ok = false;
    const int count = rings.toInt(&ok);
    // Accepted counts are 0 and 2 to 20. For example "3" is written as 3, while "1", "abc" and
    // "25" are refused.
    if (!ok || count < 0 || count == 1 || count > 20) {
        refuse(PhoneNumberInput::ringsOutOfRangeText());
        emit numberOfRingsChanged(getNumberOfRings());
        return;
    }
    clearInputError();
    m_CallSettingsObject->setNumberOfRings(count);
}

void CallForwardingItem::refuse(const QString& why)
{
    m_inputError = why;
    setErrorTextId(serviceErrorTextId());
}

void CallForwardingItem::clearInputError()
{
    // Returns at once when no refusal is stored, leaving the error id as it is.
    if (m_inputError.isEmpty())
        return;
    m_inputError.clear();
    int code = 0;
    QString description;
    // The id goes back to the service's error while the object still reports one, and otherwise to
    // NoError.
    const bool serverError = m_CallSettingsObject && m_CallSettingsObject->getError(code, description) != 0;
    setErrorTextId(serverError ? serviceErrorTextId() : SettingsItemTextId::NoError);
}

} // namespace Settings
} // namespace Utils
