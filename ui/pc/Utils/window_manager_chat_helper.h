#pragma once

#include <Lattix/Core/Refcounting.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QXmppDataForm.h>

class NotificationManager;

namespace Orbic {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
class XmppChat;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic
namespace Providers {
class Factory;
}
namespace Dialogs {
class ConfigureRoom;
}
namespace QML {
class CommunicationsWindow;
}

namespace Utils {
namespace Sounds {
class IncomingMessagePlayer;
}

// The chat side of the communications-window manager. Its chat half wires each session's chat to its window,
// raises the pop-up of an incoming chat (or file transfer, or guest request) with the incoming-message sound, and
// turns the user's click into an accepted chat. Its room half drives the user's group chat rooms: one configuration
// window per room when the server sends the room's form, the member list of that window, the confirmation before a
// room is deleted, the password prompt of a protected room and the notices when joining, editing or deleting a
// room, or adding people to a session, fails.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT

public:
    WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent);
    ~WindowManagerChatHelper() override;

    // Keeps the session's parts and connects the session's chat rooms; called once when the session opens.
    void Initialize(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                    Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys);

    // The open configuration window of a room; null when there is none.
    Dialogs::ConfigureRoom* configWindow(const QString& roomJid) const;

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
    void xmppRoomConfigReceived(QString roomJid, QXmppDataForm configuration, Orbic::Controllers::XmppChat* chat);
    void roomConfigAccepted(QString roomJid, QXmppDataForm configuration, bool createMode);
    void roomConfigDestroyed(QObject* window);
    void onMemberListReceived(QString roomJid, QStringList members);
    void handleAuthFailError(QString roomJid, Orbic::Controllers::ChatError::ChatRoomJoinError error);
    void deleteRoom(QString roomJid, QString roomName);
    void roomDestructionFailed();
    void roomConfigurationForbidden();
    void failedToAddContacts(QStringList contactNames);

protected slots:
    void chatNotificationAccepted();

private:
    bool alwaysOnTop() const;
    // A critical notice, closed with the helper.
    void showCritical(const QString& title, const QString& text);

    QPointer<NotificationManager> m_NotificationManager;
    QHash<QString, Dialogs::ConfigureRoom*> m_ConfigWindows;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Orbic::Sessions::SessionManagerBase> m_SessionManager;
    Utils::Sounds::IncomingMessagePlayer* m_IncomingMessagePlayer = nullptr;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_Smileys;
    QPointer<Providers::Factory> m_Factory;
};

} // namespace Utils
