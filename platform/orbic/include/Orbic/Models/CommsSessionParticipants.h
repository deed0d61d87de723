#pragma once

#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/VuDevo/MeetMeErrorType.h>

#include <QList>
#include <QStringList>

namespace Orbic {
namespace Testing {
class Driver;
class CallToolsDriver;
}

namespace VuDevo {
class MeetMeVexaActionsHandler;
}

namespace Models {

// The participants of a communication session: one row of kind 3 each, the participant in role 321.
class CommsSessionParticipants : public RowListModel
{
    Q_OBJECT

public:
    explicit CommsSessionParticipants(QObject* parent = nullptr);
    ~CommsSessionParticipants() override;

    QList<Orbic::Data::CommsSessionParticipant*> getParticipants() const;
    QList<Orbic::Data::CommsSessionParticipant*> getParticipants(const QStringList& ids) const;
    QList<Orbic::Data::CommsSessionParticipant*> getParticipantsExcludeSelf() const;

    // Adds a participant (owned by the model); the list keeps the order of arrival.
    void addParticipant(Orbic::Data::CommsSessionParticipant* participant);
    void removeParticipant(const QString& id);

    // The conference commands on these participants (the session's); null when the list has no session.
    Orbic::VuDevo::MeetMeVexaActionsHandler* getMeetMeVexaActionsHandler() const;

signals:
    void participantAdded(QStringList ids, bool initialList);
    void participantRemoved(QString id, Orbic::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                            Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void participantNameChanged(QString contactId, QString name);
    void participantGuestPending(QString name);
    void guestParticipantAccepted(QString name);
    // The server refused a moderator's conference command.
    void errorReceived(Orbic::VuDevo::MeetMeErrorType error);
    void vexaActionsHandlerChanged(Orbic::VuDevo::MeetMeVexaActionsHandler* handler);

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private:
    friend class Orbic::Testing::CallToolsDriver;
    QList<Orbic::Data::CommsSessionParticipant*> m_participants;
};

} // namespace Models
} // namespace Orbic
