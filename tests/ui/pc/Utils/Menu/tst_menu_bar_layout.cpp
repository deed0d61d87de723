// The menu-bar layouts of the windows and nested contexts, their queries, and the filter that removes what the
// core configuration switches off.

#include "menu_test_support.h"
#include "orbic_test_support.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Testing/Driver.h>

#include <Lattix/Testing/LogCapture.h>

using Utils::MenuBarLayout;
using Utils::MenuBarLayoutFilter;
using Orbic::Testing::Driver;
namespace MenuBar = Utils::MenuBar;
using ItemType = MenuBar::ItemType;
using MenuId = MenuBar::MenuId;
using ActionId = MenuBar::ActionId;
using Item = MenuBarLayout::Item;

// Needed so the context enum can be a column of the data-driven tests and be fetched with QFETCH.
Q_DECLARE_METATYPE(MenuBar::Context::Value)

namespace {

// The four window contexts, as the unsigned values the layouts take and return.
const uint KMain = uint(MenuBar::WindowContext::EMainWindow);
const uint KComms = uint(MenuBar::WindowContext::ECommsWindow);
const uint KCard = uint(MenuBar::WindowContext::EContactCard);
const uint KLogin = uint(MenuBar::WindowContext::ELoginWindow);

// "type:id" for each item of the list (one level), separators as "-".
QStringList shape(const QList<Item>& items)
{
    // Only one level is described; nested menus show as their own type and id, with their entries
    // left out.
    QStringList parts;
    for (const Item& item : items) {
        if (item.getType() == ItemType::ESeparator)
            parts << QStringLiteral("-");
        else
            parts << QStringLiteral("%1:%2").arg(item.getType()).arg(item.getId());
    }
    return parts;
}

// Depth-first and in order, each item before its sub-items; the first match is returned, as a
// pointer into the given list, valid only as long as that list.
const Item* findItem(const QList<Item>& items, int type, int id)
{
    for (const Item& item : items) {
        if (item.getType() == type && item.getId() == id)
            return &item;
        if (const Item* found = findItem(item.getSubItems(), type, id))
            return found;
    }
    return nullptr;
}

// The whole tree is searched, so nested menus such as Profile or Sharing are found as well as
// top-level ones.
const Item* menu(const MenuBarLayout& layout, int menuId)
{
    return findItem(layout.getSubItems(), ItemType::EMenu, menuId);
}

// Every item of the tree, flattened.
QList<Item> flatten(const QList<Item>& items)
{
    // Pre-order copies: each item is followed by all of its descendants, in layout order.
    QList<Item> all;
    for (const Item& item : items) {
        all << item;
        all << flatten(item.getSubItems());
    }
    return all;
}

// Counts records whose text equals the given one exactly, where a contains check on the log would
// not give a count.
int logLines(Lattix::Testing::LogCapture& log, const QString& text)
{
    int count = 0;
    for (const auto& record : log.records()) {
        if (record.text == text)
            ++count;
    }
    return count;
}

} // namespace

class TestMenuBarLayout : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Owns the client whose configuration the tests read; the pointer configuration() returns is
    // valid only until the fixture is replaced or reset.
    std::unique_ptr<OrbicTest::Fixture> m_fixture;

    // A configuration holding exactly the values (on the client the fixture makes).
    Orbic::Configuration::Config* configuration(const QHash<int, QVariant>& values)
    {
        // The old fixture goes before the driver is reset, and the new one is made only after all
        // values are set, so its client reads exactly these values.
        m_fixture.reset();
        Driver::reset();
        Driver::setZeroDelays();
        // Keys 404 and 420 are cleared before the row's values are applied, so a row can still set
        // them.
        Driver::setClientConfigValue(404, QVariant());
        Driver::setClientConfigValue(420, QVariant());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            Driver::setClientConfigValue(it.key(), it.value());
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        return m_fixture->client->getConfig();
    }

