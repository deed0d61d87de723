// The team alert of the busy-lamp field over the monitored lines of a simulated session: when a ringing line sounds
// it, what keeps it quiet (the switches, the own incoming ringer), what stops it, and what the window is told.

#include <harness/test_case.h>

#include "core_fixture.h"

#include "Utils/blf_call_alerting_handler.h"
#include "Utils/sounds_player.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Settings.h>

#include <QAbstractItemModel>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using CoreFixture::Session;
using Orbic::Contacts::IContact;
using Orbic::Testing::Driver;
using Utils::BlfCallAlertHandler;

namespace {

const int KLena = 21;
const int KMilo = 22;

void setFlag(const char* key, bool on)
{
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QString::fromLatin1(key), on);
}

IContact* addLine(const Session& core, int id, const QString& name, int state)
{
    return Driver::addContact(core.store(), QJsonObject{{"id", id},
                                                        {"displayName", name},
                                                        {"work", QString::number(4000 + id)},
                                                        {"lineNumber", QString::number(3000 + id)},
                                                        {"blfState", state}});
}

} // namespace

class TestBlfCallAlertHandler : public Harness::TestCase
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_core;
    QAbstractItemModel* m_model = nullptr;
    std::unique_ptr<BlfCallAlertHandler> m_handler;

    // Two lines, both available, watched by a handler with the switches as stored now.
    void makeHandler()
    {
        m_core = std::make_unique<Session>();
        QVERIFY(addLine(*m_core, KLena, QStringLiteral("Lena Line"), IContact::BlfAvailable));
        QVERIFY(addLine(*m_core, KMilo, QStringLiteral("Milo Moss"), IContact::BlfAvailable));
        m_model = m_core->store()->getModel(Orbic::Contacts::Contacts::BlfModel);
        m_handler = std::make_unique<BlfCallAlertHandler>(m_model, nullptr);
        m_handler->initialize();
        m_handler->preferencesChanged();
    }

    IContact* line(int id) const { return m_core->contact(id); }

