#pragma once

// Drives the provider-configured web button of the main window from QML: asks the core library's web-button
// handler to resolve an address (fetching a login token first when the address needs one) and sends the resolved
// address to the embedded web view, to the program's own invitation-link handling ("dorn:") or to the browser.

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

namespace Utils {

class WebButtonUiHelper : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString unresolvedUrl READ unresolvedUrl NOTIFY unresolvedUrlChanged)

public:
    // `webButtonHandler` is the core library's web-button handler (not owned; may be null, then nothing resolves).
    // The helper uses its getReady(), isLoginTokenRequired(QString), requestToken(), resolveUrl(QString&, QString)
    // and its signal loginTokenReceived(int, QString).
    WebButtonUiHelper(QObject* webButtonHandler, QObject* parent);
    ~WebButtonUiHelper() override;

    // The last resolved address meant for the embedded view.
    QString url() const { return m_url; }
    // The last address handed to handleLink, before resolution.
    QString unresolvedUrl() const { return m_unresolvedUrl; }

    // Whether the address is one of the program's own links.
    Q_INVOKABLE bool isDorn(const QString& url) const;
    // Whether the address may be shown inside the program (schemes "dorn", "http", "https", exactly so).
    Q_INVOKABLE bool delegatesLocallyAllowed(const QString& url) const;
    // Resolves the address and delivers it: to the embedded view or the invitation-link handling when targetMain
    // is true, otherwise to the desktop's default handler. Nothing happens while the handler is not ready.
    Q_INVOKABLE void handleLink(const QString& url, bool targetMain);
    // The button's tool tip for the handler's error state.
    Q_INVOKABLE QString getTooltip(int errorKind) const;
    Q_INVOKABLE bool isLoginTokenRequired(const QString& url) const;

signals:
    void urlChanged();
    void unresolvedUrlChanged();
    void dornLinkClicked(QString url);

private slots:
    void onLoginTokenReceived(int actionId, QString token);

private:
    bool handlerReady() const;
    int requestToken();
    QString resolve(const QString& url, const QString& token);
    void deliver(const QString& address, bool targetMain);
    void setUrl(const QString& url);

    QPointer<QObject> m_handler;
    QString m_url;
    QString m_unresolvedUrl;
    // Token requests waiting for their answer: request id -> (address, targetMain).
    QMap<int, QPair<QString, bool>> m_pending;
};

} // namespace Utils
