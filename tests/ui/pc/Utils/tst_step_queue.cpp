// Work cut into steps: each step an event of its own, in order, and every way of stopping (cancel, the guard going,
// the queue deleted, from inside a step or between steps) drops the steps left without running them.

#include <harness/test_case.h>

#include "Utils/step_queue.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::StepQueue;

class TestStepQueue : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // The steps run in the order added, each in an event of its own: what a step posts runs before the next step.
    // A step's follow-ups (addNext) come right after it, in the order they were added.
    void stepsRunInOrderEachInItsOwnEvent()
    {
        QStringList log;
        StepQueue queue;
        QObject context;
        const auto step = [&](const QString& name) {
            return [&, name]() {
                log << name;
                QMetaObject::invokeMethod(&context, [&log, name]() { log << QStringLiteral("posted by ") + name; },
                                          Qt::QueuedConnection);
            };
        };
        queue.add(QStringLiteral("a"), step(QStringLiteral("a")));
        queue.add(QStringLiteral("b"), [&]() {
            step(QStringLiteral("b"))();
            queue.addNext(QStringLiteral("b1"), step(QStringLiteral("b1")));
            queue.addNext(QStringLiteral("b2"), step(QStringLiteral("b2")));
        });
        queue.add(QStringLiteral("c"), step(QStringLiteral("c")));
        QCOMPARE(queue.pendingSteps(), (QStringList{"a", "b", "c"}));
        QSignalSpy finished(&queue, &StepQueue::finished);
        QSignalSpy done(&queue, &StepQueue::stepFinished);
        queue.start();
        // Nothing runs inside start().
        QVERIFY(log.isEmpty());
        QVERIFY(queue.isRunning());
        QVERIFY(Harness::waitForSignals(finished));
        QTRY_COMPARE(log.size(), 10);
        QCOMPARE(log, (QStringList{"a", "posted by a", "b", "posted by b", "b1", "posted by b1", "b2", "posted by b2",
                                   "c", "posted by c"}));
        QCOMPARE(done.size(), 5);
        QCOMPARE(done.at(2).at(0).toString(), QStringLiteral("b1"));
        QVERIFY(!queue.isRunning());
        QVERIFY(!queue.isCancelled());
    }

    // Every way of stopping, between steps or from inside one: the step running completes, none after it runs.
    void stoppingDropsTheStepsLeft_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("insideStep");
        for (const char* how : {"cancel", "guard deleted", "queue deleted"}) {
            QTest::addRow("%s between steps", how) << how << false;
            QTest::addRow("%s inside a step", how) << how << true;
        }
    }

    void stoppingDropsTheStepsLeft()
    {
        QFETCH(QString, how);
        QFETCH(bool, insideStep);
        auto guard = std::make_unique<QObject>();
        QPointer<StepQueue> queue = new StepQueue(guard.get());
        QStringList log;
        const auto stop = [&]() {
            if (how == QLatin1String("cancel"))
                queue->cancel();
            else if (how == QLatin1String("guard deleted"))
                guard.reset();
            else
                delete queue.data();
        };
        QSignalSpy cancelled(queue.data(), &StepQueue::cancelled);
        QSignalSpy finished(queue.data(), &StepQueue::finished);
        queue->add(QStringLiteral("first"), [&]() { log << QStringLiteral("first"); });
        queue->add(QStringLiteral("second"), [&]() {
            log << QStringLiteral("second");
            if (insideStep)
                stop();
            log << QStringLiteral("second completed");
        });
        queue->add(QStringLiteral("third"), [&]() { log << QStringLiteral("third"); });
        if (!insideStep) {
            connect(queue.data(), &StepQueue::stepFinished, this, [&](const QString& name) {
                if (name == QLatin1String("second"))
                    stop();
            });
        }
        queue->start();
        QTRY_COMPARE(log.size(), 3);
        QTest::qWait(50);
        QCOMPARE(log, (QStringList{"first", "second", "second completed"}));
        if (how == QLatin1String("queue deleted")) {
            QVERIFY(!queue);
            return;
        }
        QVERIFY(queue);
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(finished.size(), 0);
        QVERIFY(queue->isCancelled());
        QVERIFY(!queue->isRunning());
        QVERIFY(queue->pendingSteps().isEmpty());
        // A queue that was stopped takes no more steps.
        queue->add(QStringLiteral("late"), [&]() { log << QStringLiteral("late"); });
        queue->start();
        QTest::qWait(20);
        QCOMPARE(log.size(), 3);
        delete queue.data();
    }

    // A guard already gone when the first step is due: nothing runs.
    void aGuardGoneBeforeTheFirstStep()
    {
        auto guard = std::make_unique<QObject>();
        StepQueue queue(guard.get());
        bool ran = false;
        queue.add(QStringLiteral("only"), [&]() { ran = true; });
        QSignalSpy cancelled(&queue, &StepQueue::cancelled);
        queue.start();
        guard.reset();
        QTest::qWait(20);
        QVERIFY(!ran);
        QCOMPARE(cancelled.size(), 1);
    }
};

HARNESS_TEST_MAIN(TestStepQueue)
#include "tst_step_queue.moc"
