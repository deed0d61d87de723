// The user's own screen share over the simulated provider: the target selector with its live preview and tooltip,
// starting, pausing, resuming and stopping from the share control panel, the notice, the errors that end a share,
// and the windows kept out of the captured picture.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "libqml/components/glintshareselector.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/items/future_image.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/screen_share_controller.h"

#include <GlintClient/ScrapingObject.h>
#include <GlintClient/Testing/Driver.h>
#include <GlintClient/WindowInformationObject.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/WebcollabDriver.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include <QAbstractItemModelTester>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using Orbic::Testing::Driver;
using Orbic::Testing::WebcollabDriver;
using Orbic::Webcollab::WebcollabBase;
using Orbic::Webcollab::WebcollabNew;
using QML::GlintShareSelector;
using QML::ShareControlPanel;
using QML::ShareSelectorTooltip;
using Utils::ScreenShareController;

namespace {

const int KAnn = 101;

int callCount(const char* name)
{
    return Driver::calls(QString::fromLatin1(name)).size();
}

QImage picture(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

class TestScreenSharing : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    QPointer<Orbic::Controllers::CommunicationSession> m_comms;
    std::unique_ptr<ScreenShareController> m_controller;

    // A conversation with Ann in which the user may share, and its share controller.
    ScreenShareController* makeController(bool group = false, bool owner = true)
    {
        if (!m_objects.signIn())
            return nullptr;
        m_objects.build();
        Orbic::Testing::SessionSetup setup;
        setup.contactId = KAnn;
        setup.flags = 1 | 4 | (group ? 8 : 0);
        setup.group = group;
        setup.sessionOwner = owner;
        setup.webcollabState = WebcollabBase::Joined;
        m_comms = Driver::createCommunicationSession(m_objects.session, setup);
        // The session's pictures, as the program adds them after sign-in.
        Utils::SharedQmlEngineHelper::engine()->removeImageProvider(QStringLiteral("previews"));
        Utils::SharedQmlEngineHelper::engine()->addImageProvider(QStringLiteral("previews"),
                                                                 m_objects.factory->createScrapePreviewProvider());
        m_controller = std::make_unique<ScreenShareController>(
            m_comms, m_objects.factory->getCommunicationSessionUiHelper(), nullptr);
        return m_controller.get();
    }

    WebcollabNew* webcollab() const { return qobject_cast<WebcollabNew*>(m_comms->getWebCollab()); }

    // Opens the selector and clicks Start Sharing; the panel is open afterwards.
    bool startShare()
    {
        m_controller->openGlintTargetSelector();
        GlintShareSelector* selector = m_controller->shareSelector();
        if (!selector)
            return false;
        QQuickItem* start = WindowTest::item(selector, QStringLiteral("startSharingButton"));
        if (!start || !QTest::qWaitForWindowExposed(selector))
            return false;
        WindowTest::click(selector, start);
        if (!QTest::qWaitFor([this]() { return webcollab()->getState() == WebcollabBase::Sharing; }, 5000))
            return false;
        if (!QTest::qWaitFor([this]() { return m_controller->shareControlPanel() != nullptr; }))
            return false;
        return QTest::qWaitForWindowExposed(m_controller->shareControlPanel());
    }

    QString statusText() const
    {
        QQuickItem* status = WindowTest::item(m_controller->shareControlPanel(), QStringLiteral("statusText"));
        return status ? status->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        WindowTest::setUpEngine(this);
    }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        GlintClient::Testing::Driver::reset();
        Orbic::Settings(Orbic::Settings::UserSettings).remove(QStringLiteral("sharecontrolpanel/size"));
    }

