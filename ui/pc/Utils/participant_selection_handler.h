#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of a session's participants (rows of kind 3, the participant in role 321).
class ParticipantSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    ParticipantSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel, QObject* parent);
    ~ParticipantSelectionHandler() override;

    // Participants have no text form.
    Q_INVOKABLE QString selectionAsString() const override;
    // The selected participants (for the participant pop-up menu).
    Q_INVOKABLE QList<QObject*> selectionAsParticipantsList() const;
    int objectRole() const override;
    bool isSelectable(const QModelIndex& index) const override;
};

} // namespace Utils
