/*
 * Exercises SettingsFile::prepare, which readies the INI settings file under a data directory: it
 * installs a default copy when the file is absent, carries one key over from the default copy,
 * moves outdated keys to new ones and sets damaged files aside. Each test gets a fresh temporary
 * root from init, writes fixture files through writeIni or as raw bytes, calls prepare, then reads
 * the outcome back through read, which opens the path settingsFilePath derives from the data
 * directory. prepare returns a backup path when it set the file aside and an empty string
 * otherwise, so several tests call it a second time to show the next start finds nothing to
 * repair.
 */
#include <harness/test_case.h>

#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

// The settings file is prepared on fixture files: a data directory and an optional default copy.
class TestSettingsFile : public Harness::TestCase
{
    Q_OBJECT

    QString m_root;
    // Data directory handed to prepare; the settings file itself is at whatever path
    // settingsFilePath derives from it, so tests never build that path by hand.
    QString m_dataPath;
    // Default copy offered to prepare; only the tests that need one write it, the others pass a
    // path under the root that is never created.
    QString m_defaultCopy;
    // Owns the temporary root; replacing it in init destroys the previous QTemporaryDir, which
    // removes its directory, so no fixture file carries over between tests or rows.
    std::unique_ptr<QTemporaryDir> m_temp;

    // Creates the parent folders first so fixtures can be placed under data paths whose folders do
    // not exist yet; the values reach disk when ini is destroyed at the end of the function.
    void writeIni(const QString& path, const QVariantMap& values)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ini.setValue(it.key(), it.value());
    }

    // An absent key yields an invalid QVariant, which the data-driven tests compare against an
    // invalid expected value to mean "not present".
    QVariant read(const QString& key)
    {
        QSettings ini(SettingsFile::settingsFilePath(m_dataPath), QSettings::IniFormat);
        return ini.value(key);
    }

