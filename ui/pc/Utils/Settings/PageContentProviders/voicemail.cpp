/*
 * Builds the Voicemail settings tree from the session's VoicemailSettingsHandler and keeps each
 * control in step with it in both directions. getSectionContent stores the handler, creates the
 * service switch with its child items, binds switches, check boxes and radios through bindBool,
 * and binds text fields through bindText. The handler's change signals refresh the controls, and
 * control changes call the handler's setters. Text entries come back through setText, which checks
 * addresses, numbers and ring counts before sending; on a refusal it stores the reason in
 * m_InputError and flags the service switch. getErrorText shows that reason before the server's
 * error, and getText and getDescriptionText supply each item's strings by its text id.
 */
#include "voicemail.h"

#include "Utils/Settings/PageContentProviders/incomingcalls.h"
#include "Utils/Settings/phone_number_input.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/logging.h"

#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Orbic::Services::VoicemailSettingsHandler;
using Id = SettingsItemTextId;

namespace {

// Accepts text with exactly one '@' that is neither first nor last, and with no space; no dot is
// required. For example "a@b" passes (at 1, size 3), while "@b", "a@", "a b@c" and "a@b@c" fail.
bool isMailAddress(const QString& text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    return at > 0 && at < text.size() - 1 && !text.contains(QLatin1Char(' ')) && text.count(QLatin1Char('@')) == 1;
}

} // namespace

VoicemailPageHandler::VoicemailPageHandler(QObject* parent)
    : PageContentProvider(parent)
{
}

VoicemailPageHandler::~VoicemailPageHandler() = default;

// Each time the page becomes active the handler is asked to fetch the settings again, and its
// change signals then refresh the bound controls. Nothing happens before getSectionContent has
// found a handler, or after the handler is gone.
void VoicemailPageHandler::pageActiveChanged(bool active)
{
    if (active && m_VoicemailSettingsHandler)
        m_VoicemailSettingsHandler->fetchSettings();
}

// Shows the getter's value, inverted when negated, then links both ways: the handler's change
// signal sets the item, and the item's onChanged calls the setter with the same inversion. With
// negated true, turning the item on writes false, so the second radio of a pair turns the shared
// flag off. The handler is dereferenced at once, so this may only run after
// m_VoicemailSettingsHandler is set.
template <typename Getter, typename Setter, typename Signal>
void VoicemailPageHandler::bindBool(SettingsItem* item, Getter getter, Setter setter, Signal changed, bool negated)
{
    VoicemailSettingsHandler* handler = m_VoicemailSettingsHandler.data();
    item->setOn(negated != (handler->*getter)());
    connect(handler, changed, item, [this, item, negated](bool value) {
        // The flag stays set while setOn runs, so an onChanged raised by showing the server's
        // value is not sent back as a new write.
        m_ShowingServerValue = true;
        item->setOn(negated != value);
        m_ShowingServerValue = false;
    });
    // The write side is tied to this provider and not to the handler, so the handler may be gone
    // when the item changes; the guarded pointer then turns the write into a no-op.
    QPointer<VoicemailSettingsHandler> guarded(handler);
    connect(item, &SettingsItem::onChanged, this, [this, guarded, setter, negated](bool on) {
        if (!m_ShowingServerValue && guarded)
            (guarded.data()->*setter)(negated != on);
    });
}

template <typename Signal>
void VoicemailPageHandler::bindText(SettingsItem* item, Signal changed)
{
    // The field reads the value through getText; a value the server reports refreshes it without being written.
    connect(m_VoicemailSettingsHandler.data(), changed, item,
            [item](const QString& value) { emit item->valueChanged(value); });
}

