/*
 * Decides which contact-related menu entries of a store are bound, shown and enabled for the
 * current selection. A handler is given an action source: a contact, a timeline entry or a
 * composite of them. From it the handler derives the selected contacts and their context.
 * setUpMenuItems then binds core-action entries through connectMenuItem, evaluates the menu-bar
 * entries and rebuilds the add-to-group and remove-from-group submenus. A full pass runs on action
 * or language changes and a groups-only pass on group changes. SelectionActionsHandler follows the
 * active window's source, turns binding off while the active communication source has sources, and
 * publishes a text that names the selection.
 */
#include "Utils/Menu/contact_actions_handler.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/actions_helper.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"
#include "libqml/components/main_window.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Services/Xmpp/XmppJidValidator.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Utils {

namespace {

using Orbic::Actions::Action;
using ItemType = MenuBar::ItemType;

} // namespace

// ---- construction -------------------------------------------------------------------------------------------------

ContactActionsHandler::ContactActionsHandler(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent)
    : QObject(parent)
    , m_Store(store)
    , m_Layout(layout)
{
    // Without a store, both the contacts manager and the factory stay null, and only a log line
    // records it.
    m_ContactsManager = store ? store->getContactsManager() : Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>();
    if (m_ContactsManager.isNull())
        APP_LOG(4) << "!m_ContactsManager.isNull() failed. Continuing/breaking with failed assertion";
    m_ProvidersFactory = store ? store->getProvidersFactory() : nullptr;
    if (!m_ProvidersFactory)
        APP_LOG(4) << "m_ProvidersFactory failed. Continuing/breaking with failed assertion";

    // A provider brought by the store is reused as is. This handler then owns no provider, so
    // onSourceChanged has no effect on it.
    if (store && store->getActionsProvider()) {
        m_ActionsProvider = store->getActionsProvider();
        if (Orbic::Actions::Source* source = m_ActionsProvider->getActionSource())
            CONNECT4(source, SIGNAL(actionsChanged()), this, SLOT(onActionsChanged()));
        // Deferred to the event loop, so the first pass runs only after construction, including
        // any subclass constructor, has finished.
        QTimer::singleShot(0, this, &ContactActionsHandler::onActionsChanged);
    } else {
        APP_ASSERT_RETURN(m_ProvidersFactory);
        // Otherwise the handler builds its own provider and takes its first source from the menu
        // handler. It also follows contactAdded, since adding a contact can change the Add Contact
        // entry.
        m_OwnActionsProvider = m_ActionsProvider = m_ProvidersFactory->createActionsProvider(this, true);
        if (!m_ContactsManager.isNull()) {
            CONNECT4(m_ContactsManager.Ptr(),
                     SIGNAL(contactAdded(Orbic::Contacts::IContact&,const Orbic::Contacts::Sources::ISource*)), this,
                     SLOT(onActionsChanged()));
        }
        MenuHandler* menuHandler = store ? store->getMenuHandler() : nullptr;
        APP_ASSERT_RETURN(menuHandler);
        onSourceChanged(menuHandler->getContactSource());
    }
    if (m_ActionsProvider && !m_ActionsProvider->getActionSource())
        APP_LOG(4) << "m_ActionsProvider->getActionSource() failed. Continuing/breaking with failed assertion";
    registerForLanguageChanges();
}

