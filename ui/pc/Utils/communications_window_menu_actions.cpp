/*
 * Builds the QActions behind a communications window's menus and keeps their texts and enabled
 * states in step with the window's session and call. The constructor creates only the actions that
 * the configuration and the session allow, keyed by ActionType in m_Actions. It disables every
 * session-dependent one and then follows the session's chat and state signals; activateCall adds
 * the call's signals, and each refresh method re-derives enabled state and text from the session
 * and its call. createMenu assembles the options menu from m_Actions, adding contact actions and
 * transfer and conference targets built from the controller's list of sessions. A triggered action
 * reaches the window's slots, this object's handlers, the session, the call or the controller.
 */
#include "Utils/communications_window_menu_actions.h"

#include "Dialogs/message_window.h"
#include "Utils/actions_helper.h"
#include "Utils/logging.h"
#include "application.h"
#include "libqml/components/communications_window.h"

#include <Lattix/Bytes.h>
#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Helper.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Settings.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMetaEnum>

namespace Utils {
namespace Actions {

namespace {

using Session = Orbic::Controllers::CommunicationSession;
using CallState = Orbic::MediaEngine::CallBasePtr::CallState;

// Settings key read by deleteHistoryTriggered; a missing value counts as true, so the confirmation
// question is asked.
const char* const KHistoryConfirmation = "settings/confirmations/historyRecord";

// Core configuration ids read here.
enum ConfigId {
    // When true, getTransferConferenceActions offers the New conference entry even while another
    // session already has a conference call.
    KConfigConferenceNewAlways = 83,
    // Gates both the transfer actions made in createActions and the transfer submenu in
    // getTransferConferenceActions.
    KConfigTransfer = 97,
    KConfigRecording = 100,
    // If any one of KConfigClientCalls, KConfigVideo or KConfigVexaCalls is true, createActions
    // makes the hold and own-video actions.
    KConfigClientCalls = 108,
    KConfigVideo = 123,
    KConfigChat = 152,
    KConfigVexaCalls = 431
};

// Core action ids used here.
enum CoreActionId {
    // If either KCoreCall or KCoreCallFromPhone is enabled for its group, the Conference with
    // holder action is made.
    KCoreCall = 4,
    KCoreCallFromPhone = 5,
    KCoreJoinRoom = 8,
    KCoreJoinHangout = 9,
    KCoreViewProfile = 15,
    KCoreEditProfile = 16,
    KCoreAddContact = 17,
    // The park action is made only when the window's provider has an action with this id and it is
    // enabled.
    KCorePark = 21,
    // Stored as the data of each target action: conference targets carry KCoreConference and
    // transfer targets KCoreTransfer.
    KCoreConference = 28,
    KCoreTransfer = 29
};

// Contacts the user assists: the executives model of the contact store holds each in this role.
const int KExecutivesModelKind = 0x8000;
const int KContactRole = 320;

// Hold, park, transfer and conference need a call that is either connected or on hold; any other
// state leaves them disabled.
bool isUsable(CallState state)
{
    return state == Orbic::MediaEngine::CallBasePtr::InACall || state == Orbic::MediaEngine::CallBasePtr::OnHold;
}

} // namespace

// m_Session is taken from the window once, here; a null window leaves it null, so no session
// signals are followed and the connectToWindow actions trigger nothing.
CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(
    Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> contacts,
    Orbic::Controllers::CommsSessionController* controller, QML::CommunicationsWindow* window, QObject* parent)
    : QObject(parent)
    , m_Window(window)
    , m_Session(window ? window->session() : nullptr)
    , m_Contacts(contacts)
    , m_CommsSessionController(controller)
{
    // Must run before setTexts and the refresh, which only touch actions already in m_Actions.
    createActions();
    if (m_Session) {
        // The lambda drops the last (transferred) argument so the signal fits sessionStateChanged.
        connect(m_Session.data(), &Session::sessionStateChanged, this,
                [this](Session* session, uint oldState, uint newState, bool incoming, bool) {
                    sessionStateChanged(session, oldState, newState, incoming);
                });
        connect(m_Session.data(), &Session::chatActiveChanged, this,
                &CommunicationsWindowMenuActions::refreshChatSpecificActions);
        // The associated first call is one of the conditions for transfer, so its change refreshes
        // the call actions.
        connect(m_Session.data(), &Session::hasAssociatedFirstCallChanged, this,
                &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    }
    setTexts();
    // Only the chat and end actions get their state here; the call actions stay disabled until
    // activateCall runs refreshCallSpecificActions.
    refreshChatSpecificActions();
}

CommunicationsWindowMenuActions::~CommunicationsWindowMenuActions()
{
    // The actions are children of this object and go with it.
    m_Actions.clear();
}

// ---- the actions --------------------------------------------------------------------------------------------------

const Orbic::Configuration::Config* CommunicationsWindowMenuActions::config() const
{
    // The signed-in session's configuration holds the features of the service (the core client's own holds only
    // what it needs before sign-in); the application's answers for a window without a session provider.
    Orbic::Actions::Provider* provider = m_Window ? m_Window->actionsProvider() : nullptr;
    if (const Orbic::Configuration::Config* config = provider ? provider->getConfig() : nullptr)
        return config;
    Application* application = Application::instance();
    return application ? application->getConfig() : nullptr;
}

// A missing configuration, or a value that is not true, gives false, so every feature tested here
// is off by default.
bool CommunicationsWindowMenuActions::configValue(int id) const
{
    const Orbic::Configuration::Config* configuration = config();
    return configuration && configuration->value(id).toBool();
}

// Each action is a child of this object and is found again by its type through getAction.
QAction* CommunicationsWindowMenuActions::addAction(ActionType type)
{
    auto* action = new QAction(this);
    m_Actions.insert(type, action);
    return action;
}

// Without a window the action still exists but its trigger reaches nothing.
void CommunicationsWindowMenuActions::connectToWindow(QAction* action, void (QML::CommunicationsWindow::*slot)())
{
    if (m_Window)
        connect(action, &QAction::triggered, m_Window, slot);
}

void CommunicationsWindowMenuActions::createActions()
{
    // The end and mute actions are made in every case, whatever the configuration.
    QAction* action = addAction(ActionEndCommunications);
    connect(action, &QAction::triggered, this, &CommunicationsWindowMenuActions::endCommunicationsTriggered);
    action = addAction(ActionMuteMic);
    connect(action, &QAction::triggered, this, &CommunicationsWindowMenuActions::muteMicrophoneTriggered);

    if (configValue(KConfigClientCalls) || configValue(KConfigVideo) || configValue(KConfigVexaCalls)) {
        action = addAction(ActionHoldCall);
        connect(action, &QAction::triggered, this, &CommunicationsWindowMenuActions::holdTriggered);
        action = addAction(ActionShowOwnVideo);
        connectToWindow(action, &QML::CommunicationsWindow::toggleShowOwnVideo);
    }

    const Orbic::Actions::Helper helper(config());
    // This holder has no trigger of its own: it only carries the target submenu that
    // getTransferConferenceActions gives it.
    if (helper.isEnabledForGroup(KCoreCall, true, false) || helper.isEnabledForGroup(KCoreCallFromPhone, true, false))
        addAction(ActionAddParticipants); // carries the conference targets
    // The New entries trigger the window's dialog slot and then showAndActivate, in the order
    // connected.
    action = addAction(ActionAddParticipantsNew);
    connectToWindow(action, &QML::CommunicationsWindow::addParticipantsTriggered);
    connectToWindow(action, &QML::CommunicationsWindow::showAndActivate);

    if (configValue(KConfigTransfer)) {
        action = addAction(ActionTransferCall);
        connectToWindow(action, &QML::CommunicationsWindow::transferCallTriggered);
        action = addAction(ActionTransferCallNew);
        connectToWindow(action, &QML::CommunicationsWindow::transferCallTriggered);
        connectToWindow(action, &QML::CommunicationsWindow::showAndActivate);
    }

    Orbic::Actions::Provider* provider = m_Window ? m_Window->actionsProvider() : nullptr;
    Orbic::Actions::Action* park = provider ? provider->getActionById(Orbic::Actions::Action::Id(KCorePark)) : nullptr;
    if (park && park->isEnabled()) {
        action = addAction(ActionCallPark);
        connectToWindow(action, &QML::CommunicationsWindow::showAndActivate);
        connectToWindow(action, &QML::CommunicationsWindow::callParkTriggered);
    }

    // Recording needs the configuration and a session; the session's record mode picks the shape:
    // modes 3 and 4 give one start action, mode 5 a submenu with start and stop, any other mode no
    // recording action.
    if (configValue(KConfigRecording) && m_Session) {
        const int mode = m_Session->getCallRecordMode();
        Session* session = m_Session;
        if (mode == 3 || mode == 4) {
            action = addAction(ActionCallRecordStart);
            connect(action, &QAction::triggered, session, &Session::callRecordClicked);
        } else if (mode == 5) {
            QAction* holder = addAction(ActionCallRecordSubmenu);
            // The submenu has no parent; the holder's destroyed signal deletes it along with the
            // holder.
            auto* submenu = new QMenu();
            holder->setMenu(submenu);
            connect(holder, &QObject::destroyed, submenu, &QObject::deleteLater);
            action = addAction(ActionCallRecordStart);
            connect(action, &QAction::triggered, session, &Session::callRecordClicked);
            submenu->addAction(action);
            action = addAction(ActionCallRecordStop);
            connect(action, &QAction::triggered, session, &Session::callRecordStopClicked);
            submenu->addAction(action);
        }
    }

    if (configValue(KConfigChat)) {
        action = addAction(ActionDeleteChatHistory);
        connect(action, &QAction::triggered, this, &CommunicationsWindowMenuActions::deleteHistoryTriggered);
        // A room of the chat service (not a broadcast, not a conference's own chat) can be edited by its owner.
        Orbic::Controllers::ChatInterface* chat = m_Session ? m_Session->getChatInterface() : nullptr;
        // The edit action also follows owner changes of the room, so refreshChatSpecificActions
        // can show or hide it.
        if (chat && chat->isRoom() && !chat->isBroadcast() && !chat->isVuDevoChat()) {
            action = addAction(ActionEditRoom);
            connect(action, &QAction::triggered, chat, &Orbic::Controllers::ChatInterface::requestRoomConfiguration);
            connect(chat, &Orbic::Controllers::ChatInterface::roomOwnerChanged, this,
                    &CommunicationsWindowMenuActions::refreshChatSpecificActions);
        }
    }

    // Everything so far waits for the session's state.
    for (QAction* made : qAsConst(m_Actions))
        made->setEnabled(false);

    // Window-handling actions made from here on are not disabled above, so they work in any
    // session state.
    action = addAction(ActionHideAudioOnlyWindow);
    connectToWindow(action, &QML::CommunicationsWindow::hide);
    action = addAction(ActionOpenWindow);
    connectToWindow(action, &QML::CommunicationsWindow::showAndActivate);
    // Always-on-top is kept in sync both ways: triggering sets the window's flag, the window's
    // change checks the action, and the first check state copies the window.
    action = addAction(ActionAlwaysOnTop);
    action->setCheckable(true);
    if (m_Window) {
        CONNECT4(action, SIGNAL(triggered(bool)), m_Window, SLOT(setAlwaysOnTop(bool)));
        CONNECT4(m_Window, SIGNAL(alwaysOnTopChanged(bool)), action, SLOT(setChecked(bool)));
        action->setChecked(m_Window->alwaysOnTop());
    }
}

// Null for a type never created, such as hold with no call feature configured or the contact
// actions before createMenu.
QAction* CommunicationsWindowMenuActions::getAction(ActionType type) const
{
    return m_Actions.value(type, nullptr);
}

// Gives "Scope::Name(Key)"; a value without a key in ActionType prints its number in place of the
// key, e.g. "...(999)".
QString CommunicationsWindowMenuActions::enumToString(int type)
{
    static const QString format = QStringLiteral("%1::%2(%3)");
    const QMetaEnum metaEnum = QMetaEnum::fromType<ActionType>();
    const char* key = metaEnum.valueToKey(type);
    return format.arg(QString::fromLatin1(metaEnum.scope()), QString::fromLatin1(metaEnum.name()),
                      key ? QString::fromLatin1(key) : QString::number(type));
}

// ---- texts --------------------------------------------------------------------------------------------------------

QString CommunicationsWindowMenuActions::text(ActionType type) const
{
    Session* session = m_Session;
    // The call may be null; each case that reads it tests it first.
    const Orbic::MediaEngine::Call call = session ? session->getCall() : Orbic::MediaEngine::Call();
    switch (type) {
    // A combined label when call and chat are both active or web collaboration is active; empty
    // text when nothing is active.
    case ActionEndCommunications:
        if (!session)
            return QString();
        if ((session->callActive() && session->chatActive()) || session->webCollabActive())
            return tr("End communications");
        if (session->callActive())
            return tr("End Call");
        if (session->chatActive())
            return tr("End Chat");
        return QString();
    case ActionMuteMic:
        // Without a call the label offers muting.
        return call && call->isMicrophoneMuted() ? tr("Unmute Microphone") : tr("Mute Microphone");
    case ActionHoldCall:
        if (call && call->getCallState() == Orbic::MediaEngine::CallBasePtr::OnHold)
            return tr("Un&hold Call", "In Communication/any_communication/ and Conversations/any_communication/ menus");
        return tr("&Hold Call", "In Communication/any_communication/ and Conversations/any_communication/ menus");
    case ActionTransferCall:
        return tr("Transfer to");
    case ActionTransferCallNew:
    case ActionAddParticipantsNew:
        return tr("New", "In ../Transfer To/ and ../Conference With/ menus");
    case ActionAddParticipants:
        return tr("Conference with");
    case ActionCallPark:
        return tr("&Park Call", "In Communication/any_communication/ and Conversations/any_communication/ menus");
    case ActionCallRecordSubmenu:
        return tr("Record Call");
    case ActionCallRecordStart: {
        if (!call)
            return tr("&Start Recording", "In ../Call Recording/ menu");
        // Recording state 1 gives the pause text and state 2 the resume text.
        const int recording = call->getCallRecordingState();
        if (recording == 1)
            return tr("&Pause Recording", "In ../Call Recording/ menu");
        if (recording == 2)
            return tr("R&esume Recording", "In ../Call Recording/ menu");
        // A call recorded all along is paused, not started.
        if ((recording == 0 || recording == -1) && session && session->getCallRecordMode() == 3)
            return tr("&Pause Recording", "In ../Call Recording/ menu");
        return tr("&Start Recording", "In ../Call Recording/ menu");
    }
    case ActionCallRecordStop:
        return tr("Stop &Recording", "In ../Call Recording/ menu");
    case ActionShowOwnVideo:
        // Reads the window's showOwnVideo property at call time, so the text only changes when
        // setTexts or refreshCallSpecificActions runs again.
        if (m_Window && m_Window->property("showOwnVideo").toBool())
            return tr("Hide My Video", "In Communication/any_communication/ and Conversations/any_communication/ menus");
        return tr("Show My Video", "In Communication/any_communication/ and Conversations/any_communication/ menus");
    case ActionDeleteChatHistory:
        return tr("Delete Chat History", "In Communication/any_communication/ and Conversations/any_communication/ menus");
    case ActionEditRoom:
        return tr("Edit Room");
    case ActionOpenWindow:
        return tr("Show Window");
    case ActionHideAudioOnlyWindow:
        return tr("Hide Window");
    case ActionAlwaysOnTop:
        return tr("Always on Top");
    default:
        // The contact actions keep the texts of their core actions.
        return QString();
    }
}

// Relies on the contact action types forming one contiguous range in ActionType from
// ActionJoinRoom to ActionEditProfile; any type placed inside that range gets no text here.
void CommunicationsWindowMenuActions::setTexts()
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it) {
        if (it.key() >= ActionJoinRoom && it.key() <= ActionEditProfile)
            continue;
        it.value()->setText(text(ActionType(it.key())));
    }
}

// A language change re-runs setTexts so every own text is translated again; the event still goes
// on to QObject.
bool CommunicationsWindowMenuActions::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setTexts();
    return QObject::event(event);
}

