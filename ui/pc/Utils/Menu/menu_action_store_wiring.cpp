// Wiring the entries of a menu bar: what each does when chosen, who votes on it and what drives its check mark.

#include "Utils/Menu/menu_action_store.h"

#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/window/qml_window.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/functor.h"
#include "Utils/logging.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Contacts/BlfController.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/MediaEngine/IMediaHandlerAudio.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/SettingsValueBool.h>
#include <Orbic/VuDevo/Controller.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QWidget>
#include <QWindow>

namespace Utils {

namespace {
using ItemType = MenuBar::ItemType;
using ActionId = MenuBar::ActionId;

// The name of a history filter the main window shows (calls, chats, voice mails), carried by the entry.
const char* const KTimelineFilterType = "timelineFilterType";
// A marker property set on an EZoom entry once its functor exists. Wiring the same entry again
// then adds no second functor.
const char* const KFunctorSet = "functorSet";
} // namespace

void MenuActionStore::connectMenuItem(Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(item);
    // The entry's id is interpreted according to its layout type, so the same number means a
    // different action under each type.
    switch (item->getLayoutItemType()) {
    case ItemType::EOrbicAction:
        // Linked to its core action by the action handler of its context.
        break;
    case ItemType::EProviderAction:
        // Here the raw id is read as a provider menu action id.
        connectMenuItem(Providers::MenuActionId(item->getId()), item);
        break;
    case ItemType::EMenuBarAction:
        connectMenuItem(ActionId::Value(item->getId()), item);
        break;
    case ItemType::ECommsWindowAction:
        connectCommsWindowMenuItem(item->getId(), item);
        break;
    default:
        APP_LOG(4) << "invalid type: " << idText(item->getLayoutItemType());
        APP_CHECK(false);
        break;
    }
}

void MenuActionStore::connectMenuItem(Providers::MenuActionId id, Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(m_MenuActionProvider);
    QAction* action = m_MenuActionProvider->getAction(id);
    // When the provider has no such action, the entry is left unconnected and visible. For
    // comparison, an entry whose communications window lacks the action is hidden.
    if (!action)
        return;
    new Menu::MenuItemAdapter(item, action);
    // The guest links need the chat connection.
    if (id == Providers::CopyGuestJoinLink || id == Providers::ResetGuestJoinLink)
        connectSessionStateWatcher(SessionStateWatcherEnabler::XmppSubSession, item);
}

// This is a signal-to-signal connection. With the queued type used for Exit and SignOut, the
// action's receivers run from the event loop after the entry's triggered emission has returned.
void MenuActionStore::connectMenuItem(Menu::MenuItem* item, Providers::MenuActionId id, Qt::ConnectionType type)
{
    APP_ASSERT_RETURN(m_MenuActionProvider);
    // The action's receivers run as if it had been chosen; the action itself is not toggled.
    CONNECT5(item, SIGNAL(triggered()), m_MenuActionProvider->getAction(id), SIGNAL(triggered()), type);
}

// Creates a two-way binding: the check mark starts from the stored value, clicking writes the new
// state to the setting, and a change to the setting from elsewhere updates the check mark.
// defaultValue applies while nothing is stored under the key.
void MenuActionStore::connectMenuItem(Menu::MenuItem* menuItem, Orbic::Settings::SettingsType type,
                                      const QString& key, bool defaultValue)
{
    APP_ASSERT_RETURN(menuItem);
    auto* setting = new Orbic::Utils::SettingsValueBool(type, key, QVariant(defaultValue), menuItem);
    menuItem->setIsCheckable(true);
    menuItem->setIsChecked(setting->getValue());
    CONNECT4(menuItem, SIGNAL(triggered(bool)), setting, SLOT(setValue(bool)));
    CONNECT4(setting, SIGNAL(valueChanged(bool)), menuItem, SLOT(setIsChecked(bool)));
}

void MenuActionStore::connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem* item)
{
    // The range check relies on EQuit being the first value and EInvalid lying past the last one.
    // Any other id is logged and rejected before the entry itself is checked.
    if (id < ActionId::EQuit || id >= ActionId::EInvalid) {
        APP_LOG(4) << "invalid id: " << ActionId::toString(id);
        APP_CHECK(false);
        return;
    }
    APP_ASSERT_RETURN(item);
    AggregationEnabler* aggregator = item->getAggregator();

    switch (id) {
    // ---- file or application menu ----
    case ActionId::EQuit:
        connectMenuItem(item, Providers::Exit, Qt::QueuedConnection);
        break;
    case ActionId::ESignOut:
        connectMenuItem(item, Providers::SignOut, Qt::QueuedConnection);
        break;
    case ActionId::ESignIn:
        CONNECT4(item, SIGNAL(triggered()), getLoginWindow(), SLOT(signin()));
        break;
    case ActionId::ECancelSignIn:
        // Choosing the entry emits the login window's signoutClicked signal, just as the window's
        // own cancel control would.
        CONNECT4(item, SIGNAL(triggered()), getLoginWindow(), SIGNAL(signoutClicked()));
        break;

    // ---- edit menu ----
    case ActionId::ECut:
    case ActionId::ECopy:
    case ActionId::EPaste:
    case ActionId::ESelectAll:
        APP_ASSERT_BREAK(m_TextFieldActionsHandler);
        connectTextFieldAction(item, id);
        break;

    // ---- profile menu ----
    case ActionId::EDeleteContacts:
        CONNECT5(item, SIGNAL(triggered()), m_MenuHandler, SIGNAL(removeContactsTriggered()), Qt::QueuedConnection);
        break;

    // ---- calls menu ----
    case ActionId::EMuteMicrophone: {
        // The entry is made checkable before the asserts, so it is a check item even when there is
        // no call controller.
        item->setIsCheckable(true);
        APP_ASSERT_BREAK(m_SessionMgr);
        Orbic::MediaEngine::CallControllerBase* ctrl = m_SessionMgr->callController();
        APP_ASSERT_BREAK(ctrl);
        // triggered(bool) carries the new check state straight to the controller's mute setter.
        CONNECT4(item, SIGNAL(triggered(bool)), ctrl, SLOT(setInCallCallMute(bool)));
        // Enabled while a call is in progress; the check mark is the call's microphone state.
        auto* call = new Orbic::Utils::PropertyNotifier(ctrl, "inCallCallObject", QMetaType::QObjectStar, item);
        aggregator->setEnabled(call->getAsBool(), call);
        CONNECT4(call, SIGNAL(changed(bool)), aggregator, SLOT(setEnabled(bool)));
        auto* muted = new Orbic::Utils::PropertyNotifier(call, "microphoneMuted", QMetaType::Bool);
        item->setIsChecked(muted->getAsBool());
        CONNECT4(muted, SIGNAL(changed(bool)), item, SLOT(setIsChecked(bool)));
        break;
    }
    case ActionId::EVolumeUp:
        handleVolumeLevelMenuItem(item, true);
        break;
    case ActionId::EVolumeDown:
        handleVolumeLevelMenuItem(item, false);
        break;

    // ---- window entries ----
    case ActionId::EMinimize:
    case ActionId::EZoom:
    case ActionId::EClose:
    case ActionId::EAlwaysOnTop:
        connectWindowMenuItem(item, id);
        break;

    // ---- window menu ----
    case ActionId::EShowMainWindow: {
        // A window of its own (no main window yet) has nothing to show.
        QML::MainWindow* mainWindow = getMainWindow();
        APP_ASSERT_BREAK(mainWindow);
        // If the assert breaks, the entry stays unconnected.
        CONNECT4(item, SIGNAL(triggered()), mainWindow, SLOT(showAndActivate()));
        break;
    }
    case ActionId::EShowHidePresence:
        // The check mark follows a stored user setting, which defaults to checked when it has
        // never been written.
        connectMenuItem(item, Orbic::Settings::UserSettings, QStringLiteral("mainWindow/ownPresenceExpanded"), true);
        break;

    // ---- profile photo menu ----
    case ActionId::EChangeProfilePhoto:
        forwardToMenuHandler(item, SIGNAL(changeAvatarTriggered()));
        break;
    case ActionId::EClearProfilePhoto:
        forwardToMenuHandler(item, SIGNAL(clearAvatarTriggered()));
        break;

    // ---- conversations menu ----
    case ActionId::EOpenVuDevo:
        APP_ASSERT_BREAK(m_SessionMgr);
        CONNECT4(item, SIGNAL(triggered()), m_SessionMgr->vudevoController(), SLOT(startVuDevo()));
        break;

    // ---- the main window's views ----
    case ActionId::EOpenContacts:
        connectToMainWindow(item, SLOT(showContactList()));
        break;
    case ActionId::EOpenEnterpriseDirectory:
        connectToMainWindow(item, SLOT(showEnterpriseDirectory()));
        break;
    case ActionId::EMarkAllMessagesAsViewed: {
        QML::MainWindow* mainWindow = getMainWindow();
        APP_ASSERT_BREAK(mainWindow);
        // A session without history has nothing to mark.
        QAbstractItemModel* history = mainWindow->historyModel();
        APP_ASSERT_BREAK(history);
        CONNECT4(item, SIGNAL(triggered()), history, SLOT(clearMissedHistory()));
        break;
    }
    case ActionId::EShowDialpad:
        connectToMainWindow(item, SLOT(showDialpad()));
        break;
    case ActionId::EShowWebLinks:
        connectToMainWindow(item, SLOT(showWebLinks()));
        break;
    case ActionId::ERediVavezoded: {
        APP_ASSERT_BREAK(m_SessionMgr);
        QPointer<Orbic::Blf::BlfHolder> blf = m_SessionMgr->blfHolder();
        APP_ASSERT_BREAK(blf);
        CONNECT4(item, SIGNAL(triggered()), getMainWindow(), SLOT(showBlfWindow()));
        // The vote is cast only when a controller already exists. Otherwise there is no vote from
        // the holder until blfControllerAvailable fires.
        if (Orbic::Contacts::BlfController* controller = blf->blfController())
            aggregator->setEnabled(controller->isControllerReady(), blf.data());
        CONNECT4(blf.data(), SIGNAL(blfControllerAvailable(bool)), aggregator, SLOT(setEnabled(bool)));
        break;
    }

    // ---- history submenus ----
    case ActionId::EShowCalls:
        // The three history entries differ only in the filter number they carry; each reaches the
        // same showHistory slot.
        item->setProperty(KTimelineFilterType, 1);
        connectToMainWindow(item, SLOT(showHistory()));
        break;
    case ActionId::EShowChats:
        item->setProperty(KTimelineFilterType, 0);
        connectToMainWindow(item, SLOT(showHistory()));
        break;
    case ActionId::EShowVoiceMails:
        item->setProperty(KTimelineFilterType, 2);
        connectToMainWindow(item, SLOT(showHistory()));
        break;
    case ActionId::EMarkCallAsViewed:
    case ActionId::EMarkChatAsViewed:
    case ActionId::EMarkVoiceMailAsViewed: {
        QML::MainWindow* mainWindow = getMainWindow();
        APP_ASSERT_BREAK(mainWindow);
        QAbstractItemModel* history = mainWindow->historyModel();
        APP_ASSERT_BREAK(history);
        // One model serves all three entries, and the id picks which of its clear slots the entry
        // calls.
        const char* slot = id == ActionId::EMarkCallAsViewed   ? SLOT(clearMissedCalls())
                           : id == ActionId::EMarkChatAsViewed ? SLOT(clearMissedChatItems())
                                                               : SLOT(clearUnreadVoiceMails());
        CONNECT4(item, SIGNAL(triggered()), history, slot);
        break;
    }

    // ---- contacts menu ----
    case ActionId::ENewContact:
        APP_ASSERT_BREAK(m_MenuHandler);
        forwardToMenuHandler(item, SIGNAL(addContactTriggered()));
        // The entry is enabled by the shared watcher of XmppSubSession state, created on first
        // use.
        connectSessionStateWatcher(SessionStateWatcherEnabler::XmppSubSession, item);
        break;
    case ActionId::ENewGroup:
        APP_ASSERT_BREAK(m_MenuHandler);
        forwardToMenuHandler(item, SIGNAL(addGroupTriggered()));
        connectSessionStateWatcher(SessionStateWatcherEnabler::XmppSubSession, item);
        break;
    case ActionId::ESearchContacts:
        connectToMainWindow(item, SLOT(setSearchFieldFocused()));
        break;

    // ---- Vu Devo invitations ----
    case ActionId::ECopyVuDevoInvitation:
        APP_ASSERT_BREAK(m_MenuHandler);
        forwardToMenuHandler(item, SIGNAL(copyVuDevoInvitation()));
        break;
    case ActionId::EEmailVuDevoInvitation: {
        APP_ASSERT_BREAK(m_MenuHandler);
        forwardToMenuHandler(item, SIGNAL(emailVuDevoInvitation()));
        // Enabled while the system has a default mail program.
        Providers::Factory* factory = getProvidersFactory();
        // Without a factory or an enabler, no vote is cast and the entry's state rests on its
        // other votes.
        if (Orbic::Actions::EmailEnabler* enabler = factory ? factory->getDefaultEmailAppEnabler() : nullptr) {
            aggregator->setEnabled(enabler->isDefaultMailAppSet(), enabler);
            CONNECT4(enabler, SIGNAL(hasDefaultMailAppChanged(bool)), aggregator, SLOT(setEnabled(bool)));
        }
        break;
    }

    case ActionId::EMuteParticipant:
    case ActionId::EUnmuteParticipant:
    case ActionId::EDismissParticipant:
    case ActionId::EPromoteToModerator:
    case ActionId::EDemoteFromModerator:
    case ActionId::ELockAudioConference:
    case ActionId::EUnlockAudioConference:
    case ActionId::EDismissAllParticipants:
    case ActionId::EMuteAllParticipants:
    case ActionId::EUnmuteAllParticipants:
        // Each of these ids is wired by the participant code, which decides visibility from the
        // user's role.
        connectParticipantMenuItem(id, item);
        break;

    // ---- communication, sharing and participant entries of a communications window ----
    case ActionId::EShowInCallDialpad:
    case ActionId::EShowCommsWindow:
    case ActionId::EHideCommsWindow:
    case ActionId::EShowAllChatHistory:
    case ActionId::ESendFile:
    case ActionId::EStartShare:
    case ActionId::EPauseShare:
    case ActionId::EResumeShare:
    case ActionId::EStopShare:
    case ActionId::EStopParticipantShare:
    case ActionId::EShowAppWhenSharing:
    case ActionId::EAllowParticipantShare:
    case ActionId::EPrivateChat:
    case ActionId::ETransferToExecutive:
        // Each of these ids is wired by the communications-window code.
        connectCommunicationMenuItem(id, item);
        break;

    default:
        // The entries of the communications window, the contact card and the conference participants are
        // wired with those windows.
        APP_LOG(1) << "Not wired in this window: " << ActionId::toString(id);
        break;
    }
}