ContactActionsHandler::ContactActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                             Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contactsManager,
                                             Providers::Factory* factory, QObject* source, QObject* parent)
    : QObject(parent)
    , m_Store(store)
    , m_Layout(layout)
    , m_ContactsManager(contactsManager)
    , m_ProvidersFactory(factory)
{
    // This constructor always creates its own provider. It follows group changes with groups-only
    // passes and provider row changes with full passes, and starts from the given source.
    if (m_ProvidersFactory)
        m_OwnActionsProvider = m_ActionsProvider = m_ProvidersFactory->createActionsProvider(this, true);
    else
        APP_LOG(4) << "m_ProvidersFactory failed. Continuing/breaking with failed assertion";
    if (!m_ActionsProvider)
        APP_LOG(4) << "m_ActionsProvider failed. Continuing/breaking with failed assertion";
    if (m_ContactsManager.isNull()) {
        APP_LOG(4) << "!m_ContactsManager.isNull() failed. Continuing/breaking with failed assertion";
    } else {
        Orbic::Contacts::Contacts* contacts = m_ContactsManager.Ptr();
        CONNECT4(contacts, SIGNAL(groupAdded( Orbic::Contacts::GroupPtr )), this, SLOT(onGroupsModified()));
        CONNECT4(contacts, SIGNAL(groupRemoved( Orbic::Contacts::GroupPtr )), this, SLOT(onGroupsModified()));
        CONNECT4(contacts, SIGNAL(groupModified()), this, SLOT(onGroupsModified()));
        CONNECT4(contacts, SIGNAL(readOnlyChanged(bool)), this, SLOT(onGroupsModified()));
    }
    if (m_ActionsProvider) {
        CONNECT4(m_ActionsProvider, SIGNAL(rowsInserted(QModelIndex,int,int)), this, SLOT(onActionsChanged()));
        CONNECT4(m_ActionsProvider, SIGNAL(rowsRemoved(QModelIndex,int,int)), this, SLOT(onActionsChanged()));
    }
    onSourceChanged(source);
    registerForLanguageChanges();
}

ContactActionsHandler::~ContactActionsHandler() = default;

void ContactActionsHandler::registerForLanguageChanges()
{
    // Only objects without a widget parent are registered; event then rebuilds on a language
    // change.
    if (!qobject_cast<QWidget*>(parent()))
        QObjectLanguageChange::registerObject(this);
}

// ---- the source -------------------------------------------------------------------------------------------------

void ContactActionsHandler::onSourceChanged(QObject* source)
{
    // Only a handler with its own provider can switch sources; the store-provider path returns
    // here.
    APP_ASSERT_RETURN(m_OwnActionsProvider);
    Orbic::Actions::Source* current = m_OwnActionsProvider->getActionSource();
    if (source == current)
        return;
    if (current)
        disconnect(current, SIGNAL(actionsChanged()), this, SLOT(onActionsChanged()));
    // An object that is not an action source is logged and clears the source.
    Orbic::Actions::Source* sourceObject = qobject_cast<Orbic::Actions::Source*>(source);
    if (static_cast<QObject*>(sourceObject) != source)
        APP_LOG(4) << "source == sourceObject failed";
    APP_ASSERT_RETURN(!m_ContactsManager.isNull());
    // The user's own contact is never the subject of these entries.
    if (sourceObject && sourceObject == m_ContactsManager->getOwnContact())
        return;
    m_OwnActionsProvider->setActionSource(sourceObject);
    if (sourceObject)
        CONNECT4(sourceObject, SIGNAL(actionsChanged()), this, SLOT(onActionsChanged()));
    // The rebuild is deferred to the event loop rather than run inside this call.
    QTimer::singleShot(0, this, &ContactActionsHandler::onActionsChanged);
}

QList<QObject*> ContactActionsHandler::getSources() const
{
    QList<QObject*> sources;
    APP_ASSERT_RETURN_VALUE(m_ActionsProvider, sources);
    Orbic::Actions::Source* source = m_ActionsProvider->getActionSource();
    // A composite is flattened into its sources, a single source is returned alone, and no source
    // gives an empty list.
    if (auto* composite = qobject_cast<Orbic::Actions::ContactSourceComposite*>(source)) {
        const QList<Orbic::Actions::Source*> items = composite->getSources();
        for (Orbic::Actions::Source* item : items)
            sources.append(item);
    } else if (source) {
        sources.append(source);
    }
    return sources;
}

ContactActionsHandler::Context ContactActionsHandler::contextOf(QObject* source)
{
    Context context;
    if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(source)) {
        context.contact = contact;
    } else if (auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(source)) {
        context.contact = entry->getContact();
        const Orbic::Services::Xmpp::XmppJidValidator validator;
        if (!validator.getRoomJidPart(entry->address(), Orbic::Services::Xmpp::XmppJidValidator::VuDevoRoom).isEmpty())
            context.type = 1;
        else if (!validator.getRoomJidPart(entry->address(), Orbic::Services::Xmpp::XmppJidValidator::GroupChatRoom)
                      .isEmpty())
            context.type = 2;
    }
    return context;
}

