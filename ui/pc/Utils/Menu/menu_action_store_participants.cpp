// The conference entries of a menu bar: those of one participant (in the participant's submenu, whose store is a
// child of the participant) and those of the whole conference (lock, dismiss all, mute all).

#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"
#include "Utils/participant_menu_actions.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {

namespace {
using ActionId = MenuBar::ActionId;
using Participant = Orbic::Data::CommsSessionParticipant;
const int KConfigConferenceMute = 92;
} // namespace

// Serves both the per-participant ids and the conference-wide ids. It builds a predicate from the
// user's role and the participant's state, evaluates it into a visibility vote, evaluates it again
// on every related change signal, and finally sends the trigger to the matching slot of the
// participant menu actions object.
void MenuActionStore::connectParticipantMenuItem(ActionId::Value id, Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(item);
    Actions::ParticipantMenuActions* actions = m_ParticipantMenuActions;
    QPointer<Orbic::Controllers::CommunicationSession> session = m_Session;
    AggregationEnabler* aggregator = item->getAggregator();
    if (!actions || !session) {
        // Without the actions object or a session, the entry is hidden by a vote keyed by the
        // store.
        aggregator->setVisible(false, this);
        return;
    }
    // The participants and the handler are taken from the session only when they are not already
    // set. Entries wired later therefore reuse what the first entry set.
    if (!actions->getParticipants())
        actions->setParticipants(session->getParticipants());
    if (!actions->getMeetMeVexaActionsHandler())
        actions->setMeetMeVexaActionsHandler(session->meetMeVexaActionsHandler());
    QPointer<Participant> participant = getParticipant();
    const Orbic::Configuration::Config* config =
        m_ActionsProvider ? m_ActionsProvider->getConfig() : (m_SessionMgr ? m_SessionMgr->configuration() : nullptr);
    const bool muteService = config && config->value(KConfigConferenceMute).toBool();
    Orbic::Controllers::ChatInterface* chat = session->getChatInterface();
    const QString roomJid = chat ? chat->getRoomJid() : QString();
    // The room id is stored on the entry as a dynamic property. It is empty when the session has
    // no chat interface.
    item->setProperty("roomJid", roomJid);
    // Participant ids are attached only when this store belongs to a participant. Conference-wide
    // entries without a participant carry none.
    if (participant)
        Actions::ParticipantMenuActions::setParticipantIds(item, {participant.data()});

    // Whether the entry applies now, by the user's role in the room and the participant's state.
    auto applies = [id, session, participant, muteService]() -> bool {
        if (!session)
            return false;
        Orbic::Controllers::ChatInterface* chat = session->getChatInterface();
        // Without a chat interface the affiliation is 0. Being a moderator means ranking strictly
        // above Member, and the checks a < own below also rely on affiliations being ordered by
        // rank.
        const int own = chat ? chat->getOwnAffiliation() : 0;
        const bool moderator = own > Participant::Member;
        switch (id) {
        case ActionId::ELockAudioConference:
        case ActionId::EUnlockAudioConference:
            return muteService && moderator && session->getMeetMeConferenceStarted()
                   && session->getMeetMeConferenceLocked() == (id == ActionId::EUnlockAudioConference);
        case ActionId::EMuteAllParticipants:
        case ActionId::EUnmuteAllParticipants:
            return muteService && moderator && session->isGroup() && session->callActive();
        case ActionId::EDismissAllParticipants:
            return moderator && session->isGroup();
        default:
            break;
        }
        // Per-participant ids need a participant, and never apply to the user's own participant.
        if (!participant || participant->isOwnParticipant())
            return false;
        const int a = participant->getChatAffiliation();
        const bool pendingGuest = a == Participant::Pending || a == Participant::GuestPending;
        const bool inChat = participant->getState() & Participant::Chat;
        const bool inCall = participant->getState() & Participant::Call;
        switch (id) {
        case ActionId::EMuteParticipant:
        case ActionId::EUnmuteParticipant:
            // The user may act only on someone of lower affiliation who is in the call.
            // EMuteParticipant shows when isMuted() is false, and EUnmuteParticipant when it is
            // true.
            return muteService && moderator && a < own && inCall
                   && participant->isMuted() == (id == ActionId::EUnmuteParticipant);
        case ActionId::EDismissParticipant:
            return moderator && a < own && !pendingGuest && inChat && session->isGroup();
        case ActionId::EPromoteToModerator:
            // Only an owner may promote, only outside VuDevo sessions, and only participants below
            // Admin who are in the chat and not pending. Demote is the counterpart and applies
            // only to an Admin.
            return own == Participant::Owner && inChat && !pendingGuest && !session->isVuDevoSession()
                   && a < Participant::Admin;
        case ActionId::EDemoteFromModerator:
            return own == Participant::Owner && inChat && !session->isVuDevoSession() && a == Participant::Admin;
        default:
            return false;
        }
    };
    QPointer<Menu::MenuItem> guardedItem(item);
    auto update = [guardedItem, applies, this]() {
        if (guardedItem)
            guardedItem->getAggregator()->setVisible(applies(), this);
    };
    // The predicate is evaluated once now and then on each change signal. Passing the entry as the
    // connection context ends these connections when the entry is destroyed.
    update();
    connect(session.data(), &Orbic::Controllers::CommunicationSession::stateFlagsChanged, item, update);
    connect(session.data(), &Orbic::Controllers::CommunicationSession::conferenceLockedChanged, item, update);
    if (chat)
        connect(chat, &Orbic::Controllers::ChatInterface::ownAffiliationChanged, item, update);
    if (participant) {
        connect(participant.data(), &Participant::stateChanged, item, update);
        connect(participant.data(), &Participant::participantMuteChanged, item, update);
        connect(participant.data(), &Participant::chatAffiliationChanged, item, update);
    }

    switch (id) {
    case ActionId::EMuteParticipant:
    case ActionId::EUnmuteParticipant:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(muteTriggered()));
        break;
    case ActionId::EDismissParticipant:
    case ActionId::EDismissAllParticipants:
        // One slot handles both dismiss ids. The dismissAll property on the entry tells the slot
        // which of the two was chosen.
        item->setProperty("dismissAll", id == ActionId::EDismissAllParticipants);
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(dismissTriggered()));
        break;
    case ActionId::EPromoteToModerator:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(promoteTriggered()));
        break;
    case ActionId::EDemoteFromModerator:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(demoteTriggered()));
        break;
    case ActionId::ELockAudioConference:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(lockConferenceTriggered()));
        break;
    case ActionId::EUnlockAudioConference:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(unlockConferenceTriggered()));
        break;
    case ActionId::EMuteAllParticipants:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(muteAllTriggered()));
        break;
    case ActionId::EUnmuteAllParticipants:
        CONNECT4(item, SIGNAL(triggered()), actions, SLOT(unmuteAllTriggered()));
        break;
    default:
        break;
    }
}

} // namespace Utils
