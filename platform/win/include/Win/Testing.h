#pragma once

// Test driver of the Windows calls: what the program asked for, and ways to make calls fail. Never used by the
// program itself.

#include <Win/win.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Win {
namespace Testing {

// One call as the program made it. Handles are recorded as quint64, DWORD and flag values as uint, BOOL and int
// values as int, pointer arguments as whether they were given (bool) - except the pvParam of
// SPI_SETFOREGROUNDLOCKTIMEOUT, which carries the new time-out and is recorded as that value (uint).
struct Call
{
    QString name;
    QVariantList arguments;

    bool operator==(const Call& other) const { return name == other.name && arguments == other.arguments; }
    bool operator!=(const Call& other) const { return !(*this == other); }
    // "Name(arg1, arg2, ...)", for failure messages.
    QString toString() const;
};

// Every call since the last clear(), in order.
QList<Call> calls();
QList<Call> callsNamed(const QString& name);
QStringList callNames();
void clear();

// Makes the named call return 0 (FALSE, or 0 for the calls that return a handle or id) without doing anything; it
// is still recorded. GetLastError keeps the value set with setLastError (SetForegroundWindow does not set one on
// Windows either).
void setFailing(const QString& callName, bool failing = true);
void setSetForegroundWindowFails(bool fails);
bool isFailing(const QString& callName);
// The value GetLastError() reports from now on (until a call sets another one).
void setLastError(DWORD code);

// The in-memory foreground lock time-out.
DWORD foregroundLockTimeout();
void setForegroundLockTimeout(DWORD milliseconds);
void resetForegroundLockTimeout();

// Everything back to the start: no calls, no failures, last error 0, default lock time-out.
void reset();

} // namespace Testing
} // namespace Win
