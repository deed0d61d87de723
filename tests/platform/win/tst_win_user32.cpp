/*
 * Tests the user32 emulation in Win, which resolves a window handle (the value of winId) to a Qt
 * window and applies Win32-style calls to it. The Testing hooks record every call with its
 * arguments, inject failures, preset GetLastError and keep the foreground lock timeout in memory.
 * init and cleanup call Testing::reset around each test, so recorded calls, failure switches and
 * the timeout do not carry over between tests. Tests drive real QWindow, QQuickView and QWidget
 * instances and check that a call changes their Qt state (visibility, window state, stay-on-top
 * flag, geometry, focus), or that an invalid handle or injected failure leaves it untouched and
 * sets the last error.
 */
#include <harness/test_case.h>

#include <Win/Testing.h>
#include <Win/win.h>

#include <QGuiApplication>
#include <QQuickView>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <memory>

using namespace Win;

namespace {

// Returns an owning pointer so that resetting it destroys the window and its handle, which
// isWindowFollowsTheWindowsLife depends on.
std::unique_ptr<QWindow> shownWindow(const QRect& geometry = QRect(100, 100, 320, 240))
{
    std::unique_ptr<QWindow> window(new QWindow);
    window->setGeometry(geometry);
    window->show();
    return window;
}

// Recorded handle arguments are compared as quint64 QVariants, so expected argument lists wrap
// every handle, including HWND_TOPMOST, through this.
QVariant h(HWND window)
{
    return QVariant::fromValue<quint64>(window);
}

// An id that no window of this process has.
HWND unknownHandle()
{
    // Counts down from a high starting value until windowFromHandle finds no window; the first
    // free value is returned.
    HWND candidate = 0x7ffffff0;
    while (windowFromHandle(candidate))
        --candidate;
    return candidate;
}

// Joins the recorded calls into one line for a QVERIFY2 failure message.
QString describe(const QList<Testing::Call>& calls)
{
    QStringList lines;
    for (const auto& call : calls)
        lines << call.toString();
    return lines.join(QLatin1String("; "));
}

} // namespace

class TestWinUser32 : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unknownHandleFails_data();
    void unknownHandleFails();
    void lookupCreatesNoNativeWindow();
    void isWindowFollowsTheWindowsLife();
    void threadAndProcessOfAWindow();
    void currentThreadIdIsPerThread();
    void showWindowNormal_data();
    void showWindowNormal();
    void showWindowCommands_data();
    void showWindowCommands();
    void topmostOnQuickView_data();
    void topmostOnQuickView();
    void topmostOnWidget_data();
    void topmostOnWidget();
    void topmostKeepsGeometryAndActivation();
    void setWindowPosMovesAndResizes();
    void foregroundFollowsSetForegroundWindow();
    void foregroundIsZeroWithoutFocus();
    void setForegroundWindowFailure();
    void lockTimeoutKeptInMemory();
    void systemParametersInfoErrors_data();
    void systemParametersInfoErrors();
    void attachThreadInput_data();
    void attachThreadInput();
    void injectedFailures_data();
    void injectedFailures();
    void recordKeepsOrderAndArguments();
};

void TestWinUser32::init()
{
    // Reset runs after the base init, so each test starts with an empty record and no injected
    // failures.
    Harness::TestCase::init();
    Testing::reset();
}

void TestWinUser32::cleanup()
{
    // Reset runs before the base cleanup, so no failure switch stays on while windows are torn
    // down.
    Testing::reset();
    Harness::TestCase::cleanup();
}

void TestWinUser32::unknownHandleFails_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("IsWindow") << "IsWindow";
    QTest::newRow("ShowWindow") << "ShowWindow";
    QTest::newRow("SetWindowPos") << "SetWindowPos";
    QTest::newRow("SetForegroundWindow") << "SetForegroundWindow";
    QTest::newRow("GetWindowThreadProcessId") << "GetWindowThreadProcessId";
}

