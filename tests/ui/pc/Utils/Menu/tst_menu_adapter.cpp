// The native menu mirror: a menu model shown in a QMenu (and a QMenuBar), following every later change, and a
// QAction bound into a model, following it both ways.

#include <harness/test_case.h>

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Utils;
using Utils::Menu::MenuAdapter;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuItemAdapter;
using Utils::Menu::MenuModel;

namespace {

// Returns the texts of the widget's actions in display order, writing "-" for each separator.
// Tests compare these lists to see what the native menu or bar shows.
QStringList actionTexts(const QWidget* menu)
{
    QStringList result;
    for (QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Processes the pending deleteLater requests, because no event loop runs in these tests. The tests
// call it before checking that a QPointer has gone null.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Creates an item with the given text and inserts it at the given row. With the default row of -1
// the item is appended, as the A, B, C order below shows.
MenuItem* add(MenuModel& model, const QString& text, int row = -1)
{
    return model.addMenuItem(model.createMenuItem(text), row);
}

} // namespace

class TestMenuAdapter : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void mirrorsAndFollowsRows()
    {
        // The model and the adapter share the context value 2. shortcutNeedsASharedWindowContext
        // shows what changes when the two differ.
        MenuModel model(nullptr, 2);
        add(model, QStringLiteral("A"));
        add(model, QStringLiteral("B"));
        add(model, QStringLiteral("C"));
        QMenu menu;
        // The adapter is parented to the model, not to the menu, so the test never deletes it. The
        // mirrored actions, by contrast, are children of the menu.
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        QCOMPARE(adapter->parent(), &model);
        QCOMPARE(actionTexts(&menu), (QStringList{"A", "B", "C"}));
        for (QAction* action : menu.actions())
            QCOMPARE(action->parent(), &menu);

        // Inserting at row 1 puts the new action at index 1: A, D, B, C.
        add(model, QStringLiteral("D"), 1);
        QCOMPARE(actionTexts(&menu), (QStringList{"A", "D", "B", "C"}));
        add(model, QStringLiteral("E"));
        // The separator inserted at row 0 is mirrored as a separator action, shown here as "-".
        model.addSeparator(0);
        QCOMPARE(actionTexts(&menu), (QStringList{"-", "A", "D", "B", "C", "E"}));

        model.moveItem(1, 4); // A after C
        QCOMPARE(actionTexts(&menu), (QStringList{"-", "D", "B", "C", "A", "E"}));
        // This moves E from row 5 to row 0, and every row after it shifts down by one.
        model.moveItem(5, 0);
        QCOMPARE(actionTexts(&menu), (QStringList{"E", "-", "D", "B", "C", "A"}));

        // Row 2 is D at this point, so D's action is the one that goes.
        model.removeMenuItem(2);
        QCOMPARE(actionTexts(&menu), (QStringList{"E", "-", "B", "C", "A"}));
        // Deleting the item directly, rather than through the model, removes its action too.
        delete model.getItemAt(0); // an item that goes by itself
        QCOMPARE(actionTexts(&menu), (QStringList{"-", "B", "C", "A"}));
    }

    void itemStateFollows()
    {
        MenuModel model(nullptr, 2);
        MenuItem* item = add(model, QStringLiteral("Mute"));
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        QAction* action = adapter->getAction(item);
        QVERIFY(action);
        // A new item is not checkable, so its action is not checkable either.
        QVERIFY(!action->isCheckable());

        item->setText(QStringLiteral("Unmute"));
        QCOMPARE(action->text(), QStringLiteral("Unmute"));
        // The checked state set while the item was not yet checkable still shows on the action
        // once it becomes checkable.
        item->setIsChecked(true); // before it is checkable
        item->setIsCheckable(true);
        QVERIFY(action->isCheckable());
        QVERIFY(action->isChecked());
        item->setIsChecked(false);
        QVERIFY(!action->isChecked());

        QObject voter;
        // Enabled and visible state are cast as votes keyed by the voter object. The action
        // follows the item's combined result.
        item->getAggregator()->setEnabled(false, &voter);
        QVERIFY(!action->isEnabled());
        item->getAggregator()->setEnabled(true, &voter);
        item->getAggregator()->setVisible(false, &voter);
        QVERIFY(!action->isVisible());
        item->getAggregator()->setVisible(true, &voter);
        QVERIFY(action->isVisible() && action->isEnabled());

        // Picking the native entry triggers the item (which toggles itself); the action follows.
        QSignalSpy triggered(item, &MenuItem::triggered);
        // Triggering the native action reaches the item, which emits triggered once. The item's
        // checked state flips to true, and the action shows the same state.
        action->trigger();
        QCOMPARE(triggered.count(), 1);
        QVERIFY(item->isChecked());
        QVERIFY(action->isChecked());
    }

    void shortcutNeedsASharedWindowContext_data()
    {
        // itemContext is given to the model and adapterContext to the adapter. In the "every
        // window" row the item has every bit set.
        QTest::addColumn<uint>("itemContext");
        QTest::addColumn<uint>("adapterContext");
        QTest::addColumn<bool>("bound");
        QTest::newRow("same window") << 2u << 2u << true;
        QTest::newRow("every window") << 0xFFFFFFFFu << 4u << true;
        QTest::newRow("other window") << 4u << 2u << false;
    }
    void shortcutNeedsASharedWindowContext()
    {
        QFETCH(uint, itemContext);
        QFETCH(uint, adapterContext);
        QFETCH(bool, bound);
        MenuModel model(nullptr, itemContext);
        MenuItem* item = add(model, QStringLiteral("New Contact"));
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        item->setIconSource(QStringLiteral("/images/app_icon.svg"));
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, adapterContext);
        QAction* action = adapter->getAction(item);
        // The item's shortcut reaches the action only when the two contexts match. This holds for
        // the initial shortcut and for any later change.
        QCOMPARE(action->shortcut(), bound ? QKeySequence(Qt::CTRL | Qt::Key_N) : QKeySequence());
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        QCOMPARE(action->shortcut(), bound ? QKeySequence(Qt::CTRL | Qt::Key_M) : QKeySequence());
        // Text and icon are mirrored either way.
        QCOMPARE(action->text(), QStringLiteral("New Contact"));
        // The icon source set above reaches the action even when the shortcut does not.
        QVERIFY(!action->icon().isNull());
    }

