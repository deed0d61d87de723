/*
 * Builds the own-availability menu, turns menu choices into published presence states, and decides
 * which location the own presence publishes. The menu is a MenuItem model whose entries carry a
 * state number as data. A MenuAdapter mirrors it into a parentless QMenu, and the model's
 * triggered signal brings the chosen entry back to menuItemTriggered(). Location reports arrive
 * through cbSoapActionLocationReceived() and cbXmppLocationReceived(), are kept as the latest
 * copies, and meet in handleLocations(). That method reads the answers stored in the user settings
 * and then publishes a location, publishes none, or opens the LocationPublish dialog, whose answer
 * returns through cbSetLocation(). m_LocationHandled allows one decision per session unless the
 * network address changes.
 */
#include "Utils/presence_helper.h"

#include "Dialogs/location_publish.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Settings.h>

#include <QEvent>
#include <QList>
#include <QMenu>

namespace Utils {

namespace {

// Every window shows the availability menu.
const uint KAllWindows = uint(MenuBar::WindowContext::EAllContexts);

// One selectable state: the number stored as the entry's data and passed to
// publishInternalPresence(), the icon resource path, and the shortcut identifier that
// KeyboardShortcuts::getShortcut() resolves.
struct AvailabilityEntry
{
    int state;
    const char* iconSource;
    KeyboardShortcuts::Shortcut shortcut;
};

// The states the user can choose, in menu order.
const QList<AvailabilityEntry>& availabilityEntries()
{
    // Built on the first call and shared by every later call. Each state number falls into a case
    // of availabilityText(), so retranslate() can give every entry a name.
    static const QList<AvailabilityEntry> entries = {
        {12, "/presence/presence_present.png", KeyboardShortcuts::sPresenceAvailable},
        {7, "/presence/presence_away.png", KeyboardShortcuts::sPresenceAway},
        {19, "/presence/presence_busy.png", KeyboardShortcuts::sPresenceBusy},
        {2, "/presence/presence_inactive.png", KeyboardShortcuts::sPresenceOffline},
    };
    return entries;
}

// User-settings keys that hold the user's answers and the last published values between runs.
// Every read and write goes through stored() and store() below.
const char* const KDontAskAgainKey = "presence/location_publish/dontAskAgain";
const char* const KAcceptedKey = "presence/location_publish/accepted";
const char* const KLastReceivedIpKey = "presence/location_publish/last_received_ip_address";
const char* const KManuallyPublishedKey = "presence/location_publish/manually_published";
const char* const KLastManualLocationKey = "presence/location_publish/last_published_manual_location";
const char* const KLastTimezoneKey = "presence/location_publish/last_published_timezone";

// Opens the user settings on each access. A key that was never written yields defaultValue, and
// callers choose that default per check (see KAcceptedKey in handleLocations()).
QVariant stored(const char* key, const QVariant& defaultValue)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QLatin1String(key), defaultValue);
}

void store(const char* key, const QVariant& value)
{
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(key), value);
}

} // namespace

PresenceHelper::PresenceHelper(Orbic::Presence::PresenceData* ownPresence, QObject* parent)
    : QObject(parent)
    , m_OwnPresence(ownPresence)
{
    APP_LOG(1) << "Construct";
    // The menu bar connects to connectItem() by its signature, also across queued connections.
    qRegisterMetaType<Utils::SessionStateWatcherEnabler::Type>("Utils::SessionStateWatcherEnabler::Type");
    qRegisterMetaType<Utils::Menu::MenuItem*>("Utils::Menu::MenuItem*");
    qRegisterMetaType<Orbic::Utils::Location::Info>("Orbic::Utils::Location::Info");
    m_Voter = new AggregationVoter(this);
    // Needs m_Voter from the line above, because each entry's aggregator is added to it.
    createAvailabilityMenuModel();
    // The dialog has no parent and is deleted in the destructor. Its inputs come from
    // locationsReceived, and its answer returns to cbSetLocation().
    m_LocationDialog = new Dialogs::LocationPublish(nullptr);
    CONNECT4(this, SIGNAL(locationsReceived(Orbic::Utils::Location::Info,Orbic::Utils::Location::Info)),
             m_LocationDialog, SLOT(locationsReceived(Orbic::Utils::Location::Info,Orbic::Utils::Location::Info)));
    CONNECT4(m_LocationDialog, SIGNAL(locationChanged(Orbic::Utils::Location::Info,bool,bool)), this,
             SLOT(cbSetLocation(Orbic::Utils::Location::Info,bool,bool)));
    // From here on a language change reaches event() below, which calls retranslate().
    QObjectLanguageChange::registerObject(this);
}

