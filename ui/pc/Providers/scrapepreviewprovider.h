#pragma once

#include <QQuickImageProvider>

namespace Orbic {
namespace Webcollab {
class WebcollabControllerNew;
}
}

namespace Providers {

// The image provider "previews": pictures of windows, applications and displays, application icons and the
// preview of the user's own share, by address ("displays/2", "appicons/4711", "sharepreview/<share id>/<counter>").
// Nothing is cached; every request asks again.
class ScrapePreviewProvider : public QQuickImageProvider
{
public:
    explicit ScrapePreviewProvider(Orbic::Webcollab::WebcollabControllerNew* controller);
    ~ScrapePreviewProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    Orbic::Webcollab::WebcollabControllerNew* m_controller = nullptr;
};

} // namespace Providers
