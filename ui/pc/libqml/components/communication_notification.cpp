/*
 * Wraps one notification pop-up in a frameless, always-on-top tool window sized from its QML root.
 * The constructor fixes the flags, and loadQmlForType() picks the scene through sceneOf().
 * setContact() keeps the guest contact the scene reads and watches it for destruction, so the
 * contact property is read again when it goes.
 */
#include "libqml/components/communication_notification.h"

#include "Utils/communication_session_ui_helper.h"
#include "Utils/logging.h"

#include <Orbic/Contacts/IContact.h>

#include <QCursor>

namespace QML {

CommunicationNotification::CommunicationNotification(QObject* session, NotificationType type,
                                                     Utils::CommunicationSessionUiHelper* uiHelper, QWindow* parent)
    : Window(false, true, parent)
    , m_session(session)
    , m_type(type)
    , m_uiHelper(uiHelper)
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setResizeMode(QQuickView::SizeViewToRootObject);
}

CommunicationNotification::~CommunicationNotification()
{
    disconnect(m_contactObserver);
    m_session = nullptr;
}

QString CommunicationNotification::sceneOf(int type)
{
    switch (type) {
    case CallNotification:
        return QStringLiteral("qrc:/windows/Notifications/CallAnswerNotification.qml");
    case ChatNotification:
    // File transfers share the chat scene.
    case FiletransferNotification:
        return QStringLiteral("qrc:/windows/Notifications/ChatNotification.qml");
    case GuestNotification:
        return QStringLiteral("qrc:/windows/Notifications/GuestNotification.qml");
    // Any other value gets no scene path.
    default:
        return QString();
    }
}

bool CommunicationNotification::loadQmlForType()
{
    return loadQML(sceneOf(m_type), true);
}

void CommunicationNotification::setContact(Orbic::Contacts::ContactPtr contact)
{
    // Only a different contact moves the destroyed watch, so setting the same one twice keeps a
    // single connection; a null contact leaves none.
    if (contact.Ptr() != m_contact.Ptr()) {
        disconnect(m_contactObserver);
        m_contact = contact;
        if (Orbic::Contacts::IContact* guest = m_contact.Ptr())
            m_contactObserver = connect(guest, &QObject::destroyed, this, &CommunicationNotification::guestContactChanged);
    }
    emit guestContactChanged();
}

QPoint CommunicationNotification::mousePos() const
{
    // The cursor in this window's coordinates, read on each access; the property has no notify
    // signal.
    return mapFromGlobal(QCursor::pos());
}

QObject* CommunicationNotification::commsSessionUiHelper() const
{
    return m_uiHelper.data();
}

} // namespace QML
