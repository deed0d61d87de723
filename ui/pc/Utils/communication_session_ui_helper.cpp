/*
 * Derives display texts from communication sessions, calls and contacts: titles, one-line status
 * tips, call-state labels, names for chat addresses and participant lists. The session manager and
 * the call services enabler are held through QPointer, so once either is gone the methods that
 * need it return an empty text or do nothing. Names for lists pass through listNameOf and
 * joinNames, so each list is sorted and the last name is joined with " & ".
 */
#include "Utils/communication_session_ui_helper.h"

#include "Utils/logging.h"
#include "libqml/items/video_item.h"

#include <Orbic/Actions/CallServicesEnabler.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/MediaEngine/IVideoRenderer.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabControllerBase.h>

#include <Lattix/Bytes.h>

#include <QQuickItem>

#include <algorithm>

namespace Utils {

namespace {

// Session state flags.
const uint KChatFlag = 1;
// These are bits of the session's getState(), tested with &, so a session can have several at
// once.
const uint KCallFlag = 2;
const uint KSharingFlag = 4;

// Shares above this web-collaboration state are running.
const int KLastStateBeforeSharing = 7;

// Broadcast and message chats.
const int KChatTypeBroadcast = 2;
const int KChatTypeBroadcastList = 3;
const int KChatTypeGroupMessage = 4;

// Both type values give the phone wording; any other type gives the plain call wording.
bool isCallFromPhone(int type)
{
    return type == 2 || type == 5;
}

// Uses the contact's list name and falls back to its plain name when the list name is empty.
QString listNameOf(const Orbic::Contacts::IContact* contact)
{
    const QString listName = contact->getListName();
    return listName.isEmpty() ? contact->getName() : listName;
}

} // namespace

CommunicationSessionUiHelper::CommunicationSessionUiHelper(Orbic::Sessions::SessionManagerBase* sessionManager,
                                                           Orbic::Actions::CallServicesEnabler* callServicesEnabler,
                                                           QObject* parent)
    : QObject(parent)
    , m_sessionManager(sessionManager)
    , m_callServicesEnabler(callServicesEnabler)
{
}

CommunicationSessionUiHelper::~CommunicationSessionUiHelper() = default;

QString CommunicationSessionUiHelper::getFormCommunicationTitle(QObject* commsSession) const
{
    return getFormCommunicationTitle(qobject_cast<const Orbic::Controllers::CommunicationSession*>(commsSession));
}

QString CommunicationSessionUiHelper::getFormCommunicationTitle(const Orbic::Controllers::CommunicationSession* session) const
{
    // If the manager, its contacts store or the session is missing, or the session state is zero,
    // the title is empty.
    if (!m_sessionManager || m_sessionManager->contactsManager().isNull() || !session || session->getState() == 0)
        return QString();

    const Orbic::Controllers::ChatInterface* chat = session->getChatInterface();
    const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(session->getContact());
    QString title;

    // Group and broadcast sessions take their title from the room or chat; every other session
    // falls through to the call and contact branch below.
    if (session->isGroup() || (chat && chat->isBroadcast())) {
        // Returns early, so these sessions get neither the generic fallback nor the owner suffix;
        // with no contact and no owner name the title stays empty.
        if (session->isVuDevoSession()) {
            // A contact with a non-zero id names the room after itself; a contact whose id is 0
            // gets the owner wording.
            if (contact && contact->getId() != 0) {
                title = tr("%1's Room").arg(contact->getName());
            } else if (contact) {
                title = tr("Vu Devo") + QLatin1Char(' ') + tr("(Owner)");
            } else if (chat) {
                QString owner = chat->getRoomOwnerName();
                if (owner.isEmpty())
                    owner = chat->getRoomOwnerDisplayName();
                if (!owner.isEmpty())
                    title = tr("%1's Room").arg(owner);
            }
            return title;
        }
        if (chat) {
            switch (chat->getChatType()) {
            case KChatTypeBroadcast:
                title = contact ? tr("Broadcast (%1)").arg(contact->getName()) : tr("Broadcast");
                break;
            // For example, other participants Cy, Ann and Bob give "Broadcast (Ann, Bob & Cy)",
            // and with no named participants the title is just "Broadcast".
            case KChatTypeBroadcastList: {
                const QString names = participantNames(session);
                title = names.isEmpty() ? tr("Broadcast") : tr("Broadcast (%1)").arg(names);
                break;
            }
            case KChatTypeGroupMessage: {
                const QString names = participantNames(session);
                title = names.isEmpty() ? tr("Message") : tr("Message (%1)").arg(names);
                break;
            }
            default:
                title = chat->getTitle();
                break;
            }
        }
        // Reached when there is no chat or the chat type gave an empty text, such as a chat with
        // an empty title.
        if (title.isEmpty())
            title = tr("Group Communications");
        // The suffix comes after the fallback, so a room this user owns can read "Group
        // Communications (Owner)".
        if (chat && chat->ownsRoom())
            title += QLatin1Char(' ') + tr("(Owner)");
        return title;
    }

    const Orbic::MediaEngine::Call call = session->getCall();
    // Only incoming executive calls are named from the remote SIP URI: its display name first,
    // then its user name.
    if (call && call->isExecutiveCall() && call->isIncoming()) {
        const Lattix::Sip::UriPtr remote = call->getRemoteUri();
        if (remote) {
            title = BTQS(remote->DisplayName());
            if (title.isEmpty())
                title = BTQS(remote->Username());
        }
    }
    // If the title is still empty, a session with an associated first call gets the transfer
    // wording, and any other session gets the contact's title name.
    if (title.isEmpty() && contact) {
        title = session->getHasAssociatedFirstCall() ? tr("Transfer Call: %1").arg(contact->getName())
                                                     : contact->getTitleName();
    }
    // The finished title is compared with the configured codes. A title equal to the park
    // retrieval code, or to the call pull code, is replaced by a fixed label.
    if (!title.isEmpty() && m_callServicesEnabler) {
        if (title == m_callServicesEnabler->getRetrieveCallParkCode())
            title = tr("Retrieve Parked Call");
        else if (title == m_callServicesEnabler->getCallPullCode())
            title = tr("Pull Call");
    }
    return title;
}

QString CommunicationSessionUiHelper::getCommunicationStatusTip(QObject* commsSession) const
{
    QString text;
    const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(commsSession);
    if (!session)
        return text;
    const uint flags = session->getState();

    // Priority runs share, then call, then chat: each later branch runs only while the text is
    // still empty. A set sharing bit with the share not past the threshold falls through to the
    // call text.
    if (flags & KSharingFlag) {
        const auto* share = qobject_cast<const Orbic::Webcollab::WebcollabBase*>(session->getWebCollab());
        if (share && share->getState() > KLastStateBeforeSharing)
            text = share->isFloorHolder() ? tr("Sharing Desktop") : tr("Viewing Share");
    }
    if ((flags & KCallFlag) && text.isEmpty()) {
        const Orbic::MediaEngine::Call call = session->getCall();
        if (call)
            text = isCallFromPhone(call->getCallType()) ? tr("Call from phone") : tr("Call");
    }
    if ((flags & KChatFlag) && text.isEmpty()) {
        const Orbic::Controllers::ChatInterface* chat = session->getChatInterface();
        const Orbic::Models::ChatModel* model = chat ? chat->getChatModel() : nullptr;
        if (model) {
            // simplified() collapses runs of whitespace, newlines included, into single spaces, so
            // the message fits on one line.
            text = model->getLastMessage().simplified();
            // Share invitations travel as chat messages; their markup is no status.
            if (Orbic::Webcollab::WebcollabControllerBase::containsShareTags(text))
                text.clear();
        }
    }
    return text;
}

QString CommunicationSessionUiHelper::getCallStateText(int callState) const
{
    // Several state values share each label; any value not listed, unknown ones included, reads
    // "Disconnected".
    switch (callState) {
    case 1:
    case 11:
        return tr("Calling");
    case 2:
    case 12:
        return tr("Incoming Call");
    case 3:
    case 5:
        return tr("Call Active");
    case 7:
    case 8:
    case 9:
    case 10:
        return tr("On Hold");
    default:
        return tr("Disconnected");
    }
}

QString CommunicationSessionUiHelper::getDisplayNameFromJid(const QString& jid) const
{
    if (!m_sessionManager)
        return QString();
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> store = m_sessionManager->contactsManager();
    const Orbic::Contacts::IContact* contact = store ? store->getContactByJid(jid) : nullptr;
    if (!contact)
        return QString();
    // The preferred display name wins; when it is empty the contact's plain name is used.
    const QString preferred = contact->getPreferredDisplayName();
    return preferred.isEmpty() ? contact->getName() : preferred;
}

QString CommunicationSessionUiHelper::formParticipantList(const QStringList& participantJids) const
{
    if (!m_sessionManager)
        return QString();
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> store = m_sessionManager->contactsManager();
    if (!store)
        return QString();
    QStringList names;
    for (const QString& jid : participantJids) {
        // A temporary contact without an address is given the jid. Contacts whose id is 0 are left
        // out, so the result can name fewer people than there were jids.
        Orbic::Contacts::IContact* contact = store->getCreateContact(jid, true, false);
        if (contact && contact->isTemporary() && contact->getJid().isEmpty())
            contact->setJid(jid);
        if (contact && contact->getId() != 0)
            names.append(listNameOf(contact));
    }
    return joinNames(names);
}

void CommunicationSessionUiHelper::setVideoRenderer(bool local, QQuickItem* item, QObject* call) const
{
    // Any object that does not cast to the call type leaves the renderers untouched.
    auto* callObject = qobject_cast<Orbic::MediaEngine::CallBasePtr*>(call);
    if (!callObject)
        return;
    APP_LOG(1) << (local ? "local" : "remote") << " " << static_cast<const void*>(item);
    // This stays an empty QVariant unless the item is a video item, and the empty value is what
    // detaches the picture.
    QVariant renderer;
    // The video item owns a renderer of the media engine; any other item (or none) detaches the call's picture.
    if (const auto* video = qobject_cast<const QML::VideoItem*>(item))
        renderer = QVariant::fromValue<QObject*>(video->renderer());
    if (local)
        callObject->setLocalVideoRenderer(renderer);
    else
        callObject->setRemoteVideoRenderer(renderer);
}

void CommunicationSessionUiHelper::getExecutiveCallText(QString& callerText, const Orbic::MediaEngine::Call& call) const
{
    if (!m_sessionManager || !call)
        return;
    const Orbic::Controllers::ExecutiveHandler* handler = m_sessionManager->executiveHandler();
    if (!handler)
        return;

    // For an outgoing call the text becomes "<caller> on behalf of <executive>" when the handler
    // knows an executive contact; otherwise it is left as it was.
    if (!call->isIncoming()) {
        if (const Orbic::Contacts::IContact* executive = handler->getExecutiveCallContact())
            callerText = tr("%1 on behalf of %2").arg(callerText, executive->getName());
        return;
    }

    const Lattix::Sip::UriPtr executiveUri = call->getExecutiveUri();
    if (!executiveUri)
        return;
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> store = m_sessionManager->contactsManager();
    const Orbic::Contacts::IContact* executive =
        store ? store->getCreateContact(BTQS(executiveUri->Username()), false, false) : nullptr;
    if (!executive)
        return;
    const QString nameMode = handler->getNameMode(executive->getId());
    const QString numberMode = handler->getNumberMode(executive->getId());
    const Lattix::Sip::UriPtr remote = call->getRemoteUri();
    const QString remoteUser = remote ? BTQS(remote->Username()) : QString();
    // The number is shown unless the number mode is exactly "Executive"; an empty mode also shows
    // it.
    const bool showNumber = numberMode != QLatin1String("Executive");

    // Example: caller "Ann", remote user "1234", executive "Bob" and name mode "Originator" give
    // "Ann (1234) is calling for Bob", or "Ann is calling for Bob" when the number mode is
    // "Executive". With any other name mode and the number shown, the result is "Ann (1234)".
    if (nameMode == QLatin1String("Originator")) {
        const QString numberPart = showNumber ? QStringLiteral(" (") + remoteUser + QLatin1Char(')') : QString();
        callerText = tr("%1%2 is calling for %3").arg(callerText, numberPart, executive->getName());
    } else if (showNumber) {
        callerText += tr(" (%1)").arg(remoteUser);
    }
}

// Takes the list by value, so sorting leaves the caller's list alone. Example: ["Cy", "Ann",
// "Bob"] sorts to Ann, Bob, Cy; "Cy" is taken off, and the result is "Ann, Bob & Cy". A single
// name comes back with no separator. std::sort on QString compares code units, so the order is
// case-sensitive.
QString CommunicationSessionUiHelper::joinNames(QStringList names)
{
    if (names.isEmpty())
        return QString();
    std::sort(names.begin(), names.end());
    const QString last = names.takeLast();
    QString text = names.join(tr(", "));
    if (!text.isEmpty())
        text += tr(" & ");
    return text + last;
}

QString CommunicationSessionUiHelper::participantNames(const Orbic::Controllers::CommunicationSession* session) const
{
    const Orbic::Models::CommsSessionParticipants* participants = session->getParticipants();
    if (!participants)
        return QString();
    QStringList names;
    // The own participant and any participant without a contact are skipped.
    for (const Orbic::Data::CommsSessionParticipant* participant : participants->getParticipants()) {
        if (participant->isOwnParticipant())
            continue;
        if (const Orbic::Contacts::IContact* contact = participant->getContact())
            names.append(listNameOf(contact));
    }
    return joinNames(names);
}

} // namespace Utils
