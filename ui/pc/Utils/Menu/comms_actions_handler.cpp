/*
 * Binds menu entries from a store to core actions of a provider for a communication session, one
 * entry per action item of the layout. onCheckActions does all the work. It runs once at
 * construction and again on session state, call state, chat and state flag changes, and when rows
 * are inserted into or removed from the provider. Each run first drops the links made by the
 * previous run.
 */
#include "Utils/Menu/comms_actions_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Controllers/CommunicationSession.h>

namespace Utils {

CommsActionsHandler::CommsActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                         Orbic::Controllers::CommunicationSession* session,
                                         Orbic::Actions::Provider* provider, QObject* parent)
    : QObject(parent)
    , m_Store(store)
    , m_Layout(layout)
    , m_ActionsProvider(provider)
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
    // A null session or provider leaves those triggers unconnected, and the handler still checks
    // once.
    if (session) {
        CONNECT4(session,
                 SIGNAL(sessionStateChanged( Orbic::Controllers::CommunicationSession *, unsigned int, unsigned int, bool, bool )),
                 this, SLOT(onCheckActions()));
        CONNECT4(session, SIGNAL(callStateChanged( Orbic::MediaEngine::CallBasePtr *, Orbic::MediaEngine::CallBasePtr::CallState )),
                 this, SLOT(onCheckActions()));
        CONNECT4(session, SIGNAL(chatActiveChanged()), this, SLOT(onCheckActions()));
        // The provider offers another set once the session's media change.
        CONNECT4(session, SIGNAL(stateFlagsChanged()), this, SLOT(onCheckActions()));
    }
    if (provider) {
        CONNECT4(provider, SIGNAL(rowsInserted( const QModelIndex &, int, int )), this, SLOT(onCheckActions()));
        CONNECT4(provider, SIGNAL(rowsRemoved( const QModelIndex &, int, int )), this, SLOT(onCheckActions()));
    }
    onCheckActions();
}

CommsActionsHandler::~CommsActionsHandler()
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
}

void CommsActionsHandler::onCheckActions()
{
    APP_ASSERT_RETURN(m_Store);
    const QList<MenuBarLayout::Item> items = m_Layout.getActionItems(true);
    for (const MenuBarLayout::Item& layoutItem : items) {
        // Only core-action items are handled; any other item type is logged and skipped.
        if (layoutItem.getType() != MenuBar::ItemType::EOrbicAction) {
            APP_LOG(4) << "invalid type: " << layoutItem.getType();
            APP_CHECK(false);
            continue;
        }
        const auto id = Orbic::Actions::Action::Id(layoutItem.getId());
        Menu::MenuItem* entry = m_Store->getMenuItem(id);
        Orbic::Actions::Action* action = nullptr;
        if (entry) {
            // Without a provider the entry is left as it was, and the log line below is skipped.
            if (!m_ActionsProvider) {
                APP_LOG(4) << "m_ActionsProvider failed. Continuing with failed assertion";
                continue;
            }
            // The store supplies the entry's text with the EInvalid context.
            entry->setText(m_Store->getText(id, MenuBar::Context::EInvalid));
            action = m_ActionsProvider->getActionById(id);
            AggregationEnabler* aggregator = entry->getAggregator();
            if (action) {
                // Every check starts from no links, so that one choice triggers the action once.
                disconnect(entry, nullptr, action, nullptr);
                disconnect(action, nullptr, aggregator, nullptr);
                // Queued, so the action fires from the event loop after the menu's own handling of
                // the click has returned.
                connect(entry, SIGNAL(triggered()), action, SLOT(trigger()), Qt::QueuedConnection);
                CONNECT4(action, SIGNAL(enabled( bool )), aggregator, SLOT(setEnabled( bool )));
                // The action's enabled state is passed with the action as the second argument, and
                // the handler's visibility and enablement below are passed with this. The action's
                // enabled signal keeps the former current.
                aggregator->setEnabled(action->isEnabled(), action);
            }
            // An entry whose action the provider does not offer is hidden and disabled.
            aggregator->setVisible(action != nullptr, this);
            aggregator->setEnabled(action != nullptr, this);
        }
        APP_LOG(1) << Orbic::Actions::Action::enumToString(id) << " has item: " << (entry != nullptr)
                   << " connected: " << (action != nullptr) << " visible: " << (entry && entry->isVisible())
                   << " enabled: " << (entry && entry->isEnabled());
    }
}

} // namespace Utils
