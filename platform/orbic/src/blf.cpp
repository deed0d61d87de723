#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

namespace Orbic {

namespace Contacts {

BlfController::BlfController(QObject* parent)
    : QObject(parent)
{
}

BlfController::~BlfController() = default;

} // namespace Contacts

namespace Blf {

Contacts::BlfController* BlfHolder::blfController() const
{
    return m_controller.data();
}

} // namespace Blf

namespace Testing {

bool Driver::setBlfController(Sessions::SessionManagerBase* session, bool available, bool ready)
{
    Blf::BlfHolder* holder = session ? session->blfHolder() : nullptr;
    if (!holder)
        return false;
    if (!available) {
        const bool had = !holder->m_controller.isNull();
        delete holder->m_controller.data();
        if (had)
            emit holder->blfControllerAvailable(false);
        return true;
    }
    const bool made = holder->m_controller.isNull();
    if (made)
        holder->m_controller = new Contacts::BlfController(holder);
    Contacts::BlfController* controller = holder->m_controller.data();
    if (controller->m_ready != ready) {
        controller->m_ready = ready;
        emit controller->monitoredListAvailable(ready);
    }
    if (made)
        emit holder->blfControllerAvailable(true);
    return true;
}

} // namespace Testing
} // namespace Orbic
