/*
 * Builds the list models the contact views show: a flat list of the store's contacts that a
 * predicate accepts, a list of pending presence requests, and Groups, where each group's heading
 * is followed by its members while the group is open. Each model rebuilds from the store's sorted
 * contacts on contactListChanged and changes single rows on a presence change. During a step of
 * loading, only the step's contacts are inserted, at places found by binary search on the store's
 * sort rank; any doubt falls back to a full rebuild. Names are ordered by cached collation keys of
 * a composed sort name, and initials pictures are drawn and cached in a GUI application.
 */
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Presence/PresenceData.h>

#include "contactsupport.h"

#include <QCache>
#include <QCollator>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace Orbic {

namespace Detail {

// The model connects before its first rebuild, so no later change is missed; accepts decides which
// of the store's contacts get a row and is asked again on each rebuild and presence change.
ContactListModel::ContactListModel(Contacts::Contacts* store, std::function<bool(const Contacts::IContact*)> accepts,
                                   QObject* parent)
    : RowListModel(parent)
    , m_store(store)
    , m_accepts(std::move(accepts))
{
    if (store) {
        connect(store, &Contacts::Contacts::contactListChanged, this, &ContactListModel::rebuild);
        connect(store, &Contacts::Contacts::contactPresenceChanged, this, &ContactListModel::presenceChanged);
    }
    rebuild();
}

ContactListModel::~ContactListModel() = default;

int ContactListModel::objectRole() const
{
    return Models::ContactRole;
}

QString ContactListModel::displayText(const Row& row) const
{
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

namespace {

// A row a step of loading adds: where it goes (the current row it goes before) and its contact's place in the
// store's order.
struct StepRow
{
    // Index in the current rows before which the new row goes, as placeByRank found it before any
    // row of the step went in.
    int position;
    // The contact's index in the store's sorted list; it orders rows that share a position.
    int rank;
    Models::RowListModel::Row row;
};

// The first row of [first, end) whose contact comes after the contact with that place in the store's order; -1
// when a row's contact has no place there.
int placeByRank(const Models::RowListModel& model, const Contacts::Contacts* store, int first, int end, int rank)
{
    // A lower-bound search that relies on the rows of [first, end) being in the store's order, so
    // their ranks rise. With ranks 2, 5 and 9 at rows 0 to 2 and rank 6, it ends at row 2. Only
    // the rows the search visits are ranked, so an unranked row it never visits goes unnoticed.
    int low = first;
    int high = end;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int other = sortRank(store, qobject_cast<const Contacts::IContact*>(model.objectAt(middle)));
        if (other < 0)
            return -1;
        if (other < rank)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

QVector<QPair<int, Models::RowListModel::Row>> inPlaceOrder(QVector<StepRow>& rows)
{
    // Rows bound for the same place come out in rank order, so two new contacts placed before row
    // 4 keep the store's order between them; every position counts the rows as they were before
    // the step.
    std::sort(rows.begin(), rows.end(), [](const StepRow& a, const StepRow& b) {
        return a.position != b.position ? a.position < b.position : a.rank < b.rank;
    });
    QVector<QPair<int, Models::RowListModel::Row>> inserts;
    inserts.reserve(rows.size());
    for (const StepRow& row : qAsConst(rows))
        inserts.append(qMakePair(row.position, row.row));
    return inserts;
}

} // namespace

// Returns false, leaving the work to a full build, when there is no store, the step added no
// contacts, or a new contact or a visited row has no rank; a step whose contacts the model all
// turns away still returns true.
bool ContactListModel::addStepContacts()
{
    const QList<Contacts::IContact*> added = addedInStep(m_store);
    if (!m_store || added.isEmpty())
        return false;
    // This matches groupMembers: only a store that is not a ContactsImpl leaves search results
    // out.
    const bool searchList = m_store->inherits("Orbic::Contacts::ContactsImpl");
    QVector<StepRow> rows;
    for (Contacts::IContact* contact : added) {
        if ((!searchList && contact->isSearchResult()) || !m_accepts(contact))
            continue;
        const int rank = sortRank(m_store, contact);
        // Each position is searched over the whole current list, which the store's order keeps
        // sorted by rank.
        const int position = rank < 0 ? -1 : placeByRank(*this, m_store, 0, this->rows().size(), rank);
        if (position < 0)
            return false;
        Row row;
        row.key = QString::number(contact->getId());
        row.kind = Models::ItemKind::Contact;
        row.object = contact;
        rows.append(StepRow{position, rank, row});
    }
    insertRowsAt(inPlaceOrder(rows));
    return true;
}

void ContactListModel::rebuild()
{
    // During a step of loading, only the step's contacts are inserted; if that gives up, the full
    // build below runs instead.
    if (m_store && m_store->isAddingOnly() && addStepContacts())
        return;
    QList<Row> rows;
    if (m_store) {
        // My Contacts' members are all the listed contacts in name order, so the rows come out
        // sorted, and placeByRank and contactRowIn can search them.
        for (Contacts::IContact* contact : m_store->groupMembers(Contacts::IGroup::KMyContactsId)) {
            if (!m_accepts(contact))
                continue;
            Row row;
            row.key = QString::number(contact->getId());
            row.kind = Models::ItemKind::Contact;
            row.object = contact;
            rows.append(row);
        }
    }
    sync(rows);
    // Rows that were there already show what they showed unless the change was more than new contacts.
    if (!m_store || !m_store->isAddingOnly())
        refreshAll();
}

void ContactListModel::presenceChanged(Contacts::IContact* contact)
{
    // An object that is not the store's entry for its id, or is a search result, gets no row here
    // and is ignored.
    if (!m_store || !contact || contact->isSearchResult() || m_store->getContact(contact->getId()) != contact)
        return;
    bool present = false;
    // present tells whether the contact has a row; position is that row, or the place where it
    // would go.
    const int position = contactRowIn(*this, rows(), 0, rows().size(), contact, &present);
    const bool accepted = m_accepts(contact);
    // Four cases: a row whose contact is still accepted is redrawn, one no longer accepted is
    // removed, an accepted contact without a row is inserted at its place, and otherwise nothing
    // changes. In the online list, a contact going offline is removed.
    if (present && accepted) {
        rowChanged(position);
    } else if (present) {
        removeRowAt(position);
    } else if (accepted) {
        Row row;
        row.key = QString::number(contact->getId());
        row.kind = Models::ItemKind::Contact;
        row.object = contact;
        insertRowAt(position, row);
    }
}

PresenceRequestListModel::PresenceRequestListModel(Contacts::Contacts* store, QObject* parent)
    : RowListModel(parent)
    , m_store(store)
{
    // Only the request list drives this model; contact changes do not touch it.
    if (store)
        connect(store, &Contacts::Contacts::presenceRequestsChanged, this, &PresenceRequestListModel::rebuild);
    rebuild();
}

PresenceRequestListModel::~PresenceRequestListModel() = default;

int PresenceRequestListModel::objectRole() const
{
    return Models::ContactRole;
}

QString PresenceRequestListModel::displayText(const Row& row) const
{
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

void PresenceRequestListModel::rebuild()
{
    QList<Row> rows;
    if (m_store) {
        for (Contacts::IContact* contact : m_store->presenceRequests()) {
            // Requesters have no id of their own: the object tells them apart.
            Row row;
            // The object's address in hex is unique while the object lives, so two pending
            // requests never share a key.
            row.key = QString::number(reinterpret_cast<quintptr>(contact), 16);
            row.kind = Models::ItemKind::Contact;
            row.object = contact;
            rows.append(row);
            // UniqueConnection keeps a rebuild from connecting a requester it already listens to a
            // second time.
            connect(contact, &Contacts::IContact::nameChanged, this, &PresenceRequestListModel::requesterChanged,
                    Qt::UniqueConnection);
        }
    }
    sync(rows);
}

void PresenceRequestListModel::requesterChanged()
{
    // sender() is the requester whose name changed; the first row holding it is redrawn, and a
    // requester with no row is ignored.
    const QObject* changed = sender();
    for (int row = 0; row < rows().size(); ++row) {
        if (rows().at(row).object == changed) {
            emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
            return;
        }
    }
}

void applyContactPresence(Contacts::IContact* contact, const QJsonObject& description)
{
    // A contact without a presence, such as a search result, takes nothing from the description.
    Presence::PresenceData* presence = contact ? contact->getPresence() : nullptr;
    if (!presence)
        return;
    // Only the keys the description holds are applied; missing ones leave the presence as it was.
    if (description.contains(QStringLiteral("presence")))
        presence->setInternalPresence(description.value(QStringLiteral("presence")).toInt());
    if (description.contains(QStringLiteral("statusText")))
        presence->setStatusText(description.value(QStringLiteral("statusText")).toString());
    if (description.contains(QStringLiteral("manual")))
        presence->setManual(description.value(QStringLiteral("manual")).toBool());
    if (description.contains(QStringLiteral("devices")))
        presence->setDevices(description.value(QStringLiteral("devices")).toArray().toVariantList());
    if (description.contains(QStringLiteral("location"))) {
        // Location members that are missing come through as empty strings.
        const QJsonObject place = description.value(QStringLiteral("location")).toObject();
        Utils::Location::Info info;
        info.timeZone = place.value(QStringLiteral("timeZone")).toString();
        info.manualLocation = place.value(QStringLiteral("manualLocation")).toString();
        info.city = place.value(QStringLiteral("city")).toString();
        info.country = place.value(QStringLiteral("country")).toString();
        info.state = place.value(QStringLiteral("state")).toString();
        presence->applyLocation(info);
    }
    const QString avatar = description.value(QStringLiteral("avatar")).toString();
    // Drawing needs a GUI application; without one, no initials picture is set.
    if (avatar == QLatin1String("initials") && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        presence->setInitialsPicture(contact->getName(), contact->getId());
}

namespace {

const QCollator& nameCollator()
{
    // Built once, with the C locale and case ignored, so 'anna' and 'Anna' sort the same whatever
    // the user's locale.
    static const QCollator collator = [] {
        QCollator c(QLocale::c());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Collation keys by name: comparing two keys is far cheaper than comparing two names, and a sort of a long list
// compares each name many times.
const QCollatorSortKey& sortKeyOf(const QString& name)
{
    static QHash<QString, QCollatorSortKey> keys;
    auto found = keys.constFind(name);
    if (found == keys.constEnd()) {
        // The table is emptied in one go once it holds more than 200000 names, which bounds its
        // memory; names still in use get their keys again on demand.
        if (keys.size() > 200000)
            keys.clear();
        found = keys.insert(name, nameCollator().sortKey(name));
    }
    return found.value();
}

} // namespace

namespace {
// Read by sortNameOf on every sort; set only through setPrimarySortField.
int s_primarySortField = 0;
}

int primarySortField()
{
    return s_primarySortField;
}

void setPrimarySortField(int field)
{
    // Any value but LastName becomes FirstName, so the sort names below only ever see two cases.
    s_primarySortField = field == Models::Helper::LastName ? Models::Helper::LastName : Models::Helper::FirstName;
}

// The text a contact sorts by. By last name, with first 'Ann', last 'Lee' and name 'Ann Lee', it
// is 'Lee Ann Ann Lee'; the shown name at the end orders contacts whose other parts match.
QString sortNameOf(const Contacts::IContact* contact)
{
    const QChar space(QLatin1Char(' '));
    const bool lastName = s_primarySortField == Models::Helper::LastName;
    // With furigana selected and a phonetic part present, each phonetic part stands in for its
    // written one, and a missing phonetic part falls back to the written field.
    if (Contacts::IContact::isFuriganaSelected()) {
        const QString phoneticFirst = contact->getProperty(Contacts::Properties::PhoneticFirstName).toString();
        const QString phoneticLast = contact->getProperty(Contacts::Properties::PhoneticLastName).toString();
        if (!phoneticFirst.isEmpty() || !phoneticLast.isEmpty()) {
            const QString first =
                phoneticFirst.isEmpty() ? contact->getProperty(Contacts::Properties::FirstName).toString() : phoneticFirst;
            const QString last =
                phoneticLast.isEmpty() ? contact->getProperty(Contacts::Properties::LastName).toString() : phoneticLast;
            return (lastName ? last + space + first : first + space + last) + space + contact->getName();
        }
    }
    // By first name the shown name leads (it starts with the first name); by last name the last name does.
    if (lastName) {
        const QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
        const QString last = contact->getProperty(Contacts::Properties::LastName).toString();
        if (!first.isEmpty() || !last.isEmpty())
            return last + space + first + space + contact->getName();
    }
    return contact->getName();
}

bool contactLess(const Contacts::IContact* a, const Contacts::IContact* b)
{
    const int order = sortKeyOf(sortNameOf(a)).compare(sortKeyOf(sortNameOf(b)));
    // Equal keys fall back to ids, so two contacts with one name still keep a fixed order, and the
    // lower-bound searches agree with sortByName.
    return order != 0 ? order < 0 : a->getId() < b->getId();
}

void sortByName(QList<Contacts::IContact*>& contacts)
{
    // Each contact's key is looked up once and copied with it, so the sort's many comparisons
    // compare stored keys instead of building names again.
    struct Keyed
    {
        QCollatorSortKey key;
        Contacts::IContact* contact;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(contacts.size()));
    for (Contacts::IContact* contact : qAsConst(contacts))
        keyed.push_back(Keyed{sortKeyOf(sortNameOf(contact)), contact});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.contact->getId() < b.contact->getId();
    });
    for (int i = 0; i < contacts.size(); ++i)
        contacts[i] = keyed.at(size_t(i)).contact;
}

// A lower-bound search over rows taken to be in contactLess order; a null row stops the search
// from moving right past it.
int contactRowIn(const Models::RowListModel& model, const QList<Models::RowListModel::Row>& rows, int first, int end,
                 const Contacts::IContact* contact, bool* present)
{
    Q_UNUSED(model)
    // The rows of the range are contact rows.
    auto contactAt = [&rows](int row) { return static_cast<const Contacts::IContact*>(rows.at(row).object.data()); };
    int low = first;
    int high = end;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const Contacts::IContact* other = contactAt(middle);
        if (other && other != contact && contactLess(other, contact))
            low = middle + 1;
        else
            high = middle;
    }
    *present = low < end && contactAt(low) == contact;
    if (!*present) {
        // Out of its place (renamed since the list was built): found by looking through the range.
        for (int row = first; row < end; ++row) {
            if (contactAt(row) == contact) {
                *present = true;
                return row;
            }
        }
    }
    // When the contact is absent, low is where it belongs: 'Cal' goes between 'Bea' and 'Dan'.
    return low;
}

QImage cachedInitialsPicture(const QString& name, int id)
{
    // As in applyContactPresence, there is no picture without a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QImage();
    // About a hundred pictures (in KB): more than a list shows at once.
    static QCache<QString, QImage> pictures(4096);
    // Keyed by id and name, so a renamed contact gets a new picture and two contacts with one name
    // keep their own colours.
    const QString key = QString::number(id) + QLatin1Char('/') + name;
    if (const QImage* found = pictures.object(key))
        return *found;
    const QImage picture = initialsPicture(name, id);
    // The cost is the size in KB, at least 1: 96 × 96 × 4 bytes is 36864, a cost of 36, so about
    // 113 pictures fit in 4096.
    pictures.insert(key, new QImage(picture), qMax(1, int(picture.sizeInBytes() / 1024)));
    return picture;
}

QImage initialsPicture(const QString& name, int id)
{
    QString initials;
    // Up to two initials, from the parts that start with a letter: 'ann van lee' gives 'AV' and '3
    // Ann' gives 'A'. SkipEmptyParts ensures at(0) always reads a non-empty part.
    for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (initials.size() < 2 && part.at(0).isLetter())
            initials.append(part.at(0).toUpper());
    }
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The hue steps by 47 degrees per id: id 10 gives 470 % 360 = 110.
    painter.setBrush(QColor::fromHsv((id * 47) % 360, 120, 200));
    painter.drawEllipse(QRectF(0, 0, 96, 96));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 96, 96), Qt::AlignCenter, initials);
    return image;
}

} // namespace Detail

