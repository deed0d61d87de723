#pragma once

// Private helpers of the contact store: the flat contact lists and the presence part of data-file contacts.

#include <Orbic/Models/RowListModel.h>

#include <QJsonObject>
#include <QPointer>

#include <QImage>
#include <QList>

#include <functional>

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
}

namespace Detail {

// A flat list of the store's contacts that pass a test, sorted by name (rows of kind 1, the contact in role 320).
class ContactListModel : public Orbic::Models::RowListModel
{
    Q_OBJECT

public:
    ContactListModel(Orbic::Contacts::Contacts* store, std::function<bool(const Orbic::Contacts::IContact*)> accepts,
                     QObject* parent);
    ~ContactListModel() override;

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private:
    void rebuild();
    // A step of loading: its contacts go into their places; false when the list must be built afresh.
    bool addStepContacts();
    // A contact's presence changed: its row changes, or comes or goes when the test follows presence.
    void presenceChanged(Orbic::Contacts::IContact* contact);

    QPointer<Orbic::Contacts::Contacts> m_store;
    std::function<bool(const Orbic::Contacts::IContact*)> m_accepts;
};

// The people asking to see the user's presence, in the order they asked (rows of kind 1, the requester in role 320).
class PresenceRequestListModel : public Orbic::Models::RowListModel
{
    Q_OBJECT

public:
    PresenceRequestListModel(Orbic::Contacts::Contacts* store, QObject* parent);
    ~PresenceRequestListModel() override;

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private slots:
    void rebuild();
    void requesterChanged();

private:
    QPointer<Orbic::Contacts::Contacts> m_store;
};

// Applies "presence" (an IMPState number) and "avatar" ("initials" draws a picture from the name, "none" or
// missing gives none) of a data-file contact.
void applyContactPresence(Orbic::Contacts::IContact* contact, const QJsonObject& description);

// `count` contacts of made-up people in `groupCount` groups, in the data file's form ("groups", "contacts"): the
// groups get ids and order values from the first ones given, the contacts ids from `firstContactId` on, each one
// group, a presence state and an initials picture. The same arguments give the same list.
QJsonObject generatedContacts(int count, int groupCount, int firstGroupId, int firstGroupOrder, int firstContactId);
// The made-up contact number `i` of such a list, in the data file's form.
QJsonObject generatedContact(int i, int groupCount, int firstGroupId, int firstContactId);

// The name field the contact lists sort by first (Orbic::Models::Helper::PrimarySortField: 0 first, 1 last name);
// the stores set it from the user's choice.
int primarySortField();
void setPrimarySortField(int field);
// The text a contact sorts by: by first name the display name; by last name the last and first name, then the
// display name (the display name alone without either name); while the reading aid is on, a contact with furigana
// names sorts by them in the order of the primary sort field.
QString sortNameOf(const Orbic::Contacts::IContact* contact);
// While a step of loading is announced (Contacts::isAddingOnly()): the contacts it stored.
QList<Orbic::Contacts::IContact*> addedInStep(const Orbic::Contacts::Contacts* store);
// A stored contact's place in the store's sorted list of all its contacts (-1 when not listed there).
int sortRank(const Orbic::Contacts::Contacts* store, const Orbic::Contacts::IContact* contact);

// The order of the contact lists: by sort name (case-insensitive, the collation's order), then by id.
bool contactLess(const Orbic::Contacts::IContact* a, const Orbic::Contacts::IContact* b);
void sortByName(QList<Orbic::Contacts::IContact*>& contacts);
// The first position in rows [first, end) of `model` whose contact does not come before `contact`, and whether the
// contact is there (a row found out of order, after a rename the list has not followed yet, counts too).
int contactRowIn(const Orbic::Models::RowListModel& model, const QList<Orbic::Models::RowListModel::Row>& rows,
                 int first, int end, const Orbic::Contacts::IContact* contact, bool* present);

// The initials picture of a name and id from a small cache (drawn when missing): the pictures of long lists are made
// as rows need them, and only the recently used ones are kept. A null image without a GUI application.
QImage cachedInitialsPicture(const QString& name, int id);

// A round picture with the initials of a name on a colour made from the id.
QImage initialsPicture(const QString& name, int id);

// The property key of a contact field by its data-file name ("displayName", "jid", "work", ...); -1 for none.
int contactFieldKey(const QString& name);

// Whether a group may take the name: not empty, not longer than the limit, not another group's (the built-in
// groups are never renamed); a refusal is logged. `renamed` is the group being renamed, null for a new one.
bool acceptsGroupName(const Orbic::Contacts::Contacts* store, const Orbic::Contacts::IGroup* renamed,
                      const QString& name);

} // namespace Detail
} // namespace Orbic
