#include "login_window.h"

#include "application.h"
#include "global_constants.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/logging.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/textfield_actions_handler.h"

#include <QAction>
#include <QCoreApplication>
#include <QQuickItem>

namespace QML {

LoginWindow::LoginWindow(Orbic::Utils::Credentials::CredentialsManager* credentialsManager,
                         Utils::Settings::SettingsModel* settingsModel, QWindow* parent)
    : Window(false, false, parent)
    , m_credentialsManager(credentialsManager)
    , m_settingsModel(settingsModel)
{
    setTitle(QCoreApplication::applicationName());

    // The Edit menu acts on the focused field of the scene.
    setTextFieldActionsHandler(new Utils::TextFieldActionsHandler(this));
    // The sign-in window offers every entry its layout has: nothing of it depends on a session's configuration.
    const Utils::MenuBarLayout layout(uint(Utils::MenuBar::WindowContext::ELoginWindow),
                                      Utils::MenuBar::Context::EInvalid);
    Application* application = Application::instance();
    m_menuBarHandler = new Utils::MenuBarHandler(layout, application ? application->getMenuActionProvider() : nullptr,
                                                 textFieldActionsHandler(), this);
    m_menuBarHandler->createActions();
}

void LoginWindow::activate()
{
    setContextProperty(QStringLiteral("menuBarHandler"), m_menuBarHandler);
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
    // While the panel is shown the help is about the page shown.
    if (m_settingsShown && m_settingsModel && m_settingsModel->getActivePage())
        return m_settingsModel->getActivePage()->getHelpContext();
    return Constants::KLoginWindowHelpContext;
}

bool LoginWindow::handleClose()
{
    emit windowClosed();
    return true;
}

void LoginWindow::signin()
{
    QQuickItem* root = rootObject();
    if (!root || !QMetaObject::invokeMethod(root, "signIn"))
        APP_LOG(4) << "QMetaObject::invokeMethod(rootObject(), \"signIn\")" << " failed";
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