PresenceHelper::~PresenceHelper()
{
    APP_LOG(1) << "Destruct.";
    delete m_LocationDialog;
    // The tray or a pop-up may still be showing the menu: it goes once control returns to the event loop.
    if (m_AvailabilityMenu)
        m_AvailabilityMenu->deleteLater();
}

QMenu* PresenceHelper::getAvailabilityMenu() const
{
    return m_AvailabilityMenu;
}

// Several state numbers share one text, and only Offline, Away, Available and Busy have a manual
// form. For example, state 8 gives "Manual Away" when both flags are true and "Away" otherwise,
// while state 14 gives "Meeting" whatever the flags.
QString PresenceHelper::availabilityText(int state, bool indicateIfManual, bool isManual) const
{
    const bool manual = indicateIfManual && isManual;
    switch (state) {
    case 1:
        return tr("Pending");
    case 2:
    case 3:
        return manual ? tr("Manual Offline") : tr("Offline");
    case 4:
    case 7:
    case 8:
        return manual ? tr("Manual Away") : tr("Away");
    case 5:
    case 11:
        return tr("Mobile");
    case 6:
    case 16:
    case 17:
        return tr("Call");
    case 9:
    case 12:
        return manual ? tr("Manual Available") : tr("Available");
    case 10:
        return tr("Deskphone");
    case 13:
    case 18:
    case 19:
    case 20:
    case 21:
        return manual ? tr("Manual Busy") : tr("Busy");
    case 14:
    case 15:
        return tr("Meeting");
    default:
        return QString();
    }
}

void PresenceHelper::createAvailabilityMenuModel()
{
    // Runs once: a second call logs and leaves the existing menu untouched.
    if (m_Menu) {
        APP_LOG(4) << "!m_Menu" << " " << "failed. Returning from failed assertion";
        return;
    }
    m_Menu = new Menu::MenuItem(this, KAllWindows);
    Menu::MenuModel* model = m_Menu->getCreateMenuModel();

    for (const AvailabilityEntry& entry : availabilityEntries()) {
        // Entries start without text. The retranslate() call at the end fills it in from the state
        // number set as data.
        Menu::MenuItem* item = model->addMenuItem(model->createMenuItem(QString()));
        item->setData(entry.state);
        item->setIconSource(QString::fromLatin1(entry.iconSource));
        item->setShortcut(KeyboardShortcuts::getShortcut(entry.shortcut));
        // The helper only ever disables entries; it never hides them.
        m_Voter->addAggregator(item->getAggregator(), true, false);
    }

    // The QMenu has no parent; the destructor releases it with deleteLater().
    m_AvailabilityMenu = new QMenu();
    new Menu::MenuAdapter(m_Menu, m_AvailabilityMenu, KAllWindows);

    // Every entry of this model reports here, including a configure entry added to it later.
    CONNECT4(model, SIGNAL(triggered(Utils::Menu::MenuItem*)), this, SLOT(menuItemTriggered(Utils::Menu::MenuItem*)));
    retranslate();
}

void PresenceHelper::retranslate()
{
    if (!m_Menu) {
        APP_LOG(4) << "m_Menu" << " " << "failed. Returning from failed assertion";
        return;
    }
    m_Menu->setText(tr("&Availability"));
    if (Menu::MenuModel* model = m_Menu->getMenuModel()) {
        for (Menu::MenuItem* item : model->getItems()) {
            // Entries without valid data are left as they are; the configure entry's text is set
            // separately below.
            if (item->getData().isValid())
                item->setText(availabilityText(item->getData().toInt(), false, false));
        }
    }
    if (m_ConfigureAction)
        m_ConfigureAction->setText(tr("Availability Rules"));
}

void PresenceHelper::createConfigureAction()
{
    if (!m_Menu) {
        APP_LOG(4) << "m_Menu" << " " << "failed. Returning from failed assertion";
        return;
    }
    // A second call adds nothing, so the separator appears only once.
    if (m_ConfigureAction)
        return;
    Menu::MenuModel* model = m_Menu->getCreateMenuModel();
    model->addSeparator();
    m_ConfigureAction = model->addMenuItem(model->createMenuItem(tr("Availability Rules")));
    emit connectItem(SessionStateWatcherEnabler::XmppSubSession, m_ConfigureAction);
    // Like the state entries, this entry follows setAvailabilityMenuEnabled().
    m_Voter->addAggregator(m_ConfigureAction->getAggregator(), true, false);
}

