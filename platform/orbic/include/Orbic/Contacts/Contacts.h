#pragma once

#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace Orbic {
namespace Testing {
class Driver;
class ConferenceDriver;
}
namespace Models {
class Groups;
}

namespace Contacts {
class IContact;
class IGroup;
namespace Sources {
class ISource;
}

// The contact store of a session: the user's own contact (id 0), the stored contacts (positive ids), the groups,
// the temporary contacts made for addresses the store does not know, and list models over them.
class Contacts : public QObject, public Orbic::Utils::DestructionObserver
{
    Q_OBJECT

public:
    // Model kinds of getModel().
    enum ModelKind {
        LocalSearchModel = 3,        // every stored contact (what a local search runs over)
        OnlineModel = 17,            // stored contacts that are online
        PresenceRequestsModel = 132, // people asking to see the user's presence, in the order they asked
        FavoritesModel = 4099,       // favourites
        BlfModel = 16384,            // contacts with a busy lamp
        ExecutivesModel = 32768
    };

    explicit Contacts(QObject* parent = nullptr);
    ~Contacts() override;

    // While contactListChanged() tells of a step of loading: the change only added contacts (the rows that were
    // there show the same as before).
    bool isAddingOnly() const { return m_addingStep; }
    // Whether the store orders names by their furigana.
    bool isFuriganaSelected() const { return m_furiganaSelected; }
    bool isReadOnlyMode() const { return m_readOnly; }

    // --- contacts ------------------------------------------------------------------------------------------
    // A new contact that is not stored yet: with the given id, or a temporary contact (id 0) for -1.
    IContact* createContact(int id);
    // Stores a contact made by createContact (the store then owns it); false for a contact already stored, a
    // null contact or an id that another stored contact has.
    bool addContact(IContact* contact, bool notify, bool fromSource);
    bool removeContact(IContact* contact);
    // Removes every stored contact (the user's own contact and the groups stay).
    void reset();
    // The stored contact with the id; 0 is the user's own contact.
    IContact* getContact(int id) const;
    IContact* getContactByJid(const QString& jid) const;
    // The stored contact of the same person: the contact itself when it is stored, else the stored contact with
    // the same chat address or call address; null when there is none.
    IContact* getSimilarContact(const IContact* contact, bool includeOwn = false) const;
    // The stored contact for an address (a chat address when `chatAddress` is true, else a call address or its
    // user part), else a temporary contact for it (the same one on every call for the same address).
    IContact* getCreateContact(const QString& address, bool chatAddress, bool store);
    // The stored contact for a call address (a number, a SIP address or its user part, "user@host" of a chat
    // address); null when no stored contact has it.
    IContact* getContactByUri(const QString& address) const;
    IContact* getOwnContact() const { return m_own; }
    // The user assists this stored contact (an executive): it is listed by the executives model.
    bool isExecutive(int id) const { return m_executives.contains(id); }
    QString getOwnContactIdText() const;
    // The stored contacts in id order.
    QList<IContact*> contacts() const;
    // The people whose presence-subscription request waits for the user's answer, in the order they asked. Each
    // is a temporary contact (id 0) of its own, outside the stored contacts, until the request is answered through
    // the contact's acceptRequest(), keepRequest() or declineRequest().
    QList<IContact*> presenceRequests() const;
    void addFavorite(int contactId);
    void removeFavorite(int contactId);

    // --- groups --------------------------------------------------------------------------------------------
    GroupPtr getGroup(int id) const;
    // The groups in display order: Favorites, the user's groups by order, My Contacts.
    QList<GroupPtr> getGroups() const;
    // A new group without members at the end of the user's groups; a null pointer (logged) for an empty or too
    // long name or a name another group has.
    GroupPtr addGroup(const QString& name);
    bool removeGroup(int id);
    bool addContactToGroup(int contactId, int groupId);
    bool removeContactFromGroup(int contactId, int groupId);
    // The user's groups (not the built-in ones) in their order: whether a group with the order value is the
    // first or the last of them, and whether it may move at all (there are others to move past).
    bool isFirstGroup(int order) const;
    bool isLastGroup(int order) const;
    bool canMoveGroup(int order) const;
    // The contacts of a group, sorted by name (My Contacts: every stored contact; Favorites: the favourites).
    QList<IContact*> groupMembers(int groupId) const;

