#pragma once

#include "Widgets/window.h"

#include <memory>

namespace Ui {
class inputWidget;
}

namespace Widgets {

// A one-line text input with OK and Cancel. OK (or Enter) reports the text trimmed of surrounding white space
// and closes the window; it is possible only while accepting is allowed and the trimmed text is not empty.
// Cancel and the close button close without a signal.
class InputWidget : public Widgets::Window
{
    Q_OBJECT

public:
    InputWidget(const QString& text, bool alwaysOnTop, QWidget* parent);
    ~InputWidget() override;

    // Allows or forbids accepting (for instance while the service the text is for is unreachable).
    void setAcceptAllowed(bool allowed);
    bool isAcceptAllowed() const { return m_acceptAllowed; }

signals:
    void accepted(QString text);

private slots:
    void textEdited(QString text);
    void accepted();

protected:
    Ui::inputWidget* form() const { return m_ui.get(); }

private:
    void updateOkButton(const QString& text);

    std::unique_ptr<Ui::inputWidget> m_ui;
    bool m_acceptAllowed = true;
};

// The window in which the user names a new contact group (no name given) or renames one.
class GroupNameInput : public InputWidget
{
    Q_OBJECT

public:
    static const int KMaxNameLength = 256;

    // A null `name` asks for a new group; any other name (even an empty one) renames.
    GroupNameInput(const QString& name, bool alwaysOnTop, QWidget* parent);
    ~GroupNameInput() override;

    bool isAddMode() const { return m_addMode; }
    QString helpContext() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setTexts();

    bool m_addMode;
};

} // namespace Widgets
