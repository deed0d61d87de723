#pragma once

// The user's choice to show contact photos in the lists (`profilePictureHelper`), kept in the per-user settings.

#include <QObject>

namespace Providers {

class ProfilePictureHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int showProfilePictures READ showProfilePictures NOTIFY showProfilePicturesChanged)

public:
    static const char* const KShowProfilePhotosKey; // "contactlist/showProfilePhotos"

    explicit ProfilePictureHelper(QObject* parent);
    ~ProfilePictureHelper() override;

    // 1 when photos are shown, else 0.
    int showProfilePictures() const { return m_show ? 1 : 0; }
    // Stores and announces the choice (also when it did not change).
    void setShowProfilePictures(bool show);

signals:
    void showProfilePicturesChanged();

private:
    bool m_show = true;
};

} // namespace Providers
