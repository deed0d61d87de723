/*
 * Checks a finished number against a strict pattern, gives the looser per-keystroke filter for the
 * field, and gives translated texts for each kind of refusal.
 */
#include "Utils/Settings/phone_number_input.h"

#include <QRegularExpression>

namespace Utils {
namespace Settings {

bool PhoneNumberInput::isValid(const QString& number)
{
    // For example, "+4930123" and "*21#" match, while "+", "12+3", "#" and 31 digits do not; a
    // service code is at most 30 characters in all.
    static const QRegularExpression pattern(QStringLiteral("^(\\+?[0-9]{1,30}|[*#][0-9*#]{1,29})$"));
    return pattern.match(number).hasMatch();
}

QRegExp PhoneNumberInput::typingFilter()
{
    // The filter accepts "+" anywhere and empty text, so "1+2" or "" can be typed yet fails
    // isValid.
    return QRegExp(QStringLiteral("[+*#0-9]*"));
}

QString PhoneNumberInput::invalidNumberText()
{
    return tr("Enter the number with digits only; it may start with \"+\".");
}

QString PhoneNumberInput::numberRequiredText()
{
    return tr("Enter the number to forward calls to before switching forwarding on.");
}

QString PhoneNumberInput::ringsOutOfRangeText()
{
    return tr("Choose 0 or 2 to 20 rings.");
}

QString PhoneNumberInput::tooManyNumbersText()
{
    return tr("You can add up to 10 numbers.");
}

QString PhoneNumberInput::locationExistsText()
{
    return tr("This location already exists.");
}

} // namespace Settings
} // namespace Utils
