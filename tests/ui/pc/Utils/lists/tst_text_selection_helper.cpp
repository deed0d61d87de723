/*
 * Tests TextSelectionHelper, which collects per-row text selections from a message list into one
 * selected text, along with TextFieldActionsHandler's use of it for edit actions. Scripted steps
 * drive the helper through initSelection, updateSelection, deselectIndex and clearSelection. The
 * joined result is read both from getFullSelection and from the selectedText property. Other slots
 * check the TextSelection objects the helper owns, the signals it emits, copying to the clipboard
 * and calls made through a QML engine.
 */
#include "Utils/text_selection_helper.h"
#include "Utils/textfield_actions_handler.h"

#include <harness/test_case.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>

namespace {

// One step of a drag over the messages: "u row text" updates, "d row" deselects, "i row position" starts, "c"
// clears.
void apply(Utils::TextSelectionHelper& helper, const QString& step)
{
    // Steps split on single spaces; an update rejoins everything after the row, so its text may
    // itself contain spaces.
    const QStringList parts = step.split(QLatin1Char(' '));
    const QString op = parts.value(0);
    // A missing or non-numeric row becomes 0 through toInt.
    const int row = parts.value(1).toInt();
    if (op == QLatin1String("u")) {
        QString text = parts.mid(2).join(QLatin1Char(' '));
        // The <LS> and <OBJ> markers become U+2028 and U+FFFC, and each update selects the whole
        // text, from 0 to its length.
        text.replace(QLatin1String("<LS>"), QString(QChar(0x2028)));
        text.replace(QLatin1String("<OBJ>"), QString(QChar(0xFFFC)));
        helper.updateSelection(row, text, 0, text.size());
    } else if (op == QLatin1String("d")) {
        helper.deselectIndex(row);
    } else if (op == QLatin1String("i")) {
        helper.initSelection(row, parts.value(2).toInt());
    } else if (op == QLatin1String("c")) {
        helper.clearSelection();
    }
}

} // namespace

class TstTextSelectionHelper : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void fullSelection_data();
    void fullSelection();
    void initSelection();
    void deselectAndClear();
    void selectAllAsksTheList();
    void copy();
    void editActionsContext();
    void reachableFromQml();
};

void TstTextSelectionHelper::fullSelection_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing") << QStringList() << "";
    QTest::newRow("within one message") << QStringList{"i 4 2", "u 4 llo wor"} << "llo wor";
    // Rows are joined in row order with line feeds, so dragging up gives the same text as dragging
    // down.
    QTest::newRow("downwards") << QStringList{"i 2 3", "u 2 lo", "u 3 middle", "u 4 the end"}
                               << "lo\nmiddle\nthe end";
    QTest::newRow("upwards reads the same") << QStringList{"i 4 7", "u 4 the end", "u 3 middle", "u 2 lo"}
                                            << "lo\nmiddle\nthe end";
    // A deselected row between stored rows keeps an empty line, while a row that was never stored
    // adds none.
    QTest::newRow("a row left between keeps its line") << QStringList{"u 2 a", "u 3 x", "u 4 b", "d 3"}
                                                       << "a\n\nb";
    QTest::newRow("a row never stored adds no line") << QStringList{"u 2 a", "u 4 b"} << "a\nb";
    // Deselected rows before the first text add nothing, so the result has no leading line feed.
    QTest::newRow("cleared rows before the first text add nothing") << QStringList{"u 1 z", "u 2 a", "d 1"} << "a";
    QTest::newRow("line separators become line feeds") << QStringList{"u 0 one<LS>two"} << "one\ntwo";
    // U+FFFC is removed, but a row holding only that character still adds a line, hence the
    // trailing line feed.
    QTest::newRow("object characters are dropped") << QStringList{"u 0 a<OBJ>b", "u 1 <OBJ>"} << "ab\n";
    QTest::newRow("cleared") << QStringList{"u 0 a", "u 1 b", "c"} << "";
}

void TstTextSelectionHelper::fullSelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);

    Utils::TextSelectionHelper helper;
    for (const QString& step : steps)
        apply(helper, step);
    QCOMPARE(helper.getFullSelection(), text);
    // The selectedText property must give the same string as getFullSelection.
    QCOMPARE(helper.property("selectedText").toString(), text);
}

void TstTextSelectionHelper::initSelection()
{
    Utils::TextSelectionHelper helper;
    QSignalSpy changed(&helper, &Utils::TextSelectionHelper::selectedTextChanged);
    // No selection exists for a row until the row is initialised or updated.
    QCOMPARE(helper.getSelection(3), nullptr);

    // initSelection creates a TextSelection parented to the helper, with start and end both at the
    // press position, and emits selectedTextChanged once.
    Utils::TextSelection* selection = helper.initSelection(3, 5);
    QVERIFY(selection);
    QCOMPARE(selection->parent(), &helper);
    QCOMPARE(selection->selectionStart(), 5);
    QCOMPARE(selection->selectionEnd(), 5);
    QCOMPARE(selection->selection(), QString());
    QCOMPARE(helper.getSelection(3), selection);
    QCOMPARE(changed.count(), 1);

    // updateSelection reuses the row's existing object and emits the change signal again.
    helper.updateSelection(3, QStringLiteral("abc"), 5, 8);
    QCOMPARE(helper.getSelection(3), selection);
    QCOMPARE(selection->selectionEnd(), 8);
    QCOMPARE(changed.count(), 2);

    // A new press in the same message starts over.
    Utils::TextSelection* again = helper.initSelection(3, 1);
    QCOMPARE(helper.getSelection(3), again);
    // The fresh selection is empty, so the earlier text is gone from the full selection.
    QCOMPARE(helper.getFullSelection(), QString());
}

