/*
 * Starts the single-instance peer program as real child processes that share one id, and checks
 * how QtLocalPeer passes a later start's arguments to the instance that started first. Each Peer
 * launches one process, collects its standard output, and kills the process on destruction if it
 * is still running. The tests compare whole outputs. The first instance prints "ready" and then
 * one line per message it receives, while each later start prints only "sent". A first instance
 * must report "ready" before any later start is launched, except in the test that races two starts
 * on purpose. uniqueId gives each test its own id, so one test's leftovers do not disturb the
 * next.
 */
#include <harness/test_case.h>

#include <qtlocalpeer.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace {

// Upper bound in milliseconds for each single wait on a peer: reaching a line, finishing, or
// finishing after a kill. It applies per call, so a test with several waits can take several times
// this long.
const int WaitMs = 15000;

// One start of the peer program.
class Peer
{
public:
    // Starting is asynchronous, so callers wait through awaitLine or finishedWell. The program
    // receives the id, then the number of messages it should expect, then any extra arguments;
    // e.g. Peer(id, 1, {"--other"}) runs it with id, "1", "--other". SINGLEAPP_PEER_PATH sits
    // inside QStringLiteral, so it must expand to a string literal.
    Peer(const QString& id, int expectedMessages, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the peer run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // Standard error stays in its own channel so the exact comparisons of output see only
        // standard output; errors are read only for diagnostics.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QStringLiteral(SINGLEAPP_PEER_PATH),
                      QStringList{id, QString::number(expectedMessages)} + arguments);
    }

    ~Peer()
    {
        // A failed QVERIFY returns from the test early; killing any peer still running here keeps
        // it from holding the id into later tests.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(WaitMs);
        }
    }

    // Reads standard output until it holds the given line.
    bool awaitLine(const QString& line)
    {
        // Matches whole lines only: the accumulated output is split at newlines, so "ready"
        // matches "ready\n" but not "already\n".
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            // Output is appended, never replaced, so lines read here stay part of the full output
            // that tests compare later.
            output += QString::fromUtf8(process.readAllStandardOutput());
            if (output.split(QLatin1Char('\n')).contains(line))
                return true;
            // The deadline counts from the start of the call, not from each wait: after 4000 ms
            // have passed, left is 11000 and the next wait lasts at most that long.
            const int left = WaitMs - int(timer.elapsed());
            if (left <= 0 || process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(left);
        }
    }

    // Returns false if the process does not end within WaitMs, crashes or is killed, or exits with
    // a non-zero code.
    bool finishedWell()
    {
        if (!process.waitForFinished(WaitMs))
            return false;
        // Picks up whatever arrived since the last read, so output holds the complete standard
        // output once the process has ended.
        output += QString::fromUtf8(process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Reading standard error drains the channel, so a second call shows only what arrived after
    // the first.
    QString diagnostics()
    {
        return QStringLiteral("output: [%1] errors: [%2] exit: %3")
            .arg(output, QString::fromUtf8(process.readAllStandardError()))
            .arg(process.exitCode());
    }

    QProcess process;
    QString output;
};

} // namespace

class TestSingleAppTwoProcess : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void secondStartHandsOverItsArguments_data();
    void secondStartHandsOverItsArguments();
    void severalLaterStartsInOrder();
    void afterTheFirstEndsTheNextStartIsFirst();
    void crashedFirstInstanceDoesNotBlock();
    void simultaneousStartsMakeOneFirst();

private:
    QString uniqueId();
    // Incremented before use, so the first id of a test object ends in 1.
    int m_counter = 0;
};

QString TestSingleAppTwoProcess::uniqueId()
{
    // The process id keeps concurrent test runs apart and the counter keeps tests within one run
    // apart; e.g. pid 4711 on its third call gives "tst-two-4711-3".
    return QStringLiteral("tst-two-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_counter);
}

// Each row gives a later start's arguments and the one line the first instance should print for
// them. With no arguments that line is "activate!". Otherwise the arguments are joined by single
// spaces without quoting, so {"a  b", "c"} becomes "a  b c": inner blanks are kept, but the
// boundary between arguments is lost.
void TestSingleAppTwoProcess::secondStartHandsOverItsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no arguments") << QStringList() << "activate!";
    QTest::newRow("invitation") << QStringList{"--dorn:QUJDREVGRw=="} << "--dorn:QUJDREVGRw==";
    QTest::newRow("two arguments") << QStringList{"--dorn:QUJD", "--other"} << "--dorn:QUJD --other";
    QTest::newRow("blanks inside an argument, no quoting") << QStringList{"a  b", "c"} << "a  b c";
    QTest::newRow("non-ASCII") << QStringList{QStringLiteral("Gr\u00FC\u00DFe"), QStringLiteral("\u65E5\u672C\u8A9E")}
                               << QStringLiteral("Gr\u00FC\u00DFe \u65E5\u672C\u8A9E");
    // An argument that reads like the activation word in capitals is passed through as ordinary
    // text, together with what follows it.
    QTest::newRow("capital activation with more") << QStringList{"ACTIVATE!", "--dorn:x"} << "ACTIVATE! --dorn:x";
}

