// The message box: answers by every role and every way of closing, the modal functions, the never-ask flag, the
// delay, retranslation, and the test seam itself.

#include "screenshot.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/windowmanager.h"

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <memory>

using Dialogs::MessageWindow;
using Answer = Dialogs::MessageWindow::Testing::Answer;
using Button = QDialogButtonBox::StandardButton;
using Buttons = QDialogButtonBox::StandardButtons;

// Registers Answer with Qt's metatype system so that it can serve as a QTest data column and be
// read back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(Answer)

namespace {

// Every signal of a box, in the order they came.
QStringList* journalOf(MessageWindow* box, QObject* context)
{
    // The caller owns the returned list, and every test wraps it in a unique_ptr. The lambdas keep
    // only the raw pointer, and the connections end with context rather than with the list, so the
    // list must outlive any signal the box can still send.
    auto* journal = new QStringList;
    // arg() prints a bool as 0 or 1, so an entry such as "messageAccepted(1)" means the
    // never-ask-again flag came with the answer.
    QObject::connect(box, &MessageWindow::messageAccepted, context,
                     [journal](bool never) { journal->append(QStringLiteral("messageAccepted(%1)").arg(never)); });
    QObject::connect(box, &MessageWindow::messageRejected, context,
                     [journal](bool never) { journal->append(QStringLiteral("messageRejected(%1)").arg(never)); });
    // accepted reports the outcome and the flag together. The expected lists place it after
    // messageAccepted or messageRejected and before closed, and comparing whole lists checks that
    // order too.
    QObject::connect(box, &MessageWindow::accepted, context, [journal](bool accepted, bool never) {
        journal->append(QStringLiteral("accepted(%1,%2)").arg(accepted).arg(never));
    });
    QObject::connect(box, &MessageWindow::closed, context, [journal]() { journal->append(QStringLiteral("closed")); });
    return journal;
}

// Assumes the box has a child QDialogButtonBox named "buttonBox". The result is null when that box
// holds no button of the asked-for kind.
QPushButton* button(MessageWindow* box, Button which)
{
    return box->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// Presses the close-window key without releasing it: the press closes the window, leaving nothing to release.
void pressCloseKey(QWidget* window)
{
    // Takes the first key sequence bound to the close-window shortcut. Its int packs key and
    // modifier bits together, so masking with KeyboardModifierMask splits it into the bare key and
    // the modifiers that QTest::keyPress takes separately.
    const int close = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow)[0];
    QTest::keyPress(window, Qt::Key(close & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(close & Qt::KeyboardModifierMask));
}

} // namespace

class TestMessageWindow : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndTexts();
    void answerSignals_data();
    void answerSignals();
    void neverAskAgainIsCarried_data();
    void neverAskAgainIsCarried();
    void unansweredNonModalBoxIsRejected_data();
    void unansweredNonModalBoxIsRejected();
    void modalFunctions_data();
    void modalFunctions();
    void escapeButtons_data();
    void escapeButtons();
    void modalFunctionEndsWhenTheSessionHidesItsBox();
    void customAcceptButtonIsRecordedAsNoButton();
    void helpButtonOnlyRecords();
    void acceptAndCloseIsNoRejection();
    void informationIsShownAfterItsDelay_data();
    void informationIsShownAfterItsDelay();
    void focusedButtonsAndCustomDefault();
    void buttonsAndCheckBoxAreRetranslated();
    void seamRecordsWhatWasShown();
    void seamAnswerWithAMissingButtonCloses();

private:
    // A fresh registry is made in each init. cleanup calls its cbSessionClosed to close whatever
    // boxes a test left open before destroying it.
    std::unique_ptr<Utils::WindowManager> m_registry;
    std::unique_ptr<QTranslator> m_translator;
};

