#pragma once

// The QML item `DragArea`: a mouse area for list rows that, once the mouse has moved far enough with the button
// down, paints a small picture of the dragged contacts and asks the application to start a native drag with a MIME
// type and a payload of ids. It reports press, click and double click like a mouse area and tracks hover.
//
// The program's one drag-and-drop format: "application/dorn.contact" (contact and busy-lamp-field rows) or
// "application/dorn.activecomm.contact" (active-communication rows) with decimal ids joined by ",", and the same
// ids as plain text. "text/uri-list" comes only from other programs.

// QList<QObject*> is declared a meta type by the QML headers: every file must see that before using it.
#include <QQmlContext>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>

class QMimeData;

class DeclarativeDragArea : public QQuickItem
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QList<QObject*> contacts READ contacts WRITE setContacts NOTIFY contactsChanged)
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource RESET resetSource NOTIFY sourceChanged)
    Q_PROPERTY(QQuickItem* target READ target NOTIFY targetChanged)
    Q_PROPERTY(QByteArray data READ dragData WRITE setDragData)
    Q_PROPERTY(QString mimeType READ mimeType WRITE setMimeType)
    Q_PROPERTY(bool enabled READ dragEnabled WRITE setDragEnabled NOTIFY enabledChanged)
    Q_PROPERTY(Qt::DropActions supportedActions READ supportedActions WRITE setSupportedActions
                   NOTIFY supportedActionsChanged)
    Q_PROPERTY(Qt::DropAction defaultAction READ defaultAction WRITE setDefaultAction NOTIFY defaultActionChanged)
    Q_PROPERTY(Qt::MouseButtons acceptedMouseButtons READ acceptedMouseButtons WRITE setAcceptedMouseButtons)
    Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged)
    Q_PROPERTY(bool hoverEnabled READ acceptHoverEvents WRITE setHoverEnabled NOTIFY hoverEnabledChanged)

public:
    static const char* const KContactMimeType;          // "application/dorn.contact"
    static const char* const KActiveCommContactMimeType; // "application/dorn.activecomm.contact"
    static const char* const KUriListMimeType;          // "text/uri-list"

    explicit DeclarativeDragArea(QQuickItem* parent = nullptr);
    ~DeclarativeDragArea() override;

    QList<QObject*> contacts() const { return m_contacts; }
    void setContacts(const QList<QObject*>& contacts);
    QQuickItem* source() const { return m_source; }
    void setSource(QQuickItem* source);
    void resetSource();
    // Always null: the drop target is the receiving scene's business.
    QQuickItem* target() const { return nullptr; }
    QByteArray dragData() const { return m_data; }
    void setDragData(const QByteArray& data);
    QString mimeType() const { return m_mimeType; }
    void setMimeType(const QString& mimeType);
    bool dragEnabled() const { return m_enabled; }
    void setDragEnabled(bool enabled);
    Qt::DropActions supportedActions() const { return m_supportedActions; }
    void setSupportedActions(Qt::DropActions actions);
    Qt::DropAction defaultAction() const { return m_defaultAction; }
    void setDefaultAction(Qt::DropAction action);
    bool containsMouse() const { return m_containsMouse; }
    void setHoverEnabled(bool enabled);
    // Whether a drag was started from the current press.
    bool isDragging() const { return m_dragging; }

    // The picture of a drag: one row per contact (picture and name), scaled by the display's scale factor; a
    // null pixmap for an empty list.
    static QPixmap createDragPixmap(const QList<QObject*>& contacts, qreal scale);
    // The font the names are drawn in at a scale factor.
    static QFont dragFont(qreal scale);
    // The data a drag carries: the payload under the MIME type and as plain text; null when either is empty.
    static QMimeData* createMimeData(const QString& mimeType, const QByteArray& data);

    void classBegin() override;
    void componentComplete() override;

signals:
    // The arguments refer to the members, so a handler in the scene that sets `data` decides this drag's payload.
    void startDrag(const QString& mimeType, const QByteArray& d, const QPixmap& pixmap);
    void pressed(int button, int modifiers, QPoint position);
    void clicked(int button, int modifiers, QPoint position);
    void doubleClicked(int button, int modifiers, QPoint position);
    void contactsChanged();
    void sourceChanged();
    void targetChanged();
    void enabledChanged();
    void supportedActionsChanged();
    void defaultActionChanged();
    void containsMouseChanged();
    void hoverEnabledChanged(bool enabled);
    // Declared for the scenes; never emitted.
    void delegateChanged();
    void dataChanged();
    void drop(int action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    // The scale factor of the display the item's window is on (1.0 at 100 %).
    qreal scaleFactor() const;

    QList<QObject*> m_contacts;
    QPointer<QQuickItem> m_source;
    QString m_mimeType;
    QByteArray m_data;
    bool m_enabled = true;
    Qt::DropActions m_supportedActions = Qt::MoveAction;
    Qt::DropAction m_defaultAction = Qt::MoveAction;
    bool m_dragging = false;
    QPointF m_pressScreenPosition;
    bool m_containsMouse = false;
};
