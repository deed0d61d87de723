// Conferences of the simulated provider: handing a call over or joining two sessions, the moderation of a group's
// participants (mute, dismiss, lock, kick, promote), the call security levels and the conference test driver.
// Each request of the program is recorded and answered later, on the GUI thread.

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/SecurityClassificationController.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/ConferenceDriver.h>
#include <Orbic/VuDevo/MeetMeVexaActionsHandler.h>

#include "callengine.h"
#include "simulator.h"

#include <Orbic/Testing/Driver.h>

#include <QJsonArray>
#include <QJsonObject>

#include <QPointer>

namespace Orbic {

namespace {

// Walks up the QObject parent chain, starting at the object's parent rather than the object
// itself, and returns the nearest ancestor that is a SessionManagerBase. A null object, or a chain
// with no such ancestor, gives nullptr.
Sessions::SessionManagerBase* sessionManagerOf(const QObject* object)
{
    for (QObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (auto* manager = qobject_cast<Sessions::SessionManagerBase*>(o))
            return manager;
    }
    return nullptr;
}

// Wraps each participant in a QPointer so that a scheduled answer can tell whether the participant
// was deleted before it ran. Order and length are kept, and a null entry becomes a null guard.
QList<QPointer<Data::CommsSessionParticipant>> guarded(const QList<Data::CommsSessionParticipant*>& participants)
{
    QList<QPointer<Data::CommsSessionParticipant>> result;
    for (Data::CommsSessionParticipant* participant : participants)
        result.append(participant);
    return result;
}

// Builds one id per entry for the recorded request. A null entry becomes an empty string, so
// positions still match the input list.
QVariantList idsOf(const QList<Data::CommsSessionParticipant*>& participants)
{
    QVariantList ids;
    for (Data::CommsSessionParticipant* participant : participants)
        ids.append(participant ? participant->getId() : QString());
    return ids;
}

} // namespace

namespace Controllers {

// --- CommunicationSession ----------------------------------------------------------------------------------------

bool CommunicationSession::canTransferWith(CommunicationSession* other, const QString& ownContactText) const
{
    // A transfer needs two distinct sessions, both with an active call, and neither may be a
    // group.
    Q_UNUSED(ownContactText)
    return other && other != this && callActive() && other->callActive() && !isGroup() && !other->isGroup();
}

// Returns 0 when the two calls can't be joined and 1 otherwise. Only this session's invite
// permission is checked, so an active group call may still be the other side. For example, an
// active group session that isn't allowed to invite returns 0 even when the other session is an
// active one-to-one call.
int CommunicationSession::getConferencingOptions(CommunicationSession* other, const QString& ownContactText) const
{
    Q_UNUSED(ownContactText)
    if (!other || other == this || !callActive() || !other->callActive())
        return 0;
    // Only the organiser of a group call brings others into it.
    if (isGroup() && !isAllowedToInvite())
        return 0;
    return 1;
}

// A conference counts as started only for a group session whose call is active.
bool CommunicationSession::getMeetMeConferenceStarted() const
{
    return isGroup() && callActive();
}

void CommunicationSession::setCurrentCallSecurityClassification(const QString& classification)
{
    // The request is recorded before the lookup, so it is logged even when it is then dropped.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommunicationSession::setCurrentCallSecurityClassification"),
        {classification});
    // The manager is found through the ancestors of m_controller. A missing controller, manager or
    // level controller drops the request silently, and no refusal is emitted. Otherwise the answer
    // comes later from requestClassification.
    Sessions::SessionManagerBase* manager = m_controller ? sessionManagerOf(m_controller.data()) : nullptr;
    SecurityClassificationController* levels = manager ? manager->securityClassificationController() : nullptr;
    if (!levels)
        return;
    levels->requestClassification(this, classification);
}

} // namespace Controllers

// Null until ConferenceDriver::setSecurityClassifications creates a controller for this manager.
Controllers::SecurityClassificationController* Sessions::SessionManagerBase::securityClassificationController() const
{
    return m_securityClassificationController.data();
}

