// The session of a signed-in user: its sub-sessions and their model, the Vu Devo controller, the communications
// database, password changes, and raising its signals through the driver.

#include "orbic_test_support.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SessionModel.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Vexa/VexaErrorInfo.h>
#include <Orbic/VuDevo/Controller.h>

#include <harness/test_case.h>

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using Orbic::Sessions::SessionManagerBase;
using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;

// Records each delivered signal as one string in events, so a test can compare the exact order of
// arrivals. Its slots are plain slots because the tests connect them with string-based SIGNAL/SLOT
// macros.
class SubSessionWatcher : public QObject
{
    Q_OBJECT

public:
    // One entry per delivered signal, in arrival order. Tests either compare the whole list or
    // filter it by a sub-session's type name.
    QStringList events;

public slots:
    // Gives "type:stateName", for example "SIP:Connected", using the same name table that
    // sessionStateNames checks.
    void stateChanged(const Orbic::Sessions::SubSession* subSession, Orbic::Sessions::SubSession::State state)
    {
        events << subSession->typeName() + QLatin1Char(':') + SubSession::sessionStateToString(state);
    }
    void sessionSubSessionStateChanged(Orbic::Sessions::SessionManagerBase* session,
                                       const Orbic::Sessions::SubSession* subSession,
                                       Orbic::Sessions::SubSession::State state)
    {
        events << QStringLiteral("%1/%2:%3")
                      .arg(session ? session->userName() : QStringLiteral("null"), subSession->typeName())
                      .arg(int(state));
    }
    // The bool goes through the integer arg overload, so callId 7 with accepted true is recorded
    // as "call:7:1".
    void callStarting(int callId, bool accepted) { events << QStringLiteral("call:%1:%2").arg(callId).arg(accepted); }
};

