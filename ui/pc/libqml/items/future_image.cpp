/*
 * A reload asks the capture library for a future image of the current source. setImage follows
 * that future, repainting and signalling once it succeeds or fails, and paint draws its result.
 * When reloadInterval is above zero, each success restarts a single-shot timer that calls reload
 * again. Captures therefore repeat only while they keep succeeding.
 */
#include "future_image.h"

#include "Utils/logging.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/ScrapingObjectManager.h>

#include <QPainter>
#include <QTimer>

FutureImage::FutureImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_reloadTimer(new QTimer(this))
{
    // Function-local statics register these types once per process, whichever item is created
    // first.
    static const int sourceType = qRegisterMetaType<ImageSource>("ImageSource");
    static const int futureType = qRegisterMetaType<QSharedPointer<GlintClient::Future<QImage>>>(
        "QSharedPointer<GlintClient::Future<QImage>>");
    Q_UNUSED(sourceType)
    Q_UNUSED(futureType)

    m_reloadTimer->setObjectName(QStringLiteral("reloadTimer"));
    m_reloadTimer->setSingleShot(true);
    // An interval of 0 means no repeated capture, since doUpdate starts the timer only for
    // intervals above 0.
    m_reloadTimer->setInterval(0);
    // Both outcomes change imageLoaded, so each also announces that.
    CONNECT3(this, this, SIGNAL(loadingFailed()), SIGNAL(imageLoadedChanged()));
    CONNECT3(this, this, SIGNAL(loadingSuccess()), SIGNAL(imageLoadedChanged()));
    CONNECT3(this, m_reloadTimer, SIGNAL(timeout()), SLOT(reload()));
}

FutureImage::~FutureImage()
{
    // A future that outlives the item must no longer signal it.
    if (m_future)
        m_future->disconnect(this);
}

bool FutureImage::imageLoaded() const
{
    return m_future && m_future->getState() == GlintClient::FutureBase::Succeeded;
}

int FutureImage::reloadInterval() const
{
    return m_reloadTimer->interval();
}

void FutureImage::setBackgroundColor(QColor color)
{
    if (color != m_backgroundColor) {
        m_backgroundColor = color;
        emit backgroundColorChanged();
    }
    // Runs even when the colour is unchanged, so with a source and an interval set it also
    // restarts the reload timer.
    doUpdate();
}

void FutureImage::setReloadInterval(int milliseconds)
{
    if (milliseconds == m_reloadTimer->interval())
        return;
    // A running timer keeps the interval it was started with.
    m_reloadTimer->setInterval(milliseconds);
    emit reloadIntervalChanged();
}

void FutureImage::loadFromSource(ImageSource source)
{
    m_ImageSource = source;
    reload();
}

void FutureImage::loadWindowImage(qlonglong windowId)
{
    ImageSource source;
    source.type = ImageSource::Window;
    source.id = windowId;
    loadFromSource(source);
}

void FutureImage::loadApplicationImage(qlonglong pid)
{
    ImageSource source;
    source.type = ImageSource::Application;
    source.id = pid;
    loadFromSource(source);
}

void FutureImage::loadDisplayImage(qlonglong windowId)
{
    ImageSource source;
    source.type = ImageSource::Display;
    source.id = windowId;
    loadFromSource(source);
}

void FutureImage::loadFromScraper(QObject* object)
{
    ImageSource source;
    source.type = ImageSource::Scraper;
    source.id = qint64(reinterpret_cast<quintptr>(object));
    source.object = object;
    loadFromSource(source);
}

void FutureImage::reload()
{
    APP_ASSERT_RETURN(m_ImageSource.type != ImageSource::Unavailable);

    QSharedPointer<GlintClient::Future<QImage>> future;
    // type is an int, so values outside the enum reach the default case.
    switch (m_ImageSource.type) {
    case ImageSource::Window:
        future = GlintClient::ScrapingObjectManager::asyncGetWindowImage(m_ImageSource.id);
        break;
    case ImageSource::Application:
        future = GlintClient::ScrapingObjectManager::asyncGetApplicationImage(m_ImageSource.id);
        break;
    case ImageSource::Display:
        future = GlintClient::ScrapingObjectManager::asyncGetDisplayImage(m_ImageSource.id);
        break;
    case ImageSource::Scraper: {
        // The capture object may be gone by the time the reload timer fires.
        auto* scraper = qobject_cast<GlintClient::ScrapingObject*>(m_ImageSource.object.data());
        APP_ASSERT_RETURN(scraper);
        future = scraper->getScrape();
        break;
    }
    default:
        APP_LOG(4) << "Unknown image source type " << m_ImageSource.type;
        return;
    }
    // A null future from the library still goes through setImage, which then drops the old
    // picture.
    setImage(future);
}

void FutureImage::setImage(QSharedPointer<GlintClient::Future<QImage>> future)
{
    if (m_future)
        m_future->disconnect(this);
    m_future = future;

    // A null future keeps -1 and matches neither branch below: only imageLoadedChanged is emitted,
    // and imageLoaded reads false.
    int state = -1; // no capture at all
    if (m_future) {
        // The library may finish the capture on its own thread at any moment: the state is read and the signals
        // are connected under the future's mutex, so a completion is either seen here or signalled afterwards.
        QMutexLocker lock(m_future->mutex());
        state = m_future->getState();
        // Only a pending future needs connections; one that has already finished is handled just
        // below.
        if (state == GlintClient::FutureBase::Pending) {
            CONNECT3(this, m_future.data(), SIGNAL(success()), SLOT(doUpdate()));
            CONNECT3(this, m_future.data(), SIGNAL(success()), SIGNAL(loadingSuccess()));
            CONNECT3(this, m_future.data(), SIGNAL(failure()), SIGNAL(loadingFailed()));
        }
    }

    // The lock ended with its block, so these signals are emitted without holding the future's
    // mutex.
    if (state == GlintClient::FutureBase::Succeeded) {
        doUpdate();
        emit loadingSuccess();
    } else if (state == GlintClient::FutureBase::Failed) {
        emit loadingFailed();
    }
    // Emitted for every new future, so during a reload imageLoaded reads false until the capture
    // succeeds.
    emit imageLoadedChanged();
}

void FutureImage::doUpdate()
{
    update();
    // The next capture follows one interval after this one succeeded; a failed capture ends the cycle.
    if (m_ImageSource.type != ImageSource::Unavailable && m_reloadTimer->interval() > 0)
        m_reloadTimer->start();
}

void FutureImage::paint(QPainter* painter)
{
    const int w = int(width());
    const int h = int(height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->fillRect(QRect(0, 0, w, h), m_backgroundColor);

    // The background is painted even when there is no picture yet.
    if (!m_future || m_future->getState() != GlintClient::FutureBase::Succeeded)
        return;
    // result() copies the picture (implicitly shared) while it holds the future's mutex.
    const QImage picture = m_future->result();
    if (picture.isNull())
        return;
    // For a 200 x 100 item and a 400 x 300 picture the target is 133 x 100; centring it on (99,
    // 49) puts its left edge at 33 and its top at 0. Smaller pictures are scaled up the same way.
    QRect target(QPoint(0, 0), picture.size().scaled(QSize(w, h), Qt::KeepAspectRatio));
    target.moveCenter(QPoint((w - 1) / 2, (h - 1) / 2));
    painter->drawImage(target, picture);
}
