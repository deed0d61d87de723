/*
 * Wraps QApplication with a QtLocalPeer keyed by the given id, forwarding isRunning, id and
 * sendMessage to the peer and re-emitting the peer's messageReceived as the application's own
 * signal.
 */
#include <qtsingleapplication.h>

#include <qtlocalpeer.h>

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv)
    , m_peer(new QtLocalPeer(id, this))
{
    connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

QtSingleApplication::~QtSingleApplication() = default;

bool QtSingleApplication::isRunning() const
{
    return m_peer->isRunning();
}

QString QtSingleApplication::id() const
{
    return m_peer->id();
}

bool QtSingleApplication::sendMessage(const QString& message, int timeout)
{
    return m_peer->sendMessage(message, timeout);
}
