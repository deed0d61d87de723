// The menu-bar handler and its store: building a window's menus once, the scene's lookups and voters, the entries'
// texts (with their translation keys) and their language changes, and the rejection of bad ids and items.

#include "menu_test_support.h"
#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/qobject_language_change.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Testing/Driver.h>

#include <harness/marking_translator.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <QWindow>

#include <memory>

using Orbic::Testing::Driver;
using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
namespace MenuBar = Utils::MenuBar;
using ItemType = MenuBar::ItemType;
using ActionId = MenuBar::ActionId;
using MenuId = MenuBar::MenuId;
using Item = MenuBarLayout::Item;

namespace {

// The window contexts are held as plain unsigned values, the form in which the layouts and
// handlers take and return them.
const uint KMain = uint(MenuBar::WindowContext::EMainWindow);
const uint KLogin = uint(MenuBar::WindowContext::ELoginWindow);

// Keeps the context and the disambiguation of every text asked for, and answers none.
class RecordingTranslator : public QTranslator
{
public:
    // A QTranslator with nothing loaded reports itself empty; this one always claims content, so
    // it is counted as a loaded translator and asked for every text.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override
    {
        // Only texts of the menu store's translation context are recorded; a null disambiguation
        // is kept as an empty string, so a key is always present once its text was asked for.
        if (qstrcmp(context, "Utils::MenuActionStore") == 0)
            keys.insert(QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation ? disambiguation : ""));
        // An empty answer means no translation, so each entry keeps its source text and the build
        // goes on as without a translator.
        return QString();
    }
    // Mutable because translate() is const; a multi-hash because one source text can be asked for
    // under several disambiguations, and the test checks only that the expected one is among them.
    mutable QMultiHash<QString, QString> keys;
};

} // namespace

// Each test builds a handler over a plain window with the suite's application actions and edit
// handler, and reads back its menu model, items, voters and texts.
class TestMenuBarHandler : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Application actions shared by every handler a test makes; recreated in init, so each test
    // starts from fresh texts.
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<Utils::TextFieldActionsHandler> m_edit;
    // Signed in only by the test that needs a communication session; reset in cleanup in every
    // case.
    SessionTest::SessionObjects m_objects;

    // A handler of the login form over the suite's window, filled from the layout.
    MenuBarHandler* handler(const MenuBarLayout& layout)
    {
        // The handler gets the suite's actions, edit handler and window.
        auto* made = new MenuBarHandler(layout, m_actions.get(), m_edit.get(), m_window.get());
        // Filling happens here, so every caller gets a handler whose menu model already mirrors
        // the layout; a second call is refused (see handlerIsFilledOnce).
        made->createActions();
        return made;
    }

    // The login window with no nested context: four top-level menus, Quit but no Sign Out.
    MenuBarHandler* loginHandler() { return handler(MenuBarLayout(KLogin, MenuBar::Context::EInvalid)); }

