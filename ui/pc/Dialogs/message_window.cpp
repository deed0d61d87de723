/*
 * A message box built from a frameless dialog placed inside a popup window, with two ways to be
 * used. The show... functions return at once and report through signals. The modal functions call
 * execBox, which runs the dialog's event loop and then takes the clicked standard button from a
 * map keyed by the box's address. Every close funnels through closeEvent: an unanswered box
 * records its escape button or emits the rejection signals, then endDialogLoop stops any waiting
 * exec. When the test seam is enabled, setVisible records each newly shown box and answers it from
 * a queue on later event-loop passes.
 */
#include "message_window.h"

#include "ui_message_window_dialog.h"

#include "Utils/logging.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

namespace Dialogs {

namespace {

// The buttons the modal functions read back, by box.
QMap<const MessageWindow*, QDialogButtonBox::StandardButton>& clickedButtons()
{
    // Entries are written by clicked and recordEscapeButton and taken by execBox. The constructor
    // and destructor also remove entries. Keys are plain addresses and are never dereferenced, so
    // an entry can outlive its box.
    static QMap<const MessageWindow*, QDialogButtonBox::StandardButton> record;
    return record;
}

// Shared by every box; Testing::reset clears the two lists but leaves enabled unchanged.
struct TestingState
{
    bool enabled = false;
    QList<MessageWindow::Testing::Answer> answers;
    QList<MessageWindow::Testing::Shown> shown;
};

TestingState& testing()
{
    static TestingState state;
    return state;
}

// Lets a test name a custom button "Retry" when its text is "&Retry".
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

MessageWindow::MessageWindow(QWidget* parent, const QString& title, const QString& text, bool reportClickedButton,
                             QDialogButtonBox::StandardButtons buttons, bool alwaysOnTop, bool showNeverAskAgain,
                             bool modal)
    : PopupWindow(alwaysOnTop, parent)
    , m_ui(new Ui::messageWindowDialog)
    , m_modal(modal)
    , m_reportClickedButton(reportClickedButton)
    , m_alwaysOnTop(alwaysOnTop)
{
    // A box made at the address of an earlier one must not read that one's answer.
    clickedButtons().remove(this);

    setCanMinimize(false);
    setCanMaximize(false);
    if (modal)
        setWindowModality(Qt::ApplicationModal);

    // Created without a parent and deleted explicitly in the destructor.
    m_dialog = new QDialog;
    m_ui->setupUi(m_dialog);

    m_ui->messageText->setText(text);
    m_dialog->setMinimumSize(350, 0);
    m_ui->buttonBox->setStandardButtons(buttons);

    m_ui->newerAskAgain->setVisible(showNeverAskAgain);
    m_ui->newerAskAgain->setChecked(false);
    m_ui->newerAskAgain->setText(tr("Never ask again"));

    // Closing deletes the box, so callers that hold the pointer past a close (execBox, the test
    // seam) track it with QPointer.
    setAttribute(Qt::WA_DeleteOnClose, true);

    if (QPushButton* no = m_ui->buttonBox->button(QDialogButtonBox::No))
        no->setObjectName(QStringLiteral("noButton"));
    if (QPushButton* cancel = m_ui->buttonBox->button(QDialogButtonBox::Cancel))
        cancel->setObjectName(QStringLiteral("cancelButton"));

    setTitle(title);
    setContentWidget(m_dialog, 0);
    setResizable(false);

    // The dialogAccepted/dialogRejected connections come before the close connections. This lets
    // m_answered be set before closeEvent runs, so a button answer is never followed by a second
    // rejection.
    CONNECT4(m_ui->buttonBox, SIGNAL(accepted()), m_dialog, SLOT(accept()));
    CONNECT4(m_ui->buttonBox, SIGNAL(rejected()), m_dialog, SLOT(reject()));
    CONNECT4(m_dialog, SIGNAL(accepted()), this, SLOT(dialogAccepted()));
    CONNECT4(m_dialog, SIGNAL(rejected()), this, SLOT(dialogRejected()));
    CONNECT4(m_dialog, SIGNAL(accepted()), this, SLOT(close()));
    CONNECT4(m_dialog, SIGNAL(rejected()), this, SLOT(close()));
    // Connected after the accepted/rejected wiring and only for boxes a modal function reads. A
    // custom button records NoButton, and a later click overwrites an earlier one.
    if (reportClickedButton)
        CONNECT4(m_ui->buttonBox, SIGNAL(clicked(QAbstractButton*)), this, SLOT(clicked(QAbstractButton*)));
    // The button box itself lets an apply role do nothing: here it accepts, like the accept and yes roles.
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, m_dialog, [this](QAbstractButton* button) {
        if (m_ui->buttonBox->buttonRole(button) == QDialogButtonBox::ApplyRole)
            m_dialog->accept();
    });
    CONNECT4(m_ui->newerAskAgain, SIGNAL(stateChanged(int)), this, SLOT(newerAskAgainStateChanged(int)));

