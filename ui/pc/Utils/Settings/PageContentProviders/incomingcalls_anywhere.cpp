// The Anywhere group of the Incoming Calls page: its switch, the alert-all box, one row per location and the entry
// line for a new one.

#include "incomingcalls.h"

#include "Utils/Settings/corvane_anywhere_location_item.h"
#include "Utils/Settings/phone_number_input.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/logging.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>

namespace Utils {
namespace Settings {

using Orbic::Controllers::CorvaneAnywhereController;
using Orbic::Controllers::CVALocation;
using Orbic::Controllers::CVALocationList;

namespace {

// Collects the location rows among a column's children and skips children of any other kind. A
// null column gives an empty list. The list is a copy, so callers may remove rows from the column
// while they loop over it.
QList<CorvaneAnywhereLocationItem*> locationItems(SettingsItem* column)
{
    QList<CorvaneAnywhereLocationItem*> items;
    if (!column)
        return items;
    for (SettingsItem* child : column->getChildItems()) {
        if (auto* item = qobject_cast<CorvaneAnywhereLocationItem*>(child))
            items << item;
    }
    return items;
}

} // namespace

// Gives an empty list when there is no controller, or when its listing is not a CVALocationList.
QList<CVALocation*> IncomingCallsHandler::corvaneAnywhereLocations() const
{
    if (!m_CorvaneAnywhereController)
        return {};
    const auto* list = qobject_cast<CVALocationList*>(m_CorvaneAnywhereController->getLocations());
    return list ? list->list() : QList<CVALocation*>();
}

// Compares numbers as exact strings, so two spellings of one number count as different. Passing
// nullptr as except checks every location, which is how a brand-new number is checked.
bool IncomingCallsHandler::corvaneAnywhereNumberTaken(const QString& number, const CVALocation* except) const
{
    for (const CVALocation* location : corvaneAnywhereLocations()) {
        if (location != except && location->getPhoneNumber() == number)
            return true;
    }
    return false;
}

// Builds the group under the switch in this order: help label, alert-all box, the column of
// location rows, then the entry line for a new location. The switch joins the Anywhere column only
// once it is complete. Without both the column and the controller, nothing is built.
void IncomingCallsHandler::addCorvaneAnywhereItems()
{
    if (!m_CorvaneAnywhereColumn || !m_CorvaneAnywhereController) {
        APP_LOG(4) << "m_CorvaneAnywhereColumn && m_CorvaneAnywhereController failed. Returning from failed assertion";
        return;
    }
    CorvaneAnywhereController* controller = m_CorvaneAnywhereController.data();
    m_CorvaneAnywhereSwitch =
        new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::CorvaneAnywhere, m_CorvaneAnywhereColumn);
    connect(m_CorvaneAnywhereSwitch.data(), &SettingsItem::onChanged, this, &IncomingCallsHandler::corvaneAnywhereSwitchChanged);

    auto* help = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::CorvaneAnywhereHelpText,
                                  m_CorvaneAnywhereSwitch);
    m_CorvaneAnywhereSwitch->addChildItem(help);

    auto* alertAll = new SettingsItem(SettingsItemType::Checkbox, this,
                                      SettingsItemTextId::CorvaneAnywhereAlertAllLocationsClickToDial, m_CorvaneAnywhereSwitch);
    alertAll->setOn(controller->getAlertAll());
    // Only the user's change is a request: the box following the server sends nothing back.
    connect(alertAll, &SettingsItem::onChanged, controller, [controller](bool on) {
        if (on != controller->getAlertAll())
            controller->setAlertAll(on);
    });
    // setOn may emit onChanged again; the comparison in the lambda above stops that from going
    // back to the server as a second request.
    connect(controller, &CorvaneAnywhereController::alertAllChanged, alertAll, &SettingsItem::setOn);
    m_CorvaneAnywhereSwitch->addChildItem(alertAll);

    m_CorvaneAnywhereLocationsColumn = new SettingsItem(SettingsItemType::Column, this,
                                                        SettingsItemTextId::CorvaneAnywhereLocation, m_CorvaneAnywhereSwitch);
    m_CorvaneAnywhereSwitch->addChildItem(m_CorvaneAnywhereLocationsColumn);

    // Rows are filled before the entry line is made. The location-added path therefore sees a null
    // entry line until the group is finished.
    addCorvaneAnywhereLocations();

