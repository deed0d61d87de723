/*
 * Supplies the Incoming Calls settings section from the session's call settings handler: a switch
 * per available service (do not disturb, anonymous call rejection, remote office with its number
 * field, call waiting), a call forwarding group with one item per forwarding service, and two
 * columns filled once the services report ready. getSectionContent builds what it can at once and
 * connects servicesReady to callSettingsServicesReady, which fetches the simultaneous ring and
 * anywhere controllers, connects their signals and adds their items. Service objects drive their
 * items' state, waiting marks and error ids. Activating the page fetches all services again, and
 * the text and error getters map each item's text id back to its service object.
 */
#include "incomingcalls.h"

#include "Utils/Settings/call_forwarding_item.h"
#include "Utils/Settings/corvane_anywhere_location_item.h"
#include "Utils/Settings/phone_number_input.h"
#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/simultaneous_ring_detail_item.h"
#include "Utils/logging.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Utils/string_helper.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QTimer>

namespace Utils {
namespace Settings {

using Orbic::Services::CallSettingsObject;

namespace {

// The forwarding services in the order of their rows, with their texts.
struct Forwarding
{
    CallSettingsObject::Type type;
    SettingsItemTextId::Value textId;
    SettingsItemTextId::Value errorTextId;
};

// This order is the row order of the forwarding items and the order callForwardingSwitchChanged
// walks them.
const Forwarding KForwardings[] = {
    {CallSettingsObject::CallForwardingAlways, SettingsItemTextId::CallForwardingAlways,
     SettingsItemTextId::CallForwardingAlwaysError},
    {CallSettingsObject::CallForwardingBusy, SettingsItemTextId::CallForwardingWhenBusy,
     SettingsItemTextId::CallForwardingWhenBusyError},
    {CallSettingsObject::CallForwardingNoAnswer, SettingsItemTextId::CallForwardingWhenUnaswered,
     SettingsItemTextId::CallForwardingWhenUnasweredError},
    {CallSettingsObject::CallForwardingNotReachable, SettingsItemTextId::CallForwardingWhenUnreachable,
     SettingsItemTextId::CallForwardingWhenUnreachableError},
};

// False without a session or configuration, otherwise the configuration value with this id as a
// bool.
bool configFlag(Orbic::Sessions::SessionManagerBase* session, int id)
{
    return session && session->configuration() && session->value(id).toBool();
}

} // namespace

IncomingCallsHandler::IncomingCallsHandler(QObject* parent)
    : PageContentProvider(parent)
{
}

// The copies kept for locations still pending belong to this handler and are deleted here.
IncomingCallsHandler::~IncomingCallsHandler()
{
    for (const PendingLocation& pending : qAsConst(m_PendingCorvaneAnywhereLocations))
        delete pending.copy.data();
}

// Server errors show the server's description and a line with the code, e.g. "Busy" and 17 give
// "Busy" then "Error Code: 17"; any other kind gets the common text for that kind.
QString IncomingCallsHandler::errorText(int kind, int code, const QString& description)
{
    if (kind == Orbic::Vexa::VexaCallback::ServerError)
        return QStringLiteral("%1\n%2").arg(
            description, tr("Error Code: %1", "ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1").arg(code));
    return Utils::StringHelper::getVexaCallErrorText(kind);
}

// Only activation acts: each service, and each controller set so far, fetches its state again; the
// controllers stay null until callSettingsServicesReady has run.
void IncomingCallsHandler::pageActiveChanged(bool active)
{
    if (!active)
        return;
    if (m_CallSettingsHandler)
        m_CallSettingsHandler->fetchAllServicesContents();
    if (m_SimultaneousRingController)
        m_SimultaneousRingController->fetchServiceStatus();
    if (m_CorvaneAnywhereController)
        m_CorvaneAnywhereController->fetchServiceStatus();
}

// Null when the handler is gone or has no object of that type; the builders use this to leave out
// unavailable services.
CallSettingsObject* IncomingCallsHandler::callSettingsObject(CallSettingsObject::Type type) const
{
    return m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(type) : nullptr;
}

// Needs a session with a call settings handler. The session and a reconnection-only enabler are
// stored before the section is checked, and only the IncomingCalls section is built. Call
// forwarding is offered when any of four configuration flags is set; simultaneous ring and
// anywhere start as empty columns, filled in callSettingsServicesReady.
QList<SettingsItem*> IncomingCallsHandler::getSectionContent(SettingsSectionType::Value section,
                                                             Orbic::Sessions::SessionManagerBase* session,
                                                             QObject* parent)
{
    if (!session || !session->callSettingsHandler()) {
        APP_LOG(4) << "session->getCallSettingsHandler() failed. Returning from failed assertion with static return value";
        return {};
    }
    m_Session = session;
    m_Enabler = new Utils::SessionStateWatcherEnabler(session, Utils::SessionStateWatcherEnabler::ReconnectionOnly, this);
    if (section != SettingsSectionType::IncomingCalls) {
        APP_LOG(4) << "false failed. Returning from failed assertion with static return value";
        return {};
    }
    m_CallSettingsHandler = session->callSettingsHandler();
    // UniqueConnection keeps a second build from running callSettingsServicesReady twice per
    // report.
    connect(m_CallSettingsHandler.data(), &Orbic::Services::CallSettingsHandler::servicesReady, this,
            &IncomingCallsHandler::callSettingsServicesReady, Qt::UniqueConnection);

    QList<SettingsItem*> items;
    if (CallSettingsObject* dnd = callSettingsObject(CallSettingsObject::DoNotDisturb))
        items << createServiceSwitch(dnd, SettingsItemTextId::DoNotDisturb, SettingsItemTextId::DoNotDisturbError, parent);
    if (CallSettingsObject* acr = callSettingsObject(CallSettingsObject::AnonymousCallRejection))
        items << createServiceSwitch(acr, SettingsItemTextId::AnonymousCallRejection,
                                     SettingsItemTextId::AnonymousCallRejectionError, parent);
    bool forwarding = false;
    for (int id : {227, 228, 230, 229}) {
        if (configFlag(session, id)) {
            forwarding = true;
            break;
        }
    }
    if (forwarding) {
        if (SettingsItem* group = createCallForwardingGroup(parent))
            items << group;
    }
    if (CallSettingsObject* ring = callSettingsObject(CallSettingsObject::SimultaneousRing)) {
        m_SimultaneousRingColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
        // The column is deleted when its service object is destroyed.
        connect(ring, &QObject::destroyed, m_SimultaneousRingColumn.data(), &QObject::deleteLater);
        items << m_SimultaneousRingColumn.data();
    }
    if (CallSettingsObject* remoteOffice = callSettingsObject(CallSettingsObject::RemoteOffice))
        items << createRemoteOfficeSwitch(remoteOffice, parent);
    if (CallSettingsObject* waiting = callSettingsObject(CallSettingsObject::CallWaiting))
        items << createServiceSwitch(waiting, SettingsItemTextId::CallWaiting, SettingsItemTextId::CallWaitingError, parent);
    if (CallSettingsObject* anywhere = callSettingsObject(CallSettingsObject::CorvaneAnywhere)) {
        m_CorvaneAnywhereColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
        connect(anywhere, &QObject::destroyed, m_CorvaneAnywhereColumn.data(), &QObject::deleteLater);
        items << m_CorvaneAnywhereColumn.data();
    }

    // The items start in the session's current state (enabled unless it reconnects) and follow it.
    for (SettingsItem* item : qAsConst(items)) {
        item->setEnabled(m_Enabler->isEnabled());
        m_Enabler->connectEnabled(item);
    }

    // Services read before the page was built are not announced again: the groups are built from what is known.
    if (m_CallSettingsHandler->isReady())
        QTimer::singleShot(0, this, &IncomingCallsHandler::callSettingsServicesReady);
    return items;
}

// Used for the plain on/off services; bindServiceSwitch ties the switch to the service and to this
// error id.
SettingsItem* IncomingCallsHandler::createServiceSwitch(CallSettingsObject* object, SettingsItemTextId::Value textId,
                                                       SettingsItemTextId::Value errorTextId, QObject* parent)
{
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    // The switch shows the service's state from the start; it follows the service from then on.
    item->setOn(object->getActive());
    bindServiceSwitch(item, object, errorTextId);
    return item;
}

// The help label and the number field are children of the switch, so setText finds the switch as
// the field's parent to mark a refused number.
SettingsItem* IncomingCallsHandler::createRemoteOfficeSwitch(CallSettingsObject* object, QObject* parent)
{
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::RemoteOffice, parent);
    auto* help = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::RemoteOfficeHelpText, item);
    auto* number = new SettingsItem(SettingsItemType::InputField, this, SettingsItemTextId::RemoteOfficeNumber, item);
    number->setValidatorRegExp(PhoneNumberInput::typingFilter());
    item->addChildItem(help);
    item->addChildItem(number);
    m_RemoteOfficeNumberItem = number;
    // The user's number reaches the service once, through setText; a number the server reports only refreshes
    // the field and is not sent back.
    connect(object, &CallSettingsObject::remoteOfficeNumberChanged, number, &SettingsItem::valueChanged);
    item->setOn(object->getActive());
    bindServiceSwitch(item, object, SettingsItemTextId::RemoteOfficeError);
    // A new answer of the server replaces the reason of a refused number.
    connect(object, &CallSettingsObject::errorChanged, this, [this]() { m_RemoteOfficeInputError.clear(); });
    return item;
}

