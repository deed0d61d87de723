// Calls of the simulated provider as the program meets them: an incoming call and what answering, declining and
// hanging up do to it and its session, the confirmation a second call needs, the calls in progress, the provider's
// own calls to the user from its data, the address parsers, and the media engine's sounds.

#include "orbic_test_support.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/FilePlayer.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/MediaEngine/MediaHandlerBase.h>
#include <Orbic/Testing/CommsDriver.h>
#include <Orbic/Utils/PhoneNumberParser.h>
#include <Orbic/Utils/SipUriParser.h>

#include <QJsonArray>
#include <QPointer>

#include <memory>

using Orbic::Controllers::CommunicationSession;
using Orbic::MediaEngine::CallBasePtr;
using Orbic::Testing::CommsDriver;
using Orbic::Testing::Driver;

class TestOrbicCalls : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;

    Orbic::Controllers::CommsSessionController* controller() const { return m_session->commsSessionController(); }

private slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        QVERIFY(m_session);
    }

    void cleanup()
    {
        m_fixture.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // Drives a simulated incoming call for contact 101 through the driver, then checks what the
    // controllers report: one sessionCreated, one incomingCall from the call controller, and a
    // session whose call is alerting and can be found again by its call id.
    void incomingCallIsAnnounced()
    {
        QSignalSpy created(controller(), &Orbic::Controllers::CommsSessionController::sessionCreated);
        QSignalSpy ready(controller(), &Orbic::Controllers::CommsSessionController::sessionReady);
        QSignalSpy announced(m_session->sipCallController(), &Orbic::MediaEngine::CallControllerBase::incomingCall);
        Orbic::Testing::IncomingCall setup;
        setup.contactId = 101;
        CommunicationSession* session = CommsDriver::incomingCall(m_session, setup);
        QVERIFY(session);
        QCOMPARE(created.count(), 1);
        // The second argument of sessionCreated is expected to be true for a session the other
        // side started; the provider-driven test below checks the same argument.
        QCOMPARE(created.first().at(1).toBool(), true);
        // A session the other side started waits for the user: it is never announced ready.
        QCOMPARE(ready.count(), 0);
        QCOMPARE(announced.count(), 1);
        QVERIFY(session->callActive());
        QVERIFY(session->getCall()->isAlerting());
        QCOMPARE(session->getState(), 2u);
        QCOMPARE(controller()->getSessionForCall(session->getCall()->getCallId()), session);
        // The number comes from the contact the setup named, since only contactId was set.
        QCOMPARE(session->getCall()->getPhoneNumber(), QStringLiteral("+15550101"));
    }

    // Each row names a slot to invoke on the call, the call state it should settle in, and whether
    // the session should then be destroyed. Both ways of accepting end in InACall and keep the
    // session; decline and close end in Disconnected and remove it.
    void answersOfTheUser_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("sessionGoes");
        QTest::newRow("accept") << "accept" << int(CallBasePtr::InACall) << false;
        QTest::newRow("audio only") << "acceptAudioOnly" << int(CallBasePtr::InACall) << false;
        QTest::newRow("decline") << "decline" << int(CallBasePtr::Disconnected) << true;
        QTest::newRow("close") << "close" << int(CallBasePtr::Disconnected) << true;
    }
    void answersOfTheUser()
    {
        QFETCH(QString, answer);
        QFETCH(int, state);
        QFETCH(bool, sessionGoes);
        Orbic::Testing::IncomingCall setup;
        setup.contactId = 102;
        // A QPointer so the test can tell when the session object has been deleted.
        QPointer<CommunicationSession> session = CommsDriver::incomingCall(m_session, setup);
        // The test's own handle keeps the call while the session lets it go.
        const Orbic::MediaEngine::Call call = session->getCall();
        QSignalSpy opened(session.data(), &CommunicationSession::opened);
        QSignalSpy aboutToGo(session.data(), &CommunicationSession::aboutToBeDestroyed);
        // The slot is invoked by its name from the row; invokeMethod returns false when no
        // invokable of that name exists, so a misspelled row fails here.
        QVERIFY(QMetaObject::invokeMethod(call.Ptr(), answer.toLatin1().constData()));
        // Answered later, never inside the call that asked.
        QCOMPARE(call->getCallState(), CallBasePtr::WaitingForUs);
        // QTRY_COMPARE spins the event loop until the state matches or its timeout runs out.
        QTRY_COMPARE(int(call->getCallState()), state);
        // opened fires exactly once for an accepted call and never for a refused one.
        QCOMPARE(opened.count(), state == CallBasePtr::InACall ? 1 : 0);
        if (sessionGoes)
            QTRY_COMPARE(aboutToGo.count(), 1);
        else
            QVERIFY(controller()->commsList().contains(session));
        // The driver records each call by its qualified name, for example
        // "Orbic::MediaEngine::CallBasePtr::decline"; exactly one such record is expected.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::CallBasePtr::") + answer).size(), 1);
    }

    // A first call is accepted and becomes active. Accepting a second one does not take effect:
    // confirmIncomingCall names the new call first and the active call second, and the new call
    // stays WaitingForUs until cbCallConfirmed. After that the new call talks, the first is on
    // hold, and both remain in the controller's list.
    void secondCallNeedsConfirmation()
    {
        QSignalSpy active(m_session->sipCallController(), &Orbic::MediaEngine::CallControllerBase::activeCalls);
        Orbic::Testing::IncomingCall setup;
        setup.contactId = 101;
        CommunicationSession* first = CommsDriver::incomingCall(m_session, setup);
        first->getCall()->acceptAudioOnly();
        QTRY_COMPARE(first->getCall()->getCallState(), CallBasePtr::InACall);
        QTRY_COMPARE(active.count(), 1);
        // The first argument of the first activeCalls signal is true once a call is in progress.
        QCOMPARE(active.first().first().toBool(), true);

        QSignalSpy confirm(m_session->sipCallController(), &Orbic::MediaEngine::CallControllerBase::confirmIncomingCall);
        // The same setup is reused, with only the contact changed.
        setup.contactId = 102;
        CommunicationSession* second = CommsDriver::incomingCall(m_session, setup);
        second->getCall()->acceptAudioOnly();
        // waitForSignals fails the check if confirmIncomingCall does not arrive.
        QVERIFY(Harness::waitForSignals(confirm));
        QCOMPARE(confirm.first().at(0).value<Orbic::MediaEngine::Call>().Ptr(), second->getCall().Ptr());
        QCOMPARE(confirm.first().at(1).value<Orbic::MediaEngine::Call>().Ptr(), first->getCall().Ptr());
        QCOMPARE(second->getCall()->getCallState(), CallBasePtr::WaitingForUs);
        second->getCall()->cbCallConfirmed();
        QTRY_COMPARE(second->getCall()->getCallState(), CallBasePtr::InACall);
        QCOMPARE(first->getCall()->getCallState(), CallBasePtr::OnHold);
        // Holding does not end the first call, so two calls are counted.
        QCOMPARE(m_session->sipCallController()->getCalls().size(), 2);
    }

    // Creates an outgoing call to contact 101 and expects ringing to be seen while the call is
    // still Calling, then opened once the delayed answer arrives.
    void outgoingCallRingsThenIsAnswered()
    {
        Driver::setDelay(QStringLiteral("callAnswer"), 50);
        // With zero delays switched off, the configured callAnswer delay applies, so ringing can
        // be observed before the answer.
        Driver::setZeroDelays(false);
        Driver::setDelay(QStringLiteral("answer"), 0);
        CommunicationSession* session = nullptr;
        int ringing = 0;
        int ringingState = -1;
        // createCall returns no session, so the session is caught when it is created, and its
        // ringing signal is hooked up at that moment to count rings and record the call state.
        connect(controller(), &Orbic::Controllers::CommsSessionController::sessionCreated, this,
                [&](CommunicationSession* created, bool) {
                    session = created;
                    connect(created, &CommunicationSession::ringing, this, [&](Orbic::MediaEngine::Call call) {
                        ++ringing;
                        ringingState = call->getCallState();
                    });
                });
        controller()->createCall({Orbic::Contacts::ContactPtr(m_session->contactsManager()->getContact(101))},
                                 Orbic::Contacts::Properties::Key(0), Orbic::Actions::Action::Call);
        QTRY_VERIFY(session);
        QTRY_COMPARE(ringing, 1);
        QCOMPARE(ringingState, int(CallBasePtr::Calling));
        // The spy is made after ringing has been seen, because opened comes only once the answer
        // delay has passed.
        QSignalSpy opened(session, &CommunicationSession::opened);
        QVERIFY(Harness::waitForSignals(opened));
        QCOMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);
    }

    // Gives the driver data with one scripted incoming call for contact 103 and switches scripted
    // calls on, then signs in again with a new fixture so that the script applies. The call
    // arrives alerting, and with nobody answering, its session goes away on its own.
    void providerCallsTheUserFromItsData()
    {
        // Reset and zero delays come first, so the data inserted next is built on the driver's
        // built-in data.
        Driver::reset();
        Driver::setZeroDelays(true);
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("incomingCalls"),
                    QJsonArray{QJsonObject{{"contactId", 103}, {"afterSeconds", 0}, {"ringSeconds", 1},
                                           {"talkSeconds", 1}}});
        Driver::setData(data);
        CommsDriver::setScriptedCalls(true);
        // The assignment replaces the fixture that init made, which destroys it, and m_session is
        // taken from the new one.
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        QVERIFY(m_session);
        // The spy is made after sign-in, and waitForSignals then waits for the scripted call to
        // come in.
        QSignalSpy created(controller(), &Orbic::Controllers::CommsSessionController::sessionCreated);
        QVERIFY(Harness::waitForSignals(created));
        QCOMPARE(created.first().at(1).toBool(), true);
        // The first signal argument is the session. It is held in a QPointer because the test
        // waits for it to be deleted.
        QPointer<CommunicationSession> session = created.first().first().value<CommunicationSession*>();
        QCOMPARE(qobject_cast<Orbic::Contacts::IContact*>(session->getContact())->getId(), 103);
        QVERIFY(session->getCall()->isAlerting());
        // Nobody answers: the caller gives up after its ring time, and the session goes.
        QTRY_VERIFY_WITH_TIMEOUT(session.isNull(), 5000);
    }

    // The same kind of scripted entry, but scripted calls are not switched on, so no session may
    // appear.
    void scriptedCallsStayQuietUnderTheDriver()
    {
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("incomingCalls"), QJsonArray{QJsonObject{{"contactId", 103}, {"afterSeconds", 0}}});
        Driver::setData(data);
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        // qWait spins the event loop for 100 ms, which gives a call with afterSeconds 0 a chance
        // to show up if it were going to.
        QTest::qWait(100);
        QVERIFY(controller()->commsList().isEmpty());
    }

    // In the matchable form the display name, the scheme and the parameters such as ";user=phone"
    // are dropped, the host is lowercased and %40 is decoded to "@". The name is the quoted
    // display name if there is one, otherwise the user part; a tel number is its own name, and an
    // empty address gives empty strings.
    void addressParsers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("matchable");
        QTest::addColumn<QString>("name");
        QTest::newRow("name-addr") << "\"Ann Archer\" <sip:2011@Halvor.Example;user=phone>" << "2011@halvor.example"
                                   << "Ann Archer";
        QTest::newRow("bare") << "sip:ann%40home@halvor.example" << "ann@home@halvor.example" << "ann@home";
        QTest::newRow("tel") << "tel:+15550101" << "+15550101" << "+15550101";
        QTest::newRow("user@host") << "bob@halvor.example" << "bob@halvor.example" << "bob";
        QTest::newRow("nothing") << "" << "" << "";
    }
    void addressParsers()
    {
        QFETCH(QString, address);
        QFETCH(QString, matchable);
        QFETCH(QString, name);
        // Both parser methods are called on a const object, so they must not change it.
        const Orbic::Utils::SipUriParser parser(nullptr);
        QCOMPARE(parser.matchableUri(address), matchable);
        QCOMPARE(parser.displayNameFromUri(address), name);
    }

    // Spaces, parentheses and dashes around digits with a leading plus sign are accepted. Four
    // digits are valid and two are not; these cases do not settle three. Letters and an empty
    // string are invalid.
    void phoneNumbers()
    {
        using Orbic::Utils::PhoneNumberParser;
        QVERIFY(PhoneNumberParser::isValidPhoneNumber(QStringLiteral("+1 (555) 010-1")));
        QVERIFY(PhoneNumberParser::isValidPhoneNumber(QStringLiteral("2011")));
        QVERIFY(!PhoneNumberParser::isValidPhoneNumber(QStringLiteral("12")));
        QVERIFY(!PhoneNumberParser::isValidPhoneNumber(QStringLiteral("Ann Archer")));
        QVERIFY(!PhoneNumberParser::isValidPhoneNumber(QString()));
    }

    // The engine is reached through its static m_This. A player for a file that cannot be read
    // must refuse to play. Switching the engine off through the driver clears m_This, and
    // switching it on sets it again, so later tests find the engine in place.
    void soundsOfTheMediaEngine()
    {
        Orbic::MediaEngine::MediaHandlerBase* engine = Orbic::MediaEngine::MediaHandlerBase::m_This;
        QVERIFY(engine);
        Orbic::MediaEngine::IMediaHandlerAudio* audio = engine->GetMediaHandlerAudio();
        QVERIFY(audio);
        std::unique_ptr<Orbic::MediaEngine::FilePlayer> player(audio->createFilePlayer(QStringLiteral("/nowhere.wav")));
        // A file that cannot be read does not start.
        QVERIFY(!player->play(false));
        QVERIFY(!player->isPlaying());
        QVERIFY(CommsDriver::setMediaEngine(false));
        QVERIFY(!Orbic::MediaEngine::MediaHandlerBase::m_This);
        QVERIFY(CommsDriver::setMediaEngine(true));
        QVERIFY(Orbic::MediaEngine::MediaHandlerBase::m_This);
    }
};

// HARNESS_TEST_MAIN provides main for this test case. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
HARNESS_TEST_MAIN(TestOrbicCalls)
#include "tst_orbic_calls.moc"