    adjustSize();
    // Replaces the standard texts the button box set in setStandardButtons with this class's
    // translations.
    retranslateButtons();
}

MessageWindow::~MessageWindow()
{
    // A modal function reads its box's entry before the box goes; nobody reads the entries of other boxes.
    if (!m_waitedFor)
        clickedButtons().remove(this);
    // The dialog is deleted here, so the map entry removal above must not depend on it.
    delete m_dialog;
    m_dialog = nullptr;
}

QPushButton* MessageWindow::addButton(const QString& text, QDialogButtonBox::ButtonRole role, bool isDefault)
{
    // Returns null when the button box rejects the role, and then nothing is focused.
    QPushButton* button = m_ui->buttonBox->addButton(text, role);
    if (button && isDefault) {
        button->setDefault(true);
        button->setFocus(Qt::OtherFocusReason);
    }
    return button;
}

bool MessageWindow::setFocusedButton(QDialogButtonBox::StandardButton button)
{
    QPushButton* target = m_ui->buttonBox->button(button);
    if (!target)
        return false;
    target->setFocus();
    return true;
}

void MessageWindow::setModality(bool enable, Qt::WindowModality modality)
{
    // With enable false the modality argument is ignored.
    setWindowModality(enable ? modality : Qt::NonModal);
}

void MessageWindow::setText(const QString& text)
{
    m_ui->messageText->setText(text);
}

QString MessageWindow::text() const
{
    return m_ui->messageText->text();
}

void MessageWindow::acceptAndClose()
{
    // The acceptance is the answer: the close that follows is no rejection.
    m_answered = true;
    // Always passes false, regardless of the check box, and emits only messageAccepted, not
    // accepted(bool, bool).
    emit messageAccepted(false);
    close();
}

void MessageWindow::retranslateButtons()
{
    // QT_TR_NOOP marks the strings for extraction only; tr in the loop translates them at run time
    // in this class's context.
    static const struct
    {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } texts[] = {
        {QDialogButtonBox::Ok, QT_TR_NOOP("OK")},
        {QDialogButtonBox::Open, QT_TR_NOOP("Open")},
        {QDialogButtonBox::Save, QT_TR_NOOP("Save")},
        {QDialogButtonBox::Cancel, QT_TR_NOOP("Cancel")},
        {QDialogButtonBox::Close, QT_TR_NOOP("Close")},
        {QDialogButtonBox::Discard, QT_TR_NOOP("Discard")},
        {QDialogButtonBox::Apply, QT_TR_NOOP("Apply")},
        {QDialogButtonBox::Reset, QT_TR_NOOP("Reset")},
        {QDialogButtonBox::RestoreDefaults, QT_TR_NOOP("Restore Defaults")},
        {QDialogButtonBox::SaveAll, QT_TR_NOOP("Save All")},
        {QDialogButtonBox::Yes, QT_TR_NOOP("Yes")},
        {QDialogButtonBox::YesToAll, QT_TR_NOOP("Yes to All")},
        {QDialogButtonBox::No, QT_TR_NOOP("No")},
        {QDialogButtonBox::NoToAll, QT_TR_NOOP("No to All")},
        {QDialogButtonBox::Abort, QT_TR_NOOP("Abort")},
        {QDialogButtonBox::Retry, QT_TR_NOOP("Retry")},
        {QDialogButtonBox::Ignore, QT_TR_NOOP("Ignore")},
        {QDialogButtonBox::Help, QT_TR_NOOP("Help")},
    };
    // Only standard buttons the box actually has are relabelled; custom buttons keep their text.
    for (const auto& entry : texts) {
        if (QPushButton* button = m_ui->buttonBox->button(entry.button))
            button->setText(tr(entry.text));
    }
}

QDialogButtonBox::StandardButtons MessageWindow::standardButtons() const
{
    return m_ui->buttonBox->standardButtons();
}

QStringList MessageWindow::customButtonTexts() const
{
    QStringList texts;
    const QList<QAbstractButton*> buttons = m_ui->buttonBox->buttons();
    for (QAbstractButton* button : buttons) {
        // standardButton returns NoButton for a button added with addButton, which is how custom
        // buttons are told apart.
        if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::NoButton)
            texts.append(button->text());
    }
    return texts;
}

