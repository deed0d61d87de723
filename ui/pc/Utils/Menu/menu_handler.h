#pragma once

#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QAction;
class QMenu;

namespace Orbic {
namespace Actions {
class Provider;
class Source;
}
namespace Configuration {
class Config;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {

class ChatRoomActions;
class CommunicationsWindowManager;
class TextFieldActionsHandler;

// The pop-up menus of the main window's lists and buttons: contacts and group headers, history entries, active
// communications, chat rooms and Vu Devo, the own presence, the search field, the Add button and the view buttons;
// the busy-lamp-field window uses it for its contacts. Each request builds a new native menu (without parent) and
// hands it out through openMenu(); its entries either trigger the core's actions through the handler's own
// provider or leave as one of the handler's command signals, which the main window and its menu bar connect to, so
// that one command has one route whichever menu it comes from. The handler itself carries out no command. One
// handler exists per main window.
class MenuHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool addMenuVisible READ isAddMenuVisible NOTIFY addMenuVisibleChanged)
    Q_PROPERTY(bool optionsMenuVisible READ isOptionsMenuVisible NOTIFY optionsMenuVisibleChanged)
    Q_PROPERTY(bool activeCommsMenuVisible READ isActiveCommsMenuVisible NOTIFY activeCommsMenuVisibleChanged)
    Q_PROPERTY(bool popUpMenuVisible READ isPopUpMenuVisible NOTIFY popUpMenuVisibleChanged)

public:
    MenuHandler(Orbic::Sessions::SessionManagerBase* sessionManager, Providers::Factory* factory,
                Providers::MenuActionProvider* menuActionProvider, const Orbic::Configuration::Config* config,
                Orbic::Actions::ActiveCommsSourceComposite* activeCommsSource,
                Orbic::Actions::ContactSourceComposite* contactSource, Utils::ChatRoomActions* chatRoomActions,
                Utils::CommunicationsWindowManager* windowManager, QObject* parent);
    ~MenuHandler() override;

    Orbic::Sessions::SessionManagerBase* getSessionManager() const { return m_SessionManager; }
    Providers::Factory* getActionsProviderFactory() const { return m_ProvidersFactory; }
    Providers::MenuActionProvider* getMenuActionProvider() const { return m_MenuActionProvider; }
    Utils::TextFieldActionsHandler* getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }
    // A new shared pointer to the session's contact store.
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> getContactsManager() const { return m_Contacts; }
    Orbic::Actions::Provider* getActionsProvider() const { return m_Provider; }
    const Orbic::Configuration::Config* getConfig() const { return m_Config; }
    Orbic::Controllers::CommsSessionController* getCommsSessionController() const { return m_CommsSessionController; }
    Utils::CommunicationsWindowManager* getCommunicationsWindowManager() const { return m_WindowManager; }
    // The main window's selections as action sources.
    Orbic::Actions::ContactSourceComposite* getContactSource() const { return m_ContactSource.data(); }
    Orbic::Actions::ActiveCommsSourceComposite* getActiveCommsSource() const { return m_ActiveCommsSource.data(); }

    // Makes the application action checkable and sets its check mark, when the action exists.
    void setActionChecked(int menuActionId, bool checked);

    bool isAddMenuVisible() const { return m_AddMenuVisible; }
    bool isOptionsMenuVisible() const { return m_OptionsMenuVisible; }
    bool isActiveCommsMenuVisible() const { return m_ActiveCommsMenuVisible; }
    bool isPopUpMenuVisible() const { return m_PopUpMenuVisible; }

    // ---- menus the scenes ask for -------------------------------------------------------------------------------
    // The selected contacts (no arguments) or history entries (`forHistoryEntry`; `newComms` whether they hold
    // communications the user has not seen).
    Q_INVOKABLE void showPopupMenu(bool forHistoryEntry = false, bool newComms = false);
    // The selected active communications: a right click, or (`moreButtonClicked`) the More button of one.
    Q_INVOKABLE void showActiveCommsPopupMenu(bool moreButtonClicked = false);
    // A group header (the group object in the variant).
    Q_INVOKABLE void popupGroupMenu(QVariant v);
    Q_INVOKABLE void openSearchFieldMenu();
    Q_INVOKABLE void showAddMenu();
    // The Vu Devo row of the rooms list, or (`forLeftPaneIcon`) the rooms button of the left pane.
    Q_INVOKABLE void showVuDevoMenu(bool forLeftPaneIcon = false);
    Q_INVOKABLE void showContactsMenu();
    // The own presence flag (with the availability submenu) or the own presence text (without).
    Q_INVOKABLE void showOwnContactMenu(bool showAvailabilityMenu);
    Q_INVOKABLE void showChatRoomMenu(QString roomJid, QString roomName);
    Q_INVOKABLE void showOptionsMenu();
    Q_INVOKABLE void showHistoryMenu();
    Q_INVOKABLE void showBlfContactMenu(QObject* contact);
    // Whether the Transfer (4), Conference (6) and Call Park (7) buttons of an active call show.
    Q_INVOKABLE bool getButtonEnabled(int actionId);
    // The communications window's action of that type for the session; null when there is none.
    Q_INVOKABLE QObject* getCommsWindowAction(Orbic::Controllers::CommunicationSession* sess, int actionId);
    Q_INVOKABLE void showExecutiveCallTransferMenu(Orbic::Controllers::CommunicationSession* session);

