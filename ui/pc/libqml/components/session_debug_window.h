#pragma once

#include "libqml/window/qml_window.h"

#include <QAbstractItemModel>
#include <QPointer>

namespace QML {

// Lists the sub-sessions of the signed-in session (SIP, services interface, XMPP) with their state and host, and
// stops or starts each.
class SessionDebugWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* sessionModel READ sessionModel NOTIFY modelChanged)

public:
    explicit SessionDebugWindow(QWindow* parent);
    ~SessionDebugWindow() override;

    QAbstractItemModel* sessionModel() const { return m_model; }
    QSize minimumWindowSize() const override { return QSize(480, 100); }

signals:
    void modelChanged(QAbstractItemModel* model);

public slots:
    void setModel(QAbstractItemModel* model);
    void setModel();

private:
    // Cleared through destroyed(): a guarded pointer would already read null when that arrives.
    QAbstractItemModel* m_model = nullptr;
};

} // namespace QML
