// The settings file as the user's disk holds it, read at start-up and carried over from older releases' keys. No
// start costs the user a setting: a file Qt cannot read whole is kept byte for byte as a backup; every key Qt could
// read keeps its value (only the old keys make way for their new names); a sound file without old keys is left as
// it is, byte for byte; a value Qt would load unchecked (a serialised list or the like, on which a damaged count
// crashes Qt) makes the file one to keep as a backup, and Qt never sees it.
// The first byte chooses whether the default copy asks for the simplified SSL handling; the rest is the file.
#include "settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QStringList KMigrated = {
    QStringLiteral("security/api_provider_enabled"),        QStringLiteral("settings/api_provider_allow_connectors"),
    QStringLiteral("settings/api_provider_noconfirmations"), QStringLiteral("settings/api_connection_no_confirmation"),
    QStringLiteral("settings/api_provider_confirmations_accept"),
    QStringLiteral("settings/api_connection_accept_by_default"), QStringLiteral("settings/simplifiedSslHandling")};

const QTemporaryDir& workDir()
{
    static int argc = 1;
    static char name[] = "fuzz_settings_file";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir dir;
    return dir;
}

void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s %s\n", what, qUtf8Printable(detail));
    std::abort();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read", path);
    return file.readAll();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("cannot write", path);
}

// The key as Qt looks it up: a file can spell one key several ways ("[security\\]" with "api_provider_enabled" is
// "security//api_provider_enabled", which Qt reads as "security/api_provider_enabled"); such a spelling of an old
// key goes with the old key's migration.
QString qtKey(QString key)
{
    while (key.contains(QLatin1String("//")))
        key.replace(QLatin1String("//"), QLatin1String("/"));
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

// Only text values are compared: a value Qt stored as a serialised variant need not compare equal to itself.
bool comparable(const QVariant& value)
{
    return value.type() == QVariant::String || value.type() == QVariant::StringList;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static int round = 0;
    const QString base = workDir().path() + QStringLiteral("/%1").arg(++round);
    const QString dataPath = base + QStringLiteral("/data");
    QDir().mkpath(dataPath);
    const QString defaults = base + QStringLiteral("/defaults.ini");
    write(defaults, (data[0] & 1) ? QByteArray("[settings]\nsimplifiedSslHandling=true\n")
                                  : QByteArray("[settings]\nlanguage=en\n"));
    const QByteArray input(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const QString file = SettingsFile::settingsFilePath(dataPath);
    write(file, input);

    // What Qt reads from the file as it was, from a copy of its own (Qt caches what it read per path). Values Qt
    // would load unchecked through its data stream are left out of the copy: Qt itself may crash on them.
    const QString copy = base + QStringLiteral("/before.ini");
    bool unloadable = false;
    write(copy, SettingsFile::withoutUnloadableValues(input, &unloadable));
    QVariantMap before;
    bool hasOldKeys = false;
    {
        QSettings reader(copy, QSettings::IniFormat);
        for (const QString& key : reader.allKeys()) {
            before.insert(key, reader.value(key));
            const QString looked = qtKey(key);
            hasOldKeys = hasOldKeys || looked == KMigrated.at(0) || looked == KMigrated.at(2) || looked == KMigrated.at(4);
        }
    }

    const QString backup = SettingsFile::prepare(dataPath, defaults);
    if (!backup.isEmpty() && contents(backup) != input)
        fail("the backup differs from the file it keeps", backup);
    if (!QFile::exists(file))
        fail("the settings file is gone");
    if (unloadable && backup.isEmpty())
        fail("a file with values Qt cannot load safely was not kept as a backup");

    QSettings after(file, QSettings::IniFormat);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (KMigrated.contains(qtKey(it.key())) || !comparable(it.value()))
            continue;
        const QVariant now = after.value(it.key());
        if (!comparable(now) || now.toStringList() != it.value().toStringList())
            fail("a setting was lost or changed:", it.key());
    }
    const bool sslCarried = (data[0] & 1) && !before.value(QStringLiteral("settings/simplifiedSslHandling")).isValid();
    if (backup.isEmpty() && !hasOldKeys && !sslCarried && contents(file) != input)
        fail("a sound file without old keys was rewritten");

    QDir(base).removeRecursively();
    return 0;
}
