#pragma once

#include <QObject>

namespace Orbic {
namespace Services {

// The user's call settings on the server (forwarding, do not disturb, ...).
class CallSettingsHandler : public QObject
{
    Q_OBJECT

public:
    explicit CallSettingsHandler(QObject* parent = nullptr);
    ~CallSettingsHandler() override;

signals:
    // The server's call services are known.
    void servicesReady();
};

} // namespace Services
} // namespace Orbic
