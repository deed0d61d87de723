/*
 * Gives bodies to Webcollab, Controllers, Actions and Models classes that run against
 * Detail::Simulator. Calls that would reach a service are recorded with the simulator, and where
 * such a call changes state, the change is made in a callback handed to the simulator's schedule
 * under "answer" rather than in the call itself. WebcollabBase holds share state, floor holding,
 * preview and flags, and its setters signal only on a real change, except setSharePreview.
 * ExecutiveHandler keeps the executive call contact and per-contact name and number modes.
 * CallServicesEnabler reads its feature access codes from the simulator data, and TimelineEntry
 * numbers its entries and clears their new-comms flag when dismissed or reset.
 */
#include <Orbic/Actions/CallServicesEnabler.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabControllerBase.h>

#include "simulator.h"

#include <QJsonObject>

namespace Orbic {

namespace Webcollab {

WebcollabBase::WebcollabBase(QObject* parent)
    : QObject(parent)
{
}

WebcollabBase::~WebcollabBase() = default;

void WebcollabBase::stop()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabBase::stop"));
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // ownShare is taken before setState(None), because afterwards the state no longer shows
        // whether this side was Sharing or SharePaused. The floor is released first, so
        // stateChanged listeners already see isFloorHolder false, and shareStopped comes last,
        // only for an own share.
        const bool ownShare = m_state == Sharing || m_state == SharePaused;
        setFloorHolder(false);
        setState(None);
        if (ownShare)
            emit shareStopped();
    });
}

void WebcollabBase::stopShare()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabBase::stopShare"));
    // Only a Sharing state is changed; in None or SharePaused the scheduled callback does nothing.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        // The share pauses: the user keeps the floor and resumes with the handler's startShare().
        if (m_state == Sharing)
            setState(SharePaused);
    });
}

void WebcollabBase::setShareMireth(bool on)
{
    if (m_shareMireth == on)
        return;
    m_shareMireth = on;
    emit shareMirethChanged();
}

void WebcollabBase::setState(int state)
{
    // Setting the value it already holds emits nothing, so stop() on an idle object sends no
    // stateChanged.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void WebcollabBase::setPreviewEnabled(bool enabled)
{
    if (m_previewEnabled == enabled)
        return;
    m_previewEnabled = enabled;
    emit previewEnabledChanged();
}

void WebcollabBase::setAero(bool on)
{
    // Records the flag only; no state is kept and no signal is sent.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabBase::setAero"), {on});
}

void WebcollabBase::unsetPreparingShare()
{
    // Same as setPreparingShare(false), so it signals only when the flag was set.
    setPreparingShare(false);
}

void WebcollabBase::setPreparingShare(bool preparing)
{
    if (m_preparingShare == preparing)
        return;
    m_preparingShare = preparing;
    emit preparingShareChanged();
}

void WebcollabBase::setShareId(const QString& id)
{
    if (m_shareId == id)
        return;
    m_shareId = id;
    emit shareIdChanged();
}

void WebcollabBase::setSharePreview(const QImage& picture)
{
    // There is no equality check: the counter advances on every call, e.g. from 3 to 4 even for an
    // identical image, and the signal is for the id rather than the picture.
    m_sharePreview = picture;
    ++m_sharePreviewId;
    emit sharePreviewIdChanged();
}

void WebcollabBase::setFloorHolder(bool floorHolder)
{
    if (m_floorHolder == floorHolder)
        return;
    m_floorHolder = floorHolder;
    emit isFloorHolderChanged();
}

WebcollabControllerBase::WebcollabControllerBase(QObject* parent)
    : QObject(parent)
{
}

WebcollabControllerBase::~WebcollabControllerBase() = default;

int WebcollabControllerBase::containsShareTags(const QString& text)
{
    // Counts every case-insensitive occurrence rather than answering yes or no, e.g.
    // "<Share/><SHARE/>" gives 2 and "" gives 0; "<shared" also counts.
    return text.count(QStringLiteral("<share"), Qt::CaseInsensitive);
}

void WebcollabControllerBase::setBackgroundColor(const QColor& color)
{
    // The colour is recorded in its QColor::name() text form before it is stored.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Webcollab::WebcollabControllerBase::setBackgroundColor"),
                                         {color.name()});
    m_backgroundColor = color;
}

} // namespace Webcollab

namespace Controllers {

ExecutiveHandler::ExecutiveHandler(QObject* parent)
    : QObject(parent)
{
}

ExecutiveHandler::~ExecutiveHandler() = default;

void ExecutiveHandler::setExecutiveCallContact(Contacts::IContact* contact)
{
    // Compares raw pointers, so passing the contact already held emits nothing.
    if (m_executiveCallContact.Ptr() == contact)
        return;
    m_executiveCallContact = Contacts::ContactPtr(contact);
    emit executiveCallContactChanged();
}

QString ExecutiveHandler::getNameMode(int contactId) const
{
    // An unknown contactId falls back to "Executive" for both the name mode and the number mode.
    return m_modes.value(contactId, qMakePair(QStringLiteral("Executive"), QStringLiteral("Executive"))).first;
}

QString ExecutiveHandler::getNumberMode(int contactId) const
{
    return m_modes.value(contactId, qMakePair(QStringLiteral("Executive"), QStringLiteral("Executive"))).second;
}

} // namespace Controllers

namespace Actions {

CallServicesEnabler::CallServicesEnabler(QObject* parent)
    : Enabler(parent)
{
    // A missing "featureAccessCodes" entry gives an empty object, leaving both codes as empty
    // strings.
    const QJsonObject codes = Detail::Simulator::instance().data().value(QStringLiteral("featureAccessCodes")).toObject();
    m_retrieveCallParkCode = codes.value(QStringLiteral("retrieveCallPark")).toString();
    m_callPullCode = codes.value(QStringLiteral("callPull")).toString();
}

CallServicesEnabler::~CallServicesEnabler() = default;

} // namespace Actions

namespace Models {

TimelineEntry::TimelineEntry(int type, int direction, bool missed, QObject* parent)
    : Actions::Source(parent)
    , m_type(type)
    , m_direction(direction)
    , m_missed(missed)
    , m_newComms(missed)
    , m_time(QDateTime::currentDateTimeUtc())
{
    // One counter shared by all entries and never reset, so ids run "1", "2", … in construction
    // order.
    static int s_nextEntryId = 1;
    m_entryId = QString::number(s_nextEntryId++);
    // Unread chats are dismissed by the history.
    connect(this, &TimelineEntry::dismissUnreadMessages, this, [this]() {
        // The entry listens to its own signal, so emitting dismissUnreadMessages records the
        // dismissal and schedules clearing the new-comms flag.
        Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntry::dismissUnreadMessages"));
        Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() { setNewComms(false); });
    });
}

TimelineEntry::~TimelineEntry() = default;

void TimelineEntry::resetMissedCalls()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntry::resetMissedCalls"));
    // Takes the same path as a dismissal: it records the call, then schedules setNewComms(false).
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() { setNewComms(false); });
}

void TimelineEntry::setNewComms(bool newComms)
{
    if (m_newComms == newComms)
        return;
    m_newComms = newComms;
    emit newCommsChanged();
}

} // namespace Models
} // namespace Orbic
