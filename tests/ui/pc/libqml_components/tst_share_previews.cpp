// The pictures of screen sharing: the "previews" image provider by address, and the item that paints the share
// another participant sends (frames through the web collaboration, their placement, and frames it must skip).

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/items/viewshareglint.h"
#include "Providers/scrapepreviewprovider.h"

#include <GlintClient/Testing/Driver.h>
#include <Orbic/Testing/WebcollabDriver.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <memory>

using GlintClient::Testing::Driver;
using Orbic::Testing::WebcollabDriver;
using Orbic::Webcollab::WebcollabControllerNew;
using Orbic::Webcollab::WebcollabNew;
using QML::ViewShareGlint;

namespace {

// Builds a solid image of the given size in one colour, so every pixel inside a drawn frame equals
// that colour and a test can check placement from single pixels.
QImage picture(int w, int h, QColor color = Qt::darkCyan)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

// The Driver holds the images that the previews provider reads, so each test starts and ends with
// it cleared.
class TestSharePreviews : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        // Cleared before each test so that images from an earlier test cannot answer a display or
        // window address in this one.
        Driver::reset();
    }

    void cleanup()
    {
        // Cleared again before the base cleanup so that nothing set here carries into later
        // suites.
        Driver::reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // One table of addresses: what each gives, scaled to the requested size keeping its shape.
    void providerAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("display 0") << "displays/0" << QSize(-1, -1) << QSize(1920, 1080);
        // The size keeps the image's shape. A 1920×1080 display asked at 100×100 scales by
        // 100/1920, so its height is 1080·100/1920 = 56.25, which becomes 56.
        QTest::newRow("display scaled") << "displays/0" << QSize(100, 100) << QSize(100, 56);
        QTest::newRow("window") << "windows/77" << QSize(-1, -1) << QSize(640, 480);
        // An invalid expected size means the provider returns a null image and leaves the size
        // untouched; id 0 gives nothing for windows and applications.
        QTest::newRow("window 0") << "windows/0" << QSize(-1, -1) << QSize();
        QTest::newRow("application 0") << "applications/0" << QSize(-1, -1) << QSize();
        QTest::newRow("application icon") << "appicons/4711" << QSize(-1, -1) << QSize(32, 32);
        // A further field after the icon id still resolves to the same 32×32 icon.
        QTest::newRow("application icon again") << "appicons/4711/0.25" << QSize(-1, -1) << QSize(32, 32);
        // The share id "a b" appears percent-encoded as a%20b in the address and must match after
        // decoding; the trailing counter is required, as the next row shows.
        QTest::newRow("share preview") << "sharepreview/a%20b/7" << QSize(-1, -1) << QSize(800, 500);
        QTest::newRow("share preview without counter") << "sharepreview/abc" << QSize(-1, -1) << QSize();
        QTest::newRow("unknown share") << "sharepreview/other/7" << QSize(-1, -1) << QSize();
        QTest::newRow("one field") << "displays" << QSize(-1, -1) << QSize();
        QTest::newRow("not a number") << "displays/x" << QSize(-1, -1) << QSize();
        QTest::newRow("unknown kind") << "movies/3" << QSize(-1, -1) << QSize();
    }

    void providerAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        Driver::setImage(Driver::Display, 0, picture(1920, 1080));
        Driver::setImage(Driver::Window, 77, picture(640, 480));
        WebcollabNew share;
        WebcollabDriver::setShareId(&share, QStringLiteral("a b"));
        WebcollabDriver::setSharePreview(&share, picture(800, 500));
        Providers::ScrapePreviewProvider provider(WebcollabControllerNew::instance());
        // Preset to a value no provider would write, so the last check proves the size is left
        // alone when the address yields nothing.
        QSize size(-7, -7);
        const QImage image = provider.requestImage(address, &size, requested);
        // A failed address gives a null image, whose size is 0×0 rather than the invalid QSize of
        // the table.
        QCOMPARE(image.size(), expected.isValid() ? expected : QSize(0, 0));
        QCOMPARE(size, expected.isValid() ? expected : QSize(-7, -7));
    }

    // Where a frame is drawn: fitted, enlarged at most four times, centred; nothing in an item without width.
    void frameGeometry_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSizeF>("item");
        QTest::addColumn<QRect>("expected");
        // The scale is the smaller of the two fits: 1000/320 = 3.125 and 1000/240 ≈ 4.17, so 3.125
        // gives 1000×750, centred at y = (1000 − 750)/2 = 125.
        QTest::newRow("fitted") << QSize(320, 240) << QSizeF(1000, 1000) << QRect(0, 125, 1000, 750);
        // The fit would scale by min(10, 20) = 10, which is capped at 4, giving 400×200 centred at
        // ((1000 − 400)/2, (1000 − 200)/2) = (300, 400).
        QTest::newRow("four times at most") << QSize(100, 50) << QSizeF(1000, 1000) << QRect(300, 400, 400, 200);
        // A frame larger than the item is shrunk by 0.5 to 1000×500, which leaves y = 250.
        QTest::newRow("larger frame") << QSize(2000, 1000) << QSizeF(1000, 1000) << QRect(0, 250, 1000, 500);
        // An item narrower than one pixel gets an empty rect, so nothing is drawn.
        QTest::newRow("item without width") << QSize(100, 50) << QSizeF(0.5, 100) << QRect();
    }

    void frameGeometry()
    {
        QFETCH(QSize, frame);
        QFETCH(QSizeF, item);
        QFETCH(QRect, expected);
        QCOMPARE(ViewShareGlint::targetRect(frame, item), expected);
    }

    // Frames arrive through the web collaboration; the first starts the share; empty and oversized frames are
    // skipped with a reason and the last good frame stays; the ratio changes only on a real change.
    void viewerFollowsFrames()
    {
        WebcollabNew share;
        ViewShareGlint viewer;
        QSignalSpy started(&viewer, &ViewShareGlint::shareStarted);
        QSignalSpy skipped(&viewer, &ViewShareGlint::frameSkipped);
        QSignalSpy ratio(&viewer, &ViewShareGlint::aspectRatioChanged);
        viewer.setWebCollab(&share);
        // The same collaboration is set twice on purpose. The counts below would rise if this
        // produced a second connection.
        viewer.setWebCollab(&share);
        WebcollabDriver::sendFrame(&share, picture(320, 240));
        // Only the first frame emits shareStarted; later frames just replace the frame that is
        // shown.
        WebcollabDriver::sendFrame(&share, picture(640, 480));
        QCOMPARE(started.count(), 1);
        QCOMPARE(viewer.frame().size(), QSize(640, 480));
        WebcollabDriver::sendFrame(&share, QImage());
        // An empty image and a 16384-pixel-wide image are both rejected. Each rejection emits
        // frameSkipped, and the 640×480 frame stays.
        WebcollabDriver::sendFrame(&share, picture(16384, 16));
        QCOMPARE(skipped.count(), 2);
        QCOMPARE(viewer.frame().size(), QSize(640, 480));

        viewer.resizeViewShare(800, 600);
        // A repeated identical size emits no second aspectRatioChanged.
        viewer.resizeViewShare(800, 600);
        QCOMPARE(ratio.count(), 1);
        QVERIFY(qFuzzyCompare(viewer.aspectRatio(), 800.0 / 600.0));
        // A zero height is ignored, which keeps the ratio at 800/600 and avoids dividing by zero.
        viewer.resizeViewShare(800, 0);
        QCOMPARE(ratio.count(), 1);

        // Another web collaboration replaces the first: its frames no longer reach the item.
        WebcollabNew other;
        // Replacing the collaboration drops the link to the first one, so its later frames are
        // ignored.
        viewer.setWebCollab(&other);
        WebcollabDriver::sendFrame(&share, picture(100, 100));
        QCOMPARE(viewer.frame().size(), QSize(640, 480));
    }

    // The item in a scene, as the share widget uses it.
    void viewerScene()
    {
        TestSupport::QtWarningCapture warnings;
        WebcollabNew share;
        QQuickView view(Utils::SharedQmlEngineHelper::engine(), nullptr);
        view.rootContext()->setContextProperty(QStringLiteral("shareSource"), &share);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // The QML is passed inline as a percent-encoded data URL and uses the registered Velloro
        // module.
        view.setSource(QUrl(QStringLiteral("data:text/plain,") + QString::fromLatin1(QUrl::toPercentEncoding(
            QStringLiteral("import QtQuick 2.15\nimport Velloro 2.0\n"
                           "ViewShareGlint { objectName: 'viewer'; width: 400; height: 300; webcollab: shareSource;"
                           " backgroundColor: '#4a4a4a' }")))));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QImage frame = picture(320, 200, QColor(40, 120, 200));
        WebcollabDriver::sendFrame(&share, frame);
        // Gives the scene time to render the frame before the window is grabbed.
        QTest::qWait(50);
        const QImage shown = view.grabWindow();
        // A 320×200 frame in a 400×300 item scales by min(1.25, 1.5) = 1.25 to 400×250, spanning y
        // 25 to 275, so the centre pixel shows the frame's colour.
        QCOMPARE(shown.pixelColor(200, 150), QColor(40, 120, 200));
        // The pixel at y = 5 lies above the frame, which starts at y = 25, so it shows the
        // background colour.
        QCOMPARE(shown.pixelColor(200, 5), QColor(0x4a, 0x4a, 0x4a));
        QVERIFY(WindowTest::saveScreenshot(&view, QStringLiteral("share_viewer")));
        // Any Qt warning raised while the scene loaded or painted fails the test, and the warnings
        // are listed in the failure message.
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSharePreviews)
#include "tst_share_previews.moc"
