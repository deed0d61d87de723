/*
 * Mirrors the location list that a simulated call-services server keeps under the "anywhere"
 * service, as CVALocation objects in a list model for views. Add, remove and save each submit two
 * steps through ServiceFields: one that edits the server's list or refuses with a code, and one
 * that reports the answer as operationSucceeded or operationFailed. When ServiceFields reloads,
 * readLocations matches the local objects to the server list by id, creating, updating and
 * deleting them. Each location keeps the values it shows apart from the values the server
 * confirmed. Saves still waiting for an answer are queued per id, so a location keeps showing its
 * newest unanswered save.
 */
#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "callservices.h"
#include "simulator.h"

#include <memory>

namespace Orbic {
namespace Controllers {

namespace {

const QString KService = QStringLiteral("anywhere");
const QString KLocations = QStringLiteral("locations");
// The six fields that saveLocationDetails copies into a server entry; they match the keys
// detailsOf builds, so an entry's id and any other keys are left as they are.
const QStringList KDetailFields = {QStringLiteral("active"),          QStringLiteral("phoneNumber"),
                                   QStringLiteral("description"),     QStringLiteral("dontDivertCalls"),
                                   QStringLiteral("answerConfirmation"), QStringLiteral("callControl")};

// Fills the failure as a server error and returns false, so a server-side step can refuse in one
// statement such as "return refuse(failure, 404, ...)".
bool refuse(Detail::Failure& failure, int code, const char* text)
{
    failure.kind = Vexa::VexaCallback::ServerError;
    failure.code = code;
    failure.description = QString::fromLatin1(text);
    return false;
}

// Linear search on the "id" value; an entry with no id reads as 0, and -1 means no entry has the
// id.
int indexOfId(const QVariantList& entries, int id)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).toMap().value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

// True when some other entry already uses the number; entries whose id equals exceptId are
// skipped, so a save can keep its own number, while add passes 0 and so checks against entries
// with any nonzero id.
bool numberTaken(const QVariantList& entries, const QString& number, int exceptId)
{
    for (const QVariant& entry : entries) {
        const QVariantMap values = entry.toMap();
        if (values.value(QStringLiteral("id")).toInt() != exceptId
            && values.value(QStringLiteral("phoneNumber")).toString() == number)
            return true;
    }
    return false;
}

// The six values of a location, with their defaults.
QVariantMap detailsOf(const QVariantMap& entry)
{
    // Missing keys become false or an empty string, and keys outside the six are dropped; for
    // example {"id": 5, "phoneNumber": "123"} gives phoneNumber "123", description "", the four
    // flags false, and no id.
    QVariantMap details;
    details.insert(QStringLiteral("active"), entry.value(QStringLiteral("active")).toBool());
    details.insert(QStringLiteral("phoneNumber"), entry.value(QStringLiteral("phoneNumber")).toString());
    details.insert(QStringLiteral("description"), entry.value(QStringLiteral("description")).toString());
    details.insert(QStringLiteral("dontDivertCalls"), entry.value(QStringLiteral("dontDivertCalls")).toBool());
    details.insert(QStringLiteral("answerConfirmation"), entry.value(QStringLiteral("answerConfirmation")).toBool());
    details.insert(QStringLiteral("callControl"), entry.value(QStringLiteral("callControl")).toBool());
    return details;
}

// Passes the call's name and arguments to the simulator's recorder; every public operation below
// starts with this.
void record(const char* name, const QVariantList& args = QVariantList())
{
    Detail::Simulator::instance().record(QString::fromLatin1(name), args);
}

} // namespace

// --- CVALocation -------------------------------------------------------------------------------------------------

CVALocation::CVALocation(QObject* parent)
    : QObject(parent)
    , m_values(detailsOf(QVariantMap()))
    , m_confirmed(m_values)
{
}

CVALocation::~CVALocation() = default;

// Changes only the shown values: m_confirmed stays as it is and no signal is sent, so the change
// reaches the server only when saveLocationDetails is called.
void CVALocation::setLocal(const QString& field, const QVariant& value)
{
    m_values.insert(field, value);
}

// Same local change as setActive, but it records nothing and submits no save.
void CVALocation::setOnlyActive(bool active)
{
    setLocal(QStringLiteral("active"), active);
}

// Saves all six shown values, not only the active flag, so other unsaved local edits go to the
// server with it; no save is submitted once readLocations has detached the location from its
// controller.
void CVALocation::setActive(bool active)
{
    record("Orbic::Controllers::CVALocation::setActive", {getPhoneNumber(), active});
    setLocal(QStringLiteral("active"), active);
    if (m_controller)
        m_controller->saveLocationDetails(this, false, false);
}

void CVALocation::setPhoneNumber(QString phoneNumber)
{
    setLocal(QStringLiteral("phoneNumber"), phoneNumber);
}

void CVALocation::setDescription(QString description)
{
    setLocal(QStringLiteral("description"), description);
}

void CVALocation::setUseDiversionInhibitor(bool dontDivert)
{
    setLocal(QStringLiteral("dontDivertCalls"), dontDivert);
}

void CVALocation::setAnswerConfirmationRequired(bool required)
{
    setLocal(QStringLiteral("answerConfirmation"), required);
}

void CVALocation::setCorvaneCallControl(bool callControl)
{
    setLocal(QStringLiteral("callControl"), callControl);
}

// shown is what the location displays (the newest pending save or the server entry) and server is
// the confirmed server entry; both are normalised by detailsOf before they are compared.
// activeChanged fires when the active flag changed in either map. Because a slot connected to
// activeChanged may delete this location, the guard stops locationChanged from being sent on a
// dead object. locationChanged fires when anything in either map differs.
void CVALocation::applyServer(const QVariantMap& shown, const QVariantMap& server)
{
    const QVariantMap values = detailsOf(shown);
    const QVariantMap confirmed = detailsOf(server);
    const QVariantMap previousValues = m_values;
    const QVariantMap previousConfirmed = m_confirmed;
    m_values = values;
    m_confirmed = confirmed;
    QPointer<CVALocation> guard(this);
    const QString active = QStringLiteral("active");
    if (previousValues.value(active) != values.value(active) || previousConfirmed.value(active) != confirmed.value(active))
        emit activeChanged(values.value(active).toBool());
    if (guard && (previousValues != values || previousConfirmed != confirmed))
        emit locationChanged(this);
}

// --- CVALocationList ---------------------------------------------------------------------------------------------

CVALocationList::CVALocationList(QObject* parent)
    : QAbstractListModel(parent)
{
}

CVALocationList::~CVALocationList() = default;

int CVALocationList::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : m_locations.size();
}

