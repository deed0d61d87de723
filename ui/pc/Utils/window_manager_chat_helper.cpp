/*
 * Handles the chat half of the communications-window manager. Initialize stores the contacts,
 * session manager, factory and smileys, and connects the session's XMPP chat controller to this
 * helper; later calls read those parts through guarded pointers. connectChat builds a message
 * model for a session's window, and the notification methods raise pop-ups. Accepting a chat
 * pop-up comes back through chatNotificationAccepted and leaves as chatAccepted. Each room form
 * from the controller opens one ConfigureRoom window, which stays in m_ConfigWindows under its
 * room JID until its destroyed signal removes it. Error slots turn controller failures into
 * message boxes.
 */
#include "Utils/window_manager_chat_helper.h"

#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Models/Chat/message_model.h"
#include "Utils/logging.h"
#include "Utils/notification_manager.h"
#include "Utils/sounds_player.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "Widgets/Conference/xmpp_password_dialog.h"

#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Services/Xmpp/XmppJidValidator.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/VuDevo/Controller.h>
#include <Orbic/Webcollab/WebcollabControllerBase.h>

namespace Utils {

namespace {

// User setting read by deleteRoom; a missing value counts as true, so the delete confirmation
// shows unless the user turned it off.
const char* const KAskBeforeDeletingRoom = "settings/confirmations/deleteChatRoom";
// Core configuration: how many messages of a room's history newcomers see.
const int KRoomHistoryLength = 87;
// The room type of ad-hoc group chats, which have no configuration of their own.
const int KGroupChatRoomType = 1;

// Core configuration: links in chat messages are off.
const int KLinksDisabled = 162;

using Orbic::Controllers::CommunicationSession;

} // namespace

WindowManagerChatHelper::WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent)
    : QObject(parent)
    , m_NotificationManager(notificationManager)
{
    // Registered by name so queued and string-based connections, such as the CONNECT4 ones below
    // that pass a QXmppDataForm, can carry these types.
    qRegisterMetaType<QXmppDataForm>("QXmppDataForm");
    qRegisterMetaType<Orbic::Controllers::ChatError::ChatRoomJoinError>(
        "Orbic::Controllers::ChatError::ChatRoomJoinError");
    // Owned through the QObject parent, so it lives as long as the helper; connectChat and both
    // pop-up methods share this one player.
    m_IncomingMessagePlayer = new Sounds::IncomingMessagePlayer(this);
}

WindowManagerChatHelper::~WindowManagerChatHelper() = default;

void WindowManagerChatHelper::Initialize(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                         Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                                         Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys)
{
    // Stored before the chat-controller check, so a session without rooms still leaves contacts,
    // factory and smileys for connectChat and the dialogs.
    m_Contacts = contacts;
    m_SessionManager = session;
    m_Factory = factory;
    m_Smileys = smileys;
    // With a null session or no chat controller, nothing is connected, so room forms, member lists
    // and room failures never reach this helper.
    Orbic::Controllers::XmppChatController* rooms = session ? session->chatController() : nullptr;
    if (!rooms)
        return;
    using Rooms = Orbic::Controllers::XmppChatController;
    // The password prompt made in handleAuthFailError feeds these re-emitted signals, which carry
    // its answer on to the controller.
    connect(this, &WindowManagerChatHelper::passwordEnterCanceled, rooms, &Rooms::passwordEnterCanceled);
    connect(this, &WindowManagerChatHelper::passwordEntered, rooms, &Rooms::passwordEntered);
    connect(rooms, &Rooms::xmppRoomConfigReceived, this, &WindowManagerChatHelper::xmppRoomConfigReceived);
    // roomConfigured is emitted by roomConfigAccepted when the user accepts a ConfigureRoom
    // window.
    connect(this, &WindowManagerChatHelper::roomConfigured, rooms, &Rooms::roomConfigured);
    connect(rooms, &Rooms::roomDestructionFailed, this, &WindowManagerChatHelper::roomDestructionFailed);
    connect(rooms, &Rooms::roomConfigurationForbidden, this, &WindowManagerChatHelper::roomConfigurationForbidden);
    connect(rooms, &Rooms::memberListReceived, this, &WindowManagerChatHelper::onMemberListReceived);
}

