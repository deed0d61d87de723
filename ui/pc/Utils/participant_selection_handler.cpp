/*
 * Gives SelectionHandlerBase the participant rules: only valid rows whose kind role holds 3 are
 * selectable, and objectRole names role 321 as the one holding the row's object.
 * selectionAsParticipantsList returns the base selection unchanged for the participant pop-up
 * menu.
 */
#include "Utils/participant_selection_handler.h"

namespace Utils {

namespace {
const int KParticipantKind = 3;
const int KParticipantRole = 321;
} // namespace

ParticipantSelectionHandler::ParticipantSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                                                         QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{
}

ParticipantSelectionHandler::~ParticipantSelectionHandler() = default;

QString ParticipantSelectionHandler::selectionAsString() const
{
    return QString();
}

QList<QObject*> ParticipantSelectionHandler::selectionAsParticipantsList() const
{
    return selection();
}

int ParticipantSelectionHandler::objectRole() const
{
    return KParticipantRole;
}

bool ParticipantSelectionHandler::isSelectable(const QModelIndex& index) const
{
    // Invalid indexes and rows of any other kind are never selectable.
    return index.isValid() && index.data(KItemKindRole).toInt() == KParticipantKind;
}

} // namespace Utils
