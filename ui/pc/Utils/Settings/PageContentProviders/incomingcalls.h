#pragma once

#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Vexa/VexaCallback.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QList>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Controllers {
class CorvaneAnywhereController;
class CVALocation;
class SimultaneousRingController;
} // namespace Controllers
namespace Services {
class CallSettingsHandler;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

class SessionStateWatcherEnabler;

namespace Settings {

class CorvaneAnywhereLocationItem;
class SettingsItem;

// The Incoming Calls page: the server-side services of incoming calls (do not disturb, anonymous call rejection,
// the four kinds of forwarding, simultaneous ring, remote office, call waiting and the Anywhere locations). Every
// value lives on the server; the page shows what the service objects report, sends what the user changes, waits
// while a request runs and shows the server's error when it fails. Entries the server would not take are refused
// here and nothing is sent.
class IncomingCallsHandler : public PageContentProvider
{
    Q_OBJECT

public:
    // The last failure of a controller: its kind, code and description.
    struct ServiceError
    {
        Orbic::Vexa::VexaCallback::Error error = Orbic::Vexa::VexaCallback::NoError;
        int code = 0;
        QString description;
    };

    explicit IncomingCallsHandler(QObject* parent);
    ~IncomingCallsHandler() override;

    void pageActiveChanged(bool active) override;
    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

    // The texts of an error: kind 5 gives the description and the code on a second line, other kinds the
    // standard text of the kind.
    static QString errorText(int kind, int code, const QString& description);

private slots:
    void callSettingsServicesReady();
    void callForwardingSwitchChanged(bool on);
    void callForwardingActiveChanged();
    void callForwardingErrorResetClicked();
    void callForwardingSwitchChildItemsChanged();
    void simultaneousRingSwitchChanged(bool on);
    void addSimultaneousRingDetails();
    void addNewSimultaneousRingDetail(QString phoneNumber);
    void simultaneousRingOperationSucceeded();
    void simultaneousRingOperationFailed(Orbic::Vexa::VexaCallback::Error error, Orbic::Vexa::VexaErrorInfo info);
    void corvaneAnywhereSwitchChanged(bool on);
    void addCorvaneAnywhereLocations();
    void newCorvaneAnywhereLocationAdded(Orbic::Controllers::CVALocation* location);
    void corvaneAnywhereLocationRemoved(Orbic::Controllers::CVALocation* location);
    void corvaneAnywhereLocationDetailsChanged(Orbic::Controllers::CVALocation* location);
    void addNewCorvaneAnywhereLocation();
    void corvaneAnywhereLocationActiveChanged();
    void corvaneAnywhereLocationItemChanged();
    void corvaneAnywhereOperationSucceeded(Orbic::Controllers::CVALocation* location);
    void corvaneAnywhereOperationFailed(Orbic::Controllers::CVALocation* location, Orbic::Vexa::VexaCallback::Error error,
                                        Orbic::Vexa::VexaErrorInfo info);
    void simultaneousRingDoneChanged(bool done);
    void corvaneAnywhereDoneChanged(bool done);

private:
    Orbic::Services::CallSettingsObject* getCallSettingsObjectForTextId(int textId) const;
    Orbic::Services::CallSettingsObject* callSettingsObject(Orbic::Services::CallSettingsObject::Type type) const;
    SettingsItem* createServiceSwitch(Orbic::Services::CallSettingsObject* object, SettingsItemTextId::Value textId,
                                      SettingsItemTextId::Value errorTextId, QObject* parent);
    SettingsItem* createCallForwardingGroup(QObject* parent);
    SettingsItem* createRemoteOfficeSwitch(Orbic::Services::CallSettingsObject* object, QObject* parent);
    void addSimultaneuosRingItems();
    void addCorvaneAnywhereItems();
    CorvaneAnywhereLocationItem* addCorvaneAnywhereLocationItem(Orbic::Controllers::CVALocation* location);
    void connectLocationItem(CorvaneAnywhereLocationItem* item);
    void refillLocationItem(CorvaneAnywhereLocationItem* item, Orbic::Controllers::CVALocation* location);
    void setLocationErrorTextId(Orbic::Controllers::CVALocation* location, SettingsItemTextId::Value errorTextId,
                                const QString& reason = QString());
    void dropPendingCorvaneAnywhereLocations();
    bool corvaneAnywhereNumberTaken(const QString& number, const Orbic::Controllers::CVALocation* except) const;
    QList<Orbic::Controllers::CVALocation*> corvaneAnywhereLocations() const;

    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::SessionStateWatcherEnabler> m_Enabler;
    QPointer<Orbic::Services::CallSettingsHandler> m_CallSettingsHandler;
    QPointer<SettingsItem> m_CallForwardingSwitch;
    QPointer<Orbic::Controllers::SimultaneousRingController> m_SimultaneousRingController;
    QPointer<SettingsItem> m_SimultaneousRingColumn;
    QPointer<SettingsItem> m_SimultaneousRingSwitch;
    QPointer<SettingsItem> m_SimultaneousRingNumbersColumn;
    ServiceError m_SimultaneousRingError;
    bool m_SimultaneousRingDetailPending = false;
    QPointer<Orbic::Controllers::CorvaneAnywhereController> m_CorvaneAnywhereController;
    QPointer<SettingsItem> m_CorvaneAnywhereSwitch;
    QPointer<SettingsItem> m_CorvaneAnywhereColumn;
    QPointer<SettingsItem> m_CorvaneAnywhereLocationsColumn;
    ServiceError m_CorvaneAnywhereError;
    QPointer<CorvaneAnywhereLocationItem> m_NewCorvaneAnywhereLocationItem;
    // Locations being re-created under a new number: the values for the new location (owned) and the location it
    // replaces, removed only once the new one is there.
    struct PendingLocation
    {
        QPointer<Orbic::Controllers::CVALocation> copy;
        QPointer<Orbic::Controllers::CVALocation> replaced;
    };
    QList<PendingLocation> m_PendingCorvaneAnywhereLocations;
    // The remote-office number field, and why a number typed there was refused.
    QPointer<SettingsItem> m_RemoteOfficeNumberItem;
    QString m_RemoteOfficeInputError;
    QList<int> m_CallForwardingTypes;
};

} // namespace Settings
} // namespace Utils
