/*
 * Adapts the shared selection handling to contact rows. Only rows whose kind role equals
 * KContactKind can be selected, and the selected object of a row is the one under KContactRole.
 * The selection can be read out in two ways: as the comma-joined ids of the matching stored
 * contacts, or as the distinct selected contacts that are not search results.
 */
#include "Utils/contact_selection_handler.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>

#include <QStringList>

namespace Utils {

namespace {
const int KContactKind = 1;
const int KContactRole = 320;
} // namespace

ContactSelectionHandler::ContactSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                                                 const Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                                 QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
    , m_contacts(contacts)
{
}

ContactSelectionHandler::~ContactSelectionHandler() = default;

QString ContactSelectionHandler::selectionAsString() const
{
    QStringList ids;
    const Orbic::Contacts::Contacts* store = m_contacts.Ptr();
    // Without a store no contact can be matched, so the result is an empty string.
    if (!store)
        return QString();
    for (QObject* object : selection()) {
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(object);
        // A selected contact counts only through the store's similar contact; one the store does
        // not match is dropped. Ids are not deduplicated here.
        const Orbic::Contacts::IContact* stored = contact ? store->getSimilarContact(contact) : nullptr;
        if (stored)
            ids.append(QString::number(stored->getId()));
    }
    return ids.join(QLatin1Char(','));
}

int ContactSelectionHandler::objectRole() const
{
    return KContactRole;
}

bool ContactSelectionHandler::isSelectable(const QModelIndex& index) const
{
    // Invalid indexes and rows of any other kind cannot be selected.
    return index.isValid() && index.data(KItemKindRole).toInt() == KContactKind;
}

QList<Orbic::Contacts::IContact*> ContactSelectionHandler::selectionAsContacts() const
{
    QList<Orbic::Contacts::IContact*> contacts;
    for (QObject* object : selection()) {
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object);
        // Unlike selectionAsString(), this does not consult the store; duplicates are kept out by
        // pointer.
        if (contact && !contact->isSearchResult() && !contacts.contains(contact))
            contacts.append(contact);
    }
    return contacts;
}

} // namespace Utils
