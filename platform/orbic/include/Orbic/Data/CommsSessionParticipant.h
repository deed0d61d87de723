/*
 * Holds one participant of a communication session as a QObject whose properties a view can bind
 * to. The id, an optional contact and the own-participant flag are read-only. The state,
 * affiliation and mute values have no public setter, so the friend classes write them directly.
 * Whoever writes one must emit its matching signal (stateChanged, chatAffiliationChanged,
 * participantMuteChanged) for bound views to update. Only the leave reason has a public setter.
 */
#pragma once

#include <Orbic/Contacts/ContactPtr.h>

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
class ConferenceDriver;
}

namespace VuDevo {
class MeetMeVexaActionsHandler;
}
namespace Controllers {
class XmppChatController;
}

namespace Data {

// One participant of a communication session.
class CommsSessionParticipant : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool inCall READ isInCall NOTIFY stateChanged)
    Q_PROPERTY(bool muted READ isMuted NOTIFY participantMuteChanged)
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(int chatAffiliation READ getChatAffiliation NOTIFY chatAffiliationChanged)
    Q_PROPERTY(QObject* contact READ contactObject CONSTANT)
    Q_PROPERTY(QString name READ getName CONSTANT)

public:
    // The values rise from None (0) to Owner (7); a new participant starts as Member (5).
    enum ChatAffiliation { None = 0, Outcast = 1, Pending = 2, GuestPending = 3, Guest = 4, Member = 5, Admin = 6, Owner = 7 };
    Q_ENUM(ChatAffiliation)
    enum Role { RolePending = 0, RoleParticipant = 1, RoleModerator = 2 };
    Q_ENUM(Role)
    enum Media { Chat = 1, Call = 2, Webcollab = 4 };
    Q_ENUM(Media)
    enum ParticipantLeaveReason { Left = 0, Dismissed = 1, Kicked = 2 };
    Q_ENUM(ParticipantLeaveReason)

    CommsSessionParticipant(const QString& id, Orbic::Contacts::IContact* contact, bool own, QObject* parent = nullptr);
    ~CommsSessionParticipant() override;

    QString getId() const { return m_id; }
    Orbic::Contacts::IContact* getContact() const { return m_contact.Ptr(); }
    bool isOwnParticipant() const { return m_own; }
    // Flags: 1 in the chat, 2 in the call.
    int getState() const { return m_state; }
    // Yields only 2 (muted) or 0 (not muted); no other value comes from here.
    int getParticipantCallState() const { return m_muted ? 2 : 0; }
    int getChatAffiliation() const { return m_affiliation; }
    // Returns the same string as getId.
    QString getChatUserId() const { return m_id; }
    // Tests the Call bit (2) of the state: 3 (Chat|Call) gives true, while the initial 1 (Chat
    // only) gives false.
    bool isInCall() const { return m_state & Call; }
    bool isMuted() const { return m_muted; }
    // The contact's name, else the id.
    QString getName() const;
    // Only stores the reason; nothing here reads m_leaveReason or emits a signal for it.
    void setParticipantLeaveReason(int reason) { m_leaveReason = reason; }

signals:
    void stateChanged();
    void chatAffiliationChanged(int affiliation);
    void participantMuteChanged();
    void participantCallClosed();

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::ConferenceDriver;
    friend class Orbic::VuDevo::MeetMeVexaActionsHandler;
    friend class Orbic::Controllers::XmppChatController;
    // Backs the contact property, which is CONSTANT, so bindings read it once and get no change
    // signal.
    QObject* contactObject() const { return m_contact.Ptr(); }

    QString m_id;
    Orbic::Contacts::ContactPtr m_contact;
    bool m_own;
    // A bit set of Media values; a new participant has only the Chat bit (1).
    int m_state = Chat;
    int m_affiliation = Member;
    bool m_muted = false;
    int m_leaveReason = Left;
};

} // namespace Data
} // namespace Orbic
