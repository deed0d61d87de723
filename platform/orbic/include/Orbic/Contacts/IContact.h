#pragma once

#include <Orbic/Actions/Source.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Orbic {
namespace Presence {
class PresenceData;
}
namespace Testing {
class Driver;
}

namespace Contacts {
class Contacts;

// A contact of the contact store: a person with names, addresses, group memberships, presence and a busy-lamp
// state. The store owns its contacts; temporary contacts (made for an address the store does not know) have the
// id 0. The statics decide whether names sort by their furigana (reading aid), which is the case for a Japanese
// user interface.
//
// A contact is also a source of actions: what the user can do with the person (chat, the call kinds, copying a
// number, favourites, the profile, adding, subscribing, deleting) follows its addresses, presence and state.
//
// Names: `getName()` is the general name (the display name, else first and last name, else the chat or call
// address); the list name is the first and last name as lists show them (may be empty); the preferred display
// name is the display name the person chose (may be empty); the title name heads a one-to-one communication.
class IContact : public Orbic::Actions::Source, public Orbic::Utils::DestructionObserver
{
    Q_OBJECT
    Q_PROPERTY(int id READ getId NOTIFY idChanged)
    Q_PROPERTY(QString name READ getName NOTIFY nameChanged)
    Q_PROPERTY(QString displayName READ getDisplayName NOTIFY nameChanged)
    // The name a call of the contact shows.
    Q_PROPERTY(QString callDisplayName READ getDisplayName NOTIFY nameChanged)
    Q_PROPERTY(QString listName READ getListName NOTIFY nameChanged)
    Q_PROPERTY(QString jid READ getJid NOTIFY jidChanged)
    Q_PROPERTY(QString callAddress READ getCallAddress NOTIFY callUriChanged)
    Q_PROPERTY(bool favorite READ isFavorite NOTIFY groupIdsChanged)
    Q_PROPERTY(int blfState READ getBlfState NOTIFY blfStateChanged)
    Q_PROPERTY(QObject* presence READ presenceObject CONSTANT)

public:
    enum BlfState {
        BlfUnknown = 0,
        BlfOffline = 1,
        BlfAvailable = 2,
        BlfIncomingCall = 3,
        BlfOutgoingCall = 4,
        BlfBusyInCall = 5
    };
    Q_ENUM(BlfState)

    ~IContact() override;

    // --- identity and names ------------------------------------------------------------------------------
    virtual int getId() const;
    virtual QString getName() const;
    virtual QString getDisplayName() const;
    virtual void setDisplayName(const QString& name);
    virtual QString getListName() const;
    virtual QString getPreferredDisplayName() const;
    virtual QString getTitleName() const;
    virtual QString getJid() const;
    virtual void setJid(const QString& jid);

    // --- flags ---------------------------------------------------------------------------------------------
    virtual bool isTemporary() const;
    virtual void setTemporary(bool temporary);
    // A contact of a directory search result, standing outside the stored contact list.
    virtual bool isSearchResult() const;
    virtual void setSearchResult(bool searchResult);
    virtual bool isFavorite() const;
    // The text of the directory search that found the contact (search results only).
    virtual QString getSearchText() const;
    virtual void setSearchText(const QString& text);
    // Whether the presence of an enterprise-directory contact is fetched when it is shown (off for large
    // directories).
    virtual bool isPresenceOnDemand() const;
    virtual void setPresenceOnDemand(bool onDemand);
    // Whether the contact is one of the store's contacts (not a temporary or a search result).
    virtual bool isInContactList() const;
    // A contact that stands for a person (the user's own contact and stored contacts; a temporary contact only
    // with an address).
    virtual bool isValid() const;
    // A contact found by a directory search, standing outside the stored contact list.
    virtual bool isDirectoryContact() const;
    // Whether the user follows the person's presence (stored contacts with a chat address are followed until
    // unsubscribed).
    virtual bool isSubscribed() const;
    // Whether the contact is a copy outside the store (made by createContact and not added, or a search result):
    // whoever holds it may copy it, and the one who made it deletes it. False for stored contacts and the user's
    // own contact.
    virtual bool isLocalCopy() const;

