#pragma once

#include "Utils/Menu/menu_item.h"

#include <QAbstractListModel>
#include <QList>

class QMenu;
class QTimer;

namespace Utils {

class AggregationVoter;

namespace Menu {

// One menu: an ordered list of menu items, shown to QML as a list model with the one role "menuItem", and at the
// same time a voter that tells the entry owning this menu whether it holds anything usable: enabled when some
// entry (not a label or separator) is enabled and visible, visible when some such entry is visible. A new, empty
// model votes false for both.
//
// Separators are tidied 5 ms after the last change: a separator shows only between two groups of visible entries.
// A pick anywhere below reaches the top model's triggered(MenuItem*). Items the model creates are its children;
// removing such an item deletes it later.
class MenuModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ getCount NOTIFY countChanged)

public:
    enum Roles { MenuItemRole = 257 };

    explicit MenuModel(QObject* parent, uint windowContext = uint(MenuBar::WindowContext::EAllContexts));
    ~MenuModel() override;

    uint getWindowContext() const { return m_windowContext; }

    // A new item (child of the model, the model's window context); not inserted.
    Utils::Menu::MenuItem* createMenuItem(const QString& text);
    // Inserts the item at the row (a row below 0 or past the end appends); null for a null item.
    Utils::Menu::MenuItem* addMenuItem(Utils::Menu::MenuItem* item, int row = -1);
    // A new separator at the row.
    Utils::Menu::MenuItem* addSeparator(int row = -1);
    void removeMenuItem(int index);
    void removeMenuItem(Utils::Menu::MenuItem* item);
    void moveItem(int fromIndex, int toIndex);
    void moveItem(Utils::Menu::MenuItem* item, int toIndex);
    // Removes every row in one reset.
    void clear();

    Q_INVOKABLE Utils::Menu::MenuItem* getItemAt(int index) const;
    QList<Utils::Menu::MenuItem*> getItems() const { return m_items; }
    Utils::AggregationVoter* getVoter() const { return m_voter; }
    int getCount() const { return m_items.size(); }
    int indexOf(const Utils::Menu::MenuItem* item) const;
    // The first row at or after start whose item was made from that layout item type, or -1.
    int indexOfType(int layoutItemType, int start = 0) const;
    // No item other than labels and separators (and, with countLabels, none of those either).
    bool isEmpty(bool countLabels) const;

    // A model (window context: every window) mirroring the menu's actions, one bound item per action, with a
    // submenu model for each action that has a menu; null for a null menu.
    static Utils::Menu::MenuModel* createModelFromQMenu(QMenu* menu, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& modelIndex, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged(int count);
    void triggered(Utils::Menu::MenuItem* item);

private slots:
    void onMenuItemDestroyed();
    void onMenuItemTriggered(bool checked);
    void onMenuMenuItemTriggered(Utils::Menu::MenuItem* menuItem);
    void onCheckItems(bool);
    void onItemVisibleChanged(bool visible);
    void updateSeparatorVisibility();

private:
    struct Scan
    {
        bool empty = true;
        bool usable = false;
        bool seenVisible = false;
        bool hasLabels = false;
    };
    Scan scanItems(bool full) const;
    void removeItemRow(int row, bool disconnectItem);
    void takeRow(int row, bool disconnectItem);

    uint m_windowContext;
    QList<Utils::Menu::MenuItem*> m_items;
    Utils::AggregationVoter* m_voter;
    QTimer* m_separatorTimer;
};

} // namespace Menu
} // namespace Utils
