// The QML window base: the scene's context, loading, shortcuts, closing, always on top, full screen, menus,
// repaints, the foreground sequence and the image providers.

#include "qt_message_capture.h"

#include "libqml/qml_helper.h"
#include "libqml/style.h"
#include "libqml/window/qml_window.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/functor.h"
#include "Utils/shared_qml_engine.h"
#include "Utils/textfield_actions_handler.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>
#include <Win/Testing.h>

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QJSValue>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace {

// Scene paths inside the resources registered in initTestCase.
const char* const KContextScene = "qrc:/testscenes/ContextScene.qml";
const char* const KEditScene = "qrc:/testscenes/EditScene.qml";

// The scene's counterpart in the test: counts binding evaluations and notes what happened in which order.
class Probe : public QObject
{
    Q_OBJECT

public:
    // Counts calls of evaluated, one for each evaluation of a binding that uses it; init resets
    // it.
    int evaluations = 0;
    // Entries that the scene and the shortcuts add through note, in the order they happen; init
    // clears it.
    QStringList journal;

    // Returns its argument unchanged, so a binding that goes through it shows the same text while
    // each evaluation is counted.
    Q_INVOKABLE QString evaluated(const QString& text)
    {
        ++evaluations;
        return text;
    }
    Q_INVOKABLE void note(const QString& entry) { journal.append(entry); }
};

// A window with size limits and a close it may refuse.
class TestWindow : public QML::Window
{
    Q_OBJECT

public:
    // Both flags go straight to QML::Window, and the parent is always null.
    TestWindow(bool alwaysOnTop = false, bool shortcuts = false)
        : QML::Window(alwaysOnTop, shortcuts, nullptr)
    {
    }
    // Counts each close request and answers with mayClose, so a test can refuse a close and later
    // allow it.
    bool handleClose() override
    {
        ++closeRequests;
        return mayClose;
    }
    QSize minimumWindowSize() const override { return minimum; }
    QSize maximumWindowSize() const override { return maximum; }

    bool mayClose = true;
    int closeRequests = 0;
    // The minimum starts out invalid, and sizeFromRoot checks the minimum only when it is valid.
    QSize minimum = QSize(-1, -1);
    QSize maximum = QSize(16777215, 16777215);
};

// Returns a 2 x 2 image for any id; only which provider the engine holds matters.
class BadgeProvider : public QQuickImageProvider
{
public:
    BadgeProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString&, QSize*, const QSize&) override { return QImage(2, 2, QImage::Format_RGB32); }
};

// Calls the scene's contract function. A JavaScript object returned from QML arrives as a QJSValue
// inside the QVariant, so it is converted to a map first.
QVariantMap contractOf(QQuickItem* root)
{
    QVariant result;
    QMetaObject::invokeMethod(root, "contract", Q_RETURN_ARG(QVariant, result));
    if (result.userType() == qMetaTypeId<QJSValue>())
        return result.value<QJSValue>().toVariant().toMap();
    return result.toMap();
}

// Calls a one-argument function on the scene's root, without checking the result.
void call(QQuickItem* root, const char* function, const QVariant& argument)
{
    QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, argument));
}

// Presses the keys of a sequence without releasing them: a press that closes the window leaves nothing to release.
void pressKeys(QWindow* window, const QKeySequence& keys)
{
    // The sequence's first key holds the key and its modifiers in one int, split here by the
    // modifier mask.
    const int combined = keys[0];
    QKeyEvent press(QEvent::KeyPress, combined & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    QCoreApplication::sendEvent(window, &press);
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void setAlwaysOnTopSetting(bool on)
{
    // Writes to the user settings, which init points at this test's data directory.
    Orbic::Settings settings(Orbic::Settings::UserSettings);
    settings.setValue(QStringLiteral("mainWindow/alwaysontop"), on);
}

// Keeps only the recorded SetWindowPos calls whose first argument is this handle, so calls for
// other windows do not count.
QList<Win::Testing::Call> setWindowPosCalls(Win::HWND handle)
{
    QList<Win::Testing::Call> result;
    const auto calls = Win::Testing::callsNamed(QStringLiteral("SetWindowPos"));
    for (const auto& call : calls) {
        if (call.arguments.value(0).toULongLong() == quint64(handle))
            result.append(call);
    }
    return result;
}

} // namespace

class TestQmlWindow : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sceneSeesTheWindowContract();
    void editActionsReachTheFocusedField_data();
    void editActionsReachTheFocusedField();
    void writableNamesWriteThroughTheWindow();
    void sizeFromRoot_data();
    void sizeFromRoot();
    void loadFailures_data();
    void loadFailures();
    void shortcutsRunQueuedAfterTheScene();
    void firstRegistrationOfAKeyWins();
    void closeKeyClosesAndDeletesTheWindow();
    void refusedCloseKeepsTheWindow();
    void applicationShortcutsNeedTheApplication_data();
    void applicationShortcutsNeedTheApplication();
    void alwaysOnTopFollowsArgumentAndSetting_data();
    void alwaysOnTopFollowsArgumentAndSetting();
    void failedTopmostSwitchKeepsTheFlag();
    void languageChangeEvaluatesTextsAgain();
    void fullScreenSwitch();
    void repaintRetriesRestartWithEachActivation();
    void menuOpensAtTheCursorAndGoesWhenHidden();
    void menuKeptWhenAskedAndClosedByMovingTheWindow();
    void nullAndEmptyMenusAreRefused();
    void sceneGraphErrors_data();
    void sceneGraphErrors();
    void forcedActivation_data();
    void forcedActivation();
    void foregroundSequenceFromAnotherThread();
    void lockTimeOutUntouchedWhenItCannotBeRead();
    void refusedForegroundIsLogged();
    void imageProvidersGoWithTheirWindow();
    void focusAndMouseTellTheMenuBar();
    void textUtilities_data();
    void textUtilities();

private:
    TestWindow* loadedWindow(bool show);

    std::unique_ptr<Utils::SharedQmlEngineHelper> m_engine;
    std::unique_ptr<QML::Style> m_style;
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;
    // One probe shared by all tests; init resets its counter and journal.
    Probe m_probe;
    // Guarded pointers, so cleanup skips windows that have already deleted themselves.
    std::vector<QPointer<QWindow>> m_windows;
};

