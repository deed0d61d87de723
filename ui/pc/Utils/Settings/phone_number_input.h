#pragma once

#include <QCoreApplication>
#include <QRegExp>
#include <QString>

namespace Utils {
namespace Settings {

// What the call-settings pages take as a phone number before they send it to the server: digits, with an optional
// leading "+", or a service code starting with "*" or "#"; no letters, spaces or other signs. The texts tell the
// user why an entry was refused.
class PhoneNumberInput
{
    Q_DECLARE_TR_FUNCTIONS(Utils::Settings::PhoneNumberInput)

public:
    static bool isValid(const QString& number);
    // The characters a number field lets the user type.
    static QRegExp typingFilter();

    static QString invalidNumberText();
    static QString numberRequiredText();
    static QString ringsOutOfRangeText();
    static QString tooManyNumbersText();
    static QString locationExistsText();
};

} // namespace Settings
} // namespace Utils
