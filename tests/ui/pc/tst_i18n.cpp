/*
 * Exercises language handling. It loads the language list from the default file or a given JSON
 * file, and chooses a language from the installer, saved and system values. It also reads and
 * writes the installer's language record under the program's per-user registry key, and checks
 * that every listed language has its translation catalogues. init reloads the default list before
 * each slot, so a slot that loads another file does not affect the next one.
 */
#include <harness/test_case.h>

#include "global_constants.h"
#include "i18n.h"

#include <Win/win.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QTranslator>

class TestI18N : public Harness::TestCase
{
    Q_OBJECT

    void setInstallerRecord(const QString& value)
    {
        // A null value removes the record, which gives the "absent" row. An empty string is stored
        // as an empty value, which gives the "empty" row.
        auto registry = Win::registrySettings(Constants::KRegistryProgramKey);
        if (value.isNull())
            registry->remove(Constants::KInstallerLanguageValue);
        else
            registry->setValue(Constants::KInstallerLanguageValue, value);
    }

private slots:
    void init()
    {
        Harness::TestCase::init();
        // Needed because unsupportedAndBrokenLists replaces the loaded list with one from a
        // temporary file.
        I18N::loadLanguages();
    }

    void languageList()
    {
        const QMap<QString, QString> languages = I18N::getLanguages();
        QCOMPARE(languages.keys(), (QStringList{"de", "en", "es", "es_419", "fr", "fr_CA", "it", "ja", "ko", "zh_CN"}));
        QCOMPARE(languages.value("fr_CA"), QStringLiteral("Français canadien"));
        QCOMPARE(languages.value("ja"), QString::fromUtf8("日本語"));
    }

    void unsupportedAndBrokenLists()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(R"({"en": ["1033", "English"], "pt_BR": ["1046", "Português"], "de": ["1031"]})");
        file.close();
        I18N::loadLanguages(file.fileName());
        // Only "en" is kept. The "pt_BR" entry and the "de" entry, which has a single element, are
        // both dropped.
        QCOMPARE(I18N::getLanguages().keys(), QStringList{"en"});

        QTemporaryFile broken;
        QVERIFY(broken.open());
        broken.write("[not an object");
        broken.close();
        I18N::loadLanguages(broken.fileName());
        QVERIFY(I18N::getLanguages().isEmpty());
        // With an empty list nothing can match, so the choice falls back to "en".
        QCOMPARE(I18N::chooseLanguage("fr", "de", "ja_JP"), QStringLiteral("en"));
        QVERIFY(log().contains("is not a JSON object", 4));
    }

    void choice_data()
    {
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("chosen");
        // The rows show the order of precedence. The installer value comes first, then the saved
        // one, then the full system name, then the part of the system name before the underscore,
        // and finally "en". In the "saved unknown" row, "xx" is not listed, so the choice falls
        // through to "ko_KR" and then to "ko".
        QTest::newRow("installer wins") << "fr_CA" << "de" << "en_US" << "fr_CA";
        QTest::newRow("saved") << "" << "de" << "en_US" << "de";
        QTest::newRow("system full name") << "" << "" << "fr_CA" << "fr_CA";
        QTest::newRow("system short name") << "" << "" << "it_CH" << "it";
        QTest::newRow("nothing fits") << "" << "" << "pt_BR" << "en";
        QTest::newRow("saved unknown") << "" << "xx" << "ko_KR" << "ko";
    }

    void choice()
    {
        QFETCH(QString, installer);
        QFETCH(QString, saved);
        QFETCH(QString, system);
        QFETCH(QString, chosen);
        QCOMPARE(I18N::chooseLanguage(installer, saved, system), chosen);
    }

    void installerRecord_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("code");
        QTest::newRow("Canadian French") << "3084" << "fr_CA";
        QTest::newRow("Latin American Spanish") << "22583" << "es_419";
        QTest::newRow("unknown id") << "9999" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("absent") << QString() << "";
    }

    void installerRecord()
    {
        QFETCH(QString, value);
        QFETCH(QString, code);
        setInstallerRecord(value);
        // An unknown id, an empty value and an absent value all give an empty code.
        QCOMPARE(I18N::getInstallerLanguage(), code);
        // The registry path line is logged on every read, whatever the record holds.
        QVERIFY(log().contains("Registry path for installer is: HKEY_CURRENT_USER\\Software\\Ostrel\\Halvor Parlance code: ", 2));
    }

    void recordingTheInstallerLanguage()
    {
        I18N::setInstallerLanguage("ja");
        QCOMPARE(Win::registrySettings(Constants::KRegistryProgramKey)->value(Constants::KInstallerLanguageValue).toString(),
                 QStringLiteral("1041"));
        QCOMPARE(I18N::getInstallerLanguage(), QStringLiteral("ja"));
        I18N::setInstallerLanguage("pt_BR");
        // No record is written for "pt_BR", so the earlier "ja" record stays and a log line names
        // the language instead.
        QCOMPARE(I18N::getInstallerLanguage(), QStringLiteral("ja"));
        QVERIFY(log().contains("lang: pt_BR code: ", 2));
    }

    void everyLanguageHasItsCatalogues()
    {
        // Three catalogues must load from the translation resources for each listed language:
        // "ui_", "ui_custom_" and "qt_". The failure message names the one that is missing.
        for (const QString& code : I18N::getLanguages().keys()) {
            for (const QString& prefix : {QStringLiteral("ui_"), QStringLiteral("ui_custom_"), QStringLiteral("qt_")}) {
                QTranslator translator;
                QVERIFY2(translator.load(prefix + code, QStringLiteral(":/translations")), qPrintable(prefix + code));
            }
        }
        QTranslator german;
        QVERIFY(german.load(QStringLiteral("ui_de"), QStringLiteral(":/translations")));
        // One known source string proves that the German catalogue really translates, not just
        // that it loads.
        QCOMPARE(german.translate("Providers::MenuActionProvider", "&Sign Out"), QStringLiteral("&Abmelden"));
    }
};

HARNESS_TEST_MAIN(TestI18N)
#include "tst_i18n.moc"
