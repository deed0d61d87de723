/*
 * Builds and opens the pop-up menus for contacts, history, active communications, groups and
 * several buttons, and reports the user's choices as signals. Most show methods first call
 * setAcceptedActions to reset the core actions that the shared provider m_Provider offers. They
 * then point the provider at a source (the selected contacts, a group, the active communications
 * or a mixed composite), register the watcher enabler, and have ActionsHelper build the menu.
 * Finally they insert the handler's own entries and emit openMenu. Menus built here have no
 * parent. Four visibility flags are raised when their menu opens and lowered by its aboutToHide.
 */
#include "Utils/Menu/menu_handler.h"
#include "libqml/components/communications_window.h"
#include "Utils/communications_window_manager.h"
#include "Utils/communications_window_menu_actions.h"
#include "Utils/Menu/session_submenus.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_types.h"
#include "Utils/actions_helper.h"
#include "Utils/chat_room_actions.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Enabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Models/TimelineEntryVoiceMail.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>

#include <QAction>
#include <QMenu>
#include <QSet>

namespace Utils {

namespace {

using Orbic::Actions::Action;

// The built-in groups, listed in no group submenu.
bool isBuiltInGroup(int id)
{
    return id == ActionsHelper::KAllContactsGroupId || id == ActionsHelper::KFavoritesGroupId;
}

// A contact the user keeps in the contact list (not a temporary contact, a directory entry or the user's own).
bool isStoredContact(const Orbic::Contacts::IContact* contact)
{
    return contact && contact->isInContactList() && !contact->isDirectoryContact();
}

// The group ids every contact of the list belongs to, with the contacts' ids.
QSet<int> commonGroups(const QList<QObject*>& objects, QList<int>* ids)
{
    QSet<int> common;
    // `first` marks that `common` has no value yet; starting from an empty set would make every
    // intersection empty.
    bool first = true;
    for (QObject* object : objects) {
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(object);
        if (!contact)
            continue;
        // Ids are collected for every contact, including those after the intersection has become
        // empty.
        ids->append(contact->getId());
        QSet<int> groups;
        const QList<int> groupIds = contact->getGroupIds();
        for (int id : groupIds)
            groups.insert(id);
        if (first) {
            common = groups;
            first = false;
        } else if (!common.isEmpty()) {
            common.intersect(groups);
        }
    }
    return common;
}

// One entry per user's group: into `removeMenu` when every contact is in the group, else into `addMenu`.
void fillGroupMenus(const Orbic::Contacts::Contacts* store, const QSet<int>& common, QMenu* addMenu,
                    QMenu* removeMenu, const std::function<void(QAction*, bool)>& wire)
{
    // Null entries and the built-in groups are skipped. `wire` receives true for add entries and
    // false for remove entries, and connects them as the caller needs.
    const QList<Orbic::Contacts::GroupPtr> groups = store->getGroups();
    for (const Orbic::Contacts::GroupPtr& group : groups) {
        if (!group || isBuiltInGroup(group->getId()))
            continue;
        const bool member = common.contains(group->getId());
        QMenu* target = member ? removeMenu : addMenu;
        auto* entry = new QAction(group->getName(), target);
        // The group id travels in the action's data; addContactsToGroupTriggered and
        // removeContactsFromGroupTriggered read it back.
        entry->setData(group->getId());
        target->addAction(entry);
        wire(entry, !member);
    }
}

} // namespace

MenuHandler::MenuHandler(Orbic::Sessions::SessionManagerBase* sessionManager, Providers::Factory* factory,
                         Providers::MenuActionProvider* menuActionProvider, const Orbic::Configuration::Config* config,
                         Orbic::Actions::ActiveCommsSourceComposite* activeCommsSource,
                         Orbic::Actions::ContactSourceComposite* contactSource,
                         Utils::ChatRoomActions* chatRoomActions, Utils::CommunicationsWindowManager* windowManager,
                         QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_ProvidersFactory(factory)
    , m_Config(config)
    , m_ContactSource(contactSource)
    , m_ActiveCommsSource(activeCommsSource)
    , m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
    , m_ChatRoomActions(chatRoomActions)
    , m_MenuActionProvider(menuActionProvider)
    , m_WindowManager(windowManager)
{
    if (m_SessionManager) {
        m_Contacts = m_SessionManager->contactsManager();
        m_CommsSessionController = m_SessionManager->commsSessionController();
    }
    // Every core-action menu of the handler uses this one provider; each menu sets its source and accepted actions.
    if (m_ProvidersFactory)
        m_Provider = m_ProvidersFactory->createActionsProvider(this, true);
}

MenuHandler::~MenuHandler() = default;

void MenuHandler::setActionChecked(int menuActionId, bool checked)
{
    // An unknown id or a missing provider does nothing.
    QAction* action = m_MenuActionProvider ? m_MenuActionProvider->getAction(menuActionId) : nullptr;
    if (!action)
        return;
    // Made checkable first, because setChecked has no effect on a QAction that is not checkable.
    action->setCheckable(true);
    action->setChecked(checked);
}

bool MenuHandler::configFlag(int id) const
{
    // False when there is no configuration or when the value does not convert to true.
    return m_Config && m_Config->value(id).toBool();
}

// ---- the provider ---------------------------------------------------------------------------------------------

void MenuHandler::setAcceptedActions(bool forActiveComms)
{
    // Called before each menu so that the shared provider's list matches the menu about to open.
    // Active-communications menus add only StartSharing to the common list; all other menus add
    // the contact and history actions.
    if (!m_Provider)
        return;
    QList<Action::Id> ids = {Action::Call,        Action::Chat,        Action::VideoCall,   Action::ViewProfile,
                             Action::EditProfile, Action::AddContact,  Action::EndAllCalls, Action::EndAllChats,
                             Action::JoinRoom,    Action::Conference,  Action::Transfer};
    if (forActiveComms) {
        ids << Action::StartSharing;
    } else {
        ids << Action::CallFromPhone << Action::JoinHangout << Action::CopyPhoneNumber << Action::Email
            << Action::SetAsFavorite << Action::RemoveFromFavorites << Action::Subscribe << Action::Unsubscribe
            << Action::DeleteContact << Action::AnswerCall << Action::AnswerCallFromPhone;
    }
    m_Provider->setAcceptedActions(ids, false);
    // With Qt::UniqueConnection a repeated call connects nothing and returns an invalid
    // connection. The flag therefore keeps a later repeat from being logged as a failure; only a
    // failure before any success is logged.
    const bool connected = static_cast<bool>(
        connect(m_Provider, SIGNAL(actionTriggered(Orbic::Actions::ActionData&,Orbic::Actions::Source&)), this,
                SIGNAL(commActionTriggered(Orbic::Actions::ActionData&)), Qt::UniqueConnection));
    if (connected)
        m_CommActionConnected = true;
    else if (!m_CommActionConnected)
        APP_LOG(4) << "___uniq_conn3_chk___" << " failed";
}

void MenuHandler::registerWatcherEnabler()
{
    // Contact, group, search, busy-lamp and mixed menus register this enabler.
    // showActiveCommsPopupMenu unregisters it, so the next such menu registers it again.
    if (m_Provider && m_ProvidersFactory)
        m_Provider->registerActionEnabler(m_ProvidersFactory->getCommsSessionWatcherEnabler());
}

void MenuHandler::setVisibleProperty(bool& member, bool visible, void (MenuHandler::*changed)())
{
    // Assigns the value and emits through the member-function pointer. The signal is emitted even
    // when the value did not change.
    member = visible;
    emit(this->*changed)();
}

void MenuHandler::addMenuAboutToHide()
{
    // Connected to the add menu's aboutToHide in showAddMenu; the other three hide slots below
    // pair with their own show methods in the same way.
    setVisibleProperty(m_AddMenuVisible, false, &MenuHandler::addMenuVisibleChanged);
}

void MenuHandler::optionsMenuAboutToHide()
{
    setVisibleProperty(m_OptionsMenuVisible, false, &MenuHandler::optionsMenuVisibleChanged);
}

void MenuHandler::activeCommsMenuAboutToHide()
{
    setVisibleProperty(m_ActiveCommsMenuVisible, false, &MenuHandler::activeCommsMenuVisibleChanged);
}

void MenuHandler::popUpMenuAboutToHide()
{
    setVisibleProperty(m_PopUpMenuVisible, false, &MenuHandler::popUpMenuVisibleChanged);
}

// ---- the smaller menus ------------------------------------------------------------------------------------------

QAction* MenuHandler::createAddRoomAction(QMenu* menu)
{
    // No entry at all unless values 85 and 86 are both on; callers then add no separator either.
    if (!configFlag(85) || !configFlag(86))
        return nullptr;
    auto* addRoom = new QAction(tr("Add Room"), menu);
    bool chatAllowed = false;
    if (m_Provider) {
        // When the provider knows the Chat action, its enablers decide. Otherwise every registered
        // enabler must allow Chat, and an empty enabler list allows it.
        if (const Orbic::Actions::Action* chat = m_Provider->getActionById(Action::Chat)) {
            chatAllowed = chat->isEnabledByEnablers();
        } else {
            // Without a source that offers a chat, the enablers alone decide whether a new one may start.
            chatAllowed = true;
            const QList<Orbic::Actions::Enabler*> enablers = m_Provider->getActionEnablers();
            for (const Orbic::Actions::Enabler* enabler : enablers)
                chatAllowed = chatAllowed && enabler->enablesAction(Action::Chat);
        }
    }
    const Orbic::Sessions::SubSession* xmpp = m_SessionManager ? m_SessionManager->xmppSession() : nullptr;
    // The XMPP sub-session must also be connected. The state is read once, when the menu is built,
    // and is not updated while the menu is open.
    addRoom->setEnabled(chatAllowed && xmpp && xmpp->getState() == Orbic::Sessions::SubSession::Connected);
    if (m_CommsSessionController)
        CONNECT4(addRoom, SIGNAL(triggered()), m_CommsSessionController, SLOT(createChat()));
    return addRoom;
}

void MenuHandler::showAddMenu()
{
    // Resets the accepted actions, so getActionById below looks in the contact list, which
    // includes AddContact.
    setAcceptedActions(false);
    auto* menu = new QMenu();
    auto* addContact = new QAction(tr("Add Contact"), menu);
    CONNECT4(addContact, SIGNAL(triggered()), this, SIGNAL(addContactTriggered()));
    auto* addGroup = new QAction(tr("Add Group"), menu);
    CONNECT4(addGroup, SIGNAL(triggered()), this, SIGNAL(addGroupTriggered()));
    QAction* addRoom = createAddRoomAction(menu);
    menu->addAction(addContact);
    menu->addAction(addGroup);
    if (addRoom) {
        // The separator comes only with the room entry, so the menu never ends on a separator.
        menu->addSeparator();
        menu->addAction(addRoom);
    }
    // The Add button's menu has no source: the enablers decide whether contacts may be added now.
    bool allowed = false;
    if (m_Provider) {
        if (const Orbic::Actions::Action* add = m_Provider->getActionById(Action::AddContact)) {
            allowed = add->isEnabledByEnablers();
        } else {
            allowed = true;
            const QList<Orbic::Actions::Enabler*> enablers = m_Provider->getActionEnablers();
            for (const Orbic::Actions::Enabler* enabler : enablers)
                allowed = allowed && enabler->enablesAction(Action::AddContact);
        }
    }
    // Add Group is disabled together with Add Contact; Add Room keeps its own state.
    if (!allowed) {
        addContact->setEnabled(false);
        addGroup->setEnabled(false);
    }
    CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(addMenuAboutToHide()));
    // Raised before openMenu is emitted; addMenuAboutToHide lowers it when the menu hides.
    setVisibleProperty(m_AddMenuVisible, true, &MenuHandler::addMenuVisibleChanged);
    emit openMenu(menu);
}

void MenuHandler::showOptionsMenu()
{
    setAcceptedActions(false);
    // With no menu-action provider, openMenu receives null and the visibility flag stays false.
    QMenu* menu = m_MenuActionProvider ? m_MenuActionProvider->createOptionsMenu() : nullptr;
    if (menu)
        CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(optionsMenuAboutToHide()));
    setVisibleProperty(m_OptionsMenuVisible, menu != nullptr, &MenuHandler::optionsMenuVisibleChanged);
    emit openMenu(menu);
}

