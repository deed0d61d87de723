/*
 * Implements the QML drag area. A press grabs the mouse and records its screen position, and each
 * move measures the distance from there. The first move past the platform's drag distance marks
 * the press as a drag and emits startDrag with the MIME type, payload and a pixmap of the
 * contacts; the constructor hands that signal on to the application. A release that followed no
 * drag reports a click instead.
 */
#include "libqml/items/declarative_drag_area.h"

#include "Utils/logging.h"
#include "application.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Presence/PresenceData.h>

#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QStyleHints>

#include <cmath>

const char* const DeclarativeDragArea::KContactMimeType = "application/dorn.contact";
const char* const DeclarativeDragArea::KActiveCommContactMimeType = "application/dorn.activecomm.contact";
const char* const DeclarativeDragArea::KUriListMimeType = "text/uri-list";

DeclarativeDragArea::DeclarativeDragArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    // As a focus scope the area keeps keyboard focus among its own children; only the left button
    // presses it, and hover stays off until hoverEnabled is set.
    setFlag(QQuickItem::ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(false);
    // Queued, so that the application starts the drag after this mouse event, with the payload that the scene's
    // onStartDrag handler may just have set.
    if (Application* application = Application::instance()) {
        CONNECT5(this, SIGNAL(startDrag(QString,QByteArray,QPixmap)), application,
                 SLOT(startDrag(QString,QByteArray,QPixmap)), Qt::QueuedConnection);
    } else {
        // Without this connection startDrag still reaches the scene's handlers, but nothing
        // receives the drag request.
        APP_LOG(1) << "No application object: drags of this area start nothing";
    }
}

DeclarativeDragArea::~DeclarativeDragArea() = default;

void DeclarativeDragArea::setContacts(const QList<QObject*>& contacts)
{
    // Lists are equal when they hold the same pointers in the same order, and then nothing is
    // emitted.
    if (m_contacts == contacts)
        return;
    m_contacts = contacts;
    emit contactsChanged();
}

void DeclarativeDragArea::setSource(QQuickItem* source)
{
    // m_source is a guarded pointer, so once the source item is destroyed source() reads null,
    // with no sourceChanged.
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
}

void DeclarativeDragArea::resetSource()
{
    setSource(nullptr);
}

// data and mimeType have no change signals and accept any value, empty included; they are read
// only when a drag starts.
void DeclarativeDragArea::setDragData(const QByteArray& data)
{
    m_data = data;
}

void DeclarativeDragArea::setMimeType(const QString& mimeType)
{
    m_mimeType = mimeType;
}

void DeclarativeDragArea::setDragEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void DeclarativeDragArea::setSupportedActions(Qt::DropActions actions)
{
    if (m_supportedActions == actions)
        return;
    m_supportedActions = actions;
    emit supportedActionsChanged();
}

void DeclarativeDragArea::setDefaultAction(Qt::DropAction action)
{
    if (m_defaultAction == action)
        return;
    m_defaultAction = action;
    emit defaultActionChanged();
}

void DeclarativeDragArea::setHoverEnabled(bool enabled)
{
    // QQuickItem's own hover flag is the property's only storage.
    if (acceptHoverEvents() == enabled)
        return;
    setAcceptHoverEvents(enabled);
    emit hoverEnabledChanged(enabled);
}