void TestQmlWindow::initTestCase()
{
    // Registers the resources that the scene paths point into.
    Q_INIT_RESOURCE(scenes);
    // The shared engine and the style live for the whole run; cleanupTestCase releases the style
    // first.
    m_engine.reset(new Utils::SharedQmlEngineHelper(nullptr));
    m_style.reset(new QML::Style);
}

void TestQmlWindow::cleanupTestCase()
{
    m_style.reset();
    m_engine.reset();
}

void TestQmlWindow::init()
{
    Harness::TestCase::init();
    // User settings go to this test's data directory, so the always-on-top setting written by one
    // test stays out of the others.
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    // Win::Testing's recorded calls and failure switches start empty.
    Win::Testing::reset();
    m_probe.evaluations = 0;
    m_probe.journal.clear();
    m_warnings.reset(new TestSupport::QtWarningCapture);
}

void TestQmlWindow::cleanup()
{
    // A window that was already deleted leaves a null pointer here, and deleting null does
    // nothing.
    for (const QPointer<QWindow>& window : m_windows)
        delete window.data();
    m_windows.clear();
    // Runs the deletions queued by closed windows before the warnings are read.
    flushDeferredDeletes();
    const QStringList warnings = m_warnings->warnings();
    m_warnings.reset();
    Win::Testing::reset();
    Harness::TestCase::cleanup();
    // The failure comes after the base cleanup, so the harness is cleaned up even when warnings
    // fail the test.
    if (!warnings.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Qt warnings: ") + warnings.join(QStringLiteral(" | "))));
}

TestWindow* TestQmlWindow::loadedWindow(bool show)
{
    // The window is tracked before loading, so cleanup deletes it whether or not the scene loads.
    auto* window = new TestWindow;
    m_windows.emplace_back(window);
    // The scene's bindings use probe, so it has to be set before loadQML.
    window->setContextProperty(QStringLiteral("probe"), &m_probe);
    window->setTitle(QStringLiteral("Scene"));
    // After a failed load the window is returned unloaded and is not shown.
    if (!window->loadQML(QString::fromLatin1(KContextScene), true))
        return window;
    if (show) {
        window->showAndActivate();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("window not exposed");
    }
    return window;
}

// ---- the scene's context ---------------------------------------------------------------------------------------

void TestQmlWindow::sceneSeesTheWindowContract()
{
    auto* window = new TestWindow;
    m_windows.emplace_back(window);
    Utils::TextFieldActionsHandler handler;
    // A handler passed in is given back unchanged.
    QCOMPARE(window->setTextFieldActionsHandler(&handler), &handler);
    window->setContextProperty(QStringLiteral("probe"), &m_probe);
    window->setWindowTitle2(QStringLiteral("Parlance"));
    QVERIFY(window->loadQML(QString::fromLatin1(KContextScene), true));
    QQuickItem* root = window->rootObject();
    QVERIFY(root);

    // The scene's contract function gathers the context names it sees into one map.
    const QVariantMap contract = contractOf(root);
    QCOMPARE(contract.value("rootWindow").value<QObject*>(), window);
    QCOMPARE(contract.value("rootView").value<QObject*>(), window);
    QCOMPARE(contract.value("rootObject").value<QObject*>(), root);
    QCOMPARE(contract.value("dornStyle").value<QObject*>(), QML::Style::instance());
    // The style instance must really exist, not merely compare equal as two nulls.
    QVERIFY(contract.value("dornStyle").value<QObject*>());
    QCOMPARE(contract.value("qmlHelper").value<QObject*>(), window->qmlHelper());
    QCOMPARE(window->qmlHelper()->parent(), window);
    QCOMPARE(contract.value("textFieldActionsHandler").value<QObject*>(), &handler);
    QCOMPARE(contract.value("alwaysOnTop").toBool(), false);
    QCOMPARE(contract.value("isFullscreen").toBool(), false);
    QCOMPARE(contract.value("altPressed").toBool(), false);
    QCOMPARE(contract.value("windowTitle2").toString(), QStringLiteral("Parlance"));
    QVERIFY(contract.contains("languageChangeProperty"));
    // The language change property is present but empty.
    QCOMPARE(contract.value("languageChangeProperty").toString(), QString());
    QCOMPARE(root->property("greeting").toString(), QStringLiteral("Hello"));

    // The scene's root object belongs to the window.
    QCOMPARE(window->rootObjectAsQObject(), root);
    window->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A screenshot is saved only when the directory variable is set, and the grab is retried until
    // the window has content.
    const QString directory = QString::fromLocal8Bit(qgetenv("PARLANCE_SCREENSHOT_DIR"));
    if (!directory.isEmpty()) {
        QDir().mkpath(directory);
        QTRY_VERIFY(!window->grabWindow().isNull());
        window->grabWindow().save(QDir(directory).filePath(QStringLiteral("QmlWindow.png")));
    }
}

// The window's edit actions (Cut, Copy, Paste, Select All) reach the text field that has the focus, whether the
// window's owner hands it a handler or the window makes its own.
void TestQmlWindow::editActionsReachTheFocusedField_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("the window makes its own") << false;
    QTest::newRow("handed to the window") << true;
}

