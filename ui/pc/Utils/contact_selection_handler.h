#pragma once

#include "Utils/selection_handler_base.h"

#include <Orbic/Utils/SharedPointer.h>

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Orbic

namespace Utils {

// The selection of the contact list and of search results (rows of kind 1, the contact in role 320).
class ContactSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    ContactSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                            const Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                            QObject* parent);
    ~ContactSelectionHandler() override;

    // The ids of the stored contacts of the selection, joined with "," ("17,4,230").
    Q_INVOKABLE QString selectionAsString() const override;
    int objectRole() const override;
    bool isSelectable(const QModelIndex& index) const override;

    // The selected contacts that belong to the contact list (search results that stand outside it are left out).
    QList<Orbic::Contacts::IContact*> selectionAsContacts() const;

private:
    Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
};

} // namespace Utils
