/*
 * Supplies the General settings page: a language drop-down, the remember-password and
 * sign-in-automatically switches with an update-password group, and confirmation switches chosen
 * by session configuration flags. getSectionContent first wires the handler once to the session
 * (credentials manager, session-state enabler, the password request and its result), then builds
 * the requested section. The settings framework reads and writes item texts through getText,
 * setText and getValues and the description and error getters, keyed by each item's text id. A
 * password change runs checkAndUpdatePassword on every field edit and emits updatePassword once
 * all checks pass. passwordChangeResult then either records the server error or gives the new
 * password to the credentials manager.
 */
#include "general.h"

#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Utils/string_helper.h"
#include "application.h"
#include "i18n.h"

#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Credentials.h>

#include <QDesktopServices>
#include <QFile>

namespace Utils {
namespace Settings {

namespace {
// Resource folder holding the ui_, qt_ and ui_custom_ translation files; languageSection offers
// only codes whose ui_<code>.qm exists here.
const QString KTranslationsFolder = QStringLiteral(":/translations");
// Index of the credentials entry whose password checkAndUpdatePassword compares and
// passwordChangeResult replaces.
const int KPlatformAccount = Orbic::Utils::Credentials::ServicesInterface;
} // namespace

GeneralPageHandler::GeneralPageHandler(QObject* parent)
    : PageContentProvider(parent)
{
}

GeneralPageHandler::~GeneralPageHandler() = default;

// Acts only on the first non-null session; later calls, even with another session, change nothing.
// The credentials manager read here decides in loginSection whether the remember switch informs
// the manager and whether the update-password group is built at all.
void GeneralPageHandler::setUpSession(Orbic::Sessions::SessionManagerBase* session)
{
    if (m_sessionSetUp || !session)
        return;
    m_sessionSetUp = true;
    m_SessionStateEnabler = new Utils::SessionStateWatcherEnabler(session, 2, this);
    m_CredentialsManager = session->credentialsManager();
    // One request reaches the server once, and its answer is handled once.
    CONNECT4(this, SIGNAL(updatePassword(QString, QString)), session, SLOT(sendCredentials(QString, QString)));
    CONNECT4(session, SIGNAL(passwordChangeResult(bool, Orbic::Vexa::VexaErrorInfo)), this,
             SLOT(passwordChangeResult(bool, Orbic::Vexa::VexaErrorInfo)));
}

// setUpSession must run before a section is built, because loginSection reads m_CredentialsManager
// and m_SessionStateEnabler. Sections other than the three handled here are logged and yield an
// empty list.
QList<SettingsItem*> GeneralPageHandler::getSectionContent(SettingsSectionType::Value section,
                                                           Orbic::Sessions::SessionManagerBase* session,
                                                           QObject* parent)
{
    setUpSession(session);
    switch (section) {
    case SettingsSectionType::Language:
        return languageSection(parent);
    case SettingsSectionType::Login:
        return loginSection(parent);
    case SettingsSectionType::Notifications:
        return notificationsSection(session, parent);
    default:
        break;
    }
    APP_LOG(4) << "false" << " " << "failed. Returning from failed assertion with static return value";
    return {};
}

// Rebuilds the offered languages on each call: every language I18N knows whose ui_<code>.qm is
// present, keyed by its name. For example a known pair de -> Deutsch is offered only if
// :/translations/ui_de.qm exists, and becomes current if the stored active language is de. When
// the stored code is not offered, m_CurrentLanguage stays empty and getText falls back to the
// first name.
QList<SettingsItem*> GeneralPageHandler::languageSection(QObject* parent)
{
    auto* languages = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::Languages, parent);
    connect(languages, &SettingsItem::valueChanged, this, &GeneralPageHandler::languageChanged);