namespace Controllers {

// --- CommsSessionController ------------------------------------------------------------------------------------

void CommsSessionController::handleAction(int action, CommunicationSession* session, CommunicationSession* other)
{
    // Whether each session is known is worked out before recording, so the record shows it. A null
    // pointer counts as not listed.
    const bool sessionListed = session && m_sessions.contains(session);
    const bool otherListed = other && m_sessions.contains(other);
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::CommsSessionController::handleAction"),
                                         {action, sessionListed, otherListed});
    const bool transfer = action == Actions::Action::Transfer;
    // Only Transfer and Conference are handled. Any other action is recorded and gets no answer.
    if (!transfer && action != Actions::Action::Conference)
        return;
    // Reason 1 means a session is unknown or has no active call. Reason 2 means both calls are
    // fine but the rule refuses. For example, a transfer from an active one-to-one call to an
    // active group call fails canTransferWith and gives 2.
    int reason = 0;
    if (!sessionListed || !otherListed || !session->callActive() || !other->callActive())
        reason = 1;
    else if (transfer ? !session->canTransferWith(other, QString()) : session->getConferencingOptions(other, QString()) == 0)
        reason = 2;
    if (reason != 0) {
        // The refusal is emitted later, with the scheduled answer. The guard keeps a controller
        // deleted in the meantime from emitting.
        QPointer<CommsSessionController> self(this);
        Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [self, action, reason]() {
            if (self)
                emit self->actionRefused(action, reason);
        });
        return;
    }
    // Accepted requests are joined at once, with session first. The flag selects handing over
    // instead of joining.
    joinCalls({session, other}, transfer);
}

// --- XmppChatController: moderation ------------------------------------------------------------------------------

namespace {

// The participant of the room with the chat user id or the contact chat address.
Data::CommsSessionParticipant* roomParticipant(const XmppChatController* chats, const QString& roomJid,
                                               const QString& userId, CommunicationSession** sessionOut)
{
    // The comms controller is reached through the ancestors of the chat controller. An empty room
    // or user id returns null without any search.
    Sessions::SessionManagerBase* manager = sessionManagerOf(chats);
    CommsSessionController* comms = manager ? manager->commsSessionController() : nullptr;
    if (!comms || roomJid.isEmpty() || userId.isEmpty())
        return nullptr;
    // Sessions are searched in commsList order, and only those whose chat room matches are
    // examined. The first participant whose chat user id or contact jid equals userId wins.
    // sessionOut is written only on a match and stays untouched otherwise.
    const QList<CommunicationSession*> sessions = comms->commsList();
    for (CommunicationSession* session : sessions) {
        if (!session || !session->getChatInterface() || session->getChatInterface()->getRoomJid() != roomJid)
            continue;
        const QList<Data::CommsSessionParticipant*> participants = session->getParticipants()->getParticipants();
        for (Data::CommsSessionParticipant* participant : participants) {
            Contacts::IContact* contact = participant->getContact();
            if (participant->getChatUserId() == userId || (contact && contact->getJid() == userId)) {
                if (sessionOut)
                    *sessionOut = session;
                return participant;
            }
        }
    }
    return nullptr;
}

} // namespace

void XmppChatController::kickParticipant(const QString& roomJid, const QString& userId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::kickParticipant"),
                                         {roomJid, userId});
    CommunicationSession* session = nullptr;
    QPointer<Data::CommsSessionParticipant> participant = roomParticipant(this, roomJid, userId, &session);
    // An unknown participant, or the room's owner, is never kicked, and no answer is scheduled.
    if (!participant || participant->getChatAffiliation() == Data::CommsSessionParticipant::Owner)
        return;
    QPointer<CommunicationSession> guardedSession(session);
    // The removal happens at answer time by id, and only if both the session and the participant
    // still exist.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [guardedSession, participant]() {
        if (guardedSession && participant)
            guardedSession->getParticipants()->removeParticipant(participant->getId());
    });
}

void XmppChatController::promoteParticipant(const QString& roomJid, const QString& userId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::promoteParticipant"),
                                         {roomJid, userId});
    // An unknown user gives a null guard, and the answer then does nothing.
    QPointer<Data::CommsSessionParticipant> participant = roomParticipant(this, roomJid, userId, nullptr);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [participant]() {
        // Affiliation is checked at answer time. Values at or above Admin are left alone, so
        // promoting an admin or an owner emits nothing.
        if (!participant || participant->m_affiliation >= Data::CommsSessionParticipant::Admin)
            return;
        participant->m_affiliation = Data::CommsSessionParticipant::Admin;
        emit participant->chatAffiliationChanged(participant->m_affiliation);
    });
}