void MenuHandler::showContactsMenu()
{
    setAcceptedActions(false);
    // No visibility flag is kept for this menu.
    emit openMenu(m_MenuActionProvider ? m_MenuActionProvider->getSortContactsMenu(nullptr, nullptr) : nullptr);
}

void MenuHandler::showHistoryMenu()
{
    setAcceptedActions(false);
    auto* menu = new QMenu();
    // Only the calls entry is always present; the chats and voice-mail entries depend on values
    // 152 and 149.
    if (configFlag(152)) {
        QAction* chats = menu->addAction(tr("Mark Chats as Viewed"));
        CONNECT4(chats, SIGNAL(triggered()), this, SIGNAL(clearMissedChats()));
    }
    QAction* calls = menu->addAction(tr("Mark Calls as Viewed"));
    CONNECT4(calls, SIGNAL(triggered()), this, SIGNAL(clearMissedCalls()));
    if (configFlag(149)) {
        QAction* voiceMails = menu->addAction(tr("Mark Voicemails as Viewed"));
        CONNECT4(voiceMails, SIGNAL(triggered()), this, SIGNAL(clearUnreadVoiceMails()));
    }
    // With two or three entries, "Mark All as Viewed" and a separator go before the first one.
    // Example: chats and calls give All, separator, Chats, Calls. Calls alone give just Calls.
    if (menu->actions().size() > 1) {
        QAction* first = menu->actions().first();
        auto* all = new QAction(tr("Mark All as Viewed"), menu);
        CONNECT4(all, SIGNAL(triggered()), this, SIGNAL(clearMissedHistory()));
        menu->insertAction(first, all);
        menu->insertSeparator(first);
    }
    emit openMenu(menu);
}

