#include "settings_file.h"

#include "Utils/logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextCodec>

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

// Whether Qt reads the file without dropping anything: no broken line, no binary content.
bool readsWhole(const QString& file)
{
    QFile raw(file);
    if (!raw.open(QIODevice::ReadOnly))
        return true; // nothing to keep a backup of
    const QByteArray content = raw.readAll();
    if (content.contains('\0'))
        return false;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
    if (state.invalidChars > 0)
        return false;
    QSettings settings(file, QSettings::IniFormat);
    return settings.status() == QSettings::NoError;
}

// Keeps the damaged file as it is under a dated name beside it and writes the file anew from the keys Qt could
// read, so the next start finds a sound file. Returns the backup's path, empty when no backup could be made (the
// file is then left untouched).
QString keepBackupAndRewrite(const QString& file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(backup); ++n)
        backup = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(file, backup)) {
        APP_LOG(4) << "The settings file " << file << " cannot be read whole and no backup of it could be made; "
                   << "it is left as it is";
        return QString();
    }
    QVariantMap readable;
    {
        QSettings damaged(file, QSettings::IniFormat);
        for (const QString& key : damaged.allKeys())
            readable.insert(key, damaged.value(key));
    }
    QFile::remove(file);
    QSettings fresh(file, QSettings::IniFormat);
    for (auto it = readable.cbegin(); it != readable.cend(); ++it)
        fresh.setValue(it.key(), it.value());
    fresh.sync();
    APP_LOG(3) << "The settings file " << file << " could not be read whole; it is kept as " << backup
               << " and written anew with the " << readable.size() << " keys that could be read";
    return backup;
}

} // namespace

namespace SettingsFile {

QString settingsFilePath(const QString& dataPath)
{
    return dataPath + QStringLiteral("/application_setting.ini");
}

QString prepare(const QString& dataPath, const QString& defaultCopy)
{
    const QString settingsFile = settingsFilePath(dataPath);
    QString backup;
    if (QFile::exists(settingsFile) && !readsWhole(settingsFile))
        backup = keepBackupAndRewrite(settingsFile);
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
    return backup;
}

} // namespace SettingsFile
