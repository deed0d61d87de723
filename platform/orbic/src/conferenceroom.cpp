// A conference-room device's session: the room's communications controller, its calendar with the meetings of the
// day, and the configuration the program signs the room in with (the data's "conferenceRoom").

#include "simulator.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/ConferenceRoomCommsSessionController.h>
#include <Orbic/Services/CalendarManager.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/CalendarDriver.h>
#include <Orbic/Utils/ConferenceRoomHelper.h>

#include <Lattix/Core/Logging.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>

namespace Orbic {

namespace Detail {
namespace {

// Object name given to each CalendarManager so that SessionManagerBase::calendarManager() can find
// it among its direct children.
const char* const KCalendarObjectName = "orbic_room_calendar";

// Test overrides kept for the whole process. An invalid now means the real clock, answerSet lets a
// set answer win even when it is null, and fails forces the failure path in
// CalendarManager::answer().
struct CalendarOverrides
{
    QDateTime now;
    bool answerSet = false;
    QJsonValue answer;
    bool fails = false;
};

CalendarOverrides& calendarOverrides()
{
    // A function-local static, so it is created on first use; CalendarDriver::reset() replaces its
    // contents with defaults.
    static CalendarOverrides instance;
    return instance;
}

QJsonObject roomData()
{
    // Reads the simulator data afresh on every call; without a "conferenceRoom" object this is
    // empty and every lookup on it yields defaults.
    return Simulator::instance().data().value(QStringLiteral("conferenceRoom")).toObject();
}

QJsonValue calendarAnswer()
{
    // An answer set by the driver wins even if it is no list, which lets a test drive the failure
    // path; otherwise the data's "calendar" → "events" is used.
    if (calendarOverrides().answerSet)
        return calendarOverrides().answer;
    return roomData().value(QStringLiteral("calendar")).toObject().value(QStringLiteral("events"));
}

// "hh:mm" on the day of `now`; invalid for anything else.
QDateTime timeOnDay(const QJsonValue& value, const QDateTime& now)
{
    if (!value.isString())
        return QDateTime();
    const QTime time = QTime::fromString(value.toString().trimmed(), QStringLiteral("hh:mm"));
    if (!time.isValid())
        return QDateTime();
    // The time spec is copied from now, so start and end compare with now on the same footing,
    // e.g. " 09:30 " becomes 09:30 on now's date.
    return QDateTime(now.date(), time, now.timeSpec());
}

bool containsAny(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        // Empty words are skipped because every text contains the empty string, so one empty name
        // would mark every meeting.
        if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace
} // namespace Detail

// --- the room's configuration ------------------------------------------------------------------------------------

namespace Utils {

ConferenceRoomHelper::ConferenceRoomHelper(QObject* parent)
    : QObject(parent)
{
}

ConferenceRoomHelper::~ConferenceRoomHelper() = default;

bool ConferenceRoomHelper::isValidConfiguration() const
{
    // Only the account decides validity; the password is not looked at.
    return !account().isEmpty();
}

bool ConferenceRoomHelper::isValidCalendarConfiguration() const
{
    // Only checks that "calendar" is an object; what it holds is not checked.
    return Detail::roomData().value(QStringLiteral("calendar")).isObject();
}

QString ConferenceRoomHelper::account() const
{
    return Detail::roomData().value(QStringLiteral("account")).toString();
}

QString ConferenceRoomHelper::password() const
{
    return Detail::roomData().value(QStringLiteral("password")).toString();
}

} // namespace Utils

// --- the room's communications -------------------------------------------------------------------------------------

namespace Controllers {

ConferenceRoomCommsSessionController::ConferenceRoomCommsSessionController(
    const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts, QObject* parent)
    : CommsSessionController(contacts, parent)
{
    // New sessions get watched, and removed or modified sessions make the current session be
    // worked out again.
    connect(this, &CommsSessionController::sessionCreated, this,
            [this](CommunicationSession* session, bool) { watch(session); });
    connect(this, &CommsSessionController::sessionRemoved, this, [this](CommunicationSession*) { updateCurrent(); });
    connect(this, &CommsSessionController::sessionModified, this, [this](CommunicationSession*) { updateCurrent(); });
}

ConferenceRoomCommsSessionController::~ConferenceRoomCommsSessionController() = default;

bool ConferenceRoomCommsSessionController::callWithVideo() const
{
    // Defaults to true when "callWithVideo" is missing or is not a bool.
    return Detail::roomData().value(QStringLiteral("callWithVideo")).toBool(true);
}

CommunicationSession* ConferenceRoomCommsSessionController::getCurrentCommsSession() const
{
    return m_current.data();
}

QObject* ConferenceRoomCommsSessionController::currentCommsSessionObject() const
{
    return m_current.data();
}

void ConferenceRoomCommsSessionController::watch(CommunicationSession* session)
{
    if (!session)
        return;
    // Qt::UniqueConnection keeps a session watched twice from being connected twice, so
    // updateCurrent() runs once for each change; destruction also triggers a recount.
    connect(session, &CommunicationSession::stateFlagsChanged, this, &ConferenceRoomCommsSessionController::updateCurrent,
            Qt::UniqueConnection);
    connect(session, &CommunicationSession::callChanged, this, &ConferenceRoomCommsSessionController::updateCurrent,
            Qt::UniqueConnection);
    connect(session, &QObject::destroyed, this, &ConferenceRoomCommsSessionController::updateCurrent,
            Qt::UniqueConnection);
    // Recomputes at once, because the new session may already have an active call.
    updateCurrent();
}

void ConferenceRoomCommsSessionController::updateCurrent()
{
    CommunicationSession* current = nullptr;
    const QList<CommunicationSession*> sessions = commsList();
    // The last session in commsList() with an active call wins, e.g. with A and B both active, B
    // becomes current; with none active, current is null.
    for (CommunicationSession* session : sessions) {
        if (session && session->callActive())
            current = session;
    }
    // The signal is emitted only when the chosen session actually changes.
    if (current == m_current.data())
        return;
    m_current = current;
    emit currentCommsSessionChanged();
}

} // namespace Controllers

// --- the calendar ------------------------------------------------------------------------------------------------

namespace Services {

OAuth2Handler::OAuth2Handler(QObject* parent)
    : QObject(parent)
{
}

OAuth2Handler::~OAuth2Handler() = default;

void OAuth2Handler::setAuthenticated(bool authenticated)
{
    if (m_authenticated == authenticated)
        return;
    m_authenticated = authenticated;
    emit authenticationChanged();
}

CalendarEventModel::CalendarEventModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

CalendarEventModel::~CalendarEventModel()
{
    // The model owns the contacts of its events and deletes them with itself.
    deleteContacts();
}

int CalendarEventModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : m_events.size();
}

QVariant CalendarEventModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_events.size())
        return QVariant();
    const Event& event = m_events.at(index.row());
    switch (role) {
    case SubjectRole: return event.subject;
    case StartRole: return event.start;
    case EndRole: return event.end;
    case OrganizerRole: return event.organizer;
    case LocationRole: return event.location;
    case ContactRole: return QVariant::fromValue<QObject*>(event.contact.data());
    // Judged against the now given to setEvents, not the clock, and half-open: a 10:00–11:00
    // meeting is not in progress at 11:00.
    case InProgressRole: return event.start <= m_now && m_now < event.end;
    case IsVuDevoRole: return event.vuDevo;
    case DetailsRole: return event.details;
    default: return QVariant();
    }
}

QHash<int, QByteArray> CalendarEventModel::roleNames() const
{
    return {{SubjectRole, "subject"},     {StartRole, "startTime"},   {EndRole, "endTime"},
            {OrganizerRole, "organizer"}, {LocationRole, "location"}, {ContactRole, "contact"},
            {InProgressRole, "inProgress"}, {IsVuDevoRole, "isVuDevo"}, {DetailsRole, "details"}};
}

void CalendarEventModel::setEvents(const QList<Event>& events, const QDateTime& now)
{
    beginResetModel();
    // The old contacts are deleted while the reset is open and before m_events is replaced, so no
    // remaining row refers to them.
    deleteContacts();
    m_events = events;
    m_now = now;
    endResetModel();
}

void CalendarEventModel::deleteContacts()
{
    for (const Event& event : qAsConst(m_events))
        delete event.contact.data();
}

CalendarManager::CalendarManager(Contacts::Contacts* contacts, QObject* parent)
    : QObject(parent)
    , m_contacts(contacts)
    , m_model(new CalendarEventModel(this))
    , m_oauth(new OAuth2Handler(this))
{
    // This name is what SessionManagerBase::calendarManager() searches for.
    setObjectName(QString::fromLatin1(Detail::KCalendarObjectName));
}

CalendarManager::~CalendarManager() = default;

QAbstractItemModel* CalendarManager::getCalendarEventModel() const
{
    return m_model;
}

void CalendarManager::setTranslations(const QStringList& roomNames, const QStringList& shortNames,
                                      const QStringList& labels)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CalendarManager::setTranslations"),
                                         {roomNames, shortNames, labels});
    // Used by answer(): room names are searched in the body, short names in the location, and
    // labels mark dial-in numbers. They apply from the next answer on, not to the rows already in
    // the model.
    m_roomNames = roomNames;
    m_shortNames = shortNames;
    m_labels = labels;
}

