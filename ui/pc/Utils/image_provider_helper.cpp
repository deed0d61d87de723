/*
 * Registers the signed-in session's image providers on the shared QML engine under fixed ids, and
 * removes them again by the same ids, previews first.
 */
#include "image_provider_helper.h"

#include "logging.h"
#include "shared_qml_engine.h"

#include <QQmlEngine>

namespace Utils {

const char* const ImageProviderHelper::KAvatarsId = "avatars";
const char* const ImageProviderHelper::KPreviewsId = "previews";

ImageProviderHelper::ImageProviderHelper(QObject* parent)
    : QObject(parent)
{
}

void ImageProviderHelper::addSessionImageProviders(QQmlImageProviderBase* avatars, QQmlImageProviderBase* previews)
{
    // Without an engine both providers are deleted here and the check below logs and returns, so
    // the caller never keeps them in either case.
    QQmlEngine* engine = SharedQmlEngineHelper::engine();
    if (!engine) {
        // Nobody else will own them.
        delete avatars;
        delete previews;
    }
    APP_ASSERT_RETURN(engine);
    engine->addImageProvider(QLatin1String(KAvatarsId), avatars);
    engine->addImageProvider(QLatin1String(KPreviewsId), previews);
}

void ImageProviderHelper::removeSessionImageProviders()
{
    QQmlEngine* engine = SharedQmlEngineHelper::engine();
    APP_ASSERT_RETURN(engine);
    engine->removeImageProvider(QLatin1String(KPreviewsId));
    engine->removeImageProvider(QLatin1String(KAvatarsId));
}

} // namespace Utils
