/*
 * Runs the desktop client as a single-instance Qt application. The constructor sets the program's
 * identity, settings and log paths, menu actions, and any invitation links given on the command
 * line. initialize() then builds the crash reporting, the credentials cipher, the client, the
 * translators, the tray and the login window, and picks the first screen to show. Menu actions and
 * client signals are wired to slots here and to the window manager, notification manager and login
 * window, so that sign-out, exit, session events and prompts reach each of them. initialize()
 * needs the menu action provider and settings paths made in the constructor, and the destructor
 * removes windows before the helpers they use.
 */
#include "application.h"

#include "libqml/components/login_window.h"
#include "libqml/items/declarative_drag_area.h"
#include "libqml/window/qml_window.h"
#include "i18n.h"
#include "libqml/components/ConferenceRoom/conference_room_app_window.h"
#include "libqml/components/about.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/eula_dialog.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "Dialogs/password_change_notification.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "media_engine_configurator.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_online_player.h"
#include "libqml/components/session_debug_window.h"
#include "libqml/components/Xmpp/xmpp_debug_console.h"
#include "Utils/application_prompts.h"
#include "preferences_watcher.h"
#include "qml_type_registration.h"
#include "tray.h"
#include "Providers/menu_action_provider.h"
#include "Dialogs/message_window.h"
#include "Utils/dorn_url_handler.h"
#include "Utils/instance_message.h"
#include "Utils/help_interface.h"
#include "Utils/image_provider_helper.h"
#include "Utils/logging.h"
#include "Utils/notification_manager.h"
#include "Utils/qobject_language_change.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/shared_qml_engine.h"
#include "Utils/step_queue.h"
#include "Utils/windowmanager.h"

#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Client.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SessionModel.h>
#include <QXmppClient.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Path.h>
#include <Orbic/Utils/SystemInfo.h>
#include <Orbic/VuDevo/Controller.h>

#include <QAction>
#include <QDrag>
#include <QMimeData>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlEngine>
#include <QSessionManager>

// Passed to QtSingleApplication as the instance id: a program started with the same id finds the
// running one and sends it a message instead of running alone.
const char* const Application::KInstanceId = "DORN";
// Set as the application version at the end of the constructor, after the command line is scanned.
const char* const Application::KApplicationVersion = "21.5.0.982";

namespace {

// An argument that starts with this prefix carries an invitation link after it. For example, the
// prefix followed by " abc " yields "abc" once mid() drops the prefix and trimmed() drops the
// spaces.
const QString KInvitationPrefix = QStringLiteral("--dorn:");

// The 56-byte key of the credentials cipher.
const unsigned char KCipherKey[56] = {
    0x4e, 0x91, 0x2c, 0x7a, 0xd3, 0x18, 0x65, 0xbf, 0x09, 0xe4, 0x5d, 0x32, 0xa8, 0x7f, 0x16, 0xc1,
    0x83, 0x2e, 0xf5, 0x4a, 0x97, 0x6c, 0x1b, 0xd0, 0x38, 0xa5, 0x72, 0xee, 0x05, 0x59, 0xc6, 0x8d,
    0x24, 0xfb, 0x6e, 0x13, 0xb7, 0x40, 0x9a, 0x5f, 0xe2, 0x0d, 0x76, 0xc9, 0x31, 0x8b, 0x54, 0x1f,
    0xaa, 0x67, 0x3c, 0xd8, 0x02, 0x9e, 0x45, 0xf1,
};

} // namespace

// The window manager is created in the initializer list, before the body, so that it exists for
// the main-window getter and for the connections made in initialize().
Application::Application(int& argc, char** argv)
    : QtSingleApplication(QString::fromLatin1(KInstanceId), argc, argv)
    , m_windowManager(new Utils::WindowManager)
{
    m_imageProviderHelper = new Utils::ImageProviderHelper(this);

    m_shortcutDialController = new Orbic::Services::ShortcutDialController(this);
    // Only the signal's connection is made here. The controller has the application as its parent
    // and lives as long as it does.
    CONNECT4(m_shortcutDialController, SIGNAL(callToAddress(QString,bool&,bool)), this,
             SLOT(onShortcutCallTriggered(QString,bool&,bool)));

    // These names are set before any path below is created, because Qt's standard locations and
    // default settings are derived from the organization and application names.
    setOrganizationName(QStringLiteral("Ostrel"));
    setOrganizationDomain(QStringLiteral("halvor.example"));
    setApplicationName(QStringLiteral("Halvor Parlance"));

    createSettingsPaths();
    // Owned by the application through its Qt parent; later code reaches the shared engine through
    // the helper's static engine().
    new Utils::SharedQmlEngineHelper(this);
    // New windows are placed on the main window's screen.
    Utils::WindowManager::setMainWindowGetter([this]() -> QWindow* { return m_mainWindow.data(); });
    // Must run before initialize(): createClient, the tray and the login window all take their
    // actions from this provider.
    createMenuProviderAndActions();
    initLogDirectory(Orbic::Utils::Path::writableDataPath());
    // Applied after the log directory is set, so that the settings act on the directory just
    // chosen.
    applyLoggingSettings();

    Orbic::Utils::SystemInfo::logSystemData();
    APP_LOG(2) << "QT_LOGGING_RULES is set to: " << qgetenv("QT_LOGGING_RULES");

    // Links on the command line become the URL handler here, before initialize() and before any
    // session exists.
    scanCommandLine(argc, argv);
    setApplicationVersion(QString::fromLatin1(KApplicationVersion));
    // Registering the pointer type by name lets it travel in queued connections and QVariant
    // values.
    qRegisterMetaType<Orbic::Sessions::SessionModel*>("Orbic::Sessions::SessionModel*");

    // Direct, because the QSessionManager reference is only valid while the signal is being
    // delivered. A queued call would reach it after it is gone.
    CONNECT5(this, SIGNAL(commitDataRequest(QSessionManager&)), this, SLOT(handleCommitData(QSessionManager&)),
             Qt::DirectConnection);
}

