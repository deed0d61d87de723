#pragma once

#include <QObject>

// Owns and stacks the program's pop-up notifications.
class NotificationManager : public QObject
{
    Q_OBJECT

public:
    NotificationManager();

public slots:
    // Closes every notification pop-up.
    void removeNotifications();
};