Dialogs::ConfigureRoom* WindowManagerChatHelper::configWindow(const QString& roomJid) const
{
    // Looks up without inserting, so asking about an unknown JID leaves the map unchanged.
    return m_ConfigWindows.value(roomJid, nullptr);
}

bool WindowManagerChatHelper::alwaysOnTop() const
{
    // m_Factory is a QPointer, so a factory that was never given, or was destroyed after
    // Initialize, reads as not always-on-top.
    return m_Factory && m_Factory->isWindowAlwaysOnTop();
}

void WindowManagerChatHelper::showCritical(const QString& title, const QString& text)
{
    // Shown without a parent and with only the Ok button.
    Dialogs::MessageWindow* box =
        Dialogs::MessageWindow::showCritical(title, text, alwaysOnTop(), QDialogButtonBox::Ok, nullptr);
    if (box)
        CONNECT4(this, SIGNAL(destroyed()), box, SLOT(close()));
}

// ---- chats and their pop-ups ------------------------------------------------------------------------------------

bool WindowManagerChatHelper::connectChat(CommunicationSession* session, QML::CommunicationsWindow* window)
{
    // A session without a chat interface, or a missing window, returns false before the window is
    // touched.
    Orbic::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    if (!chat || !window)
        return false;
    // Participants are given before the one-to-one contact check, so a one-to-one chat whose
    // contact is missing returns false with only this step done.
    window->setParticipants(session->getParticipants());
    // Core configuration 162 turns the links in messages off.
    const bool linksEnabled = !(m_SessionManager && m_SessionManager->value(KLinksDisabled).toBool());
    // Stays null for group chats and when there is no transfer controller, so the model then shows
    // no file transfers.
    Orbic::Models::FTModel* transfers = nullptr;
    if (!chat->isGroupChat()) {
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(session->getContact());
        if (!contact)
            return false;
        if (Orbic::Controllers::FtController* ft = m_SessionManager ? m_SessionManager->ftController() : nullptr)
            transfers = ft->getCreateFTModel(contact);
    }
    // Parented to the window, so it is deleted with it; each call builds a fresh model with its
    // own typers and rejection connections.
    auto* model = new Models::Chat::MessageModel(chat->getChatModel(), transfers, m_Contacts, linksEnabled, window);
    model->setParticipants(session->getParticipants());
    model->setSmileys(m_Smileys);
    connect(chat, &Orbic::Controllers::ChatInterface::typersChanged, model, &Models::Chat::MessageModel::typersChanged);
    connect(chat, &Orbic::Controllers::ChatInterface::ftRejectedByExtension, model,
            &Models::Chat::MessageModel::onFtRejectedByExtension);
    window->setMessageModel(model);
    window->setSmileys(m_Smileys);
    // Made again whenever the chat returns, so every connection is made once.
    connect(chat, &Orbic::Controllers::ChatInterface::authorizationFailed, this,
            &WindowManagerChatHelper::handleAuthFailError, Qt::UniqueConnection);
    // Targets the long-lived window rather than the new model, so UniqueConnection keeps a
    // repeated connectChat from delivering each sending failure twice.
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
    // The chat's reason text decides both the share-tag exit and, for one-to-one chats, whether
    // there is anything to show.
    const QString reason = chat->getReason();
    // Any non-zero result ends here, before the file-offer check, so such a chat gets no pop-up
    // and no sound even with an offer pending.
    if (Orbic::Webcollab::WebcollabControllerBase::containsShareTags(reason) != 0)
        return;
    const bool fileOffer = window->lastItemIsIncomingFileOffer();
    // One-to-one chats need a reason, an incoming file offer as the window's last item, or a
    // web-collaboration part; group chats need none. Example: one-to-one, empty reason, no offer,
    // no web collaboration returns here silently.
    if (!chat->isGroupChat() && reason.isEmpty() && !fileOffer && !session->getWebCollab())
        return;
    // A file offer picks the file-transfer kind of pop-up; every other case picks the chat kind.
    QML::CommunicationNotification* notification = notificationManager->createNotification(
        session, fileOffer ? QML::CommunicationNotification::FiletransferNotification
                           : QML::CommunicationNotification::ChatNotification);
    // The sound plays only after a pop-up was really made, so a refused notification stays silent.
    if (!notification)
        return;
    APP_LOG(2) << "Chat notification shown for session " << static_cast<QObject*>(session);
    m_IncomingMessagePlayer->play();
    // Accepting goes through this helper, which finds the session from the sender; ignoring closes
    // the chat directly on the session.
    connect(notification, &QML::CommunicationNotification::chatNotificationAccepted, this,
            &WindowManagerChatHelper::chatNotificationAccepted);
    connect(notification, &QML::CommunicationNotification::chatNotificationIgnored, session,
            &CommunicationSession::closeChat);
    // The pop-up closes itself once the window becomes visible or the chat closes, so it does not
    // outlive the reason it was shown.
    connect(window, &QML::CommunicationsWindow::windowVisible, notification, &QWindow::close);
    connect(chat, &Orbic::Controllers::ChatInterface::closed, notification, &QWindow::close);
}

