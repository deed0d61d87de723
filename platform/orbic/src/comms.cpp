/*
 * A simulated communications layer in which a controller keeps guarded pointers to its sessions
 * and announces when each is created, ready, modified or removed. Each session combines an
 * optional call, chat and share with a participant model, and its flags record which of these are
 * in use. Most requests are first recorded with the simulator and then carried out in a scheduled
 * "answer" callback, which changes flags and emits signals. setFlags reports every change both on
 * the session and through the controller's sessionModified. A session left with no chat, call or
 * share is removed by the controller and deleted later. ActiveCommsModel rebuilds its rows from
 * the controller's list whenever a session or its flags change.
 */
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/VuDevo/MeetMeVexaActionsHandler.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/ActiveCommsModel.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include "callengine.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonObject>

namespace Orbic {

namespace Controllers {

namespace {

// Wraps the object pointer in a QVariant so that a record's argument list can carry the session or
// chat itself next to plain values.
QVariant self(QObject* object)
{
    return QVariant::fromValue<QObject*>(object);
}

// A decimal contact id; false for anything else.
bool parseId(const QString& text, int* id)
{
    // Trimming comes first, so " 12 " gives 12 and true, while "12a" or "" leave ok false.
    bool ok = false;
    *id = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// --- CommsSessionController ------------------------------------------------------------------------------------

CommsSessionController::CommsSessionController(const Utils::SharedPointer<Contacts::Contacts>& contacts,
                                               QObject* parent)
    : QObject(parent)
    , m_contacts(contacts)
{
    Detail::startScriptedCalls(this);
}

CommsSessionController::~CommsSessionController() = default;

// m_sessions holds QPointers that turn null once a session object is destroyed, so such entries
// are skipped rather than returned; the rest keep their insertion order.
QList<CommunicationSession*> CommsSessionController::commsList() const
{
    QList<CommunicationSession*> sessions;
    for (const QPointer<CommunicationSession>& session : m_sessions) {
        if (session)
            sessions.append(session.data());
    }
    return sessions;
}

// Returns the first session in insertion order whose contact has this id; sessions without a
// contact, such as group sessions, never match.
CommunicationSession* CommsSessionController::getSession(int contactId) const
{
    for (const QPointer<CommunicationSession>& session : m_sessions) {
        if (!session)
            continue;
        const auto* contact = qobject_cast<const Contacts::IContact*>(session->getContact());
        if (contact && contact->getId() == contactId)
            return session.data();
    }
    return nullptr;
}

void CommsSessionController::add(CommunicationSession* session, bool incoming, bool ready)
{
    m_sessions.append(session);
    // sessionCreated always comes before sessionReady, so listeners such as ActiveCommsModel can
    // connect to the session before it is announced as ready.
    emit sessionCreated(session, incoming);
    // A session the other side started waits for the user; one the user started is ready once it is set up.
    if (ready && !incoming)
        emit sessionReady(session);
}

// Sessions without a call are skipped; the first session whose call has this id is returned.
CommunicationSession* CommsSessionController::getSessionForCall(int callId) const
{
    for (const QPointer<CommunicationSession>& session : m_sessions) {
        if (session && session->m_call && session->m_call->getCallId() == callId)
            return session.data();
    }
    return nullptr;
}

void CommsSessionController::updateSession(CommunicationSession* session)
{
    // Pointers that are no longer in the list, for example after remove, produce no
    // sessionModified.
    if (!session || !m_sessions.contains(session))
        return;
    emit sessionModified(session);
}

// The contains check makes a second remove a no-op, so closeChat and shutDown can both reach it
// safely for the same session.
void CommsSessionController::remove(CommunicationSession* session)
{
    if (!session || !m_sessions.contains(session))
        return;
    // The session leaves the list before sessionRemoved is emitted, so ActiveCommsModel::rebuild,
    // which reacts to that signal, no longer sees it.
    m_sessions.removeAll(session);
    emit session->aboutToBeDestroyed();
    emit sessionRemoved(session);
    // Deletion is deferred because remove is called from scheduled lambdas of the session itself,
    // which are still running at this point.
    session->deleteLater();
}

// createCall, createChat and createGroupChat: commsactions.cpp.

void CommsSessionController::createVuDevoSession(Contacts::Const::ContactPtr contact, const QString& address)
{
    // Only recorded; -1 stands in the record for a missing contact.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::createVuDevoSession"),
        {contact ? contact->getId() : -1, address});
}

void CommsSessionController::createWebCollabSession(const QStringList& addresses)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::createWebCollabSession"), {addresses});
}

void CommsSessionController::handleActivateSessionOfCall(MediaEngine::Call call)
{
    // Only recorded, with -1 when there is no call.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::handleActivateSessionOfCall"),
        {call ? call->getCallId() : -1});
}

// --- CommunicationSession ----------------------------------------------------------------------------------------

CommunicationSession::CommunicationSession(CommsSessionController* controller)
    : Actions::Source(controller)
    , m_controller(controller)
{
    // The participants, glint handler and meet-me handler are children of the session and are
    // deleted with it.
    m_participants = new Models::CommsSessionParticipants(this);
    m_glintHandler = new GlintHandler(this);
    m_meetMeActions = new VuDevo::MeetMeVexaActionsHandler(this);
    // What can be done in the communication follows its media and its contact.
    connect(this, &CommunicationSession::stateFlagsChanged, this, &CommunicationSession::actionsChanged);
    connect(this, &CommunicationSession::contactChanged, this, &CommunicationSession::actionsChanged);
    // callStateChanged reaches the session from its call through the connections made in
    // CallEngine::attach.
    connect(this, &CommunicationSession::callStateChanged, this, &CommunicationSession::actionsChanged);
}

CommunicationSession::~CommunicationSession()
{
    m_call = nullptr;
}

bool CommunicationSession::chatActive() const
{
    // Both parts are needed: setChat alone stores the chat without making it active; acceptChat or
    // startChatIn add the Chat flag.
    return (m_flags & Chat) && m_chat;
}

bool CommunicationSession::callActive() const
{
    // Every state except NotInACall and Disconnected counts as active, so Calling and OnHold calls
    // do too.
    if (!m_call)
        return false;
    const int state = m_call->getCallState();
    return state != MediaEngine::CallBasePtr::NotInACall && state != MediaEngine::CallBasePtr::Disconnected;
}

bool CommunicationSession::vexaCallActive() const
{
    // callActive is evaluated first, which guarantees m_call is set before its type is read.
    return callActive()
        && (m_call->getCallType() == MediaEngine::CallBasePtr::Vexa
            || m_call->getCallType() == MediaEngine::CallBasePtr::VexaConference);
}

bool CommunicationSession::webCollabActive() const
{
    // toggleShare turns off the Webcollab flag and sets the state to None together, so a stopped
    // share fails two of these three checks.
    return (m_flags & Webcollab) && m_webcollab && m_webcollab->getState() != Webcollab::WebcollabBase::None;
}

bool CommunicationSession::isOnlyAudioCall() const
{
    return callActive() && m_call->getCallType() == MediaEngine::CallBasePtr::Audio;
}

bool CommunicationSession::isGroup() const
{
    // m_group is set when a session is created for several people; the Group flag can be added
    // later by addParticipants or joinCalls.
    return m_group || (m_flags & Group);
}

QObject* CommunicationSession::getContact() const
{
    return m_contact.Ptr();
}

// contactIds is comma separated. For "3, 7,,x" the empty piece is dropped, " 7" is trimmed to 7,
// and "x" is reported as failed. Unknown ids and the user's own contact fail as well.
void CommunicationSession::addParticipants(const QString& contactIds, const QString& uri)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::addParticipants"),
                                         {self(this), contactIds, uri});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, contactIds]() {
        // The store is looked up when the answer runs; without a controller every id fails,
        // although the failure is then not emitted.
        Contacts::Contacts* store = m_controller ? m_controller->contactStore() : nullptr;
        QStringList failed;
        for (const QString& text : contactIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            int id = 0;
            Contacts::IContact* contact = store && parseId(text, &id) ? store->getContact(id) : nullptr;
            // When the store is null, contact is null too, so the short circuit keeps
            // store->getOwnContact from being reached.
            if (!contact || contact == store->getOwnContact()) {
                failed.append(text);
                continue;
            }
            // Ids that are already participants are not added again, so a repeated id changes
            // nothing; the id is stored in its normalized form, "7" rather than " 7".
            if (m_participants->getParticipants({QString::number(id)}).isEmpty())
                m_participants->addParticipant(new Data::CommsSessionParticipant(QString::number(id), contact, false));
        }
        if (!failed.isEmpty() && m_controller)
            emit m_controller->failedToAddContacts(failed);
        // The Group flag is set once two or more participants other than the user are present;
        // nothing here clears it.
        if (m_participants->getParticipantsExcludeSelf().size() > 1)
            setFlags(m_flags | Group);
        emit participantUpdated();
    });
}

