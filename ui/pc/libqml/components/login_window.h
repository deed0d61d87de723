#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Sessions/SessionManagerBase.h>

#include <QPointer>

namespace Orbic { namespace Utils { namespace Credentials { class CredentialsManager; } } }
namespace Utils {
class MenuBarHandler;
namespace Settings { class SettingsModel; }
} // namespace Utils

namespace QML {

// The sign-in window: user name, password and server address, and the state of signing in and out.
class LoginWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(int loginState READ loginState NOTIFY loginStateChanged)
    Q_PROPERTY(bool showPreferencesLink READ showPreferencesLink NOTIFY showPreferencesLinkChanged)
    Q_PROPERTY(bool settingsShown READ settingsShown NOTIFY settingsShownChanged)
    Q_PROPERTY(QObject* settingsModel READ settingsModel CONSTANT)

public:
    enum LoginState { SignedOut, DetectingProxy, SigningIn, SignedIn, SigningOut };
    Q_ENUM(LoginState)

    LoginWindow(Orbic::Utils::Credentials::CredentialsManager* credentialsManager,
                Utils::Settings::SettingsModel* settingsModel, QWindow* parent);

    // Loads the window's scene; called once right after construction.
    void activate();
    // Shows the window normal and raised.
    void showLogin(bool autoSignIn);
    void setPreferencesAction(QObject* action);
    // Opens the window's settings panel; refused unless signed out.
    void showSettings();
    bool settingsShown() const { return m_settingsShown; }
    QObject* settingsModel() const;
    // Called from the scene: the preferences link and the panel's back button.
    Q_INVOKABLE void triggerPreferences();
    Q_INVOKABLE void hideSettings();
    bool getRememberPasswordChecked() const { return m_rememberPassword; }
    Utils::MenuBarHandler* menuBarHandler() const { return m_menuBarHandler; }

    int loginState() const { return m_loginState; }
    bool showPreferencesLink() const { return !m_preferencesAction.isNull(); }
    bool isQuitting() const { return m_quitting; }

    // The window state that a session state of the core library means.
    static LoginState loginStateFor(int sessionState);

    bool handleClose() override;
    QString helpContext() override;

signals:
    void signin(QString username, QString password, QString vexaAddress);
    void signoutClicked();
    void windowClosed();
    void showHelpClicked();
    void loginStateChanged();
    void showPreferencesLinkChanged();
    void settingsShownChanged();

public slots:
    // Signs in with what the scene's fields hold, as the scene's Sign In button does (nothing while it cannot).
    void signin();
    void cbActionQuit(bool loginWindowExisted = false);
    void cbActionSignout();
    void cbSessionClosed();
    void sessionStateChange(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state);
    void preferencesChanged();

    // Called from the scene.
    void requestSignIn(const QString& username, const QString& password, const QString& vexaAddress,
                       bool rememberPassword);

private:
    void setLoginState(LoginState state);

    Orbic::Utils::Credentials::CredentialsManager* m_credentialsManager;
    Utils::Settings::SettingsModel* m_settingsModel;
    Utils::MenuBarHandler* m_menuBarHandler = nullptr;
    QPointer<QObject> m_preferencesAction;
    LoginState m_loginState = SignedOut;
    bool m_rememberPassword = false;
    bool m_quitting = false;
    bool m_settingsShown = false;
};

} // namespace QML
