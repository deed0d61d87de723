// The application shortcuts of both window bases (quit, sign out, help) reach the application's actions. The suite
// runs inside the application object, which owns those actions.

#include "application.h"
#include "libqml/window/qml_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Widgets/window.h"

#include <Lattix/Testing/LogCapture.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Path.h>

#include <QAction>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using Shortcut = Utils::KeyboardShortcuts::Shortcut;

namespace {

// Presses the keys of a sequence without releasing them: a press that closes the window leaves nothing to release.
void pressKeys(QWindow* window, const QKeySequence& keys)
{
    // keys[0] is only the first chord of the sequence, with the key code and the modifier flags
    // packed into one int. Masking with Qt::KeyboardModifierMask splits it into the two parts
    // QKeyEvent takes. Any later chords of a multi-chord sequence are not sent.
    const int combined = keys[0];
    QKeyEvent press(QEvent::KeyPress, combined & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    // sendEvent delivers synchronously, so the window has already handled the press, and may have
    // closed, by the time this returns.
    QCoreApplication::sendEvent(window, &press);
}

} // namespace

// Each test spies on one application action's triggered signal and then drives a window of one
// base with that action's shortcut keys.
class TestWindowAppShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void qmlWindowKeysTriggerTheActions_data();
    void qmlWindowKeysTriggerTheActions();
    void qmlWindowWithoutApplicationShortcutsStillCloses();
    void widgetWindowKeysTriggerTheActions_data();
    void widgetWindowKeysTriggerTheActions();

private:
    // Looks the action up by id in the provider of the running Application, so it needs the
    // Application that main builds before qExec.
    static QAction* action(int id) { return Application::instance()->getMenuActionProvider()->getAction(id); }
    // Gives the key sequence currently bound to the shortcut, so the tests follow whatever keys
    // the shortcut table holds.
    static QKeySequence keys(Shortcut shortcut) { return Utils::KeyboardShortcuts::getShortcut(shortcut); }

    // Collects the log records written during a test, for the checks in cleanup and the test
    // bodies.
    Lattix::Testing::LogCapture m_log;
};

// Runs before each test. Clearing the log here means cleanup and contains() see only the current
// test's records.
void TestWindowAppShortcuts::init()
{
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, Orbic::Utils::Path::writableDataPath());
    m_log.clear();
}

// Fails the test that just ran if any captured record begins with "___connect". The failure
// message names the function that logged it.
void TestWindowAppShortcuts::cleanup()
{
    for (const auto& record : m_log.records()) {
        if (record.text.startsWith(QLatin1String("___connect")))
            QFAIL(qPrintable(record.function + QLatin1String(": ") + record.text));
    }
}

// Each row pairs a shortcut with the action id it must trigger. Both go in as int because the
// columns are int, and the test casts them back.
void TestWindowAppShortcuts::qmlWindowKeysTriggerTheActions_data()
{
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<int>("action");
    QTest::newRow("quit") << int(Utils::KeyboardShortcuts::sQuit) << int(Providers::Exit);
    QTest::newRow("sign out") << int(Utils::KeyboardShortcuts::sSignOut) << int(Providers::SignOut);
    QTest::newRow("help") << int(Utils::KeyboardShortcuts::sHelp) << int(Providers::Help);
}

void TestWindowAppShortcuts::qmlWindowKeysTriggerTheActions()
{
    QFETCH(int, shortcut);
    QFETCH(int, action);
    // The spy is made before the window exists, so a trigger fired while the window is showing is
    // counted too.
    QSignalSpy triggered(TestWindowAppShortcuts::action(action), SIGNAL(triggered(bool)));
    // The test without application shortcuts passes false as this second argument and sees no
    // action fire; this window passes true.
    QML::Window window(false, true, nullptr);
    QVERIFY(window.loadQML(QStringLiteral("qrc:/testscenes/ZeroSizeScene.qml"), false));
    window.resize(200, 120);
    window.showAndActivate();
    // Keys typed with QTest go to the active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys(Shortcut(shortcut)));
    // Polls the event loop until the count is exactly one, so a double trigger fails as well.
    QTRY_COMPARE(triggered.size(), 1);
    QVERIFY(!m_log.contains(QStringLiteral("its shortcut is not installed")));
}

void TestWindowAppShortcuts::qmlWindowWithoutApplicationShortcutsStillCloses()
{
    QSignalSpy quit(action(Providers::Exit), SIGNAL(triggered(bool)));
    QSignalSpy signOut(action(Providers::SignOut), SIGNAL(triggered(bool)));
    // The window is on the heap and watched by a QPointer, because the close key is expected to
    // destroy it. A stack object would then be deleted twice.
    auto* window = new QML::Window(false, false, nullptr);
    QPointer<QWindow> guard(window);
    QVERIFY(window->loadQML(QStringLiteral("qrc:/testscenes/ZeroSizeScene.qml"), false));
    window->resize(200, 120);
    window->showAndActivate();
    // Only exposure is awaited, not activation, because pressKeys sends its events straight to
    // this window.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    pressKeys(window, keys(Utils::KeyboardShortcuts::sQuit));
    pressKeys(window, keys(Utils::KeyboardShortcuts::sSignOut));
    // The close key is handled after the two keys before it would have been.
    pressKeys(window, keys(Utils::KeyboardShortcuts::sCloseWindow));
    // Polls until the window object is gone. This shows the close key still took effect after the
    // two keys before it.
    QTRY_VERIFY(guard.isNull());
    // Both spies stay at zero: the quit and sign-out keys reached the window but triggered neither
    // action.
    QCOMPARE(quit.size(), 0);
    QCOMPARE(signOut.size(), 0);
}

void TestWindowAppShortcuts::widgetWindowKeysTriggerTheActions_data()
{
    // The widget-based window is checked against the same three shortcut/action rows.
    qmlWindowKeysTriggerTheActions_data();
}

void TestWindowAppShortcuts::widgetWindowKeysTriggerTheActions()
{
    QFETCH(int, shortcut);
    QFETCH(int, action);
    QSignalSpy triggered(TestWindowAppShortcuts::action(action), SIGNAL(triggered(bool)));
    Widgets::Window window(nullptr, false, false);
    window.resize(200, 120);
    window.showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys(Shortcut(shortcut)));
    QTRY_COMPARE(triggered.size(), 1);
    // The action fired, yet the window is still shown, so the shortcut did not close it.
    QVERIFY(window.isVisible());
}

int main(int argc, char** argv)
{
    // QTemporaryDir removes its directory when main returns. Pointing the XDG data and config
    // homes under it keeps the runs away from the user's own files.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QLatin1String("/config")));
    // Qt WebEngine reads this variable and then starts without its sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A user name of its own keeps the single-instance server apart from any other running copy.
    qputenv("USER", QByteArray("parlance-shortcuts-test-") + QByteArray::number(QCoreApplication::applicationPid()));
    // Turns on the driver's zero delays.
    Orbic::Testing::Driver::setZeroDelays(true);

    // The Application gets only the program name. The test options in argv are left for qExec.
    std::vector<char*> args{argv[0]};
    int count = 1;
    Application app(count, args.data());
    // Registers the resource named scenes before any test loads a qrc scene.
    Q_INIT_RESOURCE(scenes);

    TestWindowAppShortcuts test;
    // qExec receives the full argv, so test selection and output options still work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_app_shortcuts.moc"
