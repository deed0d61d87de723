/*
 * Holds whether contact photos are shown. The constructor reads the choice from the per-user
 * settings, defaulting to true, and each set writes it back and emits the change signal. The
 * constructor's own set therefore writes the value and emits once.
 */
#include "Providers/profile_picture_helper.h"

#include <Orbic/Settings.h>

namespace Providers {

const char* const ProfilePictureHelper::KShowProfilePhotosKey = "contactlist/showProfilePhotos";

ProfilePictureHelper::ProfilePictureHelper(QObject* parent)
    : QObject(parent)
{
    const Orbic::Settings settings(Orbic::Settings::UserSettings);
    setShowProfilePictures(settings.value(QLatin1String(KShowProfilePhotosKey), true).toBool());
}

ProfilePictureHelper::~ProfilePictureHelper() = default;

void ProfilePictureHelper::setShowProfilePictures(bool show)
{
    m_show = show;
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(KShowProfilePhotosKey), show);
    emit showProfilePicturesChanged();
}

} // namespace Providers
