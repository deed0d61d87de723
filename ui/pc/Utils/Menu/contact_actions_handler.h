#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Actions {
class Provider;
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

// Links the core actions of a nested layout (contact actions: profile, favourites, groups, subscription, deletion)
// to the store's entries of that layout and keeps them up to date. The links arrive with the contact action
// submenus; until then the entries are the layout's, without actions behind them.
class ContactActionsHandler : public QObject
{
    Q_OBJECT

public:
    // Uses the store's actions provider, contact store and factory.
    ContactActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout, QObject* parent)
        : QObject(parent)
        , m_Store(store)
        , m_Layout(layout)
    {
    }

    // Makes an actions provider for the source through the factory.
    ContactActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout,
                          Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, Providers::Factory* factory,
                          QObject* source, QObject* parent)
        : QObject(parent)
        , m_Store(store)
        , m_Layout(layout)
        , m_Contacts(contacts)
        , m_Factory(factory)
        , m_Source(source)
    {
    }

    Utils::MenuActionStore* getStore() const { return m_Store; }
    const Utils::MenuBarLayout& getLayout() const { return m_Layout; }
    Providers::Factory* getFactory() const { return m_Factory; }
    QObject* getSource() const { return m_Source.data(); }

public slots:
    void onSourceChanged(QObject* source) { m_Source = source; }

private:
    Utils::MenuActionStore* m_Store;
    Utils::MenuBarLayout m_Layout;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    Providers::Factory* m_Factory = nullptr;
    QPointer<QObject> m_Source;
};

// The contact actions of the contacts selected in the window; its layout carries the label of the selection.
class SelectionActionsHandler : public QObject
{
    Q_OBJECT

public:
    SelectionActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout, QObject* parent)
        : QObject(parent)
        , m_Store(store)
        , m_Layout(layout)
    {
    }

    Utils::MenuActionStore* getStore() const { return m_Store; }
    const Utils::MenuBarLayout& getLayout() const { return m_Layout; }
    const QObject* getWindow() const { return m_Window.data(); }

public slots:
    void onWindowChanged(const QObject* window) { m_Window = const_cast<QObject*>(window); }

private:
    Utils::MenuActionStore* m_Store;
    Utils::MenuBarLayout m_Layout;
    QPointer<QObject> m_Window;
};

// The communication actions of a session (chat, calls, video) linked to the store's entries.
class CommsActionsHandler : public QObject
{
    Q_OBJECT

public:
    CommsActionsHandler(Utils::MenuActionStore* store, const Utils::MenuBarLayout& layout,
                        Orbic::Controllers::CommunicationSession* session, Orbic::Actions::Provider* provider,
                        QObject* parent)
        : QObject(parent)
        , m_Store(store)
        , m_Layout(layout)
        , m_Session(session)
        , m_Provider(provider)
    {
    }

    Utils::MenuActionStore* getStore() const { return m_Store; }
    const Utils::MenuBarLayout& getLayout() const { return m_Layout; }
    Orbic::Controllers::CommunicationSession* getSession() const { return m_Session; }
    Orbic::Actions::Provider* getProvider() const { return m_Provider; }

private:
    Utils::MenuActionStore* m_Store;
    Utils::MenuBarLayout m_Layout;
    Orbic::Controllers::CommunicationSession* m_Session;
    Orbic::Actions::Provider* m_Provider;
};

} // namespace Utils