    const QString active = Keys::readText(Keys::KActiveLanguage);
    m_Languages.clear();
    m_CurrentLanguage.clear();
    const QMap<QString, QString> known = I18N::getLanguages();
    for (auto it = known.constBegin(); it != known.constEnd(); ++it) {
        if (!QFile::exists(KTranslationsFolder + QStringLiteral("/ui_") + it.key() + QStringLiteral(".qm")))
            continue;
        m_Languages.insert(it.value(), it.key());
        if (it.key() == active)
            m_CurrentLanguage = it.value();
    }
    if (m_CurrentLanguage.isEmpty() && !active.isEmpty())
        APP_LOG(3) << "The stored language " << active << " is not offered; showing the first language";
    return {languages};
}

// The remember switch is bound to the stored save-password key and, with a credentials manager,
// also tells the manager. The update-password group with its current, new and verify fields is
// built only with a credentials manager.
QList<SettingsItem*> GeneralPageHandler::loginSection(QObject* parent)
{
    QList<SettingsItem*> items;
    auto* remember = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::RememberPassword,
                                      parent);
    bindLocalSwitch(remember, Keys::KSavePassword, this);
    if (m_CredentialsManager)
        connect(remember, &SettingsItem::onChanged, this, &GeneralPageHandler::savePassword);
    items << remember;

    auto* automatic = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                       SettingsItemTextId::SignInAutomatically, parent);
    bindLocalSwitch(automatic, Keys::KAutoLogin, this);
    // Signing in automatically needs the remembered password.
    automatic->setEnabled(remember->isOn());
    // Turning remember off also turns automatic sign-in off, so a stored auto-login is never left
    // on without a remembered password; turning remember back on only re-enables the switch.
    connect(remember, &SettingsItem::onChanged, automatic, [automatic](bool on) {
        automatic->setEnabled(on);
        if (!on)
            automatic->setOn(false);
    });
    items << automatic;

    if (m_CredentialsManager) {
        auto* update = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::UpdatePassword,
                                        parent);
        m_UpdatePasswordItem = update;
        connect(update, &SettingsItem::onChanged, this, &GeneralPageHandler::passwordUpdateSwitchChanged);
        // Without an enabler the group keeps its default enabled state; with one it starts in the
        // enabler's state and follows it.
        if (m_SessionStateEnabler) {
            update->setEnabled(m_SessionStateEnabler->isEnabled());
            m_SessionStateEnabler->connectEnabled(update);
        }

        auto* current = new SettingsItem(SettingsItemType::PasswordInputField, this,
                                         SettingsItemTextId::CurrentPassword, update);
        m_CurrentPasswordItem = current;
        update->addChildItem(current);
        // The forgot-password link is shown only when the configured address is not blank after
        // trimming.
        if (!Orbic::Settings::KForgotPasswordUrl.trimmed().isEmpty()) {
            auto* forgot = new SettingsItem(SettingsItemType::Link, this, SettingsItemTextId::ForgotPassword, update);
            connect(forgot, &SettingsItem::clicked, this, &GeneralPageHandler::forgotPasswordClicked);
            update->addChildItem(forgot);
        }
        auto* newPassword = new SettingsItem(SettingsItemType::PasswordInputField, this,
                                             SettingsItemTextId::NewPassword, update);
        m_NewPasswordItem = newPassword;
        update->addChildItem(newPassword);
        auto* verify = new SettingsItem(SettingsItemType::PasswordInputField, this,
                                        SettingsItemTextId::VerifyNewPassword, update);
        m_VerifyNewPasswordItem = verify;
        update->addChildItem(verify);
        // Any edit of the three fields re-runs the check; the request is sent from there, not from
        // a button.
        for (SettingsItem* field : {current, newPassword, verify})
            connect(field, &SettingsItem::valueChanged, this, &GeneralPageHandler::checkAndUpdatePassword);
        items << update;
    }
    return items;
}

