// The company directory in which single contacts are looked up: entries from the data (or the driver), matched on
// the contact's identifying fields, answered later and once.

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Testing/DirectoryDriver.h>

#include "contactsupport.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QJsonObject>
#include <QSet>

namespace Orbic {

namespace Detail {
namespace {

// Holds all test-steerable state of the simulated directory: single-contact lookups (entries,
// availability, silence, failure, pending results) and searches (per-type switches, silent types,
// per-type failures, page size, result counts, pending jobs). Its defaults describe a reachable
// directory that answers, and resetDirectoryOverrides restores them.
struct DirectoryState
{
    // Distinguishes an empty list set by the driver from nothing set at all, so an empty array
    // from setEntries still overrides the data file.
    bool entriesSet = false;
    QJsonArray entries;
    bool available = true;
    bool neverAnswers = false;
    // 0 lets lookups succeed; any other value makes every answered lookup fail with this code and
    // failureText.
    int failureCode = 0;
    QString failureText;
    // Guarded pointers: a result deleted after its answer becomes null here, and pendingLookups()
    // prunes such entries before counting.
    QList<QPointer<QObject>> pending;
    // Directory searches.
    struct Switches
    {
        bool available = true;
        bool enabled = true;
        bool configured = true;
        bool ready = true;
    };
    // Types absent from this hash get computed defaults in switchesOf.
    QHash<int, Switches> searchSwitches;
    QSet<int> searchNeverAnswers;
    // Maps a search type to its (code, text) failure; setSearchFailure removes the entry when
    // given code 0.
    QHash<int, QPair<int, QString>> searchFailures;
    // 0 delivers all matches at once, while a positive size splits delivery into pages (negative
    // sizes are clamped to 0 on the way in).
    int searchPageSize = 0;
    // Holds the last match count per search type for getResultCount; a type never searched reads
    // 0.
    QHash<int, int> resultCounts;
    QList<QPointer<QObject>> pendingSearches;
};

DirectoryState& directory()
{
    // A function-local static: resetDirectoryOverrides assigns a fresh DirectoryState to this same
    // object rather than creating a new one.
    static DirectoryState state;
    return state;
}

// Directory fields beyond those of the stored contacts' data.
int directoryFieldKey(const QString& name)
{
    static const QHash<QString, int> extra = {
        {QStringLiteral("street"), Contacts::Properties::Street},
        {QStringLiteral("postalCode"), Contacts::Properties::PostalCode},
        {QStringLiteral("state"), Contacts::Properties::State},
        {QStringLiteral("location"), Contacts::Properties::Location},
        {QStringLiteral("web"), Contacts::Properties::Web},
        {QStringLiteral("pager"), Contacts::Properties::Pager},
        {QStringLiteral("phoneticFirstName"), Contacts::Properties::PhoneticFirstName},
        {QStringLiteral("phoneticLastName"), Contacts::Properties::PhoneticLastName},
    };
    // Names known to contactFieldKey take precedence; the extra table is tried only when that
    // returns a negative key, and a name unknown to both gives -1.
    const int key = contactFieldKey(name);
    return key >= 0 ? key : extra.value(name, -1);
}

QJsonArray entries()
{
    // Entries set by the driver replace the data file's "directory" array; a data file without
    // that key gives an empty array.
    if (directory().entriesSet)
        return directory().entries;
    return Simulator::instance().data().value(QStringLiteral("directory")).toArray();
}

QVariantMap fieldsOf(const QJsonObject& entry)
{
    QVariantMap fields;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const int key = directoryFieldKey(it.key());
        // Only positive keys with non-empty text are kept; numbers, booleans and objects convert
        // to empty strings and are dropped. Keys are stored as decimal strings because QVariantMap
        // needs string keys.
        if (key > 0 && !it.value().toString().isEmpty())
            fields.insert(QString::number(key), it.value().toString());
    }
    return fields;
}

// Phone numbers compare by their digits (and a leading plus); addresses without case.
bool sameValue(int key, const QString& a, const QString& b)
{
    // Blank values never match, so two contacts that both lack a number are not treated as the
    // same.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    // Chat addresses and emails compare trimmed and case-insensitively; every other key is treated
    // as a phone number.
    if (key == Contacts::Properties::ChatAddress || key == Contacts::Properties::Email)
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    auto digits = [](const QString& text) {
        QString kept;
        for (const QChar c : text) {
            // A plus is kept only when nothing has been kept yet: "+1 (555) 010-2000" becomes
            // "+15550102000", while "1+5" becomes "15".
            if (c.isDigit() || (c == QLatin1Char('+') && kept.isEmpty()))
                kept.append(c);
        }
        return kept;
    };
    const QString left = digits(a);
    // A value with no digits never matches, so "n/a" compared with "n/a" gives false.
    return !left.isEmpty() && left == digits(b);
}

QList<Contacts::Properties::Key> identifyingKeys()
{
    // Used when a lookup is given no keys; their order does not change the outcome, because a
    // match on any single key takes the entry.
    return {Contacts::Properties::ChatAddress, Contacts::Properties::WorkPhone, Contacts::Properties::Extension,
            Contacts::Properties::Mobile,      Contacts::Properties::HomePhone, Contacts::Properties::Email};
}

// Whether the entry matches a search text: the text (without one trailing "*", the directory's wildcard) is taken
// literally and found, without case, in a name, an address or a number; numbers also match by their digits.
bool matchesSearch(const QJsonObject& entry, QString text)
{
    // Only one trailing "*" is removed, so a text of just "*" or blanks matches every entry.
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    text = text.trimmed();
    if (text.isEmpty())
        return true;
    static const QStringList names = {QStringLiteral("displayName"), QStringLiteral("firstName"),
                                      QStringLiteral("lastName"),    QStringLiteral("jid"),
                                      QStringLiteral("email"),       QStringLiteral("work"),
                                      QStringLiteral("mobile"),      QStringLiteral("home"),
                                      QStringLiteral("extension")};
    // A text of digits and the signs numbers are written with also matches a number written differently.
    QString textDigits;
    // phoneLike stays true only if the text consists of digits and the signs "+()-. ". For
    // example, "(555) 010" gives textDigits "555010", which matches an entry number "555-0100"
    // through its digits "5550100".
    bool phoneLike = true;
    for (const QChar c : text) {
        if (c.isDigit())
            textDigits.append(c);
        else if (!QStringLiteral("+()-. ").contains(c))
            phoneLike = false;
    }
    for (const QString& name : names) {
        const QString value = entry.value(name).toString();
        // The literal, case-insensitive substring test comes first and applies to every field,
        // including numbers.
        if (value.contains(text, Qt::CaseInsensitive))
            return true;
        // A phone-like text without digits, such as "-", is never compared by digits.
        if (phoneLike && !textDigits.isEmpty()) {
            QString valueDigits;
            for (const QChar c : value) {
                if (c.isDigit())
                    valueDigits.append(c);
            }
            if (valueDigits.contains(textDigits))
                return true;
        }
    }
    return false;
}

Controllers::Search::ContactSearchResult resultOf(const QJsonObject& entry)
{
    auto* result = new Controllers::Search::ContactSearchResultPtr;
    const QString jid = entry.value(QStringLiteral("jid")).toString();
    // An explicit "uri" wins even when it is empty; otherwise the jid gets a "sip:" prefix ("ann"
    // becomes "sip:ann"), and an entry with no jid gets an empty uri.
    result->m_uri = entry.contains(QStringLiteral("uri")) ? entry.value(QStringLiteral("uri")).toString()
                                                           : (jid.isEmpty() ? QString() : QStringLiteral("sip:") + jid);
    result->m_displayName = entry.value(QStringLiteral("displayName")).toString();
    result->m_firstName = entry.value(QStringLiteral("firstName")).toString();
    result->m_lastName = entry.value(QStringLiteral("lastName")).toString();
    result->m_hiraganaFirstName = entry.value(QStringLiteral("phoneticFirstName")).toString();
    result->m_hiraganaLastName = entry.value(QStringLiteral("phoneticLastName")).toString();
    result->m_jid = jid;
    result->m_phone = entry.value(QStringLiteral("work")).toString();
    result->m_corvaneUid = entry.value(QStringLiteral("userId")).toString();
    // Maps entry field names to the keys used in m_additional; only fields present in the entry
    // are copied, and non-string values become empty strings.
    static const QList<QPair<QString, QString>> further = {
        {QStringLiteral("email"), QStringLiteral("mail")},          {QStringLiteral("title"), QStringLiteral("title")},
        {QStringLiteral("department"), QStringLiteral("department")}, {QStringLiteral("location"), QStringLiteral("location")},
        {QStringLiteral("city"), QStringLiteral("city")},           {QStringLiteral("country"), QStringLiteral("country")},
        {QStringLiteral("state"), QStringLiteral("state")},         {QStringLiteral("postalCode"), QStringLiteral("postalcode")},
        {QStringLiteral("mobile"), QStringLiteral("mobile")},       {QStringLiteral("home"), QStringLiteral("homephone")},
        {QStringLiteral("pager"), QStringLiteral("pager")},         {QStringLiteral("street"), QStringLiteral("streetaddress")},
        {QStringLiteral("web"), QStringLiteral("web")},             {QStringLiteral("extension"), QStringLiteral("extension")},
    };
    for (const auto& name : further) {
        if (entry.contains(name.first))
            result->m_additional.insert(name.second, entry.value(name.first).toString());
    }
    return Controllers::Search::ContactSearchResult(result);
}

} // namespace

void resetDirectoryOverrides()
{
    // Restores every default; the pending lists are cleared without deleting the objects they
    // pointed to.
    directory() = DirectoryState();
}

} // namespace Detail

