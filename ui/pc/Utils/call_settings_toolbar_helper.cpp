/*
 * Builds the call-settings menu model for a toolbar from the session's configuration flags. The
 * constructor creates a hidden top-level entry for each enabled service. callSettingsHandlerReady
 * later binds those entries to their CallSettingsObject services or controllers, fills their
 * submenus and makes them visible. Service signals then keep check marks, labels and enabled
 * states current, and retranslate rewrites every text. All entries are aggregated in m_Enabler,
 * which follows the session's connected and reconnecting state; getMenu wraps the model in a QMenu
 * that lasts for one showing, and getCallSettingsTooltip summarises the active services.
 */
#include "Utils/call_settings_toolbar_helper.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"
#include "global_constants.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace Utils {

using Menu::MenuItem;
using Menu::MenuModel;
using Orbic::Controllers::CVALocation;
using Orbic::Services::CallSettingsObject;
using Settings::SettingsItemTextId;
using Settings::SettingsPageType;
using Settings::SettingsSectionType;

namespace {

// text() uses a Text value directly as the index here, so these strings are in the order of those
// values. QT_TRANSLATE_NOOP only marks them for extraction; the translation happens in text()
// under the same context.
const char* const KTexts[] = {
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Do Not Disturb"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Call Forwarding"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Call Forward Always"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Call Forward Busy"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Call Forward Not Reachable"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Call Forward No Answer"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Remote Office"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Corvane Anywhere"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Simultaneous Ring"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Block My Caller ID"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Incoming Calls"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Outgoing Calls"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Configure"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Enable"),
    QT_TRANSLATE_NOOP("Utils::CallSettingsToolbarHelper", "Disable"),
};

// Dynamic property that holds the CallSettingsObject type on each forwarding entry. The separator
// and the Configure entry lack it, which lets updateCallForwardingChecked and the tooltip skip
// them.
const char* const KIdProperty = "id";
// Model role from which each CVALocation is read in the anywhere controller's locations model.
const int KAnywhereLocationRole = 268;
// Model role from which each SimultaneousRingDetail is read in the simultaneous ring controller's
// locations model.
const int KSimultaneousRingDetailRole = 259;

// The forwarding kind of each configuration value, in the order of the submenu.
const struct
{
    // Configuration value that must be true for this kind to be offered; the matching
    // CallSettingsObject type is collected into m_CallForwardingTypes.
    int configId;
    int type;
} KForwardingKinds[] = {{449, CallSettingsObject::CallForwardingAlways},
                        {450, CallSettingsObject::CallForwardingBusy},
                        {451, CallSettingsObject::CallForwardingNoAnswer},
                        {452, CallSettingsObject::CallForwardingNotReachable}};

} // namespace