void TestMessageWindow::init()
{
    Harness::TestCase::init();
    // Points user settings at the harness's data directory, so settings the boxes write land
    // there.
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    m_registry.reset(new Utils::WindowManager);
    // Turns on the test seam and clears its records and queued answers, so shownBoxes and
    // pendingAnswers start empty in every test.
    MessageWindow::Testing::enable();
    MessageWindow::Testing::reset();
}

void TestMessageWindow::cleanup()
{
    // QCoreApplication keeps only a pointer to an installed translator, not ownership, so it must
    // be removed before reset destroys it.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    m_registry->cbSessionClosed();
    // Flushes the deleteLater calls made when boxes close. The boxes are then gone before the seam
    // is reset and the registry they were registered with is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageWindow::Testing::reset();
    MessageWindow::Testing::enable(false);
    m_registry.reset();
    Harness::TestCase::cleanup();
}

void TestMessageWindow::formAndTexts()
{
    auto* box = new MessageWindow(nullptr, QStringLiteral("Delete contact"),
                                  QStringLiteral("Do you really want to delete this contact?"), false,
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, false,
                                  true, true);
    QCOMPARE(box->windowTitle(), QStringLiteral("Delete contact"));
    QCOMPARE(box->text(), QStringLiteral("Do you really want to delete this contact?"));
    // A plain-text label shows any markup in a message literally rather than rendering it.
    QCOMPARE(box->findChild<QLabel*>(QStringLiteral("messageText"))->textFormat(), Qt::PlainText);
    QVERIFY(box->findChild<QLabel*>(QStringLiteral("icon"))->text().isEmpty());
    QCOMPARE(button(box, QDialogButtonBox::No)->objectName(), QStringLiteral("noButton"));
    QCOMPARE(button(box, QDialogButtonBox::Cancel)->objectName(), QStringLiteral("cancelButton"));
    QCOMPARE(button(box, QDialogButtonBox::Yes)->text(), QStringLiteral("Yes"));
    auto* check = box->findChild<QCheckBox*>(QStringLiteral("newerAskAgain"));
    QCOMPARE(check->text(), QStringLiteral("Never ask again"));
    QVERIFY(!check->isChecked());
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QVERIFY(box->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(box->findChild<QDialog*>(QStringLiteral("messageWindowDialog"))->minimumWidth() >= 350);

    box->setText(QStringLiteral("Changed"));
    QCOMPARE(box->text(), QStringLiteral("Changed"));
    box->setUserData(QVariant(42));
    QCOMPARE(box->userData(), QVariant(42));
    // With false, the result is NonModal whatever the second argument says. With true, the given
    // modality is applied as it stands.
    box->setModality(false, Qt::WindowModal);
    QCOMPARE(box->windowModality(), Qt::NonModal);
    box->setModality(true, Qt::WindowModal);
    QCOMPARE(box->windowModality(), Qt::WindowModal);

    // Puts back the real question so that the saved screenshot shows it rather than "Changed".
    box->setText(QStringLiteral("Do you really want to delete this contact?"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    TestSupport::saveScreenshot(box, QStringLiteral("MessageWindow"));
}

// Each row names the buttons the box has, the answer the seam gives and the signals expected. In
// QDialogButtonBox, Apply has ApplyRole rather than AcceptRole, yet the "Apply" row expects it to
// accept like Yes, OK and Retry. Cancel, Close and Abort have RejectRole and No has NoRole, and
// each of them rejects.
void TestMessageWindow::answerSignals_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("signals_");

    const QStringList accepted{"messageAccepted(0)", "accepted(1,0)", "closed"};
    const QStringList rejected{"messageRejected(0)", "accepted(0,0)", "closed"};
    const Buttons yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
    QTest::newRow("Yes") << yesNo << Answer::clickButton(QDialogButtonBox::Yes) << accepted;
    QTest::newRow("No") << yesNo << Answer::clickButton(QDialogButtonBox::No) << rejected;
    QTest::newRow("OK") << Buttons(QDialogButtonBox::Ok) << Answer::clickButton(QDialogButtonBox::Ok) << accepted;
    QTest::newRow("Apply") << Buttons(QDialogButtonBox::Apply | QDialogButtonBox::Cancel)
                           << Answer::clickButton(QDialogButtonBox::Apply) << accepted;
    QTest::newRow("Cancel") << Buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                            << Answer::clickButton(QDialogButtonBox::Cancel) << rejected;
    QTest::newRow("Close") << Buttons(QDialogButtonBox::Close) << Answer::clickButton(QDialogButtonBox::Close)
                           << rejected;
    QTest::newRow("Retry") << Buttons(QDialogButtonBox::Retry | QDialogButtonBox::Abort)
                           << Answer::clickButton(QDialogButtonBox::Retry) << accepted;
    QTest::newRow("Abort") << Buttons(QDialogButtonBox::Retry | QDialogButtonBox::Abort)
                           << Answer::clickButton(QDialogButtonBox::Abort) << rejected;
    // Discard has DestructiveRole. The test body handles this row on a path of its own.
    QTest::newRow("Discard: a destructive answer rejects nothing")
        << Buttons(QDialogButtonBox::Save | QDialogButtonBox::Discard) << Answer::clickButton(QDialogButtonBox::Discard)
        << QStringList{"closed"};
}

void TestMessageWindow::answerSignals()
{
    QFETCH(Buttons, buttons);
    QFETCH(Answer, answer);
    QFETCH(QStringList, signals_);
    // showQuestion returns at once with the box already shown, so signals are read from the
    // journal rather than from a return value. The QPointer turns null once the box deletes
    // itself.
    MessageWindow* box = MessageWindow::showQuestion(QStringLiteral("Question"), QStringLiteral("Go on?"), false,
                                                     buttons, false, false);
    QPointer<MessageWindow> guard(box);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    if (answer.button == QDialogButtonBox::Discard) {
        // A destructive role neither accepts nor rejects: the box stays until it is closed, which rejects it.
        QVERIFY(MessageWindow::Testing::answer(box, answer));
        // After a Discard click the box is still open and has sent nothing, so closing it is what
        // produces the rejection.
        QVERIFY(box->isVisible());
        QVERIFY(journal->isEmpty());
        box->close();
        QCOMPARE(*journal, (QStringList{"messageRejected(0)", "accepted(0,0)", "closed"}));
    } else {
        QVERIFY(MessageWindow::Testing::answer(box, answer));
        QCOMPARE(*journal, signals_);
    }
    // Deletion is deferred, so QTRY lets the event loop run until the box is destroyed.
    QTRY_VERIFY(guard.isNull());
}

void TestMessageWindow::neverAskAgainIsCarried_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("signals_");
    // A plain close carries the checkbox state too. Setting neverAskAgain by hand on
    // Answer::close() shows it arriving as messageRejected(1) and accepted(0,1).
    Answer closed = Answer::close();
    closed.neverAskAgain = true;
    QTest::newRow("accepted, checked") << Answer::clickButton(QDialogButtonBox::Yes, true)
                                       << QStringList{"messageAccepted(1)", "accepted(1,1)", "closed"};
    QTest::newRow("rejected, checked") << Answer::clickButton(QDialogButtonBox::No, true)
                                       << QStringList{"messageRejected(1)", "accepted(0,1)", "closed"};
    QTest::newRow("accepted, unchecked") << Answer::clickButton(QDialogButtonBox::Yes, false)
                                         << QStringList{"messageAccepted(0)", "accepted(1,0)", "closed"};
    QTest::newRow("closed, checked") << closed << QStringList{"messageRejected(1)", "accepted(0,1)", "closed"};
}

void TestMessageWindow::neverAskAgainIsCarried()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, signals_);
    MessageWindow* box = MessageWindow::showQuestion(QStringLiteral("Call"), QStringLiteral("End the call?"), false,
                                                     QDialogButtonBox::Yes | QDialogButtonBox::No, true, false);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    // Passing true in the fifth argument of showQuestion is what makes the checkbox appear.
    // Without it, the answer's flag would have no checkbox to set.
    QVERIFY(box->isNeverAskAgainShown());
    QVERIFY(QTest::qWaitForWindowExposed(box));
    MessageWindow::Testing::answer(box, answer);
    QCOMPARE(*journal, signals_);
}

