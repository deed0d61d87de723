#pragma once

#include "libqml/window/qml_window.h"
#include "Utils/Settings/settings_types.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QDateTime>
#include <QItemSelection>
#include <QPointer>
#include <QVariant>

class QAbstractItemModel;
class QItemSelectionModel;
class QSortFilterProxyModel;
class QTimer;
class FocusHelper;

namespace Orbic {
class Client;
namespace Actions {
class ActionData;
class ActiveCommsSourceComposite;
class ContactSourceComposite;
class Provider;
class Source;
}
namespace Models {
class ActiveCommsModel;
class ContactGroupSortProxy;
class SearchFilter;
class SearchGroups;
class ChatRoomsFilter;
class SelectionHandler;
class TimelineFilter;
} // namespace Models
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace Utils {
class SettingsValueBool;
}
} // namespace Orbic

namespace Models {
class LeftPaneButtonsModel;
class TimeLineTabsModel;
} // namespace Models

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Widgets {
class GroupNameInput;
}

namespace Utils {
class ActiveCommsDragDropHandler;
class CallSettingsToolbarHelper;
class ActiveSelectionHandler;
class ChatRoomActions;
class WindowManagerChatHelper;
class CommunicationsWindowManager;
class ContactSelectionHandler;
class MenuBarHandler;
class StepQueue;
class MenuHandler;
class TimelineSelectionHandler;
class TimelineUiHelper;
class WebButtonUiHelper;
class VuDevoHelper;
namespace Menu {
class MenuItem;
}
namespace Settings {
class SettingsModel;
}
namespace Search {
class SearchManager;
}
} // namespace Utils

namespace QML {
class BlfWindow;
class SceneIncubator;

class ContactMouseOver;

// The window the user lives in while signed in: the own presence, the active communications, the contact list
// and the other views of the session. It builds the lists and helpers its scene binds to from the session, publishes
// them on its QML context, relays the session's and the menus' signals and keeps the window-level state. Closing it
// only hides it; it deletes itself when the session closes and remembers its place on the screen.
class MainWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* ownContact READ ownContact CONSTANT)
    Q_PROPERTY(bool vuDevoReady READ isVuDevoReady NOTIFY vuDevoReadyChanged)
    Q_PROPERTY(bool hasVuDevo READ hasVuDevo CONSTANT)
    Q_PROPERTY(bool xmppConnected READ xmppConnected NOTIFY xmppConnectStateChanged)
    Q_PROPERTY(bool offlineMode READ offlineMode NOTIFY offlineModeChanged)
    Q_PROPERTY(bool showOfflineContacts READ showOfflineContacts NOTIFY showOfflineContactsChanged)
    Q_PROPERTY(bool showStatus READ showStatus NOTIFY showStatusChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY hasGroupsChanged)
    Q_PROPERTY(int onlineContactsCount READ onlineContactsCount NOTIFY onlineContactsCountChanged)
    Q_PROPERTY(QAbstractItemModel* activeCommsModel READ activeCommsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* executivesModel READ executivesModel CONSTANT)
    Q_PROPERTY(QObject* callSettingsToolbarHelper READ getCallSettingsToolbarHelper CONSTANT)
    Q_PROPERTY(QObject* webButtonHandler READ webButtonHandler CONSTANT)
    Q_PROPERTY(QObject* webButtonUiHelper READ webButtonUiHelper CONSTANT)
    Q_PROPERTY(QObject* commsSessionUiHelper READ commsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject* configXml READ configXml CONSTANT)
    Q_PROPERTY(QObject* settingsModel READ settingsModel NOTIFY settingsModelChanged)
    Q_PROPERTY(QString webCachePath READ webCachePath CONSTANT)
    Q_PROPERTY(bool ownPresenceExpanded READ ownPresenceExpanded WRITE setOwnPresenceExpanded NOTIFY
                   ownPresenceExpandedChanged)
    Q_PROPERTY(int timelinefilterflag READ timelineFilterFlag NOTIFY timelineFilterFlagChanged)
    Q_PROPERTY(QString formCommunicationTitleChangeProperty READ formCommunicationTitleChangeProperty NOTIFY
                   formCommunicationTitleChangePropertyChanged)
    // The contact list shows search results (the search or the directory proxy is its source).
    Q_PROPERTY(bool isSearchView READ isSearchView NOTIFY isSearchViewChanged)
    // Whether the window has drawn a frame yet: the scene keeps its current view out of the first one.
    Q_PROPERTY(bool firstFrameDrawn READ firstFrameDrawn NOTIFY firstFrameDrawnChanged)
    Q_PROPERTY(bool enterpriseSearching READ enterpriseSearching NOTIFY enterpriseSearchingChanged)
    // Vu Devo invitations and calls on behalf of an executive: the executive the next call is placed for.
    Q_PROPERTY(QObject* executiveCallContact READ executiveCallContact WRITE setExecutiveCallContact NOTIFY
                   executiveCallContactChanged)

