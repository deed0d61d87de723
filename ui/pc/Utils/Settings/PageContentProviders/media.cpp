/*
 * Supplies the Audio, Video and Test Call sections of the media settings page. getSectionContent
 * first hooks the handler to the session's call controller through connectSession, then builds
 * SettingsItems wired to this handler by signals in both directions. The handler keeps device
 * lists as (display text, id) pairs, along with the ring-signal choices and the video sizes, and
 * uses them to answer getText, getValues and setText; chosen values are written through Keys. A
 * timer polls the microphone level while the page is active and the audio section exists. Language
 * changes rebuild the translated texts and send them again.
 */
#include "media.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"
#include "Utils/sounds_player.h"
#include "Utils/string_helper.h"
#include "application.h"

#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/IMediaHandlerVideo.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QEvent>
#include <QTimer>

namespace Utils {
namespace Settings {

using Helpers::RingSignalHelper;
using Orbic::MediaEngine::IMediaHandlerVideo;

namespace {
// Polling every 100 ms gives the level indicator ten readings a second.
const int KMicrophoneLevelIntervalMs = 100;
// The expression texts logged when the audio or video handler is missing.
const char* const KNoAudio = "m_MediaHandler && m_MediaHandler->GetMediaHandlerAudio()";
const char* const KNoVideo = "m_MediaHandler && m_MediaHandler->GetMediaHandlerVideo()";

// Logs at level 4. withValue only picks the wording: true for callers that return a value, false
// for those that return nothing.
void assertionFailed(const char* expression, bool withValue)
{
    APP_LOG(4) << expression << " "
               << (withValue ? "failed. Returning from failed assertion with return value"
                             : "failed. Returning from failed assertion");
}
} // namespace

MediaPageHandler::MediaPageHandler(QObject* parent)
    : PageContentProvider(parent)
{
    // Registers with QObjectLanguageChange; event() handles the LanguageChange events.
    Utils::QObjectLanguageChange::registerObject(this);
}

MediaPageHandler::~MediaPageHandler()
{
    // Stops the engine's input-level monitor if it is still running.
    stopMicrophoneSignalLevelMonitor();
}

Orbic::MediaEngine::IMediaHandlerAudio* MediaPageHandler::audio() const
{
    // Null until connectSession has set m_MediaHandler.
    return m_MediaHandler ? m_MediaHandler->GetMediaHandlerAudio() : nullptr;
}

Orbic::MediaEngine::IMediaHandlerVideo* MediaPageHandler::video() const
{
    return m_MediaHandler ? m_MediaHandler->GetMediaHandlerVideo() : nullptr;
}

bool MediaPageHandler::isMicrophoneLevelMonitorRunning() const
{
    return m_MicrophoneLevelTimer && m_MicrophoneLevelTimer->isActive();
}

void MediaPageHandler::pageActiveChanged(bool active)
{
    // A timer exists only after the audio section was built with calls enabled, so only then are
    // the audio lists and ring signals read again. The start call also does nothing without a
    // timer.
    if (active) {
        // Shown again: the devices and the ring signal are read afresh (only read, nothing is written back).
        if (m_MicrophoneLevelTimer) {
            onAudioDevicesChanged();
            updateRingSignals();
        }
        startMicrophoneSignalLevelMonitor();
    } else {
        stopMicrophoneSignalLevelMonitor();
    }
}

bool MediaPageHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The default device rows, the ring-signal texts and the size names are all translated, so
        // each list is rebuilt and sent again.
        onAudioDevicesChanged();
        updateRingSignals();
        retranslateVideoSizes();
    }
    return PageContentProvider::event(event);
}