CallSettingsToolbarHelper::CallSettingsToolbarHelper(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent)
    , m_Enabler(new AggregationEnabler(this, true))
    , m_MenuModel(new MenuModel(this, uint(MenuBar::WindowContext::EAllContexts)))
    , m_SessionManager(session)
{
    Utils::QObjectLanguageChange::registerObject(this);
    // Without a session, configuration or handler, no entries are created. retranslate then finds
    // no items, and configFlag returns false everywhere.
    if (!session || !session->configuration() || !session->callSettingsHandler()) {
        retranslate();
        return;
    }
    // These ids are read again through configFlag in callSettingsHandlerReady, so each service
    // must use the same id in both places (453 for Do Not Disturb, for example).
    m_incomingOutgoing = configFlag(444);
    const bool anywhere = configFlag(445);
    const bool remoteOffice = configFlag(447);
    const bool simultaneousRing = configFlag(446);
    const bool forwarding = configFlag(448);
    const bool doNotDisturb = configFlag(453);
    const bool hideNumber = configFlag(454);

    // Entries are added to m_MenuModel in call order, so the order of these blocks is the menu
    // order: Do Not Disturb, forwarding, remote office, anywhere, simultaneous ring, block caller
    // id, then a separator with incoming and outgoing.
    if (doNotDisturb) {
        m_DoNotDisturbItem = createEntry(DoNotDisturbText, true, true);
        m_DoNotDisturbItem->setShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sDoNotDisturb));
    }
    if (forwarding) {
        // The parent entry exists only if at least one kind is enabled. For example, with 448 true
        // but 449 to 452 all false, m_CallForwardingItem stays null and callSettingsHandlerReady
        // skips forwarding.
        for (const auto& kind : KForwardingKinds) {
            if (configFlag(kind.configId))
                m_CallForwardingTypes << kind.type;
        }
        if (!m_CallForwardingTypes.isEmpty())
            m_CallForwardingItem = createEntry(CallForwardingText, true, true);
    }
    if (remoteOffice)
        m_RemoteOfficeItem = createEntry(RemoteOfficeText, true, true);
    if (anywhere)
        m_CorvaneAnywhereItem = createEntry(CorvaneAnywhereText, true, true);
    if (simultaneousRing)
        m_SimultaneousRingItem = createEntry(SimultaneousRingText, true, true);
    if (hideNumber)
        m_HideNumberItem = createEntry(BlockCallerIdText, true, true);
    // These two entries are neither checkable nor hidden here; callSettingsHandlerReady later sets
    // their visibility from the services that exist. Triggering one opens the matching settings
    // page.
    if (m_incomingOutgoing) {
        m_IncomingCallsItem = m_MenuModel->createMenuItem(text(IncomingCallsText));
        m_Enabler->aggregate(m_IncomingCallsItem->getAggregator());
        connect(m_IncomingCallsItem.data(), &MenuItem::triggered, this, [this]() {
            emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls,
                                  SettingsItemTextId::Invalid);
        });
        m_OutgoingCallsItem = m_MenuModel->createMenuItem(text(OutgoingCallsText));
        m_Enabler->aggregate(m_OutgoingCallsItem->getAggregator());
        connect(m_OutgoingCallsItem.data(), &MenuItem::triggered, this, [this]() {
            emit openCallSettings(SettingsPageType::OutgoingCalls, SettingsSectionType::OutgoingCalls,
                                  SettingsItemTextId::Invalid);
        });
        m_MenuModel->addSeparator();
        m_MenuModel->addMenuItem(m_IncomingCallsItem);
        m_MenuModel->addMenuItem(m_OutgoingCallsItem);
    }
    // Uses m_CallForwardingItem rather than the forwarding flag, so forwarding with no enabled
    // kind does not count toward enabling the toolbar.
    m_toolbarEnabled = configFlag(443)
        && (m_incomingOutgoing || anywhere || remoteOffice || simultaneousRing || m_CallForwardingItem || doNotDisturb
            || hideNumber);

    // Connected before the isReady check below, so binding happens both when the handler is
    // already ready and when it becomes ready later.
    CONNECT4(session->callSettingsHandler(), SIGNAL(servicesReady()), this, SLOT(callSettingsHandlerReady()));
    // A reconnection change is relayed through cbReconnectionStateChanged as
    // sessionOfflineChanged, which disables m_Enabler while reconnecting.
    CONNECT3(this, session, SIGNAL(reconnectionStateChanged(Orbic::Sessions::SessionManagerBase*, bool)),
             SLOT(cbReconnectionStateChanged(Orbic::Sessions::SessionManagerBase*, bool)));
    // Initial enabled state comes from the current connection; later changes arrive through
    // sessionOfflineChanged.
    m_Enabler->setEnabled(session->isConnected(), this);
    CONNECT4(this, SIGNAL(sessionOfflineChanged(bool)), m_Enabler, SLOT(setDisabled(bool)));
    if (session->callSettingsHandler()->isReady())
        callSettingsHandlerReady();
    retranslate();
}

CallSettingsToolbarHelper::~CallSettingsToolbarHelper() = default;

// Translates under the same context used by QT_TRANSLATE_NOOP above. The index is not
// range-checked, so it must be a Text value that has a string in KTexts.
QString CallSettingsToolbarHelper::text(Text index)
{
    return QCoreApplication::translate("Utils::CallSettingsToolbarHelper", KTexts[index]);
}

// False when there is no session or no configuration. A value that is not set converts to false,
// because an invalid QVariant gives false from toBool.
bool CallSettingsToolbarHelper::configFlag(int id) const
{
    return m_SessionManager && m_SessionManager->configuration() && m_SessionManager->value(id).toBool();
}

Orbic::Services::CallSettingsHandler* CallSettingsToolbarHelper::handler() const
{
    return m_SessionManager ? m_SessionManager->callSettingsHandler() : nullptr;
}

// Converts the int to CallSettingsObject::Type for the handler; returns null when there is no
// handler.
CallSettingsObject* CallSettingsToolbarHelper::object(int type) const
{
    Orbic::Services::CallSettingsHandler* settings = handler();
    return settings ? settings->getCallSettingsObject(CallSettingsObject::Type(type)) : nullptr;
}

Orbic::Controllers::CorvaneAnywhereController* CallSettingsToolbarHelper::anywhereController() const
{
    return m_SessionManager ? m_SessionManager->anywhereController() : nullptr;
}

Orbic::Controllers::SimultaneousRingController* CallSettingsToolbarHelper::simultaneousRingController() const
{
    return m_SessionManager ? m_SessionManager->simultaneousRingController() : nullptr;
}