void XmppChatController::demoteParticipant(const QString& roomJid, const QString& userId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::XmppChatController::demoteParticipant"),
                                         {roomJid, userId});
    QPointer<Data::CommsSessionParticipant> participant = roomParticipant(this, roomJid, userId, nullptr);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [participant]() {
        // Only an Admin is demoted, and always to Member. Owners and members stay as they are.
        if (!participant || participant->m_affiliation != Data::CommsSessionParticipant::Admin)
            return;
        participant->m_affiliation = Data::CommsSessionParticipant::Member;
        emit participant->chatAffiliationChanged(participant->m_affiliation);
    });
}

// --- call security levels ----------------------------------------------------------------------------------------

CallClassificationsModel::CallClassificationsModel(QObject* parent)
    : QStringListModel(parent)
{
}

QVariant CallClassificationsModel::data(const QModelIndex& index, int role) const
{
    // For CurrentRole, the row whose display text equals m_current reports true, and an invalid
    // index reports false. Every other role falls through to QStringListModel.
    if (role == CurrentRole)
        return index.isValid() && QStringListModel::data(index, Qt::DisplayRole).toString() == m_current;
    return QStringListModel::data(index, role);
}

QHash<int, QByteArray> CallClassificationsModel::roleNames() const
{
    // Adds CurrentRole under the name "current", next to the base role names.
    QHash<int, QByteArray> names = QStringListModel::roleNames();
    names.insert(CurrentRole, "current");
    return names;
}

void CallClassificationsModel::setCurrent(const QString& name)
{
    // Setting the same name does nothing. Otherwise every row is notified for CurrentRole only,
    // because the old and the new current rows can be anywhere in the list.
    if (name == m_current)
        return;
    m_current = name;
    // An empty model emits nothing, because index(rowCount() - 1) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {CurrentRole});
}

SecurityClassificationController::SecurityClassificationController(QObject* parent)
    : QObject(parent)
    , m_model(new CallClassificationsModel(this))
{
}

SecurityClassificationController::~SecurityClassificationController() = default;

void SecurityClassificationController::requestClassification(CommunicationSession* session, const QString& name)
{
    // The session and the controller are both guarded, because the decision runs later and either
    // one may be gone by then.
    QPointer<CommunicationSession> guardedSession(session);
    QPointer<SecurityClassificationController> self(this);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [self, guardedSession, name]() {
        if (!self)
            return;
        // The static_cast relies on m_model being the CallClassificationsModel made in the
        // constructor.
        auto* model = static_cast<CallClassificationsModel*>(self->m_model);
        // Refused when the name isn't in the level list, is listed in m_refused, the session is
        // gone or its call is inactive. For example, with levels {A, B} and refused {B}, a request
        // for B emits classificationRefused("B").
        if (!model->stringList().contains(name) || self->m_refused.contains(name) || !guardedSession
            || !guardedSession->callActive()) {
            emit self->classificationRefused(name);
            return;
        }
        // The current level belongs to the controller's single model, so it is shared by all
        // sessions. The session's own signal fires only when its value actually changes.
        model->setCurrent(name);
        if (guardedSession->m_classification != name) {
            guardedSession->m_classification = name;
            emit guardedSession->callSecurityClassificationChanged();
        }
    });
}

} // namespace Controllers

// --- the audio-conference commands ----------------------------------------------------------------------------------


namespace VuDevo {

// The handler is a QObject child of the session, so it is deleted together with the session.
MeetMeVexaActionsHandler::MeetMeVexaActionsHandler(Controllers::CommunicationSession* session)
    : QObject(session)
    , m_session(session)
{
}

MeetMeVexaActionsHandler::~MeetMeVexaActionsHandler() = default;

void MeetMeVexaActionsHandler::muteParticipant(Data::CommsSessionParticipant* participant)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::MeetMeVexaActionsHandler::muteParticipant"),
                                         {participant ? participant->getId() : QString()});
    // The answer toggles the mute rather than setting it. Two requests made before either answer
    // therefore leave the state as it was. A participant not in the call at answer time is
    // skipped.
    QPointer<Data::CommsSessionParticipant> target(participant);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [target]() {
        if (!target || !target->isInCall())
            return;
        target->m_muted = !target->m_muted;
        emit target->participantMuteChanged();
    });
}

