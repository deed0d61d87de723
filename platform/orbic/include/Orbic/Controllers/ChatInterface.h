#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}
namespace Models {
class ChatModel;
}

namespace Controllers {
class CommsSessionController;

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

// The chat of a communication session.
class ChatInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString chatId READ getRoomJid CONSTANT)
    Q_PROPERTY(int ownAffiliation READ getOwnAffiliation NOTIFY ownAffiliationChanged)
    Q_PROPERTY(QString title READ getTitle NOTIFY titleChanged)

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

public slots:
    void close();

signals:
    void titleChanged();
    void ownAffiliationChanged();
    void closed(Orbic::Controllers::ChatInterface* chat);
    void roomOwnerChanged();
    void typersChanged(QStringList typers);
    void messageSendingFailed();

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Controllers::CommsSessionController;

    int m_chatType;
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
};

} // namespace Controllers
} // namespace Orbic