void CalendarManager::fetchCalendarEvents()
{
    // Counts every request, including those refused for lack of sign-in.
    ++m_fetchCount;
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::CalendarManager::fetchCalendarEvents"));
    if (!m_oauth->getAuthenticated()) {
        LATTIX_LOG(3, "AppLogger") << "The calendar is not signed in: no meetings fetched";
        return;
    }
    // Only a scheduled fetch takes a new generation, so a later fetch makes any earlier answer
    // still pending stale.
    const int generation = ++m_generation;
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, generation]() { answer(generation); });
}

void CalendarManager::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit fetchStateChanged();
}

void CalendarManager::answer(int generation)
{
    // Drops stale answers: after two fetches with generations 1 and 2, the callback for 1 returns
    // at once.
    if (generation != m_generation)
        return;
    const QDateTime now = Testing::CalendarDriver::now();
    const QJsonValue answer = Detail::calendarAnswer();
    // A missing "events" key also fails here, because it is not an array. The model is emptied,
    // then failed is set.
    if (Detail::calendarOverrides().fails || !answer.isArray()) {
        LATTIX_LOG(3, "AppLogger") << "The calendar could not be read"
                                   << (Detail::calendarOverrides().fails ? "" : " (its answer is no list of meetings)");
        m_model->setEvents(QList<CalendarEventModel::Event>(), now);
        setFailed(true);
        return;
    }

    const QRegularExpression roomAddress(QStringLiteral("[\\w.%+-]+@conference\\.[\\w.-]+"));
    // A plus sign, a digit, at least five digits or spaces, and a final digit, e.g. "+12345 67".
    const QRegularExpression phoneNumber(QStringLiteral("\\+\\d[\\d ]{5,}\\d"));
    QList<CalendarEventModel::Event> events;
    const QJsonArray entries = answer.toArray();
    for (const QJsonValue& value : entries) {
        if (!value.isObject()) {
            LATTIX_LOG(3, "AppLogger") << "A calendar entry that is no meeting is left out";
            continue;
        }
        const QJsonObject entry = value.toObject();
        CalendarEventModel::Event event;
        event.start = Detail::timeOnDay(entry.value(QStringLiteral("start")), now);
        event.end = Detail::timeOnDay(entry.value(QStringLiteral("end")), now);
        // An unreadable time, or an end not after the start, drops the entry.
        if (!event.start.isValid() || !event.end.isValid() || event.end <= event.start) {
            LATTIX_LOG(3, "AppLogger") << "A meeting without a readable time is left out";
            continue;
        }
        // Meetings already over are dropped, including one ending exactly at now.
        if (event.end <= now)
            continue;
        event.subject = entry.value(QStringLiteral("subject")).toString();
        event.organizer = entry.value(QStringLiteral("organizer")).toString();
        event.location = entry.value(QStringLiteral("location")).toString();
        const QString body = entry.value(QStringLiteral("body")).toString();
        // The meeting is marked when the body names any room or the location names any short name.
        event.vuDevo = Detail::containsAny(body, m_roomNames) || Detail::containsAny(event.location, m_shortNames);

        // The labelled numbers of the dial-in details, in the order of the labels.
        QStringList details;
        QString code;
        for (const QString& label : qAsConst(m_labels)) {
            if (label.isEmpty())
                continue;
            // The label is escaped, then may be followed by ":" or "#" and a number with inner
            // spaces, case-insensitively; e.g. label "Code" with body "code: 123 456" gives "Code:
            // 123456". The first label that matches supplies the code.
            const QRegularExpression labelled(QRegularExpression::escape(label) + QStringLiteral("\\s*[:#]?\\s*(\\d[\\d ]*\\d|\\d)"),
                                              QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = labelled.match(body);
            if (!match.hasMatch())
                continue;
            const QString number = match.captured(1).remove(QLatin1Char(' '));
            details.append(label + QStringLiteral(": ") + number);
            if (code.isEmpty())
                code = number;
        }
        event.details = details.join(QStringLiteral(", "));

        // Without a contacts source, events carry no contact; a created contact belongs to the
        // model, which deletes it on the next setEvents or on destruction.
        if (m_contacts) {
            Contacts::IContact* contact = m_contacts->createContact(-1);
            // Falls back to the organizer when the subject is empty.
            contact->setDisplayName(event.subject.isEmpty() ? event.organizer : event.subject);
            const QRegularExpressionMatch room = roomAddress.match(body);
            if (room.hasMatch())
                contact->setField(Contacts::Properties::ChatRoomAddress, room.captured(0));
            const QRegularExpressionMatch dialIn = phoneNumber.match(body);
            if (dialIn.hasMatch()) {
                // Spaces are removed and the code is appended after ",,", e.g. "+12345 67" with
                // code "123456" gives "+1234567,,123456".
                QString number = dialIn.captured(0).remove(QLatin1Char(' '));
                if (!code.isEmpty())
                    number += QStringLiteral(",,") + code;
                contact->setField(Contacts::Properties::ConferenceNumber, number);
            }
            const QString organizerAddress = entry.value(QStringLiteral("organizerAddress")).toString();
            if (!organizerAddress.isEmpty())
                contact->setField(Contacts::Properties::Uri, organizerAddress);
            event.contact = contact;
        }
        events.append(event);
    }
    // Sorts by start time, so the order of entries in the answer does not matter.
    std::sort(events.begin(), events.end(),
              [](const CalendarEventModel::Event& a, const CalendarEventModel::Event& b) { return a.start < b.start; });
    m_model->setEvents(events, now);
    // Failure is cleared before calendarEventsFetched, so its listeners see the new fetch state.
    setFailed(false);
    emit calendarEventsFetched();
}

} // namespace Services

