// The question asked when the Redi Vavezoded window is closed: Yes stores whether to ask again and accepts, No and
// the title bar leave everything as it was, and a language change translates the whole form again.

#include "screenshot.h"

#include "Dialogs/redi_vavezoded_close_dialog.h"

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using Dialogs::RediVavezodedCloseDialog;

namespace {

// Settings key under which a Yes answer stores the check box. stored() reads it back to see what
// the dialog left behind.
const char* const KAskKey = "settings/closeRediVavezodedWindow";

// Opens the user settings afresh on each call. A row that never wrote the key gets an invalid
// QVariant, which is what the No and title-bar rows expect.
QVariant stored()
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(KAskKey));
}

} // namespace

class TestRediVavezodedCloseDialog : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void form()
    {
        // A QPointer, so the dialog can be deleted explicitly at the end. The true passed here is
        // what isAlwaysAskChecked() is compared against below.
        QPointer<RediVavezodedCloseDialog> dialog = new RediVavezodedCloseDialog(true, nullptr);
        dialog->show();
        // Width and flags are only meaningful once the window is exposed, so the checks wait for
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->objectName(), QStringLiteral("ConfirmRediVavezodedWindowClose"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Warning"));
        QVERIFY(dialog->warningText().startsWith(QStringLiteral("By closing this window, you will no longer be able "
                                                                "to receive team call status updates.")));
        QVERIFY(dialog->warningText().endsWith(QStringLiteral("\n\nAre you sure you want to close the window?")));
        QVERIFY(dialog->isAlwaysAskChecked());
        QCOMPARE(dialog->findChild<QCheckBox*>(QStringLiteral("alwaysAskCheckBox"))->text(),
                 QStringLiteral("Always ask before closing the RediVavezoded window"));
        // The form must offer no maximize button and stay at most 500 pixels wide.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog->width() <= 500);
        // Taken after exposure, so the image shows the laid-out form.
        TestSupport::saveScreenshot(dialog, QStringLiteral("redi_vavezoded_close_dialog"));
        // Deleted through data(), because the QPointer itself owns nothing.
        delete dialog.data();
    }

    // answer is the objectName of the button to click; an empty answer closes the dialog as the
    // title bar would. expected is the setting afterwards, where an invalid QVariant means nothing
    // was written. accepted is how many accepted() signals are expected.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("keepAsking");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("accepted");
        QTest::newRow("Yes, ask again") << "yesButton" << true << QVariant(true) << 1;
        QTest::newRow("Yes, do not ask again") << "yesButton" << false << QVariant(false) << 1;
        QTest::newRow("No") << "noButton" << false << QVariant() << 0;
        QTest::newRow("title bar") << "" << false << QVariant() << 0;
    }

    // Yes stores the check box under "settings/closeRediVavezodedWindow" and accepts; No and the title bar close the
    // dialog without a word.
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, keepAsking);
        QFETCH(QVariant, expected);
        QFETCH(int, accepted);
        // Built with false and then set by setAlwaysAskChecked. The "ask again" row thus shows
        // that Yes stores the box as it is at click time.
        QPointer<RediVavezodedCloseDialog> dialog = new RediVavezodedCloseDialog(false, nullptr);
        // The spy exists before show(), so no accepted() emission can be missed.
        QSignalSpy accepts(dialog.data(), &RediVavezodedCloseDialog::accepted);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->setAlwaysAskChecked(keepAsking);
        if (answer.isEmpty())
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(answer), Qt::LeftButton);
        QCOMPARE(accepts.count(), accepted);
        QCOMPARE(stored(), expected);
        // Each answer ends with the dialog destroyed, possibly through a deferred delete.
        // QTRY_VERIFY keeps the event loop running until the QPointer turns null.
        QTRY_VERIFY(!dialog);
    }

    // A language change translates the title, the warning, the check box and both buttons again.
    void languageChange()
    {
        // Never shown: retranslation happens on the language change event, not on painting.
        RediVavezodedCloseDialog dialog(false, nullptr);
        // One translator per context: the form's object name and the class name. Judging by the
        // expected texts, each one puts brackets around every string it translates.
        Harness::MarkingTranslator form("ConfirmRediVavezodedWindowClose");
        Harness::MarkingTranslator own("Dialogs::RediVavezodedCloseDialog");
        QCoreApplication::installTranslator(&form);
        QCoreApplication::installTranslator(&own);
        // QTRY because installing a translator posts the language change rather than delivering it
        // at once.
        QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("[Warning]"));
        // The warning is marked as two bracketed pieces, so its two sentences are translated
        // separately and then joined.
        QVERIFY(dialog.warningText().startsWith(QStringLiteral("[By closing this window")));
        QVERIFY(dialog.warningText().endsWith(QStringLiteral("[Are you sure you want to close the window?]")));
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("alwaysAskCheckBox"))->text(),
                 QStringLiteral("[Always ask before closing the RediVavezoded window]"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("yesButton"))->text(), QStringLiteral("[Yes]"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("noButton"))->text(), QStringLiteral("[No]"));
        // Removing both translators causes another language change.
        QCoreApplication::removeTranslator(&form);
        QCoreApplication::removeTranslator(&own);
        // The plain title coming back shows the form retranslates in both directions.
        QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Warning"));
    }
};

HARNESS_TEST_MAIN(TestRediVavezodedCloseDialog)
#include "tst_redi_vavezoded_close_dialog.moc"
