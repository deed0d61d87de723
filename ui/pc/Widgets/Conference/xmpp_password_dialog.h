#pragma once

#include "Widgets/window.h"

#include <functional>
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

    // How the dialog learns the kind of a room from the user part of its JID (1: a group chat, whose JID is not
    // fit to be shown as a title). The session's JID validator answers; until one is set every room is shown by
    // its JID.
    using RoomTypeLookup = std::function<int(const QString& roomUser)>;
    static void setRoomTypeLookup(const RoomTypeLookup& lookup);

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
