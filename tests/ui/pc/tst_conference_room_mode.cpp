#include <harness/test_case.h>

#include "application_test_support.h"

#include "libqml/components/ConferenceRoom/conference_room_app_window.h"
#include "libqml/components/main_window.h"

#include <Orbic/Client.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/CalendarDriver.h>

#include <QAbstractItemModel>
#include <QDir>

// The program started with "--conference-room": instead of the sign-in window it shows the full-screen
// conference-room window, signs the room's account in by itself and fills the window from the room's session.
class TestConferenceRoomMode : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }

private slots:
    void roomSignsItselfIn()
    {
        QVERIFY(app()->initialize());
        QML::ConferenceRoomAppWindow* room = app()->conferenceRoomWindow();
        QVERIFY(room);
        QVERIFY(QTest::qWaitForWindowExposed(room));
        QVERIFY(room->isFullscreen());
        QVERIFY(!app()->loginWindow() || !app()->loginWindow()->isVisible());
        QTRY_VERIFY(app()->client()->currentSession());
        QCOMPARE(app()->client()->currentSession()->userName(), QStringLiteral("room@halvor.example"));
        QVERIFY(app()->client()->currentSession()->isConferenceRoomMode());
        QTRY_COMPARE(room->roomName(), QStringLiteral("Fjord Room"));
        QVERIFY(!app()->getMainWindow());
        QVERIFY(room->calendarPollTimer());
        QTRY_COMPARE(room->calendarEventModel() ? room->calendarEventModel()->rowCount() : -1, 3);
        QVERIFY(room->actionsProvider());

        const QString folder = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QTest::qWait(200);
            QDir().mkpath(folder);
            QVERIFY(room->grabWindow().save(QDir(folder).filePath(QStringLiteral("conference_room_mode.png"))));
        }
    }
};

int main(int argc, char** argv)
{
    // The calendar's clock at half past nine: the morning stand-up is over.
    Orbic::Testing::CalendarDriver::setNow(QDateTime(QDate::currentDate(), QTime(9, 30)));
    return ApplicationTest::run<TestConferenceRoomMode>(argc, argv, {QByteArrayLiteral("--conference-room")});
}

#include "tst_conference_room_mode.moc"
