#pragma once

// Helpers shared by the suites of the core stand-in: a keyed cipher, a client ready to sign in, and a recorder of
// the client's signals in the order they came.

#include <Orbic/Client.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/Path.h>

#include <Lattix/Bytes.h>
#include <Lattix/Crypto/Blowfish.h>

#include <harness/test_case.h>

#include <QAction>
#include <QDir>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

namespace OrbicTest {

// Base of the suites on the simulated core: the driver starts afresh for every test function (with every simulated
// step after 0 ms unless a suite asks for the data file's own delays) and is reset again afterwards.
class OrbicTestCase : public Harness::TestCase
{
    Q_OBJECT

public:
    explicit OrbicTestCase(bool zeroDelays = true)
        : m_zeroDelays(zeroDelays)
    {
    }

protected slots:
    void init()
    {
        Harness::TestCase::init();
        Orbic::Testing::Driver::reset();
        if (m_zeroDelays)
            Orbic::Testing::Driver::setZeroDelays();
    }
    void cleanup()
    {
        Orbic::Testing::Driver::reset();
        Harness::TestCase::cleanup();
    }

private:
    bool m_zeroDelays;
};

inline std::unique_ptr<Lattix::Crypto::Blowfish> makeCipher(const QByteArray& key)
{
    auto cipher = std::make_unique<Lattix::Crypto::Blowfish>();
    cipher->Initialize(Lattix::Bytes(key), Lattix::Crypto::Blowfish::CBC);
    return cipher;
}

inline QByteArray programKey()
{
    return QByteArrayLiteral("0123456789abcdef0123456789abcdef0123456789abcdef01234567").left(56);
}

inline Orbic::Utils::Credentials::UserCredentials credentials(const QString& user, const QString& password)
{
    Orbic::Utils::Credentials::UserCredentials result;
    result.setCredentials(Orbic::Utils::Credentials::ServicesInterface,
                          Orbic::Utils::Credentials::CredentialsData(user, password));
    return result;
}

// Records every signal of a client (and of the sessions it reports) as short texts, in order.
class Recorder : public QObject
{
public:
    explicit Recorder(Orbic::Client* client)
    {
        using Session = Orbic::Sessions::SessionManagerBase;
        connect(client, &Orbic::Client::sessionStateChange, this, [this](Session*, Session::State state) {
            events << QStringLiteral("state:%1").arg(int(state));
        });
        connect(client, &Orbic::Client::ensureUserSettingsDirExists, this,
                [this](QDir&, QString folder) { events << QStringLiteral("ensureDir:") + folder; });
        connect(client, &Orbic::Client::sessionOpened, this, [this](Session& session) {
            events << QStringLiteral("opened");
            opened = &session;
        });
        connect(client, &Orbic::Client::sessionError, this, [this](Session*, Session::State state, Session::Error error) {
            events << QStringLiteral("error:%1/%2").arg(int(state)).arg(int(error));
        });
        connect(client, &Orbic::Client::sessionClosed, this, [this](Session&) { events << QStringLiteral("closed"); });
        connect(client, &Orbic::Client::startingLogout, this, [this]() { events << QStringLiteral("startingLogout"); });
        connect(client, &Orbic::Client::quit, this, [this]() { events << QStringLiteral("quit"); });
    }

    QStringList events;
    QPointer<Orbic::Sessions::SessionManagerBase> opened;
};

// Repeats the client's reference-carrying signals without arguments, so that QSignalSpy can wait for them.
class Relay : public QObject
{
    Q_OBJECT

public:
    explicit Relay(Orbic::Client* client)
    {
        connect(client, &Orbic::Client::sessionOpened, this, [this](Orbic::Sessions::SessionManagerBase&) { emit opened(); });
        connect(client, &Orbic::Client::sessionClosed, this, [this](Orbic::Sessions::SessionManagerBase&) { emit closed(); });
    }

signals:
    void opened();
    void closed();
};

// A client with its two actions, initialised in the current test's data directory.
struct Fixture
{
    Fixture()
        : signOut(new QAction(QStringLiteral("Sign Out"), nullptr))
        , exit(new QAction(QStringLiteral("Exit"), nullptr))
        , cipher(makeCipher(programKey()))
        , client(new Orbic::Client(signOut.get(), exit.get(), QStringLiteral("/opt/parlance"), false))
        , relay(new Relay(client.get()))
    {
    }

    bool initialize()
    {
        const QString data = Orbic::Utils::Path::writableDataPath();
        return client->Initialize(data + QStringLiteral("/credentials_encrypted.db"),
                                  data + QStringLiteral("/credentials.dat"), cipher.get());
    }

    bool signin(const QString& user = QStringLiteral("demo@halvor.example"),
                const QString& password = QStringLiteral("parlance"))
    {
        return client->signin(credentials(user, password), QStringLiteral("https://dm.halvor.example"), cipher.get(),
                              nullptr);
    }

    // Signs the demo user in and waits until the session is open.
    Orbic::Sessions::SessionManagerBase* signedIn()
    {
        QSignalSpy opened(relay.get(), &Relay::opened);
        if (!initialize() || !signin() || !Harness::waitForSignals(opened))
            return nullptr;
        return client->currentSession();
    }

    std::unique_ptr<QAction> signOut;
    std::unique_ptr<QAction> exit;
    std::unique_ptr<Lattix::Crypto::Blowfish> cipher;
    std::unique_ptr<Orbic::Client> client;
    std::unique_ptr<Relay> relay;
};

} // namespace OrbicTest
