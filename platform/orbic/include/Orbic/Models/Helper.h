#pragma once

#include <QString>

namespace Orbic {
namespace Models {

// Questions the contact lists and cards ask about how names are ordered.
class Helper
{
public:
    // The name lists sort by first.
    enum PrimarySortField { FirstName = 0, LastName = 1 };

    // The user's choice ("contactlist/sort" of the per-user settings: "last name", else first name).
    static PrimarySortField getPrimarySortField();

    // Whether names go by their furigana (reading aid): the active user-interface language decides; `language` is
    // the one assumed while none is active yet.
    static bool furiganaSelected(const QString& language);

private:
    Helper() = delete;
};

} // namespace Models
} // namespace Orbic
