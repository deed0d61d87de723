/*
 * Implements the single-instance handshake. The constructor decides whether this peer owns the id
 * (it takes the lock file, then listens on the local socket) or is a client (a live process holds
 * the lock); when the lock file cannot be used, it decides by probing the socket. On the listening
 * side, acceptConnections gives each connection its own Incoming state, shared by that
 * connection's readyRead and disconnected handlers; a complete, valid frame is acknowledged, then
 * emitted as messageReceived. sendMessage is the client side: it retries the connection until the
 * timeout, writes the length-prefixed frame and waits for the acknowledgement byte.
 */
#include <qtlocalpeer.h>

#include <Lattix/Core/Logging.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTextCodec>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

namespace {

// Also above MaxMessageSize, so it would be refused anyway; the separate check only gives it its
// own log line.
constexpr quint32 NullLengthMarker = 0xFFFFFFFFu;
constexpr int HeaderSize = 4;
// Longest socket path a Unix socket address holds, with room to spare.
constexpr int MaxSocketPathLength = 100;

// What one incoming connection has delivered so far.
struct Incoming
{
    QByteArray buffer;
    // qint64 holds any quint32 length; -1 means the 4-byte header has not been parsed yet.
    qint64 expected = -1; // payload length once the header is in
    // Set once the message is delivered or dropped; from then on incoming bytes are discarded and
    // the disconnected handler only schedules deletion.
    bool finished = false;
};

// The runtime directory is used unless it is empty or the encoded path would exceed 100 bytes;
// e.g. "/run/user/1000" (14) plus "/" plus a name of at most 57 characters gives 72. The temporary
// directory is not length-checked.
QString socketDirectory(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || QFile::encodeName(dir + QLatin1Char('/') + name).size() > MaxSocketPathLength)
        dir = QDir::tempPath();
    return QDir::cleanPath(dir);
}

// Strict UTF-8: a message with bytes that are not UTF-8 is refused rather than delivered with replacement marks.
bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars counts a multibyte sequence cut off at the end, e.g. a payload ending in a
    // lone 0xC3 leaves 1 and is refused.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

QtLocalPeer::QtLocalPeer(const QString& id, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_serverName(serverNameFor(id))
    , m_fullServerName(fullServerNameFor(id))
    , m_lock(new QLockFile(lockFileName()))
{
    // Only a lock whose owner process is gone is stale; a long-running first instance keeps its lock.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_running = false;
        listen();
        return;
    }
    // Only LockFailedError means a live owner holds the lock, so this peer becomes a client.
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_running = true;
        return;
    }
    // Without a usable lock file the socket alone decides.
    LATTIX_LOG(3, "AppLogger") << "Single-instance lock file " << lockFileName() << " unusable (error "
                               << int(m_lock->error()) << "); deciding by the socket";
    // Other lock errors: the lock is dropped so the destructor releases nothing, and serverAnswers
    // waits up to one second for a listener.
    m_lock.reset();
    m_running = serverAnswers();
    if (!m_running)
        listen();
}

// m_lock is a member, so it is destroyed after this body runs, i.e. after the server.
QtLocalPeer::~QtLocalPeer()
{
    // Close the socket before the lock goes, so that the next first instance never meets our socket file.
    delete m_server;
    m_server = nullptr;
}

bool QtLocalPeer::isListening() const
{
    return m_server && m_server->isListening();
}

// E.g. id "My App!" becomes "My_App_", then "-" and 16 hex digits; names are at most 40 + 1 + 16 =
// 57 characters.
QString QtLocalPeer::serverNameFor(const QString& id)
{
    QString safe;
    for (const QChar c : id) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.');
        safe += plain ? c : QLatin1Char('_');
    }
    safe.truncate(40);
    if (safe.isEmpty())
        safe = QStringLiteral("app");
    // Users never meet: the user id is part of the name. The whole id is too, so that ids made alike by the
    // clean-up above stay apart.
    const QByteArray key = QByteArray::number(qulonglong(::getuid())) + '\n' + id.toUtf8();
    // The first 16 hex digits, i.e. 64 bits of the SHA-1.
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return safe + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString QtLocalPeer::fullServerNameFor(const QString& id)
{
    const QString name = serverNameFor(id);
    return socketDirectory(name) + QLatin1Char('/') + name;
}

void QtLocalPeer::listen()
{
    // The server exists even when listening fails; isListening() then reports false, and since
    // m_running stays false, sendMessage also refuses, so such a peer neither receives nor sends.
    m_server = new QLocalServer(this);
    // UserAccessOption restricts the socket to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &QtLocalPeer::acceptConnections);
    bool listening = m_server->listen(m_fullServerName);
    if (!listening && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answers there (or we would not be here): the socket file of an instance that ended abruptly.
        QLocalServer::removeServer(m_fullServerName);
        listening = m_server->listen(m_fullServerName);
    }
    if (!listening) {
        LATTIX_LOG(4, "AppLogger") << "Single-instance server cannot listen on " << m_fullServerName << ": "
                                   << m_server->errorString();
    }
}

bool QtLocalPeer::serverAnswers() const
{
    QLocalSocket socket;
    socket.connectToServer(m_fullServerName);
    return socket.waitForConnected(1000);
}

