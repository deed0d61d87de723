#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Services {

// The web page the administrator puts behind a button of the main window; both texts empty when there is none.
class WebButtonHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    explicit WebButtonHandler(QObject* parent = nullptr);
    ~WebButtonHandler() override;

    QString url() const { return m_url; }
    QString title() const { return m_title; }

signals:
    void urlChanged();
    void titleChanged();
    // The login token asked for under the request id arrived.
    void loginTokenReceived(int requestId, const QString& token);

private:
    friend class Orbic::Testing::Driver;

    QString m_url;
    QString m_title;
};

} // namespace Services
} // namespace Orbic
