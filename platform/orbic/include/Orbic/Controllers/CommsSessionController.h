#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace Orbic {
namespace Testing {
class Driver;
class CommsDriver;
}
namespace Detail {
class ActionEngine;
}
namespace Contacts {
class Contacts;
class IContact;
}

namespace Controllers {
class CommunicationSession;
class XmppChatController;

// The communications of a session. Sessions are found by the id of their contact.
class CommsSessionController : public QObject
{
    Q_OBJECT

public:
    explicit CommsSessionController(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                    QObject* parent = nullptr);
    ~CommsSessionController() override;

    QList<Orbic::Controllers::CommunicationSession*> commsList() const;
    // The session whose contact has the id; null when there is none.
    Orbic::Controllers::CommunicationSession* getSession(int contactId) const;
    Orbic::Contacts::Contacts* contactStore() const { return m_contacts.Ptr(); }
    // The session whose call has the id; null when there is none.
    Orbic::Controllers::CommunicationSession* getSessionForCall(int callId) const;
    // Brings the core's view of a session up to date (announced by sessionModified).
    void updateSession(Orbic::Controllers::CommunicationSession* session);
    // The names of the two properties a menu entry carries to handleCommsCustomActions(): the address (uri()) of
    // the session it acts on and of the other session.
    QString getOriginatorKey() const;
    QString getDestinationKey() const;

public slots:
    // Joins a Vu Devo room by its call, chat and web-collaboration identifiers (any may be empty); the room's
    // session is announced by sessionCreated.
    void createVuDevoSession(const QString& call, const QString& chat, const QString& webcollab);
    // Requests of the program; each is recorded and answered later. A call (`type` 4 call, 5 call from the phone,
    // 6 video call) to one contact goes into that contact's communication when there is one, else into a new one
    // (to several contacts: a new group communication); any other ongoing call is put on hold. The call rings,
    // the other side answers. `key` names the number (0: the contact's call address).
    void createCall(const QList<Orbic::Contacts::ContactPtr>& contacts, Orbic::Contacts::Properties::Key key,
                    Orbic::Actions::Action::Id type, bool flag1 = false, bool flag2 = false);
    // A chat with one contact goes into that contact's communication (new when there is none); with several, a
    // new group chat; without contacts, a new chat room the user owns; `privateGroup` makes a private group chat.
    void createChat(const QList< Orbic::Contacts::ContactPtr >& contacts = QList<Orbic::Contacts::ContactPtr>(),
                    bool privateGroup = false);
    // Joins a chat room by its address.
    void createGroupChat(const QString& roomJid, Orbic::Controllers::ChatType::Value type);
    // Joins the Vu Devo room of a contact.
    void createVuDevoSession(Orbic::Contacts::Const::ContactPtr contact, const QString& address);
    void createWebCollabSession(const QStringList& addresses);
    // Brings the communication of a call to the front.
    void handleActivateSessionOfCall(Orbic::MediaEngine::Call call);
    // Places a test call to the provider's echo service: an outgoing call session, announced by sessionCreated,
    // that the service answers.
    void createTestCall();
    // Carries out a core action between two sessions: 29 (Transfer) hands the call of `session` to the party of
    // `other`; 28 (Conference) joins `other` into `session`. A session that has ended, or an operation the two
    // sessions do not allow, is refused with actionRefused.
    void handleAction(int action, Orbic::Controllers::CommunicationSession* session,
                      Orbic::Controllers::CommunicationSession* other);
    // The same for the menu entry that triggered it: its data is the action (28 or 29), its two properties (named
    // by the keys above) the addresses of the two sessions. An entry without them is recorded and dropped.
    void handleCommsCustomActions();
    // Hands the executive's call the user took back to the executive (recorded).
    void pushCallToExecutive();

signals:
    // The user's preferences changed (relayed from the program's settings watcher).
    void preferencesChanged();
    void sessionCreated(Orbic::Controllers::CommunicationSession* session, bool incoming);
    void sessionReady(Orbic::Controllers::CommunicationSession* session);
    void sessionRemoved(Orbic::Controllers::CommunicationSession* session);
    void sessionModified(Orbic::Controllers::CommunicationSession* session);
    void callTransferred(Orbic::Controllers::CommunicationSession* session);
    void failedToAddContacts(QStringList contacts);
    void droppedOnCommunication();
    void callStarting(int callId);
    void groupCommunicationError(int error, bool call);
    // A share offered in a session may start without asking when the receiver sets `allowAutoAccept` (emitted with
    // it true; receivers answer through the reference, so they must be connected directly).
    void checkShareAutoAccept(Orbic::Controllers::CommunicationSession* session, bool& allowAutoAccept);
    // The user dialled an emergency number, which this service does not carry.
    void emergencyCallNotification();
    // The room of a contact cannot be joined.
    void errorJoiningRoom(Orbic::Contacts::IContact* contact);
    // handleAction could not be carried out (`reason`: 1 a session has ended, 2 not allowed between the two).
    void actionRefused(int action, int reason);

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::CommsDriver;
    friend class Orbic::Controllers::CommunicationSession;
    friend class Orbic::Detail::ActionEngine;
    friend class Orbic::Controllers::XmppChatController;

    // Announces a new session; `ready` announces it ready at once as well (a room the user set up, which waits
    // for nothing more).
    void add(Orbic::Controllers::CommunicationSession* session, bool incoming, bool ready = false);
    // The communication of a single contact that is not a group; null when there is none.
    Orbic::Controllers::CommunicationSession* sessionOfContact(const Orbic::Contacts::IContact* contact) const;
    // Puts every ongoing call but the one of `keep` on hold.
    void holdOtherCalls(const Orbic::Controllers::CommunicationSession* keep);
    // Starts a call in the session (ringing, answered later).
    void startCallIn(Orbic::Controllers::CommunicationSession* session, Orbic::Actions::Action::Id type,
                     const QString& address);
    void startChatIn(Orbic::Controllers::CommunicationSession* session, int chatType, const QString& roomJid);
    // Starts the user's share in the session (ending the user's other shares), or ends it when it runs.
    void toggleShare(Orbic::Controllers::CommunicationSession* session);
    // Dials a call-service code (retrieving a parked call here or on the phone, pulling a call).
    void callServiceCode(Orbic::Actions::Action::Id id);
    // Joins the calls of the sessions into the first one (a conference), or transfers the first call to the
    // other side of the second.
    void joinCalls(const QList<Orbic::Controllers::CommunicationSession*>& sessions, bool transfer);
    // The chat rooms of the session this controller belongs to; null without.
    Orbic::Controllers::XmppChatController* chatRooms() const;
    // Removes a session that closed; it is deleted later.
    void remove(Orbic::Controllers::CommunicationSession* session);

    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    QList<QPointer<Orbic::Controllers::CommunicationSession>> m_sessions;
    int m_nextCallId = 1;
};

} // namespace Controllers
} // namespace Orbic
