/*
 * Plays a sound when a contact of the contact store's list changes into the online or offline
 * state. NotificationBase listens to the store's local search model for inserted,
 * about-to-be-removed and changed rows. For each row it reads the online value and the contact id,
 * and it keeps the last known state per id. A change into the state that isWatchedState() picks
 * calls notify(). ContactPlayer answers notify() by playing its settings-switched sound, and its
 * constructor scans the model first, so the states present at start are recorded silently.
 */
#include "Utils/contact_online_player.h"

#include "Utils/logging.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Presence/PresenceData.h>

#include <QAbstractItemModel>

namespace Utils {
namespace ContactNotification {

NotificationBase::NotificationBase(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, int role,
                                   QObject* parent)
    : QObject(parent)
    , m_Role(role)
    , m_Contacts(contacts)
{
    if (!m_Contacts)
        return;
    // The list of stored contacts; the store owns it and it goes with the store.
    m_Model = m_Contacts->getModel(Orbic::Contacts::Contacts::LocalSearchModel, true);
    if (!m_Model)
        return;
    CONNECT4(m_Model.data(), SIGNAL(rowsInserted(QModelIndex,int,int)), this, SLOT(rowsInserted(QModelIndex,int,int)));
    // Removal is caught before the rows go, while their ids can still be read from the model.
    CONNECT4(m_Model.data(), SIGNAL(rowsAboutToBeRemoved(QModelIndex,int,int)), this,
             SLOT(rowsRemoved(QModelIndex,int,int)));
    CONNECT4(m_Model.data(), SIGNAL(dataChanged(QModelIndex,QModelIndex)), this,
             SLOT(dataChanged(QModelIndex,QModelIndex)));
}

NotificationBase::~NotificationBase() = default;

void NotificationBase::scanModel()
{
    if (!m_Model)
        return;
    m_Scanning = true;
    // An empty model gives the range 0..-1, so nothing runs. While m_Scanning is set, updateRows()
    // stores every state but reports nothing.
    rowsInserted(QModelIndex(), 0, m_Model->rowCount() - 1);
    m_Scanning = false;
}

void NotificationBase::rowsInserted(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    updateRows(start, end);
}

void NotificationBase::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    updateRows(topLeft.row(), bottomRight.row());
}

void NotificationBase::rowsRemoved(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    if (!m_Model)
        return;
    // Each removed row is handled on its own, with no one-sound limit. Removing three rows calls
    // notify() three times when the offline state is watched.
    for (int row = start; row <= end; ++row) {
        const int id = contactId(m_Model->index(row, 0));
        m_States.remove(id);
        // A contact that leaves the list counts as gone offline.
        if (isWatchedState(false))
            notify(contactOf(id));
    }
}

void NotificationBase::updateRows(int first, int last)
{
    if (!m_Model)
        return;
    // One sound per update, however many contacts changed at once.
    bool reported = false;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_Model->index(row, 0);
        const QVariant online = onlineValue(index);
        // Rows without an online value never enter m_States, so they are neither reported nor
        // compared later.
        if (!online.isValid())
            continue;
        const int id = contactId(index);
        // A contact seen for the first time counts as offline before the comparison.
        auto known = m_States.find(id);
        if (known == m_States.end())
            known = m_States.insert(id, false);
        const bool isOnline = online.toBool();
        // Example: a contact first seen online is stored as false, differs from it, and is set to
        // true, so the online player reports it. A contact first seen offline equals the stored
        // false and stays silent.
        if (isOnline == known.value())
            continue;
        known.value() = isOnline;
        // The m_Scanning test must come first. scanModel() runs inside the ContactPlayer
        // constructor, where the pure virtual isWatchedState() cannot yet be called, and the
        // short-circuit keeps it from being reached. Later rows still have their states stored
        // after the one report.
        if (!m_Scanning && !reported && isWatchedState(isOnline)) {
            reported = true;
            notify(contactOf(id));
        }
    }
}

QVariant NotificationBase::onlineValue(const QModelIndex& index) const
{
    const QVariant value = index.data(m_Role);
    // A valid value of the role is returned as is. The presence fallback below applies only to the
    // online role.
    if (value.isValid() || m_Role != KOnlineRole)
        return value;
    // Lists that carry only the contact object answer through the contact's presence; a contact without
    // presence has no online state.
    const auto* contact = qobject_cast<Orbic::Contacts::IContact*>(index.data(Orbic::Models::ContactRole).value<QObject*>());
    if (!contact || !contact->getPresence())
        return QVariant();
    return contact->getPresence()->online();
}

int NotificationBase::contactId(const QModelIndex& index) const
{
    const QVariant value = index.data(KContactIdRole);
    if (value.isValid())
        return value.toInt();
    const auto* contact = qobject_cast<Orbic::Contacts::IContact*>(index.data(Orbic::Models::ContactRole).value<QObject*>());
    // A row with neither an id nor a contact gives -1, so all such rows share one entry in
    // m_States.
    return contact ? contact->getId() : -1;
}

Orbic::Utils::SharedPointer<Orbic::Contacts::IContact> NotificationBase::contactOf(int id) const
{
    // Without a store the contact is null, so notify() must accept a null contact.
    if (!m_Contacts)
        return nullptr;
    return m_Contacts->getContact(id);
}

// The player has no QObject parent; it lives and dies as a member of this object.
ContactPlayer::ContactPlayer(const QString& settingsKey, const QString& file, int role,
                             Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QObject* parent)
    : NotificationBase(contacts, role, parent)
    , m_Player(settingsKey, file, nullptr)
{
    // Contacts already online when the player starts make no sound.
    scanModel();
}

ContactPlayer::~ContactPlayer() = default;

void ContactPlayer::notify(Orbic::Utils::SharedPointer<Orbic::Contacts::IContact> contact)
{
    // Every report plays the same file, so the contact itself is not needed.
    Q_UNUSED(contact)
    m_Player.play();
}

ContactOnlinePlayer::ContactOnlinePlayer(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                         QObject* parent)
    : ContactPlayer(QStringLiteral("settings/sounds/contactOnlineEnabled"), QStringLiteral(":/sounds/contact_online.wav"),
                    KOnlineRole, contacts, parent)
{
}

ContactOnlinePlayer::~ContactOnlinePlayer() = default;

ContactOfflinePlayer::ContactOfflinePlayer(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                           QObject* parent)
    : ContactPlayer(QStringLiteral("settings/sounds/contactOfflineEnabled"),
                    QStringLiteral(":/sounds/contact_offline.wav"), KOnlineRole, contacts, parent)
{
}

ContactOfflinePlayer::~ContactOfflinePlayer() = default;

} // namespace ContactNotification
} // namespace Utils
