#pragma once

#include <Orbic/Controllers/ChatInterface.h>

#include <QObject>
#include <QString>

class QMenu;

namespace Orbic {
namespace Controllers {
class CommsSessionController;
class XmppChatController;
}
} // namespace Orbic

namespace Utils {

class WindowManagerChatHelper;

// The context menu of a chat room of the main window's rooms list: join the room, edit its configuration, delete
// it. Each menu carries the room's address and name on its entries ("roomJid", "roomName"), so menus of several
// rooms never mix; the requests leave through the signals, connected at construction to the session's
// communications (joining), its chat rooms (editing) and the chat helper (deleting, after its question).
class ChatRoomActions : public QObject
{
    Q_OBJECT

public:
    ChatRoomActions(Orbic::Controllers::CommsSessionController* sessionController,
                    Orbic::Controllers::XmppChatController* chatController, Utils::WindowManagerChatHelper* chatHelper,
                    QObject* parent);
    ~ChatRoomActions() override;

    // "Join Room", "Edit Room", a separator and "Delete Room"; a new menu without parent the caller owns.
    QMenu* createMenu(QString roomJid, QString roomName);

signals:
    void requestRoomConfig(QString roomJid);
    void createGroupChat(QString roomJid, Orbic::Controllers::ChatType::Value type);
    void deleteRoom(QString roomJid, QString roomName);

private slots:
    void joinRoom();
    void editRoom();
    void onDeleteRoom();
};

} // namespace Utils
