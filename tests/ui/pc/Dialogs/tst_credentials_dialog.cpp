// The credentials dialog answers exactly once, whatever way it ends.

#include "screenshot.h"

#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/windowmanager.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

using Dialogs::SimpleCredentialsDialog;

namespace {

// Finds a line edit by objectName anywhere under the dialog; returns null when no child has that
// name.
QLineEdit* edit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QPushButton* pushButton(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Presses the close-window key without releasing it: the press closes the window, leaving nothing to release.
void pressCloseKey(QWidget* window)
{
    // The shortcut value packs modifier bits and a key code into one int; masking with
    // KeyboardModifierMask splits it into the key and modifier arguments that keyPress expects.
    const int close = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow)[0];
    QTest::keyPress(window, Qt::Key(close & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(close & Qt::KeyboardModifierMask));
}

} // namespace

// Each test makes its dialog directly and ends it through a different path, with a fresh
// WindowManager per test to handle sign-out and session close.
class TestCredentialsDialog : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndWindow();
    void answersExactlyOnce_data();
    void answersExactlyOnce();
    void enterMovesFromUserNameToPassword();

private:
    SimpleCredentialsDialog* makeDialog();

    // The sign-out and session-close rows end the dialog through this object, so it is created for
    // each test and flushed in cleanup.
    std::unique_ptr<Utils::WindowManager> m_registry;
};

void TestCredentialsDialog::init()
{
    Harness::TestCase::init();
    // User settings point at the test's data directory before the window manager is created.
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    m_registry.reset(new Utils::WindowManager);
}

void TestCredentialsDialog::cleanup()
{
    // Closing the session and then processing deferred deletes removes any dialog a test left open
    // before the manager is destroyed.
    m_registry->cbSessionClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_registry.reset();
    Harness::TestCase::cleanup();
}

SimpleCredentialsDialog* TestCredentialsDialog::makeDialog()
{
    // The user-name field starts filled and the password field empty, as formAndWindow checks.
    return new SimpleCredentialsDialog(QStringLiteral("Proxy authentication"),
                                       QStringLiteral("The proxy proxy.halvor.example:8080 requires a user name and "
                                                      "a password."),
                                       QStringLiteral("jane"), QString(), false);
}

void TestCredentialsDialog::formAndWindow()
{
    SimpleCredentialsDialog* dialog = makeDialog();
    QPointer<QWidget> guard(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Proxy authentication"));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("titleLabel"))->text().startsWith(QLatin1String("The proxy")));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("usernameLabel"))->text(), QStringLiteral("Username"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("passwordLabel"))->text(), QStringLiteral("Password"));
    QCOMPARE(pushButton(dialog, "okButton")->text(), QStringLiteral("OK"));
    QCOMPARE(pushButton(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    QCOMPARE(edit(dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog->username(), QStringLiteral("jane"));
    QCOMPARE(dialog->password(), QString());
    // On top and blocking the other windows, whatever the argument said.
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Made without a parent, so it is a top-level window.
    QVERIFY(!dialog->parentWidget());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // After it is shown, the dialog is the active modal widget, so it blocks the other windows.
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    TestSupport::saveScreenshot(dialog, QStringLiteral("SimpleCredentialsDialog"));
    delete dialog;
}

// Only OK and Enter answer with the typed values; every other ending answers with two empty
// strings.
void TestCredentialsDialog::answersExactlyOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withValues");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Enter in the password field") << "enter" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("close-window key") << "key" << false;
    QTest::newRow("system close") << "close" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("sign-out closes it") << "signout" << false;
    QTest::newRow("session close deletes it") << "session" << false;
}

void TestCredentialsDialog::answersExactlyOnce()
{
    QFETCH(QString, how);
    QFETCH(bool, withValues);
    SimpleCredentialsDialog* dialog = makeDialog();
    // Turns null once the dialog is deleted, which QTRY_VERIFY below waits for.
    QPointer<QWidget> guard(dialog);
    // Connected before any ending, so it counts every answer.
    QSignalSpy answers(dialog, SIGNAL(credentialsProvided(QString, QString)));
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* user = edit(dialog, "usernameEdit");
    QLineEdit* password = edit(dialog, "passwordEdit");
    user->setText(QStringLiteral("jane.doe"));
    password->setFocus();
    // Typed through key events; the space must arrive unchanged in the answer.
    QTest::keyClicks(password, QStringLiteral("pa55 word"));

    if (how == QLatin1String("ok"))
        QTest::mouseClick(pushButton(dialog, "okButton"), Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(password, Qt::Key_Return);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(pushButton(dialog, "cancelButton"), Qt::LeftButton);
    else if (how == QLatin1String("key"))
        pressCloseKey(dialog);
    else if (how == QLatin1String("close"))
        dialog->close();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(password, Qt::Key_Escape);
    else if (how == QLatin1String("signout"))
        m_registry->cbSigningOut();
    else
        m_registry->cbSessionClosed();

    // QTRY_VERIFY spins the event loop so the deferred deletion can run; every ending must delete
    // the dialog.
    QTRY_VERIFY(guard.isNull());
    // Exactly one answer, even though several paths such as close and deletion follow each other.
    QCOMPARE(answers.size(), 1);
    const QList<QVariant> expected = withValues
        ? QList<QVariant>{QStringLiteral("jane.doe"), QStringLiteral("pa55 word")}
        : QList<QVariant>{QString(), QString()};
    QCOMPARE(answers.first(), expected);
}

void TestCredentialsDialog::enterMovesFromUserNameToPassword()
{
    SimpleCredentialsDialog* dialog = makeDialog();
    QSignalSpy answers(dialog, SIGNAL(credentialsProvided(QString, QString)));
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* user = edit(dialog, "usernameEdit");
    user->setFocus();
    QTRY_VERIFY(user->hasFocus());
    // Return in the user-name field moves focus to the password field without answering.
    QTest::keyClick(user, Qt::Key_Return);
    QTRY_VERIFY(edit(dialog, "passwordEdit")->hasFocus());
    QVERIFY(dialog->isVisible());
    // Still no answer while the dialog is open.
    QCOMPARE(answers.size(), 0);
    delete dialog;
    // Deleted unanswered: still one answer.
    QCOMPARE(answers.size(), 1);
}

HARNESS_TEST_MAIN(TestCredentialsDialog)
#include "tst_credentials_dialog.moc"
