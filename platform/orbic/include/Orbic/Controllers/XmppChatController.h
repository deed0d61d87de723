#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QXmppDataForm;

namespace Orbic {
namespace Testing {
class Driver;
class ChatDriver;
}

namespace Controllers {
class XmppChat;
class ChatInterface;
class CommsSessionController;
} // namespace Controllers
namespace Models {
class ChatRoomsFilter;
}
namespace Controllers {

// The session's chat rooms on the chat (XMPP) server: their configuration forms, passwords, members and destruction.
// Each request is recorded and answered later.
class XmppChatController : public QObject
{
    Q_OBJECT

public:
    explicit XmppChatController(QObject* parent = nullptr);
    ~XmppChatController() override;

    // The rooms the user may join, by address.
    QStringList getRooms() const { return m_rooms; }
    // A room's name (its address when it has none).
    QString roomName(const QString& roomJid) const;
    bool isOwnedRoom(const QString& roomJid) const { return m_ownedRooms.contains(roomJid); }
    // The rooms as the main window lists them (made on first use, owned by the controller).
    Orbic::Models::ChatRoomsFilter* getChatRoomsFilter();

    // Joining a room of the server (the communications controller asks): false, with the reason, when the server
    // refuses; a password-protected room waits for passwordEntered.
    int joinError(const QString& roomJid) const;
    // The room the user creates gets a configuration form first (xmppRoomConfigReceived with the new chat).
    void roomCreated(const QString& roomJid, Orbic::Controllers::XmppChat* chat);

public slots:
    // Moderation of a room's participants (by chat user id or contact chat address); answered by the
    // participants model of the room's session (removed, or a new affiliation).
    void kickParticipant(const QString& roomJid, const QString& userId);
    void promoteParticipant(const QString& roomJid, const QString& userId);
    void demoteParticipant(const QString& roomJid, const QString& userId);
    // Fetches the room's configuration form: xmppRoomConfigReceived answers (without a chat), or
    // roomConfigurationForbidden for a room the user does not own.
    void requestRoomConfiguration(const QString& roomJid);
    // Destroys a room the user owns; roomDestroyed() follows, or roomDestructionFailed().
    void destroyRoom(QString roomJid);
    // Fetches the members of a room the user owns (memberListReceived).
    void requestRoomMembers(QString roomJid);
    // Takes members out of a room the user owns.
    void removeParticipantsFromChat(QString roomJid, QStringList jids);
    // The user's answers to a room's password prompt.
    void passwordEntered(const QString& roomJid, const QString& password);
    void passwordEnterCanceled(const QString& roomJid);
    // The user's configuration of a room (a submit form); the values the server knows are applied, others ignored.
    void roomConfigured(const QString& roomJid, const QXmppDataForm& form);

signals:
    void xmppRoomConfigReceived(const QString& roomJid, const QXmppDataForm& form, Orbic::Controllers::XmppChat* chat);
    void roomConfigurationForbidden();
    void roomDestroyed(const QString& roomJid);
    void roomDestructionFailed(const QString& roomJid);
    void memberListReceived(const QString& roomJid, const QStringList& members);
    void roomsChanged();

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::ChatDriver;

    struct Room
    {
        QString name;
        QString password;
        bool membersOnly = false;
        bool publicRoom = true;
        bool persistent = true;
        int maxHistoryFetch = 0;
        QStringList members;
        QStringList banned;
        bool configured = true;
    };
    Room& room(const QString& roomJid);
    QXmppDataForm formOf(const QString& roomJid);
    Orbic::Controllers::CommsSessionController* comms() const;
    // The pending chat of a room waiting for its password; null when there is none.
    Orbic::Controllers::ChatInterface* pendingChat(const QString& roomJid) const;

    QStringList m_rooms;
    QStringList m_ownedRooms;
    QHash<QString, Room> m_roomData;
    QHash<QString, QPointer<Orbic::Controllers::XmppChat>> m_created;
    Orbic::Models::ChatRoomsFilter* m_roomsFilter = nullptr;
};

} // namespace Controllers
} // namespace Orbic
