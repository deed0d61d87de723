// The session life cycle as the application drives it: sign-in, the session's opening and closing,
// sign-out and exit, and the errors that reach the user.

#include "application.h"
#include "libqml/components/ConferenceRoom/conference_room_app_window.h"

#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/dorn_url_handler.h"
#include "Utils/external_service_verification.h"
#include "Utils/image_provider_helper.h"
#include "Utils/logging.h"
#include "Utils/Settings/settings_model.h"
#include "tray.h"
#include "media_engine_configurator.h"
#include "Utils/shortcut_handler.h"
#include "Utils/step_queue.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_online_player.h"
#include "Utils/presence_helper.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "Utils/notification_manager.h"

#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Controllers/LyncController.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Services/MessageWaitingHolder.h>
#include <Orbic/Utils/Location.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>
#include <Orbic/VuDevo/Controller.h>
#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Utils/SharedPointer.h>
#include <Orbic/Contacts/Contacts.h>
#include "preferences_watcher.h"
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Credentials.h>

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <QMetaEnum>

// Splitting at the first two '@' parts means "alice@corp" signs in as user alice in domain corp,
// "a@b@c" keeps only "a@b", and "bob@" leaves an empty domain, so the sign-in name is plain "bob"
// while the default-domain flag stays false.
void Application::signin(QString username, QString password, QString vexaAddress)
{
    using namespace Orbic::Utils::Credentials;
    CredentialsManager* manager = m_client->getCredentialsManager();

    QString user = username;
    QString domain;
    const bool defaultDomain = !username.contains(QLatin1Char('@'));
    if (!defaultDomain) {
        const QStringList parts = username.split(QLatin1Char('@'), Qt::KeepEmptyParts);
        user = parts.value(0);
        domain = parts.value(1);
    }
    // The sign-in name is widened to the full URI, and stored credentials are looked up under that
    // full URI, not under the name as typed.
    const QString signinName = domain.isEmpty() ? user : user + QLatin1Char('@') + domain;
    const QString fullAddress = manager->toFullUri(signinName);

    UserCredentials stored;
    // An existing stored entry is reused so its other fields carry over and only domain flag,
    // password and service address are overwritten; otherwise a fresh entry starts with an empty
    // password. The result is put into a new UserCredentials, so only the ServicesInterface entry
    // travels on to signin.
    CredentialsData data = manager->getCredentials(fullAddress, stored) ? stored.getCredentials(ServicesInterface)
                                                                       : CredentialsData(fullAddress, QString());
    data.setDefaultDomain(defaultDomain);
    data.setPassword(password);
    data.setDmUrl(vexaAddress);
    UserCredentials credentials;
    credentials.setCredentials(ServicesInterface, data);

    // Without a login window the credentials manager keeps whatever save-password choice it
    // already had.
    if (m_loginWindow)
        manager->setSavePassword(m_loginWindow->getRememberPasswordChecked());
    manager->setLoginUsername(fullAddress);
    manager->addCredentials(credentials);
    // The login name saved in the settings is the one the user typed, while the credentials
    // manager keeps the full address.
    Orbic::Settings::setLoginUsername(username, manager);

    m_client->signin(credentials, vexaAddress, &m_cipher, nullptr);
}

namespace {

// The login window leaves the screen when the session opens, but it is deleted only once the main window has shown:
// the basic render loop gives up its render context (compiled shaders, glyph caches) with its last window, and the
// main window's first frame would make them all again. Until then nothing may bring it back or hear from it.
void sendAway(QML::LoginWindow* window, std::initializer_list<QObject*> senders)
{
    // Null senders are skipped, since disconnect on a null sender would only fail. The window's
    // own signals are blocked before it hides, so whatever hiding emits reaches nobody.
    for (QObject* sender : senders) {
        if (sender)
            QObject::disconnect(sender, nullptr, window, nullptr);
    }
    window->blockSignals(true);
    window->hide();
}

} // namespace