void MenuActionStore::connectToMainWindow(Menu::MenuItem* item, const char* slot)
{
    // The window is shown and brought forward first, then switched to the view.
    QML::MainWindow* mainWindow = getMainWindow();
    // Qt calls directly connected slots in the order they were connected, and that order is what
    // makes the window appear before its view changes.
    CONNECT4(item, SIGNAL(triggered()), mainWindow, SLOT(showAndActivate()));
    CONNECT4(item, SIGNAL(triggered()), mainWindow, slot);
}

void MenuActionStore::forwardToMenuHandler(Menu::MenuItem* item, const char* signal)
{
    CONNECT4(item, SIGNAL(triggered()), m_MenuHandler, signal);
}

// Returns false when there is no call controller or audio handler; the callers in this document
// ignore the result.
bool MenuActionStore::handleVolumeLevelMenuItem(Menu::MenuItem* item, bool up)
{
    APP_ASSERT_RETURN_VALUE(m_SessionMgr && m_SessionMgr->callController(), false);
    Orbic::MediaEngine::IMediaHandlerAudio* audioHandler = m_SessionMgr->callController()->GetMediaHandlerAudio();
    APP_ASSERT_RETURN_VALUE(audioHandler, false);

    // Disabled at the end of the scale, enabled again when the audio handler reports that it left the end.
    const int volume = audioHandler->getOutputVolume();
    // The vote is keyed by the audio handler. For example, at volume 100 the up entry starts
    // disabled, and at 50 both entries start enabled. A later volumeAtMaximum(true) calls
    // setDisabled(true), and volumeAtMaximum(false) enables the entry again.
    item->getAggregator()->setEnabled(up ? volume != 100 : volume != 0, audioHandler);
    CONNECT4(item, SIGNAL(triggered()), audioHandler, up ? SLOT(volumeUp()) : SLOT(volumeDown()));
    CONNECT4(audioHandler, up ? SIGNAL(volumeAtMaximum(bool)) : SIGNAL(volumeAtMinimum(bool)), item->getAggregator(),
             SLOT(setDisabled(bool)));
    return true;
}

