#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

class QObject;

namespace Lattix {
namespace Core {
namespace Logging {

enum Level { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Fatal = 5, Undefined = 6 };

// One finished log statement as every sink receives it.
struct Record
{
    int level = Undefined;
    QString logger;
    QString file;
    int line = 0;
    QString function;
    QString text;
    QDateTime time;
    quintptr threadId = 0;
};

// Receives every finished statement, on the thread that wrote it.
class Sink
{
public:
    virtual ~Sink();
    virtual void write(const Record& record) = 0;
};

void addSink(Sink* sink);
void removeSink(Sink* sink);

// The text stream of one statement.
class Logger
{
public:
    Logger& operator<<(const char* text);
    Logger& operator<<(const QString& text);
    Logger& operator<<(const QByteArray& text);
    Logger& operator<<(const QStringList& list);
    Logger& operator<<(const QUrl& url);
    Logger& operator<<(char c);
    Logger& operator<<(int value);
    Logger& operator<<(unsigned value);
    Logger& operator<<(long value);
    Logger& operator<<(unsigned long value);
    Logger& operator<<(long long value);
    Logger& operator<<(unsigned long long value);
    Logger& operator<<(double value);
    Logger& operator<<(bool value);
    Logger& operator<<(const void* pointer);
    Logger& operator<<(const QObject* object);
    Logger& operator<<(QObject* object) { return *this << static_cast<const QObject*>(object); }

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// One log statement: the line is written when the statement is destroyed.
class ApacheLogger
{
public:
    ApacheLogger(const char* file, int line, const char* function, int level, const char* loggerName);
    ~ApacheLogger();
    ApacheLogger(const ApacheLogger&) = delete;
    ApacheLogger& operator=(const ApacheLogger&) = delete;

    Logger& stream() { return m_stream; }

    template <typename T>
    ApacheLogger& operator<<(const T& value)
    {
        m_stream << value;
        return *this;
    }
    ApacheLogger& operator<<(const char* text)
    {
        m_stream << text;
        return *this;
    }

private:
    Record m_record;
    Logger m_stream;
};

// Logs entry into a scope and, when destroyed, its exit.
class CTraceScope
{
public:
    CTraceScope(const char* function, const char* file, int line, bool verbose, const char* loggerName);
    ~CTraceScope();

private:
    QByteArray m_function;
    QByteArray m_file;
    int m_line;
    QByteArray m_logger;
};

// Turns a compiler's pretty function ("void A::B::f(int) const") into "A::B::f".
QByteArray qualifiedName(const char* prettyFunction);

// Name of the log configuration file that lies beside the program and is copied into the data directory.
QString logConfigurationFileName();
// Copies the log configuration from fromDir into toDir (with or without a trailing "/"), replacing an older copy;
// a missing source writes a default one.
void CopyLogConfiguration(const QString& fromDir, const QString& toDir);
// (Re)starts writing the log file named by the log configuration in the current directory.
void ReStart();
// Stops writing the log file; true when the logger was running.
bool Stop();
bool isRunning();
// Deletes the older (rotated) log files; with flag true the current file is emptied as well (removed while stopped).
// While stopped, the configuration in the current directory names the files.
void clearLogs(bool flag);
// The log file currently written (empty while stopped).
QString currentLogFile();

} // namespace Logging
} // namespace Core

// Writes the calling thread's stack to the log after an assertion line.
void do_backtrace();

} // namespace Lattix

using Lattix::do_backtrace;

#define LATTIX_LOG(level, logger)                                                                         \
    ::Lattix::Core::Logging::ApacheLogger(__FILE__, __LINE__,                                             \
                                          ::Lattix::Core::Logging::qualifiedName(__PRETTY_FUNCTION__).constData(), \
                                          (level), (logger))
