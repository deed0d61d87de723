// The sound players over the core stand-in's media engine: which file each plays and how, the settings that switch
// them, the ring signals they take as defaults, the ringer's switch to the call-waiting sound, and the preview pool.

#include <harness/test_case.h>

#include "Utils/sounds_player.h"

#include <Orbic/Settings.h>
#include <Orbic/Testing/CommsDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QPointer>

#include <memory>

using Orbic::Testing::CommsDriver;
using Orbic::Testing::Driver;
using namespace Utils::Sounds;

namespace {

// Tests the Utils::Sounds players against the test core's media engine, observed through the play
// calls the driver records and the sounds CommsDriver reports as playing or repeating. Each test
// starts with a reset driver, an empty preview pool and the four sound settings removed, so
// defaults are written afresh and no player from an earlier test is still alive. starts() lists
// every play request as a path and repeat pair, and start() builds one such pair to compare
// against. The ringer's switch between ringing and call-waiting sounds goes through its
// onPreferencesChanged slot.
Orbic::Settings userSettings()
{
    return Orbic::Settings(Orbic::Settings::UserSettings);
}

// The starts the media engine was asked for: {path, repeat} each.
QList<QVariantList> starts()
{
    QList<QVariantList> result;
    // Every recorded play request in call order. The driver reset in init makes this list start
    // empty in each test.
    for (const Orbic::Testing::Call& call : Driver::calls(QStringLiteral("Orbic::MediaEngine::FilePlayer::play")))
        result.append(call.args);
    return result;
}

QVariantList start(const QString& path, bool repeat)
{
    // Same shape as a recorded call's arguments, so the lists compare directly.
    return {path, repeat};
}

} // namespace