namespace Controllers {
namespace Search {

ContactSyncResult::ContactSyncResult(Contacts::IContact* contact, const QList<Contacts::Properties::Key>& keys,
                                     QObject* parent)
    : QObject(parent)
    , m_contact(contact)
    , m_keys(keys)
{
}

ContactSyncResult::~ContactSyncResult() = default;

SearchController::SearchController(QObject* parent)
    : QObject(parent)
{
}

SearchController::~SearchController() = default;

bool SearchController::isAvailable() const
{
    // Gates single-contact lookups, and also feeds the default availability of searches in
    // switchesOf.
    return Detail::directory().available;
}

ContactSyncResult* SearchController::syncContact(Contacts::IContact* contact, QList<Contacts::Properties::Key> keys)
{
    QVariantList keyNumbers;
    for (Contacts::Properties::Key key : keys)
        keyNumbers.append(int(key));
    // The call is recorded before any check, so tests also see refused lookups.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::Search::SearchController::syncContact"),
                                         {contact ? contact->getName() : QString(), keyNumbers});
    // A null contact or an unavailable directory yields null, and no result object is created.
    if (!contact || !isAvailable())
        return nullptr;

    // The result is parented to the controller and added to pending before the possible early
    // return, so a lookup that never answers is still counted by pendingLookups.
    auto* result = new ContactSyncResult(contact, keys, this);
    Detail::directory().pending.append(result);
    if (Detail::directory().neverAnswers)
        return result;

