#include "settings_page.h"

#include "Utils/qobject_language_change.h"

#include <QCoreApplication>
#include <QEvent>

namespace Utils {
namespace Settings {

namespace {
struct PageText
{
    SettingsPageType::Value type;
    const char* title;
    const char* name;
};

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

const PageText* pageText(SettingsPageType::Value type)
{
    for (const PageText& page : KPages) {
        if (page.type == type)
            return &page;
    }
    return nullptr;
}
} // namespace

SettingsPage::SettingsPage(SettingsPageType::Value type, QObject* apiProviderController, QObject* parent)
    : QObject(parent)
    , m_type(type)
{
    // The Extensions page's content comes from the connectors of this controller.
    Q_UNUSED(apiProviderController)
    Utils::QObjectLanguageChange::registerObject(this);
}

QString SettingsPage::title() const
{
    return titleFor(m_type);
}

QString SettingsPage::iconBase() const
{
    return iconBaseFor(m_type);
}

QString SettingsPage::getHelpContext() const
{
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
    return page ? QStringLiteral("qrc:/windows/MainWindow/settings_") + QLatin1String(page->name) : QString();
}

QString SettingsPage::helpContextFor(SettingsPageType::Value type)
{
    const PageText* page = pageText(type);
    return page ? QString::fromLatin1(page->name) : QString();
}

bool SettingsPage::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        emit titleChanged(title());
    return QObject::event(event);
}

} // namespace Settings
} // namespace Utils
