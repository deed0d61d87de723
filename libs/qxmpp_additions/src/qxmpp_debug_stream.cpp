/*
 * Each emulated stanza goes through report, which counts it, makes the client emit logMessage as
 * sent or received, and then emits emulated. The scripted slot splits text into stanzas and feeds
 * them to report one by one, framing the run with information messages. A stream is a direct child
 * of its client and is found again with findChild, so attach returns an existing stream instead of
 * adding a second one.
 */
#include "QXmppDebugStream.h"

#include <QXmppClient.h>
#include <QXmppLogger.h>

#include <QRegularExpression>
#include <QStringList>

QXmppDebugStream::QXmppDebugStream(QXmppClient* client)
    : QObject(client)
    , m_client(client)
{
    setObjectName(QStringLiteral("QXmppDebugStream"));
}

QXmppDebugStream* QXmppDebugStream::attach(QXmppClient* client)
{
    if (!client)
        return nullptr;
    if (QXmppDebugStream* existing = of(client))
        return existing;
    return new QXmppDebugStream(client);
}

QXmppDebugStream* QXmppDebugStream::of(QXmppClient* client)
{
    if (!client)
        return nullptr;
    // Only direct children are searched, which matches how the constructor parents the stream to
    // the client.
    return client->findChild<QXmppDebugStream*>(QString(), Qt::FindDirectChildrenOnly);
}

void QXmppDebugStream::emulateSentData(const QString& data)
{
    report(true, data);
}

void QXmppDebugStream::emulateReceivedData(const QString& data)
{
    report(false, data);
}

void QXmppDebugStream::emulateScriptedData(const QString& name, const QString& data)
{
    // m_client is a QPointer, so it reads null once the client is destroyed, and then nothing is
    // logged.
    if (!m_client)
        return;
    emit m_client->logMessage(QXmppLogger::InformationMessage, QStringLiteral("Running script %1").arg(name));

    static const QRegularExpression start(QStringLiteral("^\\s*(send|recv):\\s*"),
                                          QRegularExpression::CaseInsensitiveOption);
    int direction = -1; // -1 none yet, 1 sent, 0 received
    QStringList stanza;
    int stanzas = 0;
    // Sends the gathered lines as one trimmed stanza; a stanza that trims to nothing is neither
    // reported nor counted.
    auto flush = [&]() {
        const QString text = stanza.join(QLatin1Char('\n')).trimmed();
        if (direction >= 0 && !text.isEmpty()) {
            report(direction == 1, text);
            ++stanzas;
        }
        stanza.clear();
    };

    const QStringList lines = data.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Drops the carriage return of CRLF line ends, so stanzas carry no stray "\r".
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch match = start.match(line);
        if (match.hasMatch()) {
            flush();
            direction = match.captured(1).compare(QLatin1String("send"), Qt::CaseInsensitive) == 0 ? 1 : 0;
            // Text after the header on the same line starts the stanza: "SEND: <presence/>" gives
            // direction 1 and first line "<presence/>".
            stanza.append(line.mid(match.capturedEnd()));
        } else if (direction >= 0) {
            // Inside a stanza every line is kept, including blank lines and lines starting with
            // "#".
            stanza.append(line);
        } else if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#'))) {
            emit m_client->logMessage(QXmppLogger::WarningMessage,
                                      QStringLiteral("Script %1, line %2: no send: or recv: before it").arg(name).arg(i + 1));
        }
    }
    // Without this call the last stanza, which no later header closes, would be lost.
    flush();
    emit m_client->logMessage(QXmppLogger::InformationMessage,
                              QStringLiteral("Script %1 done, %2 stanzas").arg(name).arg(stanzas));
}

void QXmppDebugStream::report(bool sent, const QString& data)
{
    // Empty data is neither counted nor logged.
    if (!m_client || data.isEmpty())
        return;
    ++m_emulated;
    emit m_client->logMessage(sent ? QXmppLogger::SentMessage : QXmppLogger::ReceivedMessage, data);
    emit emulated(sent, data);
}
