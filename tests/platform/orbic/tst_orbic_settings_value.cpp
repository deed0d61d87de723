// Settings values: one key of one store, read, followed when another writer changes it, and never echoed back.

#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/SettingsValueBool.h>
#include <Orbic/Utils/SettingsValueInt.h>

#include <harness/test_case.h>

#include <QSignalSpy>
#include <QTest>

using Orbic::Settings;
using Orbic::Testing::Driver;
using Orbic::Utils::SettingsValueBool;
using Orbic::Utils::SettingsValueInt;

namespace {
// Most tests use this one key. Its parent group, settings/confirmations, is also removed as a
// whole in a later test.
const QString kKey = QStringLiteral("settings/confirmations/endCommunication");
}

class TestOrbicSettingsValue : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init()
    {
        Harness::TestCase::init();
        // The driver is reset before the user store is pointed at a fresh folder under dataDir, so
        // each test starts with no stored value. cleanup resets again so nothing leaks into the
        // next test.
        Driver::reset();
        Settings::setPath(Settings::UserSettings, dataDir() + QStringLiteral("/user"));
    }
    void cleanup()
    {
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // An invalid stored value means nothing is written, so the default applies. "0" and "TRUE"
    // convert, the latter regardless of case. "maybe" is no boolean spelling, so it yields the
    // default whichever way the default points.
    void readsTheStoreOrTheDefault_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("absent, default true") << QVariant() << true << true;
        QTest::newRow("absent, default false") << QVariant() << false << false;
        QTest::newRow("stored false") << QVariant(false) << true << false;
        QTest::newRow("stored true") << QVariant(true) << false << true;
        // Texts as an edited file holds them: the usual spellings count, anything else is the default.
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << true << false;
        QTest::newRow("text TRUE") << QVariant(QStringLiteral("TRUE")) << false << true;
        QTest::newRow("garbage, default true") << QVariant(QStringLiteral("maybe")) << true << true;
        QTest::newRow("garbage, default false") << QVariant(QStringLiteral("maybe")) << false << false;
    }
    void readsTheStoreOrTheDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        if (stored.isValid())
            Settings(Settings::UserSettings).setValue(kKey, stored);
        // The value object is built after the write, so its first getValue already sees the stored
        // value.
        SettingsValueBool value(Settings::UserSettings, kKey, QVariant(defaultValue), nullptr);
        QCOMPARE(value.getValue(), expected);
    }

    // Two value objects watch one key. A write through one is not signalled back to it, but
    // reaches the other exactly once with the new value.
    void ownWritesAreNotEchoedOthersAreReportedOnce()
    {
        SettingsValueBool mine(Settings::UserSettings, kKey, QVariant(true), nullptr);
        SettingsValueBool theirs(Settings::UserSettings, kKey, QVariant(true), nullptr);
        QSignalSpy mineSpy(&mine, &SettingsValueBool::valueChanged);
        QSignalSpy theirsSpy(&theirs, &SettingsValueBool::valueChanged);

        // The stored value changes from the default true to false.
        mine.setValue(false);
        QCOMPARE(mineSpy.count(), 0);
        QCOMPARE(theirsSpy.count(), 1);
        QCOMPARE(theirsSpy.last().at(0).toBool(), false);
        QCOMPARE(Settings(Settings::UserSettings).value(kKey).toBool(), false);

        mine.setValue(false); // unchanged: nobody hears of it
        QCOMPARE(theirsSpy.count(), 1);

        Settings(Settings::UserSettings).setValue(kKey, true); // a writer that is no value object
        // A plain Settings write reaches both objects: mine goes from 0 to 1 report and theirs
        // from 1 to 2.
        QCOMPARE(mineSpy.count(), 1);
        QCOMPARE(mineSpy.last().at(0).toBool(), true);
        QCOMPARE(theirsSpy.count(), 2);
        QVERIFY(mine.getValue());
    }

    void otherKeysAndStoresAreIgnored()
    {
        SettingsValueBool value(Settings::UserSettings, kKey, QVariant(true), nullptr);
        QSignalSpy spy(&value, &SettingsValueBool::valueChanged);
        // The key here only extends kKey, and the next write goes to another store. Matching is
        // therefore by exact key and by store type.
        Settings(Settings::UserSettings).setValue(kKey + QStringLiteral("Other"), false);
        Settings(Settings::ConfRoomSettings).setValue(kKey, false);
        QCOMPARE(spy.count(), 0);
        QVERIFY(value.getValue());
    }

    void storesSharingAFileShareTheKey()
    {
        // The application store and the proxy store are one file.
        SettingsValueBool value(Settings::ApplicationSettings, QStringLiteral("proxy/useSystem"), QVariant(false),
                                nullptr);
        QSignalSpy spy(&value, &SettingsValueBool::valueChanged);
        // The object watches ApplicationSettings but the write goes to ProxySettings. It is still
        // reported because both types resolve to one file.
        Settings(Settings::ProxySettings).setValue(QStringLiteral("proxy/useSystem"), true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(value.getValue());
    }

    // Removing either the key or its parent group drops the stored false. The value object then
    // reports once and falls back to its default true.
    void removingTheKeyOrItsGroupFallsBackToTheDefault_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("key") << kKey;
        QTest::newRow("group") << QStringLiteral("settings/confirmations");
    }
    void removingTheKeyOrItsGroupFallsBackToTheDefault()
    {
        QFETCH(QString, removed);
        Settings(Settings::UserSettings).setValue(kKey, false);
        SettingsValueBool value(Settings::UserSettings, kKey, QVariant(true), nullptr);
        QSignalSpy spy(&value, &SettingsValueBool::valueChanged);
        Settings(Settings::UserSettings).remove(removed);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toBool(), true);
        QVERIFY(value.getValue());
    }

    void integersTravelAsText()
    {
        const QString key = QStringLiteral("settings/highlightToCall/shortcut");
        // The default is a boolean, yet the value is read and reported as text.
        SettingsValueInt mine(Settings::UserSettings, key, QVariant(false), nullptr);
        QCOMPARE(mine.getValue(), QStringLiteral("0")); // a boolean default stands for 0
        SettingsValueInt theirs(Settings::UserSettings, key, QVariant(false), nullptr);
        QSignalSpy mineSpy(&mine, &SettingsValueInt::valueChanged);
        QSignalSpy theirsSpy(&theirs, &SettingsValueInt::valueChanged);

        // A non-numeric text is stored and passed on unchanged, so it reaches theirs exactly as
        // written.
        mine.setValue(QStringLiteral("Ctrl+Alt+1"));
        QCOMPARE(mineSpy.count(), 0);
        QCOMPARE(theirsSpy.count(), 1);
        QCOMPARE(theirsSpy.last().at(0).toString(), QStringLiteral("Ctrl+Alt+1"));
        QCOMPARE(theirs.getValue(), QStringLiteral("Ctrl+Alt+1"));

        // Now theirs writes: mine reports once, and getIntValue converts the text "3" to the
        // integer 3.
        theirs.setValue(QStringLiteral("3"));
        QCOMPARE(mineSpy.count(), 1);
        QCOMPARE(mine.getIntValue(), 3);
    }
};

HARNESS_TEST_MAIN(TestOrbicSettingsValue)
#include "tst_orbic_settings_value.moc"
