#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// The local connection behind QtSingleApplication. The first peer for an id (per user) holds a lock file and
// listens on a local socket; later peers for the same id find the lock taken and hand their message over.
//
// Wire format, one message per connection: a 4-byte big-endian length, then that many bytes of UTF-8. The receiver
// answers one acknowledgement byte once it has the whole message, then closes. A length above MaxMessageSize (or the
// marker 0xFFFFFFFF), text that is not UTF-8, or a connection that closes early is logged and dropped.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 MaxMessageSize = 64 * 1024;
    static constexpr char Acknowledgement = '\x06';

    explicit QtLocalPeer(const QString& id, QObject* parent = nullptr);
    ~QtLocalPeer() override;

    // Another instance with this id runs for the same user (this peer is then a client only).
    bool isRunning() const { return m_running; }
    // This peer is the running instance and accepts messages.
    bool isListening() const;
    QString id() const { return m_id; }
    QString serverName() const { return m_serverName; }
    QString fullServerName() const { return m_fullServerName; }
    QString lockFileName() const { return m_fullServerName + QLatin1String(".lock"); }

    // Hands the message to the running instance; true when it acknowledged the whole message. Blocks at most
    // timeout milliseconds (a negative timeout waits as long as it takes). False at once when this peer is the
    // running instance itself or the message is too long.
    bool sendMessage(const QString& message, int timeout);

    // The socket name for an id: the id made safe for a file name, "-", and a hash of the id and the user id.
    static QString serverNameFor(const QString& id);
    // The socket path: in the user's runtime directory (or the temporary directory when there is none).
    static QString fullServerNameFor(const QString& id);

signals:
    void messageReceived(const QString& message);

private:
    void listen();
    bool serverAnswers() const;
    void acceptConnections();

    QString m_id;
    QString m_serverName;
    QString m_fullServerName;
    bool m_running = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
