#pragma once

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout.h"

namespace Utils {

namespace Menu {
class MenuModel;
}

// The menu bar of one window: the window builds its layout (filtered against the core configuration, except in
// the login window), makes its handler with the objects the entries act on, calls createActions() once and
// publishes the handler to its scene as "menuBarHandler". From then on the handler owns the window's menu model,
// which the scene's menu bar and the native menus show, and answers the scene's questions for single entries and
// their voters.
class MenuBarHandler : public MenuActionStore
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(uint windowContext READ getWindowContext CONSTANT)

public:
    // The login window's form (also the form of nested handlers): the application's actions and the window's
    // text-field actions handler.
    MenuBarHandler(const Utils::MenuBarLayout& layout, Providers::MenuActionProvider* menuActionProvider,
                   QObject* textFieldActionsHandler, QObject* window);
    // The main window's form: everything comes from the window's pop-up menu handler.
    MenuBarHandler(const Utils::MenuBarLayout& layout, Utils::MenuHandler* menuHandler, QObject* window);
    // The contact card's form: the application's actions, the session's factory and contact store, the actions of
    // the card's contact and the card's text-field actions handler.
    MenuBarHandler(const Utils::MenuBarLayout& layout, Providers::MenuActionProvider* menuActionProvider,
                   Providers::Factory* factory, Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                   Orbic::Actions::Provider* actionsProvider, QObject* textFieldActionsHandler, QObject* window);
    // The communications window's form: the session manager, the application's actions, the session's factory, the
    // window's own actions and participant actions and its text-field actions handler; the session and the
    // session's actions provider come from the window.
    MenuBarHandler(const Utils::MenuBarLayout& layout, Orbic::Sessions::SessionManagerBase* sessionManager,
                   Providers::MenuActionProvider* menuActionProvider, Providers::Factory* factory,
                   Utils::Actions::CommunicationsWindowMenuActions* commsWindowMenuActions,
                   Utils::Actions::ParticipantMenuActions* participantActions, QObject* textFieldActionsHandler,
                   QObject* window);
    // A general form that no window uses: the store's objects with a layout.
    MenuBarHandler(const Utils::MenuBarLayout& layout, Orbic::Actions::Provider* actionsProvider,
                   Utils::Actions::ParticipantMenuActions* participantActions,
                   Orbic::Controllers::CommunicationSession* session, QObject* window);
    ~MenuBarHandler() override;

    Utils::Menu::MenuModel* getMenuModel() const { return m_MenuModel; }
    uint getWindowContext() const { return m_Layout.getWindowContext(); }
    const Utils::MenuBarLayout& getLayout() const { return m_Layout; }

    // Turns the layout into menus, once. Without a model the handler makes its own top-level model with one entry
    // per menu of the layout; with a model the layout's items are spliced into that model as they stand.
    void createActions(Utils::Menu::MenuModel* model = nullptr);

    using MenuActionStore::getMenuItem;
    // The entry of an id (menu-bar action, menu, label or core action), or null.
    Q_INVOKABLE QObject* getMenuItem(int id) const;
    // The voter of the context object on the entry of that id (one per entry and context object, gone with the
    // context object), or null when there is no such entry.
    Q_INVOKABLE QObject* getVoterObject(int id, QObject* context) const;

public slots:
    // The window whose selection the entries follow; nothing to do for a window's own menu bar.
    void setWindow(QObject* window);
    void setWindow();

private:
    Utils::Menu::MenuModel* m_MenuModel = nullptr;
    Utils::MenuBarLayout m_Layout;
};

} // namespace Utils
