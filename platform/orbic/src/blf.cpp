/*
 * Implements the BLF side of the simulated platform: a controller whose remote caller names come
 * from the simulator's data and from the test driver, a session's pickup code with a driver
 * override, a proxy model that sorts contacts by name, and driver calls that create or delete the
 * controller and ring or end a contact's line. The driver writes straight into private members of
 * the holder and the controller, so readers such as getBlfRemoteCallerName see those changes at
 * once. The pickup-code override lives in one function-local static that getCallPickupCode,
 * setCallPickupCode and reset all share.
 */
#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/BlfContactsSort.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/BlfDriver.h>
#include <Orbic/Testing/Driver.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonObject>

namespace Orbic {

namespace Detail {
namespace {

// Driver-set replacement for the pickup code; pickupCodeSet tells an override to the empty string
// apart from having no override.
struct BlfOverrides
{
    bool pickupCodeSet = false;
    QString pickupCode;
};

// Function-local static, built on first use and shared by every caller in this file; reset()
// overwrites it with a default-constructed value.
BlfOverrides& blfOverrides()
{
    static BlfOverrides instance;
    return instance;
}

} // namespace
} // namespace Detail

namespace Contacts {

BlfController::BlfController(QObject* parent)
    : QObject(parent)
{
    // Who rings the lines that ring when the service starts.
    const QJsonObject callers =
        Detail::Simulator::instance().data().value(QStringLiteral("blfCallerNames")).toObject();
    // Each JSON key is turned into a contact id with toInt; a key that is not a number gives 0, so
    // such entries land on id 0 and the last one inserted wins.
    for (auto it = callers.constBegin(); it != callers.constEnd(); ++it)
        m_callerNames.insert(it.key().toInt(), it.value().toString());
}

BlfController::~BlfController() = default;

QString BlfController::getBlfRemoteCallerName(int contactId) const
{
    // Gives an empty string for a contact with no entry; endRinging, and ringLine with an empty
    // name, clear entries to get back to that.
    return m_callerNames.value(contactId);
}

} // namespace Contacts

namespace Blf {

Contacts::BlfController* BlfHolder::blfController() const
{
    return m_controller.data();
}

} // namespace Blf

namespace Sessions {

Contacts::BlfController* SessionManagerBase::getBlfController() const
{
    Blf::BlfHolder* holder = blfHolder();
    // A session without a holder has no controller, so callers get null here and must check for
    // it.
    return holder ? holder->blfController() : nullptr;
}

QString SessionManagerBase::getCallPickupCode() const
{
    // A driver override wins, even an empty one; otherwise the text is the simulator's
    // callPickupCode entry.
    if (Detail::blfOverrides().pickupCodeSet)
        return Detail::blfOverrides().pickupCode;
    return Detail::Simulator::instance().text(QStringLiteral("callPickupCode"));
}

} // namespace Sessions

namespace Models {

namespace {

// Builds the string compared for one contact: last, separator, first when sorting by last name,
// else first, separator, last. The \x01 sorts below printable characters, so "Ng"+"Zoe" comes
// before "Nguyen"+"Al". A contact with neither name uses getName(); a null contact gives an empty
// key, which sorts first.
QString sortKey(const Contacts::IContact* contact, Helper::PrimarySortField field)
{
    if (!contact)
        return QString();
    const QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
    const QString last = contact->getProperty(Contacts::Properties::LastName).toString();
    if (first.isEmpty() && last.isEmpty())
        return contact->getName();
    return field == Helper::LastName ? last + QLatin1Char('\x01') + first : first + QLatin1Char('\x01') + last;
}

} // namespace

BlfContactsSort::BlfContactsSort(Helper::PrimarySortField field, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_field(field)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // Dynamic sorting re-sorts rows as the source model changes, without a manual sort call.
    setDynamicSortFilter(true);
}

BlfContactsSort::~BlfContactsSort() = default;

void BlfContactsSort::changePrimarySortField(Helper::PrimarySortField field)
{
    // Same field: skip invalidate() and the full re-sort it causes.
    if (m_field == field)
        return;
    m_field = field;
    invalidate();
}

bool BlfContactsSort::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The contact comes from ContactRole as a QObject*; a row without a contact gives null, which
    // sortKey turns into an empty key.
    const auto* a = qobject_cast<const Contacts::IContact*>(left.data(ContactRole).value<QObject*>());
    const auto* b = qobject_cast<const Contacts::IContact*>(right.data(ContactRole).value<QObject*>());
    const int order = QString::compare(sortKey(a, m_field), sortKey(b, m_field), Qt::CaseInsensitive);
    if (order != 0)
        return order < 0;
    // Equal keys fall back to contact id, with null counting as 0, so ties always order the same
    // way; e.g. two "Ann Lee" contacts with ids 7 and 3 put id 3 first.
    return (a ? a->getId() : 0) < (b ? b->getId() : 0);
}

} // namespace Models