void Application::cbSessionOpened(Orbic::Sessions::SessionManagerBase& session)
{
    // Both sign-out triggers are wired twice. The queued dialog appears from a later event, after
    // startingLogout has begun taking the session down.
    CONNECT5(&session, SIGNAL(forceLogout()), this, SLOT(showForcedLogoutDialog()), Qt::QueuedConnection);
    CONNECT4(&session, SIGNAL(forceLogout()), this, SLOT(startingLogout()));
    CONNECT5(&session, SIGNAL(vexaAuthorizationFailed()), this, SLOT(showAuthorizationFailedDialog()),
             Qt::QueuedConnection);
    CONNECT4(&session, SIGNAL(vexaAuthorizationFailed()), this, SLOT(startingLogout()));

    // The login window settles what is stored of the user's credentials before it goes.
    if (m_loginWindow)
        m_loginWindow->cbSessionOpened();

    // When the session's value 0 is set, only the login window closes. The session is not made the
    // current one and none of the opening steps below run.
    if (session.value(0).toBool()) {
        if (m_loginWindow)
            m_loginWindow->close();
        return;
    }

    // The session becomes current before any step is queued, because every step checks
    // m_sessionManager against the session it was made for.
    m_sessionManager = &session;
    // With a direct connection, the session handles aboutToShutdown inside the emission, before
    // the application goes on shutting down.
    CONNECT5(this, SIGNAL(aboutToShutdown()), &session, SLOT(handleAboutToShutdown()), Qt::DirectConnection);
    session.setShortcutDialController(m_shortcutDialController);
    m_shortcutDialController->init(session.dialShortcutsEnabled());
    CONNECT4(&session, SIGNAL(callStarting( int, bool )), this, SLOT(ensureCommunicationControlsAreVisible( int, bool )));

    // Only one login window may be leaving at a time, so an older one is deleted first. Clearing
    // m_loginWindow lets startingLogout and cbSessionClosed tell that a new login window must be
    // made.
    if (m_loginWindow) {
        delete m_leavingLoginWindow.data();
        m_leavingLoginWindow = m_loginWindow.data();
        m_loginWindow = nullptr;
        QAction* const actions[] = {m_menuActionProvider->getAction(Providers::OpenApplication),
                                    m_menuActionProvider->getAction(Providers::SignOut),
                                    m_menuActionProvider->getAction(Providers::Exit)};
        sendAway(m_leavingLoginWindow, {m_client, m_preferencesWatcher, m_apiProviderController, actions[0],
                                        actions[1], actions[2]});
    }

    // The rest of the opening is long (the preferences pages, the session's factory, the communications windows, the
    // main window with its menus): each part is an event of its own, in the order they depend on each other, so
    // that the program answers in between. Every step builds on this session being the open one: a sign-out or a
    // closing session between steps drops the steps left (startingLogout, cbSessionClosed), and a step finding
    // another session, or none, does nothing.
    delete m_sessionOpening.data();
    // A queue left from an earlier opening is deleted before the new one is made. The new queue
    // deletes itself once it has finished.
    auto* opening = new Utils::StepQueue(&session, this);
    m_sessionOpening = opening;
    connect(opening, &Utils::StepQueue::finished, opening, &QObject::deleteLater);
    // The guard pointer turns null if the session object is destroyed, so a later step can tell
    // that its session is gone.
    const QPointer<Orbic::Sessions::SessionManagerBase> opened(&session);
    // Each part is wrapped so that it runs only while its session is alive and still the current
    // one; otherwise the step is an empty event.
    const auto step = [this, opening, opened](const QString& name,
                                              void (Application::*part)(Orbic::Sessions::SessionManagerBase&)) {
        opening->add(name, [this, opened, part]() {
            if (opened && m_sessionManager == opened)
                (this->*part)(*opened);
        });
    };
    // The order follows the members each part makes and the later ones use. Preferences makes the
    // smileys that the factory step hands to the window manager. Communications makes
    // m_commsWindowManager, which the factory takes. The factory is used by actions, the main
    // window and services. Actions makes m_defaultCallActionProvider, and the main window step
    // makes m_mainWindow, both of which services wires up.
    step(QStringLiteral("preferences"), &Application::openSessionPreferences);
    step(QStringLiteral("communications"), &Application::openSessionCommunications);
    step(QStringLiteral("factory"), &Application::openSessionFactory);
    step(QStringLiteral("actions"), &Application::openSessionActions);
    step(QStringLiteral("main window"), &Application::openSessionWindow);
    step(QStringLiteral("services"), &Application::openSessionServices);
    opening->start();
}

void Application::openSessionPreferences(Orbic::Sessions::SessionManagerBase& session)
{
    m_settingsModel->createPages(&session);
    // This relies on m_sessionManager, which cbSessionOpened has already set.
    initExternalServiceVerification();
    session.clearManualVuDevoConfigIfRvz();

    Orbic::MediaEngine::CallControllerBase* calls = session.sipCallController();
    // The presence controller is uninitialized when the client reports the session closed.
    if (Orbic::Controllers::IPresenceController* presenceController = session.presenceController()) {
        CONNECT4(m_client, SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)), presenceController,
                 SLOT(uninitialize()));
    }

    // The media configurator is made only when the watcher and both audio and video handlers
    // exist; otherwise the member keeps its old value, which cbSessionClosed deletes.
    if (m_preferencesWatcher && calls && calls->GetMediaHandlerAudio() && calls->GetMediaHandlerVideo()) {
        m_mediaEngineConfigurator = new MediaEngineConfigurator(m_preferencesWatcher, calls->GetMediaHandlerAudio(),
                                                                calls->GetMediaHandlerVideo(), this);
    }

    // With value 152 set, the comms database is opened with an encrypted file and a plain file,
    // both in the user data directory.
    if (session.value(152).toBool()) {
        session.initCommsDb(m_userDataDir.path() + QStringLiteral("/comms_encrypted.db"),
                            m_userDataDir.path() + QStringLiteral("/comms.db"), QString());
    }

    // Each opened session gets a new smileys model; the previous smart pointer is replaced.
    m_smileys = Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(new Orbic::Models::SmileysPtr(this));
}

