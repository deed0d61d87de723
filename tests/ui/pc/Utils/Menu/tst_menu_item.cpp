// The menu item: its defaults, its type and exposed shortcut, states that come only from votes (its own context
// voters, its submenu), triggering, and items made from layout entries.

#include <harness/test_case.h>

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Utils;
using Utils::Menu::LayoutItemData;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;

namespace {

// Records an item's change signals by name, in order.
struct ItemLog : QObject
{
    // Each connection uses the log as its context object, so the lambdas stop firing once the log
    // is destroyed. Events are appended in emission order, which lets a test compare a whole
    // sequence with one QCOMPARE.
    explicit ItemLog(MenuItem* item)
    {
        // Bools are logged through int(), so a true value reads as "separator=1" in the expected
        // lists.
        connect(item, &MenuItem::isSeparatorChanged, this, [this](bool v) { events << QStringLiteral("separator=%1").arg(int(v)); });
        connect(item, &MenuItem::itemTypeChanged, this, [this](int t) { events << QStringLiteral("type=%1").arg(t); });
        connect(item, &MenuItem::shortcutChanged, this, [this](const QKeySequence& s) {
            // PortableText gives the same spelling, such as "Ctrl+N", on every platform, so the
            // expected strings do not depend on where the test runs.
            events << QStringLiteral("shortcut=") + s.toString(QKeySequence::PortableText);
        });
        connect(item, &MenuItem::shortcutTextChanged, this, [this](const QString& s) { events << QStringLiteral("shortcutText=") + s; });
        connect(item, &MenuItem::isCheckedChanged, this, [this](bool v) { events << QStringLiteral("checked=%1").arg(int(v)); });
        connect(item, &MenuItem::triggered, this, [this](bool v) { events << QStringLiteral("triggered=%1").arg(int(v)); });
        connect(item, &MenuItem::isEnabledChanged, this, [this](bool v) { events << QStringLiteral("enabled=%1").arg(int(v)); });
        connect(item, &MenuItem::isVisibleChanged, this, [this](bool v) { events << QStringLiteral("visible=%1").arg(int(v)); });
    }
    // The tests clear this between phases, so each comparison sees only the signals of one step.
    QStringList events;
};

// Builds a layout entry for MenuItem::fromLayoutItem with both its visibility context and its
// context set to the main window. This lets the tests tell them apart from the window context,
// which the item takes from the model instead. A shortcutId of 0 is what the rows without a
// shortcut pass.
LayoutItemData layoutItem(int type, int id, int shortcutId = 0)
{
    LayoutItemData data;
    data.type = type;
    data.id = id;
    data.shortcutId = shortcutId;
    data.visibilityContext = MenuBar::WindowContext::EMainWindow;
    data.context = MenuBar::Context::EMainWindow;
    return data;
}

} // namespace

