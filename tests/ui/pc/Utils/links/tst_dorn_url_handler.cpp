// Invitation links: decoding, the room a link leads to, waiting for the session parts the room needs, joining
// once, and telling the user when the wait runs out.

#include "orbic_test_support.h"

#include "Dialogs/message_window.h"
#include "Utils/dorn_url_handler.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Services/Xmpp/XmppContactDataService.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/XmppSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/XmppDriver.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using Orbic::Testing::Driver;
using Orbic::Testing::XmppDriver;
using Utils::DornUrlHandler;
using Testing = Dialogs::MessageWindow::Testing;

namespace {

// Checks how the invitation-link handler turns a Base64 link into a room and decides when to join
// it. Each test builds a link the way the writer builds it and signs in through signIn. It moves
// sub-session and VuDevo readiness through Driver, then calls initialize. The tests watch four
// things: the createVuDevoSession signal, the calls Driver records, the log, and the boxes the
// message-window hooks record. Together these show the handler joining exactly once when all
// needed parts are ready, waiting otherwise, and giving up with a single box. init and cleanup
// reset delays, boxes and the fixture around every test.
const QString KAnnRoom = QStringLiteral("vudevo_ann.archer%halvor.example@conference.halvor.example");
// The tests expect a vCard request for ben.brook but not for ann.archer, whose room comes from the
// contact entry. So KBenRoom is reached through a vCard answer and KAnnRoom through the contact
// list.
const QString KBenRoom = QStringLiteral("vudevo_ben.brook%halvor.example@conference.halvor.example");
// The tests treat KOwnRoom as the user's own room. Joining it also waits for VuDevo readiness and
// yields a session with isOwnVuDevoSession true. signIn also stores it, Base64-encoded, as the
// confChat of cara.cole's vCard.
const QString KOwnRoom = QStringLiteral("vudevo_demo%halvor.example@conference.halvor.example");
// Driver records calls under these qualified names. Driver::calls filters by them to count joins
// and vCard requests and to read their arguments.
const QString KJoinCall = QStringLiteral("Orbic::Controllers::CommsSessionController::createVuDevoSession");
const QString KVCardCall = QStringLiteral("Orbic::Services::Xmpp::XmppContactDataService::requestVCard");

// A link as the invitation writer makes it: the non-empty parts, in order, joined by ";", in Base64.
QString link(const QString& call, const QString& chat, const QString& webcollab, const QString& jid = QString())
{
    // Empty values are dropped, so link("c1", "", "w1") encodes only call and webcollab. A link
    // with neither chat nor jid then names no room at all, which badLinksJoinNothing uses.
    QStringList parts;
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("call"), call}, {QStringLiteral("chat"), chat}, {QStringLiteral("webcollab"), webcollab},
        {QStringLiteral("jid"), jid}};
    for (const auto& value : values) {
        if (!value.second.isEmpty())
            parts << value.first + QStringLiteral("=\"") + value.second + QLatin1Char('"');
    }
    // Values go in without escaping, so control characters and quotes reach the handler exactly as
    // given. The UTF-8 bytes are Base64-encoded, and Latin-1 is enough to hold the Base64
    // alphabet.
    return QString::fromLatin1(parts.join(QLatin1Char(';')).toUtf8().toBase64());
}

