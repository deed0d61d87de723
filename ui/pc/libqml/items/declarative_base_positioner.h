#pragma once

// A positioner base for QML: it tracks which of its children take part in the layout (visible, not transparent,
// not empty) and lays them out again, at once, whenever one of them changes size, opacity or visibility, a child
// comes or goes, the spacing or the positioner's own width changes. Subclasses place the children.

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QVector>

class DeclarativeBasePositioner : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit DeclarativeBasePositioner(QQuickItem* parent = nullptr);
    ~DeclarativeBasePositioner() override;

    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);

    void componentComplete() override;

signals:
    void spacingChanged();

public slots:
    void prePositioning();
    void graphicsWidgetGeometryChanged();

protected:
    struct PositionedItem
    {
        QPointer<QQuickItem> item;
        bool isNew = true;
        bool isVisible = false;
    };

    // Places the positioned items; `contentSize` starts at (-1, -1) and ends as the size they take.
    virtual void doPositioning(QSizeF* contentSize) = 0;

    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    const QVector<PositionedItem>& positionedItems() const { return m_positionedItems; }
    // Whether a child takes part in the layout.
    static bool takesPart(const QQuickItem* item);

private:
    void positionItems();
    void watch(QQuickItem* item);
    void unwatch(QQuickItem* item);

    QVector<PositionedItem> m_positionedItems;
    int m_spacing = 0;
    bool m_complete = false;
    bool m_positioning = false;
};