QVariant CVALocationList::data(const QModelIndex& index, int role) const
{
    // Rows past the end and columns other than 0 give an empty value, so a stale index from a view
    // returns nothing.
    if (!index.isValid() || index.row() >= m_locations.size() || index.column() != 0)
        return QVariant();
    CVALocation* location = m_locations.at(index.row());
    // The location is handed out as a QObject pointer so views can read its properties; the
    // display role gives its phone number.
    if (role == LocationRole)
        return QVariant::fromValue(static_cast<QObject*>(location));
    if (role == Qt::DisplayRole)
        return location->getPhoneNumber();
    return QVariant();
}

QHash<int, QByteArray> CVALocationList::roleNames() const
{
    // Names the two roles "display" and "location" for use from QML.
    return {{Qt::DisplayRole, QByteArrayLiteral("display")}, {LocationRole, QByteArrayLiteral("location")}};
}

void CVALocationList::append(CVALocation* location)
{
    // Wrapping the change in begin/endInsertRows tells attached views that a new last row
    // appeared.
    beginInsertRows(QModelIndex(), m_locations.size(), m_locations.size());
    m_locations.append(location);
    endInsertRows();
}

void CVALocationList::removeAt(int row)
{
    // The row must exist; readLocations, the caller, only passes rows it has just read from the
    // list.
    beginRemoveRows(QModelIndex(), row, row);
    m_locations.removeAt(row);
    endRemoveRows();
}

