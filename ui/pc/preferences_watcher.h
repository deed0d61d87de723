#pragma once

#include <QObject>

namespace Preferences {

// The one settings-change notifier of the program: the rest of the program re-reads its settings
// on preferencesChanged(), which fires once, on a later pass of the event loop, per burst of writes.
class Watcher : public QObject
{
    Q_OBJECT

public:
    // Makes the watcher and connects the settings store's change notifier to it.
    static Watcher* create(QObject* parent);

signals:
    void preferencesChanged();
    void dynamicProfileEnabled();

public slots:
    virtual void changed() = 0;
    virtual void qualityDetectionEnabled() = 0;

protected:
    explicit Watcher(QObject* parent);
};

class WatcherImpl : public Watcher
{
    Q_OBJECT

public:
    explicit WatcherImpl(QObject* parent);

signals:
    void scheduleChanged();

public slots:
    void qualityDetectionEnabled() override;
    void changed() override;
    void scheduledChange();

private:
    bool m_pending = false;
};

} // namespace Preferences