    void iconComesFromTheResources()
    {
        MenuModel model(nullptr, 2);
        MenuItem* withIcon = add(model, QStringLiteral("A"));
        MenuItem* without = add(model, QStringLiteral("B"));
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        // With no icon source set, the action gets no icon.
        QVERIFY(adapter->getAction(withIcon)->icon().isNull());
        withIcon->setIconSource(QStringLiteral("/images/app_icon.svg"));
        // The item's source is resolved under the ":" resource prefix. The icons are compared as
        // rendered 16x16 images because QIcon has no value equality.
        const QImage expected = QIcon(QStringLiteral(":/images/app_icon.svg")).pixmap(16, 16).toImage();
        // This guards against a missing resource, which would make both sides null and let the
        // comparison pass without testing anything.
        QVERIFY(!expected.isNull());
        QCOMPARE(adapter->getAction(withIcon)->icon().pixmap(16, 16).toImage(), expected);

        // An empty icon source leaves the action's icon alone.
        QAction* plain = adapter->getAction(without);
        // This icon is set directly on the action, bypassing the item.
        plain->setIcon(QIcon(QStringLiteral(":/images/app_icon.svg")));
        without->setIconSource(QStringLiteral("/images/app_icon.svg"));
        // Clearing the source leaves the action's existing icon in place rather than nulling it.
        without->setIconSource(QString());
        QVERIFY(!plain->icon().isNull());
    }

