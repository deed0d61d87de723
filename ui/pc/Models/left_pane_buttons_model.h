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

// The column of view buttons on the left edge of the main window. Which buttons exist and where they stand comes
// from the configuration once, at construction; the view the user last chose is remembered across sessions under
// "mainWindow/leftpane".
class LeftPaneButtonsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int lastActiveView READ lastActiveView WRITE setLastActiveView)

public:
    enum LeftPaneButtonType {
        ContactsButton = 0,
        RoomsButton = 1,
        HistoryButton = 2,
        DialpadButton = 3,
        DirectoryButton = 4,
        WebButton = 5,
        SettingsButton = 6
    };
    Q_ENUM(LeftPaneButtonType)

    enum Roles { ButtonTypeRole = 291, PositionRole = 346 };

    LeftPaneButtonsModel(const Orbic::Configuration::Config* config, QObject* parent);
    ~LeftPaneButtonsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString getToolTip(Models::LeftPaneButtonsModel::LeftPaneButtonType button) const;
    Q_INVOKABLE QString getConfDefaultButtonAsString() const;
    Q_INVOKABLE int confNameToButtonType(QString configName) const;

    int lastActiveView() const;
    void setLastActiveView(int view);

private:
    struct Row
    {
        int type;
        int position;
        QString name;
    };

    void fillButtons();
    void chooseStartView();
    static QString imageBase(int type);

    QList<Row> m_rows;
    int m_lastActiveView = 0;
    const Orbic::Configuration::Config* m_config;
};

} // namespace Models
