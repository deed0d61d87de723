/*
 * Implements the sign-in window. The constructor builds the window's menu bar handler and ties the
 * two check boxes to their application-settings keys in both directions. activate() loads the
 * scene, then fills the login URL and the last user's name, password and choices, in that order.
 * Setters emit only on a real change, and a changed user name clears the password and both boxes.
 * sessionStateChange turns the core session state into a LoginState, and leaving SignedOut closes
 * the preferences panel. signin() checks state and fields, saves the choices and emits the signin
 * signal; cbSessionOpened and cbSessionClosed update the stored entry or fill the form again.
 */
#include "login_window.h"

#include "application.h"
#include "Dialogs/message_window.h"
#include "global_constants.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/logging.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/string_helper.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Settings.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/SettingsValueBool.h>

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QMetaEnum>

namespace QML {

namespace {

// Used as both the minimum and the maximum size, so the sign-in window keeps one size.
const QSize KWindowSize(285, 425);
const char* const KSavePasswordKey = "login/savepassword";
const char* const KAutologinKey = "login/autologin";
// Holds the last login URL typed into the field: initDmUrl reads it only when no URL is preset,
// and signin() writes it only when the field is not empty.
const char* const KDmConfigFileKey = "defaults/dm_config_file";
// This key and the next are removed from the application settings by initLoginUser each time the
// form is filled.
const char* const KLoginUsernameKey = "login/username";
const char* const KLoginDisplayNameKey = "login/displayname";
// Longer names are no user's address; the scene's field takes no more either.
const int KMaximumUsernameLength = 256;

// Reads a flag from the application settings; an absent key gives false.
bool readBool(const char* key)
{
    return Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QLatin1String(key), false).toBool();
}

// "QML::LoginWindow::LoginState(SignedOut)", or the number for a value without a name.
QString stateText(int state)
{
    // valueToKey gives null for a number outside the enum, so such a value prints as its number: 7
    // gives "QML::LoginWindow::LoginState(7)".
    const QMetaEnum states = QMetaEnum::fromType<LoginWindow::LoginState>();
    const char* key = states.valueToKey(state);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(states.scope()), QString::fromLatin1(states.enumName()),
             key ? QString::fromLatin1(key) : QString::number(state));
}

} // namespace

// Neither pointer is owned. m_settingsModel is a QPointer and reads null once the model is
// destroyed; m_credentialsManager is a plain pointer, checked only for null.
LoginWindow::LoginWindow(Orbic::Utils::Credentials::CredentialsManager* credentialsManager,
                         Utils::Settings::SettingsModel* settingsModel, QWindow* parent)
    : Window(false, false, parent)
    , m_credentialsManager(credentialsManager)
    , m_settingsModel(settingsModel)
{
    setWindowTitle2(QCoreApplication::applicationName());

    // The Edit menu acts on the focused field of the scene.
    setTextFieldActionsHandler(new Utils::TextFieldActionsHandler(this));
    // The sign-in window offers every entry its layout has: nothing of it depends on a session's configuration.
    const Utils::MenuBarLayout layout(uint(Utils::MenuBar::WindowContext::ELoginWindow),
                                      Utils::MenuBar::Context::EInvalid);
    // Without an application instance the menu bar handler gets no action provider.
    Application* application = Application::instance();
    m_menuBarHandler = new Utils::MenuBarHandler(layout, application ? application->getMenuActionProvider() : nullptr,
                                                 textFieldActionsHandler(), this);
    // The actions exist before activate() publishes the handler, so the scene finds a complete
    // menu when it loads.
    m_menuBarHandler->createActions();

    // Both check boxes follow their keys both ways; the window's own flags stay off until the fields are filled.
    m_savePasswordSetting = new Orbic::Utils::SettingsValueBool(
        Orbic::Settings::ApplicationSettings, QLatin1String(KSavePasswordKey), readBool(KSavePasswordKey), this);
    m_autologinSetting = new Orbic::Utils::SettingsValueBool(
        Orbic::Settings::ApplicationSettings, QLatin1String(KAutologinKey), readBool(KAutologinKey), this);
    // These four connections form a loop that ends because each window setter returns early on an
    // unchanged value. A settings change sets the box, which emits, which writes the same value
    // back, and the echo stops at the setter. Ticking a box in the scene is therefore written to
    // settings at once.
    CONNECT4(m_savePasswordSetting, SIGNAL(valueChanged(bool)), this, SLOT(setRememberPasswordChecked(bool)));
    CONNECT4(this, SIGNAL(rememberPasswordChanged(bool)), m_savePasswordSetting, SLOT(setValue(bool)));
    CONNECT4(m_autologinSetting, SIGNAL(valueChanged(bool)), this, SLOT(setAutologinChecked(bool)));
    CONNECT4(this, SIGNAL(autologinChanged(bool)), m_autologinSetting, SLOT(setValue(bool)));
}

