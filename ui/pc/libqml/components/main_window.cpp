/*
 * Builds the main window around the signed-in session. The constructor makes the
 * active-communications, contact and history lists, the action sources, the actions provider and
 * the menu handler; with Making::Whole it also makes the menu bar and search. Each list is a
 * SelectionHandler over its source with a QItemSelectionModel and a selection helper. activate()
 * does the rest in one go, while activateInSteps() queues the missing parts and incubates the
 * scene in slices; both end in completeActivation(). Selection changes in the three lists fill the
 * contact and active-communications action sources, and a selection made without Ctrl in one list
 * clears the other. Closing hides or minimises the window, and the destructor saves its geometry.
 */
#include "main_window.h"
#include "Utils/step_queue.h"

#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/blf_window.h"
#include "libqml/items/focus_helper.h"
#include "libqml/window/scene_incubator.h"
#include "Models/error_info_model.h"
#include "Providers/factory.h"
#include "Providers/media_volume_helper.h"
#include "Providers/menu_action_provider.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/active_comms_drag_drop_handler.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/active_selection_handler.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/web_button_ui_helper.h"
#include "Utils/Search/search_manager.h"
#include "Utils/chat_room_actions.h"
#include "Utils/window_manager_chat_helper.h"
#include "Dialogs/message_window.h"
#include "Widgets/input_widget.h"
#include "Utils/windowmanager.h"
#include "libqml/config_xml.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Models/ActiveCommsModel.h>
#include <Orbic/Models/ContactGroupSortProxy.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Models/TimelineFilter.h>
#include <Orbic/Models/ChatRoomsFilter.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/SettingsValueBool.h>

#include <QAbstractProxyModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace QML {

// Names of activeView states that the code compares against or sets; other view names are written
// out where they are used.
const char* const MainWindow::KContactsView = "contactsView";
const char* const MainWindow::KSettingsView = "settingsView";
const char* const MainWindow::KHistoryView = "historyView";

namespace {

const char* const KScene = "qrc:/windows/MainWindow/MainWindow.qml";
// Appended to the home directory by isPinnedToTaskbar.
const char* const KPinnedTaskbarFolder = "/AppData/Roaming/Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar";

// Images of the active-communications row whose buttons widen the window when their features are on.
const struct
{
    // Configuration flag that must be on for the image's width to count.
    int configId;
    // Resource loaded by minimumWindowSize; only its width is used.
    const char* image;
} KWideningButtons[] = {
    {186, ":/windows/MainWindow/ActiveCommunications/activecommunication_transfer_normal.png"},
    {187, ":/windows/MainWindow/ActiveCommunications/activecommunication_conference_normal.png"},
    {188, ":/windows/MainWindow/ActiveCommunications/activecommunication_park_normal.png"},
};

// The base minimum, before button widths and configured extra height are added. The maximum width
// is fixed at 400.
const int KMinimumWidth = 245;
const int KMinimumHeight = 424;
const int KMaximumWidth = 400;

} // namespace

