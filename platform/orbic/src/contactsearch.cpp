// The models of a contact search: the result lists of the directory searches, the search-result groups that the
// contact list shows while the user searches, the literal filter over the user's own contacts, and what can be
// dialled of a typed text.

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/ContactsImpl.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Models/SearchFilter.h>
#include <Orbic/Models/SearchGroups.h>
#include <Orbic/Utils/PhoneNumberParser.h>

#include <QRegularExpression>

namespace Orbic {

namespace Contacts {

// Keeps the contact store and the models a contact search shows. Contacts::reset empties the
// store: it announces each removal and the changed list, then deletes the contacts later.
// SearchGroups turns registered search models into a flat list of group headers and their
// contacts, and rebuilds that list whenever a model or a group changes. SearchFilter is a proxy
// over the user's own contacts that matches the trimmed text as a literal substring, and compares
// digits alone when the text looks like a number. PhoneNumberParser strips spacing and punctuation
// from typed text and decides whether it is a callable address.
void Contacts::reset()
{
    // An empty store emits nothing, not even contactListChanged.
    if (m_contacts.isEmpty())
        return;
    // The copy is taken before clearing, so handlers of contactRemoved already see an empty store,
    // and the loops never walk a container that is being changed.
    const QHash<int, IContact*> gone = m_contacts;
    m_contacts.clear();
    for (IContact* contact : gone)
        emit contactRemoved(*contact, nullptr);
    emit contactListChanged();
    // Later: whoever showed a contact lets it go first.
    for (IContact* contact : gone)
        contact->deleteLater();
}

ContactsImpl::ContactsImpl(const Configuration::Config* config, QObject* parent)
    : Contacts(parent)
    , m_config(config)
{
}

ContactsImpl::~ContactsImpl() = default;

QString IContact::getSearchText() const
{
    return m_searchText;
}

void IContact::setSearchText(const QString& text)
{
    m_searchText = text;
}

bool IContact::isPresenceOnDemand() const
{
    return m_presenceOnDemand;
}

void IContact::setPresenceOnDemand(bool onDemand)
{
    m_presenceOnDemand = onDemand;
}

// qValueChanged fires only on an actual change; SearchGroups connects it to rebuild, so toggling
// the state of a search group refreshes the rows.
void IGroup::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    emit qValueChanged();
}

} // namespace Contacts

namespace Models {

SearchGroups::SearchGroups(const Configuration::Config* config, QObject* parent)
    : RowListModel(parent)
    , m_config(config)
{
}

SearchGroups::~SearchGroups()
{
    for (const Entry& entry : qAsConst(m_entries))
        delete entry.group;
}

// A null model registers nothing and returns an empty GroupPtr.
Contacts::GroupPtr SearchGroups::addSearchModel(QAbstractItemModel* model)
{
    if (!model)
        return Contacts::GroupPtr();
    // Each registration takes m_nextGroupId and then lowers it, so every model gets its own id;
    // the order value is the number of entries so far, so groups order by registration.
    auto* group = new Contacts::IGroup(m_nextGroupId--, QString(), m_entries.size(), nullptr);
    group->m_searchGroup = true;
    Entry entry;
    entry.group = group;
    entry.model = model;
    m_entries.append(entry);
    // Any structural change of the model, and any change of the group, rebuilds the whole row
    // list; after the model is destroyed, rebuild skips the entry because its model is null.
    connect(group, &Contacts::IGroup::qValueChanged, this, &SearchGroups::rebuild);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SearchGroups::rebuild);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SearchGroups::rebuild);
    connect(model, &QAbstractItemModel::rowsMoved, this, &SearchGroups::rebuild);
    connect(model, &QAbstractItemModel::modelReset, this, &SearchGroups::rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &SearchGroups::rebuild);
    connect(model, &QObject::destroyed, this, &SearchGroups::rebuild);
    rebuild();
    return Contacts::GroupPtr(group);
}

// Linear search; a null group never matches, so callers get null for it.
SearchGroups::Entry* SearchGroups::entryOf(const Contacts::IGroup* group)
{
    for (Entry& entry : m_entries) {
        if (group && entry.group == group)
            return &entry;
    }
    return nullptr;
}

