/*
 * Runs queued closures one per event-loop turn. schedule posts a single queued call to runNext,
 * which takes the first step, runs it, reports it and posts the next. m_done ends everything:
 * cancel sets it, the guard's destruction sets it (through destroyed or the QPointer check in
 * endIfOver), and an emptied list sets it. After that, add, addNext, start and schedule do
 * nothing.
 */
#include "Utils/step_queue.h"

namespace Utils {

StepQueue::StepQueue(QObject* guard, QObject* parent)
    : QObject(parent)
    , m_guard(guard)
    , m_guarded(guard != nullptr)
{
    if (guard)
        connect(guard, &QObject::destroyed, this, &StepQueue::cancel);
}

StepQueue::~StepQueue() = default;

void StepQueue::add(const QString& name, std::function<void()> step)
{
    if (m_done)
        return;
    m_steps.append(Step{name, std::move(step)});
}

void StepQueue::addNext(const QString& name, std::function<void()> step)
{
    if (m_done)
        return;
    // Several follow-ups of one step keep the order they were added in.
    const int at = m_current.isEmpty() ? 0 : qMin(m_nextInsertion++, m_steps.size());
    m_steps.insert(at, Step{name, std::move(step)});
}

void StepQueue::start()
{
    if (m_started || m_done)
        return;
    m_started = true;
    schedule();
}

void StepQueue::cancel()
{
    if (m_done)
        return;
    m_done = true;
    m_cancelled = true;
    m_steps.clear();
    emit cancelled();
}

QStringList StepQueue::pendingSteps() const
{
    QStringList names;
    for (const Step& step : m_steps)
        names.append(step.name);
    return names;
}

void StepQueue::schedule()
{
    if (m_scheduled || m_done)
        return;
    m_scheduled = true;
    // Posted to this object: a queue deleted meanwhile takes the event with it.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_scheduled = false;
            runNext();
        },
        Qt::QueuedConnection);
}

bool StepQueue::endIfOver()
{
    // m_guarded tells a guard that was given and is now gone apart from a queue that never had
    // one.
    if (m_guarded && !m_guard) {
        cancel();
        return true;
    }
    if (m_steps.isEmpty()) {
        m_done = true;
        emit finished();
        return true;
    }
    return false;
}

void StepQueue::runNext()
{
    if (m_done || endIfOver())
        return;

    const Step step = m_steps.takeFirst();
    m_current = step.name;
    m_nextInsertion = 0;
    // A step may delete the queue. The QPointer shows whether members may still be touched
    // afterwards.
    const QPointer<StepQueue> self(this);
    if (step.run)
        step.run();
    if (!self)
        return;
    m_current.clear();
    emit stepFinished(step.name);
    // The step or a stepFinished receiver may have deleted, cancelled or emptied the queue.
    if (!self || m_done || endIfOver())
        return;
    schedule();
}

} // namespace Utils
