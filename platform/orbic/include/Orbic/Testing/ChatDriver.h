#pragma once

// Test access to the chats, file transfers and chat rooms of the simulated core (Driver::reset undoes every switch
// here).

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
class XmppChatController;
}
namespace Data {
class FTAdapter;
}
namespace Models {
class ChatModel;
class FTModel;
}
namespace Testing {

class ChatDriver
{
public:
    ChatDriver() = delete;

    // A message from another participant reaches the session's chat (sender: the session contact's chat address
    // when empty); false without a chat.
    static bool deliverMessage(Orbic::Controllers::CommunicationSession* session, const QString& text,
                               const QString& senderId = QString(),
                               const QDateTime& time = QDateTime::currentDateTimeUtc());
    // Messages the user sends fail from now on (or are delivered again).
    static void setSendingFails(bool fails);
    // A stored message of the chat, shown once the program asks for history of its age.
    static bool addStoredMessage(Orbic::Models::ChatModel* model, const QString& text, bool incoming,
                                 const QDateTime& time, const QString& senderId = QString());

    // A transfer added to a file-transfer model (owned by it); direction 0 incoming, 1 outgoing.
    static Orbic::Data::FTAdapter* addTransfer(Orbic::Models::FTModel* model, const QString& id,
                                               const QString& fileName, const QString& senderId, int direction,
                                               int state, const QString& localPath = QString(),
                                               const QDateTime& time = QDateTime::currentDateTimeUtc());
    static bool setTransferState(Orbic::Data::FTAdapter* transfer, int state);

    // Sets what the chat server knows of a room: "name", "owned", "password", "membersOnly", "members", "banned",
    // "maxHistoryFetch" (each optional).
    static bool setRoom(Orbic::Controllers::XmppChatController* controller, const QString& roomJid,
                        const QJsonObject& description);
    // A room's current configuration and members as the server keeps them (keys as for setRoom).
    static QJsonObject room(Orbic::Controllers::XmppChatController* controller, const QString& roomJid);
};

} // namespace Testing
} // namespace Orbic
