/*
 * Tests the registry emulation in Win, which stores registry paths and values in one INI file in
 * the test's data directory. Values are written and read through registrySettings, which returns
 * an owning pointer to a QSettings object scoped to one key path. storedKeys reads the same file
 * with a plain QSettings, so a test can count what actually landed on disk apart from the path
 * translation. The tests check that key paths ignore case but keep their first spelling, that hive
 * short names map to long ones, and that a key's default value answers to both "Default" and "."
 * while being stored once as ".". They rely on each test getting a fresh data directory, which
 * isolationWrite and isolationNextTestStartsEmpty check in that slot order.
 */
#include <harness/test_case.h>

#include <Win/win.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using Win::registrySettings;

namespace {

// Mixed-case key shared by many tests; several tests read it back through other spellings or the
// HKCU short name.
const QString InstallerKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Ostrel\\Halvor Parlance");
// Upper-case spelling of the classes key, so a read through "Software\\Classes" also tests
// case-insensitive paths.
const QString ClassesKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES");

// The settings object lives only for this call, so a later read always goes through a different
// object; the tests rely on the write being visible to it.
void writeValue(const QString& path, const QString& name, const QVariant& value)
{
    auto settings = registrySettings(path);
    settings->setValue(name, value);
}

QVariant readValue(const QString& path, const QString& name)
{
    return registrySettings(path)->value(name);
}

// The store as it lies on disk, read without the registry layer.
QStringList storedKeys()
{
    // Keys come back in QSettings form with "/" separators, so size() is the number of values in
    // the file whatever spelling wrote them.
    QSettings raw(Win::registryFileName(), QSettings::IniFormat);
    return raw.allKeys();
}

} // namespace

class TestWinRegistry : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void storeIsOneFileInTheDataDirectory();
    void roundTrip_data();
    void roundTrip();
    void keyPathsIgnoreCase_data();
    void keyPathsIgnoreCase();
    void firstSpellingOfAKeyIsKept();
    void hiveShortNames_data();
    void hiveShortNames();
    void pathSeparatorsAndEmptyKeys();
    void valueNamesKeepTheirCase();
    void defaultValueUnderEitherName_data();
    void defaultValueUnderEitherName();
    void defaultValueIsStoredOnceAsDot();
    void storeWrittenByAnEarlierRun();
    void defaultValueListedAsDot();
    void defaultValueOfSubkeyMatchesPathForm();
    void defaultValueReplacedThroughOtherName();
    void defaultValueRemoved_data();
    void defaultValueRemoved();
    void defaultValueNamesAgreeAfterEventLoop();
    void liveObjectsSeeEachOthersWrites();
    void removingAKeyRemovesItsSubkeys();
    void valueTypes_data();
    void valueTypes();
    void valueWrittenAsInvalidReadsInvalid();
    void missingValueGivesDefault();
    void isolationWrite();
    void isolationNextTestStartsEmpty();
    void storeFollowsTheDataDirectory();
};

void TestWinRegistry::storeIsOneFileInTheDataDirectory()
{
    // The file path is derived from dataDir(), and nothing is created before the first write, so a
    // read-only test leaves no file behind.
    QCOMPARE(Win::registryFileName(), dataDir() + QStringLiteral("/registry.ini"));
    QVERIFY(!QFile::exists(Win::registryFileName()));

    writeValue(InstallerKey, QStringLiteral("Installer Language"), QStringLiteral("1031"));
    writeValue(QStringLiteral("HKEY_CURRENT_USER\\Environment"), QStringLiteral("DEVA8_CLIENT_PATH"),
               QStringLiteral("/opt/parlance/bin/parlance"));

    // Values under two different hives still end up in one file, with no other files beside it.
    QVERIFY(QFile::exists(Win::registryFileName()));
    const QStringList files = QDir(dataDir()).entryList(QDir::Files);
    QCOMPARE(files, QStringList{QStringLiteral("registry.ini")});
    QCOMPARE(storedKeys().size(), 2);
}

