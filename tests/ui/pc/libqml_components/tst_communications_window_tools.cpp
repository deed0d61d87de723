// The communications window's participants and call tools, files and room details over the demo session: the
// participant list in name order with its selection; the panel switches and the consultation call's transfer
// button; every call tool from its button in the scene to the simulated call and back to the button; the moderator
// errors; the hover card's place; dropped, chosen and refused files; sound files played into the call through a
// copy that outlives the request; the scene pictured with its tools and with several parties.

#include "comms_test_support.h"
#include "qt_message_capture.h"
#include "window_test_support.h"

#include "Models/Chat/message_model.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/participant_selection_handler.h"
#include "libqml/components/call_debug_window.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/SecurityClassificationController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/CallToolsDriver.h>
#include <Orbic/Testing/ConferenceDriver.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using CommsTest::Fixture;
using Dialogs::MessageWindow;
using Orbic::Controllers::CommunicationSession;
using Orbic::MediaEngine::CallBasePtr;
using Orbic::Testing::CallToolsDriver;
using Orbic::Testing::CommsDriver;
using Orbic::Testing::ConferenceDriver;
using Orbic::Testing::Driver;
using QML::CommunicationsWindow;

namespace {

// The tests build demo sessions through the fixture, find each session's window through the
// manager, and drive it either by calling its methods or by clicking items in its scene. Results
// are checked in three places: the driver's log of session calls, the message boxes that were
// shown, and scene items looked up by object name. init gives every test a fresh fixture, warning
// capture and temporary directory, and cleanup removes them again. Any Qt warning left at the end
// fails the test. KSession is the prefix under which the driver logs calls to session methods, so
// an operation name appended to it selects one method's record.
const QString KSession = QStringLiteral("Orbic::Controllers::CommunicationSession::");

// The calls of one kind made on the session, with their arguments after the session.
QList<QVariantList> sessionCalls(const QString& operation, CommunicationSession* session)
{
    // Calls keep the order in which the driver recorded them, so callers can compare whole lists,
    // as droppedFiles does for the order of sent files.
    QList<QVariantList> found;
    for (const Orbic::Testing::Call& call : Driver::calls(KSession + operation)) {
        // A logged call without arguments cannot name a session and is skipped. A call whose first
        // argument is another session belongs to a different window, which matters where two
        // sessions are open at once, as in transferWhenThePartyHungUp.
        if (!call.args.isEmpty() && call.args.first().value<QObject*>() == session)
            found.append(call.args.mid(1));
    }
    // The result is empty when the operation was never called on this session, which the tests use
    // to prove that nothing was sent.
    return found;
}

// Reads the participant object stored under item role 321 of column 0 in the given row.
QString participantName(const QAbstractItemModel* model, int row)
{
    // qobject_cast yields null when the role holds no object or an object of another class.
    auto* participant = qobject_cast<Orbic::Data::CommsSessionParticipant*>(
        model->index(row, 0).data(321).value<QObject*>());
    // A row without a participant object reads as an empty name instead of failing.
    return participant ? participant->getName() : QString();
}

// Lists every row's name from top to bottom. Row 0 is the user's own entry in lists that include
// it, so the tests drop it with mid(1).
QStringList participantNames(const QAbstractItemModel* model)
{
    QStringList names;
    // rowCount is read again on every pass, so this helper must not run while the model changes.
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(participantName(model, row));
    return names;
}

// Gives true only if the file opens and every byte is written. Because of &&, nothing is written
// when open fails.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Empty content writes 0 bytes, which equals the size 0, so the result is true and an empty
    // file is left behind. Tests rely on this to create empty.txt and empty.wav.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file of `size` bytes that takes no room on the disk (a hole).
bool sparseFile(const QString& path, qint64 size)
{
    // An existing file at the path is truncated first, because the file is opened with WriteOnly.
    QFile file(path);
    // resize sets the length to `size` without writing data. The result is false if either the
    // open or the resize fails.
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace

// Each private slot is one test. Slots ending in _data feed rows to the slot of the same name
// without that suffix.
class TestCommunicationsWindowTools : public Harness::TestCase
{
    Q_OBJECT

    Fixture m_fixture;
    // Created anew in init after the fixture is ready, so warnings raised during fixture setup are
    // not collected.
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;
    // Each test, and each data row, gets its own directory, so file names such as a.txt or big.iso
    // never meet leftovers from an earlier run.
    std::unique_ptr<QTemporaryDir> m_files;

    // Returns the window the manager holds for the session. shown() treats a null result as "no
    // window".
    CommunicationsWindow* windowOf(CommunicationSession* session) const
    {
        return m_fixture.manager()->findWindow(session);
    }

    // A one-to-one call with Ben (in a call unless `state` says otherwise), its window shown.
    CommunicationSession* callWithBen(int state = CallBasePtr::InACall, unsigned flags = 2)
    {
        // Fields not set here keep SessionSetup's defaults. contactId and participants both name
        // Ben, so the session is one-to-one with him.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ben;
        setup.flags = flags;
        setup.callState = state;
        setup.participants = {CommsTest::Ben};
        // The default flags value 2 is kept as it stands. Tests that need a chat pass their own
        // setup instead, as chosenFileGoesToTheChat does.
        return m_fixture.session(setup);
    }

    // Brings the window on screen so that scene items exist to be found and clicked. It returns
    // null, without showing anything, when the session has no window.
    CommunicationsWindow* shown(CommunicationSession* session)
    {
        CommunicationsWindow* window = windowOf(session);
        if (!window)
            return nullptr;
        // The call is activated before the window is shown, so the first frame already has the
        // call's tools.
        window->ActivateCall();
        window->showAndActivate();
        // Waiting for exposure keeps later item lookups and clicks from running against a window
        // that is not yet mapped.
        QTest::qWaitForWindowExposed(window);
        return window;
    }

    // Titles of every box shown so far in the test, in the order they appeared. Tests compare
    // whole lists to prove that exactly one box, or a given sequence of boxes, came up.
    QStringList boxTitles() const
    {
        QStringList titles;
        for (const MessageWindow::Testing::Shown& shown : MessageWindow::Testing::shownBoxes())
            titles.append(shown.title);
        return titles;
    }

    // Absolute path of `name` inside this test's temporary directory. The file itself is not
    // created.
    QString path(const QString& name) const { return m_files->filePath(name); }

private slots:
    // The engine is set up once for all tests. Everything per test happens in init.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        // The base class's init runs first, and its cleanup runs last in cleanup, so the harness
        // brackets every test.
        Harness::TestCase::init();
        // If the fixture cannot be set up, the test stops here, before any capture or directory
        // exists.
        QVERIFY(m_fixture.setUp());
        m_warnings = std::make_unique<TestSupport::QtWarningCapture>();
        m_files = std::make_unique<QTemporaryDir>();
        // QTemporaryDir is invalid when the directory could not be created. Every file helper
        // would then write to a bad path.
        QVERIFY(m_files->isValid());
        // The sort key is cleared before every test, because
        // participantsInNameOrderWithTheUserFirst switches it to "last name" and the setting would
        // otherwise carry over.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/sort"), QString());
    }

    void cleanup()
    {
        // This one X11 error text is removed from the capture, so it alone does not fail a test.
        m_warnings->take(QStringLiteral("XCB error: 8 (BadMatch)"));
        // The list is copied before the capture is destroyed, so warnings raised during teardown
        // are not counted.
        const QStringList warnings = m_warnings->warnings();
        m_warnings.reset();
        // The fixture is torn down before the directory is removed, so sessions holding files in
        // it are gone first.
        m_fixture.tearDown();
        m_files.reset();
        Harness::TestCase::cleanup();
        // The check comes last because a failing QVERIFY2 returns from the function, and putting
        // it earlier would skip the teardown above. On failure it prints every collected warning,
        // one per line.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // ---- participants -------------------------------------------------------------------------------------------

    void participantsInNameOrderWithTheUserFirst()
    {
        // A group session with three named contacts plus the user's own participant, listed out of
        // name order on purpose (Dev, Ann, Cara).
        Orbic::Testing::SessionSetup setup;
        setup.flags = 2 | 8;
        setup.group = true;
        setup.participants = {CommsTest::Dev, CommsTest::Ann, CommsTest::Cara};
        setup.withOwnParticipant = true;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        QAbstractItemModel* list = window->participantsList();
        QVERIFY(list);
        // The tester watches the model for the rest of the test and reports any broken model rule,
        // such as wrong row signals during the inserts, removals and reorder below, as a QtTest
        // failure.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // 4 rows: the user's own entry plus the three contacts.
        QCOMPARE(list->rowCount(), 4);
        // The own entry's name is kept so the test can check that it stays in row 0 after the sort
        // key changes.
        const QString own = participantName(list, 0);
        QCOMPARE(participantNames(list).mid(1), (QStringList{"Ann Archer", "Cara Cole", "Dev Dane"}));

        // Arrivals and departures keep the order; so does a change of the name order.
        Driver::addParticipant(session, CommsTest::Ben);
        // QTRY is needed because the arrival reaches the list asynchronously. Ben is expected
        // between Ann and Cara, not at the end.
        QTRY_COMPARE(participantNames(list).mid(1), (QStringList{"Ann Archer", "Ben Brook", "Cara Cole", "Dev Dane"}));
        // Participants are removed by their contact id written as text.
        QVERIFY(ConferenceDriver::removeParticipant(session, QString::number(CommsTest::Cara)));
        // With Cara gone, the remaining contacts keep their order.
        QTRY_COMPARE(participantNames(list).mid(1), (QStringList{"Ann Archer", "Ben Brook", "Dev Dane"}));
        // Ann's last name becomes Zed, while the names shown stay "Ann Archer", so only the sort
        // key moves her.
        m_fixture.store()->getContact(CommsTest::Ann)->setField(Orbic::Contacts::Properties::LastName, QStringLiteral("Zed"));
        // With the key "last name", the order becomes Brook, Dane, Zed: Ben, Dev, Ann.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/sort"), QStringLiteral("last name"));
        QSignalSpy ownName(window, &CommunicationsWindow::ownNameChanged);
        // Calling this directly stands in for the settings change signal. It is expected to emit
        // ownNameChanged exactly once.
        window->primarySortFieldChanged();
        QCOMPARE(ownName.count(), 1);
        // The own entry stays in row 0 whatever the key.
        QCOMPARE(participantName(list, 0), own);
        QCOMPARE(participantNames(list).mid(1), (QStringList{"Ben Brook", "Dev Dane", "Ann Archer"}));

        // Selection by the scene's handler.
        Utils::ParticipantSelectionHandler* handler = window->participantSelectionHandler();
        // The handler is the one the scene uses, so rows are indexed as the list shows them,
        // including row 0.
        QVERIFY(handler);
        // After the reorder, row 1 is Ben. The plain select with modifier 0 starts a new
        // selection.
        handler->select(1, 0);
        // With Control, row 3 (Ann) is added rather than replacing Ben, giving two selected
        // participants.
        handler->select(3, Qt::ControlModifier);
        const QList<QObject*> selected = handler->selectionAsParticipantsList();
        QCOMPARE(selected.size(), 2);
        // Ben comes first in the selection list.
        QCOMPARE(qobject_cast<Orbic::Data::CommsSessionParticipant*>(selected.at(0))->getName(), QStringLiteral("Ben Brook"));
    }

    void sameListAttachesOnce()
    {
        // Setting the list the window already shows must not emit participantsChanged.
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        // The spy starts after the window was built, so only changes made here are counted.
        QSignalSpy changed(window, &CommunicationsWindow::participantsChanged);
        window->setParticipants(session->getParticipants());
        // A repeated set of the same list is expected to emit nothing either.
        window->setParticipants(session->getParticipants());
        QCOMPARE(changed.count(), 0);
        // Parented to the window, so the list is deleted together with it.
        auto* other = new Orbic::Models::CommsSessionParticipants(window);
        window->setParticipants(other);
        // A different list emits exactly once.
        QCOMPARE(changed.count(), 1);
        // The selection handler must follow the switch and select on the list the window now
        // exposes.
        QCOMPARE(window->participantSelectionHandler()->model(), window->participantsList());
    }

    // ---- moderator errors ---------------------------------------------------------------------------------------

    void meetMeErrorTexts_data()
    {
        // Each error code maps to one text. The last row's code 9 has no text of its own.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("dismiss") << 0 << "Dismiss participant failed";
        QTest::newRow("lock") << 1 << "Lock conference failed";
        QTest::newRow("unlock") << 2 << "Unlock conference failed";
        QTest::newRow("mute") << 3 << "Mute participant failed";
        QTest::newRow("unmute") << 4 << "Unmute participant failed";
        QTest::newRow("unknown") << 9 << "";
    }

    void meetMeErrorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // The session setup alone gives a window. It does not have to be shown for these calls.
        CommunicationsWindow* window = windowOf(callWithBen());
        QSignalSpy changed(window, &CommunicationsWindow::meetMeErrorChanged);
        // The same code is delivered twice.
        window->onMeetMeErrorReceived(Orbic::VuDevo::MeetMeErrorType(code));
        window->onMeetMeErrorReceived(Orbic::VuDevo::MeetMeErrorType(code));
        // Both deliveries emit meetMeErrorChanged, even though the text does not change between
        // them.
        QCOMPARE(changed.count(), 2);
        // Code 9 gives an empty text, so the window stays without a message for codes it does not
        // know.
        QCOMPARE(window->meetMeError(), text);
        // Writing the property with any text clears the error. This is the route the scene's close
        // button takes.
        window->setProperty("meetMeError", QStringLiteral("anything"));
        QCOMPARE(window->meetMeError(), QString());
        // The clearing write counts as the third change.
        QCOMPARE(changed.count(), 3);
    }

    // Only a moderator hears of refused commands: the owner of a Vu Devo room, or the owner of any session where
    // the service lets owners moderate.
    void meetMeErrorsReachOnlyModerators_data()
    {
        // Each row combines the three conditions with whether the error is expected to reach the
        // window.
        QTest::addColumn<bool>("ownVuDevo");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("ownersModerate");
        QTest::addColumn<bool>("heard");
        QTest::newRow("own room") << true << false << false << true;
        QTest::newRow("owner, owners moderate") << false << true << true << true;
        QTest::newRow("owner only") << false << true << false << false;
        QTest::newRow("participant") << false << false << true << false;
    }

    void meetMeErrorsReachOnlyModerators()
    {
        QFETCH(bool, ownVuDevo);
        QFETCH(bool, owner);
        QFETCH(bool, ownersModerate);
        QFETCH(bool, heard);
        // Config value 83 is set before the session is created, so the window starts with it in
        // place.
        Driver::setSessionConfigValue(83, ownersModerate);
        Orbic::Testing::SessionSetup setup;
        setup.flags = 2 | 8;
        setup.group = true;
        // vuDevo and ownVuDevo are set together, so the "own room" row is an owned Vu Devo
        // session.
        setup.vuDevo = ownVuDevo;
        setup.ownVuDevo = ownVuDevo;
        setup.sessionOwner = owner;
        setup.participants = {CommsTest::Ann, CommsTest::Ben};
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(window);
        // The error comes from the session's side, not from a direct window call, so the moderator
        // filter is applied on the way in.
        QVERIFY(CallToolsDriver::raiseMeetMeError(session, Orbic::VuDevo::MuteFailed));
        // A moderator sees a non-empty text, and anyone else sees none.
        QCOMPARE(window->meetMeError().isEmpty(), !heard);
    }

    // ---- panels -------------------------------------------------------------------------------------------------

    void closingThePanelsTellsOnlyWhatChanged_data()
    {
        // Each row opens some of the three panels and then checks which visibility signals the
        // close sends.
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<bool>("park");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("add") << true << false << false;
        QTest::newRow("transfer") << false << true << false;
        QTest::newRow("park and add") << true << false << true;
        QTest::newRow("all") << true << true << true;
    }

    void closingThePanelsTellsOnlyWhatChanged()
    {
        QFETCH(bool, add);
        QFETCH(bool, transfer);
        QFETCH(bool, park);
        CommunicationsWindow* window = windowOf(callWithBen());
        // Panels are opened before the spies exist, so only the close is counted.
        if (add)
            window->addParticipantsTriggered();
        if (transfer)
            window->transferCallTriggered();
        if (park)
            window->callParkTriggered();
        QSignalSpy addSpy(window, &CommunicationsWindow::addParticipantsVisibleChanged);
        QSignalSpy transferSpy(window, &CommunicationsWindow::callTransferVisibleChanged);
        QSignalSpy parkSpy(window, &CommunicationsWindow::callParkVisibleChanged);
        // A single close shuts every panel. Each signal fires once if its panel was open and not
        // at all otherwise, so the "none" row expects three zero counts.
        window->closeContactList();
        QCOMPARE(addSpy.count(), add ? 1 : 0);
        QCOMPARE(transferSpy.count(), transfer ? 1 : 0);
        QCOMPARE(parkSpy.count(), park ? 1 : 0);
        // Whatever was open before, all three panels end closed.
        QVERIFY(!window->addParticipantsVisible() && !window->callTransferVisible() && !window->callParkVisible());
    }

    void consultationCallShowsTheTransferButton_data()
    {
        // associated says whether the consultation call has a first call to transfer to, and state
        // is the call state the row name describes.
        QTest::addColumn<bool>("associated");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("shown");
        // The button shows in a call, on hold, and when held by the peer. The rows expect it
        // hidden when both sides hold, while calling, and without a first call.
        QTest::newRow("in a call") << true << 3 << true;
        QTest::newRow("on hold") << true << 7 << true;
        QTest::newRow("held by the peer") << true << 8 << true;
        QTest::newRow("held by both") << true << 9 << false;
        QTest::newRow("calling") << true << 1 << false;
        QTest::newRow("no first call") << false << 3 << false;
    }

    void consultationCallShowsTheTransferButton()
    {
        QFETCH(bool, associated);
        QFETCH(int, state);
        QFETCH(bool, shown);
        // The call starts in the Calling state, so the button is hidden before any row's state
        // applies.
        CommunicationSession* session = callWithBen(CallBasePtr::Calling);
        CommunicationsWindow* window = this->shown(session);
        QVERIFY(window);
        QVERIFY(!window->callTransferButtonVisible());
        // The associated call is set before the state change, so the button is judged with both in
        // place.
        CommsDriver::setAssociatedFirstCall(session, associated);
        Driver::setCallState(session, state);
        // The property and the item in the scene are checked separately. The item is expected to
        // exist exactly when the property is true.
        QTRY_COMPARE(window->callTransferButtonVisible(), shown);
        QCOMPARE(WindowTest::item(window, QStringLiteral("completeTransferButton")) != nullptr, shown);
        // The call going takes the button with it.
        Driver::endCall(session);
        // Ending the call hides the button whatever state the row set.
        QTRY_VERIFY(!window->callTransferButtonVisible());
    }

    // ---- the call tools, from their buttons to the call ---------------------------------------------------------

    // The panels pick a target (a contact found by name, or what was typed) and hand the call over to it.
    void panelsActOnTheCall_data()
    {
        // tool is the button's object name, typed is the search text, pickMatch decides between
        // clicking the single match and the go button, and operation with arguments is what the
        // session must receive.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pickMatch");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("arguments");
        // The spaces around the number are expected to be trimmed off before it is sent.
        QTest::newRow("transfer to a number") << "callTransferToolButton" << " 2044 " << false << "transferCall"
                                              << QVariantList{"2044"};
        // Typing "cara" finds one contact, and the transfer goes to that contact's number, not to
        // the typed text.
        QTest::newRow("transfer to a contact") << "callTransferToolButton" << "cara" << true << "transferCall"
                                               << QVariantList{"+1 555 0103"};
        QTest::newRow("park at a number") << "callParkToolButton" << "7001" << false << "parkCall"
                                          << QVariantList{"7001"};
        // An empty search sent with go parks with an empty target.
        QTest::newRow("park on the own line") << "callParkToolButton" << "" << false << "parkCall"
                                              << QVariantList{""};
        // Adding a contact sends two arguments: the contact id as text and the number.
        QTest::newRow("add a contact") << "addParticipantToolButton" << "dev" << true << "addParticipants"
                                       << QVariantList{"104", "+1 555 0104"};
    }

    void panelsActOnTheCall()
    {
        QFETCH(QString, tool);
        QFETCH(QString, typed);
        QFETCH(bool, pickMatch);
        QFETCH(QString, operation);
        QFETCH(QVariantList, arguments);
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = shown(session);
        QVERIFY(window);
        QQuickItem* button = WindowTest::item(window, tool);
        QVERIFY(button);
        // Clicking the tool button opens the shared target panel. The same panel serves transfer,
        // park and add.
        WindowTest::click(window, button);
        QQuickItem* panel = WindowTest::item(window, QStringLiteral("callTargetPanel"));
        // The panel may appear only after the click is processed, hence QTRY.
        QTRY_VERIFY(panel = WindowTest::item(window, QStringLiteral("callTargetPanel")));
        QQuickItem* search = WindowTest::item(window, QStringLiteral("callTargetSearch"));
        QVERIFY(search);
        // Setting the text property stands in for typing.
        search->setProperty("text", typed);
        if (pickMatch) {
            QTRY_VERIFY(WindowTest::item(window, QStringLiteral("callTargetMatch")));
            // Exactly one match must exist, so the click cannot pick the wrong contact.
            QCOMPARE(WindowTest::items(window, QStringLiteral("callTargetMatch")).size(), 1);
            WindowTest::click(window, WindowTest::item(window, QStringLiteral("callTargetMatch")));
        } else {
            WindowTest::click(window, WindowTest::item(window, QStringLiteral("callTargetGo")));
        }
        // The session call arrives asynchronously. Exactly one must be logged.
        QTRY_COMPARE(sessionCalls(operation, session).size(), 1);
        QCOMPARE(sessionCalls(operation, session).first(), arguments);
        // The panel closed; what the server did comes back to the scene.
        QVERIFY(!window->callTransferVisible() && !window->callParkVisible() && !window->addParticipantsVisible());
        // Adding keeps the call, so the participants pane appears. A transfer or park ends the
        // call and takes the tools bar away.
        if (operation == QLatin1String("addParticipants")) {
            QTRY_VERIFY(WindowTest::item(window, QStringLiteral("participantsPane")));
        } else {
            QTRY_VERIFY(!session->getCall());
            QTRY_VERIFY(!WindowTest::item(window, QStringLiteral("callToolsBar")));
        }
    }

    // A transfer whose other party hung up meanwhile hands nothing over and says so.
    void transferWhenThePartyHungUp_data()
    {
        QTest::addColumn<bool>("firstCallEnded");
        QTest::newRow("the first call ended") << true;
        QTest::newRow("the consulted party hung up") << false;
    }

    void transferWhenThePartyHungUp()
    {
        QFETCH(bool, firstCallEnded);
        // The first call is on hold, as it would be while the user consults another party.
        CommunicationSession* first = callWithBen(CallBasePtr::OnHold);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Cara;
        setup.flags = 2;
        setup.associatedFirstCall = true;
        // The consultation is a second session with Cara that knows it has an associated first
        // call.
        CommunicationSession* consultation = m_fixture.session(setup);
        // The consultation is linked to the first session. The second argument, false, is passed
        // as it stands.
        consultation->setCallTransferAssociatedSession(first, false);
        CommunicationsWindow* window = shown(consultation);
        QVERIFY(window);
        // The complete-transfer button must be on screen before the line drops.
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("completeTransferButton")));
        QQuickItem* button = WindowTest::item(window, QStringLiteral("completeTransferButton"));
        // The line drops while the button is still on the screen (or just as it is clicked).
        if (firstCallEnded) {
            // In this row the first call ends before the click, while the button is still shown.
            Driver::endCall(first);
            WindowTest::click(window, button);
        } else {
            // In this row the consultation drops, and the transfer is asked for directly instead
            // of by click.
            Driver::setCallState(consultation, CallBasePtr::Disconnected);
            window->transferToFirstCall();
        }
        // Either way exactly one box is shown, and no transferCall is logged on either session.
        QTRY_COMPARE(boxTitles(), QStringList{QStringLiteral("Call Not Transferred")});
        QVERIFY(sessionCalls(QStringLiteral("transferCall"), consultation).isEmpty());
        QVERIFY(sessionCalls(QStringLiteral("transferCall"), first).isEmpty());
    }

    void transferAndParkOfAGoneCall()
    {
        // The window is never shown, so these tool methods are exercised without the scene.
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = windowOf(session);
        // Park asked while the call is up, answered after it ended.
        window->parkCallAt(QStringLiteral("7001"));
        Driver::endCall(session);
        // The call ends before the park is answered, which is reported as a failed park.
        QTRY_COMPARE(boxTitles(), QStringList{QStringLiteral("Call Not Parked")});
        // With the call gone nothing more is sent.
        window->transferCallTo(QStringLiteral("2044"));
        window->parkCallAt(QStringLiteral("7002"));
        // The boxes pile up in order: the failed park, then one for each later request.
        QCOMPARE(boxTitles(), (QStringList{"Call Not Parked", "Call Not Transferred", "Call Not Parked"}));
        QCOMPARE(sessionCalls(QStringLiteral("transferCall"), session).size(), 0);
        // Only the park sent while the call was up reached the session, and nothing after the end
        // was sent.
        QCOMPARE(sessionCalls(QStringLiteral("parkCall"), session).size(), 1);
    }

    void recordingFromTheButtons_data()
    {
        // mode is the record mode the row name describes, and withStop says whether a stop button
        // is expected beside the record button.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withStop");
        QTest::newRow("on demand with start and stop") << 5 << true;
        QTest::newRow("on demand") << 4 << false;
        QTest::newRow("always") << 3 << false;
    }

    void recordingFromTheButtons()
    {
        QFETCH(int, mode);
        QFETCH(bool, withStop);
        CommunicationSession* session = callWithBen();
        // The mode is set before the window is shown, so the tools bar is built with it.
        QVERIFY(CallToolsDriver::setCallRecordMode(session, mode));
        CommunicationsWindow* window = shown(session);
        QVERIFY(window);
        QQuickItem* record = WindowTest::item(window, QStringLiteral("callRecordToolButton"));
        QVERIFY(record);
        // Before recording, the button reads "Record".
        QCOMPARE(record->property("text").toString(), QStringLiteral("Record"));
        WindowTest::click(window, record);
        // The first click starts recording on the call itself, and the button follows with "Pause
        // Rec." and the active state.
        QTRY_COMPARE(session->getCall()->getCallRecordingState(), int(CallBasePtr::CRS_RECORDING));
        QTRY_COMPARE(record->property("text").toString(), QStringLiteral("Pause Rec."));
        QVERIFY(record->property("active").toBool());
        // Only mode 5 (on demand with start and stop) adds the separate stop button.
        QCOMPARE(WindowTest::item(window, QStringLiteral("callRecordStopToolButton")) != nullptr, withStop);
        WindowTest::click(window, record);
        // A second click pauses, and the label turns to "Resume Rec.". Both clicks go to the
        // session as callRecordClicked.
        QTRY_COMPARE(record->property("text").toString(), QStringLiteral("Resume Rec."));
        QCOMPARE(sessionCalls(QStringLiteral("callRecordClicked"), session).size(), 2);
        if (withStop) {
            WindowTest::click(window, WindowTest::item(window, QStringLiteral("callRecordStopToolButton")));
            // Stop returns the label to "Record" and takes the stop button away again.
            QTRY_COMPARE(record->property("text").toString(), QStringLiteral("Record"));
            QVERIFY(!WindowTest::item(window, QStringLiteral("callRecordStopToolButton")));
        }
        // On hold the call cannot be recorded from here.
        Driver::setCallState(session, CallBasePtr::OnHold);
        // Putting the call on hold disables the button rather than hiding it.
        QTRY_VERIFY(!record->property("enabled").toBool());
    }

    void recordingNotOfferedWhereTheServiceRecordsByItself()
    {
        CommunicationSession* session = callWithBen();
        // With mode 1 the tools bar is built but has no record button.
        QVERIFY(CallToolsDriver::setCallRecordMode(session, 1));
        CommunicationsWindow* window = shown(session);
        QVERIFY(WindowTest::item(window, QStringLiteral("callToolsBar")));
        QVERIFY(!WindowTest::item(window, QStringLiteral("callRecordToolButton")));
    }

    void securityClassificationComesBack()
    {
        // The three arguments are the levels offered, the starting level and the levels the server
        // refuses.
        QVERIFY(ConferenceDriver::setSecurityClassifications(m_fixture.session(), {"Unclassified", "Restricted", "Secret"},
                                                             QStringLiteral("Unclassified"), {"Secret"}));
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = shown(session);
        QQuickItem* box = WindowTest::item(window, QStringLiteral("callClassificationBox"));
        QVERIFY(box);
        // Index 0 matches the starting level "Unclassified".
        QCOMPARE(box->property("currentIndex").toInt(), 0);
        window->setCallClassification(QStringLiteral("Restricted"));
        // The box moves to index 1 only once the call's level has come back as "Restricted", and
        // the session then reports the same level.
        QTRY_COMPARE(box->property("currentIndex").toInt(), 1);
        QTRY_COMPARE(session->getCurrentCallSecurityClassification(), QStringLiteral("Restricted"));
        // A level the server refuses leaves the call's level as it was.
        window->setCallClassification(QStringLiteral("Secret"));
        // A refusal gives no change to wait for, so the test pauses a fixed 50 ms and checks that
        // the index stays at 1.
        QTest::qWait(50);
        QCOMPARE(box->property("currentIndex").toInt(), 1);
        // A menu entry without data sends its text.
        Utils::Menu::MenuItem item(QStringLiteral("Unclassified"), nullptr, 4);
        window->callClassificationsMenuTriggered(&item);
        // Passing null is expected to change nothing. The index ends at 0 only because of the
        // "Unclassified" entry sent just before.
        window->callClassificationsMenuTriggered(nullptr);
        QTRY_COMPARE(box->property("currentIndex").toInt(), 0);
    }

    void callDebugWindowOncePerWindow_data()
    {
        // type is the call type, and opens says whether a debug window is expected at all.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("opens");
        QTest::newRow("audio") << int(CallBasePtr::Audio) << true;
        QTest::newRow("video") << int(CallBasePtr::Video) << true;
        // The two Vexa call types get no debug window.
        QTest::newRow("from the phone") << int(CallBasePtr::Vexa) << false;
        QTest::newRow("conference from the phone") << int(CallBasePtr::VexaConference) << false;
    }

    void callDebugWindowOncePerWindow()
    {
        QFETCH(int, type);
        QFETCH(bool, opens);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ben;
        setup.flags = 2;
        setup.callType = type;
        CommunicationSession* session = m_fixture.session(setup);
        // QPointer turns null when the window is deleted, which the end of the session is expected
        // to do.
        QPointer<CommunicationsWindow> window = windowOf(session);
        window->showCallDebugInfoWindow();
        QPointer<QML::CallDebugWindow> debug = window->callDebugWindow();
        // For Vexa types the debug window stays null.
        QCOMPARE(!debug.isNull(), opens);
        window->showCallDebugInfoWindow();
        // A second request returns the same debug window, or the same null, instead of creating a
        // new one.
        QCOMPARE(window->callDebugWindow(), debug.data());
        if (!opens)
            return;
        // QTRY_VERIFY is used because the debug window may become visible only after the event
        // loop runs.
        QTRY_VERIFY(debug->isVisible());
        // It closes with the communications window.
        Driver::endCommunicationSession(session);
        // Ending the session deletes the communications window.
        QTRY_VERIFY(window.isNull());
        // The debug window is accepted either deleted or hidden.
        QTRY_VERIFY(debug.isNull() || !debug->isVisible());
        // If the debug window was already deleted, data() is null and delete does nothing.
        // Otherwise this frees it before the next test.
        delete debug.data();
    }

    void preferencesOpenAtTheDialInNumber()
    {
        CommunicationsWindow* window = windowOf(callWithBen());
        // The three enums are registered so the string-based spy below can record the signal's
        // arguments.
        qRegisterMetaType<Utils::Settings::SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
        qRegisterMetaType<Utils::Settings::SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
        qRegisterMetaType<Utils::Settings::SettingsItemTextId::Value>("Utils::Settings::SettingsItemTextId::Value");
        // The signal is emitted by the manager, not by the window. The window asks the manager to
        // open preferences.
        QSignalSpy asked(m_fixture.manager(), SIGNAL(openPreferences(Utils::Settings::SettingsPageType::Value,
                                                                     Utils::Settings::SettingsSectionType::Value,
                                                                     Utils::Settings::SettingsItemTextId::Value)));
        // isValid is false if the signature does not match a signal of the manager, and the counts
        // below would then say nothing.
        QVERIFY(asked.isValid());
        window->openPreferences();
        QCOMPARE(asked.count(), 1);
        // The three values are checked as they stand, in argument order: page, section and item.
        QCOMPARE(asked.first().at(0).toInt(), 7);
        QCOMPARE(asked.first().at(1).toInt(), 18);
        QCOMPARE(asked.first().at(2).toInt(), 130);
    }

    void hoverCardPlace_data()
    {
        // cursor is where the pointer is, area is the screen the card must stay on, and place is
        // the card's expected top-left corner for a card of 200 by 120.
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("place");
        const QRect first(0, 0, 1600, 1000);
        const QRect second(1600, 0, 1280, 1024);
        // With room, the card sits 5 pixels right of the cursor at the same height: 100 + 5 = 105.
        QTest::newRow("room on both sides") << QPoint(100, 100) << first << QPoint(105, 100);
        // 1500 + 5 + 200 = 1705 passes the right edge at 1600, so the card flips to the left: 1500
        // − 200 − 5 = 1295.
        QTest::newRow("near the right edge") << QPoint(1500, 100) << first << QPoint(1500 - 200 - 5, 100);
        // 950 + 120 = 1070 passes the bottom at 1000, so the card is raised by its height: 950 −
        // 120 = 830, while x keeps the +5.
        QTest::newRow("near the bottom") << QPoint(100, 950) << first << QPoint(105, 950 - 120);
        // Both limits are passed, so x becomes 1590 − 205 = 1385 and y becomes 990 − 120 = 870.
        QTest::newRow("in the corner") << QPoint(1590, 990) << first << QPoint(1590 - 205, 990 - 120);
        QTest::newRow("second screen, room") << QPoint(1700, 100) << second << QPoint(1705, 100);
        // The second screen starts at x 1600 and ends at 2880. 2800 + 205 = 3005 passes its edge,
        // so x becomes 2595.
        QTest::newRow("second screen, right edge") << QPoint(2800, 100) << second << QPoint(2800 - 205, 100);
        // 1395 + 5 + 200 = 1600 and 880 + 120 = 1000 land exactly on the edges, and the card is
        // expected to stay at (1400, 880).
        QTest::newRow("just fits") << QPoint(1395, 880) << first << QPoint(1400, 880);
    }

    void hoverCardPlace()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QRect, area);
        QFETCH(QPoint, place);
        // The method is static, so no window is needed for this test.
        QCOMPARE(CommunicationsWindow::participantMouseOverPosition(cursor, area, QSize(200, 120)), place);
    }

    void hoverCardOnlyInTheFocusWindow()
    {
        Orbic::Testing::SessionSetup setup;
        setup.flags = 2 | 8;
        setup.group = true;
        setup.participants = {CommsTest::Ann, CommsTest::Ben};
        CommunicationsWindow* window = windowOf(m_fixture.session(setup));
        // Row 0's participant object, read through the same role as in the helpers.
        const QVariant participant = window->participantsList()->index(0, 0).data(321);
        // The window itself is passed instead of a participant, and no card is expected.
        window->showParticipantMouseOver(QVariant::fromValue<QObject*>(window));
        QVERIFY(!window->participantMouseOver());
        if (QGuiApplication::focusWindow() != window)
            window->showParticipantMouseOver(participant);
        QCOMPARE(window->participantMouseOver() != nullptr, QGuiApplication::focusWindow() == window);
        window->hideParticipantMouseOver();
        // Hiding removes the card.
        QVERIFY(!window->participantMouseOver());
    }

    // ---- files --------------------------------------------------------------------------------------------------

    // Files dropped on the window: sent in order; refused by extension with one line in the chat, or as no file
    // that can be sent with one box naming them.
    void droppedFiles_data()
    {
        // names are what is dropped, sent is the file names expected in fileDropped calls in
        // order, extensionLines is the number of chat lines added, and box says whether the "Files
        // Not Sent" box is expected.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("extensionLines");
        QTest::addColumn<bool>("box");
        // The .EXE file is refused by extension with one chat line and no box, and the two others
        // are still sent in their order.
        QTest::newRow("one forbidden of three") << QStringList{"a.txt", "setup.EXE", "b.pdf"}
                                                << QStringList{"a.txt", "b.pdf"} << 1 << false;
        QTest::newRow("all accepted") << QStringList{"a.txt", "b.pdf"} << QStringList{"a.txt", "b.pdf"} << 0 << false;
        // A folder cannot be sent and brings the box. The file dropped with it is still sent.
        QTest::newRow("a folder") << QStringList{"folder/", "a.txt"} << QStringList{"a.txt"} << 0 << true;
        QTest::newRow("an empty file") << QStringList{"empty.txt"} << QStringList{} << 0 << true;
        // A line break in the name does not stop the file from being sent.
        QTest::newRow("a name with line breaks") << QStringList{"two\nlines.txt"} << QStringList{"two\nlines.txt"} << 0
                                                 << false;
        // A sparse file of 4 GB, 4294967296 bytes, one more than an unsigned 32-bit value holds.
        // Without a configured limit it is sent.
        QTest::newRow("a file of 4 GB") << QStringList{"big.iso"} << QStringList{"big.iso"} << 0 << false;
        QTest::newRow("missing") << QStringList{"gone.txt"} << QStringList{} << 0 << true;
        // A web URL is not a local file and brings the box.
        QTest::newRow("not local") << QStringList{"https://example.com/a.txt"} << QStringList{} << 0 << true;
    }

    void droppedFiles()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sent);
        QFETCH(int, extensionLines);
        QFETCH(bool, box);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ben;
        // flags 1 is used as it stands. The message model is waited for below, since extension
        // lines are counted in it.
        setup.flags = 1;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QTRY_VERIFY(window->messageModel());
        // Rows are counted from here, so lines already in the chat are not counted.
        const int rowsBefore = window->messageModel()->rowCount();

        QList<QUrl> urls;
        for (const QString& name : names) {
            // Web URLs go in unchanged. No file is created for them.
            if (name.startsWith(QLatin1String("https:"))) {
                urls.append(QUrl(name));
                continue;
            }
            // A trailing "/" marks a folder, created without the slash.
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(m_files->path()).mkdir(name.chopped(1)));
            else if (name == QLatin1String("empty.txt"))
                QVERIFY(writeFile(path(name), QByteArray()));
            else if (name == QLatin1String("big.iso"))
                QVERIFY(sparseFile(path(name), 4LL * 1024 * 1024 * 1024));
            else if (name != QLatin1String("gone.txt"))
                QVERIFY(writeFile(path(name), "content"));
            // A "gone.txt" URL is still added, although no file exists for it.
            urls.append(QUrl::fromLocalFile(path(name)));
        }
        // All URLs are handed over in one call, so the refusals of a whole drop share a single
        // box.
        window->handleDroppedFiles(urls);

        QStringList dropped;
        for (const QVariantList& args : sessionCalls(QStringLiteral("fileDropped"), session))
            dropped.append(QFileInfo(args.value(0).toUrl().toLocalFile()).fileName());
        QCOMPARE(dropped, sent);
        QCOMPARE(window->messageModel()->rowCount() - rowsBefore, extensionLines);
        QCOMPARE(boxTitles(), box ? QStringList{QStringLiteral("Files Not Sent")} : QStringList());
        if (box)
            QVERIFY(!MessageWindow::Testing::shownBoxes().first().text.contains(QLatin1Char('\r')));
    }

    void largeFilesAreRefusedWhereTheServiceLimitsThem()
    {
        // Config value 205 is set to 100 before the session exists. With it, the same 4 GB file
        // that droppedFiles sends is refused.
        Driver::setSessionConfigValue(205, 100);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Ben;
        CommunicationSession* session = m_fixture.session(setup);
        CommunicationsWindow* window = windowOf(session);
        QVERIFY(sparseFile(path(QStringLiteral("big.iso")), 4LL * 1024 * 1024 * 1024));
        window->handleDroppedFiles({QUrl::fromLocalFile(path(QStringLiteral("big.iso")))});
        QVERIFY(sessionCalls(QStringLiteral("fileDropped"), session).isEmpty());
        QCOMPARE(boxTitles(), QStringList{QStringLiteral("Files Not Sent")});
        // The box names the file with the reason "(too large)".
        QVERIFY(MessageWindow::Testing::shownBoxes().first().text.contains(QStringLiteral("big.iso (too large)")));
    }

    void chosenFileGoesToTheChat()
    {
        // The signal is emitted by the manager. Its second argument is the file path.
        QSignalSpy started(m_fixture.manager(), SIGNAL(startFileTransfer(Orbic::Controllers::ChatInterface*, QString)));
        CommunicationSession* callOnly = callWithBen();
        // The session from callWithBen (flags 2) starts no transfer for a chosen file.
        windowOf(callOnly)->fileSelected(QUrl::fromLocalFile(path(QStringLiteral("a.txt"))));
        QCOMPARE(started.count(), 0);
        Orbic::Testing::SessionSetup setup;
        setup.contactId = CommsTest::Cara;
        // A default setup with Cara gives a session where the same choice starts one transfer.
        // a.txt is never written in this test.
        CommunicationSession* chat = m_fixture.session(setup);
        windowOf(chat)->fileSelected(QUrl::fromLocalFile(path(QStringLiteral("a.txt"))));
        QCOMPARE(started.count(), 1);
        // The URL reaches the manager as a local path equal to the one chosen.
        QCOMPARE(started.first().at(1).toString(), path(QStringLiteral("a.txt")));
    }

    void prohibitedExtensionsAreListed_data()
    {
        // configured is what config value 202 holds, and text is the box text expected from it.
        QTest::addColumn<QVariant>("configured");
        QTest::addColumn<QString>("text");
        // Extensions are joined with ", " after a header and a blank line.
        QTest::newRow("some") << QVariant(QStringList{"exe", "bat"}) << "Following file types are not allowed\n\nexe, bat";
        // An empty list leaves only the header and its two line breaks.
        QTest::newRow("none") << QVariant(QStringList{}) << "Following file types are not allowed\n\n";
    }

    void prohibitedExtensionsAreListed()
    {
        QFETCH(QVariant, configured);
        QFETCH(QString, text);
        // Set before the window is created.
        Driver::setSessionConfigValue(202, configured);
        CommunicationsWindow* window = windowOf(callWithBen());
        window->showProhibitedExtensionsClicked();
        // Exactly one box is shown.
        QCOMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("File Type Not Allowed"));
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text, text);
    }

    // A sound played into the call goes through a copy that the engine can still read when it starts, and that
    // goes with the call.
    void soundFilePlaysIntoTheCallThroughACopy_data()
    {
        // name is the file played, and suffix is what the copy's name is expected to end with.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("wav") << "ring.wav" << ".wav";
        // The suffix keeps its case.
        QTest::newRow("amr, upper case") << "Voice.AMR" << ".AMR";
        QTest::newRow("no suffix") << "sound" << "";
        // The line break inside the suffix is expected to be dropped from the copy's name, leaving
        // ".wav".
        QTest::newRow("line break in the suffix") << "odd.w\nav" << ".wav";
    }

    void soundFilePlaysIntoTheCallThroughACopy()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = windowOf(session);
        // "RIFF" plus 70000 bytes gives 70004 bytes. That size is expected in the engine call
        // below.
        const QByteArray content = QByteArray("RIFF") + QByteArray(70000, 'x');
        QVERIFY(writeFile(path(name), content));
        QSignalSpy playing(window, &CommunicationsWindow::startPlayingFileIntoCall);
        // Exactly one start signal, carrying the copy's path, not the original's.
        window->insertFileIntoCall(path(name));
        QCOMPARE(playing.count(), 1);
        const QString copy = playing.first().at(0).toString();
        // The copy sits in the system temporary directory, named "sound_", six letters or digits,
        // and the original's suffix, with nothing after it.
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(QDir::tempPath())
                                    + QStringLiteral("/sound_[A-Za-z0-9]{6}") + QRegularExpression::escape(suffix)
                                    + QStringLiteral("$"))
                     .match(copy)
                     .hasMatch(),
                 qPrintable(copy));
        // The engine read the whole file when it was asked to play it.
        const QList<QVariantList> played = sessionCalls(QStringLiteral("playFileIntoCall"), session);
        QCOMPARE(played.size(), 1);
        // The engine call carries the copy's path and the full size, 70004.
        QCOMPARE(played.first(), (QVariantList{copy, qint64(content.size())}));
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The copy holds exactly the original's bytes.
        QCOMPARE(kept.readAll(), content);
        kept.close();
        // The window keeps the copy's path so it can remove the copy later.
        QCOMPARE(window->soundCopyPath(), copy);
        // The next sound replaces it; the end of the call removes the last one.
        window->insertFileIntoCall(path(name));
        // Playing again deletes the previous copy before a new one is kept.
        QVERIFY(!QFile::exists(copy));
        const QString second = window->soundCopyPath();
        QVERIFY(QFile::exists(second));
        Driver::endCall(session);
        // Ending the call removes the last copy, which happens after the event loop runs.
        QTRY_VERIFY(!QFile::exists(second));
    }

    void soundFilesThatCannotBePlayed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "empty.wav";
        QTest::newRow("a folder") << "folder.wav";
        QTest::newRow("4 GB") << "huge.wav";
        QTest::newRow("missing") << "gone.wav";
    }

    void soundFilesThatCannotBePlayed()
    {
        QFETCH(QString, name);
        // Each name is prepared so that it cannot be played: empty, a folder, 4 GB, or never
        // created ("gone.wav").
        if (name == QLatin1String("empty.wav"))
            QVERIFY(writeFile(path(name), QByteArray()));
        else if (name == QLatin1String("folder.wav"))
            QVERIFY(QDir(m_files->path()).mkdir(name));
        else if (name == QLatin1String("huge.wav"))
            QVERIFY(sparseFile(path(name), 4LL * 1024 * 1024 * 1024));
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = windowOf(session);
        // Existing sound_ files in the temporary directory are noted, so the test can show that no
        // copy is left behind.
        const QStringList before = QDir::temp().entryList({QStringLiteral("sound_*")});
        QSignalSpy playing(window, &CommunicationsWindow::startPlayingFileIntoCall);
        window->insertFileIntoCall(path(name));
        QCOMPARE(playing.count(), 0);
        // The window reports one box and emits no start signal.
        QCOMPARE(boxTitles(), QStringList{QStringLiteral("Sound Not Played")});
        // The temporary directory's sound_ files are the same as before, so a refused file leaves
        // no copy.
        QCOMPARE(QDir::temp().entryList({QStringLiteral("sound_*")}), before);
        QVERIFY(sessionCalls(QStringLiteral("playFileIntoCall"), session).isEmpty());
    }

    void chosenSoundPlaysAsItIs()
    {
        CommunicationSession* session = callWithBen();
        CommunicationsWindow* window = windowOf(session);
        QSignalSpy playing(window, &CommunicationsWindow::startPlayingFileIntoCall);
        // A file chosen in the dialog is played from its own path, without a copy. The file does
        // not even exist here.
        window->fileSelectedToInsert(path(QStringLiteral("chosen.wav")));
        QCOMPARE(playing.count(), 1);
        QCOMPARE(playing.first().at(0).toString(), path(QStringLiteral("chosen.wav")));
    }

    void roomDetails()
    {
        Orbic::Testing::SessionSetup group;
        // A group session gives no room details.
        group.flags = 1 | 8;
        group.group = true;
        group.participants = {CommsTest::Ann, CommsTest::Ben};
        QCOMPARE(windowOf(m_fixture.session(group))->getVuDevoInfo(), QString());
        Orbic::Contacts::IContact* ann = m_fixture.store()->getContact(CommsTest::Ann);
        // The three fields are set on Ann after the group session exists, and the one-to-one
        // session with Ann below reads them.
        ann->setField(Orbic::Contacts::Properties::VuDevoText, QStringLiteral("+1 555 0900"));
        ann->setField(Orbic::Contacts::Properties::RoomId, QStringLiteral("4711"));
        ann->setField(Orbic::Contacts::Properties::ModeratorPin, QStringLiteral("1234"));
        Orbic::Testing::SessionSetup oneToOne;
        oneToOne.contactId = CommsTest::Ann;
        CommunicationsWindow* window = windowOf(m_fixture.session(oneToOne));
        // With config value 83 false, the details end with the moderator PIN line.
        Driver::setSessionConfigValue(83, false);
        QCOMPARE(window->getVuDevoInfo(), QStringLiteral("+1 555 0900\nConference ID: 4711\nModerator PIN: 1234"));
        Driver::setSessionConfigValue(83, true);
        // With 83 true, the PIN line is left out, but the line break after the ID line stays.
        QCOMPARE(window->getVuDevoInfo(), QStringLiteral("+1 555 0900\nConference ID: 4711\n"));
        // The home path comes back as a local-file URL.
        QCOMPARE(window->getHomePath(), QUrl::fromLocalFile(QDir::homePath()));
    }

    // ---- the scene ----------------------------------------------------------------------------------------------

    void sceneWithTheCallTools()
    {
        // Two levels, with no refused list, so the classification box is shown for the picture.
        QVERIFY(ConferenceDriver::setSecurityClassifications(m_fixture.session(), {"Unclassified", "Restricted"},
                                                             QStringLiteral("Unclassified")));
        CommunicationSession* session = callWithBen();
        // Mode 5, so the stop button exists once recording runs.
        CallToolsDriver::setCallRecordMode(session, 5);
        CommunicationsWindow* window = shown(session);
        QVERIFY(window);
        // A fixed size keeps the screenshots comparable between runs.
        window->resize(640, 480);
        // The recording state is set directly instead of by click, so the picture shows the
        // running state.
        QVERIFY(CallToolsDriver::setRecordingState(session, CallBasePtr::CRS_RECORDING));
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("callRecordStopToolButton")));
        // A fixed pause before each screenshot, since no condition marks the end of drawing.
        QTest::qWait(100);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_call_tools")));
        window->transferCallTriggered();
        QQuickItem* search = nullptr;
        QTRY_VERIFY(search = WindowTest::item(window, QStringLiteral("callTargetSearch")));
        // "a" matches several contacts, so the panel is pictured with a list.
        search->setProperty("text", QStringLiteral("a"));
        QTRY_VERIFY(WindowTest::items(window, QStringLiteral("callTargetMatch")).size() > 1);
        QTest::qWait(100);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_transfer_panel")));
    }

    void sceneWithSeveralParties()
    {
        Orbic::Testing::SessionSetup setup;
        // The session owner with the own participant and four contacts.
        setup.flags = 1 | 2 | 8;
        setup.group = true;
        setup.sessionOwner = true;
        setup.participants = {CommsTest::Dev, CommsTest::Ann, CommsTest::Cara, CommsTest::Ben};
        setup.withOwnParticipant = true;
        CommunicationSession* session = m_fixture.session(setup);
        // Three participants get different values, so their rows differ in the picture. The
        // numbers are passed as they stand.
        ConferenceDriver::setParticipant(session, QString::number(CommsTest::Ann), 3, 6, false);
        ConferenceDriver::setParticipant(session, QString::number(CommsTest::Cara), 3, 5, true);
        ConferenceDriver::setParticipant(session, QString::number(CommsTest::Dev), 1, 5, false);
        CommunicationsWindow* window = shown(session);
        QVERIFY(window);
        window->resize(760, 560);
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("participantsPane")));
        // Five rows: the four contacts plus the user's own entry.
        QTRY_COMPARE(WindowTest::items(window, QStringLiteral("participantRow")).size(), 5);
        // The error is delivered directly, so the banner appears for the picture whatever the
        // moderator rules.
        window->onMeetMeErrorReceived(Orbic::VuDevo::MuteFailed);
        QTRY_VERIFY(WindowTest::item(window, QStringLiteral("meetMeErrorBanner")));
        // A click selects a row; the banner's close button clears the error.
        QList<QQuickItem*> rows = WindowTest::items(window, QStringLiteral("participantRowMouse"));
        // The third row's mouse area is clicked. A plain click selects just that one row.
        WindowTest::click(window, rows.at(2));
        QCOMPARE(window->participantSelectionHandler()->selectionAsParticipantsList().size(), 1);
        QTest::qWait(100);
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("communications_window_participants")));
        WindowTest::click(window, WindowTest::item(window, QStringLiteral("meetMeErrorClose")));
        // Clicking the close button clears the error text, as the property write does in
        // meetMeErrorTexts.
        QTRY_VERIFY(window->meetMeError().isEmpty());
    }
};

// The class is declared with Q_OBJECT inside this source file, so its moc output is included after
// the entry point.
HARNESS_TEST_MAIN(TestCommunicationsWindowTools)
#include "tst_communications_window_tools.moc"
