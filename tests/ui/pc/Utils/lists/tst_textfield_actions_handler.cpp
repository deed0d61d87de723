/*
 * Exercises Utils::TextFieldActionsHandler, which follows one active context object and reports
 * whether copy, cut, paste and select all apply to it. Fake contexts expose the properties the
 * handler reads and the invokable methods it calls, and each call is appended to a list so tests
 * can check which method ran and in what order. EnabledSpy gathers the handler's four enabled
 * signals into one comparable string. Each test makes a context active with setEnabled(true,
 * context), then checks the emitted signals, the can* queries, the selected text, the invoked
 * methods or the handler's logged failures.
 */
#include "Utils/textfield_actions_handler.h"

#include <harness/test_case.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

namespace {

// A text field as the handler sees it: every edit method and property; calls are counted.
class FieldContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER selectedText)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
    Q_PROPERTY(bool canPaste MEMBER canPaste)

public:
    // The handler reaches these through QMetaObject::invokeMethod. Each one only appends its own
    // name to calls, so a test can compare the exact sequence of forwarded actions.
    Q_INVOKABLE void copy() { calls << QStringLiteral("copy"); }
    Q_INVOKABLE void cut() { calls << QStringLiteral("cut"); }
    Q_INVOKABLE void paste() { calls << QStringLiteral("paste"); }
    Q_INVOKABLE void selectAll() { calls << QStringLiteral("selectAll"); }

    // These are the MEMBER storage behind the three properties. With the defaults (not read-only,
    // nothing to paste, empty selection) a field offers only Select All, as the "field without a
    // selection" row expects.
    QString selectedText;
    bool readOnly = false;
    bool canPaste = false;
    QStringList calls;
};

// The dial pad's number field: it filters pasted text itself.
class DialContext : public FieldContext
{
    Q_OBJECT
    Q_PROPERTY(bool handlingPaste MEMBER handlingPaste)

public:
    // While handlingPaste is true the handler calls handlePaste instead of paste, as invocations()
    // shows.
    Q_INVOKABLE void handlePaste() { calls << QStringLiteral("handlePaste"); }
    // Defaults to true, so a plain DialContext routes a paste to handlePaste. The "dial" row also
    // expects paste enabled even when canPaste is false.
    bool handlingPaste = true;
};

// The chat's message list: Copy and Select All only.
class ChatListContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER selectedText)

public:
    // There is no cut, paste, readOnly or canPaste here. failedInvocations() relies on cut and
    // paste invocations failing against this context and being logged.
    Q_INVOKABLE void copy() { calls << QStringLiteral("copy"); }
    Q_INVOKABLE void selectAll() { calls << QStringLiteral("selectAll"); }
    QString selectedText;
    QStringList calls;
};

// The four enabled signals of a handler, as "copy:1 cut:0 paste:1 selectAll:1" per emission burst.
struct EnabledSpy
{
    // Each QSignalSpy starts recording when it is built, so emissions from earlier setEnabled
    // calls are not seen. focusRace() and givingUp() build the spy after the first context is
    // already active.
    explicit EnabledSpy(Utils::TextFieldActionsHandler* handler)
        : copy(handler, &Utils::TextFieldActionsHandler::copyEnabled)
        , cut(handler, &Utils::TextFieldActionsHandler::cutEnabled)
        , paste(handler, &Utils::TextFieldActionsHandler::pasteEnabled)
        , selectAll(handler, &Utils::TextFieldActionsHandler::selectAllEnabled)
    {
    }
    QString last() const
    {
        // Gives "-" when the signal never fired. Otherwise it gives the first argument of the
        // latest emission as "1" or "0", since a bool passed to QString::number is printed as an
        // integer.
        const auto value = [](const QSignalSpy& spy) {
            return spy.isEmpty() ? QStringLiteral("-") : QString::number(spy.last().first().toBool());
        };
        return QStringLiteral("copy:%1 cut:%2 paste:%3 selectAll:%4")
            .arg(value(copy), value(cut), value(paste), value(selectAll));
    }
    // answers() expects 4 here, meaning each of the four signals fired exactly once.
    int total() const { return copy.count() + cut.count() + paste.count() + selectAll.count(); }
    void clear()
    {
        copy.clear();
        cut.clear();
        paste.clear();
        selectAll.clear();
    }
    QSignalSpy copy;
    QSignalSpy cut;
    QSignalSpy paste;
    QSignalSpy selectAll;
};

} // namespace

class TstTextFieldActionsHandler : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void focusRace();
    void givingUp();
    void nullContext();
    void selectedText();
    void clipboardChange();
    void invocations();
    void failedInvocations();
    void destroyedContext();
    void createActions_data();
    void createActions();
    void qmlTextField();
};