void TestMessageWindow::unansweredNonModalBoxIsRejected_data()
{
    QTest::addColumn<bool>("modalFlag");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close-window key") << false << true;
    QTest::newRow("system close") << false << false;
    // A modal-flag box whose clicks nobody reads tells its caller in the same way.
    QTest::newRow("modal flag, close-window key") << true << true;
}

void TestMessageWindow::unansweredNonModalBoxIsRejected()
{
    QFETCH(bool, modalFlag);
    QFETCH(bool, byKey);
    // The first two rows use a warning box. The third row uses a question with its last argument
    // set to true, and it is expected to report the rejection in the same way.
    MessageWindow* box = modalFlag
        ? MessageWindow::showQuestion(QStringLiteral("Question"), QStringLiteral("Go on?"), false,
                                      QDialogButtonBox::Yes | QDialogButtonBox::No, false, true)
        : MessageWindow::showWarning(QStringLiteral("Warning"), QStringLiteral("Disk full"), false,
                                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPointer<MessageWindow> guard(box);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    if (byKey) {
        // A key event reaches only the active window, so the test waits for activation before
        // pressing the key. The system-close path needs only exposure.
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        pressCloseKey(box);
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->close();
    }
    QTRY_VERIFY(guard.isNull());
    // Both ways of closing end in a rejection with a cleared flag, followed by closed.
    QCOMPARE(*journal, (QStringList{"messageRejected(0)", "accepted(0,0)", "closed"}));
}

// result is the QDialog code the function returns, and clicked is the button it writes through its
// pointer argument. An empty answers list means the seam closes the box without any button.
void TestMessageWindow::modalFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("modalFlag");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QList<Answer>>("answers"); // none: the seam closes the box without a button
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("clicked");

    const Buttons yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
    const Buttons okCancel = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("question: Yes") << "question" << true << yesNo
                                   << QList<Answer>{Answer::clickButton(QDialogButtonBox::Yes)} << accepted
                                   << int(QDialogButtonBox::Yes);
    QTest::newRow("question: No") << "question" << true << yesNo
                                  << QList<Answer>{Answer::clickButton(QDialogButtonBox::No)} << rejected
                                  << int(QDialogButtonBox::No);
    // Closing a modal question reports its escape button, No here, while the same close without
    // the modal flag reports NoButton. A modal information box with OK and Cancel likewise reports
    // Cancel.
    QTest::newRow("question: closed, escape button") << "question" << true << yesNo << QList<Answer>{Answer::close()}
                                                     << rejected << int(QDialogButtonBox::No);
    QTest::newRow("question: nobody answers") << "question" << true << yesNo << QList<Answer>{} << rejected
                                              << int(QDialogButtonBox::No);
    QTest::newRow("question, not modal: closed") << "question" << false << yesNo << QList<Answer>{Answer::close()}
                                                 << rejected << int(QDialogButtonBox::NoButton);
    QTest::newRow("question: help, then Yes")
        << "question" << true << (yesNo | QDialogButtonBox::Help)
        << QList<Answer>{Answer::clickButton(QDialogButtonBox::Help), Answer::clickButton(QDialogButtonBox::Yes)}
        << accepted << int(QDialogButtonBox::Yes);
    // Help is recorded without ending the box. The close that follows adds no button of its own,
    // so the function returns Rejected while still reporting Help as the button pressed.
    QTest::newRow("question: help, then closed")
        << "question" << true << (yesNo | QDialogButtonBox::Help)
        << QList<Answer>{Answer::clickButton(QDialogButtonBox::Help), Answer::close()} << rejected
        << int(QDialogButtonBox::Help);
    QTest::newRow("critical: OK") << "critical" << false << Buttons(QDialogButtonBox::Ok)
                                  << QList<Answer>{Answer::clickButton(QDialogButtonBox::Ok)} << accepted
                                  << int(QDialogButtonBox::Ok);
    QTest::newRow("critical: closed") << "critical" << false << Buttons(QDialogButtonBox::Ok)
                                      << QList<Answer>{Answer::close()} << rejected
                                      << int(QDialogButtonBox::NoButton);
    QTest::newRow("information, modal: closed") << "information" << true << okCancel
                                                << QList<Answer>{Answer::close()} << rejected
                                                << int(QDialogButtonBox::Cancel);
    QTest::newRow("information: Cancel") << "information" << false << okCancel
                                         << QList<Answer>{Answer::clickButton(QDialogButtonBox::Cancel)} << rejected
                                         << int(QDialogButtonBox::Cancel);
}

