#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace Orbic {
class SettingsNotifier;
namespace Utils {
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils

// One of the program's settings stores: an INI file "application_setting.ini" in the folder of its type. Writes
// through this class are reported by the notifier (Orbic::Settings::getNotifier()) once each, when the stored value
// really changed. A Settings object is made for each use; all objects on one store share its contents.
class Settings : public QSettings
{
    Q_OBJECT

public:
    enum SettingsType {
        UserSettings = 0,        // per user; its folder is set at sign-in
        ApplicationSettings = 1, // application-wide, readable before sign-in
        ProxySettings = 2,       // application-wide, the proxy choice (same file as type 1)
        ConfRoomSettings = 3     // conference-room data
    };
    Q_ENUM(SettingsType)

    explicit Settings(Orbic::Settings::SettingsType type, QObject* parent = nullptr);
    ~Settings() override;

    Orbic::Settings::SettingsType settingsType() const { return m_type; }

    // Write and remove a key, reporting the change through the notifier.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Sets the folder of a store type; objects made afterwards use "<folder>/application_setting.ini".
    static void setPath(Orbic::Settings::SettingsType type, const QString& folder);
    // The folder a store type uses now (the default when none was set).
    static QString path(Orbic::Settings::SettingsType type);
    // The file a store type uses now.
    static QString filePath(Orbic::Settings::SettingsType type);

    static Orbic::SettingsNotifier* getNotifier();

    // The last login user: as typed (fullAddress false) or as a full address (true).
    static QString getLoginUsername(Orbic::Utils::Credentials::CredentialsManager* manager, bool fullAddress);
    // Records the login user as typed; the credentials manager (when given) takes its full address.
    static void setLoginUsername(const QString& name, Orbic::Utils::Credentials::CredentialsManager* manager);

    static const QString KDefaultDmUrl;      // preset device-management address (empty: the user types one)
    static const QString KHelpFileUrl;       // the help pages
    static const QString KForgotPasswordUrl; // help for a forgotten password
    static const int KChatMaxMessageLength;

private:
    SettingsType m_type;
};

// Reports every write to any settings store.
class SettingsNotifier : public QObject
{
    Q_OBJECT

public:
    explicit SettingsNotifier(QObject* parent = nullptr);
    ~SettingsNotifier() override;

signals:
    void settingsChanged(Orbic::Settings::SettingsType type = Orbic::Settings::ApplicationSettings,
                         QString key = QString(), QVariant value = QVariant());
};

} // namespace Orbic
