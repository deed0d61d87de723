/*
 * Keeps native Qt menus and menu bars in step with a MenuModel tree, and in the other direction
 * turns existing QActions into MenuItems. MenuAdapter creates one QAction per MenuItem and binds
 * its text, check, enabled and visible state, shortcut and icon. It then follows each mirrored
 * model's insert, remove, move and reset signals and recurses into submenu models. It shares
 * item-to-action, model-to-menu and item-to-binding maps that every cleanup path must keep
 * consistent, plus a flag that stops per-item teardown once the root model is dying.
 * connectAndAddMenu must register a model's menu before its rows are mirrored, because the row
 * handlers find their target menu through that map; MenuItemAdapter copies an action's state into
 * an item on every change and forwards the item's trigger back to the action.
 */
#include "Utils/Menu/menu_adapter.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

namespace Utils {
namespace Menu {

namespace {

using Orbic::Utils::PropertyNotifier;
using Orbic::Utils::PropertySetter;

} // namespace

// --- MenuAdapter ------------------------------------------------------------------------------------------------

MenuAdapter::MenuAdapter(MenuModel* model, QObject* menuOrMenuBar, uint windowContext)
    : QObject(model)
    , m_WindowContext(windowContext)
{
    // The adapter is a child of the model, so Qt deletes it together with the model.
    init(model, menuOrMenuBar);
}

// The menu's own action is linked to the item after the item's menu model has been mirrored into
// the menu, so the submenu entry shows the item's text and state.
MenuAdapter::MenuAdapter(MenuItem* item, QMenu* menu, uint windowContext)
    : QObject(item ? item->getCreateMenuModel(false) : nullptr)
    , m_WindowContext(windowContext)
{
    init(item ? item->getMenuModel() : nullptr, menu);
    if (item && menu && m_MenuObject)
        linkToAction(item, menu->menuAction());
}

// The target and model are stored before the early return, so the destructor and the destroyed
// handlers see them in every case.
void MenuAdapter::init(MenuModel* model, QObject* menuOrMenuBar)
{
    m_Model = model;
    m_MenuObject = menuOrMenuBar;
    if (!model) {
        // Nothing to mirror and nobody to own the adapter.
        APP_CHECK(model);
        deleteLater();
        return;
    }
    // The adapter dies with its model; the native menu keeps its actions then.
    connect(model, &QObject::destroyed, this, &MenuAdapter::onFollowedModelDestroyed);
    if (menuOrMenuBar)
        connect(menuOrMenuBar, &QObject::destroyed, this, &MenuAdapter::onMenuObjectDestroyed);

    if (auto* menu = qobject_cast<QMenu*>(menuOrMenuBar)) {
        connectAndAddMenu(model, menu);
        // An empty model gives first 0 and last -1, so the loop in handleRowsInserted does nothing
        // and later insertions fill the menu.
        handleRowsInserted(model, menu, 0, model->rowCount() - 1);
    } else if (auto* bar = qobject_cast<QMenuBar*>(menuOrMenuBar)) {
        // The top level of a bar is mirrored once; its submenus are followed.
        handleRowsInserted(model, bar, 0, model->rowCount() - 1);
    } else {
        APP_LOG(4) << "qobject_cast< QMenuBar * >( menuOrMenuBar ) failed. Returning from failed assertion";
    }
}

MenuAdapter::~MenuAdapter()
{
    // Logs when the target is gone while actions are still recorded.
    if (!(m_MenuObject || m_Actions.isEmpty()))
        APP_LOG(4) << "m_MenuObject || m_Actions.isEmpty() failed. Returning from failed assertion";
    // Each bar entry's action belongs to its entry QMenu, so releaseAction deletes the whole entry
    // menu from the bar.
    if (qobject_cast<QMenuBar*>(m_MenuObject.data())) {
        // The bar outlives the model it showed: its keys stop working and its entries go.
        for (const QPointer<QAction>& action : qAsConst(m_Actions)) {
            if (!action) {
                APP_LOG(4) << "action failed. Continuing/breaking with failed assertion";
                continue;
            }
            action->setShortcut(QKeySequence());
            releaseAction(action);
        }
    }
}

QAction* MenuAdapter::getAction(const MenuItem* item) const
{
    // The maps hold guarded pointers, so an unknown key and an already destroyed action or menu
    // both give null.
    return m_Actions.value(item).data();
}

QMenu* MenuAdapter::getMenu(const MenuModel* model) const
{
    return m_Menus.value(model).data();
}

void MenuAdapter::connectAndAddMenu(MenuModel* model, QMenu* menu)
{
    m_Menus.insert(model, menu);
    // UniqueConnection keeps a model registered again, for example after a reset or as a reused
    // submenu, from calling each slot twice.
    connect(model, &QAbstractItemModel::rowsInserted, this, &MenuAdapter::onRowsInserted, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MenuAdapter::onRowsRemoved,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsMoved, this, &MenuAdapter::onRowsMoved, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &MenuAdapter::onModelReseted,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::modelReset, this, &MenuAdapter::onModelResetDone, Qt::UniqueConnection);
    connect(model, &QObject::destroyed, this, &MenuAdapter::onFollowedModelDestroyed, Qt::UniqueConnection);
}

// Each row becomes a new top-level QMenu on a bar, or a new QAction owned by the menu; each item's
// submenu model is then mirrored recursively through createMenu.
void MenuAdapter::handleRowsInserted(MenuModel* model, QObject* menuOrMenuBar, int first, int last)
{
    APP_ASSERT_RETURN(model && menuOrMenuBar);
    auto* bar = qobject_cast<QMenuBar*>(menuOrMenuBar);
    auto* menu = qobject_cast<QMenu*>(menuOrMenuBar);
    for (int row = first; row <= last; ++row) {
        MenuItem* item = model->getItemAt(row);
        if (!item)
            continue;
        connect(item, &MenuItem::menuModelAboutToChange, this, &MenuAdapter::onMenuModelAboutToChange,
                Qt::UniqueConnection);

        QAction* action = nullptr;
        if (bar) {
            APP_CHECK(item->getLayoutItemType() == MenuBar::ItemType::EMenu);
            // The entry's own action is linked, so createMenu later finds the entry as
            // action->menu() and reuses it as the submenu.
            auto* entry = new QMenu(bar);
            bar->addMenu(entry);
            action = entry->menuAction();
        } else if (menu) {
            action = new QAction(menu);
            // In front of the first later row that is already shown, so that a block of rows lands in order.
            QAction* before = nullptr;
            // Example: shown rows A,B,C and X,Y inserted at rows 1..2 give A,X,Y,B,C; X finds Y
            // unshown and stops at B, and Y also stops at B, so the menu reads A,X,Y,B,C.
            for (int next = row + 1; next < model->rowCount() && !before; ++next)
                before = m_Actions.value(model->getItemAt(next)).data();
            // An action found in another menu is not a valid anchor here, so the new action is
            // appended instead.
            if (before && !menu->actions().contains(before))
                before = nullptr;
            menu->insertAction(before, action);
        } else {
            continue;
        }
        linkToAction(item, action);
        if (MenuModel* submenu = item->getMenuModel())
            createMenu(submenu, action);
    }
}

// Records the pair and drives the action from the item: triggering the action calls the item's
// trigger, and the item's properties flow into the action.
void MenuAdapter::linkToAction(MenuItem* item, QAction* action)
{
    APP_ASSERT_RETURN(item && action);
    m_Actions.insert(item, action);
    connect(item, &QObject::destroyed, this, &MenuAdapter::onItemDestroyed, Qt::UniqueConnection);
    connect(item, &MenuItem::aboutToBeDestroyed, this, &MenuAdapter::onItemAboutToBeDestroyed, Qt::UniqueConnection);

    action->setSeparator(item->isSeparator());
    action->setCheckable(item->isCheckable());
    CONNECT4(action, SIGNAL(triggered(bool)), item, SLOT(trigger()));

    // Everything collected in this list is deleted by dropBindings, which is how one item's
    // bindings end without touching the others.
    QList<QPointer<QObject>>& bindings = m_Bindings[item];
    // Text, check state, enabled and visible state: now and on every change.
    const struct
    {
        const char* name;
        QMetaType::Type type;
    } properties[] = {{"text", QMetaType::QString},
                      {"checked", QMetaType::Bool},
                      {"enabled", QMetaType::Bool},
                      {"visible", QMetaType::Bool}};
    for (const auto& property : properties) {
        // The notifier is a child of the item and watches one property; the setter writes each
        // value into the action's property of the same name.
        auto* notifier = new PropertyNotifier(item, property.name, property.type, item);
        new PropertySetter(action, property.name, notifier);
        bindings.append(notifier);
    }
    // A check mark set before the item became checkable still shows once it is.
    bindings.append(new QObject(item));
    // The plain QObject is the connection context, so deleting it in dropBindings also disconnects
    // this lambda.
    connect(item, &MenuItem::isCheckableChanged, bindings.last(), [item, action](bool checkable) {
        action->setCheckable(checkable);
        action->setChecked(item->isChecked());
    });

    // The item's window context bits must overlap the adapter's: an item with 0x1 under an adapter
    // with 0x2 gives 0, so it gets no shortcut and no updates.
    if (item->getWindowContext() & m_WindowContext) {
        auto applyShortcut = [item, action]() { action->setShortcut(item->getShortcut(false)); };
        applyShortcut();
        connect(item, &MenuItem::shortcutChanged, action, applyShortcut);
        // The exposed shortcut also changes with the item's type (an entry with a submenu shows none).
        connect(item, &MenuItem::itemTypeChanged, action, applyShortcut);
    }

    // The icon source is read as a Qt resource path by prefixing ':'; an empty source leaves the
    // current icon in place.
    auto applyIcon = [item, action]() {
        if (!item->getIconSource().isEmpty())
            action->setIcon(QIcon(QLatin1Char(':') + item->getIconSource()));
    };
    applyIcon();
    connect(item, &MenuItem::iconSourceChanged, action, applyIcon);

    // This runs last, so a fixed shortcut set here (Preferences, Help) replaces the item's one
    // until the next shortcutChanged or itemTypeChanged.
    if (item->getLayoutItemType() != MenuBar::ItemType::EInvalid)
        setActionDetails(item, action);
}

// Sets menu roles, fixed shortcuts, shortcut contexts and checkability by layout type and id.
// Roles matter where Qt merges entries into an application menu, as on macOS; unlisted ids keep Qt
// defaults and an unknown type is only logged.
void MenuAdapter::setActionDetails(MenuItem* item, QAction* act)
{
    APP_ASSERT_RETURN(act);
    const int type = item->getLayoutItemType();
    const int id = item->getId();
    switch (type) {
    case MenuBar::ItemType::EProviderAction:
        switch (id) {
        case 0:  // About
        case 18: // Update Emergency Address
            act->setMenuRole(QAction::ApplicationSpecificRole);
            break;
        case 1: // Preferences
            act->setMenuRole(QAction::PreferencesRole);
            act->setShortcut(QKeySequence(QKeySequence::Preferences));
            act->setShortcutContext(Qt::ApplicationShortcut);
            break;
        case 10: // the contact-list sort and display entries
        case 11:
        case 12:
        case 13:
        case 14:
            act->setCheckable(true);
            break;
        case 17: // Help
            act->setShortcut(QKeySequence(QKeySequence::HelpContents));
            act->setShortcutContext(Qt::WidgetShortcut);
            break;
        default:
            break;
        }
        break;
    case MenuBar::ItemType::EMenuBarAction:
        switch (id) {
        case MenuBar::ActionId::EQuit:
            act->setMenuRole(QAction::QuitRole);
            act->setShortcutContext(Qt::WidgetShortcut);
            break;
        case MenuBar::ActionId::ESignOut:
            act->setShortcutContext(Qt::WidgetShortcut);
            act->setMenuRole(QAction::ApplicationSpecificRole);
            break;
        case MenuBar::ActionId::ESignIn:
        case MenuBar::ActionId::ECancelSignIn:
            act->setMenuRole(QAction::ApplicationSpecificRole);
            break;
        default:
            break;
        }
        break;
    case MenuBar::ItemType::EOrbicAction:
    case MenuBar::ItemType::ECommsWindowAction:
    case MenuBar::ItemType::EMenu:
    case MenuBar::ItemType::EText:
    case MenuBar::ItemType::ESeparator:
        break;
    default:
        APP_LOG(4) << "invalid type: " << MenuBar::ItemType::toString(type);
        APP_LOG(4) << "false failed";
        break;
    }
}

// A bar entry's own action already returns its entry menu, which is then reused; any other action
// gets a new QMenu parented to the widget that owns the action.
void MenuAdapter::createMenu(MenuModel* model, QAction* action)
{
    if (!model || !action)
        return;
    QWidget* actionParent = qobject_cast<QWidget*>(action->parent());
    APP_CHECK(actionParent);
    QMenu* submenu = action->menu();
    if (!submenu)
        submenu = new QMenu(actionParent);
    action->setMenu(submenu);
    // Copies the action's enabled state into the submenu, now and on change, so disabling the
    // entry also disables its menu.
    auto* notifier = new PropertyNotifier(action, "enabled", QMetaType::Bool, submenu);
    new PropertySetter(submenu, "enabled", notifier);
    connectAndAddMenu(model, submenu);
    handleRowsInserted(model, submenu, 0, model->rowCount() - 1);
}

void MenuAdapter::onRowsInserted(const QModelIndex&, int first, int last)
{
    // The target menu is looked up by sender; a model missing from m_Menus gives null and
    // handleRowsInserted returns at its assertion.
    auto* model = qobject_cast<MenuModel*>(sender());
    handleRowsInserted(model, m_Menus.value(model).data(), first, last);
}

// Connected to rowsAboutToBeRemoved, so the leaving items can still be read at these rows.
void MenuAdapter::onRowsRemoved(const QModelIndex&, int first, int last)
{
    auto* model = qobject_cast<MenuModel*>(sender());
    QMenu* menu = m_Menus.value(model).data();
    APP_ASSERT_RETURN(model && menu);
    for (int row = first; row <= last; ++row) {
        MenuItem* item = model->getItemAt(row);
        if (!item)
            continue;
        if (QAction* action = m_Actions.value(item).data())
            menu->removeAction(action);
        cleanUp(item);
    }
}

void MenuAdapter::onRowsMoved(const QModelIndex&, int first, int last, const QModelIndex&, int row)
{
    auto* model = qobject_cast<MenuModel*>(sender());
    QMenu* menu = m_Menus.value(model).data();
    APP_ASSERT_RETURN(model && menu);
    const QList<QAction*> actions = menu->actions();
    // Menu actions are treated as lining up one to one with model rows; a range outside the menu's
    // actions is ignored.
    if (first < 0 || last >= actions.size() || first > last)
        return;
    const QList<QAction*> block = actions.mid(first, last - first + 1);
    // Example: actions a,b,c,d,e with first 1, last 2 and row 4 give block b,c and anchor e;
    // moving b then c before e yields a,d,b,c,e.
    QAction* before = row >= 0 && row < actions.size() ? actions.at(row) : nullptr;
    for (QAction* action : block) {
        menu->removeAction(action);
        menu->insertAction(before, action);
    }
}

void MenuAdapter::onModelReseted()
{
    auto* model = qobject_cast<MenuModel*>(sender());
    APP_ASSERT_RETURN(model);
    // The menu and its connections stay (removeMenu false) and only the items' actions go, so
    // onModelResetDone can refill the same menu.
    cleanUp(model, false);
}

void MenuAdapter::onModelResetDone()
{
    auto* model = qobject_cast<MenuModel*>(sender());
    if (model && model->rowCount() > 0)
        handleRowsInserted(model, m_Menus.value(model).data(), 0, model->rowCount() - 1);
}

// Detaching the submenu first means createMenu builds a fresh menu, while cleanUp(oldModel, true)
// deletes the old one through m_Menus.
void MenuAdapter::onMenuModelAboutToChange(MenuModel* oldModel, MenuModel* newModel)
{
    auto* item = qobject_cast<MenuItem*>(sender());
    QAction* action = m_Actions.value(item).data();
    APP_ASSERT_RETURN(action);
    action->setMenu(nullptr);
    if (oldModel)
        cleanUp(oldModel, true);
    if (newModel)
        createMenu(newModel, action);
}

// The target went with its actions and submenus, so the maps are emptied to keep anything from
// being released again, and the adapter deletes itself.
void MenuAdapter::onMenuObjectDestroyed()
{
    m_MenuObject = nullptr;
    m_Actions.clear();
    m_Menus.clear();
    m_Bindings.clear();
    deleteLater();
}

// take removes the entry before deleting; bindings whose objects are already gone read null, and
// deleting null does nothing.
void MenuAdapter::dropBindings(MenuItem* item)
{
    const QList<QPointer<QObject>> bindings = m_Bindings.take(item);
    for (const QPointer<QObject>& binding : bindings)
        delete binding.data();
}

void MenuAdapter::onItemAboutToBeDestroyed()
{
    // A dying item must not write its fallback values (empty text, hidden) into the action it leaves behind.
    dropBindings(static_cast<MenuItem*>(sender()));
}

void MenuAdapter::onItemDestroyed(QObject* item)
{
    // An item destroyed while its model goes on (removed rows were already cleaned up).
    if (m_ModelGone)
        return;
    // Binding objects are children of the item and died with it, so only the entry is dropped; the
    // action loses its key at once and is released.
    m_Bindings.remove(item);
    QPointer<QAction> action = m_Actions.take(item);
    if (action) {
        action->setShortcut(QKeySequence());
        releaseAction(action);
    }
}

void MenuAdapter::onFollowedModelDestroyed(QObject* model)
{
    // The guarded pointer may already be cleared when destroyed is emitted, hence the null test.
    // The flag keeps onItemDestroyed from releasing actions while the model's items die with it.
    if (model == static_cast<QObject*>(m_Model.data()) || m_Model.isNull()) {
        // The mirrored model goes, and this adapter with it: the native menu keeps what it shows.
        m_ModelGone = true;
        return;
    }
    if (m_ModelGone)
        return;
    // A submenu model destroyed elsewhere: its native menu goes too.
    QPointer<QMenu> menu = m_Menus.take(model);
    if (!menu)
        return;
    // Actions that show this menu are detached first so none keeps pointing at a menu pending
    // deletion.
    for (auto it = m_Actions.constBegin(); it != m_Actions.constEnd(); ++it) {
        if (it.value() && it.value()->menu() == menu)
            it.value()->setMenu(nullptr);
    }
    menu->deleteLater();
}

// A submenu's own action is released by deleting its menu, which takes the action with it; the
// target menu's own action is left alone, and any other action is deleted later.
void MenuAdapter::releaseAction(QAction* action)
{
    // A menu's own action belongs to its menu: release the menu instead.
    auto* ownerMenu = qobject_cast<QMenu*>(action->parent());
    if (ownerMenu && ownerMenu->menuAction() == action && ownerMenu != m_MenuObject.data())
        ownerMenu->deleteLater();
    else if (!(ownerMenu && ownerMenu->menuAction() == action))
        action->deleteLater();
}

// Undoes linkToAction for one item and recurses into its submenu model. Disconnecting first means
// later signals from the item, including destroyed, no longer reach the adapter.
void MenuAdapter::cleanUp(MenuItem* menuItem)
{
    APP_ASSERT_RETURN(menuItem);
    disconnect(menuItem, nullptr, this, nullptr);
    dropBindings(menuItem);
    QPointer<QAction> action = m_Actions.take(menuItem);
    if (action) {
        // The key must stop working now, not when the action is deleted; the item no longer drives the action.
        disconnect(menuItem, nullptr, action, nullptr);
        action->setShortcut(QKeySequence());
        releaseAction(action);
    }
    if (MenuModel* submenu = menuItem->getMenuModel())
        cleanUp(submenu, true);
}

// With removeMenu the model is no longer followed and its menu is deleted, unless that menu is the
// adapter's own target.
void MenuAdapter::cleanUp(MenuModel* menuModel, bool removeMenu)
{
    APP_ASSERT_RETURN(menuModel);
    const QList<MenuItem*> items = menuModel->getItems();
    for (MenuItem* item : items)
        cleanUp(item);
    if (removeMenu) {
        disconnect(menuModel, nullptr, this, nullptr);
        QPointer<QMenu> menu = m_Menus.take(menuModel);
        if (menu && menu != m_MenuObject.data())
            menu->deleteLater();
    }
}

// --- MenuItemAdapter --------------------------------------------------------------------------------------------

MenuItemAdapter::MenuItemAdapter(MenuItem* item, QAction* action)
    : QObject(item ? static_cast<QObject*>(item) : static_cast<QObject*>(action))
{
    // Parented to the item, or to the action when there is no item, so the adapter lives as long
    // as that object.
    bind(item, action);
}

MenuItemAdapter::MenuItemAdapter(MenuItem* item, QMenu* menu)
    : QObject(item ? static_cast<QObject*>(item) : static_cast<QObject*>(menu))
{
    // The item is bound to the menu's own action, then one new item per action in the menu is
    // added to the item's menu model.
    bind(item, menu ? menu->menuAction() : nullptr);
    if (item)
        createSubItems(item->getMenuModel(), menu);
}

MenuItemAdapter::MenuItemAdapter(MenuModel* model, QMenu* menu)
    : QObject(model ? static_cast<QObject*>(model) : static_cast<QObject*>(menu))
{
    createSubItems(model, menu);
}

MenuItemAdapter::~MenuItemAdapter() = default;

// With no item the adapter ends itself, unless a parent exists that will delete it.
void MenuItemAdapter::bind(MenuItem* item, QAction* action)
{
    if (!item) {
        APP_LOG(4) << "menuItem failed. Returning from failed assertion";
        if (!parent())
            deleteLater();
        return;
    }
    m_MenuItem = item;
    // Decided once at binding: the action's shortcut is copied only when the item had no shortcut
    // of its own.
    m_AdoptShortcut = item->getShortcut(true).isEmpty();
    if (!action) {
        updateMenuItem(nullptr); // logs the missing action
        return;
    }
    CONNECT4(action, SIGNAL(changed()), this, SLOT(onQActionChanged()));
    // Signal to signal: triggering the item emits the action's triggered, so code listening on the
    // action reacts to the item.
    CONNECT4(item, SIGNAL(triggered(bool)), action, SIGNAL(triggered(bool)));
    updateMenuItem(action);
}

void MenuItemAdapter::onQActionChanged()
{
    updateMenuItem(qobject_cast<QAction*>(sender()));
}

// Runs on binding and on each changed signal of the action. Empty action text is not copied, so
// the item keeps its own text.
void MenuItemAdapter::updateMenuItem(QAction* action)
{
    APP_ASSERT_RETURN(action);
    MenuItem* item = m_MenuItem.data();
    if (!item)
        return;
    item->setIsSeparator(action->isSeparator());
    item->setIsCheckable(action->isCheckable());
    item->setIsChecked(action->isChecked());
    if (!action->text().isEmpty())
        item->setText(action->text());
    if (m_AdoptShortcut)
        item->setShortcut(action->shortcut());
    // Enabled and visible go through the item's aggregator with the action passed as the source,
    // not set on the item directly.
    item->getAggregator()->setEnabled(action->isEnabled(), action);
    item->getAggregator()->setVisible(action->isVisible(), action);
}

// Only the menu's direct actions become items, each appended and bound by a MenuItemAdapter that
// is the new item's child; submenu contents are not walked.
void MenuItemAdapter::createSubItems(MenuModel* menuModel, QMenu* menu)
{
    APP_ASSERT_RETURN(menu && menuModel);
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        MenuItem* item = menuModel->createMenuItem(QString());
        new MenuItemAdapter(item, action);
        menuModel->addMenuItem(item, -1);
    }
}

} // namespace Menu
} // namespace Utils