public:
    // The views of the scene (the states of its item "activeView").
    static const char* const KContactsView;  // "contactsView"
    static const char* const KSettingsView;  // "settingsView"
    static const char* const KHistoryView;   // "historyView"

    // `historyTimelineSource` is the session's object that holds its history (property `model`).
    // How much of the window its constructor makes: all of it, or (for activateInSteps()) all but the menu bar and
    // the search, which then come in steps of their own before the scene.
    enum class Making { Whole, InSteps };

    MainWindow(Orbic::Client* client, Providers::Factory* factory, Providers::MenuActionProvider* menuActionProvider,
               QObject* historyTimelineSource, Utils::CommunicationsWindowManager* commsWindowManager,
               Utils::Settings::SettingsModel* settingsModel, bool alwaysOnTop, QWindow* parent,
               Making making = Making::Whole);
    ~MainWindow() override;

    // Publishes the window's objects on its QML context, loads the scene and restores the saved geometry; the
    // caller shows the window afterwards.
    void activate();
    // The same steps, each from the event loop and the scene made in slices, so that the GUI thread is never held
    // for long; sceneCompleted() tells the caller to show the window. Until then the window has no scene: what needs
    // the scene (switching views, the search field) does nothing, the rest works as usual.
    void activateInSteps();
    // The scene is made and the geometry restored (by activate() or the last step of activateInSteps()).
    bool isSceneCompleted() const { return m_sceneCompleted; }

    // ---- properties ---------------------------------------------------------------------------------------------
    QObject* ownContact() const;
    bool isVuDevoReady() const { return m_vuDevoReady; }
    bool hasVuDevo() const;
    bool xmppConnected() const { return m_xmppConnected; }
    bool offlineMode() const { return m_offlineMode; }
    bool showOfflineContacts() const { return m_showOfflineContacts; }
    bool showStatus() const { return m_showStatus; }
    bool hasGroups() const;
    int onlineContactsCount() const;
    QAbstractItemModel* activeCommsModel() const;
    QAbstractItemModel* executivesModel() const { return m_executivesModel; }
    // The quick switches of the call services (as QObject for QML and the menu bar).
    QObject* getCallSettingsToolbarHelper() const;
    QObject* webButtonHandler() const { return m_webButtonHandler; }
    QObject* webButtonUiHelper() const;
    QObject* commsSessionUiHelper() const;
    QObject* configXml() const;
    QObject* settingsModel() const;
    QString webCachePath() const;
    bool ownPresenceExpanded() const;
    void setOwnPresenceExpanded(bool expanded);
    QString formCommunicationTitleChangeProperty() const { return QString(); }
    // The kind of history the history view lists (0 chats, 1 calls, 2 voice mails).
    int timelineFilterFlag() const { return m_timelineFilterType; }
    // The chat rooms of the rooms view (null without a chat server).
    QAbstractItemModel* chatRoomsFilter() const;

    // ---- the lists ----------------------------------------------------------------------------------------------
    Utils::ContactSelectionHandler* contactSelectionHandler() const { return m_contactSelectionHandler; }
    Utils::ActiveSelectionHandler* activeSelectionHandler() const { return m_activeSelectionHandler; }
    Utils::TimelineSelectionHandler* timelineSelectionHandler() const { return m_timelineSelectionHandler; }
    Orbic::Actions::Provider* actionsProvider() const { return m_actionsProvider; }
    // The selected contacts or history entries, and the selected active communications, as action sources.
    Orbic::Actions::ContactSourceComposite* getContactSourceComposite() const { return m_contactSource; }
    Orbic::Actions::ActiveCommsSourceComposite* getActiveCommsSourceComposite() const { return m_activeCommsSource; }
    // Makes a contact group of that name without members (a name the store refuses is only logged).
    Q_INVOKABLE void addNewGroup(QString name);
    // The session's history (the menus mark its entries as seen through its slots), or null.
    QAbstractItemModel* historyModel() const;
    // The handler of the commands that leave the window's menus, and the window's menu bar.
    Utils::MenuHandler* menuHandler() const { return m_menuHandler; }
    Utils::MenuBarHandler* menuBarHandler() const { return m_menuBarHandler; }
    // The name of the group a row of the contact list belongs to (the scene heads each group with it).
    Q_INVOKABLE QString contactGroupName(int row) const;
    // The group (an Orbic::Contacts::IGroup) a row of the contact list belongs to, or null.
    Q_INVOKABLE QObject* contactGroup(int row) const;

    // ---- the search ---------------------------------------------------------------------------------------------
    bool isSearchView() const;
    bool firstFrameDrawn() const { return m_firstFrameDrawn; }
    bool enterpriseSearching() const;
    QString searchText() const { return m_searchText; }
    Utils::Search::SearchManager* searchManager() const { return m_searchManager; }
    // The search results with their groups (local contacts, each directory).
    QAbstractItemModel* searchModel() const;
    bool isSearchTimerActive() const;
    // The row of the contact list (the selection handler's model) of a row of the search results; -1 for a group
    // heading.
    Q_INVOKABLE int contactRowOfSearchRow(int searchRow) const;
    // The row of the search results of a row of the contact list; -1 when the list shows no search results.
    Q_INVOKABLE int searchRowOfContactRow(int contactRow) const;
    // Up, Down, Tab and Back-Tab from the search field or a list: the contact list's selection (contact), else the
    // history's (timeline), else the active communications' moves to the next selectable row.
    Q_INVOKABLE void moveSelection(bool up, bool contact = true, bool timeline = false);
    // The Delete key on a list: removes the selected contacts (contacts view) or deletes the selected voice
    // messages (history view).
    Q_INVOKABLE void triggerDeleteAction(int keyCode);
    // The number the dial pad shows (the last one dialled is offered again).
    Q_INVOKABLE void setDialpadLastDialedNumber(QString number);
    // The dial pad's call button: calls the number with the call buttons' default action.
    Q_INVOKABLE void callDialpadNumber(QString number);
    // A double click on a list: the call buttons' default action on what is selected.
    Q_INVOKABLE void triggerSelectionDefaultAction();
    Utils::TimelineUiHelper* timelineUiHelper() const { return m_timelineUiHelper; }
    QObject* blfWindow() const;

    // The view the scene shows and when it became current (UTC).
    QString activeView() const { return m_activeView; }
    QDateTime activeViewTime() const { return m_activeViewTime; }

    // The address a dial-shortcut request calls: a "sip:" address as it is, any other without the characters
    // that cannot be dialled (all but digits, '+', '*', '#' and ',').
    static QString callableShortcutAddress(const QString& address);

    // ---- window operations ------------------------------------------------------------------------------------
    // The current view, or in the settings view the help topic of the page shown.
    QString helpContext() override;
    // Never closes: hides, or minimizes when the program is pinned to the task bar.
    bool handleClose() override;
    QSize minimumWindowSize() const override;
    QSize maximumWindowSize() const override;

    // Pops up the call-settings menu at the mouse cursor (the settings button's right click).
    Q_INVOKABLE void openCallSettingsMenu();

    // The hover card beside the mouse pointer, for a contact or a history entry (the lists call these while the
    // pointer rests on a row); shown only while this window has the focus.
    Q_INVOKABLE void showContactMouseOver(QVariant contact);
    Q_INVOKABLE void hideContactMouseOver();
    // The hover card; null until it first shows.
    ContactMouseOver* contactMouseOver() const;
    // Where the card goes relative to the pointer: `cursor` is the pointer's offset in the available area of its
    // screen, `area` that area's size, `card` the card's size. Right of and level with the pointer; left of it near
    // the right edge (inside the left edge when that is too narrow too); above it near the bottom edge.
    static QPoint contactMouseOverOffset(const QPoint& cursor, const QSize& area, const QSize& card);

    // Whether a shortcut in the pinned task-bar folder under `homePath` names the program at `programPath`.
    static bool isPinnedToTaskbar(const QString& homePath, const QString& programPath);

    // Vu Devo invitations and calls on behalf of an executive (main_window_vudevo.cpp).
    QObject* executiveCallContact() const;
    void setExecutiveCallContact(QObject* contact);

