// The entries of a communications window's menu bar: its own actions (which the entries mirror), the Communication
// menu's entries on the window and the session, and the Sharing menu.

#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communications_window_menu_actions.h"
#include "Utils/functor.h"
#include "Utils/logging.h"
#include "libqml/components/communications_window.h"

#include <Lattix/Bytes.h>
#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/GlintHandler.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAction>

namespace Utils {

namespace {
using ActionId = MenuBar::ActionId;
// The core action that sends a file.
const int KCoreSendFile = 10;
// The chat history shown from its beginning.
const int KHistoryAgeAll = 4;

// Connects the entry's signal to the receiver's method when the receiver exists and offers the method (a session
// without a share has no share to stop); otherwise the entry stays inert.
void connectIfOffered(QObject* item, const char* signal, QObject* receiver, const char* method)
{
    // The SIGNAL and SLOT macros put a one-character code in front of the name, so skipping that
    // character and normalizing gives the plain signature that indexOfMethod looks up.
    // indexOfMethod finds signals as well as slots, so a signal such as openFileSelectionDialog
    // can also be the target here.
    const QByteArray name = QMetaObject::normalizedSignature(method + 1);
    // A null receiver and a receiver whose meta-object lacks the method both end here with a log
    // line and no connection. Callers can therefore pass a pointer that may be null without
    // checking it first.
    if (!receiver || receiver->metaObject()->indexOfMethod(name.constData()) < 0) {
        APP_LOG(2) << "Not offered here: " << name.constData();
        return;
    }
    CONNECT4(item, signal, receiver, method);
}
} // namespace

// Yields null both when there is no window and when the store's window is of another type, because
// qobject_cast returns null on a mismatch. Callers either assert on the result or pass it to
// connectIfOffered, which accepts null.
QML::CommunicationsWindow* MenuActionStore::getCommsWindow() const
{
    return qobject_cast<QML::CommunicationsWindow*>(m_Window);
}

// actionType is the entry's raw id, read as an index into the window's own actions. When that
// action exists, the entry mirrors it through an adapter.
void MenuActionStore::connectCommsWindowMenuItem(int actionType, Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(m_CommsWindowMenuActions);
    APP_ASSERT_RETURN(item);
    QAction* action = m_CommsWindowMenuActions->getAction(actionType);
    if (!action) {
        // The window has no such action under this configuration.
        item->getAggregator()->setVisible(false, this);
        return;
    }
    // The store keeps no pointer to the adapter it creates here. From this point the adapter is
    // what links the entry to the window's action.
    new Menu::MenuItemAdapter(item, action);
}

// Each case connects the trigger first. Where the entry depends on state, a PropertyNotifier then
// casts an enabled or visible vote right away and keeps it current through changed(bool). Votes
// are keyed by the object passed as the second argument, so one entry can carry several
// independent votes, as EShowAllChatHistory does with the chat and its messages.
void MenuActionStore::connectCommunicationMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(item);
    AggregationEnabler* aggregator = item->getAggregator();
    QML::CommunicationsWindow* commsWin = getCommsWindow();
    // The session may be null. Cases that cannot work without it assert on m_Session, and the
    // others add their session-based vote only when it exists.
    Orbic::Controllers::CommunicationSession* session = m_Session;

