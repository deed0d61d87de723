#pragma once

#include <QString>

class QObject;
class QXmppClient;
class QXmppVCardIq;

namespace QXmppAdditions {

// The vCard's conference-chat element, as carried (the text is the raw element value; Base64 when the server
// wrote it so). Empty when the vCard has none.
QString confChat(const QXmppVCardIq& vCard);
// Sets or, with an empty value, removes the conference-chat element.
void setConfChat(QXmppVCardIq& vCard, const QString& value);

// The client's debug stream: a QObject with the slots emulateSentData(const QString&),
// emulateReceivedData(const QString&) and emulateScriptedData(const QString&,const QString&); null when the
// client carries none (or is null).
QObject* xmppStreamForDebugConsole(QXmppClient* client);

} // namespace QXmppAdditions
