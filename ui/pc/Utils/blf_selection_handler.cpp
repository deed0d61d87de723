/*
 * Limits a list selection to valid rows whose KItemKindRole value equals KContactKind, and turns
 * the selected contacts into a comma-separated string of their ids; objectRole reports
 * KContactRole as the model role.
 */
#include "Utils/blf_selection_handler.h"

#include <Orbic/Contacts/IContact.h>

#include <QStringList>

namespace Utils {

namespace {
const int KContactRole = 320;
const int KContactKind = 1;
} // namespace

BlfSelectionHandler::BlfSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                                         QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{
}

BlfSelectionHandler::~BlfSelectionHandler() = default;

QString BlfSelectionHandler::selectionAsString() const
{
    QStringList ids;
    // Objects that are not contacts are skipped, so contacts with ids 7 and 12 give "7,12", and an
    // empty selection gives an empty string.
    for (QObject* object : selection()) {
        if (const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(object))
            ids.append(QString::number(contact->getId()));
    }
    return ids.join(QLatin1Char(','));
}

int BlfSelectionHandler::objectRole() const
{
    return KContactRole;
}

bool BlfSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return index.isValid() && index.data(KItemKindRole).toInt() == KContactKind;
}

} // namespace Utils