// Every entry is aggregated into m_Enabler, so it follows the session's enabled state. The entry
// is appended to the end of m_MenuModel, and the returned pointer is kept by the caller.
MenuItem* CallSettingsToolbarHelper::createEntry(Text index, bool checkable, bool hidden)
{
    MenuItem* item = m_MenuModel->createMenuItem(text(index));
    item->setIsCheckable(checkable);
    m_Enabler->aggregate(item->getAggregator());
    // Hidden until its service is known.
    if (hidden)
        item->getAggregator()->setVisible(false, this);
    m_MenuModel->addMenuItem(item);
    return item;
}

// --- properties ------------------------------------------------------------------------------------------------

bool CallSettingsToolbarHelper::isRemoteOfficeActive() const
{
    // Each of these checks returns false without a session, without a handler, or without the
    // service object. It reports the service's own state, not a menu check mark.
    APP_ASSERT_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* service = object(CallSettingsObject::RemoteOffice);
    return service && service->getActive();
}

bool CallSettingsToolbarHelper::isCallForwardAlwaysActive() const
{
    APP_ASSERT_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* service = object(CallSettingsObject::CallForwardingAlways);
    return service && service->getActive();
}

bool CallSettingsToolbarHelper::isDoNotDisturbActive() const
{
    APP_ASSERT_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* service = object(CallSettingsObject::DoNotDisturb);
    return service && service->getActive();
}

bool CallSettingsToolbarHelper::isHideNumberActive() const
{
    APP_ASSERT_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* service = object(CallSettingsObject::HideNumber);
    return service && service->getActive();
}

// --- the menu --------------------------------------------------------------------------------------------------

QMenu* CallSettingsToolbarHelper::getMenu()
{
    // The QMenu has no parent and deletes itself on aboutToHide, so each call gives a menu for a
    // single showing. menuNotVisible is connected before deleteLater, and deleteLater defers
    // deletion to the event loop, so both run on hide.
    auto* menu = new QMenu();
    connect(menu, &QMenu::aboutToShow, this, &CallSettingsToolbarHelper::menuVisible);
    connect(menu, &QMenu::aboutToHide, this, &CallSettingsToolbarHelper::menuNotVisible);
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    new Menu::MenuAdapter(m_MenuModel, menu, uint(MenuBar::WindowContext::EAllContexts));
    return menu;
}

// Adds the same MenuItem objects to another model, so text, check and visibility changes made here
// show in both places.
void CallSettingsToolbarHelper::addItemsToMenuModel(MenuModel* model)
{
    APP_ASSERT_RETURN(model);
    for (MenuItem* item : m_MenuModel->getItems())
        model->addMenuItem(item);
}

void CallSettingsToolbarHelper::menuVisible()
{
    m_menuVisible = true;
    emit menuVisibleChanged(true);
}

void CallSettingsToolbarHelper::menuNotVisible()
{
    m_menuVisible = false;
    emit menuVisibleChanged(false);
}

// reconnecting true means the session is offline; the value is stored and passed on to m_Enabler
// through sessionOfflineChanged.
void CallSettingsToolbarHelper::cbReconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting)
{
    Q_UNUSED(session)
    m_sessionOffline = reconnecting;
    emit sessionOfflineChanged(reconnecting);
}

bool CallSettingsToolbarHelper::event(QEvent* event)
{
    // On a language change every text is rebuilt before the event goes on to QObject.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::event(event);
}

// --- binding -----------------------------------------------------------------------------------------------------

void CallSettingsToolbarHelper::bindSwitch(MenuItem* item, int type)
{
    // Does nothing without an entry or without the service. m_BoundObjects makes the connections
    // once per service, so a repeated callSettingsHandlerReady only refreshes the check mark and
    // visibility.
    CallSettingsObject* service = object(type);
    if (!item || !service)
        return;
    if (!m_BoundObjects.contains(service)) {
        m_BoundObjects << service;
        // Keeps the check mark in step with the service; Do Not Disturb and Hide Number also relay
        // the change through their own signals.
        connect(service, &CallSettingsObject::activeChanged, item, &MenuItem::setIsChecked);
        if (type == CallSettingsObject::DoNotDisturb)
            connect(service, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::doNotDisturbActiveChanged);
        else if (type == CallSettingsObject::HideNumber)
            connect(service, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::hideNumberActiveChanged);
        // The service is the connection context, so the lambda is dropped when the service is
        // destroyed; the QPointer also skips the call once the service is gone.
        QPointer<CallSettingsObject> guarded(service);
        connect(item, &MenuItem::triggered, service, [guarded](bool checked) {
            if (guarded)
                guarded->setActive(checked);
        });
    }
    // The check mark shows the service as it is now, also when it was switched before the menu was made.
    item->setIsChecked(service->getActive());
    // Shown only after binding, because createEntry hid it until the service was known.
    item->getAggregator()->setVisible(true, this);
}

