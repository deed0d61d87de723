/*
 * Stacks communication pop-up windows on the available desktop area and slides them into place
 * when one goes. createNotification builds a pop-up, lists it and lays everything out.
 * repositionNotifications places windows through stackPositions, shows them and records each
 * placement in m_placed. When a pop-up is destroyed, closed() removes it and runs the timeline
 * over its height, moveNotifications shifts the later pop-ups frame by frame, and the timeline's
 * end lays everything out exactly again.
 */
#include "notification_manager.h"

#include "Providers/factory.h"
#include "Utils/logging.h"
#include "Utils/windowmanager.h"
#include "libqml/components/communication_notification.h"

#include <Orbic/Controllers/CommunicationSession.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimeLine>
#include <QVariant>
#include <QWindow>

namespace {

// Slide duration in milliseconds, then the distance kept from the area's edges and the gap between
// stacked pop-ups, in pixels.
const int KSlideMs = 350;
const int KMargin = 5;
const int KGap = 2;

// A pop-up asks to be centered through its dynamic "centered" property; a null window or a missing
// property counts as not centered.
bool isCentered(const QWindow* window)
{
    return window && window->property("centered").toBool();
}

} // namespace

NotificationManager::NotificationManager()
    : QObject(nullptr)
{
    m_timeLine = new QTimeLine(KSlideMs, this);
    m_timeLine->setEasingCurve(QEasingCurve::InCurve);
    CONNECT3(this, m_timeLine, SIGNAL(frameChanged(int)), SLOT(moveNotifications(int)));
    CONNECT3(this, m_timeLine, SIGNAL(finished()), SLOT(repositionNotifications()));
    // A change of the desktop re-stacks everything at once.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens)
            watchScreen(screen);
        connect(gui, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watchScreen(screen);
            repositionNotifications();
        });
        // Queued, so the layout runs later from the event loop rather than while the screen is
        // still being removed.
        connect(gui, &QGuiApplication::screenRemoved, this, &NotificationManager::repositionNotifications,
                Qt::QueuedConnection);
        connect(gui, &QGuiApplication::primaryScreenChanged, this, &NotificationManager::repositionNotifications);
    }
}

NotificationManager::~NotificationManager()
{
    // The pop-ups outlive nothing they belong to: they go with the manager.
    const QList<QWindow*> open = m_notifications;
    // Cleared before deleting: each deletion emits destroyed() into closed(), which then finds
    // nothing and starts no slide.
    m_notifications.clear();
    for (QWindow* window : open)
        delete window;
}

void NotificationManager::watchScreen(QScreen* screen)
{
    if (!screen)
        return;
    connect(screen, &QScreen::availableGeometryChanged, this, &NotificationManager::repositionNotifications,
            Qt::UniqueConnection);
    connect(screen, &QScreen::geometryChanged, this, &NotificationManager::repositionNotifications,
            Qt::UniqueConnection);
}

void NotificationManager::setProvidersFactory(Providers::Factory* factory)
{
    m_factory = factory;
}

Providers::Factory* NotificationManager::providersFactory() const
{
    return qobject_cast<Providers::Factory*>(m_factory.data());
}

// Answers null without creating anything when a pop-up of this session and type already exists;
// guest pop-ups skip that check, as findGuestNotification tells them apart by contact.
QML::CommunicationNotification* NotificationManager::createNotification(Orbic::Controllers::CommunicationSession* session,
                                                                        int type)
{
    using QML::CommunicationNotification;
    if (type != CommunicationNotification::GuestNotification && findNotification(session, type))
        return nullptr;

    Providers::Factory* factory = providersFactory();
    auto* notification = new CommunicationNotification(session, CommunicationNotification::NotificationType(type),
                                                       factory ? factory->getCommunicationSessionUiHelper() : nullptr,
                                                       nullptr);
    notification->loadQmlForType();

    // Any answer, and the end of the session, closes the pop-up.
    CONNECT3(notification, notification, SIGNAL(chatNotificationAccepted()), SLOT(close()));
    CONNECT3(notification, notification, SIGNAL(callNotificationAccepted()), SLOT(close()));
    CONNECT3(notification, notification, SIGNAL(webcollabNotificationAccepted()), SLOT(close()));
    CONNECT3(notification, notification, SIGNAL(chatNotificationIgnored()), SLOT(close()));
    CONNECT3(notification, notification, SIGNAL(callNotificationIgnored()), SLOT(close()));
    CONNECT3(notification, notification, SIGNAL(webcollabNotificationIgnored()), SLOT(close()));
    if (session)
        CONNECT3(notification, session, SIGNAL(destroyed()), SLOT(close()));

    // Call pop-ups go first: in the corner stack index 0 sits lowest, nearest the corner, and
    // among centered ones it sits highest.
    if (type == CommunicationNotification::CallNotification)
        m_notifications.prepend(notification);
    else
        m_notifications.append(notification);

    // Removal from the list and the slide come only from destroyed() through closed(); until then
    // a closed pop-up stays listed but takes no place in the layout.
    CONNECT3(this, notification, SIGNAL(destroyed(QObject*)), SLOT(closed(QObject*)));
    repositionNotifications();
    return notification;
}

QML::CommunicationNotification* NotificationManager::findNotification(Orbic::Controllers::CommunicationSession* session,
                                                                      int type) const
{
    for (QWindow* window : m_notifications) {
        auto* notification = qobject_cast<QML::CommunicationNotification*>(window);
        if (notification && notification->session() == session && int(notification->type()) == type)
            return notification;
    }
    return nullptr;
}

