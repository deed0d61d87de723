// Start-up to the first frame of the sign-in window, against a bare QQuickView of the same size.
//
// Both sides run as whole processes, alternately, several times. Each process prints "first-frame" on standard
// output when its window has shown its first frame; the time is taken from the start of the process to that line,
// so tear-down is not counted. Every run gets runtime, data, config and temporary folders of its own: the program
// never finds another instance to hand over to, and starts as a first start would after the agreement was accepted.
// A run that ends without the line (a hand-over, a crash) fails the benchmark instead of counting.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const char* const KMarker = "first-frame";

struct Run
{
    qint64 ms = -1;
    QString failure;
};

// Folders of one run; the settings file says the agreement was accepted, as on any start but the very first.
QProcessEnvironment environmentIn(const QString& home)
{
    for (const char* dir : {"/data/Ostrel/Halvor Parlance", "/config", "/runtime", "/tmp"})
        QDir().mkpath(home + QLatin1String(dir));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(home + QStringLiteral("/data/Ostrel/Halvor Parlance/application_setting.ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[General]\neulaAccepted=true\n");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("PARLANCE_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    return env;
}

Run runOnce(const QString& program)
{
    Run run;
    QTemporaryDir home;
    if (!home.isValid()) {
        run.failure = QStringLiteral("no temporary folder");
        return run;
    }
    QProcess process;
    process.setProcessEnvironment(environmentIn(home.path()));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    while (run.ms < 0 && timer.elapsed() < 60000) {
        if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning)
            break;
        output += process.readAllStandardOutput();
        if (output.contains(KMarker))
            run.ms = timer.elapsed();
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    output += process.readAllStandardOutput();
    if (run.ms < 0) {
        run.failure = output.contains(KMarker) ? QStringLiteral("no time taken")
                                               : QStringLiteral("ended without drawing its window (exit code %1)")
                                                     .arg(process.exitCode());
    }
    return run;
}

struct Spread
{
    qint64 min = 0;
    double median = 0;
    qint64 max = 0;
};

Spread spreadOf(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    Spread spread;
    spread.min = values.first();
    spread.max = values.last();
    spread.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return spread;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString sides[2] = {dir + QStringLiteral("/halvor-parlance"), dir + QStringLiteral("/bench_bare_quickview")};
    QTextStream err(stderr);

    // One warm-up run each fills the system's caches (shaders, fonts, the libraries in memory).
    for (const QString& side : sides)
        runOnce(side);

    QVector<qint64> times[2];
    for (int i = 0; i < runs; ++i) {
        for (int s = 0; s < 2; ++s) {
            const Run run = runOnce(sides[s]);
            if (run.ms < 0) {
                err << QFileInfo(sides[s]).fileName() << ": " << run.failure << "\n";
                return 1;
            }
            times[s].append(run.ms);
        }
    }
    const Spread program = spreadOf(times[0]);
    const Spread bare = spreadOf(times[1]);
    QTextStream out(stdout);
    out << "start-up to the first frame, " << runs << " runs each (min / median / max, ms)\n"
        << "program:      " << program.min << " / " << program.median << " / " << program.max << "\n"
        << "bare window:  " << bare.min << " / " << bare.median << " / " << bare.max << "\n"
        << "ratio of the medians: " << QString::number(program.median / bare.median, 'f', 2) << "\n";
    return 0;
}
