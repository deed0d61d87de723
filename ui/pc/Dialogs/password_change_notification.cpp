/*
 * Drives a popup through the password-change states: an expiry notice, the form, waiting for the
 * answer, and the outcome. setState is the one place that sets the title, the buttons and the
 * visible parts. showExpiryWarning, showPasswordExpired, passwordChangeResult,
 * pwdUpdateNetworkError and the language change all go through it. okClicked checks the form and
 * emits sendCredentials, and the owner answers through passwordChangeResult or
 * pwdUpdateNetworkError. A success writes the new password into the kept copy of the credentials
 * and emits saveCredentials, and however the window closes, onCancelled reports the end at most
 * once, guarded by m_endReported.
 */
#include "password_change_notification.h"

#include "ui_password_change_notification.h"

#include "global_constants.h"
#include "Utils/logging.h"
#include "Utils/string_helper.h"

#include <Orbic/Settings.h>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace Dialogs {

namespace {

// Application setting that keeps the remember-password choice; it is read when the form is
// prepared and written when a change is sent.
const char* const KSavePasswordKey = "login/savepassword";
// Put on the one input that failed the check; clearMarks removes it by setting an empty style
// sheet.
const char* const KMarkedFieldStyle = "QLineEdit {border: 2px solid red}";

} // namespace

PasswordChangeNotification::PasswordChangeNotification(const Orbic::Utils::Credentials::UserCredentials& credentials,
                                                       int credentialsType, bool signedIn, bool alwaysOnTop,
                                                       QWidget* parent)
    : PopupWindow(alwaysOnTop, parent)
    , m_ui(new Ui::passwordChange)
    , m_credentials(credentials)
    , m_credentialsType(credentialsType)
    , m_signedIn(signedIn)
{
    // Registered so that openSettings, whose arguments are these enum types, can be delivered over
    // queued connections.
    qRegisterMetaType<Utils::Settings::SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
    qRegisterMetaType<Utils::Settings::SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<Utils::Settings::SettingsItemTextId::Value>("Utils::Settings::SettingsItemTextId::Value");

    APP_LOG(2) << "signedIn: " << m_signedIn;

    m_form = new QWidget(this);
    // The generated form is built on a plain widget that becomes the popup's content, so m_form is
    // what adjustToContents lays out again.
    m_ui->setupUi(m_form);
    setContentWidget(m_form, 0);
    m_okButton = m_ui->buttons->button(QDialogButtonBox::Ok);
    m_cancelButton = m_ui->buttons->button(QDialogButtonBox::Cancel);
    // With auto-default, Enter on a focused button presses it.
    m_okButton->setAutoDefault(true);
    m_cancelButton->setAutoDefault(true);

    setMinimumSize(350, 110);
    // The window deletes itself once it is closed.
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (!m_signedIn) {
        // Without a session nothing else can be done until the password question is settled.
        setWindowModality(Qt::ApplicationModal);
        setCanMinimize(false);
    }
    setResizable(false);

    CONNECT4(m_okButton, SIGNAL(clicked()), this, SLOT(okClicked()));
    CONNECT4(m_cancelButton, SIGNAL(clicked()), this, SLOT(onCancelled()));
    CONNECT4(m_ui->oldPassEdit, SIGNAL(returnPressed()), m_ui->newPassEdit, SLOT(setFocus()));
    CONNECT4(m_ui->newPassEdit, SIGNAL(returnPressed()), m_ui->newPassEdit2, SLOT(setFocus()));
    // Enter moves from field to field and, in the last one, submits like the OK button.
    CONNECT4(m_ui->newPassEdit2, SIGNAL(returnPressed()), this, SLOT(okClicked()));

    // Starts as the expiry notice; the show methods set the state again before showing.
    setState(ExpiryWarning);
}

PasswordChangeNotification::~PasswordChangeNotification() = default;

void PasswordChangeNotification::showExpiryWarning()
{
    // An empty message stands for the text built from the days left, so the notice shows the
    // current count.
    setMessage(QString());
    setState(ExpiryWarning);
    showAndRaise();
}

void PasswordChangeNotification::showPasswordExpired()
{
    setMessage(QString());
    setState(ChangePassword);
    showAndRaise();
}

