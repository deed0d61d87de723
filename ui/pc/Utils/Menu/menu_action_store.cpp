// The store's construction, lookups, texts and the texts of ids for log lines.

#include "Utils/Menu/menu_action_store.h"

#include "Utils/communications_window_menu_actions.h"

#include "application.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/actions_helper.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QEvent>

namespace Utils {

namespace {
using ActionId = MenuBar::ActionId;
using MenuId = MenuBar::MenuId;
using ItemType = MenuBar::ItemType;
using CoreAction = Orbic::Actions::Action;

// Whether the object is a communications window (known by its class name: the window class lives elsewhere).
bool isCommunicationsWindow(const QObject* object)
{
    // A null object is no communications window; inherits matches the named class or any subclass
    // of it by meta-object name.
    return object && object->inherits("QML::CommunicationsWindow");
}

QString withApplicationName(const QString& text)
{
    // Fills %1 of the already translated text, so every translation must keep the %1 marker.
    return text.arg(QCoreApplication::applicationName());
}
} // namespace

// The store becomes a child of its window, so deleting the window deletes the store.
MenuActionStore::MenuActionStore(Orbic::Actions::Provider* actionsProvider,
                                 Utils::Actions::ParticipantMenuActions* participantActions,
                                 Orbic::Controllers::CommunicationSession* session, QObject* window)
    : QObject(window)
    , m_ParticipantMenuActions(participantActions)
    , m_ActionsProvider(actionsProvider)
    , m_Session(session)
    , m_Window(window)
{
    APP_LOG(2) << "store: " << static_cast<const QObject*>(this);
    // Widgets receive the language change from Qt; every other window's store needs it forwarded.
    if (!window || !window->isWidgetType())
        QObjectLanguageChange::registerObject(this);
}

MenuActionStore::~MenuActionStore()
{
    APP_LOG(2) << "store: " << static_cast<const QObject*>(this);
}

// ---- lookups ----------------------------------------------------------------------------------------------------

Menu::MenuItem* MenuActionStore::lookUp(int id) const
{
    // An absent id and an item that has since been deleted both give null: value() returns a null
    // QPointer for a missing key.
    return m_MenuItems.value(id).data();
}

// All four overloads key the same hash by the bare int, so equal values from different
// enumerations reach the same entry.
Menu::MenuItem* MenuActionStore::getMenuItem(Orbic::Actions::Action::Id id) const
{
    return lookUp(int(id));
}

Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::ActionId::Value id) const
{
    return lookUp(int(id));
}

Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::MenuId::Value id) const
{
    return lookUp(int(id));
}

Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::TextId::Value id) const
{
    return lookUp(int(id));
}

Menu::MenuItem* MenuActionStore::getProviderMenuItem(Providers::MenuActionId id) const
{
    // Provider entries live in a hash of their own, so their ids may equal any other kind of id.
    return m_ProvidersMenuItems.value(int(id)).data();
}

Providers::Factory* MenuActionStore::getProvidersFactory() const
{
    // The store's own factory comes first, then the menu handler's; with neither, the result is
    // null.
    if (m_ProvidersFactory)
        return m_ProvidersFactory;
    if (m_MenuHandler)
        return m_MenuHandler->getActionsProviderFactory();
    return nullptr;
}

Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> MenuActionStore::getContactsManager() const
{
    // Tried in order: the store's own manager, the menu handler's, then the session manager's;
    // with none of them, a null shared pointer comes back.
    if (!m_ContactsManager.isNull())
        return m_ContactsManager;
    if (m_MenuHandler)
        return m_MenuHandler->getContactsManager();
    if (m_SessionMgr)
        return m_SessionMgr->contactsManager();
    return Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>();
}

QML::MainWindow* MenuActionStore::getMainWindow() const
{
    // A store whose parent is the main window answers with that window; any other store asks the
    // application.
    if (auto* window = qobject_cast<QML::MainWindow*>(parent()))
        return window;
    Application* application = Application::instance();
    if (!application) {
        APP_LOG(4) << "GETAPP() failed. Returning from failed assertion with return value";
        return nullptr;
    }
    QML::MainWindow* mainWindow = application->getMainWindow().data();
    // The result is checked but returned even when null, so callers must test it.
    APP_CHECK(mainWindow);
    return mainWindow;
}

QML::LoginWindow* MenuActionStore::getLoginWindow() const
{
    // Null unless the store's parent is a login window; getParticipant works the same way for
    // participants.
    return qobject_cast<QML::LoginWindow*>(parent());
}

Orbic::Data::CommsSessionParticipant* MenuActionStore::getParticipant() const
{
    return qobject_cast<Orbic::Data::CommsSessionParticipant*>(parent());
}

