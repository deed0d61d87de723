/*
 * Mirrors a model of executives into menu entries. `m_Executives` holds one (contact, entry) pair
 * per model row, in row order, and both pointers are null for a row that produced no entry. The
 * base class follows row insertions, removals, resets and layout changes, and calls the subclass's
 * `createMenuItem` for each row and `modelUpdated` after each change. `ExecutiveHandler` builds
 * checkable "Call As" entries, checks the current executive contact, and shows its submenu only
 * with more than one entry. `ExecutiveTransferHandler` builds entries that transfer the session's
 * call, shown only during an executive call, and hides the executive already on the call.
 */
#include "Utils/Menu/executive_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <Lattix/Bytes.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

namespace Utils {

namespace {
// The model role under which each row carries its contact object.
const int KContactRole = 320;
} // namespace

// ---- base ---------------------------------------------------------------------------------------------------------

ExecutiveHandlerBase::ExecutiveHandlerBase(MenuActionStore* store, QAbstractItemModel* executives,
                                           Menu::MenuModel* menu, QObject* parent)
    : QObject(parent)
    , m_ActionStore(store)
    , m_Model(executives)
    , m_Menu(menu)
{
    APP_ASSERT_RETURN(m_Model);
    APP_ASSERT_RETURN(m_Menu);
    CONNECT4(m_Model.data(), SIGNAL(rowsInserted( const QModelIndex &, int, int )), this,
             SLOT(onRowsInserted( const QModelIndex &, int, int )));
    CONNECT4(m_Model.data(), SIGNAL(rowsRemoved( const QModelIndex &, int, int )), this,
             SLOT(onRowsRemoved( const QModelIndex &, int, int )));
    CONNECT4(m_Model.data(), SIGNAL(modelReset()), this, SLOT(onModelReset()));
    CONNECT4(m_Model.data(), SIGNAL(layoutChanged()), this, SLOT(onModelReset()));
    // The first fill waits until the menu bar has finished the menu (the label and separators are in place).
    QMetaObject::invokeMethod(this, "firstFill", Qt::QueuedConnection);
}

void ExecutiveHandlerBase::firstFill()
{
    // `fillNow` may already have run before this queued call arrives, and then the first fill is
    // skipped so the menu is not rebuilt twice.
    if (!m_Filled)
        fillNow();
}

void ExecutiveHandlerBase::fillNow()
{
    m_Filled = true;
    onModelReset();
}

ExecutiveHandlerBase::~ExecutiveHandlerBase() = default;

QList<Menu::MenuItem*> ExecutiveHandlerBase::getEntries() const
{
    QList<Menu::MenuItem*> entries;
    for (const auto& pair : m_Executives) {
        if (pair.second)
            entries.append(pair.second.data());
    }
    return entries;
}

void ExecutiveHandlerBase::onRowsInserted(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    for (int i = start; i <= end; ++i) {
        // A row whose contact is not an `IContact`, or whose entry could not be made, still gets a
        // pair with two null pointers, which keeps pair i aligned with model row i.
        QObject* contact = m_Model->index(i, 0).data(KContactRole).value<QObject*>();
        auto* executive = qobject_cast<Orbic::Contacts::IContact*>(contact);
        Menu::MenuItem* entry = executive ? createMenuItem(executive, i) : nullptr;
        if (entry) {
            auto* notifier = new Orbic::Utils::PropertyNotifier(executive, "name", QMetaType::QString, entry);
            new Orbic::Utils::PropertySetter(entry, "text", notifier);
            APP_LOG(1) << "Adding ( " << executive << ") text: " << entry->getText();
        }
        // `qMin` keeps the index valid when earlier rows never reached the list. For example, with
        // three pairs and rows 3 to 4 inserted, the pairs land at 3 and then 4. The contact is
        // kept only if an entry exists.
        m_Executives.insert(qMin(i, m_Executives.size()),
                            qMakePair(QPointer<QObject>(entry ? executive : nullptr), QPointer<Menu::MenuItem>(entry)));
    }
    modelUpdated();
}

void ExecutiveHandlerBase::onRowsRemoved(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    QList<QPointer<Menu::MenuItem>> removed;
    // Walks from the last row down, so each `takeAt` leaves the indexes of the rows still to be
    // removed unchanged. Indexes outside the list are skipped.
    for (int i = end; i >= start; --i) {
        if (i < 0 || i >= m_Executives.size())
            continue;
        const auto pair = m_Executives.takeAt(i);
        // Cuts the contact's signal connections to this handler, such as `idChanged`.
        if (pair.first)
            disconnect(pair.first.data(), nullptr, this, nullptr);
        removed.append(pair.second);
    }
    for (const QPointer<Menu::MenuItem>& entry : qAsConst(removed)) {
        if (!entry) {
            APP_LOG(4) << "menuItem failed. Continuing with failed assertion";
            continue;
        }
        APP_LOG(1) << "Removing ( " << entry.data() << ") text: " << entry->getText();
        if (m_Menu)
            m_Menu->removeMenuItem(entry.data());
    }
    modelUpdated();
}

void ExecutiveHandlerBase::onModelReset()
{
    APP_LOG(2) << "count: " << m_Executives.size();
    for (const auto& pair : qAsConst(m_Executives)) {
        if (pair.first)
            disconnect(pair.first.data(), nullptr, this, nullptr);
        if (pair.second && m_Menu)
            m_Menu->removeMenuItem(pair.second.data());
    }
    m_Executives.clear();
    // With an empty model the range is 0 to -1. No entries are made, but `modelUpdated` still
    // runs, so its visibility votes follow the empty list.
    if (m_Model)
        onRowsInserted(QModelIndex(), 0, m_Model->rowCount() - 1);
}

// ---- Call As ------------------------------------------------------------------------------------------------------

ExecutiveHandler::ExecutiveHandler(MenuActionStore* store, QAbstractItemModel* executives,
                                   Orbic::Utils::PropertyNotifier* executiveCallContact, Menu::MenuModel* menu,
                                   QObject* parent)
    : ExecutiveHandlerBase(store, executives, menu, parent)
    , m_ExecContactNotifier(executiveCallContact)
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
    APP_ASSERT_RETURN(m_ExecContactNotifier);
    CONNECT4(m_ExecContactNotifier.data(), SIGNAL(changed( QObject * )), this,
             SLOT(onExecutiveContactChanged( QObject * )));
    APP_ASSERT_RETURN(menu);
    setExecutiveLabelText();
}

