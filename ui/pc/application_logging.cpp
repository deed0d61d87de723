// The application's side of logging: log folder, switches, Qt's messages, log files.

#include "application.h"

#include "libqml/qml_logger.h"
#include "Utils/logging.h"

#include <Lattix/Core/Logging.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/Path.h>

#include <QDesktopServices>
#include <QDir>
#include <QSessionManager>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QUrl>

#include <cstdlib>

namespace {

// Keys in the application settings. Basic logging is read with a default of on, XMPP logging with
// a default of off.
const QString KLoggingEnabled = QStringLiteral("settings/loggingenabled");
const QString KXmppLoggingEnabled = QStringLiteral("settings/xmpploggingenabled");

QString withSlash(const QString& path)
{
    // This lets paths be joined by concatenation: "/data" becomes "/data/", and "/data/" stays as
    // it is.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

bool settingsFlag(const QString& key, bool defaultValue)
{
    return Orbic::Settings(Orbic::Settings::ApplicationSettings).value(key, defaultValue).toBool();
}

int levelOf(QtMsgType type)
{
    // Maps Qt's message type to a logging level; any value not listed falls to Trace.
    switch (type) {
    case QtDebugMsg:
        return Lattix::Core::Logging::Debug;
    case QtWarningMsg:
        return Lattix::Core::Logging::Warning;
    case QtCriticalMsg:
        return Lattix::Core::Logging::Error;
    case QtFatalMsg:
        return Lattix::Core::Logging::Fatal;
    case QtInfoMsg:
        return Lattix::Core::Logging::Info;
    }
    return Lattix::Core::Logging::Trace;
}

} // namespace

void Application::initLogDirectory(const QString& dataPath)
{
    const QString programDir = withSlash(QCoreApplication::applicationDirPath());
    const QString dataDir = withSlash(dataPath);
    // A failure to create logs/rivedo is only logged. The working directory still becomes the data
    // path, and the log configuration is still copied from the program folder.
    if (!QDir().mkpath(dataDir + QLatin1String("logs/rivedo")))
        APP_LOG(3) << "Unable to create the log folder in " << dataPath;
    QDir::setCurrent(dataPath);
    Lattix::Core::Logging::CopyLogConfiguration(programDir, dataDir);
}

void Application::applyLoggingSettings()
{
    // Passing true leaves the outcome to the stored setting alone.
    enableBasicLogging(settingsFlag(KLoggingEnabled, true));
}

void Application::enableBasicLogging(bool enable)
{
    const bool setting = settingsFlag(KLoggingEnabled, true);
    // Logging restarts only when both the request and the stored setting are on. Otherwise Qt's
    // messages are dropped only if Stop returns true. The signal carries the request, not the
    // outcome.
    if (enable && setting) {
        Lattix::Core::Logging::ReStart();
        qInstallMessageHandler(&Application::qtMessageHandler);
    } else if (Lattix::Core::Logging::Stop()) {
        qInstallMessageHandler(&Application::qtMessageHandlerSilent);
    }
    emit basicLoggingEnabled(enable);
}

void Application::enableAdvancedLogging(bool enable)
{
    // This only announces the switch; listeners do the work.
    emit advancedLoggingEnabled(enable);
}

void Application::qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages of the QML Logger item carry their own level and place.
    if (!QML::Logger::tryLogEncoded(message, &context))
        Lattix::Core::Logging::ApacheLogger(context.file, context.line, context.function, levelOf(type), "QtLogger")
            << message;
    // A fatal message ends the program whether or not it was logged.
    if (type == QtFatalMsg)
        std::abort();
}

// Installed while logging is stopped: messages are discarded, but fatal ones still abort.
void Application::qtMessageHandlerSilent(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg)
        std::abort();
}

void Application::deleteLogFiles()
{
    const QString dataPath = Orbic::Utils::Path::writableDataPath();
    if (!dataPath.isEmpty()) {
        if (!QDir(dataPath).exists()) {
            APP_LOG(4) << "Failed to locate directory " << dataPath;
        } else {
            // The working directory is set to the data path before the logs are cleared.
            QDir::setCurrent(dataPath);
            // The flag passed is true while basic logging is on; otherwise it follows the XMPP
            // logging setting, which defaults to off.
            Lattix::Core::Logging::clearLogs(settingsFlag(KLoggingEnabled, true) ? true
                                                                                : settingsFlag(KXmppLoggingEnabled, false));
            if (m_apiProviderController)
                m_apiProviderController->clearLogs();
            APP_LOG(2) << "Log files removed. Starting over!!!";
        }
    }
    // clearLogs is emitted even when the data path is empty or missing.
    emit clearLogs();
}

void Application::openLogFolder()
{
    const QString folder = Orbic::Utils::Path::writableDataPath() + QLatin1String("/logs");
    // The folder opens with the desktop's default handler, and a failure is only logged.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        APP_LOG(4) << "Failed to open url " << folder;
}

void Application::log_SSL_TLS_SupportedCiphers()
{
    QStringList names;
    const QList<QSslCipher> ciphers = QSslConfiguration::supportedCiphers();
    for (const QSslCipher& cipher : ciphers)
        names.append(cipher.name());
    APP_LOG(2) << "Current system supports the following ciphers: \n" << names.join(QLatin1Char('\n'));
}

void Application::handleCommitData(QSessionManager& sessionManager)
{
    APP_LOG(2) << "System session closing (shutting down): " << sessionManager.sessionId() << ":"
               << sessionManager.sessionKey() << ". ";
    // When the system session allows interaction, it is released at once so the logout or shutdown
    // is not held up. aboutToShutdown then lets the rest of the program react.
    if (sessionManager.allowsInteraction())
        sessionManager.release();
    emit aboutToShutdown();
}
