#pragma once

#include "Widgets/window.h"

#include <QString>

#include <memory>

namespace Ui {
class ConfirmRoomDeletion;
}

namespace Dialogs {

// Asks before a group chat room is deleted, and lets the user stop being asked: either button stores the "always
// ask" box; "Delete" then reports the room.
class DeleteRoomDialog : public Widgets::Window
{
    Q_OBJECT

public:
    DeleteRoomDialog(const QString& roomJid, const QString& roomName, QWidget* parent);
    ~DeleteRoomDialog() override;

signals:
    void accepted(QString roomJid);

public slots:
    void checkAlwaysAskStatus();
    void accepted();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setQuestion();

    std::unique_ptr<Ui::ConfirmRoomDeletion> m_ui;
    QString m_roomJid;
    QString m_roomName;
};

} // namespace Dialogs