void Application::openSessionCommunications(Orbic::Sessions::SessionManagerBase& session)
{
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = session.contactsManager();
    // The window manager is made without a parent and lives until cbSessionClosed deletes it. The
    // QOverload casts pick the three-argument openPreferences on both sides.
    m_commsWindowManager = new Utils::CommunicationsWindowManager(m_notificationManager, contacts, m_preferencesWatcher);
    connect(m_commsWindowManager,
            QOverload<Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                      Utils::Settings::SettingsItemTextId::Value>::of(&Utils::CommunicationsWindowManager::openPreferences),
            this,
            QOverload<Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                      Utils::Settings::SettingsItemTextId::Value>::of(&Application::openPreferences));

    // The contact online player is made only for sessions of kind 1; cbSessionClosed deletes it
    // either way.
    if (session.sessionKind() == 1)
        m_contactOnlinePlayer = new Utils::ContactNotification::ContactOnlinePlayer(contacts);
}

void Application::openSessionFactory(Orbic::Sessions::SessionManagerBase& session)
{
    // The factory is built on the window manager from the previous step, so the communications
    // step must come first.
    m_factory = new Providers::Factory(&session, session.contactsManager(), m_commsWindowManager, session.ftController());
    m_notificationManager->setProvidersFactory(m_factory);

    // When the factory's comms-session watcher reports too many sessions, the manager closes its
    // last session that has only chat.
    CONNECT4(m_factory->getCommsSessionWatcherEnabler(), SIGNAL(commsSessionsLimitExceeded()), m_commsWindowManager,
             SLOT(closeLastSessionWithChatOnly()));
    // The window manager is initialized only now, because it needs the factory made just above.
    m_commsWindowManager->Initialize(&session, m_factory, m_smileys);
}

void Application::openSessionActions(Orbic::Sessions::SessionManagerBase& session)
{
    // The image providers are registered per session and removed again in cbSessionClosed.
    m_imageProviderHelper->addSessionImageProviders(m_factory->createAvatarImageProvider(),
                                                    m_factory->createScrapePreviewProvider());

    m_menuActionProvider->updateSessionActions(&session);
    m_menuActionProvider->updateContactListActions(&session);
    m_menuActionProvider->setSignedIn(true);
    m_menuActionProvider->initialize(m_factory);

    // Developer chords; a new handler per session retires the one before, so a chord fires once. It is deleted when
    // the session closes, so signing in and out leaves none behind.
    delete m_shortcutHandler.data();
    auto* shortcuts = new Utils::ShortcutHandler(m_client->getConfig(), this);
    m_shortcutHandler = shortcuts;
    CONNECT4(shortcuts, SIGNAL(showXmppDebugConsole()), this, SLOT(showXmppDebugConsole()));
    CONNECT4(shortcuts, SIGNAL(showSessionDebugWindow()), this, SLOT(showSessionDebugWindow()));

    // Any previous call-action provider is deleted before the new one replaces it; deleting a null
    // pointer does nothing.
    delete m_defaultCallActionProvider;
    m_defaultCallActionProvider = new Providers::DefaultCallActionProvider(this);
    m_defaultCallActionProvider->initialize(m_factory);
}

void Application::openSessionWindow(Orbic::Sessions::SessionManagerBase& session)
{
    // A conference room window takes the session instead of a main window. In that case nothing
    // waits for a first frame, so the leaving login window goes at once.
    if (m_conferenceRoomWindow) {
        delete m_leavingLoginWindow.data();
        conferenceRoomSessionOpened(session);
    } else {
        createMainWindow();
    }
    // Without a main window to take over from it, the login window has nothing to wait for.
    if (!m_mainWindow)
        delete m_leavingLoginWindow.data();
}