void TstTextSelectionHelper::deselectAndClear()
{
    Utils::TextSelectionHelper helper;
    QSignalSpy changed(&helper, &Utils::TextSelectionHelper::selectedTextChanged);
    // Deselecting a row that was never stored still emits selectedTextChanged.
    helper.deselectIndex(9);
    QCOMPARE(changed.count(), 1);

    helper.updateSelection(1, QStringLiteral("one"), 0, 3);
    helper.updateSelection(2, QStringLiteral("two"), 0, 3);
    QPointer<Utils::TextSelection> first = helper.getSelection(1);
    QSignalSpy firstCleared(first.data(), &Utils::TextSelection::selectionCleared);
    // deselectIndex keeps the row's TextSelection but resets both bounds to -1 and emits
    // selectionCleared.
    helper.deselectIndex(1);
    QCOMPARE(firstCleared.count(), 1);
    QCOMPARE(first->selectionStart(), -1);
    QCOMPARE(first->selectionEnd(), -1);
    QCOMPARE(helper.getSelection(1), first.data());

    QSignalSpy secondCleared(helper.getSelection(2), &Utils::TextSelection::selectionCleared);
    changed.clear();
    // clearSelection clears every stored selection, already deselected ones included, emits one
    // change and deletes the objects, as the null QPointer shows.
    helper.clearSelection();
    QCOMPARE(firstCleared.count(), 2);
    QCOMPARE(secondCleared.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(first.isNull());
    QCOMPARE(helper.getSelection(2), nullptr);
}

void TstTextSelectionHelper::selectAllAsksTheList()
{
    Utils::TextSelectionHelper helper;
    QSignalSpy clicked(&helper, &Utils::TextSelectionHelper::selectAllClicked);
    QSignalSpy changed(&helper, &Utils::TextSelectionHelper::selectedTextChanged);
    // selectAll only emits selectAllClicked for the list to act on, and the selected text does not
    // change.
    helper.selectAll();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(changed.count(), 0);
}

void TstTextSelectionHelper::copy()
{
    Utils::TextSelectionHelper helper;
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    // Copying with nothing selected replaces the clipboard text with an empty string.
    helper.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    // Rows are stored out of order: the copy puts row 1 before row 5 and turns the U+2028 inside
    // row 5 into a line feed.
    helper.updateSelection(5, QStringLiteral("b<\u2028>"), 0, 4);
    helper.updateSelection(1, QStringLiteral("a"), 0, 1);
    helper.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb<\n>"));
}

void TstTextSelectionHelper::editActionsContext()
{
    // The message list hands the helper to the edit actions: Copy and Select All work, Cut and Paste do not.
    Utils::TextSelectionHelper helper;
    helper.updateSelection(0, QStringLiteral("chosen"), 0, 6);
    Utils::TextFieldActionsHandler handler;
    // Handing the helper to the handler makes the handler's copy and select-all go through the
    // helper.
    handler.setEnabled(true, &helper);
    QVERIFY(handler.canCopy());
    QVERIFY(handler.canSelectAll());
    QVERIFY(!handler.canCut());
    QVERIFY(!handler.canPaste());
    QSignalSpy clicked(&helper, &Utils::TextSelectionHelper::selectAllClicked);
    handler.selectAll();
    QCOMPARE(clicked.count(), 1);
    handler.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("chosen"));
}

void TstTextSelectionHelper::reachableFromQml()
{
    Utils::TextSelectionHelper helper;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("textSelectionHelper"), &helper);
    QQmlExpression start(engine.rootContext(), nullptr,
                         QStringLiteral("textSelectionHelper.initSelection(2, 4).selectionStart"));
    QCOMPARE(start.evaluate().toInt(), 4);
    QVERIFY(!start.hasError());
    QQmlExpression missing(engine.rootContext(), nullptr, QStringLiteral("textSelectionHelper.getSelection(7) === null"));
    QCOMPARE(missing.evaluate().toBool(), true);
    QQmlExpression text(engine.rootContext(), nullptr,
                        QStringLiteral("textSelectionHelper.updateSelection(2, 'hi', 0, 2); textSelectionHelper.selectedText"));
    QCOMPARE(text.evaluate().toString(), QStringLiteral("hi"));
    // What the helper hands to QML stays the helper's: the garbage collector leaves it alone.
    QPointer<Utils::TextSelection> handedOut = helper.getSelection(2);
    // Garbage collection and flushed deferred deletes would destroy objects owned by QML; the
    // selection survives and stays parented to the helper.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(handedOut);
    QCOMPARE(handedOut->parent(), &helper);
}

HARNESS_TEST_MAIN(TstTextSelectionHelper)
#include "tst_text_selection_helper.moc"
