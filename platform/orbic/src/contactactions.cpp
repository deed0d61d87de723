// Contacts, groups and history entries as sources of actions, and what the user does with them through the core:
// group membership, following presence, the order of the user's groups.

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Presence/PresenceData.h>

#include "actionengine.h"
#include "contactsupport.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QPointer>

#include <algorithm>

namespace Orbic {

namespace Detail {

bool acceptsGroupName(const Contacts::Contacts* store, const Contacts::IGroup* renamed, const QString& name)
{
    // Checks run in this order: a built-in group being renamed, an empty name after trimming, too
    // many characters, then a clash with another group. Each refusal is logged. A null group means
    // a new name.
    if (renamed && renamed->isBuiltIn()) {
        LATTIX_LOG(3, "AppLogger") << "The built-in group " << renamed->getId() << " keeps its name";
        return false;
    }
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        LATTIX_LOG(3, "AppLogger") << "A group needs a name";
        return false;
    }
    if (trimmed.size() > Contacts::IGroup::KMaxNameLength) {
        LATTIX_LOG(3, "AppLogger") << "A group name of " << trimmed.size() << " characters is too long (at most "
                                   << Contacts::IGroup::KMaxNameLength << ")";
        return false;
    }
    if (store) {
        const QList<Contacts::GroupPtr> groups = store->getGroups();
        for (const Contacts::GroupPtr& group : groups) {
            // The comparison ignores case, and the renamed group itself is skipped, so a group can
            // change the case of its own name. For example, " Team " is refused when another group
            // is called "team".
            if (group && group.Ptr() != renamed && group->getName().compare(trimmed, Qt::CaseInsensitive) == 0) {
                LATTIX_LOG(3, "AppLogger") << "The group name " << trimmed << " is taken by group " << group->getId();
                return false;
            }
        }
    }
    return true;
}

} // namespace Detail

namespace Contacts {

// --- IContact ----------------------------------------------------------------------------------------------------

bool IContact::isValid() const
{
    // A positive id, or a parent that isn't a contact store, makes the contact valid. Otherwise it
    // must be the store's own contact, or have a jid or a call address.
    if (m_id > 0 || !qobject_cast<const Contacts*>(parent()))
        return true;
    const auto* store = qobject_cast<const Contacts*>(parent());
    return this == store->getOwnContact() || !getJid().isEmpty() || !getCallAddress().isEmpty();
}

bool IContact::isDirectoryContact() const
{
    return m_searchResult;
}

bool IContact::isSubscribed() const
{
    // A contact without a jid never counts as subscribed.
    return m_subscribed && !getJid().isEmpty();
}

QList<QPair<int, QString>> IContact::getNumbers() const
{
    QList<QPair<int, QString>> numbers;
    // Numbers are listed in this fixed order of kinds, and empty fields are skipped.
    for (int key : {int(Properties::WorkPhone), int(Properties::Mobile), int(Properties::HomePhone),
                    int(Properties::Extension), int(Properties::ConferenceNumber)}) {
        const QString number = m_fields.value(key).toString();
        if (!number.isEmpty())
            numbers.append(qMakePair(key, number));
    }
    return numbers;
}

QList<Actions::ActionData> IContact::getActions() const
{
    return Detail::ActionEngine::contactActions(this);
}

int IContact::getSourceType() const
{
    return Detail::ContactSource;
}

void IContact::addToGroup(int groupId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::addToGroup"), {m_id, groupId});
    auto* store = qobject_cast<Contacts*>(parent());
    // A failure is logged both when there is no store parent and when the store refuses.
    if (!store || !store->addContactToGroup(m_id, groupId))
        LATTIX_LOG(1, "AppLogger") << "Contact " << m_id << " is not added to group " << groupId;
}

void IContact::removeFromGroup(int groupId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::removeFromGroup"),
                                         {m_id, groupId});
    auto* store = qobject_cast<Contacts*>(parent());
    if (!store || !store->removeContactFromGroup(m_id, groupId))
        LATTIX_LOG(1, "AppLogger") << "Contact " << m_id << " is not in group " << groupId;
}

void IContact::subscribe()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::subscribe"), {m_id});
    // Only a listed contact with a jid can be followed. Otherwise the request is logged and gets
    // no answer.
    if (!isInContactList() || getJid().isEmpty()) {
        LATTIX_LOG(1, "AppLogger") << "Contact " << m_id << " has no presence to follow";
        return;
    }
    // The person's presence arrives once the server confirms; until then it is pending.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // A second request made before the answer does nothing.
        if (m_subscribed)
            return;
        m_subscribed = true;
        // The presence saved by unsubscribe is restored. When no positive value was saved, 12 is
        // used.
        if (m_presence)
            m_presence->setInternalPresence(m_unsubscribedPresence > 0 ? m_unsubscribedPresence : 12);
        emit actionsChanged();
    });
}