    // The answer runs later through the simulator's scheduler and reads the directory state at
    // that time, so setFailure or setEntries called between the request and the answer still take
    // effect.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), result, [result]() {
        Detail::DirectoryState& state = Detail::directory();
        // The result leaves pending and is only scheduled for deletion, so receivers can still use
        // it inside their slots.
        state.pending.removeAll(result);
        result->deleteLater();
        // A configured failure overrides any matching.
        if (state.failureCode != 0) {
            emit result->syncError(state.failureCode, state.failureText);
            return;
        }
        Contacts::IContact* looked = result->m_contact.data();
        // Error code 2 reports a contact destroyed before the answer arrived.
        if (!looked) {
            emit result->syncError(2, QStringLiteral("The contact is gone."));
            return;
        }
        const QList<Contacts::Properties::Key> used =
            result->m_keys.isEmpty() ? Detail::identifyingKeys() : result->m_keys;
        QList<QJsonObject> matches;
        const QJsonArray all = Detail::entries();
        for (const QJsonValue& value : all) {
            const QJsonObject entry = value.toObject();
            const QVariantMap fields = Detail::fieldsOf(entry);
            // An entry matches when any single key agrees; the break ensures each entry is added
            // at most once.
            for (Contacts::Properties::Key key : used) {
                if (Detail::sameValue(key, looked->getProperty(key).toString(),
                                      fields.value(QString::number(key)).toString())) {
                    matches.append(entry);
                    break;
                }
            }
        }
        LATTIX_LOG(1, "ContactSearchLogger") << "Directory lookup of " << looked->getName() << ": " << matches.size()
                                             << " matches";
        // Code 1 signals that no entry matched.
        if (matches.isEmpty()) {
            emit result->syncError(1, QStringLiteral("No matching entry in the directory."));
            return;
        }
        // Properties come from the first match in entry order, and m_multipleMatches tells the
        // caller the lookup was ambiguous.
        result->m_properties = Detail::fieldsOf(matches.first());
        result->m_multipleMatches = matches.size() > 1;
        emit result->syncDone();
    });
    return result;
}

