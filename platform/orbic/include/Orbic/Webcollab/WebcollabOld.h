#pragma once

// The older web-collaboration engine: a session manager with the users of the collaboration and the content they
// open (each shared application is one content item), the application-share manager with the shares, the remote
// frame buffer of each share (the pictures received from its owner) and the frame viewer that shows one share.
// Only the share viewer of the communications window uses it. Everything lives once per program, as the engine's
// globals do.

#include <QHash>
#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>

namespace Orbic {
namespace Testing {
class WebcollabOldDriver;
}
namespace Webcollab {
class TFrameViewer;
}
} // namespace Orbic

// One user of the collaboration.
class TSessionUser : public QObject
{
    Q_OBJECT

public:
    TSessionUser(const QString& identity, const QString& displayName, bool me, QObject* parent = nullptr);
    ~TSessionUser() override;

    bool IsMe() const { return m_me; }
    QString GetDisplayName() const { return m_displayName; }
    QString identity() const { return m_identity; }

private:
    QString m_identity;
    QString m_displayName;
    bool m_me = false;
};

// One piece of content opened in the collaboration (a value; copies refer to the same content). A default one is
// invalid.
class TContentItem
{
public:
    TContentItem();
    TContentItem(const QString& id, const QString& context, TSessionUser* creator);

    bool isValid() const;
    QString id() const;
    // Names the application share that carries the content.
    QString context() const;
    TSessionUser* creator() const;
    // Makes the content the active content of the local user's group.
    void setActive();

private:
    struct Data
    {
        QString id;
        QString context;
        QPointer<TSessionUser> creator;
    };
    QSharedPointer<Data> d;
};

Q_DECLARE_METATYPE(TContentItem)

// A group of users; its active content is what the group looks at.
class TSessionGroup : public QObject
{
    Q_OBJECT

public:
    explicit TSessionGroup(QObject* parent = nullptr);
    ~TSessionGroup() override;

    TContentItem GetActiveContent() const { return m_active; }
    void setActiveContent(const TContentItem& item) { m_active = item; }

private:
    TContentItem m_active;
};

// The session manager's content: announces content opened and closed, and knows the local user's identity.
class TSessionContent : public QObject
{
    Q_OBJECT

public:
    explicit TSessionContent(QObject* parent = nullptr);
    ~TSessionContent() override;

    QString myIdentity() const { return m_myIdentity; }

signals:
    void sigContentOpened(TContentItem item);
    void sigContentClosed(TContentItem item);

private:
    friend class Orbic::Testing::WebcollabOldDriver;
    friend class TSessionMgr;
    QString m_myIdentity;
};

class TSessionMgr : public QObject
{
    Q_OBJECT

public:
    static TSessionMgr* Get();
    ~TSessionMgr() override;

    bool IsFloorHolder() const { return m_floorHolder; }
    TSessionUser* GetMe() const { return m_me; }
    TSessionGroup* GetMyGroup() const { return m_group; }
    TSessionContent* content() const { return m_content; }
    // The floor holder's view follows the content that opens: it is made the group's active content.
    bool followsFloorHolder() const { return m_followsFloorHolder; }

private:
    friend class Orbic::Testing::WebcollabOldDriver;
    explicit TSessionMgr(QObject* parent);

    TSessionUser* m_me = nullptr;
    TSessionGroup* m_group = nullptr;
    TSessionContent* m_content = nullptr;
    bool m_floorHolder = false;
    bool m_followsFloorHolder = true;
};

// The pictures of one share as they arrive from its owner.
class TRemoteFrameBuffer : public QObject
{
    Q_OBJECT

public:
    explicit TRemoteFrameBuffer(QObject* parent = nullptr);
    ~TRemoteFrameBuffer() override;

    QImage buffer() const { return m_buffer; }

signals:
    // The part of the picture that changed; `complete` when the whole picture is new.
    void modified(QRect area, bool complete);

private:
    friend class Orbic::Testing::WebcollabOldDriver;
    QImage m_buffer;
};

// What the link to a share is called locally.
class TRemoteLinkData
{
public:
    void setName(const QString& name) { m_name = name; }
    QString name() const { return m_name; }

private:
    QString m_name;
};

// One application share.
class TAppShare : public QObject
{
    Q_OBJECT

public:
    TAppShare(const QString& id, const QString& context, const QString& ownerIdentity, QObject* parent = nullptr);
    ~TAppShare() override;

