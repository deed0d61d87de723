/*
 * Holds the items of one preferences section, loaded from a page content provider, and tells its
 * page when the last item is gone. loadItems replaces any previous items with what the provider
 * returns for the section type and watches each item's destruction; removeItemFromList drops a
 * destroyed item and emits itemsChanged, which the page handles by dropping an empty section.
 * activate restarts a short single-shot timer and, when an item id is given, queues that item's
 * activate on the timer's activated signal, searching nested child items too. The header comes
 * from a translated table and is re-emitted on language changes.
 */
#include "settings_section.h"

#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace Utils {
namespace Settings {

namespace {
// Requests closer together than this restart the timer and produce a single activated signal.
const int KActivationDelayMs = 10;
const char* const KContext = "Utils::Settings::SettingsSection";
} // namespace

SettingsSection::SettingsSection(SettingsSectionType::Value type, QObject* parent)
    : QObject(parent)
    , m_type(type)
{
    Utils::QObjectLanguageChange::registerObject(this);
}

SettingsSection::~SettingsSection()
{
    // Items die with the section; their destroyed() must not reach a half-destroyed section.
    for (SettingsItem* item : qAsConst(m_items))
        disconnect(item, nullptr, this, nullptr);
}

QString SettingsSection::headerFor(SettingsSectionType::Value type)
{
    static const struct
    {
        SettingsSectionType::Value type;
        const char* header;
    } headers[] = {
        {SettingsSectionType::Language, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Language")},
        {SettingsSectionType::Login, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Login")},
        {SettingsSectionType::Notifications, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Notifications")},
        {SettingsSectionType::Audio, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Audio")},
        {SettingsSectionType::Video, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Video")},
        {SettingsSectionType::RediVavezoded, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Redi Vavezoded")},
        {SettingsSectionType::PresenceRules,
         QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Availability Rules")},
        {SettingsSectionType::Queues, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Queues")},
        {SettingsSectionType::ContactsAndCalendars,
         QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Contacts & Calendars")},
        {SettingsSectionType::ExtensionSettings,
         QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Extension Settings")},
        {SettingsSectionType::ManageExtensions,
         QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Manage Extensions")},
        {SettingsSectionType::Troubleshoot, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Troubleshooting")},
        {SettingsSectionType::Proxy, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Proxy")},
        {SettingsSectionType::Credentials, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Credentials")},
        {SettingsSectionType::Cookies, QT_TRANSLATE_NOOP("Utils::Settings::SettingsSection", "Cookies")},
    };
    for (const auto& entry : headers) {
        if (entry.type == type)
            return QCoreApplication::translate(KContext, entry.header);
    }
    // TestCall, IncomingCalls, OutgoingCalls and Voicemail have no header.
    return QString();
}

QString SettingsSection::getHeader() const
{
    const QString header = headerFor(m_type);
    // Headerless types are listed so the check fires only for a type that should have a header but
    // has no table row.
    const bool withoutHeader = m_type == SettingsSectionType::TestCall || m_type == SettingsSectionType::IncomingCalls
        || m_type == SettingsSectionType::OutgoingCalls || m_type == SettingsSectionType::Voicemail;
    APP_CHECK(!header.isEmpty() || withoutHeader);
    return header;
}

void SettingsSection::loadItems(PageContentProvider* provider, Orbic::Sessions::SessionManagerBase* session)
{
    // Old items are cleared from the list and disconnected before deletion, so their destroyed()
    // does not reach removeItemFromList during the reload.
    const QList<SettingsItem*> old = m_items;
    m_items.clear();
    for (SettingsItem* item : old) {
        disconnect(item, nullptr, this, nullptr);
        delete item;
    }
    // A null provider leaves the section with no items.
    if (!provider)
        return;
    m_items = provider->getSectionContent(m_type, session, this);
    // Null entries from the provider are removed so every kept item can be connected and searched.
    m_items.removeAll(nullptr);
    // destroyed carries only the QObject, so removeItemFromList matches by pointer.
    for (SettingsItem* item : qAsConst(m_items))
        connect(item, &QObject::destroyed, this, &SettingsSection::removeItemFromList);
}

// Depth-first: an item is checked before its children, and the first match in list order wins.
SettingsItem* SettingsSection::findItem(const QList<SettingsItem*>& items, SettingsItemTextId::Value textId)
{
    for (SettingsItem* item : items) {
        if (item->getTextId() == textId)
            return item;
        if (SettingsItem* child = findItem(item->getChildItems(), textId))
            return child;
    }
    return nullptr;
}

void SettingsSection::activate(SettingsItemTextId::Value itemTextId)
{
    // Requests within the delay make one announcement, so that the item is reached once.
    if (!m_activationTimer) {
        m_activationTimer = new QTimer(this);
        m_activationTimer->setSingleShot(true);
        m_activationTimer->setTimerType(Qt::PreciseTimer);
        m_activationTimer->setInterval(KActivationDelayMs);
        connect(m_activationTimer, &QTimer::timeout, this, &SettingsSection::activated);
    }
    // Every call restarts the delay, with or without an item, so activated fires once after the
    // last request.
    m_activationTimer->start();
    if (itemTextId == SettingsItemTextId::Invalid || itemTextId == SettingsItemTextId::None)
        return;
    // Unique: a second activation before the first arrived must not reach the item twice.
    if (SettingsItem* item = findItem(m_items, itemTextId))
        connect(this, &SettingsSection::activated, item, &SettingsItem::activate,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void SettingsSection::removeItemFromList(QObject* item)
{
    for (int i = 0; i < m_items.size(); ++i) {
        // Compared as QObject pointers because destroyed() is emitted from the QObject destructor,
        // after the SettingsItem part is gone.
        if (static_cast<QObject*>(m_items.at(i)) == item) {
            m_items.removeAt(i);
            // One entry per call is removed; an item already gone from the list emits nothing.
            emit itemsChanged();
            return;
        }
    }
}

bool SettingsSection::event(QEvent* event)
{
    // Re-announces the translated header, as the page does with its title.
    if (event->type() == QEvent::LanguageChange)
        emit headerChanged(getHeader());
    return QObject::event(event);
}

QQmlListProperty<SettingsItem> SettingsSection::itemsProperty()
{
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsSection::itemCount, &SettingsSection::itemAt);
}

int SettingsSection::itemCount(QQmlListProperty<SettingsItem>* list)
{
    return static_cast<SettingsSection*>(list->object)->m_items.size();
}

SettingsItem* SettingsSection::itemAt(QQmlListProperty<SettingsItem>* list, int index)
{
    const QList<SettingsItem*>& items = static_cast<SettingsSection*>(list->object)->m_items;
    // Out-of-range indexes give null.
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
