/*
 * Provides a flat list model of MenuItem pointers, exposed to QML through a single "menuItem"
 * role. The model owns a voter that tells a parent entry's enabler whether any real entry is
 * visible and usable. Inserts, removals and moves restart a 5 ms single-shot timer, so separator
 * visibility is recomputed once per burst of changes. Count, enabled and visibility changes rescan
 * the items. Removal deletes only items parented to the model; an item that is itself being
 * destroyed merely loses its rows. createModelFromQMenu mirrors a QMenu tree through
 * MenuItemAdapter.
 */
#include "Utils/Menu/menu_model.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace Utils {
namespace Menu {

MenuModel::MenuModel(QObject* parent, uint windowContext)
    : QAbstractListModel(parent)
    , m_windowContext(windowContext)
    , m_voter(new AggregationVoter(static_cast<QObject*>(this)))
    , m_separatorTimer(new QTimer(this))
{
    m_separatorTimer->setSingleShot(true);
    m_separatorTimer->setInterval(5);
    connect(this, &MenuModel::countChanged, this, [this](int count) { onCheckItems(count != 0); });
    // A new model is empty, so its voter starts disabled and hidden. For example, an empty submenu
    // under an EVisible entry hides that entry.
    onCheckItems(false);
    connect(m_separatorTimer, &QTimer::timeout, this, &MenuModel::updateSeparatorVisibility);
}

MenuModel::~MenuModel() = default;

MenuItem* MenuModel::createMenuItem(const QString& text)
{
    return new MenuItem(text, this, m_windowContext);
}

MenuItem* MenuModel::addMenuItem(MenuItem* item, int row)
{
    APP_ASSERT_RETURN_VALUE(item, nullptr);
    // Out-of-range rows append: with 3 items, both -1 and 99 insert at row 3.
    if (row < 0 || row > m_items.size())
        row = m_items.size();

    // UniqueConnection lets the same item sit in several rows without doubled slots. Separators
    // get only this link, since they never trigger and scans skip them.
    connect(item, &MenuItem::aboutToBeDestroyed, this, &MenuModel::onMenuItemDestroyed, Qt::UniqueConnection);
    if (!item->isSeparator()) {
        if (MenuModel* submenu = item->getMenuModel())
            connect(submenu, &MenuModel::triggered, this, &MenuModel::onMenuMenuItemTriggered, Qt::UniqueConnection);
        connect(item, &MenuItem::triggered, this, &MenuModel::onMenuItemTriggered, Qt::UniqueConnection);
        connect(item, &MenuItem::isVisibleChanged, this, &MenuModel::onItemVisibleChanged, Qt::UniqueConnection);
        connect(item, &MenuItem::isEnabledChanged, this, &MenuModel::onCheckItems, Qt::UniqueConnection);
    }

    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();

    emit countChanged(m_items.size());
    m_separatorTimer->start();
    return item;
}

MenuItem* MenuModel::addSeparator(int row)
{
    MenuItem* separator = createMenuItem(QString());
    separator->setIsSeparator(true);
    return addMenuItem(separator, row);
}

// Connections and the separator vote are dropped only when the item no longer occupies another
// row.
void MenuModel::takeRow(int row, bool disconnectItem)
{
    MenuItem* item = m_items.takeAt(row);
    if (!item || m_items.contains(item))
        return;
    if (disconnectItem) {
        disconnect(item, nullptr, this, nullptr);
        if (MenuModel* submenu = item->getMenuModel())
            disconnect(submenu, &MenuModel::triggered, this, &MenuModel::onMenuMenuItemTriggered);
        // The separator rule's vote belongs to this model only.
        item->getAggregator()->removeVoter(this);
        if (item->parent() == this)
            item->deleteLater();
    }
}

void MenuModel::removeItemRow(int row, bool disconnectItem)
{
    beginRemoveRows(QModelIndex(), row, row);
    takeRow(row, disconnectItem);
    endRemoveRows();
    // countChanged also reruns the enabled and visible scan through the constructor's lambda.
    emit countChanged(m_items.size());
    m_separatorTimer->start();
}

void MenuModel::removeMenuItem(int index)
{
    APP_ASSERT_RETURN(index >= 0 && index < rowCount());
    removeItemRow(index, true);
}

void MenuModel::removeMenuItem(MenuItem* item)
{
    removeMenuItem(indexOf(item));
}

void MenuModel::moveItem(int fromIndex, int toIndex)
{
    APP_ASSERT_RETURN(fromIndex >= 0 && fromIndex < rowCount());
    APP_ASSERT_RETURN(toIndex >= 0 && toIndex < rowCount());
    if (fromIndex == toIndex)
        return;
    // Qt's destination is the row before which the item lands, so moving down adds one: from 1 to
    // 3 gives destination 4.
    beginMoveRows(QModelIndex(), fromIndex, fromIndex, QModelIndex(), toIndex > fromIndex ? toIndex + 1 : toIndex);
    m_items.move(fromIndex, toIndex);
    endMoveRows();
    m_separatorTimer->start();
}

void MenuModel::moveItem(MenuItem* item, int toIndex)
{
    moveItem(indexOf(item), toIndex);
}

// A reset replaces per-row signals. The timer is not restarted, since no separators remain, and
// countChanged(0) turns the voter off.
void MenuModel::clear()
{
    beginResetModel();
    while (!m_items.isEmpty())
        takeRow(0, true);
    endResetModel();
    emit countChanged(0);
}

MenuItem* MenuModel::getItemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int MenuModel::indexOf(const MenuItem* item) const
{
    return m_items.indexOf(const_cast<MenuItem*>(item));
}

int MenuModel::indexOfType(int layoutItemType, int start) const
{
    for (int row = qMax(0, start); row < m_items.size(); ++row) {
        if (m_items.at(row) && m_items.at(row)->getLayoutItemType() == layoutItemType)
            return row;
    }
    return -1;
}

// Separators and labels never count as entries. A non-full scan stops at the first entry, so only
// empty and hasLabels are meaningful then. For example, [separator, label, hidden enabled, visible
// disabled] gives hasLabels, not empty, seenVisible, and not usable, because usable needs one item
// that is both visible and enabled.
MenuModel::Scan MenuModel::scanItems(bool full) const
{
    Scan scan;
    for (MenuItem* item : m_items) {
        if (!item)
            continue;
        if (item->isSeparator() || item->getLayoutItemType() == MenuBar::ItemType::EText) {
            scan.hasLabels = true;
            continue;
        }
        scan.empty = false;
        if (!full)
            break;
        if (item->isVisible()) {
            scan.seenVisible = true;
            if (item->isEnabled())
                scan.usable = true;
        }
        if (scan.usable && scan.seenVisible)
            break;
    }
    return scan;
}

// For example, a model holding only a label gives true for isEmpty(false) and false for
// isEmpty(true).
bool MenuModel::isEmpty(bool countLabels) const
{
    const Scan scan = scanItems(false);
    return scan.empty && (!countLabels || !scan.hasLabels);
}

void MenuModel::onCheckItems(bool)
{
    const Scan scan = scanItems(true);
    m_voter->setEnabled(scan.usable);
    m_voter->setVisible(scan.seenVisible);
}

void MenuModel::onItemVisibleChanged(bool)
{
    onCheckItems(true);
    m_separatorTimer->start();
}

// Hidden entries are left out, but every separator is kept whatever its own visibility, so a
// separator hidden earlier can come back. The votes are keyed by this model, which is why takeRow
// removes them.
void MenuModel::updateSeparatorVisibility()
{
    QList<MenuItem*> shown;
    bool anySeparator = false;
    for (MenuItem* item : qAsConst(m_items)) {
        if (!item) {
            APP_LOG(4) << "item failed. Continuing/breaking with failed assertion";
            continue;
        }
        if (item->isSeparator()) {
            anySeparator = true;
            shown.append(item);
        } else if (item->isVisible()) {
            shown.append(item);
        }
    }
    if (!anySeparator)
        return;

    // After position k, is there an entry that is not a separator?
    QVector<bool> entryAfter(shown.size() + 1, false);
    // The extra false slot makes entryAfter[k + 1] valid for the last position.
    for (int k = shown.size() - 1; k >= 0; --k)
        entryAfter[k] = entryAfter[k + 1] || !shown.at(k)->isSeparator();

    for (int k = 0; k < shown.size(); ++k) {
        MenuItem* item = shown.at(k);
        if (!item->isSeparator())
            continue;
        // For example, [sep, A, sep, sep, B, sep] shows only the separator at position 2: position
        // 0 is first, 3 follows a separator, and 5 has no entry after it.
        const bool show = k != 0 && !shown.at(k - 1)->isSeparator() && entryAfter[k + 1];
        item->getAggregator()->setVisible(show, this);
    }
}

void MenuModel::onMenuItemDestroyed()
{
    auto* item = static_cast<MenuItem*>(sender());
    // Walking backwards keeps the remaining row numbers valid. false is passed because the item is
    // mid-destruction and must not be disconnected or deleted again.
    for (int row = m_items.size() - 1; row >= 0; --row) {
        if (m_items.at(row) == item)
            removeItemRow(row, false);
    }
}

void MenuModel::onMenuItemTriggered(bool)
{
    // sender() is the triggering item; on a direct call it is not an item, and the assertion stops
    // the call.
    onMenuMenuItemTriggered(qobject_cast<MenuItem*>(sender()));
}

// Both direct entries and submenus' triggered signals arrive here, so a top model reports any
// nested leaf that was picked.
void MenuModel::onMenuMenuItemTriggered(MenuItem* menuItem)
{
    APP_ASSERT_RETURN(menuItem);
    emit triggered(menuItem);
}

int MenuModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_items.size();
}