void WindowManagerChatHelper::showGuestNotification(CommunicationSession* session,
                                                    NotificationManager* notificationManager,
                                                    QML::CommunicationsWindow* window, Orbic::Contacts::ContactPtr guest)
{
    // Only the notification manager is required; session and window are checked just where they
    // are used below.
    if (!notificationManager)
        return;
    QML::CommunicationNotification* notification =
        notificationManager->createNotification(session, QML::CommunicationNotification::GuestNotification);
    if (!notification)
        return;
    // The guest contact is set before the sound plays, so the pop-up shows who is asking.
    notification->setContact(guest);
    m_IncomingMessagePlayer->play();
    // Without a chat or a window, the matching auto-close connection is skipped and the pop-up
    // stays until closed some other way.
    if (Orbic::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr)
        connect(chat, &Orbic::Controllers::ChatInterface::closed, notification, &QWindow::close);
    if (window)
        connect(window, &QML::CommunicationsWindow::windowVisible, notification, &QWindow::close);
}

void WindowManagerChatHelper::chatNotificationAccepted()
{
    // Works only when the sender is a pop-up from showChatNotification; from any other sender both
    // casts give null and nothing happens.
    auto* notification = qobject_cast<QML::CommunicationNotification*>(sender());
    auto* session = notification ? qobject_cast<CommunicationSession*>(notification->session()) : nullptr;
    if (!session)
        return;
    // The chat is accepted before chatAccepted is emitted, so receivers find it already accepted.
    session->acceptChat();
    emit chatAccepted(session);
}

// ---- configuration windows ---------------------------------------------------------------------------------------

