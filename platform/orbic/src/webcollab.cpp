/*
 * Simulates the screen-sharing layer of a conversation. ScraperModel lists the capture targets:
 * displays read from the GUI's screens, and applications taken from this process plus the
 * simulator's "shareApplications" data. WebcollabNew uses these targets as a share state machine.
 * beginOwnShare takes the floor and enters Sharing, after which setState runs a timer that fetches
 * a picture from the current target every 500 ms into the share preview. A failed picture, a
 * missing target or a vanished display ends the share through contentLost. Every WebcollabNew
 * registers with the WebcollabControllerNew singleton, which finds it by share id. GlintHandler
 * starts shares through the simulator's schedule, and WebcollabDriver lets tests set state and
 * emit signals directly.
 */
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/Testing/WebcollabDriver.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include "simulator.h"

#include <GlintClient/ScrapingObject.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUuid>

namespace Orbic {
namespace Webcollab {

namespace {

// Pictures of a running share are taken this often.
const int KPictureIntervalMs = 500;

} // namespace

// --- ScraperModel -------------------------------------------------------------------------------------------------

ScraperModel::ScraperModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ScraperModel::~ScraperModel()
{
    // The model owns its scrapers: setScrapers reparents them to it and deletes the ones it
    // replaces.
    qDeleteAll(m_scrapers);
}

int ScraperModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_scrapers.size();
}

QVariant ScraperModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_scrapers.size())
        return QVariant();
    GlintClient::ScrapingObject* scraper = m_scrapers.at(index.row());
    switch (role) {
    case ScraperRole:
        // The scraper object itself, exposed under the "scraper" role name.
        return QVariant::fromValue<QObject*>(scraper);
    case NameRole:
    // The name role and the display role give the same text.
    case Qt::DisplayRole:
        return scraper->getName();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ScraperModel::roleNames() const
{
    return {{ScraperRole, "scraper"}, {NameRole, "name"}};
}

void ScraperModel::setScrapers(const QList<GlintClient::ScrapingObject*>& scrapers)
{
    // Old objects are deleted only after endResetModel, so views let go of them in the reset
    // before they are freed. Callers that keep an old scraper must look it up again, as
    // readDisplays does.
    beginResetModel();
    const QList<GlintClient::ScrapingObject*> old = m_scrapers;
    m_scrapers = scrapers;
    for (GlintClient::ScrapingObject* scraper : scrapers)
        scraper->setParent(this);
    endResetModel();
    qDeleteAll(old);
}

GlintClient::ScrapingObject* ScraperModel::scraperAt(int row) const
{
    // Out-of-range rows, including row 0 of an empty model, give nullptr.
    return row >= 0 && row < m_scrapers.size() ? m_scrapers.at(row) : nullptr;
}

// --- WindowModel --------------------------------------------------------------------------------------------------

WindowModel::WindowModel(QObject* parent)
    : QObject(parent)
    , m_windowScraper(new GlintClient::ScrapingObject(GlintClient::ScrapingObject::Window, 0,
                                                      QStringLiteral("Windows"), this))
{
}

WindowModel::~WindowModel() = default;

QObject* WindowModel::windowScraperObject() const
{
    return m_windowScraper;
}

void WindowModel::updateSuppressionList(long long windowId, bool suppress)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WindowModel::updateSuppressionList"),
                                         {windowId, suppress});
    // The suppressed ids form a set, so repeated calls with the same id and flag change nothing.
    if (suppress)
        m_suppressed.insert(windowId);
    else
        m_suppressed.remove(windowId);
}

void WindowModel::unSelectWindows()
{
    // Only records the call for the simulator; the next two methods do the same.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WindowModel::unSelectWindows"));
}

void WindowModel::setWindowsForScraping()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WindowModel::setWindowsForScraping"));
}

void WindowModel::rollBackWindowSelection()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WindowModel::rollBackWindowSelection"));
}

// --- GlintSession, ApplicationIcons -------------------------------------------------------------------------------

GlintSession::GlintSession(QObject* parent)
    : QObject(parent)
{
}

GlintSession::~GlintSession() = default;

