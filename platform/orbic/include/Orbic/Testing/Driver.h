#pragma once

// Test driver of the simulated core. Tests use it to replace the provider's data, inject outcomes and errors,
// raise signals and read the record of what the program asked for. Program code never uses it.

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QObject;

namespace Orbic {
class Client;
namespace Sessions {
class SessionManagerBase;
}
namespace Services {
class ShortcutDialController;
}
namespace Contacts {
class Contacts;
class IContact;
}
namespace Controllers {
class CommunicationSession;
class ExecutiveHandler;
class GuestHandler;
class XmppChatController;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Models {
class Timeline;
class TimelineEntry;
}
namespace Presence {
class PresenceOnDemandHandler;
}
namespace Actions {
class ActionsProviderFactory;
class CallServicesEnabler;
}
namespace Controllers {
class IPresenceController;
}
namespace Services {
class WebButtonHandler;
}
namespace Vexa {
class TokenRetriever;
}

namespace Testing {

// One call the program made on the core, with its arguments.
struct Call
{
    QString name; // fully qualified, e.g. "Orbic::Client::signin"
    QVariantList args;
};

// What a simulated communication session starts with (Driver::createCommunicationSession).
struct SessionSetup
{
    int contactId = -1;          // the stored contact of the session (0 = the user's own contact, -1 = none)
    unsigned flags = 1;          // 1 chat, 2 call, 4 sharing, 8 several parties
    bool incoming = false;
    // The call (flag 2).
    int callState = 3;           // Orbic::MediaEngine::CallBasePtr::CallState
    int callType = 0;            // Orbic::MediaEngine::CallBasePtr::CallType
    bool executiveCall = false;
    QString remoteUri;           // e.g. "\"Ann Archer\" <sip:2001@halvor.example>"
    QString executiveUri;        // the executive of a call placed for an executive
    // The kind of communication.
    bool group = false;
    bool vuDevo = false;
    bool ownVuDevo = false;
    bool sessionOwner = false;
    bool allowedToInvite = true;
    bool associatedFirstCall = false;
    // The chat (flag 1).
    int chatType = 0;            // Orbic::Controllers::ChatType::Value
    bool broadcast = false;
    QString chatTitle;
    QString roomOwnerName;
    QString roomOwnerDisplayName;
    bool ownsRoom = false;
    // Participants by stored contact id; the user's own participant is added first when `withOwnParticipant`.
    QList<int> participants;
    bool withOwnParticipant = false;
    // The share (flag 4).
    int webcollabState = 0;      // Orbic::Webcollab::WebcollabBase::State
    bool floorHolder = false;
};

class Driver
{
public:
    Driver() = delete;

    // --- data -----------------------------------------------------------------------------------------------
    // Replaces the provider's data by a JSON file; false (and the data unchanged) when it cannot be read.
    static bool loadDataFile(const QString& path);
    // Replaces the provider's data.
    static void setData(const QJsonObject& data);
    // The data in effect.
    static QJsonObject data();

    // --- configuration --------------------------------------------------------------------------------------
    // Sets a configuration id of the client (the current one and every later one); an invalid value removes it.
    static void setClientConfigValue(int id, const QVariant& value);
    // Sets a configuration id of the session (the current one and every later one); an invalid value removes it.
    static void setSessionConfigValue(int id, const QVariant& value);

    // --- outcomes -------------------------------------------------------------------------------------------
    // Makes Orbic::Client::Initialize return false.
    static void setInitializeFails(bool fails);
    // Fixes how the sign-in of a user ends: error 0 signs in (whatever the password), any other number is reported
    // through sessionError in `failState` (-1: the error's usual state).
    static void setSigninOutcome(const QString& user, int error, int failState = -1);
    // Sign-ins are recorded and never answered.
    static void setSigninNeverAnswers(bool never);

    // --- timing ---------------------------------------------------------------------------------------------
    // Every simulated step runs after 0 ms (each step still on its own pass of the event loop).
    static void setZeroDelays(bool zero = true);
    // Delay of one kind of step: "signinStep", "signoutStep", "subSessionStep", "answer".
    static void setDelay(const QString& kind, int ms);

