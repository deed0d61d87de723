#include <harness/test_case.h>

#include "application_test_support.h"

#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/communications_window_manager.h"
#include "Utils/shortcut_handler.h"
#include "libqml/components/about.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "media_engine_configurator.h"
#include "tray.h"

#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Client.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

using Driver = Orbic::Testing::Driver;
using Seam = Dialogs::MessageWindow::Testing;
using Session = Orbic::Sessions::SessionManagerBase;

// The whole life of a session as the application drives it: what exists while signed in, and that every way out
// leaves nothing of the session behind.
class TestSessionLifeCycle : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    static QAction* action(int id) { return ApplicationTest::action(id); }
    static bool signIn(const QString& user = QStringLiteral("demo@halvor.example")) { return ApplicationTest::signIn(user); }
    static bool signOut() { return ApplicationTest::signOut(); }

    // The titles of the tray menu's sub-menus.
    QStringList traySubMenus() const
    {
        QStringList titles;
        for (QAction* entry : app()->tray()->contextMenu()->actions()) {
            if (entry->menu())
                titles << entry->menu()->title();
        }
        return titles;
    }

    void verifySignedOut()
    {
        QVERIFY(!app()->sessionManager());
        QVERIFY(!app()->getMainWindow());
        QVERIFY(!app()->factory());
        QVERIFY(!app()->communicationsWindowManager());
        QVERIFY(!app()->contactOnlinePlayer());
        QVERIFY(!app()->mediaEngineConfigurator());
        QVERIFY(!app()->presenceRequestDialog());
        QVERIFY(!app()->getDefaultCallActionProvider());
        QVERIFY(app()->loginWindow());
        QVERIFY(!app()->isWindowAlwaysOnTop());
        QVERIFY(traySubMenus().isEmpty());
    }

    // Calls `each` with the name of every step of the next session's opening once it has run.
    static void watchOpeningSteps(QObject* context, std::function<void(const QString&)> each)
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(app()->client(), &Orbic::Client::sessionOpened, context, [context, each, connection]() {
            QObject::disconnect(*connection);
            if (Utils::StepQueue* opening = app()->sessionOpening())
                QObject::connect(opening, &Utils::StepQueue::stepFinished, context, each);
        });
    }

    // Ends the session: the user signs out, or the core closes it.
    static void end(const QString& ending)
    {
        if (ending == QLatin1String("signout"))
            action(Providers::SignOut)->trigger();
        else
            QVERIFY(Driver::closeSessionFromCore());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app());
        QVERIFY(app()->initialize());
        // Exit must not end the test process: the client's quit is watched instead.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    void init()
    {
        Harness::TestCase::init();
        Seam::reset();
        Seam::enable();
    }

    void cleanup()
    {
        QVERIFY(signOut());
        for (int id : {0, 4, 5, 104, 152})
            Driver::setSessionConfigValue(id, Driver::data().value(QStringLiteral("sessionConfiguration")).toObject()
                                                  .value(QString::number(id)).toVariant());
        for (Dialogs::MessageWindow* box : Seam::visibleBoxes())
            box->close();
        Seam::reset();
        Harness::TestCase::cleanup();
    }

    // The name as typed decides the address and whether the provider's domain completes it.
    void signInNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("defaultDomain");
        QTest::newRow("user and domain") << "a@b" << "a@b" << false;
        QTest::newRow("user only") << "a" << "a@halvor.example" << true;
        QTest::newRow("empty domain") << "a@" << "a@halvor.example" << false;
        QTest::newRow("two at signs") << "a@b@c" << "a@b" << false;
    }

    void signInNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QFETCH(bool, defaultDomain);
        Orbic::Utils::Credentials::CredentialsManager* manager = app()->client()->getCredentialsManager();
        QCOMPARE(manager->toFullUri(address), address);

        QSignalSpy errors(app()->client(), SIGNAL(sessionError(Orbic::Sessions::SessionManagerBase*,Orbic::Sessions::SessionManagerBase::State,Orbic::Sessions::SessionManagerBase::Error)));
        emit app()->loginWindow()->signin(typed, QStringLiteral("secret"), QStringLiteral("https://dm.example"));
        const auto signins = Driver::calls(QStringLiteral("Orbic::Client::signin"));
        QVERIFY(!signins.isEmpty());
        QCOMPARE(signins.last().args.value(0).toString(), address);
        QCOMPARE(signins.last().args.value(1).toString(), QStringLiteral("https://dm.example"));

        Orbic::Utils::Credentials::UserCredentials stored;
        QVERIFY(manager->getCredentials(address, stored));
        const auto data = stored.getCredentials(Orbic::Utils::Credentials::ServicesInterface);
        QCOMPARE(data.isDefaultDomain(), defaultDomain);
        QCOMPARE(data.getDmUrl(), QStringLiteral("https://dm.example"));
        // Unknown accounts: the sign-in ends in an error and nothing of a session remains.
        QVERIFY(Harness::waitForSignals(errors));
        verifySignedOut();
    }

    // Every way a session ends tears down the same objects and brings the login window back.
    void fullCycle_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("sign out") << "signout";
        QTest::newRow("exit") << "exit";
        QTest::newRow("forced logout") << "forced";
        QTest::newRow("authorisation failure") << "authorisation";
        QTest::newRow("closed by the core") << "core";
    }

    void fullCycle()
    {
        QFETCH(QString, ending);
        QVERIFY(signIn());

        QVERIFY(app()->sessionManager());
        QVERIFY(app()->factory());
        QVERIFY(app()->communicationsWindowManager());
        QVERIFY(app()->contactOnlinePlayer());
        QVERIFY(app()->mediaEngineConfigurator());
        // The presence request dialog waits for a request: no window is made for it before.
        QVERIFY(!app()->presenceRequestDialog());
        QVERIFY(app()->getDefaultCallActionProvider());
        QVERIFY(!app()->loginWindow());
        QPointer<QML::MainWindow> mainWindow = app()->getMainWindow();
        QVERIFY(mainWindow);
        QVERIFY(mainWindow->isVisible());
        // Nor is the hover card's window made before a card shows.
        QVERIFY(!mainWindow->contactMouseOver());
        // The tray offers the availability and, with more than one kind of call, the dialing service.
        QCOMPARE(traySubMenus().size(), 2);
        QCOMPARE(traySubMenus().last(), QStringLiteral("Dialing Service"));

        QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
        QSignalSpy quit(app()->client(), SIGNAL(quit()));
        if (ending == QLatin1String("signout"))
            action(Providers::SignOut)->trigger();
        else if (ending == QLatin1String("exit"))
            action(Providers::Exit)->trigger();
        else if (ending == QLatin1String("forced"))
            QVERIFY(Driver::forceLogout());
        else if (ending == QLatin1String("authorisation"))
            QVERIFY(Driver::authorizationFailure());
        else
            QVERIFY(Driver::closeSessionFromCore());
        QVERIFY(Harness::waitForSignals(closed));
        QVERIFY(mainWindow.isNull());
        verifySignedOut();
        if (ending == QLatin1String("exit")) {
            QVERIFY(Harness::waitForSignals(quit));
            QVERIFY(app()->loginWindow()->isQuitting());
        } else {
            QTRY_VERIFY(app()->loginWindow()->isVisible());
            QTRY_COMPARE(app()->loginWindow()->loginState(), int(QML::LoginWindow::SignedOut));
            QCOMPARE(quit.count(), 0);
        }
        // A session closed by the core brings a new login window that does not sign in again by itself.
        if (ending == QLatin1String("core")) {
            QTest::qWait(0);
            QVERIFY(!app()->client()->currentSession());
        }
    }

    void configurationShapesTheOpening_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("commsDatabase");
        QTest::newRow("plain") << false << false;
        QTest::newRow("minimised with database") << true << true;
    }

    void configurationShapesTheOpening()
    {
        QFETCH(bool, minimised);
        QFETCH(bool, commsDatabase);
        Driver::setSessionConfigValue(4, minimised);
        Driver::setSessionConfigValue(152, commsDatabase);
        const int databasesBefore = Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::initCommsDb")).size();
        QVERIFY(signIn());
        QVERIFY(app()->getMainWindow());
        QCOMPARE(bool(app()->getMainWindow()->windowStates() & Qt::WindowMinimized), minimised);
        const auto databases = Driver::calls(QStringLiteral("Orbic::Sessions::SessionManagerBase::initCommsDb"));
        QCOMPARE(databases.size() - databasesBefore, commsDatabase ? 1 : 0);
        if (commsDatabase) {
            const QString folder = app()->sessionManager()->dataPath();
            QVERIFY(databases.last().args.value(0).toString().endsWith(QStringLiteral("/comms_encrypted.db")));
            QVERIFY(databases.last().args.value(1).toString().endsWith(QStringLiteral("/comms.db")));
            QCOMPARE(databases.last().args.value(2).toString(), QString());
        }
        QVERIFY(app()->factory());
    }

    // The main window makes its scene in steps after the session opened: it shows only once complete, and a session
    // that closes (signing out, or the core closing it) while the scene is still being made takes the window and its
    // unfinished scene with it, with nothing shown.
    void signOutWhileTheMainWindowIsMade_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("sign out") << "signout";
        QTest::newRow("closed by the core") << "core";
    }

    void signOutWhileTheMainWindowIsMade()
    {
        QFETCH(QString, ending);
        // The window is made in a step of the session's opening; the ending comes right after that step.
        QPointer<QML::MainWindow> window;
        bool completedEarly = true;
        bool hadRoot = true;
        bool visibleEarly = true;
        bool completedLater = false;
        QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
        QObject context;
        watchOpeningSteps(&context, [&](const QString& step) {
            if (step != QLatin1String("main window"))
                return;
            window = app()->getMainWindow();
            if (!window)
                return;
            completedEarly = window->isSceneCompleted();
            hadRoot = window->rootObject() != nullptr;
            visibleEarly = window->isVisible();
            connect(window.data(), &QML::MainWindow::sceneCompleted, &context, [&]() { completedLater = true; });
            end(ending);
        });
        QPointer<QML::LoginWindow> login = app()->loginWindow();
        emit app()->loginWindow()->signin(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"), QString());
        QVERIFY(Harness::waitForSignals(closed));
        QVERIFY(!completedEarly);
        QVERIFY(!hadRoot);
        QVERIFY(!visibleEarly);
        // The login window that waited, hidden, for the main window went with the session.
        QVERIFY(!login);
        QTRY_VERIFY(window.isNull());
        QVERIFY(!completedLater);
        verifySignedOut();
        QTRY_VERIFY(app()->loginWindow()->isVisible());
        // What was left of the scene's making does not come back later, and the next sign-in makes a whole window.
        QTest::qWait(50);
        QVERIFY(signIn());
        QVERIFY(app()->getMainWindow()->isSceneCompleted());
        QVERIFY(app()->getMainWindow()->isVisible());
    }

    // The session's opening runs in steps, each an event of its own from the event loop, in the order they depend on
    // each other. The login window leaves the screen at once but is deleted only once the main window shows.
    void theOpeningRunsInSteps()
    {
        QStringList log;
        QStringList pendingAtStart;
        QObject context;
        QPointer<QML::LoginWindow> login = app()->loginWindow();
        QVERIFY(login);
        bool loginHiddenAtStart = false;
        bool mainWindowShownWhenTheLoginWindowWent = false;
        connect(login.data(), &QObject::destroyed, &context, [&]() {
            mainWindowShownWhenTheLoginWindowWent = app()->getMainWindow() && app()->getMainWindow()->isVisible();
        });
        // What the steps leave for the ones after them.
        QStringList made;
        const auto inventory = []() {
            return QStringLiteral("%1%2%3%4")
                .arg(app()->communicationsWindowManager() ? "c" : "-", app()->factory() ? "f" : "-",
                     app()->getDefaultCallActionProvider() ? "a" : "-", app()->getMainWindow() ? "w" : "-");
        };
        connect(app()->client(), &Orbic::Client::sessionOpened, &context, [&]() {
            loginHiddenAtStart = login && !login->isVisible() && !app()->loginWindow();
            if (Utils::StepQueue* opening = app()->sessionOpening())
                pendingAtStart = opening->pendingSteps();
            made << inventory();
        });
        watchOpeningSteps(&context, [&](const QString& step) {
            log << step;
            made << inventory();
            // Posted after the step: it runs before the next step does when each step is an event of its own.
            QMetaObject::invokeMethod(&context, [&log, step]() { log << QStringLiteral("after ") + step; },
                                      Qt::QueuedConnection);
        });
        QVERIFY(signIn());
        const QStringList steps{"preferences", "communications", "factory", "actions", "main window", "services"};
        QCOMPARE(pendingAtStart, steps);
        QStringList expected;
        for (const QString& step : steps)
            expected << step << QStringLiteral("after ") + step;
        QTRY_COMPARE(log, expected);
        QCOMPARE(made, (QStringList{"----", "----", "c---", "cf--", "cfa-", "cfaw", "cfaw"}));
        QVERIFY(loginHiddenAtStart);
        QVERIFY(!app()->sessionOpening());
        QVERIFY(app()->getMainWindow()->isVisible());
        QTRY_VERIFY(!login);
        QVERIFY(mainWindowShownWhenTheLoginWindowWent);
    }

    // A sign-out, or the core closing the session, between two steps of the opening drops the steps left: nothing is
    // made for the closed session, no main window shows, and the next sign-in makes everything whole.
    void signOutBetweenTheOpeningSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("ending");
        for (const char* step : {"preferences", "communications", "factory", "actions"}) {
            QTest::addRow("sign out after %s", step) << step << "signout";
            QTest::addRow("closed by the core after %s", step) << step << "core";
        }
    }

    void signOutBetweenTheOpeningSteps()
    {
        QFETCH(QString, step);
        QFETCH(QString, ending);
        QStringList ran;
        QObject context;
        watchOpeningSteps(&context, [&](const QString& name) {
            ran << name;
            if (name == step)
                end(ending);
        });
        bool mainWindowMade = false;
        auto opened = std::make_shared<QMetaObject::Connection>();
        *opened = connect(app()->client(), &Orbic::Client::sessionOpened, &context, [&, opened]() {
            disconnect(*opened);
            if (Utils::StepQueue* opening = app()->sessionOpening())
                connect(opening, &Utils::StepQueue::cancelled, &context, [&]() { ran << QStringLiteral("cancelled"); });
        });
        connect(app()->client(), &Orbic::Client::sessionClosed, &context, [&]() { ran << QStringLiteral("closed"); });
        QPointer<QML::LoginWindow> login = app()->loginWindow();
        QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
        emit app()->loginWindow()->signin(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"), QString());
        QVERIFY(Harness::waitForSignals(closed));
        // The steps left would have come by now.
        QTest::qWait(100);
        for (QWindow* window : QGuiApplication::allWindows())
            mainWindowMade = mainWindowMade || qobject_cast<QML::MainWindow*>(window);
        QVERIFY(!mainWindowMade);
        // The closing drops what is left; a sign-out does so before the next step (the core's closing arrives when
        // it arrives).
        QVERIFY2(ran.contains(step), qPrintable(ran.join(QLatin1Char(','))));
        QCOMPARE(ran.mid(ran.size() - 2), (QStringList{"cancelled", "closed"}));
        if (ending == QLatin1String("signout"))
            QCOMPARE(ran.value(ran.size() - 3), step);
        verifySignedOut();
        QVERIFY(!app()->sessionOpening());
        // The login window that waited, hidden, went; a new one stands signed out.
        QVERIFY(!login);
        QTRY_VERIFY(app()->loginWindow()->isVisible());
        QTRY_COMPARE(app()->loginWindow()->loginState(), int(QML::LoginWindow::SignedOut));
        QVERIFY(signIn());
        QVERIFY(app()->factory());
        QVERIFY(app()->getMainWindow()->isSceneCompleted());
        QVERIFY(app()->getMainWindow()->isVisible());
    }

    // Once complete the window shows with its scene, and every view of it can be switched to and used.
    void theMainWindowCompletesWithEveryView()
    {
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(window);
        QVERIFY(window->isSceneCompleted());
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* root = window->rootObject();
        QVERIFY(root);
        QCOMPARE(window->activeView(), QStringLiteral("contactsView"));
        // The contact list fills from the store.
        QObject* contacts = root->findChild<QObject*>(QStringLiteral("contactList"));
        QVERIFY(contacts);
        QTRY_VERIFY(contacts->property("count").toInt() > 0);
        const struct
        {
            const char* slot;
            const char* view;
            const char* item;
        } views[] = {{"showRoomsList", "roomsView", "roomsView"},
                     {"showHistory", "historyView", "historyView"},
                     {"showDialpad", "dialpadView", "dialpadView"},
                     {"showEnterpriseDirectory", "directoryView", "directoryHint|searchView"},
                     {"showSettings", "settingsView", "settingsView"},
                     {"showContactList", "contactsView", "contactsView"}};
        for (const auto& entry : views) {
            QVERIFY(QMetaObject::invokeMethod(window, entry.slot));
            QTRY_COMPARE(window->activeView(), QString::fromLatin1(entry.view));
            // The directory shows its hint, or the search results when the directory proxy is the list's source.
            const QStringList names = QString::fromLatin1(entry.item).split(QLatin1Char('|'));
            const auto shown = [root, names]() {
                for (const QString& name : names) {
                    auto* item = root->findChild<QQuickItem*>(name);
                    if (item && item->isVisible())
                        return true;
                }
                return false;
            };
            QTRY_VERIFY2(shown(), entry.item);
        }
        // The preferences are made while shown.
        QVERIFY(QMetaObject::invokeMethod(window, "showSettings"));
        QTRY_VERIFY(root->findChild<QQuickItem*>(QStringLiteral("settingsView"))->property("item").value<QObject*>());
        QVERIFY(QMetaObject::invokeMethod(window, "showContactList"));
        // The search field takes text and the list follows it.
        window->searchTextChanged(QStringLiteral("ann"));
        QTRY_VERIFY(window->isSearchView());
        window->searchTextChanged(QString());
        QTRY_VERIFY(!window->isSearchView());
    }

    // The sort entries (10 by first name, 11 by last name) are checked as the user last chose from the first show.
    void sortEntriesFollowTheSavedChoice_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("byLastName");
        QTest::newRow("first name") << "first name" << false;
        QTest::newRow("last name") << "last name" << true;
    }

    void sortEntriesFollowTheSavedChoice()
    {
        QFETCH(QString, saved);
        QFETCH(bool, byLastName);
        // The choice belongs to the user: saved in one session, it is there at the next sign-in.
        QVERIFY(signIn());
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/sort"), saved);
        QVERIFY(signOut());
        QVERIFY(signIn());
        QVERIFY(app()->getMainWindow()->isVisible());
        QAction* first = action(Providers::SortByFirstName);
        QAction* last = action(Providers::SortByLastName);
        QVERIFY(first->isCheckable());
        QVERIFY(last->isCheckable());
        QCOMPARE(first->isChecked(), !byLastName);
        QCOMPARE(last->isChecked(), byLastName);
        // And they follow a change, both ways.
        (byLastName ? first : last)->trigger();
        QCOMPARE(first->isChecked(), byLastName);
        QCOMPARE(last->isChecked(), !byLastName);
    }

    // A session whose configuration says so only closes the login window.
    void openingThatOnlyClosesTheLoginWindow()
    {
        Driver::setSessionConfigValue(0, true);
        QPointer<QML::LoginWindow> login = app()->loginWindow();
        QVERIFY(signIn());
        QVERIFY(login);
        QVERIFY(!login->isVisible());
        QVERIFY(!app()->getMainWindow());
        QVERIFY(!app()->factory());
        QVERIFY(!app()->communicationsWindowManager());
        QVERIFY(!app()->sessionManager());
    }

    void sessionErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("0") << 0 << "Login Failed" << int(Dialogs::MessageWindow::Warning);
        QTest::newRow("1") << 1 << "Connection Error" << int(Dialogs::MessageWindow::Warning);
        QTest::newRow("2") << 2 << "Invalid User" << int(Dialogs::MessageWindow::Critical);
        QTest::newRow("3") << 3 << "Connection Error" << int(Dialogs::MessageWindow::Warning);
        QTest::newRow("99") << 99 << "Login Failed" << int(Dialogs::MessageWindow::Warning);
    }

    // Each error has its box, and the box goes by itself at the next change of the session state.
    void sessionErrors()
    {
        QFETCH(int, error);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QVERIFY(QMetaObject::invokeMethod(app(), "cbSessionError", Q_ARG(Orbic::Sessions::SessionManagerBase*, nullptr),
                                          Q_ARG(Orbic::Sessions::SessionManagerBase::State, Session::Connecting),
                                          Q_ARG(Orbic::Sessions::SessionManagerBase::Error, Session::Error(error))));
        QCOMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().title, title);
        QCOMPARE(int(Seam::shownBoxes().first().icon), icon);
        QCOMPARE(Seam::visibleBoxes().size(), 1);
        QPointer<Dialogs::MessageWindow> box = Seam::visibleBoxes().first();
        QVERIFY(log().contains(QStringLiteral("Session error. State=Connecting"), 4));

        QVERIFY(signIn());
        QTRY_VERIFY(!box || !box->isVisible());
    }

    void errorsOfAnotherSessionAreIgnored()
    {
        QVERIFY(signIn());
        Session other;
        QVERIFY(QMetaObject::invokeMethod(app(), "cbSessionError", Q_ARG(Orbic::Sessions::SessionManagerBase*, &other),
                                          Q_ARG(Orbic::Sessions::SessionManagerBase::State, Session::SignedIn),
                                          Q_ARG(Orbic::Sessions::SessionManagerBase::Error, Session::NetworkError)));
        QVERIFY(Seam::shownBoxes().isEmpty());
    }

    // Where a preferences request lands: the page, section and item carried by the Preferences action.
    void preferencesTarget_data()
    {
        QTest::addColumn<QVariant>("page");
        QTest::addColumn<QVariant>("section");
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<int>("expectedSection");
        QTest::addColumn<int>("expectedItem");
        QTest::newRow("nothing carried") << QVariant() << QVariant() << QVariant() << 0 << -1 << -1;
        QTest::newRow("full target") << QVariant(7) << QVariant(18) << QVariant(130) << 7 << 18 << 130;
        QTest::newRow("unknown page keeps the current one") << QVariant(42) << QVariant(17) << QVariant(122) << 0
                                                             << 17 << 122;
        QTest::newRow("unknown section and item") << QVariant(7) << QVariant(3) << QVariant(14) << 7 << -1 << -1;
        QTest::newRow("not numbers") << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("y"))
                                     << QVariant(QStringLiteral("z")) << 0 << -1 << -1;
    }

    void preferencesTarget()
    {
        QFETCH(QVariant, page);
        QFETCH(QVariant, section);
        QFETCH(QVariant, item);
        QFETCH(int, expectedPage);
        QFETCH(int, expectedSection);
        QFETCH(int, expectedItem);
        Utils::Settings::SettingsModel* model = app()->settingsModel();
        model->activatePage(0);
        QSignalSpy sections(model, &Utils::Settings::SettingsModel::sectionActivated);

        QAction* preferences = action(Providers::Preferences);
        preferences->setProperty("SettingsPageTypeProperty", page);
        preferences->setProperty("SettingsSectionTypeProperty", section);
        preferences->setProperty("SettingsItemTextIdProperty", item);
        preferences->trigger();

        QCOMPARE(model->activePageType(), expectedPage);
        if (expectedSection == -1) {
            QCOMPARE(sections.count(), 0);
        } else {
            QCOMPARE(sections.count(), 1);
            QCOMPARE(sections.first(), (QList<QVariant>{expectedPage, expectedSection, expectedItem}));
        }
        // A target serves once: the next plain Preferences opens the current page without a section.
        QVERIFY(!preferences->property("SettingsSectionTypeProperty").isValid());
        preferences->trigger();
        QCOMPARE(model->activePageType(), expectedPage);
        QCOMPARE(sections.count(), expectedSection == -1 ? 0 : 1);
    }

    // Signed out, the preferences open in the login window's own panel; signing in closes it.
    void preferencesInTheLoginWindow()
    {
        QML::LoginWindow* login = app()->loginWindow();
        QVERIFY(login);
        login->showLogin(false, false);
        action(Providers::Preferences)->trigger();
        QVERIFY(login->settingsVisible());
        // General and Advanced: the Extensions page has nothing to show while the API provider is off.
        QCOMPARE(app()->settingsModel()->rowCount(), 2);
        QTest::qWait(50);
        const QByteArray shots = qgetenv("PARLANCE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(login->grabWindow().save(QString::fromLocal8Bit(shots) + QStringLiteral("/login_window_settings.png")));
        login->hideSettings();
        QVERIFY(!login->settingsVisible());
        QCOMPARE(app()->settingsModel()->activePageType(), -1);

        action(Providers::Preferences)->trigger();
        QVERIFY(signIn());
        QVERIFY(app()->getMainWindow());
        if (!shots.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(app()->getMainWindow()->grabWindow().save(QString::fromLocal8Bit(shots)
                                                              + QStringLiteral("/main_window_signed_in.png")));
        }
    }

    void openPreferencesFromTheMainWindow()
    {
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        window->hide();
        app()->openPreferences(Utils::Settings::SettingsPageType::Advanced, Utils::Settings::SettingsSectionType::Proxy);
        QCOMPARE(app()->settingsModel()->activePageType(), 7);
        QTRY_VERIFY(window->isVisible());
    }

    // A call that was accepted while its window stays hidden brings the main window forward.
    void ensureCommunicationControls_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("not accepted") << false;
    }

    void ensureCommunicationControls()
    {
        QFETCH(bool, accepted);
        QVERIFY(signIn());
        QML::MainWindow* window = app()->getMainWindow();
        window->hide();
        emit app()->sessionManager()->callStarting(7, accepted);
        QCOMPARE(window->isVisible(), accepted);
        QVERIFY(log().contains(QStringLiteral("callId: 7, accepted: ") + (accepted ? QStringLiteral("true")
                                                                                    : QStringLiteral("false")), 1));
    }

    void passwordExpiry()
    {
        // Without the profile path nothing is shown.
        Driver::setClientConfigValue(420, QString());
        QVERIFY(Driver::credentialsUpdateNeeded(3));
        QTRY_VERIFY(log().contains(QStringLiteral("Vexa profile path not configured"), 4));
        QVERIFY(!app()->passwordChangeNotification());

        Driver::setClientConfigValue(420, QStringLiteral("/profile"));
        QVERIFY(Driver::credentialsUpdateNeeded(0));
        QTRY_VERIFY(app()->passwordChangeNotification());
        QPointer<Dialogs::PasswordChangeNotification> notification = app()->passwordChangeNotification();
        QVERIFY(notification->isVisible());
        QCOMPARE(notification->state(), int(Dialogs::PasswordChangeNotification::ExpiryWarning));

        // While it is open a further request only raises it; the form stays.
        QVERIFY(Driver::credentialsUpdateNeeded(-1));
        QTest::qWait(0);
        QCOMPARE(app()->passwordChangeNotification(), notification.data());
        QCOMPARE(notification->state(), int(Dialogs::PasswordChangeNotification::ExpiryWarning));
        notification->close();
        delete notification.data();

        QVERIFY(Driver::credentialsUpdateNeeded(-1));
        QTRY_VERIFY(app()->passwordChangeNotification());
        QCOMPARE(app()->passwordChangeNotification()->state(), int(Dialogs::PasswordChangeNotification::ChangePassword));
        delete app()->passwordChangeNotification();
        Driver::setClientConfigValue(420, QString());
    }

    void aboutWindowIsReused()
    {
        action(Providers::About)->trigger();
        QPointer<QML::About> about = app()->aboutWindow();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        about->hide();
        action(Providers::About)->trigger();
        QCOMPARE(app()->aboutWindow(), about.data());
        QVERIFY(about->isVisible());
        about->close();
    }

    // Signing in again removes only the application's own connections to the outside-applications controller.
    void controllerKeepsOtherListeners()
    {
        Orbic::ApiProvider::Controller* controller = nullptr;
        for (QObject* child : app()->children()) {
            if ((controller = qobject_cast<Orbic::ApiProvider::Controller*>(child)))
                break;
        }
        QVERIFY(controller);
        int heard = 0;
        QObject listener;
        connect(controller, &Orbic::ApiProvider::Controller::communicationAttempt, &listener, [&heard]() { ++heard; });

        QVERIFY(signIn());
        QVERIFY(signOut());
        QVERIFY(signIn());
        log().clear();
        emit controller->communicationAttempt();
        QCOMPARE(heard, 1);
        // The application's own slot runs once, not once per sign-in.
        QCOMPARE(log().count(QStringLiteral("Showing main window"), 1), 1);
    }

    // Signing in and out again and again leaves no session object behind: one developer-chord handler while signed
    // in, none after.
    void cyclesLeaveNoHandlerBehind()
    {
        for (int cycle = 0; cycle < 3; ++cycle) {
            QVERIFY(signIn());
            QCOMPARE(app()->findChildren<Utils::ShortcutHandler*>().size(), 1);
            QVERIFY(Utils::ShortcutHandler::current());
            QVERIFY(signOut());
            QTRY_COMPARE(app()->findChildren<Utils::ShortcutHandler*>().size(), 0);
        }
    }

    void addContactWaitsForASession()
    {
        action(Providers::AddContact)->trigger();
        QVERIFY(!app()->factory());
        QVERIFY(signIn());
        action(Providers::AddContact)->trigger();
        QVERIFY(app()->factory());
    }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestSessionLifeCycle>(argc, argv);
}

#include "tst_session_life_cycle.moc"