ContactSearchJob::ContactSearchJob(int type, const ContactSearchData& data, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_data(data)
{
}

ContactSearchJob::~ContactSearchJob() = default;

namespace {

Detail::DirectoryState::Switches switchesOf(int type)
{
    const Detail::DirectoryState& state = Detail::directory();
    // Switches set by the driver for a type replace all four computed values.
    if (state.searchSwitches.contains(type))
        return state.searchSwitches.value(type);
    Detail::DirectoryState::Switches switches;
    // The simulated provider has a server directory and an enterprise directory, no Outlook and no LDAP.
    const bool known = type == 1 || type == 2;
    // Availability and readiness also follow the directory's availability: after
    // setAvailable(false), type 1 still reports enabled and configured but neither available nor
    // ready.
    switches.available = known && state.available;
    switches.enabled = known;
    switches.configured = known;
    switches.ready = known && state.available;
    return switches;
}

// Delivers the matches of a job from `from` on: an ordinary search growing snapshots, the enterprise directory
// pages; each delivery on a later pass of the event loop.
void deliver(QPointer<ContactSearchJob> job, QList<ContactSearchResult> matches, int from)
{
    // A cancelled or already deleted job stops delivery, including every page still to come.
    if (!job || job->isCancelled())
        return;
    const int page = Detail::directory().searchPageSize;
    // Worked example: with 5 matches and a page size of 2, successive passes use `to` values of 2,
    // 4 and 5. Type 2 receives the slices [0,2), [2,4) and [4,5), while other types receive the
    // growing prefixes [0,2), [0,4) and [0,5).
    const int to = page > 0 ? qMin(matches.size(), from + page) : matches.size();
    const bool last = to >= matches.size();
    const QList<ContactSearchResult> delivered =
        job->type() == 2 ? matches.mid(from, to - from) : matches.mid(0, to);
    // The final delivery removes the job from pending and schedules its deletion before emitting
    // searchDone.
    if (last) {
        Detail::directory().pendingSearches.removeAll(QPointer<QObject>(job.data()));
        job->deleteLater();
        emit job->searchDone(delivered);
        return;
    }
    emit job->partialResult(delivered);
    // The next step captures the full match list by value along with the guarded job, so it
    // survives this call.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), job,
                                           [job, matches, to]() { deliver(job, matches, to); });
}

} // namespace

bool SearchController::isSearchAvailable(int type) const
{
    return switchesOf(type).available;
}

bool SearchController::isSearchEnabled(int type) const
{
    return switchesOf(type).enabled;
}

bool SearchController::isSearchConfigured(int type) const
{
    return switchesOf(type).configured;
}

bool SearchController::isSearchReady(int type) const
{
    return switchesOf(type).ready;
}

QObject* SearchController::startSearch(int type, const ContactSearchData& data)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::Search::SearchController::startSearch"),
                                         {type, data.isEmpty() ? QVariant() : QVariant(data.text())});
    // Both available and ready are required; enabled and configured are not checked here.
    if (!isSearchAvailable(type) || !isSearchReady(type))
        return nullptr;
    auto* job = new ContactSearchJob(type, data, this);
    // The job is added before the never-answers return, so a silent search is still counted by
    // pendingSearches.
    Detail::directory().pendingSearches.append(job);
    if (Detail::directory().searchNeverAnswers.contains(type))
        return job;
    QPointer<ContactSearchJob> guarded(job);
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), job, [this, guarded]() {
        // Rechecked at answer time, because the job may have been cancelled or deleted after it
        // was scheduled.
        if (!guarded || guarded->isCancelled())
            return;
        Detail::DirectoryState& state = Detail::directory();
        // A failure set for this type ends the job with searchError, after the same removal and
        // deletion steps used for a successful finish.
        if (state.searchFailures.contains(guarded->type())) {
            const QPair<int, QString> failure = state.searchFailures.value(guarded->type());
            state.pendingSearches.removeAll(QPointer<QObject>(guarded.data()));
            guarded->deleteLater();
            emit guarded->searchError(failure.first, failure.second);
            return;
        }
        QList<ContactSearchResult> matches;
        const QJsonArray all = Detail::entries();
        for (const QJsonValue& value : all) {
            const QJsonObject entry = value.toObject();
            // Empty search data matches every entry.
            if (guarded->data().isEmpty() || Detail::matchesSearch(entry, guarded->data().text()))
                matches.append(Detail::resultOf(entry));
        }
        // A limit of 0 means no limit; otherwise only the first limit entries, in data order, are
        // kept.
        if (guarded->data().limit() > 0 && unsigned(matches.size()) > guarded->data().limit())
            matches = matches.mid(0, int(guarded->data().limit()));
        // The count is taken after the limit but before paging, so getResultCount reports the
        // total across all pages.
        state.resultCounts.insert(guarded->type(), matches.size());
        LATTIX_LOG(1, "ContactSearchLogger") << "Directory search " << guarded->type() << " for "
                                             << guarded->data().text() << ": " << matches.size() << " entries";
        deliver(guarded, matches, 0);
    });
    return job;
}

