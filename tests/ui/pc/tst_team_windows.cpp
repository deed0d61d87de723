#include <harness/test_case.h>

#include "application_test_support.h"

#include "Dialogs/message_window.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/main_window.h"

#include <Orbic/Client.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Testing/BlfDriver.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/ServiceStatusDriver.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickItem>
#include <QScreen>

// The busy-lamp field and the error banners in the running program, signed in with the demo account: the Redi
// Vavezoded window opened from the main window's menu beside it, a ringing line bringing it up again, and the
// banners of the session's service problems in the main window with their "More" leading to the preferences.
class TestTeamWindows : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    static Orbic::Sessions::SessionManagerBase* session() { return app()->client()->currentSession(); }

    static QList<QQuickItem*> find(QQuickWindow* window, const QString& name)
    {
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->objectName() == name)
                found << item;
            pending << item->childItems();
        }
        return found;
    }

    // The windows as they lie on the screen, in one picture.
    static void save(const QList<QQuickWindow*>& windows, const QString& name)
    {
        const QString folder = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QRect area;
        for (QQuickWindow* window : windows)
            area |= window->frameGeometry();
        QImage picture(area.size(), QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#5b6b7b")));
        QPainter painter(&picture);
        for (QQuickWindow* window : windows)
            painter.drawImage(window->position() - area.topLeft(), window->grabWindow());
        painter.end();
        QDir().mkpath(folder);
        QVERIFY(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    QML::BlfWindow* blfWindow() const
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* blf = qobject_cast<QML::BlfWindow*>(window))
                return blf;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app()->initialize());
        QVERIFY(ApplicationTest::signIn());
        QTRY_VERIFY(app()->getMainWindow());
        QTRY_VERIFY(session()->getBlfController());
    }

    // The menu's Redi Vavezoded entry opens the window one pixel right of the main window, top edges aligned.
    void rediVavezodedBesideTheMainWindow()
    {
        QML::MainWindow* main = app()->getMainWindow();
        main->setFramePosition(QPoint(150, 80));
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QVERIFY(!blfWindow());
        auto* entry = qobject_cast<Utils::Menu::MenuItem*>(
            main->menuBarHandler()->getMenuItem(Utils::MenuBar::ActionId::ERediVavezoded));
        QVERIFY(entry);
        QTRY_VERIFY(entry->getAggregator()->isEnabled());
        entry->trigger();
        QML::BlfWindow* blf = blfWindow();
        QVERIFY(blf);
        QVERIFY(QTest::qWaitForWindowExposed(blf));
        QCOMPARE(blf->framePosition(), QPoint(main->frameGeometry().right() + 1, main->frameGeometry().top()));
        QTRY_COMPARE(find(blf, QStringLiteral("blfRow")).size(), 4);

        // Hana's line rings from the start; Cara's begins to ring now.
        Orbic::Contacts::IContact* cara = session()->contactsManager()->getContact(103);
        QVERIFY(Orbic::Testing::BlfDriver::ringLine(session(), cara, QStringLiteral("Gus Grant")));
        QTRY_COMPARE(find(blf, QStringLiteral("blfPickupButton")).size(), 2);
        QTest::qWait(300);
        save({main, blf}, QStringLiteral("redi_vavezoded_beside_main_window"));

        // Hidden by the user's close (without the question), a ringing line opens it again.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/closeRediVavezodedWindow"), false);
        blf->close();
        QTRY_VERIFY(!blf->isVisible());
        QVERIFY(Orbic::Testing::BlfDriver::ringLine(session(), session()->contactsManager()->getContact(101), QString()));
        QTRY_VERIFY(blf->isVisible());
        QVERIFY(Orbic::Testing::BlfDriver::endRinging(session(), cara, true));
        QVERIFY(Orbic::Testing::BlfDriver::endRinging(session(), session()->contactsManager()->getContact(101), true));
        QVERIFY(Orbic::Testing::BlfDriver::endRinging(session(), session()->contactsManager()->getContact(108), true));
        QTRY_VERIFY(!blf->isVisible());
    }

    // The session's service problems show as banners above the lists; "More" on the directory banner opens its
    // information box, whose Ok leads to the directory credentials in the preferences.
    void bannersInTheMainWindow()
    {
        QML::MainWindow* main = app()->getMainWindow();
        QVERIFY(Orbic::Testing::ServiceStatusDriver::applyServiceProblems(
            session(), {QStringLiteral("chat"), QStringLiteral("history"), QStringLiteral("directory")}));
        QTRY_COMPARE(find(main, QStringLiteral("errorBanner")).size(), 3);
        QStringList titles;
        for (QQuickItem* title : find(main, QStringLiteral("errorBannerTitle")))
            titles << title->property("text").toString();
        QCOMPARE(titles, (QStringList{"Chat unavailable", "Error retrieving history", "Corporate Directory (LDAP) Error"}));
        QTest::qWait(200);
        save({main}, QStringLiteral("main_window_banners"));

        Dialogs::MessageWindow::Testing::enable();
        Dialogs::MessageWindow::Testing::queueAnswer(
            Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Ok));
        QQuickItem* more = find(main, QStringLiteral("errorBannerMore")).at(2);
        const QPointF centre = more->mapToScene(QPointF(more->width() / 2, more->height() / 2));
        QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_COMPARE(Dialogs::MessageWindow::Testing::shownBoxes().size(), 1);
        QTRY_VERIFY(app()->settingsModel()->getActivePage());
        QTRY_COMPARE(app()->settingsModel()->getActivePage()->getType(), Utils::Settings::SettingsPageType::Advanced);
        QCOMPARE(main->activeView(), QString::fromLatin1(QML::MainWindow::KSettingsView));
        Dialogs::MessageWindow::Testing::enable(false);
    }

    void cleanupTestCase() { QVERIFY(ApplicationTest::signOut()); }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestTeamWindows>(argc, argv);
}

#include "tst_team_windows.moc"