    // --- signals --------------------------------------------------------------------------------------------
    // Emits a signal of any object with arguments converted from the QVariants (QObject pointers for pointer and
    // object-reference parameters, numbers for enumerations). Out-parameters (T&) can be read back from
    // `results`, which receives every argument after the emission. False when the signal does not exist or an
    // argument cannot be converted.
    static bool emitSignal(QObject* object, const char* signature, const QVariantList& args = QVariantList(),
                           QVariantList* results = nullptr);
    // The current session emits forceLogout(); the core then closes the session.
    static bool forceLogout();
    // The current session emits vexaAuthorizationFailed(); the core then closes the session.
    static bool authorizationFailure();
    // The core closes the current session by itself (no request of the program).
    static bool closeSessionFromCore();
    // Sets the state of a sub-session (0 SIP, 1 XMPP, 2 Vexa) of the current session at once.
    static bool setSubSessionState(int type, int state);
    // Starts or ends the reconnection of a sub-session of the current session.
    static bool setSubSessionReconnecting(int type, bool reconnecting);
    // Marks the Vu Devo controller of the current session ready or not.
    static bool setVuDevoReady(bool ready);
    // Emits callToAddress(address, accepted, flag) of a shortcut-dial controller; returns `accepted` afterwards.
    static bool triggerShortcutDial(Orbic::Services::ShortcutDialController* controller, const QString& address,
                                    bool flag = false);
    // Emits the client's credentialsUpdateNeeded(days).
    static bool credentialsUpdateNeeded(int days);

    // --- contacts -------------------------------------------------------------------------------------------
    // Stores a contact described like the data file's contacts ("id", "displayName", "firstName", "lastName",
    // "jid", "work", "mobile", "home", "extension", "lineNumber", "presence", "groups", "favorite",
    // "searchResult", "listName", "preferredDisplayName", "titleName", "avatar": "initials" or "none");
    // returns the stored contact, or null when the id is taken.
    static Orbic::Contacts::IContact* addContact(Orbic::Contacts::Contacts* store, const QJsonObject& description);
    static bool removeContact(Orbic::Contacts::Contacts* store, int contactId);
    // Stores `count` made-up contacts (names, chat addresses, numbers, presence states, initials pictures) spread
    // over `groups` new groups, with ids after the stored ones. As with a long data file, the first 250 are stored
    // at once and the rest a step at a time from the event loop; returns how many were stored at once. The same
    // arguments give the same people.
    static int loadGeneratedContacts(Orbic::Contacts::Contacts* store, int count, int groups);
    // A person described like a data-file contact (a "jid" is needed) asks to see the user's presence: a temporary
    // contact, not stored, joins the store's pending requests (model 132) until the program answers through the
    // contact's acceptRequest(), keepRequest() or declineRequest(). Null when the address is missing, is a stored
    // contact's or has a request pending already.
    static Orbic::Contacts::IContact* addPresenceRequest(Orbic::Contacts::Contacts* store,
                                                         const QJsonObject& description);
    static bool setPresenceState(Orbic::Contacts::IContact* contact, int state);
    // Gives the contact a published picture (a null image removes it).
    static bool setAvatar(Orbic::Contacts::IContact* contact, const QImage& image);
    // Drops the contact's presence data (as for a contact whose presence is not followed).
    static bool removePresenceData(Orbic::Contacts::IContact* contact);
    static bool setBlfState(Orbic::Contacts::IContact* contact, int state);
    // Gives the session's busy-lamp service its controller (announced by blfControllerAvailable(true)) with the
    // monitored lines there or not, or takes it away again (announced with false); false without a service.
    static bool setBlfController(Orbic::Sessions::SessionManagerBase* session, bool available, bool ready);
    static bool setReadOnly(Orbic::Contacts::Contacts* store, bool readOnly);

    // --- presence on demand ---------------------------------------------------------------------------------
    // Switches the feature on (a handler is made and announced) or off (the handler is deleted).
    static Orbic::Presence::PresenceOnDemandHandler* setPresenceOnDemand(Orbic::Sessions::SessionManagerBase* session,
                                                                         bool enabled);
    // The handler learns the presence of a contact id, with a picture.
    static bool setPresenceOnDemandData(Orbic::Presence::PresenceOnDemandHandler* handler, int contactId, int state,
                                        const QImage& avatar);

