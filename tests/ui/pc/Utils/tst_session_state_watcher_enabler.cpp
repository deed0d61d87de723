// The session-state watcher: one boolean from a sub-session's readiness and the session's reconnection state,
// followed on the simulated session.

#include <harness/test_case.h>

#include "orbic_test_support.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using Orbic::Sessions::SessionManagerBase;
using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;
using Utils::SessionStateWatcherEnabler;

// Tests SessionStateWatcherEnabler, which folds one sub-session's readiness and the session's
// reconnection state into a single enabled value, on a simulated signed-in session. Each test
// signs in through the fixture. It then moves sub-session states and reconnection flags through
// the test driver and checks the watcher's value, its sessionEnabled signal and the items, actions
// or widgets connected to it. init and cleanup both reset the driver, so simulated states and
// recorded calls do not carry from one test into the next. The connect methods differ in whether
// they apply the current value at once or only later changes.
class TestSessionStateWatcherEnabler : public Harness::TestCase
{
    Q_OBJECT

private:
    // Owns the simulated session. m_session points into it and is cleared together with it in
    // cleanup.
    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    SessionManagerBase* m_session = nullptr;

    // A signed-in session whose three sub-sessions are ready.
    bool signIn()
    {
        // A new fixture on each call, so a watcher never sees a session left from an earlier row.
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        // A failed sign-in returns false, so the caller's QVERIFY fails instead of the test
        // dereferencing null.
        if (!m_session)
            return false;
        // Sign-in alone does not wait for the three sub-sessions. The poll gives them up to 5000
        // ms to reach Connected before the test starts changing their states.
        return QTest::qWaitFor(
            [this]() {
                return m_session->sipSession()->getState() == SubSession::Connected
                       && m_session->xmppSession()->getState() == SubSession::Connected
                       && m_session->vexaSession()->getState() == SubSession::Connected;
            },
            5000);
    }

