#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
namespace Testing {
class Driver;
}

namespace VuDevo {

// The user's own Vu Devo conference room; ready once the session's chat (XMPP) connection is up.
class Controller : public QObject
{
    Q_OBJECT

public:
    explicit Controller(QObject* parent = nullptr);
    ~Controller() override;

    bool isReady() const { return m_ready; }

public slots:
    void preferencesChanged();
    // Opens the Vu Devo room for an address (a chat room or a contact).
    void startVuDevo(QString address);
    // Opens the user's own Vu Devo room.
    void startVuDevo();
    // Whether a chat address is the chat of a Vu Devo room.
    bool isVuDevoChat(QString address) const;
    // Asks the server for the guest join link of the user's room; the session's guest handler delivers it
    // (invitationGenerated). Nothing happens without a guest handler.
    void copyInvitation();

signals:
    // The controller became ready.
    void vuDevoReady();
    // The server reports the call-bridge data of the user's room.
    void conferenceDataChanged(QString bridgeId, QString dialinNumber, QString conferenceId, QString moderatorCode,
                               QString securityPin);

private:
    friend class Orbic::Sessions::SessionManagerBase;
    friend class Orbic::Testing::Driver;
    void setReady(bool ready);

    bool m_ready = false;
};

} // namespace VuDevo
} // namespace Orbic