class TestMenuItem : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // Runs once before the first test slot, so the types are registered before any QML below is
    // compiled.
    void initTestCase() { Menu::registerQmlTypes("Velloro", 2, 0); }

    // Pins the state of a freshly built item: it is enabled and visible, it is a plain entry with
    // no submenu, data or shortcut, and it has an aggregator it owns.
    void newItemDefaults()
    {
        MenuItem item(QStringLiteral("Text"), nullptr, MenuBar::WindowContext::ECommsWindow);
        QCOMPARE(item.getText(), QStringLiteral("Text"));
        QVERIFY(item.isEnabled());
        QVERIFY(item.isVisible());
        QCOMPARE(item.itemType(), int(Menu::ItemType::EPlain));
        // The default id is the smallest int. It is written as -2147483647 - 1 because the literal
        // 2147483648 does not fit in an int.
        QCOMPARE(item.getId(), -2147483647 - 1);
        QCOMPARE(item.getLayoutItemType(), int(MenuBar::ItemType::EInvalid));
        QCOMPARE(item.getContext(), int(MenuBar::Context::EInvalid));
        QCOMPARE(item.getAppearance(), int(Menu::Appearance::EEnabled));
        // The window context passed to the constructor is stored as given. The visibility context
        // has its own default and does not copy it.
        QCOMPARE(item.getWindowContext(), 4u);
        QCOMPARE(item.getVisibilityContext(), 0xFFFFFFFFu);
        QVERIFY(!item.getMenuModel());
        QVERIFY(!item.isSeparator() && !item.isCheckable() && !item.isChecked());
        QVERIFY(!item.getData().isValid());
        QVERIFY(item.getShortcut().isEmpty());
        // The aggregator is a child of the item, so it is destroyed with it. In AND mode, one
        // voter's false vote is enough to make the item false, as contextVoters shows.
        QCOMPARE(item.getAggregator()->parent(), &item);
        QVERIFY(item.getAggregator()->isAndMode());
        // The two-argument constructor leaves the text empty rather than null-checking anything
        // else.
        MenuItem untitled(nullptr, 2);
        QVERIFY(untitled.getText().isEmpty());
    }

    // Each setter is called twice with the same value. One signal per spy proves the repeated call
    // changes nothing and emits nothing. setData has no spy here, so only its round trip is
    // checked.
    void settersSignalOnlyOnChange()
    {
        MenuItem item(nullptr, 2);
        QSignalSpy text(&item, &MenuItem::textChanged);
        QSignalSpy icon(&item, &MenuItem::iconSourceChanged);
        QSignalSpy checkable(&item, &MenuItem::isCheckableChanged);
        item.setText(QStringLiteral("A"));
        item.setText(QStringLiteral("A"));
        item.setIconSource(QStringLiteral("/presence/presence_busy.png"));
        item.setIconSource(QStringLiteral("/presence/presence_busy.png"));
        item.setIsCheckable(true);
        item.setIsCheckable(true);
        QCOMPARE(text.count(), 1);
        // The signal carries the new text as its first argument.
        QCOMPARE(text.first().at(0).toString(), QStringLiteral("A"));
        QCOMPARE(icon.count(), 1);
        QCOMPARE(checkable.count(), 1);
        item.setData(QVariant(7));
        QCOMPARE(item.getData().toInt(), 7);
    }

    // Turns an item with a shortcut into a separator and records the exact order of the signals
    // that follow. A second call with the same value must emit nothing.
    void becomingASeparatorReannouncesTheShortcut()
    {
        MenuItem item(nullptr, 2);
        item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        // The log is attached after setShortcut, so only the signals caused by becoming a
        // separator are recorded.
        ItemLog log(&item);
        item.setIsSeparator(true);
        // The type changed, so the shortcut is announced again (only an entry with a submenu hides it).
        QCOMPARE(log.events, (QStringList{"separator=1", "type=2", "shortcut=Ctrl+N", "shortcutText=Ctrl+N"}));
        log.events.clear();
        // The value is already true, so the setter returns before emitting anything.
        item.setIsSeparator(true);
        QVERIFY(log.events.isEmpty());
    }

    // The shortcut is exposed only while the item is plain. When the item becomes a menu or is a
    // label, the property reads empty, but getShortcut(true) still returns the stored key.
    void onlyPlainEntriesExposeTheirShortcut()
    {
        MenuItem item(nullptr, 2);
        const QKeySequence key(Qt::CTRL | Qt::Key_P);
        QSignalSpy shortcut(&item, &MenuItem::shortcutChanged);
        item.setShortcut(key);
        QCOMPARE(shortcut.count(), 1);
        // shortcutText is derived from the key, here the text "Ctrl+P".
        QCOMPARE(item.property("shortcutText").toString(), QStringLiteral("Ctrl+P"));

        item.getCreateMenuModel(false); // now an entry with a submenu
        QCOMPARE(item.itemType(), int(Menu::ItemType::EMenu));
        // The second shortcutChanged comes from the type change: the exposed shortcut switches
        // from Ctrl+P to an empty sequence.
        QCOMPARE(shortcut.count(), 2);
        QVERIFY(item.property("shortcut").value<QKeySequence>().isEmpty());
        QVERIFY(item.getShortcutText().isEmpty());
        // Passing true returns the stored key and ignores the item type. This is how callers reach
        // a shortcut that the property hides.
        QCOMPARE(item.getShortcut(true), key);
        QCOMPARE(item.getShortcutText(true), QStringLiteral("Ctrl+P"));

        MenuItem label(nullptr, 2);
        // Setting the layout type to EText is what makes the item a label.
        label.setLayoutItemType(MenuBar::ItemType::EText);
        QCOMPARE(label.itemType(), int(Menu::ItemType::ELabel));
        QSignalSpy silent(&label, &MenuItem::shortcutChanged);
        label.setShortcut(key);
        // The key is stored on the label, but the exposed shortcut stays empty, so no change
        // signal is emitted.
        QCOMPARE(silent.count(), 0);
        QCOMPARE(label.getShortcut(true), key);
    }

    // Each row adds one more reason for a type. The expected values show the order of precedence:
    // a submenu wins over a separator, a separator wins over a label, and a label wins over a
    // plain entry.
    void itemTypePrecedence_data()
    {
        QTest::addColumn<bool>("hasMenu");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("label");
        QTest::addColumn<int>("type");
        QTest::newRow("plain") << false << false << false << 0;
        QTest::newRow("label") << false << false << true << 1;
        QTest::newRow("separator over label") << false << true << true << 2;
        QTest::newRow("menu over everything") << true << true << true << 3;
    }
    void itemTypePrecedence()
    {
        QFETCH(bool, hasMenu);
        QFETCH(bool, separator);
        QFETCH(bool, label);
        QFETCH(int, type);
        MenuItem item(nullptr, 2);
        if (label)
            item.setLayoutItemType(MenuBar::ItemType::EText);
        // This is also called with false for rows without a separator, which must not change the
        // type from the label or plain outcome.
        item.setIsSeparator(separator);
        if (hasMenu)
            item.getCreateMenuModel();
        QCOMPARE(item.itemType(), type);
        // The itemType property read by QML must agree with the C++ accessor.
        QCOMPARE(item.property("itemType").toInt(), type);
    }

    // The appearance decides how the submenu's votes reach the entry. EUntouched ignores them,
    // EEnabled passes on only the enabled vote, and EVisible passes on both. The columns give the
    // entry's state while the submenu is empty.
    void submenuStateReachesTheEntryByAppearance_data()
    {
        QTest::addColumn<int>("appearance");
        QTest::addColumn<bool>("enabledWhenEmpty");
        QTest::addColumn<bool>("visibleWhenEmpty");
        QTest::newRow("untouched") << int(Menu::Appearance::EUntouched) << true << true;
        QTest::newRow("enabled") << int(Menu::Appearance::EEnabled) << false << true;
        QTest::newRow("visible") << int(Menu::Appearance::EVisible) << false << false;
    }
    void submenuStateReachesTheEntryByAppearance()
    {
        QFETCH(int, appearance);
        QFETCH(bool, enabledWhenEmpty);
        QFETCH(bool, visibleWhenEmpty);
        MenuItem item(nullptr, 2);
        item.setAppearance(appearance);
        // The created submenu is parented to the item, so the item owns it.
        MenuModel* submenu = item.getCreateMenuModel();
        QCOMPARE(submenu->parent(), &item);
        // An empty submenu votes false on both, and the appearance filters which of those votes
        // the entry receives.
        QCOMPARE(item.isEnabled(), enabledWhenEmpty);
        QCOMPARE(item.isVisible(), visibleWhenEmpty);

        // A single usable entry flips both submenu votes to true, so the owner is enabled and
        // visible under every appearance.
        MenuItem* entry = submenu->addMenuItem(submenu->createMenuItem(QStringLiteral("entry")));
        QVERIFY(item.isEnabled() && item.isVisible());
        QObject voter;
        entry->getAggregator()->setEnabled(false, &voter); // visible but not usable
        // Only the enabled vote drops, and only the appearances that pass it on disable the owner.
        // The visible vote still holds.
        QCOMPARE(item.isEnabled(), enabledWhenEmpty);
        QVERIFY(item.isVisible());
    }

    void replacingTheSubmenuWithdrawsTheOldVotes()
    {
        MenuItem item(nullptr, 2);
        item.setAppearance(Menu::Appearance::EVisible);
        // QPointer turns null when the old submenu is deleted, which is checked after the deferred
        // deletes run.
        QPointer<MenuModel> owned(item.getCreateMenuModel()); // empty: hides the entry
        QVERIFY(!item.isVisible());
        auto* foreign = new MenuModel(nullptr, 2);
        foreign->addMenuItem(foreign->createMenuItem(QStringLiteral("x")));
        QSignalSpy aboutToChange(&item, &MenuItem::menuModelAboutToChange);
        QSignalSpy changed(&item, &MenuItem::menuModelChanged);

        // The new submenu has one entry, so once the old submenu's false votes are withdrawn, the
        // item is visible and enabled again.
        item.setMenuModel(foreign);
        QVERIFY(item.isVisible() && item.isEnabled());
        QCOMPARE(aboutToChange.count(), 1);
        // menuModelAboutToChange carries the old model first and the new one second.
        QCOMPARE(aboutToChange.first().at(0).value<MenuModel*>(), owned.data());
        QCOMPARE(aboutToChange.first().at(1).value<MenuModel*>(), foreign);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(item.getAggregator()->enabledVoteCount(), 1); // only the new submenu votes
        // The old submenu is deleted through a deferred delete, so the posted events must be
        // flushed before the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(owned.isNull()); // the item made it, the item deletes it

        // Removing the submenu returns the item to a plain type and leaves no vote in the
        // aggregator.
        item.setMenuModel(nullptr);
        QCOMPARE(item.itemType(), int(Menu::ItemType::EPlain));
        QCOMPARE(item.getAggregator()->enabledVoteCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Even after the deferred deletes run, the foreign model keeps its row, so it was neither
        // deleted nor cleared.
        QCOMPARE(foreign->rowCount(), 1); // not the item's: left alone
        delete foreign;
    }

    void submenuDestroyedElsewhereLeavesNoDanglingPointer()
    {
        MenuItem item(nullptr, 2);
        item.setAppearance(Menu::Appearance::EVisible);
        auto* foreign = new MenuModel(nullptr, 2); // empty: the entry is hidden
        item.setMenuModel(foreign);
        QVERIFY(!item.isVisible());
        QSignalSpy changed(&item, &MenuItem::menuModelChanged);
        QSignalSpy type(&item, &MenuItem::itemTypeChanged);
        // The model is deleted from outside the item. The item still learns of it, clears its
        // pointer, and emits both change signals once.
        delete foreign;
        QVERIFY(!item.getMenuModel());
        QCOMPARE(changed.count(), 1);
        // menuModelChanged reports the new state, which is null.
        QCOMPARE(changed.first().at(0).value<MenuModel*>(), static_cast<MenuModel*>(nullptr));
        QCOMPARE(type.count(), 1);
        QCOMPARE(item.itemType(), int(Menu::ItemType::EPlain));
        // The empty model had hidden the entry. Once the model is destroyed, that vote is gone
        // too.
        QVERIFY(item.isVisible() && item.isEnabled()); // the submenu's votes went with it
        item.getCreateMenuModel(); // a new one can be made
        QVERIFY(item.getMenuModel());
    }

    void contextVoters()
    {
        MenuItem item(nullptr, 2);
        QObject first;
        auto* second = new QObject;
        // Voters are keyed by their context object, so asking again with the same context returns
        // the same voter instead of making a second one.
        AggregationVoter* voter = item.getCreateVoter(&first);
        QVERIFY(voter);
        QCOMPARE(item.getCreateVoter(&first), voter);
        // The voter lives under the aggregator, so it is destroyed along with the item.
        QCOMPARE(voter->parent(), item.getAggregator());
        AggregationVoter* other = item.getCreateVoter(second);
        QVERIFY(other && other != voter);
        // One voter's false vote is enough to disable the item, even though the other voter has
        // not voted.
        other->setEnabled(false);
        QVERIFY(!item.isEnabled());
        other->setVisible(false);
        QVERIFY(!item.isVisible());

        // The vote of a context lasts only as long as the context.
        QPointer<AggregationVoter> guard(other);
        // Deleting the context deletes its voter, which withdraws both of its votes and restores
        // the item.
        delete second;
        QVERIFY(guard.isNull());
        QVERIFY(item.isEnabled() && item.isVisible());

        // A null context is refused: the call returns null and logs the failed assertion once.
        QVERIFY(!item.getCreateVoter(nullptr));
        QCOMPARE(log().count(QStringLiteral("context failed. Returning from failed assertion with return value"), 4), 1);
    }

    void qmlItemVoteVanishesWithTheItem()
    {
        MenuItem item(nullptr, 2);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The Binding writes allowed into the voter's enabled property. Its when clause keeps it
        // inactive until the voter is set, so it never writes to null.
        component.setData("import QtQuick 2.15\n"
                          "Item {\n"
                          "    property bool allowed: false\n"
                          "    property QtObject voter: null\n"
                          "    Binding { target: voter; property: \"enabled\"; value: allowed; when: voter !== null }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> scene(component.create());
        QVERIFY2(scene, qPrintable(component.errorString()));
        // The scene binds the voter the item keeps for it.
        scene->setProperty("voter", QVariant::fromValue<QObject*>(item.getCreateVoter(scene.get())));
        // The binding applies as soon as the voter is set, and allowed starts false.
        QVERIFY(!item.isEnabled());
        scene->setProperty("allowed", true);
        QVERIFY(item.isEnabled());
        scene->setProperty("allowed", false);
        QVERIFY(!item.isEnabled());
        scene.reset(); // the scene goes, and its vote with it
        QVERIFY(item.isEnabled());
        // No voter is left behind: the aggregator counts no enabled votes.
        QCOMPARE(item.getAggregator()->enabledVoteCount(), 0);
    }

    void triggering()
    {
        MenuItem item(nullptr, 2);
        ItemLog log(&item);
        item.trigger();
        // A non-checkable item only emits triggered, with false, and its check state stays
        // untouched.
        QCOMPARE(log.events, QStringList{"triggered=0"});
        item.setIsCheckable(true);
        log.events.clear();
        item.trigger();
        // A checkable item flips its check state first, then emits triggered with the new state.
        QCOMPARE(log.events, (QStringList{"checked=1", "triggered=1"}));
        log.events.clear();
        emit item.deferredTrigger(); // from QML: runs once the event loop turns
        QVERIFY(log.events.isEmpty());
        QSignalSpy triggered(&item, &MenuItem::triggered);
        // wait spins the event loop until triggered fires. The deferred trigger then unchecks the
        // item again.
        QVERIFY(triggered.wait(1000));
        QCOMPARE(log.events, (QStringList{"checked=0", "triggered=0"}));
    }

    void labelsStayDisabledButCanBeHidden()
    {
        MenuModel model(nullptr, 2);
        // A label made from a layout entry starts disabled, with no extra voter needed.
        MenuItem* label = MenuItem::fromLayoutItem(layoutItem(MenuBar::ItemType::EText, MenuBar::TextId::ECallAs), &model);
        QVERIFY(label);
        QCOMPARE(label->itemType(), int(Menu::ItemType::ELabel));
        QVERIFY(!label->isEnabled());
        AggregationVoter* voter = label->getCreateVoter(&model);
        voter->setEnabled(true);
        // A true vote from another voter cannot outvote the label's own false vote, so it stays
        // disabled.
        QVERIFY(!label->isEnabled());
        // Hiding still works: the false visible vote makes the label invisible.
        voter->setVisible(false);
        QVERIFY(!label->isVisible());
    }

    // Each row gives a layout type, an id and a shortcut id, then the item type, appearance and
    // submenu presence the item must end up with. The id is passed through unchanged, including
    // MenuBar::NoId for the separator.
    void fromLayoutItemCopiesTheEntry_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("shortcutId");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("appearance");
        QTest::addColumn<bool>("hasSubmenu");
        QTest::newRow("menu bar action") << 48 << 119 << int(KeyboardShortcuts::sNewContact) << 0 << 2 << false;
        QTest::newRow("top menu") << 51 << 62 << 0 << 3 << 0 << true;
        QTest::newRow("groups menu") << 51 << 65 << 0 << 3 << 1 << true;
        QTest::newRow("sharing menu") << 51 << 68 << 0 << 3 << 1 << true;
        QTest::newRow("call security") << 51 << 77 << 0 << 3 << 0 << true;
        QTest::newRow("transfer menu") << 51 << 69 << 0 << 3 << 2 << true;
        QTest::newRow("separator") << 54 << MenuBar::NoId << 0 << 2 << 2 << false;
        QTest::newRow("core action") << 46 << 4 << int(KeyboardShortcuts::sCall) << 0 << 2 << false;
        QTest::newRow("provider action") << 47 << 1 << int(KeyboardShortcuts::sPreferences) << 0 << 2 << false;
    }
    void fromLayoutItemCopiesTheEntry()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(int, shortcutId);
        QFETCH(int, itemType);
        QFETCH(int, appearance);
        QFETCH(bool, hasSubmenu);
        // The model's window context is ECommsWindow, which the item takes, while the layout entry
        // supplies the main-window visibility context and context.
        MenuModel model(nullptr, MenuBar::WindowContext::ECommsWindow);
        MenuItem* item = MenuItem::fromLayoutItem(layoutItem(type, id, shortcutId), &model);
        QVERIFY(item);
        QCOMPARE(item->parent(), &model);
        // fromLayoutItem parents the item to the model but does not add a row; the caller adds it.
        QCOMPARE(model.rowCount(), 0); // not added
        QCOMPARE(item->getWindowContext(), uint(MenuBar::WindowContext::ECommsWindow));
        QCOMPARE(item->getVisibilityContext(), uint(MenuBar::WindowContext::EMainWindow));
        QCOMPARE(item->getContext(), int(MenuBar::Context::EMainWindow));
        QCOMPARE(item->getLayoutItemType(), type);
        QCOMPARE(item->getId(), id);
        QCOMPARE(item->itemType(), itemType);
        QCOMPARE(item->getAppearance(), appearance);
        // The shortcut is looked up through KeyboardShortcuts from the shortcut id. Rows with 0
        // compare against whatever getShortcut(0) returns.
        QCOMPARE(item->getShortcut(true), KeyboardShortcuts::getShortcut(shortcutId));
        QCOMPARE(item->getMenuModel() != nullptr, hasSubmenu);
        if (hasSubmenu)
            QCOMPARE(item->getMenuModel()->getWindowContext(), uint(MenuBar::WindowContext::ECommsWindow));
        // Among these rows, only type 54 makes a separator.
        QCOMPARE(item->isSeparator(), type == 54);
    }

    void fromLayoutItemRefusesPlacesAndInvalidEntries_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("action group") << int(MenuBar::ItemType::EActionGroup);
        QTest::newRow("nested layout") << int(MenuBar::ItemType::ELayout);
        QTest::newRow("invalid") << int(MenuBar::ItemType::EInvalid);
    }
    void fromLayoutItemRefusesPlacesAndInvalidEntries()
    {
        QFETCH(int, type);
        MenuModel model(nullptr, 2);
        // Counting the children before and after shows that a refused entry leaves no object
        // parented to the model.
        const int children = model.children().size();
        QVERIFY(!MenuItem::fromLayoutItem(layoutItem(type, 154), &model));
        QCOMPARE(model.children().size(), children);
        // The failed assertion is logged exactly once, and the log record names fromLayoutItem as
        // the function.
        const auto lines = log().matching(
            QStringLiteral("!unallowedTypes.contains( item.getType() ) failed. Returning from failed assertion with return value"), 4);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().function, QStringLiteral("Utils::Menu::MenuItem::fromLayoutItem"));
    }

    void destructionIsAnnouncedFirst()
    {
        auto* item = new MenuItem(nullptr, 2);
        QObject voter;
        // A false vote through the aggregator disables the item before it is deleted.
        item->getAggregator()->setEnabled(false, &voter);
        QSignalSpy aboutToGo(item, &MenuItem::aboutToBeDestroyed);
        QSignalSpy enabled(item, &MenuItem::isEnabledChanged);
        // Registering the voter's context ties another object to the dying item. The voter
        // outlives the item here.
        item->getCreateVoter(&voter);
        delete item;
        QCOMPARE(aboutToGo.count(), 1);
        // Deleting the item drops its votes, yet isEnabledChanged stays silent, while
        // aboutToBeDestroyed fires once.
        QCOMPARE(enabled.count(), 0); // the enabler no longer calls back into the dying item
    }

    void qmlReadsTheProperties()
    {
        MenuItem item(QStringLiteral("Call"), nullptr, 2);
        item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
        QQmlEngine engine;
        // The item is exposed to QML as the context property entry, so the binding below follows
        // its notify signals.
        engine.rootContext()->setContextProperty(QStringLiteral("entry"), &item);
        QQmlComponent component(&engine);
        // The summary joins text, enabled, visible, shortcutText, itemType and the submenu count,
        // using -1 when there is no submenu.
        component.setData("import QtQuick 2.15\n"
                          "QtObject {\n"
                          "    property string summary: entry.text + '|' + entry.enabled + '|' + entry.visible + '|'\n"
                          "        + entry.shortcutText + '|' + entry.itemType + '|' + (entry.menuModel ? entry.menuModel.count : -1)\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // Fresh state: the item is enabled, visible and plain, with no submenu, so it shows Ctrl+2
        // and -1.
        QCOMPARE(object->property("summary").toString(), QStringLiteral("Call|true|true|Ctrl+2|0|-1"));
        QObject voter;
        item.getAggregator()->setEnabled(false, &voter);
        item.setText(QStringLiteral("Call back"));
        MenuModel* submenu = item.getCreateMenuModel();
        submenu->addMenuItem(submenu->createMenuItem(QStringLiteral("x")));
        // The binding re-evaluated. The disabling vote shows as false, the new submenu makes the
        // item a menu, which hides its shortcut text, and the submenu's one entry gives a count of
        // 1.
        QCOMPARE(object->property("summary").toString(), QStringLiteral("Call back|false|true||3|1"));
    }
};

// HARNESS_TEST_MAIN supplies main for this class. The moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
HARNESS_TEST_MAIN(TestMenuItem)
#include "tst_menu_item.moc"
