// The Redi Vavezoded window over the demo user's watched lines: its scene and size, its place beside the main window,
// what a ringing line does to it, closing it, picking a line up and the caller's name.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "Dialogs/redi_vavezoded_close_dialog.h"
#include "libqml/components/blf_window.h"
#include "Utils/blf_call_alerting_handler.h"
#include "Utils/blf_selection_handler.h"

#include <Orbic/Actions/ActionData.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/BlfDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

#include <memory>

using Orbic::Contacts::IContact;
using Orbic::Testing::BlfDriver;
using Orbic::Testing::Driver;
using QML::BlfWindow;

namespace {

// These are ids of demo contacts that the tests look up through contact().
const int KAnn = 101;
const int KBen = 102;
const int KCara = 103;
const int KHana = 108; // rings at sign-in, called by Ida Ives

// Writes a boolean user setting. The window follows these settings, which is why the tests wait
// with QTRY after a change.
void setFlag(const char* key, bool on)
{
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QString::fromLatin1(key), on);
}

// The read defaults to true, so a key that was never written counts as set. A false result
// therefore means false was stored.
bool flag(const char* key)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QString::fromLatin1(key), true).toBool();
}

// Stands for the main window's pop-up menu handler: it hands on the actions chosen in a line's menu.
class MenuHandlerStandIn : public QObject
{
    Q_OBJECT

signals:
    // The signal takes non-const references; the pick-up test emits it directly to drive a line's
    // menu.
    void menuActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source);
};

} // namespace