void TestMessageWindow::modalFunctions()
{
    QFETCH(QString, function);
    QFETCH(bool, modalFlag);
    QFETCH(Buttons, buttons);
    QFETCH(QList<Answer>, answers);
    QFETCH(int, result);
    QFETCH(int, clicked);
    // Answers must be queued before the call, because the modal functions do not return until
    // their box is answered. The seam applies queued answers, in order, to each box as it is
    // shown.
    for (const Answer& answer : answers)
        MessageWindow::Testing::queueAnswer(answer);

    // Abort appears in no row, so a function that never writes pressed fails the comparison.
    Button pressed = QDialogButtonBox::Abort; // anything but the expected value
    int returned = -1;
    if (function == QLatin1String("question"))
        returned = MessageWindow::question(QStringLiteral("Question"), QStringLiteral("Go on?"), modalFlag, false,
                                           buttons, &pressed, QDialogButtonBox::No);
    else if (function == QLatin1String("critical"))
        returned = MessageWindow::critical(QStringLiteral("Error"), QStringLiteral("It broke."), false, buttons,
                                           &pressed);
    else
        returned = MessageWindow::information(QStringLiteral("Note"), QStringLiteral("Read this."), false, buttons,
                                              &pressed, true, modalFlag);
    QCOMPARE(returned, result);
    QCOMPARE(int(pressed), clicked);
    // Zero pending answers shows that every queued answer was used up, including both answers in
    // the Help-then-Yes rows.
    QCOMPARE(MessageWindow::Testing::pendingAnswers(), 0);

    const auto shown = MessageWindow::Testing::shownBoxes();
    QCOMPARE(shown.size(), 1);
    // waitedFor and modal are stored with the record at show time, so they tell a function that
    // waits apart from a show function that returns at once.
    QVERIFY(shown.first().waitedFor);
    QCOMPARE(shown.first().modal, modalFlag);
    // The record of the box is read and gone; the box goes on the next pass of the event loop.
    QVERIFY(!MessageWindow::Testing::recordedButton(shown.first().box, nullptr));
    QTRY_VERIFY(shown.first().box.isNull());
}

