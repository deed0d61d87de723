/*
 * Implements ScrapingObjectManager and ScrapingObject on top of the CaptureEngine singleton. The
 * async calls and getScrape go through request, which records the request and then either holds it
 * or queues a capture. The immediate getters call capture directly on the calling thread and are
 * neither recorded nor held. ScrapingObject's type value is the engine's kind key: 1 window, 2
 * application, 3 display.
 */
#include "capture_engine.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/ScrapingObjectManager.h>

#include <QGuiApplication>
#include <QScreen>

namespace GlintClient {

QSharedPointer<Future<QImage>> ScrapingObjectManager::asyncGetWindowImage(qint64 windowId)
{
    return Detail::CaptureEngine::instance().request(ScrapingObject::Window, windowId);
}

QSharedPointer<Future<QImage>> ScrapingObjectManager::asyncGetApplicationImage(qint64 processId)
{
    return Detail::CaptureEngine::instance().request(ScrapingObject::Application, processId);
}

QSharedPointer<Future<QImage>> ScrapingObjectManager::asyncGetDisplayImage(qint64 displayId)
{
    return Detail::CaptureEngine::instance().request(ScrapingObject::Display, displayId);
}

QImage ScrapingObjectManager::getWindowImage(quint64 windowId)
{
    // The unsigned id is cast to qint64 so it forms the same key as ids set through the driver.
    return Detail::CaptureEngine::instance().capture(ScrapingObject::Window, qint64(windowId));
}

QImage ScrapingObjectManager::getApplicationImage(quint64 processId)
{
    return Detail::CaptureEngine::instance().capture(ScrapingObject::Application, qint64(processId));
}

QImage ScrapingObjectManager::getDisplayImage(quint64 displayId)
{
    return Detail::CaptureEngine::instance().capture(ScrapingObject::Display, qint64(displayId));
}

double ScrapingObjectManager::getScalingFactor(WId nativeWindow)
{
    // Without a GUI application there are no windows or screens to ask, so the ratio is 1.0.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 1.0;
    for (QWindow* window : QGuiApplication::allWindows()) {
        // handle(): only windows that already have a native window; winId() would create one otherwise.
        if (window->handle() && window->winId() == nativeWindow)
            return window->devicePixelRatio();
    }
    // An unknown native window falls back to the primary screen's ratio, and to 1.0 when there is
    // no screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

ScrapingObject::ScrapingObject(Type type, qint64 target, const QString& name, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_target(target)
    , m_name(name)
{
}

ScrapingObject::~ScrapingObject() = default;

void ScrapingObject::setName(const QString& name)
{
    // Assigning the same name emits nothing, so bindings on name are not re-evaluated.
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

QSharedPointer<Future<QImage>> ScrapingObject::getScrape() const
{
    // Every call starts a new capture and returns a new future; nothing is cached between calls.
    return Detail::CaptureEngine::instance().request(m_type, m_target);
}

} // namespace GlintClient
