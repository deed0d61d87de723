#pragma once

// Captures of windows, applications and displays. The asynchronous calls return at once with a pending future;
// the picture is taken on the GUI thread on a later pass of the event loop and finished (converted, and the
// future completed) on the library's capture thread. A source that cannot be captured fails the future.

#include <GlintClient/Future.h>

#include <QImage>
#include <QWindow>

namespace GlintClient {

class ScrapingObjectManager
{
public:
    static QSharedPointer<GlintClient::Future<QImage>> asyncGetWindowImage(qint64 windowId);
    static QSharedPointer<GlintClient::Future<QImage>> asyncGetApplicationImage(qint64 processId);
    static QSharedPointer<GlintClient::Future<QImage>> asyncGetDisplayImage(qint64 displayId);

    // The same pictures at once; a null image when the source is not available.
    static QImage getWindowImage(quint64 windowId);
    static QImage getApplicationImage(quint64 processId);
    static QImage getDisplayImage(quint64 displayId);

    // The device pixel ratio of the screen that shows the native window (1.0 when unknown).
    static double getScalingFactor(WId nativeWindow);

private:
    ScrapingObjectManager() = delete;
};

} // namespace GlintClient
