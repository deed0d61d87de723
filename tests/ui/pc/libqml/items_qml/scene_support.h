#pragma once

// What the item and control scene suites share: the program's QML types, a record of Qt's messages so a scene
// fails on any QML warning, and the screenshots.

#include "libqml/style.h"
#include "libqml/window/qml_window.h"
#include "qml_type_registration.h"
#include "Utils/shared_qml_engine.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml>

namespace SceneSupport {

// The program's QML types, registered as the program registers them.
inline void registerTypes()
{
    registerQmlTypes();
}

// Records Qt's messages while it lives; a scene test fails on any warning.
class MessageRecord
{
public:
    MessageRecord()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageRecord::handle);
    }
    ~MessageRecord()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    MessageRecord(const MessageRecord&) = delete;
    MessageRecord& operator=(const MessageRecord&) = delete;

    QStringList warnings() const
    {
        QMutexLocker lock(&m_mutex);
        return m_warnings;
    }
    QStringList debugLines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_debug;
    }
    // Forgets the warnings that contain `piece` (provoked on purpose); returns how many there were.
    int take(const QString& piece)
    {
        QMutexLocker lock(&m_mutex);
        int taken = 0;
        for (int i = m_warnings.size() - 1; i >= 0; --i) {
            if (m_warnings.at(i).contains(piece)) {
                m_warnings.removeAt(i);
                ++taken;
            }
        }
        return taken;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_warnings.clear();
        m_debug.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_current) {
            QMutexLocker lock(&s_current->m_mutex);
            if (type == QtDebugMsg || type == QtInfoMsg)
                s_current->m_debug.append(message);
            else
                s_current->m_warnings.append(message);
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    inline static MessageRecord* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_warnings;
    QStringList m_debug;
};

// Saves the window's picture as <name>.png when PARLANCE_SCREENSHOT_DIR is set.
inline bool screenshot(QQuickWindow* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    return window->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace SceneSupport
