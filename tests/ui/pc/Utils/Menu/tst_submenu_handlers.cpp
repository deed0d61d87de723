// The dynamic parts of the main window's menu bar over the simulated provider: the groups of the Groups menu, the
// contact actions of the selection (label, links, number submenus, group submenus) and the open communications.

#include "menu_test_support.h"
#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "libqml/components/main_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/groups_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_model.h"

#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Testing/Driver.h>

#include <harness/marking_translator.h>

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::Driver;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using IdList = QList<int>;
namespace MenuBar = Utils::MenuBar;

namespace {

// Flattens a menu into one string per row, with "-" for a separator, so a whole menu can be
// checked in one QCOMPARE. A null model gives an empty list, so a submenu that is absent compares
// as empty instead of crashing.
QStringList rowTexts(const MenuModel* model)
{
    QStringList texts;
    if (!model)
        return texts;
    for (const MenuItem* item : model->getItems())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->getText());
    return texts;
}

} // namespace

// Each slot starts from its own sign-in, and cleanup tears everything down afterwards, so no state
// is carried from one slot to the next.
class TestSubmenuHandlers : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    // A QPointer, so cleanup can delete the window whether or not openWindow ever created one:
    // deleting a null pointer does nothing.
    QPointer<QML::MainWindow> m_window;

    // The session's contacts manager. It is valid only after signIn, and the tests use it both to
    // seed selections and to change contacts and groups directly while the menus only watch.
    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }

    // The order matters: sign in, build the session objects, then the action provider and the
    // settings model, and only then the main window, which takes pointers to all of them. It
    // returns false only when sign-in fails, which is why callers wrap it in QVERIFY.
    bool openWindow()
    {
        if (!m_objects.signIn())
            return false;
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        // The texts are filled in before the window is built, so menu entries made from these
        // actions already have their labels.
        m_actions->updateActionTexts();
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        return true;
    }

    // Looks up a menu bar entry by any kind of id used here (action, text or menu id) through the
    // window's menu bar handler. The cast gives null if that entry is not a MenuItem.
    MenuItem* item(int id) const
    {
        return qobject_cast<MenuItem*>(m_window->menuBarHandler()->getMenuItem(id));
    }

    QString label() const { return item(MenuBar::TextId::ESelectedContactName)->getText(); }

    // Replaces the whole selection. The reset comes first, so each call describes the complete
    // selection instead of adding to the last one. An empty list leaves nothing selected.
    void select(const QList<Orbic::Actions::Source*>& sources)
    {
        Orbic::Actions::ContactSourceComposite* selection = m_window->getContactSourceComposite();
        selection->reset();
        selection->addSources(sources);
    }

