// Configuration values by id, from the provider's data and from the driver, and replacing that data.

#include "orbic_test_support.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Data/FTAdapter.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <harness/test_case.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using Orbic::Testing::Driver;

// Each test builds its own local Fixture, so configuration read through one fixture does not leak
// into the next test except through values the driver keeps.
class TestOrbicConfig : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    // An invalid expected QVariant means the id must be absent altogether. Row 420 expects a valid
    // empty string, which is a different case from the absent 441.
    void clientValuesFromTheData_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("404 chat over XMPP") << 404 << QVariant(true);
        QTest::newRow("420 profile path (empty)") << 420 << QVariant(QString());
        QTest::newRow("441 disclosure mode (absent)") << 441 << QVariant();
        QTest::newRow("unknown id") << 123456 << QVariant();
    }
    void clientValuesFromTheData()
    {
        QFETCH(int, id);
        QFETCH(QVariant, expected);
        OrbicTest::Fixture f;
        Orbic::Configuration::Config* config = f.client->getConfig();
        QVERIFY(config);
        const QVariant value = config->value(id);
        // Presence is checked first, and contains must agree with it.
        QCOMPARE(value.isValid(), expected.isValid());
        QCOMPARE(config->contains(id), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(value, expected);
            // The type is compared on its own, so the value must also be stored as the expected
            // type and not merely compare equal to it.
            QCOMPARE(value.userType(), expected.userType());
        }
    }

    void sessionValuesFromTheData_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("expected");
        // Pairs of id and expected bool; the loop below turns each pair into a row named by its
        // id, for example "104".
        const QList<QPair<int, bool>> values{{0, false},   {4, false},   {5, false},   {7, true},
                                             {104, true},  {108, true},  {123, true},  {152, true},
                                             {462, false}, {463, false}, {465, false}};
        for (const auto& value : values)
            QTest::newRow(QByteArray::number(value.first).constData()) << value.first << QVariant(value.second);
        QTest::newRow("absent") << 441 << QVariant();
    }
    void sessionValuesFromTheData()
    {
        QFETCH(int, id);
        QFETCH(QVariant, expected);
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        // session->value is expected to give the same answer as the session's configuration
        // object.
        QCOMPARE(session->configuration()->value(id), expected);
        QCOMPARE(session->value(id), expected);
        QCOMPARE(session->configuration()->value(id).isValid(), expected.isValid());
    }

    void valueIsInvokableByName()
    {
        OrbicTest::Fixture f;
        QVariant result;
        // This works only if value is invokable through the meta-object with an int argument;
        // otherwise invokeMethod returns false.
        QVERIFY(QMetaObject::invokeMethod(f.client->getConfig(), "value", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(int, 404)));
        QCOMPARE(result, QVariant(true));
    }

    // A value written by the driver reaches the live client configuration and emits valueChanged
    // with its id. Writing the same value again emits nothing, and writing an invalid QVariant
    // removes the value. A client created later also starts with the driver's values.
    void driverSetsClientValues()
    {
        OrbicTest::Fixture f;
        Orbic::Configuration::Config* config = f.client->getConfig();
        QSignalSpy changed(config, &Orbic::Configuration::Config::valueChanged);

        Driver::setClientConfigValue(441, QStringLiteral("exit"));
        QCOMPARE(config->value(441).toString(), QStringLiteral("exit"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 441);
        Driver::setClientConfigValue(441, QStringLiteral("exit"));
        // A repeated write of an unchanged value does not emit the signal a second time.
        QCOMPARE(changed.count(), 1);

        // An invalid QVariant removes the id, which the next check shows with value(404) no longer
        // valid.
        Driver::setClientConfigValue(404, QVariant());
        QVERIFY(!config->value(404).isValid());
        QCOMPARE(changed.count(), 2);

        // A later client starts with the driver's values too.
        OrbicTest::Fixture later;
        QCOMPARE(later.client->getConfig()->value(441).toString(), QStringLiteral("exit"));
        QVERIFY(!later.client->getConfig()->value(404).isValid());
    }

    // The largest file to send or receive, in megabytes from the session's configuration.
    void fileSizeLimit_data()
    {
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<qlonglong>("size");
        QTest::addColumn<bool>("tooLarge");
        // mb is a qlonglong, so products such as 1000000 * mb, which is 1048576000000, are
        // computed in 64 bits.
        const qlonglong mb = 1024 * 1024;
        // A 10 MB limit is 10485760 bytes: exactly that size passes, and one byte more is too
        // large.
        QTest::newRow("under") << QVariant(10) << 10 * mb << false;
        QTest::newRow("one byte over") << QVariant(10) << 10 * mb + 1 << true;
        // Zero, an unset value and a negative limit all mean that no size is too large.
        QTest::newRow("no limit") << QVariant(0) << 1000000 * mb << false;
        QTest::newRow("none set") << QVariant() << 1000000 * mb << false;
        QTest::newRow("negative") << QVariant(-5) << 1000000 * mb << false;
        // 4096 MB is 4294967296 bytes, more than 32 bits can hold, so the limit must be compared
        // in 64 bits.
        QTest::newRow("over 2 GB") << QVariant(4096) << 4096 * mb + 1 << true;
        // A limit whose bytes no number holds: no file reaches it, and counting it must not wrap round.
        QTest::newRow("beyond counting") << QVariant(std::numeric_limits<qlonglong>::max() / 2) << 100 * mb << false;
        // Both limit and size at their maximum: the size does not exceed a limit that cannot be
        // counted.
        QTest::newRow("largest") << QVariant(std::numeric_limits<qlonglong>::max())
                                 << std::numeric_limits<qlonglong>::max() << false;
    }
    void fileSizeLimit()
    {
        QFETCH(QVariant, limit);
        QFETCH(qlonglong, size);
        QFETCH(bool, tooLarge);
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        // The same limit is written to id 205 for sending and 206 for receiving before each check,
        // so both directions must give the same answer.
        for (const bool outgoing : {true, false}) {
            Driver::setSessionConfigValue(outgoing ? 205 : 206, limit);
            QCOMPARE(Orbic::Data::FTAdapter::isFileSizeTooLarge(session->configuration(), size, outgoing), tooLarge);
        }
    }

    // Driver writes reach the live session configuration and emit one valueChanged each. The
    // client configuration is separate. After signing out and in again, the new session still has
    // the values the driver set.
    void driverSetsSessionValues()
    {
        OrbicTest::Fixture f;
        Orbic::Sessions::SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QSignalSpy changed(session->configuration(), &Orbic::Configuration::Config::valueChanged);
        Driver::setSessionConfigValue(152, false);
        QCOMPARE(session->value(152), QVariant(false));
        Driver::setSessionConfigValue(83, true);
        QCOMPARE(session->value(83), QVariant(true));
        QCOMPARE(changed.count(), 2);
        // The client's configuration is another one.
        QVERIFY(!f.client->getConfig()->value(83).isValid());

        // Each spy is made before the action it waits for, so that the signal cannot be missed.
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        // The values are read from the client's current session, which after the second sign-in is
        // the new one.
        QCOMPARE(f.client->currentSession()->value(152), QVariant(false));
        QCOMPARE(f.client->currentSession()->value(83), QVariant(true));
    }

    // Replaces the driver data on an initialized client. The new clientConfiguration replaces the
    // old one, an extra account can sign in, and signinStates sets the states reported during
    // sign-in.
    void replacedDataTakesEffect()
    {
        OrbicTest::Fixture f;
        // The client is only initialized, not signed in, so the data set afterwards applies to its
        // first sign-in.
        QVERIFY(f.initialize());
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("clientConfiguration"), QJsonObject{{"404", false}, {"437", "https://banner"}});
        QJsonArray accounts = data.value(QStringLiteral("accounts")).toArray();
        accounts.append(QJsonObject{{"user", "added@halvor.example"}, {"password", "pw"}});
        data.insert(QStringLiteral("accounts"), accounts);
        data.insert(QStringLiteral("signinStates"), QJsonArray{1, 14});
        Driver::setData(data);

        QCOMPARE(f.client->getConfig()->value(404), QVariant(false));
        QCOMPARE(f.client->getConfig()->value(437).toString(), QStringLiteral("https://banner"));
        // Id 420 was in the built-in data but is missing from the new object; the configuration is
        // replaced, not merged.
        QVERIFY(!f.client->getConfig()->value(420).isValid());

        QSignalSpy states(f.client.get(), &Orbic::Client::sessionStateChange);
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin(QStringLiteral("added"), QStringLiteral("pw")));
        QVERIFY(Harness::waitForSignals(opened));
        QCOMPARE(states.count(), 2);
        // The second argument of each sessionStateChange is the state, and the states come in the
        // order listed in signinStates.
        QCOMPARE(states.at(0).at(1).toInt(), 1);
        QCOMPARE(states.at(1).at(1).toInt(), 14);
    }

    // Loading the alternative data file changes configuration and the default domain that
    // toFullUri appends. A missing file is refused, logged, and leaves the data loaded before it
    // in place. reset returns to the built-in data.
    void dataFileOfTheDriver()
    {
        const QString path = QStringLiteral(ORBIC_TEST_DATA_DIR "/alternative_provider.json");
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(Driver::loadDataFile(path));
        OrbicTest::Fixture f;
        QCOMPARE(f.client->getConfig()->value(441).toString(), QStringLiteral("disabled"));
        QCOMPARE(f.client->getCredentialsManager()->toFullUri(QStringLiteral("tester")),
                 QStringLiteral("tester@other.example"));

        // The failed load keeps the earlier data, as the next check on defaultDomain shows.
        QVERIFY(!Driver::loadDataFile(dataDir() + QStringLiteral("/missing.json")));
        QVERIFY(log().contains(QStringLiteral("could not be used"), 3));
        QCOMPARE(Driver::data().value(QStringLiteral("defaultDomain")).toString(), QStringLiteral("other.example"));

        Driver::reset();
        QCOMPARE(Driver::data().value(QStringLiteral("defaultDomain")).toString(), QStringLiteral("halvor.example"));
    }

    void builtInDataHasTheDemoAccount()
    {
        const QJsonArray accounts = Driver::data().value(QStringLiteral("accounts")).toArray();
        bool demo = false;
        bool offline = false;
        for (const QJsonValue& account : accounts) {
            const QJsonObject object = account.toObject();
            // The flags are combined with OR over every account, so the order of the accounts does
            // not matter.
            demo = demo
                || (object.value("user").toString() == QLatin1String("demo@halvor.example")
                    && object.value("password").toString() == QLatin1String("parlance") && !object.contains("error"));
            offline = offline
                || (object.value("user").toString() == QLatin1String("offline@halvor.example")
                    && object.value("error").toInt() == 1);
        }
        QVERIFY(demo);
        QVERIFY(offline);
        // A person using the program sees the steps; tests set them to zero.
        const QJsonObject delays = Driver::data().value(QStringLiteral("delays")).toObject();
        QVERIFY(delays.value(QStringLiteral("signinStep")).toInt() > 0);
    }
};

// HARNESS_TEST_MAIN provides main for this test case; the moc include serves the Q_OBJECT class in
// this .cpp file.
HARNESS_TEST_MAIN(TestOrbicConfig)
#include "tst_orbic_config.moc"
