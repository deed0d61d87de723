#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Settings.h>

namespace Orbic {
namespace Models {

bool Helper::furiganaSelected(const QString& language)
{
    const QString active =
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("settings/language/active")).toString();
    if (active.isEmpty())
        return language.startsWith(QLatin1String("ja"), Qt::CaseInsensitive);
    return Contacts::IContact::isFuriganaSelected();
}

} // namespace Models
} // namespace Orbic
