/*
 * Builds the call, chat and voicemail history from the simulated provider's data, and filters it
 * by kind. loadHistory turns each history record into a TimelineEntry, appendEntry inserts it so
 * the newest is first, and countNewComms keeps the count of entries with new communications,
 * refreshed whenever an entry's flag changes. Server actions such as clearing missed items are
 * only recorded; deleting a voicemail removes its row on a later turn of the event loop.
 * TimelineFilter shows the rows whose entry matches the selected type.
 */
#include <Orbic/Models/Timeline.h>
#include <Orbic/Models/TimelineFilter.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>

#include "simulator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace Orbic {
namespace Models {

namespace {

// Every history row carries this kind in ItemKindRole.
const int KHistoryEntryKind = 4;

int entryType(const QString& name)
{
    if (name == QLatin1String("chat"))
        return TimelineEntry::Chat;
    if (name == QLatin1String("voicemail"))
        return TimelineEntry::VoiceMail;
    // Any other or missing type name counts as a call.
    return TimelineEntry::Call;
}

} // namespace

Timeline::Timeline(QObject* parent)
    : QStandardItemModel(parent)
{
    setItemRoleNames({{Qt::DisplayRole, "display"}, {ItemKindRole, "itemKind"}, {EntryRole, "entry"}});
}

Timeline::~Timeline() = default;

int Timeline::newCommsCount() const
{
    return m_newCommsCount;
}

void Timeline::loadHistory(Contacts::Contacts* store)
{
    const QJsonArray history = Detail::Simulator::instance().data().value(QStringLiteral("history")).toArray();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QJsonValue& value : history) {
        const QJsonObject object = value.toObject();
        const int type = entryType(object.value(QStringLiteral("type")).toString());
        // A record without "incoming" counts as incoming.
        const int direction = object.value(QStringLiteral("incoming")).toBool(true) ? TimelineEntry::Incoming
                                                                                     : TimelineEntry::Outgoing;
        const bool missed = object.value(QStringLiteral("missed")).toBool();
        // Voicemail entries are never made as missed here.
        TimelineEntry* entry = type == TimelineEntry::VoiceMail
            ? new TimelineEntryVoiceMail(direction, false, this)
            : new TimelineEntry(type, direction, missed, this);
        entry->m_subType = object.value(QStringLiteral("subType")).toInt();
        // "new" defaults to the missed flag: a missed call with no "new" key counts as new.
        entry->m_newComms = object.value(QStringLiteral("new")).toBool(missed);
        // Times are relative to the load: minutesAgo 90 gives now minus 5400 seconds.
        entry->m_time = now.addSecs(-60 * object.value(QStringLiteral("minutesAgo")).toInt());
        // A missing contact key asks the store for -1.
        Contacts::IContact* contact = store ? store->getContact(object.value(QStringLiteral("contact")).toInt(-1))
                                            : nullptr;
        // Only contacts with a positive id are attached, and the entry's actions then follow the
        // contact's changes.
        if (contact && contact->getId() > 0) {
            entry->m_contact = Contacts::ContactPtr(contact);
            connect(contact, &Actions::Source::actionsChanged, entry, &Actions::Source::actionsChanged);
        }
        entry->m_address = object.value(QStringLiteral("address")).toString();
        // An address in the record wins; the contact's call address is only the fallback.
        if (entry->m_address.isEmpty() && contact)
            entry->m_address = contact->getCallAddress();
        appendEntry(entry);
    }
    // Counted once after all rows are in, since appendEntry does not count.
    countNewComms();
}

