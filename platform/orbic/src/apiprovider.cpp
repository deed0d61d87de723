/*
 * Simulates an API-provider controller that keeps connectors in two list models, one with all of
 * them and one with those in the Pending state. InitializeController creates both models and fills
 * them once from the simulator's "connectors" data, and addConnector keeps the pending model in
 * step through each connector's changed signal. ConnectorData::update replaces every detail at
 * once and signals only when something differs. setState does not apply the new state at once; the
 * simulator's scheduled "answer" applies it later through update. The testing driver adds, removes
 * and edits connectors directly on a controller.
 */
#include <Orbic/ApiProvider/ConnectorData.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Testing/ApiProviderDriver.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "connectorsmodel.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Orbic {
namespace ApiProvider {

ConnectorsModel::ConnectorsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ConnectorsModel::~ConnectorsModel() = default;

int ConnectorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_connectors.size();
}

QVariant ConnectorsModel::data(const QModelIndex& index, int role) const
{
    // Accepts only an index whose row and column are in range and whose parent is invalid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // The stored pointer may be null here; the display role then gives an empty string.
    QObject* connector = m_connectors.at(index.row()).data();
    switch (role) {
    case ConnectorRole:
        return QVariant::fromValue(connector);
    case Qt::DisplayRole:
        return connector ? connector->objectName() : QString();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ConnectorsModel::roleNames() const
{
    // Keeps the base roles, such as "display", and adds "connector".
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ConnectorRole, "connector");
    return names;
}

void ConnectorsModel::append(QObject* connector)
{
    // Null and duplicate connectors are ignored, so calling addConnector again for the same object
    // adds no second row.
    if (!connector || m_connectors.contains(connector))
        return;
    beginInsertRows(QModelIndex(), m_connectors.size(), m_connectors.size());
    m_connectors.append(connector);
    endInsertRows();
}

void ConnectorsModel::remove(QObject* connector)
{
    const int row = m_connectors.indexOf(connector);
    // A connector that is not in the model is ignored, so removing it from the pending model is
    // harmless when it was never pending.
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_connectors.removeAt(row);
    endRemoveRows();
}

void ConnectorsModel::clear()
{
    // An empty model is not reset, which spares views a needless refresh.
    if (m_connectors.isEmpty())
        return;
    beginResetModel();
    m_connectors.clear();
    endResetModel();
}

ConnectorData::ConnectorData(QObject* parent)
    : QObject(parent)
{
}

ConnectorData::~ConnectorData() = default;

void ConnectorData::setState(State state)
{
    // The call is recorded now, but the state changes only when the simulator runs the scheduled
    // "answer", and only through update, so an unchanged state sends no signal.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::ConnectorData::setState"),
                                         {m_name, int(state)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, state]() {
        update(m_name, m_vendor, m_description, m_version, m_connected, state);
    });
}

void ConnectorData::update(const QString& name, const QString& vendor, const QString& description,
                           const QString& version, bool connected, State state)
{
    // All six values are compared together; an update that changes nothing returns here and emits
    // neither signal.
    if (name == m_name && vendor == m_vendor && description == m_description && version == m_version
        && connected == m_connected && state == m_state)
        return;
    m_name = name;
    m_vendor = vendor;
    m_description = description;
    m_version = version;
    m_connected = connected;
    m_state = state;
    emit changed(*this);
    emit detailsChanged();
}

Controller::Controller(QObject* parent)
    : QObject(parent)
{
}

Controller::~Controller() = default;

void Controller::InitializeController()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::Controller::InitializeController"));
    // Repeated calls are allowed: the models are created once, and the data is read only while the
    // all-connectors model is still empty.
    if (!m_allConnectors)
        m_allConnectors = new ConnectorsModel(this);
    if (!m_pendingConnectors)
        m_pendingConnectors = new ConnectorsModel(this);
    if (m_allConnectors->rowCount() > 0)
        return;
    const QJsonArray connectors = Detail::Simulator::instance().data().value(QStringLiteral("connectors")).toArray();
    for (const QJsonValue& value : connectors) {
        const QJsonObject description = value.toObject();
        auto* connector = new ConnectorData(this);
        // Missing keys give empty strings, false, and state 0.
        connector->update(description.value(QStringLiteral("name")).toString(),
                          description.value(QStringLiteral("vendor")).toString(),
                          description.value(QStringLiteral("description")).toString(),
                          description.value(QStringLiteral("version")).toString(),
                          description.value(QStringLiteral("connected")).toBool(),
                          ConnectorData::State(description.value(QStringLiteral("state")).toInt(0)));
        addConnector(connector);
    }
}