// ---- edit entries -------------------------------------------------------------------------------------------------

void MenuActionStore::connectTextFieldAction(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    APP_ASSERT_RETURN(menuItem);
    AggregationEnabler* aggregator = menuItem->getAggregator();
    // The store casts a vote on whether any handler exists. The handler then adds its own vote for
    // the specific edit operation.
    aggregator->setEnabled(m_TextFieldActionsHandler != nullptr, this);
    if (!m_TextFieldActionsHandler)
        return;
    auto* handler = qobject_cast<TextFieldActionsHandler*>(m_TextFieldActionsHandler);
    APP_ASSERT_RETURN(handler);

    using Handler = TextFieldActionsHandler;
    // QOverload picks the one-argument setEnabled, because the aggregator also has
    // setEnabled(bool, voter).
    const auto enabledSlot = QOverload<bool>::of(&AggregationEnabler::setEnabled);
    switch (id) {
    case ActionId::ECut:
        aggregator->setEnabled(handler->canCut(), handler);
        // UniqueConnection keeps repeated wiring of the same entry from connecting the same pair
        // twice.
        connect(handler, &Handler::cutEnabled, aggregator, enabledSlot, Qt::UniqueConnection);
        connect(menuItem, &Menu::MenuItem::triggered, handler, &Handler::cut, Qt::UniqueConnection);
        break;
    case ActionId::ECopy:
        aggregator->setEnabled(handler->canCopy(), handler);
        connect(handler, &Handler::copyEnabled, aggregator, enabledSlot, Qt::UniqueConnection);
        connect(menuItem, &Menu::MenuItem::triggered, handler, &Handler::copy, Qt::UniqueConnection);
        break;
    case ActionId::EPaste:
        aggregator->setEnabled(handler->canPaste(), handler);
        connect(handler, &Handler::pasteEnabled, aggregator, enabledSlot, Qt::UniqueConnection);
        connect(menuItem, &Menu::MenuItem::triggered, handler, &Handler::paste, Qt::UniqueConnection);
        break;
    case ActionId::ESelectAll:
        aggregator->setEnabled(handler->canSelectAll(), handler);
        connect(handler, &Handler::selectAllEnabled, aggregator, enabledSlot, Qt::UniqueConnection);
        connect(menuItem, &Menu::MenuItem::triggered, handler, &Handler::selectAll, Qt::UniqueConnection);
        break;
    default:
        APP_LOG(4) << "invalid id: " << ActionId::toString(id);
        APP_CHECK(false);
        return;
    }
    // The list records each wired entry once, so disableTextFieldActions can reach it when the
    // handler goes away.
    if (!m_TextFieldItems.contains(menuItem))
        m_TextFieldItems.append(menuItem);
}

