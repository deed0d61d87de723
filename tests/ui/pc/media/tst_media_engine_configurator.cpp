// The media-engine configurator on the simulated media engine: recording folder, camera and resolution choice,
// gain control, cameras plugged in and out, and the preferences relayed to the engine.

#include "media_engine_configurator.h"
#include "preferences_watcher.h"

#include <harness/test_case.h>

#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/IMediaHandlerVideo.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/MediaDriver.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>

#include <memory>

using Camera = Orbic::MediaEngine::IMediaHandlerVideo::Camera;
using Orbic::Testing::Driver;
using Orbic::Testing::MediaDriver;

namespace {

const QString KSelect = QStringLiteral("Orbic::MediaEngine::IMediaHandlerVideo::selectCamera");
const QString KSetLevel = QStringLiteral("Orbic::MediaEngine::IMediaHandlerVideo::Camera::setSelectedProfileLevel");
const QString KPrepare = QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::prepareSettings");
const QString KAgc = QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::setAgc");
const QString KRecording = QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::setRecordingDirectory");

// The folder expected whenever no usable recording folder is stored: the user's writable documents
// location with a fixed subfolder name appended.
QString defaultRecordingFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/My Recording Files");
}

// "name" or "name:level" (level -1 when not given), with "!" at the end for a camera the engine refuses.
QJsonArray cameraList(const QStringList& descriptions)
{
    // Builds the "cameras" array of the simulated engine's video description, one JSON object per
    // description string. For example "usb:12!" ends with "!", so refuseSelection is true and the
    // "!" is chopped; splitting "usb:12" gives name "usb", display name "USB Camera" and
    // profileLevel 12. A bare "front" gives level -1.
    QJsonArray cameras;
    // Taken by value so chop() changes this copy and not the caller's list.
    for (QString description : descriptions) {
        const bool refused = description.endsWith(QLatin1Char('!'));
        if (refused)
            description.chop(1);
        // Only the first two parts are read; anything after a second colon is ignored.
        const QStringList parts = description.split(QLatin1Char(':'));
        QJsonObject camera{{QStringLiteral("name"), parts.first()},
                           {QStringLiteral("dispname"), parts.first().toUpper() + QStringLiteral(" Camera")},
                           {QStringLiteral("profileLevel"), parts.size() > 1 ? parts.at(1).toInt() : -1},
                           {QStringLiteral("refuseSelection"), refused}};
        cameras.append(camera);
    }
    return cameras;
}

// Reads the level the engine currently holds for the named camera, passing null for both out
// parameters of selectedProfileLevel.
int levelOf(Orbic::MediaEngine::IMediaHandlerVideo* video, const QByteArray& name)
{
    return video->findCamera(name).selectedProfileLevel(nullptr, nullptr);
}

} // namespace

// Each test builds a fresh simulated session, stores preferences in per-test settings folders,
// then makes the configurator and checks the engine calls the driver recorded and the log lines
// written.
class TestMediaEngineConfigurator : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // Both settings stores point at folders under the per-test data directory, so preferences
    // stored by one test are not seen by the next.
    void init();
    void cleanup();

    void appliesAtOnceAndAfterEachBurst();
    void preferencesReachTheEngine();
    void recordingFolder_data();
    void recordingFolder();
    void cameraChoice_data();
    void cameraChoice();
    void gainControl_data();
    void gainControl();
    void pluggedInCamera_data();
    void pluggedInCamera();
    void unpluggedCameraIsOnlyLogged();
    void audioHandlerGoneLater();

