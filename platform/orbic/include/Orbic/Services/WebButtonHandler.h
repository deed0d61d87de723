#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Services {

// The web page the administrator puts behind a button of the main window; both texts empty when there is none.
// The data file's "webButton" gives the start address ("url", where "{portal}" stands for the simulated provider's
// own page server on this machine), its "title", whether it opens inside the program ("targetMain"), "direct",
// the error state ("error": 0 none, 1 configuration error, 2 content unavailable) and the handler's own "tooltip".
// Addresses may carry the placeholders of Orbic::Utils::WebButtonHelper; "{cvtoken}" needs a login token first.
class WebButtonHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString configUrl READ url NOTIFY urlChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool direct READ direct NOTIFY directChanged)
    Q_PROPERTY(bool targetMain READ targetMain NOTIFY targetMainChanged)
    Q_PROPERTY(bool isReady READ getReady NOTIFY isReadyChanged)
    Q_PROPERTY(int error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY tooltipChanged)

public:
    explicit WebButtonHandler(QObject* parent = nullptr);
    ~WebButtonHandler() override;

    QString url() const { return m_url; }
    QString title() const { return m_title; }
    bool direct() const { return m_direct; }
    bool targetMain() const { return m_targetMain; }
    int error() const { return m_error; }
    QString tooltip() const { return m_tooltip; }

    // Whether the handler has its configuration.
    Q_INVOKABLE bool getReady() const { return m_ready; }
    Q_INVOKABLE bool isLoginTokenRequired(const QString& url) const;
    // Starts fetching a login token through the session's token retriever; loginTokenReceived carries the returned
    // id and the token (empty when none can be had), later, never inside this call.
    Q_INVOKABLE int requestToken();
    // Fills in the address's placeholders (the user's own contact, the language, the token) in place.
    Q_INVOKABLE void resolveUrl(QString& url, const QString& token);

    void setActiveLanguage(const QString& language) { m_language = language; }
    QString activeLanguage() const { return m_language; }

signals:
    void urlChanged();
    void titleChanged();
    void directChanged();
    void targetMainChanged();
    void isReadyChanged();
    void errorChanged();
    void tooltipChanged();
    // The login token asked for under the request id arrived.
    void loginTokenReceived(int requestId, const QString& token);

private:
    friend class Orbic::Testing::Driver;
    class TokenRequest;

    void answer(int requestId, const QString& token);

    QString m_url;
    QString m_title;
    bool m_direct = false;
    bool m_targetMain = false;
    bool m_ready = true;
    int m_error = 0;
    QString m_tooltip;
    QString m_language = QStringLiteral("en");
    int m_nextRequest = 1;
    QMap<int, std::shared_ptr<TokenRequest>> m_requests;
};

} // namespace Services
} // namespace Orbic
