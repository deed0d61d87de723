/*
 * Supplies the media engine's video renderers and a test pattern source that feeds them. Each
 * renderer registers with the single PatternEngine when it is built and leaves it when it is
 * destroyed. The engine runs one thread, started when the pattern is on and a renderer exists and
 * joined when either stops, and that thread writes a numbered pattern frame into every renderer
 * each interval. Renderers store the latest frame under their own mutex and announce it with
 * signals. The test driver can switch the pattern, change its interval, list renderers and push
 * its own frames, including from a separate thread.
 */
#include <Orbic/MediaEngine/IVideoRenderer.h>
#include <Orbic/Testing/VideoDriver.h>

#include <QColor>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Orbic {
namespace MediaEngine {

namespace {

// A renderer holds the latest frame; the media thread writes it, the GUI and render threads read it.
class VideoRenderer : public IVideoRenderer
{
public:
    explicit VideoRenderer(QObject* parent);
    ~VideoRenderer() override;

    // Width and height are read under the lock because the pattern thread may be replacing the
    // frame; before the first frame both are 0.
    int frameWidth() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_frame.width();
    }
    int frameHeight() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_frame.height();
    }
    QImage currentFrame() const override
    {
        QMutexLocker lock(&m_mutex);
        // The returned QImage shares data with the stored frame until either one is changed.
        return m_frame;
    }

    // Any thread: stores the frame, then announces a new shape and the new frame.
    void deliver(const QImage& frame)
    {
        QSize before;
        {
            QMutexLocker lock(&m_mutex);
            before = m_frame.size();
            m_frame = frame;
        }
        // The aspect signal fires only when the size changes and the height is positive: the first
        // 320x240 frame after the empty start gives 1.333, and later frames of that size give
        // none.
        if (frame.size() != before && frame.height() > 0)
            emit videoAspectRatioChanged(float(frame.width()) / float(frame.height()));
        // Every delivery asks for a repaint, whether or not the size changed. Both signals are
        // emitted outside the frame lock, from the calling thread.
        emit updatePainting();
    }

private:
    mutable QMutex m_mutex;
    QImage m_frame;
};

// The media thread: while renderers exist and the pattern runs, it writes one pattern frame into each of them per
// interval. Renderers leave the list before they die, under the same lock the thread writes under.
class PatternEngine
{
public:
    // A function-local static, built on first use and destroyed at program exit, where the
    // destructor stops the thread.
    static PatternEngine& instance()
    {
        static PatternEngine engine;
        return engine;
    }

    ~PatternEngine() { stopThread(); }

    void add(VideoRenderer* renderer)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_renderers.push_back(renderer);
        }
        updateThread();
    }

    void remove(VideoRenderer* renderer)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Erase-remove drops every occurrence of the renderer; once the lock is released, the
            // thread can no longer reach it.
            m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), renderer), m_renderers.end());
        }
        updateThread();
    }

    QList<IVideoRenderer*> renderers()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QList<IVideoRenderer*> list;
        // The copy is taken under the lock, but its pointers stay valid only while those renderers
        // live.
        for (VideoRenderer* renderer : m_renderers)
            list.append(renderer);
        return list;
    }

    void setRunning(bool running)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = running;
        }
        updateThread();
    }
    bool running()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_running;
    }
    void setInterval(int milliseconds)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Intervals below 1 ms are raised to 1. The wake-up does not end the current wait early,
        // because the wait's predicate tests only m_stop; the new interval applies from the next
        // frame.
        m_intervalMs = std::max(1, milliseconds);
        m_wake.notify_all();
    }