// Each row compares two or three buttons, and together they fix a preference order. Worked
// through: Cancel, No and Ignore beat OK, OK beats Close, Close beats Abort, Abort beats No to
// All, and No to All beats Discard. Yes with Retry has no escape button at all, so NoButton is
// expected.
void TestMessageWindow::escapeButtons_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("escape");
    QTest::newRow("Cancel before OK") << Buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                                      << int(QDialogButtonBox::Cancel);
    QTest::newRow("Ignore before Abort") << Buttons(QDialogButtonBox::Abort | QDialogButtonBox::Ignore)
                                         << int(QDialogButtonBox::Ignore);
    QTest::newRow("No before OK") << Buttons(QDialogButtonBox::Ok | QDialogButtonBox::No) << int(QDialogButtonBox::No);
    QTest::newRow("OK before Close") << Buttons(QDialogButtonBox::Ok | QDialogButtonBox::Close)
                                     << int(QDialogButtonBox::Ok);
    QTest::newRow("Close before Abort") << Buttons(QDialogButtonBox::Close | QDialogButtonBox::Abort)
                                        << int(QDialogButtonBox::Close);
    QTest::newRow("Abort before No to All") << Buttons(QDialogButtonBox::Abort | QDialogButtonBox::NoToAll)
                                            << int(QDialogButtonBox::Abort);
    QTest::newRow("No to All before Discard") << Buttons(QDialogButtonBox::NoToAll | QDialogButtonBox::Discard)
                                              << int(QDialogButtonBox::NoToAll);
    QTest::newRow("Discard") << Buttons(QDialogButtonBox::Discard | QDialogButtonBox::Save)
                             << int(QDialogButtonBox::Discard);
    QTest::newRow("no escape button") << Buttons(QDialogButtonBox::Yes | QDialogButtonBox::Retry)
                                      << int(QDialogButtonBox::NoButton);
}

