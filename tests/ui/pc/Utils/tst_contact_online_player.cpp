// The contact online and offline sounds over the contact store of a simulated session: when a change sounds, how
// often, and what the setting that switches the sound does.

#include <harness/test_case.h>

#include "core_fixture.h"

#include "Utils/contact_online_player.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Settings.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>
#include <memory>

using CoreFixture::Session;
using Orbic::Testing::Driver;
using Utils::ContactNotification::ContactOfflinePlayer;
using Utils::ContactNotification::ContactOnlinePlayer;
using Utils::ContactNotification::ContactPlayer;

namespace {

// One presence state per contact, all reported to the lists in a single update.
void setPresencesAtOnce(const Session& core, const QList<QPair<int, int>>& states)
{
    // While the store's signals are blocked, any notification it would send for each single change
    // is held back; the one contactListChanged afterwards makes the players see all the listed
    // changes in one update.
    core.store()->blockSignals(true);
    for (const auto& state : states)
        Driver::setPresenceState(core.contact(state.first), state.second);
    core.store()->blockSignals(false);
    Driver::emitSignal(core.store(), "contactListChanged()");
}

using Step = std::function<void(const Session&)>;

// The step captures the id and state by value, so it can run after this call has returned, once
// the row's session exists.
Step presence(int contactId, int state)
{
    return [contactId, state](const Session& core) { Driver::setPresenceState(core.contact(contactId), state); };
}

} // namespace

// Declaring Step as a metatype lets QList<Step> serve as a column type of the data-driven rows.
Q_DECLARE_METATYPE(Step)

class TestContactOnlinePlayer : public Harness::TestCase
{
    Q_OBJECT

private:
    // The steps of a row and the number of sounds they make, for either player.
    void addRows()
    {
        // Both data functions share these rows; the online test reads only the online count and
        // the offline test only the offline count.
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("onlineSounds");
        QTest::addColumn<int>("offlineSounds");
        using namespace CoreFixture;
        // Cy starts offline (2); Ann (12), Ben (4), Dora (9) and Finn (12) start online.
        QTest::newRow("one contact comes online") << QList<Step>{presence(Cy, 12)} << 1 << 0;
        QTest::newRow("one contact goes offline") << QList<Step>{presence(Ann, 2)} << 0 << 1;
        // Ann moving to 7 and Ben to 19 must make no sound for either player, so the row needs
        // both values to count as online.
        QTest::newRow("a change among online states") << QList<Step>{presence(Ann, 7), presence(Ben, 19)} << 0 << 0;
        // Dora moving to 1 is expected to sound only for the offline player.
        QTest::newRow("pending is offline") << QList<Step>{presence(Dora, 1)} << 0 << 1;
        // Every crossing sounds once: Cy going online, offline and online again gives two online
        // sounds and one offline sound.
        QTest::newRow("online, offline, online again")
            << QList<Step>{presence(Cy, 12), presence(Cy, 2), presence(Cy, 12)} << 2 << 1;
        // Two batched updates with contacts moving both ways; over both updates the row expects
        // two sounds of each kind.
        QTest::newRow("three at once") << QList<Step>{[](const Session& core) {
            setPresencesAtOnce(core, {{Cy, 12}, {Ann, 2}, {Dora, 3}});
            setPresencesAtOnce(core, {{Ann, 12}, {Dora, 12}, {Finn, 2}});
        }} << 2 << 2;
        QTest::newRow("contact added online") << QList<Step>{[](const Session& core) {
            Driver::addContact(core.store(), QJsonObject{{"id", 21}, {"displayName", "Gus Green"},
                                                         {"jid", "gus@halvor.example"}, {"presence", 12}});
        }} << 1 << 0;
        // A contact that arrives already offline has no crossing to report, so neither player
        // sounds.
        QTest::newRow("contact added offline") << QList<Step>{[](const Session& core) {
            Driver::addContact(core.store(), QJsonObject{{"id", 21}, {"displayName", "Gus Green"},
                                                         {"jid", "gus@halvor.example"}, {"presence", 2}});
        }} << 0 << 0;
        // Ann starts online and Cy offline, yet the row expects two offline sounds, one for each
        // removed contact.
        QTest::newRow("contacts removed") << QList<Step>{[](const Session& core) {
            Driver::removeContact(core.store(), Ann);
            Driver::removeContact(core.store(), Cy);
        }} << 0 << 2;
        // Removing the presence data and signalling the list must not sound, so a contact without
        // presence is not counted as gone offline.
        QTest::newRow("contact without presence data") << QList<Step>{[](const Session& core) {
            Driver::removePresenceData(core.contact(Ann));
            Driver::emitSignal(core.store(), "contactListChanged()");
        }} << 0 << 0;
    }

