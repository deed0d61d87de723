// Voting on enabled and visible states: how votes combine, when the enabler speaks, how votes vanish with their
// voters, and what an enabler drives (actions, menus, other enablers, QML bindings).

#include <harness/test_case.h>

#include "Utils/aggregation_enabler.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::AggregationEnabler;
using Utils::AggregationVoter;

namespace {

// Records the enabler's four signals in order.
struct SignalLog : QObject
{
    // Each emission is stored as "name(value)" in arrival order. Passing this as the connection
    // context drops the connections when the log is destroyed.
    explicit SignalLog(AggregationEnabler* enabler)
    {
        connect(enabler, &AggregationEnabler::enabled, this, [this](bool v) { events << QStringLiteral("enabled(%1)").arg(text(v)); });
        connect(enabler, &AggregationEnabler::disabled, this, [this](bool v) { events << QStringLiteral("disabled(%1)").arg(text(v)); });
        connect(enabler, &AggregationEnabler::visible, this, [this](bool v) { events << QStringLiteral("visible(%1)").arg(text(v)); });
        connect(enabler, &AggregationEnabler::hidden, this, [this](bool v) { events << QStringLiteral("hidden(%1)").arg(text(v)); });
    }
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    QStringList events;
};

// A signal source that votes through the one-argument slots.
class Source : public QObject
{
    Q_OBJECT
signals:
    // Emitting through SIGNAL/SLOT connections makes the emitting Source the sender, and the
    // enabler records the vote under that sender.
    void flag(bool value);
};

} // namespace

