// The provider's data named by ORBIC_DATA_FILE (set for this suite by CTest) replaces the built-in data,
// including the texts the settings store reads when the library loads.

#include "orbic_test_support.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/VuDevo/Controller.h>

#include <harness/test_case.h>

#include <QSignalSpy>
#include <QTest>

using Orbic::Testing::Driver;

class TestOrbicDataFile : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

public:
    // The other suites here use the base's default constructor; this one passes false to it
    // explicitly.
    TestOrbicDataFile()
        : OrbicTest::OrbicTestCase(false)
    {
    }

private slots:
    // Stops the suite at the start when the variable is unset, so the later checks never compare
    // the file's expected values against built-in data.
    void initTestCase() { QVERIFY2(!qEnvironmentVariableIsEmpty("ORBIC_DATA_FILE"), "run this suite through CTest"); }
    void textsOfTheSettingsStore()
    {
        // These constants take their values when the library loads, so the file has to be in place
        // before the process starts; an empty entry in the file leaves the value empty (see the
        // check on KDefaultDmUrl).
        QCOMPARE(Orbic::Settings::KHelpFileUrl, QStringLiteral("https://help.other.example/client"));
        QCOMPARE(Orbic::Settings::KForgotPasswordUrl, QStringLiteral("https://help.other.example/password"));
        QVERIFY(Orbic::Settings::KDefaultDmUrl.isEmpty());
    }

    void dataSurvivesADriverReset()
    {
        QCOMPARE(Driver::data().value(QStringLiteral("defaultDomain")).toString(), QStringLiteral("other.example"));
        // The read message must already appear exactly twice before any reset.
        QVERIFY(log().contains(QStringLiteral("Simulated provider data read from"), 2));
        // The reset must not bring back the built-in data: the file's domain is expected again
        // right after it.
        Driver::reset();
        QCOMPARE(Driver::data().value(QStringLiteral("defaultDomain")).toString(), QStringLiteral("other.example"));
    }

    void accountsStatesAndSubSessionsOfTheFile()
    {
        // The file's own delays are zero: no driver setting is needed.
        OrbicTest::Fixture f;
        // Config key 441 already reads the file's value before initialize and sign-in.
        QCOMPARE(f.client->getConfig()->value(441).toString(), QStringLiteral("disabled"));
        QVERIFY(f.initialize());
        QSignalSpy states(f.client.get(), &Orbic::Client::sessionStateChange);
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin(QStringLiteral("tester"), QStringLiteral("secret")));
        QVERIFY(Harness::waitForSignals(opened));
        // Sign-in raises exactly two state changes; the second argument of the first one is 3.
        QCOMPARE(states.count(), 2);
        QCOMPARE(states.at(0).at(1).toInt(), 3);
        Orbic::Sessions::SessionManagerBase* session = f.client->currentSession();
        QCOMPARE(session->value(0), QVariant(true));
        QCOMPARE(session->value(152), QVariant(false));
        // Key 7 has no value in the file, so the session returns an invalid QVariant rather than a
        // default.
        QVERIFY(!session->value(7).isValid());

        QVERIFY(session->sipSession()->isEnabled());
        QVERIFY(!session->xmppSession()->isEnabled());
        QVERIFY(!session->vexaSession()->isEnabled());
        // QTRY is needed because the SIP sub-session connects after sign-in returns, while the
        // disabled XMPP one stays in None.
        QTRY_COMPARE(session->sipSession()->getState(), Orbic::Sessions::SubSession::Connected);
        QCOMPARE(session->sipSession()->currentHost(), QStringLiteral("sip.other.example"));
        QCOMPARE(session->xmppSession()->getState(), Orbic::Sessions::SubSession::None);
        QVERIFY(!session->vudevoController()->isReady());
    }
};

HARNESS_TEST_MAIN(TestOrbicDataFile)
#include "tst_orbic_datafile.moc"
