#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>
#include <QUrl>
#include <QXmppLogger.h>

class QXmppClient;

namespace QML {

// Shows the XMPP traffic of the session's client and lets one inject stanzas, sent or received, or a script of
// them through the client's debug stream.
class XmppDebugConsole : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ isReady CONSTANT)

public:
    XmppDebugConsole(QXmppClient* client, QWindow* parent);
    ~XmppDebugConsole() override;

    // Whether the scene, the debug stream and all four connections are there.
    bool isReady() const { return m_ready; }

signals:
    void trafficUpdate(int message_type, QString text);
    void runScritpData(QString name, QString data);

protected slots:
    void handleTrafficUpdate(QXmppLogger::MessageType mestype, QString text);
    void closeOnSignOut();
    void runScript(QUrl fileUrl);

private:
    QPointer<QXmppClient> m_client;
    bool m_ready = false;
};

} // namespace QML
