#include "Utils/communications_window_manager.h"

#include "Providers/factory.h"
#include "Utils/logging.h"
#include "libqml/window/qml_window.h"
#include "Utils/notification_manager.h"
#include "Utils/screen_share_controller.h"
#include "Utils/window_manager_chat_helper.h"
#include "preferences_watcher.h"

#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {

CommunicationsWindowManager::CommunicationsWindowManager(NotificationManager* notificationManager,
                                                         Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                                         Preferences::Watcher* watcher)
    : QObject(nullptr)
    , m_NotificationManager(notificationManager)
    , m_Contacts(contacts)
    , m_Watcher(watcher)
{
    m_ChatHelper = new WindowManagerChatHelper(notificationManager, this);
}

CommunicationsWindowManager::~CommunicationsWindowManager()
{
    // The newest window goes first.
    while (!m_Windows.isEmpty())
        delete m_Windows.takeLast().data();
}

bool CommunicationsWindowManager::Initialize(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                                             Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys)
{
    if (!session)
        return false;
    m_Session = session;
    m_Factory = factory;
    m_Smileys = smileys;
    m_ChatHelper->Initialize(m_Contacts, session, factory, smileys);
    if (Orbic::Controllers::CommsSessionController* comms = session->commsSessionController()) {
        CONNECT4(comms, SIGNAL(failedToAddContacts(QStringList)), m_ChatHelper, SLOT(failedToAddContacts(QStringList)));
        connect(comms, &Orbic::Controllers::CommsSessionController::sessionCreated, this,
                [this](Orbic::Controllers::CommunicationSession* created, bool) {
                    addScreenShareController(created);
                    connectChatErrors(created);
                    connect(created, &Orbic::Controllers::CommunicationSession::chatActiveChanged, this,
                            [this, created]() { connectChatErrors(created); });
                });
        for (Orbic::Controllers::CommunicationSession* existing : comms->commsList()) {
            addScreenShareController(existing);
            connectChatErrors(existing);
        }
    }
    return true;
}

void CommunicationsWindowManager::addScreenShareController(Orbic::Controllers::CommunicationSession* session)
{
    // The session's screen share (its selector and control panel) lives with the session.
    if (session && !session->findChild<ScreenShareController*>(QString(), Qt::FindDirectChildrenOnly))
        new ScreenShareController(session, m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr, session);
}

ScreenShareController* CommunicationsWindowManager::screenShareController(
    Orbic::Controllers::CommunicationSession* session)
{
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

QList<QML::Window*> CommunicationsWindowManager::getWindows() const
{
    QList<QML::Window*> windows;
    for (const QPointer<QML::Window>& window : m_Windows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

QML::Window* CommunicationsWindowManager::findWindowByCallId(int callId) const
{
    // A window is found through its session's call; no window is made for a session yet, so no call has one.
    Q_UNUSED(callId)
    return nullptr;
}

bool CommunicationsWindowManager::isCallWindowVisible(int callId) const
{
    QML::Window* window = findWindowByCallId(callId);
    return window && window->isVisible();
}

bool CommunicationsWindowManager::ensureCallWindowVisible(int callId, bool accepted)
{
    QML::Window* window = findWindowByCallId(callId);
    if (!window)
        return false;
    const bool bringForward = window->isVisible()
        || (m_Session && m_Session->value(104).toBool() && accepted);
    if (bringForward)
        window->doShowAndActivate(true);
    return bringForward;
}

bool CommunicationsWindowManager::isAnyWindowAlwaysOnTop() const
{
    for (const QPointer<QML::Window>& window : m_Windows) {
        if (window && window->alwaysOnTop())
            return true;
    }
    return false;
}

void CommunicationsWindowManager::connectChatErrors(Orbic::Controllers::CommunicationSession* session)
{
    Orbic::Controllers::ChatInterface* chat = session ? session->getChat() : nullptr;
    if (!chat)
        return;
    connect(chat, &Orbic::Controllers::ChatInterface::authorizationFailed, m_ChatHelper,
            &WindowManagerChatHelper::handleAuthFailError, Qt::UniqueConnection);
}

void CommunicationsWindowManager::closeLastSessionWithChatOnly()
{
    // Closing a session behind a window comes with the communications windows.
    APP_LOG(1) << "Closing the oldest chat-only communication asked for";
}

void CommunicationsWindowManager::checkVoiceMails()
{
    // Calling the voice mail needs the voice-mail source contact, which comes with the communications windows.
    APP_LOG(1) << "Voice mail call asked for";
}

} // namespace Utils
