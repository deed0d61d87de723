// The application-wide commands (About, Add Contact, Preferences, Always on Top), the requests to make a call's
// controls visible, and the password expiry flow.

#include "application.h"

#include "Dialogs/password_change_notification.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/communications_window_manager.h"
#include "Utils/logging.h"
#include "libqml/components/about.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"

#include <Orbic/Client.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>

#include <QAction>

namespace {
// The three dynamic properties carry a Preferences target on the Preferences action from
// openPreferences to cbActionPreferences, which reads them and then clears them.
const char* const KPageProperty = "SettingsPageTypeProperty";
const char* const KSectionProperty = "SettingsSectionTypeProperty";
const char* const KItemProperty = "SettingsItemTextIdProperty";

// The integer a dynamic property holds when it is a key of the enumeration, else -1.
template <typename IsKey>
int targetPart(const QObject* carrier, const char* property, IsKey isKey)
{
    // A property holding a number that isKey accepts returns that number. An unset property (toInt
    // fails, so ok is false) or a number outside the enumeration returns -1.
    bool ok = false;
    const int value = carrier->property(property).toInt(&ok);
    return ok && isKey(value) ? value : -1;
}
} // namespace

// The About window is made on first use and held in a QPointer. It is made again only after it has
// been destroyed; otherwise each call just shows and raises it.
void Application::cbActionAbout()
{
    if (!m_about)
        m_about = new QML::About(isWindowAlwaysOnTop(), nullptr);
    m_about->show();
    m_about->raise();
}

// Without a factory, that is while signed out, the command does nothing.
void Application::cbActionAddContact()
{
    if (m_factory)
        m_factory->showContactCard(nullptr, false);
}

void Application::cbActionPreferences()
{
    using namespace Utils::Settings;
    // The page falls back to the settings model's active page, else General, and section and item
    // start invalid. A target left on the sender by openPreferences overrides these.
    const SettingsPage* active = m_settingsModel ? m_settingsModel->getActivePage() : nullptr;
    int page = active ? active->getType() : SettingsPageType::General;
    int section = SettingsSectionType::Invalid;
    int item = SettingsItemTextId::Invalid;

    // sender() is null when this is called directly rather than through a signal, so the fallback
    // page is kept and no properties are cleared.
    if (QObject* carrier = sender()) {
        const int requestedPage = targetPart(carrier, KPageProperty, &SettingsPageType::isValid);
        // Only a valid requested page replaces the fallback, while section and item take whatever
        // targetPart returns.
        if (requestedPage != SettingsPageType::Invalid)
            page = requestedPage;
        section = targetPart(carrier, KSectionProperty, &SettingsSectionType::isValid);
        item = targetPart(carrier, KItemProperty, &SettingsItemTextId::isValid);
        // A target serves once: choosing Preferences from a menu later opens the current page, not a stale section.
        for (const char* property : {KPageProperty, KSectionProperty, KItemProperty})
            carrier->setProperty(property, QVariant());
    }

    if (m_settingsModel)
        m_settingsModel->activatePage(page, section, item);

    // The login window shows the settings while it exists; otherwise the main window does and is
    // brought forward. With neither, the model's page changes but nothing is shown.
    if (m_loginWindow) {
        m_loginWindow->showSettings();
    } else if (m_mainWindow) {
        m_mainWindow->showSettings();
        m_mainWindow->showAndActivate();
    }
}

void Application::openPreferences(Utils::Settings::SettingsPageType::Value page,
                                  Utils::Settings::SettingsSectionType::Value section,
                                  Utils::Settings::SettingsItemTextId::Value item)
{
    // The target is stored on the shared Preferences action before it is triggered, so the slot
    // reached through the action finds it on sender().
    QAction* preferences = m_menuActionProvider->getAction(Providers::Preferences);
    APP_ASSERT_RETURN(preferences);
    preferences->setProperty(KPageProperty, int(page));
    preferences->setProperty(KSectionProperty, int(section));
    preferences->setProperty(KItemProperty, int(item));
    preferences->activate(QAction::Trigger);
}

void Application::openPreferences(Utils::Settings::SettingsPageType::Value page,
                                  Utils::Settings::SettingsSectionType::Value section)
{
    // The item is left invalid, so only the page and section are targeted.
    openPreferences(page, section, Utils::Settings::SettingsItemTextId::Invalid);
}

void Application::openPreferences(Utils::Settings::SettingsPageType::Value page)
{
    openPreferences(page, Utils::Settings::SettingsSectionType::Invalid, Utils::Settings::SettingsItemTextId::Invalid);
}

