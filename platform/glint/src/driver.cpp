/*
 * Implements the test driver as thin setters and getters over the CaptureEngine singleton's public
 * state. Each setting affects every later request made through ScrapingObjectManager or
 * ScrapingObject until reset.
 */
#include "capture_engine.h"

#include <GlintClient/Testing/Driver.h>

namespace GlintClient {
namespace Testing {

using Detail::CaptureEngine;

void Driver::reset()
{
    CaptureEngine::instance().reset();
}

void Driver::setImage(Kind kind, qint64 id, const QImage& image)
{
    CaptureEngine& engine = CaptureEngine::instance();
    // A null image removes the entry, so capture falls back to the real source; a failing mark is
    // checked before any image.
    if (image.isNull())
        engine.images.remove(CaptureEngine::Key(kind, id));
    else
        engine.images.insert(CaptureEngine::Key(kind, id), image);
}

void Driver::setFailing(Kind kind, qint64 id, bool failing)
{
    CaptureEngine& engine = CaptureEngine::instance();
    if (failing)
        engine.failing.insert(CaptureEngine::Key(kind, id));
    else
        engine.failing.remove(CaptureEngine::Key(kind, id));
}

void Driver::setHoldRequests(bool hold)
{
    CaptureEngine::instance().hold = hold;
}

int Driver::releaseHeldRequests()
{
    CaptureEngine& engine = CaptureEngine::instance();
    // The list is copied and cleared before the requests start, so heldRequestCount is 0
    // afterwards even while holding stays on.
    const QList<CaptureEngine::Held> held = engine.held;
    engine.held.clear();
    for (const CaptureEngine::Held& request : held)
        engine.start(request.key, request.future);
    return held.size();
}

int Driver::heldRequestCount()
{
    return CaptureEngine::instance().held.size();
}

void Driver::setFinishOnCaptureThread(bool on)
{
    CaptureEngine::instance().finishOnCaptureThread = on;
}

bool Driver::finishOnCaptureThread()
{
    return CaptureEngine::instance().finishOnCaptureThread;
}

QList<QPair<int, qint64>> Driver::requests()
{
    return CaptureEngine::instance().requests;
}

} // namespace Testing
} // namespace GlintClient