SessionStateWatcherEnabler* MenuActionStore::getSessionStateWatcher(int type) const
{
    // Null for a type that has no watcher registered.
    return m_SessionStateWatchers.value(type, nullptr);
}

// ---- language -----------------------------------------------------------------------------------------------------

bool MenuActionStore::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Iterates a copy of the hash, skips entries whose item has been deleted, and lets setText
        // recompute each text in the new language.
        const QHash<int, QPointer<Menu::MenuItem>> items = m_MenuItems;
        for (const QPointer<Menu::MenuItem>& item : items) {
            if (item)
                setText(item.data());
        }
    }
    return QObject::event(event);
}

// ---- texts --------------------------------------------------------------------------------------------------------

QString MenuActionStore::getText(Orbic::Actions::Action::Id id, int context) const
{
    // The three flags choose between the End, Add and plain forms: media in use wins first, then
    // being in a communications window.
    const bool inUse = ActionsHelper::isMediaActiveForProvider(id, m_ActionsProvider);
    const bool commsWindow = isCommunicationsWindow(parent());
    const bool voiceMail = context == MenuBar::Context::EVoiceMailCommsActions;

    switch (id) {
    case CoreAction::Chat:
        if (inUse)
            return tr("End &Chat", "In Communication/ and ../any_communication/ menus");
        if (commsWindow)
            return tr("Add &Chat", "In Communication/ and ../any_communication/ menus");
        return tr("&Chat", "In Contacts/ and Contact/ menus");
    case CoreAction::Call:
        if (inUse)
            return tr("End C&all", "In Communication/ and ../any_communication/ menus");
        // In a voice-mail context the call types keep their plain text even in a communications
        // window. For example, Call, not in use, in a communications window with
        // EVoiceMailCommsActions gives "C&all", not "Add C&all". Chat has no such exception.
        if (commsWindow && !voiceMail)
            return tr("Add C&all", "In Communication/ and ../any_communication/ menus");
        return tr("C&all", "In Contacts/, Contact/ and Voicemail/ menus");
    case CoreAction::CallFromPhone:
        if (inUse)
            return tr("End Call fro&m Phone", "In Communication/ and ../any_communication/ menus");
        if (commsWindow && !voiceMail)
            return tr("Add Call fro&m Phone", "In Communication/ and ../any_communication/ menus");
        return tr("Call fro&m Phone", "In Contacts/, Contact/ and Voicemail/ menus");
    case CoreAction::VideoCall:
        if (inUse)
            return tr("Remove &Video", "In Communication/ and ../any_communication/ menus");
        if (commsWindow && !voiceMail)
            return tr("Add &Video", "In Communication/ and ../any_communication/ menus");
        return tr("&Video Call", "In Contacts/, Contact/ and Voicemail/ menus");
    case CoreAction::JoinRoom:
        return tr("&Join Room", "In Contacts/ and Contact/ menus");
    case CoreAction::Email:
        return tr("&Email", "In Contacts/ and Contact/ menus");
    case CoreAction::CopyPhoneNumber:
        return tr("Copy Phone &Number", "In ../Profile/ and Contact/ menus");
    case CoreAction::SetAsFavorite:
        return tr("Set as &Favorite", "In ../Profile/ and Contact/ menus");
    case CoreAction::RemoveFromFavorites:
        return tr("Remove from &Favorites", "In ../Profile/ and Contact/ menus");
    case CoreAction::ViewProfile:
        return tr("&View Profile", "In ../Profile/ menu");
    case CoreAction::EditProfile:
        return tr("&Edit Profile", "In ../Profile/ menu");
    case CoreAction::Subscribe:
        return tr("Subscribe", "In ../Profile/ and Contact/ menus");
    case CoreAction::Unsubscribe:
        return tr("Unsubscribe", "In ../Profile/ and Contact/ menus");
    case CoreAction::DeleteContact:
        return tr("&Delete Contact", "In ../Profile/ and Contact/ menus");
    // An id with no text here is logged, fails the check and returns empty, and setText does not
    // apply an empty text.
    default:
        APP_LOG(4) << "invalid id: " << CoreAction::enumToString(id);
        APP_CHECK(false);
        return QString();
    }
}

