#pragma once

#include "Utils/Menu/menu_identifiers.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Utils {

class AggregationEnabler;
class AggregationVoter;

namespace Menu {

class MenuModel;

// What a menu item takes from one entry of a menu-bar layout. Any layout item class with the same getters can be
// passed to MenuItem::fromLayoutItem.
struct LayoutItemData
{
    int type = MenuBar::ItemType::EInvalid;
    int id = MenuBar::NoId;
    int shortcutId = 0;
    uint visibilityContext = uint(MenuBar::WindowContext::EAllContexts);
    int context = MenuBar::Context::EInvalid;

    int getType() const { return type; }
    int getId() const { return id; }
    int getShortcutId() const { return shortcutId; }
    uint getVisibilityContext() const { return visibilityContext; }
    int getContext() const { return context; }
};

// One entry of the menu object model: text, icon, shortcut, check state and data, an optional submenu, and an
// enabled and a visible state that come only from votes into the item's own enabler. QML menus read its properties
// and ask it to trigger through deferredTrigger(); native menus mirror it (MenuAdapter).
//
// Each context object (a QML item, for instance) can get a voter of its own on the item (getCreateVoter); that
// voter, and its votes, go away when the context object is destroyed. The submenu pointer is guarded: a submenu
// model destroyed elsewhere leaves the item without submenu.
class MenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString iconSource READ getIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(bool separator READ isSeparator NOTIFY isSeparatorChanged)
    Q_PROPERTY(bool checkable READ isCheckable NOTIFY isCheckableChanged)
    Q_PROPERTY(bool checked READ isChecked NOTIFY isCheckedChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(QKeySequence shortcut READ getShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutText READ getShortcutText NOTIFY shortcutTextChanged)
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(int itemType READ itemType NOTIFY itemTypeChanged)
    Q_PROPERTY(uint windowContext READ getWindowContext CONSTANT)
    Q_PROPERTY(uint visibilityContext READ getVisibilityContext CONSTANT)

public:
    MenuItem(const QString& text, QObject* parent, uint windowContext);
    MenuItem(QObject* parent, uint windowContext);
    ~MenuItem() override;

    QString getText() const { return m_text; }
    QString getIconSource() const { return m_iconSource; }
    int getId() const { return m_id; }
    int getLayoutItemType() const { return m_layoutItemType; }
    int getContext() const { return m_context; }
    uint getVisibilityContext() const { return m_visibilityContext; }
    uint getWindowContext() const { return m_windowContext; }
    int getAppearance() const { return m_appearance; }
    QVariant getData() const { return m_data; }
    Utils::Menu::MenuModel* getMenuModel() const;
    Utils::AggregationEnabler* getAggregator() const { return m_enabler; }
    bool isSeparator() const { return m_separator; }
    bool isCheckable() const { return m_checkable; }
    bool isChecked() const { return m_checked; }
    bool isEnabled() const { return m_enabled; }
    bool isVisible() const { return m_visible; }
    bool hasMenu() const { return m_hasMenu; }
    // EMenu with a submenu, else ESeparator, else ELabel for a layout label, else EPlain.
    int itemType() const;

    // The shortcut; an entry with a submenu exposes none unless evenForSubmenu is set.
    QKeySequence getShortcut(bool evenForSubmenu = false) const;
    // The same in the portable text form.
    QString getShortcutText(bool evenForSubmenu = false) const;

    // Fields a layout gives the item before anyone sees it.
    void setLayoutItemType(int type);
    void setId(int id) { m_id = id; }
    void setVisibilityContext(uint context) { m_visibilityContext = context; }
    void setContext(int context) { m_context = context; }
    void setAppearance(int appearance) { m_appearance = appearance; }
    // The appearance a layout id gives its entry.
    static int appearanceForId(int id);

    // The submenu; made (child of the item, with the item's window context) when there is none or recreate is set.
    Utils::Menu::MenuModel* getCreateMenuModel(bool recreate = false);
    // Replaces the submenu (null: none). An old submenu the item owns is deleted later.
    void setMenuModel(Utils::Menu::MenuModel* model);

    // The voter of a context object on this item (one per context, made on first use; null for a null context).
    Utils::AggregationVoter* getCreateVoter(QObject* context);

    // A new item for a layout entry, made by the model (not yet added to it); null for action groups, nested
    // layouts and invalid entries.
    template <typename LayoutItem>
    static MenuItem* fromLayoutItem(const LayoutItem& item, Utils::Menu::MenuModel* model)
    {
        LayoutItemData data;
        data.type = item.getType();
        data.id = item.getId();
        data.shortcutId = item.getShortcutId();
        data.visibilityContext = item.getVisibilityContext();
        data.context = item.getContext();
        return fromLayoutItem(data, model);
    }
    static MenuItem* fromLayoutItem(const LayoutItemData& item, Utils::Menu::MenuModel* model);

signals:
    // QML emits it when the user picks the entry; the item triggers once the event loop runs.
    void deferredTrigger();
    void triggered(bool checked = false);
    void aboutToBeDestroyed();
    void menuModelAboutToChange(Utils::Menu::MenuModel* oldModel, Utils::Menu::MenuModel* newModel);
    void textChanged(const QString& text);
    void iconSourceChanged(const QString& iconSource);
    void isSeparatorChanged(bool isSeparator);
    void isCheckableChanged(bool isCheckable);
    void isCheckedChanged(bool isChecked);
    void isEnabledChanged(bool isEnabled);
    void isVisibleChanged(bool isVisible);
    void shortcutChanged(const QKeySequence& sequence);
    void shortcutTextChanged(const QString& sequence);
    void menuModelChanged(Utils::Menu::MenuModel* model);
    void itemTypeChanged(int type);

public slots:
    void setText(const QString& text);
    void setIconSource(const QString& iconSource);
    void setIsSeparator(bool separator);
    void setIsCheckable(bool checkable);
    void setIsChecked(bool checked);
    void setShortcut(const QKeySequence& sequence);
    void setData(const QVariant& data);
    // Toggles a checkable item, then emits triggered with the (new) check state.
    void trigger();

private slots:
    void setIsEnabled(bool enabled);
    void setIsVisible(bool visible);
    void onContextDestroyed(QObject* context);
    void onMenuModelDestroyed(QObject* model);

private:
    void setHasMenu(bool hasMenu);
    void notifyTypeChange(int typeBefore);

    int m_layoutItemType = MenuBar::ItemType::EInvalid;
    int m_id = MenuBar::NoId;
    int m_appearance = Appearance::EEnabled;
    uint m_windowContext;
    uint m_visibilityContext = uint(MenuBar::WindowContext::EAllContexts);
    int m_context = MenuBar::Context::EInvalid;
    QString m_text;
    QString m_iconSource;
    bool m_separator = false;
    bool m_checkable = false;
    bool m_checked = false;
    bool m_enabled = true;
    bool m_visible = true;
    QKeySequence m_shortcut;
    QVariant m_data;
    Utils::AggregationEnabler* m_enabler;
    QPointer<Utils::Menu::MenuModel> m_menuModel;
    bool m_hasMenu = false;
    QHash<QObject*, QPointer<Utils::AggregationVoter>> m_voters;
};

} // namespace Menu
} // namespace Utils
