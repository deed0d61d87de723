/*
 * Holds one QAction per MenuActionId and arranges them into the desktop application and options
 * menus. At sign-in the caller runs updateSessionActions and updateContactListActions, which show
 * or hide commands according to the session's configuration and handlers. It then runs initialize,
 * which makes a core actions provider and hands it eight QActions paired with core actions. Texts
 * are recomputed after visibility changes, because the parked-call labels depend on which retrieve
 * entries are shown. The guest-link and call-centre entries then follow their handlers' signals.
 */
#include "menu_action_provider.h"

#include "Providers/factory.h"

#include <Orbic/Sessions/SessionManagerBase.h>

#include "application.h"
#include "Utils/logging.h"
#include "Utils/Menu/keyboard_shortcuts.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

#include <Orbic/Actions/Provider.h>
#include <Orbic/Controllers/GuestHandler.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Services/CallCenterAgentHandler.h>

#include <Orbic/Settings.h>

namespace Providers {

const QList<ApplicationShortcut>& applicationShortcuts()
{
    static const QList<ApplicationShortcut> shortcuts = {
        {Exit, Utils::KeyboardShortcuts::sQuit},
        {SignOut, Utils::KeyboardShortcuts::sSignOut},
        {Help, Utils::KeyboardShortcuts::sHelp},
    };
    return shortcuts;
}

QAction* MenuActionProvider::applicationAction(int id)
{
    Application* app = Application::instance();
    // Null when there is no application instance or it has no menu provider yet, so callers must
    // check the result.
    MenuActionProvider* provider = app ? app->getMenuActionProvider() : nullptr;
    return provider ? provider->getAction(id) : nullptr;
}

MenuActionProvider* MenuActionProvider::create(QObject* parent)
{
    // Always the desktop variant; the base class's menu factories return null.
    return new MenuActionProviderWin(parent);
}

MenuActionProvider::MenuActionProvider(QObject* parent)
    : Orbic::Actions::Source(parent)
    , m_AcceptedActions({Orbic::Actions::Action::RetrieveParkedCallHere, Orbic::Actions::Action::RetrieveParkedCallOnPhone,
                         Orbic::Actions::Action::PullCall, Orbic::Actions::Action::AddContact,
                         Orbic::Actions::Action::TestCall, Orbic::Actions::Action::CallCenter})
{
    // Every id from 0 to KLastActionId (22) gets an empty QAction owned by this object, so
    // getAction finds all enum values; the texts are set later by updateActionTexts.
    for (int id = 0; id <= KLastActionId; ++id)
        addAction(id, new QAction(this));
}

MenuActionProvider::~MenuActionProvider()
{
    // The keys are copied first because removeAction takes entries out of m_Actions, which must
    // not change while it is being iterated.
    const QList<int> ids = m_Actions.keys();
    for (int id : ids)
        removeAction(id);
    // The core provider was created with this object as owner in initialize; the QPointer gives
    // null if it is already gone, and deleting null does nothing.
    delete m_Provider.data();
}

QList<Orbic::Actions::ActionData> MenuActionProvider::getActions() const
{
    QList<Orbic::Actions::ActionData> actions;
    for (Orbic::Actions::Action::Id id : m_AcceptedActions)
        actions.append(Orbic::Actions::ActionData(id));
    return actions;
}

void MenuActionProvider::setVisible(int id, bool visible)
{
    if (QAction* action = getAction(id))
        action->setVisible(visible);
}

void MenuActionProvider::setActionEnabled(int id, bool enabled)
{
    if (QAction* action = getAction(id))
        action->setEnabled(enabled);
}

void MenuActionProvider::addAction(int id, QAction* action)
{
    // Replacing an id deletes the previous QAction first, so the map remains the single owner of
    // each action.
    removeAction(id);
    m_Actions.insert(id, action);
}

void MenuActionProvider::removeAction(int id)
{
    // take returns null for an unknown id, and deleting null does nothing.
    delete m_Actions.take(id);
}

QAction* MenuActionProvider::getAction(int id) const
{
    return m_Actions.value(id, nullptr);
}

QString MenuActionProvider::getActionText(int id) const
{
    switch (id) {
    case About:
        return tr("&About %1", "In File/ and application_name/ menus, %1 is the application name")
            .arg(QCoreApplication::applicationName());
    case Preferences:
        return tr("&Preferences...", "In File/ and application_name/ menus");
    case CallCenter:
        return tr("Call Ce&nter", "In Window/ menu");
    case IncomingCalls:
        return tr("Incoming Calls", "In Calls/ menu");
    case OutgoingCalls:
        return tr("Outgoing Calls", "In Calls/ menu");
    case OpenApplication:
        return tr("Open Application");
    case AddContact:
        return tr("Add Contact");
    case RetrieveParkedCallWithClient:
    // The two retrieve entries share one label unless both are visible, in which case they sit in
    // a submenu and name where the call goes. For example, with only the phone entry shown, both
    // read "&Retrieve Parked Call"; with both shown, they read "With <application name>" and "With
    // Phone".
    case RetrieveParkedCallWithPhone: {
        QAction* withClient = getAction(RetrieveParkedCallWithClient);
        QAction* withPhone = getAction(RetrieveParkedCallWithPhone);
        const bool both = withClient && withPhone && withClient->isVisible() && withPhone->isVisible();
        if (!both)
            return tr("&Retrieve Parked Call", "In Calls/ menu");
        if (id == RetrieveParkedCallWithClient)
            return tr("With %1", "In ../Retrieve Parked Call/ menu, %1 is the application name")
                .arg(QCoreApplication::applicationName());
        return tr("With Phone", "In ../Retrieve Parked Call/ menu");
    }
    case PullCall:
        return tr("&Pull Call", "In Calls/ menu");
    case SortByFirstName:
        return tr("Sort by First Name", "In Contacts/ menu");
    case SortByLastName:
        return tr("Sort by Last Name", "In Contacts/ menu");
    case ShowOfflineContacts:
        return tr("Show Offline Contacts", "In Contacts/ menu");
    case ShowProfilePhotos:
        return tr("Show Profile Photos", "In Contacts/ menu");
    case ShowStatus:
        return tr("Show Status", "In Contacts/ menu");
    case SignOut:
        return tr("&Sign Out");
    case Exit:
        return tr("Exit");
    case Help:
        return tr("&Help", "In Help/ menu");
    case UpdateEmergencyAddress:
        return tr("Update Emergency Address", "In File/ and application_name/ menus");
    case AlwaysOnTop:
        return tr("Always on Top");
    case CopyGuestJoinLink:
        return tr("Copy &Guest Join Link", "In ../Vu Devo Invitations/ menu");
    case ResetGuestJoinLink:
        return tr("&Reset Guest Join Link", "In ../Vu Devo Invitations/ menu");
    case TestCall:
        return tr("&Test Call", "In Calls/ menu");
    // Every enum value has a case, so this is reached only for ids added through addAction outside
    // the enum; they get an empty text.
    default:
        APP_LOG(4) << "no such action: " << id;
        return QString();
    }
}

void MenuActionProvider::updateActionTexts()
{
    // Recomputes every held action's text; the retrieve labels read the current visibility, so
    // this has to run after visibility changes.
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(getActionText(it.key()));
}

void MenuActionProvider::updateSessionActions(Orbic::Sessions::SessionManagerBase* session)
{
    if (!session)
        return;
    auto on = [session](int id) { return session->value(id).toBool(); };
    // Each flag is a session configuration value read as bool; an entry is shown only when all the
    // values it depends on are true, and both retrieve entries also need park.
    const bool calls = on(108);
    const bool park = on(103);
    setVisible(RetrieveParkedCallWithClient, calls && park);
    setVisible(RetrieveParkedCallWithPhone, on(431) && park);
    setVisible(PullCall, calls && on(102));
    setVisible(TestCall, calls && on(93));

    // The call centre only for an agent; the assignment may change during the session.
    setVisible(CallCenter, false);
    if (Orbic::Services::CallCenterAgentHandler* agent = session->callCenterAgentHandler()) {
        setVisible(CallCenter, agent->isServiceAssigned());
        // The connection keeps the entry in step with assignment changes after sign-in.
        CONNECT4(agent, SIGNAL(callCenterServiceAssigned(bool)), this, SLOT(showCallCenterAction(bool)));
    }

    Orbic::Controllers::GuestHandler* guests = session->guestHandler();
    // The guest entries are shown only when the session has a guest handler.
    setVisible(CopyGuestJoinLink, guests != nullptr);
    setVisible(ResetGuestJoinLink, guests != nullptr);
    setVisible(UpdateEmergencyAddress, on(463));
    if (guests) {
        CONNECT4(guests, SIGNAL(requestingInvitationData(const QString&)), this,
                 SLOT(waitForInvitation(const QString&)));
        CONNECT4(guests, SIGNAL(invitationGenerated(const QString&,const QString&)), this,
                 SLOT(invitationReady(const QString&,const QString&)));
        CONNECT4(guests, SIGNAL(resettingInvitation(const QString&)), this, SLOT(releaseCopyInvitation()));
        CONNECT4(guests, SIGNAL(enableFeatureActions(bool)), this, SLOT(enableGuestActions(bool)));
        // The guest entries start disabled until the handler emits enableFeatureActions(true).
        enableGuestActions(false);
    }
    // Runs last because the parked-call labels depend on the visibility set above.
    updateActionTexts();
}

void MenuActionProvider::updateContactListActions(Orbic::Sessions::SessionManagerBase* session)
{
    if (!session)
        return;
    // One configuration value governs all three display entries.
    const bool listOptions = session->value(404).toBool();
    for (int id : {ShowOfflineContacts, ShowProfilePhotos, ShowStatus}) {
        if (QAction* action = getAction(id))
            action->setVisible(listOptions);
    }
    // retranslate also decides the visibility of the two sort entries before refreshing the texts.
    retranslate();
}

void MenuActionProvider::initialize(Providers::Factory* factory)
{
    APP_ASSERT_RETURN(factory);
    // A later sign-in replaces the previous provider instead of keeping both.
    delete m_Provider.data();
    m_Provider = factory->createActionsProvider(this, true);
    APP_ASSERT_RETURN(m_Provider);
    m_Provider->setAcceptedActions(m_AcceptedActions, false);
    using Orbic::Actions::Action;
    // Pairs each menu id with the core action that carries it out; an id without a QAction is
    // skipped.
    const struct
    {
        int menuAction;
        Action::Id coreAction;
    } links[] = {{RetrieveParkedCallWithClient, Action::RetrieveParkedCallHere},
                 {RetrieveParkedCallWithPhone, Action::RetrieveParkedCallOnPhone},
                 {PullCall, Action::PullCall},
                 {AddContact, Action::AddContact},
                 {TestCall, Action::TestCall},
                 {CopyGuestJoinLink, Action::CopyGuestJoinLink},
                 {ResetGuestJoinLink, Action::ResetGuestJoinLink},
                 {CallCenter, Action::CallCenter}};
    for (const auto& link : links) {
        if (QAction* action = getAction(link.menuAction))
            m_Provider->linkQAction(action, link.coreAction);
    }
    // This object is registered as the source of the provider's actions.
    m_Provider->setActionSource(this);
    m_EmailEnabler = factory->getDefaultEmailAppEnabler();
}

Orbic::Actions::EmailEnabler* MenuActionProvider::getDefaultEmailAppEnabler() const
{
    return m_EmailEnabler;
}

void MenuActionProvider::addCallPullAndParkActions(QMenu* menu, QMenu* retrieveMenu)
{
    if (!menu)
        return;
    if (QAction* pull = getAction(PullCall)) {
        pull->setShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPullCall));
        menu->addAction(pull);
    }
    QAction* withClient = getAction(RetrieveParkedCallWithClient);
    QAction* withPhone = getAction(RetrieveParkedCallWithPhone);
    QMenu* target = menu;
    // The submenu is used only when both retrieve entries are visible; otherwise they go straight
    // into the menu.
    if (withClient && withPhone && withClient->isVisible() && withPhone->isVisible()) {
        if (retrieveMenu) {
            retrieveMenu->setTitle(tr("Retrieve Parked Call"));
            menu->addMenu(retrieveMenu);
            target = retrieveMenu;
        } else {
            target = menu->addMenu(tr("Retrieve Parked Call"));
        }
    }
    const QKeySequence retrieveKeys =
        Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sRetrieveParkedCall);
    // The retrieve key always goes to the client entry; the phone entry gets it only when the
    // client entry is missing or hidden. For example, with the client entry hidden and the phone
    // entry shown, the key triggers the phone retrieval.
    if (withClient) {
        withClient->setShortcut(retrieveKeys);
        target->addAction(withClient);
    }
    if (withPhone) {
        if (!withClient || !withClient->isVisible())
            withPhone->setShortcut(retrieveKeys);
        target->addAction(withPhone);
    }
    menu->addSeparator();
}

