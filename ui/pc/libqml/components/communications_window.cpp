/*
 * Drives the window of one communication session (chat, call, sharing) over a QML scene. The
 * constructor sets the scene's helpers, an actions provider limited to the session's own actions,
 * the session's signal hooks and the first title. Activate() must then load the scene and the dial
 * pad before the window is shown. After that, the session's signals steer the title, the dial pad
 * and the message model, and a pending alert holds title changes back until the window is
 * activated. Closing goes through handleClose(), which may ask first and then ends the session; a
 * dismissal by a moderator closes the window after a delay.
 */
#include "libqml/components/communications_window.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Providers/media_volume_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_menu_actions.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/text_selection_helper.h"
#include "Utils/windowmanager.h"
#include "libqml/config_xml.h"
#include "libqml/components/communication_window_dialpad.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/SearchFilter.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

namespace QML {

namespace {

// Read with true as the default, so a user who never set it is asked.
const char* const KAskBeforeEnding = "settings/confirmations/endCommunication";

using Session = Orbic::Controllers::CommunicationSession;

} // namespace

CommunicationsWindow::CommunicationsWindow(Orbic::Sessions::SessionManagerBase* sessionManager, Session* session,
                                           Providers::Factory* factory, bool alwaysOnTop,
                                           Utils::CommunicationSessionUiHelper* uiHelper, QWindow* parent)
    : Window(alwaysOnTop, false, parent)
    , m_SessionManager(sessionManager)
    , m_Session(session)
    , m_Factory(factory)
    , m_UiHelper(uiHelper)
{
    // Made with no parent window: it is placed at the cursor on its own, and the destructor
    // deletes it by hand.
    m_Dialpad = new CommunicationWindowDialpad(session, nullptr);

    if (factory) {
        setContextProperty(QStringLiteral("profilePictureHelper"), factory->getProfilePictureHelper());
        setContextProperty(QStringLiteral("mediaVolumeHelper"), factory->getMediaVolumeHelper());
    }
    setContextProperty(QStringLiteral("textSelectionHelper"), new Utils::TextSelectionHelper(this));
    APP_LOG(2) << "CommunicationsWindow";

    // What can be done with the session itself: chat, the call kinds, sending files, and sharing unless the
    // session shares through its own sharing handler.
    if (factory) {
        m_ActionsProvider = factory->createActionsProvider(this, false);
        if (m_ActionsProvider) {
            QList<Orbic::Actions::Action::Id> accepted{Orbic::Actions::Action::Chat, Orbic::Actions::Action::Call,
                                                        Orbic::Actions::Action::CallFromPhone,
                                                        Orbic::Actions::Action::VideoCall,
                                                        Orbic::Actions::Action::Id(Orbic::Actions::Action::Filetransfer),
                                                        Orbic::Actions::Action::Id(21)};
            if (session && !session->getGlintHandler())
                accepted.append(Orbic::Actions::Action::StartSharing);
            m_ActionsProvider->setAcceptedActions(accepted, false);
            m_ActionsProvider->setActionSource(session);
        }
    }
    // The session is given the provider even when it is null, as it is without a factory.
    if (session)
        session->setActionsProvider(m_ActionsProvider);

    emit sessionChanged();
    // Run once by hand, like the title calls below, so the window starts from the session's
    // current state instead of waiting for its first signal.
    callChanged();
    connectCommSessionSignals();
    // Relays the XMPP sub-session's state changes as xmppConnectedChanged(), so the scene reads
    // xmppConnected() again.
    if (sessionManager && sessionManager->xmppSession())
        CONNECT3(this, sessionManager->xmppSession(),
                 SIGNAL(stateChanged(const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)),
                 SIGNAL(xmppConnectedChanged()));
    setUpCallTools();
    connectSharing();
    // Group sessions take the room title; the others go through contactChanged(), which also
    // starts following the contact.
    if (session && (session->getState() & Session::Group))
        setRoomTitle();
    else
        contactChanged();

    // Menus: the window's actions and its menu bar.
    createMenus();
}

CommunicationsWindow::~CommunicationsWindow()
{
    emit aboutToBeDestroyed();
    // The media engine must not paint into video items that go with this window.
    if (m_UiHelper && m_Session && m_Session->getCall()) {
        QObject* call = m_Session->getCall().Ptr();
        m_UiHelper->setVideoRenderer(true, nullptr, call);
        m_UiHelper->setVideoRenderer(false, nullptr, call);
    }
    if (m_CloseConfirmation)
        m_CloseConfirmation->close();
    // The dial pad has no parent window, so it is deleted here.
    delete m_Dialpad;
    m_Dialpad = nullptr;
    // Menus: the actions go before the providers they read.
    delete m_MenuActions;
    m_MenuActions = nullptr;
    delete m_ContactActionsProvider;
    m_ContactActionsProvider = nullptr;
    // The session lets go of the provider only while it still holds this window's one, so it is
    // not left pointing at the provider deleted next.
    if (m_Session && m_Session->getActionsProvider() == m_ActionsProvider)
        m_Session->setActionsProvider(nullptr);
    delete m_ActionsProvider;
    m_ActionsProvider = nullptr;
    // Sent last, and also when no hide event came before destruction.
    emit windowVisible(false, this);
}

void CommunicationsWindow::connectCommSessionSignals()
{
    Session* session = m_Session;
    if (!session)
        return;
    // The signal has five arguments and the slot four; Qt drops the trailing bool.
    CONNECT3(this, session,
             SIGNAL(sessionStateChanged( Orbic::Controllers::CommunicationSession *, unsigned int, unsigned int, bool, bool )),
             SLOT(sessionStateChanged(Orbic::Controllers::CommunicationSession*, uint, uint, bool)));
    CONNECT3(this, session, SIGNAL(contactChanged()), SLOT(contactChanged()));
    CONNECT3(this, session, SIGNAL(callChanged()), SLOT(callChanged()));
    // Participants joining or leaving change a room's name, so they retitle it.
    CONNECT3(this, session, SIGNAL(participantUpdated()), SLOT(setRoomTitle()));
    // A transfer's first call adds or removes the title's prefix, so it retitles.
    CONNECT3(this, session, SIGNAL(hasAssociatedFirstCallChanged()), SLOT(contactNameOrPresenceChanged()));
    CONNECT3(this, session, SIGNAL(chatActiveChanged()), SLOT(chatActiveChanged()));
    // The share's signals are hooked only when the session already has a sharing object at this
    // point.
    if (Orbic::Webcollab::WebcollabBase* share = session->getWebCollab()) {
        CONNECT3(this, share, SIGNAL(kicked()), SLOT(onKickedFromShare()));
        CONNECT3(this, share, SIGNAL(stoppedForContentDestroyed()), SLOT(raise()));
    }
}

bool CommunicationsWindow::Activate()
{
    APP_LOG(2) << "CommunicationsWindow::Activate";
    // Without the main scene nothing else is set up, the dial pad included, and the caller gets
    // false.
    if (!loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/CommunicationsWindow.qml"), false))
        return false;
    if (m_Dialpad) {
        m_Dialpad->loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/Dialpad/Dialpad.qml"), true);
        // The dial pad's visibility changes are relayed as this window's own signal, so the
        // scene's dialpadVisible reading updates.
        CONNECT3(this, m_Dialpad, SIGNAL(dialpadVisibleChanged()), SIGNAL(dialpadVisibleChanged()));
    }
    if (m_SessionManager && m_SessionManager->commsSessionController())
        CONNECT3(m_SessionManager->commsSessionController(), this, SIGNAL(dropped()),
                 SIGNAL(droppedOnCommunication()));
    if (QQuickItem* root = rootObject())
        CONNECT3(root, this, SIGNAL(openFileSelectionDialog()), SLOT(openFileSelectionDialog()));
    // The scene has set the minimum its parts need by now.
    resize(QSize(640, 480).expandedTo(minimumWindowSize()).expandedTo(minimumSize()));
    Utils::WindowManager::positionCascadingWindow(this);
    return true;
}

void CommunicationsWindow::ActivateCall()
{
    if (!m_Session)
        return;
    // Menus: the call's actions follow the call from now on.
    if (m_MenuActions)
        m_MenuActions->activateCall();
    APP_LOG(2) << "CommunicationsWindow::ActivateCall";
    resetContactSearch();
}

void CommunicationsWindow::ActivateChat()
{
    if (!m_Session)
        return;
    Orbic::Controllers::ChatInterface* chat = m_Session->getChatInterface();
    // Only group chats name the window by their subject; the unique connection lets ActivateChat()
    // run again for the same chat without doubling the retitles.
    if (chat && chat->isGroupChat())
        connect(chat, &Orbic::Controllers::ChatInterface::subjectChanged, this, &CommunicationsWindow::setRoomTitle,
                Qt::UniqueConnection);
}

void CommunicationsWindow::AddShareNotifications(bool isOwner)
{
    Q_UNUSED(isOwner)
    // The share's notices are lines of the chat history, which this window does not hold.
    APP_LOG(0) << "message model: " << static_cast<QObject*>(nullptr);
}

void CommunicationsWindow::RemoveShareNotifications()
{
    APP_LOG(0) << "message model: " << static_cast<QObject*>(nullptr);
}

bool CommunicationsWindow::lastItemIsIncomingFileOffer() const
{
    // False when there is no message model.
    return m_MessageModel && m_MessageModel->lastItemIsIncomingFileOffer();
}

Models::Chat::MessageModel* CommunicationsWindow::messageModel() const
{
    // The raw model, for C++ callers; messageModelObject() hands out the sorted view instead.
    return m_MessageModel.data();
}

QObject* CommunicationsWindow::messageModelObject() const
{
    return m_SortedMessageModel.data();
}

// The window owns the model: the old one is deleted and the new one is reparented here, so it goes
// with the window.
void CommunicationsWindow::setMessageModel(Models::Chat::MessageModel* model)
{
    // The same model again changes nothing, so its connections stay single and it is not deleted.
    if (model == m_MessageModel)
        return;
    delete m_MessageModel.data();
    m_MessageModel = model;
    if (model) {
        model->setParent(this);
        // The direct connection keeps the session's list entry in step before the next message is painted.
        connect(model, SIGNAL(messageAdded(QVariant)), this, SLOT(updateSession()), Qt::DirectConnection);
        connect(model, &Models::Chat::MessageModel::incomingMessage, this, &CommunicationsWindow::incomingMessage);
        // Menus: "Delete Chat History".
        if (m_MenuActions)
            connect(m_MenuActions, &Utils::Actions::CommunicationsWindowMenuActions::deleteChatHistory, model,
                    &Models::Chat::MessageModel::deleteHistory);
        if (m_Session && m_Session->getChatInterface()) {
            // Only a session with a chat interface starts at history age 0 and watches for being
            // kicked; the unique connection keeps a later model from adding a second one.
            model->setCurrentHistoryAge(0);
            connect(m_Session->getChatInterface(), &Orbic::Controllers::ChatInterface::kicked, this,
                    &CommunicationsWindow::onKickedFromChat, Qt::UniqueConnection);
        }
    }
    // The sorted view is rebuilt on each model change and cleared for a null model; the scene is
    // handed the sorted view, never the raw model.
    delete m_SortedMessageModel.data();
    m_SortedMessageModel = nullptr;
    if (model) {
        m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
        m_SortedMessageModel->setSourceModel(model);
        m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    }
    emit messageModelChanged(m_SortedMessageModel);
}

void CommunicationsWindow::dropMessageModel()
{
    if (!m_MessageModel)
        return;
    // The view is deleted before the source it reads, then both pointers are cleared and the scene
    // is told there is no model.
    delete m_SortedMessageModel.data();
    delete m_MessageModel.data();
    m_SortedMessageModel = nullptr;
    m_MessageModel = nullptr;
    emit messageModelChanged(nullptr);
}

void CommunicationsWindow::setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys)
{
    // The same smileys again send no change signal.
    if (smileys.Ptr() == m_Smileys.Ptr())
        return;
    m_Smileys = smileys;
    emit smileysChanged();
}

void CommunicationsWindow::clearMessageModelParticipants()
{
    if (m_MessageModel)
        m_MessageModel->setParticipants(nullptr);
}

void CommunicationsWindow::setHistoryAgeSelected(int modelValue)
{
    APP_ASSERT_RETURN(m_MessageModel);
    m_MessageModel->setCurrentHistoryAge(modelValue);
}

void CommunicationsWindow::incomingMessage()
{
    if (!m_Session)
        return;
    // A message that arrives while the chat is not on screen is counted until the chat shows.
    if (!m_Session->chatActive() || !isVisible()) {
        ++m_NewMessageCount;
        emit newMessageCountChanged();
    }
    // An inactive window also alerts with flag 1, which plays the message sound. Example: if the
    // window is shown but inactive and the chat is active, the count stays and the alert rises; if
    // it is hidden, both happen.
    if (!isActive())
        addAlert(1);
}

void CommunicationsWindow::chatActiveChanged()
{
    // Only a chat that becomes active with something counted resets the count, so no signal fires
    // for nothing.
    if (!m_Session || !m_Session->chatActive() || m_NewMessageCount == 0)
        return;
    m_NewMessageCount = 0;
    emit newMessageCountChanged();
}

Session* CommunicationsWindow::session() const
{
    return m_Session.data();
}

QObject* CommunicationsWindow::sessionObject() const
{
    return m_Session.data();
}

QObject* CommunicationsWindow::ownContact() const
{
    // Null when there is no session manager or contact store.
    Orbic::Contacts::Contacts* store = m_SessionManager ? m_SessionManager->contactsManager().Ptr() : nullptr;
    return store ? store->getOwnContact() : nullptr;
}

QAbstractItemModel* CommunicationsWindow::actionsProviderModel() const
{
    // The actions provider doubles as the scene's item model of actions.
    return m_ActionsProvider;
}

QAbstractItemModel* CommunicationsWindow::participantsModel() const
{
    return m_Participants.data();
}

QObject* CommunicationsWindow::commsSessionUiHelper() const
{
    return m_UiHelper.data();
}

QObject* CommunicationsWindow::dialpadObject() const
{
    return m_Dialpad;
}

// --- following the session -------------------------------------------------------------------------------------

void CommunicationsWindow::updateSession()
{
    if (!m_Session || !m_SessionManager)
        return;
    // Called for each added message, so the controller refreshes this session's entry.
    if (Orbic::Controllers::CommsSessionController* controller = m_SessionManager->commsSessionController())
        controller->updateSession(m_Session);
}

void CommunicationsWindow::sessionStateChanged(Session* session, uint oldState, uint newState, bool incoming)
{
    Q_UNUSED(session)
    if (!m_Session || newState == 0)
        return;
    if (newState & Session::Group)
        setRoomTitle();
    else if (m_Session->getContact())
        contactNameOrPresenceChanged();
    // The chat went: so do its messages.
    if ((oldState & Session::Chat) && !(newState & Session::Chat))
        dropMessageModel();
    // A session that grows by the user's own doing comes forward; one the other side started does not.
    if (!isActive() && !incoming && newState >= oldState) {
        raise();
        requestActivate();
    }
}

void CommunicationsWindow::contactChanged()
{
    if (!m_Session)
        return;
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(m_Session->getContact());
    if (!contact)
        return;
    // Unique connections, because this runs on each contactChanged() signal and must not pile up
    // duplicate slots.
    connect(contact, &Orbic::Contacts::IContact::nameChanged, this, &CommunicationsWindow::contactNameOrPresenceChanged,
            Qt::UniqueConnection);
    // In a group session the name is followed but not the presence.
    if (m_Session->getState() & Session::Group)
        return;
    if (Orbic::Presence::PresenceData* presence = contact->getPresence())
        connect(presence, &Orbic::Presence::PresenceData::presenceStateChanged, this,
                &CommunicationsWindow::contactNameOrPresenceChanged, Qt::UniqueConnection);
    contactNameOrPresenceChanged();
}

void CommunicationsWindow::contactNameOrPresenceChanged()
{
    if (!m_Session) {
        APP_LOG(4) << "No session!";
        return;
    }
    Orbic::Controllers::ChatInterface* chat = m_Session->getChatInterface();
    // VuDevo, group and broadcast sessions take the room title instead of a contact's name.
    if (m_Session->isVuDevoSession() || m_Session->isGroup() || (chat && chat->isBroadcast())) {
        setRoomTitle();
        return;
    }
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(m_Session->getContact());
    // A group state, or a session without a contact, keeps the current title.
    if ((m_Session->getState() & Session::Group) || !contact)
        return;

    const Orbic::MediaEngine::Call call = m_Session->getCall();
    const bool executive = call && call->isExecutiveCall();
    QString name = contact->getDisplayName();
    // For an incoming executive call the caller's URI names the window: its display name, or its
    // user name when the display name is null.
    if (executive && call->isIncoming() && call->getRemoteUri()) {
        const Lattix::Sip::UriPtr remote = call->getRemoteUri();
        name = remote->DisplayName().isNull() ? BTQS(remote->Username()) : BTQS(remote->DisplayName());
    }
    QString title = name;
    Orbic::Presence::PresenceData* presence = contact->getPresence();
    // Presence is shown only for a contact with a JID and presence data, and never on an executive
    // call; an empty availability text reads Unknown. Example: name N with availability A gives N
    // (A).
    if (!contact->getJid().isEmpty() && presence && !executive) {
        Utils::PresenceHelper* helper = m_Factory ? m_Factory->getPresenceHelper() : nullptr;
        QString availability = helper ? helper->availabilityText(presence->internalPresence()) : QString();
        if (availability.isEmpty())
            availability = tr("Unknown");
        title = tr("%1 (%2)").arg(name, availability);
    }
    if (executive && m_UiHelper)
        m_UiHelper->getExecutiveCallText(title, call);
    // The transfer prefix goes in front last: N (A) becomes Transfer Call: N (A).
    if (m_Session->getHasAssociatedFirstCall())
        title = tr("%1: %2").arg(tr("Transfer Call"), title);
    APP_LOG(1) << "Session " << static_cast<QObject*>(m_Session.data()) << " titled";
    // Goes through this class's setWindowTitle2(), so a pending alert holds the new title back.
    setWindowTitle2(title);
}

void CommunicationsWindow::setRoomTitle()
{
    if (!m_Session)
        return;
    APP_LOG(1) << "Session " << static_cast<QObject*>(m_Session.data()) << " titled as a room";
    // Without a UI helper the title stays as it is.
    if (m_UiHelper)
        setWindowTitle2(m_UiHelper->getFormCommunicationTitle(m_Session.data()));
}

void CommunicationsWindow::onContactDisplayNameChanged()
{
    // A renamed contact retitles as a room, whatever the session kind.
    setRoomTitle();
}

void CommunicationsWindow::callChanged()
{
    if (!m_Session)
        return;
    // A session that has lost its call hides the dial pad.
    if (!m_Session->getCall() && dialpadVisible())
        setDialpadVisible(false);
}

// --- alert and title -----------------------------------------------------------------------------------------------

void CommunicationsWindow::addAlert(int flag)
{
    // Flags add up until clearAlert(). Flag 1 comes from incoming messages and plays the sound;
    // flag 4 comes from a share while the window is inactive and makes clearAlert() maximise the
    // window.
    m_AlertFlags |= flag;
    if (flag == 1)
        emit playIncomingMessageSound();
    // QWindow::alert(0) keeps alerting until the window is activated.
    alert(0);
    // An active window takes no pending state, so its title keeps changing freely.
    if (!isActive())
        setAlertPending(true);
}

void CommunicationsWindow::setAlertPending(bool pending)
{
    m_AlertPending = pending;
    // Leaving the pending state shows the title that was held back, if there is one.
    if (!pending && !m_PendingTitle.isEmpty())
        setWindowTitle2(m_PendingTitle);
}

void CommunicationsWindow::clearAlert()
{
    // Runs on focus-in and on activation, through event().
    setAlertPending(false);
    if (m_AlertFlags & 4)
        showMaximized();
    m_AlertFlags = 0;
    // The user looks at the chat now: what came meanwhile has been seen.
    if (m_NewMessageCount != 0 && m_Session && m_Session->chatActive()) {
        m_NewMessageCount = 0;
        emit newMessageCountChanged();
    }
}

void CommunicationsWindow::setWindowTitle2(const QString& title)
{
    // While an alert is pending the real title is not touched. The new one is stored,
    // windowTitle2() reports it, and setAlertPending(false) applies it later.
    if (m_AlertPending) {
        m_PendingTitle = title;
        emit windowTitle2Changed();
        return;
    }
    const QString shown = title;
    // A title set outside the pending state drops any title still held.
    m_PendingTitle.clear();
    Window::setWindowTitle2(shown);
}

QString CommunicationsWindow::windowTitle2() const
{
    if (m_AlertPending && !m_PendingTitle.isEmpty())
        return m_PendingTitle;
    return Window::windowTitle2();
}

QSize CommunicationsWindow::minimumWindowSize() const
{
    // The width is always 420, and the height is the base height plus 310, with a negative base
    // taken as 0. Example: a base height of 100 gives 420 by 410.
    return QSize(420, qMax(Window::minimumWindowSize().height(), 0) + 310);
}

QString CommunicationsWindow::helpContext()
{
    // The parts are joined with a bar in a fixed order. Example: an active chat plus an audio call
    // gives comm|chat|call; a video call alone gives comm|video.
    QString context = QStringLiteral("comm");
    if (!m_Session)
        return context;
    const Orbic::MediaEngine::Call call = m_Session->getCall();
    // A video call adds video instead of call.
    const bool video = call && call->getCallType() == Orbic::MediaEngine::CallBasePtr::Video;
    if (m_Session->chatActive())
        context += QStringLiteral("|chat");
    if (m_Session->callActive() && !video)
        context += QStringLiteral("|call");
    if (m_Session->webCollabActive())
        context += QStringLiteral("|share");
    if (m_Session->isVuDevoSession())
        context += QStringLiteral("|vudevo");
    if (video)
        context += QStringLiteral("|video");
    return context;
}

// --- showing ------------------------------------------------------------------------------------------------------

void CommunicationsWindow::showAndActivate()
{
    // A window still at the origin is taken as never placed, so it goes into the cascade first.
    if (geometry().topLeft() == QPoint(0, 0))
        Utils::WindowManager::positionCascadingWindow(this);
    continueConfirmingShare();
    Window::showAndActivate();
}

bool CommunicationsWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    // Getting the focus or being activated ends the alert and applies any held title.
    case QEvent::WindowActivate:
        clearAlert();
        break;
    case QEvent::LanguageChange:
        // After a language change the title is rebuilt so its translated parts follow.
        contactNameOrPresenceChanged();
        break;
    case QEvent::WindowStateChange:
        // Any change of window state, such as minimising, hides the open dial pad.
        if (m_Dialpad && m_Dialpad->isVisible())
            m_Dialpad->hideDialpad();
        break;
    default:
        break;
    }
    return Window::event(event);
}