void Application::openSessionServices(Orbic::Sessions::SessionManagerBase& session)
{
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = session.contactsManager();
    Orbic::Controllers::IPresenceController* presenceController = session.presenceController();

    // Presence requests are watched from here, so the dialog can get the main window as its
    // transient parent if it is made at once.
    watchPresenceRequests(session);

    // Preference changes are forwarded to each part that exists: to the VuDevo controller's slot,
    // as a signal of the comms controller and of the session, and to the session's listener.
    if (m_preferencesWatcher) {
        if (Orbic::VuDevo::Controller* vuDevo = session.vudevoController())
            CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), vuDevo, SLOT(preferencesChanged()));
        if (Orbic::Controllers::CommsSessionController* comms = session.commsSessionController())
            CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), comms, SIGNAL(preferencesChanged()));
        CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), &session, SIGNAL(preferencesChanged()));
        if (QObject* listener = session.preferencesListener())
            CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), listener, SLOT(preferencesChanged()));
    }

    CONNECT4(m_menuActionProvider->getAction(Providers::AlwaysOnTop), SIGNAL(triggered()), this, SLOT(cbAlwaysOnTop()));

    // The aggregation enabler is handed the incoming and outgoing call actions when the factory
    // provides one.
    if (Utils::AggregationEnabler* enabler = m_factory->getAggregationEnabler()) {
        enabler->aggregate(m_menuActionProvider->getAction(Providers::IncomingCalls));
        enabler->aggregate(m_menuActionProvider->getAction(Providers::OutgoingCalls));
    }

    // This call clears the tracked API connections first, so the handles appended further down
    // survive it and are removed by the next disconnectApiProviderController.
    if (m_apiProviderController)
        connectApiProviderController(session);

    Utils::PresenceHelper* presenceHelper = m_factory->getPresenceHelper();
    if (presenceHelper) {
        // The availability menu is added to the tray, where startingLogout or cbSessionClosed
        // clears it again.
        if (m_tray)
            m_tray->addMenu(presenceHelper->getAvailabilityMenu());
        if (presenceController) {
            if (Orbic::Utils::Location::Source* location = session.locationSource()) {
                CONNECT4(location, SIGNAL(soapActionLocationReceived(const Orbic::Utils::Location::Info &)),
                         presenceHelper, SLOT(cbSoapActionLocationReceived( const Orbic::Utils::Location::Info &)));
                CONNECT4(location, SIGNAL(pubsubLocationReceived(const Orbic::Utils::Location::Info &)),
                         presenceHelper, SLOT(cbXmppLocationReceived( const Orbic::Utils::Location::Info &)));
            }
            CONNECT4(presenceHelper, SIGNAL(ownLocationChanged()), presenceController, SLOT(ownLocationChanged()));
            if (m_apiProviderController && contacts) {
                // Contact 0 is the one whose presence the API controller sets. Without contacts,
                // that contact or its presence, the two connections are simply not made.
                Orbic::Contacts::IContact* own = contacts->getContact(0);
                if (Orbic::Presence::PresenceData* presence = own ? own->getPresence() : nullptr) {
                    m_apiControllerConnections << CONNECT4_HANDLE(m_apiProviderController, SIGNAL(setPresence(int, bool)),
                                                                  presence, SLOT(publishInternalPresence(int, bool)));
                    m_apiControllerConnections << CONNECT4_HANDLE(m_apiProviderController, SIGNAL(setFreeText(QString)),
                                                                  presence, SLOT(setStatusText(const QString &)));
                }
            }
        }
    }

    if (m_apiProviderController && m_commsWindowManager) {
        m_apiControllerConnections << CONNECT4_HANDLE(m_apiProviderController, SIGNAL(callVoicemail()),
                                                      m_commsWindowManager, SLOT(checkVoiceMails()));
    }

    // The URL handler is bound to this session and deleted when the session closes.
    if (m_urlHandler)
        m_urlHandler->initialize(&session);

    if (session.hasOutlookComponent())
        m_factory->showOutlookFirstRunDialog();

    // The default-call-action wiring needs the main window, so it is skipped when a conference
    // room window took the session. The current default is applied at once and changes follow
    // through the signal.
    if (m_mainWindow) {
        CONNECT4(m_defaultCallActionProvider, SIGNAL(defaultCallActionChanged( Orbic::Actions::Action::Id )),
                 m_mainWindow, SLOT(setDefaultAction( Orbic::Actions::Action::Id )));
        m_mainWindow->setDefaultAction(m_defaultCallActionProvider->getDefaultCallAction());
        Orbic::Controllers::LyncController* lync = session.lyncController();
        // With value 5 set and a Lync controller present, Lync follows the default call action.
        // Its call requests bring the main window forward unless value 104 is set.
        if (session.value(5).toBool() && lync) {
            lync->SetCallActionType(m_defaultCallActionProvider->getDefaultCallAction());
            CONNECT4(m_defaultCallActionProvider, SIGNAL(defaultCallActionChanged( Orbic::Actions::Action::Id )), lync,
                     SLOT(SetCallActionType( Orbic::Actions::Action::Id )));
            if (!session.value(104).toBool()) {
                CONNECT4(lync,
                         SIGNAL(CreateCall( QList<Orbic::Contacts::ContactPtr>, Orbic::Contacts::Properties::Key, Orbic::Actions::Action::Id )),
                         m_mainWindow, SLOT(showAndActivate()));
            }
        }
        if (m_tray) {
            if (QMenu* dialingService = m_defaultCallActionProvider->getMenu())
                m_tray->addMenu(dialingService);
        }
    }
}

