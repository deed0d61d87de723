/*
 * Base of the positioners: it keeps one entry per child in child order, marking whether each takes
 * part and whether it newly became visible, and relays out through the subclass's doPositioning.
 * Layout is refused until componentComplete and while already running, and it reruns on spacing,
 * width, child add or remove, and each child's size, opacity or visibility change, which watch
 * connects and unwatch disconnects. The subclass's content size becomes the implicit size.
 */
#include "declarative_base_positioner.h"

#include "Utils/logging.h"

#include <algorithm>

namespace {

const int KCapacityStep = 8;

int roundedUpCapacity(int count)
{
    // Rounds up to a multiple of 8: 13 gives 16, 0 gives 0.
    return ((count + KCapacityStep - 1) / KCapacityStep) * KCapacityStep;
}

} // namespace

DeclarativeBasePositioner::DeclarativeBasePositioner(QQuickItem* parent)
    : QQuickItem(parent)
{
}

DeclarativeBasePositioner::~DeclarativeBasePositioner()
{
    // Disconnects from each child still alive when the positioner goes.
    for (const PositionedItem& entry : qAsConst(m_positionedItems)) {
        if (entry.item)
            unwatch(entry.item);
    }
}

void DeclarativeBasePositioner::setSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    // Relayout happens before the notification.
    positionItems();
    emit spacingChanged();
}

void DeclarativeBasePositioner::componentComplete()
{
    QQuickItem::componentComplete();
    // Set before the first layout, since positionItems does nothing until it is true.
    m_complete = true;
    m_positionedItems.reserve(roundedUpCapacity(childItems().size()));
    positionItems();
}

void DeclarativeBasePositioner::prePositioning()
{
    positionItems();
}

void DeclarativeBasePositioner::graphicsWidgetGeometryChanged()
{
    positionItems();
}

bool DeclarativeBasePositioner::takesPart(const QQuickItem* item)
{
    // An item hidden through `visible` takes no room either, like one that is transparent or empty.
    const QRectF bounds = item->boundingRect();
    // Zero width or height also excludes an item.
    return item->isVisible() && item->opacity() > 0.0 && bounds.width() != 0.0 && bounds.height() != 0.0;
}

void DeclarativeBasePositioner::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The removed child is unwatched and its entry dropped before relayout.
    if (change == ItemChildRemovedChange) {
        QQuickItem* child = value.item;
        unwatch(child);
        for (int i = 0; i < m_positionedItems.size(); ++i) {
            if (m_positionedItems.at(i).item == child) {
                m_positionedItems.remove(i);
                break;
            }
        }
        positionItems();
    } else if (change == ItemChildAddedChange) {
        positionItems();
    }
}

void DeclarativeBasePositioner::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // Rows wrap at the width: a new width is a new layout.
    if (newGeometry.width() != oldGeometry.width())
        positionItems();
}

void DeclarativeBasePositioner::watch(QQuickItem* item)
{
    CONNECT4(item, SIGNAL(widthChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
    CONNECT4(item, SIGNAL(heightChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
    CONNECT4(item, SIGNAL(opacityChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
    CONNECT4(item, SIGNAL(visibleChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
}

void DeclarativeBasePositioner::unwatch(QQuickItem* item)
{
    if (!item)
        return;
    disconnect(item, SIGNAL(widthChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
    disconnect(item, SIGNAL(heightChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
    disconnect(item, SIGNAL(opacityChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
    disconnect(item, SIGNAL(visibleChanged()), this, SLOT(graphicsWidgetGeometryChanged()));
}

void DeclarativeBasePositioner::positionItems()
{
    // Blocks nested layouts triggered by the changes this layout makes.
    if (!m_complete || m_positioning)
        return;
    m_positioning = true;

    // The positioned items follow the children in their order; known children keep their entries.
    QVector<PositionedItem> rebuilt;
    rebuilt.reserve(roundedUpCapacity(childItems().size()));
    const QList<QQuickItem*> children = childItems();
    for (QQuickItem* child : children) {
        const bool visible = takesPart(child);
        auto known = std::find_if(m_positionedItems.begin(), m_positionedItems.end(),
                                  [child](const PositionedItem& entry) { return entry.item == child; });
        if (known != m_positionedItems.end()) {
            PositionedItem entry = *known;
            // isNew is set when an item becomes visible again, cleared while it stays visible, and
            // left as is while hidden.
            if (visible && !entry.isVisible)
                entry.isNew = true;
            else if (visible)
                entry.isNew = false;
            entry.isVisible = visible;
            rebuilt.append(entry);
        } else {
            // Each new child is watched once, when first seen.
            watch(child);
            PositionedItem entry;
            entry.item = child;
            entry.isNew = true;
            entry.isVisible = visible;
            rebuilt.append(entry);
        }
    }
    // Entries of children that are gone are dropped here.
    m_positionedItems = rebuilt;

    // A dimension doPositioning never sets stays -1 and becomes the implicit size as is.
    QSizeF contentSize(-1, -1);
    doPositioning(&contentSize);
    setImplicitHeight(contentSize.height());
    setImplicitWidth(contentSize.width());
    m_positioning = false;
}
