#pragma once

#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QTimer;

namespace Providers {
class Factory;
}

namespace Utils {
class ActionsHelper;

namespace Menu {
class MenuModel;
}

// Fills the Groups menu of the menu bar with one entry per contact group of the user (not the built-in ones), titled
// with the group's name and kept in the groups' order; each entry's submenu holds the group's edit, remove and
// move entries that apply at its place. Changes of order are gathered on one pass of the event loop and applied in
// one re-sort.
class GroupsHandler : public QObject
{
    Q_OBJECT

public:
    GroupsHandler(Utils::Menu::MenuModel* menu, Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                  Providers::Factory* factory, QObject* parent);
    ~GroupsHandler() override;

protected:
    bool event(QEvent* event) override;

private slots:
    void onGroupAdded(Orbic::Contacts::GroupPtr group);
    void onGroupRemoved(Orbic::Contacts::GroupPtr group);
    void onGroupQChangeTimerTimeout();

private:
    void updateActions(const Orbic::Contacts::GroupPtr& group);
    void updateThisAndNeighbourGroups(const QList<int>& positions, bool removing);
    void moveGroup(int from, int to);
    int positionOf(const Orbic::Contacts::GroupPtr& group) const;

    QPointer<Utils::Menu::MenuModel> m_Menu;
    Utils::ActionsHelper* m_ActionsHelper = nullptr;
    QList<Orbic::Contacts::GroupPtr> m_Groups;
    QTimer* m_GroupQChangeTimer = nullptr;
};

} // namespace Utils
