/*
 * Shows one call's media statistics in a QML window. The constructor checks whether the call runs
 * on the WebRTC media handler and, if it does, creates the statistics object the scene binds to.
 * showDebugInfo() then hands that object to the scene, loads the matching scene and shows the
 * window. A keyboard shortcut switches the statistics' rendering, and it acts only on WebRTC
 * calls.
 */
#include "libqml/components/call_debug_window.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/functor.h"
#include "Utils/logging.h"

#include <Orbic/MediaEngine/MediaHandlerBase.h>
#include <Orbic/MediaEngine/WebRTC/CallDebugInfo.h>
#include <Orbic/MediaEngine/WebRTC/MediaHandler.h>

namespace QML {

const char* const CallDebugWindow::KWebRtcScene = "qrc:/windows/CallDebug/CallDebugInfoWebRTC.qml";
const char* const CallDebugWindow::KEngineScene = "qrc:/windows/CallDebug/CallDebugInfoRivedo.qml";

CallDebugWindowBase::CallDebugWindowBase(QWindow* parent)
    : Window(false, true, parent)
{
    setWindowTitle2(QStringLiteral("Call Debug Info"));
}

CallDebugWindowBase::~CallDebugWindowBase() = default;

CallDebugWindow* CallDebugWindow::create(const Lattix::Core::Refcounting::SmartPtr<Orbic::MediaEngine::CallBasePtr>& call)
{
    return new CallDebugWindow(call, nullptr);
}

CallDebugWindow::CallDebugWindow(const Orbic::MediaEngine::Call& call, QWindow* parent)
    : CallDebugWindowBase(parent)
    , m_call(call)
{
    // A null call has no handler, so the window stays in engine mode with no statistics object.
    Orbic::MediaEngine::MediaHandlerBase* handler = call ? call->getMediaHandler() : nullptr;
    if (qobject_cast<Orbic::MediaEngine::WebRTC::MediaHandler*>(handler)) {
        m_webRtc = true;
        // Parented to the window, so it goes with it.
        m_debugInfo = new Orbic::MediaEngine::WebRTC::CallDebugInfo(call, this);
    }
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCallDebugRenderSwitch),
                new Utils::Functor([this]() { switchRendering(); }, this));
}

CallDebugWindow::~CallDebugWindow() = default;

bool CallDebugWindow::showDebugInfo()
{
    // Set before loading so the scene's bindings find it; for a call not on WebRTC it is null.
    setContextProperty(QStringLiteral("debugInfo"), m_debugInfo);
    const bool loaded = loadQML(QString::fromLatin1(m_webRtc ? KWebRtcScene : KEngineScene), true);
    if (loaded)
        showAndActivate();
    return loaded;
}

void CallDebugWindow::switchRendering()
{
    if (m_webRtc && m_debugInfo)
        m_debugInfo->switchRendering();
}

} // namespace QML