    switch (id) {
    case ActionId::EShowInCallDialpad: {
        APP_ASSERT_BREAK(commsWin);
        // Shows the dial pad each time; it is hidden from the dial pad itself.
        auto* setter = new Orbic::Utils::PropertySetter(commsWin, "dialpadVisible", QVariant(true), true);
        // Because the setter is parented to the entry, it is deleted together with the entry.
        setter->setParent(item);
        CONNECT4(item, SIGNAL(triggered()), setter, SLOT(setProperty()));
        if (session) {
            auto* call = new Orbic::Utils::PropertyNotifier(session, "call", QMetaType::QObjectStar, item);
            // The vote is cast now from the current call, because changed(bool) only reports later
            // changes.
            aggregator->setEnabled(call->getAsBool(), call);
            CONNECT4(call, SIGNAL(changed(bool)), aggregator, SLOT(setEnabled(bool)));
        }
        break;
    }
    case ActionId::EShowCommsWindow:
        connectIfOffered(item, SIGNAL(triggered()), commsWin, SLOT(showAndActivate()));
        break;
    case ActionId::EHideCommsWindow:
        APP_ASSERT_BREAK(commsWin);
        CONNECT4(item, SIGNAL(triggered()), commsWin, SLOT(hide()));
        // The vote starts from the window's current visibility, because visibleChanged only
        // arrives on later changes.
        aggregator->setEnabled(commsWin->isVisible(), commsWin);
        CONNECT4(commsWin, SIGNAL(visibleChanged(bool)), aggregator, SLOT(setEnabled(bool)));
        break;
    case ActionId::EShowAllChatHistory: {
        APP_ASSERT_BREAK(commsWin);
        // The functor can run after the window has been destroyed. The lambda therefore holds a
        // QPointer, which becomes null on destruction, and tests it before calling.
        QPointer<QML::CommunicationsWindow> window(commsWin);
        auto* showAll = new Functor(
            [window]() {
                if (window)
                    window->setHistoryAgeSelected(KHistoryAgeAll);
            },
            item);
        CONNECT4(item, SIGNAL(triggered()), showAll, SLOT(exec()));
        // Both the active chat and its messages are needed.
        if (session) {
            auto* chat = new Orbic::Utils::PropertyNotifier(session, "chatActive", QMetaType::Bool, item);
            aggregator->setEnabled(chat->getAsBool(), chat);
            CONNECT4(chat, SIGNAL(changed(bool)), aggregator, SLOT(setEnabled(bool)));
        }
        // This vote is added even when there is no session. A window without a session still votes
        // through its message model alone.
        auto* messages = new Orbic::Utils::PropertyNotifier(commsWin, "messageModel", QMetaType::QObjectStar, item);
        aggregator->setEnabled(messages->getAsBool(), messages);
        CONNECT4(messages, SIGNAL(changed(bool)), aggregator, SLOT(setEnabled(bool)));
        break;
    }
    case ActionId::ESendFile: {
        // The window offers openFileSelectionDialog as a signal, so choosing the entry emits that
        // signal. The enabled state does not come from the window but from the core send-file
        // action below.
        connectIfOffered(item, SIGNAL(triggered()), commsWin, SIGNAL(openFileSelectionDialog()));
        APP_ASSERT_BREAK(m_ActionsProvider);
        // The core action is found by its numeric id. If the provider or the action is missing,
        // the entry keeps its trigger but gets no enabled vote.
        Orbic::Actions::Action* action = m_ActionsProvider->getActionById(Orbic::Actions::Action::Id(KCoreSendFile));
        APP_ASSERT_BREAK(action);
        aggregator->setEnabled(action->isEnabled(), action);
        CONNECT4(action, SIGNAL(enabled(bool)), aggregator, SLOT(setEnabled(bool)));
        break;
    }

    // ---- sharing menu ----
    case ActionId::EStartShare:
        APP_ASSERT_BREAK(m_Session);
        // Decided once: a session with a screen-sharing handler lets the user choose what to share.
        if (m_Session->getGlintHandler())
            connectIfOffered(item, SIGNAL(triggered()), commsWin, SLOT(openGlintTargetSelector()));
        else
            connectIfOffered(item, SIGNAL(triggered()), m_Session, SLOT(startWebCollab()));
        // When the session has a handler, the trigger goes to the window's target selector; if
        // there is no window, connectIfOffered leaves the entry inert.
        break;
    case ActionId::EPauseShare:
        APP_ASSERT_BREAK(m_Session);
        // Pause calls stopShare on the web collaboration object. If the session has none,
        // connectIfOffered receives null and the entry stays inert.
        connectIfOffered(item, SIGNAL(triggered()), m_Session->getWebCollab(), SLOT(stopShare()));
        break;
    case ActionId::EResumeShare:
        APP_ASSERT_BREAK(m_Session);
        // Unlike start, resume calls the handler's startShare directly and does not open the
        // selector. Without a handler it starts web collaboration again.
        if (Orbic::Controllers::GlintHandler* glint = m_Session->getGlintHandler())
            connectIfOffered(item, SIGNAL(triggered()), glint, SLOT(startShare()));
        else
            connectIfOffered(item, SIGNAL(triggered()), m_Session, SLOT(startWebCollab()));
        break;
    case ActionId::EStopShare:
    case ActionId::EStopParticipantShare:
        APP_ASSERT_BREAK(m_Session);
        // Both ids call stop() on the whole web collaboration, whereas pause only calls
        // stopShare().
        connectIfOffered(item, SIGNAL(triggered()), m_Session->getWebCollab(), SLOT(stop()));
        break;
    case ActionId::EShowAppWhenSharing: {
        // The entry is made checkable before the assert, so it shows as a check item even when
        // there is no session to drive it.
        item->setIsCheckable(true);
        APP_ASSERT_BREAK(m_Session);
        Orbic::Webcollab::WebcollabBase* webcollab = m_Session->getWebCollab();
        // triggered(bool) carries the new check state into setShareMireth. The notifier on the
        // next line feeds the property back into the check mark, so a change made elsewhere is
        // shown as well.
        connectIfOffered(item, SIGNAL(triggered(bool)), webcollab, SLOT(setShareMireth(bool)));
        auto* shown = new Orbic::Utils::PropertyNotifier(webcollab, "shareMireth", QMetaType::Bool, item);
        item->setIsChecked(shown->getAsBool());
        CONNECT4(shown, SIGNAL(changed(bool)), item, SLOT(setIsChecked(bool)));
        break;
    }
    case ActionId::EAllowParticipantShare: {
        item->setIsCheckable(true);
        APP_ASSERT_BREAK(m_Session);
        Orbic::Controllers::GlintHandler* glint = m_Session->getGlintHandler();
        // The handler is not asserted here. If it is null, connectIfOffered leaves the trigger
        // unconnected.
        connectIfOffered(item, SIGNAL(triggered(bool)), glint, SLOT(setEnabled(bool)));
        auto* allowed = new Orbic::Utils::PropertyNotifier(glint, "isParticipantShareEnabled", QMetaType::Bool, item);
        item->setIsChecked(allowed->getAsBool());
        CONNECT4(allowed, SIGNAL(changed(bool)), item, SLOT(setIsChecked(bool)));
        break;
    }

    // ---- transfer-to menu ----
    case ActionId::ETransferToExecutive:
        // This case is handled separately because it also needs the session manager, the session's
        // call and the contacts manager.
        connectTransferToExecutive(item);
        break;

    // ---- participant submenu ----
    case ActionId::EPrivateChat:
        // Shown in group sessions; the participants handler gives it its action.
        if (m_Session) {
            auto* group = new Orbic::Utils::PropertyNotifier(m_Session, "isGroup", QMetaType::Bool, item);
            // This entry votes on visibility rather than enablement. Without a session no vote is
            // cast at all.
            aggregator->setVisible(group->getAsBool(), group);
            CONNECT4(group, SIGNAL(changed(bool)), aggregator, SLOT(setVisible(bool)));
        }
        break;
    default:
        APP_LOG(4) << "invalid id: " << ActionId::toString(id);
        // Reaching this point means an id outside this switch was routed to it.
        APP_CHECK(false);
        break;
    }
}