Utils::StepQueue* Application::sessionOpening() const
{
    return m_sessionOpening;
}

// Only the handles recorded in m_apiControllerConnections are disconnected, and the list is
// emptied so the same handles are not disconnected twice.
void Application::disconnectApiProviderController()
{
    // Only the application's own connections go; what other objects connected to the controller stays.
    for (const QMetaObject::Connection& connection : qAsConst(m_apiControllerConnections))
        disconnect(connection);
    m_apiControllerConnections.clear();
}

void Application::connectApiProviderController(Orbic::Sessions::SessionManagerBase& session)
{
    // Clearing first keeps a second sign-in from doubling the tracked connections. If Initialize
    // fails, the method returns with none of them made.
    disconnectApiProviderController();
    // The login window's connections to the controller went with the window, deleted before this.
    if (!m_apiProviderController->Initialize(session.contactsManager(), &session, session.configuration()))
        return;

    // The connector notification is made once, from model 1, and kept across sessions, since
    // nothing here deletes it.
    if (!m_connectorNotification) {
        if (QAbstractItemModel* connectors = m_apiProviderController->getModel(1))
            m_connectorNotification = new QML::ConnectorNotification(connectors, nullptr);
    }
    // The controller's show command is forwarded as the OpenApplication action's triggered signal,
    // which createMainWindow connects to showAndActivate.
    m_apiControllerConnections << CONNECT4_HANDLE(m_apiProviderController, SIGNAL(showClientWindowCommand()),
                                                  m_menuActionProvider->getAction(Providers::OpenApplication),
                                                  SIGNAL(triggered()));
    if (Orbic::Controllers::CommsSessionController* comms = session.commsSessionController()) {
        CONNECT4(m_apiProviderController,
                 SIGNAL(createCall( const QList<Orbic::Contacts::ContactPtr>&, Orbic::Contacts::Properties::Key, Orbic::Actions::Action::Id )),
                 comms,
                 SLOT(createCall( const QList<Orbic::Contacts::ContactPtr>&, Orbic::Contacts::Properties::Key, Orbic::Actions::Action::Id )));
        CONNECT4(m_apiProviderController, SIGNAL(createChat(const QList< Orbic::Contacts::ContactPtr >&)), comms,
                 SLOT(createChat(const QList< Orbic::Contacts::ContactPtr >&)));
        CONNECT4(m_apiProviderController,
                 SIGNAL(createVuDevoSession( Orbic::Contacts::Const::ContactPtr, const QString&)), comms,
                 SLOT(createVuDevoSession( Orbic::Contacts::Const::ContactPtr, const QString&)));
        CONNECT4(m_apiProviderController, SIGNAL(createWebCollabSession(const QStringList&)), comms,
                 SLOT(createWebCollabSession(const QStringList&)));
        CONNECT4(m_apiProviderController, SIGNAL(activateSession(Orbic::MediaEngine::Call)), comms,
                 SLOT(handleActivateSessionOfCall(Orbic::MediaEngine::Call)));
        CONNECT4(comms, SIGNAL(callStarting( int )), this, SLOT(ensureCommunicationControlsAreVisible( int )));
    }
    m_apiControllerConnections << CONNECT4_HANDLE(m_apiProviderController, SIGNAL(communicationAttempt( )), this,
                                                  SLOT(showAndActivateWindow( )));
}

