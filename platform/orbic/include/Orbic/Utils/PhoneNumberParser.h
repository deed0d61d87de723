#pragma once

#include <QString>

namespace Orbic {
namespace Utils {

// What can be dialled of a text the user typed.
class PhoneNumberParser
{
public:
    // A number written with blanks, brackets, dashes or dots becomes its digits (a leading "+", "*", "#" and ","
    // kept); an address ("sip:", "tel:" or with "@") stays as it is; anything else gives an empty text.
    static QString getCallableAddress(const QString& text);
    // The number without the signs it is written with (blanks, brackets, dashes, dots).
    static QString normalizePhoneNumber(const QString& number);
    // A telephone number as the provider dials it: digits (at least three), optionally led by "+", with spaces,
    // dashes, dots and brackets between them.
    static bool isValidPhoneNumber(const QString& text);

private:
    PhoneNumberParser() = delete;
};

} // namespace Utils
} // namespace Orbic