QList<SettingsItem*> VoicemailPageHandler::getSectionContent(SettingsSectionType::Value section,
                                                             Orbic::Sessions::SessionManagerBase* session,
                                                             QObject* parent)
{
    // Only the Voicemail section is served; any other section is logged and gets no items.
    if (section != SettingsSectionType::Voicemail) {
        APP_LOG(4) << "type == SettingsSectionType::Voicemail failed. Returning from failed assertion with static return "
                      "value";
        return {};
    }
    // The handler comes from the session given here and replaces any stored earlier. With no
    // session or no handler the page is empty, and later calls see a null pointer.
    m_VoicemailSettingsHandler = session ? session->voicemailSettingsHandler() : nullptr;
    if (!m_VoicemailSettingsHandler)
        return {};
    VoicemailSettingsHandler* handler = m_VoicemailSettingsHandler.data();
    using H = VoicemailSettingsHandler;
    // Creates a child of `under` and registers it there, so the whole tree hangs off the service
    // switch and only that switch needs returning.
    const auto make = [this](SettingsItemType::Value type, Id::Value id, SettingsItem* under) {
        auto* item = new SettingsItem(type, this, id, under);
        under->addChildItem(item);
        return item;
    };

    auto* service = new SettingsItem(SettingsItemType::SwitchWithColumn, this, Id::VoicemailService, parent);
    // Kept for refuse and setText, which set this switch's error text id when an entry is refused
    // or when the refusal is lifted.
    m_ServiceSwitch = service;
    bindBool(service, &H::getActive, &H::setActive, &H::activeChanged);
    // The switch shows a waiting state until the handler reports done.
    service->setWaiting(!handler->getDone());
    connect(handler, &H::doneChanged, service, [service](bool done) { service->setWaiting(!done); });
    // A new server error state drops any refusal reason, so getErrorText shows the server's error.
    // Kind 0 leaves the switch with no error.
    connect(handler, &H::errorChanged, service, [this, service](int kind, int, const QString&) {
        m_InputError.clear();
        service->setErrorTextId(kind != 0 ? Id::VoicemailServiceError : Id::NoError);
    });
    // The session's handler goes with the session: nothing waits for it any more.
    connect(handler, &QObject::destroyed, service, [service]() { service->setWaiting(false); });

    bindBool(make(SettingsItemType::Checkbox, Id::SendAllCallsToVoicemail, service), &H::getAlwaysRedirectToVoiceMail,
             &H::setAlwaysRedirectToVoiceMail, &H::alwaysRedirectToVoiceMailChanged);
    bindBool(make(SettingsItemType::Checkbox, Id::SendBusyCallsToVoicemail, service), &H::getBusyRedirectToVoiceMail,
             &H::setBusyRedirectToVoiceMail, &H::busyRedirectToVoiceMailChanged);
    bindBool(make(SettingsItemType::Checkbox, Id::SendUnansweredCallsToVoicemail, service),
             &H::getNoAnswerRedirectToVoiceMail, &H::setNoAnswerRedirectToVoiceMail, &H::noAnswerRedirectToVoiceMailChanged);

    // The two radios of this group are bound to the same flag, the second one negated, so exactly
    // one of them shows on. Choosing either radio writes the flag, and when the handler reports
    // the new value both radios are updated from it.
    SettingsItem* arrives = make(SettingsItemType::RadioButtonGroup, Id::WhenAMessageArrives, service);
    SettingsItem* unified = make(SettingsItemType::RadioButtonWithCheckBox, Id::UseUnifiedMessaging, arrives);
    bindBool(unified, &H::getUseUnifiedVoiceAndEmailMessaging, &H::setUseUnifiedVoiceAndEmailMessaging,
             &H::useUnifiedVoiceAndEmailMessagingChanged);
    bindBool(make(SettingsItemType::Checkbox, Id::UsePhoneMessageWaitingIndicator, unified),
             &H::getUsePhoneMessageWaitingIndicator, &H::setUsePhoneMessageWaitingIndicator,
             &H::usePhoneMessageWaitingIndicatorChanged);
    SettingsItem* forward = make(SettingsItemType::RadioButtonWithEditOnSeparateLine, Id::ForwardItToThisEmailAddress, arrives);
    bindBool(forward, &H::getUseUnifiedVoiceAndEmailMessaging, &H::setUseUnifiedVoiceAndEmailMessaging,
             &H::useUnifiedVoiceAndEmailMessagingChanged, true);
    bindText(make(SettingsItemType::InputField, Id::ForwardItToThisEmailAddressInput, forward), &H::deliveryEmailAddressChanged);

    SettingsItem* notify = make(SettingsItemType::SwitchWithColumn, Id::NotifyOfAnyNewMessages, service);
    bindBool(notify, &H::getSendNotifyEmail, &H::setSendNotifyEmail, &H::sendNotifyEmailChanged);
    bindText(make(SettingsItemType::InputField, Id::NotifyOfAnyNewMessagesEmailAddress, notify), &H::notifyEmailAddressChanged);

    SettingsItem* copy = make(SettingsItemType::SwitchWithColumn, Id::EmailACarbonCopyOfMessageTo, service);
    bindBool(copy, &H::getSendCarbonCopy, &H::setSendCarbonCopy, &H::sendCarbonCopyChanged);
    bindText(make(SettingsItemType::InputField, Id::EmailACarbonCopyOfMessageToEmailAddress, copy),
             &H::carbonCopyEmailAddressChanged);

    SettingsItem* zero = make(SettingsItemType::SwitchWithColumn, Id::PressZeroToTransferTo, service);
    bindBool(zero, &H::getUseTransferOnZero, &H::setUseTransferOnZero, &H::useTransferOnZeroChanged);
    SettingsItem* transferNumber = make(SettingsItemType::InputField, Id::PressZeroToTransferToNumber, zero);
    // Typing is filtered with the phone number pattern; setText checks the whole number again
    // before it is sent.
    transferNumber->setValidatorRegExp(PhoneNumberInput::typingFilter());
    bindText(transferNumber, &H::transferPhoneNumberChanged);

    // The rings signal carries an int, so it is converted to text here instead of going through
    // bindText. getText supplies the first value in the same way.
    SettingsItem* rings = make(SettingsItemType::NumberOfRingsDropDown, Id::NumberOfRingsBeforeGreeting, service);
    connect(handler, &H::noAnswerNumberOfRingsChanged, rings,
            [rings](int count) { emit rings->valueChanged(QString::number(count)); });

    SettingsItem* noMessage = make(SettingsItemType::SwitchWithColumn, Id::DoNotAllowCallerToLeaveMessage, service);
    bindBool(noMessage, &H::getDisableMessageDeposit, &H::setDisableMessageDeposit, &H::disableMessageDepositChanged);
    // An untitled group holding the two after-greeting choices. As with the messaging radios, both
    // are bound to the disconnect flag, the second one negated.
    SettingsItem* greeting = make(SettingsItemType::RadioButtonGroup, Id::None, noMessage);
    bindBool(make(SettingsItemType::RadioButton, Id::DisconnectCallAfterGreeting, greeting), &H::getDisconnectAfterGreeting,
             &H::setDisconnectAfterGreeting, &H::disconnectAfterGreetingChanged);
    SettingsItem* forwardAfter = make(SettingsItemType::RadioButtonWithEditOnSeparateLine, Id::ForwardCallAfterGreetingTo,
                                      greeting);
    bindBool(forwardAfter, &H::getDisconnectAfterGreeting, &H::setDisconnectAfterGreeting,
             &H::disconnectAfterGreetingChanged, true);
    SettingsItem* forwardNumber = make(SettingsItemType::InputField, Id::ForwardCallAfterGreetingToNumber, forwardAfter);
    forwardNumber->setValidatorRegExp(PhoneNumberInput::typingFilter());
    bindText(forwardNumber, &H::greetingOnlyForwardNumberChanged);

    // Only the top switch is returned; make has already added its children to it.
    return {service};
}