// Each confirmation switch is bound to a stored key and defaults to on exactly when the key's
// default value is the text "true". Apart from contact deletion, every switch depends on session
// configuration flags, read as false without a session or configuration; the ending-communication
// switch appears when either of two flags is set.
QList<SettingsItem*> GeneralPageHandler::notificationsSection(Orbic::Sessions::SessionManagerBase* session,
                                                              QObject* parent)
{
    auto on = [session](int id) { return session && session->configuration() && session->value(id).toBool(); };
    QList<SettingsItem*> items;
    auto add = [this, parent, &items](SettingsItemTextId::Value id, const Keys::Key& key, bool inverted) {
        auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, id, parent);
        bindLocalSwitch(item, key, QLatin1String(key.defaultValue) == QLatin1String("true"), this, inverted);
        items << item;
    };
    add(SettingsItemTextId::AskBeforeDeletingContact, Keys::KRemoveContactConfirmation, false);
    if (on(152))
        add(SettingsItemTextId::AskBeforeDeletingHistoryInformation, Keys::KHistoryRecordConfirmation, false);
    if (on(439))
        add(SettingsItemTextId::AskBeforePublishingLocation, Keys::KLocationPublishDontAskAgain, true);
    if (on(108) || on(337))
        add(SettingsItemTextId::AskBeforeEndingCommunication, Keys::KEndCommunicationConfirmation, false);
    if (on(108))
        add(SettingsItemTextId::AskBeforeHoldingCall, Keys::KHoldCallConfirmation, false);
    return items;
}

// Languages has no description text; ids not listed go to the assertion macro and yield an empty
// string.
QString GeneralPageHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::Languages:
        return QString();
    case SettingsItemTextId::SignInAutomatically:
        return tr("Sign in automatically");
    case SettingsItemTextId::UpdatePassword:
        return tr("Update password");
    case SettingsItemTextId::CurrentPassword:
        return tr("Current password");
    case SettingsItemTextId::NewPassword:
        return tr("New password");
    case SettingsItemTextId::ForgotPassword:
        return tr("Forgot password?");
    case SettingsItemTextId::VerifyNewPassword:
        return tr("Verify new password");
    case SettingsItemTextId::RememberPassword:
        return tr("Remember password");
    case SettingsItemTextId::AskBeforeDeletingContact:
        return tr("Ask before deleting contact");
    case SettingsItemTextId::AskBeforeDeletingHistoryInformation:
        return tr("Ask before deleting history information");
    case SettingsItemTextId::AskBeforePublishingLocation:
        return tr("Ask before publishing location");
    case SettingsItemTextId::AskBeforeEndingCommunication:
        return tr("Ask before ending a communication");
    case SettingsItemTextId::AskBeforeHoldingCall:
        return tr("Ask before holding call");
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

QString GeneralPageHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    switch (item.getErrorTextId()) {
    case SettingsItemTextId::NoError:
        return QString();
    case SettingsItemTextId::CurrentPasswordWrong:
        return tr("Current password isn't correct", "ERROR");
    case SettingsItemTextId::NewPasswordEmpty:
        return tr("New password can't be empty", "ERROR");
    case SettingsItemTextId::VerifyPasswordDifferentFromNewPassword:
        return tr("New passwords don't match", "ERROR");
    case SettingsItemTextId::PasswordUpdateFailed:
        // Built from what passwordChangeResult stored, e.g. description "Server busy" and code 17
        // give "Server busy" followed by a line "Error Code: 17".
        return m_PasswordErrorText + QLatin1Char('\n')
            + tr("Error Code: %1", "ERROR DESCRIPTION GENERIC NETWORK ERROR with Error Code: %1")
                  .arg(m_PasswordErrorCode);
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
    return QString();
}

// The drop-down shows the current name while it is offered, otherwise the first name in the map's
// sorted order, or nothing when no translation file was found. Password fields return the text
// setText last accepted.
QString GeneralPageHandler::getText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::Languages:
        if (m_Languages.contains(m_CurrentLanguage))
            return m_CurrentLanguage;
        return m_Languages.isEmpty() ? QString() : m_Languages.firstKey();
    case SettingsItemTextId::CurrentPassword:
        return m_CurrentPassword;
    case SettingsItemTextId::NewPassword:
        return m_NewPassword;
    case SettingsItemTextId::VerifyNewPassword:
        return m_VerifyNewPassword;
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

