// The menu model: rows signalled correctly, the model's vote for its owning entry, separator tidying, triggers
// bubbling up, and models made from native menus.

#include <harness/test_case.h>

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Utils;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;

namespace {

// Returns the item texts in row order. A separator has no text, so it appears as an empty string.
QStringList texts(const MenuModel& model)
{
    QStringList result;
    for (MenuItem* item : model.getItems())
        result << item->getText();
    return result;
}

// Lets the model's pending separator pass run; false when none was pending.
bool tidy(MenuModel& model)
{
    // The separator pass runs on a QTimer child of the model, and findChild returns the first one
    // found.
    auto* timer = model.findChild<QTimer*>();
    // No timer, or a timer that is not running, means no pass is pending. Returning false lets
    // tests assert that a change scheduled one.
    if (!timer || !timer->isActive())
        return false;
    QSignalSpy timeout(timer, &QTimer::timeout);
    // Waits up to one second for the single timeout, and returns true once the pass has run.
    return timeout.wait(1000);
}

} // namespace

class TestMenuModel : public Harness::TestCase
{
    Q_OBJECT

private:
    // Votes are keyed by voter object, so this one object can hold a separate vote on every item
    // it touches.
    QObject m_hider; // the voter that hides or disables entries in these tests

    // Builds rows from letters: a capital is a visible entry, 'h' a hidden entry, 'd' a disabled entry,
    // 's' a separator, 'l' a label.
    void fill(MenuModel& model, const QString& rows)
    {
        // Rows are appended in the order of the letters, so the row index matches the letter's
        // position.
        for (const QChar c : rows) {
            if (c == QLatin1Char('s')) {
                model.addSeparator();
                continue;
            }
            // The letter itself becomes the text, so texts() shows the resulting order directly.
            MenuItem* item = model.createMenuItem(QString(c));
            if (c == QLatin1Char('h'))
                item->getAggregator()->setVisible(false, &m_hider);
            if (c == QLatin1Char('d'))
                item->getAggregator()->setEnabled(false, &m_hider);
            // A label gets the EText layout type plus a false vote cast by the item itself,
            // matching the label from a layout entry, which starts disabled.
            if (c == QLatin1Char('l')) {
                item->setLayoutItemType(MenuBar::ItemType::EText);
                item->getAggregator()->setEnabled(false, item);
            }
            model.addMenuItem(item);
        }
    }

