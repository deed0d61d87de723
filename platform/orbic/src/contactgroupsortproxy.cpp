/*
 * Passes the source model's rows through in their own order and, when asked to re-sort, takes the
 * primary sort field again from the helper. When the source is a Groups model, that model is asked
 * to update as well, and its store re-sorts the lists. invalidate() takes the same path as
 * updatePrimarySortField(); sort() only records the column.
 */
#include <Orbic/Models/ContactGroupSortProxy.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Models/Groups.h>

#include "simulator.h"

namespace Orbic {
namespace Models {

ContactGroupSortProxy::ContactGroupSortProxy(QObject* parent)
    : QIdentityProxyModel(parent)
    , m_field(Helper::getPrimarySortField())
{
}

ContactGroupSortProxy::~ContactGroupSortProxy() = default;

// The order is ignored and no row moves: the rows keep the store's name order.
void ContactGroupSortProxy::sort(int column, Qt::SortOrder order)
{
    Q_UNUSED(order)
    m_sortColumn = column;
}

void ContactGroupSortProxy::updatePrimarySortField()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::ContactGroupSortProxy::updatePrimarySortField"));
    m_field = Helper::getPrimarySortField();
    // The store behind the list sorts all its lists; the search groups follow the store's lists.
    if (auto* groups = qobject_cast<Groups*>(sourceModel()))
        groups->updatePrimarySortField();
}

void ContactGroupSortProxy::invalidate()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::ContactGroupSortProxy::invalidate"));
    updatePrimarySortField();
}

} // namespace Models
} // namespace Orbic
