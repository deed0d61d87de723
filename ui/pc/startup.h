#pragma once

#include <QString>
#include <QStringList>

// The steps of the program's entry, kept in the library so they can be tested.
namespace Startup {

// Turns the process's DPI awareness off where the system offers the call; absent elsewhere.
void disableDpiAwareness();
// Gives QT_LOGGING_RULES its default when it is unset or empty; a value set by the user stays.
void ensureLoggingRules();
// What a second start hands to the running instance: "activate!" without arguments,
// otherwise the arguments (program path excluded) joined with one blank.
QString secondInstanceMessage(const QStringList& arguments);
// Creates and installs the process-wide shared OpenGL context when none exists yet.
void ensureSharedOpenGLContext();
// The whole program: returns the exit code.
int run(int argc, char** argv);

} // namespace Startup
