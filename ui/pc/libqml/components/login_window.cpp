#include "login_window.h"

#include "global_constants.h"
#include "Utils/logging.h"
#include "Utils/Settings/settings_model.h"

#include <QAction>
#include <QCoreApplication>

namespace QML {

LoginWindow::LoginWindow(Orbic::Utils::Credentials::CredentialsManager* credentialsManager,
                         Utils::Settings::SettingsModel* settingsModel, QWindow* parent)
    : Window(false, false, parent)
    , m_credentialsManager(credentialsManager)
    , m_settingsModel(settingsModel)
{
    setTitle(QCoreApplication::applicationName());
}

void LoginWindow::activate()
{
    setContextProperty(QStringLiteral("settingsModel"), m_settingsModel);
    loadQML(QStringLiteral("qrc:/windows/LoginWindow/LoginWindow.qml"), true);
}

void LoginWindow::showLogin(bool)
{
    showNormal();
    raise();
    requestActivate();
}

void LoginWindow::setPreferencesAction(QObject* action)
{
    m_preferencesAction = action;
    emit showPreferencesLinkChanged();
}

void LoginWindow::showSettings()
{
    if (m_loginState != SignedOut) {
        APP_LOG(1) << "Settings refused while not signed out";
        return;
    }
    if (!m_settingsShown) {
        m_settingsShown = true;
        emit settingsShownChanged();
    }
    showAndActivate();
}

void LoginWindow::hideSettings()
{
    if (!m_settingsShown)
        return;
    m_settingsShown = false;
    if (m_settingsModel)
        m_settingsModel->activatePage(Utils::Settings::SettingsPageType::Invalid);
    emit settingsShownChanged();
}

QObject* LoginWindow::settingsModel() const
{
    return m_settingsModel;
}

void LoginWindow::triggerPreferences()
{
    if (auto* action = qobject_cast<QAction*>(m_preferencesAction.data()))
        action->activate(QAction::Trigger);
}

LoginWindow::LoginState LoginWindow::loginStateFor(int sessionState)
{
    if (sessionState <= 0 || sessionState >= 16)
        return SignedOut;
    if (sessionState <= 2)
        return DetectingProxy;
    if (sessionState <= 13)
        return SigningIn;
    if (sessionState == 14)
        return SignedIn;
    return SigningOut;
}

QString LoginWindow::helpContext()
{
    return Constants::KLoginWindowHelpContext;
}

bool LoginWindow::handleClose()
{
    emit windowClosed();
    return true;
}

void LoginWindow::cbActionQuit(bool)
{
    m_quitting = true;
    setLoginState(SigningOut);
}

void LoginWindow::cbActionSignout()
{
    setLoginState(SigningOut);
    showAndActivate();
}

void LoginWindow::cbSessionClosed()
{
    setLoginState(SignedOut);
}

void LoginWindow::sessionStateChange(Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State state)
{
    setLoginState(loginStateFor(int(state)));
}

void LoginWindow::preferencesChanged()
{
}

void LoginWindow::requestSignIn(const QString& username, const QString& password, const QString& vexaAddress,
                                bool rememberPassword)
{
    if (m_loginState != SignedOut)
        return;
    m_rememberPassword = rememberPassword;
    emit signin(username.trimmed(), password, vexaAddress.trimmed());
}

void LoginWindow::setLoginState(LoginState state)
{
    if (m_loginState == state)
        return;
    m_loginState = state;
    // The panel belongs to the signed-out window only.
    if (m_loginState != SignedOut)
        hideSettings();
    emit loginStateChanged();
}

} // namespace QML
