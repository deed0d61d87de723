#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}
} // namespace Orbic

namespace Models {

// The tabs above the history list, one per kind of history entry the configuration allows (0 chat, 1 calls,
// 2 voice mail, the values of the timeline filter). The main window stores the chosen tab's name under
// "timeline/filterFlag"; this model only reads it to tell which filter to restore.
class TimeLineTabsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { FilterTypeRole = 291, PositionRole = 346 };

    TimeLineTabsModel(const Orbic::Configuration::Config* config, QObject* parent);
    ~TimeLineTabsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString getToolTip(int index) const;

    // The filter type of a row; out of range: the first row's; 0 without rows.
    int filterTypeAt(int index) const;
    // The filter to restore at start: the stored tab when it still exists, else the first tab.
    int startFilterType() const;
    // The name of the first tab of a filter type; empty when no tab has it.
    QString filterTypeName(int filterType) const;

private:
    struct Row
    {
        int filterType;
        int position;
        QString name;
    };

    void fillTabs();

    QList<Row> m_rows;
    const Orbic::Configuration::Config* m_config;
};

} // namespace Models