void CommunicationsWindow::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    // Sent after the base class has shown the window.
    emit windowVisible(true, this);
}

void CommunicationsWindow::hideEvent(QHideEvent* event)
{
    Window::hideEvent(event);
    emit windowVisible(false, this);
}

bool CommunicationsWindow::dialpadVisible() const
{
    return m_Dialpad && m_Dialpad->isVisible();
}

void CommunicationsWindow::setDialpadVisible(bool visible)
{
    if (!m_Dialpad)
        return;
    // The pad opens at the cursor and flips to the left of it or above it when it would run past
    // the available area. Example: cursor (1800, 900), pad 300 by 200, area right 1919 and bottom
    // 1079; 2100 > 1919 gives x 1500, and 1100 > 1079 gives y 700.
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    // Without a screen under the cursor, the window manager's available area is used.
    const QRect area = screen ? screen->availableGeometry() : Utils::WindowManager::getAvailableGeometry();
    int x = cursor.x();
    int y = cursor.y();
    if (x + m_Dialpad->width() > area.right())
        x = cursor.x() - m_Dialpad->width();
    if (y + m_Dialpad->height() > area.bottom())
        y = cursor.y() - m_Dialpad->height();
    // Placed and given this window's always-on-top state even when it is being hidden.
    m_Dialpad->setPosition(x, y);
    m_Dialpad->setAlwaysOnTop(alwaysOnTop());
    m_Dialpad->setVisible(visible);
    emit dialpadVisibleChanged();
}

