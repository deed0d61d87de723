#pragma once

#include <GlintClient/Future.h>

#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSet>
#include <QThreadPool>

namespace GlintClient {
namespace Detail {

// The capture machinery behind ScrapingObjectManager: picture sources, the capture thread and the driver's state.
// Everything but the capture thread's work runs on the GUI thread.
class CaptureEngine
{
public:
    using Key = QPair<int, qint64>;

    CaptureEngine();
    ~CaptureEngine();

    static CaptureEngine& instance();

    QSharedPointer<Future<QImage>> request(int kind, qint64 id);
    // The source's picture now; null when it cannot be captured.
    QImage capture(int kind, qint64 id) const;

    // Driver state.
    void reset();
    QHash<Key, QImage> images;
    QSet<Key> failing;
    bool hold = false;
    bool finishOnCaptureThread = true;
    QList<Key> requests;
    struct Held
    {
        Key key;
        QSharedPointer<Future<QImage>> future;
    };
    QList<Held> held;

    void start(const Key& key, const QSharedPointer<Future<QImage>>& future);

private:
    void finish(const QSharedPointer<Future<QImage>>& future, const QImage& picture);

    QThreadPool m_captureThread;
};

} // namespace Detail
} // namespace GlintClient
