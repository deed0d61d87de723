// The conference submenus of a session over the simulated provider: the participants' pop-up menu and its
// commands, the participants submenus, Transfer To and Conference With, Call Security, the executives, and the
// main window's active-communication menu that shows them.

#include "menu_test_support.h"
#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Dialogs/message_window.h"
#include "libqml/components/main_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/call_security_handler.h"
#include "Utils/Menu/executive_handler.h"
#include "Utils/Menu/comms_participants_handler.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/session_submenus.h"
#include "Utils/Menu/transfer_conference_handler.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/participant_menu_actions.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/SecurityClassificationController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Testing/ConferenceDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QPointer>

#include <memory>

using Orbic::Testing::ConferenceDriver;
using Orbic::Testing::Driver;
using Participant = Orbic::Data::CommsSessionParticipant;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using MessageTesting = Dialogs::MessageWindow::Testing;

namespace {

// Collects the texts of the menu's visible actions, writing each separator as "-", then drops
// leading "-" entries so a list compares like the shown menu. For example [separator, hidden "X",
// "View Profile"] becomes ["-", "View Profile"] and then ["View Profile"]. Only leading separators
// go: trailing or doubled ones stay in the list.
QStringList texts(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions()) {
        // Hidden actions are skipped entirely, so a hidden separator never adds a "-".
        if (action->isVisible())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // A menu collapses its leading separators.
    while (!result.isEmpty() && result.first() == QLatin1String("-"))
        result.removeFirst();
    return result;
}

// Model counterpart of texts(): it skips hidden items and every separator, so the list holds entry
// texts only and never a "-" marker.
QStringList visibleTexts(const MenuModel* model)
{
    QStringList result;
    for (const MenuItem* item : model->getItems()) {
        if (item->isVisible() && !item->isSeparator())
            result << item->getText();
    }
    return result;
}

} // namespace

// Each test function gets fresh session objects from init() and has them torn down by cleanup().
// The helpers build a three-person conference, look up one of its participants and wire a
// ParticipantMenuActions to a session.
class TestConferenceSubmenus : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Shared sign-in, factory, fixture and window manager objects, rebuilt for every test function
    // by init() and reset by cleanup().
    SessionTest::SessionObjects m_objects;

    // Builds a group session with participants 101, 102 and 103 plus the user's own participant. A
    // negative ownAffiliation leaves the own affiliation untouched. Returns null if the driver
    // fails to create the session, so callers check it before use.
    Orbic::Controllers::CommunicationSession* conference(int ownAffiliation, bool call = true)
    {
        Orbic::Testing::SessionSetup setup;
        // Bits 1 and 8 are always set and 2 only for a call: call = true gives 11, call = false
        // gives 9.
        setup.flags = 1 | 8 | (call ? 2 : 0);
        setup.group = true;
        setup.chatType = 1;
        setup.participants = {101, 102, 103};
        setup.withOwnParticipant = true;
        Orbic::Controllers::CommunicationSession* session =
            Driver::createCommunicationSession(m_objects.session, setup);
        if (session && ownAffiliation >= 0)
            ConferenceDriver::setOwnAffiliation(session, ownAffiliation);
        // Only a call gets its three participants set to state 3 and Participant::Member. A
        // chat-only conference keeps what the driver created.
        if (session && call) {
            for (const char* id : {"101", "102", "103"})
                ConferenceDriver::setParticipant(session, QString::fromLatin1(id), 3, Participant::Member, false);
        }
        return session;
    }

    // QList::value(0) yields nullptr when no participant has the id. Callers dereference the
    // result directly, so they pass only ids that are present.
    Participant* participant(Orbic::Controllers::CommunicationSession* session, const QString& id)
    {
        return session->getParticipants()->getParticipants({id}).value(0);
    }

    // The actions get a provider built by the factory for this session, then that session's
    // participants model and meet-me handler. The returned unique_ptr owns the actions for the
    // test's scope.
    std::unique_ptr<Utils::Actions::ParticipantMenuActions> actionsFor(Orbic::Controllers::CommunicationSession* session)
    {
        auto actions = std::make_unique<Utils::Actions::ParticipantMenuActions>(
            m_objects.session, m_objects.factory->createActionsProvider(session, true), nullptr);
        actions->setParticipants(session->getParticipants());
        actions->setMeetMeVexaActionsHandler(session->meetMeVexaActionsHandler());
        return actions;
    }