    m_NewCorvaneAnywhereLocationItem =
        new CorvaneAnywhereLocationItem(this, SettingsItemTextId::CorvaneAnywhereLocation, m_CorvaneAnywhereSwitch);
    connect(m_NewCorvaneAnywhereLocationItem.data(), &CorvaneAnywhereLocationItem::phoneNumberChanged, this,
            &IncomingCallsHandler::addNewCorvaneAnywhereLocation);
    m_NewCorvaneAnywhereLocationItem->setAllowExpansion(false);
    m_CorvaneAnywhereSwitch->addChildItem(m_NewCorvaneAnywhereLocationItem);

    m_CorvaneAnywhereColumn->addChildItem(m_CorvaneAnywhereSwitch);
}

// Rebuilds the rows from the controller's current listing and asks the server for each location's
// details. The rows are refilled when those details come back as locationChanged.
void IncomingCallsHandler::addCorvaneAnywhereLocations()
{
    if (!m_CorvaneAnywhereController || !m_CorvaneAnywhereLocationsColumn) {
        APP_LOG(4) << "m_CorvaneAnywhereController && m_CorvaneAnywhereLocationsColumn failed. Returning from failed "
                      "assertion";
        return;
    }
    // The rows go after the event loop has come back: one of them may be emitting the change that brought the
    // listing.
    const QList<SettingsItem*> old = m_CorvaneAnywhereLocationsColumn->getChildItems();
    // Walks a snapshot from the end. Each old row leaves the column at once, but deleteLater frees
    // it only after the current emission.
    for (int i = old.size() - 1; i >= 0; --i) {
        SettingsItem* row = old.at(i);
        m_CorvaneAnywhereLocationsColumn->removeChildItem(row);
        // A row that is waiting for deletion must no longer reach the handler's slots.
        disconnect(row, nullptr, this, nullptr);
        row->deleteLater();
    }
    // Listing only lists: a location being re-created keeps its row until the new one is reported.
    for (CVALocation* location : corvaneAnywhereLocations()) {
        addCorvaneAnywhereLocationItem(location);
        if (m_CorvaneAnywhereController)
            m_CorvaneAnywhereController->fetchLocationDetails(location);
    }
    // With the listing in place, the switch is turned on if any listed location is active.
    corvaneAnywhereLocationActiveChanged();
    // The service's status was read: an error of an earlier read no longer holds.
    if (m_CorvaneAnywhereColumn)
        m_CorvaneAnywhereColumn->setErrorTextId(SettingsItemTextId::NoError);
}

// Qt::UniqueConnection keeps a location that is listed again, or re-added, from being connected
// twice. The row is parented to the Anywhere column but shown in the locations column.
CorvaneAnywhereLocationItem* IncomingCallsHandler::addCorvaneAnywhereLocationItem(CVALocation* location)
{
    connect(location, &CVALocation::activeChanged, this, &IncomingCallsHandler::corvaneAnywhereLocationActiveChanged,
            Qt::UniqueConnection);
    auto* item = new CorvaneAnywhereLocationItem(this, SettingsItemTextId::CorvaneAnywhereLocation, m_CorvaneAnywhereColumn);
    item->setProperty(CorvaneAnywhereLocationItem::KLocationProperty, QVariant::fromValue<QObject*>(location));
    item->useDataFromLocation(location);
    // Connected last, so that filling the row is no change of the user's.
    connect(location, &CVALocation::locationChanged, this, &IncomingCallsHandler::corvaneAnywhereLocationDetailsChanged,
            Qt::UniqueConnection);
    connectLocationItem(item);
    if (m_CorvaneAnywhereLocationsColumn)
        m_CorvaneAnywhereLocationsColumn->addChildItem(item);
    // Each new row may be an active location, so the switch state is checked again here.
    corvaneAnywhereLocationActiveChanged();
    return item;
}

