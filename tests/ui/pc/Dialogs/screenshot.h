#pragma once

// Saves a picture of a window for the lead when PARLANCE_SCREENSHOT_DIR is set.

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace TestSupport {

inline void saveScreenshot(QWidget* window, const QString& name)
{
    const QString directory = QString::fromLocal8Bit(qgetenv("PARLANCE_SCREENSHOT_DIR"));
    if (directory.isEmpty() || !window)
        return;
    QDir().mkpath(directory);
    window->grab().save(QDir(directory).filePath(name + QLatin1String(".png")));
}

} // namespace TestSupport
