/*
 * Implements the simulated video side of the media engine and the test-driver functions that
 * change it at run time. Camera handles share a CameraRecord with the VideoHandler, so a level
 * chosen through one handle, or an unplug, shows through every copy. The handler builds its camera
 * list from the data file's 'video' object, from the machine's cameras, or from one fallback
 * camera. It keeps a current camera, which selection, plug-in and unplug move. The audio handler
 * methods only record their calls, and the driver functions reach the handler through a session's
 * call controller and act only on the simulated type.
 */
#include "videohandler.h"

#include "callengine.h"
#include "simulator.h"

#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/MediaDriver.h>

#include <Lattix/Core/Logging.h>

#include <QCameraInfo>
#include <QJsonArray>

namespace Orbic {

namespace MediaEngine {

// --- camera handles ----------------------------------------------------------------------------------------------

IMediaHandlerVideo::Camera::Camera() = default;

// The handle shares the record rather than copying it; a null pointer gives a null handle.
IMediaHandlerVideo::Camera::Camera(const QSharedPointer<Detail::CameraRecord>& record)
    : d(record)
{
}

bool IMediaHandlerVideo::Camera::isNull() const
{
    // A handle stays usable after its camera is unplugged: the shared record outlives the removal,
    // but present is then false, so the handle reports null.
    return !d || !d->present;
}

QByteArray IMediaHandlerVideo::Camera::name() const
{
    // A handle without a record answers with empty values rather than failing.
    return d ? d->name : QByteArray();
}

QString IMediaHandlerVideo::Camera::dispname() const
{
    return d ? d->dispname : QString();
}

QMap<int, QSize> IMediaHandlerVideo::Camera::getProfileLevels() const
{
    return d ? d->levels : QMap<int, QSize>();
}

int IMediaHandlerVideo::Camera::selectedProfileLevel(QSize* minSize, QSize* maxSize) const
{
    // Returns -1 when there is no record, leaving both size outputs untouched.
    if (!d)
        return -1;
    // Both bounds get the one size of the selected level; with no level chosen (-1) or an unknown
    // one, QMap::value gives a default QSize, which is invalid.
    const QSize size = d->levels.value(d->selectedLevel);
    if (minSize)
        *minSize = size;
    if (maxSize)
        *maxSize = size;
    return d->selectedLevel;
}

void IMediaHandlerVideo::Camera::setSelectedProfileLevel(IMediaHandlerVideo::ProfileLevel level)
{
    // The request is recorded even for a null handle. The level is then written into the shared
    // record, so every handle sees it, and it is not checked against the record's levels.
    Detail::Simulator::instance().record(
        QStringLiteral("Orbic::MediaEngine::IMediaHandlerVideo::Camera::setSelectedProfileLevel"),
        {name(), int(level)});
    if (d)
        d->selectedLevel = int(level);
}

IMediaHandlerVideo::IMediaHandlerVideo(QObject* parent)
    : QObject(parent)
{
    // Registering the type under its full name lets Camera travel in QVariant and in queued signal
    // connections.
    qRegisterMetaType<IMediaHandlerVideo::Camera>("Orbic::MediaEngine::IMediaHandlerVideo::Camera");
}

IMediaHandlerVideo::~IMediaHandlerVideo() = default;

IMediaHandlerVideo* CallControllerBase::GetMediaHandlerVideo() const
{
    // May be null when the controller holds no video handler.
    return m_video.data();
}

} // namespace MediaEngine

namespace Detail {

// --- the simulated audio handler's preferences ----------------------------------------------------------------------

void AudioHandler::prepareSettings()
{
    // The simulated engine has nothing to prepare; the call is recorded all the same.
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::prepareSettings"));
}

void AudioHandler::setAgc(bool enabled)
{
    // The flag is only recorded; nothing in the handler changes.
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::setAgc"), {enabled});
}

void AudioHandler::setRecordingDirectory(const QString& directory)
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::setRecordingDirectory"),
                                 {directory});
}

// --- the simulated video handler ----------------------------------------------------------------------------------

