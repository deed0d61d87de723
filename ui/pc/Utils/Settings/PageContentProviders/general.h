/*
 * Declares the General settings page handler: section builders, the text getters and setters the
 * settings framework calls, and slots for the language, remember-password and password-update
 * items. The handler keeps the language list and the three password texts itself, and holds
 * guarded pointers to the password items and to the session's credentials manager.
 */
#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QMap>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Utils {
namespace Credentials {
class CredentialsManager;
class UserCredentials;
}
} // namespace Utils
} // namespace Orbic

namespace Utils {
class SessionStateWatcherEnabler;

namespace Settings {

// The General page: the language of the user interface, remembering the password and signing in automatically,
// the change of the account password on the server (signed in), and the confirmations other windows ask.
class GeneralPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    explicit GeneralPageHandler(QObject* parent);
    ~GeneralPageHandler() override;

    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

signals:
    // Emitted by checkAndUpdatePassword once all checks pass; setUpSession connects it to the
    // session's sendCredentials.
    void updatePassword(QString currentPassword, QString newPassword);

private slots:
    void languageChanged(QString language);
    void savePassword(bool on);
    void passwordUpdateSwitchChanged(bool on);
    void checkAndUpdatePassword();
    void forgotPasswordClicked();
    void passwordChangeResult(bool success, Orbic::Vexa::VexaErrorInfo errorInfo);

private:
    // Wires the handler to a session; only the first non-null session is used.
    void setUpSession(Orbic::Sessions::SessionManagerBase* session);
    bool loginUserCredentials(Orbic::Utils::Credentials::UserCredentials& credentials) const;
    QList<Utils::Settings::SettingsItem*> languageSection(QObject* parent);
    QList<Utils::Settings::SettingsItem*> loginSection(QObject* parent);
    QList<Utils::Settings::SettingsItem*> notificationsSection(Orbic::Sessions::SessionManagerBase* session,
                                                               QObject* parent);

    QPointer<Utils::SessionStateWatcherEnabler> m_SessionStateEnabler;
    QMap<QString, QString> m_Languages; // native name -> code
    // Name of the chosen language; empty, or not in m_Languages, when the stored code is not
    // offered.
    QString m_CurrentLanguage;
    QPointer<Orbic::Utils::Credentials::CredentialsManager> m_CredentialsManager;
    QPointer<SettingsItem> m_UpdatePasswordItem;
    // Password texts written through setText and read by getText and checkAndUpdatePassword;
    // emptied when the update switch is turned off.
    QString m_CurrentPassword;
    QPointer<SettingsItem> m_CurrentPasswordItem;
    QString m_NewPassword;
    QPointer<SettingsItem> m_NewPasswordItem;
    QString m_VerifyNewPassword;
    QPointer<SettingsItem> m_VerifyNewPasswordItem;
    // Code and description of the last failed password change, shown by getErrorText.
    int m_PasswordErrorCode = 0;
    QString m_PasswordErrorText;
    // Set by setUpSession so the session is wired only once.
    bool m_sessionSetUp = false;
};

} // namespace Settings
} // namespace Utils
