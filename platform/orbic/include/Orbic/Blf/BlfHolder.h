#pragma once

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Contacts {
class BlfController;
}
namespace Testing {
class Driver;
}

namespace Blf {

// The busy-lamp service of the session.
class BlfHolder : public QObject
{
    Q_OBJECT

public:
    explicit BlfHolder(bool serviceEnabled, QObject* parent = nullptr);
    ~BlfHolder() override;

    bool isServiceEnabled() const { return m_serviceEnabled; }
    // The controller of the monitored lines once the service has one, else null.
    Orbic::Contacts::BlfController* blfController() const;

signals:
    void blfControllerAvailable(bool available);

private:
    friend class Orbic::Testing::Driver;

    bool m_serviceEnabled;
    QPointer<Orbic::Contacts::BlfController> m_controller;
};

} // namespace Blf
} // namespace Orbic
