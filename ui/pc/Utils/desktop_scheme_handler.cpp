#include "Utils/desktop_scheme_handler.h"

#include "Utils/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace Utils {
namespace DesktopSchemeHandler {

namespace {

// The name the program is installed under: its executable, its icon and its own desktop entry.
const QString KProgramName = QStringLiteral("halvor-parlance");
const QString KDefaultApplicationsGroup = QStringLiteral("[Default Applications]");

QString mimeTypeOf(const QString& scheme)
{
    return QStringLiteral("x-scheme-handler/") + scheme;
}

bool isGroupHeader(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString keyOf(const QString& line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

// The lines of a text, without the empty piece a final line break leaves.
QStringList linesOf(const QString& content)
{
    QStringList lines = content.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString textOf(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The lines [first, end) of the default-applications group, or first -1 when there is none.
void findDefaultsGroup(const QStringList& lines, int* first, int* end)
{
    *first = -1;
    *end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (isGroupHeader(lines.at(i)) && lines.at(i).trimmed() == KDefaultApplicationsGroup) {
            *first = i + 1;
            break;
        }
    }
    if (*first < 0)
        return;
    *end = *first;
    while (*end < lines.size() && !isGroupHeader(lines.at(*end)))
        ++*end;
}

// The escapes every string value of a desktop entry gets.
QString escapeValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Writes `content` unless the file already holds it; true when the file holds it afterwards.
bool writeFile(const QString& path, const QString& content, bool* changed)
{
    *changed = false;
    if (QFileInfo::exists(path) && readFile(path) == content)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toUtf8());
    if (!file.commit())
        return false;
    *changed = true;
    return true;
}

QString desktopEntry(const QString& protocol, const QString& scheme, const QString& programPath)
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = KProgramName;
    QStringList lines;
    lines << QStringLiteral("[Desktop Entry]") << QStringLiteral("Type=Application")
          << QStringLiteral("Name=") + escapeValue(name)
          << QStringLiteral("Comment=") + escapeValue(QStringLiteral("URL:") + protocol + QStringLiteral(" Protocol"))
          << QStringLiteral("Exec=") + execLine(programPath) << QStringLiteral("Icon=") + KProgramName
          << QStringLiteral("Terminal=false")
          // Only the link handler: the program's own entry is the one in the menus.
          << QStringLiteral("NoDisplay=true") << QStringLiteral("MimeType=") + mimeTypeOf(scheme) + QLatin1Char(';');
    return textOf(lines);
}

// Lets the desktop's cache of handlers see the changed folder; the desktop reads the files itself without the tool.
void refreshDesktopDatabase()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!QProcess::startDetached(tool, {folder}))
        APP_LOG(3) << "Unable to run " << tool;
}

} // namespace

QString desktopFileName(const QString& scheme)
{
    return KProgramName + QLatin1Char('-') + scheme + QStringLiteral(".desktop");
}

QString desktopFilePath(const QString& scheme)
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + QLatin1Char('/')
           + desktopFileName(scheme);
}

QString mimeAppsListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

QString execLine(const QString& programPath)
{
    // The program path as one quoted argument: inside quotes '"', '`', '$' and '\' take a backslash.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        // A literal percent sign is doubled so that it is no field code.
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The launcher puts the clicked link in the place of %u, right after the two dashes.
    return escapeValue(quoted + QStringLiteral(" --%u"));
}

bool registerHandler(const QString& protocol, const QString& scheme, const QString& programPath)
{
    bool entryChanged = false;
    const QString entryPath = desktopFilePath(scheme);
    if (!writeFile(entryPath, desktopEntry(protocol, scheme, programPath), &entryChanged)) {
        APP_LOG(3) << "Unable to write " << entryPath;
        return false;
    }

    const QString listPath = mimeAppsListPath();
    const QString list = withDefaultApplication(readFile(listPath), mimeTypeOf(scheme), desktopFileName(scheme));
    bool listChanged = false;
    if (!writeFile(listPath, list, &listChanged)) {
        APP_LOG(3) << "Unable to write " << listPath;
        return false;
    }
    if (entryChanged)
        refreshDesktopDatabase();
    return true;
}

void unregisterHandler(const QString& scheme)
{
    const QString listPath = mimeAppsListPath();
    if (QFileInfo::exists(listPath)) {
        const QString content = readFile(listPath);
        const QString list = withoutDefaultApplication(content, mimeTypeOf(scheme), desktopFileName(scheme));
        bool changed = false;
        if (list != content && !writeFile(listPath, list, &changed))
            APP_LOG(3) << "Unable to write " << listPath;
    }
    if (QFile::remove(desktopFilePath(scheme)))
        refreshDesktopDatabase();
}

QString withDefaultApplication(const QString& content, const QString& mimeType, const QString& desktopFile)
{
    QStringList lines = linesOf(content);
    const QString entry = mimeType + QLatin1Char('=') + desktopFile;
    int first = -1;
    int end = -1;
    findDefaultsGroup(lines, &first, &end);
    if (first < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines << KDefaultApplicationsGroup << entry;
        return textOf(lines);
    }

    bool set = false;
    for (int i = first; i < end;) {
        if (keyOf(lines.at(i)) != mimeType) {
            ++i;
        } else if (!set) {
            lines[i] = entry;
            set = true;
            ++i;
        } else {
            // A second line for the same type would be read instead of ours by some desktops.
            lines.removeAt(i);
            --end;
        }
    }
    if (!set) {
        int at = end;
        while (at > first && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    }
    return textOf(lines);
}

QString withoutDefaultApplication(const QString& content, const QString& mimeType, const QString& desktopFile)
{
    QStringList lines = linesOf(content);
    int first = -1;
    int end = -1;
    findDefaultsGroup(lines, &first, &end);
    for (int i = first; i >= 0 && i < end;) {
        if (keyOf(lines.at(i)) != mimeType) {
            ++i;
            continue;
        }
        const QString value = lines.at(i).mid(lines.at(i).indexOf(QLatin1Char('=')) + 1).trimmed();
        QStringList handlers = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Another program the user chose keeps its place.
        if (!handlers.removeAll(desktopFile)) {
            ++i;
            continue;
        }
        if (handlers.isEmpty()) {
            lines.removeAt(i);
            --end;
        } else {
            lines[i] = mimeType + QLatin1Char('=') + handlers.join(QLatin1Char(';')) + QLatin1Char(';');
            ++i;
        }
    }
    return textOf(lines);
}

} // namespace DesktopSchemeHandler
} // namespace Utils
