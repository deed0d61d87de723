#include <harness/test_case.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The real program, started as whole processes: one instance per user, a second start hands its
// arguments to the first and exits 0.
class TestProgram : public Harness::TestCase
{
    Q_OBJECT

    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/halvor-parlance"); }

    QProcessEnvironment environment(const QString& home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        // A different user name keeps this test's instances apart from any other running copy.
        env.insert(QStringLiteral("USER"), QStringLiteral("parlance-test-%1").arg(QCoreApplication::applicationPid()));
        env.insert(QStringLiteral("LOGNAME"), env.value(QStringLiteral("USER")));
        return env;
    }

    static QString logFile(const QString& home)
    {
        return home + QStringLiteral("/data/Ostrel/Halvor Parlance/logs/rivedo/halvor-parlance.log");
    }

    static bool waitForLogLine(const QString& file, const QString& text, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            QFile log(file);
            if (log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private slots:
    void secondStartHandsOverAndExits()
    {
        QTemporaryDir home;
        QProcess first;
        first.setProcessEnvironment(environment(home.path()));
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(first.waitForStarted());
        QVERIFY2(waitForLogLine(logFile(home.path()), QStringLiteral("Application initialization is complete")),
                 "the first instance did not come up");
        QVERIFY(waitForLogLine(logFile(home.path()), QStringLiteral("breakpad disabled"), 1000));

        const QList<QStringList> starts = {{QStringLiteral("--dorn:Y2FsbD0iMSI="), QStringLiteral("--other")}, {}};
        const QStringList expected = {QStringLiteral("--dorn:Y2FsbD0iMSI= --other"), QStringLiteral("activate!")};
        for (int i = 0; i < starts.size(); ++i) {
            QProcess second;
            second.setProcessEnvironment(environment(home.path()));
            second.start(program(), starts.at(i));
            QVERIFY(second.waitForFinished(15000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
            QVERIFY2(waitForLogLine(logFile(home.path()), QStringLiteral("Message from another instance: ") + expected.at(i)),
                     qPrintable(expected.at(i)));
        }

        first.terminate();
        if (!first.waitForFinished(10000))
            first.kill();
    }

    void failingCoreStartEndsWithExitCodeOne()
    {
        QTemporaryDir home;
        QFile data(home.path() + QStringLiteral("/provider.json"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write(R"({"initializeFails": true})");
        data.close();

        QProcess process;
        QProcessEnvironment env = environment(home.path());
        env.insert(QStringLiteral("ORBIC_DATA_FILE"), data.fileName());
        env.insert(QStringLiteral("PARLANCE_TEST_CLOSE_DIALOGS"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        // The switch counts only with its exact case: crash reporting is set up (and finds no crash program).
        process.start(program(), {QStringLiteral("--DISABLE-BREAKPAD")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(waitForLogLine(logFile(home.path()), QStringLiteral("Initialization of the application failed!"), 1000));
        QVERIFY(waitForLogLine(logFile(home.path()), QStringLiteral("Unable to find crash reporting application"), 1000));
    }
};

HARNESS_TEST_MAIN(TestProgram)
#include "tst_program.moc"
