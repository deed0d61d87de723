/*
 * Filters an actions model down to the three call actions, orders them by how many of them the
 * source has, and adds a role marking the default one. setSourceModel hooks the source's change
 * signals to followSource, which filters and sorts again and announces the default mark on every
 * row. A row's action is read as a QObject from its ActionRole value.
 */
#include "Models/dialpad_buttons_model.h"

#include <Orbic/Actions/Action.h>

namespace Models {

namespace {

bool isCallButton(int id)
{
    return id == Orbic::Actions::Action::Call || id == Orbic::Actions::Action::VideoCall
        || id == Orbic::Actions::Action::CallFromPhone;
}

} // namespace

DialpadButtonsModel::DialpadButtonsModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // The proxy sorts and filters again on its own when source rows change.
    setDynamicSortFilter(true);
}

DialpadButtonsModel::~DialpadButtonsModel() = default;

void DialpadButtonsModel::setSourceModel(QAbstractItemModel* source)
{
    // Connections to the previous source are dropped, so an old model can no longer trigger a
    // refresh.
    for (const QMetaObject::Connection& connection : qAsConst(m_SourceConnections))
        disconnect(connection);
    m_SourceConnections.clear();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // Made after the proxy's own connections, so these run once the proxy has taken the change: the order and the
    // default mark are worked out again over the complete set of buttons.
    m_SourceConnections << connect(source, &QAbstractItemModel::rowsInserted, this, &DialpadButtonsModel::followSource)
                        << connect(source, &QAbstractItemModel::rowsRemoved, this, &DialpadButtonsModel::followSource)
                        << connect(source, &QAbstractItemModel::modelReset, this, &DialpadButtonsModel::followSource)
                        << connect(source, &QAbstractItemModel::dataChanged, this, &DialpadButtonsModel::followSource);
}

void DialpadButtonsModel::followSource()
{
    // A full refilter and resort is needed because lessThan depends on buttonCount, which one
    // changed row alters for every pair.
    invalidate();
    // Without rows there is no range to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {IsDefaultActionRole});
}

int DialpadButtonsModel::actionIdOf(const QModelIndex& sourceIndex) const
{
    const auto* action = qobject_cast<const Orbic::Actions::Action*>(sourceIndex.data(ActionRole).value<QObject*>());
    // 0 when the row has no object in that role or the object is not an action.
    return action ? int(action->getId()) : 0;
}

int DialpadButtonsModel::buttonCount() const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return 0;
    int count = 0;
    // The whole source is counted, not just the rows shown at the moment.
    for (int row = 0; row < source->rowCount(); ++row)
        count += isCallButton(actionIdOf(source->index(row, 0))) ? 1 : 0;
    return count;
}

bool DialpadButtonsModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source && isCallButton(actionIdOf(source->index(sourceRow, 0, sourceParent)));
}

bool DialpadButtonsModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftId = actionIdOf(left);
    const int rightId = actionIdOf(right);
    // With three buttons, Video Call sorts before the rest and Call before Call from Phone, giving
    // Video Call, Call, Call from Phone. With two, Call goes first. Any other count makes all rows
    // compare equal.
    switch (buttonCount()) {
    case 3:
        return leftId == Orbic::Actions::Action::VideoCall
            || (leftId == Orbic::Actions::Action::Call && rightId == Orbic::Actions::Action::CallFromPhone);
    case 2:
        return leftId == Orbic::Actions::Action::Call;
    default:
        return false;
    }
}

QVariant DialpadButtonsModel::data(const QModelIndex& index, int role) const
{
    if (role != IsDefaultActionRole)
        return QSortFilterProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    // A single shown row is the default, whatever its action; with two rows that hold no Call,
    // neither is marked.
    if (rowCount() == 1)
        return true;
    return actionIdOf(mapToSource(index)) == Orbic::Actions::Action::Call;
}

QHash<int, QByteArray> DialpadButtonsModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(IsDefaultActionRole, "isDefaultAction");
    return names;
}

} // namespace Models