Application::~Application()
{
    APP_LOG(1) << "Destroying the application; client exists: " << (m_client != nullptr);
    // The getter captures this, so it is reset to an empty one before the object it reads from
    // goes away.
    Utils::WindowManager::setMainWindowGetter(Utils::WindowManager::MainWindowGetter());

    // Uninstalling only; each translator has the application as its Qt parent and is deleted with
    // it.
    for (auto it = m_translators.cbegin(); it != m_translators.cend(); ++it)
        QCoreApplication::removeTranslator(it.value());

    // A session's opening still under way stops here; its steps use what is deleted below.
    delete m_sessionOpening.data();
    delete m_leavingLoginWindow.data();
    // The session's windows use the factory's helpers, so they go first when the program ends signed in; windows
    // go while the language-change forwarder they registered with still exists.
    delete m_mainWindow.data();
    delete m_conferenceRoomWindow.data();
    delete m_presenceRequestDialog.data();
    delete m_passwordChangeNotification.data();
    delete m_about.data();
    // Owned pointers are deleted and nulled one by one, so that code running during a later
    // deletion sees null and not a freed object.
    delete m_contactOnlinePlayer;
    m_contactOnlinePlayer = nullptr;
    delete m_factory;
    m_factory = nullptr;
    delete m_commsWindowManager;
    m_commsWindowManager = nullptr;
    delete m_notificationManager;
    m_notificationManager = nullptr;
    delete m_tray;
    m_tray = nullptr;

    delete m_loginWindow.data();
    // Recorded before the client is deleted, because the language-change cleanup below depends on
    // it.
    const bool hadClient = m_client != nullptr;
    delete m_client;
    m_client = nullptr;
    delete m_connectorNotification.data();
    delete m_sessionDebugWindow.data();
    delete m_xmppDebugConsole.data();

    // Only a started program has registered objects for language changes.
    if (hadClient)
        Utils::QObjectLanguageChange::destroyInstance();

    // These two go last; nothing deleted above is left to use them.
    delete m_defaultCallActionProvider;
    m_defaultCallActionProvider = nullptr;
    delete m_urlHandler;
    m_urlHandler = nullptr;
}

Application* Application::instance()
{
    // Null when no application object exists yet or when it is not an Application.
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::scanCommandLine(int argc, char** argv)
{
    // Every argument is checked, argv[0] included. Each match replaces the previous handler, so
    // with several invitation arguments only the last one stays.
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLatin1(argv[i]);
        // On the command line the prefix is matched with its exact case.
        if (argument.startsWith(KInvitationPrefix, Qt::CaseSensitive))
            setUrlHandler(argument.mid(KInvitationPrefix.size()).trimmed());
    }
}