// --- closing ------------------------------------------------------------------------------------------------------

bool CommunicationsWindow::isOwnerOfGroupSession() const
{
    // Picks the longer warning in openCloseConfirmation(), and lets needsCloseConfirmation() count
    // a running share.
    return m_Session && m_Session->isSessionOwner() && (m_Session->isGroup() || m_Session->isVuDevoSession());
}

bool CommunicationsWindow::alwaysOnTopForBoxes() const
{
    // Message boxes follow the factory's always-on-top setting; without a factory it is off.
    return m_Factory && m_Factory->isWindowAlwaysOnTop();
}

bool CommunicationsWindow::needsCloseConfirmation() const
{
    if (!m_Session)
        return false;
    // An active call always counts as busy. A share counts only for the owner of a group session,
    // in states other than 0 and 14, and other than 7 while holding the floor.
    bool busy = m_Session->callActive();
    if (!busy && isOwnerOfGroupSession()) {
        const Orbic::Webcollab::WebcollabBase* share = m_Session->getWebCollab();
        const int state = share ? share->getState() : 0;
        busy = state != 0 && state != 14 && !(state == 7 && share->isFloorHolder());
    }
    // Once the close is confirmed, or with the preference off, closing goes ahead without asking.
    return busy && !m_CloseConfirmed
        && Orbic::Settings(Orbic::Settings::UserSettings).value(QLatin1String(KAskBeforeEnding), true).toBool();
}

