#pragma once

// Records Qt's warnings and errors while it lives (QML warnings among them), so that a scene test can fail on any.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace TestSupport {

class QtWarningCapture
{
public:
    QtWarningCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&QtWarningCapture::handle);
    }
    ~QtWarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QtWarningCapture(const QtWarningCapture&) = delete;
    QtWarningCapture& operator=(const QtWarningCapture&) = delete;

    // Warnings, criticals and fatals, in order.
    QStringList warnings() const
    {
        QMutexLocker lock(&m_mutex);
        return m_warnings;
    }
    // Forgets the warnings that contain `piece` (the ones a test provokes on purpose); returns how many.
    int take(const QString& piece)
    {
        QMutexLocker lock(&m_mutex);
        const int before = m_warnings.size();
        m_warnings.erase(std::remove_if(m_warnings.begin(), m_warnings.end(),
                                        [&piece](const QString& text) { return text.contains(piece); }),
                         m_warnings.end());
        return before - m_warnings.size();
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_warnings.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_current && type != QtDebugMsg && type != QtInfoMsg) {
            QMutexLocker lock(&s_current->m_mutex);
            s_current->m_warnings.append(message);
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    inline static QtWarningCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_warnings;
};

} // namespace TestSupport