QML::CommunicationNotification* NotificationManager::findGuestNotification(
    Orbic::Controllers::CommunicationSession* session, Orbic::Contacts::ContactPtr contact) const
{
    for (QWindow* window : m_notifications) {
        auto* notification = qobject_cast<QML::CommunicationNotification*>(window);
        if (notification && notification->session() == session
            && notification->type() == QML::CommunicationNotification::GuestNotification
            && notification->contact().Ptr() == contact.Ptr())
            return notification;
    }
    return nullptr;
}

void NotificationManager::closeCallNotification(Orbic::Controllers::CommunicationSession* session)
{
    if (QML::CommunicationNotification* notification =
            findNotification(session, QML::CommunicationNotification::CallNotification))
        notification->close();
}

void NotificationManager::closeGuestNotification(Orbic::Controllers::CommunicationSession* session,
                                                 Orbic::Contacts::ContactPtr contact)
{
    if (QML::CommunicationNotification* notification = findGuestNotification(session, contact))
        notification->close();
}

QList<QWindow*> NotificationManager::notifications() const
{
    return m_notifications;
}

bool NotificationManager::isSliding() const
{
    return m_timeLine->state() == QTimeLine::Running;
}

// Iterates a copy so that a window destroyed while closing, which closed() then removes from
// m_notifications, does not disturb the loop.
void NotificationManager::removeNotifications()
{
    const QList<QWindow*> open = m_notifications;
    for (QWindow* window : open)
        window->close();
}

// Example: pop-ups A, B and C at indexes 0 to 2, and B, 80 pixels high when last laid out, is
// destroyed: index 1 is kept, B leaves the list, C moves to index 1 and the timeline runs frames 0
// to 80 over KSlideMs.
void NotificationManager::closed(QObject* window)
{
    // The window is being destroyed: only its address is left to compare, and what the layout kept of it.
    int index = -1;
    for (int i = 0; i < m_notifications.size(); ++i) {
        if (static_cast<QObject*>(m_notifications.at(i)) == window) {
            index = i;
            break;
        }
    }
    // take() also drops the window's record, so nothing of it lingers in m_placed.
    const Placed placed = m_placed.take(window);
    m_closedIndex = index;
    m_lastFrame = 0;
    m_closedCentered = placed.centered;
    // A window not in the list leaves m_closedIndex at -1, which makes moveNotifications do
    // nothing.
    if (index < 0 || index >= m_notifications.size())
        return;
    m_notifications.removeAt(index);
    if (m_timeLine->state() == QTimeLine::Running)
        m_timeLine->stop();
    m_timeLine->setFrameRange(0, placed.height);
    m_timeLine->setCurrentTime(0);
    m_timeLine->start();
}

void NotificationManager::moveNotifications(int frame)
{
    if (m_closedIndex < 0)
        return;
    // Moves by the change since the last frame, so one slide adds up to the closed pop-up's
    // height: frames 0, 30 and 80 move by 30 and then by 50.
    const int step = frame - m_lastFrame;
    for (int i = m_closedIndex; i < m_notifications.size(); ++i) {
        QWindow* window = m_notifications.at(i);
        const bool centered = isCentered(window);
        // With a centered pop-up closed, only centered ones after it move up; with a corner pop-up
        // closed, every later one moves down.
        if (centered && m_closedCentered)
            window->setPosition(window->x(), window->y() - step);
        else if (!m_closedCentered)
            window->setPosition(window->x(), window->y() + step);
    }
    m_lastFrame = frame;
}

// Corner pop-ups stack upward from the bottom right, each above the last; centered ones stack
// downward, each pushed down by the heights before it. Example: an area of 1920x1040 at the origin
// and a 300x80 pop-up land in the corner at x 1919-5-300 = 1614, y 1034-82 = 952, or centered at x
// (1920-300)/2 = 810, y (1040-80)/2 = 480, with the next centered one 82 lower.
QList<QPoint> NotificationManager::stackPositions(const QRect& area, const QList<QSize>& sizes,
                                                  const QList<bool>& centered)
{
    QList<QPoint> positions;
    int bottom = area.bottom() - KMargin;
    int offset = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes.at(i);
        if (centered.value(i)) {
            positions.append(QPoint(area.left() + (area.width() - size.width()) / 2,
                                    area.top() + offset + (area.height() - size.height()) / 2));
            offset += size.height() + KGap;
        } else {
            bottom -= size.height() + KGap;
            positions.append(QPoint(area.right() - KMargin - size.width(), bottom));
        }
    }
    return positions;
}

void NotificationManager::repositionNotifications()
{
    const QRect area = Utils::WindowManager::getAvailableGeometry();
    // A pop-up that was shown and is hidden now has been closed and is on its way out: it keeps no place.
    QList<QWindow*> placing;
    QList<QSize> sizes;
    QList<bool> centered;
    for (QWindow* window : qAsConst(m_notifications)) {
        const Placed placed = m_placed.value(window);
        if (placed.shown && !window->isVisible())
            continue;
        placing.append(window);
        sizes.append(window->size());
        centered.append(isCentered(window));
    }
    const QList<QPoint> positions = stackPositions(area, sizes, centered);
    for (int i = 0; i < placing.size(); ++i) {
        QWindow* window = placing.at(i);
        window->setPosition(positions.at(i));
        window->show();
        // Records height, centering and that the window has been shown; closed() and the
        // hidden-window skip above rely on this record.
        m_placed.insert(window, Placed{window->height(), centered.at(i), true});
    }
}