QString CommunicationSession::getCallPickupCode() const
{
    // Reads featureAccessCodes.callPickup from the simulator's data; if the object or key is
    // missing, QJsonValue::toString yields an empty string.
    return Detail::Simulator::instance()
        .data()
        .value(QStringLiteral("featureAccessCodes"))
        .toObject()
        .value(QStringLiteral("callPickup"))
        .toString();
}

void CommunicationSession::setActionsProvider(Actions::Provider* provider)
{
    // Emits actionsProviderChanged only when the provider really changes.
    if (m_actionsProvider == provider)
        return;
    m_actionsProvider = provider;
    emit actionsProviderChanged();
}

Actions::Provider* CommunicationSession::getActionsProvider() const
{
    return m_actionsProvider.data();
}

QObject* CommunicationSession::getAction(int id) const
{
    // Returns null when no provider is set; otherwise the int is converted to an Action::Id for
    // the lookup.
    return m_actionsProvider ? m_actionsProvider->getActionById(Actions::Action::Id(id)) : nullptr;
}

void CommunicationSession::acceptChat()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::acceptChat"),
                                         {self(this)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // Without a chat object there is nothing to accept; an already flagged chat makes repeated
        // accepts emit chatActiveChanged only once.
        if (!m_chat || (m_flags & Chat))
            return;
        setFlags(m_flags | Chat);
        emit chatActiveChanged();
    });
}

