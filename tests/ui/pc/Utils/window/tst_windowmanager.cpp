// The window registry and the window-placement functions.

#include "Utils/windowmanager.h"
#include "Widgets/window.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>
#include <Win/Testing.h>

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace QML {
// A class of windows that cascade among themselves.
class CascadeWindow : public QWindow
{
    Q_OBJECT
};
} // namespace QML

namespace {

// A window class other than QML::CascadeWindow, used to show that windows of another class are not
// counted when cascading.
class OtherWindow : public QWindow
{
    Q_OBJECT
};

// A widget window that refuses to close.
class StubbornWindow : public Widgets::Window
{
    Q_OBJECT

public:
    // The third constructor argument true makes the window register itself with the registry, as
    // widgetWindowsRegisterWithTheRegistry shows.
    StubbornWindow()
        : Widgets::Window(nullptr, false, true)
    {
    }
    // Refusing to close keeps the window alive through a sign-out, but a session close still
    // deletes it.
    bool canClose() override { return false; }
};

// Runs pending deleteLater calls at once, so a QPointer shows straight away whether the registry
// deleted a window.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

using Utils::WindowManager;

// The tests fall into three groups: placement arithmetic fed with fixed rectangles, the registry's
// closing of windows, and placement and foreground calls on real windows. In the last group,
// Win::Testing records the Windows API calls made.
class TestWindowManager : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void centeredGeometry_data();
    void centeredGeometry();
    void cascadePosition_data();
    void cascadePosition();
    void restoredPlacement_data();
    void restoredPlacement();
    void fittingFramePosition_data();
    void fittingFramePosition();

    void onlyTopLevelWindowsAreRegistered();
    void sessionCloseHidesThenDeletesEveryWindow();
    void signingOutClosesOneTurnLaterAndRefusedWindowsWaitForTheSessionClose();
    void widgetWindowsRegisterWithTheRegistry();

    void availableAreaIsThatOfTheMainWindowsScreen();
    void cascadeCountsOnlyWindowsOfTheSameClass();
    void restoreGeometryAppliesOrCentres();
    void growingWindowIsKeptOnScreen();
    void foregroundFromTheOwnThread();
    void failedThreadAttachLeavesTheWindowAlone();
    void deadHandleDoesNothing();

private:
    std::unique_ptr<WindowManager> m_registry;
};

void TestWindowManager::init()
{
    Harness::TestCase::init();
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    // Recorded Win calls and failures set with setFailing are cleared before each test and again
    // after it.
    Win::Testing::reset();
    m_registry.reset(new WindowManager);
}

void TestWindowManager::cleanup()
{
    // An empty getter undoes setMainWindowGetter, so later tests fall back to the primary screen.
    WindowManager::setMainWindowGetter(WindowManager::MainWindowGetter());
    m_registry.reset();
    Win::Testing::reset();
    Harness::TestCase::cleanup();
}

// ---- arithmetic ------------------------------------------------------------------------------------------------

