/*
 * Builds the settings items for three sections: the Outlook contact and calendar switches, the
 * extension connection policy, and a live list of installed connectors. The constructor fetches
 * the connector model from the controller. getSectionContent builds the section items, and for
 * ManageExtensions it fills a column with one switch per existing row and then follows the model's
 * row insertions and removals. Every connector switch and its four labels carry a guarded pointer
 * to their connector in a dynamic property, which the handlers use to find the connector again.
 * The connector's own state and change signals keep the switch in step, and getDescriptionText
 * supplies every text by text id.
 */
#include "extensions.h"

#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"

#include <Orbic/ApiProvider/ConnectorData.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>

namespace Utils {
namespace Settings {

namespace {
// This is the model role under which each row exposes its connector object.
const int KConnectorRole = 349;
// The dynamic property holds a QPointer, so an item whose connector has been destroyed reads null
// instead of a dangling address.
const char* const KConnectorProperty = "connector";
// The allow switch reads on only when the stored text equals this value exactly.
const QString KAllConnectors = QStringLiteral("all");
const QString KFirstPartyConnectors = QStringLiteral("first-party");

// The connector a model row holds, or null.
QObject* connectorAt(const QAbstractItemModel* model, int row)
{
    // For a row out of range the index is invalid, its data is an empty QVariant, and the result
    // is null.
    return model->index(row, 0).data(KConnectorRole).value<QObject*>();
}
} // namespace

// If the object is not a Controller, qobject_cast yields null and no connector model is fetched.
ExtensionsPageHandler::ExtensionsPageHandler(QObject* apiProviderController, QObject* parent)
    : PageContentProvider(parent)
    , m_ApiProviderController(qobject_cast<Orbic::ApiProvider::Controller*>(apiProviderController))
{
    if (m_ApiProviderController)
        m_ConnectorModel = m_ApiProviderController->getModel(Orbic::ApiProvider::Controller::AllConnectors);
}

ExtensionsPageHandler::~ExtensionsPageHandler() = default;

// Returns null when the item is null, has no connector property, holds a connector that has since
// been destroyed, or holds an object that is not ConnectorData.
Orbic::ApiProvider::ConnectorData* ExtensionsPageHandler::connectorOfItem(const QObject* item)
{
    if (!item)
        return nullptr;
    const QPointer<QObject> connector = item->property(KConnectorProperty).value<QPointer<QObject>>();
    return qobject_cast<Orbic::ApiProvider::ConnectorData*>(connector.data());
}

// A stored key always wins over the default. The default is config value 344, used only when a
// session with a configuration exists; with no session the call becomes readBool(key, false).
bool ExtensionsPageHandler::apiProviderEnabled() const
{
    const bool configured = m_Session && m_Session->configuration() && m_Session->value(344).toBool();
    return Keys::readBool(Keys::KApiProviderEnabled, m_Session ? configured : false);
}

QList<SettingsItem*> ExtensionsPageHandler::getSectionContent(SettingsSectionType::Value section,
                                                              Orbic::Sessions::SessionManagerBase* session,
                                                              QObject* parent)
{
    // The latest request's session is stored, so apiProviderEnabled and the later slots all use
    // it.
    m_Session = session;
    // The lambda returns false when there is no session or no configuration, so those items stay
    // hidden rather than reading a missing configuration.
    auto on = [session](int id) { return session && session->configuration() && session->value(id).toBool(); };
    QList<SettingsItem*> items;
    switch (section) {
    case SettingsSectionType::ContactsAndCalendars:
        if (!session)
            return items;
        // Shown only once the Outlook integration wrote its key.
        if (on(210) && Keys::contains(Keys::KOutlookSearchEnabled)) {
            auto* search = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                            SettingsItemTextId::EnableOutlookContactSearch, parent);
            bindLocalSwitch(search, Keys::KOutlookSearchEnabled, this);
            items << search;
        }
        // The calendar switch needs both flags 435 and 7 as well as the stored key.
        if (on(435) && on(7) && Keys::contains(Keys::KOutlookCalendarEnabled)) {
            auto* calendar = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                              SettingsItemTextId::EnableOutlookCalendar, parent);
            bindLocalSwitch(calendar, Keys::KOutlookCalendarEnabled, this);
            items << calendar;
        }
        return items;

