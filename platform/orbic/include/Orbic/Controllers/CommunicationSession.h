#pragma once

#include <Orbic/Actions/Source.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/MediaEngine/Call.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace Orbic {
namespace Testing {
class Driver;
class CommsDriver;
class WebcollabDriver;
class ConferenceDriver;
class CallToolsDriver;
class CallMenuDriver;
}
namespace Actions {
class Action;
class Provider;
}
namespace Detail {
class ActionEngine;
class CallEngine;
}
namespace Webcollab {
class WebcollabBase;
}
namespace Models {
class CommsSessionParticipants;
}
namespace VuDevo {
class MeetMeVexaActionsHandler;
}

namespace Controllers {
class ChatInterface;
class CommsSessionController;
class GlintHandler;
class SecurityClassificationController;
class XmppChatController;

// One communication with a person or a group: any mix of a chat, a call and a screen share. State flags:
// 1 chat, 2 call, 4 sharing, 8 several parties. A session is also a source of actions (what can be done with it).
class CommunicationSession : public Orbic::Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(QObject* call READ callObject NOTIFY callChanged)
    Q_PROPERTY(QObject* contact READ getContact NOTIFY contactChanged)
    Q_PROPERTY(QObject* chat READ chatObject NOTIFY chatActiveChanged)
    Q_PROPERTY(QObject* webcollab READ webcollabObject NOTIFY stateFlagsChanged)
    Q_PROPERTY(uint state READ getState NOTIFY stateFlagsChanged)
    Q_PROPERTY(bool chatActive READ chatActive NOTIFY chatActiveChanged)
    Q_PROPERTY(bool isSessionOwner READ isSessionOwner NOTIFY stateFlagsChanged)
    Q_PROPERTY(bool isGroup READ isGroup NOTIFY stateFlagsChanged)
    Q_PROPERTY(bool allowedToInvite READ isAllowedToInvite NOTIFY allowedToInviteChanged)
    Q_PROPERTY(QObject* glintHandler READ glintHandlerObject CONSTANT)
    Q_PROPERTY(bool hasOrphanShareInvitation READ hasOrphanShareInvitation NOTIFY stateFlagsChanged)
    Q_PROPERTY(bool isVuDevo READ isVuDevoSession CONSTANT)
    Q_PROPERTY(bool incoming READ isIncoming CONSTANT)
    Q_PROPERTY(int callRecordMode READ getCallRecordMode NOTIFY callRecordModeChanged)

public:
    enum StateFlag { Chat = 1, Call = 2, Webcollab = 4, Group = 8 };
    Q_ENUM(StateFlag)

    explicit CommunicationSession(Orbic::Controllers::CommsSessionController* controller);
    ~CommunicationSession() override;

    // --- state -------------------------------------------------------------------------------------------
    uint getState() const { return m_flags; }
    bool chatActive() const;
    // The session has a call that is not disconnected.
    bool callActive() const;
    bool vexaCallActive() const;
    bool webCollabActive() const;
    bool isOnlyAudioCall() const;
    bool isGroup() const;
    bool isVuDevoSession() const { return m_vuDevo; }
    // The user's own Vu Devo room.
    bool isOwnVuDevoSession() const { return m_ownVuDevo; }
    bool isSessionOwner() const { return m_sessionOwner; }
    bool isAllowedToInvite() const { return m_allowedToInvite; }
    // The session came out of a call transfer and keeps the first call.
    bool getHasAssociatedFirstCall() const { return m_hasAssociatedFirstCall; }
    bool hasOrphanShareInvitation() const { return false; }
    // The other side started the session (an incoming call or chat).
    bool isIncoming() const { return m_incoming; }
    // The code that picks up a call ringing elsewhere; calls to it keep the name they were given.
    QString getCallPickupCode() const;

    // --- parts -------------------------------------------------------------------------------------------
    Orbic::MediaEngine::Call getCall() const { return m_call; }
    // The session's contact (an Orbic::Contacts::IContact); null without one.
    QObject* getContact() const;
    Orbic::Controllers::ChatInterface* getChat() const { return m_chat; }
    Orbic::Controllers::ChatInterface* getChatInterface() const { return m_chat; }
    Orbic::Webcollab::WebcollabBase* getWebCollab() const { return m_webcollab; }
    // Starts the user's screen share in this communication (made with the session).
    Orbic::Controllers::GlintHandler* getGlintHandler() const { return m_glintHandler; }
    Orbic::Models::CommsSessionParticipants* getParticipants() const { return m_participants; }
    // The session the call is transferred to or from, as the user set it up.
    Orbic::Controllers::CommunicationSession* callTransferAssociatedSession() const { return m_transferAssociated; }
    // The provider of the session's own actions (the window's); the session does not own it.
    void setActionsProvider(Orbic::Actions::Provider* provider);
    Orbic::Actions::Provider* getActionsProvider() const;
    // The action of the id that the session's provider offers now; null when there is none.
    Q_INVOKABLE QObject* getAction(int id) const;
    bool isCallTransferTarget() const { return m_transferTarget; }

