/*
 * Holds a window id and title for the share selector, exposed to QML as properties that cannot
 * change.
 */
#pragma once

#include <QObject>
#include <QString>

namespace GlintClient {

// A top-level window the share selector lists.
class WindowInformationObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong windowId READ getWindowId CONSTANT)
    Q_PROPERTY(QString title READ getTitle CONSTANT)

public:
    // Both values are fixed here; the properties are CONSTANT, so QML reads them once and gets no
    // change signals.
    WindowInformationObject(qint64 windowId, const QString& title, QObject* parent = nullptr)
        : QObject(parent)
        , m_windowId(windowId)
        , m_title(title)
    {
    }

    qint64 getWindowId() const { return m_windowId; }
    QString getTitle() const { return m_title; }

private:
    qint64 m_windowId;
    QString m_title;
};

} // namespace GlintClient
