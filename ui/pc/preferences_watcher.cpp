/*
 * Each settings-store notification reaches changed(), which marks a change pending and posts a
 * queued scheduleChanged(); writes made before that queued call runs collapse into one
 * preferencesChanged(), emitted from the event loop rather than inside the writer's call.
 */
#include "preferences_watcher.h"

#include "Utils/logging.h"

#include <Orbic/Settings.h>

#include <QDebug>

namespace Preferences {

Watcher::Watcher(QObject* parent)
    : QObject(parent)
{
}

Watcher* Watcher::create(QObject* parent)
{
    Watcher* watcher = new WatcherImpl(parent);
    CONNECT4(Orbic::Settings::getNotifier(), SIGNAL(settingsChanged()), watcher, SLOT(changed()));
    return watcher;
}

WatcherImpl::WatcherImpl(QObject* parent)
    : Watcher(parent)
{
    connect(this, &WatcherImpl::scheduleChanged, this, &WatcherImpl::scheduledChange, Qt::QueuedConnection);
}

void WatcherImpl::changed()
{
    qDebug() << "settings updated";
    m_pending = true;
    emit scheduleChanged();
}

void WatcherImpl::scheduledChange()
{
    // Later queued calls of the same burst find nothing pending and return, so listeners re-read
    // only once.
    if (!m_pending)
        return;
    m_pending = false;
    emit preferencesChanged();
}

void WatcherImpl::qualityDetectionEnabled()
{
    qDebug() << "Quality Detection Enabled";
    emit dynamicProfileEnabled();
}

} // namespace Preferences