void CallSettingsToolbarHelper::callSettingsHandlerReady()
{
    // The flags are read again here, so an entry whose flag is false stays hidden. Connections
    // below use Qt::UniqueConnection so that repeated runs do not stack them.
    if (configFlag(453))
        bindSwitch(m_DoNotDisturbItem, CallSettingsObject::DoNotDisturb);

    // The submenu is built now and rebuilt whenever the controller reports serviceStatusReady.
    if (configFlag(445) && anywhereController()) {
        connect(anywhereController(), &Orbic::Controllers::CorvaneAnywhereController::serviceStatusReady, this,
                &CallSettingsToolbarHelper::rebuildCorvaneAnywhereMenu, Qt::UniqueConnection);
        rebuildCorvaneAnywhereMenu();
    }

    if (configFlag(447) && m_RemoteOfficeItem) {
        MenuModel* submenu = m_RemoteOfficeItem->getCreateMenuModel(true);
        if (CallSettingsObject* service = object(CallSettingsObject::RemoteOffice)) {
            // The Enable/Disable entry is the first item in this submenu and Configure is the
            // last; callSettingsObjectReady and retranslate rely on those positions.
            MenuItem* enabler = submenu->createMenuItem(text(service->getActive() ? DisableText : EnableText));
            m_Enabler->aggregate(enabler->getAggregator());
            connect(service, &CallSettingsObject::doneChanged, this, &CallSettingsToolbarHelper::callSettingsObjectReady,
                    Qt::UniqueConnection);
            connect(service, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::callSettingsObjectReady,
                    Qt::UniqueConnection);
            connect(service, &CallSettingsObject::remoteOfficeNumberChanged, this,
                    &CallSettingsToolbarHelper::callSettingsObjectReady, Qt::UniqueConnection);
            connect(service, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::remoteOfficeActiveChanged,
                    Qt::UniqueConnection);
            connect(enabler, &MenuItem::triggered, this, &CallSettingsToolbarHelper::remoteOfficeClicked);
            submenu->addMenuItem(enabler);
            submenu->addSeparator();
            MenuItem* configure = submenu->createMenuItem(text(ConfigureText));
            m_Enabler->aggregate(configure->getAggregator());
            connect(configure, &MenuItem::triggered, this, &CallSettingsToolbarHelper::remoteOfficeConfigureClicked);
            submenu->addMenuItem(configure);
            // The entry shows the service as it is now.
            enabler->getAggregator()->setEnabled(!service->getRemoteOfficeNumber().isEmpty(), this);
            m_RemoteOfficeItem->setIsChecked(service->getActive());
        }
        // Without the service the submenu stays empty, so the entry stays hidden.
        m_RemoteOfficeItem->getAggregator()->setVisible(!submenu->getItems().isEmpty(), this);
    }

    if (configFlag(446) && simultaneousRingController()) {
        connect(simultaneousRingController(), &Orbic::Controllers::SimultaneousRingController::serviceStatusReady, this,
                &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu, Qt::UniqueConnection);
        rebuildSimultaneousRingingMenu();
    }

    // Without a kind of forwarding there is no Call Forwarding entry: only that step is skipped.
    if (configFlag(448) && m_CallForwardingItem) {
        MenuModel* submenu = m_CallForwardingItem->getCreateMenuModel(true);
        // Entries follow the order of KForwardingKinds. They start with empty text; the
        // retranslate call at the end of this method labels them by their KIdProperty.
        for (int type : qAsConst(m_CallForwardingTypes)) {
            CallSettingsObject* service = object(type);
            if (!service)
                continue;
            MenuItem* entry = submenu->createMenuItem(QString());
            entry->setIsCheckable(true);
            entry->setProperty(KIdProperty, type);
            m_Enabler->aggregate(entry->getAggregator());
            connect(service, &CallSettingsObject::doneChanged, this, &CallSettingsToolbarHelper::callSettingsObjectReady,
                    Qt::UniqueConnection);
            connect(service, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::callSettingsObjectReady,
                    Qt::UniqueConnection);
            connect(service, &CallSettingsObject::forwardToPhoneNumberChanged, this,
                    &CallSettingsToolbarHelper::callSettingsObjectReady, Qt::UniqueConnection);
            QPointer<CallSettingsObject> guarded(service);
            connect(entry, &MenuItem::triggered, service, [guarded](bool checked) {
                if (guarded)
                    guarded->setActive(checked);
            });
            entry->setIsChecked(service->getActive());
            // An entry whose kind has no forward-to number is still shown but disabled; for
            // example, Busy with an empty number cannot be switched.
            entry->getAggregator()->setEnabled(!service->getForwardToPhoneNumber().isEmpty(), this);
            // Only the Always kind is relayed as callForwardingAlwaysActiveChanged.
            if (type == CallSettingsObject::CallForwardingAlways)
                connect(service, &CallSettingsObject::activeChanged, this,
                        &CallSettingsToolbarHelper::callForwardingAlwaysActiveChanged, Qt::UniqueConnection);
            submenu->addMenuItem(entry);
        }
        // Configure is added only when at least one kind has a service. Otherwise the submenu
        // stays empty and the parent entry is hidden.
        if (!submenu->getItems().isEmpty()) {
            submenu->addSeparator();
            MenuItem* configure = submenu->createMenuItem(text(ConfigureText));
            m_Enabler->aggregate(configure->getAggregator());
            connect(configure, &MenuItem::triggered, this, &CallSettingsToolbarHelper::callForwardingConfigureClicked);
            submenu->addMenuItem(configure);
        }
        m_CallForwardingItem->getAggregator()->setVisible(!submenu->getItems().isEmpty(), this);
        updateCallForwardingChecked();
    }

    if (configFlag(454))
        bindSwitch(m_HideNumberItem, CallSettingsObject::HideNumber);

    // Incoming is shown if any incoming service type exists. Outgoing is shown if any outgoing
    // type exists or if configuration value 108 or 431 is true.
    if (m_incomingOutgoing) {
        bool incoming = false;
        for (int type : Constants::KIncomingCallSettingsTypes)
            incoming = incoming || object(type);
        bool outgoing = configFlag(108) || configFlag(431);
        for (int type : Constants::KOutgoingCallSettingsTypes)
            outgoing = outgoing || object(type);
        if (m_IncomingCallsItem)
            m_IncomingCallsItem->getAggregator()->setVisible(incoming, this);
        if (m_OutgoingCallsItem)
            m_OutgoingCallsItem->getAggregator()->setVisible(outgoing, this);
    }
    // Needed for the forwarding entries, which were created without text, and for the
    // Enable/Disable labels.
    retranslate();
}

