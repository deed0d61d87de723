#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class BlfDriver;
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
    // The name of the caller who rings the monitored line of the contact; empty when unknown or not ringing.
    QString getBlfRemoteCallerName(int contactId) const;

signals:
    void monitoredListAvailable(bool available);

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::BlfDriver;

    bool m_ready = false;
    QHash<int, QString> m_callerNames; // by contact id
};

} // namespace Contacts
} // namespace Orbic
