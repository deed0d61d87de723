/*
 * Routes log statements from any thread through one process-wide state object that holds a mutex,
 * the registered sinks, an optional stderr echo and a rotating log file. An ApacheLogger fills a
 * Record when it is constructed and hands it to that state when it is destroyed, so a statement is
 * written at the end of its full expression. ReStart must run before anything goes to the file;
 * until then records reach only sinks and stderr. LogCapture registers itself as a sink and keeps
 * the records for tests.
 */
#include <Lattix/Core/Logging.h>
#include <Lattix/Testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSettings>
#include <QThread>
#include <QVector>

#include <cstdio>
#include <cstring>
#include <execinfo.h>

namespace Lattix {
namespace Core {
namespace Logging {

namespace {

// Levels outside 0..6 map to "UNDEF", so an unexpected value never indexes past the table.
const char* levelName(int level)
{
    static const char* names[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL", "UNDEF"};
    return (level >= 0 && level <= 6) ? names[level] : names[6];
}

// The file writer and the list of sinks; statements may come from any thread.
class LogState
{
public:
    // A function-local static is built on first use, and C++11 makes that construction
    // thread-safe.
    static LogState& instance()
    {
        static LogState state;
        return state;
    }

    void addSink(Sink* sink)
    {
        QMutexLocker lock(&m_mutex);
        // A second registration is ignored, so a sink receives each record once.
        if (!m_sinks.contains(sink))
            m_sinks.append(sink);
    }

    void removeSink(Sink* sink)
    {
        QMutexLocker lock(&m_mutex);
        m_sinks.removeAll(sink);
    }

    // All output happens under the one mutex, so records from different threads never interleave.
    // Sinks are called with the lock held, so a sink must not log from its write, because that
    // would lock this mutex again.
    void write(const Record& record)
    {
        QMutexLocker lock(&m_mutex);
        for (Sink* sink : qAsConst(m_sinks))
            sink->write(record);
        if (m_echo)
            std::fprintf(stderr, "%s\n", format(record).constData());
        // Sinks and the echo receive every level; only the file applies m_minimumLevel, and it
        // needs a successful ReStart.
        if (m_running && record.level >= m_minimumLevel && m_file.isOpen()) {
            m_file.write(format(record));
            m_file.write("\n");
            // Flushing after each record keeps the size that rotateIfNeeded reads up to date.
            m_file.flush();
            rotateIfNeeded();
        }
    }

    // Reads the configuration again on every call, so a changed configuration file takes effect at
    // the next ReStart. Missing directories on the log path are created first.
    void restart()
    {
        QMutexLocker lock(&m_mutex);
        if (m_file.isOpen())
            m_file.close();
        readConfiguration();
        QFileInfo info(m_fileName);
        QDir().mkpath(info.absolutePath());
        m_file.setFileName(info.absoluteFilePath());
        // Append mode keeps earlier output across restarts; if opening fails, m_running stays
        // false and write skips the file.
        m_running = m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        if (!m_running)
            std::fprintf(stderr, "Log file %s could not be opened\n", qPrintable(m_file.fileName()));
    }

    bool stop()
    {
        QMutexLocker lock(&m_mutex);
        // Returns the previous state, so a caller can restore it later.
        const bool wasRunning = m_running;
        m_running = false;
        if (m_file.isOpen())
            m_file.close();
        return wasRunning;
    }

    bool isRunning()
    {
        QMutexLocker lock(&m_mutex);
        return m_running;
    }

    QString currentFile()
    {
        QMutexLocker lock(&m_mutex);
        return m_running ? m_file.fileName() : QString();
    }

    void clearLogs(bool flag)
    {
        QMutexLocker lock(&m_mutex);
        // While stopped, the configuration in the current directory names the files.
        if (!m_file.isOpen())
            readConfiguration();
        const QString current = m_file.isOpen() ? m_file.fileName() : QFileInfo(m_fileName).absoluteFilePath();
        QFileInfo info(current);
        QDir dir = info.absoluteDir();
        // For app.log this pattern matches app.log.1 to app.log.5 but not app.log itself.
        const QStringList old = dir.entryList({info.fileName() + QLatin1String(".*")}, QDir::Files);
        for (const QString& name : old)
            dir.remove(name);
        if (flag) {
            if (m_file.isOpen())
                m_file.resize(0);
            else
                QFile::remove(current);
        }
    }

private:
    // The stderr echo is decided once, when the singleton is first built, by whether
    // LATTIX_LOG_STDERR is set and non-empty.
    LogState() { m_echo = !qEnvironmentVariableIsEmpty("LATTIX_LOG_STDERR"); }

    // The defaults are assigned first, so keys missing from the file, or a missing file, leave
    // them in place. The relative file name is resolved against the current working directory.
    void readConfiguration()
    {
        m_fileName = QStringLiteral("logs/rivedo/halvor-parlance.log");
        m_minimumLevel = Debug;
        m_maxBytes = 10 * 1024 * 1024;
        m_backups = 5;
        if (!QFile::exists(logConfigurationFileName()))
            return;
        QSettings config(logConfigurationFileName(), QSettings::IniFormat);
        m_fileName = config.value(QStringLiteral("log/file"), m_fileName).toString();
        m_minimumLevel = config.value(QStringLiteral("log/level"), m_minimumLevel).toInt();
        // The size key is in kilobytes: the 10 MiB default becomes 10240, and a configured 512
        // gives 524288 bytes.
        m_maxBytes = config.value(QStringLiteral("log/maxSizeKb"), m_maxBytes / 1024).toLongLong() * 1024;
        m_backups = config.value(QStringLiteral("log/backups"), m_backups).toInt();
    }

    // Runs after each file write, with the lock held. With 5 backups, .5 is removed, .4 moves to
    // .5 and so on down to .1 to .2, then the live file becomes .1 and a fresh file opens under
    // the same name. A zero or negative limit turns rotation off.
    void rotateIfNeeded()
    {
        if (m_maxBytes <= 0 || m_file.size() < m_maxBytes)
            return;
        const QString name = m_file.fileName();
        m_file.close();
        // The oldest backup goes first to free its name, because QFile::rename does not overwrite
        // an existing file.
        QFile::remove(name + QLatin1Char('.') + QString::number(m_backups));
        for (int i = m_backups - 1; i >= 1; --i)
            QFile::rename(name + QLatin1Char('.') + QString::number(i), name + QLatin1Char('.') + QString::number(i + 1));
        QFile::rename(name, name + QLatin1String(".1"));
        // If reopening fails, file logging stays off until the next ReStart.
        m_running = m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }

    // Each line holds a timestamp with milliseconds, the thread id in hex, the level name, the
    // logger name, the source file name without its directories, the line, the function and the
    // text.
    static QByteArray format(const Record& r)
    {
        return QStringLiteral("%1 [%2] %3 %4 %5:%6 %7 - %8")
            .arg(r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
            .arg(r.threadId, 0, 16)
            .arg(QLatin1String(levelName(r.level)), r.logger, QFileInfo(r.file).fileName())
            .arg(r.line)
            .arg(r.function, r.text)
            .toUtf8();
    }

    QMutex m_mutex;
    QVector<Sink*> m_sinks;
    QFile m_file;
    QString m_fileName;
    int m_minimumLevel = Debug;
    // Zero only until readConfiguration runs; after that the default is 10 MiB.
    qint64 m_maxBytes = 0;
    int m_backups = 5;
    bool m_running = false;
    bool m_echo = false;
};

} // namespace

Sink::~Sink() = default;

void addSink(Sink* sink) { LogState::instance().addSink(sink); }
void removeSink(Sink* sink) { LogState::instance().removeSink(sink); }

// A null C string is logged as "(null)" instead of being read.
Logger& Logger::operator<<(const char* text) { m_text += QString::fromUtf8(text ? text : "(null)"); return *this; }
Logger& Logger::operator<<(const QString& text) { m_text += text; return *this; }
Logger& Logger::operator<<(const QByteArray& text) { m_text += QString::fromUtf8(text); return *this; }
Logger& Logger::operator<<(const QStringList& list) { m_text += list.join(QLatin1String(", ")); return *this; }
Logger& Logger::operator<<(const QUrl& url) { m_text += url.toString(); return *this; }
// Through QLatin1Char, a byte above 0x7F becomes the Latin-1 character with the same code, not
// part of a UTF-8 sequence.
Logger& Logger::operator<<(char c) { m_text += QLatin1Char(c); return *this; }
Logger& Logger::operator<<(int value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(unsigned value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(long value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(unsigned long value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(long long value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(unsigned long long value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(double value) { m_text += QString::number(value); return *this; }
Logger& Logger::operator<<(bool value) { m_text += value ? QLatin1String("true") : QLatin1String("false"); return *this; }

Logger& Logger::operator<<(const void* pointer)
{
    // Unpadded hex: a null pointer prints as "0x0".
    m_text += QLatin1String("0x") + QString::number(reinterpret_cast<quintptr>(pointer), 16);
    return *this;
}

// Prints the dynamic class name and the address, e.g. QTimer(0x55d0, name = "poll"); the name part
// appears only when objectName is set.
Logger& Logger::operator<<(const QObject* object)
{
    if (!object) {
        m_text += QLatin1String("QObject(0x0)");
        return *this;
    }
    m_text += QString::fromLatin1(object->metaObject()->className()) + QLatin1String("(0x")
        + QString::number(reinterpret_cast<quintptr>(object), 16);
    if (!object->objectName().isEmpty())
        m_text += QLatin1String(", name = \"") + object->objectName() + QLatin1Char('"');
    m_text += QLatin1Char(')');
    return *this;
}

// Null strings become empty and an out-of-range level becomes Undefined. The destructor fills in
// the time, thread and text.
ApacheLogger::ApacheLogger(const char* file, int line, const char* function, int level, const char* loggerName)
{
    m_record.file = QString::fromUtf8(file ? file : "");
    m_record.line = line;
    m_record.function = QString::fromUtf8(function ? function : "");
    m_record.level = (level >= Trace && level <= Fatal) ? level : Undefined;
    m_record.logger = QString::fromUtf8(loggerName ? loggerName : "");
}

// Taking the time and thread here stamps the record when the statement finishes, on the thread
// that made it.
ApacheLogger::~ApacheLogger()
{
    m_record.text = m_stream.text();
    m_record.time = QDateTime::currentDateTime();
    m_record.threadId = reinterpret_cast<quintptr>(QThread::currentThreadId());
    LogState::instance().write(m_record);
}

// Writes a Trace record, "Entering" here and "Leaving" in the destructor, both tagged with the
// file and line given at construction. The unnamed bool parameter is not used.
CTraceScope::CTraceScope(const char* function, const char* file, int line, bool, const char* loggerName)
    : m_function(function), m_file(file), m_line(line), m_logger(loggerName)
{
    // The temporary is destroyed at the end of this statement, and that is when its record is
    // written.
    ApacheLogger(m_file.constData(), m_line, m_function.constData(), Trace, m_logger.constData()) << "Entering";
}

CTraceScope::~CTraceScope()
{
    ApacheLogger(m_file.constData(), m_line, m_function.constData(), Trace, m_logger.constData()) << "Leaving";
}

namespace {

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Position just after the symbol of an operator name that starts at `at` ("operator<<", "operator()",
// "operator new[]", "operator QString"); for a conversion operator the type is scanned as ordinary text.
int skipOperatorSymbol(const QByteArray& text, int at)
{
    // Starts past the eight letters of "operator" and any blanks. "()" and "[]" are matched first,
    // because their '(' or '[' would otherwise end the scan.
    int i = at + 8; // "operator"
    while (i < text.size() && text.at(i) == ' ')
        ++i;
    if (text.mid(i, 2) == "()")
        return i + 2;
    if (text.mid(i, 2) == "[]")
        return i + 2;
    static const char symbols[] = "+-*/%^&|~!=<>,";
    int j = i;
    // Takes the longest run of symbol characters, e.g. "<<=" in "operator<<=(int)", and stops at
    // the '(' of the argument list.
    while (j < text.size() && std::strchr(symbols, text.at(j)) && text.at(j) != '\0')
        ++j;
    if (j > i)
        return j;
    // "operator new", "operator delete[]" and conversion operators: a word follows.
    return at + 8;
}

} // namespace

// Reduces a pretty-function string to its qualified name. E.g. "static QList<int> ns::A::f(int)
// const" yields "ns::A::f", and "bool ns::operator<(const A&, const A&)" yields "ns::operator<".
QByteArray qualifiedName(const char* prettyFunction)
{
    const QByteArray text(prettyFunction ? prettyFunction : "");
    // Find the argument list: the first '(' outside template brackets that does not belong to an operator
    // name. Remember where the operator name starts: blanks in it do not separate the return type.
    int depth = 0;
    int paren = -1;
    int operatorAt = -1;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // The word-boundary checks keep identifiers such as "cooperator" or "operatorName" from
        // being taken as an operator.
        if (c == 'o' && depth == 0 && text.mid(i, 8) == "operator" && (i == 0 || !isIdentifierChar(text.at(i - 1)))
            && (i + 8 >= text.size() || !isIdentifierChar(text.at(i + 8)))) {
            operatorAt = i;
            i = skipOperatorSymbol(text, i) - 1;
            continue;
        }
        // Pretty-function strings can contain "(anonymous namespace)" inside a qualified name;
        // skipping it keeps its '(' from being taken as the argument list.
        if (c == '(' && text.mid(i, 21) == "(anonymous namespace)") {
            i += 20;
            continue;
        }
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0) {
            paren = i;
            break;
        }
    }
    // When no '(' is found, the whole text is used.
    QByteArray name = paren >= 0 ? text.left(paren) : text;

    // Drop the return type: everything up to the last blank outside template brackets before the name.
    const int limit = operatorAt >= 0 ? operatorAt : name.size();
    depth = 0;
    int start = 0;
    for (int i = 0; i < limit; ++i) {
        const char c = name.at(i);
        // Parentheses count as brackets too, so blanks inside parenthesised parts of the return
        // type are not taken as separators.
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            start = i + 1;
    }
    name = name.mid(start);
    // Strips the '*' or '&' left by return types written as "char *ns::f()", which gives "ns::f".
    while (name.startsWith('*') || name.startsWith('&'))
        name.remove(0, 1);
    return name;
}

QString logConfigurationFileName() { return QStringLiteral("lattix_log.conf"); }

// Copies the logging configuration between directories and replaces any existing target. If the
// copy fails, for example because the source is missing, it writes an INI file with the same
// defaults that readConfiguration uses.
void CopyLogConfiguration(const QString& fromDir, const QString& toDir)
{
    const QString source = QDir(fromDir).filePath(logConfigurationFileName());
    const QString target = QDir(toDir).filePath(logConfigurationFileName());
    // Copying a file onto itself would delete it first.
    if (QFileInfo::exists(source) && QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return;
    QDir().mkpath(QDir(toDir).absolutePath());
    QFile::remove(target);
    if (QFile::copy(source, target)) {
        // Owner read-write; group and others read-only.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return;
    }
    // QSettings writes the file at the latest when this object is destroyed at the end of the
    // function.
    QSettings config(target, QSettings::IniFormat);
    config.setValue(QStringLiteral("log/file"), QStringLiteral("logs/rivedo/halvor-parlance.log"));
    config.setValue(QStringLiteral("log/level"), int(Debug));
    config.setValue(QStringLiteral("log/maxSizeKb"), 10240);
    config.setValue(QStringLiteral("log/backups"), 5);
}

void ReStart() { LogState::instance().restart(); }
bool Stop() { return LogState::instance().stop(); }
bool isRunning() { return LogState::instance().isRunning(); }
void clearLogs(bool flag) { LogState::instance().clearLogs(flag); }
QString currentLogFile() { return LogState::instance().currentFile(); }

} // namespace Logging
} // namespace Core

// Logs the current call stack at Error level through the "AppLogger" logger; starting at frame 1
// leaves out do_backtrace itself.
void do_backtrace()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    char** symbols = ::backtrace_symbols(frames, count);
    QString text = QStringLiteral("Backtrace:");
    for (int i = 1; i < count; ++i)
        text += QLatin1String("\n  ") + QString::fromLocal8Bit(symbols ? symbols[i] : "?");
    // backtrace_symbols returns one malloc'd block for all the strings, so a single free releases
    // it.
    std::free(symbols);
    Core::Logging::ApacheLogger(__FILE__, __LINE__, "Lattix::do_backtrace", Core::Logging::Error, "AppLogger") << text;
}

namespace Testing {

// Registered for its whole lifetime, so a capture on the stack collects every record written while
// it exists, from any thread. Its own mutex guards the list because write runs on whichever thread
// logs.
LogCapture::LogCapture() { Core::Logging::addSink(this); }
LogCapture::~LogCapture() { Core::Logging::removeSink(this); }

void LogCapture::write(const Core::Logging::Record& record)
{
    QMutexLocker lock(&m_mutex);
    m_records.append(record);
}

// Returns a copy taken under the lock, so a caller can iterate over it while other threads keep
// logging.
QList<Core::Logging::Record> LogCapture::records() const
{
    QMutexLocker lock(&m_mutex);
    return m_records;
}

// A negative level matches every level, and an empty textPiece matches every text.
QList<Core::Logging::Record> LogCapture::matching(const QString& textPiece, int level) const
{
    QMutexLocker lock(&m_mutex);
    QList<Core::Logging::Record> result;
    for (const auto& r : m_records)
        if (r.text.contains(textPiece) && (level < 0 || r.level == level))
            result.append(r);
    return result;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_records.clear();
}

} // namespace Testing
} // namespace Lattix
