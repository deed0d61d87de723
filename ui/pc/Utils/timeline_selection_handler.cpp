/*
 * Narrows the shared selection handling to history rows. Only valid rows of the history-entry kind
 * can be selected, and the entry object is read from this handler's own role.
 */
#include "Utils/timeline_selection_handler.h"

#include <Orbic/Models/TimelineEntry.h>

namespace Utils {

namespace {
const int KHistoryEntryKind = 4;
const int KHistoryEntryRole = 337;
} // namespace

TimelineSelectionHandler::TimelineSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                                                   QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{
}

TimelineSelectionHandler::~TimelineSelectionHandler() = default;

QString TimelineSelectionHandler::selectionAsString() const
{
    return QString();
}

bool TimelineSelectionHandler::selectionHasAnyMissedEntries() const
{
    // Objects that are not timeline entries are skipped. One entry with new communications is
    // enough, so the loop stops at the first one.
    for (QObject* object : selection()) {
        const auto* entry = qobject_cast<const Orbic::Models::TimelineEntry*>(object);
        if (entry && entry->hasNewComms())
            return true;
    }
    return false;
}

int TimelineSelectionHandler::objectRole() const
{
    return KHistoryEntryRole;
}

bool TimelineSelectionHandler::isSelectable(const QModelIndex& index) const
{
    // An invalid index and a row of any other kind are not selectable, so a selection can hold
    // history entries only.
    return index.isValid() && index.data(KItemKindRole).toInt() == KHistoryEntryKind;
}

} // namespace Utils
