/*
 * Owns one session's directory sources, keyed by search type, plus an enterprise source that is
 * made on demand. The constructor asks Search::create for types 1, 6 and 7 and keeps each under
 * its type even when it is null. setSearchText shares the text, then adds or removes each source's
 * group depending on whether the source is enabled. It then clears all results and starts a search
 * on every source that is enabled, available, configured and ready. The sources get no QObject
 * parent, so this manager deletes them itself.
 */
#include "Utils/Search/search_manager.h"

#include "Utils/Search/search.h"

#include <Orbic/Contacts/ContactsImpl.h>
#include <Orbic/Controllers/Search/SearchController.h>

namespace Utils {
namespace Search {

SearchManager::SearchManager(QObject* searchGroups, Orbic::Controllers::Search::SearchController* controller,
                             QObject* parent)
    : QObject(parent)
    , m_searchGroups(searchGroups)
    , m_controller(controller)
{
    const Orbic::Configuration::Config* config = controller ? controller->config() : nullptr;
    for (int type : {1, 6, 7})
        addSource(type, Search::create(controller, type, config, searchGroups, nullptr));
}

SearchManager::~SearchManager()
{
    // Each source is cleared before it is deleted so that a running search is cancelled first;
    // null entries are skipped.
    for (Search* source : qAsConst(m_sources)) {
        if (!source)
            continue;
        source->clearResults();
        delete source;
    }
    if (m_enterprise) {
        m_enterprise->clearResults();
        delete m_enterprise;
    }
}

void SearchManager::addSource(int type, Search* source)
{
    // Kept under the type asked for: a type without a source stays a null entry that every loop skips.
    m_sources.insert(type, source);
    if (source)
        source->addGroup();
}

QAbstractItemModel* SearchManager::createEnterpriseSearch()
{
    // Made once: a second call returns the existing source's model without fetching again.
    if (m_enterprise)
        return m_enterprise->getContacts()->getModel(Orbic::Contacts::Contacts::LocalSearchModel);
    // Built from the manager's own controller and groups; stays null when create has no source for
    // type 2, and the next call then tries again.
    m_enterprise = Search::create(m_controller, 2, m_controller ? m_controller->config() : nullptr, m_searchGroups,
                                  nullptr);
    if (!m_enterprise)
        return nullptr;
    QAbstractItemModel* model = m_enterprise->getContacts()->getModel(Orbic::Contacts::Contacts::LocalSearchModel);
    // Only the enterprise source relays its searching state as a signal; the other sources are
    // asked through isSearching.
    connect(m_enterprise, &Search::searching, this, &SearchManager::enterpriseSearching);
    m_enterprise->firstTimeFetch();
    return model;
}

void SearchManager::setSearchText(const QString& text)
{
    SEARCH_LOG(0) << "setSearchText in";
    if (text.isEmpty()) {
        clear();
        SEARCH_LOG(0) << "setSearchText out";
        return;
    }
    Search::setSharedSearchText(text);
    for (Search* source : qAsConst(m_sources)) {
        if (!source)
            continue;
        if (source->isEnabled())
            source->addGroup();
        else
            source->removeGroup();
    }
    startSearches();
    SEARCH_LOG(0) << "setSearchText out";
}

void SearchManager::startSearches()
{
    // Old results go first, so a source that is not started this time shows nothing rather than
    // results for an older text.
    clearResults();
    const QString text = Search::searchText();
    for (Search* source : qAsConst(m_sources)) {
        if (source && source->isEnabled() && source->isAvailable() && source->isConfigured() && source->isReady())
            source->startSearch(text);
    }
}

void SearchManager::clearResults()
{
    for (Search* source : qAsConst(m_sources)) {
        if (source)
            source->clearResults();
    }
}

void SearchManager::clear()
{
    Search::setSharedSearchText(QString());
    clearResults();
}

bool SearchManager::isSearching(int type) const
{
    // A type held in the map answers from there, even when its entry is null; the enterprise
    // source is asked only for a type that is not in the map.
    if (m_sources.contains(type)) {
        const Search* source = m_sources.value(type);
        return source && source->isSearching();
    }
    if (m_enterprise && m_enterprise->type() == type)
        return m_enterprise->isSearching();
    return false;
}

void SearchManager::retranslate()
{
    for (Search* source : qAsConst(m_sources)) {
        if (source && source->isEnabled())
            source->renameGroup();
    }
}

QList<Search*> SearchManager::sources() const
{
    QList<Search*> list;
    // QMap iterates in ascending key order, so the list comes as 1, 6, 7, with null entries left
    // out.
    for (Search* source : m_sources) {
        if (source)
            list.append(source);
    }
    return list;
}

void SearchManager::firstTimeCheck(int searchType)
{
    // value() gives null both for a missing key and for a null entry, so either case gets a new
    // create; a null result is stored as a null entry and nothing is fetched.
    if (!m_sources.value(searchType)) {
        m_sources.insert(searchType, Search::create(m_controller, searchType,
                                                    m_controller ? m_controller->config() : nullptr, m_searchGroups,
                                                    nullptr));
    }
    if (Search* source = m_sources.value(searchType))
        source->firstTimeFetch();
}

} // namespace Search
} // namespace Utils
