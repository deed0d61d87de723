/*
 * Keeps the user's stored credentials: for each user, a UserCredentials holding one
 * CredentialsData per integer type. They are persisted as one cipher-encrypted JSON document with
 * "format", "loginUsername" and "users". CredentialsManager::open must come first: it resets all
 * state, reads and deciphers the file, and marks the store open. Every later store, remove or
 * change of login user rewrites the whole file through save. Passwords that must not be saved stay
 * only in memory and are merged back by getCurrentCredentials. A file that cannot be deciphered is
 * renamed aside, or, when renaming fails, is never written to in that run.
 */
#include <Orbic/Utils/Credentials.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>
#include <Lattix/Crypto/Blowfish.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace Orbic {
namespace Utils {
namespace Credentials {

namespace {

// open rejects a document whose "format" differs from this value.
const int kStoreFormat = 1;

// The password and the expiry are left out when empty or NoExpiry, so dataFromJson gets its
// defaults back.
QJsonObject toJson(const CredentialsData& data)
{
    QJsonObject object;
    object.insert(QStringLiteral("username"), data.getUsername());
    if (!data.getPassword().isEmpty())
        object.insert(QStringLiteral("password"), data.getPassword());
    // The display name falls back to the user name; store only one that was set.
    if (data.getDisplayName() != data.getUsername())
        object.insert(QStringLiteral("displayName"), data.getDisplayName());
    object.insert(QStringLiteral("dmUrl"), data.getDmUrl());
    object.insert(QStringLiteral("defaultDomain"), data.isDefaultDomain());
    object.insert(QStringLiteral("savePassword"), data.getSavePassword());
    if (data.getExpiryDaysLeft() != CredentialsData::NoExpiry)
        object.insert(QStringLiteral("expiryDaysLeft"), data.getExpiryDaysLeft());
    return object;
}

// Missing keys give empty strings or false, except savePassword, which defaults to true, and the
// expiry, which defaults to NoExpiry.
CredentialsData dataFromJson(const QJsonObject& object)
{
    CredentialsData data(object.value(QStringLiteral("username")).toString(),
                         object.value(QStringLiteral("password")).toString());
    data.setDisplayName(object.value(QStringLiteral("displayName")).toString());
    data.setDmUrl(object.value(QStringLiteral("dmUrl")).toString());
    data.setDefaultDomain(object.value(QStringLiteral("defaultDomain")).toBool());
    data.setSavePassword(object.value(QStringLiteral("savePassword")).toBool(true));
    data.setExpiryDaysLeft(object.value(QStringLiteral("expiryDaysLeft")).toInt(CredentialsData::NoExpiry));
    return data;
}

} // namespace

CredentialsData::CredentialsData(const QString& username, const QString& password)
    : m_username(username)
    , m_password(password)
{
}

// All seven fields are compared; store relies on this to skip writing unchanged credentials.
bool CredentialsData::operator==(const CredentialsData& other) const
{
    return m_username == other.m_username && m_password == other.m_password
        && m_displayName == other.m_displayName && m_dmUrl == other.m_dmUrl
        && m_defaultDomain == other.m_defaultDomain && m_savePassword == other.m_savePassword
        && m_expiryDaysLeft == other.m_expiryDaysLeft;
}

CredentialsManager::CredentialsManager(QObject* parent)
    : QObject(parent)
{
}

CredentialsManager::~CredentialsManager() = default;

// The reset comes first, so opening again drops the users and unsaved passwords of the earlier
// file.
bool CredentialsManager::open(const QString& path, Lattix::Crypto::Blowfish* cipher)
{
    m_users.clear();
    m_unsavedPasswords.clear();
    m_loginUsername.clear();
    m_path = path;
    m_cipher = cipher;
    m_open = false;
    m_unwritableLogged = false;
    m_damagedBackup.clear();
    m_keepFile = false;
    // With an empty path the store stays closed: getAllCredentials fails and save writes nothing.
    if (path.isEmpty()) {
        LATTIX_LOG(4, "AppLogger") << "Credentials store: no file given";
        return false;
    }
    m_open = true;

    QFile file(path);
    // A missing or unreadable file still opens an empty, writable store and returns true.
    if (!file.exists()) {
        LATTIX_LOG(1, "AppLogger") << "Credentials store " << path << " does not exist yet";
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        LATTIX_LOG(3, "AppLogger") << "Credentials store " << path << " cannot be read (" << file.errorString()
                                   << "); starting with no stored users";
        return true;
    }
    const QByteArray cipherText = file.readAll();
    file.close();

    QByteArray plain;
    // Without a keyed cipher, plain stays null and the file is handled as undecipherable below.
    if (cipher && cipher->isInitialized())
        plain = cipher->decrypt(cipherText);
    QJsonParseError parseError;
    const QJsonDocument document = plain.isNull() ? QJsonDocument() : QJsonDocument::fromJson(plain, &parseError);
    const QJsonObject root = document.object();
    if (plain.isNull() || !document.isObject() || root.value(QStringLiteral("format")).toInt() != kStoreFormat) {
        LATTIX_LOG(3, "AppLogger") << "Credentials store " << path
                                   << " cannot be deciphered (wrong key or damaged file); starting with no stored users";
        // The next save would overwrite it: the accounts in it may still be recovered from a copy.
        if (!cipherText.isEmpty())
            keepDamagedStore();
        return true;
    }

    m_loginUsername = root.value(QStringLiteral("loginUsername")).toString();
    const QJsonArray users = root.value(QStringLiteral("users")).toArray();
    // Each user maps type numbers, written as string keys, to data; non-numeric keys are ignored.
    for (const QJsonValue& userValue : users) {
        const QJsonObject types = userValue.toObject();
        UserCredentials credentials;
        for (auto it = types.begin(); it != types.end(); ++it) {
            bool ok = false;
            const int type = it.key().toInt(&ok);
            if (ok)
                credentials.setCredentials(type, dataFromJson(it.value().toObject()));
        }
        // Users with no name, or whose name matches an earlier one (case-insensitive, after adding
        // the domain), are dropped, so the first entry wins.
        if (!credentials.getUsername().isEmpty() && indexOf(credentials.getUsername()) < 0)
            m_users.append(credentials);
    }
    LATTIX_LOG(1, "AppLogger") << "Credentials store " << path << " holds " << m_users.size() << " users";
    return true;
}

void CredentialsManager::keepDamagedStore()
{
    // The backup is named "<path>.damaged-<yyyyMMdd-HHmmss>", with "-2", "-3" and so on appended
    // while that name is taken.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(backup); ++n)
        backup = m_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_path, backup)) {
        // Nothing may then overwrite the file: the store stays in memory only for this run.
        LATTIX_LOG(4, "AppLogger") << "Credentials store " << m_path << " cannot be kept as " << backup
                                   << "; it is left as it is and nothing is written to it";
        m_keepFile = true;
        return;
    }
    m_damagedBackup = backup;
    LATTIX_LOG(3, "AppLogger") << "Credentials store " << m_path << " kept as " << backup << "; a new one is started";
}

