#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Contacts {
class IGroup;
}
namespace Controllers {
class CommsSessionController;
}
} // namespace Orbic

namespace Providers {
class Factory;
}

namespace Utils {

// Turns the core library's actions into native actions and menus, with texts that follow whether the action's
// medium is already in use. It leaves out what makes no sense for the source (calling someone the user is already
// talking to, adding a person who is already a contact), gives actions with several numbers a submenu of those
// numbers, adds the edit, remove and move entries of a contact group, and assembles the filtered pop-up menus of
// the main window's lists.
//
// The kind of source a menu is built for: 2 contact lists, 4 history entries, 8 the busy-lamp field, 16 active
// communications (exactly 16: the texts that add a medium), 32 the search field, 18 contacts and communications
// together.
class ActionsHelper : public QObject
{
    Q_OBJECT

public:
    enum SourceKind {
        ContactsKind = 2,
        HistoryKind = 4,
        BusyLampKind = 8,
        ActiveCommsKind = 16,
        SearchKind = 32,
        MixedKind = 18
    };

    // The built-in groups: every contact, and the favourites.
    static constexpr int KAllContactsGroupId = 16777203;
    static constexpr int KFavoritesGroupId = 16777204;

    // Without a session controller the entries of people already in a call are not left out.
    ActionsHelper(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                  Orbic::Controllers::CommsSessionController* sessionController, Providers::Factory* factory);
    ActionsHelper(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, Providers::Factory* factory);
    ~ActionsHelper() override;

    // A native action linked to the core action, or null when the action is disabled or makes no sense for the
    // provider's source; `kind` as above.
    QAction* createAction(Orbic::Actions::Action* action, Orbic::Actions::Provider* provider, QObject* parent,
                          int kind);
    // The provider's action of the id as a native action linked to it (no suppression, no number submenu); null
    // when the provider does not offer it.
    QAction* createActionById(int actionId, Orbic::Actions::Provider* provider, QObject* parent, bool adding);

    // The translated text of a core action; `adding` asks for the forms that add a medium to a communication.
    static QString getActionText(int actionId, const Orbic::Actions::Provider* provider, bool adding);
    // Whether the action's medium is already in use in the source, when the source is a communication session:
    // a chat (3), a call (4), a call from the phone (5), a call with video (6), a web collaboration (7).
    static bool isMediaActive(int actionId, const QObject* source);
    // The same for the provider's source: a plain source, or a composite of exactly one communication session.
    static bool isMediaActiveForProvider(int actionId, const Orbic::Actions::Provider* provider);
    // Whether a call action (4, 5, 6) concerns someone the user is already in a one-to-one call with, or (for
    // communications) whose communication already has a call.
    bool hasActiveCall(int actionId, const QObject* source) const;

    // The label of a number ("Work", "Mobile", ...; with an "&" in front as its hot key when asked) with ": " and
    // the contact's number of that kind.
    static QString getActionDataText(const Orbic::Actions::ActionData& data, const QObject* contact, bool withHotkey);

    // The entries of a contact group: edit and remove (with the group's name when asked), and the moves its place
    // in the user's group order allows. The favourites have none, the group of all contacts no moves.
    QList<QAction*> createGroupActions(Orbic::Contacts::IGroup* group, QMenu* parent, bool withName);

    // New menus without parent; the caller owns them.
    // One entry per action of a contact list, then the entries of the group when the source is one.
    QMenu* createMenu(Orbic::Actions::Provider* provider);
    // The entries of a list kind: the communication entries, then (after one separator) the others, with `extra`
    // before "View Profile" (or at the end for contacts); `separatorIndex` (when it holds -1) learns where that
    // separator went.
    QMenu* createFilteredMenu(Orbic::Actions::Provider* provider, QAction* extra, int kind, int* separatorIndex);
    // One entry per action, unfiltered.
    QMenu* createPlainMenu(Orbic::Actions::Provider* provider, int kind);

private:
    // The contact the provider's source stands for: the source itself, or the one source of a composite (a
    // contact, a history entry's contact, a communication's contact); null otherwise.
    QObject* contactOfSource(const Orbic::Actions::Provider* provider) const;
    void attachNumberMenu(QAction* action, Orbic::Actions::Action* coreAction,
                          const Orbic::Actions::Provider* provider);

    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Orbic::Controllers::CommsSessionController> m_SessionController;
    Providers::Factory* m_Factory;
};

} // namespace Utils
