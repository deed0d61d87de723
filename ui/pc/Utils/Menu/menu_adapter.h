#pragma once

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace Utils {
namespace Menu {

class MenuItem;
class MenuModel;

// Mirrors a menu model, with all its submenus, into a native QMenu or QMenuBar: one QAction per item, one QMenu per
// submenu model. The native menu follows row insertions, removals and moves, model resets, submenu swaps and every
// change of an item's text, check state, enabled and visible state, icon and shortcut (the shortcut only when the
// item's window context shares a bit with the adapter's).
//
// The adapter is a child of the model it mirrors and dies with it; the native menu then keeps its actions. When the
// native menu is destroyed first, the adapter releases itself. The top level of a QMenuBar is mirrored once and not
// followed (its submenus are).
class MenuAdapter : public QObject
{
    Q_OBJECT

public:
    MenuAdapter(Utils::Menu::MenuModel* model, QObject* menuOrMenuBar, uint windowContext);
    // For an existing QMenu standing for the item: mirrors the item's submenu model (made when missing) into the
    // menu, and links the item to the menu's own action, so that title, icon and state follow the item.
    MenuAdapter(Utils::Menu::MenuItem* item, QMenu* menu, uint windowContext);
    ~MenuAdapter() override;

    QObject* getMenuObject() const { return m_MenuObject.data(); }
    uint getWindowContext() const { return m_WindowContext; }
    // The action that shows the item, or null.
    QAction* getAction(const Utils::Menu::MenuItem* item) const;
    // The native menu that shows the model's rows, or null.
    QMenu* getMenu(const Utils::Menu::MenuModel* model) const;

private slots:
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onRowsMoved(const QModelIndex& parent, int first, int last, const QModelIndex& destination, int row);
    void onModelReseted();
    void onModelResetDone();
    void onMenuModelAboutToChange(Utils::Menu::MenuModel* oldModel, Utils::Menu::MenuModel* newModel);
    void onMenuObjectDestroyed();
    void onItemAboutToBeDestroyed();
    void onItemDestroyed(QObject* item);
    void onFollowedModelDestroyed(QObject* model);

private:
    void init(Utils::Menu::MenuModel* model, QObject* menuOrMenuBar);
    void connectAndAddMenu(Utils::Menu::MenuModel* model, QMenu* menu);
    void handleRowsInserted(Utils::Menu::MenuModel* model, QObject* menuOrMenuBar, int first, int last);
    void createMenu(Utils::Menu::MenuModel* model, QAction* action);
    void linkToAction(Utils::Menu::MenuItem* item, QAction* action);
    void setActionDetails(Utils::Menu::MenuItem* item, QAction* act);
    void cleanUp(Utils::Menu::MenuItem* menuItem);
    void cleanUp(Utils::Menu::MenuModel* menuModel, bool removeMenu);
    void releaseAction(QAction* action);
    void dropBindings(Utils::Menu::MenuItem* item);

    uint m_WindowContext;
    QPointer<QObject> m_MenuObject;
    QPointer<Utils::Menu::MenuModel> m_Model;
    bool m_ModelGone = false;
    // Keyed by object identity only: a key may name an object that is being destroyed.
    QHash<const QObject*, QPointer<QAction>> m_Actions;  // item -> the action that shows it
    QHash<const QObject*, QPointer<QMenu>> m_Menus;      // followed model -> the menu that shows its rows
    // The bindings made for an item (children of the item), released with its action.
    QHash<const QObject*, QList<QPointer<QObject>>> m_Bindings;
};

// Binds a menu item to a QAction that lives elsewhere: the action's separator, check state, text (when not empty),
// shortcut (when the item had none) and enabled and visible state flow into the item; triggering the item emits
// the action's triggered(bool) without toggling the action. The action votes into the item's enabler, so its votes
// vanish with it. The adapter is a child of its item (in the model-filling form, of the model).
class MenuItemAdapter : public QObject
{
    Q_OBJECT

public:
    MenuItemAdapter(Utils::Menu::MenuItem* item, QAction* action);
    // Binds the item to the menu's own action and fills the item's submenu model with the menu's actions.
    MenuItemAdapter(Utils::Menu::MenuItem* item, QMenu* menu);
    // Only fills the model with the menu's actions (one level: actions with submenus become plain bound items).
    MenuItemAdapter(Utils::Menu::MenuModel* model, QMenu* menu);
    ~MenuItemAdapter() override;

    Utils::Menu::MenuItem* getMenuItem() const { return m_MenuItem.data(); }
    // Copies the action's state into the item.
    void updateMenuItem(QAction* action);
    // Appends one bound item per action of the menu to the model.
    void createSubItems(Utils::Menu::MenuModel* menuModel, QMenu* menu);

private slots:
    void onQActionChanged();

private:
    void bind(Utils::Menu::MenuItem* item, QAction* action);

    QPointer<Utils::Menu::MenuItem> m_MenuItem;
    bool m_AdoptShortcut = false;
};

} // namespace Menu
} // namespace Utils