LoginWindow::~LoginWindow() = default;

// menuBarHandler must be a context property before loadQML, because the scene binds to it while it
// is made. The fields are filled only after a successful load.
bool LoginWindow::activate()
{
    qDebug() << "Loading QML";
    setContextProperty(QStringLiteral("menuBarHandler"), m_menuBarHandler);
    if (!loadQML(QStringLiteral("qrc:/windows/LoginWindow/LoginWindow.qml"), true))
        return false;
    initDmUrl();
    initLoginUser();
    return true;
}

// ---- properties ---------------------------------------------------------------------------------------------------

void LoginWindow::setUsername(const QString& username)
{
    const QString trimmed = username.trimmed();
    // The typed text is compared with the stored, trimmed name: another user takes neither password nor choices.
    const bool changed = username != m_username;
    if (trimmed != m_username) {
        m_username = trimmed;
        emit usernameChanged();
    }
    if (changed) {
        // Each setter below emits on a change, and through the constructor's connections the two
        // boxes also write their settings keys.
        setPassword(QString());
        setRememberPasswordChecked(false);
        setAutologinChecked(false);
    }
}

void LoginWindow::setPassword(const QString& password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void LoginWindow::setAutologinChecked(bool autologin)
{
    if (m_autologin == autologin)
        return;
    m_autologin = autologin;
    emit autologinChanged(autologin);
}

void LoginWindow::setRememberPasswordChecked(bool rememberPassword)
{
    if (m_rememberPassword == rememberPassword)
        return;
    m_rememberPassword = rememberPassword;
    emit rememberPasswordChanged(rememberPassword);
}

void LoginWindow::setShowVexaField(bool show)
{
    if (m_showVexaField == show)
        return;
    m_showVexaField = show;
    emit showVexaFieldChanged();
}

void LoginWindow::setVexaAddress(const QString& address)
{
    // The raw argument is compared with the stored, trimmed address. " a " against "a" passes this
    // check, stores "a" again, emits, and rebuilds the user list.
    if (address == m_vexaAddress)
        return;
    m_vexaAddress = address.trimmed();
    emit vexaAddressChanged();
    // The offered user names depend on the URL, so the list is rebuilt on every accepted change.
    updateUsernames();
}

QString LoginWindow::versionInfo() const
{
    return tr("Version: %1").arg(QString::fromLatin1(Application::KApplicationVersion));
}

bool LoginWindow::showHelpLink() const
{
    return !Orbic::Settings::KHelpFileUrl.isEmpty();
}

bool LoginWindow::showPwHelpLink() const
{
    // The URL is trimmed, so a URL of only spaces hides the link. It is logged on each read of the
    // property.
    const QString url = Orbic::Settings::KForgotPasswordUrl.trimmed();
    APP_LOG(0) << "Pwd help link: " << url;
    return !url.isEmpty();
}

void LoginWindow::setSettingsVisible(bool visible)
{
    if (m_settingsVisible == visible)
        return;
    m_settingsVisible = visible;
    emit settingsVisibleChanged(visible);
}

QObject* LoginWindow::settingsModel() const
{
    return m_settingsModel;
}

void LoginWindow::setPreferencesAction(QAction* action)
{
    // m_preferencesAction is a QPointer, so showPreferencesLink reads false once the action is
    // destroyed. Setting null hides the link too.
    m_preferencesAction = action;
    emit showPreferencesLinkChanged();
}

void LoginWindow::triggerPreferencesAction()
{
    // Does nothing when no action was set or the action is gone.
    if (m_preferencesAction)
        m_preferencesAction->trigger();
}

// ---- state --------------------------------------------------------------------------------------------------------

LoginWindow::LoginState LoginWindow::loginStateFor(int sessionState)
{
    // Maps ranges of the core state number. 0, negatives and 16 or more give SignedOut; 1–2 give
    // DetectingProxy; 3–13 give SigningIn; 14 gives SignedIn; 15 gives SigningOut. Example: 2
    // gives DetectingProxy and 3 gives SigningIn.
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

void LoginWindow::sessionStateChange(Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State state)
{
    // Only the state number counts; the session pointer is ignored.
    setLoginState(loginStateFor(int(state)));
}

void LoginWindow::setLoginState(LoginState state)
{
    // The early return keeps both the log line and loginStateChanged to real changes.
    if (m_loginState == state)
        return;
    APP_LOG(2) << "Changing login state from " << stateText(m_loginState) << " to " << stateText(state);
    m_loginState = state;
    // The panel belongs to the signed-out window only.
    if (m_loginState != SignedOut)
        hideSettings();
    // Emitted after hideSettings, so by the time the scene sees the new state the panel is already
    // closed.
    emit loginStateChanged();
}

// ---- filling and showing ---------------------------------------------------------------------------------------------

void LoginWindow::initDmUrl()
{
    // A preset URL hides the field and takes the place of any stored URL. Otherwise the field is
    // shown and starts with the last stored URL, or empty. Both paths end in setVexaAddress, which
    // rebuilds the user list.
    if (!Orbic::Settings::KDefaultDmUrl.isEmpty()) {
        setShowVexaField(false);
        setVexaAddress(Orbic::Settings::KDefaultDmUrl);
        return;
    }
    setShowVexaField(true);
    setVexaAddress(Orbic::Settings(Orbic::Settings::ApplicationSettings)
                       .value(QLatin1String(KDmConfigFileKey), QString())
                       .toString());
}

void LoginWindow::updateUsernames()
{
    QStringList names;
    QList<Orbic::Utils::Credentials::UserCredentials> stored;
    // The list stays empty without a manager, without a URL, or when reading the credentials
    // fails. Only entries whose stored URL equals the current one exactly add their display name.
    if (m_credentialsManager && !m_vexaAddress.isEmpty() && m_credentialsManager->getAllCredentials(stored)) {
        for (const Orbic::Utils::Credentials::UserCredentials& user : qAsConst(stored)) {
            const Orbic::Utils::Credentials::CredentialsData data =
                user.getCredentials(Orbic::Utils::Credentials::ServicesInterface);
            if (data.getDmUrl() == m_vexaAddress)
                names.append(data.getDisplayName());
        }
    }
    // A display name stored twice appears once. The sort is case-sensitive, so "Bob" comes before
    // "alice". usernamesChanged is emitted even when the list did not change.
    names.removeDuplicates();
    names.sort(Qt::CaseSensitive);
    m_usernames = names;
    emit usernamesChanged();
}

// Looks the entry up by the full URI the manager builds from the name. The password is returned
// when the entry has no URL, when the form has none, or when the two match. Example: entry URL "a"
// with form URL "b" gives an empty string; form URL empty gives the password.
QString LoginWindow::storedPassword(const QString& username) const
{
    if (username.isEmpty() || !m_credentialsManager)
        return QString();
    Orbic::Utils::Credentials::UserCredentials stored;
    if (!m_credentialsManager->getCredentials(m_credentialsManager->toFullUri(username), stored))
        return QString();
    const Orbic::Utils::Credentials::CredentialsData data =
        stored.getCredentials(Orbic::Utils::Credentials::ServicesInterface);
    if (data.getDmUrl().isEmpty() || m_vexaAddress.isEmpty() || data.getDmUrl() == m_vexaAddress)
        return data.getPassword();
    return QString();
}

void LoginWindow::initLoginUser()
{
    APP_ASSERT_RETURN(m_credentialsManager);
    updateUsernames();
    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    settings.remove(QLatin1String(KLoginUsernameKey));
    settings.remove(QLatin1String(KLoginDisplayNameKey));

    // The name is set first because setUsername clears the password and both boxes whenever the
    // name changes. The stored values are applied after it.
    setUsername(Orbic::Settings::getLoginUsername(m_credentialsManager, false));
    const QString password = storedPassword(m_username);
    setAutologinChecked(readBool(KAutologinKey));
    // The box is ticked only when a password is really stored for this user and the setting is on.
    // Turning the box from on to off here also writes false to the save-password key, through the
    // constructor's connection.
    setRememberPasswordChecked(!password.isEmpty() && readBool(KSavePasswordKey));
    // The stored password reaches the field only when the box ended up ticked.
    setPassword(m_rememberPassword ? password : QString());
}

void LoginWindow::showLogin(bool autoSignin, bool noRaise)
{
    showNormal();
    if (!noRaise)
        raise();
    // The stored password is read again only while the form still holds the last signed-in user
    // and password saving is on. Otherwise the field keeps whatever it holds.
    if (m_credentialsManager && Orbic::Settings::getLoginUsername(m_credentialsManager, false) == m_username
        && readBool(KSavePasswordKey)) {
        setPassword(storedPassword(m_username));
    }
    // Automatic sign-in needs three things: the caller asks for it, the box is ticked, and a
    // password is present. signin() then runs its own checks.
    if (autoSignin && m_autologin && !m_password.isEmpty())
        signin();
}

// ---- signing in and out ---------------------------------------------------------------------------------------------

void LoginWindow::signin()
{
    APP_LOG(2) << "Signing in";
    // Sign-in starts only from SignedOut; a second request while signing in does nothing.
    if (m_loginState != SignedOut) {
        APP_LOG(1) << "Sign-in refused in " << stateText(m_loginState);
        return;
    }
    if (m_username.isEmpty() || m_password.isEmpty()) {
        APP_LOG(1) << "Sign-in refused: no user name or no password";
        return;
    }
    // Counts UTF-16 code units of the trimmed name: 256 passes, 257 or more is refused with a
    // warning.
    if (m_username.size() > KMaximumUsernameLength) {
        APP_LOG(3) << "Sign-in refused: a user name of " << m_username.size() << " characters";
        Dialogs::MessageWindow::showWarning(
            tr("Invalid User Name", "ERROR TITLE for The user name is too long. Enter at most 256 characters."),
            tr("The user name is too long. Enter at most 256 characters.",
               "ERROR DESCRIPTION The user name is too long. Enter at most 256 characters."),
            false, QDialogButtonBox::Ok);
        return;
    }
    // The choices are written only after every check has passed. An empty URL leaves the last
    // stored URL in place.
    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    settings.setValue(QLatin1String(KAutologinKey), m_autologin);
    settings.setValue(QLatin1String(KSavePasswordKey), m_rememberPassword);
    if (!m_vexaAddress.isEmpty())
        settings.setValue(QLatin1String(KDmConfigFileKey), m_vexaAddress);
    proceedSignin();
}

void LoginWindow::proceedSignin()
{
    APP_LOG(2) << "Proceeding with the sign-in of " << m_username;
    emit signin(m_username, m_password, m_vexaAddress);
}

void LoginWindow::showPwHelp()
{
    const QUrl url = Utils::StringHelper::getForgotPasswordUrl();
    APP_LOG(2) << "Opening pw help link: " << url.toString();
    QDesktopServices::openUrl(url);
}

void LoginWindow::cbSessionOpened()
{
    // With "Remember password" on, or without a manager, the stored entry is left untouched.
    if (m_rememberPassword || !m_credentialsManager)
        return;
    using namespace Orbic::Utils::Credentials;
    UserCredentials credentials;
    CredentialsData data;
    // An existing entry keeps its other fields; a new entry starts with only the user name.
    if (m_credentialsManager->getCredentials(m_credentialsManager->toFullUri(m_username), credentials))
        data = credentials.getCredentials(ServicesInterface);
    else
        data.setUsername(m_username);
    // The entry is marked as not saving its password, records the URL used, and is written back.
    data.setSavePassword(false);
    data.setDmUrl(m_vexaAddress);
    credentials.setCredentials(ServicesInterface, data);
    m_credentialsManager->updateCredentials(credentials);
}

void LoginWindow::cbSessionClosed()
{
    // While quitting, the form is neither filled nor shown again.
    if (m_quitting)
        return;
    // Same order as activate(): the URL first, since the user list and the stored password depend
    // on it.
    initDmUrl();
    initLoginUser();
    // No automatic sign-in here, and the window is not raised.
    showLogin(false, true);
}

void LoginWindow::cbActionSignout()
{
    APP_LOG(2) << "Signing out";
    // Moves to SigningOut before the session reports it; this also closes the preferences panel.
    setLoginState(SigningOut);
    showAndActivate();
}

void LoginWindow::cbActionQuit(bool checkSavePassword)
{
    APP_LOG(2) << "Quitting, check save password: " << checkSavePassword;
    setLoginState(SigningOut);
    // With checkSavePassword, an empty password field switches password saving off, so the next
    // initLoginUser leaves the box unticked.
    if (checkSavePassword && m_password.isEmpty())
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QLatin1String(KSavePasswordKey), false);
    // Set after the state change; cbSessionClosed reads it.
    m_quitting = true;
    showAndActivate();
}

void LoginWindow::preferencesChanged()
{
    // The automatic sign-in box follows the stored choice only while a password is present and
    // remembered.
    if (!m_password.isEmpty() && m_rememberPassword)
        setAutologinChecked(readBool(KAutologinKey));
}

void LoginWindow::showSettings()
{
    // The panel opens only while signed out; in any other state the request is logged and ignored.
    if (m_loginState != SignedOut) {
        APP_LOG(4) << "trying to open settings when not logged out";
        return;
    }
    APP_LOG(2) << "show settings in login window";
    setSettingsVisible(true);
    showAndActivate();
}

void LoginWindow::hideSettings()
{
    if (!m_settingsVisible)
        return;
    APP_LOG(2) << "hide settings in login window";
    // Back on the sign-in form no page stays active: the next Preferences starts afresh.
    if (auto* model = qobject_cast<Utils::Settings::SettingsModel*>(m_settingsModel.data()))
        model->activatePage(Utils::Settings::SettingsPageType::Invalid);
    // Emits settingsVisibleChanged, so the scene leaves the panel.
    setSettingsVisible(false);
}

// ---- window ----------------------------------------------------------------------------------------------------------

QSize LoginWindow::minimumWindowSize() const
{
    return KWindowSize;
}

QSize LoginWindow::maximumWindowSize() const
{
    return KWindowSize;
}

QString LoginWindow::helpContext()
{
    // While the panel is shown the help is about the page shown.
    auto* model = qobject_cast<Utils::Settings::SettingsModel*>(m_settingsModel.data());
    // Falls back to the window's own context when the panel is hidden, when no page is active, or
    // when the page gives an empty context.
    if (m_settingsVisible && model && model->getActivePage()) {
        const QString context = model->getActivePage()->getHelpContext();
        if (!context.isEmpty())
            return context;
    }
    return Constants::KLoginWindowHelpContext;
}

bool LoginWindow::handleClose()
{
    emit windowClosed();
    return true;
}

} // namespace QML
