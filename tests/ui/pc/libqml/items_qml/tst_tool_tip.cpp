/*
 * Checks QmlToolTip. The static displayTime and placement rules are tested as plain functions over
 * table rows. The other tests drive showToolTip and hideToolTip and watch the tip's showTimer and
 * hideTimer children, together with the ToolTipView the tip makes on demand. A MessageRecord made
 * for each test collects Qt messages; cleanup drops the expected missing-application notice and
 * fails the test on any other warning. The engine helper and style made in initTestCase are
 * children of the test object and live for the whole run.
 */
#include <harness/test_case.h>

#include "libqml/items/qml_tool_tip.h"
#include "scene_support.h"

#include <QPointer>
#include <QTimer>

// Tool tips: delays, display times, placement at the screen's edges, hiding, and the refused close.
class TestToolTip : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<SceneSupport::MessageRecord> m_messages;

    // Looks up one of the tip's timers by object name; hideTimer and showTimer are the names used
    // below.
    static QTimer* timer(QML::QmlToolTip& tip, const char* name)
    {
        return tip.findChild<QTimer*>(QString::fromLatin1(name));
    }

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
        // A fresh record for each test, so warnings are judged one test at a time.
        m_messages.reset(new SceneSupport::MessageRecord);
    }
    void cleanup()
    {
        // A missing application object only means no application shortcuts: the tip needs none.
        m_messages->take(QStringLiteral("No application action"));
        const QStringList warnings = m_messages->warnings();
        m_messages.reset();
        // Any warning left after the expected notice is dropped fails the test, and the message
        // lists all of them.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        Harness::TestCase::cleanup();
    }

    void displayTime_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        // Up to 100 characters gives the 10000 ms floor, and each character beyond that adds 40
        // ms. So 101 characters gives 10040, and 250 gives 10000 + 150 × 40 = 16000. A positive
        // request replaces the computed time, while zero and negative requests fall back to it.
        QTest::newRow("short text") << 5 << 0 << 10000;
        QTest::newRow("100 characters") << 100 << 0 << 10000;
        QTest::newRow("101 characters") << 101 << 0 << 10040;
        QTest::newRow("250 characters") << 250 << 0 << 16000;
        QTest::newRow("requested time wins") << 400 << 1500 << 1500;
        QTest::newRow("negative request uses the length") << 5 << -3 << 10000;
    }
    void displayTime()
    {
        QFETCH(int, characters);
        QFETCH(int, requested);
        QFETCH(int, expected);
        QCOMPARE(QML::QmlToolTip::displayTime(characters, requested), expected);
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("offset");
        const QRect screen(0, 0, 800, 600);
        const QRect second(800, 100, 800, 600);
        // The tip is 100 x 20 and sits at (2, 21) from the cursor unless it would cross the
        // available area's right or bottom edge. At x 750, 750 + 2 + 100 = 852 > 800, so it flips
        // to -2 - 100. At y 570, 570 + 21 + 20 = 611 > 600, so it flips to -21 - 20.
        QTest::newRow("room right and below") << QPoint(100, 100) << screen << QPoint(2, 21);
        QTest::newRow("right edge flips left") << QPoint(750, 100) << screen << QPoint(-2 - 100, 21);
        QTest::newRow("bottom edge flips up") << QPoint(100, 570) << screen << QPoint(2, -21 - 20);
        QTest::newRow("corner flips both") << QPoint(790, 590) << screen << QPoint(-102, -41);
        // 698 + 2 + 100 = 800 and 559 + 21 + 20 = 600 touch the edges exactly, so no flip happens.
        QTest::newRow("exactly fitting stays") << QPoint(698, 559) << screen << QPoint(2, 21);
        // The edges come from the given rectangle, not from the origin. The second area ends at x
        // 1600 and y 700, so 1500 + 102 = 1602 flips while 650 + 41 = 691 fits.
        QTest::newRow("second screen, relative to it") << QPoint(1500, 200) << second << QPoint(-102, 21);
        QTest::newRow("second screen, room") << QPoint(900, 650) << second << QPoint(2, 21);
    }
    void placement()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QRect, available);
        QFETCH(QPoint, offset);
        QCOMPARE(QML::QmlToolTip::placement(cursor, available, QSize(100, 20)), offset);
    }

    void showsNearTheCursorAndHidesAfterItsTime()
    {
        QML::QmlToolTip tip;
        tip.showToolTip(QStringLiteral("Call Alice"), 0);
        QVERIFY(!tip.view()); // on the next pass of the event loop
        // The view exists and is visible only after the event loop has run.
        QTRY_VERIFY(tip.view() && tip.view()->isVisible());
        QML::ToolTipView* view = tip.view();
        // The window is a tool tip and does not accept focus, so showing it leaves the focus where
        // it was.
        QVERIFY(view->flags().testFlag(Qt::ToolTip));
        QVERIFY(view->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(view->text(), QStringLiteral("Call Alice"));
        QObject* label = view->rootObject()->findChild<QObject*>(QStringLiteral("toolTipLabel"));
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("Call Alice"));
        // The window is as large as the text plus its margins.
        QCOMPARE(view->width(), int(view->rootObject()->width()));
        // With no requested time, a text this short gets the 10000 ms floor from displayTime.
        QCOMPARE(timer(tip, "hideTimer")->interval(), 10000);
        QVERIFY(timer(tip, "hideTimer")->isActive());
        QVERIFY(SceneSupport::screenshot(view, QStringLiteral("tool_tip")));

        // Hiding moves the view off screen to (-10000, -10000) and stops the hide timer, but the
        // view itself is kept.
        tip.hideToolTip();
        QVERIFY(!view->isVisible());
        QCOMPARE(view->position(), QPoint(-10000, -10000));
        QVERIFY(!timer(tip, "hideTimer")->isActive());
    }

    void theDisplayTimeEndsTheTip()
    {
        QML::QmlToolTip tip;
        // The third argument asks for 1000 ms, which replaces the time based on length.
        tip.showToolTip(QStringLiteral("Short"), 0, 1000);
        QTRY_VERIFY(tip.view() && tip.view()->isVisible());
        QCOMPARE(timer(tip, "hideTimer")->interval(), 1000);
        QTRY_VERIFY(!tip.view()->isVisible()); // hidden by the display time
        QVERIFY(!timer(tip, "hideTimer")->isActive());
        QCOMPARE(tip.view()->position(), QPoint(-10000, -10000));
    }

    void theDefaultDelayIsHalfASecond()
    {
        QML::QmlToolTip tip;
        // No delay is given, so the tip waits 500 ms on showTimer.
        tip.showToolTip(QStringLiteral("Later"));
        QVERIFY(timer(tip, "showTimer")->isActive());
        QCOMPARE(timer(tip, "showTimer")->interval(), 500);
        // A second call restarts the wait with the new delay.
        tip.showToolTip(QStringLiteral("Later"), 200);
        QCOMPARE(timer(tip, "showTimer")->interval(), 200);
    }

    void anEmptyTipHidesAndNeverAppearsLater()
    {
        QML::QmlToolTip tip;
        tip.showToolTip(QStringLiteral("Waiting"), 20);
        QVERIFY(timer(tip, "showTimer")->isActive());
        // An empty text cancels the pending show and clears the stored text.
        tip.showToolTip(QString(), 20);
        QVERIFY(!timer(tip, "showTimer")->isActive());
        QCOMPARE(tip.text(), QString());
        // A tip that never showed has made no window.
        QTest::qWait(40);
        QVERIFY(!tip.view());

        // Once shown, an empty text hides the window at once.
        tip.showToolTip(QStringLiteral("Shown"), 0);
        QTRY_VERIFY(tip.view() && tip.view()->isVisible());
        // Even when a delay is passed, the empty text hides the view at once and empties its text.
        tip.showToolTip(QString(), 20);
        QVERIFY(!tip.view()->isVisible());
        QCOMPARE(tip.view()->text(), QString());
    }

    void aNewTextWhileShownChangesItAtOnce()
    {
        QML::QmlToolTip tip;
        tip.showToolTip(QStringLiteral("First"), 0);
        QTRY_VERIFY(tip.view() && tip.view()->isVisible());
        QSignalSpy textChanged(tip.view(), &QML::ToolTipView::textChanged);
        // Repeating the text already shown changes nothing, so no textChanged is emitted.
        tip.showToolTip(QStringLiteral("First"), 0);
        QCOMPARE(textChanged.count(), 0);
        // A different text with a 1000 ms delay is shown at once instead of waiting, and both
        // timers are left running.
        tip.showToolTip(QStringLiteral("Second"), 1000);
        QCOMPARE(textChanged.count(), 1);
        QCOMPARE(tip.view()->text(), QStringLiteral("Second"));
        QVERIFY(tip.view()->isVisible());
        QVERIFY(timer(tip, "hideTimer")->isActive());
        QVERIFY(timer(tip, "showTimer")->isActive());
    }

    void aCloseRequestIsRefused()
    {
        QML::QmlToolTip tip;
        tip.showToolTip(QStringLiteral("Stays"), 0);
        QTRY_VERIFY(tip.view());
        QPointer<QML::ToolTipView> view = tip.view();
        // handleClose answers false, and after close() and a flush of deferred deletions the view
        // still exists.
        QVERIFY(!view->handleClose());
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(view);
    }

    void aToolTipInAScene()
    {
        QML::Window window(false, false, nullptr);
        QVERIFY(window.loadQML(QStringLiteral("qrc:/itemscenes/ToolTipScene.qml"), true));
        auto* tip = window.rootObject()->findChild<QML::QmlToolTip*>(QStringLiteral("toolTip"));
        QVERIFY(tip);
        // hover and leave are functions of the scene's root; they drive the tip found by its
        // object name.
        QVERIFY(QMetaObject::invokeMethod(window.rootObject(), "hover"));
        QVERIFY(timer(*tip, "showTimer")->isActive());
        QCOMPARE(tip->text(), QStringLiteral("From the scene"));
        QVERIFY(QMetaObject::invokeMethod(window.rootObject(), "leave"));
        QVERIFY(!timer(*tip, "showTimer")->isActive());
    }
};

HARNESS_TEST_MAIN(TestToolTip)
#include "tst_tool_tip.moc"