// The parent is checked when any entry that has KIdProperty is checked. For example, with Always
// off and Busy on, the parent is checked.
void CallSettingsToolbarHelper::updateCallForwardingChecked()
{
    if (!m_CallForwardingItem)
        return;
    bool any = false;
    if (MenuModel* submenu = m_CallForwardingItem->getMenuModel()) {
        for (const MenuItem* entry : submenu->getItems())
            any = any || (entry->property(KIdProperty).isValid() && entry->isChecked());
    }
    m_CallForwardingItem->setIsChecked(any);
}

void CallSettingsToolbarHelper::callSettingsObjectReady()
{
    // Only a CallSettingsObject sender is handled. Types from CallForwardingAlways through
    // CallForwardingNoAnswer update the matching forwarding entries; RemoteOffice updates the
    // first submenu item.
    auto* service = qobject_cast<CallSettingsObject*>(sender());
    if (!service)
        return;
    const int type = service->getType();
    if (type >= CallSettingsObject::CallForwardingAlways && type <= CallSettingsObject::CallForwardingNoAnswer) {
        if (!m_CallForwardingItem || !m_CallForwardingItem->getMenuModel())
            return;
        for (MenuItem* entry : m_CallForwardingItem->getMenuModel()->getItems()) {
            if (entry->property(KIdProperty).toInt() != type)
                continue;
            entry->setIsChecked(service->getActive());
            entry->getAggregator()->setEnabled(!service->getForwardToPhoneNumber().isEmpty(), this);
        }
        updateCallForwardingChecked();
        return;
    }
    if (type == CallSettingsObject::RemoteOffice) {
        if (!m_RemoteOfficeItem || !m_RemoteOfficeItem->getMenuModel())
            return;
        const QList<MenuItem*> items = m_RemoteOfficeItem->getMenuModel()->getItems();
        APP_ASSERT_RETURN(!items.isEmpty());
        // The first item is the Enable/Disable entry built in callSettingsHandlerReady; its label
        // flips with the service state.
        items.first()->setText(text(service->getActive() ? DisableText : EnableText));
        items.first()->getAggregator()->setEnabled(!service->getRemoteOfficeNumber().isEmpty(), this);
        m_RemoteOfficeItem->setIsChecked(service->getActive());
    }
}

// False without a controller or a locations model; true as soon as one location is active.
bool CallSettingsToolbarHelper::anyLocationActive() const
{
    Orbic::Controllers::CorvaneAnywhereController* controller = anywhereController();
    QAbstractItemModel* locations = controller ? controller->getLocations() : nullptr;
    if (!locations)
        return false;
    for (int row = 0; row < locations->rowCount(); ++row) {
        const auto* location =
            qobject_cast<CVALocation*>(locations->index(row, 0).data(KAnywhereLocationRole).value<QObject*>());
        if (location && location->getActive())
            return true;
    }
    return false;
}