// Two functors are created. The first performs the transfer when the entry is chosen, and the
// second keeps the entry's text pointing at the current executive's name.
void MenuActionStore::connectTransferToExecutive(Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(m_Session && m_SessionMgr);
    // A QPointer is used so that both lambdas see null if the controller is destroyed before they
    // run.
    QPointer<Orbic::Controllers::CommsSessionController> commsSessCtrl = m_SessionMgr->commsSessionController();
    APP_ASSERT_RETURN(commsSessCtrl);
    QPointer<Orbic::Controllers::CommunicationSession> session(m_Session);

    // Back to the executive the call was placed for: a call from the phone hands itself over.
    auto* push = new Functor(
        [session, commsSessCtrl]() {
            APP_ASSERT_RETURN(session && commsSessCtrl);
            // The call is read when the entry is chosen, not when it is wired, so the entry acts
            // on whatever call the session has at that moment.
            const Orbic::MediaEngine::Call call = session->getCall();
            APP_ASSERT_RETURN(call);
            if (call->getCallType() == Orbic::MediaEngine::CallBasePtr::Vexa)
                call->pushToExecutive();
            else
                commsSessCtrl->pushCallToExecutive();
        },
        item);
    CONNECT4(item, SIGNAL(triggered()), push, SLOT(exec()));

    // The entry reads the executive's name, whoever that is at the moment.
    auto* name = new Orbic::Utils::PropertyNotifier(nullptr, "name", QMetaType::QString, item);
    // The setter binds the entry's text to the name notifier. Which contact that notifier reads is
    // decided later by the follow functor.
    auto* setter = new Orbic::Utils::PropertySetter(item, "text", name);
    setter->setParent(item);
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts = getContactsManager();
    // The guard lets follow return quietly if the notifier is gone by the time the session reports
    // a call change.
    QPointer<Orbic::Utils::PropertyNotifier> guardedName(name);
    auto* follow = new Functor(
        [session, contacts, guardedName]() {
            if (!guardedName)
                return;
            APP_ASSERT_RETURN(session && !contacts.isNull());
            const Orbic::MediaEngine::Call call = session->getCall();
            Orbic::Contacts::IContact* executive = nullptr;
            // A contact is looked up only for an executive call that has an executive URI, using
            // the URI's user name. Otherwise executive stays null and the provider is cleared.
            if (call && call->isExecutiveCall() && call->getExecutiveUri())
                executive = contacts->getContactByUri(BTQS(call->getExecutiveUri()->Username()));
            guardedName->setProvider(executive);
        },
        item);
    // follow runs on every call change and once immediately, so the text is set before the first
    // change arrives.
    CONNECT4(m_Session, SIGNAL(callChanged()), follow, SLOT(exec()));
    follow->exec();
}

} // namespace Utils
