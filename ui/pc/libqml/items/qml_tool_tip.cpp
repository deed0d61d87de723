#include "qml_tool_tip.h"

#include "Utils/logging.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace QML {

namespace {

const QPoint KParkingPosition(-10000, -10000);

} // namespace

const char* const QmlToolTip::KSceneUrl = "qrc:/windows/ToolTip/ToolTipContent.qml";

ToolTipView::ToolTipView()
    : Window(false, true, nullptr)
{
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
}

ToolTipView::~ToolTipView() = default;

void ToolTipView::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

bool ToolTipView::handleClose()
{
    // The tip belongs to its item: a close request never closes or deletes it.
    return false;
}

QmlToolTip::QmlToolTip(QQuickItem* parent)
    : QQuickItem(parent)
    , m_showTimer(new QTimer(this))
    , m_hideTimer(new QTimer(this))
{
    m_showTimer->setObjectName(QStringLiteral("showTimer"));
    m_hideTimer->setObjectName(QStringLiteral("hideTimer"));
    m_showTimer->setSingleShot(true);
    m_hideTimer->setSingleShot(true);
    CONNECT3(this, m_showTimer, SIGNAL(timeout()), SLOT(showTimerTimeout()));
    CONNECT3(this, m_hideTimer, SIGNAL(timeout()), SLOT(hideTimerTimeout()));
}

QmlToolTip::~QmlToolTip()
{
    delete m_view;
}

ToolTipView* QmlToolTip::makeView()
{
    // Made at the first show, not with the item: most scenes' tips are never shown, and a window that never shows
    // keeps resources of the threaded scene graph that its deletion does not give back.
    if (!m_view) {
        m_view = new ToolTipView;
        m_view->setText(m_text);
        m_view->loadQML(QString::fromLatin1(KSceneUrl), false);
        m_view->setPosition(KParkingPosition);
    }
    return m_view;
}

void QmlToolTip::showToolTip(QString text, int showAfterMsec, int msecDisplayTime)
{
    m_text = text;
    if (m_view)
        m_view->setText(text);
    m_displayTime = msecDisplayTime;
    if (!text.isEmpty()) {
        m_showTimer->start(showAfterMsec);
    } else {
        // An empty tip hides now and cancels a show still waiting, so it can never pop up empty later.
        m_showTimer->stop();
        if (m_view)
            m_view->hide();
    }
}

void QmlToolTip::showToolTip(QString text, int showAfterMsec)
{
    showToolTip(text, showAfterMsec, 0);
}

void QmlToolTip::showToolTip(QString text)
{
    showToolTip(text, KDefaultShowDelayMs, 0);
}

void QmlToolTip::hideToolTip()
{
    park();
}

int QmlToolTip::displayTime(int characters, int requestedMsec)
{
    if (requestedMsec > 0)
        return requestedMsec;
    return (std::max(0, characters - 100) + 250) * 40;
}

QPoint QmlToolTip::placement(const QPoint& cursor, const QRect& available, const QSize& size)
{
    const int rx = cursor.x() > available.left() ? cursor.x() - available.left() : cursor.x();
    const int ry = cursor.y() > available.top() ? cursor.y() - available.top() : cursor.y();
    int dx = 2;
    if (rx + 2 + size.width() > available.width())
        dx = -2 - size.width();
    int dy = 21;
    if (ry + 21 + size.height() > available.height())
        dy = -21 - size.height();
    return QPoint(dx, dy);
}

void QmlToolTip::showTimerTimeout()
{
    makeView();
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QPoint offset = placement(cursor, available, m_view->size());
    m_view->setPosition(QCursor::pos() + offset);
    m_view->show();
    m_view->raise();
    m_hideTimer->start(displayTime(m_text.size(), m_displayTime));
}

void QmlToolTip::hideTimerTimeout()
{
    park();
}

void QmlToolTip::park()
{
    m_showTimer->stop();
    m_hideTimer->stop();
    if (!m_view)
        return;
    m_view->hide();
    m_view->setPosition(KParkingPosition);
}

} // namespace QML