void WindowManagerChatHelper::xmppRoomConfigReceived(QString roomJid, QXmppDataForm configuration,
                                                     Orbic::Controllers::XmppChat* chat)
{
    // Room forms of VuDevo chats are not offered for editing: the user gets an information notice,
    // and the chat, when given, is closed.
    Orbic::VuDevo::Controller* vuDevo = m_SessionManager ? m_SessionManager->vudevoController() : nullptr;
    if (vuDevo && vuDevo->isVuDevoChat(roomJid)) {
        Dialogs::MessageWindow::showInformation(
            tr("Unable to Join"),
            tr("It seems the room you have selected has not been configured. We are sorry for the inconvenience."),
            alwaysOnTop(), 0, QDialogButtonBox::Ok, false, nullptr);
        if (chat)
            chat->close();
        return;
    }
    // A second form for a room whose window is open only brings that window forward; the new form
    // is dropped.
    if (Dialogs::ConfigureRoom* open = m_ConfigWindows.value(roomJid, nullptr)) {
        open->showAndActivate();
        return;
    }
    // Ad-hoc group chats get no configuration window at all.
    if (Orbic::Services::Xmpp::XmppJidValidator().getRoomType(roomJid) == KGroupChatRoomType)
        return;

    // Create mode needs a chat in Created status; a null chat, or any other status, means editing
    // an existing room.
    const bool createMode = chat && chat->getStatus() == Orbic::Controllers::ChatInterface::Created;
    // Falls back to 0 when there is no session manager.
    const int maxHistory = m_SessionManager ? m_SessionManager->value(KRoomHistoryLength).toInt() : 0;
    // Parentless window; the destroyed connection below removes its map entry, so a deleted window
    // does not stay in m_ConfigWindows.
    auto* window = new Dialogs::ConfigureRoom(roomJid, configuration, createMode, maxHistory, m_Contacts, nullptr);

    if (Orbic::Sessions::SubSession* xmpp = m_SessionManager ? m_SessionManager->xmppSession() : nullptr) {
        // Lets the window follow state changes of the XMPP connection while it is open.
        CONNECT4(xmpp, SIGNAL(stateChanged(const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)),
                 window,
                 SLOT(onXmppSessionStateChanged(const Orbic::Sessions::SubSession*,
                                                Orbic::Sessions::SubSession::State)));
    }
    CONNECT4(window, SIGNAL(roomConfigAccepted(QString, QXmppDataForm, bool)), this,
             SLOT(roomConfigAccepted(QString, QXmppDataForm, bool)));
    CONNECT4(window, SIGNAL(destroyed(QObject*)), this, SLOT(roomConfigDestroyed(QObject*)));
    // A new room has no members to fetch; when editing, the member list is requested, and its
    // reply reaches onMemberListReceived, which finds this window by JID.
    if (createMode) {
        // Cancelling abandons the new room.
        CONNECT4(window, SIGNAL(roomConfigCanceled(const QString&)), chat, SLOT(close()));
    } else if (Orbic::Controllers::XmppChatController* rooms =
                   m_SessionManager ? m_SessionManager->chatController() : nullptr) {
        rooms->requestRoomMembers(roomJid);
        CONNECT4(window, SIGNAL(removeParticipants(QString, QStringList)), rooms,
                 SLOT(removeParticipantsFromChat(QString, QStringList)));
    }
    // Keyed by room JID, so configWindow and onMemberListReceived find at most one window per
    // room.
    m_ConfigWindows.insert(roomJid, window);
    window->show();
}

void WindowManagerChatHelper::roomConfigAccepted(QString roomJid, QXmppDataForm configuration, bool createMode)
{
    // The accepted form goes to the controller through the connection made in Initialize;
    // projectRoomCreated follows only for a room made in create mode.
    emit roomConfigured(roomJid, configuration);
    if (createMode)
        emit projectRoomCreated();
}

void WindowManagerChatHelper::roomConfigDestroyed(QObject* window)
{
    if (!window)
        return;
    // Searched by value because the destroyed window can no longer give its JID; each JID holds
    // one window, so the first match ends the search.
    for (auto entry = m_ConfigWindows.begin(); entry != m_ConfigWindows.end(); ++entry) {
        if (entry.value() == window) {
            m_ConfigWindows.erase(entry);
            return;
        }
    }
}

void WindowManagerChatHelper::onMemberListReceived(QString roomJid, QStringList members)
{
    // A list for a room without an open window is logged and dropped.
    Dialogs::ConfigureRoom* window = m_ConfigWindows.value(roomJid, nullptr);
    if (!window) {
        APP_LOG(3) << "Received member list for room without config window: " << roomJid;
        return;
    }
    window->setMembers(members);
}

// ---- joining, deleting, errors -----------------------------------------------------------------------------------

