#pragma once

#include "Utils/Menu/menu_bar_layout.h"

namespace Orbic {
namespace Configuration {
class Config;
}
} // namespace Orbic

namespace Utils {

// Removes from a menu-bar layout every item that the core configuration switches off, before the layout becomes
// menus: what it removes never exists as an entry in that window, what it keeps may still be disabled or hidden by
// votes later. Labels, separators and nested layouts always stay, so a menu may be left empty and separators may be
// left around removed entries; the menu model and the menu-bar handler deal with both.
//
// A filter lives for one filtering and reads the configuration again each time.
class MenuBarLayoutFilter
{
public:
    explicit MenuBarLayoutFilter(const Orbic::Configuration::Config* config);

    // Filters the layout's items in place. Without a configuration the layout stays as it is.
    static void filterLayout(const Orbic::Configuration::Config* config, Utils::MenuBarLayout& layout);

    // Removes the disabled items of the list, with everything under them, and filters the menus that stay.
    void filter(QList<Utils::MenuBarLayout::Item>& items) const;
    // Whether the configuration allows the item, decided by its type and id only.
    bool isEnabled(const Utils::MenuBarLayout::Item& item) const;
    bool isActionEnabled(int actionId) const;
    bool isMenuEnabled(int menuId) const;

private:
    bool flag(int id) const;
    QString text(int id) const;
    // At least two of the three values are true.
    bool twoOf(int a, int b, int c) const;

    const Orbic::Configuration::Config* m_config;
};

} // namespace Utils