signals:
    void firstFrameDrawnChanged();
    void openSettingsPage(Utils::Settings::SettingsPageType::Value page,
                          Utils::Settings::SettingsSectionType::Value section = Utils::Settings::SettingsSectionType::Invalid,
                          Utils::Settings::SettingsItemTextId::Value item = Utils::Settings::SettingsItemTextId::Invalid);
    void dornLinkClicked(QString url);
    void hasGroupsChanged();
    void startVuDevo(QString ids);
    void startVuDevo();
    void vuDevoReadyChanged();
    void xmppConnectStateChanged();
    void xmppRosterReceivedChanged();
    void offlineModeChanged();
    void showOfflineContactsChanged();
    void showStatusChanged();
    void onlineContactsCountChanged();
    void dialpadText(QString text);
    void checkVoiceMails();
    void selectActiveSession();
    void ownPresenceExpandedChanged();
    void timelineFilterFlagChanged();
    // The history asks the server for the call logs (the calls tab is shown).
    void fetchCallLogs();
    void formCommunicationTitleChangePropertyChanged();
    void settingsModelChanged();
    // The user asked to change the own profile photo (the scene picks the picture).
    void changeAvatar();
    void isSearchViewChanged();
    void enterpriseSearchingChanged();
    // The contacts sort by another name now (the communications windows sort their lists again).
    void primarySortFieldChanged();
    // Vu Devo invitations and calls on behalf of an executive.
    void executiveCallContactChanged();
    // The scene is made and the window ready to show (see activateInSteps()).
    void sceneCompleted();

