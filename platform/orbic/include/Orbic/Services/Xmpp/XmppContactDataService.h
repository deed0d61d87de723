#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QXmppVCardIq.h>

namespace Orbic {
namespace Services {
namespace Xmpp {

// Fetches the vCards of other XMPP users. Every request is answered later, once, with vCardReceived (an unknown
// user gets an empty vCard).
class XmppContactDataService : public QObject
{
    Q_OBJECT

public:
    explicit XmppContactDataService(QObject* parent = nullptr);
    ~XmppContactDataService() override;

public slots:
    // Asks for the vCard of `jid`; `forceRefresh` skips the cache. Always true: the answer comes later.
    bool requestVCard(QString jid, bool forceRefresh);

signals:
    void vCardReceived(QString jid, QXmppVCardIq vCard);
};

} // namespace Xmpp
} // namespace Services
} // namespace Orbic

Q_DECLARE_METATYPE(QXmppVCardIq)