private:
    PatternEngine() = default;

    // Starts the thread when there is work and stops it when there is none. GUI thread only.
    void updateThread()
    {
        bool wanted;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            wanted = m_running && !m_renderers.empty();
        }
        // m_stop is reset before a new thread starts, because the previous stopThread left it
        // true.
        if (wanted && !m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this]() { run(); });
        } else if (!wanted && m_thread.joinable()) {
            stopThread();
        }
    }

    void stopThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Setting the flag under the lock means the thread sees it either before it waits or
            // when it wakes.
            m_stop = true;
        }
        m_wake.notify_all();
        // Joining waits for the current round of deliveries to finish.
        if (m_thread.joinable())
            m_thread.join();
    }

    void run()
    {
        int index = 0;
        // The lock is held while frames are delivered and released only while waiting, which keeps
        // add and remove from changing the list during a round.
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            // Frame numbers start at 0 with each new thread, so the pattern restarts whenever it
            // is switched back on.
            const QImage frame = Testing::VideoDriver::testPatternFrame(index++);
            for (VideoRenderer* renderer : m_renderers)
                renderer->deliver(frame);
            // Waits one interval, 66 ms by default, and returns early only when stop is set.
            m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this]() { return m_stop; });
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<VideoRenderer*> m_renderers;
    std::thread m_thread;
    // The pattern is on by default, so the first renderer starts the thread.
    bool m_running = true;
    bool m_stop = false;
    int m_intervalMs = 66;
};

VideoRenderer::VideoRenderer(QObject* parent)
    : IVideoRenderer(parent)
{
    PatternEngine::instance().add(this);
}

VideoRenderer::~VideoRenderer()
{
    PatternEngine::instance().remove(this);
}

} // namespace

IVideoRenderer::IVideoRenderer(QObject* parent)
    : QObject(parent)
{
}

IVideoRenderer::~IVideoRenderer() = default;

IVideoRenderer* IVideoRenderer::CreateVideoRenderer(QObject* parent)
{
    // The constructor registers each new renderer with the pattern engine, so it receives frames
    // at once while the pattern runs.
    return new VideoRenderer(parent);
}

} // namespace MediaEngine

namespace Testing {

using MediaEngine::IVideoRenderer;

void VideoDriver::setTestPatternRunning(bool running)
{
    MediaEngine::PatternEngine::instance().setRunning(running);
}

bool VideoDriver::testPatternRunning()
{
    return MediaEngine::PatternEngine::instance().running();
}

void VideoDriver::setFrameInterval(int milliseconds)
{
    MediaEngine::PatternEngine::instance().setInterval(milliseconds);
}

QImage VideoDriver::testPatternFrame(int index)
{
    // Colour bars with a white bar that walks across them, 320 x 240.
    static const QRgb bars[] = {0xffc0c0c0, 0xffc0c000, 0xff00c0c0, 0xff00c000,
                                0xffc000c0, 0xffc00000, 0xff0000c0, 0xff101010};
    const int width = 320;
    const int height = 240;
    QImage frame(width, height, QImage::Format_RGB32);
    QPainter painter(&frame);
    // Eight bars of 40 pixels fill the 320-pixel width exactly.
    const int barWidth = width / 8;
    for (int i = 0; i < 8; ++i)
        painter.fillRect(QRect(i * barWidth, 0, barWidth, height), QColor::fromRgb(bars[i]));
    // The walker moves 4 pixels a frame and wraps every 80 frames: index 10 puts it at x 40, and
    // at index 79 it starts at 316, so part of it falls outside the image.
    const int position = (index * 4) % width;
    painter.fillRect(QRect(position, height - 40, 8, 40), Qt::white);
    return frame;
}

QList<IVideoRenderer*> VideoDriver::renderers()
{
    return MediaEngine::PatternEngine::instance().renderers();
}

void VideoDriver::deliverFrame(IVideoRenderer* renderer, const QImage& frame)
{
    // Renderers of any other type are ignored.
    if (auto* concrete = dynamic_cast<MediaEngine::VideoRenderer*>(renderer))
        concrete->deliver(frame);
}

void VideoDriver::deliverFrameFromOtherThread(IVideoRenderer* renderer, const QImage& frame)
{
    auto* concrete = dynamic_cast<MediaEngine::VideoRenderer*>(renderer);
    if (!concrete)
        return;
    // The frame is captured by value and the caller blocks until delivery ends, so the signals are
    // emitted from a thread other than the caller's.
    std::thread media([concrete, frame]() { concrete->deliver(frame); });
    media.join();
}

} // namespace Testing
} // namespace Orbic
