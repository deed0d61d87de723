// The client's contract with the program: sign-in, sign-out, exit, forced logout and start-up failures.

#include "orbic_test_support.h"

#include <Orbic/Client.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Path.h>

#include <harness/test_case.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Orbic::Sessions::SessionManagerBase;
using Orbic::Testing::Driver;
using OrbicTest::Fixture;
using OrbicTest::Recorder;

namespace {

// Runs the event loop a fixed number of times so deferred and queued signals get a chance to
// arrive. Tests call it before asserting that nothing further was emitted; too few passes could
// hide a late signal.
void settle(int passes = 20)
{
    for (int i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Stands in for the application: slots with the signatures the program connects by string.
class ProgramSide : public QObject
{
    Q_OBJECT

public:
    // Slots append here in the order the client calls them, so a whole sequence can be compared at
    // once.
    QStringList events;
    // Set to the folder this slot chose, so the test can check that the user store and the
    // session's data path follow it.
    QString userFolder;

public slots:
    void sessionStateChange(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state)
    {
        // The state is logged as its integer, together with whether a session pointer came with
        // the signal.
        events << QStringLiteral("state:%1:%2").arg(int(state)).arg(session ? "session" : "null");
    }
    void cbSessionOpened(Orbic::Sessions::SessionManagerBase& session)
    {
        events << QStringLiteral("opened:") + session.userName();
    }
    void cbSessionError(Orbic::Sessions::SessionManagerBase* session, Orbic::Sessions::SessionManagerBase::State state,
                        Orbic::Sessions::SessionManagerBase::Error error)
    {
        Q_UNUSED(session)
        events << QStringLiteral("error:%1/%2").arg(int(state)).arg(int(error));
    }
    void cbSessionClosed() { events << QStringLiteral("closed"); }
    // The client passes the QDir by reference; assigning to it here is what redirects the folder.
    // The slot also moves the user store itself with setPath, and joins the writable data path
    // with the folder name it is given.
    void ensureUserSettingsDirExists(QDir& directory, const QString& folder)
    {
        userFolder = Orbic::Utils::Path::writableDataPath() + QLatin1Char('/') + folder;
        directory = QDir(userFolder);
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, userFolder);
        events << QStringLiteral("ensureDir");
    }
    void cbQuit() { events << QStringLiteral("quit"); }
};

class TestOrbicSignin : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    // The driver's record of calls on the client keeps the recent ones only: a program signed in all day does not
    // grow with every call it makes.
    void recordOfCallsIsBounded()
    {
        Fixture f;
        Driver::clearCalls();
        for (int i = 0; i < 20000; ++i)
            f.client->clearLogs();
        const int kept = Driver::calls().size();
        // Any size from 768 to 1024 is accepted, so the driver may trim its record in steps rather
        // than one call at a time. The failure message prints the actual count.
        QVERIFY2(kept >= 768 && kept <= 1024, qPrintable(QString::number(kept)));
        // The newest call is always there.
        f.client->clearLogs();
        QCOMPARE(Driver::calls().last().name, QStringLiteral("Orbic::Client::clearLogs"));
    }

    // signin returns with currentSession already set but before any signal. Once opened arrives,
    // the recorder must hold the state changes in order, then the folder request with the user's
    // address, then opened.
    void signinReportsStatesThenOpens()
    {
        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);

        QVERIFY(f.signin());
        // Checking right after signin proves that every report is deferred to the event loop.
        QVERIFY2(recorder.events.isEmpty(), "nothing may be emitted inside signin");
        QVERIFY(f.client->currentSession());

        QVERIFY(Harness::waitForSignals(opened));
        const QStringList expected{"state:1", "state:3", "state:4", "state:10", "state:14",
                                   "ensureDir:demo@halvor.example", "opened"};
        QCOMPARE(recorder.events, expected);
        SessionManagerBase* session = f.client->currentSession();
        QVERIFY(session);
        // The session passed with opened is the same object that currentSession returns.
        QCOMPARE(recorder.opened.data(), session);
        QCOMPARE(session->getState(), 14);
        QCOMPARE(session->userName(), QStringLiteral("demo@halvor.example"));

        // The driver must have recorded exactly one signin call, with the user's address and the
        // server URL as its arguments.
        const QList<Orbic::Testing::Call> calls = Driver::calls(QStringLiteral("Orbic::Client::signin"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().args, (QVariantList{QStringLiteral("demo@halvor.example"),
                                                   QStringLiteral("https://dm.halvor.example")}));
    }

    void signinCompletesNameWithDefaultDomain()
    {
        Fixture f;
        QVERIFY(f.initialize());
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        // Only the bare name, with capitals, is typed. The session reports it lowercased and
        // completed with the default domain.
        QVERIFY(f.signin(QStringLiteral("Demo"), QStringLiteral("parlance")));
        QVERIFY(Harness::waitForSignals(opened));
        // The provider spells the user's address; the folder follows it.
        QCOMPARE(f.client->currentSession()->userName(), QStringLiteral("demo@halvor.example"));
    }

    // Each character the folder does not keep becomes one underscore: apostrophe, plus, slash,
    // space and the non-ASCII ü. So "o'brien+work" becomes "o_brien_work" and "jürgen" becomes
    // "j_rgen", while letters, '@' and '.' survive.
    void userFolderIsSanitisedAddress_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "demo@halvor.example"
                               << "demo@halvor.example";
        QTest::newRow("apostrophe and plus") << "o'brien+work@halvor.example"
                                             << "o_brien_work@halvor.example";
        QTest::newRow("slash and space") << "a/b c@halvor.example"
                                         << "a_b_c@halvor.example";
        QTest::newRow("non-ascii") << QString::fromUtf8("jürgen@halvor.example") << "j_rgen@halvor.example";
    }
    void userFolderIsSanitisedAddress()
    {
        QFETCH(QString, user);
        QFETCH(QString, folder);
        // An outcome is registered for this user before the fixture exists, so the driver accepts
        // this user's sign-in with the arbitrary password below.
        Driver::setSigninOutcome(user, 0);
        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin(user, QStringLiteral("anything")));
        QVERIFY(Harness::waitForSignals(opened));
        QVERIFY(recorder.events.contains(QStringLiteral("ensureDir:") + folder));
        // Nobody named the folder: the client uses its own choice for the per-user store and creates it.
        const QString expected = Orbic::Utils::Path::writableDataPath() + QLatin1Char('/') + folder;
        // The store path, the folder's existence on disk and the session's data path must all
        // agree on the client's own choice.
        QCOMPARE(Orbic::Settings::path(Orbic::Settings::UserSettings), expected);
        QVERIFY(QDir(expected).exists());
        QCOMPARE(f.client->currentSession()->dataPath(), expected);
    }

    // A program slot connected by string to the folder signal takes over the choice. Its folder
    // then becomes the user store's path and the session's data path, and ensureDir arrives before
    // opened.
    void receiverNamesTheUserFolder()
    {
        Fixture f;
        QVERIFY(f.initialize());
        ProgramSide program;
        QVERIFY(QObject::connect(f.client.get(), SIGNAL(ensureUserSettingsDirExists(QDir&, QString)), &program,
                                 SLOT(ensureUserSettingsDirExists(QDir&, QString))));
        QVERIFY(QObject::connect(f.client.get(), SIGNAL(sessionOpened(Orbic::Sessions::SessionManagerBase&)), &program,
                                 SLOT(cbSessionOpened(Orbic::Sessions::SessionManagerBase&))));
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        QCOMPARE(program.events, (QStringList{"ensureDir", "opened:demo@halvor.example"}));
        QCOMPARE(Orbic::Settings::path(Orbic::Settings::UserSettings), program.userFolder);
        QCOMPARE(f.client->currentSession()->dataPath(), program.userFolder);
    }

    // The lambda only assigns a different QDir and never calls setPath. The client itself then
    // moves the user store there and creates the directory.
    void receiverRedirectsTheDirectory()
    {
        Fixture f;
        QVERIFY(f.initialize());
        const QString elsewhere = Orbic::Utils::Path::writableDataPath() + QStringLiteral("/profiles/first");
        QObject::connect(f.client.get(), &Orbic::Client::ensureUserSettingsDirExists, f.client.get(),
                         [elsewhere](QDir& directory, QString) { directory = QDir(elsewhere); });
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        QCOMPARE(Orbic::Settings::path(Orbic::Settings::UserSettings), elsewhere);
        QVERIFY(QDir(elsewhere).exists());
    }

    // Rows with -1 rely on the user name alone to choose the failure. The driver rows force an
    // error number at a given state. Each error entry pairs the last state reached with the error:
    // the wrong password reaches state 4 and ends with "error:4/2". The last row forces state 7,
    // which the normal sequence never passes, and it is still reported.
    void failuresReportErrorNumbers_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("forcedError");
        QTest::addColumn<int>("forcedState");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("wrong password") << "demo@halvor.example"
                                        << "wrong" << -1 << -1
                                        << QStringList{"state:1", "state:3", "state:4", "state:0", "error:4/2"};
        QTest::newRow("unknown user") << "nobody@halvor.example"
                                      << "parlance" << -1 << -1
                                      << QStringList{"state:1", "state:3", "state:4", "state:0", "error:4/2"};
        QTest::newRow("network error") << "offline@halvor.example"
                                       << "parlance" << -1 << -1 << QStringList{"state:1", "state:3", "state:0", "error:3/1"};
        QTest::newRow("connection error") << "unreachable@halvor.example"
                                          << "parlance" << -1 << -1
                                          << QStringList{"state:1", "state:3", "state:0", "error:3/3"};
        QTest::newRow("configuration error") << "misconfigured@halvor.example"
                                             << "parlance" << -1 << -1
                                             << QStringList{"state:1", "state:3", "state:4", "state:0", "error:4/6"};
        QTest::newRow("driver: configuration error while loading contacts")
            << "demo@halvor.example"
            << "parlance" << 6 << 10 << QStringList{"state:1", "state:3", "state:4", "state:10", "state:0", "error:10/6"};
        QTest::newRow("driver: state outside the sequence")
            << "demo@halvor.example"
            << "parlance" << 5 << 7 << QStringList{"state:1", "state:3", "state:4", "state:7", "state:0", "error:7/5"};
    }
    void failuresReportErrorNumbers()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, forcedError);
        QFETCH(int, forcedState);
        QFETCH(QStringList, expected);
        // Only rows with a non-negative error configure the driver; -1 leaves its defaults in
        // place.
        if (forcedError >= 0)
            Driver::setSigninOutcome(user, forcedError, forcedState);

        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        QSignalSpy errors(f.client.get(), &Orbic::Client::sessionError);
        QVERIFY(f.signin(user, password));
        // A QPointer lets the test watch the failed session being deleted without holding a
        // dangling pointer.
        QPointer<SessionManagerBase> session = f.client->currentSession();
        QVERIFY(session);

        QVERIFY(Harness::waitForSignals(errors));
        QCOMPARE(recorder.events, expected);
        // The error names the same session that signin created.
        QCOMPARE(errors.first().at(0).value<SessionManagerBase*>(), session.data());
        // The client drops the session as soon as the error is reported, but deletes the object
        // only later, which QTRY_VERIFY waits for.
        QVERIFY2(!f.client->currentSession(), "a failed sign-in leaves no session");
        QTRY_VERIFY(session.isNull());
        settle();
        // After settling, the list must still equal the expected one: no signal follows the error.
        QCOMPARE(recorder.events, expected); // nothing follows the error
        QVERIFY(log().contains(QStringLiteral("failed. State="), 3));

        // The client can sign in again afterwards.
        Driver::reset();
        Driver::setZeroDelays();
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
    }

    // The session already reports isShuttingDown inside aboutToShutdown. sessionClosed hands over
    // a still-live session in state 15, and only later does the client drop and delete it. Signing
    // out never emits quit.
    void signOutClosesThenDeletes()
    {
        Fixture f;
        QPointer<SessionManagerBase> session = f.signedIn();
        QVERIFY(session);
        Recorder recorder(f.client.get());

        bool shuttingDownFlagged = false;
        QObject::connect(session.data(), &SessionManagerBase::aboutToShutdown, f.client.get(),
                         [&]() { shuttingDownFlagged = session->isShuttingDown(); });
        bool validInSlot = false;
        int stateInSlot = -1;
        QObject::connect(f.client.get(), &Orbic::Client::sessionClosed, f.client.get(),
                         [&](SessionManagerBase& closed) {
                             // The QPointer still pointing at the closed object proves the session
                             // is not yet deleted while sessionClosed runs.
                             validInSlot = !session.isNull() && session.data() == &closed;
                             stateInSlot = closed.getState();
                         });
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);

        f.signOut->trigger();
        // trigger only starts the logout; every signal of the sequence comes from the event loop.
        QVERIFY2(recorder.events.isEmpty(), "nothing may be emitted inside the action's trigger");
        QVERIFY(Harness::waitForSignals(closed));
        QCOMPARE(recorder.events, (QStringList{"startingLogout", "state:15", "state:0", "closed"}));
        QVERIFY(validInSlot);
        QCOMPARE(stateInSlot, 15);
        QVERIFY(shuttingDownFlagged);
        QVERIFY(!f.client->currentSession());
        QTRY_VERIFY(session.isNull());
        settle();
        QVERIFY(!recorder.events.contains(QStringLiteral("quit")));
    }

    void exitWhileSignedInClosesThenQuits()
    {
        Fixture f;
        QPointer<SessionManagerBase> session = f.signedIn();
        QVERIFY(session);
        Recorder recorder(f.client.get());
        QSignalSpy quit(f.client.get(), &Orbic::Client::quit);
        // Exit while signed in runs the full logout sequence first and emits quit only after
        // closed.
        f.exit->trigger();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(Harness::waitForSignals(quit));
        QCOMPARE(recorder.events, (QStringList{"startingLogout", "state:15", "state:0", "closed", "quit"}));
        settle();
        // quit is emitted exactly once, even after the event loop settles.
        QCOMPARE(quit.count(), 1);
    }

    void quitWhileSignedOut_data()
    {
        QTest::addColumn<bool>("viaExitAction");
        QTest::newRow("Exit action") << true;
        QTest::newRow("maybeQuit") << false;
    }
    // Signed out, the Exit action and maybeQuit must behave the same.
    void quitWhileSignedOut()
    {
        QFETCH(bool, viaExitAction);
        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        QSignalSpy quit(f.client.get(), &Orbic::Client::quit);
        if (viaExitAction)
            f.exit->trigger();
        else
            f.client->maybeQuit();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(Harness::waitForSignals(quit));
        settle();
        // With no session, quit is the only event: there is no logout and no state report.
        QCOMPARE(recorder.events, QStringList{"quit"});
    }

    void maybeQuitWhileSignedInSignsOutFirst()
    {
        Fixture f;
        QVERIFY(f.signedIn());
        Recorder recorder(f.client.get());
        QSignalSpy quit(f.client.get(), &Orbic::Client::quit);
        // maybeQuit while signed in produces the same sequence as the Exit action: logout, closed,
        // then quit.
        f.client->maybeQuit();
        QVERIFY(Harness::waitForSignals(quit));
        QCOMPARE(recorder.events, (QStringList{"startingLogout", "state:15", "state:0", "closed", "quit"}));
    }

    void signOutWhileSignedOutDoesNothing()
    {
        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        f.signOut->trigger();
        settle();
        // With no session, signOut emits nothing at all, even after the loop settles.
        QVERIFY(recorder.events.isEmpty());
    }

    void signOutDuringSigninCancelsIt()
    {
        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        QSignalSpy states(f.client.get(), &Orbic::Client::sessionStateChange);
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        QVERIFY(f.signin());
        // Waiting for two state changes stops the sign-in after states 1 and 3. Sign-out then
        // cancels it: later sign-in states never appear, and the usual logout steps follow.
        QVERIFY(Harness::waitForSignals(states, 2));
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        settle();
        QCOMPARE(recorder.events, (QStringList{"state:1", "state:3", "startingLogout", "state:15", "state:0", "closed"}));
    }

    void exitDuringSignOutQuitsOnce()
    {
        Fixture f;
        QVERIFY(f.signedIn());
        Recorder recorder(f.client.get());
        QSignalSpy quit(f.client.get(), &Orbic::Client::quit);
        // Two sign-out triggers and an exit in a row yield one logout sequence and one quit.
        // Repeated triggers during a logout start no second one.
        f.signOut->trigger();
        f.signOut->trigger();
        f.exit->trigger();
        QVERIFY(Harness::waitForSignals(quit));
        settle();
        QCOMPARE(recorder.events, (QStringList{"startingLogout", "state:15", "state:0", "closed", "quit"}));
    }

    // sessionSignal is a normalised signature to watch on the session; an empty one means that
    // case has no session signal to check. how selects which Driver call closes the session.
    void coreClosesSessionAfterForcedLogout_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("sessionSignal");
        QTest::newRow("forced logout") << "forceLogout" << QByteArray("forceLogout()");
        QTest::newRow("authorisation failure") << "authorizationFailure" << QByteArray("vexaAuthorizationFailed()");
        QTest::newRow("raised generically") << "emitSignal" << QByteArray("forceLogout()");
        QTest::newRow("closed by the core") << "closeSessionFromCore" << QByteArray();
    }
    void coreClosesSessionAfterForcedLogout()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, sessionSignal);
        Fixture f;
        QPointer<SessionManagerBase> session = f.signedIn();
        QVERIFY(session);
        Recorder recorder(f.client.get());
        std::unique_ptr<QSignalSpy> sessionSpy;
        if (!sessionSignal.isEmpty())
            sessionSpy.reset(new QSignalSpy(session.data(), (QByteArray("2") + sessionSignal).constData()));
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);

        if (how == QLatin1String("forceLogout"))
            QVERIFY(Driver::forceLogout());
        else if (how == QLatin1String("authorizationFailure"))
            QVERIFY(Driver::authorizationFailure());
        else if (how == QLatin1String("emitSignal"))
            QVERIFY(Driver::emitSignal(session.data(), "forceLogout()"));
        else
            QVERIFY(Driver::closeSessionFromCore());
        QVERIFY2(recorder.events.isEmpty(), "the core closes the session later, not inside the signal");

        QVERIFY(Harness::waitForSignals(closed));
        settle();
        QCOMPARE(recorder.events, (QStringList{"startingLogout", "state:15", "state:0", "closed"}));
        if (sessionSpy)
            QCOMPARE(sessionSpy->count(), 1);
        QTRY_VERIFY(session.isNull());
    }

    // Initialisation fails either because the driver is told to refuse or because the data path
    // cannot be created.
    void initializeFailure_data()
    {
        QTest::addColumn<bool>("driverSaysNo");
        QTest::newRow("driver") << true;
        QTest::newRow("data directory not writable") << false;
    }
    void initializeFailure()
    {
        QFETCH(bool, driverSaysNo);
        if (driverSaysNo) {
            Driver::setInitializeFails(true);
        } else {
            // A data path below a regular file cannot be created, whoever runs the test.
            const QString file = dataDir() + QStringLiteral("/plain-file");
            QDir().mkpath(dataDir());
            QFile blocker(file);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            Driver::setWritableDataPath(file + QStringLiteral("/data"));
        }
        Fixture f;
        Recorder recorder(f.client.get());
        // initialize returns false, and Initialize must have been called exactly once. A later
        // signin is refused without any signal and leaves no session.
        QVERIFY(!f.initialize());
        QVERIFY(log().contains(QStringLiteral("initialisation failed"), 4));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Client::Initialize")).size(), 1);

        QVERIFY(!f.signin());
        settle();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(!f.client->currentSession());
    }

    void signinNeverAnswersUntilSignOut()
    {
        Driver::setSigninNeverAnswers(true);
        Fixture f;
        QVERIFY(f.initialize());
        Recorder recorder(f.client.get());
        QVERIFY(f.signin());
        settle();
        // Nothing is reported before sign-out, not even the first states, so those reports depend
        // on the driver answering. Sign-out still ends the pending attempt with the usual logout
        // sequence.
        QVERIFY(recorder.events.isEmpty());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Client::signin")).size(), 1);

        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QCOMPARE(recorder.events, (QStringList{"startingLogout", "state:15", "state:0", "closed"}));
    }

    void secondSigninIsRefusedWhileASessionExists()
    {
        Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Recorder recorder(f.client.get());
        // A second signin while a session exists returns false, emits nothing and keeps the same
        // session.
        QVERIFY(!f.signin());
        settle();
        QVERIFY(recorder.events.isEmpty());
        QCOMPARE(f.client->currentSession(), session);
    }

    void signInAgainAfterSignOut()
    {
        Fixture f;
        QPointer<SessionManagerBase> first = f.signedIn();
        QVERIFY(first);
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        QVERIFY(f.client->currentSession());
        // The first session is deleted eventually, and the new session must reach SignedIn.
        QTRY_VERIFY(first.isNull());
        QVERIFY(f.client->currentSession()->getState() == SessionManagerBase::SignedIn);
    }

    void stringConnectionsDirectAndQueued()
    {
        Fixture f;
        QVERIFY(f.initialize());
        ProgramSide direct;
        ProgramSide queued;
        // The extra spaces inside the parentheses do not matter, because connect normalises
        // signatures before matching.
        const char* stateSignal =
            SIGNAL(sessionStateChange( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State ));
        const char* stateSlot =
            SLOT(sessionStateChange( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State ));
        const char* errorSignal = SIGNAL(sessionError( Orbic::Sessions::SessionManagerBase*,
                                                       Orbic::Sessions::SessionManagerBase::State,
                                                       Orbic::Sessions::SessionManagerBase::Error ));
        QVERIFY(QObject::connect(f.client.get(), stateSignal, &direct, stateSlot));
        QVERIFY(QObject::connect(f.client.get(), stateSignal, &queued, stateSlot, Qt::QueuedConnection));
        // A slot may take fewer arguments than the signal, so cbSessionClosed can receive the
        // error signal.
        QVERIFY(QObject::connect(f.client.get(), errorSignal, &direct, SLOT(cbSessionClosed())));
        QVERIFY(QObject::connect(f.client.get(), errorSignal, &queued,
                                 SLOT(cbSessionError(Orbic::Sessions::SessionManagerBase*,
                                                     Orbic::Sessions::SessionManagerBase::State,
                                                     Orbic::Sessions::SessionManagerBase::Error)),
                                 Qt::QueuedConnection));
        QVERIFY(QObject::connect(f.client.get(), SIGNAL(sessionClosed( Orbic::Sessions::SessionManagerBase& )), &direct,
                                 SLOT(cbSessionClosed())));
        QVERIFY(QObject::connect(f.client.get(), SIGNAL(quit()), &direct, SLOT(cbQuit())));

        QSignalSpy errors(f.client.get(), &Orbic::Client::sessionError);
        QVERIFY(f.signin(QStringLiteral("offline@halvor.example"), QStringLiteral("parlance")));
        QVERIFY(Harness::waitForSignals(errors));
        // Queued receivers get their calls only when the event loop runs, hence the wait for all
        // four entries.
        QTRY_COMPARE(queued.events.size(), 4);
        // direct logs "closed" only once although both sessionError and sessionClosed lead to that
        // slot. A failed sign-in therefore emits sessionError but not sessionClosed, and it never
        // emits quit.
        QCOMPARE(direct.events, (QStringList{"state:1:session", "state:3:session", "state:0:session", "closed"}));
        QCOMPARE(queued.events, (QStringList{"state:1:session", "state:3:session", "state:0:session", "error:3/1"}));
    }

    void expiringPasswordIsReportedAfterOpening()
    {
        Fixture f;
        QVERIFY(f.initialize());
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QSignalSpy expiry(f.client.get(), &Orbic::Client::credentialsUpdateNeeded);
        QVERIFY(f.signin(QStringLiteral("expiring@halvor.example"), QStringLiteral("parlance")));
        // credentialsUpdateNeeded comes after the session has opened exactly once, with 3 as its
        // first argument.
        QVERIFY(Harness::waitForSignals(expiry));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(expiry.first().first().toInt(), 3);
    }

    void deletingTheClientDeletesItsSession()
    {
        auto f = std::make_unique<Fixture>();
        QPointer<SessionManagerBase> session = f->signedIn();
        QVERIFY(session);
        // Destroying the fixture deletes the client and, with it, the session at once; no event
        // loop runs before these checks. Afterwards the driver holds neither a client nor a
        // session.
        f.reset();
        QVERIFY(session.isNull());
        QVERIFY(!Driver::client());
        QVERIFY(!Driver::session());
    }
};

HARNESS_TEST_MAIN(TestOrbicSignin)
#include "tst_orbic_signin.moc"
