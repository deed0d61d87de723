// Vu Devo in the running program, signed in as the demo user: the own-participant entries of a session by its
// shape (moderation, invitations, guest links, configuring the room), the invitations copied and mailed from the
// participant menu and from the main window, opening the own conference, and calls placed on behalf of an
// executive with the executives offered at once in a session's pop-up menu.

#include "application_test_support.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/session_submenus.h"
#include "Utils/communications_window_manager.h"
#include "Utils/participant_menu_actions.h"
#include "libqml/components/main_window.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Testing/ConferenceDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMimeData>
#include <QUrlQuery>

#include <memory>

using Orbic::Testing::ConferenceDriver;
using Orbic::Testing::Driver;
using Participant = Orbic::Data::CommsSessionParticipant;
using Seam = Dialogs::MessageWindow::Testing;

namespace {

// Contact ids that become the executives the user assists; KDev is the one the call is placed for.
const int KDev = 104;
const int KFay = 106;

// Receives what the program hands to the desktop to open, in place of the mail program.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    // Every mailto URL handed to QDesktopServices, in order; init clears it.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by the name "open" given in initTestCase, so
    // the name must stay in step with that string.
    void open(const QUrl& url) { opened.append(url); }
};

// Flattens a menu to its texts with "-" for separators. visibleOnly=false keeps hidden actions,
// which lets ownParticipantEntries see every entry that was added. Leading separators are removed,
// so a menu whose first group is missing does not start with "-"; trailing separators stay.
QStringList texts(const QMenu* menu, bool visibleOnly = true)
{
    QStringList result;
    for (const QAction* action : menu->actions()) {
        if (!visibleOnly || action->isVisible())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    while (!result.isEmpty() && result.first() == QLatin1String("-"))
        result.removeFirst();
    return result;
}

// Returns the first action whose text matches exactly, mnemonic ampersands included, or nullptr if
// none does.
QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestVuDevoInvitations : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    // getMainWindow returns a smart pointer; data() gives the raw window.
    static QML::MainWindow* window() { return app()->getMainWindow().data(); }
    static Orbic::Sessions::SessionManagerBase* session() { return app()->sessionManager(); }
    // Ptr() unwraps the contacts manager into the raw store the tests look contacts up in.
    static Orbic::Contacts::Contacts* store() { return session()->contactsManager().Ptr(); }

    // Catches the mail the program would open; initTestCase connects it and cleanup of the case
    // disconnects it.
    MailCatcher m_mail;
    // Guarded pointers: a session the program closed on its own reads as null in cleanup instead
    // of dangling.
    QList<QPointer<Orbic::Controllers::CommunicationSession>> m_sessions;

    // Builds a group session through the driver, with the three contacts and the own participant,
    // and vuDevo choosing whether it is the own conference. It then makes the user its owner and
    // sets each contact as a plain member. The session is recorded so that cleanup closes it.
    // Returns nullptr if the driver cannot create it.
    Orbic::Controllers::CommunicationSession* conference(bool vuDevo)
    {
        Orbic::Testing::SessionSetup setup;
        setup.flags = 1 | 2 | 8;
        setup.group = true;
        setup.ownVuDevo = vuDevo;
        setup.chatType = 1;
        setup.participants = {101, 102, 103};
        setup.withOwnParticipant = true;
        Orbic::Controllers::CommunicationSession* comms = Driver::createCommunicationSession(session(), setup);
        if (!comms)
            return nullptr;
        ConferenceDriver::setOwnAffiliation(comms, Participant::Owner);
        // All three contacts are given the same member state.
        for (const char* id : {"101", "102", "103"})
            ConferenceDriver::setParticipant(comms, QString::fromLatin1(id), 3, Participant::Member, false);
        m_sessions.append(comms);
        return comms;
    }

    // Builds the participant menu actions the way the main window does: an actions provider from
    // the window's factory, then the session's participants and its meeting actions handler. The
    // caller owns the result.
    std::unique_ptr<Utils::Actions::ParticipantMenuActions> actionsFor(Orbic::Controllers::CommunicationSession* comms)
    {
        Providers::Factory* factory = window()->menuHandler()->getActionsProviderFactory();
        auto actions = std::make_unique<Utils::Actions::ParticipantMenuActions>(
            session(), factory->createActionsProvider(comms, true), nullptr);
        actions->setParticipants(comms->getParticipants());
        actions->setMeetMeVexaActionsHandler(comms->meetMeVexaActionsHandler());
        return actions;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app()->initialize());
        // Removes the connection from the client's quit signal to the application's cbQuit slot.
        // disconnect returns false when no such connection exists, which fails the set-up.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
        QVERIFY(ApplicationTest::signIn());
        QVERIFY(window());
        // From here on, mailto URLs go to m_mail.open instead of the desktop's mail program, so
        // the tests can read the mail's subject and body.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QVERIFY(ApplicationTest::signOut());
    }

    void init()
    {
        // Each test starts with the message-box test seam reset and enabled, and with no caught
        // mails.
        Harness::TestCase::init();
        Seam::reset();
        Seam::enable();
        m_mail.opened.clear();
    }

    void cleanup()
    {
        // Closes each session a test opened that still exists; null entries were closed by the
        // program already.
        for (const auto& comms : qAsConst(m_sessions)) {
            if (comms)
                comms->close();
        }
        m_sessions.clear();
        // The guest handler is switched off and the three session settings are put back to the
        // values the rows take as the default, so one row's config does not leak into the next
        // test.
        Driver::setGuestHandler(session(), false);
        Driver::setSessionConfigValue(92, true);
        Driver::setSessionConfigValue(83, false);
        Driver::setSessionConfigValue(90, false);
        Seam::reset();
        Seam::enable(false);
        Harness::TestCase::cleanup();
    }

    // ---- the own-participant entries per session shape ------------------------------------------------------------

    void ownParticipantEntries_data()
    {
        // config maps a session setting's number, written as text, to the value set before the
        // session is built. expected lists the whole menu, hidden entries included.
        QTest::addColumn<bool>("vuDevo");
        QTest::addColumn<bool>("guests");
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QStringList>("expected");
        // Groups that the rows combine, with separators as "-" because texts keeps them.
        const QStringList moderation = {"Lock Audio Conference", "-", "Mute All", "Unmute All", "-"};
        const QStringList invitations = {"Copy Vu Devo Invitation", "Email Vu Devo Invitation"};
        const QStringList configure = {"-", "Configure Vu Devo"};
        QTest::newRow("own Vu Devo as owner")
            << true << false << QVariantMap{}
            << moderation + QStringList{"Dismiss All", "-"} + invitations + configure;
        // With the guest handler on, the guest-link entries come between the invitations and the
        // configure group.
        QTest::newRow("with guest links")
            << true << true << QVariantMap{}
            << moderation + QStringList{"Dismiss All", "-"} + invitations
                   + QStringList{"-", "Copy &Guest Join Link", "&Reset Guest Join Link"} + configure;
        // Either of these two settings removes the configure group, and only that group.
        QTest::newRow("room by its bridge id: nothing to configure")
            << true << false << QVariantMap{{"83", true}} << moderation + QStringList{"Dismiss All", "-"} + invitations;
        QTest::newRow("room set by hand: nothing to configure")
            << true << false << QVariantMap{{"90", true}} << moderation + QStringList{"Dismiss All", "-"} + invitations;
        // With setting 92 false, the moderation group and Dismiss All disappear but the
        // invitations and configuring stay; texts drops any leading separator, so the list starts
        // at the invitations.
        QTest::newRow("no moderation: the invitations stay") << true << false << QVariantMap{{"92", false}}
                                                              << invitations + configure;
        // For a group chat that is not the own conference, the dismiss entry names the chat and
        // nothing follows it, even with the guest handler on.
        QTest::newRow("group chat, not Vu Devo: no invitations")
            << false << true << QVariantMap{} << moderation + QStringList{"Dismiss All from Chat", "-"};
    }

    void ownParticipantEntries()
    {
        QFETCH(bool, vuDevo);
        QFETCH(bool, guests);
        QFETCH(QVariantMap, config);
        QFETCH(QStringList, expected);
        // QVariantMap keys are strings; toInt turns them back into setting numbers. The settings
        // are applied before the session exists.
        for (auto it = config.begin(); it != config.end(); ++it)
            Driver::setSessionConfigValue(it.key().toInt(), it.value());
        if (guests)
            QVERIFY(Driver::setGuestHandler(session(), true));
        Orbic::Controllers::CommunicationSession* comms = conference(vuDevo);
        QVERIFY(comms);
        auto actions = actionsFor(comms);
        QMenu menu;
        actions->addOwnParticipantMenuActions(&menu, comms);
        // The guest-link entries are the application's own actions, shown as the session allows.
        QCOMPARE(texts(&menu, false), expected);
    }

    // Triggering the configure entry must fire the application's preferences action exactly once.
    void configureVuDevoOpensItsPreferences()
    {
        Orbic::Controllers::CommunicationSession* comms = conference(true);
        auto actions = actionsFor(comms);
        QMenu menu;
        actions->addOwnParticipantMenuActions(&menu, comms);
        QAction* configure = entry(&menu, QStringLiteral("Configure Vu Devo"));
        QVERIFY(configure);
        // ApplicationTest::action gives the application's preferences action, whose triggered
        // signal the spy counts.
        QAction* preferences = ApplicationTest::action(Providers::Preferences);
        QSignalSpy opened(preferences, &QAction::triggered);
        configure->trigger();
        QCOMPARE(opened.count(), 1);
    }

    // ---- copying and mailing ----------------------------------------------------------------------------------------

    void participantMenuCopiesAndMailsTheInvitation()
    {
        Orbic::Controllers::CommunicationSession* comms = conference(true);
        auto actions = actionsFor(comms);
        QMenu menu;
        actions->addOwnParticipantMenuActions(&menu, comms);
        // The clipboard is cleared first so that the checks cannot pass on old content.
        QGuiApplication::clipboard()->clear();
        entry(&menu, QStringLiteral("Copy Vu Devo Invitation"))->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // The copy puts both HTML and plain text on the clipboard. The plain text starts with the
        // invitation line and ends with the audio-only dial string, with lines split by CRLF.
        QVERIFY(data && data->hasHtml());
        QVERIFY2(data->text().startsWith(QLatin1String("You have been invited to join Demo User's Session.\r\n")),
                 qPrintable(data->text()));
        QVERIFY(data->text().endsWith(QLatin1String("\r\n\r\nAudio Only: +1 555 0190,4711#,2468#")));
        // The HTML form carries the join link as an anchor with the dorn scheme.
        QVERIFY(data->html().contains(QLatin1String("<a href=\"dorn:")));

        // Mailing goes through the mailto handler set in initTestCase, so QTRY waits until the
        // catcher has one URL.
        entry(&menu, QStringLiteral("Email Vu Devo Invitation"))->trigger();
        QTRY_COMPARE(m_mail.opened.size(), 1);
        // The mail body, fully decoded from the query, must equal the copied plain text, CRLFs
        // included.
        QCOMPARE(QUrlQuery(m_mail.opened.first()).queryItemValue("body", QUrl::FullyDecoded), data->text());
    }

    void mainWindowCopiesAndMailsTheInvitation()
    {
        QGuiApplication::clipboard()->clear();
        // The menu bar's entry (Conversations, Invite to Vu Devo) goes through the menu handler to the window.
        Utils::Menu::MenuItem* copy =
            window()->menuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::ECopyVuDevoInvitation);
        // The menu bar's copy entry has to exist before it can be triggered.
        QVERIFY(copy);
        copy->trigger();
        // The copy arrives asynchronously, so the clipboard is polled for the audio dial-in line.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(QLatin1String("Audio Only: +1 555 0190")));
        // The mail entry is reached by emitting the menu handler's signal directly rather than
        // through a menu item.
        emit window()->menuHandler()->emailVuDevoInvitation();
        QTRY_COMPARE(m_mail.opened.size(), 1);
        QCOMPARE(QUrlQuery(m_mail.opened.first()).queryItemValue("subject", QUrl::FullyDecoded),
                 QCoreApplication::applicationName() + QStringLiteral(": Join Vu Devo"));
        // The tool tip puts the title, the room name, the conference id and both PINs on separate
        // lines, with no newline at the end.
        QCOMPARE(window()->getVuDevoToolTip(),
                 QStringLiteral("Vu Devo\nDemo User's Vu Devo\nConference ID: 4711\nSecurity PIN: 2468\n"
                                "Moderator PIN: 1357"));
    }

    // ---- the own conference -------------------------------------------------------------------------------------

    void openingVuDevoStartsTheConference()
    {
        Utils::Menu::MenuItem* open = window()->menuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::EOpenVuDevo);
        QVERIFY(open);
        open->trigger();
        Orbic::Controllers::CommunicationSession* own = nullptr;
        // The lambda searches the session list for the own conference each time QTRY_VERIFY polls,
        // and the assignment keeps the pointer it finds. The cast gives both returns one type.
        QTRY_VERIFY((own = [] {
            for (Orbic::Controllers::CommunicationSession* comms : session()->commsSessionController()->commsList()) {
                if (comms && comms->isOwnVuDevoSession())
                    return comms;
            }
            return static_cast<Orbic::Controllers::CommunicationSession*>(nullptr);
        }()));
        // Recorded so that cleanup closes it.
        m_sessions.append(own);
        QVERIFY(own->callActive() && own->isGroup());
        // Three participants, not counting the user.
        QCOMPARE(own->getParticipants()->getParticipantsExcludeSelf().size(), 3);
        // Opening the conference also opens its communications window, possibly later, hence the
        // polling.
        QTRY_VERIFY(app()->communicationsWindowManager()->findWindow(own));
        // The main window's menu of the conference lists its participants.
        QMenu menu;
        // SessionSubmenus::create builds the actions for this session, with the menu passed as
        // their third argument.
        menu.addActions(Utils::SessionSubmenus::create(window()->menuHandler(), own, &menu));
        const QStringList shown = texts(&menu);
        QVERIFY2(shown.contains(QStringLiteral("Participants")) && shown.contains(QStringLiteral("Ann Archer"))
                     && shown.contains(QStringLiteral("Ben Brook")) && shown.contains(QStringLiteral("Cara Cole")),
                 qPrintable(shown.join('|')));
        // Opening it again brings no second conference.
        const int count = session()->commsSessionController()->commsList().size();
        // A second trigger while the conference is open must not add a session; the short wait
        // gives a queued creation time to show up before the count is compared.
        open->trigger();
        QTest::qWait(50);
        QCOMPARE(session()->commsSessionController()->commsList().size(), count);
    }

    // ---- calls on behalf of an executive ------------------------------------------------------------------------

    void callAsPlacesTheCallForTheExecutive()
    {
        QVERIFY(session()->executiveHandler());
        // The two contact ids become the executives the user assists.
        QVERIFY(ConferenceDriver::setExecutives(session(), {KDev, KFay}));
        Utils::Menu::MenuItem* assistant =
            window()->menuBarHandler()->getMenuItem(Utils::MenuBar::MenuId::EExecutiveAssistant);
        QVERIFY(assistant && assistant->getMenuModel());
        Utils::Menu::MenuItem* dev = nullptr;
        // Polled by QTRY_VERIFY until the assistant menu's model holds an item whose data is the
        // first executive's id. The model can fill only after setExecutives has taken effect.
        auto findDev = [&dev, assistant] {
            for (Utils::Menu::MenuItem* item : assistant->getMenuModel()->getItems()) {
                if (item->getData().toInt() == KDev)
                    dev = item;
            }
            return dev != nullptr;
        };
        QTRY_VERIFY(findDev());
        QVERIFY(assistant->isVisible());
        // Choosing the item makes that contact the window's executive call contact and checks the
        // item.
        dev->trigger();
        QTRY_COMPARE(window()->executiveCallContact(), static_cast<QObject*>(store()->getContact(KDev)));
        QTRY_VERIFY(dev->isChecked());

        // Recorded driver calls are cleared so that the callAs count below counts only this call.
        Driver::clearCalls();
        // A plain call to contact 101 with key 0. With an executive chosen, it must become an
        // executive call placed through callAs exactly once.
        session()->commsSessionController()->createCall({Orbic::Contacts::ContactPtr(store()->getContact(101))},
                                                        Orbic::Contacts::Properties::Key(0),
                                                        Orbic::Actions::Action::Call, false, false);
        Orbic::Controllers::CommunicationSession* call = nullptr;
        // Polls until the session for contact 101 exists and has a call; the assignment keeps it
        // for the checks that follow.
        QTRY_VERIFY((call = session()->commsSessionController()->getSession(101)) && call->getCall());
        m_sessions.append(call);
        QVERIFY(call->getCall()->isExecutiveCall());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::callAs")).size(), 1);

        // The session's pop-up menu offers the transfer to the other executive at once, when it shows.
        QMenu menu;
        menu.addActions(Utils::SessionSubmenus::create(window()->menuHandler(), call, &menu));
        // Transfer To lists the executives (the one the call is placed for first) as soon as the menu shows.
        QMenu* transfer = nullptr;
        // Looks among the visible actions for a submenu whose visible entries already include the
        // second executive, without the menu ever being shown.
        for (QAction* action : menu.actions()) {
            if (action->menu() && action->isVisible() && texts(action->menu()).contains(QStringLiteral("Fay Fenwick")))
                transfer = action->menu();
        }
        // On failure, the message lists the top-level entries.
        QVERIFY2(transfer, qPrintable(texts(&menu).join('|')));

        // Clearing the executive contact unchecks the assistant item at once, with no polling.
        window()->setExecutiveCallContact(nullptr);
        QVERIFY(!dev->isChecked());
    }
};

int main(int argc, char** argv)
{
    // The test class is run through the application test support rather than a plain Qt Test main.
    return ApplicationTest::run<TestVuDevoInvitations>(argc, argv);
}

#include "tst_vudevo_invitations.moc"
