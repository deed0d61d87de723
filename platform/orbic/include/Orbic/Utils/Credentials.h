#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <limits>

namespace Lattix {
namespace Crypto {
class Blowfish;
}
} // namespace Lattix

namespace Orbic {
namespace Utils {
namespace Credentials {

// Credential types (plain numbers): the sign-in uses type 2.
enum Type {
    Sip = 0,
    Xmpp = 1,
    ServicesInterface = 2,
    Directory = 3,
    WebCollaboration = 4
};

// The credentials of one service: user name, password and what goes with them.
class CredentialsData
{
public:
    static constexpr int NoExpiry = std::numeric_limits<int>::max();

    CredentialsData() = default;
    CredentialsData(const QString& username, const QString& password);

    QString getUsername() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }
    QString getPassword() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    // The name shown for the user; the user name when none was set.
    QString getDisplayName() const { return m_displayName.isEmpty() ? m_username : m_displayName; }
    void setDisplayName(const QString& displayName) { m_displayName = displayName; }
    // The device-management address the user signed in with.
    QString getDmUrl() const { return m_dmUrl; }
    void setDmUrl(const QString& dmUrl) { m_dmUrl = dmUrl; }
    // True when the user typed no domain and the default domain completed the name.
    bool isDefaultDomain() const { return m_defaultDomain; }
    void setDefaultDomain(bool defaultDomain) { m_defaultDomain = defaultDomain; }
    // Whether the password of these credentials may be stored (also subject to the manager's switch).
    bool getSavePassword() const { return m_savePassword; }
    void setSavePassword(bool savePassword) { m_savePassword = savePassword; }
    // Days until the password expires (negative: expired; NoExpiry: it does not expire).
    int getExpiryDaysLeft() const { return m_expiryDaysLeft; }
    void setExpiryDaysLeft(int days) { m_expiryDaysLeft = days; }

    bool isEmpty() const { return m_username.isEmpty() && m_password.isEmpty(); }

    bool operator==(const CredentialsData& other) const;
    bool operator!=(const CredentialsData& other) const { return !(*this == other); }

private:
    QString m_username;
    QString m_password;
    QString m_displayName;
    QString m_dmUrl;
    bool m_defaultDomain = false;
    bool m_savePassword = true;
    int m_expiryDaysLeft = NoExpiry;
};

// The credentials of one user, one CredentialsData per type.
class UserCredentials
{
public:
    UserCredentials() = default;

    // The data of a type; empty data when the user has none of that type.
    CredentialsData getCredentials(int type) const { return m_data.value(type); }
    void setCredentials(int type, const CredentialsData& data) { m_data.insert(type, data); }
    bool hasCredentials(int type) const { return m_data.contains(type); }
    void removeCredentials(int type) { m_data.remove(type); }
    QList<int> types() const { return m_data.keys(); }

    // The user name of the sign-in credentials (type 2).
    QString getUsername() const { return getCredentials(ServicesInterface).getUsername(); }
    bool isEmpty() const { return m_data.isEmpty(); }

    bool operator==(const UserCredentials& other) const { return m_data == other.m_data; }
    bool operator!=(const UserCredentials& other) const { return !(*this == other); }

private:
    QMap<int, CredentialsData> m_data;
};

// The stored users: their credentials (the password only when saving is on) and the last login user, kept in an
// enciphered file.
class CredentialsManager : public QObject
{
    Q_OBJECT

public:
    explicit CredentialsManager(QObject* parent = nullptr);
    ~CredentialsManager() override;

    // Reads the store at `path` with `cipher` (the cipher must outlive the manager). A missing file is an empty
    // store; a file that cannot be deciphered or read is logged and the store starts empty. False only when
    // `path` is empty.
    // A file that cannot be deciphered is not lost: it is renamed to "<path>.damaged-<yyyyMMdd-HHmmss>" before a
    // new store is started (see damagedStoreBackup()).
    bool open(const QString& path, Lattix::Crypto::Blowfish* cipher);
    // Where the last open() kept a store it could not decipher; empty when there was none.
    QString damagedStoreBackup() const { return m_damagedBackup; }
    bool isOpen() const { return m_open; }
    QString storePath() const { return m_path; }

    // The user's full address: the default domain is added when the name has no "@".
    QString toFullUri(const QString& user) const;
    // The stored credentials of a user (compared without case, after toFullUri); false when none are stored.
    bool getCredentials(const QString& user, Orbic::Utils::Credentials::UserCredentials& credentials) const;
    // All stored credentials, oldest first; false when the store is not open.
    bool getAllCredentials(QList<Orbic::Utils::Credentials::UserCredentials>& credentials) const;
    // The credentials of the login user as the running program knows them: the stored ones, with the password the
    // user gave in this run where the store keeps none (saving passwords off).
    bool getCurrentCredentials(Orbic::Utils::Credentials::UserCredentials& credentials) const;
    bool getCurrentCredentials(int type, Orbic::Utils::Credentials::CredentialsData& data) const;
    // Replaces the stored credentials of the user (adds them when the user is not stored yet).
    void updateCredentials(const Orbic::Utils::Credentials::UserCredentials& credentials);
    // Forgets a stored user; false when the user was not stored.
    bool removeCredentials(const QString& user);

    // Whether passwords are stored with the credentials added from now on.
    void setSavePassword(bool save);
    bool getSavePassword() const { return m_savePassword; }

    void setLoginUsername(const QString& user);
    QString getLoginUsername() const { return m_loginUsername; }

    // The credential types the signed-in user has (those the login user's credentials hold), plus the corporate
    // directory and web collaboration, which the user may enter; the data's "credentialTypes" limits the list.
    QList<int> availableCredentialTypes() const;

public slots:
    // Stores the credentials of a user: in place when the user is stored, else after the others.
    void addCredentials(const Orbic::Utils::Credentials::UserCredentials & credentials);

private:
    int indexOf(const QString& user) const;
    void store(const UserCredentials& credentials);
    void save();
    void keepDamagedStore();

    QList<UserCredentials> m_users;
    // Passwords given in this run but not stored, by user (lower case): services of the running session still
    // authenticate with them; they are never written to the store.
    QHash<QString, UserCredentials> m_unsavedPasswords;
    QString m_loginUsername;
    QString m_path;
    Lattix::Crypto::Blowfish* m_cipher = nullptr;
    bool m_savePassword = false;
    bool m_open = false;
    bool m_unwritableLogged = false;
    QString m_damagedBackup;
    // A damaged store that could not be moved aside is never overwritten.
    bool m_keepFile = false;
};

} // namespace Credentials
} // namespace Utils
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Utils::Credentials::CredentialsData)
Q_DECLARE_METATYPE(Orbic::Utils::Credentials::UserCredentials)