    void submenusAreMirroredAndReleased()
    {
        MenuModel model(nullptr, 2);
        add(model, QStringLiteral("A"));
        // The submodel is filled before the parent item is added, so the adapter sees it at
        // construction.
        MenuItem* parentItem = model.createMenuItem(QStringLiteral("More"));
        MenuModel* submodel = parentItem->getCreateMenuModel();
        MenuItem* inner = add(*submodel, QStringLiteral("Inner"));
        model.addMenuItem(parentItem);
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        QAction* parentAction = adapter->getAction(parentItem);
        // A QPointer is used here because the submenu's deletion is checked later.
        QPointer<QMenu> submenu(parentAction->menu());
        QVERIFY(submenu);
        // The submenu is a child of the top menu.
        QCOMPARE(submenu->parent(), &menu);
        QCOMPARE(actionTexts(submenu), QStringList{"Inner"});
        QPointer<QAction> innerAction(adapter->getAction(inner));

        // The submenu follows its own rows, and the entry's enabled state.
        add(*submodel, QStringLiteral("Second"));
        QCOMPARE(actionTexts(submenu), (QStringList{"Inner", "Second"}));
        // Disabling the entry's action disables its submenu as well, and re-enabling it restores
        // the submenu.
        parentAction->setEnabled(false);
        QVERIFY(!submenu->isEnabled());
        parentAction->setEnabled(true);
        QVERIFY(submenu->isEnabled());

        // Removing the entry takes its action, its submenu and the submenu's actions.
        model.removeMenuItem(1);
        QCOMPARE(actionTexts(&menu), QStringList{"A"});
        // After the removal, getAction no longer finds nested items either.
        QVERIFY(!adapter->getAction(inner));
        // The inner action's shortcut is cleared at once, while the action object itself lingers
        // until deferred deletes run.
        QVERIFY(innerAction->shortcut().isEmpty());
        flushDeletes();
        // Only after the flush are both the submenu and the inner action gone.
        QVERIFY(submenu.isNull());
        QVERIFY(innerAction.isNull());
    }

    void resetKeepsTheSameMenu()
    {
        MenuModel model(nullptr, 2);
        add(model, QStringLiteral("A"));
        add(model, QStringLiteral("B"));
        QMenu menu;
        // The adapter is not kept in a variable; the model owns it.
        new MenuAdapter(&model, &menu, 2);
        QPointer<QAction> old(menu.actions().first());
        // clear drops every action, but the objects only disappear once deferred deletes run. The
        // same menu then mirrors any rows added afterwards.
        model.clear();
        flushDeletes();
        QVERIFY(old.isNull());
        QVERIFY(menu.actions().isEmpty());
        add(model, QStringLiteral("C"));
        QCOMPARE(actionTexts(&menu), QStringList{"C"});
    }

    void submenuSwap()
    {
        MenuModel model(nullptr, 2);
        MenuItem* item = model.createMenuItem(QStringLiteral("Transfer"));
        add(*item->getCreateMenuModel(), QStringLiteral("Old target"));
        model.addMenuItem(item);
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        QAction* action = adapter->getAction(item);
        QPointer<QMenu> oldSubmenu(action->menu());
        QVERIFY(oldSubmenu);

        // Passing true makes getCreateMenuModel give the item a new model. The action receives a
        // new submenu at once, and the old submenu is deleted later.
        MenuModel* replacement = item->getCreateMenuModel(true);
        add(*replacement, QStringLiteral("New target"));
        QVERIFY(action->menu());
        QVERIFY(action->menu() != oldSubmenu.data());
        QCOMPARE(actionTexts(action->menu()), QStringList{"New target"});
        flushDeletes();
        QVERIFY(oldSubmenu.isNull());

        // Clearing the item's model removes the submenu from the action, but the entry itself
        // stays.
        item->setMenuModel(nullptr);
        QVERIFY(!action->menu());
    }

    void submenuModelDestroyedElsewhere()
    {
        MenuModel model(nullptr, 2);
        MenuItem* item = model.createMenuItem(QStringLiteral("Conversations"));
        // This model belongs to neither the item nor the top model. The test deletes it directly.
        auto* foreign = new MenuModel(nullptr, 2);
        add(*foreign, QStringLiteral("Chat"));
        item->setMenuModel(foreign);
        model.addMenuItem(item);
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        QAction* action = adapter->getAction(item);
        QPointer<QMenu> submenu(action->menu());
        QVERIFY(submenu);
        // Deleting the submodel detaches the submenu from its entry straight away. The submenu is
        // freed later, and the entry itself stays.
        delete foreign;
        QVERIFY(!action->menu());
        flushDeletes();
        QVERIFY(submenu.isNull());
        QCOMPARE(actionTexts(&menu), QStringList{"Conversations"});
    }

    void preferencesEntryGetsThePlatformKey()
    {
        MenuModel model(nullptr, 2);
        MenuItem* item = model.createMenuItem(QStringLiteral("Preferences"));
        // As the checks below show, an EProviderAction with id 1 is treated as the preferences
        // entry.
        item->setLayoutItemType(MenuBar::ItemType::EProviderAction);
        item->setId(1);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        model.addMenuItem(item);
        MenuItem* quit = model.createMenuItem(QStringLiteral("Quit"));
        quit->setLayoutItemType(MenuBar::ItemType::EMenuBarAction);
        quit->setId(MenuBar::ActionId::EQuit);
        model.addMenuItem(quit);
        MenuItem* sort = model.createMenuItem(QStringLiteral("Sort by First Name"));
        sort->setLayoutItemType(MenuBar::ItemType::EProviderAction);
        sort->setId(10);
        model.addMenuItem(sort);
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);

