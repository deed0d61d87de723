// The simulated core's action model as the menus use it: what a provider offers for a source (accepted ids, the
// source's order, the session's offer), rows that follow the source, native actions linked both ways, enablers,
// the user's consent before disturbing an ongoing call, and the number a sub-action entry stands for.

#include "orbic_test_support.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>

#include <QAbstractItemModelTester>
#include <QAction>

#include <memory>

using Orbic::Actions::Action;
using Orbic::Actions::ActionData;
using Orbic::Testing::Driver;
using IdList = QList<int>;

namespace {

// Converts the provider's offered ids to plain ints, in the order the provider gives them, so they
// compare with the IdList test data.
IdList offered(const Orbic::Actions::Provider* provider)
{
    IdList ids;
    for (Action::Id id : provider->getOfferedActions())
        ids << int(id);
    return ids;
}

// What a provider reported: the data of each triggered action and the ids that asked for consent.
struct Reports
{
    // Connects lambdas to the provider's two signals. They append each triggered action's data and
    // the id of each action that asks for consent, in arrival order.
    explicit Reports(Orbic::Actions::Provider* provider)
    {
        QObject::connect(provider, &Orbic::Actions::Provider::actionTriggered,
                         [this](ActionData& data, Orbic::Actions::Source&) { triggered << data; });
        QObject::connect(provider, &Orbic::Actions::Provider::actionConfirmationRequired,
                         [this](Action& action, ActionData&) { consent << int(action.getId()); });
    }
    QList<ActionData> triggered;
    IdList consent;
};

} // namespace

class TestOrbicActions : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Created fresh by each signIn and dropped in cleanup, so every test starts from a new client.
    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    // Session of the signed-in fixture; it stays null until signIn succeeds.
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;
    std::unique_ptr<Orbic::Actions::ActionsProviderFactory> m_factory;
    // Parent of every provider made here; cleanup deletes its children so no provider lives on
    // into the next test.
    QObject m_owner;

    // Both helpers dereference m_session, so they are only usable after signIn has returned true.
    Orbic::Contacts::Contacts* store() const { return m_session->contactsManager().Ptr(); }
    Orbic::Contacts::IContact* contact(int id) const { return store()->getContact(id); }

    // Builds a new fixture, signs the demo user in and waits for the session to open, then creates
    // the factory on that session. It returns false if signing in or waiting fails.
    bool signIn()
    {
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        if (!m_session)
            return false;
        m_factory = std::make_unique<Orbic::Actions::ActionsProviderFactory>(m_session, nullptr);
        return true;
    }

    // Each call creates a new provider parented to m_owner and points it at source.
    Orbic::Actions::Provider* provider(Orbic::Actions::Source* source)
    {
        Orbic::Actions::Provider* made = m_factory->createActionsProvider(&m_owner, true);
        made->setActionSource(source);
        return made;
    }

