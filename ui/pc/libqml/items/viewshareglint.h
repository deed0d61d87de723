#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

namespace Orbic {
namespace Webcollab {
class WebcollabBase;
}
}

namespace QML {

// Paints the share another participant sends: the last received frame, scaled into the item keeping its shape,
// never enlarged more than four times, centred on the background colour. A frame that is empty or too large to be
// a screen is skipped (frameSkipped() says why) and the last good frame stays.
class ViewShareGlint : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(QObject* webcollab READ webcollab WRITE setWebCollab)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    // Frames wider or taller than this are not pictures of a screen.
    static const int KMaximumFrameSide = 8192;

    explicit ViewShareGlint(QQuickItem* parent = nullptr);
    ~ViewShareGlint() override;

    double aspectRatio() const { return m_aspectRatio; }
    QObject* webcollab() const;
    QColor backgroundColor() const { return m_backgroundColor; }
    QImage frame() const { return m_frame; }

    void paint(QPainter* painter) override;

    // Where a frame of `frame` size is drawn in an item of `item` size (empty when nothing is drawn).
    static QRect targetRect(const QSize& frame, const QSizeF& item);

signals:
    void shareStarted();
    void endSession();
    void aspectRatioChanged();
    void stopShare();
    // A received frame was not shown.
    void frameSkipped(QString reason);

public slots:
    void resizeViewShare(int w, int h);
    void shareImageReady(QImage frame);
    void setWebCollab(QObject* wc);
    void setBackgroundColor(QColor color);

private:
    QImage m_frame;
    double m_aspectRatio = 1.0;
    bool m_started = false;
    QColor m_backgroundColor = Qt::green;
    QPointer<Orbic::Webcollab::WebcollabBase> m_webcollab;
};

} // namespace QML
