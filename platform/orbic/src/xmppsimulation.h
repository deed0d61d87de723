#pragma once

#include <QXmppClient.h>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
namespace Detail {

// The session's XMPP client: it stays unconnected; it carries a debug stream, and the session's XMPP sub-session
// changes show up as the traffic a real connection would log. Null when the session has no XMPP sub-session.
QXmppClient* createSimulatedXmppClient(Orbic::Sessions::SessionManagerBase* session);

} // namespace Detail
} // namespace Orbic
