#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace Orbic {
namespace MediaEngine {
class FilePlayer;

// One audio device as the engine lists it: the name shown to the user and the identifier the settings store.
struct AudioDevice
{
    QString name;
    QByteArray id;
};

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

    // The speaker and microphone devices present now, in the engine's order; false when they cannot be read (the
    // list is then left as it was).
    virtual bool getOutputDevices(QList<Orbic::MediaEngine::AudioDevice>& devices) const = 0;
    virtual bool getInputDevices(QList<Orbic::MediaEngine::AudioDevice>& devices) const = 0;
    // Takes the device identifiers of the per-user settings ("settings/audio/duringacalldevice",
    // "settings/audio/recordingdevice", "settings/audio/withoutacalldevice"; empty: the default device).
    virtual void applyDeviceSettings() = 0;
    // Microphone metering: start (true), the current level 0-32768 (`peak` true: the peak since the last read),
    // stop. Reading while not metering gives 0.
    virtual bool startInputLevelMonitor(bool enable) = 0;
    virtual bool getInputLevel(int& level, bool peak) = 0;
    virtual void stopInputLevelMonitor() = 0;

    // Sounds: a new player for a sound file (a resource path such as ":/sounds/ringing.wav" or a file on disk),
    // owned by the caller; null when the engine cannot make one. afterPlay() is called after every start.
    virtual Orbic::MediaEngine::FilePlayer* createFilePlayer(const QString& path);
    virtual void afterPlay();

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
    // The devices present changed (true: at least one device is there).
    void audioDeviceAvailabilityChanged(bool available);
};

} // namespace MediaEngine
} // namespace Orbic
