/*
 * Mirrors the contacts manager's user groups into the Groups menu model. m_Groups and the menu's
 * rows are kept index for index, so a group's position in the list is the row of its entry. An
 * added group is placed by its order, and a removed group loses its row. After either, the
 * submenus of the changed group and of its neighbours at the ends of the list are rebuilt through
 * the actions helper. Any group's qValueChanged restarts a single-shot timer whose timeout
 * re-sorts the list and the menu together, move by move.
 */
#include "Utils/Menu/groups_handler.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/actions_helper.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

#include <QAction>
#include <QEvent>
#include <QTimer>

namespace Utils {

GroupsHandler::GroupsHandler(Menu::MenuModel* menu, Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                             Providers::Factory* factory, QObject* parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_ActionsHelper(new ActionsHelper(contacts, factory))
    , m_GroupQChangeTimer(new QTimer(this))
{
    // Single-shot with the default zero interval: each qValueChanged restarts it, so a burst of
    // changes leads to one re-sort once the event loop runs again.
    m_GroupQChangeTimer->setSingleShot(true);
    APP_LOG(2) << this;
    // The entries' texts are translated again on a language change.
    QObjectLanguageChange::registerObject(this);
    // Without a menu or a contacts manager, the handler stays empty and unconnected.
    APP_ASSERT_RETURN(m_Menu);
    Orbic::Contacts::Contacts* cm = contacts.Ptr();
    APP_ASSERT_RETURN(cm);
    CONNECT3(this, cm, SIGNAL(groupAdded( Orbic::Contacts::GroupPtr )), SLOT(onGroupAdded( Orbic::Contacts::GroupPtr )));
    CONNECT3(this, cm, SIGNAL(groupRemoved( Orbic::Contacts::GroupPtr )),
             SLOT(onGroupRemoved( Orbic::Contacts::GroupPtr )));
    connect(m_GroupQChangeTimer, &QTimer::timeout, this, &GroupsHandler::onGroupQChangeTimerTimeout);
    // Groups that already exist go through the same path as later ones, so the list is in order
    // from the start.
    const QList<Orbic::Contacts::GroupPtr> groups = cm->getGroups();
    for (const Orbic::Contacts::GroupPtr& group : groups)
        onGroupAdded(group);
}

GroupsHandler::~GroupsHandler()
{
    APP_LOG(2) << this;
    delete m_ActionsHelper;
}

// Matches by the group object's address, not by id; gives -1 when the group is not listed.
int GroupsHandler::positionOf(const Orbic::Contacts::GroupPtr& group) const
{
    for (int i = 0; i < m_Groups.size(); ++i) {
        if (m_Groups.at(i).Ptr() == group.Ptr())
            return i;
    }
    return -1;
}

void GroupsHandler::onGroupAdded(Orbic::Contacts::GroupPtr gPtr)
{
    APP_ASSERT_RETURN(!gPtr.isNull());
    // The built-in groups get no entry and no connection.
    if (gPtr->getId() == ActionsHelper::KAllContactsGroupId || gPtr->getId() == ActionsHelper::KFavoritesGroupId)
        return;
    CONNECT4(gPtr.Ptr(), SIGNAL(qValueChanged()), m_GroupQChangeTimer, SLOT(start()));
    int position = m_Groups.size();
    // Inserts before the first group whose order is equal or greater; with orders 1, 3, 5, a new
    // group of order 3 goes to position 1, ahead of the existing 3. Null entries are passed over.
    for (int i = 0; i < m_Groups.size(); ++i) {
        if (!m_Groups.at(i).isNull() && m_Groups.at(i)->getOrder() >= gPtr->getOrder()) {
            position = i;
            break;
        }
    }
    m_Groups.insert(position, gPtr);
    Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
    m_Menu->addMenuItem(entry, position);
    // The entry's text follows the group's name.
    auto* name = new Orbic::Utils::PropertyNotifier(gPtr.Ptr(), "name", QMetaType::QString, entry);
    new Orbic::Utils::PropertySetter(entry, "text", name);
    updateThisAndNeighbourGroups({position}, false);
    APP_LOG(1) << "added ( " << gPtr.Ptr() << " ) with name: " << gPtr->getName();
}

void GroupsHandler::onGroupRemoved(Orbic::Contacts::GroupPtr group)
{
    APP_ASSERT_RETURN(!group.isNull());
    APP_LOG(1) << "removed ( " << group.Ptr() << " ) with name: " << group->getName();
    // Runs while the group is still in m_Groups, so positionOf still finds it, and the menu row at
    // that position is removed inside this call.
    updateThisAndNeighbourGroups({positionOf(group)}, true);
    // Walks backwards so that removeAt does not skip an entry; every copy of the group is removed.
    for (int i = m_Groups.size() - 1; i >= 0; --i) {
        if (m_Groups.at(i).Ptr() == group.Ptr())
            m_Groups.removeAt(i);
    }
}

void GroupsHandler::updateThisAndNeighbourGroups(const QList<int>& positions, bool removing)
{
    QList<Orbic::Contacts::GroupPtr> collected;
    // Gathers each group at most once and ignores positions out of range and null entries.
    const auto collect = [this, &collected](int p) {
        if (p < 0 || p >= m_Groups.size() || m_Groups.at(p).isNull())
            return;
        for (const Orbic::Contacts::GroupPtr& known : qAsConst(collected)) {
            if (known.Ptr() == m_Groups.at(p).Ptr())
                return;
        }
        collected.append(m_Groups.at(p));
    };
    for (int p : positions) {
        if (p == -1) {
            APP_LOG(4) << "index != -1 failed. Continuing/breaking with failed assertion";
            continue;
        }
        // A removed group's own submenu is not rebuilt, since its row is about to go.
        if (!removing)
            collect(p);
        // At either end of the list a change changes which moves the neighbour has.
        if (p == 0 || p == m_Groups.size() - 1) {
            collect(p - 1);
            collect(p + 1);
        }
    }
    for (const Orbic::Contacts::GroupPtr& group : qAsConst(collected))
        updateActions(group);
    // Rows are removed only after the submenus are rebuilt, while m_Groups still matches the menu
    // row for row.
    if (removing) {
        for (int p : positions) {
            if (p >= 0 && p < m_Menu->rowCount())
                m_Menu->removeMenuItem(p);
        }
    }
}

void GroupsHandler::updateActions(const Orbic::Contacts::GroupPtr& group)
{
    // The group's list position is its menu row, because the two are kept in step.
    const int row = positionOf(group);
    Menu::MenuItem* menuItem = m_Menu ? m_Menu->getItemAt(row) : nullptr;
    APP_ASSERT_RETURN(menuItem);
    Menu::MenuModel* menuModel = menuItem->getCreateMenuModel(false);
    APP_ASSERT_RETURN(menuModel);
    // The submenu is rebuilt from scratch: each action is reparented to its new entry, joined to
    // it by an adapter, and appended at the end.
    menuModel->clear();
    APP_ASSERT_RETURN(m_ActionsHelper);
    const QList<QAction*> actions = m_ActionsHelper->createGroupActions(group.Ptr(), nullptr, false);
    for (QAction* action : actions) {
        Menu::MenuItem* item = menuModel->createMenuItem(QString());
        action->setParent(item);
        new Menu::MenuItemAdapter(item, action);
        menuModel->addMenuItem(item, -1);
    }
}

void GroupsHandler::onGroupQChangeTimerTimeout()
{
    APP_CHECK(m_Groups.count() == m_Menu->rowCount());
    APP_LOG(1) << "groups: " << m_Groups.count() << " / " << m_Menu->rowCount();
    // A null group sorts as order 0.
    const auto order = [this](int i) { return m_Groups.at(i).isNull() ? 0 : m_Groups.at(i)->getOrder(); };
    // The group with the greatest order goes last first; then a selection sort moves the smallest
    // remaining group to each place. With orders 5, 1, 3, the first step gives 1, 3, 5 and the
    // sort makes no further moves.
    if (!m_Groups.isEmpty()) {
        int greatest = 0;
        for (int i = 1; i < m_Groups.size(); ++i) {
            if (order(i) > order(greatest))
                greatest = i;
        }
        if (greatest != m_Groups.size() - 1)
            moveGroup(greatest, m_Groups.size() - 1);
    }
    for (int i = 0; i < m_Groups.size(); ++i) {
        int smallest = i;
        for (int j = i + 1; j < m_Groups.size(); ++j) {
            if (order(j) < order(smallest))
                smallest = j;
        }
        if (smallest != i)
            moveGroup(smallest, i);
    }
}

void GroupsHandler::moveGroup(int from, int to)
{
    // The list and the menu move together, so rows keep matching positions; the groups at both
    // ends of the move then get their submenus rebuilt.
    m_Groups.move(from, to);
    m_Menu->moveItem(from, to);
    updateThisAndNeighbourGroups({from, to}, false);
}

bool GroupsHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Iterates a copy of the list, and only the submenus are rebuilt; the entries' titles
        // follow the group names.
        const QList<Orbic::Contacts::GroupPtr> groups = m_Groups;
        for (const Orbic::Contacts::GroupPtr& group : groups)
            updateActions(group);
    }
    return QObject::event(event);
}

} // namespace Utils
