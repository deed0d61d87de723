#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Controllers {

// Guests of the user's Vu Devo room: the join link that lets people without an account in. Copying the link asks
// the server for the invitation (requestingInvitationData, then invitationGenerated); resetting it makes the old
// link invalid (resettingInvitation, then a new invitation). The feature may be switched off and on by the server
// (enableFeatureActions).
class GuestHandler : public QObject
{
    Q_OBJECT

public:
    explicit GuestHandler(QObject* parent = nullptr);
    ~GuestHandler() override;

    QString getRoom() const { return m_room; }
    QString getInvitation() const { return m_invitation; }
    bool isEnabled() const { return m_enabled; }

public slots:
    // The join link of the user's room; answered later (never while the driver holds answers back).
    void requestInvitation();
    void resetInvitation();

signals:
    void requestingInvitationData(const QString& room);
    void invitationGenerated(const QString& room, const QString& invitation);
    void resettingInvitation(const QString& room);
    void enableFeatureActions(bool enabled);

private:
    friend class Orbic::Testing::Driver;
    void answer();

    QString m_room;
    QString m_invitation;
    int m_generation = 0;
    bool m_enabled = false;
    bool m_neverAnswers = false;
};

} // namespace Controllers
} // namespace Orbic
