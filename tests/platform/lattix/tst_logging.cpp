/*
 * Exercises the Lattix::Core::Logging layer. It covers LATTIX_LOG and ApacheLogger statements that
 * turn streamed values into one record per statement, and the qualifiedName parser for compiler
 * signatures. It also covers trace scopes, backtraces, copying the log configuration, and the file
 * logger that ReStart, Stop and clearLogs control. Records reach every registered sink, and the
 * harness capture returned by log() is the one most checks read. File-logger tests call
 * enterWorkDir first, so the configuration file and relative log paths resolve inside a temporary
 * directory; cleanup() stops the logger and restores the previous directory.
 */
#include <harness/test_case.h>

#include <Lattix/Core/Logging.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <thread>
#include <vector>

namespace Logging = Lattix::Core::Logging;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file look
// the same to the checks.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Writes the four keys of the log group in INI form; maxSizeKb is in kilobytes, so the default
// 10240 is 10 MB. The QSettings destructor writes the values out, so the file exists once this
// returns.
void writeConfiguration(const QString& path, const QString& logFile, int level, int maxSizeKb = 10240,
                        int backups = 5)
{
    QSettings config(path, QSettings::IniFormat);
    config.setValue(QStringLiteral("log/file"), logFile);
    config.setValue(QStringLiteral("log/level"), level);
    config.setValue(QStringLiteral("log/maxSizeKb"), maxSizeKb);
    config.setValue(QStringLiteral("log/backups"), backups);
}

// Builds the expected pointer text: "0x" followed by unpadded lower-case hexadecimal, so nullptr
// gives "0x0".
QString pointerText(const void* pointer)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(pointer), 16);
}

} // namespace

class TestLogging : public Harness::TestCase
{
    Q_OBJECT

private:
    // Directory to return to in cleanup(); empty when enterWorkDir was not called.
    QString m_previousDir;
    // Owns the temporary directory; resetting the pointer removes the directory together with the
    // log files written into it.
    std::unique_ptr<QTemporaryDir> m_workDir;

    // Runs the file-logger tests inside a fresh directory; cleanup() restores the previous one.
    QString enterWorkDir()
    {
        // The previous directory is saved before switching. The returned path is read back from
        // QDir::currentPath(), so that comparisons with currentLogFile() use the same form of the
        // path.
        m_workDir.reset(new QTemporaryDir);
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_workDir->path());
        return QDir::currentPath();
    }

    QString lastText()
    {
        // Returns a placeholder when nothing was captured, so a failing QCOMPARE shows it instead
        // of reading past an empty list.
        const auto records = log().records();
        return records.isEmpty() ? QStringLiteral("<nothing>") : records.last().text;
    }

