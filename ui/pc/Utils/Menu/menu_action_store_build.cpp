// Building menus from the layout: entries, submenus, nested layouts and the places that run-time data fills.

#include "Utils/Menu/menu_action_store.h"

#include "application.h"
#include "libqml/components/main_window.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Utils/Menu/call_security_handler.h"
#include "Utils/Menu/comms_actions_handler.h"
#include "Utils/Menu/comms_participants_handler.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/current_communications_handler.h"
#include "Utils/Menu/executive_handler.h"
#include "Utils/Menu/groups_handler.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/transfer_conference_handler.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/communications_window_manager.h"
#include "Dialogs/message_window.h"
#include "Utils/logging.h"
#include "Utils/participant_menu_actions.h"
#include "Utils/presence_helper.h"
#include "Utils/property_notifier_11.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/SecurityClassificationController.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/PropertyNotifier.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {
using ItemType = MenuBar::ItemType;
using GroupId = MenuBar::ActionGroupId;
using MenuId = MenuBar::MenuId;
using Context = MenuBar::Context;

// The application's core configuration, which nested layouts are filtered with; null without the application.
const Orbic::Configuration::Config* applicationConfig()
{
    // Without an application instance there is no configuration, and the layout filter is handed a
    // null pointer.
    Application* application = Application::instance();
    return application ? application->getConfig() : nullptr;
}

QString pointerToString(const void* pointer)
{
    if (!pointer)
        return QStringLiteral("NULL");
    // Formats the address for log lines as at least eight zero-padded hex digits after "0x"; for
    // example, address 0xabc becomes "0x00000abc".
    return QStringLiteral("0x%1").arg(quintptr(pointer), 8, 16, QLatin1Char('0'));
}
} // namespace

// Returns null when the layout item yields no entry. The text is set before the entry goes into a
// table, so a lookup never finds an untexted entry.
Menu::MenuItem* MenuActionStore::createMenuItem(const MenuBarLayout::Item& layoutItem, Menu::MenuModel* menu)
{
    Menu::MenuItem* item = Menu::MenuItem::fromLayoutItem(layoutItem, menu);
    if (!item)
        return nullptr;
    setText(item);
    switch (layoutItem.getType()) {
    case ItemType::EOrbicAction:
    case ItemType::EMenuBarAction:
    case ItemType::EMenu:
    case ItemType::EText:
        // Core action, menu-bar action, menu and text ids share one table. QHash::insert replaces
        // an older entry with the same id, so the last entry built for an id is the one that
        // lookups return.
        m_MenuItems.insert(layoutItem.getId(), item);
        break;
    case ItemType::EProviderAction:
        m_ProvidersMenuItems.insert(layoutItem.getId(), item);
        break;
    // Communications-window actions and separators are not entered in any table, so no lookup can
    // find them.
    default:
        break;
    }
    return item;
}

void MenuActionStore::populateMenu(Menu::MenuItem* menuItem, const MenuBarLayout::Item& layoutItem)
{
    APP_ASSERT_RETURN(menuItem);
    APP_ASSERT_RETURN(layoutItem.getType() == MenuBar::ItemType::EMenu);
    APP_LOG(1) << "Menu: " << pointerToString(menuItem) << " id: " << idText(layoutItem.getId());
    // Every sub-item goes through the general populateMenu, which comes back here through
    // populateSubmenu for each nested menu; the recursion follows the depth of the layout.
    Menu::MenuModel* submenu = menuItem->getCreateMenuModel(false);
    const QList<MenuBarLayout::Item> subItems = layoutItem.getSubItems();
    for (const MenuBarLayout::Item& sub : subItems)
        populateMenu(submenu, sub);
}

