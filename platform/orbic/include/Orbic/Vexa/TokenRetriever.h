#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Vexa {

// Receives the answer to a login-token request. An observer that is destroyed while its request is pending is
// forgotten: the answer then goes nowhere.
class TokenObserver
{
public:
    TokenObserver();
    TokenObserver(const TokenObserver&) = delete;
    TokenObserver& operator=(const TokenObserver&) = delete;
    virtual ~TokenObserver();

    // The token asked for (empty when the request failed) and the error number (0 = none).
    virtual void tokenReceived(QString token, int error) = 0;
};

// Fetches one-time login tokens from the services interface, for addresses that sign the user in to a web page.
class TokenRetriever : public QObject
{
    Q_OBJECT

public:
    explicit TokenRetriever(QObject* parent = nullptr);
    ~TokenRetriever() override;

    // Whether tokens can be had (the services interface is reachable for this session).
    bool isAvailable() const { return m_available; }
    // Asks for a token for the request text; the observer is answered later, once (never inside this call).
    void requestLoginToken(Orbic::Vexa::TokenObserver* observer, QString text);

private:
    friend class Orbic::Testing::Driver;
    friend class TokenObserver;

    struct Request
    {
        TokenObserver* observer;
        QString text;
    };

    // Answers every pending request with the current answer; returns how many were answered.
    int answerPending();
    void forget(const TokenObserver* observer);

    bool m_available = true;
    bool m_neverAnswers = false;
    QString m_token = QStringLiteral("simulated-login-token");
    int m_error = 0;
    QList<Request> m_pending;
};

} // namespace Vexa
} // namespace Orbic