ExecutiveHandler::~ExecutiveHandler()
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
}

bool ExecutiveHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setExecutiveLabelText();
    return QObject::event(event);
}

void ExecutiveHandler::setExecutiveLabelText()
{
    Menu::MenuItem* label = m_ActionStore ? m_ActionStore->getMenuItem(MenuBar::TextId::ECallAs) : nullptr;
    APP_ASSERT_RETURN(label);
    label->setText(tr("Call As:"));
}

Menu::MenuItem* ExecutiveHandler::createMenuItem(QObject* contactObject, int position)
{
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(contactObject);
    APP_ASSERT_RETURN_VALUE(contact, nullptr);
    // Keeps the entry's data, the contact id, up to date through `onContactIdChanged`.
    CONNECT4(contact, SIGNAL(idChanged()), this, SLOT(onContactIdChanged()));
    APP_ASSERT_RETURN_VALUE(m_Menu, nullptr);
    Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
    entry->setIsCheckable(true);
    entry->setData(contact->getId());
    // Executive i goes to menu row i + 1, for example the first executive to row 1.
    m_Menu->addMenuItem(entry, position + 1);
    return entry;
}

void ExecutiveHandler::onContactIdChanged()
{
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(sender());
    APP_ASSERT_RETURN(contact);
    APP_LOG(1) << "Contact ID updated: " << contact->getId();
    for (const auto& pair : qAsConst(m_Executives)) {
        // Only the first pair holding the contact is updated.
        if (pair.first == contact && pair.second) {
            pair.second->setData(contact->getId());
            return;
        }
    }
    APP_LOG(4) << "menuItem failed. Returning from failed assertion";
}

void ExecutiveHandler::onExecutiveContactChanged(QObject* contact)
{
    for (const auto& pair : qAsConst(m_Executives)) {
        if (pair.second)
            pair.second->setIsChecked(contact && pair.first == contact);
    }
}

void ExecutiveHandler::onModelReset()
{
    ExecutiveHandlerBase::onModelReset();
    // The rebuilt entries start unchecked, so the current executive's check is applied again.
    if (m_ExecContactNotifier)
        onExecutiveContactChanged(m_ExecContactNotifier->getAsObject());
}

void ExecutiveHandler::modelUpdated()
{
    Menu::MenuItem* menu = m_ActionStore ? m_ActionStore->getMenuItem(MenuBar::MenuId::EExecutiveAssistant) : nullptr;
    AggregationEnabler* aggregator = menu ? menu->getAggregator() : nullptr;
    APP_ASSERT_RETURN(aggregator);
    // The vote is keyed by this handler. One executive hides the submenu and two show it.
    aggregator->setVisible(getEntries().size() > 1, this);
}

// ---- transfer to an executive ----------------------------------------------------------------------------------