// Each row gives the context kind, its selection and flags, and the expected state of all four
// actions. For example, a read-only field holding "abc" with canPaste true yields copy 1, cut 0,
// paste 1: copying needs only a selection, while cutting also needs a writable field.
void TstTextFieldActionsHandler::answers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("canPaste");
    QTest::addColumn<QString>("answers");

    QTest::newRow("field with a selection") << "field" << "abc" << false << true
                                            << "copy:1 cut:1 paste:1 selectAll:1";
    QTest::newRow("field without a selection") << "field" << "" << false << false
                                               << "copy:0 cut:0 paste:0 selectAll:1";
    QTest::newRow("read-only field") << "field" << "abc" << true << true << "copy:1 cut:0 paste:1 selectAll:1";
    QTest::newRow("read-only field, nothing to paste") << "field" << "abc" << true << false
                                                       << "copy:1 cut:0 paste:0 selectAll:1";
    QTest::newRow("dial pad pastes whatever the clipboard holds") << "dial" << "" << false << false
                                                                  << "copy:0 cut:0 paste:1 selectAll:1";
    // readOnly and canPaste are never applied to a chat context, because answers() sets only the
    // selection on it. Its cut and paste therefore stay off even though this row passes true.
    QTest::newRow("chat messages") << "chat" << "line" << false << true << "copy:1 cut:0 paste:0 selectAll:1";
}

void TstTextFieldActionsHandler::answers()
{
    QFETCH(QString, kind);
    QFETCH(QString, selection);
    QFETCH(bool, readOnly);
    QFETCH(bool, canPaste);
    QFETCH(QString, answers);

    // Declared before the handler, so the handler is destroyed first and never outlives its
    // context.
    std::unique_ptr<QObject> context;
    if (kind == QLatin1String("chat")) {
        auto* chat = new ChatListContext;
        chat->selectedText = selection;
        context.reset(chat);
    } else {
        // DialContext derives from FieldContext, so both kinds take the same selection and flags.
        FieldContext* field = kind == QLatin1String("dial") ? new DialContext : new FieldContext;
        field->selectedText = selection;
        field->readOnly = readOnly;
        field->canPaste = canPaste;
        context.reset(field);
    }

    Utils::TextFieldActionsHandler handler;
    EnabledSpy spy(&handler);
    QSignalSpy textChanged(&handler, &Utils::TextFieldActionsHandler::selectedTextChanged);
    // Activation emits each enabled signal once, with values computed from the context's
    // properties.
    handler.setEnabled(true, context.get());
    QCOMPARE(spy.last(), answers);
    QCOMPARE(spy.total(), 4);
    // The context's selection is taken over silently.
    QCOMPARE(handler.selectedText(), selection);
    // The selection read from the context must not raise selectedTextChanged; only setSelectedText
    // does, as selectedText() shows.
    QCOMPARE(textChanged.count(), 0);
    // The direct queries must agree with the signals. The int() casts print them as 0 or 1,
    // matching the signal string.
    const QString direct = QStringLiteral("copy:%1 cut:%2 paste:%3 selectAll:%4")
                               .arg(int(handler.canCopy()))
                               .arg(int(handler.canCut()))
                               .arg(int(handler.canPaste()))
                               .arg(int(handler.canSelectAll()));
    QCOMPARE(direct, answers);
    QVERIFY(handler.checkContext(context.get()));

    // Enabling the same context again changes nothing.
    spy.clear();
    handler.setEnabled(true, context.get());
    QCOMPARE(spy.total(), 0);
}

// Checks that a late loss of focus from a context that is no longer active leaves the newer
// context in place.
void TstTextFieldActionsHandler::focusRace()
{
    Utils::TextFieldActionsHandler handler;
    FieldContext a, b;
    a.selectedText = QStringLiteral("from a");
    b.canPaste = true;
    handler.setEnabled(true, &a);

    // B reports its focus before A reports the loss of it.
    EnabledSpy spy(&handler);
    handler.setEnabled(true, &b);
    handler.setEnabled(false, &a);
    QVERIFY(handler.checkContext(&b));
    QVERIFY(!handler.checkContext(&a));
    // The four emissions come from activating b, which has no selection and canPaste true.
    // Disabling a must add none.
    QCOMPARE(spy.total(), 4);
    QCOMPARE(spy.last(), QStringLiteral("copy:0 cut:0 paste:1 selectAll:1"));
    // The action reaches b only, confirming that a's late disable did not switch the target.
    handler.paste();
    QCOMPARE(b.calls, QStringList{QStringLiteral("paste")});
    QVERIFY(a.calls.isEmpty());
}

