#include "contact_mouse_over.h"

#include "Providers/factory.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"

#include <QTimer>

namespace QML {

ContactMouseOver::ContactMouseOver(Providers::Factory* factory, QWindow* parent)
    : Window(false, true, parent)
    , m_Factory(factory)
    , m_hideTimer(new QTimer(this))
{
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    m_hideTimer->setSingleShot(true);
    CONNECT4(m_hideTimer, SIGNAL(timeout()), this, SLOT(hide()));
}

ContactMouseOver::~ContactMouseOver() = default;

bool ContactMouseOver::activate()
{
    APP_ASSERT_RETURN_VALUE(m_Factory, false);
    setContextProperty(QStringLiteral("presenceHelper"), m_Factory->getPresenceHelper());
    return loadQML(QStringLiteral("qrc:/windows/MainWindow/ContactMouseOver.qml"), true);
}

void ContactMouseOver::setContact(QObject* contact)
{
    if (m_contact != contact) {
        m_contact = contact;
        emit contactChanged();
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
    return m_hideTimer->remainingTime();
}

bool ContactMouseOver::handleClose()
{
    // The card only ever hides; its owner keeps it.
    return false;
}

} // namespace QML