void QtLocalPeer::acceptConnections()
{
    // One newConnection signal can stand for several connections, so all pending ones are drained.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Shared by the read, drop and disconnected lambdas, so the state lives as long as any of
        // them.
        auto incoming = std::make_shared<Incoming>();

        // finished is set before abort so that any later readyRead or disconnected handling does
        // no more work on this connection.
        auto drop = [socket, incoming] {
            incoming->finished = true;
            socket->abort();
            socket->deleteLater();
        };

        auto read = [this, socket, incoming, drop] {
            if (incoming->finished) {
                socket->readAll();
                return;
            }
            const QByteArray chunk = socket->readAll();
            if (chunk.isEmpty())
                return;
            LATTIX_LOG(0, "AppLogger") << "Single-instance connection: " << chunk.size() << " bytes received";
            incoming->buffer += chunk;

            // E.g. bytes 00 00 00 05 "hello": length 5, the header is removed, buffer "hello",
            // expected 5.
            if (incoming->expected < 0) {
                if (incoming->buffer.size() < HeaderSize)
                    return;
                const quint32 length = qFromBigEndian<quint32>(incoming->buffer.constData());
                incoming->buffer.remove(0, HeaderSize);
                if (length == NullLengthMarker) {
                    LATTIX_LOG(3, "AppLogger") << "Single-instance message refused: null length marker";
                    drop();
                    return;
                }
                if (length > MaxMessageSize) {
                    LATTIX_LOG(3, "AppLogger") << "Single-instance message refused: announced size " << qulonglong(length)
                                               << " bytes exceeds the limit of " << qulonglong(MaxMessageSize);
                    drop();
                    return;
                }
                incoming->expected = length;
            }
            if (incoming->buffer.size() < incoming->expected)
                return;

            QString message;
            // Only the announced number of bytes is decoded; extra bytes on the connection are
            // ignored.
            if (!decodeUtf8(incoming->buffer.left(int(incoming->expected)), &message)) {
                LATTIX_LOG(3, "AppLogger") << "Single-instance message refused: " << qlonglong(incoming->expected)
                                           << " bytes that are not UTF-8 text";
                drop();
                return;
            }
            incoming->finished = true;
            incoming->buffer.clear();
            // The acknowledgement goes out at once: the receiver may well be on its way out after this message.
            socket->write(&Acknowledgement, 1);
            socket->flush();
            socket->disconnectFromServer();
            // Emitted after the acknowledgement, so slow handling of the message never holds up
            // the sender.
            emit messageReceived(message);
        };

        connect(socket, &QLocalSocket::readyRead, this, read);
        // Data can arrive together with the close, so a final read runs first; this handler also
        // runs after the receiver's own disconnect at the end of read, when finished is already
        // set.
        connect(socket, &QLocalSocket::disconnected, this, [socket, incoming, read] {
            if (!incoming->finished) {
                read();
                if (!incoming->finished) {
                    incoming->finished = true;
                    if (incoming->expected < 0) {
                        LATTIX_LOG(3, "AppLogger") << "Single-instance connection closed after "
                                                   << incoming->buffer.size()
                                                   << " bytes, before the message length; message dropped";
                    } else {
                        LATTIX_LOG(3, "AppLogger") << "Single-instance connection closed after "
                                                   << incoming->buffer.size() << " of " << qlonglong(incoming->expected)
                                                   << " message bytes; message dropped";
                    }
                }
            }
            socket->deleteLater();
        });
    }
}

bool QtLocalPeer::sendMessage(const QString& message, int timeout)
{
    if (!m_running)
        return false;
    const QByteArray payload = message.toUtf8();
    if (quint32(payload.size()) > MaxMessageSize) {
        LATTIX_LOG(3, "AppLogger") << "Single-instance message not sent: " << payload.size()
                                   << " bytes exceed the limit of " << qulonglong(MaxMessageSize);
        return false;
    }

    QElapsedTimer timer;
    timer.start();
    // -1 means no limit for the Qt waitFor calls; otherwise the milliseconds left, clamped at 0,
    // e.g. timeout 5000 with 4980 elapsed gives 20.
    auto remaining = [&timer, timeout]() -> int {
        if (timeout < 0)
            return -1;
        return int(qMax<qint64>(0, timeout - timer.elapsed()));
    };

    QLocalSocket socket;
    // The running instance may still be setting up its server: keep trying while there is time.
    for (;;) {
        socket.connectToServer(m_fullServerName);
        if (socket.waitForConnected(remaining()))
            break;
        // With a negative timeout this never returns false, so the loop retries until a connection
        // succeeds.
        if (remaining() == 0) {
            LATTIX_LOG(3, "AppLogger") << "Single-instance message not sent: no connection to " << m_fullServerName
                                       << " (" << socket.errorString() << ")";
            return false;
        }
        socket.abort();
        // Sleeps 50 ms between attempts, or less when less time remains.
        QThread::msleep(remaining() < 0 ? 50 : qMin(50, remaining()));
    }

    QByteArray frame(HeaderSize, '\0');
    // Length prefix in big-endian; the size fits because it was checked against MaxMessageSize
    // above.
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    frame += payload;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining())) {
            LATTIX_LOG(3, "AppLogger") << "Single-instance message not sent whole: " << socket.errorString();
            return false;
        }
    }
    // Waits for one answer byte; any byte other than Acknowledgement makes the result false.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remaining())) {
            LATTIX_LOG(3, "AppLogger") << "Single-instance message not acknowledged: " << socket.errorString();
            return false;
        }
    }
    char answer = 0;
    socket.read(&answer, 1);
    socket.disconnectFromServer();
    return answer == Acknowledgement;
}
