// The end-user agreement: "I Agree" scrolls first and accepts second, "Cancel" asks first, and every close reports
// once whether the agreement was accepted.

#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/components/eula_dialog.h"

#include <harness/test_case.h>

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTranslator>

using QML::EulaDialog;

// Each test opens the dialog through the shared instance() and cleanup deletes whatever instance
// is left. The QPointer turns null when the dialog destroys itself after an answer, and
// QTRY_VERIFY(m_dialog.isNull()) waits for that.
class TestEulaDialog : public Harness::TestCase
{
    Q_OBJECT

    QPointer<EulaDialog> m_dialog;

    EulaDialog* open()
    {
        // instance() returns the one shared dialog; after the dialog is deleted it returns a new
        // one, as oneSharedWindow checks.
        m_dialog = EulaDialog::instance();
        m_dialog->showAndActivate();
        return QTest::qWaitForWindowExposed(m_dialog) ? m_dialog.data() : nullptr;
    }
    QQuickItem* item(const QString& name) const { return WindowTest::item(m_dialog, name); }
    void click(const QString& name) { WindowTest::click(m_dialog, item(name)); }

    // The agreement's text comes from the brand catalogue.
    QTranslator m_agreement;

private slots:
    void initTestCase()
    {
        WindowTest::setUpEngine(this);
        // Loaded and installed before any dialog is built, so the dialog's texts come from this
        // catalogue; a failed load stops the whole case.
        QVERIFY(m_agreement.load(QStringLiteral("ui_custom_en"), QStringLiteral(":/translations")));
        QCoreApplication::installTranslator(&m_agreement);
    }

    void cleanup()
    {
        // Deleting through data() does nothing when the dialog already destroyed itself.
        delete m_dialog.data();
        Harness::TestCase::cleanup();
    }

    void oneSharedWindow()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(open());
        QCOMPARE(EulaDialog::instance(), m_dialog.data());
        QCOMPARE(m_dialog->title(), QStringLiteral("End User License Agreement"));
        QCOMPARE(m_dialog->minimumSize(), QSize(625, 450));
        QCOMPARE(m_dialog->productName(), QCoreApplication::applicationName());
        QVERIFY(item(QStringLiteral("agreementText"))->property("text").toString().startsWith(
            QStringLiteral("END USER LICENSE AGREEMENT")));
        QVERIFY(WindowTest::saveScreenshot(m_dialog, QStringLiteral("eula_dialog")));
        // After the delete, instance() gives a new window; it is stored so that cleanup deletes it
        // too.
        delete m_dialog.data();
        // Gone, the next one is a new window.
        QVERIFY(EulaDialog::instance() != nullptr);
        m_dialog = EulaDialog::instance();
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void agreeingTakesTwoPresses()
    {
        QVERIFY(open());
        QSignalSpy answered(m_dialog.data(), &EulaDialog::licenceAccepted);
        // The scrolling area is reached through the text item's flickableItem property; it has to
        // start at the top.
        QObject* scroller = item(QStringLiteral("agreementText"))->property("flickableItem").value<QObject*>();
        QVERIFY(scroller);
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        // The first press only scrolls: no answer, and the dialog stays open.
        click(QStringLiteral("agreeButton"));
        QCOMPARE(answered.count(), 0);
        QVERIFY(m_dialog->isVisible());
        // The first press shows the end of the text.
        QVERIFY(scroller->property("contentY").toReal() > 0);
        click(QStringLiteral("agreeButton"));
        QCOMPARE(answered.count(), 1);
        // The answer's single argument is true for agreement.
        QCOMPARE(answered.first().first().toBool(), true);
        QTRY_VERIFY(m_dialog.isNull());
    }

    void closingAfterOnePressRefuses()
    {
        QVERIFY(open());
        QSignalSpy answered(m_dialog.data(), &EulaDialog::licenceAccepted);
        click(QStringLiteral("agreeButton"));
        // Closing after only the scrolling press answers false, once.
        m_dialog->close();
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), false);
        QTRY_VERIFY(m_dialog.isNull());
    }

    void cancelAsksFirst()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(open());
        QSignalSpy answered(m_dialog.data(), &EulaDialog::licenceAccepted);
        click(QStringLiteral("cancelButton"));
        // The confirmation is an item inside the same window, not a separate dialog.
        QVERIFY(item(QStringLiteral("confirmation")));
        QCOMPARE(item(QStringLiteral("confirmationText"))->property("text").toString(),
                 QStringLiteral("Are you sure you want to quit %1 Setup?").arg(QCoreApplication::applicationName()));
        QVERIFY(WindowTest::saveScreenshot(m_dialog, QStringLiteral("eula_cancel_confirmation")));
        // "No" removes the confirmation and sends no answer.
        click(QStringLiteral("confirmNo"));
        QVERIFY(!item(QStringLiteral("confirmation")));
        QCOMPARE(answered.count(), 0);

        click(QStringLiteral("cancelButton"));
        click(QStringLiteral("confirmYes"));
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), false);
        QTRY_VERIFY(m_dialog.isNull());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }
};

HARNESS_TEST_MAIN(TestEulaDialog)
#include "tst_eula_dialog.moc"
