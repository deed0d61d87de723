#pragma once

#include <QString>

namespace Orbic {
namespace Services {
namespace Xmpp {

// Reads the kind of a chat room from its address. Room addresses carry their owner in the user part:
// "groupchat_<user>%<domain>@<conference host>" for group chats (room type 1) and
// "vudevo_<user>%<domain>@<conference host>" for Vu Devo rooms (room type 2).
class XmppJidValidator
{
public:
    enum RoomType { NoRoom = 0, GroupChatRoom = 1, VuDevoRoom = 2 };

    XmppJidValidator();

    // The room type of an address or of its user part; 0 for anything that is not a room of ours.
    int getRoomType(const QString& address) const;
    // The owner's address ("<user>@<domain>") of a room of the given type; empty when the address is not such a room.
    QString getRoomJidPart(const QString& address, int roomType) const;
};

} // namespace Xmpp
} // namespace Services
} // namespace Orbic
