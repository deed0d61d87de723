#pragma once

#include <QString>

// The settings file "application_setting.ini" in the user's data directory: installed from the
// default copy among the resources when missing, and carried over from older releases' keys.
namespace SettingsFile {

QString settingsFilePath(const QString& dataPath);

// Installs the default copy when the file is missing (creating the folder), carries
// "settings/simplifiedSslHandling" over from the default copy, and migrates the old keys.
void prepare(const QString& dataPath, const QString& defaultCopy = QStringLiteral(":/settings/application_setting.ini"));

} // namespace SettingsFile
