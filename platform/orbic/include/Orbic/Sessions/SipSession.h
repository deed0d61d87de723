#pragma once

#include <Orbic/Sessions/SubSession.h>

namespace Orbic {
namespace Sessions {

// The session's SIP connection (calls).
class SipSession : public SubSession
{
    Q_OBJECT

public:
    SipSession(bool enabled, const QString& host, QObject* parent = nullptr);
    ~SipSession() override;
};

} // namespace Sessions
} // namespace Orbic