class TestSoundsPlayer : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init()
    {
        Harness::TestCase::init();
        Driver::reset();
        // The pool is emptied before each test as well as after it, so a preview left by a failed
        // test cannot appear in the playing list.
        deletePooledPlayers();
        // With these removed, every test sees the default files and the enabled switches, whatever
        // an earlier test stored.
        for (const char* key : {"settings/sounds/defaultRinger", "settings/sounds/defaultRediVavezoded",
                                "settings/sounds/incomingMessageEnabled", "settings/sounds/incomingCallEnabled"})
            userSettings().remove(QLatin1String(key));
    }
    void cleanup()
    {
        deletePooledPlayers();
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    void defaultsComeFromTheRingSignals()
    {
        {
            // Both players are destroyed at the end of this block. The settings checked after it
            // show what they wrote.
            IncomingCallPlayer ringer(nullptr);
            BlfRingPlayer alert(nullptr);
            QCOMPARE(ringer.file(), QStringLiteral(":/sounds/ringing.wav"));
            QCOMPARE(alert.file(), QStringLiteral(":/sounds/digital2.wav"));
        }
        // A player created with no stored choice writes its default file into the settings.
        QCOMPARE(userSettings().value(QStringLiteral("settings/sounds/defaultRinger")).toString(),
                 QStringLiteral(":/sounds/ringing.wav"));
        QCOMPARE(userSettings().value(QStringLiteral("settings/sounds/defaultRediVavezoded")).toString(),
                 QStringLiteral(":/sounds/digital2.wav"));
        // A stored choice is read back and kept.
        userSettings().setValue(QStringLiteral("settings/sounds/defaultRinger"), QStringLiteral(":/sounds/moog.wav"));
        // A stored file takes precedence over the default and is not overwritten.
        IncomingCallPlayer again(nullptr);
        QCOMPARE(again.file(), QStringLiteral(":/sounds/moog.wav"));
        QCOMPARE(userSettings().value(QStringLiteral("settings/sounds/defaultRinger")).toString(),
                 QStringLiteral(":/sounds/moog.wav"));
    }

    void loopsDecideTheRepeat()
    {
        TemporaryFilePlayer player(QStringLiteral(":/sounds/calling.wav"), nullptr);
        QVERIFY(player.isIdle());
        player.play();
        // Loops set while the sound is playing: -1 asks for repeating, but the sound already
        // running keeps its single play.
        player.setLoops(-1);
        QVERIFY(!player.isIdle());
        // The change waits for the next start.
        QCOMPARE(starts(), (QList<QVariantList>{start(QStringLiteral(":/sounds/calling.wav"), false)}));
        player.play();
        // The next play sends repeat as true, and the engine lists the sound as repeating.
        QCOMPARE(starts().last(), start(QStringLiteral(":/sounds/calling.wav"), true));
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{QStringLiteral(":/sounds/calling.wav")});
        player.stop();
        QVERIFY(player.isIdle());
        // Stopping leaves nothing playing in the engine.
        QVERIFY(CommsDriver::playingSounds().isEmpty());

        // Played once, the sound comes to its end by itself.
        player.setLoops(1);
        player.play();
        QVERIFY(!player.isIdle());
        // Waits up to 5000 ms for the single play to end by itself.
        QTRY_VERIFY_WITH_TIMEOUT(player.isIdle(), 5000);
    }

    void switchedBySetting()
    {
        IncomingMessagePlayer player(nullptr);
        QCOMPARE(player.file(), QStringLiteral(":/sounds/incoming_message.wav"));
        // The setting is changed after the player was built and still silences the next play, so
        // no new player is needed for it to take effect.
        userSettings().setValue(QStringLiteral("settings/sounds/incomingMessageEnabled"), false);
        player.play();
        QVERIFY(starts().isEmpty());
        // Being switched off is not treated as a playback error.
        QVERIFY(log().records().isEmpty() || !log().contains(QStringLiteral("Error playing audio")));
        userSettings().setValue(QStringLiteral("settings/sounds/incomingMessageEnabled"), true);
        player.play();
        QCOMPARE(starts(), (QList<QVariantList>{start(QStringLiteral(":/sounds/incoming_message.wav"), false)}));
    }

    void ringerSwitchesToCallWaitingAndKeepsRinging()
    {
        IncomingCallPlayer ringer(nullptr);
        ringer.setLoops(-1);
        ringer.play();
        // The slot is called by name through the meta-object. Passing true while ringing moves the
        // ringer to the call-waiting file.
        QMetaObject::invokeMethod(&ringer, "onPreferencesChanged", Q_ARG(bool, true));
        QCOMPARE(ringer.file(), QStringLiteral(":/sounds/call_waiting.wav"));
        // A ringing call never falls silent because the other call began or ended.
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{QStringLiteral(":/sounds/call_waiting.wav")});
        // Counts the file players created so far, to show that a repeated switch creates none.
        const int made = Driver::calls(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::createFilePlayer")).size();
        QMetaObject::invokeMethod(&ringer, "onPreferencesChanged", Q_ARG(bool, true));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::MediaEngine::IMediaHandlerAudio::createFilePlayer")).size(), made);

        QMetaObject::invokeMethod(&ringer, "onPreferencesChanged", Q_ARG(bool, false));
        QCOMPARE(ringer.file(), QStringLiteral(":/sounds/ringing.wav"));
        // Switching back restores the ringing file, still repeating.
        QCOMPARE(CommsDriver::repeatingSounds(), QStringList{QStringLiteral(":/sounds/ringing.wav")});

        // A silent ringer takes the new sound and stays silent.
        ringer.stop();
        QMetaObject::invokeMethod(&ringer, "onPreferencesChanged", Q_ARG(bool, true));
        // Switching while stopped changes the file but starts nothing.
        QVERIFY(CommsDriver::playingSounds().isEmpty());
    }

    void previewPoolWithStopOthers()
    {
        QObject owner;
        // With true as the third argument, each new preview ends the ones before it. The QPointers
        // show whether the earlier players still exist.
        QPointer<TemporaryFilePlayer> first = playFile(QStringLiteral(":/sounds/moog.wav"), &owner, true);
        QPointer<TemporaryFilePlayer> second = playFile(QStringLiteral(":/sounds/tune.wav"), &owner, true);
        QPointer<TemporaryFilePlayer> third = playFile(QStringLiteral(":/sounds/phone.wav"), &owner, true);
        // The earlier previews are deleted, not just stopped.
        QVERIFY(!first);
        QVERIFY(!second);
        QVERIFY(third);
        QCOMPARE(CommsDriver::playingSounds(), QStringList{QStringLiteral(":/sounds/phone.wav")});
        // An empty path gives no player.
        QVERIFY(!playFile(QString(), &owner, true));
    }

    void previewPoolReusesFinishedSlots()
    {
        auto owner = std::make_unique<QObject>();
        // With false, previews play side by side.
        QPointer<TemporaryFilePlayer> first = playFile(QStringLiteral(":/sounds/moog.wav"), owner.get(), false);
        QPointer<TemporaryFilePlayer> second = playFile(QStringLiteral(":/sounds/tune.wav"), owner.get(), false);
        QVERIFY(first && second);
        QCOMPARE(CommsDriver::playingSounds().size(), 2);
        // Both finished: the next preview takes the first slot, and the finished player there goes.
        QCOMPARE(CommsDriver::finishSounds(), 2);
        QPointer<TemporaryFilePlayer> third = playFile(QStringLiteral(":/sounds/phone.wav"), owner.get(), false);
        // The player in the reused slot is deleted, while the second one, also finished, stays
        // until its own slot is needed.
        QVERIFY(!first);
        QVERIFY(second);
        // The owner takes its previews with it; their slots are free again and nothing dangles.
        owner.reset();
        QVERIFY(!second && !third);
        // A preview with no owner still finds a free slot.
        QPointer<TemporaryFilePlayer> fourth = playFile(QStringLiteral(":/sounds/moog.wav"), nullptr, false);
        QVERIFY(fourth);
        // Clearing the pool also deletes previews that have no owner.
        deletePooledPlayers();
        QVERIFY(!fourth);
    }

    void withoutMediaEngine()
    {
        // With no media engine, play neither starts a sound nor leaves the player busy.
        QVERIFY(CommsDriver::setMediaEngine(false));
        TemporaryFilePlayer player(QStringLiteral(":/sounds/calling.wav"), nullptr);
        player.play();
        QVERIFY(player.isIdle());
        QVERIFY(starts().isEmpty());
        // A file set once the engine is there sounds.
        QVERIFY(CommsDriver::setMediaEngine(true));
        player.play();
        // Bringing the engine back is not enough by itself: the file given before the engine
        // existed still does not play.
        QVERIFY(starts().isEmpty());
        player.setFile(QStringLiteral(":/sounds/ringing.wav"));
        player.play();
        QCOMPARE(starts(), (QList<QVariantList>{start(QStringLiteral(":/sounds/ringing.wav"), false)}));
        // An empty name keeps the sound.
        player.setFile(QString());
        QCOMPARE(player.file(), QStringLiteral(":/sounds/ringing.wav"));
    }

    void failureIsLoggedOnce()
    {
        // Every play attempt fails in the engine while this is on.
        CommsDriver::setSoundsFail(true);
        TemporaryFilePlayer player(QStringLiteral(":/sounds/calling.wav"), nullptr);
        player.play();
        // One failed play gives exactly one entry with this message.
        QCOMPARE(log().count(QStringLiteral("Error playing audio; probably no audio output device available"), 3), 1);
        QVERIFY(player.isIdle());
        CommsDriver::setSoundsFail(false);
        player.play();
        // Once sounds work again, the same player plays, so a failure does not leave it stuck.
        QVERIFY(!player.isIdle());
    }
};

// Generates main for this test class. The moc include provides the meta-object code for the
// Q_OBJECT class in this .cpp.
HARNESS_TEST_MAIN(TestSoundsPlayer)
#include "tst_sounds_player.moc"
