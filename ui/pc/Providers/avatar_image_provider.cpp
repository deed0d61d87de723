/*
 * Serves contact pictures to QML by image id. requestPixmap asks contactPicture for the picture,
 * which looks it up through the contact store and then the presence-on-demand handler. If neither
 * has one, it falls back to a placeholder chosen by placeholderFor, then scales the result to the
 * requested size. The handler can be swapped later through onPODHandlerChanged.
 */
#include "Providers/avatar_image_provider.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>

namespace Providers {

AvatarImageProvider::AvatarImageProvider(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                         Orbic::Presence::PresenceOnDemandHandler* presenceOnDemandHandler,
                                         QObject* parent)
    : QObject(parent)
    , QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_contacts(contacts)
    , m_presenceOnDemandHandler(presenceOnDemandHandler)
{
}

AvatarImageProvider::~AvatarImageProvider() = default;

QPixmap AvatarImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    QPixmap picture = contactPicture(id);
    if (picture.isNull())
        picture = QPixmap(placeholderFor(id));

    // With both sides given, the picture fits inside the box with its aspect ratio kept. For
    // example, a 96x96 picture asked for 32 wide and 0 high becomes 32x32. With no requested size,
    // it is returned unscaled.
    const int width = requestedSize.width();
    const int height = requestedSize.height();
    if (!picture.isNull()) {
        // A size given on one side only (a source size with just a width) scales by that side.
        if (width > 0 && height > 0)
            picture = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
        else if (width > 0)
            picture = picture.scaledToWidth(width, Qt::FastTransformation);
        else if (height > 0)
            picture = picture.scaledToHeight(height, Qt::FastTransformation);
    }
    if (size)
        *size = picture.size();
    return picture;
}

QString AvatarImageProvider::placeholderFor(const QString& id)
{
    // "/small/call" must be tested before "/call", which it also ends with.
    if (id.endsWith(QLatin1String("/small/call")))
        return QStringLiteral(":/presence/avatar_callonly_small.png");
    if (id.endsWith(QLatin1String("/call")))
        return QStringLiteral(":/presence/avatar_callonly.png");
    if (id.endsWith(QLatin1String("/small")))
        return QStringLiteral(":/presence/avatar_small.png");
    return QStringLiteral(":/presence/avatar.png");
}

void AvatarImageProvider::onPODHandlerChanged(Orbic::Presence::PresenceOnDemandHandler* handler)
{
    m_presenceOnDemandHandler = handler;
}

QPixmap AvatarImageProvider::contactPicture(const QString& id) const
{
    const Orbic::Contacts::Contacts* store = m_contacts.Ptr();
    if (!store)
        return QPixmap();
    // The part before the first '/'; an id that is not a number finds neither a contact nor
    // handler data, so the placeholder is used.
    const QString contactId = id.section(QLatin1Char('/'), 0, 0);
    bool numeric = false;
    const int number = contactId.toInt(&numeric);
    const Orbic::Contacts::IContact* contact = numeric ? store->getContact(number) : nullptr;
    // A contact's own presence picture wins over the on-demand handler's.
    if (contact && contact->getPresence())
        return contact->getPresence()->getAvatar();
    if (m_presenceOnDemandHandler && numeric) {
        if (const Orbic::Presence::PresenceData* presence = m_presenceOnDemandHandler->getPresenceData(number))
            return presence->getAvatar();
    }
    return QPixmap();
}

} // namespace Providers
