/*
 * Stands in for an older web-collaboration layer with session users, content items, one session
 * manager, app shares with frame buffers, a frame viewer and a controller, plus a test driver that
 * sets their state directly. The program's calls into this layer, such as setActive,
 * requestBaseline, Stop, Cleanup and deleteAppShare, are recorded with the simulator.
 * TSessionMgr::Get() and WebcollabControllerOld::Get() lazily create process-wide instances
 * parented to the application. TAppShareMgr::fgAppShare points to the first share manager made,
 * and the controller, viewers and driver all reach shares through it. The driver's openShare()
 * registers a share and its content item under one id, closeShare() undoes that, and sendFrame()
 * pushes an image into a share's buffer.
 */
#include <Orbic/Webcollab/WebcollabOld.h>

#include "simulator.h"

#include <QCoreApplication>
#include <QUuid>

// --- users, content, groups ---------------------------------------------------------------------------------------

TSessionUser::TSessionUser(const QString& identity, const QString& displayName, bool me, QObject* parent)
    : QObject(parent)
    , m_identity(identity)
    , m_displayName(displayName)
    , m_me(me)
{
}

TSessionUser::~TSessionUser() = default;

// A default item holds no Data: isValid() is false, id() and context() return empty strings and
// creator() returns null.
TContentItem::TContentItem() = default;

// Copies of an item made here share one Data block through the shared pointer, so every copy reads
// the same id, context and creator.
TContentItem::TContentItem(const QString& id, const QString& context, TSessionUser* creator)
    : d(QSharedPointer<Data>::create())
{
    d->id = id;
    d->context = context;
    d->creator = creator;
}

bool TContentItem::isValid() const
{
    // A valid item needs both a Data block and a non-empty id, so an item constructed with an
    // empty id is still invalid.
    return d && !d->id.isEmpty();
}

QString TContentItem::id() const
{
    return d ? d->id : QString();
}

QString TContentItem::context() const
{
    return d ? d->context : QString();
}

TSessionUser* TContentItem::creator() const
{
    return d ? d->creator.data() : nullptr;
}

void TContentItem::setActive()
{
    // The call is recorded even for an invalid item (with an empty id), but only a valid item
    // becomes the group's active content.
    Orbic::Detail::Simulator::instance().record(QStringLiteral("TContentItem::setActive"), {id()});
    if (isValid())
        TSessionMgr::Get()->GetMyGroup()->setActiveContent(*this);
}

TSessionGroup::TSessionGroup(QObject* parent)
    : QObject(parent)
{
}

TSessionGroup::~TSessionGroup() = default;

TSessionContent::TSessionContent(QObject* parent)
    : QObject(parent)
{
    // The function-local static registers TContentItem with Qt's meta-type system only once, on
    // the first construction, so items can travel through queued signal connections.
    static const int registered = qRegisterMetaType<TContentItem>();
    Q_UNUSED(registered)
}

TSessionContent::~TSessionContent() = default;

// --- session manager ----------------------------------------------------------------------------------------------

TSessionMgr::TSessionMgr(QObject* parent)
    : QObject(parent)
    , m_me(new TSessionUser(QStringLiteral("me"), QString(), true, this))
    , m_group(new TSessionGroup(this))
    , m_content(new TSessionContent(this))
{
    // Runs after the initializer list has built both m_me, created with identity "me", and
    // m_content, so the content object can take the local user's identity.
    m_content->m_myIdentity = m_me->identity();
}

TSessionMgr::~TSessionMgr() = default;

TSessionMgr* TSessionMgr::Get()
{
    // A QPointer so that once the application object deletes its child manager, the next Get()
    // builds a fresh one instead of returning a dangling pointer.
    static QPointer<TSessionMgr> manager;
    if (!manager)
        manager = new TSessionMgr(QCoreApplication::instance());
    return manager;
}

// --- shares -------------------------------------------------------------------------------------------------------

TRemoteFrameBuffer::TRemoteFrameBuffer(QObject* parent)
    : QObject(parent)
{
}

TRemoteFrameBuffer::~TRemoteFrameBuffer() = default;

