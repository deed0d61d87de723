// The chat rooms of the simulated chat server: configuration forms (XEP-0045 room configuration), passwords, members
// and destruction. Each request is recorded and answered later, on the GUI thread.

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QXmppDataForm.h>

namespace Orbic {
namespace Controllers {

namespace {

// The FORM_TYPE value that formOf puts in its hidden field; it marks the form as a XEP-0045 room
// configuration form.
const char* const KFormType = "http://jabber.org/protocol/muc#roomconfig";

// Turns a JSON array into a string list; a value that is not an array gives an empty list, and an
// entry that is not a string becomes an empty string.
QStringList texts(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& entry : value.toArray())
        result.append(entry.toString());
    return result;
}

// A form value as a boolean, as XEP-0004 writes them ("1"/"true").
bool formBool(const QVariant& value)
{
    // A real boolean is returned as it is; any other value is read as text, so " TRUE " gives true
    // while "0", "yes" or an empty value give false.
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Registering QXmppDataForm lets the form travel through queued signal connections. The
// constructor then fills the room list and room data from the provider's "chatRooms" array.
XmppChatController::XmppChatController(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<QXmppDataForm>("QXmppDataForm");
    // The rooms of the provider's data: {"jid", "name", "owned", "password", "membersOnly", "members", "banned",
    // "maxHistoryFetch"} each.
    const QJsonArray rooms = Detail::Simulator::instance().data().value(QStringLiteral("chatRooms")).toArray();
    for (const QJsonValue& value : rooms) {
        const QJsonObject object = value.toObject();
        const QString jid = object.value(QStringLiteral("jid")).toString();
        // Entries without a jid are skipped. A jid listed twice is appended twice to m_rooms, and
        // its later entry overwrites the data of the earlier one.
        if (jid.isEmpty())
            continue;
        m_rooms.append(jid);
        if (object.value(QStringLiteral("owned")).toBool())
            m_ownedRooms.append(jid);
        // room() creates the entry here, so every listed room has data even when only its jid is
        // given.
        Room& data = room(jid);
        data.name = object.value(QStringLiteral("name")).toString();
        data.password = object.value(QStringLiteral("password")).toString();
        data.membersOnly = object.value(QStringLiteral("membersOnly")).toBool();
        // The data has no separate public flag, so a members-only room is listed as non-public and
        // every other room as public.
        data.publicRoom = !data.membersOnly;
        data.maxHistoryFetch = object.value(QStringLiteral("maxHistoryFetch")).toInt();
        data.members = texts(object.value(QStringLiteral("members")));
        data.banned = texts(object.value(QStringLiteral("banned")));
    }
}

XmppChatController::~XmppChatController() = default;

// operator[] inserts a default Room when the jid is unknown, so every caller of room() creates an
// entry. The const readers use m_roomData.value() instead, which inserts nothing.
XmppChatController::Room& XmppChatController::room(const QString& roomJid)
{
    return m_roomData[roomJid];
}

QString XmppChatController::roomName(const QString& roomJid) const
{
    const QString name = m_roomData.value(roomJid).name;
    // Either an unknown room or an empty name shows the jid itself.
    return name.isEmpty() ? roomJid : name;
}

CommsSessionController* XmppChatController::comms() const
{
    // qobject_cast yields null when the controller's Qt parent is not a SessionManagerBase;
    // callers then get nullptr and must check for it.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    return session ? session->commsSessionController() : nullptr;
}

// Returns the first session whose chat is for this room and whose state lacks the Chat flag, which
// is a join still waiting for an answer such as a password.
ChatInterface* XmppChatController::pendingChat(const QString& roomJid) const
{
    CommsSessionController* controller = comms();
    if (!controller)
        return nullptr;
    for (CommunicationSession* session : controller->commsList()) {
        ChatInterface* chat = session->getChat();
        if (chat && chat->getRoomJid() == roomJid && !(session->getState() & CommunicationSession::Chat))
            return chat;
    }
    return nullptr;
}

// The checks run in a fixed order: banned, then members-only, then password. A members-only room
// with a password that the user is not a member of gives MembersOnly, not PasswordRequired. The
// owner of a members-only room passes the membership check.
int XmppChatController::joinError(const QString& roomJid) const
{
    // value() copies the room without inserting, so asking about an unknown jid leaves m_roomData
    // unchanged and gives NoError.
    const Room data = m_roomData.value(roomJid);
    // The server knows the user by the own contact's chat address (the sign-in address without one).
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    const Contacts::Contacts* store = session ? session->contactsManager().Ptr() : nullptr;
    const Contacts::IContact* own = store ? store->getOwnContact() : nullptr;
    QString user = own ? own->getJid() : QString();
    if (user.isEmpty() && session)
        user = session->userName();
    // The ban check is skipped when no user name can be found.
    if (!user.isEmpty() && data.banned.contains(user, Qt::CaseInsensitive))
        return ChatError::Banned;
    if (data.membersOnly && !m_ownedRooms.contains(roomJid) && !data.members.contains(user, Qt::CaseInsensitive))
        return ChatError::MembersOnly;
    if (!data.password.isEmpty())
        return ChatError::PasswordRequired;
    return ChatError::NoError;
}

// room() is called here, so building a form for an unknown jid creates its entry. The description
// is always empty and whois is always "moderators". The current password goes out as a private
// text field, and the history limit goes out as decimal text.
QXmppDataForm XmppChatController::formOf(const QString& roomJid)
{
    const Room& data = room(roomJid);
    using Field = QXmppDataForm::Field;
    QList<Field> fields;
    fields << Field(Field::HiddenField, QStringLiteral("FORM_TYPE"), QString::fromLatin1(KFormType))
           << Field(Field::TextSingleField, QStringLiteral("muc#roomconfig_roomname"), data.name, false,
                    QStringLiteral("Room name"))
           << Field(Field::TextSingleField, QStringLiteral("muc#roomconfig_roomdesc"), QString(), false,
                    QStringLiteral("Description"))
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_publicroom"), data.publicRoom)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_persistentroom"), data.persistent)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_membersonly"), data.membersOnly)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_passwordprotectedroom"),
                    !data.password.isEmpty())
           << Field(Field::TextPrivateField, QStringLiteral("muc#roomconfig_roomsecret"), data.password)
           << Field(Field::TextSingleField, QStringLiteral("muc#maxhistoryfetch"),
                    QString::number(data.maxHistoryFetch))
           << Field(Field::ListSingleField, QStringLiteral("muc#roomconfig_whois"), QStringLiteral("moderators"));
    return QXmppDataForm(QXmppDataForm::Form, fields, QStringLiteral("Configuration of %1").arg(roomJid));
}