void TestWindowManager::centeredGeometry_data()
{
    // Expected positions are the area's centre minus half the placement size, with QRect::center()
    // rounding down. For 1920 x 1080 the centre is (959, 539); a 200 x 100 window placed as 640 x
    // 360 gives (959 - 320, 539 - 180) = (639, 359).
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("hint");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("placement");

    const QRect hd(0, 0, 1920, 1080);
    // A small window is placed as if it were a third of the area: its corner is not centre minus half its size.
    QTest::newRow("smaller than a third") << hd << QSize(200, 100) << QRect() << QPoint(639, 359) << QSize(640, 360);
    // A window of at least a third of the area keeps its own size: (959 - 500, 539 - 350) = (459,
    // 189).
    QTest::newRow("larger than a third") << hd << QSize(1000, 700) << QRect() << QPoint(459, 189) << QSize(1000, 700);
    // The hint's size counts where it exceeds the window, here giving 800 x 500; the hint's
    // position is not used.
    QTest::newRow("hint larger than window") << hd << QSize(200, 100) << QRect(10, 10, 800, 500) << QPoint(559, 289)
                                             << QSize(800, 500);
    QTest::newRow("hint smaller than window") << hd << QSize(900, 600) << QRect(0, 0, 300, 200) << QPoint(509, 239)
                                              << QSize(900, 600);
    // The offset is kept. The centre is (699, 499); the 200 height grows to a third of 900, which
    // is 300. That gives (699 - 250, 499 - 150) = (449, 349).
    QTest::newRow("area with offset") << QRect(100, 50, 1200, 900) << QSize(500, 200) << QRect() << QPoint(449, 349)
                                      << QSize(500, 300);
    // Thirds round down: 1001 / 3 = 333 and 601 / 3 = 200. The centre (500, 300) minus (166, 100)
    // gives (334, 200).
    QTest::newRow("odd area") << QRect(0, 0, 1001, 601) << QSize(101, 51) << QRect() << QPoint(334, 200)
                              << QSize(333, 200);
    // The centre x is (-1280 - 1) / 2 = -640, and -640 - 426 / 2 = -853.
    QTest::newRow("screen left of the primary") << QRect(-1280, 0, 1280, 1024) << QSize(300, 200) << QRect()
                                                << QPoint(-853, 341) << QSize(426, 341);
    // An empty area has centre (0, 0) and a zero third, so the window keeps its size and its
    // corner lands at minus half of it.
    QTest::newRow("no screen") << QRect() << QSize(300, 200) << QRect() << QPoint(-150, -100) << QSize(300, 200);
}

void TestWindowManager::centeredGeometry()
{
    QFETCH(QRect, area);
    QFETCH(QSize, window);
    QFETCH(QRect, hint);
    QFETCH(QPoint, position);
    QFETCH(QSize, placement);
    QSize size;
    QCOMPARE(WindowManager::centeredGeometry(area, window.width(), window.height(), hint, size), position);
    QCOMPARE(size, placement);
}

void TestWindowManager::cascadePosition_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("candidate");
    QTest::addColumn<QSize>("placement");
    QTest::addColumn<QSize>("margins");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QPoint>("expected");

    const QRect hd(0, 0, 1920, 1080);
    const QRect small(0, 0, 1000, 800);
    // c and s are the centred candidate and placement for a 1920 x 1080 area. The first slot of a
    // class is one pixel up and left of the candidate, (638, 358), and each further window steps
    // 20 pixels down and right.
    const QPoint c(639, 359);
    const QSize s(640, 360);
    const QSize none(-1, -1);
    const QSize zero(0, 0);

    QTest::newRow("first of its class") << hd << c << s << none << QList<QPoint>{} << QPoint(638, 358);
    QTest::newRow("second in a row") << hd << c << s << zero << QList<QPoint>{{638, 358}} << QPoint(658, 378);
    QTest::newRow("third in a row") << hd << c << s << zero << QList<QPoint>{{658, 378}, {638, 358}}
                                    << QPoint(678, 398);
    // Only a window close to a slot occupies it: (644, 359) lies 6 pixels right of (638, 358) and
    // leaves that slot free.
    QTest::newRow("windows elsewhere") << hd << c << s << zero << QList<QPoint>{{100, 100}, {1500, 900}, {644, 359}}
                                       << QPoint(638, 358);
    // (643, 363) is 5 pixels off in both directions but still occupies the first slot, so the
    // window moves one step on.
    QTest::newRow("probe edges count") << hd << c << s << zero << QList<QPoint>{{643, 363}} << QPoint(658, 378);
    // The next slot, (619, 319), with width 380 reaches x = 999, the right edge of the 1000-pixel
    // area, so the cascade restarts at (19, 19).
    QTest::newRow("right edge: restart") << small << QPoint(600, 300) << QSize(380, 200) << zero
                                         << QList<QPoint>{{599, 299}} << QPoint(19, 19);
    // The restart slot (19, 19) is already taken, so the window goes one step down the left side,
    // to (19, 39).
    QTest::newRow("right edge twice: next restart lower")
        << small << QPoint(5, 300) << QSize(990, 200) << zero << QList<QPoint>{{4, 299}, {19, 19}} << QPoint(19, 39);
    // At (319, 609), a height of 200 passes the bottom edge at 799, so the cascade again restarts
    // at (19, 19).
    QTest::newRow("bottom edge: restart") << small << QPoint(300, 590) << QSize(200, 200) << zero
                                          << QList<QPoint>{{299, 589}} << QPoint(19, 19);
    // Crossing both edges in one step gives (19, 39), even though (19, 19) is free.
    QTest::newRow("both edges") << small << QPoint(790, 590) << QSize(200, 200) << zero << QList<QPoint>{{789, 589}}
                                << QPoint(19, 39);
    // At width 370 the step ends at 619 + 370 = 989, and the window stays in the cascade.
    QTest::newRow("without frame margins the step fits")
        << small << QPoint(600, 300) << QSize(370, 200) << zero << QList<QPoint>{{599, 299}} << QPoint(619, 319);
    // The margins' width of 10 adds to the window's width, 989 + 10 = 999, which reaches the edge
    // as in the 380 row.
    QTest::newRow("frame margins push the step out")
        << small << QPoint(600, 300) << QSize(370, 200) << QSize(10, 30) << QList<QPoint>{{599, 299}}
        << QPoint(19, 19);
    // A candidate left of the area restarts near the corner once its slot is taken, rather than
    // cascading further outside.
    QTest::newRow("outside on the left: restart near the corner")
        << small << QPoint(-50, 100) << QSize(300, 200) << zero << QList<QPoint>{{-51, 99}} << QPoint(19, 19);
}

