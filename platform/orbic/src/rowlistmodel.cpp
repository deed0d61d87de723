#include <Orbic/Models/RowListModel.h>

#include <QSet>
#include <QVector>

#include <algorithm>

namespace Orbic {
namespace Models {

namespace {
const int KMaxInsertionBlocks = 32;
}

RowListModel::RowListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

RowListModel::~RowListModel() = default;

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole)
        return displayText(row);
    if (role == ItemTypeRole)
        return row.kind;
    if (role == objectRole() && row.kind != ItemKind::Header)
        return QVariant::fromValue<QObject*>(row.object.data());
    if (role == GroupRole && row.kind == ItemKind::Header)
        return QVariant::fromValue<QObject*>(row.object.data());
    return QVariant();
}

Qt::ItemFlags RowListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    // Headers can be neither selected nor dragged.
    if (m_rows.at(index.row()).kind == ItemKind::Header)
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ItemTypeRole, "itemType");
    names.insert(ContactRole, "contact");
    names.insert(ParticipantRole, "participant");
    names.insert(GroupRole, "group");
    names.insert(ActiveCommunicationRole, "activeComm");
    names.insert(HistoryEntryRole, "entry");
    return names;
}

QObject* RowListModel::objectAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).object.data() : nullptr;
}

int RowListModel::kindAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).kind : -1;
}

QString RowListModel::displayText(const Row& row) const
{
    return row.object ? row.object->objectName() : QString();
}