    QString id() const { return m_id; }
    QString context() const { return m_context; }
    QString ownerIdentity() const { return m_ownerIdentity; }
    TRemoteFrameBuffer* remoteFrameBuffer() const { return m_frameBuffer; }
    TRemoteLinkData* linkData() { return &m_linkData; }
    // Asks the owner for a whole picture.
    void requestBaseline();
    int baselineRequests() const { return m_baselineRequests; }

private:
    QString m_id;
    QString m_context;
    QString m_ownerIdentity;
    TRemoteFrameBuffer* m_frameBuffer = nullptr;
    TRemoteLinkData m_linkData;
    int m_baselineRequests = 0;
};

enum eAppShareType { eAppShareHost = 1, eAppShareViewer = 2 };

class TAppShareMgr : public QObject
{
    Q_OBJECT

public:
    // The engine's one manager (null until the engine starts).
    static TAppShareMgr* fgAppShare;

    explicit TAppShareMgr(QObject* parent = nullptr);
    ~TAppShareMgr() override;

    // The share that carries the content of `context`; null when there is none.
    TAppShare* fromContext(const QString& context, eAppShareType type) const;
    // The share being viewed (the last one a viewer was activated for); null when none.
    TAppShare* activeShare() const { return m_active; }
    bool running() const { return m_running; }
    void Stop(bool notifyPeers);
    void Cleanup(bool notifyPeers);
    void deleteAppShare(TAppShare* share);

private:
    friend class Orbic::Testing::WebcollabOldDriver;
    friend class Orbic::Webcollab::TFrameViewer;
    QList<QPointer<TAppShare>> m_shares;
    QPointer<TAppShare> m_active;
    bool m_running = false;
};

namespace Orbic {
namespace Webcollab {

enum EShareZoom { ShareZoomNone = 0, ShareZoomFit = 1 };

// Shows one share at a size; the share becomes the manager's active share while the viewer is active.
class TFrameViewer : public QObject
{
    Q_OBJECT

public:
    TFrameViewer(TAppShare* share, EShareZoom zoom, QObject* parent = nullptr);
    ~TFrameViewer() override;

    void setId(const QString& id) { m_id = id; }
    QString id() const { return m_id; }
    // Pictures are scaled to the viewer rather than shown at their own size.
    void setScaleToViewer(bool on) { m_scaleToViewer = on; }
    bool scaleToViewer() const { return m_scaleToViewer; }
    void activate(const QSize& size);
    void deactivate();
    bool isActive() const { return m_active; }
    void resizeViewer(const QSize& size);
    void resize(const QSize& size) { m_size = size; }
    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    void setFocus(Qt::FocusReason reason);
    bool hasFocus() const { return m_focus; }

private:
    QPointer<TAppShare> m_share;
    EShareZoom m_zoom;
    QString m_id;
    QSize m_size;
    bool m_scaleToViewer = false;
    bool m_active = false;
    bool m_focus = false;
};

// The older engine's controller: the content items by view id and the view shown now.
class WebcollabControllerOld : public QObject
{
    Q_OBJECT

public:
    static WebcollabControllerOld* Get();
    ~WebcollabControllerOld() override;

    QString getCurrentViewID() const { return m_currentViewId; }
    QHash<QString, TContentItem> contentItems() const { return m_contentItems; }
    TAppShareMgr* getAppShareMgr() const { return m_appShareMgr; }

private:
    friend class Orbic::Testing::WebcollabOldDriver;
    explicit WebcollabControllerOld(QObject* parent);

    QString m_currentViewId;
    QHash<QString, TContentItem> m_contentItems;
    QPointer<TAppShareMgr> m_appShareMgr;
};

} // namespace Webcollab

namespace Testing {

// Test control of the older engine: shares opened and closed by a user, their pictures, the floor.
class WebcollabOldDriver
{
public:
    WebcollabOldDriver() = delete;

    // Back to no content, no shares, no viewer and the floor with someone else.
    static void reset();
    // A user opens a share (`mine`: the local user); answers the content's id. With `announce` false the content
    // is only listed (as if it was open before anyone looked).
    static QString openShare(const QString& ownerName, bool mine, bool announce = true);
    static void closeShare(const QString& contentId);
    static void setCurrentView(const QString& contentId);
    static void setFloorHolder(bool floorHolder);
    static TAppShare* share(const QString& contentId);
    // A picture of the share arrives (the whole picture changed).
    static void sendFrame(const QString& contentId, const QImage& frame);
};

} // namespace Testing
} // namespace Orbic
