#pragma once

#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Providers {
class Factory;
}

namespace QML {
class CommunicationsWindow;
class LoginWindow;
class MainWindow;
} // namespace QML

namespace Utils {

class MenuHandler;

namespace Actions {
class CommunicationsWindowMenuActions;
class ParticipantMenuActions;
} // namespace Actions

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The objects that the entries of one menu bar (or of one nested menu) act on, and the menu items made for it by
// id. It turns layout items into menu items, gives them their texts and wires each of them once: what it does when
// chosen, who votes on whether it is enabled and shown, and what drives its check mark. Nothing is re-wired later;
// entries change through their votes, notifiers and connections only.
//
// One table serves the core action ids and the menu-bar ids (menu-bar actions, menus and labels): their numbers do
// not overlap. The application's own actions live in a table of their own. A store is a child of its window (or,
// for one conference participant's submenu, of the participant) and receives language changes, which re-text its
// entries.
class MenuActionStore : public QObject
{
    Q_OBJECT

public:
    MenuActionStore(Orbic::Actions::Provider* actionsProvider, Utils::Actions::ParticipantMenuActions* participantActions,
                    Orbic::Controllers::CommunicationSession* session, QObject* window);
    ~MenuActionStore() override;

    // Replaces the handler of the focused text field; entries already wired keep the handler they were wired to.
    virtual void setTextFieldActionsHandler(QObject* handler);
    QObject* getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }

    // ---- lookups ------------------------------------------------------------------------------------------------
    Utils::Menu::MenuItem* getMenuItem(Orbic::Actions::Action::Id id) const;
    Utils::Menu::MenuItem* getMenuItem(Utils::MenuBar::ActionId::Value id) const;
    Utils::Menu::MenuItem* getMenuItem(Utils::MenuBar::MenuId::Value id) const;
    Utils::Menu::MenuItem* getMenuItem(Utils::MenuBar::TextId::Value id) const;
    // The entry of an application action, or null.
    Utils::Menu::MenuItem* getProviderMenuItem(Providers::MenuActionId id) const;
    Orbic::Actions::Provider* getActionsProvider() const { return m_ActionsProvider; }
    Utils::MenuHandler* getMenuHandler() const { return m_MenuHandler; }
    Providers::MenuActionProvider* getMenuActionProvider() const { return m_MenuActionProvider; }
    Orbic::Sessions::SessionManagerBase* getSessionManager() const { return m_SessionMgr; }
    // The store's factory, else the menu handler's, else null.
    Providers::Factory* getProvidersFactory() const;
    // The store's contact store, else the menu handler's, else the session manager's, else none.
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> getContactsManager() const;
    // The store's parent as that window; the main window is else the application's.
    QML::MainWindow* getMainWindow() const;
    QML::LoginWindow* getLoginWindow() const;
    QML::CommunicationsWindow* getCommsWindow() const;
    // The participant whose submenu the store fills, or null.
    Orbic::Data::CommsSessionParticipant* getParticipant() const;
    QObject* getWindow() const { return m_Window; }
    // The watcher of a sub-session type that the store's entries share, or null before the first entry asked.
    Utils::SessionStateWatcherEnabler* getSessionStateWatcher(int type) const;

    // ---- building -----------------------------------------------------------------------------------------------
    // Adds one layout item to the menu (recursing into submenus and nested layouts).
    void populateMenu(Utils::Menu::MenuModel* menu, const Utils::MenuBarLayout::Item& item);
    // Fills the submenu of the entry with the entries of the layout menu.
    void populateMenu(Utils::Menu::MenuItem* menuItem, const Utils::MenuBarLayout::Item& item);

    // ---- texts --------------------------------------------------------------------------------------------------
    QString getText(Orbic::Actions::Action::Id id, int context) const;
    QString getText(Utils::MenuBar::ActionId::Value id) const;
    QString getText(Utils::MenuBar::MenuId::Value id) const;
    // Puts the text of the entry's kind and id on it; an empty text leaves the entry's text as it is.
    void setText(Utils::Menu::MenuItem* item);

    // ---- wiring -------------------------------------------------------------------------------------------------
    // Wires an action entry by its layout item type.
    void connectMenuItem(Utils::Menu::MenuItem* item);
    // An application action: the entry mirrors the action.
    void connectMenuItem(Providers::MenuActionId id, Utils::Menu::MenuItem* item);
    // A menu-bar action: one rule per id.
    void connectMenuItem(Utils::MenuBar::ActionId::Value id, Utils::Menu::MenuItem* item);
    // Choosing the entry emits the application action's triggered() (the action itself is not toggled).
    void connectMenuItem(Utils::Menu::MenuItem* item, Providers::MenuActionId id, Qt::ConnectionType type);
    // A checkable entry bound both ways to a boolean setting.
    void connectMenuItem(Utils::Menu::MenuItem* item, Orbic::Settings::SettingsType type, const QString& key,
                         bool defaultValue);
    // An entry of the communications window's own action set, by its action type.
    void connectCommsWindowMenuItem(int actionType, Utils::Menu::MenuItem* item);
    // Cut, Copy, Paste and Select All on the focused text field.
    void connectTextFieldAction(Utils::Menu::MenuItem* item, Utils::MenuBar::ActionId::Value id);
    // Minimize, Zoom, Close and Always on Top of the store's window.
    void connectWindowMenuItem(Utils::Menu::MenuItem* item, Utils::MenuBar::ActionId::Value id);
    // Volume up or down of the calls' audio; false when there is no call controller or audio handler.
    bool handleVolumeLevelMenuItem(Utils::Menu::MenuItem* item, bool up);
    // Undo the wiring of an edit entry or a window entry.
    void disconnectTextFieldAction(Utils::Menu::MenuItem* item, int id);
    void disconnectWindowMenuItem(Utils::Menu::MenuItem* item, int id);

