/*
 * Keeps the contact store: stored contacts and groups by id, the own contact with id 0, temporary
 * contacts by address, and pending presence requests, and announces changes through
 * contactListChanged and the signals next to it. A per-store list of contacts sorted by name lives
 * in a static table; groupMembers returns it and sortRank indexes it. Adding one contact
 * invalidates that list, while contacts added during a step of loading are queued and merged in.
 * Loading from JSON makes the groups at once and the contacts in timed steps. Each step is
 * announced with m_addingStep set, so list models insert only the contacts in stepAdded. IContact
 * keeps its fields by property key and works out its name, call address and group ids from them.
 */
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Settings.h>

#include "contactsupport.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QCollator>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace Orbic {
namespace Contacts {

namespace {

// The stored contacts sorted by name, per store: every list is a part of it, so a long list is sorted once per change
// rather than once per list and group.
struct SortedContacts
{
    // Every listed contact in name order; a ContactsImpl store also lists its search results. It
    // is read only while valid is true.
    QList<IContact*> contacts;
    // False until the first groupMembers call and after each invalidation; groupMembers then sorts
    // everything again.
    bool valid = false;
    // Contacts stored by a step of loading since the list was sorted: merged in rather than sorted again.
    QList<IContact*> pending;
    // Each listed contact's place in `contacts`, made when asked for after a change.
    QHash<const IContact*, int> rank;
    // rank matches contacts only while this is true; any change to the list clears it.
    bool rankValid = false;
    // The contacts the step of loading being announced stored.
    QList<IContact*> stepAdded;
};

// One entry per store, made by the first groupMembers or sortRank call and dropped in the store's
// destructor.
QHash<const Contacts*, SortedContacts>& sortedContacts()
{
    static QHash<const Contacts*, SortedContacts> lists;
    return lists;
}

void invalidateSorted(const Contacts* store)
{
    auto found = sortedContacts().find(store);
    if (found != sortedContacts().end()) {
        // The entry is only marked; pending is dropped because the next full sort picks up every
        // stored contact anyway.
        found->valid = false;
        found->pending.clear();
        found->rankValid = false;
    }
}

// A contact stored by a step of loading: merged into a sorted list when there is one.
void addToSorted(const Contacts* store, IContact* contact)
{
    auto found = sortedContacts().find(store);
    // With no valid list, nothing is queued: the next full sort includes the contact.
    if (found == sortedContacts().end() || !found->valid)
        return;
    found->pending.append(contact);
    found->rankValid = false;
}

// The counter after an id read from the data: ids run up to the top of int, where the counter stays (adding one
// would overflow); freeId below steps over the ids taken.
int counterAfter(int counter, int id)
{
    // Counter 5 with id 9 gives 10; id 3 leaves 5; id INT_MAX leaves the counter where it was.
    return id < std::numeric_limits<int>::max() ? qMax(counter, id + 1) : counter;
}

// The first id from the counter on that `taken` does not hold, wrapping to 1 past the top of int; the counter
// moves past it.
template <typename Taken>
int freeId(int& counter, const Taken& taken)
{
    // A counter of 0 or less starts at 1. With ids 1, 2 and 4 taken and counter 1, the result is 3
    // and the counter becomes 4.
    int id = counter > 0 ? counter : 1;
    while (taken.contains(id))
        id = id < std::numeric_limits<int>::max() ? id + 1 : 1;
    counter = id < std::numeric_limits<int>::max() ? id + 1 : 1;
    return id;
}

// The language last given or read from settings; the flag below says whether that language selects
// furigana.
QString s_furiganaLanguage;
bool s_furiganaSelected = false;

bool selectsFurigana(const QString& language)
{
    // Any language code starting with 'ja', in any case ('ja', 'JA_jp'), selects furigana.
    return language.startsWith(QLatin1String("ja"), Qt::CaseInsensitive);
}

// The fields a data-file contact may name, by their names there.
const QList<QPair<QString, int>>& fieldNames()
{
    // Each data-file name maps to one property key; contactFieldKey, load and contactFromData all
    // look fields up here.
    static const QList<QPair<QString, int>> names = {
        {QStringLiteral("displayName"), Properties::DisplayName},
        {QStringLiteral("uri"), Properties::Uri},
        {QStringLiteral("firstName"), Properties::FirstName},
        {QStringLiteral("lastName"), Properties::LastName},
        {QStringLiteral("email"), Properties::Email},
        {QStringLiteral("title"), Properties::Title},
        {QStringLiteral("department"), Properties::Department},
        {QStringLiteral("city"), Properties::City},
        {QStringLiteral("country"), Properties::Country},
        {QStringLiteral("work"), Properties::WorkPhone},
        {QStringLiteral("mobile"), Properties::Mobile},
        {QStringLiteral("home"), Properties::HomePhone},
        {QStringLiteral("extension"), Properties::Extension},
        {QStringLiteral("lineNumber"), Properties::LineNumber},
        {QStringLiteral("jid"), Properties::ChatAddress},
        {QStringLiteral("conference"), Properties::ConferenceNumber},
        {QStringLiteral("chatRoom"), Properties::ChatRoomAddress},
        {QStringLiteral("bridgeId"), Properties::BridgeId},
        {QStringLiteral("dialIn"), Properties::DialInNumber},
        {QStringLiteral("roomId"), Properties::RoomId},
        {QStringLiteral("roomPin"), Properties::RoomSecurityPin},
        {QStringLiteral("moderatorPin"), Properties::ModeratorPin},
        {QStringLiteral("webcollabAddress"), Properties::WebcollabAddress},
        {QStringLiteral("vuDevoText"), Properties::VuDevoText},
    };
    return names;
}

// The address a temporary contact is kept under.
QString addressKey(const QString& address)
{
    // Trimmed and lower-cased, so ' Sip:Ann@Host' and 'sip:ann@host' share one temporary contact.
    return address.trimmed().toLower();
}

// The user part of a call address ("sip:2001@host" -> "2001", "tel:+1555" -> "+1555").
QString userPart(const QString& address)
{
    QString text = address.trimmed();
    const int colon = text.indexOf(QLatin1Char(':'));
    // Text starting with 'sip' or 'tel' but holding no colon has colon -1, and mid(0) keeps all of
    // it; 'sips:' loses its scheme the same way.
    if (text.startsWith(QLatin1String("sip"), Qt::CaseInsensitive) || text.startsWith(QLatin1String("tel"), Qt::CaseInsensitive))
        text = text.mid(colon + 1);
    const int at = text.indexOf(QLatin1Char('@'));
    return at >= 0 ? text.left(at) : text;
}

bool lessByName(const IContact* a, const IContact* b)
{
    return Detail::contactLess(a, b);
}

} // namespace

// --- IContact --------------------------------------------------------------------------------------------------

IContact::IContact(QObject* parent)
    : Actions::Source(parent)
{
}

IContact::~IContact()
{
    notifyDestruction();
}

int IContact::getId() const
{
    return m_id;
}

// Falls back in turn to the display name, the list name (or first and last name), the chat address
// and the call address; a contact with none of these has an empty name.
QString IContact::getName() const
{
    const QString display = m_fields.value(Properties::DisplayName).toString();
    if (!display.isEmpty())
        return display;
    const QString composed = getListName();
    if (!composed.isEmpty())
        return composed;
    const QString jid = getJid();
    if (!jid.isEmpty())
        return jid;
    return getCallAddress();
}

QString IContact::getDisplayName() const
{
    return getName();
}

void IContact::setDisplayName(const QString& name)
{
    if (storeField(Properties::DisplayName, name))
        emitFieldSignals({Properties::DisplayName});
}

// An explicit list name wins; otherwise first and last name are joined and trimmed, so with only
// 'Ann' set the result is 'Ann', and with neither it is empty.
QString IContact::getListName() const
{
    if (!m_listName.isEmpty())
        return m_listName;
    const QString first = m_fields.value(Properties::FirstName).toString();
    const QString last = m_fields.value(Properties::LastName).toString();
    return (first + QLatin1Char(' ') + last).trimmed();
}

// Only the explicit preferred name or the display field, with none of getName's fallbacks.
QString IContact::getPreferredDisplayName() const
{
    if (!m_preferredDisplayName.isEmpty())
        return m_preferredDisplayName;
    return m_fields.value(Properties::DisplayName).toString();
}

QString IContact::getTitleName() const
{
    return m_titleName.isEmpty() ? getName() : m_titleName;
}

QString IContact::getJid() const
{
    return m_fields.value(Properties::ChatAddress).toString();
}

void IContact::setJid(const QString& jid)
{
    if (storeField(Properties::ChatAddress, jid))
        emitFieldSignals({Properties::ChatAddress});
}

bool IContact::isTemporary() const
{
    return m_temporary;
}

void IContact::setTemporary(bool temporary)
{
    m_temporary = temporary;
}

bool IContact::isSearchResult() const
{
    return m_searchResult;
}

void IContact::setSearchResult(bool searchResult)
{
    m_searchResult = searchResult;
}

bool IContact::isFavorite() const
{
    return m_favorite;
}

bool IContact::isInContactList() const
{
    // Stored contacts get a positive id from addContact, so id 0 (the own contact, a pending
    // request) rules a contact out, as does either flag.
    return !m_temporary && !m_searchResult && m_id > 0;
}

bool IContact::isLocalCopy() const
{
    // A contact with no store as its parent counts as a copy.
    const auto* store = qobject_cast<const Contacts*>(parent());
    if (!store)
        return true;
    // Under a store, a contact is the real one if it is the own contact, the stored object for its
    // id, or a pending presence request; any other object with the store as parent is a copy.
    return this != store->m_own && store->m_contacts.value(m_id) != this && !store->m_presenceRequests.contains(
        const_cast<IContact*>(this));
}

void IContact::update()
{
    // Announces everything about the contact again without checking what changed; the presence's
    // call-only flag is refreshed first.
    if (m_presence)
        m_presence->setCallOnly(getJid().isEmpty());
    emit nameChanged();
    emit jidChanged();
    emit callUriChanged();
    emit propertiesChanged();
}

QVariant IContact::getProperty(int key) const
{
    // Group ids come back as a list of ints built from the stored list; every other key reads its
    // field, which is invalid when unset.
    if (key == Properties::GroupIds) {
        QVariantList ids;
        for (int id : getGroupIds())
            ids.append(id);
        return ids;
    }
    return m_fields.value(key);
}

QVariantMap IContact::getProperties(const QList<int>& keys) const
{
    QVariantMap values;
    // Empty keys mean every stored field. The result is keyed by the decimal key, the form
    // updateProperties accepts, and unset fields are left out.
    const QList<int> wanted = keys.isEmpty() ? m_fields.keys() : keys;
    for (int key : wanted) {
        const QVariant value = getProperty(key);
        if (value.isValid())
            values.insert(QString::number(key), value);
    }
    return values;
}

void IContact::setField(int key, const QVariant& value)
{
    if (storeField(key, value))
        emitFieldSignals({key});
}

// properties are keyed by the decimal property key and attributes by name; with notify false, as
// in loading, nothing is emitted. The result says whether a key or attribute was recognised, not
// whether anything changed.
bool IContact::updateProperties(const QVariantMap& properties, const QVariantMap& attributes, bool notify)
{
    bool taken = false;
    QList<int> changed;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        bool ok = false;
        const int key = it.key().toInt(&ok);
        // A key that is not a number is passed over.
        if (!ok)
            continue;
        taken = true;
        if (storeField(key, it.value()))
            changed.append(key);
    }
    bool namesChanged = false;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        const QString& name = it.key();
        const QVariant& value = it.value();
        taken = true;
        if (name == QLatin1String("listName")) {
            // The three name attributes change no field, so their change is tracked separately and
            // announced below.
            namesChanged = namesChanged || m_listName != value.toString();
            m_listName = value.toString();
        } else if (name == QLatin1String("preferredDisplayName")) {
            namesChanged = namesChanged || m_preferredDisplayName != value.toString();
            m_preferredDisplayName = value.toString();
        } else if (name == QLatin1String("titleName")) {
            namesChanged = namesChanged || m_titleName != value.toString();
            m_titleName = value.toString();
        } else if (name == QLatin1String("favorite")) {
            // Favourite status changes group membership and the actions offered, so both are
            // announced.
            if (m_favorite != value.toBool()) {
                m_favorite = value.toBool();
                if (notify) {
                    emit groupIdsChanged();
                    emit actionsChanged();
                }
            }
        } else if (name == QLatin1String("searchResult")) {
            // searchResult and temporary are set without any signal.
            m_searchResult = value.toBool();
        } else if (name == QLatin1String("temporary")) {
            m_temporary = value.toBool();
        } else if (name == QLatin1String("blfState")) {
            setBlfState(value.toInt());
        } else {
            taken = false;
        }
    }
    if (notify) {
        emitFieldSignals(changed);
        // Skipped when DisplayName itself changed, because emitFieldSignals has already sent
        // nameChanged for it.
        if (namesChanged && !changed.contains(Properties::DisplayName))
            emit nameChanged();
    }
    return taken;
}