void MediaPageHandler::connectSession(Orbic::Sessions::SessionManagerBase* session)
{
    // The engine's signals are followed once, whichever section is built first.
    if (m_sessionConnected || !session || !session->callController())
        return;
    // m_activeCalls starts from whether a call object exists now. After that it follows the
    // controller's activeCalls signal, which is also passed on to the play button.
    m_sessionConnected = true;
    Orbic::MediaEngine::CallControllerBase* controller = session->callController();
    connect(controller, &Orbic::MediaEngine::CallControllerBase::activeCalls, this, [this](bool active) {
        m_activeCalls = active;
        emit activeCalls(active);
    });
    m_activeCalls = controller->inCallCallObject() != nullptr;
    m_MediaHandler = controller;
    if (Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = audio())
        connect(audioHandler, &Orbic::MediaEngine::IMediaHandlerAudio::audioDeviceAvailabilityChanged, this,
                &MediaPageHandler::onAudioDevicesChanged);
    if (IMediaHandlerVideo* videoHandler = video())
        connect(videoHandler, &IMediaHandlerVideo::videoDeviceAvailabilityChanged, this,
                &MediaPageHandler::onVideoDevicesChanged);
}

QList<SettingsItem*> MediaPageHandler::getSectionContent(SettingsSectionType::Value section,
                                                         Orbic::Sessions::SessionManagerBase* session,
                                                         QObject* parent)
{
    connectSession(session);
    // Every section connects the session first, so audio() and video() work in the section
    // builders.
    switch (section) {
    case SettingsSectionType::Audio:
        return audioSection(session, parent);
    case SettingsSectionType::Video:
        return videoSection(parent);
    case SettingsSectionType::TestCall:
        return testCallSection(session, parent);
    default:
        break;
    }
    // An unknown section is logged and gets an empty list.
    APP_LOG(4) << "false" << " " << "failed. Returning from failed assertion with static return value";
    return {};
}

QList<SettingsItem*> MediaPageHandler::audioSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
{
    QList<SettingsItem*> items;
    // Session value 108 decides whether the device, level and ring-signal rows exist. Without it
    // the section holds only the message-tone switch.
    const bool calls = session && session->configuration() && session->value(108).toBool();
    if (calls) {
        // Fills the device lists before the drop-downs are made, so their getValues calls already
        // find entries.
        onAudioDevicesChanged();

        auto* output = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::OutputDevices, parent);
        // All three drop-downs call audioDeviceChanged. It ignores the value and only asks the
        // engine to apply its device settings.
        connect(output, &SettingsItem::valueChanged, this, &MediaPageHandler::audioDeviceChanged);
        connect(this, &MediaPageHandler::audioOutputDevicesChanged, output, &SettingsItem::valuesChanged);
        connect(this, &MediaPageHandler::audioOutputDeviceChanged, output, &SettingsItem::valueChanged);
        items << output;

        auto* input = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::InputDevices, parent);
        connect(input, &SettingsItem::valueChanged, this, &MediaPageHandler::audioDeviceChanged);
        connect(this, &MediaPageHandler::audioInputDevicesChanged, input, &SettingsItem::valuesChanged);
        connect(this, &MediaPageHandler::audioInputDeviceChanged, input, &SettingsItem::valueChanged);
        items << input;

        auto* level = new SettingsItem(SettingsItemType::LevelIndicator, this, SettingsItemTextId::InputLevelIndicator,
                                       parent);
        connect(this, &MediaPageHandler::microphoneLevelChanged, level, &SettingsItem::setLevel);
        items << level;

        // Each build replaces the timer. The old one is stopped first so the engine's monitor is
        // not left running. The new timer is not started here; pageActiveChanged(true) starts it.
        stopMicrophoneSignalLevelMonitor();
        delete m_MicrophoneLevelTimer;
        m_MicrophoneLevelTimer = new QTimer(this);
        connect(m_MicrophoneLevelTimer, &QTimer::timeout, this, &MediaPageHandler::microphoneSignalLevelData);

        auto* ringing = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::RingingDevices, parent);
        connect(ringing, &SettingsItem::valueChanged, this, &MediaPageHandler::audioDeviceChanged);
        connect(this, &MediaPageHandler::audioRingingDevicesChanged, ringing, &SettingsItem::valuesChanged);
        connect(this, &MediaPageHandler::audioRingingDeviceChanged, ringing, &SettingsItem::valueChanged);
        items << ringing;

        m_RingSignals.clear();
        // The list of known signals is reloaded from scratch before the choices are worked out
        // from the stored keys.
        RingSignalHelper::loadRingSignals(m_RingSignals);
        updateRingSignals();

        auto* row = new SettingsItem(SettingsItemType::SideBySideItems, this, SettingsItemTextId::RingSignalLabel,
                                     parent);
        auto* signalChoice = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::RingSignals, row);
        // Together with the play button's 0.25, the drop-down and the button fill the row.
        signalChoice->setWidthRatio(0.75);
        connect(this, &MediaPageHandler::ringSignalsChanged, signalChoice, &SettingsItem::valuesChanged);
        connect(this, &MediaPageHandler::ringSignalChanged, signalChoice, &SettingsItem::valueChanged);
        connect(this, &MediaPageHandler::openFileDialog, signalChoice, &SettingsItem::openFileDialog);
        connect(signalChoice, &SettingsItem::fileSelected, this, &MediaPageHandler::ringSignalFileSelected);
        row->addChildItem(signalChoice);
        auto* play = new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::RingSignalsPlayButton, row);
        play->setWidthRatio(0.25);
        connect(play, &SettingsItem::clicked, this, &MediaPageHandler::playRingSignal);
        // No preview during a call: the button starts from the calls going on now.
        play->setDisabled(m_activeCalls);
        // Keeps the button in step as calls start and end.
        connect(this, &MediaPageHandler::activeCalls, play, &SettingsItem::setDisabled);
        row->addChildItem(play);
        items << row;
    }

    auto* tone = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::PlayIncomingMessageTone,
                                  parent);
    // The message-tone switch is part of every Audio section, whether or not calls are enabled.
    bindLocalSwitch(tone, Keys::KIncomingMessageEnabled, this);
    items << tone;
    return items;
}

