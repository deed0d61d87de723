#pragma once

// Test access to the XMPP services of the simulated core (Driver::reset undoes every switch here).

#include <QString>

namespace Orbic {
namespace Services {
namespace Xmpp {
class XmppContactDataService;
}
} // namespace Services
namespace Testing {

class XmppDriver
{
public:
    XmppDriver() = delete;

    // vCard requests are recorded and never answered.
    static void setVCardsNeverAnswer(bool never);
    // The service answers a vCard nobody asked for (or asked for earlier); `confChat` is the raw element value.
    static bool answerVCard(Orbic::Services::Xmpp::XmppContactDataService* service, const QString& jid,
                            const QString& confChat);
};

} // namespace Testing
} // namespace Orbic
