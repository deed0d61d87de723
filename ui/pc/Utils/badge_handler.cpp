/*
 * Keeps the history-button count as new timeline communications plus waiting voice messages, and
 * emits a notification on each update from either source. Draws the triangular badge background
 * for QML image requests. Drawing is a static function, so the stateful handler and the stateless
 * provider the QML engine owns produce the same pixmaps.
 */
#include "badge_handler.h"

#include "libqml/style.h"

#include <Orbic/Models/Timeline.h>

#include <QPainter>
#include <QPainterPath>

namespace Utils {

namespace {

// Takes the color from the style singleton when there is one and it knows the name. Otherwise it
// falls back to white for "infoBadge" and red for any other name.
QColor themeColor(const QString& name)
{
    if (QML::Style* style = QML::Style::instance()) {
        const QColor color = style->getColor(name);
        if (color.isValid())
            return color;
    }
    return name == QLatin1String("infoBadge") ? QColor(QStringLiteral("#FFFFFF")) : QColor(QStringLiteral("#ff3b30"));
}

} // namespace

BadgeHandler::BadgeHandler(Orbic::Models::Timeline* timeline, QObject* messageSource,
                           QQuickImageProvider::ImageType type, QObject* parent)
    : QObject(parent)
    , QQuickImageProvider(type)
{
    if (timeline) {
        connect(timeline, SIGNAL(newCommsCountChanged()), this, SLOT(communicationCountChanged()));
        // The timeline's current count is read at once, so the badge is correct before its first
        // change signal.
        m_newCommsCount = timeline->newCommsCount();
    }
    if (messageSource)
        connect(messageSource, SIGNAL(messages(QVariant,QVariant)), this, SLOT(onMessages(QVariant,QVariant)));
    emit badgeCountChanged();
}

BadgeHandler::~BadgeHandler()
{
    // Receivers still connected see the count fall to 0 before the handler goes away.
    m_newCommsCount = 0;
    m_voiceMessageCount = 0;
    emit badgeCountChanged();
}

int BadgeHandler::badgeCount() const
{
    return m_newCommsCount + m_voiceMessageCount;
}

void BadgeHandler::communicationCountChanged()
{
    // A direct call has no timeline sender, so it changes nothing.
    auto* timeline = qobject_cast<Orbic::Models::Timeline*>(sender());
    if (!timeline)
        return;
    m_newCommsCount = timeline->newCommsCount();
    emit badgeCountChanged();
}

void BadgeHandler::onMessages(QVariant voice, QVariant video)
{
    Q_UNUSED(video)
    const int count = voice.toInt();
    if (count == m_voiceMessageCount)
        return;
    m_voiceMessageCount = count;
    emit badgeCountChanged();
}

QPixmap BadgeHandler::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    return drawBadge(id, size, requestedSize);
}

QPixmap BadgeHandler::drawBadge(const QString& id, QSize* size, const QSize& requestedSize)
{
    // A request without a usable size draws nothing: QPixmap of an invalid size is null.
    QPixmap pixmap(requestedSize);
    if (!pixmap.isNull())
        pixmap.fill(Qt::transparent);
    // Ids other than the two badge names give a transparent pixmap of the requested size.
    if (!pixmap.isNull() && (id == QLatin1String("infoBadge") || id == QLatin1String("infoBadgeActive"))) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const qreal w = requestedSize.width();
        const qreal h = requestedSize.height();
        QPainterPath path;
        // The apex sits at mid-width, a sixth of the height down, and the base runs along the
        // bottom edge. Example: 24x24 gives apex (12, 4) and base (0, 24)–(24, 24). The fill color
        // follows the id, and the 1.5-pixel outline always uses the "infoBadgeActive" color.
        path.moveTo(w * 0.5, h / 6.0);
        path.lineTo(0, h);
        path.lineTo(w, h);
        path.lineTo(w * 0.5, h / 6.0);
        painter.fillPath(path, themeColor(id));
        painter.strokePath(path, QPen(themeColor(QStringLiteral("infoBadgeActive")), 1.5, Qt::SolidLine,
                                      Qt::SquareCap, Qt::BevelJoin));
    }
    QPixmap result = pixmap;
    if (!pixmap.isNull() && requestedSize.width() >= 0 && requestedSize.height() >= 0)
        result = pixmap.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = result.size();
    return result;
}

BadgeImageProvider::BadgeImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QPixmap BadgeImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The same drawing as the handler's, so either registration serves identical badges.
    return BadgeHandler::drawBadge(id, size, requestedSize);
}

} // namespace Utils