void IContact::unsubscribe()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::unsubscribe"), {m_id});
    // Unsubscribing needs a current subscription, which in turn needs a jid.
    if (!isSubscribed())
        return;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        if (!m_subscribed)
            return;
        m_subscribed = false;
        // The person's presence is no longer known.
        if (m_presence) {
            // The presence is saved before it is overwritten, so a later subscribe can restore it.
            m_unsubscribedPresence = m_presence->internalPresence();
            m_presence->setInternalPresence(1);
        }
        emit actionsChanged();
    });
}

// --- IGroup ------------------------------------------------------------------------------------------------------

Contacts* IGroup::store() const
{
    return qobject_cast<Contacts*>(parent());
}

QList<Actions::ActionData> IGroup::getActions() const
{
    return Detail::ActionEngine::groupActions(this);
}

int IGroup::getSourceType() const
{
    return Detail::GroupSource;
}

void IGroup::moveFirst()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IGroup::moveFirst"), {m_id});
    if (Contacts* contacts = store())
        contacts->moveGroup(this, 0);
}

void IGroup::moveUp()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IGroup::moveUp"), {m_id});
    // A group that isn't a user group has index -1, and moveGroup then ignores it. qMax keeps the
    // first group at place 0.
    if (Contacts* contacts = store())
        contacts->moveGroup(this, qMax(0, contacts->userGroups().indexOf(this) - 1));
}

void IGroup::moveDown()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IGroup::moveDown"), {m_id});
    // One past the last place is allowed, because moveGroup clamps the target.
    if (Contacts* contacts = store())
        contacts->moveGroup(this, contacts->userGroups().indexOf(this) + 1);
}

void IGroup::moveLast()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IGroup::moveLast"), {m_id});
    // The list size is clamped to the last index in moveGroup.
    if (Contacts* contacts = store())
        contacts->moveGroup(this, contacts->userGroups().size());
}

// --- Contacts: the order of the user's groups ------------------------------------------------------------

QList<IGroup*> Contacts::userGroups() const
{
    // Built-in groups are left out. Groups are sorted by order, and equal orders are sorted by id,
    // so the result is deterministic.
    QList<IGroup*> groups;
    for (IGroup* group : m_groups) {
        if (!group->isBuiltIn())
            groups.append(group);
    }
    std::sort(groups.begin(), groups.end(), [](const IGroup* a, const IGroup* b) {
        return a->getOrder() != b->getOrder() ? a->getOrder() < b->getOrder() : a->getId() < b->getId();
    });
    return groups;
}

bool Contacts::isFirstGroup(int order) const
{
    const QList<IGroup*> groups = userGroups();
    // With no user groups, any order counts as both first and last.
    return groups.isEmpty() || groups.first()->getOrder() >= order;
}

bool Contacts::isLastGroup(int order) const
{
    const QList<IGroup*> groups = userGroups();
    return groups.isEmpty() || groups.last()->getOrder() <= order;
}

bool Contacts::canMoveGroup(int order) const
{
    // Moving is possible unless the order is both first and last, which is the case with a single
    // user group or none.
    return !(isFirstGroup(order) && isLastGroup(order));
}

void Contacts::moveGroup(IGroup* group, int place)
{
    // Null groups, built-in groups and a read-only store are refused with a log. A group missing
    // from the list returns silently.
    if (!group || group->isBuiltIn() || m_readOnly) {
        LATTIX_LOG(1, "AppLogger") << "The group does not move";
        return;
    }
    QList<IGroup*> groups = userGroups();
    const int from = groups.indexOf(group);
    if (from < 0)
        return;
    // The target is clamped into range. With three groups, place 5 becomes index 2. Gaps are
    // closed by the renumbering: orders 1, 2, 4 end as 1, 2, 3.
    groups.move(from, qBound(0, place, groups.size() - 1));
    // Numbered afresh; each group whose value changed reports it (one burst).
    for (int i = 0; i < groups.size(); ++i)
        groups.at(i)->setOrder(i + 1);
}

} // namespace Contacts

namespace Models {

QList<Actions::ActionData> TimelineEntry::getActions() const
{
    // History entries take their actions from ActionEngine, in the same way as contacts and
    // groups.
    return Detail::ActionEngine::entryActions(this);
}

int TimelineEntry::getSourceType() const
{
    return Detail::HistoryEntrySource;
}

} // namespace Models
} // namespace Orbic