void CommunicationSession::handleNewGuestRequestAccepted(const QString& guestJid)
{
    // Guest requests are only recorded; neither handler changes the session.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommunicationSession::handleNewGuestRequestAccepted"), {self(this), guestJid});
}

void CommunicationSession::handleNewGuestRequestRejected(const QString& guestJid)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommunicationSession::handleNewGuestRequestRejected"), {self(this), guestJid});
}

void CommunicationSession::closeChat()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::closeChat"),
                                         {self(this)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // Only the Chat, Call and Webcollab bits decide whether the session survives. For example,
        // Chat|Group becomes Group, which masks to 0, so the session is removed.
        if (!(m_flags & Chat))
            return;
        setFlags(m_flags & ~uint(Chat));
        emit chatActiveChanged();
        if ((m_flags & (Chat | Call | Webcollab)) == 0 && m_controller)
            m_controller->remove(this);
    });
}

void CommunicationSession::close()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::close"),
                                         {self(this)});
    // close adds a record on top of shutDown; CallEngine::attach calls shutDown directly, without
    // a record.
    shutDown();
}

void CommunicationSession::shutDown()
{
    // m_closing is set immediately and never reset. Repeated calls before the answer therefore
    // schedule only one teardown, and sessionOfContact and the call-closed handler ignore the
    // session from then on.
    if (m_closing)
        return;
    m_closing = true;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // If ending the call leads to its closed reaction, that scheduled reaction finds m_closing
        // set and does nothing.
        if (m_call)
            Detail::CallEngine::end(m_call.Ptr());
        dropCall();
        // Clearing every flag emits a single sessionStateChanged carrying the old flags, so
        // listeners can see everything the session had.
        setFlags(0);
        emit closed();
        if (m_controller)
            m_controller->remove(this);
    });
}