bool MessageWindow::isNeverAskAgainShown() const
{
    // isHidden rather than isVisible, so the answer is true even before the box itself is on
    // screen.
    return !m_ui->newerAskAgain->isHidden();
}

void MessageWindow::setVisible(bool visible)
{
    // Read before the base call, so the test hook fires only on a hidden-to-visible change, not on
    // a repeated show.
    const bool wasVisible = isVisible();
    // Hiding a waited-for box must end the modal function's exec, or the caller would wait on an
    // invisible box.
    if (!visible && m_waitedFor)
        endDialogLoop();
    PopupWindow::setVisible(visible);
    if (visible) {
        move(pos());
        if (!wasVisible && testing().enabled)
            onShownForTesting();
    }
}

void MessageWindow::clicked(QAbstractButton* button)
{
    m_answered = true;
    clickedButtons()[this] = m_ui->buttonBox->standardButton(button);
}

void MessageWindow::closeMessage()
{
    close();
}

void MessageWindow::newerAskAgainStateChanged(int state)
{
    // Only a full check counts; a partially checked state reads as false.
    m_neverAskAgain = state == Qt::Checked;
}

void MessageWindow::dialogRejected()
{
    m_answered = true;
    emit messageRejected(m_neverAskAgain);
    emit accepted(false, m_neverAskAgain);
}

void MessageWindow::dialogAccepted()
{
    m_answered = true;
    emit messageAccepted(m_neverAskAgain);
    emit accepted(true, m_neverAskAgain);
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    // False after a title-bar close or a close from code. Example: closing a question(...) box
    // with Yes|No and modal true records No; the same close on a critical(...) box, which passes
    // modal false, emits messageRejected and accepted(false, ...) instead.
    if (!m_answered) {
        // A box whose clicks a modal function reads answers with its escape button; any other box tells its
        // caller through the rejection signals.
        if (m_modal && m_reportClickedButton)
            recordEscapeButton();
        else
            dialogRejected();
    }
    // Runs after the answer has been reported, so a waiting exec returns with the map entry
    // already set.
    endDialogLoop();
    emit closed();
    PopupWindow::closeEvent(event);
}

void MessageWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->newerAskAgain->setText(tr("Never ask again"));
        retranslateButtons();
    }
    PopupWindow::changeEvent(event);
}

bool MessageWindow::event(QEvent* event)
{
    const bool handled = PopupWindow::event(event);
    // The button box hears of the change after this window and puts its own texts back: ours go on top again.
    if (event->type() == QEvent::LanguageChange)
        retranslateButtons();
    return handled;
}

