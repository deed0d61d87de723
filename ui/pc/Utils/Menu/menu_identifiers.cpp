/*
 * Gives each menu-bar enum class and the menu item type a toString that returns a value's name in
 * the class's "Value" enum and an isValid that checks whether the value belongs to it, both read
 * from the class's static meta object. idText uses these to name any menu id, and registerQmlTypes
 * exposes the enums and the item and model types to QML.
 */
#include "Utils/Menu/menu_identifiers.h"

#include "Utils/Menu/menu_enum_text.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <qqml.h>

namespace Utils {
namespace MenuBar {

// WindowContext gets only toString, so idText never tries it.
QString WindowContext::toString(int value)
{
    return Menu::enumValueText(staticMetaObject, "Value", value);
}

// Each class given here must have a staticMetaObject with an enum named "Value"; the macro defines
// both functions against it.
#define MENU_ENUM_FUNCTIONS(Class)                                         \
    QString Class::toString(int value)                                     \
    {                                                                      \
        return Menu::enumValueText(staticMetaObject, "Value", value);      \
    }                                                                      \
    bool Class::isValid(int value)                                         \
    {                                                                      \
        return Menu::enumHasValue(staticMetaObject, "Value", value);       \
    }

MENU_ENUM_FUNCTIONS(Context)
MENU_ENUM_FUNCTIONS(ItemType)
MENU_ENUM_FUNCTIONS(MenuId)
MENU_ENUM_FUNCTIONS(ActionId)
MENU_ENUM_FUNCTIONS(ActionGroupId)
MENU_ENUM_FUNCTIONS(TextId)

QString idText(int id)
{
    // The first enum that holds the number wins, so a value present in both Context and ActionId
    // prints as its Context name; reordering these checks changes the text of such overlapping
    // ids.
    if (Context::isValid(id))
        return Context::toString(id);
    if (ItemType::isValid(id))
        return ItemType::toString(id);
    if (MenuId::isValid(id))
        return MenuId::toString(id);
    if (ActionId::isValid(id))
        return ActionId::toString(id);
    if (ActionGroupId::isValid(id))
        return ActionGroupId::toString(id);
    if (TextId::isValid(id))
        return TextId::toString(id);
    // An id that no enum holds prints as its decimal digits.
    return QString::number(id);
}

} // namespace MenuBar

namespace Menu {

// Here the macro defines the functions of Menu::ItemType, not of MenuBar::ItemType above.
MENU_ENUM_FUNCTIONS(ItemType)

QString Appearance::toString(int value)
{
    return enumValueText(staticMetaObject, "Value", value);
}

#undef MENU_ENUM_FUNCTIONS

void registerQmlTypes(const char* uri, int versionMajor, int versionMinor)
{
    // In the order of the program's registration table.
    qmlRegisterUncreatableMetaObject(Utils::MenuBar::WindowContext::staticMetaObject, uri, versionMajor,
                                     versionMinor, "WindowContext",
                                     QStringLiteral("WindowContext cannot be created from QML"));
    // In QML the menu-bar ActionId and TextId carry a "MenuBar" prefix, while the name "ItemType"
    // below refers to Menu::ItemType; QML can read all six of these but cannot construct any.
    qmlRegisterUncreatableMetaObject(Utils::MenuBar::ActionId::staticMetaObject, uri, versionMajor, versionMinor,
                                     "MenuBarActionId",
                                     QStringLiteral("ActionId helper object cannot be created from QML"));
    qmlRegisterUncreatableMetaObject(Utils::MenuBar::TextId::staticMetaObject, uri, versionMajor, versionMinor,
                                     "MenuBarTextId",
                                     QStringLiteral("TextId helper object cannot be created from QML"));
    qmlRegisterUncreatableType<Utils::Menu::MenuItem>(uri, versionMajor, versionMinor, "MenuItem",
                                                      QStringLiteral("MenuItem cannot be created from QML"));
    qmlRegisterUncreatableType<Utils::Menu::MenuModel>(uri, versionMajor, versionMinor, "MenuModel",
                                                       QStringLiteral("MenuModel cannot be created from QML"));
    qmlRegisterUncreatableMetaObject(Utils::Menu::ItemType::staticMetaObject, uri, versionMajor, versionMinor,
                                     "ItemType", QStringLiteral("ItemType cannot be created from QML"));
}

} // namespace Menu
} // namespace Utils
