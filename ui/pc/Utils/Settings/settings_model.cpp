#include "settings_model.h"

#include "global_constants.h"

namespace Utils {
namespace Settings {

SettingsModel::SettingsModel(Orbic::ApiProvider::Controller* controller, QObject* parent)
    : QAbstractListModel(parent)
    , m_controller(controller)
{
}

void SettingsModel::createPages(Orbic::Sessions::SessionManagerBase* sessionManager)
{
    beginResetModel();
    // Signed in, the session decides which pages exist; the session pages arrive with the preferences window.
    m_pageTypes = sessionManager ? QList<int>() : Constants::KSignedOutSettingsPages;
    endResetModel();
}

int SettingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pageTypes.size();
}

QVariant SettingsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role == PageTypeRole || role == Qt::DisplayRole)
        return m_pageTypes.at(index.row());
    return QVariant();
}

QHash<int, QByteArray> SettingsModel::roleNames() const
{
    return {{PageTypeRole, "pageType"}};
}

} // namespace Settings
} // namespace Utils
