#pragma once

// The room calendar of a conference-room device: the meetings of the room's calendar for the current day, fetched
// on request, with what the program needs to join each (a contact that carries the meeting's room or dial-in
// number). The calendar is reached through an OAuth 2 sign-in of its own.

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
}
namespace Testing {
class CalendarDriver;
}

namespace Services {

// The calendar's own sign-in.
class OAuth2Handler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool authenticated READ getAuthenticated NOTIFY authenticationChanged)

public:
    explicit OAuth2Handler(QObject* parent = nullptr);
    ~OAuth2Handler() override;

    bool getAuthenticated() const { return m_authenticated; }

signals:
    void authenticationChanged();

private:
    friend class Orbic::Testing::CalendarDriver;
    void setAuthenticated(bool authenticated);

    bool m_authenticated = true;
};

// The meetings that have not ended yet, by start time. Roles (names in brackets): Qt::DisplayRole the subject
// ("subject"), 400 start ("startTime", QDateTime), 401 end ("endTime"), 402 organizer ("organizer"), 403 location
// ("location"), 404 the meeting's contact ("contact", Orbic::Contacts::IContact*: joined through its room or
// dial-in number, or called), 405 whether it runs now ("inProgress"), 406 whether the text named the program's
// own room ("isVuDevo"), 407 the dial-in details found ("details").
class CalendarEventModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        SubjectRole = Qt::DisplayRole,
        StartRole = 400,
        EndRole = 401,
        OrganizerRole = 402,
        LocationRole = 403,
        ContactRole = 404,
        InProgressRole = 405,
        IsVuDevoRole = 406,
        DetailsRole = 407
    };

    struct Event
    {
        QString subject;
        QDateTime start;
        QDateTime end;
        QString organizer;
        QString location;
        QString details;
        bool vuDevo = false;
        QPointer<Orbic::Contacts::IContact> contact; // owned by the model
    };

    explicit CalendarEventModel(QObject* parent = nullptr);
    ~CalendarEventModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Event>& events() const { return m_events; }
    // Replaces the meetings (in one reset; the contacts of the old ones are deleted) and the time they are judged by.
    void setEvents(const QList<Event>& events, const QDateTime& now);

private:
    void deleteContacts();

    QList<Event> m_events;
    QDateTime m_now;
};

class CalendarManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool fetchFailed READ hasFetchFailed NOTIFY fetchStateChanged)

public:
    CalendarManager(Orbic::Contacts::Contacts* contacts, QObject* parent = nullptr);
    ~CalendarManager() override;

    QAbstractItemModel* getCalendarEventModel() const;
    Orbic::Services::OAuth2Handler* getOAuth2Handler() const { return m_oauth; }
    // The words that mark the program's own rooms, short room names and dial-in labels in every language; the
    // meeting texts are read with them from the next fetch on.
    void setTranslations(const QStringList& roomNames, const QStringList& shortNames, const QStringList& labels);
    QStringList roomNames() const { return m_roomNames; }
    QStringList shortNames() const { return m_shortNames; }
    QStringList detailLabels() const { return m_labels; }
    // Whether the last fetch failed (the model is empty then).
    bool hasFetchFailed() const { return m_failed; }
    int fetchCount() const { return m_fetchCount; }

public slots:
    // Asks the calendar for the day's meetings; the model follows later (calendarEventsFetched) or empties on a
    // failure (fetchFailed). Nothing while the calendar's sign-in is not authenticated.
    void fetchCalendarEvents();

signals:
    void calendarEventsFetched();
    void fetchStateChanged();

private:
    friend class Orbic::Testing::CalendarDriver;
    void answer(int generation);
    void setFailed(bool failed);

    QPointer<Orbic::Contacts::Contacts> m_contacts;
    CalendarEventModel* m_model;
    OAuth2Handler* m_oauth;
    QStringList m_roomNames;
    QStringList m_shortNames;
    QStringList m_labels;
    bool m_failed = false;
    int m_fetchCount = 0;
    int m_generation = 0;
};

} // namespace Services
} // namespace Orbic
