/*
 * Drives the screen-share windows of one communication session: the target selector, opened on the
 * session's request, and the control panel shown while sharing. It listens to whichever
 * WebcollabBase the session currently holds and connects to a new one when the session's state
 * flags change. It turns that object's state changes and errors into opening or closing the
 * windows and into the glintError text. Both windows are held by QPointer, created without a
 * parent, and deleted either here or by themselves. While a window is open, its id sits on the
 * window model's suppression list; it is taken off when the window goes. A share that is running
 * when the selector opens is suspended, and restarted if the selector is cancelled.
 */
#include "Utils/screen_share_controller.h"

#include "libqml/components/glintshareselector.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/window/qml_window.h"
#include "Utils/logging.h"
#include "Utils/string_helper.h"
#include "Utils/windowmanager.h"

#include <Lattix/Core/Logging.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include <QGuiApplication>
#include <QScreen>

namespace Utils {

using Orbic::Webcollab::WebcollabBase;

const char* const ScreenShareController::KSelectorScene =
    "qrc:/windows/CommunicationsWindow/WebCollab/GlintShareSelector.qml";

// Without a session nothing is connected, and most methods return early.
ScreenShareController::ScreenShareController(Orbic::Controllers::CommunicationSession* session,
                                             CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_uiHelper(uiHelper)
{
    if (!session)
        return;
    CONNECT4(session, SIGNAL(openGlintShareSelector()), this, SLOT(openGlintTargetSelector()));
    CONNECT4(session, SIGNAL(stateFlagsChanged()), this, SLOT(connectWebcollab()));
    // Called once directly to cover a webcollab the session already holds.
    connectWebcollab();
}

ScreenShareController::~ScreenShareController()
{
    // data() is null once a window has deleted itself, and deleting null does nothing.
    delete m_shareSelector.data();
    delete m_shareControlPanel.data();
}

QML::GlintShareSelector* ScreenShareController::shareSelector() const
{
    return m_shareSelector;
}

QML::ShareControlPanel* ScreenShareController::shareControlPanel() const
{
    return m_shareControlPanel;
}

void ScreenShareController::setWindow(QML::Window* window)
{
    m_window = window;
}

WebcollabBase* ScreenShareController::webcollab() const
{
    return m_session ? m_session->getWebCollab() : nullptr;
}

Orbic::Webcollab::WebcollabNew* ScreenShareController::webcollabNew() const
{
    return qobject_cast<Orbic::Webcollab::WebcollabNew*>(webcollab());
}

Orbic::Webcollab::WindowModel* ScreenShareController::windowModel() const
{
    Orbic::Webcollab::WebcollabNew* wc = webcollabNew();
    return wc ? wc->getWindowModel() : nullptr;
}

void ScreenShareController::connectWebcollab()
{
    WebcollabBase* wc = webcollab();
    // Each WebcollabBase is connected only once, since the session's state flags can change many
    // times while the same object stays.
    if (!wc || wc == m_connectedWebcollab)
        return;
    m_connectedWebcollab = wc;
    connect(wc, &WebcollabBase::stateChanged, this, &ScreenShareController::webcollabStateChanged);
    connect(wc, &WebcollabBase::isFloorHolderChanged, this, &ScreenShareController::webcollabStateChanged);
    connect(wc, &WebcollabBase::glintError, this, &ScreenShareController::onGlinterror);
    // Only the room's owner is warned.
    connect(wc, &WebcollabBase::roomIsClosing, this, [this](uint seconds) {
        if (webcollab() && webcollab()->isOwner())
            onRoomIsClosing(seconds);
    });
    connect(wc, &WebcollabBase::stoppedForContentDestroyed, this,
            &ScreenShareController::onShareStoppedForContentDestroyed);
    if (auto* wcNew = webcollabNew()) {
        connect(wcNew->getGlintSession(), &Orbic::Webcollab::GlintSession::stateChanged, this,
                &ScreenShareController::webcollabStateChanged);
    }
}

void ScreenShareController::openGlintTargetSelector()
{
    Lattix::Core::Logging::CTraceScope trace("Utils::ScreenShareController::openGlintTargetSelector", __FILE__,
                                             __LINE__, false, "AppLogger");
    if (!m_session)
        return;
    // The webcollab may have appeared since the last state-flag change.
    connectWebcollab();
    if (Orbic::Webcollab::WebcollabNew* wc = webcollabNew()) {
        wc->refreshTargets();
        // The share stays marked as preparing until the selector is destroyed or fails to load.
        wc->setPreparingShare();
    }

    if (!m_shareSelector) {
        const bool onTop = m_window && m_window->alwaysOnTop();
        auto* selector = new QML::GlintShareSelector(m_session, onTop, nullptr);
        // On failure the preparing mark is taken back, so the share is not left waiting.
        if (!selector->loadQML(QLatin1String(KSelectorScene), true)) {
            APP_LOG(4) << "window->loadQML(\"" << KSelectorScene << "\") failed. Returning from failed assertion";
            delete selector;
            if (WebcollabBase* wc = webcollab())
                wc->unsetPreparingShare();
            return;
        }
        m_shareSelector = selector;
        // Reset only for a new selector; it is set further down when opening interrupts a running
        // share.
        m_restartOnCancel = false;
        // Connected once, when made: a selector opened again must not restart the share twice.
        connect(selector, &QML::GlintShareSelector::cancelled, selector, &QObject::deleteLater);
        connect(selector, &QML::GlintShareSelector::cancelled, this, [this]() {
            if (m_restartOnCancel)
                shareSelectorCancelled();
        });
        // Both closing paths delete the selector, which fires the destroyed handlers below.
        connect(selector, &QML::GlintShareSelector::accepted, selector, &QObject::deleteLater);
        connect(selector, &QML::GlintShareSelector::accepted, this, &ScreenShareController::openShareControlPanel);
        if (WebcollabBase* wc = webcollab())
            connect(selector, &QObject::destroyed, wc, &WebcollabBase::unsetPreparingShare);
        connect(selector, &QObject::destroyed, this, &ScreenShareController::shareSelectorDestroyed);
    }

    // Centred only when first shown, so a selector that is already visible keeps its position. For
    // example, a window at x 100 and 800 wide has left 100 and right 899, so a 400-wide selector
    // gets x = 999 / 2 - 200 = 299.
    if (!m_shareSelector->isVisible()) {
        QRect around;
        if (m_window) {
            m_shareSelector->setScreen(m_window->screen());
            around = m_window->geometry();
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            around = screen->availableGeometry();
        }
        m_shareSelector->setPosition((around.left() + around.right()) / 2 - m_shareSelector->width() / 2,
                                     (around.top() + around.bottom()) / 2 - m_shareSelector->height() / 2);
    }
    m_shareSelector->showAndActivate();
    if (Orbic::Webcollab::WindowModel* model = windowModel()) {
        // The id is kept because the QPointer is already empty by the time
        // shareSelectorDestroyed() runs.
        m_selectorWindowId = static_cast<long long>(m_shareSelector->winId());
        model->updateSuppressionList(m_selectorWindowId, true);
    }

    // Once the selector is shown, a running share is suspended and marked to restart on cancel.
    if (webcollab() && webcollab()->getState() == WebcollabBase::Sharing) {
        if (Orbic::Webcollab::WebcollabNew* wc = webcollabNew())
            wc->suspendShare();
        m_restartOnCancel = true;
    }
}

void ScreenShareController::closeGlintTargetSelector()
{
    Lattix::Core::Logging::CTraceScope trace("Utils::ScreenShareController::closeGlintTargetSelector", __FILE__,
                                             __LINE__, false, "AppLogger");
    if (m_shareSelector)
        m_shareSelector->deleteLater();
}

void ScreenShareController::shareSelectorCancelled()
{
    WebcollabBase* wc = webcollab();
    Orbic::Controllers::GlintHandler* handler = m_session ? m_session->getGlintHandler() : nullptr;
    // Acts only on a paused share. The owner restarts it, and anyone else asks for the pass.
    if (!wc || !handler || wc->getState() != WebcollabBase::SharePaused)
        return;
    if (handler->isSessionOwner())
        handler->startShare();
    else
        handler->requestSharePass();
}

void ScreenShareController::shareSelectorDestroyed()
{
    // The id was remembered when the selector was kept out: the guard is already empty here.
    if (Orbic::Webcollab::WindowModel* model = windowModel()) {
        if (m_selectorWindowId != -1)
            model->updateSuppressionList(m_selectorWindowId, false);
    }
    m_selectorWindowId = -1;
}

void ScreenShareController::openShareControlPanel()
{
    if (!m_session)
        return;
    bool created = false;
    // Everything inside runs once per panel; a later call only shows the panel again.
    if (!m_shareControlPanel) {
        auto* panel = new QML::ShareControlPanel(m_session, m_uiHelper, nullptr);
        m_shareControlPanel = panel;
        created = true;
        if (WebcollabBase* wc = webcollab()) {
            connect(wc, &WebcollabBase::glintError, this, &ScreenShareController::onShareStopped);
            connect(wc, &WebcollabBase::shareStopped, this, &ScreenShareController::onShareStopped);
        }
        if (Orbic::Controllers::GlintHandler* handler = m_session->getGlintHandler())
            connect(handler, &Orbic::Controllers::GlintHandler::stoppedOnError, this,
                    &ScreenShareController::onShareStopped);
        // Queued, so the selector opens after the panel's own signal handling has returned.
        connect(panel, &QML::ShareControlPanel::showShareSelector, this,
                &ScreenShareController::openGlintTargetSelector, Qt::QueuedConnection);
        connect(panel, &QObject::destroyed, this, &ScreenShareController::shareControlPanelClosed);
        QScreen* screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
        // Without any screen, the panel is placed against a fixed area of 1024 by 768.
        panel->positionAtTopRight(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    }
    m_shareControlPanel->show();
    // Only a newly made panel is added to the suppression list, so its id goes on once.
    if (created) {
        if (Orbic::Webcollab::WindowModel* model = windowModel()) {
            m_panelWindowId = static_cast<long long>(m_shareControlPanel->winId());
            model->updateSuppressionList(m_panelWindowId, true);
        }
    }
    // The session window is brought forward unless it is minimised.
    if (m_window && m_window->windowState() != Qt::WindowMinimized)
        m_window->showAndActivate();
}

void ScreenShareController::onShareStopped()
{
    // With no panel there is nothing to do, so repeated stop signals after the first one end here.
    if (!m_shareControlPanel)
        return;
    // Every stop or failure ends in the same place: disconnect once, so that one closing is one call.
    if (WebcollabBase* wc = webcollab()) {
        disconnect(wc, &WebcollabBase::glintError, this, &ScreenShareController::onShareStopped);
        disconnect(wc, &WebcollabBase::shareStopped, this, &ScreenShareController::onShareStopped);
    }
    if (m_session && m_session->getGlintHandler())
        disconnect(m_session->getGlintHandler(), &Orbic::Controllers::GlintHandler::stoppedOnError, this,
                   &ScreenShareController::onShareStopped);
    if (Orbic::Webcollab::WindowModel* model = windowModel()) {
        if (m_panelWindowId != -1)
            model->updateSuppressionList(m_panelWindowId, false);
    }
    m_panelWindowId = -1;
    QML::ShareControlPanel* panel = m_shareControlPanel;
    // Disconnected and cleared before closing, so the close does not run
    // shareControlPanelClosed(), which would end the owner's share.
    disconnect(panel, &QObject::destroyed, this, &ScreenShareController::shareControlPanelClosed);
    m_shareControlPanel.clear();
    panel->close();
}

void ScreenShareController::shareControlPanelClosed()
{
    // The user closed the panel: the window comes back into the picture, and the owner's share ends.
    if (Orbic::Webcollab::WindowModel* model = windowModel()) {
        if (m_panelWindowId != -1)
            model->updateSuppressionList(m_panelWindowId, false);
    }
    m_panelWindowId = -1;
    WebcollabBase* wc = webcollab();
    // Ends the share only when this user is the owner and it is still sharing.
    if (wc && wc->isOwner() && wc->getState() == WebcollabBase::Sharing) {
        if (Orbic::Webcollab::WebcollabNew* wcNew = webcollabNew())
            wcNew->endShare();
    }
}

void ScreenShareController::webcollabStateChanged()
{
    Orbic::Webcollab::WebcollabNew* wc = webcollabNew();
    if (!wc)
        return;
    // This glint session state clears any error that is shown.
    if (wc->getGlintSession()->getState() == 3)
        setGlintError(QString());
    // Sharing opens or re-shows the panel, and viewing a share closes any open selector.
    if (wc->getState() == WebcollabBase::Sharing)
        openShareControlPanel();
    else if (wc->getState() == WebcollabBase::ViewingShare)
        closeGlintTargetSelector();
}

void ScreenShareController::onGlinterror(GlintClient::GlintLIBERROR code, GlintClient::ErrorType type)
{
    QString text;
    // Type 0 picks the initiate text, type 1 the connect text, and any other type the start text.
    switch (int(type)) {
    case 0:
        text = StringHelper::getShareInitiateErrorText(code);
        break;
    case 1:
        text = StringHelper::getShareConnectErrorText(code);
        break;
    default:
        text = StringHelper::getShareStartErrorText(code);
        break;
    }
    // A code without a text for its type shows nothing.
    if (text.isEmpty())
        return;
    APP_LOG(2) << QStringLiteral("Showing error for error code %1 and type %2").arg(code).arg(int(type));
    setGlintError(text);
}

void ScreenShareController::onRoomIsClosing(uint seconds)
{
    // Counts whole minutes, rounded down: 150 seconds reads as 2, and anything under 60 seconds
    // reads as 0.
    setGlintError(tr("Your share will close in %1 minute(s) due to inactivity unless you continue using the share "
                     "before that.",
                     "ERROR")
                      .arg(seconds / 60u));
}

void ScreenShareController::onShareStoppedForContentDestroyed()
{
    setGlintError(tr("Unable to continue share, selected application or screen not available.", "ERROR"));
    // The error is set first, then the panel closes as it does for any stop.
    onShareStopped();
}

void ScreenShareController::showSharingNotification()
{
    auto* notice = new QML::WebcollabSharingNotification(nullptr);
    notice->show();
    const QRect area = WindowManager::getAvailableGeometry();
    // Centred in the available area: with left 0, a width of 1920 and a 400-wide notice, x comes
    // out as 760.
    notice->setPosition(area.left() + (area.width() - notice->width()) / 2,
                        area.top() + (area.height() - notice->height()) / 2);
}

void ScreenShareController::setGlintError(const QString& text)
{
    // Emits only on a real change; an empty text clears the error.
    if (m_glintError == text)
        return;
    m_glintError = text;
    emit glintErrorChanged();
}

} // namespace Utils