void TestWinRegistry::roundTrip_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");

    // Rows cover an empty string, embedded quotes, non-ASCII text, backslashes inside a value, a
    // one-letter value name and punctuation in a name.
    QTest::newRow("installer language") << InstallerKey << "Installer Language" << QVariant(QStringLiteral("1036"));
    QTest::newRow("empty string") << ClassesKey + "\\dorn" << "URL Protocol" << QVariant(QString(""));
    // "Default" here is the key's default value, so this row also goes through the "." mapping.
    QTest::newRow("quoted command") << ClassesKey + "\\dorn\\shell\\open\\command" << "Default"
                                    << QVariant(QStringLiteral("\"/opt/parlance/bin/parlance\" --%l"));
    QTest::newRow("non-ASCII") << "HKEY_CURRENT_USER\\Environment" << "DEVA8_CLIENT_PATH"
                               << QVariant(QStringLiteral("/home/j\u00FCrgen/\u65E5\u672C/parlance"));
    QTest::newRow("machine environment")
        << "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"
        << "DEVA8_CLIENT_PATH" << QVariant(QStringLiteral("C:\\Program Files\\Parlance\\parlance.exe"));
    QTest::newRow("single-letter value") << "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"
                                            "\\FileExts\\mailto\\OpenWithList"
                                         << "a" << QVariant(QStringLiteral("thunderbird.exe"));
    QTest::newRow("value name with slash-free punctuation") << InstallerKey << "a.b-c_d e" << QVariant(QStringLiteral("x"));
}

void TestWinRegistry::roundTrip()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QVariant, value);

    writeValue(path, name, value);
    const QVariant read = readValue(path, name);
    QVERIFY(read.isValid());
    // Compared as strings because only the text is promised to survive, not the QVariant type.
    QCOMPARE(read.toString(), value.toString());

    QVERIFY(registrySettings(path)->contains(name));
    // Only that value was written.
    QCOMPARE(storedKeys().size(), 1);
}

void TestWinRegistry::keyPathsIgnoreCase_data()
{
    QTest::addColumn<QString>("writePath");
    QTest::addColumn<QString>("readPath");

    // Rows change case in the middle components, in every component, and in the last component
    // only.
    QTest::newRow("upper then mixed") << "HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\dorn"
                                      << "HKEY_CURRENT_USER\\Software\\Classes\\dorn";
    QTest::newRow("mixed then upper") << "HKEY_CURRENT_USER\\Software\\Classes\\dorn"
                                      << "HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\dorn";
    QTest::newRow("lower everywhere") << "HKEY_CURRENT_USER\\Software\\Ostrel\\Halvor Parlance"
                                      << "hkey_current_user\\software\\ostrel\\halvor parlance";
    QTest::newRow("last key only") << "HKEY_CURRENT_USER\\Software\\Classes\\mailto"
                                   << "HKEY_CURRENT_USER\\Software\\Classes\\MAILTO";
}

void TestWinRegistry::keyPathsIgnoreCase()
{
    QFETCH(QString, writePath);
    QFETCH(QString, readPath);

    writeValue(writePath, QStringLiteral("URL Protocol"), QStringLiteral("written"));
    QCOMPARE(readValue(readPath, QStringLiteral("URL Protocol")).toString(), QStringLiteral("written"));
    // Both spellings resolve to one group string, which is what makes the read above find the
    // value.
    QCOMPARE(Win::registryGroup(readPath), Win::registryGroup(writePath));

    // Writing through the other spelling changes the same value instead of adding a second key.
    writeValue(readPath, QStringLiteral("URL Protocol"), QStringLiteral("rewritten"));
    QCOMPARE(readValue(writePath, QStringLiteral("URL Protocol")).toString(), QStringLiteral("rewritten"));
    // The rewrite through the other spelling replaced the value, so the file still has one key.
    QCOMPARE(storedKeys().size(), 1);
}