QString IContact::getCallAddress() const
{
    const int kind = getCallAddressKind();
    // Kind 0 means no call field is set, which gives an empty address.
    return kind == 0 ? QString() : m_fields.value(kind).toString();
}

int IContact::getCallAddressKind() const
{
    // The first set field in this order wins: with both a mobile number and a URI set, the mobile
    // number is the call address.
    for (int key : {int(Properties::WorkPhone), int(Properties::Mobile), int(Properties::HomePhone),
                    int(Properties::Extension), int(Properties::ConferenceNumber), int(Properties::Uri)}) {
        if (!m_fields.value(key).toString().isEmpty())
            return key;
    }
    return 0;
}

QString IContact::getChatAddress() const
{
    return getJid();
}

QString IContact::getTransferAddress() const
{
    return m_fields.value(Properties::LineNumber).toString();
}

QString IContact::getVuDevoText() const
{
    return m_fields.value(Properties::VuDevoText).toString();
}

QList<int> IContact::getGroupIds() const
{
    QList<int> ids;
    // Kept as a list of variants under GroupIds; when it is missing, the result is an empty list.
    const QVariantList stored = m_fields.value(Properties::GroupIds).toList();
    for (const QVariant& id : stored)
        ids.append(id.toInt());
    return ids;
}

Presence::PresenceData* IContact::getPresence() const
{
    return m_presence;
}

