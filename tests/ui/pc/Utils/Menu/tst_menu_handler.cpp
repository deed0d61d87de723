// The pop-up menus of the main window's lists over the simulated provider: the entries each kind of selection gets,
// in order and with their states, and what choosing them does to the provider's data, checked through the models
// the lists show; the questions asked before a call, a share or a deletion, and their answers.

#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/chat_room_actions.h"
#include "Utils/window_manager_chat_helper.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/ActiveCommsModel.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::Driver;
using Dialogs::MessageWindow;
using Answer = Dialogs::MessageWindow::Testing::Answer;
using IdList = QList<int>;

namespace {

// The menu as the user sees it: hidden entries left out, no separator at either end or twice in a row; a disabled
// entry is marked with a leading "!", a submenu's entries follow in brackets.
QStringList shown(const QMenu* menu)
{
    // Entries are collected in menu order, and a "-" is added only when the last collected entry
    // is not already one, so leading separators and runs of separators collapse. For example,
    // actions [separator, A, separator, separator, hidden B, C, separator] give: first separator
    // skipped (list empty), "A", "-", second separator skipped (last is "-"), B skipped, "C", "-";
    // the trailing one is then removed, leaving [A, -, C].
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        // Visibility is checked before the separator test, so hidden separators are dropped as
        // well and never count toward doubling.
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
                entries << QStringLiteral("-");
            continue;
        }
        // The "!" marks only disabled entries; an enabled entry is its plain text, mnemonic
        // ampersands included, which is why some expected lists contain "&".
        QString text = (action->isEnabled() ? QString() : QStringLiteral("!")) + action->text();
        // Brackets appear only when the submenu has at least one action, so an empty submenu
        // prints like a plain entry; the read-only rows rely on this with "!Add to Group". The
        // submenu goes through the same rules recursively and its entries are joined with ", ".
        if (action->menu() && !action->menu()->actions().isEmpty())
            text += QStringLiteral(" [") + shown(action->menu()).join(QStringLiteral(", ")) + QLatin1Char(']');
        entries << text;
    }
    // The loop prevents leading and doubled separators but cannot know a separator is last until
    // the end, so the trailing one is removed here.
    if (!entries.isEmpty() && entries.last() == QLatin1String("-"))
        entries.removeLast();
    return entries;
}

// The entry with the text, also in submenus; null when there is none.
QAction* entry(const QMenu* menu, const QString& text)
{
    // The search is depth-first in menu order: an action is tested before its own submenu, and the
    // first match wins. Hidden and disabled actions match too, so a null result means the menu
    // holds no action with that text at all.
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        // Every attached submenu is searched, including an empty one.
        if (action->menu()) {
            if (QAction* found = entry(action->menu(), text))
                return found;
        }
    }
    return nullptr;
}

// Returns the first row whose column-0 item, read through role 320 as a QObject, is an IContact
// with the given id, or -1 after a linear scan of all rows.
int rowOf(const QAbstractItemModel* model, int contactId)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        // qobject_cast yields null for rows whose object is not an IContact, so such rows are
        // skipped instead of stopping the scan.
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(
            model->index(row, 0).data(320).value<QObject*>());
        if (contact && contact->getId() == contactId)
            return row;
    }
    return -1;
}

} // namespace

// Each test signs in through open(), which builds a MenuHandler over the fixture. The test then
// sets a selection with select(), asks the handler for a menu, and inspects the menu it emitted,
// which is captured in m_menu. cleanup() tears everything down in dependency order.
class TestMenuHandler : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Fixture that holds the signed-in session, the factory and the window manager passed to the
    // handler.
    SessionTest::SessionObjects m_objects;
    // Provider of the actions the menus are built from; open() sets their texts before any menu is
    // shown.
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    // The current selection; select() replaces its sources wholesale.
    std::unique_ptr<Orbic::Actions::ContactSourceComposite> m_contacts;
    // Active communications; tests add sessions to it directly to get the active-communications
    // menus.
    std::unique_ptr<Orbic::Actions::ActiveCommsSourceComposite> m_active;
    std::unique_ptr<Utils::MenuHandler> m_handler;
    // Owns the most recent menu emitted through openMenu. Each new menu replaces and deletes the
    // previous one, so entries must be looked up in the current menu after every show.
    std::unique_ptr<QMenu> m_menu;
    // Timeline entries and stray contacts created by the helpers; cleanup deletes them before the
    // selection composite goes.
    QList<QObject*> m_owned;

    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }
    Orbic::Contacts::IContact* contact(int id) const { return store()->getContact(id); }

    // Sign-in, a wait of up to 5 s for the chat sub-session to reach Connected, fixture build,
    // then creation of the provider, both composites and the handler, in that order. It returns
    // false at the first failure, so every caller wraps it in QVERIFY. rooms is handed to the
    // handler and may be null.
    bool open(Utils::ChatRoomActions* rooms = nullptr)
    {
        if (!m_objects.signIn())
            return false;
        // The entries that need the chat connection are judged once it is there.
        const auto connected = [this]() {
            return m_objects.session->xmppSession()->getState() == Orbic::Sessions::SubSession::Connected;
        };
        if (!QTest::qWaitFor(connected, 5000))
            return false;
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProviderWin>(nullptr);
        // Texts are set before any menu is built; the expected lists in the tests compare against
        // these texts.
        m_actions->updateActionTexts();
        m_contacts = std::make_unique<Orbic::Actions::ContactSourceComposite>(m_objects.session->configuration(), nullptr);
        m_active = std::make_unique<Orbic::Actions::ActiveCommsSourceComposite>(nullptr, QStringLiteral("0"), nullptr);
        // The handler receives the selection composite, the active composite and the provider by
        // raw pointer, so all three must outlive it. cleanup() resets the handler first for that
        // reason.
        m_handler = std::make_unique<Utils::MenuHandler>(m_objects.session, m_objects.factory.get(), m_actions.get(),
                                                         m_objects.session->configuration(), m_active.get(),
                                                         m_contacts.get(), rooms, m_objects.windowManager.get(),
                                                         nullptr);
        // Every openMenu emission is captured here, and unique_ptr::reset deletes the menu
        // captured before it.
        connect(m_handler.get(), &Utils::MenuHandler::openMenu, this, [this](QMenu* menu) { m_menu.reset(menu); });
        return true;
    }

    // The composite is reset first, so each call describes the whole selection rather than adding
    // to the previous one.
    void select(const QList<Orbic::Actions::Source*>& sources)
    {
        m_contacts->reset();
        m_contacts->addSources(sources);
    }

    // Creates a communication session with the contact through the test driver; the rows in this
    // file pass flags 1 for a chat and 2 for a call.
    Orbic::Controllers::CommunicationSession* session(int contactId, unsigned flags)
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = contactId;
        setup.flags = flags;
        return Driver::createCommunicationSession(m_objects.session, setup);
    }

    // Someone the user talked to who is not in the contact list.
    Orbic::Contacts::IContact* stranger()
    {
        // Id -1 gives a person outside the stored contact list; every call makes a new object,
        // which m_owned keeps until cleanup.
        Orbic::Contacts::IContact* person = store()->createContact(-1);
        person->setJid(QStringLiteral("zoe.zimmer@halvor.example"));
        m_owned << person;
        return person;
    }

    // In this file subType 0 is used for voicemail rows and 2 for the fax row. The entry is
    // attached to the stored contact with contactId and kept in m_owned.
    Orbic::Models::TimelineEntry* voiceMail(int subType, int mediaState, bool newComms, int contactId)
    {
        Orbic::Models::TimelineEntry* entry = Driver::createVoiceMailEntry(subType, mediaState, newComms);
        Driver::setTimelineEntryContact(entry, contact(contactId));
        m_owned << entry;
        return entry;
    }

    Orbic::Models::TimelineEntry* historyEntry(int type, bool missed, int contactId)
    {
        // The missed flag is passed for both of the last two arguments, and type 0 is used for
        // every call row in this file.
        Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(type, 1, missed, missed);
        Driver::setTimelineEntryContact(entry, contact(contactId));
        m_owned << entry;
        return entry;
    }

