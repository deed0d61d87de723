/*
 * Implements the watcher. The constructor reads the starting readiness of the chosen sub-session
 * and the reconnection state of all three sub-sessions; after that, the manager's two signals keep
 * both values current. setReady() and setReconnecting() are the only writers after construction,
 * and each emits sessionEnabled only when the combined value flips. The connect methods pass that
 * signal on to enablers, widgets or any object with a matching slot, and most of them push the
 * current value first.
 */
#include "Utils/session_state_watcher_enabler.h"

#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <Orbic/Sessions/SessionManagerBase.h>

#include <QWidget>

namespace Utils {

SessionStateWatcherEnabler::SessionStateWatcherEnabler(Orbic::Sessions::SessionManagerBase* sessionManager, int type,
                                                       QObject* parent)
    : QObject(parent)
    , m_type(type)
{
    // Without a manager the defaults stand (not ready, reconnecting), so isEnabled() stays false
    // and the signal is never emitted.
    APP_CHECK(sessionManager);
    if (!sessionManager) {
        // No session: nothing can be carried out.
        return;
    }
    connect(sessionManager,
            SIGNAL(subSessionStateChanged(Orbic::Sessions::SessionManagerBase*, const Orbic::Sessions::SubSession*,
                                          Orbic::Sessions::SubSession::State)),
            this,
            SLOT(cbSubSessionStateChanged(Orbic::Sessions::SessionManagerBase*, const Orbic::Sessions::SubSession*,
                                          Orbic::Sessions::SubSession::State)));
    connect(sessionManager, SIGNAL(reconnectionStateChanged(Orbic::Sessions::SessionManagerBase*, bool)), this,
            SLOT(cbReconnectionStateChanged(Orbic::Sessions::SessionManagerBase*, bool)));

    const Orbic::Sessions::SubSession* watched = nullptr;
    // A type of 2, or a null sub-session, leaves nothing to watch and counts as ready; otherwise
    // only Connected counts as ready.
    if (type == SipSubSession)
        watched = sessionManager->sipSession();
    else if (type == XmppSubSession)
        watched = sessionManager->xmppSession();
    if (watched)
        m_ready = watched->getState() == Orbic::Sessions::SubSession::Connected;
    else
        m_ready = true;

    // The session is online while none of its sub-sessions is reconnecting.
    bool reconnecting = false;
    // Null sub-sessions are skipped, and a single reconnecting sub-session is enough to disable.
    for (const Orbic::Sessions::SubSession* subSession :
         {sessionManager->sipSession(), sessionManager->xmppSession(), sessionManager->vexaSession()}) {
        if (subSession && subSession->reconnectionActive())
            reconnecting = true;
    }
    // Nothing is connected yet, so a signal emitted here reaches no one; receivers get the state
    // through the connect methods.
    setReconnecting(reconnecting);
}

SessionStateWatcherEnabler::~SessionStateWatcherEnabler() = default;

void SessionStateWatcherEnabler::cbSubSessionStateChanged(Orbic::Sessions::SessionManagerBase* sessionManager,
                                                          const Orbic::Sessions::SubSession* subSession,
                                                          Orbic::Sessions::SubSession::State state)
{
    Q_UNUSED(sessionManager)
    if (!subSession)
        return;
    const int subSessionType = subSession->getType();
    // Only a change in the watched kind counts, so a type-2 watcher never matches and stays ready.
    if ((subSessionType == XmppSubSession && m_type == XmppSubSession)
        || (subSessionType == SipSubSession && m_type == SipSubSession)) {
        setReady(state == Orbic::Sessions::SubSession::Connected);
    }
}

void SessionStateWatcherEnabler::cbReconnectionStateChanged(Orbic::Sessions::SessionManagerBase* sessionManager,
                                                            bool reconnecting)
{
    // The manager's flag replaces the value computed from the sub-sessions at construction.
    Q_UNUSED(sessionManager)
    setReconnecting(reconnecting);
}

void SessionStateWatcherEnabler::setReady(bool ready)
{
    // Emits only on a flip. Example: with ready false and reconnecting true, setReady(true) leaves
    // isEnabled() false and emits nothing; a later setReconnecting(false) then emits
    // sessionEnabled(true).
    const bool before = isEnabled();
    m_ready = ready;
    const bool after = isEnabled();
    if (before != after)
        emit sessionEnabled(after);
}

void SessionStateWatcherEnabler::setReconnecting(bool reconnecting)
{
    const bool before = isEnabled();
    m_reconnecting = reconnecting;
    const bool after = isEnabled();
    if (before != after)
        emit sessionEnabled(after);
}

bool SessionStateWatcherEnabler::connectEnabler(AggregationEnabler* enabler)
{
    if (!enabler)
        return false;
    // The current state goes in as this watcher's vote before connecting, so the enabler starts
    // with the right value instead of waiting for a flip.
    enabler->setEnabled(isEnabled(), this);
    return static_cast<bool>(connect(this, SIGNAL(sessionEnabled(bool)), enabler, SLOT(setEnabled(bool))));
}

bool SessionStateWatcherEnabler::connectEnabled(QObject* target)
{
    if (!target)
        return false;
    return static_cast<bool>(connect(this, SIGNAL(sessionEnabled(bool)), target, SLOT(setEnabled(bool))));
}

bool SessionStateWatcherEnabler::connectVisible(QWidget* widget)
{
    if (!widget)
        return false;
    widget->setVisible(isEnabled());
    return static_cast<bool>(connect(this, SIGNAL(sessionEnabled(bool)), widget, SLOT(setVisible(bool))));
}

bool SessionStateWatcherEnabler::connectWidget(QWidget* widget, const char* slot)
{
    if (!widget)
        return false;
    if (!slot) {
        widget->setEnabled(isEnabled());
        return static_cast<bool>(connect(this, SIGNAL(sessionEnabled(bool)), widget, SLOT(setEnabled(bool))));
    }
    // The SLOT() form: a one-character code, the name, then the parameter list.
    const QByteArray signature(slot);
    // Example: in "1setVisible( bool )" the '(' is at 11, so mid(1, 10) gives "setVisible". With
    // no '(' everything after the code character is used, and trimmed() drops a space before the
    // parenthesis.
    const int open = signature.indexOf('(');
    const QByteArray name = signature.mid(1, open > 0 ? open - 1 : -1).trimmed();
    // The slot is called once by name with the current value, then the unchanged string goes to
    // connect().
    if (!name.isEmpty())
        QMetaObject::invokeMethod(widget, name.constData(), Q_ARG(bool, isEnabled()));
    return static_cast<bool>(connect(this, SIGNAL(sessionEnabled(bool)), widget, slot));
}

} // namespace Utils
