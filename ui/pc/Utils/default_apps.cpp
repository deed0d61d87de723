/*
 * Decides whether a default application is set up for a file extension or URL scheme name, and
 * logs each step. The Windows registry is tried first: the programs the name was last opened with,
 * then the user's class of the name, then the machine's class. A class counts only when its
 * default icon names a program that lookupExecutable() can find. Off Windows, the name is then
 * mapped to a MIME type, and the desktop's mimeapps.list files, mimeinfo.cache files and desktop
 * entries are read to find an installed application. lookupExecutable() accepts a program that
 * exists as given, lies on the search path, lies in a folder under the program-files folders, or
 * has a shortcut or folder of its name among the applications.
 */
#include "default_apps.h"

#include "Utils/logging.h"

#include <Win/win.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

namespace Utils {

namespace {

const QString KOpenWithList =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\%1\\OpenWithList");
const QString KUserClass = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\%1");
const QString KMachineClass = QStringLiteral("HKEY_CLASSES_ROOT\\%1");
const QString KMruList = QStringLiteral("MRUList");
const QString KDefaultIcon = QStringLiteral("DefaultIcon/.");
const QString KOpenCommand = QStringLiteral("shell/open/command/.");
const QString KFriendlyTypeName = QStringLiteral("FriendlyTypeName");
const QLatin1String KExe(".exe");
const QLatin1String KLnk(".lnk");

// A registry value the algorithm reads as text. Anything else (a list, binary data, a number kept as such) is a
// value of the wrong kind: it is logged and counts as no answer.
bool readText(const QSettings& registry, const QString& key, QString& text)
{
    const QVariant value = registry.value(key);
    // A missing value gives an empty text and true. Callers can thus tell "not set" (empty) apart
    // from "wrong kind" (false).
    if (!value.isValid()) {
        text.clear();
        return true;
    }
    if (value.userType() != QMetaType::QString) {
        APP_LOG(3) << "The registry value '" << key << "' of " << registry.group() << " is no text ("
                   << value.typeName() << "): it is not used";
        return false;
    }
    text = value.toString();
    return true;
}

// Steps 2 and 3 of the search: a class of the name with a default icon and an open command.
bool lookupClass(const QString& registryPath)
{
    const std::unique_ptr<QSettings> registry = Win::registrySettings(registryPath);
    const QStringList keys = registry->allKeys();
    APP_LOG(1) << "Found keys: " << keys.join(QStringLiteral(", "));

    QString icon;
    // A missing, wrong-kind or empty icon fails the class. The same holds for the open command
    // below, which is checked and logged but never searched for.
    if (!keys.contains(KDefaultIcon) || !readText(*registry, KDefaultIcon, icon) || icon.isEmpty())
        return false;
    APP_LOG(1) << "Has default icon set.";

    QString command;
    if (!keys.contains(KOpenCommand) || !readText(*registry, KOpenCommand, command) || command.isEmpty())
        return false;
    APP_LOG(1) << "Has shell cmd '" << command << "' set.";
    QString friendlyName;
    // The friendly name only feeds the log, so its read result is ignored.
    readText(*registry, KFriendlyTypeName, friendlyName);
    APP_LOG(1) << "Default app '" << friendlyName << "' found.";

    // The icon names the program file itself; the command may carry arguments and quotes.
    return lookupExecutableFromCmd(icon, QString());
}

// Step 1 of the search: the programs the name was last opened with; the first entry that is set decides.
bool lookupOpenedWithList(const QString& name)
{
    const std::unique_ptr<QSettings> registry = Win::registrySettings(KOpenWithList.arg(name));
    const QStringList keys = registry->allKeys();
    APP_LOG(1) << "Found keys: " << keys.join(QStringLiteral(", "));
    if (!keys.contains(KMruList))
        return false;

    QString mruList;
    if (!readText(*registry, KMruList, mruList))
        return false;
    APP_LOG(1) << "Has MRUList: " << mruList;
    // Each character of MRUList names one value, read in the order they appear: "cab" reads "c",
    // then "a", then "b".
    for (const QChar item : qAsConst(mruList)) {
        APP_LOG(1) << "Item '" << QString(item) << "' in mru's.";
        QString program;
        // A value of the wrong kind ends the whole search instead of moving on to the next entry.
        // An unset or empty value is skipped.
        if (!readText(*registry, QString(item), program))
            return false;
        if (program.isEmpty())
            continue;
        // Only the first set entry is tried; if its program is not found, later entries are not
        // consulted.
        return lookupExecutable(program, QString());
    }
    return false;
}

// ---- the desktop's defaults (XDG) ------------------------------------------------------------------------------

using Section = QList<QPair<QString, QString>>;

// A key file ("[Section]" lines and "key=value" lines); lines that are neither are logged and skipped.
QHash<QString, Section> readKeyFile(const QString& path)
{
    QHash<QString, Section> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        APP_LOG(3) << "Cannot read " << path << ": " << file.errorString();
        return sections;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QString section;
    int number = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A section name seen again continues the same list of pairs.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // These lines are logged and skipped: a line with no "=", one that starts with "=", and
        // any pair before the first section header.
        if (equals <= 0 || section.isEmpty()) {
            APP_LOG(3) << "Ignoring line " << number << " of " << path << ": " << line;
            continue;
        }
        // Pairs keep file order and duplicates. entryValue() uses the first match, while
        // desktopIds() collects them all.
        sections[section].append(qMakePair(line.left(equals).trimmed(), line.mid(equals + 1).trimmed()));
    }
    return sections;
}

QString entryValue(const Section& section, const QString& key)
{
    for (const auto& entry : section) {
        if (entry.first == key)
            return entry.second;
    }
    return QString();
}

QStringList desktopIds(const Section& section, const QString& mimeType)
{
    QStringList ids;
    for (const auto& entry : section) {
        // Every line for the type contributes: "a.desktop;;b.desktop;" gives two ids.
        if (entry.first == mimeType)
            ids += entry.second.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    for (QString& id : ids)
        id = id.trimmed();
    // Drops ids that were only blanks before trimming.
    ids.removeAll(QString());
    return ids;
}

// The "mimeapps.list" files, most important first: the user's configuration, the system's configuration, then
// the (older) places among the applications; in each folder the current desktop's own file before the common one.
QStringList mimeAppsLists()
{
    QStringList desktops;
    // Example: XDG_CURRENT_DESKTOP "GNOME:Unity" gives "gnome-mimeapps.list", then
    // "unity-mimeapps.list", then "mimeapps.list", in each folder.
    const QStringList current =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& desktop : current)
        desktops.append(desktop + QLatin1String("-mimeapps.list"));
    desktops.append(QStringLiteral("mimeapps.list"));

    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)
                                + QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& name : qAsConst(desktops)) {
            const QString path = folder + QLatin1Char('/') + name;
            // Only existing files are kept, and a folder that appears under both locations adds
            // its files once.
            if (QFileInfo(path).isFile() && !files.contains(path))
                files.append(path);
        }
    }
    return files;
}

