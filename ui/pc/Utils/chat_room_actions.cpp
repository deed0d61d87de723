/*
 * Builds context menus for chat rooms and turns their entries into requests. Each entry carries
 * the room's address and name as dynamic properties, and the slots read them back from the sender
 * before emitting one of three signals. Only the controllers and helper passed to the constructor
 * get connections, so with a null one its signal reaches nobody.
 */
#include "Utils/chat_room_actions.h"

#include "Utils/logging.h"
#include "Utils/window_manager_chat_helper.h"

#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/XmppChatController.h>

#include <QAction>
#include <QMenu>

namespace Utils {

ChatRoomActions::ChatRoomActions(Orbic::Controllers::CommsSessionController* sessionController,
                                 Orbic::Controllers::XmppChatController* chatController,
                                 Utils::WindowManagerChatHelper* chatHelper, QObject* parent)
    : QObject(parent)
{
    // The type is registered under the exact spelling used in the SIGNAL and SLOT strings, so a
    // queued connection can carry it.
    qRegisterMetaType<Orbic::Controllers::ChatType::Value>("Orbic::Controllers::ChatType::Value");
    if (chatController)
        CONNECT4(this, SIGNAL(requestRoomConfig(QString)), chatController,
                 SLOT(requestRoomConfiguration(const QString&)));
    if (sessionController)
        CONNECT4(this, SIGNAL(createGroupChat(QString, Orbic::Controllers::ChatType::Value)), sessionController,
                 SLOT(createGroupChat(const QString&, Orbic::Controllers::ChatType::Value)));
    if (chatHelper)
        CONNECT4(this, SIGNAL(deleteRoom(QString, QString)), chatHelper, SLOT(deleteRoom(QString, QString)));
}

ChatRoomActions::~ChatRoomActions() = default;

QMenu* ChatRoomActions::createMenu(QString roomJid, QString roomName)
{
    auto* menu = new QMenu();
    QAction* join = menu->addAction(tr("Join Room"));
    CONNECT4(join, SIGNAL(triggered()), this, SLOT(joinRoom()));
    QAction* edit = menu->addAction(tr("Edit Room"));
    CONNECT4(edit, SIGNAL(triggered()), this, SLOT(editRoom()));
    menu->addSeparator();
    QAction* remove = menu->addAction(tr("Delete Room"));
    CONNECT4(remove, SIGNAL(triggered()), this, SLOT(onDeleteRoom()));
    // Every entry gets both properties, so each slot can read them from whichever entry fired.
    for (QAction* entry : {join, edit, remove}) {
        entry->setProperty("roomJid", roomJid);
        entry->setProperty("roomName", roomName);
    }
    return menu;
}

void ChatRoomActions::joinRoom()
{
    // sender() is null when the slot is called directly rather than through a signal, and then the
    // slot returns at once.
    APP_ASSERT_RETURN(sender());
    const QString roomJid = sender()->property("roomJid").toString();
    // An entry from a menu built with an empty address emits nothing.
    if (roomJid.isEmpty())
        return;
    emit createGroupChat(roomJid, Orbic::Controllers::ChatType::RoomGroupChat);
}

void ChatRoomActions::editRoom()
{
    APP_ASSERT_RETURN(sender());
    const QString roomJid = sender()->property("roomJid").toString();
    if (roomJid.isEmpty())
        return;
    emit requestRoomConfig(roomJid);
}

void ChatRoomActions::onDeleteRoom()
{
    APP_ASSERT_RETURN(sender());
    const QString roomJid = sender()->property("roomJid").toString();
    if (roomJid.isEmpty())
        return;
    emit deleteRoom(roomJid, sender()->property("roomName").toString());
}

} // namespace Utils