bool Application::initialize()
{
    // Crash reporting is skipped only when the exact argument "--disable-breakpad" is present.
    if (QCoreApplication::arguments().contains(QStringLiteral("--disable-breakpad")))
        APP_LOG(2) << "breakpad disabled";
    else
        setupBreakpad();

    // Closing the last window does not end the program, because the tray keeps it running.
    // Quitting goes through the Exit action or the client's quit signal, which reaches cbQuit.
    setQuitOnLastWindowClosed(false);
    tellAboutDamagedSettings();

    // Must come before createClient, which hands &m_cipher to the client for the encrypted
    // credential files. The key bytes are copied into the cipher.
    m_cipher.Initialize(Lattix::Bytes::Copy(KCipherKey, int(sizeof(KCipherKey))), Lattix::Crypto::Blowfish::CBC);

    updateClientPathVariable();
    log_SSL_TLS_SupportedCiphers();

    // A client that fails to start ends initialization before the tray, translators or windows
    // exist. The failure has already been shown to the user.
    if (!createClient())
        return false;

    // Created before the login window so that createLoginWindow can connect its preferencesChanged
    // signal.
    m_preferencesWatcher = Preferences::Watcher::create(this);
    setWindowIcon(QIcon(QStringLiteral(":/app_icon.ico")));
    registerQmlTypes();

    chooseLanguageAndInstallTranslators();

    // Created before the settings model, which takes it, and before the login window, which
    // connects to its showClientWindowCommand.
    m_apiProviderController = new Orbic::ApiProvider::Controller(this);
    m_apiProviderController->InitializeController();

    using Providers::MenuActionId;
    // SignOut and Exit each have several receivers. Direct connections run while trigger() is
    // still executing, and queued ones like these run afterwards in the order they were posted.
    // Exit therefore goes through the same sign-out path as SignOut.
    CONNECT5(m_menuActionProvider->getAction(Providers::SignOut), SIGNAL(triggered()), m_windowManager.get(),
             SLOT(cbSigningOut()), Qt::QueuedConnection);
    CONNECT5(m_menuActionProvider->getAction(Providers::Exit), SIGNAL(triggered()), m_windowManager.get(),
             SLOT(cbSigningOut()), Qt::QueuedConnection);

    m_tray = new Tray(m_menuActionProvider->getAction(Providers::SignOut), m_menuActionProvider->getAction(Providers::Exit),
                      m_menuActionProvider->getAction(Providers::About),
                      m_menuActionProvider->getAction(Providers::OpenApplication), this);

    CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), m_apiProviderController, SLOT(preferencesChanged()));

    // The notification exists only when the controller offers this model; otherwise
    // m_connectorNotification stays null and its deletion in the destructor does nothing.
    if (QAbstractItemModel* connectors = m_apiProviderController->getModel(1))
        m_connectorNotification = new QML::ConnectorNotification(connectors, nullptr);

    // Must exist before createLoginWindow, which creates its pages and passes it to the login
    // window.
    m_settingsModel = new Utils::Settings::SettingsModel(m_apiProviderController, this);

    // A null result means the window's activation failed and the window was already deleted.
    m_loginWindow = createLoginWindow();
    if (!m_loginWindow) {
        Dialogs::MessageWindow::critical(
            QCoreApplication::applicationName() + QStringLiteral(": ")
                + tr("Initialization error", "ERROR TITLE for Unable to initialize login window!"),
            tr("Unable to initialize login window!", "ERROR DESCRIPTION Unable to initialize login window!"),
            false, QDialogButtonBox::Ok, nullptr);
        APP_LOG(5) << "Unable to initialize login window!";
        return false;
    }

    // Notifications are cleared when a session closes and when SignOut or Exit is triggered.
    m_notificationManager = new NotificationManager();
    CONNECT4(m_client, SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)), m_notificationManager,
             SLOT(removeNotifications()));
    CONNECT4(m_menuActionProvider->getAction(Providers::SignOut), SIGNAL(triggered()), m_notificationManager,
             SLOT(removeNotifications()));
    CONNECT4(m_menuActionProvider->getAction(Providers::Exit), SIGNAL(triggered()), m_notificationManager,
             SLOT(removeNotifications()));

    registerUrlScheme(true);

    CONNECT4(m_client,
             SIGNAL(requestProxyCredentials(bool, const QString &, const QString &, bool, QObject *, const QString &)),
             this, SLOT(onRequestProxyCredentials(bool, const QString &, const QString &, bool, QObject *, const QString &)));
    // Queued, so the dialog opens after the client's signal returns and not inside the client's
    // own call.
    CONNECT5(m_client, SIGNAL(showDisclaimerDialog()), this, SLOT(onShowDisclaimerDialog()), Qt::QueuedConnection);
    CONNECT4(this, SIGNAL(disclaimerAccepted()), m_client, SLOT(disclaimerAccepted()));
    CONNECT4(this, SIGNAL(disclaimerRejected()), m_client, SLOT(disclaimerRejected()));
    CONNECT4(m_client, SIGNAL(credentialsUpdateNeeded(int)), this, SLOT(checkIfPasswordUpdateNeeded(int)));

    // Nobody signs in before the end-user agreement was accepted once; a meeting room's device signs itself in.
    if (conferenceRoomModeRequested()) {
        startConferenceRoom();
    } else if (Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("eulaAccepted"), false).toBool()) {
        showLoginWindow(true);
    } else {
        QML::EulaDialog* eula = QML::EulaDialog::instance();
        CONNECT4(eula, SIGNAL(licenceAccepted(bool)), this, SLOT(onLicenceAccepted(bool)));
        eula->showAndActivate();
    }

    // Connected only at the end, once the windows that an activation message brings forward exist.
    CONNECT4(this, SIGNAL(messageReceived(const QString&)), this, SLOT(onMessageReceived(const QString&)));

    APP_LOG(2) << "Application initialization is complete. User agent is: " << Orbic::Utils::userAgent();
    return true;
}

