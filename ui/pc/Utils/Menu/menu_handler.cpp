#include "Utils/Menu/menu_handler.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/logging.h"
#include "Utils/textfield_actions_handler.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QAction>

namespace Utils {

MenuHandler::MenuHandler(Orbic::Sessions::SessionManagerBase* sessionManager, Providers::Factory* factory,
                         Providers::MenuActionProvider* menuActionProvider, const Orbic::Configuration::Config* config,
                         Utils::CommunicationsWindowManager* windowManager, QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_ProvidersFactory(factory)
    , m_Config(config)
    , m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
    , m_MenuActionProvider(menuActionProvider)
    , m_WindowManager(windowManager)
{
    if (m_SessionManager) {
        m_Contacts = m_SessionManager->contactsManager();
        m_CommsSessionController = m_SessionManager->commsSessionController();
    }
    // Every core-action menu of the handler uses this one provider; each menu sets its source and accepted actions.
    if (m_ProvidersFactory)
        m_Provider = m_ProvidersFactory->createActionsProvider(this, true);
}

MenuHandler::~MenuHandler() = default;

void MenuHandler::setActionChecked(int menuActionId, bool checked)
{
    QAction* action = m_MenuActionProvider ? m_MenuActionProvider->getAction(menuActionId) : nullptr;
    if (!action)
        return;
    action->setCheckable(true);
    action->setChecked(checked);
}

} // namespace Utils