private slots:
    void init()
    {
        // Message-window test mode is switched on and reset, so each test starts with no queued
        // answers and no recorded boxes; tests compare shownBoxes() counts against that empty
        // start.
        OrbicTest::OrbicTestCase::init();
        MessageWindow::Testing::enable();
        MessageWindow::Testing::reset();
    }

    void cleanup()
    {
        // The menu goes before the handler, and the handler goes before the owned entries,
        // composites and provider it points to.
        m_menu.reset();
        m_handler.reset();
        qDeleteAll(m_owned);
        m_owned.clear();
        m_contacts.reset();
        m_active.reset();
        m_actions.reset();
        // Boxes a test left open are deleted before test mode is switched off.
        for (MessageWindow* box : MessageWindow::Testing::visibleBoxes())
            delete box;
        MessageWindow::Testing::reset();
        MessageWindow::Testing::enable(false);
        // The fixture goes last because every other member was built from its session.
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- the entries ----------------------------------------------------------------------------------------------

    // Ids of contacts of the data file; -1 stands for a person of the history who is not a contact.
    void contactMenus_data()
    {
        // Each row lists contact ids to select, whether the store is made read-only, and the menu
        // expected from shown().
        QTest::addColumn<IdList>("contacts");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("online favourite with a room and e-mail")
            << IdList{101} << false
            << QStringList{"Chat", "Call", "Call from Phone", "Video Call", "Join Room", "Email", "-",
                           "Remove from Favorites", "Add to Group [Partners]", "Remove from Group [Team]", "View Profile",
                           "Edit Profile", "Unsubscribe", "Delete Contact"};
        QTest::newRow("offline: no video call")
            << IdList{104} << false
            << QStringList{"Chat", "Call", "Call from Phone", "-", "Set as Favorite", "Add to Group [Partners]",
                           "Remove from Group [Team]", "View Profile", "Edit Profile", "Unsubscribe", "Delete Contact"};
        QTest::newRow("in no group")
            << IdList{108} << false
            << QStringList{"Chat", "Call", "Call from Phone", "Video Call", "-", "Set as Favorite",
                           "Add to Group [Team, Partners]", "!Remove from Group", "View Profile", "Edit Profile",
                           "Unsubscribe", "Delete Contact"};
        // The own contact, id 0, gets only the profile entries.
        QTest::newRow("own contact") << IdList{0} << false << QStringList{"View Profile", "Edit Profile"};
        // With two contacts, each favourite state is offered once, so both Set and Remove appear.
        // Single-contact entries such as Call from Phone, Join Room, Email, the profile entries
        // and Unsubscribe are left out.
        QTest::newRow("two contacts")
            << IdList{101, 103} << false
            << QStringList{"Chat", "Call", "Video Call", "-", "Set as Favorite", "Remove from Favorites", "-",
                           "Add to Group [Partners]", "Remove from Group [Team]", "-", "Delete Contacts"};
        // Not stored: no group submenus.
        QTest::newRow("not in the contact list")
            << IdList{-1} << false << QStringList{"Chat", "-", "View Profile", "Add Contact"};
        // Read-only: the submenus stay for one contact, disabled and empty; nothing that changes the list is offered.
        QTest::newRow("read-only store")
            << IdList{101} << true
            << QStringList{"Chat", "Call", "Call from Phone", "Video Call", "Join Room", "Email", "!Add to Group",
                           "!Remove from Group", "-", "View Profile"};
        QTest::newRow("read-only store, two contacts")
            << IdList{101, 103} << true << QStringList{"Chat", "Call", "Video Call", "-", "!Delete Contacts"};
        // One person who is not stored takes the group entries and Delete Contacts away from all.
        QTest::newRow("a person who is not a contact among contacts")
            << IdList{101, -1} << false << QStringList{"Chat", "-", "Remove from Favorites"};
    }
    void contactMenus()
    {
        QFETCH(IdList, contacts);
        QFETCH(bool, readOnly);
        QFETCH(QStringList, entries);
        QVERIFY(open());
        // The read-only state is set before the selection is built and the menu shown.
        QVERIFY(Driver::setReadOnly(store(), readOnly));
        QList<Orbic::Actions::Source*> sources;
        // Non-negative ids are taken from the store; each negative id creates a new unstored
        // person.
        for (int id : contacts)
            sources << (id >= 0 ? contact(id) : stranger());
        select(sources);
        // The spy is attached before the menu is shown, so the one visibility change caused by
        // showing is counted.
        QSignalSpy visible(m_handler.get(), &Utils::MenuHandler::popUpMenuVisibleChanged);
        m_handler->showPopupMenu();
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()), entries);
        QVERIFY(m_handler->isPopUpMenuVisible());
        // Showing a single menu changes the visibility state exactly once.
        QCOMPARE(visible.count(), 1);
    }

    // Contact 102 has two numbers, so Call and Call from Phone each become a submenu with one
    // entry per number. Only the first three entries are compared.
    void numbersOfAContact()
    {
        QVERIFY(open());
        select({contact(102)});
        m_handler->showPopupMenu();
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()).mid(0, 3),
                 (QStringList{"Chat", "Call [Work: +1 555 0102, Mobile: +1 555 0202]",
                              "Call from Phone [Work: +1 555 0102, Mobile: +1 555 0202]"}));
    }

    void historyMenus_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("newComms");
        QTest::addColumn<QStringList>("entries");
        // Tail shared by every single-entry row: the communication and profile entries for contact
        // 101, plus Copy Phone Number. Each row puts the entries for its kind of item in front.
        const QStringList annHistory = {"Chat", "Call", "Call from Phone", "Video Call", "Join Room", "Email", "-",
                                        "Copy Phone Number", "View Profile", "Edit Profile"};
        QTest::newRow("missed call") << "call" << true << (QStringList{"Mark as Viewed", "-"} + annHistory);
        QTest::newRow("seen call") << "call" << false << annHistory;
        QTest::newRow("new voicemail")
            << "voicemail" << true << (QStringList{"Play", "Mark as Viewed", "Save As...", "Delete", "-"} + annHistory);
        QTest::newRow("heard voicemail")
            << "voicemail" << false << (QStringList{"Play", "Mark as New", "Save As...", "Delete", "-"} + annHistory);
        QTest::newRow("playing voicemail")
            << "playing" << false << (QStringList{"Pause", "Mark as New", "Save As...", "Delete", "-"} + annHistory);
        QTest::newRow("voicemail without a player")
            << "no player" << false << (QStringList{"!Play", "Mark as New", "Save As...", "Delete", "-"} + annHistory);
        QTest::newRow("fax") << "fax" << true
                             << (QStringList{"Open", "Mark as Viewed", "Save As...", "Delete", "-"} + annHistory);
        // Two voicemails, one new and one heard, from different contacts: the per-item entries
        // become the Selected variants and only Chat, Call and Video Call remain.
        QTest::newRow("two voicemails")
            << "two voicemails" << true
            << QStringList{"Mark Selected Viewed", "Mark Selected New", "Delete Selected", "-", "Chat", "Call",
                           "Video Call"};
    }
    void historyMenus()
    {
        QFETCH(QString, selection);
        QFETCH(bool, newComms);
        QFETCH(QStringList, entries);
        QVERIFY(open());
        using VoiceMail = Orbic::Models::TimelineEntryVoiceMail;
        // The selection column picks which helper builds the entry. Only the single-entry rows
        // pass the row's newComms on; the two-voicemail branch fixes one new and one heard entry.
        if (selection == QLatin1String("call"))
            select({historyEntry(0, newComms, 101)});
        else if (selection == QLatin1String("voicemail"))
            select({voiceMail(0, VoiceMail::MediaReady, newComms, 101)});
        else if (selection == QLatin1String("playing"))
            select({voiceMail(0, VoiceMail::MediaPlaying, newComms, 101)});
        else if (selection == QLatin1String("no player"))
            select({voiceMail(0, VoiceMail::MediaPlayerMissing, newComms, 101)});
        else if (selection == QLatin1String("fax"))
            select({voiceMail(2, VoiceMail::MediaReady, newComms, 101)});
        else
            select({voiceMail(0, VoiceMail::MediaReady, true, 101), voiceMail(0, VoiceMail::MediaReady, false, 103)});
        // Every history selection in this file is shown with true first and the row's newComms
        // second, also for the two-voicemail row.
        m_handler->showPopupMenu(true, newComms);
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()), entries);
    }

    void activeCommunicationMenus_data()
    {
        // Rows give the number of sessions to add, the flags each session is created with, and the
        // expected menu.
        QTest::addColumn<int>("sessions");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("a chat") << 1 << 1u
                                << QStringList{"Add Call", "Add Video", "Start Sharing", "-", "View Profile",
                                               "Edit Profile"};
        // A call offers the choice of its security level (the demo service classifies calls).
        QTest::newRow("a call") << 1 << 2u
                                << QStringList{"Add Chat", "Add Video", "Start Sharing", "-",
                                               "Call Sec&urity [Unclassified, Restricted, Confidential, Secret]",
                                               "-", "View Profile", "Edit Profile"};
        QTest::newRow("two calls") << 2 << 2u << QStringList{"End All Calls", "Conference", "Transfer"};
        QTest::newRow("two chats") << 2 << 1u << QStringList{"End All Chats"};
    }
    void activeCommunicationMenus()
    {
        QFETCH(int, sessions);
        QFETCH(unsigned, flags);
        QFETCH(QStringList, entries);
        QVERIFY(open());
        // The first session is with contact 103 and any further one with 105; no row adds more
        // than two.
        for (int i = 0; i < sessions; ++i)
            m_active->addSource(session(i == 0 ? 103 : 105, flags), true);
        // false is the opposite of the More-button form that mixedSelection shows with true.
        m_handler->showActiveCommsPopupMenu(false);
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()), entries);
        QVERIFY(m_handler->isActiveCommsMenuVisible());
        // Several communications: the menu closes when one of them goes.
        if (sessions > 1) {
            // The menu is popped up at a fixed point so that its visibility can change; the checks
            // after it wait for the event loop.
            m_menu->popup(QPoint(10, 10));
            QTRY_VERIFY(m_menu->isVisible());
            // Ending the first of the sessions is expected to hide the popup and clear the
            // handler's visibility flag.
            QVERIFY(Driver::endCommunicationSession(m_active->getCommunicationSessions().first()));
            QTRY_VERIFY(!m_menu->isVisible());
            QTRY_VERIFY(!m_handler->isActiveCommsMenuVisible());
        }
    }

    // An ongoing call plus a selected contact gives one merged menu, with Conference joining the
    // contact's communication entries.
    void mixedSelection()
    {
        QVERIFY(open());
        m_active->addSource(session(103, 2), true);
        select({contact(101)});
        m_handler->showPopupMenu();
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()), (QStringList{"Chat", "Call", "Video Call", "Conference"}));
        // The More button never mixes.
        m_handler->showActiveCommsPopupMenu(true);
        // The More form shows the active call's own menu, which starts with Add Chat.
        QCOMPARE(shown(m_menu.get()).first(), QStringLiteral("Add Chat"));
        // History never mixes either.
        select({historyEntry(0, false, 101)});
        m_handler->showPopupMenu(true, false);
        QCOMPARE(shown(m_menu.get()).first(), QStringLiteral("Chat"));
    }

    void groupHeaderMenus_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("entries");
        // Group 1 is the one named Team, which is why its entries read Edit Team and Remove Team;
        // being first, it offers only the Move Down and Move Last entries.
        QTest::newRow("the first group")
            << 1 << false << QStringList{"Chat", "Call", "Email", "-", "Edit Team", "Remove Team", "-", "Move Down",
                                         "Move Last"};
        QTest::newRow("read-only store") << 1 << true << QStringList{"Chat", "Call", "Email"};
        QTest::newRow("favourites") << 16777204 << false << QStringList{"Chat", "Call", "Email"};
    }
    void groupHeaderMenus()
    {
        QFETCH(int, group);
        QFETCH(bool, readOnly);
        QFETCH(QStringList, entries);
        QVERIFY(open());
        QVERIFY(Driver::setReadOnly(store(), readOnly));
        // popupGroupMenu takes the group as a QVariant that holds a QObject pointer.
        m_handler->popupGroupMenu(QVariant::fromValue<QObject*>(store()->getGroup(group).Ptr()));
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()), entries);
    }

    // Neither a group that gets no menu nor a contact passed in place of a group may emit a menu
    // or change the provider's action source.
    void noMenuForTheGroupOfAllContactsOrAnotherObject()
    {
        QVERIFY(open());
        select({contact(101)});
        m_handler->showPopupMenu();
        // The menu from the first show is dropped, so any later emission would make m_menu
        // non-null again.
        m_menu.reset();
        // The source set by the contact menu, kept for comparison after the two rejected calls.
        Orbic::Actions::Source* before = m_handler->getActionsProvider()->getActionSource();
        m_handler->popupGroupMenu(QVariant::fromValue<QObject*>(store()->getGroup(16777203).Ptr()));
        m_handler->popupGroupMenu(QVariant::fromValue<QObject*>(contact(101)));
        QVERIFY(!m_menu);
        QCOMPARE(m_handler->getActionsProvider()->getActionSource(), before);
    }

    void busyLampMenu()
    {
        QVERIFY(open());
        // The busy-lamp menu of contact 108 puts the answer entries before its usual communication
        // entries.
        m_handler->showBlfContactMenu(contact(108));
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()),
                 (QStringList{"Answer Call", "Answer Call from Phone", "-", "Chat", "Call", "Call from Phone",
                              "Video Call", "-", "View Profile", "Edit Profile"}));
        // From now on the provider's actions also reach the busy-lamp-field window.
        int relayed = 0;
        // This connection is made only after the menu was shown; the one trigger below must then
        // arrive here as an AnswerCall.
        connect(m_handler.get(), &Utils::MenuHandler::menuActionTriggered, this,
                [&relayed](Orbic::Actions::ActionData& data, Orbic::Actions::Source&) {
                    relayed += data.getId() == Orbic::Actions::Action::AnswerCall ? 1 : 0;
                });
        entry(m_menu.get(), QStringLiteral("Answer Call"))->trigger();
        // QTRY is used in case the relay reaches the slot only after the event loop runs.
        QTRY_COMPARE(relayed, 1);
    }

    void smallerMenus_data()
    {
        // Rows name the menu to open, session configuration values keyed by id strings, and the
        // expected entries.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QVariantMap>("configuration");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("add") << "add" << QVariantMap{} << QStringList{"Add Contact", "Add Group"};
        QTest::newRow("add with rooms") << "add" << QVariantMap{{"85", true}, {"86", true}}
                                        << QStringList{"Add Contact", "Add Group", "-", "Add Room"};
        QTest::newRow("history view") << "history" << QVariantMap{{"149", false}, {"152", false}}
                                      << QStringList{"Mark Calls as Viewed"};
        QTest::newRow("history view with all kinds")
            << "history" << QVariantMap{{"149", true}, {"152", true}}
            << QStringList{"Mark All as Viewed", "-", "Mark Chats as Viewed", "Mark Calls as Viewed",
                           "Mark Voicemails as Viewed"};
        // With this setting off the menu is still emitted, only with no entries.
        QTest::newRow("Vu Devo off") << "vudevo" << QVariantMap{{"84", false}} << QStringList{};
        QTest::newRow("Vu Devo")
            << "vudevo" << QVariantMap{{"84", true}, {"108", true}, {"83", false}, {"90", false}}
            << QStringList{"Join Vu Devo", "-", "Copy Vu Devo Invitation", "!Email Vu Devo Invitation", "-",
                           "Configure Vu Devo"};
        QTest::newRow("Vu Devo without configuring")
            << "vudevo" << QVariantMap{{"84", true}, {"108", true}, {"83", true}}
            << QStringList{"Join Vu Devo", "-", "Copy Vu Devo Invitation", "!Email Vu Devo Invitation"};
        QTest::newRow("own contact") << "own" << QVariantMap{} << QStringList{"Change Profile Photo",
                                                                              "Clear Profile Photo"};
        // One way to retrieve a parked call: the entry itself, no submenu.
        QTest::newRow("options")
            << "options" << QVariantMap{{"102", true}, {"103", true}, {"431", false}, {"404", false}}
            << QStringList{"&Pull Call", "&Retrieve Parked Call", "-",
                           "Sort Contacts [Sort by First Name, Sort by Last Name]", "-", "&Test Call", "Incoming Calls",
                           "Outgoing Calls", "&Preferences...", "Call Ce&nter", "-", "Always on Top", "-",
                           "&About Halvor Parlance Tests", "&Help", "-", "&Sign Out", "Exit"};
        QTest::newRow("contacts view")
            << "contacts view" << QVariantMap{{"404", true}}
            << QStringList{"Sort by First Name", "Sort by Last Name", "-", "Show Offline Contacts",
                           "Show Profile Photos", "Show Status"};
        // Communication actions only, then the edit entries (no field has the focus, the clipboard is empty).
        QTest::newRow("search field") << "search field" << QVariantMap{}
                                      << QStringList{"Chat", "Call", "Call from Phone", "Video Call", "Join Room",
                                                     "Email", "-", "Select All"};
    }
    void smallerMenus()
    {
        QFETCH(QString, menu);
        QFETCH(QVariantMap, configuration);
        QFETCH(QStringList, entries);
        // Configuration is applied before open(), so the handler and provider are built with it.
        // Keys are converted with toInt().
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            Driver::setSessionConfigValue(it.key().toInt(), it.value());
        QVERIFY(open());
        if (menu == QLatin1String("add"))
            m_handler->showAddMenu();
        else if (menu == QLatin1String("history"))
            m_handler->showHistoryMenu();
        else if (menu == QLatin1String("vudevo"))
            m_handler->showVuDevoMenu(false);
        else if (menu == QLatin1String("own"))
            m_handler->showOwnContactMenu(false);
        else if (menu == QLatin1String("search field")) {
            QGuiApplication::clipboard()->clear();
            select({contact(101)});
            m_handler->openSearchFieldMenu();
        } else {
            // The options and contacts-view menus use session and contact-list actions, which are
            // refreshed here first.
            m_actions->updateSessionActions(m_objects.session);
            m_actions->updateContactListActions(m_objects.session);
            if (menu == QLatin1String("options"))
                m_handler->showOptionsMenu();
            else
                m_handler->showContactsMenu();
        }
        QVERIFY(m_menu);
        QCOMPARE(shown(m_menu.get()), entries);
        // Only the options menu has its own visibility flag checked.
        if (menu == QLatin1String("options"))
            QVERIFY(m_handler->isOptionsMenuVisible());
    }

    // "Configure Vu Devo" opens the preferences at the dial-in number when chosen; a menu only shown leaves the
    // Preferences action as it was, so that a later plain Preferences opens the page the user was on.
    void configureVuDevoAsksForItsPageWhenChosen()
    {
        // The same configuration as the full row of that menu in smallerMenus_data, so the
        // configure entry is present.
        for (int id : {84, 108})
            Driver::setSessionConfigValue(id, true);
        for (int id : {83, 90})
            Driver::setSessionConfigValue(id, false);
        QVERIFY(open());
        QAction* preferences = m_actions->getAction(Providers::Preferences);
        QList<QVariantList> asked;
        // The three properties are recorded at the moment Preferences fires, to see where it was
        // told to open.
        connect(preferences, &QAction::triggered, this, [&asked, preferences]() {
            asked << QVariantList{preferences->property("SettingsPageTypeProperty"),
                                  preferences->property("SettingsSectionTypeProperty"),
                                  preferences->property("SettingsItemTextIdProperty")};
        });
        m_handler->showVuDevoMenu(false);
        // Showing the menu alone must leave the page property unset.
        QVERIFY(!preferences->property("SettingsPageTypeProperty").isValid());
        // The first menu is dropped and a new one shown, so the trigger below acts on a current
        // menu.
        m_menu.reset();
        m_handler->showVuDevoMenu(false);
        entry(m_menu.get(), QStringLiteral("Configure Vu Devo"))->trigger();
        // One trigger, carrying exactly these three values.
        QCOMPARE(asked, (QList<QVariantList>{{7, 18, 130}}));
    }

    void ownContactOffline()
    {
        QVERIFY(open());
        // After the own contact's presence state is set to 2, both photo entries are expected
        // disabled.
        QVERIFY(Driver::setPresenceState(store()->getOwnContact(), 2));
        m_handler->showOwnContactMenu(false);
        QCOMPARE(shown(m_menu.get()), (QStringList{"!Change Profile Photo", "!Clear Profile Photo"}));
    }

    void addEntriesFollowTheCommunicationsLimit()
    {
        QVERIFY(open());
        select({contact(101)});
        m_handler->showPopupMenu(); // registers the watcher
        // With the communications limit reached, the add entries are disabled and Chat is absent
        // from the contact menu; entry() would also find a hidden Chat, so null means there is
        // none.
        QVERIFY(Driver::setCommsSessionsLimitReached(m_objects.factory.get(), true));
        m_handler->showAddMenu();
        QCOMPARE(shown(m_menu.get()), (QStringList{"!Add Contact", "!Add Group"}));
        m_handler->showPopupMenu();
        QVERIFY(!entry(m_menu.get(), QStringLiteral("Chat")));
        // Lifting the limit brings Chat back in the next menu.
        QVERIFY(Driver::setCommsSessionsLimitReached(m_objects.factory.get(), false));
        m_handler->showPopupMenu();
        QVERIFY(entry(m_menu.get(), QStringLiteral("Chat")));
    }

    // ---- what the entries do --------------------------------------------------------------------------------------

    void favouritesMoveThroughTheMenu()
    {
        QVERIFY(open());
        QAbstractItemModel* favourites = store()->getModel(Orbic::Contacts::Contacts::FavoritesModel, false, this);
        // The tester checks the model's consistency while rows move in and out of it.
        QAbstractItemModelTester tester(favourites);
        QCOMPARE(rowOf(favourites, 103), -1);
        select({contact(103)});
        m_handler->showPopupMenu();
        entry(m_menu.get(), QStringLiteral("Set as Favorite"))->trigger();
        // The favourite is expected to show up in the model only after the event loop runs, hence
        // QTRY.
        QTRY_VERIFY(rowOf(favourites, 103) >= 0);
        // Now offered the other way round.
        m_handler->showPopupMenu();
        // Once the contact is a favourite, the fresh menu has no Set as Favorite entry at all.
        QVERIFY(!entry(m_menu.get(), QStringLiteral("Set as Favorite")));
        entry(m_menu.get(), QStringLiteral("Remove from Favorites"))->trigger();
        QTRY_COMPARE(rowOf(favourites, 103), -1);
    }

    void deletingAContactAsks_data()
    {
        // Rows give whether the removeContact confirmation is on, which answer is queued, and
        // whether contact 104 should leave the search model.
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << true << true << true;
        QTest::newRow("no") << true << false << false;
        QTest::newRow("not asked") << false << false << true;
    }
    void deletingAContactAsks()
    {
        QFETCH(bool, ask);
        QFETCH(bool, yes);
        QFETCH(bool, deleted);
        QVERIFY(open());
        // The setting is written before the entry is triggered, so the handler reads the current
        // value.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/confirmations/removeContact"), ask);
        QAbstractItemModel* all = store()->getModel(Orbic::Contacts::Contacts::LocalSearchModel, false, this);
        QAbstractItemModelTester tester(all);
        QVERIFY(rowOf(all, 104) >= 0);
        // The answer is queued before the trigger, so the box is answered as soon as it appears.
        if (ask)
            MessageWindow::Testing::queueAnswer(Answer::clickButton(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No));
        select({contact(104)});
        m_handler->showPopupMenu();
        entry(m_menu.get(), QStringLiteral("Delete Contact"))->trigger();
        QTRY_COMPARE(rowOf(all, 104) < 0, deleted);
        // A box is recorded only when the confirmation is on.
        QCOMPARE(MessageWindow::Testing::shownBoxes().size(), ask ? 1 : 0);
        if (ask) {
            const MessageWindow::Testing::Shown box = MessageWindow::Testing::shownBoxes().first();
            QCOMPARE(box.title, QStringLiteral("Confirm Deletion"));
            QCOMPARE(box.text, QStringLiteral("Are you sure you want to remove Dev Dane from your contact list?"));
        }
    }

    void contactEntries()
    {
        QVERIFY(open());
        // Copy Phone Number from the history: the number is on the clipboard.
        QGuiApplication::clipboard()->clear();
        // Copy Phone Number is taken from a history call of contact 101, whose number is the one
        // expected on the cleared clipboard.
        select({historyEntry(0, false, 101)});
        m_handler->showPopupMenu(true, false);
        entry(m_menu.get(), QStringLiteral("Copy Phone Number"))->trigger();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+1 555 0101"));

        // Unsubscribing makes the person offer Subscribe again once the server confirmed.
        select({contact(101)});
        m_handler->showPopupMenu();
        // After Unsubscribe, a fresh menu must offer Subscribe, which entry() has to find for the
        // trigger to work.
        entry(m_menu.get(), QStringLiteral("Unsubscribe"))->trigger();
        QTRY_VERIFY(!contact(101)->isSubscribed());
        m_handler->showPopupMenu();
        entry(m_menu.get(), QStringLiteral("Subscribe"))->trigger();
        QTRY_VERIFY(contact(101)->isSubscribed());

        // Adding a person of the history who is not a contact yet.
        Orbic::Contacts::IContact* stranger = store()->createContact(-1);
        stranger->setJid(QStringLiteral("zoe.zimmer@halvor.example"));
        // A history call with a person outside the list; the call goes to m_owned and is selected
        // as the only source.
        Orbic::Models::TimelineEntry* call = Driver::createTimelineEntry(0, 1, false, false);
        m_owned << call;
        Driver::setTimelineEntryContact(call, stranger);
        select({call});
        m_handler->showPopupMenu(true, false);
        // The count is taken before the trigger, so the check below expects exactly one more
        // stored contact.
        const int before = store()->contacts().size();
        entry(m_menu.get(), QStringLiteral("Add Contact"))->trigger();
        QTRY_COMPARE(store()->contacts().size(), before + 1);
        QVERIFY(stranger->isInContactList());
    }

    void groupMembershipEntries()
    {
        QVERIFY(open());
        select({contact(101)});
        m_handler->showPopupMenu();
        // Partners is group 2 and sits in the Add to Group submenu of contact 101, who is already
        // in Team.
        entry(m_menu.get(), QStringLiteral("Partners"))->trigger();
        QTRY_VERIFY(contact(101)->getGroupIds().contains(2));
        m_handler->showPopupMenu();
        // Once the contact is in both groups, Add to Group has nothing left and prints disabled
        // without brackets.
        QCOMPARE(shown(m_menu.get()).filter(QStringLiteral("Group")),
                 (QStringList{"!Add to Group", "Remove from Group [Team, Partners]"}));
        // Team now appears only in the Remove from Group submenu, so this trigger removes the
        // contact from group 1.
        entry(m_menu.get(), QStringLiteral("Team"))->trigger();
        QTRY_VERIFY(!contact(101)->getGroupIds().contains(1));

        // Several contacts: the window is asked to do it for its selection.
        select({contact(101), contact(103)});
        m_handler->showPopupMenu();
        // Spies are attached before the triggers. With several contacts selected, the handler
        // emits signals instead of changing the store: Team gives addContactsToGroup with group id
        // 1, and Delete Contacts gives removeContactsTriggered.
        QSignalSpy added(m_handler.get(), &Utils::MenuHandler::addContactsToGroup);
        QSignalSpy deleted(m_handler.get(), &Utils::MenuHandler::removeContactsTriggered);
        entry(m_menu.get(), QStringLiteral("Team"))->trigger();
        entry(m_menu.get(), QStringLiteral("Delete Contacts"))->trigger();
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.first().first().toInt(), 1);
        QCOMPARE(deleted.count(), 1);
    }

    void removingAGroupAsks_data()
    {
        QTest::addColumn<bool>("accepted");
        // Rows name the custom button to click; only Remove Group should delete the group.
        QTest::newRow("Remove Group") << true;
        QTest::newRow("Cancel") << false;
    }
    void removingAGroupAsks()
    {
        QFETCH(bool, accepted);
        QVERIFY(open());
        MessageWindow::Testing::queueAnswer(
            Answer::clickCustomButton(accepted ? QStringLiteral("Remove Group") : QStringLiteral("Cancel")));
        // The group menu of group 2, Partners, carries Remove Partners.
        m_handler->popupGroupMenu(QVariant::fromValue<QObject*>(store()->getGroup(2).Ptr()));
        entry(m_menu.get(), QStringLiteral("Remove Partners"))->trigger();
        // Waiting until the queued answer is used ensures the box was shown and answered.
        QTRY_COMPARE(MessageWindow::Testing::pendingAnswers(), 0);
        // Group 2 is gone exactly when the answer was Remove Group.
        QTRY_COMPARE(store()->getGroup(2).isNull(), accepted);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text,
                 QStringLiteral("Are you sure you want to remove Partners group from your list?"));
    }

    void aChatStartsACommunication()
    {
        QVERIFY(open());
        // The model lists the controller's communications; one row after Chat means one new
        // communication.
        Orbic::Models::ActiveCommsModel list(m_objects.session->commsSessionController());
        QAbstractItemModelTester tester(&list);
        select({contact(103)});
        m_handler->showPopupMenu();
        int comm = 0;
        // commActionTriggered must fire once for Chat in addition to the session being created.
        connect(m_handler.get(), &Utils::MenuHandler::commActionTriggered, this,
                [&comm](Orbic::Actions::ActionData&) { ++comm; });
        entry(m_menu.get(), QStringLiteral("Chat"))->trigger();
        QTRY_COMPARE(list.rowCount(), 1);
        QCOMPARE(comm, 1);
        // The controller's session for contact 103 has its chat active.
        Orbic::Controllers::CommunicationSession* chat = m_objects.session->commsSessionController()->getSession(103);
        QVERIFY(chat && chat->chatActive());
    }

    void callingWhileInACallAsks_data()
    {
        // Rows give whether the holdCall confirmation is on, the queued answer, and whether the
        // new call should start.
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("called");
        QTest::newRow("yes") << true << true << true;
        QTest::newRow("no") << true << false << false;
        QTest::newRow("not asked") << false << false << true;
    }
    void callingWhileInACallAsks()
    {
        QFETCH(bool, ask);
        QFETCH(bool, yes);
        QFETCH(bool, called);
        QVERIFY(open());
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/confirmations/holdCall"), ask);
        // An ongoing call with contact 105, which the new call to 103 would put on hold.
        Orbic::Controllers::CommunicationSession* ongoing = session(105, 2);
        QVERIFY(ongoing);
        if (ask)
            MessageWindow::Testing::queueAnswer(Answer::clickButton(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No));
        select({contact(103)});
        m_handler->showPopupMenu();
        QList<int> states;
        // Each emitted confirm state is recorded so the pending state can be checked while the
        // question is open.
        connect(m_handler.get(), &Utils::MenuHandler::commActionTriggered, this,
                [&states](Orbic::Actions::ActionData& data) { states << data.getConfirmState(); });
        entry(m_menu.get(), QStringLiteral("Call"))->trigger();
        if (ask) {
            QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
            QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("Confirm Call"));
            // Waiting for consent: reported as pending (the window keeps its search text then).
            QCOMPARE(states.value(0), 1);
        }
        // Waits until any queued answer has been used; with none queued this holds at once.
        QTRY_COMPARE(MessageWindow::Testing::pendingAnswers(), 0);
        if (called) {
            QTRY_VERIFY(m_objects.session->commsSessionController()->getSession(103));
            // Calling 103 puts the ongoing call on hold.
            QTRY_COMPARE(int(ongoing->getCall()->getCallState()), int(Orbic::MediaEngine::CallBasePtr::OnHold));
        } else {
            // A short wait gives a wrongly started call time to appear before the negative checks.
            QTest::qWait(50);
            QVERIFY(!m_objects.session->commsSessionController()->getSession(103));
            QCOMPARE(int(ongoing->getCall()->getCallState()), int(Orbic::MediaEngine::CallBasePtr::InACall));
        }
    }

    void sharingWhileSharingAlwaysAsks()
    {
        QVERIFY(open());
        // The holdCall confirmation is off, yet the share question must still appear.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/confirmations/holdCall"), false);
        Orbic::Controllers::CommunicationSession* sharing = session(105, 1);
        // Contact 105's session is put into the sharing state before the other session is made
        // active.
        QVERIFY(Driver::setWebcollabState(sharing, Orbic::Webcollab::WebcollabBase::Sharing, true));
        Orbic::Controllers::CommunicationSession* other = session(103, 1);
        // Yes is queued before the menu is triggered.
        MessageWindow::Testing::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
        m_active->addSource(other, true);
        // The spy on the other session's share selector shows where the user is sent after
        // agreeing.
        QSignalSpy chooseTarget(other, &Orbic::Controllers::CommunicationSession::openGlintShareSelector);
        m_handler->showActiveCommsPopupMenu(false);
        entry(m_menu.get(), QStringLiteral("Start Sharing"))->trigger();
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("Confirm Share"));
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text,
                 QStringLiteral("Starting a share will end ongoing share. Continue?"));
        // The ongoing share ends, and the user chooses what to share in the other communication.
        QTRY_COMPARE(chooseTarget.count(), 1);
        QTRY_VERIFY(!sharing->webCollabActive());
    }

    void aVanishedContactChangesNothing()
    {
        QVERIFY(open());
        select({contact(104)});
        m_handler->showPopupMenu();
        // QPointer becomes null if the action is deleted along with the menu state when the
        // contact goes. The trigger happens only if the action is still alive.
        QPointer<QAction> favourite = entry(m_menu.get(), QStringLiteral("Set as Favorite"));
        QVERIFY(Driver::removeContact(store(), 104));
        QTRY_VERIFY(!contact(104));
        if (favourite)
            favourite->trigger();
        QTest::qWait(20);
        // Triggering for the removed contact leaves the favourites model at the 2 rows it had.
        QCOMPARE(store()->getModel(Orbic::Contacts::Contacts::FavoritesModel, false, this)->rowCount(), 2);
    }

    void voiceMailEntries()
    {
        QVERIFY(open());
        Orbic::Models::TimelineEntry* heard = voiceMail(0, Orbic::Models::TimelineEntryVoiceMail::MediaReady, false, 101);
        select({heard});
        // All three triggers below use this one menu, built while the voicemail was heard and
        // idle.
        m_handler->showPopupMenu(true, false);
        QSignalSpy deleted(m_handler.get(), &Utils::MenuHandler::deleteVoiceMails);
        entry(m_menu.get(), QStringLiteral("Mark as New"))->trigger();
        // Mark as New takes effect at once, without waiting for the event loop.
        QVERIFY(heard->hasNewComms());
        entry(m_menu.get(), QStringLiteral("Play"))->trigger();
        QCOMPARE(qobject_cast<Orbic::Models::TimelineEntryVoiceMail*>(heard)->getMediaState(),
                 int(Orbic::Models::TimelineEntryVoiceMail::MediaPlaying));
        // Delete emits deleteVoiceMails for the window instead of removing the entry itself.
        entry(m_menu.get(), QStringLiteral("Delete"))->trigger();
        QCOMPARE(deleted.count(), 1);

        // Marking missed history entries as seen.
        Orbic::Models::TimelineEntry* missed = historyEntry(0, true, 103);
        select({missed});
        m_handler->showPopupMenu(true, true);
        entry(m_menu.get(), QStringLiteral("Mark as Viewed"))->trigger();
        QTRY_VERIFY(!missed->hasNewComms());
    }

    // ---- chat rooms ------------------------------------------------------------------------------------------------

    void chatRoomEntries_data()
    {
        // Rows give the room address, the entry to choose, the deleteChatRoom confirmation
        // setting, and the driver call name expected once; an empty name means none of the three
        // calls may happen.
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("askBeforeDeleting");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("join") << "design@conference.halvor.example" << "Join Room" << true
                              << "Orbic::Controllers::CommsSessionController::createGroupChat";
        QTest::newRow("edit") << "design@conference.halvor.example" << "Edit Room" << true
                              << "Orbic::Controllers::XmppChatController::requestRoomConfiguration";
        QTest::newRow("delete, asked") << "design@conference.halvor.example" << "Delete Room" << true
                                       << "Orbic::Controllers::XmppChatController::destroyRoom";
        QTest::newRow("delete, not asked") << "design@conference.halvor.example" << "Delete Room" << false
                                           << "Orbic::Controllers::XmppChatController::destroyRoom";
        QTest::newRow("a room without address") << "" << "Join Room" << true << "";
    }
    void chatRoomEntries()
    {
        QFETCH(QString, room);
        QFETCH(QString, choice);
        QFETCH(bool, askBeforeDeleting);
        QFETCH(QString, recorded);
        // Only sign-in is needed here: ChatRoomActions builds the menu itself without a
        // MenuHandler.
        QVERIFY(m_objects.signIn());
        // The chat controller is set up with the room in both lists passed to the driver.
        Orbic::Controllers::XmppChatController* rooms =
            Driver::setChatController(m_objects.session, true, {QStringLiteral("design@conference.halvor.example")},
                                      {QStringLiteral("design@conference.halvor.example")});
        QVERIFY(rooms);
        Orbic::Settings(Orbic::Settings::UserSettings)
            .setValue(QStringLiteral("settings/confirmations/deleteChatRoom"), askBeforeDeleting);
        Utils::WindowManagerChatHelper helper(nullptr, nullptr);
        helper.Initialize(m_objects.session->contactsManager(), m_objects.session, nullptr, {});
        Utils::ChatRoomActions actions(m_objects.session->commsSessionController(), rooms, &helper, nullptr);
        // createMenu returns a menu that this test owns; the same four entries are expected for
        // every row, the one without an address included.
        std::unique_ptr<QMenu> menu(actions.createMenu(room, QStringLiteral("Design")));
        QCOMPARE(shown(menu.get()), (QStringList{"Join Room", "Edit Room", "-", "Delete Room"}));
        // Earlier recorded calls are cleared so only those caused by this trigger are counted.
        Driver::clearCalls();
        entry(menu.get(), choice)->trigger();
        // The question before deleting is the room deletion dialog; its Delete button confirms.
        const auto deletionDialogs = []() {
            QList<Dialogs::DeleteRoomDialog*> dialogs;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<Dialogs::DeleteRoomDialog*>(window))
                    dialogs.append(dialog);
            }
            return dialogs;
        };
        // Only Delete Room with the confirmation on asks; every other row must show no deletion
        // dialog.
        const bool asked = choice == QLatin1String("Delete Room") && askBeforeDeleting;
        QCOMPARE(deletionDialogs().size(), asked ? 1 : 0);
        if (asked)
            deletionDialogs().first()->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
        if (recorded.isEmpty()) {
            // A short wait gives a wrongly made call time to be recorded before checking that none
            // was.
            QTest::qWait(20);
            for (const char* name : {"Orbic::Controllers::CommsSessionController::createGroupChat",
                                     "Orbic::Controllers::XmppChatController::requestRoomConfiguration",
                                     "Orbic::Controllers::XmppChatController::destroyRoom"})
                QVERIFY(Driver::calls(QString::fromLatin1(name)).isEmpty());
            return;
        }
        QTRY_COMPARE(Driver::calls(recorded).size(), 1);
        // The recorded call's first argument is the room address.
        QCOMPARE(Driver::calls(recorded).first().args.first().toString(), room);
        // No message boxes: the deletion question comes from the room dialog, not MessageWindow.
        QCOMPARE(MessageWindow::Testing::shownBoxes().size(), 0);
        // An edited room's configuration window opens; it goes with the test.
        if (choice == QLatin1String("Edit Room")) {
            QTRY_VERIFY(helper.configWindow(room));
            helper.configWindow(room)->close();
            // close() schedules the window's deletion; posting DeferredDelete events deletes it,
            // so the helper no longer returns it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!helper.configWindow(room));
        }
        if (choice == QLatin1String("Join Room"))
            QTRY_VERIFY(!m_objects.session->commsSessionController()->commsList().isEmpty());
    }
};

// Runs the test class; the moc include that follows supplies the meta-object code for the Q_OBJECT
// class declared in this .cpp file.
HARNESS_TEST_MAIN(TestMenuHandler)
#include "tst_menu_handler.moc"