VideoHandler::VideoHandler(const QJsonObject& description, QObject* parent)
    : IMediaHandlerVideo(parent)
    , m_profileLevel(description.value(QStringLiteral("profileLevel")).toInt(Medium))
{
    // A 'cameras' array, even an empty one, replaces both the system cameras and the fallback
    // camera, so the handler can start with no cameras at all.
    const QJsonValue cameras = description.value(QStringLiteral("cameras"));
    if (cameras.isArray()) {
        for (const QJsonValue& value : cameras.toArray()) {
            const QJsonObject camera = value.toObject();
            const QByteArray name = camera.value(QStringLiteral("name")).toString().toUtf8();
            // Nameless entries are skipped, and a repeated name keeps its first entry. 'dispname'
            // falls back to the name and 'profileLevel' to -1, meaning no level selected.
            if (name.isEmpty() || recordOf(name))
                continue;
            QSharedPointer<CameraRecord> record =
                makeRecord(name, camera.value(QStringLiteral("dispname")).toString(QString::fromUtf8(name)),
                           camera.value(QStringLiteral("profileLevel")).toInt(-1));
            record->refuseSelection = camera.value(QStringLiteral("refuseSelection")).toBool(false);
            m_cameras.append(record);
        }
    } else {
        // The program's own run shows the machine's cameras where it has any.
        if (Simulator::instance().systemDevices) {
            // Used only when the simulator asks for system devices; the device name becomes the
            // camera name, and the description serves as display name when it is not empty.
            const QList<QCameraInfo> present = QCameraInfo::availableCameras();
            for (const QCameraInfo& info : present) {
                const QByteArray name = info.deviceName().toUtf8();
                if (!name.isEmpty() && !recordOf(name))
                    m_cameras.append(makeRecord(name, info.description().isEmpty() ? info.deviceName()
                                                                                    : info.description(),
                                                -1));
            }
        }
        // Without a described list there is always at least one camera.
        if (m_cameras.isEmpty())
            m_cameras.append(makeRecord("sim-camera-0", QStringLiteral("Simulated Camera"), -1));
    }
    // A 'current' string picks that camera by name, and a name not in the list leaves no current
    // camera. Without the key the first camera is current, or none when the list is empty.
    const QJsonValue current = description.value(QStringLiteral("current"));
    if (current.isString())
        m_current = recordOf(current.toString().toUtf8());
    else if (!m_cameras.isEmpty())
        m_current = m_cameras.first();
}

VideoHandler::~VideoHandler() = default;

QSharedPointer<CameraRecord> VideoHandler::makeRecord(const QByteArray& name, const QString& dispname, int level)
{
    QSharedPointer<CameraRecord> record(new CameraRecord);
    record->name = name;
    record->dispname = dispname;
    // Every record gets the same four sizes, from 320x180 for Small to 1280x720 for HD, whatever
    // the camera.
    record->levels = {{Small, QSize(320, 180)}, {Medium, QSize(640, 360)}, {Large, QSize(960, 540)},
                      {HD, QSize(1280, 720)}};
    record->selectedLevel = level;
    return record;
}

QSharedPointer<CameraRecord> VideoHandler::recordOf(const QByteArray& name) const
{
    // Linear search by exact byte name, giving null when absent; it serves duplicate checks as
    // well as lookups.
    for (const QSharedPointer<CameraRecord>& record : m_cameras) {
        if (record->name == name)
            return record;
    }
    return QSharedPointer<CameraRecord>();
}

bool VideoHandler::getCameras(QList<Camera>& cameras) const
{
    // Appends to whatever the caller's list already holds without clearing it; returns false when
    // the handler has no cameras.
    for (const QSharedPointer<CameraRecord>& record : m_cameras)
        cameras.append(Camera(record));
    return !m_cameras.isEmpty();
}

MediaEngine::IMediaHandlerVideo::Camera VideoHandler::findCamera(const QByteArray& name) const
{
    // An unknown name gives a null handle.
    return Camera(recordOf(name));
}

bool VideoHandler::selectCamera(const Camera& camera)
{
    QSharedPointer<CameraRecord> record = camera.d;
    // A null handle stands for the first camera, or for nothing when there are none.
    if (!record)
        record = m_cameras.isEmpty() ? QSharedPointer<CameraRecord>() : m_cameras.first();
    // Only a camera of this engine that is plugged in and not refused can capture.
    const bool accepted = record && record->present && !record->refuseSelection && m_cameras.contains(record);
    // The recorded name is that of the handle passed in, so a null handle is logged with an empty
    // name even when the first camera was tried.
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerVideo::selectCamera"),
                                 {camera.name(), accepted});
    // A rejected selection leaves the current camera as it was.
    if (accepted)
        m_current = record;
    return accepted;
}

