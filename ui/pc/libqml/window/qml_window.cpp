#include "qml_window.h"

#include "Utils/logging.h"
#include "Utils/shared_qml_engine.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace QML {

Window::Window(bool alwaysOnTop, bool, QWindow* parent)
    : QQuickView(Utils::SharedQmlEngineHelper::engine(), parent)
    , m_alwaysOnTop(alwaysOnTop)
{
    m_context = new QQmlContext(engine()->rootContext());
    m_context->setContextObject(this);
    setResizeMode(QQuickView::SizeRootObjectToView);
}

Window::~Window()
{
    if (m_context)
        m_context->deleteLater();
}

void Window::setContextProperty(const QString& name, QObject* value)
{
    if (m_context)
        m_context->setContextProperty(name, value);
}

bool Window::loadQML(const QString& url, bool sizeFromRoot)
{
    APP_ASSERT_RETURN_VALUE(m_context, false);
    QQmlComponent* component = new QQmlComponent(engine(), QUrl(url), this);
    if (component->isError()) {
        APP_LOG(4) << "Unable to load " << url << ": " << component->errorString();
        return false;
    }
    QObject* object = component->create(m_context);
    QQuickItem* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        // A scene that compiles but gives no root item is a failure too.
        APP_LOG(4) << "Unable to create the root item of " << url << ": " << component->errorString();
        delete object;
        return false;
    }
    object->setParent(this);
    setContent(QUrl(url), component, object);
    if (sizeFromRoot && item->width() > 0 && item->height() > 0)
        resize(int(item->width()), int(item->height()));
    return true;
}

QObject* Window::rootObjectAsQObject() const
{
    return rootObject();
}

void Window::setWindowTitle2(const QString& title)
{
    if (title == QQuickView::title())
        return;
    setTitle(title);
    emit windowTitle2Changed();
}

QString Window::windowTitle2() const
{
    return title();
}

bool Window::handleClose()
{
    return true;
}

void Window::showAndActivate()
{
    if (windowState() & Qt::WindowMinimized)
        showNormal();
    else
        show();
    raise();
    requestActivate();
}

bool Window::setAlwaysOnTop(bool onTop)
{
    if (m_alwaysOnTop == onTop)
        return true;
    m_alwaysOnTop = onTop;
    const bool wasVisible = isVisible();
    setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        show();
    emit alwaysOnTopChanged(onTop);
    return true;
}

bool Window::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        emit languageChanged();
        break;
    case QEvent::Close:
        if (!handleClose()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QQuickView::event(event);
}

} // namespace QML
