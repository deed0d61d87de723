#pragma once

#include <Orbic/Models/RowListModel.h>

#include <QPointer>

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
}

namespace Models {

// The grouped contact list: for each group a header row (kind 0, the group in role 313) followed by its contacts
// (kind 1, the contact in role 320), sorted by name. Follows the store: contacts, groups, names, presence.
class Groups : public RowListModel
{
    Q_OBJECT

public:
    // Item kinds of rows (role 311).
    enum ItemType { TypeGroup = 0, TypeContact = 1, TypeActiveComm = 2, TypeParticipant = 3, TypeTimelineEntry = 4 };
    Q_ENUM(ItemType)
    // Filters of setFilter.
    enum Filter { FilterAll = 0, FilterOnline = 16 };

    explicit Groups(Orbic::Contacts::Contacts* store, QObject* parent = nullptr);
    ~Groups() override;

    // 0 all contacts, 16 only contacts that are online.
    void setFilter(int filter);
    int filter() const { return m_filter; }
    // The group of a row: the group of the header at or above it; null past the rows.
    Orbic::Contacts::IGroup* groupAt(int row) const;
    // Has the store sort again when the user's primary sort field is not the one the list is sorted by.
    void updatePrimarySortField();

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private:
    void rebuild();
    // A step of loading: its contacts go into their places in their groups; false when the list must be built
    // afresh (a group that has no heading yet).
    bool addStepContacts();
    // Where the header rows are, from the rows.
    void indexHeaders();
    // A contact's presence changed: its rows change, or (showing only online contacts) come or go.
    void presenceChanged(Orbic::Contacts::IContact* contact);
    // The row range [first, end) of a group's contacts, or false when the group has no header row.
    bool sectionOf(int groupId, int* first, int* end) const;

    QPointer<Orbic::Contacts::Contacts> m_store;
    int m_filter = FilterAll;
    // Where each header row is and its group's id, in row order (kept with single-row changes).
    QList<int> m_headerRows;
    QList<int> m_headerGroups;
};

} // namespace Models
} // namespace Orbic
