// The texts of the core's actions and whether an action's medium is already in use in a communication.

#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Utils/actions_helper.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::Driver;
using Action = Orbic::Actions::Action;
using Utils::ActionsHelper;
using IdList = QList<int>;

namespace {

// The entries of a menu as its texts, "-" for a separator.
QStringList texts(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

// Casts plain numbers to Action::Id so data rows can list accepted actions as ints; no check is
// made that a number names an action.
QList<Action::Id> ids(const IdList& numbers)
{
    QList<Action::Id> result;
    for (int number : numbers)
        result << Action::Id(number);
    return result;
}

} // namespace

// Exercises Utils::ActionsHelper against a signed-in session: action texts, whether a medium is in
// use, and the menus and actions it builds. Session objects are built per test through signedIn
// and torn down in cleanup.
class TestActionsHelper : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Holds the session, its factory and its contact store; reset in cleanup, so each test signs
    // in anew.
    SessionTest::SessionObjects m_objects;
    // A member so that the composite lives as long as the provider using it as its source; each
    // providerFor call replaces it.
    std::unique_ptr<Orbic::Actions::ContactSourceComposite> m_composite;
    // Parent of the providers the tests create, so they stay alive until the test object goes.
    QObject m_owner;

    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }

    // A provider over a selection of one or more sources, as the lists select them.
    Orbic::Actions::Provider* providerFor(const QList<Orbic::Actions::Source*>& sources, const IdList& accepted)
    {
        m_composite = std::make_unique<Orbic::Actions::ContactSourceComposite>(nullptr, nullptr);
        m_composite->addSources(sources);
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(&m_owner, true);
        // Only actions with these ids are offered; every call passes false as the second argument.
        provider->setAcceptedActions(ids(accepted), false);
        provider->setActionSource(m_composite.get());
        return provider;
    }

    // Returns false when sign-in fails so callers can wrap it in QVERIFY; build runs only after a
    // successful sign-in.
    bool signedIn()
    {
        if (!m_objects.signIn())
            return false;
        m_objects.build();
        return true;
    }

    // Opens a communication session with contact 101; the flags value is passed through as given.
    Orbic::Controllers::CommunicationSession* chatWithAnn()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 1;
        return Driver::createCommunicationSession(m_objects.session, setup);
    }

