#include "image_provider_helper.h"

namespace Utils {

ImageProviderHelper::ImageProviderHelper(QObject* parent)
    : QObject(parent)
{
}

} // namespace Utils
