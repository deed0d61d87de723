#pragma once

// Test control of the room calendar of a conference-room session. Never used by the program. The meetings come from
// the data's "conferenceRoom"/"calendar"/"events": each {"subject", "start" and "end" ("hh:mm" of the calendar's
// day), "organizer", "location", "body"}; entries that are not such objects, or whose times are missing, unreadable
// or in the wrong order, are left out. The calendar reads them at the time of its clock.

#include <QDateTime>
#include <QJsonValue>

namespace Orbic {
namespace Services {
class CalendarManager;
}

namespace Testing {

class CalendarDriver
{
public:
    // The calendar's clock (an invalid time: the real one).
    static void setNow(const QDateTime& now);
    static QDateTime now();
    // What the calendar answers from now on instead of the data's events (any JSON: garbage is read as well as it
    // goes).
    static void setAnswer(const QJsonValue& events);
    // Every fetch fails (the model empties) until switched off again.
    static void setFailure(bool fails);
    // The calendar's sign-in is (no longer) authenticated.
    static bool setAuthenticated(Orbic::Services::CalendarManager* calendar, bool authenticated);
    // Back to the data's events, the real clock, answering.
    static void reset();

private:
    CalendarDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
