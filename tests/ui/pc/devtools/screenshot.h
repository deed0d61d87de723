#pragma once

// Saves a picture of a window for the lead when PARLANCE_SCREENSHOT_DIR is set.

#include <QDir>
#include <QQuickWindow>
#include <QString>

namespace TestSupport {

inline void saveScreenshot(QQuickWindow* window, const QString& name)
{
    const QString directory = QString::fromLocal8Bit(qgetenv("PARLANCE_SCREENSHOT_DIR"));
    if (directory.isEmpty() || !window)
        return;
    QDir().mkpath(directory);
    window->grabWindow().save(QDir(directory).filePath(name + QLatin1String(".png")));
}

} // namespace TestSupport
