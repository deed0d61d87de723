#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Controllers {

// The session's chat rooms on the chat (XMPP) server: their configuration and their destruction. Each request is
// recorded and answered later.
class XmppChatController : public QObject
{
    Q_OBJECT

public:
    explicit XmppChatController(QObject* parent = nullptr);
    ~XmppChatController() override;

    // The rooms the user may join, by address (room name as the value).
    QStringList getRooms() const { return m_rooms; }

public slots:
    // Fetches the room's configuration form (answered by roomConfigurationReceived, or roomConfigurationForbidden
    // for a room the user does not own).
    void requestRoomConfiguration(const QString& roomJid);
    // Destroys a room the user owns; roomDestroyed() follows, or roomDestructionFailed().
    void destroyRoom(QString roomJid);

signals:
    void roomConfigurationReceived(const QString& roomJid);
    void roomConfigurationForbidden();
    void roomDestroyed(const QString& roomJid);
    void roomDestructionFailed(const QString& roomJid);

private:
    friend class Orbic::Testing::Driver;

    QStringList m_rooms;
    QStringList m_ownedRooms;
};

} // namespace Controllers
} // namespace Orbic
