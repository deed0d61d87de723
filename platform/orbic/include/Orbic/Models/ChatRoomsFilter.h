#pragma once

#include <QSortFilterProxyModel>

class QStandardItemModel;

namespace Orbic {
namespace Controllers {
class XmppChatController;
}
namespace Models {

// The chat rooms of the chat server the user may see, by name; the pattern matches the name, without regard to
// case. Roles: "roomName" (display), "roomJid", "owned".
class ChatRoomsFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Roles { RoomJidRole = Qt::UserRole + 1, OwnedRole };

    explicit ChatRoomsFilter(Orbic::Controllers::XmppChatController* controller);
    ~ChatRoomsFilter() override;

    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QString roomJid(int row) const;

public slots:
    // Forgets the list and asks the server for the rooms again (recorded; the rows come back with the answer).
    void clearAndFetchRooms();

private:
    void fill();
    Orbic::Controllers::XmppChatController* m_controller;
    QStandardItemModel* m_rooms;
};

} // namespace Models
} // namespace Orbic
