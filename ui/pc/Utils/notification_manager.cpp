#include "notification_manager.h"

NotificationManager::NotificationManager()
    : QObject(nullptr)
{
}

void NotificationManager::removeNotifications()
{
}