private:
    // A session over the given video description; the configurator's watcher is made afterwards.
    void startSession(const QJsonObject& videoDescription);
    MediaEngineConfigurator* makeConfigurator();
    Orbic::MediaEngine::IMediaHandlerAudio* audio() const
    {
        // The audio handler is reached through the session's call controller, the video handler
        // through the media driver; both are read fresh on each call, so audioHandlerGoneLater
        // sees the removal.
        return m_session->sipCallController()->GetMediaHandlerAudio();
    }
    Orbic::MediaEngine::IMediaHandlerVideo* video() const { return MediaDriver::videoHandler(m_session.get()); }
    static void store(Orbic::Settings::SettingsType type, const QString& key, const QVariant& value)
    {
        // An invalid QVariant stands for "not stored": nothing is written and the key stays
        // absent. A valid but empty QString is still written, which the "empty" recording-folder
        // row relies on.
        if (value.isValid())
            Orbic::Settings(type).setValue(key, value);
    }

    // Session manager of the test; reset in cleanup only after the owner, so the configurator
    // never outlives the handlers it was given.
    std::unique_ptr<Orbic::Sessions::SessionManagerBase> m_session;
    // Parent of the watcher and the configurator; resetting it deletes both, which also ends every
    // connection the configurator made.
    std::unique_ptr<QObject> m_owner;
    // Points into the object tree under m_owner; set to null in cleanup because m_owner's reset
    // has deleted it.
    Preferences::Watcher* m_watcher = nullptr;
};

void TestMediaEngineConfigurator::init()
{
    Harness::TestCase::init();
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir() + QStringLiteral("/user"));
    Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir() + QStringLiteral("/app"));
}

void TestMediaEngineConfigurator::cleanup()
{
    // Order matters: the owner (configurator and watcher) goes first while the session's handlers
    // still exist, then the session, then the driver's recorded state.
    m_owner.reset();
    m_watcher = nullptr;
    m_session.reset();
    Driver::reset();
    Harness::TestCase::cleanup();
}

void TestMediaEngineConfigurator::startSession(const QJsonObject& videoDescription)
{
    // Resetting the driver first drops data and recorded calls of an earlier test. Audio is always
    // present; a video description is inserted only when given, otherwise the driver's default
    // video is used, whose camera the tests read as "sim-camera-0".
    Driver::reset();
    QJsonObject data{{QStringLiteral("audio"), QJsonObject{{QStringLiteral("present"), true}}}};
    if (!videoDescription.isEmpty())
        data.insert(QStringLiteral("video"), videoDescription);
    Driver::setData(data);
    // With zero delays the simulated engine answers without waiting, so the checks right after
    // construction see its results.
    Driver::setZeroDelays(true);
    m_session.reset(new Orbic::Sessions::SessionManagerBase);
    QVERIFY(audio());
    QVERIFY(video());
}

MediaEngineConfigurator* TestMediaEngineConfigurator::makeConfigurator()
{
    // A new owner per call. Calls are cleared after the watcher is made but before the
    // configurator, so every recorded call afterwards comes from the configurator's constructor or
    // later.
    m_owner.reset(new QObject);
    m_watcher = Preferences::Watcher::create(m_owner.get());
    Driver::clearCalls();
    // Callers do not keep the returned pointer; m_owner owns it, and preferencesReachTheEngine
    // finds it again with findChild.
    return new MediaEngineConfigurator(m_watcher, audio(), video(), m_owner.get());
}

