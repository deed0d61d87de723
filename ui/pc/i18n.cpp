/*
 * Keeps two maps filled from a JSON language list, code to locale id and code to native name,
 * limited to the supported codes. Every other function reads these maps, so loadLanguages must run
 * first or they find nothing. The installer's language is kept in the registry as a locale id and
 * turned back into a code by reverse lookup, and chooseLanguage picks the start language from
 * ordered candidates.
 */
#include "i18n.h"

#include "global_constants.h"
#include "Utils/logging.h"

#include <Win/win.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace I18N {

namespace {

const QString KSupportedLanguages = QStringLiteral("en,de,fr,it,es,es_419,ja,zh_CN,ko,fr_CA");

// Function-local statics are created on first use, so no static initialization order applies to
// them.
QMap<QString, QString>& nativeNames()
{
    static QMap<QString, QString> map;
    return map;
}

QMap<QString, QString>& localeIds()
{
    static QMap<QString, QString> map;
    return map;
}

} // namespace

void loadLanguages(const QString& fileName)
{
    // Cleared first, so an unreadable or malformed file leaves both maps empty rather than stale.
    nativeNames().clear();
    localeIds().clear();
    const QStringList supported = KSupportedLanguages.split(QLatin1Char(','));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        APP_LOG(4) << "Unable to read the language list " << fileName;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        APP_LOG(4) << "The language list " << fileName << " is not a JSON object: " << error.errorString();
        return;
    }
    const QJsonObject languages = document.object();
    for (auto it = languages.constBegin(); it != languages.constEnd(); ++it) {
        // Each value must be an array of locale id then native name; a non-array becomes an empty
        // array and is skipped along with entries shorter than two.
        const QJsonArray entry = it.value().toArray();
        if (!supported.contains(it.key()) || entry.size() < 2)
            continue;
        localeIds().insert(it.key(), entry.at(0).toString());
        nativeNames().insert(it.key(), entry.at(1).toString());
    }
}

QMap<QString, QString> getLanguages()
{
    return nativeNames();
}

QString getInstallerLanguage()
{
    const auto registry = Win::registrySettings(Constants::KRegistryProgramKey);
    const QString value = registry->value(Constants::KInstallerLanguageValue, QString()).toString();
    APP_LOG(2) << "Registry path for installer is: " << Constants::KRegistryProgramKey << " code: " << value;
    if (value.isEmpty())
        return QString();
    // Linear search in code order, so if two codes share a locale id the alphabetically first code
    // wins.
    for (auto it = localeIds().cbegin(); it != localeIds().cend(); ++it) {
        if (it.value() == value)
            return it.key();
    }
    return QString();
}

void setInstallerLanguage(const QString& code)
{
    const QString localeId = localeIds().value(code);
    APP_LOG(2) << "Registry path for installer is: " << Constants::KRegistryProgramKey << " lang: " << code
               << " code: " << localeId;
    if (localeId.isEmpty())
        return;
    const auto registry = Win::registrySettings(Constants::KRegistryProgramKey);
    registry->setValue(Constants::KInstallerLanguageValue, localeId);
}

QString chooseLanguage(const QString& installerCode, const QString& savedCode, const QString& systemLocaleName)
{
    const QMap<QString, QString> languages = getLanguages();
    // Example: installer and saved codes empty, system name de_AT: de_AT is not supported but its
    // first two letters de are, so de is returned.
    const QStringList candidates{installerCode, savedCode, systemLocaleName, systemLocaleName.left(2)};
    for (const QString& code : candidates) {
        if (!code.isEmpty() && languages.contains(code))
            return code;
    }
    return QStringLiteral("en");
}

} // namespace I18N
