#pragma once

// Records every Qt message (qDebug, qWarning, QML console and engine messages) while it lives, and hands each one
// to an optional filter first, the way the program's own message handler does.

#include <QList>
#include <QMessageLogContext>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace TestSupport {

struct QtMessage
{
    QtMsgType type = QtDebugMsg;
    QString text;
    QString file;
    int line = 0;
    QString function;
};

class QtMessageCapture
{
public:
    // A filter that returns true has handled the message; it is then not recorded.
    using Filter = std::function<bool(const QString& message, const QMessageLogContext& context)>;

    explicit QtMessageCapture(Filter filter = Filter())
        : m_filter(std::move(filter))
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&QtMessageCapture::handle);
    }
    ~QtMessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QtMessageCapture(const QtMessageCapture&) = delete;
    QtMessageCapture& operator=(const QtMessageCapture&) = delete;

    QList<QtMessage> messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    QStringList texts(QtMsgType type) const
    {
        QStringList result;
        for (const QtMessage& message : messages()) {
            if (message.type == type)
                result.append(message.text);
        }
        return result;
    }
    // Warnings, criticals and fatals: what a scene must never produce.
    QStringList problems() const
    {
        QStringList result;
        for (const QtMessage& message : messages()) {
            if (message.type == QtWarningMsg || message.type == QtCriticalMsg || message.type == QtFatalMsg)
                result.append(message.file + QLatin1Char(':') + QString::number(message.line) + QLatin1String(": ")
                              + message.text);
        }
        return result;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_messages.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QtMessageCapture* self = s_current;
        if (!self)
            return;
        if (self->m_filter && self->m_filter(text, context))
            return;
        QtMessage message;
        message.type = type;
        message.text = text;
        message.file = QString::fromUtf8(context.file);
        message.line = context.line;
        message.function = QString::fromUtf8(context.function);
        QMutexLocker lock(&self->m_mutex);
        self->m_messages.append(message);
    }

    static inline QtMessageCapture* s_current = nullptr;
    Filter m_filter;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<QtMessage> m_messages;
};

} // namespace TestSupport
