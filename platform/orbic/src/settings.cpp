/*
 * Settings maps each store type to one INI file in a folder chosen per type, and broadcasts every
 * real change through a single process-wide notifier. Folders come from a table filled by setPath.
 * Until a type has an entry, a built-in default is used, and the per-user store falls back to a
 * no-user folder. setValue and remove check what is already stored, so only actual changes emit
 * settingsChanged, with the key's full group path. A counter per type, read through
 * settingsPathGeneration, grows with each setPath call.
 */
#include <Orbic/Settings.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/Path.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QHash>
#include <QStringList>

namespace Orbic {

namespace {

// Every store folder uses this same file name, so only the folder tells the stores apart.
const char* const kFileName = "application_setting.ini";
// The login user as typed, kept by the core in the application store.
const char* const kLoginUsernameKey = "core/loginUsername";

// Process-wide table keyed by the integer value of a SettingsType.
struct StorePaths
{
    // Paths given to setPath, already stripped of trailing slashes.
    QHash<int, QString> folders;
    // How many times setPath has been called for each type.
    QHash<int, int> generations;
};

StorePaths& storePaths()
{
    // A function-local static is built on first use, so callers during static initialisation still
    // find the table.
    static StorePaths paths;
    return paths;
}

QString defaultFolder(Settings::SettingsType type, bool logFallback)
{
    switch (type) {
    case Settings::ApplicationSettings:
    case Settings::ProxySettings:
        return Utils::Path::writableDataPath();
    case Settings::ConfRoomSettings:
        return Utils::Path::confRoomAppDataPath();
    // UserSettings and any unlisted type land here. logFallback is true only when a Settings
    // object is constructed, so path() and filePath() queries stay silent.
    case Settings::UserSettings:
    default: {
        const QString fallback = Utils::Path::writableDataPath() + QLatin1String("/no-user");
        if (logFallback)
            LATTIX_LOG(3, "AppLogger") << "Per-user settings used before sign-in named their folder; using "
                                       << fallback;
        return fallback;
    }
    }
}

QString folderOf(Settings::SettingsType type, bool logFallback)
{
    const StorePaths& paths = storePaths();
    // A folder set by setPath wins over the type's default.
    const auto it = paths.folders.constFind(int(type));
    if (it != paths.folders.constEnd())
        return it.value();
    return defaultFolder(type, logFallback);
}

// Values read back from an INI file are texts; a written value is the same when its text is.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    if (a.userType() == b.userType())
        return a == b;
    const bool aList = a.userType() == QMetaType::QStringList || a.userType() == QMetaType::QVariantList;
    const bool bList = b.userType() == QMetaType::QStringList || b.userType() == QMetaType::QVariantList;
    if (aList || bList)
        return aList && bList && a.toStringList() == b.toStringList();
    if (a.canConvert<QString>() && b.canConvert<QString>())
        return a.toString() == b.toString();
    return a == b;
}

} // namespace

const QString Settings::KDefaultDmUrl;
// Read once during static initialisation, from the environment data file or the built-in data.
const QString Settings::KHelpFileUrl = Detail::dataTextAtLoad(QStringLiteral("helpFileUrl"));
const QString Settings::KForgotPasswordUrl = Detail::dataTextAtLoad(QStringLiteral("forgotPasswordUrl"));
const int Settings::KChatMaxMessageLength = 4000;

Settings::Settings(SettingsType type, QObject* parent)
    : QSettings(folderOf(type, true) + QLatin1Char('/') + QLatin1String(kFileName), QSettings::IniFormat, parent)
    , m_type(type)
{
}

Settings::~Settings() = default;

void Settings::setValue(const QString& key, const QVariant& value)
{
    // The write and the signal are skipped when the key exists and sameValue finds it equal. For
    // example, storing int 5 over the text "5" read back from the file counts as unchanged.
    const QVariant previous = QSettings::value(key);
    if (QSettings::contains(key) && sameValue(previous, value))
        return;
    QSettings::setValue(key, value);
    // Listeners get the key with the current group prefix. For example, key "b" inside group "a"
    // is reported as "a/b".
    const QString fullKey = group().isEmpty() ? key : group() + QLatin1Char('/') + key;
    emit getNotifier()->settingsChanged(m_type, fullKey, value);
}

void Settings::remove(const QString& key)
{
    // A key that is not itself a value may be a group. It counts as present when the group holds
    // any keys, so removing a non-empty group still notifies.
    bool present = QSettings::contains(key);
    if (!present) {
        beginGroup(key);
        present = !allKeys().isEmpty();
        endGroup();
    }
    QSettings::remove(key);
    // Nothing was stored, so there is nothing to report.
    if (!present)
        return;
    const QString fullKey = group().isEmpty() ? key : group() + QLatin1Char('/') + key;
    // An invalid QVariant tells listeners the key or the whole group is gone.
    emit getNotifier()->settingsChanged(m_type, fullKey, QVariant());
}

void Settings::setPath(SettingsType type, const QString& folder)
{
    StorePaths& paths = storePaths();
    QString cleaned = folder;
    // Trailing slashes are dropped, but a lone "/" is kept. For example, "/data/u1//" becomes
    // "/data/u1", so filePath never doubles the separator.
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    paths.folders.insert(int(type), cleaned);
    // operator[] starts an unseen type at zero, so the first setPath for a type gives generation
    // 1.
    paths.generations[int(type)] += 1;
    LATTIX_LOG(1, "AppLogger") << "Settings store " << int(type) << " is in " << cleaned;
}

QString Settings::path(SettingsType type)
{
    return folderOf(type, false);
}

QString Settings::filePath(SettingsType type)
{
    return folderOf(type, false) + QLatin1Char('/') + QLatin1String(kFileName);
}

SettingsNotifier* Settings::getNotifier()
{
    // One per process, alive until the process ends (settings may be written during shutdown).
    static SettingsNotifier* notifier = new SettingsNotifier;
    return notifier;
}

QString Settings::getLoginUsername(Utils::Credentials::CredentialsManager* manager, bool fullAddress)
{
    // Read through plain QSettings::value on a temporary store. An empty stored name falls back to
    // the credentials manager, if one is given.
    QString name = Settings(ApplicationSettings).QSettings::value(QLatin1String(kLoginUsernameKey)).toString();
    if (name.isEmpty() && manager)
        name = manager->getLoginUsername();
    // Without a manager, the name is returned as stored even when fullAddress is asked for.
    if (fullAddress && manager)
        name = manager->toFullUri(name);
    return name;
}

void Settings::setLoginUsername(const QString& name, Utils::Credentials::CredentialsManager* manager)
{
    // Going through setValue notifies listeners of the login key only when the name changed. The
    // manager, when given, receives the full URI form.
    Settings(ApplicationSettings).setValue(QLatin1String(kLoginUsernameKey), name);
    if (manager)
        manager->setLoginUsername(manager->toFullUri(name));
}

SettingsNotifier::SettingsNotifier(QObject* parent)
    : QObject(parent)
{
}

SettingsNotifier::~SettingsNotifier() = default;

namespace Detail {

int settingsPathGeneration(int type)
{
    // Zero for a type whose path was never set.
    return storePaths().generations.value(type);
}

void resetSettingsPaths()
{
    // Only folders are cleared, so generations keep counting, and the next setPath after a reset
    // still gives a higher number than before.
    storePaths().folders.clear();
}

} // namespace Detail
} // namespace Orbic