void TestMediaEngineConfigurator::appliesAtOnceAndAfterEachBurst()
{
    startSession(QJsonObject());
    makeConfigurator();
    // The audio settings come after the operation that prepares them, in this order.
    QCOMPARE(Driver::callNames().filter(QStringLiteral("IMediaHandlerAudio")),
             (QStringList{KPrepare, KAgc, KRecording}));

    // The recording folder written at the first run is itself a change: applied once more, then quiet.
    QSignalSpy bursts(m_watcher, &Preferences::Watcher::preferencesChanged);
    // The first burst comes from the folder the constructor wrote; two prepare calls means one at
    // construction plus one for that burst.
    QVERIFY(Harness::waitForSignals(bursts, 1));
    QCOMPARE(Driver::calls(KPrepare).size(), 2);
    // After the remaining events run the spy still holds one signal, so applying the burst did not
    // write anything that started a new one.
    QCoreApplication::processEvents();
    QCOMPARE(bursts.size(), 1);

    // A burst of writes is applied once.
    Orbic::Settings user(Orbic::Settings::UserSettings);
    // Two writes made without running the event loop between them count as a single burst: the spy
    // reaches 2 and prepareSettings is called once more, 3 in all.
    user.setValue(QStringLiteral("settings/video/captureresolution"), 30);
    user.setValue(QStringLiteral("settings/audio/saveDirectory"), QStringLiteral("/srv/recordings"));
    QVERIFY(Harness::waitForSignals(bursts, 2));
    QCoreApplication::processEvents();
    QCOMPARE(Driver::calls(KPrepare).size(), 3);
    // The resolution written in the burst reaches the default camera as its level, and the last
    // recording folder given to the engine is the one just stored.
    QCOMPARE(levelOf(video(), "sim-camera-0"), 30);
    QCOMPARE(Driver::calls(KRecording).last().args, (QVariantList{QStringLiteral("/srv/recordings")}));
}

void TestMediaEngineConfigurator::preferencesReachTheEngine()
{
    startSession(QJsonObject());
    makeConfigurator();
    // The spy is read right after the emit, so the configurator relays the watcher's signal to the
    // engine within the same call.
    QSignalSpy engine(video(), &Orbic::MediaEngine::IMediaHandlerVideo::preferencesChanged);
    emit m_watcher->preferencesChanged();
    QCOMPARE(engine.size(), 1);
    // Deleting the configurator ends the relay: it is the configurator's connection, not the engine's.
    delete m_owner->findChild<MediaEngineConfigurator*>();
    emit m_watcher->preferencesChanged();
    QCOMPARE(engine.size(), 1);
}

void TestMediaEngineConfigurator::recordingFolder_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    // Both an absent key and an empty string fall back to the default folder; only a non-empty
    // value is taken as chosen.
    QTest::newRow("none") << QVariant() << defaultRecordingFolder();
    QTest::newRow("empty") << QVariant(QString()) << defaultRecordingFolder();
    QTest::newRow("chosen") << QVariant(QStringLiteral("/srv/recordings")) << QStringLiteral("/srv/recordings");
}

void TestMediaEngineConfigurator::recordingFolder()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    startSession(QJsonObject());
    store(Orbic::Settings::UserSettings, QStringLiteral("settings/audio/saveDirectory"), stored);
    makeConfigurator();
    // The resolved folder is written back to the user store and handed to the engine exactly once,
    // with that same path as its only argument.
    QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("settings/audio/saveDirectory")).toString(),
             expected);
    const QList<Orbic::Testing::Call> given = Driver::calls(KRecording);
    QCOMPARE(given.size(), 1);
    QCOMPARE(given.first().args, (QVariantList{expected}));
}

