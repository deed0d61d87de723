// The context menus of the main window in the running program, signed in as the demo user: a right click on a
// contact shows its menu, and what the person chooses there reaches the provider's data and shows in the list.

#include "application_test_support.h"
#include "window_test_support.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_handler.h"
#include "libqml/components/contact_card.h"
#include "libqml/components/main_window.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QScreen>

using Seam = Dialogs::MessageWindow::Testing;
using Answer = Dialogs::MessageWindow::Testing::Answer;

namespace {

const int KCara = 103;
const int KDev = 104;

} // namespace

class TestProgramMenus : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    static QML::MainWindow* window() { return app()->getMainWindow().data(); }
    Orbic::Contacts::Contacts* store() const { return app()->sessionManager()->contactsManager().Ptr(); }

    // The list row of a contact under its group (the Favorites when asked), or null.
    QQuickItem* contactRow(int contactId, bool inFavourites = false) const
    {
        for (QQuickItem* row : WindowTest::items(window(), QStringLiteral("contactRow"))) {
            auto* contact = qobject_cast<Orbic::Contacts::IContact*>(row->property("contact").value<QObject*>());
            if (contact && contact->getId() == contactId
                && (row->property("groupName").toString() == QLatin1String("Favorites")) == inFavourites)
                return row;
        }
        return nullptr;
    }

    // A right click on the contact part of a row, the pointer there, as a person does it.
    QMenu* rightClick(QQuickItem* row)
    {
        const QPoint scene = row->mapToScene(QPointF(row->width() / 2, row->height() - 20)).toPoint();
        QCursor::setPos(window()->mapToGlobal(scene));
        QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier, scene);
        if (!QTest::qWaitFor([]() { return window()->currentMenu() && window()->currentMenu()->isVisible(); }, 5000))
            return nullptr;
        return window()->currentMenu();
    }

    static QList<QML::ContactCard*> cards()
    {
        QList<QML::ContactCard*> found;
        for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
            if (auto* card = qobject_cast<QML::ContactCard*>(candidate))
                found << card;
        }
        return found;
    }

    // Chooses the entry with the mouse; false when the menu has no such entry.
    static bool choose(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() != text || !action->isVisible())
                continue;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return true;
        }
        return false;
    }

    // The screen around the window and its open menu, for review.
    static void picture(const QString& name)
    {
        const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (directory.isEmpty())
            return;
        QDir().mkpath(directory);
        QRect area = window()->frameGeometry();
        if (QMenu* menu = window()->currentMenu())
            area = area.united(menu->geometry());
        QPixmap shot = window()->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (shot.isNull())
            shot = QPixmap::fromImage(window()->grabWindow());
        QVERIFY(shot.save(QDir(directory).filePath(name + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app()->initialize());
        // Exit must not end the test process.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
        QVERIFY(ApplicationTest::signIn());
        QVERIFY(window());
        window()->setPosition(0, 0);
        window()->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // A menu closes when its window moves: the window is in its place before the first one opens.
        QTRY_COMPARE(window()->position(), QPoint(0, 0));
        QTest::qWait(200);
    }

    void cleanupTestCase() { QVERIFY(ApplicationTest::signOut()); }

    void init()
    {
        Harness::TestCase::init();
        Seam::reset();
        Seam::enable();
    }

    void cleanup()
    {
        if (QMenu* menu = window() ? window()->currentMenu() : nullptr)
            menu->close();
        for (QWindow* card : QGuiApplication::topLevelWindows()) {
            if (card->inherits("QML::ContactCard"))
                delete card;
        }
        for (Dialogs::MessageWindow* box : Seam::visibleBoxes())
            box->close();
        Seam::reset();
        Harness::TestCase::cleanup();
    }

    void rightClickOnAContactAndSetAsFavorite()
    {
        QVERIFY(!contactRow(KCara, true));
        QQuickItem* cara = contactRow(KCara);
        QVERIFY(cara);
        QPointer<QMenu> menu = rightClick(cara);
        QVERIFY(menu);
        QVERIFY(window()->menuHandler()->isPopUpMenuVisible());
        picture(QStringLiteral("program_contact_menu"));
        QVERIFY(choose(menu, QStringLiteral("Set as Favorite")));
        QTRY_VERIFY(menu.isNull() || !menu->isVisible());
        QTRY_VERIFY(contactRow(KCara, true));
        QVERIFY(store()->getContact(KCara)->isFavorite());
        QTest::mouseMove(window(), QPoint(5, 5));
        picture(QStringLiteral("program_favourites"));

        // From the Favorites the other way round.
        menu = rightClick(contactRow(KCara, true));
        QVERIFY(menu);
        QVERIFY(choose(menu, QStringLiteral("Remove from Favorites")));
        QTRY_VERIFY(!contactRow(KCara, true));
        QVERIFY(!store()->getContact(KCara)->isFavorite());
    }

    void viewProfileOpensOneCard()
    {
        QPointer<QMenu> menu = rightClick(contactRow(KCara));
        QVERIFY(menu);
        QVERIFY(choose(menu, QStringLiteral("View Profile")));
        QTRY_COMPARE(cards().size(), 1);
        QPointer<QML::ContactCard> card = cards().first();
        QCOMPARE(card->contact(), store()->getContact(KCara));
        // Asked again: the same card comes forward.
        menu = rightClick(contactRow(KCara));
        QVERIFY(choose(menu, QStringLiteral("View Profile")));
        QTest::qWait(50);
        QCOMPARE(cards(), QList<QML::ContactCard*>{card.data()});

        // A contact added from a card brings the main window back to its contact list.
        window()->showSettings();
        QCOMPARE(window()->activeView(), QStringLiteral("settingsView"));
        emit card->contactAdded();
        QCOMPARE(window()->activeView(), QStringLiteral("contactsView"));
    }

    void deleteContactAsksFirst()
    {
        Orbic::Settings(Orbic::Settings::UserSettings).remove(QStringLiteral("settings/confirmations/removeContact"));
        Seam::queueAnswer(Answer::clickButton(QDialogButtonBox::No));
        QPointer<QMenu> menu = rightClick(contactRow(KDev));
        QVERIFY(menu);
        QVERIFY(choose(menu, QStringLiteral("Delete Contact")));
        QTRY_COMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().text,
                 QStringLiteral("Are you sure you want to remove Dev Dane from your contact list?"));
        QTest::qWait(50);
        QVERIFY(contactRow(KDev));

        Seam::queueAnswer(Answer::clickButton(QDialogButtonBox::Yes));
        menu = rightClick(contactRow(KDev));
        QVERIFY(choose(menu, QStringLiteral("Delete Contact")));
        QTRY_VERIFY(!contactRow(KDev));
        QVERIFY(!store()->getContact(KDev));
    }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestProgramMenus>(argc, argv);
}

#include "tst_program_menus.moc"