void Application::createMainWindow()
{
    // Without a current session the method returns early, and openSessionWindow then deletes the
    // leaving login window.
    Orbic::Sessions::SessionManagerBase* session = m_sessionManager;
    APP_ASSERT_RETURN(session);
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = session->contactsManager();

    // The window has no parent and is made in steps. startingLogout and cbSessionClosed delete it
    // through m_mainWindow.
    m_mainWindow = new QML::MainWindow(m_client, m_factory, m_menuActionProvider, session->historyTimelineSource(),
                                       m_commsWindowManager, m_settingsModel, isWindowAlwaysOnTop(), nullptr,
                                       QML::MainWindow::Making::InSteps);
    QML::MainWindow* window = m_mainWindow;

    connect(m_shortcutDialController, &Orbic::Services::ShortcutDialController::callToAddress, window,
            &QML::MainWindow::onShortcutCallTriggered);
    connect(window, &QML::MainWindow::openSettingsPage, this,
            QOverload<Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                      Utils::Settings::SettingsItemTextId::Value>::of(&Application::openPreferences));
    connect(window, &QML::MainWindow::dornLinkClicked, this, &Application::cbDornLinkClicked);
    connect(m_menuActionProvider->getAction(Providers::OpenApplication), &QAction::triggered, window,
            &QML::MainWindow::showAndActivate);
    if (m_preferencesWatcher)
        connect(m_preferencesWatcher, &Preferences::Watcher::preferencesChanged, window, &QML::MainWindow::preferencesChanged);
    if (contacts) {
        connect(contacts.data(), &Orbic::Contacts::Contacts::groupAdded, window, &QML::MainWindow::hasGroupsChanged);
        connect(contacts.data(), &Orbic::Contacts::Contacts::groupRemoved, window, &QML::MainWindow::hasGroupsChanged);
        connect(contacts.data(), &Orbic::Contacts::Contacts::furiganaSelectedChanged, window,
                &QML::MainWindow::onFuriganaSelectedChanged);
    }
    if (Orbic::Blf::BlfHolder* blf = session->blfHolder()) {
        if (blf->isServiceEnabled())
            connect(blf, &Orbic::Blf::BlfHolder::blfControllerAvailable, window, &QML::MainWindow::createBlfWindow);
    }
    if (Orbic::VuDevo::Controller* vuDevo = session->vudevoController()) {
        connect(window, QOverload<QString>::of(&QML::MainWindow::startVuDevo), vuDevo,
                QOverload<QString>::of(&Orbic::VuDevo::Controller::startVuDevo));
        connect(vuDevo, &Orbic::VuDevo::Controller::vuDevoReady, window, &QML::MainWindow::vuDevoReady);
    }
    if (Orbic::Services::MessageWaitingHolder* messages = session->messageWaitingHolder())
        connect(messages, &Orbic::Services::MessageWaitingHolder::messages, window, &QML::MainWindow::onMessages);
    // The window also hears the client's sessionClosed, alongside this application's own handling
    // of it.
    connect(m_client, &Orbic::Client::sessionClosed, window, &QML::MainWindow::cbSessionClosed);

    // The scene is made in steps between other events; the window shows once it is complete. A session that closes
    // before then takes the window, and its unfinished scene, with it.
    const bool minimized = session->value(4).toBool();
    // The window is the receiver context of this connection, so if it is deleted before its scene
    // completes, the lambda never runs.
    connect(window, &QML::MainWindow::sceneCompleted, window, [this, window, minimized]() {
        if (minimized)
            window->showMinimized();
        else
            window->show();
        // Shown, the main window holds the render context: the login window can go now, before anything is drawn
        // or opened in the main window.
        delete m_leavingLoginWindow.data();
    });
    // The build starts only after every connection is made, so sceneCompleted cannot fire before
    // its handler is connected.
    window->activateInSteps();
}

// The opening queue, the leaving login window, the tray menus and the main window go first, so
// nothing of the session is still shown while the login window takes over.
void Application::startingLogout()
{
    // Before initialize() there is neither a client nor anything to sign out of.
    APP_ASSERT_RETURN(m_client);
    // What is left of the session's opening is not made any more.
    if (m_sessionOpening)
        m_sessionOpening->cancel();
    delete m_leavingLoginWindow.data();
    if (m_tray)
        m_tray->clearMenus();
    delete m_mainWindow.data();

    // The login window is told whether it already existed before this call made it. The Exit
    // action as sender means quit; any other sender means sign out.
    const bool loginWindowExisted = !m_loginWindow.isNull();
    if (!m_loginWindow)
        m_loginWindow = createLoginWindow();

    if (!m_loginWindow)
        APP_LOG(4) << "m_LoginWindow is null";
    else if (sender() == m_menuActionProvider->getAction(Providers::Exit))
        m_loginWindow->cbActionQuit(loginWindowExisted);
    else
        m_loginWindow->cbActionSignout();

    if (m_externalServiceVerification)
        m_externalServiceVerification->sessionClosed();

    // The API controller is uninitialized here as well as in cbSessionClosed.
    if (m_apiProviderController) {
        APP_LOG(2) << "Uninitializing API provider controller";
        m_apiProviderController->Uninitialize();
    }
}