// Each private slot is one test. Every test builds its own Fixture or client, so no session
// outlives the test that opened it.
class TestOrbicSession : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    // Checks that no sub-session has left None when sessionOpened fires. Each sub-session must
    // then pass through Initialized, Connecting and Connected, in that order.
    void subSessionsConnectOnlyAfterOpening()
    {
        OrbicTest::Fixture f;
        QVERIFY(f.initialize());
        QStringList statesAtOpening;
        // Captures the state names at the very moment the session opens, before any later
        // transition can change them.
        QObject::connect(f.client.get(), &Orbic::Client::sessionOpened, f.client.get(),
                         [&statesAtOpening](SessionManagerBase& session) {
                             for (int type = 0; type < 3; ++type)
                                 statesAtOpening << session.subSession(type)->stateName();
                         });
        SubSessionWatcher watcher;
        // The watcher is attached as soon as the session reports Connecting. The test expects
        // Initialized to be the first recorded state, so these connections must exist before any
        // sub-session leaves None.
        QObject::connect(f.client.get(), &Orbic::Client::sessionStateChange, &watcher,
                         [&watcher](SessionManagerBase* session, SessionManagerBase::State state) {
                             if (state == SessionManagerBase::Connecting) {
                                 for (int type = 0; type < 3; ++type)
                                     QObject::connect(session->subSession(type),
                                                      SIGNAL(stateChanged( const Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State )),
                                                      &watcher,
                                                      SLOT(stateChanged(const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)));
                             }
                         });
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        // The relay's opened signal marks that sign-in has produced a session. Without this wait,
        // currentSession could still be empty.
        QVERIFY(Harness::waitForSignals(opened));
        QCOMPARE(statesAtOpening, (QStringList{"None", "None", "None"}));

        SessionManagerBase* session = f.client->currentSession();
        QTRY_VERIFY(session->sipSession()->getState() == SubSession::Connected
                    && session->xmppSession()->getState() == SubSession::Connected
                    && session->vexaSession()->getState() == SubSession::Connected);
        // Events from the three sub-sessions interleave. Filtering on "type:" checks each
        // sub-session's own order without depending on how the three interleave.
        for (const QString& type : {QStringLiteral("SIP"), QStringLiteral("XMPP"), QStringLiteral("Vexa")}) {
            const QStringList own = watcher.events.filter(type + QLatin1Char(':'));
            QCOMPARE(own, (QStringList{type + ":Initialized", type + ":Connecting", type + ":Connected"}));
        }
        QCOMPARE(session->sipSession()->currentHost(), QStringLiteral("sip.halvor.example"));
        QCOMPARE(session->xmppSession()->currentHost(), QStringLiteral("xmpp.halvor.example"));
        QVERIFY(session->sipSession()->isStarted());
        // The integer index maps 0 to SIP, 1 to XMPP and 2 to Vexa. Index 3 has no sub-session and
        // yields null.
        QCOMPARE(session->subSession(0), session->sipSession());
        QCOMPARE(session->subSession(1), session->xmppSession());
        QCOMPARE(session->subSession(2), session->vexaSession());
        QVERIFY(!session->subSession(3));
        QVERIFY(session->xmppClient());
    }

    // The session re-emits each sub-session state change together with itself. Direct and queued
    // receivers must see the same sequence.
    void sessionRelaysSubSessionStates()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        SubSessionWatcher direct;
        SubSessionWatcher queued;
        const char* signal = SIGNAL(subSessionStateChanged(Orbic::Sessions::SessionManagerBase*,
                                                           const Orbic::Sessions::SubSession*,
                                                           Orbic::Sessions::SubSession::State));
        const char* slot = SLOT(sessionSubSessionStateChanged(Orbic::Sessions::SessionManagerBase*,
                                                              const Orbic::Sessions::SubSession*,
                                                              Orbic::Sessions::SubSession::State));
        QVERIFY(QObject::connect(session, signal, &direct, slot));
        QVERIFY(QObject::connect(session, signal, &queued, slot, Qt::QueuedConnection));
        // Nine events are three sub-sessions times three states each (Initialized, Connecting,
        // Connected).
        QTRY_COMPARE(direct.events.size(), 9);
        QTRY_COMPARE(queued.events.size(), 9);
        // A queued connection delays delivery but must not reorder or drop entries, so both lists
        // match once both have nine.
        QCOMPARE(queued.events, direct.events);
        // State 3 is Connected, as the state name table shows.
        QVERIFY(direct.events.contains(QStringLiteral("demo@halvor.example/XMPP:3")));

        // Setting the same state again reports nothing.
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connected));
        // The driver call still succeeds, but the state is unchanged, so no event is added.
        QCOMPARE(direct.events.size(), 9);
        // Disconnecting is state 4, so the new last entry ends in ":4".
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Disconnecting));
        QCOMPARE(direct.events.last(), QStringLiteral("demo@halvor.example/XMPP:4"));
        // There is no sub-session of type 7. The driver reports failure instead of emitting
        // anything.
        QVERIFY(!Driver::setSubSessionState(7, SubSession::Connected));
    }

    // The VuDevo controller must not be ready at sign-in. It becomes ready only once the XMPP
    // sub-session is connected.
    void vuDevoBecomesReadyWithTheChatConnection()
    {
        OrbicTest::Fixture f;
        QVERIFY(f.initialize());
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        SessionManagerBase* session = f.client->currentSession();
        Orbic::VuDevo::Controller* controller = session->vudevoController();
        QVERIFY(controller);
        QVERIFY(!controller->isReady());
        SubSession::State xmppStateWhenReady = SubSession::None;
        // Reads the XMPP state inside the vuDevoReady handler. This proves readiness is signalled
        // no earlier than the chat connection, not merely at some point after it.
        QObject::connect(controller, &Orbic::VuDevo::Controller::vuDevoReady, controller,
                         [&]() { xmppStateWhenReady = session->xmppSession()->getState(); });
        QSignalSpy ready(controller, &Orbic::VuDevo::Controller::vuDevoReady);
        QSignalSpy connected(session->xmppSession(), &SubSession::connected);
        QVERIFY(Harness::waitForSignals(ready));
        QCOMPARE(xmppStateWhenReady, SubSession::Connected);
        QCOMPARE(connected.count(), 1);
        QVERIFY(controller->isReady());

        // Setting ready when it is already set emits nothing. Clearing it and setting it again
        // emits once more, so the count goes from 1 to 2.
        QVERIFY(Driver::setVuDevoReady(true));
        QCOMPARE(ready.count(), 1);
        QVERIFY(Driver::setVuDevoReady(false));
        QVERIFY(!controller->isReady());
        QVERIFY(Driver::setVuDevoReady(true));
        QCOMPARE(ready.count(), 2);

        // The driver records the call with its room argument. Starting VuDevo in a room does not
        // make that room a VuDevo chat.
        controller->startVuDevo(QStringLiteral("room@conference.halvor.example"));
        controller->preferencesChanged();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::VuDevo::Controller::startVuDevo")).first().args,
                 QVariantList{QStringLiteral("room@conference.halvor.example")});
        QVERIFY(!controller->isVuDevoChat(QStringLiteral("room@conference.halvor.example")));
    }

    // The data is changed before the Fixture is built, so the session reads the vuDevoChats list
    // at sign-in.
    void vuDevoChatsComeFromTheData()
    {
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("vuDevoChats"), QJsonArray{QStringLiteral("vudevo-demo@conference.halvor.example")});
        Driver::setData(data);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        // The lookup uses different letter case from the stored entry and still matches. An empty
        // name never matches.
        QVERIFY(session->vudevoController()->isVuDevoChat(QStringLiteral("VuDevo-Demo@conference.halvor.example")));
        QVERIFY(!session->vudevoController()->isVuDevoChat(QString()));
    }

    // Ids at the top of the int range in the provider's data neither overflow nor collide with ids handed out later.
    void idsAtTheTopOfTheRange()
    {
        // Both the group and the contact use INT_MAX as id. The group also uses it as its order,
        // so the next id or order cannot simply be the largest plus one.
        const int top = std::numeric_limits<int>::max();
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("groups"),
                    QJsonArray{QJsonObject{{"id", top}, {"name", "Top"}, {"order", top}}});
        data.insert(QStringLiteral("contacts"),
                    QJsonArray{QJsonObject{{"id", top}, {"displayName", "Topmost"}, {"jid", "top@halvor.example"},
                                           {"groups", QJsonArray{top}}}});
        Driver::setData(data);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Contacts::Contacts* store = session->contactsManager().Ptr();
        QVERIFY(store->getContact(top));

        // Passing -1 leaves the id to the store. The id assigned on add must be positive and
        // distinct from INT_MAX, so it cannot be INT_MAX + 1 wrapped around to a negative value.
        Orbic::Contacts::IContact* added = store->createContact(-1);
        QVERIFY(store->addContact(added, true, false));
        QVERIFY(added->getId() > 0 && added->getId() != top);
        Orbic::Contacts::GroupPtr group = store->addGroup(QStringLiteral("Below"));
        QVERIFY(group);
        QVERIFY(group->getId() > 0 && group->getId() != top);
        // A new group's order must also stay positive even though the existing group's order is
        // INT_MAX.
        QVERIFY(group->getOrder() > 0);
    }

    // A made-up list after ids and orders near the top of int: its ids and orders end at the top instead of
    // overflowing, so fewer come, each with an id of its own.
    void generatedContactsAfterTheTopOfTheRange_data()
    {
        // Each row gives the contact id and group id placed in the data, and how many of the fifty
        // requested contacts should be added.
        QTest::addColumn<int>("contactId");
        QTest::addColumn<int>("groupId");
        QTest::addColumn<int>("expected");
        const int top = std::numeric_limits<int>::max();
        // With a contact at INT_MAX - 10, only the ten ids INT_MAX - 9 through INT_MAX lie above
        // it. So ten of the fifty arrive.
        QTest::newRow("a contact ten below the top") << top - 10 << 7 << 10;
        QTest::newRow("a contact at the top") << top << 7 << 50;
        QTest::newRow("a group and its order at the top") << 101 << top << 50;
    }
    void generatedContactsAfterTheTopOfTheRange()
    {
        QFETCH(int, contactId);
        QFETCH(int, groupId);
        QFETCH(int, expected);
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("groups"),
                    QJsonArray{QJsonObject{{"id", groupId}, {"name", "High"}, {"order", groupId}}});
        data.insert(QStringLiteral("contacts"),
                    QJsonArray{QJsonObject{{"id", contactId}, {"displayName", "High"}, {"jid", "high@halvor.example"}}});
        // Drops any generatedContacts entry from the data, so the load below is the only source of
        // made-up contacts.
        data.remove(QStringLiteral("generatedContacts"));
        Driver::setData(data);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Contacts::Contacts* store = session->contactsManager().Ptr();
        // Waits until the contact from the data is in the store, so "before" counts it.
        QTRY_VERIFY(store->getContact(contactId));
        const int before = store->contacts().size();
        // The return value is how many contacts were added. The next check compares it with the
        // store's actual growth.
        QCOMPARE(Driver::loadGeneratedContacts(store, 50, 3), expected);
        QCOMPARE(store->contacts().size(), before + expected);
        // Collecting ids into a set finds duplicates. The set size equals the contact count only
        // if every id is distinct.
        QSet<int> ids;
        for (const Orbic::Contacts::IContact* contact : store->contacts()) {
            QVERIFY(contact->getId() > 0);
            ids.insert(contact->getId());
        }
        QCOMPARE(ids.size(), store->contacts().size());
        for (const Orbic::Contacts::GroupPtr& group : store->getGroups())
            QVERIFY(group->getId() > 0);
    }

    // The data lists SIP as enabled and XMPP as disabled. Only SIP should connect.
    void disabledSubSessionStaysIdle()
    {
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("subSessions"),
                    QJsonArray{QJsonObject{{"type", 0}, {"enabled", true}, {"host", "sip"}},
                               QJsonObject{{"type", 1}, {"enabled", false}, {"host", "xmpp"}}});
        Driver::setData(data);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QTRY_COMPARE(session->sipSession()->getState(), SubSession::Connected);
        QVERIFY(!session->xmppSession()->isEnabled());
        QVERIFY(!session->vexaSession()->isEnabled()); // no entry: not part of this session
        // start on a disabled sub-session must not change its state, even after ten passes of the
        // event loop.
        QSignalSpy changes(session->xmppSession(), &SubSession::stateChanged);
        session->xmppSession()->start();
        for (int pass = 0; pass < 10; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(session->xmppSession()->getState(), SubSession::None);
        // XMPP never connects here, and VuDevo readiness follows the chat connection, so the
        // controller stays not ready.
        QVERIFY(!session->vudevoController()->isReady());
    }

    // stop and start change nothing before they return. Their state changes arrive through the
    // event loop.
    void stopAndStartAnswerLater()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        SubSession* sip = session->sipSession();
        QTRY_COMPARE(sip->getState(), SubSession::Connected);
        QSignalSpy changes(sip, &SubSession::stateChanged);
        sip->stop();
        // No change is emitted synchronously by stop.
        QCOMPARE(changes.count(), 0);
        QTRY_COMPARE(sip->getState(), SubSession::None);
        // Two changes arrive, the first being Disconnecting. The host is then cleared and the
        // sub-session no longer counts as started.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(1).value<SubSession::State>(), SubSession::Disconnecting);
        QVERIFY(sip->currentHost().isEmpty());
        QVERIFY(!sip->isStarted());

        sip->start();
        // start likewise emits nothing before returning. Three more changes bring the total to
        // five once Connected is reached.
        QCOMPARE(changes.count(), 2);
        QTRY_COMPARE(sip->getState(), SubSession::Connected);
        QCOMPARE(changes.count(), 5);
        // The driver logs each call once, so one stop and one start are recorded.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Sessions::SubSession::stop")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Sessions::SubSession::start")).size(), 1);
    }

    // Sign-out must bring every sub-session back to None before sessionClosed fires. The slot
    // reads all three states at that moment.
    void signOutEndsEverySubSessionBeforeClosing()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QTRY_COMPARE(session->vexaSession()->getState(), SubSession::Connected);
        QStringList statesAtClose;
        QObject::connect(f.client.get(), &Orbic::Client::sessionClosed, f.client.get(),
                         [&statesAtClose](SessionManagerBase& closed) {
                             for (int type = 0; type < 3; ++type)
                                 statesAtClose << closed.subSession(type)->stateName();
                         });
        QSignalSpy xmpp(session->xmppSession(), &SubSession::stateChanged);
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QCOMPARE(statesAtClose, (QStringList{"None", "None", "None"}));
        // XMPP emits exactly two changes during sign-out, and the first is Disconnecting.
        QCOMPARE(xmpp.count(), 2);
        QCOMPARE(xmpp.at(0).at(1).value<SubSession::State>(), SubSession::Disconnecting);
    }

    // The session reports reconnection only when its overall state flips: when the first
    // sub-session starts reconnecting and when the last one stops.
    void reconnectionIsReportedOncePerChange()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QTRY_COMPARE(session->vexaSession()->getState(), SubSession::Connected);
        QSignalSpy reconnection(session, &SessionManagerBase::reconnectionStateChanged);
        QSignalSpy finished(session, &SessionManagerBase::reconnectingFinished);

        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, true));
        QCOMPARE(session->sipSession()->getState(), SubSession::Reconnecting);
        QVERIFY(session->sipSession()->reconnectionActive());
        // A second sub-session starting to reconnect does not emit again, so the count stays 1
        // with the argument true.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::XMPP, true));
        QCOMPARE(reconnection.count(), 1);
        QCOMPARE(reconnection.first().at(0).value<SessionManagerBase*>(), session);
        QCOMPARE(reconnection.first().at(1).toBool(), true);

        // SIP has stopped reconnecting but XMPP still is. Nothing is emitted and
        // reconnectingFinished has not fired.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, false));
        QCOMPARE(reconnection.count(), 1);
        QCOMPARE(finished.count(), 0);
        // The last reconnecting sub-session stops. reconnectionStateChanged fires with false,
        // reconnectingFinished fires once, and XMPP is back to Connected.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::XMPP, false));
        QCOMPARE(reconnection.count(), 2);
        QCOMPARE(reconnection.last().at(1).toBool(), false);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(session->xmppSession()->getState(), SubSession::Connected);
    }

    void sessionModelFollowsSubSessions()
    {
        OrbicTest::Fixture f;
        QVERIFY(f.initialize());
        std::unique_ptr<QAbstractItemModelTester> tester;
        std::unique_ptr<QSignalSpy> dataChanged;
        // The model tester and the dataChanged spy are attached inside sessionOpened, so they
        // observe the model from its first change onward.
        QObject::connect(f.client.get(), &Orbic::Client::sessionOpened, f.client.get(),
                         [&tester, &dataChanged](SessionManagerBase& session) {
                             tester.reset(new QAbstractItemModelTester(
                                 session.sessionModel(), QAbstractItemModelTester::FailureReportingMode::QtTest));
                             dataChanged.reset(new QSignalSpy(session.sessionModel(), &QAbstractItemModel::dataChanged));
                         });
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        SessionManagerBase* session = f.client->currentSession();
        Orbic::Sessions::SessionModel* model = session->sessionModel();
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 3);
        const QHash<int, QByteArray> roles = model->roleNames();
        // key returns -1 when no role has that name, which would then fail the comparison with
        // SubSessionRole.
        const int subSessionRole = roles.key("subSession", -1);
        QCOMPARE(subSessionRole, int(Orbic::Sessions::SessionModel::SubSessionRole));

        QTRY_COMPARE(session->vexaSession()->getState(), SubSession::Connected);
        // The three rows each go through the sub-session states, so at least nine dataChanged
        // signals are expected.
        QVERIFY(dataChanged->count() >= 9);
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = model->index(row, 0);
            QObject* object = model->data(index, subSessionRole).value<QObject*>();
            auto* subSession = qobject_cast<SubSession*>(object);
            QVERIFY(subSession);
            // Row order follows the sub-session type: row 0 is SIP, row 1 XMPP, row 2 Vexa.
            QCOMPARE(subSession->getType(), row);
            QCOMPARE(model->data(index, Orbic::Sessions::SessionModel::StateRole).toInt(), int(SubSession::Connected));
            // The display text is the type name, a colon and the state name, for example "SIP:
            // Connected".
            QCOMPARE(model->data(index).toString(), subSession->typeName() + QStringLiteral(": Connected"));
            QCOMPARE(model->data(index, Orbic::Sessions::SessionModel::HostRole).toString(), subSession->currentHost());
        }
        const int before = dataChanged->count();
        // A single state change emits exactly one dataChanged, for the row of that sub-session.
        // Vexa is row 2.
        QVERIFY(Driver::setSubSessionState(SubSession::Vexa, SubSession::Disconnecting));
        QCOMPARE(dataChanged->count(), before + 1);
        QCOMPARE(dataChanged->last().at(0).value<QModelIndex>().row(), 2);

        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        // The spy and tester are dropped explicitly once sign-out has finished.
        dataChanged.reset();
        tester.reset();
    }

    // Each row maps a state number to its name. Values outside 0 through 5, such as 9, give
    // "Unknown".
    void sessionStateNames_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "None";
        QTest::newRow("1") << 1 << "Initialized";
        QTest::newRow("2") << 2 << "Connecting";
        QTest::newRow("3") << 3 << "Connected";
        QTest::newRow("4") << 4 << "Disconnecting";
        QTest::newRow("5") << 5 << "Reconnecting";
        QTest::newRow("out of range") << 9 << "Unknown";
    }
    void sessionStateNames()
    {
        QFETCH(int, state);
        QFETCH(QString, name);
        QCOMPARE(SubSession::sessionStateToString(SubSession::State(state)), name);
    }

    // Covers several session accessors: the communications database, a recorded call, the session
    // kind and the dial controller pointer.
    void communicationsDatabaseAndSessionParts()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        const QString folder = session->dataPath();
        const QString encrypted = folder + QStringLiteral("/comms_encrypted.db");
        // Creates the encrypted database file inside the session's data folder. The driver records
        // the three arguments exactly as given.
        QVERIFY(session->initCommsDb(encrypted, folder + QStringLiteral("/comms.db"), QString()));
        QVERIFY(QFileInfo::exists(encrypted));
        const QList<Orbic::Testing::Call> calls =
            Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::initCommsDb"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args,
                 (QVariantList{encrypted, folder + QStringLiteral("/comms.db"), QString()}));
        // Empty paths make initCommsDb fail. The call count was read before this call.
        QVERIFY(!session->initCommsDb(QString(), QString(), QString()));

        session->clearManualVuDevoConfigIfRvz();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::clearManualVuDevoConfigIfRvz")).size(),
                 1);
        // This fixture's session kind is 1. A client built for a conference room device gives 2.
        QCOMPARE(session->sessionKind(), 1);
        QVERIFY(session->dialShortcutsEnabled());
        QCOMPARE(session->credentialsManager(), f.client->getCredentialsManager());

        Orbic::Services::ShortcutDialController dial;
        // The setter keeps the pointer as given, and the getter returns the same address.
        session->setShortcutDialController(&dial);
        QCOMPARE(session->shortcutDialController(), &dial);
    }

    void conferenceRoomDeviceSessionKind()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        // A client built with true as its last argument opens a session whose kind is 2 and which
        // reports conference room mode.
        Orbic::Client client(nullptr, nullptr, QString(), true);
        OrbicTest::Relay relay(&client);
        QVERIFY(client.Initialize(dataDir() + QStringLiteral("/c.db"), QString(), cipher.get()));
        QSignalSpy opened(&relay, &OrbicTest::Relay::opened);
        QVERIFY(client.signin(OrbicTest::credentials(QStringLiteral("demo"), QStringLiteral("parlance")), QString(),
                              cipher.get(), nullptr));
        QVERIFY(Harness::waitForSignals(opened));
        QCOMPARE(client.currentSession()->sessionKind(), 2);
        QVERIFY(client.currentSession()->isConferenceRoomMode());
    }

    // The contact store is a child of the session. Both shared pointers become null once the
    // session object is destroyed.
    void contactStorePointerBecomesNullWithTheSession()
    {
        OrbicTest::Fixture f;
        QPointer<SessionManagerBase> session = f.signedIn();
        QVERIFY(session);
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = session->contactsManager();
        QVERIFY(!contacts.isNull());
        QCOMPARE(contacts->parent(), session.data());
        Orbic::Utils::SharedPointer<SessionManagerBase> sessionPointer(session.data());

        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        // Waits for the session object to be destroyed, which the QPointer shows by becoming null.
        QTRY_VERIFY(session.isNull());
        QVERIFY(contacts.isNull());
        QVERIFY(!contacts.Ptr());
        QVERIFY(sessionPointer.isNull());
    }

    // handleAboutToShutdown marks the session as shutting down before emitting. A second call
    // emits nothing more.
    void aboutToShutdownMarksTheSessionFirst()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        bool flagged = false;
        QObject::connect(session, &SessionManagerBase::aboutToShutdown, session,
                         [&]() { flagged = session->isShuttingDown(); });
        QSignalSpy about(session, &SessionManagerBase::aboutToShutdown);
        QVERIFY(!session->isShuttingDown());
        session->handleAboutToShutdown();
        session->handleAboutToShutdown();
        QCOMPARE(about.count(), 1);
        QVERIFY(flagged);
    }

    void emitSignalConvertsArguments()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QTRY_COMPARE(session->vexaSession()->getState(), SubSession::Connected);
        SubSessionWatcher watcher;
        // The signature contains spaces. It must still match the declared signal.
        QVERIFY(QObject::connect(session, SIGNAL(callStarting( int, bool )), &watcher, SLOT(callStarting(int, bool))));
        // The driver matches the signature with spaces and passes the integer and bool on, giving
        // "call:7:1".
        QVERIFY(Driver::emitSignal(session, "callStarting( int, bool )", {7, true}));
        QCOMPARE(watcher.events, QStringList{"call:7:1"});

        QVERIFY(QObject::connect(session,
                                 SIGNAL(subSessionStateChanged(Orbic::Sessions::SessionManagerBase*,
                                                               const Orbic::Sessions::SubSession*,
                                                               Orbic::Sessions::SubSession::State)),
                                 &watcher,
                                 SLOT(sessionSubSessionStateChanged(Orbic::Sessions::SessionManagerBase*,
                                                                    const Orbic::Sessions::SubSession*,
                                                                    Orbic::Sessions::SubSession::State)),
                                 Qt::QueuedConnection));
        watcher.events.clear();
        // The state may be given as an integer (5) or as a name ("Connected"). Both are converted
        // to the enum, so SIP is recorded with 3.
        QVERIFY(Driver::emitSignal(session,
                                   "subSessionStateChanged(Orbic::Sessions::SessionManagerBase*,const "
                                   "Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State)",
                                   {QVariant::fromValue<QObject*>(session),
                                    QVariant::fromValue<QObject*>(session->xmppSession()), 5}));
        QVERIFY(Driver::emitSignal(session,
                                   "subSessionStateChanged(Orbic::Sessions::SessionManagerBase*,const "
                                   "Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State)",
                                   {QVariant::fromValue<QObject*>(session),
                                    QVariant::fromValue<QObject*>(session->sipSession()), QStringLiteral("Connected")}));
        // The connection is queued, so the events appear only after the event loop runs.
        QTRY_COMPARE(watcher.events, (QStringList{"demo@halvor.example/XMPP:5", "demo@halvor.example/SIP:3"}));

        // Reference parameters receive the object itself.
        QStringList opened;
        QObject::connect(f.client.get(), &Orbic::Client::sessionOpened, f.client.get(),
                         [&opened](SessionManagerBase& s) { opened << s.userName(); });
        // The session is passed as a QObject pointer, and the driver hands the object itself to
        // the reference parameter.
        QVERIFY(Driver::emitSignal(f.client.get(), "sessionOpened(Orbic::Sessions::SessionManagerBase&)",
                                   {QVariant::fromValue<QObject*>(session)}));
        QCOMPARE(opened, QStringList{"demo@halvor.example"});

        // Out-parameters are read back.
        Orbic::Services::ShortcutDialController dial;
        QObject::connect(&dial, &Orbic::Services::ShortcutDialController::callToAddress, &dial,
                         [](QString address, bool& accepted, bool) {
                             if (address.startsWith('+'))
                                 accepted = true;
                         });
        QVariantList results;
        // After the handlers run, results holds the arguments as they then stand. The handler sets
        // accepted only for addresses starting with '+', so "+4930123" gives true.
        QVERIFY(Driver::emitSignal(&dial, "callToAddress(QString,bool&,bool)", {QStringLiteral("+4930123"), false, true},
                                   &results));
        QCOMPARE(results, (QVariantList{QStringLiteral("+4930123"), true, true}));
        // An address without '+' leaves accepted at false.
        QVERIFY(Driver::emitSignal(&dial, "callToAddress(QString,bool&,bool)", {QStringLiteral("030123"), false, false},
                                   &results));
        QCOMPARE(results.at(1), QVariant(false));

        QSignalSpy errors(f.client.get(), &Orbic::Client::sessionError);
        // A null pointer is accepted for the session. The integer 2 converts to the Error value
        // AuthenticationError.
        QVERIFY(Driver::emitSignal(f.client.get(),
                                   "sessionError(Orbic::Sessions::SessionManagerBase*,Orbic::Sessions::SessionManagerBase::State,"
                                   "Orbic::Sessions::SessionManagerBase::Error)",
                                   {QVariant::fromValue<QObject*>(nullptr), 4, 2}));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(), SessionManagerBase::AuthenticationError);
    }

    // Each call here must fail: an unknown signal, too many arguments, a session given where a
    // sub-session is needed, text given where an int is needed, a missing reference argument, and
    // a null sender. That is six refusals, and at least six "Driver:" log entries are expected.
    void emitSignalRefusesWhatItCannotDeliver()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QVERIFY(!Driver::emitSignal(session, "noSuchSignal()"));
        QVERIFY(!Driver::emitSignal(session, "callStarting(int,bool)", {1, true, 3}));
        // A session is not a sub-session.
        QVERIFY(!Driver::emitSignal(session,
                                    "subSessionStateChanged(Orbic::Sessions::SessionManagerBase*,const "
                                    "Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State)",
                                    {QVariant::fromValue<QObject*>(session), QVariant::fromValue<QObject*>(session), 3}));
        QVERIFY(!Driver::emitSignal(session, "callStarting(int,bool)", {QStringLiteral("seven"), true}));
        QVERIFY(!Driver::emitSignal(f.client.get(), "sessionOpened(Orbic::Sessions::SessionManagerBase&)"));
        QVERIFY(!Driver::emitSignal(nullptr, "forceLogout()"));
        QVERIFY(log().count(QStringLiteral("Driver:"), 3) >= 6);
    }

    // Runs the same password change either directly on the session or through the client's
    // sendCredentials signal.
    void passwordChangeAnswersOnce_data()
    {
        QTest::addColumn<bool>("throughClient");
        QTest::newRow("session") << false;
        QTest::newRow("client") << true;
    }
    void passwordChangeAnswersOnce()
    {
        QFETCH(bool, throughClient);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QObject* answering = throughClient ? static_cast<QObject*>(f.client.get()) : static_cast<QObject*>(session);
        // A string-based signal spy is used because the sender is either the client or the
        // session.
        QSignalSpy results(answering, SIGNAL(passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo &)));
        auto send = [&](const QString& current, const QString& next) {
            if (throughClient)
                emit f.client->sendCredentials(current, next);
            else
                session->sendCredentials(current, next);
        };

        // A wrong current password gives no result before sending returns. It later fails with
        // error code 2.
        send(QStringLiteral("wrong"), QStringLiteral("new-secret"));
        QCOMPARE(results.count(), 0);
        QVERIFY(Harness::waitForSignals(results));
        QCOMPARE(results.last().at(0).toBool(), false);
        QCOMPARE(results.last().at(1).value<Orbic::Vexa::VexaErrorInfo>().getCode(), 2);

        // The correct current password succeeds with no error. One more pass of the event loop
        // must not add a second result.
        send(QStringLiteral("parlance"), QStringLiteral("new-secret"));
        QVERIFY(Harness::waitForSignals(results, 2));
        QCOMPARE(results.last().at(0).toBool(), true);
        QVERIFY(!results.last().at(1).value<Orbic::Vexa::VexaErrorInfo>().isError());
        QCoreApplication::processEvents();
        QCOMPARE(results.count(), 2);

        // The server now knows the new password.
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QSignalSpy errors(f.client.get(), &Orbic::Client::sessionError);
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        // After sign-out, the old password now gives a session error and only the new one opens a
        // session.
        QVERIFY(f.signin(QStringLiteral("demo"), QStringLiteral("parlance")));
        QVERIFY(Harness::waitForSignals(errors));
        QVERIFY(f.signin(QStringLiteral("demo"), QStringLiteral("new-secret")));
        QVERIFY(Harness::waitForSignals(opened));
    }

    // Without a signed-in session, a password change yields a network error, delivered later and
    // only once, and never a passwordChangeResult.
    void passwordChangeWithoutSessionIsANetworkError()
    {
        OrbicTest::Fixture f;
        QVERIFY(f.initialize());
        QSignalSpy network(f.client.get(), &Orbic::Client::pwdUpdateNetworkError);
        QSignalSpy results(f.client.get(), &Orbic::Client::passwordChangeResult);
        emit f.client->sendCredentials(QStringLiteral("a"), QStringLiteral("b"));
        QCOMPARE(network.count(), 0);
        QVERIFY(Harness::waitForSignals(network));
        QCoreApplication::processEvents();
        QCOMPARE(network.count(), 1);
        QCOMPARE(results.count(), 0);
    }

    void furiganaOrderingFollowsTheLanguage()
    {
        // The furigana selection is static on IContact. Initialising with "en" starts with it off.
        Orbic::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
        QVERIFY(!Orbic::Contacts::IContact::isFuriganaSelected());
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Contacts::Contacts* contacts = session->contactsManager().Ptr();
        QSignalSpy changed(contacts, &Orbic::Contacts::Contacts::furiganaSelectedChanged);

        Orbic::Settings(Orbic::Settings::ApplicationSettings)
            .setValue(QStringLiteral("settings/language/active"), QStringLiteral("ja"));
        // With the active language set to "ja", the update turns the selection on. The change
        // signal arrives later, not during the call.
        contacts->updateFuriganaSelected();
        QCOMPARE(changed.count(), 0);
        QVERIFY(Harness::waitForSignals(changed));
        QVERIFY(contacts->isFuriganaSelected());

        // Updating again with no change in language emits nothing, even after the event loop runs
        // twice.
        contacts->updateFuriganaSelected();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);

        Orbic::Contacts::IContact::updateFuriganaSelected();
        const QStringList names = Driver::callNames();
        QCOMPARE(names.count(QStringLiteral("Orbic::Contacts::IContact::initializeFuriganaSelected")), 1);
        QCOMPARE(names.count(QStringLiteral("Orbic::Contacts::Contacts::updateFuriganaSelected")), 2);
        QCOMPARE(names.count(QStringLiteral("Orbic::Contacts::IContact::updateFuriganaSelected")), 3);
        // Resets the static selection to "en" so it does not carry into later tests.
        Orbic::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
    }
};

HARNESS_TEST_MAIN(TestOrbicSession)
#include "tst_orbic_session.moc"