void MenuActionStore::populateMenu(Menu::MenuModel* menu, const MenuBarLayout::Item& item)
{
    // The log line comes before the null check, so it is written even for a menu that is then
    // rejected.
    APP_LOG(1) << "Item: " << ItemType::toString(item.getType()) << " id: " << itemIdText(item.getType(), item.getId());
    APP_ASSERT_RETURN(menu);

    switch (item.getType()) {
    case ItemType::EOrbicAction:
    case ItemType::EProviderAction:
    case ItemType::EMenuBarAction:
    case ItemType::ECommsWindowAction:
        // Each action entry is created, texted and wired (connectMenuItem picks its rule by item
        // type) before the menu receives it. When no entry can be made for the item, nothing is
        // added.
        if (Menu::MenuItem* menuItem = createMenuItem(item, menu)) {
            connectMenuItem(menuItem);
            menu->addMenuItem(menuItem, -1);
        }
        break;
    case ItemType::EActionGroup:
        populateActionGroup(menu, item);
        break;
    case ItemType::EMenu:
        populateSubmenu(menu, item);
        break;
    case ItemType::ELayout:
        populateNestedLayout(menu, item);
        break;
    case ItemType::EText:
        // Texted by the handler of its menu or by the scene.
        menu->addMenuItem(createMenuItem(item, menu), -1);
        break;
    case ItemType::ESeparator:
        // Separators get no text and no table slot, so they bypass createMenuItem.
        menu->addMenuItem(Menu::MenuItem::fromLayoutItem(item, menu), -1);
        break;
    // Unknown item types are logged and flagged, and nothing is added for them.
    default:
        APP_LOG(4) << "invalid type: " << ItemType::toString(item.getType());
        APP_CHECK(false);
        break;
    }
}

void MenuActionStore::populateActionGroup(Menu::MenuModel* menu, const MenuBarLayout::Item& item)
{
    // Each group id puts a handler (or borrowed entries) in the menu, and the handler fills it at
    // run time. Handlers get the menu as their last constructor argument. When an APP_ASSERT_BREAK
    // prerequisite is missing, the group's place stays empty.
    switch (item.getId()) {
    case GroupId::EGroups:
        new GroupsHandler(menu, getContactsManager(), getProvidersFactory(), menu);
        break;
    case GroupId::ECallSettings: {
        QML::MainWindow* mainWindow = getMainWindow();
        APP_ASSERT_BREAK(mainWindow);
        // The call-settings toolbar helper of the main window lends its entries to this place.
        auto* callSettings = qobject_cast<CallSettingsToolbarHelper*>(
            mainWindow->property("callSettingsToolbarHelper").value<QObject*>());
        APP_ASSERT_BREAK(callSettings);
        callSettings->addItemsToMenuModel(menu);
        break;
    }
    case GroupId::ECallPullAndPark:
        APP_ASSERT_BREAK(m_MenuActionProvider);
        populateCallPullAndPark(menu);
        break;
    case GroupId::ECallAsExecutiveAssistant: {
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = getContactsManager();
        APP_ASSERT_BREAK(!getContactsManager().isNull());
        // Watches the main window's "executiveCallContact" property; the notifier goes to the
        // handler together with the executives model taken from the contact store.
        auto* notifier = new Orbic::Utils::PropertyNotifier(getMainWindow(), "executiveCallContact",
                                                            QMetaType::QObjectStar, menu);
        new ExecutiveHandler(this, contacts->getModel(Orbic::Contacts::Contacts::ExecutivesModel, false, menu),
                             notifier, menu, menu);
        // The chosen executive is the one the next call is placed for.
        if (QML::MainWindow* mainWindow = getMainWindow())
            CONNECT4(menu, SIGNAL(triggered(Utils::Menu::MenuItem*)), mainWindow,
                     SLOT(callAsExecutiveMenuTriggered(Utils::Menu::MenuItem*)));
        break;
    }
    case GroupId::EVoiceMailCommsActions:
        populateVoiceMailActions(menu, item);
        break;
    case GroupId::ECallSecurityLevels: {
        APP_ASSERT_BREAK(m_SessionMgr);
        Orbic::Controllers::SecurityClassificationController* securityClassCtrl =
            m_SessionMgr->securityClassificationController();
        APP_ASSERT_BREAK(securityClassCtrl);
        new CallSecurityHandler(menu, securityClassCtrl->getCallClassificationsModel(), menu);
        // The entries carry no data: the chosen classification is the entry's text.
        QPointer<Orbic::Controllers::CommunicationSession> session = m_Session;
        // The lambda holds a guarded session, so a session destroyed while the menu lives turns
        // the choice into a no-op. The menu is the connection's context, so the connection ends
        // with the menu.
        connect(menu, &Menu::MenuModel::triggered, menu, [session](Menu::MenuItem* chosen) {
            if (!chosen || !session)
                return;
            // Non-empty string data wins; otherwise the entry's text is used. For example, an
            // entry texted "Secret" with no data sets "Secret".
            const QString classification = chosen->getData().isValid() && !chosen->getData().toString().isEmpty()
                                               ? chosen->getData().toString()
                                               : chosen->getText();
            session->setCurrentCallSecurityClassification(classification);
        });
        // Each refusal of the controller opens an information dialog that names the
        // classification. The connection lasts as long as the menu.
        connect(securityClassCtrl, &Orbic::Controllers::SecurityClassificationController::classificationRefused, menu,
                [](const QString& name) {
                    Dialogs::MessageWindow::showInformation(
                        tr("Call Security"),
                        tr("The server did not accept the security classification \"%1\" for this call.").arg(name),
                        false, 0, QDialogButtonBox::Ok, false, nullptr);
                });
        break;
    }
    case GroupId::EContactListStyle:
        APP_ASSERT_BREAK(m_MenuActionProvider);
        populateContactListStyle(menu);
        break;
    case GroupId::ECurrentCommunications:
        // The handler needs both the window manager from the factory and the session controller of
        // the session manager.
        APP_ASSERT_BREAK(m_ProvidersFactory && m_SessionMgr);
        new CurrentCommunicationsHandler(menu, this, m_ProvidersFactory->getCommunicationsWindowManager(),
                                         m_SessionMgr->commsSessionController(), menu);
        break;
    case GroupId::ETransferToExecutive: {
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contactsMgr = getContactsManager();
        APP_ASSERT_BREAK(!contactsMgr.isNull());
        new ExecutiveTransferHandler(this,
                                     contactsMgr->getModel(Orbic::Contacts::Contacts::ExecutivesModel, false, menu),
                                     contactsMgr, m_Session, menu, menu);
        break;
    }
    case GroupId::ETransferToCommunications:
    case GroupId::EConferenceWithCommunications: {
        APP_ASSERT_BREAK(m_ProvidersFactory && m_SessionMgr && !m_SessionMgr->contactsManager().isNull());
        // The jid of the contact at index 0 of the session manager's contact store goes to the
        // handler; without that contact the group stays empty.
        QPointer<Orbic::Contacts::IContact> ownContact = m_SessionMgr->contactsManager()->getContact(0);
        APP_ASSERT_BREAK(!ownContact.isNull());
        // One handler serves both groups; the boolean is true for transfer and false for
        // conference.
        new TransferConferenceHandler(menu, item.getId() == GroupId::ETransferToCommunications, ownContact->getJid(),
                                      m_ProvidersFactory->getCommunicationsWindowManager(),
                                      m_SessionMgr->commsSessionController(), m_Session, menu);
        break;
    }
    case GroupId::ECommsParticipants: {
        APP_ASSERT_BREAK(m_SessionMgr && m_Session && m_ParticipantMenuActions);
        new CommsParticipantsHandler(menu, m_Session->getParticipants(), m_SessionMgr->contactsManager(),
                                     getProvidersFactory(), m_ParticipantMenuActions, m_Session, menu);
        break;
    }
    default:
        APP_LOG(4) << "invalid id: " << idText(item.getId());
        APP_CHECK(false);
        break;
    }
}