void GlintSession::setState(int state)
{
    // stateChanged fires only on an actual change.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

ApplicationIcons::ApplicationIcons(QObject* parent)
    : QObject(parent)
{
}

ApplicationIcons::~ApplicationIcons() = default;

QImage ApplicationIcons::getApplicationIcon(long long pid) const
{
    // A drawn icon, the same for the same process.
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue is the pid times 47 modulo 360, so pid 10 gives 470 % 360 = 110. The unsigned cast
    // keeps the hue in 0..359 for any pid.
    const int hue = int(quint64(pid) * 47 % 360);
    painter.setBrush(QColor::fromHsv(hue, 160, 190));
    painter.setPen(Qt::NoPen);
    // A rounded square inset by 2 pixels, with a white rectangle in its middle.
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 10, 16, 12));
    return icon;
}

// --- WebcollabNew -------------------------------------------------------------------------------------------------

WebcollabNew::WebcollabNew(QObject* parent)
    : WebcollabBase(parent)
    , m_displays(new ScraperModel(this))
    , m_applications(new ScraperModel(this))
    , m_windowModel(new WindowModel(this))
    , m_glintSession(new GlintSession(this))
    , m_icons(WebcollabControllerNew::instance()->getApplicationIcons())
    , m_captureTimer(new QTimer(this))
{
    // The controller's list holds guarded pointers, so a destroyed instance becomes null there and
    // getWebcollab skips it.
    WebcollabControllerNew::instance()->m_webcollabs.append(this);
    m_captureTimer->setInterval(KPictureIntervalMs);
    connect(m_captureTimer, &QTimer::timeout, this, &WebcollabNew::takePicture);
    // Both models are filled before any share starts, so setDefaultScraper has displays to choose
    // from.
    readDisplays();
    readApplications();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::screenAdded, this, &WebcollabNew::readDisplays);
        // A display that goes away during a share: the next picture fails, and the share stops.
        connect(gui, &QGuiApplication::screenRemoved, this, [this]() { QTimer::singleShot(0, this, &WebcollabNew::readDisplays); });
    }
}

WebcollabNew::~WebcollabNew() = default;

QObject* WebcollabNew::currentScraperObject() const
{
    return m_currentScraper;
}

void WebcollabNew::setCurrentScraperObject(QObject* scraper)
{
    setCurrentScraper(qobject_cast<GlintClient::ScrapingObject*>(scraper));
}

void WebcollabNew::setCurrentScraper(GlintClient::ScrapingObject* scraper)
{
    if (m_currentScraper == scraper)
        return;
    m_currentScraper = scraper;
    emit currentScraperChanged();
}

QObject* WebcollabNew::displayScraperModelObject() const
{
    return m_displays;
}

QObject* WebcollabNew::applicationScraperModelObject() const
{
    return m_applications;
}

QObject* WebcollabNew::windowModelObject() const
{
    return m_windowModel;
}

QObject* WebcollabNew::applicationIconsObject() const
{
    return m_icons;
}

void WebcollabNew::setDefaultScraper()
{
    // Picks the first display, or none when there are no screens.
    setCurrentScraper(m_displays->scraperAt(0));
}

void WebcollabNew::setPreparingShare()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabNew::setPreparingShare"));
    WebcollabBase::setPreparingShare(true);
}

void WebcollabNew::refreshTargets()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabNew::refreshTargets"));
    readDisplays();
}

void WebcollabNew::suspendShare()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabNew::suspendShare"));
    // Only a running share pauses; in any other state nothing changes.
    if (getState() == Sharing)
        setState(SharePaused);
}

void WebcollabNew::endShare()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabNew::endShare"));
    if (getState() == Sharing || getState() == SharePaused) {
        // Goes back to Joined with the floor released, and setState stops the picture timer.
        // Outside a share nothing happens and no signal is sent.
        setState(Joined);
        setFloorHolder(false);
        emit shareStopped();
    }
}

void WebcollabNew::continueShare()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabNew::continueShare"));
    // Only a pending join confirmation moves on to Joined.
    if (getState() == ConfirmingJoin)
        setState(Joined);
}

void WebcollabNew::beginOwnShare()
{
    m_owner = true;
    // A share keeps an id it already has; otherwise it gets a new UUID without braces.
    if (m_shareId.isEmpty())
        setShareId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!m_currentScraper)
        setDefaultScraper();
    // The floor first: the pictures start with the state.
    setFloorHolder(true);
    // If the floor were set after the state, setState would not see a floor holder and would take
    // no pictures.
    setState(Sharing);
}

