#pragma once

#include <Orbic/Controllers/GuestHandler.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Actions/Action.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Utils/SharedPointer.h>
#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QXmppClient;

namespace Orbic {
class Client;
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Blf {
class BlfHolder;
}
namespace Contacts {
class BlfController;
}
namespace Controllers {
class CommsSessionController;
class CorvaneAnywhereController;
class VexaCallHistory;
class ExecutiveHandler;
class SecurityClassificationController;
class FtController;
class IPresenceController;
class LyncController;
class SimultaneousRingController;
namespace Search {
class ContactSyncService;
class SearchController;
}
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Presence {
class PresenceOnDemandHandler;
}
namespace Services {
class CallCenterAgentHandler;
class CalendarManager;
class CallSettingsHandler;
class MessageWaitingHolder;
class ShortcutDialController;
class VoicemailSettingsHandler;
class WebButtonHandler;
}
namespace Utils {
namespace Credentials {
class CredentialsData;
class CredentialsManager;
class UserCredentials;
}
namespace Location {
class Source;
}
} // namespace Utils
namespace Vexa {
class TokenRetriever;
class VexaCredentialsControl;
}
namespace VuDevo {
class Controller;
}
namespace Webcollab {
class WebcollabControllerBase;
}
namespace Testing {
class Driver;
class ConferenceDriver;
}

namespace Sessions {
class SessionModel;

// The session of a signed-in user. The core owns it: it is valid from sessionOpened to sessionClosed of the
// client and is deleted (deleteLater) after sessionClosed. Getters of parts the session does not have return null.
class SessionManagerBase : public QObject, public Orbic::Utils::DestructionObserver
{
    Q_OBJECT

public:
    enum State : int {
        Idle = 0,
        DetectingProxy = 1,
        ProxyDetected = 2,
        Connecting = 3,
        Authenticating = 4,
        FetchingConfiguration = 5,
        ConfigurationReceived = 6,
        StartingSip = 7,
        StartingXmpp = 8,
        StartingVexa = 9,
        LoadingContacts = 10,
        LoadingHistory = 11,
        LoadingServices = 12,
        Finalizing = 13,
        SignedIn = 14,
        SigningOut = 15
    };
    Q_ENUM(State)

    // A core may report error numbers this list does not name; every int is a valid value.
    enum Error : int {
        NoError = 0,
        NetworkError = 1,
        AuthenticationError = 2,
        ConnectionError = 3,
        ProxyError = 4,
        CertificateError = 5,
        ConfigurationError = 6
    };
    Q_ENUM(Error)

    explicit SessionManagerBase(QObject* parent = nullptr);
    ~SessionManagerBase() override;

    // The state as a number (14 = signed in, 15 = signing out).
    int getState() const { return m_state; }
    bool isConnected() const { return m_state == SignedIn; }
    // The signed-in user's full address.
    QString userName() const { return m_userName; }
    // The per-user data folder (set when the session opens).
    QString dataPath() const { return m_dataPath; }
    bool isConferenceRoomMode() const { return m_conferenceRoomMode; }
    // True from the moment the session starts to close (set before aboutToShutdown()).
    bool isShuttingDown() const { return m_shuttingDown; }

    Orbic::Configuration::Config* configuration() const { return m_configuration; }
    QVariant value(int id) const;
    Orbic::Utils::Credentials::CredentialsManager* credentialsManager() const;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contactsManager() const;
    Orbic::VuDevo::Controller* vudevoController() const { return m_vudevoController; }
    // The communications of the session.
    Orbic::Controllers::CommsSessionController* commsSessionController() const;
    // The call security levels of the service; null where the service does not classify calls.
    Orbic::Controllers::SecurityClassificationController* securityClassificationController() const;
    // The executive and assistant service; null when the user has none.
    Orbic::Controllers::ExecutiveHandler* executiveHandler() const;
    // Presence of people outside the contact list; null until the feature is enabled
    // (presenceOnDemandFeatureEnabled).
    Orbic::Presence::PresenceOnDemandHandler* presenceOnDemandHandler() const;
    // The SIP call controller (owner of the audio handler); null when calls are not configured.
    Orbic::MediaEngine::CallControllerBase* sipCallController() const;
    // The session's call controller (the SIP one here).
    Orbic::MediaEngine::CallControllerBase* callController() const { return sipCallController(); }
    // The controller of calls placed through the server's services interface.
    Orbic::MediaEngine::CallControllerBase* vexaCallController() const;
    // The screen-sharing controller.
    Orbic::Webcollab::WebcollabControllerBase* webcollabController() const;

    // Opens the communications database (the files are made when missing); false when it cannot be created.
    bool initCommsDb(const QString& encryptedPath, const QString& plainPath, const QString& key);
    // Forgets a manually configured Vu Devo room when rooms use RVZ (configuration id 83).
    void clearManualVuDevoConfigIfRvz();