bool ContactActionsHandler::handleContext(const Context& context)
{
    // Null and already-selected contacts are refused, so each contact is counted once.
    // UniqueConnection keeps repeated passes from stacking connections.
    if (!context.contact || m_SelectedContacts.contains(context.contact))
        return false;
    m_SelectedContacts.append(context.contact);
    connect(context.contact, SIGNAL(destroyed(QObject*)), this, SLOT(onContactDestroyed(QObject*)),
            Qt::UniqueConnection);
    connect(context.contact, SIGNAL(groupIdsChanged()), this, SLOT(onGroupsModified()), Qt::UniqueConnection);
    return true;
}

void ContactActionsHandler::onContactDestroyed(QObject* contact)
{
    // Keeps a destroyed contact out of m_SelectedContacts, which every later check reads.
    m_SelectedContacts.removeAll(contact);
}

void ContactActionsHandler::onActionsChanged()
{
    setUpMenuItems(false);
}

void ContactActionsHandler::onGroupsModified()
{
    setUpMenuItems(true);
}

bool ContactActionsHandler::allListContacts() const
{
    // An empty selection never counts as list contacts, so the entries that need them stay hidden.
    if (m_SelectedContacts.isEmpty())
        return false;
    return std::all_of(m_SelectedContacts.cbegin(), m_SelectedContacts.cend(), [](QObject* object) {
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(object);
        return contact && contact->isValid() && !contact->isTemporary() && !contact->isDirectoryContact();
    });
}

bool ContactActionsHandler::allPlainContexts() const
{
    const QList<QObject*> sources = getSources();
    // With no sources, all_of is true, so an empty selection counts as plain.
    return std::all_of(sources.cbegin(), sources.cend(),
                       [](QObject* source) { return contextOf(source).type == 0; });
}

// ---- the entries ----------------------------------------------------------------------------------------------