ExecutiveTransferHandler::ExecutiveTransferHandler(MenuActionStore* store, QAbstractItemModel* executives,
                                                   Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                                   Orbic::Controllers::CommunicationSession* session,
                                                   Menu::MenuModel* menu, QObject* parent)
    : ExecutiveHandlerBase(store, executives, menu, parent)
    , m_Session(session)
    , m_Contacts(contacts)
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
    APP_ASSERT_RETURN(!m_Contacts.isNull());
    if (session) {
        // Visibility depends on the call and its state, so each change of either re-runs
        // `modelUpdated`.
        CONNECT4(session, SIGNAL(callChanged()), this, SLOT(modelUpdated()));
        CONNECT4(session, SIGNAL(stateFlagsChanged()), this, SLOT(modelUpdated()));
    }
}

ExecutiveTransferHandler::~ExecutiveTransferHandler()
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
}

Menu::MenuItem* ExecutiveTransferHandler::createMenuItem(QObject* contactObject, int position)
{
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(contactObject);
    APP_ASSERT_RETURN_VALUE(contact, nullptr);
    APP_ASSERT_RETURN_VALUE(m_Menu, nullptr);
    Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
    // A contact with id 0 gets a permanent hidden vote keyed by this handler, separate from the
    // votes in `modelUpdated`.
    if (contact->getId() == 0)
        entry->getAggregator()->setVisible(false, this);
    QPointer<Orbic::Contacts::IContact> executive(contact);
    QPointer<Orbic::Controllers::CommunicationSession> session = m_Session;
    // The guarded pointers are checked at trigger time. A vanished executive, a vanished session
    // or an inactive call shows a notice instead of transferring.
    connect(entry, &Menu::MenuItem::triggered, this, [executive, session]() {
        if (!executive || !session || !session->callActive()) {
            Dialogs::MessageWindow::showInformation(tr("Unable to Transfer"),
                                                    tr("The call or the executive is no longer available."), false,
                                                    0, QDialogButtonBox::Ok, false, nullptr);
            return;
        }
        session->transferCall(executive->getCallAddress());
    });
    // Before the entry of the executive now at the position, else after the one before it, else after the first
    // separator of the Transfer To menu (behind the Transfer to Executive entry).
    int row = -1;
    // This runs before the new pair is inserted, so the pair at `position` is the executive that
    // will follow the new entry. For example, with pairs [A, B] and position 2, there is no pair
    // at 2, so the entry goes right after B's row. If no separator is found, the row stays -1.
    if (position < m_Executives.size() && m_Executives.at(position).second) {
        row = m_Menu->indexOf(m_Executives.at(position).second.data());
    } else if (position > 0 && position - 1 < m_Executives.size() && m_Executives.at(position - 1).second) {
        row = m_Menu->indexOf(m_Executives.at(position - 1).second.data()) + 1;
    } else {
        for (int i = 0; i < m_Menu->rowCount(); ++i) {
            if (m_Menu->getItemAt(i)->isSeparator()) {
                row = i + 1;
                break;
            }
        }
    }
    m_Menu->addMenuItem(entry, row);
    return entry;
}

void ExecutiveTransferHandler::modelUpdated()
{
    APP_ASSERT_RETURN(m_Session);
    const Orbic::MediaEngine::Call call = m_Session->getCall();
    const bool executiveCall = call && call->isExecutiveCall();
    const QList<Menu::MenuItem*> entries = getEntries();
    QList<Menu::MenuItem*> voted = entries;
    voted.append(m_ActionStore ? m_ActionStore->getMenuItem(MenuBar::ActionId::ETransferToExecutive) : nullptr);
    for (Menu::MenuItem* entry : qAsConst(voted)) {
        if (!entry) {
            APP_LOG(4) << "menuItem failed. Continuing with failed assertion";
            continue;
        }
        // Keyed by the session: the entries and the Transfer to Executive action show only when
        // there is at least one entry and the call is an executive call.
        entry->getAggregator()->setVisible(!entries.isEmpty() && executiveCall, m_Session.data());
    }
    APP_ASSERT_RETURN(!m_Contacts.isNull());
    const Orbic::Contacts::IContact* callExecutive = nullptr;
    if (executiveCall && call->getExecutiveUri())
        callExecutive = m_Contacts->getCreateContact(BTQS(call->getExecutiveUri()->Username()), false, false);
    for (const auto& pair : qAsConst(m_Executives)) {
        if (!pair.second || !pair.first)
            continue;
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(pair.first.data());
        // Matched by object or by id, because the looked-up contact may be a different object from
        // the one in the model.
        const bool isCallExecutive = callExecutive && contact
                                     && (contact == callExecutive || contact->getId() == callExecutive->getId());
        // Keyed by the contact, so hiding the call's own executive combines with the session's
        // vote on the same entry.
        pair.second->getAggregator()->setVisible(!isCallExecutive, pair.first.data());
    }
}

} // namespace Utils
