/*
 * Exercises GlintClient's screen-capture requests against the testing Driver. The Driver holds
 * preset images per kind and id, can mark sources as failing, can hold requests back, and logs
 * each asynchronous request. Every asynchronous call returns a shared Future<QImage> that is still
 * pending when the call returns and is finished later with a success or failure signal. The tests
 * wait for that signal and then read the state and result. init and cleanup reset the Driver
 * before and after each test. Further tests cover once-only completion, the mutex that makes
 * checking the state and connecting race-free, the thread futures are deleted on, ScrapingObject,
 * and the synchronous getters.
 */
#include <harness/test_case.h>

#include <GlintClient/Future.h>
#include <GlintClient/ScrapingObject.h>
#include <GlintClient/ScrapingObjectManager.h>
#include <GlintClient/Testing/Driver.h>

#include <QPointer>
#include <QThread>

using GlintClient::Future;
using GlintClient::ScrapingObjectManager;
using GlintClient::Testing::Driver;

namespace {

// Images of the same colour and size compare equal because QImage compares pixel content, so tests
// can build the expected picture anew instead of keeping the one handed to the Driver.
QImage picture(const QColor& colour, const QSize& size = QSize(8, 6))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

class TestGlint : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init()
    {
        // The base init runs first and the Driver reset second; cleanup mirrors that order.
        Harness::TestCase::init();
        Driver::reset();
    }
    void cleanup()
    {
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // kind is stored as an int and cast back to Driver::Kind. Only the window kind is also run
    // with completion on the GUI thread.
    void requestsAreAnsweredLaterWithTheSourcesPicture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onCaptureThread");
        QTest::newRow("window, capture thread") << int(Driver::Window) << true;
        QTest::newRow("application, capture thread") << int(Driver::Application) << true;
        QTest::newRow("display, capture thread") << int(Driver::Display) << true;
        QTest::newRow("window, GUI thread") << int(Driver::Window) << false;
    }
    void requestsAreAnsweredLaterWithTheSourcesPicture()
    {
        QFETCH(int, kind);
        QFETCH(bool, onCaptureThread);
        // Set before the request, because this setting decides which thread finishes the future,
        // as checked further down.
        Driver::setFinishOnCaptureThread(onCaptureThread);
        const QImage expected = picture(Qt::darkCyan);
        Driver::setImage(Driver::Kind(kind), 7, expected);

        QSharedPointer<Future<QImage>> future;
        // The kind picks which asynchronous getter is called for id 7.
        if (kind == Driver::Window)
            future = ScrapingObjectManager::asyncGetWindowImage(7);
        else if (kind == Driver::Application)
            future = ScrapingObjectManager::asyncGetApplicationImage(7);
        else
            future = ScrapingObjectManager::asyncGetDisplayImage(7);
        QVERIFY(future);
        // Never answered inside the call that asked.
        QCOMPARE(future->getState(), int(GlintClient::FutureBase::Pending));

        QThread* finishedOn = nullptr;
        // A direct connection runs the lambda in whatever thread emits success, so finishedOn
        // records where the future was finished.
        connect(future.data(), &GlintClient::FutureBase::success, future.data(),
                [&finishedOn]() { finishedOn = QThread::currentThread(); }, Qt::DirectConnection);
        // Spies attached after the request still catch the signal, because the future is never
        // finished inside the call that created it.
        QSignalSpy success(future.data(), &GlintClient::FutureBase::success);
        QSignalSpy failure(future.data(), &GlintClient::FutureBase::failure);
        QVERIFY(Harness::waitForSignals(success));
        QCOMPARE(failure.count(), 0);
        QCOMPARE(future->getState(), int(GlintClient::FutureBase::Succeeded));
        QCOMPARE(future->result(), expected);
        QVERIFY(finishedOn);
        // On the capture thread, the emitting thread differs from the test's own; on the GUI
        // thread, it is the same.
        QCOMPARE(finishedOn != QThread::currentThread(), onCaptureThread);
        // The log holds exactly one entry, the kind as an int together with id 7.
        QCOMPARE(Driver::requests(), (QList<QPair<int, qint64>>{qMakePair(kind, qint64(7))}));
    }

