#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}
namespace Controllers {
class CommsSessionController;
}

namespace Webcollab {

// The screen sharing of a communication session.
class WebcollabBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool shareMireth READ shareMireth WRITE setShareMireth NOTIFY shareMirethChanged)

public:
    enum State {
        None = 0,
        Login = 1,
        Joining = 2,
        Connecting = 3,
        Authenticating = 4,
        Negotiating = 5,
        ConfirmingJoin = 6,
        Joined = 7,
        ShareStarting = 8,
        Sharing = 9,
        SharePaused = 10,
        ViewingShare = 11,
        Reconnecting = 12,
        Closing = 13,
        Error = 14
    };
    Q_ENUM(State)

    explicit WebcollabBase(QObject* parent = nullptr);
    ~WebcollabBase() override;

    int getState() const { return m_state; }
    // The user holds the floor (shares the screen).
    bool isFloorHolder() const { return m_floorHolder; }
    bool isOwner() const { return m_owner; }
    bool isSharing() const { return m_state > Joined; }
    bool shareMireth() const { return m_shareMireth; }

public slots:
    void stop();
    void stopShare();
    void setShareMireth( bool on );

signals:
    void stateChanged();
    void isFloorHolderChanged();
    void shareMirethChanged();
    void shareStopped();
    // Users joining and leaving the share, the share closed, and who shares now (each a chat address or a name).
    void notifyUserJoined(QString data);
    void notifyUserLeft(QString data);
    void roomClosed();
    void currentSharerChanged(QString oldSharer, QString newSharer);

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Controllers::CommsSessionController;
    void setState(int state);
    void setFloorHolder(bool floorHolder);

    int m_state = None;
    bool m_floorHolder = false;
    bool m_owner = false;
    bool m_shareMireth = false;
};

} // namespace Webcollab
} // namespace Orbic
