#pragma once

// The simulated provider behind the core stand-in: its data (accounts, configuration values, delays), the
// overrides a test driver sets, and the record of the calls the program made. Private to the library.

#include <Orbic/Testing/Driver.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QObject;

namespace Orbic {
class Client;

namespace Detail {

// One account of the data file.
struct Account
{
    QString user;
    QString password;
    QString displayName;
    int error = 0;      // sign-in error the account always produces (0 = signs in)
    int failState = -1; // state in which that error is reported (-1 = the error's usual state)
    bool hasExpiry = false;
    int expiryDays = 0; // days until the password expires (negative = expired), when hasExpiry
    bool found = false;
};

// What a sign-in ends with.
struct SigninOutcome
{
    int error = 0;
    int failState = -1;
    QString canonicalUser; // the user's address as the data spells it
    int expiryDays = 0;
    bool hasExpiry = false;
};

class Simulator
{
public:
    static Simulator& instance();

    // The data in effect: the driver's replacement, else the file named by ORBIC_DATA_FILE, else the built-in file.
    const QJsonObject& data();
    void setData(const QJsonObject& data, const QString& origin);
    bool loadDataFile(const QString& path);
    void resetData();
    QString dataOrigin();

    // Values of the data.
    QString text(const QString& key);
    QString defaultDomain();
    QHash<int, QVariant> clientConfiguration();
    QHash<int, QVariant> sessionConfiguration();
    QList<int> signinStates();
    int delay(const QString& kind);
    Account account(const QString& user);
    SigninOutcome signinOutcome(const QString& user, const QString& password);
    QJsonObject subSessionData(int type);
    bool dataFlag(const QString& key, bool defaultValue);
    QStringList dataTexts(const QString& key);

    // Password changes made during the run (the server's copy of the password).
    bool changePassword(const QString& user, const QString& current, const QString& newPassword, int* code,
                        QString* description);

    // Record of the program's calls.
    void record(const QString& name, const QVariantList& args = QVariantList());
    QList<Orbic::Testing::Call> calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // Runs `step` after the delay of `kind`, on the GUI thread, only while `context` lives.
    void schedule(const QString& kind, QObject* context, std::function<void()> step);

    // Converts a JSON value of the data file to the QVariant a configuration id answers.
    static QVariant toVariant(const QJsonValue& value);

    // Overrides set by the driver.
    QString dataPathOverride;
    QString confRoomPathOverride;
    QString brandingPathOverride;
    bool initializeFails = false;
    bool signinNeverAnswers = false;
    bool zeroDelays = false;
    bool vCardsNeverAnswer = false;
    // Messages the user sends fail (messageSendingFailed) instead of being delivered.
    bool chatSendingFails = false;
    // The media engine lists the machine's audio devices and cameras (QtMultimedia) in the program's own run;
    // under the test driver it lists the data file's fixed devices.
    bool systemDevices = true;
    QHash<QString, int> delayOverrides;
    QHash<QString, SigninOutcome> outcomeOverrides; // by lower-case user address
    QHash<int, QVariant> clientConfigOverrides;     // invalid QVariant = removed
    QHash<int, QVariant> sessionConfigOverrides;
    QHash<QString, QString> passwordChanges;        // by lower-case user address
    QPointer<Orbic::Client> currentClient;

    void resetOverrides();

private:
    Simulator() = default;
    void ensureLoaded();

    QJsonObject m_data;
    QString m_origin;
    bool m_loaded = false;
    bool m_replaced = false;
    QList<Orbic::Testing::Call> m_calls;
};

// Reads a text of the data file without logging (safe during static initialisation).
QString dataTextAtLoad(const QString& key);

// The per-user folder name of a user address: every character outside [A-Za-z0-9@._-] becomes "_".
QString userFolderName(const QString& address);

// How many times the folder of a settings store type was set (lets the client see whether a receiver set it).
int settingsPathGeneration(int type);
// Forgets every folder set with Orbic::Settings::setPath.
void resetSettingsPaths();

} // namespace Detail
} // namespace Orbic
