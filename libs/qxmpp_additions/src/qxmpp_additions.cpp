/*
 * Reads and writes a vCard's conference-chat extension by scanning its extension list for elements
 * tagged CONFCHAT in any case. It also hands out a client's debug stream as a plain QObject for
 * the console.
 */
#include "QXmppAdditions.h"

#include "QXmppDebugStream.h"

#include <QXmppClient.h>
#include <QXmppElement.h>
#include <QXmppVCardIq.h>

namespace {

const QString KConfChatTag = QStringLiteral("CONFCHAT");

bool isConfChat(const QXmppElement& element)
{
    return element.tagName().compare(KConfChatTag, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace QXmppAdditions {

QString confChat(const QXmppVCardIq& vCard)
{
    const QXmppElementList extensions = vCard.extensions();
    for (const QXmppElement& element : extensions) {
        // The first matching element wins; if a vCard carries several, only the first value is
        // returned.
        if (isConfChat(element))
            return element.value();
    }
    return QString();
}

void setConfChat(QXmppVCardIq& vCard, const QString& value)
{
    QXmppElementList extensions;
    const QXmppElementList current = vCard.extensions();
    for (const QXmppElement& element : current) {
        // Every matching element is dropped, whatever its case, so after the call at most one
        // remains, written with the uppercase tag.
        if (!isConfChat(element))
            extensions.append(element);
    }
    if (!value.isEmpty()) {
        QXmppElement element;
        element.setTagName(KConfChatTag);
        element.setValue(value);
        extensions.append(element);
    }
    vCard.setExtensions(extensions);
}

QObject* xmppStreamForDebugConsole(QXmppClient* client)
{
    return QXmppDebugStream::of(client);
}

} // namespace QXmppAdditions
