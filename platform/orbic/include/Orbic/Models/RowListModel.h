#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVector>
#include <QString>

namespace Orbic {
namespace Models {

// The item kinds of list rows (role 311).
namespace ItemKind {
enum Value { Header = 0, Contact = 1, ActiveCommunication = 2, Participant = 3, HistoryEntry = 4 };
}

// Roles every list of the core answers.
enum ListRole {
    ItemTypeRole = 311,            // the row's item kind
    ContactRole = 320,             // the contact object (Orbic::Contacts::IContact*)
    ParticipantRole = 321,         // the participant object (Orbic::Data::CommsSessionParticipant*)
    GroupRole = 313,               // the group object of a header row (Orbic::Contacts::IGroup*)
    ActiveCommunicationRole = 335, // the communication session (Orbic::Controllers::CommunicationSession*)
    HistoryEntryRole = 337         // the history entry (Orbic::Models::TimelineEntry*)
};

// Base of the core's list models: a list of rows, each with an item kind, an object and a key that identifies it.
// `sync` moves the list to a new state with the fine-grained model signals (removals, moves as a layout change,
// insertions, data changes), so that a selection over the model survives changes that remove no row.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Row
    {
        QString key;
        int kind = ItemKind::Header;
        QPointer<QObject> object;
    };

    explicit RowListModel(QObject* parent = nullptr);
    ~RowListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row's object (null for an invalid row).
    QObject* objectAt(int row) const;
    int kindAt(int row) const;

protected:
    // The role that holds a row's object, and the text a row shows.
    virtual int objectRole() const = 0;
    virtual QString displayText(const Row& row) const;
    // Replaces the rows (keys must be unique); `changedKeys` names rows whose data changed in place.
    void sync(const QList<Row>& rows, const QList<QString>& changedKeys = QList<QString>());
    // Marks every row as changed.
    void refreshAll();
    // Single-row changes, for updates that touch few rows of a long list.
    void insertRowAt(int position, const Row& row);
    void removeRowAt(int position);
    void rowChanged(int position);
    // Inserts rows, each given with the row of the current list it goes before (in ascending order; rows for the
    // same place keep their order): a few places as one insertion each, many scattered ones as one reset (each
    // insertion costs every view and proxy a pass over the list, a reset costs one).
    void insertRowsAt(const QVector<QPair<int, Row>>& inserts);
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

} // namespace Models
} // namespace Orbic
