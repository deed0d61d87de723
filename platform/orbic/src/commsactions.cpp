// The communications the program asks for (calls, chats, rooms, shares, joined calls) as the simulated provider
// carries them out: each request is recorded and answered later, on the GUI thread.

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/Controllers/GuestHandler.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include "actionengine.h"
#include "callengine.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonObject>
#include <QPointer>

namespace Orbic {
namespace Controllers {

namespace {

using MediaEngine::CallBasePtr;

// The ids of contacts as the record keeps them (-1 for a contact that is gone).
QVariantList contactIds(const QList<Contacts::ContactPtr>& contacts)
{
    // Order is kept and each missing contact becomes -1, so [7, null] is recorded as [7, -1].
    QVariantList ids;
    for (const Contacts::ContactPtr& contact : contacts)
        ids.append(contact ? contact->getId() : -1);
    return ids;
}

// Nulls and duplicates are removed while the first order is kept, so [A, null, A, B] gives [A, B];
// a call to the same contact listed twice becomes a one-to-one call.
QList<Contacts::IContact*> liveContacts(const QList<Contacts::ContactPtr>& contacts)
{
    QList<Contacts::IContact*> live;
    for (const Contacts::ContactPtr& contact : contacts) {
        if (contact && !live.contains(contact.Ptr()))
            live.append(contact.Ptr());
    }
    return live;
}

int callTypeOf(Actions::Action::Id type)
{
    // VideoCall gives Video, the three phone actions give Vexa, and every other action, including
    // the service codes of callServiceCode, gives Audio.
    switch (type) {
    case Actions::Action::VideoCall:
        return CallBasePtr::Video;
    case Actions::Action::CallFromPhone:
    case Actions::Action::AnswerCallFromPhone:
    case Actions::Action::RetrieveParkedCallOnPhone:
        return CallBasePtr::Vexa;
    default:
        return CallBasePtr::Audio;
    }
}

bool ownShareRuns(const CommunicationSession* session)
{
    const Webcollab::WebcollabBase* webcollab = session ? session->getWebCollab() : nullptr;
    // Both Sharing and SharePaused count as the user's share running; a null session never does.
    return webcollab
        && (webcollab->getState() == Webcollab::WebcollabBase::Sharing
            || webcollab->getState() == Webcollab::WebcollabBase::SharePaused);
}

} // namespace

XmppChatController* CommsSessionController::chatRooms() const
{
    // Without a SessionManagerBase parent there are no chat rooms, and callers then skip the room
    // controller.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    return session ? session->chatController() : nullptr;
}

CommunicationSession* CommsSessionController::sessionOfContact(const Contacts::IContact* contact) const
{
    // Contacts are compared as pointers, and group or closing sessions never match, so a
    // one-to-one session that is shutting down is not reused.
    if (!contact)
        return nullptr;
    for (const QPointer<CommunicationSession>& session : m_sessions) {
        if (session && !session->isGroup() && session->getContact() == contact && !session->m_closing)
            return session.data();
    }
    return nullptr;
}

void CommsSessionController::holdOtherCalls(const CommunicationSession* keep)
{
    for (const QPointer<CommunicationSession>& session : qAsConst(m_sessions)) {
        if (!session || session == keep || !session->m_call)
            continue;
        const int state = session->m_call->getCallState();
        // Only InACall and Answered calls are put on hold; Calling and OnHold calls are left
        // alone.
        if (state == CallBasePtr::InACall || state == CallBasePtr::Answered) {
            LATTIX_LOG(1, "AppLogger") << "Call " << session->m_call->getCallId() << " is put on hold";
            Detail::CallEngine::setState(session->m_call.Ptr(), CallBasePtr::OnHold);
        }
    }
}

void CommsSessionController::startCallIn(CommunicationSession* session, Actions::Action::Id type,
                                         const QString& address)
{
    // A session with a call already gets no second call.
    if (!session || session->m_call)
        return;
    auto* call = new CallBasePtr(m_nextCallId++, false);
    Detail::CallEngine::setType(call, callTypeOf(type));
    Detail::CallEngine::setState(call, CallBasePtr::Calling);
    const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
    QString remote = address;
    // An explicit address wins. Otherwise, a contact named Ann with the call address "12 34" gives
    // "\"Ann\" <sip:1234@" followed by the default domain and ">".
    if (remote.isEmpty() && contact && !contact->getCallAddress().isEmpty()) {
        remote = QStringLiteral("\"%1\" <sip:%2@%3>")
                     .arg(contact->getName(), QString(contact->getCallAddress()).remove(QLatin1Char(' ')),
                          Detail::Simulator::instance().defaultDomain());
    }
    // An assistant's call goes out on behalf of the executive chosen in the executive handler.
    QString executiveAddress;
    auto* manager = qobject_cast<Sessions::SessionManagerBase*>(parent());
    Controllers::ExecutiveHandler* executives = manager ? manager->executiveHandler() : nullptr;
    if (const Contacts::IContact* executive = executives ? executives->getExecutiveCallContact() : nullptr) {
        executiveAddress = QStringLiteral("\"%1\" <sip:%2@%3>")
                               .arg(executive->getName(),
                                    QString(executive->getCallAddress()).remove(QLatin1Char(' ')),
                                    Detail::Simulator::instance().defaultDomain());
        Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::callAs"),
                                             {executive->getId(), remote});
    }
    // The last argument is true only when an executive address was built.
    Detail::CallEngine::setAddresses(call, remote, executiveAddress, !executiveAddress.isEmpty());
    // Other calls are put on hold before this one is set, and this session is excluded in any
    // case.
    holdOtherCalls(session);
    session->setCall(MediaEngine::Call(call));
    // ringing is emitted after setCall, so it carries the new call.
    emit session->ringing(session->m_call);
    // The other side answers after a while of ringing.
    QPointer<CallBasePtr> answered(call);
    const int ringing = Detail::Simulator::instance().delay(QStringLiteral("callAnswer"));
    // A zero or negative callAnswer delay uses the ordinary answer timing.
    Detail::Simulator::instance().schedule(ringing > 0 ? QStringLiteral("callAnswer") : QStringLiteral("answer"), call,
                                           [answered, type]() {
        // The call is answered only if it still exists and is still Calling, so a call that was
        // ended or held in the meantime is left alone.
        if (!answered || answered->getCallState() != CallBasePtr::Calling)
            return;
        Detail::CallEngine::setState(answered.data(), CallBasePtr::InACall);
        // Video calls also get their video state set to InACall.
        if (type == Actions::Action::VideoCall)
            Detail::CallEngine::setVideoState(answered.data(), CallBasePtr::InACall);
    });
}

void CommsSessionController::startChatIn(CommunicationSession* session, int chatType, const QString& roomJid)
{
    if (!session)
        return;
    // The chat is created only once. With an empty roomJid the contact's jid is used, when there
    // is a contact.
    if (!session->m_chat) {
        const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
        session->setChat(new XmppChat(chatType, roomJid.isEmpty() && contact ? contact->getJid() : roomJid, session));
    }
    // An already flagged chat is not flagged or announced again.
    if (session->m_flags & CommunicationSession::Chat)
        return;
    session->setFlags(session->m_flags | CommunicationSession::Chat);
    emit session->chatActiveChanged();
}

void CommsSessionController::createCall(const QList<Contacts::ContactPtr>& contacts, Contacts::Properties::Key key,
                                        Actions::Action::Id type, bool flag1, bool flag2)
{
    // flag1 and flag2 are ignored and not recorded; everything else is carried out in the answer.
    Q_UNUSED(flag1)
    Q_UNUSED(flag2)
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall"),
                                         {contactIds(contacts), int(key), int(type)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, contacts, key, type]() {
        const QList<Contacts::IContact*> people = liveContacts(contacts);
        if (people.isEmpty()) {
            LATTIX_LOG(3, "AppLogger") << "A call without anyone to call is not placed";
            return;
        }
        QString address;
        // An address from a contact property is used only for a single person and a nonzero key,
        // with spaces removed.
        if (people.size() == 1 && key != 0)
            address = people.first()->getProperty(key).toString().remove(QLatin1Char(' '));
        // An empty address leaves startCallIn to build one from the contact's call address.
        if (!address.isEmpty()) {
            address = QStringLiteral("\"%1\" <sip:%2@%3>")
                          .arg(people.first()->getName(), address, Detail::Simulator::instance().defaultDomain());
        }
        // Only one-to-one calls reuse a session; calls to several people always get a new group
        // session.
        CommunicationSession* session = people.size() == 1 ? sessionOfContact(people.first()) : nullptr;
        // A reused session that already has a call gets nothing new.
        if (session && session->m_call) {
            LATTIX_LOG(1, "AppLogger") << "The communication has a call already";
            return;
        }
        if (!session) {
            session = new CommunicationSession(this);
            if (people.size() == 1) {
                session->setContact(people.first());
            } else {
                session->m_group = true;
                for (Contacts::IContact* contact : people) {
                    session->m_participants->addParticipant(
                        new Data::CommsSessionParticipant(QString::number(contact->getId()), contact, false));
                }
            }
            add(session, false);
        }
        startCallIn(session, type, address);
    });
}