    case SettingsSectionType::ExtensionSettings: {
        if (!apiProviderEnabled())
            return items;
        // Example: config value 345 is empty, so the default is "first-party" and the switch
        // starts off unless the key already stores "all".
        const QString configured = session && session->configuration() ? session->value(345).toString() : QString();
        const QString allowDefault = configured.isEmpty() ? KFirstPartyConnectors : configured;
        auto* allow = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                       SettingsItemTextId::Allow3rdPartyExtensions, parent);
        allow->setOn(Keys::readText(Keys::KApiProviderAllowConnectors, allowDefault) == KAllConnectors);
        connect(allow, &SettingsItem::onChanged, this,
                &ExtensionsPageHandler::allow3rdPartyApplicationsToConnectClient);
        items << allow;

        auto* autoAnswer = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                            SettingsItemTextId::AutoAnswerExtensionRequests, parent);
        bindLocalSwitch(autoAnswer, Keys::KApiConnectionNoConfirmation, this);
        // The group is parented to autoAnswer and added as its child, so the radio pair nests
        // under the switch.
        auto* group = new SettingsItem(SettingsItemType::RadioButtonGroup, this, SettingsItemTextId::None, autoAnswer);
        // Read once here, so the two buttons start as opposites. Each slot writes only when its
        // button turns on.
        const bool accept = Keys::readBool(Keys::KApiConnectionAcceptByDefault);
        auto* always = new SettingsItem(SettingsItemType::RadioButton, this, SettingsItemTextId::AlwaysAcceptExtensions,
                                        group);
        always->setOn(accept);
        connect(always, &SettingsItem::onChanged, this, &ExtensionsPageHandler::alwaysAcceptExtensionChanged);
        auto* never = new SettingsItem(SettingsItemType::RadioButton, this, SettingsItemTextId::AlwaysDeclineExtensions,
                                       group);
        never->setOn(!accept);
        connect(never, &SettingsItem::onChanged, this, &ExtensionsPageHandler::alwaysDeclineExtensionChanged);
        group->addChildItem(always);
        group->addChildItem(never);
        autoAnswer->addChildItem(group);
        items << autoAnswer;
        return items;
    }

    case SettingsSectionType::ManageExtensions:
        if (!apiProviderEnabled() || !m_ConnectorModel)
            return items;
        // Each request replaces both members with a new label and column. extensionsAdded and
        // removeConnectorSwitch work on the newest pair.
        m_HelpLabel = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::ManageExtensionsHelpText,
                                       parent);
        m_ManageExtensionsColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::ConnectorName,
                                                    parent);
        items << m_HelpLabel << m_ManageExtensionsColumn;
        // Existing rows are filled first, and later rows arrive through rowsInserted. Example:
        // with 3 rows this calls extensionsAdded(root, 0, 2).
        if (m_ConnectorModel->rowCount() > 0)
            extensionsAdded(QModelIndex(), 0, m_ConnectorModel->rowCount() - 1);
        // UniqueConnection keeps repeated requests for this section from stacking duplicate
        // connections to the same model.
        connect(m_ConnectorModel, &QAbstractItemModel::rowsInserted, this, &ExtensionsPageHandler::extensionsAdded,
                Qt::UniqueConnection);
        // A connector that goes takes its switch with it: no item keeps a connector past its row.
        connect(m_ConnectorModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &ExtensionsPageHandler::extensionsAboutToBeRemoved, Qt::UniqueConnection);
        return items;

    default:
        break;
    }
    // Reached for any section this handler does not provide; it logs and returns an empty list.
    APP_LOG(4) << "false" << " " << "failed. Returning from failed assertion with static return value";
    return items;
}

// Searches only the column's direct children, linearly. An item whose connector was destroyed
// holds null and never matches a non-null connector.
SettingsItem* ExtensionsPageHandler::switchOfConnector(const QObject* connector) const
{
    if (!m_ManageExtensionsColumn || !connector)
        return nullptr;
    const QList<SettingsItem*> switches = m_ManageExtensionsColumn->getChildItems();
    for (SettingsItem* item : switches) {
        if (item->property(KConnectorProperty).value<QPointer<QObject>>().data() == connector)
            return item;
    }
    return nullptr;
}

