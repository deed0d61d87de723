#pragma once

// Runs a suite inside the one real Application of a test process: an isolated home and user (so the single-instance
// server is the test's own), the simulated core answering at once, and the application's extra arguments.

#include "application.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/style.h"
#include "Providers/menu_action_provider.h"
#include "Utils/step_queue.h"

#include <harness/test_case.h>

#include <Orbic/Client.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QByteArrayList>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace ApplicationTest {

inline Application* app() { return Application::instance(); }
inline QAction* action(int id) { return app()->getMenuActionProvider()->getAction(id); }

// Waits until the main window, when the session has one, has made its scene and shown (it does so in steps after
// the session opened).
inline bool waitForMainWindow()
{
    // The session's opening runs in steps; the main window is made in one of them.
    if (Utils::StepQueue* opening = app()->sessionOpening(); opening && opening->isRunning()) {
        QSignalSpy finished(opening, SIGNAL(finished()));
        if (!Harness::waitForSignals(finished))
            return false;
    }
    QML::MainWindow* window = app()->getMainWindow();
    if (!window || window->isSceneCompleted())
        return true;
    QSignalSpy completed(window, SIGNAL(sceneCompleted()));
    return Harness::waitForSignals(completed);
}

// Signs in through the login window as a person would and waits for the session and its main window.
inline bool signIn(const QString& user = QStringLiteral("demo@halvor.example"))
{
    QSignalSpy opened(app()->client(), SIGNAL(sessionOpened(Orbic::Sessions::SessionManagerBase&)));
    if (!app()->loginWindow())
        return false;
    emit app()->loginWindow()->signin(user, QStringLiteral("parlance"), QString());
    return Harness::waitForSignals(opened) && waitForMainWindow();
}

// Signs out through the Sign Out action, when signed in, and waits for the session to close.
inline bool signOut()
{
    if (!app()->client()->currentSession())
        return true;
    QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
    action(Providers::SignOut)->trigger();
    return Harness::waitForSignals(closed);
}

// `eulaAccepted`: the end-user agreement counts as accepted, as after the first start (the login window shows at
// once); false starts as the very first time.
template <typename Suite>
int run(int argc, char** argv, QByteArrayList applicationArguments = {}, bool eulaAccepted = true)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QLatin1String("/config")));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("USER", QByteArray("parlance-app-test-") + QByteArray::number(QCoreApplication::applicationPid()));
    Orbic::Testing::Driver::setZeroDelays(true);

    applicationArguments.prepend(argv[0]);
    std::vector<char*> args;
    for (QByteArray& argument : applicationArguments)
        args.push_back(argument.data());
    int count = int(args.size());
    Application app(count, args.data());
    if (eulaAccepted)
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("eulaAccepted"), true);
    // As in the program: the theme every scene reads as dornStyle lives beside the application.
    QML::Style style(nullptr);

    Suite suite;
    // Only the test's own options go to QTest.
    return QTest::qExec(&suite, argc, argv);
}

} // namespace ApplicationTest
