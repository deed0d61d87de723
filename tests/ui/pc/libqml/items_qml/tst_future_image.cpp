/*
 * Checks FutureImage, an item that paints the result of an asynchronous capture. Driver's static
 * settings decide which image each capture returns, whether a request fails or is held until
 * released, and they record every request. init and cleanup reset Driver so no test sees another
 * test's settings. Each test starts the item through loadWindowImage, loadApplicationImage,
 * loadDisplayImage, loadFromScraper, setImage or reload. It then reads the item's signals, the
 * recorded requests, the reloadTimer child and what paint draws onto a black canvas.
 */
#include <harness/test_case.h>

#include "libqml/items/future_image.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/Testing/Driver.h>

#include <QPainter>
#include <QTimer>

using GlintClient::Testing::Driver;

namespace {

// Uses the same premultiplied format as the canvas in painted, so a pixel read back compares equal
// to the colour that filled it.
QImage filled(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// What the item paints at its current size.
QImage painted(FutureImage& item)
{
    // The canvas starts black, so any pixel the item leaves unpainted reads black rather than
    // leftover memory.
    QImage canvas(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // paint is called directly, with no scene or window, so the result follows from the item's
    // size, background and current image.
    item.paint(&painter);
    return canvas;
}

} // namespace

// Asynchronous captures shown by FutureImage: sources, the refresh cycle, failures and painting.
class TestFutureImage : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init()
    {
        Harness::TestCase::init();
        // Driver is reset both before and after each test, so held requests, failure switches,
        // images and recorded requests never carry over.
        Driver::reset();
    }
    void cleanup()
    {
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    void reloadWithoutSourceLogsAndAsksNothing()
    {
        FutureImage item;
        // With no source chosen, reload stops at its assertion on the source type: the log shows
        // it, Driver records no request and nothing counts as loaded.
        item.reload();
        QVERIFY(log().contains(QStringLiteral(
                                   "m_ImageSource.type != ImageSource::Unavailable failed. Returning from failed assertion"),
                               4));
        QVERIFY(Driver::requests().isEmpty());
        QVERIFY(!item.imageLoaded());
    }

    void eachSourceAsksItsCapture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("window") << int(Driver::Window);
        QTest::newRow("application") << int(Driver::Application);
        QTest::newRow("display") << int(Driver::Display);
    }
    void eachSourceAsksItsCapture()
    {
        QFETCH(int, kind);
        // The image is registered for id 5 under the row's kind, so the one request recorded later
        // must carry that same kind and id.
        Driver::setImage(Driver::Kind(kind), 5, filled(Qt::red, QSize(10, 10)));
        FutureImage item;
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        QSignalSpy loaded(&item, &FutureImage::imageLoadedChanged);
        if (kind == Driver::Window)
            item.loadWindowImage(5);
        else if (kind == Driver::Application)
            item.loadApplicationImage(5);
        else
            item.loadDisplayImage(5);
        // The source is recorded at once, before the capture finishes.
        QCOMPARE(item.imageSource().type, kind);
        QCOMPARE(item.imageSource().id, qint64(5));
        QVERIFY(!item.imageLoaded());
        QCOMPARE(loaded.count(), 1); // the pending capture was set
        // Finished on the capture thread, delivered on the GUI thread.
        QVERIFY(Harness::waitForSignals(success));
        QVERIFY(item.imageLoaded());
        // The second imageLoadedChanged marks the finished capture, after the first one marked the
        // pending capture.
        QCOMPARE(loaded.count(), 2);
        // The list of requests must equal exactly one entry with the row's kind and id.
        QCOMPARE(Driver::requests(), (QList<QPair<int, qint64>>{qMakePair(kind, qint64(5))}));
    }

    void paintingLetterboxesTheCaptureOnTheBackground()
    {
        // Requests are held, so the first paint happens while the capture is still pending;
        // releaseHeldRequests later lets it finish.
        Driver::setHoldRequests(true);
        Driver::setImage(Driver::Window, 1, filled(Qt::red, QSize(10, 10)));
        FutureImage item;
        item.setSize(QSizeF(40, 20));
        item.setBackgroundColor(Qt::blue);
        item.loadWindowImage(1);

        // Before the capture succeeds only the background shows.
        QImage before = painted(item);
        // (20, 10) is the centre and (1, 1) a corner, and both are blue while nothing has been
        // captured.
        QCOMPARE(before.pixelColor(20, 10), QColor(Qt::blue));
        QCOMPARE(before.pixelColor(1, 1), QColor(Qt::blue));

        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        Driver::releaseHeldRequests();
        QVERIFY(Harness::waitForSignals(success));
        const QImage after = painted(item);
        // A 10 x 10 picture in 40 x 20 becomes 20 x 20, centred on (19, 9): columns 10 to 29.
        QCOMPARE(after.pixelColor(10, 0), QColor(Qt::red));
        QCOMPARE(after.pixelColor(29, 19), QColor(Qt::red));
        QCOMPARE(after.pixelColor(9, 10), QColor(Qt::blue));
        QCOMPARE(after.pixelColor(30, 10), QColor(Qt::blue));
    }

    void aCaptureAlreadyFinishedShowsAtOnce()
    {
        auto future = GlintClient::createImageFuture();
        // The future holds its result before the item ever sees it.
        future->reportResult(filled(Qt::green, QSize(4, 4)));
        FutureImage item;
        item.setSize(QSizeF(8, 8));
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        QSignalSpy loaded(&item, &FutureImage::imageLoadedChanged);
        item.setImage(future);
        // The success arrives during setImage itself, with no pass of the event loop.
        QCOMPARE(success.count(), 1);
        QVERIFY(loaded.count() >= 1);
        QVERIFY(item.imageLoaded());
        QCOMPARE(painted(item).pixelColor(4, 4), QColor(Qt::green));
        // Without a source nothing is captured again.
        QVERIFY(!item.findChild<QTimer*>(QStringLiteral("reloadTimer"))->isActive());
    }

    void aFailedCaptureReportsAndEndsTheCycle()
    {
        Driver::setFailing(Driver::Display, 2, true);
        FutureImage item;
        // A non-zero interval would start further captures, so the failure is what must stop the
        // cycle here.
        item.setReloadInterval(10);
        QSignalSpy failed(&item, &FutureImage::loadingFailed);
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        item.loadDisplayImage(2);
        QVERIFY(Harness::waitForSignals(failed));
        QCOMPARE(success.count(), 0);
        QVERIFY(!item.imageLoaded());
        QVERIFY(!item.findChild<QTimer*>(QStringLiteral("reloadTimer"))->isActive());

        auto done = GlintClient::createImageFuture();
        // A future that has already failed is reported as soon as setImage takes it, so the count
        // rises to 2 without waiting.
        done->reportFailure();
        item.setImage(done);
        QCOMPARE(failed.count(), 2);
    }

    void theIntervalCapturesAgainAfterEachSuccessUntilOneFails()
    {
        Driver::setImage(Driver::Application, 8, filled(Qt::yellow, QSize(2, 2)));
        FutureImage item;
        QSignalSpy intervalChanged(&item, &FutureImage::reloadIntervalChanged);
        // Setting the same interval twice announces only the first change.
        item.setReloadInterval(20);
        item.setReloadInterval(20);
        QCOMPARE(intervalChanged.count(), 1);
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        item.loadApplicationImage(8);
        // Three successes mean the timer started at least two captures after the first one.
        QVERIFY(Harness::waitForSignals(success, 3));
        QVERIFY(Driver::requests().size() >= 3);

        // From here on, the next timed capture fails.
        Driver::setFailing(Driver::Application, 8, true);
        QSignalSpy failed(&item, &FutureImage::loadingFailed);
        QVERIFY(Harness::waitForSignals(failed));
        const int requests = Driver::requests().size();
        QVERIFY(!item.findChild<QTimer*>(QStringLiteral("reloadTimer"))->isActive());
        // One more pass of the event loop must not produce a further request.
        QCoreApplication::processEvents();
        QCOMPARE(Driver::requests().size(), requests);
    }

    void aZeroIntervalCapturesOnce()
    {
        // No interval is set, so the single capture is not followed by another one.
        Driver::setImage(Driver::Window, 4, filled(Qt::white, QSize(2, 2)));
        FutureImage item;
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        item.loadWindowImage(4);
        QVERIFY(Harness::waitForSignals(success));
        QVERIFY(!item.findChild<QTimer*>(QStringLiteral("reloadTimer"))->isActive());
        QCOMPARE(Driver::requests().size(), 1);
    }

    void aCaptureObjectThatIsGoneIsNeverTouched()
    {
        // The scraper is owned here and is deleted further down, after the item has loaded from
        // it.
        auto* scraper = new GlintClient::ScrapingObject(GlintClient::ScrapingObject::Window, 6, QStringLiteral("Editor"));
        Driver::setImage(Driver::Window, 6, filled(Qt::cyan, QSize(2, 2)));
        FutureImage item;
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        item.loadFromScraper(scraper);
        QCOMPARE(item.imageSource().type, int(ImageSource::Scraper));
        QVERIFY(Harness::waitForSignals(success));
        QCOMPARE(Driver::requests().size(), 1);

        // Once the scraper is deleted, reload stops at the assertion on it and asks Driver for
        // nothing.
        delete scraper;
        item.reload();
        QVERIFY(log().contains(QStringLiteral("scraper failed. Returning from failed assertion"), 4));
        QCOMPARE(Driver::requests().size(), 1);

        // Anything but a capture object is refused the same way.
        QObject notAScraper;
        // A QObject of another type hits the same assertion, which brings its log count to two.
        item.loadFromScraper(&notAScraper);
        QCOMPARE(log().count(QStringLiteral("scraper failed. Returning from failed assertion"), 4), 2);
    }

    void aNewCaptureReplacesThePendingOne()
    {
        // Both captures are held, so the second load replaces a capture that has not finished yet.
        Driver::setHoldRequests(true);
        Driver::setImage(Driver::Window, 1, filled(Qt::red, QSize(2, 2)));
        Driver::setImage(Driver::Window, 2, filled(Qt::blue, QSize(2, 2)));
        FutureImage item;
        item.setSize(QSizeF(2, 2));
        item.loadWindowImage(1);
        // This handle to the first future is kept so the test can watch it finish on its own.
        auto first = item.image();
        item.loadWindowImage(2);
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        // The spies are made after both loads, so they count only what the release delivers.
        QSignalSpy firstDone(first.data(), &GlintClient::FutureBase::success);
        Driver::releaseHeldRequests();
        QVERIFY(Harness::waitForSignals(success));
        // Waiting for the first future as well makes sure its result exists before the checks
        // below.
        QVERIFY(Harness::waitForSignals(firstDone));
        // Flushes any queued delivery of the first result before the count is read.
        QCoreApplication::processEvents();
        // The replaced capture no longer reaches the item.
        QCOMPARE(success.count(), 1);
        QCOMPARE(painted(item).pixelColor(1, 1), QColor(Qt::blue));
    }
};

HARNESS_TEST_MAIN(TestFutureImage)
#include "tst_future_image.moc"
