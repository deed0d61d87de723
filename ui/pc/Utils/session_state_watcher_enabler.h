#pragma once

#include <Orbic/Sessions/SubSession.h>

#include <QObject>

class QWidget;

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

class AggregationEnabler;

// Turns one sub-session of the signed-in session, and the session's reconnection state, into one boolean:
// enabled while the watched sub-session is ready (state 3) and no reconnection is in progress. A watcher of a type
// that names no sub-session (the system uses 2) is ready from the start and follows only the reconnection state.
// Menu items, enablers and settings items follow its signal sessionEnabled(bool).
class SessionStateWatcherEnabler : public QObject
{
    Q_OBJECT

public:
    // The watched sub-session; passed around as a plain integer.
    enum Type {
        SipSubSession = 0,
        XmppSubSession = 1,
        ReconnectionOnly = 2
    };
    Q_ENUM(Type)

    SessionStateWatcherEnabler(Orbic::Sessions::SessionManagerBase* sessionManager, int type, QObject* parent);
    ~SessionStateWatcherEnabler() override;

    int getType() const { return m_type; }
    bool isReady() const { return m_ready; }
    bool isReconnecting() const { return m_reconnecting; }
    // Ready and not reconnecting.
    bool isEnabled() const { return m_ready && !m_reconnecting; }

    // Votes the current state into the enabler (the watcher being the voter) and follows it from then on.
    bool connectEnabler(Utils::AggregationEnabler* enabler);
    // Connects sessionEnabled(bool) to the target's setEnabled(bool); the current state is not pushed.
    bool connectEnabled(QObject* target);
    // Shows or hides the widget by the current state, then follows it.
    bool connectVisible(QWidget* widget);
    // Without a slot: enables or disables the widget by the current state and follows it through setEnabled(bool).
    // With a slot in the SLOT() form ("1setVisible( bool )"): calls that slot once with the current state, then
    // connects sessionEnabled(bool) to it.
    bool connectWidget(QWidget* widget, const char* slot = nullptr);

signals:
    void sessionEnabled(bool enabled);

protected slots:
    void cbSubSessionStateChanged(Orbic::Sessions::SessionManagerBase* sessionManager,
                                  const Orbic::Sessions::SubSession* subSession,
                                  Orbic::Sessions::SubSession::State state);
    void cbReconnectionStateChanged(Orbic::Sessions::SessionManagerBase* sessionManager, bool reconnecting);

private:
    void setReady(bool ready);
    void setReconnecting(bool reconnecting);

    int m_type;
    bool m_ready = false;
    bool m_reconnecting = true;
};

} // namespace Utils
