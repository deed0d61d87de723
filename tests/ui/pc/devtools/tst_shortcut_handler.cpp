// The developer key chords: they fire on the press that completes them, the key still reaches the window, any
// release clears the held keys, other keys never fire, and only the newest handler answers.

#include "Utils/shortcut_handler.h"
#include "libqml/components/style_view.h"
#include "libqml/style.h"
#include "Utils/shared_qml_engine.h"

#include <harness/test_case.h>

#include <Orbic/Client.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QKeyEvent>
#include <QRasterWindow>
#include <QSignalSpy>

#include <memory>

namespace {

// A plain window that counts the key presses it receives.
class KeyWindow : public QRasterWindow
{
public:
    // Presses of keys other than the modifiers.
    int presses = 0;

protected:
    // QTest sends separate presses for the modifiers of a chord, so only other keys are counted,
    // and Ctrl+Alt+Shift+N counts as 1.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Shift && key != Qt::Key_Meta)
            ++presses;
        event->accept();
    }
    // Nothing is drawn; the window only has to exist and be active to receive keys.
    void paintEvent(QPaintEvent*) override {}
};

// The modifier set every chord in these tests uses. Dropping any one of them, or adding Meta, must
// stop the chord from firing.
const Qt::KeyboardModifiers KChord = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

} // namespace

