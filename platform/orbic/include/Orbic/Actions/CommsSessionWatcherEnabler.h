#pragma once

#include <QObject>

namespace Orbic {
namespace Actions {

// Watches how many communications the session has open and says when a new one would exceed the limit.
class CommsSessionWatcherEnabler : public QObject
{
    Q_OBJECT

public:
    explicit CommsSessionWatcherEnabler(QObject* parent = nullptr);
    ~CommsSessionWatcherEnabler() override;

signals:
    void commsSessionsLimitExceeded();
};

} // namespace Actions
} // namespace Orbic