void TestMessageWindow::escapeButtons()
{
    QFETCH(Buttons, buttons);
    QFETCH(int, escape);
    MessageWindow::Testing::queueAnswer(Answer::close());
    Button pressed = QDialogButtonBox::Help;
    // Passing NoButton as the last argument leaves the choice of escape button to the box. The
    // close answer then reports whichever button the box picked.
    QCOMPARE(MessageWindow::question(QStringLiteral("Question"), QStringLiteral("Go on?"), true, false, buttons,
                                     &pressed, QDialogButtonBox::NoButton),
             int(QDialog::Rejected));
    // pressed starts as Help, which no row expects, so a value that is never written is caught.
    QCOMPARE(int(pressed), escape);
}

void TestMessageWindow::modalFunctionEndsWhenTheSessionHidesItsBox()
{
    // Nobody answers: the session closes while the function waits.
    MessageWindow::Testing::enable(false);
    QTimer::singleShot(0, m_registry.get(), &Utils::WindowManager::cbSessionClosed);
    Button pressed = QDialogButtonBox::Help;
    QCOMPARE(MessageWindow::information(QStringLiteral("Note"), QStringLiteral("Signed out soon."), false,
                                        QDialogButtonBox::Ok, &pressed, false, false),
             int(QDialog::Rejected));
    QCOMPARE(int(pressed), int(QDialogButtonBox::NoButton));
}

void TestMessageWindow::customAcceptButtonIsRecordedAsNoButton()
{
    auto* box = new MessageWindow(nullptr, QStringLiteral("Update"), QStringLiteral("A new version is ready."), true,
                                  QDialogButtonBox::Cancel, false, false, false);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    // A button added with AcceptRole accepts the box like a standard one. It has no StandardButton
    // value, though, so the seam records it as NoButton.
    QPushButton* later = box->addButton(QStringLiteral("Install later"), QDialogButtonBox::AcceptRole, false);
    QVERIFY(later);
    box->show();
    QVERIFY(MessageWindow::Testing::answer(box, Answer::clickCustomButton(QStringLiteral("Install later"))));
    QCOMPARE(*journal, (QStringList{"messageAccepted(0)", "accepted(1,0)", "closed"}));
    // recorded starts as Help, so an output that is never written fails the NoButton comparison.
    Button recorded = QDialogButtonBox::Help;
    QVERIFY(MessageWindow::Testing::recordedButton(box, &recorded));
    QCOMPARE(recorded, QDialogButtonBox::NoButton);
}

