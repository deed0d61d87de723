// The core stand-in's side of invitation links: sub-session kinds, room addresses, vCards with conference chats,
// the owner's room on contacts and the joining of a Vu Devo room.

#include "orbic_test_support.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Services/Xmpp/XmppContactDataService.h>
#include <Orbic/Services/Xmpp/XmppJidValidator.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SipSession.h>
#include <Orbic/Sessions/XmppSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/XmppDriver.h>

#include <QXmppAdditions.h>

#include <QSignalSpy>
#include <QTest>

using Orbic::Services::Xmpp::XmppContactDataService;
using Orbic::Services::Xmpp::XmppJidValidator;
using Orbic::Testing::Driver;

namespace {

// The signed-in user's room. The "chat only, own room" row expects isOwnVuDevoSession to be true
// for it.
const QString KOwnRoom = QStringLiteral("vudevo_demo%halvor.example@conference.halvor.example");

} // namespace

// Every test that needs a session builds its own local Fixture, so no state carries across tests.
class TestXmppRoomServices : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Null when the XMPP sub-session is not an XmppSession. Otherwise it is whatever the session
    // returns, which the tests below show is null until the sub-session connects.
    static XmppContactDataService* serviceOf(Orbic::Sessions::SessionManagerBase* session)
    {
        auto* xmpp = qobject_cast<Orbic::Sessions::XmppSession*>(session->xmppSession());
        return xmpp ? xmpp->getXmppContactDataService() : nullptr;
    }

