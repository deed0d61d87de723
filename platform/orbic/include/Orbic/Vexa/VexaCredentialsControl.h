#pragma once

#include <Orbic/Vexa/VexaErrorInfo.h>

#include <QObject>

namespace Orbic {
namespace Testing {
class ServiceStatusDriver;
}

namespace Vexa {

// The expiry of the user's conferencing credentials and the notification about it.
class VexaCredentialsControl : public QObject
{
    Q_OBJECT

public:
    explicit VexaCredentialsControl(QObject* parent = nullptr);
    ~VexaCredentialsControl() override;

    // Days until the password expires (negative: expired that many days ago); a large number for a password that
    // does not expire.
    int getDaysToPasswordExpiry() const;

public slots:
    // The user dismissed the expiry notification: the moment is kept under "settings/password/expiryNotification"
    // (milliseconds since the epoch, per-user store).
    void storeNotificationCancelledTimeStamp();

signals:
    void removeExpiryNotification();
    // The expiry notification is due (again).
    void notifyCredentialsExpiry();
    // The user asked to update the password (the days left, as getDaysToPasswordExpiry).
    void credentialsUpdateNeeded(int days);
    void passwordChangeResult(bool success, const Orbic::Vexa::VexaErrorInfo& errorInfo);

private:
    friend class Orbic::Testing::ServiceStatusDriver;

    bool m_daysOverridden = false;
    int m_daysOverride = 0;
};

} // namespace Vexa
} // namespace Orbic