    // Contacts and active communications selected together.
    void showMixedPopupMenu();

    // Fills "Add to Group" with the groups not every contact belongs to and "Remove from Group" with those every
    // contact belongs to (the built-in groups never); each entry carries the group id and "CONTACT_ID" (the
    // contacts' ids) for the factory. A menu is enabled exactly when it has entries.
    static void populateAddRemoveGroupMenus(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                            Providers::Factory* factory, const QList<QObject*>& selected,
                                            QMenu* addMenu, QMenu* removeMenu);

signals:
    // A menu to show; the window pops it up at the cursor and deletes it when it hides.
    void openMenu(QMenu* menu);
    void addMenuVisibleChanged();
    void optionsMenuVisibleChanged();
    void activeCommsMenuVisibleChanged();
    void popUpMenuVisibleChanged();
    // The handler's provider triggered a core action.
    void commActionTriggered(Orbic::Actions::ActionData& data);
    // Relayed from the provider once a busy-lamp-field contact menu was shown.
    void menuActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source);

    // Commands that the menus send; the main window carries them out.
    void startVuDevo();
    void copyVuDevoInvitation();
    void emailVuDevoInvitation();
    void changeAvatarTriggered();
    void clearAvatarTriggered();
    void addContactTriggered();
    void removeContactsTriggered();
    void addGroupTriggered();
    void addContactsToGroup(int groupId);
    void removeContactsFromGroup(int groupId);
    void clearMissedHistory();
    void clearMissedChats();
    void clearMissedCalls();
    void clearUnreadVoiceMails();
    void deleteVoiceMails();

protected slots:
    void addMenuAboutToHide();
    void optionsMenuAboutToHide();
    void activeCommsMenuAboutToHide();
    void popUpMenuAboutToHide();
    void addContactsToGroupTriggered();
    void removeContactsFromGroupTriggered();

private:
    void setAcceptedActions(bool forActiveComms);
    void registerWatcherEnabler();
    void setVisibleProperty(bool& member, bool visible, void (MenuHandler::*changed)());
    QAction* createAddRoomAction(QMenu* menu);
    QList<QAction*> getSessionWindowActions(Orbic::Controllers::CommunicationSession* session, QMenu* menu,
                                            bool moreButtonClicked);
    void addContactGroupActions(Orbic::Actions::Provider* provider, QMenu* menu, QAction* marker, int mode);
    void addGroupMenusForContact(QObject* contact, QMenu* menu, QAction* marker);
    void addGroupActionsForContacts(const QList<QObject*>& sources, QMenu* menu, QAction* marker, int mode);
    void addCustomTimeLineActionsToMenu(Orbic::Actions::Provider* provider, QMenu* menu, bool markViewed,
                                        QAction* before);
    bool configFlag(int id) const;

    Orbic::Sessions::SessionManagerBase* m_SessionManager;
    Orbic::Actions::Provider* m_Provider = nullptr;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    Providers::Factory* m_ProvidersFactory;
    Orbic::Controllers::CommsSessionController* m_CommsSessionController = nullptr;
    const Orbic::Configuration::Config* m_Config;
    QPointer<Orbic::Actions::ContactSourceComposite> m_ContactSource;
    QPointer<Orbic::Actions::ActiveCommsSourceComposite> m_ActiveCommsSource;
    Utils::TextFieldActionsHandler* m_TextFieldActionsHandler;
    QPointer<Utils::ChatRoomActions> m_ChatRoomActions;
    Providers::MenuActionProvider* m_MenuActionProvider;
    bool m_OptionsMenuVisible = false;
    bool m_ActiveCommsMenuVisible = false;
    bool m_PopUpMenuVisible = false;
    bool m_AddMenuVisible = false;
    Utils::CommunicationsWindowManager* m_WindowManager;
    bool m_CommActionConnected = false;
};

} // namespace Utils