public slots:
    // The search field's text changed: the rooms filter follows at once, the contact list and the directories
    // after a second of quiet (an emptied field at once).
    void searchTextChanged(QString text, bool clearSelection = true);
    void searchTextChangedDelayed();
    // Enter in the search field (with its text) or in the contact list: the search runs now and the default action
    // (a call to what was typed, or to the selection) follows.
    void triggerDefaultAction(QString text = QString(), bool setText = false);
    void onShortcutCallTriggered(QString addr, bool& accepted, bool confirmationRequired);
    void preferencesChanged();
    void onFuriganaSelectedChanged();
    void createBlfWindow(bool blfAvailable);
    void vuDevoReady();
    void onMessages(QVariant voice, QVariant video);
    void cbSessionClosed();
    void setDefaultAction(Orbic::Actions::Action::Id id);
    void clearSearchField();
    void showContactList();
    void showSettings();
    // The other views of the scene; a view the scene does not have (yet) is not switched to.
    void showEnterpriseDirectory();
    void showDialpad();
    void showWebLinks();
    // The history; a sender carrying "timelineFilterType" (1 calls, 0 chats, 2 voice mails) picks the filter.
    void showHistory();
    // The contact list with the focus in its search field.
    void setSearchFieldFocused();
    void showBlfWindow();
    bool setAlwaysOnTop(bool onTop = true) override;
    void onXmppConnectStateChanged(const Orbic::Sessions::SubSession* subSession);
    // A core action of the window's providers was triggered: a communication clears the search field (unless it
    // waits for the user's consent).
    void commActionTriggered(Orbic::Actions::ActionData& data);
    // The Add Contact entry: the card of the selected directory contact, or an empty card.
    void addContactTriggered();
    void addContactsToGroupTriggered(int groupId);
    void removeContactsFromGroupTriggered(int groupId);
    // Asks and removes the selected contacts from the contact list.
    void removeContactsTriggered();
    void clearAvatar();
    // The rooms view; the tab of the history view (its row in the sorted tabs).
    void showRoomsList();
    void setFilterForTimelineTab(int index);
    void roomsSelectionChanged(int index);
    void clearAndFetchRooms();
    // Asks (without blocking) and deletes the selected voice messages.
    void deleteVoiceMails();
    void handleVoicemailDeleteKeyAction(int key);
    // Vu Devo invitations and calls on behalf of an executive: the invitation to the clipboard or into an e-mail,
    // the Vu Devo button's tool tip, and the executive chosen in the Call As menu (the entry's data is its id).
    void copyInvitation();
    void sendInvitation();
    QString getVuDevoToolTip();
    void callAsExecutiveMenuTriggered(Utils::Menu::MenuItem* item);