// The order below matters. The action sources need contacts(); the provider needs m_contactSource;
// the menu handler needs both sources and m_chatRoomActions; connectMenuHandler needs the history
// list.
MainWindow::MainWindow(Orbic::Client* client, Providers::Factory* factory,
                       Providers::MenuActionProvider* menuActionProvider, QObject* historyTimelineSource,
                       Utils::CommunicationsWindowManager* commsWindowManager,
                       Utils::Settings::SettingsModel* settingsModel, bool alwaysOnTop, QWindow* parent,
                       Making making)
    // Quit, sign out and help are keys of the window's menu bar.
    : Window(alwaysOnTop, false, parent)
    , m_client(client)
    , m_factory(factory)
    , m_menuActionProvider(menuActionProvider)
    , m_commsWindowManager(commsWindowManager)
    , m_settingsModel(settingsModel)
{
    // Without a client or a session these pointers stay null, and the parts below check them
    // before use.
    if (m_client)
        m_session = m_client->currentSession();
    if (m_session)
        m_contacts = m_session->contactsManager();
    // When the model is destroyed, settingsModelChanged lets bindings read settingsModel() again,
    // which then returns null through the QPointer.
    if (m_settingsModel)
        CONNECT4(m_settingsModel.data(), SIGNAL(destroyed()), this, SIGNAL(settingsModelChanged()));
    // A threaded render loop swaps on its own thread: the flag changes on the window's.
    connect(this, &QQuickWindow::frameSwapped, this, &MainWindow::markFirstFrameDrawn, Qt::QueuedConnection);

    // The XMPP connection decides whether chat and presence work.
    const bool xmppFeatures = configFlag(404);
    // Both the configuration flag and an XMPP sub-session are needed; otherwise m_xmppConnected
    // keeps its default and no state changes are followed.
    Orbic::Sessions::SubSession* xmpp = m_session ? m_session->xmppSession() : nullptr;
    if (xmppFeatures && xmpp) {
        CONNECT3(this, xmpp, SIGNAL(stateChanged(const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)),
                 SLOT(onXmppConnectStateChanged(const Orbic::Sessions::SubSession*)));
        // The current state is read once here; later changes arrive through
        // onXmppConnectStateChanged.
        m_xmppConnected = xmpp->getState() == Orbic::Sessions::SubSession::Connected;
    }
    if (m_session && m_session->presenceController())
        m_offlineMode = m_session->presenceController()->getOfflineMode();

    // Read from the user settings with a default of off; showStatusTriggered writes it back.
    m_showStatus = Orbic::Settings(Orbic::Settings::UserSettings)
                       .value(QStringLiteral("contactlist/showPresenceStatus"), false)
                       .toBool();

    if (xmppFeatures) {
        // Made only when the flag is on. Without it, ownPresenceExpanded() reads false and
        // setOwnPresenceExpanded does nothing. A user with no stored value starts expanded.
        m_ownPresenceExpanded = new Orbic::Utils::SettingsValueBool(
            Orbic::Settings::UserSettings, QStringLiteral("mainWindow/ownPresenceExpanded"), true, this);
        CONNECT4(m_ownPresenceExpanded, SIGNAL(valueChanged(bool)), this, SIGNAL(ownPresenceExpandedChanged()));
    }

    setWindowTitle2(QCoreApplication::applicationName());

    // The helper's requests to open a settings page are forwarded as openSettingsPage with the
    // same page, section and item.
    m_callSettingsToolbarHelper = new Utils::CallSettingsToolbarHelper(m_session, this);
    connect(m_callSettingsToolbarHelper,
            QOverload<Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                      Utils::Settings::SettingsItemTextId::Value>::of(&Utils::CallSettingsToolbarHelper::openCallSettings),
            this, [this](Utils::Settings::SettingsPageType::Value page, Utils::Settings::SettingsSectionType::Value section,
                         Utils::Settings::SettingsItemTextId::Value item) { emit openSettingsPage(page, section, item); });

    // The handler and its UI helper exist only when flag 455 is on and the session has a handler;
    // otherwise webButtonUiHelper() returns null.
    if (configFlag(455) && m_session && m_session->webButtonHandler()) {
        m_webButtonHandler = m_session->webButtonHandler();
        m_webButtonUiHelper = new Utils::WebButtonUiHelper(m_webButtonHandler, this);
        CONNECT4(m_webButtonUiHelper, SIGNAL(dornLinkClicked(QString)), this, SIGNAL(dornLinkClicked(QString)));
        passLanguageToWebButton(); // again on every preference change
    }

    // Made even without a session, in which case the model has a null controller.
    createActiveCommunications();

    if (m_commsWindowManager) {
        CONNECT4(this, SIGNAL(checkVoiceMails()), m_commsWindowManager, SLOT(checkVoiceMails()));
        CONNECT4(this, SIGNAL(primarySortFieldChanged()), m_commsWindowManager, SIGNAL(primarySortFieldChanged()));
    }
    if (m_client)
        CONNECT4(m_client, SIGNAL(xmppRosterReceivedChanged()), this, SIGNAL(xmppRosterReceivedChanged()));

    // The search chains (local search, directory) arrive with the search.
    createContactList();

    // The selections of the lists as action sources: the contacts or history entries, and the active
    // communications. The call buttons' provider acts on the first. The test call arrives with its source.
    // The session's configuration holds the features (group calls and chats among them).
    const Orbic::Configuration::Config* sourceConfig = m_session && m_session->configuration()
        ? m_session->configuration()
        : m_client ? m_client->getConfig() : nullptr;
    // The session's configuration is preferred and the client's is the fallback. The own contact
    // id is empty without a contact store.
    m_activeCommsSource = new Orbic::Actions::ActiveCommsSourceComposite(
        sourceConfig, contacts() ? contacts()->getOwnContactIdText() : QString(), this);
    m_contactSource = new Orbic::Actions::ContactSourceComposite(sourceConfig, this);
    if (m_factory) {
        m_actionsProvider = m_factory->createActionsProvider(this, true);
        if (m_actionsProvider) {
            // The provider offers only these six actions, and it acts on the contact source, which
            // holds contact and history rows.
            m_actionsProvider->setAcceptedActions(
                {Orbic::Actions::Action::Chat, Orbic::Actions::Action::Call, Orbic::Actions::Action::CallFromPhone,
                 Orbic::Actions::Action::VideoCall, Orbic::Actions::Action::ViewProfile,
                 Orbic::Actions::Action::EditProfile},
                false);
            m_actionsProvider->setActionSource(m_contactSource);
            // Every action the provider triggers passes through commActionTriggered, which may
            // clear the search.
            CONNECT4(m_actionsProvider, SIGNAL(actionTriggered(Orbic::Actions::ActionData&,Orbic::Actions::Source&)),
                     this, SLOT(commActionTriggered(Orbic::Actions::ActionData&)));
        }
    }

    // The hover card, the history timeline with its tabs and badge, the error banners, the left-pane buttons and
    // the chat rooms arrive with their own parts; the history list already selects over the session's history.
    createHistoryList(historyTimelineSource);
    createLeftPaneAndHistoryTabs();
    createVoiceMailHandling();

    // The stored choice (default: show) goes through the same slot as the menu item, so the group
    // filter is set and the value is written back.
    showOfflineContactsTriggered(Orbic::Settings(Orbic::Settings::UserSettings)
                                     .value(QStringLiteral("contactlist/showOfflineContacts"), true)
                                     .toBool());

    if (contacts())
        m_favoriteModel = contacts()->getModel(Orbic::Contacts::Contacts::FavoritesModel, false, this);

    // Runs after createHistoryList, so the menu connections can use historyModel().
    connectMenuActions();

    // Joining, editing and deleting chat rooms, when the session has them.
    if (m_session && m_session->chatController()) {
        // The comms window manager's chat helper is shared when it exists; otherwise the window
        // makes its own helper and initialises it.
        m_chatHelper = m_commsWindowManager ? m_commsWindowManager->getChatHelper() : nullptr;
        if (!m_chatHelper) {
            m_chatHelper = new Utils::WindowManagerChatHelper(nullptr, this);
            m_chatHelper->Initialize(m_contacts, m_session, m_factory, {});
        }
        m_chatRoomsFilter = m_session->chatController()->getChatRoomsFilter();
        m_chatRoomActions = new Utils::ChatRoomActions(m_session->commsSessionController(),
                                                       m_session->chatController(), m_chatHelper, this);
    }
    // m_chatRoomActions is still null here when the session has no chat controller.
    m_menuHandler = new Utils::MenuHandler(m_session, m_factory, m_menuActionProvider,
                                           m_client ? m_client->getConfig() : nullptr, m_activeCommsSource,
                                           m_contactSource, m_chatRoomActions, m_commsWindowManager, this);
    // The "Always on top" entry starts in the window's current state.
    m_menuHandler->setActionChecked(Providers::AlwaysOnTop, this->alwaysOnTop());
    setTextFieldActionsHandler(m_menuHandler->getTextFieldActionsHandler());
    // Connects the handler's requests to window slots; the "clear missed" entries are wired only
    // when there is a history model.
    connectMenuHandler();

    if (configFlag(471)) {
        APP_LOG(2) << "Creating executives model";
        if (contacts())
            m_executivesModel = contacts()->getModel(Orbic::Contacts::Contacts::ExecutivesModel, false, this);
    }

    // Dropping onto an active communication clears the search field.
    if (m_session && m_session->commsSessionController())
        CONNECT3(this, m_session->commsSessionController(), SIGNAL(droppedOnCommunication()), SLOT(clearSearchField()));
    // With many contacts the menu bar and the search (its local-search model over every contact) each take as long
    // as the rest of the window: made in steps, they are events of their own.
    if (making == Making::Whole) {
        createMenuBarPart();
        createSearchPart();
    }
}

void MainWindow::markFirstFrameDrawn()
{
    // frameSwapped fires on every frame. After the first one the slot disconnects, and the flag
    // stops queued calls that are already pending.
    if (m_firstFrameDrawn)
        return;
    m_firstFrameDrawn = true;
    disconnect(this, &QQuickWindow::frameSwapped, this, &MainWindow::markFirstFrameDrawn);
    emit firstFrameDrawnChanged();
}

void MainWindow::createMenuBarPart()
{
    // The guard lets this run once, whether it is called from the constructor, from activate() or
    // from a queued step.
    if (m_menuBarMade)
        return;
    m_menuBarMade = true;
    createMenuBar();
}

void MainWindow::createSearchPart()
{
    if (m_searchMade)
        return;
    m_searchMade = true;
    createContactMouseOver();
    createSearch();
}

MainWindow::~MainWindow()
{
    // A scene still being made goes first, while the context it is made in still exists.
    delete m_activationSteps.data();
    // delete on null does nothing, so parts never made, or already gone through their QPointer,
    // are skipped.
    delete m_sceneIncubator.data();
    delete m_contactMouseOver.data();
    // The search manager is cleared before the search-and-dial entry is deleted.
    if (m_searchManager)
        m_searchManager->clear();
    delete m_searchAndDial.data();
    // Saves the window's geometry without the frame, and restoreSavedGeometry reads the same four
    // keys. Example: top-left (100,50) at 300×600 stores x=100, y=50, w=300, h=600.
    const QRect frameless = geometry();
    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    settings.setValue(QStringLiteral("mainwindowpos/x"), frameless.left());
    settings.setValue(QStringLiteral("mainwindowpos/y"), frameless.top());
    settings.setValue(QStringLiteral("mainwindowsize/w"), frameless.width());
    settings.setValue(QStringLiteral("mainwindowsize/h"), frameless.height());
    delete m_BlfWindow.data();
}

