/*
 * Builds a confirmation window from its generated form, with Yes wired to dialogAccepted and No to
 * a plain close. Yes stores the checkbox under a user setting, emits accepted and closes, while No
 * changes nothing. The warning text is composed in code and composed again after a language
 * change.
 */
#include "Dialogs/redi_vavezoded_close_dialog.h"

#include "ui_redi_vavezoded_close_dialog.h"

#include "Utils/logging.h"

#include <Orbic/Settings.h>

#include <QEvent>

namespace Dialogs {

RediVavezodedCloseDialog::RediVavezodedCloseDialog(bool alwaysOnTop, QWidget* parent)
    : Widgets::Window(parent, alwaysOnTop, true)
    , m_ui(new Ui::ConfirmRediVavezodedWindowClose)
{
    m_ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    // The label is two translated sentences joined by a blank line, so the text from the form is
    // replaced here.
    setWarningText();
    CONNECT4(m_ui->yesButton, SIGNAL(clicked()), this, SLOT(dialogAccepted()));
    CONNECT4(m_ui->noButton, SIGNAL(clicked()), this, SLOT(close()));
}

RediVavezodedCloseDialog::~RediVavezodedCloseDialog() = default;

QString RediVavezodedCloseDialog::warningText() const
{
    return m_ui->label->text();
}

bool RediVavezodedCloseDialog::isAlwaysAskChecked() const
{
    return m_ui->alwaysAskCheckBox->isChecked();
}

void RediVavezodedCloseDialog::setAlwaysAskChecked(bool checked)
{
    m_ui->alwaysAskCheckBox->setChecked(checked);
}

void RediVavezodedCloseDialog::setWarningText()
{
    m_ui->label->setText(tr("By closing this window, you will no longer be able to receive team call status updates. "
                            "To open the window again, go to Preferences > Redi Vavezoded.")
                         + QStringLiteral("\n\n") + tr("Are you sure you want to close the window?"));
}

void RediVavezodedCloseDialog::dialogAccepted()
{
    // Stored before accepted is emitted, so a receiver reading the setting sees the new value.
    Orbic::Settings(Orbic::Settings::UserSettings)
        .setValue(QStringLiteral("settings/closeRediVavezodedWindow"), m_ui->alwaysAskCheckBox->isChecked());
    emit accepted();
    close();
}

void RediVavezodedCloseDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts back the form's own label text; setWarningText overwrites it again.
        m_ui->retranslateUi(this);
        setWarningText();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
