#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Controllers {
class XmppChatController;
}
} // namespace Orbic

namespace Utils {

// The chat-room services the communications windows and the rooms list share: deleting a room, after the user's
// consent while "settings/confirmations/deleteChatRoom" asks for it.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT

public:
    WindowManagerChatHelper(Orbic::Controllers::XmppChatController* chatController, QObject* parent);
    ~WindowManagerChatHelper() override;

public slots:
    void deleteRoom(QString roomJid, QString roomName);

private:
    QPointer<Orbic::Controllers::XmppChatController> m_ChatController;
};

} // namespace Utils