void TestWinUser32::unknownHandleFails()
{
    QFETCH(QString, call);
    auto window = shownWindow();
    const HWND unknown = unknownHandle();

    // Both the zero handle and an unknown non-zero handle must fail the same way.
    for (const HWND target : {HWND(0), unknown}) {
        // The last error is cleared first, so the next check proves the failing call set it.
        Testing::setLastError(ERROR_SUCCESS);
        // Sentinels: result 1 would expose a success, and pid 4242 shows the out parameter was not
        // written.
        quint64 result = 1;
        DWORD pid = 4242;
        if (call == QLatin1String("IsWindow"))
            result = IsWindow(target);
        else if (call == QLatin1String("ShowWindow"))
            result = ShowWindow(target, SW_SHOWNORMAL);
        else if (call == QLatin1String("SetWindowPos"))
            result = SetWindowPos(target, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        else if (call == QLatin1String("SetForegroundWindow"))
            result = SetForegroundWindow(target);
        else
            result = GetWindowThreadProcessId(target, &pid);
        QCOMPARE(result, quint64(0));
        QCOMPARE(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        QCOMPARE(pid, DWORD(4242));
    }
    // The real window was not touched.
    QVERIFY(window->isVisible());
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Failing calls are recorded too, one per target.
    QCOMPARE(Testing::callsNamed(call).size(), 2);
    // The second recorded call is the one with the unknown handle, as its first argument.
    QCOMPARE(Testing::callsNamed(call).at(1).arguments.value(0), h(unknown));
}

void TestWinUser32::lookupCreatesNoNativeWindow()
{
    // Neither window is shown, so neither has a platform window yet; handle() returns null until
    // one is created.
    QWindow never;
    QQuickView neverView;
    QVERIFY(!never.handle());
    IsWindow(unknownHandle());
    GetForegroundWindow();
    SetWindowPos(unknownHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    // Looking up handles, including the repeated lookups inside unknownHandle, must not create a
    // platform window for windows that do not have one.
    QVERIFY(!never.handle());
    QVERIFY(!neverView.handle());
}

void TestWinUser32::isWindowFollowsTheWindowsLife()
{
    auto window = shownWindow();
    // winId creates the native handle; it stays valid until the window is destroyed.
    const HWND handle = window->winId();
    QCOMPARE(IsWindow(handle), TRUE);
    QCOMPARE(windowFromHandle(handle), window.get());

    // A hidden window still has its native window.
    window->hide();
    QCOMPARE(IsWindow(handle), TRUE);

    // Destroying the QWindow makes the handle unknown to both IsWindow and windowFromHandle.
    window.reset();
    QCOMPARE(IsWindow(handle), FALSE);
    QVERIFY(!windowFromHandle(handle));
}

void TestWinUser32::threadAndProcessOfAWindow()
{
    auto window = shownWindow();
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(window->winId(), &pid);
    // The window is owned by the GUI thread that created it, so its thread id equals this
    // thread's.
    QCOMPARE(thread, GetCurrentThreadId());
    QVERIFY(thread != 0);
    QCOMPARE(qint64(pid), QCoreApplication::applicationPid());
    // No place for the process id is fine.
    QCOMPARE(GetWindowThreadProcessId(window->winId(), nullptr), thread);

    const auto recorded = Testing::callsNamed(QStringLiteral("GetWindowThreadProcessId"));
    QCOMPARE(recorded.size(), 2);
    // The second recorded argument is a bool saying whether a place for the process id was passed.
    QCOMPARE(recorded.at(0).arguments, (QVariantList{h(window->winId()), true}));
    QCOMPARE(recorded.at(1).arguments, (QVariantList{h(window->winId()), false}));
}

void TestWinUser32::currentThreadIdIsPerThread()
{
    const DWORD gui = GetCurrentThreadId();
    DWORD other = 0;
    // The worker stores its id into the captured variable; waiting before reading it ensures the
    // write has finished.
    std::unique_ptr<QThread> thread(QThread::create([&other] { other = GetCurrentThreadId(); }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QVERIFY(other != 0);
    QVERIFY(other != gui);
    QCOMPARE(GetCurrentThreadId(), gui);
}

void TestWinUser32::showWindowNormal_data()
{
    // The int picks how the window is left before the call; any value other than 0, 1 and 2 leaves
    // it shown normally.
    QTest::addColumn<int>("startState"); // 0 hidden, 1 minimized, 2 maximized, 3 normal
    QTest::newRow("hidden") << 0;
    QTest::newRow("minimized") << 1;
    QTest::newRow("maximized") << 2;
    QTest::newRow("normal") << 3;
}

void TestWinUser32::showWindowNormal()
{
    QFETCH(int, startState);
    auto window = shownWindow();
    switch (startState) {
    case 0:
        window->hide();
        break;
    case 1:
        window->showMinimized();
        break;
    case 2:
        window->showMaximized();
        break;
    default:
        break;
    }
    const bool wasVisible = window->isVisible();

    // Like ShowWindow, the result reports whether the window was visible before: FALSE only for
    // the hidden row, TRUE for a minimized one.
    QCOMPARE(ShowWindow(window->winId(), SW_SHOWNORMAL), wasVisible ? TRUE : FALSE);
    QVERIFY(window->isVisible());
    // SW_SHOWNORMAL also clears minimized and maximized states.
    QCOMPARE(window->windowStates(), Qt::WindowStates(Qt::WindowNoState));
    QCOMPARE(Testing::callsNamed(QStringLiteral("ShowWindow")).value(0).arguments,
             (QVariantList{h(window->winId()), SW_SHOWNORMAL}));
}

void TestWinUser32::showWindowCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("state");

    QTest::newRow("SW_HIDE") << SW_HIDE << false << int(Qt::WindowNoState);
    QTest::newRow("SW_SHOW") << SW_SHOW << true << int(Qt::WindowNoState);
    QTest::newRow("SW_SHOWMINIMIZED") << SW_SHOWMINIMIZED << true << int(Qt::WindowMinimized);
    QTest::newRow("SW_SHOWMAXIMIZED") << SW_SHOWMAXIMIZED << true << int(Qt::WindowMaximized);
    QTest::newRow("SW_RESTORE") << SW_RESTORE << true << int(Qt::WindowNoState);
}

void TestWinUser32::showWindowCommands()
{
    QFETCH(int, command);
    QFETCH(bool, visible);
    QFETCH(int, state);

    auto window = shownWindow();
    // Each row starts from a shown window, so every command returns TRUE, the earlier visibility.
    QCOMPARE(ShowWindow(window->winId(), command), TRUE);
    QCOMPARE(window->isVisible(), visible);
    QCOMPARE(int(window->windowState()), state);
}

void TestWinUser32::topmostOnQuickView_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("visible") << true;
    QTest::newRow("hidden") << false;
}

void TestWinUser32::topmostOnQuickView()
{
    QFETCH(bool, visible);

    QQuickView view;
    view.setGeometry(120, 80, 300, 200);
    view.show();
    // The handle is taken while shown; the hidden row then hides the view, so the topmost change
    // must not show it again.
    const HWND handle = view.winId();
    if (!visible)
        view.hide();
    const unsigned flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

    // With SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE the call only changes z-order, which maps to
    // Qt::WindowStaysOnTopHint.
    QCOMPARE(SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, flags), TRUE);
    QVERIFY(view.flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(view.isVisible(), visible);
    // The flag change keeps the same native handle.
    QCOMPARE(view.winId(), handle);

    // Twice in a row changes nothing.
    QCOMPARE(SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, flags), TRUE);
    QVERIFY(view.flags().testFlag(Qt::WindowStaysOnTopHint));

    QCOMPARE(SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, flags), TRUE);
    QVERIFY(!view.flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(view.isVisible(), visible);
    QCOMPARE(view.winId(), handle);

    const auto recorded = Testing::callsNamed(QStringLiteral("SetWindowPos"));
    // Three calls: topmost, topmost again, then not topmost; index 1 is the repeated call.
    QCOMPARE(recorded.size(), 3);
    QCOMPARE(recorded.at(0).arguments, (QVariantList{h(handle), h(HWND_TOPMOST), 0, 0, 0, 0, flags}));
    QCOMPARE(recorded.at(2).arguments, (QVariantList{h(handle), h(HWND_NOTOPMOST), 0, 0, 0, 0, flags}));
}

void TestWinUser32::topmostOnWidget_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("visible") << true;
    QTest::newRow("hidden") << false;
}

void TestWinUser32::topmostOnWidget()
{
    QFETCH(bool, visible);

    QWidget widget;
    widget.setGeometry(150, 150, 200, 120);
    widget.show();
    // The handle is taken while shown, then the hidden row hides the widget before the flag
    // changes.
    const HWND handle = widget.winId();
    if (!visible)
        widget.hide();
    const unsigned flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

    QCOMPARE(SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, flags), TRUE);
    // The widget's own flags say so too, so later widget calls keep the hint.
    QVERIFY(widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(widget.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(widget.isVisible(), visible);
    QCOMPARE(widget.winId(), handle);
    // A widget's handle resolves to the widget's QWindow.
    QCOMPARE(windowFromHandle(handle), widget.windowHandle());

    // Hiding and showing the widget again keeps the hint.
    widget.hide();
    widget.show();
    QVERIFY(widget.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The hidden row is hidden again so the removal below is also tested on a hidden widget.
    if (!visible)
        widget.hide();

    QCOMPARE(SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, flags), TRUE);
    // Removing topmost clears the widget's own flag as well, not only its window's.
    QVERIFY(!widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(widget.isVisible(), visible);
    QCOMPARE(widget.winId(), handle);
}

void TestWinUser32::topmostKeepsGeometryAndActivation()
{
    auto first = shownWindow(QRect(50, 60, 200, 150));
    auto second = shownWindow(QRect(400, 60, 200, 150));
    second->requestActivate();
    // Activation is asynchronous, so the test waits for focus to settle before calling.
    QTRY_COMPARE(QGuiApplication::focusWindow(), second.get());
    const QRect geometry = first->geometry();

    QCOMPARE(SetWindowPos(first->winId(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE), TRUE);
    // SWP_NOSIZE | SWP_NOMOVE leaves the geometry exactly as it was.
    QCOMPARE(first->geometry(), geometry);
    // Give a wrong activation every chance to arrive before looking.
    QCoreApplication::processEvents();
    // SWP_NOACTIVATE must not move focus to the first window.
    QCOMPARE(QGuiApplication::focusWindow(), second.get());
}

void TestWinUser32::setWindowPosMovesAndResizes()
{
    auto window = shownWindow(QRect(50, 60, 200, 150));
    const QMargins frame = window->frameMargins();
    // x and y place the frame, and cx and cy include the frame; with margins l, r, t, b, a size of
    // 300+l+r by 220+t+b gives a 300 by 220 client area.
    QCOMPARE(SetWindowPos(window->winId(), HWND_TOP, 70, 90, 300 + frame.left() + frame.right(),
                          220 + frame.top() + frame.bottom(), SWP_NOACTIVATE),
             TRUE);
    QCOMPARE(window->size(), QSize(300, 220));
    QCOMPARE(window->framePosition(), QPoint(70, 90));
    // HWND_TOP raises the window without making it topmost.
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));

    // SWP_NOZORDER ignores the insert-after handle.
    QCOMPARE(SetWindowPos(window->winId(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE), TRUE);
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));

    // SWP_HIDEWINDOW and SWP_SHOWWINDOW change visibility even with size and position fixed.
    QCOMPARE(SetWindowPos(window->winId(), HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE), TRUE);
    QVERIFY(!window->isVisible());
    QCOMPARE(SetWindowPos(window->winId(), HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE), TRUE);
    QVERIFY(window->isVisible());
}

void TestWinUser32::foregroundFollowsSetForegroundWindow()
{
    auto first = shownWindow(QRect(50, 60, 200, 150));
    auto second = shownWindow(QRect(400, 60, 200, 150));
    first->requestActivate();
    // The foreground follows the focused window, which changes asynchronously, hence the waits.
    QTRY_COMPARE(GetForegroundWindow(), first->winId());

    QCOMPARE(SetForegroundWindow(second->winId()), TRUE);
    QTRY_COMPARE(GetForegroundWindow(), second->winId());
    // The recorded argument is the target handle only.
    QCOMPARE(Testing::callsNamed(QStringLiteral("SetForegroundWindow")).value(0).arguments,
             QVariantList{h(second->winId())});

    // A focused widget window is reported by its own handle.
    QWidget widget;
    widget.setGeometry(200, 300, 200, 100);
    widget.show();
    QCOMPARE(SetForegroundWindow(widget.winId()), TRUE);
    QTRY_COMPARE(GetForegroundWindow(), widget.winId());
}

void TestWinUser32::foregroundIsZeroWithoutFocus()
{
    // Waits until no window of this process has focus; then the foreground handle is 0.
    QTRY_VERIFY(!QGuiApplication::focusWindow());
    QCOMPARE(GetForegroundWindow(), HWND(0));
    // Handle 0 gives thread 0 and, with no out parameter, writes nothing.
    QCOMPARE(GetWindowThreadProcessId(0, nullptr), DWORD(0));
}

void TestWinUser32::setForegroundWindowFailure()
{
    auto first = shownWindow(QRect(50, 60, 200, 150));
    // While the switch is on SetForegroundWindow returns FALSE and leaves the preset last error in
    // place.
    Testing::setSetForegroundWindowFails(true);
    Testing::setLastError(ERROR_ACCESS_DENIED);
    QCOMPARE(SetForegroundWindow(first->winId()), FALSE);
    QCOMPARE(GetLastError(), ERROR_ACCESS_DENIED);
    // The failed call is still recorded.
    QCOMPARE(Testing::callsNamed(QStringLiteral("SetForegroundWindow")).size(), 1);

    Testing::setSetForegroundWindowFails(false);
    // With the switch off the same call succeeds again.
    QCOMPARE(SetForegroundWindow(first->winId()), TRUE);
}

void TestWinUser32::lockTimeoutKeptInMemory()
{
    // Sentinel 1 shows the getter wrote the value; the emulation starts at 200000.
    DWORD timeout = 1;
    QCOMPARE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0), TRUE);
    QCOMPARE(timeout, DWORD(200000));

    // As with SPI_SETFOREGROUNDLOCKTIMEOUT on Windows, the new timeout travels in the pointer
    // argument itself, here 0.
    QCOMPARE(SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(std::uintptr_t(0)),
                                   SPIF_UPDATEINIFILE | SPIF_SENDCHANGE),
             TRUE);
    QCOMPARE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0), TRUE);
    QCOMPARE(timeout, DWORD(0));
    // The in-memory timeout can also be read directly through Testing.
    QCOMPARE(Testing::foregroundLockTimeout(), DWORD(0));

    QCOMPARE(SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(std::uintptr_t(123456)),
                                   SPIF_UPDATEINIFILE | SPIF_SENDCHANGE),
             TRUE);
    QCOMPARE(Testing::foregroundLockTimeout(), DWORD(123456));

    const auto recorded = Testing::callsNamed(QStringLiteral("SystemParametersInfoW"));
    QCOMPARE(recorded.size(), 4);
    // A get records whether a place for the value was given (true); a set records the timeout
    // itself as an unsigned number.
    QCOMPARE(recorded.at(0).arguments, (QVariantList{SPI_GETFOREGROUNDLOCKTIMEOUT, 0u, true, 0u}));
    QCOMPARE(recorded.at(1).arguments,
             (QVariantList{SPI_SETFOREGROUNDLOCKTIMEOUT, 0u, 0u, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE}));
    // Index 2 is the second get; index 3 is the set to 123456.
    QCOMPARE(recorded.at(3).arguments,
             (QVariantList{SPI_SETFOREGROUNDLOCKTIMEOUT, 0u, 123456u, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE}));

    // Resetting the timeout returns it to its starting value of 200000.
    Testing::resetForegroundLockTimeout();
    QCOMPARE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0), TRUE);
    QCOMPARE(timeout, DWORD(200000));
}

