#pragma once

#include <Orbic/Utils/Location.h>

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QJsonObject;

namespace Orbic {
namespace Testing {
class Driver;
}
namespace Contacts {
class IContact;
}
namespace Detail {
void applyContactPresence(Orbic::Contacts::IContact* contact, const QJsonObject& description);
}

namespace Presence {

// The presence of one person: the state (an IMPState number, 1-21), a status text and the picture the person
// published. Scenes show the picture through the image address `avatarId` ("image://avatars/<contact id>").
class PresenceData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int internalPresence READ internalPresence NOTIFY presenceStateChanged)
    Q_PROPERTY(bool online READ online NOTIFY presenceStateChanged)
    Q_PROPERTY(QString statusText READ statusText WRITE setStatusText NOTIFY presenceStateChanged)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY avatarChanged)
    Q_PROPERTY(bool applyCallAvatar READ applyCallAvatar NOTIFY presenceStateChanged)
    Q_PROPERTY(bool initialPresenceReceived READ initialPresenceReceived NOTIFY initialPresenceReceivedChanged)
    // The person chose the state by hand (rather than it following the person's activity).
    Q_PROPERTY(bool manual READ isManual NOTIFY presenceStateChanged)
    // The person's devices, each a map of "resource" (its name), "presence" (its state) and "statusText".
    Q_PROPERTY(QVariantList devices READ devices NOTIFY presenceStateChanged)
    // The published location as a map of "timeZone", "manualLocation", "city", "country" and "state".
    Q_PROPERTY(QVariantMap location READ locationMap NOTIFY locationChanged)

public:
    // `avatarKey` names the picture in image addresses (the contact id as text).
    explicit PresenceData(const QString& avatarKey, QObject* parent = nullptr);
    ~PresenceData() override;

    int internalPresence() const { return m_state; }
    void setInternalPresence(int state);
    // Not pending (1) and not offline (2, 3).
    bool online() const;
    QString statusText() const { return m_statusText; }
    bool initialPresenceReceived() const { return m_initialReceived; }
    bool isManual() const { return m_manual; }
    void setManual(bool manual);
    QVariantList devices() const { return m_devices; }
    void setDevices(const QVariantList& devices);
    QVariantMap locationMap() const;

    // The published picture; a null pixmap when the person published none.
    QPixmap getAvatar() const;
    QImage avatarImage() const;
    void setAvatar(const QImage& image);
    QString avatarId() const;
    // The location published with the presence (empty until one is published).
    Orbic::Utils::Location::Info getLocationInfo() const { return m_location; }
    // Publishes a location with the presence (recorded); locationChanged() follows when it differs.
    void setLocation(const Orbic::Utils::Location::Info& info);

    // The person can only be called (no chat address): scenes show the call-only picture.
    bool applyCallAvatar() const { return m_callOnly; }
    void setCallOnly(bool callOnly);

public slots:
    void setStatusText(const QString& text);
    void publishInternalPresence(int state, bool manual);

signals:
    void presenceStateChanged();
    void initialPresenceReceivedChanged();
    void avatarChanged();
    void locationChanged();

private:
    friend void Orbic::Detail::applyContactPresence(Orbic::Contacts::IContact*, const QJsonObject&);
    // A location another person published, as the server reports it (not a publication of this user's).
    void applyLocation(const Orbic::Utils::Location::Info& info);
    // The picture is the initials of the name on a colour made from the id, drawn when someone asks for it.
    void setInitialsPicture(const QString& name, int id);

    QString m_avatarKey;
    int m_state = 1;
    QString m_statusText;
    QImage m_avatar;
    QString m_initialsName; // with m_initialsId >= 0 and no m_avatar: the picture is drawn from these
    int m_initialsId = -1;
    bool m_callOnly = false;
    bool m_initialReceived = false;
    bool m_manual = false;
    QVariantList m_devices;
    Orbic::Utils::Location::Info m_location;
};

} // namespace Presence
} // namespace Orbic
