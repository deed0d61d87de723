// The driver's access to chats, file transfers and chat rooms.

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Data/FTAdapter.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/FTModel.h>
#include <Orbic/Testing/ChatDriver.h>

#include "simulator.h"

#include <QJsonArray>

#include <algorithm>

namespace Orbic {
namespace Testing {

bool ChatDriver::deliverMessage(Controllers::CommunicationSession* session, const QString& text,
                                const QString& senderId, const QDateTime& time)
{
    // A null session and a session without a chat both end here with false, before anything is
    // appended.
    Controllers::ChatInterface* chat = session ? session->getChat() : nullptr;
    if (!chat)
        return false;
    QString sender = senderId;
    // The sender falls back in order: the given id, then the session contact's JID, then, when the
    // session has no contact, the chat's room JID.
    if (sender.isEmpty()) {
        const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
        sender = contact ? contact->getJid() : chat->getRoomJid();
    }
    // The third argument is the incoming flag, so a delivered message always counts as received.
    chat->getChatModel()->appendMessage(sender, text, true, time);
    return true;
}

void ChatDriver::setSendingFails(bool fails)
{
    // The flag lives on the process-wide simulator, so it applies to every chat at once until it
    // is set back.
    Detail::Simulator::instance().chatSendingFails = fails;
}

bool ChatDriver::addStoredMessage(Models::ChatModel* model, const QString& text, bool incoming, const QDateTime& time,
                                  const QString& senderId)
{
    if (!model)
        return false;
    // The message is written straight into the model's history with its time in UTC, without going
    // through appendMessage.
    model->m_history.append(Models::ChatModel::Message{senderId, text, incoming, time.toUTC()});
    // stable_sort orders by time and keeps equal times in insertion order. A 10:00 message added
    // to a history of 09:00 and 11:00 lands between them, and a second 10:00 message lands after
    // the first.
    std::stable_sort(model->m_history.begin(), model->m_history.end(),
                     [](const Models::ChatModel::Message& a, const Models::ChatModel::Message& b) {
                         return a.time < b.time;
                     });
    return true;
}

Data::FTAdapter* ChatDriver::addTransfer(Models::FTModel* model, const QString& id, const QString& fileName,
                                         const QString& senderId, int direction, int state, const QString& localPath,
                                         const QDateTime& time)
{
    if (!model)
        return nullptr;
    // The fields are filled before the model sees the transfer, so it is added already carrying
    // the requested state, path and UTC time.
    auto* transfer = new Data::FTAdapter(id, fileName, senderId, direction, 1024);
    transfer->m_state = state;
    transfer->m_localPath = localPath;
    transfer->m_time = time.toUTC();
    model->addTransfer(transfer);
    return transfer;
}

bool ChatDriver::setTransferState(Data::FTAdapter* transfer, int state)
{
    if (!transfer)
        return false;
    // stateChanged is emitted only when the state really differs. Setting the same state again
    // still returns true, but silently.
    if (transfer->m_state != state) {
        transfer->m_state = state;
        emit transfer->stateChanged();
    }
    return true;
}

namespace {

QStringList texts(const QJsonValue& value)
{
    QStringList result;
    // A value that is not an array yields an empty list, and an entry that is not a string becomes
    // an empty string.
    for (const QJsonValue& entry : value.toArray())
        result.append(entry.toString());
    return result;
}

} // namespace

bool ChatDriver::setRoom(Controllers::XmppChatController* controller, const QString& roomJid,
                         const QJsonObject& description)
{
    // The room JID is registered only once, so repeated calls update the same room.
    if (!controller || roomJid.isEmpty())
        return false;
    if (!controller->m_rooms.contains(roomJid))
        controller->m_rooms.append(roomJid);
    // The owned list is touched only when the key is present. The JID is removed first and
    // re-added only for true, so the list never holds it twice.
    if (description.contains(QStringLiteral("owned"))) {
        controller->m_ownedRooms.removeAll(roomJid);
        if (description.value(QStringLiteral("owned")).toBool())
            controller->m_ownedRooms.append(roomJid);
    }
    // Every other key is optional in the same way: a missing key leaves the room's current value
    // unchanged.
    auto& room = controller->room(roomJid);
    if (description.contains(QStringLiteral("name")))
        room.name = description.value(QStringLiteral("name")).toString();
    if (description.contains(QStringLiteral("password")))
        room.password = description.value(QStringLiteral("password")).toString();
    if (description.contains(QStringLiteral("membersOnly"))) {
        room.membersOnly = description.value(QStringLiteral("membersOnly")).toBool();
        // When membersOnly is given, publicRoom is set to its inverse. publicRoom has no key of
        // its own here.
        room.publicRoom = !room.membersOnly;
    }
    // members and banned replace the whole list rather than merging into it.
    if (description.contains(QStringLiteral("members")))
        room.members = texts(description.value(QStringLiteral("members")));
    if (description.contains(QStringLiteral("banned")))
        room.banned = texts(description.value(QStringLiteral("banned")));
    if (description.contains(QStringLiteral("maxHistoryFetch")))
        room.maxHistoryFetch = description.value(QStringLiteral("maxHistoryFetch")).toInt();
    return true;
}

QJsonObject ChatDriver::room(Controllers::XmppChatController* controller, const QString& roomJid)
{
    // An unknown room, or a null controller, gives an empty object rather than one filled with
    // default fields.
    if (!controller || !controller->m_rooms.contains(roomJid))
        return QJsonObject();
    // persistent is reported here, but setRoom never writes it.
    const auto room = controller->m_roomData.value(roomJid);
    return QJsonObject{{QStringLiteral("name"), room.name},
                       {QStringLiteral("owned"), controller->m_ownedRooms.contains(roomJid)},
                       {QStringLiteral("password"), room.password},
                       {QStringLiteral("membersOnly"), room.membersOnly},
                       {QStringLiteral("publicRoom"), room.publicRoom},
                       {QStringLiteral("persistent"), room.persistent},
                       {QStringLiteral("members"), QJsonArray::fromStringList(room.members)},
                       {QStringLiteral("banned"), QJsonArray::fromStringList(room.banned)},
                       {QStringLiteral("maxHistoryFetch"), room.maxHistoryFetch}};
}

} // namespace Testing
} // namespace Orbic
