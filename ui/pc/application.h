#pragma once

#include "libqml/components/login_window.h"
#include "Utils/Settings/settings_types.h"

#include <qtsingleapplication.h>

#include <Lattix/Core/Refcounting.h>
#include <Lattix/Crypto/Blowfish.h>
#include <Orbic/Models/SmileysPtr.h>

#include <QDir>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QPixmap>
#include <QTranslator>
#include <QUrl>

#include <memory>

class QSessionManager;

namespace Orbic {
class Client;
namespace ApiProvider { class Controller; }
namespace Configuration { class Config; }
namespace Services { class ShortcutDialController; }
namespace Utils { class ConferenceRoomHelper; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic

namespace Preferences { class Watcher; }
namespace Providers {
class DefaultCallActionProvider;
class Factory;
class MenuActionProvider;
class MenuActionProviderWin;
} // namespace Providers
namespace Dialogs { class PasswordChangeNotification; }
namespace Utils {
class CommunicationsWindowManager;
class DornUrlHandler;
class ExternalServiceVerification;
class ImageProviderHelper;
class ShortcutHandler;
class StepQueue;
class WindowManager;
namespace ContactNotification { class ContactOnlinePlayer; }
namespace Settings { class SettingsModel; }
} // namespace Utils
class NotificationManager;
class Tray;
class MediaEngineConfigurator;
namespace QML {
class About;
class ConferenceRoomAppWindow;
class ConnectorNotification;
class MainWindow;
class PresenceRequestDialog;
class SessionDebugWindow;
class XmppDebugConsole;
} // namespace QML

// The one application object: owner of everything that lives longer than a window.
class Application : public QtSingleApplication
{
    Q_OBJECT

public:
    // The single-instance id shared by every start of the program for one user.
    static const char* const KInstanceId;
    static const char* const KApplicationVersion;

    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();

    // Second start-up stage, first instance only: false when the program cannot run.
    bool initialize();

    Orbic::Configuration::Config* getConfig() const;
    Providers::MenuActionProvider* getMenuActionProvider() const;
    // Null while signed out.
    Providers::DefaultCallActionProvider* getDefaultCallActionProvider() const;
    QPointer<QML::MainWindow> getMainWindow() const;
    bool isWindowAlwaysOnTop() const;

    // Replaces the invitation handler with one for the given link text and initialises it.
    void setUrlHandler(const QString& link);
    Utils::DornUrlHandler* urlHandler() const { return m_urlHandler; }

    // Loads one translator slot (0 user interface, 1 Qt, 2 edition texts) from the given directory.
    void setTranslator(int slot, const QString& fileName, const QString& directory);

    QML::LoginWindow* loginWindow() const { return m_loginWindow; }
    Tray* tray() const { return m_tray; }
    Orbic::Client* client() const { return m_client; }
    Preferences::Watcher* preferencesWatcher() const { return m_preferencesWatcher; }
    Utils::WindowManager& windowManager() { return *m_windowManager; }
    Utils::Settings::SettingsModel* settingsModel() const { return m_settingsModel; }
    // The objects of the signed-in session; null while signed out.
    Providers::Factory* factory() const { return m_factory; }
    Utils::CommunicationsWindowManager* communicationsWindowManager() const { return m_commsWindowManager; }
    Utils::ContactNotification::ContactOnlinePlayer* contactOnlinePlayer() const { return m_contactOnlinePlayer; }
    QML::PresenceRequestDialog* presenceRequestDialog() const;
    MediaEngineConfigurator* mediaEngineConfigurator() const;
    QML::About* aboutWindow() const;
    // The steps of the session's opening while they run (each an event of its own); null otherwise.
    Utils::StepQueue* sessionOpening() const;
    Dialogs::PasswordChangeNotification* passwordChangeNotification() const;

