#pragma once

#include <Orbic/Data/CommsSessionParticipant.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class QAction;
class QMenu;

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Controllers {
class CommunicationSession;
class XmppChatController;
} // namespace Controllers
namespace Contacts {
class IContact;
}
namespace Models {
class CommsSessionParticipants;
}
namespace Sessions {
class SessionManagerBase;
}
namespace VuDevo {
class MeetMeVexaActionsHandler;
}
} // namespace Orbic

namespace Utils {
class VuDevoHelper;
namespace Actions {

// The commands on the participants of a multi-party session: mute and unmute one or all, dismiss, promote to and
// demote from moderator, lock the audio conference and a private group chat with the chosen participants. It builds
// the pop-up menu of selected participants and the entries about the user's own participation; the menu bar's
// participant entries are tagged with their participants ("participantids") and reach the same slots.
//
// One object serves one session's window (a communications window, or a pop-up menu of the main window). Every
// service is guarded: a command whose service or participant is gone does nothing but tell the user.
class ParticipantMenuActions : public QObject
{
    Q_OBJECT

public:
    ParticipantMenuActions(Orbic::Sessions::SessionManagerBase* sessionManager, Orbic::Actions::Provider* provider,
                           QObject* parent);
    ~ParticipantMenuActions() override;

    void setParticipants(Orbic::Models::CommsSessionParticipants* participants);
    Orbic::Models::CommsSessionParticipants* getParticipants() const;
    Orbic::VuDevo::MeetMeVexaActionsHandler* getMeetMeVexaActionsHandler() const;

    // The pop-up menu of the selected participants; null without a session or its chat. The caller shows it.
    QMenu* createParticipantMenu(Orbic::Controllers::CommunicationSession* session,
                                 const QList<Orbic::Data::CommsSessionParticipant*>& participants);
    // The entries about the user's own participation (lock, mute all, dismiss all) and, in a Vu Devo session, the
    // invitation entries.
    void addOwnParticipantMenuActions(QMenu* menu, Orbic::Controllers::CommunicationSession* session);

    // Tags an entry with the participants it acts on.
    static void setParticipantIds(QObject* entry, const QList<Orbic::Data::CommsSessionParticipant*>& participants);

public slots:
    void setMeetMeVexaActionsHandler(Orbic::VuDevo::MeetMeVexaActionsHandler* handler);
    void muteParticipant(QVariant participant);
    void muteAllTriggered();
    void unmuteAllTriggered();
    void participantMuteChanged();
    void muteTriggered();
    void dismissAllTriggered(QString roomJid, QObject* webcollab);
    void dismissTriggered();
    void promoteTriggered();
    void demoteTriggered();
    void privateGroupChatTriggered();
    void lockConferenceTriggered();
    void unlockConferenceTriggered();
    // The user's Vu Devo invitation to the clipboard or into a new e-mail.
    void copyInvitationTriggered();
    void emailInvitationTriggered();
    // Copies the sender's "vudevoinfo" text as it is.
    void copyVuDevoInfoTriggered();

private:
    QList<Orbic::Data::CommsSessionParticipant*> getParticipantsFromAction(const QObject* action) const;
    static bool anyParticipantInCall(const QList<Orbic::Data::CommsSessionParticipant*>& participants);
    bool muteEnabled() const;
    bool configFlag(int id) const;
    void addConferenceControlActions(QMenu* menu, Orbic::Controllers::CommunicationSession* session);
    void addMuteAction(QMenu* menu, Orbic::Data::CommsSessionParticipant* participant);
    void addMuteAllActions(QMenu* menu, const QList<Orbic::Data::CommsSessionParticipant*>& participants);
    void addDismissAction(Orbic::Controllers::CommunicationSession* session, QMenu* menu, bool dismissAll);
    void addContactActions(QMenu* menu, Orbic::Contacts::IContact* contact, bool withPrivateChat);
    void addContactActionEntry(int actionId, QMenu* menu, const QString& text, bool separatorBefore);
    void dismissParticipants(const QList<Orbic::Data::CommsSessionParticipant*>& participants, const QString& roomJid,
                             QObject* webcollab);
    void handlePromoteAndDemote(const QObject* action, bool promote);
    // The entry named participants who have all left the session: the user is told the command cannot be done.
    void refuseForGoneParticipants();
    void addVuDevoInvitationActions(QMenu* menu);
    Utils::VuDevoHelper* vuDevoHelper();

    Orbic::Sessions::SessionManagerBase* m_SessionManager;
    QPointer<Orbic::Models::CommsSessionParticipants> m_Participants;
    QPointer<Orbic::Controllers::XmppChatController> m_XmppChatController;
    QPointer<Orbic::VuDevo::MeetMeVexaActionsHandler> m_MeetMeVexaActionsHandler;
    QPointer<Orbic::Actions::Provider> m_Provider;
    QPointer<Utils::VuDevoHelper> m_VuDevoHelper;
};

} // namespace Actions
} // namespace Utils
