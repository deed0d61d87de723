/*
 * A controller exposes simultaneous ring over one service record held by ServiceFields. The active
 * and doNotRing fields are read and written through it, and the list of extra numbers is mirrored
 * into a list model of detail objects. A detail's setters hand edits to the controller, which
 * submits a step that changes the call-services server. The model changes only when ServiceFields
 * reports a reload and readNumbers reconciles the details with the server's list by id. The
 * setters of both classes first record their call in the simulator's call log.
 */
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "callservices.h"
#include "simulator.h"

namespace Orbic {
namespace Controllers {

namespace {

const QString KService = QStringLiteral("simultaneousRing");
const QString KNumbers = QStringLiteral("numbers");

// Returns false so that validators and submitted steps can return its result directly.
bool refuse(Detail::Failure& failure, int code, const char* text)
{
    failure.kind = Vexa::VexaCallback::ServerError;
    failure.code = code;
    failure.description = QString::fromLatin1(text);
    return false;
}

// Linear search on the id field, giving -1 when absent. An entry without an id reads as 0, so it
// matches id 0.
int indexOfId(const QVariantList& entries, int id)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).toMap().value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

} // namespace

// --- SimultaneousRingDetail --------------------------------------------------------------------------------------

SimultaneousRingDetail::SimultaneousRingDetail(QObject* parent)
    : QObject(parent)
{
}

SimultaneousRingDetail::~SimultaneousRingDetail() = default;

void SimultaneousRingDetail::setActive(bool active)
{
    // Records the current number together with the requested flag.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::SimultaneousRingDetail::setActive"),
                                         {m_phoneNumber, active});
    // The detail's own state is left alone here; it changes only when readNumbers later passes the
    // server's values to update. A detail without a controller only records the call.
    if (m_controller && active != m_active)
        m_controller->changeDetail(this, active, m_phoneNumber);
}

void SimultaneousRingDetail::setPhoneNumber(QString phoneNumber)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::SimultaneousRingDetail::setPhoneNumber"),
                                         {m_phoneNumber, phoneNumber});
    if (m_controller && phoneNumber != m_phoneNumber)
        m_controller->changeDetail(this, m_active, phoneNumber);
}

// Applies server values and emits one signal per changed property. The result tells readNumbers
// whether to announce dataChanged for the row.
bool SimultaneousRingDetail::update(bool active, const QString& phoneNumber)
{
    const bool activeDiffers = active != m_active;
    const bool numberDiffers = phoneNumber != m_phoneNumber;
    m_active = active;
    m_phoneNumber = phoneNumber;
    if (activeDiffers)
        emit activeChanged(active);
    if (numberDiffers)
        emit phoneNumberChanged(phoneNumber);
    return activeDiffers || numberDiffers;
}

// --- SimultaneousRingDetailList ----------------------------------------------------------------------------------

SimultaneousRingDetailList::SimultaneousRingDetailList(QObject* parent)
    : QAbstractListModel(parent)
{
}

SimultaneousRingDetailList::~SimultaneousRingDetailList() = default;

int SimultaneousRingDetailList::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_details.size();
}

QVariant SimultaneousRingDetailList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_details.size() || index.column() != 0)
        return QVariant();
    SimultaneousRingDetail* detail = m_details.at(index.row());
    // DetailRole hands out the detail object itself as a QObject pointer, and DisplayRole gives
    // its number.
    if (role == DetailRole)
        return QVariant::fromValue(static_cast<QObject*>(detail));
    if (role == Qt::DisplayRole)
        return detail->getPhoneNumber();
    return QVariant();
}

QHash<int, QByteArray> SimultaneousRingDetailList::roleNames() const
{
    return {{Qt::DisplayRole, QByteArrayLiteral("display")}, {DetailRole, QByteArrayLiteral("detail")}};
}

void SimultaneousRingDetailList::append(SimultaneousRingDetail* detail)
{
    // Insertion is bracketed by begin and end calls so attached views learn of the new last row.
    beginInsertRows(QModelIndex(), m_details.size(), m_details.size());
    m_details.append(detail);
    endInsertRows();
}

void SimultaneousRingDetailList::removeAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    SimultaneousRingDetail* detail = m_details.takeAt(row);
    endRemoveRows();
    // Detaching the controller makes later setter calls on this detail submit nothing. deleteLater
    // lets the current event finish before it is freed.
    detail->m_controller = nullptr;
    detail->deleteLater();
}

