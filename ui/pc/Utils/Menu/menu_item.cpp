/*
 * Implements MenuItem, whose enabled and visible states are driven only by its own
 * AggregationEnabler: the constructor routes the enabler's visible and enabled signals into
 * private setters, and per-context voters and an attached submenu's voter vote into that enabler.
 * The type shown to QML is derived from three fields (submenu flag, separator flag, layout item
 * type). Every setter that touches one of them reads itemType() first and then calls
 * notifyTypeChange, so itemTypeChanged and the shortcut signals fire only on a real change.
 * setMenuModel moves the enabler from the old submenu's voter to the new one, and fromLayoutItem
 * configures a model-made item from a layout entry.
 */
#include "Utils/Menu/menu_item.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <QSet>

namespace Utils {
namespace Menu {

MenuItem::MenuItem(const QString& text, QObject* parent, uint windowContext)
    : QObject(parent)
    , m_windowContext(windowContext)
    , m_text(text)
    , m_enabler(new AggregationEnabler(this, true))
{
    connect(m_enabler, &AggregationEnabler::visible, this, &MenuItem::setIsVisible);
    connect(m_enabler, &AggregationEnabler::enabled, this, &MenuItem::setIsEnabled);
    // Being queued, each emission of deferredTrigger posts its own call, so two quick emissions
    // toggle a checkable item twice.
    connect(this, &MenuItem::deferredTrigger, this, &MenuItem::trigger, Qt::QueuedConnection);
}

MenuItem::MenuItem(QObject* parent, uint windowContext)
    : MenuItem(QString(), parent, windowContext)
{
}

MenuItem::~MenuItem()
{
    // Emitted first, while the object is still a full MenuItem, so a MenuModel can drop its rows;
    // QObject's destroyed signal only comes after this destructor body.
    emit aboutToBeDestroyed();
    // The enabler may still recompute while the children go; it must not call back into this item.
    disconnect(m_enabler, nullptr, this, nullptr);
    // Context voters are the enabler's children; their contexts need not tell this item any more.
    for (auto it = m_voters.constBegin(); it != m_voters.constEnd(); ++it) {
        if (it.key())
            disconnect(it.key(), &QObject::destroyed, this, &MenuItem::onContextDestroyed);
    }
}

MenuModel* MenuItem::getMenuModel() const
{
    return m_menuModel.data();
}

// The order decides mixed cases: an entry with a submenu that is also flagged as separator reports
// EMenu, and a separator whose layout type is EText reports ESeparator.
int MenuItem::itemType() const
{
    if (m_hasMenu)
        return ItemType::EMenu;
    if (m_separator)
        return ItemType::ESeparator;
    if (m_layoutItemType == MenuBar::ItemType::EText)
        return ItemType::ELabel;
    return ItemType::EPlain;
}

QKeySequence MenuItem::getShortcut(bool evenForSubmenu) const
{
    // For example, an entry with a submenu and shortcut Ctrl+G returns an empty sequence by
    // default, but Ctrl+G when evenForSubmenu is true.
    if (m_hasMenu && !evenForSubmenu)
        return QKeySequence();
    return m_shortcut;
}

QString MenuItem::getShortcutText(bool evenForSubmenu) const
{
    return getShortcut(evenForSubmenu).toString(QKeySequence::PortableText);
}

// Callers pass the type read before their change. For example, giving layout type EText to an item
// that already has a submenu leaves it EMenu and emits nothing.
void MenuItem::notifyTypeChange(int typeBefore)
{
    const int typeAfter = itemType();
    if (typeAfter == typeBefore)
        return;
    emit itemTypeChanged(typeAfter);
    // The exposed shortcut depends on the type.
    if (!m_shortcut.isEmpty()) {
        emit shortcutChanged(getShortcut(false));
        emit shortcutTextChanged(getShortcutText(false));
    }
}

void MenuItem::setLayoutItemType(int type)
{
    if (type == m_layoutItemType)
        return;
    const int before = itemType();
    m_layoutItemType = type;
    notifyTypeChange(before);
}

void MenuItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

void MenuItem::setIconSource(const QString& iconSource)
{
    if (iconSource == m_iconSource)
        return;
    m_iconSource = iconSource;
    emit iconSourceChanged(m_iconSource);
}

void MenuItem::setIsSeparator(bool separator)
{
    if (separator == m_separator)
        return;
    const int before = itemType();
    m_separator = separator;
    emit isSeparatorChanged(m_separator);
    notifyTypeChange(before);
}

void MenuItem::setHasMenu(bool hasMenu)
{
    if (hasMenu == m_hasMenu)
        return;
    const int before = itemType();
    m_hasMenu = hasMenu;
    notifyTypeChange(before);
}

void MenuItem::setIsCheckable(bool checkable)
{
    if (checkable == m_checkable)
        return;
    m_checkable = checkable;
    emit isCheckableChanged(m_checkable);
}

void MenuItem::setIsChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    emit isCheckedChanged(m_checked);
}

void MenuItem::setShortcut(const QKeySequence& sequence)
{
    if (sequence == m_shortcut)
        return;
    m_shortcut = sequence;
    // Labels, separators and submenu entries expose no shortcut: they store a new one silently.
    if (itemType() == ItemType::EPlain) {
        emit shortcutChanged(getShortcut(false));
        emit shortcutTextChanged(getShortcutText(false));
    }
}

// No property notifies data, so the value is stored without comparison or signal.
void MenuItem::setData(const QVariant& data)
{
    m_data = data;
}

// Reached through the enabler's enabled signal wired in the constructor; the same holds for
// setIsVisible with the visible signal.
void MenuItem::setIsEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit isEnabledChanged(m_enabled);
}