QVariant MenuModel::data(const QModelIndex& modelIndex, int role) const
{
    const int index = modelIndex.row();
    APP_ASSERT_RETURN_VALUE(index >= 0 && index < rowCount(), QVariant());
    if (role != MenuItemRole)
        return QVariant();
    return QVariant::fromValue(m_items.at(index));
}

QHash<int, QByteArray> MenuModel::roleNames() const
{
    return {{MenuItemRole, QByteArrayLiteral("menuItem")}};
}

MenuModel* MenuModel::createModelFromQMenu(QMenu* menu, QObject* parent)
{
    APP_ASSERT_RETURN_VALUE(menu, nullptr);
    auto* model = new MenuModel(parent, uint(MenuBar::WindowContext::EAllContexts));
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        MenuItem* item = model->createMenuItem(action->text());
        // Only actions owned by the menu move to the item, so they live as long as it; others keep
        // their owner.
        if (action->parent() == menu)
            action->setParent(item);
        new MenuItemAdapter(item, action);
        // The submenu is attached before addMenuItem, which connects a submenu's triggered signal
        // only when it is present at insertion.
        if (QMenu* submenu = action->menu())
            item->setMenuModel(createModelFromQMenu(submenu, item));
        model->addMenuItem(item, -1);
    }
    return model;
}

} // namespace Menu
} // namespace Utils
