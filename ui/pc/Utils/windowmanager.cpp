/*
 * Keeps one registry object whose hide, delete and close signals reach every registered top-level
 * widget, and computes and applies window placements. The pure functions (centeredGeometry,
 * cascadePosition, restoredPlacement, fittingFramePosition) take areas and sizes as values. The
 * window-facing functions read the screen through getAvailableGeometry, which uses the main
 * window's screen or else the primary one, and hand the result to the window.
 * positionCascadingWindow calls windowPositions before cascadePosition because windowPositions
 * fills in the frame margins the cascade needs. The main-window getter is process-wide state set
 * by the application; until it is set there is no main window.
 */
#include "windowmanager.h"

#include "logging.h"

#include <Win/win.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Utils {

namespace {

// Points at the most recently constructed registry until that object is destroyed; after that it
// is null, even if an older registry is still alive.
WindowManager* s_instance = nullptr;

WindowManager::MainWindowGetter& mainWindowGetter()
{
    // A function-local static, so it is built on first use and starts empty; mainWindow() returns
    // null until setMainWindowGetter() stores a callable.
    static WindowManager::MainWindowGetter getter;
    return getter;
}

// The cascade reports every step under the name of the operation that asked for it.
#define CASCADE_LOG()                                                                                             \
    ::Lattix::Core::Logging::ApacheLogger(__FILE__, __LINE__, "Utils::WindowManager::positionCascadingWindow", 0, \
                                          "AppLogger")

// An empty string for a null object or one without a meta-object; windowPositions treats that as
// "no class" and finds no windows to cascade among.
QString className(const QObject* object)
{
    const QMetaObject* meta = object ? object->metaObject() : nullptr;
    if (!meta)
        return QString();
    // Every "QML::" in the name is removed, so "QML::ChatWindow" compares equal to "ChatWindow".
    return QString::fromLatin1(meta->className()).remove(QStringLiteral("QML::"), Qt::CaseSensitive);
}

} // namespace

WindowManager::WindowManager()
{
    s_instance = this;
}

WindowManager::~WindowManager()
{
    // Clears the pointer only if it still refers to this object, so destroying an older registry
    // leaves a newer one reachable.
    if (s_instance == this)
        s_instance = nullptr;
}

WindowManager* WindowManager::instance()
{
    return s_instance;
}

void WindowManager::registerWindow(QWidget* widget)
{
    // Child widgets and null are ignored, because only top-level windows are hidden, closed or
    // deleted as a group.
    if (!widget || !widget->isWindow())
        return;
    // Qt drops these connections by itself when the widget is destroyed, so no unregistering is
    // needed.
    CONNECT4(this, SIGNAL(hideWindows()), widget, SLOT(hide()));
    CONNECT4(this, SIGNAL(deleteWindows()), widget, SLOT(deleteLater()));
    CONNECT4(this, SIGNAL(closeWindows()), widget, SLOT(close()));
}

void WindowManager::cbSessionClosed()
{
    // The windows are hidden first so they disappear at once; deleteLater only deletes them once
    // control returns to the event loop.
    emit hideWindows();
    emit deleteWindows();
}

void WindowManager::cbSigningOut()
{
    // close() sends a close event, so a Window whose canClose() returns false stays open.
    emit closeWindows();
}

void WindowManager::setMainWindowGetter(const MainWindowGetter& getter)
{
    mainWindowGetter() = getter;
}

QWindow* WindowManager::mainWindow()
{
    const MainWindowGetter& getter = mainWindowGetter();
    return getter ? getter() : nullptr;
}

// ---- placement arithmetic ------------------------------------------------------------------------------------

QPoint WindowManager::centeredGeometry(const QRect& area, int width, int height, const QRect& hint, QSize& size)
{
    // The edges are inclusive, so right - left + 1 is the width. Example: an area at (0,0) of 1920
    // x 1040 gives thirds of 640 and 346.
    const int thirdWidth = (area.right() - area.left() + 1) / 3;
    const int thirdHeight = (area.bottom() - area.top() + 1) / 3;
    int w = width;
    int h = height;
    // QRect() is null, so callers that pass it skip the hint.
    if (!hint.isNull()) {
        w = std::max(w, hint.width());
        h = std::max(h, hint.height());
    }
    w = std::max(w, thirdWidth);
    h = std::max(h, thirdHeight);
    size = QSize(w, h);
    // Example: a 400 x 300 window in that area is placed as 640 x 346, giving x = 1919/2 - 320 =
    // 639 and y = 1039/2 - 173 = 346.
    return QPoint((area.left() + area.right()) / 2 - w / 2, (area.top() + area.bottom()) / 2 - h / 2);
}

