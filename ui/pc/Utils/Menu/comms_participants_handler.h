#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
} // namespace Orbic

namespace Providers {
class Factory;
}

namespace Utils {

class ContactActionsHandler;
class MenuActionStore;

namespace Actions {
class ParticipantMenuActions;
}
namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// Keeps one entry per participant of a session in a menu, in the participants model's order: titled with the
// participant's contact name, with a submenu of the actions on that participant (mute, private chat, dismiss,
// promote, demote) and its Profile submenu. Entries show only while the session is a group, and never for a
// contact without an id. Each participant's entries act through a store that is a child of the participant, so
// they cannot outlive it.
class CommsParticipantsHandler : public QObject
{
    Q_OBJECT

public:
    CommsParticipantsHandler(Utils::Menu::MenuModel* menu, QAbstractItemModel* model,
                             Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                             Providers::Factory* factory, Utils::Actions::ParticipantMenuActions* participantActions,
                             Orbic::Controllers::CommunicationSession* session, QObject* parent);
    ~CommsParticipantsHandler() override;

    // The participant ids of the entries, in menu order.
    QStringList participantIds() const;

private slots:
    void onRowsInserted(const QModelIndex& parent, int start, int end);
    void onRowsRemoved(const QModelIndex& parent, int start, int end);
    void onModelReset();
    void onStoreDestroyed(QObject* storeObject);

private:
    // One row of the model: its participant's id, its store (null for a participant without a contact) and entry.
    struct Row
    {
        QString id;
        QPointer<Utils::MenuActionStore> store;
        QPointer<Utils::Menu::MenuItem> entry;
    };

    void addItem(Orbic::Data::CommsSessionParticipant* participant, int index);
    bool moveItemWithId(const QString& id, int to);
    void setTextAndVisibility(Utils::Menu::MenuItem* entry, Orbic::Data::CommsSessionParticipant* participant);
    int positionForIndex(int index) const;
    void removeRow(int index);

    Utils::MenuBarLayout m_Layout;
    QPointer<Utils::Menu::MenuModel> m_Menu;
    QPointer<QAbstractItemModel> m_Model;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    Providers::Factory* m_ProvidersFactory;
    QPointer<Utils::Actions::ParticipantMenuActions> m_ParticipantMenuActions;
    QPointer<Orbic::Controllers::CommunicationSession> m_Session;
    // Position i belongs to row i of the model; a participant without a contact keeps its place with no entry.
    QList<Row> m_Rows;
};

} // namespace Utils
