#pragma once

#include <Orbic/Contacts/ContactPtr.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Utils {

// Turns the user's own Vu Devo room into an invitation other people can use: a plain-text and an HTML form of the
// same text, copied to the clipboard together, or the plain form opened as a new e-mail ("mailto:") in the
// desktop's mail program. When the service hands out guest links, the helper asks for one and waits for it before
// copying or mailing.
//
// The room's details (dial-in number, conference id, PINs, chat room, web-collaboration room) are fields of the
// user's own contact; which of them the invitation offers follows the service's configuration.
class VuDevoHelper : public QObject
{
    Q_OBJECT

public:
    VuDevoHelper(Orbic::Sessions::SessionManagerBase* sessionManager, QObject* parent);
    ~VuDevoHelper() override;

    // Puts the invitation on the clipboard (once the guest link arrived, where there is one).
    void copyInvitation();
    // Opens the invitation as a new e-mail (once the guest link arrived, where there is one).
    void sendInvitation();

    // One clipboard entry with `html` as HTML and `text` as plain text.
    static void copyToClipboard(const QString& text, const QString& html);
    // The short Vu Devo information of a contact: the heading (unless `omitHeading`), the room's line, the
    // conference id and the PINs (the moderator PIN unless `hideModeratorPin`). Without a room line only the
    // heading, or nothing with `emptyWithoutRoomText` or `omitHeading`.
    static QString getVuDevoInfo(const Orbic::Contacts::ContactPtr& contact, bool emptyWithoutRoomText,
                                 bool hideModeratorPin, bool omitHeading);

    // The invitation of `contact` in HTML or plain text, with the guest link when it is not empty.
    QString buildInvitation(const Orbic::Contacts::IContact* contact, bool html, const QString& guestLink) const;
    // The "mailto:" link of the invitation of the user's own contact; body and subject percent-encoded so that
    // any character of the invitation reaches the mail program as it is.
    QString composeEmailLink(const QString& guestLink) const;
    // "dorn:" followed by Base64 of the non-empty parts as call="..";chat="..";webcollab="..";jid="..". A value
    // holding a double quote cannot be carried (it would end the value early) and is left out.
    static QString buildJoinLink(const QString& call, const QString& chat, const QString& webcollab,
                                 const QString& jid);

signals:
    // The complete "mailto:" link to open; handled through the event loop.
    void doOpenUrl(QString email);

private slots:
    void guestInvitationReadyToBeCopied(QString from, QString invitation);
    void guestInvitationReadyToBeSentViaEmail(QString from, QString invitation);
    void handleOpenUrl(QString email);

private:
    // Asks for the guest link with `slot` waiting for it; false when the session hands out none.
    bool requestGuestLink(const char* slot, bool& waiting);
    Orbic::Contacts::IContact* getOwnContact() const;
    QVariant configValue(int id) const;
    bool configFlag(int id) const;
    QString getInvitationHeader(const Orbic::Contacts::IContact* contact, bool html) const;
    QString getGuestSection(bool html, const QString& guestLink) const;
    QString getOthersSection(const Orbic::Contacts::IContact* contact, bool html) const;
    QString getAudioOnlySection(const Orbic::Contacts::IContact* contact) const;
    QString getCallAddress(const Orbic::Contacts::IContact* contact) const;
    QString getChatAddress(const Orbic::Contacts::IContact* contact) const;
    QString getOwnChatId(const Orbic::Contacts::IContact* contact) const;
    QString getCollaborationAddress(const Orbic::Contacts::IContact* contact) const;
    QString getDialInNumber(const Orbic::Contacts::IContact* contact) const;
    bool chatOffered() const;
    static QString makeLink(const QString& url, bool html, const QString& text);
    static QString escapeForHtml(const QString& text);
    static QString lineBreak(bool html, bool isDouble);
    void copyInvitationToClipboard(const QString& guestLink);
    void composeEmail(const QString& guestLink);

    QPointer<Orbic::Sessions::SessionManagerBase> m_SessionManager;
    // A request waits for the guest link (the delivery signal is connected).
    bool m_WaitingToCopy = false;
    bool m_WaitingToSend = false;
};

} // namespace Utils