// --- the session --------------------------------------------------------------------------------------------------

namespace Sessions {

void SessionManagerBase::setConferenceRoomMode(bool conferenceRoomMode)
{
    if (m_conferenceRoomMode == conferenceRoomMode)
        return;
    m_conferenceRoomMode = conferenceRoomMode;
    // Only switching on does any work; switching off only clears the flag and leaves the room's
    // controller and calendar in place.
    if (!conferenceRoomMode)
        return;
    // The room's own communications controller and calendar; set before the session opens, when nothing holds the
    // plain controller yet.
    delete m_commsSessionController.data();
    m_commsSessionController = new Controllers::ConferenceRoomCommsSessionController(
        Utils::SharedPointer<Contacts::Contacts>(m_contacts), this);
    const QJsonObject room = Detail::roomData();
    // The calendar is created only for a "calendar" object; it lives as a child of this manager,
    // found again through calendarManager().
    if (room.value(QStringLiteral("calendar")).isObject())
        new Services::CalendarManager(m_contacts, this);
    // The room's own contact shows the room.
    const QJsonObject roomContact = room.value(QStringLiteral("room")).toObject();
    if (Contacts::IContact* own = m_contacts->getOwnContact()) {
        // Only the keys present in "room" overwrite the own contact's values.
        if (roomContact.contains(QStringLiteral("displayName")))
            own->setDisplayName(roomContact.value(QStringLiteral("displayName")).toString());
        if (roomContact.contains(QStringLiteral("work")))
            own->setField(Contacts::Properties::WorkPhone, roomContact.value(QStringLiteral("work")).toString());
    }
}

Services::CalendarManager* SessionManagerBase::calendarManager() const
{
    // Null when conference-room mode made no calendar.
    return findChild<Services::CalendarManager*>(QString::fromLatin1(Detail::KCalendarObjectName),
                                                 Qt::FindDirectChildrenOnly);
}

} // namespace Sessions