class TestShortcutHandler : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.reset(new Utils::SharedQmlEngineHelper(nullptr));
        m_style.reset(new QML::Style);
    }
    void cleanupTestCase()
    {
        m_style.reset();
        m_engine.reset();
    }
    void init()
    {
        Harness::TestCase::init();
        // Resets the driver, so config values set by gatedChords do not carry over into later
        // tests.
        Orbic::Testing::Driver::reset();
        // gatedChords writes its crashing_enabled setting to application settings, so they go to
        // the test's data directory.
        Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir());
        m_window.reset(new KeyWindow);
        m_window->resize(200, 100);
        m_window->show();
        m_window->requestActivate();
        // Keys are sent only after the window has become active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_crashes = 0;
        // The crash action is replaced by a counter, so the crash chord only adds to m_crashes.
        Utils::ShortcutHandler::setCrashAction([this]() { ++m_crashes; });
    }
    void cleanup()
    {
        // Deletes any style view opened by releaseClearsHeldKeys; deleting null does nothing when
        // none is open.
        delete QML::StyleView::current();
        m_window.reset();
        // Clears the action before the test object goes on, because the lambda captures this.
        Utils::ShortcutHandler::setCrashAction(nullptr);
        Harness::TestCase::cleanup();
    }

    void chordFiresAndKeyStillArrives()
    {
        Utils::ShortcutHandler handler(nullptr, nullptr);
        QSignalSpy session(&handler, &Utils::ShortcutHandler::showSessionDebugWindow);
        QTest::keyPress(m_window.get(), Qt::Key_N, KChord);
        QCOMPARE(session.count(), 1);
        // The chord fires, and the window still receives N.
        QCOMPARE(m_window->presses, 1);
        // Held down further (auto-repeat without a release) the chord fires again, once per press.
        QTest::keyPress(m_window.get(), Qt::Key_N, KChord);
        QCOMPARE(session.count(), 2);
        // The release clears the held keys before the handler is destroyed.
        QTest::keyRelease(m_window.get(), Qt::Key_N, KChord);
    }

    void otherKeysNeverFire_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each row differs from N with the chord by exactly one modifier or by the key.
        QTest::newRow("N with Ctrl+Shift") << int(Qt::Key_N) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("N with Ctrl+Alt") << int(Qt::Key_N) << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("N with the chord and Meta") << int(Qt::Key_N) << int(KChord | Qt::MetaModifier);
        QTest::newRow("M with the chord") << int(Qt::Key_M) << int(KChord);
        QTest::newRow("F1 with the chord") << int(Qt::Key_F1) << int(KChord);
        QTest::newRow("plain N") << int(Qt::Key_N) << int(Qt::NoModifier);
    }
    void otherKeysNeverFire()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Utils::ShortcutHandler handler(nullptr, nullptr);
        QSignalSpy session(&handler, &Utils::ShortcutHandler::showSessionDebugWindow);
        QSignalSpy console(&handler, &Utils::ShortcutHandler::showXmppDebugConsole);
        QTest::keyPress(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyRelease(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(session.count(), 0);
        QCOMPARE(console.count(), 0);
        QVERIFY(!QML::StyleView::current());
        // Whatever the row, the key still reaches the window once.
        QCOMPARE(m_window->presses, 1);
    }

    void releaseClearsHeldKeys()
    {
        Utils::ShortcutHandler handler(nullptr, nullptr);
        // S and C held together with the modifiers add up to the style view's code (83 + 67 = 150).
        QTest::keyPress(m_window.get(), Qt::Key_S, KChord);
        // A release of a modifier alone must still forget the held S.
        QTest::keyRelease(m_window.get(), Qt::Key_Shift, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyPress(m_window.get(), Qt::Key_C, KChord);
        QVERIFY2(!QML::StyleView::current(), "a release must forget S");
        QTest::keyRelease(m_window.get(), Qt::Key_C, KChord);
        QTest::keyPress(m_window.get(), Qt::Key_S, KChord);
        // With no release between them, S and C are held together and the style view opens.
        QTest::keyPress(m_window.get(), Qt::Key_C, KChord);
        QVERIFY(QML::StyleView::current());
        QVERIFY(QML::StyleView::current()->isVisible());
        QTest::keyRelease(m_window.get(), Qt::Key_C, KChord);
    }

    void gatedChords_data()
    {
        QTest::addColumn<bool>("xmppEnabled");
        QTest::addColumn<bool>("crashingEnabled");
        QTest::newRow("neither") << false << false;
        QTest::newRow("xmpp only") << true << false;
        QTest::newRow("crash only") << false << true;
        QTest::newRow("both") << true << true;
    }
    void gatedChords()
    {
        QFETCH(bool, xmppEnabled);
        QFETCH(bool, crashingEnabled);
        Orbic::Settings(Orbic::Settings::ApplicationSettings)
            .setValue(QStringLiteral("settings/crashing_enabled"), crashingEnabled);
        Orbic::Client client(nullptr, nullptr, QString(), false);
        // The other gate goes through the client's config, which the driver sets before the
        // handler is made from it.
        Orbic::Testing::Driver::setClientConfigValue(404, xmppEnabled);
        Utils::ShortcutHandler handler(client.getConfig(), nullptr);
        QSignalSpy console(&handler, &Utils::ShortcutHandler::showXmppDebugConsole);
        // Each keyClick is a press and a release, so X and L are tried as separate chords. The two
        // counters then show which gates let their chords through.
        QTest::keyClick(m_window.get(), Qt::Key_X, KChord);
        QTest::keyClick(m_window.get(), Qt::Key_L, KChord);
        QCOMPARE(console.count(), xmppEnabled ? 1 : 0);
        QCOMPARE(m_crashes, crashingEnabled ? 1 : 0);
    }

    void onlyTheNewestHandlerAnswers()
    {
        // Signing in twice makes two handlers; the chord must still fire once.
        auto first = std::make_unique<Utils::ShortcutHandler>(nullptr, nullptr);
        // The handler made later becomes current and is the only one that answers.
        auto second = std::make_unique<Utils::ShortcutHandler>(nullptr, nullptr);
        QSignalSpy firstSpy(first.get(), &Utils::ShortcutHandler::showSessionDebugWindow);
        QSignalSpy secondSpy(second.get(), &Utils::ShortcutHandler::showSessionDebugWindow);
        QTest::keyClick(m_window.get(), Qt::Key_N, KChord);
        QCOMPARE(firstSpy.count(), 0);
        QCOMPARE(secondSpy.count(), 1);
        QCOMPARE(Utils::ShortcutHandler::current(), second.get());
        second.reset();
        // Destroying the newest handler leaves no current handler; it does not fall back to the
        // first.
        QCOMPARE(Utils::ShortcutHandler::current(), static_cast<Utils::ShortcutHandler*>(nullptr));
        QTest::keyClick(m_window.get(), Qt::Key_N, KChord);
        // The first handler stays silent even after the newer one is gone.
        QCOMPARE(firstSpy.count(), 0);
    }

private:
    std::unique_ptr<Utils::SharedQmlEngineHelper> m_engine;
    std::unique_ptr<QML::Style> m_style;
    std::unique_ptr<KeyWindow> m_window;
    // Reset to 0 in init before each test.
    int m_crashes = 0;
};

HARNESS_TEST_MAIN(TestShortcutHandler)
#include "tst_shortcut_handler.moc"
