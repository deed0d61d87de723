/*
 * Builds the pop-up menu for selected participants of one communication session and the entries
 * for the user's own participation, and carries out the commands those entries trigger.
 * createParticipantMenu stamps every entry with the room jid and the ids of the participants it
 * acts on, as dynamic properties. The slots read these back through sender() and look the
 * participants up again in the participant model, so a participant who has left yields an empty
 * list and a message to the user. Mute, lock and the handler-side dismiss go to the MeetMe
 * handler; kicks and moderator changes go to the XMPP chat controller. The model, handler,
 * provider and chat controller are held in QPointers and checked before use.
 */
#include "Utils/participant_menu_actions.h"

#include "Dialogs/message_window.h"
#include "Utils/actions_helper.h"
#include "Utils/logging.h"
#include "Utils/Settings/settings_types.h"
#include "Utils/vudevo_helper.h"
#include "application.h"
#include "Providers/menu_action_provider.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/VuDevo/Controller.h>
#include <Orbic/VuDevo/MeetMeVexaActionsHandler.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {
namespace Actions {

namespace {
using Participant = Orbic::Data::CommsSessionParticipant;

// Names of the dynamic properties that carry each entry's context to the slots: the participant id
// list, the chat room jid, whether a dismiss targets everyone but the user, and the web
// collaboration object.
const char* const KParticipantIds = "participantids";
const char* const KRoomJid = "roomJid";
const char* const KDismissAll = "dismissAll";
const char* const KWebcollab = "webcollab";

// Participants may mute each other only where the service runs the conference bridge.
const int KConfigConferenceMute = 92;
// "Configure Vu Devo": calls are on (108) and the room is neither set by hand (90) nor by its bridge id (83).
const int KConfigCalls = 108;
const int KConfigManualVuDevo = 90;
const int KConfigBridgeIdFallback = 83;

// Reads the mute state from bit value 2 of the call state. A null participant counts as not muted.
bool isMuted(const Participant* participant)
{
    return participant && (participant->getParticipantCallState() & 2);
}

// Gives an empty string when either the session or its chat interface is null;
// handlePromoteAndDemote asserts out on an empty jid.
QString roomJidOf(Orbic::Controllers::CommunicationSession* session)
{
    Orbic::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    return chat ? chat->getRoomJid() : QString();
}
} // namespace

// The chat controller is fetched once here. Without a session manager it stays null, and kicks and
// moderator changes then do nothing.
ParticipantMenuActions::ParticipantMenuActions(Orbic::Sessions::SessionManagerBase* sessionManager,
                                               Orbic::Actions::Provider* provider, QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_XmppChatController(sessionManager ? sessionManager->chatController() : nullptr)
    , m_Provider(provider)
{
}

ParticipantMenuActions::~ParticipantMenuActions() = default;

// Until this is set, or after the model is destroyed, getParticipantsFromAction returns an empty
// list and the mute-all and dismiss-all commands do nothing.
void ParticipantMenuActions::setParticipants(Orbic::Models::CommsSessionParticipants* participants)
{
    m_Participants = participants;
}

Orbic::Models::CommsSessionParticipants* ParticipantMenuActions::getParticipants() const
{
    return m_Participants.data();
}

Orbic::VuDevo::MeetMeVexaActionsHandler* ParticipantMenuActions::getMeetMeVexaActionsHandler() const
{
    return m_MeetMeVexaActionsHandler.data();
}

void ParticipantMenuActions::setMeetMeVexaActionsHandler(Orbic::VuDevo::MeetMeVexaActionsHandler* handler)
{
    m_MeetMeVexaActionsHandler = handler;
}

// Null participants are skipped, so the stored list can be shorter than the selection. An empty
// selection stores an empty list, which dismissTriggered accepts without refusing.
void ParticipantMenuActions::setParticipantIds(QObject* entry, const QList<Participant*>& participants)
{
    if (!entry)
        return;
    QStringList ids;
    for (const Participant* participant : participants) {
        if (participant)
            ids.append(participant->getId());
    }
    entry->setProperty(KParticipantIds, ids);
}

// ---- menus --------------------------------------------------------------------------------------------------------

QMenu* ParticipantMenuActions::createParticipantMenu(Orbic::Controllers::CommunicationSession* session,
                                                     const QList<Participant*>& participants)
{
    // The user's own affiliation and the room jid both come from the chat interface, hence the
    // null return without it. The menu has no parent, so the caller owns it.
    if (!session || !session->getChatInterface())
        return nullptr;
    auto* menu = new QMenu();
    const bool vuDevo = session->isVuDevoSession();
    const int own = session->getChatInterface()->getOwnAffiliation();

    // Single selection: the entries depend on how the user's affiliation compares with the
    // participant's, on the participant's state and on whether this is a Vu Devo session.
    if (participants.size() == 1) {
        Participant* p = participants.first();
        const int a = p->getChatAffiliation();
        const bool pendingGuest = a == Participant::Pending || a == Participant::GuestPending;
        const bool inChat = p->getState() & Participant::Chat;
        // Acting on a participant needs a user ranked above Member and above that participant.
        // Pending participants and pending guests get no Dismiss but can still get Mute when they
        // are in the call.
        if (own > Participant::Member && a < own) {
            if (!pendingGuest && inChat)
                addDismissAction(session, menu, false);
            addMuteAction(menu, p);
        }
        // Moderator changes are offered only by an Owner, outside Vu Devo sessions, and for
        // non-pending participants in the chat. Below Admin gives Promote, Admin gives Demote, and
        // any other affiliation gives neither. The entry is disabled while the session has no
        // chat.
        if (inChat && !vuDevo && own == Participant::Owner && !pendingGuest) {
            QAction* entry = nullptr;
            if (a < Participant::Admin) {
                entry = menu->addAction(tr("Promote to Moderator"));
                CONNECT4(entry, SIGNAL(triggered()), this, SLOT(promoteTriggered()));
            } else if (a == Participant::Admin) {
                entry = menu->addAction(tr("Demote from Moderator"));
                CONNECT4(entry, SIGNAL(triggered()), this, SLOT(demoteTriggered()));
            }
            if (entry)
                entry->setEnabled(session->getChat() != nullptr);
        }
        // The Private Chat contact entry is added only in Vu Devo sessions, where the moderator
        // entries above never appear.
        if (a != Participant::Pending && a != Participant::Guest)
            addContactActions(menu, p->getContact(), vuDevo);
        // Deleting the menu with its participant keeps its entries from outliving the participant
        // they name.
        CONNECT4(p, SIGNAL(destroyed()), menu, SLOT(deleteLater()));
    } else {
        // Multiple selection: a user above Member gets Dismiss and, if muting is configured and
        // any selected participant is in the call, Mute All and Unmute All. The private group chat
        // is enabled only while the session's chat is active.
        if (own > Participant::Member) {
            addDismissAction(session, menu, false);
            addMuteAllActions(menu, participants);
            menu->addSeparator();
        }
        QAction* groupChat = menu->addAction(tr("Private Group Chat"));
        CONNECT4(groupChat, SIGNAL(triggered()), this, SLOT(privateGroupChatTriggered()));
        groupChat->setEnabled(session->chatActive());
    }

    // The stamping happens after all entries exist, including contact entries created by the
    // provider. Until then the entries carry no participant ids, so the mute text refresh finds no
    // participants.
    const QString roomJid = roomJidOf(session);
    const QList<QAction*> entries = menu->actions();
    for (QAction* entry : entries) {
        entry->setProperty(KRoomJid, roomJid);
        setParticipantIds(entry, participants);
    }
    return menu;
}

// Asserts out on a null menu or session. The conference controls depend only on the
// conference-mute setting, not on the user's affiliation.
void ParticipantMenuActions::addOwnParticipantMenuActions(QMenu* menu, Orbic::Controllers::CommunicationSession* session)
{
    APP_ASSERT_RETURN(menu);
    APP_ASSERT_RETURN(session);
    if (muteEnabled())
        addConferenceControlActions(menu, session);
    if (session->isVuDevoSession())
        addVuDevoInvitationActions(menu);
}

void ParticipantMenuActions::addConferenceControlActions(QMenu* menu, Orbic::Controllers::CommunicationSession* session)
{
    // The lock entry appears only once the audio conference has started, and its text and slot
    // follow the current lock state.
    if (session->getMeetMeConferenceStarted()) {
        QAction* lock = nullptr;
        if (session->getMeetMeConferenceLocked()) {
            lock = menu->addAction(tr("Unlock Audio Conference"));
            CONNECT4(lock, SIGNAL(triggered()), this, SLOT(unlockConferenceTriggered()));
        } else {
            lock = menu->addAction(tr("Lock Audio Conference"));
            CONNECT4(lock, SIGNAL(triggered()), this, SLOT(lockConferenceTriggered()));
        }
        menu->addSeparator();
    }
    // Mute-all and dismiss-all act on everyone but the user. With no such participant, or without
    // a participant model, neither entry is added. Dismiss is built with dismissAll set, so it
    // resolves its participants when triggered rather than from ids.
    const QList<Participant*> others =
        m_Participants ? m_Participants->getParticipantsExcludeSelf() : QList<Participant*>();
    if (!others.isEmpty()) {
        addMuteAllActions(menu, others);
        menu->addSeparator();
        addDismissAction(session, menu, true);
        menu->addSeparator();
    }
}

void ParticipantMenuActions::addVuDevoInvitationActions(QMenu* menu)
{
    QAction* copy = menu->addAction(tr("Copy Vu Devo Invitation"));
    CONNECT4(copy, SIGNAL(triggered()), this, SLOT(copyInvitationTriggered()));
    QAction* email = menu->addAction(tr("Email Vu Devo Invitation"));
    CONNECT4(email, SIGNAL(triggered()), this, SLOT(emailInvitationTriggered()));

    // The email entry stays enabled when there is no application, no menu action provider or no
    // default-mail enabler. Only an enabler that reports no default mail app disables it.
    const Application* application = Application::instance();
    Providers::MenuActionProvider* appActions = application ? application->getMenuActionProvider() : nullptr;
    if (!appActions)
        return;
    if (Orbic::Actions::EmailEnabler* mail = appActions->getDefaultEmailAppEnabler())
        email->setEnabled(mail->isDefaultMailAppSet());
    // The guest join link entries are the application's shared actions, added to this menu rather
    // than created. They appear only when the session manager has both a guest handler and a Vu
    // Devo controller.
    if (m_SessionManager && m_SessionManager->guestHandler() && m_SessionManager->vudevoController()) {
        menu->addSeparator();
        for (int id : {Providers::CopyGuestJoinLink, Providers::ResetGuestJoinLink}) {
            if (QAction* guest = appActions->getAction(id))
                menu->addAction(guest);
        }
    }
    // configFlag reads false without a provider or configuration, so then this entry is absent.
    if (configFlag(KConfigCalls) && !configFlag(KConfigManualVuDevo) && !configFlag(KConfigBridgeIdFallback)) {
        menu->addSeparator();
        QAction* configure = menu->addAction(tr("Configure Vu Devo"));
        // Held as a QPointer, so the lambda does nothing if the Preferences action is destroyed
        // before the entry fires, or if getAction returned null.
        QPointer<QAction> preferences = appActions->getAction(Providers::Preferences);
        // The place in the preferences goes with this one request, so that a later plain Preferences opens the
        // page the user was on.
        connect(configure, &QAction::triggered, this, [preferences]() {
            if (!preferences)
                return;
            preferences->setProperty("SettingsPageTypeProperty", int(Utils::Settings::SettingsPageType::Advanced));
            preferences->setProperty("SettingsSectionTypeProperty",
                                     int(Utils::Settings::SettingsSectionType::Credentials));
            preferences->setProperty("SettingsItemTextIdProperty",
                                     int(Utils::Settings::SettingsItemTextId::VuDevoDialInNumber));
            preferences->trigger();
        });
    }
}

// A missing provider or configuration reads as false, so every feature gated here is off until
// both exist.
bool ParticipantMenuActions::configFlag(int id) const
{
    const Orbic::Configuration::Config* config = m_Provider ? m_Provider->getConfig() : nullptr;
    return config && config->value(id).toBool();
}

// The helper is created on first use and parented to this object. If it was deleted, the QPointer
// goes null and the next call creates a new one.
Utils::VuDevoHelper* ParticipantMenuActions::vuDevoHelper()
{
    if (!m_VuDevoHelper)
        m_VuDevoHelper = new Utils::VuDevoHelper(m_SessionManager, this);
    return m_VuDevoHelper.data();
}

void ParticipantMenuActions::copyInvitationTriggered()
{
    vuDevoHelper()->copyInvitation();
}

void ParticipantMenuActions::emailInvitationTriggered()
{
    vuDevoHelper()->sendInvitation();
}

// Takes the text from the triggering entry's "vudevoinfo" property. A direct call, with no sender,
// asserts out.
void ParticipantMenuActions::copyVuDevoInfoTriggered()
{
    const QObject* entry = sender();
    APP_ASSERT_RETURN(entry);
    Utils::VuDevoHelper::copyToClipboard(entry->property("vudevoinfo").toString(), QString());
}

bool ParticipantMenuActions::muteEnabled() const
{
    const Orbic::Configuration::Config* config = m_Provider ? m_Provider->getConfig() : nullptr;
    return config && config->value(KConfigConferenceMute).toBool();
}

// The entry is added only for a participant in the call and only when muting is configured; its
// first text reflects the mute state at build time.
void ParticipantMenuActions::addMuteAction(QMenu* menu, Participant* participant)
{
    if (!muteEnabled() || !participant || !(participant->getState() & Participant::Call))
        return;
    QAction* mute = menu->addAction(isMuted(participant) ? tr("Unmute") : tr("Mute"));
    CONNECT4(mute, SIGNAL(triggered()), this, SLOT(muteTriggered()));
    // The text follows the participant's mute state while the menu is open; the entry goes when the participant
    // leaves the call.
    CONNECT4(participant, SIGNAL(participantMuteChanged()), mute, SIGNAL(changed()));
    // participantMuteChanged resolves the participant again from the ids stamped on the entry,
    // rather than keeping a pointer to it.
    CONNECT4(mute, SIGNAL(changed()), this, SLOT(participantMuteChanged()));
    CONNECT4(participant, SIGNAL(participantCallClosed()), mute, SLOT(deleteLater()));
}

// Both entries are added together as soon as any listed participant is in the call, whatever the
// current mute states.
void ParticipantMenuActions::addMuteAllActions(QMenu* menu, const QList<Participant*>& participants)
{
    if (!muteEnabled() || !anyParticipantInCall(participants))
        return;
    QAction* muteAll = menu->addAction(tr("Mute All"));
    CONNECT4(muteAll, SIGNAL(triggered()), this, SLOT(muteAllTriggered()));
    QAction* unmuteAll = menu->addAction(tr("Unmute All"));
    CONNECT4(unmuteAll, SIGNAL(triggered()), this, SLOT(unmuteAllTriggered()));
}

void ParticipantMenuActions::addDismissAction(Orbic::Controllers::CommunicationSession* session, QMenu* menu,
                                              bool dismissAll)
{
    // Dismiss exists only in group sessions. Example: a non-Vu Devo group with active web
    // collaboration and dismissAll true gets Dismiss All from Chat and Share. A Vu Devo session
    // gets plain Dismiss or Dismiss All.
    if (!session || !session->isGroup())
        return;
    QString text;
    if (session->isVuDevoSession())
        text = dismissAll ? tr("Dismiss All") : tr("Dismiss");
    else if (session->webCollabActive())
        text = dismissAll ? tr("Dismiss All from Chat and Share") : tr("Dismiss from Chat and Share");
    else
        text = dismissAll ? tr("Dismiss All from Chat") : tr("Dismiss from Chat");
    QAction* dismiss = menu->addAction(text);
    CONNECT4(dismiss, SIGNAL(triggered()), this, SLOT(dismissTriggered()));
    // The web collaboration object and the dismissAll flag travel on the entry to
    // dismissTriggered. In a Vu Devo session the entry stays enabled even without a chat.
    if (session->webCollabActive())
        dismiss->setProperty(KWebcollab, QVariant::fromValue<QObject*>(session->getWebCollab()));
    dismiss->setProperty(KDismissAll, dismissAll);
    if (session->getChatInterface())
        dismiss->setProperty(KRoomJid, roomJidOf(session));
    dismiss->setEnabled(session->getChat() != nullptr || session->isVuDevoSession());
}

void ParticipantMenuActions::addContactActions(QMenu* menu, Orbic::Contacts::IContact* contact, bool withPrivateChat)
{
    if (!m_Provider)
        return;
    // The contact becomes the provider's action source before the entries are created.
    m_Provider->setActionSource(contact);
    if (withPrivateChat)
        addContactActionEntry(Orbic::Actions::Action::Chat, menu, tr("Private Chat"), true);
    addContactActionEntry(Orbic::Actions::Action::ViewProfile, menu, QString(), true);
    addContactActionEntry(Orbic::Actions::Action::EditProfile, menu, QString(), false);
    addContactActionEntry(Orbic::Actions::Action::AddContact, menu, QString(), false);
}

// Nothing is added when the provider lacks the action or no entry is created. In that case the
// separator is also left out, so no separator is left without an entry. A non-empty text replaces
// the provider's label.
void ParticipantMenuActions::addContactActionEntry(int actionId, QMenu* menu, const QString& text,
                                                   bool separatorBefore)
{
    if (!m_Provider || !m_Provider->hasAction(Orbic::Actions::Action::Id(actionId)))
        return;
    ActionsHelper helper(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>(), nullptr);
    QAction* entry = helper.createActionById(actionId, m_Provider, menu, false);
    if (!entry)
        return;
    if (separatorBefore)
        menu->addSeparator();
    if (!text.isEmpty())
        entry->setText(text);
    menu->addAction(entry);
}

// ---- commands -------------------------------------------------------------------------------------------------

QList<Participant*> ParticipantMenuActions::getParticipantsFromAction(const QObject* action) const
{
    // Resolves the ids stamped on the entry against the model as it is now. The callers treat an
    // empty result as the named participants being gone.
    if (!action || !m_Participants)
        return {};
    return m_Participants->getParticipants(action->property(KParticipantIds).toStringList());
}

// Null participants are skipped, and an empty list gives false.
bool ParticipantMenuActions::anyParticipantInCall(const QList<Participant*>& participants)
{
    for (const Participant* participant : participants) {
        if (participant && (participant->getState() & Participant::Call))
            return true;
    }
    return false;
}

void ParticipantMenuActions::refuseForGoneParticipants()
{
    Dialogs::MessageWindow::showInformation(tr("Participant Left"),
                                            tr("The participant is no longer in this communication."), false, 0,
                                            QDialogButtonBox::Ok, false, nullptr);
}

// Without a handler nothing happens, not even the message. Only the first resolved participant is
// passed on.
void ParticipantMenuActions::muteTriggered()
{
    if (!m_MeetMeVexaActionsHandler)
        return;
    const QList<Participant*> participants = getParticipantsFromAction(sender());
    if (participants.isEmpty()) {
        refuseForGoneParticipants();
        return;
    }
    m_MeetMeVexaActionsHandler->muteParticipant(participants.first());
}

// Anything in the variant that is not a participant object is ignored.
void ParticipantMenuActions::muteParticipant(QVariant participant)
{
    auto* p = qobject_cast<Participant*>(participant.value<QObject*>());
    if (p && m_MeetMeVexaActionsHandler)
        m_MeetMeVexaActionsHandler->muteParticipant(p);
}

// Re-reads the mute state of the entry's first participant. An entry whose participants no longer
// resolve keeps its text.
void ParticipantMenuActions::participantMuteChanged()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QList<Participant*> participants = getParticipantsFromAction(action);
    if (participants.isEmpty())
        return;
    const QString text = isMuted(participants.first()) ? tr("Unmute") : tr("Mute");
    // Setting the text emits changed() again; an unchanged text ends the round.
    if (action->text() != text)
        action->setText(text);
}

// Acts on everyone but the user as the model holds them now, not on the selection the entry was
// built for; unmuteAllTriggered does the same with the opposite flag.
void ParticipantMenuActions::muteAllTriggered()
{
    if (m_MeetMeVexaActionsHandler && m_Participants)
        m_MeetMeVexaActionsHandler->setParticipantsMute(m_Participants->getParticipantsExcludeSelf(), false);
}

void ParticipantMenuActions::unmuteAllTriggered()
{
    if (m_MeetMeVexaActionsHandler && m_Participants)
        m_MeetMeVexaActionsHandler->setParticipantsMute(m_Participants->getParticipantsExcludeSelf(), true);
}

void ParticipantMenuActions::lockConferenceTriggered()
{
    if (m_MeetMeVexaActionsHandler)
        m_MeetMeVexaActionsHandler->lockConference(true);
}

void ParticipantMenuActions::unlockConferenceTriggered()
{
    if (m_MeetMeVexaActionsHandler)
        m_MeetMeVexaActionsHandler->lockConference(false);
}

// Takes the room and web collaboration object as arguments instead of from entry properties, and
// targets everyone but the user.
void ParticipantMenuActions::dismissAllTriggered(QString roomJid, QObject* webcollab)
{
    dismissParticipants(m_Participants ? m_Participants->getParticipantsExcludeSelf() : QList<Participant*>(), roomJid,
                        webcollab);
}

// Dismiss-all entries resolve their participants when triggered. Single entries use their stamped
// ids: if ids were stamped but none resolves, the user is told and nothing is dismissed. An entry
// without ids goes on with an empty list.
void ParticipantMenuActions::dismissTriggered()
{
    const QObject* action = sender();
    if (!action)
        return;
    const bool all = action->property(KDismissAll).toBool();
    QList<Participant*> participants;
    if (all) {
        participants = m_Participants ? m_Participants->getParticipantsExcludeSelf() : QList<Participant*>();
    } else {
        participants = getParticipantsFromAction(action);
        if (participants.isEmpty() && !action->property(KParticipantIds).toStringList().isEmpty()) {
            refuseForGoneParticipants();
            return;
        }
    }
    dismissParticipants(participants, action->property(KRoomJid).toString(),
                        action->property(KWebcollab).value<QObject*>());
}

void ParticipantMenuActions::dismissParticipants(const QList<Participant*>& participants, const QString& roomJid,
                                                 QObject* webcollab)
{
    Q_UNUSED(webcollab)
    // The user's own participant is never dismissed, even when a multiple selection holds it.
    QList<Participant*> others;
    for (Participant* participant : participants) {
        if (participant && !participant->isOwnParticipant())
            others.append(participant);
    }
    // The handler receives every participant other than the user. The chat kick below also skips
    // room owners and participants without a contact.
    if (m_MeetMeVexaActionsHandler)
        m_MeetMeVexaActionsHandler->dismiss(others);
    for (Participant* participant : qAsConst(others)) {
        if (!m_XmppChatController || participant->getChatAffiliation() == Participant::Owner)
            continue;
        Orbic::Contacts::IContact* contact = participant->getContact();
        if (!contact) {
            APP_LOG(4) << "Participant: " << participant << " in room " << roomJid << " has no contact linked.";
            continue;
        }
        participant->setParticipantLeaveReason(Participant::Dismissed);
        // The kick uses the participant's chat user id, falling back to the contact's jid when
        // that id is empty.
        QString userId = participant->getChatUserId();
        if (userId.isEmpty())
            userId = contact->getJid();
        m_XmppChatController->kickParticipant(roomJid, userId);
    }
}

void ParticipantMenuActions::promoteTriggered()
{
    handlePromoteAndDemote(sender(), true);
}

void ParticipantMenuActions::demoteTriggered()
{
    handlePromoteAndDemote(sender(), false);
}

// Needs the room jid stamped by createParticipantMenu. Only the first resolved participant is
// promoted or demoted, identified by its contact's jid.
void ParticipantMenuActions::handlePromoteAndDemote(const QObject* action, bool promote)
{
    const QString roomJid = action ? action->property(KRoomJid).toString() : QString();
    APP_ASSERT_RETURN(!roomJid.isEmpty());
    const QList<Participant*> participants = getParticipantsFromAction(action);
    if (participants.isEmpty()) {
        refuseForGoneParticipants();
        return;
    }
    Orbic::Contacts::IContact* contact = participants.first()->getContact();
    const QString userId = contact ? contact->getJid() : QString();
    if (!m_XmppChatController)
        return;
    if (promote)
        m_XmppChatController->promoteParticipant(roomJid, userId);
    else
        m_XmppChatController->demoteParticipant(roomJid, userId);
}

// Opens one new chat with the contacts of the entry's participants. Participants without a contact
// are left out, and an empty contact list asserts out before anything is created.
void ParticipantMenuActions::privateGroupChatTriggered()
{
    QList<Orbic::Contacts::ContactPtr> contacts;
    const QList<Participant*> participants = getParticipantsFromAction(sender());
    for (Participant* participant : participants) {
        if (participant->getContact())
            contacts.append(Orbic::Contacts::ContactPtr(participant->getContact()));
    }
    APP_ASSERT_RETURN(!contacts.isEmpty());
    if (m_SessionManager && m_SessionManager->commsSessionController())
        m_SessionManager->commsSessionController()->createChat(contacts, true);
}

} // namespace Actions
} // namespace Utils
