// The communications window's side of screen sharing: the session's share controller (selector, control panel,
// errors) reached from the window and its scene, and how a share that someone else sends is presented: maximized
// while it is viewed (or when the window is next activated, when it came while the window was inactive), back to
// normal when it stops, and the own video preview out of the way meanwhile.

#include "libqml/components/communications_window.h"

#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/logging.h"
#include "Utils/screen_share_controller.h"

#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabNew.h>

namespace QML {

namespace {

using Orbic::Webcollab::WebcollabBase;

// The window is presented as viewing: the session's web collaboration (new library) shows someone else's share.
bool viewingShare(const Orbic::Controllers::CommunicationSession* session)
{
    const auto* webcollab =
        session ? qobject_cast<const Orbic::Webcollab::WebcollabNew*>(session->getWebCollab()) : nullptr;
    return webcollab && webcollab->getState() == WebcollabBase::ViewingShare;
}

} // namespace

void CommunicationsWindow::connectSharing()
{
    if (!m_Session)
        return;
    if (Utils::ScreenShareController* controller = screenShareController()) {
        controller->setWindow(this);
        connect(controller, &Utils::ScreenShareController::glintErrorChanged, this,
                &CommunicationsWindow::glintErrorChanged);
    }
    connect(m_Session.data(), &Orbic::Controllers::CommunicationSession::handleShareActivation, this,
            &CommunicationsWindow::shareActiveInWindow);
    connect(m_Session.data(), &Orbic::Controllers::CommunicationSession::videoStateChanged, this,
            [this](Orbic::MediaEngine::CallBasePtr* call, Orbic::MediaEngine::CallBasePtr::CallState) {
                videoStateChanged(call);
            });
    connect(m_Session.data(), &Orbic::Controllers::CommunicationSession::stateFlagsChanged, this,
            &CommunicationsWindow::connectShareWebcollab);
    // A window that goes takes its open selector with it (the control panel stays with the running share).
    connect(this, &CommunicationsWindow::aboutToBeDestroyed, this, &CommunicationsWindow::closeGlintTargetSelector);
    connectShareWebcollab();
}

void CommunicationsWindow::connectShareWebcollab()
{
    WebcollabBase* webcollab = m_Session ? m_Session->getWebCollab() : nullptr;
    if (!webcollab || webcollab == m_SharingWebcollab)
        return;
    if (m_SharingWebcollab)
        disconnect(m_SharingWebcollab.data(), nullptr, this, nullptr);
    m_SharingWebcollab = webcollab;
    connect(webcollab, &WebcollabBase::shareStopped, this, [this]() { handleShareChanged(false); });
}

Utils::ScreenShareController* CommunicationsWindow::screenShareController() const
{
    if (!m_Session)
        return nullptr;
    Utils::ScreenShareController* controller =
        Utils::CommunicationsWindowManager::screenShareController(m_Session.data());
    // The window manager makes one with the session; a window over a session it did not see makes its own, kept
    // with the session in the same place, so that there is still one per session.
    if (!controller)
        controller = new Utils::ScreenShareController(m_Session.data(), m_UiHelper.data(), m_Session.data());
    return controller;
}

QString CommunicationsWindow::glintError() const
{
    const Utils::ScreenShareController* controller =
        m_Session ? Utils::CommunicationsWindowManager::screenShareController(m_Session.data()) : nullptr;
    return controller ? controller->glintError() : QString();
}

void CommunicationsWindow::continueConfirmingShare()
{
    // A share that waits for the user goes on once its window is in front of them.
    auto* webcollab =
        m_Session ? qobject_cast<Orbic::Webcollab::WebcollabNew*>(m_Session->getWebCollab()) : nullptr;
    if (webcollab && webcollab->getState() == WebcollabBase::ConfirmingJoin)
        webcollab->continueShare();
}

void CommunicationsWindow::toggleShowOwnVideo()
{
    setShowOwnVideo(!m_ShowOwnVideo);
}

// --- the user's own share --------------------------------------------------------------------------------------

void CommunicationsWindow::openGlintTargetSelector()
{
    if (Utils::ScreenShareController* controller = screenShareController())
        controller->openGlintTargetSelector();
}

void CommunicationsWindow::closeGlintTargetSelector()
{
    if (!m_Session)
        return;
    if (Utils::ScreenShareController* controller =
            Utils::CommunicationsWindowManager::screenShareController(m_Session.data()))
        controller->closeGlintTargetSelector();
}

void CommunicationsWindow::openShareControlPanel()
{
    if (Utils::ScreenShareController* controller = screenShareController())
        controller->openShareControlPanel();
}

void CommunicationsWindow::onShareStopped()
{
    if (Utils::ScreenShareController* controller = screenShareController())
        controller->onShareStopped();
}

void CommunicationsWindow::onGlinterror(GlintClient::GlintLIBERROR code, GlintClient::ErrorType type)
{
    if (Utils::ScreenShareController* controller = screenShareController())
        controller->onGlinterror(code, type);
}

void CommunicationsWindow::showSharingNotification()
{
    if (Utils::ScreenShareController* controller = screenShareController())
        controller->showSharingNotification();
}

// --- a share someone else sends --------------------------------------------------------------------------------

void CommunicationsWindow::handleShareChanged(bool shareStarted)
{
    if (!m_Session)
        return;
    APP_LOG(2) << "Share " << (shareStarted ? "started" : "stopped") << " in the window of session "
               << static_cast<QObject*>(m_Session.data());
    if (shareStarted) {
        setShowOwnVideo(false);
        // An inactive window with an alert maximizes when the user comes to it (bit 4 of the alert).
        if (!m_AlertPending && !isFullscreen())
            showMaximized();
        return;
    }
    if (isFullscreen())
        setFullscreen(false);
    // A hidden window stays hidden: the end of a share is no reason to show it.
    if (isVisible())
        showNormal();
    setShowOwnVideo(true);
    m_AlertFlags &= ~4;
}

void CommunicationsWindow::toggleFullScreen()
{
    if (!m_Session)
        return;
    // A viewed share fills the screen by maximizing: the window's own controls stay reachable.
    if (viewingShare(m_Session.data())) {
        if (windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            showNormal();
        else
            showMaximized();
        return;
    }
    setFullscreen(!isFullscreen());
}

void CommunicationsWindow::exitFullScreen()
{
    if (isFullscreen())
        setFullscreen(false);
}

void CommunicationsWindow::videoStateChanged(Orbic::MediaEngine::CallBasePtr* call)
{
    if (!call || !m_Session)
        return;
    const WebcollabBase* webcollab = m_Session->getWebCollab();
    if (call->getVideoState() == Orbic::MediaEngine::CallBasePtr::InACall && webcollab
        && webcollab->getState() == WebcollabBase::ViewingShare)
        setShowOwnVideo(false);
}

} // namespace QML
