/*
 * Paints the frames a web collaboration sends. setWebCollab links the object's frameChanged signal
 * to shareImageReady, which drops empty or oversized frames, keeps the last good one and announces
 * the share's start once. paint fills the background and draws that frame where targetRect puts
 * it. resizeViewShare only updates the aspect ratio and asks for a repaint.
 */
#include "libqml/items/viewshareglint.h"

#include "Utils/logging.h"

#include <Orbic/Webcollab/WebcollabBase.h>

#include <QPainter>
#include <QtMath>

namespace QML {

ViewShareGlint::ViewShareGlint(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    APP_LOG(2) << "QML::ViewShareGlint::ViewShareGlint";
}

ViewShareGlint::~ViewShareGlint()
{
    APP_LOG(2) << "QML::ViewShareGlint::~ViewShareGlint";
}

QObject* ViewShareGlint::webcollab() const
{
    return m_webcollab;
}

void ViewShareGlint::setWebCollab(QObject* wc)
{
    APP_LOG(2) << "QML::ViewShareGlint::setWebCollab";
    // An object that is not a WebcollabBase clears the source: m_webcollab becomes null and the
    // earlier one is disconnected.
    auto* webcollab = qobject_cast<Orbic::Webcollab::WebcollabBase*>(wc);
    // One source at a time: a frame of an earlier web collaboration is not this share's.
    if (m_webcollab && m_webcollab != webcollab)
        disconnect(m_webcollab, nullptr, this, nullptr);
    m_webcollab = webcollab;
    if (webcollab) {
        connect(webcollab, &Orbic::Webcollab::WebcollabBase::frameChanged, this, &ViewShareGlint::shareImageReady,
                Qt::UniqueConnection);
    }
}

void ViewShareGlint::shareImageReady(QImage frame)
{
    if (frame.isNull() || frame.width() < 1 || frame.height() < 1) {
        APP_LOG(3) << "Skipping an empty share frame";
        emit frameSkipped(QStringLiteral("empty"));
        return;
    }
    if (frame.width() > KMaximumFrameSide || frame.height() > KMaximumFrameSide) {
        APP_LOG(3) << "Skipping a share frame of " << frame.width() << "x" << frame.height();
        emit frameSkipped(QStringLiteral("too large"));
        return;
    }
    m_frame = frame;
    // shareStarted goes out with the first accepted frame only; skipped frames never start the
    // share.
    if (!m_started) {
        m_started = true;
        emit shareStarted();
    }
    update();
}

void ViewShareGlint::resizeViewShare(int w, int h)
{
    APP_LOG(2) << "QML::ViewShareGlint::resizeViewShare";
    // A side of zero has no shape: the ratio stays.
    if (w <= 0 || h <= 0)
        return;
    // For example 1280 by 720 gives 1.777…; the signal fires only when that differs from the
    // stored ratio, which starts at 1.0, but the repaint is requested either way.
    const double ratio = double(w) / double(h);
    if (!qFuzzyCompare(ratio, m_aspectRatio)) {
        m_aspectRatio = ratio;
        emit aspectRatioChanged();
    }
    update();
}

void ViewShareGlint::setBackgroundColor(QColor color)
{
    m_backgroundColor = color;
}

QRect ViewShareGlint::targetRect(const QSize& frame, const QSizeF& item)
{
    const QRect r(0, 0, int(item.width()), int(item.height()));
    if (r.isEmpty() || frame.isEmpty())
        return QRect();
    // fit is the largest size of the frame's shape that lies inside the item.
    const QSize fit = frame.scaled(r.size(), Qt::KeepAspectRatio);
    QRect target;
    // A frame larger than the item on either side shrinks to fit; a smaller one grows, but at most
    // four times per side: a 100 by 50 frame in an 800 by 600 item becomes 400 by 200, not 800 by
    // 400.
    if (frame.width() > r.width() || frame.height() > r.height()) {
        target = QRect(r.topLeft(), fit);
    } else {
        const QSize four(frame.width() * 4, frame.height() * 4);
        target = QRect(QPoint(0, 0), QSize(qMin(four.width(), fit.width()), qMin(four.height(), fit.height())));
    }
    // QRect's right() and bottom() are one less than width and height, so in an 800 by 600 item
    // the target is centred on 399, 299.
    target.moveCenter(QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2));
    return target;
}

void ViewShareGlint::paint(QPainter* painter)
{
    const QRect r(0, 0, int(width()), int(height()));
    if (r.isEmpty())
        return;
    painter->fillRect(r, m_backgroundColor);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target = targetRect(m_frame.size(), QSizeF(width(), height()));
    if (!target.isEmpty())
        painter->drawImage(target, m_frame);
}

} // namespace QML