// Builds the forwarding switch with one CallForwardingItem per available forwarding service, in
// KForwardings order. Each item shows waiting until its service is done, maps any non-zero error
// kind to its row's error id, offers a reset link that refetches the service, and is deleted with
// its service. A group left with no items deletes its switch.
SettingsItem* IncomingCallsHandler::createCallForwardingGroup(QObject* parent)
{
    m_CallForwardingSwitch = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::CallForwarding,
                                              parent);
    connect(m_CallForwardingSwitch.data(), &SettingsItem::onChanged, this, &IncomingCallsHandler::callForwardingSwitchChanged);
    for (const Forwarding& forwarding : KForwardings) {
        CallSettingsObject* object = callSettingsObject(forwarding.type);
        if (!object)
            continue;
        // Queued, so the group is updated from the event loop after the service's change, not
        // inside its signal.
        connect(object, &CallSettingsObject::activeChanged, this, &IncomingCallsHandler::callForwardingActiveChanged,
                Qt::QueuedConnection);
        auto* item = new CallForwardingItem(object, this, forwarding.textId, m_CallForwardingSwitch);
        item->setUseErrorResetLink(true);
        connect(item, &SettingsItem::errorResetLinkClicked, this, &IncomingCallsHandler::callForwardingErrorResetClicked);
        item->setWaiting(!object->getDone());
        connect(object, &CallSettingsObject::doneChanged, item, [item](bool done) { item->setWaiting(!done); });
        const SettingsItemTextId::Value errorTextId = forwarding.errorTextId;
        connect(object, &CallSettingsObject::errorChanged, item, [item, errorTextId](int kind, int, const QString&) {
            item->setErrorTextId(kind != 0 ? errorTextId : SettingsItemTextId::NoError);
        });
        connect(object, &QObject::destroyed, item, &QObject::deleteLater);
        m_CallForwardingSwitch->addChildItem(item);
    }
    callForwardingSwitchChildItemsChanged();
    if (!m_CallForwardingSwitch)
        return nullptr;
    // A forwarding that is on already opens the group.
    callForwardingActiveChanged();
    connect(m_CallForwardingSwitch.data(), &SettingsItem::childItemsChanged, this,
            &IncomingCallsHandler::callForwardingSwitchChildItemsChanged);
    return m_CallForwardingSwitch.data();
}