MediaEngine::IMediaHandlerVideo::Camera VideoHandler::getCurrentCamera() const
{
    return Camera(m_current);
}

MediaEngine::IMediaHandlerVideo::Camera VideoHandler::plugIn(const QByteArray& name, const QString& dispname, int selectedLevel)
{
    // An empty or already used name adds nothing and returns a null handle, with no signal.
    if (name.isEmpty() || recordOf(name))
        return Camera();
    QSharedPointer<CameraRecord> record = makeRecord(name, dispname, selectedLevel);
    m_cameras.append(record);
    // Only the first camera plugged into an empty handler becomes current; it announces that video
    // is available, after cameraAdded.
    const bool first = m_cameras.size() == 1;
    if (first)
        m_current = record;
    const Camera camera(record);
    emit cameraAdded(camera);
    if (first)
        emit videoDeviceAvailabilityChanged(true);
    return camera;
}

bool VideoHandler::unplug(const QByteArray& name)
{
    QSharedPointer<CameraRecord> record = recordOf(name);
    if (!record)
        return false;
    // The record leaves the list and is marked absent, so handles kept elsewhere now report null
    // and selectCamera rejects them.
    m_cameras.removeOne(record);
    record->present = false;
    if (m_current == record)
        m_current = m_cameras.isEmpty() ? QSharedPointer<CameraRecord>() : m_cameras.first();
    // The removed handle already reports null but still carries its name and display name.
    emit cameraRemoved(Camera(record));
    if (m_cameras.isEmpty())
        emit videoDeviceAvailabilityChanged(false);
    return true;
}

bool VideoHandler::setRefused(const QByteArray& name, bool refused)
{
    QSharedPointer<CameraRecord> record = recordOf(name);
    if (!record)
        return false;
    // Only later selectCamera calls are affected; a refused camera that is current stays current.
    record->refuseSelection = refused;
    return true;
}

MediaEngine::IMediaHandlerVideo* createVideoHandler(QObject* parent)
{
    const QJsonObject video = Simulator::instance().data().value(QStringLiteral("video")).toObject();
    // A missing 'present' key counts as true, and a missing 'video' object gives an empty
    // description, which yields a handler with system or fallback cameras.
    if (!video.value(QStringLiteral("present")).toBool(true))
        return nullptr;
    return new VideoHandler(video, parent);
}

} // namespace Detail

namespace Testing {

namespace {

Detail::VideoHandler* simulated(MediaEngine::IMediaHandlerVideo* handler)
{
    // Null for any handler that is not the simulated one; the driver calls below then do nothing
    // and report failure.
    return qobject_cast<Detail::VideoHandler*>(handler);
}

} // namespace

MediaEngine::IMediaHandlerVideo* MediaDriver::videoHandler(Sessions::SessionManagerBase* session)
{
    // A null session, or a session without a call controller, gives null.
    MediaEngine::CallControllerBase* controller = session ? session->sipCallController() : nullptr;
    return controller ? controller->GetMediaHandlerVideo() : nullptr;
}

MediaEngine::IMediaHandlerVideo::Camera MediaDriver::addCamera(MediaEngine::IMediaHandlerVideo* handler,
                                                               const QByteArray& name, const QString& dispname,
                                                               int selectedProfileLevel)
{
    Detail::VideoHandler* video = simulated(handler);
    return video ? video->plugIn(name, dispname, selectedProfileLevel) : MediaEngine::IMediaHandlerVideo::Camera();
}

bool MediaDriver::removeCamera(MediaEngine::IMediaHandlerVideo* handler, const QByteArray& name)
{
    Detail::VideoHandler* video = simulated(handler);
    return video && video->unplug(name);
}

bool MediaDriver::setSelectionRefused(MediaEngine::IMediaHandlerVideo* handler, const QByteArray& name, bool refused)
{
    Detail::VideoHandler* video = simulated(handler);
    return video && video->setRefused(name, refused);
}

bool MediaDriver::setProfileLevel(MediaEngine::IMediaHandlerVideo* handler, int level)
{
    Detail::VideoHandler* video = simulated(handler);
    if (!video)
        return false;
    // Only the value returned by getProfileLevel changes; no signal is emitted and the cameras'
    // selected levels stay.
    video->setProfileLevel(level);
    return true;
}

} // namespace Testing
} // namespace Orbic