void MenuActionStore::disconnectTextFieldAction(Menu::MenuItem* menuItem, int id)
{
    // The same call serves every edit id, so the id is not needed.
    Q_UNUSED(id)
    if (!m_TextFieldActionsHandler)
        return;
    APP_ASSERT_RETURN(menuItem);
    // Removes the handler's vote, then drops the connections in both directions: handler to
    // aggregator and entry to handler.
    menuItem->getAggregator()->removeVoter(m_TextFieldActionsHandler);
    // QObject::disconnect returns false when there was nothing to disconnect, so a failure here
    // only means the entry was never wired to this handler.
    if (!m_TextFieldActionsHandler->disconnect(menuItem->getAggregator()))
        APP_LOG(4) << "m_TextFieldActionsHandler->disconnect( menuItem->getAggregator() ) failed";
    if (!menuItem->disconnect(m_TextFieldActionsHandler))
        APP_LOG(4) << "menuItem->disconnect( m_TextFieldActionsHandler ) failed";
    m_TextFieldItems.removeAll(menuItem);
}

void MenuActionStore::setTextFieldActionsHandler(QObject* handler)
{
    // Drops the old handler's connections to the store, including its destroyed notification,
    // before the handler is replaced.
    if (m_TextFieldActionsHandler)
        m_TextFieldActionsHandler->disconnect(this);
    m_TextFieldActionsHandler = handler;
    if (handler)
        CONNECT3(this, handler, SIGNAL(destroyed( QObject * )), SLOT(onTextFieldActionsHandlerDestroyed( QObject * )));
}