void MenuHandler::openSearchFieldMenu()
{
    setAcceptedActions(false);
    if (m_Provider)
        m_Provider->setActionSource(m_ContactSource.data());
    registerWatcherEnabler();
    ActionsHelper helper(m_Contacts, m_ProvidersFactory);
    // Built with no marker; the text-field entries follow the provider's entries after a
    // separator.
    QMenu* menu = helper.createFilteredMenu(m_Provider, nullptr, ActionsHelper::SearchKind, nullptr);
    menu->addSeparator();
    menu->addActions(m_TextFieldActionsHandler->createActions(menu, false));
    emit openMenu(menu);
}

void MenuHandler::popupGroupMenu(QVariant v)
{
    auto* group = qobject_cast<Orbic::Contacts::IGroup*>(v.value<QObject*>());
    if (!group)
        return;
    // Suppressed groups get no menu, except Favorites.
    if (group->isSuppressed() && group->getId() != ActionsHelper::KFavoritesGroupId)
        return;
    setAcceptedActions(false);
    if (m_Provider)
        m_Provider->setActionSource(group);
    registerWatcherEnabler();
    ActionsHelper helper(m_Contacts, m_ProvidersFactory);
    emit openMenu(helper.createMenu(m_Provider));
}

void MenuHandler::showChatRoomMenu(QString roomJid, QString roomName)
{
    setAcceptedActions(false);
    if (!m_ChatRoomActions) {
        APP_LOG(3) << "The session has no chat rooms: no menu for " << roomJid;
        return;
    }
    emit openMenu(m_ChatRoomActions->createMenu(roomJid, roomName));
}

