/*
 * Checks what the preferences read from the core: audio devices and the input meter, the
 * connectors of the API provider, credential types, call-bridge data and the test call. Each test
 * builds its own fixture or controller. Driver, MediaDriver and ApiProviderDriver change the
 * core's state from outside and record calls, and the results are read back through the public
 * interfaces. Several answers arrive only on a later event-loop turn, so spies are connected
 * before the action and the tests wait on them.
 */
#include <harness/test_case.h>

#include "orbic_test_support.h"

#include <Orbic/ApiProvider/ConnectorData.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/ApiProviderDriver.h>
#include <Orbic/Testing/MediaDriver.h>
#include <Orbic/VuDevo/Controller.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>

using Driver = Orbic::Testing::Driver;
using Orbic::ApiProvider::ConnectorData;
using Orbic::Testing::ApiProviderDriver;
using Orbic::Testing::MediaDriver;

// What the preferences use of the core stand-in: the media engine's devices and meter, the connectors of the API
// provider, the credential types, the call-bridge data and the test call.
class TestOrbicPreferencesSupport : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    // Under the driver the engine lists the data's fixed devices; a change of them is announced.
    void audioDevices()
    {
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        Orbic::MediaEngine::IMediaHandlerAudio* audio = MediaDriver::audioHandler(session);
        QVERIFY(audio);
        QList<Orbic::MediaEngine::AudioDevice> outputs;
        QList<Orbic::MediaEngine::AudioDevice> inputs;
        QVERIFY(audio->getOutputDevices(outputs));
        QVERIFY(audio->getInputDevices(inputs));
        // The data provides two outputs, with the headset at index 1 as sim-out-1; the first input
        // is sim-in-0.
        QCOMPARE(outputs.size(), 2);
        QCOMPARE(outputs.at(1).name, QStringLiteral("Simulated Headset"));
        QCOMPARE(outputs.at(1).id, QByteArray("sim-out-1"));
        QCOMPARE(inputs.first().id, QByteArray("sim-in-0"));

        QSignalSpy availability(audio, &Orbic::MediaEngine::IMediaHandlerAudio::audioDeviceAvailabilityChanged);
        // Emptying both lists announces availability false once; getOutputDevices still succeeds
        // and fills an empty list.
        QVERIFY(MediaDriver::setAudioDevices(audio, {}, {}));
        QCOMPARE(availability.count(), 1);
        QCOMPARE(availability.first().first().toBool(), false);
        QVERIFY(audio->getOutputDevices(outputs));
        QVERIFY(outputs.isEmpty());

        // The recording device is stored in the user settings first; applyDeviceSettings reads it,
        // and the second recorded argument is sim-in-1.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/audio/recordingdevice"),
                                                                QByteArrayLiteral("sim-in-1"));
        audio->applyDeviceSettings();
        const auto applied = Driver::calls(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::applyDeviceSettings"));
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.first().args.at(1).toByteArray(), QByteArray("sim-in-1"));
    }

    // The meter reads the driver's level while it runs, nothing otherwise.
    void microphoneMeter()
    {
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        Orbic::MediaEngine::IMediaHandlerAudio* audio = MediaDriver::audioHandler(session);
        // The level is set before the monitor runs. Starting level at -1 shows that a failed read
        // still writes 0.
        QVERIFY(MediaDriver::setInputLevel(audio, 5000));
        int level = -1;
        QVERIFY(!audio->getInputLevel(level, true));
        QCOMPARE(level, 0);
        QVERIFY(audio->startInputLevelMonitor(true));
        QVERIFY(MediaDriver::isInputLevelMonitorRunning(audio));
        // The driver's 5000 comes through only while the monitor runs; after the stop the read
        // fails again and gives 0.
        QVERIFY(audio->getInputLevel(level, true));
        QCOMPARE(level, 5000);
        audio->stopInputLevelMonitor();
        QVERIFY(!MediaDriver::isInputLevelMonitorRunning(audio));
        QVERIFY(!audio->getInputLevel(level, true));
        QCOMPARE(level, 0);
    }

    // The data's connectors are listed at initialisation; a state asked for is answered later, once, and takes the
    // connector off the pending list.
    void connectors()
    {
        // A connector with state 0 is appended to a copy of the data and set before the controller
        // initialises, because connectors are listed at initialisation.
        QJsonObject data = Driver::data();
        QJsonArray connectors = data.value(QStringLiteral("connectors")).toArray();
        connectors.append(QJsonObject{{"name", "Waiting"}, {"vendor", "V"}, {"state", 0}});
        data.insert(QStringLiteral("connectors"), connectors);
        Driver::setData(data);

        Orbic::ApiProvider::Controller controller(nullptr);
        controller.InitializeController();
        // Model 0 lists every connector (the data's two plus the added one, so 3), and model 1
        // lists only the pending one.
        QAbstractItemModel* all = controller.getModel(0);
        QAbstractItemModel* pending = controller.getModel(1);
        // The testers check the models' consistency for the rest of the test, reporting through
        // QtTest.
        QAbstractItemModelTester allTester(all, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester pendingTester(pending, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(all->rowCount(), 3);
        QCOMPARE(pending->rowCount(), 1);
        // Role 349 returns the ConnectorData object itself as a QObject.
        auto* waiting = qobject_cast<ConnectorData*>(pending->index(0, 0).data(349).value<QObject*>());
        QVERIFY(waiting);
        QCOMPARE(waiting->name(), QStringLiteral("Waiting"));

        QSignalSpy changed(waiting, &ConnectorData::changed);
        waiting->setState(ConnectorData::Accepted);
        // setState does not emit synchronously; the change and its removal from the pending model
        // come on a later turn.
        QCOMPARE(changed.count(), 0);
        QVERIFY(changed.wait(1000));
        QCOMPARE(waiting->state(), ConnectorData::Accepted);
        QCOMPARE(pending->rowCount(), 0);
        // Setting the same state again raises nothing, even after 20 ms of event processing.
        waiting->setState(ConnectorData::Accepted);
        QTest::qWait(20);
        QCOMPARE(changed.count(), 1);

        // setVersion emits changed at once, without waiting.
        QVERIFY(ApiProviderDriver::setVersion(waiting, QStringLiteral("2")));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(waiting->version(), QStringLiteral("2"));

        QSignalSpy removed(all, &QAbstractItemModel::rowsRemoved);
        // The QPointer shows that removeConnector deletes the object; the row is removed once,
        // leaving 2.
        QPointer<ConnectorData> guard(waiting);
        QVERIFY(ApiProviderDriver::removeConnector(&controller, waiting));
        QCOMPARE(removed.count(), 1);
        QVERIFY(guard.isNull());
        QCOMPARE(all->rowCount(), 2);
    }

    // The credential types of the signed-in user, limited by the data.
    void credentialTypes()
    {
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        Orbic::Utils::Credentials::CredentialsManager* manager = session->credentialsManager();
        manager->setLoginUsername(QStringLiteral("demo@halvor.example"));
        manager->addCredentials(OrbicTest::credentials(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance")));
        // Types 2, 3 and 4 are available by default; narrowing the data to 2 and 3 takes effect on
        // the next read without signing in again.
        QCOMPARE(manager->availableCredentialTypes(), (QList<int>{2, 3, 4}));
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("credentialTypes"), QJsonArray{2, 3});
        Driver::setData(data);
        QCOMPARE(manager->availableCredentialTypes(), (QList<int>{2, 3}));

        Orbic::Utils::Credentials::UserCredentials changed;
        changed.setCredentials(4, Orbic::Utils::Credentials::CredentialsData(QStringLiteral("web"), QStringLiteral("pw")));
        session->webCollabCredentialsChanged(changed, Orbic::Utils::Credentials::CredentialsData(), 4);
        // The call is recorded with the new credentials' first field, the old credentials' empty
        // field and type 4.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::webCollabCredentialsChanged")).first().args,
                 (QVariantList{QStringLiteral("web"), QString(), 4}));
    }

    // The Vu Devo controller reports call-bridge data; the driver raises it.
    void callBridgeData()
    {
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session && session->vudevoController());
        QSignalSpy data(session->vudevoController(), &Orbic::VuDevo::Controller::conferenceDataChanged);
        // The signal is raised by its normalised signature with five string arguments; the spy
        // sees the fourth, "m", at index 3.
        QVERIFY(Driver::emitSignal(session->vudevoController(),
                                   "conferenceDataChanged(QString,QString,QString,QString,QString)",
                                   {"b", "n", "c", "m", "s"}));
        QCOMPARE(data.count(), 1);
        QCOMPARE(data.first().at(3).toString(), QStringLiteral("m"));
    }

    // A test call: an outgoing call session to the echo service, answered by it.
    void testCall()
    {
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        Orbic::Controllers::CommsSessionController* comms = session->commsSessionController();
        QSignalSpy created(comms, &Orbic::Controllers::CommsSessionController::sessionCreated);
        comms->createTestCall();
        // sessionCreated is not raised inside createTestCall; it arrives within a second, with
        // false as its second argument.
        QCOMPARE(created.count(), 0);
        QVERIFY(created.wait(1000));
        QCOMPARE(created.first().at(1).toBool(), false);
        auto* call = created.first().first().value<Orbic::Controllers::CommunicationSession*>();
        QVERIFY(call->getState() & Orbic::Controllers::CommunicationSession::Call);
        // The call reaches InACall only later, hence QTRY; the remote URI must be set.
        QTRY_COMPARE(int(call->getCall()->getCallState()), int(Orbic::MediaEngine::CallBasePtr::InACall));
        QVERIFY(call->getCall()->getRemoteUri());
    }
};

HARNESS_TEST_MAIN(TestOrbicPreferencesSupport)
#include "tst_orbic_preferences_support.moc"
