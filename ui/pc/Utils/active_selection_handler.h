#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of the active communications (rows of kind 2, the communication session in role 335), kept over
// the core's selection model of the active-communications list.
class ActiveSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    ActiveSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel, QObject* parent);
    ~ActiveSelectionHandler() override;

    // The ids of the selected sessions' contacts, joined with ",".
    Q_INVOKABLE QString selectionAsString() const override;
    // The contacts of the selected sessions, without repeats.
    Q_INVOKABLE QList<QObject*> selectionAsContacts() const;
    int objectRole() const override;
    bool isSelectable(const QModelIndex& index) const override;

protected slots:
    // Selects the first session when its call has just become active (an answered call comes to the top).
    void activeSelectionSessionLookup();
};

} // namespace Utils
