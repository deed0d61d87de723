#pragma once

#include <QMap>
#include <QString>

// The languages of the user interface: the supported list with native names, and the language the
// installer recorded in the registry.
namespace I18N {

// Reads ":/languages.json" once; only the supported codes are taken.
void loadLanguages(const QString& file = QStringLiteral(":/languages.json"));
// Code to native name, ordered by code.
QMap<QString, QString> getLanguages();
// The code whose locale id the installer recorded, or an empty string.
QString getInstallerLanguage();
// Records the code's locale id for the installer; unknown codes write nothing.
void setInstallerLanguage(const QString& code);
// The language to use at start: the installer's record, the saved setting, the system locale name, its first
// two letters, else "en" (the first of these that is a supported language).
QString chooseLanguage(const QString& installerCode, const QString& savedCode, const QString& systemLocaleName);

} // namespace I18N
