#pragma once

#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Controllers/Search/ContactSearch.h>
#include <Orbic/Controllers/Search/SearchController.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <Lattix/Core/Logging.h>

// The log statements of the directory search.
#define SEARCH_LOG(level) LATTIX_LOG((level), "ContactSearchLogger")

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Contacts {
class ContactsImpl;
class IContact;
}
namespace Models {
class SearchGroups;
}
} // namespace Orbic

namespace Utils {
namespace Search {

class SearchManager;

// One kind of directory searched through the session's search controller. Each result becomes a contact of the
// source's own contact list, which the search-groups model shows as one group while the user searches.
class Search : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool searching READ isSearching NOTIFY searching)
    Q_PROPERTY(int minimumSearchLength READ minimumSearchLength CONSTANT)

public:
    // The source of the search type (1 server directory, 2 enterprise directory, 6 Outlook, 7 LDAP); null for
    // any other type.
    static Search* create(Orbic::Controllers::Search::SearchController* controller, int type,
                          const Orbic::Configuration::Config* config, QObject* searchGroups, QObject* parent);
    ~Search() override;

    // Starts a search for the text (followed by the wildcard "*"), or clears the results when the text is too
    // short, the group is not shown or there is no controller.
    void startSearch(const QString& text);
    // Cancels the running search and empties the results.
    void clearResults();
    Orbic::Contacts::ContactsImpl* getContacts() const { return m_contacts; }
    // The text of the current search (set by the search manager).
    static QString searchText();

    bool isSearching() const { return m_searching; }
    int minimumSearchLength() const { return m_minimumSearchLength; }
    // Whether the source's group is in the search-groups model.
    bool hasGroup() const;
    // Names the group again (the language changed).
    void renameGroup();

    virtual bool isAvailable() const;
    virtual bool isEnabled() const;
    virtual bool isConfigured() const;
    virtual bool isReady() const;
    virtual void addGroup();
    virtual void removeGroup();
    virtual void firstTimeFetch();
    virtual void updatePrimarySortField();
    virtual void updateFuriganaSelected();
    virtual int type() const = 0;
    virtual QString displayName() const = 0;
    virtual void clear();
    virtual Orbic::Contacts::IContact* toContact(const Orbic::Controllers::Search::ContactSearchResult& result);

signals:
    void searching(bool searching);

public slots:
    virtual void onPartialResult(QList<Orbic::Controllers::Search::ContactSearchResult> results);
    virtual void onSearchDone(QList<Orbic::Controllers::Search::ContactSearchResult> results);
    virtual void onSearchError(int code, QString error);

protected:
    Search(Orbic::Controllers::Search::SearchController* controller, const Orbic::Configuration::Config* config,
           QObject* searchGroups, bool firstFetchPending, QObject* parent);

    // Runs a search of the data when the source is enabled.
    void runSearch(const Orbic::Controllers::Search::ContactSearchData& data);
    void setSearching(bool searching);
    // Replaces or (enterprise) extends the results by a delivery.
    void takeResults(const QList<Orbic::Controllers::Search::ContactSearchResult>& results);
    Orbic::Controllers::Search::SearchController* controller() const { return m_controller.data(); }
    const Orbic::Configuration::Config* config() const { return m_config; }
    int configInt(int id) const;

    int m_minimumSearchLength = 1;
    bool m_firstFetchPending;

private:
    friend class SearchManager;
    static void setSharedSearchText(const QString& text);
    void disconnectJob();

    QPointer<Orbic::Controllers::Search::SearchController> m_controller;
    const Orbic::Configuration::Config* m_config;
    QPointer<QObject> m_job;
    Orbic::Contacts::ContactsImpl* m_contacts;
    QPointer<Orbic::Models::SearchGroups> m_searchGroups;
    Orbic::Contacts::GroupPtr m_group;
    bool m_searching = false;
};

// The server's directory.
class SearchVexa : public Search
{
    Q_OBJECT

public:
    SearchVexa(Orbic::Controllers::Search::SearchController* controller, const Orbic::Configuration::Config* config,
               QObject* searchGroups, bool firstFetchPending, QObject* parent);
    int type() const override { return 1; }
    QString displayName() const override;
};

// The whole enterprise directory, fetched once and shown in the main window's directory view. Its deliveries are
// pages that add to the list.
class SearchVexaEnterprise : public SearchVexa
{
    Q_OBJECT

public:
    SearchVexaEnterprise(Orbic::Controllers::Search::SearchController* controller,
                         const Orbic::Configuration::Config* config, QObject* searchGroups, QObject* parent);
    int type() const override { return 2; }
    void firstTimeFetch() override;
    void clear() override;
    Orbic::Contacts::IContact* toContact(const Orbic::Controllers::Search::ContactSearchResult& result) override;

public slots:
    void onPartialResult(QList<Orbic::Controllers::Search::ContactSearchResult> results) override;
    void onSearchDone(QList<Orbic::Controllers::Search::ContactSearchResult> results) override;

private:
    int m_lastResultCount = 0;
    int m_limit = 0;
};

// The company's LDAP directory.
class SearchLdap : public Search
{
    Q_OBJECT

public:
    SearchLdap(Orbic::Controllers::Search::SearchController* controller, const Orbic::Configuration::Config* config,
               QObject* searchGroups, QObject* parent);
    int type() const override { return 7; }
    QString displayName() const override;
};

// The user's Outlook contacts.
class SearchOutlook : public Search
{
    Q_OBJECT

public:
    SearchOutlook(Orbic::Controllers::Search::SearchController* controller, const Orbic::Configuration::Config* config,
                  QObject* searchGroups, QObject* parent);
    int type() const override { return 6; }
    QString displayName() const override;
    // The message logged for an error of the Outlook search.
    static QString errorMessage(int code, const QString& error);

public slots:
    void onSearchError(int code, QString error) override;
};

} // namespace Search
} // namespace Utils