// Key names keep the spelling of their first write: "Software\\Classes" written before
// "SOFTWARE\\CLASSES" makes later listings say "Classes".
void TestWinRegistry::firstSpellingOfAKeyIsKept()
{
    writeValue(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\mailto"), QStringLiteral("FriendlyTypeName"),
               QStringLiteral("Mail"));
    writeValue(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\dorn"), QStringLiteral("URL Protocol"), QString());

    // Opened with the HKCU short name and a lower-case "software", which must still find the group
    // written as "Software".
    auto software = registrySettings(QStringLiteral("HKCU\\software"));
    QCOMPARE(software->childGroups(), QStringList{QStringLiteral("Classes")});
    software->beginGroup(QStringLiteral("Classes"));
    // "dorn" is listed before "mailto" even though mailto was written first, so child groups come
    // out sorted rather than in write order.
    QCOMPARE(software->childGroups(), (QStringList{QStringLiteral("dorn"), QStringLiteral("mailto")}));
    // Known components take their stored spelling ("Software/Classes/dorn") while the new
    // "DefaultIcon" keeps the case it was given.
    QCOMPARE(Win::registryGroup(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\DORN\\DefaultIcon")),
             QStringLiteral("HKEY_CURRENT_USER/Software/Classes/dorn/DefaultIcon"));
}

void TestWinRegistry::hiveShortNames_data()
{
    QTest::addColumn<QString>("longPath");
    QTest::addColumn<QString>("shortPath");

    // Rows include a lower-case short name, so the hive alias is matched without regard to case.
    QTest::newRow("current user") << "HKEY_CURRENT_USER\\Environment" << "HKCU\\Environment";
    QTest::newRow("local machine") << "HKEY_LOCAL_MACHINE\\SYSTEM" << "hklm\\system";
    QTest::newRow("classes root") << "HKEY_CLASSES_ROOT\\mailto" << "HKCR\\mailto";
    QTest::newRow("users") << "HKEY_USERS\\.DEFAULT" << "HKU\\.DEFAULT";
}

void TestWinRegistry::hiveShortNames()
{
    QFETCH(QString, longPath);
    QFETCH(QString, shortPath);

    writeValue(shortPath, QStringLiteral("v"), QStringLiteral("1"));
    QCOMPARE(readValue(longPath, QStringLiteral("v")).toString(), QStringLiteral("1"));
    // section(..., 0, 0) takes the first component, e.g. "HKEY_LOCAL_MACHINE"; the group must
    // start with that long name followed by "/".
    QVERIFY(Win::registryGroup(shortPath).startsWith(longPath.section(QLatin1Char('\\'), 0, 0) + QLatin1Char('/')));
}

void TestWinRegistry::pathSeparatorsAndEmptyKeys()
{
    // A leading separator, a doubled one and a trailing one all collapse, so this path lands on
    // the same key as InstallerKey.
    writeValue(QStringLiteral("\\HKEY_CURRENT_USER\\\\Software\\Ostrel\\Halvor Parlance\\"),
               QStringLiteral("Installer Language"), QStringLiteral("1041"));
    QCOMPARE(readValue(InstallerKey, QStringLiteral("Installer Language")).toString(), QStringLiteral("1041"));
    // Forward slashes are also accepted as separators, and an already normalized group passes
    // through unchanged.
    QCOMPARE(Win::registryGroup(QStringLiteral("HKEY_CURRENT_USER/Software/Ostrel/Halvor Parlance")),
             QStringLiteral("HKEY_CURRENT_USER/Software/Ostrel/Halvor Parlance"));
}

void TestWinRegistry::valueNamesKeepTheirCase()
{
    writeValue(InstallerKey, QStringLiteral("Installer Language"), QStringLiteral("1031"));
    auto settings = registrySettings(InstallerKey);
    // Unlike key paths, value names keep their exact case in listings.
    QCOMPARE(settings->childKeys(), QStringList{QStringLiteral("Installer Language")});
}

void TestWinRegistry::defaultValueUnderEitherName_data()
{
    QTest::addColumn<QString>("writeName");
    QTest::addColumn<QString>("readName");

    // All four pairings of the two default names must reach the same value.
    QTest::newRow("Default -> .") << "Default" << ".";
    QTest::newRow(". -> Default") << "." << "Default";
    QTest::newRow("Default -> Default") << "Default" << "Default";
    QTest::newRow(". -> .") << "." << ".";
}

void TestWinRegistry::defaultValueUnderEitherName()
{
    QFETCH(QString, writeName);
    QFETCH(QString, readName);

    const QString key = ClassesKey + QStringLiteral("\\dorn");
    writeValue(key, writeName, QStringLiteral("URL:DORN Protocol"));
    QCOMPARE(readValue(key, readName).toString(), QStringLiteral("URL:DORN Protocol"));
    // "default" in another case is an ordinary value name, as on Windows.
    QVERIFY(!registrySettings(key)->contains(QStringLiteral("default")));
}

void TestWinRegistry::defaultValueIsStoredOnceAsDot()
{
    const QString key = ClassesKey + QStringLiteral("\\dorn\\DefaultIcon");
    writeValue(key, QStringLiteral("Default"), QStringLiteral("parlance,1"));

    const QStringList keys = storedKeys();
    QCOMPARE(keys.size(), 1);
    // One stored key whose last component is ".", whichever name was used to write it.
    QVERIFY2(keys.first().endsWith(QStringLiteral("/DefaultIcon/.")), qPrintable(keys.first()));

    QFile file(Win::registryFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // In the raw INI text the path after the hive section uses backslashes and the value is
    // quoted, as in the file that storeWrittenByAnEarlierRun writes.
    QVERIFY2(text.contains("DefaultIcon\\.=\"parlance,1\""), text.constData());
    // No separate "Default" entry is ever written next to ".".
    QVERIFY2(!text.contains("\\Default="), text.constData());
}

void TestWinRegistry::storeWrittenByAnEarlierRun()
{
    // The store as an earlier run left it, read for the first time by this process.
    QFile file(Win::registryFileName());
    QVERIFY(QDir().mkpath(dataDir()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One section per hive, the rest of the path with backslashes, and %20 for spaces, so this
    // data is read exactly as stored by QSettings.
    file.write("[HKEY_CURRENT_USER]\n"
               "Software\\Classes\\mailto\\DefaultIcon\\.=\"/usr/bin/mail,0\"\n"
               "Software\\Classes\\mailto\\FriendlyTypeName=Mail\n"
               "Software\\Ostrel\\Halvor%20Parlance\\Installer%20Language=1031\n");
    file.close();

    // The group is opened through a spelling ("SOFTWARE\\CLASSES\\MailTo") that matches none of
    // the file's, so only case-insensitive lookup finds it.
    auto mailto = registrySettings(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\MailTo"));
    QVERIFY(mailto->allKeys().contains(QStringLiteral("DefaultIcon/.")));
    QCOMPARE(mailto->value(QStringLiteral("DefaultIcon/.")).toString(), QStringLiteral("/usr/bin/mail,0"));
    // A subkey's default value is also reachable as "<subkey>/Default".
    QCOMPARE(mailto->value(QStringLiteral("DefaultIcon/Default")).toString(), QStringLiteral("/usr/bin/mail,0"));
    QCOMPARE(mailto->value(QStringLiteral("FriendlyTypeName")).toString(), QStringLiteral("Mail"));
    const QVariant language = readValue(InstallerKey, QStringLiteral("Installer Language"));
    // A numeric-looking value read from the file stays a QString; toInt converts it on demand.
    QCOMPARE(language.userType(), int(QMetaType::QString));
    QCOMPARE(language.toInt(), 1031);
}

void TestWinRegistry::defaultValueListedAsDot()
{
    const QString classes = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\mailto");
    {
        auto settings = registrySettings(classes);
        settings->setValue(QStringLiteral("DefaultIcon/."), QStringLiteral("/usr/bin/thunderbird,0"));
        settings->setValue(QStringLiteral("shell/open/command/."), QStringLiteral("\"/usr/bin/thunderbird\" %1"));
        settings->setValue(QStringLiteral("FriendlyTypeName"), QStringLiteral("Mail"));
    }
    const QStringList keys = registrySettings(classes)->allKeys();
    // Listings show default values under ".", not "Default".
    QVERIFY2(keys.contains(QStringLiteral("DefaultIcon/.")), qPrintable(keys.join(QLatin1Char(' '))));
    QVERIFY2(keys.contains(QStringLiteral("shell/open/command/.")), qPrintable(keys.join(QLatin1Char(' '))));
    QVERIFY(keys.contains(QStringLiteral("FriendlyTypeName")));
    QCOMPARE(registrySettings(classes)->value(QStringLiteral("DefaultIcon/.")).toString(),
             QStringLiteral("/usr/bin/thunderbird,0"));
}

void TestWinRegistry::defaultValueOfSubkeyMatchesPathForm()
{
    // Written the way a key's own default value is written, read the way a parent key sees it.
    writeValue(ClassesKey + QStringLiteral("\\mailto\\DefaultIcon"), QStringLiteral("Default"),
               QStringLiteral("mail.exe,1"));
    writeValue(ClassesKey + QStringLiteral("\\mailto\\shell\\open\\command"), QStringLiteral("Default"),
               QStringLiteral("mail.exe %1"));

    auto parent = registrySettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\mailto"));
    QVERIFY(parent->allKeys().contains(QStringLiteral("DefaultIcon/.")));
    QCOMPARE(parent->value(QStringLiteral("DefaultIcon/.")).toString(), QStringLiteral("mail.exe,1"));
    QCOMPARE(parent->value(QStringLiteral("shell/open/command/.")).toString(), QStringLiteral("mail.exe %1"));
    // Both "." and "Default" work when the default belongs to a subkey path.
    QCOMPARE(parent->value(QStringLiteral("shell/open/command/Default")).toString(), QStringLiteral("mail.exe %1"));
}

void TestWinRegistry::defaultValueReplacedThroughOtherName()
{
    const QString key = ClassesKey + QStringLiteral("\\dorn");
    // Written as ".", then replaced through "Default", then through "." again; each write replaces
    // the single stored value.
    writeValue(key, QStringLiteral("."), QStringLiteral("old"));
    writeValue(key, QStringLiteral("Default"), QStringLiteral("new"));
    QCOMPARE(readValue(key, QStringLiteral(".")).toString(), QStringLiteral("new"));
    QCOMPARE(readValue(key, QStringLiteral("Default")).toString(), QStringLiteral("new"));

    writeValue(key, QStringLiteral("."), QStringLiteral("newest"));
    QCOMPARE(readValue(key, QStringLiteral("Default")).toString(), QStringLiteral("newest"));
    // Three writes through two names still leave one key on disk.
    QCOMPARE(storedKeys().size(), 1);
}

void TestWinRegistry::defaultValueRemoved_data()
{
    QTest::addColumn<QString>("removeName");
    // Either name must remove the default value.
    QTest::newRow("remove .") << ".";
    QTest::newRow("remove Default") << "Default";
}

void TestWinRegistry::defaultValueRemoved()
{
    QFETCH(QString, removeName);

    const QString key = ClassesKey + QStringLiteral("\\dorn");
    writeValue(key, QStringLiteral("Default"), QStringLiteral("URL:DORN Protocol"));
    writeValue(key, QStringLiteral("URL Protocol"), QString());
    // The other value, "URL Protocol", must survive the removal.
    registrySettings(key)->remove(removeName);

    auto settings = registrySettings(key);
    QVERIFY(!settings->contains(QStringLiteral(".")));
    QVERIFY(!settings->contains(QStringLiteral("Default")));
    // Only the ordinary value is left, so neither default name was kept behind.
    QCOMPARE(settings->childKeys(), QStringList{QStringLiteral("URL Protocol")});
}

void TestWinRegistry::defaultValueNamesAgreeAfterEventLoop()
{
    const QString key = ClassesKey + QStringLiteral("\\dorn");
    writeValue(key, QStringLiteral("."), QStringLiteral("before"));

    auto settings = registrySettings(key);
    // A value written as "." by another object reads back as "Default" here.
    QCOMPARE(settings->value(QStringLiteral("Default")).toString(), QStringLiteral("before"));
    settings->setValue(QStringLiteral("Default"), QStringLiteral("after"));
    QCOMPARE(settings->value(QStringLiteral("Default")).toString(), QStringLiteral("after"));
    // The object syncs on its next event-loop turn, and the other name follows.
    QCoreApplication::processEvents();
    QCOMPARE(settings->value(QStringLiteral(".")).toString(), QStringLiteral("after"));
}

void TestWinRegistry::liveObjectsSeeEachOthersWrites()
{
    // Writer and reader are both alive at once, and the reader is opened with the short hive and
    // an upper-case path.
    auto writer = registrySettings(InstallerKey);
    writer->setValue(QStringLiteral("Installer Language"), QStringLiteral("3082"));
    writer->setValue(QStringLiteral("Default"), QStringLiteral("parlance"));

    auto reader = registrySettings(QStringLiteral("HKCU\\SOFTWARE\\OSTREL\\HALVOR PARLANCE"));
    QCOMPARE(reader->value(QStringLiteral("Installer Language")).toString(), QStringLiteral("3082"));
    QCOMPARE(reader->value(QStringLiteral(".")).toString(), QStringLiteral("parlance"));

    // Deleting one of them keeps the other's view whole.
    writer.reset();
    QCOMPARE(reader->value(QStringLiteral("Default")).toString(), QStringLiteral("parlance"));
    QCOMPARE(reader->value(QStringLiteral(".")).toString(), QStringLiteral("parlance"));
    reader.reset();
    // After both objects are gone the file holds "Installer Language" and one "." entry, not a
    // separate "Default".
    QCOMPARE(storedKeys().size(), 2);
}

void TestWinRegistry::removingAKeyRemovesItsSubkeys()
{
    // Registering the scheme, then unregistering it through the parent key.
    const QString scheme = ClassesKey + QStringLiteral("\\dorn");
    writeValue(scheme, QStringLiteral("Default"), QStringLiteral("URL:DORN Protocol"));
    writeValue(scheme, QStringLiteral("URL Protocol"), QString());
    writeValue(scheme + QStringLiteral("\\DefaultIcon"), QStringLiteral("Default"), QStringLiteral("parlance,1"));
    writeValue(scheme + QStringLiteral("\\shell\\open\\command"), QStringLiteral("Default"),
               QStringLiteral("\"/opt/parlance\" --%l"));
    writeValue(ClassesKey + QStringLiteral("\\other"), QStringLiteral("Default"), QStringLiteral("kept"));

    // Removing the subkey name from its parent removes that key's values and every key below it.
    registrySettings(ClassesKey)->remove(QStringLiteral("dorn"));

    auto classes = registrySettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"));
    // The sibling key under Classes is kept.
    QCOMPARE(classes->childGroups(), QStringList{QStringLiteral("other")});
    QVERIFY(registrySettings(scheme)->allKeys().isEmpty());
    // Written as "Default", read as "." after the sibling was removed.
    QCOMPARE(readValue(ClassesKey + QStringLiteral("\\other"), QStringLiteral(".")).toString(), QStringLiteral("kept"));
}

void TestWinRegistry::valueTypes_data()
{
    // Each row gives the value written and what toString, toInt (with its ok flag) and toBool must
    // return after reading back.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<bool>("intOk");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<bool>("asBool");

    // Values read back convert as QVariant converts them; a value of the wrong kind reads as 0 / not ok.
    QTest::newRow("number string") << QVariant(QStringLiteral("1031")) << "1031" << true << 1031 << true;
    QTest::newRow("int") << QVariant(1031) << "1031" << true << 1031 << true;
    QTest::newRow("negative int") << QVariant(-5) << "-5" << true << -5 << true;
    QTest::newRow("true as text") << QVariant(QStringLiteral("true")) << "true" << false << 0 << true;
    QTest::newRow("false as text") << QVariant(QStringLiteral("false")) << "false" << false << 0 << false;
    QTest::newRow("text read as number") << QVariant(QStringLiteral("en_US")) << "en_US" << false << 0 << true;
    QTest::newRow("empty") << QVariant(QString()) << "" << false << 0 << false;
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}) << "" << false << 0
                                 << false;
    // Byte arrays read back with their raw bytes as the string.
    QTest::newRow("byte array") << QVariant(QByteArray("\x01\x02", 2)) << "\x01\x02" << false << 0 << true;
}

void TestWinRegistry::valueTypes()
{
    QFETCH(QVariant, written);
    QFETCH(QString, asString);
    QFETCH(bool, intOk);
    QFETCH(int, asInt);
    QFETCH(bool, asBool);

    writeValue(InstallerKey, QStringLiteral("Value"), written);
    const QVariant read = readValue(InstallerKey, QStringLiteral("Value"));
    QVERIFY(read.isValid());
    QCOMPARE(read.toString(), asString);
    // ok starts as the opposite of the expected flag, so the comparison proves toInt actually set
    // it.
    bool ok = !intOk;
    QCOMPARE(read.toInt(&ok), asInt);
    QCOMPARE(ok, intOk);
    QCOMPARE(read.toBool(), asBool);
    // Only string lists are checked as lists; the other rows are checked through the conversions
    // above.
    if (written.userType() == QMetaType::QStringList)
        QCOMPARE(read.toStringList(), written.toStringList());
}

void TestWinRegistry::valueWrittenAsInvalidReadsInvalid()
{
    // An invalid QVariant must read back invalid, not as an empty string.
    writeValue(InstallerKey, QStringLiteral("Value"), QVariant());
    QVERIFY(!readValue(InstallerKey, QStringLiteral("Value")).isValid());
}

void TestWinRegistry::missingValueGivesDefault()
{
    writeValue(InstallerKey, QStringLiteral("Installer Language"), QStringLiteral("1031"));
    auto settings = registrySettings(InstallerKey);
    // A missing value is invalid, and a given default is returned in its place.
    QVERIFY(!settings->value(QStringLiteral("Missing")).isValid());
    QCOMPARE(settings->value(QStringLiteral("Missing"), QString()).toString(), QString());
    // A key that was never written has neither a default value nor any keys, and asking does not
    // create it.
    QVERIFY(!registrySettings(QStringLiteral("HKEY_CURRENT_USER\\Nowhere"))->value(QStringLiteral(".")).isValid());
    QVERIFY(registrySettings(QStringLiteral("HKEY_CURRENT_USER\\Nowhere"))->allKeys().isEmpty());
}

void TestWinRegistry::isolationWrite()
{
    // Leaves a file behind on purpose, for the next slot to prove it is gone.
    writeValue(InstallerKey, QStringLiteral("Installer Language"), QStringLiteral("1031"));
    QVERIFY(QFile::exists(Win::registryFileName()));
}

void TestWinRegistry::isolationNextTestStartsEmpty()
{
    // Runs after isolationWrite: a fresh data directory brings a fresh store.
    QVERIFY(!QFile::exists(Win::registryFileName()));
    // Neither the file nor the value from the previous slot is visible.
    QVERIFY(!readValue(InstallerKey, QStringLiteral("Installer Language")).isValid());
}

void TestWinRegistry::storeFollowsTheDataDirectory()
{
    writeValue(InstallerKey, QStringLiteral("Installer Language"), QStringLiteral("1031"));
    const QString firstFile = Win::registryFileName();

    QTemporaryDir other;
    QVERIFY(other.isValid());
    // XDG_DATA_HOME is saved, pointed at another directory and restored before the checks, so a
    // failing check cannot leave it redirected for later tests.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(other.path()));
    // registryFileName is worked out again on every call, so this already names a file under the
    // other directory.
    const QString secondFile = Win::registryFileName();
    // The other store starts empty, so the value written above is not found there.
    const QVariant elsewhere = readValue(InstallerKey, QStringLiteral("Installer Language"));
    writeValue(InstallerKey, QStringLiteral("Installer Language"), QStringLiteral("1036"));
    qputenv("XDG_DATA_HOME", saved);

    QVERIFY(secondFile.startsWith(other.path()));
    QVERIFY(firstFile != secondFile);
    QVERIFY(!elsewhere.isValid());
    // The write of "1036" went to the other store; the first store still holds "1031".
    QCOMPARE(readValue(InstallerKey, QStringLiteral("Installer Language")).toString(), QStringLiteral("1031"));
}

HARNESS_TEST_MAIN(TestWinRegistry)
#include "tst_win_registry.moc"
