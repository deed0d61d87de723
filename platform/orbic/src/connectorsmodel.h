#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Orbic {
namespace ApiProvider {

// A list of connector objects (the programs that use the client through its API). Role 349 gives the object.
class ConnectorsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { ConnectorRole = 349 };

    explicit ConnectorsModel(QObject* parent = nullptr);
    ~ConnectorsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(QObject* connector);
    void remove(QObject* connector);
    void clear();

private:
    QList<QPointer<QObject>> m_connectors;
};

} // namespace ApiProvider
} // namespace Orbic
