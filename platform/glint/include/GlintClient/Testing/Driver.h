#pragma once

// Test control of the screen-capture stand-in: the pictures sources give, sources that fail, requests held back
// until released, the thread captures are finished on, and a record of the requests made. Never used by the
// program itself.

#include <QImage>
#include <QList>
#include <QPair>

namespace GlintClient {
namespace Testing {

class Driver
{
public:
    // Source kinds, as ScrapingObject::Type.
    enum Kind
    {
        Window = 1,
        Application = 2,
        Display = 3
    };

    // Forgets every setting, held request and recorded request.
    static void reset();

    // The picture a source gives from now on (a null image removes it again).
    static void setImage(Kind kind, qint64 id, const QImage& image);
    // A failing source fails every capture until switched back.
    static void setFailing(Kind kind, qint64 id, bool failing);

    // While on, asynchronous requests stay pending until released (in the order they came).
    static void setHoldRequests(bool hold);
    // Lets the held requests go on; returns how many there were.
    static int releaseHeldRequests();
    static int heldRequestCount();

    // On (the default): captures are finished on the library's capture thread. Off: on the GUI thread, still on a
    // later pass of the event loop.
    static void setFinishOnCaptureThread(bool on);
    static bool finishOnCaptureThread();

    // Every asynchronous request since the last reset: (kind, id).
    static QList<QPair<int, qint64>> requests();

private:
    Driver() = delete;
};

} // namespace Testing
} // namespace GlintClient
