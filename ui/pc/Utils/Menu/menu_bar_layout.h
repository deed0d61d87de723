#pragma once

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_identifiers.h"

#include <QList>

namespace Utils {

// What one menu bar holds, as a tree of plain items: the menu bar of a window, a nested list of actions that a
// menu embeds, or one single menu. The tree is built in code from the window context and the layout context;
// nothing is read from files. The layout holds no objects, votes or texts: the menu-bar handler turns it into menu
// items, builds the nested layouts of ELayout items when it fills their menus and asks the handlers of EActionGroup
// places and of the menus left empty to fill them. A value class, copied freely.
class MenuBarLayout
{
public:
    // One entry of the tree. Its id means something only together with its type: a core action id, an
    // application action id, a menu-bar action, a communications-window action type, a group, a menu, a nested
    // context or a label; NoId for a separator.
    class Item
    {
    public:
        Item(uint windowContext, int type, int id, int shortcut = KeyboardShortcuts::sNone,
             uint visibilityContext = uint(MenuBar::WindowContext::EAllContexts),
             int context = MenuBar::Context::EInvalid);

        int getType() const { return m_type; }
        int getId() const { return m_id; }
        // Filled only for EMenu items.
        const QList<Item>& getSubItems() const { return m_subItems; }
        QList<Item>& getSubItems() { return m_subItems; }
        int getShortcut() const { return m_shortcut; }
        // The same, under the name the menu object model reads.
        int getShortcutId() const { return m_shortcut; }
        uint getWindowContext() const { return m_windowContext; }
        uint getVisibilityContext() const { return m_visibilityContext; }
        int getContext() const { return m_context; }

    private:
        int m_type;
        int m_id;
        QList<Item> m_subItems;
        int m_shortcut;
        uint m_windowContext;
        uint m_visibilityContext;
        int m_context;
    };

    // The layout of a context for a window. With context EInvalid the context follows from the window context
    // (main window, communications window and login window only).
    MenuBarLayout(uint windowContext, MenuBar::Context::Value context);
    // A layout whose only top-level item is the menu, with the entries it has in the window's context.
    MenuBarLayout(uint windowContext, MenuBar::MenuId::Value menuId);

    uint getWindowContext() const { return m_windowContext; }
    const QList<Item>& getSubItems() const { return m_items; }
    QList<Item>& getSubItems() { return m_items; }

    // How many items of that type and id the tree holds. A matching item is not descended into; nested layouts
    // are not expanded.
    int countItems(int type, int id) const;
    // The entries that can be linked to actions, depth first: every action item, labels unless `emptyMenusAsItems`
    // is set, and, when it is set, the menus that have no entries of their own (those filled at run time).
    QList<Item> getActionItems(bool emptyMenusAsItems) const;

private:
    int getContext() const;
    void createLayout(int context);
    Item createSubItems(Item parent, int context) const;
    void addSignInOutItems(QList<Item>& items) const;
    Item menuItem(int menuId, int context) const;

    uint m_windowContext;
    QList<Item> m_items;
};

} // namespace Utils
