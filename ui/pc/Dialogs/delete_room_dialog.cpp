/*
 * Asks before a group chat room is deleted. Both buttons first store the "always ask" box; Delete
 * then emits the room's address and closes, while No only closes. The buttons rely on Qt calling a
 * signal's slots in the order they were connected.
 */
#include "Dialogs/delete_room_dialog.h"

#include "ui_delete_room_dialog.h"

#include "Models/Chat/chat_text.h"
#include "Utils/logging.h"

#include <Orbic/Settings.h>

#include <QEvent>

namespace Dialogs {

namespace {

const char* const KAskBeforeDeletingRoom = "settings/confirmations/deleteChatRoom";

} // namespace

DeleteRoomDialog::DeleteRoomDialog(const QString& roomJid, const QString& roomName, QWidget* parent)
    : Widgets::Window(parent, false, true)
    , m_ui(new Ui::ConfirmRoomDeletion)
    , m_roomJid(roomJid)
    , m_roomName(roomName)
{
    m_ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    setQuestion();
    // Delete reports the room before the window closes, so the request never depends on when the window goes.
    CONNECT4(m_ui->yesButton, SIGNAL(clicked()), this, SLOT(checkAlwaysAskStatus()));
    // Whichever button is pressed, the box is stored, so the user can stop being asked even when
    // declining.
    CONNECT4(m_ui->noButton, SIGNAL(clicked()), this, SLOT(checkAlwaysAskStatus()));
    CONNECT4(m_ui->yesButton, SIGNAL(clicked()), this, SLOT(accepted()));
    CONNECT4(m_ui->yesButton, SIGNAL(clicked()), this, SLOT(close()));
    CONNECT4(m_ui->noButton, SIGNAL(clicked()), this, SLOT(close()));
    adjustSize();
}

DeleteRoomDialog::~DeleteRoomDialog() = default;

void DeleteRoomDialog::setQuestion()
{
    // The label shows plain text: a room name never becomes markup.
    m_ui->label->setText(tr("Are you sure you want to delete %1?")
                             .arg(Models::Chat::ChatText::sanitizeReceived(m_roomName)));
}

void DeleteRoomDialog::checkAlwaysAskStatus()
{
    // Stored as the checked state: true keeps asking, false stops it.
    Orbic::Settings(Orbic::Settings::UserSettings)
        .setValue(QLatin1String(KAskBeforeDeletingRoom), m_ui->alwaysAskCheckBox->isChecked());
}

void DeleteRoomDialog::accepted()
{
    emit accepted(m_roomJid);
}

void DeleteRoomDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts back the form's label text, so the question with the room name is
        // written again.
        m_ui->retranslateUi(this);
        setQuestion();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
