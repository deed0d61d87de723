#pragma once

#include <QObject>
#include <QQuickImageProvider>
#include <QVariant>

namespace Orbic {
namespace Models {
class Timeline;
}
} // namespace Orbic

namespace Utils {

// The number on the history button (new communications in the timeline plus waiting voice messages) and the
// triangular badge background QML asks for as "image://badge/infoBadge" and "image://badge/infoBadgeActive".
class BadgeHandler : public QObject, public QQuickImageProvider
{
    Q_OBJECT
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY badgeCountChanged)

public:
    // Either source may be null; without both the count stays 0.
    BadgeHandler(Orbic::Models::Timeline* timeline, QObject* messageSource,
                 QQuickImageProvider::ImageType type = QQuickImageProvider::Pixmap, QObject* parent = nullptr);
    ~BadgeHandler() override;

    int badgeCount() const;

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The drawing itself, shared with the provider the QML engine owns.
    static QPixmap drawBadge(const QString& id, QSize* size, const QSize& requestedSize);

signals:
    void badgeCountChanged();

protected slots:
    void communicationCountChanged();
    void onMessages(QVariant voice, QVariant video);

private:
    int m_newCommsCount = 0;
    int m_voiceMessageCount = 0;
};

// What the main window registers under "badge". The QML engine owns its image providers and deletes them when an
// id is replaced or withdrawn; the handler belongs to the main window and carries live bindings, so the engine
// gets this separate, stateless drawer instead of the handler itself.
class BadgeImageProvider : public QQuickImageProvider
{
public:
    BadgeImageProvider();
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Utils
