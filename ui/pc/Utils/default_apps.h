#pragma once

#include <QStandardPaths>
#include <QString>

namespace Utils {

// Whether the system names an existing program as the default handler of a protocol ("mailto") or a file type
// (".txt"). The registry is asked first: the list of programs the type was last opened with, the user's own class
// of the name, then the machine-wide class; a registry entry counts only when the program it names is found on
// disk. Where the desktop keeps its own defaults (the XDG "mimeapps.list" files and desktop entries), the
// desktop's handler of the scheme or type is asked next. Every step is logged; all of it runs on the GUI thread.
class DefaultApps
{
public:
    DefaultApps() = delete;

    static bool isDefaultAppSetForProtocol(const QString& name);

    // The desktop's default application of a MIME type (e.g. "x-scheme-handler/mailto"), counted only when its
    // desktop entry is installed and its program is found. `desktopFile` (when given) receives the entry's path.
    static bool isDesktopDefaultAppSet(const QString& mimeType, QString* desktopFile = nullptr);
    // The MIME type the desktop files a protocol or a file extension under; empty when there is none.
    static QString desktopMimeTypeFor(const QString& name);
};

// True when the program named in a registry value exists: "path" or "path,icon index"; a value with more than one
// comma names nothing. The second argument is not used (callers pass it empty).
bool lookupExecutableFromCmd(const QString& value, const QString& unused = QString());
// True when the program is found: as given, on the search path, in the program folders, as a shortcut or a folder
// among the applications. The second argument is not used (callers pass it empty).
bool lookupExecutable(const QString& name, const QString& unused = QString());
// QStandardPaths::locate of a file or folder; the path found is stored in `foundPath`.
bool lookupFileOrFolderFromSystem(QStandardPaths::StandardLocation location, const QString& name,
                                  QStandardPaths::LocateOptions option, QString& foundPath);

} // namespace Utils
