#pragma once

#include "Utils/Settings/settings_types.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;

namespace Orbic {
namespace Controllers {
class CorvaneAnywhereController;
class SimultaneousRingController;
} // namespace Controllers
namespace Services {
class CallSettingsHandler;
class CallSettingsObject;
} // namespace Services
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

class AggregationEnabler;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The quick switches of the server-side call services in the main window: Do Not Disturb, the kinds of call
// forwarding, remote office, the Anywhere locations, simultaneous ring and blocking the own caller ID, and the
// entries that open the incoming and outgoing call pages of the preferences. One menu model serves the pop-up of the
// settings button, the menu bar's call-settings menu and the button's badge and tool tip; each entry follows its
// service (a change made elsewhere moves its check mark) and asks the server when the user picks it. While the
// session reconnects every entry is disabled.
class CallSettingsToolbarHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sessionOffline READ isSessionOffline NOTIFY sessionOfflineChanged)
    Q_PROPERTY(bool toolbarEnabled READ isToolbarEnabled CONSTANT)
    Q_PROPERTY(bool menuVisible READ isMenuVisible NOTIFY menuVisibleChanged)
    Q_PROPERTY(bool remoteOfficeActive READ isRemoteOfficeActive NOTIFY remoteOfficeActiveChanged)
    Q_PROPERTY(bool callForwardAlwaysActive READ isCallForwardAlwaysActive NOTIFY callForwardingAlwaysActiveChanged)
    Q_PROPERTY(bool doNotDisturbActive READ isDoNotDisturbActive NOTIFY doNotDisturbActiveChanged)
    Q_PROPERTY(bool hideNumberActive READ isHideNumberActive NOTIFY hideNumberActiveChanged)

public:
    CallSettingsToolbarHelper(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    ~CallSettingsToolbarHelper() override;

    bool isSessionOffline() const { return m_sessionOffline; }
    bool isToolbarEnabled() const { return m_toolbarEnabled; }
    bool isMenuVisible() const { return m_menuVisible; }
    bool isRemoteOfficeActive() const;
    bool isCallForwardAlwaysActive() const;
    bool isDoNotDisturbActive() const;
    bool isHideNumberActive() const;

    Utils::Menu::MenuModel* getMenuModel() const { return m_MenuModel; }
    // A new native menu mirroring the entries; it deletes itself when it hides.
    Q_INVOKABLE QMenu* getMenu();
    // One line "<service> enabled" per active service; empty when none is active.
    Q_INVOKABLE QString getCallSettingsTooltip() const;
    // Appends the entries (the same items) to the model of the menu bar's call-settings menu.
    void addItemsToMenuModel(Utils::Menu::MenuModel* model);

public slots:
    void menuVisible();
    void menuNotVisible();
    void cbReconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting);

signals:
    void sessionOfflineChanged(bool offline);
    void menuVisibleChanged(bool visible);
    void remoteOfficeActiveChanged(bool active);
    void callForwardingAlwaysActiveChanged(bool active);
    void doNotDisturbActiveChanged(bool active);
    void hideNumberActiveChanged(bool active);
    void openCallSettings(Utils::Settings::SettingsPageType::Value page, Utils::Settings::SettingsSectionType::Value section,
                          Utils::Settings::SettingsItemTextId::Value item);
    void openCallSettings(Utils::Settings::SettingsPageType::Value page, Utils::Settings::SettingsSectionType::Value section);

protected:
    bool event(QEvent* event) override;

private slots:
    void callSettingsHandlerReady();
    void callSettingsObjectReady();
    void rebuildCorvaneAnywhereMenu();
    void corvaneAnywhereLocationChanged();
    void corvaneAnywhereLocationClicked();
    void corvaneAnywhereConfigureClicked();
    void remoteOfficeClicked();
    void remoteOfficeConfigureClicked();
    void callForwardingConfigureClicked();
    void rebuildSimultaneousRingingMenu();
    void simultaneousRingConfigureClicked();
    void simultaneousRingEnablerClicked();

private:
    enum Text {
        DoNotDisturbText, CallForwardingText, CallForwardAlwaysText, CallForwardBusyText, CallForwardNotReachableText,
        CallForwardNoAnswerText, RemoteOfficeText, CorvaneAnywhereText, SimultaneousRingText, BlockCallerIdText,
        IncomingCallsText, OutgoingCallsText, ConfigureText, EnableText, DisableText
    };
    static QString text(Text index);
    bool configFlag(int id) const;
    Orbic::Services::CallSettingsHandler* handler() const;
    Orbic::Services::CallSettingsObject* object(int type) const;
    Orbic::Controllers::CorvaneAnywhereController* anywhereController() const;
    Orbic::Controllers::SimultaneousRingController* simultaneousRingController() const;
    Utils::Menu::MenuItem* createEntry(Text text, bool checkable, bool hidden);
    void bindSwitch(Utils::Menu::MenuItem* item, int type);
    void retranslate();
    void updateCallForwardingChecked();
    bool anyLocationActive() const;
    bool simultaneousRingHasNumbers() const;
    QList<QObject*> simultaneousRingDetails() const;

    Utils::AggregationEnabler* m_Enabler;
    Utils::Menu::MenuModel* m_MenuModel;
    QPointer<Orbic::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Utils::Menu::MenuItem> m_DoNotDisturbItem;
    QPointer<Utils::Menu::MenuItem> m_CallForwardingItem;
    QPointer<Utils::Menu::MenuItem> m_CorvaneAnywhereItem;
    QPointer<Utils::Menu::MenuItem> m_RemoteOfficeItem;
    QPointer<Utils::Menu::MenuItem> m_SimultaneousRingItem;
    QPointer<Utils::Menu::MenuItem> m_HideNumberItem;
    QPointer<Utils::Menu::MenuItem> m_IncomingCallsItem;
    QPointer<Utils::Menu::MenuItem> m_OutgoingCallsItem;
    QList<int> m_CallForwardingTypes;
    bool m_sessionOffline = false;
    bool m_toolbarEnabled = false;
    bool m_menuVisible = false;
    bool m_incomingOutgoing = false;
    // The service objects already followed (a second report of the services binds nothing twice).
    QList<QPointer<QObject>> m_BoundObjects;
};

} // namespace Utils