void Application::cbSessionClosed(Orbic::Sessions::SessionManagerBase& session)
{
    Q_UNUSED(session)
    APP_LOG(2) << "Session closed";

    // The queue is cancelled and then deleted outright, rather than left to finish, so no step
    // runs after the session has closed.
    if (m_sessionOpening)
        m_sessionOpening->cancel();
    delete m_sessionOpening.data();
    delete m_leavingLoginWindow.data();

    delete m_urlHandler;
    m_urlHandler = nullptr;

    delete m_mainWindow.data();
    // A session the core closed by itself never went through startingLogout: its tray menus go here.
    if (m_tray)
        m_tray->clearMenus();
    m_imageProviderHelper->removeSessionImageProviders();

    if (m_externalServiceVerification)
        m_externalServiceVerification->sessionClosed();

    // The tracked API handles go, and the controller's show command is pointed at the login
    // window, but only if one exists at this moment; one made further down does not get it.
    if (m_apiProviderController) {
        disconnectApiProviderController();
        if (m_loginWindow)
            CONNECT4(m_apiProviderController, SIGNAL(showClientWindowCommand()), m_loginWindow, SLOT(showAndActivate()));
        m_apiProviderController->Uninitialize();
    }

    // The current session's signals to the application are cut while the pointer is still set;
    // afterwards m_sessionManager is null and every pending opening step does nothing.
    if (m_sessionManager) {
        if (Orbic::Vexa::VexaCredentialsControl* control = m_sessionManager->vexaCredentialsControl())
            disconnect(control, nullptr, this, nullptr);
        disconnect(m_sessionManager, SIGNAL(callStarting( int, bool )), this,
                   SLOT(ensureCommunicationControlsAreVisible( int, bool )));
    }

    // The factory was built on the window manager, so it is deleted before the manager.
    delete m_factory;
    m_factory = nullptr;
    delete m_commsWindowManager;
    m_commsWindowManager = nullptr;
    delete m_contactOnlinePlayer;
    m_contactOnlinePlayer = nullptr;

    m_sessionManager = nullptr;

    delete m_mediaEngineConfigurator.data();
    QObject::disconnect(m_presenceRequestsWatch);
    delete m_presenceRequestDialog.data();
    delete m_shortcutHandler.data();

    // An existing login window gets the Preferences action again. Otherwise a new one is made and
    // shown.
    if (m_loginWindow) {
        m_loginWindow->setPreferencesAction(m_menuActionProvider->getAction(Providers::Preferences));
    } else {
        m_loginWindow = createLoginWindow();
        showLoginWindow(false);
    }

    delete m_defaultCallActionProvider;
    m_defaultCallActionProvider = nullptr;
}