// Maps each text id of this page to its translated label. The three address fields share one hint,
// and so do the two number fields.
QString VoicemailPageHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case Id::VoicemailService:
        return tr("Voicemail Service");
    case Id::SendAllCallsToVoicemail:
        return tr("Send all calls to voicemail");
    case Id::SendBusyCallsToVoicemail:
        return tr("Send busy calls to voicemail");
    case Id::SendUnansweredCallsToVoicemail:
        return tr("Send unanswered calls to voicemail");
    case Id::WhenAMessageArrives:
        return tr("When a message arrives:");
    case Id::UseUnifiedMessaging:
        return tr("Use unified messaging");
    case Id::UsePhoneMessageWaitingIndicator:
        return tr("Use phone message waiting indicator");
    case Id::ForwardItToThisEmailAddress:
        return tr("Forward it to this e-mail address");
    case Id::ForwardItToThisEmailAddressInput:
    case Id::NotifyOfAnyNewMessagesEmailAddress:
    case Id::EmailACarbonCopyOfMessageToEmailAddress:
        return tr("set e-mail address");
    case Id::NotifyOfAnyNewMessages:
        return tr("Notify of any new messages");
    case Id::EmailACarbonCopyOfMessageTo:
        return tr("E-mail a carbon copy of message to");
    case Id::PressZeroToTransferTo:
        return tr("Press '0' to transfer to");
    case Id::PressZeroToTransferToNumber:
    case Id::ForwardCallAfterGreetingToNumber:
        return tr("set number");
    case Id::NumberOfRingsBeforeGreeting:
        return tr("Number of rings before greeting");
    case Id::DoNotAllowCallerToLeaveMessage:
        return tr("Do not allow caller to leave message");
    case Id::DisconnectCallAfterGreeting:
        return tr("Disconnect call after greeting");
    case Id::ForwardCallAfterGreetingTo:
        return tr("Forward call after greeting to");
    // Untitled items and the no-error id have no text and are not reported.
    case Id::None:
    case Id::NoError:
        return QString();
    // Any other id does not belong to this page; it goes to SETTINGS_TEXT_ID_ASSERTION with the
    // caller's quiet flag.
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QString();
    }
}

