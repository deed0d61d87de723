/*
 * Tests the application object the program builds: its construction, command-line and
 * second-instance links, logging and Qt message handling, log deletion, settings folders,
 * link-scheme registration in the registry and the desktop's files, and the windows and dialogs
 * around signing in and out. One application is made by main() before any test runs and every test
 * acts on it, so test order counts: slots run in declaration order, the ones before
 * initializeShowsTheLoginWindow see an uninitialised application, and tests that change settings
 * put them back for the ones after. main() also serves as the crashing child process of the
 * fatal-message test.
 */
#include <harness/test_case.h>

#include "application_test_support.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "preferences_watcher.h"
#include "Dialogs/message_window.h"
#include "qml_type_registration.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/dorn_url_handler.h"
#include "Utils/shared_qml_engine.h"

#include <Lattix/Core/Logging.h>
#include <Orbic/Client.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Path.h>
#include <Win/win.h>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QStandardPaths>

// Receives the addresses the program hands to the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address handed to this catcher, in the order opened; the disclaimer test counts them
    // and compares the first.
    QList<QUrl> urls;
public slots:
    // A slot, because QDesktopServices::setUrlHandler is given the method's name as text and calls
    // it by that name.
    void open(const QUrl& url) { urls.append(url); }
};

// Points the engine at another file in place of one scene, as a scene missing from the resources would.
class SceneRedirect : public QQmlAbstractUrlInterceptor
{
public:
    SceneRedirect(const QString& path, const QUrl& replacement)
        : m_path(path)
        , m_replacement(replacement)
    {
    }
    // Only a QML file whose path equals m_path is swapped; every other address and data type
    // passes through unchanged. redirected records that the swap happened, proving the scene was
    // actually asked for.
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (type != QmlFile || url.path() != m_path)
            return url;
        redirected = true;
        return m_replacement;
    }
    bool redirected = false;

private:
    QString m_path;
    QUrl m_replacement;
};

// The one application object of a test process, constructed by main() below with a command line that
// carries invitation links, before any test function runs.
class TestApplication : public Harness::TestCase
{
    Q_OBJECT

    Application* app() const { return Application::instance(); }

    // Empty text when the application has no URL handler, so the comparisons never dereference a
    // null handler.
    QString handlerText() const { return app()->urlHandler() ? app()->urlHandler()->argument() : QString(); }

    // Writes to the application-wide store; the logging tests set keys here and set them back
    // afterwards, since later tests share the same application and its settings.
    void setLoggingSetting(const QString& key, const QVariant& value)
    {
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(key, value);
    }

public:
    // Made inside the running application: its data folder is known by then.
    TestApplication() { s_dataPath = Orbic::Utils::Path::writableDataPath(); }

    // The data folder read when the test object was made; later checks compare the live path with
    // it and build file paths from it.
    static QString s_dataPath;

private slots:
    // Suites here share one application, so the per-test data folder is not used: the application's own is.
    void init() { log().clear(); }
    // Only the harness cleanup runs; no per-test state is reset, since suites here share the
    // application.
    void cleanup() { Harness::TestCase::cleanup(); }

    // Slots run in declaration order, so this reads the handler as the command line left it,
    // before messages() overwrites it.
    void commandLineLinksWithExactCaseOnly()
    {
        // main() passed "--dorn:first", "--dorn:  abc  " and "--DORN:xyz": the last exact-case one stays, trimmed.
        QCOMPARE(handlerText(), QStringLiteral("abc"));
    }