TAppShare::TAppShare(const QString& id, const QString& context, const QString& ownerIdentity, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_context(context)
    , m_ownerIdentity(ownerIdentity)
    , m_frameBuffer(new TRemoteFrameBuffer(this))
{
}

TAppShare::~TAppShare() = default;

void TAppShare::requestBaseline()
{
    Orbic::Detail::Simulator::instance().record(QStringLiteral("TAppShare::requestBaseline"), {m_id});
    // Only counts requests; no frame data is produced.
    ++m_baselineRequests;
}

// The first share manager constructed becomes the global one; later ones leave it alone, and the
// destructor clears it only when it is this manager.
TAppShareMgr* TAppShareMgr::fgAppShare = nullptr;

TAppShareMgr::TAppShareMgr(QObject* parent)
    : QObject(parent)
{
    if (!fgAppShare)
        fgAppShare = this;
}

TAppShareMgr::~TAppShareMgr()
{
    // Shares still listed are deleted before the global pointer is cleared.
    qDeleteAll(m_shares);
    if (fgAppShare == this)
        fgAppShare = nullptr;
}

TAppShare* TAppShareMgr::fromContext(const QString& context, eAppShareType type) const
{
    // The type is ignored: the lookup is by context alone and returns the first live listed share
    // with that context, or null.
    Q_UNUSED(type)
    for (const QPointer<TAppShare>& share : m_shares) {
        // Entries are QPointers, so a share deleted elsewhere reads as null and is skipped.
        if (share && share->context() == context)
            return share;
    }
    return nullptr;
}

void TAppShareMgr::Stop(bool notifyPeers)
{
    Orbic::Detail::Simulator::instance().record(QStringLiteral("TAppShareMgr::Stop"), {notifyPeers});
    // Stop only clears the running flag and keeps the active share, whereas Cleanup also clears
    // it.
    m_running = false;
}

void TAppShareMgr::Cleanup(bool notifyPeers)
{
    Orbic::Detail::Simulator::instance().record(QStringLiteral("TAppShareMgr::Cleanup"), {notifyPeers});
    m_running = false;
    m_active = nullptr;
}

void TAppShareMgr::deleteAppShare(TAppShare* share)
{
    if (!share)
        return;
    Orbic::Detail::Simulator::instance().record(QStringLiteral("TAppShareMgr::deleteAppShare"), {share->id()});
    // The share leaves the list and stops being active before it is deleted, so neither is left
    // pointing at freed memory.
    m_shares.removeAll(share);
    if (m_active == share)
        m_active = nullptr;
    delete share;
}

namespace Orbic {
namespace Webcollab {

// --- frame viewer -------------------------------------------------------------------------------------------------

TFrameViewer::TFrameViewer(TAppShare* share, EShareZoom zoom, QObject* parent)
    : QObject(parent)
    , m_share(share)
    , m_zoom(zoom)
{
}

TFrameViewer::~TFrameViewer() = default;

void TFrameViewer::activate(const QSize& size)
{
    m_size = size;
    m_active = true;
    // Activating makes this viewer's share the global manager's active share and marks it running;
    // with no global manager only the viewer's own state changes.
    if (TAppShareMgr* manager = TAppShareMgr::fgAppShare) {
        manager->m_active = m_share;
        manager->m_running = true;
    }
}

void TFrameViewer::deactivate()
{
    // Leaves the manager's active share and running flag as activate() set them.
    m_active = false;
}

void TFrameViewer::resizeViewer(const QSize& size)
{
    m_size = size;
}

void TFrameViewer::setFocus(Qt::FocusReason reason)
{
    // The reason is ignored; the flag is only ever set to true here.
    Q_UNUSED(reason)
    m_focus = true;
}

// --- controller ---------------------------------------------------------------------------------------------------

WebcollabControllerOld::WebcollabControllerOld(QObject* parent)
    : QObject(parent)
{
    // Reuses an existing global share manager or makes one owned by the controller; the new one
    // registers itself as global, so m_appShareMgr is fgAppShare either way.
    if (!TAppShareMgr::fgAppShare)
        new TAppShareMgr(this);
    m_appShareMgr = TAppShareMgr::fgAppShare;
}

WebcollabControllerOld::~WebcollabControllerOld() = default;

WebcollabControllerOld* WebcollabControllerOld::Get()
{
    // Same lazy, QPointer-guarded creation as TSessionMgr::Get().
    static QPointer<WebcollabControllerOld> controller;
    if (!controller)
        controller = new WebcollabControllerOld(QCoreApplication::instance());
    return controller;
}

} // namespace Webcollab

// --- test control -------------------------------------------------------------------------------------------------

namespace Testing {

// Puts the shared state back to a start for a test: no view, no content items, a global manager
// with no shares that is idle, the local user not holding the floor but following its holder, and
// no active content.
void WebcollabOldDriver::reset()
{
    Webcollab::WebcollabControllerOld* controller = Webcollab::WebcollabControllerOld::Get();
    controller->m_currentViewId.clear();
    controller->m_contentItems.clear();
    if (!TAppShareMgr::fgAppShare)
        new TAppShareMgr(controller);
    controller->m_appShareMgr = TAppShareMgr::fgAppShare;
    TAppShareMgr* manager = TAppShareMgr::fgAppShare;
    // Shares are deleted before the list is cleared, since clearing alone would leave them alive
    // as the manager's children.
    qDeleteAll(manager->m_shares);
    manager->m_shares.clear();
    manager->m_active = nullptr;
    manager->m_running = false;
    TSessionMgr* session = TSessionMgr::Get();
    session->m_floorHolder = false;
    session->m_followsFloorHolder = true;
    // A default item, which isValid() reports false, stands for no active content.
    session->m_group->setActiveContent(TContentItem());
}

// Creates a share as if one had opened in the session and returns its content id. Precondition:
// fgAppShare is set, as the controller constructor and reset() arrange.
QString WebcollabOldDriver::openShare(const QString& ownerName, bool mine, bool announce)
{
    TSessionMgr* session = TSessionMgr::Get();
    Webcollab::WebcollabControllerOld* controller = Webcollab::WebcollabControllerOld::Get();
    // A share that is not mine gets a new user with a random identity and the given display name,
    // owned by the session manager.
    TSessionUser* owner = mine ? session->GetMe()
                               : new TSessionUser(QUuid::createUuid().toString(QUuid::WithoutBraces), ownerName,
                                                  false, session);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The context "appshare:<id>" is how closeShare() and share() find the share again through
    // fromContext().
    const QString context = QStringLiteral("appshare:") + id;
    auto* share = new TAppShare(id, context, owner->identity(), TAppShareMgr::fgAppShare);
    TAppShareMgr::fgAppShare->m_shares.append(share);
    const TContentItem item(id, context, owner);
    controller->m_contentItems.insert(id, item);
    // Without announce the share and item are registered, but no listener learns of them.
    if (announce)
        emit session->content()->sigContentOpened(item);
    return id;
}

void WebcollabOldDriver::closeShare(const QString& contentId)
{
    Webcollab::WebcollabControllerOld* controller = Webcollab::WebcollabControllerOld::Get();
    // take() removes the entry and yields a default, invalid item for an unknown id, so closing an
    // unknown or already closed id does nothing.
    const TContentItem item = controller->m_contentItems.take(contentId);
    if (!item.isValid())
        return;
    // The closed signal goes out while the share still exists; it is deleted afterwards.
    emit TSessionMgr::Get()->content()->sigContentClosed(item);
    if (TAppShareMgr* manager = TAppShareMgr::fgAppShare) {
        if (TAppShare* share = manager->fromContext(item.context(), eAppShareViewer))
            manager->deleteAppShare(share);
    }
}

void WebcollabOldDriver::setCurrentView(const QString& contentId)
{
    Webcollab::WebcollabControllerOld::Get()->m_currentViewId = contentId;
}

void WebcollabOldDriver::setFloorHolder(bool floorHolder)
{
    TSessionMgr::Get()->m_floorHolder = floorHolder;
}

TAppShare* WebcollabOldDriver::share(const QString& contentId)
{
    // Null when the id is unknown or no global manager exists.
    const TContentItem item = Webcollab::WebcollabControllerOld::Get()->contentItems().value(contentId);
    return item.isValid() && TAppShareMgr::fgAppShare
        ? TAppShareMgr::fgAppShare->fromContext(item.context(), eAppShareViewer)
        : nullptr;
}

void WebcollabOldDriver::sendFrame(const QString& contentId, const QImage& frame)
{
    TAppShare* target = share(contentId);
    if (!target)
        return;
    // The image is stored before modified is emitted, so a slot reading the buffer sees the new
    // frame; the rectangle covers the whole image.
    target->remoteFrameBuffer()->m_buffer = frame;
    emit target->remoteFrameBuffer()->modified(frame.rect(), true);
}

} // namespace Testing
} // namespace Orbic
