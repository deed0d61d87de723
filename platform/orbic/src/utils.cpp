/*
 * Gathers small platform helpers: data paths the simulator can redirect, a fixed user-agent
 * string, start-up logging of OS, CPU, Qt and screens, a GPU settings flag that only records its
 * initialisation, and text for numeric system error codes. Each path function prefers the
 * simulator's override and otherwise builds on the path above it, so the conference room and
 * branding paths move with the data path.
 */
#include <Orbic/Utils/ErrorHelpers.h>
#include <Orbic/Utils/Path.h>
#include <Orbic/Utils/SystemInfo.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

namespace Orbic {
namespace Utils {

namespace {

// Strips every trailing slash but keeps a lone root: '/data//' becomes '/data' and '/' stays '/'.
// The string is taken by value, so the caller's copy is untouched.
QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Set by GPUSettings::initialize and never cleared; read by isInitialized.
bool s_gpuSettingsInitialized = false;

} // namespace

namespace Path {

QString writableDataPath()
{
    // A non-empty override wins over the standard location and also loses its trailing slashes.
    const QString& overridden = Detail::Simulator::instance().dataPathOverride;
    if (!overridden.isEmpty())
        return withoutTrailingSeparator(overridden);
    return withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString confRoomAppDataPath()
{
    const QString& overridden = Detail::Simulator::instance().confRoomPathOverride;
    if (!overridden.isEmpty())
        return withoutTrailingSeparator(overridden);
    // With no overrides this is '<data>/confroom', so a data path override moves this path too.
    return writableDataPath() + QLatin1String("/confroom");
}

QString confRoomBrandingPath()
{
    const QString& overridden = Detail::Simulator::instance().brandingPathOverride;
    if (!overridden.isEmpty())
        return withoutTrailingSeparator(overridden);
    // An override of the conference room path also moves branding, to '<override>/branding'.
    return confRoomAppDataPath() + QLatin1String("/branding");
}

} // namespace Path

QString userAgent()
{
    // Fixed text; nothing here reads the real platform or version.
    return QStringLiteral("DORN/21.5.0.982 (Linux; simulated core)");
}

namespace SystemInfo {

void logSystemData()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Utils::SystemInfo::logSystemData"));
    LATTIX_LOG(2, "AppLogger") << "Operating system: " << QSysInfo::prettyProductName() << " ("
                               << QSysInfo::kernelType() << " " << QSysInfo::kernelVersion() << ")";
    LATTIX_LOG(2, "AppLogger") << "CPU architecture: " << QSysInfo::currentCpuArchitecture()
                               << ", CPU count: " << QThread::idealThreadCount();
    LATTIX_LOG(2, "AppLogger") << "Qt version: " << qVersion();
    // qobject_cast gives null for a plain QCoreApplication, so screen details are logged only in a
    // GUI application, where QGuiApplication::screens may be called.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        LATTIX_LOG(2, "AppLogger") << "Screens: " << screens.size();
        for (QScreen* screen : screens) {
            const QRect geometry = screen->geometry();
            LATTIX_LOG(2, "AppLogger") << "Screen " << screen->name() << ": " << geometry.width() << "x"
                                       << geometry.height() << " at " << geometry.x() << "," << geometry.y()
                                       << ", device pixel ratio " << screen->devicePixelRatio();
        }
    }
}

} // namespace SystemInfo

namespace GPUSettings {

void initialize()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Utils::GPUSettings::initialize"));
    // Nothing else is applied; the flag only reports that the call happened.
    s_gpuSettingsInitialized = true;
    LATTIX_LOG(1, "AppLogger") << "GPU settings: nothing to apply on this platform";
}

bool isInitialized()
{
    return s_gpuSettingsInitialized;
}

} // namespace GPUSettings

namespace ErrorHelpers {

QString SystemErrorToString(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("The operation completed successfully.");
    case 1:
        return QStringLiteral("Incorrect function.");
    case 2:
        return QStringLiteral("The system cannot find the file specified.");
    case 3:
        return QStringLiteral("The system cannot find the path specified.");
    case 5:
        return QStringLiteral("Access is denied.");
    case 6:
        return QStringLiteral("The handle is invalid.");
    case 8:
        return QStringLiteral("Not enough memory resources are available to process this command.");
    case 87:
        return QStringLiteral("The parameter is incorrect.");
    case 1400:
        return QStringLiteral("Invalid window handle.");
    case 1459:
        return QStringLiteral("This operation requires an interactive window station.");
    // Codes not listed above, negatives included, give their number in the text: 4 gives 'Unknown
    // error 4.'
    default:
        return QStringLiteral("Unknown error %1.").arg(code);
    }
}

} // namespace ErrorHelpers

} // namespace Utils
} // namespace Orbic
