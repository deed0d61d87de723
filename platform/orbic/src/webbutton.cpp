/*
 * Configures the simulated web button from the simulator's "webButton" data and answers its
 * login-token requests. A "{portal}" mark in the configured address is replaced by the base
 * address of a small HTTP server on the loopback interface. That server answers with a page from
 * the application's resources, filled in from the request's query. Token requests go through the
 * parent session's token retriever: each gets an increasing id and a TokenRequest observer, which
 * the handler keeps in m_requests until the retriever answers and loginTokenReceived carries the
 * id and token. Without a usable retriever the same signal is scheduled through the simulator with
 * an empty token.
 */
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/WebButtonHelper.h>
#include <Orbic/Vexa/TokenRetriever.h>

#include "simulator.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace Orbic {

namespace {

const QString KPortalPlaceholder = QStringLiteral("{portal}");

// The provider's intranet page, served on this machine so that the demo account's web button works offline: every
// path answers the page, filled in with the query's "name", "lang" and "token"; "/favicon.ico" is not found.
class PortalServer : public QTcpServer
{
public:
    explicit PortalServer(QObject* parent)
        : QTcpServer(parent)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, &PortalServer::accept);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    void accept()
    {
        // Takes every waiting connection. Each socket deletes itself once the peer disconnects,
        // and its readyRead connection goes with it because the socket is that connection's
        // context.
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [socket]() { serve(socket); });
        }
    }

    static void serve(QTcpSocket* socket)
    {
        // Bytes read so far are kept in the socket's "request" property, so a header that arrives
        // over several readyRead calls is joined until the blank line that ends it.
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            // A request line without end is not kept for ever.
            if (request.size() > 16384)
                socket->abort();
            else
                socket->setProperty("request", request);
            return;
        }
        // The request line "GET /?name=Ann HTTP/1.1" gives the target "/?name=Ann". With no second
        // word the target is empty, and the page is still served.
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QUrl target(QString::fromLatin1(words.value(1)));
        QByteArray status = "200 OK";
        QByteArray body;
        if (target.path() == QLatin1String("/favicon.ico")) {
            status = "404 Not Found";
        } else {
            body = page(QUrlQuery(target));
        }
        // A 404 goes out with an empty body and Content-Length 0. Either way the connection closes
        // after one answer.
        socket->write("HTTP/1.0 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    static QByteArray page(const QUrlQuery& query)
    {
        QFile file(QStringLiteral(":/orbic/portal/index.html"));
        // An unreadable resource gives an empty page, still with status 200.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        QString html = QString::fromUtf8(file.readAll());
        // Each value is fully decoded and then HTML-escaped, so "%3Cb%3E" shows as the text "<b>"
        // in the page.
        const auto value = [&query](const char* key) {
            return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toHtmlEscaped();
        };
        const QString name = value("name");
        const QString token = value("token");
        // Empty or missing values fall back: the name to "guest", the language to "-", and the
        // token line to a muted "Not signed in".
        html.replace(QStringLiteral("@NAME@"), name.isEmpty() ? QStringLiteral("guest") : name);
        html.replace(QStringLiteral("@LANGUAGE@"), value("lang").isEmpty() ? QStringLiteral("-") : value("lang"));
        html.replace(QStringLiteral("@TOKENCLASS@"), token.isEmpty() ? QStringLiteral("muted") : QStringLiteral("ok"));
        html.replace(QStringLiteral("@TOKEN@"), token.isEmpty() ? QStringLiteral("Not signed in")
                                                                : QStringLiteral("Signed in with token ") + token);
        return html.toUtf8();
    }
};

QString portalBase()
{
    // One server for the process, gone with the application.
    static QPointer<PortalServer> server;
    // Created on a call only when an application object exists. Without one the result is empty,
    // and "{portal}" becomes an empty string.
    if (!server && QCoreApplication::instance())
        server = new PortalServer(QCoreApplication::instance());
    return server ? server->base() : QString();
}

} // namespace

namespace Services {

// One login-token request on its way through the session's retriever.
class WebButtonHandler::TokenRequest : public Vexa::TokenObserver
{
public:
    // Holds the handler through a QPointer, so an answer that arrives after the handler is
    // destroyed is dropped.
    TokenRequest(WebButtonHandler* handler, int id)
        : m_handler(handler)
        , m_id(id)
    {
    }

    void tokenReceived(QString token, int error) override
    {
        // The handler forgets (destroys) this request as it answers: nothing may follow.
        if (m_handler)
            m_handler->answer(m_id, error == 0 ? token : QString());
    }

private:
    QPointer<WebButtonHandler> m_handler;
    int m_id;
};

WebButtonHandler::WebButtonHandler(QObject* parent)
    : QObject(parent)
{
    // Missing keys give empty strings, false and 0.
    const QJsonObject data = Detail::Simulator::instance().data().value(QStringLiteral("webButton")).toObject();
    m_url = data.value(QStringLiteral("url")).toString();
    if (m_url.contains(KPortalPlaceholder))
        m_url.replace(KPortalPlaceholder, portalBase());
    m_title = data.value(QStringLiteral("title")).toString();
    m_direct = data.value(QStringLiteral("direct")).toBool(false);
    m_targetMain = data.value(QStringLiteral("targetMain")).toBool(false);
    m_error = data.value(QStringLiteral("error")).toInt(0);
    m_tooltip = data.value(QStringLiteral("tooltip")).toString();
}

WebButtonHandler::~WebButtonHandler() = default;

bool WebButtonHandler::isLoginTokenRequired(const QString& url) const
{
    return Utils::WebButtonHelper::containsCVToken(url);
}

int WebButtonHandler::requestToken()
{
    // Ids count up from m_nextRequest, one per call, and are returned at once. The answer follows
    // later through loginTokenReceived.
    const int id = m_nextRequest++;
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::WebButtonHandler::requestToken"), {id});
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    Vexa::TokenRetriever* retriever = session ? session->tokenRetriever() : nullptr;
    if (!retriever || !retriever->isAvailable()) {
        // No token can be had: the address opens without one.
        Detail::Simulator::instance().schedule(QStringLiteral("answer"), this,
                                               [this, id]() { emit loginTokenReceived(id, QString()); });
        return id;
    }
    // The map's shared pointer is what keeps the observer alive; the retriever is handed only its
    // raw address.
    auto request = std::make_shared<TokenRequest>(this, id);
    m_requests.insert(id, request);
    retriever->requestLoginToken(request.get(), QStringLiteral("webButton"));
    return id;
}

void WebButtonHandler::resolveUrl(QString& url, const QString& token)
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    // Without a session parent, a null contacts pointer is passed.
    Utils::WebButtonHelper::resolveUrl(session ? session->contactsManager() : Utils::SharedPointer<Contacts::Contacts>(),
                                       nullptr, url, m_language, token);
}

void WebButtonHandler::answer(int requestId, const QString& token)
{
    // take removes the entry, so an unknown or already answered id does nothing. The local copy
    // keeps the request alive until the signal has been emitted, because its tokenReceived is
    // still running.
    const std::shared_ptr<TokenRequest> request = m_requests.take(requestId);
    if (!request)
        return;
    emit loginTokenReceived(requestId, token);
}

} // namespace Services
} // namespace Orbic