private slots:
    void cleanup()
    {
        m_fixture.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- layouts ----------------------------------------------------------------------------------------------

    void windowsGetTheirMenus_data()
    {
        QTest::addColumn<uint>("windowContext");
        QTest::addColumn<MenuBar::Context::Value>("context");
        QTest::addColumn<QList<int>>("menus");
        QTest::newRow("main") << KMain << MenuBar::Context::EInvalid
                              << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit,    MenuId::EContacts, MenuId::ECalls,
                                            MenuId::EConversations, MenuId::EWindow, MenuId::EHelp};
        QTest::newRow("comms") << KComms << MenuBar::Context::EInvalid
                               << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::ECalls,
                                             MenuId::ECommunication, MenuId::EWindow, MenuId::EHelp};
        QTest::newRow("card") << KCard << MenuBar::Context::EContactCard
                              << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EContact, MenuId::EWindow,
                                            MenuId::EHelp};
        QTest::newRow("login") << KLogin << MenuBar::Context::EInvalid
                               << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EWindow, MenuId::EHelp};
    }
    void windowsGetTheirMenus()
    {
        QFETCH(uint, windowContext);
        QFETCH(MenuBar::Context::Value, context);
        QFETCH(QList<int>, menus);
        // A layout is built from the window context and the nested context alone, with no
        // configuration.
        const MenuBarLayout layout(windowContext, context);
        QCOMPARE(layout.getWindowContext(), windowContext);
        QList<int> ids;
        for (const Item& item : layout.getSubItems()) {
            // Every top-level item is a menu; their ids must match the row in order.
            QCOMPARE(item.getType(), int(ItemType::EMenu));
            ids << item.getId();
        }
        QCOMPARE(ids, menus);
        // Every item carries the layout's window context; only Show Window is shown in one window only.
        for (const Item& item : flatten(layout.getSubItems())) {
            QCOMPARE(item.getWindowContext(), windowContext);
            const bool showWindow = item.getType() == ItemType::EMenuBarAction && item.getId() == ActionId::EShowCommsWindow;
            // Every item's visibility context is all contexts except Show Communications Window,
            // which is visible in the main window only.
            QCOMPARE(item.getVisibilityContext(), showWindow ? KMain : uint(MenuBar::WindowContext::EAllContexts));
        }
    }

    void windowDependentEntries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("menuId");
        // One flag per window, in the order of the layouts built in the test: main, comms, card,
        // login.
        QTest::addColumn<QList<bool>>("present"); // main, comms, card, login
        QTest::newRow("update emergency address") << int(ItemType::EProviderAction) << int(Providers::UpdateEmergencyAddress)
                                                  << int(MenuId::EFileOrAppName) << QList<bool>{true, true, true, false};
        QTest::newRow("close") << int(ItemType::EMenuBarAction) << int(ActionId::EClose) << int(MenuId::EFileOrAppName)
                               << QList<bool>{false, true, true, false};
        QTest::newRow("sign out") << int(ItemType::EMenuBarAction) << int(ActionId::ESignOut)
                                  << int(MenuId::EFileOrAppName) << QList<bool>{true, true, true, false};
        QTest::newRow("sign in") << int(ItemType::EMenuBarAction) << int(ActionId::ESignIn)
                                 << int(MenuId::EFileOrAppName) << QList<bool>{false, false, false, true};
        QTest::newRow("cancel sign in") << int(ItemType::EMenuBarAction) << int(ActionId::ECancelSignIn)
                                        << int(MenuId::EFileOrAppName) << QList<bool>{false, false, false, true};
        QTest::newRow("always on top") << int(ItemType::EMenuBarAction) << int(ActionId::EAlwaysOnTop)
                                       << int(MenuId::EWindow) << QList<bool>{true, true, false, false};
        QTest::newRow("main window") << int(ItemType::EMenuBarAction) << int(ActionId::EShowMainWindow)
                                     << int(MenuId::EWindow) << QList<bool>{false, true, true, false};
        QTest::newRow("availability panel") << int(ItemType::EMenuBarAction) << int(ActionId::EShowHidePresence)
                                            << int(MenuId::EWindow) << QList<bool>{true, false, false, false};
        QTest::newRow("call center") << int(ItemType::EProviderAction) << int(Providers::CallCenter)
                                     << int(MenuId::EWindow) << QList<bool>{true, false, false, false};
    }
    void windowDependentEntries()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(int, menuId);
        QFETCH(QList<bool>, present);
        const QList<MenuBarLayout> layouts{MenuBarLayout(KMain, MenuBar::Context::EInvalid),
                                           MenuBarLayout(KComms, MenuBar::Context::EInvalid),
                                           MenuBarLayout(KCard, MenuBar::Context::EContactCard),
                                           MenuBarLayout(KLogin, MenuBar::Context::EInvalid)};
        for (int i = 0; i < layouts.size(); ++i) {
            const Item* host = menu(layouts.at(i), menuId);
            QVERIFY(host);
            // The entry is looked for only below the given menu, in each of the four layouts.
            QCOMPARE(findItem(host->getSubItems(), type, id) != nullptr, present.at(i));
        }
    }

    void fileMenuOfTheMainWindow()
    {
        const MenuBarLayout layout(KMain, MenuBar::Context::EInvalid);
        const Item* file = menu(layout, MenuId::EFileOrAppName);
        QVERIFY(file);
        // Numbers are item types and ids as shape() prints them; the separators split the File
        // menu into three groups.
        QCOMPARE(shape(file->getSubItems()),
                 (QStringList{QStringLiteral("47:0"), QStringLiteral("-"), QStringLiteral("47:18"),
                              QStringLiteral("47:1"), QStringLiteral("-"), QStringLiteral("48:87"),
                              QStringLiteral("48:86")}));
        // Index 3 is the "47:1" entry, and the last two carry the Sign Out and Quit shortcuts.
        QCOMPARE(file->getSubItems().at(3).getShortcut(), int(Utils::KeyboardShortcuts::sPreferences));
        QCOMPARE(file->getSubItems().at(5).getShortcut(), int(Utils::KeyboardShortcuts::sSignOut));
        QCOMPARE(file->getSubItems().at(6).getShortcut(), int(Utils::KeyboardShortcuts::sQuit));
    }

    void loginWindowMenuOnlyHasSeparators()
    {
        const MenuBarLayout layout(KLogin, MenuBar::Context::EInvalid);
        const Item* window = menu(layout, MenuId::EWindow);
        QVERIFY(window);
        // Only two separators: this is why the handler hides the login window's Window menu.
        QCOMPARE(shape(window->getSubItems()), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
    }

    void contactCardInAddModeOnlyEdits()
    {
        const MenuBarLayout adding(KCard, MenuBar::Context::EContactCardAdd);
        // Adding a contact leaves two entries of the Contact menu; showing one gives eight, the
        // adding pair last.
        QCOMPARE(shape(menu(adding, MenuId::EContact)->getSubItems()),
                 (QStringList{QStringLiteral("52:41"), QStringLiteral("48:137")}));
        const MenuBarLayout showing(KCard, MenuBar::Context::EContactCard);
        QCOMPARE(shape(menu(showing, MenuId::EContact)->getSubItems()),
                 (QStringList{QStringLiteral("52:40"), QStringLiteral("-"), QStringLiteral("48:133"),
                              QStringLiteral("48:134"), QStringLiteral("48:135"), QStringLiteral("48:136"),
                              QStringLiteral("52:41"), QStringLiteral("48:137")}));
    }

    void deleteContactsOnlyForTheSelection_data()
    {
        QTest::addColumn<MenuBar::Context::Value>("context");
        QTest::addColumn<bool>("deleteContacts");
        QTest::newRow("selected contacts") << MenuBar::Context::ESelectedContactsActions << true;
        QTest::newRow("session's contact") << MenuBar::Context::ECommsContactActions << false;
    }
    void deleteContactsOnlyForTheSelection()
    {
        QFETCH(MenuBar::Context::Value, context);
        QFETCH(bool, deleteContacts);
        const MenuBarLayout layout(KMain, context);
        const Item* profile = menu(layout, MenuId::EProfile);
        QVERIFY(profile);
        const Item& last = profile->getSubItems().last();
        // The Profile menu of the selection ends with the menu-bar action Delete Contacts; the
        // session's contact ends with the core action Delete Contact.
        QCOMPARE(last.getType(), deleteContacts ? int(ItemType::EMenuBarAction) : int(ItemType::EOrbicAction));
        QCOMPARE(last.getId(), deleteContacts ? int(ActionId::EDeleteContacts) : int(Orbic::Actions::Action::DeleteContact));
    }

    void participantMenu()
    {
        // A layout for the participant menu alone: one menu of eight entries, the last being
        // Profile with fourteen entries ending in Delete Contact.
        const MenuBarLayout layout(KComms, MenuId::ECommsParticipant);
        QCOMPARE(layout.getSubItems().size(), 1);
        const Item& participant = layout.getSubItems().first();
        QCOMPARE(participant.getType(), int(ItemType::EMenu));
        QCOMPARE(participant.getSubItems().size(), 8);
        const Item& profile = participant.getSubItems().last();
        QCOMPARE(profile.getId(), int(MenuId::EProfile));
        QCOMPARE(profile.getSubItems().size(), 14);
        QCOMPARE(profile.getSubItems().last().getId(), int(Orbic::Actions::Action::DeleteContact));
    }

    void voiceMailEntriesCarryTheirContext()
    {
        const MenuBarLayout layout(KMain, MenuBar::Context::EVoiceMailCommsActions);
        // The voice-mail context gives three top-level actions rather than a menu, each carrying
        // that context, the first with the voice-mail call shortcut.
        QCOMPARE(shape(layout.getSubItems()),
                 (QStringList{QStringLiteral("46:4"), QStringLiteral("46:5"), QStringLiteral("46:6")}));
        for (const Item& item : layout.getSubItems())
            QCOMPARE(item.getContext(), int(MenuBar::Context::EVoiceMailCommsActions));
        QCOMPARE(layout.getSubItems().at(0).getShortcut(), int(Utils::KeyboardShortcuts::sCallVoiceMail));
    }

    void contactCardWithoutContextIsEmpty()
    {
        const MenuBarLayout layout(KCard, MenuBar::Context::EInvalid);
        // The contact card needs a nested context: without one the layout is empty, with one
        // invalid-context line and two failed assertions logged.
        QVERIFY(layout.getSubItems().isEmpty());
        QCOMPARE(logLines(log(), QStringLiteral("invalid context: Utils::MenuBar::WindowContext::Value(EContactCard)")), 1);
        QCOMPARE(logLines(log(), QStringLiteral("false failed")), 2);
    }

    void menuWithoutEntriesOfItsOwn()
    {
        // The Add to Group layout holds its menu but no entries of its own, and one failed
        // assertion is logged.
        const MenuBarLayout layout(KMain, MenuId::EAddToGroup);
        QCOMPARE(layout.getSubItems().size(), 1);
        QVERIFY(layout.getSubItems().first().getSubItems().isEmpty());
        QCOMPARE(logLines(log(), QStringLiteral("false failed")), 1);
    }

    void countItems_data()
    {
        QTest::addColumn<uint>("windowContext");
        QTest::addColumn<MenuBar::Context::Value>("context");
        QTest::addColumn<int>("labels");
        QTest::newRow("selected contacts") << KMain << MenuBar::Context::ESelectedContactsActions << 1;
        QTest::newRow("card's contact") << KCard << MenuBar::Context::EContactsCommsActions << 1;
        QTest::newRow("main window") << KMain << MenuBar::Context::EInvalid << 0;
        QTest::newRow("comms window") << KComms << MenuBar::Context::EInvalid << 0;
        QTest::newRow("contact card") << KCard << MenuBar::Context::EContactCard << 0;
        QTest::newRow("login window") << KLogin << MenuBar::Context::EInvalid << 0;
    }
    void countItems()
    {
        QFETCH(uint, windowContext);
        QFETCH(MenuBar::Context::Value, context);
        QFETCH(int, labels);
        const MenuBarLayout layout(windowContext, context);
        // Counts the selected-contact-name labels through the whole tree: one in each of the two
        // contexts that show a selection, none in the window layouts.
        QCOMPARE(layout.countItems(ItemType::EText, MenuBar::TextId::ESelectedContactName), labels);
    }

    void actionItems()
    {
        const MenuBarLayout layout(KMain, MenuBar::Context::EContactsEditActions);
        const auto ids = [](const QList<Item>& items) {
            QStringList parts;
            for (const Item& item : items)
                parts << QStringLiteral("%1:%2").arg(item.getType()).arg(item.getId());
            return parts;
        };
        // With true the two type-51 items between 46:14 and 46:18 are included; with false they
        // are left out.
        QCOMPARE(ids(layout.getActionItems(true)),
                 (QStringList{QStringLiteral("46:12"), QStringLiteral("46:13"), QStringLiteral("46:14"),
                              QStringLiteral("51:75"), QStringLiteral("51:76"), QStringLiteral("46:18"),
                              QStringLiteral("46:19"), QStringLiteral("46:20")}));
        QCOMPARE(ids(layout.getActionItems(false)),
                 (QStringList{QStringLiteral("46:12"), QStringLiteral("46:13"), QStringLiteral("46:14"),
                              QStringLiteral("46:18"), QStringLiteral("46:19"), QStringLiteral("46:20")}));
        // Labels come only without the flag.
        const MenuBarLayout selection(KMain, MenuBar::Context::EContactsCommsActions);
        // Without the flag the list starts with the 53:167 label; with the flag it starts with
        // 46:3.
        QCOMPARE(ids(selection.getActionItems(false)).first(), QStringLiteral("53:167"));
        QCOMPARE(ids(selection.getActionItems(true)).first(), QStringLiteral("46:3"));
    }

    // ---- filter ----------------------------------------------------------------------------------------------

    void sharingFollowsTheConfiguration_data()
    {
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("participantShare");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("no sharing") << false << false << QStringList();
        QTest::newRow("own sharing only") << true << false
                                          << QStringList{QStringLiteral("48:139"), QStringLiteral("48:140"),
                                                         QStringLiteral("48:141"), QStringLiteral("48:142"),
                                                         QStringLiteral("-")};
        QTest::newRow("participants share too") << true << true
                                                << QStringList{QStringLiteral("48:139"), QStringLiteral("48:140"),
                                                               QStringLiteral("48:141"), QStringLiteral("48:142"),
                                                               QStringLiteral("48:143"), QStringLiteral("-"),
                                                               QStringLiteral("48:145")};
    }
    void sharingFollowsTheConfiguration()
    {
        QFETCH(bool, share);
        QFETCH(bool, participantShare);
        QFETCH(QStringList, entries);
        // Key 152 is on in every row; share drives key 337, and participantShare drives both 338
        // and 343.
        Orbic::Configuration::Config* config =
            configuration({{152, true}, {337, share}, {338, participantShare}, {343, participantShare}});
        MenuBarLayout layout(KComms, MenuBar::Context::EInvalid);
        MenuBarLayoutFilter::filterLayout(config, layout);
        const Item* sharing = menu(layout, MenuId::ESharing);
        // The Sharing menu is present exactly when sharing is on; its entries then follow the
        // participant setting, including where the separator falls.
        QCOMPARE(sharing != nullptr, share);
        if (sharing)
            QCOMPARE(shape(sharing->getSubItems()), entries);
    }

    void entriesFollowTheConfiguration_data()
    {
        QTest::addColumn<QVariantHash>("values");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("kept");
        // Row values are keyed by strings, as a QVariantHash is, and turned into int keys in the
        // test.
        const auto row = [](const char* name, QVariantHash values, int type, int id, bool kept) {
            QTest::newRow(name) << values << type << id << kept;
        };
        const int action = ItemType::EMenuBarAction;
        const int menuType = ItemType::EMenu;
        // Mark All Messages as Viewed needs two keys: 108 alone removes it, 108 with 149 or 152
        // with 149 keeps it.
        row("mark all: one of three", {{"108", true}}, action, ActionId::EMarkAllMessagesAsViewed, false);
        row("mark all: two of three", {{"108", true}, {"149", true}}, action, ActionId::EMarkAllMessagesAsViewed, true);
        row("mark all: chat and voice mail", {{"152", true}, {"149", true}}, action,
            ActionId::EMarkAllMessagesAsViewed, true);
        // Default Call Type likewise goes with 431 alone and stays with 431 and 123.
        row("default call type: one of three", {{"431", true}}, menuType, MenuId::EDefaultCallType, false);
        row("default call type: two of three", {{"431", true}, {"123", true}}, menuType, MenuId::EDefaultCallType, true);
        row("incoming calls", {{"108", true}, {"223", true}}, int(ItemType::EProviderAction), Providers::IncomingCalls, true);
        // Adding 444 removes Incoming Calls that 108 and 223 alone would keep.
        row("incoming calls overridden", {{"108", true}, {"223", true}, {"444", true}}, int(ItemType::EProviderAction),
            Providers::IncomingCalls, false);
        row("test call always", {{"108", true}}, int(ItemType::EProviderAction), Providers::TestCall, true);
        // Voice Mail stays with a number in 151 or with 149 on, and goes with 108 alone.
        row("voice mail by number", {{"108", true}, {"151", "*86"}}, menuType, MenuId::EVoiceMail, true);
        row("voice mail by service", {{"108", true}, {"149", true}}, menuType, MenuId::EVoiceMail, true);
        row("voice mail neither", {{"108", true}}, menuType, MenuId::EVoiceMail, false);
        row("history of calls", {{"241", true}}, menuType, MenuId::EShowOrMarkCalls, true);
        // The empty set of values leaves every key unset, and the calls history menu goes.
        row("no history of calls", {}, menuType, MenuId::EShowOrMarkCalls, false);
        row("call settings group", {{"108", true}, {"443", true}}, int(ItemType::EActionGroup),
            MenuBar::ActionGroupId::ECallSettings, true);
        row("no call settings group", {{"108", true}}, int(ItemType::EActionGroup),
            MenuBar::ActionGroupId::ECallSettings, false);
        row("Redi Vavezoded", {{"182", true}}, action, ActionId::ERediVavezoded, true);
        row("no Redi Vavezoded", {}, action, ActionId::ERediVavezoded, false);
    }
    void entriesFollowTheConfiguration()
    {
        QFETCH(QVariantHash, values);
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(bool, kept);
        QHash<int, QVariant> configured;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            configured.insert(it.key().toInt(), it.value());
        Orbic::Configuration::Config* config = configuration(configured);
        MenuBarLayout layout(KMain, MenuBar::Context::EInvalid);
        // The filter changes the layout in place; the whole tree is then searched for the row's
        // item.
        MenuBarLayoutFilter::filterLayout(config, layout);
        QCOMPARE(findItem(layout.getSubItems(), type, id) != nullptr, kept);
    }

    void importModeIsComparedWithoutCase_data()
    {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<bool>("kept");
        // Import Profile goes for "automatic" and "automatic-ldap" in any letter case, and stays
        // for any other value, an empty string or an absent one.
        QTest::newRow("automatic") << QVariant(QStringLiteral("automatic")) << false;
        QTest::newRow("automatic-ldap") << QVariant(QStringLiteral("automatic-ldap")) << false;
        QTest::newRow("other case") << QVariant(QStringLiteral("Automatic-LDAP")) << false;
        QTest::newRow("manual") << QVariant(QStringLiteral("manual")) << true;
        QTest::newRow("empty") << QVariant(QString()) << true;
        QTest::newRow("absent") << QVariant() << true;
    }
    void importModeIsComparedWithoutCase()
    {
        QFETCH(QVariant, mode);
        QFETCH(bool, kept);
        // Key 25 is given the row's mode, which may be an invalid QVariant.
        Orbic::Configuration::Config* config = configuration({{25, mode}});
        MenuBarLayout layout(KCard, MenuBar::Context::EContactCard);
        MenuBarLayoutFilter::filterLayout(config, layout);
        QCOMPARE(findItem(layout.getSubItems(), ItemType::EMenuBarAction, ActionId::EImportProfile) != nullptr, kept);
    }

    void showAppWhenSharingNeverStays()
    {
        // With everything on, the Sharing menu is kept, but its Show Application When Sharing
        // entry is always removed.
        Orbic::Configuration::Config* config = configuration(MenuTest::everythingOn());
        MenuBarLayout layout(KComms, MenuBar::Context::EInvalid);
        MenuBarLayoutFilter::filterLayout(config, layout);
        QVERIFY(menu(layout, MenuId::ESharing));
        QVERIFY(!findItem(layout.getSubItems(), ItemType::EMenuBarAction, ActionId::EShowAppWhenSharing));
    }

    void removedMenuTakesItsEntriesAndLeavesSeparators()
    {
        // Key 7 off with key 108 on removes the presence and profile-photo entries and menus from
        // the Window menu.
        Orbic::Configuration::Config* config = configuration({{7, false}, {108, true}});
        MenuBarLayout layout(KMain, MenuBar::Context::EInvalid);
        // The size before filtering shows that the filter removed entries.
        const int before = menu(layout, MenuId::EWindow)->getSubItems().size();
        MenuBarLayoutFilter::filterLayout(config, layout);
        const Item* window = menu(layout, MenuId::EWindow);
        QVERIFY(!findItem(window->getSubItems(), ItemType::EMenuBarAction, ActionId::EShowHidePresence));
        QVERIFY(!findItem(window->getSubItems(), ItemType::EMenu, MenuId::EAvailability));
        QVERIFY(!findItem(window->getSubItems(), ItemType::EMenu, MenuId::EProfilePhoto));
        QVERIFY(!findItem(window->getSubItems(), ItemType::EMenuBarAction, ActionId::EChangeProfilePhoto));
        // Separators stay where they were.
        QCOMPARE(shape(window->getSubItems()).count(QStringLiteral("-")), 6);
        QVERIFY(window->getSubItems().size() < before);
    }

    void conferenceWithAsksTheActions()
    {
        // Calls through the client or from the phone make a conference possible.
        Orbic::Configuration::Config* calls = configuration({{97, true}, {108, true}});
        MenuBarLayout withCalls(KComms, MenuBar::Context::EInvalid);
        MenuBarLayoutFilter::filterLayout(calls, withCalls);
        // Keys 97 and 108 keep Conference With and Transfer To; with only key 152 set both menus
        // are removed.
        QVERIFY(menu(withCalls, MenuId::EConferenceWith));
        QVERIFY(menu(withCalls, MenuId::ETransferTo));

        Orbic::Configuration::Config* chatOnly = configuration({{152, true}});
        MenuBarLayout withoutCalls(KComms, MenuBar::Context::EInvalid);
        MenuBarLayoutFilter::filterLayout(chatOnly, withoutCalls);
        QVERIFY(!menu(withoutCalls, MenuId::EConferenceWith));
        QVERIFY(!menu(withoutCalls, MenuId::ETransferTo));
    }

    void listsThatNeedNoFilteringComeBackUnchanged()
    {
        Orbic::Configuration::Config* config = configuration({});
        // The filter can be run on a bare item list without building a layout.
        const MenuBarLayoutFilter filter(config);
        QList<Item> empty;
        filter.filter(empty);
        QVERIFY(empty.isEmpty());
        QList<Item> separators{Item(KMain, ItemType::ESeparator, MenuBar::NoId),
                               Item(KMain, ItemType::ESeparator, MenuBar::NoId)};
        filter.filter(separators);
        // The filter alone removes no separators: both stay, and an empty list stays empty.
        QCOMPARE(separators.size(), 2);
    }

    void unknownItemTypeStays()
    {
        Orbic::Configuration::Config* config = configuration({});
        const MenuBarLayoutFilter filter(config);
        QList<Item> items{Item(KMain, 999, 1)};
        // An unknown type is kept rather than removed, with its type logged once and one failed
        // assertion.
        filter.filter(items);
        QCOMPARE(items.size(), 1);
        QCOMPARE(logLines(log(), QStringLiteral("invalid type: Utils::MenuBar::ItemType::Value(999)")), 1);
        QCOMPARE(logLines(log(), QStringLiteral("false failed")), 1);
    }

    void withoutConfigurationNothingIsRemoved()
    {
        MenuBarLayout layout(KComms, MenuBar::Context::EInvalid);
        const int before = flatten(layout.getSubItems()).size();
        // With no configuration the filter logs once and returns, leaving every item of the tree
        // in place.
        MenuBarLayoutFilter::filterLayout(nullptr, layout);
        QCOMPARE(flatten(layout.getSubItems()).size(), before);
        QCOMPARE(logLines(log(), QStringLiteral("config failed")), 1);
    }
};

HARNESS_TEST_MAIN(TestMenuBarLayout)
#include "tst_menu_bar_layout.moc"