void CommsSessionController::createChat(const QList<Contacts::ContactPtr>& contacts, bool privateGroup)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::createChat"),
                                         QVariantList{QVariant(contactIds(contacts))});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, contacts, privateGroup]() {
        const QList<Contacts::IContact*> people = liveContacts(contacts);
        // One person without privateGroup reuses or creates that contact's one-to-one session.
        if (people.size() == 1 && !privateGroup) {
            CommunicationSession* session = sessionOfContact(people.first());
            if (!session) {
                session = new CommunicationSession(this);
                session->setContact(people.first());
                add(session, false);
            }
            startChatIn(session, ChatType::OneToOne, QString());
            return;
        }
        // A group chat, or (without anyone) a new room the user owns.
        static int s_nextRoom = 1;
        XmppChatController* rooms = chatRooms();
        // A room counts as new only when nobody was chosen and a room controller exists.
        const bool newRoom = people.isEmpty() && rooms;
        const QString room = QStringLiteral("room-%1@conference.%2")
                                 .arg(s_nextRoom++)
                                 .arg(Detail::Simulator::instance().defaultDomain());
        auto* session = new CommunicationSession(this);
        session->m_group = true;
        session->m_sessionOwner = true;
        for (Contacts::IContact* contact : people) {
            session->m_participants->addParticipant(
                new Data::CommsSessionParticipant(QString::number(contact->getId()), contact, false));
        }
        add(session, false);
        startChatIn(session, ChatType::RoomGroupChat, room);
        // startChatIn has just created the chat, because a new group session has none, so m_chat
        // is set here.
        session->m_chat->m_room = true;
        session->m_chat->m_ownsRoom = true;
        if (newRoom) {
            // The server sends the new room's configuration form first.
            session->m_chat->m_status = ChatInterface::Created;
            rooms->roomCreated(room, qobject_cast<XmppChat*>(session->m_chat));
        }
        // The room is there: the session is ready.
        emit sessionReady(session);
    });
}