void PasswordChangeNotification::showAndRaise()
{
    show();
    // show() alone leaves a minimized window minimized.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void PasswordChangeNotification::setState(int state)
{
    m_state = state;
    // Only the form state shows the inputs; Sending hides them without clearing them, so
    // passwordChangeResult can still read the new password.
    m_ui->inputWidget->setVisible(state == ChangePassword);

    const bool failed = state == ChangeFailed || state == NetworkError;
    // The title tells of failure only for ChangeFailed and NetworkError; Changed keeps the normal
    // title.
    setTitle(failed ? tr("Password update failed", "ERROR") : tr("Update Password"));
    switch (state) {
    case ExpiryWarning:
        m_okButton->setText(tr("Update Now"));
        break;
    case ChangePassword:
    case Sending:
        m_okButton->setText(tr("Update"));
        break;
    default:
        m_okButton->setText(tr("OK"));
        break;
    }
    // First the look every state shares: both buttons enabled and shown, the checkbox, link and
    // warning hidden; the switch below then changes only what differs.
    m_cancelButton->setText(tr("Cancel"));
    m_okButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    m_cancelButton->show();

    m_ui->rememberPwdcheckBox->hide();
    m_ui->forgotPwdLink->hide();
    clearMarks();

    switch (state) {
    case ChangePassword:
        prepareChange();
        break;
    case Sending:
        setMessage(tr("Sending request, please wait..."));
        // Both buttons are off while the request runs, so neither a second send nor a close by
        // button can come before the answer.
        m_okButton->setEnabled(false);
        m_cancelButton->setEnabled(false);
        break;
    case NetworkError:
        setMessage(tr("Password update failed. Please check your network connection.", "ERROR"));
        // A network error shares the end look of Changed and ChangeFailed: only the OK button,
        // focused.
        Q_FALLTHROUGH();
    case Changed:
    case ChangeFailed:
        m_cancelButton->hide();
        m_okButton->setFocus();
        break;
    default:
        break;
    }
    // Visibility changed above, so the size has to follow the parts now shown.
    adjustToContents();
}

void PasswordChangeNotification::prepareChange()
{
    m_ui->oldPassEdit->setFocus();

    m_ui->rememberPwdcheckBox->setCheckable(true);
    // Checked from the stored choice, unchecked when nothing was stored yet.
    m_ui->rememberPwdcheckBox->setChecked(
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QLatin1String(KSavePasswordKey), false).toBool());
    m_ui->rememberPwdcheckBox->show();

    const QUrl forgotPassword = Utils::StringHelper::getForgotPasswordUrl();
    // The link appears only when a forgot-password URL is known; both the URL and the label are
    // HTML-escaped because the label shows rich text.
    if (!forgotPassword.isEmpty()) {
        m_ui->forgotPwdLink->setTextFormat(Qt::RichText);
        m_ui->forgotPwdLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                         .arg(forgotPassword.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                              tr("Forgot Password?").toHtmlEscaped()));
        m_ui->forgotPwdLink->setOpenExternalLinks(true);
        m_ui->forgotPwdLink->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                     | Qt::LinksAccessibleByKeyboard);
        m_ui->forgotPwdLink->show();
    }

    // Each entry into the form starts blank: expiry text, empty fields, no marks.
    setMessage(QString());
    m_ui->oldPassEdit->clear();
    m_ui->newPassEdit->clear();
    m_ui->newPassEdit2->clear();
    clearMarks();
}

void PasswordChangeNotification::setMessage(const QString& text)
{
    // Example: setMessage(QString()) with 5 days left shows the text passwordExpiryText builds
    // from 5; any other text is shown as given.
    const bool fromDays = text.isEmpty() || text == Constants::KTextBasedOnExpiryDays;
    m_ui->textLabel->setText(fromDays ? expiryText() : text);
    adjustToContents();
}

QString PasswordChangeNotification::expiryText() const
{
    return Utils::StringHelper::passwordExpiryText(m_credentials.getCredentials(m_credentialsType).getExpiryDaysLeft());
}

void PasswordChangeNotification::okClicked()
{
    APP_LOG(2) << "state: " << m_state;
    switch (m_state) {
    // Setting m_endReported before close() makes the close event's onCancelled emit nothing, so
    // the owner sees only openSettings.
    case ExpiryWarning:
        // The user goes to change the password in the preferences: the notice is not cancelled.
        m_endReported = true;
        emit openSettings(Utils::Settings::SettingsPageType::General, Utils::Settings::SettingsSectionType::Login,
                          Utils::Settings::SettingsItemTextId::UpdatePassword);
        close();
        return;
    // After a failure, OK returns to a fresh form with the typed passwords cleared.
    case ChangeFailed:
        setState(ChangePassword);
        return;
    case ChangePassword:
        break;
    // Sending, Changed and NetworkError end here; in Sending the button is disabled anyway.
    default:
        onCancelled();
        return;
    }

    const QString current = m_ui->oldPassEdit->text();
    const QString newPassword = m_ui->newPassEdit->text();
    const QString verified = m_ui->newPassEdit2->text();
    // The checks run in this order and stop at the first failing field, which gets marked: the
    // current password must equal the stored one, the new one must not be empty, and the repeat
    // must match it.
    if (current != m_credentials.getCredentials(m_credentialsType).getPassword()) {
        markField(m_ui->oldPassEdit, tr("Check Password"));
        return;
    }
    if (newPassword.isEmpty()) {
        markField(m_ui->newPassEdit, tr("Cannot be Empty"));
        return;
    }
    if (newPassword != verified) {
        markField(m_ui->newPassEdit2, tr("Check Password"));
        return;
    }

    clearMarks();
    setState(Sending);
    // The remember choice is stored when the change is sent, whatever the outcome.
    Orbic::Settings(Orbic::Settings::ApplicationSettings)
        .setValue(QLatin1String(KSavePasswordKey), m_ui->rememberPwdcheckBox->isChecked());
    // At this point verified equals newPassword.
    emit sendCredentials(current, verified);
}

