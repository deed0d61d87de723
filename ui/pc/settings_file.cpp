#include "settings_file.h"

#include "Utils/logging.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <functional>

namespace {

const QString KSimplifiedSslHandling = QStringLiteral("settings/simplifiedSslHandling");

bool isPresent(const QSettings& settings, const QString& key)
{
    return settings.value(key, QVariant()).isValid();
}

// Carries one old key over to its new name: the new key is written only when it is absent,
// the old key is removed either way.
void migrate(QSettings& settings, const QString& oldKey, bool oldDefault, const QString& newKey,
             const std::function<QVariant(bool)>& newValue)
{
    if (!isPresent(settings, oldKey))
        return;
    const bool oldValue = settings.value(oldKey, oldDefault).toBool();
    APP_LOG(1) << "Removing " << oldKey << " = " << oldValue;
    if (!isPresent(settings, newKey))
        settings.setValue(newKey, newValue(oldValue));
    settings.remove(oldKey);
}

} // namespace

namespace SettingsFile {

QString settingsFilePath(const QString& dataPath)
{
    return dataPath + QStringLiteral("/application_setting.ini");
}

void prepare(const QString& dataPath, const QString& defaultCopy)
{
    const QString settingsFile = settingsFilePath(dataPath);
    if (QFile::exists(defaultCopy)) {
        if (QFile::exists(settingsFile)) {
            QSettings current(settingsFile, QSettings::IniFormat);
            QSettings defaults(defaultCopy, QSettings::IniFormat);
            if (!isPresent(current, KSimplifiedSslHandling) && defaults.value(KSimplifiedSslHandling, false).toBool())
                current.setValue(KSimplifiedSslHandling, true);
        } else {
            // All missing parents are created, and the copy must be writable by its owner: a copy out of
            // the resources is read-only, and every later settings write would be lost.
            if (!QDir().mkpath(dataPath))
                APP_LOG(4) << "Unable to create the data directory " << dataPath;
            if (QFile::copy(defaultCopy, settingsFile))
                QFile::setPermissions(settingsFile, QFile::permissions(settingsFile) | QFile::ReadOwner | QFile::WriteOwner);
            else
                APP_LOG(4) << "Unable to install the default settings file " << settingsFile;
        }
    }

    if (QFile::exists(settingsFile)) {
        QSettings settings(settingsFile, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            APP_LOG(3) << "The settings file " << settingsFile << " could not be read; it is left as it is";
        migrate(settings, QStringLiteral("security/api_provider_enabled"), false,
                QStringLiteral("settings/api_provider_allow_connectors"), [](bool enabled) {
                    const QString value = enabled ? QStringLiteral("all") : QStringLiteral("first-party");
                    APP_LOG(1) << "Going to set settings/api_provider_allow_connectors as value: " << value;
                    return QVariant(value);
                });
        migrate(settings, QStringLiteral("settings/api_provider_noconfirmations"), false,
                QStringLiteral("settings/api_connection_no_confirmation"), [](bool value) { return QVariant(value); });
        migrate(settings, QStringLiteral("settings/api_provider_confirmations_accept"), true,
                QStringLiteral("settings/api_connection_accept_by_default"), [](bool value) { return QVariant(value); });
        settings.sync();
        if (settings.status() == QSettings::AccessError)
            APP_LOG(3) << "The settings file " << settingsFile << " is not writable; changes will not be kept";
    } else {
        APP_LOG(1) << "File: " << settingsFile << " did not exist.";
    }
}

} // namespace SettingsFile