void CVALocationList::changed(CVALocation* location)
{
    // A location that is no longer in the list is ignored; otherwise views are told that its
    // single row changed.
    const int row = m_locations.indexOf(location);
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

// --- CorvaneAnywhereController -----------------------------------------------------------------------------------

CorvaneAnywhereController::CorvaneAnywhereController(QObject* parent)
    : QObject(parent)
    , m_fields(new Detail::ServiceFields(KService, qobject_cast<Sessions::SessionManagerBase*>(parent), this))
    , m_locations(new CVALocationList(this))
{
    connect(m_fields, &Detail::ServiceFields::fieldChanged, this, [this](const QString& field, const QVariant& value) {
        // Only the alert-all field is forwarded as its own signal; location changes arrive through
        // the reloaded connection instead.
        if (field == QLatin1String("alertAll"))
            emit alertAllChanged(value.toBool());
    });
    // The two fields this controller reads start as false and an empty list.
    m_fields->setDefaults({{QStringLiteral("alertAll"), false}, {KLocations, QVariantList()}});
    // The first read brings the locations without announcing each of them.
    connect(m_fields, &Detail::ServiceFields::reloaded, this, [this]() { readLocations(m_read); });
    connect(m_fields, &Detail::ServiceFields::doneChanged, this, &CorvaneAnywhereController::doneChanged);
    // Only the alert-all switch and the status reads are answered here; the location operations answer themselves.
    connect(m_fields, &Detail::ServiceFields::answered, this,
            [this](bool success, int kind, int code, const QString& description) {
                // A failed write that is not about a location is reported with a null location.
                if (!success)
                    emit operationFailed(nullptr, Vexa::VexaCallback::Error(kind), Vexa::VexaErrorInfo(code, description));
            });
    // m_read becomes true once this first read is answered, whether or not it succeeded, so
    // reloads from then on announce each added or deleted location.
    QPointer<CorvaneAnywhereController> self(this);
    m_fields->submit(QStringLiteral("read"), nullptr, [self](bool success, const Detail::Failure&) {
        // The controller may be gone before the answer arrives; the QPointer check keeps the
        // callback from touching a deleted object.
        if (!self)
            return;
        self->m_read = true;
        if (success)
            emit self->serviceStatusReady();
    });
}

CorvaneAnywhereController::~CorvaneAnywhereController() = default;

bool CorvaneAnywhereController::getAlertAll() const
{
    return m_fields->value(QStringLiteral("alertAll")).toBool();
}

bool CorvaneAnywhereController::getDone() const
{
    return m_fields->isDone();
}

// Linear search over the model's objects; null when the location has been removed or readLocations
// has not created it yet.
CVALocation* CorvaneAnywhereController::locationById(int id) const
{
    for (CVALocation* location : m_locations->m_locations) {
        if (location->m_id == id)
            return location;
    }
    return nullptr;
}

void CorvaneAnywhereController::setAlertAll(bool alertAll)
{
    record("Orbic::Controllers::CorvaneAnywhereController::setAlertAll", {alertAll});
    // The new value and any failure come back through the fieldChanged and answered connections
    // set up in the constructor.
    m_fields->write(QStringLiteral("setAlertAll"), QStringLiteral("alertAll"), alertAll);
}

void CorvaneAnywhereController::fetchServiceStatus()
{
    record("Orbic::Controllers::CorvaneAnywhereController::fetchServiceStatus");
    QPointer<CorvaneAnywhereController> self(this);
    // No server-side step is given; the answer becomes serviceStatusReady, or operationFailed with
    // id 0 and therefore no location.
    m_fields->submit(QStringLiteral("fetchServiceStatus"), nullptr, [self](bool success, const Detail::Failure& failure) {
        if (!self)
            return;
        if (success)
            emit self->serviceStatusReady();
        else
            self->failed(0, Vexa::VexaCallback::Error(failure.kind), Vexa::VexaErrorInfo(failure.code, failure.description));
    });
}

void CorvaneAnywhereController::fetchLocationDetails(CVALocation* location)
{
    record("Orbic::Controllers::CorvaneAnywhereController::fetchLocationDetails",
           {location ? location->getPhoneNumber() : QString()});
    if (!location)
        return;
    // The id is captured instead of the pointer, so the callback looks the location up again; if
    // it has disappeared in the meantime, a success emits nothing.
    const int id = location->m_id;
    QPointer<CorvaneAnywhereController> self(this);
    m_fields->submit(QStringLiteral("fetchLocationDetails"), nullptr, [self, id](bool success, const Detail::Failure& failure) {
        if (!self)
            return;
        CVALocation* found = self->locationById(id);
        if (success && found)
            emit self->detailsReady(found);
        else if (!success)
            self->failed(id, Vexa::VexaCallback::Error(failure.kind), Vexa::VexaErrorInfo(failure.code, failure.description));
    });
}

void CorvaneAnywhereController::addLocation(const QString& phoneNumber, bool active)
{
    record("Orbic::Controllers::CorvaneAnywhereController::addLocation", {phoneNumber, active});
    QPointer<Detail::ServiceFields> fields(m_fields);
    QPointer<CorvaneAnywhereController> self(this);
    // The new id is only known once the server step runs, so it is shared with the answer callback
    // through this pointer.
    auto newId = std::make_shared<int>(0);
    m_fields->submit(
        QStringLiteral("addLocation"),
        [fields, phoneNumber, active, newId](Detail::Failure& failure) {
            Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
            if (!server)
                return refuse(failure, 500, "The service is not available");
            QVariantList entries = server->value(KService, KLocations).toList();
            if (!Detail::isDiallableNumber(phoneNumber))
                return refuse(failure, 400, "Invalid phone number");
            if (numberTaken(entries, phoneNumber, 0))
                return refuse(failure, 409, "The location already exists");
            // Starts from the defaults, so the description and the other three flags of a new
            // location are empty or false.
            QVariantMap entry = detailsOf(QVariantMap());
            *newId = server->nextId();
            entry.insert(QStringLiteral("id"), *newId);
            entry.insert(QStringLiteral("phoneNumber"), phoneNumber);
            entry.insert(QStringLiteral("active"), active);
            entries.append(entry);
            server->setValue(KService, KLocations, entries);
            return true;
        },
        [self, newId](bool success, const Detail::Failure& failure) {
            if (!self)
                return;
            if (success)
                emit self->operationSucceeded(self->locationById(*newId));
            else
                self->failed(0, Vexa::VexaCallback::Error(failure.kind), Vexa::VexaErrorInfo(failure.code, failure.description));
        });
}

void CorvaneAnywhereController::removeLocation(CVALocation* location)
{
    record("Orbic::Controllers::CorvaneAnywhereController::removeLocation",
           {location ? location->getPhoneNumber() : QString()});
    if (!location)
        return;
    const int id = location->m_id;
    QPointer<Detail::ServiceFields> fields(m_fields);
    QPointer<CorvaneAnywhereController> self(this);
    // By answer time readLocations may already have removed and deleted this location; the
    // QPointer then makes the success report carry null.
    QPointer<CVALocation> removed(location);
    m_fields->submit(
        QStringLiteral("removeLocation"),
        [fields, id](Detail::Failure& failure) {
            Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
            if (!server)
                return refuse(failure, 500, "The service is not available");
            QVariantList entries = server->value(KService, KLocations).toList();
            const int index = indexOfId(entries, id);
            if (index < 0)
                return refuse(failure, 404, "The location does not exist");
            entries.removeAt(index);
            server->setValue(KService, KLocations, entries);
            return true;
        },
        [self, id, removed](bool success, const Detail::Failure& failure) {
            if (!self)
                return;
            if (success)
                emit self->operationSucceeded(removed.data());
            else
                self->failed(id, Vexa::VexaCallback::Error(failure.kind), Vexa::VexaErrorInfo(failure.code, failure.description));
        });
}

// The two bool parameters are ignored.
void CorvaneAnywhereController::saveLocationDetails(CVALocation* location, bool, bool)
{
    if (!location) {
        record("Orbic::Controllers::CorvaneAnywhereController::saveLocationDetails");
        return;
    }
    // The shown values are snapshotted now; later local edits are not part of this save.
    const QVariantMap details = detailsOf(location->m_values);
    record("Orbic::Controllers::CorvaneAnywhereController::saveLocationDetails",
           {location->getPhoneNumber(), details});
    const int id = location->m_id;
    // Queuing the snapshot per id lets readLocations keep showing it until the server answers.
    m_pendingSaves[id].append(details);
    QPointer<Detail::ServiceFields> fields(m_fields);
    QPointer<CorvaneAnywhereController> self(this);
    m_fields->submit(
        QStringLiteral("saveLocationDetails"),
        [fields, id, details](Detail::Failure& failure) {
            Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
            if (!server)
                return refuse(failure, 500, "The service is not available");
            QVariantList entries = server->value(KService, KLocations).toList();
            const int index = indexOfId(entries, id);
            if (index < 0)
                return refuse(failure, 404, "The location does not exist");
            const QString number = details.value(QStringLiteral("phoneNumber")).toString();
            if (!Detail::isDiallableNumber(number))
                return refuse(failure, 400, "Invalid phone number");
            // Only other entries are checked, so saving a location with its own number unchanged
            // passes.
            if (numberTaken(entries, number, id))
                return refuse(failure, 409, "The location already exists");
            // Only the six detail fields are overwritten; the entry keeps its id and any other
            // keys.
            QVariantMap entry = entries.at(index).toMap();
            for (const QString& field : KDetailFields)
                entry.insert(field, details.value(field));
            entries[index] = entry;
            server->setValue(KService, KLocations, entries);
            return true;
        },
        [self, id](bool success, const Detail::Failure& failure) {
            if (!self)
                return;
            // The save is answered: the location shows the server's values again (a refused save's go away).
            if (!self->m_pendingSaves.value(id).isEmpty())
                self->m_pendingSaves[id].removeFirst();
            // Announcing here lets views see the result, and when no saves are left the location
            // falls back to the server's values, so a refused save's edits disappear.
            self->readLocations(true);
            // Slots of signals emitted inside readLocations may delete the controller.
            if (!self)
                return;
            if (success)
                emit self->operationSucceeded(self->locationById(id));
            else
                self->failed(id, Vexa::VexaCallback::Error(failure.kind), Vexa::VexaErrorInfo(failure.code, failure.description));
        });
}

void CorvaneAnywhereController::failed(int id, const Vexa::VexaCallback::Error& error, const Vexa::VexaErrorInfo& info)
{
    // An id of 0 means the failure concerns no location; otherwise the current object with that id
    // is passed, or null if it is gone.
    emit operationFailed(id ? locationById(id) : nullptr, error, info);
}

void CorvaneAnywhereController::readLocations(bool announce)
{
    const QVariantList entries = m_fields->serverValues().value(KLocations).toList();
    QPointer<CorvaneAnywhereController> self(this);
    // Walking backwards means removeAt never shifts a row that is still to be visited; the loop
    // stops if a slot has deleted the controller.
    for (int row = m_locations->m_locations.size() - 1; row >= 0 && self; --row) {
        CVALocation* location = m_locations->m_locations.at(row);
        if (indexOfId(entries, location->m_id) >= 0)
            continue;
        m_locations->removeAt(row);
        // A removed location's queued saves are dropped, and detaching it stops later setActive
        // calls from submitting saves.
        m_pendingSaves.remove(location->m_id);
        location->m_controller = nullptr;
        if (announce)
            emit locationDeleted(location);
        // deleteLater keeps the pointer valid for the receivers of locationDeleted.
        location->deleteLater();
    }
    for (const QVariant& value : entries) {
        if (!self)
            return;
        const QVariantMap entry = value.toMap();
        const int id = entry.value(QStringLiteral("id")).toInt();
        CVALocation* location = locationById(id);
        if (!location) {
            // New locations are parented to the list model, and their shown and confirmed values
            // both start from the server entry.
            location = new CVALocation(m_locations);
            location->m_id = id;
            location->m_controller = this;
            location->m_values = detailsOf(entry);
            location->m_confirmed = location->m_values;
            m_locations->append(location);
            if (announce)
                emit newLocationAdded(location);
            continue;
        }
        // A location with saves on their way shows the last of them until the server has answered them all.
        const QList<QVariantMap> pending = m_pendingSaves.value(id);
        const QVariantMap before = location->m_values;
        location->applyServer(pending.isEmpty() ? entry : pending.last(), entry);
        // Views are only told about the row when the shown values actually changed.
        if (self && location->m_values != before)
            m_locations->changed(location);
    }
}

} // namespace Controllers
} // namespace Orbic