void Timeline::appendEntry(TimelineEntry* entry)
{
    // Newest first.
    int row = 0;
    // Stops at the first row older than the new entry, so equal times go after existing ones.
    // Example: rows at 10:05 and 10:00, new entry at 10:00 lands at row 2.
    while (row < rowCount()) {
        const auto* other = qobject_cast<TimelineEntry*>(index(row, 0).data(EntryRole).value<QObject*>());
        if (other && other->getTime() < entry->getTime())
            break;
        ++row;
    }
    auto* item = new QStandardItem;
    item->setEditable(false);
    item->setData(entry->address(), Qt::DisplayRole);
    item->setData(KHistoryEntryKind, ItemKindRole);
    item->setData(QVariant::fromValue<QObject*>(entry), EntryRole);
    insertRow(row, item);
    // Later changes of the entry's flag bring a recount.
    connect(entry, &TimelineEntry::newCommsChanged, this, &Timeline::countNewComms);
}

void Timeline::countNewComms()
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const auto* entry = qobject_cast<TimelineEntry*>(index(row, 0).data(EntryRole).value<QObject*>());
        if (entry && entry->hasNewComms())
            ++count;
    }
    // The signal is sent only when the count changes.
    if (count == m_newCommsCount)
        return;
    m_newCommsCount = count;
    emit newCommsCountChanged();
}

TimelineEntry* Timeline::entry(const QString& entryId) const
{
    for (int row = 0; row < rowCount(); ++row) {
        auto* entry = qobject_cast<TimelineEntry*>(index(row, 0).data(EntryRole).value<QObject*>());
        if (entry && entry->getEntryId() == entryId)
            return entry;
    }
    return nullptr;
}

void Timeline::clearMissedHistory()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearMissedHistory"));
}

void Timeline::clearMissedCalls()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearMissedCalls"));
}

void Timeline::clearMissedChatItems()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearMissedChatItems"));
}

void Timeline::clearUnreadVoiceMails()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearUnreadVoiceMails"));
}

void Timeline::deleteVoiceMail(const QString& entryId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::deleteVoiceMail"), {entryId});
    // The server answers later, on the GUI thread.
    QPointer<Timeline> self(this);
    // Queued, so the answer comes after this call returns; the QPointer skips it if the timeline
    // is gone by then.
    QMetaObject::invokeMethod(
        this,
        [self, entryId]() {
            if (!self)
                return;
            TimelineEntry* doomed = self->entry(entryId);
            // An unknown id or an entry that is no voicemail only reports failure; no row is
            // removed.
            if (!doomed || doomed->getType() != TimelineEntry::VoiceMail) {
                emit self->voicemailDeleteFailed();
                return;
            }
            for (int row = 0; row < self->rowCount(); ++row) {
                if (self->index(row, 0).data(EntryRole).value<QObject*>() == doomed) {
                    self->removeRow(row);
                    break;
                }
            }
            // deleteLater leaves the entry valid until control returns to the event loop.
            doomed->deleteLater();
            // Recounted because the removed entry may have been new.
            self->countNewComms();
        },
        Qt::QueuedConnection);
}

void Timeline::fetchCallLogs()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::fetchCallLogs"));
}

void Timeline::setLastCallLogsVisitedTime(const QDateTime& time)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::setLastCallLogsVisitedTime"));
    // Only stored here; the recorded call carries no arguments.
    m_lastCallLogsVisited = time;
}

// ---- TimelineFilter ---------------------------------------------------------------------------------------------

TimelineFilter::TimelineFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

TimelineFilter::~TimelineFilter() = default;

void TimelineFilter::resetFilter(int type)
{
    // Setting the same type neither refilters nor signals.
    if (type == m_type)
        return;
    m_type = type;
    invalidateFilter();
    emit typeChanged();
}

bool TimelineFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* entry = qobject_cast<TimelineEntry*>(
        sourceModel()->index(sourceRow, 0, sourceParent).data(Timeline::EntryRole).value<QObject*>());
    // Rows without an entry are hidden.
    if (!entry)
        return false;
    switch (m_type) {
    case Chat:
        return entry->getType() == TimelineEntry::Chat;
    case Calls:
        return entry->getType() == TimelineEntry::Call;
    case VoiceMails:
        return entry->getType() == TimelineEntry::VoiceMail;
    // Any other type shows no rows.
    default:
        return false;
    }
}

} // namespace Models
} // namespace Orbic