QPoint WindowManager::cascadePosition(const QRect& area, const QPoint& candidate, const QSize& placementSize,
                                      const QSize& frameMargins, QList<QPoint> points)
{
    // The frame-sized rectangle the window would take at the candidate. It is tested against the
    // area on every step.
    QRect next(candidate, QSize(placementSize.width() + frameMargins.width(),
                                placementSize.height() + frameMargins.height()));
    // A 10 x 10 square running from candidate - 5 to candidate + 4. A window counts as "at" the
    // candidate when its corner falls inside it.
    QRect probe(QPoint(candidate.x() - 5, candidate.y() - 5), QPoint(candidate.x() + 4, candidate.y() + 4));
    // Offsets for restarting near the top-left corner: a is added to y and b to x, and each grows
    // by 20 after it is used, so repeated wraps do not stack on one spot.
    int a = 20;
    int b = 20;

    bool hit = true;
    // The scan starts again after every move because the new probe may hit a window already
    // passed. Each hit removes at least one point, so the loop ends after at most as many moves as
    // there are points.
    while (hit) {
        hit = false;
        for (const QPoint& point : qAsConst(points)) {
            CASCADE_LOG() << "Point of Window: " << point.x() << ", " << point.y();
            CASCADE_LOG() << "Robust area: " << probe.left() << ", " << probe.top() << ", " << probe.right() << ", "
                          << probe.bottom();
            if (!probe.contains(point))
                continue;
            CASCADE_LOG() << "Window position inside ranges.";
            const QPoint taken = point;
            // removeAll also drops duplicates, so two windows on the same corner cause a single
            // step.
            points.removeAll(taken);
            next.translate(20, 20);
            // Proper containment (true) requires the rectangle to lie strictly inside the area
            // edges. Touching an edge counts as leaving the area.
            if (area.contains(next, true)) {
                CASCADE_LOG() << "Did not meet border, moving on...";
                probe.translate(20, 20);
            } else {
                CASCADE_LOG() << "Desktop does not contain next expected.";
                int x = -1;
                int y = -1;
                // Overflowing on the right moves the next wrap 20 pixels lower. Overflowing at the
                // bottom moves it 20 pixels further right. When both happen, both offsets grow.
                if (next.right() >= area.right()) {
                    CASCADE_LOG() << "Outside to the right.";
                    x = area.left() + b;
                    y = area.top() + a;
                    a += 20;
                }
                if (next.bottom() >= area.bottom()) {
                    CASCADE_LOG() << "Outside to the bottom.";
                    x = area.left() + b;
                    y = area.top() + a;
                    b += 20;
                }
                if (x == -1 && y == -1) {
                    // Outside on the left or at the top only (a window larger than the area): start again near
                    // the top-left corner rather than at the screen's origin.
                    x = area.left() + b;
                    y = area.top() + a;
                    a += 20;
                }
                CASCADE_LOG() << "Using x: " << x << ", y: " << y;
                next.moveTopLeft(QPoint(x, y));
                // The probe is recentred on the new corner, so the following scan tests the
                // wrapped position.
                probe.moveTopLeft(QPoint(x - 5, y - 5));
            }
            hit = true;
            break;
        }
    }
    // The centre of the probe, which has followed every move of the rectangle.
    const QPoint position((probe.left() + probe.right()) / 2, (probe.top() + probe.bottom()) / 2);
    CASCADE_LOG() << "Found possible position: " << position.x() << " and " << position.y();
    return position;
}