    bool reportReconnection(bool reconnecting)
    {
        // Emits the session's reconnection signal directly, with the session itself as the first
        // argument and without touching any sub-session. It is used to send a report that repeats
        // the current state. Returns whether the driver could emit it.
        return Driver::emitSignal(m_session, "reconnectionStateChanged(Orbic::Sessions::SessionManagerBase*,bool)",
                                  {QVariant::fromValue(static_cast<QObject*>(m_session)), reconnecting});
    }

private slots:
    void init()
    {
        Harness::TestCase::init();
        // States and reconnection flags set by an earlier test are cleared before this one begins.
        Driver::reset();
        Driver::setZeroDelays();
    }
    void cleanup()
    {
        // The fixture and its session are gone before the driver is reset again.
        m_fixture.reset();
        m_session = nullptr;
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // Type 0 rows are decided by the SIP column, type 1 rows by the XMPP column and reconnection,
    // and type 2 rows by reconnection alone, as the row names and results show.
    void startsFromTheSessionsState_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sipState");
        QTest::addColumn<int>("xmppState");
        QTest::addColumn<int>("reconnectingType"); // -1: none
        QTest::addColumn<bool>("enabled");
        QTest::newRow("SIP ready") << 0 << 3 << 1 << -1 << true;
        QTest::newRow("SIP connecting") << 0 << 2 << 3 << -1 << false;
        QTest::newRow("XMPP ready") << 1 << 1 << 3 << -1 << true;
        QTest::newRow("XMPP disconnecting") << 1 << 3 << 4 << -1 << false;
        QTest::newRow("XMPP ready, Vexa reconnecting") << 1 << 3 << 3 << 2 << false;
        QTest::newRow("type 2, nothing ready") << 2 << 0 << 0 << -1 << true;
        QTest::newRow("type 2, reconnecting") << 2 << 3 << 3 << 0 << false;
    }
    void startsFromTheSessionsState()
    {
        QFETCH(int, type);
        QFETCH(int, sipState);
        QFETCH(int, xmppState);
        QFETCH(int, reconnectingType);
        QFETCH(bool, enabled);
        QVERIFY(signIn());
        // Reconnection is set before the states, and the watcher is created after both, so these
        // rows test only the value read when it is constructed.
        if (reconnectingType >= 0)
            QVERIFY(Driver::setSubSessionReconnecting(reconnectingType, true));
        QVERIFY(Driver::setSubSessionState(SubSession::SIP, sipState));
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, xmppState));
        SessionStateWatcherEnabler watcher(m_session, type, nullptr);
        QCOMPARE(watcher.isEnabled(), enabled);
        // The reconnecting sub-session need not be the watched one: a Vexa reconnection counts for
        // the XMPP watcher.
        QCOMPARE(watcher.isReconnecting(), reconnectingType >= 0);
    }

    // Every row starts with all three sub-sessions connected, so the watcher starts out enabled.
    void followsItsOwnSubSessionOnly_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("changedSubSession");
        QTest::addColumn<bool>("follows");
        QTest::newRow("SIP watcher, SIP change") << 0 << 0 << true;
        QTest::newRow("SIP watcher, XMPP change") << 0 << 1 << false;
        QTest::newRow("XMPP watcher, XMPP change") << 1 << 1 << true;
        QTest::newRow("XMPP watcher, SIP change") << 1 << 0 << false;
        QTest::newRow("XMPP watcher, Vexa change") << 1 << 2 << false;
        QTest::newRow("type 2, XMPP change") << 2 << 1 << false;
    }
    void followsItsOwnSubSessionOnly()
    {
        QFETCH(int, type);
        QFETCH(int, changedSubSession);
        QFETCH(bool, follows);
        QVERIFY(signIn());
        SessionStateWatcherEnabler watcher(m_session, type, nullptr);
        QVERIFY(watcher.isEnabled());
        QSignalSpy spy(&watcher, &SessionStateWatcherEnabler::sessionEnabled);

        QVERIFY(Driver::setSubSessionState(changedSubSession, SubSession::Disconnecting));
        QCOMPARE(spy.count(), follows ? 1 : 0);
        // A watcher that does not follow the changed sub-session stays enabled and never emits.
        QCOMPARE(watcher.isEnabled(), !follows);
        // Any state but 3 is not ready; back to 3 is.
        QVERIFY(Driver::setSubSessionState(changedSubSession, SubSession::Connecting));
        // Going from Disconnecting to Connecting keeps the value false, and the spy shows that an
        // unchanged value is not emitted again.
        QCOMPARE(spy.count(), follows ? 1 : 0);
        QVERIFY(Driver::setSubSessionState(changedSubSession, SubSession::Connected));
        QCOMPARE(spy.count(), follows ? 2 : 0);
        // The last emission carries the new value.
        if (follows)
            QCOMPARE(spy.last().at(0).toBool(), true);
    }

    void followsReconnection()
    {
        QVERIFY(signIn());
        // Two watchers on the same session: one also tied to XMPP readiness, the other following
        // reconnection alone.
        SessionStateWatcherEnabler xmpp(m_session, SessionStateWatcherEnabler::XmppSubSession, nullptr);
        SessionStateWatcherEnabler plain(m_session, SessionStateWatcherEnabler::ReconnectionOnly, nullptr);
        QSignalSpy xmppSpy(&xmpp, &SessionStateWatcherEnabler::sessionEnabled);
        QSignalSpy plainSpy(&plain, &SessionStateWatcherEnabler::sessionEnabled);

        // The SIP connection drops and comes back: the whole session reconnects.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, true));
        // A SIP reconnection disables both watchers, including the XMPP one whose own sub-session
        // did not change.
        QCOMPARE(plainSpy.count(), 1);
        QCOMPARE(plainSpy.last().at(0).toBool(), false);
        QCOMPARE(xmppSpy.count(), 1);
        QVERIFY(!xmpp.isEnabled());
        QVERIFY(reportReconnection(true)); // a repeated report: nothing
        QCOMPARE(plainSpy.count(), 1);
        // When the reconnection ends, both watchers are enabled again, with one emission each.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, false));
        QCOMPARE(plainSpy.count(), 2);
        QCOMPARE(plainSpy.last().at(0).toBool(), true);
        QCOMPARE(xmppSpy.count(), 2);
        QVERIFY(xmpp.isEnabled());

        // The XMPP connection itself reconnects: not ready and reconnecting, still one report each way.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::XMPP, true));
        // Two inputs turn against the watcher at once, yet the value goes from true to false only
        // once, so there is a single emission.
        QCOMPARE(xmppSpy.count(), 3);
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::XMPP, false));
        QCOMPARE(xmppSpy.count(), 4);
        QVERIFY(xmpp.isEnabled());
    }

    void connectEnablerVotesNowAndLater()
    {
        QVERIFY(signIn());
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connecting));
        SessionStateWatcherEnabler watcher(m_session, SessionStateWatcherEnabler::XmppSubSession, nullptr);
        // Its enabled state comes from an aggregator of votes, and it is enabled while no voter
        // has joined.
        Utils::Menu::MenuItem item(QStringLiteral("New Contact"), nullptr, 2);
        QVERIFY(item.isEnabled());
        // Connecting adds the watcher as a voter and applies its current value, false, at once,
        // because XMPP was left in the Connecting state.
        QVERIFY(watcher.connectEnabler(item.getAggregator()));
        QVERIFY(!item.isEnabled()); // at once
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connected));
        QVERIFY(item.isEnabled());
        QCOMPARE(item.getAggregator()->enabledVoteCount(), 1); // the same voter all along
        // A null aggregator is refused with false.
        QVERIFY(!watcher.connectEnabler(nullptr));
    }

    void connectEnabledDoesNotPush()
    {
        QVERIFY(signIn());
        SessionStateWatcherEnabler watcher(m_session, SessionStateWatcherEnabler::SipSubSession, nullptr);
        QAction action(nullptr);
        action.setEnabled(false);
        // Unlike connectEnabler, this does not push the current value: the action stays disabled
        // although SIP is connected, until a later change arrives.
        QVERIFY(watcher.connectEnabled(&action));
        QVERIFY(!action.isEnabled());
        QVERIFY(Driver::setSubSessionState(SubSession::SIP, SubSession::Disconnecting));
        // Going down and back up produces a change to true, and that change reaches the action.
        QVERIFY(Driver::setSubSessionState(SubSession::SIP, SubSession::Connected));
        QVERIFY(action.isEnabled());
        QVERIFY(!watcher.connectEnabled(nullptr));
    }

    // The slot is given in SLOT() form, with the leading method code 1 and spaces as Qt's macro
    // produces them. The "visible" row uses connectVisible instead.
    void connectWidgetForms_data()
    {
        QTest::addColumn<QByteArray>("slot"); // empty: no slot
        QTest::addColumn<bool>("visibility");
        QTest::newRow("no slot: enabled") << QByteArray() << false;
        QTest::newRow("setVisible slot") << QByteArray("1setVisible( bool )") << true;
        QTest::newRow("visible helper") << QByteArray("visible") << true;
    }
    void connectWidgetForms()
    {
        QFETCH(QByteArray, slot);
        QFETCH(bool, visibility);
        QVERIFY(signIn());
        QVERIFY(Driver::setSubSessionState(SubSession::SIP, SubSession::Connecting));
        SessionStateWatcherEnabler watcher(m_session, SessionStateWatcherEnabler::SipSubSession, nullptr);
        QWidget parent;
        // Owned by the parent on the stack, which deletes it when the scope ends.
        auto* widget = new QWidget(&parent);
        bool connected = false;
        if (slot == "visible")
            connected = watcher.connectVisible(widget);
        else
            connected = watcher.connectWidget(widget, slot.isEmpty() ? nullptr : slot.constData());
        QVERIFY(connected);
        // Visibility rows check isHidden because isVisible stays false for a child whose parent is
        // never shown.
        auto state = [&]() { return visibility ? !widget->isHidden() : widget->isEnabled(); };
        QVERIFY(!state()); // the current state is applied at once
        QVERIFY(Driver::setSubSessionState(SubSession::SIP, SubSession::Connected));
        QVERIFY(state());
        // Both forms refuse a null widget.
        QVERIFY(!watcher.connectWidget(nullptr));
        QVERIFY(!watcher.connectVisible(nullptr));
    }

    void withoutSessionNothingCanBeDone()
    {
        // With no session the watcher has nothing to follow and reads as disabled.
        SessionStateWatcherEnabler watcher(nullptr, SessionStateWatcherEnabler::ReconnectionOnly, nullptr);
        QVERIFY(!watcher.isEnabled());
        // The failed lookups are logged instead of crashing the watcher.
        QVERIFY(log().contains(QStringLiteral("sessionManager failed"), 4));
    }
};

HARNESS_TEST_MAIN(TestSessionStateWatcherEnabler)
#include "tst_session_state_watcher_enabler.moc"