// The checks run in order and the first one that fails gives the text. When none fails, the text
// only names the folder. mkpath is called only when the path does not exist yet, and it creates
// the folder as a side effect.
QString Application::dataFolderProblem(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // A path that exists but is a regular file gives the first message, whatever its permissions.
    if (info.exists() && !info.isDir())
        return tr("The data folder %1 is a file, not a folder. Move or rename the file and start the program again.",
                  "ERROR DESCRIPTION the data folder is a file").arg(shown);
    if (!info.exists() && !QDir().mkpath(path))
        return tr("The data folder %1 cannot be created.", "ERROR DESCRIPTION the data folder cannot be created")
            .arg(shown);
    if (!QFileInfo(path).isWritable())
        return tr("The data folder %1 cannot be written.", "ERROR DESCRIPTION the data folder cannot be written")
            .arg(shown);
    return tr("The program's data folder is %1.", "ERROR DESCRIPTION the data folder of a failed start").arg(shown);
}

// Returns false after showing a critical message when the client cannot initialize its two
// credential files in the writable data folder. On success it connects the client's signals to
// this object and to the window manager.
bool Application::createClient()
{
    m_client = new Orbic::Client(m_menuActionProvider->getAction(Providers::SignOut),
                                 m_menuActionProvider->getAction(Providers::Exit),
                                 QCoreApplication::applicationDirPath(), conferenceRoomModeRequested());
    const QString dataPath = Orbic::Utils::Path::writableDataPath();
    if (!m_client->Initialize(dataPath + QLatin1String("/credentials_encrypted.db"),
                              dataPath + QLatin1String("/credentials.dat"), &m_cipher)) {
        // The user learns where and why, not only that it failed.
        const QString reason = dataFolderProblem(dataPath);
        Dialogs::MessageWindow::critical(
            QCoreApplication::applicationName() + QStringLiteral(": ")
                + tr("Initialization Error", "ERROR TITLE for Initialization of the application failed!"),
            tr("Initialization of the application failed!", "ERROR DESCRIPTION Initialization of the application failed!")
                + QStringLiteral("\n\n") + reason,
            isWindowAlwaysOnTop(), QDialogButtonBox::Ok, nullptr);
        APP_LOG(5) << "Initialization of the application failed! " << reason;
        return false;
    }
    // A stored-accounts file that could not be read was moved aside: the user learns where, once, at this start.
    if (Orbic::Utils::Credentials::CredentialsManager* store = m_client->getCredentialsManager()) {
        // A non-empty backup path means the store could not be read and was moved to that path.
        if (!store->damagedStoreBackup().isEmpty()) {
            Dialogs::MessageWindow::showWarning(
                QCoreApplication::applicationName() + QStringLiteral(": ")
                    + tr("Stored Accounts Damaged", "ERROR TITLE for the stored accounts could not be read"),
                tr("The stored accounts and passwords could not be read. The file is kept as %1, and a new one is "
                   "started: sign in again to store your account.",
                   "ERROR DESCRIPTION the stored accounts could not be read")
                    .arg(QDir::toNativeSeparators(store->damagedStoreBackup())),
                isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
        }
    }

    CONNECT4(this, SIGNAL(basicLoggingEnabled(bool)), m_client, SLOT(basicLoggingEnabled(bool)));
    CONNECT4(this, SIGNAL(advancedLoggingEnabled(bool)), m_client, SLOT(advancedLoggingEnabled(bool)));
    CONNECT4(this, SIGNAL(clearLogs()), m_client, SLOT(clearLogs()));
    // Receivers of one direct signal run in connection order. The window manager's cbSessionClosed
    // therefore runs before this object's, and the notification manager connected in initialize()
    // runs after both.
    CONNECT4(m_client, SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)), m_windowManager.get(),
             SLOT(cbSessionClosed()));
    CONNECT4(m_client, SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)), this,
             SLOT(cbSessionClosed(Orbic::Sessions::SessionManagerBase&)));
    CONNECT4(m_client, SIGNAL(quit()), this, SLOT(cbQuit()));
    CONNECT4(m_client, SIGNAL(sessionOpened(Orbic::Sessions::SessionManagerBase&)), this,
             SLOT(cbSessionOpened(Orbic::Sessions::SessionManagerBase&)));
    CONNECT4(m_client,
             SIGNAL(sessionError(Orbic::Sessions::SessionManagerBase*,Orbic::Sessions::SessionManagerBase::State,Orbic::Sessions::SessionManagerBase::Error)),
             this,
             SLOT(cbSessionError(Orbic::Sessions::SessionManagerBase*,Orbic::Sessions::SessionManagerBase::State,Orbic::Sessions::SessionManagerBase::Error)));
    CONNECT4(m_client, SIGNAL(newVersionFound(bool, QUrl)), this, SLOT(newVersionFound(bool, QUrl)));
    CONNECT4(m_client, SIGNAL(ensureUserSettingsDirExists(QDir&,QString)), this,
             SLOT(ensureUserSettingsDirExists(QDir&,QString)));
    return true;
}

