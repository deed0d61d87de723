/*
 * Builds the frameless share control panel, which saves its size to user settings on destruction
 * and restores it through getPreviousSize, and a three-second self-closing sharing notification.
 */
#include "share_control_panel.h"

#include "Utils/communication_session_ui_helper.h"
#include "Utils/logging.h"
#include "Utils/windowmanager.h"

#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Settings.h>

#include <QTimer>

namespace QML {

namespace {

const char* const KSizeKey = "sharecontrolpanel/size";
const int KNotificationMs = 3000;

} // namespace

ShareControlPanel::ShareControlPanel(QObject* session, Utils::CommunicationSessionUiHelper* uiHelper, QWindow* parent)
    : Window(true, true, parent)
    , m_session(session)
    , m_uiHelper(uiHelper)
{
    // Forwarded as sessionDeleted, the NOTIFY of the session property, so the scene re-reads it
    // (by then null).
    if (session)
        CONNECT4(session, SIGNAL(destroyed(QObject*)), this, SIGNAL(sessionDeleted()));
    setFlags(flags() | Qt::FramelessWindowHint);
    setWindowTitle2(tr("Share Controls"));
    setContextProperty(QStringLiteral("rootWindow"), this);
    setResizeMode(QQuickView::SizeViewToRootObject);
    APP_CHECK(loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/WebCollab/ShareControlPanel.qml"), true));
}

ShareControlPanel::~ShareControlPanel()
{
    // Read back by getPreviousSize the next time a panel opens.
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(KSizeKey), size());
    m_session.clear();
}

QString ShareControlPanel::sessionTitle() const
{
    if (!m_uiHelper)
        return QString();
    return m_uiHelper->getFormCommunicationTitle(
        qobject_cast<const Orbic::Controllers::CommunicationSession*>(m_session.data()));
}

QSize ShareControlPanel::getPreviousSize() const
{
    const QVariant stored = Orbic::Settings(Orbic::Settings::UserSettings).value(QLatin1String(KSizeKey));
    // QSize(-1, -1) is invalid, telling the scene no size was ever stored.
    return stored.isValid() ? stored.toSize() : QSize(-1, -1);
}

void ShareControlPanel::positionAtTopRight(const QRect& area)
{
    // Example: area right() 1919, width 300 give x = 1599. right() is left plus width minus one.
    setPosition(area.right() - width() - 20, area.top() + 20);
}

void ShareControlPanel::moveBy(int dx, int dy)
{
    // Relative to the current geometry, e.g. for dragging a frameless window.
    setPosition(geometry().x() + dx, geometry().y() + dy);
}

void ShareControlPanel::resizeBy(int dx, int dy)
{
    resize(geometry().width() + dx, geometry().height() + dy);
}

void ShareControlPanel::ensurePanelFitsScreen(QSize newSize)
{
    Utils::WindowManager::ensureWindowFitsScreen(this, newSize);
}

WebcollabSharingNotification::WebcollabSharingNotification(QWindow* parent)
    : Window(false, true, parent)
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setResizeMode(QQuickView::SizeViewToRootObject);
    APP_CHECK(loadQML(QStringLiteral("qrc:/windows/Notifications/WebcollabSharingNotification.qml"), true));
    // The timer is tied to this window, so it does not fire after the notification is destroyed.
    QTimer::singleShot(KNotificationMs, this, &QWindow::close);
}

WebcollabSharingNotification::~WebcollabSharingNotification() = default;

} // namespace QML
