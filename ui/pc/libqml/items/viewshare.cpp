/*
 * Shows a share of the older web collaboration in a QML item. The constructor takes the controller
 * and the session's content signals, then queues a first lookup of the current view's content.
 * showContent either waits for valid content or makes a TFrameViewer for the matching share and
 * links its remote frame buffer to onModified, which keeps the last acceptable picture in m_frame
 * for paint. m_waiting is set when showContent finds no valid content and cleared only when
 * someone else's content closes. The destructor hands the share to the global share manager's
 * cleanup before deleting the viewer.
 */
#include "libqml/items/viewshare.h"

#include "libqml/items/viewshareglint.h"
#include "Utils/logging.h"

#include <QPainter>

namespace QML {

using Orbic::Webcollab::TFrameViewer;
using Orbic::Webcollab::WebcollabControllerOld;

ViewShare::ViewShare(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_controller(WebcollabControllerOld::Get())
{
    setFlag(ItemHasContents, true);
    if (m_controller)
        connect(m_controller.data(), &QObject::destroyed, this, &ViewShare::webcollabControllerDestroyed);
    if (TSessionContent* content = TSessionMgr::Get()->content()) {
        connect(content, &TSessionContent::sigContentOpened, this, &ViewShare::onContentOpened);
        connect(content, &TSessionContent::sigContentClosed, this, &ViewShare::onContentClosed);
    }
    // Queued, so the first lookup runs from the event loop after construction rather than inside
    // the constructor.
    QMetaObject::invokeMethod(this, "onManagerReady", Qt::QueuedConnection, Q_ARG(bool, true));
}

ViewShare::~ViewShare()
{
    // fgAppShare may be null; with an active share the item's own cleanup runs, otherwise a
    // manager still running gets Cleanup(false).
    if (TAppShareMgr* manager = TAppShareMgr::fgAppShare) {
        if (manager->activeShare())
            CleanUpShare();
        else if (manager->running())
            manager->Cleanup(false);
    }
    m_waiting = false;
    delete m_viewer;
    m_viewer = nullptr;
}

void ViewShare::webcollabControllerDestroyed()
{
    m_controller = nullptr;
}

void ViewShare::onManagerReady(bool ready)
{
    if (ready)
        getContentItem();
}

void ViewShare::getContentItem()
{
    if (m_controller) {
        const QString view = m_controller->getCurrentViewID();
        const QHash<QString, TContentItem> items = m_controller->contentItems();
        // The content is kept only when the current view id is non-empty and names one of the
        // controller's items; otherwise m_content keeps its earlier value and showContent decides
        // whether to wait.
        if (!view.isEmpty() && items.contains(view))
            m_content = items.value(view);
    }
    showContent();
}

void ViewShare::onContentOpened(TContentItem item)
{
    // Content is taken only while the item waits; before the first lookup and after someone else's
    // content closed, openings are ignored.
    if (!m_waiting)
        return;
    m_content = item;
    showContent();
}

void ViewShare::onContentClosed(TContentItem item)
{
    // Any closing deactivates the viewer, but only content created by someone else stops the
    // waiting and ends the session; the user's own content, or content without a creator, leaves
    // the state as it was.
    if (m_viewer)
        m_viewer->deactivate();
    TSessionUser* creator = item.creator();
    if (creator && !creator->IsMe()) {
        m_waiting = false;
        emit endSession();
    }
}

bool ViewShare::contentIsSomeoneElses() const
{
    // Invalid content, or content without a creator, does not count as someone else's.
    TSessionUser* creator = m_content.creator();
    return m_content.isValid() && creator && !creator->IsMe();
}

bool ViewShare::showContent()
{
    // Without valid content the item waits and reports false; every other path returns true, even
    // when no share is found or the share is the user's own.
    if (!m_content.isValid()) {
        m_waiting = true;
        return false;
    }
    TAppShareMgr* manager = TAppShareMgr::fgAppShare;
    // The share is looked up by the content's context as a viewer share; none found means nothing
    // is shown yet.
    m_share = manager ? manager->fromContext(m_content.context(), eAppShareViewer) : nullptr;
    if (!m_share)
        return true;

    TSessionMgr* session = TSessionMgr::Get();
    if (contentIsSomeoneElses()) {
        // The floor holder's group looks at what the floor holder looks at.
        if (session->IsFloorHolder() && session->followsFloorHolder() && m_controller) {
            // The controller's copy of the same content is made active only when it differs from
            // the content the user's group has active, so an item already active is not set again.
            TContentItem own = m_controller->contentItems().value(m_content.id());
            if (own.isValid() && own.id() != session->GetMyGroup()->GetActiveContent().id())
                own.setActive();
        }
        m_share->requestBaseline();
    }
    // The user's own share is not shown back to them.
    if (m_share->ownerIdentity() == session->content()->myIdentity())
        return true;

    // A viewer made earlier (for content that opened while waiting) gives way to the new one.
    delete m_viewer;
    // The viewer starts at the item's current size truncated to whole pixels; geometryChanged
    // keeps it in step afterwards.
    const QSize size{int(width()), int(height())};
    m_viewer = new TFrameViewer(m_share, Orbic::Webcollab::ShareZoomFit, nullptr);
    m_viewer->setId(m_share->id());
    m_viewer->setScaleToViewer(true);
    // UniqueConnection keeps a repeated call for the same share from connecting onModified twice.
    connect(m_share->remoteFrameBuffer(), &TRemoteFrameBuffer::modified, this, &ViewShare::onModified,
            Qt::UniqueConnection);
    m_viewer->resize(size);
    m_viewer->activate(size);
    m_viewer->setFocus(Qt::ActiveWindowFocusReason);
    m_share->linkData()->setName(QStringLiteral("MyShare"));
    emit shareStarted();
    return true;
}

void ViewShare::onModified()
{
    // sender() is set only when this runs from a signal; a direct call gets null and returns.
    auto* buffer = qobject_cast<TRemoteFrameBuffer*>(sender());
    // Pictures of a share shown earlier are no longer this item's.
    if (!buffer || !m_share || buffer != m_share->remoteFrameBuffer())
        return;
    const QImage frame = buffer->buffer();
    // Empty and oversized pictures use the same limit and reasons as ViewShareGlint, so m_frame
    // keeps the last good picture.
    if (frame.isNull() || frame.width() < 1 || frame.height() < 1) {
        APP_LOG(3) << "Skipping an empty share frame";
        emit frameSkipped(QStringLiteral("empty"));
        return;
    }
    if (frame.width() > ViewShareGlint::KMaximumFrameSide || frame.height() > ViewShareGlint::KMaximumFrameSide) {
        APP_LOG(3) << "Skipping a share frame of " << frame.width() << "x" << frame.height();
        emit frameSkipped(QStringLiteral("too large"));
        return;
    }
    m_frame = frame;
    update();
}

void ViewShare::resizeViewShare(int w, int h)
{
    // Only a viewer on someone else's content is resized; if the viewer ends up 800 by 450 the
    // ratio is 1.777…, and aspectRatioChanged goes out only when that differs from the stored
    // ratio.
    if (!m_viewer || !contentIsSomeoneElses())
        return;
    m_viewer->resizeViewer(QSize(w, h));
    // A viewer without height has no shape: the ratio stays.
    if (m_viewer->width() <= 0 || m_viewer->height() <= 0)
        return;
    const double ratio = double(m_viewer->width()) / double(m_viewer->height());
    if (!qFuzzyCompare(ratio, m_aspectRatio)) {
        m_aspectRatio = ratio;
        emit aspectRatioChanged();
    }
}

void ViewShare::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    // Sizes are rounded here, while the viewer's first size in showContent is truncated.
    if (m_viewer)
        m_viewer->resize(QSize(qRound(newGeometry.width()), qRound(newGeometry.height())));
}

void ViewShare::CleanUpShare()
{
    TAppShareMgr* global = TAppShareMgr::fgAppShare;
    // Cleanup needs valid content, a share, a live controller with its own share manager and the
    // global manager; then the global manager stops and deletes its own active share.
    if (!m_content.isValid() || !m_share || !m_controller || !m_controller->getAppShareMgr() || !global)
        return;
    global->Stop(true);
    global->deleteAppShare(global->activeShare());
}

void ViewShare::paint(QPainter* painter)
{
    // Nothing is painted for an empty item; otherwise the grey background is filled and the
    // picture placed by ViewShareGlint::targetRect, which gives an empty rectangle before the
    // first picture, so only the background shows.
    const QRect r(0, 0, int(width()), int(height()));
    if (r.isEmpty())
        return;
    painter->fillRect(r, Qt::lightGray);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target = ViewShareGlint::targetRect(m_frame.size(), QSizeF(width(), height()));
    if (!target.isEmpty())
        painter->drawImage(target, m_frame);
}

} // namespace QML