void MessageWindow::recordEscapeButton()
{
    // The first button the box has wins: Ok|Cancel records Cancel, Yes|No records No. A box with
    // only Yes records nothing, and execBox then hands back NoButton from the default value of
    // take.
    static const QDialogButtonBox::StandardButton escapeOrder[] = {
        QDialogButtonBox::Cancel, QDialogButtonBox::Ignore, QDialogButtonBox::No,      QDialogButtonBox::Ok,
        QDialogButtonBox::Close,  QDialogButtonBox::Abort,  QDialogButtonBox::NoToAll, QDialogButtonBox::Discard,
    };
    for (QDialogButtonBox::StandardButton button : escapeOrder) {
        if (m_ui->buttonBox->button(button)) {
            clickedButtons()[this] = button;
            m_answered = true;
            return;
        }
    }
}

void MessageWindow::endDialogLoop()
{
    // Only a modal function's still-running dialog needs ending; a dialog that finished through
    // accept or reject is already hidden.
    if (!m_waitedFor || !m_dialog || m_dialog->isHidden())
        return;
    // The answer (if any) has been reported already: only the waiting ends here.
    const QSignalBlocker blocker(m_dialog);
    m_dialog->done(QDialog::Rejected);
}

int MessageWindow::execBox(MessageWindow* box, QDialogButtonBox::StandardButton* clicked, bool activate,
                           QDialogButtonBox::StandardButton focusButton)
{
    // Kept as a plain pointer for the map lookup, because the box may be deleted while exec runs.
    const MessageWindow* key = box;
    QPointer<MessageWindow> guard(box);
    QPointer<QDialog> dialog(box->m_dialog);
    box->m_waitedFor = true;
    box->show();
    if (activate) {
        box->raise();
        box->activateWindow();
        box->setFocusedButton(focusButton);
    }
    // If the dialog is already gone, the wait is skipped and the call counts as rejected.
    const int result = dialog ? dialog->exec() : int(QDialog::Rejected);
    // m_waitedFor is reset only on a live box; otherwise a later hide would try to end a loop that
    // is no longer running.
    if (guard)
        guard->m_waitedFor = false;
    // Read by the box's address only: the box may already be gone.
    const QDialogButtonBox::StandardButton button = clickedButtons().take(key);
    if (clicked)
        *clicked = button;
    // Any other result code, including one from a custom done() call, is reported as Rejected.
    return result == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
}

MessageWindow* MessageWindow::showCritical(const QString& title, const QString& text, bool alwaysOnTop,
                                           QDialogButtonBox::StandardButtons buttons, QWidget* parent)
{
    // Reports no clicked button, is never modal, and deletes itself when closed.
    auto* box = new MessageWindow(parent, title, text, false, buttons, alwaysOnTop, false, false);
    box->m_icon = Critical;
    box->showAndActivate();
    return box;
}

MessageWindow* MessageWindow::showWarning(const QString& title, const QString& text, bool alwaysOnTop,
                                          QDialogButtonBox::StandardButtons buttons, QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, false, buttons, alwaysOnTop, false, false);
    box->m_icon = Warning;
    box->showAndActivate();
    return box;
}

MessageWindow* MessageWindow::showInformation(const QString& title, const QString& text, bool alwaysOnTop,
                                              int delayMs, QDialogButtonBox::StandardButtons buttons,
                                              bool showNeverAskAgain, QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, false, buttons, alwaysOnTop, showNeverAskAgain, false);
    box->m_icon = Information;
    // With the box as context, the timer is dropped if the box is deleted before it fires.
    QTimer::singleShot(delayMs, box, &MessageWindow::showAndActivate);
    return box;
}