// Only opens the group: it ends on when it was on or any forwarding service is active. E.g. switch
// off and busy forwarding active turns the switch on; with all services inactive it keeps its
// state.
void IncomingCallsHandler::callForwardingActiveChanged()
{
    if (!m_CallForwardingSwitch)
        return;
    bool on = m_CallForwardingSwitch->isOn();
    for (const Forwarding& forwarding : KForwardings) {
        if (CallSettingsObject* object = callSettingsObject(forwarding.type))
            on = on || object->getActive();
    }
    // The services only ever open the group; the update is not a request.
    disconnect(m_CallForwardingSwitch.data(), &SettingsItem::onChanged, this, &IncomingCallsHandler::callForwardingSwitchChanged);
    m_CallForwardingSwitch->setOn(on);
    connect(m_CallForwardingSwitch.data(), &SettingsItem::onChanged, this, &IncomingCallsHandler::callForwardingSwitchChanged);
}

// Switched on, every forwarding service fetches its content; switched off, every existing
// forwarding service is deactivated. m_CallForwardingTypes is filled from KForwardings on first
// use.
void IncomingCallsHandler::callForwardingSwitchChanged(bool on)
{
    if (m_CallForwardingTypes.isEmpty()) {
        for (const Forwarding& forwarding : KForwardings)
            m_CallForwardingTypes << forwarding.type;
    }
    for (int type : qAsConst(m_CallForwardingTypes)) {
        if (on) {
            if (m_CallSettingsHandler)
                m_CallSettingsHandler->fetchServiceContent(CallSettingsObject::Type(type));
        } else if (CallSettingsObject* object = callSettingsObject(CallSettingsObject::Type(type))) {
            object->setActive(false);
        }
    }
}

