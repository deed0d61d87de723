#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of the history (rows of kind 4, the history entry in role 337).
class TimelineSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    TimelineSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel, QObject* parent);
    ~TimelineSelectionHandler() override;

    // History entries have no text form.
    Q_INVOKABLE QString selectionAsString() const override;
    // Whether one of the selected entries holds communications the user has not seen.
    Q_INVOKABLE bool selectionHasAnyMissedEntries() const;
    int objectRole() const override;
    bool isSelectable(const QModelIndex& index) const override;
};

} // namespace Utils