    // 1 = a normal client session, 2 = a conference-room device.
    virtual int sessionKind() const;
    // Whether the system-wide dial shortcut is offered.
    virtual bool dialShortcutsEnabled() const;
    void setShortcutDialController(Orbic::Services::ShortcutDialController* controller);
    Orbic::Services::ShortcutDialController* shortcutDialController() const;

    Orbic::Sessions::SubSession* sipSession() const { return m_sip; }
    Orbic::Sessions::SubSession* xmppSession() const { return m_xmpp; }
    Orbic::Sessions::SubSession* vexaSession() const { return m_vexa; }
    // The sub-session of a type (0 SIP, 1 XMPP, 2 Vexa); null for other types.
    Orbic::Sessions::SubSession* subSession(int type) const;
    Orbic::Sessions::SessionModel* sessionModel() const { return m_sessionModel; }
    // The XMPP client of the session; it never connects to a server here: the simulated provider feeds it traffic
    // through its debug stream. Null when the session has no XMPP sub-session.
    QXmppClient* xmppClient() const;

    // --- parts of the session; null when the session lacks the part -----------------------------------------
    Orbic::Controllers::FtController* ftController() const;
    Orbic::Controllers::IPresenceController* presenceController() const;
    Orbic::Utils::Location::Source* locationSource() const;
    // Has the slot preferencesChanged().
    QObject* preferencesListener() const;
    bool hasOutlookComponent() const { return m_outlookComponent; }
    Orbic::Blf::BlfHolder* blfHolder() const;
    Orbic::Services::MessageWaitingHolder* messageWaitingHolder() const;
    Orbic::Controllers::LyncController* lyncController() const;
    Orbic::Vexa::VexaCredentialsControl* vexaCredentialsControl() const;
    // Has the property `model` (QAbstractItemModel*): the session's history.
    QObject* historyTimelineSource() const;
    Orbic::Services::CallSettingsHandler* callSettingsHandler() const;
    // The guests of the user's Vu Devo room; null unless the session offers guest links.
    Orbic::Controllers::GuestHandler* guestHandler() const { return m_guestHandler.data(); }
    // The chat rooms of the chat server; null unless the session has chat rooms.
    Orbic::Controllers::XmppChatController* chatController() const { return m_chatController.data(); }
    // The server-side services beyond the call settings: the Anywhere locations, simultaneous ring, voicemail and
    // the call-centre agent.
    Orbic::Controllers::CorvaneAnywhereController* anywhereController() const;
    Orbic::Controllers::SimultaneousRingController* simultaneousRingController() const;
    Orbic::Services::VoicemailSettingsHandler* voicemailSettingsHandler() const;
    Orbic::Services::CallCenterAgentHandler* callCenterAgentHandler() const;
    Orbic::Services::WebButtonHandler* webButtonHandler() const;
    // Fetches login tokens of the services interface for configured web addresses.
    Orbic::Vexa::TokenRetriever* tokenRetriever() const;
    // The company directory: contacts are looked up in it (always present; it says itself whether it can answer).
    Orbic::Controllers::Search::SearchController* searchController() const;
    Orbic::Controllers::Search::ContactSyncService* contactSyncService() const;
    // --- service status and busy lamps (servicestatus.cpp, blf.cpp) -----------------------------------------
    // The server's call logs; null when the session has no history.
    Orbic::Controllers::VexaCallHistory* vexaCallHistoryController() const;
    // Whether the directory (LDAP) accepts the user's credentials; when not, `earlierQuery` tells whether the
    // failure is known from an earlier query.
    bool isLdapAuthenticated(bool& earlierQuery) const;
    // False only while the session has an Outlook integration that finds no Outlook.
    bool isOutlookAvailable() const;
    // The program's object that hears of directory and Outlook problems through its slots
    // ldapQueryAuthenticationFailed(), ldapQueryAuthenticationFixed() and outlookFeatureChanged().
    void setErrorInfoHandler(QObject* handler);
    QObject* errorInfoHandler() const;
    // The busy-lamp service's controller of the monitored lines; null without it.
    Orbic::Contacts::BlfController* getBlfController() const;
    // The feature code that picks up a colleague's ringing call (put in front of the line's number); may be empty.
    QString getCallPickupCode() const;
    // The room calendar of a conference-room session; null otherwise (conferenceroom.cpp).
    Orbic::Services::CalendarManager* calendarManager() const;