QString CommunicationsWindowMenuActions::ownContactText() const
{
    // Without a contact store the text is empty.
    return m_Contacts.isNull() ? QString() : m_Contacts->getOwnContactIdText();
}

// ---- following the session ----------------------------------------------------------------------------------------

void CommunicationsWindowMenuActions::sessionStateChanged(Session* session, uint oldState, uint newState,
                                                          bool incoming)
{
    // The arguments are not used: any state change just re-reads the chat state and the end
    // action.
    Q_UNUSED(session)
    Q_UNUSED(oldState)
    Q_UNUSED(newState)
    Q_UNUSED(incoming)
    refreshChatSpecificActions();
}

// Does nothing without the action or a session; otherwise enabled while chat, call or web
// collaboration is active, the same tests that pick its text.
void CommunicationsWindowMenuActions::refreshEndCommsAction()
{
    QAction* action = getAction(ActionEndCommunications);
    if (!action || !m_Session)
        return;
    action->setText(text(ActionEndCommunications));
    action->setEnabled(m_Session->chatActive() || m_Session->callActive() || m_Session->webCollabActive());
}

void CommunicationsWindowMenuActions::refreshChatSpecificActions()
{
    if (!m_Session)
        return;
    const bool chatActive = m_Session->chatActive();
    if (QAction* action = getAction(ActionDeleteChatHistory))
        action->setEnabled(chatActive);
    if (QAction* action = getAction(ActionEditRoom)) {
        Orbic::Controllers::ChatInterface* chat = m_Session->getChatInterface();
        // Edit room is shown only to the owner of an active chat room; for anyone else it is
        // hidden as well as disabled.
        const bool owner = chatActive && chat && chat->isRoomOwner();
        action->setVisible(owner);
        action->setEnabled(owner);
    }
    refreshEndCommsAction();
}