QString MenuActionStore::getText(MenuBar::ActionId::Value id) const
{
    switch (id) {
    case ActionId::EQuit:
        // The application name is put in after translation, so it is never translated itself.
        return withApplicationName(tr("&Exit %1", "In File/ menu on Windows platform, %1 is the application name"));
    case ActionId::ESignOut:
        return tr("&Sign Out", "In File/ and application_name/ menus");
    case ActionId::ESignIn:
        return tr("&Sign In", "In File/ and application_name/ menus");
    case ActionId::ECancelSignIn:
        return tr("&Cancel Sign In", "In File/ and application_name/ menus");
    case ActionId::ECut:
        return tr("&Cut", "In Edit/ menu");
    case ActionId::ECopy:
        return tr("C&opy", "In Edit/ menu");
    case ActionId::EPaste:
        return tr("&Paste", "In Edit/ menu");
    case ActionId::ESelectAll:
        return tr("&Select All", "In Edit/ menu");
    case ActionId::EDeleteContacts:
        return tr("&Delete Contacts", "In ../Profile/ menu");
    case ActionId::EMuteMicrophone:
        return tr("&Mute", "In Calls/ menu");
    case ActionId::EVolumeUp:
        return tr("Volume &Up", "In Calls/ menu");
    case ActionId::EVolumeDown:
        return tr("Volume &Down", "In Calls/ menu");
    case ActionId::EMinimize:
        return tr("Minimize", "In Window/ menu on OSX platform");
    case ActionId::EZoom:
        return tr("Zoom", "In Window/ menu on OSX platform");
    case ActionId::EClose:
        return tr("&Close", "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case ActionId::EAlwaysOnTop:
        return tr("Always &on Top", "In Window/ menu");
    case ActionId::EShowMainWindow:
        return tr("Main &Window", "In Window/ menu");
    case ActionId::EShowHidePresence:
        return tr("&Show Availability Panel", "In Window/ menu");
    case ActionId::EChangeProfilePhoto:
        return tr("&Change Profile Photo", "In ../Profile Photo/ menu");
    case ActionId::EClearProfilePhoto:
        return tr("Clear &Profile Photo", "In ../Profile Photo/ menu");
    case ActionId::EOpenVuDevo:
        return tr("My &Room", "In Conversations/ menu");
    case ActionId::EOpenContacts:
        return tr("&Contacts", "In Window/ menu");
    case ActionId::EOpenEnterpriseDirectory:
        return tr("&Enterprise Directory", "In Window/ menu");
    case ActionId::EMarkAllMessagesAsViewed:
        return tr("Mark All Messages as &Viewed", "In Window/ menu");
    case ActionId::EShowDialpad:
        return tr("&Dialpad", "In Window/ menu");
    case ActionId::EShowWebLinks:
        return tr("&Web Links", "In Window/ menu");
    case ActionId::ERediVavezoded:
        return tr("&Redi Vavezoded", "In Window/ menu");
    case ActionId::EShowCalls:
        return tr("Show Calls", "In ../History - Calls/ menu");
    case ActionId::EMarkCallAsViewed:
    case ActionId::EMarkChatAsViewed:
    case ActionId::EMarkVoiceMailAsViewed:
        return tr("Mark as Viewed", "In ../History - Calls/, ../History - Chats/ and ../History - Voicemail/  menus");
    case ActionId::EShowChats:
        return tr("Show Chats", "In ../History - Chats/ menu");
    case ActionId::EShowVoiceMails:
        return tr("Show Voicemail", "In ../History - Voicemail/ menu");
    case ActionId::ENewContact:
        return tr("&New Contact", "In Contacts/ menu");
    case ActionId::ENewGroup:
        return tr("New G&roup", "In Contacts/ menu");
    case ActionId::ESearchContacts:
        return tr("&Search Contacts", "In Contacts/ menu");
    case ActionId::ECopyVuDevoInvitation:
        return tr("&Copy Vu Devo Invitation", "In ../Vu Devo Invitations/ menu");
    case ActionId::EEmailVuDevoInvitation:
        return tr("&Email Vu Devo Invitation", "In ../Vu Devo Invitations/ menu");
    case ActionId::EShowInCallDialpad:
        return tr("Show In-Call &Dialpad", "In Communication/ and ../any_communication/ menus");
    case ActionId::EShowCommsWindow:
        return tr("Show &Window", "In ../any_communication/ menu");
    case ActionId::EHideCommsWindow:
        return tr("Hide Window", "In Communication/ and ../any_communication/ menus");
    case ActionId::EShowAllChatHistory:
        return tr("Show All Chat History", "In Communication/ and ../any_communication/ menus");
    case ActionId::ELockAudioConference:
        return tr("Lock Audio Conference", "In Communication/ and ../any_communication/ menus");
    case ActionId::EUnlockAudioConference:
        return tr("Unlock Audio Conference", "In Communication/ and ../any_communication/ menus");
    case ActionId::EDismissAllParticipants:
        return tr("Dismiss All Participants", "In Communication/ and ../any_communication/ menus");
    case ActionId::EMuteAllParticipants:
        return tr("Mute All Participants", "In Communication/ and ../any_communication/ menus");
    case ActionId::EUnmuteAllParticipants:
        return tr("Unmute All Participants", "In Communication/ and ../any_communication/ menus");
    case ActionId::EEditProfile:
        return tr("Edit Profile", "In ../Contact/ menu");
    case ActionId::ESaveProfile:
        return tr("Save Profile", "In ../Contact/ menu");
    case ActionId::ECancelEdit:
        return tr("Cancel Edit", "In ../Contact/ menu");
    case ActionId::EImportProfile:
        return tr("Import Directory Information to Profile", "In ../Contact/ menu");
    case ActionId::EAddContact:
        return tr("&Add Contact", "In ../Contact/ and ../Profile/ menus");
    case ActionId::ESendFile:
        return tr("Send &File", "In Communication/ and ../any_communication/ menus");
    case ActionId::EStartShare:
        return tr("Sta&rt Sharing", "In ../Sharing/ menu");
    case ActionId::EPauseShare:
        return tr("&Pause Sharing", "In ../Sharing/ menu");
    case ActionId::EResumeShare:
        return tr("Resume Sharing", "In ../Sharing/ menu");
    case ActionId::EStopShare:
        return tr("&End Sharing", "In ../Sharing/ menu");
    case ActionId::EShowAppWhenSharing:
        return withApplicationName(tr("Sh&ow %1 When Sharing", "In ../Sharing/, %1 is the application name"));
    case ActionId::EAllowParticipantShare:
        return tr("&Allow Participant Share", "In ../Sharing/ menu");
    case ActionId::EMuteParticipant:
        return tr("Mute Participant",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EUnmuteParticipant:
        return tr("Unmute Participant",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EPrivateChat:
        return tr("Private Chat", "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EDismissParticipant:
        return tr("Dismiss Participant",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EPromoteToModerator:
        return tr("Promote to Moderator",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EDemoteFromModerator:
        return tr("Demote from Moderator",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case ActionId::EStopParticipantShare:
    case ActionId::ETransferToExecutive:
        // Named by the communications window's scene (the sharing participant) and by the executive's name.
        return QString();
    // Unlisted ids are logged and fail the check, as with the core-action texts.
    default:
        APP_LOG(4) << "invalid id: " << ActionId::toString(id);
        APP_CHECK(false);
        return QString();
    }
}

QString MenuActionStore::getText(MenuBar::MenuId::Value id) const
{
    switch (id) {
    case MenuId::EFileOrAppName:
        return tr("&File", "File menu title");
    case MenuId::EEdit:
        return tr("&Edit", "Edit menu title");
    case MenuId::EContacts:
        return tr("&Contacts", "Contacts menu title");
    case MenuId::ECalls:
        return tr("C&alls", "Calls menu title");
    case MenuId::EConversations:
        return tr("C&onversations", "Conversations menu title");
    case MenuId::EWindow:
        return tr("&Window", "Window menu title");
    case MenuId::EHelp:
        return tr("&Help", "Help menu title");
    case MenuId::ECommunication:
        return tr("&Communication", "Communication menu title");
    case MenuId::EContact:
        return tr("&Contact", "Contact menu title");
    case MenuId::EGroups:
        return tr("&Groups", "In Contacts/ menu");
    case MenuId::EExecutiveAssistant:
        return tr("&Executive Assistant", "In Calls/ menu");
    case MenuId::EVoiceMail:
        return tr("&Voicemail", "In Calls/ menu");
    case MenuId::ESharing:
        return tr("&Sharing", "In Conversations/any_communication/ and Communication/ menus");
    case MenuId::ETransferTo:
        return tr("&Transfer To", "In Conversations/any_communication/ and Communication/ menus");
    case MenuId::EConferenceWith:
        return tr("Co&nference With", "In Conversations/any_communication/ and Communication/ menus");
    case MenuId::EShowOrMarkCalls:
        return tr("&History - Calls", "In Window/ menu");
    case MenuId::EShowOrMarkChats:
        return tr("History - Chats", "In Window/ menu");
    case MenuId::EShowOrMarkVoiceMails:
        return tr("History - Voicemail", "In Window/ menu");
    case MenuId::EProfile:
        return tr("Pr&ofile", "In Contacts/, Communication/any_participant/, "
                              "Conversations/any_communication/any_participant/ and Contact/ menus");
    case MenuId::EAddToGroup:
        return tr("Add to Group", "In .../Profile/ menu");
    case MenuId::ERemoveFromGroup:
        return tr("Remove from Group", "In .../Profile/ menu");
    case MenuId::ECallSecurity:
        return tr("Call Sec&urity", "In ../any_communication/ and Communication/ menus");
    case MenuId::ECallRecording:
        return tr("Call &Recording", "In ../any_communication/ and Communication/ menus");
    case MenuId::EInviteToVuDevo:
        return tr("&Vu Devo Invitations", "In Conversations/ menus");
    case MenuId::EProfilePhoto:
        return tr("&Profile Photo", "In Window/ menus");
    case MenuId::ERetrieveParkedCall:
        return tr("&Retrieve Parked Call", "In Calls/ menus");
    case MenuId::EDefaultCallType:
    case MenuId::EAvailability:
        // Their entries are the menus of the default-call provider and of the presence helper, with their titles.
        return QString();
    default:
        APP_LOG(4) << "invalid id: " << MenuId::toString(id);
        APP_CHECK(false);
        return QString();
    }
}

void MenuActionStore::setText(Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(item);
    QString text;
    // The item's layout type decides which enumeration its id belongs to.
    switch (item->getLayoutItemType()) {
    case ItemType::EOrbicAction:
        // Only core actions pass the item's context, which selects the voice-mail forms.
        text = getText(CoreAction::Id(item->getId()), item->getContext());
        break;
    case ItemType::EMenuBarAction:
        text = getText(ActionId::Value(item->getId()));
        break;
    case ItemType::EMenu:
        text = getText(MenuId::Value(item->getId()));
        break;
    case ItemType::EProviderAction:
    case ItemType::ECommsWindowAction:
    case ItemType::EText:
        // Mirrored from their actions, or texted by the handler of their menu or by the scene.
        return;
    default:
        // Separators, action groups, layouts and invalid items come here and fail the check
        // without their text being touched.
        APP_CHECK(false);
        return;
    }
    // An empty result leaves the item's current text in place, so items named elsewhere keep their
    // names.
    if (!text.isEmpty())
        item->setText(text);
}

// ---- ids and names ----------------------------------------------------------------------------------------------

QString MenuActionStore::elideText(const QString& text, int maximum, int reserve)
{
    // With a reserve, the limit shrinks by that amount but never below half of maximum. For
    // example, maximum 40 and reserve 30 give qMax(10, 20) = 20, so a 25-character text becomes
    // its first 19 characters plus the translated ellipsis. A reserve of 0 or less leaves the
    // limit at maximum.
    const int limit = reserve <= 0 ? maximum : qMax(maximum - reserve, maximum / 2);
    if (text.length() <= limit)
        return text;
    // qMax keeps left() from getting a negative count; with a limit of 0, any non-empty text
    // becomes the ellipsis alone.
    return text.left(qMax(limit - 1, 0)) + tr("...");
}

QString MenuActionStore::idText(int id)
{
    // The enumerations are tried in this fixed order, and the first whose isValid accepts the
    // value names it; a value valid in two of them always takes the earlier one's name.
    if (MenuBar::Context::isValid(id))
        return MenuBar::Context::toString(id);
    if (ItemType::isValid(id))
        return ItemType::toString(id);
    if (MenuId::isValid(id))
        return MenuId::toString(id);
    if (ActionId::isValid(id))
        return ActionId::toString(id);
    if (MenuBar::ActionGroupId::isValid(id))
        return MenuBar::ActionGroupId::toString(id);
    if (MenuBar::TextId::isValid(id))
        return MenuBar::TextId::toString(id);
    if (CoreAction::isValid(id))
        return CoreAction::enumToString(CoreAction::Id(id));
    // An id that no enumeration accepts gives an empty string.
    return QString();
}

QString MenuActionStore::itemIdText(int type, int id)
{
    // The item type tells which enumeration the id comes from; the search in idText is used only
    // for the types listed last.
    switch (type) {
    case ItemType::EProviderAction:
        // Provider ids have no names here and are shown by number, for example
        // "Providers::MenuActionId (7)" for id 7.
        return QStringLiteral("Providers::MenuActionId (%1)").arg(id);
    case ItemType::ECommsWindowAction:
        return Actions::CommunicationsWindowMenuActions::enumToString(id);
    case ItemType::ESeparator:
    case ItemType::EInvalid:
        // These types carry no id worth showing.
        return QStringLiteral("no id");
    case ItemType::EOrbicAction:
    case ItemType::EMenuBarAction:
    case ItemType::EActionGroup:
    case ItemType::EMenu:
    case ItemType::ELayout:
    case ItemType::EText:
        return idText(id);
    default:
        // An unknown type gives an empty string.
        return QString();
    }
}

} // namespace Utils
