/*
 * Gives simulated bodies to the SIP and XMPP sub-sessions, the XMPP contact data service, the
 * room-address validator and the controller step that builds a Vu Devo communication session. A
 * vCard request is recorded and, unless the simulator's vCardsNeverAnswer flag is set, an answer
 * built from the simulator's data file is scheduled under "answer" and emitted as vCardReceived.
 * The validator recognises room addresses by a prefix of their user part and turns the rest back
 * into an owner address. XmppDriver toggles the never-answer flag and can emit an answer directly,
 * bypassing the schedule.
 */
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Services/Xmpp/XmppContactDataService.h>
#include <Orbic/Services/Xmpp/XmppJidValidator.h>
#include <Orbic/Sessions/SipSession.h>
#include <Orbic/Sessions/XmppSession.h>
#include <Orbic/Testing/XmppDriver.h>
#include <Orbic/VuDevo/Controller.h>

#include "callengine.h"
#include "simulator.h"

#include <QXmppAdditions.h>

#include <Lattix/Core/Logging.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Orbic {

namespace {

// Room prefixes are matched case-insensitively against the user part and must be followed by at
// least one more character.
const QString KGroupChatPrefix = QStringLiteral("groupchat_");
const QString KVuDevoPrefix = QStringLiteral("vudevo_");

// The vCard the data file gives for a user ("vCards": [{"jid", "fullName", "confChat"}]); empty when it has none.
QXmppVCardIq vCardFromData(const QString& jid)
{
    // The result always names the jid, so an unknown jid still gets an answer, only without full
    // name or conference chat.
    QXmppVCardIq vCard(jid);
    vCard.setFrom(jid);
    const QJsonArray cards = Detail::Simulator::instance().data().value(QStringLiteral("vCards")).toArray();
    for (const QJsonValue& value : cards) {
        const QJsonObject card = value.toObject();
        // JIDs compare without case, and the first matching card wins.
        if (card.value(QStringLiteral("jid")).toString().compare(jid, Qt::CaseInsensitive) != 0)
            continue;
        vCard.setFullName(card.value(QStringLiteral("fullName")).toString());
        QXmppAdditions::setConfChat(vCard, card.value(QStringLiteral("confChat")).toString());
        break;
    }
    return vCard;
}

} // namespace

namespace Sessions {

// --- SipSession / XmppSession --------------------------------------------------------------------------------------

SipSession::SipSession(bool enabled, const QString& host, QObject* parent)
    : SubSession(SubSession::SIP, enabled, host, parent)
{
}

SipSession::~SipSession() = default;

XmppSession::XmppSession(bool enabled, const QString& host, QObject* parent)
    : SubSession(SubSession::XMPP, enabled, host, parent)
    , m_contactDataService(new Services::Xmpp::XmppContactDataService(this))
{
}

XmppSession::~XmppSession() = default;

Services::Xmpp::XmppContactDataService* XmppSession::getXmppContactDataService() const
{
    // The service is handed out only while the sub-session is Connected; in any other state
    // callers get null, though the service object lives on as a child of the session.
    return getState() == Connected ? m_contactDataService : nullptr;
}

} // namespace Sessions

namespace Services {
namespace Xmpp {

// --- XmppContactDataService ----------------------------------------------------------------------------------------

XmppContactDataService::XmppContactDataService(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<QXmppVCardIq>();
    // Registered both by type and under an explicit name, so the vCard can be passed through
    // queued connections and looked up by name.
    qRegisterMetaType<QXmppVCardIq>("QXmppVCardIq");
}

XmppContactDataService::~XmppContactDataService() = default;

bool XmppContactDataService::requestVCard(QString jid, bool forceRefresh)
{
    Detail::Simulator& simulator = Detail::Simulator::instance();
    simulator.record(QStringLiteral("Orbic::Services::Xmpp::XmppContactDataService::requestVCard"), {jid, forceRefresh});
    // With the flag set the request is still recorded and reported as sent, but nothing is
    // emitted, so a test can cover an answer that never comes.
    if (simulator.vCardsNeverAnswer)
        return true;
    // The vCard is built when the scheduled task runs, not at request time, so data changed in
    // between shows in the answer; jid is captured by value for this.
    simulator.schedule(QStringLiteral("answer"), this, [this, jid]() { emit vCardReceived(jid, vCardFromData(jid)); });
    return true;
}

// --- XmppJidValidator ----------------------------------------------------------------------------------------------

XmppJidValidator::XmppJidValidator() = default;

int XmppJidValidator::getRoomType(const QString& address) const
{
    // The user part is everything before the first '@' (the whole address without one), trimmed.
    // Example: "groupchat_alice%corp@host" is a GroupChatRoom, while "groupchat_@host" is NoRoom
    // since nothing follows the prefix.
    const QString user = address.section(QLatin1Char('@'), 0, 0).trimmed();
    if (user.startsWith(KGroupChatPrefix, Qt::CaseInsensitive) && user.size() > KGroupChatPrefix.size())
        return GroupChatRoom;
    if (user.startsWith(KVuDevoPrefix, Qt::CaseInsensitive) && user.size() > KVuDevoPrefix.size())
        return VuDevoRoom;
    return NoRoom;
}

QString XmppJidValidator::getRoomJidPart(const QString& address, int roomType) const
{
    // Empty unless the address really is a room of the type asked for.
    if (roomType == NoRoom || getRoomType(address) != roomType)
        return QString();
    const QString user = address.trimmed().section(QLatin1Char('@'), 0, 0);
    const QString owner = user.mid(roomType == GroupChatRoom ? KGroupChatPrefix.size() : KVuDevoPrefix.size());
    // The last '%' in the owner stands for '@': "groupchat_alice%corp@host" gives owner
    // "alice%corp" and returns "alice@corp". Without a '%', or with it first or last, the owner is
    // returned as is, so "vudevo_bob@host" gives "bob".
    const int separator = owner.lastIndexOf(QLatin1Char('%'));
    if (separator <= 0 || separator == owner.size() - 1)
        return owner;
    return owner.left(separator) + QLatin1Char('@') + owner.mid(separator + 1);
}

} // namespace Xmpp
} // namespace Services

