#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "connectorsmodel.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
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
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ConnectorRole, "connector");
    return names;
}

void ConnectorsModel::append(QObject* connector)
{
    if (!connector || m_connectors.contains(connector))
        return;
    beginInsertRows(QModelIndex(), m_connectors.size(), m_connectors.size());
    m_connectors.append(connector);
    endInsertRows();
}

void ConnectorsModel::remove(QObject* connector)
{
    const int row = m_connectors.indexOf(connector);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_connectors.removeAt(row);
    endRemoveRows();
}

void ConnectorsModel::clear()
{
    if (m_connectors.isEmpty())
        return;
    beginResetModel();
    m_connectors.clear();
    endResetModel();
}

Controller::Controller(QObject* parent)
    : QObject(parent)
{
}

Controller::~Controller() = default;

void Controller::InitializeController()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::ApiProvider::Controller::InitializeController"));
    if (!m_allConnectors)
        m_allConnectors = new ConnectorsModel(this);
    if (!m_pendingConnectors)
        m_pendingConnectors = new ConnectorsModel(this);
}

bool Controller::Initialize(Utils::SharedPointer<Contacts::Contacts> contacts, Sessions::SessionManagerBase* session,
                            Configuration::Config* configuration)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::ApiProvider::Controller::Initialize"),
        {!contacts.isNull(), QVariant::fromValue<QObject*>(session),
         QVariant::fromValue<QObject*>(configuration)});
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
} // namespace Orbic
