/*
 * Lets the user pick what to share, with a hover tooltip previewing each target. The selector
 * creates the tooltip as a top-level window without a parent and deletes it itself. showTooltip
 * recreates the tooltip if it is gone, copies the session's web collaboration Aero state, sets the
 * target, places the tooltip beside the cursor and shows it. The tooltip hides itself 5 s after
 * its target was last set. Closing the selector turns Aero back on when the collaboration is in
 * the None, Joined or ViewingShare state.
 */
#include "glintshareselector.h"

#include "Utils/logging.h"
#include "Utils/windowmanager.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/WindowInformationObject.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QCursor>
#include <QScreen>
#include <QTimer>

namespace QML {

namespace {

const int KTooltipHideMs = 5000;

Orbic::Webcollab::WebcollabBase* webcollabOf(QObject* session)
{
    auto* comms = qobject_cast<Orbic::Controllers::CommunicationSession*>(session);
    return comms ? comms->getWebCollab() : nullptr;
}

} // namespace

GlintShareSelector::GlintShareSelector(QObject* session, bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, true, parent)
    , m_session(session)
    , m_tooltip(new ShareSelectorTooltip(alwaysOnTop, nullptr))
{
    // Without a session, sessionDeleted is never emitted.
    if (session)
        CONNECT4(session, SIGNAL(destroyed(QObject*)), this, SIGNAL(sessionDeleted()));
    setFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowTitle2(tr("Share"));
}

GlintShareSelector::~GlintShareSelector()
{
    // The tooltip has no parent, so Qt does not delete it with this window; the guarded pointer is
    // null if it is already gone, and deleting null does nothing.
    delete m_tooltip.data();
}

void GlintShareSelector::showTooltip(QObject* previewTarget)
{
    if (!m_tooltip)
        m_tooltip = new ShareSelectorTooltip(alwaysOnTop(), nullptr);
    // Without a communication session, the tooltip keeps its earlier Aero state.
    if (Orbic::Webcollab::WebcollabBase* webcollab = webcollabOf(m_session))
        m_tooltip->setAeroState(webcollab->isAeroSupported(), webcollab->isAeroEnabled());
    m_tooltip->setPreviewTarget(previewTarget);
    // Placement uses the tooltip's size at this point.
    m_tooltip->positionNearCursor();
    m_tooltip->show();
}

void GlintShareSelector::hideTooltip()
{
    if (m_tooltip)
        m_tooltip->hide();
}

void GlintShareSelector::reEnableAero()
{
    Orbic::Webcollab::WebcollabBase* webcollab = webcollabOf(m_session);
    if (!webcollab)
        return;
    // Any other collaboration state leaves Aero as it is.
    const int state = webcollab->getState();
    if (state == Orbic::Webcollab::WebcollabBase::None || state == Orbic::Webcollab::WebcollabBase::Joined
        || state == Orbic::Webcollab::WebcollabBase::ViewingShare)
        webcollab->setAero(true);
}

bool GlintShareSelector::handleClose()
{
    reEnableAero();
    return true;
}

QSize GlintShareSelector::minimumWindowSize() const
{
    return QSize(653, 450);
}

void GlintShareSelector::showEvent(QShowEvent* event)
{
    // The window is fitted to the screen before the base class handles the show.
    Utils::WindowManager::ensureWindowFitsScreen(this, QSize(width(), height()));
    Window::showEvent(event);
}

// --- ShareSelectorTooltip -------------------------------------------------------------------------------------------

ShareSelectorTooltip::ShareSelectorTooltip(bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, true, parent)
    , m_hideTimer(new QTimer(this))
{
    m_hideTimer->setSingleShot(true);
    CONNECT4(m_hideTimer, SIGNAL(timeout()), this, SLOT(hide()));
    setResizeMode(QQuickView::SizeViewToRootObject);
    // These flags replace all existing ones instead of adding to them.
    setFlags(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    APP_CHECK(loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/WebCollab/ShareSelectorTooltip.qml"), true));
}

ShareSelectorTooltip::~ShareSelectorTooltip() = default;

void ShareSelectorTooltip::setPreviewTarget(QObject* target)
{
    if (m_previewTarget != target) {
        m_previewTarget = target;
        emit previewTargetChanged(target);
        emit imageUrlChanged();
    }
    // Every call restarts the 5 s count, even when the target is the same.
    m_hideTimer->start(KTooltipHideMs);
}

QString ShareSelectorTooltip::imageUrl() const
{
    const QString address = QStringLiteral("image://previews/%1/%2");
    if (auto* scraper = qobject_cast<GlintClient::ScrapingObject*>(m_previewTarget)) {
        const QString kind = scraper->getType() == GlintClient::ScrapingObject::Application
            ? QStringLiteral("applications")
            : QStringLiteral("displays");
        return address.arg(kind).arg(scraper->getScrapingTarget());
    }
    if (auto* window = qobject_cast<GlintClient::WindowInformationObject*>(m_previewTarget))
        return address.arg(QStringLiteral("windows")).arg(window->getWindowId());
    // Any other target has no preview address.
    return QString();
}

void ShareSelectorTooltip::setAeroState(bool supported, bool enabled)
{
    // Only a change in the enabled state is signalled; the supported flag is stored silently.
    m_isAeroSupported = supported;
    if (m_isAeroEnabled != enabled) {
        m_isAeroEnabled = enabled;
        emit aeroEnabledChanged();
    }
}

void ShareSelectorTooltip::positionNearCursor()
{
    QScreen* area = screen();
    const QPoint cursor = QCursor::pos(area);
    // Without a screen, a 1024 by 768 area at the origin is assumed.
    const QRect available = area ? area->availableGeometry() : QRect(0, 0, 1024, 768);
    setPosition(placeNearCursor(cursor, available, size()));
}

// The tooltip goes 5 px right of the cursor. If it would overrun the right edge, it moves to the
// left side; if that would pass within 5 px of the left edge, it is held 5 px in and dropped 5 px
// below the cursor. It sits below the cursor when it fits and above otherwise. In a 1024 by 768
// area at the origin, a 200 by 100 tooltip with the cursor at (900, 700) gets dx -205 and dy -100,
// so it lands at (695, 600).
QPoint ShareSelectorTooltip::placeNearCursor(const QPoint& cursor, const QRect& available, const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    // When the cursor lies past the area's corner, its position is counted from that corner;
    // otherwise the raw coordinate is used.
    const int px = cursor.x() > available.x() ? cursor.x() - available.x() : cursor.x();
    const int py = cursor.y() > available.y() ? cursor.y() - available.y() : cursor.y();
    int dx = 5;
    int base = 0;
    if (px + w + 5 > available.width()) {
        dx = -(w + 5);
        if (px + dx < 5) {
            dx = 5 - px;
            base = 5;
        }
    }
    const int dy = py + h + base <= available.height() ? base : -(h + base);
    return cursor + QPoint(dx, dy);
}

} // namespace QML
