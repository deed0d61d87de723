#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QXmppClient.h>

// A debug stream for a client: traffic injected through its slots is reported by the client's
// logMessage(QXmppLogger::MessageType,QString) as if it had crossed the wire, so a debug console sees it like real
// traffic. The stream is a child of its client; QXmppAdditions::xmppStreamForDebugConsole finds it.
class QXmppDebugStream : public QObject
{
    Q_OBJECT

public:
    // Attaches a new stream to `client` (its parent); a client keeps the first stream attached to it.
    static QXmppDebugStream* attach(QXmppClient* client);
    // The stream attached to `client`, or null.
    static QXmppDebugStream* of(QXmppClient* client);

    QXmppClient* client() const { return m_client; }
    // Number of stanzas emulated so far, sent and received together.
    int emulatedCount() const { return m_emulated; }

public slots:
    // Reports `data` as sent to the server.
    void emulateSentData(const QString& data);
    // Reports `data` as received from the server.
    void emulateReceivedData(const QString& data);
    // Runs a script named `name`: lines starting with "send:" or "recv:" (case-insensitive) begin a stanza that
    // goes out or comes in; following lines up to the next such line belong to it; empty lines and lines starting
    // with "#" outside a stanza are skipped. Anything else before the first stanza is reported as a warning.
    // The run is framed by information lines naming the script.
    void emulateScriptedData(const QString& name, const QString& data);

signals:
    // Each emulated stanza: true for sent, false for received.
    void emulated(bool sent, const QString& data);

private:
    explicit QXmppDebugStream(QXmppClient* client);
    void report(bool sent, const QString& data);

    QPointer<QXmppClient> m_client;
    int m_emulated = 0;
};