int IContact::getBlfState() const
{
    return m_blfState;
}

QObject* IContact::presenceObject() const
{
    return m_presence;
}

void IContact::setId(int id)
{
    if (m_id == id)
        return;
    m_id = id;
    // The presence carries the id as its object name, so it follows the id.
    if (m_presence)
        m_presence->setObjectName(QString::number(id));
    emit idChanged();
}

void IContact::setBlfState(int state)
{
    if (m_blfState == state)
        return;
    m_blfState = state;
    emit blfStateChanged(BlfState(state));
    emit actionsChanged();
}

void IContact::createPresence()
{
    // At most one presence per contact, with the contact as its parent.
    if (m_presence)
        return;
    m_presence = new Presence::PresenceData(QString::number(m_id), this);
    // Call-only while the contact has no chat address; emitFieldSignals and update keep this
    // current.
    m_presence->setCallOnly(getJid().isEmpty());
    // Video calls follow whether the person is online.
    connect(m_presence, &Presence::PresenceData::presenceStateChanged, this, &IContact::actionsChanged);
}

void IContact::removePresence()
{
    delete m_presence;
    m_presence = nullptr;
}

bool IContact::storeField(int key, const QVariant& value)
{
    // An invalid value or an empty string erases the field; other empty values, such as an empty
    // list, are stored as they are.
    const bool empty = !value.isValid() || (value.type() == QVariant::String && value.toString().isEmpty());
    if (empty) {
        if (!m_fields.contains(key))
            return false;
        m_fields.remove(key);
        return true;
    }
    // Returns whether the stored fields changed: erasing an absent field or storing an equal value
    // gives false.
    if (m_fields.value(key) == value)
        return false;
    m_fields.insert(key, value);
    return true;
}

void IContact::emitFieldSignals(const QList<int>& changedKeys)
{
    if (changedKeys.isEmpty())
        return;
    bool name = false;
    bool jid = false;
    bool call = false;
    bool groups = false;
    // Each key maps to the signals of what it feeds; chat and call fields also feed getName's
    // fallbacks, so they count as name changes too.
    for (int key : changedKeys) {
        switch (key) {
        case Properties::DisplayName:
        case Properties::FirstName:
        case Properties::LastName:
            name = true;
            break;
        case Properties::ChatAddress:
            jid = true;
            name = true;
            break;
        case Properties::WorkPhone:
        case Properties::Mobile:
        case Properties::HomePhone:
        case Properties::Extension:
        case Properties::ConferenceNumber:
        case Properties::Uri:
            call = true;
            name = true;
            break;
        case Properties::GroupIds:
            groups = true;
            break;
        default:
            break;
        }
    }
    // The call-only flag is brought up to date before listeners hear of the change.
    if (jid && m_presence)
        m_presence->setCallOnly(getJid().isEmpty());
    if (name)
        emit nameChanged();
    if (jid)
        emit jidChanged();
    if (call)
        emit callUriChanged();
    if (groups)
        emit groupIdsChanged();
    // Any changed key announces propertiesChanged and actionsChanged.
    emit propertiesChanged();
    emit actionsChanged();
}

void IContact::keepRequest()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::keepRequest"), {getJid()});
    // Only a contact whose parent is a store can answer; keeping and accepting both end with the
    // contact stored.
    if (auto* store = qobject_cast<Contacts*>(parent()))
        store->answerPresenceRequest(this, Contacts::RequestEnd::Stored);
}

void IContact::acceptRequest()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::acceptRequest"), {getJid()});
    if (auto* store = qobject_cast<Contacts*>(parent()))
        store->answerPresenceRequest(this, Contacts::RequestEnd::Stored);
}

void IContact::declineRequest()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::declineRequest"), {getJid()});
    // Declining ends the request with the contact dropped.
    if (auto* store = qobject_cast<Contacts*>(parent()))
        store->answerPresenceRequest(this, Contacts::RequestEnd::Dropped);
}

void IContact::initializeFuriganaSelected(const QString& language)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::initializeFuriganaSelected"),
                                         {language});
    // Sets the language and the flag directly, where updateFuriganaSelected reads the settings
    // instead.
    s_furiganaLanguage = language;
    s_furiganaSelected = selectsFurigana(language);
    LATTIX_LOG(1, "AppLogger") << "Furigana ordering for language " << language << ": " << s_furiganaSelected;
}

void IContact::updateFuriganaSelected()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::updateFuriganaSelected"));
    const QString active =
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("settings/language/active")).toString();
    // An empty setting keeps the previous language, and the flag is worked out again from it.
    if (!active.isEmpty())
        s_furiganaLanguage = active;
    s_furiganaSelected = selectsFurigana(s_furiganaLanguage);
}

bool IContact::isFuriganaSelected()
{
    return s_furiganaSelected;
}

// --- IGroup ----------------------------------------------------------------------------------------------------