void MenuItem::setIsVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit isVisibleChanged(m_visible);
}

// The check state flips before the emission, so triggered carries the new state; a non-checkable
// item emits m_checked unchanged.
void MenuItem::trigger()
{
    if (m_checkable)
        setIsChecked(!m_checked);
    emit triggered(m_checked);
}

// A made model is a child of this item and takes the item's window context; with recreate, the old
// model goes through setMenuModel and is deleted later if the item owns it.
MenuModel* MenuItem::getCreateMenuModel(bool recreate)
{
    if (!m_menuModel || recreate)
        setMenuModel(new MenuModel(this, m_windowContext));
    return m_menuModel.data();
}

// setHasMenu runs before menuModelAboutToChange, so listeners already see the new item type. The
// appearance is read only here: EUntouched registers the enabler with both flags off, EEnabled
// with enabling only, EVisible with both. Changing the appearance later does not affect an already
// attached submenu.
void MenuItem::setMenuModel(MenuModel* model)
{
    MenuModel* oldModel = m_menuModel.data();
    if (model == oldModel)
        return;
    setHasMenu(model != nullptr);
    emit menuModelAboutToChange(oldModel, model);
    if (oldModel) {
        disconnect(oldModel, &QObject::destroyed, this, &MenuItem::onMenuModelDestroyed);
        oldModel->getVoter()->removeAggregator(m_enabler);
        // A model parented elsewhere is only detached; its owner keeps it.
        if (oldModel->parent() == this)
            oldModel->deleteLater();
    }
    m_menuModel = model;
    if (model) {
        connect(model, &QObject::destroyed, this, &MenuItem::onMenuModelDestroyed);
        model->getVoter()->addAggregator(m_enabler, m_appearance != Appearance::EUntouched,
                                         m_appearance == Appearance::EVisible);
    }
    emit menuModelChanged(model);
}

