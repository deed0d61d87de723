#pragma once

#include "Widgets/window.h"

#include <QDialogButtonBox>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAbstractButton;
class QCloseEvent;
class QDialog;
class QEvent;
class QPushButton;

namespace Ui {
class messageWindowDialog;
}

namespace Dialogs {

// The program's message box: a text, an optional "Never ask again" check box and a centred row of buttons.
//
// A non-modal box (the show... functions) reports the answer through its signals and deletes itself when it
// closes; the modal functions (critical, information, question) wait in the dialog's own event loop and return
// the result together with the standard button that was clicked. Every way of closing answers: a box closed
// without a button is rejected (or, for a box whose clicks a modal function reads, its escape button is
// recorded), and a modal function's wait always ends when its box closes or is hidden.
class MessageWindow : public PopupWindow
{
    Q_OBJECT

public:
    // The kind of message a box was made for by the static functions (the box draws no icon).
    enum Icon { NoIcon, Critical, Warning, Information, Question };
    Q_ENUM(Icon)

    MessageWindow(QWidget* parent, const QString& title, const QString& text, bool reportClickedButton,
                  QDialogButtonBox::StandardButtons buttons, bool alwaysOnTop, bool showNeverAskAgain, bool modal);
    ~MessageWindow() override;

    // Adds a custom button; a default button also gets the keyboard focus.
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role, bool isDefault);
    // Focuses a standard button; false when the box lacks it.
    bool setFocusedButton(QDialogButtonBox::StandardButton button);
    void setModality(bool enable, Qt::WindowModality modality);
    void setText(const QString& text);
    QString text() const;
    QVariant userData() const { return m_userData; }
    void setUserData(const QVariant& data) { m_userData = data; }
    // Reports an acceptance (messageAccepted(false)) and closes the box without a rejection.
    void acceptAndClose();
    // Sets the translated texts of the standard buttons.
    void retranslateButtons();

    QDialogButtonBox::StandardButtons standardButtons() const;
    QStringList customButtonTexts() const;
    bool isNeverAskAgainShown() const;
    Icon icon() const { return m_icon; }
    bool isModalBox() const { return m_modal; }

    void setVisible(bool visible) override;

    // ---- non-modal boxes: return at once; connect to the box's signals before returning to the event loop ----
    static MessageWindow* showCritical(const QString& title, const QString& text, bool alwaysOnTop,
                                       QDialogButtonBox::StandardButtons buttons, QWidget* parent = nullptr);
    static MessageWindow* showWarning(const QString& title, const QString& text, bool alwaysOnTop,
                                      QDialogButtonBox::StandardButtons buttons, QWidget* parent = nullptr);
    // Shown after `delayMs` milliseconds (0: on the next pass of the event loop); returned still hidden.
    static MessageWindow* showInformation(const QString& title, const QString& text, bool alwaysOnTop, int delayMs,
                                          QDialogButtonBox::StandardButtons buttons, bool showNeverAskAgain,
                                          QWidget* parent = nullptr);
    static MessageWindow* showQuestion(const QString& title, const QString& text, bool alwaysOnTop,
                                       QDialogButtonBox::StandardButtons buttons, bool showNeverAskAgain, bool modal,
                                       QWidget* parent = nullptr);

    // ---- modal functions: QDialog::Accepted or QDialog::Rejected; `clicked` (when given) receives the button ----
    static int critical(const QString& title, const QString& text, bool alwaysOnTop,
                        QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton* clicked,
                        QWidget* parent = nullptr);
    static int information(const QString& title, const QString& text, bool alwaysOnTop,
                           QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton* clicked,
                           bool showNeverAskAgain, bool modal, QWidget* parent = nullptr);
    static int question(const QString& title, const QString& text, bool modal, bool alwaysOnTop,
                        QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton* clicked,
                        QDialogButtonBox::StandardButton focusButton, QWidget* parent = nullptr);

    // The test seam of every dialog that goes through the message box: tests answer boxes (a button, a custom
    // button or a close without a button) and read what was shown, so that no test waits on a real dialog.
    class Testing
    {
    public:
        struct Answer
        {
            enum Kind { Button, CustomButton, Close };
            Kind kind = Close;
            QDialogButtonBox::StandardButton button = QDialogButtonBox::NoButton;
            QString customText;
            // Checks "Never ask again" before answering.
            bool neverAskAgain = false;

            static Answer clickButton(QDialogButtonBox::StandardButton button, bool neverAskAgain = false);
            static Answer clickCustomButton(const QString& text, bool neverAskAgain = false);
            static Answer close();
        };

        // One box as it was when it became visible.
        struct Shown
        {
            QPointer<MessageWindow> box;
            QString title;
            QString text;
            QDialogButtonBox::StandardButtons buttons;
            QStringList customButtons;
            MessageWindow::Icon icon = MessageWindow::NoIcon;
            bool neverAskAgainShown = false;
            bool modal = false;       // the box's modal flag
            bool waitedFor = false;   // shown by a modal function, which waits for the answer
            bool alwaysOnTop = false;
        };

        Testing() = delete;

        // Switches the seam on: shown boxes are recorded and answered from the queue; a box that a modal function
        // waits for and that no queued answer is left for is closed without a button on the next pass of the
        // event loop. Off (the default), boxes behave as for the user.
        static void enable(bool on = true);
        static bool isEnabled();
        // Forgets queued answers and shown boxes (the seam stays on or off).
        static void reset();

        // Answers the next boxes that become visible, in order, on the next pass of the event loop.
        static void queueAnswer(const Answer& answer);
        static int pendingAnswers();

        static QList<Shown> shownBoxes();
        // The boxes that are visible now, oldest first.
        static QList<MessageWindow*> visibleBoxes();
        // Answers a box at once; false (logged) when the box lacks the button, which is then closed instead.
        static bool answer(MessageWindow* box, const Answer& answer);
        // The button recorded for a box whose clicks are reported (false when none is recorded).
        static bool recordedButton(const MessageWindow* box, QDialogButtonBox::StandardButton* button);
    };

signals:
    void messageRejected(bool dontAskAgain);
    void messageAccepted(bool dontAskAgain);
    void accepted(bool accepted, bool dontAskAgain);
    void closed();

protected slots:
    void clicked(QAbstractButton* button);
    void closeMessage();
    void newerAskAgainStateChanged(int state);
    void dialogRejected();
    void dialogAccepted();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Shows the box and waits in its dialog's event loop; `activate` also raises it and focuses `focusButton`.
    static int execBox(MessageWindow* box, QDialogButtonBox::StandardButton* clicked, bool activate,
                       QDialogButtonBox::StandardButton focusButton);
    void recordEscapeButton();
    // Ends a modal function's dialog loop as rejected, unless the dialog already finished.
    void endDialogLoop();
    void onShownForTesting();
    // A box a modal function waits for that is still open after a test's answer (a help button) gets the next
    // queued answer, or is closed.
    void continueTestingAnswers();
    // Runs `action` on a later pass of the event loop, once the box is on screen.
    void whenOnScreen(const std::function<void()>& action, int attempt = 0);

    std::unique_ptr<Ui::messageWindowDialog> m_ui;
    QVariant m_userData;
    QDialog* m_dialog = nullptr;
    bool m_neverAskAgain = false;
    bool m_answered = false;
    bool m_modal = false;
    bool m_reportClickedButton = false;
    bool m_alwaysOnTop = false;
    bool m_waitedFor = false;
    Icon m_icon = NoIcon;
};

} // namespace Dialogs