class TestAggregationEnabler : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // Each vote comes from its own fresh voter. andMode decides how enabled votes combine, but
    // visible votes need all of them true in either mode: in "or: visible still and", the votes
    // false and true give enabled true but visible false. With no votes at all, the enabler is
    // enabled and visible.
    void votesCombine_data()
    {
        QTest::addColumn<bool>("andMode");
        QTest::addColumn<QList<bool>>("enabledVotes");
        QTest::addColumn<QList<bool>>("visibleVotes");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::newRow("no votes") << true << QList<bool>{} << QList<bool>{} << true << true;
        QTest::newRow("no votes, or mode") << false << QList<bool>{} << QList<bool>{} << true << true;
        QTest::newRow("and: all true") << true << QList<bool>{true, true} << QList<bool>{true} << true << true;
        QTest::newRow("and: one false among true") << true << QList<bool>{true, false, true} << QList<bool>{}
                                                  << false << true;
        QTest::newRow("or: one true among false") << false << QList<bool>{false, true, false} << QList<bool>{}
                                                 << true << true;
        QTest::newRow("or: a single false") << false << QList<bool>{false} << QList<bool>{} << false << true;
        QTest::newRow("or: visible still and") << false << QList<bool>{false, true} << QList<bool>{false, true}
                                              << true << false;
        QTest::newRow("and: hidden by one") << true << QList<bool>{} << QList<bool>{true, false} << true << false;
    }
    // Distinct voters keep votes from replacing one another. Clearing the vector destroys every
    // voter, which must withdraw all votes and bring both counts back to zero.
    void votesCombine()
    {
        QFETCH(bool, andMode);
        QFETCH(QList<bool>, enabledVotes);
        QFETCH(QList<bool>, visibleVotes);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        // A null parent means there is no action or menu for this enabler to drive.
        AggregationEnabler enabler(nullptr, andMode);
        std::vector<std::unique_ptr<QObject>> voters;
        for (bool vote : enabledVotes) {
            voters.push_back(std::make_unique<QObject>());
            enabler.setEnabled(vote, voters.back().get());
        }
        for (bool vote : visibleVotes) {
            voters.push_back(std::make_unique<QObject>());
            enabler.setVisible(vote, voters.back().get());
        }
        QCOMPARE(enabler.isEnabled(), enabled);
        QCOMPARE(enabler.isVisible(), visible);
        // Once every voter is gone the enabler is back to enabled and visible.
        voters.clear();
        QVERIFY(enabler.isEnabled());
        QVERIFY(enabler.isVisible());
        QCOMPARE(enabler.enabledVoteCount() + enabler.visibleVoteCount(), 0);
    }

    // Signals fire only when the combined state changes, and each change emits a pair: enabled(x)
    // with disabled(!x), or visible(x) with hidden(!x). A second false from the same voter changes
    // nothing and emits nothing.
    void signalsComeOnChangeOnlyInTheirOrder()
    {
        AggregationEnabler enabler(nullptr);
        SignalLog log(&enabler);
        QObject voter;
        enabler.setEnabled(true, &voter); // already in force: nothing
        QVERIFY(log.events.isEmpty());
        enabler.setEnabled(false, &voter);
        enabler.setEnabled(false, &voter);
        enabler.setVisible(false, &voter);
        QCOMPARE(log.events, (QStringList{"enabled(false)", "disabled(true)", "visible(false)", "hidden(true)"}));
        // The same voter changing its mind leaves one vote.
        log.events.clear();
        // The voter's new vote replaces its old one, so one vote remains.
        enabler.setEnabled(true, &voter);
        QCOMPARE(log.events, (QStringList{"enabled(true)", "disabled(false)"}));
        QCOMPARE(enabler.enabledVoteCount(), 1);
    }

    // Destroying a voter withdraws both of its votes and emits the restoring pairs. The steady
    // voter's single true vote remains.
    void destroyedVoterTakesItsVotes()
    {
        AggregationEnabler enabler(nullptr);
        QObject steady;
        enabler.setEnabled(true, &steady);
        auto* voter = new QObject;
        enabler.setEnabled(false, voter);
        enabler.setVisible(false, voter);
        SignalLog log(&enabler);
        delete voter;
        QCOMPARE(log.events, (QStringList{"enabled(true)", "disabled(false)", "visible(true)", "hidden(false)"}));
        QVERIFY(!enabler.hasVote(voter));
        QCOMPARE(enabler.enabledVoteCount(), 1);
    }

    // After removeVoter, a fresh vote from the same object is tracked again, so deleting it still
    // clears the vote.
    void voterThatVotesAgainAfterRemovalIsWatchedAgain()
    {
        AggregationEnabler enabler(nullptr);
        auto* voter = new QObject;
        enabler.setEnabled(false, voter);
        enabler.removeVoter(voter);
        QVERIFY(enabler.isEnabled());
        enabler.setEnabled(false, voter);
        QVERIFY(!enabler.isEnabled());
        delete voter;
        QVERIFY(enabler.isEnabled());
    }

    // Each row connects a different one-argument slot. setDisabled(true) turns enabled off, and
    // setHidden(true) turns visible off.
    void oneArgumentSlotsVoteWithTheSender_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::newRow("setEnabled") << QByteArray(SLOT(setEnabled(bool))) << false << false << true;
        QTest::newRow("setDisabled") << QByteArray(SLOT(setDisabled(bool))) << true << false << true;
        QTest::newRow("setVisible") << QByteArray(SLOT(setVisible(bool))) << false << true << false;
        QTest::newRow("setHidden") << QByteArray(SLOT(setHidden(bool))) << true << true << false;
    }
    // The slot name comes from the data row, so the string-based connect form is used. Deleting
    // the source must withdraw the vote it cast as sender.
    void oneArgumentSlotsVoteWithTheSender()
    {
        QFETCH(QByteArray, slot);
        QFETCH(bool, sent);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        AggregationEnabler enabler(nullptr);
        auto* source = new Source;
        QVERIFY(connect(source, SIGNAL(flag(bool)), &enabler, slot.constData()));
        emit source->flag(sent);
        QCOMPARE(enabler.isEnabled(), enabled);
        QCOMPARE(enabler.isVisible(), visible);
        QVERIFY(enabler.hasVote(source));
        delete source;
        QVERIFY(enabler.isEnabled() && enabler.isVisible());
    }

    // Called directly there is no sender to vote with, so both calls are refused and logged. The
    // logged function names show that setHidden is refused inside setVisible.
    void directCallOfASlotHasNoVoter()
    {
        AggregationEnabler enabler(nullptr);
        enabler.setEnabled(false);
        enabler.setHidden(true);
        QVERIFY(enabler.isEnabled() && enabler.isVisible());
        const auto lines = log().matching(QStringLiteral("sender failed. Returning from failed assertion"), 4);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).function, QStringLiteral("Utils::AggregationEnabler::setEnabled"));
        QCOMPARE(lines.at(1).function, QStringLiteral("Utils::AggregationEnabler::setVisible"));
    }

    // An AggregationVoter keeps its own states and pushes them only to enablers it is linked to,
    // per kind. Linking with both kinds off pushes nothing; linking with both on pushes the
    // current false states at once.
    void voterPushesItsLinkedVotes()
    {
        AggregationEnabler enabler(nullptr);
        SignalLog log(&enabler);
        AggregationVoter unlinked;
        unlinked.setEnabled(false);
        unlinked.setVisible(false);
        unlinked.addAggregator(&enabler, false, false);
        QVERIFY(log.events.isEmpty());

        AggregationVoter both;
        both.setEnabled(false);
        both.setVisible(false);
        both.addAggregator(&enabler, true, true);
        QCOMPARE(log.events, (QStringList{"enabled(false)", "disabled(true)", "visible(false)", "hidden(true)"}));

        // Later votes reach only the linked kind.
        AggregationVoter onlyVisible;
        onlyVisible.addAggregator(&enabler, false, true);
        both.setVisible(true);
        onlyVisible.setEnabled(false); // not linked: no vote
        both.setEnabled(true);
        // Only the both voter's enabled vote counts, so its true makes the enabler enabled.
        QVERIFY(enabler.isEnabled());
        onlyVisible.setVisible(false);
        QVERIFY(!enabler.isVisible());
    }

    // removeAggregator withdraws every vote the voter holds in that enabler, including the visible
    // vote cast directly through setVisible with the voter as argument. Later votes no longer
    // reach that enabler.
    void removeAggregatorWithdrawsBothVotes()
    {
        AggregationEnabler enabler(nullptr);
        AggregationVoter voter;
        voter.addAggregator(&enabler, true, false);
        voter.setEnabled(false);
        enabler.setVisible(false, &voter); // a vote no entry linked
        QVERIFY(!enabler.isEnabled() && !enabler.isVisible());
        voter.removeAggregator(&enabler);
        QVERIFY(enabler.isEnabled() && enabler.isVisible());
        voter.setEnabled(true);
        voter.setEnabled(false); // no longer listed
        QVERIFY(enabler.isEnabled());
        QVERIFY(voter.getAggregators().isEmpty());
    }

    // Votes are kept per voter, so listing the enabler twice still yields one vote. The voter's
    // list keeps both entries.
    void enablerListedTwiceGetsTheSameVote()
    {
        AggregationEnabler enabler(nullptr);
        AggregationVoter voter;
        voter.addAggregator(&enabler);
        voter.addAggregator(&enabler);
        voter.setEnabled(false);
        QCOMPARE(enabler.enabledVoteCount(), 1);
        QVERIFY(!enabler.isEnabled());
        QCOMPARE(voter.getAggregators().size(), 2);
    }

    // A voter constructed with the enabler as parent votes in it without addAggregator, and it is
    // deleted along with the enabler.
    void voterOwnedByItsEnabler()
    {
        auto* enabler = new AggregationEnabler(nullptr);
        QPointer<AggregationVoter> voter(new AggregationVoter(enabler));
        QCOMPARE(voter->parent(), enabler);
        voter->setVisible(false);
        QVERIFY(!enabler->isVisible());
        delete enabler;
        QVERIFY(voter.isNull());
    }

    // Deleting an enabler removes it from the voter's list, so later votes reach only the
    // survivor.
    void destroyedEnablerLeavesNoDanglingPointerInItsVoters()
    {
        AggregationVoter voter;
        auto* enabler = new AggregationEnabler(nullptr);
        AggregationEnabler survivor(nullptr);
        voter.addAggregator(enabler);
        voter.addAggregator(&survivor);
        delete enabler;
        voter.setEnabled(false); // must skip the dead enabler
        QVERIFY(!survivor.isEnabled());
        QCOMPARE(voter.getAggregators(), QList<AggregationEnabler*>{&survivor});
    }

    // Null enablers are refused with a logged assertion in both calls.
    void refusesNullEnablers()
    {
        AggregationVoter voter;
        voter.addAggregator(nullptr);
        voter.removeAggregator(nullptr);
        const auto lines = log().matching(QStringLiteral("ae failed. Returning from failed assertion"), 4);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).function, QStringLiteral("Utils::AggregationVoter::addAggregator"));
        QCOMPARE(lines.at(1).function, QStringLiteral("Utils::AggregationVoter::removeAggregator"));
    }

    // aggregate(&top) makes middle a voter in top, so top starts with middle's single enabled
    // vote. A vote at the bottom then passes up through middle to top. Deleting bottom removes its
    // votes from middle, and middle's return to enabled and visible reaches top.
    void chainedEnablers()
    {
        AggregationEnabler top(nullptr);
        AggregationEnabler middle(nullptr);
        auto* bottom = new AggregationEnabler(nullptr);
        middle.aggregate(&top);
        bottom->aggregate(&middle);
        QVERIFY(top.isEnabled() && top.isVisible());
        QCOMPARE(top.enabledVoteCount(), 1);

        QObject voter;
        bottom->setEnabled(false, &voter);
        QVERIFY(!middle.isEnabled());
        QVERIFY(!top.isEnabled());
        bottom->setHidden(true); // a direct call: refused, nothing changes
        QVERIFY(top.isVisible());
        bottom->setVisible(false, &voter);
        QVERIFY(!top.isVisible());
        QVERIFY(middle.hasVote(bottom));

        delete bottom; // its votes in the middle go, and the chain recovers
        QVERIFY(middle.isEnabled() && middle.isVisible());
        QVERIFY(top.isEnabled() && top.isVisible());
    }

    // Aggregating itself and aggregating a null enabler share one assertion message, hence the
    // count of two. The action and menu overloads each log their own message.
    void aggregateRefusesItselfAndNull()
    {
        AggregationEnabler enabler(nullptr);
        enabler.aggregate(&enabler);
        enabler.aggregate(static_cast<AggregationEnabler*>(nullptr));
        enabler.aggregate(static_cast<QAction*>(nullptr));
        enabler.aggregate(static_cast<QMenu*>(nullptr));
        QCOMPARE(enabler.enabledVoteCount() + enabler.visibleVoteCount(), 0);
        QCOMPARE(log().count(QStringLiteral("this != ae && ae failed. Returning from failed assertion"), 4), 2);
        QCOMPARE(log().count(QStringLiteral("action failed. Returning from failed assertion"), 4), 1);
        QCOMPARE(log().count(QStringLiteral("menu failed. Returning from failed assertion"), 4), 1);
    }

    // An enabler with a QAction parent drives that action at once, which overrides the action's
    // earlier disabled and hidden states.
    void enablerDrivesAnAction()
    {
        QAction action(nullptr);
        action.setEnabled(false);
        action.setVisible(false);
        auto* enabler = new AggregationEnabler(&action); // parent: aggregated at once
        QVERIFY(action.isEnabled());
        QVERIFY(action.isVisible());
        QObject voter;
        enabler->setEnabled(false, &voter);
        QVERIFY(!action.isEnabled());
        enabler->setEnabled(true, &voter);
        QVERIFY(action.isEnabled());
        enabler->setVisible(false, &voter);
        QVERIFY(!action.isVisible());

        // Another action follows the same enabler once aggregated.
        QAction other(nullptr);
        // A newly aggregated action takes the enabler's current state at once; here that is
        // hidden.
        enabler->aggregate(&other);
        QVERIFY(!other.isVisible());
        enabler->setVisible(true, &voter);
        QVERIFY(other.isVisible() && other.isEnabled());
        QVERIFY(action.isVisible() && action.isEnabled());
    }

    // A menu is driven through its menuAction.
    void enablerDrivesAMenu()
    {
        QMenu menu;
        auto* enabler = new AggregationEnabler(&menu);
        QObject voter;
        enabler->setEnabled(false, &voter);
        QVERIFY(!menu.menuAction()->isEnabled());
        enabler->setVisible(false, &voter);
        QVERIFY(!menu.menuAction()->isVisible());
        delete enabler; // the menu stays as it was last set
        QVERIFY(!menu.menuAction()->isEnabled());
    }

    // QML Binding elements write the voter's enabled and visible properties. Because the voter is
    // parented to the enabler, each written value becomes a vote there.
    void qmlBindingVotesThroughAVoter()
    {
        AggregationEnabler enabler(nullptr);
        QQmlEngine engine;
        auto* voter = new AggregationVoter(&enabler);
        engine.rootContext()->setContextProperty(QStringLiteral("voter"), voter);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\n"
                          "Item {\n"
                          "    property bool canAct: true\n"
                          "    property bool shown: true\n"
                          "    Binding { target: voter; property: \"enabled\"; value: canAct }\n"
                          "    Binding { target: voter; property: \"visible\"; value: shown }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QVERIFY(enabler.isEnabled() && enabler.isVisible());
        item->setProperty("canAct", false);
        QVERIFY(!enabler.isEnabled());
        item->setProperty("shown", false);
        QVERIFY(!enabler.isVisible());
        item->setProperty("canAct", true);
        QVERIFY(enabler.isEnabled());
        // The voter keeps the last value bound to it, which is independent of the enabled vote.
        QCOMPARE(voter->property("visible").toBool(), false);
    }
};

HARNESS_TEST_MAIN(TestAggregationEnabler)
#include "tst_aggregation_enabler.moc"