IGroup::IGroup(int id, const QString& name, int order, QObject* parent)
    : Actions::Source(parent)
    , m_id(id)
    , m_name(name)
    , m_order(order)
{
}

IGroup::~IGroup()
{
    notifyDestruction();
}

void IGroup::setName(const QString& name)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IGroup::setName"), {m_id, name});
    if (m_name == name)
        return;
    // A search group needs only a non-blank name; acceptsGroupName judges any other group's name
    // against store().
    if (m_searchGroup ? name.trimmed().isEmpty() : !Detail::acceptsGroupName(store(), this, name))
        return;
    m_name = name;
    // The store hears of this through adoptGroup's connection and announces a list change.
    emit qValueChanged();
}

void IGroup::setOpen(bool open)
{
    if (m_open == open)
        return;
    // Opening or closing is a value change too, so the grouped list rebuilds to show or hide the
    // members.
    m_open = open;
    emit qValueChanged();
}

void IGroup::setOrder(int order)
{
    if (m_order == order)
        return;
    m_order = order;
    emit qValueChanged();
}

// --- Contacts ----------------------------------------------------------------------------------------------------

Contacts::Contacts(QObject* parent)
    : QObject(parent)
    , m_furiganaSelected(IContact::isFuriganaSelected())
{
    // The sort field in use is taken once here; updatePrimarySortField changes it later.
    Detail::setPrimarySortField(Models::Helper::getPrimarySortField());
    // Connected first: the lists that rebuild on the signal find the sorted contacts renewed.
    // A step of loading has merged its contacts in already.
    connect(this, &Contacts::contactListChanged, this, [this]() {
        if (!m_addingStep)
            invalidateSorted(this);
    });
    // The own contact has id 0 and a presence but is not in m_contacts; getContact(0) returns it.
    m_own = new IContact(this);
    m_own->setId(0);
    m_own->createPresence();
    // Favorites, with order 0, sorts before groups made by addGroup, which start at 1; My
    // Contacts, with 1 << 30, sorts after them.
    adoptGroup(new IGroup(IGroup::KFavoritesId, QStringLiteral("Favorites"), 0, this));
    adoptGroup(new IGroup(IGroup::KMyContactsId, QStringLiteral("My Contacts"), 1 << 30, this));
}

Contacts::~Contacts()
{
    // The table entry is keyed by this store's address, so it goes before that address can be
    // reused.
    sortedContacts().remove(this);
    notifyDestruction();
}

IContact* Contacts::createContact(int id)
{
    auto* contact = new IContact(this);
    // A negative id marks the contact temporary and does not set its id; any other id is set here,
    // and addContact checks it later.
    if (id < 0) {
        contact->setTemporary(true);
    } else {
        contact->setId(id);
    }
    return contact;
}

bool Contacts::addContact(IContact* contact, bool notify, bool fromSource)
{
    Q_UNUSED(fromSource)
    if (!contact || contact == m_own || m_contacts.value(contact->getId()) == contact)
        return false;
    int id = contact->getId();
    // An id of 0 or less gets the first free id; a positive id held by another object is refused,
    // and the contact stays with the caller.
    if (id <= 0) {
        id = freeId(m_nextContactId, m_contacts);
        contact->setId(id);
    } else if (m_contacts.contains(id)) {
        return false;
    }
    // The counter moves past every id stored, so ids read from the data are not handed out again.
    m_nextContactId = counterAfter(m_nextContactId, id);
    contact->setParent(this);
    contact->setTemporary(false);
    emit contact->actionsChanged();
    m_contacts.insert(id, contact);
    // Inside a step, the contact is queued for merging; otherwise the sorted list is made again on
    // next use.
    if (m_batching)
        addToSorted(this, contact);
    else
        invalidateSorted(this);
    // Search results get no presence, so no presence change is heard for them.
    if (!contact->isSearchResult())
        contact->createPresence();
    // watch runs after createPresence so that it finds the presence to connect to.
    watch(contact);
    if (notify)
        emit contactAdded(*contact, nullptr);
    // A step announces its contacts once, after the last one.
    if (!m_batching)
        emit contactListChanged();
    return true;
}

bool Contacts::removeContact(IContact* contact)
{
    if (!contact || m_contacts.value(contact->getId()) != contact)
        return false;
    m_contacts.remove(contact->getId());
    invalidateSorted(this);
    emit contactRemoved(*contact, nullptr);
    emit contactListChanged();
    // deleteLater keeps the object alive for the contactRemoved and contactListChanged listeners.
    contact->deleteLater();
    return true;
}

IContact* Contacts::getContact(int id) const
{
    // Id 0 is the own contact, which m_contacts does not hold.
    if (id == 0)
        return m_own;
    return m_contacts.value(id);
}

IContact* Contacts::getContactByJid(const QString& jid) const
{
    if (jid.isEmpty())
        return nullptr;
    // Case is ignored; the own contact is checked first, then each stored contact in turn.
    if (m_own->getJid().compare(jid, Qt::CaseInsensitive) == 0)
        return m_own;
    for (IContact* contact : m_contacts) {
        if (contact->getJid().compare(jid, Qt::CaseInsensitive) == 0)
            return contact;
    }
    return nullptr;
}

IContact* Contacts::getSimilarContact(const IContact* contact, bool includeOwn) const
{
    if (!contact)
        return nullptr;
    if (contact == m_own)
        return includeOwn ? m_own : nullptr;
    // A stored object is its own match; otherwise the result is the first stored contact that is
    // not a search result and has the same chat address (case ignored) or the same call address.
    if (m_contacts.value(contact->getId()) == contact)
        return const_cast<IContact*>(contact);
    const QString jid = contact->getJid();
    const QString call = contact->getCallAddress();
    for (IContact* stored : m_contacts) {
        if (stored->isSearchResult())
            continue;
        if (!jid.isEmpty() && stored->getJid().compare(jid, Qt::CaseInsensitive) == 0)
            return stored;
        if (!call.isEmpty() && stored->getCallAddress() == call)
            return stored;
    }
    return nullptr;
}

