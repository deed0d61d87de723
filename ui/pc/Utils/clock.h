#pragma once

// The wall clock the program's date arithmetic reads (how many days ago something happened), so that tests can
// move it. Timers do not use it.

#include <QDateTime>

namespace Utils {
namespace Clock {

// The local date and time now.
QDateTime now();
// Fixes the clock at a moment (tests only); an invalid moment gives the real clock back.
void setNow(const QDateTime& moment);

} // namespace Clock
} // namespace Utils
