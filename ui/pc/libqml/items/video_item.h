#pragma once

// The QML item `Video`: paints the frames of a call's video. It owns a renderer of the media engine, which the
// communications window attaches to a call as its local or remote picture; each announced frame schedules a
// repaint (queued: the engine announces frames from its own thread) and each repaint uploads the latest frame,
// stretched to the item. The scene around the item keeps the picture's shape with videoAspectRatio.

#include <QQuickItem>

namespace Orbic {
namespace MediaEngine {
class IVideoRenderer;
}
} // namespace Orbic

namespace QML {

class VideoItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float videoAspectRatio READ videoAspectRatio NOTIFY videoAspectRatioChanged)

public:
    explicit VideoItem(QQuickItem* parent = nullptr);
    ~VideoItem() override;

    // Frame width divided by frame height; 0 before the first frame.
    float videoAspectRatio() const;
    Orbic::MediaEngine::IVideoRenderer* renderer() const { return m_renderer; }

signals:
    void videoAspectRatioChanged(float aspectRatio);
    void updatePainting();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    Orbic::MediaEngine::IVideoRenderer* m_renderer = nullptr;
};

} // namespace QML
