// The company directory in which single contacts are looked up: entries from the data (or the driver), matched on
// the contact's identifying fields, answered later and once.

#include <Orbic/Contacts/IContact.h>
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

struct DirectoryState
{
    bool entriesSet = false;
    QJsonArray entries;
    bool available = true;
    bool neverAnswers = false;
    int failureCode = 0;
    QString failureText;
    QList<QPointer<QObject>> pending;
};

DirectoryState& directory()
{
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
    const int key = contactFieldKey(name);
    return key >= 0 ? key : extra.value(name, -1);
}

QJsonArray entries()
{
    if (directory().entriesSet)
        return directory().entries;
    return Simulator::instance().data().value(QStringLiteral("directory")).toArray();
}

QVariantMap fieldsOf(const QJsonObject& entry)
{
    QVariantMap fields;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const int key = directoryFieldKey(it.key());
        if (key > 0 && !it.value().toString().isEmpty())
            fields.insert(QString::number(key), it.value().toString());
    }
    return fields;
}

// Phone numbers compare by their digits (and a leading plus); addresses without case.
bool sameValue(int key, const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    if (key == Contacts::Properties::ChatAddress || key == Contacts::Properties::Email)
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    auto digits = [](const QString& text) {
        QString kept;
        for (const QChar c : text) {
            if (c.isDigit() || (c == QLatin1Char('+') && kept.isEmpty()))
                kept.append(c);
        }
        return kept;
    };
    const QString left = digits(a);
    return !left.isEmpty() && left == digits(b);
}

QList<Contacts::Properties::Key> identifyingKeys()
{
    return {Contacts::Properties::ChatAddress, Contacts::Properties::WorkPhone, Contacts::Properties::Extension,
            Contacts::Properties::Mobile,      Contacts::Properties::HomePhone, Contacts::Properties::Email};
}

} // namespace

void resetDirectoryOverrides()
{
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
    return Detail::directory().available;
}

ContactSyncResult* SearchController::syncContact(Contacts::IContact* contact, QList<Contacts::Properties::Key> keys)
{
    QVariantList keyNumbers;
    for (Contacts::Properties::Key key : keys)
        keyNumbers.append(int(key));
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Controllers::Search::SearchController::syncContact"),
                                         {contact ? contact->getName() : QString(), keyNumbers});
    if (!contact || !isAvailable())
        return nullptr;

    auto* result = new ContactSyncResult(contact, keys, this);
    Detail::directory().pending.append(result);
    if (Detail::directory().neverAnswers)
        return result;

    Detail::Simulator::instance().schedule(QStringLiteral("answer"), result, [result]() {
        Detail::DirectoryState& state = Detail::directory();
        state.pending.removeAll(result);
        result->deleteLater();
        if (state.failureCode != 0) {
            emit result->syncError(state.failureCode, state.failureText);
            return;
        }
        Contacts::IContact* looked = result->m_contact.data();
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
        if (matches.isEmpty()) {
            emit result->syncError(1, QStringLiteral("No matching entry in the directory."));
            return;
        }
        result->m_properties = Detail::fieldsOf(matches.first());
        result->m_multipleMatches = matches.size() > 1;
        emit result->syncDone();
    });
    return result;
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
    pending.removeAll(QPointer<QObject>());
    return pending.size();
}

void DirectoryDriver::reset()
{
    Detail::resetDirectoryOverrides();
}

} // namespace Testing
} // namespace Orbic
