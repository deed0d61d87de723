#pragma once

#include <QObject>

class QWidget;

namespace Utils {

// The registry of the program's widget windows: closes them at sign-out and exit,
// hides and deletes them when the session closes.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    WindowManager() = default;

    // Registers a top-level widget window; other widgets are ignored.
    void registerWindow(QWidget* widget);

signals:
    void hideWindows();
    void closeWindows();
    void deleteWindows();

public slots:
    void cbSessionClosed();
    void cbSigningOut();
};

} // namespace Utils