Dialogs::MessageWindow* CommunicationsWindow::closeConfirmation() const
{
    return m_CloseConfirmation.data();
}

bool CommunicationsWindow::handleClose()
{
    // True when there is no session or the session was closed; false while the question is open.
    if (!m_Session)
        return true;
    if (!needsCloseConfirmation()) {
        // The session's signals are cut before it closes, so its last state changes reach none of
        // this window's slots.
        disconnect(m_Session, nullptr, this, nullptr);
        m_Session->close();
        // Reset so the next close is judged afresh.
        m_CloseConfirmed = false;
        return true;
    }
    APP_LOG(2) << "We have an ongoing call, are you sure you wish to close?";
    // The answer arrives later through cbCloseConfirmed() or cbCloseRejected().
    openCloseConfirmation(isOwnerOfGroupSession());
    return false;
}

void CommunicationsWindow::openCloseConfirmation(bool ownerOfGroup)
{
    // A second close while the question is open brings that question forward instead of making
    // another.
    if (m_CloseConfirmation) {
        m_CloseConfirmation->activateWindow();
        return;
    }
    APP_LOG(2) << "Querying confirmation!";
    const QString text = ownerOfGroup
        ? tr("Closing this window will end the communication (stop any sharing and end any call). In some "
             "configurations closing this window will end the communication for all participants.")
        : tr("Closing this window will end the communication.");
    m_CloseConfirmation = Dialogs::MessageWindow::showQuestion(tr("Ending Communication"), text, alwaysOnTopForBoxes(),
                                                               QDialogButtonBox::Cancel, false, false);
    // If no box came back, no buttons or connections are added, and the next close tries again.
    if (!m_CloseConfirmation)
        return;
    // The End button carries the accept role; Cancel comes from showQuestion().
    m_CloseConfirmation->addButton(tr("End"), QDialogButtonBox::AcceptRole, false);
    // Accepting sets m_CloseConfirmed and calls close() again, which now passes handleClose()
    // without asking.
    CONNECT3(this, m_CloseConfirmation.data(), SIGNAL(messageAccepted(bool)), SLOT(cbCloseConfirmed()));
    CONNECT3(this, m_CloseConfirmation.data(), SIGNAL(messageRejected(bool)), SLOT(cbCloseRejected()));
}

