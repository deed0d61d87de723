// The simulated provider's echo service: a test call rings briefly and is answered; it lasts until the user ends it.

#include "callengine.h"
#include "simulator.h"

#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>

#include <QPointer>

namespace Orbic {
namespace Controllers {

void CommsSessionController::createTestCall()
{
    Detail::Simulator& simulator = Detail::Simulator::instance();
    simulator.record(QStringLiteral("Orbic::Controllers::CommsSessionController::createTestCall"));
    // The controller is the context, so if it goes before the answer delay passes, no session is
    // made.
    simulator.schedule(QStringLiteral("answer"), this, [this]() {
        Detail::Simulator& provider = Detail::Simulator::instance();
        auto* comms = new CommunicationSession(this);
        // Uses and advances m_nextCallId, so each test call gets its own id.
        auto* call = new MediaEngine::CallBasePtr(m_nextCallId++, false);
        Detail::CallEngine::setState(call, MediaEngine::CallBasePtr::Calling);
        Detail::CallEngine::setType(call, MediaEngine::CallBasePtr::Audio);
        Detail::CallEngine::setAddresses(call, QStringLiteral("sip:echo-test@") + provider.defaultDomain(), QString(),
                                         false);
        comms->setCall(MediaEngine::Call(call));
        add(comms, false);
        QPointer<MediaEngine::CallBasePtr> answered(call);
        // Two "answer" delays pass in turn: after the first the call appears in the Calling state,
        // after the second it moves to InACall; the QPointer check skips a call already gone.
        provider.schedule(QStringLiteral("answer"), call, [answered]() {
            if (answered)
                Detail::CallEngine::setState(answered.data(), MediaEngine::CallBasePtr::InACall);
        });
    });
}

} // namespace Controllers
} // namespace Orbic