// --- test control ------------------------------------------------------------------------------------------------

namespace Testing {

void CalendarDriver::setNow(const QDateTime& now)
{
    // Setting an invalid date restores the real clock.
    Detail::calendarOverrides().now = now;
}

QDateTime CalendarDriver::now()
{
    const QDateTime& fixed = Detail::calendarOverrides().now;
    // Falls back to the local current time.
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void CalendarDriver::setAnswer(const QJsonValue& events)
{
    // Stays in force, whatever its value, until reset().
    Detail::calendarOverrides().answerSet = true;
    Detail::calendarOverrides().answer = events;
}

void CalendarDriver::setFailure(bool fails)
{
    Detail::calendarOverrides().fails = fails;
}

bool CalendarDriver::setAuthenticated(Services::CalendarManager* calendar, bool authenticated)
{
    // Returns false and does nothing for a null calendar; otherwise sets its sign-in state
    // directly, which fetchCalendarEvents() checks.
    if (!calendar)
        return false;
    calendar->m_oauth->setAuthenticated(authenticated);
    return true;
}

void CalendarDriver::reset()
{
    // Clears all three overrides at once: the clock, the answer and the failure.
    Detail::calendarOverrides() = Detail::CalendarOverrides();
}

} // namespace Testing
} // namespace Orbic
