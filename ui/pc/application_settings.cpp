// The application's settings file: preparation at start, migration of old keys, store folders.

#include "application.h"

#include "settings_file.h"

#include <Orbic/Settings.h>
#include <Orbic/Utils/Path.h>

#include <QDir>

void Application::createSettingsPaths()
{
    const QString dataPath = Orbic::Utils::Path::writableDataPath();
    SettingsFile::prepare(dataPath);
    Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataPath);
    Orbic::Settings::setPath(Orbic::Settings::ProxySettings, dataPath);
    Orbic::Settings::setPath(Orbic::Settings::ConfRoomSettings, Orbic::Utils::Path::confRoomAppDataPath());
}

void Application::ensureUserSettingsDirExists(QDir& directory, const QString& folder)
{
    const QString path = Orbic::Utils::Path::writableDataPath() + QLatin1Char('/') + folder;
    m_userDataDir.setPath(path);
    directory = m_userDataDir;
    Orbic::Settings::setPath(Orbic::Settings::UserSettings, path);
}
