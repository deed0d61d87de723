#pragma once

// The program's log statements, internal checks and checked signal connections.

#include <Lattix/Core/Logging.h>

#include <QObject>

// One log statement of the program: APP_LOG(2) << "text" << value;
#define APP_LOG(level) LATTIX_LOG((level), "AppLogger")

// A check that goes on: logs "<expression> failed" at error level.
#define APP_CHECK(cond)                                   \
    do {                                                  \
        if (!(cond))                                      \
            APP_LOG(4) << #cond " failed";                \
    } while (false)

// A check that returns at once from a function without result.
#define APP_ASSERT_RETURN(cond)                                                  \
    do {                                                                         \
        if (!(cond)) {                                                           \
            APP_LOG(4) << #cond " failed. Returning from failed assertion";      \
            return;                                                              \
        }                                                                        \
    } while (false)

// A check that returns at once with the given value.
#define APP_ASSERT_RETURN_VALUE(cond, value)                                                     \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            APP_LOG(4) << #cond " failed. Returning from failed assertion with return value";    \
            return (value);                                                                      \
        }                                                                                        \
    } while (false)

// A check inside a loop or switch case: logs and leaves it (a bare if, so `break` reaches the enclosing statement).
#define APP_ASSERT_BREAK(cond)                                                           \
    if (!(cond)) {                                                                       \
        APP_LOG(4) << #cond " failed. Continuing/breaking with failed assertion";        \
        break;                                                                           \
    }

namespace Utils {

// Logs "___connect<N>_check___ failed" at error level when a connection could not be made; the work goes on.
inline bool logConnectResult(bool connected, int argumentCount, const char* file, int line, const char* function)
{
    if (!connected) {
        Lattix::Core::Logging::ApacheLogger(file, line, Lattix::Core::Logging::qualifiedName(function).constData(), 4,
                                            "AppLogger")
            << "___connect" << argumentCount << "_check___" << " failed";
    }
    return connected;
}

// The same check for a connection whose handle the caller keeps to remove it again later.
inline QMetaObject::Connection logConnectHandle(QMetaObject::Connection connection, int argumentCount, const char* file,
                                                int line, const char* function)
{
    logConnectResult(static_cast<bool>(connection), argumentCount, file, line, function);
    return connection;
}

} // namespace Utils

// receiver->connect(sender, signal, method): three arguments.
#define CONNECT3(receiver, sender, signal, method) \
    ::Utils::logConnectResult((receiver)->connect((sender), (signal), (method)), 3, __FILE__, __LINE__, __PRETTY_FUNCTION__)
// QObject::connect(sender, signal, receiver, method): four arguments.
#define CONNECT4(sender, signal, receiver, method) \
    ::Utils::logConnectResult(static_cast<bool>(QObject::connect((sender), (signal), (receiver), (method))), 4, __FILE__, __LINE__, __PRETTY_FUNCTION__)
// As CONNECT4, answering the connection's handle.
#define CONNECT4_HANDLE(sender, signal, receiver, method)                                                       \
    ::Utils::logConnectHandle(QObject::connect((sender), (signal), (receiver), (method)), 4, __FILE__, __LINE__, \
                              __PRETTY_FUNCTION__)
// QObject::connect(sender, signal, receiver, method, type): five arguments.
#define CONNECT5(sender, signal, receiver, method, type)                                                             \
    ::Utils::logConnectResult(static_cast<bool>(QObject::connect((sender), (signal), (receiver), (method), (type))), 5, \
                              __FILE__, __LINE__, __PRETTY_FUNCTION__)