QFont DeclarativeDragArea::dragFont(qreal scale)
{
    // Nine points at scale 1; at scale 1.25 the size is 11.25, giving 11.
    QFont font(QStringLiteral("Arial"));
    // Halves round away from zero (13.5 -> 14).
    font.setPointSize(int(std::round(scale * 9)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QPixmap DeclarativeDragArea::createDragPixmap(const QList<QObject*>& contacts, qreal scale)
{
    if (contacts.isEmpty())
        return QPixmap();
    // Sizes truncate toward zero: at scale 1.25 a row is 22 pixels (from 22.5), the picture 20 and
    // the pixmap 250 wide, so three contacts give 250 x 66.
    const int rowHeight = int(scale * 18);
    const int avatarSize = int(scale * 16);
    QPixmap pixmap(int(scale * 200), rowHeight * contacts.size());
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setFont(dragFont(scale));
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    int top = 0;
    for (QObject* object : contacts) {
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(object);
        // Entries that are not contacts leave their rows empty at the bottom.
        if (!contact)
            continue;
        if (const Orbic::Presence::PresenceData* presence = contact->getPresence()) {
            const QPixmap avatar = presence->getAvatar();
            if (!avatar.isNull()) {
                painter.drawPixmap(QPoint(3, top + 1), avatar.scaled(avatarSize, avatarSize, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation));
            }
        }
        // The name starts 26 scaled pixels in, right of the picture drawn at x 3, with its
        // baseline 14 scaled pixels below the row's top.
        painter.drawText(QPoint(int(scale * 26), int(scale * 14 + top)), contact->getDisplayName());
        top += rowHeight;
    }
    return pixmap;
}

QMimeData* DeclarativeDragArea::createMimeData(const QString& mimeType, const QByteArray& data)
{
    // The returned object has no parent, so the caller owns it.
    if (mimeType.isEmpty() || data.isEmpty())
        return nullptr;
    auto* mimeData = new QMimeData;
    mimeData->setData(mimeType, data);
    mimeData->setText(QString::fromUtf8(data));
    return mimeData;
}

void DeclarativeDragArea::classBegin()
{
    QQuickItem::classBegin();
}

void DeclarativeDragArea::componentComplete()
{
    QQuickItem::componentComplete();
}

void DeclarativeDragArea::mousePressEvent(QMouseEvent* event)
{
    // Grabbing and keeping the grab stops an enclosing flickable list from taking over the mouse
    // once the press moves, so the moves keep reaching this item.
    grabMouse();
    setKeepMouseGrab(true);
    // Each press starts with no drag; the release uses this flag to tell a click from a drag.
    m_dragging = false;
    m_pressScreenPosition = event->screenPos();
    event->accept();
    emit pressed(event->button(), int(event->modifiers()), event->localPos().toPoint());
}

void DeclarativeDragArea::mouseReleaseEvent(QMouseEvent* event)
{
    setKeepMouseGrab(false);
    ungrabMouse();
    event->accept();
    if (!m_dragging)
        emit clicked(event->button(), int(event->modifiers()), event->localPos().toPoint());
}

void DeclarativeDragArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked(event->button(), int(event->modifiers()), event->localPos().toPoint());
}

void DeclarativeDragArea::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // After the first drag of a press, later moves return here, so a press starts at most one
    // drag.
    if (!m_enabled || m_dragging)
        return;
    const QPointF moved = event->screenPos() - m_pressScreenPosition;
    // With a drag distance of 10, a move of (4, -3) has length 7 and is ignored, while (6, 5)
    // gives 11 and starts the drag.
    if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return;
    m_dragging = true;
    const QPixmap pixmap = m_contacts.isEmpty() ? QPixmap() : createDragPixmap(m_contacts, scaleFactor());
    // The scene's onStartDrag runs first and may set the payload; the queued hand-over then reads the members.
    emit startDrag(m_mimeType, m_data, pixmap);
}

void DeclarativeDragArea::hoverEnterEvent(QHoverEvent* event)
{
    m_containsMouse = true;
    emit containsMouseChanged();
    event->accept();
}

void DeclarativeDragArea::hoverLeaveEvent(QHoverEvent* event)
{
    m_containsMouse = false;
    emit containsMouseChanged();
    event->accept();
}

qreal DeclarativeDragArea::scaleFactor() const
{
    const QQuickWindow* itemWindow = window();
    // An item not yet in a window uses the application's ratio instead, for example 1.5 on a
    // display scaled to 150 %.
    return itemWindow ? itemWindow->devicePixelRatio() : qApp->devicePixelRatio();
}