void TestMediaEngineConfigurator::cameraChoice_data()
{
    QTest::addColumn<QStringList>("cameras");     // the engine's cameras; the first is in use unless `current` says
    QTest::addColumn<QString>("current");         // "-" : none in use
    QTest::addColumn<int>("engineLevel");         // the level the engine reports
    QTest::addColumn<QVariant>("resolution");     // stored capture resolution (invalid: none)
    QTest::addColumn<QVariant>("device");         // stored capture device (invalid: none)
    QTest::addColumn<QStringList>("levelsAfter"); // "name:level" of every camera afterwards
    QTest::addColumn<QString>("inUseAfter");
    QTest::addColumn<QStringList>("selections");  // "name:accepted" asked of the engine

    // Two cameras with no level of their own (-1), the first in use by default.
    const QStringList two{QStringLiteral("front"), QStringLiteral("usb")};
    QTest::newRow("no device: the camera in use gets the stored level")
        << two << QString() << 20 << QVariant(30) << QVariant() << QStringList{"front:30", "usb:-1"}
        << "front" << QStringList();
    QTest::newRow("no stored level: the engine's")
        << two << QString() << 12 << QVariant() << QVariant() << QStringList{"front:12", "usb:-1"} << "front"
        << QStringList();
    QTest::newRow("stored 0 means the engine's")
        << two << QString() << 31 << QVariant(0) << QVariant() << QStringList{"front:31", "usb:-1"} << "front"
        << QStringList();
    QTest::newRow("a stored text that is no level means the engine's")
        << two << QString() << 12 << QVariant(QStringLiteral("large")) << QVariant()
        << QStringList{"front:12", "usb:-1"} << "front" << QStringList();
    QTest::newRow("saved camera without level gets the stored one")
        << two << QString() << 20 << QVariant(30) << QVariant(QByteArray("usb"))
        << QStringList{"front:-1", "usb:30"} << "usb" << QStringList{"usb:1"};
    QTest::newRow("saved camera keeps its own level")
        << QStringList{"front", "usb:12"} << QString() << 20 << QVariant(30) << QVariant(QByteArray("usb"))
        << QStringList{"front:-1", "usb:12"} << "usb" << QStringList{"usb:1"};
    QTest::newRow("saved camera, stored 0")
        << two << QString() << 31 << QVariant(0) << QVariant(QByteArray("usb")) << QStringList{"front:-1", "usb:31"}
        << "usb" << QStringList{"usb:1"};
    // The stored "USB" matches no camera named "usb", so the saved device counts as absent: no
    // selection is asked and the camera in use, "front", gets the stored 30.
    QTest::newRow("names compare byte for byte")
        << two << QString() << 20 << QVariant(30) << QVariant(QByteArray("USB"))
        << QStringList{"front:30", "usb:-1"} << "front" << QStringList();
    QTest::newRow("saved camera absent: the camera in use at the stored level")
        << two << QStringLiteral("usb") << 20 << QVariant(30) << QVariant(QByteArray("ghost"))
        << QStringList{"front:-1", "usb:30"} << "usb" << QStringList();
    // Selecting "usb" is asked and refused ("usb:0"), so "front" stays in use; the expected levels
    // show both cameras at 30, "front" losing its own 12.
    QTest::newRow("refused: treated as absent")
        << QStringList{"front:12", "usb!"} << QString() << 20 << QVariant(30) << QVariant(QByteArray("usb"))
        << QStringList{"front:30", "usb:30"} << "front" << QStringList{"usb:0"};
    // "-" is passed as the current camera, so none is in use; with the saved camera absent no
    // level is set and the in-use name read afterwards is empty.
    QTest::newRow("no camera in use, saved camera absent: nothing set")
        << two << QStringLiteral("-") << 20 << QVariant(30) << QVariant(QByteArray("ghost"))
        << QStringList{"front:-1", "usb:-1"} << QString() << QStringList();
    // An empty camera list: no levels to check, no camera in use and no selection asked.
    QTest::newRow("no cameras at all") << QStringList() << QString() << 20 << QVariant(30)
                                       << QVariant(QByteArray("usb")) << QStringList() << QString() << QStringList();
}

