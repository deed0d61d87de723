#pragma once

// What the two drop handlers of the lists share: the session's communication-session controller and contact store,
// the session texts, and whether calls may be transferred.

#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommsSessionController;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {
class CommunicationSessionUiHelper;

class DragDropHandlerBase : public QObject
{
    Q_OBJECT

protected:
    DragDropHandlerBase(Orbic::Sessions::SessionManagerBase* sessionManager, bool transferEnabled,
                        Utils::CommunicationSessionUiHelper* uiHelper, QObject* parent);

    // The always-on-top setting every question of a drop takes.
    static bool alwaysOnTop();

    QPointer<Orbic::Controllers::CommsSessionController> m_controller;
    Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    Utils::CommunicationSessionUiHelper* m_uiHelper;
    bool m_transferEnabled;
};

} // namespace Utils