    // --- models --------------------------------------------------------------------------------------------
    // The grouped contact list (headers and contacts; role 311 item kind, 320 contact). Owned by the store.
    QAbstractItemModel* getGroupsModel();
    // A flat list of one kind (rows of kind 1 with the contact in role 320); owned by `parent`, else by the store.
    QAbstractItemModel* getModel(int kind, bool withContactRoles = false, QObject* parent = nullptr);

    // Fills the store from data of the data file's form ("ownContact", "groups", "contacts", "presenceRequests",
    // "generatedContacts").
    void load(const QJsonObject& data);

public slots:
    // Sorts the contacts again by the primary sort field the user chose ("contactlist/sort"); the lists follow.
    void updatePrimarySortField();
    // Re-decides the furigana ordering for the active language; furiganaSelectedChanged() follows when it changed.
    void updateFuriganaSelected();

signals:
    void furiganaSelectedChanged();
    void readOnlyChanged(bool readOnly);
    void contactAdded(Orbic::Contacts::IContact& contact, const Orbic::Contacts::Sources::ISource* source);
    void contactRemoved(Orbic::Contacts::IContact& contact, const Orbic::Contacts::Sources::ISource* source);
    void groupAdded(Orbic::Contacts::GroupPtr group);
    void groupRemoved(Orbic::Contacts::GroupPtr group);
    void groupModified();
    void ownProfileChanged();
    // A stored contact or a group changed in a way lists show (name, membership, new or removed contacts).
    void contactListChanged();
    // A stored contact's presence changed: lists update that contact's rows only.
    void contactPresenceChanged(Orbic::Contacts::IContact* contact);
    // A presence request arrived or ended.
    void presenceRequestsChanged();

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Testing::ConferenceDriver;
    friend class IContact;
    friend class IGroup;

    // How a pending presence request ends.
    enum class RequestEnd { Stored, Dropped };

    IContact* contactFromData(const QJsonObject& object, int id);
    // The "groups" and "contacts" of data of the data file's form.
    void loadGroupsAndContacts(const QJsonObject& data);
    // Adds `count` made-up contacts in `groupCount` new groups, a step at a time, the first step at once when
    // `firstStepAtOnce`; returns how many were stored at once.
    int loadGenerated(int count, int groupCount, bool firstStepAtOnce = true);
    // Makes and stores the made-up contacts [from, count) a step at a time (each step's people made with it).
    void loadGeneratedInSteps(int from, int count, int groupCount, int firstGroupId, int firstContactId);
    // Stores data-file contacts from `from` on, a step at a time (one event each), so that a long list never holds
    // the GUI thread up for long; lists hear of each step once.
    void loadContactsInSteps(const QJsonArray& contacts, int from);
    // A pending request from the person described (data-file form); null (logged) without a chat address, or when
    // that address is a stored contact's or has a request pending already.
    IContact* addPresenceRequest(const QJsonObject& description);
    bool hasPresenceRequest(const IContact* contact) const;
    // The user answered the contact's request: it ends after the server's confirmation (nothing happens when no
    // request of the contact is pending).
    void answerPresenceRequest(IContact* contact, RequestEnd end);
    // The requester joins the stored contacts, or is dropped (deleted later).
    void endPresenceRequest(IContact* contact, RequestEnd end);
    void watch(IContact* contact);
    void adoptGroup(IGroup* group);
    void setReadOnlyMode(bool readOnly);
    // Moves a user's group to a place among the user's groups (0 first; past the end: last) and numbers their
    // order values afresh; each group whose value changed reports it.
    void moveGroup(IGroup* group, int place);
    // The user's groups by order value.
    QList<IGroup*> userGroups() const;

    bool m_furiganaSelected = false;
    bool m_readOnly = false;
    bool m_batching = false; // contactListChanged() waits for the end of a step of loading
    bool m_addingStep = false; // contactListChanged() tells of a step of loading: contacts came, nothing else changed
    IContact* m_own = nullptr;
    QHash<int, IContact*> m_contacts;
    QList<int> m_executives;                        // ids of the executives the user assists, in data order
    QHash<QString, QPointer<IContact>> m_temporary; // by lower-case address
    QList<IContact*> m_presenceRequests;            // in arrival order; the store owns them
    QHash<int, IGroup*> m_groups;
    int m_nextGroupId = 1;
    int m_nextContactId = 100000;
    Orbic::Models::Groups* m_groupsModel = nullptr;
};

} // namespace Contacts
} // namespace Orbic
