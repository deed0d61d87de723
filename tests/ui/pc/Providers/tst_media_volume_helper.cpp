/*
 * Checks that Providers::MediaVolumeHelper mirrors the output volume and mute of a session's audio
 * handler, and that Providers::ProfilePictureHelper keeps the profile-photo choice in user
 * settings. Each volume test builds a fresh CoreFixture::Session and wraps its audio handler in a
 * helper. It watches the helper's change signals with QSignalSpy, because the helper reports a
 * value only once the handler echoes it back. The stored volume under "mediaVolume/volumelevel" is
 * read back after the helper is destroyed. The profile tests read and write
 * "contactlist/showProfilePhotos" directly to check both directions.
 */
#include "core_fixture.h"

#include "Providers/media_volume_helper.h"
#include "Providers/profile_picture_helper.h"

#include <harness/test_case.h>

#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Settings.h>

#include <QSignalSpy>

namespace {

// Reaches the audio handler through the session's SIP call controller; the helpers under test
// receive only this pointer, not the session.
Orbic::MediaEngine::IMediaHandlerAudio* audioOf(const CoreFixture::Session& core)
{
    return core.manager->sipCallController()->GetMediaHandlerAudio();
}

QVariant savedVolume()
{
    // Reads the stored volume fresh from application settings on each call; an invalid QVariant
    // means nothing has been saved yet.
    return Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("mediaVolume/volumelevel"));
}

} // namespace

class TstMediaVolumeHelper : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void savedVolumeIsApplied();
    void withoutSavedVolumeTheHandlerKeepsItsVolume();
    void changesComeBackThroughTheHandler();
    void volumeSavedAtTheEnd();
    void handlerGoneFirst();
    void profilePictures();
    void profilePicturesFromSettings();
};

void TstMediaVolumeHelper::savedVolumeIsApplied()
{
    CoreFixture::Session core; // the device starts at 40
    // The value is written before the helper exists so its constructor can pick it up; 35 differs
    // from the device's 40, so a signal carrying 35 proves it was applied.
    Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("mediaVolume/volumelevel"), 35);
    Providers::MediaVolumeHelper helper(audioOf(core), nullptr);
    QSignalSpy volume(&helper, &Providers::MediaVolumeHelper::systemVolumeChanged);
    // The saved value reaches the helper through the device, so the signal arrives later through
    // the event loop, not during construction.
    QVERIFY(Harness::waitForSignals(volume));
    QCOMPARE(volume.last().first().toInt(), 35);
    QCOMPARE(helper.systemVolume(), 35);
    // The Qt property must read the same as the getter, since bindings see the property.
    QCOMPARE(helper.property("systemVolume").toInt(), 35);
}

void TstMediaVolumeHelper::withoutSavedVolumeTheHandlerKeepsItsVolume()
{
    CoreFixture::Session core;
    Providers::MediaVolumeHelper helper(audioOf(core), nullptr);
    QSignalSpy volume(&helper, &Providers::MediaVolumeHelper::systemVolumeChanged);
    // A zero wait lets queued events run; with nothing saved none may arrive, and the handler's
    // own 40 stays.
    QTest::qWait(0);
    QCOMPARE(volume.count(), 0);
    QCOMPARE(helper.systemVolume(), 40);
    QCOMPARE(helper.systemMute(), false);
}