void TestMediaEngineConfigurator::cameraChoice()
{
    QFETCH(QStringList, cameras);
    QFETCH(QString, current);
    QFETCH(int, engineLevel);
    QFETCH(QVariant, resolution);
    QFETCH(QVariant, device);
    QFETCH(QStringList, levelsAfter);
    QFETCH(QString, inUseAfter);
    QFETCH(QStringList, selections);

    // The engine-wide profileLevel is the level the engine reports; "current" is added only when
    // the row names one, otherwise the first camera is in use.
    QJsonObject description{{QStringLiteral("cameras"), cameraList(cameras)},
                            {QStringLiteral("profileLevel"), engineLevel}};
    if (!current.isEmpty())
        description.insert(QStringLiteral("current"), current);
    startSession(description);
    store(Orbic::Settings::UserSettings, QStringLiteral("settings/video/captureresolution"), resolution);
    store(Orbic::Settings::UserSettings, QStringLiteral("settings/video/capturedevice"), device);

    makeConfigurator();

    // Each "name:level" entry is split at the colon and the engine's level for that camera
    // compared with the number.
    for (const QString& entry : levelsAfter) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        QCOMPARE(levelOf(video(), parts.first().toUtf8()), parts.at(1).toInt());
    }
    // The in-use camera's name is empty when no camera is in use, as the last two rows expect.
    QCOMPARE(QString::fromUtf8(video()->getCurrentCamera().name()), inUseAfter);
    QStringList asked;
    // Each selectCamera call is recorded with the camera name as its first argument and the
    // accepted flag as its second; they are rendered as "usb:1" or "usb:0" to match the selections
    // column.
    for (const Orbic::Testing::Call& call : Driver::calls(KSelect))
        asked << QString::fromUtf8(call.args.at(0).toByteArray()) + QLatin1Char(':')
                     + QString::number(call.args.at(1).toBool());
    QCOMPARE(asked, selections);

    // The saved device is logged, then each camera compared until the match.
    const QByteArray saved = device.toByteArray();
    // Exactly one log record carries the saved-device line; for rows with no stored device no
    // "Comparing: " line may appear at all.
    QCOMPARE(log().matching(QStringLiteral("device: ") + QString::fromUtf8(saved), 2).size(), 1);
    if (saved.isEmpty())
        QVERIFY(log().matching(QStringLiteral("Comparing: ")).isEmpty());
}

void TestMediaEngineConfigurator::gainControl_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    // With nothing stored, gain control is switched on.
    QTest::newRow("not stored: on") << QVariant() << true;
    QTest::newRow("stored false") << QVariant(false) << false;
    QTest::newRow("stored true") << QVariant(true) << true;
}

void TestMediaEngineConfigurator::gainControl()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    startSession(QJsonObject());
    // Written to the application-wide store; the user store below is given the opposite value so
    // the result shows which store was read.
    store(Orbic::Settings::ApplicationSettings, QStringLiteral("audioprocessing/agc_mode"), stored);
    // Stored in the per-user store it does not count: gain control is an application-wide setting.
    store(Orbic::Settings::UserSettings, QStringLiteral("audioprocessing/agc_mode"), QVariant(!expected));
    makeConfigurator();
    // Exactly one setAgc call, carrying the expected flag as its only argument.
    const QList<Orbic::Testing::Call> given = Driver::calls(KAgc);
    QCOMPARE(given.size(), 1);
    QCOMPARE(given.first().args, (QVariantList{expected}));
}

void TestMediaEngineConfigurator::pluggedInCamera_data()
{
    QTest::addColumn<QVariant>("device");
    QTest::addColumn<QByteArray>("plugged");
    QTest::addColumn<bool>("taken");
    // A camera is taken only when its name equals the saved device; another name, or no saved
    // device, leaves the camera in use unchanged.
    QTest::newRow("the saved camera") << QVariant(QByteArray("usb")) << QByteArray("usb") << true;
    QTest::newRow("another camera") << QVariant(QByteArray("usb")) << QByteArray("dock") << false;
    QTest::newRow("no saved camera") << QVariant() << QByteArray("dock") << false;
}

