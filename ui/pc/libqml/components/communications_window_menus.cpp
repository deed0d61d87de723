// The menus of a communications window: its own actions, its menu bar and its options menu.

#include "libqml/components/communications_window.h"

#include "Providers/factory.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/communications_window_menu_actions.h"
#include "Utils/logging.h"
#include "Utils/textfield_actions_handler.h"
#include "application.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QMenu>

namespace QML {

// Builds the window's menus in a fixed order: the contact actions provider, then the menu actions,
// then the menu bar handler. The handler receives the menu actions and the text field handler, so
// both must exist before it is constructed. It and the menu actions are then exposed to QML as
// context properties.
void CommunicationsWindow::createMenus()
{
    // The actions on the session's contact, for the options menu; their source is set whenever the menu is built.
    if (m_Factory) {
        m_ContactActionsProvider = m_Factory->createActionsProvider(this, true);
        if (m_ContactActionsProvider) {
            using Id = Orbic::Actions::Action::Id;
            // Limits the provider to the seven listed action ids, numeric ones included as they
            // stand.
            m_ContactActionsProvider->setAcceptedActions(
                {Id(8), Id(9), Id(15), Id(16), Id(17), Orbic::Actions::Action::Chat, Orbic::Actions::Action::Call},
                true);
        }
    }

    // Without a session manager, contacts stays empty and controller null. The menu actions are
    // still created, so QML always finds a menuActions object.
    Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> contacts;
    Orbic::Controllers::CommsSessionController* controller = nullptr;
    if (m_SessionManager) {
        contacts = m_SessionManager->contactsManager();
        controller = m_SessionManager->commsSessionController();
    }
    m_MenuActions = new Utils::Actions::CommunicationsWindowMenuActions(contacts, controller, this, this);
    // Switching the own video on or off refreshes the call-specific menu entries so that they
    // follow the new state.
    CONNECT4(this, SIGNAL(showOwnVideoChanged()), m_MenuActions, SLOT(refreshCallSpecificActions()));

    // The value returned by setTextFieldActionsHandler(nullptr) is the text field handler later
    // handed to the menu bar handler.
    QObject* textFieldHandler = setTextFieldActionsHandler(nullptr);
    Utils::MenuBarLayout layout(uint(Utils::MenuBar::WindowContext::ECommsWindow), Utils::MenuBar::Context::EInvalid);
    // Without a session manager the layout is filtered against a null configuration.
    Utils::MenuBarLayoutFilter::filterLayout(m_SessionManager ? m_SessionManager->configuration() : nullptr, layout);
    Application* application = Application::instance();
    m_MenuBarHandler = new Utils::MenuBarHandler(
        layout, m_SessionManager, application ? application->getMenuActionProvider() : nullptr, m_Factory.data(),
        m_MenuActions, m_ParticipantMenuActions, textFieldHandler, this);
    // Actions are created before the handler is published to QML, so QML receives it already
    // populated.
    m_MenuBarHandler->createActions(nullptr);
    setContextProperty(QStringLiteral("menuBarHandler"), m_MenuBarHandler);
    setContextProperty(QStringLiteral("menuActions"), m_MenuActions);
}

// The options menu is built anew on each call. optionsMenuVisible becomes true only when a menu
// was created; a null menu still emits the change, with false.
void CommunicationsWindow::showOptionsMenu()
{
    if (!m_Session || !m_MenuActions)
        return;
    QMenu* menu = m_MenuActions->createMenu();
    m_OptionsMenuVisible = menu != nullptr;
    emit optionsMenuVisibleChanged();
    if (!menu)
        return;
    // This connection is what clears the visible flag again. Without it optionsMenuVisible would
    // stay true after the menu closes.
    CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(optionsMenuAboutToHide()));
    // At the pointer, where the user pressed the button.
    openMenu(menu, QPoint(), true);
}

void CommunicationsWindow::optionsMenuAboutToHide()
{
    m_OptionsMenuVisible = false;
    emit optionsMenuVisibleChanged();
}

} // namespace QML