    // ---- texts for names and log lines --------------------------------------------------------------------------
    // The text cut to the limit (the maximum, less the reserve, but at least half the maximum) with "..." added.
    static QString elideText(const QString& text, int maximum, int reserve);
    // The text of an id of the shared numbering, or of a core action id; empty when nothing knows it.
    static QString idText(int id);
    // The text of an id as the item type reads it.
    static QString itemIdText(int type, int id);

signals:
    // The window whose selection the store's actions follow changed.
    void windowChanged(const QObject* window);

public slots:
    // Ties the entry's enabled state to the readiness of a sub-session of the signed-in session.
    void connectSessionStateWatcher(Utils::SessionStateWatcherEnabler::Type type, Utils::Menu::MenuItem* menuItem);
    void onTextFieldActionsHandlerDestroyed(QObject* handler);

protected:
    bool event(QEvent* event) override;

    // A new entry for the layout item (not yet in its menu), texted and entered in its table.
    Utils::Menu::MenuItem* createMenuItem(const Utils::MenuBarLayout::Item& layoutItem, Utils::Menu::MenuModel* menu);

    Utils::MenuHandler* m_MenuHandler = nullptr;
    Providers::MenuActionProvider* m_MenuActionProvider = nullptr;
    Orbic::Sessions::SessionManagerBase* m_SessionMgr = nullptr;
    QObject* m_TextFieldActionsHandler = nullptr;
    Utils::Actions::CommunicationsWindowMenuActions* m_CommsWindowMenuActions = nullptr;
    Utils::Actions::ParticipantMenuActions* m_ParticipantMenuActions = nullptr;
    Orbic::Actions::Provider* m_ActionsProvider = nullptr;
    Providers::Factory* m_ProvidersFactory = nullptr;
    Orbic::Controllers::CommunicationSession* m_Session = nullptr;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_ContactsManager;
    QObject* m_Window = nullptr;
    // Guarded: an entry whose menu went away leaves an empty slot, not a dangling pointer.
    QHash<int, QPointer<Utils::Menu::MenuItem>> m_MenuItems;
    QHash<int, QPointer<Utils::Menu::MenuItem>> m_ProvidersMenuItems;

private:
    Utils::Menu::MenuItem* lookUp(int id) const;
    void populateActionGroup(Utils::Menu::MenuModel* menu, const Utils::MenuBarLayout::Item& item);
    void populateSubmenu(Utils::Menu::MenuModel* menu, const Utils::MenuBarLayout::Item& item);
    void populateNestedLayout(Utils::Menu::MenuModel* menu, const Utils::MenuBarLayout::Item& item);
    void createContextHandler(int context, const Utils::MenuBarLayout& layout, Utils::Menu::MenuModel* menu);
    void populateCallPullAndPark(Utils::Menu::MenuModel* menu);
    void populateContactListStyle(Utils::Menu::MenuModel* menu);
    void populateVoiceMailActions(Utils::Menu::MenuModel* menu, const Utils::MenuBarLayout::Item& item);
    // The conference entries: one participant's (the store's parent) or the whole conference's.
    void connectParticipantMenuItem(Utils::MenuBar::ActionId::Value id, Utils::Menu::MenuItem* item);
    // The communications window's entries on the window, its session and its share.
    void connectCommunicationMenuItem(Utils::MenuBar::ActionId::Value id, Utils::Menu::MenuItem* item);
    // The entry that hands an executive's call back, named after that executive.
    void connectTransferToExecutive(Utils::Menu::MenuItem* item);
    // Connects the item's trigger to the main window's slot.
    void connectToMainWindow(Utils::Menu::MenuItem* item, const char* slot);
    // Connects the item's trigger to a signal of the menu handler.
    void forwardToMenuHandler(Utils::Menu::MenuItem* item, const char* signal);

    // The edit entries wired to the text-field actions handler: they stay disabled once it is gone.
    void disableTextFieldActions();

    QList<int> m_HandledContexts;
    QList<QPointer<Utils::Menu::MenuItem>> m_TextFieldItems;
    QHash<int, Utils::SessionStateWatcherEnabler*> m_SessionStateWatchers;
};

} // namespace Utils
