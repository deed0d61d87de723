/*
 * Tests the adapter that reads and writes the system clipboard for QML, and the dial-pad text and
 * phone number or tel URI it derives from the clipboard text. Each case puts text on the
 * application clipboard first and only then creates an adapter, so the adapter reads the prepared
 * text. Two cases are data-driven, each row pairing a clipboard text with its expected result. The
 * rest cover an empty clipboard, writing through the adapter, and calling the overloaded getters
 * from a QML expression.
 */
#include "Utils/qml_clipboard_adapter.h"

#include <harness/test_case.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>

class TstClipboardAdapter : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void dialpadText_data();
    void dialpadText();
    void phoneNumberOrTelUri_data();
    void phoneNumberOrTelUri();
    void emptyClipboard();
    void setText();
    void overloadsFromQml();
};

// Each row gives the clipboard text, the two flags and the expected dial-pad text. In "Tel: +1
// (555) 010-99 ext 12", with DTMF and formatting, the leading word goes, the digits and the first
// plus stay, and "ext" becomes the pause comma, giving "+155501099,12". Without formatting, words
// vanish and leave no pause; without DTMF, "#" and "," go as well.
void TstClipboardAdapter::dialpadText_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("allowDtmf");
    QTest::addColumn<bool>("formatForPasting");
    QTest::addColumn<QString>("result");

    QTest::newRow("words become pauses") << "Tel: +1 (555) 010-99 ext 12" << true << true << "+155501099,12";
    QTest::newRow("one leading plus") << "++44++20" << true << true << "+4420";
    QTest::newRow("only words") << "call me" << true << true << "";
    QTest::newRow("leading words lose their pause") << "Conference: 123" << true << true << "123";
    QTest::newRow("no DTMF") << "12#34,5" << false << false << "12345";
    QTest::newRow("DTMF without formatting keeps no words") << "12#34,5 ext 6" << true << false << "12#34,56";
    QTest::newRow("formatting needs DTMF") << "Tel: 12 ext 3" << false << true << "123";
    QTest::newRow("plus after digits is dropped") << "00+49 30" << true << false << "004930";
    QTest::newRow("SIP prefix") << "sip:+1555@host" << true << true << "+1555,";
    QTest::newRow("star and hash") << "*72#" << true << false << "*72#";
    QTest::newRow("non-Latin letters are removed") << "Ruf 12 Ä 3" << true << true << "123";
}

void TstClipboardAdapter::dialpadText()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, allowDtmf);
    QFETCH(bool, formatForPasting);
    QFETCH(QString, result);

    QGuiApplication::clipboard()->setText(clipboard);
    QmlClipboardAdapter adapter;
    QCOMPARE(adapter.getDialpadText(allowDtmf, formatForPasting), result);
    // The shorter overloads are compared only on rows that match their defaults. The one-argument
    // call must agree with formatForPasting false, and the call with no arguments must also agree
    // with allowDtmf true.
    if (!formatForPasting) {
        QCOMPARE(adapter.getDialpadText(allowDtmf), result);
        if (allowDtmf)
            QCOMPARE(adapter.getDialpadText(), result);
    }
}

// Only a lower-case "tel:", "sip:" or "sips:" at the very start, after outer blanks are trimmed,
// makes an address. An address keeps everything except blanks, plus signs included. Any other text
// is treated as a number that keeps digits, hyphens, "#", "*" and one leading plus, so "++1+555"
// becomes "+1555".
void TstClipboardAdapter::phoneNumberOrTelUri_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result");

    QTest::newRow("tel address") << "tel:+49-30-1234" << "tel:+49-30-1234";
    QTest::newRow("sip address loses blanks") << "sip: alice smith" << "sip:alicesmith";
    QTest::newRow("sips address with parameters") << " sips:bob@example.com;transport=tls " << "sips:bob@example.com;transport=tls";
    QTest::newRow("number keeps hyphens, hash and star") << " +49 (0)30-1234#5, " << "+49030-1234#5";
    QTest::newRow("upper-case scheme is no address") << "SIP:bob" << "";
    QTest::newRow("scheme not at the start") << "call sip:bob" << "";
    QTest::newRow("several plus signs") << "++1+555" << "+1555";
    QTest::newRow("address keeps its plus signs") << "tel:++1" << "tel:++1";
}

void TstClipboardAdapter::phoneNumberOrTelUri()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, result);
    QGuiApplication::clipboard()->setText(clipboard);
    QmlClipboardAdapter adapter;
    QCOMPARE(adapter.getPhoneNumberOrTelUri(), result);
}

// With nothing on the clipboard every getter returns an empty string, the formatted dial-pad text
// included.
void TstClipboardAdapter::emptyClipboard()
{
    QGuiApplication::clipboard()->clear();
    QmlClipboardAdapter adapter;
    QCOMPARE(adapter.getText(), QString());
    QCOMPARE(adapter.getDialpadText(), QString());
    QCOMPARE(adapter.getDialpadText(true, true), QString());
    QCOMPARE(adapter.getPhoneNumberOrTelUri(), QString());
}

void TstClipboardAdapter::setText()
{
    QmlClipboardAdapter adapter;
    adapter.setText(QStringLiteral("https://join.example/r/42"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    QCOMPARE(clipboard->text(QClipboard::Clipboard), QStringLiteral("https://join.example/r/42"));
    // The selection clipboard is checked only where the platform reports that it supports one.
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("https://join.example/r/42"));
    QCOMPARE(adapter.getText(), QStringLiteral("https://join.example/r/42"));

    // Writing an empty string clears both the clipboard and, where supported, the selection.
    adapter.setText(QString());
    QCOMPARE(clipboard->text(QClipboard::Clipboard), QString());
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), QString());
}

// Checks that QML picks the right overload for each argument count. "Tel: 12#3 ext 4" gives
// "12#34" with the defaults, "1234" without DTMF, and "12#3,4" when formatted.
void TstClipboardAdapter::overloadsFromQml()
{
    QmlClipboardAdapter adapter;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("clipboard"), &adapter);
    adapter.setText(QStringLiteral("Tel: 12#3 ext 4"));
    const auto evaluate = [&engine](const QString& expression) {
        QQmlExpression e(engine.rootContext(), nullptr, expression);
        const QString value = e.evaluate().toString();
        // A failed evaluation returns the error text instead of a value, so a wrong overload shows
        // up in the comparison message.
        return e.hasError() ? QStringLiteral("error: ") + e.error().toString() : value;
    };
    QCOMPARE(evaluate(QStringLiteral("clipboard.getDialpadText()")), QStringLiteral("12#34"));
    QCOMPARE(evaluate(QStringLiteral("clipboard.getDialpadText(false)")), QStringLiteral("1234"));
    QCOMPARE(evaluate(QStringLiteral("clipboard.getDialpadText(true, true)")), QStringLiteral("12#3,4"));
    QCOMPARE(evaluate(QStringLiteral("clipboard.getText()")), QStringLiteral("Tel: 12#3 ext 4"));
}

HARNESS_TEST_MAIN(TstClipboardAdapter)
#include "tst_clipboard_adapter.moc"