void TestWinUser32::systemParametersInfoErrors_data()
{
    QTest::addColumn<unsigned>("action");
    QTest::addColumn<bool>("withPointer");
    QTest::newRow("get without a place for the value") << SPI_GETFOREGROUNDLOCKTIMEOUT << false;
    // Rows are a get with no place to write into and an action the emulation does not handle.
    QTest::newRow("unsupported action") << 0x0070u << true;
}

void TestWinUser32::systemParametersInfoErrors()
{
    QFETCH(unsigned, action);
    QFETCH(bool, withPointer);
    DWORD value = 7;
    // Both fail with ERROR_INVALID_PARAMETER, leave value at its sentinel 7 and leave the stored
    // timeout as it was.
    QCOMPARE(SystemParametersInfoW(action, 0, withPointer ? &value : nullptr, 0), FALSE);
    QCOMPARE(GetLastError(), ERROR_INVALID_PARAMETER);
    QCOMPARE(value, DWORD(7));
    QCOMPARE(Testing::foregroundLockTimeout(), DWORD(200000));
}

void TestWinUser32::attachThreadInput_data()
{
    QTest::addColumn<DWORD>("from");
    QTest::addColumn<DWORD>("to");
    QTest::addColumn<int>("result");

    // Two different non-zero thread ids succeed whether or not such threads exist; a zero id on
    // either side, or a thread attached to itself, fails.
    QTest::newRow("two threads") << DWORD(100) << DWORD(200) << TRUE;
    QTest::newRow("to no thread") << DWORD(100) << DWORD(0) << FALSE;
    QTest::newRow("from no thread") << DWORD(0) << DWORD(200) << FALSE;
    QTest::newRow("to itself") << DWORD(100) << DWORD(100) << FALSE;
}