// Disabling the active context emits all four signals as false and leaves no active context. Even
// checkContext(nullptr) then answers false.
void TstTextFieldActionsHandler::givingUp()
{
    Utils::TextFieldActionsHandler handler;
    FieldContext field;
    field.selectedText = QStringLiteral("kept");
    field.canPaste = true;
    handler.setEnabled(true, &field);
    EnabledSpy spy(&handler);
    handler.setEnabled(false, &field);
    QCOMPARE(spy.last(), QStringLiteral("copy:0 cut:0 paste:0 selectAll:0"));
    QVERIFY(!handler.checkContext(&field));
    QVERIFY(!handler.checkContext(nullptr));
    // The last selection stays until a new context reports its own.
    QCOMPARE(handler.selectedText(), QStringLiteral("kept"));
}

void TstTextFieldActionsHandler::nullContext()
{
    Utils::TextFieldActionsHandler handler;
    FieldContext field;
    handler.setEnabled(true, &field);
    EnabledSpy spy(&handler);
    // Enabling null clears the active context without a word.
    handler.setEnabled(true, nullptr);
    // No signal fires even though the previously active field had Select All enabled.
    QCOMPARE(spy.total(), 0);
    QVERIFY(!handler.checkContext(&field));
    // Disabling null while nothing is active is silent too.
    handler.setEnabled(false, nullptr);
    QCOMPARE(spy.total(), 0);
}

// setSelectedText emits selectedTextChanged and re-announces only copy and cut. Paste and Select
// All do not depend on the selection.
void TstTextFieldActionsHandler::selectedText()
{
    Utils::TextFieldActionsHandler handler;
    FieldContext field;
    handler.setEnabled(true, &field);
    EnabledSpy spy(&handler);
    QSignalSpy changed(&handler, &Utils::TextFieldActionsHandler::selectedTextChanged);

    handler.setSelectedText(QStringLiteral("word"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(spy.copy.count(), 1);
    QCOMPARE(spy.cut.count(), 1);
    QCOMPARE(spy.paste.count() + spy.selectAll.count(), 0);
    QVERIFY(spy.copy.last().first().toBool());
    QVERIFY(spy.cut.last().first().toBool());

    // Writing the same text through the property system emits nothing, so the count stays at 1.
    handler.setProperty("selectedText", QStringLiteral("word"));
    QCOMPARE(changed.count(), 1);
    handler.setSelectedText(QString());
    // Clearing the selection turns copy off again.
    QVERIFY(!spy.copy.last().first().toBool());
}

// A clipboard change re-emits pasteEnabled. QTRY_COMPARE spins the event loop until the clipboard
// notification arrives.
void TstTextFieldActionsHandler::clipboardChange()
{
    Utils::TextFieldActionsHandler handler;
    QSignalSpy paste(&handler, &Utils::TextFieldActionsHandler::pasteEnabled);
    QGuiApplication::clipboard()->setText(QStringLiteral("one"));
    QTRY_COMPARE(paste.count(), 1);
    // With no context active, paste is reported false whatever the clipboard holds.
    QCOMPARE(paste.last().first().toBool(), false);

    DialContext dial;
    handler.setEnabled(true, &dial);
    paste.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("two"));
    QTRY_COMPARE(paste.count(), 1);
    // The dial context makes paste true regardless of canPaste.
    QCOMPARE(paste.last().first().toBool(), true);
}

// Each handler action is forwarded to the same-named method of the active context, in call order.
void TstTextFieldActionsHandler::invocations()
{
    Utils::TextFieldActionsHandler handler;
    FieldContext field;
    handler.setEnabled(true, &field);
    handler.copy();
    handler.cut();
    handler.paste();
    handler.selectAll();
    QCOMPARE(field.calls, (QStringList{"copy", "cut", "paste", "selectAll"}));

    DialContext dial;
    handler.setEnabled(true, &dial);
    handler.paste();
    QCOMPARE(dial.calls, QStringList{QStringLiteral("handlePaste")});
    // Once handlingPaste is false, the dial context receives an ordinary paste.
    dial.handlingPaste = false;
    handler.paste();
    QCOMPARE(dial.calls.last(), QStringLiteral("paste"));
}

// Failed invocations are logged rather than thrown. Two paste failures are expected: one with no
// context at all, and one against the chat list, which has no paste method. Copy succeeds and logs
// nothing.
void TstTextFieldActionsHandler::failedInvocations()
{
    Utils::TextFieldActionsHandler handler;
    handler.paste(); // no context
    ChatListContext chat;
    handler.setEnabled(true, &chat);
    handler.cut();
    handler.paste();
    handler.copy();
    QCOMPARE(chat.calls, QStringList{QStringLiteral("copy")});
    QCOMPARE(log().matching(QStringLiteral("QMetaObject::invokeMethod( m_Context, handlePaste ? s_HandlePasteSig : "
                                           "s_PasteSig ) failed"),
                            4)
                 .size(),
             2);
    QVERIFY(log().contains(QStringLiteral("QMetaObject::invokeMethod( m_Context, s_CutSig ) failed"), 4));
    QVERIFY(!log().contains(QStringLiteral("s_CopySig")));
}

// Deleting the active context must clear it without any setEnabled(false) call.
void TstTextFieldActionsHandler::destroyedContext()
{
    Utils::TextFieldActionsHandler handler;
    auto* field = new FieldContext;
    field->selectedText = QStringLiteral("x");
    field->canPaste = true;
    handler.setEnabled(true, field);
    // A delegate recycled by its list never reports its loss of focus.
    delete field;
    // The handler no longer holds a context, and paste is off.
    QVERIFY(!handler.context());
    QVERIFY(!handler.canPaste());
    QSignalSpy paste(&handler, &Utils::TextFieldActionsHandler::pasteEnabled);
    QGuiApplication::clipboard()->setText(QStringLiteral("after"));
    QTRY_COMPARE(paste.count(), 1);
    // Even after the clipboard changes, paste stays off because there is no context.
    QCOMPARE(paste.last().first().toBool(), false);
    handler.copy();
    // Copy with no context fails and logs, just as with a context that lacks the method.
    QVERIFY(log().contains(QStringLiteral("QMetaObject::invokeMethod( m_Context, s_CopySig ) failed")));
}

// Paste appears only when the clipboard has text, and Cut and Copy only with a selection. The
// read-only row shows both Cut and Copy disabled, and Select All always follows a separator.
void TstTextFieldActionsHandler::createActions_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("actions"); // text, "+" enabled or "-" disabled; "|" a separator

    QTest::newRow("nothing selected, empty clipboard") << "" << "" << false << QStringList{"|", "Select All+"};
    QTest::newRow("selection and clipboard") << "abc" << "text" << false
                                             << QStringList{"Cut+", "Copy+", "Paste+", "|", "Select All+"};
    QTest::newRow("read-only") << "abc" << "" << true << QStringList{"Cut-", "Copy-", "|", "Select All+"};
    QTest::newRow("clipboard only") << "" << "text" << true << QStringList{"Paste+", "|", "Select All+"};
}

