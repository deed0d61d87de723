/*
 * Builds the conference submenus of one session as ready-made actions. A hidden holder menu is
 * made a child of `menu`, and an actions provider bound to the session, the participant actions
 * and a store are created under it. A menu model is then filled from the first submenu of the
 * communication window's layout, keeping only the entries `wanted` accepts and separators between
 * them. The "Participants" label follows the session's isGroup property, executives are listed at
 * once, and submenus with nothing to choose are hidden. A MenuAdapter turns the model into the
 * holder's actions, which are returned.
 */
#include "Utils/Menu/session_submenus.h"

#include "Providers/factory.h"
#include "Utils/Menu/executive_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"
#include "Utils/participant_menu_actions.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Utils/PropertyNotifier.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {

using ItemType = MenuBar::ItemType;
using MenuId = MenuBar::MenuId;

// A store for the session's entries in a pop-up menu: the signed-in session's services come from the menu handler.
class SessionMenuStore : public MenuActionStore
{
public:
    // The base takes the provider, participant actions and session; the handler-derived members
    // are filled in afterwards from `handler`.
    SessionMenuStore(MenuHandler* handler, Orbic::Actions::Provider* provider,
                     Actions::ParticipantMenuActions* participantActions,
                     Orbic::Controllers::CommunicationSession* session, QObject* parent)
        : MenuActionStore(provider, participantActions, session, parent)
    {
        m_MenuHandler = handler;
        m_MenuActionProvider = handler->getMenuActionProvider();
        m_SessionMgr = handler->getSessionManager();
        m_ProvidersFactory = handler->getActionsProviderFactory();
        m_ContactsManager = handler->getContactsManager();
    }
};

// The layout entries kept for a session pop-up: three submenus, the participants label, the
// participants action group and five conference-wide actions; separators are handled by the
// caller.
bool wanted(const MenuBarLayout::Item& item)
{
    switch (item.getType()) {
    case ItemType::EMenu:
        return item.getId() == MenuId::ETransferTo || item.getId() == MenuId::EConferenceWith
               || item.getId() == MenuId::ECallSecurity;
    case ItemType::EText:
        return item.getId() == MenuBar::TextId::EParticipants;
    case ItemType::EActionGroup:
        return item.getId() == MenuBar::ActionGroupId::ECommsParticipants;
    case ItemType::EMenuBarAction:
        return item.getId() == MenuBar::ActionId::ELockAudioConference
               || item.getId() == MenuBar::ActionId::EUnlockAudioConference
               || item.getId() == MenuBar::ActionId::EMuteAllParticipants
               || item.getId() == MenuBar::ActionId::EUnmuteAllParticipants
               || item.getId() == MenuBar::ActionId::EDismissAllParticipants;
    default:
        return false;
    }
}

} // namespace

QList<QAction*> SessionSubmenus::create(MenuHandler* handler, Orbic::Controllers::CommunicationSession* session,
                                        QMenu* menu)
{
    // Any null argument returns an empty list before anything is created.
    APP_ASSERT_RETURN_VALUE(handler && session && menu, QList<QAction*>());
    Providers::Factory* factory = handler->getActionsProviderFactory();
    APP_ASSERT_RETURN_VALUE(factory && handler->getSessionManager(), QList<QAction*>());

    // Every object made below hangs under `holder` (directly or through the store), so it all goes
    // when `menu` is deleted.
    auto* holder = new QMenu(menu);
    // A null provider skips setActionSource; the participant actions and the store then get the
    // null provider.
    Orbic::Actions::Provider* provider = factory->createActionsProvider(holder, true);
    if (provider)
        provider->setActionSource(session);
    auto* participantActions = new Actions::ParticipantMenuActions(handler->getSessionManager(), provider, holder);
    participantActions->setParticipants(session->getParticipants());
    participantActions->setMeetMeVexaActionsHandler(session->meetMeVexaActionsHandler());
    auto* store = new SessionMenuStore(handler, provider, participantActions, session, holder);

    const uint context = uint(MenuBar::WindowContext::ECommsWindow);
    auto* model = new Menu::MenuModel(store, context);
    const MenuBarLayout layout(context, MenuId::ECommunication);
    // Only the sub items of the layout's first entry are used; an empty layout returns no actions.
    APP_ASSERT_RETURN_VALUE(!layout.getSubItems().isEmpty(), QList<QAction*>());
    const QList<MenuBarLayout::Item> items = layout.getSubItems().first().getSubItems();
    // A separator is written only once a wanted entry follows and the model already has rows. For
    // layout [sep, Transfer, sep, sep, Participants] that gives Transfer, one separator,
    // Participants: no leading separator, and the two in a row collapse.
    bool separatorPending = false;
    for (const MenuBarLayout::Item& item : items) {
        if (item.getType() == ItemType::ESeparator) {
            separatorPending = model->rowCount() > 0;
            continue;
        }
        if (!wanted(item))
            continue;
        if (separatorPending) {
            model->addSeparator(-1);
            separatorPending = false;
        }
        store->populateMenu(model, item);
    }
    // Null when the layout gave no participants label; the label is then left alone.
    if (Menu::MenuItem* label = store->getMenuItem(MenuBar::TextId::EParticipants)) {
        label->setText(QObject::tr("Participants"));
        // The notifier is parented to the label, so the binding lasts as long as the label does.
        auto* group = new Orbic::Utils::PropertyNotifier(session, "isGroup", QMetaType::Bool, label);
        // The label takes the current isGroup value now and each later change(bool) through the
        // connection below.
        label->getAggregator()->setVisible(group->getAsBool(), group);
        QObject::connect(group, SIGNAL(changed(bool)), label->getAggregator(), SLOT(setVisible(bool)));
    }
    // The menu shows before the event loop turns: the executives are listed now, not on the menu bar's queued
    // first fill.
    for (ExecutiveHandlerBase* executives : store->findChildren<ExecutiveHandlerBase*>())
        executives->fillNow();
    // A submenu with nothing to choose (no other session, no levels) is not offered in a pop-up menu.
    for (Menu::MenuItem* item : model->getItems()) {
        // Only entries that own a submenu model are judged.
        Menu::MenuModel* submenu = item->getMenuModel();
        if (!submenu)
            continue;
        // Usable means at least one visible entry that is not a separator or text label and has
        // non-empty text; this is checked once, here, after fillNow.
        bool usable = false;
        for (const Menu::MenuItem* entry : submenu->getItems()) {
            if (entry->isVisible() && !entry->isSeparator() && entry->getLayoutItemType() != ItemType::EText
                && !entry->getText().isEmpty())
                usable = true;
        }
        // The security of a call is chosen only while there is a call.
        if (item->getId() == MenuId::ECallSecurity && item->getLayoutItemType() == ItemType::EMenu && !session->getCall())
            usable = false;
        // The result is set on the entry's aggregator with `holder` as the second argument.
        item->getAggregator()->setVisible(usable, holder);
    }
    // The adapter fills `holder` from the model under the same window context.
    new Menu::MenuAdapter(model, holder, context);
    // The returned actions stay owned by `holder`.
    return holder->actions();
}

} // namespace Utils