void CommunicationSession::closeWebcollab()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::closeWebcollab"),
                                         {self(this)});
}

void CommunicationSession::fileDropped(const QUrl& file)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::fileDropped"),
                                         {self(this), file});
}

void CommunicationSession::transferCall(const QString& address)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommunicationSession::transferCall"),
                                         {self(this), address});
    // The address is only recorded. The call is ended and dropped, but the session stays with its
    // chat or share; callTransferred is announced through the controller.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        if (!m_call)
            return;
        Detail::CallEngine::end(m_call.Ptr());
        dropCall();
        if (m_controller)
            emit m_controller->callTransferred(this);
    });
}

void CommunicationSession::setCallTransferAssociatedSession(CommunicationSession* session, bool isTarget)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommunicationSession::setCallTransferAssociatedSession"),
        {self(this), self(session), isTarget});
    // Stored at once rather than in a scheduled answer.
    m_transferAssociated = session;
    m_transferTarget = isTarget;
}

QObject* CommunicationSession::chatObject() const
{
    return m_chat;
}

QObject* CommunicationSession::webcollabObject() const
{
    return m_webcollab;
}

QObject* CommunicationSession::glintHandlerObject() const
{
    return m_glintHandler;
}

void CommunicationSession::setFlags(uint flags)
{
    // No signal is emitted for an unchanged value.
    if (m_flags == flags)
        return;
    const uint old = m_flags;
    m_flags = flags;
    // Old and new flags travel together so that a listener can tell which bits changed, for
    // example from Chat to Chat|Call. stateFlagsChanged also reaches actionsChanged through the
    // connection made in the constructor.
    emit sessionStateChanged(this, old, flags, m_incoming, m_transferred);
    emit stateFlagsChanged();
    if (m_controller)
        emit m_controller->sessionModified(this);
}

void CommunicationSession::setContact(Contacts::IContact* contact)
{
    if (m_contact.Ptr() == contact)
        return;
    // The same contact pointer is a no-op; otherwise the contact is wrapped in a new ContactPtr.
    m_contact = Contacts::ContactPtr(contact);
    emit contactChanged();
}

void CommunicationSession::setCall(const MediaEngine::Call& call)
{
    if (m_call)
        disconnect(m_call.Ptr(), nullptr, this, nullptr);
    m_call = call;
    // With a null call only m_call changes and callChanged is emitted; clearing the Call flag is
    // dropCall's job.
    if (m_call) {
        Detail::CallEngine::attach(this, m_call.Ptr());
        setFlags(m_flags | Call);
    }
    emit callChanged();
}

void CommunicationSession::dropCall()
{
    // dropCall does not end the call; callers that need it ended call CallEngine::end first, as
    // shutDown and transferCall do.
    if (!m_call)
        return;
    disconnect(m_call.Ptr(), nullptr, this, nullptr);
    m_call = nullptr;
    setFlags(m_flags & ~uint(Call));
    emit callChanged();
}

void CommunicationSession::setChat(ChatInterface* chat)
{
    // Neither the Chat flag nor any signal changes here.
    m_chat = chat;
}

void CommunicationSession::setAllowedToInvite(bool allowed)
{
    // Emits allowedToInviteChanged only on a real change.
    if (m_allowedToInvite == allowed)
        return;
    m_allowedToInvite = allowed;
    emit allowedToInviteChanged();
}