    void cleanup()
    {
        m_controller.reset();
        m_objects.reset();
        GlintClient::Testing::Driver::reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // The selector lists the displays of the screen and the applications, shows a live picture of the display,
    // and Start Sharing starts the share, closes the selector and opens the control panel: "Now Sharing".
    void selectorStartsShare()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(makeController());
        GlintClient::Testing::Driver::setImage(GlintClient::Testing::Driver::Display, 0,
                                               picture(1600, 1000, QColor(40, 120, 200)));
        m_controller->openGlintTargetSelector();
        QPointer<GlintShareSelector> selector = m_controller->shareSelector();
        QVERIFY(selector);
        QVERIFY(QTest::qWaitForWindowExposed(selector));
        QCOMPARE(selector->size(), QSize(653, 450));
        QVERIFY(webcollab()->isPreparingShare());
        QCOMPARE(callCount("Orbic::Webcollab::WebcollabNew::refreshTargets"), 1);
        QCOMPARE(callCount("Orbic::Webcollab::WebcollabBase::setAero"), 1);

        QAbstractItemModelTester displaysTester(webcollab()->displayScraperModel(),
                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester applicationsTester(webcollab()->applicationScraperModel(),
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(WindowTest::items(selector, QStringLiteral("displayDelegate")).size(),
                 QGuiApplication::screens().size());
        QCOMPARE(WindowTest::items(selector, QStringLiteral("applicationDelegate")).size(), 3);
        QCOMPARE(WindowTest::item(selector, QStringLiteral("displayName"))->property("text").toString(),
                 QStringLiteral("Display 1"));
        // The first display is the default target; its picture arrives and replaces the loading column.
        QCOMPARE(webcollab()->currentScraper(), webcollab()->displayScraperModel()->scraperAt(0));
        auto* preview = qobject_cast<FutureImage*>(WindowTest::item(selector, QStringLiteral("previewImage")));
        QVERIFY(preview);
        QTRY_VERIFY(preview->imageLoaded());
        QTRY_VERIFY(!WindowTest::item(selector, QStringLiteral("loadingColumn")));
        QTest::qWait(50);
        QVERIFY(WindowTest::saveScreenshot(selector, QStringLiteral("share_selector")));

        WindowTest::click(selector, WindowTest::item(selector, QStringLiteral("startSharingButton")));
        QCOMPARE(callCount("Orbic::Controllers::GlintHandler::startShare"), 1);
        QTRY_VERIFY(!selector);
        QVERIFY(!webcollab()->isPreparingShare());
        QTRY_COMPARE(webcollab()->getState(), int(WebcollabBase::Sharing));
        ShareControlPanel* panel = m_controller->shareControlPanel();
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QCOMPARE(panel->size(), QSize(215, 80));
        QCOMPARE(statusText(), QStringLiteral("Now Sharing"));
        QVERIFY(panel->flags().testFlag(Qt::FramelessWindowHint));
        // The panel is kept out of the picture; the selector is back in it.
        QCOMPARE(webcollab()->getWindowModel()->suppressionList(), QSet<long long>{qint64(panel->winId())});
        // Pictures of the share arrive while it runs.
        QTRY_VERIFY(webcollab()->getSharePreviewId() > 0);
        QVERIFY(WindowTest::saveScreenshot(panel, QStringLiteral("share_control_panel")));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Pause, resume and stop from the panel's buttons, and the preview that grows and shrinks the panel.
    void panelPausesResumesStops()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(makeController());
        QVERIFY(startShare());
        QPointer<ShareControlPanel> panel = m_controller->shareControlPanel();

        WindowTest::click(panel, WindowTest::item(panel, QStringLiteral("pauseButton")));
        QTRY_COMPARE(webcollab()->getState(), int(WebcollabBase::SharePaused));
        QCOMPARE(statusText(), QStringLiteral("Sharing Paused"));
        WindowTest::click(panel, WindowTest::item(panel, QStringLiteral("pauseButton")));
        QTRY_COMPARE(webcollab()->getState(), int(WebcollabBase::Sharing));
        QCOMPARE(callCount("Orbic::Controllers::GlintHandler::startShare"), 2);
        QCOMPARE(statusText(), QStringLiteral("Now Sharing"));

        // The preview on: 250 x 240, with the picture of the share; off again: back to 215 x 80.
        WindowTest::click(panel, WindowTest::item(panel, QStringLiteral("previewButton")));
        QVERIFY(webcollab()->isPreviewEnabled());
        QTRY_COMPARE(panel->size(), QSize(250, 240));
        QQuickItem* preview = WindowTest::item(panel, QStringLiteral("sharePreview"));
        QVERIFY(preview);
        QTRY_COMPARE(preview->property("status").toInt(), 1); // Image.Ready
        QVERIFY(WindowTest::saveScreenshot(panel, QStringLiteral("share_control_panel_preview")));
        WindowTest::click(panel, WindowTest::item(panel, QStringLiteral("previewButton")));
        QTRY_COMPARE(panel->size(), QSize(215, 80));

        WindowTest::click(panel, WindowTest::item(panel, QStringLiteral("stopButton")));
        QTRY_COMPARE(webcollab()->getState(), int(WebcollabBase::None));
        QTRY_VERIFY(!panel);
        QVERIFY(webcollab()->getWindowModel()->suppressionList().isEmpty());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // The stored size is used only with the preview on, and clamped to 540 x 450; it is written when the panel goes.
    void panelRemembersSize()
    {
        QVERIFY(makeController());
        WebcollabNew* wc = webcollab();
        {
            ShareControlPanel first(m_comms, nullptr, nullptr);
            QCOMPARE(first.getPreviousSize(), QSize(-1, -1));
            QCOMPARE(first.size(), QSize(215, 80));
        }
        QCOMPARE(ShareControlPanel(m_comms, nullptr, nullptr).getPreviousSize(), QSize(215, 80));
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("sharecontrolpanel/size"),
                                                                QSize(600, 500));
        {
            // The stored size waits for the preview.
            ShareControlPanel off(m_comms, nullptr, nullptr);
            QCOMPARE(off.size(), QSize(215, 80));
        }
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("sharecontrolpanel/size"),
                                                                QSize(600, 500));
        wc->setPreviewEnabled(true);
        {
            ShareControlPanel on(m_comms, nullptr, nullptr);
            QCOMPARE(on.size(), QSize(540, 450));
        }
        QCOMPARE(ShareControlPanel(m_comms, nullptr, nullptr).getPreviousSize(), QSize(540, 450));
        wc->setPreviewEnabled(false);
        ShareControlPanel placed(m_comms, nullptr, nullptr);
        placed.resize(215, 80);
        placed.positionAtTopRight(QRect(0, 0, 1920, 1040));
        QCOMPARE(placed.position(), QPoint(1684, 20));
    }

    // While a share is being prepared every button but the microphone waits; the microphone is there only for a
    // call that is not a Vexa call, and waits for the call to connect.
    void panelButtonsFollowTheShare_data()
    {
        QTest::addColumn<bool>("preparing");
        QTest::addColumn<bool>("handlerActive");
        QTest::addColumn<bool>("controlsEnabled");
        QTest::addColumn<bool>("selectEnabled");
        QTest::newRow("sharing") << false << false << true << true;
        QTest::newRow("preparing") << true << false << false << false;
        QTest::newRow("handler busy") << false << true << false << true;
    }

    void panelButtonsFollowTheShare()
    {
        QFETCH(bool, preparing);
        QFETCH(bool, handlerActive);
        QFETCH(bool, controlsEnabled);
        QFETCH(bool, selectEnabled);
        QVERIFY(makeController());
        WebcollabDriver::setState(webcollab(), WebcollabBase::Sharing);
        WebcollabDriver::setPreparingShare(webcollab(), preparing);
        WebcollabDriver::setHandlerActive(m_comms->getGlintHandler(), handlerActive);
        ShareControlPanel panel(m_comms, nullptr, nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(WindowTest::item(&panel, QStringLiteral("pauseButton"))->property("enabled").toBool(),
                 controlsEnabled);
        QCOMPARE(WindowTest::item(&panel, QStringLiteral("stopButton"))->property("enabled").toBool(),
                 controlsEnabled);
        QCOMPARE(WindowTest::item(&panel, QStringLiteral("selectButton"))->property("enabled").toBool(),
                 selectEnabled);
        QCOMPARE(WindowTest::item(&panel, QStringLiteral("previewButton"))->property("enabled").toBool(),
                 selectEnabled);
        // No call: no microphone.
        QVERIFY(!WindowTest::item(&panel, QStringLiteral("microphoneButton")));
    }

    void panelMicrophone_data()
    {
        QTest::addColumn<int>("callType");
        QTest::addColumn<int>("callState");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("audio call connected") << 0 << 3 << true << true;
        QTest::newRow("audio call calling") << 0 << 1 << true << false;
        QTest::newRow("vexa call") << 2 << 3 << false << false;
    }

    void panelMicrophone()
    {
        QFETCH(int, callType);
        QFETCH(int, callState);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QVERIFY(makeController());
        QVERIFY(Driver::startCall(m_comms, callState, callType));
        WebcollabDriver::setState(webcollab(), WebcollabBase::Sharing);
        ShareControlPanel panel(m_comms, nullptr, nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* microphone = WindowTest::item(&panel, QStringLiteral("microphoneButton"));
        QCOMPARE(microphone != nullptr, visible);
        if (microphone)
            QCOMPARE(microphone->property("enabled").toBool(), enabled);
    }

    // Opening the selector again reuses it and leaves it where it is; cancelling it over a paused share restarts
    // the share once (the owner) or asks for the pass once (anyone else), however often it was opened.
    void cancelRestartsSuspendedShare_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("expected");
        QTest::newRow("owner") << true << "Orbic::Controllers::GlintHandler::startShare";
        QTest::newRow("participant") << false << "Orbic::Controllers::GlintHandler::requestSharePass";
    }

    void cancelRestartsSuspendedShare()
    {
        QFETCH(bool, owner);
        QFETCH(QString, expected);
        QVERIFY(makeController(true, owner));
        WebcollabDriver::setState(webcollab(), WebcollabBase::Sharing);
        m_controller->openGlintTargetSelector();
        QPointer<GlintShareSelector> selector = m_controller->shareSelector();
        QVERIFY(QTest::qWaitForWindowExposed(selector));
        QCOMPARE(webcollab()->getState(), int(WebcollabBase::SharePaused));
        const QPoint placed = selector->position();
        selector->setPosition(placed + QPoint(13, 7));
        m_controller->openGlintTargetSelector();
        QCOMPARE(m_controller->shareSelector(), selector.data());
        QCOMPARE(selector->position(), placed + QPoint(13, 7));
        // The running share's panel and the selector are out of the picture, each once.
        QVERIFY(m_controller->shareControlPanel());
        const long long panelId = qint64(m_controller->shareControlPanel()->winId());
        QCOMPARE(webcollab()->getWindowModel()->suppressionList(),
                 (QSet<long long>{panelId, qint64(selector->winId())}));
        Driver::reset();
        Driver::setZeroDelays();

        WindowTest::click(selector, WindowTest::item(selector, QStringLiteral("cancelButton")));
        QTRY_VERIFY(!selector);
        QCOMPARE(Driver::calls(expected).size(), 1);
        QCOMPARE(callCount("Orbic::Webcollab::WindowModel::rollBackWindowSelection"), 1);
        QCOMPARE(webcollab()->getWindowModel()->suppressionList(), QSet<long long>{panelId});
        QTRY_COMPARE(webcollab()->getState(), int(WebcollabBase::Sharing));
        QVERIFY(!webcollab()->isPreparingShare());
    }

    // Cancelling a selector opened without a running share only closes it.
    void cancelWithoutShareOnlyCloses()
    {
        QVERIFY(makeController());
        m_controller->openGlintTargetSelector();
        QPointer<GlintShareSelector> selector = m_controller->shareSelector();
        QVERIFY(QTest::qWaitForWindowExposed(selector));
        WindowTest::click(selector, WindowTest::item(selector, QStringLiteral("cancelButton")));
        QTRY_VERIFY(!selector);
        QCOMPARE(callCount("Orbic::Controllers::GlintHandler::startShare"), 0);
        QCOMPARE(callCount("Orbic::Controllers::GlintHandler::requestSharePass"), 0);
        QCOMPARE(webcollab()->getState(), int(WebcollabBase::Joined));
    }

    // A participant of a group whose owner disallows participant sharing sees only the refusal and Cancel.
    void participantShareRefused()
    {
        QVERIFY(makeController(true, false));
        WebcollabDriver::setParticipantShareEnabled(m_comms->getGlintHandler(), false);
        m_controller->openGlintTargetSelector();
        GlintShareSelector* selector = m_controller->shareSelector();
        QVERIFY(QTest::qWaitForWindowExposed(selector));
        QVERIFY(WindowTest::item(selector, QStringLiteral("refusalText")));
        QVERIFY(!WindowTest::item(selector, QStringLiteral("previewPanel")));
        QVERIFY(!WindowTest::item(selector, QStringLiteral("displayGrid")));
        QVERIFY(!WindowTest::item(selector, QStringLiteral("startSharingButton"))->property("enabled").toBool());
        QVERIFY(WindowTest::item(selector, QStringLiteral("cancelButton")));
    }

    // What ends a running share: the display or window going away (its picture fails), a library error, or the
    // handler's error; the panel closes and the window comes back into the picture, with a clear text.
    void shareEndsOnError_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        const QString gone = QStringLiteral("Unable to continue share, selected application or screen not available.");
        QTest::newRow("capture fails") << 0 << gone;
        QTest::newRow("glint error") << 1 << QString();
        QTest::newRow("handler error") << 2 << QString();
    }

    void shareEndsOnError()
    {
        QFETCH(int, kind);
        QFETCH(QString, error);
        QVERIFY(makeController());
        QVERIFY(startShare());
        QPointer<ShareControlPanel> panel = m_controller->shareControlPanel();
        switch (kind) {
        case 0:
            GlintClient::Testing::Driver::setFailing(GlintClient::Testing::Driver::Display, 0, true);
            QTRY_COMPARE(webcollab()->getState(), int(WebcollabBase::Joined));
            break;
        case 1:
            WebcollabDriver::raiseGlintError(webcollab(), 99, 2);
            break;
        default:
            WebcollabDriver::raiseStoppedOnError(m_comms->getGlintHandler(), 5);
            break;
        }
        QTRY_VERIFY(!panel);
        QVERIFY(!m_controller->shareControlPanel());
        QVERIFY(webcollab()->getWindowModel()->suppressionList().isEmpty());
        if (!error.isEmpty())
            QCOMPARE(m_controller->glintError(), error);
        // A later share opens a new panel.
        QVERIFY(startShare());
    }

    // The error texts: emitted only on a change, cleared when the sharing session is ready again.
    void glintErrors()
    {
        QVERIFY(makeController());
        QSignalSpy changed(m_controller.get(), &ScreenShareController::glintErrorChanged);
        m_controller->onRoomIsClosing(119);
        QVERIFY(m_controller->glintError().contains(QLatin1String("close in 1 minute(s)")));
        m_controller->onRoomIsClosing(59);
        QVERIFY(m_controller->glintError().contains(QLatin1String("close in 0 minute(s)")));
        m_controller->onRoomIsClosing(59);
        QCOMPARE(changed.count(), 2);
        WebcollabDriver::setGlintSessionState(webcollab(), 1);
        WebcollabDriver::setGlintSessionState(webcollab(), 3);
        QVERIFY(m_controller->glintError().isEmpty());
        QCOMPARE(changed.count(), 3);
    }

    // The tooltip: the address of its picture by the kind of target, the 5-second hide restarted by every
    // target, and the picture reloaded only for a new one.
    void tooltipTargets()
    {
        QVERIFY(makeController());
        GlintShareSelector selector(m_comms, false, nullptr);
        GlintClient::ScrapingObject display(GlintClient::ScrapingObject::Display, 2, QStringLiteral("2"));
        GlintClient::ScrapingObject application(GlintClient::ScrapingObject::Application, 4711,
                                                QStringLiteral("notes.txt"));
        GlintClient::WindowInformationObject window(77, QStringLiteral("A window"));
        ShareSelectorTooltip* tooltip = selector.tooltip();
        QVERIFY(tooltip);
        QCOMPARE(tooltip->flags(), Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
        QSignalSpy targets(tooltip, &ShareSelectorTooltip::previewTargetChanged);
        tooltip->setPreviewTarget(&display);
        QCOMPARE(tooltip->imageUrl(), QStringLiteral("image://previews/displays/2"));
        tooltip->setPreviewTarget(&application);
        QCOMPARE(tooltip->imageUrl(), QStringLiteral("image://previews/applications/4711"));
        tooltip->setPreviewTarget(&window);
        QCOMPARE(tooltip->imageUrl(), QStringLiteral("image://previews/windows/77"));
        tooltip->setPreviewTarget(&window);
        QCOMPARE(targets.count(), 3);
        QVERIFY(tooltip->hideTimer()->isActive());
        QCOMPARE(tooltip->hideTimer()->interval(), 5000);

        // A target that cannot be captured explains itself.
        GlintClient::Testing::Driver::setFailing(GlintClient::Testing::Driver::Application, 4711, true);
        selector.showTooltip(&application);
        QVERIFY(QTest::qWaitForWindowExposed(tooltip));
        QTRY_VERIFY(WindowTest::item(tooltip, QStringLiteral("tooltipText"))
                        ->property("text")
                        .toString()
                        .startsWith(QLatin1String("notes.txt cannot be shared because")));
        QVERIFY(WindowTest::saveScreenshot(tooltip, QStringLiteral("share_selector_tooltip_failed")));
        GlintClient::Testing::Driver::setImage(GlintClient::Testing::Driver::Display, 2,
                                               picture(1600, 1000, QColor(200, 120, 40)));
        selector.showTooltip(&display);
        QTRY_VERIFY(WindowTest::item(tooltip, QStringLiteral("tooltipPreview")));
        QTRY_COMPARE(tooltip->height(), 350);
        QVERIFY(WindowTest::saveScreenshot(tooltip, QStringLiteral("share_selector_tooltip")));
        selector.hideTooltip();
        QVERIFY(!tooltip->isVisible());
    }

    // Where the tooltip opens for the cursor: right of it, left of it near the right edge, 5 pixels inside the
    // left edge and 5 below when too wide for either, above it near the bottom.
    void tooltipPlacement_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QSize tip(400, 350);
        QTest::newRow("room on the right") << QPoint(100, 100) << tip << QPoint(105, 100);
        QTest::newRow("near the right edge") << QPoint(1500, 100) << tip << QPoint(1095, 100);
        QTest::newRow("too wide for both") << QPoint(300, 100) << QSize(1400, 300) << QPoint(5, 105);
        QTest::newRow("near the bottom") << QPoint(100, 900) << tip << QPoint(105, 550);
    }

    void tooltipPlacement()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QCOMPARE(ShareSelectorTooltip::placeNearCursor(cursor, QRect(0, 0, 1600, 1000), size), expected);
    }

