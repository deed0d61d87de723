/*
 * Reads two contact-list display preferences from the settings store: the primary sort field, and
 * whether furigana readings apply.
 */
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Settings.h>

namespace Orbic {
namespace Models {

Helper::PrimarySortField Helper::getPrimarySortField()
{
    const QString sort =
        Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/sort")).toString();
    // Only the exact value "last name" selects LastName. An empty, missing or other value falls
    // back to FirstName.
    return sort == QLatin1String("last name") ? LastName : FirstName;
}

bool Helper::furiganaSelected(const QString& language)
{
    const QString active =
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("settings/language/active")).toString();
    // With no active language configured, the language argument decides; for example "ja_JP" or
    // "JA" gives true. When a language is configured, the argument is ignored.
    if (active.isEmpty())
        return language.startsWith(QLatin1String("ja"), Qt::CaseInsensitive);
    return Contacts::IContact::isFuriganaSelected();
}

} // namespace Models
} // namespace Orbic