void CommunicationsWindowMenuActions::refreshCallSpecificActions()
{
    if (!m_Session)
        return;
    refreshEndCommsAction();
    const Orbic::MediaEngine::Call call = m_Session->getCall();
    static const ActionType callTypes[] = {ActionHoldCall,        ActionShowOwnVideo,   ActionTransferCall,
                                           ActionTransferCallNew, ActionCallPark,       ActionAddParticipants,
                                           ActionAddParticipantsNew, ActionCallRecordSubmenu, ActionCallRecordStart,
                                           ActionCallRecordStop};
    // Without a call, or once its session is lost, every listed action is disabled and keeps its
    // last text; mute is not in the list.
    if (!call || call->isSessionLost()) {
        // The microphone keeps its state: unmuting must stay possible while the call comes back.
        for (ActionType type : callTypes) {
            if (QAction* action = getAction(type))
                action->setEnabled(false);
        }
        return;
    }

    const CallState state = call->getCallState();
    // active means connected; usable also admits on hold. E.g. a call on hold enables hold and
    // park but not mute or recording.
    const bool active = state == Orbic::MediaEngine::CallBasePtr::InACall;
    const bool usable = isUsable(state);
    const int callType = call->getCallType();
    // Actions never created are skipped; withText false keeps the fixed New text of the New
    // entries.
    const auto set = [this](ActionType type, bool withText, bool enabled) {
        QAction* action = getAction(type);
        if (!action)
            return;
        if (withText)
            action->setText(text(type));
        action->setEnabled(enabled);
    };
    const CallState video = call->getVideoState();
    // Video counts as running in any video state other than these four.
    const bool videoRunning = video != Orbic::MediaEngine::CallBasePtr::NotInACall
        && video != Orbic::MediaEngine::CallBasePtr::Calling && video != Orbic::MediaEngine::CallBasePtr::WaitingForUs
        && video != Orbic::MediaEngine::CallBasePtr::UpdatingVideo;
    // Transfer needs a usable call, no associated first call and the session's permission for the
    // own contact.
    const bool transfer =
        usable && !m_Session->getHasAssociatedFirstCall() && m_Session->canTransferBySelf(ownContactText());
    const bool invite = usable && m_Session->isAllowedToInvite() && !m_Session->isVuDevoSession();
    // Below, mute needs an active call of a type other than 2 or 5, own video a call of type 1 or
    // 4 with running video, and stop an active call whose recording state is 1 or 2.
    const int recording = call->getCallRecordingState();

    set(ActionMuteMic, true, active && callType != 2 && callType != 5);
    set(ActionHoldCall, true, usable);
    set(ActionShowOwnVideo, true, (callType == 1 || callType == 4) && videoRunning);
    set(ActionTransferCall, true, transfer);
    set(ActionTransferCallNew, false, transfer);
    set(ActionCallPark, true, usable);
    set(ActionAddParticipants, true, invite);
    set(ActionAddParticipantsNew, false, invite);
    set(ActionCallRecordSubmenu, true, active);
    set(ActionCallRecordStart, true, active);
    set(ActionCallRecordStop, true, active && (recording == 1 || recording == 2));
}