void MainWindow::createActiveCommunications()
{
    Orbic::Controllers::CommsSessionController* controller =
        m_session ? m_session->commsSessionController() : nullptr;
    // The chain runs controller → ActiveCommsModel → SelectionHandler, which is the model the
    // scene sees → QItemSelectionModel. The handler is given the selection model, so both share
    // one selection, and the helper works on the same pair.
    m_activeCommsModel = new Orbic::Models::ActiveCommsModel(controller, this);
    m_activeModel = new Orbic::Models::SelectionHandler(m_activeCommsModel, Orbic::Models::Groups::TypeActiveComm, this);
    m_activeSelectionModel = new QItemSelectionModel(m_activeModel, this);
    m_activeModel->setSelectionModel(m_activeSelectionModel);
    m_activeSelectionHandler = new Utils::ActiveSelectionHandler(m_activeModel, m_activeSelectionModel, this);
    // Selection changes reach activeSelectionChanged, which moves the rows into
    // m_activeCommsSource.
    CONNECT3(this, m_activeSelectionModel, SIGNAL(selectionChanged(QItemSelection,QItemSelection)),
             SLOT(activeSelectionChanged(QItemSelection,QItemSelection)));
    // Both the model and the window can ask the helper to select the active session.
    CONNECT4(m_activeCommsModel, SIGNAL(selectActiveSession()), m_activeSelectionHandler,
             SLOT(activeSelectionSessionLookup()));
    CONNECT4(this, SIGNAL(selectActiveSession()), m_activeSelectionHandler, SLOT(activeSelectionSessionLookup()));
}

void MainWindow::createContactList()
{
    QAbstractItemModel* allContacts = contacts() ? contacts()->getGroupsModel() : nullptr;
    // Without a groups model no contact list parts are made, and no contact selection signal is
    // connected.
    if (!allContacts) {
        APP_LOG(3) << "The session has no contact store: the contact list stays empty";
        return;
    }

    // Rows inserted into or removed from the online model announce onlineContactsCountChanged;
    // onlineContactsCount() reads its rowCount.
    if (QAbstractItemModel* online = contacts()->getModel(Orbic::Contacts::Contacts::OnlineModel, false, this)) {
        m_onlineContactsModel = online;
        CONNECT4(online, SIGNAL(rowsInserted(QModelIndex,int,int)), this, SIGNAL(onlineContactsCountChanged()));
        CONNECT4(online, SIGNAL(rowsRemoved(QModelIndex,int,int)), this, SIGNAL(onlineContactsCountChanged()));
    }

    // The proxy sorts column 0 in ascending order. The selection handler sits on the proxy, so the
    // scene's rows are proxy rows, and contactGroup maps them back down.
    m_allContactsProxy = new Orbic::Models::ContactGroupSortProxy(this);
    m_allContactsProxy->setSourceModel(allContacts);
    m_allContactsProxy->sort(0, Qt::AscendingOrder);
    m_contactModel =
        new Orbic::Models::SelectionHandler(m_allContactsProxy, Orbic::Models::Groups::TypeContact, this);
    m_contactSelectionModel = new QItemSelectionModel(m_contactModel, this);
    m_contactModel->setSelectionModel(m_contactSelectionModel);
    m_contactSelectionHandler =
        new Utils::ContactSelectionHandler(m_contactModel, m_contactSelectionModel, m_contacts, this);
    CONNECT3(this, m_contactSelectionModel, SIGNAL(selectionChanged(QItemSelection,QItemSelection)),
             SLOT(contactSelectionChanged(QItemSelection,QItemSelection)));
}

void MainWindow::createHistoryList(QObject* historyTimelineSource)
{
    // The history model comes from the source's "model" property. Without that property, or with a
    // value that is not an item model, no history list is made.
    if (historyTimelineSource)
        m_timelineModel = qobject_cast<QAbstractItemModel*>(historyTimelineSource->property("model").value<QObject*>());
    if (!m_timelineModel) {
        APP_LOG(1) << "The session has no history to show";
        return;
    }
    // The history view lists one kind of entry at a time (the tabs choose it).
    m_timelineFilter = new Orbic::Models::TimelineFilter(this);
    // The filter gets its kind before it gets its source.
    m_timelineFilter->resetFilter(m_timelineFilterType);
    m_timelineFilter->setSourceModel(m_timelineModel);
    // fetchCallLogs is connected only when the history model is a Timeline.
    if (qobject_cast<Orbic::Models::Timeline*>(m_timelineModel.data()))
        CONNECT4(this, SIGNAL(fetchCallLogs()), m_timelineModel.data(), SLOT(fetchCallLogs()));
    m_proxyTimelineModel =
        new Orbic::Models::SelectionHandler(m_timelineFilter, Orbic::Models::Groups::TypeTimelineEntry, this);
    m_timelineSelectionModel = new QItemSelectionModel(m_proxyTimelineModel, this);
    m_proxyTimelineModel->setSelectionModel(m_timelineSelectionModel);
    m_timelineSelectionHandler =
        new Utils::TimelineSelectionHandler(m_proxyTimelineModel, m_timelineSelectionModel, this);
    // History selections reach timelineSelectionChanged.
    CONNECT3(this, m_timelineSelectionModel, SIGNAL(selectionChanged(QItemSelection,QItemSelection)),
             SLOT(timelineSelectionChanged(QItemSelection,QItemSelection)));
}

void MainWindow::connectMenuActions()
{
    if (!m_menuActionProvider)
        return;
    // Each lookup may return null, and every connection below is made only for an action that
    // exists.
    const auto action = [this](int id) { return m_menuActionProvider->getAction(id); };

    if (QAction* incoming = action(Providers::IncomingCalls))
        CONNECT4(incoming, SIGNAL(triggered()), this, SLOT(openIncomingCallsSettings()));
    if (QAction* outgoing = action(Providers::OutgoingCalls))
        CONNECT4(outgoing, SIGNAL(triggered()), this, SLOT(openOutgoingCallsSettings()));
    // The entry is made checkable and set to the window's state; its new checked value goes to
    // setAlwaysOnTop.
    if (QAction* onTop = action(Providers::AlwaysOnTop)) {
        CONNECT4(onTop, SIGNAL(triggered(bool)), this, SLOT(setAlwaysOnTop(bool)));
        onTop->setCheckable(true);
        onTop->setChecked(alwaysOnTop());
    }
    if (QAction* firstName = action(Providers::SortByFirstName))
        CONNECT4(firstName, SIGNAL(triggered()), this, SLOT(contactSortByFirstNameTriggered()));
    if (QAction* lastName = action(Providers::SortByLastName))
        CONNECT4(lastName, SIGNAL(triggered()), this, SLOT(contactSortByLastNameTriggered()));
    // The three display options are wired only when the same flag used for XMPP in the constructor
    // is on.
    if (configFlag(404)) {
        if (QAction* offline = action(Providers::ShowOfflineContacts))
            CONNECT4(offline, SIGNAL(triggered(bool)), this, SLOT(showOfflineContactsTriggered(bool)));
        // The profile photo choice goes to the factory, not to the window.
        if (QAction* photos = action(Providers::ShowProfilePhotos); photos && m_factory)
            CONNECT4(photos, SIGNAL(triggered(bool)), m_factory, SLOT(showProfilePhotosTriggered(bool)));
        if (QAction* status = action(Providers::ShowStatus))
            CONNECT4(status, SIGNAL(triggered(bool)), this, SLOT(showStatusTriggered(bool)));
    }
    // The test call arrives with the test-call source, the guest links with the guest handler.
    if (QAction* queues = action(Providers::CallCenter))
        CONNECT4(queues, SIGNAL(triggered()), this, SLOT(openCallCenterQueuesSettings()));
}

