#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Sessions/SessionManagerBase.h>

#include <QPointer>
#include <QStringList>

class QAction;

namespace Orbic {
namespace Utils {
class SettingsValueBool;
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils
} // namespace Orbic
namespace Utils {
class MenuBarHandler;
namespace Settings { class SettingsModel; }
} // namespace Utils

namespace QML {

// The sign-in window: the login URL (unless the provider presets it), the user name chosen from the users stored
// for that URL or typed, the password, "Remember password" and "Sign in automatically". It follows the session's
// state while signing in and out, keeps the sign-in settings, shows the preferences in a panel of its own while
// nobody is signed in, and offers the forgot-password and help links. It builds no credentials: it hands user
// name, password and login URL to the application in signin().
class LoginWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QStringList usernames READ usernames NOTIFY usernamesChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool autologinChecked READ getAutologinChecked WRITE setAutologinChecked NOTIFY autologinChanged)
    Q_PROPERTY(bool rememberPasswordChecked READ getRememberPasswordChecked WRITE setRememberPasswordChecked NOTIFY
                   rememberPasswordChanged)
    Q_PROPERTY(bool showVexaField READ showVexaField NOTIFY showVexaFieldChanged)
    Q_PROPERTY(QString vexaAddress READ vexaAddress WRITE setVexaAddress NOTIFY vexaAddressChanged)
    Q_PROPERTY(QString versionInfo READ versionInfo CONSTANT)
    Q_PROPERTY(bool showHelpLink READ showHelpLink NOTIFY showHelpLinkChanged)
    Q_PROPERTY(bool showPreferencesLink READ showPreferencesLink NOTIFY showPreferencesLinkChanged)
    Q_PROPERTY(bool showPwHelpLink READ showPwHelpLink CONSTANT)
    Q_PROPERTY(int loginState READ loginState NOTIFY loginStateChanged)
    Q_PROPERTY(bool settingsVisible READ settingsVisible WRITE setSettingsVisible NOTIFY settingsVisibleChanged)
    Q_PROPERTY(QObject* settingsModel READ settingsModel CONSTANT)

public:
    enum LoginState { SignedOut, DetectingProxy, SigningIn, SignedIn, SigningOut };
    Q_ENUM(LoginState)

    LoginWindow(Orbic::Utils::Credentials::CredentialsManager* credentialsManager,
                Utils::Settings::SettingsModel* settingsModel, QWindow* parent);
    ~LoginWindow() override;

    // Loads the scene and fills the fields; false when the scene cannot be loaded.
    bool activate();
    // Shows the window (raised unless `noRaise`) with the stored password of the last user; with `autoSignin`
    // signs in at once when automatic sign-in is on and a password is there.
    void showLogin(bool autoSignin, bool noRaise);
    // The application's Preferences action, for the preferences link.
    void setPreferencesAction(QAction* action);
    bool getRememberPasswordChecked() const { return m_rememberPassword; }
    Utils::MenuBarHandler* menuBarHandler() const { return m_menuBarHandler; }

    QStringList usernames() const { return m_usernames; }
    QString username() const { return m_username; }
    void setUsername(const QString& username);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    bool getAutologinChecked() const { return m_autologin; }
    bool showVexaField() const { return m_showVexaField; }
    QString vexaAddress() const { return m_vexaAddress; }
    void setVexaAddress(const QString& address);
    QString versionInfo() const;
    bool showHelpLink() const;
    bool showPreferencesLink() const { return !m_preferencesAction.isNull(); }
    bool showPwHelpLink() const;
    int loginState() const { return m_loginState; }
    bool settingsVisible() const { return m_settingsVisible; }
    void setSettingsVisible(bool visible);
    QObject* settingsModel() const;
    bool isQuitting() const { return m_quitting; }

    // The window state that a session state of the core library means.
    static LoginState loginStateFor(int sessionState);

    // Calls the preferences link makes.
    Q_INVOKABLE void triggerPreferencesAction();

    QSize minimumWindowSize() const override;
    QSize maximumWindowSize() const override;
    bool handleClose() override;
    QString helpContext() override;

signals:
    void signin(QString username, QString password, QString vexaAddress = QString());
    void signoutClicked();
    void windowClosed();
    void showHelpClicked();
    void usernamesChanged();
    void usernameChanged();
    void passwordChanged();
    void autologinChanged(bool autologin);
    void rememberPasswordChanged(bool rememberPassword);
    void showVexaFieldChanged();
    void vexaAddressChanged();
    void showHelpLinkChanged();
    void showPreferencesLinkChanged();
    void loginStateChanged();
    void settingsVisibleChanged(bool settingsVisible);
    // Declared for the scenes; never emitted.
    void configNameChanged();
    void configIdxChanged();

public slots:
    // The check boxes (also driven by their settings keys).
    void setAutologinChecked(bool autologin);
    void setRememberPasswordChecked(bool rememberPassword);
    void sessionStateChange(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state);
    // Stores the sign-in settings and asks the application to sign in with the fields' values.
    void signin();
    void showPwHelp();
    // The session is open: without "Remember password" the user's stored entry keeps no password.
    void cbSessionOpened();
    void cbSessionClosed();
    void cbActionSignout();
    void cbActionQuit(bool checkSavePassword = false);
    void preferencesChanged();
    // Opens the preferences panel; refused unless signed out.
    void showSettings();
    void hideSettings();

private:
    void setLoginState(LoginState state);
    void setShowVexaField(bool show);
    void initDmUrl();
    void initLoginUser();
    void updateUsernames();
    QString storedPassword(const QString& username) const;
    void proceedSignin();

    QString m_username;
    QString m_password;
    bool m_autologin = false;
    bool m_rememberPassword = false;
    bool m_showVexaField = false;
    bool m_quitting = false;
    QString m_vexaAddress;
    QStringList m_usernames;
    Orbic::Utils::Credentials::CredentialsManager* m_credentialsManager;
    QPointer<QAction> m_preferencesAction;
    LoginState m_loginState = SignedOut;
    bool m_settingsVisible = false;
    QPointer<QObject> m_settingsModel;
    Orbic::Utils::SettingsValueBool* m_savePasswordSetting = nullptr;
    Orbic::Utils::SettingsValueBool* m_autologinSetting = nullptr;
    Utils::MenuBarHandler* m_menuBarHandler = nullptr;
};

} // namespace QML
