#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Testing {
class ChatDriver;
}
namespace Data {
class FTAdapter;
}

namespace Models {

// The file transfers with one contact, oldest first: this session's, and the stored ones the program asks for by
// age (getTransfersFrom).
class FTModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SenderRole = 284,
        LocalTimeRole = 286,
        SortTimeRole = 287,
        DirectionRole = 290, // 1 own, 0 incoming
        ShowReadMoreRole = 296,
        TransferRole = 297 // the Orbic::Data::FTAdapter
    };
    // As Orbic::Models::ChatModel::MessageAge.
    enum TransferAge { SessionOnly = 0, Yesterday = 1, LastWeek = 2, LastMonth = 3, AllHistory = 4 };
    Q_ENUM(TransferAge)

    explicit FTModel(QObject* parent = nullptr);
    ~FTModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The transfer with the id; null when there is none.
    Orbic::Data::FTAdapter* getFt(const QString& id) const;
    // The newest transfer; null without any.
    Orbic::Data::FTAdapter* getLastFt() const;
    // Adds a transfer at the end (owned by the model) and announces it.
    void addTransfer(Orbic::Data::FTAdapter* transfer);

public slots:
    void getTransfersFrom(Orbic::Models::FTModel::TransferAge age);
    void deleteHistory();

signals:
    void newFTAdded(Orbic::Data::FTAdapter* transfer);

private:
    friend class Orbic::Testing::ChatDriver;
    QList<QPointer<Orbic::Data::FTAdapter>> m_transfers;
};

} // namespace Models
} // namespace Orbic
