#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlIncubationController>
#include <QQmlIncubator>
#include <QUrl>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

namespace QML {

// Makes a scene without holding the GUI thread for long: the scene is compiled off the GUI thread and its objects
// are created in slices of a few milliseconds, each slice an event of its own, so input, timers and the session's
// own work go on in between. finished() comes once, from the event loop, with the root object or with the errors
// logged. Deleting the incubator stops the making and deletes what was made so far.
class SceneIncubator : public QObject
{
    Q_OBJECT

public:
    SceneIncubator(QQmlEngine* engine, const QUrl& url, QQmlContext* context, QObject* parent = nullptr);
    ~SceneIncubator() override;

    // Starts (once); the first slice runs from the event loop.
    void start();
    // Whether the making is done, well or not.
    bool isFinished() const { return m_finished; }
    // After finished(true): the compiled scene (a child of the incubator until taken) and the root object (owned by
    // the caller from then on).
    QQmlComponent* takeComponent();
    QObject* takeObject();

    // The longest a slice of object creation runs before it gives the event loop back (ms).
    static int sliceMilliseconds() { return KSliceMs; }

signals:
    void finished(bool ok);

private:
    static const int KSliceMs = 8;

    // Creates objects only when asked: the incubator's own slices are the only ones that run.
    class Driver : public QQmlIncubationController
    {
    };
    class Incubator : public QQmlIncubator
    {
    public:
        explicit Incubator(SceneIncubator* owner)
            : QQmlIncubator(QQmlIncubator::Asynchronous)
            , m_owner(owner)
        {
        }

    protected:
        void statusChanged(Status status) override;

    private:
        SceneIncubator* m_owner;
    };

    void componentStatusChanged();
    void scheduleSlice();
    void slice();
    void finish(bool ok);
    void releaseDriver();

    QPointer<QQmlEngine> m_engine;
    QUrl m_url;
    QPointer<QQmlContext> m_context;
    QQmlComponent* m_component = nullptr;
    Incubator m_incubator;
    Driver m_driver;
    bool m_started = false;
    bool m_sliceScheduled = false;
    bool m_finished = false;
    QPointer<QObject> m_object;
};

} // namespace QML
