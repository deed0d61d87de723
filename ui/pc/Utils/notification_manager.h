#pragma once

#include <QObject>
#include <QPointer>

namespace Providers { class Factory; }

// Owns and stacks the program's pop-up notifications.
class NotificationManager : public QObject
{
    Q_OBJECT

public:
    NotificationManager();

    // The session's factory, from which the notification windows take their helpers; null while signed out.
    void setProvidersFactory(Providers::Factory* factory);
    Providers::Factory* providersFactory() const;

public slots:
    // Closes every notification pop-up.
    void removeNotifications();

private:
    QPointer<QObject> m_factory;
};