void TestWinUser32::attachThreadInput()
{
    QFETCH(DWORD, from);
    QFETCH(DWORD, to);
    QFETCH(int, result);

    // Attaching and detaching give the same result for the same pair.
    QCOMPARE(AttachThreadInput(from, to, TRUE), result);
    QCOMPARE(AttachThreadInput(from, to, FALSE), result);
    if (!result)
        QCOMPARE(GetLastError(), ERROR_INVALID_PARAMETER);
    const auto recorded = Testing::callsNamed(QStringLiteral("AttachThreadInput"));
    QCOMPARE(recorded.size(), 2);
    // Thread ids are recorded as DWORDs and the attach flag as a BOOL.
    QCOMPARE(recorded.at(0).arguments, (QVariantList{from, to, TRUE}));
    QCOMPARE(recorded.at(1).arguments, (QVariantList{from, to, FALSE}));
}

void TestWinUser32::injectedFailures_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("AttachThreadInput") << "AttachThreadInput";
    QTest::newRow("SystemParametersInfoW") << "SystemParametersInfoW";
    QTest::newRow("AllowSetForegroundWindow") << "AllowSetForegroundWindow";
    QTest::newRow("SetWindowPos") << "SetWindowPos";
    QTest::newRow("ShowWindow") << "ShowWindow";
    QTest::newRow("IsWindow") << "IsWindow";
    QTest::newRow("GetForegroundWindow") << "GetForegroundWindow";
    QTest::newRow("GetWindowThreadProcessId") << "GetWindowThreadProcessId";
}