void TestQmlWindow::editActionsReachTheFocusedField()
{
    QFETCH(bool, given);
    // Null when the window is to make its own handler. Otherwise the handler is owned here and
    // deleted at the end of the test, after the window.
    std::unique_ptr<Utils::TextFieldActionsHandler> handed(given ? new Utils::TextFieldActionsHandler : nullptr);
    auto* window = new TestWindow;
    m_windows.emplace_back(window);
    QVERIFY(!window->textFieldActionsHandler()); // none until the window is given one
    // Passing null makes the window create a handler; in both cases the handler in use is
    // returned.
    QPointer<Utils::TextFieldActionsHandler> handler = window->setTextFieldActionsHandler(handed.get());
    QVERIFY(handler);
    QCOMPARE(window->textFieldActionsHandler(), handler.data());
    if (given)
        QCOMPARE(handler.data(), handed.get());
    else
        QCOMPARE(handler->parent(), window);
    QVERIFY(window->loadQML(QString::fromLatin1(KEditScene), true));
    window->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QQuickItem* source = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("source"));
    QQuickItem* target = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("target"));
    QVERIFY(source && target);
    QSignalSpy copyEnabled(handler.data(), &Utils::TextFieldActionsHandler::copyEnabled);
    QSignalSpy pasteEnabled(handler.data(), &Utils::TextFieldActionsHandler::pasteEnabled);

    // Focusing a field makes it the handler's context, so the edit actions work on that field.
    source->forceActiveFocus();
    QCOMPARE(handler->context(), source);
    QVERIFY(!handler->canCopy()); // nothing selected yet
    handler->selectAll();
    QCOMPARE(source->property("selectedText").toString(), QStringLiteral("sip:anna@example.org"));
    QVERIFY(handler->canCopy());
    QVERIFY(!copyEnabled.isEmpty());
    QCOMPARE(copyEnabled.last().at(0).toBool(), true);
    // The clipboard is emptied first, so any text found there afterwards can only come from copy.
    QGuiApplication::clipboard()->clear();
    handler->copy();
    // The clipboard may update later, so the check is retried.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sip:anna@example.org"));

    target->forceActiveFocus();
    QCOMPARE(handler->context(), target);
    // With text on the clipboard, paste is enabled for the newly focused field.
    QVERIFY(handler->canPaste());
    QCOMPARE(pasteEnabled.last().at(0).toBool(), true);
    handler->paste();
    QCOMPARE(target->property("text").toString(), QStringLiteral("sip:anna@example.org"));
    // Selecting everything and cutting leaves the field empty.
    handler->selectAll();
    handler->cut();
    QCOMPARE(target->property("text").toString(), QString());

    // A handler the window made goes with the window; a handed one stays with its owner.
    delete window;
    QCOMPARE(handler.isNull(), !given);
}

void TestQmlWindow::writableNamesWriteThroughTheWindow()
{
    // Loads the scene without showing the window.
    TestWindow* window = loadedWindow(false);
    QQuickItem* root = window->rootObject();
    QSignalSpy alt(window, SIGNAL(altPressedChanged()));
    QSignalSpy title(window, SIGNAL(windowTitle2Changed()));
    call(root, "pressAlt", true);
    // The second press with the same value changes nothing and emits nothing.
    call(root, "pressAlt", true);
    QCOMPARE(alt.size(), 1);
    QVERIFY(window->altPressed());
    // Retitling from the scene changes the window's own title and announces windowTitle2.
    call(root, "retitle", QStringLiteral("Renamed"));
    QCOMPARE(window->title(), QStringLiteral("Renamed"));
    QCOMPARE(title.size(), 1);

    QSignalSpy onTop(window, SIGNAL(alwaysOnTopChanged(bool)));
    // Turning always on top on from the scene sets the hint and makes one SetWindowPos call on
    // this window; the scene also sees the change.
    call(root, "keepOnTop", true);
    QCOMPARE(onTop.size(), 1);
    QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(setWindowPosCalls(window->winId()).size(), 1);
    QCOMPARE(root->property("onTopSeen").toBool(), true);
}

void TestQmlWindow::sizeFromRoot_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("expected");
    const QSize none(-1, -1);
    const QSize unlimited(16777215, 16777215);
    // The window takes the root's 320 x 200 unless the minimum is larger in a dimension. A 400 x
    // 150 minimum widens it to 400 x 200, 100 x 260 makes it 320 x 260, and a zero-size root
    // leaves just the 240 x 160 minimum.
    QTest::newRow("root's size") << KContextScene << none << unlimited << QSize(320, 200);
    QTest::newRow("minimum wider") << KContextScene << QSize(400, 150) << unlimited << QSize(400, 200);
    QTest::newRow("minimum taller") << KContextScene << QSize(100, 260) << QSize(800, 600) << QSize(320, 260);
    QTest::newRow("empty root: the minimum") << "qrc:/testscenes/ZeroSizeScene.qml" << QSize(240, 160) << unlimited
                                             << QSize(240, 160);
}