void CommunicationsWindow::disconnectDialogSignaling()
{
    APP_LOG(2) << "Disconnecting dialog signaling!";
    if (m_CloseConfirmation) {
        disconnect(m_CloseConfirmation.data(), SIGNAL(messageAccepted(bool)), this, SLOT(cbCloseConfirmed()));
        disconnect(m_CloseConfirmation.data(), SIGNAL(messageRejected(bool)), this, SLOT(cbCloseRejected()));
    }
    // Cleared so the next close opens a new question.
    m_CloseConfirmation = nullptr;
}

void CommunicationsWindow::cbCloseConfirmed()
{
    APP_LOG(2) << "Confirmed!";
    disconnectDialogSignaling();
    m_CloseConfirmed = true;
    close();
}

void CommunicationsWindow::cbCloseRejected()
{
    APP_LOG(2) << "Rejected!";
    // Rejecting only forgets the box; the session stays.
    disconnectDialogSignaling();
}

void CommunicationsWindow::messageSendingFailed()
{
    Dialogs::MessageWindow::showWarning(
        tr("Error Sending Message",
           "ERROR TITLE for Your message could not be sent due to a network issue. Because of this some chat messages "
           "might not be visible in the history."),
        tr("Your message could not be sent due to a network issue. Because of this some chat messages might not be "
           "visible in the history.",
           "ERROR DESCRIPTION Your message could not be sent due to a network issue. Because of this some chat "
           "messages might not be visible in the history."),
        alwaysOnTopForBoxes(), QDialogButtonBox::Ok);
}

