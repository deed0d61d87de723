#pragma once

#include <Orbic/Actions/Enabler.h>

#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Actions {

// Knows the feature access codes of the call services: the code dialled to retrieve a parked call and the code
// dialled to pull a call from another device of the user.
class CallServicesEnabler : public Orbic::Actions::Enabler
{
    Q_OBJECT

public:
    explicit CallServicesEnabler(QObject* parent = nullptr);
    ~CallServicesEnabler() override;

    QString getRetrieveCallParkCode() const { return m_retrieveCallParkCode; }
    QString getCallPullCode() const { return m_callPullCode; }

private:
    friend class Orbic::Testing::Driver;
    QString m_retrieveCallParkCode;
    QString m_callPullCode;
};

} // namespace Actions
} // namespace Orbic