// --- ChatInterface -------------------------------------------------------------------------------------------------

ChatInterface::ChatInterface(int chatType, const QString& roomJid, QObject* parent)
    : QObject(parent)
    , m_chatType(chatType)
    , m_roomJid(roomJid)
{
    m_model = new Models::ChatModel(this);
    // The model is filled from the history stored for this room jid.
    m_model->loadHistory(roomJid);
    m_room = chatType == ChatType::RoomGroupChat;
    // The newest incoming message is what a notification of the chat shows.
    connect(m_model, &Models::ChatModel::rowsInserted, this, [this](const QModelIndex&, int, int last) {
        // Only the last inserted row is inspected, so when several rows arrive at once only the
        // final one can set the reason.
        const QModelIndex index = m_model->index(last, 0);
        if (index.data(Models::ChatModel::DirectionRole).toInt() == 1)
            setReason(index.data(Qt::DisplayRole).toString(), index.data(Models::ChatModel::LocalTimeRole).toDateTime());
    });
    // Registering the error type lets it be carried in queued signal connections and in QVariants.
    qRegisterMetaType<Orbic::Controllers::ChatError::ChatRoomJoinError>(
        "Orbic::Controllers::ChatError::ChatRoomJoinError");
}

ChatInterface::~ChatInterface() = default;

bool ChatInterface::isGroupChat() const
{
    // Every chat type other than OneToOne counts as a group chat.
    return m_chatType != ChatType::OneToOne;
}

QObject* ChatInterface::chatModelObject() const
{
    return m_model;
}

void ChatInterface::initialize(bool presenceTracking)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::ChatInterface::initialize"),
                                         {self(this), presenceTracking});
}

void ChatInterface::setReason(const QString& reason, const QDateTime& time)
{
    // Skipped only when both the text and the time are unchanged.
    if (m_reason == reason && m_timestamp == time)
        return;
    m_reason = reason;
    m_timestamp = time;
    emit reasonChanged();
}

void ChatInterface::close()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::ChatInterface::close"), {self(this)});
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // closed is emitted before the parent session's closeChat, which schedules a further
        // answer of its own; a chat whose parent is not a CommunicationSession only emits.
        emit closed(this);
        // A closed chat leaves its communication.
        if (auto* session = qobject_cast<CommunicationSession*>(parent()))
            session->closeChat();
    });
}

} // namespace Controllers