class TestBlfWindow : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // The session objects, built by signIn and reset in cleanup.
    SessionTest::SessionObjects m_objects;
    MenuHandlerStandIn m_menuHandler;
    // A QPointer, because the window can delete itself (the session shutdown in closing does).
    // Cleanup then deletes null, which does nothing.
    QPointer<BlfWindow> m_window;

    // Each test needs this before makeWindow: it signs in, builds the session objects, and then
    // switches the BLF controller on through the driver.
    bool signIn()
    {
        if (!m_objects.signIn())
            return false;
        m_objects.build();
        return Driver::setBlfController(m_objects.session, true, true);
    }

    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }
    IContact* contact(int id) const { return store()->getContact(id); }

    BlfWindow* makeWindow()
    {
        m_window = new BlfWindow(store()->getModel(Orbic::Contacts::Contacts::BlfModel), m_objects.session,
                                 &m_menuHandler, m_objects.factory.get(), m_objects.windowManager.get(), false, false,
                                 nullptr);
        return m_window;
    }

    // The texts of the items named blfLabel, in the order WindowTest::items returns them.
    QStringList labels() const
    {
        QStringList result;
        for (QQuickItem* label : WindowTest::items(m_window, QStringLiteral("blfLabel")))
            result << label->property("text").toString();
        return result;
    }

    // The communication a pick-up placed: its contact's call address.
    QString placedCallAddress() const
    {
        // The newest communication is the last in the controller's list. An empty list yields an
        // empty address.
        const QList<Orbic::Controllers::CommunicationSession*> sessions =
            m_objects.session->commsSessionController()->commsList();
        if (sessions.isEmpty())
            return QString();
        // If the session's contact is not an IContact, the cast gives null and the address is
        // empty.
        const auto* callee = qobject_cast<const IContact*>(sessions.last()->getContact());
        return callee ? callee->getCallAddress() : QString();
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    // The window is deleted before the session objects are reset, so it never outlives the session
    // it was built on.
    void cleanup()
    {
        delete m_window.data();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // The lines in name order with their states; 26 pixels a line, at most ten and a half lines; a ringing line
    // blinks and offers the pick-up.
    void sceneAndSize()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow();
        // The tester checks the sorted model's consistency for every later change made in this
        // test.
        QAbstractItemModelTester tester(m_window->sortedModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m_window->title(), QStringLiteral("Redi Vavezoded"));
        QVERIFY(!m_window->isVisible());
        // The demo has four lines, so the minimum height is four rows.
        QCOMPARE(m_window->minimumWindowSize(), QSize(250, 4 * BlfWindow::KRowHeight));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Polled, because the height settles only after the window has been shown.
        QTRY_COMPARE(m_window->height(), 4 * BlfWindow::KRowHeight);
        QCOMPARE(m_window->width(), 250);
        QCOMPARE(labels(), (QStringList{"Ann Archer (Available)", "Ben Brook (Busy)", "Cara Cole (Available)",
                                        "Hana Hale (Ringing)"}));
        QCOMPARE(WindowTest::items(m_window, QStringLiteral("blfPickupButton")).size(), 1);
        QVERIFY(m_window->allowPickup());
        QTest::qWait(300);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("redi_vavezoded_window")));

        // Removing Ann leaves three lines, so the window shrinks to three rows.
        QVERIFY(Driver::removeContact(store(), KAnn));
        QTRY_COMPARE(m_window->height(), 3 * BlfWindow::KRowHeight);
        // Adding 17 lines to the 3 gives 20. The height stops at 10.5 rows: 10.5 × 26 = 273.
        for (int i = 0; i < 17; ++i) {
            QVERIFY(Driver::addContact(store(), QJsonObject{{"id", 300 + i},
                                                            {"displayName", QStringLiteral("Line %1").arg(i, 2, 10, QLatin1Char('0'))},
                                                            {"lineNumber", QString::number(3300 + i)},
                                                            {"blfState", 2}}));
        }
        QTRY_COMPARE(m_window->height(), 273);
        QCOMPARE(m_window->minimumWindowSize(), QSize(250, 273));

        // A line without a name still reads as a line.
        QVERIFY(Driver::addContact(store(), QJsonObject{{"id", 399}, {"lineNumber", "3399"}, {"blfState", 3}}));
        // 3 + 17 + 1 = 21 rows. The window is still at its cap, so its height does not change.
        QTRY_COMPARE(m_window->sortedModel()->rowCount(), 21);
        QTRY_VERIFY(labels().contains(QStringLiteral("Unknown (Ringing)")));
        QCOMPARE(m_window->height(), 273);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("position");
        // The main frame spans x 100 to 499, so the window goes at x 500, taking the main window's
        // top as its y.
        QTest::newRow("room on the right: one pixel right of the main window")
            << QRect(100, 50, 400, 600) << QRect(0, 0, 1600, 1000) << QPoint(500, 50);
        // The main window's right edge is 1599, so there is no room on the right. The window goes
        // left of it: 1250 − 250 = 1000.
        QTest::newRow("main window at the right edge: left of it")
            << QRect(1250, 80, 350, 600) << QRect(0, 0, 1600, 1000) << QPoint(1000, 80);
        // Right edge 1349, so x 1350. Then 1350 + 250 = 1600 ends exactly at the area's right
        // edge.
        QTest::newRow("just fits") << QRect(300, 0, 1050, 600) << QRect(0, 0, 1600, 1000) << QPoint(1350, 0);
        // Right edge 1350 would give x 1351, and 1351 + 250 overshoots by one pixel. So the window
        // goes left instead: 300 − 250 = 50.
        QTest::newRow("one pixel short") << QRect(300, 0, 1051, 600) << QRect(0, 0, 1600, 1000) << QPoint(50, 0);
        // The available area is x 1600 to 3199. The main window ends at 1999, so the window goes
        // at 2000.
        QTest::newRow("second screen, room on the right")
            << QRect(1700, 40, 300, 600) << QRect(1600, 0, 1600, 1000) << QPoint(2000, 40);
    }

    // Beside the main window within the available area, compared with that area's right edge.
    void placement()
    {
        QFETCH(QRect, mainFrame);
        QFETCH(QRect, available);
        QFETCH(QPoint, position);
        // 250 × 104 is the window's minimum size: 104 is four rows of 26.
        QCOMPARE(BlfWindow::besidePosition(mainFrame, QSize(250, 104), available), position);
    }

    void backOnScreen_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QPoint>("position");
        const QRect available(0, 0, 1600, 1000);
        // The area is 1600 × 1000. Right edge: 1500 + 250 > 1600, so x becomes 1600 − 250 = 1350.
        // Bottom: 950 + 104 > 1000, so y becomes 1000 − 104 = 896.
        QTest::newRow("inside stays") << QRect(300, 200, 250, 104) << QPoint(300, 200);
        QTest::newRow("beyond the left edge") << QRect(-40, 200, 250, 104) << QPoint(0, 200);
        QTest::newRow("beyond the right edge") << QRect(1500, 200, 250, 104) << QPoint(1350, 200);
        QTest::newRow("beyond the bottom") << QRect(300, 950, 250, 104) << QPoint(300, 896);
        // A window above the top edge is left where it is. Only the left, right and bottom
        // overhangs are corrected.
        QTest::newRow("above the top stays") << QRect(300, -30, 250, 104) << QPoint(300, -30);
    }

    // A window lying beyond the available area after a desktop change comes back inside it.
    void backOnScreen()
    {
        QFETCH(QRect, geometry);
        QFETCH(QPoint, position);
        QCOMPARE(BlfWindow::onScreenPosition(geometry, geometry.size(), QRect(0, 0, 1600, 1000)), position);
    }

    // A visible window is not moved beside the main window; a hidden one is.
    void placedOnlyWhileHidden()
    {
        QVERIFY(signIn());
        makeWindow();
        // The window is still hidden, so it moves one pixel right of the main frame's right edge
        // (499).
        m_window->positionBesideMainWindow(QRect(100, 50, 400, 600));
        QCOMPARE(m_window->framePosition(), QPoint(500, 50));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QPoint shown = m_window->framePosition();
        // Once the window is shown, a new main-window rect leaves its position unchanged.
        m_window->positionBesideMainWindow(QRect(700, 50, 400, 600));
        QCOMPARE(m_window->framePosition(), shown);
    }

    void alertWindow_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("showSetting");
        QTest::addColumn<bool>("openWhenRings");
        QTest::addColumn<bool>("bringToFront");
        QTest::addColumn<bool>("ringing");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("hidden, ringing, opens") << false << false << true << true << true << true;
        // With opening-on-ring off, a hidden window stays hidden when a line rings.
        QTest::newRow("hidden, ringing, does not open") << false << false << false << true << true << false;
        QTest::newRow("visible, ringing, raised") << true << true << false << true << true << true;
        QTest::newRow("visible, ringing ends, stays shown") << true << true << true << true << false << true;
        // When ringing ends and the show setting is off, the window hides even though it was
        // shown.
        QTest::newRow("visible, ringing ends, hides when not to be shown") << true << false << true << true << false
                                                                           << false;
    }

    // What the window does when the alert reports a ringing line, or that none rings any more.
    void alertWindow()
    {
        QFETCH(bool, visible);
        QFETCH(bool, showSetting);
        QFETCH(bool, openWhenRings);
        QFETCH(bool, bringToFront);
        QFETCH(bool, ringing);
        QFETCH(bool, visibleAfter);
        QVERIFY(signIn());
        // Hana's ringing is ended first, so that no line rings when the window is made.
        QVERIFY(BlfDriver::endRinging(m_objects.session, contact(KHana), false));
        setFlag("settings/openRediVavezodedWindowWhenLineRings", openWhenRings);
        setFlag("settings/bringRediVavezodedWindowToFrontWhenRings", bringToFront);
        makeWindow();
        if (visible) {
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window));
        }
        setFlag("settings/showRediVavezodedWindow", showSetting);
        // The show setting drives visibility, so the window follows it asynchronously.
        QTRY_COMPARE(m_window->isVisible(), showSetting);
        // This puts the window back on screen, so the row starts visible while the setting says it
        // should not be shown.
        if (visible && !showSetting)
            m_window->show();
        if (ringing) {
            QVERIFY(BlfDriver::ringLine(m_objects.session, contact(KCara), QStringLiteral("Ida Ives")));
        } else {
            // The no-ring case rings Cara without a caller name and ends the ringing straight
            // away.
            QVERIFY(BlfDriver::ringLine(m_objects.session, contact(KCara), QString()));
            QVERIFY(BlfDriver::endRinging(m_objects.session, contact(KCara), true));
        }
        // Checked at once, with no waiting, so the window's reaction to the alert is expected
        // during the driver call.
        QCOMPARE(m_window->isVisible(), visibleAfter);
    }

    // Closing asks once (a second close raises the same question); Yes hides the window and stores the answer;
    // without the question the window hides at once; the window itself never closes while the session lives.
    void closing()
    {
        QVERIFY(signIn());
        makeWindow();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The first close leaves the window open and raises the question.
        m_window->close();
        QVERIFY(m_window);
        QVERIFY(m_window->isVisible());
        QPointer<Dialogs::RediVavezodedCloseDialog> dialog = m_window->closeDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        m_window->close();
        QCOMPARE(m_window->closeDialog(), dialog.data());

        // Unchecking "always ask" and pressing Yes stores false for both settings. Because flag()
        // defaults to true, these false reads prove the values were written.
        dialog->setAlwaysAskChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!flag("settings/showRediVavezodedWindow"));
        QVERIFY(!flag("settings/closeRediVavezodedWindow"));

        // Turning the show setting back on reopens the window.
        setFlag("settings/showRediVavezodedWindow", true);
        QTRY_VERIFY(m_window->isVisible());
        // With the answer stored, close hides the window directly and the earlier dialog goes
        // away.
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QTRY_VERIFY(!m_window->closeDialog());
        QVERIFY(!flag("settings/showRediVavezodedWindow"));

        // The session shutting down closes the window for good.
        m_objects.session->handleAboutToShutdown();
        QTRY_VERIFY(!m_window);
    }

    void pickup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<bool>("sipCall");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("dialled");
        const QList<int> both{1, 2, 4, 5, 6};
        // The expected number is the pick-up code followed by the line's number, 2108.
        QTest::newRow("code and line number, call") << "*98" << both << true << 4 << "*982108";
        QTest::newRow("code and line number, from the phone") << "*98" << both << false << 5 << "*982108";
        // Action 4 is not offered here, so even with sipCall true the pick-up uses 5.
        QTest::newRow("no call: from the phone") << "*98" << QList<int>{1, 2, 5} << true << 5 << "*982108";
        // An empty code leaves only the line number to dial.
        QTest::newRow("no code: the line number alone") << "" << both << true << 4 << "2108";
    }

    // Picking a ringing line up dials the pick-up code and the line's number through Call (or Call from Phone),
    // without touching the stored contact whose number that is.
    void pickup()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, offered);
        QFETCH(bool, sipCall);
        QFETCH(int, action);
        QFETCH(QString, dialled);
        BlfDriver::setCallPickupCode(code);
        Driver::setOfferedActions(offered);
        QVERIFY(signIn());
        makeWindow();
        // Contact property 20 is read before the pick-up, so it can be compared after the call has
        // been placed.
        const QString hanaWork = contact(KHana)->getProperty(20).toString();
        // Clearing the driver's call log means only the pick-up's trigger is counted.
        Driver::clearCalls();
        m_window->pickupBlfCall(contact(KHana), sipCall);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).first().args.first().toInt(), action);
        // The call is placed asynchronously, and the newest communication carries the dialled
        // address.
        QTRY_COMPARE(placedCallAddress(), dialled);
        QCOMPARE(contact(KHana)->getProperty(20).toString(), hanaWork);

        // The line's menu picks up the same way; nothing happens without a contact.
        Driver::clearCalls();
        Orbic::Actions::ActionData answer(Orbic::Actions::Action::AnswerCall);
        // This simulates choosing Answer Call in Hana's line menu. It must trigger exactly one
        // action.
        emit m_menuHandler.menuActionTriggered(answer, *contact(KHana));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).size(), 1);
        m_window->pickupBlfCall(nullptr);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).size(), 1);
    }

    // The caller's name of a ringing line, when the configuration lets it show.
    void callerName()
    {
        QVERIFY(signIn());
        makeWindow();
        // Hana already rings at sign-in with a caller set, so her tooltip is available without
        // further steps.
        QCOMPARE(m_window->getBlfAlertedContactTooltip(KHana), QStringLiteral("Ida Ives"));
        QVERIFY(BlfDriver::ringLine(m_objects.session, contact(KBen), QStringLiteral("Gus Grant")));
        QCOMPARE(m_window->getBlfAlertedContactTooltip(KBen), QStringLiteral("Gus Grant"));
        // Ann's line is not ringing, so her tooltip is empty.
        QCOMPARE(m_window->getBlfAlertedContactTooltip(KAnn), QString());
        // Setting session config value 183 to false empties the tooltip, even for a line that is
        // still ringing.
        Driver::setSessionConfigValue(183, false);
        QCOMPARE(m_window->getBlfAlertedContactTooltip(KHana), QString());
    }

    // Tab and Backtab move the selection down and up and stop at the ends.
    void keyboardSelection()
    {
        QVERIFY(signIn());
        makeWindow();
        Utils::BlfSelectionHandler* selection = m_window->selectionHandler();
        // The rows are Ann, Ben, Cara and Hana, indexes 0 to 3. moveSelection(false) moves down
        // and moveSelection(true) moves up.
        selection->setCurrentIndex(0);
        m_window->moveSelection(false);
        QCOMPARE(selection->currentIndex(), 1);
        m_window->moveSelection(true);
        // The second move up starts at 0 and stays there.
        m_window->moveSelection(true);
        QCOMPARE(selection->currentIndex(), 0);
        for (int i = 0; i < 6; ++i)
            m_window->moveSelection(false);
        // Six moves down from 0 stop at 3, the last row. Its selection string is Hana's contact
        // id.
        QCOMPARE(selection->currentIndex(), 3);
        QCOMPARE(selection->selectionAsString(), QString::number(KHana));
    }
};

HARNESS_TEST_MAIN(TestBlfWindow)
#include "tst_blf_window.moc"