void TestWindowManager::cascadePosition()
{
    QFETCH(QRect, area);
    QFETCH(QPoint, candidate);
    QFETCH(QSize, placement);
    QFETCH(QSize, margins);
    QFETCH(QList<QPoint>, points);
    QFETCH(QPoint, expected);
    QCOMPARE(WindowManager::cascadePosition(area, candidate, placement, margins, points), expected);
    // Exactly one message must be logged, under positionCascadingWindow's name even though
    // cascadePosition is called directly, and it must carry the expected coordinates.
    const auto found = log().matching(QStringLiteral("Found possible position: "), 0);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().function, QStringLiteral("Utils::WindowManager::positionCascadingWindow"));
    QCOMPARE(found.first().text, QStringLiteral("Found possible position: %1 and %2").arg(expected.x()).arg(expected.y()));
}

void TestWindowManager::restoredPlacement_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QSize>("size");

    // The primary area is 1920 x 1040, so centring the 800 x 600 frame gives (959 - 400, 519 -
    // 300) = (559, 219) in every centring row.
    const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    QTest::newRow("inside the first screen") << two << QRect(100, 100, 800, 600) << true << QPoint(100, 100) << true
                                             << QSize(800, 600);
    QTest::newRow("inside the second screen") << two << QRect(2000, 50, 640, 480) << true << QPoint(2000, 50) << true
                                              << QSize(640, 480);
    // A saved corner at (0, 0) is not applied, although the rectangle lies on the screen; only the
    // saved size is.
    QTest::newRow("corner at the origin is not moved")
        << QList<QRect>{QRect(-100, -100, 2000, 1200)} << QRect(0, 0, 800, 600) << false << QPoint(0, 0) << true
        << QSize(800, 600);
    // x = 0 lies on the first screen's left border, and a rectangle touching a border counts as
    // off screen, so the window is centred.
    QTest::newRow("touching an edge is not inside") << two << QRect(0, 100, 800, 600) << true << QPoint(559, 219)
                                                    << true << QSize(800, 600);
    QTest::newRow("partly off every screen") << two << QRect(1800, 900, 800, 600) << true << QPoint(559, 219) << true
                                             << QSize(800, 600);
    // Centring uses the current 800 x 600 frame, while the saved 200 x 100 size is still applied.
    QTest::newRow("small and off screen keeps its size") << two << QRect(-500, -500, 200, 100) << true
                                                         << QPoint(559, 219) << true << QSize(200, 100);
    // A saved size larger than the primary area is dropped, and the window goes to the area's
    // corner, (0, 0), unresized.
    QTest::newRow("larger than the primary area") << two << QRect(5000, 5000, 2500, 1500) << true << QPoint(0, 0)
                                                  << false << QSize();
    // An empty saved rectangle only centres the window.
    QTest::newRow("nothing saved") << two << QRect() << true << QPoint(559, 219) << false << QSize();
}