WindowManager::Placement WindowManager::restoredPlacement(const QList<QRect>& screenAreas, const QRect& primaryArea,
                                                          const QSize& frameSize, const QRect& saved)
{
    Placement placement;
    // The first area that holds the saved rectangle strictly inside its edges wins; the saved
    // geometry is then used as it stands.
    for (const QRect& area : screenAreas) {
        if (area.contains(saved, true)) {
            // A corner at (0, 0) is treated as "no saved position", and a null rectangle as "no
            // saved size".
            placement.move = saved.topLeft() != QPoint(0, 0);
            placement.position = saved.topLeft();
            placement.resize = !saved.isNull();
            placement.size = saved.size();
            return placement;
        }
    }
    QSize size;
    // Passing `saved` as the hint makes the placement at least as large as the saved size and at
    // least a third of the primary area. Example: saved 1500 x 900 in 1920 x 1040 gives x = 959 -
    // 750 = 209.
    QPoint position = centeredGeometry(primaryArea, frameSize.width(), frameSize.height(), saved, size);
    // A saved size larger than the area would put the corner above or left of it: keep the corner on screen.
    if (!primaryArea.isNull()) {
        // An empty primary area (no screen) skips the clamp, and the centred corner is used as
        // computed.
        position.setX(std::max(position.x(), primaryArea.left()));
        position.setY(std::max(position.y(), primaryArea.top()));
    }
    placement.move = true;
    placement.position = position;
    // The saved size is applied only where it fits at the chosen corner. Otherwise the window
    // keeps its current size.
    if (!saved.isNull() && primaryArea.contains(QRect(position, saved.size()), true)) {
        placement.resize = true;
        placement.size = saved.size();
    }
    return placement;
}

bool WindowManager::fittingFramePosition(const QRect& area, const QRect& frame, const QSize& clientSize,
                                         const QSize& newSize, QPoint& position)
{
    // The frame keeps its decoration sizes around the new client. Example: a 820 x 640 frame
    // around a 800 x 600 client growing to 1000 x 700 becomes 1020 x 740.
    const QRect newFrame(frame.topLeft(), frame.size() - clientSize + newSize);
    // A frame exactly the area's size is also left alone, even though proper containment would
    // reject it.
    if (newFrame.size() == area.size() || area.contains(newFrame, true))
        return false;
    int x = frame.left();
    int y = frame.top();
    // Each axis is handled independently. Overflow on the far side is pulled back by the overflow
    // plus a 5-pixel gap. Example: area right 1919, frame left 1000 and new frame right 2019 give
    // x = 1000 - 100 - 5 = 895.
    if (frame.left() < area.left())
        x = area.left() + 5;
    else if (newFrame.right() > area.right())
        x = frame.left() - (newFrame.right() - area.right()) - 5;
    if (frame.top() < area.top())
        y = area.top() + 5;
    else if (newFrame.bottom() > area.bottom())
        y = frame.top() - (newFrame.bottom() - area.bottom()) - 5;
    position = QPoint(x, y);
    // False when both axes keep their old corner, so callers move nothing.
    return position != frame.topLeft();
}

// ---- placement on real windows -------------------------------------------------------------------------------

QRect WindowManager::getAvailableGeometry(QScreen** screen)
{
    QScreen* chosen = QGuiApplication::primaryScreen();
    if (QWindow* main = mainWindow()) {
        if (main->screen())
            chosen = main->screen();
    }
    if (screen)
        *screen = chosen;
    // A null rectangle when Qt reports no screen at all; callers such as Window skip limits that
    // depend on it.
    return chosen ? chosen->availableGeometry() : QRect();
}

void WindowManager::centerWindow(QWidget* window)
{
    if (!window)
        return;
    // QWidget::move places the frame's corner, whereas QWindow::setPosition in the overload below
    // places the client area's corner.
    const QSize frame = window->frameGeometry().size();
    QSize size;
    window->move(centeredGeometry(getAvailableGeometry(), frame.width(), frame.height(), QRect(), size));
}

void WindowManager::centerWindow(QWindow* window)
{
    if (!window)
        return;
    const QSize frame = window->frameGeometry().size();
    QSize size;
    window->setPosition(centeredGeometry(getAvailableGeometry(), frame.width(), frame.height(), QRect(), size));
}

void WindowManager::positionCascadingWindow(QWindow* window)
{
    if (!window)
        return;
    // (-1, -1) marks the margins as unknown, so windowPositions fills them in from the first
    // matching window.
    QSize margins(-1, -1);
    QScreen* screen = nullptr;
    const QRect area = getAvailableGeometry(&screen);
    const QList<QPoint> points = windowPositions(window, screen, margins);
    const QSize frame = window->frameGeometry().size();
    QSize size;
    // The centred position and the enlarged placement size become the cascade's starting point.
    const QPoint candidate = centeredGeometry(area, frame.width(), frame.height(), QRect(), size);
    window->setPosition(cascadePosition(area, candidate, size, margins, points));
}

