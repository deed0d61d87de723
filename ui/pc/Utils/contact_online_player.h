#pragma once

// Short sounds when contacts of the contact list come online (or go offline). A notifier follows the contact
// store's list model and remembers each contact's last known online state; a change into the watched state plays
// the sound, at most once per model update, so that a burst of contacts coming online makes one sound.

#include "Utils/sounds_player.h"

#include <Orbic/Utils/SharedPointer.h>

#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Orbic

namespace Utils {
namespace ContactNotification {

// Follows the contact model and reports contacts whose online state changed into the watched one.
class NotificationBase : public QObject
{
    Q_OBJECT

public:
    // Model roles: the online state (boolean) and the contact id (integer).
    static const int KOnlineRole = 308;
    static const int KContactIdRole = 294;

    NotificationBase(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, int role, QObject* parent);
    ~NotificationBase() override;

    // The last online state seen per contact id.
    QMap<int, bool> states() const { return m_States; }
    QAbstractItemModel* model() const { return m_Model.data(); }

protected:
    // Reacts to one contact whose state changed into the watched one (the contact may be null when the store no
    // longer has it).
    virtual void notify(Orbic::Utils::SharedPointer<Orbic::Contacts::IContact> contact) = 0;
    // Whether a change into this online state is reported.
    virtual bool isWatchedState(bool online) const = 0;

    // Takes the current states of every row without reporting anything.
    void scanModel();

protected slots:
    void rowsInserted(const QModelIndex& parent, int start, int end);
    void rowsRemoved(const QModelIndex& parent, int start, int end);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    void updateRows(int first, int last);
    QVariant onlineValue(const QModelIndex& index) const;
    int contactId(const QModelIndex& index) const;
    Orbic::Utils::SharedPointer<Orbic::Contacts::IContact> contactOf(int id) const;

    int m_Role;
    QMap<int, bool> m_States;
    QPointer<QAbstractItemModel> m_Model;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    bool m_Scanning = false;
};

// Plays a sound for a reported contact, switched by a per-user setting (default on).
class ContactPlayer : public NotificationBase
{
    Q_OBJECT

public:
    ContactPlayer(const QString& settingsKey, const QString& file, int role,
                  Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QObject* parent);
    ~ContactPlayer() override;

    Utils::Sounds::SettingsBoolPlayer* player() { return &m_Player; }

protected:
    void notify(Orbic::Utils::SharedPointer<Orbic::Contacts::IContact> contact) override;

private:
    Utils::Sounds::SettingsBoolPlayer m_Player;
};

// ":/sounds/contact_online.wav" when a contact comes online ("settings/sounds/contactOnlineEnabled").
class ContactOnlinePlayer : public ContactPlayer
{
    Q_OBJECT

public:
    explicit ContactOnlinePlayer(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                 QObject* parent = nullptr);
    ~ContactOnlinePlayer() override;

protected:
    bool isWatchedState(bool online) const override { return online; }
};

// ":/sounds/contact_offline.wav" when a contact goes offline or leaves the list
// ("settings/sounds/contactOfflineEnabled").
class ContactOfflinePlayer : public ContactPlayer
{
    Q_OBJECT

public:
    explicit ContactOfflinePlayer(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                  QObject* parent = nullptr);
    ~ContactOfflinePlayer() override;

protected:
    bool isWatchedState(bool online) const override { return !online; }
};

} // namespace ContactNotification
} // namespace Utils