// Contact actions exist only after createContactActions; all need a one-to-one session that is not
// a VuDevo session, add contact a temporary or search-result contact, and edit profile any other
// contact.
void CommunicationsWindowMenuActions::refreshContactSpecificActions()
{
    if (!m_Session)
        return;
    const bool oneToOne = !m_Session->isGroup() && !m_Session->isVuDevoSession();
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(m_Session->getContact());
    const bool unsaved = contact && (contact->isTemporary() || contact->isSearchResult());
    const auto enable = [this](ActionType type, bool enabled) {
        if (QAction* action = getAction(type))
            action->setEnabled(enabled);
    };
    enable(ActionJoinRoom, oneToOne);
    enable(ActionJoinHangout, oneToOne);
    enable(ActionViewProfile, oneToOne);
    enable(ActionAddContact, oneToOne && unsaved);
    enable(ActionEditProfile, oneToOne && !unsaved);
}

// Session-level call signals refresh the call actions; the mute and session-lost signals connect
// only to the call present at this moment, and the final refresh applies the current state at
// once.
void CommunicationsWindowMenuActions::activateCall()
{
    if (!m_Session)
        return;
    Session* session = m_Session;
    CONNECT3(this, session,
             SIGNAL(callStateChanged( Orbic::MediaEngine::CallBasePtr *, Orbic::MediaEngine::CallBasePtr::CallState )),
             SLOT(refreshCallSpecificActions()));
    CONNECT3(this, session,
             SIGNAL(videoStateChanged( Orbic::MediaEngine::CallBasePtr *, Orbic::MediaEngine::CallBasePtr::CallState )),
             SLOT(refreshCallSpecificActions()));
    CONNECT3(this, session, SIGNAL(allowedToInviteChanged()), SLOT(refreshCallSpecificActions()));
    CONNECT3(this, session, SIGNAL(callRecordingStateChanged()), SLOT(refreshCallSpecificActions()));
    CONNECT3(this, session, SIGNAL(callChanged()), SLOT(refreshCallSpecificActions()));
    if (const Orbic::MediaEngine::Call call = session->getCall()) {
        CONNECT3(this, call.Ptr(), SIGNAL(microphoneMutedChanged()), SLOT(refreshCallSpecificActions()));
        CONNECT3(this, call.Ptr(), SIGNAL(sessionLostChanged()), SLOT(refreshCallSpecificActions()));
    }
    refreshCallSpecificActions();
}