// All six field signals of a row go to one slot, which reads the whole row and decides from its
// number what to send.
void IncomingCallsHandler::connectLocationItem(CorvaneAnywhereLocationItem* item)
{
    connect(item, &CorvaneAnywhereLocationItem::activeChanged, this, &IncomingCallsHandler::corvaneAnywhereLocationItemChanged);
    connect(item, &CorvaneAnywhereLocationItem::phoneNumberChanged, this,
            &IncomingCallsHandler::corvaneAnywhereLocationItemChanged);
    connect(item, &CorvaneAnywhereLocationItem::descriptionChanged, this,
            &IncomingCallsHandler::corvaneAnywhereLocationItemChanged);
    connect(item, &CorvaneAnywhereLocationItem::dontDivertCallsChanged, this,
            &IncomingCallsHandler::corvaneAnywhereLocationItemChanged);
    connect(item, &CorvaneAnywhereLocationItem::answerConfirmationChanged, this,
            &IncomingCallsHandler::corvaneAnywhereLocationItemChanged);
    connect(item, &CorvaneAnywhereLocationItem::callControlChanged, this,
            &IncomingCallsHandler::corvaneAnywhereLocationItemChanged);
}

// Disconnecting first keeps the refill itself from reaching corvaneAnywhereLocationItemChanged and
// being sent back as a user change. All of the row's connections to the handler are then restored.
void IncomingCallsHandler::refillLocationItem(CorvaneAnywhereLocationItem* item, CVALocation* location)
{
    disconnect(item, nullptr, this, nullptr);
    item->useDataFromLocation(location);
    connectLocationItem(item);
}

// Matches a pending re-creation by phone number. Example: a row for number A is changed to B. A
// pending entry {copy with B, replaced = A} waits until the server reports B. Then B takes the
// copied values and is saved, and A's row and location are removed.
void IncomingCallsHandler::newCorvaneAnywhereLocationAdded(CVALocation* location)
{
    if (!location)
        return;
    // The new location of a re-creation takes the values of the old one, which then goes.
    for (int i = 0; i < m_PendingCorvaneAnywhereLocations.size(); ++i) {
        // Copied by value before removeAt, so the copy and replaced pointers outlive the list
        // entry.
        const PendingLocation pending = m_PendingCorvaneAnywhereLocations.at(i);
        if (!pending.copy || pending.copy->getPhoneNumber() != location->getPhoneNumber())
            continue;
        m_PendingCorvaneAnywhereLocations.removeAt(i);
        location->setOnlyActive(pending.copy->getActive());
        location->setPhoneNumber(pending.copy->getPhoneNumber());
        location->setDescription(pending.copy->getDescription());
        location->setUseDiversionInhibitor(pending.copy->getUseDiversionInhibitor());
        location->setAnswerConfirmationRequired(pending.copy->getAnswerConfirmationRequired());
        location->setCorvaneCallControl(pending.copy->getCorvaneCallControl());
        // The pending list owned the copy; it goes once its values are on the new location.
        delete pending.copy.data();
        if (m_CorvaneAnywhereController) {
            m_CorvaneAnywhereController->saveLocationDetails(location, false, false);
            if (pending.replaced) {
                // Its row goes now; the new location's row takes its place.
                for (CorvaneAnywhereLocationItem* item : locationItems(m_CorvaneAnywhereLocationsColumn)) {
                    if (item->location() == pending.replaced) {
                        m_CorvaneAnywhereLocationsColumn->removeChildItem(item);
                        disconnect(item, nullptr, this, nullptr);
                        item->deleteLater();
                    }
                }
                m_CorvaneAnywhereController->removeLocation(pending.replaced);
            }
        }
        // Only the first matching pending entry is used, so each reported location ends at most
        // one re-creation.
        addCorvaneAnywhereLocationItem(location);
        return;
    }
    // The location the user entered is there: the entry line is free again. A location that another device added
    // leaves what the user is typing alone.
    if (m_NewCorvaneAnywhereLocationItem && m_NewCorvaneAnywhereLocationItem->getPhoneNumber() == location->getPhoneNumber()) {
        m_NewCorvaneAnywhereLocationItem->setActive(false);
        m_NewCorvaneAnywhereLocationItem->setPhoneNumber(QString());
    }
    addCorvaneAnywhereLocationItem(location);
}

