#pragma once

// The desktop's own registration of a URL scheme (freedesktop.org): a desktop entry in the user's applications
// folder that starts the program with "--" and the clicked link as one argument, made the user's default handler
// of the scheme in mimeapps.list.

#include <QString>

namespace Utils {
namespace DesktopSchemeHandler {

// The name of the entry written for a scheme, e.g. "halvor-parlance-dorn.desktop".
QString desktopFileName(const QString& scheme);
// The entry's full path in the user's applications folder.
QString desktopFilePath(const QString& scheme);
// The user's mimeapps.list (in the user's configuration folder).
QString mimeAppsListPath();

// The entry's Exec value: the quoted program path and "--%u", so that a link "dorn:x" arrives as the single
// argument "--dorn:x".
QString execLine(const QString& programPath);

// Writes the entry for `scheme` (named after `protocol`) that starts `programPath`, and makes it the default
// handler of "x-scheme-handler/<scheme>" without touching the user's other associations. Files whose content
// would not change are left alone. False when a file could not be written.
bool registerHandler(const QString& protocol, const QString& scheme, const QString& programPath);
// Removes the entry and the default association, when the association still names the entry.
void unregisterHandler(const QString& scheme);

// mimeapps.list text with `mimeType` mapped to `desktopFile` under [Default Applications]; every other line is
// kept as it was.
QString withDefaultApplication(const QString& content, const QString& mimeType, const QString& desktopFile);
// mimeapps.list text without the default association of `mimeType`, when it names `desktopFile`.
QString withoutDefaultApplication(const QString& content, const QString& mimeType, const QString& desktopFile);

} // namespace DesktopSchemeHandler
} // namespace Utils
