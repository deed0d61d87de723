/*
 * Gives each test function its own temporary home, with the XDG data, config and cache variables
 * pointing inside it, and clears the captured log around each function. cleanup() turns a captured
 * connect-failure line into a failed test unless the function opted out. runTests() fixes locale,
 * time zone and a process-wide temporary home before the QApplication exists, then hands over to
 * Qt Test, which calls init() and cleanup() around every test function.
 */
#include <harness/test_case.h>

#include <QDir>
#include <QStandardPaths>
#include <QElapsedTimer>

namespace Harness {

namespace {
// E.g. a "___uniq_conn" line containing "failed" matches, while a "___connect" line without
// "failed" does not.
bool isConnectFailure(const QString& text)
{
    return (text.startsWith(QLatin1String("___connect")) || text.startsWith(QLatin1String("___uniq_conn")))
        && text.contains(QLatin1String("failed"));
}
} // namespace

TestCase::TestCase(QObject* parent)
    : QObject(parent)
    , m_log(new Lattix::Testing::LogCapture)
{
}

TestCase::~TestCase() = default;

QString TestCase::dataDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void TestCase::init()
{
    m_connectFailuresExpected = false;
    // Replacing the pointer deletes the previous function's directory and everything in it.
    m_home.reset(new QTemporaryDir);
    const QString home = m_home->path();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QLatin1String("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QLatin1String("/cache")));
    QDir().mkpath(home + QLatin1String("/data"));
    m_log->clear();
}

void TestCase::cleanup()
{
    if (!m_connectFailuresExpected) {
        for (const auto& record : m_log->records()) {
            if (isConnectFailure(record.text)) {
                const QByteArray where = (record.function + QLatin1String(": ") + record.text).toUtf8();
                // QFAIL returns from cleanup(), so only the first such line is reported and the
                // clear below is skipped until the next init().
                QFAIL(where.constData());
            }
        }
    }
    m_log->clear();
}

bool waitForSignals(QSignalSpy& spy, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (spy.count() < count) {
        // E.g. 5000 ms allowed and 4800 already gone: the next wait gets 200 ms.
        const int left = timeoutMs - int(timer.elapsed());
        if (left <= 0)
            return false;
        spy.wait(left);
    }
    return true;
}

int runTests(int argc, char** argv, QObject* testObject)
{
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "UTC");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An isolated home for everything that runs before the first init().
    static QTemporaryDir home;
    // The directory is static, so it outlives qExec() and is removed only at program exit.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QLatin1String("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QLatin1String("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationName(QStringLiteral("Halvor Parlance Tests"));
    return QTest::qExec(testObject, argc, argv);
}

} // namespace Harness
