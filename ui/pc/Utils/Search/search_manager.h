#pragma once

#include <QList>
#include <QMap>
#include <QObject>

class QAbstractItemModel;

namespace Orbic {
namespace Controllers {
namespace Search {
class SearchController;
}
} // namespace Controllers
} // namespace Orbic

namespace Utils {
namespace Search {

class Search;

// The directory searches of one session: fans the main window's search text out to the server directory, Outlook
// and LDAP (each shown as a group of the search-groups model), and keeps the enterprise directory that the main
// window's directory view shows.
class SearchManager : public QObject
{
    Q_OBJECT

public:
    SearchManager(QObject* searchGroups, Orbic::Controllers::Search::SearchController* controller, QObject* parent);
    ~SearchManager() override;

    // Makes the enterprise-directory source, starts its one fetch of the whole directory and returns its result
    // model (null without such a source).
    QAbstractItemModel* createEnterpriseSearch();
    // Starts the searches for the text; an empty text clears them.
    void setSearchText(const QString& text);
    // Empties the search text and every source's results (the groups stay).
    void clear();
    bool isSearching(int type) const;
    // Names the enabled sources' groups again (the language changed).
    void retranslate();
    QList<Utils::Search::Search*> sources() const;
    Utils::Search::Search* enterpriseSearch() const { return m_enterprise; }

signals:
    void enterpriseSearching(bool searching);

private slots:
    // Makes the source of the type when there is none yet and lets it fetch for the first time.
    void firstTimeCheck(int searchType);

private:
    void addSource(int type, Utils::Search::Search* source);
    void clearResults();
    void startSearches();

    QMap<int, Utils::Search::Search*> m_sources;
    Utils::Search::Search* m_enterprise = nullptr;
    QObject* m_searchGroups;
    Orbic::Controllers::Search::SearchController* m_controller;
};

} // namespace Search
} // namespace Utils
