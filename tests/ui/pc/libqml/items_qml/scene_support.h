#pragma once

// What the item and control scene suites share: the program's QML types (with stand-ins for the two types other
// parts register), a record of Qt's messages so a scene fails on any QML warning, and the screenshots.

#include "libqml/items/item_types_registration.h"
#include "libqml/style.h"
#include "libqml/window/qml_window.h"
#include "qml_type_registration.h"
#include "Utils/qml_clipboard_adapter.h"
#include "Utils/shared_qml_engine.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml>

namespace SceneSupport {

// The QML face of a communication action (`Action` in "Velloro" 2.0): an id, an enabled state and trigger().
class TestAction : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    enum Id
    {
        Chat = 3,
        Call = 4,
        VexaCall = 5,
        VideoCall = 6,
        Webcollab = 7,
        Filetransfer = 10,
        VCardContact = 15,
        AddContact = 17
    };
    Q_ENUM(Id)

    explicit TestAction(int id, QObject* parent = nullptr)
        : QObject(parent)
        , m_id(id)
    {
    }
    int id() const { return m_id; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged();
    }
    int triggerCount() const { return m_triggers; }
    Q_INVOKABLE void trigger()
    {
        ++m_triggers;
        emit triggered();
    }

signals:
    void enabledChanged();
    void triggered();

private:
    int m_id;
    bool m_enabled = true;
    int m_triggers = 0;
};

inline void registerTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQmlTypes();
    QML::registerItemTypes("Velloro", 2, 0);
    qmlRegisterType<QmlClipboardAdapter>("Velloro", 2, 0, "QmlClipboardAdapter");
    qmlRegisterUncreatableType<TestAction>("Velloro", 2, 0, "Action", QStringLiteral("Action cannot be created from QML"));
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
