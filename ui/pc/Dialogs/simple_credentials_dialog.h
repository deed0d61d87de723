#pragma once

#include "Widgets/window.h"

#include <memory>

class QDialog;

namespace Ui {
class credentialsDialog;
}

namespace Dialogs {

// Asks for a user name and a password (for instance for a proxy that requires authentication). Application
// modal and always on top. It answers exactly once, whatever way it ends: the typed values when OK was pressed
// (or Enter in the password field), two empty strings otherwise - Cancel, the close-window key, the system close,
// Escape, or its deletion when the session closes.
class SimpleCredentialsDialog : public PopupWindow
{
    Q_OBJECT

public:
    SimpleCredentialsDialog(const QString& title, const QString& text, const QString& username,
                            const QString& password, bool alwaysOnTop);
    ~SimpleCredentialsDialog() override;

    QString username() const;
    QString password() const;

    bool canClose() override;

signals:
    void credentialsProvided(QString username, QString password);

protected slots:
    void onClicked();

private:
    void provide();

    std::unique_ptr<Ui::credentialsDialog> m_ui;
    QDialog* m_dialog = nullptr;
    bool m_okPressed = false;
    bool m_provided = false;
};

} // namespace Dialogs