void MenuActionStore::populateCallPullAndPark(Menu::MenuModel* menu)
{
    // The scratch menu has no parent, so it is deleted through deleteLater when the menu model is
    // destroyed. The submenu is its child and goes with it.
    auto* actionsMenu = new QMenu();
    CONNECT4(menu, SIGNAL(destroyed()), actionsMenu, SLOT(deleteLater()));
    auto* subQMenu = new QMenu(actionsMenu);
    m_MenuActionProvider->addCallPullAndParkActions(actionsMenu, subQMenu);
    // A copy of the provider's actions; entries taken out below must not be added again by the
    // closing loop.
    QList<QAction*> qActions = actionsMenu->actions();

    // Menu ids share the table with action ids, so the Retrieve Parked Call entry is found the
    // same way.
    Menu::MenuItem* retrieveItem = lookUp(MenuId::ERetrieveParkedCall);
    if (QAction* act = m_MenuActionProvider->getAction(Providers::PullCall)) {
        APP_CHECK(qActions.removeAll( act ) > 0);
        Menu::MenuItem* pullItem = menu->createMenuItem(QString());
        new Menu::MenuItemAdapter(pullItem, act);
        // Inserting at the retrieve entry's index puts the pull entry just before it.
        menu->addMenuItem(pullItem, menu->indexOf(retrieveItem));
    }

    if (subQMenu->isEmpty()) {
        if (retrieveItem)
            retrieveItem->getAggregator()->setVisible(false, this);
    } else {
        APP_CHECK(qActions.removeAll( subQMenu->menuAction() ) > 0);
        if (retrieveItem)
            new Menu::MenuItemAdapter(retrieveItem, subQMenu);
    }

    // After pull and park are taken out, a separator can lead the list, and it would open the
    // group with an empty line.
    if (!qActions.isEmpty() && qActions.first()->isSeparator())
        qActions.removeFirst();
    // Each remaining provider action becomes a plain entry at the end of the menu, mirrored by its
    // adapter.
    for (QAction* action : qAsConst(qActions)) {
        Menu::MenuItem* entry = menu->createMenuItem(QString());
        new Menu::MenuItemAdapter(entry, action);
        menu->addMenuItem(entry, -1);
    }
}