private slots:
    // QtTest runs this before every test function and every data row, so each row starts from an
    // empty root.
    void init()
    {
        Harness::TestCase::init();
        m_temp.reset(new QTemporaryDir);
        m_root = m_temp->path();
        // Two levels that do not exist yet: a fresh profile without the organisation folder.
        m_dataPath = m_root + QStringLiteral("/Ostrel/Halvor Parlance");
        // Nothing is written here; a test that wants a default copy creates it with writeIni.
        m_defaultCopy = m_root + QStringLiteral("/default/application_setting.ini");
    }

    // With neither a settings file nor a default copy, prepare must create nothing and only log
    // that the file did not exist.
    void missingFileWithoutDefaultCopyOnlyLogs()
    {
        SettingsFile::prepare(m_dataPath, m_root + QStringLiteral("/nowhere.ini"));
        QVERIFY(!QFile::exists(SettingsFile::settingsFilePath(m_dataPath)));
        QVERIFY(log().contains(QStringLiteral("File: ") + SettingsFile::settingsFilePath(m_dataPath) + QStringLiteral(" did not exist."), 1));
    }

    // The default copy is made read-only for everyone before prepare, so passing shows the
    // installed file still ends up writable by its owner even though QFile::copy keeps the
    // source's permissions.
    void defaultCopyIsInstalledWritableWithAllParents()
    {
        writeIni(m_defaultCopy, {{QStringLiteral("settings/loggingenabled"), true}});
        QFile::setPermissions(m_defaultCopy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

        SettingsFile::prepare(m_dataPath, m_defaultCopy);

        const QString file = SettingsFile::settingsFilePath(m_dataPath);
        QVERIFY(QFile::exists(file));
        // Reaching this check also shows prepare created both missing folder levels above the
        // file.
        QVERIFY(QFileInfo(file).permissions() & QFile::WriteOwner);
        // A later write must really land in the file.
        {
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue(QStringLiteral("contactlist/sort"), QStringLiteral("first name"));
            ini.sync();
            // sync writes to disk and status reports an access error if the installed file stayed
            // read-only.
            QCOMPARE(ini.status(), QSettings::NoError);
        }
        QCOMPARE(read(QStringLiteral("contactlist/sort")).toString(), QStringLiteral("first name"));
        // The value that came from the default copy is still there next to the one written
        // afterwards.
        QCOMPARE(read(QStringLiteral("settings/loggingenabled")).toBool(), true);
    }

    void builtInDefaultCopyExists()
    {
        // The default copy shipped as a Qt resource must be present in the binary.
        QVERIFY(QFile::exists(QStringLiteral(":/settings/application_setting.ini")));
    }

    // Columns: value in the default copy, value in the existing file, expected result; an invalid
    // QVariant means the key is absent. Rows show only a true default is added to a file lacking
    // the key ("false, absent" stays absent), and a value already in the file is never
    // overwritten.
    void simplifiedSslHandlingCarriedOver_data()
    {
        QTest::addColumn<QVariant>("inDefault");
        QTest::addColumn<QVariant>("inFile");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("true, absent") << QVariant(true) << QVariant() << QVariant(true);
        QTest::newRow("false, absent") << QVariant(false) << QVariant() << QVariant();
        QTest::newRow("true, false kept") << QVariant(true) << QVariant(false) << QVariant(false);
        QTest::newRow("absent, true kept") << QVariant() << QVariant(true) << QVariant(true);
    }

    void simplifiedSslHandlingCarriedOver()
    {
        QFETCH(QVariant, inDefault);
        QFETCH(QVariant, inFile);
        QFETCH(QVariant, expected);
        const QString key = QStringLiteral("settings/simplifiedSslHandling");
        // The default copy always holds another key, so it exists and has content even in the row
        // where the tested key is absent from it.
        QVariantMap defaults{{QStringLiteral("settings/other"), 1}};
        if (inDefault.isValid())
            defaults.insert(key, inDefault);
        writeIni(m_defaultCopy, defaults);
        // An unrelated key in the existing file, checked at the end to show prepare kept the file
        // rather than replacing it with the default copy.
        QVariantMap current{{QStringLiteral("contactlist/sort"), QStringLiteral("last name")}};
        if (inFile.isValid())
            current.insert(key, inFile);
        writeIni(SettingsFile::settingsFilePath(m_dataPath), current);

        SettingsFile::prepare(m_dataPath, m_defaultCopy);

        const QVariant value = read(key);
        // Validity is compared first because toBool on an invalid QVariant gives false and could
        // not tell "absent" from "false".
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(value.toBool(), expected.toBool());
        QCOMPARE(read(QStringLiteral("contactlist/sort")).toString(), QStringLiteral("last name"));
    }

    // Each row: old key and its value, the new key, the new key's value before prepare, and the
    // value expected after. Example: "enabled true" has no new value yet and gets connectors =
    // "all", "enabled false" gets "first-party", and "enabled, new set" keeps the "first-party"
    // already there although the old value was true.
    void migrations_data()
    {
        QTest::addColumn<QString>("oldKey");
        QTest::addColumn<QVariant>("oldValue");
        QTest::addColumn<QString>("newKey");
        QTest::addColumn<QVariant>("newBefore");
        QTest::addColumn<QVariant>("newAfter");

        const QString connectors = QStringLiteral("settings/api_provider_allow_connectors");
        const QString noConfirm = QStringLiteral("settings/api_connection_no_confirmation");
        const QString accept = QStringLiteral("settings/api_connection_accept_by_default");
        QTest::newRow("enabled true") << "security/api_provider_enabled" << QVariant(true) << connectors << QVariant()
                                      << QVariant(QStringLiteral("all"));
        QTest::newRow("enabled false") << "security/api_provider_enabled" << QVariant(false) << connectors << QVariant()
                                       << QVariant(QStringLiteral("first-party"));
        QTest::newRow("enabled, new set") << "security/api_provider_enabled" << QVariant(true) << connectors
                                          << QVariant(QStringLiteral("first-party")) << QVariant(QStringLiteral("first-party"));
        QTest::newRow("noconfirmations true") << "settings/api_provider_noconfirmations" << QVariant(true) << noConfirm
                                              << QVariant() << QVariant(true);
        QTest::newRow("noconfirmations, new set") << "settings/api_provider_noconfirmations" << QVariant(true) << noConfirm
                                                  << QVariant(false) << QVariant(false);
        QTest::newRow("accept false") << "settings/api_provider_confirmations_accept" << QVariant(false) << accept
                                      << QVariant() << QVariant(false);
        QTest::newRow("accept absent") << "settings/api_provider_confirmations_accept" << QVariant() << accept
                                       << QVariant() << QVariant();
    }

    // The old key must be gone afterwards in every row, including those where the new key already
    // had a value, while unrelated keys and keys nested below the old key stay.
    void migrations()
    {
        QFETCH(QString, oldKey);
        QFETCH(QVariant, oldValue);
        QFETCH(QString, newKey);
        QFETCH(QVariant, newBefore);
        QFETCH(QVariant, newAfter);

        QVariantMap current{{QStringLiteral("login/savepassword"), true}};
        // A setting below the old key is a setting of its own and stays.
        const QString below = oldKey + QStringLiteral("/note");
        current.insert(below, QStringLiteral("kept"));
        if (oldValue.isValid())
            current.insert(oldKey, oldValue);
        if (newBefore.isValid())
            current.insert(newKey, newBefore);
        writeIni(SettingsFile::settingsFilePath(m_dataPath), current);

        // No default copy exists, so only the key moves can change the file.
        SettingsFile::prepare(m_dataPath, m_root + QStringLiteral("/nowhere.ini"));

        QVERIFY(!read(oldKey).isValid());
        QCOMPARE(read(newKey).isValid(), newAfter.isValid());
        if (newAfter.isValid())
            QCOMPARE(read(newKey).toString(), newAfter.toString());
        QCOMPARE(read(QStringLiteral("login/savepassword")).toBool(), true);
        QCOMPARE(read(below).toString(), QStringLiteral("kept"));
        // A removal is logged only when the old key was present.
        if (oldValue.isValid())
            QVERIFY(log().contains(QStringLiteral("Removing ") + oldKey + QStringLiteral(" = "), 1));
    }

    // The file mixes a sound section with a line of control bytes lacking an equals sign and a
    // section header without its closing bracket.
    void corruptFileKeepsEveryReadableKey()
    {
        const QString file = SettingsFile::settingsFilePath(m_dataPath);
        QDir().mkpath(m_dataPath);
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write("[settings]\nloggingenabled=false\n\x01\x02garbage line without equals\n[security\napi_provider_enabled=true\n");
        raw.close();

        // The returned string is the path of the backup copy prepare made.
        const QString backup = SettingsFile::prepare(m_dataPath, m_root + QStringLiteral("/nowhere.ini"));

        // The key written before the broken lines is still readable after prepare.
        QCOMPARE(read(QStringLiteral("settings/loggingenabled")).toBool(), false);
        // The file as it was is kept beside it, byte for byte, and the file is sound for the next start.
        QVERIFY(backup.startsWith(file + QStringLiteral(".damaged-")));
        QFile kept(backup);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The backup still holds the broken line, so the damaged original is not lost.
        QVERIFY(kept.readAll().contains("garbage line without equals"));
        // The second start finds a sound file and returns an empty string: no new backup.
        QCOMPARE(SettingsFile::prepare(m_dataPath, m_root + QStringLiteral("/nowhere.ini")), QString());
        QCOMPARE(read(QStringLiteral("settings/loggingenabled")).toBool(), false);
    }

    // A sound file is neither backed up nor rewritten at a start with nothing to migrate; binary or broken files
    // are kept as a backup.
    void startsLeaveSoundFilesAlone_data()
    {
        // content is written byte for byte as the settings file; damaged says whether prepare must
        // set it aside and return a backup path.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound, with a comment and odd spacing")
            << QByteArray("; kept as written\n[settings]\nloggingenabled = false\n\n[login]\nsavepassword=true\n")
            << false;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
        QTest::newRow("not UTF-8") << QByteArray("[settings]\nname=\xff\xfe\n") << true;
        QTest::newRow("unclosed section") << QByteArray("[settings\nloggingenabled=false\n") << true;
        // Qt finds a broken line only when it parses its section, which may be long after the start.
        QTest::newRow("broken line inside a section") << QByteArray("[settings]\nloggingenabled=false\nno value\n") << true;
        // Qt loads serialised values through its data stream and trusts the counts in them: these crash it.
        QTest::newRow("damaged serialised value")
            << QByteArray("[settings]\nloggingenabled=false\nv=@Variant(\\0\\0\\0GB21)\n") << true;
        QTest::newRow("damaged serialised value, spelled with escapes in a list")
            << QByteArray("[settings]\nloggingenabled=false\nv=a, \\x40Variant(\\0\\0\\0GB21)\n") << true;
        QTest::newRow("damaged serialised value, quoted, after a continued line")
            << QByteArray("[settings]\nloggingenabled=false\nw=one\\\ntwo\nv=\"@Variant(\\0\\0\\0GB21)\"\n") << true;
        QTest::newRow("damaged serialised value before a comment")
            << QByteArray("[settings]\nloggingenabled=false\nv=@Variant(\\0\\0\\0GB21);note\n") << true;
        // A serialised list counts as damaged as well, unlike the serialised date and number of
        // the next row.
        QTest::newRow("serialised list") << QByteArray("[settings]\nv=@Variant(\\0\\0\\0\\t\\0\\0\\0\\0)\n") << true;
        // Values of fixed size, texts and byte arrays are read in bounded steps: sound.
        QTest::newRow("serialised date and number")
            << QByteArray("[settings]\nd=@DateTime(\\0\\0\\0\\x10\\0\\0%\\x8b\\x3\\0\\0\\0\\0\\0\\x1)\n"
                          "n=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\a)\nt=text with @Variant( inside\n")
            << false;
    }

    // A sound file must come out byte-identical; a rewrite through QSettings would drop the
    // leading comment and the spaces around the equals sign, so this checks prepare left it
    // untouched.
    void startsLeaveSoundFilesAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, damaged);
        const QString file = SettingsFile::settingsFilePath(m_dataPath);
        QDir().mkpath(m_dataPath);
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write(content);
        raw.close();

        const QString backup = SettingsFile::prepare(m_dataPath, m_root + QStringLiteral("/nowhere.ini"));
        // A non-empty return is the only signal that a backup was made.
        QCOMPARE(!backup.isEmpty(), damaged);
        if (damaged) {
            QFile kept(backup);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            // The backup equals the original bytes exactly, including the ones Qt could not parse.
            QCOMPARE(kept.readAll(), content);
            // What could be read is still there; the file is sound at the next start.
            if (content.contains("loggingenabled=false"))
                QCOMPARE(read(QStringLiteral("settings/loggingenabled")).toBool(), false);
            // After the repair the next start makes no further backup.
            QCOMPARE(SettingsFile::prepare(m_dataPath, m_root + QStringLiteral("/nowhere.ini")), QString());
        } else {
            // The same QFile is reopened after its earlier close to reread the file from disk.
            QVERIFY(raw.open(QIODevice::ReadOnly));
            QCOMPARE(raw.readAll(), content);
        }
    }
};

// Supplies main for this test class; the moc include that follows provides the meta-object code
// for the slots declared in this source file.
HARNESS_TEST_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