void TestQmlWindow::sizeFromRoot()
{
    QFETCH(QString, scene);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, expected);
    auto* window = new TestWindow;
    m_windows.emplace_back(window);
    window->minimum = minimum;
    window->maximum = maximum;
    window->setContextProperty(QStringLiteral("probe"), &m_probe);
    QVERIFY(window->loadQML(scene, true));
    QCOMPARE(window->size(), expected);
    // The maximum from maximumWindowSize is applied to the window.
    QCOMPARE(window->maximumSize(), maximum);
    if (minimum.isValid())
        QCOMPARE(window->minimumSize(), minimum);

    // Emitting resizableChanged applies the limits again.
    window->maximum = QSize(900, 700);
    emit window->resizableChanged();
    QCOMPARE(window->maximumSize(), QSize(900, 700));
}

void TestQmlWindow::loadFailures_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("sizeFromRoot");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("expectedWarning");
    QTest::newRow("missing file") << "qrc:/testscenes/Missing.qml" << false << "Unable to load the scene" << "";
    QTest::newRow("syntax error") << "qrc:/testscenes/BrokenScene.qml" << true << "Unable to load the scene" << "";
    QTest::newRow("creates no object") << "qrc:/testscenes/RequiredPropertyScene.qml" << false
                                       << "Unable to create the root object" << "";
    QTest::newRow("creates no object, sized") << "qrc:/testscenes/RequiredPropertyScene.qml" << true
                                              << "Unable to create the root object" << "";
    QTest::newRow("root is no item") << "qrc:/testscenes/NoItemScene.qml" << false
                                     << "rootObject() failed. Returning from failed assertion with return value"
                                     << "only supports loading of root objects that derive from QQuickItem";
}

void TestQmlWindow::loadFailures()
{
    QFETCH(QString, scene);
    QFETCH(bool, sizeFromRoot);
    QFETCH(QString, logged);
    QFETCH(QString, expectedWarning);
    auto* window = new TestWindow;
    m_windows.emplace_back(window);
    // A known size that a failed load must leave alone, even when the load was asked to size from
    // the root.
    window->resize(123, 77);
    QVERIFY(!window->loadQML(scene, sizeFromRoot));
    QVERIFY(!window->rootObject());
    QCOMPARE(window->size(), QSize(123, 77));
    // Exactly one matching log line, written by loadQML itself.
    const auto lines = log().matching(logged, 4);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().function, QStringLiteral("QML::Window::loadQML"));
    if (!expectedWarning.isEmpty())
        QVERIFY(m_warnings->take(expectedWarning) > 0);
    // The window stays usable.
    window->setContextProperty(QStringLiteral("probe"), &m_probe);
    QVERIFY(window->loadQML(QString::fromLatin1(KContextScene), false));
}

// ---- keys and closing ------------------------------------------------------------------------------------------

void TestQmlWindow::shortcutsRunQueuedAfterTheScene()
{
    TestWindow* window = loadedWindow(true);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QKeySequence keys(Qt::CTRL | Qt::Key_K);
    // The functor is a child of the window and notes each run in the journal.
    window->addShortcut(keys, new Utils::Functor([this]() { m_probe.note(QStringLiteral("shortcut")); }, window));
    // The root must have focus so the key reaches the scene's handler.
    QTRY_VERIFY(window->rootObject()->hasActiveFocus());

    // Delivered straight to the window: the scene has the key at once, the shortcut runs from the event loop.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &press);
    // The scene noted the key during sendEvent, before any shortcut ran.
    QCOMPARE(m_probe.journal, QStringList{QStringLiteral("scene:%1").arg(int(Qt::Key_K))});
    QTRY_COMPARE(m_probe.journal.size(), 2);
    QCOMPARE(m_probe.journal.last(), QStringLiteral("shortcut"));

    // Through the window system, with the modifier's own press before it.
    m_probe.journal.clear();
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    QTRY_VERIFY(m_probe.journal.contains(QStringLiteral("shortcut")));
    // The shortcut runs once, even though the modifier and the key arrive as separate presses.
    QCOMPARE(m_probe.journal.count(QStringLiteral("shortcut")), 1);
    QVERIFY(m_probe.journal.indexOf(QStringLiteral("scene:%1").arg(int(Qt::Key_K)))
            < m_probe.journal.indexOf(QStringLiteral("shortcut")));

    // Keys without a handler only reach the scene.
    m_probe.journal.clear();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &other);
    // A pass of the event loop gives any queued shortcut its chance to run; none does.
    QCoreApplication::processEvents();
    QCOMPARE(m_probe.journal, QStringList{QStringLiteral("scene:%1").arg(int(Qt::Key_J))});
}

