// The settings stores: where each type lives, and the notifier that reports every real write once.

#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/Path.h>

#include <harness/test_case.h>

#include "orbic_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using Orbic::Settings;
using Orbic::Testing::Driver;

// Receives both settingsChanged overloads of the notifier through string-based connections, so a
// test can check that each signature exists and count how each overload is emitted.
class NotifierListener : public QObject
{
    Q_OBJECT

public:
    // Counts emissions of the parameterless signal; two identical writes in a row must add only
    // one.
    int plain = 0;
    // Each entry prints the store type as its integer, so a ProxySettings write of 3128 to
    // proxy/port appears as "2:proxy/port=3128".
    QStringList keys;

public slots:
    void changed() { ++plain; }
    void changedWithDetails(Orbic::Settings::SettingsType type, QString key, QVariant value)
    {
        // One arg call with two strings fills %2 and %3 together; the type is cast to int first so
        // it prints as a number.
        keys << QStringLiteral("%1:%2=%3").arg(int(type)).arg(key, value.toString());
    }
};

class TestOrbicSettings : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

public:
    // Passes false to the shared test case base, whose handling of the flag is defined there.
    TestOrbicSettings()
        : OrbicTest::OrbicTestCase(false)
    {
    }

private slots:
    // The type column is an int cast to Settings::SettingsType, so the rows follow the enum's
    // numeric order. relativeFolder is appended to the writable data path, and an empty one puts
    // the store directly in that path. warns is true only for the per-user store, which here is
    // used before any sign-in.
    void defaultFolders_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("relativeFolder");
        QTest::addColumn<bool>("warns");
        QTest::newRow("user (before sign-in)") << 0 << "/no-user" << true;
        QTest::newRow("application") << 1 << "" << false;
        QTest::newRow("proxy") << 2 << "" << false;
        QTest::newRow("conference room") << 3 << "/confroom" << false;
    }
    void defaultFolders()
    {
        QFETCH(int, type);
        QFETCH(QString, relativeFolder);
        QFETCH(bool, warns);
        const QString folder = Orbic::Utils::Path::writableDataPath() + relativeFolder;
        // path() is static, so the default folder must be known before any store object exists.
        QCOMPARE(Settings::path(Settings::SettingsType(type)), folder);
        Settings settings{Settings::SettingsType(type)};
        // Every type uses the same file name; only the folder tells the stores apart. Rows 1 and 2
        // both have an empty folder and so end up in one file.
        QCOMPARE(settings.fileName(), folder + QStringLiteral("/application_setting.ini"));
        QCOMPARE(settings.settingsType(), Settings::SettingsType(type));
        QCOMPARE(settings.format(), QSettings::IniFormat);
        // The sign-in warning must appear only for the per-user row; every other type must
        // construct without it.
        QCOMPARE(log().contains(QStringLiteral("Per-user settings used before sign-in"), 3), warns);
    }

    void setPathMovesAStore_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("user") << 0;
        QTest::newRow("application") << 1;
        QTest::newRow("proxy") << 2;
        QTest::newRow("conference room") << 3;
    }
    void setPathMovesAStore()
    {
        QFETCH(int, type);
        // The folder is given with a trailing slash, and path() is expected to return it without
        // one, so setPath strips the slash.
        const QString folder = dataDir() + QStringLiteral("/somewhere/else/");
        Settings::setPath(Settings::SettingsType(type), folder);
        QCOMPARE(Settings::path(Settings::SettingsType(type)), dataDir() + QStringLiteral("/somewhere/else"));
        {
            Settings settings{Settings::SettingsType(type)};
            QCOMPARE(settings.fileName(), dataDir() + QStringLiteral("/somewhere/else/application_setting.ini"));
            settings.setValue(QStringLiteral("group/key"), 42);
        }
        QVERIFY(QFileInfo::exists(dataDir() + QStringLiteral("/somewhere/else/application_setting.ini")));
        // The other types are not moved.
        for (int other = 0; other < 4; ++other) {
            // Each other type is compared only with the moved one. The application and proxy
            // stores share a default folder, so they are never compared with each other.
            if (other != type)
                QVERIFY(Settings::path(Settings::SettingsType(other)) != Settings::path(Settings::SettingsType(type)));
        }
    }

    void applicationAndProxyStoresShareOneFile()
    {
        // A temporary store writes the value and is destroyed at the end of the statement. The
        // proxy store then reads that value, and it can only do so through the same file.
        Settings(Settings::ApplicationSettings).setValue(QStringLiteral("proxy/mode"), QStringLiteral("manual"));
        Settings proxy(Settings::ProxySettings);
        QCOMPARE(proxy.fileName(), Settings(Settings::ApplicationSettings).fileName());
        QCOMPARE(proxy.value(QStringLiteral("proxy/mode")).toString(), QStringLiteral("manual"));
    }

    // stored is written by one object and read back as text from the ini file by a second; written
    // is then set on that second object. Rows marked false must stay silent because the values
    // match in file form: true against "true", 7 against "7". The last row must be reported: an
    // empty text would convert to 0 as a number, so this row rules out a numeric comparison.
    void notifierReportsEveryRealWriteOnce_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<bool>("reported");
        QTest::newRow("same bool") << QVariant(true) << QVariant(true) << false;
        QTest::newRow("bool read back as text") << QVariant(true) << QVariant(QStringLiteral("true")) << false;
        QTest::newRow("number read back as text") << QVariant(7) << QVariant(QStringLiteral("7")) << false;
        QTest::newRow("same list") << QVariant(QStringList{"a", "b"}) << QVariant(QStringList{"a", "b"}) << false;
        QTest::newRow("other bool") << QVariant(true) << QVariant(false) << true;
        QTest::newRow("other text") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("b")) << true;
        QTest::newRow("other list") << QVariant(QStringList{"a"}) << QVariant(QStringList{"a", "b"}) << true;
        QTest::newRow("empty text over a number") << QVariant(0) << QVariant(QString()) << true;
    }
    void notifierReportsEveryRealWriteOnce()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, written);
        QFETCH(bool, reported);
        const QString key = QStringLiteral("settings/value");
        {
            Settings first(Settings::ApplicationSettings);
            first.setValue(key, stored);
        }
        // A new object reads the file back, where every value is text.
        Settings second(Settings::ApplicationSettings);
        // sync makes the second object reload the file before the spy starts, so the comparison is
        // made against the value as read from disk.
        second.sync();
        // The spy is created only after the first write and the sync, so only the write on the
        // next line can be counted.
        QSignalSpy spy(Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        second.setValue(key, written);
        QCOMPARE(spy.count(), reported ? 1 : 0);
        if (reported) {
            // The detailed signal carries the store type, the full key and the written value as
            // given. For the "other list" row that value is the QStringList itself.
            QCOMPARE(spy.first().at(0).value<Settings::SettingsType>(), Settings::ApplicationSettings);
            QCOMPARE(spy.first().at(1).toString(), key);
            QCOMPARE(spy.first().at(2), written);
        }
    }

    void firstWriteAndRemoveAreReported()
    {
        Settings settings(Settings::ConfRoomSettings);
        QSignalSpy spy(Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        settings.setValue(QStringLiteral("room/name"), QStringLiteral("Lobby"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).value<Settings::SettingsType>(), Settings::ConfRoomSettings);

        // Removing a key that does not exist is not a change, so the count stays at 1.
        settings.remove(QStringLiteral("room/missing"));
        QCOMPARE(spy.count(), 1);
        settings.remove(QStringLiteral("room/name"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(1).toString(), QStringLiteral("room/name"));
        // A removal is reported with an invalid QVariant as its value, which is how a listener
        // tells it apart from a write.
        QVERIFY(!spy.last().at(2).isValid());
        QVERIFY(!settings.contains(QStringLiteral("room/name")));
        settings.remove(QStringLiteral("room/name"));
        QCOMPARE(spy.count(), 2);

        // Removing a group with keys is one change.
        settings.setValue(QStringLiteral("box/a"), 1);
        // Two new keys give two reports, so the count goes from 2 to 4.
        settings.setValue(QStringLiteral("box/b"), 2);
        QCOMPARE(spy.count(), 4);
        // Removing the group deletes both box/a and box/b but is reported once, taking the count
        // from 4 to 5. allKeys is empty afterwards because room/name was already removed.
        settings.remove(QStringLiteral("box"));
        QCOMPARE(spy.count(), 5);
        QVERIFY(settings.allKeys().isEmpty());
    }

    // While a group is open, setValue gets only the bare key, yet the report carries
    // "login/autologin". Listeners therefore always see keys relative to the store root.
    void keysInsideAGroupAreReportedInFull()
    {
        Settings settings(Settings::ApplicationSettings);
        QSignalSpy spy(Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        settings.beginGroup(QStringLiteral("login"));
        settings.setValue(QStringLiteral("autologin"), true);
        settings.endGroup();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(1).toString(), QStringLiteral("login/autologin"));
        // A fresh object finds the value at the full key, so the group prefix was stored, not only
        // reported.
        QVERIFY(Settings(Settings::ApplicationSettings).value(QStringLiteral("login/autologin")).toBool());
    }

    // The reader exists before the write and never calls sync, yet it sees the new value at once.
    void writesAreVisibleToOtherObjectsAtOnce()
    {
        Settings writer(Settings::UserSettings);
        Settings reader(Settings::UserSettings);
        writer.setValue(QStringLiteral("contacts/sort"), QStringLiteral("last"));
        QCOMPARE(reader.value(QStringLiteral("contacts/sort")).toString(), QStringLiteral("last"));
    }

    void stringConnectionsToTheNotifier()
    {
        NotifierListener listener;
        // connect returns true only if the string signature matches an existing signal and slot,
        // so this pins the exact spelling of both overloads.
        QVERIFY(QObject::connect(Settings::getNotifier(), SIGNAL(settingsChanged()), &listener, SLOT(changed())));
        QVERIFY(QObject::connect(Settings::getNotifier(),
                                 SIGNAL(settingsChanged(Orbic::Settings::SettingsType, QString, QVariant)), &listener,
                                 SLOT(changedWithDetails(Orbic::Settings::SettingsType, QString, QVariant))));
        Settings settings(Settings::ProxySettings);
        settings.setValue(QStringLiteral("proxy/host"), QStringLiteral("gate"));
        // The repeated identical write is not a change. plain therefore ends at 2 (host, port),
        // not 3, and keys holds two entries.
        settings.setValue(QStringLiteral("proxy/host"), QStringLiteral("gate"));
        settings.setValue(QStringLiteral("proxy/port"), 3128);
        QCOMPARE(listener.plain, 2);
        QCOMPARE(listener.keys, (QStringList{"2:proxy/host=gate", "2:proxy/port=3128"}));
        // getNotifier returns one object on every call, so spies and connections made in different
        // places all hear the same notifier.
        QCOMPARE(Settings::getNotifier(), Settings::getNotifier());
    }

    void loginUserAsTypedAndAsAddress()
    {
        Orbic::Utils::Credentials::CredentialsManager manager;
        // With nothing set anywhere, the result is an empty string.
        QCOMPARE(Settings::getLoginUsername(&manager, false), QString());

        // The name is kept as typed: false returns "Demo", and true completes it with the default
        // domain while keeping its case. A null manager still yields the typed name, so it comes
        // from the settings. The manager itself holds the completed address.
        Settings::setLoginUsername(QStringLiteral("Demo"), &manager);
        QCOMPARE(Settings::getLoginUsername(&manager, false), QStringLiteral("Demo"));
        QCOMPARE(Settings::getLoginUsername(&manager, true), QStringLiteral("Demo@halvor.example"));
        QCOMPARE(Settings::getLoginUsername(nullptr, false), QStringLiteral("Demo"));
        QCOMPARE(manager.getLoginUsername(), QStringLiteral("Demo@halvor.example"));

        // The login window clears its own keys; the core's record of the login user stays.
        Settings settings(Settings::ApplicationSettings);
        settings.remove(QStringLiteral("login/username"));
        settings.remove(QStringLiteral("login/displayname"));
        QCOMPARE(Settings::getLoginUsername(&manager, false), QStringLiteral("Demo"));
    }

    void loginUserFallsBackToTheManager()
    {
        Orbic::Utils::Credentials::CredentialsManager manager;
        manager.setLoginUsername(QStringLiteral("someone@halvor.example"));
        // When the settings hold no login user, the manager's value is returned as it stands,
        // already a full address, even with false as the second argument.
        QCOMPARE(Settings::getLoginUsername(&manager, false), QStringLiteral("someone@halvor.example"));
    }

    void constants()
    {
        // These values are compared as literal constants, so changing any of them breaks this
        // test.
        QCOMPARE(Settings::KChatMaxMessageLength, 4000);
        QVERIFY(Settings::KDefaultDmUrl.isEmpty());
        // The built-in data names no help addresses.
        QVERIFY(Settings::KHelpFileUrl.isEmpty());
        QVERIFY(Settings::KForgotPasswordUrl.isEmpty());
    }
};

HARNESS_TEST_MAIN(TestOrbicSettings)
#include "tst_orbic_settings.moc"