// The settings pages are created first, because the login window takes the settings model. A
// window whose activation fails is deleted and null is returned, before any connection is made.
QML::LoginWindow* Application::createLoginWindow()
{
    m_settingsModel->createPages(nullptr);
    auto* window = new QML::LoginWindow(m_client->getCredentialsManager(), m_settingsModel, nullptr);
    if (!window->activate()) {
        delete window;
        return nullptr;
    }

    CONNECT4(window, SIGNAL(signin( QString, QString, QString )), this, SLOT(signin( QString, QString, QString )));
    CONNECT4(m_menuActionProvider->getAction(Providers::OpenApplication), SIGNAL(triggered()), window,
             SLOT(showAndActivate()));
    CONNECT4(window, SIGNAL(signoutClicked()), m_menuActionProvider->getAction(Providers::SignOut), SLOT(trigger()));
    CONNECT4(m_menuActionProvider->getAction(Providers::Exit), SIGNAL(triggered()), window, SLOT(cbActionQuit()));
    CONNECT4(window, SIGNAL(windowClosed()), m_client, SLOT(maybeQuit()));
    CONNECT4(window, SIGNAL(showHelpClicked()), this, SLOT(cbActionHelp()));
    CONNECT4(m_menuActionProvider->getAction(Providers::SignOut), SIGNAL(triggered()), window, SLOT(cbActionSignout()));
    CONNECT4(m_client, SIGNAL(sessionClosed( Orbic::Sessions::SessionManagerBase& )), window, SLOT(cbSessionClosed()));
    CONNECT4(m_client,
             SIGNAL(sessionError( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State, Orbic::Sessions::SessionManagerBase::Error )),
             window, SLOT(cbSessionClosed()));
    CONNECT4(m_client,
             SIGNAL(sessionStateChange( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State )),
             window, SLOT(sessionStateChange( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State )));
    // Both checks pass when initialize() calls this, since the watcher and the controller are
    // created earlier there.
    if (m_preferencesWatcher)
        CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), window, SLOT(preferencesChanged()));
    if (m_apiProviderController)
        CONNECT4(m_apiProviderController, SIGNAL(showClientWindowCommand()), window, SLOT(showAndActivate()));
    return window;
}

void Application::showLoginWindow(bool autoSignIn)
{
    // Reached from the agreement slot too, which may run after the login window failed to be
    // created.
    if (!m_loginWindow) {
        APP_LOG(4) << "m_LoginWindow is null";
        return;
    }
    // The Preferences action is handed over before showLogin, so that the window shown already has
    // it.
    m_loginWindow->setPreferencesAction(m_menuActionProvider->getAction(Providers::Preferences));
    m_loginWindow->showLogin(autoSignIn, false);
}

void Application::createMenuProviderAndActions()
{
    // Called from the constructor, so the actions exist before the client and the windows that
    // take them.
    m_menuActionProvider = static_cast<Providers::MenuActionProviderWin*>(Providers::MenuActionProvider::create(this));
    CONNECT4(m_menuActionProvider->getAction(Providers::About), SIGNAL(triggered()), this, SLOT(cbActionAbout()));
    // Queued, so startingLogout runs after the direct receivers of the same trigger.
    CONNECT5(m_menuActionProvider->getAction(Providers::SignOut), SIGNAL(triggered()), this, SLOT(startingLogout()),
             Qt::QueuedConnection);
    CONNECT5(m_menuActionProvider->getAction(Providers::Exit), SIGNAL(triggered()), this, SLOT(startingLogout()),
             Qt::QueuedConnection);
    CONNECT5(m_menuActionProvider->getAction(Providers::UpdateEmergencyAddress), SIGNAL(triggered()), this,
             SLOT(cbActionUpdateEmergencyAddress()), Qt::QueuedConnection);
    CONNECT5(m_menuActionProvider->getAction(Providers::Help), SIGNAL(triggered()), this, SLOT(cbActionHelp()),
             Qt::QueuedConnection);
    CONNECT4(m_menuActionProvider->getAction(Providers::AddContact), SIGNAL(triggered()), this,
             SLOT(cbActionAddContact()));
    CONNECT4(m_menuActionProvider->getAction(Providers::Preferences), SIGNAL(triggered()), this,
             SLOT(cbActionPreferences()));
}