// --- SimultaneousRingController ----------------------------------------------------------------------------------

SimultaneousRingController::SimultaneousRingController(QObject* parent)
    : QObject(parent)
    , m_fields(new Detail::ServiceFields(KService, qobject_cast<Sessions::SessionManagerBase*>(parent), this))
    , m_locations(new SimultaneousRingDetailList(this))
{
    // These values hold until the first read answers: not active, doNotRing false, and an empty
    // numbers list.
    m_fields->setDefaults({{QStringLiteral("active"), false}, {QStringLiteral("doNotRing"), false}, {KNumbers, QVariantList()}});
    m_fields->setValidator([](const QVariantMap& values, Detail::Failure& failure) {
        // A values map with active true and no numbers is refused with code 400.
        if (values.value(QStringLiteral("active")).toBool() && values.value(KNumbers).toList().isEmpty())
            return refuse(failure, 400, "At least one number is required");
        return true;
    });
    connect(m_fields, &Detail::ServiceFields::fieldChanged, this, &SimultaneousRingController::onFieldChanged);
    // Each reload reconciles the number model with the server's list.
    connect(m_fields, &Detail::ServiceFields::reloaded, this, &SimultaneousRingController::readNumbers);
    connect(m_fields, &Detail::ServiceFields::doneChanged, this, &SimultaneousRingController::doneChanged);
    // A change made elsewhere is reported the same way as a successful answer.
    connect(m_fields, &Detail::ServiceFields::changedElsewhere, this, &SimultaneousRingController::serviceStatusReady);
    connect(m_fields, &Detail::ServiceFields::answered, this,
            [this](bool success, int kind, int code, const QString& description) {
                if (success)
                    emit serviceStatusReady();
                else
                    emit operationFailed(Vexa::VexaCallback::Error(kind), Vexa::VexaErrorInfo(code, description));
            });
    // The service is read as soon as the session exists.
    m_fields->fetch(QStringLiteral("read"));
}

SimultaneousRingController::~SimultaneousRingController() = default;

bool SimultaneousRingController::getActive() const
{
    return m_fields->value(QStringLiteral("active")).toBool();
}

bool SimultaneousRingController::getDoNotRing() const
{
    return m_fields->value(QStringLiteral("doNotRing")).toBool();
}

bool SimultaneousRingController::getDone() const
{
    return m_fields->isDone();
}

void SimultaneousRingController::setActive(bool active)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::SimultaneousRingController::setActive"),
                                         {active});
    m_fields->write(QStringLiteral("setActive"), QStringLiteral("active"), active);
}

void SimultaneousRingController::setDoNotRing(bool doNotRing)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::SimultaneousRingController::setDoNotRing"),
                                         {doNotRing});
    m_fields->write(QStringLiteral("setDoNotRing"), QStringLiteral("doNotRing"), doNotRing);
}

void SimultaneousRingController::addNewLocation(const QString& phoneNumber, bool active)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::SimultaneousRingController::addNewLocation"),
                                         {phoneNumber, active});
    // If ServiceFields is destroyed before the step runs, the guard is null and the step refuses
    // with code 500 instead of touching freed memory.
    QPointer<Detail::ServiceFields> fields(m_fields);
    m_fields->submit(QStringLiteral("addNewLocation"), [fields, phoneNumber, active](Detail::Failure& failure) {
        Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
        if (!server)
            return refuse(failure, 500, "The service is not available");
        QVariantList numbers = server->value(KService, KNumbers).toList();
        // The checks run in order — list full, number not diallable, duplicate text — and the
        // first one that fails decides the code.
        if (numbers.size() >= KMaximumNumbers)
            return refuse(failure, 400, "A maximum of 10 numbers is allowed");
        if (!Detail::isDiallableNumber(phoneNumber))
            return refuse(failure, 400, "Invalid phone number");
        for (const QVariant& entry : qAsConst(numbers)) {
            if (entry.toMap().value(QStringLiteral("phoneNumber")).toString() == phoneNumber)
                return refuse(failure, 409, "The number is already in the list");
        }
        QVariantMap entry;
        // The id comes from the server, so changeDetail and readNumbers can find this entry later.
        entry.insert(QStringLiteral("id"), server->nextId());
        entry.insert(QStringLiteral("phoneNumber"), phoneNumber);
        // The active flag passed in is stored as answerConfirmation.
        entry.insert(QStringLiteral("answerConfirmation"), active);
        numbers.append(entry);
        server->setValue(KService, KNumbers, numbers);
        return true;
    });
}

