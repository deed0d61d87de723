#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>

class QAbstractItemModel;

namespace QML {

// Asks the user to enable or disable newly announced add-ins (programs that use the client through its API).
// It shows itself while the model has rows and hides when it empties.
class ConnectorNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* addinsModel READ addinsModel CONSTANT)

public:
    ConnectorNotification(QAbstractItemModel* addinsModel, QWindow* parent);

    QAbstractItemModel* addinsModel() const { return m_addinsModel; }

public slots:
    void onModelChanged();

private:
    QPointer<QAbstractItemModel> m_addinsModel;
};

} // namespace QML
