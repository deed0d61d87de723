#pragma once

#include <Orbic/MediaEngine/Call.h>

class QObject;

namespace Orbic {
namespace MediaEngine {
class MediaHandlerBase;
namespace WebRTC {
class CallDebugInfo;
}
} // namespace MediaEngine
namespace Testing {

// Test access to the developer-facing parts of the simulated core: a call's media engine and the statistics
// object's error.
class DevtoolsDriver
{
public:
    DevtoolsDriver() = delete;

    // Gives the call another media engine (null: none at all); the call does not own it.
    static void setMediaHandler(const Orbic::MediaEngine::Call& call, Orbic::MediaEngine::MediaHandlerBase* handler);
    // Sets the state of a call at once (Orbic::MediaEngine::CallBasePtr::CallState).
    static void setCallState(const Orbic::MediaEngine::Call& call, int state);
    // The engine's WebRTC handler that calls use by default.
    static Orbic::MediaEngine::MediaHandlerBase* defaultMediaHandler();
    // The engine reports an error for the statistics (shown as lastError).
    static void setLastError(Orbic::MediaEngine::WebRTC::CallDebugInfo* info, const QString& error);
    // How often the rendering path of a call was switched.
    static int renderingSwitches(const Orbic::MediaEngine::Call& call);
};

} // namespace Testing
} // namespace Orbic
