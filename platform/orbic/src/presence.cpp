/*
 * Holds presence state for each contact and a lazy registry of those holders. PresenceData keeps a
 * presence state, flags, status text, devices, location, and either a picture or an initials
 * avatar. Its setters emit a change signal only when they actually change something.
 * PresenceOnDemandHandler creates one PresenceData per contact id on first request and owns them
 * as their parent. Publishing a presence goes through the Simulator: the call is recorded, and an
 * "answer" is scheduled that later applies the state back to the same object.
 */
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>

#include "contactsupport.h"
#include "simulator.h"

#include <QAbstractItemModel>

namespace Orbic {
namespace Presence {

PresenceData::PresenceData(const QString& avatarKey, QObject* parent)
    : QObject(parent)
    , m_avatarKey(avatarKey)
{
    // The object name doubles as the avatar key from which avatarId builds the image URL.
    setObjectName(avatarKey);
}

PresenceData::~PresenceData() = default;

void PresenceData::setInternalPresence(int state)
{
    // The first update marks the initial presence as received, even when it equals the current
    // state.
    if (!m_initialReceived) {
        m_initialReceived = true;
        emit initialPresenceReceivedChanged();
    }
    if (m_state == state)
        return;
    m_state = state;
    emit presenceStateChanged();
}

bool PresenceData::online() const
{
    // The range is inclusive: 4 and 21 count as online, while 3 and 22 do not.
    return m_state >= 4 && m_state <= 21;
}

QPixmap PresenceData::getAvatar() const
{
    const QImage image = avatarImage();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void PresenceData::setAvatar(const QImage& image)
{
    // A null image while neither a picture nor initials are shown changes nothing, so no signal is
    // emitted.
    if (image.isNull() && m_avatar.isNull() && m_initialsId < 0)
        return;
    // A picture and an initials avatar are exclusive; setting either one clears the other.
    m_initialsId = -1;
    m_initialsName.clear();
    m_avatar = image;
    emit avatarChanged();
}

void PresenceData::setInitialsPicture(const QString& name, int id)
{
    m_avatar = QImage();
    m_initialsName = name;
    // Clamped so that a negative id still selects initials, because -1 in m_initialsId means there
    // is no initials avatar.
    m_initialsId = qMax(0, id);
    emit avatarChanged();
}

QImage PresenceData::avatarImage() const
{
    // A set picture wins. With neither a picture nor initials, this returns the null image.
    if (!m_avatar.isNull() || m_initialsId < 0)
        return m_avatar;
    return Detail::cachedInitialsPicture(m_initialsName, m_initialsId);
}

QString PresenceData::avatarId() const
{
    return QStringLiteral("image://avatars/") + objectName();
}

void PresenceData::setCallOnly(bool callOnly)
{
    if (m_callOnly == callOnly)
        return;
    m_callOnly = callOnly;
    emit presenceStateChanged();
}

void PresenceData::setLocation(const Utils::Location::Info& info)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Presence::PresenceData::setLocation"),
                                         {info.ipAddress, info.timeZone, info.manualLocation, info.city, info.country,
                                          info.state});
    // The info is stored even when unchanged. ipAddress is compared on its own, so a change there
    // always emits locationChanged.
    const bool changed = m_location != info || m_location.ipAddress != info.ipAddress;
    m_location = info;
    if (changed)
        emit locationChanged();
}

void PresenceData::setManual(bool manual)
{
    if (m_manual == manual)
        return;
    m_manual = manual;
    emit presenceStateChanged();
}

void PresenceData::setDevices(const QVariantList& devices)
{
    if (m_devices == devices)
        return;
    m_devices = devices;
    emit presenceStateChanged();
}

QVariantMap PresenceData::locationMap() const
{
    // ipAddress is left out of this map.
    return {{QStringLiteral("timeZone"), m_location.timeZone},
            {QStringLiteral("manualLocation"), m_location.manualLocation},
            {QStringLiteral("city"), m_location.city},
            {QStringLiteral("country"), m_location.country},
            {QStringLiteral("state"), m_location.state}};
}

void PresenceData::applyLocation(const Utils::Location::Info& info)
{
    if (m_location == info)
        return;
    m_location = info;
    emit locationChanged();
}

void PresenceData::setStatusText(const QString& text)
{
    if (m_statusText == text)
        return;
    m_statusText = text;
    emit presenceStateChanged();
}

void PresenceData::publishInternalPresence(int state, bool manual)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Presence::PresenceData::publishInternalPresence"),
                                         {state, manual});
    // The state is not applied here. The scheduled answer later sets the manual flag first and
    // then the state, so receivers of the state change already see the new flag.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this, state, manual]() {
        setManual(manual);
        setInternalPresence(state);
    });
}

PresenceOnDemandHandler::PresenceOnDemandHandler(QObject* parent)
    : QObject(parent)
{
}

PresenceOnDemandHandler::~PresenceOnDemandHandler() = default;

void PresenceOnDemandHandler::addModel(QAbstractItemModel* model)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Presence::PresenceOnDemandHandler::addModel"));
    m_models.append(model);
}

PresenceData* PresenceOnDemandHandler::getPresenceData(int contactId) const
{
    // Returns null for a contact id that has no holder yet; createPresenceData creates one.
    return m_presence.value(contactId);
}

PresenceData* PresenceOnDemandHandler::createPresenceData(int contactId)
{
    PresenceData* presence = m_presence.value(contactId);
    if (!presence) {
        // The handler owns the new holder through the parent. The contact id, as decimal text,
        // becomes the avatar key.
        presence = new PresenceData(QString::number(contactId), this);
        m_presence.insert(contactId, presence);
    }
    return presence;
}

} // namespace Presence
} // namespace Orbic