    // --- operations (answered later by the core) -----------------------------------------------------------
    // Invites contacts by their ids (decimal, comma-joined) and/or an address.
    Q_INVOKABLE void addParticipants(const QString& contactIds, const QString& uri = QString());
    // Takes the chat the other side started: its messages are read (the chat becomes active when it was not).
    Q_INVOKABLE void acceptChat();
    Q_INVOKABLE void closeChat();
    Q_INVOKABLE void close();
    Q_INVOKABLE void closeWebcollab();
    Q_INVOKABLE void fileDropped(const QUrl& file);
    // Transfers the call: to the address, or (empty address) to the session set up as associated.
    Q_INVOKABLE void transferCall(const QString& address);
    void setCallTransferAssociatedSession(Orbic::Controllers::CommunicationSession* session, bool isTarget);
    // The user answers a guest's request to join the user's room.
    Q_INVOKABLE void handleNewGuestRequestAccepted(const QString& guestJid);
    Q_INVOKABLE void handleNewGuestRequestRejected(const QString& guestJid);

    // --- conferencing ------------------------------------------------------------------------------------------
    // The call of this session can be handed over to the other session's party: both sessions have a call that is
    // not disconnected, and neither is a group. `ownContactText` is the user's own contact id text.
    bool canTransferWith(Orbic::Controllers::CommunicationSession* other, const QString& ownContactText) const;
    // How the other session can join this one: 0 not at all, 1 by merging the calls (both have a live call),
    // 2 by inviting the other session's contact into this session (this one may invite, the other has no call).
    int getConferencingOptions(Orbic::Controllers::CommunicationSession* other, const QString& ownContactText) const;
    // The audio conference of a group call: started while the group has a live call; locked by its moderator.
    bool getMeetMeConferenceStarted() const;
    bool getMeetMeConferenceLocked() const { return m_conferenceLocked; }
    // The conference commands on the participants of this session (mute, dismiss, lock).
    Orbic::VuDevo::MeetMeVexaActionsHandler* meetMeVexaActionsHandler() const { return m_meetMeActions; }
    // The security classification of the call; the server may refuse a level (the controller tells).
    QString getCurrentCallSecurityClassification() const { return m_classification; }
    Q_INVOKABLE void setCurrentCallSecurityClassification(const QString& classification);

    // --- call tools ------------------------------------------------------------------------------------------
    // Parks the call at a number or address (empty: the user's own line); the call leaves the session once the
    // server took it (callParked), or stays when the call ended meanwhile (callParkFailed).
    Q_INVOKABLE void parkCall(const QString& address);
    // How the service records calls: 0 to 2 not by the user, 3 always (the user pauses and resumes), 4 on demand
    // (one entry), 5 on demand with start and stop.
    int getCallRecordMode() const { return m_callRecordMode; }
    // Starts the recording, or pauses and resumes it; stops it. Answered later on the call's recording state.
    Q_INVOKABLE void callRecordClicked();
    Q_INVOKABLE void callRecordStopClicked();
    // Plays a sound file to the other side of the call; the file is read when the playback starts.
    Q_INVOKABLE void playFileIntoCall(const QString& path);

    // --- hand-over and addresses (the window's menu) ----------------------------------------------------------
    // The user may hand the call over to someone else: a one-to-one call that is in progress or held.
    bool canTransferBySelf(const QString& ownContactText) const;
    // The chat address of the session (the room's, or the contact's), and the address that names the session
    // itself towards the controller (unique while the session lives).
    QString jid() const;
    QString uri() const;
    // Hands the call over to the executive the user assists (recorded; the server does the rest).
    Q_INVOKABLE void transferToExecutive();