    // --- fields --------------------------------------------------------------------------------------------
    virtual QVariant getProperty(int key) const;
    // The values of the given keys (all fields for an empty list).
    virtual QVariantMap getProperties(const QList<int>& keys = QList<int>()) const;
    Q_INVOKABLE virtual void setField(int key, const QVariant& value);
    // Replaces fields (keys are decimal field numbers) and attributes ("listName", "preferredDisplayName",
    // "titleName", "favorite", "searchResult", "temporary", "blfState"); true when something was taken.
    virtual bool updateProperties(const QVariantMap& properties, const QVariantMap& attributes, bool notify);
    // Tells listeners that fields changed after writes made without notification (updateProperties with false).
    virtual void update();

    // --- addresses -----------------------------------------------------------------------------------------
    // The first of work, mobile, home phone, extension and conference number, else the address (Uri).
    virtual QString getCallAddress() const;
    // The field the call address comes from (20, 21, 22, 23, 49 or 2), 0 without one.
    Q_INVOKABLE virtual int getCallAddressKind() const;
    virtual QString getChatAddress() const;
    virtual QString getTransferAddress() const;
    // The line that heads the contact's Vu Devo information (the room's name as the server gives it).
    virtual QString getVuDevoText() const;
    virtual QList<int> getGroupIds() const;
    // The numbers the contact can be called on, as (field, number) in the order work, mobile, home, extension,
    // conference number; each field once.
    QList<QPair<int, QString>> getNumbers() const;

    // --- presence and busy lamp ------------------------------------------------------------------------------
    // Null for contacts without presence (temporary contacts, search results).
    virtual Orbic::Presence::PresenceData* getPresence() const;
    virtual int getBlfState() const;

    // Sets the user-interface language the furigana ordering follows ("ja..." selects it).
    static void initializeFuriganaSelected(const QString& language);
    // Re-reads the active language ("settings/language/active" of the application store) and re-decides.
    static void updateFuriganaSelected();
    static bool isFuriganaSelected();

    // --- actions ---------------------------------------------------------------------------------------------
    QList<Orbic::Actions::ActionData> getActions() const override;
    int getSourceType() const override;

public slots:
    // Group membership of a stored contact (the built-in groups excepted); nothing for others (logged).
    void addToGroup(int groupId);
    void removeFromGroup(int groupId);
    // Starts or ends following the person's presence; the server confirms later (the contact's presence follows).
    void subscribe();
    void unsubscribe();
    // Answers to the person's request to see the user's presence. Each ends a pending request (later, as the
    // server confirms it): keeping or accepting makes the requester a stored contact, declining drops it. On a
    // contact without a pending request they do nothing but pass the answer on.
    void keepRequest();
    void acceptRequest();
    void declineRequest();

signals:
    void idChanged();
    void nameChanged();
    void jidChanged();
    void callUriChanged();
    void groupIdsChanged();
    void blfStateChanged(Orbic::Contacts::IContact::BlfState state);
    // Any field changed.
    void propertiesChanged();

protected:
    explicit IContact(QObject* parent = nullptr);

private:
    friend class Orbic::Contacts::Contacts;
    friend class Orbic::Testing::Driver;

    QObject* presenceObject() const;
    void setId(int id);
    void setBlfState(int state);
    void createPresence();
    void removePresence();
    // Applies one field, returns whether it changed; the caller emits the change signals.
    bool storeField(int key, const QVariant& value);
    void emitFieldSignals(const QList<int>& changedKeys);

    int m_id = 0;
    QHash<int, QVariant> m_fields;
    QString m_listName;             // overrides the composed list name when set
    QString m_preferredDisplayName; // overrides the display name as the preferred one when set
    QString m_titleName;            // overrides the general name as the title when set
    bool m_temporary = false;
    bool m_searchResult = false;
    QString m_searchText;
    bool m_presenceOnDemand = true;
    bool m_favorite = false;
    bool m_subscribed = true;
    int m_unsubscribedPresence = 0; // the presence known before the user stopped following it
    int m_blfState = BlfUnknown;
    Orbic::Presence::PresenceData* m_presence = nullptr;
};

} // namespace Contacts
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Contacts::IContact::BlfState)