    // Only the first row marks its source as failing. The others fail because nothing answers to
    // the id: a window with no image, a display past the last screen, and a negative display.
    void sourcesThatCannotBeCapturedFail_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("failing");
        QTest::newRow("failing application") << int(Driver::Application) << qint64(5) << true;
        QTest::newRow("window the display does not know") << int(Driver::Window) << qint64(123456789) << false;
        QTest::newRow("display beyond the last screen") << int(Driver::Display) << qint64(99) << false;
        QTest::newRow("negative display") << int(Driver::Display) << qint64(-1) << false;
    }
    void sourcesThatCannotBeCapturedFail()
    {
        QFETCH(int, kind);
        QFETCH(qint64, id);
        QFETCH(bool, failing);
        if (failing)
            Driver::setFailing(Driver::Kind(kind), id, true);
        // Application is the fallback for any kind that is neither Window nor Display.
        QSharedPointer<Future<QImage>> future = kind == Driver::Window ? ScrapingObjectManager::asyncGetWindowImage(id)
            : kind == Driver::Display ? ScrapingObjectManager::asyncGetDisplayImage(id)
                                      : ScrapingObjectManager::asyncGetApplicationImage(id);
        QSignalSpy success(future.data(), &GlintClient::FutureBase::success);
        QSignalSpy failure(future.data(), &GlintClient::FutureBase::failure);
        QVERIFY(Harness::waitForSignals(failure));
        QCOMPARE(success.count(), 0);
        QCOMPARE(future->getState(), int(GlintClient::FutureBase::Failed));
        // A failed future keeps a null image as its result.
        QVERIFY(future->result().isNull());
    }

    void aFailingSourceRecovers()
    {
        Driver::setImage(Driver::Window, 3, picture(Qt::red));
        // The failing flag wins over the image set just before it.
        Driver::setFailing(Driver::Window, 3, true);
        auto first = ScrapingObjectManager::asyncGetWindowImage(3);
        QSignalSpy failed(first.data(), &GlintClient::FutureBase::failure);
        QVERIFY(Harness::waitForSignals(failed));
        // Clearing the flag is enough: the next request for the same window succeeds with the
        // image set at the start, so the earlier failure is not remembered.
        Driver::setFailing(Driver::Window, 3, false);
        auto second = ScrapingObjectManager::asyncGetWindowImage(3);
        QSignalSpy succeeded(second.data(), &GlintClient::FutureBase::success);
        QVERIFY(Harness::waitForSignals(succeeded));
        QCOMPARE(second->result(), picture(Qt::red));
    }

    void applicationsGiveAPlaceholderOfTheirOwn()
    {
        // No image is set for application 4242 or 17, yet both succeed with placeholder pictures
        // that are equal for the same id and different across ids.
        auto a = ScrapingObjectManager::asyncGetApplicationImage(4242);
        auto b = ScrapingObjectManager::asyncGetApplicationImage(4242);
        auto other = ScrapingObjectManager::asyncGetApplicationImage(17);
        QSignalSpy done(other.data(), &GlintClient::FutureBase::success);
        QVERIFY(Harness::waitForSignals(done));
        // One capture thread finishes requests in order: the earlier two are done as well.
        QCOMPARE(a->getState(), int(GlintClient::FutureBase::Succeeded));
        QCOMPARE(b->getState(), int(GlintClient::FutureBase::Succeeded));
        QVERIFY(!a->result().isNull());
        QCOMPARE(a->result(), b->result());
        QVERIFY(a->result() != other->result());
    }

    void heldRequestsWaitUntilReleased()
    {
        // While holding is on, requests stay parked in the Driver until released.
        Driver::setHoldRequests(true);
        Driver::setImage(Driver::Display, 0, picture(Qt::green));
        auto future = ScrapingObjectManager::asyncGetDisplayImage(0);
        QSignalSpy success(future.data(), &GlintClient::FutureBase::success);
        // Gives the event loop one pass before the held count is read.
        QCoreApplication::processEvents();
        QCOMPARE(Driver::heldRequestCount(), 1);
        QCOMPARE(future->getState(), int(GlintClient::FutureBase::Pending));
        // releaseHeldRequests returns how many requests it let go. After that the count is back to
        // zero and the future can finish.
        QCOMPARE(Driver::releaseHeldRequests(), 1);
        QCOMPARE(Driver::heldRequestCount(), 0);
        QVERIFY(Harness::waitForSignals(success));
        QCOMPARE(future->result(), picture(Qt::green));
    }

    // A future accepts only its first report. Later reports return false, emit nothing, and leave
    // the first outcome in place, whether that outcome was success or failure.
    void aFutureCompletesOnce()
    {
        auto future = GlintClient::createImageFuture();
        QSignalSpy success(future.data(), &GlintClient::FutureBase::success);
        QSignalSpy failure(future.data(), &GlintClient::FutureBase::failure);
        QVERIFY(future->reportResult(picture(Qt::blue)));
        QVERIFY(!future->reportResult(picture(Qt::yellow)));
        QVERIFY(!future->reportFailure());
        QCOMPARE(success.count(), 1);
        QCOMPARE(failure.count(), 0);
        QCOMPARE(future->result(), picture(Qt::blue));

        auto failed = GlintClient::createImageFuture();
        QVERIFY(failed->reportFailure());
        QVERIFY(!failed->reportResult(picture(Qt::blue)));
        QCOMPARE(failed->getState(), int(GlintClient::FutureBase::Failed));
        QVERIFY(failed->result().isNull());
    }

    void aReaderHoldingTheMutexNeverMissesTheCompletion()
    {
        // The state changes under the mutex and the signal follows after it: whoever checks the state and
        // connects while holding the mutex either sees the end state or gets the signal.
        Driver::setImage(Driver::Window, 9, picture(Qt::magenta));
        // Fifty rounds vary the timing, so both branches, finished before taking the lock and
        // finished after, can be exercised.
        for (int round = 0; round < 50; ++round) {
            auto future = ScrapingObjectManager::asyncGetWindowImage(9);
            int delivered = 0;
            bool finishedEarly = false;
            QCoreApplication::processEvents(); // the capture is now on its way on the capture thread
            {
                // Checking the state and connecting both happen under the future's mutex, so
                // completion cannot fall between the two.
                QMutexLocker lock(future->mutex());
                if (future->getState() == GlintClient::FutureBase::Pending)
                    connect(future.data(), &GlintClient::FutureBase::success, this, [&delivered]() { ++delivered; });
                else
                    finishedEarly = true;
            }
            // The lambda's context object lives in this thread, so a success emitted on another
            // thread reaches it only through the event loop, which QTRY_VERIFY keeps spinning.
            QTRY_VERIFY(finishedEarly || delivered == 1);
            // Either way, the future ends in Succeeded.
            QCOMPARE(future->getState(), int(GlintClient::FutureBase::Succeeded));
        }
    }

    void theCaptureThreadNeverDeletesAFuture()
    {
        Driver::setImage(Driver::Window, 11, picture(Qt::gray));
        auto future = ScrapingObjectManager::asyncGetWindowImage(11);
        QThread* deletedOn = nullptr;
        // The QPointer turns null once the future object is destroyed; QTRY_VERIFY polls for that.
        QPointer<QObject> watch(future.data());
        // The direct connection runs in the thread that destroys the future, so deletedOn records
        // that thread.
        connect(future.data(), &QObject::destroyed, this, [&deletedOn]() { deletedOn = QThread::currentThread(); },
                Qt::DirectConnection);
        future.reset(); // the capture machinery holds the last reference now
        QTRY_VERIFY(watch.isNull());
        // Destruction must take place on the test's own thread.
        QCOMPARE(deletedOn, QThread::currentThread());
    }

    void scrapingObjectsCaptureTheirTargetAnewEachTime()
    {
        GlintClient::ScrapingObject object(GlintClient::ScrapingObject::Application, 77, QStringLiteral("Editor"));
        // getType gives 2 for the Application kind, the same number that appears as the kind in
        // the request log below.
        QCOMPARE(object.getType(), 2);
        QCOMPARE(object.getScrapingTarget(), qint64(77));
        QCOMPARE(object.property("name").toString(), QStringLiteral("Editor"));
        // Each getScrape makes a new future and a new Driver request rather than reusing the
        // previous one.
        auto first = object.getScrape();
        auto second = object.getScrape();
        QVERIFY(first != second);
        QSignalSpy done(second.data(), &GlintClient::FutureBase::success);
        QVERIFY(Harness::waitForSignals(done));
        QCOMPARE(Driver::requests().size(), 2);
        // The second log entry carries this object's kind and target.
        QCOMPARE(Driver::requests().at(1), qMakePair(2, qint64(77)));
        QSignalSpy renamed(&object, &GlintClient::ScrapingObject::nameChanged);
        // Setting the name the object already has emits nothing; only the change to "Viewer"
        // counts.
        object.setName(QStringLiteral("Editor"));
        object.setName(QStringLiteral("Viewer"));
        QCOMPARE(renamed.count(), 1);
    }

    // The synchronous getters return the picture directly. A preset window image comes back,
    // unknown windows and displays give null images, and an application gives a placeholder even
    // without a preset image. None of these calls enters the request log.
    void synchronousPictures()
    {
        Driver::setImage(Driver::Window, 21, picture(Qt::cyan));
        QCOMPARE(ScrapingObjectManager::getWindowImage(21), picture(Qt::cyan));
        QVERIFY(ScrapingObjectManager::getWindowImage(22).isNull());
        QVERIFY(ScrapingObjectManager::getDisplayImage(50).isNull());
        QVERIFY(!ScrapingObjectManager::getApplicationImage(1).isNull());
        QVERIFY(Driver::requests().isEmpty());
    }

    void scalingFactorOfAnUnknownWindowIsTheScreens()
    {
        // A window the system does not know is reported with factor 1.0.
        QCOMPARE(ScrapingObjectManager::getScalingFactor(WId(987654)), 1.0);
    }

    void theFutureTypeCrossesQueuedConnections()
    {
        // A future is created first, so any type registration tied to creating one has run before
        // the name lookup. UnknownType would mean the type cannot travel as a queued argument.
        GlintClient::createImageFuture();
        QVERIFY(QMetaType::type("QSharedPointer<GlintClient::Future<QImage>>") != QMetaType::UnknownType);
    }
};

HARNESS_TEST_MAIN(TestGlint)
#include "tst_glint.moc"