QList<SettingsItem*> MediaPageHandler::videoSection(QObject* parent)
{
    // Reads the cameras and works out the sizes first, so the two drop-downs start with values.
    onVideoDevicesChanged();
    auto* camera = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::VideoCaptureDevices, parent);
    connect(camera, &SettingsItem::valueChanged, this, &MediaPageHandler::captureDeviceChanged);
    connect(this, &MediaPageHandler::videoCaptureDevicesChanged, camera, &SettingsItem::valuesChanged);
    connect(this, &MediaPageHandler::videoCaptureDeviceChanged, camera, &SettingsItem::valueChanged);
    auto* size = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::VideoSizes, parent);
    connect(size, &SettingsItem::valueChanged, this, &MediaPageHandler::videoSizeValueChanged);
    connect(this, &MediaPageHandler::videoSizesChanged, size, &SettingsItem::valuesChanged);
    connect(this, &MediaPageHandler::videoSizeChanged, size, &SettingsItem::valueChanged);
    return {camera, size};
}

QList<SettingsItem*> MediaPageHandler::testCallSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
{
    // There is no button unless session value 93 is set and the application's menu provider has a
    // TestCall action.
    if (!session || !session->configuration() || !session->value(93).toBool())
        return {};
    Application* app = Application::instance();
    Providers::MenuActionProvider* provider = app ? app->getMenuActionProvider() : nullptr;
    QAction* action = provider ? provider->getAction(Providers::TestCall) : nullptr;
    if (!action)
        return {};
    auto* button = new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::TestCall, parent);
    // Only the most recently built button is kept, and it is the one testCallActionChanged
    // updates.
    m_TestCallItem = button;
    connect(button, &SettingsItem::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, this, &MediaPageHandler::testCallActionChanged);
    // The button starts as the action is now.
    button->setEnabled(action->isEnabled());
    return {button};
}