QMenu* MenuActionProvider::getSortContactsMenu(QMenu* menu, QWidget* parent)
{
    if (!menu) {
        menu = new QMenu(tr("Sort Contacts"), parent);
        // A menu made here without a parent deletes itself once hidden, so the caller must not
        // keep the pointer.
        if (!parent)
            CONNECT4(menu, SIGNAL(aboutToHide()), menu, SLOT(deleteLater()));
    }
    const Orbic::Settings settings(Orbic::Settings::UserSettings);
    const auto addCheckable = [menu](QAction* action, bool checked) {
        menu->addAction(action);
        action->setCheckable(true);
        action->setChecked(checked);
    };
    // A missing sort key sorts by last name.
    const bool byFirstName = settings.value(QStringLiteral("contactlist/sort")).toString() == QLatin1String("first name");
    // Exactly one sort entry is checked: "first name" checks the first, and any other stored value
    // checks the second.
    if (QAction* first = getAction(SortByFirstName))
        addCheckable(first, byFirstName);
    if (QAction* last = getAction(SortByLastName))
        addCheckable(last, !byFirstName);
    menu->addSeparator();
    if (QAction* offline = getAction(ShowOfflineContacts))
        addCheckable(offline, settings.value(QStringLiteral("contactlist/showOfflineContacts"), true).toBool());
    // The same default as the switch the entry drives: a fresh profile shows the photos, and so does the mark.
    if (QAction* photos = getAction(ShowProfilePhotos))
        addCheckable(photos, settings.value(QStringLiteral("contactlist/showProfilePhotos"), true).toBool());
    if (QAction* status = getAction(ShowStatus))
        addCheckable(status, settings.value(QStringLiteral("contactlist/showPresenceStatus"), false).toBool());
    return menu;
}

