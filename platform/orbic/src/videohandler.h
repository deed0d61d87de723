#pragma once

// The simulated media engine's video side: the cameras of the data file, plugged in and out by the test driver.

#include <Orbic/MediaEngine/IMediaHandlerVideo.h>

#include <QJsonObject>

namespace Orbic {
namespace Detail {

struct CameraRecord
{
    QByteArray name;
    QString dispname;
    QMap<int, QSize> levels;
    int selectedLevel = -1;
    bool present = true;
    bool refuseSelection = false;
};

class VideoHandler : public MediaEngine::IMediaHandlerVideo
{
    Q_OBJECT

public:
    VideoHandler(const QJsonObject& description, QObject* parent);
    ~VideoHandler() override;

    bool getCameras(QList<Camera>& cameras) const override;
    Camera findCamera(const QByteArray& name) const override;
    bool selectCamera(const Camera& camera) override;
    Camera getCurrentCamera() const override;
    int getProfileLevel() const override { return m_profileLevel; }

    // Driver side.
    Camera plugIn(const QByteArray& name, const QString& dispname, int selectedLevel);
    bool unplug(const QByteArray& name);
    bool setRefused(const QByteArray& name, bool refused);
    void setProfileLevel(int level) { m_profileLevel = level; }

private:
    static QSharedPointer<CameraRecord> makeRecord(const QByteArray& name, const QString& dispname, int level);
    QSharedPointer<CameraRecord> recordOf(const QByteArray& name) const;

    QList<QSharedPointer<CameraRecord>> m_cameras;
    QSharedPointer<CameraRecord> m_current;
    int m_profileLevel = Medium;
};

// The video handler the data file describes, or null when it has none.
MediaEngine::IMediaHandlerVideo* createVideoHandler(QObject* parent);

} // namespace Detail
} // namespace Orbic