    // The spy exists before the steps run and counts playStarted without waiting, so only sounds
    // started while the steps run are counted.
    int soundsOf(ContactPlayer& player, const QList<Step>& steps, const Session& core)
    {
        QSignalSpy sounds(player.player(), &Utils::Sounds::TemporaryFilePlayer::playStarted);
        for (const Step& step : steps)
            step(core);
        return sounds.count();
    }

private slots:
    void contactsOnlineAtTheStartMakeNoSound()
    {
        Session core;
        ContactOnlinePlayer player(core.manager->contactsManager());
        QVERIFY(player.model());
        // The tester watches every change of the player's model from here on and fails the test
        // through QtTest when the model breaks its contract.
        QAbstractItemModelTester tester(player.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        using namespace CoreFixture;
        // The search result has no presence and is not a stored contact.
        const QMap<int, bool> expected{{Ann, true}, {Ben, true}, {Cy, false}, {Dora, true}, {Finn, true}};
        // The states are read from the list at construction without playing anything, which the
        // idle player below confirms.
        QCOMPARE(player.states(), expected);
        QVERIFY(player.player()->isIdle());
        QCOMPARE(player.player()->file(), QStringLiteral(":/sounds/contact_online.wav"));
        // This settings key is the one that switchedOffBySetting turns off.
        QCOMPARE(player.player()->settingsKey(), QStringLiteral("settings/sounds/contactOnlineEnabled"));
    }

    void onlineSounds_data() { addRows(); }
    void onlineSounds()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(int, onlineSounds);
        Session core;
        ContactOnlinePlayer player(core.manager->contactsManager());
        QAbstractItemModelTester tester(player.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(soundsOf(player, steps, core), onlineSounds);
    }

    void offlineSounds_data() { addRows(); }
    void offlineSounds()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(int, offlineSounds);
        Session core;
        ContactOfflinePlayer player(core.manager->contactsManager());
        QAbstractItemModelTester tester(player.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The offline player uses its own sound file but the same rows as the online player.
        QCOMPARE(player.player()->file(), QStringLiteral(":/sounds/contact_offline.wav"));
        QCOMPARE(soundsOf(player, steps, core), offlineSounds);
    }

    void switchedOffBySetting()
    {
        Session core;
        using namespace CoreFixture;
        ContactOnlinePlayer player(core.manager->contactsManager());
        // With the setting off, Cy coming online plays nothing, yet the next check shows Cy's
        // state recorded as online.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/sounds/contactOnlineEnabled"), false);
        QCOMPARE(soundsOf(player, {presence(Cy, 12)}, core), 0);
        // The states follow the list all the same: going offline and online again sounds once the setting is back.
        QCOMPARE(player.states().value(Cy), true);
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/sounds/contactOnlineEnabled"), true);
        // Cy is set to 12 again: there is no change from the kept state, so no sound; then going
        // offline (2) and back to 9 gives one online sound.
        QCOMPARE(soundsOf(player, {presence(Cy, 12)}, core), 0);
        QCOMPARE(soundsOf(player, {presence(Cy, 2), presence(Cy, 9)}, core), 1);
    }

    void removedContactsAreForgotten()
    {
        Session core;
        using namespace CoreFixture;
        ContactOnlinePlayer player(core.manager->contactsManager());
        QVERIFY(Driver::removeContact(core.store(), Ann));
        // A removed contact leaves the states map at once.
        QVERIFY(!player.states().contains(Ann));
    }

    void withoutContactStore()
    {
        // Without a contact store there is no model and no state, and construction still succeeds.
        ContactOnlinePlayer player(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>(nullptr));
        QVERIFY(!player.model());
        QVERIFY(player.states().isEmpty());
    }
};

HARNESS_TEST_MAIN(TestContactOnlinePlayer)
#include "tst_contact_online_player.moc"