// Only the service switch carries an error id on this page, so all error text is shown there.
QString VoicemailPageHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    switch (item.getErrorTextId()) {
    case Id::NoError:
        return QString();
    case Id::VoicemailServiceError: {
        // A refused local entry is shown before any server error. It stays until setText accepts
        // an entry or the handler reports a new error state.
        if (!m_InputError.isEmpty())
            return m_InputError;
        if (!m_VoicemailSettingsHandler)
            return QString();
        int code = 0;
        QString description;
        // getError fills code and description and returns the kind. A server error shows the
        // description with its code on a second line, for example a description followed by "Error
        // Code: 42". Other kinds use the incoming calls page's wording.
        const int kind = m_VoicemailSettingsHandler->getError(code, description);
        if (kind == Orbic::Vexa::VexaCallback::ServerError)
            return description + QLatin1Char('\n')
                + tr("Error Code: %1", "ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1").arg(code);
        return IncomingCallsHandler::errorText(kind, code, description);
    }
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
        return QString();
    }
}

// Reads the current values of the input fields and the rings drop-down straight from the handler,
// so a field shows what the server last reported. With no handler each value reads as empty, and a
// ring count of 5 becomes "5".
QString VoicemailPageHandler::getText(const SettingsItem& item, bool quiet) const
{
    const VoicemailSettingsHandler* handler = m_VoicemailSettingsHandler.data();
    switch (item.getTextId()) {
    case Id::ForwardItToThisEmailAddressInput:
        return handler ? handler->getDeliveryEmailAddress() : QString();
    case Id::NotifyOfAnyNewMessagesEmailAddress:
        return handler ? handler->getNotifyEmailAddress() : QString();
    case Id::EmailACarbonCopyOfMessageToEmailAddress:
        return handler ? handler->getCarbonCopyEmailAddress() : QString();
    case Id::PressZeroToTransferToNumber:
        return handler ? handler->getTransferPhoneNumber() : QString();
    case Id::ForwardCallAfterGreetingToNumber:
        return handler ? handler->getGreetingOnlyForwardNumber() : QString();
    case Id::NumberOfRingsBeforeGreeting:
        return handler ? QString::number(handler->getNoAnswerNumberOfRings()) : QString();
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QString();
    }
}