void CommsSessionController::createGroupChat(const QString& roomJid, ChatType::Value type)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::createGroupChat"), {roomJid, int(type)});
    // A blank jid is recorded but never scheduled.
    if (roomJid.trimmed().isEmpty()) {
        LATTIX_LOG(3, "AppLogger") << "A room without an address is not joined";
        return;
    }
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, roomJid, type]() {
        for (const QPointer<CommunicationSession>& session : qAsConst(m_sessions)) {
            // Jids are compared exactly; a room that is already joined is not joined twice.
            if (session && session->m_chat && session->m_chat->getRoomJid() == roomJid) {
                LATTIX_LOG(1, "AppLogger") << "The room " << roomJid << " is joined already";
                return;
            }
        }
        auto* session = new CommunicationSession(this);
        session->m_group = true;
        XmppChatController* rooms = chatRooms();
        // Without a room controller every join succeeds.
        const int error = rooms ? rooms->joinError(roomJid) : ChatError::NoError;
        if (error == ChatError::NoError) {
            add(session, false);
            startChatIn(session, type, roomJid);
            session->m_chat->m_room = true;
            // The room is there: the session is ready.
            emit sessionReady(session);
            return;
        }
        // The server refuses (or asks for the password): the chat waits, and the refusal follows once the
        // program has taken the new communication in.
        auto* chat = new XmppChat(type, roomJid, session);
        chat->m_room = true;
        chat->m_status = ChatInterface::Joining;
        session->setChat(chat);
        add(session, false);
        QPointer<CommunicationSession> guarded(session);
        // The second answer makes authorizationFailed follow sessionCreated. PasswordRequired
        // keeps the session; any other error removes it, unless it is already gone.
        Detail::Simulator::instance().schedule(QStringLiteral("answer"), chat, [this, guarded, chat, roomJid, error]() {
            emit chat->authorizationFailed(roomJid, ChatError::ChatRoomJoinError(error));
            if (error != ChatError::PasswordRequired && guarded)
                remove(guarded);
        });
    });
}

void CommsSessionController::toggleShare(CommunicationSession* session)
{
    // Only the call itself is recorded, without the session.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::toggleShare"));
    QPointer<CommunicationSession> target(session);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, target]() {
        if (!target)
            return;
        // Creates the share object when it is missing, then sets its state, floor holder and
        // Webcollab flag together.
        const auto setShare = [](CommunicationSession* comms, bool on) {
            if (!comms->m_webcollab)
                comms->m_webcollab = new Webcollab::WebcollabNew(comms);
            comms->m_webcollab->setState(on ? Webcollab::WebcollabBase::Sharing : Webcollab::WebcollabBase::None);
            comms->m_webcollab->setFloorHolder(on);
            comms->setFlags(on ? comms->m_flags | CommunicationSession::Webcollab
                               : comms->m_flags & ~uint(CommunicationSession::Webcollab));
        };
        // A running share of the user's own is stopped instead of toggling anything else.
        if (ownShareRuns(target)) {
            setShare(target, false);
            return;
        }
        // One share at a time: starting one ends the user's others.
        for (const QPointer<CommunicationSession>& other : qAsConst(m_sessions)) {
            if (other && other != target && ownShareRuns(other))
                setShare(other, false);
        }
        // The user chooses what to share first; the share begins when the handler starts it.
        if (!target->m_webcollab)
            target->m_webcollab = new Webcollab::WebcollabNew(target);
        // The Webcollab flag stays unset until the share itself is started.
        emit target->openGlintShareSelector();
    });
}

