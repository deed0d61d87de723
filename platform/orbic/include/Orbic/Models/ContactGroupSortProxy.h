#pragma once

#include <Orbic/Models/Helper.h>

#include <QIdentityProxyModel>

namespace Orbic {
namespace Models {

// The grouped contact lists (Groups, SearchGroups) as the views show them: groups in their order, each header
// before its contacts, the contacts by the primary sort field the user chose (first or last name, their furigana
// while the reading aid is on). The grouped lists keep that order themselves, row by row as contacts come and go,
// so the proxy passes their rows through unchanged (no re-sort of the whole list on each change) and tells them
// when the sort field changes.
class ContactGroupSortProxy : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit ContactGroupSortProxy(QObject* parent = nullptr);
    ~ContactGroupSortProxy() override;

    // Column 0 ascending is the grouped lists' own order; other columns and orders are not offered.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }

    Helper::PrimarySortField primarySortField() const { return m_field; }

public slots:
    // Takes the user's current choice; the list is sorted again when it differs from the list's order.
    void updatePrimarySortField();
    // The order may have changed for other reasons (the furigana choice): the list is sorted again.
    void invalidate();

private:
    Helper::PrimarySortField m_field;
    int m_sortColumn = -1;
};

} // namespace Models
} // namespace Orbic