void MenuActionProvider::setSignedIn(bool)
{
}

void MenuActionProvider::retranslate()
{
    // The sort by first or last name means nothing while names sort by their reading aid.
    const bool furigana = Orbic::Models::Helper::furiganaSelected(QStringLiteral("en"));
    setVisible(SortByFirstName, !furigana);
    setVisible(SortByLastName, !furigana);
    updateActionTexts();
}

void MenuActionProvider::waitForInvitation(QString room)
{
    Q_UNUSED(room)
    setActionEnabled(CopyGuestJoinLink, false);
    // Re-enables the entry after 3000 ms even without an answer; releaseCopyInvitation does
    // nothing if invitationReady has already enabled it.
    QTimer::singleShot(3000, this, &MenuActionProvider::releaseCopyInvitation);
}

void MenuActionProvider::invitationReady(QString room, QString invitation)
{
    Q_UNUSED(room)
    Q_UNUSED(invitation)
    setActionEnabled(CopyGuestJoinLink, true);
}

void MenuActionProvider::releaseCopyInvitation()
{
    QAction* copy = getAction(CopyGuestJoinLink);
    // An already enabled entry means the invitation arrived, so nothing is logged.
    if (!copy || copy->isEnabled())
        return;
    APP_LOG(4) << "Server did not reply. Enable.";
    copy->setEnabled(true);
}