void ContactActionsHandler::setUpMenuItems(bool groupsOnly)
{
    // A full pass rebuilds the selection from the sources. Contacts that dropped out lose every
    // connection to this handler, while the others keep theirs.
    if (!groupsOnly) {
        QList<QObject*> old = m_SelectedContacts;
        m_SelectedContacts.clear();
        const QList<QObject*> sources = getSources();
        for (QObject* source : sources) {
            const Context context = contextOf(source);
            old.removeAll(context.contact);
            handleContext(context);
        }
        for (QObject* contact : qAsConst(old)) {
            if (contact)
                disconnect(contact, nullptr, this, nullptr);
        }
    }
    APP_ASSERT_RETURN(m_Store);

    Menu::MenuItem* addMenuItem = nullptr;
    Menu::MenuItem* removeMenuItem = nullptr;
    const QList<MenuBarLayout::Item> items = m_Layout.getActionItems(true);
    for (const MenuBarLayout::Item& layoutItem : items) {
        Menu::MenuItem* item = nullptr;
        bool ok = false;
        switch (layoutItem.getType()) {
        case ItemType::EOrbicAction:
            // A groups-only pass skips both kinds of action entries and touches only the group
            // submenus.
            if (groupsOnly)
                continue;
            item = m_Store->getMenuItem(Action::Id(layoutItem.getId()));
            // When m_ItemsEnabled is false, connectMenuItem only cuts links and returns false, so
            // the entry ends up hidden and disabled.
            if (item)
                ok = connectMenuItem(item, layoutItem.getId(), m_ItemsEnabled);
            break;
        case ItemType::EMenuBarAction:
            if (groupsOnly)
                continue;
            switch (layoutItem.getId()) {
            case MenuBar::ActionId::EDeleteContacts:
                item = m_Store->getMenuItem(MenuBar::ActionId::EDeleteContacts);
                // Shown for two or more selected list contacts in plain contexts; a single contact
                // never shows it.
                ok = m_SelectedContacts.size() >= 2 && allListContacts() && allPlainContexts();
                break;
            case MenuBar::ActionId::EAddContact: {
                if (m_ContactsManager.isNull()) {
                    APP_LOG(4) << "m_ContactsManager.Ptr() failed. Continuing/breaking with failed assertion";
                    continue;
                }
                item = m_Store->getMenuItem(MenuBar::ActionId::EAddContact);
                // Shown only for exactly one selected contact that has no similar contact in the
                // manager.
                const auto* one = m_SelectedContacts.size() == 1
                    ? qobject_cast<const Orbic::Contacts::IContact*>(m_SelectedContacts.first())
                    : nullptr;
                if (one && !m_ContactsManager->getSimilarContact(one))
                    ok = connectMenuItem(item, Action::AddContact, m_ItemsEnabled);
                break;
            }
            case MenuBar::ActionId::EPrivateChat:
                item = m_Store->getMenuItem(MenuBar::ActionId::EPrivateChat);
                ok = connectMenuItem(item, Action::Chat, m_ItemsEnabled);
                break;
            // Unknown ids leave their entry untouched.
            default:
                APP_LOG(0) << "Unhandled id: " << layoutItem.getId();
                continue;
            }
            break;
        case ItemType::EMenu: {
            Menu::MenuItem* menu = m_Store->getMenuItem(MenuBar::MenuId::Value(layoutItem.getId()));
            if (!menu)
                continue;
            // Enabled follows m_ItemsEnabled. When disabled, the visibility is left as it was and
            // the submenu is not rebuilt.
            menu->getAggregator()->setEnabled(m_ItemsEnabled, this);
            if (!m_ItemsEnabled)
                continue;
            const bool visible = allListContacts() && allPlainContexts();
            menu->getAggregator()->setVisible(visible, this);
            if (!visible)
                continue;
            // Only the two group submenus are recorded, and both must be visible for the rebuild
            // below.
            if (layoutItem.getId() == MenuBar::MenuId::EAddToGroup)
                addMenuItem = menu;
            else if (layoutItem.getId() == MenuBar::MenuId::ERemoveFromGroup)
                removeMenuItem = menu;
            else
                APP_LOG(4) << "invalid id: " << layoutItem.getId();
            continue;
        }
        default:
            APP_LOG(4) << "invalid type: " << layoutItem.getType();
            continue;
        }
        // The same result drives both enabled and visible, so a core or menu-bar entry is either
        // shown and usable or hidden.
        if (item) {
            item->getAggregator()->setEnabled(ok, this);
            item->getAggregator()->setVisible(ok, this);
        }
    }

    APP_ASSERT_RETURN(!m_ContactsManager.isNull());
    APP_ASSERT_RETURN(m_ProvidersFactory);
    // Rebuilding needs both group submenus in this pass; otherwise their old contents stay.
    if (!addMenuItem || !removeMenuItem)
        return;
    QMenu* menus[2] = {nullptr, nullptr};
    Menu::MenuModel* models[2] = {nullptr, nullptr};
    Menu::MenuItem* owners[2] = {addMenuItem, removeMenuItem};
    for (int i = 0; i < 2; ++i) {
        // Each submenu model is cleared and paired with a hidden QMenu kept in its "QMenu"
        // property, which is created on first use.
        Menu::MenuModel* model = owners[i]->getCreateMenuModel(false);
        model->clear();
        auto* menu = qobject_cast<QMenu*>(model->property("QMenu").value<QObject*>());
        if (!menu) {
            // A hidden native menu the model mirrors; it goes with the model.
            menu = new QMenu();
            connect(model, &QObject::destroyed, menu, &QObject::deleteLater);
            model->setProperty("QMenu", QVariant::fromValue<QObject*>(menu));
        }
        menus[i] = menu;
        models[i] = model;
    }
    // The old actions of both menus are deleted later, not at once, before the menus are cleared
    // and refilled for the current selection.
    QList<QAction*> old = menus[1]->actions();
    old += menus[0]->actions();
    for (QAction* action : qAsConst(old))
        action->deleteLater();
    menus[0]->clear();
    menus[1]->clear();
    MenuHandler::populateAddRemoveGroupMenus(m_ContactsManager, m_ProvidersFactory, m_SelectedContacts, menus[0],
                                             menus[1]);
    // A new adapter is made for each model and its refilled menu.
    for (int i = 0; i < 2; ++i)
        new Menu::MenuItemAdapter(models[i], menus[i]);
}

