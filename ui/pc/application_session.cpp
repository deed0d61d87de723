// The session life cycle as the application drives it: sign-in, the session's opening and closing,
// sign-out and exit, and the errors that reach the user.

#include "application.h"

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

#include <Orbic/ApiProvider/Controller.h>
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
    const QString signinName = domain.isEmpty() ? user : user + QLatin1Char('@') + domain;
    const QString fullAddress = manager->toFullUri(signinName);

    UserCredentials stored;
    CredentialsData data = manager->getCredentials(fullAddress, stored) ? stored.getCredentials(ServicesInterface)
                                                                       : CredentialsData(fullAddress, QString());
    data.setDefaultDomain(defaultDomain);
    data.setPassword(password);
    data.setDmUrl(vexaAddress);
    UserCredentials credentials;
    credentials.setCredentials(ServicesInterface, data);

    if (m_loginWindow)
        manager->setSavePassword(m_loginWindow->getRememberPasswordChecked());
    manager->setLoginUsername(fullAddress);
    manager->addCredentials(credentials);
    Orbic::Settings::setLoginUsername(username, manager);

    m_client->signin(credentials, vexaAddress, &m_cipher, nullptr);
}

void Application::cbSessionOpened(Orbic::Sessions::SessionManagerBase& session)
{
    CONNECT5(&session, SIGNAL(forceLogout()), this, SLOT(showForcedLogoutDialog()), Qt::QueuedConnection);
    CONNECT4(&session, SIGNAL(forceLogout()), this, SLOT(startingLogout()));
    CONNECT5(&session, SIGNAL(vexaAuthorizationFailed()), this, SLOT(showAuthorizationFailedDialog()),
             Qt::QueuedConnection);
    CONNECT4(&session, SIGNAL(vexaAuthorizationFailed()), this, SLOT(startingLogout()));

    if (session.value(0).toBool()) {
        if (m_loginWindow)
            m_loginWindow->close();
        return;
    }

    m_sessionManager = &session;
    CONNECT5(this, SIGNAL(aboutToShutdown()), &session, SLOT(handleAboutToShutdown()), Qt::DirectConnection);
    session.setShortcutDialController(m_shortcutDialController);
    m_shortcutDialController->init(session.dialShortcutsEnabled());

    m_settingsModel->createPages(&session);
    initExternalServiceVerification();
    session.clearManualVuDevoConfigIfRvz();

    Orbic::MediaEngine::CallControllerBase* calls = session.sipCallController();
    if (m_preferencesWatcher && calls && calls->GetMediaHandlerAudio() && calls->GetMediaHandlerVideo()) {
        m_mediaEngineConfigurator = new MediaEngineConfigurator(m_preferencesWatcher, calls->GetMediaHandlerAudio(),
                                                                calls->GetMediaHandlerVideo(), this);
    }

    if (session.value(152).toBool()) {
        session.initCommsDb(m_userDataDir.path() + QStringLiteral("/comms_encrypted.db"),
                            m_userDataDir.path() + QStringLiteral("/comms.db"), QString());
    }

    m_smileys = Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(new Orbic::Models::SmileysPtr(this));

    m_menuActionProvider->setSignedIn(true);

    // Developer chords; a new handler per session retires the one before, so a chord fires once.
    auto* shortcuts = new Utils::ShortcutHandler(m_client->getConfig(), this);
    CONNECT4(shortcuts, SIGNAL(showXmppDebugConsole()), this, SLOT(showXmppDebugConsole()));
    CONNECT4(shortcuts, SIGNAL(showSessionDebugWindow()), this, SLOT(showSessionDebugWindow()));

    if (m_preferencesWatcher)
        CONNECT4(m_preferencesWatcher, SIGNAL(preferencesChanged()), &session, SIGNAL(preferencesChanged()));

    if (m_apiProviderController)
        m_apiProviderController->Initialize(session.contactsManager(), &session, session.configuration());

    if (m_urlHandler)
        m_urlHandler->initialize(&session);
}

void Application::startingLogout()
{
    // Before initialize() there is neither a client nor anything to sign out of.
    APP_ASSERT_RETURN(m_client);
    if (m_tray)
        m_tray->clearMenus();

    const bool loginWindowExisted = !m_loginWindow.isNull();
    if (!m_loginWindow)
        m_loginWindow = createLoginWindow();

    if (sender() == m_menuActionProvider->getAction(Providers::Exit))
        m_loginWindow->cbActionQuit(loginWindowExisted);
    else
        m_loginWindow->cbActionSignout();

    if (m_externalServiceVerification)
        m_externalServiceVerification->sessionClosed();

    if (m_apiProviderController) {
        APP_LOG(2) << "Uninitializing API provider controller";
        m_apiProviderController->Uninitialize();
    }
}

void Application::cbSessionClosed(Orbic::Sessions::SessionManagerBase& session)
{
    Q_UNUSED(session)
    APP_LOG(2) << "Session closed";

    delete m_urlHandler;
    m_urlHandler = nullptr;

    if (m_externalServiceVerification)
        m_externalServiceVerification->sessionClosed();

    if (m_apiProviderController) {
        if (m_loginWindow)
            CONNECT4(m_apiProviderController, SIGNAL(showClientWindowCommand()), m_loginWindow, SLOT(showAndActivate()));
        m_apiProviderController->Uninitialize();
    }

    if (m_sessionManager)
        disconnect(m_sessionManager, SIGNAL(callStarting(int,bool)), this, nullptr);
    m_sessionManager = nullptr;

    delete m_mediaEngineConfigurator.data();

    if (m_loginWindow) {
        m_loginWindow->setPreferencesAction(m_menuActionProvider->getAction(Providers::Preferences));
    } else {
        m_loginWindow = createLoginWindow();
        showLoginWindow(false);
    }
}

void Application::cbSessionError(Orbic::Sessions::SessionManagerBase* session,
                                 Orbic::Sessions::SessionManagerBase::State state,
                                 Orbic::Sessions::SessionManagerBase::Error error)
{
    if (m_sessionManager && session != m_sessionManager)
        return;

    const QMetaObject& meta = Orbic::Sessions::SessionManagerBase::staticMetaObject;
    const QMetaEnum states = meta.enumerator(meta.indexOfEnumerator("State"));
    const QMetaEnum errors = meta.enumerator(meta.indexOfEnumerator("Error"));
    APP_LOG(4) << "Session error. State=" << QString::fromLatin1(states.valueToKey(state))
               << ", Error=" << QString::fromLatin1(errors.valueToKey(error));

    Dialogs::MessageWindow* box = nullptr;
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
        m_addressUpdateByUser = false;
        m_externalServiceVerification->start();
    }
}

void Application::cbActionUpdateEmergencyAddress()
{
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
    if (m_externalServiceVerification->isStartedByUser())
        return;
    APP_LOG(2) << "Updating of emergency address canceled and action not started by user, throwing the user away";
    m_menuActionProvider->getAction(Providers::SignOut)->trigger();
}