void TestMessageWindow::helpButtonOnlyRecords()
{
    auto* box = new MessageWindow(nullptr, QStringLiteral("Question"), QStringLiteral("Go on?"), true,
                                  QDialogButtonBox::Ok | QDialogButtonBox::Help, false, false, false);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    box->show();
    // A click with HelpRole neither accepts nor rejects: the box stays open and sends no signal.
    // The seam still records Help, and the Help rows in modalFunctions report exactly that record.
    QVERIFY(MessageWindow::Testing::answer(box, Answer::clickButton(QDialogButtonBox::Help)));
    QVERIFY(box->isVisible());
    QVERIFY(journal->isEmpty());
    Button recorded = QDialogButtonBox::NoButton;
    QVERIFY(MessageWindow::Testing::recordedButton(box, &recorded));
    QCOMPARE(recorded, QDialogButtonBox::Help);
    // After Help, OK ends the box normally, with the full accept sequence.
    QVERIFY(MessageWindow::Testing::answer(box, Answer::clickButton(QDialogButtonBox::Ok)));
    QCOMPARE(*journal, (QStringList{"messageAccepted(0)", "accepted(1,0)", "closed"}));
}

void TestMessageWindow::acceptAndCloseIsNoRejection()
{
    MessageWindow* box = MessageWindow::showQuestion(QStringLiteral("Join"), QStringLiteral("Join the meeting?"),
                                                     false, QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->acceptAndClose();
    // acceptAndClose sends messageAccepted and closed but not accepted(...). Code that listens
    // only to accepted sees nothing here.
    QCOMPARE(*journal, (QStringList{"messageAccepted(0)", "closed"}));
}

void TestMessageWindow::informationIsShownAfterItsDelay_data()
{
    QTest::addColumn<int>("delay");
    QTest::newRow("next pass") << 0;
    QTest::newRow("one second") << 1000;
}

void TestMessageWindow::informationIsShownAfterItsDelay()
{
    QFETCH(int, delay);
    QPointer<MessageWindow> box = MessageWindow::showInformation(
        QStringLiteral("Note"), QStringLiteral("Saved."), false, delay, QDialogButtonBox::Ok, true);
    // The box exists at once but stays hidden until its delay has passed. The seam records a box
    // only when it is actually shown, so shownBoxes is still empty.
    QVERIFY(!box->isVisible());
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
    // QTRY's default timeout of five seconds covers the one-second row. The QPointer check guards
    // against the box having been deleted meanwhile.
    QTRY_VERIFY(box && box->isVisible());
    const auto shown = MessageWindow::Testing::shownBoxes();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, MessageWindow::Information);
    QVERIFY(shown.first().neverAskAgainShown);
    // showInformation does not wait for an answer, so its record has waitedFor cleared.
    QVERIFY(!shown.first().waitedFor);
}

