#pragma once

#include "Utils/Settings/settings_types.h"

#include <Orbic/Vexa/VexaComponent.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace Dialogs {
class MessageWindow;
}
namespace Providers {
class Factory;
}
namespace Orbic {
namespace Actions {
class WebcollabEnabler;
}
namespace Sessions {
class SessionManagerBase;
class SubSession;
}
} // namespace Orbic

namespace Models {

// The error banners: one row per service problem the user should know about (network lost, calls, chat or the
// services interface unavailable, call history not retrieved, desktop-share and directory credentials, Outlook
// missing, emergency calls unsupported, read-only contact list, too many communications, password expiry). The
// model follows the session's sub-sessions and reconnection and the events of the session's parts; each row can
// open an information window ("More"), some lead on to a preferences page, and only the password-expiry row can be
// dismissed.
//
// Rows come and go through two virtual hooks, fillTexts and addData, so that a narrower model can give the rows
// its own texts and keep only some of them.
class ErrorInfoModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Id : int { // fixed type: ids arrive as numbers from outside and may be ones this build does not name
        Network = 0,
        SIP = 1,
        XMPP = 2,
        XMPPAndSIP = 3,
        Vexa = 4,
        VexaCallLogs = 5,
        DNDActive = 6,
        CallForwardActive = 7,
        Webcollab = 8,
        LDAP = 9,
        Outlook = 10,
        EmergencyCalls = 11,
        ReadOnlyContacts = 12,
        CommsSessionLimit = 13,
        VexaCredentials = 14
    };
    Q_ENUM(Id)

    // What accepting a row's information window does.
    enum Action { NoAction = 0, OpenLdapCredentials = 1, OpenWebCollabCredentials = 2 };

    // The role of the dismiss control; the title is the display role, the description the status-tip role.
    static constexpr int AllowIgnoreRole = 355;

    // One banner.
    struct ErrorInfoData
    {
        explicit ErrorInfoData(Id rowId = Network)
            : id(rowId)
        {
        }

        Id id;
        QString title;
        QString description;
        QPointer<Dialogs::MessageWindow> window;
        int action = NoAction;
        bool allowIgnore = false;
    };

    // `combineXmppAndSip`: chat and calls failing together make one row (XMPPAndSIP) instead of two.
    ErrorInfoModel(Orbic::Sessions::SessionManagerBase* session, Orbic::Actions::WebcollabEnabler* webcollabEnabler,
                   bool combineXmppAndSip, QObject* parent);
    ~ErrorInfoModel() override;

    // The main window's banners (a child of `window`): their preferences requests become the window's
    // openSettingsPage, the session limit follows the factory's comms-session watcher, and the session reaches the
    // model as its error-info handler.
    static ErrorInfoModel* createForMainWindow(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                                               QObject* window);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rows in order (for the owner and tests).
    QList<Id> ids() const;
    const ErrorInfoData* row(int index) const;
    bool hasData(Id id) const;

    // Sets the row's title, description and (rows 8 and 9) action from its id.
    virtual void fillTexts(ErrorInfoData& data);
    // Appends the row unless a row with its id exists.
    virtual void addData(const ErrorInfoData& data);

    void removeData(Id id);
    void removeDataAt(int row);
    void clearAllNetworkRelatedData();
    // The rows the current state of the session calls for, in the order they are shown.
    QList<ErrorInfoData> getCreateMissingServices();
    void getCreateMissingLDAPServices(QList<ErrorInfoData>& list);
    bool isVexaAvailable() const;
    bool isPasswordExpiryNotificationDue() const;

signals:
    void settingsActivated(Utils::Settings::SettingsPageType::Value page,
                           Utils::Settings::SettingsSectionType::Value section = Utils::Settings::SettingsSectionType::Invalid,
                           Utils::Settings::SettingsItemTextId::Value item = Utils::Settings::SettingsItemTextId::Invalid);
    // "More" on a password row whose password has not expired yet: the days left.
    void credentialUpdateSelected(int days);
    void pwdExpiryNotifyIgnored();

public slots:
    // The "More" link of a row.
    void showExtendedInfo(int idx);
    // The comms-session watcher enabler changed: too many communications or not (row 13).
    void allowedToStartNewCommsSessionChanged();
    // The dismiss control of a row (only the password row can be dismissed).
    void infoIgnored(int idx);

protected slots:
    bool isSessionAvailable(const Orbic::Sessions::SubSession* sess);
    void updateSessionStatuses();
    void reconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting);
    void contactsReadOnlyChanged(bool readOnly);
    void vexaCallLogsReceived();
    void vexaCallLogsRetrievalFailed(Orbic::Vexa::VexaComponent::Error error, Orbic::Vexa::VexaErrorInfo info);
    void notifyCredentialsExpiry();
    void removeCredentialsExpiryNotify(bool remove = true);
    // Reached by the core by name through the session's error-info handler.
    void ldapQueryAuthenticationFailed();
    void ldapQueryAuthenticationFixed();
    void outlookFeatureChanged();
    void webCollabAuthorizationChanged();
    void openPreferencesWebCollab();
    void openPreferencesLDAP();

protected:
    bool event(QEvent* event) override;
    Orbic::Sessions::SessionManagerBase* session() const;

private:
    void connectSessionStateSignals();
    void connectVexaCallHistorySignals();
    void connectContactSignals();
    void connectCredentialControlSignals();
    // A configuration value of the client, else of the session.
    QVariant configValue(int id) const;
    bool isChatFine();
    bool isCallsFine();
    // The second form of the directory row (made by the failure event).
    ErrorInfoData ldapAppendedData() const;
    void getCreateWebCollabService(QList<ErrorInfoData>& list) const;
    void getCreateOutlookService(QList<ErrorInfoData>& list) const;
    int daysToPasswordExpiry() const;
    static QString idText(Id id);

    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    QPointer<Orbic::Actions::WebcollabEnabler> m_webcollabEnabler;
    bool m_combineXmppAndSip;
    bool m_reconnecting = false;
    QList<ErrorInfoData*> m_rows;
};

} // namespace Models
