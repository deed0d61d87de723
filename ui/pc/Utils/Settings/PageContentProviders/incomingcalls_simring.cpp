// The simultaneous-ring group of the Incoming Calls page: its switch, the do-not-ring box and the numbers with an
// entry line for one more.

#include "incomingcalls.h"

#include "Utils/Settings/phone_number_input.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/simultaneous_ring_detail_item.h"
#include "Utils/logging.h"

#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Orbic::Controllers::SimultaneousRingController;
using Orbic::Controllers::SimultaneousRingDetail;
using Orbic::Controllers::SimultaneousRingDetailList;

void IncomingCallsHandler::addSimultaneuosRingItems()
{
    // Builds the simultaneous-ring switch and puts the help label, the do-not-ring box and the
    // numbers column under it as children. Nothing is built, and only a log line is written, when
    // the outer column or the controller is missing. The switch is added to the outer column last,
    // after all its children and the number rows exist.
    if (!m_SimultaneousRingColumn || !m_SimultaneousRingController) {
        APP_LOG(4) << "m_SimultaneousRingColumn && m_SimultaneousRingController failed. Returning from failed assertion";
        return;
    }
    SimultaneousRingController* controller = m_SimultaneousRingController.data();
    m_SimultaneousRingSwitch =
        new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::SimultaneousRing, m_SimultaneousRingColumn);
    m_SimultaneousRingSwitch->setOn(controller->getActive());
    connect(m_SimultaneousRingSwitch.data(), &SettingsItem::onChanged, this, &IncomingCallsHandler::simultaneousRingSwitchChanged);
    // The switch follows the server's state; following it is no request of the user's.
    connect(controller, &SimultaneousRingController::activeChanged, m_SimultaneousRingSwitch.data(), [this](bool on) {
        // The user handler is detached around setOn, so the update cannot reach
        // simultaneousRingSwitchChanged and come back to the controller as a setActive call.
        disconnect(m_SimultaneousRingSwitch.data(), &SettingsItem::onChanged, this,
                   &IncomingCallsHandler::simultaneousRingSwitchChanged);
        m_SimultaneousRingSwitch->setOn(on);
        connect(m_SimultaneousRingSwitch.data(), &SettingsItem::onChanged, this,
                &IncomingCallsHandler::simultaneousRingSwitchChanged);
    });

    auto* help = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::SimultaneousRingHelpText,
                                  m_SimultaneousRingSwitch);
    m_SimultaneousRingSwitch->addChildItem(help);

    auto* doNotRing = new SettingsItem(SettingsItemType::Checkbox, this,
                                       SettingsItemTextId::SimultaneousRingDontRingWhenOnACall, m_SimultaneousRingSwitch);
    doNotRing->setOn(controller->getDoNotRing());
    // Only the user's change is a request: the box following the server sends nothing back.
    connect(doNotRing, &SettingsItem::onChanged, controller, [controller](bool on) {
        if (on != controller->getDoNotRing())
            controller->setDoNotRing(on);
    });
    // The controller drives the box directly. The comparison in the lambda above keeps this update
    // from becoming a setDoNotRing request.
    connect(controller, &SimultaneousRingController::doNotRingChanged, doNotRing, &SettingsItem::setOn);
    m_SimultaneousRingSwitch->addChildItem(doNotRing);

    // Holds one row per stored number, plus the entry line when there is room for it.
    // addSimultaneousRingDetails clears and refills it.
    m_SimultaneousRingNumbersColumn =
        new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, m_SimultaneousRingSwitch);
    m_SimultaneousRingSwitch->addChildItem(m_SimultaneousRingNumbersColumn);

    addSimultaneousRingDetails();
    m_SimultaneousRingColumn->addChildItem(m_SimultaneousRingSwitch);
}

void IncomingCallsHandler::addSimultaneousRingDetails()
{
    // Called when the group is built and again after each controller operation succeeds or fails,
    // so the rows always follow the controller's current list.
    if (!m_SimultaneousRingController || !m_SimultaneousRingNumbersColumn) {
        APP_LOG(4) << "m_SimultaneousRingController && m_SimultaneousRingNumbersColumn failed. Returning from failed "
                      "assertion";
        return;
    }
    // The old rows go after the event loop has come back: one of them may be emitting the change that brought
    // the rebuild.
    const QList<SettingsItem*> old = m_SimultaneousRingNumbersColumn->getChildItems();
    for (int i = old.size() - 1; i >= 0; --i) {
        SettingsItem* row = old.at(i);
        m_SimultaneousRingNumbersColumn->removeChildItem(row);
        // Cutting the old row's connections to this handler stops a leftover entry line from still
        // reaching addNewSimultaneousRingDetail before it is deleted.
        disconnect(row, nullptr, this, nullptr);
        row->deleteLater();
    }

    // Every row is given the same flag, read from session value 234. It is false when there is no
    // session or no configuration.
    const bool confirmation = m_Session && m_Session->configuration() && m_Session->value(234).toBool();
    // When the locations are not a SimultaneousRingDetailList, no number rows are made and only
    // the entry line can appear. Locations with an empty number get no row.
    if (auto* list = qobject_cast<SimultaneousRingDetailList*>(m_SimultaneousRingController->getLocations())) {
        for (SimultaneousRingDetail* detail : list->list()) {
            if (detail->getPhoneNumber().isEmpty())
                continue;
            auto* row = new SimultaneousRingDetailItem(detail, confirmation, this, SettingsItemTextId::SimultaneousRingDetail,
                                                       m_SimultaneousRingNumbersColumn);
            m_SimultaneousRingNumbersColumn->addChildItem(row);
        }
    }
    // The entry line is left out while an add is pending, or once the column already holds
    // KMaximumNumbers number rows. It is the only row wired to addNewSimultaneousRingDetail.
    if (!m_SimultaneousRingDetailPending
        && m_SimultaneousRingNumbersColumn->getChildItems().size() < SimultaneousRingController::KMaximumNumbers) {
        auto* entry = new SimultaneousRingDetailItem(nullptr, confirmation, this, SettingsItemTextId::SimultaneousRingDetail,
                                                     m_SimultaneousRingNumbersColumn);
        connect(entry, &SimultaneousRingDetailItem::phoneNumberChanged, this,
                &IncomingCallsHandler::addNewSimultaneousRingDetail);
        m_SimultaneousRingNumbersColumn->addChildItem(entry);
    }
}

