/*
 * Checks that the preferences watcher merges a burst of settings writes into one
 * preferencesChanged signal, sent only after the writes return, and that a later single write
 * gives one more. It also checks that calling qualityDetectionEnabled emits dynamicProfileEnabled
 * once, at once. Application settings are pointed at the test's data directory first, so the
 * writes land there.
 */
#include <harness/test_case.h>

#include "preferences_watcher.h"

#include <Orbic/Settings.h>

class TestPreferencesWatcher : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void burstOfWritesGivesOneSignal()
    {
        Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir());
        QObject owner;
        Preferences::Watcher* watcher = Preferences::Watcher::create(&owner);
        QSignalSpy spy(watcher, &Preferences::Watcher::preferencesChanged);

        Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
        settings.setValue(QStringLiteral("contactlist/sort"), QStringLiteral("first name"));
        settings.setValue(QStringLiteral("contactlist/showStatus"), true);
        settings.setValue(QStringLiteral("settings/loggingenabled"), false);
        QCOMPARE(spy.count(), 0); // never inside the writes
        QVERIFY(Harness::waitForSignals(spy, 1));
        // The two extra rounds of events give a late second signal the chance to arrive. A count
        // of one then shows that the three writes were merged.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);

        settings.setValue(QStringLiteral("contactlist/sort"), QStringLiteral("last name"));
        QVERIFY(Harness::waitForSignals(spy, 2));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 2);
    }

    void qualityDetection()
    {
        QObject owner;
        Preferences::Watcher* watcher = Preferences::Watcher::create(&owner);
        QSignalSpy spy(watcher, &Preferences::Watcher::dynamicProfileEnabled);
        watcher->qualityDetectionEnabled();
        // No wait is made, so the signal must be emitted inside the call.
        QCOMPARE(spy.count(), 1);
    }
};

HARNESS_TEST_MAIN(TestPreferencesWatcher)
#include "tst_preferences_watcher.moc"
