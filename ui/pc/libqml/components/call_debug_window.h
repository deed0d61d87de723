#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/MediaEngine/Call.h>

#include <QPointer>

namespace Orbic {
namespace MediaEngine {
namespace WebRTC {
class CallDebugInfo;
}
} // namespace MediaEngine
} // namespace Orbic

namespace QML {

// Base of the windows that show a running call's media statistics.
class CallDebugWindowBase : public Window
{
    Q_OBJECT

public:
    explicit CallDebugWindowBase(QWindow* parent);
    ~CallDebugWindowBase() override;

    // Puts the statistics on the scene, loads it and shows the window; false when the scene did not load.
    virtual bool showDebugInfo() = 0;
};

// The media statistics of one call: the WebRTC scene over the call's statistics object when the call runs on the
// WebRTC media engine, otherwise the engine-parameters scene (without statistics in this build).
class CallDebugWindow : public CallDebugWindowBase
{
    Q_OBJECT

public:
    static CallDebugWindow* create(const Lattix::Core::Refcounting::SmartPtr<Orbic::MediaEngine::CallBasePtr>& call);

    CallDebugWindow(const Orbic::MediaEngine::Call& call, QWindow* parent);
    ~CallDebugWindow() override;

    bool showDebugInfo() override;

    bool isWebRtcCall() const { return m_webRtc; }
    Orbic::MediaEngine::WebRTC::CallDebugInfo* debugInfo() const { return m_debugInfo; }

    static const char* const KWebRtcScene;
    static const char* const KEngineScene;

private:
    void switchRendering();

    Orbic::MediaEngine::Call m_call;
    Orbic::MediaEngine::WebRTC::CallDebugInfo* m_debugInfo = nullptr;
    bool m_webRtc = false;
};

} // namespace QML
