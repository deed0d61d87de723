/*
 * A process-wide simulator plays the part of a provider. It loads a JSON description — from the
 * file named by ORBIC_DATA_FILE when that reads and parses, otherwise from a built-in resource —
 * and answers sign-in, account, configuration, delay and text queries from it. Loading is lazy and
 * happens once, on the first query. setData and loadDataFile replace the data, and resetData makes
 * the next query load it again. Override fields change answers without editing the data,
 * resetOverrides clears them, and record keeps a bounded log of calls.
 */
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cmath>

// Resources of a library are registered by a static initialiser whose order against ours is not fixed;
// registering again is harmless (the resource system ignores a second registration of the same data).
static void ensureOrbicResources()
{
    Q_INIT_RESOURCE(orbic);
}

namespace Orbic {
namespace Detail {

namespace {

const char* const kBuiltInData = ":/orbic/simulated_provider.json";

QByteArray readFile(const QString& path, QString* error)
{
    QFile file(path);
    // A failed open returns a null array and, when asked, leaves the reason in error.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return QByteArray();
    }
    return file.readAll();
}

bool parseObject(const QByteArray& bytes, QJsonObject* object, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Valid JSON whose top level is not an object also fails, with its own message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        return false;
    }
    *object = document.object();
    return true;
}

// Keys must be decimal integers; any other key is skipped. Overrides then win: a valid one adds or
// replaces a value, and an invalid one removes the key. For example, data {"7": true, "x": 1} with
// override {7: invalid} gives an empty table.
QHash<int, QVariant> configurationOf(const QJsonObject& object, const QHash<int, QVariant>& overrides)
{
    QHash<int, QVariant> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok);
        if (!ok)
            continue;
        const QVariant value = Simulator::toVariant(it.value());
        if (value.isValid())
            values.insert(id, value);
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (it.value().isValid())
            values.insert(it.key(), it.value());
        else
            values.remove(it.key());
    }
    return values;
}

// The state in which an error is usually reported during sign-in.
int usualFailState(int error)
{
    switch (error) {
    case 1: // the server cannot be reached
    case 3: // the connection broke
        return 3;
    default:
        return 4;
    }
}

} // namespace

Simulator& Simulator::instance()
{
    static Simulator simulator;
    return simulator;
}

void Simulator::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set first, so a failed load is not retried on every query; the fallback data is kept
    // instead.
    m_loaded = true;
    m_replaced = false;
    ensureOrbicResources();

    const QString fromEnvironment = QString::fromLocal8Bit(qgetenv("ORBIC_DATA_FILE"));
    if (!fromEnvironment.isEmpty()) {
        QString error;
        const QByteArray bytes = readFile(fromEnvironment, &error);
        QJsonObject object;
        // A read failure and a parse failure both fall through to the built-in data, with the
        // reason logged.
        if (!bytes.isNull() && parseObject(bytes, &object, &error)) {
            m_data = object;
            m_origin = fromEnvironment;
            LATTIX_LOG(2, "AppLogger") << "Simulated provider data read from " << fromEnvironment;
            return;
        }
        LATTIX_LOG(3, "AppLogger") << "Simulated provider data file " << fromEnvironment
                                   << " could not be used (" << error << "); using the built-in data";
    }

    QString error;
    QJsonObject object;
    if (!parseObject(readFile(QString::fromLatin1(kBuiltInData), &error), &object, &error)) {
        LATTIX_LOG(4, "AppLogger") << "Built-in simulated provider data is unreadable: " << error;
        // Unreadable built-in data leaves an empty object, so every query gets its empty default.
        object = QJsonObject();
    }
    m_data = object;
    m_origin = QString::fromLatin1(kBuiltInData);
}

const QJsonObject& Simulator::data()
{
    ensureLoaded();
    return m_data;
}

void Simulator::setData(const QJsonObject& data, const QString& origin)
{
    // Marking the data loaded stops ensureLoaded from reading a file over it.
    m_loaded = true;
    m_replaced = true;
    m_data = data;
    m_origin = origin;
}

bool Simulator::loadDataFile(const QString& path)
{
    QString error;
    const QByteArray bytes = readFile(path, &error);
    QJsonObject object;
    if (bytes.isNull() || !parseObject(bytes, &object, &error)) {
        LATTIX_LOG(3, "AppLogger") << "Simulated provider data file " << path << " could not be used (" << error
                                   << ")";
        return false;
    }
    setData(object, path);
    return true;
}

void Simulator::resetData()
{
    // With m_loaded cleared, the next query reads the environment file or the built-in data again.
    m_loaded = false;
    m_replaced = false;
    m_data = QJsonObject();
    m_origin.clear();
}

