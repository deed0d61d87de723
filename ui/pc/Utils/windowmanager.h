#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;
class QWindow;

namespace Utils {

// The registry of the program's widget windows, and the one place where windows are placed on the desktop.
//
// As an object (one, owned by the application) it closes the registered windows at sign-out and exit and hides
// and deletes them when the session closes. Its static functions compute and apply window placements: the
// arithmetic lives in pure functions that take the screen areas as input, so it can be checked without a window
// manager; the window forms read the real screens and frames and apply the result.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    WindowManager();
    ~WindowManager() override;

    // The registry the widget windows register with: the last one constructed and still alive, or null.
    static WindowManager* instance();

    // Registers a top-level widget window; other widgets are ignored.
    void registerWindow(QWidget* widget);

    // How the placement functions find the main window (its screen is the one windows are placed on, and it
    // never counts in a cascade). The application sets it; without it there is no main window.
    using MainWindowGetter = std::function<QWindow*()>;
    static void setMainWindowGetter(const MainWindowGetter& getter);
    static QWindow* mainWindow();

    // ---- placement arithmetic (pure) ------------------------------------------------------------------------

    // The centred position in `area` for a window of width x height, placed as if it were at least a third of
    // the area wide and high (and at least as large as `hint` unless that is the null rectangle). `size`
    // receives the placement size.
    static QPoint centeredGeometry(const QRect& area, int width, int height, const QRect& hint, QSize& size);

    // The position of a new window among `points`, the positions of the windows of its class: starting from the
    // centred `candidate` with the placement size `placementSize`, it steps 20 pixels along the diagonal while a
    // window of the class is within 5 pixels, and starts again near the area's top-left corner when the next
    // step would leave the area. `frameMargins` is the frame size less the client size of those windows
    // ((-1, -1) when none). Logs each step at trace level.
    static QPoint cascadePosition(const QRect& area, const QPoint& candidate, const QSize& placementSize,
                                  const QSize& frameMargins, QList<QPoint> points);

    // Where a saved geometry goes. `screenAreas` are the available areas of all screens, `primaryArea` that of
    // the primary screen, `frameSize` the window's current frame size.
    struct Placement
    {
        bool move = false;
        QPoint position;
        bool resize = false;
        QSize size;
    };
    static Placement restoredPlacement(const QList<QRect>& screenAreas, const QRect& primaryArea,
                                       const QSize& frameSize, const QRect& saved);

    // The frame position that keeps a window inside `area` when its client grows from `clientSize` to
    // `newSize`; `frame` is its current frame geometry. False when it may stay where it is.
    static bool fittingFramePosition(const QRect& area, const QRect& frame, const QSize& clientSize,
                                     const QSize& newSize, QPoint& position);

    // ---- placement on real windows --------------------------------------------------------------------------

    // The available area of the main window's screen (the primary screen without a main window); `screen`
    // receives that screen when given. The null rectangle when there is no screen.
    static QRect getAvailableGeometry(QScreen** screen = nullptr);
    // Moves the window to the centred position for its frame size on the main window's screen.
    static void centerWindow(QWidget* window);
    static void centerWindow(QWindow* window);
    // Places a new window among the windows of its class on its screen.
    static void positionCascadingWindow(QWindow* window);
    // Applies a saved geometry, or centres the window on the primary screen when no screen holds it.
    static void restoreGeometry(QWindow* window, const QRect& saved);
    // Moves a visible window so that it stays inside its screen's available area at its new client size.
    static void ensureWindowFitsScreen(QWindow* window, const QSize& newSize);
    // Shows the window normally and makes it the foreground window.
    static void forceRaiseAllWindowsInFront(QWindow* window);
    static void requestActivate(QWindow* window);

signals:
    void hideWindows();
    void closeWindows();
    void deleteWindows();

public slots:
    void cbSessionClosed();
    void cbSigningOut();
};

// The client-area positions of the other top-level windows of the same class as `window` on `screen` (the main
// window never counts). When `frameMargins` is empty it receives their frame size less their client size.
QList<QPoint> windowPositions(QWindow* window, QScreen* screen, QSize& frameMargins);

} // namespace Utils
