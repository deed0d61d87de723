#include "scene_incubator.h"

#include "Utils/logging.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

namespace QML {

namespace {

void logErrors(const QList<QQmlError>& errors)
{
    for (const QQmlError& error : errors)
        qDebug() << error.toString();
}

} // namespace

SceneIncubator::SceneIncubator(QQmlEngine* engine, const QUrl& url, QQmlContext* context, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_url(url)
    , m_context(context)
    , m_incubator(this)
{
}

SceneIncubator::~SceneIncubator()
{
    // An unfinished scene goes with the incubator, before the controller that drives it.
    m_incubator.clear();
    releaseDriver();
    delete m_object.data();
}

void SceneIncubator::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_engine) {
        APP_LOG(4) << "No QML engine to make " << m_url.toString() << " with";
        QTimer::singleShot(0, this, [this]() { finish(false); });
        return;
    }
    // Compiled on the loader's thread; a scene compiled before is ready at once.
    m_component = new QQmlComponent(m_engine, m_url, QQmlComponent::Asynchronous, this);
    if (m_component->isLoading()) {
        connect(m_component, &QQmlComponent::statusChanged, this, &SceneIncubator::componentStatusChanged);
        return;
    }
    // Even a scene that is ready makes its objects from the event loop.
    QTimer::singleShot(0, this, &SceneIncubator::componentStatusChanged);
}

void SceneIncubator::componentStatusChanged()
{
    if (!m_component || m_component->isLoading() || m_incubator.status() != QQmlIncubator::Null || m_finished)
        return;
    if (!m_component->isReady()) {
        qDebug() << m_component->errorString();
        logErrors(m_component->errors());
        APP_LOG(4) << "Unable to load the scene " << m_url.toString();
        finish(false);
        return;
    }
    // Without an incubation controller the engine would make the whole scene at once.
    if (!m_engine->incubationController())
        m_engine->setIncubationController(&m_driver);
    QQmlContext* context = m_context ? m_context.data() : m_engine->rootContext();
    m_component->create(m_incubator, context);
    if (m_incubator.isLoading())
        scheduleSlice();
}

void SceneIncubator::scheduleSlice()
{
    if (m_sliceScheduled || m_finished)
        return;
    m_sliceScheduled = true;
    QTimer::singleShot(0, this, &SceneIncubator::slice);
}

void SceneIncubator::slice()
{
    m_sliceScheduled = false;
    if (m_finished || !m_incubator.isLoading())
        return;
    QQmlIncubationController* controller = m_engine ? m_engine->incubationController() : nullptr;
    if (!controller) {
        // Another window took its controller away with it: ours drives the rest.
        m_engine->setIncubationController(&m_driver);
        controller = &m_driver;
    }
    controller->incubateFor(KSliceMs);
    if (m_incubator.isLoading())
        scheduleSlice();
}

void SceneIncubator::Incubator::statusChanged(Status status)
{
    if (status == Loading || status == Null)
        return;
    // Called from inside a slice: the owner hears of it from the event loop, where it may delete the incubator.
    SceneIncubator* owner = m_owner;
    const bool ok = status == Ready;
    QTimer::singleShot(0, owner, [owner, ok]() { owner->finish(ok); });
}

void SceneIncubator::finish(bool ok)
{
    if (m_finished)
        return;
    m_finished = true;
    releaseDriver();
    if (ok && m_incubator.isReady()) {
        m_object = m_incubator.object();
    } else {
        if (m_incubator.isError()) {
            logErrors(m_incubator.errors());
            APP_LOG(4) << "Unable to create the root object of " << m_url.toString();
        }
        ok = false;
    }
    emit finished(ok);
}

void SceneIncubator::releaseDriver()
{
    if (m_engine && m_engine->incubationController() == &m_driver)
        m_engine->setIncubationController(nullptr);
}

QQmlComponent* SceneIncubator::takeComponent()
{
    QQmlComponent* component = m_component;
    m_component = nullptr;
    return component;
}

QObject* SceneIncubator::takeObject()
{
    QObject* object = m_object.data();
    m_object.clear();
    return object;
}

} // namespace QML