void RowListModel::sync(const QList<Row>& rows, const QList<QString>& changedKeys)
{
    // The usual change of a long list keeps every row in its order and adds some (or none): found with one walk
    // over both lists, without hashing every key.
    {
        int at = 0;
        int blocks = 0;
        bool inBlock = false;
        for (int i = 0; i < rows.size(); ++i) {
            if (at < m_rows.size() && m_rows.at(at).key == rows.at(i).key) {
                ++at;
                inBlock = false;
            } else if (!inBlock) {
                ++blocks;
                inBlock = true;
            }
        }
        if (at == m_rows.size() && blocks > KMaxInsertionBlocks) {
            beginResetModel();
            m_rows = rows;
            endResetModel();
            return;
        }
    }
    QSet<QString> wanted;
    for (const Row& row : rows)
        wanted.insert(row.key);

    // 1. Removals, from the end, one contiguous range at a time.
    for (int end = m_rows.size() - 1; end >= 0;) {
        if (wanted.contains(m_rows.at(end).key)) {
            --end;
            continue;
        }
        int start = end;
        while (start > 0 && !wanted.contains(m_rows.at(start - 1).key))
            --start;
        beginRemoveRows(QModelIndex(), start, end);
        m_rows.erase(m_rows.begin() + start, m_rows.begin() + end + 1);
        endRemoveRows();
        end = start - 1;
    }

    // 2. The rows that stay take the new relative order (a layout change that keeps persistent indexes).
    QHash<QString, int> newPosition;
    for (int i = 0; i < rows.size(); ++i)
        newPosition.insert(rows.at(i).key, i);
    // Each kept row's place in the new list, looked up once; the usual case is that they are in order already.
    QVector<int> placeOfRow(m_rows.size());
    bool orderChanged = false;
    for (int i = 0; i < m_rows.size(); ++i) {
        placeOfRow[i] = newPosition.value(m_rows.at(i).key);
        orderChanged = orderChanged || (i > 0 && placeOfRow.at(i) < placeOfRow.at(i - 1));
    }
    if (orderChanged) {
        QVector<int> order(m_rows.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&placeOfRow](int a, int b) { return placeOfRow.at(a) < placeOfRow.at(b); });
        QList<Row> reordered;
        reordered.reserve(m_rows.size());
        for (int i : qAsConst(order))
            reordered.append(m_rows.at(i));
        emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
        QHash<int, QString> keyOfOldRow;
        for (int i = 0; i < m_rows.size(); ++i)
            keyOfOldRow.insert(i, m_rows.at(i).key);
        m_rows = reordered;
        QHash<QString, int> currentRow;
        for (int i = 0; i < m_rows.size(); ++i)
            currentRow.insert(m_rows.at(i).key, i);
        // Every persistent index follows the row it pointed to.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& index : from)
            to.append(this->index(currentRow.value(keyOfOldRow.value(index.row())), index.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
    }

    // 3. Insertions: the current list is now a subsequence of the new one, in the same order. Rows that arrive
    // scattered over a long list by the hundred (a long contact list loading) are taken as one reset: each insertion
    // costs every view and proxy a pass over the list, a reset costs one.
    int blocks = 0;
    for (int i = 0, at = 0; i < rows.size(); ++i) {
        if (at < m_rows.size() && m_rows.at(at).key == rows.at(i).key) {
            ++at;
        } else if (i == 0 || (at > 0 && m_rows.at(at - 1).key == rows.at(i - 1).key)) {
            ++blocks;
        }
    }
    if (blocks > KMaxInsertionBlocks) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    int position = 0;
    for (int i = 0; i < rows.size();) {
        if (position < m_rows.size() && m_rows.at(position).key == rows.at(i).key) {
            m_rows[position] = rows.at(i); // take the row's current object
            ++position;
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < rows.size()
               && !(position < m_rows.size() && m_rows.at(position).key == rows.at(last + 1).key))
            ++last;
        beginInsertRows(QModelIndex(), position, position + (last - i));
        for (int k = i; k <= last; ++k)
            m_rows.insert(position + (k - i), rows.at(k));
        endInsertRows();
        position += last - i + 1;
        i = last + 1;
    }

    // 4. Rows whose data changed in place.
    for (const QString& key : changedKeys) {
        const int row = newPosition.value(key, -1);
        if (row >= 0 && row < m_rows.size()) {
            const QModelIndex changed = index(row, 0);
            emit dataChanged(changed, changed);
        }
    }
}

void RowListModel::insertRowAt(int position, const Row& row)
{
    position = qBound(0, position, m_rows.size());
    beginInsertRows(QModelIndex(), position, position);
    m_rows.insert(position, row);
    endInsertRows();
}

void RowListModel::insertRowsAt(const QVector<QPair<int, Row>>& inserts)
{
    if (inserts.isEmpty())
        return;
    int blocks = 0;
    for (int i = 0; i < inserts.size(); ++i) {
        if (i == 0 || inserts.at(i).first != inserts.at(i - 1).first)
            ++blocks;
    }
    if (blocks > KMaxInsertionBlocks) {
        QList<Row> merged;
        merged.reserve(m_rows.size() + inserts.size());
        int next = 0;
        for (int row = 0; row <= m_rows.size(); ++row) {
            while (next < inserts.size() && inserts.at(next).first == row)
                merged.append(inserts.at(next++).second);
            if (row < m_rows.size())
                merged.append(m_rows.at(row));
        }
        beginResetModel();
        m_rows = merged;
        endResetModel();
        return;
    }
    // From the last place back, so that the places before stay where they were.
    for (int end = inserts.size(); end > 0;) {
        int start = end - 1;
        while (start > 0 && inserts.at(start - 1).first == inserts.at(end - 1).first)
            --start;
        const int position = qBound(0, inserts.at(start).first, m_rows.size());
        beginInsertRows(QModelIndex(), position, position + (end - start) - 1);
        for (int i = start; i < end; ++i)
            m_rows.insert(position + (i - start), inserts.at(i).second);
        endInsertRows();
        end = start;
    }
}

void RowListModel::removeRowAt(int position)
{
    if (position < 0 || position >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), position, position);
    m_rows.removeAt(position);
    endRemoveRows();
}

void RowListModel::rowChanged(int position)
{
    if (position < 0 || position >= m_rows.size())
        return;
    const QModelIndex changed = index(position, 0);
    emit dataChanged(changed, changed);
}

void RowListModel::refreshAll()
{
    if (m_rows.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0));
}

} // namespace Models
} // namespace Orbic
