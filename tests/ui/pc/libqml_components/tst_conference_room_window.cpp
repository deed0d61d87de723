// The conference-room window over a room session of the simulated client: its scene with the day's meetings, the
// calendar polled on its timer while the calendar's clock moves on, a calendar that fails or answers with garbage,
// joining meetings and its fall-backs, session errors, the idle cursor and the room's own images.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/components/ConferenceRoom/conference_room_app_window.h"
#include "Models/conf_room_error_info_model.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ConferenceRoomCommsSessionController.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Services/CalendarManager.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CalendarDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Orbic::Contacts::IContact;
using Orbic::Testing::CalendarDriver;
using Orbic::Testing::Driver;
using QML::ConferenceRoomAppWindow;

namespace {

// Pins every meeting time to one fixed calendar day, so the driver's clock and the expected
// meeting lists do not depend on the real date.
QDateTime today(int hour, int minute)
{
    return QDateTime(QDate(2024, 5, 14), QTime(hour, minute));
}

// Collects the display text of column 0 for each row in order; a null model gives an empty list
// because the loop condition checks the pointer before each row count.
QStringList subjects(QAbstractItemModel* model)
{
    QStringList result;
    for (int row = 0; model && row < model->rowCount(); ++row)
        result << model->index(row, 0).data(Qt::DisplayRole).toString();
    return result;
}

} // namespace

// Each test slot signs in a fresh room session when it needs one; cleanup tears it down so no
// window, cursor or client outlives its test.
class TestConferenceRoomWindow : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // The sign-out and exit actions are handed to the client as raw pointers, so they must outlive
    // m_client; cleanup never resets them, so they are only replaced by the next sign-in.
    std::unique_ptr<QAction> m_signOut;
    std::unique_ptr<QAction> m_exit;
    // The cipher used both to open the credential stores and to sign in; it is kept alive for the
    // client's lifetime.
    std::unique_ptr<Lattix::Crypto::Blowfish> m_cipher;
    std::unique_ptr<Orbic::Client> m_client;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_windowManager;
    std::unique_ptr<Providers::Factory> m_factory;
    // A guarded pointer, so it reads null once the window is destroyed; that lets cleanup delete
    // it unconditionally and lets tests check for a destroyed window.
    QPointer<ConferenceRoomAppWindow> m_window;
    // Borrowed from the client and never deleted here; it is cleared in cleanup right after the
    // client is reset.
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;

    // The room's account signed in on a conference-room device.
    bool signInRoom()
    {
        // Every owned object is recreated, so repeated sign-ins within one test process start from
        // nothing left over by an earlier test.
        m_signOut = std::make_unique<QAction>(nullptr);
        m_exit = std::make_unique<QAction>(nullptr);
        m_cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        m_client = std::make_unique<Orbic::Client>(m_signOut.get(), m_exit.get(), QStringLiteral("/opt/parlance"), true);
        // The relay and its spy exist before signin is called, so an opened signal emitted during
        // or right after signin is still counted.
        OrbicTest::Relay relay(m_client.get());
        QSignalSpy opened(&relay, &OrbicTest::Relay::opened);
        const QString data = Orbic::Utils::Path::writableDataPath();
        // A failure to open the credential stores ends the sign-in early with false; the session
        // and factory are then left unset.
        if (!m_client->Initialize(data + QStringLiteral("/credentials_encrypted.db"), data + QStringLiteral("/credentials.dat"),
                                  m_cipher.get()))
            return false;
        // The sign-in counts only when the call succeeds and the relay reports the session opened
        // within the harness wait.
        if (!m_client->signin(OrbicTest::credentials(QStringLiteral("room@halvor.example"), QStringLiteral("parlance")),
                              QString(), m_cipher.get(), nullptr)
            || !Harness::waitForSignals(opened))
            return false;
        // The notification manager, window manager and factory are built from this session, so
        // they are created only after it exists.
        m_session = m_client->currentSession();
        m_notifications = std::make_unique<NotificationManager>();
        m_windowManager = std::make_unique<Utils::CommunicationsWindowManager>(m_notifications.get(),
                                                                               m_session->contactsManager(), nullptr);
        m_factory = std::make_unique<Providers::Factory>(m_session, m_session->contactsManager(), m_windowManager.get(),
                                                         m_session->ftController());
        return true;
    }

    // The window as the application drives it in conference-room mode.
    ConferenceRoomAppWindow* makeWindow(bool activate = false)
    {
        // activate is optional because only the scene test needs a shown, full-screen window; the
        // others drive the window without exposing it.
        m_window = new ConferenceRoomAppWindow(true, true, nullptr);
        if (activate)
            m_window->activate();
        // Session and factory must be set before the poll timer starts: the branding test shows
        // that without a session no timer or event model is created.
        m_window->setSessionManager(m_session);
        m_window->setProviderFactory(m_factory.get());
        m_window->startCalendarEventPollTimer();
        return m_window;
    }

    Orbic::Services::CalendarManager* calendar() const { return m_session->calendarManager(); }

    // Waits for the fetch the calendar was asked for.
    bool fetched(int before)
    {
        QSignalSpy done(calendar(), &Orbic::Services::CalendarManager::calendarEventsFetched);
        QSignalSpy state(calendar(), &Orbic::Services::CalendarManager::fetchStateChanged);
        // Waits up to 5000 ms for the fetch count to pass the given value together with a finished
        // or state-changed signal. The count check after the wait still accepts a fetch whose
        // signals fired before these spies were created.
        return QTest::qWaitFor([&]() { return calendar()->fetchCount() > before && (done.count() || state.count()); },
                               5000)
               || calendar()->fetchCount() > before;
    }

    IContact* temporaryContact()
    {
        // The contact is returned to the caller, which deletes it itself, as joinRoom does at its
        // end.
        IContact* contact = m_session->contactsManager()->createContact(-1);
        contact->setDisplayName(QStringLiteral("Meeting"));
        return contact;
    }

