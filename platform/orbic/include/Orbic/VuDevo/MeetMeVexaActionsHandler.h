#pragma once

#include <Orbic/Data/CommsSessionParticipant.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}

namespace VuDevo {

// The audio-conference commands of one group session: muting participants, dismissing them from the conference
// and locking the conference. Each request is recorded and answered later on the participants and the session.
class MeetMeVexaActionsHandler : public QObject
{
    Q_OBJECT

public:
    explicit MeetMeVexaActionsHandler(Orbic::Controllers::CommunicationSession* session);
    ~MeetMeVexaActionsHandler() override;

    Orbic::Controllers::CommunicationSession* session() const { return m_session.data(); }

public slots:
    // Mutes the participant when it is not muted, else unmutes it.
    void muteParticipant(Orbic::Data::CommsSessionParticipant* participant);
    // `unmute` false mutes all of them, true unmutes them.
    void setParticipantsMute(const QList<Orbic::Data::CommsSessionParticipant*>& participants, bool unmute);
    void lockConference(bool lock);
    // The participants leave the call (they stay in the chat, if any).
    void dismiss(const QList<Orbic::Data::CommsSessionParticipant*>& participants);

private:
    QPointer<Orbic::Controllers::CommunicationSession> m_session;
};

} // namespace VuDevo
} // namespace Orbic