// ---- triggers -----------------------------------------------------------------------------------------------------

void CommunicationsWindowMenuActions::endCommunicationsTriggered()
{
    if (!m_Session)
        return;
    // Each part is asked afresh: closing one may end another.
    if (m_Session && m_Session->callActive()) {
        if (const Orbic::MediaEngine::Call call = m_Session->getCall())
            call->close();
    }
    if (m_Session && m_Session->chatActive())
        m_Session->closeChat();
    if (m_Session && m_Session->webCollabActive())
        m_Session->closeWebcollab();
}

// Toggles: a muted microphone is unmuted, any other is muted; without a session or call nothing
// happens.
void CommunicationsWindowMenuActions::muteMicrophoneTriggered()
{
    if (!m_Session)
        return;
    const Orbic::MediaEngine::Call call = m_Session->getCall();
    if (!call)
        return;
    if (call->isMicrophoneMuted())
        call->unmuteMicrophone();
    else
        call->muteMicrophone();
}

// Hold is toggled on the call itself, which decides between holding and resuming.
void CommunicationsWindowMenuActions::holdTriggered()
{
    if (!m_Session)
        return;
    if (const Orbic::MediaEngine::Call call = m_Session->getCall())
        call->toggleHold();
}

// With the confirmation turned off in the user settings the history is deleted at once; otherwise
// only an answer of 1 to the question emits deleteChatHistory.
void CommunicationsWindowMenuActions::deleteHistoryTriggered()
{
    Orbic::Settings settings(Orbic::Settings::UserSettings);
    if (!settings.value(QString::fromLatin1(KHistoryConfirmation), true).toBool()) {
        emit deleteChatHistory();
        return;
    }
    // The question waits in its own event loop, in which the session (and this window with it) may end.
    QPointer<CommunicationsWindowMenuActions> self(this);
    // The window's always-on-top state is handed to the question.
    const bool onTop = m_Window && m_Window->alwaysOnTop();
    const int answer = Dialogs::MessageWindow::question(
        tr("Confirm Removal"), tr("Are you sure you want to delete the chat history?"), true, onTop,
        QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr, QDialogButtonBox::NoButton, nullptr);
    // self turns null if this object was destroyed while the question was open, and then nothing
    // is emitted.
    if (self && answer == 1)
        emit deleteChatHistory();
}

