#pragma once

#include <Orbic/Actions/Enabler.h>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Actions {

// Watches how many communications the session has open: once the session's limit is reached, actions that would
// start another communication (chat, the call kinds, sharing, joining a room) are held back until one ends.
class CommsSessionWatcherEnabler : public Orbic::Actions::Enabler
{
    Q_OBJECT

public:
    explicit CommsSessionWatcherEnabler(QObject* parent = nullptr);
    ~CommsSessionWatcherEnabler() override;

    bool enablesAction(Orbic::Actions::Action::Id id) const override;
    bool isLimitReached() const { return m_limitReached; }

signals:
    // The user tried to start a communication beyond the limit.
    void commsSessionsLimitExceeded();

private:
    friend class Orbic::Testing::Driver;
    void setLimitReached(bool reached);

    bool m_limitReached = false;
};

} // namespace Actions
} // namespace Orbic
