#include "Utils/window_manager_chat_helper.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/logging.h"
#include "Utils/notification_manager.h"
#include "Utils/sounds_player.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"

#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Webcollab/WebcollabControllerBase.h>

#include <QXmppDataForm.h>

namespace Utils {

namespace {

const char* const KAskBeforeDeletingRoom = "settings/confirmations/deleteChatRoom";

using Orbic::Controllers::CommunicationSession;

} // namespace

WindowManagerChatHelper::WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent)
    : QObject(parent)
    , m_NotificationManager(notificationManager)
{
    m_IncomingMessagePlayer = new Sounds::IncomingMessagePlayer(this);
}

WindowManagerChatHelper::WindowManagerChatHelper(Orbic::Controllers::XmppChatController* chatController,
                                                 QObject* parent)
    : QObject(parent)
    , m_ChatController(chatController)
{
    m_IncomingMessagePlayer = new Sounds::IncomingMessagePlayer(this);
}

WindowManagerChatHelper::~WindowManagerChatHelper() = default;

void WindowManagerChatHelper::Initialize(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                         Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                                         Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys)
{
    m_Contacts = contacts;
    m_SessionManager = session;
    m_Factory = factory;
    m_Smileys = smileys;
    if (Orbic::Controllers::XmppChatController* controller = session ? session->chatController() : nullptr)
        m_ChatController = controller;
}

Orbic::Controllers::XmppChatController* WindowManagerChatHelper::chatController() const
{
    return m_ChatController.data();
}

bool WindowManagerChatHelper::connectChat(CommunicationSession* session, QML::CommunicationsWindow* window)
{
    Orbic::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    if (!chat || !window)
        return false;
    window->setParticipants(session->getParticipants());
    if (!chat->isGroupChat() && !session->getContact())
        return false;
    // Made again whenever the chat returns, so every connection is made once.
    connect(chat, &Orbic::Controllers::ChatInterface::messageSendingFailed, window,
            &QML::CommunicationsWindow::messageSendingFailed, Qt::UniqueConnection);
    connect(window, &QML::CommunicationsWindow::playIncomingMessageSound, m_IncomingMessagePlayer,
            &Sounds::IncomingMessagePlayer::play, Qt::UniqueConnection);
    return true;
}

void WindowManagerChatHelper::showChatNotification(CommunicationSession* session,
                                                   NotificationManager* notificationManager,
                                                   QML::CommunicationsWindow* window)
{
    Orbic::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    if (!session || !chat || !notificationManager || !window) {
        APP_LOG(4) << "function preconditions not met!";
        return;
    }
    const QString reason = chat->getReason();
    if (Orbic::Webcollab::WebcollabControllerBase::containsShareTags(reason) != 0)
        return;
    const bool fileOffer = window->lastItemIsIncomingFileOffer();
    if (!chat->isGroupChat() && reason.isEmpty() && !fileOffer && !session->getWebCollab())
        return;
    QML::CommunicationNotification* notification = notificationManager->createNotification(
        session, fileOffer ? QML::CommunicationNotification::FiletransferNotification
                           : QML::CommunicationNotification::ChatNotification);
    if (!notification)
        return;
    APP_LOG(2) << "Chat notification shown for session " << static_cast<QObject*>(session);
    m_IncomingMessagePlayer->play();
    connect(notification, &QML::CommunicationNotification::chatNotificationAccepted, this,
            &WindowManagerChatHelper::chatNotificationAccepted);
    connect(notification, &QML::CommunicationNotification::chatNotificationIgnored, session,
            &CommunicationSession::closeChat);
    connect(window, &QML::CommunicationsWindow::windowVisible, notification, &QWindow::close);
    connect(chat, &Orbic::Controllers::ChatInterface::closed, notification, &QWindow::close);
}

void WindowManagerChatHelper::showGuestNotification(CommunicationSession* session,
                                                    NotificationManager* notificationManager,
                                                    QML::CommunicationsWindow* window, Orbic::Contacts::ContactPtr guest)
{
    if (!notificationManager)
        return;
    QML::CommunicationNotification* notification =
        notificationManager->createNotification(session, QML::CommunicationNotification::GuestNotification);
    if (!notification)
        return;
    notification->setContact(guest);
    m_IncomingMessagePlayer->play();
    if (Orbic::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr)
        connect(chat, &Orbic::Controllers::ChatInterface::closed, notification, &QWindow::close);
    if (window)
        connect(window, &QML::CommunicationsWindow::windowVisible, notification, &QWindow::close);
}

void WindowManagerChatHelper::chatNotificationAccepted()
{
    auto* notification = qobject_cast<QML::CommunicationNotification*>(sender());
    auto* session = notification ? qobject_cast<CommunicationSession*>(notification->session()) : nullptr;
    if (!session)
        return;
    session->acceptChat();
    emit chatAccepted(session);
}

void WindowManagerChatHelper::deleteRoom(QString roomJid, QString roomName)
{
    APP_ASSERT_RETURN(m_ChatController);
    const bool ask = Orbic::Settings(Orbic::Settings::UserSettings)
                         .value(QLatin1String(KAskBeforeDeletingRoom), true)
                         .toBool();
    if (!ask) {
        m_ChatController->destroyRoom(roomJid);
        return;
    }
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Delete Room?"), tr("Are you sure you want to delete %1?").arg(roomName), false,
        QDialogButtonBox::NoButton, true, false);
    if (!box)
        return;
    box->addButton(tr("Delete"), QDialogButtonBox::YesRole, true);
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, false);
    QPointer<Orbic::Controllers::XmppChatController> controller = m_ChatController;
    // Either answer keeps the user's choice of being asked again.
    connect(box, &Dialogs::MessageWindow::accepted, this, [controller, roomJid](bool accepted, bool neverAskAgain) {
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(KAskBeforeDeletingRoom), !neverAskAgain);
        if (!accepted) {
            APP_LOG(2) << "Deleting the room was cancelled";
            return;
        }
        if (controller)
            controller->destroyRoom(roomJid);
    });
}

} // namespace Utils