// Undoes the escapes of a key file's string value.
QString unescapeValue(const QString& value)
{
    QString result;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone trailing backslash is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        // "\s" becomes a space, and any other escaped character stands for itself, so a doubled
        // backslash becomes one.
        default: result += next; break;
        }
    }
    return result;
}

// The program of an "Exec" line: its first argument, quotes and escapes undone.
QString execProgram(const QString& exec)
{
    const QString line = unescapeValue(exec).trimmed();
    QString program;
    // Example: a line starting "/opt/My App/run" in quotes, followed by %U, gives /opt/My App/run.
    // The line run --x %u gives run.
    if (line.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // Inside the quotes, a backslash keeps the next character literally. unescapeValue()
            // has already undone one level of escapes before this.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                program += line.at(++i);
                continue;
            }
            if (c == QLatin1Char('"'))
                return program;
            program += c;
        }
        return QString(); // the quote is never closed
    }
    return line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
}

bool isProgramFound(const QString& program)
{
    if (program.isEmpty())
        return false;
    // An absolute path must be an executable file; a bare name is searched on the search path.
    if (QFileInfo(program).isAbsolute()) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The installed desktop entry of an id: "vendor-app.desktop" also lies in "vendor/app.desktop".
QString locateDesktopEntry(const QString& id)
{
    // Ids that contain a folder or lack the ".desktop" suffix are refused.
    if (id.contains(QLatin1Char('/')) || !id.endsWith(QLatin1String(".desktop")))
        return QString();
    QStringList names{id};
    QString name = id;
    // Dashes become slashes one at a time from the left, and each step keeps the earlier ones:
    // "a-b-c.desktop" also tries "a/b-c.desktop" and "a/b/c.desktop". A dash at position 0 ends
    // the loop.
    for (int dash = name.indexOf(QLatin1Char('-')); dash > 0; dash = name.indexOf(QLatin1Char('-'), dash + 1)) {
        name[dash] = QLatin1Char('/');
        names.append(name);
    }
    // Candidates are tried in that order, and the first one found in any applications folder wins.
    for (const QString& candidate : qAsConst(names)) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, candidate);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// An application that can be started: its entry is installed and not hidden, and its program is found.
bool isInstalledApplication(const QString& id, QString* entryPath)
{
    const QString path = locateDesktopEntry(id);
    if (path.isEmpty()) {
        APP_LOG(1) << "The desktop entry " << id << " is not installed";
        return false;
    }
    const QHash<QString, Section> sections = readKeyFile(path);
    const Section entry = sections.value(QStringLiteral("Desktop Entry"));
    const QString type = entryValue(entry, QStringLiteral("Type"));
    // A missing Type is accepted; only a different stated type rejects the entry.
    if (!type.isEmpty() && type != QLatin1String("Application")) {
        APP_LOG(3) << "The desktop entry " << path << " is no application (" << type << ")";
        return false;
    }
    if (entryValue(entry, QStringLiteral("Hidden")) == QLatin1String("true")) {
        APP_LOG(1) << "The desktop entry " << path << " is hidden";
        return false;
    }
    const QString tryExec = unescapeValue(entryValue(entry, QStringLiteral("TryExec")));
    // TryExec is checked only when present, but Exec must always name a program that can be found.
    if (!tryExec.isEmpty() && !isProgramFound(tryExec)) {
        APP_LOG(1) << "The program '" << tryExec << "' of " << path << " is not found";
        return false;
    }
    const QString program = execProgram(entryValue(entry, QStringLiteral("Exec")));
    if (program.isEmpty()) {
        APP_LOG(3) << "The desktop entry " << path << " names no program to run";
        return false;
    }
    if (!isProgramFound(program)) {
        APP_LOG(1) << "The program '" << program << "' of " << path << " is not found";
        return false;
    }
    // The path is written only on success.
    if (entryPath)
        *entryPath = path;
    return true;
}

} // namespace