void PresenceHelper::setAvailabilityMenuEnabled(bool enabled)
{
    APP_ASSERT_RETURN(m_Voter);
    // The vote applies to every aggregator added to the voter, including the configure entry once
    // it exists.
    m_Voter->setEnabled(enabled);
}

bool PresenceHelper::isAvailabilityMenuEnabled() const
{
    return m_Voter && m_Voter->isEnabled();
}

void PresenceHelper::setWindowAlwaysOnTop(bool onTop)
{
    APP_LOG(1) << "Always on top: " << onTop;
    m_WindowAlwaysOnTop = onTop;
    if (m_LocationDialog)
        m_LocationDialog->setAlwaysOnTop(onTop);
}

void PresenceHelper::menuItemTriggered(Menu::MenuItem* menuItem)
{
    APP_LOG(0) << "enter";
    // Checked first so that the configure entry is never read as a state, whatever its data holds.
    if (menuItem && menuItem == m_ConfigureAction) {
        emit configureActionTriggered();
    } else if (menuItem && menuItem->getData().isValid()) {
        const int state = menuItem->getData().toInt();
        // The state number from the entry's data goes straight to the own presence. When that
        // presence object is gone, the choice only produces a log line.
        if (m_OwnPresence)
            m_OwnPresence->publishInternalPresence(state, true);
        else
            APP_LOG(3) << "No own presence to publish " << state << " on";
    }
    APP_LOG(0) << "exit";
}

void PresenceHelper::sessionReconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting)
{
    Q_UNUSED(session)
    APP_LOG(2) << "Reconnecting: " << reconnecting;
    // Location reports after a reconnection count as the first ones again.
    if (reconnecting)
        m_LocationHandled = false;
}

void PresenceHelper::cbSoapActionLocationReceived(const Orbic::Utils::Location::Info& info)
{
    if (m_SoapActionLocation) {
        APP_LOG(1) << "We already had SOAP Action location data.";
        m_SoapActionLocation.reset();
    }
    // Read from the settings, where handleLocations() writes an address only when it publishes
    // directly.
    const QString lastAddress = stored(KLastReceivedIpKey, QString()).toString();
    // The copy is replaced on every report, even when no decision follows, so
    // lastSoapActionLocation() and a later handleLocations() both see the newest one.
    m_SoapActionLocation.reset(new Orbic::Utils::Location::Info(info));
    // After the first decision of a session only a new network address asks for another.
    const bool newAddress = info.ipAddress != lastAddress;
    // For example, the first report of a session always goes on. A later report carrying the
    // stored address returns here, while one with a different address goes on.
    if (m_LocationHandled && !newAddress)
        return;
    APP_LOG(2) << "Handle " << (m_LocationHandled ? "new ip address" : "initial") << " location data.";
    handleLocations();
}

void PresenceHelper::cbXmppLocationReceived(const Orbic::Utils::Location::Info& info)
{
    if (m_XmppLocation) {
        APP_LOG(1) << "We already had XMPP location data.";
        m_XmppLocation.reset();
    }
    m_XmppLocation.reset(new Orbic::Utils::Location::Info(info));
    // A location cleared on the server counts as one set by hand.
    const bool byHand = !m_XmppLocation->manualLocation.isEmpty() || m_XmppLocation->isEmpty();
    // Written on every report. A report with only automatic fields sets it back to false, so
    // handleLocations() stops republishing the stored manual text.
    store(KManuallyPublishedKey, byHand);
    if (byHand) {
        store(KLastManualLocationKey, m_XmppLocation->manualLocation);
        // A time zone of "-" is stored as empty, and handleLocations() then keeps the automatic
        // report's time zone.
        store(KLastTimezoneKey, m_XmppLocation->timeZone == QLatin1String("-") ? QString() : m_XmppLocation->timeZone);
    }
    // This applies when a SOAP Action copy is held but not yet handled, as after a reconnection
    // cleared m_LocationHandled. The held copy is then handled together with this report.
    if (m_SoapActionLocation && !m_LocationHandled) {
        APP_LOG(2) << "We have SOAP Action data already. Handle initial location data.";
        handleLocations();
    }
}

