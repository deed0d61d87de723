#pragma once

#include "Widgets/window.h"

#include <memory>

class QWidget;

namespace Ui {
class ChatroomPassword;
}

namespace Widgets {
namespace Conference {

// Asks for the password of a password-protected chat room after joining it failed.
class XmppPasswordDialog : public PopupWindow
{
    Q_OBJECT

public:
    // Why joining failed.
    enum JoinError { PasswordRequired = 1, WrongPassword = 2 };

    XmppPasswordDialog(const QString& roomJid, int joinError, bool alwaysOnTop);
    ~XmppPasswordDialog() override;

    QString roomJid() const { return m_roomJid; }

signals:
    void passwordEnterCanceled(QString roomJid);
    void passwordEntered(QString roomJid, QString password);

protected slots:
    void okClicked();
    void cancelClicked();
    void passwordEdited(QString pw);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setErrorText();

    std::unique_ptr<Ui::ChatroomPassword> m_ui;
    QWidget* m_content = nullptr;
    QString m_roomJid;
    int m_joinError;
};

} // namespace Conference
} // namespace Widgets
