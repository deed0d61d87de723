#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Contacts/ContactPtr.h>

#include <QMetaObject>
#include <QPoint>
#include <QPointer>

namespace Utils {
class CommunicationSessionUiHelper;
}

namespace QML {

// The small pop-up that announces one event of a communication session: an incoming call, an incoming chat
// message, an incoming file transfer, or a guest who asks to join the user's room. NotificationManager makes,
// places, stacks and closes them; the scene calls the core for the answer itself and reports the user's choice
// through the accepted and ignored signals, each of which closes the pop-up.
class CommunicationNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ sessionObject CONSTANT)
    Q_PROPERTY(QML::CommunicationNotification::NotificationType type READ type CONSTANT)
    Q_PROPERTY(QPoint mousePos READ mousePos)
    Q_PROPERTY(QObject* contact READ contactObject NOTIFY guestContactChanged)
    Q_PROPERTY(QObject* commsSessionUiHelper READ commsSessionUiHelper CONSTANT)

public:
    enum NotificationType : int { // fixed type: a kind this build does not name must stay representable
        CallNotification = 0,
        ChatNotification = 1,
        FiletransferNotification = 2,
        GuestNotification = 3
    };
    Q_ENUM(NotificationType)

    CommunicationNotification(QObject* session, NotificationType type, Utils::CommunicationSessionUiHelper* uiHelper,
                              QWindow* parent);
    ~CommunicationNotification() override;

    // Loads the scene of the notification's kind, sized from its root item; false (logged) when it fails, as for
    // a kind without a scene.
    bool loadQmlForType();

    QObject* session() const { return m_session.data(); }
    NotificationType type() const { return m_type; }
    Orbic::Contacts::ContactPtr contact() const { return m_contact; }
    // The guest of a guest notification; guestContactChanged() follows every call, and the contact's destruction.
    void setContact(Orbic::Contacts::ContactPtr contact);

    QPoint mousePos() const;
    QObject* commsSessionUiHelper() const;

    // The scene of a kind; empty for a kind without one.
    static QString sceneOf(int type);

signals:
    void chatNotificationAccepted();
    void callNotificationAccepted();
    void webcollabNotificationAccepted();
    void chatNotificationIgnored();
    void callNotificationIgnored();
    void webcollabNotificationIgnored();
    void guestContactChanged();

private:
    QObject* sessionObject() const { return m_session.data(); }
    QObject* contactObject() const { return m_contact.Ptr(); }

    QPointer<QObject> m_session;
    NotificationType m_type;
    Orbic::Contacts::ContactPtr m_contact;
    QMetaObject::Connection m_contactObserver;
    QPointer<Utils::CommunicationSessionUiHelper> m_uiHelper;
};

} // namespace QML
