// Memory over sign-in cycles: the real application signs in and out against the simulated provider (answering at
// once) N times, and the heap in use and the resident set are printed after 10, 50 and N cycles, with the growth per
// cycle between the 10th and the last. A user who signs in and out all day should see no growth.
//
// Usage: bench_signin_cycles [cycles [--no-teardown]]   (default 100; needs a display: run it under xvfb-run -a)
// --no-teardown ends the process after the last figure without deleting the application, so that what a heap
// profiler reports as leaked is what the run still held: two runs of different lengths, compared, show what grows
// (heaptrack -o short build/bin/bench_signin_cycles 51 --no-teardown; the same with 101; heaptrack_print -l 1 -f
// long.zst -d short.zst).
#include "application.h"
#include "libqml/components/login_window.h"
#include "libqml/style.h"
#include "Providers/menu_action_provider.h"
#include "Utils/shared_qml_engine.h"
#include "Utils/step_queue.h"

#include <Orbic/Client.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

#include <vector>

namespace {

struct Memory
{
    qint64 heap = 0; // bytes in use by malloc
    qint64 rss = 0;  // resident bytes
};

Memory measure()
{
    // Everything deleted later is deleted now, the script heap is collected (what it can't collect counts), and freed
    // pages go back before the resident set is read.
    if (QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine())
        engine->collectGarbage();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    malloc_trim(0);
    Memory memory;
    memory.heap = qint64(mallinfo2().uordblks);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            memory.rss = fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }
    return memory;
}

// Waits for a signal of the client, at most 60 s (a heap profiler on a loaded machine slows the first sign-in a lot).
bool waitFor(QObject* sender, const char* signal)
{
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, [&loop]() { loop.exit(1); });
    QObject::connect(sender, signal, &loop, SLOT(quit()));
    return loop.exec() == 0;
}

bool cycle(Application& app)
{
    if (!app.loginWindow())
        return false;
    QMetaObject::invokeMethod(app.loginWindow(), "signin", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("demo@halvor.example")),
                              Q_ARG(QString, QStringLiteral("parlance")), Q_ARG(QString, QString()));
    if (!waitFor(app.client(), SIGNAL(sessionOpened(Orbic::Sessions::SessionManagerBase&))))
        return false;
    // The session's opening runs in steps: the cycle signs out once everything of the session is made.
    if (Utils::StepQueue* opening = app.sessionOpening(); opening && opening->isRunning()) {
        if (!waitFor(opening, SIGNAL(finished())))
            return false;
    }
    QTimer::singleShot(0, app.getMenuActionProvider()->getAction(Providers::SignOut), &QAction::trigger);
    return waitFor(app.client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
}

QString kb(qint64 bytes)
{
    return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? qMax(51, atoi(argv[1])) : 100;
    const bool teardown = !(argc > 2 && qstrcmp(argv[2], "--no-teardown") == 0);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QLatin1String("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    Orbic::Testing::Driver::setZeroDelays(true);

    std::vector<char*> args{argv[0], const_cast<char*>("--disable-breakpad")};
    int count = int(args.size());
    Application app(count, args.data());
    Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("eulaAccepted"), true);
    QML::Style style(nullptr);
    if (!app.initialize())
        return 1;
    // Exit is not what a cycle does; the client's quit must not end the run.
    QObject::disconnect(app.client(), SIGNAL(quit()), &app, SLOT(cbQuit()));

    QTextStream out(stdout);
    Memory at10, at50;
    for (int i = 1; i <= cycles; ++i) {
        if (!cycle(app)) {
            QTextStream(stderr) << "cycle " << i << " did not complete\n";
            return 1;
        }
        if (i == 10 || i == 50 || i == cycles) {
            const Memory now = measure();
            out << "after " << i << " cycles: heap " << kb(now.heap) << ", resident " << kb(now.rss) << "\n";
            if (i == 10)
                at10 = now;
            if (i == 50)
                at50 = now;
            if (i == cycles) {
                const int span = cycles - 10;
                out << "growth per cycle over cycles 10 to " << cycles << ": heap " << kb((now.heap - at10.heap) / span)
                    << ", resident " << kb((now.rss - at10.rss) / span) << "\n";
            }
            out.flush();
        }
    }
    if (!teardown)
        std::exit(0);
    return 0;
}
