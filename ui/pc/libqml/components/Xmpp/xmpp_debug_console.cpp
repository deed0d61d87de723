/*
 * Opens a debug console window over an XMPP client. The constructor loads the console scene and
 * wires three paths into the client's debug stream: the scene's sendData and receiveData signals,
 * and this window's own runScritpData signal, which runScript emits. A fourth connection relays
 * the client's log messages to the scene as trafficUpdate. The window reports ready only when the
 * scene loaded, the stream exists, the root item is there and all four connections succeed.
 */
#include "libqml/components/Xmpp/xmpp_debug_console.h"

#include "Utils/logging.h"

#include <QXmppAdditions.h>
#include <QXmppClient.h>

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>

namespace {
const char* const KConsoleScene = "qrc:/windows/XmppDebugConsole/XmppDebugConsole.qml";
}

namespace QML {

XmppDebugConsole::XmppDebugConsole(QXmppClient* client, QWindow* parent)
    : Window(true, true, parent)
    , m_client(client)
{
    APP_LOG(1) << "Creating the XMPP debug console";
    setWindowTitle2(tr("Debug Console"));
    const bool loaded = loadQML(QString::fromLatin1(KConsoleScene), true);
    QObject* stream = QXmppAdditions::xmppStreamForDebugConsole(client);
    if (loaded && stream) {
        QObject* root = rootObject();
        // A missing root item starts the result as false. Each connect is still attempted, because
        // the CONNECT4 call sits on the left of "&& connected" and is evaluated before the earlier
        // result.
        bool connected = root != nullptr;
        connected = CONNECT4(root, SIGNAL(sendData(QString)), stream, SLOT(emulateSentData(const QString&))) && connected;
        connected = CONNECT4(root, SIGNAL(receiveData(QString)), stream, SLOT(emulateReceivedData(const QString&))) && connected;
        // This window's own signal, emitted by runScript with the file's name and text, is
        // replayed by the stream as scripted traffic.
        connected = CONNECT4(this, SIGNAL(runScritpData(const QString&, const QString&)), stream,
                             SLOT(emulateScriptedData(const QString&, const QString&)))
                    && connected;
        // Every client log message passes through handleTrafficUpdate on its way to the scene.
        connected = CONNECT4(client, SIGNAL(logMessage(QXmppLogger::MessageType, QString)), this,
                             SLOT(handleTrafficUpdate(QXmppLogger::MessageType, QString)))
                    && connected;
        m_ready = connected;
    }
    APP_LOG(1) << "Xmpp debug console is " << (m_ready ? "ready." : "not ready") << " for action.";
}

XmppDebugConsole::~XmppDebugConsole() = default;

void XmppDebugConsole::handleTrafficUpdate(QXmppLogger::MessageType mestype, QString text)
{
    // The enum is handed to the scene as a plain int.
    emit trafficUpdate(int(mestype), text);
}

void XmppDebugConsole::closeOnSignOut()
{
    APP_LOG(1) << "App signed out, closing debug window.";
    close();
}

void XmppDebugConsole::runScript(QUrl fileUrl)
{
    const QString path = fileUrl.toLocalFile();
    APP_LOG(0) << "run script: " << path;
    const QFileInfo info(path);
    // A missing path, a directory or a zero-size file is rejected before any open is tried.
    if (!info.isFile() || info.size() == 0) {
        APP_LOG(4) << "Not file or size 0";
        return;
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        APP_LOG(4) << "Failed to open script file.";
        return;
    }
    // The file is decoded as UTF-8. A file that decodes to no text is only logged and emits
    // nothing.
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        APP_LOG(4) << "Empty script file.";
    else
        emit runScritpData(info.fileName(), text);
    file.close();
}

} // namespace QML
