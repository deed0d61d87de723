/*
 * Describes, as a tree of Items, which menus and entries a window's menu bar holds. A layout is
 * tied to a window context and is built either as the whole bar for a context (createLayout) or as
 * a single menu; getContext maps the window context to its default context. createLayout lists the
 * top-level menus for each context, or for the nested contexts a flat list of core actions,
 * sometimes followed by a menu. menuItem and createSubItems fill each menu with entries that vary
 * with the window context and the layout context, recursing into submenus. countItems and
 * getActionItems then search the finished tree.
 */
#include "Utils/Menu/menu_bar_layout.h"

#include "Providers/menu_action_provider.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Action.h>

namespace Utils {

namespace {

using Shortcut = KeyboardShortcuts;
using ItemType = MenuBar::ItemType;
using MenuId = MenuBar::MenuId;
using ActionId = MenuBar::ActionId;
using GroupId = MenuBar::ActionGroupId;
using TextId = MenuBar::TextId;
using Context = MenuBar::Context;
using WindowContext = MenuBar::WindowContext;
using CoreAction = Orbic::Actions::Action;

// The communications window's own actions that its menus show, by their action type.
enum CommsWindowAction {
    // These values become the ids of ECommsWindowAction items in createSubItems.
    ActionHoldCall = 2,
    ActionTransferCallNew = 4,
    ActionAddParticipantsNew = 6,
    ActionCallPark = 7,
    ActionCallRecordStart = 9,
    ActionCallRecordStop = 10,
    ActionShowOwnVideo = 11,
    ActionDeleteChatHistory = 12
};

// The visibility context that core and menu-bar actions get by default.
const uint KAllContexts = uint(WindowContext::EAllContexts);

} // namespace

// ---- Item -------------------------------------------------------------------------------------------------------

MenuBarLayout::Item::Item(uint windowContext, int type, int id, int shortcut, uint visibilityContext, int context)
    : m_type(type)
    , m_id(id)
    , m_shortcut(shortcut)
    , m_windowContext(windowContext)
    , m_visibilityContext(visibilityContext)
    , m_context(context)
{
}

// ---- layout -----------------------------------------------------------------------------------------------------

MenuBarLayout::MenuBarLayout(uint windowContext, MenuBar::Context::Value context)
    : m_windowContext(windowContext)
{
    // EInvalid means that the window's own context is used. For example, a main-window layout
    // built with EInvalid gets Context::EMainWindow and so its seven top-level menus.
    createLayout(context == Context::EInvalid ? getContext() : int(context));
}

MenuBarLayout::MenuBarLayout(uint windowContext, MenuBar::MenuId::Value menuId)
    : m_windowContext(windowContext)
{
    // Built under the window's default context, m_items then holds exactly one EMenu item.
    m_items.append(createSubItems(Item(m_windowContext, ItemType::EMenu, menuId), getContext()));
}

int MenuBarLayout::getContext() const
{
    // Only the main, communications and login window contexts map. Any other gives EInvalid, for
    // which createLayout builds nothing; contact-card layouts therefore need their context passed
    // explicitly.
    switch (m_windowContext) {
    case uint(WindowContext::EMainWindow):
        return Context::EMainWindow;
    case uint(WindowContext::ECommsWindow):
        return Context::ECommsWindow;
    case uint(WindowContext::ELoginWindow):
        return Context::ELoginWindow;
    default:
        APP_LOG(4) << "invalid context: " << WindowContext::toString(int(m_windowContext));
        APP_CHECK(false);
        return Context::EInvalid;
    }
}

MenuBarLayout::Item MenuBarLayout::menuItem(int menuId, int context) const
{
    // The fresh menu item is filled and returned by value. The context is passed on, so nested
    // submenus decide their entries against the same context.
    return createSubItems(Item(m_windowContext, ItemType::EMenu, menuId), context);
}

void MenuBarLayout::createLayout(int context)
{
    const uint wc = m_windowContext;
    // Core actions of a nested layout are visible in all contexts. Only the voice-mail variants
    // pass an item context of their own.
    const auto core = [wc](int id, int shortcut = Shortcut::sNone, int itemContext = Context::EInvalid) {
        return Item(wc, ItemType::EOrbicAction, id, shortcut, KAllContexts, itemContext);
    };
    const Item selectedContactName(wc, ItemType::EText, TextId::ESelectedContactName);
    // Appending copies these items, so the same separator and label can be added several times.
    const Item separator(wc, ItemType::ESeparator, MenuBar::NoId);

    // These menus are appended after any flat entries. ESelectedContactsActions gives the label,
    // six core actions and then the Profile menu; EContactsCommsActions gives the same seven items
    // without it.
    QList<int> menus;
    switch (context) {
    case Context::EMainWindow:
        menus = {MenuId::EFileOrAppName, MenuId::EEdit,    MenuId::EContacts, MenuId::ECalls,
                 MenuId::EConversations, MenuId::EWindow, MenuId::EHelp};
        break;
    case Context::ECommsWindow:
        menus = {MenuId::EFileOrAppName, MenuId::EEdit, MenuId::ECalls, MenuId::ECommunication, MenuId::EWindow,
                 MenuId::EHelp};
        break;
    case Context::EContactCard:
    case Context::EContactCardAdd:
        menus = {MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EContact, MenuId::EWindow, MenuId::EHelp};
        break;
    case Context::ELoginWindow:
        menus = {MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EWindow, MenuId::EHelp};
        break;
    case Context::ESelectedContactsActions:
    case Context::EContactsCommsActions:
        m_items << selectedContactName << core(CoreAction::Chat, Shortcut::sChat)
                << core(CoreAction::Call, Shortcut::sCall) << core(CoreAction::CallFromPhone, Shortcut::sVexaCall)
                << core(CoreAction::VideoCall, Shortcut::sVideoCall) << core(CoreAction::JoinRoom, Shortcut::sJoinRoom)
                << core(CoreAction::Email, Shortcut::sEmail);
        if (context == Context::ESelectedContactsActions)
            menus = {MenuId::EProfile};
        break;
    case Context::EContactsEditActions:
        m_items << core(CoreAction::CopyPhoneNumber) << separator
                << core(CoreAction::SetAsFavorite, Shortcut::sSetAsFavorite) << core(CoreAction::RemoveFromFavorites)
                << Item(wc, ItemType::EMenu, MenuId::EAddToGroup) << Item(wc, ItemType::EMenu, MenuId::ERemoveFromGroup)
                << separator << core(CoreAction::Subscribe) << core(CoreAction::Unsubscribe)
                << core(CoreAction::DeleteContact, Shortcut::sDeleteContact);
        break;
    case Context::ECommsActions:
        m_items << core(CoreAction::Chat, Shortcut::sChat) << core(CoreAction::Call, Shortcut::sCall)
                << core(CoreAction::CallFromPhone, Shortcut::sVexaCall)
                << core(CoreAction::VideoCall, Shortcut::sVideoCall);
        break;
    case Context::EVoiceMailCommsActions:
        // The voice-mail variants use the same core action ids as the plain call entries but carry
        // their own shortcuts and context.
        m_items << core(CoreAction::Call, Shortcut::sCallVoiceMail, Context::EVoiceMailCommsActions)
                << core(CoreAction::CallFromPhone, Shortcut::sVexaCallVoiceMail, Context::EVoiceMailCommsActions)
                << core(CoreAction::VideoCall, Shortcut::sVideoCallVoiceMail, Context::EVoiceMailCommsActions);
        break;
    case Context::ECommsContactActions:
        m_items << core(CoreAction::JoinRoom, Shortcut::sJoinRoom) << core(CoreAction::Email, Shortcut::sEmail);
        menus = {MenuId::EProfile};
        break;
    // Any other context, including EInvalid, leaves m_items empty.
    default:
        APP_CHECK(false);
        return;
    }

    // Each menu is built and filled by menuItem with the layout's context.
    for (int menuId : qAsConst(menus))
        m_items.append(menuItem(menuId, context));
}

void MenuBarLayout::addSignInOutItems(QList<Item>& items) const
{
    // The login window gets sign-in and cancel entries; every other window gets a single sign-out
    // entry with its shortcut.
    if (m_windowContext == uint(WindowContext::ELoginWindow)) {
        items << Item(m_windowContext, ItemType::EMenuBarAction, ActionId::ESignIn)
              << Item(m_windowContext, ItemType::EMenuBarAction, ActionId::ECancelSignIn);
    } else {
        items << Item(m_windowContext, ItemType::EMenuBarAction, ActionId::ESignOut, Shortcut::sSignOut);
    }
}

MenuBarLayout::Item MenuBarLayout::createSubItems(Item parent, int context) const
{
    // A parent that is not a menu is returned unchanged, without entries.
    APP_ASSERT_RETURN_VALUE(parent.getType() == MenuBar::ItemType::EMenu, parent);

    const uint wc = m_windowContext;
    // Menu-bar actions are visible in all contexts by default. Only the show-communications-window
    // entry narrows its visibility to the main window.
    const auto action = [wc](int id, int shortcut = Shortcut::sNone, uint visibility = KAllContexts) {
        return Item(wc, ItemType::EMenuBarAction, id, shortcut, visibility);
    };
    const auto provider = [wc](int id, int shortcut = Shortcut::sNone) {
        return Item(wc, ItemType::EProviderAction, id, shortcut);
    };
    const auto core = [wc](int id, int shortcut = Shortcut::sNone) {
        return Item(wc, ItemType::EOrbicAction, id, shortcut);
    };
    const auto window = [wc](int type) { return Item(wc, ItemType::ECommsWindowAction, type); };
    const auto group = [wc](int id) { return Item(wc, ItemType::EActionGroup, id); };
    // The id of a nested item is a context. Its entries are not expanded into this tree.
    const auto nested = [wc](int nestedContext) { return Item(wc, ItemType::ELayout, nestedContext); };
    const auto label = [wc](int id) { return Item(wc, ItemType::EText, id); };
    // A submenu with entries of its own, or one that is filled at run time.
    const auto submenu = [this, context](int id) { return menuItem(id, context); };
    // Menus made this way skip createSubItems, so their ids, which have no case there, don't reach
    // the default check.
    const auto emptyMenu = [wc](int id) { return Item(wc, ItemType::EMenu, id); };
    const Item separator(wc, ItemType::ESeparator, MenuBar::NoId);

    // The window context decides most optional entries. In the login window, File gets no
    // emergency-address entry and no Close, and it gets sign-in and cancel instead of sign-out.
    const bool login = wc == uint(WindowContext::ELoginWindow);
    const bool main = wc == uint(WindowContext::EMainWindow);
    const bool comms = wc == uint(WindowContext::ECommsWindow);
    const bool card = wc == uint(WindowContext::EContactCard);

    // This reference points into the by-value parent, so each append fills the copy that is
    // returned.
    QList<Item>& items = parent.getSubItems();
    switch (parent.getId()) {
    case MenuId::EFileOrAppName:
        items << provider(Providers::About) << separator;
        if (!login)
            items << provider(Providers::UpdateEmergencyAddress);
        items << provider(Providers::Preferences, Shortcut::sPreferences) << separator;
        if (comms || card)
            items << action(ActionId::EClose, Shortcut::sCloseWindow);
        addSignInOutItems(items);
        items << action(ActionId::EQuit, Shortcut::sQuit);
        break;
    case MenuId::EEdit:
        items << action(ActionId::ECut, Shortcut::sCut) << action(ActionId::ECopy, Shortcut::sCopy)
              << action(ActionId::EPaste, Shortcut::sPaste) << action(ActionId::ESelectAll, Shortcut::sSelectAll);
        break;
    case MenuId::EContacts:
        items << action(ActionId::ENewContact, Shortcut::sNewContact)
              << action(ActionId::ENewGroup, Shortcut::sNewGroup) << submenu(MenuId::EGroups) << separator
              << action(ActionId::ESearchContacts) << separator << group(GroupId::EContactListStyle) << separator
              << nested(Context::ESelectedContactsActions);
        break;
    case MenuId::ECalls:
        items << action(ActionId::EMuteMicrophone, Shortcut::sMute)
              << action(ActionId::EVolumeUp, Shortcut::sVolumeUp)
              << action(ActionId::EVolumeDown, Shortcut::sVolumeDown) << separator << group(GroupId::ECallSettings)
              << separator << provider(Providers::IncomingCalls) << provider(Providers::OutgoingCalls)
              << emptyMenu(MenuId::EDefaultCallType) << separator << emptyMenu(MenuId::ERetrieveParkedCall)
              << group(GroupId::ECallPullAndPark) << separator << submenu(MenuId::EExecutiveAssistant) << separator
              << submenu(MenuId::EVoiceMail) << separator << provider(Providers::TestCall);
        break;
    case MenuId::EConversations:
        items << action(ActionId::EOpenVuDevo, Shortcut::sVuDevo) << submenu(MenuId::EInviteToVuDevo) << separator
              << label(TextId::EActiveCommunications) << group(GroupId::ECurrentCommunications);
        break;
    case MenuId::EWindow:
        // Traced: a communications window gets always-on-top, a separator, show-main-window and a
        // separator. A login window gets two separators, and the main window gets the long list
        // below.
        if (main || comms)
            items << action(ActionId::EAlwaysOnTop, Shortcut::sAlwaysOnTop);
        items << separator;
        if (!login && !main)
            items << action(ActionId::EShowMainWindow, Shortcut::sShowMainWindow);
        items << separator;
        if (main) {
            items << action(ActionId::EShowHidePresence) << emptyMenu(MenuId::EAvailability)
                  << submenu(MenuId::EProfilePhoto) << separator << action(ActionId::EOpenContacts, Shortcut::sContacts)
                  << action(ActionId::EOpenEnterpriseDirectory, Shortcut::sEnterpriseDirectory) << separator
                  << submenu(MenuId::EShowOrMarkCalls) << submenu(MenuId::EShowOrMarkChats)
                  << submenu(MenuId::EShowOrMarkVoiceMails) << action(ActionId::EMarkAllMessagesAsViewed) << separator
                  << action(ActionId::EShowDialpad, Shortcut::sDialpad)
                  << action(ActionId::EShowWebLinks, Shortcut::sWebLinks) << separator
                  << action(ActionId::ERediVavezoded) << provider(Providers::CallCenter);
        }
        break;
    case MenuId::EHelp:
        items << provider(Providers::Help, Shortcut::sHelp);
        break;
    case MenuId::ECommunication:
        items << window(ActionHoldCall) << submenu(MenuId::ETransferTo) << submenu(MenuId::EConferenceWith)
              << window(ActionCallPark) << submenu(MenuId::ECallSecurity) << submenu(MenuId::ECallRecording)
              << action(ActionId::EShowInCallDialpad) << separator
              << action(ActionId::EShowCommsWindow, Shortcut::sNone, uint(WindowContext::EMainWindow))
              << action(ActionId::EHideCommsWindow) << window(ActionShowOwnVideo)
              << action(ActionId::EShowAllChatHistory) << window(ActionDeleteChatHistory) << separator
              << action(ActionId::ESendFile) << submenu(MenuId::ESharing) << separator << nested(Context::ECommsActions)
              << separator << nested(Context::ECommsContactActions) << separator
              << action(ActionId::ELockAudioConference) << action(ActionId::EUnlockAudioConference)
              << action(ActionId::EDismissAllParticipants) << action(ActionId::EMuteAllParticipants)
              << action(ActionId::EUnmuteAllParticipants) << separator << label(TextId::EParticipants)
              << group(GroupId::ECommsParticipants);
        break;
    case MenuId::EContact:
        // The layout context, not the window context, chooses these entries. EContactCardAdd gets
        // only the edit actions and Add contact.
        if (context == Context::EContactCard) {
            items << nested(Context::EContactsCommsActions) << separator << action(ActionId::EEditProfile)
                  << action(ActionId::ESaveProfile, Shortcut::sSaveProfile) << action(ActionId::ECancelEdit)
                  << action(ActionId::EImportProfile);
        }
        items << nested(Context::EContactsEditActions) << action(ActionId::EAddContact);
        break;
    case MenuId::EGroups:
        items << group(GroupId::EGroups);
        break;
    case MenuId::EExecutiveAssistant:
        items << label(TextId::ECallAs) << group(GroupId::ECallAsExecutiveAssistant);
        break;
    case MenuId::EVoiceMail:
        items << action(ActionId::EShowVoiceMails) << separator << group(GroupId::EVoiceMailCommsActions);
        break;
    case MenuId::ESharing:
        items << action(ActionId::EStartShare) << action(ActionId::EPauseShare) << action(ActionId::EResumeShare)
              << action(ActionId::EStopShare) << action(ActionId::EStopParticipantShare) << separator
              << action(ActionId::EShowAppWhenSharing) << action(ActionId::EAllowParticipantShare);
        break;
    case MenuId::ETransferTo:
        items << action(ActionId::ETransferToExecutive) << separator << group(GroupId::ETransferToExecutive)
              << separator << group(GroupId::ETransferToCommunications) << separator
              << window(ActionTransferCallNew);
        break;
    case MenuId::EConferenceWith:
        items << group(GroupId::EConferenceWithCommunications) << separator << window(ActionAddParticipantsNew);
        break;
    case MenuId::EShowOrMarkCalls:
        items << action(ActionId::EShowCalls, Shortcut::sHistoryCalls) << action(ActionId::EMarkCallAsViewed);
        break;
    case MenuId::EShowOrMarkChats:
        items << action(ActionId::EShowChats, Shortcut::sHistoryChats) << action(ActionId::EMarkChatAsViewed);
        break;
    case MenuId::EShowOrMarkVoiceMails:
        items << action(ActionId::EShowVoiceMails, Shortcut::sHistoryVoicemails)
              << action(ActionId::EMarkVoiceMailAsViewed);
        break;
    case MenuId::EProfile:
        items << core(CoreAction::ViewProfile, Shortcut::sViewProfile) << core(CoreAction::EditProfile)
              << core(CoreAction::CopyPhoneNumber) << separator
              << core(CoreAction::SetAsFavorite, Shortcut::sSetAsFavorite) << core(CoreAction::RemoveFromFavorites)
              << emptyMenu(MenuId::EAddToGroup) << emptyMenu(MenuId::ERemoveFromGroup) << separator
              << core(CoreAction::Subscribe) << core(CoreAction::Unsubscribe) << separator
              << action(ActionId::EAddContact) << core(CoreAction::DeleteContact, Shortcut::sDeleteContact);
        // Only the selected-contacts context adds the bulk delete, which shares its shortcut with
        // the single delete.
        if (context == Context::ESelectedContactsActions)
            items << action(ActionId::EDeleteContacts, Shortcut::sDeleteContact);
        break;
    case MenuId::ECallSecurity:
        items << group(GroupId::ECallSecurityLevels);
        break;
    case MenuId::ECallRecording:
        items << window(ActionCallRecordStart) << window(ActionCallRecordStop);
        break;
    case MenuId::EInviteToVuDevo:
        items << action(ActionId::ECopyVuDevoInvitation) << action(ActionId::EEmailVuDevoInvitation)
              << provider(Providers::CopyGuestJoinLink) << separator << provider(Providers::ResetGuestJoinLink);
        break;
    case MenuId::EProfilePhoto:
        items << action(ActionId::EChangeProfilePhoto) << action(ActionId::EClearProfilePhoto);
        break;
    case MenuId::ECommsParticipant:
        items << action(ActionId::EMuteParticipant) << action(ActionId::EUnmuteParticipant)
              << action(ActionId::EPrivateChat) << action(ActionId::EDismissParticipant)
              << action(ActionId::EPromoteToModerator) << action(ActionId::EDemoteFromModerator) << separator
              << submenu(MenuId::EProfile);
        break;
    default:
        // Menus filled at run time (add to and remove from group, default call type, retrieve parked call,
        // availability) and ids that are no menu have no entries of their own.
        APP_CHECK(false);
        break;
    }
    return parent;
}

// The tree is walked breadth-first through pointers into m_items. A match is counted without
// searching its entries, and nested layouts are not entered. For example, a main-window layout
// counts EShowVoiceMails twice: once under Calls, Voice mail and once under Window, Show or mark
// voice mails.
int MenuBarLayout::countItems(int type, int id) const
{
    int count = 0;
    QList<const QList<Item>*> pending{&m_items};
    while (!pending.isEmpty()) {
        const QList<Item>* list = pending.takeFirst();
        for (const Item& item : *list) {
            if (item.getType() == type && item.getId() == id)
                ++count;
            else if (item.getType() == ItemType::EMenu)
                pending.append(&item.getSubItems());
        }
    }
    return count;
}

namespace {

// The walk is depth-first and keeps layout order; separators, groups and nested layouts are
// dropped. With emptyMenusAsItems set, labels are dropped and a menu without entries is taken as
// an item instead of being entered. The Profile menu then yields its add-to-group and
// remove-from-group menus as items.
void collectActionItems(const QList<MenuBarLayout::Item>& items, bool emptyMenusAsItems,
                        QList<MenuBarLayout::Item>& found)
{
    for (const MenuBarLayout::Item& item : items) {
        switch (item.getType()) {
        case ItemType::EOrbicAction:
        case ItemType::EProviderAction:
        case ItemType::EMenuBarAction:
        case ItemType::ECommsWindowAction:
            found.append(item);
            break;
        case ItemType::EText:
            if (!emptyMenusAsItems)
                found.append(item);
            break;
        case ItemType::EMenu:
            if (emptyMenusAsItems && item.getSubItems().isEmpty())
                found.append(item);
            else
                collectActionItems(item.getSubItems(), emptyMenusAsItems, found);
            break;
        default:
            break;
        }
    }
}

} // namespace

// A new list is returned on each call, with the items copied out of the tree.
QList<MenuBarLayout::Item> MenuBarLayout::getActionItems(bool emptyMenusAsItems) const
{
    QList<Item> found;
    collectActionItems(m_items, emptyMenusAsItems, found);
    return found;
}

} // namespace Utils
