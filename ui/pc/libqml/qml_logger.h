#pragma once

// Lets QML code write log lines with a level of its own. A scene declares an invisible Logger item and passes the
// result of encode() to console.log(); the program's Qt message handler hands every message to tryLogEncoded()
// first, which unwraps marked messages and writes them with their own level and the QML source position.

#include <QByteArray>
#include <QQuickItem>
#include <QString>

class QMessageLogContext;

namespace QML {

class Logger : public QQuickItem
{
    Q_OBJECT

public:
    // The log levels 0 to 5 of the program's log statement, and a value for "not given".
    enum Level { ETrace = 0, EDebug = 1, EInfo = 2, EWarning = 3, EError = 4, EFatal = 5, EUndefined = 6 };
    Q_ENUM(Level)

    // One decoded message.
    struct Context
    {
        QML::Logger::Level m_Level = EUndefined;
        QString m_Message;
        QByteArray m_File;
        int m_Line = 0;
        QByteArray m_Function;

        // Completes the source position (whatever is still empty) from Qt's message context.
        void fill(const QMessageLogContext* ctx);
        // Stores the level; a value outside the known levels counts as undefined.
        void setLevel(int level);
        // The level to log with: EInfo while the level is undefined.
        QML::Logger::Level getLevel() const;
    };

    explicit Logger(QQuickItem* parent = nullptr);
    ~Logger() override;

    // The marker followed by a JSON object {"Level": level, "Message": message}.
    Q_INVOKABLE QString encode(QML::Logger::Level level, const QString& message);
    // A text listing of an item's properties: its class name, then one "name: value" line per property,
    // dynamic properties first.
    Q_INVOKABLE QString getProperties(QQuickItem* item);

    // Whether the message begins with the marker.
    static bool canDecode(const QString& message);
    static QML::Logger::Context decode(const QString& message);
    // Logs an encoded message under "QtLogger" and returns true; returns false (and logs nothing) for any other
    // message. Safe on any thread: it uses only its arguments.
    static bool tryLogEncoded(const QString& message, const QMessageLogContext* context);
};

} // namespace QML