void PasswordChangeNotification::adjustToContents()
{
    // A layout learns that parts were shown or hidden only when it is activated; activate the form's and the
    // window's now, so that the window takes the size of what it shows at once.
    m_form->layout()->activate();
    m_form->updateGeometry();
    // The popup may have no layout of its own.
    if (layout())
        layout()->activate();
    adjustSize();
}

void PasswordChangeNotification::markField(QLineEdit* field, const QString& warning)
{
    // Earlier marks are cleared first, so only one field is red at a time.
    clearMarks();
    m_ui->warningLabel->setText(warning);
    m_ui->warningLabel->show();
    field->setStyleSheet(QLatin1String(KMarkedFieldStyle));
    field->setFocus();
    adjustToContents();
}

void PasswordChangeNotification::clearMarks()
{
    m_ui->oldPassEdit->setStyleSheet(QString());
    m_ui->newPassEdit->setStyleSheet(QString());
    m_ui->newPassEdit2->setStyleSheet(QString());
    m_ui->warningLabel->hide();
}

void PasswordChangeNotification::passwordChangeResult(bool succeeded, const Orbic::Vexa::VexaErrorInfo& error)
{
    APP_LOG(2) << "succeeded: " << succeeded;
    if (succeeded) {
        // Only the password changes: the stored name, display name and login URL stay, so that the user keeps
        // being offered at sign-in.
        Orbic::Utils::Credentials::CredentialsData changed = m_credentials.getCredentials(m_credentialsType);
        // Read from the hidden field, which still holds what was sent, since the fields are
        // cleared only when the form is prepared again.
        changed.setPassword(m_ui->newPassEdit2->text());
        // The new password is treated as not expiring; the copy is written back and the whole
        // credentials are handed on for storing.
        changed.setExpiryDaysLeft(Orbic::Utils::Credentials::CredentialsData::NoExpiry);
        m_credentials.setCredentials(m_credentialsType, changed);
        emit saveCredentials(m_credentials);
        // The message is set before the state because setState(Changed) leaves the message as it
        // is.
        setMessage(tr("The password has been changed successfully."));
        setState(Changed);
        return;
    }
    // Example: description "Invalid password" and code 42 give "Invalid password", a line break,
    // then "Error Code:42".
    setMessage(error.getDescription() + QLatin1Char('\n') + tr("Error Code:", "ERROR") + QString::number(error.getCode()));
    setState(ChangeFailed);
}

void PasswordChangeNotification::pwdUpdateNetworkError()
{
    setState(NetworkError);
}

void PasswordChangeNotification::onCancelled()
{
    // Reached from OK, Cancel and every close event, so the flag keeps the report to one.
    if (!m_endReported) {
        m_endReported = true;
        APP_LOG(2) << "signedIn: " << m_signedIn << ", state: " << m_state;
        // Signed in, the expiry notice counts as cancelled unless the change succeeded or hit a
        // network error; signed out, the owner learns whether the change succeeded.
        if (m_signedIn) {
            if (m_state != Changed && m_state != NetworkError)
                emit expiryNotifyCancelled();
        } else if (m_state == Changed) {
            emit pwdUpdateSuccessful();
        } else {
            emit pwdUpdateFailedOrCancelled(false);
        }
    }
    // Inside the close event this is a no-op: the window is closing already.
    close();
}

void PasswordChangeNotification::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar or the system reports the end the same way as Cancel.
    onCancelled();
    PopupWindow::closeEvent(event);
}

void PasswordChangeNotification::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the form's texts; setState then applies the translated title and
        // button labels again, and in the form state it also empties the fields.
        m_ui->retranslateUi(m_form);
        setState(m_state);
    }
    PopupWindow::changeEvent(event);
}

} // namespace Dialogs
