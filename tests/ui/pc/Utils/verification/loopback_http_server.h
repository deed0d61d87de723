/*
 * Answers HTTP requests on the loopback interface from scripts set per path, for tests that need a
 * service they control. Each accepted socket is parented to the server object; onReadyRead gathers
 * bytes until the blank line that ends a request head, records the parsed Request, checks the
 * path's required Authorization value, then writes the next scripted Response. A plain answer
 * closes the connection at once; a streaming one stays open as m_stream, fed by send() and closed
 * by endStream(). m_closingStream marks sockets the server closes itself, so streamClosedByClient
 * fires only when the client ends a stream.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the verification suites: scripted answers by path, basic
// authentication, and answers that stay open so that a test sends a body piece by piece.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace TestSupport {

class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent
        // The URL path without the query, and the key for scripted answers, required credentials
        // and requestCount(): "/status?x=1" gives "/status".
        QString path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        // Sends the head and the body, then keeps the connection open: the body goes on with send() and ends
        // with endStream().
        bool stream = false;

        // Only status and body are set; every answer goes out with an application/json content
        // type anyway.
        static Response json(const QByteArray& body, int status = 200)
        {
            Response response;
            response.status = status;
            response.body = body;
            return response;
        }
        // The head is sent without Content-Length, so the client reads the body until the
        // connection closes.
        static Response streaming(const QByteArray& firstPiece = QByteArray())
        {
            Response response;
            response.body = firstPiece;
            response.stream = true;
            return response;
        }
    };

    explicit LoopbackHttpServer(QObject* parent = nullptr)
        : QObject(parent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
    }

    // m_port is 0 on the first call, so a free port is picked; later calls ask for that same port
    // and fail if it is taken, which keeps earlier URLs valid after stopListening().
    bool listen()
    {
        if (!m_server.listen(QHostAddress::LocalHost, m_port))
            return false;
        m_port = m_server.serverPort();
        return true;
    }

    // An outage: connections to the port are refused, and the open ones are cut, until listen() again (on the
    // same port).
    void stopListening()
    {
        m_server.close();
        // Every accepted socket is a child of this object, so this reaches each open connection;
        // marking it first keeps the disconnected handler from reporting a stream closed by the
        // client.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
            m_closingStream.insert(socket, true);
            socket->abort();
        }
    }
    bool isListening() const { return m_server.isListening(); }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

    // Answers for a path, used in order; the last one answers every later request. Unknown paths get 404.
    void setResponses(const QString& path, const QList<Response>& responses) { m_responses[path] = responses; }
    void setResponse(const QString& path, const Response& response) { setResponses(path, {response}); }

    // Requests to the path without these basic credentials get 401.
    void requireBasicAuth(const QString& path, const QString& user, const QString& password)
    {
        // Compared byte for byte with the request's authorization header: "Basic " followed by
        // base64 of "user:password".
        m_auth[path] = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
    }

    QList<Request> requests() const { return m_requests; }
    int requestCount(const QString& path) const
    {
        int count = 0;
        for (const Request& request : m_requests)
            count += request.path == path ? 1 : 0;
        return count;
    }

    // The connection of the latest streaming answer.
    bool hasOpenStream() const { return m_stream && m_stream->state() == QAbstractSocket::ConnectedState; }
    // Does nothing once the stream socket is gone, since the QPointer turns null after its
    // deleteLater.
    void send(const QByteArray& piece)
    {
        if (m_stream) {
            m_stream->write(piece);
            m_stream->flush();
        }
    }
    void endStream()
    {
        if (!m_stream)
            return;
        m_closingStream.insert(m_stream.data(), true);
        m_stream->disconnectFromHost();
    }

signals:
    void requestReceived(const QString& path);
    // A streaming answer's connection was closed by the client.
    void streamClosedByClient();

private:
    void onNewConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
                // Only the current stream's socket, closed by the peer and not by endStream(),
                // stopListening() or a finished answer, raises streamClosedByClient.
                if (socket == m_stream && !m_closingStream.contains(socket))
                    emit streamClosedByClient();
                socket->deleteLater();
            });
        }
    }

    void onReadyRead(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        // A head may arrive over several reads; until the blank line is in the buffer, the bytes
        // stay and nothing is answered.
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();

        Request request;
        // "GET /status?x=1 HTTP/1.1" gives method GET and target "/status?x=1"; value() yields
        // empty arrays for a short line.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        request.path = QUrl(QString::fromLatin1(request.target)).path();
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            // Lines without a colon, or starting with one, are skipped; a repeated header keeps
            // the last value.
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        m_requests.append(request);

        const auto auth = m_auth.constFind(request.path);
        // A missing Authorization header compares as empty and gets 401; the request is still
        // recorded and signalled.
        if (auth != m_auth.constEnd() && request.headers.value("authorization") != auth.value()) {
            socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"verification\"\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            emit requestReceived(request.path);
            return;
        }

        // operator[] adds an empty list for an unknown path, which then answers 404.
        QList<Response>& queue = m_responses[request.path];
        Response response;
        if (queue.isEmpty())
            response.status = 404;
        else
            response = queue.size() > 1 ? queue.takeFirst() : queue.first();

        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status)
                          + "\r\nContent-Type: application/json\r\nConnection: close\r\n";
        if (!response.stream)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        socket->write(head + "\r\n" + response.body);
        socket->flush();
        // A newer streaming answer replaces m_stream; send() and endStream() reach only the latest
        // one.
        if (response.stream) {
            m_stream = socket;
        } else {
            m_closingStream.insert(socket, true);
            socket->disconnectFromHost();
        }
        emit requestReceived(request.path);
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 401: return "Unauthorized";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        // Any other status is sent with this generic reason text.
        default: return "Status";
        }
    }

    QTcpServer m_server;
    quint16 m_port = 0;
    // Partial request heads per socket, cleared once a head is parsed.
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QMap<QString, QList<Response>> m_responses;
    QMap<QString, QByteArray> m_auth;
    QList<Request> m_requests;
    QPointer<QTcpSocket> m_stream;
    QHash<QTcpSocket*, bool> m_closingStream;
};

} // namespace TestSupport