void WindowManagerChatHelper::handleAuthFailError(QString roomJid, Orbic::Controllers::ChatError::ChatRoomJoinError error)
{
    // Both password errors open the same prompt, which gets the error to tell the two cases apart;
    // error kinds not listed here show nothing.
    switch (error) {
    case Orbic::Controllers::ChatError::PasswordRequired:
    case Orbic::Controllers::ChatError::WrongPassword: {
        // Parentless prompt; its answer or cancel goes out through this helper's signals to the
        // controller.
        auto* prompt = new Widgets::Conference::XmppPasswordDialog(roomJid, error, false);
        connect(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEnterCanceled, this,
                &WindowManagerChatHelper::passwordEnterCanceled);
        connect(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEntered, this,
                &WindowManagerChatHelper::passwordEntered);
        prompt->show();
        break;
    }
    case Orbic::Controllers::ChatError::MembersOnly:
        Dialogs::MessageWindow::showWarning(
            tr("Private Room",
               "ERROR TITLE for This private room is restricted to members only. Since you are not a member of this "
               "room, you are not able to join."),
            tr("This private room is restricted to members only. Since you are not a member of this room, you are "
               "not able to join.",
               "ERROR DESCRIPTION This private room is restricted to members only. Since you are not a member of this "
               "room, you are not able to join."),
            alwaysOnTop(), QDialogButtonBox::Ok, nullptr);
        break;
    case Orbic::Controllers::ChatError::Banned:
        Dialogs::MessageWindow::showWarning(
            tr("Error joining room", "ERROR TITLE for You are banned from the room and cannot join"),
            tr("You are banned from the room and cannot join",
               "ERROR DESCRIPTION You are banned from the room and cannot join"),
            alwaysOnTop(), QDialogButtonBox::Ok, nullptr);
        break;
    default:
        break;
    }
}

void WindowManagerChatHelper::deleteRoom(QString roomJid, QString roomName)
{
    Orbic::Controllers::XmppChatController* rooms = m_SessionManager ? m_SessionManager->chatController() : nullptr;
    APP_ASSERT_RETURN(rooms);
    // Read on every call; a missing setting defaults to true, so asking is the default.
    const bool ask = Orbic::Settings(Orbic::Settings::UserSettings)
                         .value(QLatin1String(KAskBeforeDeletingRoom), true)
                         .toBool();
    if (!ask) {
        rooms->destroyRoom(roomJid);
        return;
    }
    // Accepting the dialog calls destroyRoom directly; a refused deletion comes back through
    // roomDestructionFailed.
    auto* dialog = new Dialogs::DeleteRoomDialog(roomJid, roomName, nullptr);
    CONNECT4(dialog, SIGNAL(accepted(QString)), rooms, SLOT(destroyRoom(QString)));
    dialog->show();
}

void WindowManagerChatHelper::roomDestructionFailed()
{
    showCritical(tr("Error Deleting Room",
                    "ERROR TITLE for You are not the owner of this room. Only the owner can delete the room."),
                 tr("You are not the owner of this room. Only the owner can delete the room.",
                    "ERROR DESCRIPTION You are not the owner of this room. Only the owner can delete the room."));
}

void WindowManagerChatHelper::roomConfigurationForbidden()
{
    showCritical(tr("Error Editing Room",
                    "ERROR TITLE for You are not the owner of this room. Only the owner can edit the room."),
                 tr("You are not the owner of this room. Only the owner can edit the room.",
                    "ERROR DESCRIPTION You are not the owner of this room. Only the owner can edit the room."));
}

void WindowManagerChatHelper::failedToAddContacts(QStringList contactNames)
{
    // Names are joined one per line into %1 of the description; for example "Ann" and "Bo" become
    // "Ann\nBo".
    showCritical(tr("Error adding people",
                    "ERROR TITLE for Unable to add the following people to the session because they have no IM "
                    "address:\n%1"),
                 tr("Unable to add the following people to the session because they have no IM address:\n%1",
                    "ERROR DESCRIPTION Unable to add the following people to the session because they have no IM "
                    "address:\n%1")
                     .arg(contactNames.join(QStringLiteral("\n"))));
}

} // namespace Utils
