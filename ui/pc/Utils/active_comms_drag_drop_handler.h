#pragma once

// Drops of dragged rows (contacts, active communications) on a row of the active-communications list: whether the
// drop is allowed, and on drop the question whether to transfer the dragged call, to start a conference or chat
// room, or to add participants, carried out on the core's communication sessions.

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

class ActiveCommsDragDropHandler : public DragDropHandlerBase
{
    Q_OBJECT

public:
    ActiveCommsDragDropHandler(Orbic::Sessions::SessionManagerBase* sessionManager, bool transferEnabled,
                               Utils::CommunicationSessionUiHelper* uiHelper, QObject* parent);
    ~ActiveCommsDragDropHandler() override;

    // Whether the dragged ids may be dropped on the session (the answer becomes the drag's `accepted`).
    Q_INVOKABLE bool checkDropAllowed(Orbic::Controllers::CommunicationSession* session, const QString& ids,
                                      bool containsContacts);
    // The drop itself.
    Q_INVOKABLE void handleDropOnActiveComm(Orbic::Controllers::CommunicationSession* session, const QString& ids,
                                            bool containsContacts);
    // The payload of a drag from both lists: the active communications' ids first.
    Q_INVOKABLE QString mergeSelections(const QString& actives, const QString& contacts) const;

protected slots:
    // The buttons of the question; `pair` is the target's contact id, ",", the dropped id.
    void transferButtonClicked(const QString& pair);
    void conferenceButtonClicked(const QString& pair);

private:
    Orbic::Controllers::CommunicationSession* sessionOf(const QString& id) const;
    Orbic::Contacts::IContact* contactOf(const QString& id) const;
    bool checkSingleSessionDrop(Orbic::Controllers::CommunicationSession* target, const QString& id) const;
    bool checkContactsDrop(Orbic::Controllers::CommunicationSession* target, const QString& ids) const;
    void handleSingleDrop(Orbic::Controllers::CommunicationSession* target, const QString& id, bool transferAllowed);
    void handleMultipleDrop(Orbic::Controllers::CommunicationSession* target, const QString& ids,
                            bool containsContacts);
    Dialogs::MessageWindow* createTransferOrConferenceDialog(Orbic::Controllers::CommunicationSession* target,
                                                             Orbic::Controllers::CommunicationSession* source,
                                                             const QString& pair, bool canInvite, bool canTransfer,
                                                             const QString& sourceName, const QString& targetName);

};

} // namespace Utils
