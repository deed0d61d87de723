#pragma once

#include "Widgets/window.h"

#include <memory>

class QEvent;

namespace Ui {
class ConfirmRediVavezodedWindowClose;
}

namespace Dialogs {

// Asked when the user closes the Redi Vavezoded window: closing stops the team call status updates. Yes hides the
// window for good (until it is switched on again in the preferences) and stores whether to ask again next time; No,
// or closing the dialog, leaves everything as it was.
class RediVavezodedCloseDialog : public Widgets::Window
{
    Q_OBJECT

public:
    RediVavezodedCloseDialog(bool alwaysOnTop, QWidget* parent);
    ~RediVavezodedCloseDialog() override;

    // The form's parts (tests and the owner).
    QString warningText() const;
    bool isAlwaysAskChecked() const;
    void setAlwaysAskChecked(bool checked);

signals:
    void accepted();

protected slots:
    void dialogAccepted();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setWarningText();

    std::unique_ptr<Ui::ConfirmRediVavezodedWindowClose> m_ui;
};

} // namespace Dialogs