void MenuHandler::showExecutiveCallTransferMenu(Orbic::Controllers::CommunicationSession* session)
{
    // The transfer targets come from the session's communications window, as a flat list.
    QML::CommunicationsWindow* window = m_WindowManager ? m_WindowManager->findWindow(session) : nullptr;
    Actions::CommunicationsWindowMenuActions* actions = window ? window->menuActions() : nullptr;
    // Nothing opens when the session has no window or the window has no menu actions.
    if (!actions)
        return;
    auto* menu = new QMenu();
    menu->addActions(actions->getTransferConferenceActions(menu, session, 3, false));
    emit openMenu(menu);
}

bool MenuHandler::getButtonEnabled(int actionId)
{
    switch (actionId) {
    case 4: // the window's new transfer
        return configFlag(186);
    case 6: // the window's new conference
        return configFlag(187);
    case 7: // call park
        return configFlag(188);
    // Any other id is reported as disabled.
    default:
        return false;
    }
}

QObject* MenuHandler::getCommsWindowAction(Orbic::Controllers::CommunicationSession* sess, int actionId)
{
    // The call buttons of an active communication are its window's actions.
    QML::CommunicationsWindow* window = m_WindowManager ? m_WindowManager->findWindow(sess) : nullptr;
    Actions::CommunicationsWindowMenuActions* actions = window ? window->menuActions() : nullptr;
    // Null when the session has no window, the window has no menu actions, or the id is unknown to
    // them.
    return actions ? actions->getAction(actionId) : nullptr;
}

// ---- contacts and history ---------------------------------------------------------------------------------------

void MenuHandler::showPopupMenu(bool forHistoryEntry, bool newComms)
{
    APP_LOG(2) << "";
    // A contact selection made while active communications are also selected gets the mixed menu.
    // History entries never do.
    if (!forHistoryEntry && m_ContactSource && m_ActiveCommsSource && !m_ContactSource->getSources().isEmpty()
        && !m_ActiveCommsSource->getSources().isEmpty()) {
        showMixedPopupMenu();
        return;
    }
    setAcceptedActions(false);
    if (m_Provider)
        m_Provider->setActionSource(m_ContactSource.data());
    registerWatcherEnabler();

    // The group entries are inserted before this placeholder. Deleting it also removes it from any
    // widget it was added to, so it never shows.
    auto* marker = new QAction(nullptr);
    const int mode = forHistoryEntry ? ActionsHelper::HistoryKind : ActionsHelper::ContactsKind;
    ActionsHelper helper(m_Contacts, m_CommsSessionController, m_ProvidersFactory);
    QMenu* menu = helper.createFilteredMenu(m_Provider, marker, mode, nullptr);
    if (!forHistoryEntry)
        addContactGroupActions(m_Provider, menu, marker, mode);
    // Timeline entries go before the first action, or before the placeholder when the menu is
    // empty.
    QAction* anchor = menu->actions().isEmpty() ? marker : menu->actions().first();
    addCustomTimeLineActionsToMenu(m_Provider, menu, newComms, anchor);
    delete marker;

    CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(popUpMenuAboutToHide()));
    // A menu without entries is not shown: the button keeps its look.
    setVisibleProperty(m_PopUpMenuVisible, !menu->actions().isEmpty(), &MenuHandler::popUpMenuVisibleChanged);
    emit openMenu(menu);
}

void MenuHandler::addContactGroupActions(Orbic::Actions::Provider* provider, QMenu* menu, QAction* marker, int mode)
{
    auto* composite = provider ? qobject_cast<Orbic::Actions::ContactSourceComposite*>(provider->getActionSource())
                               : nullptr;
    // Needs a contact composite as the provider's source and a contact store; otherwise nothing is
    // added.
    if (!composite || m_Contacts.isNull())
        return;
    const QList<Orbic::Actions::Source*> items = composite->getSources();
    if (items.isEmpty())
        return;
    // A single selected contact gets the two group submenus, and only when it is a stored contact.
    if (items.size() == 1) {
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(items.first());
        if (isStoredContact(contact))
            addGroupMenusForContact(contact, menu, marker);
        return;
    }
    bool anyGroup = false;
    const QList<Orbic::Contacts::GroupPtr> groups = m_Contacts->getGroups();
    // Becomes true if any group exists besides the built-in ones.
    for (const Orbic::Contacts::GroupPtr& group : groups)
        anyGroup = anyGroup || (group && !isBuiltInGroup(group->getId()));
    QList<QObject*> sources;
    for (Orbic::Actions::Source* item : items) {
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(item);
        // One non-stored contact in the selection drops all group entries. Sources that are not
        // contacts pass through unchecked.
        if (contact && !isStoredContact(contact))
            return;
        sources.append(item);
    }
    // Without any user group nothing is added, not even Delete Contacts.
    if (anyGroup)
        addGroupActionsForContacts(sources, menu, marker, mode);
}