    // --- communications -------------------------------------------------------------------------------------
    // A new communication session (announced by sessionCreated); null when the session has no controller.
    static Orbic::Controllers::CommunicationSession* createCommunicationSession(
        Orbic::Sessions::SessionManagerBase* session, const SessionSetup& setup);
    // Starts a call in a session (flag 2 set).
    static bool startCall(Orbic::Controllers::CommunicationSession* session, int state, int type = 0,
                          bool incoming = false);
    static bool setCallState(Orbic::Controllers::CommunicationSession* session, int state);
    // The video of the session's call (an Orbic::MediaEngine::CallBasePtr::CallState; NotInACall = no video).
    static bool setVideoState(Orbic::Controllers::CommunicationSession* session, int state);
    // The call ends: its closed() fires, the session drops it (flag 2 cleared).
    static bool endCall(Orbic::Controllers::CommunicationSession* session);
    // The chat of a session ends or starts (flag 1).
    static bool setChatActive(Orbic::Controllers::CommunicationSession* session, bool active);
    static bool setAllowedToInvite(Orbic::Controllers::CommunicationSession* session, bool allowed);
    static bool setWebcollabState(Orbic::Controllers::CommunicationSession* session, int state, bool floorHolder);
    static bool addChatMessage(Orbic::Controllers::CommunicationSession* session, const QString& text,
                               bool incoming = true);
    static bool addParticipant(Orbic::Controllers::CommunicationSession* session, int contactId, bool own = false);
    // The session ends and is deleted later.
    static bool endCommunicationSession(Orbic::Controllers::CommunicationSession* session);

    // --- executive and call services ---------------------------------------------------------------------------
    // Gives the session an executive handler (or removes it); returns the handler.
    static Orbic::Controllers::ExecutiveHandler* setExecutiveHandler(Orbic::Sessions::SessionManagerBase* session,
                                                                     bool present);
    static void setExecutiveModes(Orbic::Controllers::ExecutiveHandler* handler, int contactId, const QString& nameMode,
                                  const QString& numberMode);
    static void setFeatureAccessCodes(Orbic::Actions::CallServicesEnabler* enabler, const QString& retrieveCallPark,
                                      const QString& callPull);

    // --- audio ---------------------------------------------------------------------------------------------------
    // The output volume or mute changes on the device (reported at once).
    static bool setOutputVolume(Orbic::Sessions::SessionManagerBase* session, int volume);
    static bool setOutputMute(Orbic::Sessions::SessionManagerBase* session, bool mute);
    // The audio handler goes away (the device was removed).
    static bool removeAudioHandler(Orbic::Sessions::SessionManagerBase* session);

    // --- session parts and actions -----------------------------------------------------------------------------
    // Whether sessions signed in from now on have a part (a key of the data file's "sessionParts", e.g.
    // "ftController"); false for an unknown name.
    static bool setSessionPart(const QString& name, bool present);
    // The action ids sessions offer (the current one and every later one), instead of the data file's
    // "offeredActions"; the providers of the current session follow at once.
    static void setOfferedActions(const QList<int>& ids);
    // The factory's comms-session watcher enabler emits commsSessionsLimitExceeded().
    static bool raiseCommsSessionsLimitExceeded(Orbic::Actions::ActionsProviderFactory* factory);
    // The session reaches (or leaves) its limit of communications: the factory's comms-session watcher enabler
    // holds back the actions that would start another one.
    static bool setCommsSessionsLimitReached(Orbic::Actions::ActionsProviderFactory* factory, bool reached);
    // Gives the session a guest handler (links for guests of the user's Vu Devo room) or takes it away; returns it.
    static Orbic::Controllers::GuestHandler* setGuestHandler(Orbic::Sessions::SessionManagerBase* session,
                                                             bool present);
    // Gives the session chat rooms (`rooms` by address; those in `owned` are the user's) or takes them away.
    static Orbic::Controllers::XmppChatController* setChatController(Orbic::Sessions::SessionManagerBase* session,
                                                                     bool present,
                                                                     const QStringList& rooms = QStringList(),
                                                                     const QStringList& owned = QStringList());
    // The server switches the guest links on or off (enableFeatureActions), or stops answering requests for them.
    static bool setGuestFeatureEnabled(Orbic::Controllers::GuestHandler* handler, bool enabled);
    static bool setGuestInvitationNeverAnswers(Orbic::Controllers::GuestHandler* handler, bool never);
    // The presence controller enters or leaves the offline mode (offlineModeChanged on a change).
    static bool setOfflineMode(Orbic::Controllers::IPresenceController* controller, bool offline);
    // The administrator's web button changes (the NOTIFY signals of what changed).
    static bool setWebButton(Orbic::Services::WebButtonHandler* handler, const QString& url, const QString& title);
    // Web button: where its address opens (targetMain: inside the program) and "direct"; its readiness, error
    // state (0 none, 1 configuration error, 2 content unavailable) and own tool tip (the NOTIFY signals on change).
    static bool setWebButtonTarget(Orbic::Services::WebButtonHandler* handler, bool targetMain, bool direct = false);
    static bool setWebButtonState(Orbic::Services::WebButtonHandler* handler, bool ready, int error,
                                  const QString& tooltip = QString());