void TestSingleAppTwoProcess::secondStartHandsOverItsArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const QString id = uniqueId();
    Peer first(id, 1);
    // Waiting for "ready" makes certain which process is first; launching the second sooner would
    // turn this into a race.
    QVERIFY2(first.awaitLine(QStringLiteral("ready")), qPrintable(first.diagnostics()));

    Peer second(id, 1, arguments);
    QVERIFY2(second.finishedWell(), qPrintable(second.diagnostics()));
    QCOMPARE(second.output, QStringLiteral("sent\n"));

    QVERIFY2(first.finishedWell(), qPrintable(first.diagnostics()));
    // The output is compared as a whole, so any extra line also fails.
    QCOMPARE(first.output, QStringLiteral("ready\n") + expected + QLatin1Char('\n'));
}

void TestSingleAppTwoProcess::severalLaterStartsInOrder()
{
    const QString id = uniqueId();
    // Expects three messages, one for each later start below.
    Peer first(id, 3);
    QVERIFY2(first.awaitLine(QStringLiteral("ready")), qPrintable(first.diagnostics()));

    const QList<QStringList> starts{{}, {"--dorn:one"}, {"--dorn:two", "x"}};
    // Each later start runs to completion before the next is launched, so messages reach the first
    // instance in start order.
    for (const QStringList& arguments : starts) {
        Peer later(id, 1, arguments);
        QVERIFY2(later.finishedWell(), qPrintable(later.diagnostics()));
        QCOMPARE(later.output, QStringLiteral("sent\n"));
    }
    QVERIFY2(first.finishedWell(), qPrintable(first.diagnostics()));
    QCOMPARE(first.output, QStringLiteral("ready\nactivate!\n--dorn:one\n--dorn:two x\n"));
}

void TestSingleAppTwoProcess::afterTheFirstEndsTheNextStartIsFirst()
{
    const QString id = uniqueId();
    {
        // Kept in an inner scope so both peers are destroyed before the server path is checked.
        Peer first(id, 1);
        QVERIFY2(first.awaitLine(QStringLiteral("ready")), qPrintable(first.diagnostics()));
        Peer second(id, 1);
        QVERIFY2(second.finishedWell(), qPrintable(second.diagnostics()));
        QVERIFY2(first.finishedWell(), qPrintable(first.diagnostics()));
    }
    // After a clean exit, the server path that QtLocalPeer derives for the id must be gone, and
    // the next start with this id becomes first again.
    QVERIFY(!QFileInfo::exists(QtLocalPeer::fullServerNameFor(id)));

    Peer next(id, 1);
    QVERIFY2(next.awaitLine(QStringLiteral("ready")), qPrintable(next.diagnostics()));
    Peer later(id, 1, {"--dorn:again"});
    QVERIFY2(later.finishedWell(), qPrintable(later.diagnostics()));
    QVERIFY2(next.finishedWell(), qPrintable(next.diagnostics()));
    QCOMPARE(next.output, QStringLiteral("ready\n--dorn:again\n"));
}

void TestSingleAppTwoProcess::crashedFirstInstanceDoesNotBlock()
{
    const QString id = uniqueId();
    {
        Peer crashing(id, 1);
        QVERIFY2(crashing.awaitLine(QStringLiteral("ready")), qPrintable(crashing.diagnostics()));
        // A kill gives the peer no chance to clean up, which is what leaves the files checked
        // below.
        crashing.process.kill();
        QVERIFY(crashing.process.waitForFinished(WaitMs));
    }
    // What it leaves behind.
    QVERIFY(QFileInfo::exists(QtLocalPeer::fullServerNameFor(id)));
    QVERIFY(QFileInfo::exists(QtLocalPeer::fullServerNameFor(id) + QStringLiteral(".lock")));

    // Despite the leftover server path and lock file, this start must become first rather than try
    // to hand over to the dead process.
    Peer next(id, 1);
    QVERIFY2(next.awaitLine(QStringLiteral("ready")), qPrintable(next.diagnostics()));
    Peer later(id, 1);
    QVERIFY2(later.finishedWell(), qPrintable(later.diagnostics()));
    QCOMPARE(later.output, QStringLiteral("sent\n"));
    QVERIFY2(next.finishedWell(), qPrintable(next.diagnostics()));
    QCOMPARE(next.output, QStringLiteral("ready\nactivate!\n"));
}

void TestSingleAppTwoProcess::simultaneousStartsMakeOneFirst()
{
    const QString id = uniqueId();
    // Both processes start back to back without waiting for "ready", so which one wins is unknown.
    // Each expects one message, so the winner ends after receiving the other's activation.
    std::unique_ptr<Peer> a(new Peer(id, 1));
    std::unique_ptr<Peer> b(new Peer(id, 1));

    QVERIFY2(a->finishedWell(), qPrintable(a->diagnostics()));
    QVERIFY2(b->finishedWell(), qPrintable(b->diagnostics()));
    // The order of winner and loser is unknown, so the checks only ask that one output is the
    // first-instance output and the other is "sent".
    const QStringList outputs{a->output, b->output};
    QVERIFY2(outputs.contains(QStringLiteral("ready\nactivate!\n")), qPrintable(outputs.join(QLatin1String(" | "))));
    QVERIFY2(outputs.contains(QStringLiteral("sent\n")), qPrintable(outputs.join(QLatin1String(" | "))));
}

HARNESS_TEST_MAIN(TestSingleAppTwoProcess)
#include "tst_singleapp_two_process.moc"