void ExtensionsPageHandler::extensionsAdded(const QModelIndex& parent, int first, int last)
{
    // Only top-level rows are handled, and nothing happens until the column has been built.
    if (parent.isValid() || !m_ConnectorModel || !m_ManageExtensionsColumn)
        return;
    // Captured before adding, so the help text refreshes only when the list goes from empty to
    // non-empty.
    const bool hadNone = m_ManageExtensionsColumn->getChildItems().isEmpty();
    for (int row = first; row <= last; ++row) {
        auto* connector = qobject_cast<Orbic::ApiProvider::ConnectorData*>(connectorAt(m_ConnectorModel, row));
        // Rows without a connector, and connectors that already have a switch, are skipped, so
        // filling the same rows twice adds no duplicates.
        if (!connector || switchOfConnector(connector))
            continue;
        connect(connector, &Orbic::ApiProvider::ConnectorData::changed, this, &ExtensionsPageHandler::connectorChanged,
                Qt::UniqueConnection);
        connect(connector, &QObject::destroyed, this, &ExtensionsPageHandler::connectorDestroyed,
                Qt::UniqueConnection);
        // One guarded value is shared by the switch and its four labels, so each of them can reach
        // the connector and each sees null once it is gone.
        const QVariant guarded = QVariant::fromValue(QPointer<QObject>(connector));
        auto* toggle = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::ConnectorName,
                                        m_ManageExtensionsColumn);
        toggle->setOn(connector->state() == Orbic::ApiProvider::ConnectorData::Accepted);
        connect(toggle, &SettingsItem::onChanged, this, &ExtensionsPageHandler::extensionEnabledChanged);
        toggle->setProperty(KConnectorProperty, guarded);
        m_ManageExtensionsColumn->addChildItem(toggle);
        // Adds four labels in a fixed order under the switch; getDescriptionText builds their
        // texts from the connector.
        for (SettingsItemTextId::Value id :
             {SettingsItemTextId::ConnectorConnected, SettingsItemTextId::ConnectorVendor,
              SettingsItemTextId::ConnectorDescription, SettingsItemTextId::ConnectorVersion}) {
            auto* label = new SettingsItem(SettingsItemType::Label, this, id, toggle);
            label->setProperty(KConnectorProperty, guarded);
            toggle->addChildItem(label);
        }
    }
    // The help label tells whether there is anything to manage.
    if (hadNone && !m_ManageExtensionsColumn->getChildItems().isEmpty() && m_HelpLabel)
        emit m_HelpLabel->descriptionChanged(m_HelpLabel->getDescription());
}

void ExtensionsPageHandler::extensionsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    // The rows still exist before removal, so connectorAt can still find their connectors.
    if (parent.isValid() || !m_ConnectorModel)
        return;
    for (int row = first; row <= last; ++row)
        removeConnectorSwitch(connectorAt(m_ConnectorModel, row));
}

// By now the connector's QPointer guards are already null, which removeConnectorSwitch also
// accepts.
void ExtensionsPageHandler::connectorDestroyed(QObject* connector)
{
    removeConnectorSwitch(connector);
}

// Removes at most one switch per call: the first child whose guard matches the connector or is
// already null.
void ExtensionsPageHandler::removeConnectorSwitch(const QObject* connector)
{
    SettingsItem* toggle = nullptr;
    if (m_ManageExtensionsColumn) {
        // Compared by address: a destroyed connector's guard is already null.
        const QList<SettingsItem*> switches = m_ManageExtensionsColumn->getChildItems();
        for (SettingsItem* item : switches) {
            const QPointer<QObject> held = item->property(KConnectorProperty).value<QPointer<QObject>>();
            if (held.data() == connector || held.isNull()) {
                toggle = item;
                break;
            }
        }
    }
    if (!toggle)
        return;
    m_ManageExtensionsColumn->removeChildItem(toggle);
    // Disconnected before the deferred deletion, so the item's onChanged can no longer reach
    // extensionEnabledChanged.
    disconnect(toggle, nullptr, this, nullptr);
    toggle->deleteLater();
    // When the last switch goes, the help label switches back to its no-extensions text.
    if (m_ManageExtensionsColumn->getChildItems().isEmpty() && m_HelpLabel)
        emit m_HelpLabel->descriptionChanged(m_HelpLabel->getDescription());
}

// Stores the same two texts that getSectionContent compares against when it builds the allow
// switch.
void ExtensionsPageHandler::allow3rdPartyApplicationsToConnectClient(bool allow)
{
    Keys::write(Keys::KApiProviderAllowConnectors, allow ? KAllConnectors : KFirstPartyConnectors);
}

