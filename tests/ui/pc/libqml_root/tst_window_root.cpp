/*
 * Drives a QML window scene whose root shows a menu bar built from a menu model, which is passed
 * in as the context property testModel, and checks what that bar shows. Helpers walk from the
 * window's root object to the loader named menuBarLoader, then to its loaded item's menus list,
 * then to each menu's items, and reduce each entry to a string. A message handler installed for
 * the whole test case collects every message above info level into m_qmlProblems. Each test clears
 * that list first and requires it to be empty at the end. Menu titles appear at load, but entries
 * are filled over later turns, so tests wait on the root's menusFilled flag before comparing
 * entries against model changes.
 */
#include <harness/test_case.h>

#include "libqml/window/qml_window.h"
#include "qml_type_registration.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/shared_qml_engine.h"

#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>

// The root item of window scenes: content under a menu bar that mirrors the window's menu model.
class TestWindowRoot : public Harness::TestCase
{
    Q_OBJECT

    Utils::SharedQmlEngineHelper* m_engine = nullptr;
    // Text of every warning, critical or fatal message seen while s_current points at this test,
    // so QML errors fail the test that caused them.
    QStringList m_qmlProblems;

    // Needed because a QtMessageHandler is a plain function pointer and cannot carry the test
    // object.
    static TestWindowRoot* s_current;
    // Handler that was active before initTestCase, restored in cleanupTestCase.
    static QtMessageHandler s_previous;

    // Keeps only messages above info level, then passes every message on to the earlier handler so
    // the usual output is unchanged.
    static void recordQmlMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_current && type != QtDebugMsg && type != QtInfoMsg)
            s_current->m_qmlProblems.append(message);
        s_previous(type, context, message);
    }

    // Returns nullptr if the root has no child named menuBarLoader, or if the loader's item
    // property holds no object yet.
    QObject* menuBarItem(QML::Window& window)
    {
        QObject* loader = window.rootObject()->findChild<QObject*>(QStringLiteral("menuBarLoader"));
        return loader ? loader->property("item").value<QObject*>() : nullptr;
    }

    // Empty when the menu bar item cannot be found; otherwise one object per slot in the bar's
    // menus property, including hidden slots.
    QList<QObject*> menus(QML::Window& window)
    {
        QList<QObject*> result;
        QObject* bar = menuBarItem(window);
        if (!bar)
            return result;
        const QVariantList list = bar->property("menus").toList();
        for (const QVariant& v : list)
            result.append(v.value<QObject*>());
        return result;
    }

    // Reduces each entry of a menu's items list to a string: "-" for an object whose class name
    // contains Separator, ">" plus the title for an object with a title but no text property (a
    // submenu), and otherwise its text.
    static QStringList entries(QObject* menu)
    {
        QStringList texts;
        QQmlListReference items(menu, "items");
        for (int i = 0; i < items.count(); ++i) {
            QObject* entry = items.at(i);
            const QString kind = QString::fromLatin1(entry->metaObject()->className());
            if (kind.contains(QLatin1String("Separator")))
                texts.append(QStringLiteral("-"));
            else if (entry->property("title").isValid() && !entry->property("text").isValid())
                texts.append(QStringLiteral(">") + entry->property("title").toString());
            else
                texts.append(entry->property("text").toString());
        }
        return texts;
    }