MessageWindow* MessageWindow::showQuestion(const QString& title, const QString& text, bool alwaysOnTop,
                                           QDialogButtonBox::StandardButtons buttons, bool showNeverAskAgain,
                                           bool modal, QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, false, buttons, alwaysOnTop, showNeverAskAgain, modal);
    box->m_icon = Question;
    box->showAndActivate();
    return box;
}

int MessageWindow::critical(const QString& title, const QString& text, bool alwaysOnTop,
                            QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton* clicked,
                            QWidget* parent)
{
    // Passes modal false, so a close without a button emits the rejection signals, and `clicked`
    // receives NoButton.
    auto* box = new MessageWindow(parent, title, text, true, buttons, alwaysOnTop, false, false);
    box->m_icon = Critical;
    return execBox(box, clicked, false, QDialogButtonBox::NoButton);
}

int MessageWindow::information(const QString& title, const QString& text, bool alwaysOnTop,
                               QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton* clicked,
                               bool showNeverAskAgain, bool modal, QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, true, buttons, alwaysOnTop, showNeverAskAgain, modal);
    box->m_icon = Information;
    return execBox(box, clicked, false, QDialogButtonBox::NoButton);
}

int MessageWindow::question(const QString& title, const QString& text, bool modal, bool alwaysOnTop,
                            QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton* clicked,
                            QDialogButtonBox::StandardButton focusButton, QWidget* parent)
{
    auto* box = new MessageWindow(parent, title, text, true, buttons, alwaysOnTop, false, modal);
    box->m_icon = Question;
    // Only question raises and activates its box and moves the focus; a focusButton the box lacks
    // is ignored.
    return execBox(box, clicked, true, focusButton);
}

// ---- test seam -------------------------------------------------------------------------------------------------

void MessageWindow::onShownForTesting()
{
    // The snapshot is taken at the moment of showing, before any queued answer changes the box.
    TestingState& state = testing();
    Testing::Shown shown;
    shown.box = this;
    shown.title = windowTitle();
    shown.text = text();
    shown.buttons = standardButtons();
    shown.customButtons = customButtonTexts();
    shown.icon = m_icon;
    shown.neverAskAgainShown = isNeverAskAgainShown();
    shown.modal = m_modal;
    shown.waitedFor = m_waitedFor;
    shown.alwaysOnTop = m_alwaysOnTop;
    state.shown.append(shown);

    // Answers are used first in, first out, one for each box that becomes visible, whether or not
    // a modal function waits for it.
    if (!state.answers.isEmpty()) {
        const Testing::Answer answer = state.answers.takeFirst();
        whenOnScreen([this, answer]() {
            Testing::answer(this, answer);
            continueTestingAnswers();
        });
    } else if (m_waitedFor) {
        // Without this, a modal function in a test with an empty queue would block forever.
        whenOnScreen([this]() { Testing::answer(this, Testing::Answer::close()); });
    }
}

void MessageWindow::whenOnScreen(const std::function<void()>& action, int attempt)
{
    // Answering a box the window system has not put on screen yet would leave it a pending activation of a
    // window that is gone; a box that never shows up is answered after two seconds all the same.
    const bool onScreen = windowHandle() && windowHandle()->isExposed();
    // 200 attempts at 10 ms each give the two-second limit.
    if (onScreen || attempt >= 200) {
        // Even an exposed box is answered on a later pass, so a modal function's exec is already
        // running when the click arrives.
        QTimer::singleShot(0, this, action);
        return;
    }
    // The lambda captures `this` with the box as the timer's context, so the retries stop if the
    // box is deleted.
    QTimer::singleShot(10, this, [this, action, attempt]() { whenOnScreen(action, attempt + 1); });
}

