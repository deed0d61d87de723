/*
 * The item mirrors one Anywhere location as plain fields. They are filled one at a time by the
 * setters, or all together from a controller location by useDataFromLocation, and each setter
 * signals only when its field really changes. The location itself is not a field: it is read back
 * from the dynamic property on each call. The input error pairs a reason string with the base
 * item's error text id, so the control shows or clears both at once.
 */
#include "Utils/Settings/corvane_anywhere_location_item.h"

#include "Utils/Settings/PageContentProviders/incomingcalls.h"
#include "Utils/Settings/phone_number_input.h"
#include "Utils/logging.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>

namespace Utils {
namespace Settings {

const char* const CorvaneAnywhereLocationItem::KLocationProperty = "corvaneAnywhereLocation";

CorvaneAnywhereLocationItem::CorvaneAnywhereLocationItem(IncomingCallsHandler* provider, SettingsItemTextId::Value textId,
                                                         QObject* parent)
    : SettingsItem(SettingsItemType::CorvaneAnywhereLocation, provider, textId, parent)
{
    // Typing is limited to digits, "+", "*" and "#"; a finished entry still has to pass
    // PhoneNumberInput::isValid.
    setValidatorRegExp(PhoneNumberInput::typingFilter());
}

CorvaneAnywhereLocationItem::~CorvaneAnywhereLocationItem() = default;

Orbic::Controllers::CVALocation* CorvaneAnywhereLocationItem::location() const
{
    // An unset property gives an invalid QVariant, whose QObject* is null, and qobject_cast of
    // null is null; an object of another class also yields null.
    return qobject_cast<Orbic::Controllers::CVALocation*>(property(KLocationProperty).value<QObject*>());
}

void CorvaneAnywhereLocationItem::useDataFromLocation(Orbic::Controllers::CVALocation* location)
{
    // With a null location nothing is taken and every field keeps its value.
    APP_ASSERT_RETURN(location);
    // Each setter compares with the current field, so refilling from an unchanged location emits
    // at most phoneNumberChanged, and only for an empty number.
    setActive(location->getActive());
    setPhoneNumber(location->getPhoneNumber());
    setDescription(location->getDescription());
    setDontDivertCalls(location->getUseDiversionInhibitor());
    setAnswerConfirmation(location->getAnswerConfirmationRequired());
    setCallControl(location->getCorvaneCallControl());
}

void CorvaneAnywhereLocationItem::setAllowExpansion(bool allowExpansion)
{
    if (m_allowExpansion == allowExpansion)
        return;
    m_allowExpansion = allowExpansion;
    emit allowExpansionChanged(allowExpansion);
}

void CorvaneAnywhereLocationItem::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged(active);
}

void CorvaneAnywhereLocationItem::setPhoneNumber(QString phoneNumber)
{
    if (m_phoneNumber == phoneNumber && !phoneNumber.isEmpty())
        return;
    m_phoneNumber = phoneNumber;
    emit phoneNumberChanged(phoneNumber);
}

void CorvaneAnywhereLocationItem::setDescription(QString description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged(description);
}

void CorvaneAnywhereLocationItem::setDontDivertCalls(bool dontDivertCalls)
{
    if (m_dontDivertCalls == dontDivertCalls)
        return;
    m_dontDivertCalls = dontDivertCalls;
    emit dontDivertCallsChanged(dontDivertCalls);
}

void CorvaneAnywhereLocationItem::setAnswerConfirmation(bool answerConfirmation)
{
    if (m_answerConfirmation == answerConfirmation)
        return;
    m_answerConfirmation = answerConfirmation;
    emit answerConfirmationChanged(answerConfirmation);
}

void CorvaneAnywhereLocationItem::setCallControl(bool callControl)
{
    if (m_callControl == callControl)
        return;
    m_callControl = callControl;
    emit callControlChanged(callControl);
}

void CorvaneAnywhereLocationItem::setInputError(const QString& reason, SettingsItemTextId::Value errorTextId)
{
    m_inputError = reason;
    // An empty reason clears the error whatever id is passed. setErrorTextId announces even an
    // unchanged id, so repeating the same reason still refreshes the shown text.
    setErrorTextId(reason.isEmpty() ? SettingsItemTextId::NoError : errorTextId);
}

} // namespace Settings
} // namespace Utils
