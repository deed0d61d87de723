/*
 * Tests the call-settings services of a signed-in session against a simulated server that the
 * driver helpers control. Each test calls signIn to build a fresh fixture and waits until the
 * handler and every present controller have finished their first read; cleanup destroys that
 * fixture again. A test makes a change through a service object and uses the driver to delay, hold
 * or refuse the answers, or to change server values behind the session's back. It then reads the
 * server's stored value back to confirm the outcome. Order matters: data edits and switched-off
 * session parts must come before signIn, and failNextRequest or setNextRequestDelays apply to the
 * requests made after them.
 */
#include <harness/test_case.h>

#include "orbic_test_support.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Models/PresenceRules.h>
#include <Orbic/Services/CallCenterAgentHandler.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Services/PresenceRulesHandler.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Services/VoicemailSettingsHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CallServicesDriver.h>

#include <QAbstractItemModelTester>

using Driver = Orbic::Testing::Driver;
using Orbic::Controllers::CorvaneAnywhereController;
using Orbic::Controllers::CVALocation;
using Orbic::Controllers::SimultaneousRingController;
using Orbic::Controllers::SimultaneousRingDetail;
using Orbic::Services::CallSettingsHandler;
using Orbic::Services::CallSettingsObject;
using Orbic::Testing::CallServicesDriver;

// The server-side call services of the simulated core: requests answered later and in order, refusals that bring
// the server's value back, changes made on the server by another device, and the session closing meanwhile.
class TestOrbicCallServices : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    // Comes from the fixture and is not cleared in cleanup, so every test calls signIn before it
    // touches the session.
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;

    // Replaces any earlier fixture, so a test can edit the driver data first and sign in
    // afterwards. Returns false when there is no session or no call settings handler. A controller
    // the session does not offer is null and counts as done, which lets missingServices sign in
    // with parts removed.
    bool signIn()
    {
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        if (!m_session || !m_session->callSettingsHandler())
            return false;
        // The spy exists before isReady is checked, so a servicesReady emitted between the check
        // and the wait is still counted.
        QSignalSpy ready(m_session->callSettingsHandler(), &CallSettingsHandler::servicesReady);
        if (!m_session->callSettingsHandler()->isReady() && !Harness::waitForSignals(ready))
            return false;
        // The controllers read their services at the start as well.
        return QTest::qWaitFor([this]() {
            const auto* ring = m_session->simultaneousRingController();
            const auto* anywhere = m_session->anywhereController();
            const auto* voicemail = m_session->voicemailSettingsHandler();
            const auto* agent = m_session->callCenterAgentHandler();
            return (!ring || ring->getDone()) && (!anywhere || anywhere->getDone()) && (!voicemail || voicemail->getDone())
                && (!agent || agent->getDone());
        });
    }

    // Casts the plain number to the service type, so the test tables and the 1 to 12 loop can name
    // services by number. Returns null for a service the data does not offer.
    CallSettingsObject* object(int type) const
    {
        return m_session->callSettingsHandler()->getCallSettingsObject(CallSettingsObject::Type(type));
    }

    // Returns at once if the service is already done. Otherwise it waits for one doneChanged, with
    // the spy attached before the check so that the emission cannot be missed.
    static bool waitDone(CallSettingsObject* service)
    {
        QSignalSpy done(service, &CallSettingsObject::doneChanged);
        return service->getDone() || Harness::waitForSignals(done);
    }

