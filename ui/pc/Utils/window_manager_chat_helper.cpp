#include "Utils/window_manager_chat_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/logging.h"

#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Settings.h>

namespace Utils {

namespace {

const char* const KAskBeforeDeletingRoom = "settings/confirmations/deleteChatRoom";

} // namespace

WindowManagerChatHelper::WindowManagerChatHelper(Orbic::Controllers::XmppChatController* chatController,
                                                 QObject* parent)
    : QObject(parent)
    , m_ChatController(chatController)
{
}

WindowManagerChatHelper::~WindowManagerChatHelper() = default;

void WindowManagerChatHelper::deleteRoom(QString roomJid, QString roomName)
{
    APP_ASSERT_RETURN(m_ChatController);
    const bool ask = Orbic::Settings(Orbic::Settings::UserSettings)
                         .value(QLatin1String(KAskBeforeDeletingRoom), true)
                         .toBool();
    if (!ask) {
        m_ChatController->destroyRoom(roomJid);
        return;
    }
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Delete Room?"), tr("Are you sure you want to delete %1?").arg(roomName), false,
        QDialogButtonBox::NoButton, true, false);
    if (!box)
        return;
    box->addButton(tr("Delete"), QDialogButtonBox::YesRole, true);
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, false);
    QPointer<Orbic::Controllers::XmppChatController> controller = m_ChatController;
    // Either answer keeps the user's choice of being asked again.
    connect(box, &Dialogs::MessageWindow::accepted, this, [controller, roomJid](bool accepted, bool neverAskAgain) {
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(KAskBeforeDeletingRoom), !neverAskAgain);
        if (!accepted) {
            APP_LOG(2) << "Deleting the room was cancelled";
            return;
        }
        if (controller)
            controller->destroyRoom(roomJid);
    });
}

} // namespace Utils
