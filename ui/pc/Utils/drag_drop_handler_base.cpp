/*
 * Fills the shared state of the drop handlers from the session. Without a session manager, both
 * the controller pointer and the contact store stay empty, so derived handlers must cope with
 * either being null. alwaysOnTop reads the application's window setting.
 */
#include "Utils/drag_drop_handler_base.h"

#include "application.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Utils {

DragDropHandlerBase::DragDropHandlerBase(Orbic::Sessions::SessionManagerBase* sessionManager, bool transferEnabled,
                                         Utils::CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : QObject(parent)
    , m_controller(sessionManager ? sessionManager->commsSessionController() : nullptr)
    , m_contacts(sessionManager ? Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts>(
                                      sessionManager->contactsManager())
                                : Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts>())
    , m_uiHelper(uiHelper)
    , m_transferEnabled(transferEnabled)
{
}

bool DragDropHandlerBase::alwaysOnTop()
{
    const Application* application = Application::instance();
    // False when Application::instance() returns null.
    return application && application->isWindowAlwaysOnTop();
}

} // namespace Utils