void MeetMeVexaActionsHandler::setParticipantsMute(const QList<Data::CommsSessionParticipant*>& participants,
                                                   bool unmute)
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::VuDevo::MeetMeVexaActionsHandler::setParticipantsMute"), {idsOf(participants), unmute});
    // When unmute is true, the wanted m_muted is false. Targets already in the wanted state, gone
    // or not in the call are skipped, so only real changes signal.
    const QList<QPointer<Data::CommsSessionParticipant>> targets = guarded(participants);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [targets, unmute]() {
        for (const QPointer<Data::CommsSessionParticipant>& target : targets) {
            if (!target || !target->isInCall() || target->m_muted == !unmute)
                continue;
            target->m_muted = !unmute;
            emit target->participantMuteChanged();
        }
    });
}

void MeetMeVexaActionsHandler::lockConference(bool lock)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::MeetMeVexaActionsHandler::lockConference"),
                                         {lock});
    QPointer<Controllers::CommunicationSession> session = m_session;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [session, lock]() {
        // Locking applies only while the group call is active at answer time. Asking for the
        // current value emits nothing.
        if (!session || !session->getMeetMeConferenceStarted() || session->m_conferenceLocked == lock)
            return;
        session->m_conferenceLocked = lock;
        emit session->conferenceLockedChanged();
    });
}

void MeetMeVexaActionsHandler::dismiss(const QList<Data::CommsSessionParticipant*>& participants)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::VuDevo::MeetMeVexaActionsHandler::dismiss"),
                                         {idsOf(participants)});
    // Participants and session are guarded now, because they are used only when the answer runs.
    const QList<QPointer<Data::CommsSessionParticipant>> targets = guarded(participants);
    QPointer<Controllers::CommunicationSession> session = m_session;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [session, targets]() {
        for (const QPointer<Data::CommsSessionParticipant>& target : targets) {
            // The owner of the room stays; a participant who left meanwhile is gone already.
            if (!target || !session || target->isOwnParticipant()
                || target->m_affiliation == Data::CommsSessionParticipant::Owner || !target->isInCall())
                continue;
            // Only the Call bit is cleared and the mute is reset, so other state bits such as Chat
            // remain.
            target->m_state &= ~Data::CommsSessionParticipant::Call;
            target->m_muted = false;
            emit target->stateChanged();
            emit target->participantCallClosed();
            // The participant is removed only when no state bits remain, and only after the
            // signals above. For example, Chat|Call becomes Chat and stays listed, while Call
            // alone becomes 0 and is removed.
            if (target->m_state == 0)
                session->getParticipants()->removeParticipant(target->getId());
        }
    });
}

} // namespace VuDevo

// --- the user's own Vu Devo conference -----------------------------------------------------------------------------

namespace Detail {

void startOwnVuDevo(Sessions::SessionManagerBase* session)
{
    // Nothing happens without a comms controller. An own Vu Devo session already running also
    // stops the call, so repeated calls create at most one.
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (!controller)
        return;
    for (Controllers::CommunicationSession* running : controller->commsList()) {
        if (running && running->isOwnVuDevoSession())
            return;
    }
    // A missing "vuDevoConference" entry gives an empty object and no people. The session is then
    // created with only the user's own participant.
    const QJsonObject conference = Simulator::instance().data().value(QStringLiteral("vuDevoConference")).toObject();
    const QJsonArray people = conference.value(QStringLiteral("participants")).toArray();
    Testing::SessionSetup setup;
    setup.flags = Controllers::CommunicationSession::Chat | Controllers::CommunicationSession::Call
                  | Controllers::CommunicationSession::Group;
    setup.group = true;
    setup.ownVuDevo = true;
    setup.sessionOwner = true;
    setup.chatType = Controllers::ChatType::RoomGroupChat;
    setup.chatTitle = QStringLiteral("Vu Devo");
    setup.remoteUri = QStringLiteral("\"Vu Devo\" <sip:vudevo@%1>").arg(Simulator::instance().defaultDomain());
    setup.withOwnParticipant = true;
    // Each person's "contact" number becomes a participant of the new session.
    for (const QJsonValue& person : people)
        setup.participants.append(person.toObject().value(QStringLiteral("contact")).toInt());
    Controllers::CommunicationSession* comms = Testing::Driver::createCommunicationSession(session, setup);
    if (!comms)
        return;
    // The user's own affiliation is set to Owner before the participants are filled in.
    Testing::ConferenceDriver::setOwnAffiliation(comms, Data::CommsSessionParticipant::Owner);
    for (const QJsonValue& value : people) {
        const QJsonObject person = value.toObject();
        // Participants are looked up by their contact number as a string, so a lookup fails unless
        // the session uses those ids. A failed lookup is ignored. Missing fields default to Member
        // and not muted, and the state is always Chat|Call.
        Testing::ConferenceDriver::setParticipant(
            comms, QString::number(person.value(QStringLiteral("contact")).toInt()),
            Data::CommsSessionParticipant::Chat | Data::CommsSessionParticipant::Call,
            person.value(QStringLiteral("affiliation")).toInt(Data::CommsSessionParticipant::Member),
            person.value(QStringLiteral("muted")).toBool());
    }
}

} // namespace Detail