bool DefaultApps::isDefaultAppSetForProtocol(const QString& name)
{
    if (name.isEmpty()) {
        APP_LOG(3) << "No valid search data given.";
        return false;
    }
    // The steps run in order, and the first one that finds a program decides.
    if (lookupOpenedWithList(name))
        return true;
    if (lookupClass(KUserClass.arg(name)))
        return true;
    if (lookupClass(KMachineClass.arg(name)))
        return true;

#ifndef Q_OS_WIN
    // Reached only off Windows, after the registry has found nothing.
    const QString mimeType = desktopMimeTypeFor(name);
    if (!mimeType.isEmpty() && isDesktopDefaultAppSet(mimeType))
        return true;
#endif
    APP_LOG(1) << "No default app found for '" << name << "'";
    return false;
}

QString DefaultApps::desktopMimeTypeFor(const QString& name)
{
    if (name.startsWith(QLatin1Char('.'))) {
        // Example: ".pdf" is looked up as "file.pdf", by extension only. The database's fallback
        // type for an unknown extension counts as no type.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + name, QMimeDatabase::MatchExtension);
        return type.isValid() && !type.isDefault() ? type.name() : QString();
    }
    // A scheme is a letter followed by letters, digits, "+", "." or "-". "MailTo" gives
    // "x-scheme-handler/mailto", while "a b" gives nothing.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!scheme.match(name).hasMatch())
        return QString();
    return QStringLiteral("x-scheme-handler/") + name.toLower();
}