namespace Models {

// ChatModel: chat.cpp.

// --- CommsSessionParticipants --------------------------------------------------------------------------------------

CommsSessionParticipants::CommsSessionParticipants(QObject* parent)
    : RowListModel(parent)
{
}

CommsSessionParticipants::~CommsSessionParticipants() = default;

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipants() const
{
    // A copy of the list, in insertion order.
    return m_participants;
}

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipants(const QStringList& ids) const
{
    QList<Data::CommsSessionParticipant*> result;
    for (Data::CommsSessionParticipant* participant : m_participants) {
        // Ids are compared as exact strings, so "7" does not match " 7".
        if (ids.contains(participant->getId()))
            result.append(participant);
    }
    return result;
}

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipantsExcludeSelf() const
{
    QList<Data::CommsSessionParticipant*> result;
    for (Data::CommsSessionParticipant* participant : m_participants) {
        if (!participant->isOwnParticipant())
            result.append(participant);
    }
    return result;
}

void CommsSessionParticipants::addParticipant(Data::CommsSessionParticipant* participant)
{
    if (!participant)
        return;
    // Reparenting means the participant is deleted with the model. No duplicate check is made
    // here; addParticipants checks before calling.
    participant->setParent(this);
    m_participants.append(participant);
    QList<Row> rows = this->rows();
    Row row;
    row.key = participant->getId();
    row.kind = ItemKind::Participant;
    row.object = participant;
    // Rows and m_participants are appended in step, so a participant's row index equals its list
    // index; removeParticipant relies on this.
    rows.append(row);
    sync(rows);
    emit participantAdded({participant->getId()}, false);
}

void CommsSessionParticipants::removeParticipant(const QString& id)
{
    // Only the first participant with the id is removed; an unknown id changes nothing.
    for (int i = 0; i < m_participants.size(); ++i) {
        Data::CommsSessionParticipant* participant = m_participants.at(i);
        if (participant->getId() != id)
            continue;
        m_participants.removeAt(i);
        QList<Row> rows = this->rows();
        rows.removeAt(i);
        sync(rows);
        emit participantRemoved(id, Data::CommsSessionParticipant::ChatAffiliation(participant->getChatAffiliation()),
                                Data::CommsSessionParticipant::Left);
        // Deletion is deferred so that receivers of participantRemoved can still read the
        // participant.
        participant->deleteLater();
        return;
    }
}

int CommsSessionParticipants::objectRole() const
{
    return ParticipantRole;
}

QString CommsSessionParticipants::displayText(const Row& row) const
{
    const auto* participant = qobject_cast<const Data::CommsSessionParticipant*>(row.object.data());
    // An empty name is returned for rows whose object is missing or is not a participant.
    return participant ? participant->getName() : QString();
}

// --- ActiveCommsModel ----------------------------------------------------------------------------------------------

ActiveCommsModel::ActiveCommsModel(Controllers::CommsSessionController* controller, QObject* parent)
    : RowListModel(parent)
    , m_controller(controller)
{
    if (controller) {
        // Every connection uses this model as its context, so it ends when either the session or
        // the model is destroyed, and removed sessions need no disconnect.
        const auto watch = [this](Controllers::CommunicationSession* session) {
            connect(session, &Controllers::CommunicationSession::stateFlagsChanged, this, &ActiveCommsModel::rebuild);
            connect(session, &Controllers::CommunicationSession::contactChanged, this, &ActiveCommsModel::rebuild);
            connect(session, &Controllers::CommunicationSession::callStateChanged, this,
                    [this](MediaEngine::CallBasePtr*, MediaEngine::CallBasePtr::CallState state) {
                        rebuild();
                        // rebuild runs first, so the active session's row already exists when
                        // selectActiveSession is emitted.
                        if (state == MediaEngine::CallBasePtr::InACall)
                            emit selectActiveSession();
                    });
        };
        // Sessions that existed before the model are watched here; later ones are watched when
        // sessionCreated arrives.
        for (Controllers::CommunicationSession* session : controller->commsList())
            watch(session);
        connect(controller, &Controllers::CommsSessionController::sessionCreated, this,
                [this, watch](Controllers::CommunicationSession* session, bool) {
                    watch(session);
                    rebuild();
                });
        connect(controller, &Controllers::CommsSessionController::sessionRemoved, this, &ActiveCommsModel::rebuild);
    }
    // The first rebuild runs even without a controller, which produces an empty model.
    rebuild();
}

ActiveCommsModel::~ActiveCommsModel() = default;

int ActiveCommsModel::objectRole() const
{
    return ActiveCommunicationRole;
}

QString ActiveCommsModel::displayText(const Row& row) const
{
    const auto* session = qobject_cast<const Controllers::CommunicationSession*>(row.object.data());
    // Sessions without a contact, such as group sessions, show an empty text.
    const auto* contact = session ? qobject_cast<const Contacts::IContact*>(session->getContact()) : nullptr;
    return contact ? contact->getName() : QString();
}

void ActiveCommsModel::rebuild()
{
    QList<Row> rows;
    if (m_controller) {
        const QList<Controllers::CommunicationSession*> sessions = m_controller->commsList();
        // The list is walked backwards so the newest session comes first: sessions [A, B] give
        // rows [B, A].
        for (int i = sessions.size() - 1; i >= 0; --i) {
            Row row;
            // The key is the session's address in hex, so it stays the same across rebuilds for as
            // long as the session lives.
            row.key = QString::number(reinterpret_cast<quintptr>(sessions.at(i)), 16);
            row.kind = ItemKind::ActiveCommunication;
            row.object = sessions.at(i);
            rows.append(row);
        }
    }
    sync(rows);
    // refreshAll follows sync so that rows that were kept still show changed data, such as a new
    // contact name.
    refreshAll();
}

} // namespace Models