void TestWindowManager::restoredPlacement()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, saved);
    QFETCH(bool, move);
    QFETCH(QPoint, position);
    QFETCH(bool, resize);
    QFETCH(QSize, size);
    // The primary area is the first screen's; the window's frame is 800 x 600.
    const WindowManager::Placement placement =
        WindowManager::restoredPlacement(screens, screens.first(), QSize(800, 600), saved);
    QCOMPARE(placement.move, move);
    // Position and size are checked only where the placement says to apply them.
    if (move)
        QCOMPARE(placement.position, position);
    QCOMPARE(placement.resize, resize);
    if (resize)
        QCOMPARE(placement.size, size);
}

void TestWindowManager::fittingFramePosition_data()
{
    // Each row grows a frame to newSize while keeping the frame's extra size over its client.
    // Where an edge would be crossed, the frame is moved to leave a 5-pixel gap.
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QPoint>("position");

    // The area is 1920 x 1040; frames are 30 pixels taller than their clients.
    QTest::newRow("still fits") << QRect(100, 100, 800, 630) << QSize(800, 600) << QSize(900, 700) << false
                                << QPoint();
    // The grown frame is 900 wide; right-aligned 5 pixels inside the area, it starts at 1919 - 5 -
    // 900 + 1 = 1015.
    QTest::newRow("would cross the right edge") << QRect(1200, 100, 800, 630) << QSize(800, 600) << QSize(900, 600)
                                                << true << QPoint(1015, 100);
    // A frame sticking out on the left is moved to x = 5 even without growing.
    QTest::newRow("sticks out on the left") << QRect(-50, 100, 800, 630) << QSize(800, 600) << QSize(800, 600)
                                            << true << QPoint(5, 100);
    // The grown frame is 730 high, so it starts at 1039 - 5 - 730 + 1 = 305.
    QTest::newRow("would cross the bottom") << QRect(100, 600, 800, 630) << QSize(800, 600) << QSize(800, 700)
                                            << true << QPoint(100, 305);
    QTest::newRow("above the top") << QRect(100, -20, 800, 630) << QSize(800, 600) << QSize(800, 600) << true
                                   << QPoint(100, 5);
    // Both axes are fixed at once: the 500 x 330 frame ends at (1914, 1034).
    QTest::newRow("right and bottom") << QRect(1500, 800, 300, 230) << QSize(300, 200) << QSize(500, 300) << true
                                      << QPoint(1415, 705);
    // A frame exactly filling the area counts as fitting; the 5-pixel gap applies only when a move
    // is needed.
    QTest::newRow("exactly the area") << QRect(0, 0, 1920, 1040) << QSize(1920, 1010) << QSize(1920, 1010) << false
                                      << QPoint();
}

void TestWindowManager::fittingFramePosition()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, client);
    QFETCH(QSize, newSize);
    QFETCH(bool, moves);
    QFETCH(QPoint, position);
    const QRect area(0, 0, 1920, 1040);
    QPoint result;
    QCOMPARE(WindowManager::fittingFramePosition(area, frame, client, newSize, result), moves);
    if (!moves)
        return;
    QCOMPARE(result, position);
    // The grown frame ends inside the area.
    const QRect grown(result, frame.size() - client + newSize);
    QVERIFY(area.contains(grown, true));
}

