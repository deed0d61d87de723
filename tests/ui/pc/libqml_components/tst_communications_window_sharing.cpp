// Screen sharing in the communications window over the demo session: the user's own share started, paused, resumed
// and stopped from the window's share strip with the selector and the control panel; the sharing errors the window
// shows, including a display or a window that disappears while it is shared; a share another participant sends,
// painted in the window, maximizing it (at once, or when an inactive window is next activated), double-click and
// the own video preview; what goes with the window.

#include "comms_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/components/glintshareselector.h"
#include "libqml/components/share_control_panel.h"
#include "Utils/screen_share_controller.h"

#include <harness/test_case.h>

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/Testing/Driver.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/WebcollabDriver.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <memory>

using CommsTest::Fixture;
using Orbic::Controllers::CommunicationSession;
using Orbic::Testing::Driver;
using Orbic::Testing::WebcollabDriver;
using Orbic::Webcollab::WebcollabBase;
using Orbic::Webcollab::WebcollabNew;
using QML::CommunicationsWindow;

namespace {

QImage picture(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QString textOf(QQuickWindow* window, const QString& name)
{
    QQuickItem* item = WindowTest::item(window, name);
    return item ? item->property("text").toString() : QString();
}

bool maximized(QWindow* window)
{
    return window->windowStates().testFlag(Qt::WindowMaximized);
}

} // namespace

class TestCommunicationsWindowSharing : public Harness::TestCase
{
    Q_OBJECT

    Fixture m_fixture;
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;

    Utils::CommunicationsWindowManager* manager() const { return m_fixture.manager(); }
    CommunicationsWindow* windowOf(CommunicationSession* session) const { return manager()->findWindow(session); }

