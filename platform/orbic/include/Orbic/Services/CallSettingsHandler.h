#pragma once

#include <Orbic/Services/CallSettingsObject.h>

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Testing {
class CallServicesDriver;
}

namespace Services {

// The user's call settings on the server (forwarding, do not disturb, ...): one service object per service the
// user's server offers. The objects exist from the start of the session; the handler reads their contents once the
// services interface answers and announces that with servicesReady(), again after every reconnection.
class CallSettingsHandler : public QObject
{
    Q_OBJECT

public:
    explicit CallSettingsHandler(QObject* parent = nullptr);
    ~CallSettingsHandler() override;

    // Whether the services have been read at least once.
    bool isReady() const { return m_ready; }
    // The object of a service, or null when the user's server does not offer it.
    Orbic::Services::CallSettingsObject* getCallSettingsObject(Orbic::Services::CallSettingsObject::Type type) const;

public slots:
    // Reads every service again; each object answers through its own signals.
    void fetchAllServicesContents();
    // Reads one service again.
    void fetchServiceContent(Orbic::Services::CallSettingsObject::Type type);

signals:
    // The server's call services are known.
    void servicesReady();

private:
    friend class Orbic::Testing::CallServicesDriver;
    void readServices();

    QHash<int, QPointer<CallSettingsObject>> m_objects;
    bool m_ready = false;
    int m_generation = 0;
};

} // namespace Services
} // namespace Orbic
