/*
 * Exercises the tray wrapper: the context menu it builds from the sign-out, exit, about and open
 * actions plus any added submenus, the icon's tool tip and picture, and which activation reasons
 * trigger the open action. Each test builds a fresh Tray over its own actions. The entries helper
 * flattens the menu to texts, with "-" for separators, so a whole layout can be compared in one
 * QCOMPARE.
 */
#include <harness/test_case.h>

#include "tray.h"

#include <QAction>
#include <QMenu>

class TestTray : public Harness::TestCase
{
    Q_OBJECT

    static QStringList entries(QMenu* menu)
    {
        QStringList texts;
        // Separators have no text, so they are written as "-".
        for (QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

private slots:
    void menuFollowsSubMenus()
    {
        QAction signOut("Sign Out"), exit("Exit"), about("About"), open("Open");
        Tray tray(&signOut, &exit, &about, &open, nullptr);
        // Base layout: Open, then About, then Sign Out and Exit together, with each group split by
        // a separator. The tool tip is the application name and an icon is set.
        QCOMPARE(entries(tray.contextMenu()), (QStringList{"Open", "-", "About", "-", "Sign Out", "Exit"}));
        QCOMPARE(tray.icon()->toolTip(), QCoreApplication::applicationName());
        QVERIFY(!tray.icon()->icon().isNull());

        QMenu availability("Availability");
        // This submenu is on the heap so that it can be deleted while the tray still holds it.
        auto* dialing = new QMenu("Dialing Service");
        tray.addMenu(&availability);
        tray.addMenu(dialing);
        // Added submenus come first, in the order they were added, each followed by a separator.
        QCOMPARE(entries(tray.contextMenu()),
                 (QStringList{"Availability", "-", "Dialing Service", "-", "Open", "-", "About", "-", "Sign Out", "Exit"}));

        // Once the submenu is destroyed, the next addMenu call rebuilds the menu without it and
        // without its separator. Adding nullptr adds no entry.
        delete dialing;
        tray.addMenu(nullptr);
        QCOMPARE(entries(tray.contextMenu()), (QStringList{"Availability", "-", "Open", "-", "About", "-", "Sign Out", "Exit"}));

        // clearMenus drops every added submenu and leaves the base layout.
        tray.clearMenus();
        QCOMPARE(entries(tray.contextMenu()), (QStringList{"Open", "-", "About", "-", "Sign Out", "Exit"}));
    }

    void missingActionsAreLeftOutWithTheirSeparator()
    {
        QAction signOut("Sign Out"), exit("Exit");
        // About is deleted after the tray is built. The rebuild that clearMenus starts drops it
        // and the absent Open, each together with its separator, leaving only Sign Out and Exit.
        auto* about = new QAction("About");
        Tray tray(&signOut, &exit, about, nullptr, nullptr);
        delete about;
        tray.clearMenus();
        QCOMPARE(entries(tray.contextMenu()), (QStringList{"Sign Out", "Exit"}));
    }

    void onlyDoubleClickOpens_data()
    {
        // The activation reason is kept as an int in the row and cast back to
        // QSystemTrayIcon::ActivationReason before it is emitted.
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("triggers");
        // Only a double click triggers open, once; the other three reasons trigger nothing.
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 1;
        QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << 0;
        QTest::newRow("middle") << int(QSystemTrayIcon::MiddleClick) << 0;
        QTest::newRow("context") << int(QSystemTrayIcon::Context) << 0;
    }

    void onlyDoubleClickOpens()
    {
        QFETCH(int, reason);
        QFETCH(int, triggers);
        QAction signOut("Sign Out"), exit("Exit"), about("About"), open("Open");
        Tray tray(&signOut, &exit, &about, &open, nullptr);
        QSignalSpy spy(&open, &QAction::triggered);
        // Emitting the icon's activated signal directly drives the tray's handler without a real
        // click on the tray.
        emit tray.icon()->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(spy.count(), triggers);
    }
};

HARNESS_TEST_MAIN(TestTray)
#include "tst_tray.moc"
