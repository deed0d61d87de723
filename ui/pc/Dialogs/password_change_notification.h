#pragma once

#include "Utils/Settings/settings_types.h"
#include "Widgets/window.h"

#include <Orbic/Utils/Credentials.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <memory>

class QLineEdit;
class QPushButton;
class QWidget;

namespace Ui {
class passwordChange;
}

namespace Dialogs {

// Tells the user that the sign-in password expires soon or has expired, takes the current and a new password,
// hands the change to the core client and shows its answer. Whatever way it closes, it reports once how it ended:
// signed in, a cancelled expiry notice; signed out, whether the password was changed.
class PasswordChangeNotification : public PopupWindow
{
    Q_OBJECT

public:
    // The dialog's states, in the order the change goes through them.
    enum State {
        ExpiryWarning = 0,
        ChangePassword = 1,
        Sending = 2,
        Changed = 3,
        ChangeFailed = 4,
        NetworkError = 5
    };
    Q_ENUM(State)

    // `credentials` are the user's (a copy is kept); `credentialsType` names the credentials whose password is
    // changed; `signedIn` tells whether a session was open when the change was asked for.
    PasswordChangeNotification(const Orbic::Utils::Credentials::UserCredentials& credentials, int credentialsType,
                               bool signedIn, bool alwaysOnTop, QWidget* parent);
    ~PasswordChangeNotification() override;

    // Shows the notice that the password will expire.
    void showExpiryWarning();
    // Shows the form for an expired password.
    void showPasswordExpired();

    int state() const { return m_state; }
    Orbic::Utils::Credentials::UserCredentials credentials() const { return m_credentials; }

signals:
    void saveCredentials(const Orbic::Utils::Credentials::UserCredentials& credentials);
    void sendCredentials(const QString& oldp, const QString& newp);
    void pwdUpdateFailedOrCancelled(bool storeTimeStamp = false);
    void pwdUpdateSuccessful();
    void expiryNotifyCancelled();
    void openSettings(Utils::Settings::SettingsPageType::Value page, Utils::Settings::SettingsSectionType::Value section,
                      Utils::Settings::SettingsItemTextId::Value item);

public slots:
    void passwordChangeResult(bool succeeded, const Orbic::Vexa::VexaErrorInfo& error);
    void pwdUpdateNetworkError();
    void okClicked();
    void onCancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setState(int state);
    void prepareChange();
    // An empty text (or the expiry sentinel) stands for the text made from the days until expiry.
    void setMessage(const QString& text);
    QString expiryText() const;
    void markField(QLineEdit* field, const QString& warning);
    void clearMarks();
    void showAndRaise();
    void adjustToContents();

    std::unique_ptr<Ui::passwordChange> m_ui;
    QWidget* m_form = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    Orbic::Utils::Credentials::UserCredentials m_credentials;
    int m_credentialsType;
    int m_state = ExpiryWarning;
    bool m_signedIn;
    // Closing reports how the dialog ended exactly once, whichever way it closes.
    bool m_endReported = false;
};

} // namespace Dialogs