// ---- the options menu and the targets -----------------------------------------------------------------------------

void CommunicationsWindowMenuActions::createContactActions()
{
    // The provider's source becomes the session's contact (null when it is not an IContact) before
    // the core actions are looked up.
    Orbic::Actions::Provider* provider = m_Window ? m_Window->contactActionsProvider() : nullptr;
    if (provider && m_Session)
        provider->setActionSource(qobject_cast<Orbic::Contacts::IContact*>(m_Session->getContact()));
    if (provider) {
        ActionsHelper helper(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>(), nullptr);
        const QList<QPair<int, ActionType>> pairs{{KCoreJoinRoom, ActionJoinRoom},
                                                  {KCoreJoinHangout, ActionJoinHangout},
                                                  {KCoreAddContact, ActionAddContact},
                                                  {KCoreViewProfile, ActionViewProfile},
                                                  {KCoreEditProfile, ActionEditProfile}};
        for (const auto& pair : pairs) {
            // A core id the provider lacks leaves its ActionType absent, so
            // refreshContactSpecificActions skips it.
            Orbic::Actions::Action* core = provider->getActionById(Orbic::Actions::Action::Id(pair.first));
            if (!core)
                continue;
            if (QAction* action = helper.createAction(core, provider, this, 2))
                m_Actions.insert(pair.second, action);
        }
    }
    // Runs even without a provider, enabling whatever contact actions already exist.
    refreshContactSpecificActions();
}

