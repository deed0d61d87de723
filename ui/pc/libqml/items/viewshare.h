#pragma once

#include <Orbic/Webcollab/WebcollabOld.h>

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

namespace QML {

// Paints a share of the older web-collaboration engine: it follows the content the collaboration opens and closes,
// makes a frame viewer for a share of someone else and paints the pictures of its remote frame buffer the way
// ViewShareGlint does, on a light grey background. A picture that is empty or too large to be a screen is skipped
// (frameSkipped() says why) and the last good one stays.
class ViewShare : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)

public:
    explicit ViewShare(QQuickItem* parent = nullptr);
    ~ViewShare() override;

    double aspectRatio() const { return m_aspectRatio; }
    QImage frame() const { return m_frame; }
    bool isWaiting() const { return m_waiting; }
    Orbic::Webcollab::TFrameViewer* frameViewer() const { return m_viewer; }

    void paint(QPainter* painter) override;

signals:
    void shareStarted();
    void endSession();
    void aspectRatioChanged();
    // A received picture was not shown.
    void frameSkipped(QString reason);

public slots:
    void resizeViewShare(int w, int h);
    void webcollabControllerDestroyed();

private slots:
    bool showContent();
    void onContentOpened(TContentItem item);
    void onContentClosed(TContentItem item);
    void getContentItem();
    void CleanUpShare();
    void onManagerReady(bool ready);
    void onModified();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool contentIsSomeoneElses() const;

    Orbic::Webcollab::TFrameViewer* m_viewer = nullptr;
    TContentItem m_content;
    QPointer<TAppShare> m_share;
    QPointer<Orbic::Webcollab::WebcollabControllerOld> m_controller;
    double m_aspectRatio = 0.0;
    bool m_waiting = false;
    QImage m_frame;
};

} // namespace QML
