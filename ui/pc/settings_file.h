#pragma once

#include <QByteArray>
#include <QString>

// The settings file "application_setting.ini" in the user's data directory: installed from the
// default copy among the resources when missing, and carried over from older releases' keys.
namespace SettingsFile {

QString settingsFilePath(const QString& dataPath);

// Installs the default copy when the file is missing (creating the folder), carries
// "settings/simplifiedSslHandling" over from the default copy, and migrates the old keys.
// A file Qt cannot read whole (a broken line, binary content) is first kept byte for byte as a dated backup beside
// it, and the file is written anew from what could be read; the backup's path is returned (empty otherwise), so
// the user can be told once where it is.
QString prepare(const QString& dataPath,
                const QString& defaultCopy = QStringLiteral(":/settings/application_setting.ini"));

// The settings text without the lines whose values Qt would load through its data stream unchecked (a serialised
// value of a type that holds counts, damaged or not: Qt trusts the counts and may crash on them); `removed` tells
// whether any was dropped.
QByteArray withoutUnloadableValues(const QByteArray& content, bool* removed = nullptr);

} // namespace SettingsFile
