/*
 * Wraps one search source of the session controller and turns its results into contacts in an
 * owned contact store. That store's local search model is registered as a group in the search
 * groups model, and addGroup and removeGroup add or drop it there. startSearch checks the text
 * length, the group and the controller, appends a trailing '*' and starts a job whose partial,
 * final and error signals feed takeResults or clear the list. clearResults cancels a running job
 * and empties the contacts. The subclasses set the minimum length and display name, and choose
 * whether a first fetch runs and whether deliveries replace or add to the list. The text being
 * searched for is one value shared by every source and stamped on each contact made.
 */
#include "Utils/Search/search.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/ContactsImpl.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Models/SearchGroups.h>

#include <QCoreApplication>

namespace Utils {
namespace Search {

namespace {

// One function-local string shared by every Search object, written through setSharedSearchText.
QString& sharedSearchText()
{
    static QString text;
    return text;
}

// Everything at once: the limit argument with all bits set.
constexpr unsigned KNoLimit = 4294967295u;

} // namespace

// Only the type values 1, 2, 6 and 7 build a source; any other logs and returns null.
Search* Search::create(Orbic::Controllers::Search::SearchController* controller, int type,
                       const Orbic::Configuration::Config* config, QObject* searchGroups, QObject* parent)
{
    switch (type) {
    case 1:
        return new SearchVexa(controller, config, searchGroups, false, parent);
    case 2:
        return new SearchVexaEnterprise(controller, config, searchGroups, parent);
    case 6:
        return new SearchOutlook(controller, config, searchGroups, parent);
    case 7:
        return new SearchLdap(controller, config, searchGroups, parent);
    default:
        SEARCH_LOG(3) << "No search source of type " << type;
        return nullptr;
    }
}

// A searchGroups object that is not a SearchGroups leaves the group pointer null, and every group
// call then does nothing. The contact store is owned and deleted in the destructor.
Search::Search(Orbic::Controllers::Search::SearchController* controller, const Orbic::Configuration::Config* config,
               QObject* searchGroups, bool firstFetchPending, QObject* parent)
    : QObject(parent)
    , m_firstFetchPending(firstFetchPending)
    , m_controller(controller)
    , m_config(config)
    , m_contacts(new Orbic::Contacts::ContactsImpl(config))
    , m_searchGroups(qobject_cast<Orbic::Models::SearchGroups*>(searchGroups))
{
}

Search::~Search()
{
    // Disconnected first, so the job cannot call back into an object being destroyed.
    disconnectJob();
    delete m_contacts;
}

QString Search::searchText()
{
    return sharedSearchText();
}

void Search::setSharedSearchText(const QString& text)
{
    sharedSearchText() = text;
}

// Without a config every setting reads as 0.
int Search::configInt(int id) const
{
    return m_config ? m_config->value(id).toInt() : 0;
}

bool Search::isAvailable() const
{
    // All four state queries pass the source's type() to the controller and are false without one.
    return m_controller && m_controller->isSearchAvailable(type());
}

bool Search::isEnabled() const
{
    return m_controller && m_controller->isSearchEnabled(type());
}

bool Search::isConfigured() const
{
    return m_controller && m_controller->isSearchConfigured(type());
}

bool Search::isReady() const
{
    return m_controller && m_controller->isSearchReady(type());
}

void Search::startSearch(const QString& text)
{
    // With a minimum of 3, "ab" only clears the list, while "abc" is searched as "abc*"; text
    // already ending in '*' is left as it is.
    if (text.size() < m_minimumSearchLength) {
        clearResults();
        return;
    }
    // With a groups model present, a source whose group is not registered shows nothing.
    if (m_searchGroups && !hasGroup()) {
        clearResults();
        return;
    }
    if (!m_controller) {
        clearResults();
        return;
    }
    QString wildcard = text;
    if (!wildcard.endsWith(QLatin1Char('*')))
        wildcard.append(QLatin1Char('*'));
    SEARCH_LOG(1) << "Search " << type() << " for " << wildcard.size() << " characters";
    runSearch(Orbic::Controllers::Search::ContactSearchData(wildcard, KNoLimit));
}

void Search::runSearch(const Orbic::Controllers::Search::ContactSearchData& data)
{
    // A disabled source returns without touching the current job or the searching flag.
    if (!isEnabled())
        return;
    m_job = m_controller ? m_controller->startSearch(type(), data) : nullptr;
    if (!m_job)
        return;
    setSearching(true);
    using Job = Orbic::Controllers::Search::ContactSearchJob;
    auto* job = qobject_cast<Job*>(m_job.data());
    if (!job) {
        SEARCH_LOG(4) << "The search of type " << type() << " gave an unknown job";
        return;
    }
    // All three job signals are connected to this object, and disconnectJob drops them together.
    connect(job, &Job::partialResult, this, &Search::onPartialResult);
    connect(job, &Job::searchDone, this, &Search::onSearchDone);
    connect(job, &Job::searchError, this, &Search::onSearchError);
}

void Search::disconnectJob()
{
    // Removes every connection from the job to this object.
    if (m_job)
        m_job->disconnect(this);
}

void Search::clearResults()
{
    if (m_controller && m_job) {
        // A cancelled search must never overwrite what a later one finds.
        disconnectJob();
        m_controller->cancelSearch(m_job.data());
    }
    m_job = nullptr;
    // The flag goes off and the list empties even when no job was running.
    setSearching(false);
    if (m_contacts)
        m_contacts->reset();
}

void Search::setSearching(bool searching)
{
    // The group is told on every call, while the searching signal fires only on a change.
    if (m_group)
        m_group->setSearching(searching);
    if (m_searching == searching)
        return;
    m_searching = searching;
    emit this->searching(searching);
}

bool Search::hasGroup() const
{
    return m_searchGroups && m_group && m_searchGroups->hasGroup(m_group);
}

void Search::addGroup()
{
    // Nothing is added unless the source is available and configured.
    if (!m_searchGroups || !isAvailable() || !isConfigured())
        return;
    // An existing group is only re-registered if the groups model no longer holds it.
    if (m_group) {
        if (!m_searchGroups->hasGroup(m_group))
            m_searchGroups->addGroup(m_group);
        return;
    }
    m_group = m_searchGroups->addSearchModel(m_contacts->getModel(Orbic::Contacts::Contacts::LocalSearchModel));
    if (m_group)
        m_group->setName(displayName());
}

void Search::removeGroup()
{
    // Results stop arriving, but the job is not cancelled and the group object is kept so addGroup
    // can register it again.
    if (!hasGroup())
        return;
    disconnectJob();
    m_searchGroups->removeGroup(m_group);
}

void Search::renameGroup()
{
    if (m_group)
        m_group->setName(displayName());
}

void Search::firstTimeFetch()
{
    // The base only clears the flag; SearchVexaEnterprise runs a fetch here.
    m_firstFetchPending = false;
}

void Search::updatePrimarySortField()
{
    if (m_contacts)
        m_contacts->updatePrimarySortField();
}

void Search::updateFuriganaSelected()
{
    if (m_contacts)
        m_contacts->updateFuriganaSelected();
}

void Search::clear()
{
    // SearchVexaEnterprise overrides this with a no-op, so its deliveries accumulate.
    if (m_contacts)
        m_contacts->reset();
}

void Search::takeResults(const QList<Orbic::Controllers::Search::ContactSearchResult>& results)
{
    if (!m_contacts)
        return;
    clear();
    // The group opens for 10 results or fewer; 11 leave it closed.
    if (m_group)
        m_group->setOpen(results.size() <= 10);
    for (const Orbic::Controllers::Search::ContactSearchResult& result : results)
        toContact(result);
}

void Search::onPartialResult(QList<Orbic::Controllers::Search::ContactSearchResult> results)
{
    // Each partial delivery replaces the list, except where clear() is a no-op.
    takeResults(results);
}

void Search::onSearchDone(QList<Orbic::Controllers::Search::ContactSearchResult> results)
{
    // The flag goes off before the final results are added.
    setSearching(false);
    takeResults(results);
}

void Search::onSearchError(int code, QString error)
{
    SEARCH_LOG(3) << "Search " << type() << " failed: " << code << " " << error;
    setSearching(false);
    clear();
}

Orbic::Contacts::IContact* Search::toContact(const Orbic::Controllers::Search::ContactSearchResult& result)
{
    if (!result || !m_contacts)
        return nullptr;
    using namespace Orbic::Contacts;
    // Fields are keyed by property number and turned into string keys at the end.
    QMap<int, QVariant> fields;
    const QMap<QString, QVariant> more = result->additionalData();
    // Empty values are skipped; a later call for the same key overwrites an earlier one, so "mail"
    // beats "emailAddress", "l" beats "city", "postalcode" beats "zip" and "state" beats "st".
    const auto further = [&fields, &more](int key, const char* name) {
        const QString value = more.value(QString::fromLatin1(name)).toString();
        if (!value.isEmpty())
            fields.insert(key, value);
    };
    if (!result->uri().isEmpty())
        fields.insert(Properties::Uri, result->uri());
    const QString displayName = result->displayName();
    // For type 7 the display name is kept only when it is non-empty and differs from "first last":
    // first "Ann", last "Lee", display "Ann Lee" is dropped. Other types always store it, even
    // empty.
    if (type() != 7
        || (!displayName.isEmpty()
            && displayName != QStringLiteral("%1 %2").arg(result->firstName(), result->lastName()))) {
        fields.insert(Properties::DisplayName, displayName);
    }
    // These fields are stored even when empty.
    fields.insert(Properties::FirstName, result->firstName());
    fields.insert(Properties::LastName, result->lastName());
    fields.insert(Properties::PhoneticFirstName, result->hiraganafirstName());
    fields.insert(Properties::PhoneticLastName, result->hiraganalastName());
    // The chat address is lower-cased.
    fields.insert(Properties::ChatAddress, result->jid().toLower());
    fields.insert(Properties::WorkPhone, result->phone());
    fields.insert(47, result->corvaneuid());
    further(Properties::Email, "emailAddress");
    further(Properties::Email, "mail");
    further(45, "yahooId");
    further(Properties::Title, "title");
    further(Properties::Department, "department");
    further(Properties::Location, "location");
    further(4, "groupId");
    further(Properties::City, "city");
    further(Properties::City, "l");
    further(Properties::Country, "country");
    further(Properties::State, "st");
    further(Properties::PostalCode, "zip");
    further(Properties::Mobile, "mobile");
    further(Properties::HomePhone, "homephone");
    further(Properties::Pager, "pager");
    further(Properties::PostalCode, "postalcode");
    further(Properties::Street, "streetaddress");
    further(Properties::State, "state");
    further(Properties::Web, "web");
    further(Properties::ConferenceNumber, "confnumber");
    further(50, "confid");
    further(51, "securitypin");
    const QString address = more.value(QStringLiteral("addressLine1")).toString() + QLatin1Char(' ')
        + more.value(QStringLiteral("addressLine2")).toString();
    // Two empty lines give " " and are skipped; any non-empty line replaces the "streetaddress"
    // value.
    if (address != QStringLiteral(" "))
        fields.insert(Properties::Street, address);
    // Stored even when empty.
    fields.insert(Properties::Extension, more.value(QStringLiteral("extension")).toString());
    fields.insert(52, more.value(QStringLiteral("bridgeId")).toString());
    fields.insert(54, more.value(QStringLiteral("roomId")).toString());

    QVariantMap properties;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        properties.insert(QString::number(it.key()), it.value());

    IContact* contact = m_contacts->createContact(-1);
    if (!contact)
        return nullptr;
    // A search result has no presence of its own: it is marked before it joins the list.
    contact->setSearchResult(true);
    // A contact that cannot take the properties or join the store is deleted and null returned.
    if (!contact->updateProperties(properties, QVariantMap(), false) || !m_contacts->addContact(contact, false, true)) {
        SEARCH_LOG(3) << "A result of search " << type() << " could not become a contact";
        delete contact;
        return nullptr;
    }
    // Set again after the contact has joined the store.
    contact->setSearchResult(true);
    contact->setSearchText(searchText());
    return contact;
}

// --- the sources -------------------------------------------------------------------------------------------------

SearchVexa::SearchVexa(Orbic::Controllers::Search::SearchController* controller,
                       const Orbic::Configuration::Config* config, QObject* searchGroups, bool firstFetchPending,
                       QObject* parent)
    : Search(controller, config, searchGroups, firstFetchPending, parent)
{
    // The minimum length comes from the configuration, as 0 without one.
    m_minimumSearchLength = configInt(217);
}

QString SearchVexa::displayName() const
{
    return QCoreApplication::translate("QObject", "Directory");
}

SearchVexaEnterprise::SearchVexaEnterprise(Orbic::Controllers::Search::SearchController* controller,
                                           const Orbic::Configuration::Config* config, QObject* searchGroups,
                                           QObject* parent)
    : SearchVexa(controller, config, searchGroups, true, parent)
    , m_limit(configInt(181))
{
    // A zero minimum lets empty text search as "*".
    m_minimumSearchLength = 0;
}

void SearchVexaEnterprise::firstTimeFetch()
{
    // Only the first call with the flag set runs a search, with default search data.
    if (m_firstFetchPending)
        runSearch(Orbic::Controllers::Search::ContactSearchData());
    m_firstFetchPending = false;
}

void SearchVexaEnterprise::clear()
{
    // Each page adds to the directory; nothing is emptied between deliveries.
}

Orbic::Contacts::IContact* SearchVexaEnterprise::toContact(const Orbic::Controllers::Search::ContactSearchResult& result)
{
    Orbic::Contacts::IContact* contact = SearchVexa::toContact(result);
    // Presence on demand goes off once the last result count passes 100, unless a limit of 100 or
    // less is set: a count of 250 with limit 0 turns it off, while limit 50 keeps it.
    if (contact && m_lastResultCount > 100 && (m_limit == 0 || m_limit > 100))
        contact->setPresenceOnDemand(false);
    return contact;
}

void SearchVexaEnterprise::onPartialResult(QList<Orbic::Controllers::Search::ContactSearchResult> results)
{
    // Read before the base handling, so toContact sees the count for this delivery.
    m_lastResultCount = controller() ? controller()->getResultCount(type()) : 0;
    SearchVexa::onPartialResult(results);
}

void SearchVexaEnterprise::onSearchDone(QList<Orbic::Controllers::Search::ContactSearchResult> results)
{
    m_lastResultCount = controller() ? controller()->getResultCount(type()) : 0;
    SearchVexa::onSearchDone(results);
}

SearchLdap::SearchLdap(Orbic::Controllers::Search::SearchController* controller,
                       const Orbic::Configuration::Config* config, QObject* searchGroups, QObject* parent)
    : Search(controller, config, searchGroups, true, parent)
{
    // The first-fetch flag is set here, but the base firstTimeFetch only clears it.
    m_minimumSearchLength = configInt(217);
}

QString SearchLdap::displayName() const
{
    return QCoreApplication::translate("QObject", "Corporate Directory");
}

SearchOutlook::SearchOutlook(Orbic::Controllers::Search::SearchController* controller,
                             const Orbic::Configuration::Config* config, QObject* searchGroups, QObject* parent)
    : Search(controller, config, searchGroups, true, parent)
{
    // Any non-empty text is searched.
    m_minimumSearchLength = 1;
}

QString SearchOutlook::displayName() const
{
    return QCoreApplication::translate("QObject", "Outlook");
}

QString SearchOutlook::errorMessage(int code, const QString& error)
{
    switch (code) {
    case 1:
        return tr("Outlook search is initializing", "ERROR");
    case 2:
        return tr("Operation timeout", "ERROR");
    case 3:
        // For code 3 the source's own error text is used when it has one.
        if (!error.isEmpty())
            return error;
        return tr("Unknown error while obtaining contacts from Outlook", "ERROR");
    default:
        return tr("Unknown error while obtaining contacts from Outlook", "ERROR");
    }
}

void SearchOutlook::onSearchError(int code, QString error)
{
    // The base stops the search and empties the list before the message is logged.
    Search::onSearchError(code, error);
    SEARCH_LOG(4) << "Outlook error: " << errorMessage(code, error);
}

} // namespace Search
} // namespace Utils