void WindowManager::restoreGeometry(QWindow* window, const QRect& saved)
{
    if (!window)
        return;
    QList<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect();
    const Placement placement = restoredPlacement(areas, primaryArea, window->frameGeometry().size(), saved);
    // The same strict containment test as in restoredPlacement, repeated here only to decide
    // whether to log the fallback.
    const bool onAScreen = std::any_of(areas.cbegin(), areas.cend(),
                                       [&saved](const QRect& area) { return area.contains(saved, true); });
    if (!onAScreen)
        APP_LOG(2) << "The saved geometry " << saved.x() << ", " << saved.y() << " " << saved.width() << " x "
                   << saved.height() << " lies on no screen; the window is centred on the primary screen";
    if (placement.move)
        window->setPosition(placement.position);
    if (placement.resize)
        window->resize(placement.size);
}

void WindowManager::ensureWindowFitsScreen(QWindow* window, const QSize& newSize)
{
    // Only a visible window on a known screen is moved. Any other window is left for its next
    // placement.
    if (!window || !window->isVisible() || !window->screen())
        return;
    QPoint position;
    // window->size() is the client size, which fittingFramePosition subtracts from the frame to
    // keep the decoration sizes.
    if (fittingFramePosition(window->screen()->availableGeometry(), window->frameGeometry(), window->size(), newSize,
                             position)) {
        // The computed corner is that of the frame.
        window->setFramePosition(position);
    }
}

void WindowManager::forceRaiseAllWindowsInFront(QWindow* window)
{
    if (!window)
        return;
    // winId() yields the native handle; a zero or stale handle ends the call without any effect.
    const Win::HWND handle = window->winId();
    if (handle == 0 || !Win::IsWindow(handle))
        return;
    const Win::HWND foreground = Win::GetForegroundWindow();
    const Win::DWORD current = Win::GetCurrentThreadId();
    const Win::DWORD foregroundThread = Win::GetWindowThreadProcessId(foreground, nullptr);
    // Windows restricts SetForegroundWindow across threads. Attaching this thread's input to the
    // foreground thread's input lets the raise take effect.
    if (foreground != 0 && current != foregroundThread) {
        const bool attached = Win::AttachThreadInput(current, foregroundThread, Win::TRUE) != 0;
        APP_LOG(0) << (attached ? "Attached" : "Failed to attach") << " thread " << current << " to "
                   << foregroundThread;
        // When the attach fails the window is not shown or raised at all.
        if (!attached)
            return;
        Win::ShowWindow(handle, Win::SW_SHOWNORMAL);
        Win::SetForegroundWindow(handle);
        // Detaching right after the raise stops the two threads from sharing input state any
        // longer.
        const bool detached = Win::AttachThreadInput(current, foregroundThread, Win::FALSE) != 0;
        APP_LOG(0) << (detached ? "Detached" : "Failed to detach") << " thread " << current << " to "
                   << foregroundThread;
        return;
    }
    // Reached when there is no foreground window or it belongs to this thread; the window is then
    // raised directly.
    APP_LOG(0) << "Own thread is running as current and foreground windows thread matches that.";
    Win::ShowWindow(handle, Win::SW_SHOWNORMAL);
    Win::SetForegroundWindow(handle);
}

void WindowManager::requestActivate(QWindow* window)
{
    if (window)
        window->requestActivate();
}

QList<QPoint> windowPositions(QWindow* window, QScreen* screen, QSize& frameMargins)
{
    QList<QPoint> positions;
    const QString name = className(window);
    // A window without a class name gets no positions, so the cascade starts from the centre.
    if (name.isEmpty())
        return positions;
    QWindow* main = WindowManager::mainWindow();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* other : windows) {
        // The window itself, the main window and windows on other screens never count.
        if (!other || other == window || other == main || other->screen() != screen || !other->metaObject())
            continue;
        const QString otherName = className(other);
        APP_LOG(0) << "Class: " << otherName << ", Wnd: " << other->objectName();
        if (otherName != name)
            continue;
        // The client-area corner is recorded, not the frame's corner.
        positions.append(other->geometry().topLeft());
        // The margins are taken from the first match with positive margins on both axes. Matches
        // whose margins are zero keep being overwritten by later ones.
        if (frameMargins.width() < 1 || frameMargins.height() < 1)
            frameMargins = QSize(other->frameGeometry().width() - other->width(),
                                 other->frameGeometry().height() - other->height());
    }
    return positions;
}

} // namespace Utils
