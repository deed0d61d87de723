#pragma once

#include <QMetaType>

namespace Orbic {
namespace VuDevo {

// What a moderator's conference command that the server refused was.
enum MeetMeErrorType { DismissFailed = 0, LockFailed = 1, UnlockFailed = 2, MuteFailed = 3, UnmuteFailed = 4 };

} // namespace VuDevo
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::VuDevo::MeetMeErrorType)