void MenuActionStore::onTextFieldActionsHandlerDestroyed(QObject* handler)
{
    // destroyed passes the dying object, and sender() is the fallback. Only the current handler
    // counts; a stale or unrelated object is ignored.
    QObject* gone = handler ? handler : sender();
    if (!gone || gone != m_TextFieldActionsHandler)
        return;
    setTextFieldActionsHandler(nullptr);
    disableTextFieldActions();
}

void MenuActionStore::disableTextFieldActions()
{
    // Without a handler the edit entries could not act: they must not look as if they could.
    for (const QPointer<Menu::MenuItem>& item : qAsConst(m_TextFieldItems)) {
        if (item)
            item->getAggregator()->setEnabled(false, this);
    }
    m_TextFieldItems.clear();
}

// ---- window entries -----------------------------------------------------------------------------------------------

void MenuActionStore::connectWindowMenuItem(Menu::MenuItem* item, MenuBar::ActionId::Value id)
{
    APP_ASSERT_RETURN(item);
    AggregationEnabler* aggregator = item->getAggregator();
    // The store votes on whether a window exists. EAlwaysOnTop goes on even without a window,
    // because its visibility still has to be decided.
    aggregator->setEnabled(m_Window != nullptr, this);
    if (!m_Window && id != ActionId::EAlwaysOnTop)
        return;

    switch (id) {
    case ActionId::EMinimize: {
        bool enabled = true;
        // For a widget the minimize button hint decides. Any other kind of window stays enabled.
        if (auto* widget = qobject_cast<QWidget*>(m_Window))
            enabled = widget->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
        aggregator->setEnabled(enabled, this);
        CONNECT4(item, SIGNAL(triggered()), m_Window, SLOT(showMinimized()));
        break;
    }
    case ActionId::EZoom: {
        // Returns here when the entry already has its zoom functor, so maximize is not toggled
        // twice per click.
        if (item->property(KFunctorSet).toBool())
            return;
        auto* zoom = new Functor(
            [this]() {
                // The lambda reads m_Window each time it runs, so it acts on the store's window at
                // the moment of the click.
                APP_ASSERT_RETURN(m_Window);
                if (auto* widget = qobject_cast<QWidget*>(m_Window)) {
                    if (widget->isMaximized())
                        widget->showNormal();
                    else
                        widget->showMaximized();
                } else if (auto* window = qobject_cast<QWindow*>(m_Window)) {
                    if (window->windowState() == Qt::WindowMaximized)
                        window->showNormal();
                    else
                        window->showMaximized();
                }
            },
            item);
        CONNECT4(item, SIGNAL(triggered()), zoom, SLOT(exec()));
        item->setProperty(KFunctorSet, true);
        break;
    }
    case ActionId::EClose:
        CONNECT4(item, SIGNAL(triggered()), m_Window, SLOT(close()));
        break;
    case ActionId::EAlwaysOnTop: {
        // Only the main window and the communications windows can stay on top.
        const bool shown = qobject_cast<QML::MainWindow*>(m_Window)
            || (m_Window && m_Window->inherits("QML::CommunicationsWindow"));
        item->setIsCheckable(true);
        aggregator->setVisible(shown, this);
        if (!shown)
            return;
        // The check mark is bound only when the window is a QML::Window. Otherwise the entry is
        // checkable but follows nothing.
        if (auto* window = qobject_cast<QML::Window*>(m_Window)) {
            item->setIsChecked(window->alwaysOnTop());
            CONNECT4(item, SIGNAL(triggered(bool)), window, SLOT(setAlwaysOnTop(bool)));
            CONNECT4(window, SIGNAL(alwaysOnTopChanged(bool)), item, SLOT(setIsChecked(bool)));
        }
        break;
    }
    default:
        APP_LOG(4) << "invalid id: " << ActionId::toString(id);
        APP_CHECK(false);
        break;
    }
}

