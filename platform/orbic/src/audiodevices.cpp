// The simulated media engine's audio devices and microphone meter. In the program's own run the engine lists the
// machine's devices as QtMultimedia sees them and meters the default microphone; under the test driver it lists the
// data file's fixed devices ("audio": "outputDevices", "inputDevices", each [{ "name", "id" }]) and reports the
// level the driver sets.

#include "callengine.h"
#include "soundengine.h"
#include "simulator.h"

#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/MediaDriver.h>

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

namespace Orbic {
namespace Detail {

// Whether a sound server runs for this user. Without one QtMultimedia finds no device but complains on first use;
// then the machine is taken to have no audio devices at all.
bool soundServerPresent()
{
    // A set PULSE_SERVER counts as a server being present without further checks.
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    // Otherwise the server's socket file must exist under the user's runtime directory.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"));
}

namespace {

QList<MediaEngine::AudioDevice> devicesOf(const QJsonValue& value, const QList<MediaEngine::AudioDevice>& fallback)
{
    // A missing or non-array value gives the built-in fallback, but an empty array gives no
    // devices at all.
    if (!value.isArray())
        return fallback;
    QList<MediaEngine::AudioDevice> devices;
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject device = entry.toObject();
        const QString name = device.value(QStringLiteral("name")).toString();
        // Entries without a name are skipped, and the id defaults to the name; for example
        // [{"name": "A"}] gives name "A" with id bytes "A".
        if (name.isEmpty())
            continue;
        devices.append({name, device.value(QStringLiteral("id")).toString(name).toUtf8()});
    }
    return devices;
}

QList<MediaEngine::AudioDevice> systemDevices(QAudio::Mode mode)
{
    QList<MediaEngine::AudioDevice> devices;
    // Without a sound server no devices are listed at all, which avoids QtMultimedia's complaint
    // on first use.
    if (!soundServerPresent())
        return devices;
    const QList<QAudioDeviceInfo> present = QAudioDeviceInfo::availableDevices(mode);
    for (const QAudioDeviceInfo& info : present) {
        const QString name = info.deviceName();
        // The device name serves as both name and id.
        if (!name.isEmpty())
            devices.append({name, name.toUtf8()});
    }
    return devices;
}

} // namespace

void AudioHandler::ensureFixedDevices() const
{
    // The method is const but fills members, and the data file is read at most once; setDevices
    // sets the same flag so that its lists are not overwritten.
    if (m_fixedDevicesRead)
        return;
    m_fixedDevicesRead = true;
    const QJsonObject audio = Simulator::instance().data().value(QStringLiteral("audio")).toObject();
    m_fixedOutputs = devicesOf(audio.value(QStringLiteral("outputDevices")),
                               {{QStringLiteral("Simulated Speakers"), QByteArrayLiteral("sim-out-0")},
                                {QStringLiteral("Simulated Headset"), QByteArrayLiteral("sim-out-1")}});
    m_fixedInputs = devicesOf(audio.value(QStringLiteral("inputDevices")),
                              {{QStringLiteral("Simulated Microphone"), QByteArrayLiteral("sim-in-0")},
                               {QStringLiteral("Simulated Headset Microphone"), QByteArrayLiteral("sim-in-1")}});
}

bool AudioHandler::getOutputDevices(QList<MediaEngine::AudioDevice>& devices) const
{
    // The simulator's systemDevices flag picks the real machine's devices over the fixed ones; the
    // result is always true.
    if (Simulator::instance().systemDevices) {
        devices = systemDevices(QAudio::AudioOutput);
        return true;
    }
    ensureFixedDevices();
    devices = m_fixedOutputs;
    return true;
}

bool AudioHandler::getInputDevices(QList<MediaEngine::AudioDevice>& devices) const
{
    if (Simulator::instance().systemDevices) {
        devices = systemDevices(QAudio::AudioInput);
        return true;
    }
    ensureFixedDevices();
    devices = m_fixedInputs;
    return true;
}

void AudioHandler::setDevices(const QList<MediaEngine::AudioDevice>& outputs,
                              const QList<MediaEngine::AudioDevice>& inputs)
{
    // Marking the lists as read stops ensureFixedDevices from replacing the driver's lists later;
    // availability is true when either list has a device.
    m_fixedDevicesRead = true;
    m_fixedOutputs = outputs;
    m_fixedInputs = inputs;
    emit audioDeviceAvailabilityChanged(!outputs.isEmpty() || !inputs.isEmpty());
}

void AudioHandler::applyDeviceSettings()
{
    const Orbic::Settings settings(Orbic::Settings::UserSettings);
    // Records the three stored device settings and applies nothing.
    Simulator::instance().record(
        QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::applyDeviceSettings"),
        {settings.value(QStringLiteral("settings/audio/duringacalldevice")).toByteArray(),
         settings.value(QStringLiteral("settings/audio/recordingdevice")).toByteArray(),
         settings.value(QStringLiteral("settings/audio/withoutacalldevice")).toByteArray()});
}

bool AudioHandler::startInputLevelMonitor(bool enable)
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::startInputLevelMonitor"),
                                 {enable});
    // A false argument stops nothing and just returns the current state, and a repeated start
    // returns true without opening a second input.
    if (!enable || m_metering)
        return m_metering;
    m_metering = true;
    // Only with the machine's own devices is the default microphone opened; otherwise the level
    // comes from the driver.
    if (Simulator::instance().systemDevices)
        startSystemMetering();
    return true;
}