void IncomingCallsHandler::addNewSimultaneousRingDetail(QString phoneNumber)
{
    // The sender is the entry line that reported the number. It is null when this is called
    // directly, and then errors are simply not shown.
    auto* entry = qobject_cast<SimultaneousRingDetailItem*>(sender());
    // An empty number only clears the line's error and sends nothing.
    if (phoneNumber.isEmpty()) {
        if (entry)
            entry->setInputError(QString(), SettingsItemTextId::NoError);
        return;
    }
    // One typed number is sent once: the field may report it again (Return, then the focus leaving).
    if (m_SimultaneousRingDetailPending || !m_SimultaneousRingController)
        return;
    if (!PhoneNumberInput::isValid(phoneNumber)) {
        if (entry)
            entry->setInputError(PhoneNumberInput::invalidNumberText(), SettingsItemTextId::SimultaneousRingError);
        return;
    }
    // The limit is checked against the controller's list, not the rows on screen. It skips empty
    // numbers the same way the rebuild does.
    const auto* list = qobject_cast<SimultaneousRingDetailList*>(m_SimultaneousRingController->getLocations());
    int numbers = 0;
    if (list) {
        for (const SimultaneousRingDetail* detail : list->list())
            numbers += detail->getPhoneNumber().isEmpty() ? 0 : 1;
    }
    if (numbers >= SimultaneousRingController::KMaximumNumbers) {
        if (entry)
            entry->setInputError(PhoneNumberInput::tooManyNumbersText(), SettingsItemTextId::SimultaneousRingError);
        return;
    }
    if (entry)
        entry->setInputError(QString(), SettingsItemTextId::NoError);
    const bool on = m_SimultaneousRingSwitch && m_SimultaneousRingSwitch->isOn();
    // Set before the request, so any repeat report from the field is dropped until
    // simultaneousRingOperationSucceeded clears it.
    m_SimultaneousRingDetailPending = true;
    m_SimultaneousRingController->addNewLocation(phoneNumber, true);
    // The switch's current state goes with the new number. This is how a switch turned on while
    // the group had no numbers takes effect.
    m_SimultaneousRingController->setActive(on);
}

void IncomingCallsHandler::simultaneousRingSwitchChanged(bool on)
{
    if (!m_SimultaneousRingController)
        return;
    // Turning the switch off is sent at once.
    if (!on) {
        m_SimultaneousRingController->setActive(false);
        return;
    }
    // Without a number the switch only opens the group; the first number added turns the service on.
    if (m_SimultaneousRingNumbersColumn && m_SimultaneousRingNumbersColumn->getChildItems().size() > 1)
        m_SimultaneousRingController->setActive(true);
}

// Clears the pending flag before the rebuild, so the rebuilt column can again get an entry line,
// and clears the group's error.
void IncomingCallsHandler::simultaneousRingOperationSucceeded()
{
    m_SimultaneousRingDetailPending = false;
    addSimultaneousRingDetails();
    if (m_SimultaneousRingColumn)
        m_SimultaneousRingColumn->setErrorTextId(SettingsItemTextId::NoError);
}

void IncomingCallsHandler::simultaneousRingOperationFailed(Orbic::Vexa::VexaCallback::Error error,
                                                           Orbic::Vexa::VexaErrorInfo info)
{
    // Keeps the failure's kind, code and description. The column is rebuilt from the controller's
    // list and marked with the simultaneous-ring error text.
    m_SimultaneousRingError.error = error;
    m_SimultaneousRingError.code = info.getCode();
    m_SimultaneousRingError.description = info.getDescription();
    addSimultaneousRingDetails();
    if (m_SimultaneousRingColumn)
        m_SimultaneousRingColumn->setErrorTextId(SettingsItemTextId::SimultaneousRingError);
}

} // namespace Settings
} // namespace Utils
