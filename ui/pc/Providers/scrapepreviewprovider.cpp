/*
 * Serves images to QML by a slash-separated id. find splits the id, picks the image source by its
 * first segment and fetches the picture; requestImage then scales it and reports its size. The
 * controller given at construction is used only for application icons and share previews. Window,
 * application and display pictures come from the scraping object manager.
 */
#include "Providers/scrapepreviewprovider.h"

#include "Utils/logging.h"

#include <GlintClient/ScrapingObjectManager.h>
#include <Orbic/Webcollab/WebcollabBase.h>
#include <Orbic/Webcollab/WebcollabNew.h>

#include <QUrl>

namespace Providers {

namespace {

QImage find(Orbic::Webcollab::WebcollabControllerNew* controller, const QStringList& s)
{
    APP_ASSERT_RETURN_VALUE(s.size() >= 2, QImage());
    const bool sharePreview = s.at(0) == QLatin1String("sharepreview");
    bool ok = false;
    // For "sharepreview/<share id>/<counter>" the number is the third segment, otherwise the
    // second. A number that does not parse gives a null image.
    const quint64 targetId = (sharePreview && s.size() > 2 ? s.at(2) : s.at(1)).toUInt(&ok);
    APP_ASSERT_RETURN_VALUE(ok, QImage());

    const QString& kind = s.at(0);
    if (kind == QLatin1String("windows")) {
        APP_ASSERT_RETURN_VALUE(targetId != 0, QImage());
        return GlintClient::ScrapingObjectManager::getWindowImage(targetId);
    }
    if (kind == QLatin1String("applications")) {
        APP_ASSERT_RETURN_VALUE(targetId != 0, QImage());
        return GlintClient::ScrapingObjectManager::getApplicationImage(targetId);
    }
    if (kind == QLatin1String("appicons")) {
        Orbic::Webcollab::ApplicationIcons* icons = controller ? controller->getApplicationIcons() : nullptr;
        return icons ? icons->getApplicationIcon(qint64(targetId)) : QImage();
    }
    // Unlike windows and applications, display 0 is accepted.
    if (kind == QLatin1String("displays"))
        return GlintClient::ScrapingObjectManager::getDisplayImage(targetId);
    // A share preview needs all three segments and a controller, and the share id is
    // percent-decoded before the lookup.
    if (sharePreview && s.size() > 2 && controller) {
        const QString shareId = QUrl::fromPercentEncoding(s.at(1).toUtf8());
        Orbic::Webcollab::WebcollabBase* webcollab = controller->getWebcollab(shareId);
        return webcollab ? webcollab->getSharePreview() : QImage();
    }
    return QImage();
}

} // namespace

ScrapePreviewProvider::ScrapePreviewProvider(Orbic::Webcollab::WebcollabControllerNew* controller)
    : QQuickImageProvider(QQmlImageProviderBase::Image)
    , m_controller(controller)
{
}

ScrapePreviewProvider::~ScrapePreviewProvider() = default;

QImage ScrapePreviewProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image = find(m_controller, id.split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive));
    if (image.isNull())
        return image;
    // A negative width or height, as in an unset requested size, keeps the native size. Otherwise
    // the image is fitted inside the requested box with its aspect ratio kept.
    if (requestedSize.width() >= 0 && requestedSize.height() >= 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Providers
