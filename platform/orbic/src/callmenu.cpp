// What a communication's menu asks of the simulated provider: recording a call, handing it over (to someone else or
// back to an executive), and the addresses that name sessions towards the controller.

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Testing/CallMenuDriver.h>
#include <Orbic/Testing/CallToolsDriver.h>

#include "simulator.h"

#include <QAction>
#include <QPointer>
#include <QVariant>

namespace Orbic {

namespace {
// Names of the dynamic properties that carry session URIs on a menu entry; the controller returns
// the same strings from getOriginatorKey and getDestinationKey, so setting and reading always
// match.
const char* const KOriginator = "commsOriginatorUri";
const char* const KDestination = "commsDestinationUri";
} // namespace

namespace Controllers {

void ChatInterface::requestRoomConfiguration()
{
    // Walks up the parent chain to the nearest session manager and stops there, even when that
    // manager has no chat controller.
    for (QObject* o = parent(); o; o = o->parent()) {
        if (auto* manager = qobject_cast<Sessions::SessionManagerBase*>(o)) {
            if (XmppChatController* rooms = manager->chatController())
                rooms->requestRoomConfiguration(m_roomJid);
            return;
        }
    }
}

// Offered only for a single, non-group call that is in progress or on hold; the contact text plays
// no part.
bool CommunicationSession::canTransferBySelf(const QString& ownContactText) const
{
    Q_UNUSED(ownContactText)
    if (!m_call || isGroup())
        return false;
    const MediaEngine::CallBasePtr::CallState state = m_call->getCallState();
    return state == MediaEngine::CallBasePtr::InACall || state == MediaEngine::CallBasePtr::OnHold;
}

QString CommunicationSession::jid() const
{
    // A room JID wins; otherwise the contact's JID, or empty when there is neither.
    if (m_chat && !m_chat->getRoomJid().isEmpty())
        return m_chat->getRoomJid();
    auto* contact = qobject_cast<Contacts::IContact*>(getContact());
    return contact ? contact->getJid() : QString();
}

QString CommunicationSession::uri() const
{
    // Given once, on first use, so that two sessions never share one.
    static int serial = 0;
    // The serial is shared by all sessions and never reset, so numbers follow the order of first
    // request, not of creation: the third session asked gets comms:3.
    if (m_uri.isEmpty())
        m_uri = QStringLiteral("comms:%1").arg(++serial);
    return m_uri;
}

// Only records the request with the simulator; the call itself does not change.
void CommunicationSession::transferToExecutive()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommunicationSession::transferToExecutive"));
}

QString CommsSessionController::getOriginatorKey() const
{
    return QString::fromLatin1(KOriginator);
}

QString CommsSessionController::getDestinationKey() const
{
    return QString::fromLatin1(KDestination);
}

void CommsSessionController::handleCommsCustomActions()
{
    // The triggering object supplies the action number (QAction data, or 0 for anything else) and
    // both URIs, read from the properties named by KOriginator and KDestination.
    QObject* entry = sender();
    auto* action = qobject_cast<QAction*>(entry);
    const int data = action ? action->data().toInt() : 0;
    const QString originator = entry ? entry->property(KOriginator).toString() : QString();
    const QString destination = entry ? entry->property(KDestination).toString() : QString();
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::handleCommsCustomActions"),
        {data, originator, destination});
    CommunicationSession* session = nullptr;
    CommunicationSession* other = nullptr;
    // URIs are matched against live sessions only; a URI with no match leaves its pointer null,
    // and handleAction receives it that way.
    for (const QPointer<CommunicationSession>& candidate : qAsConst(m_sessions)) {
        if (!candidate)
            continue;
        if (candidate->uri() == originator)
            session = candidate;
        if (candidate->uri() == destination)
            other = candidate;
    }
    // The record comes before this check, so an entry missing a URI still shows up in the
    // simulator's log.
    if (originator.isEmpty() || destination.isEmpty())
        return;
    handleAction(data, session, other);
}

void CommsSessionController::pushCallToExecutive()
{
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::Controllers::CommsSessionController::pushCallToExecutive"));
}

} // namespace Controllers

namespace MediaEngine {

void CallBasePtr::pushToExecutive()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::CallBasePtr::pushToExecutive"),
                                         {m_callId});
}

} // namespace MediaEngine

namespace Testing {

// Both forward to CallToolsDriver unchanged.
bool CallMenuDriver::setCallRecordMode(Controllers::CommunicationSession* session, int mode)
{
    return CallToolsDriver::setCallRecordMode(session, mode);
}

bool CallMenuDriver::setRecordingState(Controllers::CommunicationSession* session, int state)
{
    return CallToolsDriver::setRecordingState(session, state);
}

bool CallMenuDriver::setSessionLost(Controllers::CommunicationSession* session, bool lost)
{
    if (!session || !session->m_call)
        return false;
    // sessionLostChanged is emitted only on an actual change.
    if (session->m_call->m_sessionLost != lost) {
        session->m_call->m_sessionLost = lost;
        emit session->m_call->sessionLostChanged();
    }
    return true;
}

// Returns false without a session or call; the int is cast to CallType unchecked.
bool CallMenuDriver::setCallType(Controllers::CommunicationSession* session, int type)
{
    if (!session || !session->m_call)
        return false;
    session->m_call->setCallType(MediaEngine::CallBasePtr::CallType(type));
    return true;
}

} // namespace Testing
} // namespace Orbic
