#pragma once

#include <Orbic/Actions/Action.h>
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
}
namespace Contacts {
class Contacts;
}

namespace Controllers {
class CommunicationSession;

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

public slots:
    // Joins a Vu Devo room by its call, chat and web-collaboration identifiers (any may be empty); the room's
    // session is announced by sessionCreated.
    void createVuDevoSession(const QString& call, const QString& chat, const QString& webcollab);
    // Requests of the program; each is recorded (the communications they start come from the driver).
    void createCall(const QList<Orbic::Contacts::ContactPtr>& contacts, Orbic::Contacts::Properties::Key key,
                    Orbic::Actions::Action::Id type);
    void createChat(const QList< Orbic::Contacts::ContactPtr >& contacts);
    // Joins the Vu Devo room of a contact.
    void createVuDevoSession(Orbic::Contacts::Const::ContactPtr contact, const QString& address);
    void createWebCollabSession(const QStringList& addresses);
    // Brings the communication of a call to the front.
    void handleActivateSessionOfCall(Orbic::MediaEngine::Call call);
    // Places a test call to the provider's echo service: an outgoing call session, announced by sessionCreated,
    // that the service answers.
    void createTestCall();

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

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Controllers::CommunicationSession;

    void add(Orbic::Controllers::CommunicationSession* session, bool incoming);
    // Removes a session that closed; it is deleted later.
    void remove(Orbic::Controllers::CommunicationSession* session);

    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    QList<QPointer<Orbic::Controllers::CommunicationSession>> m_sessions;
    int m_nextCallId = 1;
};

} // namespace Controllers
} // namespace Orbic
