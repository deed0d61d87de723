// The credentials store: stored users survive a new manager with the same key, never anything else.

#include "orbic_test_support.h"

#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/Path.h>

#include <harness/test_case.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using Orbic::Testing::Driver;
using Orbic::Utils::Credentials::CredentialsData;
using Orbic::Utils::Credentials::CredentialsManager;
using Orbic::Utils::Credentials::UserCredentials;

namespace {

UserCredentials userWith(const QString& user, const QString& password, const QString& dmUrl,
                         bool savePassword = true)
{
    CredentialsData data(user, password);
    data.setDmUrl(dmUrl);
    data.setDefaultDomain(!user.contains(QLatin1Char('@')));
    data.setSavePassword(savePassword);
    UserCredentials credentials;
    credentials.setCredentials(Orbic::Utils::Credentials::ServicesInterface, data);
    return credentials;
}

// Lists user names in the order getAllCredentials fills them in. Its return value is ignored, so a
// manager that was not opened simply gives an empty list.
QStringList storedUsers(const CredentialsManager& manager)
{
    QList<UserCredentials> all;
    manager.getAllCredentials(all);
    QStringList users;
    for (const UserCredentials& credentials : all)
        users << credentials.getUsername();
    return users;
}

} // namespace

// Emits credentials the way the password dialog hands them to the manager.
class CredentialsSource : public QObject
{
    Q_OBJECT

signals:
    // The argument type is spelled exactly as in the manager's addCredentials slot, so that the
    // string-based connect in addCredentialsConnectsByString can match the two signatures.
    void saveCredentials(const Orbic::Utils::Credentials::UserCredentials& credentials);
};

// Every test works on the same store file under dataDir, with a cipher keyed by
// OrbicTest::programKey unless the test says otherwise.
class TestOrbicCredentials : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

public:
    TestOrbicCredentials()
        : OrbicTest::OrbicTestCase(false)
    {
    }

private:
    QString storePath() const { return dataDir() + QStringLiteral("/credentials_encrypted.db"); }