    // --- login tokens and the own profile -------------------------------------------------------------------------
    // Whether the retriever says tokens can be had (isAvailable); true at first.
    static bool setTokenRetrieverAvailable(Orbic::Vexa::TokenRetriever* retriever, bool available);
    // What answers carry from now on: the token and the error number (0 = none). At first
    // "simulated-login-token" and 0.
    static bool setLoginTokenAnswer(Orbic::Vexa::TokenRetriever* retriever, const QString& token, int error = 0);
    // Requests stay pending, unanswered, until answerLoginTokenRequests (or until their observer is destroyed).
    static bool setLoginTokenNeverAnswers(Orbic::Vexa::TokenRetriever* retriever, bool never);
    // Requests asked for and not yet answered (those of destroyed observers are dropped).
    static int pendingLoginTokenRequests(Orbic::Vexa::TokenRetriever* retriever);
    // Answers the pending requests at once with the current answer; returns how many were answered.
    static int answerLoginTokenRequests(Orbic::Vexa::TokenRetriever* retriever);
    // The user's own profile changes: the fields given (the data file's contact field names) are set, then the
    // store emits ownProfileChanged().
    static bool setOwnProfile(Orbic::Contacts::Contacts* store, const QJsonObject& fields);

    // --- history -------------------------------------------------------------------------------------------------
    static Orbic::Models::TimelineEntry* createTimelineEntry(int type, int direction, bool missed, bool newComms,
                                                             QObject* parent = nullptr);
    // A voicemail entry (an Orbic::Models::TimelineEntryVoiceMail) of a subtype (0 voice, 1 video, 2 fax) in a
    // media state, heard or not.
    static Orbic::Models::TimelineEntry* createVoiceMailEntry(int subType, int mediaState, bool newComms,
                                                              QObject* parent = nullptr);
    // The entry's other side: a contact (its actions follow the contact's) and an address (a number, a chat
    // address or a room address).
    // The timeline's count of new communications; newCommsCountChanged() follows a real change only.
    static bool setTimelineNewCommsCount(Orbic::Models::Timeline* timeline, int count);
    static bool setTimelineEntryContact(Orbic::Models::TimelineEntry* entry, Orbic::Contacts::IContact* contact,
                                        const QString& address = QString());

    // --- record ---------------------------------------------------------------------------------------------
    static QList<Call> calls();
    static QList<Call> calls(const QString& name);
    static QStringList callNames();
    static void clearCalls();

    // --- paths ----------------------------------------------------------------------------------------------
    static void setWritableDataPath(const QString& path);
    static void setConfRoomAppDataPath(const QString& path);
    static void setConfRoomBrandingPath(const QString& path);

    // --- objects --------------------------------------------------------------------------------------------
    // The last client constructed (null once it is gone) and its current session.
    static Orbic::Client* client();
    static Orbic::Sessions::SessionManagerBase* session();

    // Back to the start: built-in (or ORBIC_DATA_FILE) data, no overrides, no records, and no folders set for the
    // settings stores. Deletes nothing the program owns.
    static void reset();
};

} // namespace Testing
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Testing::Call)