void CommsSessionController::callServiceCode(Actions::Action::Id id)
{
    const QJsonObject codes =
        Detail::Simulator::instance().data().value(QStringLiteral("featureAccessCodes")).toObject();
    // PullCall uses the callPull code; every other id uses retrieveCallPark.
    const QString code = codes.value(id == Actions::Action::PullCall ? QStringLiteral("callPull")
                                                                     : QStringLiteral("retrieveCallPark"))
                             .toString();
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::callServiceCode"), {int(id), code});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, id, code]() {
        // Each request creates a new session without a contact.
        auto* session = new CommunicationSession(this);
        add(session, false);
        startCallIn(session, id, QStringLiteral("sip:%1@%2").arg(code, Detail::Simulator::instance().defaultDomain()));
    });
}

void CommsSessionController::joinCalls(const QList<CommunicationSession*>& sessions, bool transfer)
{
    QList<QPointer<CommunicationSession>> calls;
    for (CommunicationSession* session : sessions) {
        // Only sessions with an active call take part; with fewer than two of them the request is
        // recorded and nothing else happens.
        if (session && session->callActive())
            calls.append(session);
    }
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::joinCalls"),
                                         {calls.size(), transfer});
    if (calls.size() < 2)
        return;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, calls, transfer]() {
        // The first session in the list is the one that is kept; the others are closed.
        QPointer<CommunicationSession> first = calls.first();
        if (!first)
            return;
        for (int i = 1; i < calls.size(); ++i) {
            CommunicationSession* other = calls.at(i);
            if (!other)
                continue;
            // When merging rather than transferring, the others' contacts become participants of
            // the first session; sessions without a contact add nobody.
            if (!transfer) {
                auto* contact = qobject_cast<Contacts::IContact*>(other->getContact());
                if (contact) {
                    first->m_participants->addParticipant(
                        new Data::CommsSessionParticipant(QString::number(contact->getId()), contact, false));
                }
            }
            other->close();
        }
        if (transfer) {
            // A transfer closes every session, including the first, and callTransferred names the
            // first, whose removal is still pending.
            first->close();
            emit callTransferred(first);
        } else {
            first->m_group = true;
            first->setFlags(first->m_flags | CommunicationSession::Group);
            // A merged call that was on hold is resumed.
            if (first->m_call && first->m_call->getCallState() == CallBasePtr::OnHold)
                Detail::CallEngine::setState(first->m_call.Ptr(), CallBasePtr::InACall);
        }
    });
}

// --- the session as a source of actions ---------------------------------------------------------------------

QList<Actions::ActionData> CommunicationSession::getActions() const
{
    // The list of actions is built by ActionEngine from the session's state.
    return Detail::ActionEngine::sessionActions(this);
}

int CommunicationSession::getSourceType() const
{
    return Detail::CommunicationSource;
}

} // namespace Controllers
} // namespace Orbic

// --- guests of the user's room ------------------------------------------------------------------------------------

namespace Orbic {
namespace Controllers {

// The guest room name is built from the simulator's default domain.
GuestHandler::GuestHandler(QObject* parent)
    : QObject(parent)
    , m_room(QStringLiteral("vudevo@conference.") + Detail::Simulator::instance().defaultDomain())
{
}

GuestHandler::~GuestHandler() = default;

void GuestHandler::requestInvitation()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::GuestHandler::requestInvitation"));
    emit requestingInvitationData(m_room);
    answer();
}

void GuestHandler::resetInvitation()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::GuestHandler::resetInvitation"));
    // Each reset raises the number at the end of the next invitation link by one, so it differs
    // from the previous invitation.
    ++m_generation;
    emit resettingInvitation(m_room);
    answer();
}

void GuestHandler::answer()
{
    // When m_neverAnswers is set, requests emit their first signal but never produce an
    // invitation.
    if (m_neverAnswers)
        return;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        m_invitation = QStringLiteral("https://join.%1/guest/%2")
                           .arg(Detail::Simulator::instance().defaultDomain())
                           .arg(m_generation);
        emit invitationGenerated(m_room, m_invitation);
    });
}

} // namespace Controllers
} // namespace Orbic

// Chat rooms: chatrooms.cpp.