void TestWinUser32::injectedFailures()
{
    QFETCH(QString, call);
    auto window = shownWindow();
    // The window is focused first, so a working GetForegroundWindow would return non-zero and the
    // zero result below proves the failure.
    window->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.get());
    const HWND handle = window->winId();

    // The failure switch is set per call name and affects only that call.
    Testing::setFailing(call);
    // The preset error is what a failed call leaves behind, since the check below expects it.
    Testing::setLastError(ERROR_ACCESS_DENIED);
    DWORD timeout = 0;
    quint64 result = 1;
    if (call == QLatin1String("AttachThreadInput"))
        result = AttachThreadInput(100, 200, TRUE);
    else if (call == QLatin1String("SystemParametersInfoW"))
        result = SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    else if (call == QLatin1String("AllowSetForegroundWindow"))
        result = AllowSetForegroundWindow(ASFW_ANY);
    else if (call == QLatin1String("SetWindowPos"))
        result = SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    else if (call == QLatin1String("ShowWindow"))
        result = ShowWindow(handle, SW_HIDE);
    else if (call == QLatin1String("IsWindow"))
        result = IsWindow(handle);
    else if (call == QLatin1String("GetForegroundWindow"))
        result = GetForegroundWindow();
    else
        result = GetWindowThreadProcessId(handle, nullptr);

    QCOMPARE(result, quint64(0));
    QCOMPARE(GetLastError(), ERROR_ACCESS_DENIED);
    // Failed calls are recorded once, like successful ones.
    QCOMPARE(Testing::callsNamed(call).size(), 1);
    // A failed call does nothing.
    QVERIFY(window->isVisible());
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(Testing::foregroundLockTimeout(), DWORD(200000));
    Q_UNUSED(timeout)

    Testing::setFailing(call, false);
    QVERIFY(!Testing::isFailing(call));
}

