// What the menus use of the simulated core: the call in progress and muting it, the busy-lamp controller, the
// history's mark-as-seen slots, the mail program's signal, the actions a conference allows and the names of action
// ids.

#include "orbic_test_support.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Helper.h>
#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/VuDevo/Controller.h>

using Orbic::Testing::Driver;

class TestOrbicMenuParts : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    void callInProgressAndItsMicrophone()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::MediaEngine::CallControllerBase* controller = session->callController();
        QVERIFY(controller);
        QVERIFY(!controller->inCallCallObject());
        // The request is still recorded as a call, so the count of 3 checked later includes it
        // along with the two mute changes below.
        controller->setInCallCallMute(true); // nothing to mute
        QSignalSpy changed(controller, &Orbic::MediaEngine::CallControllerBase::inCallCallObjectChanged);

        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        // A session that starts in Calling gives no in-call object yet; it appears only once the
        // state becomes InACall.
        setup.callState = Orbic::MediaEngine::CallBasePtr::Calling;
        Orbic::Controllers::CommunicationSession* comms = Driver::createCommunicationSession(session, setup);
        QVERIFY(comms);
        QVERIFY(!controller->inCallCallObject());
        QVERIFY(Driver::setCallState(comms, Orbic::MediaEngine::CallBasePtr::InACall));
        QCOMPARE(controller->inCallCallObject(), static_cast<QObject*>(comms->getCall().Ptr()));
        // The Qt property returns the same object as the getter.
        QCOMPARE(controller->property("inCallCallObject").value<QObject*>(), controller->inCallCallObject());
        // OnHold still counts as a call in progress, so the object stays set.
        QVERIFY(Driver::setCallState(comms, Orbic::MediaEngine::CallBasePtr::OnHold));
        QVERIFY(controller->inCallCallObject());

        controller->setInCallCallMute(true);
        // QTRY because the mute reaches the call only after the event loop runs.
        QTRY_VERIFY(comms->getCall()->isMicrophoneMuted());
        controller->setInCallCallMute(false);
        QTRY_VERIFY(!comms->getCall()->isMicrophoneMuted());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::CallControllerBase::setInCallCallMute")).size(), 3);

        QVERIFY(Driver::endCall(comms));
        QTRY_VERIFY(!controller->inCallCallObject());
        // At least two changes are expected: the object being set and later cleared.
        QVERIFY(changed.count() >= 2);
    }

    void busyLampController()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Blf::BlfHolder* holder = session->blfHolder();
        QVERIFY(holder);
        QVERIFY(!holder->blfController());
        QSignalSpy available(holder, &Orbic::Blf::BlfHolder::blfControllerAvailable);

        // The two flags act as presence and readiness: (true, false) gives a controller that is
        // not ready; (true, true) makes it ready and raises monitoredListAvailable once without
        // another availability signal; (false, false) removes it and announces false.
        QVERIFY(Driver::setBlfController(session, true, false));
        QVERIFY(holder->blfController());
        QVERIFY(!holder->blfController()->isControllerReady());
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.last().first().toBool(), true);

        // The spy is connected before the switch to ready so that the single signal is caught.
        QSignalSpy listed(holder->blfController(), &Orbic::Contacts::BlfController::monitoredListAvailable);
        QVERIFY(Driver::setBlfController(session, true, true));
        QVERIFY(holder->blfController()->isControllerReady());
        QCOMPARE(listed.count(), 1);
        QCOMPARE(available.count(), 1);

        QVERIFY(Driver::setBlfController(session, false, false));
        QVERIFY(!holder->blfController());
        QCOMPARE(available.count(), 2);
        QCOMPARE(available.last().first().toBool(), false);
    }

    void historyMarksEntriesAsSeen()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        // The Timeline is reached through the source's "model" property; qobject_cast yields null
        // if that object is of another type.
        auto* timeline = qobject_cast<Orbic::Models::Timeline*>(
            session->historyTimelineSource()->property("model").value<QObject*>());
        QVERIFY(timeline);
        for (const char* slot : {"clearMissedHistory", "clearMissedCalls", "clearMissedChatItems",
                                 "clearUnreadVoiceMails"}) {
            // Invoked by name through the meta-object, so invokeMethod fails if the name is not an
            // invokable; each slot must be recorded exactly once.
            QVERIFY(QMetaObject::invokeMethod(timeline, slot));
            QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::Timeline::") + QString::fromLatin1(slot)).size(), 1);
        }
    }

    void mailProgramChangeIsAnnounced()
    {
        Orbic::Actions::EmailEnabler enabler;
        QSignalSpy changed(&enabler, &Orbic::Actions::EmailEnabler::hasDefaultMailAppChanged);
        enabler.setDefaultMailApp(true);
        // Setting the same value again raises nothing: three calls, two signals, true then false.
        enabler.setDefaultMailApp(true);
        enabler.setDefaultMailApp(false);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.first().first().toBool(), true);
        QCOMPARE(changed.last().first().toBool(), false);
    }

    void ownVuDevoRoomIsRequested()
    {
        Orbic::VuDevo::Controller controller;
        controller.startVuDevo();
        const QList<Orbic::Testing::Call> calls = Driver::calls(QStringLiteral("Orbic::VuDevo::Controller::startVuDevo"));
        QCOMPARE(calls.size(), 1);
        // The request for the own room is recorded with no arguments.
        QVERIFY(calls.first().args.isEmpty());
    }

    void actionsForAConference_data()
    {
        // Keys are client config ids written as strings and turned back into ints before the
        // fixture builds the client.
        QTest::addColumn<QVariantHash>("values");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("call with calls") << QVariantHash{{"108", true}} << int(Orbic::Actions::Action::Call) << true;
        // Key 431 alone does not enable Call but does enable CallFromPhone in the next row.
        QTest::newRow("call without") << QVariantHash{{"431", true}} << int(Orbic::Actions::Action::Call) << false;
        QTest::newRow("call from phone") << QVariantHash{{"431", true}}
                                         << int(Orbic::Actions::Action::CallFromPhone) << true;
        QTest::newRow("video needs video") << QVariantHash{{"108", true}} << int(Orbic::Actions::Action::VideoCall)
                                           << false;
        // VideoCall needs both 108 and 123; 108 alone is not enough.
        QTest::newRow("video") << QVariantHash{{"108", true}, {"123", true}}
                               << int(Orbic::Actions::Action::VideoCall) << true;
        // Email stays disabled even with 108 set.
        QTest::newRow("e-mail never") << QVariantHash{{"108", true}} << int(Orbic::Actions::Action::Email) << false;
    }
    void actionsForAConference()
    {
        QFETCH(QVariantHash, values);
        QFETCH(int, action);
        QFETCH(bool, enabled);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            Driver::setClientConfigValue(it.key().toInt(), it.value());
        OrbicTest::Fixture f;
        const Orbic::Actions::Helper helper(f.client->getConfig());
        QCOMPARE(helper.isEnabledForGroup(action, true, false), enabled);
        // A Helper without a configuration reports every action as disabled.
        QVERIFY(!Orbic::Actions::Helper(nullptr).isEnabledForGroup(action, true, false));
    }

    void actionIdNames()
    {
        QCOMPARE(Orbic::Actions::Action::enumToString(Orbic::Actions::Action::Call),
                 QStringLiteral("Orbic::Actions::Action::Call"));
        // An id without a name prints as its number, so 10 gives "10", while named ids print fully
        // qualified.
        QCOMPARE(Orbic::Actions::Action::enumToString(Orbic::Actions::Action::Id(10)), QStringLiteral("10"));
        QVERIFY(Orbic::Actions::Action::isCommunicationAction(Orbic::Actions::Action::Chat));
        QVERIFY(!Orbic::Actions::Action::isCommunicationAction(Orbic::Actions::Action::ViewProfile));
    }
};

HARNESS_TEST_MAIN(TestOrbicMenuParts)
#include "tst_orbic_menu_parts.moc"