void TestQmlWindow::firstRegistrationOfAKeyWins()
{
    TestWindow* window = loadedWindow(true);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QKeySequence keys(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    window->addShortcut(keys, new Utils::Functor([this]() { m_probe.note(QStringLiteral("first")); }, window));
    // The second registration for the same keys is ignored.
    window->addShortcut(keys, new Utils::Functor([this]() { m_probe.note(QStringLiteral("second")); }, window));
    // The close-window key cannot be taken over either.
    const QKeySequence close = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow);
    window->addShortcut(close, new Utils::Functor([this]() { m_probe.note(QStringLiteral("replaced close")); }, window));

    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(m_probe.journal.contains(QStringLiteral("first")));
    // Watches for the window's deletion, which the close key causes.
    QPointer<QWindow> guard(window);
    pressKeys(window, close);
    QTRY_VERIFY(guard.isNull());
    // Only the first handler and the built-in close ran.
    QVERIFY(!m_probe.journal.contains(QStringLiteral("second")));
    QVERIFY(!m_probe.journal.contains(QStringLiteral("replaced close")));
}

void TestQmlWindow::closeKeyClosesAndDeletesTheWindow()
{
    TestWindow* window = loadedWindow(true);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QPointer<QWindow> guard(window);
    pressKeys(window, Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow));
    // The window deletes itself after the close key, and the check is retried until that happens.
    QTRY_VERIFY(guard.isNull());
}

void TestQmlWindow::refusedCloseKeepsTheWindow()
{
    TestWindow* window = loadedWindow(true);
    window->mayClose = false;
    QPointer<QWindow> guard(window);
    // close() returns false when handleClose refuses, and the window survives the deferred-delete
    // pass.
    QVERIFY(!window->close());
    flushDeferredDeletes();
    QVERIFY(guard);
    QVERIFY(window->isVisible());
    QCOMPARE(window->closeRequests, 1);
    window->mayClose = true;
    // Once the close is allowed, it succeeds and the window is deleted on the next deferred-delete
    // pass.
    QVERIFY(window->close());
    flushDeferredDeletes();
    QVERIFY(guard.isNull());
}

void TestQmlWindow::applicationShortcutsNeedTheApplication_data()
{
    QTest::addColumn<bool>("install");
    QTest::newRow("asked for") << true;
    QTest::newRow("left out") << false;
}

void TestQmlWindow::applicationShortcutsNeedTheApplication()
{
    QFETCH(bool, install);
    // This suite runs without the application object: the application's actions are missing, and said so.
    TestWindow window(false, install);
    // When installing is asked for, three application shortcuts each log that they are not
    // installed; otherwise none do.
    QCOMPARE(log().count(QStringLiteral(": its shortcut is not installed"), 3), install ? 3 : 0);
}

// ---- always on top ---------------------------------------------------------------------------------------------

void TestQmlWindow::alwaysOnTopFollowsArgumentAndSetting_data()
{
    QTest::addColumn<bool>("argument");
    QTest::addColumn<bool>("setting");
    // The window ends up on top when either the argument or the setting says so. Only a switch
    // caused by the setting alone emits alwaysOnTopChanged.
    QTest::newRow("neither") << false << false;
    QTest::newRow("setting only: switched and announced") << false << true;
    QTest::newRow("argument only: switched silently") << true << false;
}

void TestQmlWindow::alwaysOnTopFollowsArgumentAndSetting()
{
    QFETCH(bool, argument);
    QFETCH(bool, setting);
    // The setting is written before the window is made, so the new window finds it.
    setAlwaysOnTopSetting(setting);
    auto* window = new TestWindow(argument);
    m_windows.emplace_back(window);
    QSignalSpy changes(window, SIGNAL(alwaysOnTopChanged(bool)));
    // Right after construction, alwaysOnTop reports only the argument.
    QCOMPARE(window->alwaysOnTop(), argument);
    // Switched on a later pass of the event loop, through the virtual operation.
    QVERIFY(Win::Testing::callsNamed(QStringLiteral("SetWindowPos")).isEmpty());

    // A window made afterwards and always on top is switched after this one would have been.
    setAlwaysOnTopSetting(false);
    auto* marker = new TestWindow(true);
    m_windows.emplace_back(marker);
    // Once the marker's call has been recorded, a missing call on the first window shows that none
    // will come.
    QTRY_COMPARE(setWindowPosCalls(marker->winId()).size(), 1);

    const bool onTop = argument || setting;
    // winId would create a platform window if none exists, so without a handle there are no calls
    // to look at.
    const auto calls = window->handle() ? setWindowPosCalls(window->winId()) : QList<Win::Testing::Call>();
    QCOMPARE(calls.size(), onTop ? 1 : 0);
    if (onTop)
        QCOMPARE(calls.first().arguments.value(1).toULongLong(), quint64(Win::HWND_TOPMOST));
    QCOMPARE(window->alwaysOnTop(), onTop);
    QCOMPARE(window->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    QCOMPARE(changes.size(), (setting && !argument) ? 1 : 0);
    if (!changes.isEmpty())
        QCOMPARE(changes.first().at(0).toBool(), true);
}

void TestQmlWindow::failedTopmostSwitchKeepsTheFlag()
{
    TestWindow* window = loadedWindow(true);
    QSignalSpy changes(window, SIGNAL(alwaysOnTopChanged(bool)));
    Win::Testing::setFailing(QStringLiteral("SetWindowPos"));
    // While SetWindowPos fails, the switch reports false, the state stays off and nothing is
    // emitted.
    QVERIFY(!window->setAlwaysOnTop(true));
    QVERIFY(!window->alwaysOnTop());
    QCOMPARE(changes.size(), 0);
    Win::Testing::setFailing(QStringLiteral("SetWindowPos"), false);
    QVERIFY(window->setAlwaysOnTop(true));
    // A second switch to the same state succeeds but emits nothing more.
    QVERIFY(window->setAlwaysOnTop(true));
    QCOMPARE(changes.size(), 1);
    QVERIFY(window->setAlwaysOnTop(false));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.last().at(0).toBool(), false);
}