void Controller::addConnector(ConnectorData* connector)
{
    m_allConnectors->append(connector);
    // Only a connector that is Pending when added goes into the pending model.
    if (connector->state() == ConnectorData::Pending)
        m_pendingConnectors->append(connector);
    // A connector the user answered leaves the pending list.
    connect(connector, &ConnectorData::changed, this, [this, connector]() {
        // This connection only removes: a connector that later goes back to Pending is not put in
        // the pending model again.
        if (connector->state() != ConnectorData::Pending)
            m_pendingConnectors->remove(connector);
    });
}

void Controller::removeConnector(ConnectorData* connector)
{
    // Removes the connector from both models; it does not disconnect or delete the connector.
    m_pendingConnectors->remove(connector);
    m_allConnectors->remove(connector);
}

bool Controller::Initialize(Utils::SharedPointer<Contacts::Contacts> contacts, Sessions::SessionManagerBase* session,
                            Configuration::Config* configuration)
{
    // Records only whether contacts were given and the two pointers; contacts and configuration
    // are not kept.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::ApiProvider::Controller::Initialize"),
        {!contacts.isNull(), QVariant::fromValue<QObject*>(session),
         QVariant::fromValue<QObject*>(configuration)});
    // Without a session the controller stays uninitialised and the failure is logged.
    if (!session) {
        LATTIX_LOG(3, "AppLogger") << "API provider controller not initialised: no session";
        return false;
    }
    m_session = session;
    m_initialized = true;
    return true;
}

void Controller::Uninitialize()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::Controller::Uninitialize"));
    m_session.clear();
    m_initialized = false;
}

void Controller::languageChanged()
{
    // Like clearLogs and preferencesChanged, this only records the call.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::Controller::languageChanged"));
}

void Controller::clearLogs()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::Controller::clearLogs"));
}

void Controller::preferencesChanged()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::Controller::preferencesChanged"));
}

QAbstractItemModel* Controller::getModel(int kind)
{
    // Returns null for an unknown kind, and also before InitializeController has created the
    // models.
    switch (kind) {
    case AllConnectors:
        return m_allConnectors;
    case PendingConnectors:
        return m_pendingConnectors;
    default:
        return nullptr;
    }
}

} // namespace ApiProvider

namespace Testing {

ApiProvider::ConnectorData* ApiProviderDriver::addConnector(ApiProvider::Controller* controller, const QString& name,
                                                           const QString& vendor, const QString& description,
                                                           const QString& version, bool connected, int state)
{
    if (!controller)
        return nullptr;
    // Initialising first makes sure both models exist; it also loads the data file's connectors if
    // the model is still empty.
    controller->InitializeController();
    auto* connector = new ApiProvider::ConnectorData(controller);
    connector->update(name, vendor, description, version, connected, ApiProvider::ConnectorData::State(state));
    controller->addConnector(connector);
    return connector;
}

bool ApiProviderDriver::removeConnector(ApiProvider::Controller* controller, ApiProvider::ConnectorData* connector)
{
    if (!controller || !connector)
        return false;
    controller->removeConnector(connector);
    // The connector is removed from both models before it is deleted.
    delete connector;
    return true;
}

bool ApiProviderDriver::setConnected(ApiProvider::ConnectorData* connector, bool connected)
{
    if (!connector)
        return false;
    // Changes only the connected flag and keeps the other values, so update sends signals only if
    // the flag actually differs.
    connector->update(connector->name(), connector->vendor(), connector->description(), connector->version(),
                      connected, connector->state());
    return true;
}

bool ApiProviderDriver::setVersion(ApiProvider::ConnectorData* connector, const QString& version)
{
    if (!connector)
        return false;
    // Changes only the version, in the same way as setConnected.
    connector->update(connector->name(), connector->vendor(), connector->description(), version,
                      connector->connected(), connector->state());
    return true;
}

} // namespace Testing
} // namespace Orbic
