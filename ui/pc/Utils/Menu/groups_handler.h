#pragma once

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

namespace Providers {
class Factory;
}

namespace Utils {
namespace Menu {
class MenuModel;
}

// Fills the Groups menu of the menu bar with one entry per contact group and follows the groups. The entries
// arrive with the groups submenu; until then the menu stays as the layout made it, empty.
class GroupsHandler : public QObject
{
    Q_OBJECT

public:
    GroupsHandler(Utils::Menu::MenuModel* menu, Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                  Providers::Factory* factory, QObject* parent)
        : QObject(parent)
        , m_Menu(menu)
        , m_Contacts(contacts)
        , m_Factory(factory)
    {
    }

    Utils::Menu::MenuModel* getMenu() const { return m_Menu.data(); }
    Orbic::Contacts::Contacts* getContacts() const { return m_Contacts.Ptr(); }
    Providers::Factory* getFactory() const { return m_Factory; }

private:
    QPointer<Utils::Menu::MenuModel> m_Menu;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    Providers::Factory* m_Factory;
};

} // namespace Utils
