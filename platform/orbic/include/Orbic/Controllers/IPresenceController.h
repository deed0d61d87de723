#pragma once

#include <Orbic/Contacts/ContactPtr.h>

#include <QObject>

namespace Orbic {
namespace Testing {
class Driver;
}
namespace Presence {
class PresenceData;
}

namespace Controllers {

// The user's own presence: what the session publishes and whether it works offline.
class IPresenceController : public QObject
{
    Q_OBJECT

public:
    // `ownContact` is the user's own contact of the session's store.
    explicit IPresenceController(const Orbic::Contacts::ContactPtr& ownContact, QObject* parent = nullptr);
    ~IPresenceController() override;

    bool getOfflineMode() const { return m_offlineMode; }
    // The own contact's presence; null once the contact is gone.
    Orbic::Presence::PresenceData* getOwnPresence() const;

public slots:
    // Stops publishing (recorded).
    void uninitialize();
    // The user's location changed and is to be published (recorded).
    void ownLocationChanged();

signals:
    void offlineModeChanged();

private:
    friend class Orbic::Testing::Driver;

    Orbic::Contacts::ContactPtr m_ownContact;
    bool m_offlineMode = false;
};

} // namespace Controllers
} // namespace Orbic
