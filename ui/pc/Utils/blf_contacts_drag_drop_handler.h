#pragma once

// Drops of an active call on a contact of the busy-lamp-field window: the call may be transferred to the contact.

#include "Utils/drag_drop_handler_base.h"

#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Dialogs {
class MessageWindow;
}

namespace Utils {
class CommunicationSessionUiHelper;

class BlfContactsDragDropHandler : public DragDropHandlerBase
{
    Q_OBJECT

public:
    BlfContactsDragDropHandler(Orbic::Sessions::SessionManagerBase* sessionManager, bool transferEnabled,
                               Utils::CommunicationSessionUiHelper* uiHelper, QObject* parent);
    ~BlfContactsDragDropHandler() override;

    // Whether the dragged session (one id, the plain-text form of the drag) may be transferred to the contact.
    Q_INVOKABLE bool checkDropAllowed(Orbic::Contacts::IContact* targetContact, const QString& id);
    // Asks whether to transfer the dragged call to the contact.
    Q_INVOKABLE void handleDrop(Orbic::Contacts::IContact* targetContact, const QString& id);

    // The number a call to the contact is transferred to: its line number, else its call address.
    static QString transferAddress(const Orbic::Contacts::IContact* contact);

protected slots:
    // `pair` is the target contact's id, ",", the dragged session's id.
    void transferButtonClicked(const QString& pair);

private:
    Orbic::Controllers::CommunicationSession* sessionOf(const QString& id) const;
    // The session has a call that is active (3) or held by the user (7).
    static bool isTransferable(const Orbic::Controllers::CommunicationSession* session);
    Dialogs::MessageWindow* askUserToTransfer(Orbic::Contacts::IContact* targetContact,
                                              Orbic::Controllers::CommunicationSession* session, const QString& id);

};

} // namespace Utils
