/*
 * Tests three things: FocusHelper's focus notice, TextSelectionFocusItem's answers to the input
 * method, and the Alt handling of a QML scene loaded from a resource. initTestCase creates the
 * shared engine helper and the style, parented to the test object, before the types are registered
 * and any scene loads. Each test function runs under a fresh MessageRecord, and cleanup fails the
 * function if any warning was recorded.
 */
#include <harness/test_case.h>

#include "libqml/items/focus_helper.h"
#include "libqml/items/text_selection_focus_item.h"
#include "scene_support.h"

#include <QTimer>

// The cross-list focus notice, the selection stand-in for the input method and the Alt key's focus handling.
class TestFocusItems : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<SceneSupport::MessageRecord> m_messages;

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
        m_messages.reset(new SceneSupport::MessageRecord);
    }
    void cleanup()
    {
        // The warnings are copied before the record is destroyed, because destroying it reinstalls
        // the previous handler and drops the list.
        const QStringList warnings = m_messages->warnings();
        m_messages.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        Harness::TestCase::cleanup();
    }

    void anotherListTookTheFocus()
    {
        FocusHelper helper;
        QSignalSpy changed(&helper, &FocusHelper::focusItemChanged);
        helper.activeCommsItemSelected();
        helper.activeCommsItemSelected();
        // Calling twice emits twice: the notice goes out on every call, not only on a change.
        QCOMPARE(changed.count(), 2);
    }

    void theSelectionAnswersTheInputMethod_data()
    {
        QTest::addColumn<int>("query");
        QTest::newRow("enabled") << int(Qt::ImEnabled);
        QTest::newRow("hints") << int(Qt::ImHints);
        QTest::newRow("cursor rectangle") << int(Qt::ImCursorRectangle);
        QTest::newRow("surrounding text") << int(Qt::ImSurroundingText);
    }
    void theSelectionAnswersTheInputMethod()
    {
        QFETCH(int, query);
        TextSelectionFocusItem item;
        QSignalSpy changed(&item, &TextSelectionFocusItem::selectedTextChanged);
        item.setSelectedText(QStringLiteral("Hello there"));
        item.setSelectedText(QStringLiteral("Hello there"));
        // An equal text does not emit again.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(item.inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("Hello there"));
        QQuickItem plain;
        // Every query other than the current selection is answered as a plain QQuickItem answers
        // it.
        QCOMPARE(item.inputMethodQuery(Qt::InputMethodQuery(query)),
                 plain.inputMethodQuery(Qt::InputMethodQuery(query)));
    }

    void altTakesAndGivesBackTheListsFocus_data()
    {
        QTest::addColumn<bool>("checkObjectSet");
        QTest::addColumn<bool>("checkObjectVisible");
        QTest::addColumn<bool>("noFocusWhenAltDown");
        QTest::addColumn<bool>("focusWhileAltDown");
        QTest::addColumn<bool>("restored");
        // Columns: whether the handler gets a check object, whether that object is visible and the
        // noFocusWhenAltDown setting, then the expected focus while Alt is down and whether the
        // focus comes back on release; the handler acts only with a visible check object.
        QTest::newRow("keeps the focus, re-asserts it") << true << true << false << true << true;
        QTest::newRow("drops the focus while Alt is down") << true << true << true << false << true;
        QTest::newRow("no check object: nothing") << false << true << true << true << false;
        QTest::newRow("hidden check object: nothing") << true << false << true << true << false;
    }
    void altTakesAndGivesBackTheListsFocus()
    {
        QFETCH(bool, checkObjectSet);
        QFETCH(bool, checkObjectVisible);
        QFETCH(bool, noFocusWhenAltDown);
        QFETCH(bool, focusWhileAltDown);
        QFETCH(bool, restored);

        QML::Window window(false, false, nullptr);
        QVERIFY(window.loadQML(QStringLiteral("qrc:/itemscenes/FocusScene.qml"), true));
        QQuickItem* root = window.rootObject();
        auto* handler = root->findChild<QQuickItem*>(QStringLiteral("altHandler"));
        auto* list = root->findChild<QQuickItem*>(QStringLiteral("list"));
        auto* container = root->findChild<QQuickItem*>(QStringLiteral("container"));
        QVERIFY(handler && list && container);
        if (checkObjectSet)
            handler->setProperty("visibleCheckObject", QVariant::fromValue<QObject*>(container));
        container->setVisible(checkObjectVisible);
        handler->setProperty("noFocusWhenAltDown", noFocusWhenAltDown);
        list->setFocus(true);

        window.setAltPressed(true);
        QCOMPARE(list->hasFocus(), focusWhileAltDown);
        // wasFocused records the list's focus at the press only when the check object is set and
        // visible.
        QCOMPARE(handler->property("wasFocused").toBool(), checkObjectSet && checkObjectVisible);

        // Something else takes the focus meanwhile; the release gives it back only when the handler acts.
        list->setFocus(false);
        window.setAltPressed(false);
        // The restore timer may be absent; when the handler does not act it must not be running.
        auto* restore = handler->findChild<QTimer*>(QStringLiteral("restoreTimer"));
        if (restored) {
            // The focus comes back through the timer, so the check waits for it.
            QTRY_VERIFY(list->hasFocus());
        } else {
            QVERIFY(!restore || !restore->isActive());
            // One pass of the event loop shows that no queued restore arrives either.
            QCoreApplication::processEvents();
            QVERIFY(!list->hasFocus());
        }
    }

    void theSceneTypeIsRegistered()
    {
        QML::Window window(false, false, nullptr);
        QVERIFY(window.loadQML(QStringLiteral("qrc:/itemscenes/FocusScene.qml"), true));
        // FocusScene.qml gives this item its selected text, so finding it with that text proves
        // the type is registered under its QML name.
        auto* item = window.rootObject()->findChild<TextSelectionFocusItem*>(QStringLiteral("selectionFocus"));
        QVERIFY(item);
        QCOMPARE(item->inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("picked words"));
    }
};

HARNESS_TEST_MAIN(TestFocusItems)
#include "tst_focus_items.moc"