private slots:
    // The fixture, and with it the session, goes before the base cleanup runs.
    void cleanup()
    {
        m_fixture.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // The demo data offers every service; the handler has read them when it says so.
    void servicesOfTheData()
    {
        QVERIFY(signIn());
        // Every type from 1 to 12 must exist; a failure message carries the missing type's number.
        for (int type = 1; type <= 12; ++type)
            QVERIFY2(object(type), qPrintable(QString::number(type)));
        QCOMPARE(object(CallSettingsObject::CallForwardingBusy)->getActive(), true);
        QCOMPARE(object(CallSettingsObject::CallForwardingNoAnswer)->getNumberOfRings(), 4);
        // Forwarding that is always on has no ring count, and the demo data reports it as a
        // negative value.
        QVERIFY(object(CallSettingsObject::CallForwardingAlways)->getNumberOfRings() < 0);
        QCOMPARE(object(CallSettingsObject::RemoteOffice)->getRemoteOfficeNumber(), QStringLiteral("+15550142"));
        QVERIFY(m_session->simultaneousRingController());
        QVERIFY(m_session->anywhereController());
        QVERIFY(m_session->voicemailSettingsHandler());
        QVERIFY(m_session->callCenterAgentHandler());
    }

    // A service missing from the data is not offered; a part switched off by the driver is not there.
    void missingServices()
    {
        // Each QJsonObject taken out with value() is a copy. Every edited level must therefore be
        // inserted back, inner to outer, before setData sees the change.
        QJsonObject data = Driver::data();
        QJsonObject services = data.value(QStringLiteral("callServices")).toObject();
        QJsonObject byType = services.value(QStringLiteral("services")).toObject();
        // Type 6 is the remote office service, which is why RemoteOffice is expected to be missing
        // below while DoNotDisturb stays.
        byType.remove(QStringLiteral("6"));
        services.insert(QStringLiteral("services"), byType);
        services.remove(QStringLiteral("voicemail"));
        data.insert(QStringLiteral("callServices"), services);
        Driver::setData(data);
        // Must happen before signIn, because the session builds its parts when it is created.
        QVERIFY(Driver::setSessionPart(QStringLiteral("anywhereController"), false));
        QVERIFY(signIn());
        QVERIFY(!object(CallSettingsObject::RemoteOffice));
        QVERIFY(object(CallSettingsObject::DoNotDisturb));
        QVERIFY(!m_session->voicemailSettingsHandler());
        QVERIFY(!m_session->anywhereController());
        QVERIFY(m_session->simultaneousRingController());
    }

    // A change shows at once and waits for the server; the answer comes later, never from inside the call.
    void requestAndAnswer()
    {
        QVERIFY(signIn());
        CallSettingsObject* dnd = object(CallSettingsObject::DoNotDisturb);
        QSignalSpy active(dnd, &CallSettingsObject::activeChanged);
        QSignalSpy done(dnd, &CallSettingsObject::doneChanged);
        QSignalSpy error(dnd, &CallSettingsObject::errorChanged);
        // The new value is shown at once: one activeChanged, and doneChanged goes to false while
        // the request waits.
        dnd->setActive(true);
        QCOMPARE(dnd->getActive(), true);
        QCOMPARE(dnd->getDone(), false);
        QCOMPARE(active.count(), 1);
        QCOMPARE(done.count(), 1);
        // The request is still queued right after the call, so the answer cannot have come from
        // inside setActive.
        QCOMPARE(CallServicesDriver::pendingRequests(dnd), QStringList{QStringLiteral("setActive")});
        // The second doneChanged is the return to true when the server's answer arrives.
        QVERIFY(Harness::waitForSignals(done, 2));
        QCOMPARE(done.last().first().toBool(), true);
        QCOMPARE(dnd->getActive(), true);
        // A confirmed value does not emit activeChanged a second time.
        QCOMPARE(active.count(), 1);
        QCOMPARE(error.count(), 0);
        QCOMPARE(CallServicesDriver::serverValue(m_session, QStringLiteral("callSettings/1"), QStringLiteral("active")),
                 QVariant(true));
        // The value that is shown already asks nothing.
        dnd->setActive(true);
        QVERIFY(dnd->getDone());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Services::CallSettingsObject::setActive")).size(), 2);
    }

    // A refusal brings the server's value back and reports the error; the next success clears it.
    void refusal()
    {
        QVERIFY(signIn());
        CallSettingsObject* waiting = object(CallSettingsObject::CallWaiting);
        QSignalSpy active(waiting, &CallSettingsObject::activeChanged);
        QSignalSpy error(waiting, &CallSettingsObject::errorChanged);
        // The three values given here come back unchanged in the errorChanged arguments and from
        // getError.
        CallServicesDriver::failNextRequest(waiting, 5, 404, QStringLiteral("Not found"));
        waiting->setActive(false);
        QVERIFY(waitDone(waiting));
        QCOMPARE(waiting->getActive(), true);
        // Two emissions: one for the value shown at once, and one for the server's true coming
        // back after the refusal.
        QCOMPARE(active.count(), 2);
        QCOMPARE(error.count(), 1);
        QCOMPARE(error.first(), (QVariantList{5, 404, QStringLiteral("Not found")}));
        int code = 0;
        QString description;
        // getError returns the first error field and fills code and description through its
        // reference arguments.
        QCOMPARE(waiting->getError(code, description), 5);
        QCOMPARE(code, 404);

        // The shown value went back to true, so setting false again sends a real request. This one
        // succeeds and clears the error with a second errorChanged of zeros and an empty text.
        waiting->setActive(false);
        QVERIFY(waitDone(waiting));
        QCOMPARE(error.count(), 2);
        QCOMPARE(error.last(), (QVariantList{0, 0, QString()}));
        QCOMPARE(waiting->getError(code, description), 0);
    }

    // Two requests for one service resolve in the order they were made, whichever is refused.
    void requestsInOrder_data()
    {
        // Traces, starting from false. When nothing is refused, the display goes true then false.
        // When the first request is refused, the second is still waiting for false, so nothing is
        // put back and the result stays false. When the second is refused, the display returns to
        // the true the server took first, giving true, false, true.
        QTest::addColumn<int>("refused"); // 0 none, 1 the first, 2 the second
        QTest::addColumn<bool>("final");
        QTest::addColumn<QList<bool>>("shown");
        QTest::newRow("both taken") << 0 << false << QList<bool>{true, false};
        QTest::newRow("first refused") << 1 << false << QList<bool>{true, false};
        QTest::newRow("second refused") << 2 << true << QList<bool>{true, false, true};
    }
    void requestsInOrder()
    {
        QFETCH(int, refused);
        QFETCH(bool, final);
        QFETCH(QList<bool>, shown);
        QVERIFY(signIn());
        CallSettingsObject* acr = object(CallSettingsObject::AnonymousCallRejection);
        QSignalSpy active(acr, &CallSettingsObject::activeChanged);
        QSignalSpy done(acr, &CallSettingsObject::doneChanged);
        // The first answer comes after the second request was made.
        CallServicesDriver::setNextRequestDelays({30, 0});
        if (refused == 1)
            CallServicesDriver::failNextRequest(acr, 3);
        acr->setActive(true);
        if (refused == 2)
            CallServicesDriver::failNextRequest(acr, 3);
        acr->setActive(false);
        // Both requests are outstanding at the same time.
        QCOMPARE(CallServicesDriver::pendingRequests(acr).size(), 2);
        // Done goes false once at the first request and true once at the end. The second request
        // and the first answer add no emissions, which the final count of two confirms.
        QVERIFY(Harness::waitForSignals(done, 2));
        QCOMPARE(acr->getActive(), final);
        // The server's stored value must match what the service finally shows, including the value
        // put back after a refusal.
        QCOMPARE(CallServicesDriver::serverValue(m_session, QStringLiteral("callSettings/11"), QStringLiteral("active")),
                 QVariant(final));
        QList<bool> seen;
        for (const QList<QVariant>& emission : active)
            seen << emission.first().toBool();
        QCOMPARE(seen, shown);
        QCOMPARE(done.count(), 2);
    }

    // The server's own rules refuse what it cannot take.
    void serverRules_data()
    {
        // Each row names a service type, the setter to call and a value the simulated server's
        // rules refuse. Rings of 1 and 21 are both refused, while the demo data itself uses 4.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("forwarding on without number") << 4 << "active" << QVariant(true);
        QTest::newRow("letters in a number") << 2 << "number" << QVariant(QStringLiteral("55a1"));
        QTest::newRow("one ring") << 5 << "rings" << QVariant(1);
        QTest::newRow("21 rings") << 5 << "rings" << QVariant(21);
        QTest::newRow("remote office number with a space") << 6 << "remote" << QVariant(QStringLiteral("555 0100"));
    }
    void serverRules()
    {
        QFETCH(int, type);
        QFETCH(QString, call);
        QFETCH(QVariant, value);
        QVERIFY(signIn());
        CallSettingsObject* service = object(type);
        QSignalSpy error(service, &CallSettingsObject::errorChanged);
        // All four fields are recorded, because a refusal must leave every field as it was, not
        // only the one that was set.
        const QVariantMap before = {{QStringLiteral("active"), service->getActive()},
                                    {QStringLiteral("number"), service->getForwardToPhoneNumber()},
                                    {QStringLiteral("rings"), service->getNumberOfRings()},
                                    {QStringLiteral("remote"), service->getRemoteOfficeNumber()}};
        if (call == QLatin1String("active"))
            service->setActive(value.toBool());
        else if (call == QLatin1String("number"))
            service->setForwardToPhoneNumber(value.toString());
        else if (call == QLatin1String("rings"))
            service->setNumberOfRings(value.toInt());
        else
            service->setRemoteOfficeNumber(value.toString());
        QVERIFY(waitDone(service));
        QCOMPARE(error.count(), 1);
        // Every rule refusal reports 5 as its first error field.
        QCOMPARE(error.first().at(0).toInt(), 5);
        QCOMPARE(service->getActive(), before.value(QStringLiteral("active")).toBool());
        QCOMPARE(service->getForwardToPhoneNumber(), before.value(QStringLiteral("number")).toString());
        QCOMPARE(service->getNumberOfRings(), before.value(QStringLiteral("rings")).toInt());
        QCOMPARE(service->getRemoteOfficeNumber(), before.value(QStringLiteral("remote")).toString());
    }

    // Another device changes a value: announced at once, or learned at the next read.
    void changedElsewhere()
    {
        QVERIFY(signIn());
        CallSettingsObject* always = object(CallSettingsObject::CallForwardingAlways);
        QSignalSpy number(always, &CallSettingsObject::forwardToPhoneNumberChanged);
        // With four arguments the server announces the change, so the signal and the new number
        // are seen synchronously.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("callSettings/2"),
                                                   QStringLiteral("forwardToPhoneNumber"), QStringLiteral("777")));
        QCOMPARE(number.count(), 1);
        QCOMPARE(always->getForwardToPhoneNumber(), QStringLiteral("777"));

        // With the two extra arguments the change is stored but not announced, so the shown value
        // stays false until fetchServiceContent reads the service again.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("callSettings/2"), QStringLiteral("active"),
                                                   true, false));
        QCOMPARE(always->getActive(), false);
        m_session->callSettingsHandler()->fetchServiceContent(CallSettingsObject::CallForwardingAlways);
        QVERIFY(waitDone(always));
        QCOMPARE(always->getActive(), true);
    }

    // The session closing leaves no request waiting.
    void sessionClosingMidRequest()
    {
        QVERIFY(signIn());
        // Answers are held back, so both requests below are still pending when the session closes.
        CallServicesDriver::setHoldAnswers(true);
        CallSettingsObject* dnd = object(CallSettingsObject::DoNotDisturb);
        QSignalSpy done(dnd, &CallSettingsObject::doneChanged);
        SimultaneousRingController* ring = m_session->simultaneousRingController();
        QSignalSpy ringDone(ring, &SimultaneousRingController::doneChanged);
        dnd->setActive(true);
        ring->setActive(true);
        QVERIFY(!dnd->getDone());
        QVERIFY(!ring->getDone());
        // Shutting down ends pending requests synchronously. Done returns to true without a
        // further wait, and the unconfirmed true is dropped in favour of the earlier false.
        m_session->handleAboutToShutdown();
        QCOMPARE(done.count(), 2);
        QVERIFY(dnd->getDone());
        QCOMPARE(dnd->getActive(), false);
        QVERIFY(ring->getDone());
        QCOMPARE(ringDone.count(), 2);
    }

    // The services are read again after a reconnection, and announced again.
    void readyAgainAfterReconnection()
    {
        QVERIFY(signIn());
        QSignalSpy ready(m_session->callSettingsHandler(), &CallSettingsHandler::servicesReady);
        // Sub-session 0 goes through a reconnection; the handler reads its services again and
        // emits servicesReady exactly once.
        QVERIFY(Driver::setSubSessionReconnecting(0, true));
        QVERIFY(Driver::setSubSessionReconnecting(0, false));
        QVERIFY(Harness::waitForSignals(ready));
        QCOMPARE(ready.count(), 1);
    }

    // Simultaneous ring: numbers added, at most ten, and every answer reported.
    void simultaneousRing()
    {
        QVERIFY(signIn());
        SimultaneousRingController* ring = m_session->simultaneousRingController();
        // The tester checks the model's consistency through every insertion and removal below and
        // reports failures through QtTest.
        QAbstractItemModelTester tester(ring->getLocations(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* list = qobject_cast<Orbic::Controllers::SimultaneousRingDetailList*>(ring->getLocations());
        QVERIFY(list);
        QCOMPARE(list->list().size(), 2);
        // The object that the model gives for row 0 under this role is the same detail object that
        // the list holds first.
        QCOMPARE(ring->getLocations()->index(0, 0).data(259).value<QObject*>(), static_cast<QObject*>(list->list().first()));
        QSignalSpy ready(ring, &SimultaneousRingController::serviceStatusReady);
        QSignalSpy failed(ring, &SimultaneousRingController::operationFailed);

        // Adds the numbers +15550200 to +15550207, which with the two existing numbers reaches
        // ten.
        for (int i = 0; i < 8; ++i)
            ring->addNewLocation(QStringLiteral("+1555020%1").arg(i), true);
        QCOMPARE(list->list().size(), 2); // the numbers change with the answers only
        // One serviceStatusReady comes per accepted addition, and each answer inserts its row.
        QVERIFY(Harness::waitForSignals(ready, 8));
        QCOMPARE(list->list().size(), 10);
        QCOMPARE(list->list().last()->getActive(), true);

        // An eleventh number is refused with a 400 error, carried as the second operationFailed
        // argument, and the list stays at ten.
        ring->addNewLocation(QStringLiteral("+15550299"), false);
        QVERIFY(Harness::waitForSignals(failed));
        QCOMPARE(list->list().size(), 10);
        QCOMPARE(failed.first().at(1).value<Orbic::Vexa::VexaErrorInfo>().getCode(), 400);

        // Emptying a number removes it.
        QPointer<SimultaneousRingDetail> first = list->list().first();
        first->setPhoneNumber(QString());
        // The spy count is cumulative, so the removal is the ninth status.
        QVERIFY(Harness::waitForSignals(ready, 9));
        QCOMPARE(list->list().size(), 9);
        // QTRY polls because the object is destroyed after the status signal, not within it.
        QTRY_VERIFY(!first);

        // A change made elsewhere is reported as a new status.
        QVERIFY(CallServicesDriver::addSimultaneousRingNumberOnServer(m_session, QStringLiteral("+15550300")));
        QCOMPARE(ready.count(), 10);
        QCOMPARE(list->list().size(), 10);
    }

    // The switch of simultaneous ring needs a number on the server.
    void simultaneousRingNeedsANumber()
    {
        QVERIFY(signIn());
        SimultaneousRingController* ring = m_session->simultaneousRingController();
        // Each number is emptied, which removes it once the server answers, so the switch below
        // meets an empty list on the server.
        for (SimultaneousRingDetail* detail : qobject_cast<Orbic::Controllers::SimultaneousRingDetailList*>(
                 ring->getLocations())->list())
            detail->setPhoneNumber(QString());
        QSignalSpy failed(ring, &SimultaneousRingController::operationFailed);
        QSignalSpy active(ring, &SimultaneousRingController::activeChanged);
        ring->setActive(true);
        QVERIFY(Harness::waitForSignals(failed));
        QCOMPARE(ring->getActive(), false);
        // Two emissions: the true shown at once, then false when the server refuses.
        QCOMPARE(active.count(), 2);
    }

    // Anywhere: every operation reports its end; a refused save brings the location's server values back.
    void anywhere()
    {
        QVERIFY(signIn());
        CorvaneAnywhereController* anywhere = m_session->anywhereController();
        QAbstractItemModelTester tester(anywhere->getLocations(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* list = qobject_cast<Orbic::Controllers::CVALocationList*>(anywhere->getLocations());
        QCOMPARE(list->list().size(), 2);
        // The first location, Mobile, has the number +15550123, which is added again at 366 and
        // renamed at 400.
        CVALocation* mobile = list->list().first();
        QCOMPARE(mobile->getDescription(), QStringLiteral("Mobile"));
        QSignalSpy added(anywhere, &CorvaneAnywhereController::newLocationAdded);
        QSignalSpy deleted(anywhere, &CorvaneAnywhereController::locationDeleted);
        QSignalSpy succeeded(anywhere, &CorvaneAnywhereController::operationSucceeded);
        QSignalSpy failed(anywhere, &CorvaneAnywhereController::operationFailed);
        QSignalSpy changed(mobile, &CVALocation::locationChanged);

        // Adding a number that already exists is refused with 409, carried as the third
        // operationFailed argument, and no location is added.
        anywhere->addLocation(QStringLiteral("+15550123"), false);
        QVERIFY(Harness::waitForSignals(failed));
        QCOMPARE(failed.first().at(2).value<Orbic::Vexa::VexaErrorInfo>().getCode(), 409);
        QCOMPARE(added.count(), 0);

        anywhere->addLocation(QStringLiteral("+15550999"), true);
        QVERIFY(Harness::waitForSignals(succeeded));
        QCOMPARE(added.count(), 1);
        // newLocationAdded and operationSucceeded carry the same new location object.
        auto* fresh = added.first().first().value<CVALocation*>();
        QCOMPARE(succeeded.first().first().value<CVALocation*>(), fresh);
        QCOMPARE(fresh->getActive(), true);

        // Edits to a location stay local: locationChanged does not fire until a save is answered.
        mobile->setDescription(QStringLiteral("Cell"));
        mobile->setCorvaneCallControl(true);
        QCOMPARE(changed.count(), 0);
        // The refused save restores both the description and call control from the server and
        // emits locationChanged once for that restore.
        CallServicesDriver::failNextRequest(anywhere, 2);
        anywhere->saveLocationDetails(mobile, false, false);
        QVERIFY(Harness::waitForSignals(failed, 2));
        QCOMPARE(failed.last().first().value<CVALocation*>(), mobile);
        QCOMPARE(mobile->getDescription(), QStringLiteral("Mobile"));
        QCOMPARE(mobile->getCorvaneCallControl(), false);
        QCOMPARE(changed.count(), 1);

        // Only the description is set again, since call control has already returned to false.
        mobile->setDescription(QStringLiteral("Cell"));
        anywhere->saveLocationDetails(mobile, false, false);
        QVERIFY(Harness::waitForSignals(succeeded, 2));
        QCOMPARE(mobile->getDescription(), QStringLiteral("Cell"));
        QCOMPARE(changed.count(), 2);

        anywhere->removeLocation(fresh);
        QVERIFY(Harness::waitForSignals(deleted));
        QCOMPARE(list->list().size(), 2);

        // Another device renames a location and removes the other.
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(
            m_session, QStringLiteral("+15550123"), {{QStringLiteral("description"), QStringLiteral("Phone")}}));
        QCOMPARE(mobile->getDescription(), QStringLiteral("Phone"));
        QVERIFY(CallServicesDriver::removeAnywhereLocationOnServer(m_session, QStringLiteral("+15550456")));
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(list->list().size(), 1);
    }

    // Voicemail: values shown at once, refused ones return.
    void voicemail()
    {
        QVERIFY(signIn());
        Orbic::Services::VoicemailSettingsHandler* voicemail = m_session->voicemailSettingsHandler();
        QCOMPARE(voicemail->getNoAnswerNumberOfRings(), 4);
        QCOMPARE(voicemail->getDeliveryEmailAddress(), QStringLiteral("demo@halvor.example"));
        QSignalSpy rings(voicemail, &Orbic::Services::VoicemailSettingsHandler::noAnswerNumberOfRingsChanged);
        QSignalSpy done(voicemail, &Orbic::Services::VoicemailSettingsHandler::doneChanged);
        // One change is one false and true pair of doneChanged, which is why the counts step by
        // two.
        voicemail->setNoAnswerNumberOfRings(6);
        QVERIFY(Harness::waitForSignals(done, 2));
        QCOMPARE(voicemail->getNoAnswerNumberOfRings(), 6);
        // An address that is not valid is refused, the stored address returns, and the ring spy
        // gains no emission.
        voicemail->setDeliveryEmailAddress(QStringLiteral("not an address"));
        QVERIFY(Harness::waitForSignals(done, 4));
        QCOMPARE(voicemail->getDeliveryEmailAddress(), QStringLiteral("demo@halvor.example"));
        QCOMPARE(rings.count(), 1);
    }

    // The call-centre agent: the queues, then their names, then the end; a publication answers with its result.
    void callCenter()
    {
        QVERIFY(signIn());
        Orbic::Services::CallCenterAgentHandler* agent = m_session->callCenterAgentHandler();
        QVERIFY(agent->isServiceAssigned());
        QStringList order;
        QList<Orbic::Services::CallCenterAgentQueue*> queues;
        // The lambdas capture test locals by reference, and the recorded order proves the sequence
        // of the three signals.
        connect(agent, &Orbic::Services::CallCenterAgentHandler::callCenterQueuesParsed, this,
                [&](QList<Orbic::Services::CallCenterAgentQueue*> parsed) {
                    order << QStringLiteral("queues");
                    queues = parsed;
                });
        connect(agent, &Orbic::Services::CallCenterAgentHandler::callCenterAgentQueueNameReceived, this,
                [&](QString id, QString name) { order << id + QLatin1Char('=') + name; });
        QSignalSpy all(agent, &Orbic::Services::CallCenterAgentHandler::allQueueNamesReceived);
        connect(agent, &Orbic::Services::CallCenterAgentHandler::allQueueNamesReceived, this,
                [&]() { order << QStringLiteral("all"); });
        agent->fetchCallCenterAgentDetails();
        // The fetch answers later, so nothing is recorded while the call runs.
        QVERIFY(order.isEmpty());
        QVERIFY(Harness::waitForSignals(all));
        // Queue names arrive one signal per queue in queue order, an empty name included, and
        // allQueueNamesReceived comes only after the last one.
        QCOMPARE(order, (QStringList{QStringLiteral("queues"), QStringLiteral("sales@halvor.example=Sales"),
                                     QStringLiteral("support@halvor.example="), QStringLiteral("all")}));
        QCOMPARE(queues.size(), 2);
        QCOMPARE(queues.first()->getQueueName(), QString()); // names come one by one
        // The unavailable codes map a code to its label; "L" is used in the publication below.
        QCOMPARE(agent->getACDUnavailableCodes().value(QStringLiteral("L")), QStringLiteral("Lunch"));

        QSignalSpy published(agent, &Orbic::Services::CallCenterAgentHandler::callCenterAgentDataPublished);
        // The first queue is made unavailable before the queue list is published with the status
        // and code.
        queues.first()->setAvailable(false);
        agent->putCallCenterAgentDetails(QStringLiteral("Unavailable"), QStringLiteral("L"), queues);
        QVERIFY(Harness::waitForSignals(published));
        QCOMPARE(published.first().first().toBool(), true);
        // A successful publication updates the agent's current status and unavailable code.
        QCOMPARE(agent->getCurrentACDStatus(), QStringLiteral("Unavailable"));
        QCOMPARE(agent->getCurrentACDUnavailableCode(), QStringLiteral("L"));

        // With code "X" the publication is answered false.
        agent->putCallCenterAgentDetails(QStringLiteral("Unavailable"), QStringLiteral("X"), queues);
        QVERIFY(Harness::waitForSignals(published, 2));
        QCOMPARE(published.last().first().toBool(), false);
        // The test deletes the queue objects it received once the publications are over.
        qDeleteAll(queues);
    }

    // Availability rules pass through the transaction states; a refused or abandoned one ends in Failed.
    void presenceRules()
    {
        QVERIFY(signIn());
        using Handler = Orbic::Services::PresenceRulesHandler;
        // Built on the stack with no parent, so it is destroyed when the test returns.
        Handler handler(m_session, nullptr);
        // Resetting the model gives the four rules before any request is made.
        handler.resetModel();
        QCOMPARE(handler.getModel()->list().size(), 4);
        QList<int> states;
        // The state is recorded inside the signal, so the list holds each state in the order it
        // was reached.
        connect(&handler, &Handler::transactionStateChanged, this, [&]() { states << handler.transactionState(); });
        QSignalSpy changed(&handler, &Handler::transactionStateChanged);
        handler.requestPresenceRules();
        QVERIFY(Harness::waitForSignals(changed, 2));
        QCOMPARE(states, (QList<int>{Handler::GetPending, Handler::GetDone}));
        QCOMPARE(handler.getModel()->list().at(1)->action(), Orbic::Services::PresenceRulesData::ForwardTo);
        QCOMPARE(handler.getModel()->list().at(1)->param(), QStringLiteral("+15550123"));

        // ForwardTo on the first rule without a number is refused, so the set goes SetPending and
        // then Failed.
        handler.getModel()->list().first()->setAction(Orbic::Services::PresenceRulesData::ForwardTo);
        handler.setPresenceRules();
        QVERIFY(Harness::waitForSignals(changed, 4));
        QCOMPARE(states.mid(2), (QList<int>{Handler::SetPending, Handler::Failed}));

        // With a parameter the same rule is accepted, and the set ends in SetDone.
        handler.getModel()->list().first()->setParam(QStringLiteral("2200"));
        handler.setPresenceRules();
        QVERIFY(Harness::waitForSignals(changed, 6));
        QCOMPARE(states.last(), int(Handler::SetDone));

        // With answers held, the closing session moves the waiting request straight to Failed,
        // checked without a wait.
        CallServicesDriver::setHoldAnswers(true);
        handler.requestPresenceRules();
        m_session->handleAboutToShutdown();
        QCOMPARE(handler.transactionState(), Handler::Failed);
    }

    // The dial-shortcut controller reads the stored choice when it is told.
    void shortcutDialControllerIsTold()
    {
        // The user settings are pointed at the test data directory and written before the
        // controller exists.
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        settings.setValue(QStringLiteral("settings/highlightToCall/enabled"), true);
        settings.setValue(QStringLiteral("settings/highlightToCall/shortcut"), QStringLiteral("Ctrl+Shift+C"));
        Orbic::Services::ShortcutDialController controller;
        // Emitting the signal by hand makes the controller pass on the stored enabled flag and key
        // sequence. The driver records exactly one call with those two values.
        emit controller.shortcutKeySequenceChanged();
        const auto told = Driver::calls(QStringLiteral("Orbic::Services::ShortcutDialController::shortcutKeySequenceChanged"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().args, (QVariantList{true, QStringLiteral("Ctrl+Shift+C")}));
    }
};

// The test class is declared with Q_OBJECT inside this .cpp file, so its moc output is included
// right after the main macro.
HARNESS_TEST_MAIN(TestOrbicCallServices)
#include "tst_orbic_call_services.moc"
