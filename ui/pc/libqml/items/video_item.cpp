#include "video_item.h"

#include "Utils/logging.h"

#include <Orbic/MediaEngine/IVideoRenderer.h>

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

namespace QML {

VideoItem::VideoItem(QQuickItem* parent)
    : QQuickItem(parent)
    , m_renderer(Orbic::MediaEngine::IVideoRenderer::CreateVideoRenderer(this))
{
    setFlag(QQuickItem::ItemHasContents, true);
    CONNECT3(this, m_renderer, SIGNAL(videoAspectRatioChanged(float)), SIGNAL(videoAspectRatioChanged(float)));
    // Frames are announced on the media engine's thread; the repaint is requested on the GUI thread.
    CONNECT5(m_renderer, SIGNAL(updatePainting()), this, SLOT(update()), Qt::QueuedConnection);
}

VideoItem::~VideoItem()
{
    delete m_renderer;
}

float VideoItem::videoAspectRatio() const
{
    const int height = m_renderer->frameHeight();
    if (height <= 0)
        return 0.0f;
    return float(m_renderer->frameWidth()) / float(height);
}

QSGNode* VideoItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<QSGSimpleTextureNode*>(oldNode);
    const QImage frame = m_renderer->currentFrame();
    if (frame.isNull() && (!node || !node->texture())) {
        // Nothing to show before the first frame: a node without texture cannot be drawn.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new QSGSimpleTextureNode;
        // The node deletes its textures (the replaced ones and the last with itself) on the render thread.
        node->setOwnsTexture(true);
    }
    node->setRect(QRectF(0, 0, width(), height()));
    if (!frame.isNull()) {
        // The node owns its texture: setting the new one frees the previous one.
        node->setTexture(window()->createTextureFromImage(frame));
        node->markDirty(QSGNode::DirtyMaterial);
    }
    return node;
}

} // namespace QML
