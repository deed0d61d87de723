#pragma once

#include <QJsonObject>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
namespace Detail {

// The caller of a scripted call shares a screen `afterSeconds` into the answered call for `seconds` ("engine":
// "old" shares through the older web-collaboration engine): a drawn desktop picture each second, until the share
// time is over or the call ends.
void startScriptedShare(Controllers::CommunicationSession* session, const QJsonObject& share);

} // namespace Detail
} // namespace Orbic
