#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}
namespace Sessions {
class SessionManagerBase;

// One connection of a session: SIP (calls), XMPP (chat and presence) or the server services interface (Vexa).
// Started by the session once it is open; it goes through Initialized and Connecting to Connected.
class SubSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(QString typeName READ typeName CONSTANT)
    Q_PROPERTY(Orbic::Sessions::SubSession::State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QString currentHost READ currentHost NOTIFY currentHostChanged)
    Q_PROPERTY(bool enabled READ isEnabled CONSTANT)
    Q_PROPERTY(bool started READ isStarted NOTIFY startedChanged)
    Q_PROPERTY(bool reconnecting READ reconnectionActive NOTIFY reconnectionActiveChanged)

public:
    enum State {
        None = 0,
        Initialized = 1,
        Connecting = 2,
        Connected = 3,
        Disconnecting = 4,
        Reconnecting = 5
    };
    Q_ENUM(State)

    enum Type {
        SIP = 0,
        XMPP = 1,
        Vexa = 2,
        Other = 3
    };
    Q_ENUM(Type)

    SubSession(Orbic::Sessions::SubSession::Type type, bool enabled, const QString& host, QObject* parent = nullptr);
    ~SubSession() override;

    Orbic::Sessions::SubSession::State getState() const { return m_state; }
    int getType() const { return m_type; }
    QString typeName() const;
    QString stateName() const { return sessionStateToString(m_state); }
    bool isEnabled() const { return m_enabled; }
    bool isStarted() const { return m_started; }
    bool reconnectionActive() const { return m_reconnecting; }
    QString currentHost() const { return m_currentHost; }

    // The key name of a state ("Connected", ...).
    static QString sessionStateToString(Orbic::Sessions::SubSession::State state);

public slots:
    // Connects (later, step by step); nothing for a disabled or started sub-session.
    void start();
    // Disconnects (later); nothing when it is not started.
    void stop();

signals:
    void stateChanged(const Orbic::Sessions::SubSession* session, Orbic::Sessions::SubSession::State state);
    void connected();
    void currentHostChanged();
    void startedChanged();
    void reconnectionActiveChanged();

private:
    friend class Orbic::Sessions::SessionManagerBase;
    friend class Orbic::Testing::Driver;
    void setState(Orbic::Sessions::SubSession::State state);
    void setStarted(bool started);
    void setReconnecting(bool reconnecting);
    void setCurrentHost(const QString& host);
    // Starts connecting (the session opened).
    void begin();
    // Ends the connection at once (the session is closing).
    void shutdown();
    void advance(int generation);

    Type m_type;
    State m_state = None;
    bool m_enabled;
    bool m_started = false;
    bool m_reconnecting = false;
    QString m_host;
    QString m_currentHost;
    int m_generation = 0;
};

} // namespace Sessions
} // namespace Orbic

Q_DECLARE_METATYPE(const Orbic::Sessions::SubSession*)