void MainWindow::connectMenuHandler()
{
    CONNECT4(m_menuHandler, SIGNAL(openMenu(QMenu*)), this, SLOT(openMenu(QMenu*)));
    CONNECT4(m_menuHandler, SIGNAL(commActionTriggered(Orbic::Actions::ActionData&)), this,
             SLOT(commActionTriggered(Orbic::Actions::ActionData&)));
    CONNECT4(m_menuHandler, SIGNAL(startVuDevo()), this, SIGNAL(startVuDevo()));
    CONNECT4(m_menuHandler, SIGNAL(changeAvatarTriggered()), this, SIGNAL(changeAvatar()));
    CONNECT4(m_menuHandler, SIGNAL(clearAvatarTriggered()), this, SLOT(clearAvatar()));
    CONNECT4(m_menuHandler, SIGNAL(addContactTriggered()), this, SLOT(addContactTriggered()));
    CONNECT4(m_menuHandler, SIGNAL(addGroupTriggered()), this, SLOT(displayAddGroup()));
    CONNECT4(m_menuHandler, SIGNAL(addContactsToGroup(int)), this, SLOT(addContactsToGroupTriggered(int)));
    CONNECT4(m_menuHandler, SIGNAL(removeContactsFromGroup(int)), this, SLOT(removeContactsFromGroupTriggered(int)));
    CONNECT4(m_menuHandler, SIGNAL(removeContactsTriggered()), this, SLOT(removeContactsTriggered()));
    CONNECT4(m_menuHandler, SIGNAL(deleteVoiceMails()), this, SLOT(deleteVoiceMails()));
    CONNECT4(m_menuHandler, SIGNAL(copyVuDevoInvitation()), this, SLOT(copyInvitation()));
    CONNECT4(m_menuHandler, SIGNAL(emailVuDevoInvitation()), this, SLOT(sendInvitation()));
    // Clearing missed items acts directly on the history model's slots.
    if (QAbstractItemModel* history = historyModel()) {
        CONNECT4(m_menuHandler, SIGNAL(clearMissedHistory()), history, SLOT(clearMissedHistory()));
        CONNECT4(m_menuHandler, SIGNAL(clearMissedChats()), history, SLOT(clearMissedChatItems()));
        CONNECT4(m_menuHandler, SIGNAL(clearMissedCalls()), history, SLOT(clearMissedCalls()));
        CONNECT4(m_menuHandler, SIGNAL(clearUnreadVoiceMails()), history, SLOT(clearUnreadVoiceMails()));
    }
}

void MainWindow::createMenuBar()
{
    Utils::MenuBarLayout layout(uint(Utils::MenuBar::WindowContext::EMainWindow), Utils::MenuBar::Context::EInvalid);
    // The features the menus depend on are the signed-in session's.
    Orbic::Configuration::Config* config = m_session ? m_session->configuration() : nullptr;
    if (!config && m_client)
        config = m_client->getConfig();
    Utils::MenuBarLayoutFilter::filterLayout(config, layout);
    // Built on m_menuHandler, so this runs only after the constructor has made it.
    m_menuBarHandler = new Utils::MenuBarHandler(layout, m_menuHandler, this);
    m_menuBarHandler->createActions();
}

void MainWindow::activate()
{
    // The one-shot path: any missing parts, then the context, then the whole scene at once, then
    // the same finishing steps as the incubated path. sceneLoaded runs even when loading fails; it
    // finds no root in that case.
    createMenuBarPart();
    createSearchPart();
    publishContext();
    APP_CHECK(loadQML(QString::fromLatin1(KScene), true));
    sceneLoaded();
    restoreSavedGeometry();
    completeActivation();
}

void MainWindow::activateInSteps()
{
    // Refused while a scene is being incubated, once the scene has completed, or while steps are
    // queued, so repeated calls do not start twice.
    if (m_sceneIncubator || m_sceneCompleted || m_activationSteps)
        return;
    // The steps of activate(), in its order, each its own event: the menu bar and the search when the constructor
    // left them, the context, the scene made in slices, the geometry. The window is usable (and shown by the
    // caller) once sceneCompleted() has come.
    auto* steps = new Utils::StepQueue(nullptr, this);
    m_activationSteps = steps;
    // The queue deletes itself when its steps have run, and m_activationSteps, a QPointer, then
    // reads null.
    connect(steps, &Utils::StepQueue::finished, steps, &QObject::deleteLater);
    if (!m_menuBarMade)
        steps->add(QStringLiteral("menu bar"), [this]() { createMenuBarPart(); });
    if (!m_searchMade)
        steps->add(QStringLiteral("search"), [this]() { createSearchPart(); });
    // This step only starts the incubation; everything after follows from the incubator's finished
    // signal.
    steps->add(QStringLiteral("scene"), [this]() { startScene(); });
    steps->start();
}

void MainWindow::startScene()
{
    // The context must be filled before the incubator is made, because the scene's objects read it
    // while they are created.
    publishContext();
    // The engine's incubation controller drives the making of the scene's objects between the other events; this
    // window's own serves when the engine has none.
    if (QQmlEngine* shared = engine(); shared && !shared->incubationController())
        shared->setIncubationController(incubationController());
    // The scene is made in sceneContext(), the context that publishContext() just filled.
    m_sceneIncubator = new SceneIncubator(engine(), QUrl(QString::fromLatin1(KScene)), sceneContext(), this);
    connect(m_sceneIncubator, &SceneIncubator::finished, this, [this](bool ok) {
        // The pointer is kept in a local because m_sceneIncubator is cleared before deleteLater.
        SceneIncubator* incubator = m_sceneIncubator;
        if (ok) {
            // On success the window takes the component and the object and sizes itself to the
            // root item. On failure it only logs, but the steps below still run, so
            // sceneCompleted() comes either way.
            QQmlComponent* component = incubator->takeComponent();
            QObject* object = incubator->takeObject();
            installScene(component, object);
            sizeToRoot();
        } else {
            APP_LOG(4) << "Unable to load the scene " << KScene;
        }
        m_sceneIncubator = nullptr;
        incubator->deleteLater();
        sceneLoaded();
        // Posted as a zero-delay timer, so geometry and completion run in a later event than the
        // installation.
        QTimer::singleShot(0, this, [this]() {
            restoreSavedGeometry();
            completeActivation();
        });
    });
    m_sceneIncubator->start();
}