void MenuHandler::populateAddRemoveGroupMenus(const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                              Providers::Factory* factory, const QList<QObject*>& selected,
                                              QMenu* addMenu, QMenu* removeMenu)
{
    if (!addMenu || !removeMenu)
        return;
    QList<int> ids;
    const QSet<int> common = commonGroups(selected, &ids);
    // The store must exist and be writable, and the selection must hold at least one contact;
    // otherwise both menus stay empty.
    if (contacts && !contacts->isReadOnlyMode() && !ids.isEmpty()) {
        QList<int> idList = ids;
        fillGroupMenus(contacts.Ptr(), common, addMenu, removeMenu, [factory, idList](QAction* entry, bool add) {
            // Each entry carries the full list of selected ids in its CONTACT_ID property, next to
            // the group id in its data, before it is connected to the factory's slot.
            entry->setProperty("CONTACT_ID", QVariant::fromValue(idList));
            if (add)
                CONNECT4(entry, SIGNAL(triggered()), factory, SLOT(addToGroupTriggered()));
            else
                CONNECT4(entry, SIGNAL(triggered()), factory, SLOT(removeFromGroupTriggered()));
        });
    }
    // An empty submenu is disabled, not removed. Example: a contact already in every user group
    // gets an empty, disabled Add to Group.
    addMenu->setEnabled(!addMenu->actions().isEmpty());
    removeMenu->setEnabled(!removeMenu->actions().isEmpty());
}

void MenuHandler::addGroupMenusForContact(QObject* contact, QMenu* menu, QAction* marker)
{
    auto* add = new QMenu(tr("Add to Group"), menu);
    auto* remove = new QMenu(tr("Remove from Group"), menu);
    // The submenus are placed before the marker first; populateAddRemoveGroupMenus only fills and
    // enables them.
    menu->insertMenu(marker, add);
    menu->insertMenu(marker, remove);
    populateAddRemoveGroupMenus(m_Contacts, m_ProvidersFactory, {contact}, add, remove);
}

void MenuHandler::addGroupActionsForContacts(const QList<QObject*>& sources, QMenu* menu, QAction* marker, int mode)
{
    QList<int> ids;
    const QSet<int> common = commonGroups(sources, &ids);
    QList<QAction*> entries;
    // Called only after addContactGroupActions has checked m_Contacts.
    const bool readOnly = m_Contacts->isReadOnlyMode();
    if (!readOnly) {
        auto* add = new QMenu(tr("Add to Group"), menu);
        auto* remove = new QMenu(tr("Remove from Group"), menu);
        // These entries connect to the handler's own slots, which emit only the group id. The
        // selection is not stored on the entry.
        fillGroupMenus(m_Contacts.Ptr(), common, add, remove, [this](QAction* entry, bool toAdd) {
            if (toAdd)
                CONNECT4(entry, SIGNAL(triggered()), this, SLOT(addContactsToGroupTriggered()));
            else
                CONNECT4(entry, SIGNAL(triggered()), this, SLOT(removeContactsFromGroupTriggered()));
        });
        // menuAction() is the submenu's entry in the parent menu; disabling it greys out the
        // submenu when no group fits.
        add->menuAction()->setEnabled(!add->actions().isEmpty());
        remove->menuAction()->setEnabled(!remove->actions().isEmpty());
        entries << add->menuAction() << remove->menuAction();
    }
    // Added in read-only mode too, after the group submenus (when there are any) and before Delete
    // Contacts.
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    entries << separator;
    // History selections get no Delete Contacts entry; in read-only mode the entry is shown but
    // disabled.
    if (mode != ActionsHelper::HistoryKind) {
        auto* removeContacts = new QAction(tr("Delete Contacts"), menu);
        removeContacts->setEnabled(!readOnly);
        CONNECT4(removeContacts, SIGNAL(triggered()), this, SIGNAL(removeContactsTriggered()));
        entries << removeContacts;
    }
    // One call inserts everything, in list order, before the marker.
    menu->insertActions(marker, entries);
}

void MenuHandler::addContactsToGroupTriggered()
{
    // sender() is the triggering entry, whose data holds the group id set in fillGroupMenus. An
    // entry without data fails APP_ASSERT_RETURN, and nothing is emitted.
    auto* action = qobject_cast<QAction*>(sender());
    const QVariant data = action ? action->data() : QVariant();
    APP_ASSERT_RETURN(data.isValid());
    emit addContactsToGroup(data.toInt());
}

void MenuHandler::removeContactsFromGroupTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    const QVariant data = action ? action->data() : QVariant();
    APP_ASSERT_RETURN(data.isValid());
    emit removeContactsFromGroup(data.toInt());
}

