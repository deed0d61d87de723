/*
 * Tests the local-socket peer that keeps one instance per id: how server names follow from the id,
 * that only the first peer for an id listens, and the wire format a client speaks, a four-byte
 * big-endian length then that many UTF-8 bytes, answered by one acknowledgement byte before the
 * receiver closes the connection. RawClient speaks this format directly and waits through signal
 * spies, so the peer under test, living in the same thread, keeps running its event loop. Further
 * cases cover refused and cut-short messages, interleaved clients, leftover socket and lock files,
 * and the sending side. Each test takes a fresh id from a per-process counter, so no two tests
 * share a socket.
 */
#include <harness/test_case.h>

#include <qtlocalpeer.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

QByteArray header(quint32 length)
{
    // E.g. length 10 gives the bytes 00 00 00 0A.
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(length, bytes.data());
    return bytes;
}

QByteArray frame(const QByteArray& payload)
{
    // The length counts UTF-8 bytes, not characters: "é" adds two.
    return header(quint32(payload.size())) + payload;
}

// A client written against the wire format directly, without blocking the receiver in this same thread.
class RawClient
{
public:
    // Members initialize in declaration order, so the socket exists before the spies attach to it,
    // and both spies are listening before the connection attempt.
    explicit RawClient(const QString& serverName)
        : readSpy(&socket, &QLocalSocket::readyRead)
        , closedSpy(&socket, &QLocalSocket::disconnected)
    {
        socket.connectToServer(serverName);
        // False when no server accepts within 5 s; every test checks it before sending.
        connected = socket.waitForConnected(5000);
    }

    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        // flush() pushes the bytes to the socket without waiting for an event-loop pass.
        socket.flush();
    }

    // Waits for the acknowledgement byte (the event loop runs meanwhile).
    QByteArray awaitAnswer()
    {
        // Each round waits for one more readyRead than seen so far; the loop also ends when the
        // socket leaves the connected state or a wait times out, in which case readAll() may
        // return nothing.
        while (socket.bytesAvailable() < 1 && socket.state() == QLocalSocket::ConnectedState) {
            if (!Harness::waitForSignals(readSpy, readSpy.count() + 1, 5000))
                break;
        }
        return socket.readAll();
    }

    bool awaitClosed()
    {
        // True at once when already unconnected; otherwise waits up to 5 s for the first
        // disconnected emission.
        return socket.state() == QLocalSocket::UnconnectedState || Harness::waitForSignals(closedSpy, 1, 5000);
    }

    QLocalSocket socket;
    QSignalSpy readSpy;
    QSignalSpy closedSpy;
    bool connected = false;
};

// A socket file as a crashed program leaves it: bound once, nobody listening.
bool createDeadSocketFile(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The zeroed struct supplies the terminating zero after the copied path.
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // Closing without unlinking leaves the socket file on disk with no listener behind it; success
    // needs both the bind and the file.
    return bound && QFileInfo::exists(path);
}

QString bigText(int bytes)
{
    QString text;
    text.reserve(bytes);
    // One ASCII letter per character, so the UTF-8 size equals the length; bigText(28) is "a" to
    // "z" then "ab".
    for (int i = 0; i < bytes; ++i)
        text += QLatin1Char(char('a' + i % 26));
    return text;
}

} // namespace

class TestQtSingleApplication : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();

    void namesDependOnIdAndUser();
    void firstPeerListensLaterPeersFindIt();
    void socketIsForTheUserOnly();
    void nextPeerListensAfterTheFirstIsGone();
    void messageDeliveredExactly_data();
    void messageDeliveredExactly();
    void acknowledgedBeforeTheMessageIsHandled();
    void messageInChunks_data();
    void messageInChunks();
    void refusedMessages_data();
    void refusedMessages();
    void connectionClosedEarly_data();
    void connectionClosedEarly();
    void clientsAreHandledIndependently();
    void staleSocketFileDoesNotBlock();
    void staleLockFileDoesNotBlock();
    void sendingFailsWithoutAListener();
    void sendingFromTheRunningInstanceFails();
    void sendingRefusesOversizeMessages();

private:
    QString uniqueId();
    int m_counter = 0;
};

void TestQtSingleApplication::init()
{
    // The base init() must still run to get a fresh home and a cleared log.
    Harness::TestCase::init();
}