    // Closing the selector with the title bar switches the composition back on in states 0, 7 and 11 only.
    void closeReEnablesAero_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("calls");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("joined") << 7 << 1;
        QTest::newRow("viewing") << 11 << 1;
        QTest::newRow("sharing") << 9 << 0;
    }

    void closeReEnablesAero()
    {
        QFETCH(int, state);
        QFETCH(int, calls);
        QVERIFY(makeController());
        WebcollabDriver::setState(webcollab(), state);
        GlintShareSelector selector(m_comms, false, nullptr);
        QVERIFY(selector.handleClose());
        QCOMPARE(callCount("Orbic::Webcollab::WebcollabBase::setAero"), calls);
    }

    // The notice closes itself after three seconds.
    void sharingNotice()
    {
        QVERIFY(makeController());
        m_controller->showSharingNotification();
        QList<QML::WebcollabSharingNotification*> notices;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* notice = qobject_cast<QML::WebcollabSharingNotification*>(window))
                notices << notice;
        }
        QCOMPARE(notices.size(), 1);
        QPointer<QML::WebcollabSharingNotification> notice = notices.first();
        QCOMPARE(notice->size(), QSize(370, 80));
        QCOMPARE(notice->flags(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QVERIFY(QTest::qWaitForWindowExposed(notice));
        QVERIFY(WindowTest::saveScreenshot(notice, QStringLiteral("sharing_notice")));
        QTRY_VERIFY_WITH_TIMEOUT(!notice, 5000);
    }

    // In the program: the communication's "Start Sharing" entry (the core's action, as the active communications'
    // context menu offers it) opens the selector of the session's share controller, and a share started there
    // shows its control panel.
    void shareActionOpensSelector()
    {
        QVERIFY(m_objects.signIn());
        m_objects.build();
        QVERIFY(m_objects.windowManager->Initialize(m_objects.session, m_objects.factory.get(),
                                                    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>()));
        Utils::SharedQmlEngineHelper::engine()->removeImageProvider(QStringLiteral("previews"));
        Utils::SharedQmlEngineHelper::engine()->addImageProvider(QStringLiteral("previews"),
                                                                 m_objects.factory->createScrapePreviewProvider());
        Orbic::Testing::SessionSetup setup;
        setup.contactId = KAnn;
        m_comms = Driver::createCommunicationSession(m_objects.session, setup);
        ScreenShareController* controller = Utils::CommunicationsWindowManager::screenShareController(m_comms);
        QVERIFY(controller);

        QObject owner;
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(&owner, true);
        provider->setAcceptedActions({Orbic::Actions::Action::StartSharing}, false);
        provider->setActionSource(m_comms);
        QVERIFY(provider->triggerAction(Orbic::Actions::Action::StartSharing));
        QTRY_VERIFY(controller->shareSelector());
        GlintShareSelector* selector = controller->shareSelector();
        QVERIFY(QTest::qWaitForWindowExposed(selector));
        auto* preview = qobject_cast<FutureImage*>(WindowTest::item(selector, QStringLiteral("previewImage")));
        QTRY_VERIFY(preview && preview->imageLoaded());
        WindowTest::click(selector, WindowTest::item(selector, QStringLiteral("startSharingButton")));
        QTRY_VERIFY(controller->shareControlPanel());
        QVERIFY(QTest::qWaitForWindowExposed(controller->shareControlPanel()));
        QTRY_COMPARE(m_comms->getWebCollab()->getState(), int(WebcollabBase::Sharing));
        delete controller;
    }
};

QTEST_MAIN(TestScreenSharing)
#include "tst_screen_sharing.moc"
