/*
 * Runs the hover card. The setters store the contact, history entry, affiliation and extended flag
 * and signal the scene only on a change, while the reading aid, location and entry time are worked
 * out afresh each time the scene reads them after detailsChanged. Setting the contact restarts a
 * single-shot timer that hides the window. It also moves the one location connection from the old
 * contact's presence to the new one, so that location changes refresh the details.
 */
#include "contact_mouse_over.h"

#include "Dialogs/location_publish.h"
#include "Providers/factory.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/string_helper.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Presence/PresenceData.h>

#include <QLocale>
#include <QQuickItem>
#include <QTimer>
#include <QtMath>

namespace QML {

ContactMouseOver::ContactMouseOver(Providers::Factory* factory, QWindow* parent)
    : Window(false, true, parent)
    , m_Factory(factory)
    , m_hideTimer(new QTimer(this))
{
    // The window takes the size of the scene's root item, so the card grows and shrinks with its
    // content.
    setResizeMode(QQuickView::SizeViewToRootObject);
    // The flags are added to the existing ones, so showing the card never takes keyboard focus
    // from the window under the pointer.
    setFlags(flags() | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    m_hideTimer->setSingleShot(true);
    CONNECT4(m_hideTimer, SIGNAL(timeout()), this, SLOT(hide()));
}

ContactMouseOver::~ContactMouseOver() = default;

bool ContactMouseOver::activate()
{
    APP_ASSERT_RETURN_VALUE(m_Factory, false);
    // This is set before loading so that the scene's bindings to presenceHelper resolve when it is
    // created.
    setContextProperty(QStringLiteral("presenceHelper"), m_Factory->getPresenceHelper());
    return loadQML(QStringLiteral("qrc:/windows/MainWindow/ContactMouseOver.qml"), true);
}

void ContactMouseOver::setContact(QObject* contact)
{
    if (m_contact != contact) {
        m_contact = contact;
        // The connection is moved before the signals go out, so a scene that re-reads the details
        // sees the new contact's presence.
        followPresence();
        emit contactChanged();
        // The reading aid and location depend on the contact, so they are refreshed with it.
        emit detailsChanged();
    }
    // Every hover over the same contact keeps the card a while longer.
    m_hideTimer->start(KHideDelay);
}

void ContactMouseOver::setTimelineEntry(QObject* entry)
{
    if (m_timelineEntry == entry)
        return;
    m_timelineEntry = entry;
    emit timelineEntryChanged();
    emit detailsChanged();
}

void ContactMouseOver::setAffiliation(int affiliation)
{
    if (m_affiliation == affiliation)
        return;
    m_affiliation = affiliation;
    emit affiliationChanged();
}

void ContactMouseOver::setExtended(bool extended)
{
    if (m_extended == extended)
        return;
    m_extended = extended;
    emit extendedChanged();
}

int ContactMouseOver::remainingShowTime() const
{
    // Each setContact restarts the count at 5000.
    return m_hideTimer->remainingTime();
}

void ContactMouseOver::followPresence()
{
    // Dropping the previous link first keeps at most one presence driving detailsChanged; with no
    // earlier link, disconnect only returns false.
    disconnect(m_locationConnection);
    // An object that is not an IContact, or a contact without presence, gets no link.
    auto* person = qobject_cast<Orbic::Contacts::IContact*>(m_contact.data());
    if (Orbic::Presence::PresenceData* presence = person ? person->getPresence() : nullptr)
        m_locationConnection = connect(presence, &Orbic::Presence::PresenceData::locationChanged, this,
                                       &ContactMouseOver::detailsChanged);
}

QString ContactMouseOver::phoneticName() const
{
    const auto* person = qobject_cast<const Orbic::Contacts::IContact*>(m_contact.data());
    if (!person || !Orbic::Contacts::IContact::isFuriganaSelected())
        return QString();
    // Family name first, as the reading aid is read.
    const QString phonetic = QStringList{person->getProperty(Orbic::Contacts::Properties::PhoneticLastName).toString(),
                                         person->getProperty(Orbic::Contacts::Properties::PhoneticFirstName).toString()}
                                 .join(QLatin1Char(' '))
                                 .simplified();
    // With "Tanaka" and "Taro" the result is "Tanaka Taro", which comes back empty if the name
    // already reads "Tanaka Taro"; two empty parts join to " " and simplify to empty.
    return phonetic == person->getName().simplified() ? QString() : phonetic;
}

QString ContactMouseOver::locationText() const
{
    const auto* person = qobject_cast<const Orbic::Contacts::IContact*>(m_contact.data());
    const Orbic::Presence::PresenceData* presence = person ? person->getPresence() : nullptr;
    if (!presence)
        return QString();
    const Orbic::Utils::Location::Info location = presence->getLocationInfo();
    if (location.isEmpty())
        return QString();
    const QString place = Dialogs::LocationPublish::locationDisplayText(location);
    const QString time = location.timeZone.isEmpty()
        ? QString()
        : Utils::StringHelper::timeToString(Utils::StringHelper::dateTimeAtUtcOffset(location.timeZone).time());
    // The trim drops the gap when one part is empty, so "Oslo, NORWAY  " becomes "Oslo, NORWAY".
    return QStringList{place, time}.join(QStringLiteral("  ")).trimmed();
}

QString ContactMouseOver::entryTime() const
{
    const auto* entry = qobject_cast<const Orbic::Models::TimelineEntry*>(m_timelineEntry.data());
    if (!entry || !entry->getTime().isValid())
        return QString();
    // The time is shown in the local time zone, in the current locale's short format.
    return QLocale().toString(entry->getTime().toLocalTime(), QLocale::ShortFormat);
}

void ContactMouseOver::resizeToContents()
{
    // Rounding up keeps fractional sizes from clipping, so 120.3 becomes 121; without a scene
    // nothing changes.
    if (QQuickItem* root = rootObject())
        resize(qCeil(root->width()), qCeil(root->height()));
}

bool ContactMouseOver::handleClose()
{
    // The card only ever hides; its owner keeps it.
    return false;
}

} // namespace QML
