/*
 * Declares the provider behind the Media page's settings items. It reaches the media engine's
 * audio and video handlers through the session's call controller, which it holds in a guarded
 * pointer. Each device kind is kept as a list of pairs of shown text and device id. The page's
 * drop-downs and level meter are fed by the ...Changed signals, which carry either a whole list of
 * texts or the current choice. User actions come back through the private slots: device picks, the
 * video size, a ring-signal file chosen in a file dialog, the preview button and the test call.
 */
#pragma once

#include "Utils/Settings/Helpers/ring_signal_helper.h"
#include "Utils/Settings/PageContentProviders/page_content_provider.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QUrl>

class QTimer;

namespace Orbic {
namespace MediaEngine {
class CallControllerBase;
class IMediaHandlerAudio;
class IMediaHandlerVideo;
} // namespace MediaEngine
} // namespace Orbic

namespace Utils {
namespace Settings {

class SettingsItem;

// The Media page: speaker, microphone and ring devices with a live microphone level, the incoming-call ring signal
// with a preview, the incoming-message tone, the camera and its video size, and the test call.
class MediaPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    explicit MediaPageHandler(QObject* parent);
    ~MediaPageHandler() override;

    void pageActiveChanged(bool active) override;
    QList<Utils::Settings::SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value section,
                                                            Orbic::Sessions::SessionManagerBase* session,
                                                            QObject* parent) override;
    QString getDescriptionText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getErrorText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    QString getText(const Utils::Settings::SettingsItem& item, bool quiet) const override;
    bool setText(const Utils::Settings::SettingsItem& item, const QString& text) override;
    QStringList getValues(const Utils::Settings::SettingsItem& item, bool quiet) const override;

    // Whether the microphone level is being measured now.
    bool isMicrophoneLevelMonitorRunning() const;

signals:
    void activeCalls(bool activeCalls);
    void audioOutputDevicesChanged(QStringList outputDevices);
    void audioOutputDeviceChanged(QString outputDevice);
    void audioInputDevicesChanged(QStringList inputDevices);
    void audioInputDeviceChanged(QString inputDevice);
    void audioRingingDevicesChanged(QStringList ringingDevices);
    void audioRingingDeviceChanged(QString ringingDevice);
    void microphoneLevelChanged(int level);
    void videoCaptureDevicesChanged(QStringList videoDevices);
    void videoCaptureDeviceChanged(QString videoDevice);
    void videoSizesChanged(QStringList videoSizes);
    void videoSizeChanged(QString videoSize);
    void ringSignalsChanged(QStringList ringSignals);
    void ringSignalChanged(QString ringSignal);
    void openFileDialog(QString title, QString path, QStringList namefilters);

protected:
    bool event(QEvent* event) override;

private slots:
    void audioDeviceChanged();
    void captureDeviceChanged();
    void videoSizeValueChanged(QString value);
    void ringSignalFileSelected(QUrl fileUrl);
    void playRingSignal();
    void onAudioDevicesChanged();
    void onVideoDevicesChanged();
    void startMicrophoneSignalLevelMonitor();
    void stopMicrophoneSignalLevelMonitor();
    void microphoneSignalLevelData();
    void testCallActionChanged();

private:
    using DeviceList = QList<QPair<QString, QByteArray>>;

    // Both handlers are reached through m_MediaHandler, which the QPointer turns null once the
    // call controller is destroyed.
    Orbic::MediaEngine::IMediaHandlerAudio* audio() const;
    Orbic::MediaEngine::IMediaHandlerVideo* video() const;
    void connectSession(Orbic::Sessions::SessionManagerBase* session);
    QList<SettingsItem*> audioSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    QList<SettingsItem*> videoSection(QObject* parent);
    QList<SettingsItem*> testCallSection(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    bool updateAudioDevices(SettingsItemTextId::Value textId, DeviceList& list);
    QString selectedDeviceText(SettingsItemTextId::Value textId) const;
    // Static lookups between a list's shown texts and its ids: a text is matched against the first
    // member of each pair, an id against the second.
    static QString textForDeviceId(const QByteArray& id, const DeviceList& list);
    static QByteArray deviceIdForText(const QString& text, const DeviceList& list);
    // The shown texts of a device list in list order, as a drop-down takes them.
    static QStringList textsOf(const DeviceList& list);
    void updateRingSignals();
    void retranslateVideoSizes();
    QStringList videoSizeTexts() const;
    int levelForSizeName(const QString& name) const;

    // The session's call controller, owner of the media engine's audio and video handlers.
    QPointer<Orbic::MediaEngine::CallControllerBase> m_MediaHandler;
    // Each entry pairs the text shown in a drop-down with the engine's device id held as a
    // QByteArray.
    DeviceList m_OutputDevices;
    DeviceList m_InputDevices;
    DeviceList m_RingingDevices;
    DeviceList m_VideoDevices;
    // Video size names under an int key; levelForSizeName turns a shown name back into an int.
    QMap<int, QString> m_VideoSizes;
    // The choices offered in the ring-signal drop-down, built from the loaded ring signals below;
    // m_CurrentRingSignal holds the text of the entry shown as chosen.
    QList<Helpers::RingSignalChoice> m_RingSignalChoices;
    QList<Helpers::RingSignal> m_RingSignals;
    QString m_CurrentRingSignal;
    QTimer* m_MicrophoneLevelTimer = nullptr;
    // Guarded pointer: reads null once the test call item has been destroyed with its page, so it
    // must be checked before use.
    QPointer<SettingsItem> m_TestCallItem;
    bool m_sessionConnected = false;
    bool m_activeCalls = false;
};

} // namespace Settings
} // namespace Utils