void MainWindow::publishContext()
{
    // The timeline, the badge, the error banners, the chat rooms and the guest helper join the context with their
    // parts.
    publishLeftPaneAndHistoryTabs();
    // Names are set even when their object is null, so the scene finds every property. Each call
    // makes a new drag-and-drop handler, focus helper and error info model.
    setContextProperty(QStringLiteral("menuBarHandler"), m_menuBarHandler);
    setContextProperty(QStringLiteral("menuHandler"), m_menuHandler);
    setContextProperty(QStringLiteral("activeModel"), m_activeModel);
    setContextProperty(QStringLiteral("activeSelectionHandler"), m_activeSelectionHandler);
    setContextProperty(QStringLiteral("contactModel"), m_contactModel);
    setContextProperty(QStringLiteral("selectionHandler"), m_contactSelectionHandler);
    setContextProperty(QStringLiteral("actionsProvider"), m_actionsProvider);
    setContextProperty(QStringLiteral("timelineSelectionHandler"), m_timelineSelectionHandler);
    setContextProperty(QStringLiteral("timelineModel"), m_timelineModel);
    setContextProperty(QStringLiteral("proxyTimelineModel"), m_proxyTimelineModel);
    setContextProperty(QStringLiteral("favoriteModel"), m_favoriteModel);
    setContextProperty(QStringLiteral("profilePictureHelper"),
                       m_factory ? m_factory->getProfilePictureHelper() : nullptr);
    setContextProperty(QStringLiteral("mediaVolumeHelper"), m_factory ? m_factory->getMediaVolumeHelper() : nullptr);
    m_activeCommsDragDropHandler = new Utils::ActiveCommsDragDropHandler(
        m_session, configFlag(97), m_factory ? m_factory->getCommunicationSessionUiHelper() : nullptr, this);
    setContextProperty(QStringLiteral("activeCommsDragDropHandler"), m_activeCommsDragDropHandler);
    setContextProperty(QStringLiteral("presenceHelper"), m_factory ? m_factory->getPresenceHelper() : nullptr);
    m_focusHelper = new FocusHelper(this);
    setContextProperty(QStringLiteral("focusHelper"), m_focusHelper);
    publishSearch();
    setContextProperty(QStringLiteral("chatRoomsFilter"), m_chatRoomsFilter.data());
    setContextProperty(QStringLiteral("errorInfoModel"), Models::ErrorInfoModel::createForMainWindow(m_session, m_factory, this));
}

void MainWindow::sceneLoaded()
{
    // The state of the item named activeView is the current view's name, and its later state
    // changes reach activeViewChanged. Without a root or that item, m_activeView stays empty.
    if (QQuickItem* root = rootObject()) {
        if (auto* view = root->findChild<QQuickItem*>(QStringLiteral("activeView"))) {
            m_activeView = view->state();
            m_activeViewTime = QDateTime::currentDateTimeUtc();
            CONNECT4(view, SIGNAL(stateChanged(const QString&)), this, SLOT(activeViewChanged(const QString&)));
        }
    }
}

void MainWindow::restoreSavedGeometry()
{
    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    const int x = settings.value(QStringLiteral("mainwindowpos/x"), 0).toInt();
    const int y = settings.value(QStringLiteral("mainwindowpos/y"), 0).toInt();
    const int w = settings.value(QStringLiteral("mainwindowsize/w"), 0).toInt();
    const int h = settings.value(QStringLiteral("mainwindowsize/h"), 0).toInt();
    APP_LOG(2) << "x:" << x << ", y:" << y << ", w:" << w << ", h:" << h;
    // The rectangle is built from two corners. x=100, y=50, w=300, h=600 gives right 399 and
    // bottom 649, which is 300×600 again. With no stored values the rectangle is empty, and
    // handling that is up to restoreGeometry.
    Utils::WindowManager::restoreGeometry(this, QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)));
}

void MainWindow::completeActivation()
{
    m_sceneCompleted = true;
    emit sceneCompleted();
}

// ---- properties -------------------------------------------------------------------------------------------------

QObject* MainWindow::ownContact() const
{
    // Returns contact 0 of the store, or null without contacts.
    return contacts() ? contacts()->getContact(0) : nullptr;
}

bool MainWindow::hasVuDevo() const
{
    return m_session && m_session->vudevoController();
}

bool MainWindow::hasGroups() const
{
    // The built-in groups (every contact, favourites) are always there; only the user's own groups count.
    if (!contacts())
        return false;
    const QList<Orbic::Contacts::GroupPtr> groups = contacts()->getGroups();
    // Null group pointers are skipped.
    return std::any_of(groups.cbegin(), groups.cend(),
                       [](const Orbic::Contacts::GroupPtr& group) { return group && !group->isBuiltIn(); });
}

int MainWindow::onlineContactsCount() const
{
    // 0 without a session or without the online model.
    return m_session && m_onlineContactsModel ? m_onlineContactsModel->rowCount() : 0;
}

QAbstractItemModel* MainWindow::activeCommsModel() const
{
    return m_activeCommsModel;
}

QAbstractItemModel* MainWindow::historyModel() const
{
    return m_timelineModel.data();
}

QObject* MainWindow::webButtonUiHelper() const
{
    return m_webButtonUiHelper;
}

QObject* MainWindow::getCallSettingsToolbarHelper() const
{
    return m_callSettingsToolbarHelper;
}

void MainWindow::openCallSettingsMenu()
{
    // Does nothing without the helper; the helper's menu opens like any other menu.
    if (m_callSettingsToolbarHelper)
        openMenu(m_callSettingsToolbarHelper->getMenu());
}

QObject* MainWindow::commsSessionUiHelper() const
{
    return m_factory ? m_factory->getCommunicationSessionUiHelper() : nullptr;
}

QObject* MainWindow::configXml() const
{
    return m_factory ? m_factory->getConfigXML() : nullptr;
}

QObject* MainWindow::settingsModel() const
{
    return m_settingsModel.data();
}

QString MainWindow::webCachePath() const
{
    // Empty without a session.
    return m_session ? m_session->dataPath() + QStringLiteral("/WebCache") : QString();
}

bool MainWindow::ownPresenceExpanded() const
{
    // False when the setting was never made, that is, when the flag is off.
    return m_ownPresenceExpanded && m_ownPresenceExpanded->getValue();
}

void MainWindow::setOwnPresenceExpanded(bool expanded)
{
    if (!m_ownPresenceExpanded || m_ownPresenceExpanded->getValue() == expanded)
        return;
    // The value does not echo its own writes: the change is announced here.
    m_ownPresenceExpanded->setValue(expanded);
    emit ownPresenceExpandedChanged();
}