void MenuActionStore::populateContactListStyle(Menu::MenuModel* menu)
{
    auto* styleMenu = new QMenu();
    CONNECT4(menu, SIGNAL(destroyed()), styleMenu, SLOT(deleteLater()));
    m_MenuActionProvider->getSortContactsMenu(styleMenu, nullptr);
    // The adapter mirrors the whole provider-filled menu into the model, so the store creates no
    // entries of its own here.
    new Menu::MenuItemAdapter(menu, styleMenu);
}

void MenuActionStore::populateVoiceMailActions(Menu::MenuModel* menu, const MenuBarLayout::Item& item)
{
    // The voice-mail actions come from a layout of their own for the item's window context,
    // filtered by the configuration like any nested layout.
    MenuBarLayout layout(item.getWindowContext(), Context::EVoiceMailCommsActions);
    MenuBarLayoutFilter::filterLayout(applicationConfig(), layout);
    // This handler has no menu action provider and is created with the store's parent, not with
    // the store.
    auto* nested = new MenuBarHandler(layout, static_cast<Providers::MenuActionProvider*>(nullptr), nullptr, parent());
    nested->createActions(menu);

    Providers::Factory* factory = getProvidersFactory();
    // Without a factory or window manager the entries stay in the menu, but no contact-actions
    // handler is attached.
    APP_ASSERT_RETURN(factory);
    CommunicationsWindowManager* commsWinMgr = factory->getCommunicationsWindowManager();
    APP_ASSERT_RETURN(commsWinMgr);
    // The call-back actions act on the voice mail the window manager selects (its voice-mail source arrives with
    // the voice mail).
    new ContactActionsHandler(nested, layout, getContactsManager(), factory, nullptr, nested);
}

void MenuActionStore::populateSubmenu(Menu::MenuModel* menu, const MenuBarLayout::Item& item)
{
    switch (item.getId()) {
    case MenuId::EDefaultCallType: {
        Application* application = Application::instance();
        Providers::DefaultCallActionProvider* provider =
            application ? application->getDefaultCallActionProvider() : nullptr;
        APP_ASSERT_BREAK(provider);
        QMenu* callTypes = provider->getMenu();
        // Fewer than two call kinds: there is nothing to choose.
        if (!callTypes)
            break;
        Menu::MenuItem* menuItem = createMenuItem(item, menu);
        // The entry shows the provider's call-type menu through the adapter.
        new Menu::MenuItemAdapter(menuItem, callTypes);
        menu->addMenuItem(menuItem, -1);
        break;
    }
    case MenuId::EAvailability: {
        APP_ASSERT_BREAK(m_ProvidersFactory);
        PresenceHelper* helper = m_ProvidersFactory->getPresenceHelper();
        APP_ASSERT_BREAK(helper);
        // The helper asks the store, through connectItem, to tie its entries to session-state
        // watchers.
        connect(helper, &PresenceHelper::connectItem, this, &MenuActionStore::connectSessionStateWatcher);
        // The helper supplies the availability entry, and it is added as it is: the store neither
        // texts it nor enters it in a table.
        if (Menu::MenuItem* availability = helper->getAvailabilityMenuItem())
            menu->addMenuItem(availability, -1);
        break;
    }
    default: {
        Menu::MenuItem* menuItem = createMenuItem(item, menu);
        // The entry is texted and in the table before its submenu is filled, so handlers created
        // while filling can already look it up.
        populateMenu(menuItem, item);
        menu->addMenuItem(menuItem, -1);
        if (item.getId() == MenuId::ECallSecurity) {
            // Call Security is enabled exactly while the session has a call.
            auto* notifier = new Orbic::Utils::PropertyNotifier(m_Session, "call", QMetaType::QObjectStar, menuItem);
            // The notifier votes with its current value first; later changes of "call" reach the
            // same aggregator through the connection.
            menuItem->getAggregator()->setEnabled(notifier->getAsBool(), notifier);
            CONNECT4(notifier, SIGNAL(changed(bool)), menuItem->getAggregator(), SLOT(setEnabled(bool)));
        }
        break;
    }
    }
}

