// The widget window bases: Widgets::Window, PopupWindow and the topmost switch.

#include "Dialogs/message_window.h"
#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/windowmanager.h"
#include "Widgets/window.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>
#include <Win/Testing.h>

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

#include <memory>

namespace {

// Window whose close is always refused: canClose counts each call and returns false, so
// refusedCloseKeepsTheWindow can check that close() asks exactly once and that the window
// survives.
class StubbornWindow : public Widgets::Window
{
    Q_OBJECT

public:
    StubbornWindow()
        : Widgets::Window(nullptr, false, false)
    {
    }
    // Every call, whatever triggered it, bumps the counter before refusing, so a count above 1
    // means close() consulted canClose more than once.
    bool canClose() override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

// Writes the always-on-top switch into the user settings, whose path init points at dataDir(); it
// must run before the Window is built, since the constructor is what reads it.
void setAlwaysOnTopSetting(bool on)
{
    Orbic::Settings settings(Orbic::Settings::UserSettings);
    settings.setValue(QStringLiteral("mainWindow/alwaysontop"), on);
}

} // namespace

class TestWidgetWindow : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newWindowIsCentredAndCappedToTheArea();
    void aWindowWithAParentIsStillATopLevelWindow();
    void titleAndIcon();
    void alwaysOnTopFollowsArgumentAndSetting_data();
    void alwaysOnTopFollowsArgumentAndSetting();
    void switchingOnTopKeepsAVisibleWindowVisible();
    void closeKeyClosesAndDeletesTheWindow();
    void refusedCloseKeepsTheWindow();
    void flagSwitches_data();
    void flagSwitches();
    void showAndActivateRestoresAMinimizedWindow();
    void popupWindowLayoutAndRegistration();
    void contentWidgetIsReplaced_data();
    void contentWidgetIsReplaced();
    void setWindowTopmost_data();
    void setWindowTopmost();
    void setWindowTopmostOnAnUnknownHandleFails();
    void sizeIsFixedOnlyWhenNotResizable_data();
    void sizeIsFixedOnlyWhenNotResizable();
    void fixedWindowFollowsItsContent();

private:
    // Made fresh in init and destroyed in cleanup; tests call its cbSigningOut and cbSessionClosed
    // directly and then check, through a QPointer, which windows were deleted.
    std::unique_ptr<Utils::WindowManager> m_registry;
};

// The settings path is set before any window can read settings, and Win::Testing is reset so calls
// recorded by an earlier test do not leak into this one's counts.
void TestWidgetWindow::init()
{
    Harness::TestCase::init();
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    Win::Testing::reset();
    m_registry.reset(new Utils::WindowManager);
}

// The registry goes first, while the harness is still set up, and the recorded native calls are
// dropped before the base cleanup.
void TestWidgetWindow::cleanup()
{
    m_registry.reset();
    Win::Testing::reset();
    Harness::TestCase::cleanup();
}

void TestWidgetWindow::newWindowIsCentredAndCappedToTheArea()
{
    const QRect area = Utils::WindowManager::getAvailableGeometry();
    auto* window = new Widgets::Window(nullptr, false, false);
    QPointer<QWidget> guard(window);
    const QSize frame = window->frameGeometry().size();
    QSize placement;
    // The expected position uses the frame size, title bar and borders included, so a window
    // centred by its client size alone would fail here.
    QCOMPARE(window->pos(), Utils::WindowManager::centeredGeometry(area, frame.width(), frame.height(), QRect(), placement));
    QCOMPARE(window->maximumSize(), area.size());
    // Asks for more than the area in both directions, e.g. a 1920x1040 area gets 2420x1540, and
    // expects the maximum size to clamp it back to 1920x1040.
    window->resize(area.width() + 500, area.height() + 500);
    QCOMPARE(window->size(), area.size());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // Deleted directly, because the window was never shown or closed, so WA_DeleteOnClose never
    // fired.
    delete window;
}