private slots:
    // Sets up the QML engine once for the whole test case, before any window is created.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void cleanup()
    {
        // The window is deleted first, while the session and factory it holds still exist; the
        // other objects are then released in the reverse of their creation order.
        delete m_window.data();
        // Every override cursor is popped, so a blank cursor from the idle timer cannot carry over
        // into the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        m_factory.reset();
        m_windowManager.reset();
        m_notifications.reset();
        m_client.reset();
        m_session = nullptr;
        OrbicTest::OrbicTestCase::cleanup();
    }

    // The scene full screen over the room session: the room's name and number, the meetings not yet over.
    void scene()
    {
        // Captures Qt warnings for the whole scene; the last check fails the test if QML logged
        // any.
        TestSupport::QtWarningCapture warnings;
        // At 9:30 on the fixed day, the driver's calendar offers three meetings that are not yet
        // over.
        CalendarDriver::setNow(today(9, 30));
        QVERIFY(signInRoom());
        makeWindow(true);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY(m_window->isFullscreen());
        QCOMPARE(m_window->roomName(), QStringLiteral("Fjord Room"));
        QCOMPARE(m_window->roomPhoneNumber(), QStringLiteral("+1 555 0170"));
        QVERIFY(qobject_cast<Orbic::Controllers::ConferenceRoomCommsSessionController*>(m_window->commsSessionController()));
        QVERIFY(m_window->actionsProvider());
        QVERIFY(qobject_cast<IContact*>(m_window->contactForDialpad()));
        QVERIFY(qobject_cast<Models::ConfRoomErrorInfoModel*>(m_window->errorInfoModel()));
        // The tester checks the event model's consistency on every change it makes while the scene
        // runs.
        QAbstractItemModelTester tester(m_window->calendarEventModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(subjects(m_window->calendarEventModel()),
                     (QStringList{"Design review", "Partner call", "Quarterly planning"}));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("meetingRow")).size(), 3);
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("roomName"))->property("text").toString(),
                 QStringLiteral("Fjord Room"));

        // The dial-in details are read with the labels the window taught the calendar.
        const QModelIndex partner = m_window->calendarEventModel()->index(1, 0);
        QCOMPARE(partner.data(Orbic::Services::CalendarEventModel::DetailsRole).toString(),
                 QStringLiteral("Conference ID: 884211"));
        auto* partnerContact = qobject_cast<IContact*>(
            partner.data(Orbic::Services::CalendarEventModel::ContactRole).value<QObject*>());
        QCOMPARE(partnerContact->getProperty(49).toString(), QStringLiteral("+15550150,,884211"));
        QVERIFY(m_window->calendarEventModel()->index(0, 0).data(Orbic::Services::CalendarEventModel::IsVuDevoRole).toBool());

        // The network goes: the room shows its one banner for it.
        QVERIFY(Driver::setSubSessionReconnecting(1, true));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("roomBanner")).size(), 1);
        // Gives the scene time to settle before the screenshot is saved.
        QTest::qWait(200);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("conference_room_window")));

        // The dial pad: the typed number goes into the dial-pad contact and is called.
        WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("roomTab")).at(1));
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("roomDialpad")));
        // The dial pad has twelve keys laid out as 1 to 9 followed by three more keys, with 0 at
        // index 10.
        const QList<QQuickItem*> keys = WindowTest::items(m_window, QStringLiteral("dialpadKey"));
        QCOMPARE(keys.size(), 12);
        // Maps each digit to its key: digit d is at index d - 1, and 0 is at index 10. So 1, 9, 0,
        // 0 click indexes 0, 8, 10, 10, and the typed text is "1900".
        for (int key : {1, 9, 0, 0})
            WindowTest::click(m_window, keys.at(key == 0 ? 10 : key - 1));
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("dialedNumber"))->property("text").toString(),
                 QStringLiteral("1900"));
        QTest::qWait(100);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("conference_room_dialpad")));
        // Earlier calls are cleared so that only the trigger caused by the call button is counted.
        Driver::clearCalls();
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("dialpadCall")));
        // The typed number must be stored in the dial-pad contact before its action is triggered
        // with argument 4.
        QCOMPARE(qobject_cast<IContact*>(m_window->contactForDialpad())->getProperty(20).toString(), QStringLiteral("1900"));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).first().args.first().toInt(), 4);

        // The directory: a name typed finds its match a moment later, whose button calls it (no room to join).
        WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("roomTab")).at(2));
        QQuickItem* field = WindowTest::item(m_window, QStringLiteral("roomSearchField"));
        QVERIFY(field);
        QTRY_VERIFY(field->isVisible());
        // Setting the field's text property starts the search; the match arrives asynchronously,
        // hence the QTRY wait.
        field->setProperty("text", QStringLiteral("archer"));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("roomSearchMatch")).size(), 1);
        QTest::qWait(100);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("conference_room_directory")));
        Driver::clearCalls();
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("roomSearchJoin")));
        // The match's button triggers one action rather than joining a room, since the matched
        // contact offers no room.
        QTRY_COMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).size(), 1);
        // A text that finds nothing says so.
        field->setProperty("text", QStringLiteral("nobody by this name"));
        // A search with no hits shows the search-state item and removes every earlier match.
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("roomSearchState")));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("roomSearchMatch")).size(), 0);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void pollInterval_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("interval");
        // Stored values are in minutes and the expected intervals are in milliseconds: 5 gives 5 ×
        // 60000 = 300000. An absent, zero, negative or non-numeric value falls back to one minute,
        // 60000.
        QTest::newRow("absent") << QVariant() << 60000;
        QTest::newRow("five minutes") << QVariant(5) << 300000;
        QTest::newRow("zero would poll without pause") << QVariant(0) << 60000;
        QTest::newRow("negative") << QVariant(-3) << 60000;
        QTest::newRow("garbage") << QVariant(QStringLiteral("often")) << 60000;
    }

    // The calendar is fetched every "calendarPollInterval" minutes; a value that is no positive number means one.
    void pollInterval()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, interval);
        // An invalid QVariant stands for no stored setting, so nothing is written for the absent
        // row.
        if (stored.isValid())
            Orbic::Settings(Orbic::Settings::ConfRoomSettings).setValue(QStringLiteral("calendarPollInterval"), stored);
        QVERIFY(signInRoom());
        makeWindow();
        QVERIFY(m_window->calendarPollTimer());
        QCOMPARE(m_window->calendarPollTimer()->interval(), interval);
        QVERIFY(m_window->calendarPollTimer()->isActive());
        // A further start replaces the timer instead of adding one.
        QPointer<QTimer> first = m_window->calendarPollTimer();
        m_window->startCalendarEventPollTimer();
        QVERIFY(!first);
        // Exactly one child is the current timer, so a second start leaves no extra timer behind.
        QCOMPARE(m_window->findChildren<QTimer*>().count(m_window->calendarPollTimer()), 1);
    }

    // Each tick of the poll timer fetches the calendar, which answers at the time of its clock: meetings that
    // ended go, the one that runs is marked.
    void pollingFollowsTheClock()
    {
        CalendarDriver::setNow(today(9, 30));
        QVERIFY(signInRoom());
        makeWindow();
        QTRY_COMPARE(subjects(m_window->calendarEventModel()).size(), 3);
        // At 9:30 the first meeting has not started, so it is not marked as in progress.
        QVERIFY(!m_window->calendarEventModel()->index(0, 0).data(Orbic::Services::CalendarEventModel::InProgressRole).toBool());

        // At 13:45, a forced tick must refetch: the design review has ended and drops out, while
        // the partner call, now running, heads the list as in progress.
        CalendarDriver::setNow(today(13, 45));
        const int before = calendar()->fetchCount();
        // Invoking the timer's timeout signal stands in for waiting a full poll interval.
        QVERIFY(QMetaObject::invokeMethod(m_window->calendarPollTimer(), "timeout"));
        QVERIFY(fetched(before));
        QTRY_COMPARE(subjects(m_window->calendarEventModel()), (QStringList{"Partner call", "Quarterly planning"}));
        QVERIFY(m_window->calendarEventModel()->index(0, 0).data(Orbic::Services::CalendarEventModel::InProgressRole).toBool());

        // By 18:00 every meeting of the day is over, so the next tick empties the list.
        CalendarDriver::setNow(today(18, 0));
        QVERIFY(QMetaObject::invokeMethod(m_window->calendarPollTimer(), "timeout"));
        QTRY_COMPARE(m_window->calendarEventModel()->rowCount(), 0);
    }

    // A calendar that fails or answers with garbage leaves an empty list (never meetings of an earlier answer) and
    // the readable meetings of a partly broken answer; a calendar that is not signed in is reported.
    void brokenCalendar()
    {
        CalendarDriver::setNow(today(9, 0));
        QVERIFY(signInRoom());
        makeWindow();
        QTRY_COMPARE(m_window->calendarEventModel()->rowCount(), 3);

        // After a failed fetch the model is emptied at once, rather than keeping the three
        // meetings from the earlier answer.
        CalendarDriver::setFailure(true);
        calendar()->fetchCalendarEvents();
        QTRY_VERIFY(calendar()->hasFetchFailed());
        QCOMPARE(m_window->calendarEventModel()->rowCount(), 0);
        CalendarDriver::setFailure(false);

        // Of these entries, only the two with valid, ordered times survive. The non-objects, the
        // entry without times, the one with hours past 23 and the one whose end comes before its
        // start are dropped. The entry whose subject is an array keeps a blank subject, and an
        // empty body object does not reject Lunch talk.
        CalendarDriver::setAnswer(QJsonArray{1, QStringLiteral("meeting"), QJsonObject{{"subject", "No times"}},
                                             QJsonObject{{"subject", "Late"}, {"start", "25:00"}, {"end", "26:00"}},
                                             QJsonObject{{"subject", "Backwards"}, {"start", "11:00"}, {"end", "10:00"}},
                                             QJsonObject{{"subject", QJsonArray{}}, {"start", "12:00"}, {"end", "12:30"}},
                                             QJsonObject{{"subject", "Lunch talk"}, {"start", "12:30"}, {"end", "13:00"},
                                                         {"body", QJsonObject{}}}});
        calendar()->fetchCalendarEvents();
        QTRY_VERIFY(!calendar()->hasFetchFailed());
        QTRY_COMPARE(subjects(m_window->calendarEventModel()), (QStringList{QString(), "Lunch talk"}));

        // An answer that is an object instead of a list counts as a failed fetch and again leaves
        // no rows.
        CalendarDriver::setAnswer(QJsonObject{{"events", "none"}});
        calendar()->fetchCalendarEvents();
        QTRY_VERIFY(calendar()->hasFetchFailed());
        QCOMPARE(m_window->calendarEventModel()->rowCount(), 0);

        // Losing calendar authentication must flip calendarAuthenticationFailed and emit its
        // change signal exactly once.
        QSignalSpy authentication(m_window.data(), &ConferenceRoomAppWindow::calendarAuthenticationFailedChanged);
        QVERIFY(!m_window->calendarAuthenticationFailed());
        QVERIFY(CalendarDriver::setAuthenticated(calendar(), false));
        QCOMPARE(authentication.count(), 1);
        QVERIFY(m_window->calendarAuthenticationFailed());
    }

    // The calendar learns the room names, short names and detail labels, each English text once followed by its
    // translations; a later session gets the same lists.
    void translationsForTheCalendar()
    {
        QVERIFY(signInRoom());
        makeWindow();
        // The first six detail labels are the English labels in this order; the translations
        // follow them.
        const QStringList labels{"Conference PIN", "Conference ID", "Participant PIN", "Access code", "Pass code", "pc"};
        QCOMPARE(calendar()->roomNames().first(), QStringLiteral("Vu Devo"));
        QCOMPARE(calendar()->shortNames().first(), QStringLiteral("Room"));
        QCOMPARE(calendar()->detailLabels().mid(0, 6), labels);
        // No list may contain a duplicate: the set of its entries must be as large as the list
        // itself.
        for (const QStringList& list : {calendar()->roomNames(), calendar()->shortNames(), calendar()->detailLabels()})
            QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), list.size());
        // Setting up the window sends the translations once; calling collectTranslations again
        // sends a second, identical argument list.
        const QList<Orbic::Testing::Call> first = Driver::calls(QStringLiteral("Orbic::Services::CalendarManager::setTranslations"));
        QCOMPARE(first.size(), 1);
        m_window->collectTranslations();
        const QList<Orbic::Testing::Call> again = Driver::calls(QStringLiteral("Orbic::Services::CalendarManager::setTranslations"));
        QCOMPARE(again.size(), 2);
        QCOMPARE(again.last().args, first.first().args);
    }

    void joinRoom_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("callIfNoJoin");
        QTest::addColumn<bool>("video");
        // Column values are the action type passed to the trigger call; 0 means none was
        // triggered.
        QTest::addColumn<int>("triggered");   // the action triggered, 0 none
        QTest::addColumn<int>("conference");  // the action type of a call to the conference number, 0 none
        QTest::addColumn<bool>("failed");

        // The rows cover four contact kinds: room, conference, number and nothing. number-audio is
        // number with a narrower set of offered actions.
        QTest::newRow("room address: joined") << "room" << true << true << 8 << 0 << false;
        QTest::newRow("room address, without the call fall-back: joined") << "room" << false << true << 8 << 0 << false;
        QTest::newRow("no room, no fall-back: failed") << "number" << false << true << 0 << 0 << true;
        QTest::newRow("conference number with video") << "conference" << true << true << 0 << 6 << false;
        QTest::newRow("conference number without video") << "conference" << true << false << 0 << 4 << false;
        QTest::newRow("number with video: video call") << "number" << true << true << 6 << 0 << false;
        QTest::newRow("number, no video call: call") << "number-audio" << true << true << 4 << 0 << false;
        QTest::newRow("nothing to call: failed") << "nothing" << true << true << 0 << 0 << true;
    }

    // Joining a meeting: its room when the contact offers it; else, when asked, a call to its conference number
    // (video first when the room calls with video) or to the contact; else the failure is reported.
    void joinRoom()
    {
        QFETCH(QString, kind);
        QFETCH(bool, callIfNoJoin);
        QFETCH(bool, video);
        QFETCH(int, triggered);
        QFETCH(int, conference);
        QFETCH(bool, failed);
        // callWithVideo is written into the driver's room data before sign-in, so the session
        // reads it when it opens.
        QJsonObject data = Driver::data();
        QJsonObject room = data.value(QStringLiteral("conferenceRoom")).toObject();
        room.insert(QStringLiteral("callWithVideo"), video);
        data.insert(QStringLiteral("conferenceRoom"), room);
        Driver::setData(data);
        // Offers actions 1 to 5 and 8 but not 6, the action the "number with video" row expects to
        // be triggered.
        if (kind == QLatin1String("number-audio")) {
            Driver::setOfferedActions({1, 2, 3, 4, 5, 8});
            kind = QStringLiteral("number");
        }
        QVERIFY(signInRoom());
        makeWindow();
        IContact* contact = temporaryContact();
        // Each kind fills a single contact field: 58 holds the room address, 49 the conference
        // number and 2 the number. The nothing kind sets no field.
        if (kind == QLatin1String("room"))
            contact->setField(58, QStringLiteral("vudevo_demo%halvor.example@conference.halvor.example"));
        else if (kind == QLatin1String("conference"))
            contact->setField(49, QStringLiteral("+15550150,,884211"));
        else if (kind == QLatin1String("number"))
            contact->setField(2, QStringLiteral("sip:2101@halvor.example"));
        // The spy and clearCalls come before joinRoom, so only this join's signals and driver
        // calls are counted.
        QSignalSpy failures(m_window.data(), &ConferenceRoomAppWindow::failedToJoinRoom);
        Driver::clearCalls();
        m_window->joinRoom(contact, callIfNoJoin);

        const QList<Orbic::Testing::Call> triggers = Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger"));
        // Only the first trigger's first argument, the action type, is compared; with no trigger
        // the comparison is against 0.
        QCOMPARE(triggers.isEmpty() ? 0 : triggers.first().args.first().toInt(), triggered);
        // Calls to a conference number name its field (49); an action's call names none.
        QList<Orbic::Testing::Call> calls;
        for (const Orbic::Testing::Call& call : Driver::calls(QStringLiteral("Orbic::Controllers::CommsSessionController::createCall"))) {
            if (call.args.at(1).toInt() == 49)
                calls << call;
        }
        // Only createCall calls whose second argument is 49 count, and their third argument gives
        // the call type; with none, the value 0 is used.
        QCOMPARE(calls.isEmpty() ? 0 : calls.first().args.at(2).toInt(), conference);
        QCOMPARE(failures.count(), failed ? 1 : 0);
        // Joining with the window itself, an object that is not a contact, must not emit another
        // failure, so the count stays where the row left it.
        m_window->joinRoom(m_window.data(), true);
        QCOMPARE(failures.count(), failed ? 1 : 0);
        // The temporary contact is owned by the test and freed here.
        delete contact;
    }

    // The scene's directory search: the server directory's matches in the published model, a new text replacing
    // the old matches.
    void directorySearch()
    {
        QVERIFY(signInRoom());
        makeWindow();
        QVERIFY(m_window->contactSearch());
        QAbstractItemModel* matches = m_window->contactSearchModel();
        QVERIFY(matches);
        // The tester checks every row insertion and removal as each new search replaces the old
        // matches.
        QAbstractItemModelTester tester(matches, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_window->searchContacts(QStringLiteral("archer"));
        QTRY_COMPARE(matches->rowCount(), 1);
        QCOMPARE(matches->index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Ann Archer"));
        // A phone-number prefix matches two directory entries.
        m_window->searchContacts(QStringLiteral("+1 555 019"));
        QTRY_COMPARE(matches->rowCount(), 2);
        // A text of 10000 opening parentheses must end the search, with searching false, and leave
        // zero matches.
        m_window->searchContacts(QString(10000, QLatin1Char('(')));
        QTRY_VERIFY(!m_window->contactSearch()->property("searching").toBool());
        QCOMPARE(matches->rowCount(), 0);
    }

    void sessionErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // Error codes 1, 2, 3 and 6 each have a fixed message; 4 is unknown and keeps the earlier
        // text, and 0 clears the text.
        QTest::newRow("network") << 1 << "Application is unable to connect to the server. Check your internet "
                                         "connection. If the problem persists please contact your administrator.";
        QTest::newRow("authentication") << 2 << "Unable to sign in because of an authentication issue. Please "
                                                "contact your administrator.";
        QTest::newRow("connection") << 3 << "Connection to server failed. Try again later. If the problem persists "
                                            "please contact your administrator.";
        QTest::newRow("configuration") << 6 << "Configuration error, please contact your administrator.";
        QTest::newRow("unknown keeps the text") << 4 << "KEEP";
        QTest::newRow("none clears it") << 0 << "";
    }

    // The session's errors as the room shows them; every error is announced, an unknown one keeps the text.
    void sessionErrors()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        // No session is needed, since onSessionError is called directly.
        ConferenceRoomAppWindow window(true, false, nullptr);
        // Error 6 first puts the configuration message in place, so the unknown-error row can
        // check that this text is kept.
        window.onSessionError(nullptr, Orbic::Sessions::SessionManagerBase::SignedIn,
                              Orbic::Sessions::SessionManagerBase::Error(6));
        const QString before = window.sessionError();
        QSignalSpy changed(&window, &ConferenceRoomAppWindow::sessionErrorChanged);
        window.onSessionError(nullptr, Orbic::Sessions::SessionManagerBase::Idle,
                              Orbic::Sessions::SessionManagerBase::Error(error));
        // Every call emits the change signal exactly once, even when the text is kept or cleared.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(window.sessionError(), text == QLatin1String("KEEP") ? before : text);

        QSignalSpy device(&window, &ConferenceRoomAppWindow::audioDeviceErrorMessageChanged);
        // Setting the same audio-device message twice emits only one change.
        window.setAudioDeviceErrorMessage(QStringLiteral("Audio Device Error"));
        window.setAudioDeviceErrorMessage(QStringLiteral("Audio Device Error"));
        QCOMPARE(device.count(), 1);
    }

    // No input for the cursor time hides the cursor; a key press keeps it hidden, a mouse move shows it again;
    // another override cursor is left alone.
    void idleCursor()
    {
        ConferenceRoomAppWindow window(true, false, nullptr);
        // The idle timer runs from construction with KCursorTimeout as its interval.
        QVERIFY(window.cursorTimer()->isActive());
        QCOMPARE(window.cursorTimer()->interval(), ConferenceRoomAppWindow::KCursorTimeout);
        // The interval is cut to 30 ms, so the timer fires within the QTRY wait instead of after
        // the full timeout.
        window.cursorTimer()->setInterval(30);
        window.cursorTimer()->start();
        QTRY_VERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

        // A key press does not count as cursor activity: the blank cursor stays.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &key);
        QVERIFY(QGuiApplication::overrideCursor());
        // A mouse move pops the blank cursor and restarts the timer, so the cursor goes blank
        // again after the next 30 ms.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(window.cursorTimer()->isActive());
        QTRY_VERIFY(QGuiApplication::overrideCursor());
        // A button press also brings the cursor back.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QVERIFY(!QGuiApplication::overrideCursor());

        // When another override cursor is already in place, the timer firing must leave it
        // unchanged rather than push a blank one over it.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        window.cursorTimer()->start();
        QTest::qWait(100);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Restoring once empties the stack, which shows the timer added no cursor of its own.
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The room's own images from its branding folder, else the built-in ones.
    void branding()
    {
        // The driver points the branding folder at an empty temporary directory, so the built-in
        // qrc images are returned first.
        QTemporaryDir branding;
        Driver::setConfRoomBrandingPath(branding.path());
        ConferenceRoomAppWindow window(true, false, nullptr);
        QCOMPARE(window.logoPath(), QUrl(QStringLiteral("qrc:/windows/ConferenceRoom/logo.svg")));
        QCOMPARE(window.bgImagePath(), QUrl(QStringLiteral("qrc:/windows/ConferenceRoom/background.jpg")));
        // The getters check the folder on each call. Once an empty theme/background.jpg exists,
        // the same window returns it as a local file URL while the logo stays built-in until its
        // own file appears.
        QVERIFY(QDir(branding.path()).mkpath(QStringLiteral("theme")));
        QFile jpg(branding.path() + QStringLiteral("/theme/background.jpg"));
        QVERIFY(jpg.open(QIODevice::WriteOnly));
        jpg.close();
        QCOMPARE(window.bgImagePath(), QUrl::fromLocalFile(branding.path() + QStringLiteral("/theme/background.jpg")));
        QFile logo(branding.path() + QStringLiteral("/theme/logo.svg"));
        QVERIFY(logo.open(QIODevice::WriteOnly));
        logo.close();
        QCOMPARE(window.logoPath(), QUrl::fromLocalFile(branding.path() + QStringLiteral("/theme/logo.svg")));
        // Without a session the window publishes nothing and polls nothing.
        window.startCalendarEventPollTimer();
        QVERIFY(!window.calendarPollTimer());
        QVERIFY(!window.calendarEventModel());
        window.showCallDebugInfoWindow();
    }
};

// The class is declared in this .cpp file with Q_OBJECT, so the moc output included after the main
// macro supplies its meta-object code.
HARNESS_TEST_MAIN(TestConferenceRoomWindow)
#include "tst_conference_room_window.moc"
