#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <QModelIndex>
#include <QPointer>

class QAbstractItemModel;

namespace Orbic {
namespace ApiProvider {
class ConnectorData;
class Controller;
} // namespace ApiProvider
} // namespace Orbic

namespace Utils {
namespace Settings {

// The Extensions page: the Outlook contact search and calendar switches, how other programs may connect to the
// client (third-party connectors, automatic answers) and one switch per installed connector with its details.
class ExtensionsPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    ExtensionsPageHandler(QObject* apiProviderController, QObject* parent);
    ~ExtensionsPageHandler() override;

    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

    // The connector an item stands for (its "connector" property), or null when it has none or it is gone.
    static Orbic::ApiProvider::ConnectorData* connectorOfItem(const QObject* item);

private slots:
    void allow3rdPartyApplicationsToConnectClient(bool allow);
    void alwaysAcceptExtensionChanged(bool on);
    void alwaysDeclineExtensionChanged(bool on);
    void extensionEnabledChanged(bool enabled);
    void connectorChanged();
    void extensionsAdded(const QModelIndex& parent, int first, int last);
    void extensionsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void connectorDestroyed(QObject* connector);

private:
    bool apiProviderEnabled() const;
    SettingsItem* switchOfConnector(const QObject* connector) const;
    void removeConnectorSwitch(const QObject* connector);

    QPointer<Orbic::ApiProvider::Controller> m_ApiProviderController;
    QPointer<QAbstractItemModel> m_ConnectorModel;
    QPointer<SettingsItem> m_ManageExtensionsColumn;
    QPointer<SettingsItem> m_HelpLabel;
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
};

} // namespace Settings
} // namespace Utils