// --- CommsSessionController: Vu Devo rooms -------------------------------------------------------------------------

namespace Controllers {

// Builds a group communication session for a Vu Devo room and adds it to this controller; the
// webcollab id is only recorded and logged.
void CommsSessionController::createVuDevoSession(const QString& call, const QString& chat, const QString& webcollab)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::createVuDevoSession"),
                                         {call, chat, webcollab});
    LATTIX_LOG(2, "AppLogger") << "Joining Vu Devo room " << chat << " (call " << call << ", share " << webcollab << ")";
    // Nothing is built when there is neither a chat nor a call.
    if (chat.isEmpty() && call.isEmpty())
        return;
    // The Vu Devo controller is sought among the direct children of this controller's parent;
    // without a parent or such a child the room never counts as our own.
    auto* vuDevo = parent() ? parent()->findChild<VuDevo::Controller*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    auto* comms = new CommunicationSession(this);
    comms->m_group = true;
    comms->m_vuDevo = true;
    comms->m_ownVuDevo = vuDevo && vuDevo->isVuDevoChat(chat);
    // Owning the room sets both the own-room and session-owner flags.
    comms->m_sessionOwner = comms->m_ownVuDevo;
    // Flags start at Group and gain Chat and Call as those parts are built; m_flags is assigned
    // after the chat step, and the call step adds to it.
    uint flags = CommunicationSession::Group;
    if (!chat.isEmpty()) {
        auto* room = new ChatInterface(1, chat, comms);
        room->m_vuDevo = true;
        room->m_ownsRoom = comms->m_ownVuDevo;
        comms->setChat(room);
        flags |= CommunicationSession::Chat;
    }
    comms->m_flags = flags;
    if (!call.isEmpty()) {
        // Each call gets the next id from m_nextCallId, starts in Calling as a VexaConference, and
        // forwards its state changes to the session.
        auto* bridge = new MediaEngine::CallBasePtr(m_nextCallId++, false);
        Detail::CallEngine::setState(bridge, MediaEngine::CallBasePtr::Calling);
        Detail::CallEngine::setType(bridge, MediaEngine::CallBasePtr::VexaConference);
        comms->m_call = MediaEngine::Call(bridge);
        connect(bridge, &MediaEngine::CallBasePtr::callStateChanged, comms, &CommunicationSession::callStateChanged);
        comms->m_flags |= CommunicationSession::Call;
    }
    add(comms, false);
}

} // namespace Controllers

// --- driver --------------------------------------------------------------------------------------------------------

namespace Testing {

void XmppDriver::setVCardsNeverAnswer(bool never)
{
    // Applies to later requests only: answers already scheduled still arrive.
    Detail::Simulator::instance().vCardsNeverAnswer = never;
}

// Emits an answer at once, bypassing the data file and the schedule, with only the conference chat
// set; a null service returns false and emits nothing.
bool XmppDriver::answerVCard(Services::Xmpp::XmppContactDataService* service, const QString& jid, const QString& confChat)
{
    if (!service)
        return false;
    QXmppVCardIq vCard(jid);
    vCard.setFrom(jid);
    QXmppAdditions::setConfChat(vCard, confChat);
    emit service->vCardReceived(jid, vCard);
    return true;
}

} // namespace Testing
} // namespace Orbic