// ---- registry --------------------------------------------------------------------------------------------------

void TestWindowManager::onlyTopLevelWindowsAreRegistered()
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    QPointer<QWidget> guard(child);
    parent.show();
    // Registering a child widget and registering a null pointer are both ignored, so the session
    // close leaves the child alive and visible.
    m_registry->registerWindow(child);
    m_registry->registerWindow(nullptr);
    m_registry->cbSessionClosed();
    flushDeferredDeletes();
    QVERIFY(guard);
    QVERIFY(child->isVisible());
}

void TestWindowManager::sessionCloseHidesThenDeletesEveryWindow()
{
    auto* plain = new QWidget;
    auto* stubborn = new StubbornWindow;
    QPointer<QWidget> plainGuard(plain);
    QPointer<QWidget> stubbornGuard(stubborn);
    m_registry->registerWindow(plain);
    plain->show();
    stubborn->show();
    QVERIFY(QTest::qWaitForWindowExposed(plain));

    // The registry emits hideWindows before deleteWindows. Windows are already hidden when
    // cbSessionClosed returns, but they are deleted only once deferred deletes run.
    QStringList order;
    connect(m_registry.get(), &WindowManager::hideWindows, this, [&order]() { order << "hide"; });
    connect(m_registry.get(), &WindowManager::deleteWindows, this, [&order]() { order << "delete"; });
    m_registry->cbSessionClosed();
    QCOMPARE(order, (QStringList{"hide", "delete"}));
    QVERIFY(plainGuard && !plain->isVisible());
    // StubbornWindow was not registered by hand; it registered itself in its constructor, and its
    // refusal to close does not stop the session close.
    QVERIFY(stubbornGuard && !stubborn->isVisible());
    flushDeferredDeletes();
    QVERIFY(plainGuard.isNull());
    QVERIFY(stubbornGuard.isNull());
}

void TestWindowManager::signingOutClosesOneTurnLaterAndRefusedWindowsWaitForTheSessionClose()
{
    // Wired as the application wires its Sign Out action.
    QAction signOut(nullptr);
    // The queued connection runs cbSigningOut on a later turn of the event loop, so the window is
    // still visible right after trigger().
    QObject::connect(&signOut, SIGNAL(triggered()), m_registry.get(), SLOT(cbSigningOut()), Qt::QueuedConnection);
    auto* window = new Widgets::Window(nullptr, false, true);
    auto* stubborn = new StubbornWindow;
    QPointer<QWidget> windowGuard(window);
    QPointer<QWidget> stubbornGuard(stubborn);
    window->show();
    stubborn->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    signOut.trigger();
    QVERIFY(window->isVisible());
    // Ordinary windows are closed and deleted, but StubbornWindow's canClose() returning false
    // keeps it on screen.
    QTRY_VERIFY(windowGuard.isNull());
    QVERIFY(stubbornGuard && stubborn->isVisible());

    // The session close then removes the refused window as well.
    m_registry->cbSessionClosed();
    flushDeferredDeletes();
    QVERIFY(stubbornGuard.isNull());
}

void TestWindowManager::widgetWindowsRegisterWithTheRegistry()
{
    // The third constructor argument decides registration: only the window built with true is
    // deleted by the session close.
    auto* registered = new Widgets::Window(nullptr, false, true);
    auto* unregistered = new Widgets::Window(nullptr, false, false);
    QPointer<QWidget> registeredGuard(registered);
    QPointer<QWidget> unregisteredGuard(unregistered);
    m_registry->cbSessionClosed();
    flushDeferredDeletes();
    QVERIFY(registeredGuard.isNull());
    QVERIFY(unregisteredGuard);
    // The unregistered window has to be deleted by hand.
    delete unregistered;

    // Without a registry a window still works; the missing registration is logged.
    m_registry.reset();
    // With the registry destroyed, instance() is null. A registering window can still be
    // constructed, and the missing registry is only logged.
    QVERIFY(!WindowManager::instance());
    Widgets::Window lonely(nullptr, false, true);
    QVERIFY(log().contains(QStringLiteral("No window registry")));
}

