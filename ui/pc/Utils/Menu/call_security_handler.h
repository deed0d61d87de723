#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>

namespace Utils {
namespace Menu {
class MenuModel;
}

// Mirrors the service's call security classifications into the Call Security submenu: one checkable entry per
// classification, the current one (role 350) checked. Rebuilt on a reset; re-checked on any data change.
class CallSecurityHandler : public QObject
{
    Q_OBJECT

public:
    enum { CurrentRole = 350 };
    CallSecurityHandler(Utils::Menu::MenuModel* menu, QAbstractItemModel* model, QObject* parent);
    ~CallSecurityHandler() override;

public slots:
    void onModelChanged();
    void onDataChanged();

private:
    QPointer<Utils::Menu::MenuModel> m_Menu;
    QPointer<QAbstractItemModel> m_Model;
};

} // namespace Utils