void MessageWindow::continueTestingAnswers()
{
    // Stops once the answer has ended the wait, for example after Yes; a Help click leaves the
    // dialog open and continues the chain.
    if (!m_waitedFor || !isVisible() || !m_dialog || m_dialog->isHidden())
        return;
    TestingState& state = testing();
    // An empty queue closes the box, which ends the modal function's wait.
    const Testing::Answer next = state.answers.isEmpty() ? Testing::Answer::close() : state.answers.takeFirst();
    whenOnScreen([this, next]() {
        Testing::answer(this, next);
        continueTestingAnswers();
    });
}

MessageWindow::Testing::Answer MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::StandardButton button,
                                                                           bool neverAskAgain)
{
    Answer answer;
    answer.kind = Button;
    answer.button = button;
    answer.neverAskAgain = neverAskAgain;
    return answer;
}

MessageWindow::Testing::Answer MessageWindow::Testing::Answer::clickCustomButton(const QString& text,
                                                                                 bool neverAskAgain)
{
    Answer answer;
    answer.kind = CustomButton;
    answer.customText = text;
    answer.neverAskAgain = neverAskAgain;
    return answer;
}

MessageWindow::Testing::Answer MessageWindow::Testing::Answer::close()
{
    // A default Answer has the kind Close.
    return Answer();
}

void MessageWindow::Testing::enable(bool on)
{
    testing().enabled = on;
}

bool MessageWindow::Testing::isEnabled()
{
    return testing().enabled;
}

void MessageWindow::Testing::reset()
{
    testing().answers.clear();
    testing().shown.clear();
}

void MessageWindow::Testing::queueAnswer(const Answer& answer)
{
    testing().answers.append(answer);
}

int MessageWindow::Testing::pendingAnswers()
{
    return testing().answers.size();
}

QList<MessageWindow::Testing::Shown> MessageWindow::Testing::shownBoxes()
{
    return testing().shown;
}

QList<MessageWindow*> MessageWindow::Testing::visibleBoxes()
{
    QList<MessageWindow*> boxes;
    // A box shown, hidden and shown again appears several times in `shown`; it is listed once
    // here. Deleted boxes have a null QPointer and are skipped.
    for (const Shown& shown : qAsConst(testing().shown)) {
        if (shown.box && shown.box->isVisible() && !boxes.contains(shown.box.data()))
            boxes.append(shown.box.data());
    }
    return boxes;
}

bool MessageWindow::Testing::recordedButton(const MessageWindow* box, QDialogButtonBox::StandardButton* button)
{
    // Finds an entry only between the click and execBox taking it, or until the box's constructor
    // or destructor removes it.
    const auto it = clickedButtons().constFind(box);
    if (it == clickedButtons().constEnd())
        return false;
    if (button)
        *button = it.value();
    return true;
}

bool MessageWindow::Testing::answer(MessageWindow* box, const Answer& answer)
{
    if (!box)
        return false;
    // Checked before the click, so stateChanged has already set m_neverAskAgain by the time
    // dialogAccepted emits it.
    if (answer.neverAskAgain)
        box->m_ui->newerAskAgain->setChecked(true);
    QAbstractButton* target = nullptr;
    if (answer.kind == Answer::Button) {
        target = box->m_ui->buttonBox->button(answer.button);
    } else if (answer.kind == Answer::CustomButton) {
        const QList<QAbstractButton*> buttons = box->m_ui->buttonBox->buttons();
        for (QAbstractButton* button : buttons) {
            // There is no break, so with two matching texts the last button is the one clicked.
            if (withoutMnemonic(button->text()) == withoutMnemonic(answer.customText))
                target = button;
        }
    } else {
        // A Close answer goes through closeEvent just as a title-bar close does.
        box->close();
        return true;
    }
    if (!target) {
        APP_LOG(4) << "The box \"" << box->windowTitle() << "\" has no button to answer with ("
                   << (answer.kind == Answer::Button ? QString::number(int(answer.button)) : answer.customText)
                   << "); it is closed instead";
        box->close();
        return false;
    }
    // A real click, so it travels through the button box's signals exactly as a user's click
    // would.
    target->click();
    return true;
}

} // namespace Dialogs