    // Qt message handlers: the first writes Qt's messages to the log, the second drops them.
    static void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void qtMessageHandlerSilent(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // A window whose scene cannot be shown calls this: the user is told, then signed out or the program exits.
    Q_INVOKABLE void onUnableToShowContent();

signals:
    void basicLoggingEnabled(bool enable);
    void advancedLoggingEnabled(bool enable);
    void clearLogs();
    void disclaimerAccepted();
    void disclaimerRejected();
    void updateWindows();
    void aboutToShutdown();

public slots:
    void ensureCommunicationControlsAreVisible(int callId, bool accepted);
    void ensureCommunicationControlsAreVisible(int callId);
    void ensureUserSettingsDirExists(QDir& directory, const QString& folder);
    void cbSessionOpened(Orbic::Sessions::SessionManagerBase& session);
    void cbSessionClosed(Orbic::Sessions::SessionManagerBase& session);
    void cbSessionError(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state,
                        Orbic::Sessions::SessionManagerBase::Error error);
    void signin(QString username, QString password, QString vexaAddress);
    void startingLogout();
    void showForcedLogoutDialog();
    void showAuthorizationFailedDialog();
    void cbActionUpdateEmergencyAddress();
    void cbUpdateEmergencyAddressFailed();
    void onRequestProxyCredentials(bool error, QString username, QString password, bool isSecured, QObject* caller,
                                   QString callback);
    void newVersionFound(bool mandatory, QUrl url);
    void showSessionDebugWindow();
    void showXmppDebugConsole();
    void cbActionAbout();
    void cbActionPreferences();
    void cbActionHelp();
    void cbActionAddContact();
    void cbAlwaysOnTop();
    void checkIfPasswordUpdateNeeded(int days);
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section,
                         Utils::Settings::SettingsItemTextId::Value item);
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section);
    void openPreferences(Utils::Settings::SettingsPageType::Value page);
    void showAndActivateWindow();
    void cbQuit();
    void enableBasicLogging(bool enable);
    void enableAdvancedLogging(bool enable);
    void openLogFolder();
    void deleteLogFiles();
    void handleCommitData(QSessionManager& sessionManager);
    // Dial-shortcut calls are the main window's business; the application ignores them.
    void onShortcutCallTriggered(QString addr, bool& accepted, bool);
    // A native drag of list rows that a QML drag area asked for; one at a time.
    void startDrag(QString mimeType, QByteArray data, QPixmap pixmap);
    // The emergency-call disclosure that the core asks for before sign-in.
    void onShowDisclaimerDialog();
    // The user's answer to the end-user agreement: accepted, the login window follows; refused, the program exits.
    void onLicenceAccepted(bool accepted);

protected slots:
    void onMessageReceived(const QString& message);
    void cbDornLinkClicked(const QString& link);

protected:
    bool event(QEvent* event) override;

public:
    // ---- conference-room mode (application_conference_room.cpp) -------------------------------------------------
    // The program runs as a meeting room's device when started with "--conference-room".
    static bool conferenceRoomModeRequested();
    QML::ConferenceRoomAppWindow* conferenceRoomWindow() const;

private:
    // Shows the full-screen room window and signs the room's account in.
    void startConferenceRoom();
    // The room's session opened: the window gets its objects and starts polling the calendar.
    void conferenceRoomSessionOpened(Orbic::Sessions::SessionManagerBase& session);

    void createSettingsPaths();
    // Tells the user, once, where the backup of a settings file that could not be read whole was kept.
    void tellAboutDamagedSettings();
    void createMenuProviderAndActions();
    void initLogDirectory(const QString& dataPath);
    void applyLoggingSettings();
    void log_SSL_TLS_SupportedCiphers();
    bool createClient();
    // Why the data folder at `path` keeps the program from starting, in words for the user.
    static QString dataFolderProblem(const QString& path);
    QML::LoginWindow* createLoginWindow();
    void createMainWindow();
    // The steps of the session's opening, in their order (application_session.cpp).
    void openSessionPreferences(Orbic::Sessions::SessionManagerBase& session);
    void openSessionCommunications(Orbic::Sessions::SessionManagerBase& session);
    void openSessionFactory(Orbic::Sessions::SessionManagerBase& session);
    void openSessionActions(Orbic::Sessions::SessionManagerBase& session);
    void openSessionWindow(Orbic::Sessions::SessionManagerBase& session);
    void openSessionServices(Orbic::Sessions::SessionManagerBase& session);
    void connectApiProviderController(Orbic::Sessions::SessionManagerBase& session);
    void disconnectApiProviderController();
    void showLoginWindow(bool autoSignIn);
    void scanCommandLine(int argc, char** argv);