void SearchController::cancelSearch(QObject* job)
{
    auto* search = qobject_cast<ContactSearchJob*>(job);
    // A non-job object or a job already cancelled is ignored and not recorded.
    if (!search || search->m_cancelled)
        return;
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::Search::SearchController::cancelSearch"),
                                         {search->type()});
    // The flag is set before deleteLater, so an answer or page delivery that runs before the
    // deletion sees the job as cancelled and stops.
    search->m_cancelled = true;
    Detail::directory().pendingSearches.removeAll(QPointer<QObject>(search));
    search->deleteLater();
}

int SearchController::getResultCount(int type) const
{
    return Detail::directory().resultCounts.value(type);
}

const Configuration::Config* SearchController::config() const
{
    // A configuration exists only when the controller's parent is a session manager; otherwise the
    // result is null.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    return session ? session->configuration() : nullptr;
}

ContactSyncService::ContactSyncService(SearchController* controller, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
{
}

ContactSyncService::~ContactSyncService() = default;

ContactSyncResult* ContactSyncService::syncContact(int mode, Contacts::IContact* contact, int flags,
                                                   QList<Contacts::Properties::Key> keys, int priority)
{
    // Mode, flags and priority are ignored; the lookup is forwarded unchanged, and a missing
    // controller yields null.
    Q_UNUSED(mode)
    Q_UNUSED(flags)
    Q_UNUSED(priority)
    return m_controller ? m_controller->syncContact(contact, keys) : nullptr;
}

} // namespace Search
} // namespace Controllers

namespace Testing {

void DirectoryDriver::setEntries(const QJsonArray& entries)
{
    // Even an empty array is used in place of the data file's entries.
    Detail::directory().entriesSet = true;
    Detail::directory().entries = entries;
}

void DirectoryDriver::setAvailable(bool available)
{
    Detail::directory().available = available;
}

void DirectoryDriver::setNeverAnswers(bool never)
{
    Detail::directory().neverAnswers = never;
}

void DirectoryDriver::setFailure(int code, const QString& text)
{
    Detail::directory().failureCode = code;
    Detail::directory().failureText = text;
}

int DirectoryDriver::pendingLookups()
{
    QList<QPointer<QObject>>& pending = Detail::directory().pending;
    // Destroyed results leave null pointers behind; they are pruned so that only live lookups are
    // counted.
    pending.removeAll(QPointer<QObject>());
    return pending.size();
}

void DirectoryDriver::setSearchSwitches(int type, bool available, bool enabled, bool configured, bool ready)
{
    Detail::DirectoryState::Switches switches;
    switches.available = available;
    switches.enabled = enabled;
    switches.configured = configured;
    switches.ready = ready;
    Detail::directory().searchSwitches.insert(type, switches);
}

void DirectoryDriver::setSearchNeverAnswers(int type, bool never)
{
    if (never)
        Detail::directory().searchNeverAnswers.insert(type);
    else
        Detail::directory().searchNeverAnswers.remove(type);
}

void DirectoryDriver::setSearchFailure(int type, int code, const QString& text)
{
    if (code == 0)
        Detail::directory().searchFailures.remove(type);
    else
        Detail::directory().searchFailures.insert(type, qMakePair(code, text));
}

void DirectoryDriver::setSearchPageSize(int size)
{
    // Negative sizes become 0, which means delivery in a single step.
    Detail::directory().searchPageSize = qMax(0, size);
}

int DirectoryDriver::pendingSearches()
{
    QList<QPointer<QObject>>& pending = Detail::directory().pendingSearches;
    // Deleted jobs leave null pointers; they are pruned before counting.
    pending.removeAll(QPointer<QObject>());
    return pending.size();
}

void DirectoryDriver::reset()
{
    Detail::resetDirectoryOverrides();
}

} // namespace Testing
} // namespace Orbic