void MenuActionStore::populateNestedLayout(Menu::MenuModel* menu, const MenuBarLayout::Item& item)
{
    // The item's id names the context of the nested layout; its entries go straight into the given
    // menu, not into a submenu.
    MenuBarLayout layout(item.getWindowContext(), Context::Value(item.getId()));
    MenuBarLayoutFilter::filterLayout(applicationConfig(), layout);
    // A layout never embeds itself; one that did would be filled without end.
    if (layout.countItems( item.getType(), item.getId() ) != 0) {
        APP_CHECK(layout.countItems( item.getType(), item.getId() ) == 0);
        return;
    }

    const QList<MenuBarLayout::Item> subItems = layout.getSubItems();
    for (const MenuBarLayout::Item& sub : subItems)
        populateMenu(menu, sub);

    // Each context gets one handler per store, even when its layout is placed in several menus;
    // the first menu it fills is the one passed on.
    if (m_HandledContexts.contains(item.getId()))
        return;
    createContextHandler(item.getId(), layout, menu);
    // The context is recorded even when createContextHandler broke off on a failed assert, so that
    // context is not tried again.
    m_HandledContexts.append(item.getId());
}

void MenuActionStore::createContextHandler(int context, const MenuBarLayout& layout, Menu::MenuModel* menu)
{
    switch (context) {
    case Context::ESelectedContactsActions: {
        auto* handler = new SelectionActionsHandler(this, layout, this);
        // Only the selected-contacts handler follows the windowChanged signal; the communications
        // handler for contacts keeps the window it began with.
        CONNECT4(this, SIGNAL(windowChanged( const QObject * )), handler, SLOT(onWindowChanged( const QObject * )));
        break;
    }
    case Context::EContactsCommsActions:
        new SelectionActionsHandler(this, layout, this);
        break;
    case Context::EContactsEditActions:
        new ContactActionsHandler(this, layout, this);
        break;
    case Context::ECommsActions:
        new CommsActionsHandler(this, layout, m_Session, m_ActionsProvider, this);
        break;
    case Context::ECommsContactActions: {
        APP_ASSERT_BREAK(m_SessionMgr);
        // The session's contact, or none in a group session; taken again when the session becomes or stops being
        // a group.
        auto* contactNotifier = new PropertyNotifier11(m_Session, "contact", QMetaType::QObjectStar, menu);
        QPointer<Orbic::Controllers::CommunicationSession> session = m_Session;
        // The getter runs again whenever the group notifier fires. For example, a session that
        // becomes a group yields null, and the notifier reports the change.
        contactNotifier->setObjectGetter([session]() -> QObject* {
            if (!session || session->isGroup())
                return nullptr;
            return session->getContact();
        });
        auto* groupNotifier = new Orbic::Utils::PropertyNotifier(m_Session, "isGroup", QMetaType::Bool, menu);
        contactNotifier->connectNotifier(groupNotifier);

        // The handler starts from the current contact and afterwards follows onSourceChanged.
        auto* handler = new ContactActionsHandler(this, layout, m_SessionMgr->contactsManager(), m_ProvidersFactory,
                                                  contactNotifier->getAsObject(), this);
        CONNECT4(contactNotifier, SIGNAL(changed( QObject * )), handler, SLOT(onSourceChanged( QObject * )));

        // The layout's entries already exist, because populateNestedLayout filled the menu before
        // calling here. Each one found is shown only while the session has a contact, so every
        // entry found is hidden in a group session.
        const QList<MenuBarLayout::Item> items = layout.getSubItems();
        for (const MenuBarLayout::Item& layoutItem : items) {
            Menu::MenuItem* menuItem = lookUp(layoutItem.getId());
            // Separators and items the store did not enter in its table have no entry to find, so
            // they are skipped with a log line.
            if (!menuItem) {
                APP_LOG(4) << "menuItem failed. Continuing/breaking with failed assertion";
                continue;
            }
            menuItem->getAggregator()->setVisible(contactNotifier->getAsBool(), contactNotifier);
            CONNECT4(contactNotifier, SIGNAL(changed(bool)), menuItem->getAggregator(), SLOT(setVisible(bool)));
        }
        break;
    }
    default:
        APP_LOG(4) << "invalid id: " << idText(context);
        APP_CHECK(false);
        break;
    }
}

} // namespace Utils
