#pragma once

#include <Lattix/Core/Refcounting.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>
#include <QString>

class NotificationManager;
#include <QXmppDataForm.h>

namespace Orbic {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
class XmppChatController;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic
namespace Providers {
class Factory;
}
namespace QML {
class CommunicationsWindow;
}

namespace Utils {
namespace Sounds {
class IncomingMessagePlayer;
}

// The chat side of the communications window manager: wires each session's chat to its window, raises the pop-up
// of an incoming chat (or file transfer, or guest request) with the incoming-message sound, and turns the user's
// click into an accepted chat. It also offers the chat-room services the windows and the rooms list share, such as
// deleting a room after the user's consent while "settings/confirmations/deleteChatRoom" asks for it.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT

public:
    WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent);
    // The room services alone, over a session's chat-room controller (no notifications).
    WindowManagerChatHelper(Orbic::Controllers::XmppChatController* chatController, QObject* parent);
    ~WindowManagerChatHelper() override;

    void Initialize(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                    Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys);

    // Wires the session's chat to its window; false, with only the participants given, for a one-to-one chat
    // without a contact.
    bool connectChat(Orbic::Controllers::CommunicationSession* session, QML::CommunicationsWindow* window);
    // The pop-up of an incoming chat message or file offer, when the chat has something to show.
    void showChatNotification(Orbic::Controllers::CommunicationSession* session, NotificationManager* notificationManager,
                              QML::CommunicationsWindow* window);
    // The pop-up of a guest who asks to join the session's room.
    void showGuestNotification(Orbic::Controllers::CommunicationSession* session,
                               NotificationManager* notificationManager, QML::CommunicationsWindow* window,
                               Orbic::Contacts::ContactPtr guest);

    Utils::Sounds::IncomingMessagePlayer* incomingMessagePlayer() const { return m_IncomingMessagePlayer; }

signals:
    void passwordEntered(QString roomJid, QString password);
    void passwordEnterCanceled(QString roomJid);
    void roomConfigured(QString roomJid, QXmppDataForm configuration);
    void projectRoomCreated();
    void chatAccepted(Orbic::Controllers::CommunicationSession* session);

public slots:
    void deleteRoom(QString roomJid, QString roomName);

protected slots:
    void chatNotificationAccepted();

private:
    Orbic::Controllers::XmppChatController* chatController() const;

    QPointer<NotificationManager> m_NotificationManager;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Orbic::Sessions::SessionManagerBase> m_SessionManager;
    Utils::Sounds::IncomingMessagePlayer* m_IncomingMessagePlayer = nullptr;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_Smileys;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Orbic::Controllers::XmppChatController> m_ChatController;
};

} // namespace Utils
