// The application's settings file: preparation at start, migration of old keys, store folders.

#include "application.h"

#include "settings_file.h"
#include "Dialogs/message_window.h"

#include <Orbic/Settings.h>
#include <Orbic/Utils/Path.h>

#include <QDir>

// Prepares the settings file in the writable data folder before any settings path is set, then
// points application and proxy settings at that folder and conference-room settings at their own
// folder.
void Application::createSettingsPaths()
{
    const QString dataPath = Orbic::Utils::Path::writableDataPath();
    // A non-empty result is the path of the copy kept of a damaged file; tellAboutDamagedSettings
    // shows it later.
    m_damagedSettingsBackup = SettingsFile::prepare(dataPath);
    Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataPath);
    Orbic::Settings::setPath(Orbic::Settings::ProxySettings, dataPath);
    Orbic::Settings::setPath(Orbic::Settings::ConfRoomSettings, Orbic::Utils::Path::confRoomAppDataPath());
}

void Application::tellAboutDamagedSettings()
{
    if (m_damagedSettingsBackup.isEmpty())
        return;
    const QString backup = QDir::toNativeSeparators(m_damagedSettingsBackup);
    // Cleared before the dialog opens, so a second call shows nothing for the same damage.
    m_damagedSettingsBackup.clear();
    Dialogs::MessageWindow::showWarning(
        QCoreApplication::applicationName() + QStringLiteral(": ")
            + tr("Settings File Damaged", "ERROR TITLE for the settings file could not be read"),
        tr("Your settings file could not be read completely. A copy of it as it was is kept as %1; the program "
           "goes on with the settings that could be read and the defaults for the rest.",
           "ERROR DESCRIPTION the settings file could not be read").arg(backup),
        isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
}

void Application::ensureUserSettingsDirExists(QDir& directory, const QString& folder)
{
    const QString path = Orbic::Utils::Path::writableDataPath() + QLatin1Char('/') + folder;
    // The member and the caller's directory end up at the same folder, and user settings are read
    // from it too.
    m_userDataDir.setPath(path);
    directory = m_userDataDir;
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, path);
}
