#include <harness/test_case.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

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

    // A display of this test's own, so that windows of suites running beside it never take the focus.
    QProcess m_display;
    QString m_displayName;

    bool startOwnDisplay()
    {
        // Xvfb is not the build's program: it runs without the sanitizer runtime the suite may have been given.
        QProcessEnvironment xvfbEnvironment = QProcessEnvironment::systemEnvironment();
        xvfbEnvironment.remove(QStringLiteral("LD_PRELOAD"));
        m_display.setProcessEnvironment(xvfbEnvironment);
        m_display.setProgram(QStringLiteral("Xvfb"));
        // Xvfb picks a free display and writes its number to standard output (descriptor 1).
        m_display.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
        // Servers of other suites start at the same moment and may take the display this one chose: try again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_display.start();
            if (!m_display.waitForStarted(5000))
                continue;
            QElapsedTimer timer;
            timer.start();
            QByteArray number;
            while (!number.contains('\n') && timer.elapsed() < 15000
                   && m_display.state() == QProcess::Running) {
                m_display.waitForReadyRead(500);
                number += m_display.readAllStandardOutput();
            }
            if (number.contains('\n')) {
                m_displayName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
                return true;
            }
            qWarning() << "Xvfb did not start:" << m_display.readAllStandardError().right(2000);
            m_display.kill();
            m_display.waitForFinished(5000);
        }
        return false;
    }

    void stopOwnDisplay()
    {
        m_display.terminate();
        if (!m_display.waitForFinished(5000))
            m_display.kill();
        m_displayName.clear();
    }

    QProcessEnvironment displayEnvironment(const QString& home) const
    {
        QProcessEnvironment env = environment(home);
        env.insert(QStringLiteral("DISPLAY"), m_displayName);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Drives the X server the way a person would: xdotool types, presses keys and tells which window has focus.
    QString xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_displayName);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(15000) || tool.exitCode() != 0)
            return QString();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    QStringList visibleWindows(qint64 pid) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList waitForVisibleWindows(qint64 pid, int count, const QStringList& besides = {}, int timeoutMs = 30000) const
    {
        QElapsedTimer timer;
        timer.start();
        QStringList windows;
        while (timer.elapsed() < timeoutMs) {
            windows = visibleWindows(pid);
            for (const QString& known : besides)
                windows.removeAll(known);
            if (windows.size() >= count)
                return windows;
            QTest::qWait(200);
        }
        return windows;
    }

    // Qt's and QML's warnings and errors as the program logged them, leaving out the two that start-up always gives:
    // the web engine is initialised after the application object (as the start-up order wants it), and Qt 5 refuses
    // the lower-case type name "windowInformation", which the module keeps as its scenes' contract.
    static QStringList qtWarnings(const QString& file)
    {
        QFile log(file);
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("no log")};
        QStringList found;
        const QRegularExpression warning(QStringLiteral(" (WARN|ERROR|FATAL) QtLogger "));
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            if (!warning.match(line).hasMatch() || line.contains(QLatin1String("QtWebEngine::initialize()"))
                || line.contains(QLatin1String("Invalid QML element name \"windowInformation\"")))
                continue;
            found.append(line);
        }
        return found;
    }

    // The first start shows the end-user agreement: Return twice accepts it (the first shows the end of the text),
    // then the login window comes. Returns the login window, or nothing.
    QString acceptAgreement(qint64 pid) const
    {
        const QStringList agreement = waitForVisibleWindows(pid, 1);
        if (agreement.size() != 1)
            return QString();
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), agreement.first()});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const QStringList login = waitForVisibleWindows(pid, 1, agreement);
        QElapsedTimer timer;
        timer.start();
        while (visibleWindows(pid).contains(agreement.first()) && timer.elapsed() < 10000)
            QTest::qWait(100);
        return login.size() == 1 && !visibleWindows(pid).contains(agreement.first()) ? login.first() : QString();
    }

    static QString settingsFile(const QString& home)
    {
        return home + QStringLiteral("/data/Ostrel/Halvor Parlance/application_setting.ini");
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

        // A link too long to hand over (the running instance takes 64 KiB at most): the second start fails.
        QProcess tooLong;
        tooLong.setProcessEnvironment(environment(home.path()));
        tooLong.start(program(), {QStringLiteral("--dorn:") + QString(70 * 1024, QLatin1Char('A'))});
        QVERIFY(tooLong.waitForFinished(15000));
        QCOMPARE(tooLong.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tooLong.exitCode(), 1);
        QVERIFY(tooLong.readAllStandardError().contains("did not take the command line over"));

        // The program registered itself as the desktop's handler of the links: a link opened the way a browser
        // opens it starts a second instance that hands the link over in the form the program reads.
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/data/applications/halvor-parlance-dorn.desktop")));
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (!gio.isEmpty()) {
            QProcess open;
            open.setProcessEnvironment(environment(home.path()));
            open.setProcessChannelMode(QProcess::ForwardedChannels);
            open.start(gio, {QStringLiteral("open"), QStringLiteral("dorn:Y2xpY2tlZA==")});
            QVERIFY(open.waitForFinished(15000));
            QCOMPARE(open.exitCode(), 0);
            QVERIFY(waitForLogLine(logFile(home.path()), QStringLiteral("Message from another instance: --dorn:Y2xpY2tlZA==")));
        }

        first.terminate();
        if (!first.waitForFinished(10000))
            first.kill();
    }

    // Signed in, a second start raises the main window; every window opened on the way loads without a Qt or QML
    // warning in the running program.
    void signedInSecondStartRaisesTheMainWindow()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("xdotool is needed to drive the program (scripts/install-deps.sh installs it)");
        QVERIFY2(startOwnDisplay(), "Xvfb did not start");
        const auto display = qScopeGuard([this] { stopOwnDisplay(); });
        QTemporaryDir home;
        QProcess first;
        first.setProcessEnvironment(displayEnvironment(home.path()));
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(first.waitForStarted());
        const QString log = logFile(home.path());
        QVERIFY(waitForLogLine(log, QStringLiteral("Application initialization is complete")));

        const QStringList login{acceptAgreement(first.processId())};
        QVERIFY2(!login.first().isEmpty(), "the agreement did not give way to the login window");
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login.first()});
        // The login URL first; Return goes on to the user name, and from there to the password.
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("https://dm.halvor.example")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("demo@halvor.example")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("parlance")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        // The login window goes, the main window comes.
        const QStringList main = waitForVisibleWindows(first.processId(), 1, login);
        QCOMPARE(main.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(first.processId()).contains(login.first()), 10000);

        // The developer windows open from the main window with their chords.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main.first()});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+n")});
        const QStringList debugWindow = waitForVisibleWindows(first.processId(), 1, main, 10000);
        QCOMPARE(debugWindow.size(), 1);
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main.first()});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+x")});
        QStringList console = waitForVisibleWindows(first.processId(), 1, main + debugWindow, 10000);
        // A contact's hover card may show beside it, where the pointer happens to rest over the main window.
        console.erase(std::remove_if(console.begin(), console.end(),
                                     [this](const QString& window) {
                                         return !xdotool({QStringLiteral("getwindowname"), window})
                                                     .contains(QLatin1String("Console"));
                                     }),
                      console.end());
        QCOMPARE(console.size(), 1);

        // Focus rests on the console; a second start hands over "activate!" and the main window takes the focus.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), console.first()});
        QCOMPARE(xdotool({QStringLiteral("getwindowfocus")}), console.first());
        // Without a window manager the X server ignores a focus request stamped before the last focus change, and
        // the program stamps its requests with the newest event it saw: the pointer moving over the console (as a
        // user's would) gives it one from after the change.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), console.first(), QStringLiteral("20"),
                 QStringLiteral("20")});
        QTest::qWait(300);
        QProcess second;
        second.setProcessEnvironment(displayEnvironment(home.path()));
        second.start(program(), {});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(waitForLogLine(log, QStringLiteral("Message from another instance: activate!")));
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({QStringLiteral("getwindowfocus")}), main.first(), 10000);

        const QStringList warnings = qtWarnings(log);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

        first.terminate();
        if (!first.waitForFinished(10000))
            first.kill();
    }

    // "Remember password" and "Sign in automatically" are stored and honoured by the next start, with a password of
    // non-ASCII characters typed at the keyboard.
    void rememberedSignInIsHonouredAtTheNextStart()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("xdotool is needed to drive the program (scripts/install-deps.sh installs it)");
        QVERIFY2(startOwnDisplay(), "Xvfb did not start");
        const auto display = qScopeGuard([this] { stopOwnDisplay(); });
        QTemporaryDir home;
        const QString password = QStringLiteral("pärlänce€");
        // The provider's own data with one more account, whose password is not plain ASCII.
        QFile builtIn(QStringLiteral(PARLANCE_PROVIDER_DATA));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QJsonObject data = QJsonDocument::fromJson(builtIn.readAll()).object();
        QJsonArray accounts = data.value(QStringLiteral("accounts")).toArray();
        accounts.append(QJsonObject{{"user", "ursula@halvor.example"}, {"password", password},
                                    {"displayName", "Ursula Umber"}});
        data.insert(QStringLiteral("accounts"), accounts);
        QFile provider(home.path() + QStringLiteral("/provider.json"));
        QVERIFY(provider.open(QIODevice::WriteOnly));
        provider.write(QJsonDocument(data).toJson());
        provider.close();
        QProcessEnvironment env = displayEnvironment(home.path());
        env.insert(QStringLiteral("ORBIC_DATA_FILE"), provider.fileName());
        const QString log = logFile(home.path());

        QProcess first;
        first.setProcessEnvironment(env);
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(first.waitForStarted());
        QVERIFY(waitForLogLine(log, QStringLiteral("Application initialization is complete")));
        const QString login = acceptAgreement(first.processId());
        QVERIFY2(!login.isEmpty(), "the agreement did not give way to the login window");
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("https://dm.halvor.example")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), QStringLiteral("ursula@halvor.example")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        // Characters the keyboard map lacks are typed through a key code bound for each keystroke and unbound after
        // it: slow enough for the program to read each binding before it goes.
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("250"), password});
        // Tab reaches "Remember password", then "Sign in automatically"; Space ticks each.
        xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Tab"),
                 QStringLiteral("space"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const QStringList main = waitForVisibleWindows(first.processId(), 1, {login});
        QCOMPARE(main.size(), 1);
        QVERIFY2(waitForLogLine(log, QStringLiteral("Session opened for ursula@halvor.example")),
                 "the typed sign-in did not open a session");
        {
            QSettings stored(settingsFile(home.path()), QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("login/savepassword")).toBool(), true);
            QCOMPARE(stored.value(QStringLiteral("login/autologin")).toBool(), true);
            QCOMPARE(stored.value(QStringLiteral("defaults/dm_config_file")).toString(),
                     QStringLiteral("https://dm.halvor.example"));
            QCOMPARE(stored.value(QStringLiteral("eulaAccepted")).toBool(), true);
        }
        // Exit from the main window's menu (Ctrl+Q).
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main.first()});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitCode(), 0);

        // The next start asks nothing: no agreement, and the remembered user signs in by itself.
        const qint64 before = QFileInfo(log).size();
        const auto since = [&log, before]() {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return QString();
            // A log begun anew is read from its start.
            if (file.size() >= before)
                file.seek(before);
            return QString::fromUtf8(file.readAll());
        };
        QProcess second;
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(since().contains(QStringLiteral("Session opened for ursula@halvor.example")), 30000);
        QVERIFY(since().contains(QStringLiteral("Proceeding with the sign-in of ursula@halvor.example")));
        QVERIFY(!since().contains(QStringLiteral("Authentication failed")));
        const QStringList windows = waitForVisibleWindows(second.processId(), 1);
        QCOMPARE(windows.size(), 1);
        const QStringList warnings = qtWarnings(log);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

        second.terminate();
        if (!second.waitForFinished(10000))
            second.kill();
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

    // A settings file that cannot be read whole is kept as a dated backup, and the user is told where.
    void damagedSettingsFileIsKept()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile(home.path())).path()));
        QFile settings(settingsFile(home.path()));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        const QByteArray damaged("[login\nsavepassword=true\n\x01\x02\xff\n");
        settings.write(damaged);
        settings.close();
        // The core's start fails on purpose, so the program ends by itself after telling.
        QFile data(home.path() + QStringLiteral("/provider.json"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write(R"({"initializeFails": true})");
        data.close();

        QProcess process;
        QProcessEnvironment env = environment(home.path());
        env.insert(QStringLiteral("ORBIC_DATA_FILE"), data.fileName());
        env.insert(QStringLiteral("PARLANCE_TEST_CLOSE_DIALOGS"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(process.waitForFinished(30000));
        const QString said = QString::fromUtf8(process.readAllStandardError());
        const QStringList backups = QDir(QFileInfo(settings).path())
                                        .entryList({QStringLiteral("application_setting.ini.damaged-*")});
        QCOMPARE(backups.size(), 1);
        QVERIFY2(said.count(QStringLiteral("could not be read completely")) == 1, qPrintable(said));
        QVERIFY2(said.contains(backups.first()), qPrintable(said));
        QFile kept(QFileInfo(settings).path() + QLatin1Char('/') + backups.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
    }

    // A data folder that is a file: the start fails, and the box says where and why.
    // Stored accounts that cannot be read are moved aside under a dated name, the user is told where, and the
    // program starts with an empty store.
    void damagedCredentialsStoreIsKept()
    {
        QTemporaryDir home;
        const QString folder = QFileInfo(settingsFile(home.path())).path();
        QVERIFY(QDir().mkpath(folder));
        QFile store(folder + QStringLiteral("/credentials_encrypted.db"));
        QVERIFY(store.open(QIODevice::WriteOnly));
        const QByteArray damaged("not an enciphered store, 40 bytes long..");
        store.write(damaged);
        store.close();
        // The agreement was accepted before: the sign-in window comes up, and its first frame ends the run.
        QFile settings(settingsFile(home.path()));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\neulaAccepted=true\n");
        settings.close();

        QProcess process;
        QProcessEnvironment env = environment(home.path());
        env.insert(QStringLiteral("PARLANCE_TEST_CLOSE_DIALOGS"), QStringLiteral("1"));
        env.insert(QStringLiteral("PARLANCE_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(process.waitForFinished(60000));
        const QString said = QString::fromUtf8(process.readAllStandardError());
        const QStringList backups = QDir(folder).entryList({QStringLiteral("credentials_encrypted.db.damaged-*")});
        QCOMPARE(backups.size(), 1);
        QVERIFY2(said.count(QStringLiteral("The stored accounts and passwords could not be read")) == 1,
                 qPrintable(said));
        QVERIFY2(said.contains(backups.first()), qPrintable(said));
        QFile kept(folder + QLatin1Char('/') + backups.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
    }

    void dataFolderThatIsAFile()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/data/Ostrel")));
        QFile blocker(home.path() + QStringLiteral("/data/Ostrel/Halvor Parlance"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
        blocker.close();

        QProcess process;
        QProcessEnvironment env = environment(home.path());
        env.insert(QStringLiteral("PARLANCE_TEST_CLOSE_DIALOGS"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(program(), {QStringLiteral("--disable-breakpad")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("Initialization of the application failed!")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("is a file, not a folder")), qPrintable(said));
        QVERIFY2(said.contains(blocker.fileName()), qPrintable(said));
        // The file is left as it was.
        QVERIFY(blocker.open(QIODevice::ReadOnly));
        QCOMPARE(blocker.readAll(), QByteArray("not a folder"));
    }
};

HARNESS_TEST_MAIN(TestProgram)
#include "tst_program.moc"
