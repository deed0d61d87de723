#include "capture_engine.h"

#include <Lattix/Core/Logging.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace GlintClient {
namespace Detail {

namespace {

// Applications have no capture of their own here: a placeholder picture, the same for the same process.
QImage applicationPlaceholder(qint64 processId)
{
    QImage picture(320, 200, QImage::Format_ARGB32_Premultiplied);
    const int hue = int(quint64(processId) * 47 % 360);
    picture.fill(QColor::fromHsv(hue, 90, 200));
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 320, 24), QColor::fromHsv(hue, 140, 120));
    painter.fillRect(QRect(16, 40, 288, 144), Qt::white);
    return picture;
}

} // namespace

CaptureEngine::CaptureEngine()
{
    // One thread of the library's own finishes every capture, in the order they were taken.
    m_captureThread.setMaxThreadCount(1);
    m_captureThread.setExpiryTimeout(-1);
}

CaptureEngine::~CaptureEngine()
{
    m_captureThread.waitForDone();
}

CaptureEngine& CaptureEngine::instance()
{
    static CaptureEngine engine;
    return engine;
}

void CaptureEngine::reset()
{
    m_captureThread.waitForDone();
    images.clear();
    failing.clear();
    hold = false;
    finishOnCaptureThread = true;
    requests.clear();
    held.clear();
}

QSharedPointer<Future<QImage>> CaptureEngine::request(int kind, qint64 id)
{
    QSharedPointer<Future<QImage>> future = createImageFuture();
    const Key key(kind, id);
    requests.append(key);
    if (hold)
        held.append(Held{key, future});
    else
        start(key, future);
    return future;
}

void CaptureEngine::start(const Key& key, const QSharedPointer<Future<QImage>>& future)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        future->reportFailure();
        return;
    }
    // Never inside the call that asked: the picture is taken on a later pass of the GUI thread's event loop.
    QMetaObject::invokeMethod(
        app, [this, key, future]() { finish(future, capture(key.first, key.second)); }, Qt::QueuedConnection);
}

void CaptureEngine::finish(const QSharedPointer<Future<QImage>>& future, const QImage& picture)
{
    auto work = [future, picture]() {
        if (picture.isNull())
            future->reportFailure();
        else
            future->reportResult(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    };
    if (finishOnCaptureThread)
        m_captureThread.start(work);
    else
        work();
}

QImage CaptureEngine::capture(int kind, qint64 id) const
{
    const Key key(kind, id);
    if (failing.contains(key))
        return QImage();
    const auto given = images.constFind(key);
    if (given != images.constEnd())
        return given.value();

    switch (kind) {
    case 1: { // a window of this display
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            return QImage();
        // Only windows the display knows: asking for an unknown id would upset the window system.
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle() && qint64(window->winId()) == id && window->isExposed() && window->screen())
                return window->screen()->grabWindow(window->winId()).toImage();
        }
        return QImage();
    }
    case 2: {
        // The program itself: its largest window on the display.
        if (id == QCoreApplication::applicationPid()
            && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            QWindow* largest = nullptr;
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                if (!window->handle() || !window->isExposed() || !window->screen()
                    || window->flags().testFlag(Qt::ToolTip))
                    continue;
                if (!largest || window->width() * window->height() > largest->width() * largest->height())
                    largest = window;
            }
            if (largest)
                return largest->screen()->grabWindow(largest->winId()).toImage();
        }
        return applicationPlaceholder(id);
    }
    case 3: { // a display, by its index
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            return QImage();
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (id < 0 || id >= screens.size())
            return QImage();
        return screens.at(int(id))->grabWindow(0).toImage();
    }
    default:
        LATTIX_LOG(3, "AppLogger") << "Unknown capture source kind " << kind;
        return QImage();
    }
}

} // namespace Detail
} // namespace GlintClient