void MenuHandler::addCustomTimeLineActionsToMenu(Orbic::Actions::Provider* provider, QMenu* menu, bool markViewed,
                                                 QAction* before)
{
    auto* composite = provider ? qobject_cast<Orbic::Actions::ContactSourceComposite*>(provider->getActionSource())
                               : nullptr;
    if (!composite)
        return;
    const QList<Orbic::Actions::Source*> items = composite->getSources();
    if (items.isEmpty())
        return;
    // The selection counts as voice mails when its first source is a voice-mail entry of type
    // VoiceMail.
    auto* voiceMail = qobject_cast<Orbic::Models::TimelineEntryVoiceMail*>(items.first());
    const bool voiceMails = voiceMail && voiceMail->getType() == Orbic::Models::TimelineEntry::VoiceMail;

    // A single voice mail gets one media entry: Open for a fax, Pause while playing, or Play
    // (disabled when no media player exists). Mark as New follows unless markViewed is set, then
    // Save As and Delete.
    if (voiceMails && items.size() == 1) {
        QList<QAction*> entries;
        if (voiceMail->getSubType() == Orbic::Models::TimelineEntry::Fax) {
            auto* open = new QAction(tr("Open"), menu);
            // Queued, so the slot runs from the event loop after the triggered signal has
            // returned.
            CONNECT5(open, SIGNAL(triggered()), voiceMail, SLOT(openFaxMessage()), Qt::QueuedConnection);
            entries << open;
        } else if (voiceMail->getMediaState() == Orbic::Models::TimelineEntryVoiceMail::MediaPlaying) {
            auto* pause = new QAction(tr("Pause"), menu);
            CONNECT4(pause, SIGNAL(triggered()), voiceMail, SLOT(pauseMedia()));
            entries << pause;
        } else {
            auto* play = new QAction(tr("Play"), menu);
            CONNECT4(play, SIGNAL(triggered()), voiceMail, SLOT(playMedia()));
            play->setEnabled(voiceMail->getMediaState() != Orbic::Models::TimelineEntryVoiceMail::MediaPlayerMissing);
            entries << play;
        }
        if (!markViewed) {
            auto* markNew = new QAction(tr("Mark as New"), menu);
            CONNECT4(markNew, SIGNAL(triggered()), voiceMail, SIGNAL(voiceMailUnRead()));
            entries << markNew;
        }
        auto* save = new QAction(tr("Save As..."), menu);
        CONNECT5(save, SIGNAL(triggered()), voiceMail, SLOT(saveMedia()), Qt::QueuedConnection);
        auto* remove = new QAction(tr("Delete"), menu);
        CONNECT4(remove, SIGNAL(triggered()), this, SIGNAL(deleteVoiceMails()));
        entries << save << remove;
        menu->insertActions(before, entries);
    } else if (voiceMails) {
        auto* viewed = new QAction(tr("Mark Selected Viewed"), menu);
        auto* markNew = new QAction(tr("Mark Selected New"), menu);
        auto* remove = new QAction(tr("Delete Selected"), menu);
        CONNECT4(remove, SIGNAL(triggered()), this, SIGNAL(deleteVoiceMails()));
        menu->insertActions(before, {viewed, markNew, remove});
        for (Orbic::Actions::Source* item : items) {
            if (!qobject_cast<Orbic::Models::TimelineEntry*>(item))
                continue;
            CONNECT4(viewed, SIGNAL(triggered()), item, SIGNAL(voiceMailRead()));
            CONNECT4(markNew, SIGNAL(triggered()), item, SIGNAL(voiceMailUnRead()));
        }
    }

    // Mark as Viewed is added when markViewed is set, for one voice mail or for any selection that
    // is not voice mails. Several voice mails already have their own entry.
    if (markViewed && !(voiceMails && items.size() > 1)) {
        auto* viewed = new QAction(tr("Mark as Viewed"), menu);
        const QList<QAction*> current = menu->actions();
        if (voiceMails) {
            // For a voice mail the entry goes second, after the media entry. value(1, nullptr)
            // yields null when there is only one action, and a null position appends.
            menu->insertAction(current.value(1, nullptr), viewed);
        } else {
            // Otherwise the entry goes first, followed by a separator; on an empty menu both are
            // appended.
            QAction* first = current.value(0, nullptr);
            menu->insertAction(first, viewed);
            menu->insertSeparator(first);
        }
        for (Orbic::Actions::Source* item : items) {
            auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(item);
            if (!entry)
                continue;
            // Each entry is connected by its kind. Timeline entries of other kinds stay
            // unconnected.
            if (voiceMails)
                CONNECT4(viewed, SIGNAL(triggered()), entry, SIGNAL(voiceMailRead()));
            else if (entry->getType() == Orbic::Models::TimelineEntry::Chat)
                CONNECT4(viewed, SIGNAL(triggered()), entry, SIGNAL(dismissUnreadMessages()));
            else if (entry->getType() == Orbic::Models::TimelineEntry::Call)
                CONNECT4(viewed, SIGNAL(triggered()), entry, SLOT(resetMissedCalls()));
        }
    }
    // Added even when none of the entries above were inserted.
    menu->insertSeparator(before);
}