void Application::cbAlwaysOnTop()
{
    // Reapplies the current always-on-top state to the windows that exist: the presence request
    // dialog and, while signed in, the factory's windows.
    const bool onTop = isWindowAlwaysOnTop();
    if (m_presenceRequestDialog)
        m_presenceRequestDialog->setAlwaysOnTop(onTop);
    if (m_factory)
        m_factory->setWindowAlwaysOnTop(onTop);
}

void Application::ensureCommunicationControlsAreVisible(int callId)
{
    // The main window comes forward only when the call's own window is not visible; without a
    // communications window manager nothing happens.
    if (m_commsWindowManager && !m_commsWindowManager->isCallWindowVisible(callId))
        showAndActivateWindow();
}

void Application::ensureCommunicationControlsAreVisible(int callId, bool accepted)
{
    APP_LOG(1) << "callId: " << callId << ", accepted: " << accepted;
    if (!m_commsWindowManager)
        return;
    // When the call's window cannot be made visible and the call was accepted, the main window is
    // forced forward. For an unaccepted call nothing more is done.
    if (!m_commsWindowManager->ensureCallWindowVisible(callId, accepted) && accepted && m_mainWindow)
        m_mainWindow->doShowAndActivate(true);
}

void Application::checkIfPasswordUpdateNeeded(int days)
{
    Orbic::Configuration::Config* config = getConfig();
    // Without a config, or with an empty value for that key, no notification is made.
    if (!config || config->value(420).toString().isEmpty()) {
        APP_LOG(4) << "Vexa profile path not configured";
        return;
    }
    Orbic::Utils::Credentials::CredentialsManager* credentials = m_client->getCredentialsManager();
    if (!credentials)
        return;
    const Orbic::Utils::Credentials::UserCredentials user = m_client->getUserCredentials();

    // Only one notification exists at a time. A second call while it exists only brings it
    // forward, keeping its first mode even when days has changed since.
    if (m_passwordChangeNotification) {
        m_passwordChangeNotification->showAndActivate();
        return;
    }

    // The dialog is told whether a session is open. The credentials-control connections below also
    // need one.
    const bool signedIn = !m_sessionManager.isNull();
    m_passwordChangeNotification = new Dialogs::PasswordChangeNotification(
        user, Orbic::Utils::Credentials::ServicesInterface, signedIn, isWindowAlwaysOnTop(), nullptr);
    Dialogs::PasswordChangeNotification* notification = m_passwordChangeNotification;

    // The dialog's saved credentials go to the credentials manager, and its update outcomes are
    // relayed as the client's own signals. The client's password-change result and network errors
    // come back to the dialog.
    CONNECT4(notification, SIGNAL(saveCredentials(const Orbic::Utils::Credentials::UserCredentials &)), credentials,
             SLOT(addCredentials(const Orbic::Utils::Credentials::UserCredentials &)));
    CONNECT4(notification, SIGNAL(sendCredentials(const QString &, const QString &)), m_client,
             SIGNAL(sendCredentials(const QString &, const QString &)));
    CONNECT4(notification, SIGNAL(pwdUpdateFailedOrCancelled()), m_client, SIGNAL(pwdUpdateFailedOrCancelled()));
    CONNECT4(notification, SIGNAL(pwdUpdateSuccessful()), m_client, SIGNAL(pwdUpdateSuccessful()));
    // openSettings is bound to the three-argument openPreferences, so the dialog can open a given
    // page, section and item.
    connect(notification, &Dialogs::PasswordChangeNotification::openSettings, this,
            QOverload<Utils::Settings::SettingsPageType::Value, Utils::Settings::SettingsSectionType::Value,
                      Utils::Settings::SettingsItemTextId::Value>::of(&Application::openPreferences));
    CONNECT4(m_client, SIGNAL(passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo &)), notification,
             SLOT(passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo &)));
    CONNECT4(m_client, SIGNAL(pwdUpdateNetworkError()), notification, SLOT(pwdUpdateNetworkError()));
    // Cancelling the expiry notice stores a timestamp in the session's credentials control and
    // removes its notification. Without a session or a control, cancelling does neither.
    if (m_sessionManager) {
        if (Orbic::Vexa::VexaCredentialsControl* control = m_sessionManager->vexaCredentialsControl()) {
            CONNECT4(notification, SIGNAL(expiryNotifyCancelled()), control, SLOT(storeNotificationCancelledTimeStamp()));
            CONNECT4(notification, SIGNAL(expiryNotifyCancelled()), control, SIGNAL(removeExpiryNotification()));
        }
    }

    // For example, days 3 or days 0 gives the expiry warning, and days -1 gives the expired
    // notice.
    if (days >= 0)
        notification->showExpiryWarning();
    else
        notification->showPasswordExpired();
}