bool ContactActionsHandler::connectMenuItem(Menu::MenuItem* item, int coreActionId, bool doConnect)
{
    // Excluded actions, set while a contact card window is active, report false, which hides their
    // entries.
    if (m_ExcludedActions.contains(coreActionId))
        return false;
    APP_ASSERT_RETURN_VALUE(item, false);
    APP_ASSERT_RETURN_VALUE(m_ActionsProvider, false);
    Orbic::Actions::Action* orbicAction = m_ActionsProvider->getActionById(Action::Id(coreActionId));
    if (!orbicAction)
        return false;
    // Earlier links are cut first, so that every rebuild can be repeated.
    disconnect(item, nullptr, orbicAction, nullptr);
    disconnect(orbicAction, nullptr, item, nullptr);
    disconnect(orbicAction, nullptr, item->getAggregator(), nullptr);
    // When binding is off, the links are cut and false is returned, leaving the entry hidden and
    // disabled in setUpMenuItems.
    if (!doConnect)
        return false;
    // Queued, so the action fires after the menu has finished handling the click.
    connect(item, SIGNAL(triggered()), orbicAction, SLOT(trigger()), Qt::QueuedConnection);
    item->getAggregator()->setEnabled(orbicAction->isEnabled(), orbicAction);
    CONNECT4(orbicAction, SIGNAL(enabled(bool)), item->getAggregator(), SLOT(setEnabled(bool)));

    const QList<Orbic::Actions::ActionData> subActions = orbicAction->getActionData().getSubActions();
    const QList<QObject*> sources = getSources();
    APP_LOG(0) << "sub-actions: " << subActions.size() << ", sources: " << sources.size();
    // A submenu of sub-actions is built only for exactly one source. With several sources or no
    // sub-actions, any submenu is removed and the entry triggers the action itself.
    if (sources.size() != 1 || subActions.isEmpty()) {
        item->setMenuModel(nullptr);
        return true;
    }
    Menu::MenuModel* model = item->getCreateMenuModel(false);
    const QObject* contact = contextOf(sources.first()).contact;
    for (int i = 0; i < subActions.size(); ++i) {
        // Existing sub-entries are reused by position and relinked. Each one stores its index in
        // SUBMENU_ACTION, and all of them trigger the same action.
        Menu::MenuItem* entry = model->getItemAt(i);
        const bool created = !entry;
        if (created)
            entry = model->createMenuItem(QString());
        disconnect(entry, nullptr, orbicAction, nullptr);
        connect(entry, SIGNAL(triggered()), orbicAction, SLOT(trigger()), Qt::QueuedConnection);
        // Only the first sub-entry takes the parent's shortcut.
        entry->setShortcut(i == 0 ? item->getShortcut(true) : QKeySequence());
        entry->setText(ActionsHelper::getActionDataText(subActions.at(i), contact, true));
        entry->setProperty("SUBMENU_ACTION", i);
        if (created)
            model->addMenuItem(entry, -1);
    }
    // Surplus rows are removed from the end; for example, 3 rows and 2 sub-actions remove row 2.
    while (model->rowCount() > subActions.size())
        model->removeMenuItem(model->rowCount() - 1);
    return true;
}

bool ContactActionsHandler::event(QEvent* event)
{
    // A language change re-runs a full pass, which re-reads every entry's text.
    if (event->type() == QEvent::LanguageChange)
        setUpMenuItems(false);
    return QObject::event(event);
}

// ---- SelectionActionsHandler ----------------------------------------------------------------------------------

SelectionActionsHandler::SelectionActionsHandler(MenuActionStore* store, const MenuBarLayout& layout, QObject* parent)
    : ContactActionsHandler(store, layout, parent)
{
    // Action changes of the active communication source also trigger a full pass, and
    // setUpMenuItems reads that source to set m_ItemsEnabled.
    if (MenuHandler* menuHandler = store ? store->getMenuHandler() : nullptr) {
        m_ActiveCommsSource = menuHandler->getActiveCommsSource();
        if (m_ActiveCommsSource)
            CONNECT4(m_ActiveCommsSource.data(), SIGNAL(actionsChanged()), this, SLOT(onActionsChanged()));
    }
    Menu::MenuItem* label = store ? store->getMenuItem(MenuBar::TextId::ESelectedContactName) : nullptr;
    if (!label)
        return;
    // The label is bound only when the layout has at least one selected-contact-name text item.
    if (m_Layout.countItems( ItemType::EText, MenuBar::TextId::ESelectedContactName ) <= 0) {
        APP_LOG(4) << "m_Layout.countItems( MenuBar::ItemType::EText, MenuBar::TextId::ESelectedContactName ) > 0"
                   << " failed. Returning from failed assertion";
        return;
    }
    // The label's text follows this handler's selectionAsString through a notifier and a setter
    // owned by the label.
    auto* text = new Orbic::Utils::PropertyNotifier(this, "selectionAsString", QMetaType::QString, label);
    new Orbic::Utils::PropertySetter(label, "text", text);
}

