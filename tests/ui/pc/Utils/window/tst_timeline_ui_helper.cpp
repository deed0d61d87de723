// The boxes of failed voicemail deletions and read-state changes: one per kind, never a pile.

#include "Dialogs/message_window.h"
#include "Utils/timeline_ui_helper.h"
#include "Utils/windowmanager.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QPointer>

#include <memory>

using Dialogs::MessageWindow;

// Each test drives Utils::TimelineUiHelper and reads back what MessageWindow's testing mode
// recorded. shownBoxes() keeps a record for every box that appeared, even after it is closed,
// while visibleBoxes() lists only boxes still on screen.
class TestTimelineUiHelper : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failureShowsItsBoxAfterADelay_data();
    void failureShowsItsBoxAfterADelay();
    void failuresWithinTheDelayShowTwoBoxes();
    void aVisibleBoxIsOnlyRaisedAndKindsAreIndependent();
    void aClosedBoxMakesRoomForANewOne();

private:
    void closeAllBoxes();

    // Created fresh in init() and destroyed in cleanup(), after closeAllBoxes() has used it to
    // remove leftover boxes.
    std::unique_ptr<Utils::WindowManager> m_registry;
};

void TestTimelineUiHelper::init()
{
    Harness::TestCase::init();
    // User settings are read from and written to the test's own data directory.
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
    m_registry.reset(new Utils::WindowManager);
    // Testing mode is switched on and its records cleared before every test, so the counts in
    // shownBoxes() start at zero.
    MessageWindow::Testing::enable();
    MessageWindow::Testing::reset();
}

void TestTimelineUiHelper::cleanup()
{
    // Boxes are closed while the registry still exists. Only then are the records cleared, testing
    // mode switched off and the registry destroyed.
    closeAllBoxes();
    MessageWindow::Testing::reset();
    MessageWindow::Testing::enable(false);
    m_registry.reset();
    Harness::TestCase::cleanup();
}

void TestTimelineUiHelper::closeAllBoxes()
{
    // Boxes still waiting for their delay are deleted with the session.
    m_registry->cbSessionClosed();
    // Flushing DeferredDelete events carries out the deletions the session close scheduled, so no
    // box outlives the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// There is one row per kind. readState picks showSetReadStateError over showDeleteMessagesError;
// the delete row runs without the always-on-top request and the read-state row with it.
void TestTimelineUiHelper::failureShowsItsBoxAfterADelay_data()
{
    QTest::addColumn<bool>("readState");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alwaysOnTop");
    QTest::newRow("delete") << false
                            << "Unable to delete selected message(s). Please try again later or contact your "
                               "administrator."
                            << false;
    QTest::newRow("read state") << true
                                << "Unable to set selected state for message(s). Please try again later or contact "
                                   "your administrator."
                                << true;
}

void TestTimelineUiHelper::failureShowsItsBoxAfterADelay()
{
    QFETCH(bool, readState);
    QFETCH(QString, text);
    QFETCH(bool, alwaysOnTop);
    QObject owner;
    // The helper has owner as its QObject parent, so it is deleted with owner at the end of the
    // test.
    auto* helper = new Utils::TimelineUiHelper(&owner);
    if (readState)
        helper->showSetReadStateError(alwaysOnTop);
    else
        helper->showDeleteMessagesError(alwaysOnTop);
    // Nothing is shown at once.
    QCoreApplication::processEvents();
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());

    // QTRY_COMPARE keeps the event loop running until the delay has passed and exactly one box is
    // recorded.
    QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
    const MessageWindow::Testing::Shown shown = MessageWindow::Testing::shownBoxes().first();
    QCOMPARE(shown.title, QStringLiteral("Action failed"));
    QCOMPARE(shown.text, text);
    // Expected: a single Ok button, no custom buttons, an information icon and no never-ask-again
    // option.
    QCOMPARE(shown.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QVERIFY(shown.customButtons.isEmpty());
    QCOMPARE(shown.icon, MessageWindow::Information);
    QVERIFY(!shown.neverAskAgainShown);
    // waitedFor is false: the box is shown without the caller waiting for its answer.
    QVERIFY(!shown.waitedFor);
    QCOMPARE(shown.alwaysOnTop, alwaysOnTop);
    // The always-on-top request must reach both the recorded flag and the real window's
    // Qt::WindowStaysOnTopHint.
    QCOMPARE(shown.box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), alwaysOnTop);
}

void TestTimelineUiHelper::failuresWithinTheDelayShowTwoBoxes()
{
    // Both calls come before the first box has appeared. The one-box-per-kind check therefore
    // finds nothing visible, and each call yields its own box.
    Utils::TimelineUiHelper helper(nullptr);
    helper.showDeleteMessagesError(false);
    helper.showDeleteMessagesError(false);
    QTRY_COMPARE(MessageWindow::Testing::visibleBoxes().size(), 2);
}

void TestTimelineUiHelper::aVisibleBoxIsOnlyRaisedAndKindsAreIndependent()
{
    Utils::TimelineUiHelper helper(nullptr);
    helper.showDeleteMessagesError(false);
    QTRY_COMPARE(MessageWindow::Testing::visibleBoxes().size(), 1);
    MessageWindow* deleteBox = MessageWindow::Testing::visibleBoxes().first();

    // With the delete box visible, a second delete call only raises it, while the read-state call
    // schedules a box of its own.
    helper.showDeleteMessagesError(false);
    helper.showSetReadStateError(false);
    // The read-state box comes after its delay; a second delete box would have come before it.
    QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 2);
    // Running events once more after two records are seen confirms that no further delete box
    // follows.
    QCoreApplication::processEvents();
    const auto shown = MessageWindow::Testing::shownBoxes();
    QCOMPARE(shown.size(), 2);
    // The first record is still the box seen earlier, and it is still visible.
    QCOMPARE(shown.at(0).box.data(), deleteBox);
    QVERIFY(shown.at(1).text.startsWith(QLatin1String("Unable to set selected state")));
    QVERIFY(deleteBox->isVisible());
}

void TestTimelineUiHelper::aClosedBoxMakesRoomForANewOne()
{
    Utils::TimelineUiHelper helper(nullptr);
    helper.showDeleteMessagesError(false);
    QTRY_COMPARE(MessageWindow::Testing::visibleBoxes().size(), 1);
    QPointer<MessageWindow> first = MessageWindow::Testing::visibleBoxes().first();
    // Answering with Ok closes the box; the QPointer becomes null once the box has been deleted.
    QVERIFY(MessageWindow::Testing::answer(first, MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Ok)));
    QTRY_VERIFY(first.isNull());

    // With no delete box visible, the same call shows a fresh box. The closed box's record stays,
    // hence two records, and the second one holds a live box.
    helper.showDeleteMessagesError(false);
    QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 2);
    QVERIFY(MessageWindow::Testing::shownBoxes().at(1).box);
}

HARNESS_TEST_MAIN(TestTimelineUiHelper)
#include "tst_timeline_ui_helper.moc"
