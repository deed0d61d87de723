#pragma once

// The session's company directory as far as contacts are looked up in it: a lookup (sync) of one contact by some of
// its fields answers, later and once, with the directory's entry for it.

#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/Search/ContactSearch.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Contacts {
class IContact;
}

namespace Controllers {
namespace Search {

// One lookup of a contact in the directory. It answers once, on a later pass of the event loop: syncDone() when
// entries matched (one, or several: hasMultipleMatches()), syncError() when none matched or the directory failed.
// The controller deletes it after it answered.
class ContactSyncResult : public QObject
{
    Q_OBJECT

public:
    ContactSyncResult(Orbic::Contacts::IContact* contact, const QList<Orbic::Contacts::Properties::Key>& keys,
                      QObject* parent);
    ~ContactSyncResult() override;

    // The contact looked up; null once it is gone.
    Orbic::Contacts::IContact* getContact() const { return m_contact.data(); }
    // The fields the lookup matched on (empty: all the identifying fields).
    QList<Orbic::Contacts::Properties::Key> getKeys() const { return m_keys; }
    // The directory's fields of the (first) matching entry, by decimal field number; empty before syncDone().
    QVariantMap getProperties() const { return m_properties; }
    bool hasMultipleMatches() const { return m_multipleMatches; }

signals:
    void syncDone();
    void syncError(int code, const QString& text);

private:
    friend class SearchController;

    QPointer<Orbic::Contacts::IContact> m_contact;
    QList<Orbic::Contacts::Properties::Key> m_keys;
    QVariantMap m_properties;
    bool m_multipleMatches = false;
};

class SearchController : public QObject
{
    Q_OBJECT

public:
    explicit SearchController(QObject* parent = nullptr);
    ~SearchController() override;

    // Whether the directory can be asked now.
    bool isAvailable() const;
    // Starts a lookup of the contact by the given fields (empty: chat address, work phone, extension, mobile,
    // personal phone and e-mail); null when the directory is not available or there is no contact.
    Orbic::Controllers::Search::ContactSyncResult* syncContact(Orbic::Contacts::IContact* contact,
                                                               QList<Orbic::Contacts::Properties::Key> keys);

    // --- directory searches by search type (1 server directory, 2 enterprise directory, 6 Outlook, 7 LDAP) ----
    // Whether the kind of directory exists for the session, is switched on, has what it needs to be asked, and
    // can be asked now.
    bool isSearchAvailable(int type) const;
    bool isSearchEnabled(int type) const;
    bool isSearchConfigured(int type) const;
    bool isSearchReady(int type) const;
    // Starts a search; the job answers later (see ContactSearch.h). Null when the directory cannot be asked.
    QObject* startSearch(int type, const Orbic::Controllers::Search::ContactSearchData& data);
    // Ends a running search: it delivers nothing more.
    void cancelSearch(QObject* job);
    // How many entries the last search of the type found in all.
    int getResultCount(int type) const;
    // The configuration of the session the controller belongs to.
    const Orbic::Configuration::Config* config() const;
};

// The session's synchronisation of single contacts with the directory (through its search controller).
class ContactSyncService : public QObject
{
    Q_OBJECT

public:
    ContactSyncService(SearchController* controller, QObject* parent);
    ~ContactSyncService() override;

    // The lookup of SearchController::syncContact; the numbers are the provider's own (0 for an ordinary lookup).
    Orbic::Controllers::Search::ContactSyncResult* syncContact(int mode, Orbic::Contacts::IContact* contact, int flags,
                                                               QList<Orbic::Contacts::Properties::Key> keys,
                                                               int priority);

private:
    QPointer<SearchController> m_controller;
};

} // namespace Search
} // namespace Controllers
} // namespace Orbic
