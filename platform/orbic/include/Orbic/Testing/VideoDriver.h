#pragma once

// Test control of the media engine's video pictures: the generated test pattern (on by default, produced on the
// media thread), frames given by a test, from the calling thread or from another thread. Never used by the program.

#include <QImage>
#include <QList>

namespace Orbic {
namespace MediaEngine {
class IVideoRenderer;
}

namespace Testing {

class VideoDriver
{
public:
    // The generated pattern that every renderer shows while the engine runs it.
    static void setTestPatternRunning(bool running);
    static bool testPatternRunning();
    // Milliseconds between two pattern frames (default 66).
    static void setFrameInterval(int milliseconds);
    // Frame number `index` of the pattern.
    static QImage testPatternFrame(int index);

    // The renderers that exist now, oldest first.
    static QList<Orbic::MediaEngine::IVideoRenderer*> renderers();
    // Writes a frame into a renderer on the calling thread.
    static void deliverFrame(Orbic::MediaEngine::IVideoRenderer* renderer, const QImage& frame);
    // Writes a frame into a renderer from a thread of its own, as the media engine does; returns when written.
    static void deliverFrameFromOtherThread(Orbic::MediaEngine::IVideoRenderer* renderer, const QImage& frame);

private:
    VideoDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