// Stores the reason and points the service switch at the service error, whose text getErrorText
// takes from the stored reason first. If the switch is gone, the reason is kept but not shown.
void VoicemailPageHandler::refuse(const QString& reason)
{
    m_InputError = reason;
    if (m_ServiceSwitch)
        m_ServiceSwitch->setErrorTextId(Id::VoicemailServiceError);
}

// Checks the entry first and writes it only after it passes, so a refused entry never reaches the
// handler.
bool VoicemailPageHandler::setText(const SettingsItem& item, const QString& text)
{
    VoicemailSettingsHandler* handler = m_VoicemailSettingsHandler.data();
    // Items arrive as const, but the refresh signal has to be emitted on the item itself, hence
    // the cast.
    const auto field = [&item]() { return const_cast<SettingsItem*>(&item); };
    switch (item.getTextId()) {
    case Id::ForwardItToThisEmailAddressInput:
    case Id::NotifyOfAnyNewMessagesEmailAddress:
    case Id::EmailACarbonCopyOfMessageToEmailAddress:
        // An empty entry is allowed and clears the address; any other text must pass
        // isMailAddress.
        if (!text.isEmpty() && !isMailAddress(text)) {
            refuse(tr("Enter an e-mail address such as name@example.com."));
            // Re-emitting the stored value makes the field show the handler's value again instead
            // of the refused text.
            emit field()->valueChanged(getText(item, true));
            return false;
        }
        break;
    case Id::PressZeroToTransferToNumber:
    case Id::ForwardCallAfterGreetingToNumber:
        if (!text.isEmpty() && !PhoneNumberInput::isValid(text)) {
            refuse(PhoneNumberInput::invalidNumberText());
            emit field()->valueChanged(getText(item, true));
            return false;
        }
        break;
    case Id::NumberOfRingsBeforeGreeting: {
        bool ok = false;
        const int rings = text.toInt(&ok);
        // Text that is not a number is logged and refused, with no reason given and no refresh of
        // the field.
        if (!ok) {
            APP_LOG(4) << "not able to convert " << text << " to integer";
            return false;
        }
        // Accepted counts are 0 and 2 to 20. For example "0" and "2" pass, while "1", "-3" and
        // "21" are refused.
        if (rings < 0 || rings == 1 || rings > 20) {
            refuse(PhoneNumberInput::ringsOutOfRangeText());
            emit field()->valueChanged(getText(item, true));
            return false;
        }
        break;
    }
    // Any other id has no editable text on this page; it is reported without the quiet flag and
    // refused.
    default:
        SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
        return false;
    }
    // An accepted entry lifts an earlier refusal. The switch goes back to the service error if the
    // handler still reports one, and otherwise to no error.
    if (!m_InputError.isEmpty()) {
        m_InputError.clear();
        int code = 0;
        QString description;
        if (m_ServiceSwitch)
            m_ServiceSwitch->setErrorTextId(handler && handler->getError(code, description) != 0 ? Id::VoicemailServiceError
                                                                                                  : Id::NoError);
    }
    // Without a handler the entry counts as accepted, but nothing is sent.
    if (!handler)
        return true;
    switch (item.getTextId()) {
    case Id::ForwardItToThisEmailAddressInput:
        handler->setDeliveryEmailAddress(text);
        break;
    case Id::NotifyOfAnyNewMessagesEmailAddress:
        handler->setNotifyEmailAddress(text);
        break;
    case Id::EmailACarbonCopyOfMessageToEmailAddress:
        handler->setCarbonCopyEmailAddress(text);
        break;
    case Id::PressZeroToTransferToNumber:
        handler->setTransferPhoneNumber(text);
        break;
    case Id::ForwardCallAfterGreetingToNumber:
        handler->setGreetingOnlyForwardNumber(text);
        break;
    case Id::NumberOfRingsBeforeGreeting:
        // The text was already checked above as a number in the accepted range.
        handler->setNoAnswerNumberOfRings(text.toInt());
        break;
    default:
        break;
    }
    return true;
}

// No item of this page supplies a list of values. Every call is reported through
// SETTINGS_TEXT_ID_ASSERTION and gets an empty list.
QStringList VoicemailPageHandler::getValues(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