namespace Data {

CommsSessionParticipant::CommsSessionParticipant(const QString& id, Contacts::IContact* contact, bool own, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_contact(contact)
    , m_own(own)
{
}

CommsSessionParticipant::~CommsSessionParticipant() = default;

QString CommsSessionParticipant::getName() const
{
    const Contacts::IContact* contact = m_contact.Ptr();
    // Falls back to the participant id when there is no contact.
    return contact ? contact->getName() : m_id;
}

} // namespace Data

namespace Detail {

void CallEngine::attach(Controllers::CommunicationSession* session, MediaEngine::CallBasePtr* call)
{
    QObject::connect(call, &MediaEngine::CallBasePtr::callStateChanged, session,
                     &Controllers::CommunicationSession::callStateChanged);
    // Video state changes are forwarded and also raise actionsChanged, because the session's
    // possible actions depend on video.
    QObject::connect(call, &MediaEngine::CallBasePtr::videoStateChanged, session,
                     &Controllers::CommunicationSession::videoStateChanged);
    QObject::connect(call, &MediaEngine::CallBasePtr::videoStateChanged, session,
                     &Controllers::CommunicationSession::actionsChanged);
    QObject::connect(call, &MediaEngine::CallBasePtr::opened, session, &Controllers::CommunicationSession::opened);
    // A call the other side started that ends (declined, given up, hung up) takes its session with it unless a
    // chat or a share is left in it; a call that ends beside a chat or a share leaves the session without it.
    QPointer<Controllers::CommunicationSession> guard(session);
    // Both pointers are QPointers, so the delayed reaction sees a deleted session or call as null.
    QPointer<MediaEngine::CallBasePtr> ended(call);
    QObject::connect(call, &MediaEngine::CallBasePtr::closed, session, [guard, ended]() {
        // The reaction is scheduled rather than run immediately, matching the delayed answers of
        // every other request.
        Simulator::instance().schedule(QStringLiteral("answer"), guard.data(), [guard, ended]() {
            if (!guard || guard->m_closing)
                return;
            if (guard->m_flags & (Controllers::CommunicationSession::Chat | Controllers::CommunicationSession::Webcollab)) {
                // The call is dropped only if it is still the session's call, so a newer call set
                // in the meantime is kept.
                if (ended && guard->m_call.Ptr() == ended.data())
                    guard->dropCall();
                return;
            }
            // A call the user placed that closes with no chat or share left is not handled here;
            // its session and Call flag stay as they are.
            if (guard->m_incoming)
                guard->shutDown();
        });
    });
    // The call's confirmations come from the session's call controller of its kind.
    Controllers::CommsSessionController* controller = session->m_controller;
    // A controller set on the call requires that the session controller's parent is a
    // SessionManagerBase.
    auto* manager = controller ? qobject_cast<Sessions::SessionManagerBase*>(controller->parent()) : nullptr;
    if (manager) {
        // Only Vexa and VexaConference calls use the Vexa controller; every other type uses the
        // SIP controller.
        const bool vexa = call->getCallType() == MediaEngine::CallBasePtr::Vexa
            || call->getCallType() == MediaEngine::CallBasePtr::VexaConference;
        CallEngine::setController(call, vexa ? manager->vexaCallController() : manager->sipCallController());
    }
}

} // namespace Detail
} // namespace Orbic