private slots:
    // The composite goes first, then the session objects it drew sources from, then the base
    // cleanup.
    void cleanup()
    {
        m_composite.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // Each row pairs an action id and the adding form with the expected text; ids 10 and 31 expect
    // an empty text.
    void textsWithoutAProvider_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("text");
        QTest::newRow("chat") << int(Action::Chat) << false << "Chat";
        QTest::newRow("add chat") << int(Action::Chat) << true << "Add Chat";
        QTest::newRow("call from phone") << int(Action::CallFromPhone) << false << "Call from Phone";
        QTest::newRow("add video") << int(Action::VideoCall) << true << "Add Video";
        QTest::newRow("sharing has no adding form") << int(Action::StartSharing) << true << "Start Sharing";
        QTest::newRow("transfer") << int(Action::Transfer) << false << "Transfer";
        QTest::newRow("send file has none") << 10 << false << "";
        QTest::newRow("unknown") << 31 << false << "";
    }
    void textsWithoutAProvider()
    {
        QFETCH(int, id);
        QFETCH(bool, adding);
        QFETCH(QString, text);
        // With a null provider, the text depends only on the id and on whether it is the adding
        // form.
        QCOMPARE(ActionsHelper::getActionText(id, nullptr, adding), text);
    }

    void mediaInUseFollowsTheSession()
    {
        QVERIFY(m_objects.signIn());
        m_objects.build();
        Orbic::Controllers::CommunicationSession* session = chatWithAnn();
        QVERIFY(session);
        QObject owner;
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(&owner, true);

        // A plain source that is the session.
        provider->setActionSource(session);
        // With the session itself as the source, chat counts as in use but call does not.
        QVERIFY(ActionsHelper::isMediaActiveForProvider(Action::Chat, provider));
        QVERIFY(!ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        // The adding form of a medium in use reads "End Chat", while the adding form of a medium
        // not in use reads "Add Call".
        QCOMPARE(ActionsHelper::getActionText(Action::Chat, provider, true), QStringLiteral("End Chat"));
        QCOMPARE(ActionsHelper::getActionText(Action::Call, provider, true), QStringLiteral("Add Call"));

        // Once a call is in progress, the plain call text becomes "Hang Up".
        QVERIFY(Driver::startCall(session, Orbic::MediaEngine::CallBasePtr::InACall));
        QCOMPARE(ActionsHelper::getActionText(Action::Call, provider, false), QStringLiteral("Hang Up"));
        QVERIFY(!ActionsHelper::isMediaActive(Action::VideoCall, session));
        // An object that is not a communication session never counts as having media in use.
        QVERIFY(!ActionsHelper::isMediaActive(Action::Chat, &owner));

        // A composite counts only with exactly one session.
        Orbic::Actions::ActiveCommsSourceComposite composite(nullptr, QString(), nullptr);
        provider->setActionSource(&composite);
        // An empty composite holds no session, so nothing is in use.
        QVERIFY(!ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        composite.addSource(session, true);
        QVERIFY(ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        Orbic::Controllers::CommunicationSession* other = chatWithAnn();
        composite.addSource(other, true);
        // With two sessions in the composite nothing counts as in use, even though the first
        // session still has its call.
        QVERIFY(!ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        // Detaches the source so the provider no longer points to the local composite when it is
        // destroyed at the end of the function.
        provider->setActionSource(nullptr);
    }

    void removeVideoWhileTheCallCarriesVideo()
    {
        QVERIFY(signedIn());
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 2;
        Orbic::Controllers::CommunicationSession* session = Driver::createCommunicationSession(m_objects.session, setup);
        QVERIFY(session);
        Orbic::Actions::ActiveCommsSourceComposite composite(nullptr, QString(), nullptr);
        composite.addSource(session, true);
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(&m_owner, true);
        provider->setActionSource(&composite);
        QCOMPARE(ActionsHelper::getActionText(Action::VideoCall, provider, true), QStringLiteral("Add Video"));
        QVERIFY(Driver::setVideoState(session, Orbic::MediaEngine::CallBasePtr::InACall));
        // When the session's video state is in a call, the adding form reads "Remove Video"; back
        // out of a call, the plain form is "Video Call".
        QCOMPARE(ActionsHelper::getActionText(Action::VideoCall, provider, true), QStringLiteral("Remove Video"));
        QVERIFY(Driver::setVideoState(session, Orbic::MediaEngine::CallBasePtr::NotInACall));
        QCOMPARE(ActionsHelper::getActionText(Action::VideoCall, provider, false), QStringLiteral("Video Call"));
        provider->setActionSource(nullptr);
    }

    // Rows name each property type; "personal" has no number stored, so its text ends at ": ", and
    // the unnamed kind gives no label at all.
    void numberTexts_data()
    {
        QTest::addColumn<int>("propertyType");
        QTest::addColumn<bool>("hotkey");
        QTest::addColumn<QString>("text");
        QTest::newRow("work") << 20 << false << "Work: +1 555 0901";
        QTest::newRow("mobile with hot key") << 21 << true << "&Mobile: +1 555 0902";
        QTest::newRow("extension") << 23 << false << "Extension: 2901";
        QTest::newRow("extension with hot key") << 23 << true << "&Extension: 2901";
        QTest::newRow("personal, none kept") << 22 << false << "Personal: ";
        QTest::newRow("another kind") << 25 << false << ": 3901";
    }
    void numberTexts()
    {
        QFETCH(int, propertyType);
        QFETCH(bool, hotkey);
        QFETCH(QString, text);
        QVERIFY(signedIn());
        Orbic::Contacts::IContact* ivy = Driver::addContact(
            store(), {{"id", 901}, {"displayName", "Ivy Irwin"}, {"work", "+1 555 0901"}, {"mobile", "+1 555 0902"},
                      {"extension", "2901"}, {"lineNumber", "3901"}});
        QVERIFY(ivy);
        Orbic::Actions::ActionData data(Action::Call);
        data.setPropertyType(propertyType);
        QCOMPARE(ActionsHelper::getActionDataText(data, ivy, hotkey), text);
        // Without a contact, only the label up to and including ": " remains: for "Work: +1 555
        // 0901" the colon is at index 4, so left(6) gives "Work: ", and for ": 3901" left(2) gives
        // ": ".
        QCOMPARE(ActionsHelper::getActionDataText(data, nullptr, hotkey), text.left(text.indexOf(QLatin1Char(':')) + 2));
    }

    void entriesLeftOut_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("a disabled action") << "disabled";
        QTest::newRow("calling someone in a call") << "in a call";
        QTest::newRow("adding a stored person from the history") << "stored";
    }
    void entriesLeftOut()
    {
        QFETCH(QString, situation);
        QVERIFY(signedIn());
        // Every accepted id list below is this one.
        const IdList all = {3, 4, 5, 6, 15, 16, 17};
        ActionsHelper helper(m_objects.session->contactsManager(), m_objects.session->commsSessionController(),
                             m_objects.factory.get());
        // Built without the communication session controller, so it has no sessions to check
        // against.
        ActionsHelper withoutCalls(m_objects.session->contactsManager(), m_objects.factory.get());
        QObject parent;
        if (situation == QLatin1String("disabled")) {
            // Dev is offline: a video call is offered but not possible.
            Orbic::Actions::Provider* provider = providerFor({store()->getContact(104)}, all);
            Orbic::Actions::Action* video = provider->getActionById(Action::VideoCall);
            QVERIFY(video && !video->isEnabled());
            // A disabled action yields no entry, while the enabled call action on the next line
            // does.
            QVERIFY(!helper.createAction(video, provider, &parent, ActionsHelper::ContactsKind));
            QVERIFY(helper.createAction(provider->getActionById(Action::Call), provider, &parent,
                                        ActionsHelper::ContactsKind));
        } else if (situation == QLatin1String("in a call")) {
            Orbic::Testing::SessionSetup setup;
            setup.contactId = 103;
            setup.flags = 2;
            QVERIFY(Driver::createCommunicationSession(m_objects.session, setup));
            Orbic::Actions::Provider* provider = providerFor({store()->getContact(103)}, all);
            // For each id the helper holding the session controller refuses the entry and
            // withoutCalls makes it; QVERIFY2 names the id that fails.
            for (int id : {4, 5, 6}) {
                QVERIFY2(!helper.createAction(provider->getActionById(Action::Id(id)), provider, &parent,
                                              ActionsHelper::ContactsKind),
                         qPrintable(QString::number(id)));
                // Without the communications the rule is off.
                QVERIFY(withoutCalls.createAction(provider->getActionById(Action::Id(id)), provider, &parent,
                                                  ActionsHelper::ContactsKind));
            }
            // The chat action is still offered while the call runs.
            QVERIFY(helper.createAction(provider->getActionById(Action::Chat), provider, &parent,
                                        ActionsHelper::ContactsKind));
        } else {
            // A history entry of an address the store knows as Ann.
            Orbic::Contacts::IContact* copy = store()->createContact(-1);
            copy->setJid(QStringLiteral("ann.archer@halvor.example"));
            Orbic::Contacts::IContact* stranger = store()->createContact(-1);
            stranger->setJid(QStringLiteral("zoe.zimmer@halvor.example"));
            std::unique_ptr<Orbic::Models::TimelineEntry> entry(Driver::createTimelineEntry(0, 1, false, false));
            QVERIFY(Driver::setTimelineEntryContact(entry.get(), copy));
            Orbic::Actions::Provider* provider = providerFor({entry.get()}, all);
            QVERIFY(provider->getActionById(Action::AddContact));
            // Adding is refused while the entry's contact matches a stored address and allowed
            // once it is the unknown one.
            QVERIFY(!helper.createAction(provider->getActionById(Action::AddContact), provider, &parent,
                                         ActionsHelper::HistoryKind));
            QVERIFY(Driver::setTimelineEntryContact(entry.get(), stranger));
            QVERIFY(helper.createAction(provider->getActionById(Action::AddContact), provider, &parent,
                                        ActionsHelper::HistoryKind));
            // The composite holding the entry is dropped here, before the entry's unique_ptr is
            // destroyed at the end of the block.
            m_composite.reset();
        }
    }

    void numbersBecomeASubmenu()
    {
        QVERIFY(signedIn());
        ActionsHelper helper(m_objects.session->contactsManager(), m_objects.session->commsSessionController(),
                             m_objects.factory.get());
        // Ben has a work and a mobile number.
        Orbic::Actions::Provider* provider = providerFor({store()->getContact(102)}, {4});
        // The caller owns the returned menu, so it is held in a unique_ptr.
        std::unique_ptr<QMenu> menu(helper.createPlainMenu(provider, ActionsHelper::ContactsKind));
        QCOMPARE(texts(menu.get()), (QStringList{"Call"}));
        // The single "Call" entry carries a submenu with one action per number.
        QMenu* numbers = menu->actions().first()->menu();
        QVERIFY(numbers);
        QCOMPARE(texts(numbers), (QStringList{"Work: +1 555 0102", "Mobile: +1 555 0202"}));
        // The second number's action carries 1 in its SUBMENU_ACTION property.
        QCOMPARE(numbers->actions().at(1)->property("SUBMENU_ACTION").toInt(), 1);
        // Clears the recorded calls so that only the trigger's createCall is counted.
        Driver::clearCalls();
        numbers->actions().at(1)->trigger();
        // QTRY_COMPARE keeps processing events until the call is recorded, since it may be made
        // after trigger returns.
        QTRY_COMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall")).size(), 1);
        const Orbic::Testing::Call call =
            Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall")).first();
        // The second argument is 21, the same property type the "mobile with hot key" row of
        // numberTexts uses.
        QCOMPARE(call.args.value(1).toInt(), 21);
        // The submenu goes with its entry.
        QPointer<QMenu> guard(numbers);
        menu.reset();
        // The QPointer turns null once the submenu is deleted; QTRY allows for a deletion that is
        // deferred to the event loop.
        QTRY_VERIFY(guard.isNull());
    }

    void groupEntries_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("withName");
        QTest::addColumn<QStringList>("entries");
        // Favourites expect no entries; all contacts get no move entries; group 1 gets only moves
        // down, group 2 only moves up, with its name in the texts.
        QTest::newRow("favourites") << ActionsHelper::KFavoritesGroupId << true << QStringList();
        QTest::newRow("all contacts") << ActionsHelper::KAllContactsGroupId << false
                                      << QStringList{"Edit", "Remove", "-"};
        QTest::newRow("first group") << 1 << false << QStringList{"Edit", "Remove", "-", "Move Down", "Move Last"};
        QTest::newRow("last group, named") << 2 << true
                                           << QStringList{"Edit Partners", "Remove Partners", "-", "Move First",
                                                          "Move Up"};
    }
    void groupEntries()
    {
        QFETCH(int, group);
        QFETCH(bool, withName);
        QFETCH(QStringList, entries);
        QVERIFY(signedIn());
        ActionsHelper helper(m_objects.session->contactsManager(), m_objects.factory.get());
        QMenu menu;
        // Every returned action must have the given menu as its parent, which the loop below
        // checks.
        const QList<QAction*> actions = helper.createGroupActions(store()->getGroup(group).Ptr(), &menu, withName);
        menu.addActions(actions);
        QCOMPARE(texts(&menu), entries);
        for (QAction* action : actions)
            QCOMPARE(action->parent(), &menu);
    }

    void groupMovesChangeTheOrder()
    {
        QVERIFY(signedIn());
        ActionsHelper helper(m_objects.session->contactsManager(), m_objects.factory.get());
        Orbic::Contacts::IGroup* team = store()->getGroup(1).Ptr();
        QMenu menu;
        const QList<QAction*> actions = helper.createGroupActions(team, &menu, false);
        // The last action is Move Last; afterwards group 1 is last and group 2 first.
        actions.last()->trigger(); // Move Last
        QVERIFY(store()->isLastGroup(team->getOrder()));
        QVERIFY(store()->isFirstGroup(store()->getGroup(2)->getOrder()));
    }

    void filteredMenus_data()
    {
        QTest::addColumn<int>("contact");
        QTest::addColumn<IdList>("accepted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("separatorIndex");
        // Each row gives the contact, the accepted ids, the menu kind, the expected texts with the
        // extra action placed among them, and the index expected back.
        QTest::newRow("contact list with the extra entry")
            << 103 << IdList{3, 4, 13, 15} << 2 << QStringList{"Chat", "Call", "-", "Set as Favorite", "extra",
                                                                 "View Profile"}
            << 2;
        QTest::newRow("busy-lamp field")
            << 108 << IdList{1, 2, 3, 4} << 8 << QStringList{"Answer Call", "Answer Call from Phone", "-", "Chat",
                                                              "Call", "-", "extra"}
            << -1;
        QTest::newRow("search field: communications only")
            << 103 << IdList{3, 4, 5, 6, 12, 13, 15, 16, 20} << 32
            << QStringList{"Chat", "Call", "Call from Phone", "Video Call", "-", "extra"} << -1;
        QTest::newRow("contact list leaves answering and copying out")
            << 108 << IdList{1, 2, 3, 12, 15} << 2 << QStringList{"Chat", "extra", "-", "View Profile"} << 1;
    }
    void filteredMenus()
    {
        QFETCH(int, contact);
        QFETCH(IdList, accepted);
        QFETCH(int, kind);
        QFETCH(QStringList, entries);
        QFETCH(int, separatorIndex);
        QVERIFY(signedIn());
        ActionsHelper helper(m_objects.session->contactsManager(), m_objects.session->commsSessionController(),
                             m_objects.factory.get());
        Orbic::Actions::Provider* provider = providerFor({store()->getContact(contact)}, accepted);
        // A stack action handed to the helper, whose position among the texts shows where the
        // helper places it.
        QAction extra(QStringLiteral("extra"));
        int index = -1;
        // index starts at -1 and holds whatever the helper writes to it.
        std::unique_ptr<QMenu> menu(helper.createFilteredMenu(provider, &extra, kind, &index));
        QCOMPARE(texts(menu.get()), entries);
        QCOMPARE(index, separatorIndex);
        // The extra action is taken back out of the menu before the function ends.
        menu->removeAction(&extra);
    }

    void communicationTexts()
    {
        QVERIFY(signedIn());
        ActionsHelper helper(m_objects.session->contactsManager(), m_objects.session->commsSessionController(),
                             m_objects.factory.get());
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 103;
        setup.flags = 0;
        Orbic::Controllers::CommunicationSession* session = Driver::createCommunicationSession(m_objects.session, setup);
        Orbic::Actions::ActiveCommsSourceComposite composite(nullptr, QString(), nullptr);
        composite.addSource(session, true);
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(&m_owner, true);
        provider->setAcceptedActions(ids({3, 4, 6, 7}), false);
        provider->setActionSource(&composite);
        // Both the extra action and the index pointer may be null.
        std::unique_ptr<QMenu> menu(helper.createFilteredMenu(provider, nullptr, ActionsHelper::ActiveCommsKind, nullptr));
        // With no media in use, each accepted id shows its adding form.
        QCOMPARE(texts(menu.get()), (QStringList{"Add Chat", "Add Call", "Add Video", "Start Sharing"}));
        // A chat running: its entry is left out; so is the call's once there is one.
        QVERIFY(Driver::setChatActive(session, true));
        QVERIFY(Driver::startCall(session, Orbic::MediaEngine::CallBasePtr::InACall));
        menu.reset(helper.createFilteredMenu(provider, nullptr, ActionsHelper::ActiveCommsKind, nullptr));
        // Once chat is active and a call runs, "Add Chat" and "Add Call" are gone from the menu.
        QCOMPARE(texts(menu.get()), (QStringList{"Add Video", "Start Sharing"}));
        provider->setActionSource(nullptr);
    }
};

HARNESS_TEST_MAIN(TestActionsHelper)
#include "tst_actions_helper.moc"