void Application::cbSessionError(Orbic::Sessions::SessionManagerBase* session,
                                 Orbic::Sessions::SessionManagerBase::State state,
                                 Orbic::Sessions::SessionManagerBase::Error error)
{
    // While a session is current, errors from any other session are ignored; with none current,
    // for example during sign-in, every error is shown.
    if (m_sessionManager && session != m_sessionManager)
        return;

    // valueToKey gives a null name for a value outside the enum, which logs as an empty string.
    const QMetaObject& meta = Orbic::Sessions::SessionManagerBase::staticMetaObject;
    const QMetaEnum states = meta.enumerator(meta.indexOfEnumerator("State"));
    const QMetaEnum errors = meta.enumerator(meta.indexOfEnumerator("Error"));
    APP_LOG(4) << "Session error. State=" << QString::fromLatin1(states.valueToKey(state))
               << ", Error=" << QString::fromLatin1(errors.valueToKey(error));

    Dialogs::MessageWindow* box = nullptr;
    // Error 1 shows the connection warning, 2 the critical authentication box, 3 the
    // server-connection warning, and any other value the configuration warning.
    switch (int(error)) {
    case 1:
        box = Dialogs::MessageWindow::showWarning(
            tr("Connection Error",
               "ERROR TITLE for Client is unable to connect to the server. Check your internet connection. If the "
               "problem persists please contact your service provider."),
            tr("Client is unable to connect to the server. Check your internet connection. If the problem persists "
               "please contact your service provider.",
               "ERROR DESCRIPTION Client is unable to connect to the server. Check your internet connection. If the "
               "problem persists please contact your service provider."),
            isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
        break;
    case 2:
        box = Dialogs::MessageWindow::showCritical(tr("Invalid User", "ERROR TITLE for Authentication failed"),
                                                   tr("Authentication failed", "ERROR DESCRIPTION Authentication failed"),
                                                   isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
        break;
    case 3:
        box = Dialogs::MessageWindow::showWarning(
            tr("Connection Error",
               "ERROR TITLE for Connection to server failed. Try again later. If the problem persists please contact "
               "your service provider."),
            tr("Connection to server failed. Try again later. If the problem persists please contact your service "
               "provider.",
               "ERROR DESCRIPTION Connection to server failed. Try again later. If the problem persists please "
               "contact your service provider."),
            isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
        break;
    default:
        box = Dialogs::MessageWindow::showWarning(
            tr("Login Failed", "ERROR TITLE for Configuration error, please contact your service provider."),
            tr("Configuration error, please contact your service provider.",
               "ERROR DESCRIPTION Configuration error, please contact your service provider."),
            isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
        break;
    }
    // The box goes by itself at the next change of the session state, e.g. when the user signs in again.
    if (box)
        CONNECT4(m_client,
                 SIGNAL(sessionStateChange( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State )),
                 box, SLOT(close()));
}

void Application::showAuthorizationFailedDialog()
{
    // The dialog only informs; the sign-out itself was already started through startingLogout,
    // connected to the same signal.
    Dialogs::MessageWindow::information(
        tr("Signed Out",
           "ERROR TITLE for You have been signed out. Either your login information has changed or there was a server "
           "error. Sign in again, or contact your service provider if the problem persists."),
        tr("You have been signed out. Either your login information has changed or there was a server error. Sign "
           "in again, or contact your service provider if the problem persists.",
           "ERROR DESCRIPTION You have been signed out. Either your login information has changed or there was a "
           "server error. Sign in again, or contact your service provider if the problem persists."),
        isWindowAlwaysOnTop(), QDialogButtonBox::Ok, nullptr, false, false);
}

void Application::showForcedLogoutDialog()
{
    Dialogs::MessageWindow::information(
        tr("Forced Logout"),
        tr("You have been signed out due to signing in from another %1 client.").arg(QCoreApplication::applicationName()),
        isWindowAlwaysOnTop(), QDialogButtonBox::Ok, nullptr, false, false);
}

void Application::initExternalServiceVerification()
{
    // Without a current session nothing happens. Otherwise any previous verification is deleted,
    // and the new one is started only if createForSession asks for it through startNow.
    if (!m_sessionManager)
        return;
    delete m_externalServiceVerification;
    m_externalServiceVerification = nullptr;
    bool startNow = false;
    m_externalServiceVerification = Utils::ExternalServiceVerification::createForSession(m_sessionManager, this, &startNow);
    if (!m_externalServiceVerification)
        return;
    CONNECT4(m_externalServiceVerification, SIGNAL(verificationFailed()), this, SLOT(cbUpdateEmergencyAddressFailed()));
    if (startNow) {
        // Clearing this flag marks the start as automatic rather than asked for from the menu.
        m_addressUpdateByUser = false;
        m_externalServiceVerification->start();
    }
}

void Application::cbActionUpdateEmergencyAddress()
{
    // With a verification object the update runs in the program; without one the configured value
    // 464 is opened in the browser, taken from the session or, when signed out, from the
    // configuration. An empty value opens nothing.
    if (m_externalServiceVerification) {
        APP_LOG(2) << "Updating of emergency address started from actions menu";
        m_addressUpdateByUser = true;
        m_externalServiceVerification->update();
        return;
    }
    const QVariant configured = m_sessionManager ? m_sessionManager->value(464)
                                                 : (getConfig() ? getConfig()->value(464) : QVariant());
    const QString address = configured.toString();
    APP_LOG(2) << "Opening address in default browser: " << address;
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
}

void Application::cbUpdateEmergencyAddressFailed()
{
    // A stale verification object, or one whose session is already gone, decides nothing.
    if (sender() != m_externalServiceVerification || !m_sessionManager || !m_externalServiceVerification)
        return;
    // A verification the user started may fail without signing out; an automatic one that fails
    // signs the user out through the SignOut action.
    if (m_externalServiceVerification->isStartedByUser())
        return;
    APP_LOG(2) << "Updating of emergency address canceled and action not started by user, throwing the user away";
    m_menuActionProvider->getAction(Providers::SignOut)->trigger();
}

void Application::watchPresenceRequests(Orbic::Sessions::SessionManagerBase& session)
{
    // The dialog is made with the first request of the session rather than at sign-in: most sessions see none, and a
    // window that never shows keeps resources of the threaded scene graph that its deletion does not give back, once
    // per sign-in. Requests already waiting at sign-in make it at once, as before.
    QObject::disconnect(m_presenceRequestsWatch);
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = session.contactsManager();
    QAbstractItemModel* requests =
        contacts ? contacts->getModel(QML::PresenceRequestDialog::KRequestsModelKind) : nullptr;
    const QPointer<Orbic::Sessions::SessionManagerBase> watched = &session;
    // The maker cuts the watch so it acts once. It does nothing if a dialog already exists or the
    // session is gone. The captured shared pointer keeps the contacts alive while the watch waits.
    const auto make = [this, watched, contacts]() {
        QObject::disconnect(m_presenceRequestsWatch);
        if (m_presenceRequestDialog || !watched)
            return;
        m_presenceRequestDialog = new QML::PresenceRequestDialog(watched, contacts, isWindowAlwaysOnTop());
        if (m_mainWindow)
            m_presenceRequestDialog->setTransientParent(m_mainWindow);
    };
    // With no model to watch, or with requests already waiting, the dialog is made at once.
    // Otherwise it waits for the first insertion: rows 0 to 0 arriving make the dialog, which then
    // takes in that range.
    if (!requests || requests->rowCount() > 0) {
        make();
        return;
    }
    const auto arrived = [this, make](const QModelIndex& parent, int first, int last) {
        make();
        // The dialog missed the insertion that made it: it takes it now, as it takes those after.
        if (m_presenceRequestDialog) {
            m_presenceRequestDialog->searchContacts(parent, first, last);
            m_presenceRequestDialog->modelDataChanged();
        }
    };
    m_presenceRequestsWatch = connect(requests, &QAbstractItemModel::rowsInserted, this, arrived);
}
