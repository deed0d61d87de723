#pragma once

#include <Orbic/Actions/Enabler.h>

namespace Orbic {
namespace Testing {
class ServiceStatusDriver;
}

namespace Actions {

// Holds back the desktop-share actions while the share service cannot be used: its connection failed, or it
// refused the user's credentials.
class WebcollabEnabler : public Orbic::Actions::Enabler
{
    Q_OBJECT

public:
    explicit WebcollabEnabler(QObject* parent = nullptr);
    ~WebcollabEnabler() override;

    bool enablesAction(Orbic::Actions::Action::Id id) const override;
    bool hasAuthorizationFailed() const { return m_authorizationFailed; }
    bool hasConnectionFailed() const { return m_connectionFailed; }

private:
    friend class Orbic::Testing::ServiceStatusDriver;
    void setFailures(bool authorizationFailed, bool connectionFailed);

    bool m_authorizationFailed = false;
    bool m_connectionFailed = false;
};

} // namespace Actions
} // namespace Orbic