void CallSettingsToolbarHelper::rebuildCorvaneAnywhereMenu()
{
    APP_ASSERT_RETURN(m_CorvaneAnywhereItem);
    // The submenu is cleared and rebuilt in full on every call, so entries always match the
    // current rows of the locations model.
    MenuModel* submenu = m_CorvaneAnywhereItem->getCreateMenuModel();
    submenu->clear();
    Orbic::Controllers::CorvaneAnywhereController* controller = anywhereController();
    if (QAbstractItemModel* locations = controller ? controller->getLocations() : nullptr) {
        // Disconnecting before connecting leaves exactly one connection per signal, however often
        // the rebuild runs.
        disconnect(locations, &QAbstractItemModel::rowsInserted, this, &CallSettingsToolbarHelper::rebuildCorvaneAnywhereMenu);
        disconnect(locations, &QAbstractItemModel::rowsRemoved, this, &CallSettingsToolbarHelper::rebuildCorvaneAnywhereMenu);
        connect(locations, &QAbstractItemModel::rowsInserted, this, &CallSettingsToolbarHelper::rebuildCorvaneAnywhereMenu);
        connect(locations, &QAbstractItemModel::rowsRemoved, this, &CallSettingsToolbarHelper::rebuildCorvaneAnywhereMenu);
        for (int row = 0; row < locations->rowCount(); ++row) {
            auto* location =
                qobject_cast<CVALocation*>(locations->index(row, 0).data(KAnywhereLocationRole).value<QObject*>());
            if (!location)
                continue;
            const QString number = location->getPhoneNumber();
            const QString description = location->getDescription();
            QString entryText;
            // For example, description "Office" and number "1234" give "Office (1234)", and an
            // empty description gives "1234". With an empty number the entry text stays empty.
            if (!number.isEmpty())
                entryText = description.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(description, number);
            MenuItem* entry = submenu->createMenuItem(entryText);
            entry->setIsCheckable(true);
            entry->setIsChecked(location->getActive());
            // The location is stored on the entry so that the click and change handlers can find
            // it again.
            entry->setData(QVariant::fromValue<QObject*>(location));
            m_Enabler->aggregate(entry->getAggregator());
            connect(entry, &MenuItem::triggered, this, &CallSettingsToolbarHelper::corvaneAnywhereLocationClicked);
            connect(location, &CVALocation::locationChanged, this, &CallSettingsToolbarHelper::corvaneAnywhereLocationChanged,
                    Qt::UniqueConnection);
            submenu->addMenuItem(entry);
        }
    }
    // The separator and Configure are added even without a controller or model, so the submenu is
    // never empty after a rebuild.
    submenu->addSeparator();
    MenuItem* configure = submenu->createMenuItem(text(ConfigureText));
    m_Enabler->aggregate(configure->getAggregator());
    connect(configure, &MenuItem::triggered, this, &CallSettingsToolbarHelper::corvaneAnywhereConfigureClicked);
    submenu->addMenuItem(configure);
    retranslate();
    m_CorvaneAnywhereItem->getAggregator()->setVisible(!submenu->getItems().isEmpty(), this);
    // The parent is checked when at least one location is active.
    m_CorvaneAnywhereItem->setIsChecked(anyLocationActive());
}

void CallSettingsToolbarHelper::corvaneAnywhereLocationChanged()
{
    APP_ASSERT_RETURN(m_CorvaneAnywhereItem);
    // Only the entry whose stored location is the sender is updated. An empty number leaves that
    // entry's text unchanged.
    auto* location = qobject_cast<CVALocation*>(sender());
    if (MenuModel* submenu = m_CorvaneAnywhereItem->getMenuModel()) {
        for (MenuItem* entry : submenu->getItems()) {
            if (location && entry->getData().value<QObject*>() == location) {
                entry->setIsChecked(location->getActive());
                // The description or the number may have changed as well.
                const QString number = location->getPhoneNumber();
                const QString description = location->getDescription();
                if (!number.isEmpty())
                    entry->setText(description.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(description, number));
            }
        }
    }
    m_CorvaneAnywhereItem->setIsChecked(anyLocationActive());
}

void CallSettingsToolbarHelper::corvaneAnywhereLocationClicked()
{
    auto* entry = qobject_cast<MenuItem*>(sender());
    if (!entry || !m_SessionManager || !anywhereController())
        return;
    // Only asks the location to toggle; the check mark is updated when the location emits
    // locationChanged.
    if (auto* location = qobject_cast<CVALocation*>(entry->getData().value<QObject*>()))
        location->setActive(!location->getActive());
}

void CallSettingsToolbarHelper::corvaneAnywhereConfigureClicked()
{
    emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls,
                          SettingsItemTextId::CorvaneAnywhere);
}

void CallSettingsToolbarHelper::remoteOfficeClicked()
{
    APP_ASSERT_RETURN(m_SessionManager);
    // Only toggles the service; the label and check follow from activeChanged through
    // callSettingsObjectReady.
    if (CallSettingsObject* service = object(CallSettingsObject::RemoteOffice))
        service->setActive(!service->getActive());
}