void TestMediaEngineConfigurator::pluggedInCamera()
{
    QFETCH(QVariant, device);
    QFETCH(QByteArray, plugged);
    QFETCH(bool, taken);
    // One camera, "front", and a stored resolution of 30, so any level set on arrival would show
    // as 30 instead of -1.
    startSession(QJsonObject{{QStringLiteral("cameras"), cameraList({QStringLiteral("front")})}});
    store(Orbic::Settings::UserSettings, QStringLiteral("settings/video/captureresolution"), 30);
    store(Orbic::Settings::UserSettings, QStringLiteral("settings/video/capturedevice"), device);
    makeConfigurator();
    // Calls and log are cleared after construction, so only the reactions to the plug-in are
    // counted.
    Driver::clearCalls();
    log().clear();

    // addCamera returns the camera it added; the test needs a non-null camera to compare it with
    // the one in use.
    const Camera camera = MediaDriver::addCamera(video(), plugged, QStringLiteral("Plugged Camera"));
    QVERIFY(!camera.isNull());
    // The arrival is logged once under the plugged camera's display name, whether or not it is
    // taken.
    QCOMPARE(log().matching(QStringLiteral("Plugged Camera"), 2).size(), 1);
    // Comparing the in-use camera with the plugged one gives true only in the row where the names
    // match; exactly one selectCamera call and one log line go with it.
    QCOMPARE(video()->getCurrentCamera() == camera, taken);
    QCOMPARE(Driver::calls(KSelect).size(), taken ? 1 : 0);
    QCOMPARE(log().matching(QStringLiteral("Setting plugged in capture device as default")).size(), taken ? 1 : 0);
    // The level is left alone when a camera arrives.
    QVERIFY(Driver::calls(KSetLevel).isEmpty());
    // The plugged camera keeps level -1 although 30 is stored.
    QCOMPARE(camera.selectedProfileLevel(nullptr, nullptr), -1);
}

void TestMediaEngineConfigurator::unpluggedCameraIsOnlyLogged()
{
    // "usb" is both the camera in use and the saved device before it is unplugged.
    startSession(QJsonObject{{QStringLiteral("cameras"), cameraList({QStringLiteral("front"), QStringLiteral("usb")})},
                             {QStringLiteral("current"), QStringLiteral("usb")}});
    store(Orbic::Settings::UserSettings, QStringLiteral("settings/video/capturedevice"), QByteArray("usb"));
    makeConfigurator();
    Driver::clearCalls();
    log().clear();
    // Unplugging is logged once with the camera's display name and makes no engine call at all.
    QVERIFY(MediaDriver::removeCamera(video(), "usb"));
    QCOMPARE(log().matching(QStringLiteral("USB Camera"), 2).size(), 1);
    QVERIFY(Driver::callNames().isEmpty());
    // Plugged in again, the saved camera is taken back.
    MediaDriver::addCamera(video(), "usb", QStringLiteral("USB Camera"));
    QCOMPARE(video()->getCurrentCamera().name(), QByteArray("usb"));
}

void TestMediaEngineConfigurator::audioHandlerGoneLater()
{
    startSession(QJsonObject());
    makeConfigurator();
    // The audio handler disappears after the configurator was made with it; calls are cleared so
    // only those from the next burst count.
    QVERIFY(Driver::removeAudioHandler(m_session.get()));
    Driver::clearCalls();
    Orbic::Settings(Orbic::Settings::UserSettings)
        .setValue(QStringLiteral("settings/video/captureresolution"), 12);
    QSignalSpy bursts(m_watcher, &Preferences::Watcher::preferencesChanged);
    // The resolution write still produces a burst, which the configurator applies as far as it
    // can.
    QVERIFY(Harness::waitForSignals(bursts, 1));
    // The video side is still applied; the audio side is skipped and the missing handler logged.
    QCOMPARE(levelOf(video(), "sim-camera-0"), 12);
    QVERIFY(Driver::calls(KPrepare).isEmpty());
    // The log names the missing audio handler; no prepareSettings call is made for this burst.
    QVERIFY(!log().matching(QStringLiteral("m_audioHandler failed. Returning from failed assertion"), 4).isEmpty());
}

HARNESS_TEST_MAIN(TestMediaEngineConfigurator)
#include "tst_media_engine_configurator.moc"