SelectionActionsHandler::~SelectionActionsHandler() = default;

void SelectionActionsHandler::setUpMenuItems(bool groupsOnly)
{
    // Binding is on only while the active communication source lists no sources. Without that
    // source, the flag keeps its value.
    if (m_ActiveCommsSource)
        m_ItemsEnabled = m_ActiveCommsSource->getSources().isEmpty();
    // The name notifiers are cleared so the selection pass can refill them.
    // selectionAsStringChanged is emitted after each full pass.
    if (!groupsOnly)
        m_NameNotifiers.clear();
    ContactActionsHandler::setUpMenuItems(groupsOnly);
    if (!groupsOnly)
        emit selectionAsStringChanged();
}

bool SelectionActionsHandler::handleContext(const Context& context)
{
    // For a newly taken contact, a notifier follows its name, tagged with the context type that
    // selectionAsString reads for a single selection.
    const bool taken = ContactActionsHandler::handleContext(context);
    if (!taken && context.contact)
        return false;
    QSharedPointer<Orbic::Utils::PropertyNotifier> name(
        new Orbic::Utils::PropertyNotifier(context.contact, "name", QMetaType::QString));
    name->setProperty("context", context.type);
    CONNECT4(name.data(), SIGNAL(changed( QString )), this, SIGNAL(selectionAsStringChanged()));
    m_NameNotifiers.append(name);
    return taken;
}

QString SelectionActionsHandler::selectionAsString() const
{
    // Kind is 0 when all contexts are plain and 3 otherwise; a single selection uses its own
    // context type instead.
    int kind = allPlainContexts() ? 0 : 3;
    if (m_NameNotifiers.size() == 1)
        kind = m_NameNotifiers.first()->property("context").toInt();
    QStringList names;
    // Kind 3 lists no names, so the text falls back to the no-selection message. Otherwise the
    // names are sorted and elided to 80 characters.
    if (kind != 3) {
        for (const QSharedPointer<Orbic::Utils::PropertyNotifier>& notifier : m_NameNotifiers)
            names.append(notifier->getAsString());
        std::sort(names.begin(), names.end());
    }
    QString text = tr("No contact(s) selected");
    if (!names.isEmpty())
        text = MenuActionStore::elideText(names.first(), 80, 0);
    // A single VuDevoRoom selection reads "<name>'s Room", or "Vu Devo" when the name is empty. A
    // group chat room always reads "Group Chat".
    if (kind == 1)
        return text.isEmpty() ? tr("Vu Devo") : tr("%1's Room").arg(text);
    if (kind == 2)
        return tr("Group Chat");
    // Example: names B and A sort to A, B and read "A and B"; four names read "A and 3 others".
    if (names.size() == 2)
        return tr("%1 and %2").arg(MenuActionStore::elideText(names.at(0), 80, 0),
                                   MenuActionStore::elideText(names.at(1), 80, 0));
    if (names.size() > 2)
        return tr("%1 and %2 others").arg(MenuActionStore::elideText(names.at(0), 80, 0)).arg(names.size() - 1);
    return text;
}

void SelectionActionsHandler::onWindowChanged(const QObject* window)
{
    // A message window keeps the current source and exclusions.
    if (qobject_cast<const Dialogs::MessageWindow*>(window))
        return;
    // Exclusions are reset on every other switch, so they apply only while a contact card is
    // active.
    m_ExcludedActions.clear();
    if (const auto* main = qobject_cast<const QML::MainWindow*>(window)) {
        onSourceChanged(main->getContactSourceComposite());
    } else if (window && window->inherits("QML::ContactCard")) {
        // On a contact card its own profile is shown already.
        m_ExcludedActions << Action::ViewProfile << Action::EditProfile << Action::AddContact;
        QObject* contact = window->property("contact").value<QObject*>();
        onSourceChanged(contact);
    } else {
        onSourceChanged(nullptr);
    }
}

bool SelectionActionsHandler::event(QEvent* event)
{
    // The text is re-announced, and the base class then runs a full pass, which announces it
    // again.
    if (event->type() == QEvent::LanguageChange)
        emit selectionAsStringChanged();
    return ContactActionsHandler::event(event);
}

} // namespace Utils