QString Simulator::dataOrigin()
{
    ensureLoaded();
    return m_origin;
}

QString Simulator::text(const QString& key)
{
    return data().value(key).toString();
}

QString Simulator::defaultDomain()
{
    return text(QStringLiteral("defaultDomain"));
}

QHash<int, QVariant> Simulator::clientConfiguration()
{
    return configurationOf(data().value(QStringLiteral("clientConfiguration")).toObject(), clientConfigOverrides);
}

QHash<int, QVariant> Simulator::sessionConfiguration()
{
    return configurationOf(data().value(QStringLiteral("sessionConfiguration")).toObject(), sessionConfigOverrides);
}

QList<int> Simulator::signinStates()
{
    QList<int> states;
    const QJsonArray array = data().value(QStringLiteral("signinStates")).toArray();
    for (const QJsonValue& value : array) {
        // Values that are not integers read as -1. They are dropped along with anything outside 1
        // to 14.
        const int state = value.toInt(-1);
        if (state > 0 && state < 15)
            states.append(state);
    }
    // The list always ends in 14. For example, [2, 5] becomes [2, 5, 14], [2, 14] stays as it is,
    // and a missing array gives [14].
    if (states.isEmpty() || states.last() != 14)
        states.append(14);
    return states;
}

int Simulator::delay(const QString& kind)
{
    // Precedence: zeroDelays first, then a per-kind override, then the data's delays object.
    // Negative values become 0, and a missing kind gives 0.
    if (zeroDelays)
        return 0;
    if (delayOverrides.contains(kind))
        return qMax(0, delayOverrides.value(kind));
    return qMax(0, data().value(QStringLiteral("delays")).toObject().value(kind).toInt(0));
}

Account Simulator::account(const QString& user)
{
    Account result;
    const QJsonArray accounts = data().value(QStringLiteral("accounts")).toArray();
    for (const QJsonValue& value : accounts) {
        const QJsonObject object = value.toObject();
        const QString name = object.value(QStringLiteral("user")).toString();
        // Names match regardless of case; the first match wins, and result.user keeps the spelling
        // used in the data.
        if (name.compare(user, Qt::CaseInsensitive) != 0)
            continue;
        result.found = true;
        result.user = name;
        result.password = object.value(QStringLiteral("password")).toString();
        result.displayName = object.value(QStringLiteral("displayName")).toString();
        result.error = object.value(QStringLiteral("error")).toInt(0);
        // -1 marks a fail state the data did not give; signinOutcome then picks one.
        result.failState = object.value(QStringLiteral("failState")).toInt(-1);
        if (object.contains(QStringLiteral("passwordExpiryDays"))) {
            result.hasExpiry = true;
            result.expiryDays = object.value(QStringLiteral("passwordExpiryDays")).toInt();
        }
        // A password set through changePassword replaces the one in the data; the table is keyed
        // by lower-case name.
        const auto changed = passwordChanges.constFind(name.toLower());
        if (changed != passwordChanges.constEnd())
            result.password = changed.value();
        break;
    }
    return result;
}

SigninOutcome Simulator::signinOutcome(const QString& user, const QString& password)
{
    SigninOutcome outcome;
    const Account known = account(user);
    outcome.canonicalUser = known.found ? known.user : user;
    outcome.hasExpiry = known.hasExpiry;
    outcome.expiryDays = known.expiryDays;

    // A forced outcome ignores the password. Otherwise an unknown user or a wrong password gives
    // error 2, and a match gives the account's own error.
    const auto forced = outcomeOverrides.constFind(user.toLower());
    if (forced != outcomeOverrides.constEnd()) {
        outcome.error = forced->error;
        outcome.failState = forced->failState;
    } else if (!known.found || known.password != password) {
        outcome.error = 2;
    } else {
        outcome.error = known.error;
        outcome.failState = known.failState;
    }
    // An error whose fail state lies outside 1 to 13 gets the usual one. For example, error 1 with
    // failState -1 becomes 3, and error 2 becomes 4.
    if (outcome.error != 0 && (outcome.failState <= 0 || outcome.failState >= 14))
        outcome.failState = usualFailState(outcome.error);
    return outcome;
}

QJsonObject Simulator::subSessionData(int type)
{
    const QJsonArray array = data().value(QStringLiteral("subSessions")).toArray();
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        if (object.value(QStringLiteral("type")).toInt(-1) == type)
            return object;
    }
    return QJsonObject();
}