private slots:
    // As the program's type registration does, so that the handler's properties can be read.
    void initTestCase() { qRegisterMetaType<Utils::Menu::MenuModel*>(); }

    void init()
    {
        // The base init comes first, so the expected connect failures are registered with the log
        // capture it prepares.
        OrbicTest::OrbicTestCase::init();
        // The handlers here stand over a plain window: the entries that act on the login or the main window find
        // none to connect to.
        expectConnectFailures();
        // The name fills the %1 of the Exit entry, which is why the texts below read "&Exit Halvor
        // Parlance".
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        // Texts are set before any handler reads them from the provider.
        m_actions->updateActionTexts();
        m_window = std::make_unique<QWindow>();
        m_edit = std::make_unique<Utils::TextFieldActionsHandler>();
    }

    void cleanup()
    {
        // The window and edit handler the handlers were given go first, then the actions and the
        // session objects, then the base cleanup.
        m_window.reset();
        m_edit.reset();
        m_actions.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- building ---------------------------------------------------------------------------------------------

    void topLevelMenusMirrorTheLayout()
    {
        MenuBarHandler* made = loginHandler();
        QCOMPARE(made->getWindowContext(), KLogin);
        // Reading these properties relies on the metatype registered in initTestCase.
        QCOMPARE(made->property("windowContext").toUInt(), KLogin);
        QCOMPARE(made->property("menuModel").value<Utils::Menu::MenuModel*>(), made->getMenuModel());
        Utils::Menu::MenuModel* model = made->getMenuModel();
        QVERIFY(model);
        // One model item per top-level menu of the login layout: File, Edit, Window, Help.
        QCOMPARE(model->getCount(), 4);
        QStringList titles;
        for (Utils::Menu::MenuItem* item : model->getItems())
            titles << item->getText();
        // Titles keep their ampersand mnemonics as the store gives them.
        QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Window"),
                                      QStringLiteral("&Help")}));
        // The login window's Window menu holds only separators: it is not shown.
        QVERIFY(model->getItems().at(0)->isVisible());
        // Index 2 is the Window menu, whose layout holds two separators and nothing else.
        QVERIFY(!model->getItems().at(2)->isVisible());
    }

    void handlerIsFilledOnce()
    {
        MenuBarHandler* made = loginHandler();
        Utils::Menu::MenuModel* model = made->getMenuModel();
        const int count = model->getCount();
        // A second fill is refused: the same model with the same count comes back, and the refusal
        // shows as exactly one failed-assertion line.
        made->createActions();
        QCOMPARE(made->getMenuModel(), model);
        QCOMPARE(model->getCount(), count);
        QCOMPARE(log().count(QStringLiteral("m_MenuItems.isEmpty() failed. Returning from failed assertion")), 1);
    }

    void emptyTopLevelMenuIsHiddenButConversationsStays()
    {
        // A layout built for one nested menu id: its single top-level item is the Conversations
        // menu, whose entries are edited below.
        MenuBarLayout layout(KMain, MenuId::EConversations);
        // Only the label of the open communications (and separators) are left, as after filtering.
        QList<Item>& entries = layout.getSubItems().first().getSubItems();
        // The erase/remove_if pair keeps only labels and separators, as the filter could leave
        // them.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Item& item) {
                                         return item.getType() != ItemType::EText
                                             && item.getType() != ItemType::ESeparator;
                                     }),
                      entries.end());
        MenuBarLayout help(KMain, MenuId::EHelp);
        // Help is reduced to one separator and appended as a second top-level menu.
        help.getSubItems().first().getSubItems() = {Item(KMain, ItemType::ESeparator, MenuBar::NoId)};
        layout.getSubItems() << help.getSubItems();

        MenuBarHandler* made = handler(layout);
        // Conversations stays shown although it holds only a label, while Help, holding only a
        // separator, is hidden.
        QVERIFY(made->getMenuItem(MenuId::EConversations)->isVisible());
        QVERIFY(!made->getMenuItem(MenuId::EHelp)->isVisible());
    }

    void nonMenuAtTheTopIsSkipped()
    {
        MenuBarLayout layout(KMain, MenuId::EHelp);
        // A top-level action ahead of the Help menu: top-level items must be menus.
        layout.getSubItems().prepend(Item(KMain, ItemType::EMenuBarAction, ActionId::EQuit));
        MenuBarHandler* made = handler(layout);
        // Only Help is built; Quit is neither in the model nor findable, and the assertion is
        // logged once.
        QCOMPARE(made->getMenuModel()->getCount(), 1);
        QVERIFY(!made->getMenuItem(ActionId::EQuit));
        QCOMPARE(log().count(QStringLiteral("layoutItem.getType() == MenuBar::ItemType::EMenu failed. "
                                            "Continuing/breaking with failed assertion")),
                 1);
    }

    void unknownLayoutItemIsLoggedAndLeftOut()
    {
        MenuBarLayout layout(KMain, MenuId::EHelp);
        // Type 999 matches no item type, so the handler cannot build it.
        layout.getSubItems().first().getSubItems() << Item(KMain, 999, 1);
        MenuBarHandler* made = handler(layout);
        // Help's model ends with a single entry and the log names the type by its number.
        QCOMPARE(made->getMenuItem(MenuId::EHelp)->getMenuModel()->getCount(), 1);
        QVERIFY(log().contains(QStringLiteral("invalid type: Utils::MenuBar::ItemType::Value(999)")));
    }

    void unknownMenuGetsNoText()
    {
        MenuBarLayout layout(KMain, MenuId::EHelp);
        // Menu id 200 has no text in the store.
        layout.getSubItems().first().getSubItems() << Item(KMain, ItemType::EMenu, 200);
        MenuBarHandler* made = handler(layout);
        // The menu item is still made and registered under its id; only its text is left empty,
        // and the id is logged.
        Utils::Menu::MenuItem* unknown = made->getMenuItem(MenuId::Value(200));
        QVERIFY(unknown);
        QVERIFY(unknown->getText().isEmpty());
        QVERIFY(log().contains(QStringLiteral("invalid id: Utils::MenuBar::MenuId::Value(200)")));
    }

    // ---- the scene's questions --------------------------------------------------------------------------------

    void lookupsAndVoters()
    {
        MenuBarHandler* made = loginHandler();
        // Lookup by plain int: Quit is in the login layout, Sign Out is not.
        QVERIFY(made->getMenuItem(int(ActionId::EQuit)));
        QVERIFY(!made->getMenuItem(int(ActionId::ESignOut)));
        // Application actions live in a table of their own.
        QVERIFY(made->getProviderMenuItem(Providers::About));
        QVERIFY(!made->getVoterObject(int(Providers::About), m_window.get()));
        QVERIFY(!made->getVoterObject(12345, m_window.get()));
    }

    void votesVanishWithTheirContext()
    {
        MenuBarHandler* made = loginHandler();
        // Voters are kept per context object: two objects get two voters for the same entry, and
        // asking again with the same object returns the same voter.
        auto* item = made->getMenuItem(ActionId::EQuit);
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        auto* voterA = qobject_cast<Utils::AggregationVoter*>(made->getVoterObject(ActionId::EQuit, first.get()));
        auto* voterB = qobject_cast<Utils::AggregationVoter*>(made->getVoterObject(ActionId::EQuit, second.get()));
        QVERIFY(voterA && voterB && voterA != voterB);
        QCOMPARE(made->getVoterObject(ActionId::EQuit, first.get()), static_cast<QObject*>(voterA));
        // The entry is enabled only while no live voter disables it, and shown only while none
        // hides it.
        voterA->setEnabled(false);
        voterB->setVisible(false);
        QVERIFY(!item->isEnabled());
        QVERIFY(!item->isVisible());
        // Destroying a context object drops its voter's vote: with the first gone the entry is
        // enabled again but stays hidden by the second until that one goes too.
        first.reset();
        QVERIFY(item->isEnabled());
        QVERIFY(!item->isVisible());
        second.reset();
        QVERIFY(item->isVisible());
    }

    void labelsAreReachable()
    {
        MenuBarLayout layout(KMain, MenuId::EHelp);
        // A label item appended to Help with the participants text id.
        layout.getSubItems().first().getSubItems() << Item(KMain, ItemType::EText, MenuBar::TextId::EParticipants);
        MenuBarHandler* made = handler(layout);
        // Labels are registered under their text id like any entry, as label-type menu items, and
        // can be voted on too.
        auto* label = qobject_cast<Utils::Menu::MenuItem*>(made->getMenuItem(int(MenuBar::TextId::EParticipants)));
        QVERIFY(label);
        QCOMPARE(label->itemType(), int(Utils::Menu::ItemType::ELabel));
        QVERIFY(made->getVoterObject(MenuBar::TextId::EParticipants, m_window.get()));
    }

    // ---- texts -------------------------------------------------------------------------------------------------

    void textsCarryTheirTranslationKeys_data()
    {
        // Each row holds a source text and the disambiguation the store passes with it under the
        // "Utils::MenuActionStore" context.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("disambiguation");
        QTest::newRow("exit") << "&Exit %1" << "In File/ menu on Windows platform, %1 is the application name";
        QTest::newRow("cut") << "&Cut" << "In Edit/ menu";
        QTest::newRow("mark as viewed")
            << "Mark as Viewed" << "In ../History - Calls/, ../History - Chats/ and ../History - Voicemail/  menus";
        QTest::newRow("add to group") << "Add to Group" << "In .../Profile/ menu";
        QTest::newRow("profile")
            << "Pr&ofile"
            << "In Contacts/, Communication/any_participant/, Conversations/any_communication/any_participant/ and "
               "Contact/ menus";
        QTest::newRow("calls title") << "C&alls" << "Calls menu title";
        QTest::newRow("call") << "C&all" << "In Contacts/, Contact/ and Voicemail/ menus";
        QTest::newRow("always on top") << "Always &on Top" << "In Window/ menu";
    }
    void textsCarryTheirTranslationKeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, disambiguation);
        RecordingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // Building the main window's full layout asks for every text, and the translator is
        // removed right after, so only this build is recorded.
        handler(MenuBarLayout(KMain, MenuBar::Context::EInvalid));
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(translator.keys.contains(text), qPrintable(text));
        // The disambiguation must be one of those recorded for the text, as the same text may be
        // asked for with others.
        QVERIFY(translator.keys.values(text).contains(disambiguation));
    }

    void languageChangeRetextsTheEntries()
    {
        MenuBarHandler* made = handler(MenuBarLayout(KMain, MenuBar::Context::EInvalid));
        Utils::Menu::MenuItem* quit = made->getMenuItem(ActionId::EQuit);
        Utils::Menu::MenuItem* calls = made->getMenuItem(MenuId::ECalls);
        Utils::Menu::MenuItem* call = made->getMenuItem(Orbic::Actions::Action::Call);
        Utils::Menu::MenuItem* label = made->getMenuItem(MenuBar::TextId::ESelectedContactName);
        QVERIFY(quit && calls && call && label);
        // The %1 of "&Exit %1" is filled with the application name set in init.
        QCOMPARE(quit->getText(), QStringLiteral("&Exit Halvor Parlance"));
        // A label's text comes from elsewhere and stays.
        label->setText(QStringLiteral("Ann Archer"));

        // This translator wraps every text of the store's context in "<" and ">".
        Harness::MarkingTranslator translator("Utils::MenuActionStore", QStringLiteral("<"), QStringLiteral(">"));
        QCoreApplication::installTranslator(&translator);
        // QTRY because the retexting follows the language change the translator's installation
        // sends, which arrives through the event loop.
        QTRY_COMPARE(quit->getText(), QStringLiteral("<&Exit Halvor Parlance>"));
        QCOMPARE(calls->getText(), QStringLiteral("<C&alls>"));
        QCOMPARE(call->getText(), QStringLiteral("<C&all>"));
        // The label keeps the text given to it; only store texts are retranslated.
        QCOMPARE(label->getText(), QStringLiteral("Ann Archer"));
        QCoreApplication::removeTranslator(&translator);
        // Removing the translator sends another change and brings back the untranslated texts.
        QTRY_COMPARE(quit->getText(), QStringLiteral("&Exit Halvor Parlance"));
    }

    void callEntryTellsACallInProgress()
    {
        // The session objects must be signed in and built before their factory can make an actions
        // provider.
        QVERIFY(m_objects.signIn());
        m_objects.build();
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 1;
        Orbic::Controllers::CommunicationSession* session =
            Driver::createCommunicationSession(m_objects.session, setup);
        QVERIFY(session);
        // The provider takes its actions from the communication session.
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(m_window.get(), true);
        provider->setActionSource(session);

        MenuBarLayout layout(KMain, MenuBar::Context::ECommsActions);
        // This handler is given no edit handler but the session, and its texts depend on that
        // session's state.
        auto* made = new MenuBarHandler(layout, provider, nullptr, session, m_window.get());
        // Before any call Call reads plain "C&all", while Chat already reads "End &Chat" for this
        // session.
        QCOMPARE(made->getText(Orbic::Actions::Action::Call, MenuBar::Context::EInvalid), QStringLiteral("C&all"));
        QCOMPARE(made->getText(Orbic::Actions::Action::Chat, MenuBar::Context::EInvalid), QStringLiteral("End &Chat"));
        QVERIFY(Driver::startCall(session, 3));
        // Once a call is running the Call entry reads "End C&all", and stays so in the voice-mail
        // context.
        QCOMPARE(made->getText(Orbic::Actions::Action::Call, MenuBar::Context::EInvalid), QStringLiteral("End C&all"));
        QCOMPARE(made->getText(Orbic::Actions::Action::Call, MenuBar::Context::EVoiceMailCommsActions),
                 QStringLiteral("End C&all"));
    }

    void idsWithoutTextAreLogged_data()
    {
        // Each row holds an item type, an id and the one log line expected for it, empty where
        // nothing should be logged.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("line");
        QTest::newRow("core action 17") << int(ItemType::EOrbicAction) << 17
                                        << QStringLiteral("invalid id: Orbic::Actions::Action::AddContact");
        QTest::newRow("participant menu") << int(ItemType::EMenu) << int(MenuId::ECommsParticipant)
                                          << QStringLiteral("invalid id: Utils::MenuBar::MenuId::Value(ECommsParticipant)");
        QTest::newRow("default call type") << int(ItemType::EMenu) << int(MenuId::EDefaultCallType) << QString();
        QTest::newRow("executive transfer") << int(ItemType::EMenuBarAction) << int(ActionId::ETransferToExecutive)
                                            << QString();
    }
    void idsWithoutTextAreLogged()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QString, line);
        MenuBarHandler* made = loginHandler();
        QString text;
        // The type chooses which of three getText overloads is asked; each row expects an empty
        // text back.
        if (type == ItemType::EOrbicAction)
            text = made->getText(Orbic::Actions::Action::Id(id), MenuBar::Context::EInvalid);
        else if (type == ItemType::EMenu)
            text = made->getText(MenuId::Value(id));
        else
            text = made->getText(ActionId::Value(id));
        QVERIFY(text.isEmpty());
        // An "invalid id:" line appears exactly when the row expects one; then that line and one
        // failed assertion are logged once each.
        QCOMPARE(log().contains(QStringLiteral("invalid id: ")), !line.isEmpty());
        if (!line.isEmpty()) {
            QCOMPARE(log().count(line), 1);
            QCOMPARE(log().count(QStringLiteral("false failed")), 1);
        }
    }

    void elideText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("reserve");
        // kept is the number of x characters before the appended "..."; -1 means the text comes
        // back unchanged.
        QTest::addColumn<int>("kept"); // -1: unchanged
        // In these rows the kept length is maximum minus reserve minus one (8-0-1=7, 80-30-1=49),
        // but a reserve of 60 with maximum 80 keeps 39 rather than 19.
        QTest::newRow("short limit") << 10 << 8 << 0 << 7;
        QTest::newRow("reserve 30") << 100 << 80 << 30 << 49;
        QTest::newRow("reserve 60") << 100 << 80 << 60 << 39;
        // A text of 50 within a maximum of 80 comes back whole even with a reserve of 30.
        QTest::newRow("as long as the limit") << 50 << 80 << 30 << -1;
        QTest::newRow("shorter") << 20 << 60 << 0 << -1;
    }
    void elideText()
    {
        QFETCH(int, length);
        QFETCH(int, maximum);
        QFETCH(int, reserve);
        QFETCH(int, kept);
        const QString text = QString(length, QLatin1Char('x'));
        const QString elided = Utils::MenuActionStore::elideText(text, maximum, reserve);
        if (kept < 0)
            QCOMPARE(elided, text);
        else
            QCOMPARE(elided, QString(kept, QLatin1Char('x')) + QStringLiteral("..."));
    }

    void idTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // Menu ids print as their enum value, core actions by name, and application actions by
        // number.
        QTest::newRow("menu") << int(ItemType::EMenu) << 62 << "Utils::MenuBar::MenuId::Value(EHelp)";
        QTest::newRow("core action") << int(ItemType::EOrbicAction) << 4 << "Orbic::Actions::Action::Call";
        QTest::newRow("application action") << int(ItemType::EProviderAction) << 4 << "Providers::MenuActionId (4)";
        QTest::newRow("separator") << int(ItemType::ESeparator) << MenuBar::NoId << "no id";
        // Type 12 is none of the rows' item types and yields an empty text.
        QTest::newRow("no type") << 12 << 4 << "";
    }
    void idTexts()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(Utils::MenuActionStore::itemIdText(type, id), text);
        // The id-only form gives nothing for NoId.
        QVERIFY(Utils::MenuActionStore::idText(MenuBar::NoId).isEmpty());
    }
};

HARNESS_TEST_MAIN(TestMenuBarHandler)
#include "tst_menu_bar_handler.moc"
