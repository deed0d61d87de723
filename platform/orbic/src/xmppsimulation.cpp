/*
 * Builds a QXmppClient, owned by the session and never connected here, that mirrors the session's
 * XMPP sub-session through a debug stream attached to it. On each state change of that sub-session
 * the client logs the state's name as a debug message, then the stanzas and log lines a real
 * connection would produce for Connecting, Connected, Disconnecting or Reconnecting; other states
 * add nothing. The connecting host is read from the sub-session at each change.
 * SessionManagerBase::xmppClient() hands out the client the session holds.
 */
#include "xmppsimulation.h"

#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>

#include <QXmppDebugStream.h>
#include <QXmppLogger.h>

namespace Orbic {
namespace Detail {

namespace {

// The traffic a real connection logs when the XMPP sub-session reaches a state.
void logXmppStateTraffic(QXmppClient* client, QXmppDebugStream* stream, const QString& host,
                         Orbic::Sessions::SubSession::State state)
{
    using State = Orbic::Sessions::SubSession::State;
    switch (state) {
    case State::Connecting:
        emit client->logMessage(QXmppLogger::InformationMessage, QStringLiteral("Connecting to %1:5222").arg(host));
        stream->emulateSentData(
            QStringLiteral("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' to='%1' "
                           "version='1.0'>")
                .arg(host));
        break;
    case State::Connected:
        // Connected shows the roster request answered with an empty roster, a bookmark storage
        // request left unanswered, and initial presence.
        stream->emulateSentData(QStringLiteral("<iq id='roster1' type='get'><query xmlns='jabber:iq:roster'/></iq>"));
        stream->emulateReceivedData(QStringLiteral("<iq id='roster1' type='result'><query xmlns='jabber:iq:roster'/></iq>"));
        stream->emulateSentData(QStringLiteral("<iq id='storage1' type='get'><query xmlns='jabber:iq:private'>"
                                               "<storage xmlns='storage:bookmarks'/></query></iq>"));
        stream->emulateSentData(QStringLiteral("<presence><priority>1</priority></presence>"));
        break;
    case State::Disconnecting:
        stream->emulateSentData(QStringLiteral("<presence type='unavailable'/>"));
        stream->emulateSentData(QStringLiteral("</stream:stream>"));
        break;
    case State::Reconnecting:
        emit client->logMessage(QXmppLogger::WarningMessage, QStringLiteral("Connection to %1 lost, reconnecting").arg(host));
        break;
    default:
        break;
    }
}

} // namespace

QXmppClient* createSimulatedXmppClient(Orbic::Sessions::SessionManagerBase* session)
{
    // Null without a session or an XMPP sub-session, so callers have to cope with no client.
    if (!session || !session->xmppSession())
        return nullptr;
    // Owned by the session; the connection below uses the client as its context, so it ends when
    // the client is deleted.
    auto* client = new QXmppClient(session);
    client->setObjectName(QStringLiteral("SimulatedXmppClient"));
    QXmppDebugStream* stream = QXmppDebugStream::attach(client);
    Orbic::Sessions::SubSession* xmpp = session->xmppSession();
    QObject::connect(xmpp, &Orbic::Sessions::SubSession::stateChanged, client,
                     [client, stream](const Orbic::Sessions::SubSession* changed, Orbic::Sessions::SubSession::State state) {
                         emit client->logMessage(QXmppLogger::DebugMessage,
                                                 QStringLiteral("XMPP session state: %1")
                                                     .arg(Orbic::Sessions::SubSession::sessionStateToString(state)));
                         // The state name is logged first, then the traffic of that state.
                         logXmppStateTraffic(client, stream, changed->currentHost(), state);
                     });
    return client;
}

} // namespace Detail

namespace Sessions {

QXmppClient* SessionManagerBase::xmppClient() const
{
    return m_xmppClient.data();
}

} // namespace Sessions
} // namespace Orbic