    // A conversation with Ann in which the user may share (flags: 1 chat, 2 call, 4 share), its window shown.
    CommunicationSession* conversation(unsigned flags = 1 | 4, int webcollabState = WebcollabBase::Joined)
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ann;
        setup.flags = flags;
        setup.webcollabState = webcollabState;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        if (!window)
            return nullptr;
        window->showAndActivate();
        // Active, as in front of the user: a share arriving now is not held back for a later activation.
        if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowActive(window))
            return nullptr;
        return session;
    }

    static WebcollabNew* webcollab(CommunicationSession* session)
    {
        return qobject_cast<WebcollabNew*>(session->getWebCollab());
    }

    bool click(QQuickWindow* window, const QString& name)
    {
        QQuickItem* target = WindowTest::item(window, name);
        if (!target || !target->isEnabled())
            return false;
        WindowTest::click(window, target);
        return true;
    }

    // The user starts a share from the window's strip: the selector opens, Start Sharing, the panel opens.
    bool startFromTheWindow(CommunicationSession* session)
    {
        CommunicationsWindow* window = windowOf(session);
        if (!click(window, QStringLiteral("shareScreenButton")))
            return false;
        QML::GlintShareSelector* selector = window->screenShareController()->shareSelector();
        if (!selector || !QTest::qWaitForWindowExposed(selector))
            return false;
        if (!click(selector, QStringLiteral("startSharingButton")))
            return false;
        if (!QTest::qWaitFor([session]() { return webcollab(session)->getState() == WebcollabBase::Sharing; }))
            return false;
        return QTest::qWaitFor([window]() { return window->screenShareController()->shareControlPanel() != nullptr; });
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        QVERIFY(m_fixture.setUp());
        // The session's pictures, as the program adds them after sign-in.
        Utils::SharedQmlEngineHelper::engine()->removeImageProvider(QStringLiteral("previews"));
        Utils::SharedQmlEngineHelper::engine()->addImageProvider(
            QStringLiteral("previews"), m_fixture.objects.factory->createScrapePreviewProvider());
        GlintClient::Testing::Driver::reset();
        GlintClient::Testing::Driver::setImage(GlintClient::Testing::Driver::Display, 0,
                                               picture(320, 200, QColor(90, 140, 200)));
        m_warnings = std::make_unique<TestSupport::QtWarningCapture>();
    }

    void cleanup()
    {
        m_warnings->take(QStringLiteral("XCB error: 8 (BadMatch)"));
        const QStringList warnings = m_warnings->warnings();
        m_warnings.reset();
        m_fixture.tearDown();
        Utils::SharedQmlEngineHelper::engine()->removeImageProvider(QStringLiteral("previews"));
        GlintClient::Testing::Driver::reset();
        Harness::TestCase::cleanup();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // ---- the user's own share -------------------------------------------------------------------------------

    void ownShareFromTheWindow()
    {
        CommunicationSession* session = conversation();
        QVERIFY(session);
        CommunicationsWindow* window = windowOf(session);
        QCOMPARE(textOf(window, QStringLiteral("shareStatus")), QStringLiteral("Screen sharing is on in this communication"));
        QVERIFY(startFromTheWindow(session));
        QPointer<QML::ShareControlPanel> panel = window->screenShareController()->shareControlPanel();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QTRY_COMPARE(textOf(window, QStringLiteral("shareStatus")), QStringLiteral("You are sharing your screen"));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_own_share")));

        // Pause and resume from the window's strip; the panel stays.
        QVERIFY(click(window, QStringLiteral("sharePauseButton")));
        QTRY_COMPARE(webcollab(session)->getState(), int(WebcollabBase::SharePaused));
        QTRY_COMPARE(textOf(window, QStringLiteral("shareStatus")), QStringLiteral("Your screen share is paused"));
        QCOMPARE(textOf(window, QStringLiteral("sharePauseButton")), QStringLiteral("Resume"));
        QVERIFY(click(window, QStringLiteral("sharePauseButton")));
        QTRY_COMPARE(webcollab(session)->getState(), int(WebcollabBase::Sharing));
        QVERIFY(panel);

        // Stop: the share ends, the panel closes, the window is back to normal.
        QVERIFY(click(window, QStringLiteral("shareStopButton")));
        QTRY_COMPARE(webcollab(session)->getState(), int(WebcollabBase::None));
        QTRY_VERIFY(!panel);
        QVERIFY(!maximized(window));
        QVERIFY(window->showOwnVideo());
        QVERIFY(WindowTest::item(window, QStringLiteral("shareScreenButton")));
    }

    // The share ends by itself when what it shows goes away; the window says why, and no panel is left open.
    void sharedContentDisappears_data()
    {
        QTest::addColumn<bool>("windowTarget");
        QTest::newRow("the display disappears") << false;
        QTest::newRow("the shared window closes") << true;
    }

    void sharedContentDisappears()
    {
        QFETCH(bool, windowTarget);
        CommunicationSession* session = conversation();
        QVERIFY(session);
        CommunicationsWindow* window = windowOf(session);
        QSignalSpy errors(window, &CommunicationsWindow::glintErrorChanged);
        std::unique_ptr<QQuickView> target;
        if (windowTarget) {
            target = std::make_unique<QQuickView>();
            target->resize(200, 120);
            target->show();
            QVERIFY(QTest::qWaitForWindowExposed(target.get()));
            webcollab(session)->setCurrentScraper(new GlintClient::ScrapingObject(
                GlintClient::ScrapingObject::Window, qint64(target->winId()), QStringLiteral("Target"),
                webcollab(session)));
            session->getGlintHandler()->startShare();
            QTRY_COMPARE(webcollab(session)->getState(), int(WebcollabBase::Sharing));
            QTRY_VERIFY(window->screenShareController()->shareControlPanel());
        } else {
            QVERIFY(startFromTheWindow(session));
        }
        QPointer<QML::ShareControlPanel> panel = window->screenShareController()->shareControlPanel();
        QTRY_VERIFY(!webcollab(session)->getSharePreview().isNull());

        if (windowTarget)
            target.reset();
        else
            GlintClient::Testing::Driver::setFailing(GlintClient::Testing::Driver::Display, 0, true);
        QTRY_COMPARE(webcollab(session)->getState(), int(WebcollabBase::Joined));
        QTRY_VERIFY(!panel);
        const QString gone = QStringLiteral("Unable to continue share, selected application or screen not available.");
        QCOMPARE(window->glintError(), gone);
        QCOMPARE(errors.count(), 1);
        QTRY_COMPARE(textOf(window, QStringLiteral("glintErrorText")), gone);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_share_error")));

        // The sharing session ready again clears the error.
        WebcollabDriver::setGlintSessionState(webcollab(session), 1);
        WebcollabDriver::setGlintSessionState(webcollab(session), 3);
        QCOMPARE(window->glintError(), QString());
        QTRY_VERIFY(!WindowTest::item(window, QStringLiteral("glintErrorText")));
    }

    // Errors reported through the window: the same text twice changes nothing.
    void sharingErrorsReachTheWindow()
    {
        CommunicationSession* session = conversation();
        QVERIFY(session);
        CommunicationsWindow* window = windowOf(session);
        QSignalSpy errors(window, &CommunicationsWindow::glintErrorChanged);
        window->onGlinterror(5, GlintClient::Initiate);
        QVERIFY(!window->glintError().isEmpty());
        window->onGlinterror(5, GlintClient::Initiate);
        QCOMPARE(errors.count(), 1);
        QTRY_COMPARE(textOf(window, QStringLiteral("glintErrorText")), window->glintError());
    }

    // ---- a share someone else sends -------------------------------------------------------------------------

    void viewedShareIsPaintedAndMaximizes()
    {
        CommunicationSession* session = conversation(1 | 2, WebcollabBase::None);
        QVERIFY(session);
        CommunicationsWindow* window = windowOf(session);
        WebcollabBase* share = WebcollabDriver::viewShare(session);
        QVERIFY(share);
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("shareViewer")));
        QVERIFY(!maximized(window));

        // The first picture: the window maximizes, the own video makes room.
        WebcollabDriver::sendFrame(share, picture(640, 400, QColor(200, 60, 40)));
        QTRY_VERIFY(maximized(window));
        QVERIFY(!window->showOwnVideo());
        QQuickItem* viewer = WindowTest::item(window, QStringLiteral("shareViewer"));
        QTRY_VERIFY(viewer->width() > 100 && viewer->height() > 100);
        const QPointF centre = viewer->mapToScene(QPointF(viewer->width() / 2, viewer->height() / 2));
        QTRY_COMPARE(window->grabWindow().pixelColor(centre.toPoint()), QColor(200, 60, 40));
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_viewed_share")));

        // A broken picture is skipped with a notice; the last good one stays on screen.
        WebcollabDriver::sendFrame(share, QImage());
        WebcollabDriver::sendFrame(share, picture(16384, 16, Qt::black));
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("frameSkippedNotice")));
        QCOMPARE(window->grabWindow().pixelColor(centre.toPoint() - QPoint(0, 60)), QColor(200, 60, 40));

        // Double-click on a viewed share: normal and maximized in turn, never full screen.
        window->toggleFullScreen();
        QTRY_VERIFY(!maximized(window));
        window->toggleFullScreen();
        QTRY_VERIFY(maximized(window));
        QVERIFY(!window->isFullscreen());

        // The share ends: back to normal with the own video.
        WebcollabDriver::endViewedShare(session);
        QTRY_VERIFY(!maximized(window));
        QVERIFY(window->showOwnVideo());
        QVERIFY(!WindowTest::item(window, QStringLiteral("shareViewer")));
    }

    // A share that comes while the window is not looked at waits: the window maximizes when it is activated.
    void shareInAnInactiveWindowMaximizesOnActivation()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ann;
        setup.flags = 1;
        setup.incoming = true;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        QVERIFY(!window->isActive());
        WebcollabBase* share = WebcollabDriver::viewShare(session);
        QCOMPARE(window->alertFlags() & 4, 4);
        QVERIFY(window->isAlertPending());
        QQuickItem* widget = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("sharePart"));
        QVERIFY(widget);
        QTRY_VERIFY(widget->isVisible());
        QSignalSpy ownVideo(window, &CommunicationsWindow::showOwnVideoChanged);
        WebcollabDriver::sendFrame(share, picture(320, 200, Qt::blue));
        QTRY_COMPARE(ownVideo.count(), 1);
        QVERIFY(!maximized(window));

        window->show();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
        QTRY_VERIFY(maximized(window));
        QCOMPARE(window->alertFlags(), 0);
    }

    // Outside a viewed share the double-click switches full screen; Escape leaves it.
    void fullScreenOutsideAViewedShare()
    {
        CommunicationSession* session = conversation(1 | 2, WebcollabBase::None);
        QVERIFY(session);
        CommunicationsWindow* window = windowOf(session);
        window->toggleFullScreen();
        QTRY_VERIFY(window->isFullscreen());
        window->exitFullScreen();
        QTRY_VERIFY(!window->isFullscreen());
    }

    // Video coming up while a share is viewed keeps the own preview off; the menu's switch still toggles it.
    void ownVideoWhileViewing()
    {
        CommunicationSession* session = conversation(1 | 2, WebcollabBase::None);
        QVERIFY(session);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(Driver::setVideoState(session, Orbic::MediaEngine::CallBasePtr::InACall));
        QVERIFY(window->showOwnVideo());
        WebcollabDriver::viewShare(session);
        window->setShowOwnVideo(true);
        QVERIFY(Driver::setVideoState(session, Orbic::MediaEngine::CallBasePtr::UpdatingVideo));
        QVERIFY(Driver::setVideoState(session, Orbic::MediaEngine::CallBasePtr::InACall));
        QVERIFY(!window->showOwnVideo());
        window->toggleShowOwnVideo();
        QVERIFY(window->showOwnVideo());
    }

    // A share waiting for the user goes on when its window is shown.
    void waitingShareGoesOnWhenShown()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ann;
        setup.flags = 1 | 4;
        setup.webcollabState = WebcollabBase::Joined;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        WebcollabDriver::setState(webcollab(session), WebcollabBase::ConfirmingJoin);
        window->showAndActivate();
        QCOMPARE(webcollab(session)->getState(), int(WebcollabBase::Joined));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Webcollab::WebcollabNew::continueShare")).size(), 1);
    }

    // The selector goes with its window.
    void selectorGoesWithTheWindow()
    {
        CommunicationSession* session = conversation();
        QVERIFY(session);
        QPointer<CommunicationsWindow> window = windowOf(session);
        window->openGlintTargetSelector();
        QPointer<QML::GlintShareSelector> selector = window->screenShareController()->shareSelector();
        QVERIFY(selector);
        delete window.data();
        QTRY_VERIFY(!selector);
    }
};

QTEST_MAIN(TestCommunicationsWindowSharing)
#include "tst_communications_window_sharing.moc"
