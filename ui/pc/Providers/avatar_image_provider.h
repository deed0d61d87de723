#pragma once

// Contact pictures for the QML scenes, served as the image provider "avatars": an id is a contact id, optionally
// followed by "/small" (list size) and "/call" (the person can only be called). The picture comes from the
// contact's presence data, else from the presence-on-demand handler, else a placeholder from the resources.

#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace Orbic {
namespace Contacts {
class Contacts;
}
namespace Presence {
class PresenceOnDemandHandler;
}
} // namespace Orbic

namespace Providers {

class AvatarImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    AvatarImageProvider(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                        Orbic::Presence::PresenceOnDemandHandler* presenceOnDemandHandler, QObject* parent = nullptr);
    ~AvatarImageProvider() override;

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The placeholder picture for an image id, by its ending.
    static QString placeholderFor(const QString& id);

public slots:
    void onPODHandlerChanged(Orbic::Presence::PresenceOnDemandHandler* handler);

private:
    QPixmap contactPicture(const QString& id) const;

    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    // Guarded: the handler goes away when the feature is switched off.
    QPointer<Orbic::Presence::PresenceOnDemandHandler> m_presenceOnDemandHandler;
};

} // namespace Providers