void WebcollabNew::setState(int state)
{
    // The base state is set first, since the checks below read it back through getState.
    WebcollabBase::setState(state);
    // Pictures are taken while the user's own share runs.
    if (getState() == Sharing && isFloorHolder()) {
        // A repeated Sharing does not restart the timer. The first picture is taken at once
        // instead of after the first 500 ms.
        if (!m_captureTimer->isActive()) {
            if (!m_currentScraper)
                setDefaultScraper();
            m_captureTimer->start();
            takePicture();
        }
    } else if (getState() != Sharing) {
        // Any state but Sharing stops pictures, SharePaused included. Sharing without the floor
        // leaves the timer as it is.
        m_captureTimer->stop();
    }
}

void WebcollabNew::readDisplays()
{
    // Outside a GUI application the list stays empty.
    QList<GlintClient::ScrapingObject*> displays;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (int i = 0; i < screens.size(); ++i) {
            // Display i targets screen index i but is named from 1, so the second screen is
            // display 1 named "2".
            auto* display = new GlintClient::ScrapingObject(GlintClient::ScrapingObject::Display, i,
                                                            QString::number(i + 1));
            display->setUseStaticName(true);
            displays.append(display);
        }
    }
    // The chosen display stays chosen while it still exists (by its number).
    qint64 chosen = -1;
    if (m_currentScraper && m_currentScraper->getType() == GlintClient::ScrapingObject::Display)
        chosen = m_currentScraper->getScrapingTarget();
    m_displays->setScrapers(displays);
    if (chosen >= 0) {
        // Example: while display 2 is shared, one of three screens goes away and leaves only
        // indices 0 and 1. The lookup then fails, and contentLost ends the share.
        if (GlintClient::ScrapingObject* again = m_displays->scraperAt(int(chosen)))
            setCurrentScraper(again);
        else
            contentLost();
    }
}

void WebcollabNew::readApplications()
{
    QList<GlintClient::ScrapingObject*> applications;
    // The program itself can be shared; the others come from the provider's data.
    auto* own = new GlintClient::ScrapingObject(GlintClient::ScrapingObject::Application,
                                                QCoreApplication::applicationPid(),
                                                QCoreApplication::applicationName());
    own->setApplicationName(QCoreApplication::applicationName());
    applications.append(own);
    const QJsonArray listed =
        Detail::Simulator::instance().data().value(QStringLiteral("shareApplications")).toArray();
    for (const QJsonValue& value : listed) {
        const QJsonObject entry = value.toObject();
        auto* application = new GlintClient::ScrapingObject(
            GlintClient::ScrapingObject::Application, qint64(entry.value(QStringLiteral("pid")).toDouble()),
            entry.value(QStringLiteral("title")).toString());
        application->setApplicationName(entry.value(QStringLiteral("name")).toString());
        applications.append(application);
    }
    m_applications->setScrapers(applications);
}

void WebcollabNew::takePicture()
{
    // Only one picture is fetched at a time; timer ticks while one is pending are skipped.
    if (m_pendingPicture)
        return;
    if (!m_currentScraper) {
        // Having no target to take a picture from ends the share.
        contentLost();
        return;
    }
    m_pendingPicture = m_currentScraper->getScrape();
    GlintClient::Future<QImage>* future = m_pendingPicture.data();
    // The future finishes on the library's thread: the answer comes back queued to this object.
    connect(future, &GlintClient::FutureBase::success, this, &WebcollabNew::pictureTaken, Qt::QueuedConnection);
    connect(future, &GlintClient::FutureBase::failure, this, &WebcollabNew::pictureTaken, Qt::QueuedConnection);
    // A future that finished before the connections were made would never signal, so the handler
    // is called queued instead. A second call then finds no pending picture and returns.
    if (future->getState() != GlintClient::FutureBase::Pending)
        QMetaObject::invokeMethod(this, &WebcollabNew::pictureTaken, Qt::QueuedConnection);
}

void WebcollabNew::pictureTaken()
{
    // The local copy keeps the future alive after the member is reset.
    const QSharedPointer<GlintClient::Future<QImage>> future = m_pendingPicture;
    // Calls with no pending picture, or with one still running, do nothing.
    if (!future || future->getState() == GlintClient::FutureBase::Pending)
        return;
    // Cleared before the remaining early returns, so the next tick can fetch again.
    m_pendingPicture.reset();
    // A picture that arrives after the share has paused or ended is dropped.
    if (getState() != Sharing)
        return;
    // A failure or an empty image ends the share as lost content.
    if (future->getState() == GlintClient::FutureBase::Failed || future->result().isNull()) {
        contentLost();
        return;
    }
    setSharePreview(future->result());
}

