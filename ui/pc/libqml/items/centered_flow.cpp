/*
 * Positions visible children in rows, wrapping when the flow has its own width, and centres each
 * row by shifting its items by half the free width. Without a width the flow is one row as wide as
 * its children.
 */
#include "centered_flow.h"

#include <QList>
#include <QPair>

#include <algorithm>
#include <cmath>

CenteredFlow::CenteredFlow(QQuickItem* parent)
    : DeclarativeBasePositioner(parent)
{
}

CenteredFlow::~CenteredFlow() = default;

void CenteredFlow::doPositioning(QSizeF* contentSize)
{
    const QVector<PositionedItem>& items = positionedItems();
    const int spacingValue = spacing();
    const bool wraps = widthValid();

    // Without a width of its own the flow is one row as wide as its children, and that row needs no centring.
    qreal flowWidth = width();
    if (!wraps) {
        int natural = 0;
        bool any = false;
        for (const PositionedItem& entry : items) {
            if (entry.item && entry.isVisible) {
                // Each width is truncated to int with spacing after it; widths 50 and 30 with
                // spacing 10 give 100, and 823 removes the last spacing, giving 90.
                natural = int(natural + entry.item->boundingRect().width()) + spacingValue;
                any = true;
            }
        }
        flowWidth = any ? natural - spacingValue : 0;
    }

    int hoffset = 0;
    int voffset = 0;
    int linemax = 0;
    QList<QPair<int, int>> row; // (index, x)

    auto closeRow = [&]() {
        // hoffset still holds the spacing after the row's last item: this is half the free width.
        const int offset = int(((flowWidth - hoffset) + spacingValue) * 0.5);
        for (const auto& pending : qAsConst(row)) {
            QQuickItem* item = items.at(pending.first).item;
            if (item)
                item->setX(std::max(0, offset + pending.second));
        }
        row.clear();
    };

    for (int i = 0; i < items.size(); ++i) {
        const PositionedItem& entry = items.at(i);
        if (!entry.item || !entry.isVisible)
            continue;
        QQuickItem* item = entry.item;
        const QRectF bounds = item->boundingRect();
        const qreal w = bounds.width();
        const qreal h = bounds.height();

        // hoffset != 0 keeps an item wider than the flow in a row of its own instead of wrapping
        // before it.
        if (wraps && hoffset != 0 && hoffset + w > flowWidth) {
            closeRow();
            hoffset = 0;
            // The next row starts below the tallest item of this row, rounded up, plus spacing.
            voffset = voffset + spacingValue + linemax;
            linemax = 0;
        }
        row.append(qMakePair(i, hoffset));
        if (item->y() != voffset)
            item->setY(voffset);
        contentSize->setHeight(std::max(contentSize->height(), qreal(voffset + h)));
        hoffset = int(hoffset + w) + spacingValue;
        linemax = std::max(linemax, int(std::ceil(h)));
    }
    closeRow();
    // The content width is the flow width, not the widest row.
    contentSize->setWidth(flowWidth);
}