QString TestQtSingleApplication::uniqueId()
{
    // Process id plus counter keeps ids apart both within this run and across test processes
    // running at the same time.
    return QStringLiteral("tst-peer-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_counter);
}

void TestQtSingleApplication::namesDependOnIdAndUser()
{
    const QString id = uniqueId();
    const QString name = QtLocalPeer::serverNameFor(id);
    QCOMPARE(QtLocalPeer::serverNameFor(id), name);
    QVERIFY2(name.startsWith(id + QLatin1Char('-')), qPrintable(name));
    // The name is the id, a dash and a fixed 16-character suffix.
    QCOMPARE(name.size(), id.size() + 1 + 16);

    QVERIFY(QtLocalPeer::serverNameFor(id + QLatin1Char('x')) != name);
    // Ids that only differ in characters unfit for a file name stay apart.
    QVERIFY(QtLocalPeer::serverNameFor(QStringLiteral("a/b")) != QtLocalPeer::serverNameFor(QStringLiteral("a_b")));
    QVERIFY(QtLocalPeer::serverNameFor(QStringLiteral("DORN")) != QtLocalPeer::serverNameFor(QStringLiteral("dorn")));
    // Even a path-like id gives a single file name with no directory separator.
    QVERIFY(!QtLocalPeer::serverNameFor(QStringLiteral("../x y")).contains(QLatin1Char('/')));

    QtLocalPeer peer(id);
    QCOMPARE(peer.id(), id);
    QCOMPARE(peer.serverName(), name);
    QCOMPARE(peer.fullServerName(), QtLocalPeer::fullServerNameFor(id));
    QVERIFY(peer.fullServerName().endsWith(QLatin1Char('/') + name));
}

void TestQtSingleApplication::firstPeerListensLaterPeersFindIt()
{
    const QString id = uniqueId();
    QtLocalPeer first(id);
    // The first peer for an id is not running elsewhere, listens, and has created its socket file.
    QVERIFY(!first.isRunning());
    QVERIFY(first.isListening());
    QVERIFY(QFileInfo::exists(first.fullServerName()));

    QtLocalPeer second(id);
    // A second peer with the same id finds the first and does not listen itself.
    QVERIFY(second.isRunning());
    QVERIFY(!second.isListening());

    QtLocalPeer other(uniqueId());
    QVERIFY(!other.isRunning());
    QVERIFY(other.isListening());
}

void TestQtSingleApplication::socketIsForTheUserOnly()
{
    QtLocalPeer peer(uniqueId());
    QVERIFY(peer.isListening());
    const QFile::Permissions permissions = QFileInfo(peer.fullServerName()).permissions();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // No group or other bits at all; owner write is kept because connecting to a Unix socket needs
    // it.
    QCOMPARE(permissions & others, QFile::Permissions());
    QVERIFY(permissions & QFile::WriteOwner);
}

void TestQtSingleApplication::nextPeerListensAfterTheFirstIsGone()
{
    const QString id = uniqueId();
    auto first = std::make_unique<QtLocalPeer>(id);
    QVERIFY(first->isListening());
    const QString socketPath = first->fullServerName();
    const QString lockPath = first->lockFileName();
    // Destroying the peer removes both its socket file and its lock file.
    first.reset();
    QVERIFY(!QFileInfo::exists(socketPath));
    QVERIFY(!QFileInfo::exists(lockPath));

    // With both files gone, a new peer for the same id takes over listening.
    QtLocalPeer next(id);
    QVERIFY(!next.isRunning());
    QVERIFY(next.isListening());
}

void TestQtSingleApplication::messageDeliveredExactly_data()
{
    QTest::addColumn<QString>("message");

    QTest::newRow("activation") << "activate!";
    // An empty message is a frame with length 0 and still arrives as an empty string.
    QTest::newRow("empty") << "";
    QTest::newRow("arguments with dashes") << "--dorn:QUJDREVGRw== --minimized -- ---x";
    // Includes a character outside the Basic Multilingual Plane, four bytes in UTF-8.
    QTest::newRow("non-ASCII") << QStringLiteral("Gr\u00FC\u00DFe \u65E5\u672C\u8A9E \U0001F600 \u00E9");
    QTest::newRow("line breaks and blanks") << "  first line\nsecond\r\n\ttab  ";
    // The byte-order mark is delivered as part of the text, not stripped.
    QTest::newRow("byte-order mark kept") << QStringLiteral("\uFEFFtext");
    // Exactly MaxMessageSize bytes is accepted; refusedMessages checks that one more is refused.
    QTest::newRow("exactly the limit") << bigText(int(QtLocalPeer::MaxMessageSize));
}

void TestQtSingleApplication::messageDeliveredExactly()
{
    QFETCH(QString, message);

    QtLocalPeer peer(uniqueId());
    // The string-based signature with "const QString &" must resolve on the peer; isValid() fails
    // otherwise.
    QSignalSpy received(&peer, SIGNAL(messageReceived(const QString &)));
    QVERIFY(received.isValid());

    RawClient client(peer.fullServerName());
    QVERIFY(client.connected);
    client.send(frame(message.toUtf8()));

    QVERIFY(Harness::waitForSignals(received, 1));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), message);
    // The acknowledgement is one byte, sent only after a complete, valid message.
    QCOMPARE(client.awaitAnswer(), QByteArray(1, QtLocalPeer::Acknowledgement));
    // The receiver closes the connection after answering.
    QVERIFY(client.awaitClosed());
    QCOMPARE(log().count(QStringLiteral("Single-instance message refused")), 0);
}

