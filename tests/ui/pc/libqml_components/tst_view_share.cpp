// The viewer of a share of the older web-collaboration engine over its stand-in: the content it finds or waits for,
// the frame viewer it makes for someone else's share (never for the user's own), the pictures it paints and those
// it must skip, the end of the share, and what it stops when it goes.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/items/viewshare.h"

#include <Orbic/Testing/Driver.h>
#include <Orbic/Webcollab/WebcollabOld.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::WebcollabOldDriver;
using QML::ViewShare;

namespace {

QImage picture(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

int recorded(const char* name)
{
    return Orbic::Testing::Driver::calls(QString::fromLatin1(name)).size();
}

} // namespace

class TestViewShare : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    // The item in a scene, as the share widget uses it.
    std::unique_ptr<QQuickView> m_view;

    ViewShare* makeViewer()
    {
        m_view = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::engine(), nullptr);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(QStringLiteral("data:text/plain,") + QString::fromLatin1(QUrl::toPercentEncoding(
            QStringLiteral("import QtQuick 2.15\nimport Velloro 2.0\n"
                           "ViewShare { width: 400; height: 300 }")))));
        m_view->resize(400, 300);
        return qobject_cast<ViewShare*>(m_view->rootObject());
    }

    // The queued look for content has happened.
    static void settle() { QCoreApplication::processEvents(); }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        WebcollabOldDriver::reset();
    }

    void cleanup()
    {
        m_view.reset();
        WebcollabOldDriver::reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // Content shown when the viewer comes: a frame viewer for it, a whole picture asked for, pictures painted to
    // fit; empty and oversized pictures skipped with the last good one kept; the share's end ends the session.
    void showsTheCurrentShare()
    {
        TestSupport::QtWarningCapture warnings;
        const QString ann = WebcollabOldDriver::openShare(QStringLiteral("Ann Archer"), false, false);
        WebcollabOldDriver::setCurrentView(ann);
        ViewShare* viewer = makeViewer();
        QVERIFY(viewer);
        QSignalSpy started(viewer, &ViewShare::shareStarted);
        QSignalSpy skipped(viewer, &ViewShare::frameSkipped);
        QSignalSpy ended(viewer, &ViewShare::endSession);
        settle();
        QCOMPARE(started.count(), 1);
        QVERIFY(viewer->frameViewer());
        QVERIFY(viewer->frameViewer()->isActive());
        QCOMPARE(viewer->frameViewer()->id(), WebcollabOldDriver::share(ann)->id());
        QCOMPARE(viewer->frameViewer()->size(), QSize(400, 300));
        QCOMPARE(WebcollabOldDriver::share(ann)->baselineRequests(), 1);
        QCOMPARE(WebcollabOldDriver::share(ann)->linkData()->name(), QStringLiteral("MyShare"));

        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        WebcollabOldDriver::sendFrame(ann, picture(320, 120, QColor(40, 160, 90)));
        QTRY_COMPARE(m_view->grabWindow().pixelColor(200, 150), QColor(40, 160, 90));
        QCOMPARE(m_view->grabWindow().pixelColor(200, 5), QColor(Qt::lightGray));
        QVERIFY(WindowTest::saveScreenshot(m_view.get(), QStringLiteral("view_share")));

        WebcollabOldDriver::sendFrame(ann, QImage());
        WebcollabOldDriver::sendFrame(ann, picture(16384, 16, Qt::black));
        QCOMPARE(skipped.count(), 2);
        QCOMPARE(viewer->frame().size(), QSize(320, 120));

        // The ratio of the viewer follows the size it is given; a size without height changes nothing.
        QSignalSpy ratio(viewer, &ViewShare::aspectRatioChanged);
        viewer->resizeViewShare(800, 600);
        viewer->resizeViewShare(800, 600);
        viewer->resizeViewShare(800, 0);
        QCOMPARE(ratio.count(), 1);
        QVERIFY(qFuzzyCompare(viewer->aspectRatio(), 800.0 / 600.0));

        WebcollabOldDriver::closeShare(ann);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!viewer->frameViewer()->isActive());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Without content the viewer waits and shows every content that opens until someone else's content closes;
    // the user's own content gets no frame viewer and its closing ends nothing.
    void waitsForContent()
    {
        ViewShare* viewer = makeViewer();
        QSignalSpy started(viewer, &ViewShare::shareStarted);
        QSignalSpy ended(viewer, &ViewShare::endSession);
        settle();
        QVERIFY(viewer->isWaiting());

        const QString mine = WebcollabOldDriver::openShare(QString(), true);
        QVERIFY(!viewer->frameViewer());
        QCOMPARE(started.count(), 0);
        WebcollabOldDriver::closeShare(mine);
        QCOMPARE(ended.count(), 0);
        QVERIFY(viewer->isWaiting());

        const QString ann = WebcollabOldDriver::openShare(QStringLiteral("Ann Archer"), false);
        QCOMPARE(started.count(), 1);
        const QString ben = WebcollabOldDriver::openShare(QStringLiteral("Ben Baker"), false);
        QCOMPARE(started.count(), 2);
        QCOMPARE(viewer->frameViewer()->id(), WebcollabOldDriver::share(ben)->id());
        // Pictures of the share shown before no longer reach the item.
        WebcollabOldDriver::sendFrame(ann, picture(100, 100, Qt::red));
        QVERIFY(viewer->frame().isNull());

        WebcollabOldDriver::closeShare(ann);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!viewer->isWaiting());
        WebcollabOldDriver::openShare(QStringLiteral("Cara Cole"), false);
        QCOMPARE(started.count(), 2);
    }

    // Content found at once: later content is not shown. As floor holder, the shown content becomes the group's.
    void foundContentStays()
    {
        WebcollabOldDriver::setFloorHolder(true);
        const QString ann = WebcollabOldDriver::openShare(QStringLiteral("Ann Archer"), false, false);
        WebcollabOldDriver::setCurrentView(ann);
        ViewShare* viewer = makeViewer();
        QSignalSpy started(viewer, &ViewShare::shareStarted);
        settle();
        QCOMPARE(started.count(), 1);
        QCOMPARE(TSessionMgr::Get()->GetMyGroup()->GetActiveContent().id(), ann);
        QCOMPARE(recorded("TContentItem::setActive"), 1);
        WebcollabOldDriver::openShare(QStringLiteral("Ben Baker"), false);
        QCOMPARE(started.count(), 1);
        QCOMPARE(viewer->frameViewer()->id(), WebcollabOldDriver::share(ann)->id());
    }

    // The item goes: the viewed share is stopped and deleted.
    void goingStopsTheShare()
    {
        const QString ann = WebcollabOldDriver::openShare(QStringLiteral("Ann Archer"), false, false);
        WebcollabOldDriver::setCurrentView(ann);
        makeViewer();
        settle();
        QVERIFY(TAppShareMgr::fgAppShare->activeShare());
        m_view.reset();
        QCOMPARE(recorded("TAppShareMgr::Stop"), 1);
        QCOMPARE(recorded("TAppShareMgr::deleteAppShare"), 1);
        QVERIFY(!TAppShareMgr::fgAppShare->activeShare());
        QVERIFY(!WebcollabOldDriver::share(ann));
    }
};

QTEST_MAIN(TestViewShare)
#include "tst_view_share.moc"
