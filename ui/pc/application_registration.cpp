// How the program registers itself with the system: crash reporting, its path in the environment,
// and the "dorn:" URL scheme (in the registry store and, on a freedesktop.org desktop, as its link handler).

#include "application.h"

#include "Utils/desktop_scheme_handler.h"
#include "Utils/logging.h"

#include <Orbic/Utils/CrashHandling/CrashReporter.h>
#include <Win/win.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString KClientPathVariable = QStringLiteral("DEVA8_CLIENT_PATH");
const QString KMachineEnvironment =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
const QString KUserEnvironment = QStringLiteral("HKEY_CURRENT_USER\\Environment");
const QString KClassesKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES");

} // namespace

void Application::setupBreakpad()
{
    auto* reporter = new Orbic::Utils::CrashHandling::CrashReporter(this);
    const QString directory = QCoreApplication::applicationDirPath();
    const QString reporterPath = directory + QStringLiteral("/crashreporter.exe");
    const QFileInfo reporterFile(reporterPath);
    if (!reporterFile.exists() || !reporterFile.isExecutable()) {
        APP_LOG(4) << "Unable to find crash reporting application. Crash reporting will be unavailable.";
        return;
    }
    reporter->setCrashReporterExe(reporterPath);
    reporter->setRestartOptions(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    reporter->setBuildVersion(QString::fromLatin1(KApplicationVersion));
    if (!reporter->installExceptionHandler(directory + QStringLiteral("/DornCrashService.exe"), QString()))
        APP_LOG(4) << "Unable to setup Breakpad exception handler. Crash reporting will be unavailable.";
}

void Application::updateClientPathVariable()
{
    const QString path = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const auto machine = Win::registrySettings(KMachineEnvironment);
    const auto user = Win::registrySettings(KUserEnvironment);
    const QString machineValue = machine->value(KClientPathVariable, QString()).toString();
    const QString userValue = user->value(KClientPathVariable, QString()).toString();
    if (userValue == path)
        return;
    if (!userValue.isEmpty() || machineValue.isEmpty())
        user->setValue(KClientPathVariable, path);
    else if (machineValue != path)
        machine->setValue(KClientPathVariable, path);
}

void Application::registerUrlScheme(bool registerScheme)
{
    registerHandler(registerScheme, QStringLiteral("DORN"), QStringLiteral("dorn"));
}

void Application::registerHandler(bool registerScheme, const QString& protocol, const QString& scheme)
{
    if (!registerScheme) {
        Win::registrySettings(KClassesKey)->remove(scheme);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        Utils::DesktopSchemeHandler::unregisterHandler(scheme);
#endif
        return;
    }
    APP_LOG(2) << "Register: " << scheme << " for protocol: " << protocol;
    const QString key = KClassesKey + QLatin1Char('\\') + scheme;
    const auto schemeKey = Win::registrySettings(key);
    schemeKey->setValue(QStringLiteral("Default"), QStringLiteral("URL:") + protocol + QStringLiteral(" Protocol"));
    schemeKey->setValue(QStringLiteral("URL Protocol"), QString());
    Win::registrySettings(key + QStringLiteral("\\DefaultIcon"))
        ->setValue(QStringLiteral("Default"), QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(",1"));
    Win::registrySettings(key + QStringLiteral("\\shell\\open\\command"))
        ->setValue(QStringLiteral("Default"),
                   QDir::toNativeSeparators(QStringLiteral("\"%1\" --%l").arg(QCoreApplication::applicationFilePath())));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Browsers on this desktop open links through its own registration, not through the registry.
    Utils::DesktopSchemeHandler::registerHandler(protocol, scheme, QCoreApplication::applicationFilePath());
#endif
}
