// The small widget dialogs: the one-line input, the group name input and the chat room password prompt.

#include "screenshot.h"

#include "Utils/windowmanager.h"
#include "Widgets/Conference/xmpp_password_dialog.h"
#include "Widgets/input_widget.h"

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

// Finds a line edit anywhere below window by object name; the tests rely on the names nameEdit and
// passwordEdit.
QLineEdit* edit(QWidget* window, const char* name)
{
    return window->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Returns the Ok button of the child button box named buttonBox.
QPushButton* okButton(QWidget* input)
{
    return input->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

} // namespace

using Widgets::Conference::XmppPasswordDialog;

// Each dialog is built without a parent and checked through child widgets found by object name.
// Window deletion is observed with QPointer, and signals are observed with QSignalSpy.
class TestSmallDialogs : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okFollowsTheTrimmedText_data();
    void okFollowsTheTrimmedText();
    void blankNameIsNotAccepted();
    void acceptedTextIsTrimmedAndTheWindowCloses_data();
    void acceptedTextIsTrimmedAndTheWindowCloses();
    void forbiddenAcceptingKeepsOkOff();
    void cancelClosesWithoutSignal();
    void inputStartsWithTheTextSelected();

    void groupNameInputModes_data();
    void groupNameInputModes();
    void groupNameInputIsRetranslated();

    void passwordDialogErrorTexts_data();
    void passwordDialogErrorTexts();
    void passwordDialogOkNeedsAPassword();
    void passwordDialogAnswers_data();
    void passwordDialogAnswers();
    void passwordDialogTitle_data();
    void passwordDialogTitle();
    void passwordDialogIsRetranslated();

private:
    std::unique_ptr<Utils::WindowManager> m_registry;
    // Set by a retranslation test; cleanup removes it from the application before deleting it.
    std::unique_ptr<QTranslator> m_translator;
};

void TestSmallDialogs::init()
{
    Harness::TestCase::init();
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    m_registry.reset(new Utils::WindowManager);
}

void TestSmallDialogs::cleanup()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    // The session close removes registered windows a test left open, and deferred deletes are
    // flushed before the registry is destroyed.
    m_registry->cbSessionClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_registry.reset();
    Harness::TestCase::cleanup();
}

// ---- input widget ----------------------------------------------------------------------------------------------

void TestSmallDialogs::okFollowsTheTrimmedText_data()
{
    // Ok is enabled exactly when the trimmed text is non-empty: "   " keeps it off, while " a "
    // turns it on.
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("blanks typed") << "" << "   " << false;
    QTest::newRow("a name typed") << "" << "Sales" << true;
    QTest::newRow("name with blanks typed") << "" << " a " << true;
    QTest::newRow("initial name") << "Friends" << "" << true;
    QTest::newRow("initial blanks") << "  " << "" << false;
}

void TestSmallDialogs::okFollowsTheTrimmedText()
{
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    auto* input = new Widgets::InputWidget(initial, false, nullptr);
    QLineEdit* name = edit(input, "nameEdit");
    // An empty typed value keeps the initial text; otherwise the initial text is replaced by what
    // is typed.
    if (!typed.isEmpty()) {
        name->clear();
        QTest::keyClicks(name, typed);
    }
    QCOMPARE(okButton(input)->isEnabled(), enabled);
    delete input;
}

void TestSmallDialogs::blankNameIsNotAccepted()
{
    auto* input = new Widgets::InputWidget(QStringLiteral("   "), false, nullptr);
    QPointer<QWidget> guard(input);
    QSignalSpy accepted(input, SIGNAL(accepted(QString)));
    input->show();
    QTest::keyClick(edit(input, "nameEdit"), Qt::Key_Return);
    // Flushing deferred deletes shows that Return with a blank name scheduled no deletion: the
    // widget still exists and is visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(input->isVisible());
    QCOMPARE(accepted.size(), 0);
    delete input;
}