// A new room starts unconfigured, members-only and non-public, and it becomes owned. It enters
// m_rooms only when roomConfigured accepts its first form, so the room list does not show it
// before then.
void XmppChatController::roomCreated(const QString& roomJid, XmppChat* chat)
{
    Room& data = room(roomJid);
    data.configured = false;
    data.membersOnly = true;
    data.publicRoom = false;
    if (!m_ownedRooms.contains(roomJid))
        m_ownedRooms.append(roomJid);
    // roomConfigured takes the chat from m_created to mark it joined and give it its title.
    m_created.insert(roomJid, chat);
    // The chat may be deleted before the answer runs. The guarded pointer then drops the form
    // instead of sending a dangling pointer.
    QPointer<XmppChat> guarded(chat);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid, guarded]() {
        if (guarded)
            emit xmppRoomConfigReceived(roomJid, formOf(roomJid), guarded.data());
    });
}

void XmppChatController::requestRoomConfiguration(const QString& roomJid)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::XmppChatController::requestRoomConfiguration"), {roomJid});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid]() {
        // Ownership is checked when the answer runs, not when the request is made, so a room
        // destroyed in between gets roomConfigurationForbidden. Owners get the form with no chat
        // attached.
        if (m_ownedRooms.contains(roomJid))
            emit xmppRoomConfigReceived(roomJid, formOf(roomJid), nullptr);
        else
            emit roomConfigurationForbidden();
    });
}

void XmppChatController::destroyRoom(QString roomJid)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::destroyRoom"),
                                         {roomJid});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid]() {
        // A room the user does not own gets roomDestructionFailed, and nothing is removed.
        if (!m_ownedRooms.contains(roomJid)) {
            emit roomDestructionFailed(roomJid);
            return;
        }
        m_ownedRooms.removeAll(roomJid);
        m_rooms.removeAll(roomJid);
        m_roomData.remove(roomJid);
        // roomDestroyed is emitted before roomsChanged. The room is already gone from all three
        // containers, so ChatRoomsFilter's refill no longer lists it.
        emit roomDestroyed(roomJid);
        emit roomsChanged();
    });
}

void XmppChatController::requestRoomMembers(QString roomJid)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::requestRoomMembers"),
                                         {roomJid});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid]() {
        // Only owners get an answer; for any other room no signal is emitted at all.
        if (m_ownedRooms.contains(roomJid))
            emit memberListReceived(roomJid, m_roomData.value(roomJid).members);
    });
}

void XmppChatController::removeParticipantsFromChat(QString roomJid, QStringList jids)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::XmppChatController::removeParticipantsFromChat"), {roomJid, jids});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid, jids]() {
        // Rooms the user does not own are ignored silently, and no signal reports the change
        // either way.
        if (!m_ownedRooms.contains(roomJid))
            return;
        Room& data = room(roomJid);
        // removeAll matches exactly and case-sensitively, and every copy of a listed jid is
        // removed.
        for (const QString& jid : jids)
            data.members.removeAll(jid);
    });
}

