#include "notification_manager.h"

#include "Providers/factory.h"

NotificationManager::NotificationManager()
    : QObject(nullptr)
{
}

void NotificationManager::setProvidersFactory(Providers::Factory* factory)
{
    m_factory = factory;
}

Providers::Factory* NotificationManager::providersFactory() const
{
    return qobject_cast<Providers::Factory*>(m_factory.data());
}

void NotificationManager::removeNotifications()
{
}
