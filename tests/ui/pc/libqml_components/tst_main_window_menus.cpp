// The context menus of the main window's lists as a person opens them in its scene: a right click on a contact, a
// group heading, an active communication, the own presence or the contacts view button, and the keyboard's menu key
// on a list; what a chosen entry does shows in the list.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "libqml/components/main_window.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/active_selection_handler.h"
#include "Utils/image_provider_helper.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>

#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;

namespace {

const int KBen = 102;
const int KCara = 103;

// The entries of a menu as the person sees them: hidden ones left out, separators as "-" (none at either end or
// twice in a row, as the menu collapses them), submenus by their title.
QStringList shown(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
                entries << QStringLiteral("-");
            continue;
        }
        entries << action->text();
    }
    if (!entries.isEmpty() && entries.last() == QLatin1String("-"))
        entries.removeLast();
    return entries;
}

} // namespace

class TestMainWindowMenus : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    QPointer<QML::MainWindow> m_window;

    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }

    // Signs the demo user in (chat connected) and shows the main window over the session, as the application does.
    bool openWindow()
    {
        if (!m_objects.signIn())
            return false;
        const auto xmppConnected = [this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        };
        if (!QTest::qWaitFor(xmppConnected, 5000))
            return false;
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProviderWin>(nullptr);
        m_actions->updateSessionActions(m_objects.session);
        m_actions->updateContactListActions(m_objects.session);
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        m_window->activate();
        m_window->setPosition(0, 0);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window);
    }

    // The list row showing the contact under the group heading, or null (first the row outside the Favorites).
    QQuickItem* contactRow(int contactId, const QString& group = QString()) const
    {
        const QList<QQuickItem*> rows = WindowTest::items(m_window, QStringLiteral("contactRow"));
        for (QQuickItem* row : rows) {
            auto* contact = qobject_cast<Orbic::Contacts::IContact*>(row->property("contact").value<QObject*>());
            if (!contact || contact->getId() != contactId)
                continue;
            const QString heading = row->property("groupName").toString();
            if (group.isEmpty() ? heading != QLatin1String("Favorites") : heading == group)
                return row;
        }
        return nullptr;
    }

    // Clicks a scene point with the pointer there, so that a menu opens where the person clicked.
    void clickAt(QQuickItem* item, QPointF local, Qt::MouseButton button)
    {
        const QPoint scene = item->mapToScene(local).toPoint();
        QCursor::setPos(m_window->mapToGlobal(scene));
        QTest::mouseClick(m_window, button, Qt::NoModifier, scene);
    }
    // A right click on the contact part of a row (below its group heading, when it has one).
    void rightClickRow(QQuickItem* row) { clickAt(row, QPointF(row->width() / 2, row->height() - 20), Qt::RightButton); }

    QMenu* openedMenu() const { return m_window ? m_window->currentMenu() : nullptr; }

    // The window and its open menu as the screen shows them, for review.
    void picture(const QString& name)
    {
        const QString directory = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (directory.isEmpty())
            return;
        QDir().mkpath(directory);
        QRect area = m_window->frameGeometry();
        if (QMenu* menu = openedMenu())
            area = area.united(menu->geometry());
        QPixmap screen = m_window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        // Some displays give no picture of the screen: the window alone then.
        if (screen.isNull())
            screen = QPixmap::fromImage(m_window->grabWindow());
        QVERIFY(screen.save(QDir(directory).filePath(name + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
    }

    void cleanup()
    {
        if (QMenu* menu = openedMenu())
            menu->close();
        delete m_window;
        if (m_imageProviders)
            m_imageProviders->removeSessionImageProviders();
        m_imageProviders.reset();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // A right click on a contact shows its menu; "Set as Favorite" moves the contact into the Favorites.
    void aContactsMenuMakesItAFavourite()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(openWindow());
        QVERIFY(!contactRow(KCara, QStringLiteral("Favorites")));
        QQuickItem* cara = contactRow(KCara);
        QVERIFY(cara);
        rightClickRow(cara);
        QTRY_VERIFY(openedMenu() && openedMenu()->isVisible());
        // The right click selected her first.
        QCOMPARE(m_window->getContactSourceComposite()->getSources().size(), 1);
        QCOMPARE(static_cast<QObject*>(m_window->getContactSourceComposite()->getSources().first()),
                 static_cast<QObject*>(store()->getContact(KCara)));
        QCOMPARE(shown(openedMenu()),
                 (QStringList{"Chat", "Call", "Call from Phone", "Video Call", "-", "Set as Favorite", "Add to Group",
                              "Remove from Group", "View Profile", "Edit Profile", "Unsubscribe", "Delete Contact"}));
        QVERIFY(m_window->menuHandler()->isPopUpMenuVisible());
        picture(QStringLiteral("main_window_contact_menu"));

        // Chosen with the mouse, as a person would.
        QPointer<QMenu> menu = openedMenu();
        QAction* favourite = nullptr;
        for (QAction* action : menu->actions())
            favourite = action->text() == QLatin1String("Set as Favorite") ? action : favourite;
        QVERIFY(favourite);
        QTest::mouseClick(menu.data(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(favourite).center());
        QTRY_VERIFY(menu.isNull() || !menu->isVisible());
        QTRY_VERIFY(!m_window->menuHandler()->isPopUpMenuVisible());
        QTRY_VERIFY(contactRow(KCara, QStringLiteral("Favorites")));
        QVERIFY(store()->getContact(KCara)->isFavorite());
        QTest::mouseMove(m_window, QPoint(5, 5));
        picture(QStringLiteral("main_window_favourites"));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // The keyboard's menu key opens the menu of what the focused list has selected.
    void theMenuKeyOpensTheMenuOfTheSelection()
    {
        QVERIFY(openWindow());
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QQuickItem* ben = contactRow(KBen);
        QVERIFY(ben);
        clickAt(ben, QPointF(ben->width() / 2, ben->height() - 20), Qt::LeftButton);
        QTRY_COMPARE(m_window->getContactSourceComposite()->getSources().size(), 1);
        QTest::keyClick(m_window, Qt::Key_Menu);
        QTRY_VERIFY(openedMenu());
        // Ben has two numbers: Call is a submenu of them.
        QCOMPARE(shown(openedMenu()).mid(0, 2), (QStringList{"Chat", "Call"}));
        const QAction* call = nullptr;
        for (const QAction* action : openedMenu()->actions())
            call = action->text() == QLatin1String("Call") ? action : call;
        QVERIFY(call && call->menu());
        QCOMPARE(shown(call->menu()), (QStringList{"Work: +1 555 0102", "Mobile: +1 555 0202"}));
        openedMenu()->close();

        // In the active communications.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = KCara;
        setup.flags = 2;
        QVERIFY(Driver::createCommunicationSession(m_objects.session, setup));
        QQuickItem* communication = nullptr;
        QTRY_VERIFY((communication = WindowTest::item(m_window, QStringLiteral("activeCommunication"))));
        QTRY_VERIFY(communication->height() > 0 && communication->isVisible());
        clickAt(communication, QPointF(communication->width() / 2, communication->height() / 2), Qt::LeftButton);
        QTRY_COMPARE(m_window->getActiveCommsSourceComposite()->getSources().size(), 1);
        QTest::keyClick(m_window, Qt::Key_Menu);
        QTRY_VERIFY(openedMenu() && openedMenu()->isVisible());
        QCOMPARE(shown(openedMenu()).first(), QStringLiteral("Add Chat"));
        QVERIFY(m_window->menuHandler()->isActiveCommsMenuVisible());
    }

    // The other places a right click opens a menu: a group heading, an active communication, the own presence and
    // the contacts view button.
    void otherPlacesOpenTheirMenus_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QStringList>("first"); // the first entries of the menu
        QTest::newRow("group heading")
            << "groupHeading" << QStringList{"Chat", "Call", "Email", "-", "Edit Team", "Remove Team"};
        QTest::newRow("active communication")
            << "activeCommunication" << QStringList{"Add Chat", "Add Video", "Start Sharing"};
        QTest::newRow("own presence") << "ownAvatar" << QStringList{"&Availability", "-", "Change Profile Photo"};
        QTest::newRow("contacts view button") << "viewButton" << QStringList{"Sort by First Name", "Sort by Last Name"};
    }
    void otherPlacesOpenTheirMenus()
    {
        QFETCH(QString, place);
        QFETCH(QStringList, first);
        TestSupport::QtWarningCapture warnings;
        QVERIFY(openWindow());
        if (place == QLatin1String("activeCommunication")) {
            Orbic::Testing::SessionSetup setup;
            setup.contactId = KCara;
            setup.flags = 2;
            QVERIFY(Driver::createCommunicationSession(m_objects.session, setup));
        }
        QQuickItem* target = nullptr;
        QTRY_VERIFY((target = WindowTest::item(m_window, place)));
        // The heading of the Team (the Favorites come first and have no entries of their own).
        if (place == QLatin1String("groupHeading"))
            target = WindowTest::items(m_window, place).value(1);
        QVERIFY(target);
        QTRY_VERIFY(target->height() > 0);
        clickAt(target, QPointF(target->width() / 2, target->height() / 2), Qt::RightButton);
        QTRY_VERIFY(openedMenu() && openedMenu()->isVisible());
        QCOMPARE(shown(openedMenu()).mid(0, first.size()), first);
        picture(QStringLiteral("main_window_menu_") + place);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }
};

HARNESS_TEST_MAIN(TestMainWindowMenus)
#include "tst_main_window_menus.moc"
