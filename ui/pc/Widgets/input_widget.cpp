/*
 * Provides a one-line text window and a contact-group naming window built on it. Edits and
 * toggling setAcceptAllowed both update the OK button through updateOkButton. Accepting through OK
 * or Enter checks the same rule again and emits the trimmed text before closing. GroupNameInput
 * picks "add" or "edit" wording from whether the given name is null and caps its length, keeping
 * the initial selection.
 */
#include "input_widget.h"

#include "ui_input_widget.h"

#include "Utils/logging.h"

#include <QEvent>
#include <QPushButton>

namespace Widgets {

InputWidget::InputWidget(const QString& text, bool alwaysOnTop, QWidget* parent)
    : Widgets::Window(parent, alwaysOnTop, true)
    , m_ui(new Ui::inputWidget)
{
    m_ui->setupUi(this);
    // The customize hint makes only the listed title-bar buttons appear, so the window shows a
    // close button and nothing else.
    applyWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, true);

    m_ui->nameEdit->setFocus();
    m_ui->nameEdit->setText(text);
    // Selecting the initial text lets the first keystroke replace it.
    m_ui->nameEdit->selectAll();
    // Sets the initial button state, since textEdited fires only for user edits.
    updateOkButton(text);

    CONNECT4(m_ui->nameEdit, SIGNAL(textEdited(QString)), this, SLOT(textEdited(QString)));
    CONNECT4(m_ui->nameEdit, SIGNAL(returnPressed()), this, SLOT(accepted()));
    CONNECT4(m_ui->buttonBox, SIGNAL(accepted()), this, SLOT(accepted()));
    CONNECT4(m_ui->buttonBox, SIGNAL(rejected()), this, SLOT(close()));
}

InputWidget::~InputWidget() = default;

void InputWidget::setAcceptAllowed(bool allowed)
{
    // Returning early keeps repeated calls with the same value from touching the button.
    if (m_acceptAllowed == allowed)
        return;
    m_acceptAllowed = allowed;
    updateOkButton(m_ui->nameEdit->text());
}

void InputWidget::textEdited(QString text)
{
    updateOkButton(text);
}

void InputWidget::accepted()
{
    // Example: "  Team  " is emitted as "Team", and text made only of spaces is refused.
    const QString text = m_ui->nameEdit->text().trimmed();
    if (!m_acceptAllowed || text.isEmpty())
        return;
    emit accepted(text);
    close();
}

void InputWidget::updateOkButton(const QString& text)
{
    // The button box may have no OK button; nothing is enabled then.
    if (QPushButton* ok = m_ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(m_acceptAllowed && !text.trimmed().isEmpty());
}

GroupNameInput::GroupNameInput(const QString& name, bool alwaysOnTop, QWidget* parent)
    : InputWidget(name, alwaysOnTop, parent)
    , m_addMode(name.isNull())
{
    // Setting the limit drops the selection: keep it as the input made it.
    QLineEdit* edit = form()->nameEdit;
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectedText().size();
    edit->setMaxLength(KMaxNameLength);
    // selectionStart is -1 when nothing is selected, and then no selection is restored.
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    setTexts();
}

GroupNameInput::~GroupNameInput() = default;

QString GroupNameInput::helpContext()
{
    return QStringLiteral("addGroup");
}

void GroupNameInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setTexts();
    InputWidget::changeEvent(event);
}

void GroupNameInput::setTexts()
{
    if (m_addMode) {
        setTitle(tr("Add Group"));
        form()->nameLabel->setText(tr("Enter a group name"));
    } else {
        setTitle(tr("Edit Group"));
        form()->nameLabel->setText(tr("Edit group name"));
    }
}

} // namespace Widgets
