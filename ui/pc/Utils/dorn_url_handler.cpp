/*
 * Turns an invitation link argument (base64 of text holding key="value" pairs) into one request to
 * join a room, and emits createVuDevoSession with the call, chat and webcollab values once every
 * part the join needs is connected. The caller passes the session manager to initialize, which
 * decodes and validates the link. When the link names a room owner (jid), the room address is
 * taken from the owner's contact entry or, failing that, from the owner's vCard, which is
 * requested again on each XMPP connect until it arrives. A single-shot timer bounds the whole
 * wait. Joining, refusing and timing out all call disconnectAll and finish, so each handler acts
 * at most once.
 */
#include "dorn_url_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/logging.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Services/Xmpp/XmppJidValidator.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SipSession.h>
#include <Orbic/Sessions/XmppSession.h>
#include <Orbic/VuDevo/Controller.h>

#include <QXmppAdditions.h>

#include <QByteArray>
#include <QTimer>

namespace Utils {

namespace {

// "true", "false", or "not needed" for a readiness flag that is not waited for.
QString flagText(const QVariant& flag)
{
    // An invalid flag means the part was never added by addSubsession or watchVuDevo, so
    // checkReady does not wait for it.
    if (!flag.isValid())
        return QStringLiteral("not needed");
    return flag.toBool() ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

DornUrlHandler::DornUrlHandler(const QString& argument)
    : QObject(nullptr)
    , m_Argument(argument)
    , m_Timer(new QTimer(this))
{
    // The vCard connection below is queued, and a queued signal's argument types must be
    // registered by name before it can be delivered.
    qRegisterMetaType<QXmppVCardIq>("QXmppVCardIq");
    // checkReady restarts the timer on every change, so the interval measures time since the last
    // progress, not since the link arrived.
    m_Timer->setSingleShot(true);
    m_Timer->setInterval(KDefaultWaitMs);
    CONNECT4(m_Timer, SIGNAL(timeout()), this, SLOT(onTimeout()));
}

DornUrlHandler::~DornUrlHandler() = default;

bool DornUrlHandler::isWaiting() const
{
    // True between the first start in initialize or checkReady and the disconnectAll that ends
    // every outcome.
    return m_Timer->isActive();
}

void DornUrlHandler::setWaitInterval(int ms)
{
    m_Timer->setInterval(ms);
}

int DornUrlHandler::waitInterval() const
{
    return m_Timer->interval();
}

QString DornUrlHandler::decode(const QString& argument)
{
    // QByteArray::fromBase64 in its default mode skips characters outside the alphabet instead of
    // failing, so initialize detects a bad argument only when the result is empty.
    return QString::fromUtf8(QByteArray::fromBase64(argument.toLatin1()));
}

QString DornUrlHandler::getValue(const QString& decoded, const QString& key)
{
    // The key is matched as plain text and the first match wins; the value runs to the next double
    // quote, so it cannot contain one. Example: in chat="r@h" call="5" with key "call", the
    // opening is found at 11, the value starts at 17, the closing quote is at 18, and the result
    // is "5".
    const QString opening = key + QStringLiteral("=\"");
    const int start = decoded.indexOf(opening);
    if (start < 0)
        return QString();
    const int valueStart = start + opening.size();
    const int end = decoded.indexOf(QLatin1Char('"'), valueStart);
    // A missing closing quote gives the same empty result as a missing key, so callers treat both
    // alike.
    if (end < 0) {
        APP_LOG(3) << "Invitation link: no closing quote after " << key;
        return QString();
    }
    return decoded.mid(valueStart, end - valueStart);
}

QString DornUrlHandler::loggable(const QString& text)
{
    QString out;
    // Cut at the cap, but step back one character when the last kept one is a high surrogate, so a
    // surrogate pair is never split in the log.
    int shown = qMin(text.size(), int(KMaxLoggedLength));
    if (shown > 0 && shown < text.size() && text.at(shown - 1).isHighSurrogate())
        --shown;
    out.reserve(shown + 32);
    for (int i = 0; i < shown; ++i) {
        const QChar c = text.at(i);
        bool loneSurrogate = false;
        // Surrogates are paired against the whole text, so a pair that lies entirely inside the
        // shown part is copied as it is.
        if (c.isHighSurrogate())
            loneSurrogate = !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
        else if (c.isLowSurrogate())
            loneSurrogate = !(i > 0 && text.at(i - 1).isHighSurrogate());
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // Line and paragraph separators and bidirectional overrides reshape a log line as much as a newline.
            if (loneSurrogate || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    // Text longer than the cap ends with its full length, so the log still shows how much was
    // dropped.
    if (text.size() > shown)
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out;
}

bool DornUrlHandler::isValidAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > KMaxAddressLength)
        return false;
    const int at = address.indexOf(QLatin1Char('@'));
    // Exactly one '@' is allowed, and it must be neither first nor last: "a@b" passes, while "@b",
    // "a@" and "a@b@c" fail.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    // The local part may contain no whitespace, invisible or invalid characters, and none of these
    // quoting and separator characters.
    static const QString forbidden = QStringLiteral("\"&'/:<>@");
    for (int i = 0; i < at; ++i) {
        const QChar c = address.at(i);
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.isSurrogate() || c.isNonCharacter() || c == QChar::ReplacementCharacter || forbidden.contains(c))
            return false;
    }
    // The domain is a host name: labels of letters, digits and hyphens, separated by single dots.
    const QStringRef domain = address.midRef(at + 1);
    if (domain.startsWith(QLatin1Char('.')) || domain.endsWith(QLatin1Char('.'))
        || domain.contains(QLatin1String("..")))
        return false;
    for (const QChar c : domain) {
        // ASCII characters must be letters, digits, dots or hyphens; outside ASCII any letter or
        // number is accepted, which admits internationalised host names.
        const bool ascii = c.unicode() < 0x80;
        if (ascii ? !(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-'))
                  : !c.isLetterOrNumber())
            return false;
    }
    return true;
}

bool DornUrlHandler::validate(const QString& decoded)
{
    // The chat value is read only when there is no jid, because with an owner the room comes from
    // the owner's contact entry or vCard.
    const QString jid = getValue(decoded, QStringLiteral("jid"));
    const QString chat = jid.isEmpty() ? getValue(decoded, QStringLiteral("chat")) : QString();
    const QList<QPair<QString, QString>> values = {{QStringLiteral("call"), getValue(decoded, QStringLiteral("call"))},
                                                   {QStringLiteral("chat"), chat},
                                                   {QStringLiteral("webcollab"),
                                                    getValue(decoded, QStringLiteral("webcollab"))},
                                                   {QStringLiteral("jid"), jid}};
    for (const auto& value : values) {
        // Length and invisible characters are checked before any address rule, so every value
        // logged after this point has passed the length check.
        if (value.second.size() > KMaxValueLength) {
            APP_LOG(3) << "Invitation link refused: its " << value.first << " has " << value.second.size()
                       << " characters, more than " << KMaxValueLength;
            return false;
        }
        for (const QChar c : value.second) {
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
                APP_LOG(3) << "Invitation link refused: its " << value.first << " holds control characters: "
                           << loggable(value.second);
                return false;
            }
        }
    }
    if (!jid.isEmpty() && !isValidAddress(jid)) {
        APP_LOG(3) << "Invitation link refused: the room owner is not a valid address: " << loggable(jid);
        return false;
    }
    if (!chat.isEmpty() && !isValidAddress(chat)) {
        APP_LOG(3) << "Invitation link refused: the room is not a valid address: " << loggable(chat);
        return false;
    }
    // A link carrying only call or webcollab values names no room and is refused.
    if (jid.isEmpty() && chat.isEmpty()) {
        APP_LOG(3) << "Invitation link names no room: " << loggable(decoded);
        return false;
    }
    return true;
}

void DornUrlHandler::refuse()
{
    // Watching stops and the handler is marked finished before the warning appears, so no later
    // signal can still start a join.
    disconnectAll();
    finish();
    Dialogs::MessageWindow::showWarning(
        tr("Failed to Join Room",
           "ERROR TITLE for Failed to join %1's room due to network connection issues. Please try again after the "
           "connection is restored"),
        tr("The invitation link is damaged or names no room, so no room can be joined with it.",
           "ERROR DESCRIPTION for an invitation link that cannot be joined"),
        false, QDialogButtonBox::Ok, nullptr);
}

void DornUrlHandler::refuseOwnerWithoutRoom()
{
    disconnectAll();
    finish();
    Dialogs::MessageWindow::showWarning(tr("Error Joining Room"),
                                        tr("%1's room is not available.").arg(ownerName(m_ContactJid)), false,
                                        QDialogButtonBox::Ok, nullptr);
}

QString DornUrlHandler::ownerName(const QString& ownerJid) const
{
    // The jid itself is returned when there is no contact manager, no such contact, or a contact
    // with an empty name.
    if (m_Contacts) {
        if (Orbic::Contacts::IContact* contact = m_Contacts->getContactByJid(ownerJid)) {
            const QString name = contact->getName();
            if (!name.isEmpty())
                return name;
        }
    }
    return ownerJid;
}

void DornUrlHandler::initialize(Orbic::Sessions::SessionManagerBase* sessionManager)
{
    if (!sessionManager)
        return;
    // m_Finished also covers a handler that was refused or timed out, so calling initialize again
    // never restarts it.
    if (m_Session || m_Finished) {
        // One link joins one room once; a session that opens again does not start it over.
        APP_LOG(3) << "Invitation link already handled; not initialised again";
        return;
    }
    m_Session = sessionManager;
    m_Contacts = sessionManager->contactsManager();
    m_XmppSession = sessionManager->xmppSession();

    // The length is checked before decoding, which bounds the work done on an oversized argument.
    if (m_Argument.size() > KMaxLinkLength) {
        APP_LOG(3) << "Invitation link refused: " << m_Argument.size() << " characters, more than " << KMaxLinkLength;
        refuse();
        return;
    }
    const QString decoded = decode(m_Argument);
    APP_LOG(2) << "uri: " << loggable(decoded);
    if (decoded.isEmpty()) {
        APP_LOG(3) << "Invitation link could not be decoded: " << loggable(m_Argument);
        refuse();
        return;
    }
    if (!validate(decoded)) {
        refuse();
        return;
    }

    m_Call = getValue(decoded, QStringLiteral("call"));
    m_Webcollab = getValue(decoded, QStringLiteral("webcollab"));
    m_ContactJid = getValue(decoded, QStringLiteral("jid"));
    APP_LOG(2) << "m_ContactJid: " << loggable(m_ContactJid);

    if (!m_ContactJid.isEmpty()) {
        // The owner's room, not whatever chat the link carries.
        Orbic::Contacts::IContact* owner = m_Contacts ? m_Contacts->getContactByJid(m_ContactJid) : nullptr;
        if (owner) {
            // The contact's stored room is used only if it is a valid address; otherwise the room
            // is taken from the vCard.
            const QString room = owner->getProperty(Orbic::Contacts::Properties::ChatRoomAddress).toString();
            if (isValidAddress(room))
                m_Chat = room;
            APP_LOG(2) << "m_Chat: " << loggable(room);
        }
        if (m_Chat.isEmpty()) {
            // The owner's vCard may never come: the wait runs out and tells the user, as for any other part.
            m_Timer->start();
            // requestVCard fails when the session is not an XmppSession or has no contact data
            // service yet. In that case it is retried on each connected() signal, and the
            // connection is kept so that finish can cut it.
            if (!requestVCard() && m_XmppSession) {
                m_XmppConnectedConnection =
                    connect(m_XmppSession.data(), SIGNAL(connected()), this, SLOT(requestVCard()));
                ::Utils::logConnectResult(static_cast<bool>(m_XmppConnectedConnection), 4, __FILE__, __LINE__,
                                          __PRETTY_FUNCTION__);
            }
        }
    } else {
        m_Chat = getValue(decoded, QStringLiteral("chat"));
    }

    Orbic::Controllers::CommsSessionController* controller = sessionManager->commsSessionController();
    if (!controller)
        return;
    CONNECT4(this, SIGNAL(createVuDevoSession(QString,QString,QString)), controller,
             SLOT(createVuDevoSession(QString,QString,QString)));
    // A call needs SIP; a chat or a web collaboration needs XMPP. A part left out keeps an invalid
    // flag.
    if (!m_Call.isEmpty())
        addSubsession(sessionManager->sipSession(), m_SipReady);
    if (!m_Chat.isEmpty() || !m_Webcollab.isEmpty())
        addSubsession(sessionManager->xmppSession(), m_XmppReady);
    watchVuDevo();
    // With the room still unknown, checkReady returns at once, and vCardReceived calls it again
    // later.
    checkReady();
}

bool DornUrlHandler::requestVCard()
{
    if (m_Finished)
        return false;
    auto* xmpp = qobject_cast<Orbic::Sessions::XmppSession*>(m_XmppSession.data());
    if (!xmpp)
        return false;
    Orbic::Services::Xmpp::XmppContactDataService* service = xmpp->getXmppContactDataService();
    if (!service)
        return false;
    CONNECT5(service, SIGNAL(vCardReceived(QString,QXmppVCardIq)), this, SLOT(vCardReceived(QString,QXmppVCardIq)),
             Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    service->requestVCard(m_ContactJid, false);
    return true;
}

void DornUrlHandler::vCardReceived(const QString& jid, const QXmppVCardIq& vcard)
{
    // The contact data service reports vCards for any contact, so only the owner's is acted on.
    if (m_Finished || jid != m_ContactJid)
        return;
    const QString room = QString::fromUtf8(QByteArray::fromBase64(QXmppAdditions::confChat(vcard).toUtf8()));
    APP_LOG(2) << "m_Chat: " << loggable(room);
    // Once the owner's vCard has arrived, the service is dropped, so later vCards no longer reach
    // this handler.
    if (QObject* service = sender())
        disconnect(service, nullptr, this, nullptr);
    if (!isValidAddress(room)) {
        APP_LOG(3) << "The vCard of " << loggable(m_ContactJid) << " names no conference room to join";
        refuseOwnerWithoutRoom();
        return;
    }
    m_Chat = room;
    if (m_Session && m_Session->commsSessionController()) {
        // The room became known only now: wait for what it needs, as for a link that named it.
        if (!m_Chat.isEmpty() && !m_XmppReady.isValid())
            addSubsession(m_Session->xmppSession(), m_XmppReady);
        watchVuDevo();
        checkReady();
    }
}

void DornUrlHandler::addSubsession(Orbic::Sessions::SubSession* subSession, QVariant& flag)
{
    if (!subSession || !subSession->isEnabled())
        return;
    m_Watched.append(subSession);
    // The flag becomes a valid bool, and from now on checkReady waits until it turns true.
    flag = subSession->getState() == Orbic::Sessions::SubSession::Connected;
    APP_LOG(2) << "Subsession included: " << subSession << " (" << subSession->getType() << ")  ready: "
               << flagText(flag);
    CONNECT4(subSession,
             SIGNAL(stateChanged( const Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State )), this,
             SLOT(onStateChanged(const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)));
}

void DornUrlHandler::watchVuDevo()
{
    // Called again after the vCard arrives, because only a known room can be checked; the validity
    // test keeps the controller from being connected twice.
    if (!m_Session || m_VuDevoReady.isValid())
        return;
    Orbic::VuDevo::Controller* vuDevo = m_Session->vudevoController();
    if (!vuDevo || !vuDevo->isVuDevoChat(m_Chat))
        return;
    m_Watched.append(vuDevo);
    m_VuDevoReady = vuDevo->isReady();
    APP_LOG(2) << "is VuDevo: " << vuDevo << " ready: " << flagText(m_VuDevoReady);
    CONNECT4(vuDevo, SIGNAL(vuDevoReady()), this, SLOT(onVuDevoReady()));
}

void DornUrlHandler::checkReady()
{
    if (m_Finished || m_Chat.isEmpty())
        return;
    // Each call counts as progress and restarts the wait.
    m_Timer->start();
    // Flags that are invalid are ignored; any flag that is valid but false keeps the handler
    // waiting.
    for (const QVariant* flag : {&m_SipReady, &m_XmppReady, &m_VuDevoReady}) {
        if (flag->isValid() && !flag->toBool())
            return;
    }
    // Watching stops and the handler is marked finished before the emit, so a later state change
    // cannot trigger a second join.
    disconnectAll();
    finish();
    APP_LOG(2) << "Joining room " << loggable(m_Chat);
    emit createVuDevoSession(m_Call, m_Chat, m_Webcollab);
}

void DornUrlHandler::onStateChanged(const Orbic::Sessions::SubSession* subSession,
                                    Orbic::Sessions::SubSession::State state)
{
    APP_LOG(2) << subSession << " (" << (subSession ? subSession->getType() : -1) << ") in state: "
               << Orbic::Sessions::SubSession::sessionStateToString(state);
    const bool ready = state == Orbic::Sessions::SubSession::Connected;
    // Only a part being waited for updates its flag; a state change from a part that was never
    // added still reaches checkReady but changes nothing.
    if (qobject_cast<const Orbic::Sessions::SipSession*>(subSession) && m_SipReady.isValid())
        m_SipReady = ready;
    else if (qobject_cast<const Orbic::Sessions::XmppSession*>(subSession) && m_XmppReady.isValid())
        m_XmppReady = ready;
    checkReady();
}

void DornUrlHandler::onVuDevoReady()
{
    APP_LOG(2) << "Vu Devo ready: " << sender();
    m_VuDevoReady = true;
    checkReady();
}

void DornUrlHandler::disconnectAll()
{
    // QPointer entries that have become null belong to objects already destroyed, which have no
    // connections left to remove.
    for (const QPointer<QObject>& watched : qAsConst(m_Watched)) {
        if (watched)
            disconnect(watched.data(), nullptr, this, nullptr);
    }
    m_Watched.clear();
    m_Timer->stop();
}

void DornUrlHandler::finish()
{
    m_Finished = true;
    // A later XMPP reconnect must not resolve the room again and pull the user back into it.
    if (m_XmppConnectedConnection)
        disconnect(m_XmppConnectedConnection);
}

void DornUrlHandler::onTimeout()
{
    disconnectAll();
    finish();
    // The owner's jid is taken from the room address with the validator. While the room is still
    // unknown the owner is named from the link's jid, and a room whose address yields no such part
    // is shown as it is.
    QString owner = Orbic::Services::Xmpp::XmppJidValidator().getRoomJidPart(m_Chat, 2);
    if (m_Chat.isEmpty()) {
        // Still waiting for the owner's vCard.
        owner = ownerName(m_ContactJid);
    } else if (owner.isEmpty()) {
        owner = m_Chat;
    } else if (m_Contacts) {
        // A known contact's name replaces the jid in the message.
        if (Orbic::Contacts::IContact* contact = m_Contacts->getContactByJid(owner))
            owner = contact->getName();
    }
    APP_LOG(3) << "Joining room " << loggable(m_Chat.isEmpty() ? m_ContactJid : m_Chat) << " timed out";
    Dialogs::MessageWindow::showInformation(
        tr("Failed to Join Room",
           "ERROR TITLE for Failed to join %1's room due to network connection issues. Please try again after the "
           "connection is restored"),
        tr("Failed to join %1's room due to network connection issues. Please try again after the connection is "
           "restored",
           "ERROR DESCRIPTION Failed to join %1's room due to network connection issues. Please try again after the "
           "connection is restored")
            .arg(owner),
        false, 0, QDialogButtonBox::Ok, false, nullptr);
}

} // namespace Utils