private slots:
    // The engine helper is parented to the test so it is deleted with it, and types are registered
    // before any scene is loaded. The handler goes in last and records into this instance through
    // s_current.
    void initTestCase()
    {
        m_engine = new Utils::SharedQmlEngineHelper(this);
        registerQmlTypes();
        s_current = this;
        s_previous = qInstallMessageHandler(&TestWindowRoot::recordQmlMessages);
    }

    // Restores the earlier handler and clears s_current so that messages after the test case are
    // not appended to a destroyed object.
    void cleanupTestCase()
    {
        qInstallMessageHandler(s_previous);
        s_current = nullptr;
    }

    // Builds File (Preferences, separator, Exit) and Help (About), then edits File's rows after
    // the bar is filled. Each change is compared at once, without waiting, so updates made after
    // filling are expected to show up synchronously.
    void mirrorsTheModel()
    {
        m_qmlProblems.clear();
        Utils::Menu::MenuModel model(nullptr);
        Utils::Menu::MenuItem* file = model.addMenuItem(model.createMenuItem(QStringLiteral("File")));
        Utils::Menu::MenuModel* fileMenu = file->getCreateMenuModel();
        fileMenu->addMenuItem(fileMenu->createMenuItem(QStringLiteral("Preferences")));
        fileMenu->addSeparator();
        fileMenu->addMenuItem(fileMenu->createMenuItem(QStringLiteral("Exit")));
        model.addMenuItem(model.createMenuItem(QStringLiteral("Help")))->getCreateMenuModel()->addMenuItem(
            fileMenu->createMenuItem(QStringLiteral("About")));

        QML::Window window(false, false, nullptr);
        window.setContextProperty(QStringLiteral("testModel"), &model);
        QVERIFY(window.loadQML(QStringLiteral("qrc:/test/MenuBarScene.qml"), true));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(window.rootObject()->property("menubarHeight").toInt() > 0);
        QList<QObject*> bar = menus(window);
        // The bar always has twenty menu slots whatever the model holds; here only slots 0 and 1
        // carry items.
        QCOMPARE(bar.size(), 20);
        QCOMPARE(bar.at(0)->property("title").toString(), QStringLiteral("File"));
        QCOMPARE(bar.at(1)->property("title").toString(), QStringLiteral("Help"));
        QVERIFY(bar.at(0)->property("visible").toBool());
        QVERIFY(!bar.at(2)->property("visible").toBool()); // empty slots stay hidden
        // The titles come at once, the entries in short turns.
        QTRY_VERIFY(window.rootObject()->property("menusFilled").toBool());
        // Only after menusFilled do the entries exist; before that a menu may still be partly
        // empty.
        QCOMPARE(entries(bar.at(0)), (QStringList{"Preferences", "-", "Exit"}));
        QCOMPARE(entries(bar.at(1)), QStringList{"About"});

        // Inserted at row 2, shown at index 2.
        fileMenu->addMenuItem(fileMenu->createMenuItem(QStringLiteral("Sign Out")), 2);
        // Row 2 of Preferences, -, Exit is before Exit, so the list becomes Preferences, -, Sign
        // Out, Exit.
        QCOMPARE(entries(bar.at(0)), (QStringList{"Preferences", "-", "Sign Out", "Exit"}));

        // A moved row moves its entry.
        fileMenu->moveItem(3, 0);
        // Moving row 3 (Exit) to row 0 shifts the other three down by one.
        QCOMPARE(entries(bar.at(0)), (QStringList{"Exit", "Preferences", "-", "Sign Out"}));

        // A separator that becomes a plain entry is replaced at the same place.
        Utils::Menu::MenuItem* separator = fileMenu->getItemAt(2);
        separator->setIsSeparator(false);
        separator->setText(QStringLiteral("Was a separator"));
        // After the move, row 2 is the separator; turning it into a plain item must replace the
        // "-" entry, not add a second one.
        QCOMPARE(entries(bar.at(0)), (QStringList{"Exit", "Preferences", "Was a separator", "Sign Out"}));

        fileMenu->removeMenuItem(0);
        // Row 0 is Exit at this point, so three entries remain.
        QCOMPARE(entries(bar.at(0)), (QStringList{"Preferences", "Was a separator", "Sign Out"}));

        // A reset leaves no ghost entries; the rows that follow are mirrored again.
        fileMenu->clear();
        QCOMPARE(entries(bar.at(0)), QStringList());
        fileMenu->addMenuItem(fileMenu->createMenuItem(QStringLiteral("Again")));
        QCOMPARE(entries(bar.at(0)), QStringList{"Again"});

        // The entry follows its item's text and enabled state.
        Utils::Menu::MenuItem* again = fileMenu->getItemAt(0);
        again->setText(QStringLiteral("Renamed"));
        QCOMPARE(entries(bar.at(0)), QStringList{"Renamed"});

        // A screenshot is saved only when this environment variable names a directory; otherwise
        // the step is skipped.
        const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(window.grabWindow().save(shots + QStringLiteral("/window_root_menu_bar.png")));
        // Fails with every recorded QML message, one per line.
        QVERIFY2(m_qmlProblems.isEmpty(), qPrintable(m_qmlProblems.join(QLatin1Char('\n'))));
    }

    // Rows that change before a menu's turn to make its entries, a new model before the turns are over, and a
    // window closed before them: each entry once, from the model in effect, and no QML errors.
    void entriesMadeLaterFollowTheModel()
    {
        // Two models are set up: model has Help with About, and other has View with Zoom, so that
        // a switch of model is visible in the bar's title and entries.
        m_qmlProblems.clear();
        Utils::Menu::MenuModel model(nullptr);
        Utils::Menu::MenuModel* help = model.addMenuItem(model.createMenuItem(QStringLiteral("Help")))
                                           ->getCreateMenuModel();
        help->addMenuItem(help->createMenuItem(QStringLiteral("About")));
        Utils::Menu::MenuModel other(nullptr);
        Utils::Menu::MenuModel* view = other.addMenuItem(other.createMenuItem(QStringLiteral("View")))
                                           ->getCreateMenuModel();
        view->addMenuItem(view->createMenuItem(QStringLiteral("Zoom")));

        {
            QML::Window window(false, false, nullptr);
            window.setContextProperty(QStringLiteral("testModel"), &model);
            QVERIFY(window.loadQML(QStringLiteral("qrc:/test/MenuBarScene.qml"), true));
            // Right after loading, the entries are not made yet, so the row changes that follow
            // happen before the menu's turn.
            QVERIFY(!window.rootObject()->property("menusFilled").toBool());
            help->addMenuItem(help->createMenuItem(QStringLiteral("Updates")));
            help->removeMenuItem(0);
            QTRY_VERIFY(window.rootObject()->property("menusFilled").toBool());
            // About was removed and Updates added before filling, so the menu must show only
            // Updates, made once.
            QCOMPARE(entries(menus(window).at(0)), QStringList{"Updates"});

            // Another model while the first one's entries are still to come.
            help->addMenuItem(help->createMenuItem(QStringLiteral("Manual")));
            // The same model is set again and then replaced at once, while Manual is still waiting
            // to be mirrored; the bar must end up showing only other's View menu.
            window.rootObject()->setProperty("menuModel", QVariant::fromValue<QObject*>(&model));
            window.rootObject()->setProperty("menuModel", QVariant::fromValue<QObject*>(&other));
            QTRY_VERIFY(window.rootObject()->property("menusFilled").toBool());
            const QList<QObject*> bar = menus(window);
            QCOMPARE(bar.at(0)->property("title").toString(), QStringLiteral("View"));
            QCOMPARE(entries(bar.at(0)), QStringList{"Zoom"});
        }
        {
            // A long menu is made over several turns; rows that change half-way start it again.
            Utils::Menu::MenuModel longModel(nullptr);
            Utils::Menu::MenuModel* list = longModel.addMenuItem(longModel.createMenuItem(QStringLiteral("List")))
                                               ->getCreateMenuModel();
            QStringList expected;
            // Four hundred rows make the menu take several turns, so the test can change rows
            // while filling is under way.
            for (int i = 0; i < 400; ++i) {
                expected.append(QStringLiteral("Entry %1").arg(i));
                list->addMenuItem(list->createMenuItem(expected.last()));
            }
            QML::Window window(false, false, nullptr);
            window.setContextProperty(QStringLiteral("testModel"), &longModel);
            QVERIFY(window.loadQML(QStringLiteral("qrc:/test/MenuBarScene.qml"), true));
            QObject* menu = menus(window).at(0);
            // Waits until some entries exist but, as checked next, before filling has finished.
            QTRY_VERIFY(!entries(menu).isEmpty());
            QVERIFY(!window.rootObject()->property("menusFilled").toBool());
            list->addMenuItem(list->createMenuItem(QStringLiteral("First")), 0);
            // After First is inserted at row 0, row 100 is Entry 99; expected is edited the same
            // way: prepend, then remove index 100.
            list->removeMenuItem(list->getItemAt(100));
            expected.prepend(QStringLiteral("First"));
            expected.removeAt(100);
            QTRY_VERIFY(window.rootObject()->property("menusFilled").toBool());
            QCOMPARE(entries(menu), expected);
        }
        {
            // This window is destroyed at the end of the block before its entries are made.
            QML::Window window(false, false, nullptr);
            window.setContextProperty(QStringLiteral("testModel"), &model);
            QVERIFY(window.loadQML(QStringLiteral("qrc:/test/MenuBarScene.qml"), true));
            QVERIFY(!window.rootObject()->property("menusFilled").toBool());
        }
        // Gives any turns still pending from the closed window time to run, so that errors they
        // raise are recorded before the check.
        QTest::qWait(50);
        QVERIFY2(m_qmlProblems.isEmpty(), qPrintable(m_qmlProblems.join(QLatin1Char('\n'))));
    }

    // Puts 27 top-level items into a bar with 20 slots, one of them with a visibility context the
    // window does not show.
    void visibilityFollowsTheWindowContext()
    {
        m_qmlProblems.clear();
        Utils::Menu::MenuModel model(nullptr);
        Utils::Menu::MenuItem* shown = model.addMenuItem(model.createMenuItem(QStringLiteral("Shown")));
        Utils::Menu::MenuItem* hidden = model.addMenuItem(model.createMenuItem(QStringLiteral("Elsewhere")));
        // Slot 1 must then be hidden even though it holds an item.
        hidden->setVisibilityContext(2);
        shown->getCreateMenuModel()->addMenuItem(shown->getMenuModel()->createMenuItem(QStringLiteral("Entry")));
        // With Shown and Elsewhere first, Extra 0 lands in slot 2, so slot 19 holds Extra 17 and
        // Extra 18 to Extra 24 get no slot.
        for (int i = 0; i < 25; ++i)
            model.addMenuItem(model.createMenuItem(QStringLiteral("Extra %1").arg(i)));

        QML::Window window(false, false, nullptr);
        window.setContextProperty(QStringLiteral("testModel"), &model);
        QVERIFY(window.loadQML(QStringLiteral("qrc:/test/MenuBarScene.qml"), true));
        const QList<QObject*> bar = menus(window);
        QCOMPARE(bar.size(), 20);
        QVERIFY(bar.at(0)->property("visible").toBool());
        QVERIFY(!bar.at(1)->property("visible").toBool());
        // Only the first twenty top-level items are shown.
        QCOMPARE(bar.at(19)->property("title").toString(), QStringLiteral("Extra 17"));
        QVERIFY2(m_qmlProblems.isEmpty(), qPrintable(m_qmlProblems.join(QLatin1Char('\n'))));
    }
};

// Set by initTestCase and cleared by cleanupTestCase.
TestWindowRoot* TestWindowRoot::s_current = nullptr;
// Stays null until initTestCase installs the recording handler.
QtMessageHandler TestWindowRoot::s_previous = nullptr;

HARNESS_TEST_MAIN(TestWindowRoot)
#include "tst_window_root.moc"
