#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of the Redi Vavezoded window's list (rows of kind 1, the contact in role 320).
class BlfSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    BlfSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel, QObject* parent);
    ~BlfSelectionHandler() override;

    // The ids of the selected contacts joined with "," (the drag data of the list).
    Q_INVOKABLE QString selectionAsString() const override;
    int objectRole() const override;
    bool isSelectable(const QModelIndex& index) const override;

    // The keyboard move: the next selectable row above or below the current one, without wrapping.
    void moveSelection(bool up) { selectAdjacent(up); }
};

} // namespace Utils