void TestQtSingleApplication::acknowledgedBeforeTheMessageIsHandled()
{
    // A receiver that never returns to its event loop after the message (it quits, or shows a modal window) has
    // still answered the sender.
    QtLocalPeer peer(uniqueId());
    RawClient client(peer.fullServerName());
    QVERIFY(client.connected);
    QByteArray answerSeenByHandler;
    // The handler blocks this thread inside the emission, so the peer cannot write during the
    // wait; the byte can only arrive if it was written before messageReceived was emitted.
    connect(&peer, &QtLocalPeer::messageReceived, this, [&client, &answerSeenByHandler] {
        if (client.socket.waitForReadyRead(5000))
            answerSeenByHandler = client.socket.readAll();
    });
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    client.send(frame("activate!"));
    QVERIFY(Harness::waitForSignals(received, 1));
    QCOMPARE(answerSeenByHandler, QByteArray(1, QtLocalPeer::Acknowledgement));
}

void TestQtSingleApplication::messageInChunks_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("one byte at a time") << 1;
    QTest::newRow("three bytes, splitting the header and characters") << 3;
    QTest::newRow("large chunks") << 1000;
}

void TestQtSingleApplication::messageInChunks()
{
    QFETCH(int, chunkSize);

    // Doubling from 25 UTF-8 bytes reaches 1600, so the frame is 1604 bytes and small chunks split
    // both the header and multi-byte characters.
    QString message = QStringLiteral("--dorn:abc \u00E4\u00F6\u00FC \u65E5\u672C ");
    while (message.toUtf8().size() < 1200)
        message += message;
    const QByteArray bytes = frame(message.toUtf8());

    QtLocalPeer peer(uniqueId());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    RawClient client(peer.fullServerName());
    QVERIFY(client.connected);

    int reads = 0;
    for (int offset = 0; offset < bytes.size(); offset += chunkSize) {
        // E.g. chunk size 1000: offset 0 is not last, offset 1000 is, since 2000 >= 1604.
        const bool last = offset + chunkSize >= bytes.size();
        client.send(bytes.mid(offset, chunkSize));
        if (last)
            break;
        // Let the receiver see this piece on its own.
        log().clear();
        // Clearing first and then waiting for a fresh "bytes received" line shows the receiver has
        // read this piece before the next one is sent.
        QTRY_VERIFY(log().contains(QStringLiteral("bytes received")));
        ++reads;
        QCOMPARE(received.count(), 0);
        // No acknowledgement may appear while the message is incomplete.
        QCOMPARE(client.socket.bytesAvailable(), qint64(0));
    }
    QVERIFY(Harness::waitForSignals(received, 1));
    QCOMPARE(received.first().first().toString(), message);
    QCOMPARE(client.awaitAnswer(), QByteArray(1, QtLocalPeer::Acknowledgement));
    // For chunk size 1000 this is 1 read against (1604 - 1) / 1000 = 1; for chunk size 3 it is 534
    // against 1603 / 3 = 534.
    QVERIFY(reads >= (bytes.size() - 1) / chunkSize);
}