void TestWinUser32::recordKeepsOrderAndArguments()
{
    auto window = shownWindow();
    const HWND handle = window->winId();
    // Calls made while creating the window are dropped so the record starts at this sequence.
    Testing::clear();

    // The forcing sequence a window runs when another thread owns the foreground.
    const HWND foreground = GetForegroundWindow();
    const DWORD current = GetCurrentThreadId();
    const DWORD foregroundThread = GetWindowThreadProcessId(foreground, nullptr);
    // 4711 stands for another thread here; attaching only needs two different non-zero ids.
    AttachThreadInput(current, 4711, TRUE);
    DWORD saved = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &saved, 0);
    // A null pointer argument sets the timeout to 0 for the duration of SetForegroundWindow.
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    AllowSetForegroundWindow(ASFW_ANY);
    SetForegroundWindow(handle);
    // The saved value, 200000, travels back in the pointer argument, which restores the timeout.
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(std::uintptr_t(saved)),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    AttachThreadInput(current, 4711, FALSE);
    Q_UNUSED(foregroundThread)

    const QStringList expected{
        // GetCurrentThreadId is recorded too, so it appears in the expected order of ten calls.
        QStringLiteral("GetForegroundWindow"),     QStringLiteral("GetCurrentThreadId"),
        QStringLiteral("GetWindowThreadProcessId"), QStringLiteral("AttachThreadInput"),
        QStringLiteral("SystemParametersInfoW"),   QStringLiteral("SystemParametersInfoW"),
        QStringLiteral("AllowSetForegroundWindow"), QStringLiteral("SetForegroundWindow"),
        QStringLiteral("SystemParametersInfoW"),   QStringLiteral("AttachThreadInput"),
    };
    QCOMPARE(Testing::callNames(), expected);
    const auto calls = Testing::calls();
    // The thread lookup recorded the foreground handle and false, since no place for a process id
    // was passed.
    QCOMPARE(calls.at(2).arguments, (QVariantList{h(foreground), false}));
    // Recorded calls compare equal to a Call built from the name and argument list.
    QCOMPARE(calls.at(6), (Testing::Call{QStringLiteral("AllowSetForegroundWindow"), {ASFW_ANY}}));
    // The restoring set carries 200000, the value the get read into saved.
    QCOMPARE(calls.at(8).arguments,
             (QVariantList{SPI_SETFOREGROUNDLOCKTIMEOUT, 0u, 200000u, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE}));
    QCOMPARE(Testing::foregroundLockTimeout(), DWORD(200000));
    // On failure the message lists every recorded call through describe.
    QVERIFY2(calls.at(9) == (Testing::Call{QStringLiteral("AttachThreadInput"), {current, 4711u, FALSE}}),
             qPrintable(describe(calls)));

    // clear empties the record without a full reset.
    Testing::clear();
    QVERIFY(Testing::calls().isEmpty());
}

HARNESS_TEST_MAIN(TestWinUser32)
#include "tst_win_user32.moc"
