#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace Orbic {
namespace Actions { class EmailEnabler; class Provider; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic

namespace Providers {
class Factory;

// The application's own commands, addressed everywhere by these ids.
enum MenuActionId {
    About = 0,
    Preferences = 1,
    CallCenter = 2,
    IncomingCalls = 3,
    OutgoingCalls = 4,
    OpenApplication = 5,
    AddContact = 6,
    RetrieveParkedCallWithClient = 7,
    RetrieveParkedCallWithPhone = 8,
    PullCall = 9,
    SortByFirstName = 10,
    SortByLastName = 11,
    ShowOfflineContacts = 12,
    ShowProfilePhotos = 13,
    ShowStatus = 14,
    SignOut = 15,
    Exit = 16,
    Help = 17,
    UpdateEmergencyAddress = 18,
    AlwaysOnTop = 19,
    CopyGuestJoinLink = 20,
    ResetGuestJoinLink = 21,
    TestCall = 22,
};

// The application's own keys (quit, sign out, help) and the command each triggers; every window installs them.
struct ApplicationShortcut
{
    int action;   // a MenuActionId
    int shortcut; // a Utils::KeyboardShortcuts::Shortcut
};
const QList<ApplicationShortcut>& applicationShortcuts();

// Holds one QAction per application command and keeps their translated texts. It is also a source of the core's
// actions: eight commands (parked calls, pulling a call, adding a contact, the test call, the guest links, the
// call centre) are carried out by the core's actions through a provider made at each sign-in.
class MenuActionProvider : public Orbic::Actions::Source
{
    Q_OBJECT

public:
    static const int KLastActionId = TestCall;
    static const int KSourceType = 9;

    // The platform's provider, with the application as parent.
    static MenuActionProvider* create(QObject* parent);
    // The running application's action of that id, or null (no application, or no such action).
    static QAction* applicationAction(int id);

    explicit MenuActionProvider(QObject* parent);
    ~MenuActionProvider() override;

    QAction* getAction(int id) const;
    QString getActionText(int id) const;
    void updateActionTexts();

    // At sign-in: which session-dependent actions the session's configuration offers.
    void updateSessionActions(Orbic::Sessions::SessionManagerBase* session);
    // At sign-in: the contact-list view actions.
    void updateContactListActions(Orbic::Sessions::SessionManagerBase* session);
    // At sign-in, after the two above: takes what the session's factory offers the actions.
    void initialize(Providers::Factory* factory);
    Orbic::Actions::EmailEnabler* getDefaultEmailAppEnabler() const;
    // The core provider of this source (null before the first sign-in).
    Orbic::Actions::Provider* getActionsProvider() const { return m_Provider.data(); }

    // One entry per core action the commands stand for, in the order 22, 23, 24, 17, 25, 32.
    QList<Orbic::Actions::ActionData> getActions() const override;
    int getSourceType() const override { return KSourceType; }

    // Adds Pull Call and the two ways of retrieving a parked call to the menu, the latter in `retrieveMenu` (or a
    // new "Retrieve Parked Call" submenu) when both are shown, then a separator.
    void addCallPullAndParkActions(QMenu* menu, QMenu* retrieveMenu);
    // Fills the menu (a new "Sort Contacts" menu owned by `parent` when none is given; without a parent it deletes
    // itself when it hides) with the sort and contact-list display actions, checked from the contact-list settings.
    QMenu* getSortContactsMenu(QMenu* menu, QWidget* parent);

    // The application menu and the options menu of the desktop build (new menus without parent); the base
    // offers none.
    virtual QMenu* createApplicationMenu();
    virtual QMenu* createOptionsMenu();

public slots:
    virtual void setSignedIn(bool signedIn);
    virtual void retranslate();

protected slots:
    // Copy Guest Join Link waits for the server's invitation; it comes back after the answer or after 3 s.
    void waitForInvitation(QString room);
    void invitationReady(QString room, QString invitation);
    void releaseCopyInvitation();
    void enableGuestActions(bool enabled);
    void showCallCenterAction(bool assigned);

protected:
    void addAction(int id, QAction* action);
    void removeAction(int id);

private:
    void setVisible(int id, bool visible);
    void setActionEnabled(int id, bool enabled);

    QMap<int, QAction*> m_Actions;
    QPointer<Orbic::Actions::Provider> m_Provider;
    QList<Orbic::Actions::Action::Id> m_AcceptedActions;
    Orbic::Actions::EmailEnabler* m_EmailEnabler = nullptr;
};

// The provider of the desktop build.
class MenuActionProviderWin : public MenuActionProvider
{
    Q_OBJECT

public:
    explicit MenuActionProviderWin(QObject* parent);

    QMenu* createApplicationMenu() override;
    QMenu* createOptionsMenu() override;
};

} // namespace Providers