private slots:
    void cleanup()
    {
        m_handler.reset();
        m_core.reset();
        Harness::TestCase::cleanup();
    }

    void alertTable_data()
    {
        QTest::addColumn<bool>("playAlert");
        QTest::addColumn<bool>("showWindow");
        QTest::addColumn<bool>("openWhenRings");
        QTest::addColumn<bool>("ownRingerPlaying");
        QTest::addColumn<int>("sounds");
        QTest::addColumn<int>("soundsAfterRinger");

        QTest::newRow("ringing, all switched on") << true << true << true << false << 1 << 1;
        QTest::newRow("alert switched off") << false << true << true << false << 0 << 0;
        QTest::newRow("window neither shown nor opened by a ringing line") << true << false << false << false << 0 << 0;
        QTest::newRow("window hidden but opened by a ringing line") << true << false << true << false << 1 << 1;
        QTest::newRow("own ringer playing: quiet, then the alert once") << true << true << true << true << 0 << 1;
        QTest::newRow("own ringer playing with the alert off") << false << true << true << true << 0 << 0;
    }

    // A line that starts to ring sounds the alert once, unless the switches or the own ringer keep it quiet; the
    // window hears of the ringing line in every case.
    void alertTable()
    {
        QFETCH(bool, playAlert);
        QFETCH(bool, showWindow);
        QFETCH(bool, openWhenRings);
        QFETCH(bool, ownRingerPlaying);
        QFETCH(int, sounds);
        QFETCH(int, soundsAfterRinger);
        setFlag("settings/playRediVavezodedAlert", playAlert);
        setFlag("settings/showRediVavezodedWindow", showWindow);
        setFlag("settings/openRediVavezodedWindowWhenLineRings", openWhenRings);
        makeHandler();
        QCOMPARE(m_handler->isPlayAlertEnabled(), playAlert && (showWindow || openWhenRings));
        QSignalSpy played(m_handler->player(), &Utils::Sounds::TemporaryFilePlayer::playStarted);
        QSignalSpy alerts(m_handler.get(), &BlfCallAlertHandler::blfAlert);
        if (ownRingerPlaying)
            QVERIFY(QMetaObject::invokeMethod(m_handler.get(), "incomingCallRingerPlaying"));

        QVERIFY(Driver::setBlfState(line(KLena), IContact::BlfIncomingCall));
        QCOMPARE(played.count(), sounds);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last().first().toBool(), true);
        QCOMPARE(m_handler->recordedState(KLena), int(IContact::BlfIncomingCall));

        if (ownRingerPlaying)
            QVERIFY(QMetaObject::invokeMethod(m_handler.get(), "incomingCallRingerStopped"));
        QCOMPARE(played.count(), soundsAfterRinger);
        // The alert plays once per notice: it never repeats by itself.
        QCOMPARE(m_handler->player()->loops(), 1);
    }

    // What stops the alert: the own ringer starting, a change of another line that does not ring (while the first
    // still rings), the ringing line being answered; the window is told whether any line still rings.
    void whatStopsTheAlert()
    {
        makeHandler();
        QSignalSpy played(m_handler->player(), &Utils::Sounds::TemporaryFilePlayer::playStarted);
        QSignalSpy alerts(m_handler.get(), &BlfCallAlertHandler::blfAlert);
        QVERIFY(Driver::setBlfState(line(KLena), IContact::BlfIncomingCall));
        QCOMPARE(played.count(), 1);

        log().clear();
        QVERIFY(QMetaObject::invokeMethod(m_handler.get(), "incomingCallRingerPlaying"));
        QVERIFY(log().contains(QStringLiteral("Stopping to play alert")));
        QVERIFY(QMetaObject::invokeMethod(m_handler.get(), "incomingCallRingerStopped"));
        QCOMPARE(played.count(), 2);

        log().clear();
        QVERIFY(Driver::setBlfState(line(KMilo), IContact::BlfBusyInCall));
        QVERIFY(log().contains(QStringLiteral("Calling stopPlayingAlert()")));
        QCOMPARE(alerts.last().first().toBool(), true);

        QVERIFY(Driver::setBlfState(line(KLena), IContact::BlfBusyInCall));
        QCOMPARE(alerts.last().first().toBool(), false);

        // No line rings: the ringer stopping only stops the (silent) alert.
        log().clear();
        QVERIFY(QMetaObject::invokeMethod(m_handler.get(), "incomingCallRingerStopped"));
        QVERIFY(log().contains(QStringLiteral("Calling stopPlayingAlert()")));
        QCOMPARE(played.count(), 2);
    }

    // Lines the service reports after the window was made are watched too, each once, however often the handler
    // looks at the model again.
    void laterLinesAreWatchedOnce()
    {
        makeHandler();
        m_handler->initialize();
        QCOMPARE(m_handler->recordedLineCount(), 2);
        IContact* late = addLine(*m_core, 23, QStringLiteral("Nia North"), IContact::BlfAvailable);
        QVERIFY(late);
        QCOMPARE(m_handler->recordedLineCount(), 3);
        QSignalSpy alerts(m_handler.get(), &BlfCallAlertHandler::blfAlert);
        QVERIFY(Driver::setBlfState(late, IContact::BlfIncomingCall));
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last().first().toBool(), true);
    }

    // Fifty lines ringing at once: each ring is one notice of a sound that plays once; when the last line stops
    // ringing the alert is stopped and the window told that none rings.
    void fiftyLinesRingingAtOnce()
    {
        makeHandler();
        QList<IContact*> lines;
        for (int i = 0; i < 50; ++i)
            lines << addLine(*m_core, 100 + i, QStringLiteral("Line %1").arg(i), IContact::BlfAvailable);
        QCOMPARE(m_handler->recordedLineCount(), 52);
        QSignalSpy alerts(m_handler.get(), &BlfCallAlertHandler::blfAlert);
        for (IContact* contact : qAsConst(lines))
            QVERIFY(Driver::setBlfState(contact, IContact::BlfIncomingCall));
        QCOMPARE(alerts.count(), 50);
        QCOMPARE(m_handler->player()->loops(), 1);
        for (IContact* contact : qAsConst(lines))
            QVERIFY(Driver::setBlfState(contact, IContact::BlfAvailable));
        QCOMPARE(alerts.last().first().toBool(), false);
        for (int i = 0; i < alerts.count() - 1; ++i)
            QVERIFY(alerts.at(i).first().toBool());
    }

    // The alert's sound: the team default of the ring-signal list, stored once; a sound chosen in the preferences
    // is taken at the next preferences notice.
    void alertSound()
    {
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        settings.remove(QStringLiteral("settings/sounds/defaultRediVavezoded"));
        makeHandler();
        QCOMPARE(m_handler->player()->file(), QStringLiteral(":/sounds/digital2.wav"));
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings)
                     .value(QStringLiteral("settings/sounds/defaultRediVavezoded"))
                     .toString(),
                 QStringLiteral(":/sounds/digital2.wav"));
        Orbic::Settings(Orbic::Settings::UserSettings)
            .setValue(QStringLiteral("settings/sounds/defaultRediVavezoded"), QStringLiteral(":/sounds/moog.wav"));
        QCOMPARE(m_handler->player()->file(), QStringLiteral(":/sounds/digital2.wav"));
        m_handler->preferencesChanged();
        QCOMPARE(m_handler->player()->file(), QStringLiteral(":/sounds/moog.wav"));
    }

    // Without a model nothing is watched and no player is made; a sender that is no contact is ignored.
    void missingParts()
    {
        BlfCallAlertHandler handler(nullptr, nullptr);
        handler.initialize();
        QVERIFY(!handler.player());
        QSignalSpy alerts(&handler, &BlfCallAlertHandler::blfAlert);
        QVERIFY(QMetaObject::invokeMethod(&handler, "onBlfStateChanged"));
        QCOMPARE(alerts.count(), 0);
        handler.checkPlayingAlert(-1);
        handler.stopPlayingAlert();
    }
};

HARNESS_TEST_MAIN(TestBlfCallAlertHandler)
#include "tst_blf_call_alert_handler.moc"
