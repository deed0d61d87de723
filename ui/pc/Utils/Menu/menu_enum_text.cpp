/*
 * Turns enumeration values into log text and checks whether a value belongs to an enumeration.
 * Both look the enumeration up by name in a class's meta-object. An unknown enumeration name
 * yields an invalid QMetaEnum, which both functions treat as having no keys.
 */
#include "Utils/Menu/menu_enum_text.h"

#include <QMetaEnum>

namespace Utils {
namespace Menu {

namespace {

QMetaEnum findEnum(const QMetaObject& metaObject, const char* enumName)
{
    const int index = metaObject.indexOfEnumerator(enumName);
    return index >= 0 ? metaObject.enumerator(index) : QMetaEnum();
}

} // namespace

QString enumValueText(const QMetaObject& metaObject, const char* enumName, int value)
{
    // Built once. Example: value 3 of enumeration Kind in class Foo with no key for 3 gives
    // "Foo::Kind(3)".
    static const QString format = QStringLiteral("%1::%2(%3)");
    const QMetaEnum metaEnum = findEnum(metaObject, enumName);
    const char* key = metaEnum.isValid() ? metaEnum.valueToKey(value) : nullptr;
    return format.arg(QString::fromLatin1(metaObject.className()), QString::fromLatin1(enumName),
                      key ? QString::fromLatin1(key) : QString::number(value));
}

bool enumHasValue(const QMetaObject& metaObject, const char* enumName, int value)
{
    const QMetaEnum metaEnum = findEnum(metaObject, enumName);
    return metaEnum.isValid() && metaEnum.valueToKey(value) != nullptr;
}

} // namespace Menu
} // namespace Utils
