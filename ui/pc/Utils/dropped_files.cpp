/*
 * Sorts a dropped URL into a verdict by checking, in order, that it is an existing local file, not
 * a folder, not empty and within the configured transfer limit. The first check that fails decides
 * the verdict.
 */
#include "Utils/dropped_files.h"

#include <Orbic/Data/FTAdapter.h>

#include <QFileInfo>

namespace Utils {
namespace DroppedFiles {

Verdict check(const QUrl& url, const Orbic::Configuration::Config* config)
{
    const QFileInfo info(url.toLocalFile());
    if (!url.isLocalFile() || !info.exists())
        return Verdict::NotFound;
    if (!info.isFile())
        return Verdict::Folder;
    if (info.size() == 0)
        return Verdict::Empty;
    // Skipped without a configuration, so any non-empty size passes.
    if (config && Orbic::Data::FTAdapter::isFileSizeTooLarge(config, info.size(), true))
        return Verdict::TooLarge;
    return Verdict::Sendable;
}

QString shownName(const QUrl& url)
{
    return oneLine(url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.toDisplayString());
}

QString oneLine(QString name)
{
    return name.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace DroppedFiles
} // namespace Utils