void MenuActionStore::disconnectWindowMenuItem(Menu::MenuItem* menuItem, int id)
{
    if (!m_Window)
        return;
    APP_ASSERT_RETURN(menuItem);
    // Drops every connection from the entry to the window. For EAlwaysOnTop it also drops the
    // connection from the window's alwaysOnTopChanged to the entry.
    menuItem->disconnect(m_Window);
    if (id == ActionId::EAlwaysOnTop)
        m_Window->disconnect(menuItem);
}

// ---- session-state watchers ---------------------------------------------------------------------------------------

void MenuActionStore::connectSessionStateWatcher(SessionStateWatcherEnabler::Type type, Menu::MenuItem* menuItem)
{
    APP_ASSERT_RETURN(m_SessionMgr);
    APP_ASSERT_RETURN(menuItem);
    // There is one watcher per type, shared by every entry that asks for it and owned by the
    // store.
    SessionStateWatcherEnabler* watcher = m_SessionStateWatchers.value(type, nullptr);
    if (!watcher) {
        watcher = new SessionStateWatcherEnabler(m_SessionMgr, type, this);
        m_SessionStateWatchers.insert(type, watcher);
    }
    // The vote is keyed by the watcher and starts from its current state, because sessionEnabled
    // reports only later changes.
    menuItem->getAggregator()->setEnabled(watcher->isEnabled(), watcher);
    CONNECT4(watcher, SIGNAL(sessionEnabled(bool)), menuItem->getAggregator(), SLOT(setEnabled(bool)));
}

} // namespace Utils
