#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Orbic

namespace Utils {

class CommunicationsWindowManager;

namespace Menu {
class MenuModel;
}

// Lists the other sessions as transfer (or conference) targets of a communications window's session and follows
// sessions being created, removed and changed. The targets arrive with the transfer and conference submenus;
// until then the place stays empty.
class TransferConferenceHandler : public QObject
{
    Q_OBJECT

public:
    TransferConferenceHandler(Utils::Menu::MenuModel* menu, bool transfer, const QString& ownIdentity,
                              Utils::CommunicationsWindowManager* windowManager,
                              Orbic::Controllers::CommsSessionController* controller,
                              Orbic::Controllers::CommunicationSession* session, QObject* parent)
        : QObject(parent)
        , m_Menu(menu)
        , m_Transfer(transfer)
        , m_OwnIdentity(ownIdentity)
        , m_WindowManager(windowManager)
        , m_Controller(controller)
        , m_Session(session)
    {
    }

    Utils::Menu::MenuModel* getMenu() const { return m_Menu.data(); }
    bool isTransfer() const { return m_Transfer; }
    QString getOwnIdentity() const { return m_OwnIdentity; }
    Utils::CommunicationsWindowManager* getWindowManager() const { return m_WindowManager; }
    Orbic::Controllers::CommsSessionController* getController() const { return m_Controller; }
    Orbic::Controllers::CommunicationSession* getSession() const { return m_Session; }

private:
    QPointer<Utils::Menu::MenuModel> m_Menu;
    bool m_Transfer;
    QString m_OwnIdentity;
    Utils::CommunicationsWindowManager* m_WindowManager;
    Orbic::Controllers::CommsSessionController* m_Controller;
    Orbic::Controllers::CommunicationSession* m_Session;
};

} // namespace Utils