bool DefaultApps::isDesktopDefaultAppSet(const QString& mimeType, QString* desktopFile)
{
    if (mimeType.isEmpty())
        return false;
    const QStringList lists = mimeAppsLists();
    APP_LOG(1) << "Looking for the desktop's default application of " << mimeType << " in "
               << lists.join(QStringLiteral(", "));

    // Each file is read once and then used by both passes below.
    QList<QHash<QString, Section>> parsed;
    for (const QString& list : lists)
        parsed.append(readKeyFile(list));

    // The defaults named for the type: the first one installed, in the order of the files.
    for (const auto& sections : qAsConst(parsed)) {
        // A listed default that is not installed passes on to the next id, then to the next file.
        const QStringList ids = desktopIds(sections.value(QStringLiteral("Default Applications")), mimeType);
        for (const QString& id : ids) {
            QString path;
            if (isInstalledApplication(id, &path)) {
                APP_LOG(2) << "Found '" << path << "' as the desktop's default application of " << mimeType;
                if (desktopFile)
                    *desktopFile = path;
                return true;
            }
        }
    }

    // Without a default: the applications associated with the type, less those a more important file removed.
    QStringList candidates;
    QSet<QString> removed;
    for (const auto& sections : qAsConst(parsed)) {
        const QStringList added = desktopIds(sections.value(QStringLiteral("Added Associations")), mimeType);
        for (const QString& id : added) {
            if (!removed.contains(id) && !candidates.contains(id))
                candidates.append(id);
        }
        // Removals are recorded after the same file's additions. A file's removals therefore shut
        // out only what less important files and the caches add.
        const QStringList gone = desktopIds(sections.value(QStringLiteral("Removed Associations")), mimeType);
        for (const QString& id : gone)
            removed.insert(id);
    }
    // The caches of the applications folders come after every list and are subject to the same
    // removals.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : folders) {
        const QString cache = folder + QStringLiteral("/mimeinfo.cache");
        if (!QFileInfo(cache).isFile())
            continue;
        const QStringList declared = desktopIds(readKeyFile(cache).value(QStringLiteral("MIME Cache")), mimeType);
        for (const QString& id : declared) {
            if (!removed.contains(id) && !candidates.contains(id))
                candidates.append(id);
        }
    }
    // Candidates keep their first-seen order, and the first installed one wins.
    for (const QString& id : qAsConst(candidates)) {
        QString path;
        if (isInstalledApplication(id, &path)) {
            APP_LOG(2) << "Found '" << path << "' as the desktop's application of " << mimeType;
            if (desktopFile)
                *desktopFile = path;
            return true;
        }
    }
    APP_LOG(1) << "The desktop names no installed application for " << mimeType;
    return false;
}

bool lookupExecutableFromCmd(const QString& value, const QString& unused)
{
    Q_UNUSED(unused)
    QString program;
    if (value.contains(QLatin1Char(','))) {
        // "program,icon index": anything else is not a program path.
        const QStringList parts = value.split(QLatin1Char(','));
        // Example: "C:\Tools\app.exe,0" gives "C:\Tools\app.exe". "a,b,c" leaves the program
        // empty, and the search fails.
        if (parts.size() == 2)
            program = parts.first();
    } else {
        program = value;
    }
    APP_LOG(1) << "Searching: " << program;
    if (program.isEmpty())
        return false;
    return lookupExecutable(program, QString());
}

