/*
 * Tracks which rows of the active-communications list are selected and turns them into contact ids
 * or contact objects. Rows of other kinds cannot be selected. The lookup slot moves the selection
 * to the top row once that row's call is in a call.
 */
#include "Utils/active_selection_handler.h"

#include "Utils/logging.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QStringList>

namespace Utils {

namespace {
const int KActiveCommunicationKind = 2;
const int KActiveCommunicationRole = 335;
const int KCallStateInACall = 3;
} // namespace

ActiveSelectionHandler::ActiveSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                                               QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{
}

ActiveSelectionHandler::~ActiveSelectionHandler() = default;

QString ActiveSelectionHandler::selectionAsString() const
{
    QStringList ids;
    // Sessions without a contact are skipped and repeats are kept, so two sessions with one
    // contact give, for example, "5,5".
    for (QObject* object : selection()) {
        const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(object);
        const auto* contact = session ? qobject_cast<const Orbic::Contacts::IContact*>(session->getContact()) : nullptr;
        if (contact)
            ids.append(QString::number(contact->getId()));
    }
    return ids.join(QLatin1Char(','));
}

QList<QObject*> ActiveSelectionHandler::selectionAsContacts() const
{
    QList<QObject*> contacts;
    for (QObject* object : selection()) {
        const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(object);
        QObject* contact = session ? session->getContact() : nullptr;
        // Unlike the string, this list drops repeats by comparing pointers.
        if (contact && !contacts.contains(contact))
            contacts.append(contact);
    }
    return contacts;
}

int ActiveSelectionHandler::objectRole() const
{
    return KActiveCommunicationRole;
}

bool ActiveSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return index.isValid() && index.data(KItemKindRole).toInt() == KActiveCommunicationKind;
}

void ActiveSelectionHandler::activeSelectionSessionLookup()
{
    APP_LOG(2) << "Looking for the active communication to select";
    APP_ASSERT_RETURN(model() && selectionModel());
    // Only the first row is checked; an empty model leaves the selection as it was.
    const QModelIndex first = model()->index(0, 0);
    if (!first.isValid())
        return;
    const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(objectAt(first));
    if (!session || !session->callActive())
        return;
    const Orbic::MediaEngine::Call call = session->getCall();
    // An active call is not enough: the call must also be in state 3, and any other call state
    // leaves the selection unchanged.
    if (!call || call->getCallState() != KCallStateInACall)
        return;
    APP_LOG(2) << "Found comm session to be selected!";
    // Toggling first makes the model report a change even when this row was already selected;
    // ClearAndSelect then leaves it as the only selected row.
    selectionModel()->select(first, QItemSelectionModel::Toggle);
    selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
}

} // namespace Utils
