#pragma once

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
namespace Utils {
class PropertyNotifier;
}
} // namespace Orbic

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// Keeps one entry per executive the user assists in a menu, in the executives model's order, each titled with the
// executive's name. The first fill waits until the menu bar has finished the menu.
class ExecutiveHandlerBase : public QObject
{
    Q_OBJECT

public:
    ExecutiveHandlerBase(Utils::MenuActionStore* store, QAbstractItemModel* executives, Utils::Menu::MenuModel* menu,
                         QObject* parent);
    ~ExecutiveHandlerBase() override;

    Utils::MenuActionStore* getActionStore() const { return m_ActionStore; }
    // The listed executives' entries, in model order.
    QList<Utils::Menu::MenuItem*> getEntries() const;
    // Lists the executives now, for a menu that shows before the event loop turns again (a pop-up menu); the
    // queued first fill then has nothing left to do.
    void fillNow();

protected slots:
    virtual void onModelReset();

private slots:
    void firstFill();

private slots:
    void onRowsInserted(const QModelIndex& parent, int start, int end);
    void onRowsRemoved(const QModelIndex& parent, int start, int end);

protected:
    virtual Utils::Menu::MenuItem* createMenuItem(QObject* contact, int position) = 0;
    virtual void modelUpdated() = 0;

    Utils::MenuActionStore* m_ActionStore;
    QPointer<QAbstractItemModel> m_Model;
    QPointer<Utils::Menu::MenuModel> m_Menu;
    // One pair per model row; a row whose data is no contact keeps its place with null members.
    QList<QPair<QPointer<QObject>, QPointer<Utils::Menu::MenuItem>>> m_Executives;
    bool m_Filled = false;
};

// The Call As menu: a checkable entry per executive below the "Call As:" label (data: the contact id); the checked
// one is the executive the next call is placed for. The menu shows only with more than one executive.
class ExecutiveHandler : public ExecutiveHandlerBase
{
    Q_OBJECT

public:
    ExecutiveHandler(Utils::MenuActionStore* store, QAbstractItemModel* executives,
                     Orbic::Utils::PropertyNotifier* executiveCallContact, Utils::Menu::MenuModel* menu, QObject* parent);
    ~ExecutiveHandler() override;

    bool event(QEvent* event) override;

protected slots:
    void onModelReset() override;

private slots:
    void onExecutiveContactChanged(QObject* contact);
    void onContactIdChanged();

protected:
    Utils::Menu::MenuItem* createMenuItem(QObject* contact, int position) override;
    void modelUpdated() override;

private:
    void setExecutiveLabelText();

    QPointer<Orbic::Utils::PropertyNotifier> m_ExecContactNotifier;
};

// The executives in the Transfer To menu: an entry per executive that transfers the session's call to them, shown
// only during a call placed for an executive, and never for the executive the call is for.
class ExecutiveTransferHandler : public ExecutiveHandlerBase
{
    Q_OBJECT

public:
    ExecutiveTransferHandler(Utils::MenuActionStore* store, QAbstractItemModel* executives,
                             Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                             Orbic::Controllers::CommunicationSession* session, Utils::Menu::MenuModel* menu,
                             QObject* parent);
    ~ExecutiveTransferHandler() override;

public slots:
    void modelUpdated() override;

protected:
    Utils::Menu::MenuItem* createMenuItem(QObject* contact, int position) override;

private:
    QPointer<Orbic::Controllers::CommunicationSession> m_Session;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
};

} // namespace Utils