void AudioHandler::startSystemMetering()
{
    if (!soundServerPresent())
        return;
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull())
        return;
    QAudioFormat format;
    // Asks for 8 kHz mono 16-bit signed little-endian PCM.
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!device.isFormatSupported(format))
        format = device.nearestFormat(format);
    // readSystemInput reads 16-bit signed samples, so metering is abandoned when the nearest
    // format is anything else.
    if (format.sampleSize() != 16 || format.sampleType() != QAudioFormat::SignedInt)
        return;
    auto* input = new QAudioInput(device, format, this);
    m_systemInput = input;
    m_systemInputDevice = input->start();
    if (m_systemInputDevice)
        connect(m_systemInputDevice.data(), &QIODevice::readyRead, this, &AudioHandler::readSystemInput);
}

void AudioHandler::readSystemInput()
{
    if (!m_systemInputDevice)
        return;
    const QByteArray data = m_systemInputDevice->readAll();
    const auto* samples = reinterpret_cast<const qint16*>(data.constData());
    // A trailing odd byte is dropped by the integer division.
    const int count = data.size() / int(sizeof(qint16));
    int peak = 0;
    for (int i = 0; i < count; ++i)
        peak = qMax(peak, qAbs(int(qFromLittleEndian(samples[i]))));
    // The level keeps the highest peak seen since the last peak read.
    m_inputLevel = qMax(m_inputLevel, qMin(peak, 32768));
}

bool AudioHandler::getInputLevel(int& level, bool peak)
{
    // The level reads 0 while not metering.
    level = m_metering ? m_inputLevel : 0;
    // A peak read starts the next measure afresh (the driver's fixed level stays).
    if (peak && m_systemInput)
        m_inputLevel = 0;
    return m_metering;
}

void AudioHandler::stopInputLevelMonitor()
{
    Simulator::instance().record(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::stopInputLevelMonitor"));
    m_metering = false;
    // Only a real input is stopped and deleted; clearing both pointers afterwards makes
    // readSystemInput return early.
    if (auto* input = qobject_cast<QAudioInput*>(m_systemInput.data())) {
        input->stop();
        input->deleteLater();
    }
    m_systemInput.clear();
    m_systemInputDevice.clear();
}

} // namespace Detail

namespace Testing {

MediaEngine::IMediaHandlerAudio* MediaDriver::audioHandler(Sessions::SessionManagerBase* session)
{
    // Returns null when there is no session or no call controller.
    MediaEngine::CallControllerBase* controller = session ? session->sipCallController() : nullptr;
    return controller ? controller->GetMediaHandlerAudio() : nullptr;
}

bool MediaDriver::setAudioDevices(MediaEngine::IMediaHandlerAudio* handler,
                                  const QList<MediaEngine::AudioDevice>& outputs,
                                  const QList<MediaEngine::AudioDevice>& inputs)
{
    // Only the simulator's own handler is accepted; for any other handler the call returns false.
    auto* audio = qobject_cast<Detail::AudioHandler*>(handler);
    if (!audio)
        return false;
    audio->setDevices(outputs, inputs);
    return true;
}

bool MediaDriver::setInputLevel(MediaEngine::IMediaHandlerAudio* handler, int level)
{
    auto* audio = qobject_cast<Detail::AudioHandler*>(handler);
    if (!audio)
        return false;
    audio->setInputLevel(level);
    return true;
}

bool MediaDriver::isInputLevelMonitorRunning(MediaEngine::IMediaHandlerAudio* handler)
{
    auto* audio = qobject_cast<Detail::AudioHandler*>(handler);
    return audio && audio->isMetering();
}

} // namespace Testing
} // namespace Orbic