void TestSmallDialogs::acceptedTextIsTrimmedAndTheWindowCloses_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter") << true;
    QTest::newRow("OK") << false;
}

void TestSmallDialogs::acceptedTextIsTrimmedAndTheWindowCloses()
{
    QFETCH(bool, byEnter);
    auto* input = new Widgets::InputWidget(QString(), false, nullptr);
    QPointer<QWidget> guard(input);
    QSignalSpy accepted(input, SIGNAL(accepted(QString)));
    input->show();
    QTest::keyClicks(edit(input, "nameEdit"), QStringLiteral("  Sales team  "));
    if (byEnter)
        QTest::keyClick(edit(input, "nameEdit"), Qt::Key_Return);
    else
        QTest::mouseClick(okButton(input), Qt::LeftButton);
    // Both Enter and OK emit accepted once, with the surrounding blanks removed, and the widget
    // then deletes itself.
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.first().at(0).toString(), QStringLiteral("Sales team"));
    QTRY_VERIFY(guard.isNull());
}

void TestSmallDialogs::forbiddenAcceptingKeepsOkOff()
{
    Widgets::InputWidget input(QString(), false, nullptr);
    QSignalSpy accepted(&input, SIGNAL(accepted(QString)));
    // setAcceptAllowed(false) keeps Ok off and makes Return do nothing, whatever the text.
    input.setAcceptAllowed(false);
    QTest::keyClicks(edit(&input, "nameEdit"), QStringLiteral("Sales"));
    QVERIFY(!okButton(&input)->isEnabled());
    QTest::keyClick(edit(&input, "nameEdit"), Qt::Key_Return);
    QCOMPARE(accepted.size(), 0);
    // Allowing accepting again re-checks the text: "Sales" turns Ok on, while blanks leave it off.
    input.setAcceptAllowed(true);
    QVERIFY(okButton(&input)->isEnabled());
    // Allowed again with blanks only: still off.
    input.setAcceptAllowed(false);
    edit(&input, "nameEdit")->setText(QStringLiteral("  "));
    input.setAcceptAllowed(true);
    QVERIFY(!okButton(&input)->isEnabled());
}

