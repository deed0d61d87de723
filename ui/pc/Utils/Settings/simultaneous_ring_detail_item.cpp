/*
 * Connects one settings row to one simultaneous-ring entry. When the row has a detail, it reads
 * and writes that detail and passes on its change signals. With no detail, it keeps the typed
 * number locally. The detail is held through a QPointer, so once the detail is destroyed the
 * getters return the local fallbacks. Input errors are kept here and shown through the item's
 * error text id.
 */
#include "Utils/Settings/simultaneous_ring_detail_item.h"

#include "Utils/Settings/phone_number_input.h"

#include <Orbic/Controllers/SimultaneousRingController.h>

namespace Utils {
namespace Settings {

using Orbic::Controllers::SimultaneousRingDetail;

SimultaneousRingDetailItem::SimultaneousRingDetailItem(SimultaneousRingDetail* detail, bool showAnswerConfirmation,
                                                       PageContentProvider* provider, SettingsItemTextId::Value textId,
                                                       QObject* parent)
    : SettingsItem(SettingsItemType::SimultaneousRingDetail, provider, textId, parent)
    , m_SimultaneousRingDetail(detail)
    , m_ShowAnswerConfirmation(showAnswerConfirmation)
{
    // The typing filter is set before the null check, so the entry line for a new number filters
    // keystrokes the same way a stored number does.
    setValidatorRegExp(PhoneNumberInput::typingFilter());
    if (!detail)
        return;
    connect(detail, &SimultaneousRingDetail::activeChanged, this, &SimultaneousRingDetailItem::answerConfirmationChanged);
    connect(detail, &SimultaneousRingDetail::phoneNumberChanged, this, &SimultaneousRingDetailItem::phoneNumberChanged);
}

SimultaneousRingDetailItem::~SimultaneousRingDetailItem() = default;

bool SimultaneousRingDetailItem::getShowAnswerConfirmation() const
{
    // The entry line never shows the answer confirmation, even when the caller asked for it.
    return m_ShowAnswerConfirmation && m_SimultaneousRingDetail;
}

bool SimultaneousRingDetailItem::getAnswerConfirmation() const
{
    return m_SimultaneousRingDetail ? m_SimultaneousRingDetail->getActive() : false;
}

QString SimultaneousRingDetailItem::getPhoneNumber() const
{
    return m_SimultaneousRingDetail ? m_SimultaneousRingDetail->getPhoneNumber() : m_PhoneNumber;
}

void SimultaneousRingDetailItem::setAnswerConfirmation(bool answerConfirmation)
{
    if (m_SimultaneousRingDetail)
        m_SimultaneousRingDetail->setActive(answerConfirmation);
}

void SimultaneousRingDetailItem::setPhoneNumber(QString phoneNumber)
{
    if (m_SimultaneousRingDetail) {
        // A number the server would not take is not sent; the field shows the number on the server again.
        if (!phoneNumber.isEmpty() && !PhoneNumberInput::isValid(phoneNumber)) {
            setInputError(PhoneNumberInput::invalidNumberText(), SettingsItemTextId::SimultaneousRingError);
            emit phoneNumberChanged(m_SimultaneousRingDetail->getPhoneNumber());
            return;
        }
        // The previous error is cleared before the number is sent, so an earlier rejection does
        // not stay on screen after a valid entry.
        setInputError(QString(), SettingsItemTextId::NoError);
        m_SimultaneousRingDetail->setPhoneNumber(phoneNumber);
        return;
    }
    m_PhoneNumber = phoneNumber;
    emit phoneNumberChanged(phoneNumber);
}

void SimultaneousRingDetailItem::setInputError(const QString& reason, SettingsItemTextId::Value errorTextId)
{
    // If there was no error before and none now, nothing is done, so the error text id is not set
    // to NoError again and again.
    if (reason.isEmpty() && m_inputError.isEmpty())
        return;
    m_inputError = reason;
    // An empty reason always maps to NoError, whatever errorTextId the caller passed.
    setErrorTextId(reason.isEmpty() ? SettingsItemTextId::NoError : errorTextId);
}

} // namespace Settings
} // namespace Utils