IContact* Contacts::getContactByUri(const QString& address) const
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    // For 'sip:2001@host' the user part is '2001'.
    const QString user = userPart(trimmed);
    // Numbers are compared as dialled: spaces, dashes, dots and brackets do not count.
    const auto dialled = [](QString number) {
        number.remove(QRegularExpression(QStringLiteral("[\\s\\-.()]")));
        return number;
    };
    // '+1 (555) 123-4567' and '+1555.123.4567' both become '+15551234567'; an empty dialled user
    // matches nothing this way.
    const QString dialledUser = dialled(user);
    for (IContact* stored : qAsConst(m_contacts)) {
        for (int key : {int(Properties::WorkPhone), int(Properties::Mobile), int(Properties::HomePhone),
                        int(Properties::Extension), int(Properties::LineNumber)}) {
            const QString number = stored->getProperty(key).toString();
            if (number.isEmpty())
                continue;
            if (number == trimmed || number == user || (!dialledUser.isEmpty() && dialled(number) == dialledUser))
                return stored;
        }
    }
    // "user@host" of a SIP address may be a chat address as well.
    if (trimmed.contains(QLatin1Char('@')) && !trimmed.contains(QLatin1Char(':')))
        return getContactByJid(trimmed);
    return nullptr;
}

IContact* Contacts::getCreateContact(const QString& address, bool chatAddress, bool store)
{
    if (address.trimmed().isEmpty())
        return nullptr;
    if (chatAddress) {
        if (IContact* known = getContactByJid(address))
            return known;
    } else if (IContact* known = getContactByUri(address)) {
        return known;
    }
    // The 'x:' and 'c:' prefixes keep a chat address and a call address with the same text apart.
    const QString key = (chatAddress ? QStringLiteral("x:") : QStringLiteral("c:")) + addressKey(address);
    IContact* temporary = m_temporary.value(key).data();
    // Made once per key and reused, so repeated lookups of an unknown address give one object.
    if (!temporary) {
        temporary = createContact(-1);
        if (chatAddress)
            temporary->setJid(address.trimmed());
        else
            temporary->setField(Properties::Uri, address.trimmed());
        m_temporary.insert(key, temporary);
    }
    // Storing takes the contact out of the temporaries; addContact gives it a free id and clears
    // its temporary flag.
    if (store) {
        m_temporary.remove(key);
        addContact(temporary, true, false);
    }
    return temporary;
}

QString Contacts::getOwnContactIdText() const
{
    return QString::number(m_own->getId());
}

QList<IContact*> Contacts::contacts() const
{
    // In id order, whatever order the hash keeps.
    QList<int> ids = m_contacts.keys();
    std::sort(ids.begin(), ids.end());
    QList<IContact*> result;
    for (int id : ids)
        result.append(m_contacts.value(id));
    return result;
}

QList<IContact*> Contacts::presenceRequests() const
{
    return m_presenceRequests;
}

IContact* Contacts::addPresenceRequest(const QJsonObject& description)
{
    // Refused when the chat address is empty, belongs to the own or a stored contact, or is
    // already pending (case ignored); each refusal is logged.
    const QString jid = description.value(QStringLiteral("jid")).toString().trimmed();
    if (jid.isEmpty()) {
        LATTIX_LOG(3, "AppLogger") << "A presence request without a chat address is ignored";
        return nullptr;
    }
    if (getContactByJid(jid)) {
        LATTIX_LOG(3, "AppLogger") << "A presence request from the stored contact " << jid << " is ignored";
        return nullptr;
    }
    for (const IContact* pending : qAsConst(m_presenceRequests)) {
        if (pending->getJid().compare(jid, Qt::CaseInsensitive) == 0) {
            LATTIX_LOG(3, "AppLogger") << "A presence request from " << jid << " is pending already";
            return nullptr;
        }
    }
    QJsonObject fields = description;
    fields.insert(QStringLiteral("jid"), jid);
    // The request keeps id 0 until it is stored, and the temporary flag marks it as well.
    IContact* contact = contactFromData(fields, 0);
    contact->setTemporary(true);
    m_presenceRequests.append(contact);
    // A request deleted from elsewhere leaves the list and is announced; one already ended finds
    // nothing to remove.
    connect(contact, &QObject::destroyed, this, [this, contact]() {
        if (m_presenceRequests.removeOne(contact))
            emit presenceRequestsChanged();
    });
    LATTIX_LOG(1, "AppLogger") << "Presence request from " << jid;
    emit presenceRequestsChanged();
    return contact;
}

bool Contacts::hasPresenceRequest(const IContact* contact) const
{
    return contact && m_presenceRequests.contains(const_cast<IContact*>(contact));
}

void Contacts::answerPresenceRequest(IContact* contact, RequestEnd end)
{
    if (!hasPresenceRequest(contact)) {
        LATTIX_LOG(1, "AppLogger") << "No presence request of " << contact->getJid() << " is pending";
        return;
    }
    // The answer goes to the server; the request ends once it is confirmed.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), contact, [this, contact, end]() {
        endPresenceRequest(contact, end);
    });
}

void Contacts::endPresenceRequest(IContact* contact, RequestEnd end)
{
    // A request answered twice ends with the first answer.
    if (!m_presenceRequests.removeOne(contact))
        return;
    emit presenceRequestsChanged();
    // Stored: addContact gives the id-0 contact a free id. Dropped: the contact is deleted unless
    // it has been stored in the meantime.
    if (end == RequestEnd::Stored)
        addContact(contact, true, false);
    else if (m_contacts.value(contact->getId()) != contact)
        contact->deleteLater();
}

void Contacts::addFavorite(int contactId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::addFavorite"), {contactId});
    if (IContact* contact = m_contacts.value(contactId)) {
        // favorite is a recognised attribute, so a stored contact always gives true and a list
        // change follows, even when the flag did not change.
        if (contact->updateProperties({}, {{QStringLiteral("favorite"), true}}, true))
            emit contactListChanged();
    }
}

void Contacts::removeFavorite(int contactId)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::removeFavorite"), {contactId});
    if (IContact* contact = m_contacts.value(contactId)) {
        if (contact->updateProperties({}, {{QStringLiteral("favorite"), false}}, true))
            emit contactListChanged();
    }
}

GroupPtr Contacts::getGroup(int id) const
{
    return GroupPtr(m_groups.value(id));
}

QList<GroupPtr> Contacts::getGroups() const
{
    QList<IGroup*> groups = m_groups.values();
    // By order, then by id when the orders are equal.
    std::sort(groups.begin(), groups.end(), [](const IGroup* a, const IGroup* b) {
        return a->getOrder() != b->getOrder() ? a->getOrder() < b->getOrder() : a->getId() < b->getId();
    });
    QList<GroupPtr> result;
    for (IGroup* group : groups)
        result.append(GroupPtr(group));
    return result;
}