void MenuActionProvider::enableGuestActions(bool enabled)
{
    setActionEnabled(CopyGuestJoinLink, enabled);
    setActionEnabled(ResetGuestJoinLink, enabled);
}

void MenuActionProvider::showCallCenterAction(bool assigned)
{
    setVisible(CallCenter, assigned);
}

QMenu* MenuActionProvider::createApplicationMenu()
{
    // The base class offers no menus; MenuActionProviderWin overrides both.
    return nullptr;
}

QMenu* MenuActionProvider::createOptionsMenu()
{
    return nullptr;
}

MenuActionProviderWin::MenuActionProviderWin(QObject* parent)
    : MenuActionProvider(parent)
{
}

namespace {

// Adds the actions of the ids that exist, in order.
void addExisting(const MenuActionProvider* provider, QMenu* menu, std::initializer_list<int> ids)
{
    // Ids without an action are skipped, keeping the given order of the rest.
    for (int id : ids) {
        if (QAction* action = provider->getAction(id))
            menu->addAction(action);
    }
}

// The common end of both menus: settings and guest entries, about and help, sign out and exit.
void addCommonEnd(const MenuActionProvider* provider, QMenu* menu)
{
    addExisting(provider, menu, {IncomingCalls, OutgoingCalls, Preferences, CallCenter, UpdateEmergencyAddress});
    if (QAction* onTop = provider->getAction(AlwaysOnTop)) {
        menu->addSeparator();
        menu->addAction(onTop);
    }
    menu->addSeparator();
    addExisting(provider, menu, {About, Help});
    menu->addSeparator();
    addExisting(provider, menu, {SignOut, Exit});
}

} // namespace

QMenu* MenuActionProviderWin::createApplicationMenu()
{
    // The menu has no parent and deletes itself when hidden; the retrieve and sort submenus are
    // its children and go with it.
    auto* menu = new QMenu();
    auto* retrieve = new QMenu(menu);
    auto* sort = new QMenu(tr("Sort Contacts"), menu);
    addCallPullAndParkActions(menu, retrieve);
    getSortContactsMenu(sort, menu);
    // The sort submenu is added only when at least one of its actions exists.
    if (!sort->actions().isEmpty())
        menu->addMenu(sort);
    addCommonEnd(this, menu);
    CONNECT4(menu, SIGNAL(aboutToHide()), menu, SLOT(deleteLater()));
    return menu;
}

QMenu* MenuActionProviderWin::createOptionsMenu()
{
    auto* menu = new QMenu();
    addCallPullAndParkActions(menu, nullptr);
    // Here the sort submenu is created by getSortContactsMenu with this menu as parent.
    QMenu* sort = getSortContactsMenu(nullptr, menu);
    if (sort && !sort->actions().isEmpty()) {
        menu->addMenu(sort);
        menu->addSeparator();
    }
    // The test call appears only in the options menu.
    addExisting(this, menu, {TestCall});
    addCommonEnd(this, menu);
    // This menu is not connected to deleteLater, so the caller owns it.
    return menu;
}

} // namespace Providers
