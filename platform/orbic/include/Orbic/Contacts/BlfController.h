#pragma once

#include <QObject>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Contacts {

// The busy-lamp service's controller of the monitored lines.
class BlfController : public QObject
{
    Q_OBJECT

public:
    explicit BlfController(QObject* parent = nullptr);
    ~BlfController() override;

    // Whether the list of monitored lines has arrived.
    bool isControllerReady() const { return m_ready; }

signals:
    void monitoredListAvailable(bool available);

private:
    friend class Orbic::Testing::Driver;

    bool m_ready = false;
};

} // namespace Contacts
} // namespace Orbic
