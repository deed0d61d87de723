/*
 * Mirrors a participants model into a menu. m_Rows is kept parallel to the model rows and points
 * at each row's menu entry and action store. Inserts add rows or move them by participant id, and
 * removals delete the entry and store, working from the back. Resets and layout changes re-run the
 * insert pass over all rows and then drop surplus rows. Each entry gets its own store and a
 * ContactActionsHandler child of that store, which fill its submenu from the single sub-item of
 * the participant layout.
 */
#include "Utils/Menu/comms_participants_handler.h"

#include "application.h"
#include "Providers/factory.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/participant_menu_actions.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/functor.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Utils/PropertyNotifier.h>

namespace Utils {

namespace {
const int KParticipantRole = 321;
const char* const KParticipantId = "participantId";
const int KNameLimit = 60;

const Orbic::Configuration::Config* applicationConfig()
{
    Application* application = Application::instance();
    return application ? application->getConfig() : nullptr;
}
} // namespace

CommsParticipantsHandler::CommsParticipantsHandler(Menu::MenuModel* menu, QAbstractItemModel* model,
                                                   Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                                   Providers::Factory* factory,
                                                   Actions::ParticipantMenuActions* participantActions,
                                                   Orbic::Controllers::CommunicationSession* session, QObject* parent)
    : QObject(parent)
    , m_Layout(uint(MenuBar::WindowContext::ECommsWindow), MenuBar::MenuId::ECommsParticipant)
    , m_Menu(menu)
    , m_Model(model)
    , m_Contacts(contacts)
    , m_ProvidersFactory(factory)
    , m_ParticipantMenuActions(participantActions)
    , m_Session(session)
{
    // The config may strip items from the layout. Exactly one sub-item must remain, since addItem
    // populates each entry from the first one; otherwise no model signals are connected.
    MenuBarLayoutFilter::filterLayout(applicationConfig(), m_Layout);
    APP_ASSERT_RETURN(m_Layout.getSubItems().count() == 1);
    APP_CHECK(m_Session);
    APP_ASSERT_RETURN(m_Model);
    APP_ASSERT_RETURN(m_Menu);
    CONNECT4(m_Model.data(), SIGNAL(rowsInserted( const QModelIndex &, int, int )), this,
             SLOT(onRowsInserted( const QModelIndex &, int, int )));
    // Connected to the about-to-be-removed signal, so the removed indexes still match m_Rows when
    // removeRow takes them.
    CONNECT4(m_Model.data(), SIGNAL(rowsAboutToBeRemoved( const QModelIndex &, int, int )), this,
             SLOT(onRowsRemoved( const QModelIndex &, int, int )));
    CONNECT4(m_Model.data(), SIGNAL(modelReset()), this, SLOT(onModelReset()));
    CONNECT4(m_Model.data(), SIGNAL(layoutChanged()), this, SLOT(onModelReset()));
    // Picks up rows that exist before construction. With an empty model, end is -1 and nothing
    // runs.
    onRowsInserted(QModelIndex(), 0, m_Model->rowCount() - 1);
}

CommsParticipantsHandler::~CommsParticipantsHandler() = default;

QStringList CommsParticipantsHandler::participantIds() const
{
    QStringList ids;
    if (!m_Menu)
        return ids;
    const QList<Menu::MenuItem*> items = m_Menu->getItems();
    for (const Menu::MenuItem* item : items) {
        // Only entries made by addItem carry the id property; any other entry is skipped.
        const QVariant id = item->property(KParticipantId);
        if (id.isValid())
            ids.append(id.toString());
    }
    return ids;
}

void CommsParticipantsHandler::onRowsInserted(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    for (int i = start; i <= end; ++i) {
        auto* participant = qobject_cast<Orbic::Data::CommsSessionParticipant*>(
            m_Model->index(i, 0).data(KParticipantRole).value<QObject*>());
        if (!participant) {
            APP_LOG(4) << "participant failed. Continuing with failed assertion";
            // The row keeps its place, so that later rows still name their own entries.
            m_Rows.insert(qMin(i, m_Rows.size()), Row());
            continue;
        }
        // A participant already known by id is moved rather than given a second entry, which is
        // how a reset reuses existing entries.
        if (!moveItemWithId(participant->getId(), i))
            addItem(participant, i);
    }
}

bool CommsParticipantsHandler::moveItemWithId(const QString& id, int to)
{
    for (int j = 0; j < m_Rows.size(); ++j) {
        // An empty id never matches, so such a participant always gets a new row.
        if (m_Rows.at(j).id != id || id.isEmpty())
            continue;
        if (j != to) {
            // The target is computed before m_Rows moves. Example: with rows A, B, C and C now at
            // model row 0, the target is A's menu index. C's entry moves there, and m_Rows becomes
            // C, A, B.
            const int target = positionForIndex(to);
            APP_LOG(2) << "move from: " << j << " to: " << to << " / " << target;
            if (m_Rows.at(j).entry && m_Menu && target >= 0)
                m_Menu->moveItem(m_Rows.at(j).entry.data(), target);
            // Clamped, so a destination past the end lands on the last row.
            m_Rows.move(j, qBound(0, to, m_Rows.size() - 1));
        }
        return true;
    }
    return false;
}

int CommsParticipantsHandler::positionForIndex(int index) const
{
    // The entry of the first row at or after the index that has one; -1 (append) when none follows.
    for (int i = qMax(index, 0); i < m_Rows.size(); ++i) {
        if (m_Rows.at(i).entry && m_Menu)
            return m_Menu->indexOf(m_Rows.at(i).entry.data());
    }
    return -1;
}

void CommsParticipantsHandler::addItem(Orbic::Data::CommsSessionParticipant* participant, int index)
{
    Row row;
    row.id = participant->getId();
    Orbic::Contacts::IContact* contact = participant->getContact();
    // The row is still inserted, with its id but no store or entry. Later rows thus keep their
    // model positions, and the id can still be matched by a later move.
    if (!contact) {
        APP_LOG(4) << "contact failed. Returning from failed assertion";
        m_Rows.insert(qMin(index, m_Rows.size()), row);
        return;
    }
    Orbic::Actions::Provider* provider =
        m_ProvidersFactory ? m_ProvidersFactory->createActionsProvider(participant, true) : nullptr;
    if (provider)
        provider->setActionSource(contact);
    // The store is built with the participant as its last argument. The handler is a child of the
    // store, so deleting the store also deletes the handler.
    auto* store = new MenuActionStore(provider, m_ParticipantMenuActions.data(), m_Session.data(), participant);
    CONNECT4(store, SIGNAL(destroyed( QObject * )), this, SLOT(onStoreDestroyed( QObject * )));
    auto* contactHandler =
        new ContactActionsHandler(store, m_Layout, m_Contacts, m_ProvidersFactory, contact, store);

    Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
    entry->setProperty(KParticipantId, participant->getId());
    row.store = store;
    row.entry = entry;
    // A contact id of 0 gets an empty, hidden entry. Otherwise the submenu is filled from the
    // layout's single sub-item, the handler binds it with a groups-only pass, and the title and
    // visibility are wired up.
    if (contact->getId() != 0) {
        store->populateMenu(entry, m_Layout.getSubItems().first());
        contactHandler->setUpMenuItems(true);
        setTextAndVisibility(entry, participant);
    } else {
        entry->getAggregator()->setVisible(false, this);
    }
    // Computed before this row is inserted, so it finds the entry of the row now at index, which
    // the new entry must precede; -1 appends.
    const int position = positionForIndex(index);
    APP_LOG(2) << "index: " << index << " / " << position << " name: " << contact->getName();
    m_Menu->addMenuItem(entry, position);
    m_Rows.insert(qMin(index, m_Rows.size()), row);
}

void CommsParticipantsHandler::setTextAndVisibility(Menu::MenuItem* entry,
                                                    Orbic::Data::CommsSessionParticipant* participant)
{
    Orbic::Contacts::IContact* contact = participant->getContact();
    APP_ASSERT_RETURN(contact);
    QPointer<Orbic::Contacts::IContact> guarded(contact);
    // The title is the contact's name elided to KNameLimit characters. The guard skips the update
    // once the contact has been destroyed.
    Functor::connectAndExec(
        [entry, guarded]() {
            if (guarded)
                entry->setText(MenuActionStore::elideText(guarded->getName(), KNameLimit, 0));
        },
        entry, contact, SIGNAL(nameChanged()));
    APP_ASSERT_RETURN(m_Session);
    // The notifier is owned by the entry and tracks the session's isGroup flag; the entry is
    // visible only while that flag is true.
    auto* notifier = new Orbic::Utils::PropertyNotifier(m_Session.data(), "isGroup", QMetaType::Bool, entry);
    CONNECT4(notifier, SIGNAL(changed( bool )), entry->getAggregator(), SLOT(setVisible( bool )));
    entry->getAggregator()->setVisible(notifier->getAsBool(), notifier);
}

void CommsParticipantsHandler::onRowsRemoved(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    for (int i = end; i >= start; --i)
        removeRow(i);
}

void CommsParticipantsHandler::removeRow(int index)
{
    APP_LOG(2) << "index: " << index;
    if (index < 0 || index >= m_Rows.size()) {
        APP_LOG(4) << "store failed. Continuing with failed assertion";
        return;
    }
    Row row = m_Rows.takeAt(index);
    if (row.entry && m_Menu)
        m_Menu->removeMenuItem(row.entry.data());
    // The store may already be gone, in which case its pointer is null and nothing is deleted.
    delete row.store.data();
}

void CommsParticipantsHandler::onStoreDestroyed(QObject* storeObject)
{
    // The participant went first: its row stays (with its entry) until the model removes the row.
    Q_UNUSED(storeObject)
}

void CommsParticipantsHandler::onModelReset()
{
    if (!m_Model)
        return;
    // Example: with rows A, B, C and a reset to C, A, C moves to 0 giving C, A, B, and A stays
    // where it is. The loop below then removes B from the end.
    onRowsInserted(QModelIndex(), 0, m_Model->rowCount() - 1);
    while (m_Rows.size() > m_Model->rowCount())
        removeRow(m_Rows.size() - 1);
}

} // namespace Utils