private slots:
    void markFirstFrameDrawn();
    void deleteVoicemailsConfirmed();
    void deleteVoicemailsFailed();
    void settingVoicemailsReadStatusFailed();
    void openCallCenterQueuesSettings();
    void openIncomingCallsSettings();
    void openOutgoingCallsSettings();
    void showOfflineContactsTriggered(bool show);
    void showStatusTriggered(bool show);
    void activeViewChanged(const QString& view);
    void contactSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void activeSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void timelineSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void displayAddGroup();
    void groupDialogAccepted(QString name);
    // The card goes when the window loses the activation.
    void hideContactMouseOverWhenInactive();
    // The Sort Contacts menu: by first or by last name.
    void contactSortByFirstNameTriggered();
    void contactSortByLastNameTriggered();

private:
    // A configuration value of the client, else of the session.
    QVariant configValue(int id) const;
    bool configFlag(int id) const { return configValue(id).toBool(); }
    Orbic::Contacts::Contacts* contacts() const { return m_contacts.Ptr(); }
    void setActiveView(const QString& view);
    // The steps of activate().
    void publishContext();
    void sceneLoaded();
    void restoreSavedGeometry();
    void completeActivation();
    // The menu bar and the search, made by the constructor or (Making::InSteps) by steps of activateInSteps().
    void createMenuBarPart();
    void createSearchPart();
    // The last step of activateInSteps(): the context published and the scene's making started.
    void startScene();
    // Addresses with the language placeholder follow the program's language.
    void passLanguageToWebButton();
    void connectMenuActions();
    void connectMenuHandler();
    void createMenuBar();
    // Whether the scene has the view (a state of its item "activeView").
    bool sceneHasView(const QString& view) const;
    void createActiveCommunications();
    void createContactList();
    void createHistoryList(QObject* historyTimelineSource);
    void createContactMouseOver();
    // The left-pane buttons, the history tabs and the history badge, each with what the scene reads of it.
    void createLeftPaneAndHistoryTabs();
    void publishLeftPaneAndHistoryTabs();
    void rememberLeftPaneView(const QString& view);
    // The search models, the search manager, the search-and-dial entry and the search timer.
    void createSearch();
    void publishSearch();
    // The search text applies again after a view switch.
    void searchFollowsView(const QString& view);
    void setTimelineFilter(int type);
    void createVoiceMailHandling();
    // The call logs count as seen now, their missed calls too.
    void markCallLogsVisited();
    // Beside the main window and shown as the user chose, unless the program starts minimized.
    void placeBlfWindow();
    // "contactlist/sort" becomes `sortValue` ("first name" or "last name") and every list sorts by it.
    void setContactSort(const QString& sortValue);

    Orbic::Client* m_client;
    Providers::Factory* m_factory;
    Providers::MenuActionProvider* m_menuActionProvider;
    Utils::CommunicationsWindowManager* m_commsWindowManager;
    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    QPointer<Utils::Settings::SettingsModel> m_settingsModel;

    QString m_activeView;
    QDateTime m_activeViewTime;
    bool m_vuDevoReady = false;
    bool m_xmppConnected = false;
    bool m_offlineMode = false;
    bool m_showOfflineContacts = true;
    bool m_showStatus = false;
    Orbic::Utils::SettingsValueBool* m_ownPresenceExpanded = nullptr;

    Utils::CallSettingsToolbarHelper* m_callSettingsToolbarHelper = nullptr;
    QPointer<QObject> m_webButtonHandler;
    Utils::WebButtonUiHelper* m_webButtonUiHelper = nullptr;

    Orbic::Models::ActiveCommsModel* m_activeCommsModel = nullptr;
    Orbic::Models::SelectionHandler* m_activeModel = nullptr;
    QItemSelectionModel* m_activeSelectionModel = nullptr;
    Utils::ActiveSelectionHandler* m_activeSelectionHandler = nullptr;

    Orbic::Models::SelectionHandler* m_contactModel = nullptr;
    QItemSelectionModel* m_contactSelectionModel = nullptr;
    Utils::ContactSelectionHandler* m_contactSelectionHandler = nullptr;
    QPointer<QAbstractItemModel> m_onlineContactsModel;
    QPointer<QAbstractItemModel> m_favoriteModel;
    QPointer<QAbstractItemModel> m_executivesModel;

    QPointer<QAbstractItemModel> m_timelineModel;
    Models::LeftPaneButtonsModel* m_leftpaneButtonsModel = nullptr;
    QSortFilterProxyModel* m_leftpaneButtonsSorted = nullptr;
    Models::TimeLineTabsModel* m_timelinetabsModel = nullptr;
    QSortFilterProxyModel* m_timelinetabsSorted = nullptr;
    QObject* m_badgeHandler = nullptr;
    Orbic::Models::SelectionHandler* m_proxyTimelineModel = nullptr;
    QItemSelectionModel* m_timelineSelectionModel = nullptr;
    Utils::TimelineSelectionHandler* m_timelineSelectionHandler = nullptr;
    Orbic::Models::TimelineFilter* m_timelineFilter = nullptr;
    int m_timelineFilterType = 1;
    Utils::TimelineUiHelper* m_timelineUiHelper = nullptr;
    QPointer<Orbic::Models::ChatRoomsFilter> m_chatRoomsFilter;

    Orbic::Actions::Provider* m_actionsProvider = nullptr;
    Orbic::Actions::ContactSourceComposite* m_contactSource = nullptr;
    Orbic::Actions::ActiveCommsSourceComposite* m_activeCommsSource = nullptr;
    Utils::WindowManagerChatHelper* m_chatHelper = nullptr;
    Utils::ChatRoomActions* m_chatRoomActions = nullptr;
    QPointer<Widgets::GroupNameInput> m_addGroupDialog;
    Utils::MenuHandler* m_menuHandler = nullptr;
    Utils::MenuBarHandler* m_menuBarHandler = nullptr;
    Utils::ActiveCommsDragDropHandler* m_activeCommsDragDropHandler = nullptr;
    FocusHelper* m_focusHelper = nullptr;
    QPointer<ContactMouseOver> m_contactMouseOver;
    // The Redi Vavezoded window beside this one.
    QPointer<BlfWindow> m_BlfWindow;

    QString m_searchText;
    QTimer* m_searchTimer = nullptr;
    QPointer<QAbstractItemModel> m_allContactsModel;
    // The contact list's two orders: all contacts by group, and the search results by group.
    Orbic::Models::ContactGroupSortProxy* m_allContactsProxy = nullptr;
    Orbic::Models::ContactGroupSortProxy* m_searchProxy = nullptr;
    Orbic::Models::SearchFilter* m_localSearch = nullptr;
    Orbic::Models::SearchGroups* m_searchGroups = nullptr;
    // The group of the own contacts among the results; hidden while nothing is searched (the list shows all
    // contacts then), so that a long contact list is not listed twice.
    Orbic::Contacts::GroupPtr m_localSearchGroup;
    Orbic::Models::SearchFilter* m_directoryProxy = nullptr;
    Utils::Search::SearchManager* m_searchManager = nullptr;
    // The entry that calls what was typed (a temporary contact with the address in its work phone).
    QPointer<Orbic::Contacts::IContact> m_searchAndDial;
    // Vu Devo invitations: made on first use.
    QPointer<Utils::VuDevoHelper> m_vuDevoHelper;
    // The scene while activateInSteps() makes it.
    QPointer<SceneIncubator> m_sceneIncubator;
    bool m_sceneCompleted = false;
    bool m_firstFrameDrawn = false;
    // Made by the constructor or (Making::InSteps) by steps of activateInSteps().
    bool m_menuBarMade = false;
    bool m_searchMade = false;
    QPointer<Utils::StepQueue> m_activationSteps;
};

} // namespace QML
