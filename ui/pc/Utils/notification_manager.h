#pragma once

#include <Orbic/Contacts/ContactPtr.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QTimeLine;
class QWindow;

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
} // namespace Orbic
namespace Providers { class Factory; }
namespace QML { class CommunicationNotification; }

// Keeps the pop-up notifications of the communications (incoming call, incoming chat or file transfer, guest join
// request) on the screen: at most one per session and kind (guest requests excepted), stacked in a column at the
// bottom right of the available area with the call notifications lowest, the ones above sliding down into the gap
// when one closes, laid out again when the desktop changes. One manager lives as long as the program.
class NotificationManager : public QObject
{
    Q_OBJECT

public:
    NotificationManager();
    ~NotificationManager() override;

    // The session's factory, from which the notification windows take their helpers; null while signed out.
    void setProvidersFactory(Providers::Factory* factory);
    Providers::Factory* providersFactory() const;

    // A new notification of the kind (QML::CommunicationNotification::NotificationType) for the session, shown in
    // its place; null when the session has one of that kind already (guest notifications excepted).
    QML::CommunicationNotification* createNotification(Orbic::Controllers::CommunicationSession* session, int type);
    // The first notification of the session and kind, in stacking order; null when there is none.
    QML::CommunicationNotification* findNotification(Orbic::Controllers::CommunicationSession* session, int type) const;
    // The guest notification of the session for that contact; null when there is none.
    QML::CommunicationNotification* findGuestNotification(Orbic::Controllers::CommunicationSession* session,
                                                         Orbic::Contacts::ContactPtr contact) const;
    void closeCallNotification(Orbic::Controllers::CommunicationSession* session);
    void closeGuestNotification(Orbic::Controllers::CommunicationSession* session, Orbic::Contacts::ContactPtr contact);

    // The open notifications, lowest first.
    QList<QWindow*> notifications() const;
    bool isSliding() const;

    // Where the notifications of `sizes` (lowest first) go in `area` (inclusive coordinates as QRect keeps them):
    // the bottom-right column grows upward from 5 pixels above the bottom and 5 pixels left of the right edge,
    // 2 pixels apart; centred ones form a column of their own in the middle.
    static QList<QPoint> stackPositions(const QRect& area, const QList<QSize>& sizes, const QList<bool>& centered);

public slots:
    // Closes every notification.
    void removeNotifications();

protected slots:
    void closed(QObject* window);
    void moveNotifications(int frame);
    void repositionNotifications();

private:
    void watchScreen(QScreen* screen);

    // What the layout knew of a notification, for when it goes: a window that is being destroyed can no longer
    // be asked for its height or its properties.
    struct Placed
    {
        int height = 0;
        bool centered = false;
        bool shown = false;
    };

    QList<QWindow*> m_notifications;
    QHash<QObject*, Placed> m_placed;
    int m_closedIndex = -1;
    QTimeLine* m_timeLine = nullptr;
    int m_lastFrame = 0;
    bool m_closedCentered = false;
    QPointer<QObject> m_factory;
};
