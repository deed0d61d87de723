/*
 * Returns the real local time, or the moment fixed by setNow, which is kept in one function-local
 * static that starts invalid.
 */
#include "Utils/clock.h"

namespace Utils {
namespace Clock {

namespace {
QDateTime& fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime now()
{
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void setNow(const QDateTime& moment)
{
    fixedMoment() = moment;
}

} // namespace Clock
} // namespace Utils