// Sent by a forwarding item's reset link; that item's service fetches its content again to replace
// the error.
void IncomingCallsHandler::callForwardingErrorResetClicked()
{
    auto* item = qobject_cast<CallForwardingItem*>(sender());
    if (!item || !item->getCallSettingsObject() || !m_CallSettingsHandler)
        return;
    m_CallSettingsHandler->fetchServiceContent(item->getCallSettingsObject()->getType());
}

// Deletes the switch later once its last forwarding item is gone, e.g. after every forwarding
// service object was destroyed.
void IncomingCallsHandler::callForwardingSwitchChildItemsChanged()
{
    if (m_CallForwardingSwitch && m_CallForwardingSwitch->getChildItems().isEmpty())
        m_CallForwardingSwitch->deleteLater();
}

// Runs on every servicesReady and once after a build with the handler already ready. The
// controllers are taken from the session each time; their signals use UniqueConnection, each
// column shows waiting until its controller is done, and the items are added only while no switch
// exists yet.
void IncomingCallsHandler::callSettingsServicesReady()
{
    APP_ASSERT_RETURN(m_Session);
    m_SimultaneousRingController = m_Session->simultaneousRingController();
    if (m_SimultaneousRingController && m_SimultaneousRingColumn) {
        // A second report of the services (after a reconnection) finds the group built and its connections made.
        using Controller = Orbic::Controllers::SimultaneousRingController;
        Controller* controller = m_SimultaneousRingController.data();
        connect(controller, &Controller::doneChanged, this, &IncomingCallsHandler::simultaneousRingDoneChanged,
                Qt::UniqueConnection);
        connect(controller, &Controller::serviceStatusReady, this, &IncomingCallsHandler::simultaneousRingOperationSucceeded,
                Qt::UniqueConnection);
        connect(controller, &Controller::operationFailed, this, &IncomingCallsHandler::simultaneousRingOperationFailed,
                Qt::UniqueConnection);
        simultaneousRingDoneChanged(controller->getDone());
        if (!m_SimultaneousRingSwitch)
            addSimultaneuosRingItems();
    }
    m_CorvaneAnywhereController = m_Session->anywhereController();
    if (m_CorvaneAnywhereController && m_CorvaneAnywhereColumn) {
        using Controller = Orbic::Controllers::CorvaneAnywhereController;
        Controller* controller = m_CorvaneAnywhereController.data();
        connect(controller, &Controller::doneChanged, this, &IncomingCallsHandler::corvaneAnywhereDoneChanged,
                Qt::UniqueConnection);
        connect(controller, &Controller::serviceStatusReady, this, &IncomingCallsHandler::addCorvaneAnywhereLocations,
                Qt::UniqueConnection);
        connect(controller, &Controller::newLocationAdded, this, &IncomingCallsHandler::newCorvaneAnywhereLocationAdded,
                Qt::UniqueConnection);
        connect(controller, &Controller::locationDeleted, this, &IncomingCallsHandler::corvaneAnywhereLocationRemoved,
                Qt::UniqueConnection);
        connect(controller, &Controller::detailsReady, this, &IncomingCallsHandler::corvaneAnywhereLocationDetailsChanged,
                Qt::UniqueConnection);
        connect(controller, &Controller::operationSucceeded, this, &IncomingCallsHandler::corvaneAnywhereOperationSucceeded,
                Qt::UniqueConnection);
        connect(controller, &Controller::operationFailed, this, &IncomingCallsHandler::corvaneAnywhereOperationFailed,
                Qt::UniqueConnection);
        corvaneAnywhereDoneChanged(controller->getDone());
        if (!m_CorvaneAnywhereSwitch)
            addCorvaneAnywhereItems();
    }
}

// The column shows waiting while the controller reports not done; corvaneAnywhereDoneChanged does
// the same for its column.
void IncomingCallsHandler::simultaneousRingDoneChanged(bool done)
{
    if (m_SimultaneousRingColumn)
        m_SimultaneousRingColumn->setWaiting(!done);
}

void IncomingCallsHandler::corvaneAnywhereDoneChanged(bool done)
{
    if (m_CorvaneAnywhereColumn)
        m_CorvaneAnywhereColumn->setWaiting(!done);
}