QString CredentialsManager::toFullUri(const QString& user) const
{
    // A name that is empty or already has '@' is returned unchanged; otherwise "alice" becomes
    // "alice@<domain>" when the simulator gives a default domain.
    if (user.isEmpty() || user.contains(QLatin1Char('@')))
        return user;
    const QString domain = Detail::Simulator::instance().defaultDomain();
    if (domain.isEmpty())
        return user;
    return user + QLatin1Char('@') + domain;
}

int CredentialsManager::indexOf(const QString& user) const
{
    const QString full = toFullUri(user);
    if (full.isEmpty())
        return -1;
    for (int i = 0; i < m_users.size(); ++i) {
        // Stored user names are compared case-insensitively against the full URI.
        if (m_users.at(i).getUsername().compare(full, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool CredentialsManager::getCredentials(const QString& user, UserCredentials& credentials) const
{
    const int index = indexOf(user);
    if (index < 0)
        return false;
    // The caller receives a copy of the stored credentials, without any unsaved passwords.
    credentials = m_users.at(index);
    return true;
}

bool CredentialsManager::getAllCredentials(QList<UserCredentials>& credentials) const
{
    // This fails only before a successful open; an open, empty store gives an empty list and true.
    if (!m_open)
        return false;
    credentials = m_users;
    return true;
}

bool CredentialsManager::getCurrentCredentials(UserCredentials& credentials) const
{
    // The current user is the login user name, looked up like any other.
    if (m_loginUsername.isEmpty() || !getCredentials(m_loginUsername, credentials))
        return false;
    const auto unsaved = m_unsavedPasswords.constFind(credentials.getUsername().toLower());
    if (unsaved == m_unsavedPasswords.constEnd())
        return true;
    for (int type : credentials.types()) {
        CredentialsData data = credentials.getCredentials(type);
        // Only types whose stored password is empty take the in-memory one, keyed by the
        // lower-cased stored user name.
        if (data.getPassword().isEmpty() && unsaved->hasCredentials(type)) {
            data.setPassword(unsaved->getCredentials(type).getPassword());
            credentials.setCredentials(type, data);
        }
    }
    return true;
}

bool CredentialsManager::getCurrentCredentials(int type, CredentialsData& data) const
{
    UserCredentials credentials;
    if (!getCurrentCredentials(credentials) || !credentials.hasCredentials(type))
        return false;
    data = credentials.getCredentials(type);
    return true;
}

// addCredentials and updateCredentials both go through store, which adds or replaces by user name.
void CredentialsManager::addCredentials(const UserCredentials& credentials)
{
    store(credentials);
}

void CredentialsManager::updateCredentials(const UserCredentials& credentials)
{
    store(credentials);
}

void CredentialsManager::store(const UserCredentials& credentials)
{
    const QString user = credentials.getUsername();
    if (user.isEmpty()) {
        LATTIX_LOG(3, "AppLogger") << "Credentials without a user name are not stored";
        return;
    }
    UserCredentials kept = credentials;
    bool passwordKeptBack = false;
    const QList<int> types = kept.types();
    for (int type : types) {
        CredentialsData data = kept.getCredentials(type);
        // A password is dropped from the stored copy when saving is off for the whole manager or
        // for that data. The full copy with its passwords is then kept in memory; otherwise any
        // earlier in-memory copy is removed.
        if (!m_savePassword || !data.getSavePassword()) {
            passwordKeptBack = passwordKeptBack || !data.getPassword().isEmpty();
            data.setPassword(QString());
            kept.setCredentials(type, data);
        }
    }
    if (passwordKeptBack)
        m_unsavedPasswords.insert(user.toLower(), credentials);
    else
        m_unsavedPasswords.remove(user.toLower());
    const int index = indexOf(user);
    if (index >= 0) {
        // Unchanged credentials are not written again.
        if (m_users.at(index) == kept)
            return;
        m_users[index] = kept;
    } else {
        m_users.append(kept);
    }
    save();
}

bool CredentialsManager::removeCredentials(const QString& user)
{
    const int index = indexOf(user);
    if (index < 0)
        return false;
    // The in-memory passwords are found by the stored user name, not by the name given.
    m_unsavedPasswords.remove(m_users.at(index).getUsername().toLower());
    m_users.removeAt(index);
    save();
    return true;
}

QList<int> CredentialsManager::availableCredentialTypes() const
{
    QList<int> present;
    UserCredentials current;
    if (getCurrentCredentials(current))
        present = current.types();
    // Directory and WebCollaboration are always offered, even when the current user has no such
    // data.
    for (int editable : {int(Directory), int(WebCollaboration)}) {
        if (!present.contains(editable))
            present.append(editable);
    }
    const QJsonValue limit = Detail::Simulator::instance().data().value(QStringLiteral("credentialTypes"));
    QList<int> types;
    // The result follows this fixed order, and types outside these five are never returned. When
    // the simulator data has a "credentialTypes" array, only the types it lists remain. For
    // example, a user with Sip only and no limit gives Sip, Directory, WebCollaboration.
    for (int type : {int(Sip), int(Xmpp), int(ServicesInterface), int(Directory), int(WebCollaboration)}) {
        if (!present.contains(type))
            continue;
        if (limit.isArray() && !limit.toArray().contains(QJsonValue(type)))
            continue;
        types.append(type);
    }
    return types;
}

void CredentialsManager::setSavePassword(bool save)
{
    // This affects only later store calls; credentials already stored keep their passwords.
    m_savePassword = save;
}

void CredentialsManager::setLoginUsername(const QString& user)
{
    // The name is kept as given, without adding the domain, and the file is written only when it
    // changes.
    if (m_loginUsername == user)
        return;
    m_loginUsername = user;
    save();
}

void CredentialsManager::save()
{
    if (!m_open || m_keepFile)
        return;
    // The missing-cipher message is logged once per open, because open resets m_unwritableLogged.
    if (!m_cipher || !m_cipher->isInitialized()) {
        if (!m_unwritableLogged)
            LATTIX_LOG(3, "AppLogger") << "Credentials store " << m_path
                                       << " is kept in memory only: no keyed cipher was given";
        m_unwritableLogged = true;
        return;
    }

    QJsonArray users;
    for (const UserCredentials& credentials : qAsConst(m_users)) {
        QJsonObject types;
        const QList<int> credentialTypes = credentials.types();
        for (int type : credentialTypes)
            types.insert(QString::number(type), toJson(credentials.getCredentials(type)));
        users.append(types);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), kStoreFormat);
    root.insert(QStringLiteral("loginUsername"), m_loginUsername);
    root.insert(QStringLiteral("users"), users);

    // The whole document is written each time, compact and encrypted; the parent directory is
    // created if needed.
    const QByteArray cipherText = m_cipher->encrypt(QJsonDocument(root).toJson(QJsonDocument::Compact));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile replaces the old file only on commit, so a failed write leaves it intact; the
    // memory state is kept either way.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(cipherText) != cipherText.size() || !file.commit()) {
        LATTIX_LOG(4, "AppLogger") << "Credentials store " << m_path << " cannot be written: " << file.errorString();
        return;
    }
}

} // namespace Credentials
} // namespace Utils
} // namespace Orbic