GroupPtr Contacts::addGroup(const QString& name)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::addGroup"), {name});
    if (!Detail::acceptsGroupName(this, nullptr, name))
        return GroupPtr();
    // The new group's order is one past the highest order among the groups that are not built in,
    // and at least 1: orders 1 and 3 give 4.
    int order = 1;
    for (IGroup* group : qAsConst(m_groups)) {
        if (!group->isBuiltIn())
            order = counterAfter(order, group->getOrder());
    }
    // The id is the first free one from m_nextGroupId on.
    auto* group = new IGroup(freeId(m_nextGroupId, m_groups), name, order, this);
    adoptGroup(group);
    emit groupAdded(GroupPtr(group));
    emit contactListChanged();
    return GroupPtr(group);
}

bool Contacts::removeGroup(int id)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::removeGroup"), {id});
    IGroup* group = m_groups.value(id);
    // The built-in groups cannot be removed.
    if (!group || group->isBuiltIn())
        return false;
    // Every contact leaves the group first; each such setField emits groupIdsChanged, which watch
    // turns into a list change.
    for (IContact* contact : qAsConst(m_contacts)) {
        QVariantList ids = contact->getProperty(Properties::GroupIds).toList();
        if (ids.removeAll(id) > 0)
            contact->setField(Properties::GroupIds, ids);
    }
    m_groups.remove(id);
    emit groupRemoved(GroupPtr(group));
    emit contactListChanged();
    group->deleteLater();
    return true;
}

bool Contacts::addContactToGroup(int contactId, int groupId)
{
    IContact* contact = m_contacts.value(contactId);
    IGroup* group = m_groups.value(groupId);
    // Built-in groups take no members by id: Favorites follows the flag and My Contacts holds
    // everyone.
    if (!contact || !group || group->isBuiltIn())
        return false;
    QVariantList ids = contact->getProperty(Properties::GroupIds).toList();
    // A contact already in the group changes nothing, and false is returned.
    if (ids.contains(groupId))
        return false;
    ids.append(groupId);
    contact->setField(Properties::GroupIds, ids);
    return true;
}

bool Contacts::removeContactFromGroup(int contactId, int groupId)
{
    IContact* contact = m_contacts.value(contactId);
    if (!contact)
        return false;
    QVariantList ids = contact->getProperty(Properties::GroupIds).toList();
    // removeAll counts what it removed; a count of zero means the contact was not in the group.
    if (ids.removeAll(groupId) == 0)
        return false;
    contact->setField(Properties::GroupIds, ids);
    return true;
}

QList<IContact*> Contacts::groupMembers(int groupId) const
{
    // operator[] makes the store's entry on first use, so this const method fills the shared
    // table.
    SortedContacts& sorted = sortedContacts()[this];
    if (!sorted.valid) {
        sorted.contacts.clear();
        // A list of search results (ContactsImpl) lists all of them.
        const bool searchList = inherits("Orbic::Contacts::ContactsImpl");
        for (IContact* contact : m_contacts) {
            if (searchList || !contact->isSearchResult())
                sorted.contacts.append(contact);
        }
        // A full sort when the list is invalid; queued contacts are already in m_contacts, so the
        // queue is dropped.
        Detail::sortByName(sorted.contacts);
        sorted.valid = true;
        sorted.pending.clear();
        sorted.rankValid = false;
    } else if (!sorted.pending.isEmpty()) {
        // The few contacts of a step of loading go into their places in one pass over the list.
        QList<IContact*> added;
        const bool searchList = inherits("Orbic::Contacts::ContactsImpl");
        for (IContact* contact : qAsConst(sorted.pending)) {
            // Only contacts still stored as that object, and listed by this store, are merged.
            if (m_contacts.value(contact->getId()) == contact && (searchList || !contact->isSearchResult()))
                added.append(contact);
        }
        sorted.pending.clear();
        Detail::sortByName(added);
        QList<IContact*> merged;
        merged.reserve(sorted.contacts.size() + added.size());
        auto from = sorted.contacts.cbegin();
        for (IContact* contact : qAsConst(added)) {
            // added is sorted, so each place is at or after the one before, and the search starts
            // there. [A, C, E] with added [B, D] merges to [A, B, C, D, E].
            const auto place = std::lower_bound(from, sorted.contacts.cend(), contact, Detail::contactLess);
            for (auto it = from; it != place; ++it)
                merged.append(*it);
            merged.append(contact);
            from = place;
        }
        for (auto it = from; it != sorted.contacts.cend(); ++it)
            merged.append(*it);
        sorted.contacts = merged;
        sorted.rankValid = false;
    }
    // My Contacts is the whole sorted list.
    if (groupId == IGroup::KMyContactsId)
        return sorted.contacts;
    QList<IContact*> members;
    for (IContact* contact : qAsConst(sorted.contacts)) {
        // Other groups keep the list's order; Favorites goes by the flag and any other id by the
        // contact's group ids.
        if ((groupId == IGroup::KFavoritesId && contact->isFavorite()) || contact->getGroupIds().contains(groupId))
            members.append(contact);
    }
    return members;
}

QAbstractItemModel* Contacts::getGroupsModel()
{
    // One grouped model per store, made on first request, with the store as its parent.
    if (!m_groupsModel)
        m_groupsModel = new Models::Groups(this, this);
    return m_groupsModel;
}

QAbstractItemModel* Contacts::getModel(int kind, bool withContactRoles, QObject* parent)
{
    Q_UNUSED(withContactRoles)
    std::function<bool(const IContact*)> accepts;
    // Each kind names a test for contacts; the executives test asks this store on each call, and
    // an unknown kind accepts every contact.
    switch (kind) {
    case OnlineModel:
        accepts = [](const IContact* c) { return c->getPresence() && c->getPresence()->online(); };
        break;
    case FavoritesModel:
        accepts = [](const IContact* c) { return c->isFavorite(); };
        break;
    case BlfModel:
        accepts = [](const IContact* c) { return c->getBlfState() != IContact::BlfUnknown; };
        break;
    case ExecutivesModel:
        accepts = [this](const IContact* c) { return isExecutive(c->getId()); };
        break;
    case PresenceRequestsModel:
        // Presence requests come from their own list, not from the contacts, so they have their
        // own model.
        return new Detail::PresenceRequestListModel(this, parent ? parent : this);
    default:
        accepts = [](const IContact*) { return true; };
        break;
    }
    // With no parent given, the store is the model's parent.
    return new Detail::ContactListModel(this, accepts, parent ? parent : this);
}