void TestWidgetWindow::aWindowWithAParentIsStillATopLevelWindow()
{
    QWidget owner;
    // The third argument is true here, the only window in these tests that is handed to the
    // registry through the constructor.
    auto* window = new Widgets::Window(&owner, false, true);
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &owner);
    // Registered windows are top-level windows: the registry closes them at sign-out.
    QPointer<QWidget> guard(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The owner is never shown, yet the window is exposed, which it could only be as its own
    // top-level window.
    QVERIFY(owner.isHidden());
    m_registry->cbSigningOut();
    // Flushes pending deleteLater deletions, so the guard below is null only if the registry
    // really scheduled or did the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestWidgetWindow::titleAndIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    QApplication::setWindowIcon(QIcon(pixmap));
    Widgets::Window window(nullptr, false, false);
    QCOMPARE(window.windowTitle(), QStringLiteral("Give Me a Name"));
    // Comparing cache keys checks that the window holds the application's icon itself, not just
    // one with equal pixels.
    QCOMPARE(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    window.setTitle(QStringLiteral("Proxy"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Proxy"));
    QCOMPARE(window.windowIconText(), QStringLiteral("Proxy"));
    // Resets the application icon so later tests do not start with this one.
    QApplication::setWindowIcon(QIcon());
}

void TestWidgetWindow::alwaysOnTopFollowsArgumentAndSetting_data()
{
    QTest::addColumn<bool>("argument");
    QTest::addColumn<bool>("setting");
    // The four rows cover every combination, and the expected flag is their OR: only "neither"
    // leaves the window off the top.
    QTest::newRow("neither") << false << false;
    QTest::newRow("setting only") << false << true;
    QTest::newRow("argument only") << true << false;
    QTest::newRow("both") << true << true;
}

void TestWidgetWindow::alwaysOnTopFollowsArgumentAndSetting()
{
    QFETCH(bool, argument);
    QFETCH(bool, setting);
    setAlwaysOnTopSetting(setting);
    Widgets::Window window(nullptr, argument, false);
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), argument || setting);
}

// QWidget::setWindowFlags hides a visible widget, so this checks that setAlwaysOnTop shows the
// window again after each switch.
void TestWidgetWindow::switchingOnTopKeepsAVisibleWindowVisible()
{
    Widgets::Window window(nullptr, false, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setAlwaysOnTop(true);
    QVERIFY(window.isVisible());
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window.setAlwaysOnTop(false);
    QVERIFY(window.isVisible());
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestWidgetWindow::closeKeyClosesAndDeletesTheWindow()
{
    auto* window = new Widgets::Window(nullptr, false, false);
    QPointer<QWidget> guard(window);
    window->resize(200, 120);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // In this Qt API close[0] is an int holding both the key and its modifiers; the masks split
    // it, e.g. Ctrl+W gives Qt::Key_W with ControlModifier.
    const QKeySequence close = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow);
    // Pressed only: the press closes the window, leaving nothing to release.
    QTest::keyPress(window, Qt::Key(close[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(close[0] & Qt::KeyboardModifierMask));
    // QTRY_VERIFY runs the event loop until the deferred deletion from WA_DeleteOnClose has
    // happened.
    QTRY_VERIFY(guard.isNull());
}

void TestWidgetWindow::refusedCloseKeepsTheWindow()
{
    StubbornWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // close() returns false because the refusal leaves the close event ignored.
    QVERIFY(!window.close());
    QCOMPARE(window.asked, 1);
    // If the refusal had still posted a deleteLater, this flush would destroy the stack object;
    // the window has to stay visible afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isVisible());
}

void TestWidgetWindow::flagSwitches_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("on");
    // present is a mask whose every bit must be set, absent one whose every bit must be clear;
    // CustomizeWindowHint is expected in every row.
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("absent");

    const int customize = Qt::CustomizeWindowHint;
    QTest::newRow("minimize on") << "minimize" << true << int(customize | Qt::WindowMinimizeButtonHint) << 0;
    QTest::newRow("minimize off") << "minimize" << false << customize << int(Qt::WindowMinimizeButtonHint);
    QTest::newRow("maximize on") << "maximize" << true << int(customize | Qt::WindowMaximizeButtonHint) << 0;
    QTest::newRow("maximize off") << "maximize" << false << customize << int(Qt::WindowMaximizeButtonHint);
    // Switching resizable on also brings back the maximize button, and switching it off takes that
    // button away together with making the size fixed.
    QTest::newRow("resizable") << "resizable" << true << int(customize | Qt::WindowMaximizeButtonHint)
                               << int(Qt::MSWindowsFixedSizeDialogHint);
    QTest::newRow("not resizable: no maximize either")
        << "resizable" << false << int(customize | Qt::MSWindowsFixedSizeDialogHint)
        << int(Qt::WindowMaximizeButtonHint);
}

void TestWidgetWindow::flagSwitches()
{
    QFETCH(QString, operation);
    QFETCH(bool, on);
    QFETCH(int, present);
    QFETCH(int, absent);
    Widgets::Window window(nullptr, false, false);
    // Start from the opposite state, visible: a switch keeps the window on screen.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Any operation other than minimize or maximize falls through to setResizable.
    const auto apply = [&](bool value) {
        if (operation == QLatin1String("minimize"))
            window.setCanMinimize(value);
        else if (operation == QLatin1String("maximize"))
            window.setCanMaximize(value);
        else
            window.setResizable(value);
    };
    // Setting the opposite value first means the second call changes the flags for real rather
    // than finding them already in place.
    apply(!on);
    apply(on);
    const Qt::WindowFlags flags = window.windowFlags();
    // Masking with present and comparing to present demands all of its bits, not just some.
    QCOMPARE(int(flags & Qt::WindowFlags(present)), present);
    QCOMPARE(int(flags & Qt::WindowFlags(absent)), 0);
    QVERIFY(window.isVisible());
}

void TestWidgetWindow::showAndActivateRestoresAMinimizedWindow()
{
    Widgets::Window window(nullptr, false, false);
    window.resize(200, 120);
    QVERIFY(!window.isVisible());
    window.showAndActivate();
    QVERIFY(window.isVisible());
    // Minimizing right after the first showAndActivate checks that the second call restores the
    // window, not just that it shows a hidden one.
    window.setWindowState(Qt::WindowMinimized);
    window.showAndActivate();
    QVERIFY(!window.windowState().testFlag(Qt::WindowMinimized));
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void TestWidgetWindow::popupWindowLayoutAndRegistration()
{
    auto* popup = new PopupWindow(false, nullptr);
    QPointer<QWidget> guard(popup);
    QCOMPARE(popup->objectName(), QStringLiteral("popupWindow"));
    auto* outer = popup->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
    auto* control = popup->findChild<QHBoxLayout*>(QStringLiteral("popupControlLayout"));
    auto* contents = popup->findChild<QVBoxLayout*>(QStringLiteral("popupContentsLayout"));
    QVERIFY(outer && control && contents);
    QCOMPARE(popup->layout(), outer);
    QCOMPARE(outer->spacing(), 0);
    QCOMPARE(outer->contentsMargins(), QMargins(0, 0, 0, 0));
    // The outer layout's first item takes all of the extra vertical space.
    QCOMPARE(outer->stretch(0), 1);
    QCOMPARE(control->count(), 3);
    // The control row is spacer, contents layout, and a third item; the leading spacer's Maximum
    // policy lets it shrink but never grow past its hint.
    QCOMPARE(control->itemAt(1)->layout(), contents);
    QCOMPARE(control->itemAt(0)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(contents->contentsMargins().left(), 5);
    QCOMPARE(contents->contentsMargins().right(), 5);
    QCOMPARE(contents->contentsMargins().bottom(), 5);
    // Top margin is left unchecked; SetNoConstraint keeps the contents layout from fixing the
    // window's size on its own.
    QCOMPARE(contents->sizeConstraint(), QLayout::SetNoConstraint);
    // A popup can be resized and maximized until its dialog says otherwise.
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!popup->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // Popups always register: the session's end deletes them.
    m_registry->cbSessionClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestWidgetWindow::contentWidgetIsReplaced_data()
{
    QTest::addColumn<int>("bottomSpacer");
    QTest::newRow("no spacer") << 0;
    // Any value below 1, negative ones included, must add no spacer.
    QTest::newRow("negative: no spacer") << -3;
    QTest::newRow("one pixel") << 1;
    QTest::newRow("twelve pixels") << 12;
}

void TestWidgetWindow::contentWidgetIsReplaced()
{
    QFETCH(int, bottomSpacer);
    PopupWindow popup(false, nullptr);
    auto* contents = popup.findChild<QVBoxLayout*>(QStringLiteral("popupContentsLayout"));
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    // The first content comes with a spacer of 7, so the replacement must also remove that old
    // spacer for the counts of 1 or 2 below to hold.
    popup.setContentWidget(first, 7);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(first->isVisible());

    popup.setContentWidget(second, bottomSpacer);
    QCOMPARE(contents->itemAt(0)->widget(), second);
    // The replaced widget is not deleted: it stays a hidden child of the popup, which still owns
    // it.
    QCOMPARE(first->parentWidget(), &popup);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    if (bottomSpacer < 1) {
        QCOMPARE(contents->count(), 1);
        return;
    }
    QCOMPARE(contents->count(), 2);
    QSpacerItem* spacer = contents->itemAt(1)->spacerItem();
    QVERIFY(spacer);
    // The spacer is one pixel wide and bottomSpacer tall, e.g. 12 gives QSize(1, 12), fixed both
    // ways so the layout cannot stretch it.
    QCOMPARE(spacer->sizeHint(), QSize(1, bottomSpacer));
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void TestWidgetWindow::setWindowTopmost_data()
{
    QTest::addColumn<bool>("topmost");
    QTest::newRow("topmost") << true;
    QTest::newRow("not topmost") << false;
}

void TestWidgetWindow::setWindowTopmost()
{
    QFETCH(bool, topmost);
    QWindow window;
    window.setGeometry(40, 50, 160, 100);
    // The window starts in the opposite state, so the call has to change both the native z-order
    // and the Qt flag.
    window.setFlag(Qt::WindowStaysOnTopHint, !topmost);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Drops the calls recorded while the window was shown, so only setWindowTopmost's own calls
    // are counted.
    Win::Testing::clear();
    QVERIFY(::setWindowTopmost(window.winId(), topmost));
    const auto calls = Win::Testing::callsNamed(QStringLiteral("SetWindowPos"));
    QCOMPARE(calls.size(), 1);
    const quint64 insertAfter = topmost ? quint64(Win::HWND_TOPMOST) : quint64(Win::HWND_NOTOPMOST);
    // Position and size are zeros because SWP_NOSIZE and SWP_NOMOVE make SetWindowPos ignore them,
    // and SWP_NOACTIVATE keeps the focus where it was.
    QCOMPARE(calls.first().arguments,
             (QVariantList{QVariant::fromValue<quint64>(window.winId()), QVariant::fromValue<quint64>(insertAfter), 0,
                           0, 0, 0, Win::SWP_NOSIZE | Win::SWP_NOMOVE | Win::SWP_NOACTIVATE}));
    // The Qt flag has to follow the native change, so a later flag update does not undo it; the
    // window stays visible throughout.
    QCOMPARE(window.flags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    QVERIFY(window.isVisible());
}

void TestWidgetWindow::setWindowTopmostOnAnUnknownHandleFails()
{
    // Both a null handle and a non-null handle that no window in this test owns must make it
    // return false.
    QVERIFY(!::setWindowTopmost(Win::HWND(0), true));
    QVERIFY(!::setWindowTopmost(Win::HWND(0x7fffff01), false));
}

namespace {

// Whether the window and its native window have equal minimum and maximum sizes at the window's size: what X11
// window managers need to keep a window from being resized.
bool isFixedAtItsSize(QWidget* window)
{
    // A widget that was never shown may have no native window; it then never counts as fixed.
    const QWindow* native = window->windowHandle();
    return native && window->minimumSize() == window->size() && window->maximumSize() == window->size()
           && native->minimumSize() == window->size() && native->maximumSize() == window->size();
}

} // namespace

void TestWidgetWindow::sizeIsFixedOnlyWhenNotResizable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("message box") << "message box" << true;
    QTest::newRow("credentials dialog") << "credentials" << true;
    QTest::newRow("popup switched to not resizable") << "popup fixed" << true;
    QTest::newRow("resizable popup") << "popup" << false;
}

void TestWidgetWindow::sizeIsFixedOnlyWhenNotResizable()
{
    QFETCH(QString, kind);
    QFETCH(bool, fixed);
    QPointer<QWidget> window;
    if (kind == QLatin1String("message box")) {
        // The message box and the credentials dialog come fixed in size without any setResizable
        // call.
        window = new Dialogs::MessageWindow(nullptr, QStringLiteral("Title"), QStringLiteral("A message for the box."),
                                            false, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, false, true, false);
    } else if (kind == QLatin1String("credentials")) {
        window = new Dialogs::SimpleCredentialsDialog(QStringLiteral("Proxy"), QStringLiteral("Sign in to the proxy"),
                                                      QStringLiteral("user"), QString(), false);
    } else {
        auto* popup = new PopupWindow(false, nullptr);
        // A spacer value of 0 means the content fills the popup with no spacer below it.
        popup->setContentWidget(new QLabel(QStringLiteral("Some content"), popup), 0);
        // "popup" stays resizable; "popup fixed" is switched off before being shown.
        popup->setResizable(kind != QLatin1String("popup fixed"));
        window = popup;
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(isFixedAtItsSize(window), fixed);
    // What the window shows fits into it.
    const QSize content = window->minimumSizeHint();
    QVERIFY2(window->width() >= content.width() && window->height() >= content.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    // A resizable window is capped only at the available screen area, as a new window is.
    if (!fixed)
        QCOMPARE(window->maximumSize(), Utils::WindowManager::getAvailableGeometry().size());
    delete window.data();
}

void TestWidgetWindow::fixedWindowFollowsItsContent()
{
    auto* popup = new PopupWindow(false, nullptr);
    QPointer<QWidget> guard(popup);
    auto* label = new QLabel(QStringLiteral("Short"), popup);
    popup->setContentWidget(label, 0);
    popup->setResizable(false);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QVERIFY(isFixedAtItsSize(popup));
    const QSize first = popup->size();

    // More content: the window grows and stays fixed.
    label->setText(QStringLiteral("A much longer text than the window was made for,\non\nseveral\nlines\nand more"));
    // The fixed window grows only after the layout has reacted to the new text, so this polls the
    // event loop.
    QTRY_VERIFY(popup->width() > first.width() && popup->height() > first.height());
    QVERIFY(isFixedAtItsSize(popup));
    QVERIFY(popup->width() >= label->sizeHint().width() && popup->height() >= label->sizeHint().height());
    const QSize grown = popup->size();

    // adjustSize fits the window anew, also smaller, and fixes it there (the layout learns of the new text first,
    // as the dialogs do it).
    label->setText(QStringLiteral("Short"));
    // adjustSize reads the size hint, which would still reflect the long text unless the layout is
    // activated first.
    popup->layout()->activate();
    popup->adjustSize();
    QVERIFY(popup->width() < grown.width());
    QVERIFY(isFixedAtItsSize(popup));

    // A window made resizable again has its free limits back.
    popup->setResizable(true);
    QVERIFY(popup->isVisible());
    QVERIFY(!isFixedAtItsSize(popup));
    QCOMPARE(popup->maximumSize(), Utils::WindowManager::getAvailableGeometry().size());
    // The minimum width drops below the first fixed width, showing that the fixed limits were
    // released, not just widened.
    QVERIFY(popup->minimumSize().width() < first.width());
    popup->resize(first.width() + 40, first.height() + 30);
    QCOMPARE(popup->size(), QSize(first.width() + 40, first.height() + 30));

    // Switched off while shown, the size is fixed at once.
    popup->setResizable(false);
    QVERIFY(isFixedAtItsSize(popup));
    QCOMPARE(popup->size(), QSize(first.width() + 40, first.height() + 30));
    delete popup;
}

HARNESS_TEST_MAIN(TestWidgetWindow)
#include "tst_widget_window.moc"