// --- scene state ----------------------------------------------------------------------------------------------

QObject* CommunicationsWindow::configXML() const
{
    return m_Factory ? static_cast<QObject*>(m_Factory->getConfigXML()) : nullptr;
}

QAbstractItemModel* CommunicationsWindow::smileysModel() const
{
    // Null when the smileys object is not an item model.
    return qobject_cast<QAbstractItemModel*>(m_Smileys.Ptr());
}

void CommunicationsWindow::setShowOwnVideo(bool show)
{
    if (show == m_ShowOwnVideo)
        return;
    m_ShowOwnVideo = show;
    emit showOwnVideoChanged();
}

bool CommunicationsWindow::audioEnabled() const
{
    Orbic::Configuration::Config* config = m_SessionManager ? m_SessionManager->configuration() : nullptr;
    // False without a session manager or configuration.
    return config && config->value(108).toBool();
}

bool CommunicationsWindow::xmppConnected() const
{
    Orbic::Sessions::SubSession* xmpp = m_SessionManager ? m_SessionManager->xmppSession() : nullptr;
    // False without an XMPP sub-session.
    return xmpp && xmpp->getState() == Orbic::Sessions::SubSession::State(3);
}

QString CommunicationsWindow::ownName() const
{
    auto* own = qobject_cast<Orbic::Contacts::IContact*>(ownContact());
    return own ? own->getDisplayName() : QString();
}