// ---- language, full screen, repaints ---------------------------------------------------------------------------

void TestQmlWindow::languageChangeEvaluatesTextsAgain()
{
    TestWindow* window = loadedWindow(false);
    QSignalSpy changes(window, SIGNAL(languageChanged()));
    const int before = m_probe.evaluations;
    QEvent event(QEvent::LanguageChange);
    // The event is accepted and languageChanged is emitted once. The scene's probe binding is
    // evaluated exactly once more and gives the same text.
    QCoreApplication::sendEvent(window, &event);
    QCOMPARE(changes.size(), 1);
    QVERIFY(event.isAccepted());
    QCOMPARE(m_probe.evaluations, before + 1);
    QCOMPARE(window->rootObject()->property("greeting").toString(), QStringLiteral("Hello"));
    QCOMPARE(window->languageChangeProperty(), QString());
}

void TestQmlWindow::fullScreenSwitch()
{
    TestWindow* window = loadedWindow(true);
    QSignalSpy changes(window, SIGNAL(isFullscreenChanged()));
    // Asking for the state that is already in place returns false.
    QVERIFY(!window->setFullscreen(false));
    QVERIFY(window->setFullscreen(true));
    // The change is announced asynchronously, so the signal is awaited.
    QVERIFY(Harness::waitForSignals(changes, 1));
    QVERIFY(window->isFullscreen());
    QVERIFY(window->rootObject()->property("fullScreenSeen").toBool());
    QVERIFY(!window->setFullscreen(true));
    QVERIFY(window->setFullscreen(false));
    QVERIFY(Harness::waitForSignals(changes, 2));
    QVERIFY(!window->isFullscreen());
    // Leaving full screen keeps the window shown.
    QVERIFY(window->isVisible());
    QCOMPARE(changes.size(), 2);
}

void TestQmlWindow::repaintRetriesRestartWithEachActivation()
{
    TestWindow* window = loadedWindow(false);
    auto* timer = window->findChild<QTimer*>(QStringLiteral("repaintTimer"));
    QVERIFY(timer);
    // The retry timer fires every 3000 ms and stays idle until an activation starts it.
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(!timer->isActive());
    // Calls the timeout slot directly, so counting the retries needs no real waiting.
    const auto timeout = [window]() { QMetaObject::invokeMethod(window, "onUpdateTimerTimeout"); };

    QMetaObject::invokeMethod(window, "doUpdateWindows");
    QVERIFY(timer->isActive());
    // Three retries are used up before the second activation.
    for (int i = 0; i < 3; ++i)
        timeout();
    // A second activation before the retries are used up starts them again: five more repaints.
    QMetaObject::invokeMethod(window, "doUpdateWindows");
    for (int i = 0; i < 5; ++i) {
        timeout();
        QVERIFY2(timer->isActive(), qPrintable(QStringLiteral("stopped after %1 repaints").arg(i + 1)));
    }
    // The sixth timeout after the restart ends the retries.
    timeout();
    QVERIFY(!timer->isActive());
}

// ---- menus -----------------------------------------------------------------------------------------------------

void TestQmlWindow::menuOpensAtTheCursorAndGoesWhenHidden()
{
    TestWindow* window = loadedWindow(true);
    // The cursor is put inside the window so the menu's position can be compared with it.
    QCursor::setPos(window->mapToGlobal(QPoint(40, 30)));
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("Copy"));
    QPointer<QMenu> guard(menu);
    QVERIFY(QMetaObject::invokeMethod(window, "openMenu", Q_ARG(QMenu*, menu)));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(window->currentMenu(), menu);
    // A small distance is allowed between the menu's corner and the cursor.
    QVERIFY((menu->pos() - QCursor::pos()).manhattanLength() < 40);
    menu->hide();
    // Hiding the menu leads to its deletion, which is awaited through the guarded pointer.
    QTRY_VERIFY(guard.isNull());
}

void TestQmlWindow::menuKeptWhenAskedAndClosedByMovingTheWindow()
{
    TestWindow* window = loadedWindow(true);
    QMenu menu;
    menu.addAction(QStringLiteral("Paste"));
    // Opened by the scene at a point of the window, to be kept after it closes.
    QMetaObject::invokeMethod(window->rootObject(), "popUp", Q_ARG(QVariant, QVariant::fromValue<QObject*>(&menu)),
                              Q_ARG(QVariant, 10), Q_ARG(QVariant, 20), Q_ARG(QVariant, false));
    QTRY_VERIFY(menu.isVisible());
    // The menu opens at the given point of the window, mapped to screen coordinates.
    QCOMPARE(menu.pos(), window->mapToGlobal(QPoint(10, 20)));
    // Moving the window closes the open menu.
    window->setX(window->x() + 15);
    QTRY_VERIFY(!menu.isVisible());
    // The menu lives on the stack, so it has to survive the deferred-delete pass.
    flushDeferredDeletes();
    // Closed menus leave the window's moves alone.
    QVERIFY(!QObject::disconnect(window, SIGNAL(xChanged(int)), window, SLOT(closeCurrentMenu())));
}