    // --- actions ---------------------------------------------------------------------------------------------
    // What can be done in the communication: its chat, call kinds, video and sharing (to start or end), the
    // room of its contact, and the profile of its single contact.
    QList<Orbic::Actions::ActionData> getActions() const override;
    int getSourceType() const override;

signals:
    void sessionStateChanged( Orbic::Controllers::CommunicationSession *, unsigned int, unsigned int, bool, bool );
    void stateFlagsChanged();
    void aboutToBeDestroyed();
    void callChanged();
    void contactChanged();
    void chatActiveChanged();
    void allowedToInviteChanged();
    void hasAssociatedFirstCallChanged();
    void participantUpdated();
    void closed();
    void opened();
    void callStateChanged(Orbic::MediaEngine::CallBasePtr* call, Orbic::MediaEngine::CallBasePtr::CallState state);
    void videoStateChanged(Orbic::MediaEngine::CallBasePtr* call, Orbic::MediaEngine::CallBasePtr::CallState state);
    void transferFailed(Orbic::MediaEngine::Call call, int code);
    // An outgoing call rings at the other side; early media (the other side's own tones) came in instead.
    void ringing(Orbic::MediaEngine::Call call);
    void earlymediaReceived();
    // The other side wants to add video to the call.
    void addVideoRequest(Orbic::MediaEngine::Call call);
    // A guest asks to join (or stopped asking).
    void showGuestNotification(Orbic::Controllers::CommunicationSession* session, Orbic::Contacts::ContactPtr contact);
    void hideGuestNotification(Orbic::Controllers::CommunicationSession* session, Orbic::Contacts::ContactPtr contact);
    void actionsProviderChanged();
    // The user asked to share the screen here: the program lets them choose what to share.
    void openGlintShareSelector();
    // A share that another participant sends is shown in the session's window.
    void handleShareActivation();
    void conferenceLockedChanged();
    void callSecurityClassificationChanged();
    void callRecordingStateChanged();
    void callRecordModeChanged();
    void callParked(QString address);
    void callParkFailed(QString address);

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::CommsDriver;
    friend class Orbic::Testing::ConferenceDriver;
    friend class Orbic::Testing::CallToolsDriver;
    friend class Orbic::Controllers::CommsSessionController;
    friend class Orbic::Detail::ActionEngine;
    friend class Orbic::Detail::CallEngine;
    friend class Orbic::Controllers::XmppChatController;
    friend class Orbic::Controllers::GlintHandler;
    friend class Orbic::Testing::WebcollabDriver;
    friend class Orbic::VuDevo::MeetMeVexaActionsHandler;
    friend class SecurityClassificationController;
    friend class Orbic::Testing::CallMenuDriver;

    QObject* callObject() const { return m_call.Ptr(); }
    QObject* chatObject() const;
    QObject* webcollabObject() const;
    QObject* glintHandlerObject() const;
    void setFlags(uint flags);
    void setContact(Orbic::Contacts::IContact* contact);
    void setCall(const Orbic::MediaEngine::Call& call);
    void dropCall();
    void setChat(Orbic::Controllers::ChatInterface* chat);
    void setAllowedToInvite(bool allowed);
    // Ends the session (its call first) and removes it, later; once.
    void shutDown();

    QPointer<Orbic::Controllers::CommsSessionController> m_controller;
    uint m_flags = 0;
    bool m_incoming = false;
    bool m_transferred = false;
    bool m_group = false;
    bool m_vuDevo = false;
    bool m_ownVuDevo = false;
    bool m_sessionOwner = false;
    bool m_allowedToInvite = true;
    bool m_hasAssociatedFirstCall = false;
    bool m_transferTarget = false;
    bool m_closing = false;
    Orbic::Contacts::ContactPtr m_contact;
    Orbic::MediaEngine::Call m_call;
    Orbic::Controllers::ChatInterface* m_chat = nullptr;
    Orbic::Webcollab::WebcollabBase* m_webcollab = nullptr;
    Orbic::Controllers::GlintHandler* m_glintHandler = nullptr;
    Orbic::Models::CommsSessionParticipants* m_participants = nullptr;
    QPointer<Orbic::Controllers::CommunicationSession> m_transferAssociated;
    QPointer<Orbic::Actions::Provider> m_actionsProvider;
    Orbic::VuDevo::MeetMeVexaActionsHandler* m_meetMeActions = nullptr;
    bool m_conferenceLocked = false;
    QString m_classification;
    int m_callRecordMode = 5;
    // Given on first use of uri().
    mutable QString m_uri;
};

} // namespace Controllers
} // namespace Orbic
