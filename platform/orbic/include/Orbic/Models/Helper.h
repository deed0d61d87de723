#pragma once

#include <QString>

namespace Orbic {
namespace Models {

// Questions the contact lists and cards ask about how names are ordered.
class Helper
{
public:
    // Whether names go by their furigana (reading aid): the active user-interface language decides; `language` is
    // the one assumed while none is active yet.
    static bool furiganaSelected(const QString& language);

private:
    Helper() = delete;
};

} // namespace Models
} // namespace Orbic