    // Returns one character per separator in row order, '1' if visible and '0' if hidden, and
    // skips the entries. For example, "AssB" tidied gives "10".
    static QString separatorStates(const MenuModel& model)
    {
        QString result;
        for (MenuItem* item : model.getItems()) {
            if (item->isSeparator())
                result += item->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return result;
    }

private slots:
    // A new model has no rows and votes false on both, so an owning entry that passes on its votes
    // starts disabled and hidden.
    void newModelVotesFalse()
    {
        MenuModel model(nullptr, 2);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.property("count").toInt(), 0);
        QVERIFY(!model.getVoter()->isEnabled());
        QVERIFY(!model.getVoter()->isVisible());
        QCOMPARE(model.getVoter()->parent(), &model);
        // The voter is not yet attached to any aggregator; attaching it to an owner happens
        // elsewhere.
        QVERIFY(model.getVoter()->getAggregators().isEmpty());
        // The only role name is 257, "menuItem", which data() answers with the item itself, as
        // rowsAreSignalledCorrectly checks.
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "menuItem"}}));
    }

    // From the rows: the enabled vote needs an entry that is both visible and enabled, and the
    // visible vote needs a visible entry. Labels count for neither. isEmpty(false) ignores labels,
    // while isEmpty(true) counts them. Hidden entries still make the model non-empty.
    void votesAndEmptiness_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("enabledVote");
        QTest::addColumn<bool>("visibleVote");
        QTest::addColumn<bool>("emptyWithoutLabels");
        QTest::addColumn<bool>("emptyCountingLabels");
        QTest::newRow("empty") << "" << false << false << true << true;
        QTest::newRow("separators and labels") << "sls" << false << false << true << false;
        QTest::newRow("one entry") << "A" << true << true << false << false;
        QTest::newRow("visible but disabled") << "d" << false << true << false << false;
        QTest::newRow("hidden only") << "hh" << false << false << false << false;
        QTest::newRow("a usable one among others") << "ldhsA" << true << true << false << false;
    }
    void votesAndEmptiness()
    {
        QFETCH(QString, rows);
        QFETCH(bool, enabledVote);
        QFETCH(bool, visibleVote);
        QFETCH(bool, emptyWithoutLabels);
        QFETCH(bool, emptyCountingLabels);
        MenuModel model(nullptr, 2);
        fill(model, rows);
        QCOMPARE(model.getVoter()->isEnabled(), enabledVote);
        QCOMPARE(model.getVoter()->isVisible(), visibleVote);
        QCOMPARE(model.isEmpty(false), emptyWithoutLabels);
        QCOMPARE(model.isEmpty(true), emptyCountingLabels);
    }

    void voteFollowsEntryStates()
    {
        MenuItem owner(nullptr, 2);
        owner.setAppearance(Menu::Appearance::EVisible);
        // With EVisible, the owner takes both of the submenu's votes, and the empty submenu starts
        // them false.
        MenuModel* submenu = owner.getCreateMenuModel();
        QVERIFY(!owner.isEnabled() && !owner.isVisible());
        MenuItem* entry = submenu->addMenuItem(submenu->createMenuItem(QStringLiteral("A")));
        QVERIFY(owner.isEnabled() && owner.isVisible());
        QObject voter;
        entry->getAggregator()->setEnabled(false, &voter);
        QVERIFY(!owner.isEnabled() && owner.isVisible());
        entry->getAggregator()->setVisible(false, &voter);
        QVERIFY(!owner.isVisible());
        entry->getAggregator()->setVisible(true, &voter);
        entry->getAggregator()->setEnabled(true, &voter);
        QVERIFY(owner.isEnabled() && owner.isVisible());
        // Removing the last entry brings both votes back to false, so the owner is hidden and
        // disabled again.
        submenu->removeMenuItem(0);
        QVERIFY(!owner.isEnabled() && !owner.isVisible());
    }

    // A separator shows only with a visible entry before it, a visible entry after it, and no
    // shown separator in between. In "AssB", the second separator has nothing visible after the
    // first, so it gives "10". A hidden entry does not count, and a label does.
    void separatorsShowOnlyBetweenVisibleEntries_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("shown");
        QTest::newRow("between") << "AsB" << "1";
        QTest::newRow("first") << "sA" << "0";
        QTest::newRow("last") << "As" << "0";
        QTest::newRow("two in a row") << "AssB" << "10";
        QTest::newRow("hidden entry before") << "AhsB" << "1";
        QTest::newRow("only hidden after") << "Ash" << "0";
        QTest::newRow("around and between") << "sAsBs" << "010";
        QTest::newRow("only separators") << "ss" << "00";
        QTest::newRow("labels count as entries") << "lsA" << "1";
        QTest::newRow("three groups") << "AsBsC" << "11";
    }
    void separatorsShowOnlyBetweenVisibleEntries()
    {
        QFETCH(QString, rows);
        QFETCH(QString, shown);
        MenuModel model(nullptr, 2);
        fill(model, rows);
        // Adding rows must have scheduled a pass, and the states are read only after it has run.
        QVERIFY(tidy(model));
        QCOMPARE(separatorStates(model), shown);
    }

    void separatorFollowsLaterVisibilityChanges()
    {
        MenuModel model(nullptr, 2);
        fill(model, QStringLiteral("AhsB"));
        QVERIFY(tidy(model));
        QCOMPARE(separatorStates(model), QStringLiteral("1"));
        // With B hidden, no visible entry follows the separator.
        model.getItemAt(3)->getAggregator()->setVisible(false, &m_hider); // hide B
        QVERIFY(tidy(model));
        QCOMPARE(separatorStates(model), QStringLiteral("0"));
        model.getItemAt(1)->getAggregator()->setVisible(true, &m_hider); // show the hidden entry
        QVERIFY(tidy(model));
        QCOMPARE(separatorStates(model), QStringLiteral("0")); // still nothing after it
        model.moveItem(2, 0);                                    // [s, A, h, B]
        model.moveItem(0, 1);                                    // [A, s, h, B]
        QVERIFY(tidy(model));
        // A now comes before the separator and the shown entry follows it, so the separator is
        // visible again.
        QCOMPARE(separatorStates(model), QStringLiteral("1"));
        // Another voter can still hide a separator the rule would show.
        model.getItemAt(1)->getAggregator()->setVisible(false, &m_hider);
        QVERIFY(!model.getItemAt(1)->isVisible());
    }

    // Seven rows are added in one go. The timer is a 5 ms single shot, and only one timeout fires
    // for the whole burst.
    void burstOfChangesIsTidiedOnce()
    {
        MenuModel model(nullptr, 2);
        fill(model, QStringLiteral("AsBsCsD"));
        auto* timer = model.findChild<QTimer*>();
        QCOMPARE(timer->interval(), 5);
        QVERIFY(timer->isSingleShot());
        QSignalSpy timeout(timer, &QTimer::timeout);
        QVERIFY(timeout.wait(1000));
        QCOMPARE(timeout.count(), 1);
    }

    void rowsAreSignalledCorrectly()
    {
        MenuModel model(nullptr, 2);
        // In QtTest mode, QAbstractItemModelTester checks each model signal and index for
        // consistency and fails the test on a mismatch.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&model, &MenuModel::countChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        fill(model, QStringLiteral("ABC"));
        QCOMPARE(texts(model), (QStringList{"A", "B", "C"}));
        // Both -1 and 99 append at the end, while 1 inserts before B, giving A F B C D E.
        model.addMenuItem(model.createMenuItem(QStringLiteral("D")), -1);
        model.addMenuItem(model.createMenuItem(QStringLiteral("E")), 99);
        model.addMenuItem(model.createMenuItem(QStringLiteral("F")), 1);
        QCOMPARE(texts(model), (QStringList{"A", "F", "B", "C", "D", "E"}));
        // Argument 1 of rowsInserted is the first inserted row, here 1 for F.
        QCOMPARE(inserted.last().at(1).toInt(), 1);
        QCOMPARE(count.last().at(0).toInt(), 6);
        QCOMPARE(model.data(model.index(1), 257).value<MenuItem*>(), model.getItemAt(1));
        // Role 257 returns the item. Other roles, such as DisplayRole, return an invalid QVariant.
        QVERIFY(!model.data(model.index(1), Qt::DisplayRole).isValid());

        // Traced from A F B C D E: moving 0 to 5 gives F B C D E A, moving 4 to 1 gives F E B C D
        // A, removing row 2 gives F E C D A, and removing the item at row 0 gives E C D A.
        model.moveItem(0, 5);
        model.moveItem(4, 1);
        model.removeMenuItem(2);
        model.removeMenuItem(model.getItemAt(0));
        QCOMPARE(texts(model), (QStringList{"E", "C", "D", "A"}));
        model.clear();
        fill(model, QStringLiteral("XsY"));
        // The move can also be given by item. Y moves from row 2 to row 0, and the separator reads
        // as an empty text.
        model.moveItem(model.getItemAt(2), 0);
        QCOMPARE(texts(model), (QStringList{"Y", "X", ""}));
        QCOMPARE(model.getCount(), 3);
    }

    // As beginMoveRows requires, moving a row down reports the destination as the row after the
    // target, so 0 to 2 reports 3. Moving up reports the target itself. Moving a row onto itself
    // emits nothing, and no move changes the count.
    void moveDownReportsTheRowAfterTheDestination()
    {
        MenuModel model(nullptr, 2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(model, QStringLiteral("ABC"));
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy count(&model, &MenuModel::countChanged);
        model.moveItem(0, 2);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(1).toInt(), 0);
        QCOMPARE(moved.first().at(4).toInt(), 3);
        QCOMPARE(texts(model), (QStringList{"B", "C", "A"}));
        QCOMPARE(count.count(), 0);
        model.moveItem(2, 0);
        QCOMPARE(moved.last().at(4).toInt(), 0);
        QCOMPARE(texts(model), (QStringList{"A", "B", "C"}));
        model.moveItem(1, 1);
        QCOMPARE(moved.count(), 2);
    }

    // operation picks one call in the switch below. logged is the failed-assertion text that must
    // appear exactly once.
    void outOfRangeRowsAreRefused_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("logged");
        QTest::newRow("remove count") << 0 << "index >= 0 && index < rowCount() failed. Returning from failed assertion";
        QTest::newRow("remove -1") << 1 << "index >= 0 && index < rowCount() failed. Returning from failed assertion";
        QTest::newRow("move to count") << 2 << "toIndex >= 0 && toIndex < rowCount() failed. Returning from failed assertion";
        QTest::newRow("move from count") << 3 << "fromIndex >= 0 && fromIndex < rowCount() failed. Returning from failed assertion";
        QTest::newRow("remove foreign item") << 4 << "index >= 0 && index < rowCount() failed. Returning from failed assertion";
        QTest::newRow("data out of range") << 5
                                           << "index >= 0 && index < rowCount() failed. Returning from failed assertion with return value";
        QTest::newRow("null item") << 6 << "item failed. Returning from failed assertion with return value";
    }
    void outOfRangeRowsAreRefused()
    {
        QFETCH(int, operation);
        QFETCH(QString, logged);
        MenuModel model(nullptr, 2);
        fill(model, QStringLiteral("ABC"));
        MenuItem foreign(nullptr, 2);
        switch (operation) {
        case 0: model.removeMenuItem(3); break;
        case 1: model.removeMenuItem(-1); break;
        case 2: model.moveItem(0, 3); break;
        case 3: model.moveItem(3, 0); break;
        case 4: model.removeMenuItem(&foreign); break;
        // The sibling at row 5 lies past the three rows, so data() refuses it.
        case 5: QVERIFY(!model.data(model.index(0).sibling(5, 0), 257).isValid()); break;
        case 6: QVERIFY(!model.addMenuItem(nullptr)); break;
        }
        // Whatever was refused, the rows stay A B C. getItemAt returns null for rows outside the
        // range.
        QCOMPARE(texts(model), (QStringList{"A", "B", "C"}));
        QCOMPARE(log().count(logged, 4), 1);
        QVERIFY(!model.getItemAt(-1));
        QVERIFY(!model.getItemAt(3));
    }

    // The same item may fill several rows. Deleting it removes every one of its rows, and the
    // tester checks the removal signals.
    void destroyedItemLeavesEveryRow()
    {
        MenuModel model(nullptr, 2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* shared = new MenuItem(QStringLiteral("S"), nullptr, 2);
        fill(model, QStringLiteral("A"));
        model.addMenuItem(shared);
        fill(model, QStringLiteral("B"));
        // Inserting at row 0 gives S A S B.
        model.addMenuItem(shared, 0);
        QCOMPARE(texts(model), (QStringList{"S", "A", "S", "B"}));
        QSignalSpy count(&model, &MenuModel::countChanged);
        delete shared;
        QCOMPARE(texts(model), (QStringList{"A", "B"}));
        // The count goes from 4 to 2 after both rows of the shared item are removed.
        QCOMPARE(count.last().at(0).toInt(), 2);
    }

    void removingDeletesOnlyOwnedItems()
    {
        MenuModel model(nullptr, 2);
        // createMenuItem makes an item that the model owns, unlike the foreign item on the stack.
        QPointer<MenuItem> owned(model.addMenuItem(model.createMenuItem(QStringLiteral("own"))));
        MenuItem foreign(QStringLiteral("foreign"), nullptr, 2);
        model.addMenuItem(&foreign);
        // The foreign item at row 1 is removed first, then the owned item at row 0.
        model.removeMenuItem(1);
        model.removeMenuItem(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(owned.isNull());
        QSignalSpy triggered(&model, &MenuModel::triggered);
        // Removal also disconnected the foreign item, so its trigger no longer reaches the model.
        foreign.trigger(); // no longer connected
        QCOMPARE(triggered.count(), 0);
    }

    // clear emits one model reset instead of row removals and one countChanged with 0, and the
    // votes return to false. Owned items are deleted through deferred deletes, and foreign items
    // are left as they are.
    void clearIsOneReset()
    {
        MenuModel model(nullptr, 2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(model, QStringLiteral("AsB"));
        MenuItem foreign(QStringLiteral("foreign"), nullptr, 2);
        model.addMenuItem(&foreign);
        QPointer<MenuItem> owned(model.getItemAt(0));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy count(&model, &MenuModel::countChanged);
        model.clear();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.first().at(0).toInt(), 0);
        QVERIFY(!model.getVoter()->isEnabled() && !model.getVoter()->isVisible());
        QVERIFY(owned); // deleted later, not at once
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(owned.isNull());
        QCOMPARE(foreign.getText(), QStringLiteral("foreign"));
    }

    void triggersBubbleToTheTop()
    {
        MenuModel top(nullptr, 2);
        MenuItem* level1 = top.createMenuItem(QStringLiteral("level 1"));
        MenuModel* sub1 = level1->getCreateMenuModel();
        // The submenu is created before the item is added, and the model still follows its
        // triggers.
        top.addMenuItem(level1); // added with its submenu: followed
        MenuItem* level2 = sub1->createMenuItem(QStringLiteral("level 2"));
        MenuModel* sub2 = level2->getCreateMenuModel();
        sub1->addMenuItem(level2); // added with its submenu: followed
        MenuItem* picked = sub2->addMenuItem(sub2->createMenuItem(QStringLiteral("picked")));
        QSignalSpy topTriggered(&top, &MenuModel::triggered);
        QSignalSpy subTriggered(sub1, &MenuModel::triggered);
        // The pick in sub2 is forwarded through sub1 to top, and each model emits triggered once,
        // with the picked item as the argument.
        picked->trigger();
        QCOMPARE(topTriggered.count(), 1);
        QCOMPARE(topTriggered.first().at(0).value<MenuItem*>(), picked);
        QCOMPARE(subTriggered.count(), 1);
        // A separator's trigger is not forwarded as a pick.
        MenuItem* separator = top.addSeparator();
        separator->trigger(); // separators do not report picks
        QCOMPARE(topTriggered.count(), 1);
    }

    void indexOfType()
    {
        MenuModel model(nullptr, 2);
        fill(model, QStringLiteral("AlBl"));
        // The search starts from the given row, or from row 0 without one. It returns -1 when no
        // match exists or when the start is past the last row.
        QCOMPARE(model.indexOfType(MenuBar::ItemType::EText), 1);
        QCOMPARE(model.indexOfType(MenuBar::ItemType::EText, 2), 3);
        QCOMPARE(model.indexOfType(MenuBar::ItemType::EText, 4), -1);
        QCOMPARE(model.indexOfType(MenuBar::ItemType::EMenu), -1);
        QCOMPARE(model.indexOf(model.getItemAt(2)), 2);
        // A null item is not in any row, so the result is -1.
        QCOMPARE(model.indexOf(nullptr), -1);
    }

    void modelFromANativeMenu()
    {
        // The menu holds a checked checkable action, a separator, a submenu with one action, and
        // an action owned elsewhere.
        QMenu menu;
        QAction* first = menu.addAction(QStringLiteral("First"));
        first->setCheckable(true);
        first->setChecked(true);
        menu.addSeparator();
        QMenu* sub = menu.addMenu(QStringLiteral("More"));
        QAction* deep = sub->addAction(QStringLiteral("Deep"));
        // This action is parented to the test object rather than the menu, so the model does not
        // take it over.
        auto* foreign = new QAction(QStringLiteral("Foreign"), this);
        menu.addAction(foreign);

        QObject owner;
        QPointer<MenuModel> model(MenuModel::createModelFromQMenu(&menu, &owner));
        QVERIFY(model);
        QCOMPARE(model->parent(), &owner);
        // The model built from a menu gets its own default window context instead of taking one
        // from the owner.
        QCOMPARE(model->getWindowContext(), 0xFFFFFFFFu);
        QCOMPARE(texts(*model), (QStringList{"First", "", "More", "Foreign"}));
        QVERIFY(model->getItemAt(0)->isChecked());
        QVERIFY(model->getItemAt(1)->isSeparator());
        QCOMPARE(first->parent(), model->getItemAt(0)); // the menu's own actions go with their items
        QCOMPARE(foreign->parent(), this);
        MenuModel* subModel = model->getItemAt(2)->getMenuModel();
        QVERIFY(subModel);
        // Each nested menu becomes a model parented to the item that stands for it.
        QCOMPARE(subModel->parent(), model->getItemAt(2));
        QCOMPARE(texts(*subModel), QStringList{"Deep"});

        // Bound both ways: the action's changes reach the item, the item's trigger reaches the action.
        QSignalSpy deepTriggered(deep, &QAction::triggered);
        // Triggering the item fires the QAction's triggered signal.
        subModel->getItemAt(0)->trigger();
        QCOMPARE(deepTriggered.count(), 1);
        // Changes to the action, such as its text and enabled state, are followed by the matching
        // item.
        first->setText(QStringLiteral("Renamed"));
        QCOMPARE(model->getItemAt(0)->getText(), QStringLiteral("Renamed"));
        foreign->setEnabled(false);
        QVERIFY(!model->getItemAt(3)->isEnabled());

        // A null menu is refused: the call returns null and logs the failed assertion once.
        QVERIFY(!MenuModel::createModelFromQMenu(nullptr, &owner));
        QCOMPARE(log().count(QStringLiteral("menu failed. Returning from failed assertion with return value"), 4), 1);
    }
};

// Supplies main for this class; the moc include follows because a Q_OBJECT class is declared in
// this file.
HARNESS_TEST_MAIN(TestMenuModel)
#include "tst_menu_model.moc"
