#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>

namespace Orbic {
namespace Detail {
struct CameraRecord;
class VideoHandler;
} // namespace Detail

namespace MediaEngine {

// The video side of the media engine: the cameras that are plugged in, the one used for capture, and the capture
// profile level (resolution) of each camera.
class IMediaHandlerVideo : public QObject
{
    Q_OBJECT

public:
    // Capture profile levels; a camera without a chosen level reports -1.
    enum ProfileLevel { Small = 12, Medium = 20, Large = 30, HD = 31 };
    Q_ENUM(ProfileLevel)

    // A handle on one camera. Copies share the camera's record: a level set through one copy is seen by all of
    // them. A default-constructed handle is null; a handle turns null when its camera is unplugged, while its
    // name and display name stay readable (so that the removal can still be reported).
    class Camera
    {
    public:
        Camera();

        bool isNull() const;
        QByteArray name() const;
        QString dispname() const;
        // The levels the camera offers, with their frame sizes.
        QMap<int, QSize> getProfileLevels() const;
        // The chosen level, or -1 when none is chosen; `minSize` and `maxSize` (when given) receive its frame size.
        int selectedProfileLevel(QSize* minSize, QSize* maxSize) const;
        void setSelectedProfileLevel(Orbic::MediaEngine::IMediaHandlerVideo::ProfileLevel level);

        // The same camera (not merely the same name).
        bool operator==(const Camera& other) const { return d == other.d; }
        bool operator!=(const Camera& other) const { return d != other.d; }

    private:
        friend class Orbic::Detail::VideoHandler;
        explicit Camera(const QSharedPointer<Orbic::Detail::CameraRecord>& record);
        QSharedPointer<Orbic::Detail::CameraRecord> d;
    };

    explicit IMediaHandlerVideo(QObject* parent = nullptr);
    ~IMediaHandlerVideo() override;

    // Fills `cameras` with the cameras present now, in the engine's order; false when there is none.
    virtual bool getCameras(QList<Orbic::MediaEngine::IMediaHandlerVideo::Camera>& cameras) const = 0;
    // The present camera of that name, or a null handle.
    virtual Orbic::MediaEngine::IMediaHandlerVideo::Camera findCamera(const QByteArray& name) const = 0;
    // Makes a camera the capture device (a null handle: the engine's default camera); true when it became it.
    virtual bool selectCamera(const Orbic::MediaEngine::IMediaHandlerVideo::Camera& camera) = 0;
    // The capture device, or a null handle when none is in use.
    virtual Orbic::MediaEngine::IMediaHandlerVideo::Camera getCurrentCamera() const = 0;
    // The engine's own capture profile level (an IMediaHandlerVideo::ProfileLevel).
    virtual int getProfileLevel() const = 0;

signals:
    void cameraAdded(Orbic::MediaEngine::IMediaHandlerVideo::Camera camera);
    void cameraRemoved(Orbic::MediaEngine::IMediaHandlerVideo::Camera camera);
    // The user's media preferences changed; the engine re-reads what it reads itself.
    void preferencesChanged();
    void videoDeviceAvailabilityChanged(bool available);
};

} // namespace MediaEngine
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::MediaEngine::IMediaHandlerVideo::Camera)
