/*
 * Supplies the base provider's defaults. pageActiveChanged does nothing. The text-id assertion
 * logs the calling signature with the id's enumeration name, so an unhandled id leaves a log line
 * and not a failure.
 */
#include "page_content_provider.h"

#include "Utils/logging.h"

namespace Utils {
namespace Settings {

PageContentProvider::PageContentProvider(QObject* parent)
    : QObject(parent)
{
}

PageContentProvider::~PageContentProvider() = default;

void PageContentProvider::pageActiveChanged(bool)
{
}

QString PageContentProvider::textIdText(int textId)
{
    return enumerationText<SettingsItemTextId>("Utils::Settings::SettingsItemTextId", textId);
}

void PageContentProvider::textIdAssertion(bool quiet, const char* caller, SettingsItemTextId::Value textId)
{
    if (quiet)
        return;
    APP_LOG(4) << caller << " " << QStringLiteral("Using text id: %1").arg(textIdText(textId));
}

} // namespace Settings
} // namespace Utils