void CommunicationsWindow::setVideoPanelVisible(bool visible)
{
    // Like the other scene setters here, it signals only on a real change.
    if (visible == m_VideoPanelVisible)
        return;
    m_VideoPanelVisible = visible;
    emit videoPanelVisibleChanged(visible);
}

void CommunicationsWindow::setLeftPaneVisible(bool visible)
{
    if (visible == m_LeftPaneVisible)
        return;
    m_LeftPaneVisible = visible;
    emit leftPaneVisibleChanged(visible);
}

// --- following the session further -----------------------------------------------------------------------------

void CommunicationsWindow::backgroundActivateWindow()
{
    if (!m_Session)
        return;
    APP_LOG(0) << "Bringing the communication forward";
    Utils::WindowManager::forceRaiseAllWindowsInFront(this);
}

void CommunicationsWindow::shareActiveInWindow()
{
    // A share that becomes active out of sight alerts with flag 4, so activating the window later
    // maximises it.
    if (m_Session && !isActive())
        addAlert(4);
}

// --- dismissed by a moderator ----------------------------------------------------------------------------------

Dialogs::MessageWindow* CommunicationsWindow::dismissedDialog() const
{
    return m_DismissedDialog.data();
}

bool CommunicationsWindow::showDismissedDialog(const QString& title, const QString& text)
{
    // At most one dismissal notice is open; false tells the caller one is there already.
    if (m_DismissedDialog)
        return false;
    auto* box = new Dialogs::MessageWindow(nullptr, title, text, false, QDialogButtonBox::Ok, alwaysOnTopForBoxes(),
                                           false, false);
    // The box deletes itself on close and the guarded pointer then reads null, so a later
    // dismissal opens a new one.
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_DismissedDialog = box;
    return true;
}

