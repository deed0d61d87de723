#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
} // namespace Orbic

namespace Utils {

// Carries an add-participants request to a session until the user confirms it (addParticipants) or the question
// goes away (abort).
class DelayedAddParticipant : public QObject
{
    Q_OBJECT

public:
    DelayedAddParticipant(Orbic::Controllers::CommunicationSession* session, const QString& ids, QObject* parent);
    ~DelayedAddParticipant() override;

    Orbic::Controllers::CommunicationSession* session() const;
    QString ids() const { return m_ids; }

public slots:
    // Adds the ids to the session, when it still exists.
    void addParticipants();
    // Forgets the request.
    void abort();

signals:
    void participantsAdded();
    void aborted();

private:
    // Guarded: the session may end while the question is open.
    QPointer<Orbic::Controllers::CommunicationSession> m_session;
    QString m_ids;
};

} // namespace Utils