Orbic::Configuration::Config* Application::getConfig() const
{
    return m_client ? m_client->getConfig() : nullptr;
}

Providers::MenuActionProvider* Application::getMenuActionProvider() const
{
    return m_menuActionProvider;
}

bool Application::isWindowAlwaysOnTop() const
{
    // Only a signed-in session's windows can be kept on top.
    return m_factory && m_factory->isWindowAlwaysOnTop();
}

Providers::DefaultCallActionProvider* Application::getDefaultCallActionProvider() const
{
    return m_defaultCallActionProvider;
}

QPointer<QML::MainWindow> Application::getMainWindow() const
{
    return m_mainWindow;
}

QML::PresenceRequestDialog* Application::presenceRequestDialog() const
{
    return m_presenceRequestDialog;
}

MediaEngineConfigurator* Application::mediaEngineConfigurator() const
{
    return m_mediaEngineConfigurator;
}

QML::About* Application::aboutWindow() const
{
    return m_about;
}

Dialogs::PasswordChangeNotification* Application::passwordChangeNotification() const
{
    return m_passwordChangeNotification;
}

void Application::onMessageReceived(const QString& message)
{
    // An empty message is ignored.
    if (message.isEmpty())
        return;
    APP_LOG(2) << "Message from another instance: " << Utils::DornUrlHandler::loggable(message);

    // The login window wins only while it is visible; otherwise the main window, if one exists, is
    // brought forward. When neither applies, nothing happens.
    if (Utils::InstanceMessage::isActivation(message)) {
        if (m_loginWindow && m_loginWindow->isVisible())
            m_loginWindow->showAndActivate();
        else if (m_mainWindow)
            m_mainWindow->showAndActivate();
        return;
    }

    // Each link replaces the handler in turn, so with several links in one message only the last
    // one stays.
    for (const QString& link : Utils::InstanceMessage::invitationLinks(message))
        setUrlHandler(link);
}

void Application::setUrlHandler(const QString& link)
{
    // The new handler is built before the old one is deleted. It is initialized with the current
    // session manager, which is null before sign-in.
    auto* handler = new Utils::DornUrlHandler(link);
    delete m_urlHandler;
    m_urlHandler = handler;
    m_urlHandler->initialize(m_sessionManager);
}

void Application::cbDornLinkClicked(const QString& link)
{
    // A clicked link is ignored until a session exists and its controller is present and ready.
    if (!m_sessionManager)
        return;
    Orbic::VuDevo::Controller* controller = m_sessionManager->vudevoController();
    if (!controller || !controller->isReady())
        return;
    setUrlHandler(link);
}

void Application::cbQuit()
{
    QCoreApplication::quit();
}

void Application::onShortcutCallTriggered(QString, bool&, bool)
{
}

bool Application::event(QEvent* event)
{
    // Actions, the tray tooltip and the controller retranslate first. Then each top-level QML
    // window is posted its own LanguageChange, because Qt sends that event to widgets and not to
    // QWindow objects.
    if (event->type() == QEvent::LanguageChange) {
        if (m_menuActionProvider)
            m_menuActionProvider->retranslate();
        if (m_apiProviderController)
            m_apiProviderController->languageChanged();
        if (m_defaultCallActionProvider)
            m_defaultCallActionProvider->retranslate();
        if (m_tray)
            m_tray->updateToolTip();
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow* window : windows) {
            if (qobject_cast<QML::Window*>(window))
                QCoreApplication::postEvent(window, new QEvent(QEvent::LanguageChange));
        }
        // The first change starts the contact name setting with "en". Later changes update it
        // through the session's contacts manager when there is one, and through the static call
        // otherwise.
        if (m_firstLanguageChange) {
            Orbic::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
            m_firstLanguageChange = false;
        } else if (m_sessionManager && !m_sessionManager->contactsManager().isNull()) {
            m_sessionManager->contactsManager()->updateFuriganaSelected();
        } else {
            Orbic::Contacts::IContact::updateFuriganaSelected();
        }
    } else if (event->type() == QEvent::ApplicationStateChange) {
        // Windows are told to update each time the application becomes active.
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive)
            emit updateWindows();
    }
    // The base class still handles every event, including the ones handled above.
    return QtSingleApplication::event(event);
}