// Maps a label or error text id to its service object; ids of other items give null, as does a
// missing handler, which also asserts.
CallSettingsObject* IncomingCallsHandler::getCallSettingsObjectForTextId(int textId) const
{
    APP_ASSERT_RETURN_VALUE(m_CallSettingsHandler, nullptr);
    switch (textId) {
    case SettingsItemTextId::DoNotDisturb:
    case SettingsItemTextId::DoNotDisturbError:
        return callSettingsObject(CallSettingsObject::DoNotDisturb);
    case SettingsItemTextId::AnonymousCallRejectionError:
        return callSettingsObject(CallSettingsObject::AnonymousCallRejection);
    case SettingsItemTextId::CallForwardingAlways:
    case SettingsItemTextId::CallForwardingAlwaysError:
        return callSettingsObject(CallSettingsObject::CallForwardingAlways);
    case SettingsItemTextId::CallForwardingWhenBusy:
    case SettingsItemTextId::CallForwardingWhenBusyError:
        return callSettingsObject(CallSettingsObject::CallForwardingBusy);
    case SettingsItemTextId::CallForwardingWhenUnaswered:
    case SettingsItemTextId::CallForwardingWhenUnasweredError:
        return callSettingsObject(CallSettingsObject::CallForwardingNoAnswer);
    case SettingsItemTextId::CallForwardingWhenUnreachable:
    case SettingsItemTextId::CallForwardingWhenUnreachableError:
        return callSettingsObject(CallSettingsObject::CallForwardingNotReachable);
    case SettingsItemTextId::RemoteOffice:
    case SettingsItemTextId::RemoteOfficeNumber:
    case SettingsItemTextId::RemoteOfficeError:
        return callSettingsObject(CallSettingsObject::RemoteOffice);
    case SettingsItemTextId::CallWaitingError:
        return callSettingsObject(CallSettingsObject::CallWaiting);
    default:
        return nullptr;
    }
}

// None and the simultaneous ring detail rows have no description; unknown ids assert and give an
// empty string.
QString IncomingCallsHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::DoNotDisturb:
        return tr("Do Not Disturb");
    case SettingsItemTextId::AnonymousCallRejection:
        return tr("Anonymous Call Rejection");
    case SettingsItemTextId::CallForwarding:
        return tr("Call Forwarding");
    case SettingsItemTextId::CallForwardingAlways:
        return tr("Always");
    case SettingsItemTextId::CallForwardingWhenBusy:
        return tr("When busy");
    case SettingsItemTextId::CallForwardingWhenUnaswered:
        return tr("When no answer");
    case SettingsItemTextId::CallForwardingWhenUnreachable:
        return tr("When not reachable");
    case SettingsItemTextId::SimultaneousRing:
        return tr("Simultaneous Ring");
    case SettingsItemTextId::SimultaneousRingHelpText:
        return tr("Ring multiple devices at the same time for incoming calls.");
    case SettingsItemTextId::SimultaneousRingDontRingWhenOnACall:
        return tr("Do not ring when I'm on a call");
    case SettingsItemTextId::RemoteOffice:
        return tr("Remote Office");
    case SettingsItemTextId::RemoteOfficeHelpText:
        return tr("Make calls from a remote phone and have it appear from your business line. In addition any "
                  "incoming calls to your business line will ring on this remote phone.");
    case SettingsItemTextId::RemoteOfficeNumber:
        return tr("Set number");
    case SettingsItemTextId::CallWaiting:
        return tr("Call Waiting");
    case SettingsItemTextId::CorvaneAnywhere:
        return tr("Corvane Anywhere");
    case SettingsItemTextId::CorvaneAnywhereHelpText:
        return tr("Use your selected phones (\u201cLocations\u201d) as an extension of your business phone number and "
                  "dial plan.");
    case SettingsItemTextId::CorvaneAnywhereAlertAllLocationsClickToDial:
        return tr("Alert all enabled locations for Click-to-Dial");
    case SettingsItemTextId::None:
    case SettingsItemTextId::SimultaneousRingDetail:
        return QString();
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
        return QString();
    }
}