QString MainWindow::contactGroupName(int row) const
{
    const auto* group = qobject_cast<const Orbic::Contacts::IGroup*>(contactGroup(row));
    return group ? group->getName() : QString();
}

QObject* MainWindow::contactGroup(int row) const
{
    if (!m_contactModel)
        return nullptr;
    // Down to the grouped list under the proxies.
    QModelIndex index = m_contactModel->index(row, 0);
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        index = proxy->mapToSource(index);
    const QAbstractItemModel* source = index.model();
    if (!source)
        return nullptr;
    // The all-contacts list knows where its headers are.
    if (const auto* groups = qobject_cast<const Orbic::Models::Groups*>(source))
        return groups->groupAt(index.row());
    // When the bottom model is not Groups, the walk goes up from the row to the nearest header.
    // Example: rows 0 header "Team", 1 Ann, 2 Bob; row 2 checks rows 2, 1 and 0 and returns the
    // group of row 0. With no header above, the result is null.
    for (int sourceRow = index.row(); sourceRow >= 0; --sourceRow) {
        const QModelIndex candidate = source->index(sourceRow, 0);
        if (candidate.data(Orbic::Models::ItemTypeRole).toInt() != Orbic::Models::ItemKind::Header)
            continue;
        return qobject_cast<Orbic::Contacts::IGroup*>(candidate.data(Orbic::Models::GroupRole).value<QObject*>());
    }
    return nullptr;
}

QString MainWindow::callableShortcutAddress(const QString& address)
{
    // An address starting with "sip:" is returned unchanged. Any other address keeps only digits
    // and + * # , : "(555) 123-4567" gives "5551234567", "ext. 12#" gives "12#", and "abc" gives
    // an empty string.
    if (address.startsWith(QLatin1String("sip:")))
        return address;
    QString callable = address;
    callable.remove(QRegularExpression(QStringLiteral("[^0-9+*#,]")));
    return callable;
}

// ---- window operations ------------------------------------------------------------------------------------------

QString MainWindow::helpContext()
{
    // In the settings view, the active page's help context is used when it has one. Otherwise the
    // view's name is the context, e.g. "contactsView"; it is empty before any view is known.
    if (m_activeView == QLatin1String(KSettingsView) && m_settingsModel && m_settingsModel->getActivePage()) {
        const QString context = m_settingsModel->getActivePage()->getHelpContext();
        if (!context.isEmpty())
            return context;
    }
    return m_activeView;
}

bool MainWindow::isPinnedToTaskbar(const QString& homePath, const QString& programPath)
{
    const QDir folder(homePath + QLatin1String(KPinnedTaskbarFolder));
    // A missing folder or an empty program path gives false.
    if (!folder.exists())
        return false;
    QByteArray program = programPath.toLatin1();
    if (program.isEmpty())
        return false;
    // The first letter is upper-cased before searching: "c:/app/x.exe" is searched as
    // "C:/app/x.exe".
    program[0] = QChar::fromLatin1(program.at(0)).toUpper().toLatin1();

    QDirIterator shortcuts(folder.path(), QDir::Files);
    while (shortcuts.hasNext()) {
        QFile shortcut(shortcuts.next());
        // A shortcut matches when its raw bytes contain the path as Latin-1 text; files that
        // cannot be opened are skipped.
        if (shortcut.open(QIODevice::ReadOnly) && shortcut.readAll().contains(program))
            return true;
    }
    return false;
}

bool MainWindow::handleClose()
{
    const QStringList arguments = QCoreApplication::arguments();
    // Minimised when pinned, hidden otherwise. The result is false in both cases.
    if (isPinnedToTaskbar(QDir::homePath(), arguments.value(0)))
        showMinimized();
    else
        hide();
    return false;
}

QSize MainWindow::minimumWindowSize() const
{
    // Example: with flags 186 and 188 on and both images 40 pixels wide, the width is 245 + 80 =
    // 325. With flag 436 on and value 438 equal to 30, the height is 454. An image that fails to
    // load adds nothing, and a missing value adds 0.
    int width = KMinimumWidth;
    for (const auto& button : KWideningButtons) {
        if (!configFlag(button.configId))
            continue;
        const QImage image(QString::fromLatin1(button.image));
        if (!image.isNull())
            width += image.width();
    }
    int height = KMinimumHeight;
    if (configFlag(436))
        height += configValue(438).toInt();
    return QSize(width, height);
}

QSize MainWindow::maximumWindowSize() const
{
    QScreen* current = screen();
    // Without a screen, the maximum height equals the minimum height. Otherwise it is the screen's
    // available height: top 0 and bottom 1039 give 1040.
    if (!current)
        return QSize(KMaximumWidth, minimumWindowSize().height());
    const QRect area = current->availableGeometry();
    return QSize(KMaximumWidth, area.bottom() - area.top() + 1);
}

bool MainWindow::setAlwaysOnTop(bool onTop)
{
    const bool done = Window::setAlwaysOnTop(onTop);
    // The setting and the menu check change only when the base class reports success.
    if (done) {
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("mainWindow/alwaysontop"), onTop);
        if (QAction* action = m_menuActionProvider ? m_menuActionProvider->getAction(Providers::AlwaysOnTop) : nullptr) {
            action->setCheckable(true);
            action->setChecked(onTop);
        }
    }
    return done;
}

// ---- slots ------------------------------------------------------------------------------------------------------

void MainWindow::onShortcutCallTriggered(QString addr, bool& accepted, bool confirmationRequired)
{
    // accepted is set first, so the caller treats the shortcut as handled even when the address
    // reduces to nothing.
    accepted = true;
    const QString address = callableShortcutAddress(addr);
    if (address.isEmpty()) {
        APP_LOG(3) << "Not callable address: " << addr;
        return;
    }
    // The call is placed through the search-and-dial entry of the contact list, which arrives with the search.
    APP_LOG(1) << "Shortcut call to " << address << " (confirmation required: " << confirmationRequired
               << ") waits for the search-and-dial entry";
}

void MainWindow::vuDevoReady()
{
    // Emits only the first time the call comes.
    if (m_vuDevoReady)
        return;
    m_vuDevoReady = true;
    emit vuDevoReadyChanged();
}

void MainWindow::onMessages(QVariant voice, QVariant video)
{
    // Only the voice count reaches the root item's voiceMailMessagesCount property; the video
    // count is ignored.
    Q_UNUSED(video)
    if (QQuickItem* root = rootObject())
        root->setProperty("voiceMailMessagesCount", voice);
}

void MainWindow::cbSessionClosed()
{
    APP_LOG(2) << "Session closed: the main window goes";
    // The destructor then saves the geometry.
    deleteLater();
}

void MainWindow::setDefaultAction(Orbic::Actions::Action::Id id)
{
    APP_ASSERT_RETURN(m_actionsProvider);
    m_actionsProvider->setDefaultAction(id);
}

