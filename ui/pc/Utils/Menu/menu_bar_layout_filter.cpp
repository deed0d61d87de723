/*
 * Decides, from configuration values, which items of a menu-bar layout are kept, and removes the
 * others in place. filterLayout builds a filter over the configuration and hands it the top-level
 * item list. filter walks that list, asks isEnabled about each item, and either drops the item
 * with its whole subtree or, for a menu, recurses into the menu's entries. isEnabled dispatches on
 * the item type: some types always pass, and the others go to isActionEnabled or isMenuEnabled,
 * which switch on the id and read values through flag, text and twoOf. Ids not listed in a switch
 * are kept.
 */
#include "Utils/Menu/menu_bar_layout_filter.h"

#include "Providers/menu_action_provider.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Helper.h>
#include <Orbic/Configuration/Config.h>

namespace Utils {

namespace {
using ItemType = MenuBar::ItemType;
using MenuId = MenuBar::MenuId;
using ActionId = MenuBar::ActionId;
using GroupId = MenuBar::ActionGroupId;
} // namespace

MenuBarLayoutFilter::MenuBarLayoutFilter(const Orbic::Configuration::Config* config)
    : m_config(config)
{
    APP_CHECK(config);
}

void MenuBarLayoutFilter::filterLayout(const Orbic::Configuration::Config* config, MenuBarLayout& layout)
{
    const MenuBarLayoutFilter filter(config);
    // Without a configuration nothing can be told about the items: all of them stay.
    if (!config)
        return;
    // Only the top level is passed here; the menus below it are reached by the recursion in
    // filter.
    filter.filter(layout.getSubItems());
}

// Removing through the iterator keeps it valid while the list shrinks. A removed menu is not
// descended into, so its entries go with it. Example: [A, Menu(B, C)] with B disabled becomes [A,
// Menu(C)]; with the menu disabled it becomes [A].
void MenuBarLayoutFilter::filter(QList<MenuBarLayout::Item>& items) const
{
    QMutableListIterator<MenuBarLayout::Item> it(items);
    while (it.hasNext()) {
        // A reference into the list, so filtering the sub-items below changes the stored item and
        // not a copy.
        MenuBarLayout::Item& item = it.next();
        if (!isEnabled(item)) {
            it.remove();
            continue;
        }
        if (item.getType() == ItemType::EMenu)
            filter(item.getSubItems());
    }
}

bool MenuBarLayoutFilter::isEnabled(const MenuBarLayout::Item& item) const
{
    switch (item.getType()) {
    case ItemType::EOrbicAction:
    case ItemType::ECommsWindowAction:
    case ItemType::ELayout:
    case ItemType::EText:
    case ItemType::ESeparator:
        return true;
    // Among provider actions only the incoming-call and outgoing-call ones depend on the
    // configuration: both need value 223 on and value 444 off. Every other provider action stays.
    case ItemType::EProviderAction:
        if (item.getId() == Providers::IncomingCalls || item.getId() == Providers::OutgoingCalls)
            return flag(223) && !flag(444);
        return true;
    case ItemType::EMenuBarAction:
        return isActionEnabled(item.getId());
    case ItemType::EActionGroup:
        // Action groups other than these two are always kept.
        if (item.getId() == GroupId::ETransferToExecutive)
            return flag(471);
        if (item.getId() == GroupId::ECallSettings)
            return flag(443);
        return true;
    case ItemType::EMenu:
        return isMenuEnabled(item.getId());
    default:
        // An unknown type is logged and fails the check, yet the item is still kept.
        APP_LOG(4) << "invalid type: " << ItemType::toString(item.getType());
        APP_CHECK(false);
        return true;
    }
}

bool MenuBarLayoutFilter::isActionEnabled(int actionId) const
{
    switch (actionId) {
    case ActionId::EMuteMicrophone:
    case ActionId::EVolumeUp:
    case ActionId::EVolumeDown:
        return flag(108);
    case ActionId::EShowHidePresence:
    case ActionId::EChangeProfilePhoto:
    case ActionId::EClearProfilePhoto:
        return flag(7);
    case ActionId::EOpenVuDevo:
    case ActionId::ECopyVuDevoInvitation:
    case ActionId::EEmailVuDevoInvitation:
        return flag(84);
    case ActionId::EOpenEnterpriseDirectory:
        return flag(180);
    case ActionId::EMarkAllMessagesAsViewed:
        // At least two of the three values must be on. Example: 149 and 108 on with 152 off gives
        // true; only 152 on gives false.
        return twoOf(149, 152, 108);
    case ActionId::EShowDialpad:
    case ActionId::EShowInCallDialpad:
        return flag(108) || flag(431);
    case ActionId::EShowWebLinks:
        return flag(455);
    case ActionId::ERediVavezoded:
        return flag(182);
    case ActionId::EShowVoiceMails:
        return flag(149);
    case ActionId::EShowCommsWindow:
    case ActionId::EHideCommsWindow:
        return flag(152) || flag(108) || flag(431);
    case ActionId::EShowAllChatHistory:
    case ActionId::EPrivateChat:
    case ActionId::EPromoteToModerator:
    case ActionId::EDemoteFromModerator:
        return flag(152);
    case ActionId::ELockAudioConference:
    case ActionId::EUnlockAudioConference:
    case ActionId::EMuteAllParticipants:
    case ActionId::EUnmuteAllParticipants:
    case ActionId::EMuteParticipant:
    case ActionId::EUnmuteParticipant:
        return flag(92);
    case ActionId::EDismissAllParticipants:
    case ActionId::EDismissParticipant:
        // Value 152 alone is enough; without it, 431 and 92 must both be on.
        return flag(152) || (flag(431) && flag(92));
    case ActionId::EImportProfile: {
        // Import stays unless this text equals either automatic mode, compared without regard to
        // case. Any other value, or none, leaves the entry in.
        const QString mode = text(25);
        return mode.compare(QLatin1String("automatic"), Qt::CaseInsensitive) != 0
            && mode.compare(QLatin1String("automatic-ldap"), Qt::CaseInsensitive) != 0;
    }
    case ActionId::ESendFile:
        return flag(196);
    case ActionId::EStartShare:
    case ActionId::EPauseShare:
    case ActionId::EResumeShare:
    case ActionId::EStopShare:
        return flag(337);
    case ActionId::EStopParticipantShare:
    case ActionId::EAllowParticipantShare:
        return flag(338) && flag(343);
    case ActionId::EShowAppWhenSharing:
        // Removed whatever the configuration holds.
        return false;
    case ActionId::ETransferToExecutive:
        return flag(471);
    default:
        // Actions not listed above are never removed by the filter.
        return true;
    }
}

bool MenuBarLayoutFilter::isMenuEnabled(int menuId) const
{
    switch (menuId) {
    case MenuId::ECalls:
        return flag(108) || flag(431) || flag(223);
    case MenuId::EConversations:
        return flag(152) || flag(108) || flag(431);
    case MenuId::EExecutiveAssistant:
        return flag(471);
    case MenuId::EVoiceMail:
        // Shown when text value 151 is non-empty or value 149 is on.
        return !text(151).isEmpty() || flag(149);
    case MenuId::ESharing:
        return flag(337);
    case MenuId::ETransferTo:
        return flag(97);
    case MenuId::EConferenceWith: {
        // Decided by the actions helper rather than by a single value: the menu stays if either
        // Call or CallFromPhone is enabled for groups.
        const Orbic::Actions::Helper helper(m_config);
        return helper.isEnabledForGroup(Orbic::Actions::Action::Call, true, false)
            || helper.isEnabledForGroup(Orbic::Actions::Action::CallFromPhone, true, false);
    }
    case MenuId::EShowOrMarkCalls:
        return flag(241);
    case MenuId::EShowOrMarkChats:
        return flag(152);
    case MenuId::EShowOrMarkVoiceMails:
        return flag(149);
    case MenuId::ECallSecurity:
        return flag(101);
    case MenuId::ECallRecording:
        return flag(100);
    case MenuId::EInviteToVuDevo:
        return flag(84);
    case MenuId::EProfilePhoto:
    case MenuId::EAvailability:
        return flag(7);
    case MenuId::EDefaultCallType:
        // Example: 431 and 123 on with 108 off keeps the menu; 108 alone removes it.
        return twoOf(431, 123, 108);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::flag(int id) const
{
    // A missing configuration, or a value that does not convert to true, reads as false.
    return m_config && m_config->value(id).toBool();
}

QString MenuBarLayoutFilter::text(int id) const
{
    return m_config ? m_config->value(id).toString() : QString();
}

bool MenuBarLayoutFilter::twoOf(int a, int b, int c) const
{
    // Each bool counts as 0 or 1, so two or three values that are on pass and fewer fail.
    return int(flag(a)) + int(flag(b)) + int(flag(c)) >= 2;
}

} // namespace Utils