    // Checks what the constructor prepared: application names and version, the data folder as
    // working directory, a writable settings file, the log folder and log configuration, the
    // shared QML engine with its module import path, and a registered session-model pointer type.
    void constructorPreparesDataAndLog()
    {
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Ostrel"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Halvor Parlance"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("21.5.0.982"));
        QCOMPARE(Orbic::Utils::Path::writableDataPath(), s_dataPath);
        QVERIFY(QFileInfo(s_dataPath + QStringLiteral("/application_setting.ini")).isWritable());
        QVERIFY(QDir(s_dataPath + QStringLiteral("/logs/rivedo")).exists());
        QVERIFY(QFile::exists(s_dataPath + QStringLiteral("/lattix_log.conf")));
        QCOMPARE(QDir::currentPath(), s_dataPath);
        QVERIFY(Utils::SharedQmlEngineHelper::engine());
        QVERIFY(Utils::SharedQmlEngineHelper::engine()->importPathList().contains(QStringLiteral("qrc:/modules")));
        QVERIFY(QMetaType::type("Orbic::Sessions::SessionModel*") != QMetaType::UnknownType);
        // Before initialize there is no client.
        QVERIFY(!app()->getConfig());
        QVERIFY(app()->getMenuActionProvider());
        QVERIFY(!app()->isWindowAlwaysOnTop());
    }

    // An "activate!" message, in any case, leaves the handler alone even when a link follows.
    // Otherwise the last argument starting with "--dorn:", prefix matched in any case and also
    // inside "---dorn:", gives the handler its text; a link without leading dashes is ignored.
    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("handler");
        QTest::newRow("empty") << "" << "unchanged";
        QTest::newRow("activate") << "activate!" << "unchanged";
        QTest::newRow("activate in capitals with a link") << "ACTIVATE! --dorn:QUJD" << "unchanged";
        QTest::newRow("link then argument") << "--dorn:QUJD --other" << "QUJD";
        QTest::newRow("arguments around") << "--first --dorn:QUJD --last x" << "QUJD";
        QTest::newRow("prefix in capitals") << "--DORN:QUJD" << "QUJD";
        QTest::newRow("two links, last stays") << "--dorn:AAAA --dorn:BBBB" << "BBBB";
        QTest::newRow("overlapping dashes") << "---dorn:CCCC" << "CCCC";
        QTest::newRow("no link") << "--other --args" << "unchanged";
        QTest::newRow("link without dashes") << "dorn:QUJD" << "unchanged";
    }

    void messages()
    {
        QFETCH(QString, message);
        QFETCH(QString, handler);
        // The handler is set to the text "unchanged" first, so a row that must not touch it shows
        // that text afterwards.
        app()->setUrlHandler(QStringLiteral("unchanged"));
        // Called by name through the meta-object system; invokeMethod returns false when no such
        // invokable exists, which QVERIFY reports.
        QVERIFY(QMetaObject::invokeMethod(app(), "onMessageReceived", Q_ARG(QString, message)));
        QCOMPARE(handlerText(), handler);
    }

    void linkClickedWithoutSessionIsDropped()
    {
        app()->setUrlHandler(QStringLiteral("unchanged"));
        // A clicked link with no open session leaves the handler as it was.
        QVERIFY(QMetaObject::invokeMethod(app(), "cbDornLinkClicked", Q_ARG(QString, QStringLiteral("Zm9v"))));
        QCOMPARE(handlerText(), QStringLiteral("unchanged"));
    }

    // An inactive-state event emits nothing; only becoming active emits updateWindows, exactly
    // once.
    void activationEmitsUpdateWindowsOnce()
    {
        QSignalSpy spy(app(), &Application::updateWindows);
        QApplicationStateChangeEvent active(Qt::ApplicationActive);
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(app(), &inactive);
        QCOMPARE(spy.count(), 0);
        QCoreApplication::sendEvent(app(), &active);
        QCOMPARE(spy.count(), 1);
    }

    void languageChangeRetranslatesAndOrdersFurigana()
    {
        QAction* signOut = app()->getMenuActionProvider()->getAction(Providers::SignOut);
        // The text is cleared so that the retranslation shows, and calls are cleared so the
        // indexes below refer only to these two events.
        signOut->setText(QString());
        Orbic::Testing::Driver::clearCalls();

        QEvent first(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app(), &first);
        QCOMPARE(signOut->text(), QStringLiteral("&Sign Out"));
        QEvent second(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app(), &second);

        const QStringList names = Orbic::Testing::Driver::callNames();
        const int initialized = names.indexOf(QStringLiteral("Orbic::Contacts::IContact::initializeFuriganaSelected"));
        const int updated = names.indexOf(QStringLiteral("Orbic::Contacts::IContact::updateFuriganaSelected"));
        // indexOf finds first occurrences, so furigana selection must be initialised before any
        // update; the names list is printed when this fails.
        QVERIFY2(initialized >= 0 && updated > initialized, qPrintable(names.join(QLatin1Char(','))));
        QCOMPARE(Orbic::Testing::Driver::calls(QStringLiteral("Orbic::Contacts::IContact::initializeFuriganaSelected"))
                     .first().args.value(0).toString(),
                 QStringLiteral("en"));
    }

    // Logging runs only when both the stored setting and the enable argument are true; the signal
    // is emitted once either way and carries the enable argument.
    void basicLogging_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("running");
        QTest::newRow("on, enable") << true << true << true;
        QTest::newRow("on, disable") << true << false << false;
        QTest::newRow("off, enable") << false << true << false;
        QTest::newRow("off, disable") << false << false << false;
    }

    void basicLogging()
    {
        QFETCH(bool, setting);
        QFETCH(bool, enable);
        QFETCH(bool, running);
        setLoggingSetting(QStringLiteral("settings/loggingenabled"), setting);
        QSignalSpy spy(app(), &Application::basicLoggingEnabled);
        app()->enableBasicLogging(enable);
        QCOMPARE(Lattix::Core::Logging::isRunning(), running);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toBool(), enable);

        // Qt's own messages reach the log only while logging runs.
        const QtMessageHandler current = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(current);
        QCOMPARE(current == &Application::qtMessageHandler, running);

        // Logging is switched back on for the tests that follow.
        setLoggingSetting(QStringLiteral("settings/loggingenabled"), true);
        app()->enableBasicLogging(true);
    }

    // The levels the log records for each Qt message type: debug 1, info 2, warning 3, critical 4.
    void qtMessageLevels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::newRow("debug") << int(QtDebugMsg) << 1;
        QTest::newRow("warning") << int(QtWarningMsg) << 3;
        QTest::newRow("critical") << int(QtCriticalMsg) << 4;
        QTest::newRow("info") << int(QtInfoMsg) << 2;
    }

    void qtMessageLevels()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        // File, line and function from this context must come through unchanged into the log
        // record, under the "QtLogger" logger.
        QMessageLogContext context("scene.cpp", 42, "void Scene::render()", "default");
        Application::qtMessageHandler(QtMsgType(type), context, QStringLiteral("a Qt message"));
        const auto records = log().matching(QStringLiteral("a Qt message"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().level, level);
        QCOMPARE(records.first().logger, QStringLiteral("QtLogger"));
        QCOMPARE(records.first().file, QStringLiteral("scene.cpp"));
        QCOMPARE(records.first().line, 42);
        QCOMPARE(records.first().function, QStringLiteral("void Scene::render()"));

        // The silent handler writes nothing to the log for any of these types.
        Application::qtMessageHandlerSilent(QtMsgType(type), context, QStringLiteral("a silent message"));
        QVERIFY(!log().contains(QStringLiteral("a silent message")));
    }

    void fatalMessagesAbortInBothStates_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("logging") << "--fatal-child";
        QTest::newRow("silent") << "--fatal-child-silent";
    }

    // Runs this same executable with the mode as its only argument; main() then installs the
    // chosen handler and calls qFatal, and a crash exit within 20 seconds shows the process
    // aborted under either handler.
    void fatalMessagesAbortInBothStates()
    {
        QFETCH(QString, mode);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {mode});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

    void deleteLogFiles_data()
    {
        QTest::addColumn<bool>("logging");
        QTest::addColumn<bool>("xmppLogging");
        QTest::addColumn<bool>("currentFileCleared");
        QTest::newRow("logging on") << true << false << true;
        QTest::newRow("off, xmpp on") << false << true << true;
        QTest::newRow("both off") << false << false << false;
    }

    // The current log gets an old line appended and a rotated ".1" file is made empty. After
    // deleteLogFiles the rotated file is always gone and clearLogs emitted once, while the old
    // line leaves the current file only when basic or XMPP logging is enabled.
    void deleteLogFiles()
    {
        QFETCH(bool, logging);
        QFETCH(bool, xmppLogging);
        QFETCH(bool, currentFileCleared);
        setLoggingSetting(QStringLiteral("settings/loggingenabled"), logging);
        setLoggingSetting(QStringLiteral("settings/xmpploggingenabled"), xmppLogging);
        app()->enableBasicLogging(true);
        const QString file = s_dataPath + QStringLiteral("/logs/rivedo/halvor-parlance.log");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append));
            f.write("an old line\n");
        }
        QFile::remove(file + QStringLiteral(".1"));
        QFile(file + QStringLiteral(".1")).open(QIODevice::WriteOnly);

        QSignalSpy spy(app(), &Application::clearLogs);
        app()->deleteLogFiles();

        QCOMPARE(spy.count(), 1);
        QVERIFY(!QFile::exists(file + QStringLiteral(".1")));
        QFile f(file);
        const QByteArray content = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QCOMPARE(!content.contains("an old line"), currentFileCleared);
        QVERIFY(log().contains(QStringLiteral("Log files removed. Starting over!!!"), 2));

        // Back to logging on and XMPP logging off, then logging restarted, for the tests that
        // follow.
        setLoggingSetting(QStringLiteral("settings/loggingenabled"), true);
        setLoggingSetting(QStringLiteral("settings/xmpploggingenabled"), false);
        app()->enableBasicLogging(true);
    }

    // With the data location pointing at a folder that does not exist, deleteLogFiles still emits
    // clearLogs once and logs the folder it failed to find at level 4.
    void deleteLogFilesWithoutDataFolder()
    {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/nonexistent/parlance-test");
        QSignalSpy spy(app(), &Application::clearLogs);
        app()->deleteLogFiles();
        // The variable is restored before any check, so a failing check cannot leave it changed
        // for later tests.
        qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(spy.count(), 1);
        QVERIFY(log().contains(QStringLiteral("Failed to locate directory /nonexistent/parlance-test"), 4));
        // The working directory is set back to the data folder that constructorPreparesDataAndLog
        // and other tests expect.
        QDir::setCurrent(s_dataPath);
    }

    // The folder for a user is named after the login under the data folder, and the user settings
    // file lies in it afterwards.
    void userSettingsFolder()
    {
        QDir dir;
        app()->ensureUserSettingsDirExists(dir, QStringLiteral("demo@halvor.example"));
        QCOMPARE(dir.path(), s_dataPath + QStringLiteral("/demo@halvor.example"));
        Orbic::Settings user(Orbic::Settings::UserSettings);
        QCOMPARE(QFileInfo(user.fileName()).absolutePath(), s_dataPath + QStringLiteral("/demo@halvor.example"));
    }

    // "SELF" stands for this executable's native path, an empty text for a variable that is
    // absent. The user's variable is set to this executable unless only the machine store has one;
    // then the machine value becomes this executable and the user's stays absent. A user value
    // pointing elsewhere is replaced, and the machine value is then left as it was.
    void clientPathVariable_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("userAfter");
        QTest::addColumn<QString>("machineAfter");
        const QString self = QStringLiteral("SELF");
        QTest::newRow("nothing anywhere") << "" << "" << self << "";
        QTest::newRow("user has it") << self << "/other" << self << "/other";
        QTest::newRow("user has another") << "/old" << "/other" << self << "/other";
        QTest::newRow("only machine, other path") << "" << "/other" << "" << self;
        QTest::newRow("only machine, same path") << "" << self << "" << self;
    }

    void clientPathVariable()
    {
        QFETCH(QString, user);
        QFETCH(QString, machine);
        QFETCH(QString, userAfter);
        QFETCH(QString, machineAfter);
        const QString self = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
        auto resolve = [&](const QString& v) { return v == QLatin1String("SELF") ? self : v; };
        const QString userKey = QStringLiteral("HKEY_CURRENT_USER\\Environment");
        const QString machineKey =
            QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
        const QString name = QStringLiteral("DEVA8_CLIENT_PATH");
        // An empty value removes the variable from that key, so the row's starting state has it
        // absent.
        auto set = [&](const QString& key, const QString& value) {
            auto registry = Win::registrySettings(key);
            if (value.isEmpty())
                registry->remove(name);
            else
                registry->setValue(name, resolve(value));
        };
        set(userKey, user);
        set(machineKey, machine);

        // Both stores are read back after the update and compared with the row's expectations,
        // "SELF" resolved the same way.
        app()->updateClientPathVariable();

        QCOMPARE(Win::registrySettings(userKey)->value(name, QString()).toString(), resolve(userAfter));
        QCOMPARE(Win::registrySettings(machineKey)->value(name, QString()).toString(), resolve(machineAfter));
    }

    void urlSchemeRegistration()
    {
        // Registering writes the scheme key, its icon and an open command that quotes the
        // executable path and passes the link after "--"; unregistering removes the scheme's
        // default value.
        app()->registerUrlScheme(true);
        const QString key = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\dorn");
        QCOMPARE(Win::registrySettings(key)->value("Default").toString(), QStringLiteral("URL:DORN Protocol"));
        QVERIFY(Win::registrySettings(key)->contains("URL Protocol"));
        QCOMPARE(Win::registrySettings(key + "\\DefaultIcon")->value("Default").toString(), QStringLiteral("tst_application,1"));
        QCOMPARE(Win::registrySettings(key + "\\shell\\open\\command")->value("Default").toString(),
                 QStringLiteral("\"%1\" --%l").arg(QCoreApplication::applicationFilePath()));
        QVERIFY(log().contains(QStringLiteral("Register: dorn for protocol: DORN"), 2));

        app()->registerUrlScheme(false);
        QVERIFY(!Win::registrySettings(key)->contains("Default"));
        // Registering again after removal works (initialize does it below).
    }

    // The desktop's own registration beside the registry's: the entry in the user's applications folder and the
    // default association in mimeapps.list, merged into what the user has there.
    void desktopLinkHandler_data()
    {
        QTest::addColumn<QString>("before");  // mimeapps.list before, "-" for none
        QTest::addColumn<QString>("after");   // after registering ("@" stands for our entry's line)
        QTest::addColumn<QString>("removed"); // after removing the registration again
        const QString none = QStringLiteral("-");
        // Our line goes into the defaults group, which is created at the end when missing; other
        // lines, groups and comments are kept, and any earlier handler line for the scheme, spaces
        // around "=" or not, is dropped. Removal takes out only our line.
        QTest::newRow("no list yet") << none << "[Default Applications]\n@\n" << "[Default Applications]\n";
        QTest::newRow("other defaults and groups kept")
            << "[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\ntext/plain=gedit.desktop;\n"
            << "[Default Applications]\ntext/html=firefox.desktop\n@\n\n[Added Associations]\ntext/plain=gedit.desktop;\n"
            << "[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\ntext/plain=gedit.desktop;\n";
        QTest::newRow("earlier handlers replaced, comment kept")
            << "# mine\n[Default Applications]\nx-scheme-handler/dorn=other.desktop\nimage/png=eog.desktop\n"
               "x-scheme-handler/dorn = old.desktop\n"
            << "# mine\n[Default Applications]\n@\nimage/png=eog.desktop\n"
            << "# mine\n[Default Applications]\nimage/png=eog.desktop\n";
        QTest::newRow("no defaults group, no final line break")
            << "[Added Associations]\nx-scheme-handler/dorn=other.desktop;"
            << "[Added Associations]\nx-scheme-handler/dorn=other.desktop;\n\n[Default Applications]\n@\n"
            << "[Added Associations]\nx-scheme-handler/dorn=other.desktop;\n\n[Default Applications]\n";
    }

    void desktopLinkHandler()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, removed);
        const QString entryName = QStringLiteral("halvor-parlance-dorn.desktop");
        // The checks below confirm both files lie under the XDG folders of this environment, so
        // the test works only on those.
        const QString entry = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + '/' + entryName;
        const QString list = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
        QVERIFY(entry.startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
        QVERIFY(list.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
        // A missing file reads as "-", the same text the rows use for "no list".
        auto read = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("-");
        };
        // Both files are removed so each row starts from its own "before" state.
        QFile::remove(entry);
        QFile::remove(list);
        if (before != QLatin1String("-")) {
            QVERIFY(QDir().mkpath(QFileInfo(list).absolutePath()));
            QFile file(list);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before.toUtf8());
        }
        // "@" in the expected text becomes the scheme-handler line pointing at our entry.
        after.replace(QLatin1Char('@'), QStringLiteral("x-scheme-handler/dorn=") + entryName);

        app()->registerUrlScheme(true);
        QCOMPARE(read(list), after);
        const QString written = read(entry);
        const QStringList lines = written.split('\n');
        QVERIFY2(lines.contains(QStringLiteral("MimeType=x-scheme-handler/dorn;")), qPrintable(written));
        QVERIFY2(lines.contains(QStringLiteral("Exec=\"%1\" --%u").arg(QCoreApplication::applicationFilePath())),
                 qPrintable(written));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));

        // Every start registers again: nothing changes, the files are not even rewritten (their old times stay).
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
        // Both files get a modification time three days back; the equal times afterwards prove
        // that the second registration did not rewrite them.
        for (const QString& path : {entry, list}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        app()->registerUrlScheme(true);
        QCOMPARE(read(list), after);
        QCOMPARE(read(entry), written);
        QCOMPARE(QFileInfo(entry).lastModified().toUTC(), old);
        QCOMPARE(QFileInfo(list).lastModified().toUTC(), old);

        // Removing the registration deletes the desktop entry and leaves the list as the row's
        // "removed" text.
        app()->registerUrlScheme(false);
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(read(list), removed);
    }

    // The user's list now names another program first and ours second; removal drops only our name
    // from that value and keeps the other choice.
    void desktopLinkHandlerRemovalKeepsAnotherChoice()
    {
        const QString list = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
        app()->registerUrlScheme(true);
        // The user picked another program for the links since.
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Default Applications]\nx-scheme-handler/dorn=other.desktop;halvor-parlance-dorn.desktop;\n");
        file.close();
        app()->registerUrlScheme(false);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("[Default Applications]\nx-scheme-handler/dorn=other.desktop;\n"));
    }

    // From here on the application is initialised.
    void initializeShowsTheLoginWindow()
    {
        // From initialize on there is a client, a configuration, a preferences watcher and a login
        // window, and the application does not quit when its last window closes.
        QVERIFY(app()->initialize());
        QVERIFY(app()->client());
        QVERIFY(app()->getConfig());
        QVERIFY(app()->preferencesWatcher());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        QML::LoginWindow* login = app()->loginWindow();
        QVERIFY(login);
        QVERIFY(QTest::qWaitForWindowExposed(login));
        QVERIFY(login->rootObject());
        QVERIFY(login->showPreferencesLink());
        // The menu bar shows the application's actions with their texts from the start, also in English, whose
        // catalogue installs without a language change.
        QVERIFY(login->menuBarHandler());
        Utils::Menu::MenuItem* about = login->menuBarHandler()->getProviderMenuItem(Providers::About);
        QVERIFY(about);
        QVERIFY(!about->getText().isEmpty());
        QCOMPARE(about->getText(), app()->getMenuActionProvider()->getActionText(Providers::About));
        // The scene loads without a single QML warning or error. Qt refuses the one registered type name that begins
        // with a small letter ("windowInformation"), as scenes never create it; that refusal is the only line allowed.
        for (const auto& record : log().records()) {
            if (record.text.contains(QLatin1String("\"windowInformation\"")))
                continue;
            QVERIFY2(!(record.logger == QLatin1String("QtLogger") && record.level >= 3), qPrintable(record.text));
        }
        const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        // A screenshot is saved only when the environment names a folder for it.
        if (!shots.isEmpty())
            QVERIFY(login->grabWindow().save(shots + QStringLiteral("/login_window.png")));
        QVERIFY(log().contains(QStringLiteral("Current system supports the following ciphers: \n"), 2));
        // No crash programs on this system: crash reporting is set up and reports that it is unavailable.
        QVERIFY(log().contains(QStringLiteral("Unable to find crash reporting application. Crash reporting will be unavailable."), 4));
        // initialize registered the link scheme again after urlSchemeRegistration removed it.
        QVERIFY(Win::registrySettings(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\dorn"))->contains("Default"));
        QVERIFY(log().contains(QStringLiteral("Application initialization is complete. User agent is: "), 2));
        // The client was initialised once, with the encrypted credentials database and the
        // credentials file in the data folder as its first two arguments.
        const auto init = Orbic::Testing::Driver::calls(QStringLiteral("Orbic::Client::Initialize"));
        QCOMPARE(init.size(), 1);
        QCOMPARE(init.first().args.value(0).toString(), s_dataPath + QStringLiteral("/credentials_encrypted.db"));
        QCOMPARE(init.first().args.value(1).toString(), s_dataPath + QStringLiteral("/credentials.dat"));
    }

    void helpFollowsTheFocusedWindow()
    {
        QML::LoginWindow* login = app()->loginWindow();
        // The login window must hold the focus first, since help follows the focused window.
        login->showAndActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow*>(login));
        QVERIFY(QMetaObject::invokeMethod(app(), "cbActionHelp"));
        // The simulated provider configures no help address: the request is logged with the window's context.
        QVERIFY(log().contains(QStringLiteral("help for \"loginWindow\" not shown"), 2));
    }

    void typesAreRegisteredOnce()
    {
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine();
        // A second registration must leave the types as they are: the checks below still find them
        // working and no warning logged.
        registerQmlTypes(); // a second call changes nothing

        QQmlComponent uncreatable(engine);
        // LoginWindow is registered as uncreatable, so a scene that tries to make one fails with
        // that message.
        uncreatable.setData("import Velloro 2.0\nLoginWindow {}\n", QUrl(QStringLiteral("qrc:/test/Uncreatable.qml")));
        QVERIFY(uncreatable.isError());
        QVERIFY2(uncreatable.errorString().contains(QStringLiteral("LoginWindow cannot be created from QML")),
                 qPrintable(uncreatable.errorString()));

        QQmlComponent scene(engine);
        // The scene imports the registered modules, reads one enum of LoginWindow and one of
        // SubSession, and makes a Logger; the sub-session value is expected to be 3.
        scene.setData("import QtQuick 2.15\nimport Velloro 2.0\nimport Velloro.Styles 2.0\n"
                      "import Velloro.Controls 2.0 as Controls\nimport Velloro.Utils 2.0 as VUtils\n"
                      "Item { property int state: LoginWindow.SignedIn; property int sub: SubSession.Connected\n"
                      "  Logger { id: logger } }\n",
                      QUrl(QStringLiteral("qrc:/test/Registered.qml")));
        std::unique_ptr<QObject> item(scene.create());
        QVERIFY2(item, qPrintable(scene.errorString()));
        QCOMPARE(item->property("state").toInt(), int(QML::LoginWindow::SignedIn));
        QCOMPARE(item->property("sub").toInt(), 3);
        for (const auto& record : log().records())
            QVERIFY2(!(record.logger == QLatin1String("QtLogger") && record.level >= 3), qPrintable(record.text));
    }

    void connectorNotificationFollowsItsModel()
    {
        QML::ConnectorNotification* window = nullptr;
        // The last connector-notification window among the top-level windows is kept; there must
        // be one, loaded, hidden and titled.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (auto* found = qobject_cast<QML::ConnectorNotification*>(w))
                window = found;
        QVERIFY(window);
        QVERIFY(window->rootObject());
        QVERIFY(!window->isVisible()); // no add-ins waiting at start
        QCOMPARE(window->title(), QStringLiteral("New Add-ins"));
    }

    void activateRaisesTheVisibleLoginWindow()
    {
        QML::LoginWindow* login = app()->loginWindow();
        QVERIFY(login);
        login->showMinimized();
        // Waits until the window is minimised or at least not exposed, since a window system may
        // report either.
        QTRY_VERIFY(login->windowState() & Qt::WindowMinimized || !login->isExposed());
        // The "activate!" message restores the minimised login window and keeps it visible.
        QVERIFY(QMetaObject::invokeMethod(app(), "onMessageReceived", Q_ARG(QString, QStringLiteral("activate!"))));
        QTRY_VERIFY(!(login->windowState() & Qt::WindowMinimized));
        QVERIFY(login->isVisible());
    }

    void disclaimer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("answer"); // button, or 0 for a close without a button
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<bool>("opened");
        const int okCancel = int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // OK accepts; Cancel or closing the box rejects and opens the configured help address; the
        // "disabled" mode offers OK only; in "exit" mode a refusal emits neither signal, opens the
        // address and asks the application to quit.
        QTest::newRow("accepted") << "" << int(QDialogButtonBox::Ok) << okCancel << true << false << false;
        QTest::newRow("refused") << "" << int(QDialogButtonBox::Cancel) << okCancel << false << true << true;
        QTest::newRow("closed") << "accept-or-refuse" << 0 << okCancel << false << true << true;
        QTest::newRow("disabled: OK only") << "disabled" << int(QDialogButtonBox::Ok) << int(QDialogButtonBox::Ok) << true
                                          << false << false;
        QTest::newRow("exit on refusal") << "exit" << int(QDialogButtonBox::Cancel) << okCancel << false << false << true;
    }

    void disclaimer()
    {
        QFETCH(QString, mode);
        QFETCH(int, answer);
        QFETCH(int, buttons);
        QFETCH(bool, accepted);
        QFETCH(bool, rejected);
        QFETCH(bool, opened);
        using Seam = Dialogs::MessageWindow::Testing;
        Seam::reset();
        Seam::enable();
        // An empty mode leaves that configuration value unset by passing an invalid QVariant.
        Orbic::Testing::Driver::setClientConfigValue(441, mode.isEmpty() ? QVariant() : QVariant(mode));
        Orbic::Testing::Driver::setClientConfigValue(442, QStringLiteral("https://help.halvor.example/e911"));
        UrlCatcher catcher;
        // Addresses with the https scheme go to the catcher instead of a browser; the handler is
        // removed again right after the dialog.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        // An answer of 0 means closing the box without pressing a button.
        Seam::queueAnswer(answer ? Seam::Answer::clickButton(QDialogButtonBox::StandardButton(answer)) : Seam::Answer::close());
        QSignalSpy accepts(app(), SIGNAL(disclaimerAccepted()));
        QSignalSpy refusals(app(), SIGNAL(disclaimerRejected()));

        // The queued answer is consumed inside this call, so the spies and the catcher can be read
        // right after it.
        QVERIFY(QMetaObject::invokeMethod(app(), "onShowDisclaimerDialog"));

        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        const auto shown = Seam::shownBoxes();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("E911 Disclosure"));
        QCOMPARE(int(shown.first().buttons), buttons);
        QCOMPARE(accepts.count(), accepted ? 1 : 0);
        QCOMPARE(refusals.count(), rejected ? 1 : 0);
        QCOMPARE(catcher.urls.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(catcher.urls.first(), QUrl(QStringLiteral("https://help.halvor.example/e911")));
        if (mode == QLatin1String("exit")) {
            // A quit was asked for: every event loop now ends at once.
            QEventLoop loop;
            // The timer would end the loop with 1 after two seconds; exec returning -1 shows the
            // loop ended at once without running.
            QTimer::singleShot(2000, &loop, [&loop] { loop.exit(1); });
            QCOMPARE(loop.exec(), -1);
            // Leave that state behind for the next tests: a run of the main loop clears it.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
        Seam::reset();
    }

    // The simulated client chooses the failure by user name; each failure shows one box with its
    // own title and icon.
    void signInFailures_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("wrong password") << "demo@halvor.example" << "wrong" << "Invalid User"
                                        << int(Dialogs::MessageWindow::Critical);
        QTest::newRow("network") << "offline@halvor.example" << "parlance" << "Connection Error"
                                 << int(Dialogs::MessageWindow::Warning);
        QTest::newRow("configuration") << "misconfigured@halvor.example" << "parlance" << "Login Failed"
                                       << int(Dialogs::MessageWindow::Warning);
    }

    void signInFailures()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(int, icon);
        using Seam = Dialogs::MessageWindow::Testing;
        Seam::reset();
        Seam::enable();
        QSignalSpy errors(app()->client(), SIGNAL(sessionError(Orbic::Sessions::SessionManagerBase*,Orbic::Sessions::SessionManagerBase::State,Orbic::Sessions::SessionManagerBase::Error)));
        // Signing in is started the way the login window starts it, by emitting its signin signal.
        emit app()->loginWindow()->signin(user, password, QString());
        QVERIFY(Harness::waitForSignals(errors));
        QTRY_COMPARE(Seam::shownBoxes().size(), 1);
        QCOMPARE(Seam::shownBoxes().first().title, title);
        QCOMPARE(int(Seam::shownBoxes().first().icon), icon);
        // The session error is logged at level 4, no session manager is kept and the login window
        // returns to signed out.
        QVERIFY(log().contains(QStringLiteral("Session error. State="), 4));
        QVERIFY(!app()->sessionManager());
        QTRY_COMPARE(app()->loginWindow()->loginState(), int(QML::LoginWindow::SignedOut));
        // Visible boxes are closed so none stay on screen for the next tests.
        for (Dialogs::MessageWindow* box : Seam::visibleBoxes())
            box->close();
        Seam::reset();
    }

    void signInAndOut()
    {
        QSignalSpy opened(app()->client(), SIGNAL(sessionOpened(Orbic::Sessions::SessionManagerBase&)));
        // The bare user name is completed with the provider's domain before it reaches the client,
        // as the signin call's first argument shows.
        emit app()->loginWindow()->signin(QStringLiteral("demo"), QStringLiteral("parlance"), QString());
        QVERIFY(Harness::waitForSignals(opened));
        QVERIFY(app()->sessionManager());
        // The main window takes the login window's place (it is made in a step of the session's opening).
        QVERIFY(!app()->loginWindow());
        QVERIFY(ApplicationTest::waitForMainWindow());
        QVERIFY(app()->getMainWindow());
        // The user part was completed with the provider's domain; the name as typed is the settings' login name.
        const auto signins = Orbic::Testing::Driver::calls(QStringLiteral("Orbic::Client::signin"));
        QVERIFY(!signins.isEmpty());
        QVERIFY(signins.last().args.value(0).toString().startsWith(QStringLiteral("demo@halvor.example")));
        // A settings folder named after the completed login exists in the data folder once signed
        // in.
        QCOMPARE(QDir(s_dataPath).exists(QStringLiteral("demo@halvor.example")), true);

        // A session debug scene that fails to load leaves no window behind: the next request loads it again.
        auto sessionDebugWindows = []() {
            // Session debug windows are found by class name among the top-level windows.
            QList<QQuickView*> found;
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                if (QLatin1String(window->metaObject()->className()) == QLatin1String("QML::SessionDebugWindow"))
                    found.append(static_cast<QQuickView*>(window));
            }
            return found;
        };
        {
            // The interceptor lives only in this block; it is removed from the engine before the
            // block ends, so the engine never keeps a pointer to it after it is destroyed.
            SceneRedirect missing(QStringLiteral("/windows/SessionDebugWindow/SessionDebugWindow.qml"),
                                  QUrl(QStringLiteral("qrc:/windows/SessionDebugWindow/Missing.qml")));
            QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine();
            engine->setUrlInterceptor(&missing);
            QVERIFY(QMetaObject::invokeMethod(app(), "showSessionDebugWindow"));
            engine->setUrlInterceptor(nullptr);
            QVERIFY(missing.redirected);
            // The failed load is logged at level 4 and leaves no session debug window open.
            QVERIFY(log().contains(QStringLiteral("m_SessionDebugWindow->loadQML(\"qrc:/windows/SessionDebugWindow/"
                                                  "SessionDebugWindow.qml\") failed. Returning from failed assertion"),
                                   4));
            QCOMPARE(sessionDebugWindows().size(), 0);
            // The engine lets go of the failed load once its events have run, as they do between two chords.
            QCoreApplication::processEvents();
        }

        // The developer windows open for the session (the chords that ask for them are tested with the handler).
        QVERIFY(QMetaObject::invokeMethod(app(), "showSessionDebugWindow"));
        QCOMPARE(sessionDebugWindows().size(), 1);
        QVERIFY(sessionDebugWindows().first()->rootObject());
        QVERIFY(sessionDebugWindows().first()->isVisible());
        QVERIFY(QMetaObject::invokeMethod(app(), "showXmppDebugConsole"));
        // Counts visible windows of either developer class; both must be open.
        int developerWindows = 0;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            const QString name = QString::fromLatin1(window->metaObject()->className());
            if (window->isVisible() && (name == QLatin1String("QML::SessionDebugWindow") || name == QLatin1String("QML::XmppDebugConsole")))
                ++developerWindows;
        }
        QCOMPARE(developerWindows, 2);

        // The guarded pointer becomes null once the session object is deleted, which QTRY waits
        // for after the sessionClosed signal.
        QPointer<Orbic::Sessions::SessionManagerBase> session = app()->sessionManager();
        QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
        // Signing out goes through the menu action, as the user does.
        app()->getMenuActionProvider()->getAction(Providers::SignOut)->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QVERIFY(!app()->sessionManager());
        QTRY_VERIFY(session.isNull());
        QTRY_COMPARE(app()->loginWindow()->loginState(), int(QML::LoginWindow::SignedOut));
        QVERIFY(log().contains(QStringLiteral("Session closed"), 2));
    }

    void forcedLogoutTellsTheUser_data()
    {
        QTest::addColumn<bool>("authorisation");
        QTest::addColumn<QString>("title");
        QTest::newRow("forced logout") << false << "Forced Logout";
        QTest::newRow("authorisation failure") << true << "Signed Out";
    }

    // A forced logout and an authorisation failure each close the session and show a box, with
    // different titles, and the login window returns to signed out.
    void forcedLogoutTellsTheUser()
    {
        QFETCH(bool, authorisation);
        QFETCH(QString, title);
        using Seam = Dialogs::MessageWindow::Testing;
        Seam::reset();
        Seam::enable();
        QSignalSpy opened(app()->client(), SIGNAL(sessionOpened(Orbic::Sessions::SessionManagerBase&)));
        emit app()->loginWindow()->signin(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"), QString());
        QVERIFY(Harness::waitForSignals(opened));
        QSignalSpy closed(app()->client(), SIGNAL(sessionClosed(Orbic::Sessions::SessionManagerBase&)));
        // The driver's call must succeed to trigger the chosen kind of logout.
        QVERIFY(authorisation ? Orbic::Testing::Driver::authorizationFailure() : Orbic::Testing::Driver::forceLogout());
        QVERIFY(Harness::waitForSignals(closed));
        QTRY_VERIFY(!Seam::shownBoxes().isEmpty());
        QCOMPARE(Seam::shownBoxes().first().title, title);
        QVERIFY(!app()->sessionManager());
        QTRY_COMPARE(app()->loginWindow()->loginState(), int(QML::LoginWindow::SignedOut));
        Seam::reset();
    }

    void secondInstanceMessagesAreConnected()
    {
        app()->setUrlHandler(QStringLiteral("unchanged"));
        // Emitting the signal directly shows that messages from a second instance reach the same
        // link handling as onMessageReceived.
        emit app()->messageReceived(QStringLiteral("--dorn:RERE"));
        QCOMPARE(handlerText(), QStringLiteral("RERE"));
    }
};

QString TestApplication::s_dataPath;

// The child mode is checked before any application is made; qFatal ends the process, so return 0
// is not reached.
int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (mode.startsWith(QLatin1String("--fatal-child"))) {
        qInstallMessageHandler(mode.endsWith(QLatin1String("silent")) ? &Application::qtMessageHandlerSilent
                                                                      : &Application::qtMessageHandler);
        qFatal("fatal for the test");
        return 0;
    }

    // The three links are added to the test's command line; commandLineLinksWithExactCaseOnly
    // expects the exact-case one with its spaces trimmed.
    return ApplicationTest::run<TestApplication>(argc, argv, {"--dorn:first", "--dorn:  abc  ", "--DORN:xyz"});
}

#include "tst_application.moc"