// This is the argument order that both the join signal and the recorded createVuDevoSession call
// carry: call, chat, webcollab. The jid is never part of it.
QVariantList joinArgs(const QString& call, const QString& chat, const QString& webcollab)
{
    return {call, chat, webcollab};
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TestDornUrlHandler : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

public:
    TestDornUrlHandler()
        : OrbicTest::OrbicTestCase(false)
    {
    }

private:
    // Signs the demo user in; the sub-sessions stay unconnected until a test moves them.
    Orbic::Sessions::SessionManagerBase* signIn(bool sipEnabled = true, bool xmppEnabled = true)
    {
        // Works on a copy of the driver's data and writes it back whole with setData before the
        // Fixture is created, so the edited data is already in place when the fixture signs in.
        QJsonObject data = Driver::data();
        QJsonArray subSessions = data.value(QStringLiteral("subSessions")).toArray();
        for (int i = 0; i < subSessions.size(); ++i) {
            QJsonObject subSession = subSessions.at(i).toObject();
            const int type = subSession.value(QStringLiteral("type")).toInt();
            // Type 0 is the sub-session governed by sipEnabled and type 1 the one governed by
            // xmppEnabled. A sub-session of any other type keeps its own enabled flag.
            if (type == 0)
                subSession.insert(QStringLiteral("enabled"), sipEnabled);
            if (type == 1)
                subSession.insert(QStringLiteral("enabled"), xmppEnabled);
            // QJsonArray::at returns a copy, so the edited object must be stored back by index,
            // and the array put back into data afterwards.
            subSessions[i] = subSession;
        }
        data.insert(QStringLiteral("subSessions"), subSessions);
        QJsonArray vCards = data.value(QStringLiteral("vCards")).toArray();
        // Adds a vCard for cara.cole whose confChat is KOwnRoom in Base64. Rooms travel in vCards
        // in that encoding, as the answerVCard calls below show too.
        vCards.append(QJsonObject{{QStringLiteral("jid"), QStringLiteral("cara.cole@halvor.example")},
                                  {QStringLiteral("confChat"), QString::fromLatin1(KOwnRoom.toUtf8().toBase64())}});
        data.insert(QStringLiteral("vCards"), vCards);
        Driver::setData(data);
        // The fixture is kept in m_fixture so the session stays alive until cleanup resets it. The
        // returned pointer belongs to the fixture and must not be used after that.
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        return m_fixture->signedIn();
    }

    // Finds the wait timer among the handler's QObject children. It returns nullptr when no QTimer
    // child exists, which eachChangeRestartsTheWait checks before using it.
    static QTimer* timerOf(DornUrlHandler& handler) { return handler.findChild<QTimer*>(); }

    // Owns the signed-in fixture from signIn until cleanup. Every session pointer handed to a
    // handler lives only as long as this does.
    std::unique_ptr<OrbicTest::Fixture> m_fixture;

private slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        // Sign-in, sign-out and answer steps finish at once, while sub-session steps are held back
        // for 3600000 ms. Sub-sessions therefore never connect on their own during a test; they
        // move only through setSubSessionState.
        for (const char* kind : {"signinStep", "signoutStep", "answer"})
            Driver::setDelay(QString::fromLatin1(kind), 0);
        Driver::setDelay(QStringLiteral("subSessionStep"), 3600000);
        // Sends message boxes to the testing hooks so shownBoxes records them, and reset clears
        // anything a previous test left behind.
        Testing::enable();
        Testing::reset();
    }

    void cleanup()
    {
        // Every box still visible is closed before the reset, so no box from one test is counted
        // in the next. Only then are the hooks disabled and the fixture dropped.
        for (Dialogs::MessageWindow* box : Testing::visibleBoxes())
            Testing::answer(box, Testing::Answer::close());
        Testing::reset();
        Testing::enable(false);
        m_fixture.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    void decodesBase64OfUtf8_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("decoded");
        // The é makes the row fail unless the decoded bytes are read as UTF-8.
        const QString text = QStringLiteral("chat=\"r\u00e9union@conference.halvor.example\"");
        const QString base64 = QString::fromLatin1(text.toUtf8().toBase64());
        QTest::newRow("plain") << base64 << text;
        // Whitespace around the link is expected to be skipped. Characters outside the Base64
        // alphabet, inserted here after the first 4-character group, are skipped too. Input with
        // no Base64 in it, or none at all, decodes to an empty string.
        QTest::newRow("white space around") << QStringLiteral(" \t") + base64 + QStringLiteral("\n ") << text;
        QTest::newRow("characters outside the alphabet") << base64.left(4) + QStringLiteral("!*") + base64.mid(4) << text;
        QTest::newRow("nothing Base64 in it") << QStringLiteral("%%%%") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void decodesBase64OfUtf8()
    {
        QFETCH(QString, argument);
        QFETCH(QString, decoded);
        QCOMPARE(DornUrlHandler::decode(argument), decoded);
    }

    void readsValues_data()
    {
        QTest::addColumn<QString>("decoded");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // True only for the row where the handler must log that the value's closing quote is
        // missing.
        QTest::addColumn<bool>("quoteMissingLogged");
        const QString full = QStringLiteral("call=\"c1\";chat=\"room@conf\";webcollab=\"w1\";jid=\"ann@halvor\"");
        QTest::newRow("call") << full << "call" << "c1" << false;
        QTest::newRow("chat") << full << "chat" << "room@conf" << false;
        QTest::newRow("webcollab") << full << "webcollab" << "w1" << false;
        QTest::newRow("jid") << full << "jid" << "ann@halvor" << false;
        // Lookup is exact and case-sensitive on the key followed by =" and the first match wins.
        // The value runs to the next quote, so ; and = inside it are plain text. An unquoted
        // value, or a key in another case, yields an empty string without the missing-quote line.
        QTest::newRow("missing key") << QStringLiteral("call=\"c1\"") << "chat" << "" << false;
        QTest::newRow("missing closing quote") << QStringLiteral("chat=\"room@conf") << "chat" << "" << true;
        QTest::newRow("value without quotes") << QStringLiteral("chat=room@conf;") << "chat" << "" << false;
        QTest::newRow("key in other case") << QStringLiteral("CHAT=\"room@conf\"") << "chat" << "" << false;
        QTest::newRow("first occurrence wins") << QStringLiteral("chat=\"a\";chat=\"b\"") << "chat" << "a" << false;
        QTest::newRow("separators are plain text") << QStringLiteral("chat=\"a;b=c\"") << "chat" << "a;b=c" << false;
        QTest::newRow("empty value") << QStringLiteral("chat=\"\"") << "chat" << "" << false;
    }

    void readsValues()
    {
        QFETCH(QString, decoded);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, quoteMissingLogged);
        QCOMPARE(DornUrlHandler::getValue(decoded, key), value);
        // The log check uses the looked-up key, so every row with false also proves that no
        // missing-quote line was written for that key.
        QCOMPARE(log().contains(QStringLiteral("no closing quote after ") + key, 3), quoteMissingLogged);
    }

    void waitsForWhatTheRoomNeeds_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("webcollab");
        QTest::addColumn<bool>("sipEnabled");
        QTest::addColumn<bool>("xmppEnabled");
        QTest::addColumn<int>("sipState");
        QTest::addColumn<int>("xmppState");
        QTest::addColumn<bool>("vuDevoReady");
        QTest::addColumn<QString>("watched"); // sub-session types waited for
        QTest::addColumn<bool>("joined");
        QTest::addColumn<bool>("waiting");

        // In the state columns, 3 is ready and 2 is connecting, as the row names show; the state
        // of a disabled sub-session is not applied. A call part makes the handler watch type 0 and
        // a chat part type 1, disabled sub-sessions are not watched, and the user's own room also
        // needs VuDevo ready.
        QTest::newRow("all parts ready") << "c1" << KAnnRoom << "w1" << true << true << 3 << 3 << false << "0,1" << true << false;
        QTest::newRow("own room ready") << "c1" << KOwnRoom << "w1" << true << true << 3 << 3 << true << "0,1" << true << false;
        QTest::newRow("own room not ready") << "c1" << KOwnRoom << "" << true << true << 3 << 3 << false << "0,1" << false << true;
        QTest::newRow("SIP connecting") << "c1" << KAnnRoom << "" << true << true << 2 << 3 << false << "0,1" << false << true;
        QTest::newRow("chat only: XMPP alone") << "" << KAnnRoom << "" << true << true << 0 << 3 << false << "1" << true << false;
        QTest::newRow("chat only: XMPP connecting") << "" << KAnnRoom << "" << true << true << 3 << 2 << false << "1" << false << true;
        QTest::newRow("chat only, own room not ready") << "" << KOwnRoom << "" << true << true << 3 << 3 << false << "1" << false << true;
        QTest::newRow("SIP disabled") << "c1" << KAnnRoom << "" << false << true << 0 << 3 << false << "1" << true << false;
        QTest::newRow("XMPP disabled") << "c1" << KAnnRoom << "" << true << false << 3 << 0 << false << "0" << true << false;
        // With both sub-sessions disabled nothing is watched, and the join happens inside
        // initialize even though a webcollab part is present.
        QTest::newRow("both disabled") << "c1" << KAnnRoom << "w1" << false << false << 0 << 0 << false << "" << true << false;
    }

    void waitsForWhatTheRoomNeeds()
    {
        QFETCH(QString, call);
        QFETCH(QString, chat);
        QFETCH(QString, webcollab);
        QFETCH(bool, sipEnabled);
        QFETCH(bool, xmppEnabled);
        QFETCH(int, sipState);
        QFETCH(int, xmppState);
        QFETCH(bool, vuDevoReady);
        QFETCH(QString, watched);
        QFETCH(bool, joined);
        QFETCH(bool, waiting);

        Orbic::Sessions::SessionManagerBase* session = signIn(sipEnabled, xmppEnabled);
        QVERIFY(session);
        // Only enabled sub-sessions are moved; the driver is not asked to change the state of a
        // disabled one.
        if (sipEnabled)
            QVERIFY(Driver::setSubSessionState(0, sipState));
        if (xmppEnabled)
            QVERIFY(Driver::setSubSessionState(1, xmppState));
        QVERIFY(Driver::setVuDevoReady(vuDevoReady));
        // Forgets the calls made during sign-in and the state changes, so the join count below
        // reflects only what the handler does.
        Driver::clearCalls();

        DornUrlHandler handler(link(call, chat, webcollab));
        // The spy must exist before initialize, because when every part is already ready the join
        // signal is emitted inside initialize.
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);

        QStringList included;
        // Rebuilds the watched list from the log in log order. A line naming (0) counts as type 0
        // and any other line as type 1, so the order of the data column matters as well.
        for (const auto& record : log().matching(QStringLiteral("Subsession included: ")))
            included << (record.text.contains(QStringLiteral(" (0)  ready: ")) ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(included.join(QLatin1Char(',')), watched);
        QCOMPARE(joinSpy.size(), joined ? 1 : 0);
        QCOMPARE(handler.isWaiting(), waiting);
        QCOMPARE(handler.isFinished(), joined);
        if (joined) {
            QCOMPARE(joinSpy.first(), joinArgs(call, chat, webcollab));
            const QList<Orbic::Testing::Call> joins = Driver::calls(KJoinCall);
            QCOMPARE(joins.size(), 1);
            QCOMPARE(joins.first().args, joinArgs(call, chat, webcollab));
            // The join must reach the controller too: exactly one comms session, a VuDevo one,
            // marked as the user's own only for KOwnRoom.
            const auto sessions = session->commsSessionController()->commsList();
            QCOMPARE(sessions.size(), 1);
            QVERIFY(sessions.first()->isVuDevoSession());
            QCOMPARE(sessions.first()->isOwnVuDevoSession(), chat == KOwnRoom);
        } else {
            QVERIFY(Driver::calls(KJoinCall).isEmpty());
        }
    }

    void joinsWhenTheLastPartIsReady()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        // Only the type 0 sub-session is made ready. Type 1 stays unconnected because init holds
        // sub-session steps back, so the handler waits for it.
        QVERIFY(Driver::setSubSessionState(0, 3));
        DornUrlHandler handler(link(QStringLiteral("c1"), KAnnRoom, QString()));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        QVERIFY(handler.isWaiting());

        // A sub-session that leaves the connected state is waited for again.
        QVERIFY(Driver::setSubSessionState(0, 5));
        // Type 1 becoming ready while type 0 sits at 5 does not join. At each change all watched
        // parts must be at 3 together; readiness is not counted once per part.
        QVERIFY(Driver::setSubSessionState(1, 3));
        QCOMPARE(joinSpy.size(), 0);
        QVERIFY(handler.isWaiting());
        // The change that completes the set joins synchronously, within the setSubSessionState
        // call.
        QVERIFY(Driver::setSubSessionState(0, 3));
        QCOMPARE(joinSpy.size(), 1);
        QVERIFY(!handler.isWaiting());

        // Joined once: later changes do nothing.
        QVERIFY(Driver::setSubSessionState(1, 0));
        QVERIFY(Driver::setSubSessionState(1, 3));
        QCOMPARE(joinSpy.size(), 1);
        QCOMPARE(Driver::calls(KJoinCall).size(), 1);
    }

    void ownRoomJoinsWhenVuDevoIsReady()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(1, 3));
        QVERIFY(Driver::setVuDevoReady(false));
        // There is no call part, so only type 1 is watched and it is already at 3. The one thing
        // missing is VuDevo readiness for the user's own room.
        DornUrlHandler handler(link(QString(), KOwnRoom, QString()));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        QVERIFY(log().contains(QStringLiteral("is VuDevo: ")));
        QCOMPARE(joinSpy.size(), 0);
        // Turning VuDevo ready is enough to join, with no sub-session change involved.
        QVERIFY(Driver::setVuDevoReady(true));
        QCOMPARE(joinSpy.size(), 1);
    }

    void eachChangeRestartsTheWait()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        DornUrlHandler handler(link(QStringLiteral("c1"), KAnnRoom, QString()));
        // With 100000 ms the timer cannot fire during the test; the checks look only at how much
        // of the wait remains.
        handler.setWaitInterval(100000);
        handler.initialize(session);
        QTimer* timer = timerOf(handler);
        QVERIFY(timer && timer->isActive());
        // Each pair is (sub-session type, state). Before each change the loop waits until over
        // 1000 ms have run (remaining below 99000). Afterwards it requires remaining above 99000,
        // which only a restart gives. No change here readies both parts, so the timer is still
        // running after the last one.
        for (const auto& change : {qMakePair(0, 1), qMakePair(1, 2), qMakePair(0, 3)}) {
            QTRY_VERIFY_WITH_TIMEOUT(timer->remainingTime() < 99000, 10000);
            QVERIFY(Driver::setSubSessionState(change.first, change.second));
            QVERIFY(timer->isActive());
            QVERIFY2(timer->remainingTime() > 99000, qPrintable(QString::number(timer->remainingTime())));
        }
    }

    void timeoutTellsTheUser_data()
    {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("owner");
        QTest::newRow("owner in the contact list") << KAnnRoom << "Ann Archer";
        QTest::newRow("owner not in the contact list")
            << QStringLiteral("vudevo_zed.zane%halvor.example@conference.halvor.example") << "zed.zane@halvor.example";
        QTest::newRow("not a Vu Devo room") << QStringLiteral("room42@conference.halvor.example")
                                            << "room42@conference.halvor.example";
    }

    void timeoutTellsTheUser()
    {
        QFETCH(QString, chat);
        QFETCH(QString, owner);
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        DornUrlHandler handler(link(QStringLiteral("c1"), chat, QString()));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        // A 1 ms wait with neither sub-session connected, so the timer runs out on the first
        // event-loop turn that QTRY_COMPARE allows.
        handler.setWaitInterval(1);
        handler.initialize(session);
        // A row's expected name is the contact's display name when the owner is in the contact
        // list. For a vudevo_ room with an unknown owner it is the owner address the row gives;
        // for any other room it is the room address itself.
        QTRY_COMPARE(Testing::shownBoxes().size(), 1);

        const Testing::Shown shown = Testing::shownBoxes().first();
        QCOMPARE(shown.title, QStringLiteral("Failed to Join Room"));
        QCOMPARE(shown.text, QStringLiteral("Failed to join %1's room due to network connection issues. Please try "
                                            "again after the connection is restored").arg(owner));
        // The box is a plain notice: OK only, not modal, not waited for, not always on top and
        // without a parent. The handler's caller is therefore never blocked by it.
        QCOMPARE(shown.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        QVERIFY(!shown.neverAskAgainShown);
        QVERIFY(!shown.modal);
        QVERIFY(!shown.waitedFor);
        QVERIFY(!shown.alwaysOnTop);
        QVERIFY(shown.box && !shown.box->parentWidget());
        // After the timeout the handler counts as finished even though it never joined.
        QVERIFY(handler.isFinished());

        // Given up: the parts becoming ready later join nothing.
        QVERIFY(Driver::setSubSessionState(0, 3));
        QVERIFY(Driver::setSubSessionState(1, 3));
        QCOMPARE(joinSpy.size(), 0);
        QVERIFY(!handler.isWaiting());
        QVERIFY(Driver::calls(KJoinCall).isEmpty());
    }

    void jidLinkUsesTheOwnersRoom_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<bool>("xmppConnected");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("vCardAsked");
        const QString ann = QStringLiteral("ann.archer@halvor.example");
        const QString ben = QStringLiteral("ben.brook@halvor.example");
        // In each row, the room the link names differs from the expected one. With a jid present,
        // the owner's room wins: first from the contact entry with no vCard request, otherwise
        // from the owner's vCard. That vCard is requested only once XMPP is connected.
        QTest::newRow("owner's contact entry") << ann << true << KAnnRoom << false;
        QTest::newRow("owner's vCard") << ben << true << KBenRoom << true;
        QTest::newRow("owner's vCard once XMPP connects") << ben << false << KBenRoom << true;
        // The row expects the owner's vCard lookup to yield no room at all.
        QTest::newRow("owner without room") << QStringLiteral("zed.zane@halvor.example") << true << QString() << true;
    }

    void jidLinkUsesTheOwnersRoom()
    {
        QFETCH(QString, jid);
        QFETCH(bool, xmppConnected);
        QFETCH(QString, room);
        QFETCH(bool, vCardAsked);
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(0, 3));
        if (xmppConnected)
            QVERIFY(Driver::setSubSessionState(1, 3));
        Driver::clearCalls();

        // The room named in the link itself. It never appears in an expected join, because the
        // jid's room overrides it.
        const QString linkChat = QStringLiteral("vudevo_someone%halvor.example@conference.halvor.example");
        DornUrlHandler handler(link(QStringLiteral("c1"), linkChat, QStringLiteral("w1"), jid));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        QCOMPARE(handler.contactJid(), jid);
        if (!xmppConnected) {
            // No vCard request is made while XMPP is unconnected; connecting it is what triggers
            // the single request.
            QVERIFY(Driver::calls(KVCardCall).isEmpty());
            QVERIFY(Driver::setSubSessionState(1, 3));
        }
        QCOMPARE(Driver::calls(KVCardCall).size(), vCardAsked ? 1 : 0);
        if (vCardAsked)
            QCOMPARE(Driver::calls(KVCardCall).first().args, (QVariantList{jid, false}));
        if (room.isEmpty()) {
            // No room in the owner's vCard: the user is told at once, not left waiting.
            QTRY_COMPARE(Testing::shownBoxes().size(), 1);
            QCOMPARE(Testing::shownBoxes().first().title, QStringLiteral("Error Joining Room"));
            QCOMPARE(Testing::shownBoxes().first().text, jid + QStringLiteral("'s room is not available."));
            QCOMPARE(joinSpy.size(), 0);
            QVERIFY(!handler.isWaiting());
            QVERIFY(handler.isFinished());
            return;
        }
        // Awaited rather than checked at once, since the room may arrive with a vCard answer after
        // an event-loop turn.
        QVERIFY(Harness::waitForSignals(joinSpy));
        QCOMPARE(joinSpy.first(), joinArgs(QStringLiteral("c1"), room, QStringLiteral("w1")));
        // chat() reports the room actually joined, not the one the link named.
        QCOMPARE(handler.chat(), room);
    }

    void reconnectDoesNotJoinAgain()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(0, 3));
        // Call and chat known only through the vCard, which XMPP must fetch first.
        DornUrlHandler handler(link(QStringLiteral("c1"), QString(), QString(), QStringLiteral("ben.brook@halvor.example")));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        // Connecting XMPP triggers the one vCard request for ben.brook, and its answer supplies
        // KBenRoom.
        QVERIFY(Driver::setSubSessionState(1, 3));
        QVERIFY(Harness::waitForSignals(joinSpy));
        QCOMPARE(joinSpy.first(), joinArgs(QStringLiteral("c1"), KBenRoom, QString()));

        // XMPP drops and comes back: no new vCard request, no second join, no box.
        QVERIFY(Driver::setSubSessionState(1, 0));
        QVERIFY(Driver::setSubSessionState(1, 3));
        auto* xmpp = qobject_cast<Orbic::Sessions::XmppSession*>(session->xmppSession());
        QVERIFY(xmpp);
        // A late answer for the same jid that names a different room must neither change the
        // joined room nor cause a second join.
        QVERIFY(XmppDriver::answerVCard(xmpp->getXmppContactDataService(), QStringLiteral("ben.brook@halvor.example"),
                                        QString::fromLatin1(KAnnRoom.toUtf8().toBase64())));
        // Lets any queued handling of that answer run before the counts are checked.
        QCoreApplication::processEvents();
        QCOMPARE(Driver::calls(KVCardCall).size(), 1);
        QCOMPARE(joinSpy.size(), 1);
        QCOMPARE(handler.chat(), KBenRoom);
        QVERIFY(!handler.isWaiting());
    }

    void vCardRoomOfOwnWaitsForVuDevo()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(1, 3));
        QVERIFY(Driver::setVuDevoReady(false));
        // The link carries only cara.cole's jid, whose vCard signIn filled with KOwnRoom. The
        // resolved room is the user's own, so even with XMPP ready the join waits for VuDevo.
        DornUrlHandler handler(link(QString(), QString(), QString(), QStringLiteral("cara.cole@halvor.example")));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        // Retried, because the room arrives only with the vCard answer.
        QTRY_COMPARE(handler.chat(), KOwnRoom);
        QCOMPARE(joinSpy.size(), 0);
        QVERIFY(handler.isWaiting());
        QVERIFY(Driver::setVuDevoReady(true));
        QCOMPARE(joinSpy.size(), 1);
    }

    void vCardOfSomeoneElseIsIgnored()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(1, 3));
        // Stops the driver from answering vCard requests by itself, so the test decides which
        // answers arrive and in what order.
        XmppDriver::setVCardsNeverAnswer(true);
        DornUrlHandler handler(link(QString(), QString(), QString(), QStringLiteral("ben.brook@halvor.example")));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        auto* service = qobject_cast<Orbic::Sessions::XmppSession*>(session->xmppSession())->getXmppContactDataService();
        const QString annRoomBase64 = QString::fromLatin1(KAnnRoom.toUtf8().toBase64());
        // The first answer is for a jid other than the link's owner and must be ignored. The
        // owner's answer that follows, here naming KAnnRoom, is the one that joins.
        QVERIFY(XmppDriver::answerVCard(service, QStringLiteral("ann.archer@halvor.example"), annRoomBase64));
        QVERIFY(XmppDriver::answerVCard(service, QStringLiteral("ben.brook@halvor.example"), annRoomBase64));
        QVERIFY(Harness::waitForSignals(joinSpy));
        QCOMPARE(joinSpy.size(), 1);
        QCOMPARE(handler.chat(), KAnnRoom);
    }

    void secondLinkReplacesTheFirst()
    {
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        // This handler waits because no sub-session is ready yet.
        auto first = std::make_unique<DornUrlHandler>(link(QStringLiteral("c1"), KAnnRoom, QString()));
        first->initialize(session);
        QVERIFY(first->isWaiting());
        // The application deletes the waiting handler when a newer link arrives.
        first.reset();
        // After the first handler is deleted, readiness changes must produce one join with the
        // second link's arguments and nothing from the first.
        DornUrlHandler second(link(QString(), KBenRoom, QString()));
        QSignalSpy joinSpy(&second, &DornUrlHandler::createVuDevoSession);
        second.initialize(session);
        QVERIFY(Driver::setSubSessionState(0, 3));
        QVERIFY(Driver::setSubSessionState(1, 3));
        QCOMPARE(joinSpy.size(), 1);
        const QList<Orbic::Testing::Call> joins = Driver::calls(KJoinCall);
        QCOMPARE(joins.size(), 1);
        QCOMPARE(joins.first().args, joinArgs(QString(), KBenRoom, QString()));
    }

    void waitsForTheSession()
    {
        DornUrlHandler handler(link(QString(), KAnnRoom, QString()));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        // Without a session nothing is read yet: chat stays empty, no wait starts, and the wait
        // interval keeps its default of 20000 ms.
        handler.initialize(nullptr);
        QVERIFY(handler.chat().isEmpty());
        QVERIFY(!handler.isWaiting());
        QCOMPARE(handler.waitInterval(), 20000);

        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(1, 3));
        // Calling initialize again with a signed-in session and XMPP ready joins at once, since
        // the link has no call part.
        handler.initialize(session);
        QCOMPARE(joinSpy.size(), 1);
        // The same session handed over again joins nothing more.
        handler.initialize(session);
        QCOMPARE(joinSpy.size(), 1);
        QCOMPARE(Driver::calls(KJoinCall).size(), 1);
    }

    void badLinksJoinNothing_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("logged");
        // Each row pairs a refused link with the log text that must explain it. The causes are
        // undecodable Base64, a missing quote, no chat or jid (call or webcollab alone names no
        // room), control characters, over-long input, and addresses that fail isValidAddress.
        QTest::newRow("broken Base64") << QStringLiteral("%%%%") << "Invitation link could not be decoded";
        QTest::newRow("missing quote")
            << QString::fromLatin1(QByteArrayLiteral("call=\"c1\";chat=\"room@conf").toBase64())
            << "no closing quote after chat";
        QTest::newRow("unknown keys") << QString::fromLatin1(QByteArrayLiteral("room=\"r\";owner=\"o\"").toBase64())
                                      << "Invitation link names no room";
        QTest::newRow("call only: no room") << link(QStringLiteral("c1"), QString(), QString())
                                            << "Invitation link names no room";
        QTest::newRow("share only: no room") << link(QString(), QString(), QStringLiteral("w1"))
                                             << "Invitation link names no room";
        QTest::newRow("newline in the room")
            << link(QString(), QStringLiteral("room@conference.halvor.example\n2026-01-01 forged line"), QString())
            << "its chat holds control characters: room@conference.halvor.example\\n2026-01-01 forged line";
        QTest::newRow("control character in the call")
            << link(QStringLiteral("c\x01"), KAnnRoom, QString()) << "its call holds control characters: c\\u0001";
        QTest::newRow("direction override in the owner")
            << link(QString(), QString(), QString(), QStringLiteral("ann\u202e@halvor.example"))
            << "its jid holds control characters: ann\\u202e@halvor.example";
        // 1100 'r' plus the 26-character domain gives 1126 characters, over the 1023 limit for a
        // part.
        QTest::newRow("over-long room name")
            << link(QString(), QString(1100, QLatin1Char('r')) + QStringLiteral("@conference.halvor.example"), QString())
            << "its chat has 1126 characters, more than 1023";
        // The whole argument is refused by length before decoding. 9000 'A' would otherwise be
        // valid Base64.
        QTest::newRow("over-long link") << QString(9000, QLatin1Char('A'))
                                        << "Invitation link refused: 9000 characters, more than 8192";
        QTest::newRow("room without a domain") << link(QString(), QStringLiteral("lobby"), QString())
                                               << "the room is not a valid address: lobby";
        QTest::newRow("room with a blank") << link(QString(), QStringLiteral("my room@conference.halvor.example"), QString())
                                           << "the room is not a valid address: my room@";
        QTest::newRow("owner with a resource")
            << link(QString(), QString(), QString(), QStringLiteral("ann@halvor.example/desk"))
            << "the room owner is not a valid address: ann@halvor.example/desk";
    }

    void badLinksJoinNothing()
    {
        QFETCH(QString, argument);
        QFETCH(QString, logged);
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        // Both parts are made ready first, so a missing join can only come from the link itself,
        // never from waiting.
        QVERIFY(Driver::setSubSessionState(0, 3));
        QVERIFY(Driver::setSubSessionState(1, 3));
        DornUrlHandler handler(argument);
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.initialize(session);
        QVERIFY(log().contains(logged, 3));
        QCOMPARE(joinSpy.size(), 0);
        QVERIFY(!handler.isWaiting());
        QVERIFY(Driver::calls(KJoinCall).isEmpty());
        // The user hears that the link leads nowhere, once.
        QTRY_COMPARE(Testing::shownBoxes().size(), 1);
        QCOMPARE(Testing::shownBoxes().first().title, QStringLiteral("Failed to Join Room"));
        QCOMPARE(Testing::shownBoxes().first().text,
                 QStringLiteral("The invitation link is damaged or names no room, so no room can be joined with it."));
        QVERIFY(handler.isFinished());
        // Nothing that arrives later revives it.
        QVERIFY(Driver::setSubSessionState(1, 0));
        // XMPP dropping and returning must not start a join or show a second box.
        QVERIFY(Driver::setSubSessionState(1, 3));
        QCOMPARE(joinSpy.size(), 0);
        QCOMPARE(Testing::shownBoxes().size(), 1);
        // No line of the log is forged by what the link carries.
        for (const auto& record : log().matching(QString()))
            QVERIFY2(!record.text.contains(QLatin1Char('\n')), qPrintable(record.text));
    }

    void logsLinkTextEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << QStringLiteral("chat=\"r\u00e9union@c\"") << QStringLiteral("chat=\"r\u00e9union@c\"");
        QTest::newRow("newline and return") << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
        QTest::newRow("backslash stays readable") << QStringLiteral("a\\nb") << QStringLiteral("a\\\\nb");
        QTest::newRow("escape and bell") << QStringLiteral("\x1b[2J\x07") << QStringLiteral("\\u001b[2J\\u0007");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\\u2028b");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + QStringLiteral("x") << QStringLiteral("\\ud800x");
        QTest::newRow("emoji kept") << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
        // Text over the limit keeps its first 300 characters and ends with the full length, so
        // 5000 'x' log as 300 'x' followed by ... (5000 characters).
        QTest::newRow("long text cut") << QString(5000, QLatin1Char('x'))
                                       << QString(300, QLatin1Char('x')) + QStringLiteral("... (5000 characters)");
    }

    void logsLinkTextEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(DornUrlHandler::loggable(text), logged);
    }

    void checksAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        // Accepted addresses have one @ with a non-empty user and domain, and the user may hold
        // non-ASCII letters. Refused are blanks, quotes, a /resource, a port, empty or trailing
        // domain labels, underscores in the domain, NUL, and more than 1023 characters.
        QTest::newRow("Vu Devo room") << KAnnRoom << true;
        QTest::newRow("plain") << QStringLiteral("ann.archer@halvor.example") << true;
        QTest::newRow("non-ASCII user") << QStringLiteral("r\u00e9union@conference.halvor.example") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no at") << QStringLiteral("room") << false;
        QTest::newRow("no user") << QStringLiteral("@halvor.example") << false;
        QTest::newRow("no domain") << QStringLiteral("room@") << false;
        QTest::newRow("two ats") << QStringLiteral("a@b@halvor.example") << false;
        QTest::newRow("blank") << QStringLiteral("a b@halvor.example") << false;
        QTest::newRow("quote") << QStringLiteral("a\"b@halvor.example") << false;
        QTest::newRow("resource") << QStringLiteral("a@halvor.example/x") << false;
        QTest::newRow("port") << QStringLiteral("a@halvor.example:5222") << false;
        QTest::newRow("domain double dot") << QStringLiteral("a@halvor..example") << false;
        QTest::newRow("domain trailing dot") << QStringLiteral("a@halvor.example.") << false;
        QTest::newRow("domain underscore") << QStringLiteral("a@hal_vor.example") << false;
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("@halvor.example") << false;
        const QString domain = QStringLiteral("@halvor.example");
        // The domain part is 15 characters, so the local parts are 1008 and 1009 'a', giving
        // exactly 1023 and 1024 characters.
        QTest::newRow("longest") << QString(1023 - domain.size(), QLatin1Char('a')) + domain << true;
        QTest::newRow("too long") << QString(1024 - domain.size(), QLatin1Char('a')) + domain << false;
    }

    void checksAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(DornUrlHandler::isValidAddress(address), valid);
    }

    // The owner's vCard never comes: the wait runs out like any other and tells the user.
    void unansweredVCardEndsTheWait()
    {
        // There is no call part, so only XMPP is watched and it is ready. The one thing missing is
        // the owner's room, which never arrives because vCards go unanswered.
        Orbic::Sessions::SessionManagerBase* session = signIn();
        QVERIFY(session);
        QVERIFY(Driver::setSubSessionState(1, 3));
        XmppDriver::setVCardsNeverAnswer(true);
        DornUrlHandler handler(link(QString(), QString(), QString(), QStringLiteral("zed.zane@halvor.example")));
        QSignalSpy joinSpy(&handler, &DornUrlHandler::createVuDevoSession);
        handler.setWaitInterval(1);
        handler.initialize(session);
        QTRY_COMPARE(Testing::shownBoxes().size(), 1);
        QCOMPARE(Testing::shownBoxes().first().title, QStringLiteral("Failed to Join Room"));
        // With no room and no contact entry known, the message names the owner's jid.
        QCOMPARE(Testing::shownBoxes().first().text,
                 QStringLiteral("Failed to join zed.zane@halvor.example's room due to network connection issues. "
                                "Please try again after the connection is restored"));
        QVERIFY(handler.isFinished());
        QCOMPARE(joinSpy.size(), 0);
    }
};

// Provides main for the test binary. The .moc include after it is needed because this .cpp file
// declares a Q_OBJECT class.
HARNESS_TEST_MAIN(TestDornUrlHandler)
#include "tst_dorn_url_handler.moc"