void TestQmlWindow::nullAndEmptyMenusAreRefused()
{
    TestWindow* window = loadedWindow(false);
    // A null menu is logged and ignored. An empty menu is logged and also deleted, and neither one
    // becomes the current menu.
    QVERIFY(QMetaObject::invokeMethod(window, "openMenu", Q_ARG(QMenu*, nullptr)));
    QVERIFY(log().contains(QStringLiteral("null menu"), 4));
    auto* empty = new QMenu;
    QPointer<QMenu> guard(empty);
    QVERIFY(QMetaObject::invokeMethod(window, "openMenu", Q_ARG(QMenu*, empty)));
    QVERIFY(guard.isNull());
    QVERIFY(log().contains(QStringLiteral("empty menu"), 4));
    QVERIFY(!window->currentMenu());
}

void TestQmlWindow::sceneGraphErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("signsOut");
    QTest::newRow("context lost") << int(QQuickWindow::ContextNotAvailable) << true;
}

void TestQmlWindow::sceneGraphErrors()
{
    QFETCH(int, error);
    QFETCH(bool, signsOut);
    TestWindow* window = loadedWindow(false);
    // The error slot is called directly with the row's error and a message that must then appear
    // in the log.
    QVERIFY(QMetaObject::invokeMethod(window, "sceneGraphError",
                                      Q_ARG(QQuickWindow::SceneGraphError, QQuickWindow::SceneGraphError(error)),
                                      Q_ARG(QString, QStringLiteral("no GL"))));
    const auto lines = log().matching(QStringLiteral("Error rendering window content: no GL"), 4);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().function, QStringLiteral("QML::Window::onSceneGraphError"));
    // Without the application object the request to sign out cannot be delivered: said so.
    QCOMPARE(log().contains(QStringLiteral("onUnableToShowContent")), signsOut);
}

// ---- foreground ------------------------------------------------------------------------------------------------

void TestQmlWindow::forcedActivation_data()
{
    QTest::addColumn<bool>("alreadyForeground");
    QTest::newRow("already in front") << true;
    QTest::newRow("another window in front") << false;
}

void TestQmlWindow::forcedActivation()
{
    QFETCH(bool, alreadyForeground);
    TestWindow* window = loadedWindow(true);
    QWindow other;
    other.resize(100, 60);
    // Either this window or another one is made active first.
    if (alreadyForeground) {
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
    } else {
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    // Calls made while showing are dropped, so only the calls of doShowAndActivate are counted.
    Win::Testing::clear();
    window->doShowAndActivate(true);
    // Only when another window is in front does the forcing path run: it logs, then calls
    // SetForegroundWindow once on this window.
    QCOMPARE(log().contains(QStringLiteral("Forcefully trying to set window on top")), !alreadyForeground);
    const auto calls = Win::Testing::callsNamed(QStringLiteral("SetForegroundWindow"));
    QCOMPARE(calls.size(), alreadyForeground ? 0 : 1);
    if (!alreadyForeground)
        QCOMPARE(calls.first().arguments.value(0).toULongLong(), quint64(window->winId()));
    QTRY_VERIFY(window->isActive());
}

void TestQmlWindow::foregroundSequenceFromAnotherThread()
{
    TestWindow* window = loadedWindow(true);
    // The lock time-out that the sequence must read and later restore.
    Win::Testing::setForegroundLockTimeout(1234);
    // No foreground window: its thread is unknown, so the current thread differs from it.
    Win::Testing::setFailing(QStringLiteral("GetForegroundWindow"));
    Win::Testing::clear();
    window->foreground();

    QStringList names = Win::Testing::callNames();
    // GetLastError is removed because it is called for the logged failures; the remaining calls
    // must come in this order.
    names.removeAll(QStringLiteral("GetLastError"));
    QCOMPARE(names, (QStringList{"GetForegroundWindow", "GetCurrentThreadId", "GetWindowThreadProcessId",
                                 "AttachThreadInput", "SystemParametersInfoW", "SystemParametersInfoW",
                                 "AllowSetForegroundWindow", "SetForegroundWindow", "SystemParametersInfoW",
                                 "AttachThreadInput"}));
    const auto spi = Win::Testing::callsNamed(QStringLiteral("SystemParametersInfoW"));
    const unsigned flags = Win::SPIF_UPDATEINIFILE | Win::SPIF_SENDCHANGE;
    QCOMPARE(spi.at(0).arguments.value(0).toUInt(), Win::SPI_GETFOREGROUNDLOCKTIMEOUT);
    // The time-out is read, then set to 0 with the update and broadcast flags, and after
    // SetForegroundWindow it is set back to the value read, 1234.
    QCOMPARE(spi.at(1).arguments, (QVariantList{Win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0u, 0u, flags}));
    QCOMPARE(spi.at(2).arguments, (QVariantList{Win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0u, 1234u, flags}));
    QCOMPARE(Win::Testing::foregroundLockTimeout(), Win::DWORD(1234));
    const auto attach = Win::Testing::callsNamed(QStringLiteral("AttachThreadInput"));
    // The third argument attaches the input first, with 1, and detaches it last, with 0.
    QCOMPARE(attach.at(0).arguments.value(2).toInt(), 1);
    QCOMPARE(attach.at(1).arguments.value(2).toInt(), 0);
    // Attaching to no thread fails on both ends; each failure is logged with its code and text.
    const auto failures = log().matching(QStringLiteral("AttachThreadInput failed. Error 87 ("), 4);
    QCOMPARE(failures.size(), 2);
    QCOMPARE(failures.first().function, QStringLiteral("QML::Window::foreground"));
    // The foreground handle is logged as 0 because GetForegroundWindow failed.
    QVERIFY(log().contains(QStringLiteral("curFrgHwnd: 0, curThrID: "), 2));
}

void TestQmlWindow::lockTimeOutUntouchedWhenItCannotBeRead()
{
    TestWindow* window = loadedWindow(true);
    Win::Testing::setForegroundLockTimeout(4321);
    Win::Testing::setFailing(QStringLiteral("GetForegroundWindow"));
    Win::Testing::setFailing(QStringLiteral("SystemParametersInfoW"));
    Win::Testing::clear();
    window->foreground();
    // When reading the time-out fails too, the sequence makes no attempt to set it, logs the
    // failure once and still asks for the foreground.
    const auto spi = Win::Testing::callsNamed(QStringLiteral("SystemParametersInfoW"));
    QCOMPARE(spi.size(), 1);
    QCOMPARE(spi.first().arguments.value(0).toUInt(), Win::SPI_GETFOREGROUNDLOCKTIMEOUT);
    QCOMPARE(Win::Testing::foregroundLockTimeout(), Win::DWORD(4321));
    QCOMPARE(log().count(QStringLiteral("SystemParametersInfo failed. Error "), 4), 1);
    QCOMPARE(Win::Testing::callsNamed(QStringLiteral("SetForegroundWindow")).size(), 1);
}

void TestQmlWindow::refusedForegroundIsLogged()
{
    TestWindow* window = loadedWindow(true);
    Win::Testing::setSetForegroundWindowFails(true);
    // SetForegroundWindow returning zero is logged once, from setForeground.
    window->setForeground();
    const auto lines = log().matching(QStringLiteral("SetForegroundWindow returned zero"), 4);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().function, QStringLiteral("QML::Window::setForeground"));
}