    // The action ids the session offers (action providers offer no others).
    QList<Orbic::Actions::Action::Id> offeredActions() const { return m_offeredActions; }

public slots:
    // The user's operating-system session ends: mark the session as shutting down and tell its parts.
    void handleAboutToShutdown();
    // Asks the server to change the account password; passwordChangeResult answers later, once.
    void sendCredentials(const QString& current, const QString& newPassword);
    // The user changed the web-collaboration credentials (the previous data of that type given for comparison);
    // the session's web collaboration signs in with them from now on.
    void webCollabCredentialsChanged(const Orbic::Utils::Credentials::UserCredentials& credentials,
                                     const Orbic::Utils::Credentials::CredentialsData& previous, int type);
    // The user chose another name to sort contacts by, or another language: the contact store sorts again.
    void updatePrimarySortField();
    void updateFuriganaSelected();

signals:
    void forceLogout();
    void vexaAuthorizationFailed();
    void callStarting( int, bool );
    void preferencesChanged();
    void reconnectingFinished();
    void aboutToShutdown();
    void subSessionStateChanged(Orbic::Sessions::SessionManagerBase* session, const Orbic::Sessions::SubSession* subSession,
                                Orbic::Sessions::SubSession::State state);
    void reconnectionStateChanged(Orbic::Sessions::SessionManagerBase* session, bool reconnecting);
    void passwordChangeResult(bool success, const Orbic::Vexa::VexaErrorInfo& errorInfo);
    void presenceOnDemandFeatureEnabled(Orbic::Presence::PresenceOnDemandHandler* handler);

private:
    friend class Orbic::Client;
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::ConferenceDriver;

    void setState(State state);
    void setUserName(const QString& userName) { m_userName = userName; }
    void setDataPath(const QString& path) { m_dataPath = path; }
    void setCredentialsManager(Orbic::Utils::Credentials::CredentialsManager* manager);
    // A conference-room session gets the room's communications controller and calendar (conferenceroom.cpp).
    void setConferenceRoomMode(bool conferenceRoomMode);
    void markShuttingDown();
    void startSubSessions();
    void stopSubSessions();
    void onSubSessionStateChanged(const Orbic::Sessions::SubSession* subSession, int state);
    void onSubSessionReconnectionChanged();
    // Makes the parts the simulated provider gives this session.
    void createParts();

    State m_state = Idle;
    QString m_userName;
    QString m_dataPath;
    bool m_conferenceRoomMode = false;
    bool m_shuttingDown = false;
    bool m_reconnecting = false;
    Orbic::Configuration::Config* m_configuration = nullptr;
    Orbic::Contacts::Contacts* m_contacts = nullptr;
    Orbic::VuDevo::Controller* m_vudevoController = nullptr;
    Orbic::Sessions::SessionModel* m_sessionModel = nullptr;
    QPointer<Orbic::Controllers::CommsSessionController> m_commsSessionController;
    QPointer<Orbic::Controllers::ExecutiveHandler> m_executiveHandler;
    QPointer<Orbic::Controllers::SecurityClassificationController> m_securityClassificationController;
    QPointer<Orbic::Presence::PresenceOnDemandHandler> m_presenceOnDemandHandler;
    QPointer<Orbic::MediaEngine::CallControllerBase> m_sipCallController;
    QPointer<Orbic::MediaEngine::CallControllerBase> m_vexaCallController;
    QPointer<Orbic::Webcollab::WebcollabControllerBase> m_webcollabController;
    Orbic::Sessions::SubSession* m_sip = nullptr;
    Orbic::Sessions::SubSession* m_xmpp = nullptr;
    Orbic::Sessions::SubSession* m_vexa = nullptr;
    QPointer<Orbic::Utils::Credentials::CredentialsManager> m_credentialsManager;
    QPointer<Orbic::Services::ShortcutDialController> m_shortcutDialController;
    QPointer<QXmppClient> m_xmppClient;
    QPointer<Orbic::Controllers::FtController> m_ftController;
    QPointer<Orbic::Controllers::IPresenceController> m_presenceController;
    QPointer<Orbic::Utils::Location::Source> m_locationSource;
    QPointer<QObject> m_preferencesListener;
    bool m_outlookComponent = false;
    QPointer<Orbic::Blf::BlfHolder> m_blfHolder;
    QPointer<Orbic::Services::MessageWaitingHolder> m_messageWaitingHolder;
    QPointer<Orbic::Controllers::LyncController> m_lyncController;
    QPointer<Orbic::Vexa::VexaCredentialsControl> m_vexaCredentialsControl;
    QPointer<QObject> m_historyTimelineSource;
    QPointer<Orbic::Services::CallSettingsHandler> m_callSettingsHandler;
    QPointer<Orbic::Controllers::GuestHandler> m_guestHandler;
    QPointer<Orbic::Controllers::XmppChatController> m_chatController;
    QPointer<Orbic::Services::WebButtonHandler> m_webButtonHandler;
    QPointer<Orbic::Vexa::TokenRetriever> m_tokenRetriever;
    QPointer<Orbic::Controllers::Search::SearchController> m_searchController;
    QPointer<Orbic::Controllers::Search::ContactSyncService> m_contactSyncService;
    QList<Orbic::Actions::Action::Id> m_offeredActions;
};

} // namespace Sessions
} // namespace Orbic