void MenuHandler::showBlfContactMenu(QObject* contact)
{
    setAcceptedActions(false);
    // An object that is not a contact gives a null source.
    if (m_Provider)
        m_Provider->setActionSource(qobject_cast<Orbic::Contacts::IContact*>(contact));
    registerWatcherEnabler();
    if (m_Provider) {
        // From now on every action of the handler's provider also reaches the busy-lamp-field window.
        connect(m_Provider, SIGNAL(actionTriggered(Orbic::Actions::ActionData&,Orbic::Actions::Source&)), this,
                SIGNAL(menuActionTriggered(Orbic::Actions::ActionData&,Orbic::Actions::Source&)),
                Qt::UniqueConnection);
    }
    auto* marker = new QAction(nullptr);
    ActionsHelper helper(m_Contacts, m_CommsSessionController, m_ProvidersFactory);
    // Unlike showPopupMenu, no timeline entries are added and no visibility flag is raised.
    QMenu* menu = helper.createFilteredMenu(m_Provider, marker, ActionsHelper::BusyLampKind, nullptr);
    addContactGroupActions(m_Provider, menu, marker, ActionsHelper::BusyLampKind);
    delete marker;
    emit openMenu(menu);
}

void MenuHandler::showMixedPopupMenu()
{
    APP_LOG(2) << "";
    if (!m_ContactSource || !m_ActiveCommsSource)
        return;
    // A new composite over both selections is made for each menu, parented to the handler. It is
    // scheduled for deletion when the menu is destroyed.
    auto* mixed = new Orbic::Actions::MixedSourceComposite(m_Config, m_ContactSource, m_ActiveCommsSource, this);
    setAcceptedActions(false);
    if (m_Provider)
        m_Provider->setActionSource(mixed);
    registerWatcherEnabler();
    ActionsHelper helper(m_Contacts, m_CommsSessionController, m_ProvidersFactory);
    QMenu* menu = helper.createPlainMenu(m_Provider, ActionsHelper::MixedKind);
    // The menu closes if either selection's source is destroyed while it is open.
    CONNECT4(m_ContactSource.data(), SIGNAL(sourceDestroyed()), menu, SLOT(close()));
    CONNECT4(m_ActiveCommsSource.data(), SIGNAL(sourceDestroyed()), menu, SLOT(close()));
    CONNECT4(menu, SIGNAL(destroyed(QObject*)), mixed, SLOT(deleteLater()));
    emit openMenu(menu);
}

// ---- active communications, Vu Devo and the own contact -----------------------------------------------------------

QList<QAction*> MenuHandler::getSessionWindowActions(Orbic::Controllers::CommunicationSession* session, QMenu* menu,
                                                     bool moreButtonClicked)
{
    Q_UNUSED(moreButtonClicked)
    // The window entries (recording, park) belong to the session's communications window; the conference
    // submenus (transfer, conference, security, participants) are the session's own.
    if (!session)
        return QList<QAction*>();
    return SessionSubmenus::create(this, session, menu);
}

void MenuHandler::showActiveCommsPopupMenu(bool moreButtonClicked)
{
    APP_LOG(2) << "";
    // A row click while contacts are also selected gets the mixed menu. The More button always
    // gets the active-communications menu.
    if (!moreButtonClicked && m_ActiveCommsSource && m_ContactSource && !m_ActiveCommsSource->getSources().isEmpty()
        && !m_ContactSource->getSources().isEmpty()) {
        showMixedPopupMenu();
        return;
    }
    // true restricts the provider to the common list plus StartSharing.
    setAcceptedActions(true);
    if (m_Provider) {
        m_Provider->setActionSource(m_ActiveCommsSource.data());
        // The watcher enabler is removed for active communications; the next contact menu
        // registers it again.
        if (m_ProvidersFactory)
            m_Provider->unregisterActionEnabler(m_ProvidersFactory->getCommsSessionWatcherEnabler());
    }
    ActionsHelper helper(m_Contacts, m_CommsSessionController, m_ProvidersFactory);
    // Stays -1 unless the helper reports a separator position; the session entries then go at that
    // position.
    int separatorIndex = -1;
    QMenu* menu = helper.createFilteredMenu(m_Provider, nullptr, ActionsHelper::ActiveCommsKind, &separatorIndex);

    const QList<Orbic::Actions::Source*> sessions =
        m_ActiveCommsSource ? m_ActiveCommsSource->getSources() : QList<Orbic::Actions::Source*>();
    // Session entries are added only for exactly one active communication. With a known index they
    // go before the action at that index, behind a new separator; an index past the end appends.
    if (sessions.size() == 1) {
        auto* session = qobject_cast<Orbic::Controllers::CommunicationSession*>(sessions.first());
        const QList<QAction*> windowActions = getSessionWindowActions(session, menu, moreButtonClicked);
        if (separatorIndex == -1) {
            menu->addSeparator();
            menu->addActions(windowActions);
        } else {
            QAction* at = menu->actions().value(separatorIndex, nullptr);
            menu->insertSeparator(at);
            menu->insertActions(at, windowActions);
        }
        // The window's own entries (End, Hold, Mute, Open Window) come with the session's window.
    } else if (m_ActiveCommsSource) {
        // With zero or several sessions, the menu closes if the source goes away.
        CONNECT4(m_ActiveCommsSource.data(), SIGNAL(sourceDestroyed()), menu, SLOT(close()));
    }
    CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(activeCommsMenuAboutToHide()));
    // Raised even if the menu is empty, unlike the contact pop-up.
    setVisibleProperty(m_ActiveCommsMenuVisible, true, &MenuHandler::activeCommsMenuVisibleChanged);
    emit openMenu(menu);
}