const SearchGroups::Entry* SearchGroups::entryOf(const Contacts::IGroup* group) const
{
    for (const Entry& entry : m_entries) {
        if (group && entry.group == group)
            return &entry;
    }
    return nullptr;
}

// Only a registered group that is still hidden is shown. An unknown or already shown group causes
// no rebuild.
void SearchGroups::addGroup(const Contacts::GroupPtr& group)
{
    Entry* entry = entryOf(group.Ptr());
    if (!entry || entry->shown)
        return;
    entry->shown = true;
    rebuild();
}

bool SearchGroups::hasGroup(const Contacts::GroupPtr& group) const
{
    const Entry* entry = entryOf(group.Ptr());
    return entry && entry->shown;
}

void SearchGroups::removeGroup(const Contacts::GroupPtr& group)
{
    Entry* entry = entryOf(group.Ptr());
    if (!entry || !entry->shown)
        return;
    entry->shown = false;
    rebuild();
}

int SearchGroups::objectRole() const
{
    return ContactRole;
}

// Header rows show the group's name and contact rows the contact's name; an object of the wrong
// type gives an empty string.
QString SearchGroups::displayText(const Row& row) const
{
    if (row.kind == ItemKind::Header) {
        const auto* group = qobject_cast<const Contacts::IGroup*>(row.object.data());
        return group ? group->getName() : QString();
    }
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

// MemberCountRole answers only for header rows and gives the model's full rowCount. That count
// holds even while the group is closed, and it includes rows without a contact object, which
// rebuild leaves out.
QVariant SearchGroups::data(const QModelIndex& index, int role) const
{
    if (role == MemberCountRole) {
        if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return QVariant();
        const Row& row = rows().at(index.row());
        if (row.kind != ItemKind::Header)
            return QVariant();
        const Entry* entry = entryOf(qobject_cast<const Contacts::IGroup*>(row.object.data()));
        return entry && entry->model ? entry->model->rowCount() : 0;
    }
    return RowListModel::data(index, role);
}

QHash<int, QByteArray> SearchGroups::roleNames() const
{
    QHash<int, QByteArray> names = RowListModel::roleNames();
    names.insert(MemberCountRole, "memberCount");
    return names;
}

// The rows are rebuilt from scratch each time and sync receives them by key. A header key is
// "g:<id>"; a contact key is "c:<id>:<object address in hex>", for example "c:-1:1a2b". The same
// contact in two groups therefore gets two keys, and it keeps its key across rebuilds while the
// object lives.
void SearchGroups::rebuild()
{
    QList<Row> rows;
    QList<QString> headers;
    for (const Entry& entry : qAsConst(m_entries)) {
        if (!entry.shown || !entry.model)
            continue;
        Row header;
        header.key = QStringLiteral("g:%1").arg(entry.group->getId());
        header.kind = ItemKind::Header;
        header.object = entry.group;
        rows.append(header);
        // The header's count follows its model.
        headers.append(header.key);
        // A closed group contributes its header only.
        if (!entry.group->isOpen())
            continue;
        const int count = entry.model->rowCount();
        const QString keyPrefix = QLatin1String("c:") + QString::number(entry.group->getId()) + QLatin1Char(':');
        for (int i = 0; i < count; ++i) {
            // Rows whose ContactRole does not hold a QObject are skipped.
            QObject* contact = entry.model->index(i, 0).data(ContactRole).value<QObject*>();
            if (!contact)
                continue;
            Row row;
            row.key = keyPrefix + QString::number(quintptr(contact), 16);
            row.kind = ItemKind::Contact;
            row.object = contact;
            rows.append(row);
        }
    }
    sync(rows, headers);
}

// --- SearchFilter ------------------------------------------------------------------------------------------------

SearchFilter::SearchFilter(QAbstractItemModel* source, bool localSearch, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_localSearch(localSearch)
{
    setSourceModel(source);
    // With dynamic filtering, rows are filtered again as the source model changes.
    setDynamicSortFilter(true);
}

SearchFilter::~SearchFilter() = default;

// Despite the name, the text is kept trimmed and literal; no regular expression is built. The same
// trimmed text returns early without filtering again.
void SearchFilter::setFilterRegExp(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    m_digits.clear();
    bool numberLike = true;
    // m_digits keeps the digits only when every other character is one of "+()-. ". For example,
    // "(030) 12-34" gives "0301234", while "Anna 12" fails on 'A' and gives none.
    for (const QChar c : m_text) {
        if (c.isDigit())
            m_digits.append(c);
        else if (!QStringLiteral("+()-. ").contains(c))
            numberLike = false;
    }
    if (!numberLike)
        m_digits.clear();
    invalidateFilter();
}

bool SearchFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Empty text accepts every row.
    if (m_text.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto* contact = qobject_cast<const Contacts::IContact*>(index.data(ContactRole).value<QObject*>());
    // Rows without a contact object never match a non-empty text.
    if (!contact)
        return false;
    const QStringList texts = {contact->getName(),
                               contact->getDisplayName(),
                               contact->getListName(),
                               contact->getProperty(Contacts::Properties::FirstName).toString(),
                               contact->getProperty(Contacts::Properties::LastName).toString(),
                               contact->getJid(),
                               contact->getProperty(Contacts::Properties::Email).toString()};
    for (const QString& text : texts) {
        if (text.contains(m_text, Qt::CaseInsensitive))
            return true;
    }
    // A number matches on its literal text first, then on its digits alone. For example, m_digits
    // "0301234" matches "+49 (0)30 1234", whose digits are "490301234".
    const QList<QPair<int, QString>> numbers = contact->getNumbers();
    for (const auto& number : numbers) {
        if (number.second.contains(m_text, Qt::CaseInsensitive))
            return true;
        if (!m_digits.isEmpty()) {
            QString digits;
            for (const QChar c : number.second) {
                if (c.isDigit())
                    digits.append(c);
            }
            if (digits.contains(m_digits))
                return true;
        }
    }
    return false;
}

} // namespace Models

namespace Utils {

namespace {

// Signs that stay in a dialled number: digits and + * # ,.
bool isDialSign(QChar c)
{
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('*') || c == QLatin1Char('#')
        || c == QLatin1Char(',');
}

// Signs only written for reading: whitespace and ( ) - . /.
bool isWritingSign(QChar c)
{
    return c.isSpace() || QStringLiteral("()-./").contains(c);
}

} // namespace

// Only the writing signs are removed; letters stay. "+1 (555) 123" becomes "+1555123", while "abc"
// stays "abc".
QString PhoneNumberParser::normalizePhoneNumber(const QString& number)
{
    QString kept;
    for (const QChar c : number) {
        if (!isWritingSign(c))
            kept.append(c);
    }
    return kept;
}

namespace {

// What the search-and-dial entry accepts once the writing signs are gone: digits with an optional leading "+" and
// "*", "#", ",": at least one digit (short extensions are dialled too).
bool isDialString(const QString& number)
{
    bool digit = false;
    for (int i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        // A "+" is allowed only at the start, so "1+2" is refused; an empty string is refused
        // because it has no digit.
        if (c == QLatin1Char('+') && i != 0)
            return false;
        if (!isDialSign(c))
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

} // namespace

bool PhoneNumberParser::isValidPhoneNumber(const QString& text)
{
    // Unlike getCallableAddress, this accepts no * # , or /; it allows only an optional leading
    // "+", ASCII digits, spaces, parentheses, dots and hyphens.
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9 ().\\-]+$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return false;
    int digits = 0;
    for (const QChar c : trimmed)
        digits += c.isDigit() ? 1 : 0;
    // At least three digits are needed: "112" passes and "12" fails.
    return digits >= 3;
}

QString PhoneNumberParser::getCallableAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // A sip: or tel: address, with the prefix in any case, is returned as typed. It must have
    // something after the prefix and no space, so "sip:" alone gives an empty result.
    if (trimmed.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
        return trimmed.size() > 4 && !trimmed.contains(QLatin1Char(' ')) ? trimmed : QString();
    }
    // An address with '@' is returned whole unless it contains a space.
    if (trimmed.contains(QLatin1Char('@')))
        return trimmed.contains(QLatin1Char(' ')) ? QString() : trimmed;
    // Anything else must normalize to a dial string: "(555) 123-4567" gives "5551234567", while
    // "ext 12" gives "ext12" and is refused.
    const QString number = normalizePhoneNumber(trimmed);
    return isDialString(number) ? number : QString();
}

} // namespace Utils
} // namespace Orbic