void Application::chooseLanguageAndInstallTranslators()
{
    I18N::loadLanguages();
    const QStringList uiLanguages = QLocale::system().uiLanguages();
    // Only the first of the system's preferred UI languages is used. With none, QLocale(QString())
    // falls back to Qt's default locale.
    const QString systemLocale = QLocale(uiLanguages.isEmpty() ? QString() : uiLanguages.first()).name();
    APP_LOG(2) << "systemLocale: " << systemLocale;

    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    const QString savedKey = QStringLiteral("settings/language/active");
    const QString saved = settings.value(savedKey, QString()).toString();
    const QString language = I18N::chooseLanguage(I18N::getInstallerLanguage(), saved, systemLocale);
    APP_LOG(2) << "language: " << language;
    // The choice is written back when it differs from the saved one or when no value was stored,
    // so later starts read it directly.
    if (language != saved || !settings.contains(savedKey))
        settings.setValue(savedKey, language);

    const QString directory = QStringLiteral(":/translations");
    // Slots 0 to 2 hold the program's, Qt's and custom catalogues. For a language "de" they are
    // ui_de, qt_de and ui_custom_de, looked up in ":/translations".
    setTranslator(0, QStringLiteral("ui_") + language, directory);
    setTranslator(1, QStringLiteral("qt_") + language, directory);
    setTranslator(2, QStringLiteral("ui_custom_") + language, directory);
    // A catalogue without translations (English) installs without a language change: the application's actions
    // take their texts here all the same.
    if (m_menuActionProvider)
        m_menuActionProvider->retranslate();
}

void Application::setTranslator(int slot, const QString& fileName, const QString& directory)
{
    // A missing slot gives a null pointer, so the first call for a slot creates its translator.
    QPointer<QTranslator> translator = m_translators.value(slot);
    // The custom catalogue is optional. When its slot has no translator yet and its file is
    // missing, nothing is created or installed. Once it exists, later calls reload into it even if
    // the file is missing.
    if (slot == 2 && !translator && !QFile::exists(directory + QLatin1Char('/') + fileName + QLatin1String(".qm")))
        return;
    const bool created = !translator;
    if (created) {
        translator = new QTranslator(this);
        m_translators.insert(slot, translator);
    }
    // A failed load is only logged, and a new translator is still installed.
    if (!translator->load(fileName, directory))
        APP_LOG(3) << "Failed to load translation file " << fileName;
    // Only a newly created translator is installed; a reloaded one is already installed.
    if (created)
        QCoreApplication::installTranslator(translator);
}

void Application::onShowDisclaimerDialog()
{
    Orbic::Configuration::Config* config = getConfig();
    if (!config)
        APP_LOG(2) << "Config is NULL";
    // Without a config the mode is empty. Every mode except "disabled" offers Cancel as well as
    // Ok, and "disabled" offers Ok only.
    const QString mode = config ? config->value(441).toString() : QString();
    const bool refusable = mode != QLatin1String("disabled");

    QDialogButtonBox::StandardButton clicked = QDialogButtonBox::NoButton;
    const int result = Dialogs::MessageWindow::question(
        tr("E911 Disclosure"),
        tr("WARNING: Do not use your soft phone to dial 911 except from your registered physical location. Use at a "
           "location other than the registered physical location may route 911 calls to an incorrect 911 dispatch "
           "center, potentially delaying or preventing emergency services. It is recommended that you maintain "
           "alternative access to 911 services."),
        true, isWindowAlwaysOnTop(), refusable ? (QDialogButtonBox::Ok | QDialogButtonBox::Cancel) : QDialogButtonBox::Ok,
        &clicked, QDialogButtonBox::Ok);

    // Only an accepted dialog closed with Ok counts as agreement; anything else opens the
    // configured page and then either quits or reports a rejection.
    if (result == QDialog::Accepted && clicked == QDialogButtonBox::Ok) {
        emit disclaimerAccepted();
        return;
    }
    if (config)
        QDesktopServices::openUrl(QUrl(config->value(442).toString()));
    // Only the mode "exit" quits. Every other mode, the empty one included, emits
    // disclaimerRejected and leaves the decision to the client.
    if (mode == QLatin1String("exit"))
        QCoreApplication::quit();
    else
        emit disclaimerRejected();
}

void Application::onLicenceAccepted(bool accepted)
{
    APP_LOG(2) << "End-user agreement accepted: " << accepted;
    if (!accepted) {
        // Declining goes through the Exit action, so the same sign-out and cleanup receivers run
        // as for a normal exit.
        m_menuActionProvider->getAction(Providers::Exit)->trigger();
        return;
    }
    // Stored so that later starts go straight to the login window.
    Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("eulaAccepted"), true);
    showLoginWindow(true);
}

void Application::onUnableToShowContent()
{
    // A live session decides the outcome: signed in, the user is signed out; otherwise the program
    // exits.
    const bool signedIn = !m_sessionManager.isNull();
    const QString text = signedIn
        ? tr("The client was unable to display any content. The client will logout. Please sign in again and if the "
             "problem persists contact your system administrator.")
        : tr("The client was unable to display any content. The client will exit. Restart the client and if the "
             "problem persists contact your system administrator.");
    const int result = Dialogs::MessageWindow::critical(tr("Unable to Show Content"), text, isWindowAlwaysOnTop(),
                                                        QDialogButtonBox::Ok, nullptr);
    // A zero result from the dialog triggers nothing.
    if (result != 0)
        m_menuActionProvider->getAction(signedIn ? Providers::SignOut : Providers::Exit)->trigger();
}

