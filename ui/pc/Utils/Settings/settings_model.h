#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Orbic {
namespace ApiProvider { class Controller; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic

namespace Utils {
namespace Settings {

// The preferences model: one row per page offered in the current state (signed out or signed in).
class SettingsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { PageTypeRole = Qt::UserRole + 1 };

    SettingsModel(Orbic::ApiProvider::Controller* controller, QObject* parent);

    // Rebuilds the page list: the signed-out pages for a null session, else the session's pages.
    void createPages(Orbic::Sessions::SessionManagerBase* sessionManager);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    Orbic::ApiProvider::Controller* m_controller;
    QList<int> m_pageTypes;
};

} // namespace Settings
} // namespace Utils