void TestSmallDialogs::cancelClosesWithoutSignal()
{
    auto* input = new Widgets::InputWidget(QStringLiteral("Friends"), false, nullptr);
    QPointer<QWidget> guard(input);
    QSignalSpy accepted(input, SIGNAL(accepted(QString)));
    input->show();
    // Cancel closes and deletes the widget without emitting accepted.
    QTest::mouseClick(input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(accepted.size(), 0);
}

void TestSmallDialogs::inputStartsWithTheTextSelected()
{
    Widgets::InputWidget input(QStringLiteral("Friends"), false, nullptr);
    QLineEdit* name = edit(&input, "nameEdit");
    QCOMPARE(name->text(), QStringLiteral("Friends"));
    // The initial text starts fully selected, so typing replaces it.
    QCOMPARE(name->selectedText(), QStringLiteral("Friends"));
    QCOMPARE(input.objectName(), QStringLiteral("inputWidget"));
    QVERIFY(input.windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(input.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    input.show();
    input.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    // Once the window is active, the name field has the focus.
    QCOMPARE(QApplication::focusWidget(), name);
}

// ---- group name input ------------------------------------------------------------------------------------------

void TestSmallDialogs::groupNameInputModes_data()
{
    // Add mode follows whether the name is null, not whether it is empty. QString() opens Add
    // Group, while the empty literal, a non-null empty QString, opens Edit Group.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::newRow("new group") << QString() << true << "Add Group" << "Enter a group name";
    QTest::newRow("rename") << "Friends" << false << "Edit Group" << "Edit group name";
    QTest::newRow("rename a group without name") << "" << false << "Edit Group" << "Edit group name";
}

void TestSmallDialogs::groupNameInputModes()
{
    QFETCH(QString, name);
    QFETCH(bool, addMode);
    QFETCH(QString, title);
    QFETCH(QString, label);
    auto* input = new Widgets::GroupNameInput(name, false, nullptr);
    QCOMPARE(input->isAddMode(), addMode);
    QCOMPARE(input->windowTitle(), title);
    QCOMPARE(input->findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), label);
    // Both modes use the same help context, addGroup.
    QCOMPARE(input->helpContext(), QStringLiteral("addGroup"));
    QLineEdit* nameEdit = edit(input, "nameEdit");
    QCOMPARE(nameEdit->maxLength(), 256);
    // The name passed in starts selected; an empty name selects nothing.
    QCOMPARE(nameEdit->selectedText(), name);
    input->show();
    QVERIFY(QTest::qWaitForWindowExposed(input));
    if (addMode)
        TestSupport::saveScreenshot(input, QStringLiteral("GroupNameInput"));
    // 300 characters are typed, but maxLength stops the text at 256.
    QTest::keyClicks(nameEdit, QString(300, QLatin1Char('x')));
    QCOMPARE(nameEdit->text().size(), 256);
    delete input;
}

void TestSmallDialogs::groupNameInputIsRetranslated()
{
    Widgets::GroupNameInput input(QStringLiteral("Friends"), false, nullptr);
    // MarkingTranslator prefixes [de] only to strings of the given context. Installing a
    // translator makes Qt send a LanguageChange event, and the widget answers it by setting its
    // texts again, hence the QTRY.
    m_translator.reset(new Harness::MarkingTranslator("Widgets::GroupNameInput", QStringLiteral("[de] "), QString()));
    QCoreApplication::installTranslator(m_translator.get());
    QTRY_COMPARE(input.windowTitle(), QStringLiteral("[de] Edit Group"));
    QCOMPARE(input.findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), QStringLiteral("[de] Edit group name"));
    // Retranslation leaves the name in the field untouched.
    QCOMPARE(edit(&input, "nameEdit")->text(), QStringLiteral("Friends"));
}

// ---- chat room password ----------------------------------------------------------------------------------------

void TestSmallDialogs::passwordDialogErrorTexts_data()
{
    // Only join errors 1 and 2 produce a message; 0, and another value such as 7, leave the error
    // label empty.
    QTest::addColumn<int>("joinError");
    QTest::addColumn<QString>("text");
    QTest::newRow("password required") << 1 << "A password is required to enter this room";
    QTest::newRow("wrong password") << 2 << "Incorrect password";
    QTest::newRow("no error") << 0 << "";
    QTest::newRow("another error") << 7 << "";
}

void TestSmallDialogs::passwordDialogErrorTexts()
{
    QFETCH(int, joinError);
    QFETCH(QString, text);
    auto* dialog = new XmppPasswordDialog(QStringLiteral("room42@conference.halvor.example"), joinError, false);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("errorLabel"))->text(), text);
    // The password is masked, and the field label stays Password whatever the error.
    QCOMPARE(edit(dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Password"));
    QVERIFY(dialog->minimumWidth() >= 250);
    // Only the wrong-password row is shown and saved as a screenshot.
    if (joinError == 2) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        TestSupport::saveScreenshot(dialog, QStringLiteral("XmppPasswordDialog"));
    }
    delete dialog;
}