void PresenceHelper::handleLocations()
{
    if (!m_SoapActionLocation)
        return;
    APP_LOG(2) << "About to publish location";
    // Set at the start, so every branch below, the dialog included, counts as the session's
    // decision.
    m_LocationHandled = true;
    const Orbic::Utils::Location::Info automatic = *m_SoapActionLocation;

    // Compared again here because handleLocations() is public and can be called outside the two
    // slots.
    const bool newAddress = automatic.ipAddress != stored(KLastReceivedIpKey, QString()).toString();
    if (newAddress)
        APP_LOG(2) << "Found new ip address.";
    // A new address leaves the XMPP location out of the dialog's input, so only the new automatic
    // location is offered.
    if (!m_XmppLocation || newAddress) {
        APP_LOG(2) << "SOAP Action location available";
        emit locationsReceived(automatic, Orbic::Utils::Location::Info());
    } else {
        APP_LOG(2) << "Combine SOAP Action and XMPP location.";
        emit locationsReceived(automatic, *m_XmppLocation);
    }

    // The default is false here but true below, so without any stored answer nothing is asked and
    // the automatic location is published. For example, with accepted stored as true and
    // dontAskAgain as false, a new address opens the dialog and the stored address stays
    // unchanged, because this branch returns before the store below.
    if (newAddress && !stored(KDontAskAgainKey, false).toBool() && stored(KAcceptedKey, false).toBool()) {
        APP_LOG(2) << "Lets publish.";
        showLocationPublish();
        return;
    }

    if (!stored(KAcceptedKey, true).toBool()) {
        // The user chose "No Location": nothing is published, also over nothing.
        setLocation(Orbic::Utils::Location::Info(), true);
        return;
    }
    Orbic::Utils::Location::Info published = automatic;
    // A manual choice replaces the whole automatic location: only the stored text and, when
    // present, the stored time zone are published.
    if (stored(KManuallyPublishedKey, false).toBool()) {
        APP_LOG(2) << "Has been manually given.";
        published = Orbic::Utils::Location::Info();
        published.manualLocation = stored(KLastManualLocationKey, QString()).toString();
        const QString timeZone = stored(KLastTimezoneKey, QString()).toString();
        if (!timeZone.isEmpty())
            published.timeZone = timeZone;
    }
    // Stored only after a direct publish, so the next report with the same address does not count
    // as new.
    if (newAddress) {
        APP_LOG(2) << "Updating new ip address: " << automatic.ipAddress;
        store(KLastReceivedIpKey, automatic.ipAddress);
    }
    APP_LOG(2) << "Setting location.";
    setLocation(published, false);
}

void PresenceHelper::setLocation(const Orbic::Utils::Location::Info& info, bool force)
{
    APP_LOG(2) << "Time Zone: " << info.timeZone << " Country: " << info.country << " City: " << info.city
               << " State: " << info.state << " Manual Location: " << info.manualLocation;
    if (!m_OwnPresence) {
        APP_LOG(3) << "No own presence to publish the location with";
        return;
    }
    const Orbic::Utils::Location::Info published = m_OwnPresence->getLocationInfo();
    // Skips only when the current location is empty and equal to the new one. Any other case, or
    // force, publishes and notifies.
    if (!force && published.isEmpty() && published == info)
        return;
    APP_LOG(2) << "Can be used for own location.";
    m_OwnPresence->setLocation(info);
    // This is the NOTIFY signal of the ownLocationText property.
    emit ownLocationChanged();
}

void PresenceHelper::cbSetLocation(Orbic::Utils::Location::Info info, bool dontAskAgain, bool accepted)
{
    store(KDontAskAgainKey, dontAskAgain);
    store(KAcceptedKey, accepted);
    // A declined answer is forced out, so an empty location is published even over an empty one.
    setLocation(info, !accepted);
}

void PresenceHelper::showLocationPublish()
{
    APP_ASSERT_RETURN(m_LocationDialog);
    // The stored choices are loaded before showing, so the dialog opens on the last answers.
    m_LocationDialog->loadSettings();
    m_LocationDialog->showAndActivate();
}

QString PresenceHelper::ownLocationText() const
{
    // Empty when the presence object is gone.
    return m_OwnPresence ? Dialogs::LocationPublish::locationDisplayText(m_OwnPresence->getLocationInfo()) : QString();
}

Orbic::Utils::Location::Info PresenceHelper::lastSoapActionLocation() const
{
    return m_SoapActionLocation ? *m_SoapActionLocation : Orbic::Utils::Location::Info();
}

Orbic::Utils::Location::Info PresenceHelper::lastXmppLocation() const
{
    return m_XmppLocation ? *m_XmppLocation : Orbic::Utils::Location::Info();
}

bool PresenceHelper::event(QEvent* event)
{
    // Reached both from Qt and from QObjectLanguageChange::forward().
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::event(event);
}

} // namespace Utils