bool Simulator::dataFlag(const QString& key, bool defaultValue)
{
    return data().value(key).toBool(defaultValue);
}

QStringList Simulator::dataTexts(const QString& key)
{
    QStringList texts;
    const QJsonArray array = data().value(key).toArray();
    for (const QJsonValue& value : array)
        texts.append(value.toString());
    return texts;
}

bool Simulator::changePassword(const QString& user, const QString& current, const QString& newPassword, int* code,
                               QString* description)
{
    const Account known = account(user);
    // The checks run in order, and the first failure sets the code and the text.
    if (!known.found || known.password != current) {
        *code = 2;
        *description = QStringLiteral("The current password is not correct.");
        return false;
    }
    if (newPassword.isEmpty()) {
        *code = 3;
        *description = QStringLiteral("The new password must not be empty.");
        return false;
    }
    if (newPassword == current) {
        *code = 4;
        *description = QStringLiteral("The new password must differ from the current one.");
        return false;
    }
    // Stored under the lower-case name from the data, so account() finds it however the user is
    // spelled.
    passwordChanges.insert(known.user.toLower(), newPassword);
    *code = 0;
    description->clear();
    return true;
}

void Simulator::record(const QString& name, const QVariantList& args)
{
    // The record serves the test driver's checks of recent calls (a check looks at the calls of one sign-in at most,
    // about fifty); a program that runs all day must not keep every call it ever made, so the oldest go in batches
    // once the record is long.
    constexpr int KMaxRecorded = 1024;
    constexpr int KDropped = 256;
    // For example, at 1024 calls the oldest 256 are dropped, leaving 768 before the new call is
    // appended.
    if (m_calls.size() >= KMaxRecorded)
        m_calls.erase(m_calls.begin(), m_calls.begin() + KDropped);
    m_calls.append(Orbic::Testing::Call{name, args});
}

void Simulator::schedule(const QString& kind, QObject* context, std::function<void()> step)
{
    // If context is destroyed before the delay ends, QTimer drops the step.
    QTimer::singleShot(delay(kind), context, std::move(step));
}

QVariant Simulator::toVariant(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        double whole = 0;
        // Whole numbers below 2147483647 in magnitude become int, so JSON 3 stays 3 rather than
        // 3.0; 2.5 and 3e10 stay double.
        if (std::modf(number, &whole) == 0.0 && std::fabs(number) < 2147483647.0)
            return int(number);
        return number;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        // An array becomes a QStringList only when every item is a string, which holds for an
        // empty array too. Mixed arrays become a QVariantList.
        bool allTexts = true;
        for (const QJsonValue& item : array)
            allTexts = allTexts && item.isString();
        if (allTexts) {
            QStringList texts;
            for (const QJsonValue& item : array)
                texts.append(item.toString());
            return texts;
        }
        return array.toVariantList();
    }
    case QJsonValue::Object:
        return value.toObject().toVariantMap();
    default:
        // Null and undefined give an invalid QVariant, which configurationOf drops.
        return QVariant();
    }
}

void Simulator::resetOverrides()
{
    dataPathOverride.clear();
    confRoomPathOverride.clear();
    brandingPathOverride.clear();
    initializeFails = false;
    signinNeverAnswers = false;
    zeroDelays = false;
    vCardsNeverAnswer = false;
    chatSendingFails = false;
    delayOverrides.clear();
    outcomeOverrides.clear();
    clientConfigOverrides.clear();
    sessionConfigOverrides.clear();
    passwordChanges.clear();
}

// Used for Settings' static constants, so it reads the files directly instead of going through the
// simulator instance. The environment file is tried first, any failure falls back to the built-in
// data, and a missing key gives an empty text.
QString dataTextAtLoad(const QString& key)
{
    ensureOrbicResources();
    QByteArray bytes;
    const QString fromEnvironment = QString::fromLocal8Bit(qgetenv("ORBIC_DATA_FILE"));
    if (!fromEnvironment.isEmpty())
        bytes = readFile(fromEnvironment, nullptr);
    QJsonObject object;
    if (bytes.isNull() || !parseObject(bytes, &object, nullptr))
        parseObject(readFile(QString::fromLatin1(kBuiltInData), nullptr), &object, nullptr);
    return object.value(key).toString();
}

QString userFolderName(const QString& address)
{
    QString folder = address;
    // Every character other than ASCII letters, digits, "@", ".", "_" and "-" becomes an
    // underscore. For example, "a b/c" becomes "a_b_c".
    for (QChar& c : folder) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '@'
            || u == '.' || u == '_' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return folder;
}

} // namespace Detail
} // namespace Orbic
