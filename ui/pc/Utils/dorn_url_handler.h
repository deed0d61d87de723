#pragma once

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Services/Xmpp/XmppContactDataService.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QTimer;

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

// Turns an invitation link into a request to join the conference room it names, once the parts of the signed-in
// session that the room needs are ready.
//
// The link is Base64 of `call="..";chat="..";webcollab="..";jid=".."`. A link with a jid names the room's owner:
// the room is then the owner's conference room (from the contact list or the owner's vCard), never the link's
// chat value. The handler waits for SIP when there is a call, for XMPP when there is a chat or a share, and for
// the user's own Vu Devo room when the chat is that room; each change restarts the wait, and a wait that runs out
// tells the user that joining failed. It joins at most once: after joining or giving up it ignores everything.
class DornUrlHandler : public QObject
{
    Q_OBJECT

public:
    // How long the handler waits for the session parts after the last change of them.
    static const int KDefaultWaitMs = 20000;

    explicit DornUrlHandler(const QString& argument);
    ~DornUrlHandler() override;

    // Does nothing without a session; otherwise decodes the link and starts watching.
    void initialize(Orbic::Sessions::SessionManagerBase* sessionManager);

    QString argument() const { return m_Argument; }
    // The values read from the link (chat: the room that will be joined, once known).
    QString call() const { return m_Call; }
    QString chat() const { return m_Chat; }
    QString webcollab() const { return m_Webcollab; }
    QString contactJid() const { return m_ContactJid; }
    // True once the room was joined or the wait ran out.
    bool isFinished() const { return m_Finished; }
    bool isWaiting() const;
    // The wait after each change (20000 ms unless changed).
    void setWaitInterval(int ms);
    int waitInterval() const;

    // The value of `key` in a decoded link: the text between `key="` and the next double quote; empty when the
    // key or the closing quote is missing.
    static QString getValue(const QString& decoded, const QString& key);
    // The link's text: Base64 (characters outside the alphabet skipped) of UTF-8.
    static QString decode(const QString& argument);
    // Text from a link as it may go into the log: control characters and backslashes escaped (a newline cannot
    // start a line of its own), cut after KMaxLoggedLength characters with the full length said.
    static QString loggable(const QString& text);
    // A bare XMPP address "user@domain" that a room or its owner may have: no control characters, blanks or
    // characters XMPP forbids, a host name as domain, at most KMaxAddressLength characters.
    static bool isValidAddress(const QString& address);

    // Longest link text (encoded) and longest value in it that a link may carry; anything longer is refused.
    static constexpr int KMaxLinkLength = 8192;
    static constexpr int KMaxValueLength = 1023;
    static constexpr int KMaxAddressLength = 1023;
    static constexpr int KMaxLoggedLength = 300;

signals:
    void createVuDevoSession(const QString& call, const QString& chat, const QString& webcollab);

public slots:
    void vCardReceived(const QString& jid, const QXmppVCardIq& vcard);
    bool requestVCard();

private slots:
    void onStateChanged(const Orbic::Sessions::SubSession* subSession, Orbic::Sessions::SubSession::State state);
    void onVuDevoReady();
    void onTimeout();

private:
    void addSubsession(Orbic::Sessions::SubSession* subSession, QVariant& flag);
    // Watches the user's own Vu Devo room when the chat is that room.
    void watchVuDevo();
    void checkReady();
    // Refuses a link whose values are not what an invitation carries; says why in the log.
    bool validate(const QString& decoded);
    // Gives up on a link that cannot be joined and tells the user.
    void refuse();
    void refuseOwnerWithoutRoom();
    QString ownerName(const QString& ownerJid) const;
    void disconnectAll();
    // Joined or gave up: nothing may bring the handler back.
    void finish();

    QString m_Argument;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Orbic::Sessions::SubSession> m_XmppSession;
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    QList<QPointer<QObject>> m_Watched;
    QMetaObject::Connection m_XmppConnectedConnection;
    QTimer* m_Timer = nullptr;
    QVariant m_SipReady;
    QVariant m_XmppReady;
    QVariant m_VuDevoReady;
    QString m_Call;
    QString m_Chat;
    QString m_Webcollab;
    QString m_ContactJid;
    bool m_Finished = false;
};

} // namespace Utils