void TestMessageWindow::focusedButtonsAndCustomDefault()
{
    MessageWindow* box = MessageWindow::showQuestion(QStringLiteral("Question"), QStringLiteral("Go on?"), false,
                                                     QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    // setFocusedButton returns false for a button the box does not have, and the focus stays where
    // it was.
    QVERIFY(!box->setFocusedButton(QDialogButtonBox::Cancel));
    QVERIFY(box->setFocusedButton(QDialogButtonBox::No));
    QTRY_COMPARE(QApplication::focusWidget(), button(box, QDialogButtonBox::No));
    // Passing true makes the added button the default, which also moves focus away from No, as the
    // next check waits for.
    QPushButton* custom = box->addButton(QStringLiteral("Later"), QDialogButtonBox::RejectRole, true);
    QVERIFY(custom->isDefault());
    QTRY_COMPARE(QApplication::focusWidget(), custom);
    // Only buttons added through addButton are listed, not the standard Yes and No.
    QCOMPARE(box->customButtonTexts(), QStringList{QStringLiteral("Later")});
}

void TestMessageWindow::buttonsAndCheckBoxAreRetranslated()
{
    MessageWindow* box = MessageWindow::showQuestion(
        QStringLiteral("Question"), QStringLiteral("Go on?"), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::RestoreDefaults, true, false);
    // Installs a translator that the test expects to prefix "[de] " to the texts of the
    // Dialogs::MessageWindow context. QTRY gives the box time to react to the language change.
    m_translator.reset(new Harness::MarkingTranslator("Dialogs::MessageWindow", QStringLiteral("[de] "), QString()));
    QCoreApplication::installTranslator(m_translator.get());
    QTRY_COMPARE(button(box, QDialogButtonBox::Yes)->text(), QStringLiteral("[de] Yes"));
    QCOMPARE(button(box, QDialogButtonBox::No)->text(), QStringLiteral("[de] No"));
    // Restore Defaults is checked along with Yes and No, and so is the checkbox, to show that
    // every standard button and the checkbox take the new language.
    QCOMPARE(button(box, QDialogButtonBox::RestoreDefaults)->text(), QStringLiteral("[de] Restore Defaults"));
    QCOMPARE(box->findChild<QCheckBox*>(QStringLiteral("newerAskAgain"))->text(),
             QStringLiteral("[de] Never ask again"));
    // The message comes from the caller, not from a translation, so it keeps its text.
    QCOMPARE(box->text(), QStringLiteral("Go on?"));
}

void TestMessageWindow::seamRecordsWhatWasShown()
{
    MessageWindow* box = MessageWindow::showCritical(QStringLiteral("Error"), QStringLiteral("Server unreachable."),
                                                     true, QDialogButtonBox::Retry | QDialogButtonBox::Cancel);
    // The added Details button does not appear in the recorded buttons, which hold only the
    // standard ones passed to showCritical.
    box->addButton(QStringLiteral("Details"), QDialogButtonBox::ActionRole, false);
    QCOMPARE(MessageWindow::Testing::visibleBoxes(), QList<MessageWindow*>{box});
    const auto shown = MessageWindow::Testing::shownBoxes();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().box.data(), box);
    QCOMPARE(shown.first().title, QStringLiteral("Error"));
    QCOMPARE(shown.first().text, QStringLiteral("Server unreachable."));
    QCOMPARE(shown.first().buttons, Buttons(QDialogButtonBox::Retry | QDialogButtonBox::Cancel));
    QCOMPARE(shown.first().icon, MessageWindow::Critical);
    // The fourth argument of showCritical set alwaysOnTop, and it shows up both in the record and
    // as Qt::WindowStaysOnTopHint on the window.
    QVERIFY(shown.first().alwaysOnTop);
    QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!shown.first().neverAskAgainShown);
    QVERIFY(!shown.first().modal);
    QVERIFY(!shown.first().waitedFor);

    // A queued answer reaches the next box shown, on the next pass of the event loop.
    MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Ok));
    QPointer<MessageWindow> warning = MessageWindow::showWarning(QStringLiteral("Warning"),
                                                                 QStringLiteral("Low disk space."), false,
                                                                 QDialogButtonBox::Ok);
    QCOMPARE(MessageWindow::Testing::shownBoxes().last().icon, MessageWindow::Warning);
    QVERIFY(warning->isVisible());
    QTRY_VERIFY(warning.isNull());
    QCOMPARE(MessageWindow::Testing::visibleBoxes(), QList<MessageWindow*>{box});
}

void TestMessageWindow::seamAnswerWithAMissingButtonCloses()
{
    QPointer<MessageWindow> box = MessageWindow::showQuestion(QStringLiteral("Question"), QStringLiteral("Go on?"),
                                                              false, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                              false, false);
    std::unique_ptr<QStringList> journal(journalOf(box, this));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Retry is not among the box's buttons. The seam then returns false, writes a message to the
    // harness log and closes the box, which counts as a rejection with a cleared flag.
    QVERIFY(!MessageWindow::Testing::answer(box, Answer::clickButton(QDialogButtonBox::Retry)));
    QVERIFY(log().contains(QStringLiteral("has no button to answer with"), 4));
    QCOMPARE(*journal, (QStringList{"messageRejected(0)", "accepted(0,0)", "closed"}));
    QTRY_VERIFY(box.isNull());
}

HARNESS_TEST_MAIN(TestMessageWindow)
#include "tst_message_window.moc"