// Handles every edit of an existing row. An emptied number asks the server to remove the location,
// and the row goes when the removal is reported. An unchanged number saves all the row's fields. A
// new number is checked and, if accepted, leads to a re-created location.
void IncomingCallsHandler::corvaneAnywhereLocationItemChanged()
{
    auto* item = qobject_cast<CorvaneAnywhereLocationItem*>(sender());
    if (!item)
        return;
    CVALocation* location = item->location();
    if (!location || !m_CorvaneAnywhereController)
        return;
    const QString number = item->getPhoneNumber();
    if (number.isEmpty()) {
        m_CorvaneAnywhereController->removeLocation(location);
        return;
    }
    if (number == location->getPhoneNumber()) {
        item->setInputError(QString(), SettingsItemTextId::NoError);
        location->setOnlyActive(item->getActive());
        location->setPhoneNumber(number);
        location->setDescription(item->getLocationDescription());
        location->setUseDiversionInhibitor(item->getDontDivertCalls());
        location->setAnswerConfirmationRequired(item->getAnswerConfirmation());
        location->setCorvaneCallControl(item->getCallControl());
        m_CorvaneAnywhereController->saveLocationDetails(location, false, false);
        return;
    }
    // A new number: refused here when the server would not take it, else the location is re-created.
    QString refusal;
    if (!PhoneNumberInput::isValid(number))
        refusal = PhoneNumberInput::invalidNumberText();
    else if (corvaneAnywhereNumberTaken(number, location))
        refusal = PhoneNumberInput::locationExistsText();
    if (!refusal.isEmpty()) {
        // The row goes back to the location's stored values, then shows why the typed number was
        // refused.
        refillLocationItem(item, location);
        item->setInputError(refusal, SettingsItemTextId::CorvaneAnywhereError);
        return;
    }
    item->setInputError(QString(), SettingsItemTextId::NoError);
    PendingLocation pending;
    // Created without a parent. The pending list owns it until a location with its number arrives
    // or a failure drops it.
    pending.copy = new CVALocation();
    pending.copy->setActive(item->getActive());
    pending.copy->setPhoneNumber(number);
    pending.copy->setDescription(item->getLocationDescription());
    pending.copy->setUseDiversionInhibitor(item->getDontDivertCalls());
    pending.copy->setAnswerConfirmationRequired(item->getAnswerConfirmation());
    pending.copy->setCorvaneCallControl(item->getCallControl());
    pending.replaced = location;
    m_PendingCorvaneAnywhereLocations << pending;
    // Only the number and active state go with the request. The other fields are applied from the
    // copy when the new location is reported.
    m_CorvaneAnywhereController->addLocation(number, item->getActive());
}

// A location may have more than one row; each of them is refilled without being taken as a user
// change.
void IncomingCallsHandler::corvaneAnywhereLocationDetailsChanged(CVALocation* location)
{
    const QList<CorvaneAnywhereLocationItem*> items = locationItems(m_CorvaneAnywhereLocationsColumn);
    for (int i = items.size() - 1; i >= 0; --i) {
        if (items.at(i)->location() == location)
            refillLocationItem(items.at(i), location);
    }
}

// Loops over a snapshot, so removing rows while iterating leaves the loop intact.
void IncomingCallsHandler::corvaneAnywhereLocationRemoved(CVALocation* location)
{
    for (CorvaneAnywhereLocationItem* item : locationItems(m_CorvaneAnywhereLocationsColumn)) {
        if (item->location() != location)
            continue;
        // The row may be the one whose emptied number asked for the removal: it goes after its emission.
        m_CorvaneAnywhereLocationsColumn->removeChildItem(item);
        disconnect(item, nullptr, this, nullptr);
        item->deleteLater();
    }
    // The removed location may have been the active one, but the switch check below only turns the
    // switch on, never off.
    corvaneAnywhereLocationActiveChanged();
}

// Only ever turns the switch on, when some location is active. Turning it off is left to the user.
void IncomingCallsHandler::corvaneAnywhereLocationActiveChanged()
{
    if (!m_CorvaneAnywhereSwitch || m_CorvaneAnywhereSwitch->isOn())
        return;
    for (const CVALocation* location : corvaneAnywhereLocations()) {
        if (location->getActive()) {
            m_CorvaneAnywhereSwitch->setOn(true);
            return;
        }
    }
}

// Turning on sends nothing by itself. Turning off sets every row inactive, last row first.
void IncomingCallsHandler::corvaneAnywhereSwitchChanged(bool on)
{
    if (on)
        return;
    const QList<CorvaneAnywhereLocationItem*> items = locationItems(m_CorvaneAnywhereLocationsColumn);
    for (int i = items.size() - 1; i >= 0; --i)
        items.at(i)->setActive(false);
}

