#pragma once

// Test control of the busy-lamp field (the monitored lines of colleagues). Never used by the program. The lines are
// the stored contacts with a "blfState" (1 offline, 2 available, 3 ringing, 4 calling out, 5 busy); the data's
// "callPickupCode" is the code that picks up a ringing line, its "blfCallerNames" (contact id -> name) who rings the
// lines that ring at sign-in.

#include <QString>

namespace Orbic {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Testing {

class BlfDriver
{
public:
    // The line starts to ring with a call from `callerName` (empty: unknown caller).
    static bool ringLine(Orbic::Sessions::SessionManagerBase* session, Orbic::Contacts::IContact* contact,
                         const QString& callerName);
    // The line stops ringing: answered (busy) or given up (available).
    static bool endRinging(Orbic::Sessions::SessionManagerBase* session, Orbic::Contacts::IContact* contact,
                           bool answered);
    // The pick-up code sessions answer from now on (instead of the data's).
    static void setCallPickupCode(const QString& code);
    static void reset();

private:
    BlfDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
