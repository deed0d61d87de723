#pragma once

#include <Orbic/Sessions/SubSession.h>

namespace Orbic {
namespace Services {
namespace Xmpp {
class XmppContactDataService;
}
} // namespace Services

namespace Sessions {

// The session's XMPP connection (chat, presence, rooms).
class XmppSession : public SubSession
{
    Q_OBJECT

public:
    XmppSession(bool enabled, const QString& host, QObject* parent = nullptr);
    ~XmppSession() override;

    // The service that fetches other people's vCards; it works only over a live connection, so this is null
    // unless the sub-session is connected.
    Orbic::Services::Xmpp::XmppContactDataService* getXmppContactDataService() const;

private:
    Orbic::Services::Xmpp::XmppContactDataService* m_contactDataService = nullptr;
};

} // namespace Sessions
} // namespace Orbic