private slots:
    // Sign-in must succeed before build(). Message boxes are captured in testing mode and cleared,
    // and the driver's call log is emptied, so shownBoxes() and Driver::calls() count only what
    // this test causes.
    void init()
    {
        QVERIFY(m_objects.signIn());
        m_objects.build();
        MessageTesting::enable();
        MessageTesting::reset();
        Driver::clearCalls();
    }

    // Runs in reverse of init(): message capture is cleared and switched off before the session
    // objects are reset, and the base cleanup runs last.
    void cleanup()
    {
        MessageTesting::reset();
        MessageTesting::enable(false);
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- the participants' pop-up menu --------------------------------------------------------------------------

    void participantMenu_data()
    {
        // own is the user's affiliation passed to conference(). affiliation and state are applied
        // to participant 102. expected must match the start of the menu's texts.
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("affiliation");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("expected");
        const QStringList profile = {QStringLiteral("-"), QStringLiteral("View Profile")};
        QTest::newRow("member sees only the profile") << 5 << 5 << 3 << QStringList{"View Profile"};
        QTest::newRow("moderator mutes and dismisses a member")
            << 6 << 5 << 3 << QStringList{"Dismiss from Chat", "Mute", "-", "View Profile"};
        QTest::newRow("moderator does not act on a moderator") << 6 << 6 << 3 << QStringList{"View Profile"};
        QTest::newRow("owner promotes a member")
            << 7 << 5 << 3 << QStringList{"Dismiss from Chat", "Mute", "Promote to Moderator", "-", "View Profile"};
        QTest::newRow("owner demotes a moderator")
            << 7 << 6 << 3 << QStringList{"Dismiss from Chat", "Mute", "Demote from Moderator", "-", "View Profile"};
        QTest::newRow("not in the call: no mute")
            << 7 << 5 << 1 << QStringList{"Dismiss from Chat", "Promote to Moderator", "-", "View Profile"};
        QTest::newRow("pending guest: mute only") << 7 << 2 << 3 << QStringList{"Mute"};
    }

    // Only the first expected.size() entries are compared, so anything after them is allowed. A
    // row expecting just "View Profile" passes whatever follows it.
    void participantMenu()
    {
        QFETCH(int, own);
        QFETCH(int, affiliation);
        QFETCH(int, state);
        QFETCH(QStringList, expected);
        Orbic::Controllers::CommunicationSession* session = conference(own);
        QVERIFY(session);
        // Runs after conference() gave every participant state 3 and Member, so the row's values
        // replace those for 102 alone.
        QVERIFY(ConferenceDriver::setParticipant(session, QStringLiteral("102"), state, affiliation, false));
        auto actions = actionsFor(session);
        std::unique_ptr<QMenu> menu(actions->createParticipantMenu(session, {participant(session, "102")}));
        QVERIFY(menu);
        // texts() has already dropped leading separators, so rows with no commands begin at "View
        // Profile" rather than "-".
        QStringList shown = texts(menu.get());
        // The contact entries the core offers beyond View Profile (Edit Profile, Add Contact) are not this table's.
        shown.removeAll(QStringLiteral("Edit Profile"));
        // Both spellings are removed, with and without the mnemonic ampersand.
        shown.removeAll(QStringLiteral("&Edit Profile"));
        QVERIFY2(shown.mid(0, expected.size()) == expected, qPrintable(shown.join('|')));
    }

    // A one-to-one session (contact 101, flags 2, not a group) must yield no pop-up menu for an
    // empty selection.
    void chatOnlySessionHasNoParticipantMenu()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        Orbic::Controllers::CommunicationSession* call = Driver::createCommunicationSession(m_objects.session, setup);
        auto actions = actionsFor(call);
        QVERIFY(!actions->createParticipantMenu(call, {}));
    }

    // The owner's menu for 102 is searched for three commands by exact text, and each is triggered
    // in turn. QTRY_ macros poll while processing events, so state the session delivers later is
    // still seen.
    void commandsReachTheSimulatedSession()
    {
        Orbic::Controllers::CommunicationSession* session = conference(7);
        auto actions = actionsFor(session);
        std::unique_ptr<QMenu> menu(actions->createParticipantMenu(session, {participant(session, "102")}));
        QAction* mute = nullptr;
        QAction* promote = nullptr;
        QAction* dismiss = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Mute"))
                mute = action;
            else if (action->text() == QLatin1String("Promote to Moderator"))
                promote = action;
            else if (action->text() == QLatin1String("Dismiss from Chat"))
                dismiss = action;
        }
        // A command whose text differs, even by a mnemonic, leaves its pointer null and fails
        // here.
        QVERIFY(mute && promote && dismiss);

        mute->trigger();
        QTRY_VERIFY(participant(session, "102")->isMuted());
        // The open entry follows the participant's state.
        QTRY_COMPARE(mute->text(), QStringLiteral("Unmute"));

        promote->trigger();
        QTRY_COMPARE(participant(session, "102")->getChatAffiliation(), int(Participant::Admin));

        // Ownership moves from the unique_ptr to a QPointer before the dismissal. Once 102 leaves,
        // the menu is expected to be deleted, and the QPointer then reads null, which the last
        // check relies on.
        QPointer<QMenu> guarded(menu.release());
        dismiss->trigger();
        QTRY_VERIFY(session->getParticipants()->getParticipants({QStringLiteral("102")}).isEmpty());
        // The menu of a participant who left goes with the participant.
        QTRY_VERIFY(!guarded);
    }

    // Builds a stand-alone entry carrying participant ids and a roomJid property, as menu entries
    // do, and wires it to promoteTriggered. Participant 103 leaves before the entry fires.
    void participantWhoLeftIsRefusedWithAMessage()
    {
        Orbic::Controllers::CommunicationSession* session = conference(7);
        auto actions = actionsFor(session);
        QAction entry(QStringLiteral("Promote to Moderator"));
        Utils::Actions::ParticipantMenuActions::setParticipantIds(&entry, {participant(session, "103")});
        entry.setProperty("roomJid", session->getChatInterface()->getRoomJid());
        // The string-based connect resolves promoteTriggered at run time, so it must stay declared
        // as a slot.
        connect(&entry, SIGNAL(triggered()), actions.get(), SLOT(promoteTriggered()));
        // The id was stored on the entry before this removal, so the entry fires with a
        // participant who is no longer there.
        QVERIFY(ConferenceDriver::removeParticipant(session, QStringLiteral("103")));
        entry.trigger();
        QTRY_COMPARE(MessageTesting::shownBoxes().size(), 1);
        QCOMPARE(MessageTesting::shownBoxes().first().title, QStringLiteral("Participant Left"));
        // The log was cleared in init(), so an empty list shows the refusal stopped before any
        // promoteParticipant call.
        QVERIFY(Driver::calls(QStringLiteral("Orbic::Controllers::XmppChatController::promoteParticipant")).isEmpty());
    }

    // The own-participant menu is checked by contains only, so order and extra entries don't
    // matter. The mute-all and lock slots are then called directly, bypassing the menu.
    void muteAllAndLock()
    {
        Orbic::Controllers::CommunicationSession* session = conference(7);
        auto actions = actionsFor(session);
        QMenu menu;
        actions->addOwnParticipantMenuActions(&menu, session);
        const QStringList shown = texts(&menu);
        QVERIFY2(shown.contains(QStringLiteral("Lock Audio Conference")), qPrintable(shown.join('|')));
        QVERIFY(shown.contains(QStringLiteral("Mute All")));
        QVERIFY(shown.contains(QStringLiteral("Dismiss All from Chat")));
        actions->muteAllTriggered();
        QTRY_VERIFY(participant(session, "101")->isMuted() && participant(session, "103")->isMuted());
        actions->lockConferenceTriggered();
        QTRY_VERIFY(session->getMeetMeConferenceLocked());
    }

    // ---- participants submenus -----------------------------------------------------------------------------------

    void participantsSubmenusFollowTheModel()
    {
        // The handler is parented to the menu model, so it is destroyed with it and needs no
        // delete.
        Orbic::Controllers::CommunicationSession* session = conference(7);
        MenuModel menu(nullptr);
        auto actions = actionsFor(session);
        // The model tester lives for the whole test, so it checks every signal sent by the removal
        // and addition below.
        QAbstractItemModelTester tester(session->getParticipants());
        auto* handler = new Utils::CommsParticipantsHandler(&menu, session->getParticipants(),
                                                            m_objects.session->contactsManager(),
                                                            m_objects.factory.get(), actions.get(), session, &menu);
        // The user's own participant (contact id 0) has a hidden entry.
        QCOMPARE(handler->participantIds(), (QStringList{"0", "101", "102", "103"}));
        QCOMPARE(visibleTexts(&menu), (QStringList{"Ann Archer", "Ben Brook", "Cara Cole"}));
        // Index 2 is Ben Brook: index 0 is the hidden own entry and index 1 is Ann Archer.
        MenuItem* ben = menu.getItemAt(2);
        QVERIFY(ben->getMenuModel());

        // The removal drops "102" and keeps the order of the rest. The added 104 is appended, so
        // its name comes last.
        QVERIFY(ConferenceDriver::removeParticipant(session, QStringLiteral("102")));
        QCOMPARE(handler->participantIds(), (QStringList{"0", "101", "103"}));
        QVERIFY(Driver::addParticipant(session, 104));
        QCOMPARE(handler->participantIds(), (QStringList{"0", "101", "103", "104"}));
        QCOMPARE(visibleTexts(&menu).last(), QStringLiteral("Dev Dane"));
    }

    // ---- transfer and conference --------------------------------------------------------------------------------

    void transferAndConferenceTargets()
    {
        // Two handlers watch the same controller from the first call. They differ only in their
        // bool: true for the one named transfer, false for the conference one.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        Orbic::Controllers::CommunicationSession* first = Driver::createCommunicationSession(m_objects.session, setup);
        MenuModel transferMenu(nullptr);
        MenuModel conferenceMenu(nullptr);
        // The separator goes in before the handler, so the later index check shows the entry
        // inserted ahead of it, at 0, with the separator at 1.
        conferenceMenu.addSeparator();
        auto* transfer = new Utils::TransferConferenceHandler(&transferMenu, true, QStringLiteral("0"), nullptr,
                                                             m_objects.session->commsSessionController(), first,
                                                             &transferMenu);
        auto* conferenceHandler = new Utils::TransferConferenceHandler(
            &conferenceMenu, false, QStringLiteral("0"), nullptr, m_objects.session->commsSessionController(), first,
            &conferenceMenu);
        // Alone: nothing to offer.
        QCOMPARE(visibleTexts(&transferMenu), QStringList());

        setup.contactId = 102;
        // Creating a second call fills both menus with no call on the handlers: they follow the
        // controller.
        Orbic::Controllers::CommunicationSession* second = Driver::createCommunicationSession(m_objects.session, setup);
        QCOMPARE(visibleTexts(&transferMenu), QStringList{"Ben Brook"});
        QCOMPARE(visibleTexts(&conferenceMenu), QStringList{"Ben Brook"});
        // The conference entry goes before the submenu's first separator.
        QCOMPARE(conferenceMenu.indexOf(conferenceHandler->getMenuItem(second)), 0);

        // Exactly one handleAction with these arguments must be logged. Afterwards the first
        // session is a group that holds 102.
        conferenceHandler->getMenuItem(second)->trigger();
        QTRY_COMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::handleAction")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::handleAction")).first().args,
                 (QVariantList{28, true, true}));
        QTRY_VERIFY(first->isGroup());
        QCOMPARE(first->getParticipants()->getParticipants({QStringLiteral("102")}).size(), 1);
        // The joined session ended: its entries are gone; a group call is not transferred.
        QTRY_VERIFY(!transfer->getMenuItem(second));
        QCOMPARE(visibleTexts(&transferMenu), QStringList());
    }

    void transferTargetThatEndedIsRefused()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        Orbic::Controllers::CommunicationSession* first = Driver::createCommunicationSession(m_objects.session, setup);
        setup.contactId = 102;
        Orbic::Controllers::CommunicationSession* second = Driver::createCommunicationSession(m_objects.session, setup);
        MenuModel menu(nullptr);
        auto* handler = new Utils::TransferConferenceHandler(&menu, true, QStringLiteral("0"), nullptr,
                                                            m_objects.session->commsSessionController(), first, &menu);
        // The QPointer lets the test check whether the entry still exists before using it.
        QPointer<MenuItem> entry = handler->getMenuItem(second);
        QVERIFY(entry && entry->isVisible());
        // The call of the other side ends while the menu is open: the entry hides; choosing it anyway is refused.
        QVERIFY(Driver::endCall(second));
        // The entry must be hidden, not deleted, since it is dereferenced again just below.
        QTRY_VERIFY(!entry->isVisible());
        entry->trigger();
        QTRY_COMPARE(MessageTesting::shownBoxes().size(), 1);
        QCOMPARE(MessageTesting::shownBoxes().first().title, QStringLiteral("Unable to Transfer"));
        // The refusal shows one "Unable to Transfer" box and logs no handleAction.
        QVERIFY(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::handleAction")).isEmpty());
    }

    // ---- call security ------------------------------------------------------------------------------------------

    void callSecurityLevels()
    {
        // Sets three classifications with "Unclassified" as the starting one. The last list names
        // "Top Secret", the level whose selection later emits classificationRefused.
        Orbic::Controllers::SecurityClassificationController* levels = ConferenceDriver::setSecurityClassifications(
            m_objects.session, {"Unclassified", "Secret", "Top Secret"}, "Unclassified", {"Top Secret"});
        QVERIFY(levels);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        Orbic::Controllers::CommunicationSession* call = Driver::createCommunicationSession(m_objects.session, setup);
        MenuModel menu(nullptr);
        // The handler is parented to the menu model, so the unnamed allocation is freed with it.
        new Utils::CallSecurityHandler(&menu, levels->getCallClassificationsModel(), &menu);
        QCOMPARE(visibleTexts(&menu), (QStringList{"Unclassified", "Secret", "Top Secret"}));
        // The first item is checked at once, matching the starting classification given above.
        QVERIFY(menu.getItemAt(0)->isChecked());

        // Setting the call's level moves the single check from item 0 to item 1.
        call->setCurrentCallSecurityClassification(QStringLiteral("Secret"));
        QTRY_VERIFY(menu.getItemAt(1)->isChecked());
        QVERIFY(!menu.getItemAt(0)->isChecked());
        QCOMPARE(call->getCurrentCallSecurityClassification(), QStringLiteral("Secret"));

        QSignalSpy refused(levels, &Orbic::Controllers::SecurityClassificationController::classificationRefused);
        // The refused level emits one signal, and the check stays on "Secret" with "Top Secret"
        // unchecked.
        call->setCurrentCallSecurityClassification(QStringLiteral("Top Secret"));
        QTRY_COMPARE(refused.count(), 1);
        QVERIFY(menu.getItemAt(1)->isChecked());
        QVERIFY(!menu.getItemAt(2)->isChecked());
    }

    // ---- executives ----------------------------------------------------------------------------------------------

    void executivesForTransfer()
    {
        // Contacts 104 and 106 become the executives, and the call is created with executiveCall
        // set.
        QVERIFY(ConferenceDriver::setExecutives(m_objects.session, {104, 106}));
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        setup.executiveCall = true;
                Orbic::Controllers::CommunicationSession* call = Driver::createCommunicationSession(m_objects.session, setup);
        QAbstractItemModel* executives = m_objects.session->contactsManager()->getModel(
            Orbic::Contacts::Contacts::ExecutivesModel, false, nullptr);
        QAbstractItemModelTester tester(executives);
        QCOMPARE(executives->rowCount(), 2);
        MenuModel menu(nullptr);
        menu.addSeparator();
        auto* handler = new Utils::ExecutiveTransferHandler(nullptr, executives, m_objects.session->contactsManager(),
                                                           call, &menu, &menu);
        // Entries are awaited with QTRY, so they may appear only after the model is populated.
        QTRY_COMPARE(handler->getEntries().size(), 2);
        // Shown during a call placed for an executive.
        QStringList shown = visibleTexts(&menu);
        QVERIFY2(shown.contains(QStringLiteral("Fay Fenwick")), qPrintable(shown.join('|')));

        // The list changes while the menu is shown: the entries follow.
        QVERIFY(ConferenceDriver::setExecutives(m_objects.session, {106}));
        QTRY_COMPARE(handler->getEntries().size(), 1);
        handler->getEntries().first()->trigger();
        QTRY_VERIFY(!Driver::calls(QStringLiteral("Orbic::Controllers::CommunicationSession::transferCall")).isEmpty());
        delete executives;
    }

    // ---- the session's submenus in a pop-up menu ------------------------------------------------------------------

    void activeCommunicationMenuShowsTheConference()
    {
        // A MainWindow is built only to supply its menuHandler(). It has no parent, so the test
        // deletes it at the end.
        Providers::MenuActionProvider appActions(nullptr);
        Utils::Settings::SettingsModel settingsModel(nullptr, nullptr);
        QPointer<QML::MainWindow> window =
            new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), &appActions,
                                m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                &settingsModel, false, nullptr);
        Orbic::Controllers::CommunicationSession* session = conference(7);
        QMenu menu;
        // create() returns the actions, and the test adds them to the menu itself.
        const QList<QAction*> entries = Utils::SessionSubmenus::create(window->menuHandler(), session, &menu);
        menu.addActions(entries);
        QStringList shown = texts(&menu);
        QVERIFY2(shown.contains(QStringLiteral("Participants")), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("Ann Archer")), qPrintable(shown.join('|')));
        QVERIFY(shown.contains(QStringLiteral("Cara Cole")));
        QAction* ann = nullptr;
        // The last action titled "Ann Archer" wins; only one is expected.
        for (QAction* action : menu.actions()) {
            if (action->text() == QLatin1String("Ann Archer"))
                ann = action;
        }
        QVERIFY(ann && ann->menu());
        const QStringList annEntries = texts(ann->menu());
        // In this submenu the command reads "Mute Participant", not the "Mute" of the
        // participants' pop-up menu.
        QVERIFY2(annEntries.contains(QStringLiteral("Mute Participant")), qPrintable(annEntries.join('|')));
        QVERIFY(annEntries.contains(QStringLiteral("Promote to Moderator")));
        // If no entry has that text, nothing fires and the QTRY check below fails.
        for (QAction* action : ann->menu()->actions()) {
            if (action->text() == QLatin1String("Mute Participant"))
                action->trigger();
        }
        QTRY_VERIFY(participant(session, "101")->isMuted());
        // Screenshots are taken only when the variable is non-empty. Both menus pop up, the test
        // waits for them to show, and each is grabbed into its own PNG in that directory.
        if (!qEnvironmentVariableIsEmpty("PARLANCE_SCREENSHOT_DIR")) {
            menu.popup(QPoint(20, 20));
            QTest::qWait(50);
            ann->menu()->popup(QPoint(260, 20));
            QTest::qWait(200);
            menu.grab().save(qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR") + "/conference_menu.png");
            ann->menu()->grab().save(qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR") + "/participant_menu.png");
        }
        delete window.data();
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestConferenceSubmenus)
#include "tst_conference_submenus.moc"