    void chooseLanguageAndInstallTranslators();
    void initExternalServiceVerification();
    // Makes the presence request dialog when the session's first request arrives.
    void watchPresenceRequests(Orbic::Sessions::SessionManagerBase& session);

public:
    // Registration with the system (crash reporting, path variable, URL scheme).
    void setupBreakpad();
    void updateClientPathVariable();
    void registerUrlScheme(bool registerScheme);
    void registerHandler(bool registerScheme, const QString& protocol, const QString& scheme);

private:

    Tray* m_tray = nullptr;
    QDir m_userDataDir;
    Lattix::Crypto::Blowfish m_cipher;
    QPointer<Orbic::Sessions::SessionManagerBase> m_sessionManager;

public:
    Orbic::Sessions::SessionManagerBase* sessionManager() const { return m_sessionManager; }

private:
    QPointer<QML::LoginWindow> m_loginWindow;
    Preferences::Watcher* m_preferencesWatcher = nullptr;
    Orbic::Client* m_client = nullptr;
    Utils::ImageProviderHelper* m_imageProviderHelper = nullptr;
    QMap<int, QPointer<QTranslator>> m_translators;
    NotificationManager* m_notificationManager = nullptr;
    // A plain member in spirit; held by pointer so its header stays out of every includer.
    std::unique_ptr<Utils::WindowManager> m_windowManager;
    Utils::DornUrlHandler* m_urlHandler = nullptr;
    Orbic::ApiProvider::Controller* m_apiProviderController = nullptr;
    Providers::MenuActionProviderWin* m_menuActionProvider = nullptr;
    Utils::Settings::SettingsModel* m_settingsModel = nullptr;
    Orbic::Services::ShortcutDialController* m_shortcutDialController = nullptr;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_smileys;
    Utils::ExternalServiceVerification* m_externalServiceVerification = nullptr;
    QPointer<MediaEngineConfigurator> m_mediaEngineConfigurator;
    QPointer<QML::ConnectorNotification> m_connectorNotification;
    QPointer<QML::SessionDebugWindow> m_sessionDebugWindow;
    QPointer<QML::XmppDebugConsole> m_xmppDebugConsole;
    // The developer chords of the open session; they go with it.
    QPointer<Utils::ShortcutHandler> m_shortcutHandler;
    // The dated backup of a settings file that could not be read whole at this start; empty otherwise.
    QString m_damagedSettingsBackup;
    QPointer<QML::MainWindow> m_mainWindow;
    QPointer<QML::PresenceRequestDialog> m_presenceRequestDialog;
    QMetaObject::Connection m_presenceRequestsWatch;
    QPointer<QML::About> m_about;
    QPointer<QML::ConferenceRoomAppWindow> m_conferenceRoomWindow;
    Orbic::Utils::ConferenceRoomHelper* m_conferenceRoomHelper = nullptr;
    QPointer<Dialogs::PasswordChangeNotification> m_passwordChangeNotification;
    Providers::Factory* m_factory = nullptr;
    Utils::CommunicationsWindowManager* m_commsWindowManager = nullptr;
    Utils::ContactNotification::ContactOnlinePlayer* m_contactOnlinePlayer = nullptr;
    Providers::DefaultCallActionProvider* m_defaultCallActionProvider = nullptr;
    // The application's own connections to the outside-applications controller made at sign-in; only these are
    // removed again, so the controller's other listeners keep theirs.
    QList<QMetaObject::Connection> m_apiControllerConnections;
    bool m_addressUpdateByUser = false;
    bool m_firstLanguageChange = true;
    // The session's opening in steps, and the login window it keeps out of sight until the main window shows.
    QPointer<Utils::StepQueue> m_sessionOpening;
    QPointer<QML::LoginWindow> m_leavingLoginWindow;
};