private slots:
    void init() { Harness::TestCase::init(); }

    void cleanup()
    {
        // Stops the file logger before the directory is restored and the temporary directory is
        // removed; Stop is harmless when nothing was running.
        Logging::Stop();
        if (!m_previousDir.isEmpty()) {
            QDir::setCurrent(m_previousDir);
            m_previousDir.clear();
        }
        m_workDir.reset();
        Harness::TestCase::cleanup();
    }

    void streamOperators()
    {
        QTimer timer;
        timer.setObjectName(QStringLiteral("ringTimer"));
        QObject unnamed;
        const char* noText = nullptr;
        const int value = 42;

        // Each statement makes one record, and lastText() reads the newest, so every check refers
        // to the statement just above it.
        LATTIX_LOG(2, "AppLogger") << "plain";
        QCOMPARE(lastText(), QStringLiteral("plain"));
        // A null const char* prints as "(null)".
        LATTIX_LOG(2, "AppLogger") << noText;
        QCOMPARE(lastText(), QStringLiteral("(null)"));
        LATTIX_LOG(2, "AppLogger") << QStringLiteral("Gr\u00fc\u00dfe");
        QCOMPARE(lastText(), QStringLiteral("Gr\u00fc\u00dfe"));
        // A QByteArray is read as UTF-8 text.
        LATTIX_LOG(2, "AppLogger") << QByteArray("J\xc3\xbcrgen");
        QCOMPARE(lastText(), QStringLiteral("J\u00fcrgen"));
        // A QStringList is joined with ", " and no quoting, even when an item contains a space.
        LATTIX_LOG(2, "AppLogger") << QStringList{QStringLiteral("a"), QStringLiteral("b c")};
        QCOMPARE(lastText(), QStringLiteral("a, b c"));
        LATTIX_LOG(2, "AppLogger") << QUrl(QStringLiteral("https://example.com/path?q=1"));
        QCOMPARE(lastText(), QStringLiteral("https://example.com/path?q=1"));
        // A char prints as the character, not its numeric code.
        LATTIX_LOG(2, "AppLogger") << 'x';
        QCOMPARE(lastText(), QStringLiteral("x"));
        LATTIX_LOG(2, "AppLogger") << -17;
        QCOMPARE(lastText(), QStringLiteral("-17"));
        // The integer cases run from a 32-bit unsigned value up to the 64-bit extremes, so no
        // overload may narrow a value or change its sign.
        LATTIX_LOG(2, "AppLogger") << 4000000000u;
        QCOMPARE(lastText(), QStringLiteral("4000000000"));
        LATTIX_LOG(2, "AppLogger") << LONG_MIN;
        QCOMPARE(lastText(), QString::number(LONG_MIN));
        LATTIX_LOG(2, "AppLogger") << ULONG_MAX;
        QCOMPARE(lastText(), QString::number(ULONG_MAX));
        LATTIX_LOG(2, "AppLogger") << std::numeric_limits<qint64>::min();
        QCOMPARE(lastText(), QStringLiteral("-9223372036854775808"));
        LATTIX_LOG(2, "AppLogger") << std::numeric_limits<quint64>::max();
        QCOMPARE(lastText(), QStringLiteral("18446744073709551615"));
        // Pieces streamed in sequence are joined with no separator added, and 2.5 prints without
        // trailing zeros.
        LATTIX_LOG(2, "AppLogger") << short(-3) << ' ' << 2.5;
        QCOMPARE(lastText(), QStringLiteral("-3 2.5"));
        // bool prints as a word.
        LATTIX_LOG(2, "AppLogger") << true << "/" << false;
        QCOMPARE(lastText(), QStringLiteral("true/false"));
        // Plain pointers use the same form that pointerText builds.
        LATTIX_LOG(2, "AppLogger") << static_cast<const void*>(&value);
        QCOMPARE(lastText(), pointerText(&value));
        LATTIX_LOG(2, "AppLogger") << static_cast<const void*>(nullptr);
        QCOMPARE(lastText(), QStringLiteral("0x0"));
        LATTIX_LOG(2, "AppLogger") << &timer; // a QObject subclass pointer picks the QObject form
        // QObject pointers print the class name and address, followed by the object name in quotes
        // when one is set.
        QCOMPARE(lastText(), QStringLiteral("QTimer(") + pointerText(&timer) + QStringLiteral(", name = \"ringTimer\")"));
        LATTIX_LOG(2, "AppLogger") << static_cast<const QObject*>(&unnamed);
        QCOMPARE(lastText(), QStringLiteral("QObject(") + pointerText(&unnamed) + QStringLiteral(")"));
        // A null QObject pointer prints the base class name with address 0x0.
        LATTIX_LOG(2, "AppLogger") << static_cast<QObject*>(nullptr);
        QCOMPARE(lastText(), QStringLiteral("QObject(0x0)"));

        // Pieces of one statement form one line.
        LATTIX_LOG(2, "AppLogger") << "count=" << value << ", name=" << QStringLiteral("n") << ", ok=" << true;
        QCOMPARE(lastText(), QStringLiteral("count=42, name=n, ok=true"));
    }

    void recordCarriesPositionAndLogger()
    {
        // __LINE__ + 1 is the line of the LATTIX_LOG statement just below, so the two lines must
        // stay adjacent.
        const int line = __LINE__ + 1;
        LATTIX_LOG(3, "ContactSearchLogger") << "searching";
        const auto records = log().records();
        // Exactly one record shows that the capture holds only this test's output.
        QCOMPARE(records.size(), 1);
        const auto& record = records.first();
        QCOMPARE(record.level, 3);
        QCOMPARE(record.logger, QStringLiteral("ContactSearchLogger"));
        QVERIFY(record.file.endsWith(QLatin1String("tst_logging.cpp")));
        QCOMPARE(record.line, line);
        // The recorded function is the qualified name only, with no return type or parameters.
        QCOMPARE(record.function, QStringLiteral("TestLogging::recordCarriesPositionAndLogger"));
        QVERIFY(record.time.isValid());
    }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("recorded");
        // Levels 0 to 5 are recorded unchanged, and level 6 as itself; -1 and 7, outside that
        // range, are recorded as 6.
        for (int level = 0; level <= 5; ++level)
            QTest::newRow(qPrintable(QStringLiteral("level %1").arg(level))) << level << level;
        QTest::newRow("undefined") << 6 << 6;
        QTest::newRow("negative") << -1 << 6;
        QTest::newRow("too high") << 7 << 6;
    }

    void levels()
    {
        QFETCH(int, level);
        QFETCH(int, recorded);
        // The temporary ApacheLogger writes its record when it is destroyed at the end of this
        // full expression.
        Logging::ApacheLogger("file.cpp", 7, "A::b", level, "AppLogger") << "text";
        QCOMPARE(log().records().size(), 1);
        QCOMPARE(log().records().first().level, recorded);
    }

    void lineIsWrittenWhenTheStatementEnds()
    {
        {
            // A named ApacheLogger emits nothing until its scope ends, and both operator<< and
            // stream() add to the same line.
            Logging::ApacheLogger statement("f.cpp", 1, "F::g", Logging::Info, "AppLogger");
            statement << "first part";
            statement.stream() << ", second part";
            QVERIFY(log().records().isEmpty());
        }
        QCOMPARE(log().records().size(), 1);
        QCOMPARE(log().records().first().text, QStringLiteral("first part, second part"));
    }

    void qualifiedName_data()
    {
        // Rows cover return types with pointers, references and templates, qualifiers, "[with
        // ...]" suffixes, operators, lambdas and both spellings of anonymous namespaces. The
        // expected result is the scoped name only, without the leading return type and specifiers
        // or the parameter list. Operator names contain brackets and spaces that must not be read
        // as the parameters. operatorCount must not be taken for an operator.
        QTest::addColumn<QByteArray>("pretty");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("method") << QByteArray("void Application::foo(int)") << QByteArray("Application::foo");
        QTest::newRow("const method") << QByteArray("QString Utils::X::y() const") << QByteArray("Utils::X::y");
        QTest::newRow("free function") << QByteArray("int main(int, char**)") << QByteArray("main");
        QTest::newRow("static") << QByteArray("static void Foo::bar()") << QByteArray("Foo::bar");
        QTest::newRow("constructor") << QByteArray("Foo::Foo(QObject*)") << QByteArray("Foo::Foo");
        QTest::newRow("destructor") << QByteArray("virtual Foo::~Foo()") << QByteArray("Foo::~Foo");
        QTest::newRow("pointer return") << QByteArray("const char* Foo::name() const") << QByteArray("Foo::name");
        QTest::newRow("reference return") << QByteArray("const QString& Foo::text() const") << QByteArray("Foo::text");
        QTest::newRow("spaced pointer") << QByteArray("QObject * Foo::parentObject()") << QByteArray("Foo::parentObject");
        QTest::newRow("template return")
            << QByteArray("QMap<QString, QVariant> Orbic::Search::Result::additionalData() const")
            << QByteArray("Orbic::Search::Result::additionalData");
        QTest::newRow("nested template return")
            << QByteArray("std::vector<std::pair<int, int> > A::pairs()") << QByteArray("A::pairs");
        QTest::newRow("class template")
            << QByteArray("void Lattix::Core::Refcounting::SmartPtr<T>::acquire() [with T = Plain]")
            << QByteArray("Lattix::Core::Refcounting::SmartPtr<T>::acquire");
        QTest::newRow("function template")
            << QByteArray("T Utils::convert(const QString&) [with T = int]") << QByteArray("Utils::convert");
        QTest::newRow("operator==") << QByteArray("bool Foo::operator==(const Foo&) const")
                                    << QByteArray("Foo::operator==");
        QTest::newRow("operator<") << QByteArray("bool Foo::operator<(const Foo&) const") << QByteArray("Foo::operator<");
        QTest::newRow("operator<<") << QByteArray("Logger& Logger::operator<<(int)") << QByteArray("Logger::operator<<");
        QTest::newRow("operator>>") << QByteArray("QDataStream& operator>>(QDataStream&, Foo&)")
                                    << QByteArray("operator>>");
        QTest::newRow("operator->") << QByteArray("T* SmartPtr<T>::operator->() const [with T = Uri]")
                                    << QByteArray("SmartPtr<T>::operator->");
        QTest::newRow("operator()") << QByteArray("void Foo::operator()(int)") << QByteArray("Foo::operator()");
        QTest::newRow("operator[]") << QByteArray("int& Foo::operator[](int)") << QByteArray("Foo::operator[]");
        QTest::newRow("conversion") << QByteArray("Foo::operator QString() const") << QByteArray("Foo::operator QString");
        QTest::newRow("operator new") << QByteArray("static void* Foo::operator new(std::size_t)")
                                      << QByteArray("Foo::operator new");
        QTest::newRow("lambda") << QByteArray("Foo::bar()::<lambda(int)>") << QByteArray("Foo::bar");
        QTest::newRow("anonymous namespace") << QByteArray("void {anonymous}::helper()")
                                             << QByteArray("{anonymous}::helper");
        QTest::newRow("clang anonymous namespace") << QByteArray("void (anonymous namespace)::helper()")
                                                   << QByteArray("(anonymous namespace)::helper");
        QTest::newRow("operatorName method") << QByteArray("int Foo::operatorCount() const")
                                             << QByteArray("Foo::operatorCount");
        // Text without a parameter list comes back as it is, and empty input gives empty output.
        QTest::newRow("no arguments") << QByteArray("Foo::bar") << QByteArray("Foo::bar");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }

    void qualifiedName()
    {
        QFETCH(QByteArray, pretty);
        QFETCH(QByteArray, expected);
        QCOMPARE(Logging::qualifiedName(pretty.constData()), expected);
    }

    // A null pointer yields a null QByteArray.
    void qualifiedNameOfNull() { QCOMPARE(Logging::qualifiedName(nullptr), QByteArray()); }

    void traceScopeLogsEntryAndExit()
    {
        {
            // The scope writes "Entering" when created and "Leaving" when destroyed, at Trace
            // level. Both records carry the function, file, line and logger given here, not this
            // test's own position.
            Logging::CTraceScope scope("Application::signIn", "application.cpp", 120, false, "AppLogger");
            LATTIX_LOG(2, "AppLogger") << "inside";
        }
        const auto records = log().records();
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(0).text, QStringLiteral("Entering"));
        QCOMPARE(records.at(1).text, QStringLiteral("inside"));
        QCOMPARE(records.at(2).text, QStringLiteral("Leaving"));
        // Only the entry and exit records carry the scope's position; the middle one comes from
        // this test's own statement.
        for (int i : {0, 2}) {
            QCOMPARE(records.at(i).level, int(Logging::Trace));
            QCOMPARE(records.at(i).function, QStringLiteral("Application::signIn"));
            QCOMPARE(records.at(i).file, QStringLiteral("application.cpp"));
            QCOMPARE(records.at(i).line, 120);
            QCOMPARE(records.at(i).logger, QStringLiteral("AppLogger"));
        }
    }

    void backtraceFollowsAtErrorLevel()
    {
        // do_backtrace writes a single Error record to AppLogger whose text is a header line
        // followed by one line per frame.
        Lattix::do_backtrace();
        QCOMPARE(log().records().size(), 1);
        const auto record = log().records().first();
        QCOMPARE(record.level, int(Logging::Error));
        QCOMPARE(record.logger, QStringLiteral("AppLogger"));
        QVERIFY(record.text.startsWith(QLatin1String("Backtrace:\n")));
        QVERIFY(record.text.count(QLatin1Char('\n')) >= 2); // at least two frames
    }

    void copyConfigurationFromSource()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        // logConfigurationFileName() gives only the file name, so each path here adds its own
        // separator.
        const QString source = from.path() + QLatin1Char('/') + Logging::logConfigurationFileName();
        writeConfiguration(source, QStringLiteral("custom/app.log"), 0);
        const QByteArray content = readFile(source);
        QVERIFY(!content.isEmpty());

        // An older copy in the target is replaced.
        const QString target = to.path() + QLatin1Char('/') + Logging::logConfigurationFileName();
        QFile stale(target);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("[log]\nfile=stale.log\n");
        stale.close();

        // Both directories are passed with trailing slashes; later tests drop the slash to show
        // that either form works.
        Logging::CopyLogConfiguration(from.path() + QLatin1Char('/'), to.path() + QLatin1Char('/'));
        QCOMPARE(readFile(target), content);
        QVERIFY(QFileInfo(target).permissions() & QFile::WriteOwner); // can be replaced at the next start
    }

    void copyConfigurationWithoutSourceWritesDefault()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        // With no configuration in the source, a default one is written whose log/file is the same
        // default path that defaultFileWithoutConfiguration expects.
        Logging::CopyLogConfiguration(from.path() + QLatin1Char('/'), to.path() + QLatin1Char('/'));
        const QString target = to.path() + QLatin1Char('/') + Logging::logConfigurationFileName();
        QVERIFY(QFile::exists(target));
        QSettings config(target, QSettings::IniFormat);
        QCOMPARE(config.value(QStringLiteral("log/file")).toString(), QStringLiteral("logs/rivedo/halvor-parlance.log"));
        QVERIFY(config.contains(QStringLiteral("log/level")));
    }

    void copyConfigurationOntoItselfKeepsIt()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + QLatin1Char('/') + Logging::logConfigurationFileName();
        writeConfiguration(file, QStringLiteral("mine.log"), 1);
        const QByteArray content = readFile(file);
        // Source and target name the same directory, one without a slash, and the file must come
        // out unchanged rather than truncated.
        Logging::CopyLogConfiguration(dir.path(), dir.path() + QLatin1Char('/'));
        QCOMPARE(readFile(file), content);
    }

    void copyConfigurationCreatesTheTarget()
    {
        QTemporaryDir from;
        QTemporaryDir root;
        writeConfiguration(from.path() + QLatin1Char('/') + Logging::logConfigurationFileName(),
                           QStringLiteral("x.log"), 2);
        // The target directory does not exist yet, so the copy must create both of its levels.
        const QString target = root.path() + QStringLiteral("/new/folder");
        Logging::CopyLogConfiguration(from.path(), target); // no trailing "/" either
        QCOMPARE(readFile(target + QLatin1Char('/') + Logging::logConfigurationFileName()),
                 readFile(from.path() + QLatin1Char('/') + Logging::logConfigurationFileName()));
    }

    void fileLoggerFollowsTheConfiguration()
    {
        const QString dir = enterWorkDir();
        // Relative paths resolve against the work directory, so the configuration file and
        // sub/run.log both land there, and sub is created by ReStart.
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("sub/run.log"), 0);
        QVERIFY(!Logging::isRunning());
        // Before ReStart the file logger is not running and reports no file.
        QVERIFY(Logging::currentLogFile().isEmpty());

        Logging::ReStart();
        QVERIFY(Logging::isRunning());
        const QString file = dir + QStringLiteral("/sub/run.log");
        QCOMPARE(Logging::currentLogFile(), file);
        // Level 0 is written because the configured level is 0. The file must already hold both
        // lines with logger and function names, and exactly two newlines, when readFile runs right
        // after.
        LATTIX_LOG(0, "AppLogger") << "trace line one";
        LATTIX_LOG(4, "QtLogger") << "error line two";
        const QByteArray content = readFile(file);
        QVERIFY(content.contains("trace line one"));
        QVERIFY(content.contains("error line two"));
        QVERIFY(content.contains("QtLogger"));
        QVERIFY(content.contains("TestLogging::fileLoggerFollowsTheConfiguration"));
        QCOMPARE(content.count('\n'), 2);

        // Stop closes the file and clears currentLogFile().
        QVERIFY(Logging::Stop());
        QVERIFY(!Logging::isRunning());
        QVERIFY(Logging::currentLogFile().isEmpty());
        QVERIFY(!Logging::Stop()); // only true when it was running
        LATTIX_LOG(4, "AppLogger") << "while stopped";
        QVERIFY(!readFile(file).contains("while stopped"));
        QVERIFY(log().contains(QStringLiteral("while stopped"))); // sinks still see it

        Logging::ReStart(); // appends to what is there
        LATTIX_LOG(2, "AppLogger") << "after restart";
        const QByteArray again = readFile(file);
        // The earlier content remains as a prefix, so ReStart does not truncate the file.
        QVERIFY(again.startsWith(content));
        QVERIFY(again.contains("after restart"));
    }

    void defaultFileWithoutConfiguration()
    {
        const QString dir = enterWorkDir();
        Logging::ReStart();
        // Without a configuration file the log goes to a fixed default path under the current
        // directory.
        QCOMPARE(Logging::currentLogFile(), dir + QStringLiteral("/logs/rivedo/halvor-parlance.log"));
        LATTIX_LOG(2, "AppLogger") << "default place";
        QVERIFY(readFile(Logging::currentLogFile()).contains("default place"));
    }

    void minimumLevelFromConfiguration()
    {
        enterWorkDir();
        // Level 3 is the lowest level written to the file.
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("levels.log"), 3);
        Logging::ReStart();
        LATTIX_LOG(2, "AppLogger") << "info is below";
        LATTIX_LOG(3, "AppLogger") << "warning is kept";
        LATTIX_LOG(5, "AppLogger") << "fatal is kept";
        const QByteArray content = readFile(QStringLiteral("levels.log"));
        QVERIFY(!content.contains("info is below"));
        QVERIFY(content.contains("warning is kept"));
        QVERIFY(content.contains("fatal is kept"));
        QCOMPARE(log().records().size(), 3); // the level filters the file only
    }

    void clearLogsEmptiesTheFiles()
    {
        enterWorkDir();
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("clear.log"), 0);
        // clear.log.1 and clear.log.2 are named like numbered older files of the configured log,
        // while unrelated.log is not.
        for (const char* old : {"clear.log.1", "clear.log.2", "unrelated.log"}) {
            QFile file(QString::fromLatin1(old));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\n");
        }
        Logging::ReStart();
        LATTIX_LOG(2, "AppLogger") << "before clearing";

        Logging::clearLogs(false); // older files only
        // The numbered files are removed, while other files and the live log stay.
        QVERIFY(!QFile::exists(QStringLiteral("clear.log.1")));
        QVERIFY(!QFile::exists(QStringLiteral("clear.log.2")));
        QVERIFY(QFile::exists(QStringLiteral("unrelated.log")));
        QVERIFY(readFile(QStringLiteral("clear.log")).contains("before clearing"));

        // With true the live file is emptied in place and logging continues into it, so the next
        // line is the only one in it.
        Logging::clearLogs(true);
        QVERIFY(readFile(QStringLiteral("clear.log")).isEmpty());
        QVERIFY(Logging::isRunning());
        LATTIX_LOG(2, "AppLogger") << "after clearing";
        const QByteArray content = readFile(QStringLiteral("clear.log"));
        QVERIFY(content.contains("after clearing"));
        QCOMPARE(content.count('\n'), 1);
    }

    void clearLogsWhileStoppedRemovesTheFile()
    {
        enterWorkDir();
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("stopped.log"), 0);
        Logging::ReStart();
        LATTIX_LOG(2, "AppLogger") << "something";
        QVERIFY(Logging::Stop());
        // While stopped, clearing removes the log file outright instead of emptying it, and does
        // not start the logger.
        Logging::clearLogs(true);
        QVERIFY(!QFile::exists(QStringLiteral("stopped.log")));
        QVERIFY(!Logging::isRunning());
    }

    void clearLogsBeforeAnyStartUsesTheConfiguration()
    {
        enterWorkDir();
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("never.log"), 0);
        for (const char* name : {"never.log", "never.log.1", "keep.txt"}) {
            QFile file(QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\n");
        }
        // Before any start, clearLogs takes the file name from the configuration and removes that
        // log and its numbered files. It leaves the configuration file and unrelated files in
        // place.
        Logging::clearLogs(true);
        QVERIFY(!QFile::exists(QStringLiteral("never.log")));
        QVERIFY(!QFile::exists(QStringLiteral("never.log.1")));
        QVERIFY(QFile::exists(QStringLiteral("keep.txt")));
        QVERIFY(QFile::exists(Logging::logConfigurationFileName()));
        QVERIFY(!Logging::isRunning());
    }

    void rotationKeepsTheConfiguredBackups()
    {
        enterWorkDir();
        // maxSizeKb 1 and backups 2: 100 lines of about 110 bytes, roughly 11 KB, roll over many
        // times, yet only rot.log, rot.log.1 and rot.log.2 may remain.
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("rot.log"), 0, 1, 2);
        Logging::ReStart();
        const QString filler(100, QLatin1Char('x'));
        for (int i = 0; i < 100; ++i)
            LATTIX_LOG(2, "AppLogger") << "line " << i << ' ' << filler;
        QVERIFY(QFile::exists(QStringLiteral("rot.log")));
        QVERIFY(QFile::exists(QStringLiteral("rot.log.1")));
        QVERIFY(QFile::exists(QStringLiteral("rot.log.2")));
        QVERIFY(!QFile::exists(QStringLiteral("rot.log.3")));
        // A rolled-over file holds at least the 1 KB limit, and the last line is in either the
        // current file or the newest backup.
        QVERIFY(QFileInfo(QStringLiteral("rot.log.1")).size() >= 1024);
        const QByteArray newest = readFile(QStringLiteral("rot.log.1")) + readFile(QStringLiteral("rot.log"));
        QVERIFY(newest.contains("line 99 "));
        QVERIFY(Logging::isRunning());
    }

    void concurrentWritersProduceWholeLines()
    {
        enterWorkDir();
        writeConfiguration(Logging::logConfigurationFileName(), QStringLiteral("threads.log"), 0);
        Logging::ReStart();
        std::vector<std::thread> threads;
        // Four threads write 500 lines each at the same time; the checks below need every line to
        // be whole, unique and not mixed with another.
        for (int worker = 0; worker < 4; ++worker) {
            threads.emplace_back([worker] {
                for (int i = 0; i < 500; ++i)
                    LATTIX_LOG(2, "AppLogger") << "worker " << worker << " line " << i << " end";
            });
        }
        for (auto& thread : threads)
            thread.join();
        // Stopping before reading means every line written so far is in the file; it returns true
        // because the logger was running.
        QVERIFY(Logging::Stop());

        const QList<QByteArray> lines = readFile(QStringLiteral("threads.log")).split('\n');
        QCOMPARE(lines.size(), 2001); // 2000 lines and the empty piece after the last newline
        QVERIFY(lines.last().isEmpty());
        // Each line must end in " - " followed by the streamed text. Exactly one " worker " per
        // line rules out two records merged into one.
        const QRegularExpression pattern(QStringLiteral(" - worker (\\d) line (\\d+) end$"));
        QSet<QString> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString line = QString::fromUtf8(lines.at(i));
            const auto match = pattern.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            QCOMPARE(line.count(QStringLiteral(" worker ")), 1);
            seen.insert(match.captured(1) + QLatin1Char('/') + match.captured(2));
        }
        // 2000 distinct worker/line pairs means no line was lost or duplicated, and the harness
        // capture saw every record too.
        QCOMPARE(seen.size(), 2000);
        QCOMPARE(log().count(QStringLiteral(" end")), 2000);
    }

    void sinksComeAndGo()
    {
        // extra sees the first line without any addSink call, so a LogCapture is a sink as soon as
        // it is constructed.
        Lattix::Testing::LogCapture extra;
        LATTIX_LOG(2, "AppLogger") << "both see this";
        Logging::removeSink(&extra);
        LATTIX_LOG(2, "AppLogger") << "only the harness";
        Logging::addSink(&extra);
        Logging::addSink(&extra); // added once only
        LATTIX_LOG(2, "AppLogger") << "again";
        QCOMPARE(extra.records().size(), 2);
        QVERIFY(extra.contains(QStringLiteral("both see this")));
        QVERIFY(!extra.contains(QStringLiteral("only the harness")));
        // With a second argument of 2, the level "again" was logged at, count finds its single
        // record; with 3 it finds none.
        QCOMPARE(extra.count(QStringLiteral("again"), 2), 1);
        QCOMPARE(extra.count(QStringLiteral("again"), 3), 0);
        // The harness capture saw all three lines, including the one logged while extra was
        // removed.
        QCOMPARE(log().records().size(), 3);
    }
};

HARNESS_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