void Contacts::load(const QJsonObject& data)
{
    const QJsonArray executives = data.value(QStringLiteral("executives")).toArray();
    // Executive ids are added to any already there.
    for (const QJsonValue& id : executives)
        m_executives.append(id.toInt());
    const QJsonObject own = data.value(QStringLiteral("ownContact")).toObject();
    if (!own.isEmpty()) {
        // The own contact takes each named field as a string.
        for (const auto& field : fieldNames()) {
            if (own.contains(field.first))
                m_own->setField(field.second, own.value(field.first).toString());
        }
        if (own.contains(QStringLiteral("presence")))
            m_own->getPresence()->setInternalPresence(own.value(QStringLiteral("presence")).toInt());
    }
    // Contacts are loaded before requests, so a request from a contact the data stores is refused.
    loadGroupsAndContacts(data);
    const QJsonArray requests = data.value(QStringLiteral("presenceRequests")).toArray();
    for (const QJsonValue& value : requests)
        addPresenceRequest(value.toObject());

    // A large made-up list ("generatedContacts": {"count": N, "groups": G}, or ORBIC_GENERATED_CONTACTS="N:G"),
    // for trying the lists at scale.
    const QJsonObject generated = data.value(QStringLiteral("generatedContacts")).toObject();
    int count = generated.value(QStringLiteral("count")).toInt();
    int groupCount = generated.value(QStringLiteral("groups")).toInt();
    // When the environment value is set, it replaces the data's.
    const QString fromEnvironment = QString::fromLocal8Bit(qgetenv("ORBIC_GENERATED_CONTACTS"));
    if (!fromEnvironment.isEmpty()) {
        // '5000:20' gives 5000 contacts in 20 groups; a missing or non-numeric part gives 0.
        count = fromEnvironment.section(QLatin1Char(':'), 0, 0).toInt();
        groupCount = fromEnvironment.section(QLatin1Char(':'), 1, 1).toInt();
    }
    // Signing in only schedules them: the people are made and stored in the steps.
    if (count > 0)
        loadGenerated(count, groupCount, false);
}

int Contacts::loadGenerated(int count, int groupCount, bool firstStepAtOnce)
{
    // At most a million contacts and a thousand groups.
    count = qBound(0, count, 1000000);
    groupCount = qBound(0, groupCount, 1000);
    // Made-up contact ids start at 200000, or past the highest stored id when that is higher;
    // group ids and orders run on past the existing ones in the same way.
    int firstContactId = 200000;
    for (auto it = m_contacts.constBegin(); it != m_contacts.constEnd(); ++it)
        firstContactId = counterAfter(firstContactId, it.key());
    int firstGroupId = 1;
    int firstOrder = 1;
    for (const IGroup* group : qAsConst(m_groups)) {
        firstGroupId = counterAfter(firstGroupId, group->getId());
        if (!group->isBuiltIn())
            firstOrder = counterAfter(firstOrder, group->getOrder());
    }
    // The made-up ids and orders run on from there and end at the top of int: after ids that high, fewer come.
    constexpr int KTop = std::numeric_limits<int>::max();
    // With firstContactId at INT_MAX - 9, at most 10 contacts fit.
    count = qMin(count, KTop - firstContactId + 1);
    groupCount = qMin(groupCount, qMin(KTop - firstGroupId + 1, KTop - firstOrder + 1));
    const int before = m_contacts.size();
    // The groups at once, the people a step at a time.
    loadGroupsAndContacts(Detail::generatedContacts(0, groupCount, firstGroupId, firstOrder, firstContactId));
    // firstStepAtOnce runs the first step now; otherwise the first step waits for the event loop.
    if (firstStepAtOnce) {
        loadGeneratedInSteps(0, count, groupCount, firstGroupId, firstContactId);
    } else if (count > 0) {
        QTimer::singleShot(0, this, [this, count, groupCount, firstGroupId, firstContactId]() {
            loadGeneratedInSteps(0, count, groupCount, firstGroupId, firstContactId);
        });
    }
    // Counts only the contacts stored before returning, which with firstStepAtOnce includes the
    // first step's.
    return m_contacts.size() - before;
}

void Contacts::loadGeneratedInSteps(int from, int count, int groupCount, int firstGroupId, int firstContactId)
{
    // Generated lists are the long ones (thousands of people): smaller steps than a data file's, so that the step
    // and the contact list's answer to it stay well within a frame's budget of a few tens of milliseconds.
    constexpr int KStep = 100;
    // From 'from', up to 100 more, stopping at count.
    const int end = qMin(count, from + KStep);
    // m_batching makes addContact queue the contacts for merging and hold back its list change,
    // and keeps presence changes from being announced.
    m_batching = true;
    int added = 0;
    for (int i = from; i < end; ++i) {
        const QJsonObject object = Detail::generatedContact(i, groupCount, firstGroupId, firstContactId);
        IContact* contact = contactFromData(object, object.value(QStringLiteral("id")).toInt());
        // A refused contact, whose id is already stored, is deleted here.
        if (!addContact(contact, false, false)) {
            delete contact;
            continue;
        }
        // Presence is applied after addContact, which made the presence the description fills in.
        Detail::applyContactPresence(contact, object);
        // stepAdded names the step's contacts for the lists answering the signal below.
        sortedContacts()[this].stepAdded.append(contact);
        ++added;
    }
    m_batching = false;
    if (added > 0) {
        // m_addingStep keeps the store's own handler from dropping the merged list; stepAdded is
        // cleared once the lists have answered.
        m_addingStep = true;
        emit contactListChanged();
        m_addingStep = false;
        sortedContacts()[this].stepAdded.clear();
    }
    if (end < count) {
        // The next step runs from the event loop, so other events are handled between steps.
        QTimer::singleShot(0, this, [this, end, count, groupCount, firstGroupId, firstContactId]() {
            loadGeneratedInSteps(end, count, groupCount, firstGroupId, firstContactId);
        });
    }
}

void Contacts::loadGroupsAndContacts(const QJsonObject& data)
{
    const QJsonArray groups = data.value(QStringLiteral("groups")).toArray();
    for (const QJsonValue& value : groups) {
        const QJsonObject object = value.toObject();
        const int id = object.value(QStringLiteral("id")).toInt();
        // Ids of 0 or less and ids already in use are passed over; a missing order defaults to the
        // id.
        if (id <= 0 || m_groups.contains(id))
            continue;
        adoptGroup(new IGroup(id, object.value(QStringLiteral("name")).toString(),
                              object.value(QStringLiteral("order")).toInt(id), this));
        m_nextGroupId = counterAfter(m_nextGroupId, id);
    }
    // The first step of contacts runs now.
    loadContactsInSteps(data.value(QStringLiteral("contacts")).toArray(), 0);
}

