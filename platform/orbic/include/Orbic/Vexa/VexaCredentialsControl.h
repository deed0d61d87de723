#pragma once

#include <QObject>

namespace Orbic {
namespace Vexa {

// The expiry of the user's conferencing credentials and the notification about it.
class VexaCredentialsControl : public QObject
{
    Q_OBJECT

public:
    explicit VexaCredentialsControl(QObject* parent = nullptr);
    ~VexaCredentialsControl() override;

public slots:
    // The user dismissed the expiry notification: remember when (recorded).
    void storeNotificationCancelledTimeStamp();

signals:
    void removeExpiryNotification();
};

} // namespace Vexa
} // namespace Orbic