// ---- placement on real windows ---------------------------------------------------------------------------------

void TestWindowManager::availableAreaIsThatOfTheMainWindowsScreen()
{
    QScreen* screen = nullptr;
    // Without a main-window getter, the primary screen's available area is used, and that screen
    // is reported through the out parameter.
    QCOMPARE(WindowManager::getAvailableGeometry(&screen), QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(screen, QGuiApplication::primaryScreen());

    QWindow main;
    // Once a getter is set, mainWindow() returns its window, and the area comes from that window's
    // screen.
    WindowManager::setMainWindowGetter([&main]() { return &main; });
    QCOMPARE(WindowManager::mainWindow(), &main);
    screen = nullptr;
    QCOMPARE(WindowManager::getAvailableGeometry(&screen), main.screen()->availableGeometry());
    QCOMPARE(screen, main.screen());
}

void TestWindowManager::cascadeCountsOnlyWindowsOfTheSameClass()
{
    const QRect area = WindowManager::getAvailableGeometry();
    QSize placement;
    const QPoint candidate = WindowManager::centeredGeometry(area, 300, 200, QRect(), placement);
    // The first cascade slot for a 300 x 200 window is one pixel up and left of its centred
    // corner.
    const QPoint first = candidate - QPoint(1, 1);

    // Neither the main window nor windows of another class count, even where the first window goes.
    QML::CascadeWindow main;
    // main is a CascadeWindow sitting on the first slot, but as the main window it is skipped.
    main.setGeometry(QRect(first, QSize(300, 200)));
    WindowManager::setMainWindowGetter([&main]() { return &main; });
    OtherWindow other;
    other.setGeometry(QRect(first, QSize(300, 200)));

    std::vector<std::unique_ptr<QML::CascadeWindow>> windows;
    for (int i = 0; i < 3; ++i) {
        windows.emplace_back(new QML::CascadeWindow);
        windows.back()->resize(300, 200);
        WindowManager::positionCascadingWindow(windows.back().get());
        // Each new window takes the next slot, 20 pixels further on, because the earlier
        // CascadeWindows are counted.
        QCOMPARE(windows.back()->position(), first + QPoint(20 * i, 20 * i));
    }
    QSize margins(-1, -1);
    // Only the two earlier CascadeWindows are found: the last window itself, main and other are
    // left out.
    const QList<QPoint> positions = Utils::windowPositions(windows.back().get(), windows.back()->screen(), margins);
    QCOMPARE(positions.size(), 2);
    QVERIFY(positions.contains(first));
    QVERIFY(positions.contains(first + QPoint(20, 20)));
}

void TestWindowManager::restoreGeometryAppliesOrCentres()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWindow window;
    window.resize(200, 150);
    const QRect inside(area.topLeft() + QPoint(40, 30), QSize(320, 240));
    // A rectangle lying on a screen is applied as it is, without a log message.
    WindowManager::restoreGeometry(&window, inside);
    QCOMPARE(window.geometry(), inside);
    QVERIFY(!log().contains(QStringLiteral("lies on no screen")));

    // Far off every screen: centred on the primary screen, keeping the saved size because it fits there.
    WindowManager::restoreGeometry(&window, QRect(area.right() + 5000, area.bottom() + 5000, 320, 240));
    QVERIFY(area.contains(window.geometry(), true));
    QCOMPARE(window.size(), QSize(320, 240));
    QVERIFY(log().contains(QStringLiteral("lies on no screen")));
}

