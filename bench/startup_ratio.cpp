// Start-up to the first frame of the sign-in window, against a bare QQuickView of the same size:
// both run as whole processes, alternately, several times; the medians and their ratio are printed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

qint64 runOnce(const QString& program, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

double median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    const QString dir = QCoreApplication::applicationDirPath();
    QTemporaryDir home;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("PARLANCE_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("USER"), QStringLiteral("parlance-bench-%1").arg(QCoreApplication::applicationPid()));

    // One warm-up run each fills the caches (shader and QML disk caches, fonts).
    runOnce(dir + QStringLiteral("/halvor-parlance"), env);
    runOnce(dir + QStringLiteral("/bench_bare_quickview"), env);

    QVector<qint64> program, bare;
    for (int i = 0; i < runs; ++i) {
        const qint64 p = runOnce(dir + QStringLiteral("/halvor-parlance"), env);
        const qint64 b = runOnce(dir + QStringLiteral("/bench_bare_quickview"), env);
        if (p < 0 || b < 0) {
            QTextStream(stderr) << "a run failed\n";
            return 1;
        }
        program.append(p);
        bare.append(b);
    }
    const double mp = median(program), mb = median(bare);
    QTextStream(stdout) << "start-up to first frame, median of " << runs << " runs: program " << mp << " ms, bare "
                        << mb << " ms, ratio " << QString::number(mp / mb, 'f', 2) << "\n";
    return 0;
}