private slots:
    // Tears down in the reverse order of openWindow. The window goes first because it holds
    // pointers into the settings, the actions and the session objects.
    void cleanup()
    {
        delete m_window.data();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- groups ----------------------------------------------------------------------------------------------------

    void groupsFollowTheStore()
    {
        QVERIFY(m_objects.signIn());
        m_objects.build();
        // The handler is tested on its own MenuModel, without a window, so only the groups handler
        // changes these rows.
        MenuModel menu(nullptr);
        // The tester checks every row insert, remove and move signal that the menu sends while the
        // handler follows the store.
        QAbstractItemModelTester tester(&menu);
        // The handler is parented to the menu, so it is destroyed with it. No handle is kept,
        // because the test only looks at the menu.
        new Utils::GroupsHandler(&menu, m_objects.session->contactsManager(), m_objects.factory.get(), &menu);
        // The built-in groups never get an entry.
        QCOMPARE(rowTexts(&menu), (QStringList{"Team", "Partners"}));
        // The first of two groups cannot move up or first. Its submenu is edit, remove, a
        // separator and the two downward moves.
        QCOMPARE(rowTexts(menu.getItemAt(0)->getMenuModel()),
                 (QStringList{"Edit", "Remove", "-", "Move Down", "Move Last"}));

        // A new group comes at the end with its full submenu; the former last one can move down now.
        Orbic::Contacts::GroupPtr clients = store()->addGroup(QStringLiteral("Clients"));
        QVERIFY(clients);
        QCOMPARE(rowTexts(&menu), (QStringList{"Team", "Partners", "Clients"}));
        QCOMPARE(rowTexts(menu.getItemAt(2)->getMenuModel()),
                 (QStringList{"Edit", "Remove", "-", "Move First", "Move Up"}));
        QCOMPARE(rowTexts(menu.getItemAt(1)->getMenuModel()),
                 (QStringList{"Edit", "Remove", "-", "Move First", "Move Up", "Move Down", "Move Last"}));

        // A move changes several orders at once: one re-sort, then the menu shows the new order.
        clients->moveFirst();
        // QTRY, because the new order reaches the menu only after the move has been handled, not
        // on return from moveFirst.
        QTRY_COMPARE(rowTexts(&menu), (QStringList{"Clients", "Team", "Partners"}));
        QCOMPARE(rowTexts(menu.getItemAt(0)->getMenuModel()),
                 (QStringList{"Edit", "Remove", "-", "Move Down", "Move Last"}));

        // A renamed group keeps its place; a removed one goes and the new first group can no longer move up.
        store()->getGroup(1)->setName(QStringLiteral("Core Team"));
        QCOMPARE(rowTexts(&menu), (QStringList{"Clients", "Core Team", "Partners"}));
        // removeGroup reports success; the row count then drops from three to two.
        QVERIFY(store()->removeGroup(clients->getId()));
        QCOMPARE(rowTexts(&menu), (QStringList{"Core Team", "Partners"}));
        QCOMPARE(rowTexts(menu.getItemAt(0)->getMenuModel()),
                 (QStringList{"Edit", "Remove", "-", "Move Down", "Move Last"}));
    }

    // Names the store should refuse: one made only of spaces, one that matches the existing
    // "Partners" except for case, and one of 257 characters.
    void groupNamesTheStoreRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "  ";
        QTest::newRow("taken") << "partners";
        QTest::newRow("too long") << QString(257, QLatin1Char('x'));
    }
    void groupNamesTheStoreRefuses()
    {
        QFETCH(QString, name);
        QVERIFY(m_objects.signIn());
        const int before = store()->getGroups().size();
        // A refused name gives a null group, and the number of groups does not change.
        QVERIFY(!store()->addGroup(name));
        QCOMPARE(store()->getGroups().size(), before);
        // Renaming to a refused name is ignored: group 1 keeps "Team".
        store()->getGroup(1)->setName(name);
        QCOMPARE(store()->getGroup(1)->getName(), QStringLiteral("Team"));
        // Both refusals, the add and the rename, are expected to show up in the harness log, hence
        // at least two.
        QVERIFY(log().count(QString(), 3) >= 2);
    }

    // ---- the selection ----------------------------------------------------------------------------------------------

    void selectionLabel_data()
    {
        // Keys in the selection: a number is a contact id in the store, "longN" makes a contact
        // whose name is N letters long, and any other key makes a timeline entry for a room.
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QStringList{} << "No contact(s) selected";
        QTest::newRow("one") << QStringList{"101"} << "Ann Archer";
        QTest::newRow("two") << QStringList{"103", "101"} << "Ann Archer and Cara Cole";
        QTest::newRow("three") << QStringList{"103", "101", "102"} << "Ann Archer and 2 others";
        // The label cuts at 80 characters: 80 letters are shown as they are, while 81 become 79
        // letters followed by "...".
        QTest::newRow("80 characters") << QStringList{"long80"} << QString(80, QLatin1Char('L'));
        QTest::newRow("81 characters") << QStringList{"long81"} << QString(79, QLatin1Char('L')) + "...";
        QTest::newRow("own room without owner") << QStringList{"vudevo"} << "Vu Devo";
        QTest::newRow("room of Ann") << QStringList{"vudevo-ann"} << "Ann Archer's Room";
        QTest::newRow("group chat") << QStringList{"groupchat"} << "Group Chat";
        // A room selected together with a contact gives the same text as an empty selection.
        QTest::newRow("a room among others") << QStringList{"vudevo-ann", "103"} << "No contact(s) selected";
    }
    void selectionLabel()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, text);
        QVERIFY(openWindow());
        QList<Orbic::Actions::Source*> sources;
        QList<QObject*> owned;
        for (const QString& key : selection) {
            bool number = false;
            const int id = key.toInt(&number);
            if (number) {
                sources << store()->getContact(id);
            } else if (key.startsWith(QLatin1String("long"))) {
                // Long contacts get id 900 plus the length, so long80 becomes 980 and long81
                // becomes 981, which keeps them apart from the seeded ids.
                sources << Driver::addContact(store(), {{"id", 900 + key.mid(4).toInt()},
                                                        {"displayName", QString(key.mid(4).toInt(), QLatin1Char('L'))}});
            } else {
                // The test owns these entries and deletes them through the owned list once the
                // label has been compared.
                Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(1, 1, false, false);
                owned << entry;
                const QString room = key == QLatin1String("groupchat")
                    ? QStringLiteral("groupchat_ben.brook%halvor.example@conference.halvor.example")
                    : QStringLiteral("vudevo_ann.archer%halvor.example@conference.halvor.example");
                // Only "vudevo-ann" gets contact 101 as its contact. The other room keys pass
                // null, so their label has to come from the room string.
                Driver::setTimelineEntryContact(entry, key == QLatin1String("vudevo-ann") ? store()->getContact(101)
                                                                                          : nullptr,
                                                room);
                sources << entry;
            }
        }
        select(sources);
        // QTRY, because the label is refreshed after the selection change.
        QTRY_COMPARE(label(), text);
        qDeleteAll(owned);
    }

    // One window goes through several selections. Each select replaces the previous one, so the
    // checks that follow it describe that selection only.
    void entriesFollowTheSelection()
    {
        QVERIFY(openWindow());
        MenuItem* call = item(Orbic::Actions::Action::Call);
        MenuItem* video = item(Orbic::Actions::Action::VideoCall);
        MenuItem* room = item(Orbic::Actions::Action::JoinRoom);
        MenuItem* deleteMany = item(MenuBar::ActionId::EDeleteContacts);
        MenuItem* addContact = item(MenuBar::ActionId::EAddContact);
        MenuItem* addToGroup = item(MenuBar::MenuId::EAddToGroup);
        // All six entries must exist before any visibility check dereferences them.
        QVERIFY(call && video && room && deleteMany && addContact && addToGroup);

        // Nothing selected: nothing to act on.
        QTRY_VERIFY(!call->isVisible());
        QVERIFY(!deleteMany->isVisible() && !addToGroup->isVisible());

        // Ben has two numbers: Call becomes a submenu, its first entry with Call's own shortcut.
        select({store()->getContact(102)});
        QTRY_VERIFY(call->isVisible());
        QVERIFY(call->getMenuModel());
        QCOMPARE(rowTexts(call->getMenuModel()), (QStringList{"&Work: +1 555 0102", "&Mobile: +1 555 0202"}));
        // Only the first number entry takes over the shortcut that Call itself reports; the second
        // entry has none.
        QCOMPARE(call->getMenuModel()->getItemAt(0)->getShortcut(), call->getShortcut(true));
        QVERIFY(call->getMenuModel()->getItemAt(1)->getShortcut().isEmpty());
        QVERIFY(!room->isVisible()); // Ben has no room
        QVERIFY(addToGroup->isVisible() && addToGroup->isEnabled());
        QCOMPARE(rowTexts(addToGroup->getMenuModel()), (QStringList{"Partners"}));
        QVERIFY(!deleteMany->isVisible());
        QVERIFY(!addContact->isVisible());

        // Dev is offline: Video Call shows, disabled.
        select({store()->getContact(104)});
        // With contact 104 selected alone, Call has no number submenu any more.
        QTRY_VERIFY(!call->getMenuModel());
        QVERIFY(video->isVisible() && !video->isEnabled());

        // Two contacts: no number submenu; Delete Contacts appears.
        select({store()->getContact(101), store()->getContact(102)});
        QTRY_VERIFY(deleteMany->isVisible());
        QVERIFY(!call->getMenuModel());

        // A person who is not a contact: Add Contact.
        Orbic::Contacts::IContact* stranger = store()->createContact(-1);
        stranger->setJid(QStringLiteral("zoe.zimmer@halvor.example"));
        Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(1, 1, false, false);
        Driver::setTimelineEntryContact(entry, stranger);
        select({entry});
        QTRY_VERIFY(addContact->isVisible());
        QVERIFY(!addToGroup->isVisible());

        // Active communications selected as well: every entry is off.
        select({store()->getContact(101)});
        QTRY_VERIFY(call->isVisible());
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 103;
        // A session with contact 103 is added to the open communications while contact 101 stays
        // selected.
        m_window->getActiveCommsSourceComposite()->addSource(
            Driver::createCommunicationSession(m_objects.session, setup), true);
        QTRY_VERIFY(!call->isVisible());
        QVERIFY(!addToGroup->isEnabled());
        // Emptying the open communications turns the contact entries back on.
        m_window->getActiveCommsSourceComposite()->reset();
        QTRY_VERIFY(call->isVisible());
        delete entry;
    }

    void numberEntriesCall()
    {
        QVERIFY(openWindow());
        select({store()->getContact(102)});
        MenuItem* call = item(Orbic::Actions::Action::Call);
        QTRY_VERIFY(call->getMenuModel());
        // Clears the recorded calls, so only the call made by the trigger below is counted.
        Driver::clearCalls();
        // Triggers the second number entry of contact 102, not the first one that carries the
        // shortcut.
        call->getMenuModel()->getItemAt(1)->trigger();
        // QTRY, because the call to the controller may be recorded after trigger returns. Exactly
        // one call is expected, with 21 as its second argument.
        QTRY_COMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall"))
                     .first()
                     .args.value(1)
                     .toInt(),
                 21);
        // The communication shows in the window's list.
        QTRY_COMPARE(m_window->activeCommsModel()->rowCount(), 1);
    }

    void groupEntriesOfTheSelection()
    {
        QVERIFY(openWindow());
        select({store()->getContact(102)});
        MenuItem* addToGroup = item(MenuBar::MenuId::EAddToGroup);
        // Contact 102 starts in group 1 only, so group 2, "Partners", is the only group it can be
        // added to.
        QTRY_COMPARE(rowTexts(addToGroup->getMenuModel()), (QStringList{"Partners"}));
        addToGroup->getMenuModel()->getItemAt(0)->trigger();
        // Triggering the entry puts the contact into group 2.
        QTRY_VERIFY(store()->getContact(102)->getGroupIds().contains(2));
        // Rebuilt from the contact's change: now listed for removal.
        QTRY_COMPARE(rowTexts(item(MenuBar::MenuId::ERemoveFromGroup)->getMenuModel()),
                     (QStringList{"Team", "Partners"}));
    }

    // A language change translates the entries the handlers made again: the selection's label and number entries,
    // the groups' own entries and the label of the open communications.
    void languageChangeRetextsTheDynamicEntries()
    {
        QVERIFY(openWindow());
        select({store()->getContact(102)});
        MenuItem* call = item(Orbic::Actions::Action::Call);
        QTRY_VERIFY(call->getMenuModel());
        MenuItem* groups = item(MenuBar::MenuId::EGroups);
        QVERIFY(groups && groups->getMenuModel());
        MenuItem* active = item(MenuBar::TextId::EActiveCommunications);
        QCOMPARE(rowTexts(groups->getMenuModel()->getItemAt(0)->getMenuModel()).mid(0, 2),
                 (QStringList{"Edit", "Remove"}));

        // One marking translator for each translation context used by the handlers. The expected
        // texts show each translated source text in square brackets.
        Harness::MarkingTranslator helper("Utils::ActionsHelper");
        Harness::MarkingTranslator selection("Utils::SelectionActionsHandler");
        Harness::MarkingTranslator communications("Utils::CurrentCommunicationsHandler");
        // Installing the translators sends a language change. The handlers then rebuild their
        // texts, which the QTRY checks below wait for.
        for (QTranslator* translator : {static_cast<QTranslator*>(&helper), static_cast<QTranslator*>(&selection),
                                        static_cast<QTranslator*>(&communications)})
            QCoreApplication::installTranslator(translator);
        QTRY_COMPARE(rowTexts(call->getMenuModel()),
                     (QStringList{"[&Work]: +1 555 0102", "[&Mobile]: +1 555 0202"}));
        QTRY_COMPARE(rowTexts(groups->getMenuModel()->getItemAt(0)->getMenuModel()).mid(0, 2),
                     (QStringList{"[Edit]", "[Remove]"}));
        QTRY_COMPARE(active->getText(), QStringLiteral("[No active communications]"));
        // The selection is emptied while the translators are installed, so the label for no
        // selection is built in the marked form.
        select({});
        QTRY_COMPARE(label(), QStringLiteral("[No contact(s) selected]"));

        // Removing the translators has to bring back the plain texts on every entry checked above.
        for (QTranslator* translator : {static_cast<QTranslator*>(&helper), static_cast<QTranslator*>(&selection),
                                        static_cast<QTranslator*>(&communications)})
            QCoreApplication::removeTranslator(translator);
        QTRY_COMPARE(label(), QStringLiteral("No contact(s) selected"));
        QTRY_COMPARE(active->getText(), QStringLiteral("No active communications"));
        QTRY_COMPARE(rowTexts(groups->getMenuModel()->getItemAt(0)->getMenuModel()).mid(0, 2),
                     (QStringList{"Edit", "Remove"}));
    }

    // ---- open communications ----------------------------------------------------------------------------------------

    void activeCommunicationsLabel()
    {
        QVERIFY(openWindow());
        // The title entry of the open communications menu. It switches between two texts depending
        // on whether any session is open.
        MenuItem* title = item(MenuBar::TextId::EActiveCommunications);
        QVERIFY(title);
        QCOMPARE(title->getText(), QStringLiteral("No active communications"));
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 103;
        Orbic::Controllers::CommunicationSession* first = Driver::createCommunicationSession(m_objects.session, setup);
        // QCOMPARE rather than QTRY: the title is expected to change as soon as the session
        // exists.
        QCOMPARE(title->getText(), QStringLiteral("Active communications"));
        setup.contactId = 105;
        Orbic::Controllers::CommunicationSession* second = Driver::createCommunicationSession(m_objects.session, setup);
        // Ending one of two sessions keeps the text for open communications; only ending the last
        // one brings back the empty text.
        QVERIFY(Driver::endCommunicationSession(first));
        QCOMPARE(title->getText(), QStringLiteral("Active communications"));
        QVERIFY(Driver::endCommunicationSession(second));
        QCOMPARE(title->getText(), QStringLiteral("No active communications"));
    }
};

HARNESS_TEST_MAIN(TestSubmenuHandlers)
#include "tst_submenu_handlers.moc"