void Application::startDrag(QString mimeType, QByteArray data, QPixmap pixmap)
{
    // exec() runs a nested event loop, so another startDrag call can arrive while a drag is
    // running. The static flag makes such a call return instead of starting a second drag.
    static bool s_dragRunning = false;
    APP_LOG(0) << "mime type empty: " << mimeType.isEmpty() << ", data empty: " << data.isEmpty()
               << ", drag running: " << s_dragRunning;
    if (mimeType.isEmpty() || data.isEmpty() || s_dragRunning)
        return;
    s_dragRunning = true;
    // Drags belong to the main window; while there is none the drag still runs and is deleted after it.
    QObject* owner = m_mainWindow.data();
    if (!owner)
        APP_LOG(4) << "m_MainWindow failed";
    // With no main window the application owns the drag, and it is scheduled for deletion once
    // exec() returns.
    auto* drag = new QDrag(owner ? owner : this);
    drag->setMimeData(DeclarativeDragArea::createMimeData(mimeType, data));
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    drag->exec(Qt::MoveAction);
    s_dragRunning = false;
    if (!owner)
        drag->deleteLater();
}

void Application::onRequestProxyCredentials(bool error, QString username, QString password, bool isSecured,
                                            QObject* caller, QString callback)
{
    // Both prompts follow the session's always-on-top setting through isWindowAlwaysOnTop(), which
    // is false before sign-in.
    Utils::ApplicationPrompts::requestProxyCredentials(error, username, password, isSecured, caller, callback,
                                                       isWindowAlwaysOnTop());
}

void Application::newVersionFound(bool mandatory, QUrl url)
{
    Utils::ApplicationPrompts::newVersionFound(mandatory, url, isWindowAlwaysOnTop());
}

void Application::showSessionDebugWindow()
{
    // Without a session there is no model to show, so nothing opens.
    if (!m_sessionManager) {
        APP_LOG(4) << "Session not set!";
        return;
    }
    if (!m_sessionDebugWindow) {
        // A scene that failed at an earlier request is read anew, not taken from the engine's cache of failures.
        if (QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine())
            engine->trimComponentCache();
        auto* window = new QML::SessionDebugWindow(nullptr);
        if (!window->loadQML(QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml"), true)) {
            APP_LOG(4) << "m_SessionDebugWindow->loadQML(\"qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml\")"
                       << " " << "failed. Returning from failed assertion";
            // A window without its scene is not kept: the next request tries again.
            delete window;
            return;
        }
        m_sessionDebugWindow = window;
    }
    // The model is set at every call, so a window kept from an earlier session shows the current
    // one.
    m_sessionDebugWindow->setModel(m_sessionManager->sessionModel());
    m_sessionDebugWindow->showAndActivate();
}

void Application::showXmppDebugConsole()
{
    // The console needs a session that has an XMPP client.
    if (!m_sessionManager || !m_sessionManager->xmppClient()) {
        APP_LOG(4) << "No XMPP available.";
        return;
    }
    if (!m_xmppDebugConsole) {
        // Created once with the current session's XMPP client. It closes itself when the client
        // starts a logout.
        m_xmppDebugConsole = new QML::XmppDebugConsole(m_sessionManager->xmppClient(), nullptr);
        CONNECT4(m_client, SIGNAL(startingLogout()), m_xmppDebugConsole, SLOT(closeOnSignOut()));
    }
    m_xmppDebugConsole->showAndActivate();
}

void Application::cbActionHelp()
{
    // The focused QML window is asked first. Otherwise the active widget window is asked, which
    // covers windows derived from Widgets::Window. When neither offers help, nothing happens.
    if (auto* window = dynamic_cast<Utils::QmlHelpInterface*>(QGuiApplication::focusWindow())) {
        window->showHelp(window->helpContext());
        return;
    }
    if (auto* widget = dynamic_cast<Utils::WidgetHelpInterface*>(QApplication::activeWindow()))
        widget->showHelp(widget->helpContext());
}

void Application::showAndActivateWindow()
{
    // The login window is preferred whenever it exists, visible or not, unlike onMessageReceived,
    // which needs it to be visible.
    if (m_loginWindow) {
        APP_LOG(1) << "Showing login dialog";
        m_loginWindow->showAndActivate();
    } else if (m_mainWindow) {
        APP_LOG(1) << "Showing main window";
        m_mainWindow->showAndActivate();
    }
}
