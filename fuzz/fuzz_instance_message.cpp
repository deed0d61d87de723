// The local-socket message of a second start, as the running instance receives it: a 4-byte big-endian length,
// then that many bytes of UTF-8, from any process of the user. Only a whole, well-formed frame is delivered, and
// exactly as sent; the invitation links taken out of it are trimmed and each ends where the next argument begins.
#include "Utils/dorn_url_handler.h"
#include "Utils/instance_message.h"

#include <qtlocalpeer.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s %s\n", what, qUtf8Printable(detail));
    std::abort();
}

// The peer listening for this process, and the messages it has delivered for the current input.
struct Receiver
{
    std::unique_ptr<QtLocalPeer> peer;
    QStringList received;
};

Receiver& receiver()
{
    static int argc = 1;
    static char name[] = "fuzz_instance_message";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static Receiver r;
    // The peer is made only once, on the first input, under a name with this process id, and each
    // message it emits is appended to received.
    if (!r.peer) {
        r.peer.reset(new QtLocalPeer(QStringLiteral("fuzz-instance-message-%1").arg(QCoreApplication::applicationPid())));
        if (!r.peer->isListening())
            fail("the peer does not listen");
        QObject::connect(r.peer.get(), &QtLocalPeer::messageReceived,
                         [](const QString& message) { r.received.append(message); });
    }
    // Cleared on every call, so the checks below see only what the current input delivered.
    r.received.clear();
    return r;
}

void checkLinks(const QString& message)
{
    const QStringList links = Utils::InstanceMessage::invitationLinks(message);
    // Each link is taken from a "--" argument, so there cannot be more links than occurrences of
    // "--".
    if (links.size() > message.count(QLatin1String("--")))
        fail("more links than arguments");
    for (const QString& link : links) {
        if (link != link.trimmed())
            fail("a link is not trimmed:", link);
        if (link.contains(QLatin1String("--")))
            fail("a link runs into the next argument:", link);
        const QString logged = Utils::DornUrlHandler::loggable(link);
        if (logged.contains(QLatin1Char('\n')) || logged.contains(QLatin1Char('\r')))
            fail("a link is logged with a line break");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Receiver& r = receiver();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    {
        QLocalSocket socket;
        socket.connectToServer(r.peer->fullServerName());
        if (!socket.waitForConnected(5000))
            fail("no connection to the peer");
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(5000);
    }
    // The peer is done with the connection once its socket is gone.
    QElapsedTimer timer;
    timer.start();
    // processEvents lets the peer read and deliver. Sending DeferredDelete destroys sockets it
    // scheduled with deleteLater, since processEvents alone leaves those pending and they would
    // stay in findChildren.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!r.peer->findChildren<QLocalSocket*>().isEmpty() && timer.elapsed() < 5000);
    if (!r.peer->findChildren<QLocalSocket*>().isEmpty())
        fail("the peer holds on to a closed connection");

    bool wellFormed = false;
    QByteArray payload;
    if (bytes.size() >= 4) {
        // For example, the bytes 00 00 00 03 'a' 'b' 'c' give a length of 3 and the payload "abc".
        // Any bytes after the length are allowed by the >= check and are not part of the payload.
        const quint32 length = qFromBigEndian<quint32>(bytes.constData());
        if (length <= QtLocalPeer::MaxMessageSize && quint32(bytes.size() - 4) >= length) {
            payload = bytes.mid(4, int(length));
            // Only a payload that survives a UTF-8 round trip counts. A lone 0xFF byte turns into
            // a replacement character and fails.
            wellFormed = QString::fromUtf8(payload).toUtf8() == payload;
        }
    }
    if (r.received.size() > 1)
        fail("one connection delivered several messages");
    // What is delivered must equal the framed payload byte for byte. Not delivering is only
    // accepted when the frame was not well-formed.
    if (r.received.size() == 1) {
        if (r.received.first().toUtf8() != payload)
            fail("the message delivered differs from the one sent:", r.received.first());
        checkLinks(r.received.first());
    } else if (wellFormed) {
        fail("a well-formed message was not delivered");
    }
    // The raw bytes, length prefix included, are also read as one message, whatever their framing.
    checkLinks(QString::fromUtf8(bytes));
    return 0;
}