void CallSettingsToolbarHelper::remoteOfficeConfigureClicked()
{
    emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls,
                          SettingsItemTextId::RemoteOffice);
}

void CallSettingsToolbarHelper::callForwardingConfigureClicked()
{
    emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls,
                          SettingsItemTextId::CallForwarding);
}

QList<QObject*> CallSettingsToolbarHelper::simultaneousRingDetails() const
{
    // Returns one object per model row, which can be null when a row has no object in that role.
    // The result is empty without a controller or model.
    QList<QObject*> details;
    Orbic::Controllers::SimultaneousRingController* controller = simultaneousRingController();
    QAbstractItemModel* locations = controller ? controller->getLocations() : nullptr;
    if (!locations)
        return details;
    for (int row = 0; row < locations->rowCount(); ++row)
        details << locations->index(row, 0).data(KSimultaneousRingDetailRole).value<QObject*>();
    return details;
}

bool CallSettingsToolbarHelper::simultaneousRingHasNumbers() const
{
    // Details with an empty number do not count, so a list of blank rows gives false.
    for (QObject* object : simultaneousRingDetails()) {
        const auto* detail = qobject_cast<Orbic::Controllers::SimultaneousRingDetail*>(object);
        if (detail && !detail->getPhoneNumber().isEmpty())
            return true;
    }
    return false;
}

void CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu()
{
    APP_ASSERT_RETURN(m_SimultaneousRingItem);
    // Builds the submenu in this order: the Enable/Disable entry, one disabled entry per number, a
    // separator and Configure. Without a controller or model the submenu stays empty and the entry
    // is hidden.
    MenuModel* submenu = m_SimultaneousRingItem->getCreateMenuModel();
    submenu->clear();
    Orbic::Controllers::SimultaneousRingController* controller = simultaneousRingController();
    if (QAbstractItemModel* locations = controller ? controller->getLocations() : nullptr) {
        disconnect(locations, &QAbstractItemModel::rowsInserted, this,
                   &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        disconnect(locations, &QAbstractItemModel::rowsRemoved, this,
                   &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        connect(locations, &QAbstractItemModel::rowsInserted, this, &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        connect(locations, &QAbstractItemModel::rowsRemoved, this, &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        // controller is not null here, because locations could only be obtained through it.
        MenuItem* enabler = submenu->createMenuItem(text(controller->getActive() ? DisableText : EnableText));
        connect(enabler, &MenuItem::triggered, this, &CallSettingsToolbarHelper::simultaneousRingEnablerClicked);
        m_Enabler->aggregate(enabler->getAggregator());
        // Enabling requires at least one non-empty number.
        enabler->getAggregator()->setEnabled(simultaneousRingHasNumbers(), this);
        submenu->addMenuItem(enabler);
        for (QObject* object : simultaneousRingDetails()) {
            const auto* detail = qobject_cast<Orbic::Controllers::SimultaneousRingDetail*>(object);
            if (!detail || detail->getPhoneNumber().isEmpty())
                continue;
            MenuItem* entry = submenu->createMenuItem(detail->getPhoneNumber());
            m_Enabler->aggregate(entry->getAggregator());
            // Shown for information only.
            entry->getAggregator()->setEnabled(false, this);
            entry->setData(QVariant::fromValue<QObject*>(object));
            submenu->addMenuItem(entry);
        }
        submenu->addSeparator();
        MenuItem* configure = submenu->createMenuItem(text(ConfigureText));
        m_Enabler->aggregate(configure->getAggregator());
        connect(configure, &MenuItem::triggered, this, &CallSettingsToolbarHelper::simultaneousRingConfigureClicked);
        submenu->addMenuItem(configure);
        retranslate();
    }
    m_SimultaneousRingItem->getAggregator()->setVisible(!submenu->getItems().isEmpty(), this);
    // The parent is checked only when the controller is active and has at least one number.
    m_SimultaneousRingItem->setIsChecked(controller && controller->getActive() && simultaneousRingHasNumbers());
}

void CallSettingsToolbarHelper::simultaneousRingConfigureClicked()
{
    emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls,
                          SettingsItemTextId::SimultaneousRing);
}

void CallSettingsToolbarHelper::simultaneousRingEnablerClicked()
{
    // Toggles the controller's state; the Enable/Disable label takes the new state the next time
    // the submenu is rebuilt or retranslated.
    if (Orbic::Controllers::SimultaneousRingController* controller = simultaneousRingController())
        controller->setActive(!controller->getActive());
}

// --- texts -------------------------------------------------------------------------------------------------------

void CallSettingsToolbarHelper::retranslate()
{
    // QPointer entries skip items that were never created because their flag was false.
    const struct
    {
        QPointer<MenuItem> item;
        Text text;
    } entries[] = {{m_DoNotDisturbItem, DoNotDisturbText},     {m_CallForwardingItem, CallForwardingText},
                   {m_RemoteOfficeItem, RemoteOfficeText},     {m_CorvaneAnywhereItem, CorvaneAnywhereText},
                   {m_SimultaneousRingItem, SimultaneousRingText}, {m_HideNumberItem, BlockCallerIdText},
                   {m_IncomingCallsItem, IncomingCallsText},   {m_OutgoingCallsItem, OutgoingCallsText}};
    for (const auto& entry : entries) {
        if (entry.item)
            entry.item->setText(text(entry.text));
    }
    // In these submenus Configure is always the last item when the submenu was built by this
    // class.
    for (MenuItem* item : {m_CorvaneAnywhereItem.data(), m_RemoteOfficeItem.data(), m_SimultaneousRingItem.data()}) {
        MenuModel* submenu = item ? item->getMenuModel() : nullptr;
        if (submenu && !submenu->getItems().isEmpty())
            submenu->getItems().last()->setText(text(ConfigureText));
    }
    // The first remote office item is the Enable/Disable entry; it is relabelled only while the
    // service exists.
    if (m_RemoteOfficeItem && m_RemoteOfficeItem->getMenuModel() && !m_RemoteOfficeItem->getMenuModel()->getItems().isEmpty()
        && object(CallSettingsObject::RemoteOffice))
        m_RemoteOfficeItem->getMenuModel()->getItems().first()->setText(
            text(isRemoteOfficeActive() ? DisableText : EnableText));
    Orbic::Controllers::SimultaneousRingController* controller = simultaneousRingController();
    if (m_SimultaneousRingItem && controller && m_SimultaneousRingItem->getMenuModel()
        && !m_SimultaneousRingItem->getMenuModel()->getItems().isEmpty())
        m_SimultaneousRingItem->getMenuModel()->getItems().first()->setText(
            text(controller->getActive() ? DisableText : EnableText));
    if (m_CallForwardingItem && m_CallForwardingItem->getMenuModel()) {
        const QList<MenuItem*> items = m_CallForwardingItem->getMenuModel()->getItems();
        // Entries are labelled by the type stored in KIdProperty. The separator and Configure
        // reach the default case or are relabelled by the last-item step below.
        for (MenuItem* entry : items) {
            switch (entry->property(KIdProperty).toInt()) {
            case CallSettingsObject::CallForwardingAlways:
                entry->setText(text(CallForwardAlwaysText));
                break;
            case CallSettingsObject::CallForwardingBusy:
                entry->setText(text(CallForwardBusyText));
                break;
            case CallSettingsObject::CallForwardingNotReachable:
                entry->setText(text(CallForwardNotReachableText));
                break;
            case CallSettingsObject::CallForwardingNoAnswer:
                entry->setText(text(CallForwardNoAnswerText));
                break;
            default:
                break;
            }
        }
        if (!items.isEmpty() && !items.last()->isSeparator())
            items.last()->setText(text(ConfigureText));
    }
}

QString CallSettingsToolbarHelper::getCallSettingsTooltip() const
{
    // Builds one line per active service, joined by newlines, and returns an empty string when
    // nothing is active. For example, Do Not Disturb plus Block My Caller ID gives "Do Not Disturb
    // enabled\nBlock My Caller ID enabled".
    const QString enabled = tr("%1 enabled");
    QStringList lines;
    if (isDoNotDisturbActive())
        lines << enabled.arg(text(DoNotDisturbText));
    bool forwarding = false;
    // Forwarding is read from the submenu check marks rather than from the services, so it counts
    // only kinds that have entries.
    if (m_CallForwardingItem && m_CallForwardingItem->getMenuModel()) {
        for (const MenuItem* entry : m_CallForwardingItem->getMenuModel()->getItems())
            forwarding = forwarding || (entry->property(KIdProperty).isValid() && entry->isChecked());
    }
    if (forwarding)
        lines << enabled.arg(text(CallForwardingText));
    if (isRemoteOfficeActive())
        lines << enabled.arg(text(RemoteOfficeText));
    if (anyLocationActive())
        lines << enabled.arg(text(CorvaneAnywhereText));
    Orbic::Controllers::SimultaneousRingController* controller = simultaneousRingController();
    // Like the check mark, this requires the controller to be active and to have at least one
    // number.
    if (controller && controller->getActive() && simultaneousRingHasNumbers())
        lines << enabled.arg(text(SimultaneousRingText));
    if (isHideNumberActive())
        lines << enabled.arg(text(BlockCallerIdText));
    return lines.join(QLatin1Char('\n'));
}

} // namespace Utils