void TestQtSingleApplication::refusedMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logPiece");

    const QByteArray oneTooMany(int(QtLocalPeer::MaxMessageSize) + 1, 'x');
    // One byte over the limit, announced as 65537, refused from the header.
    QTest::newRow("one byte over the limit") << frame(oneTooMany)
                                             << "Single-instance message refused: announced size 65537 bytes "
                                                "exceeds the limit of 65536";
    // 0x40000000 is announced as 1073741824 and refused before the four payload bytes matter.
    QTest::newRow("huge announced size") << header(0x40000000u) + QByteArray("tiny")
                                         << "Single-instance message refused: announced size 1073741824 bytes";
    // The all-ones length is reported as a null marker rather than as a size.
    QTest::newRow("null length marker") << header(0xFFFFFFFFu) << "Single-instance message refused: null length marker";
    // The first four bytes of the request text, read as a big-endian length, announce 1195725856
    // bytes.
    QTest::newRow("garbage") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n")
                             << "Single-instance message refused: announced size 1195725856 bytes";
    // Three letters, two invalid bytes and three letters make the 8 bytes reported.
    QTest::newRow("not UTF-8") << frame(QByteArray("abc\xff\xfe" "def"))
                               << "Single-instance message refused: 8 bytes that are not UTF-8 text";
    // 0xE6 starts a three-byte UTF-8 sequence, but only two of its bytes are present, so 5 bytes
    // are refused.
    QTest::newRow("cut UTF-8 character") << frame(QByteArray("abc\xe6\x97"))
                                         << "Single-instance message refused: 5 bytes that are not UTF-8 text";
}

void TestQtSingleApplication::refusedMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logPiece);

    QtLocalPeer peer(uniqueId());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    RawClient client(peer.fullServerName());
    QVERIFY(client.connected);
    client.send(bytes);

    // A refused message ends the connection without any answer.
    QVERIFY(client.awaitClosed());
    QTRY_COMPARE(log().count(QStringLiteral("Single-instance message refused")), 1);
    const auto lines = log().matching(logPiece, 3);
    QCOMPARE(lines.size(), 1);
    // Refusals go through the logger named "AppLogger".
    QCOMPARE(lines.first().logger, QStringLiteral("AppLogger"));
    QCOMPARE(received.count(), 0);
    // No acknowledgement byte was sent for the refused message.
    QVERIFY(client.socket.readAll().isEmpty());

    // The receiver goes on serving other clients.
    RawClient next(peer.fullServerName());
    // A refusal affects only its own connection; the peer keeps serving a new client.
    next.send(frame("activate!"));
    QVERIFY(Harness::waitForSignals(received, 1));
    QCOMPARE(received.first().first().toString(), QStringLiteral("activate!"));
}

void TestQtSingleApplication::connectionClosedEarly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logPiece");

    // The three rows cover closing before the length is complete, at two points, and during the
    // message body.
    QTest::newRow("nothing sent") << QByteArray() << "closed after 0 bytes, before the message length";
    QTest::newRow("part of the length") << QByteArray("\0\0", 2) << "closed after 2 bytes, before the message length";
    QTest::newRow("part of the message") << header(10) + QByteArray("12345") << "closed after 5 of 10 message bytes";
}

void TestQtSingleApplication::connectionClosedEarly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logPiece);

    QtLocalPeer peer(uniqueId());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    {
        RawClient client(peer.fullServerName());
        QVERIFY(client.connected);
        if (!bytes.isEmpty())
            client.send(bytes);
        // The bytes must be on their way before disconnecting, so the receiver counts them in its
        // log line.
        QVERIFY(client.socket.waitForBytesWritten(5000) || client.socket.bytesToWrite() == 0);
        client.socket.disconnectFromServer();
    }
    QTRY_COMPARE(log().count(logPiece, 3), 1);
    // Each early close is logged with the bytes it got and ends in "message dropped".
    QVERIFY(log().matching(logPiece, 3).first().text.endsWith(QStringLiteral("message dropped")));
    QCOMPARE(received.count(), 0);
}

void TestQtSingleApplication::clientsAreHandledIndependently()
{
    QtLocalPeer peer(uniqueId());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);

    const QByteArray slow = frame(QStringLiteral("--dorn:slow \u00E9").toUtf8());
    RawClient first(peer.fullServerName());
    RawClient second(peer.fullServerName());
    QVERIFY(first.connected && second.connected);

    // Seven bytes are the header plus three payload bytes, leaving the first client's message
    // incomplete while the second sends a whole frame.
    first.send(slow.left(7));
    second.send(frame("activate!"));
    QVERIFY(Harness::waitForSignals(received, 1));
    // The complete message from the second client is delivered first, without waiting for the
    // first.
    QCOMPARE(received.at(0).first().toString(), QStringLiteral("activate!"));
    QCOMPARE(second.awaitAnswer(), QByteArray(1, QtLocalPeer::Acknowledgement));

    first.send(slow.mid(7));
    QVERIFY(Harness::waitForSignals(received, 2));
    QCOMPARE(received.at(1).first().toString(), QStringLiteral("--dorn:slow \u00E9"));
    QCOMPARE(first.awaitAnswer(), QByteArray(1, QtLocalPeer::Acknowledgement));
    // The first client's message arrives once it is complete, and nothing is delivered twice.
    QCOMPARE(received.count(), 2);
}

