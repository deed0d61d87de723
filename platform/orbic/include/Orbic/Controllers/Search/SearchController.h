#pragma once

// The session's company directory as far as contacts are looked up in it: a lookup (sync) of one contact by some of
// its fields answers, later and once, with the directory's entry for it.

#include <Orbic/Contacts/Properties.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace Orbic {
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
