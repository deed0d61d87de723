#include "windowmanager.h"

#include "logging.h"

#include <QWidget>

namespace Utils {

void WindowManager::registerWindow(QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return;
    CONNECT4(this, SIGNAL(hideWindows()), widget, SLOT(hide()));
    CONNECT4(this, SIGNAL(deleteWindows()), widget, SLOT(deleteLater()));
    CONNECT4(this, SIGNAL(closeWindows()), widget, SLOT(close()));
}

void WindowManager::cbSessionClosed()
{
    emit hideWindows();
    emit deleteWindows();
}

void WindowManager::cbSigningOut()
{
    emit closeWindows();
}

} // namespace Utils