private slots:
    void roomAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("roomType");
        QTest::addColumn<QString>("ownerForType1");
        QTest::addColumn<QString>("ownerForType2");
        QTest::newRow("Vu Devo room") << "vudevo_ann.archer%halvor.example@conference.halvor.example" << 2 << ""
                                      << "ann.archer@halvor.example";
        QTest::newRow("Vu Devo room, user part only") << "vudevo_ann.archer%halvor.example" << 2 << ""
                                                      << "ann.archer@halvor.example";
        QTest::newRow("group chat") << "groupchat_ben.brook%halvor.example@conference.halvor.example" << 1
                                    << "ben.brook@halvor.example" << "";
        // Without a "%" the owner comes back as the bare name "cara".
        QTest::newRow("owner without domain") << "vudevo_cara@conference.halvor.example" << 2 << "" << "cara";
        QTest::newRow("plain room") << "room42@conference.halvor.example" << 0 << "" << "";
        // The prefix with no name after it counts as a plain room.
        QTest::newRow("prefix alone") << "vudevo_@conference.halvor.example" << 0 << "" << "";
        QTest::newRow("empty") << "" << 0 << "" << "";
    }

    void roomAddresses()
    {
        QFETCH(QString, address);
        QFETCH(int, roomType);
        QFETCH(QString, ownerForType1);
        QFETCH(QString, ownerForType2);
        const XmppJidValidator validator;
        QCOMPARE(validator.getRoomType(address), roomType);
        QCOMPARE(validator.getRoomJidPart(address, 1), ownerForType1);
        QCOMPARE(validator.getRoomJidPart(address, 2), ownerForType2);
        // Part kind 0 is empty for every row.
        QVERIFY(validator.getRoomJidPart(address, 0).isEmpty());
    }

    void subSessionsHaveTheirKinds()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QVERIFY(qobject_cast<Orbic::Sessions::SipSession*>(session->sipSession()));
        QVERIFY(qobject_cast<Orbic::Sessions::XmppSession*>(session->xmppSession()));
        // The casts tell the kinds apart, and a sub-session never passes as another kind.
        QVERIFY(!qobject_cast<Orbic::Sessions::SipSession*>(session->xmppSession()));
        QVERIFY(!qobject_cast<Orbic::Sessions::XmppSession*>(session->vexaSession()));
        QCOMPARE(session->sipSession()->getType(), int(Orbic::Sessions::SubSession::SIP));
        QCOMPARE(session->xmppSession()->getType(), int(Orbic::Sessions::SubSession::XMPP));
    }

    void contactDataServiceNeedsAConnection()
    {
        // Sign-in and answers complete at once, while the sub-session step delay is set so large
        // that the XMPP sub-session never advances by itself during the test. Only
        // setSubSessionState moves it.
        Driver::setZeroDelays(false);
        for (const char* kind : {"signinStep", "answer"})
            Driver::setDelay(QString::fromLatin1(kind), 0);
        Driver::setDelay(QStringLiteral("subSessionStep"), 3600000);
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QVERIFY(!serviceOf(session));
        // The service is expected after state 3 and gone again after state 5, so it follows the
        // sub-session's state.
        QVERIFY(Driver::setSubSessionState(1, 3));
        QVERIFY(serviceOf(session));
        QVERIFY(Driver::setSubSessionState(1, 5));
        QVERIFY(!serviceOf(session));
    }

    void vCardsCarryConferenceChats_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("room");
        QTest::newRow("vCard with a room") << "ben.brook@halvor.example"
                                           << "vudevo_ben.brook%halvor.example@conference.halvor.example";
        QTest::newRow("vCard without a room") << "ann.archer@halvor.example" << "";
        QTest::newRow("unknown user") << "nobody@halvor.example" << "";
    }

    void vCardsCarryConferenceChats()
    {
        QFETCH(QString, jid);
        QFETCH(QString, room);
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        // Waits until the sub-session is connected and the service exists.
        QTRY_VERIFY(serviceOf(session));
        XmppContactDataService* service = serviceOf(session);
        QSignalSpy answers(service, &XmppContactDataService::vCardReceived);
        QVERIFY(service->requestVCard(jid, false));
        QCOMPARE(answers.size(), 0); // answered later, never inside the request
        // The answer arrives through the event loop.
        QVERIFY(Harness::waitForSignals(answers));
        QCOMPARE(answers.first().at(0).toString(), jid);
        const QXmppVCardIq vCard = answers.first().at(1).value<QXmppVCardIq>();
        // confChat holds base64 text; decoded as UTF-8 it gives the room address, or an empty
        // string when there is no room.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(QXmppAdditions::confChat(vCard).toUtf8())), room);
        // The driver records calls under their qualified name. Exactly one call is expected, with
        // the same arguments.
        const QList<Orbic::Testing::Call> requests =
            Driver::calls(QStringLiteral("Orbic::Services::Xmpp::XmppContactDataService::requestVCard"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().args, (QVariantList{jid, false}));
    }

    void vCardsCanStayUnanswered()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QTRY_VERIFY(serviceOf(session));
        XmppContactDataService* service = serviceOf(session);
        QSignalSpy answers(service, &XmppContactDataService::vCardReceived);
        // The never-answer switch holds only for the request made while it is on. The second
        // request is made after it is turned off and gets its answer.
        Orbic::Testing::XmppDriver::setVCardsNeverAnswer(true);
        QVERIFY(service->requestVCard(QStringLiteral("ben.brook@halvor.example"), false));
        Orbic::Testing::XmppDriver::setVCardsNeverAnswer(false);
        QVERIFY(service->requestVCard(QStringLiteral("ann.archer@halvor.example"), true));
        QVERIFY(Harness::waitForSignals(answers));
        // Events that are still queued are processed, yet there is only one answer, so the first
        // request stays unanswered.
        QCoreApplication::processEvents();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().at(0).toString(), QStringLiteral("ann.archer@halvor.example"));
        // Both requests are recorded, whether answered or not.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Services::Xmpp::XmppContactDataService::requestVCard")).size(), 2);
    }

    void ownersRoomIsAContactProperty()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Contacts::IContact* ann = session->contactsManager()->getContactByJid(QStringLiteral("ann.archer@halvor.example"));
        QVERIFY(ann);
        QCOMPARE(ann->getProperty(Orbic::Contacts::Properties::ChatRoomAddress).toString(),
                 QStringLiteral("vudevo_ann.archer%halvor.example@conference.halvor.example"));
        Orbic::Contacts::IContact* ben = session->contactsManager()->getContactByJid(QStringLiteral("ben.brook@halvor.example"));
        QVERIFY(ben);
        // Ben's property is empty here, although his vCard carries a room in the vCard test.
        QVERIFY(ben->getProperty(Orbic::Contacts::Properties::ChatRoomAddress).toString().isEmpty());
    }

    void joiningCreatesTheRoomSession_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("own");
        // Flags are expected from getState as given. A call object exists exactly when the call
        // string is non-empty.
        QTest::newRow("call and chat") << "c1" << "vudevo_ann.archer%halvor.example@conference.halvor.example" << 11u << false;
        QTest::newRow("chat only, own room") << "" << KOwnRoom << 9u << true;
        QTest::newRow("call only") << "c1" << "" << 10u << false;
    }

    void joiningCreatesTheRoomSession()
    {
        QFETCH(QString, call);
        QFETCH(QString, chat);
        QFETCH(uint, flags);
        QFETCH(bool, own);
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Controllers::CommsSessionController* controller = session->commsSessionController();
        QSignalSpy created(controller, &Orbic::Controllers::CommsSessionController::sessionCreated);
        // The way the program reaches it: by signature.
        QVERIFY(QMetaObject::invokeMethod(controller, "createVuDevoSession", Q_ARG(QString, call), Q_ARG(QString, chat),
                                          Q_ARG(QString, QStringLiteral("w1"))));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createVuDevoSession")).first().args,
                 (QVariantList{call, chat, QStringLiteral("w1")}));
        // Nothing is awaited, so sessionCreated has to be emitted inside the call.
        QCOMPARE(created.size(), 1);
        auto* comms = created.first().at(0).value<Orbic::Controllers::CommunicationSession*>();
        QVERIFY(comms);
        QCOMPARE(comms->getState(), flags);
        QVERIFY(comms->isVuDevoSession());
        QCOMPARE(comms->isOwnVuDevoSession(), own);
        QCOMPARE(comms->getCall().Ptr() != nullptr, !call.isEmpty());
        if (!chat.isEmpty()) {
            QVERIFY(comms->getChat());
            QCOMPARE(comms->getChat()->getRoomJid(), chat);
            QVERIFY(comms->getChat()->isVuDevoChat());
        }
    }

    void emptyJoinCreatesNothing()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QSignalSpy created(session->commsSessionController(), &Orbic::Controllers::CommsSessionController::sessionCreated);
        // With both call and chat empty, no session is created and no signal is emitted.
        session->commsSessionController()->createVuDevoSession(QString(), QString(), QStringLiteral("w1"));
        QCOMPARE(created.size(), 0);
    }
};

HARNESS_TEST_MAIN(TestXmppRoomServices)
#include "tst_xmpp_room_services.moc"