bool lookupExecutable(const QString& name, const QString& unused)
{
    Q_UNUSED(unused)
    APP_LOG(1) << "Looking for '" << name << "'";
    if (name.isEmpty())
        return false;
    const QFileInfo given(name);
    // Anything that exists under the given path, whether file or folder, counts as found.
    if (given.exists()) {
        APP_LOG(2) << "Found '" << given.absoluteFilePath() << "' from system having been set as default app.";
        return true;
    }

    const bool isExe = name.endsWith(KExe, Qt::CaseInsensitive);
    // "app.exe" is searched as "app". On Windows, findExecutable() adds the usual executable
    // suffixes itself.
    const QString base = isExe ? name.left(name.size() - KExe.size()) : name;
    APP_LOG(1) << "Looking for '" << base << "'' as .exe and .bat from System paths ...";
    QString found = QStandardPaths::findExecutable(base);
    if (!found.isEmpty()) {
        APP_LOG(2) << "Found '" << found << "' from system for set default app.";
        return true;
    }

    // When PROGRAMFILES is set, its folder is searched once and last, even if it equals one of the
    // two fixed folders.
    QStringList programFolders{QStringLiteral("C:\\Program Files"), QStringLiteral("C:\\Program Files (x86)")};
    const QString programFiles = qEnvironmentVariable("PROGRAMFILES");
    // An unset variable is no folder (an empty path would be the working directory).
    if (!programFiles.isEmpty()) {
        programFolders.removeAll(programFiles);
        programFolders.append(programFiles);
    }
    APP_LOG(0) << "Looking from " << programFolders.join(QStringLiteral(", "));
    QStringList searchPaths;
    for (const QString& folder : qAsConst(programFolders)) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        APP_LOG(0) << "Dir " << dir.absolutePath() << " exists.";
        // Only the direct subfolders of each program folder are searched: "Program
        // Files\Tool\app.exe" is found, but "Program Files\Tool\bin\app.exe" is not.
        const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& subfolder : subfolders)
            searchPaths.append(dir.absolutePath() + QDir::separator() + subfolder);
    }
    APP_LOG(0) << "Search paths: " << searchPaths.join(QStringLiteral(", "));
    APP_LOG(1) << "Looking for '" << base << "'' as .exe and .bat from program paths ...";
    // An empty list would mean the system search path again.
    if (!searchPaths.isEmpty()) {
        found = QStandardPaths::findExecutable(base, searchPaths);
        if (!found.isEmpty()) {
            APP_LOG(2) << "Found '" << found << "' for set default app.";
            return true;
        }
    }

    const QString applications = QStandardPaths::displayName(QStandardPaths::ApplicationsLocation);
    // Both "app.exe" and "app" become "app.lnk".
    const QString shortcut = isExe ? name.left(name.size() - KExe.size()) + KLnk : name + KLnk;
    APP_LOG(1) << "Looking for " << shortcut << " from std paths '" << applications << "'...";
    QString path;
    if (lookupFileOrFolderFromSystem(QStandardPaths::ApplicationsLocation, shortcut, QStandardPaths::LocateFile, path))
        return true;

    // Example: "app.exe" gives the folder "app", and "Tool.v2.exe" gives "Tool.v2".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString folder = dot < 0 ? name : name.left(dot);
    APP_LOG(1) << "Looking for " << folder << " folder from std paths " << applications << "...";
    // No name is no folder (the applications folder itself would be found).
    if (folder.isEmpty())
        return false;
    return lookupFileOrFolderFromSystem(QStandardPaths::ApplicationsLocation, folder, QStandardPaths::LocateDirectory,
                                        path);
}

bool lookupFileOrFolderFromSystem(QStandardPaths::StandardLocation location, const QString& name,
                                  QStandardPaths::LocateOptions option, QString& foundPath)
{
    // On failure, foundPath is left empty.
    foundPath = QStandardPaths::locate(location, name, option);
    if (foundPath.isEmpty())
        return false;
    APP_LOG(2) << "Found '" << foundPath << "' for search value '" << name << "' of default app.";
    return true;
}

} // namespace Utils
