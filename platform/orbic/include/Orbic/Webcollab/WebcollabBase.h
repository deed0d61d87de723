#pragma once

#include <GlintClient/Errors.h>

#include <QImage>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
class WebcollabDriver;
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
    // A share of the user's is being chosen or started: the share controls wait.
    Q_PROPERTY(bool preparingShare READ isPreparingShare NOTIFY preparingShareChanged)
    // The share control panel shows what is being sent.
    Q_PROPERTY(bool previewEnabled READ isPreviewEnabled WRITE setPreviewEnabled NOTIFY previewEnabledChanged)
    Q_PROPERTY(QString shareId READ getShareId NOTIFY shareIdChanged)
    // Counts the pictures of the user's share; each new one changes it.
    Q_PROPERTY(int sharePreviewId READ getSharePreviewId NOTIFY sharePreviewIdChanged)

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
    bool isPreparingShare() const { return m_preparingShare; }
    bool isPreviewEnabled() const { return m_previewEnabled; }
    void setPreviewEnabled(bool enabled);
    QString getShareId() const { return m_shareId; }
    int getSharePreviewId() const { return m_sharePreviewId; }
    // The last picture of the user's own share (null before the first one).
    QImage getSharePreview() const { return m_sharePreview; }

    // Desktop composition of the system; there is none to switch here.
    Q_INVOKABLE void setAero(bool on);
    bool isAeroSupported() const { return false; }
    bool isAeroEnabled() const { return false; }

public slots:
    void stop();
    void stopShare();
    void setShareMireth( bool on );
    void unsetPreparingShare();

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
    void preparingShareChanged();
    void previewEnabledChanged();
    void shareIdChanged();
    void sharePreviewIdChanged();
    // The screen-sharing library failed (an error code and the step that failed).
    void glintError( GlintClient::GlintLIBERROR, GlintClient::ErrorType );
    // The share room closes after that many seconds without use.
    void roomIsClosing(uint seconds);
    // What the user shared (a display, an application or a window) is gone: the share stopped.
    void stoppedForContentDestroyed();
    // A picture of the share that another participant sends.
    void frameChanged(QImage frame);
    // A moderator dismissed the user from the share.
    void kicked();

protected:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::WebcollabDriver;
    friend class Orbic::Controllers::CommsSessionController;
    virtual void setState(int state);
    void setFloorHolder(bool floorHolder);
    void setPreparingShare(bool preparing);
    void setShareId(const QString& id);
    void setSharePreview(const QImage& picture);

    int m_state = None;
    bool m_floorHolder = false;
    bool m_owner = false;
    bool m_shareMireth = false;
    bool m_preparingShare = false;
    bool m_previewEnabled = false;
    QString m_shareId;
    int m_sharePreviewId = 0;
    QImage m_sharePreview;
};

} // namespace Webcollab
} // namespace Orbic
