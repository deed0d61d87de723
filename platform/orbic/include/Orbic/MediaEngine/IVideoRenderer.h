#pragma once

// A picture of a call's video: the media engine writes frames into it (from its own thread) and announces each
// new frame with updatePainting() and each change of the frame's shape with videoAspectRatioChanged(). The frame
// queries are safe from any thread; before the first frame the frame is a null image of size 0 x 0.

#include <QImage>
#include <QObject>

namespace Orbic {
namespace MediaEngine {

class IVideoRenderer : public QObject
{
    Q_OBJECT

public:
    // A new renderer owned by `parent`.
    static IVideoRenderer* CreateVideoRenderer(QObject* parent);
    ~IVideoRenderer() override;

    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    // A copy of the latest frame.
    virtual QImage currentFrame() const = 0;

signals:
    void videoAspectRatioChanged(float aspectRatio);
    void updatePainting();

protected:
    explicit IVideoRenderer(QObject* parent);
};

} // namespace MediaEngine
} // namespace Orbic
