#pragma once

#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommsSessionController;
}
} // namespace Orbic

namespace Utils {

class CommunicationsWindowManager;
class MenuActionStore;

namespace Menu {
class MenuModel;
}

// Lists the open communications in the Conversations menu, one entry per communications window whose submenu is
// that window's Communication menu, and follows new sessions. The entries arrive with the communications windows;
// until then the menu shows its label only.
class CurrentCommunicationsHandler : public QObject
{
    Q_OBJECT

public:
    CurrentCommunicationsHandler(Utils::Menu::MenuModel* menu, Utils::MenuActionStore* store,
                                 Utils::CommunicationsWindowManager* windowManager,
                                 Orbic::Controllers::CommsSessionController* controller, QObject* parent)
        : QObject(parent)
        , m_Menu(menu)
        , m_Store(store)
        , m_WindowManager(windowManager)
        , m_Controller(controller)
    {
    }

    Utils::Menu::MenuModel* getMenu() const { return m_Menu.data(); }
    Utils::MenuActionStore* getStore() const { return m_Store; }
    Utils::CommunicationsWindowManager* getWindowManager() const { return m_WindowManager; }
    Orbic::Controllers::CommsSessionController* getController() const { return m_Controller; }

private:
    QPointer<Utils::Menu::MenuModel> m_Menu;
    Utils::MenuActionStore* m_Store;
    Utils::CommunicationsWindowManager* m_WindowManager;
    Orbic::Controllers::CommsSessionController* m_Controller;
};

} // namespace Utils