namespace Models {

// --- Groups ------------------------------------------------------------------------------------------------------

Groups::Groups(Contacts::Contacts* store, QObject* parent)
    : RowListModel(parent)
    , m_store(store)
{
    // The model is built from the store at once; list and presence changes update it later.
    if (store) {
        connect(store, &Contacts::Contacts::contactListChanged, this, &Groups::rebuild);
        connect(store, &Contacts::Contacts::contactPresenceChanged, this, &Groups::presenceChanged);
    }
    rebuild();
}

Groups::~Groups() = default;

void Groups::setFilter(int filter)
{
    // A changed filter rebuilds every section; setting the same filter again does nothing.
    if (m_filter == filter)
        return;
    m_filter = filter;
    rebuild();
}

int Groups::objectRole() const
{
    return ContactRole;
}

QString Groups::displayText(const Row& row) const
{
    // Heading rows hold their group and contact rows their contact.
    if (row.kind == ItemKind::Header) {
        const auto* group = qobject_cast<const Contacts::IGroup*>(row.object.data());
        return group ? group->getName() : QString();
    }
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

// The step path for grouped rows: each new contact gets a row in every open section it belongs to.
// It returns false, leaving the work to a full rebuild, when the step added nothing, a contact has
// no rank, one of its groups shows no heading yet, or a visited row has no rank.
bool Groups::addStepContacts()
{
    const QList<Contacts::IContact*> added = Detail::addedInStep(m_store);
    if (!m_store || added.isEmpty())
        return false;
    QVector<Detail::StepRow> rows;
    for (Contacts::IContact* contact : added) {
        // Search results belong to no section, and offline contacts have none under the online
        // filter.
        if (contact->isSearchResult())
            continue;
        if (m_filter == FilterOnline && !(contact->getPresence() && contact->getPresence()->online()))
            continue;
        const int rank = Detail::sortRank(m_store, contact);
        if (rank < 0)
            return false;
        // My Contacts holds everyone, Favorites comes from the flag, and then the contact's own
        // groups follow, each once.
        QList<int> groupIds{Contacts::IGroup::KMyContactsId};
        if (contact->isFavorite())
            groupIds.append(Contacts::IGroup::KFavoritesId);
        for (int groupId : contact->getGroupIds()) {
            if (!groupIds.contains(groupId))
                groupIds.append(groupId);
        }
        for (int groupId : qAsConst(groupIds)) {
            const Contacts::GroupPtr group = m_store->getGroup(groupId);
            // Group ids the store does not know are passed over.
            if (!group)
                continue;
            int first = 0;
            int end = 0;
            // A group that shows no heading yet (a new group, the first favourite): built afresh.
            if (!sectionOf(groupId, &first, &end))
                return false;
            // A closed group shows only its heading, so nothing goes in.
            if (!group->isOpen())
                continue;
            // The search runs within the section, whose rows keep the store's order.
            const int position = Detail::placeByRank(*this, m_store, first, end, rank);
            if (position < 0)
                return false;
            Row row;
            // The same 'c:<group>:<contact>' key that rebuild gives, so a later sync sees the same
            // row.
            row.key = QLatin1String("c:") + QString::number(groupId) + QLatin1Char(':') + QString::number(contact->getId());
            row.kind = ItemKind::Contact;
            row.object = contact;
            rows.append(Detail::StepRow{position, rank, row});
        }
    }
    insertRowsAt(Detail::inPlaceOrder(rows));
    // Inserted rows move the headings below them, so the heading index is made again.
    indexHeaders();
    return true;
}

// m_headerRows holds each heading's row in rising order, and m_headerGroups holds its group id at
// the same index (-1 for a heading with no group); groupAt and sectionOf read them.
void Groups::indexHeaders()
{
    m_headerRows.clear();
    m_headerGroups.clear();
    for (int row = 0; row < this->rows().size(); ++row) {
        if (kindAt(row) != ItemKind::Header)
            continue;
        const auto* group = qobject_cast<const Contacts::IGroup*>(objectAt(row));
        m_headerRows.append(row);
        m_headerGroups.append(group ? group->getId() : -1);
    }
}

void Groups::rebuild()
{
    if (m_store && m_store->isAddingOnly() && addStepContacts())
        return;
    QList<Row> rows;
    if (m_store) {
        // Every group's members in one pass over the contacts sorted by name.
        QHash<int, QList<Contacts::IContact*>> membersOf;
        // everyone comes sorted, and appending in that order keeps each group's list sorted as
        // well.
        const QList<Contacts::IContact*> everyone = m_store->groupMembers(Contacts::IGroup::KMyContactsId);
        for (Contacts::IContact* contact : everyone) {
            if (contact->isFavorite())
                membersOf[Contacts::IGroup::KFavoritesId].append(contact);
            for (int groupId : contact->getGroupIds()) {
                // Favorites membership comes from the flag and My Contacts from everyone below, so
                // those ids in a contact's group list are passed over.
                if (groupId != Contacts::IGroup::KFavoritesId && groupId != Contacts::IGroup::KMyContactsId)
                    membersOf[groupId].append(contact);
            }
        }
        membersOf.insert(Contacts::IGroup::KMyContactsId, everyone);
        // Sections follow getGroups' order: by order, then by id.
        for (const Contacts::GroupPtr& group : m_store->getGroups()) {
            QList<Contacts::IContact*> members = membersOf.value(group->getId());
            if (m_filter == FilterOnline) {
                members.erase(std::remove_if(members.begin(), members.end(),
                                             [](const Contacts::IContact* c) {
                                                 return !c->getPresence() || !c->getPresence()->online();
                                             }),
                              members.end());
            }
            // Favorites appear only when there are some.
            if (group->getId() == Contacts::IGroup::KFavoritesId && members.isEmpty())
                continue;
            Row header;
            // 'g:<id>' for headings and 'c:<group>:<contact>' for contacts give a contact in two
            // groups two rows with different keys.
            header.key = QStringLiteral("g:%1").arg(group->getId());
            header.kind = ItemKind::Header;
            header.object = group.Ptr();
            rows.append(header);
            if (!group->isOpen())
                continue;
            const QString keyPrefix = QLatin1String("c:") + QString::number(group->getId()) + QLatin1Char(':');
            for (Contacts::IContact* contact : members) {
                Row row;
                row.key = keyPrefix + QString::number(contact->getId());
                row.kind = ItemKind::Contact;
                row.object = contact;
                rows.append(row);
            }
        }
    }
    sync(rows);
    if (!m_store || !m_store->isAddingOnly())
        refreshAll();
    // The index is made after sync, so it matches the final rows.
    indexHeaders();
}

Contacts::IGroup* Groups::groupAt(int row) const
{
    if (row < 0 || row >= rows().size())
        return nullptr;
    // The last header at or above the row.
    const auto after = std::upper_bound(m_headerRows.cbegin(), m_headerRows.cend(), row);
    // With headings at rows 0, 5 and 9 and row 7, upper_bound points at 9 and one back is 5. A row
    // above every heading has no group.
    if (after == m_headerRows.cbegin())
        return nullptr;
    return qobject_cast<Contacts::IGroup*>(objectAt(*(after - 1)));
}

void Groups::updatePrimarySortField()
{
    // The store re-sorts only when the field in use differs from the one the helper gives now; its
    // list change then rebuilds this model.
    if (m_store && Detail::primarySortField() != Helper::getPrimarySortField())
        m_store->updatePrimarySortField();
}

// A section runs from the row after its heading to the next heading, or to the end: with headings
// at 0 and 5, the first group has rows [1, 5).
bool Groups::sectionOf(int groupId, int* first, int* end) const
{
    for (int i = 0; i < m_headerGroups.size(); ++i) {
        if (m_headerGroups.at(i) != groupId)
            continue;
        *first = m_headerRows.at(i) + 1;
        *end = i + 1 < m_headerRows.size() ? m_headerRows.at(i + 1) : rows().size();
        return true;
    }
    return false;
}

void Groups::presenceChanged(Contacts::IContact* contact)
{
    if (!m_store || !contact || contact->isSearchResult() || m_store->getContact(contact->getId()) != contact)
        return;
    // shown says whether the contact belongs under the current filter; without the online filter,
    // every presence change only redraws.
    const bool shown =
        m_filter != FilterOnline || (contact->getPresence() && contact->getPresence()->online());
    QList<int> groupIds{Contacts::IGroup::KMyContactsId};
    if (contact->isFavorite())
        groupIds.append(Contacts::IGroup::KFavoritesId);
    for (int groupId : contact->getGroupIds()) {
        if (!groupIds.contains(groupId))
            groupIds.append(groupId);
    }
    for (int groupId : qAsConst(groupIds)) {
        const Contacts::GroupPtr group = m_store->getGroup(groupId);
        if (!group)
            continue;
        int first = 0;
        int end = 0;
        if (!sectionOf(groupId, &first, &end)) {
            // A group without a header (Favorites without members online) may have to show: worked out afresh.
            if (shown) {
                rebuild();
                return;
            }
            continue;
        }
        if (!group->isOpen())
            continue;
        bool present = false;
        // Each section is searched on its own, because a contact has a row in every open group it
        // belongs to.
        const int position = Detail::contactRowIn(*this, rows(), first, end, contact, &present);
        if (present && shown) {
            rowChanged(position);
        } else if (present) {
            if (groupId == Contacts::IGroup::KFavoritesId && end - first == 1) {
                // The last favourite online goes, and the heading with it.
                rebuild();
                return;
            }
            removeRowAt(position);
            // Later headings move up by one; sectionOf reads m_headerRows for the groups still to
            // come in this loop, so these values must stay right.
            for (int& headerRow : m_headerRows) {
                if (headerRow > position)
                    --headerRow;
            }
        } else if (shown) {
            Row row;
            row.key = QStringLiteral("c:%1:%2").arg(groupId).arg(contact->getId());
            row.kind = ItemKind::Contact;
            row.object = contact;
            insertRowAt(position, row);
            // >= also moves a heading that sat exactly at the insertion point, as when the row
            // goes at the end of the section above it.
            for (int& headerRow : m_headerRows) {
                if (headerRow >= position)
                    ++headerRow;
            }
        }
    }
}

// --- SelectionHandler --------------------------------------------------------------------------------------------

SelectionHandler::SelectionHandler(QAbstractItemModel* source, Groups::ItemType kind, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_kind(kind)
{
    // Rows are filtered again when the source's data changes.
    setDynamicSortFilter(true);
    setSourceModel(source);
    // The active-communications model asks for its newest session to be selected through this model.
    if (source && source->metaObject()->indexOfSignal("selectActiveSession()") >= 0)
        connect(source, SIGNAL(selectActiveSession()), this, SIGNAL(selectActiveSession()));
}

SelectionHandler::~SelectionHandler() = default;

void SelectionHandler::setSelectionModel(QItemSelectionModel* selectionModel)
{
    m_selectionModel = selectionModel;
}

bool SelectionHandler::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // Only rows whose item type equals the kind given at construction pass.
    return index.data(ItemTypeRole).toInt() == m_kind;
}

} // namespace Models
} // namespace Orbic
