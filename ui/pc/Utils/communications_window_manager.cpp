/*
 * Keeps one communications window per communication session and decides when each is created,
 * shown, notified or deleted. The core's session controller reports new sessions and state
 * changes. sessionCreated builds the window, and sessionStateChanged compares the old and new
 * state bits to start the chat, the share notices and the call, passing chat work to the chat
 * helper and call work to the call helper. Windows are listed in m_Windows, which is kept in step
 * by each window's destroyed signal and by its session's aboutToBeDestroyed. Initialize must run
 * before sessions arrive, because the helpers and the controller connections are set up there. The
 * manager also holds a temporary contact for the voice mail number and an actions provider for it.
 */
#include "Utils/communications_window_manager.h"

#include "application.h"
#include "Providers/factory.h"
#include "Utils/logging.h"
#include "Utils/notification_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/screen_share_controller.h"
#include "Utils/window_manager_chat_helper.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "libqml/style.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabControllerBase.h>

namespace Utils {

namespace {

using Orbic::Controllers::CommunicationSession;

// Short names for the session state bits that newlySet and dropped test.
const uint KChat = CommunicationSession::Chat;
const uint KCall = CommunicationSession::Call;
const uint KShare = CommunicationSession::Webcollab;
const uint KSeveral = CommunicationSession::Group;

// True only when the bit goes from clear to set. For example, old 1 and new 3 with bit 2 give
// true; old 3 and new 3 give false.
bool newlySet(uint oldState, uint newState, uint bit)
{
    return !(oldState & bit) && (newState & bit);
}

// True only when the bit goes from set to clear.
bool dropped(uint oldState, uint newState, uint bit)
{
    return (oldState & bit) && !(newState & bit);
}

} // namespace

// The helpers are children of the manager, so they are deleted with it. The preferences source's
// signal reloads the call helper's preferences.
CommunicationsWindowManager::CommunicationsWindowManager(NotificationManager* notificationManager,
                                                         Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                                         QObject* preferencesSource)
    : QObject(nullptr)
    , m_NotificationManager(notificationManager)
    , m_Contacts(contacts)
{
    m_ChatHelper = new WindowManagerChatHelper(notificationManager, this);
    m_CallHelper = new WindowManagerCallHelper(this);
    if (preferencesSource)
        CONNECT4(preferencesSource, SIGNAL(preferencesChanged()), m_CallHelper, SLOT(onPreferencesChanged()));
}

// Windows are created without a parent, so the manager deletes them itself. Taking each one off
// the list first means the destroyed signal fired during delete leaves comWindowDestroyed nothing
// to remove.
CommunicationsWindowManager::~CommunicationsWindowManager()
{
    // The newest window goes first; each is taken off the list before it goes.
    while (!m_Windows.isEmpty())
        delete m_Windows.takeLast();
    // The voice mail contact is held as a raw pointer and deleted here.
    delete m_VoiceMailSource;
    m_VoiceMailSource = nullptr;
}

QVariant CommunicationsWindowManager::configValue(const Orbic::Sessions::SessionManagerBase* session, int id)
{
    // The session's value comes first, then the application config. When neither has one, the
    // result is an invalid QVariant, which toBool reads as false and toString as empty.
    QVariant value = session ? session->value(id) : QVariant();
    if (!value.isValid()) {
        Application* app = Application::instance();
        if (const Orbic::Configuration::Config* config = app ? app->getConfig() : nullptr)
            value = config->value(id);
    }
    return value;
}

QVariant CommunicationsWindowManager::configValue(int id) const
{
    return configValue(m_Session, id);
}

bool CommunicationsWindowManager::Initialize(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                                             Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys)
{
    // Session and factory are stored even when null. A null session returns false before any
    // helper is initialized or any connection is made.
    m_Session = session;
    m_Factory = factory;
    if (!session)
        return false;
    m_Smileys = smileys;

    // The helpers are initialized before the connections, so they are ready when the first signals
    // arrive.
    m_ChatHelper->Initialize(m_Contacts, session, factory, smileys);
    m_CallHelper->Initialize(session, factory, this, m_NotificationManager);

    CONNECT4(m_ChatHelper, SIGNAL(chatAccepted(Orbic::Controllers::CommunicationSession*)), this,
             SLOT(showCommsWindow(Orbic::Controllers::CommunicationSession*)));
    if (Orbic::Controllers::CommsSessionController* comms = session->commsSessionController()) {
        CONNECT4(comms, SIGNAL(sessionCreated(Orbic::Controllers::CommunicationSession*, bool)), this,
                 SLOT(sessionCreated(Orbic::Controllers::CommunicationSession*, bool)));
        CONNECT4(comms, SIGNAL(sessionReady(Orbic::Controllers::CommunicationSession*)), this,
                 SLOT(showCommsWindow(Orbic::Controllers::CommunicationSession*)));
        CONNECT4(comms, SIGNAL(failedToAddContacts(QStringList)), m_ChatHelper, SLOT(failedToAddContacts(QStringList)));
        // A chat that fails to join its room reaches the chat helper, also when the chat comes later.
        connect(comms, &Orbic::Controllers::CommsSessionController::sessionCreated, this,
                [this](Orbic::Controllers::CommunicationSession* created, bool) {
                    addScreenShareController(created);
                    connectChatErrors(created);
                    connect(created, &Orbic::Controllers::CommunicationSession::chatActiveChanged, this,
                            [this, created]() { connectChatErrors(created); });
                });
        // Sessions that already exist get the same screen share and chat-error setup, but no
        // window, because they never pass through sessionCreated.
        for (Orbic::Controllers::CommunicationSession* existing : comms->commsList()) {
            addScreenShareController(existing);
            connectChatErrors(existing);
        }
        // The answer goes back through the reference: the connection must be direct.
        CONNECT5(comms, SIGNAL(checkShareAutoAccept(Orbic::Controllers::CommunicationSession*, bool&)), this,
                 SLOT(checkShareAutoAccept(Orbic::Controllers::CommunicationSession*, bool&)), Qt::DirectConnection);
    }

    // Does nothing unless config 151 yields a non-empty number and a contacts store exists.
    setupVoiceMailSource();

    // The background colour is set once now and again each time the style's colours change.
    if (session->webcollabController()) {
        if (QML::Style* style = QML::Style::instance())
            CONNECT4(style, SIGNAL(colorsChanged()), this, SLOT(onStyleChanged()));
        onStyleChanged();
    }

    if (Application* app = Application::instance()) {
        // When the chat helper reports a new project room, the main window shows its rooms list.
        if (QML::MainWindow* main = app->getMainWindow().data())
            CONNECT4(m_ChatHelper, SIGNAL(projectRoomCreated()), main, SLOT(showRoomsList()));
    }
    return true;
}

// Does nothing if the session already has a direct-child controller, so the call from the lambda
// and the call from the loop never create two. The session is the controller's parent, so the
// controller is deleted with the session.
void CommunicationsWindowManager::addScreenShareController(Orbic::Controllers::CommunicationSession* session)
{
    // The session's screen share (its selector and control panel) lives with the session.
    if (session && !session->findChild<ScreenShareController*>(QString(), Qt::FindDirectChildrenOnly))
        new ScreenShareController(session, m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr, session);
}

ScreenShareController* CommunicationsWindowManager::screenShareController(
    Orbic::Controllers::CommunicationSession* session)
{
    // Only direct children are searched, matching how addScreenShareController creates them.
    return session ? session->findChild<ScreenShareController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

Orbic::Sessions::SessionManagerBase* CommunicationsWindowManager::session() const
{
    return m_Session;
}

Providers::Factory* CommunicationsWindowManager::factory() const
{
    return m_Factory;
}

NotificationManager* CommunicationsWindowManager::notificationManager() const
{
    return m_NotificationManager;
}

// --- voice mail -----------------------------------------------------------------------------------------------------

void CommunicationsWindowManager::setupVoiceMailSource()
{
    // An empty value or a missing store leaves any earlier source and provider as they were.
    const QString number = configValue(151).toString();
    Orbic::Contacts::Contacts* store = m_Contacts.Ptr();
    if (number.isEmpty() || !store)
        return;
    // If the store returns the same contact it is kept; otherwise the previous one is deleted and
    // replaced, so running setup again does not leak.
    Orbic::Contacts::IContact* contact = store->createContact(-1);
    if (contact != m_VoiceMailSource) {
        delete m_VoiceMailSource;
        m_VoiceMailSource = contact;
    }
    if (!m_VoiceMailSource)
        return;
    // The number goes into the work phone field of the temporary contact that becomes the
    // provider's action source.
    m_VoiceMailSource->setTemporary(true);
    m_VoiceMailSource->setField(Orbic::Contacts::Properties::WorkPhone, number);
    if (m_Factory) {
        // A new provider is created each time setup runs with a factory.
        m_VoiceMailProvider = m_Factory->createActionsProvider(this, true);
        if (m_VoiceMailProvider)
            m_VoiceMailProvider->setActionSource(m_VoiceMailSource);
    }
}

Orbic::Contacts::IContact* CommunicationsWindowManager::getVoiceMailSource() const
{
    return m_VoiceMailSource;
}

Orbic::Actions::Provider* CommunicationsWindowManager::getVoiceMailProvider() const
{
    return m_VoiceMailProvider.data();
}

void CommunicationsWindowManager::checkVoiceMails()
{
    Orbic::Actions::Provider* provider = m_VoiceMailProvider.data();
    if (!provider)
        return;
    using Orbic::Actions::Action;
    // When config 108 is true, a video call is used if the provider has it and it is enabled,
    // otherwise a plain call; when it is false, the call is placed from the phone.
    if (configValue(108).toBool()) {
        if (provider->hasAction(Action::VideoCall) && provider->isActionEnabled(Action::VideoCall))
            provider->triggerAction(Action::VideoCall);
        else
            provider->triggerAction(Action::Call);
        return;
    }
    provider->triggerAction(Action::CallFromPhone);
}

void CommunicationsWindowManager::onStyleChanged()
{
    Orbic::Webcollab::WebcollabControllerBase* webcollab = m_Session ? m_Session->webcollabController() : nullptr;
    // Logs and returns when there is no session or it has no web collaboration controller.
    if (!webcollab) {
        APP_LOG(4) << "m_Session && m_Session->webcollabController()" << " failed";
        return;
    }
    if (QML::Style* style = QML::Style::instance())
        webcollab->setBackgroundColor(style->getColor(QStringLiteral("darkBackground")));
}

// --- sessions -------------------------------------------------------------------------------------------------------

void CommunicationsWindowManager::sessionCreated(CommunicationSession* session, bool incoming)
{
    APP_LOG(2) << "Session created: " << static_cast<QObject*>(session) << (incoming ? " (incoming)" : " (outgoing)");
    // The log line above runs even for a null session; nothing else does.
    if (!session)
        return;
    CONNECT4(session,
             SIGNAL(sessionStateChanged( Orbic::Controllers::CommunicationSession *, unsigned int, unsigned int, bool, bool )),
             this, SLOT(sessionStateChanged(Orbic::Controllers::CommunicationSession*, uint, uint, bool, bool)));
    CONNECT4(session, SIGNAL(showGuestNotification(Orbic::Controllers::CommunicationSession*, Orbic::Contacts::ContactPtr)),
             this, SLOT(displayGuestNotification(Orbic::Controllers::CommunicationSession*, Orbic::Contacts::ContactPtr)));
    CONNECT4(session, SIGNAL(hideGuestNotification(Orbic::Controllers::CommunicationSession*, Orbic::Contacts::ContactPtr)),
             this, SLOT(destroyGuestNotification(Orbic::Controllers::CommunicationSession*, Orbic::Contacts::ContactPtr)));
    // This connection is made only while config 104 is false.
    if (!configValue(104).toBool())
        CONNECT4(session, SIGNAL(hasAssociatedFirstCallChanged()), this, SLOT(onAssociatedFirstCallChanged()));

    // Incoming sessions never show their window here. When the chat path runs, the window is
    // created first so that showNotification can find it through findWindow; the call path's
    // notification goes through the call helper, which takes only the session.
    if (incoming) {
        // The pop-up comes first for a call that rings already; the window stays hidden either way.
        if (session->callActive()) {
            showNotification(session);
            createCommsWindow(session);
        } else {
            createCommsWindow(session);
            showNotification(session);
        }
        return;
    }

    createCommsWindow(session);
    // An outgoing window comes forward when config 104 is true, or when the session is more than
    // an audio call and config 404 is true.
    const bool comesForward = configValue(104).toBool() || (!session->isOnlyAudioCall() && configValue(404).toBool());
    // An ordinary chat room comes up when the controller reports it ready (sessionReady).
    const Orbic::Controllers::ChatInterface* chat = session->getChatInterface();
    // Such rooms wait for the controller's sessionReady signal, which is connected to
    // showCommsWindow.
    const bool waitsForReady = chat && chat->isGroupChat() && chat->isRoom() && !chat->isVuDevoChat()
        && !chat->isBroadcast();
    if (comesForward && !waitsForReady)
        showCommsWindow(session);
}

void CommunicationsWindowManager::sessionStateChanged(CommunicationSession* session, uint oldState, uint newState,
                                                      bool incoming, bool transferred)
{
    // Sessions without a window are ignored, such as those that existed before Initialize.
    QML::CommunicationsWindow* window = findWindow(session);
    if (!window)
        return;

    // 1. The chat begins.
    if (newlySet(oldState, newState, KChat)) {
        m_ChatHelper->connectChat(session, window);
        window->ActivateChat();
        Orbic::Controllers::ChatInterface* chat = session->getChatInterface();
        // An incoming chat in a hidden window gets a notification. Otherwise the chat is accepted
        // and the window shown, except that a chat of type 1 is neither accepted nor shown here.
        if (!window->isVisible() && incoming) {
            m_ChatHelper->showChatNotification(session, m_NotificationManager, window);
        } else if (chat && chat->getChatType() != 1) {
            session->acceptChat();
            window->showAndActivate();
        }
    }

    // 2. The share's notices.
    if (Orbic::Webcollab::WebcollabBase* share = session->getWebCollab()) {
        // When the share starts, notices are added according to ownership; when the share bit
        // drops, or the share's state is 0, they are removed.
        if (newlySet(oldState, newState, KShare))
            window->AddShareNotifications(share->isOwner());
        else if (dropped(oldState, newState, KShare) || share->getState() == 0)
            window->RemoveShareNotifications();
    }

    // 3. A call begins (also when an existing call joins a session that gains several parties).
    const Orbic::MediaEngine::Call call = session->getCall();
    if (call) {
        // Example: old Call and new Call|Group counts as a start, as does old 0 and new Call; old
        // Call and new Call does not.
        const bool callStarts = newlySet(oldState, newState, KCall)
            || ((oldState & KCall) && (newState & KCall) && newlySet(oldState, newState, KSeveral));
        if (callStarts) {
            m_CallHelper->connectCallWindow(session, window);
            if (incoming) {
                if (!window->isVisible())
                    showNotification(session);
                m_CallHelper->startIncomingRinger(call.Ptr());
            }
            window->ActivateCall();
        } else if (call->hasVideo()) {
            m_CallHelper->connectCallWindow(session, window);
        }
    }

    // 4. The window's view of the session.
    window->updateSession();

    // 5. What the user started comes forward; what the other side started waits for the user.
    if (!incoming && newState != 0 && newState != KSeveral && (!transferred || configValue(104).toBool()))
        window->showAndActivate();
}

void CommunicationsWindowManager::createCommsWindow(CommunicationSession* session)
{
    // At most one window per session; a second call for the same session does nothing.
    if (!session || findWindow(session))
        return;
    // The window has no parent; it is deleted by the destructor or by sessionDestroyed.
    auto* window = new QML::CommunicationsWindow(m_Session, session, m_Factory, m_Factory && m_Factory->isWindowAlwaysOnTop(),
                                                 m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr,
                                                 nullptr);
    connectCommonSignals(window);
    m_Windows.append(window);
    window->Activate();
    m_CallHelper->connectSignals(session);
    // Participants are handed to the window only when the session has a glint handler.
    if (session->getGlintHandler())
        window->setParticipants(session->getParticipants());
    if (Orbic::Controllers::ChatInterface* chat = session->getChatInterface()) {
        // The chat is initialized before it is connected and activated.
        chat->initialize(false);
        m_ChatHelper->connectChat(session, window);
        window->ActivateChat();
    }
    if (session->getCall()) {
        m_CallHelper->connectCallWindow(session, window);
        window->ActivateCall();
    }
}

void CommunicationsWindowManager::connectCommonSignals(QML::CommunicationsWindow* window)
{
    // Keeps m_Windows in step when a window is deleted by other code.
    CONNECT4(window, SIGNAL(destroyed(QObject*)), this, SLOT(comWindowDestroyed(QObject*)));
    CONNECT4(window, SIGNAL(startFileTransfer(Orbic::Controllers::ChatInterface*, QString)), this,
             SIGNAL(startFileTransfer(Orbic::Controllers::ChatInterface*, QString)));
    CONNECT4(window, SIGNAL(addParticipant(Orbic::Controllers::CommunicationSession*, QString, int)), this,
             SLOT(addParticipant(Orbic::Controllers::CommunicationSession*, QString, int)));
    CONNECT4(this, SIGNAL(primarySortFieldChanged()), window, SLOT(primarySortFieldChanged()));
    // When the session is about to be destroyed, sessionDestroyed deletes this window.
    if (CommunicationSession* session = window->session())
        CONNECT4(session, SIGNAL(aboutToBeDestroyed()), this, SLOT(sessionDestroyed()));
    CONNECT4(window,
             SIGNAL(preferencesActivated(Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                                         Utils::Settings::SettingsItemTextId::Value)),
             this,
             SIGNAL(openPreferences(Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                                    Utils::Settings::SettingsItemTextId::Value)));
}

void CommunicationsWindowManager::showNotification(CommunicationSession* session)
{
    APP_LOG(2) << "Notification for session " << static_cast<QObject*>(session);
    if (!session)
        return;
    // A call takes precedence over a chat; a session with neither gets no notification.
    if (session->callActive())
        m_CallHelper->showCallNotification(session);
    else if (session->chatActive())
        m_ChatHelper->showChatNotification(session, m_NotificationManager, findWindow(session));
}

void CommunicationsWindowManager::showCommsWindow(CommunicationSession* session)
{
    if (QML::CommunicationsWindow* window = findWindow(session))
        window->showAndActivate();
}

void CommunicationsWindowManager::onAssociatedFirstCallChanged()
{
    auto* session = qobject_cast<CommunicationSession*>(sender());
    if (session && session->getHasAssociatedFirstCall())
        showCommsWindow(session);
}

void CommunicationsWindowManager::showCommsWindowsWithPendingAlert()
{
    // Loops over a copy, so changes to m_Windows while windows are shown do not affect the loop.
    const QList<QML::CommunicationsWindow*> windows = m_Windows;
    for (QML::CommunicationsWindow* window : windows) {
        if (window->isAlertPending()) {
            window->showAndActivate();
            window->setAlertPending(false);
        }
    }
}

void CommunicationsWindowManager::closeLastSessionWithChatOnly()
{
    APP_LOG(2) << "Max amount of comms sessions reached, trying to close existing";
    // Windows are appended, so the oldest session that has no call, Vexa call or web collaboration
    // is closed. At most one is closed; if none qualifies, nothing happens.
    for (QML::CommunicationsWindow* window : qAsConst(m_Windows)) {
        CommunicationSession* session = window->session();
        if (session && !session->callActive() && !session->vexaCallActive() && !session->webCollabActive()) {
            session->close();
            return;
        }
    }
}

// Removes every entry with that address, walking backwards so removals do not skip entries.
void CommunicationsWindowManager::comWindowDestroyed(QObject* window)
{
    // The window is being destroyed: only its address is compared.
    for (int i = m_Windows.size() - 1; i >= 0; --i) {
        if (static_cast<QObject*>(m_Windows.at(i)) == window)
            m_Windows.removeAt(i);
    }
}

void CommunicationsWindowManager::sessionDestroyed()
{
    Lattix::Core::Logging::CTraceScope trace("Utils::CommunicationsWindowManager::sessionDestroyed", __FILE__, __LINE__,
                                             false, "AppLogger");
    QObject* source = sender();
    // Only the first window whose session sent the signal is removed, then deleted; removing it
    // first leaves its destroyed signal nothing to do.
    for (int i = 0; i < m_Windows.size(); ++i) {
        QML::CommunicationsWindow* window = m_Windows.at(i);
        if (static_cast<QObject*>(window->session()) == source) {
            m_Windows.removeAt(i);
            delete window;
            return;
        }
    }
}

void CommunicationsWindowManager::addParticipant(CommunicationSession* session, QString uri, int contactId)
{
    if (!session)
        return;
    // A contactId of -1 means no id was given: the URI is resolved to a contact, and a temporary
    // contact gets the URI as its work phone. If the id is still -1, nothing is added.
    if (contactId == -1) {
        Orbic::Contacts::Contacts* store = m_Contacts.Ptr();
        Orbic::Contacts::IContact* contact = store ? store->getCreateContact(uri, true, false) : nullptr;
        if (contact) {
            if (contact->isTemporary())
                contact->setField(Orbic::Contacts::Properties::WorkPhone, uri);
            contactId = contact->getId();
        }
    }
    if (contactId == -1)
        return;
    session->addParticipants(QString::number(contactId), uri);
}

// Does nothing with its arguments.
void CommunicationsWindowManager::upgradeToConferenceCall(QList<Lattix::Sip::UriPtr> uris, int type)
{
    // Merging calls is the core's own action.
    Q_UNUSED(uris)
    Q_UNUSED(type)
}

void CommunicationsWindowManager::checkShareAutoAccept(CommunicationSession* session, bool& allowAutoAccept)
{
    // A visible window allows auto-accept and a hidden one forbids it; with no window the caller's
    // value stands. When it ends up false, a chat notification is shown, with a null window if
    // none exists.
    QML::CommunicationsWindow* window = findWindow(session);
    if (window)
        allowAutoAccept = window->isVisible();
    if (!allowAutoAccept)
        m_ChatHelper->showChatNotification(session, m_NotificationManager, window);
}

void CommunicationsWindowManager::displayGuestNotification(CommunicationSession* session,
                                                           Orbic::Contacts::ContactPtr contact)
{
    APP_LOG(1) << "Guest request in session " << static_cast<QObject*>(session);
    QML::CommunicationsWindow* window = findWindow(session);
    // The guest notification needs both an active chat and a window.
    if (session && session->chatActive() && window)
        m_ChatHelper->showGuestNotification(session, m_NotificationManager, window, contact);
}

void CommunicationsWindowManager::destroyGuestNotification(CommunicationSession* session,
                                                           Orbic::Contacts::ContactPtr contact)
{
    APP_LOG(1) << "Guest request ended in session " << static_cast<QObject*>(session);
    if (m_NotificationManager)
        m_NotificationManager->closeGuestNotification(session, contact);
}

// --- lookups --------------------------------------------------------------------------------------------------------

QList<QML::Window*> CommunicationsWindowManager::getWindows() const
{
    // Copies the list while upcasting each window to the base window type.
    QList<QML::Window*> windows;
    for (QML::CommunicationsWindow* window : m_Windows)
        windows.append(window);
    return windows;
}

QML::CommunicationsWindow* CommunicationsWindowManager::findWindow(const CommunicationSession* session) const
{
    if (!session)
        return nullptr;
    // Linear search; the first window whose session matches wins.
    for (QML::CommunicationsWindow* window : m_Windows) {
        if (window->session() == session)
            return window;
    }
    return nullptr;
}

QML::CommunicationsWindow* CommunicationsWindowManager::findWindowByCallId(int callId) const
{
    // Windows without a session or a call are skipped.
    for (QML::CommunicationsWindow* window : m_Windows) {
        CommunicationSession* session = window->session();
        const Orbic::MediaEngine::Call call = session ? session->getCall() : Orbic::MediaEngine::Call();
        if (call && call->getCallId() == callId)
            return window;
    }
    return nullptr;
}

bool CommunicationsWindowManager::isCallWindowVisible(int callId) const
{
    QML::CommunicationsWindow* window = findWindowByCallId(callId);
    return window && window->isVisible();
}

bool CommunicationsWindowManager::ensureCallWindowVisible(int callId, bool accepted)
{
    QML::CommunicationsWindow* window = findWindowByCallId(callId);
    if (!window)
        return false;
    // The window is brought forward if it is already visible, or if config 104 is true and the
    // call was accepted; the return value says whether it was.
    const bool bringForward = window->isVisible() || (configValue(104).toBool() && accepted);
    if (bringForward)
        window->doShowAndActivate(true);
    return bringForward;
}

bool CommunicationsWindowManager::isAnyWindowAlwaysOnTop() const
{
    for (QML::CommunicationsWindow* window : m_Windows) {
        if (window->alwaysOnTop())
            return true;
    }
    return false;
}

void CommunicationsWindowManager::connectChatErrors(Orbic::Controllers::CommunicationSession* session)
{
    Orbic::Controllers::ChatInterface* chat = session ? session->getChat() : nullptr;
    if (!chat)
        return;
    // Qt::UniqueConnection makes repeated calls for the same chat harmless.
    connect(chat, &Orbic::Controllers::ChatInterface::authorizationFailed, m_ChatHelper,
            &WindowManagerChatHelper::handleAuthFailError, Qt::UniqueConnection);
}

} // namespace Utils