// A language is accepted only if offered. A password field refuses a non-empty text equal to what
// it holds, so an unchanged value reports no change; an empty text is always accepted, so clearing
// counts as a change even for an empty field. Unknown ids assert and return false.
bool GeneralPageHandler::setText(const SettingsItem& item, const QString& text)
{
    QString* field = nullptr;
    switch (item.getTextId()) {
    case SettingsItemTextId::Languages:
        if (!m_Languages.contains(text))
            return false;
        m_CurrentLanguage = text;
        return true;
    case SettingsItemTextId::CurrentPassword:
        field = &m_CurrentPassword;
        break;
    case SettingsItemTextId::NewPassword:
        field = &m_NewPassword;
        break;
    case SettingsItemTextId::VerifyNewPassword:
        field = &m_VerifyNewPassword;
        break;
    default:
        SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
        return false;
    }
    if (!text.isEmpty() && *field == text)
        return false;
    *field = text;
    return true;
}

// The drop-down entries are the offered language names, in the sorted order of m_Languages.
QStringList GeneralPageHandler::getValues(const SettingsItem& item, bool quiet) const
{
    if (item.getTextId() == SettingsItemTextId::Languages)
        return m_Languages.keys();
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

// An offered name other than the current one becomes current; any other value keeps the current
// language, so the rest applies the current choice. Nothing is written when the current name has
// no code or its code is already the stored active language.
void GeneralPageHandler::languageChanged(QString language)
{
    if (language != m_CurrentLanguage && m_Languages.contains(language))
        m_CurrentLanguage = language;
    const QString code = m_Languages.value(m_CurrentLanguage);
    if (code.isEmpty())
        return;
    if (Keys::readText(Keys::KActiveLanguage) == code)
        return;
    // The code is stored and passed to the installer before the translators are swapped.
    Keys::write(Keys::KActiveLanguage, code);
    I18N::setInstallerLanguage(code);

    Application* app = Application::instance();
    if (!app) {
        APP_LOG(4) << "app" << " failed";
        return;
    }
    // The three translators load this code while I18N still lists it, otherwise en.
    const QString loaded = I18N::getLanguages().contains(code) ? code : QStringLiteral("en");
    app->setTranslator(0, QStringLiteral("ui_") + loaded, KTranslationsFolder);
    app->setTranslator(1, QStringLiteral("qt_") + loaded, KTranslationsFolder);
    app->setTranslator(2, QStringLiteral("ui_custom_") + loaded, KTranslationsFolder);
}

void GeneralPageHandler::savePassword(bool on)
{
    APP_ASSERT_RETURN(m_CredentialsManager);
    m_CredentialsManager->setSavePassword(on);
    // The manager stores or drops the password at once.
    Orbic::Utils::Credentials::UserCredentials credentials;
    if (m_CredentialsManager->getCurrentCredentials(credentials))
        m_CredentialsManager->addCredentials(credentials);
}

// Only switching the group off acts: all three fields are emptied and the error marks of the
// fields and the group are cleared, so reopening starts blank.
void GeneralPageHandler::passwordUpdateSwitchChanged(bool on)
{
    APP_ASSERT_RETURN(m_UpdatePasswordItem && m_CurrentPasswordItem && m_NewPasswordItem && m_VerifyNewPasswordItem);
    if (on)
        return;
    m_CurrentPasswordItem->setValue(QString());
    m_NewPasswordItem->setValue(QString());
    m_VerifyNewPasswordItem->setValue(QString());
    for (SettingsItem* item : {m_CurrentPasswordItem.data(), m_NewPasswordItem.data(), m_VerifyNewPasswordItem.data(),
                               m_UpdatePasswordItem.data()})
        item->setErrorTextId(SettingsItemTextId::NoError);
}

// False without a credentials manager or when neither source yields credentials.
bool GeneralPageHandler::loginUserCredentials(Orbic::Utils::Credentials::UserCredentials& credentials) const
{
    if (!m_CredentialsManager)
        return false;
    // What the core knows of the signed-in user for this run: the stored credentials, with the password given at
    // sign-in when it is not remembered.
    return m_CredentialsManager->getCurrentCredentials(credentials)
        || m_CredentialsManager->getCredentials(m_CredentialsManager->getLoginUsername(), credentials);
}

// Runs on each edit of the three fields, with sender() telling which one. The current password
// counts as wrong only when the core knows a password and it differs; empty-new and
// mismatched-verify marks are set only on the field being edited, so a field the user has not
// reached is not marked. Example: the core knows "a"; current "a", new "b" and verify "b" pass and
// emit updatePassword("a", "b") with the group waiting; verify "c" marks the verify field, and
// only when it was the one edited.
void GeneralPageHandler::checkAndUpdatePassword()
{
    // A field emptied by switching the update off is no attempt.
    if (!m_UpdatePasswordItem || !m_UpdatePasswordItem->isOn())
        return;
    Orbic::Utils::Credentials::UserCredentials credentials;
    if (!loginUserCredentials(credentials))
        return;
    const QObject* edited = sender();

    bool valid = true;
    const QString known = credentials.getCredentials(KPlatformAccount).getPassword();
    // Without a password the core knows, the server alone judges the current password.
    if (known.isEmpty() || known == m_CurrentPassword) {
        if (m_CurrentPasswordItem)
            m_CurrentPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    } else {
        if (m_CurrentPasswordItem)
            m_CurrentPasswordItem->setErrorTextId(SettingsItemTextId::CurrentPasswordWrong);
        valid = false;
    }
    // An empty current password blocks the request even when there is no known password to compare
    // with.
    if (m_CurrentPassword.isEmpty())
        valid = false;

    if (m_NewPassword.isEmpty()) {
        valid = false;
        if (m_NewPasswordItem && edited == m_NewPasswordItem)
            m_NewPasswordItem->setErrorTextId(SettingsItemTextId::NewPasswordEmpty);
    } else if (m_NewPasswordItem) {
        m_NewPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
    }

    if (m_NewPassword == m_VerifyNewPassword) {
        if (m_VerifyNewPasswordItem)
            m_VerifyNewPasswordItem->setErrorTextId(SettingsItemTextId::NoError);
        // Code and text of an earlier failure are reset before the new request goes out.
        if (valid) {
            m_UpdatePasswordItem->setWaiting(true);
            m_UpdatePasswordItem->setErrorTextId(SettingsItemTextId::NoError);
            m_PasswordErrorCode = 0;
            m_PasswordErrorText.clear();
            emit updatePassword(m_CurrentPassword, m_NewPassword);
        }
    } else if (m_VerifyNewPasswordItem && edited == m_VerifyNewPasswordItem) {
        m_VerifyNewPasswordItem->setErrorTextId(SettingsItemTextId::VerifyPasswordDifferentFromNewPassword);
    }
}

// Ends the waiting state either way. A failure keeps the server's code and description for
// getErrorText and marks the group.
void GeneralPageHandler::passwordChangeResult(bool success, Orbic::Vexa::VexaErrorInfo errorInfo)
{
    if (m_UpdatePasswordItem)
        m_UpdatePasswordItem->setWaiting(false);
    if (!success) {
        if (m_UpdatePasswordItem) {
            m_PasswordErrorCode = errorInfo.getCode();
            m_PasswordErrorText = errorInfo.getDescription();
            m_UpdatePasswordItem->setErrorTextId(SettingsItemTextId::PasswordUpdateFailed);
        }
        return;
    }
    Orbic::Utils::Credentials::UserCredentials credentials;
    if (!loginUserCredentials(credentials) || !m_CredentialsManager)
        return;
    // The manager keeps the new password for this run and stores it only while passwords are remembered.
    Orbic::Utils::Credentials::CredentialsData data = credentials.getCredentials(KPlatformAccount);
    data.setPassword(m_NewPassword);
    credentials.setCredentials(KPlatformAccount, data);
    m_CredentialsManager->updateCredentials(credentials);
}

// Opens the forgot-password address with the system's default handler, after logging it.
void GeneralPageHandler::forgotPasswordClicked()
{
    const QUrl url = Utils::StringHelper::getForgotPasswordUrl();
    APP_LOG(2) << "Opening pw help link: " << url.toString();
    QDesktopServices::openUrl(url);
}

} // namespace Settings
} // namespace Utils