// The clipboard is set before the handler is built. The field's canPaste stays false, so any Paste
// action depends on the clipboard alone.
void TstTextFieldActionsHandler::createActions()
{
    QFETCH(QString, selection);
    QFETCH(QString, clipboard);
    QFETCH(bool, readOnly);
    QFETCH(QStringList, actions);

    QGuiApplication::clipboard()->setText(clipboard);
    Utils::TextFieldActionsHandler handler;
    FieldContext field;
    field.selectedText = selection;
    handler.setEnabled(true, &field);

    QObject owner;
    const QList<QAction*> made = handler.createActions(&owner, readOnly);
    QStringList described;
    for (QAction* action : made) {
        // Every created action, separators included, belongs to the given owner.
        QCOMPARE(action->parent(), &owner);
        described.append(action->isSeparator() ? QStringLiteral("|")
                                               : action->text() + (action->isEnabled() ? "+" : "-"));
    }
    QCOMPARE(described, actions);
    for (QAction* action : made) {
        if (action->text() == QLatin1String("Select All"))
            QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::SelectAll));
        if (action->isEnabled())
            action->trigger();
    }
    // Triggering every enabled action must always reach selectAll, and must reach paste exactly
    // when the clipboard was not empty.
    QVERIFY(field.calls.contains(QStringLiteral("selectAll")));
    QCOMPARE(field.calls.contains(QStringLiteral("paste")), !clipboard.isEmpty());
}

// Uses a real QtQuick Controls 1 TextField that is read-only and has all of its text selected. The
// handler must read its selectedText and allow copy but not cut.
void TstTextFieldActionsHandler::qmlTextField()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.5\nimport QtQuick.Controls 1.4\n"
                      "TextField { text: \"call me maybe\"; readOnly: true }",
                      QUrl());
    std::unique_ptr<QObject> field(component.create());
    QVERIFY2(field, qPrintable(component.errorString()));
    // The selection is made before activation, so setEnabled takes it over from the field.
    QVERIFY(QMetaObject::invokeMethod(field.get(), "selectAll"));

    Utils::TextFieldActionsHandler handler;
    handler.setEnabled(true, field.get());
    QCOMPARE(handler.selectedText(), QStringLiteral("call me maybe"));
    QVERIFY(handler.canCopy());
    QVERIFY(!handler.canCut());
    QVERIFY(handler.canSelectAll());
    handler.copy();
    // Copy is forwarded to the field itself, which puts the text on the system clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("call me maybe"));
}

HARNESS_TEST_MAIN(TstTextFieldActionsHandler)
#include "tst_textfield_actions_handler.moc"