// --- test driver ---------------------------------------------------------------------------------------------------

namespace Testing {

bool ConferenceDriver::setParticipant(Controllers::CommunicationSession* session, const QString& id, int state,
                                      int affiliation, bool muted)
{
    // Returns false for a null session or an unknown id, and then changes nothing.
    if (!session)
        return false;
    const QList<Data::CommsSessionParticipant*> found = session->getParticipants()->getParticipants({id});
    if (found.isEmpty())
        return false;
    Data::CommsSessionParticipant* participant = found.first();
    // Call membership is captured before the state changes, so participantCallClosed fires last,
    // and only on a move from in-call to not in-call.
    const bool wasInCall = participant->isInCall();
    // Each field is written and signalled only when it differs. The signals follow a fixed order:
    // state, affiliation, mute.
    if (participant->m_state != state) {
        participant->m_state = state;
        emit participant->stateChanged();
    }
    if (participant->m_affiliation != affiliation) {
        participant->m_affiliation = affiliation;
        emit participant->chatAffiliationChanged(affiliation);
    }
    if (participant->m_muted != muted) {
        participant->m_muted = muted;
        emit participant->participantMuteChanged();
    }
    if (wasInCall && !participant->isInCall())
        emit participant->participantCallClosed();
    return true;
}

bool ConferenceDriver::removeParticipant(Controllers::CommunicationSession* session, const QString& id)
{
    // Returns false, and removes nothing, for a null session or an id not in the list.
    if (!session || session->getParticipants()->getParticipants({id}).isEmpty())
        return false;
    session->getParticipants()->removeParticipant(id);
    return true;
}

bool ConferenceDriver::setOwnAffiliation(Controllers::CommunicationSession* session, int affiliation)
{
    Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    // Returns false without a chat interface. The signal fires only on an actual change.
    if (!chat)
        return false;
    if (chat->m_ownAffiliation != affiliation) {
        chat->m_ownAffiliation = affiliation;
        emit chat->ownAffiliationChanged();
    }
    return true;
}

Controllers::SecurityClassificationController* ConferenceDriver::setSecurityClassifications(
    Sessions::SessionManagerBase* session, const QStringList& levels, const QString& current,
    const QStringList& refused)
{
    if (!session)
        return nullptr;
    // An empty level list deletes the controller and returns null. Deleting when there is no
    // controller does nothing.
    if (levels.isEmpty()) {
        delete session->m_securityClassificationController.data();
        return nullptr;
    }
    // The controller is created on demand as a child of the session manager and then reused.
    if (!session->m_securityClassificationController)
        session->m_securityClassificationController = new Controllers::SecurityClassificationController(session);
    Controllers::SecurityClassificationController* controller = session->m_securityClassificationController.data();
    auto* model = static_cast<Controllers::CallClassificationsModel*>(controller->m_model);
    // The list is replaced only when it differs, which avoids resetting an unchanged model. The
    // current name is set afterwards, so its dataChanged covers the new rows.
    if (model->stringList() != levels)
        model->setStringList(levels);
    // A current name that isn't in the level list leaves every row's "current" false.
    model->setCurrent(current);
    // The refused names replace the previous ones and are checked when each request is answered.
    controller->m_refused = refused;
    return controller;
}

bool ConferenceDriver::setExecutives(Sessions::SessionManagerBase* session, const QList<int>& contactIds)
{
    // Returns false without a session or a contacts store.
    Utils::SharedPointer<Contacts::Contacts> store = session ? session->contactsManager()
                                                             : Utils::SharedPointer<Contacts::Contacts>();
    if (store.isNull())
        return false;
    // An identical list, order included, returns true without a signal.
    if (store->m_executives == contactIds)
        return true;
    store->m_executives = contactIds;
    emit store->contactListChanged();
    return true;
}

} // namespace Testing
} // namespace Orbic