// The returned menu has no parent, so it belongs to the caller. Hold comes first, then the
// transfer and conference holders, then the remaining actions in type order.
QMenu* CommunicationsWindowMenuActions::createMenu()
{
    auto* menu = new QMenu();
    createContactActions();
    if (QAction* hold = getAction(ActionHoldCall))
        menu->addAction(hold);
    // -1 asks for both transfer and conference; true makes each holder action carry its target
    // submenu.
    const QList<QAction*> targets = getTransferConferenceActions(menu, m_Session, -1, true);
    menu->addActions(targets);

    // With a recording submenu, start and stop appear only inside it and not in the top-level
    // menu.
    const bool hasSubmenu = getAction(ActionCallRecordSubmenu) != nullptr;
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it) {
        const int type = it.key();
        // End, mute, open window and the two New entries are left out of this menu; the New
        // entries live in the target submenus.
        if (type == ActionEndCommunications || type == ActionMuteMic || type == ActionTransferCallNew
            || type == ActionAddParticipantsNew || type == ActionOpenWindow)
            continue;
        if (hasSubmenu && (type == ActionCallRecordStart || type == ActionCallRecordStop))
            continue;
        // Adding an action the menu holds moves it to the end: the menu ends up in type order.
        menu->removeAction(it.value());
        menu->addAction(it.value());
    }

    const auto separatorBefore = [menu](QAction* before) {
        QAction* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->insertAction(before, separator); // at the end when `before` is null
        return separator;
    };
    separatorBefore(getAction(ActionShowOwnVideo));
    if (QAction* joinRoom = getAction(ActionJoinRoom))
        separatorBefore(joinRoom);
    if (QAction* profile = getAction(ActionViewProfile))
        separatorBefore(profile);
    if (QAction* hide = getAction(ActionHideAudioOnlyWindow))
        separatorBefore(hide);
    else if (QAction* onTop = getAction(ActionAlwaysOnTop))
        separatorBefore(onTop);

    // Web collaboration or a sharing handler adds a separator ahead of the own-video action.
    Orbic::Controllers::GlintHandler* glint = m_Session ? m_Session->getGlintHandler() : nullptr;
    const bool webcollab = m_Session && qobject_cast<Orbic::Webcollab::WebcollabBase*>(m_Session->getWebCollab());
    if (webcollab || glint) {
        QAction* separator = separatorBefore(getAction(ActionShowOwnVideo));
        // The owner of a room decides whether the others may share too.
        if (glint && m_Session->isGroup() && glint->isSessionOwner()) {
            auto* allow = new QAction(tr("Allow Participant Share"), menu);
            allow->setCheckable(true);
            allow->setChecked(glint->isParticipantShareEnabled());
            menu->insertAction(separator, allow);
            // The slot is looked up at run time; without it only a log line is written, and the
            // checkbox toggles with no effect.
            if (glint->metaObject()->indexOfSlot("setEnabled(bool)") >= 0)
                CONNECT4(allow, SIGNAL(triggered(bool)), glint, SLOT(setEnabled(bool)));
            else
                APP_LOG(2) << "The sharing handler cannot switch the participants' share";
            // The QPointer guards the handler inside the lambda; allow is the context object, so
            // the connection ends with the menu.
            QPointer<Orbic::Controllers::GlintHandler> handler(glint);
            connect(glint, &Orbic::Controllers::GlintHandler::participantShareEnabledChanged, allow,
                    [allow, handler]() {
                        if (handler)
                            allow->setChecked(handler->isParticipantShareEnabled());
                    });
        }
    }
    return menu;
}

// Each kind gets a new QMenu parented to parent, filled with its targets and possibly the New
// entry. Empty menus are dropped; with asSubmenus the holder action is returned carrying the menu,
// otherwise the menu's actions are returned flat and stay owned by it.
QList<QAction*> CommunicationsWindowMenuActions::getTransferConferenceActions(QWidget* parent, Session* session,
                                                                              int type, bool asSubmenus)
{
    QList<int> kinds;
    if (type == -1)
        kinds = {ActionTransferCall, ActionAddParticipants};
    else
        kinds = {type};
    if (!configValue(KConfigTransfer))
        kinds.removeAll(ActionTransferCall);

    QList<QAction*> result;
    for (int kind : qAsConst(kinds)) {
        auto* menu = new QMenu(parent);
        menu->addActions(getTargetActions(session, kind, menu));

        const bool transfer = kind == ActionTransferCall;
        QAction* newAction = getAction(transfer ? ActionTransferCallNew : ActionAddParticipantsNew);
        // The New entry is considered only when it exists and refreshCallSpecificActions left it
        // enabled.
        if (newAction && newAction->isEnabled()) {
            bool add = false;
            if (transfer) {
                add = session && session->canTransferBySelf(ownContactText());
            } else {
                // Without this option, one other session in the controller's list with a
                // conference call is enough to drop the entry; e.g. two sessions, the other in
                // conference, gives no New entry.
                add = configValue(KConfigConferenceNewAlways);
                if (!add) {
                    // Only one conference at a time unless the service allows more.
                    add = true;
                    const QList<Session*> sessions =
                        m_CommsSessionController ? m_CommsSessionController->commsList() : QList<Session*>();
                    for (Session* other : sessions) {
                        const Orbic::MediaEngine::Call call = other && other != session ? other->getCall()
                                                                                        : Orbic::MediaEngine::Call();
                        if (call && call->isConferenceCall()) {
                            add = false;
                            break;
                        }
                    }
                }
            }
            if (add)
                menu->addAction(newAction);
        }

        if (menu->actions().isEmpty())
            continue; // stays a child of parent
        if (asSubmenus) {
            // Without a holder action of that kind (e.g. Conference with not made), the built
            // submenu is not returned.
            if (QAction* holder = getAction(ActionType(kind))) {
                holder->setMenu(menu);
                result.append(holder);
            }
        } else {
            result.append(menu->actions());
        }
    }
    return result;
}