        QAction* action = adapter->getAction(item);
        // The platform's Preferences key replaces the item's Ctrl+K. The entry is also made
        // application-wide and given the preferences menu role.
        QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::Preferences));
        QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(action->menuRole(), QAction::PreferencesRole);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J)); // a later change of the bound shortcut wins
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        QCOMPARE(adapter->getAction(quit)->menuRole(), QAction::QuitRole);
        // The quit entry takes the quit role but keeps a widget-scoped shortcut.
        QCOMPARE(adapter->getAction(quit)->shortcutContext(), Qt::WidgetShortcut);
        // The provider action with id 10 is made checkable.
        QVERIFY(adapter->getAction(sort)->isCheckable());
    }

    void placesHaveNoNativeDetails_data()
    {
        // These item types get no native role or shortcut handling. 30 lies outside the type range
        // altogether.
        QTest::addColumn<int>("type");
        QTest::newRow("action group") << int(MenuBar::ItemType::EActionGroup);
        QTest::newRow("nested layout") << int(MenuBar::ItemType::ELayout);
        QTest::newRow("outside the types") << 30;
    }
    void placesHaveNoNativeDetails()
    {
        QFETCH(int, type);
        MenuModel model(nullptr, 2);
        MenuItem* item = model.createMenuItem(QStringLiteral("x"));
        item->setLayoutItemType(type);
        model.addMenuItem(item);
        QMenu menu;
        new MenuAdapter(&model, &menu, 2);
        // Each case logs two level-4 records: one naming the type and one for a failed assertion.
        // The entry is still mirrored with its text.
        QVERIFY(log().contains(QStringLiteral("invalid type: ") + MenuBar::ItemType::toString(type), 4));
        QVERIFY(log().contains(QStringLiteral("false failed"), 4));
        QCOMPARE(actionTexts(&menu), QStringList{"x"});
    }

    void destroyingTheMenuReleasesTheAdapter()
    {
        MenuModel model(nullptr, 2);
        add(model, QStringLiteral("A"));
        auto* menu = new QMenu;
        QPointer<MenuAdapter> adapter(new MenuAdapter(&model, menu, 2));
        // Deleting the menu releases the adapter, but only through a deferred delete, which is why
        // flushDeletes is needed.
        delete menu;
        flushDeletes();
        QVERIFY(adapter.isNull());
        // The model keeps working without its mirror, and no failed assertion is logged.
        add(model, QStringLiteral("B")); // the model goes on without a mirror
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!log().contains(QStringLiteral("failed")));
    }

    void destroyingTheModelLeavesTheMenuItsActions()
    {
        auto* model = new MenuModel(nullptr, 2);
        add(*model, QStringLiteral("A"));
        MenuItem* more = model->createMenuItem(QStringLiteral("More"));
        add(*more->getCreateMenuModel(), QStringLiteral("Inner"));
        model->addMenuItem(more);
        QMenu menu;
        QPointer<MenuAdapter> adapter(new MenuAdapter(model, &menu, 2));
        // The adapter is a child of the model, so deleting the model deletes it at once.
        delete model;
        QVERIFY(adapter.isNull());
        flushDeletes();
        // The actions already in the menu stay, including the submenu entry and its submenu.
        QCOMPARE(actionTexts(&menu), (QStringList{"A", "More"}));
        QVERIFY(menu.actions().at(1)->menu());
    }

    void itemStandingForAnExistingMenu()
    {
        MenuItem item(QStringLiteral("Availability"), nullptr, 0xFFFFFFFFu);
        QMenu menu;
        // Built from an item, the adapter creates the item's model when it has none and is
        // parented to that model. The menu's title then follows the item's text.
        auto* adapter = new MenuAdapter(&item, &menu, 0xFFFFFFFFu);
        QVERIFY(item.getMenuModel());
        QCOMPARE(adapter->parent(), item.getMenuModel());
        add(*item.getMenuModel(), QStringLiteral("Available"));
        QCOMPARE(actionTexts(&menu), QStringList{"Available"});
        QCOMPARE(menu.title(), QStringLiteral("Availability"));
        item.setText(QStringLiteral("Presence"));
        QCOMPARE(menu.title(), QStringLiteral("Presence"));
    }

    void menuBarTopLevelIsMirroredOnce()
    {
        MenuModel model(nullptr, 2);
        MenuItem* file = model.createMenuItem(QStringLiteral("File"));
        file->setLayoutItemType(MenuBar::ItemType::EMenu);
        add(*file->getCreateMenuModel(), QStringLiteral("Quit"));
        model.addMenuItem(file);
        QMenuBar bar;
        // For a bar, the top level is mirrored once, at construction. The submenus are parented to
        // the bar.
        auto* adapter = new MenuAdapter(&model, &bar, 2);
        QCOMPARE(actionTexts(&bar), QStringList{"File"});
        QMenu* fileMenu = adapter->getAction(file)->menu();
        QVERIFY(fileMenu);
        QCOMPARE(fileMenu->parent(), &bar);
        QCOMPARE(actionTexts(fileMenu), QStringList{"Quit"});

        // The top level is not followed; the submenus are.
        MenuItem* help = model.createMenuItem(QStringLiteral("Help"));
        help->setLayoutItemType(MenuBar::ItemType::EMenu);
        model.addMenuItem(help);
        // Adding Help and moving it to the front leaves the bar unchanged.
        model.moveItem(1, 0);
        QCOMPARE(actionTexts(&bar), QStringList{"File"});
        // A row added to a submenu's model still shows up in its menu.
        add(*file->getMenuModel(), QStringLiteral("Sign Out"), 0);
        QCOMPARE(actionTexts(fileMenu), (QStringList{"Sign Out", "Quit"}));

        // An entry that is no menu is mirrored all the same, and logged.
        MenuModel plain(nullptr, 2);
        add(plain, QStringLiteral("Loose"));
        QMenuBar other;
        new MenuAdapter(&plain, &other, 2);
        QCOMPARE(actionTexts(&other), QStringList{"Loose"});
        // A top-level entry that is not EMenu is still shown, but it is logged as a failed level-4
        // assertion.
        QVERIFY(log().contains(QStringLiteral("item->getLayoutItemType() == MenuBar::ItemType::EMenu failed"), 4));
    }

    void neitherMenuNorBar()
    {
        MenuModel model(nullptr, 2);
        add(model, QStringLiteral("A"));
        QObject notAMenu;
        // Given an object that is neither a menu nor a bar, the adapter logs a failed assertion
        // and returns.
        new MenuAdapter(&model, &notAMenu, 2);
        QVERIFY(log().contains(QStringLiteral("qobject_cast< QMenuBar * >( menuOrMenuBar ) failed. Returning from failed assertion"), 4));
    }

    // --- an existing QAction bound into a model -----------------------------------------------------------------

    void actionFlowsIntoTheItem()
    {
        MenuItem item(QStringLiteral("Own text"), nullptr, 2);
        QAction action(QStringLiteral("Sign Out"), nullptr);
        action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        // The adapter is parented to the item, and the action's text replaces the item's own text.
        auto* adapter = new MenuItemAdapter(&item, &action);
        QCOMPARE(adapter->parent(), &item);
        QCOMPARE(item.getText(), QStringLiteral("Sign Out"));
        QCOMPARE(item.getShortcut(), QKeySequence(Qt::CTRL | Qt::Key_O)); // the item had none: adopted

        action.setCheckable(true);
        action.setChecked(true);
        QVERIFY(item.isCheckable() && item.isChecked());
        action.setEnabled(false);
        QVERIFY(!item.isEnabled());
        action.setVisible(false);
        QVERIFY(!item.isVisible());
        action.setVisible(true);
        action.setEnabled(true);
        QVERIFY(item.isEnabled() && item.isVisible());
        action.setText(QString()); // an empty text keeps the item's
        QCOMPARE(item.getText(), QStringLiteral("Sign Out"));
        // Because the item adopted the action's shortcut, later changes to that shortcut keep
        // flowing to the item.
        action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(item.getShortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void itemShortcutIsNeverReplaced()
    {
        MenuItem item(nullptr, 2);
        item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        QAction action(QString(), nullptr);
        action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        // The item already has a shortcut, so the action's Ctrl+R is not adopted and the later
        // Ctrl+T is ignored. The action's empty text leaves the item's text empty.
        new MenuItemAdapter(&item, &action);
        action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(item.getShortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(item.getText().isEmpty());
    }

    void triggeringTheItemEmitsTheActionsSignal()
    {
        MenuItem item(nullptr, 2);
        QAction action(QStringLiteral("Show Offline Contacts"), nullptr);
        action.setCheckable(true);
        // The item was given no checkable state of its own; it takes it from the action.
        new MenuItemAdapter(&item, &action);
        QSignalSpy triggered(&action, &QAction::triggered);
        item.trigger();
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(triggered.first().at(0).toBool(), true); // the item toggled itself
        QVERIFY(!action.isChecked());                      // the action was not toggled
    }

    void actionVotesVanishWithTheAction()
    {
        MenuItem item(nullptr, 2);
        auto* action = new QAction(QStringLiteral("Call Center"), nullptr);
        action->setEnabled(false);
        // The disabled action casts a vote against the item. Deleting the action withdraws that
        // vote, so the vote count drops to 0.
        new MenuItemAdapter(&item, action);
        QVERIFY(!item.isEnabled());
        delete action;
        QVERIFY(item.isEnabled());
        QCOMPARE(item.getAggregator()->enabledVoteCount(), 0);
    }

    void menuFillsTheModelOneLevelDeep()
    {
        QMenu menu(QStringLiteral("Sort"));
        menu.addAction(QStringLiteral("First Name"));
        menu.addAction(QStringLiteral("Last Name"));
        QMenu* nested = menu.addMenu(QStringLiteral("Nested"));
        nested->addAction(QStringLiteral("Deep"));

        MenuModel model(nullptr, 2);
        // Built from a QMenu and a model, the adapter adds one row per menu action, the "Nested"
        // entry included. It does not copy the nested menu's contents.
        auto* adapter = new MenuItemAdapter(&model, &menu);
        QCOMPARE(adapter->parent(), &model);
        // The three rows are the two actions plus the "Nested" entry.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.getItemAt(2)->getText(), QStringLiteral("Nested"));
        QVERIFY(!model.getItemAt(2)->getMenuModel()); // one level only

        MenuItem item(nullptr, 2);
        MenuModel* submodel = item.getCreateMenuModel();
        // Given an item that has a model, the adapter fills that model and gives the item the
        // menu's title.
        new MenuItemAdapter(&item, &menu);
        QCOMPARE(item.getText(), QStringLiteral("Sort"));
        QCOMPARE(submodel->rowCount(), 3);

        MenuItem withoutSubmenu(nullptr, 2);
        // An item without a model is refused, and the refusal is logged.
        new MenuItemAdapter(&withoutSubmenu, &menu);
        QVERIFY(log().contains(QStringLiteral("menu && menuModel failed. Returning from failed assertion"), 4));
    }

    void nullItemIsRefused()
    {
        QAction action(nullptr);
        // A null item is refused, with a failed assertion logged at level 4.
        new MenuItemAdapter(static_cast<MenuItem*>(nullptr), &action);
        QVERIFY(log().contains(QStringLiteral("menuItem failed. Returning from failed assertion"), 4));
    }

    void nativeMenuFollowsABoundAction()
    {
        // The round trip: an application action bound into a model, the model mirrored into a native menu.
        QAction application(QStringLiteral("Help"), nullptr);
        MenuModel model(nullptr, 2);
        MenuItem* item = add(model, QString());
        // The item starts with empty text and takes "Help" from the application action.
        new MenuItemAdapter(item, &application);
        QMenu menu;
        auto* adapter = new MenuAdapter(&model, &menu, 2);
        QAction* mirrored = adapter->getAction(item);
        QCOMPARE(mirrored->text(), QStringLiteral("Help"));
        application.setEnabled(false);
        QVERIFY(!mirrored->isEnabled());
        QSignalSpy applicationTriggered(&application, &QAction::triggered);
        application.setEnabled(true);
        // Triggering the mirrored action goes through the item and reaches the application
        // action's triggered signal.
        mirrored->trigger();
        QCOMPARE(applicationTriggered.count(), 1);
    }
};

HARNESS_TEST_MAIN(TestMenuAdapter)
#include "tst_menu_adapter.moc"