// Handles the entry line. An empty number only clears its error. An invalid number, or one that
// some location already has, is refused with a text and nothing is sent. Otherwise the number is
// requested, and the line keeps it until the server reports the new location.
void IncomingCallsHandler::addNewCorvaneAnywhereLocation()
{
    auto* entry = qobject_cast<CorvaneAnywhereLocationItem*>(sender());
    if (!entry)
        return;
    const QString number = entry->getPhoneNumber();
    if (number.isEmpty()) {
        entry->setInputError(QString(), SettingsItemTextId::NoError);
        return;
    }
    if (!PhoneNumberInput::isValid(number)) {
        entry->setInputError(PhoneNumberInput::invalidNumberText(), SettingsItemTextId::CorvaneAnywhereError);
        return;
    }
    if (corvaneAnywhereNumberTaken(number, nullptr)) {
        entry->setInputError(PhoneNumberInput::locationExistsText(), SettingsItemTextId::CorvaneAnywhereError);
        return;
    }
    entry->setInputError(QString(), SettingsItemTextId::NoError);
    if (m_CorvaneAnywhereController)
        m_CorvaneAnywhereController->addLocation(number, entry->getActive());
}

// Clears the error on that location's rows and on the Anywhere column.
void IncomingCallsHandler::corvaneAnywhereOperationSucceeded(CVALocation* location)
{
    setLocationErrorTextId(location, SettingsItemTextId::NoError);
}

// Every failure keeps the server's error for the error texts and drops all pending re-creations,
// not only the one that failed. The replaced locations are left in place, and their rows are
// refilled with the stored values. A failure with no location while re-creations were pending
// marks the old rows. Otherwise the error goes to the entry line when it holds a number, else to
// the location's row or the column.
void IncomingCallsHandler::corvaneAnywhereOperationFailed(CVALocation* location, Orbic::Vexa::VexaCallback::Error error,
                                                          Orbic::Vexa::VexaErrorInfo info)
{
    m_CorvaneAnywhereError.error = error;
    m_CorvaneAnywhereError.code = info.getCode();
    m_CorvaneAnywhereError.description = info.getDescription();
    // A failed re-creation leaves the old location as it is: its row shows it again, with the error.
    QList<CVALocation*> kept;
    for (const PendingLocation& pending : qAsConst(m_PendingCorvaneAnywhereLocations)) {
        if (pending.replaced)
            kept << pending.replaced.data();
    }
    dropPendingCorvaneAnywhereLocations();
    for (CVALocation* old : qAsConst(kept))
        corvaneAnywhereLocationDetailsChanged(old);
    if (!location && !kept.isEmpty()) {
        for (CVALocation* old : qAsConst(kept))
            setLocationErrorTextId(old, SettingsItemTextId::CorvaneAnywhereError);
        return;
    }
    if (m_NewCorvaneAnywhereLocationItem && !m_NewCorvaneAnywhereLocationItem->getPhoneNumber().isEmpty()) {
        m_NewCorvaneAnywhereLocationItem->setInputError(QString(), SettingsItemTextId::NoError);
        m_NewCorvaneAnywhereLocationItem->setErrorTextId(SettingsItemTextId::CorvaneAnywhereError);
    } else
        setLocationErrorTextId(location, SettingsItemTextId::CorvaneAnywhereError);
}

// Frees only the owned copies; the replaced locations stay with the controller.
void IncomingCallsHandler::dropPendingCorvaneAnywhereLocations()
{
    for (const PendingLocation& pending : qAsConst(m_PendingCorvaneAnywhereLocations))
        delete pending.copy.data();
    m_PendingCorvaneAnywhereLocations.clear();
}

// Sets the error on every row of the location. A given reason becomes the row's input text, and
// only without a reason is the row's error id also set. The column gets the id as well, unless a
// row took an actual error. So clearing reaches both rows and column, and an error for a null or
// unlisted location shows on the column.
void IncomingCallsHandler::setLocationErrorTextId(CVALocation* location, SettingsItemTextId::Value errorTextId,
                                                  const QString& reason)
{
    bool matched = false;
    if (location) {
        for (CorvaneAnywhereLocationItem* item : locationItems(m_CorvaneAnywhereLocationsColumn)) {
            if (item->location() == location) {
                item->setInputError(reason, errorTextId);
                if (reason.isEmpty())
                    item->setErrorTextId(errorTextId);
                matched = true;
            }
        }
    }
    if (matched && errorTextId != SettingsItemTextId::NoError)
        return;
    if (m_CorvaneAnywhereColumn)
        m_CorvaneAnywhereColumn->setErrorTextId(errorTextId);
}

} // namespace Settings
} // namespace Utils
