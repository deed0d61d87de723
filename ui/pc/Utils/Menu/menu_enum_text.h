#pragma once

#include <QMetaObject>
#include <QString>

namespace Utils {
namespace Menu {

// "<class>::<enumeration>(<key>)" for a value of an enumeration registered in the class's meta-object, with the
// decimal value in place of the key when the enumeration has no key for it. Used for log lines.
QString enumValueText(const QMetaObject& metaObject, const char* enumName, int value);

// Whether the value is one of the enumeration's keys.
bool enumHasValue(const QMetaObject& metaObject, const char* enumName, int value);

} // namespace Menu
} // namespace Utils