void WebcollabNew::contentLost()
{
    // Outside Sharing and SharePaused nothing happens, so repeated losses stop the share and send
    // its signals only once.
    if (getState() != Sharing && getState() != SharePaused)
        return;
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabNew::contentLost"));
    setState(Joined);
    setFloorHolder(false);
    // Listeners get the content-lost reason before the general shareStopped.
    emit stoppedForContentDestroyed();
    emit shareStopped();
}

// --- WebcollabControllerNew ---------------------------------------------------------------------------------------

WebcollabControllerNew::WebcollabControllerNew(QObject* parent)
    : QObject(parent)
    , m_icons(new ApplicationIcons(this))
{
}

WebcollabControllerNew::~WebcollabControllerNew() = default;

WebcollabControllerNew* WebcollabControllerNew::instance()
{
    // Created once, on the first call, and parented to whatever application object exists at that
    // moment.
    static WebcollabControllerNew* controller = new WebcollabControllerNew(QCoreApplication::instance());
    return controller;
}

WebcollabBase* WebcollabControllerNew::getWebcollab(const QString& shareId) const
{
    // An empty id never matches, so an instance without a share id is never found.
    if (shareId.isEmpty())
        return nullptr;
    for (const QPointer<WebcollabNew>& webcollab : m_webcollabs) {
        if (webcollab && webcollab->getShareId() == shareId)
            return webcollab;
    }
    return nullptr;
}

} // namespace Webcollab

// --- GlintHandler -------------------------------------------------------------------------------------------------

namespace Controllers {

GlintHandler::GlintHandler(CommunicationSession* session)
    : QObject(session)
    , m_session(session)
{
    // A function-level static registers the Details type once, however many handlers are made, so
    // queued signals and QVariant can carry it.
    static const int registered = qRegisterMetaType<Orbic::Sessions::Xmpp::GlintShareIq::Details>();
    Q_UNUSED(registered)
}

GlintHandler::~GlintHandler() = default;

bool GlintHandler::isSessionOwner() const
{
    // In a conversation of two each side owns its share; in a group the session's owner does.
    return m_session && (!m_session->isGroup() || m_session->isSessionOwner());
}

void GlintHandler::startShare()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::GlintHandler::startShare"));
    // Starting a share and asking for the pass both end in begin.
    begin();
}

void GlintHandler::requestSharePass()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::GlintHandler::requestSharePass"));
    // The simulated owner grants the pass.
    begin();
}

void GlintHandler::begin()
{
    // The session is held through a QPointer, so the scheduled answer does nothing if the session
    // is gone by then.
    QPointer<CommunicationSession> session = m_session;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [session]() {
        if (!session)
            return;
        if (!session->m_webcollab)
            session->m_webcollab = new Webcollab::WebcollabNew(session);
        // An existing old-engine share object fails this cast, and then no share starts.
        auto* webcollab = qobject_cast<Webcollab::WebcollabNew*>(session->m_webcollab);
        if (!webcollab)
            return;
        webcollab->beginOwnShare();
        // Adds the Webcollab flag and keeps the session's other flags.
        session->setFlags(session->m_flags | CommunicationSession::Webcollab);
    });
}

} // namespace Controllers

// --- WebcollabDriver ----------------------------------------------------------------------------------------------