// ---- image providers, focus, utilities -------------------------------------------------------------------------

void TestQmlWindow::imageProvidersGoWithTheirWindow()
{
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine();
    // These windows are not tracked in m_windows; both are deleted within this test.
    auto* first = new TestWindow;
    auto* own = new BadgeProvider;
    // Providers are registered with the shared engine under the given ids.
    first->addImageProvider(QStringLiteral("badge"), own);
    first->addImageProvider(QStringLiteral("badgeOld"), new BadgeProvider);
    QCOMPARE(engine->imageProvider(QStringLiteral("badge")), own);

    // A newer window puts its provider under the same id; the older window's end leaves it there.
    auto* second = new TestWindow;
    auto* newer = new BadgeProvider;
    second->addImageProvider(QStringLiteral("badge"), newer);
    // badgeOld goes with the first window, while badge now names the second window's provider and
    // stays.
    delete first;
    QCOMPARE(engine->imageProvider(QStringLiteral("badge")), newer);
    QVERIFY(!engine->imageProvider(QStringLiteral("badgeOld")));
    delete second;
    // Deleting the last owner removes badge as well.
    QVERIFY(!engine->imageProvider(QStringLiteral("badge")));
}

void TestQmlWindow::focusAndMouseTellTheMenuBar()
{
    TestWindow* window = loadedWindow(true);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSignalSpy focusOut(window, SIGNAL(menuBarFocusOut()));
    QSignalSpy sized(window, SIGNAL(sizeChanged()));
    // A click in the window emits menuBarFocusOut once.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(focusOut.size(), 1);
    window->resize(360, 240);
    // The size change may be announced later, so the check is retried.
    QTRY_VERIFY(sized.size() >= 1);
}

void TestQmlWindow::textUtilities_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("bounded");
    // The size is scaled by the smaller of the two limit ratios. 400 x 200 in 100 x 100 scales by
    // 0.25 to 100 x 50; 40 x 30 in 400 x 600 scales by 10 to 400 x 300; 100 x 400 in 200 x 200
    // scales by 0.5 to 50 x 200.
    QTest::newRow("shrinks keeping the ratio") << QSize(400, 200) << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("may grow") << QSize(40, 30) << QSize(400, 600) << QSize(400, 300);
    QTest::newRow("tall") << QSize(100, 400) << QSize(200, 200) << QSize(50, 200);
}

void TestQmlWindow::textUtilities()
{
    QFETCH(QSize, original);
    QFETCH(QSize, limit);
    QFETCH(QSize, bounded);
    TestWindow window;
    QCOMPARE(window.boundSizeToLimit(original, limit), bounded);

    const QFont font(QStringLiteral("Liberation Sans"), 12);
    const QString name = QStringLiteral("A participant with a rather long display name");
    const QString other = QStringLiteral(" (Owner)");
    // Ten pixels wider than the name and the other text together, so the name fits untouched.
    const int wide = QFontMetrics(font).horizontalAdvance(name + other) + 10;
    QCOMPARE(window.elideToFitWithOtherText(name, font, Qt::ElideRight, other, font, wide), name);
    // At half that width the name is cut so that it and the other text fit together.
    const QString elided = window.elideToFitWithOtherText(name, font, Qt::ElideRight, other, font, wide / 2);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(font).horizontalAdvance(elided) <= wide / 2 - QFontMetrics(font).horizontalAdvance(other));
}

HARNESS_TEST_MAIN(TestQmlWindow)
#include "tst_qml_window.moc"
