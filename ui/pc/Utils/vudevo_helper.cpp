/*
 * Builds an invitation to the user's own Vu Devo room and delivers it to the clipboard or to a new
 * e-mail. copyInvitation and sendInvitation first ask the session's guest handler for a guest link
 * and finish in the matching slot when it arrives. They finish at once, without a link, when the
 * session lacks a controller or guest handler. buildInvitation joins up to four sections read from
 * the own contact's fields, each gated by configuration values looked up in the session and then
 * in the application's configuration. The e-mail link is opened through a queued signal.
 */
#include "Utils/vudevo_helper.h"

#include "application.h"
#include "Utils/logging.h"

#include <Lattix/Bytes.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/GuestHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/PhoneNumberParser.h>
#include <Orbic/Utils/SipUriParser.h>
#include <Orbic/VuDevo/Controller.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace Utils {

namespace {

namespace Key = Orbic::Contacts::Properties;

// The dial-in number falls back to the bridge id; the moderator PIN stays out of the Vu Devo information.
const int KConfigBridgeIdFallback = 83;
// Calls: the join link offers the call address.
const int KConfigCalls = 108;
// Chat, and the chat protocols of the service (text): the join link offers the chat room and the owner.
const int KConfigChat = 152;
const int KConfigChatProtocols = 154;
// Web collaboration, both switches: the collaboration room is offered.
const int KConfigWebcollab = 337;
const int KConfigWebcollabShare = 338;

// Empty for a null contact, so callers can pass a missing own contact straight through.
QString field(const Orbic::Contacts::IContact* contact, int key)
{
    return contact ? contact->getProperty(key).toString() : QString();
}

// A code closed by "#" so that the line stays a dial string (a code ending in "#" or "*" is closed already).
void appendCode(QString& text, const QString& code)
{
    // An empty code adds nothing, not even the comma. Example: "Audio Only: 5551234" with room id
    // "777" becomes "Audio Only: 5551234,777#", and a PIN "12#" then adds ",12#" with no second
    // "#".
    if (code.isEmpty())
        return;
    text += QLatin1Char(',') + code;
    if (!text.endsWith(QLatin1Char('#')) && !text.endsWith(QLatin1Char('*')))
        text += QLatin1Char('#');
}

} // namespace

