/*
 * Represents one preferences page: its fixed texts from a lookup table, a content provider chosen
 * by page type, and the sections it currently shows. configure asks sectionTypesFor which section
 * types apply to the session, lets each new section load its items from the provider and keeps
 * only sections that end up with items. When a kept section later empties, sectionItemsChanged
 * drops it and emits sectionsChanged, which the owning model uses to remove the page once no
 * section is left. Help contexts come from the focused control first, found by walking its QObject
 * parents for a settingsTextId property, then from the page type.
 */
#include "settings_page.h"

#include "Utils/Settings/PageContentProviders/advanced.h"
#include "Utils/Settings/PageContentProviders/extensions.h"
#include "Utils/Settings/PageContentProviders/general.h"
#include "Utils/Settings/PageContentProviders/incomingcalls.h"
#include "Utils/Settings/PageContentProviders/media.h"
#include "Utils/Settings/PageContentProviders/outgoingcalls.h"
#include "Utils/Settings/PageContentProviders/services.h"
#include "Utils/Settings/PageContentProviders/voicemail.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"

#include <Orbic/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace Utils {
namespace Settings {

namespace {
// One row of the page table: the type, its untranslated title (marked for the SettingsPage
// translation context) and the name used for both the icon path and the help context.
struct PageText
{
    SettingsPageType::Value type;
    const char* title;
    const char* name;
};

// A type without a row here makes configure build no sections and the text getters return empty
// strings.
const PageText KPages[] = {
    {SettingsPageType::General, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "General"), "general"},
    {SettingsPageType::Media, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Media"), "media"},
    {SettingsPageType::IncomingCalls, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Incoming Calls"),
     "incomingcalls"},
    {SettingsPageType::OutgoingCalls, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Outgoing Calls"),
     "outgoingcalls"},
    {SettingsPageType::Voicemail, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Voicemail"), "voicemail"},
    {SettingsPageType::Services, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Services"), "services"},
    {SettingsPageType::Extensions, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Extensions"), "extensions"},
    {SettingsPageType::Advanced, QT_TRANSLATE_NOOP("Utils::Settings::SettingsPage", "Advanced"), "advanced"},
};

// Linear search over the table's eight rows; a type without a row gives null.
const PageText* pageText(SettingsPageType::Value type)
{
    for (const PageText& page : KPages) {
        if (page.type == type)
            return &page;
    }
    return nullptr;
}

// Name of the property that focusedItemTextId looks for on the focused object and its parents.
const char* const KSettingsTextIdProperty = "settingsTextId";

// The provider of a page type.
PageContentProvider* createProvider(SettingsPageType::Value type, QObject* apiProviderController, QObject* page)
{
    // Each provider is parented to the page; only Extensions takes the controller, which may be
    // null.
    switch (type) {
    case SettingsPageType::General:
        return new GeneralPageHandler(page);
    case SettingsPageType::Media:
        return new MediaPageHandler(page);
    case SettingsPageType::Extensions:
        return new ExtensionsPageHandler(apiProviderController, page);
    case SettingsPageType::Advanced:
        return new AdvancedPageHandler(page);
    case SettingsPageType::IncomingCalls:
        return new IncomingCallsHandler(page);
    case SettingsPageType::OutgoingCalls:
        return new OutgoingCallsHandler(page);
    case SettingsPageType::Voicemail:
        return new VoicemailPageHandler(page);
    case SettingsPageType::Services:
        return new ServicesPageHandler(page);
    case SettingsPageType::Invalid:
        break;
    }
    // Reached for Invalid or any value outside the switch; the page then has no provider, and
    // configure skips loading items for its sections.
    APP_CHECK(false);
    return nullptr;
}
} // namespace

SettingsPage::SettingsPage(SettingsPageType::Value type, QObject* apiProviderController, QObject* parent)
    : QObject(parent)
    , m_type(type)
{
    // Registered with the language-change helper; event() answers LanguageChange by re-emitting
    // the title.
    Utils::QObjectLanguageChange::registerObject(this);
    m_contentProvider = createProvider(type, apiProviderController, this);
}

SettingsPage::~SettingsPage()
{
    // Sections are deleted before the provider; the provider is a child of the page but is deleted
    // here explicitly, and through the QPointer this is a no-op if it is already gone.
    deleteSections();
    delete m_contentProvider.data();
}

void SettingsPage::deleteSections()
{
    // Copies and clears the list, then disconnects each section before deleting it, so no
    // sectionItemsChanged runs against a half-emptied list.
    const QList<SettingsSection*> sections = m_sections;
    m_sections.clear();
    for (SettingsSection* section : sections) {
        disconnect(section, nullptr, this, nullptr);
        delete section;
    }
}

QList<int> SettingsPage::sectionTypesFor(SettingsPageType::Value type, Orbic::Sessions::SessionManagerBase* session)
{
    // Signed out means no session; a session without a configuration object still gets the
    // sections that only need signedIn.
    const bool signedIn = session != nullptr;
    const bool configured = signedIn && session->configuration();
    // A missing configuration object counts as every value false.
    auto on = [session, configured](int id) { return configured && session->value(id).toBool(); };

    QList<int> sections;
    // e.g. a signed-in session with value 123 true and 108 false gets Audio and Video on Media but
    // no TestCall, which needs both 108 and 93.
    switch (type) {
    case SettingsPageType::General:
        sections << SettingsSectionType::Language << SettingsSectionType::Login;
        if (signedIn)
            sections << SettingsSectionType::Notifications;
        break;
    case SettingsPageType::Media:
        if (signedIn) {
            sections << SettingsSectionType::Audio;
            if (on(123))
                sections << SettingsSectionType::Video;
            if (on(108) && on(93))
                sections << SettingsSectionType::TestCall;
        }
        break;
    case SettingsPageType::IncomingCalls:
        if (on(223))
            sections << SettingsSectionType::IncomingCalls;
        break;
    case SettingsPageType::OutgoingCalls:
        if (on(223) || on(108) || on(431))
            sections << SettingsSectionType::OutgoingCalls;
        break;
    case SettingsPageType::Voicemail:
        if (on(240))
            sections << SettingsSectionType::Voicemail;
        break;
    case SettingsPageType::Services:
        // Services needs a configuration object; each of its three sections then depends on one
        // value.
        if (configured) {
            if (on(182))
                sections << SettingsSectionType::RediVavezoded;
            if (on(16))
                sections << SettingsSectionType::PresenceRules;
            if (on(472))
                sections << SettingsSectionType::Queues;
        }
        break;
    case SettingsPageType::Extensions:
        if (signedIn)
            sections << SettingsSectionType::ContactsAndCalendars;
        // Extension Settings and Manage Extensions are listed even when signed out.
        sections << SettingsSectionType::ExtensionSettings << SettingsSectionType::ManageExtensions;
        break;
    case SettingsPageType::Advanced:
        // Troubleshoot and Proxy are listed signed out as well; Credentials and Cookies only with
        // a session.
        sections << SettingsSectionType::Troubleshoot << SettingsSectionType::Proxy;
        if (signedIn)
            sections << SettingsSectionType::Credentials << SettingsSectionType::Cookies;
        break;
    case SettingsPageType::Invalid:
        break;
    }
    return sections;
}

void SettingsPage::configure(Orbic::Sessions::SessionManagerBase* session)
{
    // Old sections go before new ones are made, so calling configure again rebuilds instead of
    // adding duplicates.
    deleteSections();
    // A type with no table row gets no sections at all, which leads the model to drop the page.
    if (!pageText(m_type)) {
        APP_CHECK(false);
        return;
    }
    const QList<int> types = sectionTypesFor(m_type, session);
    for (int type : types) {
        auto* section = new SettingsSection(SettingsSectionType::Value(type), this);
        // Without a provider the section loads no items.
        if (m_contentProvider)
            section->loadItems(m_contentProvider, session);
        // A section that loading left empty is not kept, so a section type shows only if the
        // provider supplied items for it.
        if (section->hasNoItems()) {
            delete section;
            continue;
        }
        // Only kept sections are connected; the page then learns when one of them empties.
        connect(section, &SettingsSection::itemsChanged, this, &SettingsPage::sectionItemsChanged);
        m_sections.append(section);
    }
}

void SettingsPage::pageChanged(QObject* page)
{
    // Assertion and early return when the page has no provider.
    APP_ASSERT_RETURN(m_contentProvider);
    // The model broadcasts the active page to every page; each provider hears true only on its own
    // page, and null (preferences closed) gives false everywhere.
    m_contentProvider->pageActiveChanged(page == this);
}

void SettingsPage::activateSection(int sectionType, int itemTextId)
{
    // -1 means no section was asked for; a type with no matching section is ignored below.
    if (sectionType == SettingsSectionType::Invalid)
        return;
    for (SettingsSection* section : qAsConst(m_sections)) {
        if (section->getType() == sectionType) {
            // Only the first section of that type is activated; an item id of Invalid or None
            // makes the section activate without targeting an item.
            section->activate(SettingsItemTextId::Value(itemTextId));
            return;
        }
    }
}

void SettingsPage::sectionItemsChanged()
{
    // One slot serves every section; it acts only on a section that has just lost its last item.
    auto* section = qobject_cast<SettingsSection*>(sender());
    if (!section || !section->hasNoItems())
        return;
    // removeOne fails for a section already dropped, so a repeated itemsChanged emits
    // sectionsChanged only once.
    if (!m_sections.removeOne(section))
        return;
    disconnect(section, nullptr, this, nullptr);
    emit sectionsChanged();
    // deleteLater because the section is still emitting itemsChanged when this runs.
    section->deleteLater();
}

QString SettingsPage::title() const
{
    return titleFor(m_type);
}

QString SettingsPage::iconBase() const
{
    return iconBaseFor(m_type);
}

// Recursive walk up the parent chain that ends with Invalid at the null parent of a top-level
// object; when nothing is found, each level of the chain logs its own message.
int SettingsPage::focusedItemTextId(const QObject* object)
{
    if (!object) {
        APP_LOG(0) << "object is NULL, returning "
                   << enumerationText<SettingsItemTextId>("Utils::Settings::SettingsItemTextId",
                                                          SettingsItemTextId::Invalid);
        return SettingsItemTextId::Invalid;
    }
    // Only a declared property counts, since indexOfProperty does not see dynamic properties; a
    // value that is not an integer or not a valid item id moves the search on to the parent.
    if (object->metaObject()->indexOfProperty(KSettingsTextIdProperty) >= 0) {
        bool ok = false;
        const int id = object->property(KSettingsTextIdProperty).toInt(&ok);
        if (ok && id != SettingsItemTextId::Invalid && SettingsItemTextId::isValid(id))
            return id;
    }
    const int found = focusedItemTextId(object->parent());
    if (found == SettingsItemTextId::Invalid)
        APP_LOG(0) << "wasn't able to find " << KSettingsTextIdProperty << " from " << object
                   << " or any of it's parents";
    return found;
}

QString SettingsPage::getHelpContextForItem(int textId)
{
    // Ids outside Languages..ClearAllCookies are not expected; the ranges below rely on related
    // ids being consecutive, e.g. every id from CallForwarding to CallForwardingWhenUnreachable
    // maps to callForwarding.
    if (textId < SettingsItemTextId::Languages || textId > SettingsItemTextId::ClearAllCookies) {
        APP_CHECK(false);
        return QString();
    }
    if (textId == SettingsItemTextId::DoNotDisturb)
        return QStringLiteral("doNotDisturb");
    if (textId == SettingsItemTextId::AnonymousCallRejection)
        return QStringLiteral("anonymousCallRejection");
    if (textId >= SettingsItemTextId::CallForwarding && textId <= SettingsItemTextId::CallForwardingWhenUnreachable)
        return QStringLiteral("callForwarding");
    if (textId >= SettingsItemTextId::SimultaneousRing && textId <= SettingsItemTextId::SimultaneousRingDetail)
        return QStringLiteral("simultaneousRingPersonal");
    if (textId >= SettingsItemTextId::RemoteOffice && textId <= SettingsItemTextId::RemoteOfficeNumber)
        return QStringLiteral("remoteOffice");
    if (textId == SettingsItemTextId::CallWaiting)
        return QStringLiteral("callWaiting");
    if (textId >= SettingsItemTextId::CorvaneAnywhere && textId <= SettingsItemTextId::CorvaneAnywhereLocation)
        return QStringLiteral("corvaneAnywhere");
    if (textId == SettingsItemTextId::AutomaticCallback)
        return QStringLiteral("automaticCallback");
    if (textId >= SettingsItemTextId::HighlightCall && textId <= SettingsItemTextId::HighlightCallServicesLinkText)
        return QStringLiteral("highlightToCall");
    if (textId == SettingsItemTextId::HideNumber)
        return QStringLiteral("hideNumber");
    // Most ids have no item-level context, so the caller falls back to the page's.
    return QString();
}

QString SettingsPage::getHelpContext() const
{
    // e.g. focus inside an item declaring HideNumber gives hideNumber; focus with no declared id,
    // or one without a context, gives the page name such as general.
    const int textId = focusedItemTextId(QGuiApplication::focusObject());
    if (textId != SettingsItemTextId::Invalid) {
        const QString context = getHelpContextForItem(textId);
        if (!context.isEmpty())
            return context;
    }
    return helpContextFor(m_type);
}

QString SettingsPage::titleFor(SettingsPageType::Value type)
{
    const PageText* page = pageText(type);
    return page ? QCoreApplication::translate("Utils::Settings::SettingsPage", page->title) : QString();
}

QString SettingsPage::iconBaseFor(SettingsPageType::Value type)
{
    const PageText* page = pageText(type);
    // e.g. Media gives qrc:/windows/MainWindow/settings_media.
    return page ? QStringLiteral("qrc:/windows/MainWindow/settings_") + QLatin1String(page->name) : QString();
}

QString SettingsPage::helpContextFor(SettingsPageType::Value type)
{
    const PageText* page = pageText(type);
    // A page's help context is its table name, e.g. incomingcalls for IncomingCalls.
    return page ? QString::fromLatin1(page->name) : QString();
}

bool SettingsPage::event(QEvent* event)
{
    // Only the title is translated, so only it is re-announced; type and iconBase are constant.
    if (event->type() == QEvent::LanguageChange)
        emit titleChanged(title());
    return QObject::event(event);
}

QQmlListProperty<SettingsSection> SettingsPage::sectionsProperty()
{
    // Read-only list for QML with only count and at; sectionsChanged tells QML to read it again.
    return QQmlListProperty<SettingsSection>(this, nullptr, &SettingsPage::sectionCount, &SettingsPage::sectionAt);
}

int SettingsPage::sectionCount(QQmlListProperty<SettingsSection>* list)
{
    return static_cast<SettingsPage*>(list->object)->m_sections.size();
}

SettingsSection* SettingsPage::sectionAt(QQmlListProperty<SettingsSection>* list, int index)
{
    const QList<SettingsSection*>& sections = static_cast<SettingsPage*>(list->object)->m_sections;
    // Out-of-range indexes give null.
    return index >= 0 && index < sections.size() ? sections.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
