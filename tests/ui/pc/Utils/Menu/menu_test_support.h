#pragma once

// What the menu-bar suites share: a text dump of a built menu tree (one line per entry: kind, id, text, shortcut,
// enabled, visible, checked), the separator tidying run at once, and the configuration sets the layouts are
// filtered with.

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace MenuTest {

inline QString kindText(int layoutItemType)
{
    switch (layoutItemType) {
    case Utils::MenuBar::ItemType::EOrbicAction: return QStringLiteral("core");
    case Utils::MenuBar::ItemType::EProviderAction: return QStringLiteral("application");
    case Utils::MenuBar::ItemType::EMenuBarAction: return QStringLiteral("action");
    case Utils::MenuBar::ItemType::ECommsWindowAction: return QStringLiteral("window");
    case Utils::MenuBar::ItemType::EMenu: return QStringLiteral("menu");
    case Utils::MenuBar::ItemType::EText: return QStringLiteral("label");
    case Utils::MenuBar::ItemType::ESeparator: return QStringLiteral("separator");
    default: return QStringLiteral("entry"); // made for an action of a run-time group
    }
}

inline QString flag(const char* name, bool on)
{
    return QString::fromLatin1(name) + (on ? QStringLiteral("+") : QStringLiteral("-"));
}

// One line per entry, submenus indented below their entry.
inline void dump(const Utils::Menu::MenuModel* model, int depth, QStringList& lines)
{
    if (!model)
        return;
    for (Utils::Menu::MenuItem* item : model->getItems()) {
        QString line = QString(depth * 2, QLatin1Char(' ')) + kindText(item->getLayoutItemType());
        if (item->isSeparator() && item->getLayoutItemType() != Utils::MenuBar::ItemType::ESeparator)
            line += QStringLiteral(" (separator)");
        if (item->getLayoutItemType() != Utils::MenuBar::ItemType::ESeparator
            && item->getLayoutItemType() != Utils::MenuBar::ItemType::EInvalid)
            line += QLatin1Char(' ') + Utils::MenuActionStore::itemIdText(item->getLayoutItemType(), item->getId());
        line += QStringLiteral(" | \"") + item->getText() + QStringLiteral("\" | ")
            + item->getShortcut(true).toString(QKeySequence::PortableText) + QStringLiteral(" | ")
            + flag("enabled", item->isEnabled()) + QLatin1Char(' ') + flag("visible", item->isVisible());
        if (item->isCheckable())
            line += QLatin1Char(' ') + flag("checked", item->isChecked());
        if (item->getVisibilityContext() != uint(Utils::MenuBar::WindowContext::EAllContexts))
            line += QStringLiteral(" | shown in ")
                + Utils::MenuBar::WindowContext::toString(int(item->getVisibilityContext()));
        lines << line;
        dump(item->getMenuModel(), depth + 1, lines);
    }
}

inline QStringList dump(const Utils::Menu::MenuModel* model)
{
    QStringList lines;
    dump(model, 0, lines);
    return lines;
}

// Runs the separator tidying of every model of the tree now instead of 5 ms later.
inline void tidySeparators(Utils::Menu::MenuModel* model)
{
    if (!model)
        return;
    QMetaObject::invokeMethod(model, "updateSeparatorVisibility", Qt::DirectConnection);
    for (Utils::Menu::MenuItem* item : model->getItems())
        tidySeparators(item->getMenuModel());
}

// The entry of the tree with that layout item type and id (the first in tree order), or null.
inline Utils::Menu::MenuItem* find(const Utils::Menu::MenuModel* model, int type, int id)
{
    if (!model)
        return nullptr;
    for (Utils::Menu::MenuItem* item : model->getItems()) {
        if (item->getLayoutItemType() == type && item->getId() == id)
            return item;
        if (Utils::Menu::MenuItem* found = find(item->getMenuModel(), type, id))
            return found;
    }
    return nullptr;
}

// The configuration ids the layout filter reads, all switched on; texts for the two ids read as texts.
inline QHash<int, QVariant> everythingOn()
{
    QHash<int, QVariant> values;
    for (int id : {7, 84, 92, 97, 100, 101, 108, 123, 149, 152, 180, 182, 196, 223, 241, 337, 338, 343, 431, 443,
                   455, 471})
        values.insert(id, true);
    values.insert(444, false);
    values.insert(25, QStringLiteral("manual"));
    values.insert(151, QStringLiteral("*86"));
    return values;
}

// The demo account's switches off: no presence, calls, video or chat.
inline QHash<int, QVariant> everythingOff()
{
    QHash<int, QVariant> values;
    for (int id : {7, 104, 108, 123, 152, 455})
        values.insert(id, false);
    return values;
}

} // namespace MenuTest
