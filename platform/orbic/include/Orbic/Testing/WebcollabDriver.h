#pragma once

// Test control of screen sharing: the web collaboration's state and errors, frames received from another
// participant, the sharing session and the handler. Program code never uses it.

#include <QImage>
#include <QString>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
class GlintHandler;
}
namespace Webcollab {
class WebcollabBase;
class WebcollabNew;
}

namespace Testing {

class WebcollabDriver
{
public:
    WebcollabDriver() = delete;

    // The session's web collaboration (made, in state 0, when it has none) with its sharing flag set.
    static Orbic::Webcollab::WebcollabNew* webcollab(Orbic::Controllers::CommunicationSession* session);
    static void setState(Orbic::Webcollab::WebcollabBase* webcollab, int state);
    static void setOwner(Orbic::Webcollab::WebcollabBase* webcollab, bool owner);
    static void setPreparingShare(Orbic::Webcollab::WebcollabBase* webcollab, bool preparing);
    static void setShareId(Orbic::Webcollab::WebcollabBase* webcollab, const QString& id);
    static void setSharePreview(Orbic::Webcollab::WebcollabBase* webcollab, const QImage& picture);
    // A picture of a share someone else sends.
    static void sendFrame(Orbic::Webcollab::WebcollabBase* webcollab, const QImage& frame);
    static void raiseGlintError(Orbic::Webcollab::WebcollabBase* webcollab, int code, int type);
    static void raiseRoomIsClosing(Orbic::Webcollab::WebcollabBase* webcollab, uint seconds);
    static void raiseShareStopped(Orbic::Webcollab::WebcollabBase* webcollab);
    static void raiseContentDestroyed(Orbic::Webcollab::WebcollabBase* webcollab);
    static void setGlintSessionState(Orbic::Webcollab::WebcollabNew* webcollab, int state);
    // Another participant's share is shown in the session: its web collaboration (made when missing; of the older
    // engine with `oldEngine`) views it, and the session announces it to its window.
    static Orbic::Webcollab::WebcollabBase* viewShare(Orbic::Controllers::CommunicationSession* session,
                                                      bool oldEngine = false);
    // The viewed share ends: the web collaboration is back in state 0 and reports the stop.
    static void endViewedShare(Orbic::Controllers::CommunicationSession* session);

    static void setHandlerActive(Orbic::Controllers::GlintHandler* handler, bool active);
    static void setParticipantShareEnabled(Orbic::Controllers::GlintHandler* handler, bool enabled);
    static void raiseStoppedOnError(Orbic::Controllers::GlintHandler* handler, int code);
};

} // namespace Testing
} // namespace Orbic