// By the time destroyed arrives, the guarded pointer may already read null, so a null current
// model counts as a match.
void MenuItem::onMenuModelDestroyed(QObject* model)
{
    // A submenu owned elsewhere went away: the entry has no submenu any more. Its voter's votes go with it.
    if (model != static_cast<QObject*>(m_menuModel.data()) && !m_menuModel.isNull())
        return;
    m_menuModel = nullptr;
    setHasMenu(false);
    emit menuModelChanged(nullptr);
}

// Voters are children of the enabler, so they die with the item. If a voter was deleted by other
// means, the guarded pointer reads null and a new one is made for the same context;
// UniqueConnection keeps a single destroyed connection per context.
AggregationVoter* MenuItem::getCreateVoter(QObject* context)
{
    APP_ASSERT_RETURN_VALUE(context, nullptr);
    AggregationVoter* voter = m_voters.value(context).data();
    if (voter)
        return voter;
    voter = new AggregationVoter(m_enabler);
    m_voters.insert(context, voter);
    connect(context, &QObject::destroyed, this, &MenuItem::onContextDestroyed, Qt::UniqueConnection);
    return voter;
}

// take also removes the hash entry; deleting a voter that is already gone is a no-op on null.
void MenuItem::onContextDestroyed(QObject* context)
{
    // The vote of a context lives only as long as the context: its voter goes, and the enabler drops its votes.
    QPointer<AggregationVoter> voter = m_voters.take(context);
    delete voter.data();
}

// Only the ten listed top-level and grouping menus leave their entry untouched. For example,
// EVoiceMail (67) or any action id falls to the default and gets EVisible.
int MenuItem::appearanceForId(int id)
{
    switch (id) {
    case MenuBar::MenuId::EFileOrAppName:
    case MenuBar::MenuId::EEdit:
    case MenuBar::MenuId::EContacts:
    case MenuBar::MenuId::ECalls:
    case MenuBar::MenuId::EConversations:
    case MenuBar::MenuId::EWindow:
    case MenuBar::MenuId::EHelp:
    case MenuBar::MenuId::ECommunication:
    case MenuBar::MenuId::EContact:
    case MenuBar::MenuId::ECallSecurity:
        return Appearance::EUntouched;
    case MenuBar::MenuId::EGroups:
    case MenuBar::MenuId::ESharing:
    case MenuBar::MenuId::EAddToGroup:
    case MenuBar::MenuId::ERemoveFromGroup:
        return Appearance::EEnabled;
    default:
        return Appearance::EVisible;
    }
}

// Order matters here. The layout type is set before the shortcut, so an EText entry is already
// ELabel and emits no shortcut signals. The appearance is set before getCreateMenuModel, because
// attaching the submenu reads it. The item is a child of the model but not yet in its rows.
MenuItem* MenuItem::fromLayoutItem(const LayoutItemData& item, MenuModel* model)
{
    static const QSet<int> unallowedTypes{MenuBar::ItemType::EActionGroup, MenuBar::ItemType::ELayout,
                                          MenuBar::ItemType::EInvalid};
    APP_ASSERT_RETURN_VALUE(!unallowedTypes.contains( item.getType() ), nullptr);
    APP_ASSERT_RETURN_VALUE(model, nullptr);

    MenuItem* menuItem = model->createMenuItem(QString());
    menuItem->setLayoutItemType(item.getType());
    menuItem->setId(item.getId());
    menuItem->setVisibilityContext(item.getVisibilityContext());
    menuItem->setContext(item.getContext());
    menuItem->setShortcut(KeyboardShortcuts::getShortcut(item.getShortcutId()));
    menuItem->setIsSeparator(item.getType() == MenuBar::ItemType::ESeparator);
    menuItem->setAppearance(appearanceForId(item.getId()));
    if (item.getType() == MenuBar::ItemType::EMenu)
        menuItem->getCreateMenuModel(false);
    else if (item.getType() == MenuBar::ItemType::EText)
        menuItem->getAggregator()->setEnabled(false, menuItem); // a label is never enabled
    return menuItem;
}

} // namespace Menu
} // namespace Utils