// Needs a controller and a session with an active call, else the list is empty; transfer of an
// executive call lists executives instead of sessions.
QList<QAction*> CommunicationsWindowMenuActions::getTargetActions(Session* session, int kind, QMenu* menu)
{
    QList<QAction*> result;
    if (!m_CommsSessionController || !session || !session->callActive())
        return result;
    const Orbic::MediaEngine::Call call = session->getCall();
    if (kind == ActionTransferCall && call && call->isExecutiveCall())
        return getExecutiveActions(session, menu);

    const QString own = ownContactText();
    const QList<Session*> sessions = m_CommsSessionController->commsList();
    for (Session* other : sessions) {
        if (!other)
            continue;
        // A session with conferencing options of 0 is no conference target; a transfer target must
        // pass canTransferWith.
        if (kind == ActionAddParticipants && session->getConferencingOptions(other, own) == 0)
            continue;
        if (kind == ActionTransferCall && !session->canTransferWith(other, own))
            continue;

        // The label is the contact's display name, else a fixed group label, else the jid, or the
        // uri when the jid is empty.
        QString label;
        if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(other->getContact()))
            label = contact->getDisplayName();
        else if (other->isGroup())
            label = tr("Group Communications");
        else
            label = other->jid().isEmpty() ? other->uri() : other->jid();

        auto* action = new QAction(label, menu);
        action->setData(kind == ActionAddParticipants ? KCoreConference : KCoreTransfer);
        // Both URIs are carried as properties named by the controller's originator and destination
        // keys.
        action->setProperty(m_CommsSessionController->getOriginatorKey().toLatin1().constData(), session->uri());
        action->setProperty(m_CommsSessionController->getDestinationKey().toLatin1().constData(), other->uri());
        // An action whose connection fails is deleted and left out of the result.
        if (!connect(action, SIGNAL(triggered()), m_CommsSessionController.data(), SLOT(handleCommsCustomActions()))) {
            APP_LOG(4) << "___connect4_check___ failed";
            delete action;
            continue;
        }
        result.append(action);
    }
    return result;
}

// Executives are read from the contacts model's rows; the one matching the username of the call's
// executive URI is moved to the front.
QList<QAction*> CommunicationsWindowMenuActions::getExecutiveActions(Session* session, QMenu* menu)
{
    QList<QAction*> result;
    auto* contacts = const_cast<Orbic::Contacts::Contacts*>(m_Contacts.Ptr());
    if (!contacts)
        return result;
    QAbstractItemModel* model = contacts->getModel(KExecutivesModelKind, true, menu);
    QList<Orbic::Contacts::IContact*> executives;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(
                model->index(row, 0).data(KContactRole).value<QObject*>()))
            executives.append(contact);
    }

    const Orbic::MediaEngine::Call call = session->getCall();
    Orbic::Contacts::IContact* own = nullptr;
    if (call && call->getExecutiveUri())
        own = contacts->getContactByUri(BTQS(call->getExecutiveUri()->Username()));
    // The executive the call was placed for comes first.
    if (own && executives.contains(own))
        executives.move(executives.indexOf(own), 0);

    for (Orbic::Contacts::IContact* executive : qAsConst(executives)) {
        // Entries without a contact or with id 0 are skipped.
        if (!executive || executive->getId() == 0)
            continue;
        auto* action = new QAction(executive->getDisplayName(), menu);
        action->setData(QString::number(executive->getId()));
        bool connected = false;
        // Entries connect only with a call and a known own executive, so without them the list
        // ends up empty. The own executive connects to the call's pushToExecutive on a Vexa call,
        // else to the controller's pushCallToExecutive; other executives transfer through the
        // session.
        if (call && own) {
            if (executive->getId() == own->getId()) {
                if (call->getCallType() == Orbic::MediaEngine::CallBasePtr::Vexa)
                    connected = connect(action, SIGNAL(triggered()), call.Ptr(), SLOT(pushToExecutive()));
                else
                    connected = connect(action, SIGNAL(triggered()), m_CommsSessionController.data(),
                                        SLOT(pushCallToExecutive()));
            } else {
                connected = connect(action, &QAction::triggered, session, &Session::transferToExecutive);
            }
        }
        if (!connected) {
            delete action;
            continue;
        }
        result.append(action);
    }

    // The layout puts the first entry, a separator, the rest and a closing separator; e.g. A, B, C
    // gives A, separator, B, C, separator, and the returned list mirrors that order.
    if (!result.isEmpty()) {
        menu->addAction(result.first());
        QAction* first = new QAction(menu);
        first->setSeparator(true);
        menu->addAction(first);
        for (int i = 1; i < result.size(); ++i)
            menu->addAction(result.at(i));
        result.insert(1, first);
        QAction* last = new QAction(menu);
        last->setSeparator(true);
        menu->addAction(last);
        result.append(last);
    }
    return result;
}

} // namespace Actions
} // namespace Utils