QString MediaPageHandler::getDescriptionText(const SettingsItem& item, bool quiet) const
{
    // The ring-signal drop-down gets no label of its own because the row around it carries one.
    // Unknown ids go to the assertion, quietly when quiet is set.
    switch (item.getTextId()) {
    case SettingsItemTextId::OutputDevices:
        return tr("Speakers (voice output)");
    case SettingsItemTextId::InputDevices:
        return tr("Microphone (voice input)");
    case SettingsItemTextId::InputLevelIndicator:
        return tr("Level");
    case SettingsItemTextId::RingingDevices:
        return tr("Ring device (alert signal)");
    case SettingsItemTextId::RingSignalLabel:
        return tr("Ring signal");
    case SettingsItemTextId::RingSignals:
        return QString();
    case SettingsItemTextId::RingSignalsPlayButton:
        return tr("Play");
    case SettingsItemTextId::PlayIncomingMessageTone:
        return tr("Play tone for incoming message");
    case SettingsItemTextId::VideoCaptureDevices:
        return tr("Capture device (video)");
    case SettingsItemTextId::VideoSizes:
        return tr("Video size");
    case SettingsItemTextId::TestCall:
        return tr("Test Call");
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

QString MediaPageHandler::getErrorText(const SettingsItem& item, bool quiet) const
{
    // The page defines no error texts, so every error id ends in the assertion.
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getErrorTextId());
    return QString();
}

QString MediaPageHandler::getText(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::OutputDevices:
    case SettingsItemTextId::InputDevices:
    case SettingsItemTextId::RingingDevices:
    case SettingsItemTextId::VideoCaptureDevices:
        return selectedDeviceText(item.getTextId());
    case SettingsItemTextId::RingSignals:
        return m_CurrentRingSignal;
    case SettingsItemTextId::VideoSizes: {
        IMediaHandlerVideo* videoHandler = video();
        const IMediaHandlerVideo::Camera camera = videoHandler ? videoHandler->getCurrentCamera()
                                                               : IMediaHandlerVideo::Camera();
        // With no current camera, level is -1. A level that is missing from m_VideoSizes shows an
        // empty text.
        const int level = camera.isNull() ? -1 : camera.selectedProfileLevel(nullptr, nullptr);
        return m_VideoSizes.value(level);
    }
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QString();
}

QStringList MediaPageHandler::getValues(const SettingsItem& item, bool quiet) const
{
    switch (item.getTextId()) {
    case SettingsItemTextId::OutputDevices:
        // Each list starts with its default row, so the drop-down offers that row first.
        return textsOf(m_OutputDevices);
    case SettingsItemTextId::InputDevices:
        return textsOf(m_InputDevices);
    case SettingsItemTextId::RingingDevices:
        return textsOf(m_RingingDevices);
    case SettingsItemTextId::RingSignals:
        return RingSignalHelper::getTexts(m_RingSignalChoices);
    case SettingsItemTextId::VideoCaptureDevices:
        return textsOf(m_VideoDevices);
    case SettingsItemTextId::VideoSizes:
        return videoSizeTexts();
    default:
        break;
    }
    SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
    return QStringList();
}

bool MediaPageHandler::setText(const SettingsItem& item, const QString& text)
{
    switch (item.getTextId()) {
    case SettingsItemTextId::OutputDevices:
        // The "Use Default" row has an empty id, and so does a text that is not found. Either one
        // stores an empty device id.
        Keys::write(Keys::KDuringCallDevice, deviceIdForText(text, m_OutputDevices));
        return true;
    case SettingsItemTextId::InputDevices:
        Keys::write(Keys::KRecordingDevice, deviceIdForText(text, m_InputDevices));
        return true;
    case SettingsItemTextId::RingingDevices:
        Keys::write(Keys::KWithoutCallDevice, deviceIdForText(text, m_RingingDevices));
        return true;
    case SettingsItemTextId::VideoCaptureDevices:
        Keys::write(Keys::KCaptureDevice, deviceIdForText(text, m_VideoDevices));
        return true;
    case SettingsItemTextId::VideoSizes: {
        IMediaHandlerVideo* videoHandler = video();
        IMediaHandlerVideo::Camera camera = videoHandler ? videoHandler->getCurrentCamera()
                                                         : IMediaHandlerVideo::Camera();
        if (!camera.isNull())
            camera.setSelectedProfileLevel(IMediaHandlerVideo::ProfileLevel(levelForSizeName(text)));
        return true;
    }
    case SettingsItemTextId::RingSignals: {
        // The first row opens the file dialog; the drop-down goes back to the row it showed.
        if (!m_RingSignalChoices.isEmpty() && text == m_RingSignalChoices.first().text) {
            emit openFileDialog(tr("Open Sound File"), QString(), {tr("Sound files (*.wav)")});
            return true;
        }
        m_CurrentRingSignal = text;
        const QString file = RingSignalHelper::getFileForText(text, m_RingSignalChoices);
        // Ringing is on exactly when the chosen file is not KNoneRingSignal.
        const bool ringing = file != RingSignalHelper::KNoneRingSignal;
        Keys::write(Keys::KIncomingCallEnabled, ringing);
        // "None" switches ringing off and keeps the file.
        if (ringing)
            Keys::write(Keys::KDefaultRinger, file);
        return true;
    }
    default:
        break;
    }
    // An unknown id is reported even without quiet, and the item gets false.
    SETTINGS_TEXT_ID_ASSERTION(false, item.getTextId());
    return false;
}

QStringList MediaPageHandler::textsOf(const DeviceList& list)
{
    QStringList texts;
    for (const auto& entry : list)
        texts.append(entry.first);
    return texts;
}

// Returns the first match, or an empty text. Because the default row's id is empty, an empty id
// finds that row's text.
QString MediaPageHandler::textForDeviceId(const QByteArray& id, const DeviceList& list)
{
    for (const auto& entry : list) {
        if (entry.second == id)
            return entry.first;
    }
    return QString();
}

// Returns an empty id when nothing matches, which is also the default row's id.
QByteArray MediaPageHandler::deviceIdForText(const QString& text, const DeviceList& list)
{
    for (const auto& entry : list) {
        if (entry.first == text)
            return entry.second;
    }
    return QByteArray();
}

// The ringing list is read from the output devices but gets "Use Output Device" as its default
// row. When the engine read fails, the list is left unchanged and false stops the caller from
// sending anything.
bool MediaPageHandler::updateAudioDevices(SettingsItemTextId::Value textId, DeviceList& list)
{
    Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = audio();
    if (!audioHandler) {
        assertionFailed(KNoAudio, true);
        return false;
    }
    QList<Orbic::MediaEngine::AudioDevice> devices;
    bool read = false;
    QString defaultRow;
    switch (textId) {
    case SettingsItemTextId::OutputDevices:
        read = audioHandler->getOutputDevices(devices);
        defaultRow = tr("Use Default");
        break;
    case SettingsItemTextId::RingingDevices:
        read = audioHandler->getOutputDevices(devices);
        defaultRow = tr("Use Output Device");
        break;
    case SettingsItemTextId::InputDevices:
        read = audioHandler->getInputDevices(devices);
        defaultRow = tr("Use Default");
        break;
    default:
        return false;
    }
    if (!read)
        return false;
    list.clear();
    // The default row always comes first, with an empty id. selectedDeviceText relies on this to
    // fall back to it.
    list.append(qMakePair(defaultRow, QByteArray()));
    for (const Orbic::MediaEngine::AudioDevice& device : qAsConst(devices))
        list.append(qMakePair(device.name, device.id));
    return true;
}

void MediaPageHandler::onAudioDevicesChanged()
{
    // Each kind is refreshed and sent on its own, so one failed read does not hold back the
    // others.
    if (updateAudioDevices(SettingsItemTextId::OutputDevices, m_OutputDevices)) {
        emit audioOutputDevicesChanged(textsOf(m_OutputDevices));
        emit audioOutputDeviceChanged(selectedDeviceText(SettingsItemTextId::OutputDevices));
    }
    if (updateAudioDevices(SettingsItemTextId::InputDevices, m_InputDevices)) {
        emit audioInputDevicesChanged(textsOf(m_InputDevices));
        emit audioInputDeviceChanged(selectedDeviceText(SettingsItemTextId::InputDevices));
    }
    if (updateAudioDevices(SettingsItemTextId::RingingDevices, m_RingingDevices)) {
        emit audioRingingDevicesChanged(textsOf(m_RingingDevices));
        emit audioRingingDeviceChanged(selectedDeviceText(SettingsItemTextId::RingingDevices));
    }
}

QString MediaPageHandler::selectedDeviceText(SettingsItemTextId::Value textId) const
{
    const DeviceList* list = nullptr;
    const Keys::Key* key = nullptr;
    switch (textId) {
    case SettingsItemTextId::OutputDevices:
        list = &m_OutputDevices;
        key = &Keys::KDuringCallDevice;
        break;
    case SettingsItemTextId::InputDevices:
        list = &m_InputDevices;
        key = &Keys::KRecordingDevice;
        break;
    case SettingsItemTextId::RingingDevices:
        list = &m_RingingDevices;
        key = &Keys::KWithoutCallDevice;
        break;
    case SettingsItemTextId::VideoCaptureDevices:
        list = &m_VideoDevices;
        key = &Keys::KCaptureDevice;
        break;
    default:
        return QString();
    }
    if (list->isEmpty())
        return QString();
    // For example, a stored id for a headset that is no longer in the list finds no text. An audio
    // list then shows its default row, such as "Use Default". An empty list shows nothing.
    const QString text = textForDeviceId(Keys::readBytes(*key), *list);
    if (!text.isEmpty())
        return text;
    // A device that is gone (or none chosen) shows the default row, or the first camera.
    if (textId == SettingsItemTextId::VideoCaptureDevices)
        return list->first().first;
    return textForDeviceId(QByteArray(), *list);
}

void MediaPageHandler::audioDeviceChanged()
{
    Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = audio();
    if (!audioHandler) {
        assertionFailed(KNoAudio, false);
        return;
    }
    audioHandler->applyDeviceSettings();
}

void MediaPageHandler::onVideoDevicesChanged()
{
    IMediaHandlerVideo* videoHandler = video();
    if (!videoHandler) {
        assertionFailed(KNoVideo, false);
        return;
    }
    QList<IMediaHandlerVideo::Camera> cameras;
    // When the engine cannot list cameras, the old list is kept. The capture device is still
    // applied again and the lists are sent anyway.
    if (videoHandler->getCameras(cameras)) {
        m_VideoDevices.clear();
        for (const IMediaHandlerVideo::Camera& camera : qAsConst(cameras))
            m_VideoDevices.append(qMakePair(camera.dispname(), camera.name()));
    }
    captureDeviceChanged();
    emit videoCaptureDevicesChanged(textsOf(m_VideoDevices));
    emit videoCaptureDeviceChanged(selectedDeviceText(SettingsItemTextId::VideoCaptureDevices));
}

void MediaPageHandler::captureDeviceChanged()
{
    IMediaHandlerVideo* videoHandler = video();
    if (!videoHandler) {
        assertionFailed(KNoVideo, false);
        return;
    }
    const int engineLevel = videoHandler->getProfileLevel();
    // Reads the stored resolution with the engine's level as the fallback, between 0 and 1000. A
    // stored 0, which levelForSizeName gives for an unknown name, also means the engine's level.
    int level = Keys::readInt(Keys::KCaptureResolution, engineLevel, 0, 1000);
    if (level == 0)
        level = engineLevel;
    const QByteArray device = Keys::readBytes(Keys::KCaptureDevice);
    APP_LOG(2) << "device: " << QString::fromUtf8(device);

    IMediaHandlerVideo::Camera camera;
    // A stored device that cannot be found ends the method, leaving the old sizes in place. With
    // no stored device, the current camera is used, or a default one is selected when there is
    // none.
    if (!device.isEmpty()) {
        camera = videoHandler->findCamera(device);
        if (camera.isNull())
            return;
    } else {
        camera = videoHandler->getCurrentCamera();
        if (camera.isNull() && videoHandler->selectCamera(IMediaHandlerVideo::Camera()))
            camera = videoHandler->getCurrentCamera();
        if (camera.isNull())
            return;
    }
    const int own = camera.selectedProfileLevel(nullptr, nullptr);
    // A level already chosen on the camera wins over the stored one; -1 means the camera has none.
    if (own != -1)
        level = own;
    camera.setSelectedProfileLevel(IMediaHandlerVideo::ProfileLevel(level));
    // The device and level are stored only when the engine accepts the camera.
    if (videoHandler->selectCamera(camera)) {
        Keys::write(Keys::KCaptureDevice, camera.name());
        Keys::write(Keys::KCaptureResolution, level);
    }
    m_VideoSizes.clear();
    // Sizes are keyed by profile level, one for each level the camera offers. Their names come
    // from StringHelper::sizeName.
    const QList<int> levels = camera.getProfileLevels().keys();
    for (int offered : levels)
        m_VideoSizes.insert(offered, Utils::StringHelper::sizeName(offered));
    emit videoSizesChanged(videoSizeTexts());
    emit videoSizeChanged(m_VideoSizes.value(level));
}

int MediaPageHandler::levelForSizeName(const QString& name) const
{
    for (auto it = m_VideoSizes.constBegin(); it != m_VideoSizes.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    // 0 means the name was not found.
    return 0;
}

void MediaPageHandler::videoSizeValueChanged(QString value)
{
    // Only stores the level; setText changes the camera itself.
    Keys::write(Keys::KCaptureResolution, levelForSizeName(value));
}

QStringList MediaPageHandler::videoSizeTexts() const
{
    return m_VideoSizes.values();
}

void MediaPageHandler::retranslateVideoSizes()
{
    // Names are made again from their levels in the new language. Only the list is sent again, not
    // the current choice.
    for (auto it = m_VideoSizes.begin(); it != m_VideoSizes.end(); ++it)
        it.value() = Utils::StringHelper::sizeName(it.key());
    emit videoSizesChanged(videoSizeTexts());
}

void MediaPageHandler::updateRingSignals()
{
    // The helper rebuilds the choices and the current text from the stored ringer file and the
    // incoming-call flag.
    RingSignalHelper::getRingSignalChoices(m_RingSignalChoices, m_CurrentRingSignal, m_RingSignals,
                                           Keys::KDefaultRinger.key(), Keys::KIncomingCallEnabled.key());
    emit ringSignalsChanged(RingSignalHelper::getTexts(m_RingSignalChoices));
    emit ringSignalChanged(m_CurrentRingSignal);
}

void MediaPageHandler::ringSignalFileSelected(QUrl fileUrl)
{
    // Only local files are accepted. The path is stored as the ringer, and the choices are rebuilt
    // so the file shows up.
    if (!fileUrl.isLocalFile())
        return;
    m_CurrentRingSignal = fileUrl.toLocalFile();
    Keys::write(Keys::KDefaultRinger, m_CurrentRingSignal);
    updateRingSignals();
}

void MediaPageHandler::playRingSignal()
{
    const QString file = RingSignalHelper::getFileForText(m_CurrentRingSignal, m_RingSignalChoices);
    // Nothing plays for an empty file or for the "None" choice.
    if (!file.isEmpty() && file != RingSignalHelper::KNoneRingSignal)
        Utils::Sounds::playFile(file, this, true);
}

void MediaPageHandler::startMicrophoneSignalLevelMonitor()
{
    // Needs the timer from the audio section and does nothing if it is already running. The
    // engine's monitor is started before polling begins.
    if (!m_MicrophoneLevelTimer || m_MicrophoneLevelTimer->isActive())
        return;
    Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = audio();
    if (!audioHandler) {
        assertionFailed(KNoAudio, false);
        return;
    }
    audioHandler->startInputLevelMonitor(true);
    m_MicrophoneLevelTimer->start(KMicrophoneLevelIntervalMs);
}

void MediaPageHandler::stopMicrophoneSignalLevelMonitor()
{
    if (!m_MicrophoneLevelTimer || !m_MicrophoneLevelTimer->isActive())
        return;
    // The timer is stopped before the engine's monitor, so no poll runs after the monitor is off.
    m_MicrophoneLevelTimer->stop();
    if (Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = audio())
        audioHandler->stopInputLevelMonitor();
}

void MediaPageHandler::microphoneSignalLevelData()
{
    Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = audio();
    if (!audioHandler) {
        assertionFailed(KNoAudio, false);
        return;
    }
    // 0 is sent unless the engine writes a level.
    int level = 0;
    audioHandler->getInputLevel(level, true);
    emit microphoneLevelChanged(level);
}

void MediaPageHandler::testCallActionChanged()
{
    // The button follows the action's enabled state each time the action changes.
    auto* action = qobject_cast<QAction*>(sender());
    if (action && m_TestCallItem)
        m_TestCallItem->setEnabled(action->isEnabled());
}

} // namespace Settings
} // namespace Utils
