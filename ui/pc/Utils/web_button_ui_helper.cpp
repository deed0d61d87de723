/*
 * Turns a press on the web button into an action. Each step asks an external handler object,
 * through name-based meta-calls, whether it is ready, whether a login token is needed, for a token
 * request id, and for the rewritten address. Addresses that need a token wait in m_pending until
 * the handler's loginTokenReceived signal brings the same id back; all other addresses are
 * resolved at once. deliver then sends the result to the desktop opener, to dornLinkClicked or to
 * the url property.
 */
#include "Utils/web_button_ui_helper.h"

#include "Utils/logging.h"
#include "global_constants.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace Utils {

namespace {

// The schemes whose addresses may be shown inside the program.
const QStringList& localSchemes()
{
    // Compared case-sensitively, so "HTTP" or "Https" do not match.
    static const QStringList schemes = {QStringLiteral("dorn"), QStringLiteral("http"), QStringLiteral("https")};
    return schemes;
}

} // namespace

WebButtonUiHelper::WebButtonUiHelper(QObject* webButtonHandler, QObject* parent)
    : QObject(parent)
    , m_handler(webButtonHandler)
{
    // Without a handler no token answer can arrive, so nothing is connected; handlerReady then
    // reports false and handleLink does nothing.
    if (m_handler) {
        CONNECT4(m_handler.data(), SIGNAL(loginTokenReceived(int, const QString&)), this,
                 SLOT(onLoginTokenReceived(int, QString)));
    }
}

WebButtonUiHelper::~WebButtonUiHelper() = default;

bool WebButtonUiHelper::isDorn(const QString& url) const
{
    return url.startsWith(Constants::KDornScheme, Qt::CaseSensitive);
}

bool WebButtonUiHelper::delegatesLocallyAllowed(const QString& url) const
{
    const int colon = url.indexOf(QLatin1Char(':'));
    const QString scheme = colon > 0 ? url.left(colon) : QString();
    return !scheme.isEmpty() && localSchemes().contains(scheme, Qt::CaseSensitive);
}

void WebButtonUiHelper::handleLink(const QString& url, bool targetMain)
{
    if (!handlerReady())
        return;

    // Recorded before any token is fetched, so the property already shows the pressed address
    // while the token is pending.
    if (m_unresolvedUrl != url) {
        m_unresolvedUrl = url;
        emit unresolvedUrlChanged();
    }

    if (isLoginTokenRequired(url)) {
        const int requestId = requestToken();
        m_pending.insert(requestId, qMakePair(url, targetMain));
        return;
    }
    deliver(resolve(url, QString()), targetMain);
}

QString WebButtonUiHelper::getTooltip(int errorKind) const
{
    // Kinds 1 and 2 get their own text; any other value, 0 included, gives the plain link tip.
    switch (errorKind) {
    case 1:
        return tr("Configuration error", "ERROR");
    case 2:
        return tr("Unable to load content", "ERROR");
    default:
        return tr("Web Link");
    }
}

bool WebButtonUiHelper::isLoginTokenRequired(const QString& url) const
{
    APP_ASSERT_RETURN_VALUE(m_handler, false);
    bool required = false;
    const bool invoked = QMetaObject::invokeMethod(m_handler.data(), "isLoginTokenRequired", Qt::DirectConnection,
                                                   Q_RETURN_ARG(bool, required), Q_ARG(QString, url));
    APP_CHECK(invoked);
    return required;
}

void WebButtonUiHelper::onLoginTokenReceived(int actionId, QString token)
{
    // Unknown or already answered ids are ignored. The entry is erased before delivery, so a
    // repeated answer with the same id does nothing.
    const auto pending = m_pending.find(actionId);
    if (pending == m_pending.end())
        return;
    const QPair<QString, bool> request = pending.value();
    m_pending.erase(pending);
    deliver(resolve(request.first, token), request.second);
}

bool WebButtonUiHelper::handlerReady() const
{
    if (!m_handler)
        return false;
    bool ready = false;
    const bool invoked = QMetaObject::invokeMethod(m_handler.data(), "getReady", Qt::DirectConnection,
                                                   Q_RETURN_ARG(bool, ready));
    APP_CHECK(invoked);
    return ready;
}

int WebButtonUiHelper::requestToken()
{
    APP_ASSERT_RETURN_VALUE(m_handler, -1);
    int requestId = -1;
    const bool invoked = QMetaObject::invokeMethod(m_handler.data(), "requestToken", Qt::DirectConnection,
                                                   Q_RETURN_ARG(int, requestId));
    APP_CHECK(invoked);
    return requestId;
}

QString WebButtonUiHelper::resolve(const QString& url, const QString& token)
{
    QString resolved = url;
    APP_ASSERT_RETURN_VALUE(m_handler, resolved);
    // The handler rewrites the address in place.
    const bool invoked = QMetaObject::invokeMethod(m_handler.data(), "resolveUrl", Qt::DirectConnection,
                                                   Q_ARG(QString&, resolved), Q_ARG(QString, token));
    APP_CHECK(invoked);
    return resolved;
}

void WebButtonUiHelper::deliver(const QString& address, bool targetMain)
{
    // TolerantMode accepts loosely formed addresses for the desktop's default opener.
    if (!targetMain) {
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
        return;
    }
    if (isDorn(address))
        emit dornLinkClicked(address);
    else
        setUrl(address);
}

void WebButtonUiHelper::setUrl(const QString& url)
{
    // A repeated address emits no urlChanged.
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

} // namespace Utils
