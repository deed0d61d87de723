/*
 * Shows a credentials form inside a popup and answers exactly once through credentialsProvided.
 * The buttons drive both the inner QDialog and onClicked, which records whether OK was pressed.
 * Closing and deletion both pass through provide, which m_provided guards.
 */
#include "simple_credentials_dialog.h"

#include "ui_credentials_dialog.h"

#include "Utils/logging.h"

#include <QDialog>

namespace Dialogs {

SimpleCredentialsDialog::SimpleCredentialsDialog(const QString& title, const QString& text, const QString& username,
                                                 const QString& password, bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, nullptr)
    , m_ui(new Ui::credentialsDialog)
{
    // On top whatever the argument and the setting say.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose, true);

    setCanMinimize(false);
    setCanMaximize(false);
    setResizable(false);

    setTitle(title);

    // Created without a parent and deleted in the destructor.
    m_dialog = new QDialog;
    m_ui->setupUi(m_dialog);
    m_ui->titleLabel->setText(text);
    setContentWidget(m_dialog, 0);

    m_ui->okButton->setText(tr("OK"));
    m_ui->cancelButton->setText(tr("Cancel"));

    // Order matters: Cancel first rejects the form, whose rejected signal closes the window while
    // m_okPressed is still false, so empty strings go out; OK accepts, and then onClicked sets
    // m_okPressed before closing, so the typed values go out.
    CONNECT4(m_ui->okButton, SIGNAL(clicked()), m_dialog, SLOT(accept()));
    CONNECT4(m_ui->cancelButton, SIGNAL(clicked()), m_dialog, SLOT(reject()));
    CONNECT4(m_ui->okButton, SIGNAL(clicked()), this, SLOT(onClicked()));
    CONNECT4(m_ui->cancelButton, SIGNAL(clicked()), this, SLOT(onClicked()));
    CONNECT4(m_ui->usernameEdit, SIGNAL(returnPressed()), m_ui->passwordEdit, SLOT(setFocus()));
    // Enter in the password field acts as an OK click, so sender() in onClicked is the OK button.
    CONNECT4(m_ui->passwordEdit, SIGNAL(returnPressed()), m_ui->okButton, SIGNAL(clicked()));
    // Escape inside the form rejects the form: the window must not stay open without it.
    CONNECT4(m_dialog, SIGNAL(rejected()), this, SLOT(close()));

    m_ui->usernameEdit->setText(username);
    m_ui->passwordEdit->setText(password);
    adjustSize();
}

SimpleCredentialsDialog::~SimpleCredentialsDialog()
{
    // Deleted without closing (the session closed): the requester still gets its answer.
    provide();
    delete m_dialog;
    m_dialog = nullptr;
}

QString SimpleCredentialsDialog::username() const
{
    return m_ui->usernameEdit->text();
}

QString SimpleCredentialsDialog::password() const
{
    return m_ui->passwordEdit->text();
}

bool SimpleCredentialsDialog::canClose()
{
    // Called when the window is about to close; the answer goes out first, and closing is never
    // refused.
    provide();
    return true;
}

void SimpleCredentialsDialog::onClicked()
{
    m_okPressed = sender() == m_ui->okButton;
    close();
}

void SimpleCredentialsDialog::provide()
{
    // Later calls, such as deletion after a close, send nothing.
    if (m_provided)
        return;
    m_provided = true;
    if (m_okPressed)
        emit credentialsProvided(username(), password());
    else
        emit credentialsProvided(QString(), QString());
}

} // namespace Dialogs
