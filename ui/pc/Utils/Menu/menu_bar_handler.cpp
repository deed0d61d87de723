/*
 * Builds one window's menu entries from its MenuBarLayout. Each constructor hands the objects the
 * entries act on to the MenuActionStore base, either through the base constructor or by assigning
 * the store's fields afterwards, and then sets the text-field actions handler. createActions()
 * walks the layout's top-level items once, either turning each menu into an entry of a model the
 * handler makes itself or splicing the items into a model the caller gives. Afterwards
 * getMenuItem() and getVoterObject() look entries up by id in the store's m_MenuItems.
 */
#include "Utils/Menu/menu_bar_handler.h"

#include "Utils/Menu/menu_handler.h"
#include "libqml/components/communications_window.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"
#include "Utils/textfield_actions_handler.h"

namespace Utils {

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout, Providers::MenuActionProvider* menuActionProvider,
                               QObject* textFieldActionsHandler, QObject* window)
    : MenuActionStore(nullptr, nullptr, nullptr, window)
    , m_Layout(layout)
{
    // The store is built with no actions provider, participant actions or session; only the menu
    // action provider and the text-field handler are filled in.
    m_MenuActionProvider = menuActionProvider;
    setTextFieldActionsHandler(textFieldActionsHandler);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout, MenuHandler* menuHandler, QObject* window)
    : MenuActionStore(nullptr, nullptr, nullptr, window)
    , m_Layout(layout)
{
    m_MenuHandler = menuHandler;
    // A null menu handler leaves the provider, session manager and factory unset and gives a null
    // text-field handler.
    if (menuHandler) {
        m_MenuActionProvider = menuHandler->getMenuActionProvider();
        m_SessionMgr = menuHandler->getSessionManager();
        m_ProvidersFactory = menuHandler->getActionsProviderFactory();
    }
    setTextFieldActionsHandler(menuHandler ? menuHandler->getTextFieldActionsHandler() : nullptr);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout, Providers::MenuActionProvider* menuActionProvider,
                               Providers::Factory* factory,
                               Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                               Orbic::Actions::Provider* actionsProvider, QObject* textFieldActionsHandler,
                               QObject* window)
    : MenuActionStore(actionsProvider, nullptr, nullptr, window)
    , m_Layout(layout)
{
    // Only this form and the general form pass an actions provider to the base constructor; the
    // contact store is kept as a shared pointer.
    m_MenuActionProvider = menuActionProvider;
    m_ProvidersFactory = factory;
    m_ContactsManager = contacts;
    setTextFieldActionsHandler(textFieldActionsHandler);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout, Orbic::Sessions::SessionManagerBase* sessionManager,
                               Providers::MenuActionProvider* menuActionProvider, Providers::Factory* factory,
                               Actions::CommunicationsWindowMenuActions* commsWindowMenuActions,
                               Actions::ParticipantMenuActions* participantActions, QObject* textFieldActionsHandler,
                               QObject* window)
    : MenuActionStore(nullptr, nullptr, nullptr, window)
    , m_Layout(layout)
{
    m_SessionMgr = sessionManager;
    m_MenuActionProvider = menuActionProvider;
    m_ProvidersFactory = factory;
    m_CommsWindowMenuActions = commsWindowMenuActions;
    m_ParticipantMenuActions = participantActions;
    setTextFieldActionsHandler(textFieldActionsHandler);
    // The entries act on the window's session through the window's actions.
    auto* commsWnd = qobject_cast<QML::CommunicationsWindow*>(window);
    // For a window that is not a communications window, the assert returns early, leaving the
    // session and the actions provider unset.
    APP_ASSERT_RETURN(commsWnd);
    m_Session = commsWnd->session();
    m_ActionsProvider = commsWnd->actionsProvider();
    APP_ASSERT_RETURN(m_ActionsProvider);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout, Orbic::Actions::Provider* actionsProvider,
                               Utils::Actions::ParticipantMenuActions* participantActions,
                               Orbic::Controllers::CommunicationSession* session, QObject* window)
    : MenuActionStore(actionsProvider, participantActions, session, window)
    , m_Layout(layout)
{
}

MenuBarHandler::~MenuBarHandler()
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
}

void MenuBarHandler::createActions(Menu::MenuModel* model)
{
    APP_CHECK(!m_Layout.getSubItems().isEmpty());
    // A handler is filled once.
    APP_ASSERT_RETURN(m_MenuItems.isEmpty());
    APP_ASSERT_RETURN(m_ProvidersMenuItems.isEmpty());

    // With no model given, the handler makes its own model with the layout's window context. A
    // second call without a model is refused by the assert, because the model already exists.
    Menu::MenuModel* target = model;
    if (!target) {
        APP_ASSERT_RETURN(!m_MenuModel);
        m_MenuModel = new Menu::MenuModel(this, m_Layout.getWindowContext());
        target = m_MenuModel;
    }

    const QList<MenuBarLayout::Item> items = m_Layout.getSubItems();
    for (const MenuBarLayout::Item& layoutItem : items) {
        APP_LOG(1) << " Item id: " << idText(layoutItem.getId()) << " count: " << layoutItem.getSubItems().size();
        // A caller's model takes every top-level layout item, whatever its type. Only the
        // handler's own model is limited to menus.
        if (target != m_MenuModel) {
            // Spliced into the given menu as the items stand.
            populateMenu(target, layoutItem);
            continue;
        }
        // In the handler's own model, only menus become top-level entries. Separators, actions and
        // labels at the top of the layout are logged and skipped.
        if (!(layoutItem.getType() == MenuBar::ItemType::EMenu)) {
            APP_LOG(4) << "layoutItem.getType() == MenuBar::ItemType::EMenu failed. Continuing/breaking with failed "
                          "assertion";
            continue;
        }
        Menu::MenuItem* menuItem = createMenuItem(layoutItem, m_MenuModel);
        // createMenuItem can give null; that menu is then left out, and the remaining menus are
        // still added.
        if (!menuItem)
            continue;
        populateMenu(menuItem, layoutItem);
        // A menu with nothing to choose is not shown; the label of the open communications is content of its own.
        const bool countLabels = layoutItem.getId() == MenuBar::MenuId::EConversations;
        Menu::MenuModel* submenu = menuItem->getMenuModel();
        if (!submenu || submenu->isEmpty(countLabels))
            menuItem->getAggregator()->setVisible(false, this);
        m_MenuModel->addMenuItem(menuItem, -1);
    }
}

QObject* MenuBarHandler::getMenuItem(int id) const
{
    // An unknown id gives a default value, whose data() is null.
    return m_MenuItems.value(id).data();
}

QObject* MenuBarHandler::getVoterObject(int id, QObject* context) const
{
    // The item makes the voter for the context object on demand. An unknown id gives null without
    // making anything.
    Menu::MenuItem* item = m_MenuItems.value(id).data();
    return item ? item->getCreateVoter(context) : nullptr;
}

void MenuBarHandler::setWindow(QObject* window)
{
    Q_UNUSED(window)
}

void MenuBarHandler::setWindow()
{
}

} // namespace Utils