void MenuHandler::showVuDevoMenu(bool forLeftPaneIcon)
{
    setAcceptedActions(false);
    auto* menu = new QMenu();
    // Every Vu Devo entry depends on value 84; without it the menu holds at most Add Room.
    if (configFlag(84)) {
        QAction* join = menu->addAction(tr("Join Vu Devo"));
        CONNECT4(join, SIGNAL(triggered()), this, SIGNAL(startVuDevo()));
        menu->addSeparator();
        QAction* copy = menu->addAction(tr("Copy Vu Devo Invitation"));
        CONNECT4(copy, SIGNAL(triggered()), this, SIGNAL(copyVuDevoInvitation()));
        QAction* email = menu->addAction(tr("Email Vu Devo Invitation"));
        CONNECT4(email, SIGNAL(triggered()), this, SIGNAL(emailVuDevoInvitation()));
        if (Orbic::Actions::EmailEnabler* mail =
                m_ProvidersFactory ? m_ProvidersFactory->getDefaultEmailAppEnabler() : nullptr) {
            // Email needs a default mail application. Without the email enabler the entry stays
            // enabled.
            email->setEnabled(mail->isDefaultMailAppSet());
        }
        if (m_SessionManager && m_SessionManager->guestHandler() && m_MenuActionProvider) {
            menu->addSeparator();
            // Guest-link entries need a guest handler; ids the provider does not know are skipped.
            for (int id : {Providers::CopyGuestJoinLink, Providers::ResetGuestJoinLink}) {
                if (QAction* guest = m_MenuActionProvider->getAction(id))
                    menu->addAction(guest);
            }
        }
        if (configFlag(108) && !configFlag(90) && !configFlag(83)) {
            menu->addSeparator();
            QAction* configure = menu->addAction(tr("Configure Vu Devo"));
            // A QPointer, so the lambda does nothing if the Preferences action is deleted before
            // Configure is clicked.
            QPointer<QAction> preferences =
                m_MenuActionProvider ? m_MenuActionProvider->getAction(Providers::Preferences) : nullptr;
            // The place in the preferences goes with this one request, so that a later plain Preferences opens
            // the page the user was on.
            connect(configure, &QAction::triggered, this, [preferences]() {
                if (!preferences)
                    return;
                preferences->setProperty("SettingsPageTypeProperty", int(Utils::Settings::SettingsPageType::Advanced));
                preferences->setProperty("SettingsSectionTypeProperty",
                                         int(Utils::Settings::SettingsSectionType::Credentials));
                preferences->setProperty("SettingsItemTextIdProperty",
                                         int(Utils::Settings::SettingsItemTextId::VuDevoDialInNumber));
                preferences->trigger();
            });
        }
    }
    // Add Room appears only for the left-pane icon, and only when createAddRoomAction returns an
    // entry.
    if (forLeftPaneIcon) {
        if (QAction* addRoom = createAddRoomAction(menu)) {
            menu->addSeparator();
            menu->addAction(addRoom);
        }
    }
    emit openMenu(menu);
}

void MenuHandler::showOwnContactMenu(bool showAvailabilityMenu)
{
    setAcceptedActions(false);
    auto* menu = new QMenu();
    PresenceHelper* presence = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr;
    // The presence helper's availability submenu is added only when requested and present.
    if (presence && showAvailabilityMenu && presence->getAvailabilityMenu()) {
        menu->addMenu(presence->getAvailabilityMenu());
        menu->addSeparator();
    }
    QAction* change = menu->addAction(tr("Change Profile Photo"));
    CONNECT4(change, SIGNAL(triggered()), this, SIGNAL(changeAvatarTriggered()));
    QAction* clear = menu->addAction(tr("Clear Profile Photo"));
    CONNECT4(clear, SIGNAL(triggered()), this, SIGNAL(clearAvatarTriggered()));
    const Orbic::Contacts::IContact* own = m_Contacts ? m_Contacts->getOwnContact() : nullptr;
    const Orbic::Presence::PresenceData* ownPresence = own ? own->getPresence() : nullptr;
    // The photo entries are disabled while the own presence reports offline. With no own contact
    // or no presence they stay enabled.
    if (ownPresence && !ownPresence->online()) {
        change->setEnabled(false);
        clear->setEnabled(false);
    }
    emit openMenu(menu);
}

} // namespace Utils