namespace Testing {

// Returns false only when the session or its holder is missing. Turning off deletes any
// controller; turning on creates one, parented to the holder, when none exists, then brings its
// ready flag in line.
bool Driver::setBlfController(Sessions::SessionManagerBase* session, bool available, bool ready)
{
    Blf::BlfHolder* holder = session ? session->blfHolder() : nullptr;
    if (!holder)
        return false;
    if (!available) {
        // Read before the delete, so blfControllerAvailable(false) fires only when a controller
        // actually went away.
        const bool had = !holder->m_controller.isNull();
        delete holder->m_controller.data();
        if (had)
            emit holder->blfControllerAvailable(false);
        return true;
    }
    const bool made = holder->m_controller.isNull();
    if (made)
        holder->m_controller = new Contacts::BlfController(holder);
    Contacts::BlfController* controller = holder->m_controller.data();
    // monitoredListAvailable fires only when ready changes, and it comes before
    // blfControllerAvailable(true), so listeners of the holder find a new controller already in
    // its final ready state.
    if (controller->m_ready != ready) {
        controller->m_ready = ready;
        emit controller->monitoredListAvailable(ready);
    }
    if (made)
        emit holder->blfControllerAvailable(true);
    return true;
}

// The caller name is stored, or cleared when empty, before the state switches to BlfIncomingCall,
// so a listener to that state change can already read it. Without a controller only the state
// changes.
bool BlfDriver::ringLine(Sessions::SessionManagerBase* session, Contacts::IContact* contact, const QString& callerName)
{
    if (!contact)
        return false;
    if (Contacts::BlfController* controller = session ? session->getBlfController() : nullptr) {
        if (callerName.isEmpty())
            controller->m_callerNames.remove(contact->getId());
        else
            controller->m_callerNames.insert(contact->getId(), callerName);
    }
    return Driver::setBlfState(contact, Contacts::IContact::BlfIncomingCall);
}

bool BlfDriver::endRinging(Sessions::SessionManagerBase* session, Contacts::IContact* contact, bool answered)
{
    if (!contact)
        return false;
    if (Contacts::BlfController* controller = session ? session->getBlfController() : nullptr)
        controller->m_callerNames.remove(contact->getId());
    // The name is dropped first either way; an answered call leaves the line busy, otherwise it
    // goes back to available.
    return Driver::setBlfState(contact, answered ? Contacts::IContact::BlfBusyInCall : Contacts::IContact::BlfAvailable);
}

void BlfDriver::setCallPickupCode(const QString& code)
{
    Detail::blfOverrides().pickupCodeSet = true;
    Detail::blfOverrides().pickupCode = code;
}

void BlfDriver::reset()
{
    // Clears the override, so getCallPickupCode reads the simulator's text again.
    Detail::blfOverrides() = Detail::BlfOverrides();
}

} // namespace Testing
} // namespace Orbic