VuDevoHelper::VuDevoHelper(Orbic::Sessions::SessionManagerBase* sessionManager, QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
{
    // Queued, so the mail program is launched from the event loop after composeEmail and its
    // caller have returned.
    CONNECT5(this, SIGNAL(doOpenUrl(QString)), this, SLOT(handleOpenUrl(QString)), Qt::QueuedConnection);
}

VuDevoHelper::~VuDevoHelper() = default;

// ---- copying and mailing ------------------------------------------------------------------------------------------

bool VuDevoHelper::requestGuestLink(const char* slot, bool& waiting)
{
    // A missing session manager, controller or guest handler means no guest link. The caller then
    // finishes at once with an empty link.
    Orbic::VuDevo::Controller* vuDevo = m_SessionManager ? m_SessionManager->vudevoController() : nullptr;
    Orbic::Controllers::GuestHandler* guests = m_SessionManager ? m_SessionManager->guestHandler() : nullptr;
    if (!vuDevo || !guests)
        return false;
    // A second request before the link arrived waits for the same delivery: one link answers it once.
    if (!waiting)
        CONNECT4(guests, SIGNAL(invitationGenerated(const QString&, const QString&)), this, slot);
    waiting = true;
    // The link is requested on every call, even while one is awaited. Copying and mailing keep
    // separate flags, so both can wait for the same delivery at once.
    vuDevo->copyInvitation();
    return true;
}

void VuDevoHelper::copyInvitation()
{
    // Without a guest link the invitation is copied right away, with no guest section.
    if (!requestGuestLink(SLOT(guestInvitationReadyToBeCopied(QString, QString)), m_WaitingToCopy))
        copyInvitationToClipboard(QString());
}

void VuDevoHelper::sendInvitation()
{
    // Likewise, the mail opens at once without a guest section.
    if (!requestGuestLink(SLOT(guestInvitationReadyToBeSentViaEmail(QString, QString)), m_WaitingToSend))
        composeEmail(QString());
}

void VuDevoHelper::guestInvitationReadyToBeCopied(QString from, QString invitation)
{
    Q_UNUSED(from)
    m_WaitingToCopy = false;
    // The connection is dropped after the first delivery, so a later invitationGenerated, asked
    // for by the other request, does not copy again. When the slot is called directly, sender() is
    // null and nothing is disconnected.
    if (QObject* guests = sender())
        disconnect(guests, SIGNAL(invitationGenerated(const QString&, const QString&)), this,
                   SLOT(guestInvitationReadyToBeCopied(QString, QString)));
    copyInvitationToClipboard(invitation);
}

void VuDevoHelper::guestInvitationReadyToBeSentViaEmail(QString from, QString invitation)
{
    Q_UNUSED(from)
    m_WaitingToSend = false;
    // As with copying: only the first delivery after a request opens a mail.
    if (QObject* guests = sender())
        disconnect(guests, SIGNAL(invitationGenerated(const QString&, const QString&)), this,
                   SLOT(guestInvitationReadyToBeSentViaEmail(QString, QString)));
    composeEmail(invitation);
}

void VuDevoHelper::copyInvitationToClipboard(const QString& guestLink)
{
    const Orbic::Contacts::IContact* own = getOwnContact();
    // The same invitation is built twice, in plain and HTML form, so a paste target can pick the
    // form it supports.
    copyToClipboard(buildInvitation(own, false, guestLink), buildInvitation(own, true, guestLink));
}

void VuDevoHelper::copyToClipboard(const QString& text, const QString& html)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    APP_ASSERT_RETURN(clipboard);
    // setMimeData hands ownership of this object to the clipboard, which is why it is not deleted
    // here.
    auto* data = new QMimeData();
    data->setHtml(html);
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

QString VuDevoHelper::composeEmailLink(const QString& guestLink) const
{
    const QString body = buildInvitation(getOwnContact(), false, guestLink);
    // With the application name "Client" the subject reads "Client: Join Vu Devo" before encoding.
    // The link names no recipient, since nothing stands between "mailto:" and "?".
    const QString subject = tr("%1: Join Vu Devo").arg(QCoreApplication::applicationName());
    // The invitation's dial string holds "#" and "," and names may hold "&" or "?": unencoded, the mail program
    // would cut the body at the first "#" and lose the subject.
    return QStringLiteral("mailto:") + QStringLiteral("?body=") + QString::fromLatin1(QUrl::toPercentEncoding(body))
           + QStringLiteral("&subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void VuDevoHelper::composeEmail(const QString& guestLink)
{
    emit doOpenUrl(composeEmailLink(guestLink));
}

void VuDevoHelper::handleOpenUrl(QString email)
{
    APP_LOG(1) << "Opening email: " << email;
    // TolerantMode accepts the link as built. When openUrl returns false, the failure is only
    // logged.
    if (!QDesktopServices::openUrl(QUrl(email, QUrl::TolerantMode)))
        APP_LOG(4) << "Failed to open url " << email;
}

// ---- the invitation -----------------------------------------------------------------------------------------------

QString VuDevoHelper::buildInvitation(const Orbic::Contacts::IContact* contact, bool html,
                                      const QString& guestLink) const
{
    // A null contact yields an empty invitation, so both clipboard forms end up empty.
    if (!contact)
        return QString();
    QString invitation;
    // Sections are joined by a blank line (two breaks). Empty sections are skipped, so no stray
    // breaks appear at the start or between sections.
    auto append = [&invitation, html](const QString& section) {
        if (section.isEmpty())
            return;
        if (!invitation.isEmpty())
            invitation += lineBreak(html, true);
        invitation += section;
    };
    // Order: header with the join link, guest link, collaboration room, then the audio dial-in.
    append(getInvitationHeader(contact, html));
    if (!guestLink.isEmpty())
        append(getGuestSection(html, guestLink));
    append(getOthersSection(contact, html));
    const QString audio = getAudioOnlySection(contact);
    // The audio section is plain server text, so in HTML it is escaped as a whole. Its separator
    // is written as plain "\r\n\r\n" because escapeForHtml turns each "\r\n" into a break, while
    // an HTML break would have its "<" escaped. Example: "Audio Only: 5551234,777#" becomes
    // "Audio&nbsp;Only:&nbsp;5551234,777#".
    if (!audio.isEmpty()) {
        const QString section = (invitation.isEmpty() ? QString() : lineBreak(false, true)) + audio;
        invitation += html ? escapeForHtml(section) : section;
    }
    return invitation;
}

QString VuDevoHelper::getInvitationHeader(const Orbic::Contacts::IContact* contact, bool html) const
{
    const QString call = getCallAddress(contact);
    const QString chat = getChatAddress(contact);
    const QString webcollab = getCollaborationAddress(contact);
    const QString jid = getOwnChatId(contact);
    // With none of the four addresses offered there is nothing to join, so the header is left out
    // entirely.
    if (call.isEmpty() && chat.isEmpty() && webcollab.isEmpty() && jid.isEmpty())
        return QString();
    // Names are the user's and the product's: in HTML they are text, never markup.
    const QString name = html ? contact->getDisplayName().toHtmlEscaped() : contact->getDisplayName();
    const QString application =
        html ? QCoreApplication::applicationName().toHtmlEscaped() : QCoreApplication::applicationName();
    QString header;
    if (html)
        header += QStringLiteral("<b>");
    // In HTML the first two lines are bold, and the join sentence follows on its own line.
    header += tr("You have been invited to join %1's Session.").arg(name);
    header += lineBreak(html, false);
    header += application + QLatin1Char(' ') + tr("Users:");
    if (html)
        header += QStringLiteral("</b>");
    header += lineBreak(html, false);
    const QString sentence = tr("Join %1's room in %2.").arg(name, application);
    // Only the HTML form carries the "dorn:" join link, wrapped around the sentence. The plain
    // form has just the sentence.
    header += html ? makeLink(buildJoinLink(call, chat, webcollab, jid), true, sentence) : sentence;
    return header;
}

QString VuDevoHelper::getGuestSection(bool html, const QString& guestLink) const
{
    QString section;
    if (html)
        section += QStringLiteral("<b>");
    // The label is escaped in HTML. The guest link becomes an anchor that shows the link itself,
    // or in plain text the bare link.
    section += html ? tr("Guest Participants: ").toHtmlEscaped() : tr("Guest Participants: ");
    if (html)
        section += QStringLiteral("</b>");
    section += makeLink(guestLink, html, QString());
    return section;
}

QString VuDevoHelper::getOthersSection(const Orbic::Contacts::IContact* contact, bool html) const
{
    const QString address = getCollaborationAddress(contact);
    // Without a collaboration address, whether unset or switched off by configuration, the section
    // is left out.
    if (address.isEmpty())
        return QString();
    QString section;
    if (html)
        section += QStringLiteral("<b>");
    section += tr("Others") + QLatin1Char(':');
    if (html)
        section += QStringLiteral("</b>");
    section += lineBreak(html, false);
    // HTML shows the translated label as the link text. Plain text puts the address after the
    // label, as "Collaboration Session: " followed by the address.
    if (html)
        section += makeLink(address, true, tr("Collaboration Session"));
    else
        section += tr("Collaboration Session") + QStringLiteral(": ") + address;
    return section;
}

QString VuDevoHelper::getAudioOnlySection(const Orbic::Contacts::IContact* contact) const
{
    // Without a dial-in number, from the contact or the bridge-id fallback, there is no audio
    // section even when room id and PIN are set.
    const QString number = getDialInNumber(contact);
    if (number.isEmpty())
        return QString();
    QString section = tr("Audio Only: ") + number;
    appendCode(section, field(contact, Key::RoomId));
    appendCode(section, field(contact, Key::RoomSecurityPin));
    return section;
}

QString VuDevoHelper::getDialInNumber(const Orbic::Contacts::IContact* contact) const
{
    QString number = field(contact, Key::DialInNumber);
    // The bridge id is used only when the dial-in number is empty and KConfigBridgeIdFallback is
    // on. Otherwise an empty number stays empty.
    if (number.isEmpty() && configFlag(KConfigBridgeIdFallback))
        number = field(contact, Key::BridgeId);
    return number;
}

QString VuDevoHelper::getCallAddress(const Orbic::Contacts::IContact* contact) const
{
    if (!configFlag(KConfigCalls))
        return QString();
    const QString number = getDialInNumber(contact);
    if (number.isEmpty())
        return QString();
    // The normalized number becomes the text of a SIP URI when the parser, built with the
    // session's configuration or none, accepts it. Otherwise the normalized number itself is the
    // address.
    const QString normalized = Orbic::Utils::PhoneNumberParser::normalizePhoneNumber(number);
    const Orbic::Configuration::Config* config = m_SessionManager ? m_SessionManager->configuration() : nullptr;
    const Orbic::Utils::SipUriParser parser(config);
    const Lattix::Sip::UriPtr uri = parser.parseUriTp(normalized);
    QString address = uri ? BTQS(uri->toString(false)) : normalized;
    const QString roomId = field(contact, Key::RoomId);
    const QString pin = field(contact, Key::RoomSecurityPin);
    // Room id and PIN follow a single ";", each closed by "#". Room id "777" and PIN "12" give
    // "...;777#12#", and a PIN alone gives "...;12#".
    if (!roomId.isEmpty())
        address += QLatin1Char(';') + roomId + QLatin1Char('#');
    if (!pin.isEmpty())
        address += (roomId.isEmpty() ? QStringLiteral(";") : QString()) + pin + QLatin1Char('#');
    return address;
}

bool VuDevoHelper::chatOffered() const
{
    // Compiled once. The pattern has no anchors, so it matches "im" or "xmpp" anywhere in the
    // configured protocol text, for example in "sip,xmpp".
    static const QRegularExpression protocols(QStringLiteral("im|xmpp"));
    return configFlag(KConfigChat) && configValue(KConfigChatProtocols).toString().contains(protocols);
}

QString VuDevoHelper::getChatAddress(const Orbic::Contacts::IContact* contact) const
{
    return chatOffered() ? field(contact, Key::ChatRoomAddress) : QString();
}

QString VuDevoHelper::getOwnChatId(const Orbic::Contacts::IContact* contact) const
{
    // Empty for a null contact as well as when chat is not offered.
    return chatOffered() && contact ? contact->getJid() : QString();
}

QString VuDevoHelper::getCollaborationAddress(const Orbic::Contacts::IContact* contact) const
{
    // Both web-collaboration switches must be on; either one off hides the room everywhere in the
    // invitation.
    return configFlag(KConfigWebcollab) && configFlag(KConfigWebcollabShare) ? field(contact, Key::WebcollabAddress)
                                                                              : QString();
}

QString VuDevoHelper::buildJoinLink(const QString& call, const QString& chat, const QString& webcollab,
                                    const QString& jid)
{
    // This fixed order sets the order of the parts inside the link.
    const QList<QPair<QString, QString>> parts = {{QStringLiteral("call"), call},
                                                  {QStringLiteral("chat"), chat},
                                                  {QStringLiteral("webcollab"), webcollab},
                                                  {QStringLiteral("jid"), jid}};
    QStringList written;
    for (const auto& part : parts) {
        if (part.second.isEmpty())
            continue;
        if (part.second.contains(QLatin1Char('"'))) {
            APP_LOG(3) << "Invitation link: the " << part.first << " holds a double quote and is left out";
            continue;
        }
        // Example: only call "sip:a" and jid "b" give call="sip:a";jid="b" before encoding.
        written << part.first + QStringLiteral("=\"") + part.second + QLatin1Char('"');
    }
    // UTF-8, as the link's reader decodes it: names and addresses outside Latin-1 arrive as they are.
    return QStringLiteral("dorn:") + QString::fromLatin1(written.join(QLatin1Char(';')).toUtf8().toBase64());
}

QString VuDevoHelper::makeLink(const QString& url, bool html, const QString& text)
{
    if (!html)
        return url;
    // Text is inserted as given, so callers pass it ready for HTML. Only the url is escaped, both
    // in href and when shown in place of an empty text.
    const QString shown = text.isEmpty() ? url.toHtmlEscaped() : text;
    return QStringLiteral("<a href=\"") + url.toHtmlEscaped() + QStringLiteral("\">") + shown
           + QStringLiteral("</a>");
}

QString VuDevoHelper::escapeForHtml(const QString& text)
{
    QString escaped = text;
    // "&" is replaced first, so the "&" of entities added by the later replacements is not escaped
    // again.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    // Markup characters of server data stay text.
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    // Spaces become non-breaking and each "\r\n" becomes a break, so a plain section keeps its
    // layout inside HTML.
    escaped.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
    return escaped;
}

QString VuDevoHelper::lineBreak(bool html, bool isDouble)
{
    if (html)
        return isDouble ? QStringLiteral("<br/><br/>") : QStringLiteral("<br/>");
    return isDouble ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
}

// ---- the Vu Devo information ------------------------------------------------------------------------------------

QString VuDevoHelper::getVuDevoInfo(const Orbic::Contacts::ContactPtr& contact, bool emptyWithoutRoomText,
                                    bool hideModeratorPin, bool omitHeading)
{
    // Works on any contact, not only the user's own. A null contact is treated like one without
    // room text.
    const Orbic::Contacts::IContact* person = contact.Ptr();
    const QString roomText = person ? person->getVuDevoText() : QString();
    if (roomText.isEmpty())
        return emptyWithoutRoomText || omitHeading ? QString() : tr("Vu Devo\n");
    QString info;
    if (!omitHeading)
        info += tr("Vu Devo\n");
    // Example: room text "Room 5", room id "777", PIN "12" and moderator PIN "99", not hidden,
    // give "Vu Devo\nRoom 5\nConference ID: 777\nSecurity PIN: 12\nModerator PIN: 99". The last
    // line has no trailing newline.
    info += tr("%1\n").arg(roomText);
    const QString roomId = field(person, Key::RoomId);
    if (!roomId.isEmpty())
        info += tr("Conference ID: %1\n").arg(roomId);
    const QString pin = field(person, Key::RoomSecurityPin);
    if (!pin.isEmpty())
        info += tr("Security PIN: %1\n").arg(pin);
    const QString moderatorPin = field(person, Key::ModeratorPin);
    if (!moderatorPin.isEmpty() && !hideModeratorPin)
        info += tr("Moderator PIN: %1").arg(moderatorPin);
    return info;
}

// ---- the session ------------------------------------------------------------------------------------------------

Orbic::Contacts::IContact* VuDevoHelper::getOwnContact() const
{
    if (!m_SessionManager)
        return nullptr;
    // A null session manager or contacts manager gives no own contact, which leaves every
    // invitation empty.
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = m_SessionManager->contactsManager();
    return contacts.isNull() ? nullptr : contacts->getOwnContact();
}

QVariant VuDevoHelper::configValue(int id) const
{
    // The session's value comes first. Only an invalid value falls back to the application's
    // configuration, and with neither source the result stays invalid.
    QVariant value = m_SessionManager ? m_SessionManager->value(id) : QVariant();
    if (!value.isValid()) {
        const Application* application = Application::instance();
        if (const Orbic::Configuration::Config* config = application ? application->getConfig() : nullptr)
            value = config->value(id);
    }
    return value;
}

bool VuDevoHelper::configFlag(int id) const
{
    // An invalid value converts to false, so a setting known to neither source leaves its feature
    // out.
    return configValue(id).toBool();
}

} // namespace Utils