void TstMediaVolumeHelper::changesComeBackThroughTheHandler()
{
    CoreFixture::Session core;
    Providers::MediaVolumeHelper helper(audioOf(core), nullptr);
    QSignalSpy volume(&helper, &Providers::MediaVolumeHelper::systemVolumeChanged);
    QSignalSpy mute(&helper, &Providers::MediaVolumeHelper::systemMuteChanged);

    // The setter only asks the device; the getter keeps returning false until the handler reports
    // back.
    helper.setSystemMute(true);
    // Nothing until the device reports the change.
    QCOMPARE(mute.count(), 0);
    QCOMPARE(helper.systemMute(), false);
    QVERIFY(Harness::waitForSignals(mute));
    QCOMPARE(mute.last().first().toBool(), true);
    QCOMPARE(helper.systemMute(), true);

    helper.setSystemVolume(70);
    QVERIFY(Harness::waitForSignals(volume));
    QCOMPARE(volume.last().first().toInt(), 70);

    // Changes made on the device itself reach the scenes the same way.
    QVERIFY(Orbic::Testing::Driver::setOutputVolume(core.manager.get(), 15));
    QCOMPARE(volume.count(), 2);
    QCOMPARE(volume.last().first().toInt(), 15);
    // The device takes at most 100.
    helper.setSystemVolume(150);
    // Waits until the spy holds three signals (70, 15 and this one); the helper then shows 100,
    // not 150.
    QVERIFY(Harness::waitForSignals(volume, 3));
    QCOMPARE(helper.systemVolume(), 100);
}

void TstMediaVolumeHelper::volumeSavedAtTheEnd()
{
    CoreFixture::Session core;
    {
        Providers::MediaVolumeHelper helper(audioOf(core), nullptr);
        // While the helper lives nothing is stored; saving happens when it is destroyed at the end
        // of the block.
        QVERIFY(Orbic::Testing::Driver::setOutputVolume(core.manager.get(), 0));
        QVERIFY(!savedVolume().isValid());
    }
    // 0 is stored as a real value, unlike the invalid variant checked before.
    QCOMPARE(savedVolume().toInt(), 0);
    {
        Providers::MediaVolumeHelper helper(audioOf(core), nullptr);
        // A second helper on the same session overwrites the stored value when it goes away.
        QVERIFY(Orbic::Testing::Driver::setOutputVolume(core.manager.get(), 55));
    }
    QCOMPARE(savedVolume().toInt(), 55);
}

void TstMediaVolumeHelper::handlerGoneFirst()
{
    CoreFixture::Session core;
    auto helper = std::make_unique<Providers::MediaVolumeHelper>(audioOf(core), nullptr);
    QVERIFY(Orbic::Testing::Driver::setOutputVolume(core.manager.get(), 65));
    // With the handler removed, the helper reports 0 and unmuted, and the setters below have no
    // handler to reach.
    QVERIFY(Orbic::Testing::Driver::removeAudioHandler(core.manager.get()));
    QCOMPARE(helper->systemVolume(), 0);
    QCOMPARE(helper->systemMute(), false);
    helper->setSystemVolume(20);
    helper->setSystemMute(true);
    // The next session starts with the volume last heard, not silent.
    helper.reset();
    // 65 is the last volume heard before removal, not the 0 reported after it.
    QCOMPARE(savedVolume().toInt(), 65);
}

void TstMediaVolumeHelper::profilePictures()
{
    Providers::ProfilePictureHelper helper(nullptr);
    // The choice is written once at construction.
    QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/showProfilePhotos")).toBool(),
             true);
    // The getter returns an int, 1 for shown and 0 for hidden, not a bool.
    QCOMPARE(helper.showProfilePictures(), 1);
    QCOMPARE(helper.property("showProfilePictures").toInt(), 1);

    QSignalSpy changed(&helper, &Providers::ProfilePictureHelper::showProfilePicturesChanged);
    helper.setShowProfilePictures(false);
    QCOMPARE(helper.showProfilePictures(), 0);
    QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/showProfilePhotos")).toBool(),
             false);
    helper.setShowProfilePictures(true);
    // One signal per call: two calls, two signals.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/showProfilePhotos")).toBool(),
             true);
    // Setting the same value announces it again.
    helper.setShowProfilePictures(true);
    QCOMPARE(changed.count(), 3);
}

void TstMediaVolumeHelper::profilePicturesFromSettings()
{
    // Stored as false before construction; the constructor keeps that value instead of writing
    // true.
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("contactlist/showProfilePhotos"), false);
    Providers::ProfilePictureHelper helper(nullptr);
    QCOMPARE(helper.showProfilePictures(), 0);
}

HARNESS_TEST_MAIN(TstMediaVolumeHelper)
#include "tst_media_volume_helper.moc"
