// The list of chat rooms the main window shows: the rooms the simulated chat server offers the user.

#include <Orbic/Models/ChatRoomsFilter.h>

#include <Orbic/Controllers/XmppChatController.h>

#include "simulator.h"

#include <QPointer>
#include <QStandardItemModel>

namespace Orbic {
namespace Models {

// The controller owns the proxy as its Qt parent, and the proxy owns its item model. Dynamic
// case-insensitive sorting on column 0 keeps rows in name order after each refill. A null
// controller leaves the list empty.
ChatRoomsFilter::ChatRoomsFilter(Controllers::XmppChatController* controller)
    : QSortFilterProxyModel(controller)
    , m_controller(controller)
    , m_rooms(new QStandardItemModel(this))
{
    setSourceModel(m_rooms);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
    fill();
    if (m_controller)
        connect(m_controller, &Controllers::XmppChatController::roomsChanged, this, &ChatRoomsFilter::fill);
}

ChatRoomsFilter::~ChatRoomsFilter() = default;

QHash<int, QByteArray> ChatRoomsFilter::roleNames() const
{
    // These are the names by which QML delegates read each row.
    return {{Qt::DisplayRole, "roomName"}, {RoomJidRole, "roomJid"}, {OwnedRole, "owned"}};
}

QString ChatRoomsFilter::roomJid(int row) const
{
    // The row is counted in the sorted proxy, not in the item model.
    return index(row, 0).data(RoomJidRole).toString();
}

void ChatRoomsFilter::fill()
{
    // Each refill builds the list from scratch; a jid listed twice by the controller gives two
    // rows.
    m_rooms->clear();
    if (!m_controller)
        return;
    for (const QString& jid : m_controller->getRooms()) {
        auto* item = new QStandardItem(m_controller->roomName(jid));
        item->setEditable(false);
        item->setData(jid, RoomJidRole);
        item->setData(m_controller->isOwnedRoom(jid), OwnedRole);
        m_rooms->appendRow(item);
    }
}

// The list empties at once and refills on a later turn of the event loop through the queued call;
// the guarded pointer skips the refill if the filter has been deleted by then.
void ChatRoomsFilter::clearAndFetchRooms()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::ChatRoomsFilter::clearAndFetchRooms"));
    m_rooms->clear();
    QPointer<ChatRoomsFilter> self(this);
    QMetaObject::invokeMethod(
        this, [self]() {
            if (self)
                self->fill();
        },
        Qt::QueuedConnection);
}

} // namespace Models

namespace Controllers {

Models::ChatRoomsFilter* XmppChatController::getChatRoomsFilter()
{
    // Created on first use, so each controller has at most one filter.
    if (!m_roomsFilter)
        m_roomsFilter = new Models::ChatRoomsFilter(this);
    return m_roomsFilter;
}

} // namespace Controllers
} // namespace Orbic
