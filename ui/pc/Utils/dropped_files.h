#pragma once

// Files dropped on a window come as URLs from other programs ("text/uri-list"): which of them can be sent, and
// the name a message shows for one that cannot.

#include <QString>
#include <QUrl>

namespace Orbic {
namespace Configuration {
class Config;
}
} // namespace Orbic

namespace Utils {
namespace DroppedFiles {

enum class Verdict { Sendable, NotFound, Folder, Empty, TooLarge };

// A local file that exists, is no folder, is not empty and is within the service's limit (no limit without a
// configuration) can be sent.
Verdict check(const QUrl& url, const Orbic::Configuration::Config* config);

// The file name of a local file, the whole address otherwise, on one line (see oneLine).
QString shownName(const QUrl& url);

// A name as one line of a message or a log: line breaks in it are shown, not followed.
QString oneLine(QString name);

} // namespace DroppedFiles
} // namespace Utils
