/*
 * Shows a popup that asks for a chat room's password after joining the room failed. It reports the
 * outcome by room JID: passwordEntered with the typed text, or passwordEnterCanceled. The designer
 * form is built on a separate content widget that the popup embeds. The error line follows the
 * join error and is rebuilt when the language changes, and the window deletes itself once closed.
 */
#include "xmpp_password_dialog.h"

#include "ui_xmpp_password_dialog.h"

#include "Utils/logging.h"

#include <Orbic/Services/Xmpp/XmppJidValidator.h>

#include <QEvent>
#include <QXmppUtils.h>

namespace Widgets {
namespace Conference {

namespace {

// The room type of a group chat, whose JID is made up by the server and not fit to be shown as a title.
const int KGroupChatRoomType = 1;

} // namespace

XmppPasswordDialog::XmppPasswordDialog(const QString& roomJid, int joinError, bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, nullptr)
    , m_ui(new Ui::ChatroomPassword)
    , m_roomJid(roomJid)
    , m_joinError(joinError)
{
    setAttribute(Qt::WA_DeleteOnClose, true);

    m_content = new QWidget(this);
    m_ui->setupUi(m_content);
    setErrorText();

    // OK starts disabled and passwordEdited enables it while there is text. Enter bypasses the
    // button, so okClicked checks for emptiness again.
    m_ui->okButton->setEnabled(false);
    m_ui->passwordEdit->setFocus();

    CONNECT4(m_ui->okButton, SIGNAL(clicked()), this, SLOT(okClicked()));
    CONNECT4(m_ui->passwordEdit, SIGNAL(returnPressed()), this, SLOT(okClicked()));
    CONNECT4(m_ui->cancelButton, SIGNAL(clicked()), this, SLOT(cancelClicked()));
    CONNECT4(m_ui->passwordEdit, SIGNAL(textEdited(const QString &)), this, SLOT(passwordEdited(QString)));

    // The room type is read from the user part of the JID. Group chats get a generic title, all
    // other rooms show their JID.
    const int roomType = Orbic::Services::Xmpp::XmppJidValidator().getRoomType(QXmppUtils::jidToUser(roomJid));
    setTitle(roomType == KGroupChatRoomType ? tr("Group Chat") : roomJid);

    setContentWidget(m_content, 0);
    setMinimumWidth(250);
    // The content is already in place here, so the popup sizes itself to the form, at least 250
    // pixels wide.
    adjustSize();
}

XmppPasswordDialog::~XmppPasswordDialog() = default;

void XmppPasswordDialog::okClicked()
{
    const QString password = m_ui->passwordEdit->text();
    if (password.isEmpty())
        return;
    emit passwordEntered(m_roomJid, password);
    close();
}

void XmppPasswordDialog::cancelClicked()
{
    emit passwordEnterCanceled(m_roomJid);
    close();
}

void XmppPasswordDialog::passwordEdited(QString pw)
{
    m_ui->okButton->setEnabled(!pw.isEmpty());
}

void XmppPasswordDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setErrorText();
    // Forwarded after the label update so the base class still sees every change event.
    PopupWindow::changeEvent(event);
}

void XmppPasswordDialog::setErrorText()
{
    switch (m_joinError) {
    case PasswordRequired:
        m_ui->errorLabel->setText(tr("A password is required to enter this room", "ERROR"));
        break;
    case WrongPassword:
        m_ui->errorLabel->setText(tr("Incorrect password", "ERROR"));
        break;
    // Any other error code, including 0, leaves the error line empty.
    default:
        m_ui->errorLabel->clear();
        break;
    }
}

} // namespace Conference
} // namespace Widgets
