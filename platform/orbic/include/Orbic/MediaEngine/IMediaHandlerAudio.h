#pragma once

#include <QObject>

namespace Orbic {
namespace MediaEngine {

// The audio side of the media engine: output volume (0-100) and mute. A change made through the setters comes
// back later through outputVolumeChanged() / outputMuteChanged(), as every change of the device does.
class IMediaHandlerAudio : public QObject
{
    Q_OBJECT

public:
    enum AvailableAudioDevices { NoDevice = 0, NoOutputDevice = 1, NoInputDevice = 2, AllDevices = 3 };
    Q_ENUM(AvailableAudioDevices)

    explicit IMediaHandlerAudio(QObject* parent = nullptr);
    ~IMediaHandlerAudio() override;

    virtual void setOutputVolume(int volume) = 0;
    virtual int getOutputVolume() const = 0;
    virtual bool getOutputMute() const = 0;
    virtual void setOutputMute(bool mute) = 0;

    // The user's audio preferences: prepareSettings() comes before the two settings (it may do nothing).
    virtual void prepareSettings() = 0;
    // Automatic gain control of the microphone.
    virtual void setAgc(bool enabled) = 0;
    // The folder that call recordings are written to.
    virtual void setRecordingDirectory(const QString& directory) = 0;

public slots:
    virtual void volumeUp() = 0;
    virtual void volumeDown() = 0;

signals:
    void outputVolumeChanged();
    void outputMuteChanged();
    void volumeAtMaximum( bool atMaximum );
    void volumeAtMinimum( bool atMinimum );
    void audioOutputSampleRateNotSupported();
    void audioDeviceError();
    void audioDeviceAvailabilityChanged(bool available);
};

} // namespace MediaEngine
} // namespace Orbic