void MainWindow::clearSearchField()
{
    QQuickItem* root = rootObject();
    // Calls the root item's clearSearchField function, and only logs if that fails. dialpadText is
    // emitted with an empty text in every case.
    if (!root || !QMetaObject::invokeMethod(root, "clearSearchField"))
        APP_LOG(4) << "QMetaObject::invokeMethod(rootObject(), \"clearSearchField\")" << " failed";
    emit dialpadText(QString());
}

void MainWindow::showContactList()
{
    setActiveView(QString::fromLatin1(KContactsView));
}

void MainWindow::showSettings()
{
    setActiveView(QString::fromLatin1(KSettingsView));
}

void MainWindow::showEnterpriseDirectory()
{
    setActiveView(QStringLiteral("directoryView"));
}

void MainWindow::showDialpad()
{
    setActiveView(QStringLiteral("dialpadView"));
}

void MainWindow::showWebLinks()
{
    setActiveView(QStringLiteral("webButtonView"));
}

void MainWindow::setSearchFieldFocused()
{
    showContactList();
    QQuickItem* root = rootObject();
    if (!root || !QMetaObject::invokeMethod(root, "focusSearchField"))
        APP_LOG(4) << "QMetaObject::invokeMethod(rootObject(), \"focusSearchField\")" << " failed";
}

bool MainWindow::sceneHasView(const QString& view) const
{
    QQuickItem* root = rootObject();
    QVariant has;
    // False when there is no root, when the root has no hasView function, or when the function
    // returns a false value.
    if (!root || !QMetaObject::invokeMethod(root, "hasView", Q_RETURN_ARG(QVariant, has), Q_ARG(QVariant, view)))
        return false;
    return has.toBool();
}

void MainWindow::setActiveView(const QString& view)
{
    // The scene is asked first. An unknown view, or a scene that is not loaded yet, leaves the
    // view unchanged and is not remembered.
    if (!sceneHasView(view)) {
        APP_LOG(2) << "The scene has no view " << view << " yet";
        return;
    }
    QQuickItem* root = rootObject();
    QQuickItem* activeView = root ? root->findChild<QQuickItem*>(QStringLiteral("activeView")) : nullptr;
    // Changing the state fires the item's stateChanged signal, and that signal, not this method,
    // brings activeViewChanged.
    if (activeView)
        activeView->setProperty("state", view);
    rememberLeftPaneView(view);
}

void MainWindow::onXmppConnectStateChanged(const Orbic::Sessions::SubSession* subSession)
{
    if (!m_session || !subSession)
        return;
    const bool connected = subSession->getState() == Orbic::Sessions::SubSession::Connected;
    // Only real changes pass. The offline mode is read again and announced only when it differs.
    if (connected == m_xmppConnected)
        return;
    m_xmppConnected = connected;
    Orbic::Controllers::IPresenceController* presence = m_session->presenceController();
    const bool offline = presence && presence->getOfflineMode();
    if (offline != m_offlineMode) {
        m_offlineMode = offline;
        emit offlineModeChanged();
    }
    // The add-group dialog follows the connection once it exists.
    emit xmppConnectStateChanged();
}

void MainWindow::openCallCenterQueuesSettings()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::Services, Utils::Settings::SettingsSectionType::Queues,
                          Utils::Settings::SettingsItemTextId::Invalid);
}

void MainWindow::openIncomingCallsSettings()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::IncomingCalls);
}

void MainWindow::openOutgoingCallsSettings()
{
    emit openSettingsPage(Utils::Settings::SettingsPageType::OutgoingCalls);
}

void MainWindow::showOfflineContactsTriggered(bool show)
{
    // The filter change replaces the visible rows, so the selection is cleared first. The setting
    // is written and the signal emitted even when the value is unchanged.
    if (m_contactSelectionHandler)
        m_contactSelectionHandler->clearSelection();
    if (auto* groups = qobject_cast<Orbic::Models::Groups*>(contacts() ? contacts()->getGroupsModel() : nullptr))
        groups->setFilter(show ? Orbic::Models::Groups::FilterAll : Orbic::Models::Groups::FilterOnline);
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/showOfflineContacts"), show);
    m_showOfflineContacts = show;
    emit showOfflineContactsChanged();
}

void MainWindow::showStatusTriggered(bool show)
{
    // The value is stored in the user settings and announced even when unchanged.
    m_showStatus = show;
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/showPresenceStatus"), show);
    emit showStatusChanged();
}

void MainWindow::activeViewChanged(const QString& view)
{
    // Both list selections are cleared on every view change, which in turn resets their action
    // sources through the selection slots.
    if (m_contactSelectionHandler)
        m_contactSelectionHandler->clearSelection();
    if (m_timelineSelectionHandler)
        m_timelineSelectionHandler->clearSelection();
    // Leaving the call logs counts as having seen them.
    if (m_activeView == QLatin1String(KHistoryView) && view != m_activeView
        && m_timelineFilterType == Orbic::Models::TimelineFilter::Calls) {
        markCallLogsVisited();
    }
    // m_activeView is updated only after the comparison above, which needs the old view.
    m_activeView = view;
    m_activeViewTime = QDateTime::currentDateTimeUtc();
    searchFollowsView(view);
    // The active-communications filter and the search text follow the view once they are there.
    emit selectActiveSession();
}

namespace {

// The action sources of the rows of a selection (each row's object in its object role).
QList<Orbic::Actions::Source*> sourcesOf(const QItemSelection& selection, int role)
{
    // A row selected in several columns yields one source, and rows whose object is not a Source
    // are skipped.
    QList<Orbic::Actions::Source*> sources;
    const QModelIndexList indexes = selection.indexes();
    for (const QModelIndex& index : indexes) {
        if (auto* source = qobject_cast<Orbic::Actions::Source*>(index.data(role).value<QObject*>())) {
            if (!sources.contains(source))
                sources.append(source);
        }
    }
    return sources;
}

} // namespace

void MainWindow::contactSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const QList<Orbic::Actions::Source*> gone = sourcesOf(deselected, m_contactSelectionHandler->objectRole());
    const QList<Orbic::Actions::Source*> come = sourcesOf(selected, m_contactSelectionHandler->objectRole());
    // With nothing left selected, the source is reset instead of being adjusted.
    if (!m_contactSelectionModel || !m_contactSelectionModel->hasSelection()) {
        m_contactSource->reset();
        return;
    }
    // Ctrl adds to what is selected in the other list; any other selection starts afresh.
    if (!(m_contactSelectionHandler->lastModifiers() & Qt::ControlModifier) && m_activeSelectionHandler) {
        m_activeSelectionHandler->clearSelection();
        m_activeCommsSource->reset();
    }
    // Removing before adding keeps a source that appears in both lists of the same change.
    m_contactSource->removeSources(gone);
    m_contactSource->addSources(come);
}

void MainWindow::activeSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const QList<Orbic::Actions::Source*> gone = sourcesOf(deselected, m_activeSelectionHandler->objectRole());
    const QList<Orbic::Actions::Source*> come = sourcesOf(selected, m_activeSelectionHandler->objectRole());
    if (!m_activeSelectionModel || !m_activeSelectionModel->hasSelection()) {
        m_activeCommsSource->reset();
        return;
    }
    // Unlike the contact list, the history selection is cleared here whatever the modifiers.
    if (!(m_activeSelectionHandler->lastModifiers() & Qt::ControlModifier) && m_contactSelectionHandler) {
        m_contactSelectionHandler->clearSelection();
        m_contactSource->reset();
    }
    if (m_timelineSelectionHandler)
        m_timelineSelectionHandler->clearSelection();
    m_activeCommsSource->removeSources(gone);
    m_activeCommsSource->addSources(come);
}