private slots:
    // Tears down in reverse order of creation: providers first, then the factory, then the fixture
    // with its client. The base cleanup runs last and resets the driver.
    void cleanup()
    {
        qDeleteAll(m_owner.children());
        m_factory.reset();
        m_session = nullptr;
        m_fixture.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // The result follows the source's order, not the order of the accepted list. It keeps only ids
    // that are accepted, offered by the source and, when the row gives an offer, offered by the
    // session. Accepting 11, 4, 3 yields 3, 4, 11, and when the session offers only 1 to 4,
    // accepting 3 and 11 leaves just 3.
    void offeredIdsKeepTheSourcesOrder_data()
    {
        QTest::addColumn<IdList>("accepted");
        QTest::addColumn<IdList>("sessionOffers"); // empty: the data file's offer
        QTest::addColumn<IdList>("expected");
        QTest::newRow("accepted in another order") << IdList{11, 4, 3} << IdList{} << IdList{3, 4, 11};
        QTest::newRow("accepted but not offered by the source") << IdList{13, 20, 9} << IdList{} << IdList{20};
        QTest::newRow("the session does not offer e-mail") << IdList{3, 11} << IdList{1, 2, 3, 4} << IdList{3};
    }
    void offeredIdsKeepTheSourcesOrder()
    {
        QFETCH(IdList, accepted);
        QFETCH(IdList, sessionOffers);
        QFETCH(IdList, expected);
        QVERIFY(signIn());
        if (!sessionOffers.isEmpty())
            Driver::setOfferedActions(sessionOffers);
        Orbic::Actions::Provider* ann = provider(contact(101));
        // QAbstractItemModelTester checks that the provider's model signals stay consistent while
        // its rows change.
        QAbstractItemModelTester tester(ann);
        QList<Action::Id> ids;
        for (int id : accepted)
            ids << Action::Id(id);
        // Until the owner says which ids it takes, every offered one shows.
        QVERIFY(ann->rowCount() > expected.size());
        ann->setAcceptedActions(ids, false);
        QCOMPARE(offered(ann), expected);
        QCOMPARE(ann->rowCount(), expected.size());
        // An id not offered has no action; the row's action carries its id.
        QVERIFY(!ann->getActionById(Action::ViewProfile));
        for (int row = 0; row < ann->rowCount(); ++row)
            QCOMPARE(int(ann->getAction(row)->getId()), expected.at(row));
        // A row one past the end gives no action.
        QVERIFY(!ann->getAction(ann->rowCount()));
    }

    // Follows one provider through changes to its source contact. Favourite status decides which
    // of the two favourite entries is offered. A presence change disables video without removing
    // its row and emits enabled(false) once. Switching or clearing the source replaces or empties
    // the rows.
    void rowsFollowTheSource()
    {
        QVERIFY(signIn());
        Orbic::Actions::Provider* actions = provider(contact(101));
        QAbstractItemModelTester tester(actions);
        actions->setAcceptedActions({Action::SetAsFavorite, Action::RemoveFromFavorites, Action::VideoCall}, false);
        QCOMPARE(offered(actions), (IdList{Action::VideoCall, Action::RemoveFromFavorites}));
        QVERIFY(actions->isActionEnabled(Action::VideoCall));

        // No longer a favourite: the other entry takes its place.
        store()->removeFavorite(101);
        // QTRY_ polls, giving the update time to reach the provider through the event loop.
        QTRY_COMPARE(offered(actions), (IdList{Action::VideoCall, Action::SetAsFavorite}));
        // Offline: video is held back, still offered.
        QSignalSpy enabled(actions->getActionById(Action::VideoCall), &Action::enabled);
        QVERIFY(Driver::setPresenceState(contact(101), 2));
        QTRY_VERIFY(!actions->isActionEnabled(Action::VideoCall));
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.first().first().toBool(), false);

        // Another source, then none.
        actions->setActionSource(contact(0));
        QCOMPARE(offered(actions), IdList{});
        actions->setActionSource(nullptr);
        QCOMPARE(actions->rowCount(), 0);
        // A source that goes takes its rows with it.
        Orbic::Contacts::IContact* temporary = store()->createContact(-1);
        temporary->setJid(QStringLiteral("zoe.zimmer@halvor.example"));
        actions->setAcceptedActions({Action::Chat, Action::AddContact}, false);
        actions->setActionSource(temporary);
        QCOMPARE(offered(actions), (IdList{Action::Chat, Action::AddContact}));
        delete temporary;
        QTRY_COMPARE(actions->rowCount(), 0);
        QVERIFY(!actions->getActionSource());
    }

    // A QAction linked to an Action mirrors its enabled state. Triggering the QAction triggers the
    // Action: one actionTriggered report and one recorded carryOut call with the action id as
    // first argument. A comms session for the contact then appears.
    void nativeActionsAreLinkedBothWays()
    {
        QVERIFY(signIn());
        Orbic::Actions::Provider* actions = provider(contact(104)); // offline: no video
        QAction video(QStringLiteral("Video Call"), nullptr);
        actions->getActionById(Action::VideoCall)->linkQAction(&video, true);
        QVERIFY(!video.isEnabled());
        // After presence 12 the video action becomes enabled for contact 104, and the linked
        // QAction follows it.
        QVERIFY(Driver::setPresenceState(contact(104), 12));
        QTRY_VERIFY(video.isEnabled());

        Reports reports(actions);
        // Clearing the driver's call record first makes the counts below refer only to this
        // trigger.
        Driver::clearCalls();
        video.trigger();
        QCOMPARE(reports.triggered.size(), 1);
        QCOMPARE(int(reports.triggered.first().getId()), int(Action::VideoCall));
        const QList<Orbic::Testing::Call> carried = Driver::calls(QStringLiteral("Orbic::Actions::carryOut"));
        QCOMPARE(carried.size(), 1);
        QCOMPARE(carried.first().args.value(0).toInt(), int(Action::VideoCall));
        QTRY_VERIFY(m_session->commsSessionController()->getSession(104));

        // Linked by id on the provider: the action as it is when triggered, nothing while it is not offered.
        QAction email(QStringLiteral("Email"), nullptr);
        actions->linkQAction(&email, Action::Email);
        // Email drops out of the accepted set after linking, so the trigger finds no action to
        // carry out.
        actions->setAcceptedActions({Action::Chat}, false);
        Driver::clearCalls();
        email.trigger();
        QVERIFY(Driver::calls(QStringLiteral("Orbic::Actions::carryOut")).isEmpty());
    }

    // Triggering a disabled action, directly or through triggerAction, reports nothing and logs
    // why; triggerAction returns false.
    void aDisabledActionIsNotCarriedOut()
    {
        QVERIFY(signIn());
        Orbic::Actions::Provider* actions = provider(contact(104));
        Action* video = actions->getActionById(Action::VideoCall);
        QVERIFY(video && !video->isEnabled());
        Reports reports(actions);
        video->trigger();
        QVERIFY(!actions->triggerAction(Action::VideoCall));
        QVERIFY(reports.triggered.isEmpty());
        QVERIFY(log().contains(QStringLiteral("is disabled; not triggered")));
    }

    // An enabler is consulted only once registered, and registering the same one twice keeps a
    // single entry. It vetoes only the actions its rule concerns: Chat follows the comms-sessions
    // limit while ViewProfile stays enabled. Unregistering lifts the veto even while the limit is
    // still reached.
    void enablersHaveTheirSay()
    {
        QVERIFY(signIn());
        Orbic::Actions::Provider* actions = provider(contact(101));
        Orbic::Actions::Enabler* watcher = m_factory->getCommsSessionWatcherEnabler();
        QVERIFY(Driver::setCommsSessionsLimitReached(m_factory.get(), true));
        // Not registered: the limit does not concern this provider.
        QVERIFY(actions->getActionById(Action::Chat)->isEnabledByEnablers());
        actions->registerActionEnabler(watcher);
        actions->registerActionEnabler(watcher);
        QCOMPARE(actions->getActionEnablers().size(), 1);
        QVERIFY(!actions->getActionById(Action::Chat)->isEnabledByEnablers());
        QVERIFY(!actions->isActionEnabled(Action::Chat));
        // Actions the rule does not concern stay usable.
        QVERIFY(actions->isActionEnabled(Action::ViewProfile));
        QVERIFY(Driver::setCommsSessionsLimitReached(m_factory.get(), false));
        QVERIFY(actions->isActionEnabled(Action::Chat));
        QVERIFY(Driver::setCommsSessionsLimitReached(m_factory.get(), true));
        actions->unregisterActionEnabler(watcher);
        QVERIFY(actions->isActionEnabled(Action::Chat));
    }

    // Sets up an ongoing call with contact 105, then asks to call 103. The provider reports the
    // action with its data marked ConfirmationPending and requests consent once, and no session
    // with 103 exists yet. A chat asks for nothing. Triggering the call again with the action's
    // own data passes without a second request, and the call with 103 becomes active.
    void disturbingAnOngoingCallNeedsConsent()
    {
        QVERIFY(signIn());
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 105;
        setup.flags = 2;
        Orbic::Controllers::CommunicationSession* ongoing = Driver::createCommunicationSession(m_session, setup);
        QVERIFY(ongoing);
        Orbic::Actions::Provider* actions = provider(contact(103));
        Reports reports(actions);

        actions->getActionById(Action::Call)->trigger();
        QCOMPARE(reports.consent, IdList{Action::Call});
        // Reported as waiting for consent; nothing is carried out yet.
        QCOMPARE(reports.triggered.size(), 1);
        QCOMPARE(reports.triggered.first().getConfirmState(), int(ActionData::ConfirmationPending));
        // Waits briefly so that a call started too early would have time to appear before checking
        // that none exists.
        QTest::qWait(20);
        QVERIFY(!m_session->commsSessionController()->getSession(103));

        // A chat disturbs nothing.
        actions->getActionById(Action::Chat)->trigger();
        QCOMPARE(reports.consent.size(), 1);

        // With the consent given, the call is made (and the other one goes on hold).
        Action* call = actions->getActionById(Action::Call);
        call->trigger(call->getActionData());
        QCOMPARE(reports.consent.size(), 1);
        QTRY_VERIFY(m_session->commsSessionController()->getSession(103)
                    && m_session->commsSessionController()->getSession(103)->callActive());
    }

    // Contact 102's Call action carries one sub-action per number, with property types 20 and 21.
    // A QAction whose SUBMENU_ACTION property is 1 picks the second entry, so createCall receives
    // 21 as its second argument.
    void aNumberEntryCallsItsNumber()
    {
        QVERIFY(signIn());
        Orbic::Actions::Provider* actions = provider(contact(102)); // work and mobile numbers
        Action* call = actions->getActionById(Action::Call);
        QVERIFY(call);
        const QList<ActionData> numbers = call->getActionData().getSubActions();
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers.at(0).getPropertyType(), 20);
        QCOMPARE(numbers.at(1).getPropertyType(), 21);

        QAction mobile(QStringLiteral("Mobile"), nullptr);
        mobile.setProperty("SUBMENU_ACTION", 1);
        call->linkQAction(&mobile, true);
        Driver::clearCalls();
        mobile.trigger();
        const QList<Orbic::Testing::Call> made =
            Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall"));
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().args.value(1).toInt(), 21);
    }
};

// Expands to the test's main; the moc include builds the meta-object for the Q_OBJECT class
// declared in this .cpp file.
HARNESS_TEST_MAIN(TestOrbicActions)
#include "tst_orbic_actions.moc"