void TestQtSingleApplication::staleSocketFileDoesNotBlock()
{
    const QString id = uniqueId();
    QVERIFY(createDeadSocketFile(QtLocalPeer::fullServerNameFor(id)));
    {
        QLocalSocket probe;
        probe.connectToServer(QtLocalPeer::fullServerNameFor(id));
        // The leftover file has no listener, so a connection attempt fails.
        QVERIFY(!probe.waitForConnected(1000));
    }

    // The leftover socket file is not taken for a running instance; the peer listens at that same
    // path.
    QtLocalPeer peer(id);
    QVERIFY(!peer.isRunning());
    QVERIFY(peer.isListening());

    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    RawClient client(peer.fullServerName());
    QVERIFY(client.connected);
    client.send(frame("activate!"));
    QVERIFY(Harness::waitForSignals(received, 1));
}

void TestQtSingleApplication::staleLockFileDoesNotBlock()
{
    const QString id = uniqueId();
    // The lock path is the full server name plus ".lock", the same name
    // sendingFailsWithoutAListener holds.
    const QString lockPath = QtLocalPeer::fullServerNameFor(id) + QStringLiteral(".lock");
    {
        // A lock left by a process that no longer exists, beside its socket file.
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("2147483646\nsingleapp_peer\n\n");
    }
    QVERIFY(createDeadSocketFile(QtLocalPeer::fullServerNameFor(id)));

    QtLocalPeer peer(id);
    QVERIFY(!peer.isRunning());
    // The leftover lock does not make the peer believe another instance is running.
    QVERIFY(peer.isListening());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    RawClient client(peer.fullServerName());
    client.send(frame("x"));
    QVERIFY(Harness::waitForSignals(received, 1));
}

void TestQtSingleApplication::sendingFailsWithoutAListener()
{
    // Another live holder of the lock that does not (yet) listen.
    const QString id = uniqueId();
    QLockFile holder(QtLocalPeer::fullServerNameFor(id) + QStringLiteral(".lock"));
    // tryLock(0) returns at once; holding the lock here makes the peer below see a running
    // instance with no socket to reach.
    QVERIFY(holder.tryLock(0));

    QtLocalPeer peer(id);
    QVERIFY(peer.isRunning());
    // With nobody listening, the 200 ms attempt fails and logs one "no connection" line.
    QVERIFY(!peer.sendMessage(QStringLiteral("activate!"), 200));
    QCOMPARE(log().count(QStringLiteral("Single-instance message not sent: no connection"), 3), 1);
}

void TestQtSingleApplication::sendingFromTheRunningInstanceFails()
{
    QtLocalPeer peer(uniqueId());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    // The listening peer cannot deliver to itself, and no message arrives even after pending
    // events are processed.
    QVERIFY(!peer.sendMessage(QStringLiteral("activate!"), 1000));
    QCoreApplication::processEvents();
    QCOMPARE(received.count(), 0);
}

void TestQtSingleApplication::sendingRefusesOversizeMessages()
{
    const QString id = uniqueId();
    QtLocalPeer first(id);
    QtLocalPeer second(id);
    QVERIFY(second.isRunning());
    QSignalSpy received(&first, &QtLocalPeer::messageReceived);

    // The size is checked before anything is sent: 65537 one-byte characters exceed 65536, so the
    // listening peer receives nothing.
    QVERIFY(!second.sendMessage(bigText(int(QtLocalPeer::MaxMessageSize) + 1), 1000));
    QCOMPARE(log().count(QStringLiteral("Single-instance message not sent: 65537 bytes exceed the limit of 65536"), 3),
             1);
    QCoreApplication::processEvents();
    QCOMPARE(received.count(), 0);
}

HARNESS_TEST_MAIN(TestQtSingleApplication)
#include "tst_qtsingleapplication.moc"
