#pragma once

// The user's own availability for one signed-in session: the availability menu (Available, Away, Busy, Offline and,
// once offered, "Availability Rules") as an entry of the menu object model mirrored into a native QMenu, the
// publishing of the chosen state through the own presence, and the words for every presence state. It also
// decides, from the location reports of the core and the user's earlier answers, whether to publish the
// automatically determined location, republish the user's own, publish none, or ask the user ("My Location").

#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Utils/Location.h>

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QEvent;

namespace Orbic {
namespace Presence {
class PresenceData;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Dialogs {
class LocationPublish;
}

namespace Utils {

class AggregationVoter;

namespace Menu {
class MenuItem;
}

class PresenceHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QMenu* availabilityMenu READ getAvailabilityMenu CONSTANT)
    // The published own location as the user reads it (empty without one).
    Q_PROPERTY(QString ownLocationText READ ownLocationText NOTIFY ownLocationChanged)

public:
    PresenceHelper(Orbic::Presence::PresenceData* ownPresence, QObject* parent);
    ~PresenceHelper() override;

    // The "&Availability" entry whose submenu holds the states (for the menu bar).
    Utils::Menu::MenuItem* getAvailabilityMenuItem() const { return m_Menu; }
    // The same menu as a native QMenu (for the tray and the own-contact pop-up); owned by the helper.
    QMenu* getAvailabilityMenu() const;

    // The enabled vote every entry receives; the entries stay visible either way.
    void setAvailabilityMenuEnabled(bool enabled);
    bool isAvailabilityMenuEnabled() const;
    // Applies the always-on-top choice to the windows the helper opens.
    void setWindowAlwaysOnTop(bool onTop);
    bool isWindowAlwaysOnTop() const { return m_WindowAlwaysOnTop; }

    // Adds a separator and the "Availability Rules" entry to the menu (once).
    void createConfigureAction();

    // The last location reports received (invalid before the first).
    Orbic::Utils::Location::Info lastSoapActionLocation() const;
    Orbic::Utils::Location::Info lastXmppLocation() const;
    // Whether the current location reports have been acted on (cleared when the session reconnects).
    bool isLocationHandled() const { return m_LocationHandled; }
    // Decides what to publish from the reports held (nothing without a report of the location service).
    void handleLocations();
    // Publishes a location with the own presence; without `force` an empty location is not published over an
    // empty one.
    void setLocation(const Orbic::Utils::Location::Info& info, bool force);
    QString ownLocationText() const;
    Dialogs::LocationPublish* locationDialog() const { return m_LocationDialog; }

public slots:
    // The words for a presence state; "Manual ..." forms only when both flags are true. Empty outside 1 to 21.
    QString availabilityText(int state, bool indicateIfManual = false, bool isManual = false) const;
    void menuItemTriggered(Utils::Menu::MenuItem* menuItem);
    void sessionReconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting);
    void cbSoapActionLocationReceived(const Orbic::Utils::Location::Info& info);
    void cbXmppLocationReceived(const Orbic::Utils::Location::Info& info);
    // The user's answer in "My Location".
    void cbSetLocation(Orbic::Utils::Location::Info info, bool dontAskAgain, bool accepted);
    // Shows "My Location", prepared from the stored choices.
    void showLocationPublish();

signals:
    // The published own location changed.
    void ownLocationChanged();
    // The reports for "My Location": the automatic location and the user's own (empty when there is none).
    void locationsReceived(Orbic::Utils::Location::Info automatic, Orbic::Utils::Location::Info manual);
    void configureActionTriggered();
    // Asks the menu bar to tie the entry to a watcher of the sub-session type.
    void connectItem(Utils::SessionStateWatcherEnabler::Type type, Utils::Menu::MenuItem* menuItem);

protected:
    bool event(QEvent* event) override;

private:
    void createAvailabilityMenuModel();
    void retranslate();

    QPointer<Orbic::Presence::PresenceData> m_OwnPresence;
    Utils::Menu::MenuItem* m_Menu = nullptr;
    Utils::Menu::MenuItem* m_ConfigureAction = nullptr;
    Utils::AggregationVoter* m_Voter = nullptr;
    QPointer<QMenu> m_AvailabilityMenu;
    bool m_WindowAlwaysOnTop = false;
    Dialogs::LocationPublish* m_LocationDialog = nullptr;
    bool m_LocationHandled = false;
    std::unique_ptr<Orbic::Utils::Location::Info> m_SoapActionLocation;
    std::unique_ptr<Orbic::Utils::Location::Info> m_XmppLocation;
};

} // namespace Utils