void Contacts::loadContactsInSteps(const QJsonArray& contacts, int from)
{
    // A few hundred contacts take a few milliseconds; the first step is taken at once, so that a list of usual
    // length is there as soon as load() returns.
    constexpr int KStep = 250;
    const int end = qMin(contacts.size(), from + KStep);
    m_batching = true;
    int added = 0;
    for (int i = from; i < end; ++i) {
        const QJsonObject object = contacts.at(i).toObject();
        IContact* contact = contactFromData(object, object.value(QStringLiteral("id")).toInt());
        if (!addContact(contact, false, false)) {
            delete contact;
            continue;
        }
        Detail::applyContactPresence(contact, object);
        sortedContacts()[this].stepAdded.append(contact);
        ++added;
    }
    m_batching = false;
    if (added > 0) {
        m_addingStep = true;
        emit contactListChanged();
        m_addingStep = false;
        sortedContacts()[this].stepAdded.clear();
    }
    if (end < contacts.size())
        QTimer::singleShot(0, this, [this, contacts, end]() { loadContactsInSteps(contacts, end); });
}

IContact* Contacts::contactFromData(const QJsonObject& object, int id)
{
    // A negative id is read as 0, which addContact later replaces with a free id.
    IContact* contact = createContact(qMax(0, id));
    QVariantMap fields;
    for (const auto& field : fieldNames()) {
        // Fields are read as strings, by their data-file names.
        if (object.contains(field.first))
            fields.insert(QString::number(field.second), object.value(field.first).toString());
    }
    QVariantList groupIds;
    const QJsonArray groups = object.value(QStringLiteral("groups")).toArray();
    for (const QJsonValue& group : groups)
        groupIds.append(group.toInt());
    // Group ids go in only when there are some, so a contact without groups has no GroupIds field.
    if (!groupIds.isEmpty())
        fields.insert(QString::number(Properties::GroupIds), groupIds);
    QVariantMap attributes;
    // These attributes are copied as they stand; updateProperties takes them with notify off, so
    // nothing is emitted for the new contact.
    for (const char* name : {"listName", "preferredDisplayName", "titleName", "favorite", "searchResult", "blfState"}) {
        const QString key = QString::fromLatin1(name);
        if (object.contains(key))
            attributes.insert(key, object.value(key).toVariant());
    }
    contact->updateProperties(fields, attributes, false);
    return contact;
}

void Contacts::adoptGroup(IGroup* group)
{
    m_groups.insert(group->getId(), group);
    // Any change to a group is announced both as a group change and as a list change.
    connect(group, &IGroup::qValueChanged, this, [this]() {
        emit groupModified();
        emit contactListChanged();
    });
}

void Contacts::watch(IContact* contact)
{
    // A name change can move the contact, and a group change moves it between sections, so both
    // count as list changes.
    connect(contact, &IContact::nameChanged, this, &Contacts::contactListChanged);
    connect(contact, &IContact::groupIdsChanged, this, &Contacts::contactListChanged);
    // A presence change touches the contact's rows only; it moves no row (the lists are ordered by name).
    if (Presence::PresenceData* presence = contact->getPresence())
        connect(presence, &Presence::PresenceData::presenceStateChanged, this,
                [this, contact]() {
                    // A contact arriving in a step of loading reaches the lists with the step.
                    if (!m_batching)
                        emit contactPresenceChanged(contact);
                });
}

void Contacts::setReadOnlyMode(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged(readOnly);
    // What can be edited follows.
    for (IContact* contact : qAsConst(m_contacts))
        emit contact->actionsChanged();
}

void Contacts::updatePrimarySortField()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::updatePrimarySortField"));
    // Sets the field that sortNameOf reads.
    Detail::setPrimarySortField(Models::Helper::getPrimarySortField());
    // Every store's order depends on the field.
    for (auto it = sortedContacts().begin(); it != sortedContacts().end(); ++it)
        it->valid = false;
    // Every store's sorted list is marked stale, but only this store announces the change.
    emit contactListChanged();
}

void Contacts::updateFuriganaSelected()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::updateFuriganaSelected"));
    // Reads the language setting now; the comparison below runs when the scheduled answer comes.
    IContact::updateFuriganaSelected();
    // The contact lists re-sort later; listeners hear of it only when the ordering changed.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        const bool selected = IContact::isFuriganaSelected();
        // Nothing is announced when the selection is the same as before.
        if (selected == m_furiganaSelected)
            return;
        m_furiganaSelected = selected;
        // The names sort by their reading aid, or no longer do.
        for (auto it = sortedContacts().begin(); it != sortedContacts().end(); ++it)
            it->valid = false;
        emit contactListChanged();
        emit furiganaSelectedChanged();
    });
}

} // namespace Contacts

namespace Detail {

int contactFieldKey(const QString& name)
{
    // Returns -1 when no field has that name.
    for (const auto& field : Contacts::fieldNames()) {
        if (field.first == name)
            return field.second;
    }
    return -1;
}

} // namespace Detail
} // namespace Orbic

namespace Orbic {
namespace Detail {

QList<Contacts::IContact*> addedInStep(const Contacts::Contacts* store)
{
    // Empty for a store with no entry, and outside a step.
    auto found = Contacts::sortedContacts().constFind(store);
    return found != Contacts::sortedContacts().constEnd() ? found->stepAdded : QList<Contacts::IContact*>();
}

int sortRank(const Contacts::Contacts* store, const Contacts::IContact* contact)
{
    // Brings the list up to date first, merging any queued contacts, so the ranks match
    // groupMembers.
    store->groupMembers(Contacts::IGroup::KMyContactsId); // the sorted list up to date
    Contacts::SortedContacts& sorted = Contacts::sortedContacts()[store];
    // The map is made again once per change, in one pass: with [A, B, C], B has rank 1.
    if (!sorted.rankValid) {
        sorted.rank.clear();
        sorted.rank.reserve(sorted.contacts.size());
        for (int i = 0; i < sorted.contacts.size(); ++i)
            sorted.rank.insert(sorted.contacts.at(i), i);
        sorted.rankValid = true;
    }
    // -1 for a contact not in the list, such as a search result outside a ContactsImpl store or a
    // contact that is not stored.
    return sorted.rank.value(contact, -1);
}

} // namespace Detail
} // namespace Orbic
