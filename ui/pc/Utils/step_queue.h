#pragma once

// A long piece of GUI-thread work cut into named steps, each run as its own event from the event loop, in the order
// added, so that input and painting come in between. The steps depend on a guard object (the session they build
// on): once it is gone, or cancel() was called, the remaining steps are dropped and never run.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace Utils {

class StepQueue : public QObject
{
    Q_OBJECT

public:
    // `guard` may be null: then only cancel() or the queue's deletion stop the steps.
    explicit StepQueue(QObject* guard = nullptr, QObject* parent = nullptr);
    ~StepQueue() override;

    // Adds a step after those already queued.
    void add(const QString& name, std::function<void()> step);
    // Adds a step to run right after the one running now (a step that found more to do than one event should do).
    void addNext(const QString& name, std::function<void()> step);

    // Runs the first step in an event of its own, the next one in the event after that, and so on.
    void start();
    // Drops the steps not yet run; the one running, if any, completes. Emits cancelled() once, when steps were left.
    void cancel();

    // Started and neither finished nor cancelled.
    bool isRunning() const { return m_started && !m_done; }
    bool isCancelled() const { return m_cancelled; }
    // The names of the steps still to run, in order.
    QStringList pendingSteps() const;
    // The name of the step running now; empty between steps.
    QString currentStep() const { return m_current; }

signals:
    void stepFinished(const QString& name);
    // Every step has run.
    void finished();
    // The remaining steps were dropped (cancel(), or the guard went).
    void cancelled();

private:
    void schedule();
    void runNext();
    // Ends the queue when its guard went or no step is left; whether it ended.
    bool endIfOver();

    struct Step
    {
        QString name;
        std::function<void()> run;
    };
    QList<Step> m_steps;
    QPointer<QObject> m_guard;
    const bool m_guarded;
    QString m_current;
    int m_nextInsertion = 0;
    bool m_started = false;
    bool m_scheduled = false;
    bool m_done = false;
    bool m_cancelled = false;
};

} // namespace Utils
