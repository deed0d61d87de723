#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
class CommsDriver;
class ConferenceDriver;
}
namespace Models {
class ChatModel;
}

namespace Controllers {
class CommsSessionController;
class XmppChatController;

// Kinds of chat.
class ChatType
{
    Q_GADGET

public:
    enum Value {
        OneToOne = 0,
        RoomGroupChat = 1,
        Broadcast = 2,     // a broadcast to one contact (a distribution list behind it)
        BroadcastList = 3, // a broadcast to a list of people
        GroupMessage = 4   // a message to a group
    };
    Q_ENUM(Value)
};

// Why joining a chat room failed.
class ChatError
{
    Q_GADGET

public:
    enum ChatRoomJoinError {
        NoError = 0,
        PasswordRequired = 1,
        WrongPassword = 2,
        MembersOnly = 3,
        Banned = 4
    };
    Q_ENUM(ChatRoomJoinError)
};

// The chat of a communication session.
class ChatInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString chatId READ getRoomJid CONSTANT)
    Q_PROPERTY(int ownAffiliation READ getOwnAffiliation NOTIFY ownAffiliationChanged)
    Q_PROPERTY(QString title READ getTitle NOTIFY titleChanged)
    // The newest incoming message (what a notification of the chat shows), and when it came.
    Q_PROPERTY(QString reason READ getReason NOTIFY reasonChanged)
    Q_PROPERTY(QDateTime timestamp READ getTimestamp NOTIFY reasonChanged)
    Q_PROPERTY(bool isGroupChat READ isGroupChat CONSTANT)
    Q_PROPERTY(bool isBroadcast READ isBroadcast CONSTANT)
    Q_PROPERTY(bool isVuDevoChat READ isVuDevoChat CONSTANT)
    // The chat's messages (an Orbic::Models::ChatModel).
    Q_PROPERTY(QObject* chatModel READ chatModelObject CONSTANT)

public:
    ChatInterface(int chatType, const QString& roomJid, QObject* parent = nullptr);
    ~ChatInterface() override;

    bool isGroupChat() const;
    bool isBroadcast() const { return m_broadcast; }
    bool isRoom() const { return m_room; }
    bool isVuDevoChat() const { return m_vuDevo; }
    int getChatType() const { return m_chatType; }
    // The chat's own title (a room's subject or name).
    QString getTitle() const { return m_title; }
    // The room owner's name, as the owner's contact shows it and as the room reports it.
    QString getRoomOwnerName() const { return m_ownerName; }
    QString getRoomOwnerDisplayName() const { return m_ownerDisplayName; }
    // The user owns the room.
    bool ownsRoom() const { return m_ownsRoom; }
    bool isRoomOwner() const { return m_ownsRoom; }
    QString getRoomJid() const { return m_roomJid; }
    int getOwnAffiliation() const { return m_ownAffiliation; }
    Orbic::Models::ChatModel* getChatModel() const { return m_model; }
    // Why the chat started (an invitation's text), then the newest incoming message: what a notification of the
    // chat shows.
    QString getReason() const { return m_reason; }
    QDateTime getTimestamp() const { return m_timestamp; }
    // Sets the chat up before a window shows it; `presenceTracking` follows the one-to-one partner's presence.
    void initialize(bool presenceTracking);
    // 4 (Created): the chat of a room the user has just created and not configured yet.
    enum Status { Joining = 0, Joined = 1, Created = 4 };
    int getStatus() const { return m_status; }

    // Sends a message: it shows at once as the user's own; the server confirms it, or messageSendingFailed()
    // follows. Empty text (after trimming) is not sent.
    Q_INVOKABLE void sendMessage(const QString& text);

public slots:
    void close();
    // Asks the chat service for the room's configuration form (answered by the session's chat rooms).
    void requestRoomConfiguration();

signals:
    void titleChanged();
    void ownAffiliationChanged();
    void closed(Orbic::Controllers::ChatInterface* chat);
    void roomOwnerChanged();
    void typersChanged(QStringList typers);
    void messageSendingFailed();
    void reasonChanged();
    void ftRejectedByExtension();
    void authorizationFailed(const QString& roomJid, Orbic::Controllers::ChatError::ChatRoomJoinError error);
    void subjectChanged();
    void kicked(QString kickerName);

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::CommsDriver;
    friend class Orbic::Testing::ConferenceDriver;
    friend class Orbic::Controllers::CommsSessionController;
    friend class Orbic::Controllers::XmppChatController;

    void setReason(const QString& reason, const QDateTime& time);
    QObject* chatModelObject() const;

    int m_chatType;
    QString m_reason;
    QDateTime m_timestamp;
    QString m_roomJid;
    bool m_broadcast = false;
    bool m_room = false;
    bool m_vuDevo = false;
    QString m_title;
    QString m_ownerName;
    QString m_ownerDisplayName;
    bool m_ownsRoom = false;
    int m_ownAffiliation = 0;
    Orbic::Models::ChatModel* m_model = nullptr;
    int m_status = Joined;
};

// A chat over XMPP (every chat of this provider).
class XmppChat : public ChatInterface
{
    Q_OBJECT

public:
    XmppChat(int chatType, const QString& roomJid, QObject* parent = nullptr);
    ~XmppChat() override;
};

} // namespace Controllers
} // namespace Orbic