// The off signal from the paired radio button is ignored, so each choice writes the key once.
void ExtensionsPageHandler::alwaysAcceptExtensionChanged(bool on)
{
    if (on)
        Keys::write(Keys::KApiConnectionAcceptByDefault, true);
}

void ExtensionsPageHandler::alwaysDeclineExtensionChanged(bool on)
{
    if (on)
        Keys::write(Keys::KApiConnectionAcceptByDefault, false);
}

void ExtensionsPageHandler::extensionEnabledChanged(bool enabled)
{
    // The sender is the switch that emitted onChanged. If its connector has been destroyed,
    // nothing changes.
    Orbic::ApiProvider::ConnectorData* connector = connectorOfItem(sender());
    if (!connector)
        return;
    connector->setState(enabled ? Orbic::ApiProvider::ConnectorData::Accepted
                                : Orbic::ApiProvider::ConnectorData::Rejected);
}

// Refreshes the labels, then the switch's name, and finally syncs the switch with the connector's
// state. A sender that is not ConnectorData finds no switch and returns early.
void ExtensionsPageHandler::connectorChanged()
{
    auto* connector = qobject_cast<Orbic::ApiProvider::ConnectorData*>(sender());
    SettingsItem* toggle = switchOfConnector(connector);
    if (!toggle)
        return;
    const QList<SettingsItem*> labels = toggle->getChildItems();
    for (SettingsItem* label : labels)
        emit label->descriptionChanged(label->getDescription());
    emit toggle->descriptionChanged(toggle->getDescription());
    toggle->setOn(connector->state() == Orbic::ApiProvider::ConnectorData::Accepted);
}

QString ExtensionsPageHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    const Orbic::ApiProvider::ConnectorData* connector = nullptr;
    switch (item.getTextId()) {
    case SettingsItemTextId::None:
        return QString();
    case SettingsItemTextId::EnableOutlookContactSearch:
        return tr("Enable Outlook contact search");
    case SettingsItemTextId::EnableOutlookCalendar:
        return tr("Enable Outlook calendar");
    case SettingsItemTextId::Allow3rdPartyExtensions:
        return tr("Allow 3rd party extensions");
    case SettingsItemTextId::AutoAnswerExtensionRequests:
        return tr("Auto-answer requests");
    case SettingsItemTextId::AlwaysAcceptExtensions:
        return tr("Always accept");
    case SettingsItemTextId::AlwaysDeclineExtensions:
        return tr("Always decline");
    case SettingsItemTextId::ManageExtensionsHelpText:
        // This text depends on how many switches the column holds, which is why adding and
        // removing switches re-emit it.
        if (m_ManageExtensionsColumn && !m_ManageExtensionsColumn->getChildItems().isEmpty())
            return tr("Restart this application for changes to take effect.");
        return tr("You have no extensions installed.");
    case SettingsItemTextId::ConnectorName:
        connector = connectorOfItem(&item);
        return connector ? connector->name() : QString();
    case SettingsItemTextId::ConnectorConnected:
        connector = connectorOfItem(&item);
        return connector ? tr("Connected: %1").arg(connector->connected() ? tr("Yes") : tr("No")) : QString();
    case SettingsItemTextId::ConnectorVendor:
        connector = connectorOfItem(&item);
        return connector ? tr("Vendor Name: %1").arg(connector->vendor()) : QString();
    case SettingsItemTextId::ConnectorDescription:
        connector = connectorOfItem(&item);
        return connector ? tr("Description: %1").arg(connector->description()) : QString();
    case SettingsItemTextId::ConnectorVersion:
        connector = connectorOfItem(&item);
        return connector ? tr("Version: %1").arg(connector->version()) : QString();
    default:
        break;
    }
    // Any text id not listed falls through to the assertion macro together with the quiet flag,
    // and an empty string is returned.
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

// No error texts are defined here, so every call reports through the macro and returns an empty
// string.
QString ExtensionsPageHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
    return QString();
}

QString ExtensionsPageHandler::getText(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

// Passes false for quiet, so every attempt to set text is reported; the method always returns
// false.
bool ExtensionsPageHandler::setText(const SettingsItem& item, const QString&)
{
    SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
    return false;
}

// No item here offers a list of values, so an empty list is returned.
QStringList ExtensionsPageHandler::getValues(const SettingsItem& item, bool quiet) const
{
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