namespace Testing {

Webcollab::WebcollabNew* WebcollabDriver::webcollab(Controllers::CommunicationSession* session)
{
    // Creates the new-engine object if the session has none. An existing old-engine object gives
    // nullptr from the cast, though the flag is still set.
    if (!session)
        return nullptr;
    if (!session->m_webcollab)
        session->m_webcollab = new Webcollab::WebcollabNew(session);
    session->setFlags(session->m_flags | Controllers::CommunicationSession::Webcollab);
    return qobject_cast<Webcollab::WebcollabNew*>(session->m_webcollab);
}

void WebcollabDriver::setState(Webcollab::WebcollabBase* webcollab, int state)
{
    if (!webcollab)
        return;
    // The floor is set before the state, in the order beginOwnShare uses, and is held only for
    // Sharing and SharePaused.
    webcollab->setFloorHolder(state == Webcollab::WebcollabBase::Sharing
                              || state == Webcollab::WebcollabBase::SharePaused);
    webcollab->setState(state);
}

void WebcollabDriver::setOwner(Webcollab::WebcollabBase* webcollab, bool owner)
{
    if (webcollab)
        webcollab->m_owner = owner;
}

void WebcollabDriver::setPreparingShare(Webcollab::WebcollabBase* webcollab, bool preparing)
{
    if (webcollab)
        webcollab->setPreparingShare(preparing);
}

void WebcollabDriver::setShareId(Webcollab::WebcollabBase* webcollab, const QString& id)
{
    if (webcollab)
        webcollab->setShareId(id);
}

void WebcollabDriver::setSharePreview(Webcollab::WebcollabBase* webcollab, const QImage& picture)
{
    if (webcollab)
        webcollab->setSharePreview(picture);
}

void WebcollabDriver::sendFrame(Webcollab::WebcollabBase* webcollab, const QImage& frame)
{
    // These send and raise methods emit the object's signals without changing its state.
    if (webcollab)
        emit webcollab->frameChanged(frame);
}

void WebcollabDriver::raiseGlintError(Webcollab::WebcollabBase* webcollab, int code, int type)
{
    if (webcollab)
        emit webcollab->glintError(code, GlintClient::ErrorType(type));
}

void WebcollabDriver::raiseRoomIsClosing(Webcollab::WebcollabBase* webcollab, uint seconds)
{
    if (webcollab)
        emit webcollab->roomIsClosing(seconds);
}

void WebcollabDriver::raiseShareStopped(Webcollab::WebcollabBase* webcollab)
{
    if (webcollab)
        emit webcollab->shareStopped();
}

void WebcollabDriver::raiseContentDestroyed(Webcollab::WebcollabBase* webcollab)
{
    if (webcollab)
        emit webcollab->stoppedForContentDestroyed();
}

void WebcollabDriver::setGlintSessionState(Webcollab::WebcollabNew* webcollab, int state)
{
    if (webcollab)
        webcollab->getGlintSession()->setState(state);
}

Webcollab::WebcollabBase* WebcollabDriver::viewShare(Controllers::CommunicationSession* session, bool oldEngine)
{
    if (!session)
        return nullptr;
    if (!session->m_webcollab)
        session->m_webcollab = oldEngine ? new Webcollab::WebcollabBase(session) : new Webcollab::WebcollabNew(session);
    Webcollab::WebcollabBase* webcollab = session->m_webcollab;
    // A viewer holds no floor, and ViewingShare is not Sharing, so no pictures are taken.
    webcollab->setFloorHolder(false);
    webcollab->setState(Webcollab::WebcollabBase::ViewingShare);
    session->setFlags(session->m_flags | Controllers::CommunicationSession::Webcollab);
    emit session->handleShareActivation();
    return webcollab;
}

void WebcollabDriver::endViewedShare(Controllers::CommunicationSession* session)
{
    Webcollab::WebcollabBase* webcollab = session ? session->m_webcollab : nullptr;
    // Only a viewed share ends here: it returns to None, signals the stop and clears just the
    // Webcollab flag bit.
    if (!webcollab || webcollab->getState() != Webcollab::WebcollabBase::ViewingShare)
        return;
    webcollab->setState(Webcollab::WebcollabBase::None);
    emit webcollab->shareStopped();
    session->setFlags(session->m_flags & ~uint(Controllers::CommunicationSession::Webcollab));
}

void WebcollabDriver::setHandlerActive(Controllers::GlintHandler* handler, bool active)
{
    // Signals only when the value changes; the next method does the same.
    if (handler && handler->m_active != active) {
        handler->m_active = active;
        emit handler->isActiveChanged();
    }
}

void WebcollabDriver::setParticipantShareEnabled(Controllers::GlintHandler* handler, bool enabled)
{
    if (handler && handler->m_participantShareEnabled != enabled) {
        handler->m_participantShareEnabled = enabled;
        emit handler->participantShareEnabledChanged();
    }
}

void WebcollabDriver::raiseStoppedOnError(Controllers::GlintHandler* handler, int code)
{
    if (!handler)
        return;
    // Only the code is set; the other details keep their defaults.
    Sessions::Xmpp::GlintShareIq::Details details;
    details.code = code;
    emit handler->stoppedOnError(details);
}

} // namespace Testing
} // namespace Orbic