void TestSmallDialogs::passwordDialogOkNeedsAPassword()
{
    XmppPasswordDialog dialog(QStringLiteral("room42@conference.halvor.example"), 1, false);
    QSignalSpy entered(&dialog, SIGNAL(passwordEntered(QString, QString)));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    // Ok starts disabled, and Return does nothing while the field is empty. One character enables
    // Ok, and deleting it disables Ok again.
    QVERIFY(!ok->isEnabled());
    QLineEdit* password = edit(&dialog, "passwordEdit");
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(entered.size(), 0);
    QTest::keyClicks(password, QStringLiteral("s"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(password, Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());
}

void TestSmallDialogs::passwordDialogAnswers_data()
{
    // OK and Enter emit passwordEntered, Cancel emits passwordEnterCanceled, and the close button
    // emits neither.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("entered");
    QTest::addColumn<int>("canceled");
    QTest::newRow("OK") << "ok" << 1 << 0;
    QTest::newRow("Enter") << "enter" << 1 << 0;
    QTest::newRow("Cancel") << "cancel" << 0 << 1;
    QTest::newRow("close button") << "close" << 0 << 0;
}

void TestSmallDialogs::passwordDialogAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, entered);
    QFETCH(int, canceled);
    const QString jid = QStringLiteral("room42@conference.halvor.example");
    auto* dialog = new XmppPasswordDialog(jid, 2, false);
    QPointer<QWidget> guard(dialog);
    QSignalSpy enteredSpy(dialog, SIGNAL(passwordEntered(QString, QString)));
    QSignalSpy canceledSpy(dialog, SIGNAL(passwordEnterCanceled(QString)));
    dialog->show();
    QTest::keyClicks(edit(dialog, "passwordEdit"), QStringLiteral("s3cret"));
    if (how == QLatin1String("ok"))
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(edit(dialog, "passwordEdit"), Qt::Key_Return);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    else
        dialog->close();
    // In every case the dialog deletes itself.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(enteredSpy.size(), entered);
    QCOMPARE(canceledSpy.size(), canceled);
    if (entered)
        QCOMPARE(enteredSpy.first(), (QList<QVariant>{jid, QStringLiteral("s3cret")}));
    if (canceled)
        QCOMPARE(canceledSpy.first(), QList<QVariant>{jid});
}

void TestSmallDialogs::passwordDialogTitle_data()
{
    // The core's validator reads the room type from the room's address.
    QTest::addColumn<QString>("roomJid");
    QTest::addColumn<QString>("title");
    QTest::newRow("group chat") << "groupchat_ann%halvor.example@conference.halvor.example"
                                << "Group Chat";
    QTest::newRow("group chat with resource") << "groupchat_ann%halvor.example@conference.halvor.example/Owen"
                                              << "Group Chat";
    // A user part with another prefix keeps the full address as the title.
    QTest::newRow("vu devo room") << "vudevo_ann%halvor.example@conference.halvor.example"
                                  << "vudevo_ann%halvor.example@conference.halvor.example";
    QTest::newRow("named room") << "room42@conference.halvor.example" << "room42@conference.halvor.example";
    // Only the user part of the address counts.
    QTest::newRow("group chat host, plain room") << "room42@groupchat_conference.halvor.example"
                                                 << "room42@groupchat_conference.halvor.example";
}

void TestSmallDialogs::passwordDialogTitle()
{
    QFETCH(QString, roomJid);
    QFETCH(QString, title);
    XmppPasswordDialog dialog(roomJid, 1, false);
    QCOMPARE(dialog.windowTitle(), title);
    // roomJid() returns the address as given, resource included.
    QCOMPARE(dialog.roomJid(), roomJid);
}

void TestSmallDialogs::passwordDialogIsRetranslated()
{
    XmppPasswordDialog dialog(QStringLiteral("room42@conference.halvor.example"), 2, false);
    m_translator.reset(new Harness::MarkingTranslator("Widgets::Conference::XmppPasswordDialog", QStringLiteral("[de] "), QString()));
    QCoreApplication::installTranslator(m_translator.get());
    // The error text set by the code is retranslated; QTRY waits for the LanguageChange event to
    // be handled.
    QTRY_COMPARE(dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->text(), QStringLiteral("[de] Incorrect password"));
    // The form's own texts stay as they were.
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->text(), QStringLiteral("OK"));
}

HARNESS_TEST_MAIN(TestSmallDialogs)
#include "tst_small_dialogs.moc"