// Service error ids take their text from the item's own input error first, then, for remote office
// only, the refused number, then the service's current error. Example: a refused remote office
// number shows the invalid-number text until a new server answer or a valid number clears it.
QString IncomingCallsHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    const SettingsItemTextId::Value id = item.getErrorTextId();
    switch (id) {
    case SettingsItemTextId::NoError:
        return QString();
    case SettingsItemTextId::DoNotDisturbError:
    case SettingsItemTextId::AnonymousCallRejectionError:
    case SettingsItemTextId::CallForwardingAlwaysError:
    case SettingsItemTextId::CallForwardingWhenBusyError:
    case SettingsItemTextId::CallForwardingWhenUnasweredError:
    case SettingsItemTextId::CallForwardingWhenUnreachableError:
    case SettingsItemTextId::RemoteOfficeError:
    case SettingsItemTextId::CallWaitingError: {
        // An entry refused here says why before anything the server said.
        if (const auto* forwarding = qobject_cast<const CallForwardingItem*>(&item)) {
            if (!forwarding->getInputError().isEmpty())
                return forwarding->getInputError();
        }
        if (id == SettingsItemTextId::RemoteOfficeError && !m_RemoteOfficeInputError.isEmpty())
            return m_RemoteOfficeInputError;
        CallSettingsObject* object = getCallSettingsObjectForTextId(id);
        if (!object)
            return QString();
        int code = 0;
        QString description;
        const int kind = object->getError(code, description);
        return errorText(kind, code, description);
    }
    // Simultaneous ring and anywhere errors come from the failure this handler stored for the
    // controller, unless the detail or location item has its own input error.
    case SettingsItemTextId::SimultaneousRingError:
        if (const auto* detail = qobject_cast<const SimultaneousRingDetailItem*>(&item)) {
            if (!detail->getInputError().isEmpty())
                return detail->getInputError();
        }
        return errorText(m_SimultaneousRingError.error, m_SimultaneousRingError.code, m_SimultaneousRingError.description);
    case SettingsItemTextId::CorvaneAnywhereError:
        if (const auto* location = qobject_cast<const CorvaneAnywhereLocationItem*>(&item)) {
            if (!location->getInputError().isEmpty())
                return location->getInputError();
        }
        return errorText(m_CorvaneAnywhereError.error, m_CorvaneAnywhereError.code, m_CorvaneAnywhereError.description);
    default:
        SETTINGS_TEXT_ID_ASSERTION(quiet, id);
        return QString();
    }
}

// The number field always shows the number the service holds, and is empty without the service.
QString IncomingCallsHandler::getText(const SettingsItem& item, bool quiet) const
{
    if (item.getTextId() == SettingsItemTextId::RemoteOfficeNumber) {
        const CallSettingsObject* object = callSettingsObject(CallSettingsObject::RemoteOffice);
        return object ? object->getRemoteOfficeNumber() : QString();
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

// Only the remote office number is written here. A non-empty number failing
// PhoneNumberInput::isValid is refused; an empty number is allowed and clears the service's
// number.
bool IncomingCallsHandler::setText(const SettingsItem& item, const QString& text)
{
    if (item.getTextId() != SettingsItemTextId::RemoteOfficeNumber) {
        SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
        return false;
    }
    CallSettingsObject* object = callSettingsObject(CallSettingsObject::RemoteOffice);
    if (!object)
        return true;
    QPointer<SettingsItem> remoteOffice(qobject_cast<SettingsItem*>(item.parent()));
    if (!text.isEmpty() && !PhoneNumberInput::isValid(text)) {
        // Refused here: nothing is sent and the field shows the number on the server again.
        m_RemoteOfficeInputError = PhoneNumberInput::invalidNumberText();
        if (remoteOffice)
            remoteOffice->setErrorTextId(SettingsItemTextId::RemoteOfficeError);
        if (m_RemoteOfficeNumberItem)
            emit m_RemoteOfficeNumberItem->valueChanged(object->getRemoteOfficeNumber());
        return false;
    }
    // A valid entry drops an earlier refusal, and the switch shows the service's own error state
    // again, or none.
    if (!m_RemoteOfficeInputError.isEmpty()) {
        m_RemoteOfficeInputError.clear();
        int code = 0;
        QString description;
        if (remoteOffice)
            remoteOffice->setErrorTextId(object->getError(code, description) != 0 ? SettingsItemTextId::RemoteOfficeError
                                                                                  : SettingsItemTextId::NoError);
    }
    // Remote office without a number is refused by the server: an emptied number ends the service first.
    if (text.isEmpty() && object->getActive())
        object->setActive(false);
    object->setRemoteOfficeNumber(text);
    return true;
}

// No item on this page has a list of values, so every call goes to the assertion.
QStringList IncomingCallsHandler::getValues(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
