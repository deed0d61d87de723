#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Utils {
class PropertyNotifier;
}
namespace Controllers {
class CommunicationSession;
}
} // namespace Orbic

namespace Providers {
class Factory;
}

namespace Utils {

class MenuActionStore;
namespace Menu {
class MenuItem;
}

// Keeps the entries of a nested layout (the contact actions of a selection, a contact card, a communication's
// contact, a participant, the voice-mail number) bound to the core's actions of the current action source: each
// core-action entry is linked to the provider's action of its id (shown exactly when the source offers it, enabled
// when the action is), an action with several numbers becomes a submenu of the numbers, "Delete Contacts", "Add
// Contact" and "Private Chat" follow their own rules, and the "Add to Group" and "Remove from Group" submenus list
// the groups. Everything is rebuilt when the source, its actions, the groups or the language change.
class ContactActionsHandler : public QObject
{
    Q_OBJECT

public:
    // A contact (type 0: a plain contact, 1: a history entry of a personal conference room, 2: of a group chat room).
    struct Context
    {
        QObject* contact = nullptr;
        int type = 0;
    };

    // Uses the store's actions provider, or (without one) a provider of its own over the selection of the store's
    // menu handler.
    ContactActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout, QObject* parent);
    // A provider of its own over `source` (changed by onSourceChanged).
    ContactActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout,
                          Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contactsManager,
                          Providers::Factory* factory, QObject* source, QObject* parent);
    ~ContactActionsHandler() override;

    // Rebuilds the links and votes (`groupsOnly`: the group submenus only).
    virtual void setUpMenuItems(bool groupsOnly);
    // Takes on the contact of a context; true when it is new.
    virtual bool handleContext(const Context& context);
    // Links the entry to the provider's action of the id (cutting earlier links first); true when linked.
    bool connectMenuItem(Utils::Menu::MenuItem* item, int coreActionId, bool doConnect);
    // The current action sources (the sources of a composite, or the one source).
    QList<QObject*> getSources() const;
    Orbic::Actions::Provider* getActionsProvider() const { return m_ActionsProvider; }
    QList<QObject*> getSelectedContacts() const { return m_SelectedContacts; }
    static Context contextOf(QObject* source);

public slots:
    void onSourceChanged(QObject* source);

protected slots:
    void onActionsChanged();
    void onGroupsModified();
    void onContactDestroyed(QObject* contact);

protected:
    bool event(QEvent* event) override;
    bool allListContacts() const;
    bool allPlainContexts() const;
    void registerForLanguageChanges();

    Utils::MenuActionStore* m_Store;
    Utils::MenuBarLayout m_Layout;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_ContactsManager;
    Providers::Factory* m_ProvidersFactory = nullptr;
    Orbic::Actions::Provider* m_OwnActionsProvider = nullptr;
    Orbic::Actions::Provider* m_ActionsProvider = nullptr;
    bool m_ItemsEnabled = true;
    QList<QObject*> m_SelectedContacts;
    QSet<int> m_ExcludedActions;
};

// The contact actions of what is selected in the main window (or of the active contact card): also the text of the
// label entry that names the selection, and all entries off while active communications are selected.
class SelectionActionsHandler : public ContactActionsHandler
{
    Q_OBJECT
    Q_PROPERTY(QString selectionAsString READ selectionAsString NOTIFY selectionAsStringChanged)

public:
    SelectionActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout, QObject* parent);
    ~SelectionActionsHandler() override;

    void setUpMenuItems(bool groupsOnly) override;
    bool handleContext(const Context& context) override;
    // "No contact(s) selected", a name, "%1 and %2", "%1 and %2 others", "%1's Room", "Vu Devo" or "Group Chat".
    QString selectionAsString() const;

signals:
    void selectionAsStringChanged();

protected:
    bool event(QEvent* event) override;

private slots:
    void onWindowChanged(const QObject* window);

private:
    QPointer<Orbic::Actions::SourceComposite> m_ActiveCommsSource;
    QList<QSharedPointer<Orbic::Utils::PropertyNotifier>> m_NameNotifiers;
};

} // namespace Utils
