#pragma once

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
namespace Utils {
class PropertyNotifier;
}
} // namespace Orbic

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuModel;
}

// Fills the "Call As" menu with one entry per executive the user assists and follows the executives model and the
// main window's executive call contact. The entries arrive with the executive submenus; until then the menu holds
// only its label.
class ExecutiveHandler : public QObject
{
    Q_OBJECT

public:
    ExecutiveHandler(Utils::MenuActionStore* store, QAbstractItemModel* executives,
                     Orbic::Utils::PropertyNotifier* executiveCallContact, Utils::Menu::MenuModel* menu, QObject* parent)
        : QObject(parent)
        , m_Store(store)
        , m_Executives(executives)
        , m_ExecutiveCallContact(executiveCallContact)
        , m_Menu(menu)
    {
    }

    Utils::MenuActionStore* getStore() const { return m_Store; }
    QAbstractItemModel* getExecutives() const { return m_Executives.data(); }
    Orbic::Utils::PropertyNotifier* getExecutiveCallContact() const { return m_ExecutiveCallContact; }
    Utils::Menu::MenuModel* getMenu() const { return m_Menu.data(); }

private:
    Utils::MenuActionStore* m_Store;
    QPointer<QAbstractItemModel> m_Executives;
    Orbic::Utils::PropertyNotifier* m_ExecutiveCallContact;
    QPointer<Utils::Menu::MenuModel> m_Menu;
};

// Fills the Transfer To menu with transfer-to-executive entries and follows the session's call. The entries
// arrive with the executive submenus; until then the place stays empty.
class ExecutiveTransferHandler : public QObject
{
    Q_OBJECT

public:
    ExecutiveTransferHandler(Utils::MenuActionStore* store, QAbstractItemModel* executives,
                             Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                             Orbic::Controllers::CommunicationSession* session, Utils::Menu::MenuModel* menu,
                             QObject* parent)
        : QObject(parent)
        , m_Store(store)
        , m_Executives(executives)
        , m_Contacts(contacts)
        , m_Session(session)
        , m_Menu(menu)
    {
    }

    Utils::MenuActionStore* getStore() const { return m_Store; }
    QAbstractItemModel* getExecutives() const { return m_Executives.data(); }
    Orbic::Controllers::CommunicationSession* getSession() const { return m_Session; }
    Utils::Menu::MenuModel* getMenu() const { return m_Menu.data(); }

private:
    Utils::MenuActionStore* m_Store;
    QPointer<QAbstractItemModel> m_Executives;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    Orbic::Controllers::CommunicationSession* m_Session;
    QPointer<Utils::Menu::MenuModel> m_Menu;
};

} // namespace Utils