void MainWindow::timelineSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const QList<Orbic::Actions::Source*> gone = sourcesOf(deselected, m_timelineSelectionHandler->objectRole());
    const QList<Orbic::Actions::Source*> come = sourcesOf(selected, m_timelineSelectionHandler->objectRole());
    // History rows feed the same m_contactSource as contacts, so an empty history selection resets
    // that shared source.
    if (!m_timelineSelectionModel || !m_timelineSelectionModel->hasSelection()) {
        m_contactSource->reset();
        return;
    }
    // Any history selection clears the active-communications selection, with or without Ctrl.
    if (m_activeSelectionHandler) {
        m_activeSelectionHandler->clearSelection();
        m_activeCommsSource->reset();
    }
    m_contactSource->removeSources(gone);
    m_contactSource->addSources(come);
}

void MainWindow::commActionTriggered(Orbic::Actions::ActionData& data)
{
    // Only communication actions clear the search, and not while they are waiting for
    // confirmation.
    if (Orbic::Actions::Action::isCommunicationAction(data.getId())
        && data.getConfirmState() != Orbic::Actions::ActionData::ConfirmationPending) {
        clearSearchField();
    }
}

void MainWindow::addContactTriggered()
{
    bool qualified = false;
    const QList<QObject*> selection = m_contactSelectionHandler ? m_contactSelectionHandler->selection()
                                                                : QList<QObject*>();
    // Each selected directory contact that already matches a stored contact gives an information
    // message; each one without a match opens its own card. With no directory contact selected,
    // one empty card opens.
    for (QObject* object : selection) {
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object);
        if (!contact || !contact->isDirectoryContact())
            continue;
        qualified = true;
        const Orbic::Contacts::IContact* match = contacts() ? contacts()->getSimilarContact(contact) : nullptr;
        if (match) {
            Dialogs::MessageWindow::showInformation(
                tr("Contact Already Exists"),
                tr("This person is already in your contact list under display name %1").arg(match->getDisplayName()),
                m_factory && m_factory->isWindowAlwaysOnTop(), 0, QDialogButtonBox::Ok, false);
        } else if (m_factory) {
            m_factory->showContactCard(contact, false);
        }
    }
    if (!qualified && m_factory)
        m_factory->showContactCard(nullptr, false);
}

void MainWindow::addContactsToGroupTriggered(int groupId)
{
    const QList<QObject*> selection = m_contactSelectionHandler ? m_contactSelectionHandler->selection()
                                                                : QList<QObject*>();
    for (QObject* object : selection) {
        if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object))
            contact->addToGroup(groupId);
    }
}

void MainWindow::removeContactsFromGroupTriggered(int groupId)
{
    const QList<QObject*> selection = m_contactSelectionHandler ? m_contactSelectionHandler->selection()
                                                                : QList<QObject*>();
    for (QObject* object : selection) {
        if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object))
            contact->removeFromGroup(groupId);
    }
}

void MainWindow::removeContactsTriggered()
{
    const QList<QObject*> selection = m_contactSelectionHandler ? m_contactSelectionHandler->selection()
                                                                : QList<QObject*>();
    if (selection.isEmpty())
        return;
    APP_LOG(0) << "Selected count: " << selection.size();
    QString text;
    if (selection.size() == 1) {
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(selection.first());
        if (!contact) {
            APP_LOG(4) << "Failed to cast as an IContact.";
            return;
        }
        QString name = contact->getDisplayName();
        // Names longer than 30 characters are cut to 30 and "..." is added.
        if (name.size() > 30)
            name = name.left(30) + QStringLiteral("...");
        text = tr("Are you sure you want to remove %1 from your contact list?").arg(name);
    } else {
        text = tr("Are you sure you want to remove the selected contacts from your contact list?");
    }
    // Contacts are held in QPointers across the modal question, so the loop below can tell which
    // ones are gone.
    QList<QPointer<Orbic::Contacts::IContact>> chosen;
    for (QObject* object : selection) {
        if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object))
            chosen.append(contact);
    }
    // No is the default button, so confirming needs a deliberate Yes.
    const int answer = Dialogs::MessageWindow::question(tr("Confirm Deletion"), text, true,
                                                        m_factory && m_factory->isWindowAlwaysOnTop(),
                                                        QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr,
                                                        QDialogButtonBox::No);
    if (answer != QDialog::Accepted || !contacts())
        return;
    // Contacts that went away while the question was open are skipped.
    for (const QPointer<Orbic::Contacts::IContact>& contact : chosen) {
        if (contact)
            contacts()->removeContact(contact.data());
    }
}

void MainWindow::displayAddGroup()
{
    // One dialog at a time: a second call shows and activates the open dialog. Because it deletes
    // itself on close and the QPointer then reads null, the next call makes a new one.
    if (m_addGroupDialog) {
        m_addGroupDialog->show();
        m_addGroupDialog->activateWindow();
        return;
    }
    m_addGroupDialog = new Widgets::GroupNameInput(QString(), m_factory && m_factory->isWindowAlwaysOnTop(), nullptr);
    m_addGroupDialog->setAttribute(Qt::WA_DeleteOnClose);
    CONNECT4(m_addGroupDialog.data(), SIGNAL(accepted(QString)), this, SLOT(groupDialogAccepted(QString)));
    // The dialog has no parent, so this connection closes it when the window is destroyed.
    CONNECT4(this, SIGNAL(destroyed()), m_addGroupDialog.data(), SLOT(close()));
    m_addGroupDialog->show();
    m_addGroupDialog->activateWindow();
}

void MainWindow::groupDialogAccepted(QString name)
{
    addNewGroup(name);
}

void MainWindow::addNewGroup(QString name)
{
    // A false result from addGroup, or no contact store, only logs.
    if (!contacts() || !contacts()->addGroup(name))
        APP_LOG(3) << "No group was made for the name " << name;
}

void MainWindow::clearAvatar()
{
    APP_LOG(2) << "";
    Orbic::Contacts::IContact* own = contacts() ? contacts()->getOwnContact() : nullptr;
    if (own && own->getPresence()) {
        APP_LOG(2) << "Contact obj ok.";
        // Setting an empty image removes the user's own avatar.
        own->getPresence()->setAvatar(QImage());
    }
}

QVariant MainWindow::configValue(int id) const
{
    Orbic::Configuration::Config* clientConfig = m_client ? m_client->getConfig() : nullptr;
    // The client's configuration is asked first; the session's is used only when the client gives
    // no valid value.
    QVariant value = clientConfig ? clientConfig->value(id) : QVariant();
    if (!value.isValid() && m_session && m_session->configuration())
        value = m_session->configuration()->value(id);
    return value;
}

} // namespace QML