private slots:
    // The first manager lives only inside the block, so it is destroyed before the store is opened
    // again. A second cipher object with the same key must read back both users in the order they
    // were added, the login user name, and both credential types of the login user.
    void storedUsersSurviveANewManagerWithTheSameKey()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        {
            CredentialsManager manager;
            QVERIFY(manager.open(storePath(), cipher.get()));
            // Saving is switched on so that the passwords go into the file and can be compared
            // after reopening.
            manager.setSavePassword(true);
            UserCredentials demo = userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"),
                                            QStringLiteral("https://dm.halvor.example"));
            CredentialsData sip(QStringLiteral("sip-user"), QStringLiteral("sip-secret"));
            // A second credential type is stored under the same user next to the ServicesInterface
            // entry.
            demo.setCredentials(Orbic::Utils::Credentials::Sip, sip);
            manager.addCredentials(demo);
            manager.addCredentials(userWith(QStringLiteral("second@halvor.example"), QStringLiteral("two"), QString()));
            manager.setLoginUsername(QStringLiteral("demo@halvor.example"));
        }
        // Another cipher object keyed the same way reads it back.
        auto sameKey = OrbicTest::makeCipher(OrbicTest::programKey());
        CredentialsManager reopened;
        QVERIFY(reopened.open(storePath(), sameKey.get()));
        QCOMPARE(storedUsers(reopened), (QStringList{"demo@halvor.example", "second@halvor.example"}));
        QCOMPARE(reopened.getLoginUsername(), QStringLiteral("demo@halvor.example"));

        UserCredentials current;
        // getCurrentCredentials resolves to the credentials of the login user name that was
        // stored.
        QVERIFY(reopened.getCurrentCredentials(current));
        const CredentialsData data = current.getCredentials(Orbic::Utils::Credentials::ServicesInterface);
        QCOMPARE(data.getPassword(), QStringLiteral("parlance"));
        QCOMPARE(data.getDmUrl(), QStringLiteral("https://dm.halvor.example"));
        // The user contained "@", so userWith did not set the default-domain flag.
        QVERIFY(!data.isDefaultDomain());
        QCOMPARE(current.getCredentials(Orbic::Utils::Credentials::Sip).getPassword(), QStringLiteral("sip-secret"));
        CredentialsData typeTwo;
        // The overload that takes a type gives the single entry, which must equal the one taken
        // from the full credentials.
        QVERIFY(reopened.getCurrentCredentials(Orbic::Utils::Credentials::ServicesInterface, typeTwo));
        QCOMPARE(typeTwo, data);
    }

    // The file is read while the manager is still open, so addCredentials must already have
    // written it. Neither the user name nor the password may appear in the raw bytes.
    void theFileIsEnciphered()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        CredentialsManager manager;
        QVERIFY(manager.open(storePath(), cipher.get()));
        manager.setSavePassword(true);
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"), QString()));
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(!raw.isEmpty());
        QVERIFY(!raw.contains("demo"));
        QVERIFY(!raw.contains("parlance"));
    }

    void unreadableStoreStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("otherKey");
        QTest::addColumn<QByteArray>("fileContents");
        // One row writes a real store with the program key and reads it with another key; the
        // other rows write their contents raw: plain text, an empty file, and seven bytes.
        QTest::newRow("another key") << QByteArray("another key of fifty-six bytes........................")
                                     << QByteArray();
        QTest::newRow("garbage") << QByteArray() << QByteArray("this is no store at all, just text");
        QTest::newRow("empty file") << QByteArray() << QByteArray("");
        QTest::newRow("not a whole block") << QByteArray() << QByteArray("1234567");
    }
    void unreadableStoreStartsEmpty()
    {
        QFETCH(QByteArray, otherKey);
        QFETCH(QByteArray, fileContents);
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        // An empty otherKey selects the rows that write the file's contents directly.
        if (otherKey.isEmpty()) {
            QDir().mkpath(dataDir());
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContents);
        } else {
            CredentialsManager writer;
            QVERIFY(writer.open(storePath(), cipher.get()));
            writer.setSavePassword(true);
            writer.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"), QString()));
            cipher = OrbicTest::makeCipher(otherKey);
        }

        // The bytes are taken before opening, because opening is expected to move them aside and
        // start the store afresh.
        QByteArray before;
        {
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            before = file.readAll();
        }
        CredentialsManager manager;
        // Opening still succeeds when the contents cannot be read; the store then starts empty,
        // with no login user.
        QVERIFY(manager.open(storePath(), cipher.get()));
        QVERIFY(manager.isOpen());
        QVERIFY(storedUsers(manager).isEmpty());
        QVERIFY(manager.getLoginUsername().isEmpty());
        QVERIFY(log().contains(QStringLiteral("cannot be deciphered"), 3));

        // What could not be read is kept byte for byte under a dated name beside the store (an empty file holds
        // nothing to keep).
        const QStringList backups = QDir(dataDir()).entryList({QFileInfo(storePath()).fileName() + ".damaged-*"});
        // An empty file leaves no backup, and damagedStoreBackup is empty.
        if (before.isEmpty()) {
            QVERIFY(backups.isEmpty());
            QVERIFY(manager.damagedStoreBackup().isEmpty());
        } else {
            QCOMPARE(backups.size(), 1);
            QCOMPARE(manager.damagedStoreBackup(), QDir(dataDir()).filePath(backups.first()));
            // The backup name ends in ".damaged-", eight digits, a dash and six digits.
            QVERIFY(QRegularExpression(QStringLiteral("\\.damaged-\\d{8}-\\d{6}$")).match(backups.first()).hasMatch());
            QFile kept(manager.damagedStoreBackup());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), before);
        }

        // The store is usable afterwards and is rewritten with the key in use.
        manager.addCredentials(userWith(QStringLiteral("new@halvor.example"), QString(), QString()));
        // Only the user added after opening is read back, so the unreadable contents were not
        // merged into the rewritten store.
        CredentialsManager again;
        QVERIFY(again.open(storePath(), cipher.get()));
        QCOMPARE(storedUsers(again), QStringList{"new@halvor.example"});
    }

    // The password is kept only when the manager saves passwords and the credentials also allow
    // it; the DM URL is kept in every case.
    void passwordIsStoredOnlyWhenSaving_data()
    {
        QTest::addColumn<bool>("managerSaves");
        QTest::addColumn<bool>("credentialsMaySave");
        QTest::addColumn<bool>("stored");
        QTest::newRow("saving off") << false << true << false;
        QTest::newRow("saving on") << true << true << true;
        QTest::newRow("saving on, credentials say no") << true << false << false;
    }
    void passwordIsStoredOnlyWhenSaving()
    {
        QFETCH(bool, managerSaves);
        QFETCH(bool, credentialsMaySave);
        QFETCH(bool, stored);
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        {
            CredentialsManager manager;
            QVERIFY(manager.open(storePath(), cipher.get()));
            manager.setSavePassword(managerSaves);
            manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"),
                                            QStringLiteral("https://dm"), credentialsMaySave));
            UserCredentials inMemory;
            QVERIFY(manager.getCredentials(QStringLiteral("demo@halvor.example"), inMemory));
            // The stored copy in memory already lacks an unsaved password, not only the file.
            QCOMPARE(inMemory.getCredentials(2).getPassword().isEmpty(), !stored);
        }
        CredentialsManager reopened;
        QVERIFY(reopened.open(storePath(), cipher.get()));
        UserCredentials read;
        QVERIFY(reopened.getCredentials(QStringLiteral("demo@halvor.example"), read));
        QCOMPARE(read.getCredentials(2).getPassword(), stored ? QStringLiteral("parlance") : QString());
        QCOMPARE(read.getCredentials(2).getDmUrl(), QStringLiteral("https://dm"));
        // A later run knows no password that was not stored.
        reopened.setLoginUsername(QStringLiteral("demo@halvor.example"));
        CredentialsData current;
        QVERIFY(reopened.getCurrentCredentials(2, current));
        QCOMPARE(current.getPassword(), stored ? QStringLiteral("parlance") : QString());
    }

    // The running session still authenticates with a password the store does not keep; replacing or removing the
    // user forgets it.
    void unsavedPasswordServesTheRunningSession()
    {
        // While saving is off, getCurrentCredentials still gives the password just added, but the
        // stored copy lacks it. Adding with saving on replaces it. Removing the user forgets even
        // an unsaved password, so adding the user again without one leaves none.
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        CredentialsManager manager;
        QVERIFY(manager.open(storePath(), cipher.get()));
        manager.setSavePassword(false);
        manager.setLoginUsername(QStringLiteral("demo@halvor.example"));
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("parlance"),
                                        QStringLiteral("https://dm")));
        CredentialsData current;
        QVERIFY(manager.getCurrentCredentials(2, current));
        QCOMPARE(current.getPassword(), QStringLiteral("parlance"));
        UserCredentials stored;
        QVERIFY(manager.getCredentials(QStringLiteral("demo@halvor.example"), stored));
        QVERIFY(stored.getCredentials(2).getPassword().isEmpty());

        manager.setSavePassword(true);
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("changed"),
                                        QStringLiteral("https://dm")));
        QVERIFY(manager.getCurrentCredentials(2, current));
        QCOMPARE(current.getPassword(), QStringLiteral("changed"));

        manager.setSavePassword(false);
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QStringLiteral("third"),
                                        QStringLiteral("https://dm")));
        // removeCredentials returns true for a user it found, and the unsaved password "third"
        // goes with the user.
        QVERIFY(manager.removeCredentials(QStringLiteral("demo@halvor.example")));
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QString(), QStringLiteral("https://dm")));
        QVERIFY(manager.getCurrentCredentials(2, current));
        QVERIFY(current.getPassword().isEmpty());
    }

    // Adding a user that differs only in case replaces the entry in place: it keeps its position
    // but takes the new spelling and data. A lookup by "a" without the domain finds it.
    // updateCredentials of an unknown user adds it, and a second remove of the same user returns
    // false.
    void addingAgainReplacesInPlace()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        CredentialsManager manager;
        QVERIFY(manager.open(storePath(), cipher.get()));
        manager.addCredentials(userWith(QStringLiteral("a@halvor.example"), QString(), QStringLiteral("one")));
        manager.addCredentials(userWith(QStringLiteral("b@halvor.example"), QString(), QStringLiteral("one")));
        manager.addCredentials(userWith(QStringLiteral("A@HALVOR.EXAMPLE"), QString(), QStringLiteral("two")));
        // The replaced entry stays first, ahead of "b", even though it was added last.
        QCOMPARE(storedUsers(manager), (QStringList{"A@HALVOR.EXAMPLE", "b@halvor.example"}));
        UserCredentials a;
        QVERIFY(manager.getCredentials(QStringLiteral("a"), a));
        QCOMPARE(a.getCredentials(2).getDmUrl(), QStringLiteral("two"));

        manager.updateCredentials(userWith(QStringLiteral("c@halvor.example"), QString(), QString()));
        QCOMPARE(storedUsers(manager).size(), 3);
        QVERIFY(manager.removeCredentials(QStringLiteral("b")));
        QVERIFY(!manager.removeCredentials(QStringLiteral("b")));
        QCOMPARE(storedUsers(manager), (QStringList{"A@HALVOR.EXAMPLE", "c@halvor.example"}));

        // Credentials without a user name are refused.
        manager.addCredentials(UserCredentials());
        QCOMPARE(storedUsers(manager).size(), 2);
    }

    // Lookup ignores case and accepts a name without a domain, but a different domain does not
    // match and an empty name finds nothing.
    void lookupByNameWithoutDomainOrCase()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        CredentialsManager manager;
        QVERIFY(manager.open(storePath(), cipher.get()));
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QString(), QString()));
        UserCredentials found;
        QVERIFY(manager.getCredentials(QStringLiteral("DEMO"), found));
        QVERIFY(manager.getCredentials(QStringLiteral("Demo@Halvor.Example"), found));
        QVERIFY(!manager.getCredentials(QStringLiteral("demo@elsewhere.example"), found));
        QVERIFY(!manager.getCredentials(QString(), found));
    }

    // The default domain is appended only when the typed name has no "@". "demo@" is left as it
    // is, and an empty name stays empty.
    void toFullUri_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("full");
        QTest::newRow("no domain") << "demo"
                                   << "demo@halvor.example";
        QTest::newRow("own domain") << "demo@other.example"
                                    << "demo@other.example";
        QTest::newRow("ends in @") << "demo@"
                                   << "demo@";
        QTest::newRow("empty") << ""
                               << "";
    }
    void toFullUri()
    {
        QFETCH(QString, typed);
        QFETCH(QString, full);
        // A manager that was never opened still converts names.
        CredentialsManager manager;
        QCOMPARE(manager.toFullUri(typed), full);
    }

    // Without open, getAllCredentials reports failure, and opening with an empty path and no
    // cipher is refused.
    void notOpenMeansNoList()
    {
        CredentialsManager manager;
        QList<UserCredentials> all;
        QVERIFY(!manager.getAllCredentials(all));
        QVERIFY(!manager.open(QString(), nullptr));
    }

    // A cipher that was never given a key still lets the store open. Credentials are then kept in
    // memory, no file is written, and a log line says so.
    void withoutAKeyedCipherNothingIsWritten()
    {
        Lattix::Crypto::Blowfish unkeyed;
        CredentialsManager manager;
        QVERIFY(manager.open(storePath(), &unkeyed));
        manager.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QString(), QString()));
        QCOMPARE(storedUsers(manager), QStringList{"demo@halvor.example"});
        QVERIFY(!QFile::exists(storePath()));
        QVERIFY(log().contains(QStringLiteral("kept in memory only"), 3));
    }

    void addCredentialsConnectsByString()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        CredentialsManager manager;
        QVERIFY(manager.open(storePath(), cipher.get()));
        CredentialsSource source;
        // The string-based connect succeeds only if addCredentials is a slot whose normalized
        // signature matches the signal's; otherwise connect returns false.
        QVERIFY(QObject::connect(&source, SIGNAL(saveCredentials(const Orbic::Utils::Credentials::UserCredentials &)),
                                 &manager, SLOT(addCredentials(const Orbic::Utils::Credentials::UserCredentials &))));
        // Sender and receiver are in the same thread, so the slot has run by the time emit
        // returns.
        emit source.saveCredentials(userWith(QStringLiteral("demo@halvor.example"), QString(), QString()));
        QCOMPARE(storedUsers(manager), QStringList{"demo@halvor.example"});
    }

    void clientOpensTheStoreItIsGiven()
    {
        auto cipher = OrbicTest::makeCipher(OrbicTest::programKey());
        // Unlike storePath, this is the location where the client itself looks for its store.
        const QString path = Orbic::Utils::Path::writableDataPath() + QStringLiteral("/credentials_encrypted.db");
        {
            CredentialsManager writer;
            QVERIFY(writer.open(path, cipher.get()));
            writer.addCredentials(userWith(QStringLiteral("demo@halvor.example"), QString(), QString()));
            writer.setLoginUsername(QStringLiteral("demo@halvor.example"));
        }
        OrbicTest::Fixture f;
        QVERIFY(f.initialize());
        // The client uses the store at that path, with the users that were written there.
        QCOMPARE(f.client->getCredentialsManager()->storePath(), path);
        QCOMPARE(storedUsers(*f.client->getCredentialsManager()), QStringList{"demo@halvor.example"});
        // Before any sign-in, the client's user credentials are the stored ones of the login user.
        QCOMPARE(f.client->getUserCredentials().getUsername(), QStringLiteral("demo@halvor.example"));
    }

    // After signing in, the client reports the user name and password that the sign-in used.
    void clientKeepsTheCredentialsOfTheSignin()
    {
        OrbicTest::Fixture f;
        QVERIFY(f.signedIn());
        const UserCredentials used = f.client->getUserCredentials();
        QCOMPARE(used.getUsername(), QStringLiteral("demo@halvor.example"));
        QCOMPARE(used.getCredentials(2).getPassword(), QStringLiteral("parlance"));
    }
};

// HARNESS_TEST_MAIN provides main for this test case; the moc include serves the Q_OBJECT classes
// in this .cpp file.
HARNESS_TEST_MAIN(TestOrbicCredentials)
#include "tst_orbic_credentials.moc"