void CommunicationsWindow::onKickedFromChat(QString kickerName)
{
    if (!m_Session)
        return;
    const Orbic::Webcollab::WebcollabBase* share = m_Session->getWebCollab();
    // The share counts when it is active or when its state is anything but 0.
    const bool withShare = m_Session->webCollabActive() || (share && share->getState() != 0);
    const QString title = withShare ? tr("Dismissed from Chat and Share") : tr("Dismissed from Chat");
    const QString text = withShare ? tr("You have been dismissed from chat and share by %1.").arg(kickerName)
                                   : tr("You have been dismissed from chat by %1.").arg(kickerName);
    if (!showDismissedDialog(title, text)) {
        // A notice is open already: it tells the newer story.
        m_DismissedDialog->setWindowTitle(title);
        m_DismissedDialog->setText(text);
    }
    handleDismissedFromSession();
}

void CommunicationsWindow::onKickedFromShare()
{
    if (!m_Session)
        return;
    // A share dismissal while a notice is open changes nothing, not even the session.
    if (showDismissedDialog(tr("Dismissed from Share"), tr("You have been dismissed from share.")))
        handleDismissedFromSession();
}

void CommunicationsWindow::handleDismissedFromSession()
{
    // The session is still ended when the notice could not be made.
    if (!m_DismissedDialog)
        APP_LOG(4) << "m_DismissedDialog failed";
    // Ending what the user was dismissed from needs no question, now or when the window closes.
    m_CloseConfirmed = true;
    if (m_Session) {
        m_Session->closeWebcollab();
        m_Session->closeChat();
    }
    if (m_DismissedDialog)
        m_DismissedDialog->showAndActivate();
    // A coarse timer may fire up to 5% early: the user is promised the full time.
    QTimer::singleShot(KDismissedCloseDelayMs, Qt::PreciseTimer, this, &QWindow::close);
}

} // namespace QML
