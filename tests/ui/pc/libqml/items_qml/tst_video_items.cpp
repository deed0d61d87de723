/*
 * Checks the call video path and the full-screen voicemail window. VideoDriver delivers frames to
 * an IVideoRenderer, either directly or from another thread, and it can run a test pattern on the
 * media thread. init and cleanup stop that pattern so no frame reaches a later test. VideoItem is
 * read through its renderer and through grabs of a QML scene. FullScreenVideo is driven through
 * setEntry and its enterFullScreen signal, while its FullScreenVideoWindow's signals are counted.
 */
#include <harness/test_case.h>

#include "libqml/items/full_screen_video.h"
#include "libqml/items/video_item.h"
#include "scene_support.h"

#include <Orbic/MediaEngine/IVideoRenderer.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>
#include <Orbic/Testing/VideoDriver.h>

#include <QPointer>

using Orbic::Testing::VideoDriver;

namespace {

// Opaque RGB32 frames, so the colours read back exactly.
QImage frame(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The call video item painting the renderer's frames, the renderer itself, and the full-screen voicemail window.
class TestVideoItems : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<SceneSupport::MessageRecord> m_messages;

private slots:
    void initTestCase()
    {
        new Utils::SharedQmlEngineHelper(this);
        new QML::Style(this);
        SceneSupport::registerTypes();
    }
    void init()
    {
        Harness::TestCase::init();
        VideoDriver::setTestPatternRunning(false);
        m_messages.reset(new SceneSupport::MessageRecord);
    }
    void cleanup()
    {
        VideoDriver::setTestPatternRunning(false);
        // The missing-application notice is expected in this suite; any other warning fails the
        // test.
        m_messages->take(QStringLiteral("No application action"));
        const QStringList warnings = m_messages->warnings();
        m_messages.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        Harness::TestCase::cleanup();
    }

    void theRendererAnnouncesFramesAndShapes()
    {
        std::unique_ptr<Orbic::MediaEngine::IVideoRenderer> renderer(
            Orbic::MediaEngine::IVideoRenderer::CreateVideoRenderer(nullptr));
        QVERIFY(VideoDriver::renderers().contains(renderer.get()));
        // Before any frame arrives, the current frame is null and its width is 0.
        QVERIFY(renderer->currentFrame().isNull());
        QCOMPARE(renderer->frameWidth(), 0);
        QSignalSpy ratio(renderer.get(), &Orbic::MediaEngine::IVideoRenderer::videoAspectRatioChanged);
        QSignalSpy painting(renderer.get(), &Orbic::MediaEngine::IVideoRenderer::updatePainting);
        // Both renderer signals have fired by the time this call returns, and 320 / 160 gives the
        // aspect ratio 2.
        VideoDriver::deliverFrameFromOtherThread(renderer.get(), frame(Qt::red, QSize(320, 160)));
        QCOMPARE(painting.count(), 1);
        QCOMPARE(ratio.count(), 1);
        QCOMPARE(ratio.at(0).at(0).toFloat(), 2.0f);
        // Same shape: a new frame only.
        VideoDriver::deliverFrame(renderer.get(), frame(Qt::blue, QSize(320, 160)));
        QCOMPARE(painting.count(), 2);
        QCOMPARE(ratio.count(), 1);
        // The newest frame replaces the old one.
        QCOMPARE(renderer->currentFrame().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(renderer->frameHeight(), 160);
        renderer.reset();
        QVERIFY(VideoDriver::renderers().isEmpty());
    }

    void theTestPatternComesFromTheMediaThread()
    {
        QML::VideoItem item;
        QSignalSpy ratio(&item, &QML::VideoItem::videoAspectRatioChanged);
        // A frame every 5 ms, so the first one arrives soon after the pattern starts.
        VideoDriver::setFrameInterval(5);
        VideoDriver::setTestPatternRunning(true);
        QVERIFY(Harness::waitForSignals(ratio));
        // The pattern is stopped before the checks, so later frames cannot change what is read.
        VideoDriver::setTestPatternRunning(false);
        // The pattern's 320 x 240 frames give the ratio 320 / 240.
        QCOMPARE(ratio.at(0).at(0).toFloat(), 320.0f / 240.0f);
        QCOMPARE(item.videoAspectRatio(), 320.0f / 240.0f);
        QCOMPARE(item.renderer()->currentFrame().size(), QSize(320, 240));
    }

    void theItemPaintsTheLatestFrameStretched()
    {
        QML::Window window(false, false, nullptr);
        QVERIFY(window.loadQML(QStringLiteral("qrc:/itemscenes/VideoScene.qml"), true));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* video = window.rootObject()->findChild<QML::VideoItem*>(QStringLiteral("video"));
        QVERIFY(video);
        // Before the first frame: no shape, nothing drawn, nothing broken.
        QCOMPARE(video->videoAspectRatio(), 0.0f);
        // (40, 30) lies inside the item, yet it shows the scene's white while no frame exists.
        QCOMPARE(window.grabWindow().pixelColor(40, 30), QColor(Qt::white));

        QSignalSpy ratio(video, &QML::VideoItem::videoAspectRatioChanged);
        // A 200 x 100 frame gives the ratio 2.
        VideoDriver::deliverFrameFromOtherThread(video->renderer(), frame(Qt::red, QSize(200, 100)));
        // The announcement reaches the item through the event loop.
        QCOMPARE(ratio.count(), 0);
        QVERIFY(Harness::waitForSignals(ratio));
        QCOMPARE(ratio.at(0).at(0).toFloat(), 2.0f);
        QCOMPARE(video->videoAspectRatio(), 2.0f);
        // The grab is retried until the item has drawn the new frame.
        QTRY_COMPARE(window.grabWindow().pixelColor(40, 30), QColor(Qt::red));
        // Stretched to the whole item (10, 10, 80 x 60).
        const QImage shot = window.grabWindow();
        // (11, 11) and (88, 68) are just inside the 80 x 60 item, and (5, 5) is outside it.
        QCOMPARE(shot.pixelColor(11, 11), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(88, 68), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::white));

        VideoDriver::deliverFrameFromOtherThread(video->renderer(), frame(Qt::green, QSize(200, 100)));
        QTRY_COMPARE(window.grabWindow().pixelColor(40, 30), QColor(Qt::green));
        // The frame has the same shape, so no new ratio is announced.
        QCOMPARE(ratio.count(), 1);

        // The scene letterboxes: the inner item keeps the frame's shape.
        QObject* letterbox = window.rootObject()->findChild<QObject*>(QStringLiteral("letterbox"));
        QVERIFY(letterbox);
        // At ratio 2, a width of 80 needs a height of 40, which fits within the 60 available.
        QCOMPARE(letterbox->property("width").toReal(), 80.0);
        QCOMPARE(letterbox->property("height").toReal(), 40.0);

        VideoDriver::setTestPatternRunning(true);
        // The pattern's frames must replace the green one.
        QTRY_VERIFY(window.grabWindow().pixelColor(40, 30) != QColor(Qt::green));
        VideoDriver::setTestPatternRunning(false);
        QVERIFY(SceneSupport::screenshot(&window, QStringLiteral("video_item")));
    }

    void anEntryThatIsNoVideoVoicemailClearsIt()
    {
        QML::FullScreenVideo item;
        // An incoming voicemail entry whose path and position feed the window.
        Orbic::Models::TimelineEntryVoiceMail entry(Orbic::Models::TimelineEntry::Incoming, false);
        entry.setMediaPath(QStringLiteral("/tmp/voicemail.mp4"));
        entry.setMediaPosition(1200);
        QSignalSpy entryChanged(&item, &QML::FullScreenVideo::entryChanged);
        QSignalSpy source(item.videoWindow(), &QML::FullScreenVideoWindow::mediaSourceChanged);
        QSignalSpy position(item.videoWindow(), &QML::FullScreenVideoWindow::mediaPositionChanged);

        item.setEntry(&entry);
        QCOMPARE(entryChanged.count(), 1);
        QCOMPARE(item.entry(), &entry);
        // The media path reaches the window as a local file URL.
        QCOMPARE(item.videoWindow()->mediaSource(), QUrl::fromLocalFile(QStringLiteral("/tmp/voicemail.mp4")));
        QCOMPARE(item.videoWindow()->mediaPosition(), 1200);
        QCOMPARE(source.count(), 1);
        QCOMPARE(position.count(), 1);
        // Setting the same entry again emits nothing.
        item.setEntry(&entry);
        QCOMPARE(entryChanged.count(), 1);

        // The entry's changes travel on.
        entry.setMediaPath(QStringLiteral("/tmp/other.mp4"));
        QCOMPARE(source.count(), 2);
        entry.setMediaPosition(3000);
        QCOMPARE(position.last().at(0).toLongLong(), 3000);

        QObject notAVoicemail;
        // A plain QObject is not a voicemail entry, so the item drops its entry and resets both
        // source and position.
        item.setEntry(&notAVoicemail);
        QCOMPARE(entryChanged.count(), 2);
        QCOMPARE(item.entry(), nullptr);
        QVERIFY(item.videoWindow()->mediaSource().isEmpty());
        QCOMPARE(item.videoWindow()->mediaPosition(), 0);
        entry.setMediaPosition(10);
        QCOMPARE(position.last().at(0).toLongLong(), 0); // disconnected
    }

    void enteringAndLeavingFullScreen()
    {
        QML::FullScreenVideo item;
        QML::FullScreenVideoWindow* window = item.videoWindow();
        // The window's minimum size is 300 x 200, and its scene already exists right after the
        // item is made.
        QCOMPARE(window->minimumWindowSize(), QSize(300, 200));
        QVERIFY(window->rootObject());
        Orbic::Models::TimelineEntryVoiceMail entry(Orbic::Models::TimelineEntry::Incoming, false);
        entry.setMediaPosition(500);
        item.setEntry(&entry);

        QSignalSpy play(window, &QML::FullScreenVideoWindow::playMedia);
        QSignalSpy position(window, &QML::FullScreenVideoWindow::mediaPositionChanged);
        QSignalSpy exits(&item, &QML::FullScreenVideo::exitFullScreen);
        // Entering full screen without playback hands the entry's stored position, 500, to the
        // window.
        emit item.enterFullScreen(false);
        QCOMPARE(position.count(), 1);
        QCOMPARE(position.at(0).at(0).toLongLong(), 500);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowState(), Qt::WindowFullScreen);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(SceneSupport::screenshot(window, QStringLiteral("full_screen_video")));

        // The close key leaves full screen the way Escape does, keeps the window and hands the position back.
        window->close();
        QCOMPARE(exits.count(), 1);
        QCOMPARE(exits.at(0).at(0).toBool(), false); // it was not playing
        QVERIFY(!window->isVisible());
        // Neither the close nor the deferred-delete pass destroys the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(item.videoWindow());

        // Entering again with playback asks the scene to play once, 50 ms later.
        emit item.enterFullScreen(true);
        QVERIFY(Harness::waitForSignals(play));
        QCOMPARE(play.count(), 1);

        // The end of the media is reported.
        QVERIFY(QMetaObject::invokeMethod(window->rootObject(), "leaveFullScreen", Q_ARG(QVariant, true)));
        QCOMPARE(exits.count(), 2);
        QCOMPARE(exits.at(1).at(1).toBool(), true);
        QVERIFY(!window->isVisible());
        // Leaving does not ask to play again.
        QCOMPARE(play.count(), 1);

        // exitFullScreenAndHide passes its two flags on as the two arguments of exitFullScreen.
        window->exitFullScreenAndHide(true, false);
        QCOMPARE(exits.last().at(0).toBool(), true);
        QCOMPARE(exits.last().at(1).toBool(), false);
    }

    void thePositionIsStoredInTheEntry()
    {
        QML::FullScreenVideo item;
        Orbic::Models::TimelineEntryVoiceMail entry(Orbic::Models::TimelineEntry::Incoming, false);
        item.videoWindow()->setMediaPosition(10); // no entry yet: nothing happens
        item.setEntry(&entry);
        item.videoWindow()->setMediaPosition(4200);
        // Once an entry is set, a position coming from the window is written into it.
        QCOMPARE(entry.getMediaPosition(), 4200);
    }

    void theWindowDiesWithItsItem()
    {
        QPointer<QML::FullScreenVideoWindow> window;
        {
            QML::FullScreenVideo item;
            window = item.videoWindow();
            QVERIFY(window);
        }
        // Leaving the block destroys the item, and the guarded pointer shows the window went with
        // it.
        QVERIFY(!window);
    }
};

HARNESS_TEST_MAIN(TestVideoItems)
#include "tst_video_items.moc"