void XmppChatController::passwordEntered(const QString& roomJid, const QString& password)
{
    // The password itself is not kept in the record.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::passwordEntered"),
                                         {roomJid});
    // The lambda keeps the entered password until the answer runs, while the record above holds
    // only the room.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid, password]() {
        ChatInterface* chat = pendingChat(roomJid);
        // The session of a pending join is the Qt parent of its chat; without one, or without a
        // comms controller, there is nothing to join, and the request is only logged.
        auto* session = chat ? qobject_cast<CommunicationSession*>(chat->parent()) : nullptr;
        CommsSessionController* controller = comms();
        if (!session || !controller) {
            LATTIX_LOG(3, "AppLogger") << "No pending join of " << roomJid << " for a password";
            return;
        }
        // A wrong password emits authorizationFailed on the chat and leaves the session pending,
        // so the user can try again or cancel.
        if (password != m_roomData.value(roomJid).password) {
            emit chat->authorizationFailed(roomJid, ChatError::WrongPassword);
            return;
        }
        // The status is set to Joined before startChatIn, so the chat is already joined when the
        // controller starts the session.
        chat->m_status = ChatInterface::Joined;
        controller->startChatIn(session, chat->getChatType(), roomJid);
    });
}

void XmppChatController::passwordEnterCanceled(const QString& roomJid)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::XmppChatController::passwordEnterCanceled"), {roomJid});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid]() {
        // Cancelling removes the pending session from the comms controller. With no pending join,
        // nothing happens.
        ChatInterface* chat = pendingChat(roomJid);
        auto* session = chat ? qobject_cast<CommunicationSession*>(chat->parent()) : nullptr;
        if (session && comms())
            comms()->remove(session);
    });
}

void XmppChatController::roomConfigured(const QString& roomJid, const QXmppDataForm& form)
{
    QVariantMap values;
    // Private text fields, such as the room secret, are left out of the recorded values; the form
    // type is recorded as a number.
    for (const QXmppDataForm::Field& field : form.fields()) {
        if (field.type() != QXmppDataForm::Field::TextPrivateField)
            values.insert(field.key(), field.value());
    }
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::roomConfigured"),
                                         {roomJid, int(form.type()), values});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid, form]() {
        // Only a submitted form for an owned room is applied. A cancel, or a form for a room the
        // user does not own, is only logged, and no signal is sent.
        if (form.type() != QXmppDataForm::Submit || !m_ownedRooms.contains(roomJid)) {
            LATTIX_LOG(3, "AppLogger") << "Room configuration of " << roomJid << " refused";
            return;
        }
        Room& data = room(roomJid);
        // The fields the server knows; anything else is ignored.
        for (const QXmppDataForm::Field& field : form.fields()) {
            const QString key = field.key();
            // A blank or whitespace-only name keeps the old name.
            if (key == QLatin1String("muc#roomconfig_roomname")) {
                const QString name = field.value().toString().trimmed();
                if (!name.isEmpty())
                    data.name = name;
            } else if (key == QLatin1String("muc#roomconfig_membersonly")) {
                data.membersOnly = formBool(field.value());
            } else if (key == QLatin1String("muc#roomconfig_publicroom")) {
                data.publicRoom = formBool(field.value());
            } else if (key == QLatin1String("muc#roomconfig_persistentroom")) {
                data.persistent = formBool(field.value());
            } else if (key == QLatin1String("muc#roomconfig_passwordprotectedroom")) {
                // Clearing the protection flag removes the password. Setting the flag does not set
                // one, because the roomsecret field is not read, so a form can only remove a
                // password.
                if (!formBool(field.value()))
                    data.password.clear();
            } else if (key == QLatin1String("muc#maxhistoryfetch")) {
                // The limit never goes below zero: "-5" gives 0, and text that is not a number
                // gives 0 through toInt.
                data.maxHistoryFetch = qMax(0, field.value().toInt());
            }
        }
        // wasNew is true only for the first accepted form after roomCreated; later forms update
        // the data but do not touch any chat.
        const bool wasNew = !data.configured;
        data.configured = true;
        if (!m_rooms.contains(roomJid))
            m_rooms.append(roomJid);
        if (wasNew) {
            // take() removes the entry, so the chat is marked joined and titled only once.
            QPointer<XmppChat> chat = m_created.take(roomJid);
            if (chat) {
                chat->m_status = ChatInterface::Joined;
                chat->m_title = data.name;
                emit chat->titleChanged();
            }
        }
        // The signal is emitted after every accepted form, even one that changed nothing, and
        // ChatRoomsFilter rebuilds its whole list on it.
        emit roomsChanged();
    });
}

} // namespace Controllers
} // namespace Orbic
