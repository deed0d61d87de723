#pragma once

#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/RowListModel.h>

#include <QList>
#include <QStringList>

namespace Orbic {
namespace Testing {
class Driver;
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

signals:
    void participantAdded(QStringList ids, bool initialList);
    void participantRemoved(QString id, Orbic::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                            Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void participantNameChanged(QString contactId, QString name);
    void participantGuestPending(QString name);
    void guestParticipantAccepted(QString name);

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private:
    QList<Orbic::Data::CommsSessionParticipant*> m_participants;
};

} // namespace Models
} // namespace Orbic