void SimultaneousRingController::fetchServiceStatus()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::SimultaneousRingController::fetchServiceStatus"));
    m_fields->fetch(QStringLiteral("fetchServiceStatus"));
}

void SimultaneousRingController::changeDetail(SimultaneousRingDetail* detail, bool active, const QString& phoneNumber)
{
    // readNumbers stored the id as a dynamic property when it created the detail.
    const int id = detail->property("id").toInt();
    QPointer<Detail::ServiceFields> fields(m_fields);
    m_fields->submit(QStringLiteral("changeDetail"), [fields, id, active, phoneNumber](Detail::Failure& failure) {
        Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
        if (!server)
            return refuse(failure, 500, "The service is not available");
        QVariantList numbers = server->value(KService, KNumbers).toList();
        const int index = indexOfId(numbers, id);
        // The entry may have left the server's list after the detail was shown; that case gives
        // 404.
        if (index < 0)
            return refuse(failure, 404, "The number is no longer in the list");
        // An empty number removes the entry instead of editing it. For example, setPhoneNumber("")
        // on a detail drops its row at the next reload.
        if (phoneNumber.isEmpty()) {
            numbers.removeAt(index);
        } else {
            if (!Detail::isDiallableNumber(phoneNumber))
                return refuse(failure, 400, "Invalid phone number");
            QVariantMap entry = numbers.at(index).toMap();
            entry.insert(QStringLiteral("phoneNumber"), phoneNumber);
            entry.insert(QStringLiteral("answerConfirmation"), active);
            numbers[index] = entry;
        }
        server->setValue(KService, KNumbers, numbers);
        return true;
    });
}

void SimultaneousRingController::readNumbers()
{
    // Works from the server's values, not from the model, so the model always follows the server.
    const QVariantList entries = m_fields->serverValues().value(KNumbers).toList();
    // Numbers gone from the server leave the list; the others follow the server's values, new ones are appended.
    for (int row = m_locations->m_details.size() - 1; row >= 0; --row) {
        if (indexOfId(entries, m_locations->m_details.at(row)->property("id").toInt()) < 0)
            m_locations->removeAt(row);
    }
    for (const QVariant& value : entries) {
        const QVariantMap entry = value.toMap();
        const int id = entry.value(QStringLiteral("id")).toInt();
        SimultaneousRingDetail* detail = nullptr;
        // Looks for an existing detail with the same id; if ids repeat, the last match wins.
        for (SimultaneousRingDetail* candidate : qAsConst(m_locations->m_details)) {
            if (candidate->property("id").toInt() == id)
                detail = candidate;
        }
        if (!detail) {
            // A new detail is filled directly rather than through update, so it fires no change
            // signals. The model's row insertion announces it instead.
            detail = new SimultaneousRingDetail(m_locations);
            detail->setProperty("id", id);
            detail->m_controller = this;
            detail->m_active = entry.value(QStringLiteral("answerConfirmation")).toBool();
            detail->m_phoneNumber = entry.value(QStringLiteral("phoneNumber")).toString();
            m_locations->append(detail);
            continue;
        }
        // update emits signals whose handlers might delete the detail. The guard and the indexOf
        // lookup make sure dataChanged is emitted only for a detail that still has a row.
        QPointer<SimultaneousRingDetail> guard(detail);
        const bool changed = detail->update(entry.value(QStringLiteral("answerConfirmation")).toBool(),
                                            entry.value(QStringLiteral("phoneNumber")).toString());
        const int row = guard ? m_locations->m_details.indexOf(detail) : -1;
        if (changed && row >= 0)
            emit m_locations->dataChanged(m_locations->index(row), m_locations->index(row));
    }
}

void SimultaneousRingController::onFieldChanged(const QString& field, const QVariant& value)
{
    // Other field names are ignored here; the number list is handled by readNumbers.
    if (field == QLatin1String("active"))
        emit activeChanged(value.toBool());
    else if (field == QLatin1String("doNotRing"))
        emit doNotRingChanged(value.toBool());
}

} // namespace Controllers
} // namespace Orbic