void TestWindowManager::growingWindowIsKeptOnScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWindow window;
    // The window starts 300 pixels left of the area's right edge and is 250 wide, so growing to
    // 600 would cross that edge.
    window.setGeometry(QRect(area.right() - 300, area.top() + 100, 250, 200));

    // A hidden window is left alone.
    WindowManager::ensureWindowFitsScreen(&window, QSize(600, 200));
    // While the window is hidden, its position does not change.
    QCOMPARE(window.position(), QPoint(area.right() - 300, area.top() + 100));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.frameGeometry();
    const QSize newSize(600, 200);
    // The check after this call polls, since the new frame position may be reported only once
    // events have been processed.
    WindowManager::ensureWindowFitsScreen(&window, newSize);
    // Frame width minus client width gives the size of the decorations, which is added to the new
    // client width.
    const int newFrameWidth = frame.width() - window.width() + newSize.width();
    // The grown frame would end 5 pixels inside the area's right edge.
    QTRY_COMPARE(window.framePosition().x() + newFrameWidth - 1, area.right() - 5);
    // Only x moves; y stays at the old frame top.
    QCOMPARE(window.framePosition().y(), frame.top());
}

void TestWindowManager::foregroundFromTheOwnThread()
{
    QWindow window;
    window.resize(120, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Calls made while the window was being shown are cleared, so only those of
    // forceRaiseAllWindowsInFront are inspected.
    Win::Testing::clear();
    WindowManager::forceRaiseAllWindowsInFront(&window);
    const QStringList calls = Win::Testing::callNames();
    QVERIFY(calls.contains(QStringLiteral("ShowWindow")));
    QVERIFY(calls.contains(QStringLiteral("SetForegroundWindow")));
    // The window's own thread is the foreground thread, so no AttachThreadInput is made, and
    // ShowWindow receives the window's handle with SW_SHOWNORMAL.
    QVERIFY(!calls.contains(QStringLiteral("AttachThreadInput")));
    QCOMPARE(Win::Testing::callsNamed(QStringLiteral("ShowWindow")).first().arguments,
             (QVariantList{QVariant::fromValue<quint64>(window.winId()), Win::SW_SHOWNORMAL}));
    QVERIFY(log().contains(QStringLiteral("Own thread is running as current and foreground windows thread matches that.")));
}

void TestWindowManager::failedThreadAttachLeavesTheWindowAlone()
{
    QWindow focused;
    focused.resize(120, 80);
    focused.show();
    focused.requestActivate();
    // focused is made the active window first, so there is a foreground window to compare against.
    QVERIFY(QTest::qWaitForWindowActive(&focused));
    QWindow window;
    window.resize(120, 80);
    // create() gives the window a native handle without showing it.
    window.create();

    // The foreground window seems to belong to another thread, and attaching to it fails.
    Win::Testing::setFailing(QStringLiteral("GetWindowThreadProcessId"));
    Win::Testing::clear();
    WindowManager::forceRaiseAllWindowsInFront(&window);
    const QStringList calls = Win::Testing::callNames();
    // Exactly one attach attempt is made. After it fails, neither ShowWindow nor
    // SetForegroundWindow is called, and the window stays hidden.
    QCOMPARE(calls.count(QStringLiteral("AttachThreadInput")), 1);
    QVERIFY(!calls.contains(QStringLiteral("ShowWindow")));
    QVERIFY(!calls.contains(QStringLiteral("SetForegroundWindow")));
    QVERIFY(!window.isVisible());
    QVERIFY(log().contains(QStringLiteral("Failed to attach thread ")));
}

void TestWindowManager::deadHandleDoesNothing()
{
    // A null window makes no Win call at all.
    WindowManager::forceRaiseAllWindowsInFront(nullptr);
    QVERIFY(Win::Testing::calls().isEmpty());

    QWindow window;
    window.create();
    // A failing IsWindow ends the attempt after that one call.
    Win::Testing::setFailing(QStringLiteral("IsWindow"));
    WindowManager::forceRaiseAllWindowsInFront(&window);
    QCOMPARE(Win::Testing::callNames(), QStringList{QStringLiteral("IsWindow")});
    QVERIFY(!window.isVisible());
}

HARNESS_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
